// Module C's grab, throw and joint hold: the grab's and throw's writes into
// the partner in r15 and their states; both through the real contact scan
// from the stand state; a hold completed by the real scan and group routine
// (move index 10, request 55) runs state 22 in that frame; requests 25 and
// 55 posted through the update; the state-22 handler's frames beside a
// partner in slot 9 with the synthetic set's held poses.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10917B);
V60_EXTERN(sub_1091A9);
V60_EXTERN(sub_10A623);
V60_EXTERN(sub_10A665);

namespace {

using namespace fighters_c_test;
namespace fc = fighters::c;
using guest_test::registers;

constexpr uint32_t PARTNER = OBJECT_SLOTS + 160 * 9;
constexpr uint32_t MEMBER = OBJECT_SLOTS + 160 * 10;
constexpr uint32_t HELD_HANDLER = 0x109435, POSITION_STEP = 0x1354A2, HOME = 0x133AAB;
constexpr uint16_t PARTNER_X = 0x1180, PARTNER_DEPTH = 0x10E0, PARTNER_HEIGHT = 0x0FF0, PARTNER_GROUND = 0x1010;
constexpr uint16_t HOME_X = 0x1044, HOME_DEPTH = 0x10D4, HOME_HEIGHT = 0x1000;

uint32_t held_pose(uint32_t place) { return mox_read32(fc::HELD_ANIM_TABLE + 4 * place); }

class CGrabTest : public CStateTest {
  protected:
    void SetUp() override {
        CStateTest::SetUp();
        mox_write16(PARTNER + OBJ_FLAGS, 0x8000);
        mox_write16(PARTNER + OBJ_SAVED_X, PARTNER_X);
        mox_write16(PARTNER + OBJ_SAVED_DEPTH, PARTNER_DEPTH);
        mox_write16(PARTNER + OBJ_SAVED_HEIGHT, PARTNER_HEIGHT);
        mox_write16(PARTNER + OBJ_GROUND, PARTNER_GROUND);
        mox_write8(PARTNER + OBJ_ORIENT, 0x08);
        mox_write8(PARTNER + OBJ_OTHER_SLOT, 0x33);
        mox_write8(PARTNER + OBJ_CONTACT_MOVE, 0xFF);
        mox_write8(PARTNER + OBJ_CLASS, 2);
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, 9);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x09);
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);
    }
    // The fighter in state 22 at a frame of the pose of place 2, hold
    // level 1, home where it stood before the hold.
    static void held(uint8_t index, uint8_t timer, bool ground) {
        in_state(STATE_HELD, held_pose(2), index, timer);
        mox_write8(FIGHTER + OBJ_CONTACT, ground ? 1 : 0);
        mox_write8(FIGHTER + OBJ_DAMAGE_LEVEL, 1);
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, 2);
        mox_write8(FIGHTER + OBJ_DAMAGE_TIMER, 3);
        mox_write16(FIGHTER + OBJ_LANDING_LEVEL, SAVED_HEIGHT);
        mox_write16(FIGHTER + OBJ_HOME_X, HOME_X);
        mox_write16(FIGHTER + OBJ_HOME_DEPTH, HOME_DEPTH);
        mox_write16(FIGHTER + OBJ_HOME_HEIGHT, HOME_HEIGHT);
        mox_write8(FIGHTER + OBJ_SAVED_ORIENT, 0x08);
    }
};

// The grab with r15 = the partner: its owner the fighter, request 43, class
// 0xFF; the fighter on its saved x and depth, orient 0. The throw: the
// partner's request 42, its other_slot the fighter's slot number, its
// forced move 0; the fighter kept where it is. Then state 29 or 30 with its
// script at frame 1, timer 1, class 0x80, the shake timer, both speed pairs
// and the queued-attack bit cleared; r0 = 0, r1 the state, r10 the script.
TEST_F(CGrabTest, TheGrabAndTheThrowWriteThePartnerAndStartTheirState) {
    for (const bool grab : {true, false}) {
        SCOPED_TRACE(grab ? "grab" : "throw");
        SetUp();
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 4);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000200);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00300040);
        inputs(0, 0);
        cpu.r[15] = PARTNER;
        watch(C_END_FRAME);
        EXPECT_TRUE(call(grab ? sub_10917B : sub_1091A9).returned());
        ASSERT_TRUE(stopped());
        const uint8_t state = grab ? STATE_GRAB : STATE_THROW;
        const uint32_t script = grab ? fc::ANIM_GRAB : fc::ANIM_THROW;
        std::vector<ram_write> w = {{FIGHTER + OBJ_FRAME_TIMER, 1, 1},        {FIGHTER + OBJ_FRAME_INDEX, 1, 1},
                                    {FIGHTER + OBJ_CLASS, 1, 0x80},           {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                    {FIGHTER + OBJ_VEL_X, 4, 0},              {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                    {FIGHTER + OBJ_STATE, 1, state},          {FIGHTER + OBJ_ANIM, 4, script},
                                    {FIGHTER + OBJ_FLAGS, 2, 0x8300}};
        if (grab) {
            w.insert(w.end(), {{PARTNER + OBJ_OWNER, 4, FIGHTER},
                               {PARTNER + OBJ_ACTION_REQUEST, 1, 43},
                               {FIGHTER + OBJ_X_INT, 2, PARTNER_X},
                               {FIGHTER + OBJ_DEPTH_INT, 2, PARTNER_DEPTH},
                               {FIGHTER + OBJ_ORIENT, 1, 0},
                               {PARTNER + OBJ_CLASS, 1, 0xFF}});
        } else {
            w.insert(w.end(), {{PARTNER + OBJ_ACTION_REQUEST, 1, 42},
                               {PARTNER + OBJ_OTHER_SLOT, 1, 0},
                               {PARTNER + OBJ_CONTACT_MOVE, 1, 0}});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 1, 10}));
        EXPECT_EQ(at_stop_registers()[0], 0u);
        EXPECT_EQ(at_stop_registers()[1], uint32_t(state));
        EXPECT_EQ(at_stop_registers()[10], script);
        EXPECT_TRUE(sounds_at_stop().empty());
    }
}

// Button 4 standing by a target whose forced move is -2 or -1: the real
// scan's index reaches the grab or the throw, which write into the target
// it leaves in r15 (the grab's and throw's hit types of 10 or more link the
// two first); the frame ends in state 29 or 30 at frame 1.
TEST_F(CGrabTest, TheScanLeadsToTheGrabOrTheThrowOfTheTarget) {
    for (const int8_t forced : {int8_t(-2), int8_t(-1)}) {
        SCOPED_TRACE(int(forced));
        SetUp();
        in_state(STATE_STAND, fc::ANIM_STAND, 2, 5);
        mox_write8(FIGHTER + OBJ_CONTACT, 1);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x01);  // facing the target
        target_in_reach();
        mox_write8(TARGET + OBJ_CONTACT, 1);
        mox_write8(TARGET + OBJ_CONTACT_MOVE, uint8_t(forced));
        EXPECT_TRUE(frame(sub_10A623, 0, BUTTON_4).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[15], TARGET);
        if (forced == -2) {
            EXPECT_EQ(at_stop_value(TARGET + OBJ_OWNER, 4), FIGHTER);
            EXPECT_EQ(at_stop_value(TARGET + OBJ_ACTION_REQUEST, 1), 43u);
            EXPECT_EQ(at_stop_value(TARGET + OBJ_CLASS, 1), 0xFFu);
            EXPECT_EQ(at_stop_value(TARGET + OBJ_CONTACT_MOVE, 1), 0xFEu);
            EXPECT_EQ(at_stop(OBJ_ORIENT, 1), 0u);
        } else {
            EXPECT_EQ(at_stop_value(TARGET + OBJ_ACTION_REQUEST, 1), 42u);
            EXPECT_EQ(at_stop_value(TARGET + OBJ_OTHER_SLOT, 1), 0u);
            EXPECT_EQ(at_stop_value(TARGET + OBJ_CONTACT_MOVE, 1), 0u);
        }
        EXPECT_EQ(at_stop(OBJ_STATE, 1), forced == -2 ? STATE_GRAB : STATE_THROW);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 1u);
        EXPECT_EQ(at_stop(OBJ_CLASS, 1), 0x80u);
    }
}

// Button 4 standing in reach of a target that a hold takes (two in the
// hold, level 1, one listed member in slot 10 standing): the real scan
// with the forced index 1 hits, the group routine forms the hold and the
// scan answers 10; request 55's slot, the CALL of fighter_enter_held (sound
// 195, the held animation table) and the state-22 handler in the same
// frame, which its one fighter_end_frame ends. Target and member are posted
// request 25.
TEST_F(CGrabTest, AHoldCompletedByTheScanRunsState22InThatFrame) {
    in_state(STATE_STAND, fc::ANIM_STAND, 1, 5);
    mox_write8(FIGHTER + OBJ_CONTACT, 1);
    mox_write8(FIGHTER + OBJ_ORIENT, 0x01);  // facing the target
    target_in_reach();
    mox_write16(TARGET + OBJ_GROUND, mox_read16(FIGHTER + OBJ_GROUND));
    mox_write8(TARGET + OBJ_CONTACT, 1);
    mox_write8(TARGET + OBJ_CONTACT_MOVE, 1);
    mox_write8(TARGET + OBJ_HIT_FLAGS, 0x00);
    mox_write8(TARGET + OBJ_DAMAGE_LEVEL, 1);
    mox_write8(TARGET + OBJ_DAMAGE_COUNT, 10);
    mox_write16(MEMBER + OBJ_FLAGS, 0x8000);
    mox_write8(MEMBER + OBJ_STATE, STATE_STAND);
    EXPECT_TRUE(frame(sub_10A623, 0, BUTTON_4, HELD_HANDLER).returned());
    ASSERT_TRUE(stopped());
    const std::vector<uint32_t> road = {0x065C2F, 0x13533B, fc::LAST_SLOT, 0x10941F, 0x109424,
                                        0x1354BA, HELD_HANDLER,  C_END_FRAME};
    EXPECT_EQ(entered(road), road);
    EXPECT_EQ(count(C_END_FRAME), 1u);
    EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_HELD);
    EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 1u);
    EXPECT_EQ(at_stop(OBJ_CLASS, 1), 0xFFu);
    EXPECT_EQ(at_stop(OBJ_OTHER_SLOT, 1), 8u);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), held_pose(at_stop(OBJ_DAMAGE_COUNT, 1)));
    EXPECT_EQ(mox_read8(TARGET + OBJ_ACTION_REQUEST), 25u);
    EXPECT_EQ(mox_read8(MEMBER + OBJ_ACTION_REQUEST), 25u);
    EXPECT_EQ(sounds_at_stop(), (std::vector<uint8_t>{fc::HELD_SOUND}));
}

// Requests 25 and 55 posted through the update: sound 195, state 22 at
// frame 1 in the pose of its place beside the partner; request 25 returns
// to the update, which jumps to state 22's slot and runs the handler once;
// request 55 runs the handler itself, its frame's end returns into the
// update's request call, and the handler and the frame's end run again.
TEST_F(CGrabTest, Requests25And55EnterTheHold) {
    for (const uint8_t request : {uint8_t(25), uint8_t(55)}) {
        SCOPED_TRACE(int(request));
        SetUp();
        in_state(STATE_STAND, fc::ANIM_STAND, 2, 5);
        mox_write8(FIGHTER + OBJ_DAMAGE_LEVEL, 1);
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, 0x82);
        post(request, 0, 0, 9);
        const auto run = update(C_END_FRAME);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(sounds_at_stop(), (std::vector<uint8_t>{fc::HELD_SOUND}));
        EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_HELD);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 1u);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), 15u);
        EXPECT_EQ(at_stop(OBJ_DAMAGE_COUNT, 1), 2u);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), held_pose(2));
        EXPECT_EQ(at_stop(OBJ_X_INT, 2), PARTNER_X);
        EXPECT_EQ(at_stop(OBJ_LANDING_LEVEL, 2), PARTNER_GROUND);
        const size_t twice = request == 55 ? 2 : 1;
        EXPECT_EQ(count(HELD_HANDLER), twice);
        EXPECT_EQ(count(C_END_FRAME), twice);
        EXPECT_EQ(count(fighters_c_test::c_state_slot(STATE_HELD)), 1u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_HELD);
    }
}

// The state-22 handler, flags bit 8 cleared in every frame. Frame 3:
// contact bit 0 cleared and vel_height -1792, in every game frame of it, no
// position step. Frames 1 and 2: the frame's end alone. Above 3 landed:
// frame timer 1, shake 16, output 32, the position step with the table; in
// the air the position step alone. Frame 0: the position step at a timer
// other than 2; at 2 home position and orientation back (the real
// sub_133AAB) and the stand code.
TEST_F(CGrabTest, TheHeldStatesFrames) {
    struct row {
        uint8_t index, timer;
        bool ground;
        bool step, home;
    };
    const row rows[] = {{3, 4, true, false, false}, {3, 3, false, false, false}, {1, 2, true, false, false},
                        {2, 3, false, false, false}, {4, 5, true, true, false},  {5, 3, false, true, false},
                        {0, 3, true, true, false},  {0, 2, true, false, true}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer) << " ground "
                                        << c.ground);
        SetUp();
        held(c.index, c.timer, c.ground);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0123);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 4);
        EXPECT_TRUE(frame(sub_10A665, 0, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_FLAGS, 2), 0xC200u);
        EXPECT_EQ(ticked(POSITION_STEP), c.step);
        EXPECT_EQ(ticked(HOME), c.home);
        EXPECT_EQ(ticked(C_STAND_CODE), c.home);
        if (c.step) {
            EXPECT_EQ(at_stop_registers()[10], fc::HELD_ANIM_TABLE);
        }
        const bool rise = c.index == 3, landed = c.index > 3 && c.ground;
        EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), rise ? fc::HELD_RISE : 0x0123u);
        EXPECT_EQ(at_stop(OBJ_CONTACT, 1) & 1, rise ? 0u : unsigned(c.ground));
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), landed ? 1u : c.home ? 1u : c.timer);
        EXPECT_EQ(at_stop(OBJ_SHAKE_TIMER, 1), landed ? fc::HELD_SHAKE : 4u);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), landed ? fc::HELD_OUTPUT : OUTPUT_TIMER);
        if (c.home) {
            EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_STAND);
            EXPECT_EQ(at_stop(OBJ_ORIENT, 1), 0x08u);
            EXPECT_EQ(at_stop(OBJ_X_INT, 2), HOME_X);
            EXPECT_EQ(at_stop(OBJ_DEPTH_INT, 2), HOME_DEPTH);
            EXPECT_EQ(at_stop(OBJ_HEIGHT_INT, 2), HOME_HEIGHT);
        } else {
            EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_HELD);
        }
    }
}

}  // namespace
