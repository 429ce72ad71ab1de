// The thrown states over the real object engine: each flight state's
// flight frame (shift, speeds, lift by the facing, twice when the frame
// lasts two game frames), the frames before and after it, the landing with
// its turn, output and high bounce; state 49's frame-7 cut; state 48's
// table steps through the frame tail; state 50's shake and sound once and
// its slam at frame 7.
#include <gtest/gtest.h>

#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::registers;

class ThrownTest : public ReactionTest {};

// A flight state's values, for facing bit 3 clear.
struct flight {
    uint8_t state, frame;
    int16_t shift, speed, up;
    uint16_t lift;
    bool turns;
    uint16_t output;
};
const flight FLIGHTS[] = {{46, 6, -30, -768, -512, 52, true, 6}, {47, 7, 91, 1024, -384, 48, false, 6},
                          {48, 6, -16, -768, -512, 0, true, 8},  {49, 4, 84, 768, -1536, 62, false, 8},
                          {51, 6, 112, 1024, -384, 69, false, 6}};

TEST_F(ThrownTest, TheFlightFrameShiftsLaunchesAndLiftsOnEachOfItsGameFrames) {
    for (const flight &f : FLIGHTS) {
        for (uint8_t orient : {0x00, 0x08}) {
            SCOPED_TRACE(testing::Message() << int(f.state) << " orient " << int(orient));
            SetUp();
            pose(f.state, f.frame, 3, false);
            mox_write8(FIGHTER + OBJ_ORIENT, orient);
            const uint16_t height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
            const int sign = orient ? -1 : 1;
            for (int n = 1; n <= 2; n++) {  // the frame lasts two game frames
                SCOPED_TRACE(n);
                ASSERT_TRUE(handler(f.state).returned());
                ASSERT_TRUE(stopped());
                EXPECT_EQ(s16(OBJ_X_INT), X + n * sign * f.shift);
                EXPECT_EQ(s16(OBJ_VEL_X), sign * f.speed);
                EXPECT_EQ(s16(OBJ_TARGET_VEL_X), sign * f.speed);
                EXPECT_EQ(s16(OBJ_VEL_HEIGHT), f.up);
                EXPECT_EQ(uint16_t(s16(OBJ_HEIGHT_INT)), uint16_t(height - n * f.lift));
                EXPECT_EQ(s8(OBJ_ORIENT), orient);
                EXPECT_EQ(at_stop_changed_registers(), (registers{0, 1}));
                EXPECT_EQ(b(OBJ_FRAME_INDEX), f.frame);
                // The frame's end applies gravity and moves; put the
                // fighter back where the handler left it for the next run.
                mox_write16(FIGHTER + OBJ_X_INT, uint16_t(s16(OBJ_X_INT)));
                mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(s16(OBJ_HEIGHT_INT)));
            }
        }
    }
}

// Before the flight frame the fighter plays on the spot (state 48 aside);
// after it in the air it only falls, on the ground it turns (46, 48),
// writes its output and lands with the high bounce into lying.
TEST_F(ThrownTest, BeforeAndAfterTheFlightFrame) {
    for (const flight &f : FLIGHTS) {
        SCOPED_TRACE(int(f.state));
        if (f.state != 48) {
            SetUp();
            pose(f.state, uint8_t(f.frame - 1), 1, false);
            ASSERT_TRUE(handler(f.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(), expected({}));
        }
        SetUp();
        pose(f.state, uint8_t(f.frame + 1), 3, false);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
        ASSERT_TRUE(handler(f.state).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));

        for (uint8_t orient : {0x00, 0x08}) {
            SCOPED_TRACE(int(orient));
            SetUp();
            pose(f.state, uint8_t(f.frame + 1), 3, true);
            mox_write8(FIGHTER + OBJ_ORIENT, orient);
            mox_write16(FIGHTER + OBJ_TARGET_VEL_X, uint16_t(-768));
            mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
            ASSERT_TRUE(handler(f.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ORIENT, 1, f.turns ? orient ^ 8u : orient},
                                                   {PLAYER + PLAYER_OUTPUT_TIMER, 2, f.output},
                                                   {FIGHTER + OBJ_ACCEL_X, 2, 64},
                                                   {FIGHTER + OBJ_VEL_HEIGHT, 2, 0xFD00},
                                                   {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(-384)},
                                                   {FIGHTER + OBJ_CONTACT, 1, 0},
                                                   {ACTOR_ACTIVITY_MARK, 1, 1},
                                                   {SOUND_RING_WRITE, 1, 1},
                                                   {kernel::SOUND_RING_CODES, 1, LANDING_SOUND},
                                                   {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                                   {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                                   {FIGHTER + OBJ_STATE, 1, STATE_LYING},
                                                   {FIGHTER + OBJ_ANIM, 4, ANIM_LYING}}));
            EXPECT_EQ(entered({HIGH_BOUNCE, LOW_BOUNCE, NO_BOUNCE}), (std::vector<uint32_t>{HIGH_BOUNCE, NO_BOUNCE}));
        }
    }
}

// State 49 after its flight frame in the air: frame 7 cut short (timer 1)
// once the rise is over (at 0 too); rising or at another frame, nothing.
TEST_F(ThrownTest, State49CutsFrame7WhileFalling) {
    struct row {
        uint8_t index;
        int16_t vel_height;
        bool cut;
    };
    for (const row &c : {row{7, 0, true}, row{7, 400, true}, row{7, -1, false}, row{6, 400, false},
                         row{8, 400, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " " << c.vel_height);
        SetUp();
        pose(49, c.index, 3, false);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(c.vel_height));
        ASSERT_TRUE(handler(49).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(),
                  expected(c.cut ? std::vector<ram_write>{{FIGHTER + OBJ_FRAME_TIMER, 1, 1}} : std::vector<ram_write>{}));
    }
    // The other flight states never cut.
    for (uint8_t state : {46, 47, 48, 51}) {
        SCOPED_TRACE(int(state));
        SetUp();
        pose(state, 7 + (state == 47), 3, false);
        ASSERT_TRUE(handler(state).returned());
        EXPECT_EQ(b(OBJ_FRAME_TIMER), 2u);  // the animation step only
    }
}

// State 48 before its flight frame: the frame's pair of the table in the
// last game frame of each frame 0-5 (timer 1), x mirrored, height not, x
// speed and target 1; every frame goes on in the frame tail, without the
// entrance handling and gravity.
TEST_F(ThrownTest, State48StepsAlongItsTableThroughTheFrameTail) {
    for (uint8_t orient : {0x00, 0x08}) {
        for (uint8_t index = 0; index < 6; index++) {
            SCOPED_TRACE(testing::Message() << "orient " << int(orient) << " frame " << int(index));
            SetUp();
            pose(48, index, 1, false);
            mox_write8(FIGHTER + OBJ_ORIENT, orient);
            mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0040);
            const uint16_t height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
            ASSERT_TRUE(handler(48, FRAME_TAIL).returned());
            ASSERT_TRUE(stopped());
            const int dx = THROW_STEP_BYTES[2 * index] * (orient ? -1 : 1), dh = THROW_STEP_BYTES[2 * index + 1];
            EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_X_INT, 2, uint16_t(X + dx)},
                                                   {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(height + dh)},
                                                   {FIGHTER + OBJ_VEL_X, 2, 1},
                                                   {FIGHTER + OBJ_TARGET_VEL_X, 2, 1}}));
            EXPECT_EQ(at_stop_changed_registers(), (registers{0, 1}));
            EXPECT_FALSE(ticked(END_FRAME));
            EXPECT_FALSE(ticked(GRAVITY));
            EXPECT_EQ(h(OBJ_VEL_HEIGHT), 0x0040);
        }
    }
    for (uint8_t timer : {2, 3}) {
        SCOPED_TRACE(int(timer));
        SetUp();
        pose(48, 2, timer, false);
        ASSERT_TRUE(handler(48, FRAME_TAIL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));
        EXPECT_FALSE(ticked(END_FRAME));
    }
}

// State 50 frame by frame through the update: flags bit 8 cleared on every
// frame; the last game frame of frame 4 shakes 16, outputs 12 and queues
// sound 175, once; the first game frame of frame 7 turns the fighter, moves
// it 96 toward its new facing and lands without a bounce.
TEST_F(ThrownTest, State50ShakesOnceAndSlamsAtFrame7) {
    for (uint8_t orient : {0x00, 0x08}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        lay_script(LOCAL_DATA, {{2, 0, 0, 60}, {1, 0, 0, 61}, {2, 0, 0, 62}, {1, 0, 0, 63}, {3, 0, 0, 64},
                                {2, 0, 0, 65}, {1, 0, 0, 66}, {4, 0, 0, 67}});
        pose(50, 0, 1, true, LOCAL_DATA);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        unsigned pulses = 0;
        for (int n = 0; n < 30 && b(OBJ_STATE) == 50; n++) {
            SCOPED_TRACE(n);
            const uint8_t index = b(OBJ_FRAME_INDEX), timer = b(OBJ_FRAME_TIMER);
            const uint16_t x = mox_read16(FIGHTER + OBJ_SAVED_X);
            const int16_t vel_height = h(OBJ_VEL_HEIGHT);
            ASSERT_TRUE(frame(index == 7 ? NO_BOUNCE : END_FRAME).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(s8(OBJ_FLAGS + 1) & 0x03, 0x02u);  // bit 8 cleared, bit 9 kept
            if (index == 4 && timer == 1) {
                pulses++;
                EXPECT_EQ(s8(OBJ_SHAKE_TIMER), 16u);
                EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 12u);
            }
            if (index == 7) {
                EXPECT_EQ(s8(OBJ_ORIENT), orient ^ 8u);
                EXPECT_EQ(uint16_t(s16(OBJ_X_INT)), uint16_t(x + (orient ? 96 : -96)));
                EXPECT_EQ(s16(OBJ_VEL_HEIGHT), vel_height);  // no bounce
                EXPECT_EQ(s8(OBJ_CONTACT) & 1, 1u);
            }
        }
        EXPECT_EQ(pulses, 1u);
        EXPECT_EQ(b(OBJ_STATE), STATE_LYING);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{SLAM_SOUND, LANDING_SOUND}));
        EXPECT_FALSE(ticked(HIGH_BOUNCE) || ticked(LOW_BOUNCE));
    }
}

}  // namespace
