// The enemy engine's guest addresses: the enemy's use of its actor_record
// (the object_slot names of game/globals.h where the enemy uses a field as
// every object does), its states and requests, its branch tables, ROM tables
// and animation scripts, and the blocks of its code entered from more than
// one file. Only addresses: every access still goes through the bus at the
// guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"
#include "game/globals.h"
#include "game/objects/objects.h"
#include "game/scenes/framework.h"

namespace enemies {

using namespace game;
using fighters::SCREEN_ATTACK_TIMER;  // halfword: the screen-wide attack's frame counter
using fighters::SPOT_BITS;            // long of bits: the re-entry's spots
using flow::ACTOR_ACTIVITY_MARK;      // byte: set by a landing
using objects::ENEMY_NEAREST;         // enemy_record u8: nearest player 1-4, 0 = none
using objects::ENEMY_RECORD_SIZE;
using objects::ENEMY_RECORDS;
using objects::ENEMY_SLOT;            // enemy_record u8: the enemy's slot number, 0 = free
using objects::ENEMY_TABLE;           // 16 enemy_records of 10 bytes
using objects::ENEMY_ATTACK_TABLE;    // longs by attack index
using objects::HOLD_PARTNERS;         // +230..+233: slots taken along by the hold
using objects::LINK_TABLE;
using objects::OBJECT_RELEASE_COUNT;
using objects::PLAYER_CHASERS;
using objects::SECTION_WATCH_ACTIVE;
using objects::SPAWN_COUNT;
using objects::SPAWN_TURN_COUNTER;
using scenes::SPAWN_TURN;             // +84: a spawn-list enemy's order number until registered
using scenes::STAGE_EVENT_FLAGS;      // byte: bit 2 forces enemies down, bit 6 shake, bit 1 re-entry

// ---- the record, spawning and waiting, the branch tables, the clamp

// Fields of the enemy's actor_record that only the enemy uses so.
inline constexpr uint32_t ENEMY_CONNECTED = OBJ_COUNTER;       // u8 +57: attack connected, backward walk, state 48's count
inline constexpr uint32_t ENEMY_BLINK = 58;                    // u8: state 22's blink count; halfword: state 52's and 48's
inline constexpr uint32_t ENEMY_KIND = 59;                     // u8: hit stop of the attack; request 18's re-entry kind
inline constexpr uint32_t ENEMY_VARIANT = OBJ_VARIANT;         // u8 +110: 0-15; the halfword the saved palette once defeated
inline constexpr uint32_t ENEMY_SPOT_BIT = OBJ_SAVED_ORIENT;   // u8 +111: bit number in spot_bits
inline constexpr uint32_t ENEMY_DESTINATION_X = OBJ_SLOT_LINK;  // u16 +130: where state 2 walks to
inline constexpr uint32_t ENEMY_JUMP_ON_ARRIVAL = 132;         // u8: state 2 ends in the jump attack
inline constexpr uint32_t ENEMY_WALL_TIMER = 133;              // u8: 30 at a wall, counted down
inline constexpr uint32_t ENEMY_WAIT = OBJ_WAIT_COUNT;         // s16 +134: a spawn-list enemy's wait value
inline constexpr uint32_t ENEMY_SPECIAL_DATA = OBJ_HOME_X;     // u32 +152: a special kind's data
inline constexpr uint32_t ENEMY_BEHAVIOUR_SWITCH = 219;        // u8: non-zero holds still in a screen-wide attack
inline constexpr uint32_t ENEMY_LEAVE_MARK = 287;              // u8: the lethal screen-wide attack's character, bits 6, 7
inline constexpr uint32_t ENEMY_PROBES = OBJ_PROBE_RIGHT;      // halfword +96: the two terrain probes
inline constexpr uint16_t ENEMY_PROBE_OFFSETS = 0xF808;        // 8 at +96, -8 at +97

// Bits of object_slot.flags as the enemy uses them.
inline constexpr unsigned FLAG_HOLD_STOP = 8;       // set every run; cleared to count the hit stop down
inline constexpr unsigned FLAG_DEPTH_STEP = 9;      // set every run; cleared drops the extra depth step
inline constexpr unsigned FLAG_ON_SCREEN = 10;      // kept by the display registration
inline constexpr unsigned FLAG_WEAK = 12;           // the hit filter's light hit of a weak enemy
inline constexpr unsigned FLAG_CAUGHT = 5;          // caught by a screen-wide attack
inline constexpr unsigned FLAG_KNOCK_OFF = 14;      // knock-off pending while caught
inline constexpr unsigned FLAG_SPAWNED = 2;         // set at initialisation

// Handlers and scripts of spawning.
inline constexpr uint32_t ENEMY_UPDATE = 0x072880;      // the per-frame routine
inline constexpr uint32_t WAITING_HANDLER = 0x072811;   // a placed enemy until its turn
inline constexpr uint32_t SPECIAL_HANDLER = 0x07282A;   // a special kind's handler (no code)
inline constexpr uint32_t ANIM_WALK_IN = 0x0750F2;      // state 2 from the screen edge
inline constexpr uint32_t ANIM_APPROACH = 0x074F26;     // state 1
inline constexpr uint16_t EDGE_PALETTE = 49;            // edge-wave enemies: palette, vitality, variant
inline constexpr uint8_t EDGE_VITALITY = 40, EDGE_VARIANT = 3;
inline constexpr uint16_t EDGE_LEFT = 32, EDGE_RIGHT = 288;  // their x from camera_x
inline constexpr uint16_t SPECIAL_PALETTE = 41;         // the special kind with +59 = 6
inline constexpr uint8_t HIT_FLAGS_START = 16;
inline constexpr uint8_t CLASS_NONE = 0xFF;
inline constexpr uint8_t PLAYER_STATE_LEFT = 26;        // a player object not counted by the wave
inline constexpr uint32_t PLAYER_WAVES = 84;            // player_record u16: edge waves seen

// The branch tables: one run of 104 slots of 3 bytes, 0x0749AC-0x074AE3.
inline constexpr uint32_t STATE_SLOTS = 0x0749AC;           // the slot of state -1
inline constexpr uint32_t STATE_TABLE = 0x0749AF;           // state s at + 3 s, states -1 to 55
inline constexpr uint32_t REQUEST_TABLE = 0x074A54;         // request r at + 3 r, 0 to 47 (0 = state 55)
inline constexpr uint32_t ATTACK_CHOICE_TABLE = 0x074AC3;   // scan result -3..3 at + 3 r (requests 34-40)
inline constexpr uint32_t ATTACK_RANDOM_TABLE = 0x074AD5;   // 0..3 at + 3 n (requests 43-46)
inline constexpr uint32_t LAST_SLOT = 0x074AE1;             // no request: counts its instruction only
inline constexpr uint32_t SLOT_COUNT = 104;

// ROM tables.
inline constexpr uint32_t SPAWN_PARAM_TABLE = 0x074AE4;     // 8 rows: u16 palette, u8 vitality, u8 variant
inline constexpr uint32_t SPAWN_PARAM_ROW = 4;
inline constexpr uint32_t SPECIAL_DATA_41 = 0x074AFC;       // +152 of the special kind of palette 41
inline constexpr uint32_t SPECIAL_DATA = 0x074B08;          // +152 of the other special kinds
inline constexpr uint32_t KEEP_DISTANCE_TABLE = 0x074B5A;   // 8 halfwords
inline constexpr uint32_t WALK_SPEED_TABLE = 0x074B6A;      // long per variant: 16 rows of x, depth speed
inline constexpr uint32_t ENTRY_ANIM_TABLE = 0x074C3A;      // long per re-entry kind
inline constexpr uint32_t DEFEAT_SOUND_TABLE = 0x07416D;    // 8 sound codes
inline constexpr uint32_t ATTACK_ANIMS_10 = 0x075274, ATTACK_ANIMS_12 = 0x075488;  // long per variant
inline constexpr uint32_t ATTACK_ANIMS_16 = 0x07567A, ATTACK_ANIMS_17 = 0x0758E8;
inline constexpr uint32_t HEAVY_HIT_STEPS = 0x075B84;       // s8 per frame of state 35
inline constexpr uint32_t SLIDE_STEPS = 0x075BEC;           // s8 per frame of state 38
inline constexpr uint32_t CARRY_OFFSETS = 0x075CA2;         // s8 x, height per frame of state 42
inline constexpr uint32_t REACTION_TABLE = 0x075F36;        // the screen-wide attack reaction's records
inline constexpr uint32_t REACTION_SECOND = REACTION_TABLE + 10;
inline constexpr uint32_t KNOCK_OFF_ANIMS = 0x11E2B9;       // + 18 x overlay-effect index
inline constexpr uint32_t RECOLOUR_PALETTES = 0x108676;     // 4 halfword palette ids
inline constexpr uint32_t THROWN_BOUNCE_ANIMS = 0x0761EA, THROWN_BREAK_SOUNDS = 0x076288;
inline constexpr uint32_t SPARKLE_ENTRIES = 0x076250;       // to 0x076278
inline constexpr uint32_t PLAYER_OBJECT_TABLE = SPECIAL_READY_TARGETS;  // 4 longs: the player objects

// Globals of the screen-wide attack that only the enemy engine reads.
inline constexpr uint32_t SCREEN_ATTACK_PARAM = 0x20AD1E;   // halfword: low byte damage, high byte against halfword vitality
inline constexpr uint32_t DROP_IN_FLAGS = 0x20AD66;         // a byte per drop index

// The enemy's states (object_slot.state, signed).
inline constexpr int8_t STATE_WAIT_FRAME = -1;
inline constexpr uint8_t STATE_STAND = 0, STATE_APPROACH = 1, STATE_WALK_TO = 2, STATE_DOWN = 3;
inline constexpr uint8_t STATE_STEP_JUMP = 4, STATE_STEP_JUMP_HIT = 5, STATE_JUMP_ON_ARRIVAL = 6;
inline constexpr uint8_t STATE_JUMP_ATTACK = 7, STATE_JUMP_ATTACK_HIT = 8, STATE_JUMP_ATTACK_2 = 9;
inline constexpr uint8_t STATE_GROUND_ATTACK = 10, STATE_GROUND_ATTACK_HIT = 11;
inline constexpr uint8_t STATE_ATTACK_12 = 12, STATE_ATTACK_14 = 14, STATE_THROW = 15;
inline constexpr uint8_t STATE_ATTACK_16 = 16, STATE_ATTACK_17 = 17, STATE_RAISED_LAST = 21;
inline constexpr uint8_t STATE_DEFEATED = 22, STATE_BACK_OFF = 23;
inline constexpr uint8_t STATE_LAUNCHED = 29, STATE_BLOWN_BACK = 33, STATE_HEAVY_HIT = 35;
inline constexpr uint8_t STATE_KNOCKED_DOWN = 37, STATE_SLIDE = 38;
inline constexpr uint8_t STATE_THROWN_FIRST = 40, STATE_THROWN_LAST = 44;
inline constexpr uint8_t STATE_GROUND_HIT = 45, STATE_HELD = 47, STATE_RECOLOURED = 48;
inline constexpr uint8_t STATE_KNOCKED_OFF = 49, STATE_LEAVING = 50, STATE_CAUGHT = 51;
inline constexpr uint8_t STATE_WEAKENED = 52, STATE_BOUNCE = 53, STATE_FORCED_DOWN = 54, STATE_FALLEN_OUT = 55;

// The requests (object_slot.action_request), 1-46; 0 = none.
inline constexpr uint8_t REQUEST_LAUNCH = 6, REQUEST_KNOCKDOWN = 14, REQUEST_REENTER = 18;
inline constexpr uint8_t REQUEST_THROWN_FIRST = 19, REQUEST_CAUGHT = 25, REQUEST_HELD = 26;
inline constexpr uint8_t REQUEST_RECOLOUR = 27, REQUEST_DOWN_OR_KNOCKED_OFF = 32, REQUEST_LEAVE = 33;
inline constexpr uint8_t REQUEST_FORCED_DOWN = 34, REQUEST_LEVEL_JUMP = 35;
inline constexpr uint8_t REQUEST_LAST = 46;

// ---- the per-frame routine, the hit filter, the screen-wide attack
// reaction, the frame end and the common step

using objects::FLAT_SECTION;  // section_state of the flat sections

// The normal run.
inline constexpr uint16_t RUN_FLAGS = 0x0300;                // flags bits 8 and 9, set at every run
inline constexpr unsigned CONTACT_GROUND = 0;                // object_slot.contact bits
inline constexpr uint8_t CONTACT_WALLS = 0x0C;               // bits 2 and 3
inline constexpr uint8_t WALL_TIMER_HELD = 7;                // the wall timer away from a wall
inline constexpr uint8_t AIRBORNE_LIMIT = 19;                // requests below it are a knock-down in the air
inline constexpr uint8_t LAUNCH_DAMAGE = 12;                 // request 6 stays in the air from this damage
inline constexpr unsigned HIT_FLAG_THROW_SPARKLES = 3;       // hit_flags: state 15 scatters sparkles when hit
inline constexpr unsigned HIT_FLAG_HALFWORD_VITALITY = 7;    // hit_flags: vitality is a halfword
inline constexpr uint16_t PIT_GROUND = 0x1280;               // ground from here down is a pit
inline constexpr uint8_t FALL_OUT_STAGE = 9;
inline constexpr uint16_t FALL_OUT_HEIGHT = 0x1031;          // stage 9: the fall-out start from here
inline constexpr uint16_t PIT_DEFEAT_HEIGHT = 0x1200;        // defeated in a pit from here
inline constexpr uint8_t PIT_POINTS = 5;                     // to every player in play
inline constexpr unsigned STAGE_FORCE_DOWN = 2;              // stage_event_flags bit
inline constexpr uint8_t ALL_PLAYERS_SLOT = 8;               // other_slot: points to every player in play

// The hit filter.
inline constexpr uint8_t FILTER_LAST_REQUEST = 13;           // requests 1-13 are filtered
inline constexpr uint8_t WEAK_VITALITY = 8;                  // below it an enemy is weak
inline constexpr uint32_t WEAK_REQUESTS = 0x29AE;            // requests 1, 2, 3, 5, 7, 8, 11, 13
inline constexpr uint32_t WEAK_STATE_BASE = 30, WEAK_STATE_SPAN = 22;
inline constexpr uint32_t WEAK_STATES = 0x400053;            // states 30, 31, 34, 36, 52 from 30
inline constexpr uint32_t STRONG_REQUESTS = 0x2980;          // requests 7, 8, 11, 13
inline constexpr uint8_t STRONG_DAMAGE = 4;

// The screen-wide attack reaction (the records of REACTION_TABLE).
inline constexpr uint32_t REACTION_OVERLAY = 7;              // second record: overlay-effect index
inline constexpr uint32_t REACTION_SOUNDS = 8;               // second record: the sound codes
inline constexpr uint8_t OVERLAY_LIMIT = 16;                 // indexes from here knock nobody off
inline constexpr uint8_t RECOLOUR_OVERLAY = 15;              // recolours the second part too
inline constexpr unsigned LEAVE_MARK_SHOWN = 6;              // ENEMY_LEAVE_MARK: only displayed
inline constexpr unsigned LEAVE_MARK_THROUGH_50 = 7;         // ENEMY_LEAVE_MARK: leaves through state 50
inline constexpr uint8_t ZOOM_DRAW_KIND = 1;                 // displayed zoomed in a flat section
inline constexpr uint32_t CATCH_SPEEDS_X = 0xF000FE00;       // vel_x -512 with target_vel_x -4096
inline constexpr uint16_t CATCH_ACCEL_X = 192, CATCH_VEL_HEIGHT = 0xFE00;
inline constexpr uint16_t CARRY_OFF_MARGIN = 64;             // left of camera_x: carried off
inline constexpr uint16_t SWEEP_TIMER = 55;                  // screen_attack_timer: shaking below, sweep from
inline constexpr uint32_t SHAKE_MASK = 0x8000001F;           // a random's sign and 5 low bits
inline constexpr uint16_t JITTER = 2;
inline constexpr uint16_t SCREEN_MIDDLE = 160;
inline constexpr unsigned EFFECT_KNOCKED_OFF = 13;           // effect_object flags: a spawned enemy knocked off
inline constexpr unsigned EFFECT_FROZEN = 14;                // effect_object flags: nobody moved or displayed
inline constexpr uint32_t EFFECT_X_LIMIT = EFFECT_OBJECT + 230;         // halfword
inline constexpr uint32_t EFFECT_DISTANCE_LIMIT = EFFECT_OBJECT + 234;  // halfword
inline constexpr uint8_t KNOCK_OFF_SOUND = 165;
inline constexpr uint16_t KNOCK_OFF_PALETTE = 425;
inline constexpr uint32_t KNOCK_OFF_ANIM_SIZE = 18;          // KNOCK_OFF_ANIMS + 18 x overlay index
inline constexpr uint32_t FIXED_DEPTH_KEY = 764;

// The common step.
inline constexpr uint16_t STEP_JUMP_PREV_DEPTH = 0x10C0;     // state 5's previous depth at the terrain step
inline constexpr uint16_t HOP_VEL_HEIGHT = 0xFF00;
inline constexpr uint32_t LINKED_SCRIPT = 12;                // the long at script - 12: shown after a hit
inline constexpr uint8_t HIT_TYPE_RAISE = 1, HIT_TYPE_LINKED = 5;
inline constexpr uint8_t SHAKE_STRONG = 8;                   // from here the shake adds 2

// ---- stand, steering, target scan

// State 52 and the stand state.
inline constexpr uint16_t WAIT_52_RUNS = 300;                // state 52's runs (ENEMY_BLINK counts them)
inline constexpr unsigned HIT_FLAG_WAITER = 1;               // hit_flags: stand scripts, waits in place of attacking, throws
inline constexpr unsigned HIT_FLAG_HEAVY = 2;                // hit_flags: with bit 1 the other stand script
inline constexpr uint8_t HIT_FLAGS_CHOICE = 0x06;            // hit_flags bits 1 and 2: the kind of attack choice
inline constexpr uint32_t ANIM_STAND = 0x074EA2;             // hit_flags bit 1 clear (the idle sound's)
inline constexpr uint32_t ANIM_STAND_HEAVY = 0x074ECE;       // bits 1 and 2
inline constexpr uint32_t ANIM_STAND_WAITER = 0x074EE2;      // bit 1 alone
inline constexpr uint32_t ANIM_WAIT_WAITER = 0x074EF6;       // the wait entry's script for bit 1 alone
inline constexpr uint8_t STAND_SOUND = 190;                  // once a cycle of ANIM_STAND

// The target scan and the attack choice.
inline constexpr int16_t SCAN_NONE = -3;                     // no player object qualified
inline constexpr int16_t SCAN_LOWER = -2;                    // on a lower level (greater ground value)
inline constexpr int16_t SCAN_HIGHER = -1;                   // on a higher level, attack entry -1 reaches
inline constexpr uint32_t SCAN_DEFAULT_ATTACK = 4;           // r9 for the attack choice of sub_065E07
inline constexpr uint8_t SCAN_CLASS_LIMIT = 11;              // classes from here are not examined
inline constexpr uint32_t SCAN_RECORDS = 4;                  // the player objects
inline constexpr uint8_t WEAK_ATTACK_VITALITY = 4;           // scan result 4 at or below: the state-16 attack
inline constexpr uint32_t RANDOM_ROTATE = 7;                 // the random long's rotation left
inline constexpr uint32_t RANDOM_ATTACKS = 3;                // the random attack's two bits

// The throw decision.
inline constexpr uint8_t NO_THROW = 0xFF;
inline constexpr uint8_t THROW_LIGHT = 1, THROW_HEAVY = 2;   // thrown object kinds (2: the jump request)
// hit_flags: bit 1 (HIT_FLAG_WAITER) throws, kind 2 with bit 2 (HIT_FLAG_HEAVY),
// else kind 1 at random; bit 3 (HIT_FLAG_THROW_SPARKLES) kind 2 on one frame in 16.
inline constexpr uint32_t RARE_THROW_BITS = 15;              // the rotated random's bits that must be 0
inline constexpr unsigned LIGHT_THROW_BIT = 8;               // set: no light throw

// Request 35: the walk to the scanned player with a jump at arrival.
inline constexpr uint16_t LEVEL_JUMP_DISTANCE = 0xFFD0;      // -48 from the player's saved x
inline constexpr uint16_t LEVEL_JUMP_SIDE = 2;               // r7: -2 facing right, 2 facing left
inline constexpr uint16_t JUMP_WALK_SPEED = 1024;
inline constexpr uint32_t ANIM_JUMP_WALK = 0x07512A;

// The window test, the walk speeds, the steering and the walk start.
inline constexpr uint16_t WINDOW_RIGHT = 320;                // camera_x + 33 .. + 320 is inside
inline constexpr uint16_t WINDOW_SPAN = 288;
inline constexpr unsigned DIRECTION_ROWS = 15;               // the 4 direction bits
inline constexpr uint16_t OFF_SCREEN_SPEED = 5;              // speeds times 5 with flags bit 10 clear
inline constexpr uint8_t DIRECTION_FORWARD = 1, DIRECTION_BACK = 2;   // x rows
inline constexpr uint8_t DIRECTION_UP = 4, DIRECTION_DOWN = 8;        // depth rows: toward less, more depth
inline constexpr uint16_t STEER_CLOSE = 17;                  // x distance below it: the close rules
inline constexpr uint16_t STEER_DEPTH_NEAR = 20, STEER_DEPTH_FAR = 64;
inline constexpr uint16_t STEER_FAR = 128;                   // from here with the depth far: no steering
inline constexpr uint16_t WALK_ACCEL = 128;
inline constexpr uint16_t WALK_WINDOW_LEFT = 32, WALK_WINDOW_RIGHT = 256;  // from camera_x

// The state routine 0x0728C6-0x074A72, one block entered at its labels
// (state_routine.cpp): the per-frame routine runs on into it at 0x0728C6,
// and a branch slot into the routine goes on here at its handler's label
// once that label's code is written. A label not translated yet ends the
// run naming it.
void state_block(uint32_t entry);

// The approach section of the state routine, 0x072B2A-0x07310B and on
// (approach.cpp): the labels of the approach, the wait entry, the walk-to
// and jump attack starts, state 2 and state 6. state_block goes on here for
// a label it does not hold; a label of neither ends the run naming it.
void approach_block(uint32_t entry);

// ---- approach, walk-to, jump attack

// The approach (state 1) and its places beside the players.
inline constexpr uint16_t APPROACH_ACCEL = 32;             // accel_x and accel_depth of state 1
inline constexpr uint32_t PLACES = 8;                      // player_chasers: two bytes a player
inline constexpr uint32_t PLACE_OFFSET = 46, PLACE_OFFSET_WIDE = 74;  // x beside the player (HIT_FLAG_HEAVY)
inline constexpr uint8_t CONTACT_WALLS_STEPS = 0xCC;       // contact bits 2, 3 (walls) and 6, 7 (steps)
inline constexpr uint16_t CLOSE_DEPTH = 3;                 // at the place's depth below this
inline constexpr uint16_t THROW_RANGE = 52, JUMP_RANGE = 100;  // beyond the place: may throw, may jump
inline constexpr uint16_t BACK_OFF_MARGIN = 24;            // this much inside the kept distance backs off
inline constexpr uint8_t WALL_TIMER_START = 30;
inline constexpr uint16_t STEP_LIMIT = 97;                 // a wall lower than this is taken (state 4)
inline constexpr uint16_t NEAR_DEPTH = 4;                  // orient bit 0: not more than this deeper
inline constexpr unsigned ORIENT_LEFT = 3, ORIENT_NEAR_DEPTH = 0;  // object_slot.orient bits
inline constexpr uint8_t WALK_CYCLE_MIRROR = 7;            // frame_index 7 - n on a change of direction
inline constexpr uint32_t OWN_WALK_LINK = 6;               // the long at script - 6: HIT_FLAG_WAITER's walk
// The hand-over to the linked object.
inline constexpr uint16_t HAND_OVER_X_BELOW = 7, HAND_OVER_X_SPAN = 16;       // -7..+8
inline constexpr uint16_t HAND_OVER_DEPTH_BELOW = 3, HAND_OVER_DEPTH_SPAN = 8;  // -3..+4
inline constexpr unsigned FLAG_HANDED_OVER = 13;           // the linked object's flags
inline constexpr uint32_t LINKED_VITALITY = 109, LINKED_VARIANT = 111;  // u8 of the linked object
// Scripts.
inline constexpr uint32_t ANIM_WALK_NEAR = ANIM_APPROACH, ANIM_WALK_NEAR_BACK = 0x074F62;
inline constexpr uint32_t ANIM_WALK_FAR = 0x074F9E, ANIM_WALK_FAR_BACK = 0x074FDA;
inline constexpr uint32_t ANIM_JUMP_ATTACK = 0x075168;
inline constexpr uint32_t ANIM_THROW_1 = 0x075624, ANIM_THROW_2 = 0x0755E6;
// The walk-to and the jump attack.
inline constexpr uint32_t WALK_TO_OFFSET = 64, WALK_TO_SPEED = 768;
inline constexpr uint32_t JUMP_OFFSET = uint32_t(-80);
inline constexpr uint8_t JUMP_SOUND = 236, JUMP_HIT_SOUND = 193;
inline constexpr uint16_t JUMP_VEL_HEIGHT = 0xFD00;

// ---- attack starts and attack states

// The attack starts: sounds, hit sounds and hit stops (ENEMY_KIND, +59).
inline constexpr uint8_t ATTACK_SOUND = 236;               // states 10, 16, 17
inline constexpr uint8_t FOLLOW_UP_SOUND = 190;            // state 12
inline constexpr uint8_t LEAP_SOUND = 222;                 // states 14, the jumps and state 5's take-off
inline constexpr uint8_t HIT_SOUND_LIGHT = 187;            // states 7, 10, 12
inline constexpr uint8_t HIT_SOUND_SCAN = 198;             // state 14
inline constexpr uint8_t HIT_SOUND_HEAVY = 193;            // states 16, 17
inline constexpr uint8_t HIT_STOP_LIGHT = 8, HIT_STOP_HEAVY = 16;
inline constexpr uint8_t VARIANT_ROWS = 15;                // enemy_variant's bits that index the tables
inline constexpr uint32_t ANIM_ATTACK_14 = 0x0755BA;       // state 14, every variant
// The end test of the attack states: frame 0 shown again with two game
// frames left (the script has played through).
inline constexpr uint8_t END_TIMER = 2;

// The jumps (states 4, 5, 7, 8).
inline constexpr uint32_t ANIM_STEP_JUMP = 0x075176;       // state 4
inline constexpr uint32_t ANIM_AIR_ATTACK = 0x0751F0;      // state 7
inline constexpr uint16_t STEP_JUMP_ACCEL = 16;            // accel_x of state 4
inline constexpr uint8_t TAKE_OFF_FRAME = 2, CUT_FRAME = 5, LANDING_FRAME = 8;
inline constexpr uint16_t TAKE_OFF_HIGH = 0xF800, TAKE_OFF_LOW = 0xFA00;  // vel_height
inline constexpr uint16_t HIGH_STEP = 64;                  // a step from this height takes TAKE_OFF_HIGH
inline constexpr uint16_t LEAP_SPEED = 640;                // state 5's vel_x at the take-off
inline constexpr uint16_t JUMP_TARGET_SPEED = 288;         // target_vel_x of states 4, 7, 8
inline constexpr unsigned TASK2_RUNS = 15;                 // actor_record.task2_flags: the second task runs

// The back-off walk (state 23).
inline constexpr uint16_t BACK_OFF_SPEED_0 = 224, BACK_OFF_SPEED_1 = 256, BACK_OFF_SPEED = 288;  // by variant
inline constexpr uint8_t BACK_OFF_LAST_FRAME = 4;

// The attack states' section of the state routine, 0x07312C-0x073474
// (attack_states.cpp): the jump entries and handler, the ground attacks,
// the throw and the back-off walk. state_block goes on here for its labels.
void attack_block(uint32_t entry);

// ---- thrown object, sparkles and re-entry

// The thrown object (an actor_record of aux_actor_pool) and its blocks: the
// waiting handler, the hand-over, the flight handler, the position restore,
// the flight step, its break-up and free code (thrown.cpp), entered at
// 0x074762, 0x074775, 0x074794, 0x07479A and 0x07486B.
void thrown_block(uint32_t entry);

using objects::THROWN_HANDLER;                           // 0x074775: in flight
inline constexpr uint32_t THROWN_WAIT_HANDLER = 0x07464E;  // until the release
inline constexpr uint32_t THROWN_FLIGHT_ANIMS[5] = {0x076182, 0x076196, 0x0761AA, 0x0761BE, 0x0761D2};  // by kind
inline constexpr uint8_t THROWN_KIND_HEAVY = 2, THROWN_KIND_OWN = 3, THROWN_KIND_LATE = 4;
inline constexpr uint8_t RELEASE_FRAME = 5, RELEASE_FRAME_LATE = 7;  // the thrower's frame index (kind 4 late)
inline constexpr uint16_t THROWN_PALETTE = 211, THROWN_PALETTE_LATE = 228;  // kinds 0 and 4; others the thrower's
inline constexpr uint8_t THROW_SOUND = 222, THROW_SOUND_HEAVY = 208;         // kinds 0, 1, 3 and kinds 2, 4
inline constexpr uint8_t HIT_FLAGS_KEEP_THROWS = 0xF9;   // the thrower's hit_flags bits 1, 2 cleared (kinds 0, 1, 3)
inline constexpr uint16_t THROWN_SHOWN = 0x0600;         // flags bits 9 and 10 at the release
inline constexpr uint16_t THROWN_RAISE = 56;             // above the thrower's height
inline constexpr uint16_t THROWN_SPEED = 1024;           // vel_x, negated facing left
inline constexpr uint8_t THROWN_ORIENT_RIGHT = 4, THROWN_ORIENT_LEFT = 8;
inline constexpr uint16_t THROWN_VEL_HEIGHT = 0xFF80, THROWN_TARGET_VEL_HEIGHT = 128, THROWN_ACCEL_HEIGHT = 8;
inline constexpr uint32_t THROWN_PROBES = OBJ_PROBE_RIGHT;  // halfword +96
inline constexpr uint16_t THROWN_PROBE = 40, THROWN_PROBE_SMALL = 20;  // kinds 0, 1, 3 and kinds 2, 4
inline constexpr uint8_t THROWN_REACH = 16;              // +128: the depth reach of hit tests on it
inline constexpr uint32_t THROWN_GROUND_FRAMES = OBJ_COUNTER;  // u8 +57: game frames begun on the ground
inline constexpr uint8_t THROWN_GROUND_LAST = 10;        // freed on the frame that counts past it
inline constexpr uint8_t BOUNCE_SOUND = 169;
inline constexpr uint16_t BOUNCE_ACCEL_HEIGHT = 64, BOUNCE_TARGET_VEL_HEIGHT = 2048;
inline constexpr uint8_t OWN_SCREEN_ATTACK_CHARACTER = 3;  // its screen-wide attack holds flying objects

// The sparkles (small_object_pool slots).
inline constexpr uint32_t SPARKLE_HANDLER = 0x07496C;
inline constexpr uint32_t SPARKLES_0 = SPARKLE_ENTRIES, SPARKLES_1 = 0x076258;  // kinds 0 (one), 1
inline constexpr uint32_t SPARKLES_2 = 0x076268, SPARKLES_3 = 0x076278;          // kinds 2 and 4 and others, 3
inline constexpr uint32_t SPARKLE_ENTRY_SIZE = 8;        // sprite id, x offset, x speed, vertical speed
inline constexpr uint16_t SPARKLE_PALETTE_1 = 51, SPARKLE_PALETTE = 41, SPARKLE_PALETTE_LATE = 228;
inline constexpr uint16_t SPARKLE_FLAGS = 0x8600;
inline constexpr uint16_t SPARKLE_ZOOM = 0x4000, SPARKLE_ZOOM_STEP = 0x400, SPARKLE_ZOOM_END = 0x8000;
inline constexpr uint16_t SPARKLE_VEL_DEPTH = 128;
inline constexpr uint8_t SPARKLE_DRAW_KIND = 1;
inline constexpr unsigned PHASE_FIXED_DEPTH = 1;         // screen_attack_phase bit: shown at the fixed depth

// Request 18, the re-entry.
inline constexpr uint32_t ENEMY_DROP_SHOWN = ENEMY_BLINK;      // u8 +58: a drop turned hittable
inline constexpr uint32_t ENEMY_REENTRY_X = OBJ_ACCEL_HEIGHT;  // u16 +86: camera x to re-enter at; a drop's index
inline constexpr uint8_t KIND_WAITS = 6, KIND_DROP = 9;        // kinds from 6 wait; 9 drops in
inline constexpr uint8_t KIND_STAND_FIRST = 2, KIND_STAND_LAST = 5;  // re-enter standing; others lying
inline constexpr unsigned FLAG_KEEP = 4;                       // flags bit cleared at the re-entry
inline constexpr unsigned STAGE_REENTERED = 1;                 // stage_event_flags bit
inline constexpr uint32_t LYING_ANIM_LINK = 6;                 // the long at entry script - 6
inline constexpr uint8_t CLASS_LYING = 0xFE;
inline constexpr uint16_t DROP_SPEED = 256;
inline constexpr uint16_t DROP_FROM_ABOVE = 0x0F34, DROP_FROM_BELOW = 0x1066, DROP_DEPTH = 0x107F;
inline constexpr uint16_t DROP_SHOWN_FROM = 0x0F80, DROP_SHOWN_END = 0x0FD8, DROP_LANDS_FROM = 0x0FC0;
inline constexpr uint16_t LANDING_PREV_DEPTH = 0x1080;
inline constexpr uint8_t DROP_LANDING_FRAME = 2;              // of ANIM_STEP_JUMP

// ---- hit-reaction requests and hit-reaction states

// The reaction scripts the requests start (state: script; "back" with the
// argument's bit 6).
inline constexpr uint32_t ANIM_HIT_24 = 0x07597E;       // request 1; request 2 with argument bits 0-3 = 1
inline constexpr uint32_t ANIM_HIT_25 = 0x0759A4;       // request 2 otherwise
inline constexpr uint32_t ANIM_HIT_26 = 0x0759CA, ANIM_HIT_26_BACK = 0x075A28;  // request 9 the other way round
inline constexpr uint32_t ANIM_HIT_SLIDE = 0x0759F0, ANIM_HIT_SLIDE_BACK = 0x075A4E;  // state 27
inline constexpr uint32_t ANIM_HIT_28 = 0x075A86;
inline constexpr uint32_t ANIM_LAUNCHED = 0x075A9A;     // state 29
inline constexpr uint32_t ANIM_HIT_30 = 0x075ABA, ANIM_HIT_31 = 0x075AE0;
inline constexpr uint32_t ANIM_BLOWN_BACK = 0x075B06, ANIM_BLOWN_BACK_BACK = 0x075B2C;  // state 33
inline constexpr uint32_t ANIM_HIT_34 = 0x075B5E, ANIM_HIT_36 = 0x075B72;
inline constexpr uint32_t ANIM_HEAVY_HIT = 0x075B90;    // state 35
inline constexpr uint32_t ANIM_KNOCK_BACK = 0x075BD4;   // states 37, 49, 54
inline constexpr uint32_t ANIM_SLIDE = 0x075BF6;        // state 38
inline constexpr uint32_t ANIM_THROWN[5] = {0x075C28, 0x075C60, 0x075CB0, 0x075CEE, 0x075D2C};  // states 40-44
inline constexpr uint32_t ANIM_GROUND_HIT = 0x075D6A;   // states 45, 46
inline constexpr uint32_t ANIM_CAUGHT = 0x075D76;       // state 51
inline constexpr uint32_t ANIM_RECOLOURED = 0x075DA2;   // state 48
inline constexpr uint32_t ANIM_FALLEN_OUT = 0x075DB6;   // state 55
inline constexpr uint32_t ANIM_HELD = 0x075DE6;         // state 47
inline constexpr uint32_t ANIM_WEAKENED = 0x075F08;     // state 52

// The requests' states, shakes and first frame timers.
inline constexpr uint8_t STATE_HIT_24 = 24, STATE_HIT_25 = 25, STATE_HIT_26 = 26, STATE_HIT_SLIDE = 27;
inline constexpr uint8_t STATE_HIT_28 = 28, STATE_HIT_30 = 30, STATE_HIT_31 = 31, STATE_HIT_32 = 32;
inline constexpr uint8_t STATE_HIT_34 = 34, STATE_HIT_36 = 36;
inline constexpr uint8_t STATE_GROUND_HIT_2 = 46;
inline constexpr uint8_t SHAKE_HIT = 8, SHAKE_HARD_HIT = 12, SHAKE_HEAVY = 16, SHAKE_GROUND_HIT = 32;
inline constexpr uint8_t TIMER_BLOWN_BACK = 3;
inline constexpr uint8_t TIMER_THROWN[5] = {7, 17, 6, 2, 17};  // states 40-44
inline constexpr uint8_t TIMER_CAUGHT = 17;
inline constexpr unsigned ARG_REVERSE = 6;              // the request argument's reversing bit
inline constexpr unsigned ARG_MARKED = 7;               // set by the marking entry
inline constexpr uint8_t ARG_SCRIPT_BITS = 15;          // request 2's script choice
inline constexpr uint8_t ARG_FORCED = 2;                // request 2's action and class
inline constexpr uint8_t ORIENT_FLIP = 8;               // the facing bit, exclusive-ored

// Request 6, the launch.
inline constexpr uint16_t LAUNCH_VEL_HEIGHT = 0xFB00;    // -1280
inline constexpr uint16_t LAUNCH_SPEED = uint16_t(-448), LAUNCH_SPEED_HARD = uint16_t(-640);
inline constexpr uint16_t LAUNCH_SHIFT_HARD = uint16_t(-32), LAUNCH_RAISE_HARD = 40;
inline constexpr uint32_t PLAYER_DRIFT_SPEED = PR_OUTPUT_BLINK_TIMER;  // player_record u16 +72: request 6 stores 6
inline constexpr uint16_t DRIFT_SPEED_LAUNCH = 6;
inline constexpr uint8_t PLAYER_SLOTS = 8;              // slots 0-7 are the player objects

// The knock-back tail.
inline constexpr uint16_t KNOCK_BACK_SPEED = uint16_t(-384), KNOCK_BACK_VEL_HEIGHT = 0xFC00;  // -1024
inline constexpr uint8_t KNOCK_OFF_OVERLAY = 4;         // overlay_effect_table entry of requests 28, 30, 32

// The hit-reaction states.
inline constexpr uint8_t WEAKENED_VITALITY = 8;         // below it a reaction ends in state 52 on screen
inline constexpr int16_t WEAKENED_SCREEN_LEFT = 8, WEAKENED_SCREEN_RIGHT = 312;
inline constexpr uint8_t CLASS_WEAKENED = 2;            // the least class of state 52
inline constexpr uint16_t HIT_SLIDE_SPEED = 1408, HIT_SLIDE_ACCEL = 48;
inline constexpr uint8_t HIT_SLIDE_HEAVY_FRAME = 3;     // state 35's frame after the slide without vitality

// The hit-reaction section of the state routine (hit_reactions.cpp): the
// end of a hit reaction (0x072A18) and the handlers of the hit states
// (0x0736ED, 0x0736F3, 0x073704). state_block goes on here for its labels.
void hit_block(uint32_t entry);

// ---- airborne, thrown and held states; landing, defeat, leaving and
// points; lying and waiting

// The down section of the state routine (down_states.cpp): state -1 at
// 0x07363E and state 3 at 0x073E89. state_block goes on here for its labels.
void down_block(uint32_t entry);

// Points.
inline constexpr uint32_t PLAYER_POINTS = 80;                // player_record u32: the score counter
inline constexpr uint8_t PLAYER_IN_PLAY = 0x40;              // player_active: scores with every player in play
inline constexpr uint32_t PLAYER_SLOT_RECORD = 128;          // player_records + 128 x the player's slot number
inline constexpr uint8_t HOLD_POINTS = 1, HOLD_POINTS_HEAVY = 20;  // sub_085D44 per listed object (hit_flags bit 7)
inline constexpr uint8_t FALLEN_OUT_POINTS = 2;              // state 55's end, to every player in play
// The landing, the defeat and the ends.
inline constexpr uint32_t ANIM_DEFEATED = 0x075F2A, ANIM_BOUNCE = 0x075F1C;
inline constexpr uint32_t ANIM_LYING = 0x075E0C, ANIM_LYING_8 = 0x075E56, ANIM_LYING_12 = 0x075EA6;
inline constexpr uint8_t LYING_DAMAGE_8 = 8, LYING_DAMAGE_12 = 12;
inline constexpr uint8_t BOUNCE_SOUND_LANDING = 163, LANDING_SOUND = 181;
inline constexpr uint16_t BOUNCE_VEL_HEIGHT = 0xFC80;
inline constexpr uint16_t DEFEAT_FLAGS = 0x18;               // flags bits 3 and 4: a body the scene change may keep
inline constexpr uint8_t BLINK_RUNS = 30, BLINK_PALETTE = 50;
inline constexpr uint8_t BODIES_KEPT = 3;                    // object_release_count's limit
inline constexpr uint32_t ENEMY_SAVED_PALETTE = ENEMY_VARIANT;  // u16 +110 once defeated
inline constexpr uint32_t DEFEAT_SOUND_BITS = 7;
// The airborne states (the x values for an enemy facing right).
inline constexpr uint16_t STRONG_REBOUND_ACCEL = 64, STRONG_REBOUND_VEL_HEIGHT = 0xFD00;
inline constexpr uint16_t WEAK_REBOUND_ACCEL = 128, WEAK_REBOUND_VEL_HEIGHT = 0xFE40;
inline constexpr uint16_t BLOWN_BACK_SPEED = uint16_t(-448), BLOWN_BACK_STEP = uint16_t(-8);
inline constexpr uint16_t BLOWN_BACK_VEL_HEIGHT = 0xFC00, BLOWN_BACK_RISE = 24;
inline constexpr uint16_t SLIDE_SPEED = 0xFD40, SLIDE_ACCEL = 24;  // -704
inline constexpr uint16_t HELD_OFFSET = 38;
inline constexpr uint8_t RECOLOUR_FRAMES = 22;
inline constexpr uint16_t LIFT_VEL_HEIGHT = 0xF900, SLAM_STEP = 48;
inline constexpr uint8_t LIFT_SOUND = 236, SLAM_SOUND = 221, SLAM_SHAKE = 16;
inline constexpr unsigned STAGE_SHAKE = 6;                   // stage_event_flags bit
inline constexpr unsigned HIT_FLAG_HOLD_POINTS = 7;          // hit_flags: 20 points per held object

}  // namespace enemies
