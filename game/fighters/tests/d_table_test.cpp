// Module D's branch slots against their listing and the two jumps into
// them: each slot ticks its own address and then its target with nothing
// pushed;
// request 0's three instructions; the slot between the tables; the state
// jump's range and the request call's.
#include <gtest/gtest.h>

#include "game/fighters/tests/d_fixture.h"
#include "game/fighters/tests/slots_listing.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;

const char *const LISTING = "game/fighters/d_slots.txt";
constexpr uint32_t REQUEST_CALL = 0x10B889;
constexpr uint32_t state_slot(int state) { return uint32_t(int(d::STATE_TABLE) + 3 * state); }
constexpr uint32_t request_slot(int request) { return uint32_t(int(d::REQUEST_TABLE) + 3 * request); }

class DTablesTest : public DFighterTest {
  protected:
    // A frame that ends where it can: the animation between its first and
    // last frame, nothing newly pressed.
    void quiet() {
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(CONTROLS + CONTROLS_PRESSED, 0);
    }
};

TEST_F(DTablesTest, TheListingHoldsTheRunOf130Slots) {
    const std::vector<listed_slot> rows = slots_listing(LISTING);
    ASSERT_EQ(rows.size(), 130u);
    unsigned here = 0;
    for (size_t k = 0; k < rows.size(); k++) {
        const listed_slot &r = rows[k];
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        if (k > 0) {
            const bool in_request_0 = rows[k - 1].table == "request" && rows[k - 1].index == 0;
            EXPECT_EQ(r.slot - rows[k - 1].slot, in_request_0 ? 1u : 3u);
        }
        if (r.table == "state") {
            EXPECT_EQ(r.slot, state_slot(r.index));
        } else if (r.index != 0) {
            EXPECT_EQ(r.slot, request_slot(r.index));
        }
        // The product's table has rows for the translated slots only.
        EXPECT_EQ(v60_find_code(r.slot) != nullptr, r.here);
        here += r.here;
    }
    EXPECT_EQ(rows.front().slot, d::STATE_SLOTS);
    EXPECT_EQ(rows.back().slot, d::LAST_SLOT);
    EXPECT_EQ(here, 130u);
}

// The module's routines have rows; the code reached only through a slot or
// a branch (the handlers, the companion's end, the display tail) has none.
TEST_F(DTablesTest, EntriesHaveRowsAndInnerCodeNone) {
    for (uint32_t entry : {0x10B86Fu, 0x10C758u, 0x10CD9Au, 0x10CDCDu, 0x10CDD8u, 0x10D3C7u, 0x10D3F8u, 0x10D404u,
                           0x10D40Du, 0x10D419u, 0x10D457u, 0x10D555u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    // The hit requests' routines and setters.
    for (uint32_t entry : {0x10C8BAu, 0x10C8D6u, 0x10C8F7u, 0x10C91Bu, 0x10C941u, 0x10C953u, 0x10C961u, 0x10C96Fu,
                           0x10C991u, 0x10C9A3u, 0x10C9B5u, 0x10C9D2u, 0x10C9E2u, 0x10C9F1u, 0x10C9F6u, 0x10CB6Eu,
                           0x10CBBCu, 0x10CC45u, 0x10CC71u, 0x10CCD8u, 0x10CCEAu, 0x10CD00u, 0x10CD0Du, 0x10CD36u,
                           0x10CD4Au, 0x10CD53u, 0x10CDB7u, 0x10CF9Du, 0x10CFADu, 0x10CFBEu, 0x10CFCDu, 0x10CFE1u,
                           0x10CFF7u, 0x10D03Cu, 0x10D04Au}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    // The end of state 34 and the synced setter's tail are inner code.
    for (uint32_t inner : {0x10C776u, 0x10C7F0u, 0x10C833u, 0x10C898u, 0x10CDF5u, 0x10CC99u, 0x10D033u}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

// Each slot with a target: its one tick, then the target's first
// instruction with the sentinel alone on the stack.
TEST_F(DTablesTest, EachTranslatedSlotBranchesToItsTargetWithoutAPush) {
    for (const listed_slot &r : slots_listing(LISTING)) {
        if (!r.here || r.target == 0) continue;
        SCOPED_TRACE(testing::Message() << std::hex << r.slot);
        SetUp();
        quiet();
        const uint32_t slot = r.slot, target = r.target;
        const auto run = traced_run(
            [this, slot, target] {
                frame_registers();
                v60_set8(cpu.r[13], 0);
                watch(target);
                call(v60_find_code(slot));
            },
            0, 2);
        // The target's run may end at a routine still to come after the stop
        // (the overlay effect of requests 28 and 30).
        const std::string reached = ticks({slot, target}) + "stop r31 0020FEFC\n";
        const std::string &out = run.error_output;
        EXPECT_TRUE(out.size() >= reached.size() &&
                    out.compare(out.size() - reached.size(), reached.size(), reached) == 0)
            << out;
    }
}

// Request 0's slot: entered at each of its instructions it runs the rest of
// them, then request 1's slot.
TEST_F(DTablesTest, RequestZeroRunsOnIntoRequestOnesSlot) {
    for (const uint32_t entry : {0x10D662u, 0x10D663u, 0x10D664u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        const auto run = traced_run(
            [this, entry] {
                frame_registers();
                watch();
                call(v60_find_code(entry));
            },
            0, 0x10D664 - entry + 3);
        std::vector<uint32_t> pcs;
        for (uint32_t pc = entry; pc <= 0x10D664; pc++) pcs.push_back(pc);
        pcs.push_back(request_slot(1));
        pcs.push_back(0x10C8BA);
        EXPECT_NE(run.error_output.find(ticks(pcs)), std::string::npos) << run.error_output;
    }
}

// The slot between the tables is request -1's and state 68's: a request
// byte of 0xFF and a state of 68 both reach request 27's handler through it.
TEST_F(DTablesTest, TheSlotBetweenTheTablesServesRequestMinus1AndState68) {
    for (const bool as_request : {true, false}) {
        SCOPED_TRACE(as_request);
        SetUp();
        if (as_request) {
            post(0xFF);
        } else {
            mox_write8(FIGHTER + OBJ_STATE, 68);
        }
        const auto run = traced_run([this] { update(); }, as_request ? REQUEST_CALL : d::STATE_JUMP, 3);
        const uint32_t from = as_request ? REQUEST_CALL : d::STATE_JUMP;
        EXPECT_NE(run.error_output.find(ticks({from, 0x10D65F, 0x10C9B5})), std::string::npos) << run.error_output;
    }
}

// The state jump reaches a slot for every state from -2 to 125 (69 to 125
// are the request slots); outside that range it ends the run at the jump.
TEST_F(DTablesTest, TheStateJumpReachesTheSlotsOfStatesMinus2To125) {
    for (int state = -2; state <= 125; state++) {
        SCOPED_TRACE(state);
        SetUp();
        quiet();
        mox_write8(FIGHTER + OBJ_STATE, uint8_t(state));
        const auto run = traced_run([this] { update(); }, d::STATE_JUMP, 2);
        const uint32_t slot = state_slot(state);
        EXPECT_NE(run.error_output.find(ticks({d::STATE_JUMP, slot})), std::string::npos) << run.error_output;
    }
    struct row {
        uint8_t state;
        uint32_t slot;
    };
    for (const row &c : {row{126, 0x10D70D}, row{127, 0x10D710}, row{0xFD, 0x10D58A}, row{0x80, 0x10D413}}) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        const auto run = fatal_update();
        EXPECT_EQ(run.exit_status, 3);
        EXPECT_EQ(run.error_output, no_target(d::STATE_JUMP, c.slot));
    }
}

// The request call goes wherever 3 x the request byte leads: past the last
// slot and below the first there is no code; -71 is state -2's slot; 56's
// lone instruction ends the run.
TEST_F(DTablesTest, TheRequestCallEndsWhereNoSlotIs) {
    struct row {
        uint8_t request;
        std::string message;
    };
    const row rows[] = {
        {57, no_code(0x10D70D)},
        {uint8_t(-72), no_code(0x10D58A)},
        {56, no_target(0x10D70A, 0x10D70D)},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(int(c.request));
        SetUp();
        post(c.request);
        const auto run = fatal_update();
        EXPECT_EQ(run.exit_status, 3);
        EXPECT_EQ(run.error_output, c.message);
    }
    SetUp();
    post(uint8_t(-71));
    const auto run = traced_run([this] { update(); }, REQUEST_CALL, 2);
    EXPECT_NE(run.error_output.find(ticks({REQUEST_CALL, d::STATE_SLOTS})), std::string::npos) << run.error_output;
}

}  // namespace
