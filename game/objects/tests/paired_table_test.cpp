// The product's dispatch table has rows for the handlers that the paired
// objects, the stock item, the pick-ups and the leave-play object install
// by address, and none at the launchers' loop addresses.
#include <gtest/gtest.h>

#include "game/objects/objects.h"
#include "runtime/v60.h"

namespace {

using namespace objects;

TEST(PairedTable, HandlersInstalledByAddressHaveRows) {
    for (uint32_t handler : {PAIRED_WAIT, PAIRED_FLY, PAIRED_BURST, PAIRED_FALL, PAIRED_LIE, STOCK_ITEM_HANDLER,
                             PICKUP_HANDLER, LEAVE_PLAY_HANDLER, SHARD_HANDLER}) {
        SCOPED_TRACE(testing::Message() << std::hex << handler);
        EXPECT_NE(v60_find_code(handler), nullptr);
    }
}

TEST(PairedTable, TheLaunchersLoopsHaveNoRows) {
    for (uint32_t loop : {0x064EADu, 0x064F31u}) EXPECT_EQ(v60_find_code(loop), nullptr) << std::hex << loop;
}

}  // namespace
