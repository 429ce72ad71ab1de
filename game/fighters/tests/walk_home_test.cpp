// The walk home: request 36 and state 66, which walks the fighter toward
// larger x with the held bits replaced by direction bit 2 until its x
// reaches object_slot.home_x (unsigned), then makes it untouchable and
// stands it, with the stand handler running on that held byte.
#include <gtest/gtest.h>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);
V60_EXTERN(sub_1073E8);
V60_EXTERN(sub_1074AB);
V60_EXTERN(sub_10751D);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x106F8D;
constexpr uint32_t HOME_HANDLER = 0x105450;
constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }

class WalkHomeTest : public FighterTest {
  protected:
    // One frame of state 66 through its slot; no button newly pressed.
    guest_test::call_result home_frame(uint32_t stop = END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[13], 0);
        watch(stop);
        return call(sub_1074AB);
    }
    static void at_x(uint16_t x, uint16_t home) {
        mox_write8(FIGHTER + OBJ_STATE, STATE_HOME);
        mox_write16(FIGHTER + OBJ_X_INT, x);
        mox_write16(FIGHTER + OBJ_HOME_X, home);
    }
};

TEST_F(WalkHomeTest, Request36EntersState66WithTheAccelerationsOf128) {
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    mox_write16(FIGHTER + OBJ_ACTION, 0x2425);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write16(FIGHTER + OBJ_ACCEL_X, 0x55);
    mox_write16(FIGHTER + OBJ_ACCEL_DEPTH, 0x66);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    watch();
    EXPECT_TRUE(call(sub_10751D).returned());
    EXPECT_EQ(trace()[1], 0x105429u);
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_HOME},
                                       {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                       {FIGHTER + OBJ_ACTION, 2, 0},
                                       {FIGHTER + OBJ_CLASS, 1, 0},
                                       {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                       {FIGHTER + OBJ_ACCEL_X, 2, WALK_ACCEL},
                                       {FIGHTER + OBJ_ACCEL_DEPTH, 2, WALK_ACCEL}}));
    EXPECT_EQ(changed_registers(), registers{0});
    EXPECT_EQ(cpu.r[0], 128u);
}

// The update calls the request, then jumps through state 66's slot in the
// same frame: the walk toward larger x at 512, no depth target, the
// request's accelerations kept, the walk script; the player's held bits
// replaced by 4.
TEST_F(WalkHomeTest, State66RunsInTheRequestsFrame) {
    mox_write16(FIGHTER + OBJ_HOME_X, SAVED_X + 0x40);
    mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
    mox_write16(FIGHTER + OBJ_TARGET_VEL_DEPTH, 0x0100);
    post(36);
    update_registers();
    watch(END_FRAME);
    EXPECT_TRUE(call(sub_1052F3).returned());
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(0x10751D));
    EXPECT_TRUE(ticked(0x1074AB));
    EXPECT_TRUE(ticked(HOME_HANDLER));
    EXPECT_FALSE(ticked(ENTER_STAND));
    EXPECT_FALSE(ticked(0x1062C4));  // no gate in state 66
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_HOME);
    EXPECT_EQ(int16_t(mox_read16(FIGHTER + OBJ_TARGET_VEL_X)), 512);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_TARGET_VEL_DEPTH), 0u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_ACCEL_X), WALK_ACCEL);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_ACCEL_DEPTH), WALK_ACCEL);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), 0x01);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_WALK);
    EXPECT_EQ(at_stop_registers()[12], (canary(12) & ~0xFFu) | 4);
}

// A fighter already at or beyond home_x stands in the request's frame,
// untouchable for 120 frames (the frame's contact step counts the first).
TEST_F(WalkHomeTest, AFighterAlreadyHomeStandsInTheRequestsFrame) {
    mox_write16(FIGHTER + OBJ_HOME_X, SAVED_X);
    mox_write8(CONTROLS + CONTROLS_PRESSED, 0);
    post(36);
    update_registers();
    watch(END_FRAME);
    EXPECT_TRUE(call(sub_1052F3).returned());
    ASSERT_TRUE(stopped());
    // The stand entry at once; the walk only from the stand handler on.
    EXPECT_EQ(entered({HOME_HANDLER, ENTER_STAND, 0x105636}),
              (std::vector<uint32_t>{HOME_HANDLER, ENTER_STAND, 0x105636}));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME - 1u);
    // The stand handler walks on with the held byte 4.
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_WALK);
}

// x and home_x compared as unsigned halfwords: below, the walk; at or
// beyond, untouchable 120 and the stand entry, whose handler sees the held
// byte 4 and walks on toward larger x in that frame.
TEST_F(WalkHomeTest, TheWalkEndsWhereXReachesHomeXUnsigned) {
    struct row {
        uint16_t x, home;
        bool arrives;
    };
    for (const row &c : {row{0x1100, 0x1101, false}, row{0x1101, 0x1101, true}, row{0x1102, 0x1101, true},
                         row{0x7FFF, 0x8000, false}, row{0x8000, 0x7FFF, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " home " << c.home);
        SetUp();
        at_x(c.x, c.home);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 3);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00000100);
        mox_write16(FIGHTER + OBJ_ACCEL_X, 0x55);
        EXPECT_TRUE(home_frame().returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(ticked(ENTER_STAND), c.arrives);
        if (!c.arrives) {
            EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + STATE_COUNTER, 1, 0},
                                                  {FIGHTER + OBJ_TARGET_VEL_X, 2, 512},
                                                  {FIGHTER + OBJ_TARGET_VEL_DEPTH, 2, 0},
                                                  {FIGHTER + OBJ_ORIENT, 1, 0x01},
                                                  {FIGHTER + OBJ_ANIM, 4, ANIM_WALK}}));
            continue;
        }
        // Stood (speeds cleared), then walked by the stand handler: state 1.
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME},
                                              {FIGHTER + OBJ_STATE, 1, STATE_WALK},
                                              {FIGHTER + OBJ_FRAME_TIMER, 2, WALK_START_TIMER},
                                              {FIGHTER + OBJ_VEL_X, 4, 512u << 16},
                                              {FIGHTER + OBJ_ACCEL_X, 2, WALK_ACCEL},
                                              {FIGHTER + OBJ_ACCEL_DEPTH, 2, WALK_ACCEL},
                                              {FIGHTER + OBJ_ORIENT, 1, 0x01},
                                              {FIGHTER + OBJ_ANIM, 4, ANIM_WALK}}));
        EXPECT_TRUE(ticked(0x105550));
        EXPECT_EQ(at_stop_registers()[12], (canary(12) & ~0xFFu) | 4);
    }
}

// The frame's end skips the camera-edge clamp in state 66: a fighter far
// right of the camera window keeps its x, where a walking one is held in.
TEST_F(WalkHomeTest, TheWalkHomeIsNotHeldAtTheScreenEdge) {
    for (const bool home : {true, false}) {
        SCOPED_TRACE(home);
        SetUp();
        mox_write16(CAMERA_X, X - 600);
        at_x(X, X + 0x100);
        if (home) {
            EXPECT_TRUE(home_frame().returned());
        } else {
            mox_write8(FIGHTER + OBJ_STATE, STATE_WALK);
            frame_registers();
            v60_set8(cpu.r[12], 4);
            v60_set8(cpu.r[13], 0);
            EXPECT_TRUE(call(sub_1073E8).returned());
        }
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_X_INT) == X, home);
    }
}

}  // namespace
