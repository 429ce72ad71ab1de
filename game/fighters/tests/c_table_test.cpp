// The product's dispatch table has rows for module C's translated entries
// and exactly the slots its listing marks as translated; the code reached
// only inside a routine (the end test run, the update's tails, the
// handlers of states 65, -2, -1, 28, 9 and 67, the standing exit) has
// none; the module is its 218 entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The module's 218 entries, and no other address of the module from its
// update to fighter D's module: the 131 slots (request 0's three one-byte
// instructions each an entry), and the 87 routines.
TEST(FightersCTable, TheModuleHasItsEntriesAndNoOthers) {
    std::vector<uint32_t> entries;
    for (const listed_slot &r : c_slots_listing()) entries.push_back(r.slot);
    for (uint32_t a : {0x108791u, 0x108878u, 0x10887Eu, 0x1088C7u, 0x108904u, 0x10892Cu, 0x108945u, 0x108978u,
                       0x108983u, 0x1089FEu, 0x108AA7u, 0x108D11u, 0x108D24u, 0x108D50u, 0x108FCBu, 0x10900Du,
                       0x1090A4u, 0x10917Bu, 0x1091A9u, 0x1091C8u, 0x1091D8u, 0x109238u, 0x109258u, 0x109276u,
                       0x109288u, 0x109292u, 0x1092AAu, 0x1092D1u, 0x1092F8u, 0x10931Cu, 0x10933Fu, 0x109362u,
                       0x109389u, 0x1093AEu, 0x1093B1u, 0x1093DEu, 0x10941Fu, 0x109424u, 0x10976Eu, 0x109851u,
                       0x1098D0u, 0x1098ECu, 0x10990Du, 0x109931u, 0x109957u, 0x109969u, 0x109977u, 0x109985u,
                       0x1099A7u, 0x1099B9u, 0x1099CBu, 0x1099E8u, 0x1099F8u, 0x109A07u, 0x109A0Cu, 0x109B58u,
                       0x109BA6u, 0x109C2Fu, 0x109C5Bu, 0x109CC0u, 0x109CD2u, 0x109CE8u, 0x109CF5u, 0x109D1Eu,
                       0x109D32u, 0x109D3Fu, 0x109D46u, 0x109D49u, 0x109D8Eu, 0x109E0Bu, 0x109E21u, 0x109E2Cu,
                       0x109FE9u, 0x109FF9u, 0x10A00Au, 0x10A019u, 0x10A02Du, 0x10A043u, 0x10A088u, 0x10A096u,
                       0x10A46Fu, 0x10A4A0u, 0x10A4ACu, 0x10A4B5u, 0x10A4C1u, 0x10A4FFu, 0x10A5E5u})
        entries.push_back(a);
    ASSERT_EQ(entries.size(), 218u);
    unsigned rows = 0;
    for (uint32_t a = 0x108791; a < 0x10B86F; a++) {
        const bool entry = std::find(entries.begin(), entries.end(), a) != entries.end();
        SCOPED_TRACE(testing::Message() << std::hex << a);
        EXPECT_EQ(v60_find_code(a) != nullptr, entry);
        rows += v60_find_code(a) != nullptr;
    }
    EXPECT_EQ(rows, 218u);
}

}  // namespace
