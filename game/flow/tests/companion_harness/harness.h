// What the companion build of tundra_headless lays out: its game-flow
// stand-in (stand_ins.cpp) makes a generic companion beside player 1's
// fighter in the alternate stage mode on stage 1 and drives it; the test
// (companion_headless_test.cpp) checks the last dump against it.
#pragma once

#include <cstdint>

namespace companion_harness {

// Set up in the first game-flow call (frame_counter 0), after the slots are
// cleared and numbered and the floor is laid.
inline constexpr uint16_t CAMERA = 0x1000, CAMERA_DEPTH = 0x1000;
inline constexpr unsigned FIGHTER_SLOT = 0;        // player 1: releases the companion
inline constexpr unsigned TAKER_SLOT = 2;          // player 2: takes it
inline constexpr unsigned COMPANION_SLOT = 102;    // actor_pool, highest first
inline constexpr unsigned EFFECT_SLOT = 128;       // the landing effect, small pool
inline constexpr uint8_t VARIANT = 3;
inline constexpr uint8_t FIGHTER_RAND_BYTE = 2;    // the companion blinks
inline constexpr uint16_t FIGHTER_X = 0x10A0, FIGHTER_DEPTH = 0x1070;
inline constexpr uint16_t FIGHTER_PART3_PALETTE = 0x0123;
inline constexpr int TAKER_DX = -20, TAKER_DDEPTH = 11;  // from the companion's saved position
// Later frames (frame_counter at the call):
inline constexpr uint16_t THROW_FRAME = 60;    // a request posted: the companion throws
inline constexpr uint16_t TAKE_FRAME = 120;    // player 2 presses button 4 beside it
inline constexpr uint16_t LEAVE_FRAME = 200;   // player 2 lets go, the camera moves 0x400 on: off the display
inline constexpr uint16_t CAMERA_AWAY = CAMERA + 0x400;

}  // namespace companion_harness
