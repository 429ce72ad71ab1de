// Fighter C's companion states and the special: taken by a companion
// through the real take-hold routine, the next update enters state -2;
// there the scene check (modes 0 and 3 keep, button 5 first), the facing,
// the shots of the real sub_064EA0 with each mode's script, state -1's end
// by the shots left; the special's start from either state keeps the state,
// frame and script, state 28 holds the fighter still while the attack runs
// and gives them back (or stands) when it is over. The screen-wide attack's
// start is the probe of attack_start_probe.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A61D);  // state -2's slot
V60_EXTERN(sub_10A620);  // state -1's slot
V60_EXTERN(sub_10A677);  // state 28's slot

namespace {

using namespace fighters_c_test;
namespace fc = fighters::c;

constexpr uint32_t ENTER = 0x10976E, READY = 0x10978C, SHOT = 0x109806, EXIT = 0x109849, SPECIAL_START = 0x109851,
                   SPECIAL_STATE = 0x109881, HOLD_TAIL = 0x1098AE, GATE = 0x1062C4, SHOTS = 0x064EA0,
                   ATTACK_START = 0x11C9AD, ANIMATION_STEP = 0x133AE5, FIXED_DEPTH = 0x132EE9, BY_DEPTH = 0x133065;
constexpr uint32_t STRIKE_OBJECT = 0x11D210;  // character 1's sequence's main object, which the attack's start sets up
constexpr uint8_t MODE = 2, SHOTS_LEFT = 4;

class CCompanionTest : public CStateTest {
  protected:
    // The fighter working a companion of the mode in a companion state at a
    // frame, with shots left, facing toward smaller x.
    static void working(uint8_t state, uint8_t mode, uint8_t shots, uint8_t index = 1, uint8_t timer = 5) {
        in_state(state, state == STATE_COMPANION ? fc::ANIM_COMPANION : shot_anim(mode), index, timer);
        mox_write8(FIGHTER + OBJ_CONTROL, uint8_t(0x80 | mode << 4));
        mox_write8(FIGHTER + OBJ_RAND_BYTE, shots);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        mox_write8(FIGHTER + OBJ_CLASS, 0);
    }
    static uint32_t shot_anim(uint8_t mode) { return mox_read32(fc::COMPANION_SHOT_ANIMS + 4 * mode); }
    static v60_code slot(uint8_t state) {
        return state == STATE_COMPANION ? sub_10A61D : state == fc::STATE_COMPANION_SHOT ? sub_10A620 : sub_10A677;
    }
    static uint8_t b(uint32_t offset) { return mox_read8(FIGHTER + offset); }
    // The frame in a child process, however it ends (the stand's frame may
    // reach code still to come): whether the shots were fired and the
    // standing exit taken, the shots left and the control byte, printed at
    // its end.
    std::string outcome(uint8_t state, uint8_t held, uint8_t pressed) {
        const auto f = guest_test::fatal_run([this, state, held, pressed] {
            program_fatal_end = [](const char *) { print_outcome(); };
            inputs(held, pressed);
            watch();
            call(slot(state));
            print_outcome();
        });
        const size_t at = f.error_output.find("shot ");
        return at == std::string::npos ? f.error_output : f.error_output.substr(at);
    }
    static void print_outcome() {
        std::fprintf(stderr, "shot %d exit %d shots %u control %02X\n", int(ran(SHOTS)), int(ran(EXIT)),
                     unsigned(b(OBJ_RAND_BYTE)), unsigned(b(OBJ_CONTROL)));
    }
    // The special's gate says yes: the stock pays the cost, on the ground.
    static void special_allowed() {
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 3);
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 2);
        mox_write8(FIGHTER + OBJ_CONTACT, 1);
    }
};

// The companion takes the fighter (control | the mode, its shots, flags bit
// 12); the next update queues sound 230, sets control bit 7 and enters
// state -2 with its script (class and frame index 0, timer 1) without the
// state's handler; the update after runs the handler through the slot.
TEST_F(CCompanionTest, ACompanionTakesTheFighterIntoStateMinus2) {
    companion(5, 3);
    ASSERT_TRUE(take_hold(5));
    ASSERT_NE(mox_read16(FIGHTER + OBJ_FLAGS) & 1u << FLAG_COMPANION, 0u);
    EXPECT_EQ(b(OBJ_CONTROL), 0x50u);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    EXPECT_TRUE(update(C_END_FRAME).returned());
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(ENTER));
    EXPECT_FALSE(ticked(READY));
    EXPECT_EQ(sounds(), (std::vector<unsigned>{COMPANION_SOUND}));
    EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_COMPANION);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_COMPANION);
    EXPECT_EQ(at_stop(OBJ_CONTROL, 1), 0xD0u);
    EXPECT_EQ(at_stop(OBJ_RAND_BYTE, 1), 3u);
    EXPECT_EQ(at_stop(OBJ_CLASS, 1), 0u);
    EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 0u);
    EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), 1u);
    EXPECT_EQ(at_stop(OBJ_SHAKE_TIMER, 1), 0u);
    EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
    EXPECT_EQ(at_stop(OBJ_VEL_DEPTH, 4), 0u);
    EXPECT_EQ(at_stop(OBJ_FLAGS, 2) & (1u << FLAG_COMPANION | 1u << FLAG_DEPTH_STEP), 0u);

    mox_write8(CONTROLS + objects::CONTROLS_EDGE, 0);
    mox_write8(CONTROLS + CONTROLS_HELD, 0);
    mox_write8(CONTROLS + CONTROLS_PRESSED, 0);
    EXPECT_TRUE(update().returned());
    EXPECT_TRUE(ticked(c_state_slot(-2)));
    EXPECT_TRUE(ticked(READY));
    EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
}

// The scene check of both states: scene modes 0 and 3 keep the fighter at
// its companion (bit 9 cleared), any other lets go at once through the
// standing exit, before the gate: control 0 and the stand. Button 5 newly
// pressed lets go too, tested before button 4: no shot.
TEST_F(CCompanionTest, OnlySceneModes0And3KeepTheCompanionAndButton5ComesFirst) {
    for (uint8_t state : {STATE_COMPANION, fc::STATE_COMPANION_SHOT}) {
        for (uint8_t mode : {0, 3, 1, 8, 0x83}) {
            SCOPED_TRACE(testing::Message() << int(int8_t(state)) << " mode " << int(mode));
            SetUp();
            working(state, MODE, SHOTS_LEFT);
            mox_write8(ACTOR_SCENE_MODE, mode);
            EXPECT_TRUE(frame(slot(state), 0, 0).returned());
            if (mode == 0 || mode == 3) {
                ASSERT_TRUE(stopped());
                EXPECT_EQ(at_stop(OBJ_FLAGS, 2) & 0x0200, 0u);
                EXPECT_EQ(b(OBJ_STATE), state);
                EXPECT_EQ(b(OBJ_CONTROL), 0xA0u);
                EXPECT_FALSE(ticked(EXIT));
            } else {
                EXPECT_EQ(entered({GATE, EXIT}).front(), EXIT);
                EXPECT_TRUE(ticked(C_STAND_CODE));
                EXPECT_EQ(b(OBJ_CONTROL), 0u);
                EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
            }
        }
        SCOPED_TRACE("button 5");
        SetUp();
        working(state, MODE, SHOTS_LEFT);
        EXPECT_EQ(outcome(state, 0, BUTTON_5 | BUTTON_4), "shot 0 exit 1 shots 4 control 00\n");
        EXPECT_EQ(actors(), 0u);
    }
}

// State -2's facing: bit 3 of orient follows held bit 3 while a horizontal
// direction is held (bit 3 winning), the other bits kept; without one it
// stays; r12 is left masked to the horizontal bits. The fighter does not
// move.
TEST_F(CCompanionTest, TheFacingFollowsAHeldHorizontalDirection) {
    struct row {
        uint8_t held, before, after;
    };
    const row rows[] = {{0x08, 0x00, 0x08}, {0x04, 0x08, 0x00}, {0x0C, 0x00, 0x08}, {0x04, 0x09, 0x01},
                        {0x08, 0x01, 0x09}, {0x00, 0x08, 0x08}, {0x03, 0x00, 0x00}, {0x20, 0x08, 0x08}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.held) << " " << int(c.before));
        SetUp();
        working(STATE_COMPANION, 1, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, c.before);
        EXPECT_TRUE(frame(sub_10A61D, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_ORIENT, 1), c.after);
        EXPECT_EQ(at_stop_registers()[12] & 0xFF, c.held & 0x0Cu);
        EXPECT_EQ(at_stop(OBJ_X_INT, 2), X);
        EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
    }
}

// Button 4 in state -2 through the real sub_064EA0: with room in actor_pool
// its shots, one less left (0 wraps to 255), state -1 with the mode's own
// shot script at frame 0, timer 1, class 0, through
// fighter_set_state_and_end_frame; the eight scripts are distinct. With
// actor_pool full: nothing spent, state -2 kept, the frame's end.
TEST_F(CCompanionTest, Button4FiresWithTheModesScript) {
    std::set<uint32_t> scripts;
    for (uint8_t mode = 0; mode < 8; mode++) {
        for (uint8_t shots : {uint8_t(2), uint8_t(0)}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " shots " << int(shots));
            SetUp();
            working(STATE_COMPANION, mode, shots);
            mox_write8(FIGHTER + OBJ_CLASS, 0x33);
            EXPECT_TRUE(frame(sub_10A61D, 0, BUTTON_4).returned());
            ASSERT_TRUE(stopped());
            EXPECT_TRUE(ticked(SHOTS));
            EXPECT_GT(actors(), 0u);
            EXPECT_EQ(at_stop(OBJ_RAND_BYTE, 1), uint8_t(shots - 1));
            EXPECT_EQ(at_stop(OBJ_STATE, 1), fc::STATE_COMPANION_SHOT);
            EXPECT_EQ(at_stop(OBJ_ANIM, 4), shot_anim(mode));
            EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 0u);
            EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), 1u);
            EXPECT_EQ(at_stop(OBJ_CLASS, 1), 0u);
            EXPECT_EQ(at_stop_registers()[0], 0u);
            EXPECT_EQ(at_stop_registers()[2], mode);
            scripts.insert(shot_anim(mode));
        }
    }
    EXPECT_EQ(scripts.size(), 8u);

    SetUp();
    working(STATE_COMPANION, MODE, SHOTS_LEFT);
    fill_actor_pool();
    EXPECT_TRUE(frame(sub_10A61D, 0, BUTTON_4).returned());
    EXPECT_TRUE(stopped());
    EXPECT_TRUE(ticked(SHOTS));
    EXPECT_EQ(b(OBJ_RAND_BYTE), SHOTS_LEFT);
    EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), fc::ANIM_COMPANION);
}

// A shot with 2, 1 or 0 shots left, then state -1 until its script is back
// at frame 0 with timer 2: with one left state -2 again (through its
// entry), with 0 or 255 (negative) the standing exit: control 0 and the
// stand. Before that the frame ends in state -1.
TEST_F(CCompanionTest, StateMinus1EndsByTheShotsLeft) {
    for (uint8_t shots : {2, 1, 0}) {
        SCOPED_TRACE(int(shots));
        SetUp();
        working(STATE_COMPANION, MODE, shots);
        EXPECT_TRUE(frame(sub_10A61D, 0, BUTTON_4).returned());
        ASSERT_EQ(b(OBJ_STATE), fc::STATE_COMPANION_SHOT);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 2);
        EXPECT_TRUE(frame(sub_10A620, 0, 0).returned());
        EXPECT_EQ(b(OBJ_STATE), fc::STATE_COMPANION_SHOT);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 0);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
        EXPECT_TRUE(frame(sub_10A620, 0, 0).returned());
        EXPECT_EQ(b(OBJ_STATE), fc::STATE_COMPANION_SHOT);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 2);
        EXPECT_TRUE(frame(sub_10A620, 0, 0).returned());
        if (shots == 2) {
            EXPECT_TRUE(ticked(ENTER));
            EXPECT_FALSE(ticked(EXIT));
            EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), fc::ANIM_COMPANION);
            EXPECT_EQ(b(OBJ_CONTROL), 0xA0u);
        } else {
            EXPECT_FALSE(ticked(ENTER));
            EXPECT_TRUE(ticked(EXIT));
            EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
            EXPECT_EQ(b(OBJ_CONTROL), 0u);
        }
        EXPECT_EQ(b(OBJ_RAND_BYTE), uint8_t(shots - 1));
    }
}

// The gate's yes (button 6 on the ground, the stock paying the cost) in
// either state, button 4 pressed too: no shot; the screen-wide attack's
// start, the state, frame index, frame timer and script kept in +57, +58,
// +59 and +152; state 28 with its script and class 0xFF, frame 0 with timer
// 1, speeds and shake 0, no sound.
TEST_F(CCompanionTest, TheSpecialStartKeepsTheStateAndItsScript) {
    for (uint8_t state : {STATE_COMPANION, fc::STATE_COMPANION_SHOT}) {
        SCOPED_TRACE(int(int8_t(state)));
        SetUp();
        working(state, 6, 2, 1, 4);
        special_allowed();
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        const uint32_t anim = mox_read32(FIGHTER + OBJ_ANIM);
        EXPECT_TRUE(frame(slot(state), 0, SPECIAL | BUTTON_4).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), STRIKE_OBJECT);  // character 1's sequence set up
        EXPECT_EQ(entered({GATE, ATTACK_START, SPECIAL_START}),
                  (std::vector<uint32_t>{GATE, SPECIAL_START, ATTACK_START}));
        EXPECT_FALSE(ticked(SHOTS));
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), 1u);
        EXPECT_EQ(at_stop(STATE_COUNTER, 1), state);
        EXPECT_EQ(at_stop(STATE_PARAM, 1), 1u);
        EXPECT_EQ(at_stop(STATE_PARAM2, 1), 4u);
        EXPECT_EQ(at_stop(OBJ_HOME_X, 4), anim);
        EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_SPECIAL);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_SPECIAL);
        EXPECT_EQ(at_stop(OBJ_CLASS, 1), 0xFFu);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(at_stop(OBJ_SHAKE_TIMER, 1), 0u);
        EXPECT_EQ(b(OBJ_RAND_BYTE), 2u);
    }
}

// State 28 while the screen-wide attack runs (screen_attack_owner set, the
// fighter's own): the hold-still tail only, the animation step and the
// display registration, at the fixed depth while bit 1 of the attack phase
// is set on an even frame_counter, else by depth; no frame end, no motion.
TEST_F(CCompanionTest, TheSpecialStateOnlyAnimatesWhileTheAttackRuns) {
    struct row {
        uint8_t phase;
        uint16_t counter;
        uint32_t display;
    };
    const row rows[] = {{2, 0, FIXED_DEPTH}, {2, 1, BY_DEPTH}, {0, 0, BY_DEPTH}, {3, 6, FIXED_DEPTH}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " counter " << c.counter);
        SetUp();
        in_state(STATE_SPECIAL, fc::ANIM_SPECIAL, 1, 5);
        mox_write8(SCREEN_ATTACK_OWNER, PLAYER_ONE);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.counter);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x02000200);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
        EXPECT_TRUE(frame(sub_10A677, 0x04, SPECIAL | BUTTON_4 | BUTTON_5, 0).returned());
        EXPECT_EQ(entered({SPECIAL_STATE, HOLD_TAIL, ANIMATION_STEP, FIXED_DEPTH, BY_DEPTH, C_END_FRAME}),
                  (std::vector<uint32_t>{SPECIAL_STATE, HOLD_TAIL, ANIMATION_STEP, c.display}));
        EXPECT_EQ(b(OBJ_STATE), STATE_SPECIAL);
        EXPECT_EQ(b(OBJ_FRAME_TIMER), 4u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_X_INT), X);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), 0x0100u);
        EXPECT_TRUE(probe_addresses().empty());
    }
}

// State 28 once the attack is over: with the control byte 0 the stand;
// with a companion the kept state, frame index, frame timer and script
// back, class 0, the frame's end (the animation going on from there).
TEST_F(CCompanionTest, AfterTheSpecialTheKeptStateOrTheStand) {
    for (uint8_t control : {uint8_t(0), uint8_t(0xE0)}) {
        SCOPED_TRACE(int(control));
        SetUp();
        in_state(STATE_SPECIAL, fc::ANIM_SPECIAL, 2, 3);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        mox_write8(FIGHTER + STATE_COUNTER, fc::STATE_COMPANION_SHOT);
        mox_write8(FIGHTER + STATE_PARAM, 1);
        mox_write8(FIGHTER + STATE_PARAM2, 4);
        mox_write32(FIGHTER + OBJ_HOME_X, shot_anim(6));
        EXPECT_TRUE(frame(sub_10A677, 0, 0).returned());
        if (control == 0) {
            EXPECT_TRUE(ticked(C_STAND_CODE));
            EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
            continue;
        }
        ASSERT_TRUE(stopped());
        EXPECT_FALSE(ticked(C_STAND_CODE));
        EXPECT_EQ(at_stop(OBJ_STATE, 1), fc::STATE_COMPANION_SHOT);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 1u);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), 4u);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), shot_anim(6));
        EXPECT_EQ(at_stop(OBJ_CLASS, 1), 0u);
        EXPECT_EQ(at_stop(OBJ_CONTROL, 1), control);
        // The animation step of the frame's end counts the kept timer on.
        EXPECT_EQ(b(OBJ_FRAME_TIMER), 3u);
    }
}

}  // namespace
