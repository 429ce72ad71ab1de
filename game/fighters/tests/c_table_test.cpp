// The product's dispatch table has rows for module C's translated entries
// and exactly the slots its listing marks as translated; the code reached
// only inside a routine (the end test run, the update's tails, the
// handlers of states 65, -2, -1, 28, 9 and 67, the standing exit) has
// none.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_slots_listing.h"
#include "runtime/v60.h"

namespace {

using namespace fighters_c_test;

TEST(FightersCTable, RowsForTheTranslatedSlotsOnly) {
    for (const listed_slot &r : c_slots_listing()) {
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        EXPECT_EQ(v60_find_code(r.slot) != nullptr, r.here);
    }
}

TEST(FightersCTable, EntriesHaveRowsAndInnerCodeNone) {
    for (uint32_t entry : {0x108791u, 0x109D8Eu, 0x10A46Fu, 0x10A4A0u, 0x10A4ACu, 0x10A4B5u, 0x10A4C1u, 0x10A4FFu,
                           0x10A5E5u, 0x10976Eu, 0x109851u, 0x1090A4u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    for (uint32_t inner : {0x10961Au, 0x109620u, 0x109626u, 0x109759u, 0x1098AEu, 0x109E49u, 0x108871u, 0x10978Cu,
                           0x109806u, 0x109849u, 0x109881u, 0x1095C3u, 0x10904Eu}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

}  // namespace
