// Module B's branch slots against their listing: each translated slot ticks
// its own address, then its target's first instruction, with nothing pushed.
#include <gtest/gtest.h>

#include "game/fighters/tests/fighter_fixture.h"
#include "game/fighters/tests/slots_listing.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;

class SlotsTest : public FighterTest {};

TEST_F(SlotsTest, TheListingHoldsTheRunOf129Slots) {
    const std::vector<listed_slot> rows = slots_listing();
    ASSERT_EQ(rows.size(), 129u);
    for (size_t k = 0; k < rows.size(); k++) {
        const listed_slot &r = rows[k];
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        // One after the other, 3 bytes apart but behind request 0's three
        // one-byte instructions.
        if (k > 0) {
            const bool after_request_0 = rows[k - 1].table == "request" && rows[k - 1].index == 0;
            EXPECT_EQ(r.slot - rows[k - 1].slot, after_request_0 ? 1u : 3u);
        }
        if (r.table == "state") {
            EXPECT_EQ(int(r.slot), int(STATE_TABLE) + 3 * r.index);
        } else if (r.index != 0) {
            EXPECT_EQ(int(r.slot), int(REQUEST_TABLE) + 3 * r.index);
        }
    }
    EXPECT_EQ(rows.front().slot, STATE_SLOTS);
    EXPECT_EQ(rows.back().slot, 0x107559u);
}

TEST_F(SlotsTest, EachTranslatedSlotBranchesToItsTargetWithoutAPush) {
    unsigned here = 0;
    for (const listed_slot &r : slots_listing()) {
        if (!r.here) continue;
        here++;
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        SetUp();
        // A frame that reaches no code still pending: the animation between
        // its first and its last frame, another player's screen-wide attack
        // running.
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(SCREEN_ATTACK_OWNER, 2);
        frame_registers();
        v60_set8(cpu.r[13], 0);  // no button newly pressed: every handler ends its frame
        if (r.table == "request" && r.index == 0) {
            // Request 0's instructions run on into request 1's slot.
            watch();
            const auto run = call_at(r.slot);
            EXPECT_TRUE(run.returned());
            std::vector<uint32_t> start;
            for (uint32_t pc = r.slot; pc <= REQUEST_TABLE + 3; pc++) start.push_back(pc);
            start.push_back(0x10638F);
            ASSERT_GE(trace().size(), start.size());
            EXPECT_EQ(std::vector<uint32_t>(trace().begin(), trace().begin() + start.size()), start);
            continue;
        }
        if (r.target == 0) {
            // Request 56's slot: its one instruction, then the end of the run.
            const auto f = guest_test::fatal_run([&] { call_at(r.slot); });
            EXPECT_EQ(f.exit_status, 3);
            EXPECT_EQ(f.error_output, no_target(0x107559, 0x10755C));
            continue;
        }
        watch(r.target);
        const auto run = call_at(r.slot);
        EXPECT_TRUE(run.returned());
        ASSERT_GE(trace().size(), 2u);
        EXPECT_EQ(trace()[0], r.slot);
        EXPECT_EQ(trace()[1], r.target);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);  // the sentinel alone
    }
    EXPECT_EQ(here, 129u);
}

}  // namespace
