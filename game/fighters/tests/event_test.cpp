// The event jump's common tail, seen from a probe at module C's event task
// (task_probe.cpp), which only this test program's table has.
#include <gtest/gtest.h>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);

namespace {

using namespace fighters_test;

constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;

class EventTest : public FighterTest {
  protected:
    // Flags bit 13 with a request posted, the main palette slot 5, the
    // second part's slot 6 (two references) and the third part's id 0x41.
    guest_test::call_result event(uint8_t control) {
        mox_write16(FIGHTER + OBJ_FLAGS, 0xA000);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        mox_write8(FIGHTER + OBJ_PALETTE_SLOT, 5);
        mox_write8(FIGHTER + OBJ_PART2_PALETTE_SLOT, 6);
        mox_write8(PALETTE_SLOT_COUNTS + 6, 2);
        mox_write16(FIGHTER + OBJ_PART3_PALETTE_ID, 0x41);
        mox_write16(FIGHTER + STATE_PARAM, 0x5A5A);
        post(37, 3, 4);
        update_registers();
        watch();
        return call(sub_1052F3);
    }
};

TEST_F(EventTest, TheTailTurnsTheFighterIntoTheEventsTaskAndJumpsThere) {
    const auto run = event(1);
    EXPECT_TRUE(run.returned());
    ASSERT_EQ(probe_addresses(), (std::vector<uint32_t>{0x1117DC}));
    // State 27 by character ran on the way (its table is read from r17; the
    // event's animation table stays in r13) and took the posted request.
    EXPECT_TRUE(ticked(0x11216B));
    EXPECT_EQ(probe_calls[0].r[13], EVENT_C_ANIMS);
    EXPECT_EQ(probe_calls[0].r[12], EVENT_C_TASK);
    EXPECT_EQ(probe_calls[0].r[21], PLAYER);
    // At the task: the part palettes moved on (fresh slots 1 and 2 after the
    // reset), the probes, the timer and parameters, the task installed.
    const std::vector<uint8_t> &f = probe_calls[0].fighter;
    EXPECT_EQ(f[OBJ_ACTION_REQUEST], 0u);
    EXPECT_EQ(f[OBJ_CLASS], 0xFFu);
    const auto u16 = [&f](uint32_t offset) { return unsigned(f[offset] | f[offset + 1] << 8); };
    EXPECT_EQ(f[OBJ_PART2_PALETTE_SLOT], 5u);
    EXPECT_EQ(f[OBJ_PALETTE_SLOT], 1u);
    EXPECT_EQ(f[OBJ_PART3_PALETTE_SLOT], 2u);
    EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + 6), 1u);
    EXPECT_EQ(u16(PROBES), EVENT_PROBES);
    EXPECT_EQ(f[OBJ_FRAME_TIMER], 1u);
    EXPECT_EQ(u16(STATE_PARAM), 0u);
    EXPECT_EQ(f[OBJ_STATE], 27u);
    EXPECT_EQ(u16(OBJ_HANDLER) | u16(OBJ_HANDLER + 2) << 16, EVENT_C_TASK);
    // Bit 13 taken, bits 8 and 9 set; the control byte is the entry's index.
    EXPECT_EQ(u16(OBJ_FLAGS), 0x8300u);
    EXPECT_EQ(f[OBJ_CONTROL], 1u);
    // The jump and the tail's end tick at their addresses; no state jump.
    EXPECT_TRUE(ticked(0x105315));
    EXPECT_TRUE(ticked(0x1117DA));
    EXPECT_FALSE(ticked(0x1053D3));
}

TEST_F(EventTest, Entry0BranchesIntoEntry1WithOneInstructionMore) {
    const uint64_t through_entry_1 = event(1).ticks;
    SetUp();
    const auto run = event(0);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, through_entry_1 + 1);
    EXPECT_TRUE(ticked(EVENT_BRANCH));
    EXPECT_EQ(probe_addresses(), (std::vector<uint32_t>{0x1117DC}));
}

}  // namespace
