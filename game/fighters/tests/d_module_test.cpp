// Fighter module D whole: a frame in each state (through its slot) and of
// each request (through the update) from a neutral fixture runs to its end,
// or ends the run only on the road still open outside the module: request
// 56's slot, which is no branch.
#include <gtest/gtest.h>

#include <string>

#include "game/fighters/tests/d_reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;

class DModuleTest : public DReactionTest {
  protected:
    // The run's end is one of the roads left open.
    static bool allowed(const guest_test::fatal_result &r) {
        if (r.exit_status == 0) return true;
        if (r.exit_status != 3) return false;
        for (const std::string &road : {no_target(0x10D70A, 0x10D70D)})
            if (r.error_output == road) return true;
        return false;
    }
};

TEST_F(DModuleTest, AFrameInEachStateEndsOnlyOnTheRoadsLeftOpen) {
    unsigned ended = 0;
    for (int state = -2; state <= 68; state++) {
        SCOPED_TRACE(state);
        SetUp();
        pose(uint8_t(state), 0, 5);
        const guest_test::fatal_result r = guest_test::fatal_run([this, state] { handler(uint8_t(state), 0, 0); });
        EXPECT_TRUE(allowed(r)) << r.exit_status << " " << r.error_output;
        ended += r.exit_status != 0;
    }
    // State 28, the special, reaches the screen-wide attack's start only
    // from its start; the others run to their ends.
    EXPECT_EQ(ended, 0u);
}

TEST_F(DModuleTest, AFrameOfEachRequestEndsOnlyOnTheRoadsLeftOpen) {
    std::string ends;
    for (unsigned request = 0; request <= 56; request++) {
        SCOPED_TRACE(request);
        SetUp();
        pose(STATE_STAND, 0, 5, true, d::ANIM_STAND);
        post(uint8_t(request), 0x12, 3, 8);
        const guest_test::fatal_result r = guest_test::fatal_run([this] { update(); });
        EXPECT_TRUE(allowed(r)) << r.exit_status << " " << r.error_output;
        if (r.exit_status != 0) ends += std::to_string(request) + " ";
    }
    // Requests 28 and 30 make the overlay effect and go on; 56's slot is no
    // branch.
    EXPECT_EQ(ends, "56 ");
}

}  // namespace
