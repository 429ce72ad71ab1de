// Guest addresses and constants of the stage objects: the small object types
// that stages, frame scripts, spawners and actors start, each an initialiser
// and a per-frame handler over one object_slot. Only addresses, offsets and
// values: every access still goes through the bus at the guest instruction's
// width. Each group of object types keeps its own block, under its heading.
#pragma once

#include <cstdint>

#include "game/display/addresses.h"
#include "game/enemies/enemies.h"
#include "game/fighters/fighter.h"
#include "game/flow/flow.h"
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
// The wait-and-loop prop (stage 3): entries A and B, states 0-2.
inline constexpr uint32_t WAIT_LOOP_HANDLER = 0x068611;
inline constexpr uint32_t WAIT_LOOP_SLOTS = 0x068630;  // 3 branch slots by state
inline constexpr uint32_t WAIT_LOOP_STATES = 3;
inline constexpr uint8_t WAIT_LOOP_WAITING = 0, WAIT_LOOP_PLAYING = 1, WAIT_LOOP_LOOPING = 2;
inline constexpr uint32_t WAIT_LOOP_PLACE_A = 0x068774, WAIT_LOOP_PLACE_B = 0x06877A;  // x, depth, height
inline constexpr uint32_t WAIT_LOOP_SCRIPT_A = 0x068780, WAIT_LOOP_SCRIPT_B = 0x068802;
inline constexpr uint32_t WAIT_LOOP_SCRIPT_LOOP = 0x0687E8;
inline constexpr uint8_t WAIT_LOOP_WAIT = 120;  // entry A's frames before it shows
inline constexpr uint16_t WAIT_LOOP_PALETTE = 262;  // also the falling pieces'
inline constexpr uint32_t WAIT_LOOP_SOUND = 0xA1;
// The falling pieces (stage 3): states 0 falling, 1 at rest.
inline constexpr uint32_t FALLING_HANDLER = 0x068707;
inline constexpr uint32_t FALLING_SLOTS = 0x068727;  // 2 branch slots by state
inline constexpr uint32_t FALLING_STATES = 2;
inline constexpr uint32_t FALLING_ENTRIES = 0x06881C;  // 3 of 8 bytes: x, depth, height, +57, +58
inline constexpr uint32_t FALLING_ENTRY_SIZE = 8;
inline constexpr uint32_t FALLING_SCRIPT = 0x068834, FALLING_SCRIPT_REST = 0x068848;
inline constexpr uint16_t FALLING_VEL_X = 0xFC00, FALLING_VEL_HEIGHT = 1024;
// The two-part props (stage 3): an anim_script with a second part each.
inline constexpr uint32_t TWO_PART_HANDLER = 0x068932;
inline constexpr uint32_t TWO_PART_SCRIPT = 0x068988;
inline constexpr uint16_t TWO_PART_X = 0x1854, TWO_PART_DEPTH = 0x1148, TWO_PART_HEIGHT = 0x1078;
inline constexpr uint16_t TWO_PART_PALETTE = 266, TWO_PART_PALETTE_2 = 249;
// The rising prop (stage 7).
inline constexpr uint32_t RISING_PROP_FLYING = 0x06960C;
inline constexpr uint16_t RISING_PROP_START_X = 0x1188;  // camera_x at which it takes off
inline constexpr uint32_t RISING_PROP_SOUND = 0xA6;
inline constexpr int16_t RISING_PROP_TOP = -16;  // at or above this screen y it ends

// ---- the screen-wide attack, its sparks, the overlay effect and the zoom
// screen_attack_gathered (2 once every spark has arrived) and effect_slot_1
// are in game/globals.h.
using enemies::SCREEN_ATTACK_PARAM;                           // halfword: the character's parameter
using fighters::PALETTE_BUFFER_COPY;                          // palette_buffer_saved, 2048 bytes on
using fighters::SCREEN_ATTACK_TIMER;                          // halfword: frames of the attack
using flow::FADE_COMMAND;
using kernel::PALETTE_BUFFER;
using kernel::PALETTE_BUFFER_MODE;
using scenes::CAMERA_Y_FIXED;
inline constexpr uint32_t PALETTE_COLOURS = 1024;
// effect_object's fields while the attack runs.
inline constexpr uint32_t EFFECT_FADE_BACK_TIME = 56;   // u16
inline constexpr uint32_t EFFECT_END_TIME = 58;         // u16, written with the fade-back time as one long
inline constexpr uint32_t EFFECT_GATHER_COUNTER = 70;   // u16
inline constexpr uint32_t EFFECT_SPARK_COUNT = 108;     // u8, written with the arrivals as one halfword
inline constexpr uint32_t EFFECT_SPARK_ARRIVALS = 109;  // u8
inline constexpr uint32_t EFFECT_GATHER_X = 152;        // u16
inline constexpr uint32_t EFFECT_GATHER_DEPTH = 154;    // u16
inline constexpr uint32_t EFFECT_GATHER_HEIGHT = 156;   // u16
inline constexpr unsigned EFFECT_HOLD_BIT = 14;          // the timer stands while set
// mixer_shadow halfwords of the darkened sprite groups: fighters::SHADOW_*.
using fighters::SHADOW_BLEND_24;
using fighters::SHADOW_BLEND_28;
using fighters::SHADOW_GROUP_2;
using fighters::SHADOW_GROUP_3;
using fighters::SHADOW_GROUP_6;
using fighters::SHADOW_GROUP_7;
using fighters::SHADOW_SPRITE_CONTROL;
// Program ROM tables, by player_record.character (0-3).
inline constexpr uint32_t SCREEN_ATTACK_SEQUENCE_TABLE = 0x11DCDF;  // 3-byte branch slots
inline constexpr uint32_t SCREEN_ATTACK_CHARACTERS = 4;
inline constexpr uint32_t SCREEN_ATTACK_EFFECT_TABLE = 0x11DCEC;    // longs: the spark lists
inline constexpr uint32_t SCREEN_ATTACK_PARAM_TABLE = 0x11DDE8;     // halfwords
inline constexpr uint32_t SCREEN_ATTACK_TIMING_TABLE = 0x11DDF0;    // longs: fade-back time, end time
inline constexpr uint32_t SPARK_ANIMATION = 0x11DDD4;               // simple_anim_script
// Handlers.
inline constexpr uint32_t SEQUENCE_OBJECT = 0x11CC45;
inline constexpr uint32_t SPARK_FIRST_STAGE = 0x11CACB;
inline constexpr uint32_t SPARK_LAST_STAGE = 0x11CB23;
inline constexpr uint32_t SPARK_GATHERING = 0x11CB74;
inline constexpr uint32_t OVERLAY_HANDLER = 0x11C948;
// The sparks.
inline constexpr uint16_t SPARK_SPRITE = 4076;
inline constexpr uint16_t SPARK_PALETTE = 203;
inline constexpr uint16_t SPARK_ACCEL = 40;
inline constexpr uint16_t SPARK_HIDDEN_FRAMES = 12;    // +58 below it: not shown
inline constexpr uint8_t SPARK_FLIGHT_END = 26;        // frame_timer at the flight's end
inline constexpr uint16_t SPARK_JITTER_FRAMES = 30;
inline constexpr uint8_t SPARK_SOUND = 228;
inline constexpr uint8_t SPARK_GATHER_SOUND = 188;
inline constexpr uint8_t SPARK_ARRIVAL_SOUND = 235;
// The overlay effect.
inline constexpr uint32_t OVERLAY_TABLE = 0x11E278;   // 5-byte entries
inline constexpr uint32_t OVERLAY_ENTRY_SIZE = 5;
inline constexpr uint32_t OVERLAY_ANIM = 0x11E2CD;    // simple_anim_script
inline constexpr uint32_t OVERLAY_ANIM_2 = 0x11E2E7;  // when the entry's first byte is not 0
inline constexpr uint8_t OVERLAY_STATE_OTHER = 49;    // the owner's reaction state
inline constexpr uint8_t OVERLAY_STATE_PLAYER = 57;   // for player objects (slots 0-7)
inline constexpr uint8_t OVERLAY_DRAW_KIND = 8;
inline constexpr uint16_t OVERLAY_PALETTE = 209;
inline constexpr uint16_t OVERLAY_PALETTE_STAGE_16 = 210;
inline constexpr uint8_t OVERLAY_STAGE = 16;
// The depth-scaled zoom.
inline constexpr uint32_t ZOOM_BASE = 1024;
inline constexpr uint32_t ZOOM_DRAWN_EXTRA = 0x0B00;

// ---- spawners and table-driven decorations
// Descriptors of 14 bytes: long handler, sprite id, x, depth, height,
// palette id; made from the last to the first.
inline constexpr uint32_t STAGE5_DESCRIPTORS = 0x067F24, STAGE5_DESCRIPTOR_COUNT = 7;
inline constexpr uint32_t STAGE6_DESCRIPTORS = 0x067F86, STAGE6_DESCRIPTOR_COUNT = 3;
inline constexpr uint32_t STAGE9_DESCRIPTORS = 0x067FB0, STAGE9_DESCRIPTOR_COUNT = 4;
inline constexpr uint32_t DESCRIPTOR_SIZE = 14;
inline constexpr uint32_t DESCRIPTOR_HANDLER = 0x067ECF;
inline constexpr uint16_t DESCRIPTOR_LEAVE_X = 320;   // x - camera_x at -320 or less ends it
inline constexpr uint16_t DESCRIPTOR_HIDDEN_X = 480;  // at 480 or more it is not shown
// Routine tables of 10-byte entries: long initialiser, 6 bytes of parameters
// (r10). Stage 8's first group is scenes::STAGE_OBJECT_GROUP_8.
inline constexpr uint32_t STAGE8_CAMERA_GROUP = 0x068C66, STAGE8_CAMERA_GROUP_COUNT = 9;
inline constexpr uint32_t ROUTINE_ENTRY_SIZE = 10;
// The burst: four entries of 10 bytes (sprite id, flag bits, three speeds).
inline constexpr uint32_t BURST_PIECES = 0x0684C2, BURST_PIECE_COUNT = 4, BURST_ENTRY_SIZE = 10;
inline constexpr uint32_t BURST_SPRITE = 0, BURST_FLAG_BITS = 2, BURST_VEL_X = 4, BURST_VEL_DEPTH = 6,
                          BURST_VEL_HEIGHT = 8;
inline constexpr uint32_t BURST_PIECE_HANDLER = 0x06CFDD;
inline constexpr uint16_t BURST_PALETTE = 234, BURST_ZOOM = 0x4000, BURST_ZOOM_STEP = 1024, BURST_FALL_STEP = 256;
inline constexpr uint8_t BURST_LIFETIME = 32;
// The falling rows: five objects each, x 0x16E0 to 0x17E0; on landing they
// set the output blink count (player_record.output_count) of players 1 and 2.
inline constexpr uint32_t PLAYER1_OUTPUT_COUNT = PLAYER_RECORDS + objects::PLAYER_OUTPUT_BLINK_TIMER;
inline constexpr uint32_t PLAYER2_OUTPUT_COUNT = PLAYER1_OUTPUT_COUNT + PLAYER_RECORD_SIZE;
inline constexpr uint32_t ROW_HANDLER = 0x0693C9;
inline constexpr uint32_t ROW_STATE_TABLE = 0x0693D8, ROW_STATES = 3;  // wait, drop, landed
inline constexpr uint32_t ROW1_ANIM = 0x06947E, ROW2_ANIM = 0x069486;  // simple_anim_scripts
inline constexpr uint32_t ROW_FIRST_X = 0x16E0, ROW_X_STEP = 64, ROW_LAST_X = 0x1800;
inline constexpr uint8_t ROW1_WAIT = 60, ROW2_WAIT = 120, ROW_EVENT_FRAMES = 120;
inline constexpr uint16_t ROW_PALETTE = 314, ROW_DROP_STEP = 16, ROW_DROP_SPEED = 4096, ROW_OUTPUT_BLINK = 16;
inline constexpr uint8_t ROW_DROP_SOUND = 0xB8, ROW_LANDING_SOUND = 0xA2;
// The bouncing pieces: 32 entries of 16 bytes (long simple_anim_script, x,
// depth, height and their three speeds).
inline constexpr uint32_t BOUNCING_TABLE = 0x06B6D0, BOUNCING_PIECES = 32, BOUNCING_ENTRY_SIZE = 16;
inline constexpr uint32_t BOUNCING_HANDLER = 0x06B3EC;
inline constexpr uint16_t BOUNCING_FIRST_PALETTE = 269, BOUNCING_LAST_PALETTE = 275, BOUNCING_LEAVE_Y = 270;
inline constexpr uint16_t BOUNCING_SHIFT_X = 96, BOUNCING_SHIFT_DEPTH = 130;  // stage 6's pieces
inline constexpr uint8_t BOUNCING_PALETTE_FRAMES = 10, BOUNCING_SOUND = 0xD6;
// The effect-timed decorations: 4 entries of 10 bytes (long
// simple_anim_script, x, depth, height), shown from their 17th frame until
// effect_index is 2.
inline constexpr uint32_t EFFECT_DECORATION_TABLE = 0x06B8EA, EFFECT_DECORATIONS = 4, EFFECT_ENTRY_SIZE = 10;
inline constexpr uint32_t EFFECT_DECORATION_HANDLER = 0x06B56C;
inline constexpr uint32_t EFFECT_SHIFT_X = 0x678, EFFECT_SHIFT_DEPTH = 24, EFFECT_SHIFT_HEIGHT = 168;  // stage 19's
inline constexpr uint16_t EFFECT_DECORATION_PALETTE = 277;
inline constexpr uint8_t EFFECT_DECORATION_DELAY = 16, EFFECT_DECORATIONS_END = 2;
// The table sprites: 8 entries of 12 bytes (sprite id, x, depth, height,
// zoom with 0 unzoomed, palette id).
inline constexpr uint32_t TABLE_SPRITE_TABLE = 0x06B60E, TABLE_SPRITES = 8, TABLE_SPRITE_SIZE = 12;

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
inline constexpr uint32_t DECOR_ROW_HANDLER = 0x07008B;
inline constexpr uint32_t DECOR_ROW_TABLE = 0x070680, DECOR_ROW_ENTRY_SIZE = 6, DECOR_ROW_COUNT = 8;
inline constexpr uint16_t DECOR_ROW_DEPTH = 4287, DECOR_ROW_HEIGHT = 4144, DECOR_ROW_PALETTE = 340;
inline constexpr uint32_t DECOR_ROW_SPOT_BIT = OBJ_SAVED_ORIENT;  // u8 +111: the bit of spot_bits that ends it

// The six-piece group: four centre pieces and two side pieces.
inline constexpr uint32_t CENTRE_PIECE_HANDLER = 0x070A48, SIDE_PIECE_HANDLER = 0x070C03;
inline constexpr uint16_t CENTRE_PIECE_X = 4352, CENTRE_PIECE_PALETTE = 372;
inline constexpr uint16_t SIDE_PIECE_DEPTH = 4160, SIDE_PIECE_HEIGHT = 4336, SIDE_PIECE_PALETTE = 371;

// ---- effect objects of the stage frame scripts (stages 31 and 32)
using flow::LAYER_CONTROL_SHADOW;     // video_register_shadow.layer_control
using kernel::PALETTE_LIST_REQUEST;   // long: the vertical blank's colour request
// The window-shape driver: shapes 6 down to 1 of the page writer's table,
// one every 3 frames, centred on (160, 160).
inline constexpr uint32_t WINDOW_SHAPE_HANDLER = 0x06AD7B;
inline constexpr uint8_t WINDOW_SHAPE_PERIOD = 3;
inline constexpr uint16_t WINDOW_SHAPE_CENTRE = 160;
// The palette sweep: +57 counts its frames; after 255 it only displays.
inline constexpr uint32_t SWEEP_STEP_HANDLER = 0x06AE2B, SWEEP_DONE_HANDLER = 0x06AE3B;
inline constexpr uint32_t SWEEP_COUNTER = OBJ_COUNTER;  // u8 +57
// The flying sprites: one every 32 frames, moved from where the sprite
// effect set-up puts it; palettes by stage_word.
inline constexpr uint32_t FLYING_SPRITE_HANDLER = 0x06AEAF;
inline constexpr uint8_t FLYING_SPRITE_PERIOD_MASK = 0x1F;
inline constexpr uint16_t FLYING_SPRITE_SHIFT_X = 96, FLYING_SPRITE_SHIFT_HEIGHT = 40;
inline constexpr uint16_t FLYING_SPRITE_PLAIN_WORD = 0x0506, FLYING_SPRITE_FIRST_WORD = 0x0528;
inline constexpr uint32_t FLYING_SPRITE_TIMES_FIRST = 0x06AEF0, FLYING_SPRITE_TIMES_OTHER = 0x06AF10;

// ---- the layer-scroll driver (stages 9 and 11) and its three pieces
using scenes::LAYER0_Y_NOW;     // halfword: layer_scroll_now.layer0_y
using scenes::LAYER1_SCROLL_X;  // halfword shadows of tilemap 1's scroll
using scenes::LAYER1_SCROLL_Y;
inline constexpr uint32_t LAYER1_PAGES_SHADOW = 0x20B044;       // long: four page bytes
inline constexpr uint32_t LAYER_DRIVER_PAGES = 0x3F3F3E3E;      // pages 62, 62, 63, 63
inline constexpr uint16_t LAYER_DRIVER_SCROLL_X = 96, LAYER_DRIVER_SCROLL_Y = 511;
inline constexpr uint32_t LAYER1_HIDE_BIT = 1;                  // of layer_control
inline constexpr uint32_t LAYER_DRIVER_HANDLER = 0x070D9C;
inline constexpr uint32_t LAYER_DRIVER_STATES = 0x070DAB, LAYER_DRIVER_STATE_SLOTS = 2;  // falling, floating
inline constexpr uint8_t LAYER_DRIVER_FALLING = 0, LAYER_DRIVER_FLOATING = 1;
inline constexpr uint16_t LAYER_DRIVER_AHEAD = 160;             // x = camera_x + 160
inline constexpr uint16_t LAYER_DRIVER_DEPTH = 4160;
inline constexpr uint16_t LAYER_DRIVER_START = 3777, LAYER_DRIVER_REST = 4128;  // above layer0_y
inline constexpr uint16_t LAYER_DRIVER_FALL = 512;              // vel_height: 2 pixels a frame
inline constexpr uint16_t LAYER_DRIVER_LAYER_BASE = 4288;       // y scroll = layer0_y + 4288 - height
inline constexpr uint32_t LAYER_DRIVER_REST_HEIGHT = OBJ_TARGET_VEL_HEIGHT;  // u16 +84
inline constexpr uint32_t LAYER_DRIVER_FLOAT_COUNTER = OBJ_FRAME_TIMER;      // u8 +56
inline constexpr uint32_t LAYER_DRIVER_PIECES = 0x070F0E, LAYER_DRIVER_PIECE_COUNT = 3;  // longs, last first
inline constexpr uint32_t LAYER_DRIVER_BOB = 0x070F1A, LAYER_DRIVER_BOB_STEPS = 16;     // signed bytes
inline constexpr uint32_t LAYER_CENTRE_HANDLER = 0x070E5C, LAYER_SIDE_HANDLER = 0x070EEE;
inline constexpr uint32_t LAYER_CENTRE_ANIM = 0x070A60, LAYER_LEFT_ANIM = 0x070C1C, LAYER_RIGHT_ANIM = 0x070C7E;
inline constexpr uint16_t LAYER_CENTRE_PALETTE = 372, LAYER_SIDE_PALETTE = 371;
inline constexpr int16_t LAYER_CENTRE_RISE = -20, LAYER_SIDE_DROP = 48, LAYER_SIDE_SPREAD = 104;
// ---- attached companions and fighter B's state-27 entry
inline constexpr uint32_t COMPANION_ATTACHED_TASK = 0x11AD08;
inline constexpr uint32_t COMPANION_DEFEATED = 0x11AFE8;       // handler of a defeated companion
inline constexpr uint32_t COMPANION_ATTACHED_SCRIPTS = 152;    // u32: the character's attached table
inline constexpr uint32_t COMPANION_SPRITE_BASE = 156;         // u16: the character's sprite id base
inline constexpr uint32_t COMPANION_STATE5_SCRIPTS = 312;      // u32: the table for the owner's state 5
inline constexpr uint32_t COMPANION_GROUND_FRAMES = 57;        // u8: frames on the ground once defeated
inline constexpr uint8_t COMPANION_GROUND_LIMIT = 30;
// The characters' tables (one anim_script long by kind) and sprite id bases.
inline constexpr uint32_t COMPANION_ATTACHED_SCRIPTS_0 = 0x11B050, COMPANION_STATE5_SCRIPTS_0 = 0x11B064;
inline constexpr uint32_t COMPANION_ATTACHED_SCRIPTS_1 = 0x11B7B8, COMPANION_STATE5_SCRIPTS_1 = 0x11B7CC;
inline constexpr uint32_t COMPANION_ATTACHED_SCRIPTS_2 = 0x11BBF4, COMPANION_STATE5_SCRIPTS_2 = 0x11BC08;
inline constexpr uint32_t COMPANION_ATTACHED_SCRIPTS_3 = 0x11C030, COMPANION_STATE5_SCRIPTS_3 = 0x11C044;
inline constexpr uint16_t COMPANION_SPRITE_BASE_0 = 2081, COMPANION_SPRITE_BASE_1 = 2305,
                          COMPANION_SPRITE_BASE_2 = 2492, COMPANION_SPRITE_BASE_3 = 2703;
// The tables all characters share, by kind.
inline constexpr uint32_t COMPANION_THROW_SCRIPTS = 0x11B078;   // the owner's throw (state 30)
inline constexpr uint32_t COMPANION_DEFEAT_SCRIPTS = 0x11B08C;
inline constexpr uint32_t COMPANION_FREE_SCRIPTS = 0x11B604;    // the owner's state -1
inline constexpr uint16_t COMPANION_NEARER = 0x0200, COMPANION_KEEP_BIT = 0x0010, COMPANION_SHOWN = 0x0400;
inline constexpr uint16_t COMPANION_PIT_GROUND = 0x1280, COMPANION_PIT_HEIGHT = 0x1200;
inline constexpr uint16_t COMPANION_DEFEAT_JUMP = 0xFD00;       // vel_height: -768
inline constexpr uint16_t COMPANION_DEFEAT_PART2_PALETTE = 213;
// The owner's states the attached companion follows.
inline constexpr uint8_t OWNER_STATE_FREE_FALL = 0xFE, OWNER_STATE_FREE = 0xFF;
inline constexpr uint8_t OWNER_STATE_5 = 5, OWNER_STATE_SPECIAL = 28, OWNER_STATE_THROW = 30;
inline constexpr uint32_t OWNER_THROW_BYTE = 132;               // u8: a throw that carries the companion
inline constexpr uint8_t FIGHTER_STATE_27 = 27;

// ---- the lifting event and its edge-line marker
inline constexpr uint32_t EDGE_LINE_X = 0x20ACAA;               // halfword: the marker's screen x
inline constexpr uint32_t LIFT_SLOTS = 0x06BA01;                // 9 branch slots by state
inline constexpr uint32_t LIFT_STATES = 9;
inline constexpr uint8_t LIFT_STRETCH_FROM = 32, LIFT_OUT_FRAMES = 20;
inline constexpr uint16_t LIFT_FAST_RISE = 0xF880, LIFT_DESCENT = 1024, LIFT_SINK = 32, LIFT_FLY_OFF = 0xFB00;
inline constexpr uint16_t LIFT_TOP = 0x0F40, LIFT_HOVER_HEIGHT = 0x0F70;
inline constexpr uint16_t LIFT_SCREEN_MIDDLE = 160;
inline constexpr uint16_t LIFT_GONE_Y = 0xFFC0;                 // screen y -64
inline constexpr uint32_t LIFT_END_CAMERA = 0x1FFF;             // the 32 bits at camera_x
inline constexpr uint32_t LIFT_HOVER_ANIM = 0x06BD48, LIFT_REACT_ANIM = 0x06BD50, LIFT_LEAVE_ANIM = 0x06BD6A,
                          LIFT_FLY_ANIM = 0x06BD40;
inline constexpr uint32_t LIFT_REACT_SOUND = 234, LIFT_LEAVE_SOUND = 236, LIFT_FLY_SOUND = 203,
                          LIFT_FLY_SOUND2 = 167;
inline constexpr uint32_t LIFT_PLAYERS = 4;
inline constexpr uint32_t MARKER_HANDLER = 0x06BCA9, MARKER_ANIM = 0x06BD38;
inline constexpr uint16_t MARKER_FLAGS = 0x8040;
inline constexpr uint8_t MARKER_DRAW_KIND = 5, MARKER_ZOOM = 64, MARKER_ZOOM2 = 96;
inline constexpr uint32_t MARKER_WIDTH_SCALE = 155, MARKER_HEIGHT_SCALE = 176;

// ---- the carrier and its parts
// The carrier (an actor_pool record its spawner has made active, with x
// and depth): three entries by part list, one shared initialiser.
inline constexpr uint32_t CARRIER_HANDLER = 0x06F780;
inline constexpr uint32_t CARRIER_STATES = 0x06F7A3;  // 4 branch slots by state
inline constexpr uint32_t CARRIER_STATE_ROWS = 4;
inline constexpr uint8_t CARRIER_WAITING = 0, CARRIER_SHOWING = 1, CARRIER_LEAVING = 2, CARRIER_PASSING = 3;
inline constexpr uint32_t CARRIER_PARTS_11 = 0x06FDFB;  // longs: part initialisers, first to last
inline constexpr uint32_t CARRIER_PARTS_10 = 0x06FE27;
inline constexpr uint32_t CARRIER_PARTS_13 = 0x06FE4F;
inline constexpr uint32_t CARRIER_SHOW_SCRIPT = 0x06FE8B;  // simple_anim_script of state 1
inline constexpr uint32_t CARRIER_MOVE_SCRIPT = 0x06FE99;  // simple_anim_script of states 2 and 3
inline constexpr uint16_t CARRIER_PALETTE = 164;
inline constexpr uint16_t CARRIER_SPEED = 1024;       // vel_x: 4 pixels a frame
inline constexpr uint8_t CARRIER_WAIT_FRAMES = 30;    // +57 (OBJ_COUNTER) at start
inline constexpr int16_t CARRIER_WAIT_CAMERA_X = 5312;  // the wait counts from this camera_x on
inline constexpr int16_t CARRIER_LEFT_LIMIT = -320, CARRIER_RIGHT_LIMIT = 480;  // screen x kept
inline constexpr int16_t CARRIER_PASS_END = 464;   // passing: out above this screen x
inline constexpr int16_t CARRIER_LEAVE_END = -144;  // leaving: out below this screen x
inline constexpr uint8_t SOUND_CARRIER_ARRIVES = 0xF3, SOUND_CARRIER_MOVES = 0xD6;
// Its parts (small_object_pool records): entries, handlers, start scripts,
// palettes and depth offsets by type.
inline constexpr uint16_t PART_PALETTE = 237;         // types A to D
inline constexpr uint16_t PART_DOUBLE_PALETTE = 238;  // types E and F, both sprites
inline constexpr uint32_t PART_A_ENTRY = 0x06F863, PART_A_HANDLER = 0x06F8B4, PART_A_START = 0x06FEC3;
inline constexpr uint32_t PART_A_SCRIPTS = 0x06FEB3;  // 4 longs: the script by carrier state
inline constexpr uint32_t PART_B_ENTRY = 0x06F8FE, PART_B_HANDLER = 0x06F94B, PART_B_START = 0x06FF03;
inline constexpr uint32_t PART_B_SCRIPTS = 0x06FEF3;
inline constexpr uint32_t PART_C_ENTRY = 0x06F991, PART_C_HANDLER = 0x06F9E2, PART_C_START = 0x06FF33;
inline constexpr uint32_t PART_D_ENTRY = 0x06FA0A, PART_D_HANDLER = 0x06FA5B, PART_D_START = 0x06FF3B;
inline constexpr uint32_t PART_E_ENTRY = 0x06FA83, PART_E_HANDLER = 0x06FAE6, PART_E_START = 0x06FF43;  // anim_script
inline constexpr uint32_t PART_F_ENTRY = 0x06FB15, PART_F_HANDLER = 0x06FB78, PART_F_START = 0x06FF67;  // anim_script
inline constexpr uint32_t PART_G_ENTRY_1 = 0x06FBA7, PART_G_ENTRY_2 = 0x06FBB9, PART_G_INIT = 0x06FBC9, PART_G_HANDLER = 0x06FBF6;
inline constexpr uint32_t PART_G_START_1 = 0x06FF8B, PART_G_START_2 = 0x06FF93;
inline constexpr uint16_t PART_G_PALETTE_1 = 186, PART_G_PALETTE_2 = 189;
inline constexpr uint32_t PART_H_ENTRY_1 = 0x06FC0E, PART_H_ENTRY_2 = 0x06FC20, PART_H_ENTRY_3 = 0x06FC32;
inline constexpr uint32_t PART_H_INIT = 0x06FC47, PART_H_HANDLER = 0x06FC7A;
inline constexpr uint32_t PART_H_START_1 = 0x06FF9B, PART_H_START_2 = 0x06FFA9, PART_H_START_3 = 0x06FFC5;
inline constexpr uint16_t PART_H_PALETTE_1 = 188, PART_H_PALETTE_2 = 191, PART_H_PALETTE_3 = 52;  // the third with class 0xFF
inline constexpr uint32_t PART_I_ENTRY_1 = 0x06FC98, PART_I_ENTRY_2 = 0x06FCAA, PART_I_ENTRY_3 = 0x06FCBC;
inline constexpr uint32_t PART_I_INIT = 0x06FCCC, PART_I_HANDLER = 0x06FD03;
inline constexpr uint32_t PART_I_START_1 = 0x06FFB7, PART_I_START_2 = 0x06FFCD, PART_I_START_3 = 0x06FFE9;
inline constexpr uint16_t PART_I_PALETTE_1 = 194, PART_I_PALETTE_2 = 186, PART_I_PALETTE_3 = 189;
inline constexpr uint32_t PART_J_ENTRY_1 = 0x06FD25, PART_J_ENTRY_2 = 0x06FD37, PART_J_INIT = 0x06FD47, PART_J_HANDLER = 0x06FD7E;
inline constexpr uint32_t PART_J_START_1 = 0x06FFDB, PART_J_START_2 = 0x06FFF1;
inline constexpr uint16_t PART_J_PALETTE_1 = 186, PART_J_PALETTE_2 = 189;
inline constexpr int16_t PART_A_DEPTH = 2, PART_B_DEPTH = -1, PART_C_DEPTH = 3, PART_D_DEPTH = -2, PART_E_DEPTH = 4,
                         PART_F_DEPTH = -3, PART_G_DEPTH = 0, PART_H_DEPTH = 1, PART_I_DEPTH = 2, PART_J_DEPTH = 4;

// ---- the attack sequences: the sweep, the trigger-bound family, the strikes
using flow::PLAYER1_BLINK_TIMER;  // player_record.output_count of players 1 and 2
using flow::PLAYER2_BLINK_TIMER;
inline constexpr uint16_t SEQUENCE_START_TIME = 41;  // screen_attack_timer at which the sequences start
inline constexpr unsigned EFFECT_TRIGGER_BIT = 13;    // set by the enemies' screen-attack code
inline constexpr uint32_t OBJ_TRIGGER_FRAMES = OBJ_COUNTER;  // u16 at +57/+58: frames since the trigger
inline constexpr uint32_t OBJ_JITTER = 76;                   // u8: the flash's jitter amplitude
inline constexpr uint16_t FAMILY_FRAMES = 91;                // a trigger-bound object ends at this count
// The sweep (effect_slot_1).
inline constexpr uint32_t SWEEP_X = 0x204F06;        // halfword +70 of effect_slot_1: the sweep line
inline constexpr uint32_t SWEEP_OBJECT = 0x11CFA4;
inline constexpr uint32_t SWEEP_ANIM = 0x11DFBC;     // simple_anim_script, past frame 15
inline constexpr uint8_t SWEEP_LOOPS = 6;            // +57
inline constexpr uint16_t SWEEP_PALETTE_ID = 419;
inline constexpr uint8_t SWEEP_LOOP_FRAME = 15, SWEEP_LOOP_BACK = 3;
inline constexpr uint16_t SWEEP_START_OFFSET = 352;  // from camera_x, 6 pixels a frame leftwards
inline constexpr uint8_t SWEEP_SOUND = 168;
inline constexpr uint8_t SWEEP_PHASE = 3;
// The family of sequences 0 and 2: backdrops (member A) and the flash (member B).
inline constexpr uint32_t BACKDROP_WAITING_0 = 0x11D052, BACKDROP_RUNNING_0 = 0x11D070;
inline constexpr uint32_t FLASH_WAITING_0 = 0x11D08E, FLASH_RUNNING_0 = 0x11D0D7;
inline constexpr uint32_t BACKDROP_WAITING_2 = 0x11DA48, BACKDROP_RUNNING_2 = 0x11DA68;
inline constexpr uint32_t FLASH_WAITING_2 = 0x11DA87, FLASH_RUNNING_2 = 0x11DAD0;
inline constexpr uint32_t BACKDROP_ANIM = 0x11E036, BACKDROP_ANIM_3 = 0x11E080;  // simple_anim_scripts
inline constexpr uint32_t FLASH_ANIM_0 = 0x11E088, FLASH_ANIM_2 = 0x11E0FC;
inline constexpr uint32_t FLASH_PALETTE_TABLE_0 = 0x11E0B4, FLASH_PALETTE_TABLE_2 = 0x11E134;  // halfwords by frame
inline constexpr uint16_t BACKDROP_ZOOM_1 = 0x5800, BACKDROP_ZOOM_2 = 0x6000, BACKDROP_ZOOM_3 = 0x8000;
inline constexpr uint8_t BACKDROP_2_FRAME = 6;
inline constexpr uint16_t BACKDROP_3_PALETTE = 7;
inline constexpr uint16_t FAMILY_FLASH_PALETTE = 435;
inline constexpr uint8_t FLASH_FIRST_FRAME = 41;     // frame_timer from the set-up
inline constexpr uint8_t FLASH_JITTER = 3, FLASH_JITTER_RUNNING = 2, FLASH_2_STILL_FRAME = 7;
inline constexpr uint8_t FLASH_MOTION_FRAME = 6;     // sequence 0's flash moves from this frame on
inline constexpr uint16_t FLASH_VEL_X = 0xFE80, FLASH_ACCEL_X = 192, FLASH_TARGET_VEL_X = 0xF000;
inline constexpr uint8_t FLASH_SOUND_0 = 168, FLASH_SOUND_2 = 161;
// The strikes (effect_slot_1) and their companions (effect_slot_2, _3).
inline constexpr uint32_t STRIKE_OBJECT = 0x11D210;
inline constexpr uint32_t STRIKE_COMPANION_1 = 0x11D38C, STRIKE_COMPANION_2 = 0x11D3A4;
inline constexpr uint32_t STRIKE_FLASH = 0x11D375;
inline constexpr uint32_t STRIKE_TABLE = 0x11DE6C;   // 12 entries of 14 bytes
inline constexpr uint32_t STRIKE_ENTRY_SIZE = 14, STRIKES = 12;
inline constexpr uint32_t STRIKE_COMPANION_2_ANIM = 0x11DFB4;  // simple_anim_script
inline constexpr uint32_t STRIKE_CYCLES = 57;        // u8: cycles done
inline constexpr uint32_t STRIKE_CYCLE_LIMIT = 58;   // u8: 2
inline constexpr uint16_t STRIKE_PALETTE = 421;
inline constexpr uint8_t STRIKE_LAND_SOUND = 245, STRIKE_PUSH = 5, STRIKE_PHASE = 1;
inline constexpr unsigned STAGE_SHAKE_BIT = 6;       // of stage_event_flags
inline constexpr uint16_t STRIKE_ZOOM = 0x2000, STRIKE_ZOOM_WIDE = 0x4000;
// The full-screen flash of a strike (small pool).
inline constexpr uint16_t STRIKE_FLASH_X = 4255, STRIKE_FLASH_DEPTH = 4319;
inline constexpr uint8_t STRIKE_FLASH_DRAW_KIND = 8;
inline constexpr uint16_t STRIKE_FLASH_WIDTH = 320, STRIKE_FLASH_HEIGHT = 224;
inline constexpr uint16_t STRIKE_FLASH_SPRITE = 1659, STRIKE_FLASH_PALETTE = 8;
// The bursts: three entries of nine halfwords per table.
inline constexpr uint32_t STRIKE_BURST_TABLE = 0x11DE00, LEAVE_BURST_TABLE = 0x11DE36;
inline constexpr uint32_t ATTACK_BURST_ENTRY_SIZE = 18, ATTACK_BURSTS = 3;
inline constexpr uint32_t STRIKE_BURST = 0x11D4A4, LEAVE_BURST = 0x11D4AA;  // their handlers
inline constexpr uint16_t ATTACK_BURST_PALETTE = 440;
inline constexpr uint8_t LEAVE_BURST_SOUND = 221;
inline constexpr uint16_t LEAVE_BURST_LIFT = 40;
inline constexpr uint32_t BURST_RUNS = 57;           // u8: frames run
inline constexpr uint8_t BURST_LIFE = 32;
// ---- the sinking figures sequence (character 2)
inline constexpr uint32_t SEQUENCE_SIGNALS = EFFECT_OBJECT + OBJ_VARIANT;  // u8: effect_object's +110
inline constexpr unsigned SIGNAL_REACHED = 0;   // the main figure's reach is 224 or more
inline constexpr unsigned SIGNAL_RISEN = 1;     // the riser has risen above 0x0FF0 and ended
inline constexpr unsigned SIGNAL_SUNK = 2;      // the rising figure has sunk back and ended
inline constexpr unsigned SIGNAL_ROSE = 7;      // the rising figure's rise is over
inline constexpr uint32_t FIGURE_REACH = 74;    // u16 of the main figure: read by the enemies
inline constexpr uint32_t REACH = EFFECT_SLOT_1 + FIGURE_REACH;  // 0x204F0A
inline constexpr uint32_t FIGURE_BACKDROP_X = 74;  // u16 of backdrop 1: camera_x + 160
inline constexpr uint32_t FIGURE_MAIN = 0x11D675, FIGURE_INERT = 0x11D688, FIGURE_MIRROR = 0x11D75C;
inline constexpr uint32_t FIGURE_RISER = 0x11D837, FIGURE_CROWN_WOKEN = 0x11D916, FIGURE_CROWN = 0x11D942;
inline constexpr uint32_t FIGURE_RISING = 0x11D9F1;
inline constexpr uint32_t FIGURE_BACKDROP = 0x11DA48, FIGURE_FLASH = 0x11DA87;  // the family's members
inline constexpr uint32_t FIGURE_ANIM = 0x11E0C0, FIGURE_RISING_ANIM = 0x11E0D4;        // simple_anim_scripts
inline constexpr uint32_t FIGURE_BACKDROP_ANIM = 0x11E0E8, FIGURE_BACKDROP_3_ANIM = 0x11E080;
inline constexpr uint32_t RISER_SINK_ANIM = 0x11E144, RISER_STAND_ANIM = 0x11E154;      // anim_scripts
inline constexpr uint32_t RISER_RISE_ANIM = 0x11E178;
inline constexpr uint32_t CROWN_WAKE_ANIM = 0x11E19C, CROWN_ANIM = 0x11E1B0;            // simple_anim_scripts
inline constexpr uint16_t FIGURE_PALETTE = 424, RISER_PALETTE = 423, FIGURE_BACKDROP_3_PALETTE = 7;
inline constexpr uint16_t FIGURE_BACKDROP_1_ZOOM = 0x7800, FIGURE_BACKDROP_2_ZOOM = 0x7000,
                          FIGURE_BACKDROP_3_ZOOM = 0x8000;
inline constexpr uint16_t FIGURE_BACKDROP_1_DEPTH = 279, FIGURE_FLASH_DEPTH = 223, FIGURE_BACKDROP_3_DEPTH = 192;
inline constexpr uint16_t FIGURE_RISING_DEPTH = 324;  // below camera_y
inline constexpr uint16_t FIGURE_CENTRE_X = 160;      // camera_x + 160: the screen centre
inline constexpr uint8_t FIGURE_FLASH_TIMER = 41, FIGURE_FLASH_JITTER = 3;
inline constexpr uint32_t FIGURE_FLASH_JITTER_BYTE = 76;  // u8 of the flash object
inline constexpr uint16_t FIGURE_SINK = 192, MIRROR_SINK = 256, FIGURE_RISE = 0xFE80;  // vel_height
inline constexpr uint16_t RISER_SINK = 1536, RISER_RISE = 0xFD80, RISING_SPEED = 0xFF00, RISING_SINK = 512;
inline constexpr uint8_t FIGURE_SINK_FRAMES = 60, RISER_SINK_FRAMES = 15, RISING_FRAMES = 70;
inline constexpr uint16_t CROWN_SPAWN_FRAME = 60;  // the crown's +58 (u16) at which it makes the rising figure
inline constexpr uint16_t REACH_FULL = 224, REACH_STEP = 3;
inline constexpr uint16_t RISER_TOP = 0x0FF0;
inline constexpr uint8_t FIGURE_START_TIME = 41;
inline constexpr uint8_t FIGURE_SOUND = 188, RISER_SOUND = 167, CROWN_SOUND = 161;
inline constexpr unsigned FIGURE_MIRROR_BIT = 3;  // object_slot.orient: mirrored
inline constexpr uint8_t FIGURE_MIRRORED = 8;

// ---- the pillar sequence (character 3)
inline constexpr uint32_t PILLAR_OFFSETS = 0x11E1CA;  // u16 by pillar: x relative to camera_x
inline constexpr uint32_t PILLAR_MAX = 4;
inline constexpr uint32_t PILLAR_HANDLER = 0x11DBC7, RAISED_ACTOR_HANDLER = 0x11DC9D;
inline constexpr uint32_t PILLAR_ANIM = 0x11E1D2, RAISED_ACTOR_ANIM = 0x11E246;  // simple_anim_scripts
inline constexpr uint16_t PILLAR_PALETTE = 434;
inline constexpr uint8_t PILLAR_RAISE_FRAME = 13, RAISED_PUSH_FRAME = 7;
inline constexpr uint16_t RAISED_ACTOR_FLAGS = 0x8010;
inline constexpr uint32_t RAISED_ACTOR_KIND = 127;  // u8 of the raised actor
inline constexpr uint8_t RAISED_ACTOR_KIND_VALUE = 3, RAISED_HIT_SOUND = 217;
inline constexpr uint16_t RAISED_PUSH = 12;         // both players' output counts
inline constexpr uint8_t PILLAR_SOUND = 165, RAISED_PUSH_SOUND = 233;
inline constexpr uint32_t PROJECTILE_HIT_HANDLER = 0x0653A8;  // what a raised actor turns into
// ---- the palette sequence (stage 6) and the layer-bound groups (stages 10, 11, 21)
using flow::LAYER_CONTROL_SHADOW;    // video_register_shadow.layer_control
using flow::PALETTE_ANIMATION;       // set byte, running byte, block count, then the blocks
using scenes::MIXER_CONTROL_SHADOW;  // mixer_shadow.mixer_control: bits 8-10 the blend level
using scenes::SECOND_CAMERA_Y;       // halfword
using scenes::SECTION_LIST_POINTER;  // long: at the current section's limit (signed halfword)

// The palette sequence object: handler, its two state slots, the level table.
inline constexpr uint32_t SEQUENCE_HANDLER = 0x068009;
inline constexpr uint32_t SEQUENCE_SLOTS = 0x068018, SEQUENCE_STATES = 2;  // fading in, fading out
inline constexpr uint32_t SEQUENCE_LEVELS = 0x0680E6;                     // 13 bytes by level index
inline constexpr uint8_t SEQUENCE_TOP_LEVEL = 12;
inline constexpr uint8_t SEQUENCE_FIRST_WAIT = 44, SEQUENCE_STEP_FRAMES = 4, SEQUENCE_TURN_EXTRA = 40;
inline constexpr uint16_t SEQUENCE_END_X = 0x1200;  // camera_x at or past which a fade out ends it
inline constexpr uint32_t SEQUENCE_CHAIN_9 = 0x172706, SEQUENCE_CHAIN_10 = 0x172938, SEQUENCE_CHAIN_7 = 0x1711E2;
inline constexpr uint8_t SEQUENCE_SET_IN = 9, SEQUENCE_SET_OUT = 10, SEQUENCE_SET_LAST = 7;
// palette_animation: set, running byte, block count, then blocks of 12
// bytes (duration byte, frame count, next frame, colours to upload, long
// colours, halfword destination offset, halfword repeat count) from +4.
inline constexpr uint32_t PALETTE_ANIMATION_BLOCKS = 4, PALETTE_ANIMATION_BLOCK_SIZE = 12;
// A block record: halfword destination, byte repeats, byte frame count,
// long next record + 8, then frames of a halfword duration and 16 colours.
inline constexpr uint32_t BLOCK_RECORD_HEADER = 8, BLOCK_RECORD_FRAME = 34;

// The layer-bound groups.
inline constexpr uint16_t LAYER_BOUND_FLAGS = 0x8010;  // bit 4: kept across a scene change while on screen
inline constexpr uint16_t LAYER_KEPT_BIT = 0x0010;
inline constexpr uint32_t STILL_ONE_POINT = 0x06A05A, STILL_TWO_POINTS = 0x06A05E;  // x, height
inline constexpr uint32_t TIMED_DRIFTER_PLACE = 0x06A066;                          // x, depth, height
inline constexpr uint32_t PARENT_START = 0x06A264, PARENT_PLACE_21 = 0x06A26A, PARENT_PLACE_11 = 0x06A270;
inline constexpr uint32_t CHILD1_SCRIPT = 0x06A276, CHILD2_SCRIPT = 0x06A29C;  // simple_anim_scripts
inline constexpr uint32_t TABLE_DRIFTERS = 0x06A356, TABLE_DRIFTER_COUNT = 4, TABLE_DRIFTER_SIZE = 8;
inline constexpr uint32_t STILL_HANDLER = 0x069FE7, DRIFTING_HANDLER = 0x06A017, SETTLED_HANDLER = 0x06A04A;
inline constexpr uint32_t TABLE_DRIFTER_HANDLER = 0x06A33A;
inline constexpr uint32_t PARENT_HANDLER = 0x06A0E2, PARENT_HANDLER_21 = 0x06A10E, PARENT_HANDLER_LAST = 0x06A0EB;
inline constexpr uint32_t CHILD1_HANDLER = 0x06A197, CHILD1_HANDLER_21 = 0x06A1BB, CHILD1_HANDLER_LAST = 0x06A1A0;
inline constexpr uint32_t CHILD2_HANDLER = 0x06A1FF, CHILD2_HANDLER_21 = 0x06A223, CHILD2_HANDLER_LAST = 0x06A208;
inline constexpr uint16_t STILL_DEPTH = 0x1100;
inline constexpr uint16_t DRIFT_VEL_X = 56, DRIFT_VEL_HEIGHT = 256;
inline constexpr uint16_t DRIFTER_SPRITE = 1221, DRIFTER_PALETTE = 365;
inline constexpr uint16_t PARENT_SPRITE = 1225, PARENT_PALETTE = 366;
inline constexpr int16_t DRIFT_BOTTOM = 464;  // at or below this screen y a drifter ends
inline constexpr uint8_t DRIFT_INTERVAL = 224, DRIFT_SOUND = 213;
inline constexpr uint8_t DRIFT_STAGE = 21, PARENT_LAST_STAGE = 11;

}  // namespace stage
