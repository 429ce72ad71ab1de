// Guest addresses of the result scene: its start, script and result objects,
// the tally's printers and texts, the place texts and the grading display's
// drop and band objects. Only addresses, record offsets and constants.
//
// ROM tables (little-endian):
//   character_names (0x063880): 8 bytes per character, zero-terminated.
//   result_labels (0x0638A0): five 8-byte zero-terminated strings.
//   place_texts (0x0634EA + 4 (place - 1)): places 2-4, 4 bytes each.
//   winner_text (0x0634FA): two consecutive zero-terminated strings.
//   winner_colours (0x0634B0): seven longs, two cells' colours each.
//   drop_sprites (0x0635E0): 8 x {u16 x, u16 height, u16 sprite id}.
//   band_sprites (0x063738): 18 x {u16 x, u16 height, u16 sprite id, u16
//     band low, u16 band high}.
#pragma once

#include <cstdint>

#include "game/flow/flow.h"
#include "game/scenes/framework.h"

namespace scenes {

using flow::RESULT_PLAYER_COUNT;  // byte: result objects made

// ---- the start and the script
inline constexpr uint32_t RESULT_START = 0x0630DC;
inline constexpr uint32_t RESULT_SCRIPT = 0x063176;
inline constexpr uint32_t RESULT_SCRIPT_ENDED = 0x0631C6;
inline constexpr uint32_t RESULT_SCRIPT_STEPS = 0x06317A;   // 3 slots inside the script
inline constexpr uint32_t RESULT_SCRIPT_STEP_ROWS = 3;
inline constexpr uint8_t RESULT_SOUND = 0x90;
inline constexpr uint16_t RESULT_LAYERS_OFF = 0x2F;         // tilemaps 0-3 and the bitmap hidden
inline constexpr uint16_t RESULT_CAMERA = 0x1000;           // camera x and y, depth origin
inline constexpr uint32_t RESULT_BACK_ENTRY = 0x609C00;     // palette entry, alternate view
inline constexpr uint32_t RESULT_SPRITE_STREAM = 0x176911;  // lz_byte_format
inline constexpr uint32_t RESULT_SPRITE_RAM = 0x410000;
inline constexpr uint16_t RESULT_RANKING_FRAME = 320;
inline constexpr uint8_t RESULT_SECONDS = 15;

// ---- result_object (the first slot of an actor_pool record)
inline constexpr uint32_t RESULT_HANDLER = 0x06325F;
inline constexpr uint32_t RESULT_STATES = 0x063272;         // 13 slots
inline constexpr uint32_t RESULT_STATE_ROWS = 13;
inline constexpr uint32_t RESULT_TALLY_STEPS = 0x0632F9;    // 4 slots
inline constexpr uint32_t RESULT_TALLY_ROWS = 4;
inline constexpr uint32_t RESULT_TOTAL = 16;                // u16
inline constexpr uint32_t RESULT_CLEARED_LONG = 56;         // u32: +56, +57, step timer, delay
inline constexpr uint32_t RESULT_STEP_TIMER = 58;           // u8
inline constexpr uint32_t RESULT_DELAY = 59;                // u8
inline constexpr uint32_t RESULT_SUB_OBJECTS = 112;         // 4 longs
inline constexpr uint32_t RESULT_COUNTING = 129;            // u8
inline constexpr uint16_t RESULT_X_BASE = 0x1013;
inline constexpr uint8_t RESULT_FIRST_DELAY = 64;
inline constexpr uint8_t RESULT_STEP_FRAMES = 48;
inline constexpr uint8_t RESULT_ANNOUNCE_SOUND = 0xEE;
inline constexpr uint16_t RESULT_ANNOUNCE_FRAMES[4] = {96, 176, 256, 336};
inline constexpr uint16_t RESULT_PLACE_FRAME = 448, RESULT_TOTAL_FRAME = 496, RESULT_GRADING_FRAME = 512;

// ---- player_record fields of the scene
inline constexpr uint32_t PR_RANK_VALUE = 24;   // u16: the final total
inline constexpr uint32_t PR_PLACE = 26;        // u8
inline constexpr uint32_t PR_RESULT_ENTRY = 27; // u8
inline constexpr uint32_t PR_BONUS = PR_ITEMS_TAKEN;  // u16: added in full
inline constexpr uint32_t PR_POINTS = 80;       // u32: its low halfword counts
inline constexpr uint32_t PR_WAVE_COUNT = 84;   // u16

// ---- the text lines of a player's area, from player_record.text_area
inline constexpr uint32_t LINE_PLACE_1 = 0xA02, LINE_PLACE_2 = 0xA82, LINE_PLACE_OTHER = 0xA08;
inline constexpr uint32_t LINE_LABEL = 0xB02, LINE_VALUE = 0xB82, LINE_NAME = 0xC02, LINE_TOTAL = 0xC82;
inline constexpr uint32_t SINGLE_LABEL_CELL = 0x31FA04, SINGLE_TOTAL_CELL = 0x31FA86;
inline constexpr uint32_t POINTS_SUFFIX_1 = 0x06740650, POINTS_SUFFIX_2 = 0x062E0673;  // "Pts." in colour 3
inline constexpr uint32_t COLOUR_DEDUCTION = 0x200, COLOUR_PLAIN = 0x400, COLOUR_TOTAL = 0x800;

// ---- texts
inline constexpr uint32_t CHARACTER_NAMES = 0x063880;
inline constexpr uint32_t RESULT_LABELS = 0x0638A0;       // 5 x 8 bytes
inline constexpr uint32_t RESULT_LABEL_SIZE = 8;
inline constexpr uint32_t PLACE_TEXTS = 0x0634EA;         // + 4 (place - 1), places 2-4
inline constexpr uint32_t WINNER_TEXT = 0x0634FA;
inline constexpr uint32_t WINNER_COLOURS = 0x0634B0;      // 7 longs
inline constexpr uint8_t WINNER_COLOUR_LAST = 6;

// ---- winner_text_object
inline constexpr uint32_t WINNER_HANDLER = 0x063464;
inline constexpr uint32_t WINNER_TEXT_AREA = 32;          // u32
inline constexpr uint32_t WINNER_TIMER = 56;              // u8
inline constexpr uint32_t WINNER_COLOUR_INDEX = 60;       // u8
inline constexpr uint8_t WINNER_FRAMES = 4;
inline constexpr uint32_t NO_SMALL_RECORD = 0x20A000;     // the small-pool allocator's none-free result

// ---- result_drop_object and result_band_object
inline constexpr uint32_t DROP_HANDLER = 0x063588, BAND_HANDLER = 0x0636AD;
inline constexpr uint32_t DROP_SPRITES = 0x0635E0, DROP_ENTRY_SIZE = 6, DROPS = 8;
inline constexpr uint32_t BAND_SPRITES = 0x063738, BAND_ENTRY_SIZE = 10, BANDS = 18;
inline constexpr uint32_t GRADE_X = 0, GRADE_HEIGHT = 2, GRADE_SPRITE = 4, BAND_LOW = 6, BAND_HIGH = 8;
inline constexpr uint32_t GRADE_TIMER = 58;               // u16: frames since creation
inline constexpr uint32_t BAND_IN_BAND = 70;              // u16
inline constexpr uint32_t GRADE_VALUE = 76;               // u16: rank_value at creation
inline constexpr uint32_t GRADE_STATES = 4;
inline constexpr uint32_t DROP_STATE_SLOTS = 0x06358B, BAND_STATE_SLOTS = 0x0636B0;  // inside the handlers
inline constexpr uint16_t GRADE_DEPTH = 0x1100;
inline constexpr uint16_t DROP_PALETTE = 480, BAND_PALETTE = 479, BAND_BLINK_PALETTE = 478, BAND_LIT_PALETTE = 6;
inline constexpr uint16_t GRADE_FIRST_FALL_END = 56, GRADE_SECOND_FALL = 88, GRADE_SECOND_FALL_END = 144;
inline constexpr uint16_t GRADE_PASS = 100;               // totals above it fall again
inline constexpr uint16_t BAND_BLINK_BITS = 0x66;         // of frame_counter

}  // namespace scenes
