// The product's dispatch table has rows for the handlers that objects name
// by address and the executor reaches through it.
#include <gtest/gtest.h>

#include "runtime/v60.h"

namespace {

TEST(ObjectsTable, HandlersInstalledByAddressHaveRows) {
    for (uint32_t handler : {0x13386Fu, 0x09A02Du}) {
        SCOPED_TRACE(testing::Message() << std::hex << handler);
        EXPECT_NE(v60_find_code(handler), nullptr);
    }
}

}  // namespace
