// What the module-C fighters build of tundra_headless lays out: its
// game-flow stand-in (stand_ins.cpp) puts a module-C fighter in slot 0 on
// a flat stage, waiting in state 61 for its entry; the input script posts
// its request and its signal by poking its fields; the test
// (c_headless_test.cpp) works out the frames from the animation scripts.
#pragma once

#include <cstdint>

namespace fighters_c_harness {

inline constexpr uint16_t X = 0x10A0, DEPTH = 0x10F0, HEIGHT = 0x1000;
inline constexpr uint16_t CAMERA_AT_X = X - 160, CAMERA_AT_Y = DEPTH - 200;
inline constexpr uint8_t VITALITY = 48;
inline constexpr uint32_t TEXT_AREA = 0x31F084;
// The fighter's fields the script pokes.
inline constexpr uint32_t REQUEST_BYTE = 0x2000A0 + 113;
inline constexpr uint32_t SIGNAL_BYTE = 0x2000A0 + 57;

}  // namespace fighters_c_harness
