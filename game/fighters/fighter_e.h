// Fighter module E's guest addresses: its branch tables, ROM tables and
// animation scripts, and the blocks of its code entered from more than one
// file. The fighter object's fields and the player lanes are module B's
// (fighter.h): every module drives the same fighter_object. Only addresses:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"

namespace fighters::e {

// ---- the hit requests: the reaction states' scripts they start, their
// speeds and outputs
inline constexpr uint32_t ANIM_HIT_31 = 0x110F80;      // states 31 and 37; state 32 from requests 0 and 1
inline constexpr uint32_t ANIM_HIT_32 = 0x110FA0;      // states 32 and 38
inline constexpr uint32_t ANIM_HIT_33 = 0x110FC0, ANIM_HIT_33_ALT = 0x111006;
inline constexpr uint32_t ANIM_HIT_34 = 0x110FE0, ANIM_HIT_34_ALT = 0x111020;
inline constexpr uint32_t ANIM_HIT_35 = 0x111046;
inline constexpr uint32_t ANIM_LAUNCH = 0x11105A;      // state 36
inline constexpr uint32_t ANIM_HIT_39 = 0x111078;
inline constexpr uint32_t ANIM_HIT_40 = 0x111098, ANIM_HIT_40_ALT = 0x1110D0;
inline constexpr uint32_t ANIM_HIT_41 = 0x111108;      // states 41 and 43
inline constexpr uint32_t ANIM_SLUMP = 0x111134;       // state 42
inline constexpr uint32_t ANIM_KNOCK_BACK = 0x1111A2;  // states 44 and 57
inline constexpr uint32_t ANIM_HIT_45 = 0x1111C4;
inline constexpr uint32_t ANIM_THROWN_46 = 0x1111FC, ANIM_THROWN_48 = 0x111246, ANIM_THROWN_49 = 0x111284;
inline constexpr uint32_t ANIM_THROWN_50 = 0x1112C2, ANIM_THROWN_51 = 0x1112FA;
inline constexpr uint32_t ANIM_HIT_52 = 0x111338;
inline constexpr uint32_t ANIM_HIT_53 = 0x111364;
inline constexpr uint32_t ANIM_HIT_56 = 0x11138A;
inline constexpr uint32_t ANIM_HIT_55 = 0x1113D8;
inline constexpr uint16_t KNOCK_BACK_SPEED = 0xFE80;   // -384, against the facing
inline constexpr uint16_t KNOCK_BACK_RISE = 0xFC00;    // vel_height -1024
inline constexpr uint16_t LAUNCH_SPEED = 0xFE40;       // -448, request 6 below the strong damage
inline constexpr uint16_t LAUNCH_RISE = 0xFB00;        // vel_height -1280, requests 6 and 32
inline constexpr uint16_t PUSH_SPEED = 0xFD80, PUSH_SHIFT = 0xFFE0;  // -640 and 32 pixels back
inline constexpr uint16_t PUSH_RAISE = 40;
inline constexpr uint8_t STRONG_DAMAGE = 12;           // request 6's strong push, in the air too
inline constexpr uint8_t ATTACKER_OUTPUT = 6;          // request 6's pulse of a player attacker
inline constexpr uint8_t STATE_KNOCK_BACK = 44, STATE_OVERLAID = 57;
inline constexpr uint8_t HOLD_FRAMES = 62;             // state 52's count before the knock-down

// ---- the update, the tables, the frame's end, the fall-out and stage exit
inline constexpr uint32_t FIGHTER_UPDATE = 0x10E6B3;     // the fighter object's handler
inline constexpr uint32_t STATE_SLOTS = 0x11048E;        // the slot of state -2
inline constexpr uint32_t STATE_TABLE = 0x110494;        // slot of state s at + 3 s, states -2 to 66
inline constexpr uint32_t SLOT_COUNT = 126;              // states -2 to 123 reach a slot of the run
inline constexpr uint32_t REQUEST_TABLE = 0x110560;      // slot of request r at + 3 r, requests -1 to 55
inline constexpr uint32_t LAST_SLOT = 0x110605;          // request 55
inline constexpr uint32_t HELD_ANIM_TABLE = 0x110638;    // longs: held poses 1-4 at + 4 n
inline constexpr uint32_t STATE_JUMP = 0x10E793;         // the update's jump through the state table
inline constexpr uint32_t ENTER_STAND = 0x10E8D2;        // the stand entry, the way back to standing
inline constexpr uint32_t ANIM_ITEM = 0x1116D6;          // state -2
inline constexpr uint32_t ANIM_STAGE_EXIT = 0x11139E;    // state 65
inline constexpr uint32_t ANIM_FALL_OUT = 0x1116A8;      // state 26
inline constexpr uint8_t FALL_OUT_SOUND = 229;
inline constexpr uint8_t STATE_ITEM = 0xFE;              // -2
inline constexpr uint8_t STATE_RUN_ATTACK = 4;
inline constexpr uint8_t STATE_TWO_BUTTON = 5;
inline constexpr uint8_t STATE_DIVE = 8;

// The display tail of the special state (0x10F774), which the update's hold
// road enters too: the animation step, then the registration at the fixed
// depth on even frames of an attack phase with bit 1 set, else by depth.
void block_10F774();
// The end of the attack states' animations, entered at 0x10F46C (states 3
// and 30: flags bits 9 and 8 cleared), 0x10F472 (states 17 and 18: bit 8)
// or 0x10F478 (state 29): at frame 0 with timer 2 the stand entry, else the
// frame's end.
void block_10F46C(uint32_t entry);
// State 65, the stage exit (0x10FCE9).
void block_10FCE9();

// ---- standing, walking, running, jumping, the air attacks, the dive, the
// move selection, the two-button attack and the entry states
inline constexpr uint32_t ANIM_STAND = 0x11064E;          // state 0
inline constexpr uint32_t ANIM_RECOVER = 0x110680;        // state 3, the second stand
inline constexpr uint32_t ANIM_IDLE = 0x1106AC;           // the walk's idle stance (frames 0 and 1)
inline constexpr uint32_t ANIM_WALK = 0x1106C4;           // the walk with orient bit 0 set
inline constexpr uint32_t ANIM_WALK_NEAR = 0x110738;      // the walk with orient bit 0 clear
inline constexpr uint32_t ANIM_RUN = 0x1107A8;            // state 2
inline constexpr uint32_t ANIM_RUN_ATTACK = 0x1107DA;     // state 4, an attack script
inline constexpr uint32_t ANIM_JUMP = 0x1107F4;           // states 24 and 25: take-off 3, hold 5, landing 8
inline constexpr uint32_t ANIM_AIR_ATTACK = 0x11083E;     // state 6, the plain air attack
inline constexpr uint32_t ANIM_AIR_ATTACK_2 = 0x110888;   // state 7
inline constexpr uint32_t ANIM_FLYING_KICK = 0x1108B4;    // state 6 with state_arg2 1
inline constexpr uint32_t ANIM_DIVE_WIND_UP = 0x1108CE;   // state 8, phase 0
inline constexpr uint32_t ANIM_DIVE = 0x1108EE;           // state 8, phase 1: its box every frame
inline constexpr uint32_t ANIM_DIVE_LANDING = 0x110908;   // state 8, phase 2
inline constexpr uint32_t ANIM_TWO_BUTTON = 0x110E48;     // state 5
inline constexpr uint32_t MOVE_SELECT = 0x110610;         // fighter_move_select_table: attack scripts by move
inline constexpr uint32_t MOVE_START = 0x1105E7;          // fighter_move_start_table: request 45's slot
inline constexpr uint32_t MOVE_START_FIRST = 0x1105DE;    // its entry -3, request 42's slot
inline constexpr uint32_t MOVE_START_SLOTS = 14;          // entries -3 to 10
inline constexpr uint16_t WALK_SPEED_X = 608, WALK_SPEED_DEPTH = 416, WALK_SPEED_DIAGONAL = 352;
inline constexpr uint16_t JUMP_SPEED = 0xFA00, RUN_JUMP_SPEED = 0xF680;  // -1536, -2432
inline constexpr uint16_t DRIFT_SPEED = 256, DRIFT_ACCEL = 24, KICK_SPEED = 960;
inline constexpr uint16_t JUMP_HOLD_UNTIL = 0xFF40;       // frame 5 held while vel_height is below -192
inline constexpr uint8_t KICK_FROM = 64, DIVE_FROM = 80;  // heights above the ground
inline constexpr uint8_t DIVE_DROP = 41;
inline constexpr uint8_t RUN_ATTACK_SOUND = 208, AIR_ATTACK_SOUND = 208, KICK_SOUND = 236;
inline constexpr uint8_t DIVE_SOUND = 222, TWO_BUTTON_SOUND = 208, TWO_BUTTON_SOUND_EVEN = 237;
inline constexpr uint8_t TWO_BUTTON_SOUND_ODD = 240, TWO_BUTTON_FRAME_SOUND = 222;
inline constexpr uint8_t HIT_SOUND_PLAIN = 198, HIT_SOUND_KICK = 193, HIT_SOUND_DIVE = 178;

// The entry states' handlers: 0x10E7BD state 61, 0x10E7D1 state 62.
void block_10E7BD(uint32_t entry);
// The ground block (0x10E8CD-0x10EB9B), entered at its labels: 0x10E8CD
// (untouchable 0, then the stand entry), the stand entry 0x10E8D2, the stand
// handler 0x10E8FC, the walk start 0x10E936 and handler 0x10E939,
// fighter_walk 0x10E9C9, the run's entry 0x10EA7F and handler 0x10EAA7, the
// run attack's entry 0x10EB2B and handler 0x10EB6A.
void block_10E8CD(uint32_t entry);
// The jump and air block (0x10EB9C-0x10EF2B), entered at its labels: the
// running jump 0x10EB9C, the standing jump 0x10EBA4, the jump handler
// 0x10EBCB, fighter_drift 0x10EC46, the landing 0x10EC79, the jump tail
// 0x10ECA8, the air attack starts 0x10ECB4 and 0x10ED46, the common setter
// 0x10ED72, the handler of states 6 and 7 0x10ED8E, state 8's 0x10EE61 and
// the move selection 0x10EEFB.
void block_10EB9C(uint32_t entry);
// The two-button attack's start (0x10F10E, r0 = its cost).
void block_10F10E();
// The two-button attack's handler (state 5, 0x10F4B4).
void block_10F4B4();

// ---- the attacks and combos, the grab, the throw, the held state, the
// leap, the special, and the scripted and item states
inline constexpr uint32_t COMBO_TOGGLE = 271;             // byte: bit 0 the combo's next step
inline constexpr uint32_t ANIM_COMBO = 0x110944;          // state 10, a fresh combo
inline constexpr uint32_t ANIM_COMBO_SECOND = 0x1109D2;   // state 10 by the toggle step
inline constexpr uint32_t ANIM_COMBO_THIRD = 0x110A38;    // state 12
inline constexpr uint32_t ANIM_ATTACK_14 = 0x110AC2, ANIM_ATTACK_15 = 0x110B16, ANIM_ATTACK_16 = 0x110B60;
inline constexpr uint32_t ANIM_ATTACK_17 = 0x110C04, ANIM_ATTACK_18 = 0x110C6C, ANIM_ATTACK_19 = 0x110CB6;
inline constexpr uint32_t ANIM_ATTACK_20 = 0x110D0A, ANIM_ATTACK_21 = 0x110D4A;
inline constexpr uint8_t COMBO_SOUND = 222, ATTACK_SOUND = 208, SWING_SOUND = 190;  // and KICK_SOUND
inline constexpr uint8_t HIT_SOUND_LOW = 163;             // states 19 and 20
inline constexpr uint8_t SHAKE_PLAIN = 8, SHAKE_PULSED = 144;  // hit_shake: 8 frames; 16 with the pulse
inline constexpr uint8_t WINDOW_14 = 6, WINDOW_19 = 5, WINDOW_21 = 7;  // first frames of the windows
inline constexpr uint8_t SOUND_FRAME_16 = 8;
inline constexpr uint32_t ANIM_LEAP = 0x111484;           // state 9
inline constexpr uint32_t ANIM_THROW = 0x111414;          // state 30
inline constexpr uint32_t ANIM_GRAB = 0x111458;           // state 29
inline constexpr uint32_t ANIM_SPECIAL = 0x1116B6;        // state 28
inline constexpr uint32_t GRAB_SPRITE_TASK = 0x10F09F;    // fighter_e_grab_sprite's handler
inline constexpr uint16_t GRAB_SPRITE = 2719;             // its sprite id
inline constexpr uint8_t GRAB_SPRITE_CHARACTER = 3;       // the character that leaves it
inline constexpr uint8_t GRAB_SPRITE_LIFE = 40;           // frame timer: shown 39 frames
inline constexpr uint16_t GRAB_SPRITE_AHEAD = 28;         // x past the object's saved x
inline constexpr uint8_t HELD_SOUND = 237;
inline constexpr uint16_t HELD_RISE = 0xF900;             // vel_height -1792 on frame 3
inline constexpr uint8_t HELD_SHAKE = 16;
inline constexpr uint16_t HELD_OUTPUT = 32;
inline constexpr uint32_t ANIM_POSE = 0x1115D0;           // state 63 while the automatic walk runs
inline constexpr uint32_t ANIM_POSE_CLOSE = 0x1115EE;     // state 63 after it
inline constexpr uint32_t ANIM_CAUGHT = 0x111492;         // state 64
inline constexpr uint32_t ANIM_STRUGGLE = 0x1114A0, ANIM_STRUGGLE_ODD = 0x1114C0;  // state 64's mashes
inline constexpr uint32_t ESCAPE_THRESHOLDS = 0x10E896;   // bytes: state 64's mash counts
inline constexpr uint32_t ITEM_USE_ANIMS = 0x1116E2;      // longs: state -1's script by item kind
inline constexpr uint8_t STATE_CAUGHT = 64, STATE_ITEM_USE = 0xFF;  // and STATE_HOME, STATE_POSE
inline constexpr uint16_t CAUGHT_RAISE = 74;              // height taken off when caught
inline constexpr uint8_t STRUGGLE_SOUND = 234, STRUGGLE_FRAMES = 15, SHAKE_OFF = 9;
inline constexpr uint16_t STRUGGLE_OUTPUT = 16;
inline constexpr uint8_t ESCAPE_UNTOUCHABLE = 90, POSE_UNTOUCHABLE = 60;

// The attack states' handlers, entered at 0x10F3C5 (states 21 and 23),
// 0x10F405 (states 10-13, 15 and 20), 0x10F41C (19) or 0x10F421 (14).
void block_10F3C5(uint32_t entry);
// State 16's handler (0x10F489): sound 208 on every game frame of frame 8.
void block_10F489();
// The leap's handler (state 9, 0x10F4DD).
void block_10F4DD();
// The held state's handler (state 22, 0x10F366).
void block_10F366();
// The special state's handler (state 28, 0x10F747).
void block_10F747();
// State 66's handler (0x10E810): the walk right to the x in +152.
void block_10E810();
// State 63's handler (0x1101C2): the pose while the automatic walk runs.
void block_1101C2();
// State 64's handler (0x10F534): caught, the escape by mashing.
void block_10F534();
// The item states' handlers: 0x10F652 (state -2), 0x10F6CC (state -1).
void block_10F652(uint32_t entry);

// ---- the reaction states, the knock-down landing, lying and the zone fall
inline constexpr uint32_t ANIM_LYING = 0x1114E0;          // state 27 after damage below 8
inline constexpr uint32_t ANIM_LYING_HARD = 0x11150C;     // state 27 after damage 8 or more
inline constexpr uint32_t ANIM_ZONE_FALL = 0x111614;      // state 59
inline constexpr uint32_t ANIM_ZONE_LANDING = 0x111622;   // state 60
inline constexpr uint32_t SLUMP_STEPS = 0x111121;         // s8 per frame index: state 42's x steps
inline constexpr uint32_t SLIDE_STEPS = 0x1111BA;         // s8 per frame index: state 45's x steps
inline constexpr uint32_t THROW_STEPS = 0x111238;         // s8 pairs (x, height) per frame index: state 48
inline constexpr uint32_t KNOCKDOWN_LANDING = 0x11014C;   // the landing every knock-down ends in
inline constexpr uint32_t BOUNCE_HIGH = 0x110122, BOUNCE_LOW = 0x110132;
inline constexpr uint32_t ZONE_FALL = 0x110230;
inline constexpr uint8_t STATE_ZONE_LANDING = 60;

// The slide of states 34 and 45 (seven instructions from pc): the speed
// (a register) mirrored, its target 0, the accel, the hit effect, the end.
void slide(uint32_t pc, uint32_t &speed, uint16_t accel);
// States 31, 33, 37 and 39 (0x10F90F) and 32 and 38 (0x10F915).
void block_10F90F(uint32_t entry);
// State 55 (0x10F938): in front of the partner, then the knock-down.
void block_10F938();
// State 56 (0x10F98D): the palette flash, then the knock-down.
void block_10F98D();
// States 41, 43 and 54 (0x10F9D9) and 35 (0x10F9DF).
void block_10F9D9(uint32_t entry);
// State 53 (0x10F9F0).
void block_10F9F0();
// State 34 (0x10FA1C): the slide, with its end at 0x10FB89.
void block_10FA1C();
// State 52 (0x10FC1E): the count down to the knock-down.
void block_10FC1E();
// State 36 (0x10FD19).
void block_10FD19();
// State 40 (0x10FD3E).
void block_10FD3E();
// State 42 (0x10FDB9).
void block_10FDB9();
// States 44, 57 and 58 (0x10FDFF).
void block_10FDFF();
// State 45 (0x10FE2A).
void block_10FE2A();
// States 46 and 47 (0x10FF51).
void block_10FF51();
// State 48 (0x10FFA3).
void block_10FFA3();
// State 49 (0x11002A).
void block_11002A();
// State 50 (0x11008C).
void block_11008C();
// State 51 (0x1100D5).
void block_1100D5();
// The bounces and the knock-down landing, entered at 0x110122 (the high
// bounce), 0x110132 (the low one), 0x110140 (the settle step) or 0x11014C.
void block_110122(uint32_t entry);
// State 27 (0x1101FC): down, and getting up.
void block_1101FC();
// The zone fall (0x110230), state 59 (0x11025C) and state 60 (0x11029F).
void block_110230(uint32_t entry);
}  // namespace fighters::e
