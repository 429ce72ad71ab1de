// Fighter module D's grab, throw, hold and special: the move start slots of
// indexes -2, -1 and 10 with the contact scan's target in r15; requests 25
// and 55 into state 22 and its frames; the special's start from the
// handlers with a gate, and state 28 while the screen-wide attack runs and
// after it. On a table with the probes of the attack's sequences, still
// pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/fighters/tests/d_starts_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;

constexpr uint32_t ENTER_STAND = 0x10BA8E, HELD = 0x10C441, ATTACK_START = 0x11C9AD;
constexpr uint32_t HOLD_ENTRY = 0x1354BA, HOLD_STEP = 0x1354A2, HOME = 0x133AAB;
constexpr uint32_t ANIMATE = 0x133AE5, AT_FIXED_DEPTH = 0x132EE9, BY_DEPTH = 0x133065;

class DGrabTest : public DStartsTest {
  protected:
    void SetUp() override {
        DStartsTest::SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
        mox_write32(FIGHTER + OBJ_ANIM, d::ANIM_STAND);
        mox_write8(FIGHTER + OBJ_CLASS, 0);
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 6);
        target_in_reach();
    }
};

// Index -2, the grab: the target's owner the fighter, its request 43 and
// class 0xFF; the fighter on the target's saved x and depth facing right;
// index -1, the throw: the target's request 42, other_slot the fighter's
// slot, preset index 0. Both: state 29 or 30 with D's scripts at frame 1,
// timer 1, class 0x80, no shake, the speeds 0, flags bit 14 cleared, no
// sound.
TEST_F(DGrabTest, TheGrabAndTheThrowPairTheFighterWithTheTarget) {
    mox_write8(FIGHTER + OBJ_ORIENT, 0x48);
    mox_write8(TARGET + OBJ_CONTACT_MOVE, 0xFE);
    EXPECT_TRUE(slot(-2).returned());
    ASSERT_TRUE(stopped());
    const std::vector<ram_write> common = {
        {FIGHTER + OBJ_FRAME_TIMER, 1, 1}, {FIGHTER + OBJ_FRAME_INDEX, 1, 1}, {FIGHTER + OBJ_CLASS, 1, 0x80},
        {FIGHTER + OBJ_SHAKE_TIMER, 1, 0}, {FIGHTER + OBJ_VEL_X, 4, 0},       {FIGHTER + OBJ_FLAGS, 2, 0x8300}};
    std::vector<ram_write> w = common;
    w.insert(w.end(), {{TARGET + OBJ_OWNER, 4, FIGHTER},
                       {TARGET + OBJ_ACTION_REQUEST, 1, 43},
                       {FIGHTER + OBJ_X_INT, 2, SAVED_X + 20},
                       {FIGHTER + OBJ_DEPTH_INT, 2, SAVED_DEPTH},
                       {FIGHTER + OBJ_ORIENT, 1, 0},
                       {TARGET + OBJ_CLASS, 1, 0xFF},
                       {FIGHTER + OBJ_STATE, 1, STATE_GRAB},
                       {FIGHTER + OBJ_ANIM, 4, d::ANIM_GRAB}});
    EXPECT_EQ(at_stop_changes(), expected(w));

    SetUp();
    mox_write8(TARGET + OBJ_CONTACT_MOVE, 0xFF);
    EXPECT_TRUE(slot(-1).returned());
    ASSERT_TRUE(stopped());
    w = common;
    w.insert(w.end(), {{TARGET + OBJ_ACTION_REQUEST, 1, 42},
                       {TARGET + OBJ_OTHER_SLOT, 1, 0},
                       {TARGET + OBJ_CONTACT_MOVE, 1, 0},
                       {FIGHTER + OBJ_STATE, 1, STATE_THROW},
                       {FIGHTER + OBJ_ANIM, 4, d::ANIM_THROW}});
    EXPECT_EQ(at_stop_changes(), expected(w));
    EXPECT_EQ(at_stop_registers()[0], 0u);
}

// Requests 25 and 55: the hold entry with sound 206 and D's held-animation
// table (state 22 from frame 1, out of contact, beside the other_slot's
// object, the pose of the hold count); request 55 runs state 22's handler
// in its request call and the state dispatch runs it again, request 25
// only in the dispatch; the stack comes back balanced.
TEST_F(DGrabTest, Requests25And55EnterTheHold) {
    for (const uint8_t request : {25, 55}) {
        SCOPED_TRACE(int(request));
        SetUp();
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, 0);
        post(request, 0, 0, 8);
        EXPECT_TRUE(update().returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_HELD);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), mox_read32(d::HELD_ANIM_TABLE + 4 * 1));
        EXPECT_EQ(sounds(), std::vector<unsigned>{206});
        EXPECT_EQ(std::count(trace().begin(), trace().end(), HELD), request == 55 ? 2 : 1);
        EXPECT_EQ(std::count(trace().begin(), trace().end(), END_FRAME), request == 55 ? 2 : 1);
    }
}

// State 22 by frame: frame 3 (each game frame of it) off the ground rising
// at 1792 and the frame's end; later frames on the ground timer 1, shake
// 16, output 32 and the hold step, in the air the hold step alone; frames 1
// and 2 the frame's end; frame 0 the hold step, and at its end (timer 2)
// home with the saved facing and the stand.
TEST_F(DGrabTest, TheHeldStateLiftsLandsAndGoesHome) {
    struct row {
        uint8_t index, timer, contact;
        uint32_t end;
        bool landing, step;
    };
    const row rows[] = {
        {3, 4, 1, END_FRAME, false, false}, {3, 1, 1, END_FRAME, false, false}, {4, 5, 1, END_FRAME, true, true},
        {5, 5, 0, END_FRAME, false, true},  {2, 5, 1, END_FRAME, false, false}, {0, 3, 1, END_FRAME, false, true},
        {0, 2, 1, ENTER_STAND, false, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " timer " << int(c.timer) << " contact " << int(c.contact));
        SetUp();
        mox_write32(FIGHTER + OBJ_ANIM, mox_read32(d::HELD_ANIM_TABLE + 4));
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        mox_write16(FIGHTER + OBJ_CONTACT, uint16_t(0x0100 | c.contact));
        mox_write8(FIGHTER + OBJ_DAMAGE_LEVEL, 0);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0200);
        EXPECT_TRUE(handler(STATE_HELD, 0, 0, c.end).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(OBJ_FLAGS, 2) & 0x0100, 0u);
        EXPECT_EQ(ticked(HOLD_STEP), c.step);
        EXPECT_EQ(ticked(HOME), c.end == ENTER_STAND);
        EXPECT_EQ(at_end(OBJ_SHAKE_TIMER, 1), c.landing ? 16u : 6u);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.landing ? 32u : OUTPUT_TIMER);
        if (c.landing) {
            EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
        }
        if (c.index == 3) {
            EXPECT_EQ(at_end(OBJ_CONTACT, 2), 0x0100u);
            EXPECT_EQ(at_end(OBJ_VEL_HEIGHT, 2), 0xF900u);
        } else {
            EXPECT_EQ(at_end(OBJ_VEL_HEIGHT, 2), 0x0200u);
        }
    }
}

// The special's start from each handler with a gate, on its yes (button 6,
// stock enough, on the ground): the attack's start, the move kept in +57,
// +58, +59 and +152, state 28 with its pose at frame 0, class 0xFF, sound
// 222.
TEST_F(DGrabTest, TheSpecialStartsFromEveryGatedHandlerAndKeepsTheMove) {
    struct row {
        uint8_t state, index, timer;
        uint32_t anim;
    };
    const row rows[] = {
        {STATE_STAND, 1, 4, d::ANIM_STAND},        {STATE_WALK, 2, 5, d::ANIM_WALK},
        {STATE_RUN, 1, 3, d::ANIM_RUN},            {14, 5, 3, d::ANIM_MOVE_14},
        {19, 6, 4, d::ANIM_MOVE_19},               {21, 7, 3, d::ANIM_MOVE_21},
        {23, 0, 3, d::ANIM_MOVE_21},               {STATE_STAND_JUMP, 0, 3, d::ANIM_JUMP},
        {STATE_RUN_JUMP, 0, 4, d::ANIM_JUMP},      {STATE_COMPANION, 0, 5, d::ANIM_COMPANION},
        {d::STATE_COMPANION_USE, 0, 6, d::ANIM_COMPANION},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(int8_t(c.state)));
        SetUp();
        mox_write32(FIGHTER + OBJ_ANIM, c.anim);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        EXPECT_TRUE(handler(c.state, 0, 0x40, END_FRAME).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(entered({ATTACK_START, END_FRAME}), (std::vector<uint32_t>{ATTACK_START, END_FRAME}));
        EXPECT_EQ(at_end(STATE_COUNTER, 1), c.state);
        EXPECT_EQ(at_end(STATE_PARAM, 1), c.index);
        EXPECT_EQ(at_end(STATE_PARAM2, 1), c.timer);
        EXPECT_EQ(at_end(OBJ_HOME_X, 4), c.anim);
        EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_SPECIAL);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_SPECIAL);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_end(OBJ_CLASS, 1), 0xFFu);
        EXPECT_EQ(at_stop_value(SCREEN_ATTACK_OWNER, 1), PLAYER_ONE);
        EXPECT_EQ(sounds_at_stop(), std::vector<unsigned>{222});
    }
}

// State 28 while screen_attack_owner is set: the animation step, then the
// registration at the fixed depth 762 on even frames of a phase with bit 1,
// by depth otherwise; no end of frame. Once it is over: control 0 stands;
// otherwise the kept move back, class 0 and the frame's end.
TEST_F(DGrabTest, TheSpecialStateDisplaysThenStandsOrResumes) {
    struct row {
        uint8_t phase;
        uint16_t frame;
        uint32_t display;
    };
    const row rows[] = {{0x02, 0x0010, AT_FIXED_DEPTH}, {0x02, 0x0011, BY_DEPTH}, {0x01, 0x0010, BY_DEPTH}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " frame " << c.frame);
        SetUp();
        mox_write32(FIGHTER + OBJ_ANIM, d::ANIM_SPECIAL);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
        mox_write8(SCREEN_ATTACK_OWNER, PLAYER_ONE);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.frame);
        EXPECT_TRUE(handler(STATE_SPECIAL, 0, 0).returned());
        EXPECT_EQ(entered({ANIMATE, AT_FIXED_DEPTH, BY_DEPTH, END_FRAME, ENTER_STAND}),
                  (std::vector<uint32_t>{ANIMATE, c.display}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_SPECIAL);
    }
    for (const uint8_t control : {0x00, 0x80}) {
        SCOPED_TRACE(testing::Message() << "control " << int(control));
        SetUp();
        mox_write32(FIGHTER + OBJ_ANIM, d::ANIM_SPECIAL);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        mox_write8(FIGHTER + STATE_COUNTER, 19);
        mox_write8(FIGHTER + STATE_PARAM, 6);
        mox_write8(FIGHTER + STATE_PARAM2, 4);
        mox_write32(FIGHTER + OBJ_HOME_X, d::ANIM_MOVE_19);
        mox_write8(SCREEN_ATTACK_OWNER, 0);
        EXPECT_TRUE(handler(STATE_SPECIAL, 0, 0, control ? END_FRAME : ENTER_STAND).returned());
        ASSERT_TRUE(stopped());
        if (!control) {
            EXPECT_EQ(at_stop_changes(), changes{});
            continue;
        }
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, 19},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 6},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, 4},
                                               {FIGHTER + OBJ_ANIM, 4, d::ANIM_MOVE_19},
                                               {FIGHTER + OBJ_CLASS, 1, 0}}));
    }
}

}  // namespace
