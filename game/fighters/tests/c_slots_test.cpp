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
    // start and r31 at the end (or at the fatal line).
    guest_test::fatal_result run_slot(uint32_t slot) {
        return fatal_run([this, slot] {
            program_fatal_end = [](const char *) { print_run(); };
            frame_registers();
            watch();
            running = &trace();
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
    static void print_run() {
        std::vector<uint32_t> first(running->begin(), running->begin() + std::min<size_t>(running->size(), 4));
        std::fputs(ticks(first, cpu.r[31]).c_str(), stderr);
    }
};
const std::vector<uint32_t> *CSlotsTest::running = nullptr;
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

// A slot whose target is module C's own code runs it in place (the frame
// ends and comes back to the sentinel); one whose target is still to come
// ends the run there, the slot's tick the only one, nothing pushed.
TEST_F(CSlotsTest, EachTranslatedSlotBranchesToItsTargetWithoutAPush) {
    const uint32_t sentinel_only = guest_test::MAIN_STACK_TOP - 4;
    for (const listed_slot &r : c_slots_listing()) {
        if (!r.here || (r.table == "request" && r.index <= 1)) continue;
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        SetUp();
        // A frame that reaches no code still to come: the script between
        // its first and its last frame.
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(FIGHTER + OBJ_STATE, uint8_t(r.table == "state" ? r.index : STATE_FALL_OUT));
        const bool own = r.target == 0x10961A || r.target == 0x109620 || r.target == 0x109626 ||
                         r.target == 0x10A4A0 || r.target == 0x109E49 || r.target == 0x1089DA ||
                         r.target == 0x108A17 || r.target == 0x10889B || r.target == 0x1088AF ||
                         r.target == 0x10A37D || r.target == 0x10966E || r.target == 0x1088EE ||
                         r.target == 0x108B85 || r.target == 0x108C48 || r.target == 0x108CA9 ||
                         r.target == 0x108E65 || r.target == 0x108E88 || r.target == 0x108F5D ||
                         r.target == 0x10978C || r.target == 0x109806 || r.target == 0x109881 ||
                         r.target == 0x1095C3 || r.target == 0x10904E ||
                         (r.target >= 0x109435 && r.target <= 0x109578) || r.target == 0x109637 ||
                         (r.table == "request" && ((r.index >= 34 && r.index <= 41) || r.index == 33)) ||
                         (r.table == "request" && (r.index == 25 || r.index >= 42)) ||
                         // The second group's reactions and requests, states 68 and 69.
                         r.target == 0x10A3AC || r.target == 0x109F0C || r.target == 0x109F57 ||
                         r.target == 0x109F82 || (r.target >= 0x10A0BA && r.target <= 0x10A28B) ||
                         r.target == 0x109D12 || r.target == 0x10A411 || r.target == 0x10A454 ||
                         r.target == 0x109DE1 || r.target == 0x109DAB ||
                         (r.table == "request" && ((r.index >= 10 && r.index <= 24 && r.index != 11 && r.index != 13) ||
                                                   r.index == 29));
        // The dive's trail ring in the player's block; the leap's partner.
        mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, objects::TRAIL_HISTORY);
        mox_write32(FIGHTER + OBJ_HOME_X, TARGET);
        if (own) {
            // No input: the ground states' frames end without an attack.
            frame_registers();
            v60_set8(cpu.r[12], 0);
            v60_set8(cpu.r[13], 0);
            watch(r.target);
            const auto run = call_at(r.slot);
            EXPECT_TRUE(run.returned());
            ASSERT_GE(trace().size(), 2u);
            EXPECT_EQ(trace()[0], r.slot);
            EXPECT_EQ(trace()[1], r.target);
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_registers()[31], sentinel_only);
            continue;
        }
        const auto f = run_slot(r.slot);
        EXPECT_EQ(f.exit_status, 3);
        if (r.target == 0x109D1E) {
            // Requests 28 and 30 call the overlay effect, still to come.
            EXPECT_EQ(f.error_output, no_code(0x11C87B) + ticks({r.slot, r.target, 0x109D1F}, sentinel_only - 4));
            continue;
        }
        EXPECT_EQ(f.error_output, no_code(r.target) + ticks({r.slot}, sentinel_only));
    }
}

// Request 0's entries tick 3, 2 and 1 instructions before request 1's
// slot, which branches to its routine, still to come.
TEST_F(CSlotsTest, Request0RunsOnIntoRequest1sSlot) {
    const uint32_t sentinel_only = guest_test::MAIN_STACK_TOP - 4;
    for (uint32_t entry : {0x10A6F8u, 0x10A6F9u, 0x10A6FAu}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        std::vector<uint32_t> pcs;
        for (uint32_t pc = entry; pc <= c_request_slot(1); pc++) pcs.push_back(pc);
        const auto f = run_slot(entry);
        EXPECT_EQ(f.exit_status, 3);
        EXPECT_EQ(f.error_output, no_code(0x1098D0) + ticks(pcs, sentinel_only));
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
