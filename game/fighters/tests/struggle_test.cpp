// Fighter B's struggle: request 41 with the real follower spawn, and the
// state-64 handler's step test, press count, voiced presses, sink window and
// release, on the reactions' fixture with the synthetic set's steps (5, 10,
// 16, 22 from 0x1054D3, then the byte at 0x1054D7, 21), hanging script and
// poses.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1054A7);
V60_EXTERN(sub_106086);

namespace fighters_test {
namespace {

constexpr uint32_t DRIFT = 0x1058A6, HANDLER = 0x1060E7, FOLLOWER = SMALL_OBJECT_POOL;
constexpr uint8_t BUTTON_4 = 0x10;

class StruggleTest : public ReactionTest {
  protected:
    // The fighter hanging in state 64 with its count, the step pointer at
    // the step of the list, cooldown and window.
    static void hanging(uint8_t count, uint32_t step = 0, uint8_t cooldown = 0, uint8_t window = 0) {
        pose(STATE_STRUGGLE, 0, 5, false, ANIM_HANG);
        mox_write32(FIGHTER + OBJ_HOME_X, STRUGGLE_STEPS + step);
        mox_write8(FIGHTER + STATE_PARAM2, count);
        mox_write8(FIGHTER + STATE_PARAM, cooldown);
        mox_write8(FIGHTER + STATE_COUNTER, window);
    }
    // The handler's frame with the held, held-before and newly pressed bits.
    guest_test::call_result struggle(uint8_t held, uint8_t before, uint8_t pressed, uint32_t stop = 0) {
        mox_write8(CONTROLS + CONTROLS_HELD_BEFORE, before);
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return call(v60_find_code(STATE_TABLE + 3 * STATE_STRUGGLE));
    }
    static uint8_t step_byte(uint32_t k) { return mox_read8(STRUGGLE_STEPS + k); }
};

// Request 41 through the update: a follower under the fighter, the fighter
// 70 higher at the list's start, frame timer 1 (the long at +56 cleared
// first: window, cooldown and count 0), class 0xFF, state 64 with the
// hanging script from frame 0 facing by its slot; the speeds it was caught
// with kept. With the small pool full the same but no follower; r0 there is
// the allocator's 0, with a follower the palette slot, both below 256.
TEST_F(StruggleTest, Request41HangsTheFighter70HigherWithAFollower) {
    ASSERT_EQ(step_byte(0), 5u);
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        SetUp();
        if (full) fill_small_pool();
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
        mox_write32(FIGHTER + OBJ_FRAME_TIMER, 0x5A5B5C5D);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01400180);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0xFFC00020);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0xFE80);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        post(41);
        const auto run = frame(HANDLER);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[0] >> 8, 0u);
        EXPECT_EQ(s8(OBJ_STATE), STATE_STRUGGLE);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_HANG);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 4), 0x00000001u);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(s8(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(s8(OBJ_ORIENT), 0u);  // slot 0, below the slot count
        EXPECT_EQ(at_stop(OBJ_HOME_X, 4), STRUGGLE_STEPS);
        EXPECT_EQ(at_stop(OBJ_HEIGHT_INT, 2), uint16_t(SAVED_HEIGHT - STRUGGLE_LIFT));
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0x01400180u);
        EXPECT_EQ(at_stop(OBJ_VEL_DEPTH, 4), 0xFFC00020u);
        EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), 0xFE80u);
        const bool follower = mox_read32(FOLLOWER + OBJ_HANDLER) == FOLLOWER_TASK;
        EXPECT_EQ(follower, !full);
        if (!full) {
            EXPECT_EQ(mox_read32(FOLLOWER + OBJ_OWNER), FIGHTER);
            EXPECT_EQ(mox_read16(FOLLOWER + OBJ_SAVED_X), SAVED_X);
        }
        // Hanging: the frame ends through the frame tail, no gravity.
        EXPECT_TRUE(ticked(FRAME_TAIL));
        EXPECT_FALSE(ticked(END_FRAME));
        EXPECT_EQ(b(OBJ_STATE), STATE_STRUGGLE);
    }
}

// The press count, in the cooldown (so silently, the cooldown one less):
// button 4 newly pressed counts 1, with a change of direction too still 1;
// holding the same direction or letting go of every direction nothing; a
// direction from none or a change of direction 1. The held bits masked to
// the directions in r12 in place.
TEST_F(StruggleTest, PressesAndDirectionChangesCountOnceAFrame) {
    struct row {
        const char *name;
        uint8_t held, before, pressed, counted;
    };
    const row rows[] = {{"button 4", 0x10, 0x00, 0x10, 1},      {"button 4 and a change", 0x18, 0x04, 0x18, 1},
                        {"the same direction", 0x24, 0x04, 0x20, 0}, {"all let go", 0x00, 0x08, 0x00, 0},
                        {"from none", 0x08, 0x00, 0x08, 1},      {"a change", 0x01, 0x08, 0x01, 1},
                        {"a second direction", 0x05, 0x04, 0x01, 1}};
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        hanging(1, 0, 6);  // below the first step
        const uint16_t output = mox_read16(PLAYER + PLAYER_OUTPUT_TIMER);
        struggle(c.held, c.before, c.pressed, FRAME_TAIL);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(STATE_PARAM2), 1u + c.counted);
        EXPECT_EQ(s8(STATE_PARAM), 5u);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 5u);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_HANG);
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), output);
        if (!(c.pressed & BUTTON_4)) {
            EXPECT_EQ(at_stop_registers()[12] & 0xFF, c.held & 0x0Fu);
        }
    }
}

// The cooldown over: frame 0 at timer 1; a counted press is voiced at once:
// output 16, sound 234, cooldown 15 and 14 by the frame's end, the pose by
// frame_counter bit 0 at frame r1 & 3 of the random number, facing 8 or 0
// from a newly pressed horizontal direction (bit 3 winning), kept without
// one. Nothing counted: no voice, the cooldown stays 0.
TEST_F(StruggleTest, TheFirstPressAfterTheCooldownIsVoicedAtOnce) {
    struct row {
        uint8_t pressed, orient_before;
        uint16_t frame_counter;
        uint32_t pose;
        uint8_t orient;
    };
    const row rows[] = {{0x18, 0x00, 0x0010, ANIM_STRUGGLE_EVEN, 0x08}, {0x14, 0x08, 0x0011, ANIM_STRUGGLE_ODD, 0x00},
                        {0x1C, 0x01, 0x0023, ANIM_STRUGGLE_ODD, 0x08},  {0x10, 0x09, 0x0032, ANIM_STRUGGLE_EVEN, 0x09},
                        {0x11, 0x00, 0x0045, ANIM_STRUGGLE_ODD, 0x00}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.pressed) << " " << c.frame_counter);
        SetUp();
        hanging(0);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient_before);
        mox_write16(FRAME_COUNTER, c.frame_counter);
        mox_write8(CURRENT_SLOT, 0);
        struggle(c.pressed, 0x00, c.pressed, FRAME_TAIL);
        ASSERT_TRUE(stopped());
        const uint32_t random = mox_read32(RANDOM_TABLE + 4 * (c.frame_counter & 0x7FFF));
        EXPECT_EQ(sounds(), (std::vector<unsigned>{STRUGGLE_SOUND}));
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), STRUGGLE_OUTPUT);
        EXPECT_EQ(s8(STATE_PARAM), STRUGGLE_COOLDOWN - 1u);
        EXPECT_EQ(s8(STATE_PARAM2), 1u);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), c.pose);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), random & 3);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(s8(OBJ_ORIENT), c.orient);
    }
    SetUp();
    hanging(2);
    struggle(0x04, 0x04, 0x00, FRAME_TAIL);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(s8(STATE_PARAM), 0u);
    EXPECT_EQ(s8(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(s8(OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_HANG);
}

// The step test comes before the frame's press: the press that brings the
// count to the first step opens no window that frame; the next frame
// passes the step: the pointer to the second, the window 9 counted to 8 in
// the same frame, and gravity. The window's frames: eight end through
// fighter_end_frame with gravity, the ninth clears vel_height and the
// height's fraction and ends through the frame tail; then hanging again.
TEST_F(StruggleTest, AStepOpensANineFrameWindowTheFrameAfterThePress) {
    hanging(uint8_t(step_byte(0) - 1), 0, 4);
    struggle(0x10, 0x00, 0x10);
    EXPECT_EQ(b(STATE_PARAM2), step_byte(0));
    EXPECT_EQ(b(STATE_COUNTER), 0u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_HOME_X), STRUGGLE_STEPS);
    EXPECT_TRUE(ticked(FRAME_TAIL));
    EXPECT_FALSE(ticked(GRAVITY));

    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0);
    mox_write16(FIGHTER + OBJ_HEIGHT, 0x4321);
    for (unsigned k = 1; k <= 9; k++) {
        SCOPED_TRACE(k);
        const int16_t vel = h(OBJ_VEL_HEIGHT);
        struggle(0x00, 0x00, 0x00);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_HOME_X), STRUGGLE_STEPS + 1);
        EXPECT_EQ(b(STATE_COUNTER), 9u - k);
        EXPECT_EQ(b(OBJ_STATE), STATE_STRUGGLE);
        if (k < 9) {
            EXPECT_TRUE(ticked(END_FRAME));
            EXPECT_EQ(h(OBJ_VEL_HEIGHT), vel + 64);
        } else {
            EXPECT_FALSE(ticked(END_FRAME));
            EXPECT_TRUE(ticked(FRAME_TAIL));
            EXPECT_EQ(h(OBJ_VEL_HEIGHT), 0);
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_HEIGHT), 0u);
        }
    }
    struggle(0x00, 0x00, 0x00);
    EXPECT_FALSE(ticked(END_FRAME));
    EXPECT_EQ(b(STATE_COUNTER), 0u);
}

// The release: a count that reaches the step's byte and the byte after it:
// untouchable 90, state 24 with the jump script at frame 8, the count 0,
// frame timer 0xFF, class 0, the window's 9 left, through fighter_drift;
// from the first step (a count of the second step's byte) as from the last
// (whose byte after, 21, lies below it). A count short of the byte after: a
// window only.
TEST_F(StruggleTest, PassingTwoStepsAtOnceReleasesIntoTheJump) {
    struct row {
        uint8_t count;
        uint32_t step;
        bool released;
    };
    const row rows[] = {{step_byte(1), 0, true}, {step_byte(3), 3, true}, {uint8_t(step_byte(3) - 1), 2, false},
                        {step_byte(0), 0, false}};
    ASSERT_LT(step_byte(4), step_byte(3));
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " " << c.step);
        SetUp();
        hanging(c.count, c.step, 3);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00800100);
        struggle(0x00, 0x00, 0x10, DRIFT);
        EXPECT_EQ(stopped(), c.released);
        if (!c.released) {
            EXPECT_EQ(b(OBJ_STATE), STATE_STRUGGLE);
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_HOME_X), STRUGGLE_STEPS + c.step + 1);
            EXPECT_EQ(b(STATE_COUNTER), 8u);
            EXPECT_EQ(b(STATE_PARAM2), c.count + 1u);
            continue;
        }
        EXPECT_EQ(s8(OBJ_UNTOUCHABLE), STRUGGLE_UNTOUCHABLE);
        EXPECT_EQ(s8(OBJ_STATE), STATE_STAND_JUMP);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_JUMP);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), 8u);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 0xFFu);
        EXPECT_EQ(s8(STATE_PARAM2), 0u);
        EXPECT_EQ(s8(OBJ_CLASS), 0u);
        EXPECT_EQ(s8(STATE_COUNTER), STRUGGLE_WINDOW);
        EXPECT_EQ(at_stop(OBJ_HOME_X, 4), STRUGGLE_STEPS + c.step);
        EXPECT_TRUE(sounds().empty());
        EXPECT_TRUE(ticked(END_FRAME));
        EXPECT_EQ(b(OBJ_STATE), STATE_STAND_JUMP);
    }
}

// After the release the fighter's +57 stays 9, so a follower with looks
// left takes its next one in every frame until it has none.
TEST_F(StruggleTest, AfterTheReleaseTheFollowerMovesOnEachFrame) {
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    post(41);
    frame();
    ASSERT_EQ(mox_read32(FOLLOWER + OBJ_HANDLER), FOLLOWER_TASK);
    hanging(step_byte(1), 0, 3);
    struggle(0x00, 0x00, 0x00);
    ASSERT_EQ(b(OBJ_STATE), STATE_STAND_JUMP);
    for (unsigned look = 1; look <= FOLLOWER_LOOKS + 1; look++) {
        SCOPED_TRACE(look);
        cpu.r[20] = FOLLOWER;
        EXPECT_TRUE(call(sub_106086).returned());
        const unsigned taken = std::min(look, unsigned(FOLLOWER_LOOKS));
        EXPECT_EQ(mox_read32(FOLLOWER + OBJ_ANIM), ANIM_FOLLOWER + FOLLOWER_SCRIPT_STEP * taken);
        EXPECT_EQ(mox_read8(FOLLOWER + OBJ_COUNTER), FOLLOWER_LOOKS - taken);
    }
}

}  // namespace
}  // namespace fighters_test
