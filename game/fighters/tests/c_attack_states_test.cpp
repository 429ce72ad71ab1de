// Module C's attack states through their slots, a frame at a time: the
// flags bits each clears and the stand code at the script's end; the
// windows of states 21 and 23 (frame 0 above timer 2: the attack button at
// once, both buttons the two-button attack, the jump on the ground), of 14
// (its second script from frame 2, a queued move taken at frame 0 whatever
// the timer) and of 19 (from frame 4, a queued move taken at frame 0 only at
// timer 2); the second scripts of 14 and 15; state 5's sound and turn on
// every game frame of frames 11 and 5; a script whose frame 0 lasts one game
// frame never ends.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A632);
V60_EXTERN(sub_10A641);
V60_EXTERN(sub_10A644);
V60_EXTERN(sub_10A647);
V60_EXTERN(sub_10A64A);
V60_EXTERN(sub_10A64D);
V60_EXTERN(sub_10A650);
V60_EXTERN(sub_10A656);
V60_EXTERN(sub_10A65C);
V60_EXTERN(sub_10A65F);
V60_EXTERN(sub_10A662);
V60_EXTERN(sub_10A668);

namespace {

using namespace fighters_c_test;
namespace fc = fighters::c;

constexpr uint32_t ATTACK_BUTTON = 0x109073, COMBO_CHOOSER = 0x109238;
constexpr uint16_t FLAGS = 0x8300, QUEUED = 0x4000;
constexpr uint32_t STRIKE_OBJECT = 0x11D210;  // character 1's strikes, set up by the special's attack

class CAttackStatesTest : public CStateTest {
  protected:
    void SetUp() override {
        CStateTest::SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, FLAGS);
        mox_write8(FIGHTER + OBJ_CONTACT, 1);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);  // no two-button attack
    }
    // What a frame of a handler took: the stand code, the jump (state 24),
    // the attack-button code (whose scan, nothing in reach, starts the combo
    // chooser's state 10, unless it takes the two-button attack), or only
    // the frame's end.
    enum took { END, STAND, ATTACK, TWO_BUTTON, JUMP };
    // The state's slot in the state table.
    static v60_code slot(uint8_t state) {
        switch (state) {
        case 5: return sub_10A632;
        case 10: return sub_10A641;
        case 11: return sub_10A644;
        case 12: return sub_10A647;
        case 13: return sub_10A64A;
        case 14: return sub_10A64D;
        case 15: return sub_10A650;
        case 17: return sub_10A656;
        case 19: return sub_10A65C;
        case 20: return sub_10A65F;
        case 21: return sub_10A662;
        default: return sub_10A668;  // 23
        }
    }
    // A frame of the state's handler through its slot with the buttons
    // pressed, nothing held, watched to the frame's end.
    guest_test::call_result call_at_frame(uint8_t state, uint8_t pressed) {
        return frame(slot(state), 0, pressed);
    }
    took outcome() const {
        if (ticked(C_STAND_CODE)) return STAND;
        if (ticked(fc::JUMP_START)) return JUMP;
        if (ticked(ATTACK_BUTTON)) return ticked(COMBO_CHOOSER) ? ATTACK : TWO_BUTTON;
        return END;
    }
};

// The end test of states 10 to 13 and 20 through their slots: the flags bits
// each entry clears (12 and 13 bits 9 and 8, 10 and 11 bit 8, 20 none), the
// stand code at frame 0 with timer 2 only; no button read.
TEST_F(CAttackStatesTest, TheEndTestRunStandsAtTheScriptsEnd) {
    struct row {
        uint8_t state;
        uint16_t flags;
    };
    const row rows[] = {{10, 0x8200}, {11, 0x8200}, {12, 0x8000}, {13, 0x8000}, {20, 0x8300}};
    struct moment {
        uint8_t index, timer;
    };
    const moment moments[] = {{1, 2}, {0, 1}, {0, 3}, {0, 2}};
    for (const row &c : rows)
        for (const moment &m : moments) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " frame " << int(m.index) << " timer "
                                            << int(m.timer));
            SetUp();
            in_state(c.state, fc::ANIM_MOVE_10, m.index, m.timer);
            const bool stands = m.index == 0 && m.timer == 2;
            // Buttons but where the stand handler would take them.
            EXPECT_TRUE(call_at_frame(c.state, stands ? 0 : BUTTON_4 | BUTTON_5 | SPECIAL).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(outcome(), stands ? STAND : END);
            EXPECT_EQ(at_stop(OBJ_FLAGS, 2), c.flags);
            EXPECT_EQ(at_stop(OBJ_STATE, 1), stands ? STATE_STAND : c.state);
        }
}

// States 21 and 23: bit 9 cleared; frame 0 only: timer 1 ends the frame, 2
// stands, above 2 the window: button 4 to the attack-button code at once
// (both buttons: the two-button attack when the vitality allows, else the
// scan), button 5 on the ground jumps, in the air nothing.
TEST_F(CAttackStatesTest, States21And23OpenTheirWindowInFrame0) {
    struct row {
        uint8_t state, index, timer, pressed, contact, vitality;
        took result;
    };
    const row rows[] = {
        {21, 0, 1, BUTTON_4, 1, 0, END},
        {21, 0, 2, 0, 1, 0, STAND},
        {21, 0, 3, 0, 1, 0, END},
        {21, 0, 3, BUTTON_4, 1, 0, ATTACK},
        {23, 0, 5, BUTTON_4, 0, 0, ATTACK},
        {21, 0, 3, BUTTON_4 | BUTTON_5, 1, 0, ATTACK},
        {21, 0, 3, BUTTON_4 | BUTTON_5, 1, 40, TWO_BUTTON},
        {23, 0, 3, BUTTON_5, 1, 0, JUMP},
        {21, 0, 3, BUTTON_5, 0, 0, END},
        {21, 1, 3, BUTTON_4, 1, 0, END},
        {23, 2, 2, BUTTON_4 | BUTTON_5, 1, 0, END},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " frame " << int(c.index) << " timer "
                                        << int(c.timer) << " pressed " << int(c.pressed) << " contact "
                                        << int(c.contact) << " vitality " << int(c.vitality));
        SetUp();
        in_state(c.state, fc::ANIM_MOVE_21, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_VITALITY, c.vitality);
        EXPECT_TRUE(call_at_frame(c.state, c.pressed).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(outcome(), c.result);
        EXPECT_EQ(at_stop(OBJ_FLAGS, 2) & 0x0300, 0x0100u);
        const uint8_t state = c.result == STAND        ? STATE_STAND
                              : c.result == ATTACK     ? 10
                              : c.result == TWO_BUTTON ? STATE_TWO_BUTTON
                              : c.result == JUMP       ? STATE_STAND_JUMP
                                                       : c.state;
        EXPECT_EQ(at_stop(OBJ_STATE, 1), state);
    }
}

// State 14's first script (state counter 0) reads no button; its end
// switches to the second script (frame timer and state counter 1 in one
// store, frame 0 kept). In the second: frame 0 with the queued bit takes
// the attack-button code whatever the timer; without it timer 2 stands,
// below 2 ends the frame, above 2 is the window; frame 1 ends the frame,
// frames 2 on are the window: button 4 sets the queued bit, button 5 then
// still jumps on the ground.
TEST_F(CAttackStatesTest, State14PlaysTwoScriptsAndQueuesInItsWindow) {
    struct row {
        uint8_t counter, index, timer;
        bool queued;
        uint8_t pressed;
        took result;
        bool queues;
    };
    const row rows[] = {
        {0, 2, 3, false, BUTTON_4 | BUTTON_5, END, false},
        {0, 0, 3, true, BUTTON_4, END, false},
        {1, 0, 5, true, 0, ATTACK, false},
        {1, 0, 1, true, 0, ATTACK, false},
        {1, 0, 2, false, BUTTON_4, STAND, false},
        {1, 0, 1, false, BUTTON_4, END, false},
        {1, 0, 3, false, BUTTON_4, END, true},
        {1, 1, 3, false, BUTTON_4 | BUTTON_5, END, false},
        {1, 2, 3, false, BUTTON_4, END, true},
        {1, 3, 1, false, BUTTON_4 | BUTTON_5, JUMP, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << " frame " << int(c.index) << " timer "
                                        << int(c.timer) << " queued " << c.queued << " pressed " << int(c.pressed));
        SetUp();
        in_state(14, c.counter ? fc::ANIM_MOVE_14_SECOND : fc::ANIM_MOVE_14, c.index, c.timer);
        mox_write8(FIGHTER + STATE_COUNTER, c.counter);
        if (c.queued) mox_write16(FIGHTER + OBJ_FLAGS, FLAGS | QUEUED);
        inputs(0, c.pressed);
        watch(c.result == JUMP ? fc::JUMP_START : C_END_FRAME);
        EXPECT_TRUE(call(slot(14)).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(outcome(), c.result);
        if (c.result == END || c.result == JUMP) {
            EXPECT_EQ(at_stop(OBJ_FLAGS, 2), (c.queued || c.queues) ? FLAGS | QUEUED : FLAGS);
        }
    }
    // The first script's end.
    SetUp();
    in_state(14, fc::ANIM_MOVE_14, 0, 2);
    mox_write8(FIGHTER + STATE_COUNTER, 0);
    EXPECT_TRUE(call_at_frame(14, BUTTON_4).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ANIM, 4, fc::ANIM_MOVE_14_SECOND},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 0x0101}}));
}

// State 19: bit 8 cleared; frame 0 at timer 2 takes a queued move or
// stands, below 2 ends the frame, above 2 is the window (a queued move not
// taken); frames 1-3 end the frame, 4 on the window: button 4 queues, button
// 5 on the ground jumps.
TEST_F(CAttackStatesTest, State19TakesAQueuedMoveOnlyAtItsEnd) {
    struct row {
        uint8_t index, timer;
        bool queued;
        uint8_t pressed;
        took result;
        bool queues;
    };
    const row rows[] = {
        {0, 2, true, 0, ATTACK, false},        {0, 2, false, BUTTON_4, STAND, false},
        {0, 5, true, 0, END, false},           {0, 1, true, BUTTON_4, END, false},
        {0, 3, false, BUTTON_4, END, true},    {3, 3, false, BUTTON_4 | BUTTON_5, END, false},
        {1, 2, false, BUTTON_4, END, false},   {4, 3, false, BUTTON_4, END, true},
        {4, 3, false, BUTTON_5, JUMP, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer) << " queued "
                                        << c.queued << " pressed " << int(c.pressed));
        SetUp();
        in_state(19, fc::ANIM_MOVE_19, c.index, c.timer);
        if (c.queued) mox_write16(FIGHTER + OBJ_FLAGS, FLAGS | QUEUED);
        inputs(0, c.pressed);
        watch(c.result == JUMP ? fc::JUMP_START : C_END_FRAME);
        EXPECT_TRUE(call(slot(19)).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(outcome(), c.result);
        if (c.result == END || c.result == JUMP) {
            EXPECT_EQ(at_stop(OBJ_FLAGS, 2), uint16_t(((c.queued || c.queues) ? FLAGS | QUEUED : FLAGS) & ~0x0100));
        }
    }
}

// State 15: the first script's end (counter 0) switches to the second
// (0x10AC80, frame timer and counter 1 in one store); the second's end
// stands; elsewhere the frame ends; no button read, no flags bit cleared.
TEST_F(CAttackStatesTest, State15PlaysItsSecondScriptThenStands) {
    struct row {
        uint8_t counter, index, timer;
        took result;
        bool second;
    };
    const row rows[] = {{0, 0, 2, END, true}, {1, 0, 2, STAND, false}, {0, 0, 3, END, false}, {1, 1, 2, END, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << " frame " << int(c.index) << " timer "
                                        << int(c.timer));
        SetUp();
        in_state(15, fc::ANIM_MOVE_15, c.index, c.timer);
        mox_write8(FIGHTER + STATE_COUNTER, c.counter);
        EXPECT_TRUE(call_at_frame(15, BUTTON_4 | BUTTON_5).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(outcome(), c.result);
        if (c.result == END) {
            std::vector<ram_write> w;
            if (c.second) w = {{FIGHTER + OBJ_ANIM, 4, fc::ANIM_MOVE_15_SECOND}, {FIGHTER + OBJ_FRAME_TIMER, 2, 0x0101}};
            EXPECT_EQ(at_stop_changes(), expected(w));
        }
    }
}

// State 5 on a script of its own with thirteen frames: bit 8 cleared; frame
// 11 queues sound 222 and frame 5 turns the facing round on every game frame
// they show; frame 0 at timer 2 clears untouchable and stands.
TEST_F(CAttackStatesTest, State5SoundsAndTurnsOnEveryFrameOfItsFrames) {
    std::vector<fighters_test::frame> frames;
    for (uint16_t k = 0; k < 13; k++) frames.push_back({uint8_t(4 + k % 3), 0, 0, uint16_t(400 + k)});
    const uint32_t script = lay_attack(LOCAL_DATA, LOCAL_DATA + 12, {2, 1, 1, 4, 30, -40, -4, -1}, frames);
    struct row {
        uint8_t index, timer;
        std::vector<uint8_t> sounds;
        uint8_t orient;  // from 0x09
        bool stands;
    };
    const row rows[] = {{11, 4, {222}, 0x09, false}, {5, 4, {}, 0x01, false}, {4, 4, {}, 0x09, false},
                        {0, 3, {}, 0x09, false},     {0, 2, {}, 0x09, true}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        in_state(STATE_TWO_BUTTON, script, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x09);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0x30);
        EXPECT_TRUE(call_at_frame(STATE_TWO_BUTTON, c.stands ? 0 : BUTTON_4 | BUTTON_5).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(outcome(), c.stands ? STAND : END);
        EXPECT_EQ(sounds_at_stop(), c.sounds);
        EXPECT_EQ(at_stop(OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(at_stop(OBJ_UNTOUCHABLE, 1), c.stands ? 0u : 0x30u);
        EXPECT_EQ(at_stop(OBJ_FLAGS, 2), 0x8200u);
    }
    // Two game frames in frame 11: two sounds; two in frame 5: two turns,
    // the facing as before.
    for (const uint8_t index : {uint8_t(11), uint8_t(5)}) {
        SCOPED_TRACE(int(index));
        SetUp();
        in_state(STATE_TWO_BUTTON, script, index, 5);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x09);
        size_t sounds = 0;
        for (int f = 0; f < 2; f++) {
            EXPECT_TRUE(call_at_frame(STATE_TWO_BUTTON, 0).returned());
            sounds += sounds_at_stop().size();
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), index);
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), index == 5 && f == 0 ? 0x01u : 0x09u);
        }
        EXPECT_EQ(sounds, index == 11 ? 2u : 0u);
    }
}

// The special first in every window: the gate's yes (its stock paid) takes
// fighter_special_start, which runs on through the screen-wide attack's
// start to character 1's sequence (still to come, the run's end); outside the windows the special is not
// asked for: state 14's first script and frame 1 of its second, frames 1-3
// of state 19, frames past 0 of states 21 and 23, and the handlers that read
// no button.
TEST_F(CAttackStatesTest, TheWindowsOfferTheSpecialFirst) {
    struct row {
        uint8_t state, counter, index, timer;
        bool special;
    };
    const row rows[] = {{14, 1, 2, 3, true},  {14, 1, 0, 3, true},  {19, 0, 4, 3, true},  {19, 0, 0, 3, true},
                        {21, 0, 0, 3, true},  {23, 0, 0, 4, true},  {14, 0, 2, 3, false}, {14, 1, 1, 3, false},
                        {19, 0, 3, 3, false}, {21, 0, 1, 3, false}, {12, 0, 1, 3, false}, {5, 0, 1, 3, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " counter " << int(c.counter) << " frame "
                                        << int(c.index) << " timer " << int(c.timer));
        SetUp();
        in_state(c.state, fc::ANIM_MOVE_19, c.index, c.timer);
        mox_write8(FIGHTER + STATE_COUNTER, c.counter);
        inputs(0, SPECIAL | BUTTON_4);
        EXPECT_TRUE(call(slot(c.state)).returned());
        // The special's start: the attack with character 1's strikes set up.
        EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), c.special ? STRIKE_OBJECT : 0u);
    }
}

// State 17 on the set's script whose frame 0 lasts one game frame: the end
// test sees frame 0 only with timer 1, so the script plays again and again
// and the fighter never stands.
TEST_F(CAttackStatesTest, AScriptWhoseFrame0LastsOneGameFrameNeverEnds) {
    ASSERT_EQ(mox_read8(fc::ANIM_MOVE_17 + 6), 1u);
    in_state(17, fc::ANIM_MOVE_17, 0, 1);
    unsigned zeros = 0;
    for (int f = 0; f < 40; f++) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(call_at_frame(17, 0).returned());
        EXPECT_FALSE(ticked(C_STAND_CODE));
        zeros += mox_read8(FIGHTER + OBJ_FRAME_INDEX) == 0;
    }
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 17u);
    EXPECT_GE(zeros, 3u);
}

}  // namespace
