// The enemy engine's 104 branch slots against their listing: one run from
// 0x0749AC to 0x074AE1, the state table's slots running on into the request
// table's; each slot ticks its own address once and goes on at its target
// with nothing pushed (or, while the target has no code, the run ends there
// naming it); slots that share a target reach it alike; the last slot ends
// the run as a jump that cannot be followed.
#include <gtest/gtest.h>

#include "game/enemies/tests/enemy_fixture.h"
#include "game/enemies/tests/slots_listing.h"
#include "runtime/kit.h"

namespace {

using namespace enemies_test;

class SlotsTest : public EnemyTest {};

TEST_F(SlotsTest, TheListingHoldsTheRunOf104Slots) {
    const std::vector<listed_slot> rows = slots_listing();
    ASSERT_EQ(rows.size(), size_t(SLOT_COUNT));
    for (size_t k = 0; k < rows.size(); k++) {
        const listed_slot &r = rows[k];
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        EXPECT_EQ(r.slot, STATE_SLOTS + 3 * k);
        if (r.table == "state")
            EXPECT_EQ(int(r.slot), int(STATE_TABLE) + 3 * r.index);
        else
            EXPECT_EQ(int(r.slot), int(REQUEST_TABLE) + 3 * r.index);
        EXPECT_EQ(r.target == 0, r.slot == LAST_SLOT);
        EXPECT_TRUE(r.here);
    }
    EXPECT_EQ(rows.front().index, -1);
    EXPECT_EQ(rows.back().slot, LAST_SLOT);
    EXPECT_EQ(LAST_SLOT + 3, SPAWN_PARAM_TABLE);
    // State 55 is request 0; the attack choice and the random attack lie on
    // the request slots 34-40 and 43-46.
    EXPECT_EQ(STATE_TABLE + 3 * 55, REQUEST_TABLE);
    EXPECT_EQ(ATTACK_CHOICE_TABLE - 9, REQUEST_TABLE + 3 * 34);
    EXPECT_EQ(ATTACK_RANDOM_TABLE, REQUEST_TABLE + 3 * 43);
}

TEST_F(SlotsTest, EachSlotTicksOnceAndGoesOnAtItsTargetWithoutAPush) {
    for (const listed_slot &r : slots_listing()) {
        if (r.target == 0) continue;
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        SetUp();
        const auto f = traced_run(
            [&] {
                handler_registers();
                call_at(r.slot);
            },
            0, 2);
        if (f.error_output.find(ticks({r.slot, r.target})) == std::string::npos) {
            // Still without code: the slot's one tick, then the end naming it.
            EXPECT_EQ(f.exit_status, 3);
            EXPECT_EQ(f.error_output, no_code(r.target) + ticks({r.slot}));
            continue;
        }
        // The target's code runs on into code still to come: slot, then target.
        if (f.exit_status == 3) continue;
        // Where the target's code runs: slot, target, with the sentinel alone
        // on the stack at the target.
        SetUp();
        handler_registers();
        const uint32_t r31 = cpu.r[31];
        watch(r.target);
        call_at(r.slot);
        ASSERT_GE(trace().size(), 2u);
        EXPECT_EQ(trace()[0], r.slot);
        EXPECT_EQ(trace()[1], r.target);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[31], r31 - 4);
    }
}

TEST_F(SlotsTest, SlotsSharingATargetReachItAlike) {
    // States 10 and 11, 37, 49 and 54; requests 4 and 31, 37 and 43 (attack
    // choice 0, random attack 0), 36 and 46; the state routine's 0x0736ED
    // from eight states.
    const std::vector<std::vector<uint32_t>> groups = {
        {0x0749CD, 0x0749D0},
        {0x074A1E, 0x074A42, 0x074A51},
        {0x074A60, 0x074AB1},
        {0x074AC3, 0x074AD5},
        {0x074AC0, 0x074ADE},
        {0x0749F7, 0x0749FA, 0x0749FD, 0x074A09, 0x074A0C, 0x074A0F, 0x074A15, 0x074A1B}};
    for (const std::vector<uint32_t> &group : groups) {
        std::string first;
        for (uint32_t slot : group) {
            SCOPED_TRACE(testing::Message() << std::hex << slot);
            const auto f = traced_run(
                [&] {
                    handler_registers();
                    call_at(slot);
                },
                slot, 1);
            if (first.empty()) first = f.error_output;
            EXPECT_EQ(f.error_output, first);
        }
    }
}

TEST_F(SlotsTest, TheLastSlotCountsItsInstructionAndEndsTheRun) {
    const auto f = traced_run(
        [&] {
            handler_registers();
            call_at(LAST_SLOT);
        },
        0, 2);
    EXPECT_EQ(f.exit_status, 3);
    EXPECT_EQ(f.error_output, no_target(LAST_SLOT, SPAWN_PARAM_TABLE) + ticks({LAST_SLOT}));
}

}  // namespace
