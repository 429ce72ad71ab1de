// Guest addresses of the scene framework: the scene table and the scripts of
// the non-stage scenes, the spawn and timed list walkers, the camera and
// section controller and the frame scripts' services. Only addresses and
// record offsets: every access still goes through the bus at the guest
// instruction's width.
//
// Record formats (ROM, little-endian):
//   spawn_entry (10 bytes, consecutive rows, no end marker): +0 u16
//     threshold (camera_x at or above it places the row), +2 u8 flags (bits
//     0-2 minimum players, 3-6 for the initialiser, 7 the parameter nibble by
//     player count), +3 u8 type, +4 u16 x, +6 u16 param, +8 u16 y (bits 0-13
//     depth, 14 from the top of actor_pool, 15 a vitality gauge).
//   timed_sprite_entry (6 bytes): +0 u16 time, +2 u16 sprite id, +4 u8 x / 8,
//     +5 u8 depth / 8.
//   section_entry (4 bytes): +0 u16 limit_x, +2 u8 state, +3 u8 next_step.
#pragma once

#include <cstdint>

#include "game/scenes/scenes.h"

namespace scenes {

using flow::GAME_SECONDS;            // byte: second_counter
using flow::SCENE_TABLE;             // 15 branch slots of 3 bytes
using flow::MARKER_PARAM;            // bytes: step 8's crossroads bits, then every other step's
using kernel::MUSIC_FADE_STEP;       // byte
using kernel::MUSIC_REQUEST;         // byte
using objects::ACTOR_SCENE_MODE;     // byte: the automatic walk's case
using objects::BOB_OFFSET;           // s8
using objects::CAMERA_TARGET_Y;      // halfword
using objects::SECTION_WATCH_ACTIVE;  // byte
using objects::SPAWN_COUNT;          // halfword
using objects::SPAWN_TURN_COUNTER;   // halfword
using objects::STAGE_MAP_RING;
using display::PALETTE_SLOT_COUNTS;  // 64 reference counts
using display::PALETTE_SLOT_IDS;     // 64 halfword palette ids

// ---- the scene table and the non-stage scenes' scripts
// The start routine of each scene_table entry (13 and 14 start the same).
inline constexpr uint32_t SCENE_STARTS[15] = {0x102B2B, 0x102C01, 0x102F6A, 0x1030DA, 0x103264,
                                              0x103373, 0x103604, 0x1036DA, 0x10281C, 0x102728,
                                              0x10288A, 0x1029BD, 0x1034AD, 0x0630DC, 0x0630DC};
inline constexpr uint32_t SCENE_TABLE_ENTRIES = 15;
inline constexpr uint32_t SCENE11_SKIP_TIMES = 0x102B08;   // 7 u16 by stage_word bits 0-2, less 1
inline constexpr uint32_t SCENE11_END_TIMES = 0x102B16;    // 7 u16
inline constexpr uint32_t TILE_BANK_CODES = 0x103964;      // 36 bytes by stage_number
inline constexpr uint32_t CONTROLS_PRESSED_LANE = 16;      // controls_record.pressed: bits 4-6 buttons 1-3
inline constexpr uint16_t SCENE8_FRAMES = 1440;
inline constexpr uint16_t SCENE9_SKIP_FRAMES = 128, SCENE9_SECONDS = 9;
inline constexpr uint16_t SCENE10_SKIP_FRAMES = 64, SCENE10_SECONDS = 5;
inline constexpr uint32_t SCENE8_ENDED = 0x102889;         // the empty scripts
inline constexpr uint32_t SCENE9_CLOSING = 0x1027CC, SCENE9_ENDED = 0x10281B;
inline constexpr uint32_t SCENE10_CLOSING = 0x102947, SCENE10_ENDED = 0x10298E;
inline constexpr uint32_t SCENE11_CLOSING = 0x102AB0, SCENE11_ENDED = 0x102AFA;

// ---- spawn and timed lists
inline constexpr uint32_t SPAWN_ENTRY_SIZE = 10;
inline constexpr uint32_t SPAWN_THRESHOLD = 0, SPAWN_FLAGS = 2, SPAWN_TYPE = 3, SPAWN_X = 4, SPAWN_PARAM = 6,
                          SPAWN_Y = 8;
inline constexpr uint32_t SPAWN_TYPE_TABLE = 0x09C1A4;     // u32 initialiser by type
inline constexpr uint32_t SPAWN_GAUGE_FLAG = 0x20AD64;     // byte
inline constexpr uint32_t SPAWN_TURN = 84;                 // the placed actor's turn number (u16)
inline constexpr uint32_t STAGE_SPAWN_LISTS = 0x061494;    // u32 timed sprite lists
inline constexpr uint32_t TIMED_SPRITE_ID = 2, TIMED_SPRITE_X = 4, TIMED_SPRITE_DEPTH = 5;
inline constexpr uint32_t TIMED_SPRITE_HANDLER = 0x06148E;
inline constexpr uint16_t TIMED_SPRITE_PALETTE = 414, TIMED_SPRITE_PALETTE_15 = 415;
inline constexpr uint32_t TIMED_SPRITE_SOUND = 0xA3;
inline constexpr uint32_t SCENE8_LIST = 0x0624B6;
inline constexpr uint32_t SCENE8_PALETTE_LIST = 0x15C870;
inline constexpr uint32_t SCENE8_JOB_LIST = 0x146324, SCENE8_JOB_SOURCE = 0x14635E;
inline constexpr uint16_t SCENE8_DEPTH_ORIGIN = 0xF00, SCENE8_BACK_COLOUR = 0x6DB0;
inline constexpr uint32_t SCENE8_LAYER0_X = 0x03FE0000, SCENE8_LAYER0_Y = 0x00200000, SCENE8_PAGES = 0x14151415;
inline constexpr uint32_t SCENE8_BACK_ENTRY = 0x609C00;    // palette entry 0xE00, alternate view
inline constexpr uint32_t LAYER0_Y_NOW = 0x20AE14;         // layer_scroll_now.layer0_y

// ---- camera and sections
inline constexpr uint32_t CAMERA_X_FIXED = 0x20AE00, CAMERA_Y_FIXED = 0x20AE04;  // 16.16
inline constexpr uint32_t SECOND_CAMERA_X_FIXED = 0x20AE20, SECOND_CAMERA_Y_FIXED = 0x20AE24;
inline constexpr uint32_t SECOND_CAMERA_Y = 0x20AE26;
inline constexpr uint32_t SECTION_LIST_POINTER = 0x20AD30;  // long: the current section_entry
inline constexpr uint32_t SECTION_LIMIT_X = 0, SECTION_STATE_FIELD = 2, SECTION_NEXT_STEP = 3;
inline constexpr uint32_t SECTION_LISTS = 0x066B7A;         // section_entry by stage_number
inline constexpr uint32_t SECTION_EXIT_STEP8 = 0x066B76, SECTION_EXIT = 0x066B72;
inline constexpr uint32_t PLAYERS_IN_PLACE = 0x20AC97;      // byte, after scene_counter
inline constexpr uint32_t SECTION_ZOOM = 0x20AD2C;          // halfword
inline constexpr uint32_t SECTION_ZOOM_STEP = 0x20AD2E;     // byte
inline constexpr uint32_t STAGE_EVENT_FLAGS = 0x20AD4C;     // byte: bit 7 event, bit 2 camera advances, bit 6 shake
inline constexpr uint32_t SECTION_SLOTS = 0x0656AB;         // 8 branch slots; state 8's code at 0x0656C3
inline constexpr uint32_t SECTION_STATES = 8;
inline constexpr uint32_t MARKER_SLOT = EFFECT_OBJECT;      // slot 124
inline constexpr uint32_t MARKER_HANDLER = 0x065B8F;
inline constexpr uint32_t MARKER_SCRIPT = 0x06684C, MARKER_CLIMB_SCRIPT = 0x06687A;
inline constexpr uint32_t CROSSROADS_MARKER_TABLE = 0x0668A4;  // 4 u32 by crossroads bits
inline constexpr uint16_t MARKER_PALETTE = 406;
inline constexpr uint32_t MARKER_SOUND = 0x98;
inline constexpr uint8_t MARKER_FRAMES = 64;
inline constexpr uint16_t CLIMB_ZOOM_END = 0x3000;
inline constexpr uint16_t CLIMB_LINE = 0x10D0, FOLLOW_LINE = 0x10AC;
inline constexpr uint16_t CLIMB_STAGE_X = 0x1830;
inline constexpr uint32_t CLIMB_STAGE = 10;
inline constexpr uint32_t PLAYER_RECORD_STEP = 320;         // player objects 0-3 as records
inline constexpr uint32_t PLAYER_RECORDS_SCANNED = 4;
inline constexpr uint16_t WALK_OUT_DEPTH_9 = 0x10C0, WALK_OUT_DEPTH_11 = 0x1080;
inline constexpr uint16_t DOOR_DEPTH = 0x10C0, PLACE_DEPTH = 0x10F0, LEFT_EXIT_X = 0xFC8;
inline constexpr uint16_t TIMED_END_FRAMES = 180;
inline constexpr uint8_t TARGET_WAIT_FRAMES = 5;
inline constexpr uint8_t PRESENT_STATE_LIMIT = 26;  // a player in a state above it is present
using flow::STEP_SCENE_TABLE;

// ---- frame-script services
inline constexpr uint32_t AUTO_SCROLL_SPEED = 0x20AE0E;    // s16, 1/256 pixel a frame
inline constexpr uint32_t SHAKE_COUNTER = 0x20AD43;        // byte
inline constexpr uint32_t LAYER0_Y_OFFSET = 0x20AE32;      // s16: shake_offset a call later
inline constexpr uint32_t SHAKE_TABLE = 0x104EEC;          // 9 s8
inline constexpr uint32_t BOB_OFFSET_PREVIOUS = 0x20AD23;  // s8
inline constexpr uint32_t BOB_TABLE = 0x1047A2;            // 16 s8
inline constexpr uint32_t WOBBLE_TABLE = 0x104320;         // 8 s8
inline constexpr uint32_t LAYER3_PAGE_TABLES = 0x10520E;   // five tables of 8 u32, 16 bytes apart
inline constexpr uint32_t LAYER0_X_APPLIED = 0x20AE18, LAYER0_Y_APPLIED = 0x20AE1C;
inline constexpr uint32_t LAYER2_PAGES = 0x20B048, LAYER3_PAGES = 0x20B04C;
inline constexpr uint32_t LAYER2_SCROLL_X = 0x20B022, LAYER2_SCROLL_Y = 0x20B026;
inline constexpr uint32_t SPAN_WINDOW = 0x209F60;          // slot 254
inline constexpr uint32_t SPAN_SHAPE = 60;                 // byte: index into span_shape_table
inline constexpr uint32_t SPAN_STATE = 62;                 // byte: 0 off, 1 switching on, 2 on, 3 switching off
inline constexpr uint32_t SPAN_REQUEST = 126;              // byte: written by stage code
inline constexpr uint32_t SPAN_REQUEST_SEEN = 127;         // byte: the request at the last span write
inline constexpr uint32_t MAP_STREAM_POSITION = 0x20AD38;  // long
inline constexpr uint32_t MAP_RING_MASK = 0x20DFFF;
inline constexpr uint32_t MAP_PATCH_OFFSET = 2842;         // 44 columns on, row 26
inline constexpr uint32_t DRIFT_SPEED = 72, DRIFT_FRAMES = 74;  // player_record fields
inline constexpr uint32_t TILE_PAGE_ONES = 0x00010001;
inline constexpr uint32_t PALETTE_SLOTS = 64;
inline constexpr uint16_t PAGE_CYCLE_END_X = 0x1400, PAGE_CYCLE_LOW_X = 0x1200;
inline constexpr uint16_t REST_LAYER0_Y = 224, REST_CAMERA_Y = 0x10E0;
inline constexpr uint8_t SPAN_SECOND_TABLE = 7;       // the span shape that takes the second page table
inline constexpr uint8_t MAP_PATCH_CELL = 64;
inline constexpr uint16_t DRIFT_TOP_SPEED = 1024, AUTO_SCROLL_TOP_SPEED = 4096;
inline constexpr uint8_t AUTO_SCROLL_X_WAIT = 180, AUTO_SCROLL_Y_WAIT = 90;
inline constexpr uint32_t FIXED_LAYER2_PAGES = 0x12121212;
inline constexpr uint16_t FIXED_LAYER2_X = 96;
inline constexpr uint8_t SHAKE_FRAMES = 17;

// ---- the non-stage scenes' starts, the layer set-up and scene 9's objects
inline constexpr uint32_t SCENE8_SCRIPT = 0x102858, SCENE9_SCRIPT = 0x10277D;
inline constexpr uint32_t SCENE10_SCRIPT = 0x102905, SCENE11_SCRIPT = 0x102A54;
inline constexpr uint16_t SCENE8_LAYERS = 0x2E;             // layer_control: tilemaps 1-3 and bitmap hidden
inline constexpr uint16_t SCENE_LAYERS_HIDDEN = 0x2F;       // tilemaps 0-3 and bitmap hidden
inline constexpr uint16_t SCENE11_LAYERS = 0x2C;            // tilemaps 2-3 and bitmap hidden
inline constexpr uint32_t SCENE9_MUSIC = 139;
inline constexpr uint32_t SCENE10_STREAM = 0x174F60;        // lz_byte_format, into sprite RAM
inline constexpr uint32_t SCENE10_STREAM_TO = 0x410000;
inline constexpr uint32_t SCENE11_MUSIC_CODES = 0x102B24;   // 7 bytes by stage_word bits 0-2, less 1
inline constexpr uint32_t SCENE11_TRIGGER_LISTS = 0x06113A;  // u32 by stage_word bits 0-3, less 1
inline constexpr uint32_t SCENE11_JOB_LIST = 0x15011C, SCENE11_JOB_SOURCE = 0x150154;
inline constexpr uint32_t SCENE11_PAGES0 = 0x30303030, SCENE11_PAGES1 = 0x1A1A1A1A;
inline constexpr uint16_t SCENE11_LAYER0_X = 72, SCENE11_LAYER1_X = 96;
inline constexpr uint32_t LAYER0_SCROLL_X = 0x20B012, LAYER0_SCROLL_Y = 0x20B016;
inline constexpr uint32_t LAYER1_SCROLL_X = 0x20B01A, LAYER1_SCROLL_Y = 0x20B01E;
// Scene 9's three objects in small-pool slots 128-130.
inline constexpr uint32_t SCENE_ANIMATED_OBJECT = SMALL_OBJECT_POOL;         // slot 128
inline constexpr uint32_t SCENE_MOVER = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE;  // slot 129
inline constexpr uint32_t SCENE_MOVER_SHADOW = SCENE_MOVER + OBJECT_SLOT_SIZE;  // slot 130
inline constexpr uint32_t ANIMATED_OBJECT_HANDLER = 0x0604FE, ANIMATED_OBJECT_SHOWN = 0x06051E;
inline constexpr uint32_t MOVER_HANDLER = 0x06053F, MOVER_SHADOW_HANDLER = 0x060789;
inline constexpr uint32_t ANIMATED_OBJECT_ANIM = 0x060888;
inline constexpr uint16_t ANIMATED_OBJECT_X = 0x10A0, ANIMATED_OBJECT_DEPTH = 0x1070, ANIMATED_OBJECT_HEIGHT = 0x1000;
inline constexpr uint16_t MOVER_X = 0x10B0, MOVER_DEPTH = 0x1100, MOVER_HEIGHT = 0x0FE0, MOVER_SHADOW_HEIGHT = 0x1000;
inline constexpr uint32_t MOVER_SPRITE = 1446, MOVER_SHADOW_SPRITE = 1447;
inline constexpr uint16_t SCENE9_PALETTES = 518, SCENE9_EXTRA_PALETTE = 414, MOVER_PALETTES = 534;
inline constexpr uint32_t SCENE9_PALETTE_RAM = 0x608800;    // hardware slots 64-79
inline constexpr uint32_t SCENE9_EXTRA_PALETTE_RAM = 0x608C00;  // entries 1536-1551
inline constexpr uint32_t MOVER_PALETTE_RAM = 0x608A00;     // hardware slots 80-95
inline constexpr uint8_t SCENE9_SLOT = 64, MOVER_SLOT = 80;
inline constexpr uint8_t MOVER_SHADOW_DRAW_KIND = 9;
inline constexpr uint32_t MOVER_SCRIPTS = 0x0607B2;         // u32 by stage_word's high byte, less 1
inline constexpr uint32_t MOVER_STATES = 0x06054E;          // 6 branch slots by state
inline constexpr uint32_t MOVER_STATE_ROWS = 6;
inline constexpr uint32_t MOVER_COMMANDS = 0x06057E;        // 5 branch slots by command - 1
inline constexpr uint32_t MOVER_COMMAND_ROWS = 5;
// mover_command (halfwords): due frame, command, end frame, then x, depth
// and height (rise, swing); the circle (3) has only its centre depth.
inline constexpr uint32_t COMMAND_DUE = 0, COMMAND_NUMBER = 2, COMMAND_END = 4, COMMAND_X = 6, COMMAND_DEPTH = 8,
                          COMMAND_HEIGHT = 10, COMMAND_CENTRE_DEPTH = 6;
inline constexpr uint32_t COMMAND_SIZE = 12, CIRCLE_COMMAND_SIZE = 8;
// Fields of the mover.
inline constexpr uint32_t MOVER_SCRIPT = 48;         // u32: the next mover_command
inline constexpr uint32_t MOVER_FRAMES = 56;         // u8: frames left of the command
inline constexpr uint32_t MOVER_CIRCLE_CENTRE_X = 74, MOVER_CIRCLE_CENTRE_DEPTH = 80;  // u16, command 3
inline constexpr uint32_t MOVER_CIRCLE_ANGLE = 70, MOVER_CIRCLE_STEP = 76, MOVER_CIRCLE_RADIUS = 82;
inline constexpr uint32_t MOVER_SWING_STEP = 74, MOVER_HOP_STEP = 86;

}  // namespace scenes
