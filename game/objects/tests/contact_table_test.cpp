// The product's dispatch table has rows for the handlers that the contact
// engine, the gauges, the trails and the small effects install by address.
#include <gtest/gtest.h>

#include "game/objects/objects.h"
#include "runtime/v60.h"

namespace {

using namespace objects;

TEST(ContactTable, HandlersInstalledByAddressHaveRows) {
    for (uint32_t handler : {SPARK_HANDLER, GAUGE_HANDLER, TRAIL_HANDLER, SPLASH_HANDLER, SMALL_EFFECT_HANDLER}) {
        SCOPED_TRACE(testing::Message() << std::hex << handler);
        EXPECT_NE(v60_find_code(handler), nullptr);
    }
}

}  // namespace
