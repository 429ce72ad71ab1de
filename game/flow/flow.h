// Guest addresses of the game flow's own globals and ROM tables, shared by
// the routine files of game/flow/, and the kernel's settings and coin
// globals that the flow reads. Only addresses: every access still goes
// through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/globals.h"

namespace flow {

using namespace game;

// ---- the game flow's state
inline constexpr uint32_t FADE_COMMAND = 0x20AC0D;         // byte: mixer fade to start, 1 in, 0 out
inline constexpr uint32_t STAGE_START_TOGGLE = 0x20AC2E;   // byte: bit 0 picks the port code of a stage start
inline constexpr uint32_t GAME_START_TIME = 0x20AC30;      // 6 bytes: uptime copy, then the game's duration
inline constexpr uint32_t MODE_FRAME_ROUTINE = 0x20ACA0;   // long: the attract mode's per-frame routine
inline constexpr uint32_t MARKER_PARAM = 0x20ACA8;         // halfword
inline constexpr uint32_t GAME_SECONDS = 0x20AD02;         // byte
inline constexpr uint32_t FRAME_IN_SECOND = 0x20AD03;      // byte: 0-59
inline constexpr uint32_t ACTOR_ACTIVITY_MARK = 0x20AD41;  // byte
inline constexpr uint32_t IDLE_COUNTDOWN = 0x20AD46;       // halfword: seconds until the edge wave
inline constexpr uint32_t DEMO_SPOT_BITS = 0x20AD56;       // halfword: bytes 1-2 of spot_bits
inline constexpr uint32_t WIPE_CENTRE_INDEX = 0x20AD59;    // byte
inline constexpr uint32_t PALETTE_ANIMATION = 0x20BC00;    // long: set, running byte, block count
inline constexpr uint32_t STAGE_STATISTICS = 0x20A004;     // 64 bytes (32 halfwords) per stage
inline constexpr uint32_t LAYER_CONTROL_SHADOW = 0x20B002;  // video_register_shadow.layer_control
inline constexpr uint32_t ATTRACT_PALETTE_ENTRY = 0x609C00;  // halfword of palette RAM
inline constexpr uint32_t PLAYER1_BLINK_TIMER = 0x20B448;  // player_record.output_blink_timer of players 1, 2
inline constexpr uint32_t PLAYER2_BLINK_TIMER = 0x20B548;

// ---- kernel globals and settings read here
inline constexpr uint32_t COIN_BLOCK_MARK = 3;
inline constexpr uint32_t CONTROLS_PRESSED = 0x20AC54;    // controls_record.pressed lane

// ---- bookkeeping block
inline constexpr uint32_t BOOKED_GAMES = 0x701F0E;        // halfword
inline constexpr uint32_t UPTIME = 0x701F10;              // time_record
inline constexpr uint32_t TOTAL_GAME_TIME = 0x701F16;
inline constexpr uint32_t TOTAL_PLAYER_TIME = 0x701F1C;
inline constexpr uint32_t ENDED_GAMES = 0x701F2C;         // halfword
inline constexpr uint32_t PLAY_TIME_HISTOGRAM = 0x701F3C;  // 12 halfwords

// ---- text layer

// ---- program ROM tables
inline constexpr uint32_t DEMO_SETUP_TABLE = 0x100E48;    // 3 branch slots
inline constexpr uint32_t WIPE_STATE_TABLE = 0x101CBD;    // 4 branch slots by wipe variant
inline constexpr uint32_t HUD_REQUEST_TABLE = 0x1020AA;   // 6 branch slots by request
inline constexpr uint32_t HUD_STATE_TABLE = 0x1020BC;     // 3 branch slots by state
inline constexpr uint32_t HUD_MESSAGE_LISTS = 0x1020E0;   // 10 longs
inline constexpr uint32_t HUD_ANIM_SCRIPTS = 0x102108;    // longs
inline constexpr uint32_t TEXT_COIN_REQUEST = 0x10240E;
inline constexpr uint32_t TEXT_COINS_SHORT = 0x102424;
inline constexpr uint32_t TEXT_START_REQUEST = 0x10243A;
inline constexpr uint32_t TEXT_CREDITS_NOTICE = 0x102450;
inline constexpr uint32_t TEXT_ATTRACT_TOP = 0x102466;
inline constexpr uint32_t TEXT_ATTRACT_BOTTOM = 0x10247C;
inline constexpr uint32_t TEXT_CREDIT_LABEL = 0x1024A6;
inline constexpr uint32_t TEXT_FREE_PLAY = 0x1024AE;      // two lines
inline constexpr uint32_t TEXT_STAGE_LATE = 0x1024C6;
inline constexpr uint32_t TEXT_STEP_SELECT = 0x1024DB;
inline constexpr uint32_t MODE_TABLE = 0x1024EC;          // 6 x (start routine, per-frame routine)
inline constexpr uint32_t WIPE_CENTRE_TABLE = 0x10251C;   // halfword line, halfword column
inline constexpr uint32_t PORTRAIT_TABLE = 0x102530;      // 40 bytes per character
inline constexpr uint32_t GAME_OVER_OBJECTS = 0x1025D0;   // 3 x 10 bytes
inline constexpr uint32_t STEP_WORD_TABLE = 0x10260A;     // 48 halfwords
inline constexpr uint32_t STEP_STAGE_TABLE = 0x10266A;    // 48 bytes
inline constexpr uint32_t STEP_SCENE_TABLE = 0x10269A;    // 48 bytes
inline constexpr uint32_t STAGE_PALETTE_SET_TABLE = 0x1026CA;  // a byte per stage
inline constexpr uint32_t FADE_IN_KIND_MASK = 0x1026EC;   // a bit per stage: clear = wipe
inline constexpr uint32_t FADE_OUT_KIND_MASK = 0x1026F2;
inline constexpr uint32_t SCENE_TABLE = 0x1026F8;         // 3-byte branch slots

// ---- the window wipe
inline constexpr uint32_t WIPE_HANDLER = 0x101CA1;
inline constexpr uint32_t WIPE_SPRITE = 1654;
inline constexpr uint32_t WIPE_PALETTE = 7;
inline constexpr uint32_t WIPE_FRAMES = 33;
inline constexpr uint32_t WIPE_STEP = 10;
inline constexpr uint32_t WIPE_DEPTH = 767;
inline constexpr uint32_t MIXER_OFFSET_SELECT_HIGH = 0x61003F;  // byte
inline constexpr uint32_t MIXER_COLOUR_OFFSETS = 0x610040;      // 3 halfwords
// Fields of the wipe object beyond the object_slot names.
inline constexpr uint32_t WIPE_FRAMES_LEFT = 56;    // u16
inline constexpr uint32_t WIPE_CENTRE_COLUMN = 64;  // u16
inline constexpr uint32_t WIPE_CENTRE_LINE = 68;    // u16
inline constexpr uint32_t WIPE_RECORD = 70;         // 16 bytes: a sprite_clip_entry
inline constexpr uint32_t WIPE_TOP = 78, WIPE_BOTTOM = 80, WIPE_LEFT = 82, WIPE_RIGHT = 84;
inline constexpr uint32_t WIPE_STEP_FIELD = 86;     // u16
inline constexpr uint32_t WIPE_WORK_LEFT = 88, WIPE_WORK_RIGHT = 90, WIPE_WORK_TOP = 92, WIPE_WORK_BOTTOM = 94;
inline constexpr uint32_t WIPE_WIDTH_FIELD = 152, WIPE_HEIGHT_FIELD = 154;

// ---- the status objects (first slot of each hud_objects entry)
inline constexpr uint32_t STATUS_HANDLER = 0x101E19;
inline constexpr uint32_t STATUS_DEPTH = 0x100F;
inline constexpr uint32_t STATUS_DEPTH_STAGE0 = 0x10C7;
inline constexpr uint32_t STATUS_FIXED_SPRITE = 1647;
inline constexpr uint32_t STATUS_FIXED_PALETTE = 400;
inline constexpr uint32_t STATUS_LIST_INDEX = 57;     // u8
inline constexpr uint32_t STATUS_KEPT_FRAME = 58;     // u8
inline constexpr uint32_t STATUS_MESSAGE_LIST = 70;   // u32
inline constexpr uint32_t STATUS_COINS = 108;         // u16: the coin block's halfword last seen
inline constexpr uint32_t STATUS_ALTERNATE = 110;     // u8
inline constexpr uint32_t STATUS_MESSAGE = 114;       // u8
inline constexpr uint32_t STATUS_KEPT_PALETTE_ID = 140;    // u16
inline constexpr uint32_t STATUS_KEPT_PALETTE_SLOT = 144;  // u8

// ---- the companion
inline constexpr uint32_t COMPANION_HANDLER = 0x071487;
inline constexpr uint32_t COMPANION_STATE_TABLE = 0x0718DB;      // 6 branch slots by state
inline constexpr uint32_t COMPANION_STATES = 6;
inline constexpr uint32_t COMPANION_PALETTE_TABLE = 0x0718F0;    // halfword palette ids by variant
inline constexpr uint32_t COMPANION_PALETTE_CYCLE = 0x0718FA;    // 16 halfword palette ids
inline constexpr uint32_t COMPANION_START_TABLE = 0x07191A;      // longs by character
inline constexpr uint32_t COMPANION_STATE0_SCRIPTS = 0x07192A;   // longs by variant
inline constexpr uint32_t COMPANION_STATE2_SCRIPTS = 0x07197A;
inline constexpr uint32_t COMPANION_STATE4_SCRIPTS = 0x07209A;   // also the bound of the palette step
inline constexpr uint32_t COMPANION_RESTATE2_SCRIPTS = 0x0720AE;
inline constexpr uint32_t COMPANION_RESTATE3_SCRIPTS = 0x0720C2;
inline constexpr uint32_t THROWN_START_TABLE = 0x092EB0;         // longs by bits 4-7 of saved_orient
inline constexpr uint32_t LANDING_EFFECT_SCRIPTS = 0x09B72C;     // longs
inline constexpr uint32_t LANDING_EFFECT_INDEX = 3;
inline constexpr uint32_t RESTING_EFFECT_HANDLER = 0x09A02D;
inline constexpr uint32_t COMPANION_PALETTE = 212;
inline constexpr uint32_t LANDING_EFFECT_PALETTE = 407;
inline constexpr uint32_t COMPANION_STEP_SOUND = 171;
inline constexpr uint32_t COMPANION_OWN_PALETTE_ID = ACTOR_TASK2_FLAGS + OBJ_PART2_PALETTE_ID;  // u16 at +300
inline constexpr uint32_t COMPANION_LANDING_STAGE = 1;
inline constexpr uint32_t COMPANION_NEAR = 48;                   // x-plus-depth distance to a player
inline constexpr uint32_t COMPANION_THROW_DX = 27;

// ---- the selection carousel
inline constexpr uint32_t RESULT_PLAYER_COUNT = 0x20AD69;        // byte: set by the result scene
inline constexpr uint32_t RESULT_STAGE_WORD = 0x0700;            // stage_word of the result scene
inline constexpr uint32_t CAROUSEL_FIGURE_PALETTES = 0x064002;   // halfword palette ids by character
inline constexpr uint32_t CAROUSEL_FIGURE_SPRITES = 0x06400A;    // halfword sprite ids by character
inline constexpr uint32_t RESULT_FIGURE_SPRITES = 0x064012;      // halfword sprite ids by character
inline constexpr uint32_t RESULT_EXTRA_OBJECTS = 0x06401A;       // 3 x (x factor, palette id, sprite id)
inline constexpr uint32_t RESULT_FIGURE_TABLE = 0x06403B;        // 4 branch slots by record index
inline constexpr uint32_t CAROUSEL_COLUMN_TABLE = 0x064137;      // signed bytes by (owner x - 4096) / 80
inline constexpr uint32_t CAROUSEL_POSITIONS = 0x06413B;         // 10 bytes by ring position
inline constexpr uint32_t CAROUSEL_BASE_PALETTES = 0x0641A6;     // 9 halfword palette ids by zoom step
inline constexpr uint32_t CAROUSEL_CHARACTER_PALETTES = 0x0641B8;  // 9 halfwords per character
inline constexpr uint32_t CAROUSEL_STATE_TABLE = 0x06420F;       // 7 branch slots by state
inline constexpr uint32_t CAROUSEL_STATES = 7;
inline constexpr uint32_t CAROUSEL_TURN_SPEEDS = 0x0643EC;       // 8 bytes by ring position
inline constexpr uint32_t CAROUSEL_BASE_HANDLER = 0x064200;
inline constexpr uint32_t CAROUSEL_FIGURE_HANDLER = 0x06440C;
inline constexpr uint32_t CAROUSEL_SIDE_HANDLER = 0x064483;
inline constexpr uint32_t RESULT_EXTRA_HANDLER = 0x0644EF;
inline constexpr uint32_t CAROUSEL_BASE_SPRITE = 1890;
inline constexpr uint32_t CAROUSEL_SIDE_SPRITE = 1889;
inline constexpr uint32_t CAROUSEL_BASE_PALETTE = 480;
inline constexpr uint32_t CAROUSEL_DROP_HEIGHT = 0x0F80;         // where records drop in from and fly to
inline constexpr uint32_t CAROUSEL_RING_DEPTH = 0x1070;          // centre of the ring while turning
inline constexpr uint32_t CAROUSEL_RING_HEIGHT = 0x1000;
inline constexpr uint32_t CAROUSEL_MIRROR_X = 0x10A0;            // figures left of it are mirrored
inline constexpr uint32_t RESULT_CHOSEN_X = 0x1028;              // where the one player's figure slides
// Fields of a carousel record's base beyond the object_slot names.
inline constexpr uint32_t CAROUSEL_LAST_MOVE = 56;     // u8: frames of the chosen record's slide
inline constexpr uint32_t CAROUSEL_FLIGHT = 59;        // u8: frames of the drop-in or fly-away
inline constexpr uint32_t CAROUSEL_ZOOM_STEP = 88;     // s16 per frame while turning
inline constexpr uint32_t CAROUSEL_SHOWN = 110;        // u8: character (or record index in the result scene)
inline constexpr uint32_t CAROUSEL_COLUMN_SIGN = 127;  // s8
inline constexpr uint32_t CAROUSEL_RING = 128;         // u8: ring position, 0xFF flying away
inline constexpr uint32_t CAROUSEL_ANGLE = 130;        // u16: 2048 a turn
inline constexpr uint32_t CAROUSEL_ANGLE_STEP = 132;   // s16 per frame while turning
// Fields of the carousel's owner (the title selection object) that it reads.
inline constexpr uint32_t CAROUSEL_OWNER_ROLL_FRAMES = 58;  // u8: bit 0 slows the angle
inline constexpr uint32_t CAROUSEL_OWNER_RECORDS = 112;     // 4 longs: the carousel records, 0 = none
inline constexpr uint32_t CAROUSEL_OWNER_STEP = 129;        // s8: the roll step the records follow

}  // namespace flow
