// Fighter module C whole: a frame in each state (through its slot) and of
// each request (through the update) from a neutral fixture runs to its end;
// and the translated routines name no address of the module among the
// pending ones (the build's list).
#include <gtest/gtest.h>

#include <string>

#include "game/fighters/tests/c_hit_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_c_test;

class CModuleTest : public CHitTest {
  protected:
    static bool allowed(const guest_test::fatal_result &r) {
        return r.exit_status == 0;
    }
};

TEST_F(CModuleTest, AFrameInEachStateEndsOnlyOnTheRoadsLeftOpen) {
    std::string ends;
    for (int state = -2; state <= 69; state++) {
        SCOPED_TRACE(state);
        SetUp();
        pose(uint8_t(state), fighters::c::ANIM_STAND, 1, 5);
        const guest_test::fatal_result r = guest_test::fatal_run([this, state] { state_frame(state); });
        EXPECT_TRUE(allowed(r)) << r.exit_status << " " << r.error_output;
        if (r.exit_status != 0) ends += std::to_string(state) + " ";
    }
    EXPECT_EQ(ends, "");
}

TEST_F(CModuleTest, AFrameOfEachRequestEndsOnlyOnTheRoadsLeftOpen) {
    std::string ends;
    for (int request = -2; request <= 55; request++) {
        SCOPED_TRACE(request);
        SetUp();
        pose(STATE_STAND, fighters::c::ANIM_STAND, 1, 5);
        post(uint8_t(request), 0x12, 3, 8);
        const guest_test::fatal_result r = guest_test::fatal_run([this] { update(); });
        EXPECT_TRUE(allowed(r)) << r.exit_status << " " << r.error_output;
        if (r.exit_status != 0) ends += std::to_string(request) + " ";
    }
    // Requests 28 and 30 make the overlay effect and go on like the others.
    EXPECT_EQ(ends, "");
}

}  // namespace
