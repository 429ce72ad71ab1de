// Fighter module C's guest addresses: its branch tables, ROM tables and
// animation scripts, and the blocks of its code entered from more than one
// file. The fighter object's fields and the player lanes are module B's
// (fighter.h): every module drives the same fighter_object. Only addresses:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"

namespace fighters::c {

// ---- the hit requests of the first group and their reaction states
// Animation scripts (anim_script in program ROM).
inline constexpr uint32_t ANIM_HIT_31 = 0x10AFD2;         // state 31; state 32 from request 1
inline constexpr uint32_t ANIM_HIT_32 = 0x10AFF2;
inline constexpr uint32_t ANIM_HIT_33 = 0x10B012, ANIM_HIT_33_TURNED = 0x10B057;  // by argument bit 6
inline constexpr uint32_t ANIM_HIT_34 = 0x10B031, ANIM_HIT_34_TURNED = 0x10B078;
inline constexpr uint32_t ANIM_HIT_35 = 0x10B09E;
inline constexpr uint32_t ANIM_THROWN_UP = 0x10B0B2;      // state 36
inline constexpr uint32_t ANIM_HIT_37 = 0x10B0D2;
inline constexpr uint32_t ANIM_HIT_38 = 0x10B0F2;
inline constexpr uint32_t ANIM_HIT_39 = 0x10B112, ANIM_HIT_39_TURNED = 0x10B164;
inline constexpr uint32_t ANIM_HIT_41 = 0x10B184;         // states 41 and 43
inline constexpr uint32_t ANIM_KNOCK_UP = 0x10B1E6;       // state 44 (and 57)
inline constexpr uint32_t ANIM_RECOLOURED = 0x10B42E;     // state 56
inline constexpr uint32_t ANIM_PINNED = 0x10B47C;         // state 55
inline constexpr uint8_t HIT_SHAKE_LIGHT = 8, HIT_SHAKE_HEAVY = 12;
inline constexpr uint16_t HIT_OUTPUT = 4, PINNED_OUTPUT = 6, THROWN_OUTPUT = 8, KNOCKED_AWAY_OUTPUT = 16;
inline constexpr uint16_t ATTACKER_OUTPUT = 6;            // request 6 from damage 12 on
inline constexpr uint16_t THROWN_UP_SPEED = 0xFB00;       // vel_height -1280 (requests 6 and 32)
inline constexpr uint16_t THROWN_SPEED_X = 0xFE40;        // -448, request 6 below damage 12
inline constexpr uint8_t HARD_THROW_DAMAGE = 12;
inline constexpr uint16_t KNOCK_BACK_SPEED = 0xFD80;      // -640
inline constexpr uint16_t KNOCK_BACK_SHIFT = 0xFFE0;      // x - 32
inline constexpr uint16_t KNOCK_BACK_LIFT = 40;
inline constexpr uint8_t KNOCKED_AWAY_SOUND = 248;        // request 32
inline constexpr uint8_t KNOCKED_AWAY_STAGE = 23, KNOCKED_AWAY_SECTION = 5;
// The reaction states.
inline constexpr uint16_t SLIDE_SPEED = 0xFA80;           // -1408, state 34's frame 1
inline constexpr uint16_t SLIDE_ACCEL = 48;
inline constexpr uint16_t LAUNCH_SPEED_X = 0xFE40, LAUNCH_SHIFT = 0xFFF8;  // state 40's frame 2: -448, x - 8
inline constexpr uint16_t LAUNCH_SPEED_UP = 0xFC00, LAUNCH_LIFT = 24;      // -1024, 24 up
inline constexpr uint16_t THROWN_UP_LANDING_OUTPUT = 8, LAUNCH_LANDING_OUTPUT = 6;
inline constexpr uint16_t PINNED_OFFSET = 38;             // state 55: in front of the attacker
inline constexpr uint8_t RECOLOUR_FRAMES = 22;            // state 56
// Branch targets in code of the module still to come, jumped to by address.
inline constexpr uint32_t SLIDE_END = 0x109C81;           // the end of state 34
inline constexpr uint32_t HIGH_BOUNCE = 0x10A2D8, LOW_BOUNCE = 0x10A2E8;
inline constexpr uint32_t KNOCKED_UP = 0x109F57;          // the state-44 handler

// The reaction states of the first group: 0x109A35 (states 31, 33, 37,
// 39) and 0x109A3B (32, 38), the light reactions with their shake; 0x109A5E
// state 55; 0x109AB3 state 56; 0x109AFF (41, 43, 54) and 0x109B05 (35);
// 0x109B16 state 34, the slide.
void block_109A35(uint32_t entry);
// State 36 (0x109E79) and state 40 (0x109E9E).
void block_109E79(uint32_t entry);

// ---- the companion states, the special, the leap at the partner and
// state 67
inline constexpr uint32_t ANIM_COMPANION = 0x10B726;        // state -2
inline constexpr uint32_t COMPANION_SHOT_ANIMS = 0x10B732;  // longs: state -1's script by companion mode 0-7
inline constexpr uint32_t ANIM_SPECIAL = 0x10B706;          // state 28
inline constexpr uint32_t ANIM_LEAP = 0x10B528;             // state 9
inline constexpr uint8_t STATE_COMPANION_SHOT = 0xFF;       // -1
inline constexpr uint8_t STATE_OWN = 67;                    // on into the jump at the script's end
inline constexpr uint16_t LEAP_SINK = 288, LEAP_SINK_SUBTYPE = 192;  // vel_height by the partner's subtype
inline constexpr uint16_t LEAP_OFFSET = 120, LEAP_OFFSET_SUBTYPE = 88;  // (dx + these) / 6 and >> 3
inline constexpr uint16_t LEAP_SPEED = 512, LEAP_TOP_SPEED = 2048, LEAP_ACCEL = 80;
inline constexpr uint8_t LEAP_CLASS = 128;
inline constexpr uint16_t LEAP_OUTPUT_PULSE = 4;            // each carried frame
inline constexpr uint8_t LEAP_FALL_TIMER = 255;             // state 24 at the landing frame after the drop

// State -2 (0x10978C), state -1 (0x109806) and state 28 (0x109881), with
// the entry of state -2, the standing exit and fighter_special_start.
void block_10978C();
void block_109806();
void block_109881();
// State 9, the leap (0x1095C3).
void block_1095C3();
// State 67 (0x10904E).
void block_10904E();

// ---- module C's update, tables, frame end and leaving play
inline constexpr uint32_t FIGHTER_UPDATE = 0x108791;     // the fighter object's handler
inline constexpr uint32_t STATE_TABLE = 0x10A623;        // slot of state s at + 3 s, states -2 to 69
inline constexpr uint32_t STATE_SLOTS = 0x10A61D;        // the slot of state -2
inline constexpr uint32_t STATE_JUMP_SLOTS = 129;        // states -2 to 126 reach a slot (70 on: request slots)
inline constexpr uint32_t REQUEST_TABLE = 0x10A6F8;      // slot of request r at + 3 r, -1 to 55
inline constexpr uint32_t LAST_SLOT = 0x10A79D;          // request 55's
inline constexpr uint32_t MOVE_START_TABLE = 0x10A77F;   // the slot of request 45, move indexes -3 to 10
inline constexpr uint32_t MOVE_SELECT_TABLE = 0x10A7A8;  // longs: attack scripts by move index -2 to 9
inline constexpr uint32_t HELD_ANIM_TABLE = 0x10A7D0;    // longs: held poses 1-4 at + 4 n
inline constexpr uint32_t ANIM_FALL_OUT = 0x10B6F8;      // state 26
inline constexpr uint32_t ANIM_STAGE_EXIT = 0x10B442;    // state 65
inline constexpr uint8_t FALL_OUT_SOUND = 189;

// The hold-still tail (0x1098AE), which the special state's handler ends in
// too: the animation step, then the display registration, at the fixed
// depth on even frames of a screen-wide attack phase with bit 1 set.
void block_1098AE();
// The end test run of the attack states (0x10961A states 3 and 30, bit 9
// and bit 8 cleared; 0x109620 states 16-18, bit 8; 0x109626 state 29): the
// stand code at the end of the script, else the frame's end.
void block_10961A(uint32_t entry);
// State 65, the stage exit (0x109E49).
void block_109E49();

// ---- standing and walking, the attack button, the state setters, the
// entry and scene states

// Animation scripts (anim_script in program ROM).
inline constexpr uint32_t ANIM_STAND = 0x10A7E6;          // state 0
inline constexpr uint32_t ANIM_RECOVER = 0x10A82A;        // state 3, the second stand
inline constexpr uint32_t ANIM_STOP = 0x10A868;           // the walk's stop pose, frame 0 or enemies + 1
inline constexpr uint32_t ANIM_WALK = 0x10A880;           // the walk with orient bit 0 set
inline constexpr uint32_t ANIM_WALK_NEAR = 0x10A8F4;      // the walk with orient bit 0 clear
inline constexpr uint32_t ANIM_TWO_BUTTON = 0x10AED8;     // state 5, behind its attack_header
inline constexpr uint32_t ANIM_JUMP = 0x10A9B0;           // state 24
inline constexpr uint32_t ANIM_POSE = 0x10B674;           // state 63
inline constexpr uint32_t ANIM_HANG = 0x10B536;           // state 64 between struggles
inline constexpr uint32_t ANIM_STRUGGLE = 0x10B544;       // state 64, frame_counter bit 0 clear
inline constexpr uint32_t ANIM_STRUGGLE_ODD = 0x10B564;   // state 64, frame_counter bit 0 set
// Bytes: the input counts at which state 64 drops, the last one frees it.
inline constexpr uint32_t STRUGGLE_THRESHOLDS = 0x108974;

// Branch targets in code of the module still to come, jumped to by address.
inline constexpr uint32_t RUN_START = 0x108B5D;           // state 2 from the walk's double tap
inline constexpr uint32_t JUMP_START = 0x108C82;          // state 24 on button 5
inline constexpr uint32_t MOVE_START_FIRST = 0x10A776;    // the move start slot of index -3
inline constexpr uint32_t MOVE_START_SLOTS = 14;          // indexes -3 to 10

inline constexpr uint8_t STATE_BOUND = 64;
inline constexpr uint16_t WALK_SPEED_X = 576, WALK_SPEED_DEPTH = 384, WALK_SPEED_DIAGONAL = 320;
inline constexpr uint16_t WALK_ACCEL = 128;
inline constexpr uint16_t DRIFT_SPEED = 256, DRIFT_ACCEL = 24;
inline constexpr uint8_t TWO_BUTTON_SOUND = 236, TWO_BUTTON_VOICE = 195, TWO_BUTTON_HIT_SOUND = 198;
inline constexpr uint8_t TWO_BUTTON_SHAKE = 8;
inline constexpr uint8_t STRUGGLE_SOUND = 234, STRUGGLE_COOL_DOWN = 15, STRUGGLE_DROP = 9;
inline constexpr uint8_t POSE_UNTOUCHABLE = 60, FREED_UNTOUCHABLE = 90, FREED_FRAME = 8;
inline constexpr uint16_t BOUND_RISE = 32;                // state 64 starts this much higher
inline constexpr uint16_t ENTRY_OUTPUT_PULSE = 16;        // output frames at the entry's end and each struggle

// Blocks of module C's code entered from more than one place; those with
// several entries take the guest address they are entered at.
// The ground block (0x1089AB-0x108A3B): 0x1089AB (untouchable 0, then the
// stand code), the stand code 0x1089B0, the stand handler 0x1089DA, the
// walk's start 0x108A14 and the walk handler 0x108A17.
void block_1089B0(uint32_t entry);
// The attack-button code (0x109073), with the two-button attack's start.
void block_109073();
// The entry states: 0x10889B state 61, 0x1088AF state 62.
void block_10889B(uint32_t entry);
// State 66, the walk in to home x (0x1088EE).
void block_1088EE();
// State 64, the struggle (0x10966E).
void block_10966E();
// State 63, the pose (0x10A37D).
void block_10A37D();

// ---- running, jumping and the air attacks, the jump effect

// Animation scripts (anim_script in program ROM, but the effect's).
inline constexpr uint32_t ANIM_RUN = 0x10A964;            // state 2
inline constexpr uint32_t ANIM_RUN_ATTACK = 0x10A9A2;     // state 4, behind its attack_header
inline constexpr uint32_t ANIM_AIR_ATTACK = 0x10AA44;     // state 6, the plain air attack
inline constexpr uint32_t ANIM_JUMP_EFFECT = 0x10AA68;    // the jump effect's simple_anim_script
inline constexpr uint32_t ANIM_AIR_MOVE = 0x10AAA2;       // state 7, button 5 in the air
inline constexpr uint32_t ANIM_FLYING_KICK = 0x10AACE;    // state 6 with state_aux 1
inline constexpr uint32_t ANIM_DIVE = 0x10AAEE;           // state 8

// RUN_START and JUMP_START above are entries of the run and jump block.
inline constexpr uint8_t STATE_AIR_MOVE = 7;
inline constexpr uint8_t STATE_DIVE = 8;
inline constexpr uint16_t RUN_SPEED = 1280, RUN_ACCEL = 192;
inline constexpr uint16_t RUN_ATTACK_HOP = 0xFD40;        // vel_height -704
inline constexpr uint8_t RUN_ATTACK_SOUND = 222, RUN_ATTACK_HIT_SOUND = 193;
inline constexpr uint16_t TAKE_OFF = 0xFA00, RUN_TAKE_OFF = 0xF800;  // -1536 (state 24), -2048 (25)
inline constexpr uint16_t TAKE_OFF_SPEED_X = 256;
inline constexpr uint8_t LANDING_FRAME = 8;
inline constexpr uint8_t RISING_FRAME = 4;                // held while vel_height is below RISE_HELD
inline constexpr uint16_t RISE_HELD = 0xFE00;             // -512
inline constexpr uint16_t PLAIN_BELOW = 64, DEPTH_PLAIN_FROM = 80;  // heights above the ground
inline constexpr uint16_t KICK_SPEED = 960, KICK_FALL = 96;
inline constexpr uint8_t KICK_SOUND = 236, KICK_HIT_SOUND = 193;
inline constexpr uint8_t AIR_ATTACK_SOUND = 208, AIR_ATTACK_HIT_SOUND = 198;
inline constexpr uint8_t AIR_MOVE_SOUND = 236, AIR_MOVE_HIT_SOUND = 193, AIR_MOVE_AGAIN_FRAME = 2;
inline constexpr uint8_t HIT_STOP_FRAMES = 5;
inline constexpr uint16_t HIT_STOP_PULSE = 6;
inline constexpr uint16_t DIVE_HEIGHT = 80;
inline constexpr uint8_t DIVE_SOUND = 222, DIVE_HIT_SOUND = 178;
inline constexpr uint8_t IMPACT_SHAKE = 32;
inline constexpr uint16_t IMPACT_PULSE = 8;
inline constexpr uint8_t TRAIL_ENTRIES = 64;              // (x, height) halfword pairs in the ring
// The jump effect object.
inline constexpr uint32_t JUMP_EFFECT_TASK = 0x10900D;
inline constexpr uint16_t JUMP_EFFECT_FLAGS = 0x8010;

// The run and jump block (0x108B5D-0x108CC6): 0x108B5D the run's entry,
// 0x108B85 the run handler (state 2), 0x108C09 the running attack's entry,
// 0x108C48 its handler (state 4), 0x108C7A and 0x108C82 the jump entries of
// states 25 and 24, 0x108CA9 the jump handler.
void block_108B5D(uint32_t entry);
// The air block (0x108D71-0x108F78): 0x108D71 the jump's first frame,
// 0x108D8B the air attack's entry, 0x108E1D button 5's, 0x108E65 the state-6
// handler, 0x108E88 the state-7 handler, 0x108F5D the state-8 handler.
void block_108D71(uint32_t entry);

// ---- grab, throw and the joint hold; the move starts and the attack states
inline constexpr uint32_t ANIM_GRAB = 0x10B4FC;           // state 29
inline constexpr uint32_t ANIM_THROW = 0x10B4B8;          // state 30
inline constexpr uint8_t HELD_SOUND = 195;
inline constexpr uint16_t HELD_RISE = 0xF900;             // vel_height -1792 on frame 3
inline constexpr uint8_t HELD_RISE_FRAME = 3, HELD_SHAKE = 16;
inline constexpr uint16_t HELD_OUTPUT = 32;
// The moves' attack scripts, each behind its attack_header and the long of
// its follow-up script (at script - 12); states 14 and 15 have a second.
inline constexpr uint32_t ANIM_MOVE_10 = 0x10AB18, ANIM_MOVE_12 = 0x10ABB0;
inline constexpr uint32_t ANIM_MOVE_14 = 0x10AC0E, ANIM_MOVE_14_SECOND = 0x10AC34;
inline constexpr uint32_t ANIM_MOVE_15 = 0x10AC60, ANIM_MOVE_15_SECOND = 0x10AC80;
inline constexpr uint32_t ANIM_MOVE_16 = 0x10ACAC, ANIM_MOVE_17 = 0x10AD0A, ANIM_MOVE_18 = 0x10AD48;
inline constexpr uint32_t ANIM_MOVE_19 = 0x10ADA6, ANIM_MOVE_20 = 0x10ADDE, ANIM_MOVE_21 = 0x10ADFE;
inline constexpr uint8_t STRIKE_SOUND = 236, SWING_SOUND = 190;
inline constexpr uint8_t HIT_SOUND_PLAIN = 193, HIT_SOUND_16 = 178, HIT_SOUND_17 = 187;
inline constexpr uint8_t HIT_SOUND_18 = 248, HIT_SOUND_LATE = 249;  // and 249 for 19 and 20
inline constexpr uint8_t SHAKE_PLAIN = 8, SHAKE_PULSED = 136, SHAKE_LONG = 144;  // 8, 8 + pulse, 16 + pulse
inline constexpr uint8_t WINDOW_14 = 2, WINDOW_19 = 4;   // first frames of the windows
inline constexpr uint8_t TWO_BUTTON_FRAME_SOUND = 222;    // on every game frame of frame 11
inline constexpr uint8_t TWO_BUTTON_SOUND_FRAME = 11, TWO_BUTTON_TURN_FRAME = 5;

// The attack states' handlers: state 22, the joint hold (0x109435); states
// 21 and 23 (0x109494); 14 (0x1094CB); 15 (0x109534); the end test run
// entered at 0x10955B (states 12 and 13), 0x109561 (10 and 11) and 0x109567
// (20); 19 (0x109578); 5, the two-button attack (0x109637).
void block_109435();
void block_109494();
void block_1094CB();
void block_109534();
void block_10955B(uint32_t entry);
void block_109578();
void block_109637();

// ---- the hit requests of the second group, the knock-downs, throws,
// landing, getting up and sinking, states 68 and 69

// Animation scripts (anim_script in program ROM).
inline constexpr uint32_t ANIM_HIT_40 = 0x10B132;        // request 10
inline constexpr uint32_t ANIM_COLLAPSE = 0x10B1A8;      // states 42 and 53
inline constexpr uint32_t ANIM_KNOCK_UP_OWN = 0x10B200;  // state 68
inline constexpr uint32_t ANIM_SLIDE = 0x10B256;         // state 45
inline constexpr uint32_t ANIM_THROWN_46 = 0x10B282, ANIM_THROWN_47 = 0x10B2C0, ANIM_THROWN_48 = 0x10B310;
inline constexpr uint32_t ANIM_THROWN_49 = 0x10B34E, ANIM_THROWN_50 = 0x10B38C, ANIM_THROWN_51 = 0x10B3C4;
inline constexpr uint32_t ANIM_STUNNED = 0x10B402;       // state 52
inline constexpr uint32_t ANIM_GET_UP = 0x10B584;        // state 27 after damage below 8
inline constexpr uint32_t ANIM_GET_UP_HARD = 0x10B5B0;   // state 27 after damage 8 or more
inline constexpr uint32_t ANIM_SINK = 0x10B694;          // state 59
inline constexpr uint32_t ANIM_CLIMB_OUT = 0x10B6A2;     // state 60
// ROM tables: a signed x push per animation frame (states 42 and 53; 45),
// and state 48's (x, height) pairs.
inline constexpr uint32_t COLLAPSE_PUSHES = 0x10B19D, SLIDE_PUSHES = 0x10B24E, THROWN_48_PUSHES = 0x10B302;

inline constexpr uint8_t STATE_HIT_40 = 40, STATE_COLLAPSE = 42, STATE_KNOCK_UP = 44, STATE_SLIDE = 45;
inline constexpr uint8_t STATE_STUNNED = 52, STATE_COLLAPSE_LONG = 53, STATE_OVERLAID = 57;
inline constexpr uint8_t STATE_GET_UP = 27, STATE_SINK = 59, STATE_CLIMB_OUT = 60;
inline constexpr uint8_t STATE_KNOCK_UP_OWN = 68;
inline constexpr uint8_t STUN_FRAMES = 62;               // state 52's countdown
inline constexpr uint16_t KNOCK_UP_SPEED_X = 0xFE80;     // -384
inline constexpr uint16_t KNOCK_UP_RISE = 0xFC00;        // -1024
inline constexpr uint16_t SLIDE_BACK_SPEED = 0xFD40;     // -704, state 45
inline constexpr uint16_t SLIDE_BACK_ACCEL = 24;
inline constexpr uint16_t HIGH_BOUNCE_ACCEL = 64, HIGH_BOUNCE_RISE = 0xFD00;  // -768
inline constexpr uint16_t LOW_BOUNCE_ACCEL = 128, LOW_BOUNCE_RISE = 0xFE40;   // -448
inline constexpr uint16_t SINK_RISE = 0xFC80;            // -896
inline constexpr uint8_t LANDING_SOUND = 181, SINK_SOUND = 163, SLAM_SOUND = 175;
inline constexpr uint8_t HARD_LANDING_DAMAGE = 8;
inline constexpr uint8_t GET_UP_UNTOUCHABLE = 60;        // doubled outside the alternate stage mode
inline constexpr uint8_t CLIMB_OUT_UNTOUCHABLE = 120;
inline constexpr uint8_t OWN_STATE_LAST_FRAME = 12;      // request -2 keeps getting up's frames 1-11

// The end of state 34 (0x109C81): the stand with vitality left, else the
// collapse from frame 1 or the knock-up by the hit's bit 6.
void block_109C81();
// State 52, stunned (0x109D12).
void block_109D12();
// State 69's slot code (0x109DAB) and state 68 (0x109DE1).
void block_109DAB();
void block_109DE1();
// The collapse of states 42 and 53 (0x109F0C), the knock-up flight of
// states 44, 57 and 58 (0x109F57), the slide of state 45 (0x109F82).
void block_109F0C();
void block_109F57();
void block_109F82();
// The thrown states: 46 (0x10A0BA), 47 (0x10A10C), 48 (0x10A159), 49
// (0x10A1E0), 50 (0x10A242), 51 (0x10A28B).
void block_10A0BA();
void block_10A10C();
void block_10A159();
void block_10A1E0();
void block_10A242();
void block_10A28B();
// The high bounce 0x10A2D8 and the low bounce 0x10A2E8, which run on into
// the landing tail 0x10A302, entered at one of the three.
void block_10A2D8(uint32_t entry);
// State 27, getting up (0x10A3AC).
void block_10A3AC();
// The sinking entry of the landing tail 0x10A3E5, which runs on into state
// 59 (0x10A411) and that into state 60 (0x10A454), entered at one of them.
void block_10A3E5(uint32_t entry);

}  // namespace fighters::c
