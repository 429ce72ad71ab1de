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

}  // namespace objects
