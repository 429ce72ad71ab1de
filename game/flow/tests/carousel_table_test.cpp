// The product's dispatch table has rows for the carousel's handlers, which
// the set-up installs by address, and for the slots of its two branch
// tables: the base's seven states and the result scene's four figures.
#include <gtest/gtest.h>

#include "game/flow/flow.h"
#include "runtime/v60.h"

namespace {

using namespace flow;

TEST(CarouselTable, TheHandlersAndTheSlotsHaveRows) {
    for (uint32_t handler : {CAROUSEL_BASE_HANDLER, CAROUSEL_FIGURE_HANDLER, CAROUSEL_SIDE_HANDLER, RESULT_EXTRA_HANDLER})
        EXPECT_NE(v60_find_code(handler), nullptr) << std::hex << handler;
    for (uint32_t state = 0; state < CAROUSEL_STATES; state++)
        EXPECT_NE(v60_find_code(CAROUSEL_STATE_TABLE + 3 * state), nullptr) << state;
    EXPECT_EQ(v60_find_code(CAROUSEL_STATE_TABLE + 3 * CAROUSEL_STATES), nullptr);
    for (uint32_t index = 0; index < 4; index++) EXPECT_NE(v60_find_code(RESULT_FIGURE_TABLE + 3 * index), nullptr) << index;
    EXPECT_EQ(v60_find_code(RESULT_FIGURE_TABLE + 3 * 4), nullptr);
}

}  // namespace
