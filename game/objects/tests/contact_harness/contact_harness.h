// What the contact build of tundra_headless lays out: its game-flow stand-in
// (stand_ins.cpp) places these objects, runs them and their attacks every
// frame and consumes the hits they post; the test (contact_headless_test.cpp)
// works out from them what the last dump must hold.
#pragma once

#include <cstdint>

namespace contact_harness {

// The fighter (player object 0, player record 0) attacks every frame of
// its attack frame with the area check; its script's frames last 3 and 1.
inline constexpr unsigned FIGHTER_SLOT = 0;
inline constexpr uint16_t FIGHTER_X = 0x1000, FIGHTER_DEPTH = 0x1100;
inline constexpr uint8_t FIGHTER_VITALITY = 96;
inline constexpr uint8_t FIGHTER_LIVES = 3;
// Targets: a byte-vitality actor and a record with a gauge (halfword
// vitality, hit_flags bits 6 and 7), both facing right like the fighter.
inline constexpr unsigned TARGET_SLOT = 8;
inline constexpr uint16_t TARGET_X = 0x1010, TARGET_DEPTH = 0x1104;
inline constexpr uint8_t TARGET_VITALITY = 200;
inline constexpr unsigned GAUGE_RECORD_SLOT = 10;
inline constexpr uint16_t GAUGE_RECORD_X = 0x1028, GAUGE_RECORD_DEPTH = 0x10FE;
inline constexpr uint16_t GAUGE_RECORD_VITALITY = 400;
inline constexpr uint8_t GAUGE_KIND = 2;
inline constexpr uint8_t PLAYERS_IN_PLAY = 2;  // active_player_count: the record's damage doubled
// The enemy faces left and hits the fighter with its group check on the
// attack frame of its script (frames of 30 and 1).
inline constexpr unsigned FOE_SLOT = 12;
inline constexpr uint16_t ENEMY_X = 0x1030, ENEMY_DEPTH = 0x1102;
inline constexpr uint8_t ENEMY_VITALITY = 150;
inline constexpr uint16_t HEIGHT = 0x1000;
inline constexpr uint16_t CAMERA_X = 0x0F80, CAMERA_Y = 0x1000;

}  // namespace contact_harness
