// What the module-C fighters build of tundra_headless lays out: its
// game-flow stand-in (stand_ins.cpp) puts a module-C fighter in slot 0 on
// a flat stage, waiting in state 61 for its entry, at module B's harness's
// places (harness/harness.h); the input script posts its request and its
// signal by poking its fields; the test (c_headless_test.cpp) works out the
// frames from the animation scripts.
#pragma once

#include "game/fighters/tests/harness/harness.h"

namespace fighters_c_harness {

using namespace fighters_harness;

}  // namespace fighters_c_harness
