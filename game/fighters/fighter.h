// The fighter object of a player and fighter module B's guest addresses: the
// fields and flags bits the fighter code uses, the player_record and
// controls_record lanes it reads, module B's branch tables, ROM tables and
// animation scripts, and the blocks of module B's code that are entered
// from more than one file. Only addresses: every access still goes through
// the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/flow/flow.h"
#include "game/globals.h"
#include "game/kernel/globals.h"
#include "game/objects/objects.h"

namespace fighters {

using namespace game;
using flow::ACTOR_ACTIVITY_MARK;
using kernel::PALETTE_BUFFER;
using kernel::PALETTE_BUFFER_MODE;
using kernel::SOUND_LEVEL;
using kernel::SOUND_LEVEL_SEND;
using kernel::SOUND_RING;
using kernel::SOUND_RING_WRITE;
using flow::FADE_COMMAND;
using objects::ACTIVE_PLAYER_COUNT;
using objects::ACTOR_SCENE_MODE;
using objects::FLAT_SECTION;
using objects::PLAYER_CHARACTER;
using objects::PLAYER_CONTROL_WORD;
using objects::PLAYER_CONTROLS;
using objects::PLAYER_LIVES;
using objects::PLAYER_TEXT_AREA;
using objects::PLAYER_TRAIL_BLOCK;

// ---- fighter_object: the first slot of a player_objects record (offsets;
// the object_slot names of game/globals.h where the fighter uses a field as
// every object does)
inline constexpr uint32_t STATE_COUNTER = OBJ_COUNTER;   // u8 +57: per-state counter, the entry signal
inline constexpr uint32_t STATE_PARAM = 58;              // u8 (halfword with +59 in some states)
inline constexpr uint32_t STATE_PARAM2 = 59;             // u8
inline constexpr uint32_t PROBES = 96;                   // halfword: the two terrain probe offsets
inline constexpr uint32_t HIT_SHAKE = 124;               // u8: bits 0-6 shake frames, bit 7 pulse the output
inline constexpr uint32_t GAUGE_KIND = ACTOR_GAUGE_KIND;  // u8 +270 (bit tests on the long)

// Bits of object_slot.flags.
inline constexpr unsigned FLAG_ENTRANCE = 4;    // entrance handling by sub_134DEC
inline constexpr unsigned FLAG_NO_SHAKE = 8;    // set every frame; clear lets the display shake
inline constexpr unsigned FLAG_DEPTH_STEP = 9;  // one step further in the depth bucket
inline constexpr unsigned FLAG_COMPANION = 12;  // a companion took the fighter
inline constexpr unsigned FLAG_EVENT = 13;      // the frame is the event jump
inline constexpr unsigned FLAG_FOLLOW_UP = 14;  // a buffered button-4 press

// ---- player_record (r21) and controls_record (r18) lanes
inline constexpr uint32_t PLAYER_NUMBER = 36;         // u8 1-4
inline constexpr uint32_t PLAYER_SPECIAL_STOCK = 60;  // u8
inline constexpr uint32_t PLAYER_SPECIAL_COST = 61;   // u8
inline constexpr uint32_t PLAYER_OUTPUT_TIMER = 72;   // u16: frames of the output pulse
inline constexpr uint32_t PLAYER_OUTPUT_BLINK = 74;   // u8
inline constexpr uint32_t CONTROLS_HELD = 8;          // input bits of the frame
inline constexpr uint32_t CONTROLS_HELD_BEFORE = 12;
inline constexpr uint32_t CONTROLS_PRESSED = 16;      // newly pressed bits

// ---- leaving play and the last-fighter sequence
inline constexpr uint32_t PLAYER_COUNTDOWN = 59;             // u8: the continue countdown, negative once run out
inline constexpr uint32_t ANIM_FALL_OUT = 0x108534;          // state 26
inline constexpr uint8_t FALL_OUT_SOUND = 202;
inline constexpr uint32_t ANIM_COUNTDOWN_MARKER = 0x10868C;  // frames 0-9: the digits
inline constexpr uint32_t MARKER_PALETTES = 0x1072C5;        // four halfword palette ids (an odd address)
inline constexpr uint16_t MARKER_PALETTE = 416;
inline constexpr uint8_t LAST_FIGHTER_SOUND = 141;
inline constexpr uint32_t COUNTDOWN_MARKER_TASK = 0x107242;  // the marker's handler
inline constexpr uint32_t LAST_FIGHTER_HOOK = 0x1072E2;      // the effect_object's handler
inline constexpr uint32_t EFFECT_HOLD = EFFECT_OBJECT + OBJ_FRAME_TIMER;  // byte: the hook's hold flag
inline constexpr uint32_t SCREEN_ATTACK_TIMER = 0x20AD1C;    // halfword: the hook's step counter
inline constexpr uint32_t PALETTE_BUFFER_COPY = 0x20E800;    // 1024 halfwords
// mixer_shadow halfwords the hook changes (register n at MIXER_SHADOW + 2 n).
inline constexpr uint32_t SHADOW_SPRITE_CONTROL = MIXER_SHADOW + 2 * 38;  // bit 15 the sprites' offset set
inline constexpr uint32_t SHADOW_BLEND_24 = MIXER_SHADOW + 2 * 24;        // bit 14 the offset set
inline constexpr uint32_t SHADOW_BLEND_28 = MIXER_SHADOW + 2 * 28;
inline constexpr uint32_t SHADOW_GROUP_2 = MIXER_SHADOW + 2 * 2;          // bit 4: the bank field's low bit
inline constexpr uint32_t SHADOW_GROUP_3 = MIXER_SHADOW + 2 * 3;
inline constexpr uint32_t SHADOW_GROUP_5 = MIXER_SHADOW + 2 * 5;
inline constexpr uint32_t SHADOW_GROUP_6 = MIXER_SHADOW + 2 * 6;
inline constexpr uint32_t SHADOW_GROUP_7 = MIXER_SHADOW + 2 * 7;

// ---- module B's code and tables
inline constexpr uint32_t FIGHTER_UPDATE = 0x1052F3;       // the fighter object's handler
inline constexpr uint32_t STATE_TABLE = 0x1073E5;          // slot of state s at + 3 s, states -2 to 66
inline constexpr uint32_t STATE_SLOTS = 0x1073DF;          // the slot of state -2
inline constexpr uint32_t STATE_COUNT = 69;
inline constexpr uint32_t REQUEST_TABLE = 0x1074B1;        // slot of request r at + 3 r, -1 to 56
inline constexpr uint32_t MOVE_START_TABLE = 0x107538;     // the slot of request 45
inline constexpr uint32_t MOVE_SELECT_TABLE = 0x107564;    // longs: attack scripts by move index
inline constexpr uint32_t HELD_ANIM_TABLE = 0x10758C;      // longs: held poses 1-4 at + 4 n
inline constexpr uint32_t EVENT_TABLE = 0x10759C;          // longs: code by object_slot.control
inline constexpr uint32_t ENTER_STAND = 0x105526;          // the stand state's entry block

// Events: the targets the update's event jump knows, their new tasks and
// animation tables.
inline constexpr uint32_t EVENT_BRANCH = 0x107C36;         // one BR to EVENT_C
inline constexpr uint32_t EVENT_C = 0x11178C;
inline constexpr uint32_t EVENT_D = 0x11519C;
inline constexpr uint32_t EVENT_E = 0x1187B0;
inline constexpr uint32_t EVENT_TAIL = 0x11179A;
inline constexpr uint32_t EVENT_C_TASK = 0x1117DC, EVENT_C_ANIMS = 0x112558;
inline constexpr uint32_t EVENT_D_TASK = 0x1151B0, EVENT_D_ANIMS = 0x115DE4;
inline constexpr uint32_t EVENT_E_TASK = 0x1187C4, EVENT_E_ANIMS = 0x119250;
inline constexpr uint32_t EVENT_PROBES = 0xF010;           // probe offsets 16 and -16

// Animation scripts (anim_script in program ROM).
inline constexpr uint32_t ANIM_STAND = 0x1075AE;           // state 0
inline constexpr uint32_t ANIM_RECOVER = 0x1075D4;         // state 3
inline constexpr uint32_t ANIM_POSE = 0x1084C2;            // state 63
inline constexpr uint32_t ANIM_COMPANION = 0x108562;       // state -2
inline constexpr uint32_t ANIM_ENTRY = 0x108680;           // states 61 and 62

// The jump, the air attacks and the special.
inline constexpr uint32_t ANIM_JUMP = 0x1077C8;            // states 24 and 25: take-off at frame 3, apex 5, landing 8
inline constexpr uint32_t ANIM_JUMP_ATTACK = 0x107818;     // state 6
inline constexpr uint32_t ANIM_AIR_JUMP_ATTACK = 0x107858;  // state 7
inline constexpr uint32_t ANIM_DIVE = 0x107884;            // state 6 with state_param2 1
inline constexpr uint32_t ANIM_DROP = 0x1078A4;            // state 8
inline constexpr uint32_t ANIM_SPECIAL = 0x108542;         // state 28
inline constexpr uint8_t STATE_AIR_ATTACK = 6;
inline constexpr uint8_t STATE_AIR_JUMP_ATTACK = 7;
inline constexpr uint8_t STATE_DROP_ATTACK = 8;
inline constexpr uint8_t STATE_STAND_JUMP = 24;
inline constexpr uint8_t STATE_RUN_JUMP = 25;
inline constexpr uint8_t STATE_SPECIAL = 28;
inline constexpr uint8_t DIVE_SOUND = 236;

// States and requests named in module B's code.
inline constexpr uint8_t STATE_COMPANION = 0xFE;   // -2
inline constexpr uint8_t STATE_RECOVER = 3;
inline constexpr uint8_t STATE_HELD = 22;
inline constexpr uint8_t STATE_FALL_OUT = 26;
inline constexpr uint8_t STATE_ENTRY_WAIT = 61;
inline constexpr uint8_t STATE_ENTRY = 62;
inline constexpr uint8_t STATE_POSE = 63;
inline constexpr uint8_t STATE_STAGE_EXIT = 65;
inline constexpr uint8_t STATE_HOME = 66;
inline constexpr uint8_t AIRBORNE_REQUEST = 14;    // what the air makes of requests below 18
inline constexpr uint8_t ENTRY_HIT_SOUND = 198;
inline constexpr uint8_t COMPANION_SOUND = 230;
inline constexpr uint8_t MOVE_SOUND = 222;
inline constexpr uint8_t UNTOUCHABLE_TIME = 120;
inline constexpr uint16_t FALL_OUT_GROUND = 0x1280;  // ground from which the stage checks run
inline constexpr uint16_t FALL_OUT_HEIGHT = 0x1200;
inline constexpr uint16_t STAGE_EXIT_HEIGHT = 0x1031;
inline constexpr uint8_t EXIT_STAGE = 9;
inline constexpr uint8_t WALK_STAGE = 31;

// ---- module B's ground locomotion: stand, walk, run and the run attack
inline constexpr uint32_t ANIM_HOLD = 0x10762A;        // the stand pose while button 4 is held
inline constexpr uint32_t ANIM_STOP = 0x107680;        // the walk's stop pose (frames 0 and 1)
inline constexpr uint32_t ANIM_WALK = 0x107698;        // the walk with orient bit 0 set
inline constexpr uint32_t ANIM_WALK_NEAR = 0x10770C;   // the walk with orient bit 0 clear
inline constexpr uint32_t WALK_ALTERNATIVE = 6;        // the alternative walk's long, this far before a walk script
inline constexpr uint32_t ANIM_RUN = 0x10777C;
inline constexpr uint32_t ANIM_RUN_ATTACK = 0x1077BA;  // an attack script with its attack_header
inline constexpr uint8_t STATE_STAND = 0;
inline constexpr uint8_t STATE_WALK = 1;
inline constexpr uint8_t STATE_RUN = 2;
inline constexpr uint8_t STATE_RUN_ATTACK = 4;
inline constexpr uint16_t WALK_SPEED_X = 512, WALK_SPEED_DEPTH = 352, WALK_SPEED_DIAGONAL = 272;
inline constexpr uint16_t WALK_ACCEL = 128, WALK_ACCEL_DIAGONAL = 96;
inline constexpr uint16_t RUN_SPEED = 1152, RUN_ACCEL = 160;
inline constexpr uint16_t RUN_ATTACK_HOP = 0xFC80;    // vel_height -896
inline constexpr uint8_t RUN_ATTACK_SOUND = 178;
inline constexpr uint8_t STOP_POSE_FROM = 20, STOP_AFTER = 26;  // the walk's stop counter
inline constexpr uint8_t WALK_START_TIMER = 4;
inline constexpr uint8_t ENERGY_PER_TWO_BUTTON_MOVE = 12;  // setting_player_energy / 12: the move's cost

// ---- module B's hit requests: the reaction scripts the request routines
// enter, by state (the alternatives that argument bit 6 chooses after them)
inline constexpr uint32_t ANIM_HIT_31 = 0x107E58;      // state 31; state 32 from requests 0 and 1
inline constexpr uint32_t ANIM_HIT_32 = 0x107E78;
inline constexpr uint32_t ANIM_HIT_33 = 0x107E98;      // state 33; state 39 with bit 6
inline constexpr uint32_t ANIM_HIT_39 = 0x107EDE;      // state 39; state 33 with bit 6
inline constexpr uint32_t ANIM_HIT_34 = 0x107EB8, ANIM_HIT_34_ALT = 0x107EFE;
inline constexpr uint32_t ANIM_HIT_35 = 0x107F24;
inline constexpr uint32_t ANIM_LAUNCH = 0x107F38;      // state 36
inline constexpr uint32_t ANIM_HIT_37 = 0x107F58;
inline constexpr uint32_t ANIM_HIT_38 = 0x107F78;
inline constexpr uint32_t ANIM_HIT_40 = 0x107F98, ANIM_HIT_40_ALT = 0x107FCA;
inline constexpr uint32_t ANIM_HIT_41 = 0x107FFC;      // states 41 and 43
inline constexpr uint32_t ANIM_SLUMP = 0x10801E;       // state 42
inline constexpr uint32_t ANIM_KNOCK_BACK = 0x108050;  // states 44 and 57
inline constexpr uint32_t ANIM_HIT_45 = 0x108072;
inline constexpr uint32_t ANIM_THROWN_46 = 0x1080AA, ANIM_THROWN_47 = 0x1080E8, ANIM_THROWN_48 = 0x108138;
inline constexpr uint32_t ANIM_THROWN_49 = 0x108176, ANIM_THROWN_50 = 0x1081B4, ANIM_THROWN_51 = 0x1081EC;
inline constexpr uint32_t ANIM_HIT_52 = 0x10822A;
inline constexpr uint32_t ANIM_HIT_53 = 0x108256;
inline constexpr uint32_t ANIM_HIT_55 = 0x108290;
inline constexpr uint32_t ANIM_HIT_56 = 0x10827C;
inline constexpr uint8_t BLAST_SOUND = 248;            // request 32
// ---- module B's moves: the move starts, grab and throw, the two-button
// move, the attack states and the leap at the partner
inline constexpr uint32_t MOVE_SELECT_GRAB = 0x10755C;  // move select entries -2 and -1, in front of the table
inline constexpr uint32_t ANIM_MOVE_10 = 0x1078C8;      // the first swing (state 10)
inline constexpr uint32_t ANIM_MOVE_12 = 0x107960;
inline constexpr uint32_t ANIM_MOVE_14 = 0x107A1C;
inline constexpr uint32_t ANIM_MOVE_15 = 0x107A48;
inline constexpr uint32_t ANIM_MOVE_16 = 0x107A74;
inline constexpr uint32_t ANIM_MOVE_17 = 0x107ADC;
inline constexpr uint32_t ANIM_MOVE_18 = 0x107B14;
inline constexpr uint32_t ANIM_MOVE_19 = 0x107B68;
inline constexpr uint32_t ANIM_MOVE_20 = 0x107BA6;
inline constexpr uint32_t ANIM_MOVE_21 = 0x107BD2;      // request 54
inline constexpr uint32_t ANIM_TWO_BUTTON = 0x107CB2;   // state 5
inline constexpr uint32_t ANIM_THROW = 0x108306;        // state 30
inline constexpr uint32_t ANIM_GRAB = 0x10834A;         // state 29
inline constexpr uint32_t ANIM_LEAP = 0x108376;         // state 9
inline constexpr uint8_t STATE_TWO_BUTTON = 5;
inline constexpr uint8_t STATE_LEAP = 9;
inline constexpr uint8_t STATE_GRAB = 29;
inline constexpr uint8_t STATE_THROW = 30;
inline constexpr uint8_t REQUEST_THROWN = 42;           // posted into a thrown partner
inline constexpr uint8_t REQUEST_GRABBED = 43;          // posted into a grabbed partner
inline constexpr uint8_t COMBO_HIT_SOUND = 198;
inline constexpr uint8_t TWO_BUTTON_SOUND = 232;
inline constexpr uint8_t LEAP_SOUND = 231;
inline constexpr uint8_t LEAP_HIT_SOUND = 178;
inline constexpr uint16_t LEAP_REACH = 272;             // the leap only from left of camera_x + 272
inline constexpr uint16_t LEAP_DROP = 102;              // height added in the leap's last frame

// ---- module B's hit reactions: the short reactions, the knock-downs, the
// throws and the landing they end in
inline constexpr uint32_t ANIM_LYING = 0x1083D2;        // state 27 after damage below 8
inline constexpr uint32_t ANIM_LYING_HARD = 0x1083FE;   // state 27 after damage 8 or more
inline constexpr uint32_t SLUMP_STEPS = 0x108014;       // s8 per frame: state 42's x steps
inline constexpr uint32_t SLIDE_STEPS = 0x108068;       // s8 per frame: state 45's x steps
inline constexpr uint32_t THROW_STEPS = 0x10812A;       // s8 pairs (x, height) of state 48's frames 0-5
inline constexpr uint8_t STATE_LYING = 27;
inline constexpr uint8_t STATE_SLUMP = 42;
inline constexpr uint8_t LANDING_SOUND = 181;
inline constexpr uint8_t SLAM_SOUND = 175;
inline constexpr uint8_t HARD_LANDING_DAMAGE = 8;       // from this damage on the hard lying script

// ---- module B's held, recolour, zone and stage-exit states, and the
// template services that give a look for a while: the follower, the palette
// restore and the parking at a fixed spot
inline constexpr uint32_t RECOLOUR_PALETTE_TABLE = 0x108676;  // u16 x 4 palette ids, 0: the own one
inline constexpr uint32_t ANIM_ZONE_BOUNCE = 0x1084D6;  // state 59
inline constexpr uint32_t ANIM_ZONE_LANDING = 0x1084E4;  // state 60
inline constexpr uint32_t ANIM_STAGE_EXIT = 0x1082B6;   // state 65
inline constexpr uint32_t ANIM_FOLLOWER = 0x108618;     // the first of four scripts 26 bytes apart
inline constexpr uint32_t FOLLOWER_TASK = 0x106086;
inline constexpr uint32_t FOLLOWER_SCRIPT_STEP = 26;
inline constexpr uint16_t FOLLOWER_DEPTH = 0x10E8, FOLLOWER_HEIGHT = 0xF38;
inline constexpr uint16_t FOLLOWER_PALETTE = 241;
inline constexpr uint8_t FOLLOWER_LOOKS = 3;
inline constexpr uint32_t SPOT_BITS = 0x20AD55;         // long of bits: 6 left spot, 7 right spot
inline constexpr uint16_t SPOT_SPLIT = 0x1970, SPOT_LEFT_X = 0x1950, SPOT_RIGHT_X = 0x1990;
inline constexpr uint16_t PARKING_HEIGHT = 0x1030;
inline constexpr uint16_t PARKED_PALETTE = 355;
inline constexpr uint8_t PARKING_SOUND = 217;
inline constexpr uint8_t ZONE_SOUND = 163;
inline constexpr uint8_t STATE_RECOLOUR_FRAMES = 22;
inline constexpr uint8_t STATE_ZONE_BOUNCE = 59;
inline constexpr unsigned TASK2_HIDDEN = 11;            // bit of the long at +160: the shadow undisplayed

// ---- module B's partner and companion states: held beside a partner
// (22), caught and struggling (64), working a companion (-2, -1)
inline constexpr uint8_t HELD_SOUND = 232;
inline constexpr uint16_t HELD_LEAP_SPEED = 0xF900;     // -1792 at frame 3
inline constexpr uint8_t HELD_SHAKE = 16;
inline constexpr uint16_t HELD_OUTPUT = 32;
inline constexpr uint32_t STRUGGLE_STEPS = 0x1054D3;    // u8 press counts, rising
inline constexpr uint32_t ANIM_HANG = 0x108384;         // state 64 from request 41
inline constexpr uint32_t ANIM_STRUGGLE_EVEN = 0x108392, ANIM_STRUGGLE_ODD = 0x1083B2;
inline constexpr uint8_t STATE_STRUGGLE = 64;
inline constexpr uint16_t STRUGGLE_LIFT = 70;
inline constexpr uint8_t STRUGGLE_WINDOW = 9, STRUGGLE_COOLDOWN = 15, STRUGGLE_UNTOUCHABLE = 90;
inline constexpr uint16_t STRUGGLE_OUTPUT = 16;
inline constexpr uint8_t STRUGGLE_SOUND = 234;
inline constexpr uint32_t COMPANION_LAUNCH_ANIMS = 0x10856E;  // longs by companion kind 0-7
inline constexpr uint8_t STATE_COMPANION_LAUNCH = 0xFF;       // -1

// ---- blocks of module B's code entered from more than one file; those
// with several entries take the guest address they are entered at (one of
// their labels).

// The entry states' handlers (0x1053FD state 61, 0x105411 state 62).
void block_1053FD(uint32_t entry);
// The end test run of the attack states (0x105F81 states 3 and 30, 0x105F87
// states 16-18, 0x105F8D state 29).
void block_105F81(uint32_t entry);
// The ground block (0x10550A-0x1057F9), entered at its labels:
// fighter_attack_end 0x10550A, the stand entry 0x105526 and its second
// step 0x10552F, the stand handler 0x105550, fighter_start_walk 0x105594, the walk's start 0x1055AA and handler
// 0x1055AD, fighter_walk 0x105636, the run's entry 0x1056EC and handler
// 0x105714, the run attack's entry 0x105795 and handler 0x1057CA.
void block_105526(uint32_t entry);
// The attack states' handlers with their cancel windows, one run of code
// (0x105EB7-0x105F77): states 21 and 23 at 0x105EB7, 15 at 0x105EF4, 12
// and 13 at 0x105F19, 10, 11 and 20 at 0x105F1F, 19 at 0x105F36, 14 at
// 0x105F3B.
void block_105EB7(uint32_t entry);
// The two-button move's handler (state 5, 0x105F9E).
void block_105F9E();
// The leap's handler (state 9, 0x105FC7).
void block_105FC7();
// The walk home's handler (state 66, 0x105450).
void block_105450();
// The special state's handler (0x106340) and its display tail (0x10636D),
// which the update's hold road enters too: the animation step and the
// display registration, at the fixed depth on even frames of an attack
// phase with bit 1 set.
void block_106340(uint32_t entry);

// The short reactions' handlers: 0x1064F4 states 31, 33, 37, 39 and 0x1064FA
// states 32, 38; 0x1065BB states 41, 43, 54, 0x1065C1 state 35, 0x1065D2
// state 53, 0x1065FE state 34; state 52's (0x1067FC).
void block_1064F4(uint32_t entry);
void block_1065BB(uint32_t entry);
void block_1067FC();
// The knock-down handlers: 0x106949 state 36, 0x10696E state 40, 0x1069E9
// state 42, 0x106A2F states 44, 57, 58; state 45's (0x106A6C).
void block_106949(uint32_t entry);
void block_106A6C();
// The thrown states' handlers, 46-51 (0x106BA4, 0x106BF6, 0x106C43, 0x106CCA,
// 0x106D2C, 0x106D75).
void block_106BA4(uint32_t entry);
// The slide of states 34 (0x106605) and 45 (0x106A75), seven instructions
// from pc: the speed in the register's low halfword negated with facing bit
// 3 clear, written zero-extended as the long at +70 (vel_x, its target 0),
// accel_x, the dust (sub_1352AC) and the frame's end.
void reaction_slide(uint32_t pc, uint32_t &speed, uint16_t accel);
// fighter_knockdown_landing, entered at the high bounce 0x106DC2, the low
// bounce 0x106DD2 or without a bounce at 0x106DEC.
void block_106DC2(uint32_t entry);

// The held, recolour, lying, zone and pose states: 0x10651D state 55,
// 0x106572 state 56, 0x106E62 state 63, 0x106E8C state 27; the zone bounce
// entered at 0x106EC0, state 59 at 0x106EEC and state 60 at 0x106F2F.
void block_10651D();
void block_106572();
void block_106E62();
void block_106E8C();
void block_106EC0(uint32_t entry);
// State 65, the stage exit (0x106919).
void block_106919();
// State 22, held beside the partner (0x105E58); state 64, the struggle
// (0x1060E7); the companion states -2 (0x106205) and -1 (0x10627C).
void block_105E58();
void block_1060E7();
void block_106205();
void block_10627C();

}  // namespace fighters
