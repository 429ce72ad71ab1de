// Guest addresses and constants of the stage objects: the small object types
// that stages, frame scripts, spawners and actors start, each an initialiser
// and a per-frame handler over one object_slot. Only addresses, offsets and
// values: every access still goes through the bus at the guest instruction's
// width. Each group of object types keeps its own block, under its heading.
#pragma once

#include <cstdint>

#include "game/display/addresses.h"
#include "game/fighters/fighter.h"
#include "game/globals.h"
#include "game/kernel/globals.h"
#include "game/objects/objects.h"
#include "game/scenes/framework.h"

namespace stage {

using namespace game;

// ---- what every stage object shares
// Globals of the neighbours that the stage objects read and write.
using display::DEPTH_ORIGIN;            // halfword
using display::DISPLAYED_OBJECT_COUNT;  // halfword: objects put in depth buckets this frame
using display::PALETTE_SLOT_COUNTS;     // 64 bytes: references held by each palette slot
using kernel::SOUND_RING;               // +0 read index, +1 write index, +2 codes (32)
using kernel::SOUND_RING_CODES;
using kernel::SOUND_RING_WRITE;
using objects::STAGE_SECTION_STEP;      // byte: the stage frame script's step
using scenes::STAGE_EVENT_FLAGS;        // byte: bit 7 a stage event runs, bit 6 shake request

// object_slot.flags of a stage object.
inline constexpr uint16_t STAGE_ACTIVE = 0x8000;         // bit 15: the executor runs it
inline constexpr uint16_t STAGE_ACTIVE_NEARER = 0x8200;  // with bit 9: one depth step nearer
inline constexpr uint16_t FLAG_ON_SCREEN = 0x0400;       // bit 10: put in a depth bucket this frame
inline constexpr uint32_t ON_SCREEN_BIT = 10;

// Positions: the integer halves; the ground lies at height 0x1000.
inline constexpr uint16_t STAGE_GROUND = 0x1000;
// Left bounds: an object whose screen x is at or below one ends.
inline constexpr int16_t LEFT_BOUND = -64;
inline constexpr int16_t LEFT_BOUND_WIDE = -128;

// The per-type counters of a stage object are the bytes +57 (OBJ_COUNTER)
// and +58 (OBJ_COUNTDOWN); +110 (OBJ_VARIANT) is its variant byte.

// The branch slots of a type's state table are 3 bytes apart.
inline constexpr uint32_t STATE_SLOT_SIZE = 3;

// sprite_frame_table rows: frame entry = SPRITE_FRAME_TABLE + 16 x sprite id.
inline constexpr uint32_t SPRITE_FRAME_SIZE = 16;
constexpr uint32_t frame_entry(uint32_t sprite_id) { return SPRITE_FRAME_TABLE + SPRITE_FRAME_SIZE * sprite_id; }

// The small pool's record k (slot 128 + k).
constexpr uint32_t small_record(uint32_t k) { return SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k; }

// ---- stage props
// The fixed prop (stage 1).
inline constexpr uint32_t FIXED_PROP_HANDLER = 0x0670B4;
inline constexpr uint32_t FIXED_PROP_SPRITE = 0x0670D6;  // ROM halfword: its sprite id
inline constexpr uint16_t FIXED_PROP_X = 0x12C0, FIXED_PROP_DEPTH = 0x1118;
inline constexpr uint16_t FIXED_PROP_PALETTE = 249;
inline constexpr uint16_t FIXED_PROP_END_X = 0x1340;  // camera_x at which it ends
// The sixteen sweeping sprites (stage 1).
inline constexpr uint32_t SWEEP_HANDLER = 0x067177;
inline constexpr uint32_t SWEEP_ENTRIES = 0x0671F6;  // 16 of 10 bytes: x, depth, x speed, height speed, selector
inline constexpr uint32_t SWEEP_ENTRY_SIZE = 10;
inline constexpr uint32_t SWEEP_SCRIPT = 0x067296, SWEEP_SCRIPT_FAST = 0x0672A4;  // selector 0 / not
inline constexpr uint16_t SWEEP_GROWTH = 512, SWEEP_GROWTH_FAST = 1024;           // zoom per frame, in +76
inline constexpr uint16_t SWEEP_PALETTE = 252;
inline constexpr int16_t SWEEP_STILL_X = -72;  // at or left of this screen x the script stands still

// ---- props of stages 9, 10 and 15, scenery sets, fixed decoration groups
using fighters::SPOT_BITS;  // long of bits at 0x20AD55: bit 0 ends the row of eight

// Left bounds besides LEFT_BOUND (-64).
inline constexpr int16_t FAR_LEFT_BOUND = -96;
inline constexpr int16_t STAGE14_LEFT_BOUND = -80;
inline constexpr int16_t RISING_LEFT_BOUND = -32;
inline constexpr uint8_t WAKE_SOUND = 200, FLY_OFF_SOUND = 184;

// Lit props of stage 9: three records {u32 simple_anim_script, u16 palette
// id, u16 height}, record r8 - 1 for r8 = 1-3.
inline constexpr uint32_t LIT_PROP_HANDLER = 0x069A06;
inline constexpr uint32_t LIT_PROP_RECORDS = 0x069A25, LIT_PROP_RECORD_SIZE = 8, LIT_PROPS = 3;
inline constexpr uint16_t LIT_PROP_X = 4256, LIT_PROP_DEPTH = 4288;

// The fixed prop of stage 10.
inline constexpr uint32_t STAGE10_PROP_HANDLER = 0x069D23;
inline constexpr uint16_t STAGE10_PROP_SPRITE = 1206, STAGE10_PROP_PALETTE = 362;
inline constexpr uint16_t STAGE10_PROP_X = 4656, STAGE10_PROP_DEPTH = 4278, STAGE10_PROP_HEIGHT = 4096;

// The cycling prop of stage 9: states 0-3 through the slots at 0x069DBC;
// +57 the 30-frame countdown, +58 the index into its eight palette ids.
inline constexpr uint32_t CYCLING_PROP_HANDLER = 0x069DA3, CYCLING_PROP_STATES = 0x069DBC;
inline constexpr uint32_t CYCLING_PROP_SLOTS = 4;
inline constexpr uint32_t CYCLING_PROP_SCRIPT = 0x069EEA, CYCLING_PROP_PALETTES = 0x069EF2;  // 8 u16
inline constexpr uint16_t CYCLING_PROP_PALETTE = 344;
inline constexpr uint16_t CYCLING_PROP_X = 5496, CYCLING_PROP_DEPTH = 4336, CYCLING_PROP_HEIGHT = 4048;
inline constexpr uint16_t CYCLING_PROP_WAKE_X = 5264, CYCLING_PROP_CYCLE_X = 5376;
inline constexpr uint8_t CYCLING_PROP_DELAY = 30, CYCLING_PROP_PALETTE_COUNT = 8;
inline constexpr uint32_t CYCLING_PROP_COUNTDOWN = OBJ_COUNTER;  // u8 +57
inline constexpr uint32_t CYCLING_PROP_INDEX = 58;               // u8 +58

// The waking prop of stage 10: states 0-1 through the slots at 0x069EB2.
inline constexpr uint32_t WAKING_PROP_HANDLER = 0x069E99, WAKING_PROP_STATES = 0x069EB2;
inline constexpr uint32_t WAKING_PROP_SLOTS = 2;
inline constexpr uint32_t WAKING_PROP_SCRIPT = 0x069F02;
inline constexpr uint16_t WAKING_PROP_PALETTE = 368;
inline constexpr uint16_t WAKING_PROP_X = 5408, WAKING_PROP_DEPTH = 4280, WAKING_PROP_HEIGHT = 4096;
inline constexpr uint16_t WAKING_PROP_WAKE_X = 5200;

// The rising props of stage 15: states 0-5 through the slots at 0x06AB34;
// +57 the rise's countdown.
inline constexpr uint32_t RISING_PROP_HANDLER = 0x06AB0E, RISING_PROP_STATES = 0x06AB34;
inline constexpr uint32_t RISING_PROP_SLOTS = 6;
inline constexpr uint32_t RISING_PROP_SCRIPT = 0x06ABD0;
inline constexpr uint32_t RISING_PROP_COUNTDOWN = OBJ_COUNTER;  // u8 +57
inline constexpr uint16_t RISING_PROP_PALETTE = 314;
inline constexpr uint16_t RISING_PROP_DEPTH = 4284, RISING_PROP_HEIGHT = 4096;
inline constexpr uint8_t RISING_PROP_RISE_FRAMES = 4;
inline constexpr uint16_t RISING_PROP_RISE_SPEED = 0xFC00;   // -1024: four pixels up a frame
inline constexpr uint16_t RISING_PROP_FLY_STEP = 0xFFF0;     // -16
inline constexpr uint16_t RISING_PROP_FLY_TARGET = 4096;
inline constexpr uint16_t RISING_PROP_GONE_HEIGHT = 3936;

// Stage 11's six pieces, reached through the long table 0x06A4BC.
inline constexpr uint32_t STAGE11_LOW_HANDLER = 0x06A4AB, STAGE11_LATE_HANDLER = 0x06A4A1;
inline constexpr uint32_t STAGE11_ARCH_HANDLER = 0x06A481, STAGE11_BACK_HANDLER = 0x06A491;
inline constexpr uint16_t STAGE11_PIECE_SPRITE = 1224, STAGE11_ARCH_SPRITE = 1236, STAGE11_BACK_SPRITE = 1237;
inline constexpr uint16_t STAGE11_PALETTE = 365;
inline constexpr uint16_t STAGE11_LATE_CAMERA_X = 4224;

// Stage 14's fifteen pieces: records {u16 sprite id, palette id, x, depth,
// height}, record r8 - 1 for r8 = 15 down to 1.
inline constexpr uint32_t STAGE14_PIECE_HANDLER = 0x06A7D7;
inline constexpr uint32_t STAGE14_PIECES = 0x06A7E8, STAGE14_PIECE_SIZE = 10, STAGE14_PIECE_COUNT = 15;

// Stage 9's routine table for the routine-table spawner: 7 rows of 10 bytes.
inline constexpr uint32_t STAGE9_ROUTINE_TABLE = 0x06AA5C, STAGE9_ROUTINE_ROWS = 7;

// Stage 32's five pieces, named by the long table 0x06ACE8.
inline constexpr uint32_t STAGE32_PIECE_HANDLER = 0x06ACE2;
inline constexpr uint32_t STAGE32_PIECE_INITS = 0x06ACE8, STAGE32_PIECE_COUNT = 5;
inline constexpr uint16_t STAGE32_PIECE_HEIGHT = 4096;

// The row of eight: table 0x070680 of {u32 simple_anim_script, u16 x}.
inline constexpr uint32_t ROW_HANDLER = 0x07008B;
inline constexpr uint32_t ROW_TABLE = 0x070680, ROW_ENTRY_SIZE = 6, ROW_COUNT = 8;
inline constexpr uint16_t ROW_DEPTH = 4287, ROW_HEIGHT = 4144, ROW_PALETTE = 340;
inline constexpr uint32_t ROW_SPOT_BIT = OBJ_SAVED_ORIENT;  // u8 +111: the bit of spot_bits that ends it

// The six-piece group: four centre pieces and two side pieces.
inline constexpr uint32_t CENTRE_PIECE_HANDLER = 0x070A48, SIDE_PIECE_HANDLER = 0x070C03;
inline constexpr uint16_t CENTRE_PIECE_X = 4352, CENTRE_PIECE_PALETTE = 372;
inline constexpr uint16_t SIDE_PIECE_DEPTH = 4160, SIDE_PIECE_HEIGHT = 4336, SIDE_PIECE_PALETTE = 371;

}  // namespace stage
