// The product's dispatch table has rows for the companion's handler, which
// the creation installs by address, and for the six slots of its state
// table, which the handler jumps through.
#include <gtest/gtest.h>

#include "game/flow/flow.h"
#include "runtime/v60.h"

namespace {

using namespace flow;

TEST(CompanionTable, TheHandlerAndTheStateSlotsHaveRows) {
    EXPECT_NE(v60_find_code(COMPANION_HANDLER), nullptr);
    for (uint32_t state = 0; state < COMPANION_STATES; state++) {
        SCOPED_TRACE(state);
        EXPECT_NE(v60_find_code(COMPANION_STATE_TABLE + 3 * state), nullptr);
    }
    EXPECT_EQ(v60_find_code(COMPANION_STATE_TABLE + 3 * COMPANION_STATES), nullptr);
}

}  // namespace
