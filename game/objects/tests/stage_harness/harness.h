// What the stage build of tundra_headless lays out: its game-flow stand-in
// (stand_ins.cpp) builds a height map and places a walker with its shadow,
// and carries it through a scene clear; the test (stage_headless_test.cpp)
// works out from the descriptions what the dumps hold.
#pragma once

#include <cstdint>

namespace stage_harness {

// The walker's handler (walker.cpp): restore, gravity, motion, terrain step,
// animation step, display registration.
inline constexpr uint32_t WALKER = 0x0C1000;

// The map: floor (cell 64, ground 0x1000) but for a lower strip (cell 68,
// ground 0x1020) from x LOW_FROM up to the first wall, and two wall columns
// (cell 40, ground 0x0F40) at x WALL_1 and WALL_2 (8 wide).
inline constexpr uint8_t FLOOR_CELL = 64, LOW_CELL = 68, WALL_CELL = 40;
inline constexpr uint16_t LOW_FROM = 0x10B0, WALL_1 = 0x1100, WALL_2 = 0x1340;
inline constexpr uint16_t LOW_GROUND = 0x1020, WALL_GROUND = 0x0F40;

// Set up in the first game-flow call: the walker in the lowest actor_pool
// record (slots 8 and 9), placed on the ground at START_X (its depth from
// the synthetic placement table), walking right at VELOCITY; a mover in the
// first small_object_pool slot, which the scene clear does not carry.
inline constexpr unsigned WALKER_SLOT = 8, MOVER_SLOT = 128;
inline constexpr uint16_t START_X = 0x1090, START_DEPTH = 0x10C8;  // the table's flat 0x10C8
inline constexpr int16_t VELOCITY = 0x0100;
inline constexpr uint16_t CAMERA_X0 = 0x1000, CAMERA_Y0 = 0x1000, DEPTH_ORIGIN = 0x1000;
// Stage 21, where re-anchoring keeps the new position as the snapshot that
// the walker's next frame starts from.
inline constexpr uint8_t STAGE = 21;

// At game-flow call CLEAR_PASS the scene changes: the camera moves on by
// CAMERA_STEP in x (camera_target_x holds the old camera), camera_target_y
// and layer0_y differ by the lower strip's ground, and the scene clear of
// mode 2 (sub_1325D0) carries the walker, which then walks on to WALL_2.
inline constexpr uint16_t CLEAR_PASS = 400;
inline constexpr uint16_t CAMERA_STEP = 0x0200;
inline constexpr uint16_t NEW_CAMERA_TARGET_Y = 0x1F20, NEW_LAYER0_Y = 0x0F00;

}  // namespace stage_harness
