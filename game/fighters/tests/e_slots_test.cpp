// Module E's branch slots against their listing, and the dispatches that
// reach them: each translated slot ticks its own address once, then its
// target's first instruction, with nothing pushed (or, while the target
// has no code, the run ends there naming it); request 0's one-byte
// instructions run on into request 1's slot; the state jump and the request
// call reach the slots of the other table past the ends of their own.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_fixture.h"
#include "game/fighters/tests/slots_listing.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E6B3);

namespace {

using namespace fighters_e_test;
namespace e = fighters::e;

std::vector<listed_slot> listing() { return slots_listing("game/fighters/e_slots.txt"); }

class ESlotsTest : public FighterETest {
  protected:
    // A frame whose handler ends it at once: the animation between its first
    // and its last frame, no button newly pressed.
    void quiet_frame() {
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        frame_registers();
        v60_set8(cpu.r[13], 0);
    }
};

TEST_F(ESlotsTest, TheListingHoldsTheRunOf128Slots) {
    const std::vector<listed_slot> rows = listing();
    ASSERT_EQ(rows.size(), 128u);
    for (size_t k = 0; k < rows.size(); k++) {
        const listed_slot &r = rows[k];
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        if (k > 0) {
            const bool in_request_0 = rows[k - 1].table == "request" && rows[k - 1].index == 0;
            EXPECT_EQ(r.slot - rows[k - 1].slot, in_request_0 ? 1u : 3u);
        }
        if (r.table == "state") {
            EXPECT_EQ(int(r.slot), int(e::STATE_TABLE) + 3 * r.index);
        } else if (r.index != 0) {
            EXPECT_EQ(int(r.slot), int(e::REQUEST_TABLE) + 3 * r.index);
        }
        EXPECT_EQ(r.target == 0, r.table == "request" && r.index == 0);
    }
    EXPECT_EQ(rows.front().slot, e::STATE_SLOTS);
    EXPECT_EQ(rows.back().slot, e::LAST_SLOT);
}

TEST_F(ESlotsTest, EachTranslatedSlotTicksOnceAndBranchesToItsTargetWithoutAPush) {
    for (const listed_slot &r : listing()) {
        if (!r.here || r.target == 0) continue;
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        SetUp();
        const auto f = traced_run(
            [&] {
                quiet_frame();
                call_at(r.slot);
            },
            0, 2);
        if (f.exit_status == 3) {
            // Still without code: the slot's one tick, then the end naming
            // it. Or the target's code runs and the run ends past it, at a
            // routine still without code that it reaches (the overlay
            // effect of requests 28 and 30): slot, then target.
            const std::string last = ticks({r.slot, r.target});
            const std::string &out = f.error_output;
            EXPECT_TRUE(out == no_code(r.target) + ticks({r.slot}) ||
                        (out.size() > last.size() && out.substr(out.size() - last.size()) == last &&
                         out.find(no_code(r.target)) == std::string::npos))
                << out;
            continue;
        }
        // Where the target's code runs: slot, target, with the sentinel alone
        // on the stack at the target.
        SetUp();
        quiet_frame();
        watch(r.target);
        const auto run = call_at(r.slot);
        EXPECT_TRUE(run.returned());
        ASSERT_GE(trace().size(), 2u);
        EXPECT_EQ(trace()[0], r.slot);
        EXPECT_EQ(trace()[1], r.target);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);
    }
}

// Request 0's three instructions, entered at each, tick 3, 2 and 1 times
// before request 1's slot, which has no code yet or branches to request 1's.
TEST_F(ESlotsTest, Request0RunsItsOneByteInstructionsIntoRequest1sSlot) {
    for (const uint32_t entry : {0x110560u, 0x110561u, 0x110562u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        std::vector<uint32_t> ticked;
        for (uint32_t pc = entry; pc < 0x110563; pc++) ticked.push_back(pc);
        const auto f = traced_run(
            [&] {
                quiet_frame();
                call_at(entry);
            },
            0, unsigned(ticked.size() + 1));
        const std::string pending = no_code(0x110563) + ticks(ticked);
        ticked.push_back(0x110563);
        const std::string landed = ticks(ticked);
        const std::string &out = f.error_output;
        EXPECT_TRUE(out == pending || (out.size() >= landed.size() && out.substr(out.size() - landed.size()) == landed))
            << out;
    }
}

// The update's state jump: states 67-123 reach the request table's slots,
// any state outside -2 to 123 ends the run at the jump.
TEST_F(ESlotsTest, TheStateJumpReachesTheRequestSlotsAndEndsOutsideTheRun) {
    struct row {
        uint8_t state;
        uint32_t slot;  // 0: none
        std::string end;
    };
    const row rows[] = {
        {67, 0x11055D, ""}, {68, 0x110560, ""}, {80, 0x110584, ""}, {105, 0x1105CF, ""}, {123, 0x110605, ""},
        {124, 0, no_target(e::STATE_JUMP, 0x110608)},
        {0xFD, 0, no_target(e::STATE_JUMP, 0x11048B)},
        {0x7F, 0, no_target(e::STATE_JUMP, 0x110494 + 3 * 127)},
        {0x80, 0, no_target(e::STATE_JUMP, 0x110494 - 3 * 128)},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        const auto f = traced_run(
            [&] {
                update_registers();
                call(sub_10E6B3);
            },
            e::STATE_JUMP, 1);
        if (c.slot) {
            EXPECT_TRUE(reached(f, c.slot)) << f.error_output;
            continue;
        }
        EXPECT_EQ(f.exit_status, 3);
        EXPECT_EQ(f.error_output, c.end + ticks({}));
    }
}

// The update's request call: request 55 is the last slot, 56 lies past the
// run; requests -2 to -70 reach the state slots 66 to -2, -71 lies before
// the run.
TEST_F(ESlotsTest, TheRequestCallReachesTheStateSlotsBehindTheRequestTable) {
    struct row {
        uint8_t request;
        uint32_t slot;
    };
    const row rows[] = {{55, 0x110605}, {0xFF, 0x11055D}, {0xFE, 0x11055A}, {0xFD, 0x110557},
                        {0xBA, 0x11048E}, {56, 0x110608},  {0xB9, 0x11048B}};
    for (const row &c : rows) {
        SCOPED_TRACE(int(c.request));
        SetUp();
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        post(c.request);
        const auto f = traced_run(
            [&] {
                update_registers();
                call(sub_10E6B3);
            },
            0x10E717, 1);
        if (c.slot == 0x110608 || c.slot == 0x11048B) {
            EXPECT_EQ(f.exit_status, 3);
            EXPECT_EQ(f.error_output, no_code(c.slot) + ticks({}));
        } else {
            EXPECT_TRUE(reached(f, c.slot)) << f.error_output;
        }
    }
}

}  // namespace
