// Fixture of the companion and lifting-event tests, on the stage fixture:
// frames of the executor alone (the display count stays as the objects
// left it), a small pool full but for its first records, and a trace of
// the instructions ticked.
#pragma once

#include <cstdint>

#include "game/stage/tests/stage_fixture.h"

namespace stage_companions_test {

using namespace stage_test;

inline constexpr uint32_t CAMERA_Y_FRACTION = 0x20AE04;  // camera_y_fixed's fraction half

class CompanionsTest : public StageTest {
  protected:
    void SetUp() override;
    // One frame of the executor; true when it came back balanced.
    bool run_frame();
    // Every small_object_pool record active but the first `left`.
    static void fill_small_pool(unsigned left);
    // From now on each instruction's address is noted until the next SetUp.
    void trace_ticks();
    bool ticked(uint32_t pc) const;
};

}  // namespace stage_companions_test
