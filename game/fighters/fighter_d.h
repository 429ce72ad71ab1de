// Fighter module D's guest addresses: its branch tables, ROM tables and
// animation scripts, and the blocks of its code entered from more than one
// file. The fighter object's fields and the player lanes are module B's
// (fighter.h): every module drives the same fighter_object. Only addresses:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"

namespace fighters::d {

// ---- module D's hit requests: the reactions' scripts and values, and the
// end of state 34
inline constexpr uint32_t ANIM_HIT_31 = 0x10DDFE;         // state 31; state 32 from requests 0 and 1
inline constexpr uint32_t ANIM_HIT_32 = 0x10DE1E;
inline constexpr uint32_t ANIM_HIT_33 = 0x10DE3E;         // state 33; state 39 with argument bit 6
inline constexpr uint32_t ANIM_HIT_39 = 0x10DE84;         // state 39; state 33 with argument bit 6
inline constexpr uint32_t ANIM_HIT_34 = 0x10DE5E, ANIM_HIT_34_ALT = 0x10DEA4;
inline constexpr uint32_t ANIM_HIT_35 = 0x10DECA;
inline constexpr uint32_t ANIM_LAUNCH = 0x10DEDE;         // state 36
inline constexpr uint32_t ANIM_HIT_37 = 0x10DEFE;
inline constexpr uint32_t ANIM_HIT_38 = 0x10DF1E;
inline constexpr uint32_t ANIM_HIT_40 = 0x10DF3E, ANIM_HIT_40_ALT = 0x10DF70;
inline constexpr uint32_t ANIM_HIT_41 = 0x10DFA2;         // states 41 and 43
inline constexpr uint32_t ANIM_SLUMP = 0x10DFC4;          // state 42
inline constexpr uint32_t ANIM_KNOCK_BACK = 0x10DFF6;     // states 44 and 57
inline constexpr uint32_t ANIM_HIT_45 = 0x10E018;
inline constexpr uint32_t ANIM_THROWN_46 = 0x10E050;
inline constexpr uint32_t ANIM_THROWN_47 = 0x10E08E;      // states 47 and 51
inline constexpr uint32_t ANIM_THROWN_48 = 0x10E0DE;
inline constexpr uint32_t ANIM_THROWN_49 = 0x10E11C;
inline constexpr uint32_t ANIM_THROWN_50 = 0x10E15A;
inline constexpr uint32_t ANIM_HIT_52 = 0x10E192;
inline constexpr uint32_t ANIM_HIT_53 = 0x10E1BE;
inline constexpr uint32_t ANIM_HIT_55 = 0x10E232;
inline constexpr uint32_t ANIM_HIT_56 = 0x10E1E4;

// The end of state 34 (0x10CC99), reached when its animation has run out:
// standing with vitality left, else state 42 from frame 1 (argument bit 6
// clear) or the knock-down (set), whose handler runs in the same frame.
void block_10CC99();

// ---- module D's update, branch tables, companion states, frame tail and
// leaving play
inline constexpr uint32_t FIGHTER_UPDATE = 0x10B86F;      // the fighter object's handler
inline constexpr uint32_t STATE_JUMP = 0x10B94F;          // the update's jump into the state table
inline constexpr uint32_t STATE_TABLE = 0x10D593;         // slot of state s at + 3 s
inline constexpr uint32_t STATE_SLOTS = 0x10D58D;         // the slot of state -2
inline constexpr uint32_t STATE_SLOT_COUNT = 128;         // states -2 to 125 reach a slot of the two tables
inline constexpr uint32_t REQUEST_TABLE = 0x10D662;       // slot of request r at + 3 r, -1 to 56
inline constexpr uint32_t LAST_SLOT = 0x10D70A;           // request 56's, no branch
inline constexpr uint32_t MOVE_START_TABLE = 0x10D6E9;    // the slot of request 45, move index 0
inline constexpr uint32_t MOVE_SELECT_TABLE = 0x10D714;   // longs: attack scripts by move index
inline constexpr uint32_t HELD_ANIM_TABLE = 0x10D73C;     // longs: held poses 1-4 at + 4 n
inline constexpr uint32_t DISPLAY_TAIL = 0x10C898;        // animation step and display of the hold road and state 28
inline constexpr uint32_t ENTER_STAND = 0x10BA8E;         // fighter_enter_stand, into the state-0 handler
inline constexpr uint32_t ANIM_COMPANION = 0x10E55E;      // state -2
inline constexpr uint32_t COMPANION_USE_ANIMS = 0x10E56A;  // longs: state -1's scripts by companion kind 0-7
inline constexpr uint32_t ANIM_FALL_OUT = 0x10E52A;       // state 26
inline constexpr uint32_t ANIM_STAGE_EXIT = 0x10E1F8;     // state 65
inline constexpr uint8_t FALL_OUT_SOUND = 206;
inline constexpr uint8_t STATE_COMPANION_USE = 0xFF;      // -1
inline constexpr uint8_t TWO_BUTTON_CHECK_FROM = 9;       // state 5's area check runs from this frame index on

// The display tail at 0x10C898: one animation step, then the registration
// at the fixed depth 762 on even frames of an attack phase with bit 1 set,
// by depth otherwise; its return ends the frame.
void block_10C898();
// The companion states' handlers: 0x10C776 state -2, 0x10C7F0 state -1.
void block_10C776(uint32_t entry);
// State 65, the stage exit (0x10CDF5).
void block_10CDF5();

// ---- module D's state entries, ground states and move decision: the
// scripts, constants and globals they use, and the blocks of their code
// entered from more than one file (those with several entries take the
// guest address they are entered at, one of their labels)
inline constexpr uint32_t SUMMON_PHASE = 0x20AD68;        // byte fighter_d_summon_phase: 2 starts the summon pose
inline constexpr uint32_t ANIM_STAND = 0x10D752;          // state 0
inline constexpr uint32_t ANIM_RECOVER = 0x10D784;        // state 3
inline constexpr uint32_t ANIM_IDLE = 0x10D7B0;           // the idle frames of state 1
inline constexpr uint32_t ANIM_WALK = 0x10D7C8;           // the walk with orient bit 0 set
inline constexpr uint32_t ANIM_WALK_NEAR = 0x10D83C;      // the walk with orient bit 0 clear
inline constexpr uint32_t ANIM_RUN = 0x10D8AC;            // state 2
inline constexpr uint32_t ANIM_RUN_ATTACK = 0x10D8EA;     // state 4
inline constexpr uint32_t ANIM_JUMP = 0x10D8F8;           // states 24 and 25: take-off at frame 3, apex 5, landing 6
inline constexpr uint32_t ANIM_AIR_ATTACK = 0x10D930;     // state 6, the plain air attack
inline constexpr uint32_t ANIM_AIR_JUMP_ATTACK = 0x10D970;  // state 7
inline constexpr uint32_t ANIM_AIR_DASH = 0x10D99C;       // state 6, the air dash
inline constexpr uint32_t ANIM_TWO_BUTTON = 0x10DD96;     // state 5
inline constexpr uint32_t ANIM_HANG = 0x10E2EC;           // state 64
inline constexpr uint32_t ANIM_POSE = 0x10E47C;           // state 63
inline constexpr uint32_t ANIM_SUMMON = 0x10E614;         // state 67
inline constexpr uint32_t HANG_TABLE = 0x10BA52;          // four bytes the hang state reads, named at +152
inline constexpr uint32_t ENTER_AIR_ATTACK = 0x10BF65;    // fighter_enter_air_attack (r10 script, r0 state, r1 frame)
inline constexpr uint8_t STATE_HANG = 64;
inline constexpr uint8_t STATE_SUMMON = 67;
inline constexpr uint8_t STATE_WALK_TO = 66;
inline constexpr uint16_t WALK_SPEED_X = 384, WALK_SPEED_DEPTH = 304, WALK_SPEED_DIAGONAL = 196;
inline constexpr uint16_t WALK_ACCEL = 128, WALK_ACCEL_DIAGONAL = 96;
inline constexpr uint16_t RUN_SPEED = 896, RUN_ACCEL = 128;
inline constexpr uint16_t RUN_ATTACK_HOP = 0xFC80;        // vel_height -896
inline constexpr uint16_t STAND_JUMP_SPEED = 0xFA00, RUN_JUMP_SPEED = 0xF800;  // -1536, -2048
inline constexpr uint16_t JUMP_SPEED_X = 256, DRIFT_ACCEL = 24;
inline constexpr uint16_t AIR_DASH_SPEED = 960, AIR_DASH_FALL = 96;
inline constexpr uint16_t AIR_DASH_FROM = 64, AIR_DASH_BELOW = 80;  // height above the ground
inline constexpr uint8_t STAND_IDLE_FROM = 20, STAND_IDLE_AFTER = 26;
inline constexpr uint8_t ATTACK_SOUND = 236;              // the running attack, the air dash, the jump-button air attack
inline constexpr uint8_t AIR_ATTACK_SOUND = 190;
inline constexpr uint8_t TWO_BUTTON_SOUND = 206;
inline constexpr uint8_t HIT_SOUND = 178, DASH_HIT_SOUND = 249;
inline constexpr uint8_t WALK_TO_ACCEL = 128;
inline constexpr uint8_t HANG_RISE = 50;

// The entry states' handlers: 0x10B979 state 61, 0x10B98D state 62.
void block_10B979(uint32_t entry);
// The walk to x (state 66, 0x10B9CC).
void block_10B9CC();
// The ground block (0x10BA89-0x10BF64), entered at its labels: the stand
// entry with the untouchable count 0 (0x10BA89), fighter_enter_stand
// 0x10BA8E, the stand handler 0x10BAB8, fighter_start_walk 0x10BAE4, the
// walk start 0x10BB34, the walk handler 0x10BB37, fighter_walk 0x10BBC7, the
// run start 0x10BC7D and handler 0x10BCA5, the running attack's start
// 0x10BD29 and handler 0x10BD68, fighter_jump_start 0x10BDA2 (state 24)
// and 0x10BDA8, the jumps' handler 0x10BDC9, fighter_drift 0x10BE40,
// fighter_jump_landing 0x10BE6C, fighter_air_attack_start 0x10BEA7 and
// fighter_air_jump_attack_start 0x10BF39.
void block_10BA8E(uint32_t entry);
// fighter_choose_move (0x10C0B8), with r13 the pressed bits.
void block_10C0B8();
// The end test of the attack states: 0x10C54D states 3 and 30 (flags bit
// 9, then 8, cleared), 0x10C553 states 15-18 and 20 (bit 8), 0x10C559
// state 29.
void block_10C54D(uint32_t entry);

// ---- module D's air attacks, dive, two-button attack, ride and hang
inline constexpr uint32_t ANIM_DIVE = 0x10D9BC;           // state 8: the impact at frame 3
inline constexpr uint32_t ANIM_RIDE = 0x10E2DE;           // state 9
inline constexpr uint32_t ANIM_HANG_AFTER = 0x10E360;     // state 64 after the first struggle
inline constexpr uint32_t ANIM_STRUGGLE_FIRST = 0x10E2FE;  // the first struggle
inline constexpr uint32_t ANIM_STRUGGLE = 0x10E372;       // the later struggles
inline constexpr uint8_t DASH_HIT_OUTPUT = 6, DASH_FREEZE = 5;  // the air dash's hit: output frames, frozen frames
inline constexpr uint16_t DIVE_FROM = 80;                 // the dive only from this height above the ground
inline constexpr uint8_t DIVE_HIT_SOUND = 175;
inline constexpr uint8_t DIVE_IMPACT_FRAME = 3, DIVE_SHAKE = 16, DIVE_OUTPUT = 8;
inline constexpr uint8_t TWO_BUTTON_LEAP_FRAME = 8, TWO_BUTTON_LANDED_FRAME = 15;
inline constexpr uint16_t TWO_BUTTON_LEAP_X = 101, TWO_BUTTON_LEAP_RISE = 28;
inline constexpr uint8_t RIDE_OUTPUT = 4;
inline constexpr uint8_t JUMP_FALL_FRAME = 6;             // the jump script's falling pose, held with timer 255
inline constexpr uint8_t HANG_DROP = 9;                   // +57 at each threshold: 8 frames of falling
inline constexpr uint8_t HANG_SOUND = 203, HANG_SOUND_AT = 7;  // in the struggle's frame 0 at this timer
inline constexpr uint8_t HANG_OUTPUT = 16, HANG_FREE_UNTOUCHABLE = 90;

// The air attacks' block: fighter_enter_air_attack 0x10BF65, the handler
// of states 6 and 7 at 0x10BF81, the dive's (state 8) at 0x10C056.
void block_10BF65(uint32_t entry);
// State 5 (0x10C56A), state 9 (0x10C5E6) and state 64 (0x10C63D).
void block_10C56A();
void block_10C5E6();
void block_10C63D();

// ---- module D's move starts and attack states
inline constexpr uint32_t ANIM_MOVE_10 = 0x10D9F2;        // the moves' scripts by state
inline constexpr uint32_t ANIM_MOVE_12 = 0x10DA80;
inline constexpr uint32_t ANIM_MOVE_14 = 0x10DAD8;
inline constexpr uint32_t ANIM_MOVE_15 = 0x10DB1C;
inline constexpr uint32_t ANIM_MOVE_16 = 0x10DB48;
inline constexpr uint32_t ANIM_MOVE_17 = 0x10DBB0;
inline constexpr uint32_t ANIM_MOVE_18 = 0x10DBEE;
inline constexpr uint32_t ANIM_MOVE_19 = 0x10DC56;
inline constexpr uint32_t ANIM_MOVE_20 = 0x10DC94;
inline constexpr uint32_t ANIM_MOVE_21 = 0x10DCC0;        // request 54's, from frame 1
inline constexpr uint8_t WINDOW_14_FROM = 5, WINDOW_19_FROM = 6, WINDOW_21_FROM = 7;  // the cancel windows' first frames

// The attack states' handlers, entered at 0x10C4A0 (states 21 and 23),
// 0x10C4E0 (12 and 13), 0x10C4E6 (10 and 11), 0x10C4FD (19), 0x10C502 (14).
void block_10C4A0(uint32_t entry);

// ---- module D's grab, throw, hold and special
inline constexpr uint32_t ANIM_GRAB = 0x10E2B2;           // state 29
inline constexpr uint32_t ANIM_THROW = 0x10E26E;          // state 30
inline constexpr uint32_t ANIM_SPECIAL = 0x10E538;        // state 28
inline constexpr uint8_t HELD_SOUND = 206;
inline constexpr uint8_t HELD_LIFT_FRAME = 3;             // state 22 leaves the ground on every game frame of it
inline constexpr uint16_t HELD_LIFT_SPEED = 0xF900;       // vel_height -1792
inline constexpr uint8_t HELD_LANDING_SHAKE = 16, HELD_LANDING_OUTPUT = 32;

// State 22 (0x10C441) and state 28 (0x10C86B).
void block_10C441();
void block_10C86B();

// ---- module D's summon: the summoned object and its piece
inline constexpr uint32_t SUMMON_WAIT = 0x08FC6A;         // the summoned object's handlers
inline constexpr uint32_t SUMMON_FLIGHT = 0x08FC79;
inline constexpr uint32_t SUMMON_PIECE_TASK = 0x08FDCC;   // the piece's handler
inline constexpr uint32_t SUMMON_RISING = 0x091C10;       // simple scripts: rising, airborne, settled, the piece
inline constexpr uint32_t SUMMON_AIRBORNE = 0x091C18;
inline constexpr uint32_t SUMMON_SETTLED = 0x091C32;
inline constexpr uint32_t SUMMON_PIECE_SCRIPT = 0x091BF6;
inline constexpr uint16_t SUMMON_FACING_FROM = 0x10E0;    // from this fighter x on both face left
inline constexpr uint16_t SUMMON_ABOVE = 80;              // the start above the fighter
inline constexpr uint8_t SUMMON_WAIT_RUNS = 90;
inline constexpr uint16_t SUMMON_RISE_SPEED = 0xF7C0, SUMMON_FALL_SPEED = 0x0600, SUMMON_ACCEL = 48;  // -2112, 1536
inline constexpr uint16_t SUMMON_PALETTE = 24, SUMMON_PIECE_PALETTE = 202;
inline constexpr uint16_t SUMMON_SPOT_X = 0x10DA, SUMMON_SPOT_DEPTH = 0x10F8, SUMMON_SPOT_HEIGHT = 0x0F00;
inline constexpr uint16_t SUMMON_DESCENT_SPEED = 256, SUMMON_SETTLED_FROM = 0x0FA3;
inline constexpr uint8_t SUMMON_HOLD_FRAME = 3;           // the settled script's frame held
inline constexpr uint8_t SUMMON_SETTLED_PHASE = 5, SUMMON_RELEASE = 6;  // phases: settled, both fall
inline constexpr uint8_t SUMMON_ARRIVAL_SOUND = 224, SUMMON_ARRIVAL_SOUND_2 = 155;
inline constexpr uint16_t SUMMON_PIECE_DX = 18, SUMMON_PIECE_ABOVE = 8;

// ---- module D's reaction states, thrown states, the landing tail and
// getting up: the scripts, ROM tables and constants they use (the sound
// codes, states 27 and 59, the flash's palette table and the shadow's bit
// are module B's, fighter.h), and the blocks of their code, each entered at
// the guest address given, one of its labels
inline constexpr uint32_t STAGGER_STEPS = 0x10DFBB;       // s8 by frame index: state 42's x steps
inline constexpr uint32_t STAGGER_BACK_STEPS = 0x10E00E;  // s8 by frame index: state 45's x steps
inline constexpr uint32_t THROWN_PATH_TABLE = 0x10E0D0;   // fighter_d_thrown_path_table: s8 (x, height) pairs, state 48's frames 0-5
inline constexpr uint32_t ANIM_DOWN = 0x10E38C;           // state 27 after damage below 8
inline constexpr uint32_t ANIM_DOWN_HARD = 0x10E3B8;      // state 27 after damage 8 or more
inline constexpr uint32_t ANIM_ZONE_SINK = 0x10E490;      // state 59
inline constexpr uint32_t ANIM_ZONE_CLIMB = 0x10E49E;     // state 60
inline constexpr uint8_t FLINCH_SHAKE = 8, LONG_SHAKE = 16;
inline constexpr uint16_t PUSH_BACK_SPEED = 0x580, PUSH_BACK_ACCEL = 48;        // state 34: 1408
inline constexpr uint16_t STAGGER_BACK_SPEED = 0x2C0, STAGGER_BACK_ACCEL = 24;  // state 45: 704
inline constexpr uint8_t STAGGER_BACK_SLIDE_FRAME = 3;
inline constexpr uint16_t PIN_OFFSET = 38;                // state 55: beside the partner's saved x
inline constexpr uint8_t DOWN_UNTOUCHABLE_ALTERNATE = 60, POSE_UNTOUCHABLE = 60;

// The reactions from 0x10CA1F: the flinch 0x10CA1F (states 31, 33, 37, 39)
// and 0x10CA25 (32, 38), state 55 0x10CA48, state 56 0x10CA9D, the wait
// 0x10CAE9 (41, 43, 54) and 0x10CAEF (35), state 53 0x10CB00, state 34
// 0x10CB2C.
void block_10CA1F(uint32_t entry);
// State 52, the timed stun (0x10CD2A).
void block_10CD2A();
// The reactions from 0x10CE25: state 36 0x10CE25, state 40 0x10CE4A,
// state 42 0x10CEC5, states 44, 57 and 58 0x10CF0B, state 45 0x10CF36.
void block_10CE25(uint32_t entry);
// The thrown states, the landing tail and getting up, from 0x10D06E:
// state 46 0x10D06E, 47 and 51 0x10D0C0, 48 0x10D10E, 49 0x10D195, 50
// 0x10D1F6; fighter_landing_tail's bounce entry 0x10D23F, low-bounce entry
// 0x10D24F and plain entry 0x10D269; state 63 0x10D2DF, state 27
// (fighter_state_down) 0x10D309, the zone landing 0x10D33D, state 59
// 0x10D369, state 60 0x10D3AC.
void block_10D06E(uint32_t entry);
// The slide of states 34 (0x10CB33) and 45 (0x10CF3F), seven instructions
// from pc: the speed in r0's low halfword negated with facing bit 3 clear,
// stored zero-extended as the long at +70 (vel_x, its target 0), accel_x,
// the effect object (sub_1352AC) and the frame's end.
void slide_back(uint32_t pc, uint16_t accel);

}  // namespace fighters::d
