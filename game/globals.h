// Guest addresses that the whole translated program shares: the board's
// registers, the game's common globals in work RAM, the object pools and the
// fields of an object_slot and an actor_record. A subsystem's own header
// keeps only the addresses of its own globals and tables.
//
// Everything here is a guest address or an offset: the data live in guest
// memory and every access goes through the bus at the instruction's width.
#pragma once

#include <cstdint>

namespace game {

// ---- hardware
inline constexpr uint32_t IRQ_VECTORS = 0xD00000;  // registers 0-4: vectors of sources 0-4
inline constexpr uint32_t IRQ_REGISTER5 = 0xD00005;
inline constexpr uint32_t IRQ_PENDING = 0xD00007;
inline constexpr uint32_t TIMER0_COUNT = 0xD00008;
inline constexpr uint32_t TIMER1_COUNT = 0xD0000A;
inline constexpr uint32_t PORT_PLAYER1 = 0xC00000;
inline constexpr uint32_t PORT_PLAYER2 = 0xC00002;
inline constexpr uint32_t PORT_OUTPUTS = 0xC00006;  // port 3: EEPROM lines and output bits
inline constexpr uint32_t PORT_SYSTEM = 0xC00008;
inline constexpr uint32_t PORT_DIP = 0xC0000A;      // DIP switches, EEPROM data out in bit 7
inline constexpr uint32_t PORT_6 = 0xC0000C;
inline constexpr uint32_t PORT_OUTPUT_LATCH = 0xC0000E;
inline constexpr uint32_t IO_CONTROL = 0xC0001C;    // register 14: bit 1 picture, bit 2 sound CPU
inline constexpr uint32_t IO_DIRECTION = 0xC0001E;
inline constexpr uint32_t PORT_PLAYER3 = 0xC00060;
inline constexpr uint32_t PORT_PLAYER4 = 0xC00062;
inline constexpr uint32_t PORT_CHIP_C = 0xC00064;
inline constexpr uint32_t PORT_CHIP_CONTROL = 0xC00066;
inline constexpr uint32_t PORT_74 = 0xC00074;
inline constexpr uint32_t SOUND_CODE = 0x700000;
inline constexpr uint32_t SOUND_LEVEL_OUT = 0x7000F0;
inline constexpr uint32_t SHARED_LAST = 0x701FFF;
inline constexpr uint32_t MIXER = 0x610000;
inline constexpr uint32_t PALETTE = 0x600000;
inline constexpr uint32_t PALETTE_ALTERNATE = 0x608000;
inline constexpr uint32_t VIDEO_REGISTERS = 0x31FF00;
inline constexpr uint32_t SPRITE_JUMP_ENTRY = 0x400010;
// The text layer: 64 cells of 16 bits a row (row y, column x at + 128 y + 2 x).
inline constexpr uint32_t TEXT_LAYER = 0x31F000;

// ---- work RAM globals
inline constexpr uint32_t PALETTE_ROM = 0x157B8C;
inline constexpr uint32_t PLAYER_OBJECTS = 0x2000A0;
inline constexpr uint32_t GLOBALS = 0x208000;  // r25
inline constexpr uint32_t STATISTICS_AREA = 0x20A000;
inline constexpr uint32_t GAME_FLAGS = 0x20AC03;
inline constexpr uint32_t PLAYER_ACTIVE = 0x20AC04;
inline constexpr uint32_t FRAME_REQUEST_BITS = 0x20AC08;
inline constexpr uint32_t PLAYER_SLOT_COUNT = 0x20AC0F;
inline constexpr uint32_t SPRITE_LIST_POINTER = 0x20AC10;
inline constexpr uint32_t PLAYER_INPUTS = 0x20AC14;
inline constexpr uint32_t ATTRACT_MODE_INDEX = 0x20AC2C;
inline constexpr uint32_t DEMO_NUMBER = 0x20AC2D;
inline constexpr uint32_t PALETTE_UPLOAD_READ = 0x20AC38;
inline constexpr uint32_t PALETTE_UPLOAD_COUNT = 0x20AC3C;     // byte: queued entries
inline constexpr uint32_t DIP_SWITCHES = 0x20AC3D;
inline constexpr uint32_t SYSTEM_SWITCHES = 0x20AC40;
inline constexpr uint32_t SYSTEM_SWITCHES_PRESSED = 0x20AC42;
inline constexpr uint32_t SYSTEM_SWITCHES_RELEASED = 0x20AC43;
inline constexpr uint32_t CONTROLS_RECORD = 0x20AC44;
inline constexpr uint32_t FRAME_COUNTER = 0x20AD00;
inline constexpr uint32_t DEMO_FLAGS = 0x20AD54;
inline constexpr uint32_t VIDEO_REGISTER_SHADOW = 0x20B000;
inline constexpr uint32_t MIXER_SHADOW = 0x20B100;
inline constexpr uint32_t TEST_MODE_FLAG = 0x20B1D0;
inline constexpr uint32_t PLAYER_RECORDS = 0x20B400;
inline constexpr uint32_t CAMERA_X = 0x20AE02;          // halfword: integer half of the camera's x
inline constexpr uint32_t CAMERA_Y = 0x20AE06;          // halfword: integer half of the camera's y
inline constexpr uint32_t SHAKE_OFFSET = 0x20AE30;      // s16: added to the height on the ground
inline constexpr uint32_t CURRENT_SLOT = 0x20AD0B;      // byte: the slot the executor runs
inline constexpr uint32_t TRANSITION_KIND = 0x20AD58;   // byte: 0 fade, 1 opening wipe, 2 closing wipe, 0xFF last frame
inline constexpr uint32_t PALETTE_UPLOAD_RING = 0x20F8C0;      // 64 entries of 4 bytes, 256 bytes
inline constexpr uint32_t PALETTE_ID_SLOTS = 0x20F9C0;         // 576 bytes: the slot of each palette id
// Stage state that the scenes, the enemy engine and the object engine share.
inline constexpr uint32_t STAGE_NUMBER = 0x20AC91;         // byte
inline constexpr uint32_t CAMERA_TARGET_X = 0x20AC9C;      // halfword: the camera's goal
inline constexpr uint32_t SCREEN_ATTACK_OWNER = 0x20AD1A;  // byte: non-zero while a screen-wide attack runs
inline constexpr uint32_t SECTION_STATE = 0x20AD2F;        // byte
inline constexpr uint32_t ENEMY_COUNT = 0x20AD40;          // byte: registered enemies
inline constexpr uint32_t MARKER_TIMER = 0x20AD5A;         // byte: the section marker's countdown
// Game flow state that the scenes, the fighters and the enemy engine share.
inline constexpr uint32_t GAME_IN_PROGRESS = 0x20AC2F;      // byte: 1 from a game's start
inline constexpr uint32_t SEQUENCE_STEP = 0x20AC90;         // byte: position in the stage sequence
inline constexpr uint32_t STAGE_WORD = 0x20AC92;            // halfword
inline constexpr uint32_t SCENE_INDEX = 0x20AC94;           // byte: the scene to start
inline constexpr uint32_t SCENE_COUNTER = 0x20AC96;         // byte
inline constexpr uint32_t CHARACTER_TAKEN = 0x20AC98;       // 4 bytes, one per character
inline constexpr uint32_t SCENE_SCRIPT = 0x20AD0C;          // long: called every game step
inline constexpr uint32_t TRIGGER_LIST_POINTER = 0x20AD3C;  // long
inline constexpr uint32_t ALTERNATE_STAGE_MODE = 0x20AD65;  // byte
// Players counted by the player update pass, read by the object engine.
inline constexpr uint32_t ACTIVE_PLAYER_COUNT = 0x20ACA6;   // byte: players in play
inline constexpr uint32_t IDLE_PLAYER_COUNT = 0x20ACB9;     // byte
// Music and screen effects that the kernel, the scenes and the flow share.
inline constexpr uint32_t EFFECT_INDEX = 0x20AD48;
inline constexpr uint32_t EFFECT_TIMER = 0x20AD49;          // byte
inline constexpr uint32_t MUSIC_CURRENT = 0x20AD5D;
inline constexpr uint32_t SOUND_LEVEL = 0x20B3A2;
inline constexpr uint32_t SOUND_LEVEL_SEND = 0x20B3A3;
inline constexpr uint32_t SOUND_LEVEL_SAVED = 0x20B3A4;     // byte: the level kept over a pause


// ---- globals and settings that several subsystems use
inline constexpr uint32_t BLINK_PHASE = 0x20AD06;
inline constexpr uint32_t COIN_BLOCKS = 0x20AC80;
inline constexpr uint32_t COIN_SETTING_COMMON = 0x20AC7C;
inline constexpr uint32_t CREDIT_TEXT_POS = 0x20AC18;
inline constexpr uint32_t CREDIT_TEXT_POS_2 = 0x20AC1C;
inline constexpr uint32_t DIP_CABINET_FLAG = 0x20ACB3;
inline constexpr uint32_t FREE_PLAY = 0x20AC7A;
inline constexpr uint32_t IO_CONTROL_SHADOW = 0x20AC3F;
inline constexpr uint32_t PLAYER_OUTPUT_BITS = 0x20AC3E;
inline constexpr uint32_t SETTING_CABINET_TYPE = 0x20B30F;
inline constexpr uint32_t SETTING_COIN_CHUTES = 0x20B310;
inline constexpr uint32_t SETTING_CREDITS_TO_START = 0x20B316;
inline constexpr uint32_t SETTING_JOIN_WITH_START = 0x20B318;  // also shows the input test's extra indicators
inline constexpr uint32_t SETTING_LIVES = 0x20B31B;
inline constexpr uint32_t SETTING_PLAYER_ENERGY = 0x20B31C;  // byte
inline constexpr uint32_t SHADOW_STYLE = 0x20AD4F;         // byte
inline constexpr uint32_t STAGE_STATS_POINTER = 0x20A000;  // long
inline constexpr uint32_t TEXT_ROW = 128;                 // bytes of one row of cells
// The screen-wide attack's phase, which the fighters follow too.
inline constexpr uint32_t SCREEN_ATTACK_PHASE = 0x20AD4E;  // byte: bit 1 (tested on the long) the fixed-depth phase
inline constexpr uint32_t SCREEN_ATTACK_CHARACTER = 0x20AD0A;  // byte: the character of the screen-wide attack

// ---- stage objects
// Besides screen_attack_owner, camera_x, shake_offset, frame_counter and the
// small pool above: the globals of the screen-wide attack and the slots that
// its sequences own.
inline constexpr uint32_t SCREEN_ATTACK_GATHERED = 0x20AD4B;  // byte
inline constexpr uint32_t EFFECT_SLOT_1 = 0x204EC0;           // slots 125-127
inline constexpr uint32_t EFFECT_SLOT_2 = 0x204F60;
inline constexpr uint32_t EFFECT_SLOT_3 = 0x205000;

// ---- program ROM tables
inline constexpr uint32_t RANDOM_TABLE = 0x155800;        // longs, read by slot and frame
inline constexpr uint32_t SPRITE_FRAME_TABLE = 0x15EBAC;  // 16 bytes per sprite id
// Read by the object engine and the character selection.
inline constexpr uint32_t SCENE_PALETTE_IDS = 0x132873;      // four halfword palette ids, character n's at +6 - 2n
inline constexpr uint32_t SPECIAL_READY_TARGETS = 0x066684;  // u32 by player: the player object
// The player object's second task handler.
inline constexpr uint32_t PLAYER_TASK2 = 0x064D1E;

// ---- object pools
inline constexpr uint32_t OBJECT_SLOTS = 0x2000A0;        // 255 slots of 160 bytes
inline constexpr uint32_t ACTOR_POOL = 0x2005A0;          // slots 8-103
inline constexpr uint32_t AUX_ACTOR_POOL = 0x2041A0;      // slots 104-115
inline constexpr uint32_t HUD_OBJECTS = 0x204920;         // slots 116-123
inline constexpr uint32_t EFFECT_OBJECT = 0x204E20;       // slots 124-127
inline constexpr uint32_t SMALL_OBJECT_POOL = 0x2050A0;   // slots 128-254
inline constexpr uint32_t SMALL_POOL_SLOTS = 127;
inline constexpr uint32_t OBJECT_SLOTS_END = 0x20A000;

// ---- object_slot fields (offsets)
inline constexpr uint32_t OBJ_FLAGS = 0;              // u16: bit 15 active
inline constexpr uint32_t OBJ_HANDLER = 2;            // u32: run every frame
inline constexpr uint32_t OBJ_FRAME_ENTRY = 6;        // u32
inline constexpr uint32_t OBJ_DEPTH_LINK = 10;        // u16
inline constexpr uint32_t OBJ_SCREEN_Y = 12;          // s16
inline constexpr uint32_t OBJ_SCREEN_X = 14;          // s16
inline constexpr uint32_t OBJ_SPRITE_ID = 16;         // u16
inline constexpr uint32_t OBJ_PART2_SPRITE = 18;      // u16
inline constexpr uint32_t OBJ_PART3_SPRITE = 20;      // u16
inline constexpr uint32_t OBJ_PALETTE_ID = 22;        // u16
inline constexpr uint32_t OBJ_PALETTE_SLOT = 24;      // u8
inline constexpr uint32_t OBJ_DRAW_KIND = 25;         // s8
inline constexpr uint32_t OBJ_SLOT_NUMBER = 26;       // u8
inline constexpr uint32_t OBJ_HIT_SOUND = 27;         // u8
inline constexpr uint32_t OBJ_ZOOM = 28;              // u16
inline constexpr uint32_t OBJ_X = 30;                 // 16.16
inline constexpr uint32_t OBJ_X_INT = 32;             // s16: integer part of x
inline constexpr uint32_t OBJ_DEPTH = 34;             // 16.16
inline constexpr uint32_t OBJ_DEPTH_INT = 36;         // s16
inline constexpr uint32_t OBJ_HEIGHT = 38;            // 16.16; the ground lies near 0x1000
inline constexpr uint32_t OBJ_HEIGHT_INT = 40;        // s16
inline constexpr uint32_t OBJ_SAVED_X = 42;           // u16
inline constexpr uint32_t OBJ_SAVED_DEPTH = 44;       // u16
inline constexpr uint32_t OBJ_SAVED_HEIGHT = 46;      // u16
inline constexpr uint32_t OBJ_OWNER = 48;             // u32
inline constexpr uint32_t OBJ_ANIM = 52;              // u32
inline constexpr uint32_t OBJ_FRAME_TIMER = 56;       // u8
inline constexpr uint32_t OBJ_COUNTER = 57;           // u8
inline constexpr uint32_t OBJ_COUNTDOWN = 58;         // u16
inline constexpr uint32_t OBJ_FRAME_INDEX = 60;       // u8
inline constexpr uint32_t OBJ_STATE = 61;             // s8
inline constexpr uint32_t OBJ_ORIENT = 62;            // u8: bit 3 facing left, bit 1 mirrored vertically
inline constexpr uint32_t OBJ_PREV_X = 64;            // u16
inline constexpr uint32_t OBJ_PREV_DEPTH = 66;        // u16
inline constexpr uint32_t OBJ_PREV_HEIGHT = 68;       // u16
inline constexpr uint32_t OBJ_VEL_X = 70;             // s16, 1/256 pixel per frame
inline constexpr uint32_t OBJ_TARGET_VEL_X = 72;      // s16
inline constexpr uint32_t OBJ_ACCEL_X = 74;           // u16
inline constexpr uint32_t OBJ_VEL_DEPTH = 76;         // s16
inline constexpr uint32_t OBJ_TARGET_VEL_DEPTH = 78;  // s16
inline constexpr uint32_t OBJ_ACCEL_DEPTH = 80;       // u16
inline constexpr uint32_t OBJ_VEL_HEIGHT = 82;        // s16, positive = falling
inline constexpr uint32_t OBJ_TARGET_VEL_HEIGHT = 84;  // s16
inline constexpr uint32_t OBJ_ACCEL_HEIGHT = 86;      // u16
inline constexpr uint32_t OBJ_BOX_LEFT = 88;          // s16
inline constexpr uint32_t OBJ_BOX_RIGHT = 90;         // s16
inline constexpr uint32_t OBJ_BOX_TOP = 92;           // s16
inline constexpr uint32_t OBJ_BOX_BOTTOM = 94;        // s16
inline constexpr uint32_t OBJ_PROBE_RIGHT = 96;       // s8
inline constexpr uint32_t OBJ_PROBE_LEFT = 97;        // s8
inline constexpr uint32_t OBJ_GROUND = 98;            // u16
inline constexpr uint32_t OBJ_PREV_GROUND = 100;      // u16
inline constexpr uint32_t OBJ_CONTACT = 102;          // u8
inline constexpr uint32_t OBJ_PREV_CONTACT = 103;     // u8
inline constexpr uint32_t OBJ_EDGE_BITS = 104;        // u8
inline constexpr uint32_t OBJ_STEP_HEIGHT = 106;      // u16
inline constexpr uint32_t OBJ_VITALITY = 108;         // u8 (a halfword in records with a gauge)
inline constexpr uint32_t OBJ_VARIANT = 110;          // u8
inline constexpr uint32_t OBJ_SAVED_ORIENT = 111;     // u8
inline constexpr uint32_t OBJ_ACTION = 112;           // u8
inline constexpr uint32_t OBJ_ACTION_REQUEST = 113;   // u8
inline constexpr uint32_t OBJ_CLASS = 114;            // u8: 0xFF takes part in no contact
inline constexpr uint32_t OBJ_DAMAGE = 115;           // u8
inline constexpr uint32_t OBJ_CONTACT_MOVE = 116;     // s8
inline constexpr uint32_t OBJ_SHAKE_TIMER = 117;      // u8
inline constexpr uint32_t OBJ_HIT_FLAGS = 118;        // u8
inline constexpr uint32_t OBJ_ATTACK_TYPE = 120;      // u8
inline constexpr uint32_t OBJ_ATTACK_REQUEST = 121;   // u8
inline constexpr uint32_t OBJ_ATTACK_DAMAGE = 122;    // u8
inline constexpr uint32_t OBJ_UNTOUCHABLE = 123;      // u8
inline constexpr uint32_t OBJ_POOL_INDEX = 124;       // u8
inline constexpr uint32_t OBJ_RAND_BYTE = 125;        // u8
inline constexpr uint32_t OBJ_CONTROL = 126;          // u8
inline constexpr uint32_t OBJ_PICKUP_KIND = 127;      // u8: a pick-up's kind, 0 = special stock
inline constexpr uint32_t OBJ_CONTACT_DEPTH = 128;    // u8
inline constexpr uint32_t OBJ_OTHER_SLOT = 129;       // u8
inline constexpr uint32_t OBJ_SLOT_LINK = 130;        // u16
inline constexpr uint32_t OBJ_WAIT_COUNT = 134;       // u16
inline constexpr uint32_t OBJ_PART2_DX = 136;         // s8
inline constexpr uint32_t OBJ_PART2_DY = 137;         // u8
inline constexpr uint32_t OBJ_PART3_DX = 138;         // s8
inline constexpr uint32_t OBJ_PART3_DY = 139;         // u8
inline constexpr uint32_t OBJ_PART2_PALETTE_ID = 140;  // u16
inline constexpr uint32_t OBJ_PART3_PALETTE_ID = 142;  // u16
inline constexpr uint32_t OBJ_PART2_PALETTE_SLOT = 144;  // u8
inline constexpr uint32_t OBJ_PART3_PALETTE_SLOT = 145;  // u8
inline constexpr uint32_t OBJ_DAMAGE_LEVEL = 148;     // u8
inline constexpr uint32_t OBJ_DAMAGE_COUNT = 149;     // u8
inline constexpr uint32_t OBJ_DAMAGE_TIMER = 150;     // u8
inline constexpr uint32_t OBJ_HOME_X = 152;           // u16
inline constexpr uint32_t OBJ_HOME_DEPTH = 154;       // u16
inline constexpr uint32_t OBJ_HOME_HEIGHT = 156;      // u16
inline constexpr uint32_t OBJ_LANDING_LEVEL = 158;    // u16
inline constexpr uint32_t OBJECT_SLOT_SIZE = 160;

// ---- actor_record fields: two slots, the second a task of its own
inline constexpr uint32_t ACTOR_TASK2_FLAGS = 160;      // u16
inline constexpr uint32_t ACTOR_TASK2_HANDLER = 162;    // u32
inline constexpr uint32_t ACTOR_SLOT2_NUMBER = 186;     // u8
inline constexpr uint32_t ACTOR_IMPACT_SOUND = 187;     // u8
inline constexpr uint32_t ACTOR_GAUGE = 208;            // u32
inline constexpr uint32_t ACTOR_BAR_BLINK_TIME = 216;   // u8
inline constexpr uint32_t ACTOR_LIVES_BLINK_TIME = 217;  // u8
inline constexpr uint32_t ACTOR_LABEL_BLINK_TIME = 218;  // u8
inline constexpr uint32_t ACTOR_BAR_FLASH_TIME = 219;   // u8
inline constexpr uint32_t ACTOR_MAX_VITALITY = 268;     // u16
inline constexpr uint32_t ACTOR_GAUGE_KIND = 270;       // u8 (blink_requests in the player records)
inline constexpr uint32_t ACTOR_RECORD_SIZE = 320;

// ---- player_record fields (offsets; four records of 256 bytes from PLAYER_RECORDS)
inline constexpr uint32_t PR_COIN_BLOCK = 0;            // u32: the player's coin block
inline constexpr uint32_t PR_CONTROLS = 4;              // u32: the player's controls_record bytes
inline constexpr uint32_t PR_CONTROL_WORD = 8;          // u32: the player's control byte (player_active)
inline constexpr uint32_t PR_STATUS_OBJECT = 12;        // u32: the player's hud_objects entry
inline constexpr uint32_t PR_START_PORT_CODE = 16;      // u8
inline constexpr uint32_t PR_END_PORT_CODE = 17;        // u8
inline constexpr uint32_t PR_CHARACTER = 18;            // u8: 0-3
inline constexpr uint32_t PR_MIN_CABINET_TYPE = 19;     // u8
inline constexpr uint32_t PR_TEXT_AREA = 20;            // u32: the player's text cells
inline constexpr uint32_t PR_OUTPUT_BIT = 37;           // u8: bit in player_output_bits
inline constexpr uint32_t PR_PROMPT_TIMER = 38;         // u8
inline constexpr uint32_t PR_LIVES = 48;                // u8
inline constexpr uint32_t PR_CONTINUES = 50;            // u16
inline constexpr uint32_t PR_START_TIME = 52;           // 6 bytes: uptime at join or continue
inline constexpr uint32_t PR_CONTINUE_FRAMES = 58;      // u8, with the digit above it
inline constexpr uint32_t PR_CONTINUE_DIGIT = 59;       // u8
inline constexpr uint32_t PR_SPECIAL_STOCK = 60;        // u8
inline constexpr uint32_t PR_SPECIAL_COST = 61;         // u8: written with the stock as one halfword
inline constexpr uint32_t PR_SETUP_BYTE = 64;           // u8: from player_setup_table
inline constexpr uint32_t PR_KEPT_STOCK = 65;           // u8
inline constexpr uint32_t PR_OUTPUT_BLINK_TIMER = 72;   // u16
inline constexpr uint32_t PR_OUTPUT_BLINK_MASK = 74;    // u8
inline constexpr uint32_t PR_LIVES_LOST = 76;           // u16
inline constexpr uint32_t PR_ITEMS_TAKEN = 78;          // u16: pick-ups taken
inline constexpr uint32_t PLAYER_RECORD_SIZE = 256;

}  // namespace game
