// The lying state 3 and the waiting state -1: held in the air; no x speed
// on the ground; class 0 on frame 1's last game frame, up on frame 0's (the
// end of a hit reaction at 0x072A18, also in the first ground frame after a
// landing outside the window); state -1 clears flags bit 9 and stands at
// frame 0's last game frame.
#include <gtest/gtest.h>

#include "game/enemies/tests/ends_fixture.h"

V60_EXTERN(sub_073E12);

namespace {

using namespace enemies_test;

constexpr uint32_t GET_UP = 0x072A18, STAND_ENTRY = 0x072A7B, LYING = 0x073E89;

class LyingTest : public EndsTest {
  protected:
    // The run went on from the frame index test's branch to the get-up
    // code: ticked there, or (while it has no code) ended naming it.
    bool got_up(uint8_t index, uint8_t timer) {
        const auto f = traced_run(
            [&] {
                pose(STATE_DOWN, index, timer, ANIM_LYING);
                slot_run(STATE_DOWN);
            },
            LYING + 8, 1);
        return reached(f, GET_UP);
    }
};

TEST_F(LyingTest, InTheAirTheLyingAnimationIsHeld) {
    pose(STATE_DOWN, 1, 2, ANIM_LYING);
    mox_write16(ENEMY + OBJ_HEIGHT_INT, 0x0F00);
    mox_write16(ENEMY + OBJ_VEL_X, 0x0123);
    mox_write16(ENEMY + OBJ_ACCEL_X, 0);
    for (unsigned run = 0; run < 4; run++) {
        SCOPED_TRACE(run);
        air(true, 0);
        EXPECT_TRUE(slot_run(STATE_DOWN).returned());
        EXPECT_EQ(stop8(OBJ_FRAME_TIMER), 3u);
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), 2u);
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(stop16(OBJ_VEL_X), 0x0123u);
        EXPECT_EQ(trace_between(0x0749B8, FRAME_END), (std::vector<uint32_t>{0x0749B8, LYING, LYING + 1, LYING + 2, LYING + 3, FRAME_END}));
    }
}

TEST_F(LyingTest, OnTheGroundTheSpeedsAre0AndFrame1SetsClass0OnItsLastGameFrame) {
    for (const uint8_t timer : {3, 2, 1}) {
        SCOPED_TRACE(int(timer));
        SetUp();
        pose(STATE_DOWN, 1, timer, ANIM_LYING);
        mox_write8(ENEMY + OBJ_CLASS, CLASS_LYING);
        EXPECT_TRUE(slot_run(STATE_DOWN).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop32(OBJ_VEL_X), 0u);
        EXPECT_EQ(stop8(OBJ_CLASS), timer == 1 ? 0u : CLASS_LYING);
        EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{}));
    }
    // Other frames at timer 1: nothing more.
    pose(STATE_DOWN, 2, 1, ANIM_LYING);
    mox_write8(ENEMY + OBJ_CLASS, CLASS_LYING);
    EXPECT_TRUE(slot_run(STATE_DOWN).returned());
    EXPECT_EQ(stop8(OBJ_CLASS), CLASS_LYING);
}

TEST_F(LyingTest, AtFrame0sLastGameFrameTheEnemyGetsUp) {
    EXPECT_TRUE(got_up(0, 1));
    EXPECT_FALSE(got_up(0, 2));
    EXPECT_FALSE(got_up(1, 1));
}

TEST_F(LyingTest, AfterALandingOutsideTheWindowItGetsUpInItsFirstGroundFrame) {
    // The landing outside the window leaves timer 2; its own step brings it
    // to 1 on frame 0.
    mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | RUN_FLAGS);
    mox_write8(ENEMY + OBJ_VITALITY, 20);
    EXPECT_TRUE(routine(sub_073E12, 0).returned());
    EXPECT_EQ(byte(OBJ_STATE), STATE_DOWN);
    EXPECT_EQ(byte(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(byte(OBJ_FRAME_TIMER), 1u);
    const auto f = traced_run([&] { slot_run(STATE_DOWN); }, LYING + 8, 1);
    EXPECT_TRUE(reached(f, GET_UP)) << f.error_output;
}

TEST_F(LyingTest, StateMinus1ClearsBit9AndStandsAtFrame0sLastGameFrame) {
    const uint32_t slot = STATE_SLOTS;  // state -1
    for (const uint8_t index : {0, 1})
        for (const uint8_t timer : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "frame " << int(index) << " timer " << int(timer));
            SetUp();
            pose(0xFF, index, timer, ANIM_LYING);
            handler_registers();
            watch(FRAME_END);
            EXPECT_TRUE(call_at(slot).returned());  // ticks only
            const bool stands = index == 0 && timer == 1;
            EXPECT_EQ(ticked(STAND_ENTRY), stands);
            EXPECT_EQ(half(OBJ_FLAGS) & 0x0200, 0u);
            if (stands) {
                EXPECT_EQ(byte(OBJ_STATE), STATE_STAND);
            } else {
                EXPECT_EQ(trace_between(slot, FRAME_END).size(), 1u + (index ? 3 : 6) + 1);
                EXPECT_EQ(int8_t(byte(OBJ_STATE)), -1);
            }
        }
}

}  // namespace
