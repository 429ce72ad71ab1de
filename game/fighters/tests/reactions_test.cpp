// The short hit reactions over the real object engine: the in-place
// reactions by frame (the shake of frame 1, flags bits 8 and 9, the end into
// the stand state), a frame 1 lasting several frames, state 34's slide and
// its three ends, state 52's count and state 53's pulse and landing.
#include <gtest/gtest.h>

#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::registers;

class ShortReactionTest : public ReactionTest {};

// What a short reaction's handler does in one frame.
enum class outcome { end, shake, stand };

TEST_F(ShortReactionTest, InPlaceReactionsByFrame) {
    struct row {
        uint8_t state;
        bool clears_bit_9, clears_bit_8, shakes;
    };
    const row rows[] = {{31, true, true, true},    {33, true, true, true},    {37, true, true, true},
                        {39, true, true, true},    {32, false, true, true},   {38, false, true, true},
                        {41, false, true, false},  {43, false, true, false},  {54, false, true, false},
                        {35, false, false, false}};
    struct when {
        uint8_t index, timer;
        outcome shaking, still;  // with and without the frame-1 shake
    };
    const when frames[] = {{1, 4, outcome::shake, outcome::end}, {1, 2, outcome::shake, outcome::end},
                           {2, 2, outcome::end, outcome::end},   {5, 1, outcome::end, outcome::end},
                           {0, 2, outcome::stand, outcome::stand}, {0, 3, outcome::end, outcome::end},
                           {0, 1, outcome::end, outcome::end}};
    for (const row &c : rows) {
        for (const when &w : frames) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " frame " << int(w.index) << " timer "
                                            << int(w.timer));
            SetUp();
            pose(c.state, w.index, w.timer);
            mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 3);
            const outcome expect = c.shakes ? w.shaking : w.still;
            const auto run = handler(c.state, expect == outcome::stand ? STAND : END_FRAME);
            EXPECT_TRUE(run.returned());
            ASSERT_TRUE(stopped());
            const uint16_t flags = uint16_t(0x8300 & ~(c.clears_bit_9 ? 0x0200 : 0) & ~(c.clears_bit_8 ? 0x0100 : 0));
            std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, flags}};
            if (expect == outcome::shake) writes.push_back({FIGHTER + OBJ_SHAKE_TIMER, 1, 8});
            EXPECT_EQ(at_stop_changes(), expected(writes));
            EXPECT_EQ(at_stop_changed_registers(), registers{});
            // The stand entry runs the stand's frame, which ends it.
            EXPECT_EQ(entered({STAND, END_FRAME}), (expect == outcome::stand ? std::vector<uint32_t>{STAND, END_FRAME}
                                                                             : std::vector<uint32_t>{END_FRAME}));
        }
    }
}

// A frame 1 of four game frames: the shake stays 8 for each of them (7 after
// the display step's count), then counts down from there; the stand at the
// script's end.
TEST_F(ShortReactionTest, TheShakeIsSetAgainThroughFrame1) {
    lay_script(LOCAL_DATA, {{2, 0, 0, 60}, {4, 0, 0, 61}, {3, 0, 0, 62}});
    pose(31, 0, 1, true, LOCAL_DATA);
    std::vector<std::pair<unsigned, unsigned>> seen;  // frame index at the start, shake after
    for (int n = 0; n < 20 && b(OBJ_STATE) == 31; n++) {
        const unsigned index = b(OBJ_FRAME_INDEX);
        ASSERT_TRUE(frame().returned());
        seen.push_back({index, b(OBJ_SHAKE_TIMER)});
    }
    const std::vector<std::pair<unsigned, unsigned>> expect = {{0, 0}, {1, 7}, {1, 7}, {1, 7}, {1, 7},
                                                               {2, 6}, {2, 5}, {2, 4}, {0, 3}};
    EXPECT_EQ(seen, expect);
    EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
}

// State 34 at frame 1: x speed 1408 by action bit 6 and the facing, the
// target 0, accel 48, the dust and its sound on each game frame of it; none
// with a full small pool, the speeds all the same.
TEST_F(ShortReactionTest, State34SlidesOnEveryGameFrameOfFrame1) {
    struct row {
        uint8_t action, orient;
        int16_t speed;
        bool full;
    };
    const row rows[] = {{0x00, 0x00, -1408, false}, {0x00, 0x08, 1408, false}, {0x40, 0x00, 1408, false},
                        {0x45, 0x08, -1408, false}, {0x00, 0x08, 1408, true}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "action " << int(c.action) << " orient " << int(c.orient));
        SetUp();
        pose(34, 1, 4);
        mox_write8(FIGHTER + OBJ_ACTION, c.action);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x12345678);
        mox_write16(FIGHTER + OBJ_ACCEL_X, 7);
        if (c.full) fill_small_pool();
        for (unsigned n = 1; n <= 2; n++) {
            const auto run = handler(34);
            EXPECT_TRUE(run.returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(s16(OBJ_VEL_X), c.speed);
            EXPECT_EQ(s16(OBJ_TARGET_VEL_X), 0);
            EXPECT_EQ(s16(OBJ_ACCEL_X), 48);
            EXPECT_EQ(s8(OBJ_ORIENT), c.orient);
            EXPECT_EQ(b(OBJ_FRAME_INDEX), 1u);
            EXPECT_EQ(dust(), c.full ? 0u : n);
            EXPECT_EQ(sounds(), c.full ? std::vector<unsigned>{} : std::vector<unsigned>(n, DUST_SOUND));
        }
    }
}

// Frames after 1 slide no more; frame 0 ends only at timer 2: with vitality
// left the stand entry.
TEST_F(ShortReactionTest, State34EndsOnlyAtTimer2IntoTheStand) {
    struct row {
        uint8_t index, timer;
        bool stands;
    };
    for (const row &c : {row{2, 1, false}, row{4, 2, false}, row{0, 3, false}, row{0, 1, false}, row{0, 2, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " " << int(c.timer));
        SetUp();
        pose(34, c.index, c.timer);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00000300);
        const auto run = handler(34, c.stands ? STAND : END_FRAME);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));
        EXPECT_EQ(entered({SMALL_EFFECT, STAND, KNOCK_BACK, END_FRAME}),
                  (c.stands ? std::vector<uint32_t>{STAND, END_FRAME} : std::vector<uint32_t>{END_FRAME}));
    }
}

// With no vitality left: action bit 6 clear, state 42 at its frame 1 and its
// handler in this frame (its table step, since the timer is 1); set, the
// facing reversed, the knock-back reversing it again and state 44's handler.
TEST_F(ShortReactionTest, State34WithoutVitalityGoesDown) {
    for (uint8_t orient : {0x00, 0x08}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        pose(34, 0, 2);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        mox_write8(FIGHTER + OBJ_ACTION, 0x05);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01230456);
        handler(34, 0x1069E9);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_VEL_X, 4, 0},
                                               {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 1},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                               {FIGHTER + OBJ_STATE, 1, STATE_SLUMP},
                                               {FIGHTER + OBJ_ANIM, 4, ANIM_SLUMP}}));
        EXPECT_EQ(at_stop_changed_registers(), registers{0});
        EXPECT_EQ(at_stop_registers()[0], 0u);
        // State 42's table step at frame 1, then the frame's end.
        SetUp();
        pose(34, 0, 2);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        ASSERT_TRUE(handler(34).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s16(OBJ_X_INT), X + (orient ? -1 : 1) * SLUMP_STEP_BYTES[1]);
        EXPECT_EQ(s16(OBJ_VEL_X), 1);
        EXPECT_EQ(s16(OBJ_TARGET_VEL_X), 1);
        EXPECT_EQ(entered({STAND, KNOCK_BACK, 0x1069E9, END_FRAME}), (std::vector<uint32_t>{0x1069E9, END_FRAME}));

        SetUp();
        pose(34, 0, 2);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        mox_write8(FIGHTER + OBJ_ACTION, 0x45);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        ASSERT_TRUE(handler(34, KNOCK_BACK).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_ORIENT), orient ^ 8u);  // reversed once before the knock-back
        EXPECT_EQ(b(OBJ_ORIENT), orient);        // and once by it
        EXPECT_EQ(b(OBJ_STATE), 44u);
        EXPECT_EQ(h(OBJ_VEL_X), orient ? 384 : -384);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4u);
        EXPECT_EQ(entered({STAND, KNOCK_BACK, 0x106A2F, END_FRAME}),
                  (std::vector<uint32_t>{KNOCK_BACK, 0x106A2F, END_FRAME}));
        // In the air and rising: state 44's handler ends the frame.
        EXPECT_FALSE(ticked(LOW_BOUNCE));
    }
}

// State 52 counts its +58 down from 62: 61 frames end, the 62nd knocks the
// fighter back into state 44 and runs its handler.
TEST_F(ShortReactionTest, State52EndsOnIts62ndRun) {
    pose(52, 0, 9);
    mox_write8(FIGHTER + STATE_PARAM, 62);
    for (unsigned n = 1; n <= 62; n++) {
        SCOPED_TRACE(n);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        const auto run = handler(52);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(b(STATE_PARAM), 62 - n);
        if (n < 62) {
            EXPECT_EQ(entered({KNOCK_BACK, 0x106A2F, END_FRAME}), std::vector<uint32_t>{END_FRAME});
            EXPECT_EQ(b(OBJ_STATE), 52u);
        } else {
            EXPECT_EQ(entered({KNOCK_BACK, 0x106A2F, END_FRAME}),
                      (std::vector<uint32_t>{KNOCK_BACK, 0x106A2F, END_FRAME}));
            EXPECT_EQ(b(OBJ_STATE), 44u);
        }
    }
}

// State 53: flags bit 8 cleared; at frame 4, on every game frame of it,
// output 6 and shake 16; at frame 0 with timer 2 the landing without a
// bounce; elsewhere the frame's end.
TEST_F(ShortReactionTest, State53PulsesAtFrame4AndLandsWithoutABounce) {
    struct row {
        uint8_t index, timer;
        bool pulses, lands;
    };
    for (const row &c : {row{4, 3, true, false}, row{4, 1, true, false}, row{3, 1, false, false},
                         row{5, 2, false, false}, row{0, 1, false, false}, row{0, 2, false, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " " << int(c.timer));
        SetUp();
        pose(53, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 30);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x1234);
        mox_write16(FIGHTER + OBJ_ACCEL_X, 0x0055);
        ASSERT_TRUE(handler(53).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, 0x8200}};
        if (c.pulses) {
            writes.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, 6});
            writes.push_back({FIGHTER + OBJ_SHAKE_TIMER, 1, 16});
        }
        if (c.lands) {
            writes.push_back({ACTOR_ACTIVITY_MARK, 1, 1});
            writes.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 1});
            writes.push_back({FIGHTER + OBJ_STATE, 1, STATE_LYING});
            writes.push_back({FIGHTER + OBJ_ANIM, 4, ANIM_LYING});
            writes.push_back({SOUND_RING_WRITE, 1, 1});
            writes.push_back({kernel::SOUND_RING_CODES, 1, LANDING_SOUND});
        }
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(ticked(NO_BOUNCE), c.lands);
        EXPECT_FALSE(ticked(HIGH_BOUNCE) || ticked(LOW_BOUNCE));
    }
}

}  // namespace
