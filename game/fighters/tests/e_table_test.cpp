// The product's dispatch table has rows for exactly the slots module E's
// listing marks as translated, and for the routines of the update, the
// frame's end and leaving play; the handler code behind the slots has none.
#include <gtest/gtest.h>

#include "game/fighters/tests/slots_listing.h"
#include "runtime/v60.h"

namespace {

using namespace fighters_test;

TEST(FightersETable, RowsForTheTranslatedSlotsOnly) {
    for (const listed_slot &r : slots_listing("game/fighters/e_slots.txt")) {
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        EXPECT_EQ(v60_find_code(r.slot) != nullptr, r.here);
    }
}

TEST(FightersETable, EntriesHaveRowsAndInnerCodeNone) {
    for (uint32_t entry : {0x10E6B3u, 0x10F634u, 0x10FC8Eu, 0x10FCC1u, 0x1102BAu, 0x1102EBu, 0x1102F7u, 0x110300u,
                           0x11030Cu, 0x11034Au, 0x110456u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    for (uint32_t inner : {0x10F61Fu, 0x10F774u, 0x10F46Cu, 0x10F472u, 0x10F478u, 0x10FCE9u}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

}  // namespace
