// The product's dispatch table has rows for module B's translated entries
// and exactly the slots its listing marks as translated; the code that is
// reached only inside a routine (the event entries and their tail, the
// handlers behind the slots) has none.
#include <gtest/gtest.h>

#include "game/fighters/tests/slots_listing.h"
#include "runtime/v60.h"

namespace {

using namespace fighters_test;

TEST(FightersTable, RowsForTheTranslatedSlotsOnly) {
    for (const listed_slot &r : slots_listing()) {
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        EXPECT_EQ(v60_find_code(r.slot) != nullptr, r.here);
    }
}

TEST(FightersTable, EntriesHaveRowsAndInnerCodeNone) {
    for (uint32_t entry : {0x1052F3u, 0x1053DAu, 0x1053E0u, 0x105466u, 0x10548Eu, 0x1054D7u, 0x1054E2u, 0x105C67u,
                           0x105C77u, 0x105DC9u, 0x105DCCu, 0x1061E7u, 0x106F8Du, 0x106F99u, 0x106FD7u, 0x1070BDu,
                           0x10550Au, 0x105B43u, 0x105C1Au, 0x105C48u, 0x105C94u, 0x105CCDu, 0x105CE3u, 0x105CF7u,
                           0x105D09u, 0x105D21u, 0x105D39u, 0x105D50u, 0x105D69u, 0x105D82u, 0x105D9Bu, 0x105DB3u,
                           0x105E03u, 0x105E42u, 0x105E47u, 0x1054A7u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    for (uint32_t inner : {0x1053FDu, 0x105411u, 0x105F81u, 0x105F87u, 0x105F8Du, 0x10636Du, 0x107C36u, 0x11178Cu,
                           0x11179Au, 0x11519Cu, 0x1187B0u, 0x105EB7u, 0x105EF4u, 0x105F19u, 0x105F1Fu, 0x105F36u,
                           0x105F3Bu, 0x105F3Fu, 0x105F62u, 0x105F73u, 0x105F9Eu, 0x105FC7u, 0x105E45u, 0x105E58u, 0x1060E7u,
                           0x106205u, 0x10627Cu, 0x1062BCu}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

}  // namespace
