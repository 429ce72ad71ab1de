// Guest addresses and constants of the stage objects: the small object types
// that stages, frame scripts, spawners and actors start, each an initialiser
// and a per-frame handler over one object_slot. Only addresses, offsets and
// values: every access still goes through the bus at the guest instruction's
// width. Each group of object types keeps its own block, under its heading.
#pragma once

#include <cstdint>

#include "game/display/addresses.h"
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

}  // namespace stage
