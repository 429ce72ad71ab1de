// The product's dispatch table has rows for exactly the slots module E's
// listing marks as translated, for the routines of the update, the frame's
// end and leaving play, and for every hit request's routine with the shared
// pieces they branch to; the handler code behind the slots, and the hit
// requests' tail at 0x10FF16, have none.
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
    for (uint32_t entry : {0x10F796u, 0x10F7B7u, 0x10F7DDu, 0x10F801u, 0x10F827u, 0x10F839u, 0x10F84Cu, 0x10F85Fu,
                           0x10F881u, 0x10F893u, 0x10F8A5u, 0x10F8C2u, 0x10FA5Eu, 0x10FAACu, 0x10FB35u, 0x10FB61u,
                           0x10FBCCu, 0x10FBDEu, 0x10FBF4u, 0x10FC01u, 0x10FC2Au, 0x10FC3Eu, 0x10FC47u, 0x10FCABu,
                           0x10FE91u, 0x10FEA1u, 0x10FEB0u, 0x10FEC4u, 0x10FEDAu, 0x10FF1Fu}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    for (uint32_t inner : {0x10F61Fu, 0x10F774u, 0x10F46Cu, 0x10F472u, 0x10F478u, 0x10FCE9u, 0x10FF16u}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

}  // namespace
