// The product's dispatch table has a row for every one of the enemy
// engine's 104 slots and for the spawning routines and the clamp; the code
// inside them (the state routine's and the slots' handler entries, the
// spawner's continuations) has none.
#include <gtest/gtest.h>

#include "game/enemies/tests/slots_listing.h"
#include "runtime/v60.h"

namespace {

using namespace enemies_test;

TEST(EnemiesTable, RowsForEverySlotAndNoneForTheCodeBehindThem) {
    for (const listed_slot &r : slots_listing()) {
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        EXPECT_EQ(v60_find_code(r.slot) != nullptr, r.here);
        if (r.kind == "state" || r.kind == "own") {
            EXPECT_EQ(v60_find_code(r.target), nullptr);
        }
    }
}

TEST(EnemiesTable, EntriesHaveRowsAndInnerCodeNone) {
    for (uint32_t entry : {0x0665D4u, 0x06665Bu, 0x0726CFu, 0x0726EAu, 0x072811u, 0x072410u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    for (uint32_t inner : {0x066663u, 0x072435u, 0x134B93u, 0x072815u, 0x0726D6u, 0x074AE4u}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

}  // namespace
