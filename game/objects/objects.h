// Guest addresses of the object engine's own globals and tables, shared by
// the routine files of game/objects/. Only addresses: every access still goes
// through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/globals.h"

namespace objects {

using namespace game;

// ---- groups of object_slots handed out by the allocators
inline constexpr uint32_t ACTOR_POOL_LAST = 0x204060;   // the highest record of actor_pool (slots 102-103)
inline constexpr uint32_t ACTOR_POOL_RECORDS = 48;
inline constexpr uint32_t AUX_ACTOR_RECORDS = 2;        // only slots 104-107 are handed out
inline constexpr uint32_t SLOT_COUNT = 255;

// ---- animation
inline constexpr uint32_t BOB_OFFSET = 0x20AD22;          // s8: subtracted on stage 9
inline constexpr uint32_t STAGE_SECTION_STEP = 0x20AD44;  // byte
inline constexpr uint32_t BOB_STAGE = 9;
inline constexpr uint32_t BOB_SAVED_HEIGHT = 0x1030;

// ---- sine and cosine, time records
inline constexpr uint32_t SINE_TABLE = 0x131C46;          // 257 entries of two s16: sine, cosine
inline constexpr uint32_t SHORTEST_TIME = 0x701F28;       // time_record kept by sub_131A41
inline constexpr uint32_t LONGEST_TIME = 0x701F22;        // time_record kept by sub_131A6B

// ---- section-advance waiter
inline constexpr uint32_t WAITER_HANDLER = 0x13386F;
inline constexpr uint32_t SECTION_WATCH_ACTIVE = 0x20AD42;  // byte
inline constexpr uint32_t SPAWN_COUNT = 0x20AD24;           // halfword
inline constexpr uint32_t SPAWN_TURN_COUNTER = 0x20AD28;    // halfword

// ---- enemy registry and player chasers
inline constexpr uint32_t ENEMY_TABLE = 0x20AE60;     // 16 enemy_records of 10 bytes
inline constexpr uint32_t ENEMY_RECORDS = 16;
inline constexpr uint32_t ENEMY_RECORD_SIZE = 10;
inline constexpr uint32_t ENEMY_SLOT = 8;             // u8: the enemy's slot number, 0 = free
inline constexpr uint32_t ENEMY_NEAREST = 9;          // u8: nearest player 1-4, 0 = none
inline constexpr uint32_t PLAYER_CHASERS = 0x20AE58;  // four halfwords, one per player index
inline constexpr uint32_t SECONDS_COUNT = 0x20AD02;   // byte after frame_counter

// ---- contact, area checks and sparks; damage, gauges and status cells;
// link table, holds, trails and small effects
inline constexpr uint32_t ACTOR_RECORDS_SCANNED = 48;        // actor_pool from 0x2005A0
inline constexpr uint32_t WITH_PLAYER_RECORDS = 52;          // the four player records, then actor_pool
inline constexpr uint32_t AREA_RECORDS = 58;                 // slots 0-115 from 0x2000A0
inline constexpr uint32_t AREA_ACTOR_RECORDS = 54;           // slots 8-115 from 0x2005A0
inline constexpr uint32_t SPARK_KIND_TABLE = 0x0669AB;       // bytes by the signed request; 0xFF = no spark
inline constexpr uint32_t SPARK_SCRIPT_TABLE = 0x066954;     // longs by spark kind; palette id in front of each
inline constexpr uint32_t SPARK_HANDLER = 0x06627C;
inline constexpr uint32_t ENEMY_ATTACK_TABLE = 0x074B42;     // longs by attack index, -1 in front
inline constexpr uint32_t MOVING_HIT_TYPE = 75;
inline constexpr uint32_t MOVING_REQUEST = 14;
inline constexpr uint32_t HOLD_STATE_MASK = 0x0018D403;      // states 0, 1, 10, 12, 14, 15, 19, 20
inline constexpr uint32_t HELD_REQUEST = 25;
inline constexpr uint32_t HOLD_PARTNERS = 230;               // target +230..+233: the partners' slot numbers
inline constexpr uint32_t HOLD_SCRATCH = 152;                // target +152..: the partners' addresses (low halfwords)
inline constexpr uint32_t LINK_TABLE = 0x20AE48;             // 8 entries: source slot, claiming slot
inline constexpr uint32_t LINK_ENTRIES = 8;
inline constexpr uint32_t TRAIL_HISTORY = 0x20B800;          // 256 bytes a character: 64 (x, height) halfword pairs
inline constexpr uint32_t TRAIL_HANDLER = 0x135082;
inline constexpr uint32_t TRAIL_STATE = 8;                   // the fighter state the trails follow
inline constexpr uint32_t TRAIL_BLOCK = 52;                  // u32: the fighter's trail_history block
inline constexpr uint32_t TRAIL_DELAY = 58;                  // u8: frames before the first entry shows
inline constexpr uint32_t TRAIL_INDEX = 59;                  // u8: the entry shown (in the fighter: written)
inline constexpr uint32_t TRAIL_DX = 74;                     // s16: x offset of the frame shown
inline constexpr uint32_t TRAIL_DZ = 86;                     // s16: height offset of the frame shown
inline constexpr uint32_t TRAIL_PARTS = 126;                 // u8: 1 when part sprites are shown
inline constexpr uint32_t SPLASH_HANDLER = 0x1351D8;
inline constexpr uint32_t SMALL_EFFECT_HANDLER = 0x135313;
inline constexpr uint32_t SPLASH_SCRIPT = 0x1356F4;          // palette id 250
inline constexpr uint32_t SPLASH_STEP8_SCRIPT = 0x13570E;    // palette id 261
inline constexpr uint32_t SMALL_EFFECT_SCRIPT = 0x1357AC;    // palette id 231
inline constexpr uint32_t GAUGE_HANDLER = 0x13419A;
inline constexpr uint32_t GAUGE_SPRITES = 0x1356CC;          // by gauge kind: sprite id, palette id
inline constexpr uint32_t GAUGE_FIRST_CELLS = 0x135660;      // by fill 0-8: lower-row cell, upper-row cell
inline constexpr uint32_t GAUGE_MIDDLE_CELLS = 0x135684;     // by fill 1-8
inline constexpr uint32_t GAUGE_LAST_CELLS = 0x1356A8;       // by fill 1-8
inline constexpr uint32_t GAUGE_BAR = 0x31FC0E;              // upper row; the lower row 128 bytes on
inline constexpr uint32_t GAUGE_X = 0x102F, GAUGE_DEPTH = 0x10D3;
inline constexpr uint32_t LIVES_ICON_TILES = 0x13424C;       // halfword cell by character
inline constexpr uint32_t VITALITY_BAR_CELLS = 0x1342B8;     // 20 bytes a level: 5 upper, then 5 lower cells
inline constexpr uint32_t HELD_POSE_OFFSETS = 0x135584;      // 2 bytes a pose 1-4: orient XOR, s8 depth
inline constexpr uint32_t HELD_STATE = 22;

// ---- player_record fields used here
inline constexpr uint32_t PLAYER_CONTROLS = 4;       // u32: the player's lane bytes in controls_record
inline constexpr uint32_t PLAYER_CHARACTER = 18;     // u8
inline constexpr uint32_t PLAYER_TEXT_AREA = 20;     // u32: text-layer address of the status area
inline constexpr uint32_t PLAYER_LIVES = 48;         // u8
inline constexpr uint32_t PLAYER_CONTINUES = 50;     // u16
inline constexpr uint32_t PLAYER_SETUP_BYTE = 64;    // u8
inline constexpr uint32_t PLAYER_TRAIL_BLOCK = 252;  // u32
inline constexpr uint32_t CONTROLS_EDGE = 4;         // the edge lane, 4 bytes after the held lane
// ---- placement and terrain, scene clears, zones and the second task
inline constexpr uint32_t CAMERA_TARGET_Y = 0x20AC9E;      // halfword: the camera's goal
inline constexpr uint32_t LAYER0_SCROLL_Y = 0x20AE14;      // halfword: layer_scroll_now.layer0_y
inline constexpr uint32_t STAGE_BOUNDS_POINTER = 0x20AD50; // long: the stage's ROM stage_bounds record
inline constexpr uint32_t BOUNDS_CAMERA_Y_MIN = 0;         // stage_bounds: three pointers to bounds_point lists
inline constexpr uint32_t BOUNDS_CAMERA_Y_MAX = 4;
inline constexpr uint32_t BOUNDS_PLACEMENT_DEPTH = 8;
inline constexpr uint32_t BOUNDS_POINT_SIZE = 6;           // u16 x, u16 value, s8 divisor, s8 multiplier
inline constexpr uint32_t STAGE_MAP_RING = 0x20C000;       // 128 columns of 64 ground cells
inline constexpr uint32_t STAGE_MAP_RING_END = 0x20E000;
inline constexpr uint32_t MAP_COLUMN_SIZE = 64;
inline constexpr uint32_t MAP_X_ORIGIN = 3744;             // x of column 0's cells, less 8 per column
inline constexpr uint32_t MAP_DEPTH_ORIGIN = 4096;
inline constexpr uint32_t MAP_GROUND_BASE = 3584;          // ground height of cell value 0; 8 more per unit
inline constexpr uint32_t FLAT_SECTION = 5;                // section_state of the flat-floor sections
inline constexpr uint32_t FLOOR = 0x1000;                  // the flat floor's height
inline constexpr uint32_t OBJECT_RELEASE_COUNT = 0x20AD45; // byte: flags-bit-3 objects carried
inline constexpr uint32_t ORBE_MARKER = 0x4F524245;        // "ORBE" from the top byte down, the long at +152
inline constexpr uint32_t KEPT_DEPTH_LIMIT = 0x1118;       // objects this deep or deeper are not kept
inline constexpr uint32_t ACTOR_SCENE_MODE = 0x20AD26;     // byte 0-8: the automatic walk's case
inline constexpr uint32_t AUTO_WALK_SLOTS = 0x134A52;      // 9 branch slots of 3 bytes
inline constexpr uint32_t AUTO_WALK_MODES = 9;
inline constexpr uint32_t EDGE_LINE_BASE = 0x20ACAC;       // halfwords: the entrance line
inline constexpr uint32_t EDGE_LINE_DIV = 0x20ACAE;
inline constexpr uint32_t EDGE_LINE_MUL = 0x20ACB0;
inline constexpr uint32_t EDGE_LINE_MODE = 0x20ACB2;       // byte: 0 walk in, 1 hold, 2 or more release
inline constexpr uint32_t ENTRANCE_DEPTH = 0x1118;
inline constexpr uint32_t CONTROLS_DOUBLE_TAP = 36;        // controls_record lane: the run request
inline constexpr uint32_t PLAYER_CONTROL_WORD = 8;         // player_record: address of the control byte
inline constexpr uint32_t PLAYER_OUTPUT_BLINK_TIMER = 72;  // player_record: halfword
inline constexpr uint32_t SLOT2 = OBJECT_SLOT_SIZE;        // the second slot's offset in an actor_record
inline constexpr uint32_t DEFAULT_TASK2 = 0x064E51;        // second task handlers

// ---- paired objects, the special-stock item and pick-ups
inline constexpr uint32_t PAIRED_MODE_TABLE = 0x0669D0;      // 12 bytes a mode: anim, long at +84, palette id, sounds
inline constexpr uint32_t PAIRED_MODE_SIZE = 12;
inline constexpr uint32_t PAIRED_LAUNCH_OFFSETS = 0x066A0C;  // s8 dx, s8 dh; mode entries 5-7 lie on it
inline constexpr uint32_t PAIRED_WAIT = 0x06505A;            // handlers
inline constexpr uint32_t PAIRED_FLY = 0x06507B;
inline constexpr uint32_t PAIRED_BURST = 0x06519F;
inline constexpr uint32_t PAIRED_FALL = 0x065203;
inline constexpr uint32_t PAIRED_LIE = 0x06525E;
inline constexpr uint32_t THROWN_HANDLER = 0x074775;         // the enemy engine's thrown object
inline constexpr uint32_t BURST_SCRIPT = 0x066AA6;           // simple_anim_scripts: mode 0's burst
inline constexpr uint32_t LANDED_SCRIPT = 0x066AC6;
inline constexpr uint32_t BURST2_SCRIPT = 0x066ACE;          // mode 2's burst
inline constexpr uint32_t STOCK_ITEM_HANDLER = 0x06531F;
inline constexpr uint32_t PICKUP_HANDLER = 0x0653A8;
inline constexpr uint32_t STOCK_ITEM_SPRITE = 4075;
inline constexpr uint32_t PICKUP_REQUEST = 42;
inline constexpr uint32_t TAKER_STATE = 30;                  // the taker's pick-up state
inline constexpr uint32_t STOCK_LIMIT = 99;

// ---- the leave-play object and its shards
inline constexpr uint32_t LEAVE_PLAY_HANDLER = 0x06634D;
inline constexpr uint32_t LEAVE_PLAY_SCRIPTS = 0x066AF4;     // one simple_anim_script of 8 bytes by character
inline constexpr uint32_t LEAVE_PLAY_BURST = 0x066B14;
inline constexpr uint32_t SHARD_TABLE = 0x066B52;            // 4 entries: sprite, s8 dx, s8 dh, vel_x, vel_height
inline constexpr uint32_t SHARD_HANDLER = 0x066544;
inline constexpr uint32_t SHARD_COUNT = 4;
inline constexpr uint32_t ENTRY_STATE = 61;                  // the fighter's entry state

}  // namespace objects
