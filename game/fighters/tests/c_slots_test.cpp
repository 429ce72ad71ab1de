// Module C's branch slots against their listing: each translated slot ticks
// its own address, then its target's first instruction, with nothing
// pushed; request 0's three instructions run on into request 1's slot; the
// update's request call and state jump reach the slots of the whole run,
// past its ends the run stops.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/fighters/tests/c_fixture.h"
#include "game/fighters/tests/c_slots_listing.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_c_test;
using guest_test::fatal_run;

class CSlotsTest : public FighterCTest {
  protected:
    // In a child process: the run from the slot, then the ticks from its
    // start and r31 at the end (or at the fatal line), and r31 at the first
    // tick of at when the run got there ("at r31 ...").
    guest_test::fatal_result run_slot(uint32_t slot, uint32_t at = 0) {
        return fatal_run([this, slot, at] {
            program_fatal_end = [](const char *) { print_run(); };
            frame_registers();
            watch(at);
            running = &trace();
            running_test = this;
            call_at(slot);
            print_run();
        });
    }
    static std::string ticks(const std::vector<uint32_t> &pcs, uint32_t r31) {
        std::string s = "ticks";
        char word[16];
        for (uint32_t pc : pcs) {
            std::snprintf(word, sizeof word, " %06X", unsigned(pc));
            s += word;
        }
        std::snprintf(word, sizeof word, "\nr31 %06X\n", unsigned(r31));
        return s + word;
    }
    static const std::vector<uint32_t> *running;
    static const CSlotsTest *running_test;
    static void print_run() {
        std::vector<uint32_t> first(running->begin(), running->begin() + std::min<size_t>(running->size(), 4));
        std::fputs(ticks(first, cpu.r[31]).c_str(), stderr);
        if (running_test && running_test->stopped())
            std::fprintf(stderr, "at r31 %06X\n", unsigned(running_test->at_stop_registers()[31]));
    }
};
const std::vector<uint32_t> *CSlotsTest::running = nullptr;
const CSlotsTest *CSlotsTest::running_test = nullptr;
uint32_t reached_slot = 0, reached_target = 0;

TEST_F(CSlotsTest, TheListingHoldsTheRunOf131Slots) {
    const std::vector<listed_slot> rows = c_slots_listing();
    ASSERT_EQ(rows.size(), 131u);
    for (size_t k = 0; k < rows.size(); k++) {
        const listed_slot &r = rows[k];
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        // One after the other, 3 bytes apart but within request 0's three
        // one-byte instructions.
        if (k > 0) {
            const bool after_request_0 = rows[k - 1].table == "request" && rows[k - 1].index == 0;
            EXPECT_EQ(r.slot - rows[k - 1].slot, after_request_0 ? 1u : 3u);
        }
        if (r.table == "state") {
            EXPECT_EQ(r.slot, c_state_slot(r.index));
        } else if (r.index != 0) {
            EXPECT_EQ(r.slot, c_request_slot(r.index));
        }
    }
    EXPECT_EQ(rows.front().slot, fighters::c::STATE_SLOTS);
    EXPECT_EQ(rows.back().slot, fighters::c::LAST_SLOT);
}

// Each slot ticks its own address and branches to its target without a
// push: the target's first instruction comes next with only the call's
// return address on the stack, or, for a target still to come, the run
// ends there after the slot's one tick.
TEST_F(CSlotsTest, EachTranslatedSlotBranchesToItsTargetWithoutAPush) {
    const uint32_t sentinel_only = guest_test::MAIN_STACK_TOP - 4;
    for (const listed_slot &r : c_slots_listing()) {
        if (!r.here || (r.table == "request" && r.index <= 1)) continue;
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        SetUp();
        // A frame that reaches no code still to come where it can: the
        // script between its first and its last frame.
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(FIGHTER + OBJ_STATE, uint8_t(r.table == "state" ? r.index : STATE_FALL_OUT));
        // The dive's trail ring in the player's block; the leap's partner.
        mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, objects::TRAIL_HISTORY);
        mox_write32(FIGHTER + OBJ_HOME_X, TARGET);
        const auto f = run_slot(r.slot, r.target);
        if (f.error_output.rfind(no_code(r.target), 0) == 0) {
            EXPECT_EQ(f.error_output, no_code(r.target) + ticks({r.slot}, sentinel_only));
            continue;
        }
        char first[32], at[32];
        std::snprintf(first, sizeof first, "ticks %06X %06X", unsigned(r.slot), unsigned(r.target));
        std::snprintf(at, sizeof at, "at r31 %06X\n", unsigned(sentinel_only));
        EXPECT_NE(f.error_output.find(first), std::string::npos) << f.error_output;
        EXPECT_NE(f.error_output.find(at), std::string::npos) << f.error_output;
    }
}

// Request 0's entries tick 3, 2 and 1 instructions before request 1's
// slot, which branches to its routine; the routine's first instructions
// follow with only the call's return address pushed, and it returns.
TEST_F(CSlotsTest, Request0RunsOnIntoRequest1sSlot) {
    const uint32_t sentinel_only = guest_test::MAIN_STACK_TOP - 4;
    for (uint32_t entry : {0x10A6F8u, 0x10A6F9u, 0x10A6FAu}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        std::vector<uint32_t> pcs;
        for (uint32_t pc = entry; pc <= c_request_slot(1); pc++) pcs.push_back(pc);
        for (uint32_t pc = 0x1098D0; pcs.size() < 4; pc++) pcs.push_back(pc);
        const auto f = run_slot(entry, 0x1098D0);
        EXPECT_EQ(f.exit_status, 0);
        char at[32];
        std::snprintf(at, sizeof at, "at r31 %06X\n", unsigned(sentinel_only));
        EXPECT_EQ(f.error_output, ticks(pcs, guest_test::MAIN_STACK_TOP) + at);
    }
}

// The request call takes the byte signed: 56 and -74 reach no slot. The
// state jump's 127 and -3 lie outside the run of slots and end the run at
// the jump.
TEST_F(CSlotsTest, TheUpdateReachesTheWholeRunOfSlotsAndNoMore) {
    struct row {
        bool request;
        uint8_t value;
        std::string message;
    };
    const row rows[] = {
        {true, 56, no_code(0x10A7A0)},
        {true, uint8_t(-74), no_code(c_state_slot(-2) - 3)},
        {false, 127, no_target(C_STATE_JUMP, 0x10A7A0)},
        {false, uint8_t(-3), no_target(C_STATE_JUMP, c_state_slot(-3))},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << (c.request ? "request " : "state ") << int(c.value));
        SetUp();
        if (c.request)
            post(c.value);
        else
            mox_write8(FIGHTER + OBJ_STATE, c.value);
        const auto f = fatal_update();
        EXPECT_EQ(f.exit_status, 3);
        EXPECT_EQ(f.error_output, c.message);
    }
}

// The request call takes the byte signed and the state jump reaches the
// request slots: request -2 reaches state 69's slot, -44 state 27's, -73
// state -2's (the first); states 70 and 73 request -1's and 2's, 113 and
// 126 request 42's and request 55's (the last); each runs on to its target
// (where a target still to come ends the run), however that frame ends.
TEST_F(CSlotsTest, TheEndsOfTheRunReachTheirSlotsAndTargets) {
    struct row {
        bool request;
        uint8_t value;
        uint32_t slot, target;
    };
    const row rows[] = {
        {true, 0xFE, c_state_slot(69), 0x109DAB},
        {true, uint8_t(-44), c_state_slot(27), 0x10A3AC},
        {true, uint8_t(-73), c_state_slot(-2), 0x10978C},
        {false, 70, c_request_slot(-1), 0x1099CB},
        {false, 73, c_request_slot(2), 0x1098EC},
        {false, 113, c_request_slot(42), 0x109238},
        {false, 126, fighters::c::LAST_SLOT, 0x10941F},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << (c.request ? "request " : "state ") << int(c.value));
        SetUp();
        if (c.request)
            post(c.value);
        else
            mox_write8(FIGHTER + OBJ_STATE, c.value);
        reached_slot = c.slot;
        reached_target = c.target;
        const auto f = fatal_update([] {
            std::fprintf(stderr, "slot %d target %d\n", int(ran(reached_slot)), int(ran(reached_target)));
        });
        EXPECT_NE(f.error_output.find("slot 1 target "), std::string::npos) << f.error_output;
        EXPECT_TRUE(f.error_output.find("target 1\n") != std::string::npos ||
                    f.error_output.rfind(no_code(c.target) + "slot 1 target 0\n", 0) == 0)
            << f.error_output;
    }
}

}  // namespace
