// The product's dispatch table has rows for the second tasks that records
// name by address and the automatic walk's branch slots that it jumps
// through; the shadow code inside the default second task has none.
#include <gtest/gtest.h>

#include "game/objects/objects.h"
#include "runtime/v60.h"

namespace {

using namespace objects;

TEST(ObjectsStageTable, SecondTasksAndWalkSlotsHaveRowsTheShadowCodeNone) {
    for (uint32_t handler : {DEFAULT_TASK2, PLAYER_TASK2}) {
        SCOPED_TRACE(testing::Message() << std::hex << handler);
        EXPECT_NE(v60_find_code(handler), nullptr);
    }
    for (uint32_t mode = 0; mode < AUTO_WALK_MODES; mode++) {
        SCOPED_TRACE(mode);
        EXPECT_NE(v60_find_code(AUTO_WALK_SLOTS + 3 * mode), nullptr);
        EXPECT_EQ(v60_find_code(AUTO_WALK_SLOTS + 3 * mode + 1), nullptr);
    }
    EXPECT_EQ(v60_find_code(AUTO_WALK_SLOTS + 3 * AUTO_WALK_MODES), nullptr);
    EXPECT_EQ(v60_find_code(0x132F96), nullptr);
}

}  // namespace
