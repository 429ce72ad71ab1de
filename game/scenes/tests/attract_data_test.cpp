// The synthetic set's data of the attract scenes, as the scenes read it: the
// job list unpacked by the background unpacker into the pages the page
// cycles show, and the two timed lists' shape.
#include <gtest/gtest.h>

#include <set>

#include "game/scenes/tests/attract_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130370);  // background unpacker

namespace {

using namespace attract_test;

class AttractDataTest : public AttractTest {};

TEST_F(AttractDataTest, TheJobListFillsThePagesThePageCyclesShow) {
    mox_write32(UNPACK_JOB_LIST, SCENE_JOB_LIST);
    mox_write32(UNPACK_SOURCE_BASE, SCENE_JOB_SOURCE);
    unsigned calls = 0;
    while (mox_read32(UNPACK_JOB_LIST) != 0 && calls < 20000) {
        ASSERT_TRUE(call(sub_130370).returned());
        calls++;
    }
    EXPECT_EQ(mox_read32(UNPACK_JOB_LIST), 0u);
    // One byte a call: six pages and the call that finds the list's end.
    EXPECT_EQ(calls, 6u * 1024 + 1);
    std::set<unsigned> shown = {16};
    for (uint32_t i = 0; i < EFFECT_PAGES; i++) {
        shown.insert(rom8(EFFECT_PAGE_BYTES + i));
        shown.insert(rom8(ALTERNATE_EFFECT_PAGE_BYTES + i));
    }
    EXPECT_EQ(shown, (std::set<unsigned>{16, 17, 18, 19, 20, 21}));
    // Each page: eight rows of cells of its own, repeated below.
    for (unsigned p : shown)
        for (uint32_t cy = 0; cy < 16; cy++)
            for (uint32_t cx = 0; cx < 32; cx++) {
                const unsigned cell = (0x100 * (p - 15) + 16 * ((cx + cy) & 7) + ((cx ^ p) & 15)) & 0x1FFF;
                ASSERT_EQ(mox_read16(0x300000 + 1024 * p + 64 * cy + 2 * cx), cell) << p << " " << cy << " " << cx;
            }
    EXPECT_EQ(mox_read16(0x300000 + 1024 * 22), 0u);
}

TEST_F(AttractDataTest, TheListsEndInRowsThatNeverFallDue) {
    uint32_t row = STAGE_EVENT_LIST;
    uint16_t last = 0;
    while (rom16(row) != 0xFFFF) {
        EXPECT_GE(rom16(row), last);
        last = rom16(row);
        const uint32_t group = rom16(row + 2) | uint32_t(rom16(row + 4)) << 16;
        const uint16_t count = rom16(group);
        EXPECT_GE(count, 1u);
        EXPECT_GT(group, row);
        EXPECT_LE(group + 2 + 4 * count, STAGE_EVENT_GROUPS_END);
        row += TIMED_ENTRY_SIZE;
    }
    EXPECT_LT(last, 1200u);
    row = ALTERNATE_EVENT_LIST;
    unsigned rows = 0;
    while (rom16(row) != 0xFFFF) {
        rows++;
        row += TIMED_ENTRY_SIZE;
    }
    EXPECT_EQ(rows, 10u);
    EXPECT_LE(row + 2, ALTERNATE_EVENT_LIST_END);
}

}  // namespace
