// What the module-C fighters build of tundra_headless lays out: its
// game-flow stand-in (stand_ins.cpp) puts a module-C fighter in slot 0 on
// a flat stage, waiting in state 61 for its entry, at module B's harness's
// places (harness/harness.h), and player 2's module-B fighter in slot 2
// TARGET_AHEAD in front of it, inactive until the script sets bit 15 of its
// flags (TARGET_ACTIVE_BYTE to 0x80) and alternate_stage_mode
// (ALTERNATE_MODE_BYTE to 1), which lets the contact scan reach the player
// objects; the input script posts its requests and its signal by poking
// its fields (and lays out a leap's partner the same way); the tests
// (c_headless_test.cpp, c_move_headless_test.cpp, c_headless_leap_test.cpp)
// work out the frames from the animation scripts.
#pragma once

#include "game/fighters/tests/harness/harness.h"

namespace fighters_c_harness {

using namespace fighters_harness;

}  // namespace fighters_c_harness
