// What the objects build of tundra_headless lays out: its game-flow stand-in
// (stand_ins.cpp) places these objects and the test (headless_test.cpp)
// computes from them what the last dump must hold.
#pragma once

#include <cstdint>

namespace harness {

// Set up in the first game-flow call (frame_counter 0), after the slots are
// cleared and numbered:
inline constexpr unsigned WAITER_SLOT = 8;     // actor_pool, lowest first
inline constexpr uint16_t WAITER_PACKED = 0x3064;  // section state 3 after 100 + 8 frames
inline constexpr uint16_t WAITER_TARGET_X = 0x0234;
inline constexpr unsigned ANIMATOR_SLOT = 102;  // actor_pool, highest first: handler sub_133B2B
inline constexpr uint8_t ANIMATOR_ORIENT = 8;   // facing left
inline constexpr uint8_t ANIMATOR_STATE = 5;
inline constexpr uint16_t ANIMATOR_X = 0x1400, ANIMATOR_DEPTH = 0x10A0, ANIMATOR_HEIGHT = 0x1000;
inline constexpr unsigned MOVER_SLOT = 128;     // small pool: handler sub_130C50
inline constexpr uint32_t MOVER_START[3] = {0x10000000, 0x10800000, 0x0F000000};  // x, depth, height
inline constexpr int16_t MOVER_VELOCITY[3] = {0x0123, -0x45, 0x0010};
inline constexpr unsigned APPROACHER_SLOT = 129;  // handler sub_130C7A, speeds from 0
inline constexpr int16_t APPROACH_TARGET[3] = {0x0300, -0x0200, 0x0800};  // x, depth, height
inline constexpr uint16_t APPROACH_STEP[3] = {1, 3, 0x40};
inline constexpr unsigned EFFECT_SLOT = 130;    // resting effect (sub_09A02D), owner the animator
inline constexpr uint8_t EFFECT_PHASES = 3;
inline constexpr uint16_t EFFECT_X = 0x0080, EFFECT_DEPTH = 0x0060, EFFECT_HEIGHT = 0x1000;
inline constexpr uint16_t EFFECT_PALETTE = 9;
// Players 1 and 2 (slots 0 and 2, handler sub_134B6C) at their saved positions.
inline constexpr uint16_t PLAYER_X[2] = {0x1100, 0x1200}, PLAYER_DEPTH[2] = {0x1080, 0x10C0};
inline constexpr uint8_t SECONDS = 0x2B;        // the game step's seconds count, never counted here

// At frame_counter SPAWN_FRAME three enemies (handler sub_134878) take
// actor_pool records and the registry.
inline constexpr uint16_t SPAWN_FRAME = 240;
inline constexpr unsigned ENEMIES = 3;
inline constexpr uint16_t ENEMY_X[ENEMIES] = {0x10C0, 0x1130, 0x1230};
inline constexpr uint16_t ENEMY_DEPTH[ENEMIES] = {0x1088, 0x1070, 0x10C8};

}  // namespace harness
