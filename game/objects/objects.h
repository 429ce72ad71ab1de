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
inline constexpr uint32_t SMALL_POOL_SLOTS = 127;
inline constexpr uint32_t SLOT_COUNT = 255;

// ---- animation
inline constexpr uint32_t SHAKE_OFFSET = 0x20AE30;        // s16: added to the height on the ground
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
inline constexpr uint32_t STAGE_STATS_POINTER = 0x20A000;   // long: the stage's next statistics counter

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
inline constexpr uint32_t ALTERNATE_STAGE_MODE = 0x20AD65;  // byte: non-zero reaches the player objects too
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
inline constexpr uint32_t IDLE_PLAYER_COUNT = 0x20ACB9;      // byte
inline constexpr uint32_t ACTIVE_PLAYER_COUNT = 0x20ACA6;    // byte: players in play
inline constexpr uint32_t SEQUENCE_STEP = 0x20AC90;          // byte
inline constexpr uint32_t SETTING_CREDITS_TO_START = 0x20B316;  // byte
inline constexpr uint32_t SETTING_PLAYER_ENERGY = 0x20B31C;  // byte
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

}  // namespace objects
