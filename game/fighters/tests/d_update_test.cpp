// Fighter D's update: the frame's start as the state handler sees it, the
// request (its damage, the air's rule, the slot it reaches and the frame
// that goes on after it), the event jump, the hold road with its display
// tail and the stage checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/fighters/tests/d_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t REQUEST_CALL = 0x10B889, AFTER_REQUEST = 0x10B88A, FALL_OUT_CHECK = 0x10B899;
constexpr uint32_t DAMAGE = 0x1341EA, BAR = 0x134254, STAGE_EXIT = 0x10CD9A, FALL_OUT = 0x10D3C7;
constexpr uint32_t FIXED_DEPTH = 0x132EE9, BY_DEPTH = 0x133065, BY_LEVEL = 0x133008;
constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }
constexpr uint32_t request_slot(int request) { return uint32_t(int(d::REQUEST_TABLE) + 3 * request); }
constexpr uint32_t state_slot(int state) { return uint32_t(int(d::STATE_TABLE) + 3 * state); }
// The request whose slot is state 26's: the fall-out's handler, which ends
// a frame (with the frame index not 0) and so comes back into the update.
constexpr uint8_t REQUEST_AT_STATE_26 = uint8_t(-43);
static_assert(request_slot(-43) == state_slot(26));

class DUpdateTest : public DFighterTest {
  protected:
    static void height(uint16_t h) {
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, h);
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, h);
    }
    // The position of pc in the trace after the first tick at from; -1: none.
    long after(uint32_t from, uint32_t pc) const {
        const std::vector<uint32_t> &t = trace();
        const auto start = std::find(t.begin(), t.end(), from);
        const auto at = std::find(start, t.end(), pc);
        return at == t.end() ? -1 : long(at - t.begin());
    }
};

TEST_F(DUpdateTest, APlainFrameReachesTheStateSlotWithTheInputsInTheLowBytes) {
    mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
    const auto run = update(d::STATE_JUMP);
    ASSERT_TRUE(stopped());
    // Back at the snapshot, bits 8 and 9 set; no request: the control byte stays.
    EXPECT_EQ(at_stop_changes(), expected(restored(0x8000)));
    EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 12, 13, 18, 21}));
    const uint32_t *r = at_stop_registers();
    EXPECT_EQ(r[0], 3u * STATE_ENTRY_WAIT);
    EXPECT_EQ(r[8], 0u);
    EXPECT_EQ(r[12], (canary(12) & ~0xFFu) | HELD);
    EXPECT_EQ(r[13], (canary(13) & ~0xFFu) | PRESSED);
    EXPECT_EQ(r[18], CONTROLS);
    EXPECT_EQ(r[21], PLAYER);
    EXPECT_EQ(r[31], guest_test::MAIN_STACK_TOP - 4);  // nothing of the update's left on the stack
    // The jump goes to state 61's slot, which branches to its handler.
    const std::vector<uint32_t> &t = trace();
    const auto jump = std::find(t.begin(), t.end(), d::STATE_JUMP);
    ASSERT_LT(jump + 2, t.end());
    EXPECT_EQ(jump[1], state_slot(STATE_ENTRY_WAIT));
    EXPECT_EQ(jump[2], 0x10B979u);
    EXPECT_TRUE(run.returned());
}

// The request's handler sees r7 = the argument, r2 = the damage, r0 = the
// vitality left (no damage when the attacker was a player object), r8 = 3 x
// the request; a handler that ends the frame comes back into the update,
// which goes on to the hold test, the stage checks and the state jump.
TEST_F(DUpdateTest, ARequestTakesTheDamageAndCallsItsSlotAndTheFrameGoesOn) {
    struct row {
        uint8_t other_slot, vitality_left;
    };
    for (const row &c : {row{8, VITALITY - 9}, row{7, VITALITY}}) {
        SCOPED_TRACE(int(c.other_slot));
        SetUp();
        mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);  // the fall-out's handler then ends the frame
        post(REQUEST_AT_STATE_26, 0x5C, 9, c.other_slot);
        const auto run = update(state_slot(26));
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(run.returned());
        const uint32_t *r = at_stop_registers();
        EXPECT_EQ(r[7], (canary(7) & ~0xFFu) | 0x5C);
        EXPECT_EQ(r[2], 9u);
        EXPECT_EQ(r[0], c.vitality_left);
        EXPECT_EQ(r[8], uint32_t(3 * -43));
        EXPECT_EQ(r[31], guest_test::MAIN_STACK_TOP - 8);  // the request call's return address
        EXPECT_EQ(at_stop_value(r[31], 4), AFTER_REQUEST);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_VITALITY, 1), c.vitality_left);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_ACTION_REQUEST, 1), 0u);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_CONTROL, 1), 0u);
        // The handler's frame end (its display by the landing level, the
        // action byte being set), then the rest of the update.
        const long display = after(state_slot(26), BY_LEVEL);
        ASSERT_GE(display, 0);
        EXPECT_GT(after(state_slot(26), AFTER_REQUEST), display);
        EXPECT_GT(after(AFTER_REQUEST, d::STATE_JUMP), 0);
        EXPECT_TRUE(ticked(state_slot(STATE_ENTRY_WAIT)));
    }
}

// Request 0 is none: no damage step, no bar, the control byte kept.
TEST_F(DUpdateTest, RequestZeroSkipsTheDamageTheBarAndTheControlByte) {
    mox_write8(FIGHTER + OBJ_CONTROL, 0x35);
    post(0, 0x5C, 9, 8);
    const auto run = update(d::STATE_JUMP);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(at_stop_changes(), expected(restored(0x8000)));
    EXPECT_FALSE(ticked(DAMAGE));
    EXPECT_FALSE(ticked(BAR));
    EXPECT_FALSE(ticked(REQUEST_CALL));
}

// In the air every request below 18 becomes 14 but request 6 with damage 12
// or more; on the ground, and from 18 on, each goes as posted: the call
// reaches the request's slot and the slot its handler (request -1's slot,
// request 27's handler).
TEST_F(DUpdateTest, TheAirTurnsRequestsBelow18Into14) {
    struct row {
        bool in_air;
        uint8_t request, damage;
        int dispatched;
        uint32_t handler;
    };
    const row rows[] = {
        {true, 17, 0, 14, 0x10CD4A},  {true, 6, 11, 14, 0x10CD4A}, {true, 5, 0, 14, 0x10CD4A},
        {true, 6, 12, 6, 0x10CB6E},   {true, 18, 0, 18, 0x10CD0D}, {true, 0xFF, 0, -1, 0x10C9B5},
        {false, 17, 0, 17, 0x10CD4A}, {false, 6, 11, 6, 0x10CB6E}, {false, 5, 0, 5, 0x10C941},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "air " << c.in_air << " request " << int(c.request) << " damage "
                                        << int(c.damage));
        SetUp();
        if (c.in_air) mox_write8(FIGHTER + OBJ_CONTACT, 0);
        post(c.request, 0, c.damage);
        const auto r = traced_run([this] { update(); }, REQUEST_CALL, 3);
        const uint32_t slot = request_slot(c.dispatched);
        EXPECT_NE(r.error_output.find(ticks({REQUEST_CALL, slot, c.handler})), std::string::npos) << r.error_output;
    }
}

// Flags bit 13: the event table's entry by the control byte, jumped to; the
// targets have no code here, so each ends the run, with the request byte
// left for a later frame and bit 13 cleared.
TEST_F(DUpdateTest, TheEventJumpEndsAtEachTargetOfTheTable) {
    for (uint8_t control = 0; control < 5; control++) {
        SCOPED_TRACE(int(control));
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0xA000);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        post(37);
        const auto r = guest_test::fatal_run([this] {
            program_fatal_end = [](const char *) {
                std::fprintf(stderr, "request %02X flags %04X\n", unsigned(mox_read8(FIGHTER + OBJ_ACTION_REQUEST)),
                             unsigned(mox_read16(FIGHTER + OBJ_FLAGS)));
            };
            update();
        });
        EXPECT_EQ(r.exit_status, 3);
        EXPECT_EQ(r.error_output, no_code(mox_read32(EVENT_TABLE + 4 * control)) + "request 25 flags 8300\n");
    }
}

// Another player's screen-wide attack: bit 9 cleared, the frame timer one
// up (the animation step takes it back), the display tail: at the fixed
// depth on even frames of a phase with bit 1, by depth otherwise. The
// fighter's own attack, or none, takes the normal road.
TEST_F(DUpdateTest, TheHoldRoadKeepsTheFrameAndDisplaysThroughTheTail) {
    struct row {
        uint8_t owner, phase;
        uint16_t frame;
        uint32_t display;  // 0: the normal road
    };
    const row rows[] = {
        {2, 0x02, 0x0010, FIXED_DEPTH}, {2, 0x02, 0x0011, BY_DEPTH}, {2, 0x01, 0x0010, BY_DEPTH},
        {PLAYER_ONE, 0x02, 0x0010, 0},  {0, 0x02, 0x0010, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "owner " << int(c.owner) << " phase " << int(c.phase) << " frame "
                                        << c.frame);
        SetUp();
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.frame);
        const auto run = update(d::DISPLAY_TAIL);
        EXPECT_TRUE(run.returned());
        if (!c.display) {
            EXPECT_FALSE(stopped());
            EXPECT_TRUE(ticked(d::STATE_JUMP));
            continue;
        }
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = restored(0x8000);
        w.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8100});
        w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 6});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 21}));
        EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);
        EXPECT_FALSE(ticked(d::STATE_JUMP));
        EXPECT_EQ(entered({FIXED_DEPTH, BY_DEPTH}), (std::vector<uint32_t>{c.display}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 5u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x0300, 0x0100);
    }
}

// The hold comes after the request: request 37 gives state 3, its
// animation then held at frame 0 (timer 1, one up, one down) where a normal
// frame would have moved on, and the display tail instead of the state jump.
TEST_F(DUpdateTest, TheHoldRoadStillCarriesOutTheRequest) {
    mox_write8(SCREEN_ATTACK_OWNER, 3);
    post(37, 0, 4);
    const auto run = update(d::DISPLAY_TAIL);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(run.returned());
    EXPECT_GT(after(REQUEST_CALL, d::DISPLAY_TAIL), 0);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_ACTION_REQUEST), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_VITALITY), VITALITY - 4u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_RECOVER);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_RECOVER);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 1u);
    EXPECT_FALSE(ticked(d::STATE_JUMP));
}

// The stage checks after the request: none below ground 0x1280 or in state
// 26; on stage 9 the stage exit from height 0x1031 outside state 65, which
// parks the fighter at 0x1030 before the fall-out check (state 65 skips
// both there); the fall-out from height 0x1200. The state jump then goes to
// the state the checks left.
TEST_F(DUpdateTest, TheStageChecksCallTheStageExitAndTheFallOut) {
    struct row {
        uint8_t stage, state;
        uint16_t ground, height;
        bool exits, checks_fall, falls;
    };
    const row rows[] = {
        {1, STATE_ENTRY_WAIT, 0x127F, 0x1200, false, false, false},
        {1, STATE_ENTRY_WAIT, 0x1280, 0x1200, false, true, true},
        {1, STATE_ENTRY_WAIT, 0x1280, 0x11FF, false, true, false},
        {9, STATE_ENTRY_WAIT, 0x1280, 0x1030, false, false, false},
        {9, STATE_ENTRY_WAIT, 0x1280, 0x1031, true, true, false},
        {9, STATE_ENTRY_WAIT, 0x1280, 0x1200, true, true, false},
        {9, STATE_STAGE_EXIT, 0x1280, 0x1200, false, false, false},
        {1, STATE_STAGE_EXIT, 0x1280, 0x1200, false, true, true},
        {1, STATE_FALL_OUT, 0x1280, 0x1200, false, false, false},
        {9, STATE_FALL_OUT, 0x1280, 0x1200, false, false, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " state " << int(c.state) << std::hex
                                        << " ground " << c.ground << " height " << c.height);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        if (c.state != STATE_ENTRY_WAIT) mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write16(FIGHTER + OBJ_GROUND, c.ground);
        height(c.height);
        const auto run = update(d::STATE_JUMP);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(ticked(STAGE_EXIT), c.exits);
        EXPECT_EQ(ticked(FALL_OUT_CHECK), c.checks_fall);
        EXPECT_EQ(ticked(FALL_OUT), c.falls);
        const uint8_t state = c.falls ? STATE_FALL_OUT : c.exits ? STATE_STAGE_EXIT : c.state;
        EXPECT_EQ(at_stop_registers()[0], 3u * state);
        EXPECT_EQ(at_stop_registers()[18], CONTROLS);  // the inputs after the checks
        if (c.exits) {
            EXPECT_EQ(at_stop_value(FIGHTER + OBJ_HEIGHT_INT, 2), PARKING_HEIGHT);
            EXPECT_EQ(at_stop_value(FIGHTER + OBJ_PALETTE_ID, 2), PARKED_PALETTE);
            EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 0xFFFFu);
        }
        EXPECT_TRUE(ticked(state_slot(state)));
    }
}

}  // namespace
