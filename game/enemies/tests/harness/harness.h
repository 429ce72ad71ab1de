// What the enemies build of tundra_headless lays out: its game-flow stand-in
// (stand_ins.cpp) sets up stage 1's flat section with the camera at
// CAMERA_AT_X, one player in play and the spawn list of the synthetic set
// (ENEMY_HARNESS_SPAWN_LIST: a walk-in enemy waiting WALK_IN_WAIT frames,
// then an approach waiting for its turn) in trigger_list_pointer; the test
// (headless_test.cpp) works out the frames from the list.
#pragma once

#include <cstdint>

namespace enemies_harness {

inline constexpr uint16_t CAMERA_AT_X = 0x1000, CAMERA_AT_Y = 0x1000;
inline constexpr unsigned WALK_IN_WAIT = 30;

}  // namespace enemies_harness
