// Fighter module D's reaction states over the real object engine: the
// flinches' shake on every game frame of frame 1 and their stand, the
// waits, state 53's long shake and plain landing, state 34's push-back with
// its effect object on every game frame of frame 1, the flights of states
// 36, 40, 44, 57 and 58 into the landing tail with their cut frames, state
// 40's launch, the staggers of states 42 and 45 with their table steps and
// state 45's slide, state 55 pinned beside its partner, and the zone's
// states 59 and 60 with the real drop onto the depth line.
#include <gtest/gtest.h>

#include "game/fighters/tests/d_reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::registers;

class DReactionStateTest : public DReactionTest {};

// The flinch: both entries clear flags bit 8, the first bit 9 too; frame
// 1 stores shake 8, above it nothing, frame 0 at timer 2 the stand, at any
// other timer nothing.
TEST_F(DReactionStateTest, TheFlinchShakesAtFrame1AndStandsAtItsEnd) {
    struct row {
        uint32_t entry;
        uint8_t index, timer;
        bool shake, stands;
    };
    for (const row &c : {row{0x10CA1F, 1, 5, true, false}, row{0x10CA25, 1, 1, true, false},
                         row{0x10CA1F, 2, 2, false, false}, row{0x10CA25, 3, 4, false, false},
                         row{0x10CA1F, 0, 3, false, false}, row{0x10CA25, 0, 2, false, true},
                         row{0x10CA1F, 0, 2, false, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " frame " << int(c.index) << " timer "
                                        << int(c.timer));
        SetUp();
        pose(31, c.index, c.timer);
        const auto run = at(c.entry, c.stands ? D_STAND : D_END_FRAME);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        const uint16_t flags = c.entry == 0x10CA1F ? 0x8000 : 0x8200;
        std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, flags}};
        if (c.shake) writes.push_back({FIGHTER + OBJ_SHAKE_TIMER, 1, d::FLINCH_SHAKE});
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(ticked(D_STAND), c.stands);
        if (c.stands) {
            EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
        }
    }
}

// Frame 1 lasting several game frames: the shake is stored again on each,
// so the display step leaves 7 every time; after frame 1 it runs down.
TEST_F(DReactionStateTest, TheFlinchsShakeRunsDownOnlyOnceFrame1IsOver) {
    pose(33, 1, 3);
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 0);
    for (unsigned k = 0; k < 2; k++) {
        mox_write16(FIGHTER + OBJ_FLAGS, mox_read16(FIGHTER + OBJ_FLAGS) | 0x0300);
        ASSERT_TRUE(at(0x10CA1F).returned());
        EXPECT_EQ(b(OBJ_SHAKE_TIMER), d::FLINCH_SHAKE - 1u) << k;
        EXPECT_EQ(b(OBJ_FRAME_INDEX), 1u);
    }
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    for (unsigned k = 0; k < 3; k++) {
        mox_write16(FIGHTER + OBJ_FLAGS, mox_read16(FIGHTER + OBJ_FLAGS) | 0x0300);
        ASSERT_TRUE(at(0x10CA1F).returned());
        EXPECT_EQ(b(OBJ_SHAKE_TIMER), d::FLINCH_SHAKE - 2u - k) << k;
    }
}

// The waits: 0x10CAE9 (states 41, 43, 54) clears flags bit 8, 0x10CAEF
// (state 35) nothing; both stand when the animation has run out.
TEST_F(DReactionStateTest, TheWaitsStandWhenTheAnimationHasRunOut) {
    struct row {
        uint32_t entry;
        uint8_t index, timer;
        bool stands;
    };
    for (const row &c : {row{0x10CAE9, 0, 2, true}, row{0x10CAEF, 0, 2, true}, row{0x10CAE9, 0, 3, false},
                         row{0x10CAEF, 1, 2, false}, row{0x10CAE9, 2, 1, false}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " frame " << int(c.index) << " timer "
                                        << int(c.timer));
        SetUp();
        pose(41, c.index, c.timer);
        ASSERT_TRUE(at(c.entry, c.stands ? D_STAND : D_END_FRAME).returned());
        ASSERT_TRUE(stopped());
        const uint16_t flags = c.entry == 0x10CAE9 ? 0x8200 : 0x8300;
        EXPECT_EQ(at_stop_changes(), expected(flags == 0x8300 ? std::vector<ram_write>{}
                                                              : std::vector<ram_write>{{FIGHTER + OBJ_FLAGS, 2, flags}}));
        EXPECT_EQ(ticked(D_STAND), c.stands);
    }
}

// State 53: flags bit 8 cleared; frame 4 on every game frame of it output
// 6 and shake 16; frame 0 at timer 2 the plain landing entry (no bounce);
// else nothing.
TEST_F(DReactionStateTest, State53ShakesAtFrame4AndLandsWithoutABounce) {
    struct row {
        uint8_t index, timer;
        bool shakes, lands;
    };
    for (const row &c : {row{4, 7, true, false}, row{4, 1, true, false}, row{3, 1, false, false},
                         row{0, 5, false, false}, row{0, 2, false, true}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        pose(53, c.index, c.timer);
        ASSERT_TRUE(at(0x10CB00, c.lands ? PLAIN : D_END_FRAME).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, 0x8200}};
        if (c.shakes) {
            writes.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, 6});
            writes.push_back({FIGHTER + OBJ_SHAKE_TIMER, 1, d::LONG_SHAKE});
        }
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(ticked(BOUNCE) || ticked(LOW_BOUNCE), false);
    }
}

// State 34 on frame 1: x speed 1408, negated with action bit 6, again with
// facing bit 3 clear (the long at +70: the target 0), accel 48, an effect
// object with sound 215; on every game frame of frame 1, so the speed
// starts again at 1408 and a second effect is made. With the small pool
// full no effect and no sound, the slide the same.
TEST_F(DReactionStateTest, State34SlidesAwayOnEveryGameFrameOfFrame1) {
    struct row {
        uint8_t action, orient;
        int16_t speed;
    };
    for (const row &c : {row{0x12, 0, -1408}, row{0x12, 8, 1408}, row{0x52, 0, 1408}, row{0x52, 8, -1408}}) {
        SCOPED_TRACE(testing::Message() << "action " << int(c.action) << " orient " << int(c.orient));
        SetUp();
        pose(34, 1, 3);
        mox_write8(FIGHTER + OBJ_ACTION, c.action);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01230456);
        for (unsigned k = 1; k <= 2; k++) {
            SCOPED_TRACE(k);
            mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
            const auto run = at(0x10CB2C);
            EXPECT_TRUE(run.returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(s16_at_stop(OBJ_VEL_X), c.speed);
            EXPECT_EQ(at_stop(OBJ_TARGET_VEL_X, 2), 0u);
            EXPECT_EQ(at_stop(OBJ_ACCEL_X, 2), d::PUSH_BACK_ACCEL);
            EXPECT_EQ(effects(), k);
            EXPECT_EQ(sounds(), std::vector<unsigned>(k, EFFECT_SOUND));
            EXPECT_TRUE(ticked(SMALL_EFFECT));
            // The frame tail's motion step moved the speed 48 toward 0.
            EXPECT_EQ(h(OBJ_VEL_X), c.speed < 0 ? c.speed + 48 : c.speed - 48);
        }
    }
    SetUp();
    pose(34, 1, 3);
    fill_small_pool();
    ASSERT_TRUE(at(0x10CB2C).returned());
    EXPECT_EQ(s16_at_stop(OBJ_VEL_X), -1408);
    EXPECT_EQ(at_stop(OBJ_ACCEL_X, 2), d::PUSH_BACK_ACCEL);
    EXPECT_TRUE(sounds().empty());
}

// State 34 off frame 1: above it and at frame 0 before the run-out
// nothing; at the run-out the end of the reaction at 0x10CC99.
TEST_F(DReactionStateTest, State34GoesOnWithTheEndOfTheReactionWhenItsAnimationHasRunOut) {
    struct row {
        uint8_t index, timer;
        bool ends;
    };
    for (const row &c : {row{2, 2, false}, row{0, 3, false}, row{0, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        pose(34, c.index, c.timer);
        ASSERT_TRUE(at(0x10CB2C, c.ends ? D_PUSH_BACK_END : D_END_FRAME).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));
        EXPECT_FALSE(ticked(SMALL_EFFECT));
        EXPECT_EQ(ticked(D_PUSH_BACK_END), c.ends);
    }
}

// State 34's run-out with no vitality left and action bit 6 clear: the end
// of the reaction enters state 42 at frame 1 with timer 1, whose handler in
// the same frame makes frame 1's table step at once.
TEST_F(DReactionStateTest, State34WithNoVitalityCollapsesIntoState42StepsFrame1AtOnce) {
    pose(34, 0, 2);
    mox_write8(FIGHTER + OBJ_VITALITY, 0);
    mox_write8(FIGHTER + OBJ_ACTION, 0x12);
    ASSERT_TRUE(at(0x10CB2C).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(entered({D_PUSH_BACK_END, 0x10CEC5, D_END_FRAME}), (std::vector<uint32_t>{D_PUSH_BACK_END, 0x10CEC5, D_END_FRAME}));
    EXPECT_EQ(u8_at_stop(OBJ_STATE), 42u);
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(at_stop(OBJ_X_INT, 2), uint16_t(X + rom_s8(d::STAGGER_STEPS + 1)));
    EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0x00010001u);
}

// The flights: on the ground the output count and the landing tail at the
// state's entry (36 the bounce, the others the low bounce); in the air
// rising nothing; falling, the cut frame's timer 1, other frames nothing.
TEST_F(DReactionStateTest, TheFlightsLandAtTheirEntriesAndCutTheirFrameWhileFalling) {
    struct state {
        uint8_t state;
        uint32_t handler;
        uint16_t flags, output;
        uint32_t landing;
        uint8_t cut;
    };
    for (const state &s : {state{36, 0x10CE25, 0x8300, 8, BOUNCE, 3}, state{40, 0x10CE4A, 0x8100, 6, LOW_BOUNCE, 5},
                           state{44, 0x10CF0B, 0x8100, 6, LOW_BOUNCE, 2}, state{57, 0x10CF0B, 0x8100, 6, LOW_BOUNCE, 2},
                           state{58, 0x10CF0B, 0x8100, 6, LOW_BOUNCE, 2}}) {
        SCOPED_TRACE(int(s.state));
        struct row {
            bool ground;
            int16_t vel_height;
            uint8_t index;
        };
        for (const row &c : {row{true, 0, uint8_t(s.cut + 1)}, row{false, -64, s.cut}, row{false, 0, s.cut},
                             row{false, 320, s.cut}, row{false, 0, uint8_t(s.cut + 1)}}) {
            SCOPED_TRACE(testing::Message() << "ground " << c.ground << " vel " << c.vel_height << " frame "
                                            << int(c.index));
            SetUp();
            pose(s.state, c.index, 4, c.ground);
            mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(c.vel_height));
            ASSERT_TRUE(at(s.handler, c.ground ? s.landing : D_END_FRAME).returned());
            ASSERT_TRUE(stopped());
            std::vector<ram_write> writes;
            if (s.flags != 0x8300) writes.push_back({FIGHTER + OBJ_FLAGS, 2, s.flags});
            if (c.ground) writes.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, s.output});
            if (!c.ground && c.vel_height >= 0 && c.index == s.cut) writes.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 1});
            EXPECT_EQ(at_stop_changes(), expected(writes));
        }
    }
}

// State 40 at frame 2, on the ground or not and on every game frame of it:
// airborne, x speed and target -448 and x -8 (negated with facing bit 3,
// again with action bit 6), 1024 up, 24 higher; below frame 2 nothing.
TEST_F(DReactionStateTest, State40LaunchesOnEveryGameFrameOfFrame2) {
    struct row {
        uint8_t orient, action;
        int16_t speed, step;
    };
    for (const row &c : {row{0, 0x11, -448, -8}, row{8, 0x11, 448, 8}, row{0, 0x51, 448, 8}, row{8, 0x51, -448, -8}}) {
        SCOPED_TRACE(testing::Message() << "orient " << int(c.orient) << " action " << int(c.action));
        SetUp();
        pose(40, 2, 3);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        mox_write8(FIGHTER + OBJ_ACTION, c.action);
        for (unsigned k = 1; k <= 2; k++) {
            SCOPED_TRACE(k);
            const uint16_t x = mox_read16(FIGHTER + OBJ_X_INT), height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
            mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
            ASSERT_TRUE(at(0x10CE4A).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8100},
                                                   {FIGHTER + OBJ_CONTACT, 1, 0},
                                                   {FIGHTER + OBJ_VEL_HEIGHT, 2, 0xFC00},
                                                   {FIGHTER + OBJ_VEL_X, 2, uint16_t(c.speed)},
                                                   {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(c.speed)},
                                                   {FIGHTER + OBJ_X_INT, 2, uint16_t(x + c.step)},
                                                   {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(height - 24)}}));
            EXPECT_EQ(b(OBJ_FRAME_INDEX), 2u);
        }
    }
    SetUp();
    pose(40, 1, 3);
    ASSERT_TRUE(at(0x10CE4A).returned());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8100}}));
}

// The staggers' table steps on the last game frame of an animation frame
// (timer below 2): x by the signed byte of the state's table for the frame
// index, negated with facing bit 3, the x speed and its target 1.
TEST_F(DReactionStateTest, TheStaggersStepByTheirTablesOnTheLastGameFrameOfEachFrame) {
    struct state {
        uint8_t state;
        uint32_t handler, table;
        uint16_t flags;
    };
    for (const state &s : {state{42, 0x10CEC5, d::STAGGER_STEPS, 0x8000}, state{45, 0x10CF36, d::STAGGER_BACK_STEPS, 0x8300}}) {
        for (uint8_t index : {0, 1, 3, 5, 8}) {
            for (uint8_t orient : {0, 8}) {
                for (uint8_t timer : {1, 0}) {
                    SCOPED_TRACE(testing::Message() << int(s.state) << " frame " << int(index) << " orient " << int(orient)
                                                    << " timer " << int(timer));
                    SetUp();
                    pose(s.state, index, timer);
                    mox_write8(FIGHTER + OBJ_ORIENT, orient);
                    ASSERT_TRUE(at(s.handler).returned());
                    ASSERT_TRUE(stopped());
                    const int step = rom_s8(s.table + index) * (orient ? -1 : 1);
                    std::vector<ram_write> writes = {{FIGHTER + OBJ_X_INT, 2, uint16_t(X + step)},
                                                     {FIGHTER + OBJ_VEL_X, 2, 1},
                                                     {FIGHTER + OBJ_TARGET_VEL_X, 2, 1}};
                    if (s.flags != 0x8300) writes.push_back({FIGHTER + OBJ_FLAGS, 2, s.flags});
                    EXPECT_EQ(at_stop_changes(), expected(writes));
                    EXPECT_EQ(at_stop_changed_registers(), (registers{0}));
                }
            }
        }
    }
}

// State 42 at timer 2: at frame 0 output 6 and the plain landing entry,
// facing kept; at other frames nothing; above timer 2 nothing.
TEST_F(DReactionStateTest, State42LandsWithoutABounceAtItsEndFacingKept) {
    struct row {
        uint8_t index, timer;
        bool lands;
    };
    for (const row &c : {row{0, 2, true}, row{3, 2, false}, row{0, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        pose(42, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        ASSERT_TRUE(at(0x10CEC5, c.lands ? PLAIN : D_END_FRAME).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, 0x8000}};
        if (c.lands) writes.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, 6});
        EXPECT_EQ(at_stop_changes(), expected(writes));
    }
    // Through the landing into state 27, still facing toward smaller x.
    SetUp();
    pose(42, 0, 2);
    mox_write8(FIGHTER + OBJ_ORIENT, 8);
    ASSERT_TRUE(at(0x10CEC5).returned());
    EXPECT_EQ(b(OBJ_STATE), STATE_LYING);
    EXPECT_EQ(b(OBJ_ORIENT) & 8, 8u);
}

// State 45 at timer 2: frame 3 output 4 and the slide back at 704 against
// the facing (target 0 by the long), accel 24 with the effect object;
// frame 0 the plain landing entry with no output written; other frames
// nothing.
TEST_F(DReactionStateTest, State45SlidesBackAtFrame3AndLandsAtItsEnd) {
    for (uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        pose(45, 3, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        ASSERT_TRUE(at(0x10CF36).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s16_at_stop(OBJ_VEL_X), orient ? 704 : -704);
        EXPECT_EQ(at_stop(OBJ_TARGET_VEL_X, 2), 0u);
        EXPECT_EQ(at_stop(OBJ_ACCEL_X, 2), d::STAGGER_BACK_ACCEL);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4u);
        EXPECT_EQ(effects(), 1u);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{EFFECT_SOUND}));
    }
    SetUp();
    pose(45, 0, 2);
    ASSERT_TRUE(at(0x10CF36, PLAIN).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({}));
    SetUp();
    pose(45, 4, 2);
    ASSERT_TRUE(at(0x10CF36).returned());
    EXPECT_EQ(at_stop_changes(), expected({}));
}

// State 55: flags bit 9 cleared; only at timer 2 and frame 1 placed 38
// beside the partner's saved x (toward smaller x when the partner faces
// that way) at its saved depth and height.
TEST_F(DReactionStateTest, State55IsPinnedBesideThePartnerOnlyAtTimer2OfFrame1) {
    constexpr uint16_t PX = 0x1180, PDEPTH = 0x10E4, PHEIGHT = 0x0FC0;
    struct row {
        uint8_t index, timer, partner_orient;
        bool placed;
    };
    for (const row &c : {row{1, 2, 0, true}, row{1, 2, 8, true}, row{1, 3, 0, false}, row{1, 1, 8, false},
                         row{2, 2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer) << " partner "
                                        << int(c.partner_orient));
        SetUp();
        pose(55, c.index, c.timer);
        mox_write16(TARGET + OBJ_SAVED_X, PX);
        mox_write16(TARGET + OBJ_SAVED_DEPTH, PDEPTH);
        mox_write16(TARGET + OBJ_SAVED_HEIGHT, PHEIGHT);
        mox_write8(TARGET + OBJ_ORIENT, c.partner_orient);
        ASSERT_TRUE(at(0x10CA48).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, 0x8100}};
        if (c.placed) {
            writes.push_back({FIGHTER + OBJ_X_INT, 2, uint16_t(c.partner_orient ? PX - 38 : PX + 38)});
            writes.push_back({FIGHTER + OBJ_DEPTH_INT, 2, PDEPTH});
            writes.push_back({FIGHTER + OBJ_HEIGHT_INT, 2, PHEIGHT});
        }
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(at_stop_changed_registers(), c.placed ? (registers{0, 15}) : registers{});
        if (c.placed) {
            EXPECT_EQ(at_stop_registers()[15], TARGET);
        }
    }
}

// State 59: while rising the shadow stays displayed; from the first frame
// not rising the second slot's flags bit 11 is set; nothing else before
// the animation has run out.
TEST_F(DReactionStateTest, State59HidesTheShadowOnceNotRising) {
    for (int16_t vel : {-64, 0, 128}) {
        SCOPED_TRACE(vel);
        SetUp();
        pose(59, 0, 5, false, d::ANIM_ZONE_SINK);
        mox_write16(FIGHTER + ACTOR_TASK2_FLAGS, 0x8400);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(vel));
        ASSERT_TRUE(at(0x10D369).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(),
                  expected(vel < 0 ? std::vector<ram_write>{} : std::vector<ram_write>{{FIGHTER + ACTOR_TASK2_FLAGS, 2, 0x8C00}}));
    }
}

// State 59's end: timer 1, state 60 with its script (frame 0 kept), the
// real drop onto the depth line of sequence step 2 (depth 4319, on the
// ground, x speeds 0, the splash with sound 227), output 6, x, previous x
// and saved x back at +100; state 60's handler runs on and ends the frame.
// State 60 at its end: untouchable 120, the shadow shown again, the stand.
TEST_F(DReactionStateTest, State59DropsOntoTheDepthLineAndState60ClimbsOut) {
    pose(59, 0, 2, false, d::ANIM_ZONE_SINK);
    mox_write8(SEQUENCE_STEP, 2);
    mox_write16(FIGHTER + ACTOR_TASK2_FLAGS, 0x8C00);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
    mox_write32(FIGHTER + OBJ_VEL_X, 0xFF80FF00);
    mox_write16(FIGHTER + OBJ_PREV_GROUND, 0x1234);
    ASSERT_TRUE(at(0x10D369).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(entered({ZONE_DROP, 0x10D3AC, D_END_FRAME}), (std::vector<uint32_t>{ZONE_DROP, 0x10D3AC, D_END_FRAME}));
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(u8_at_stop(OBJ_STATE), 60u);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), d::ANIM_ZONE_CLIMB);
    EXPECT_EQ(at_stop(OBJ_DEPTH_INT, 2), 4319u);
    EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
    for (uint32_t offset : {OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X}) EXPECT_EQ(at_stop(offset, 2), 0x1234u) << offset;
    EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 6u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{227}));
    EXPECT_EQ(at_stop(ACTOR_TASK2_FLAGS, 2), 0x8C00u);

    SetUp();
    pose(60, 0, 2, true, d::ANIM_ZONE_CLIMB);
    mox_write16(FIGHTER + ACTOR_TASK2_FLAGS, 0x8C00);
    ASSERT_TRUE(at(0x10D3AC, D_STAND).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME},
                                           {FIGHTER + ACTOR_TASK2_FLAGS, 2, 0x8400}}));
    SetUp();
    pose(60, 1, 2, true, d::ANIM_ZONE_CLIMB);
    ASSERT_TRUE(at(0x10D3AC).returned());
    EXPECT_EQ(at_stop_changes(), expected({}));
}

// With the small pool full the drop still puts the fighter on the depth
// line, without a splash or its sound; state 60 follows all the same.
TEST_F(DReactionStateTest, State59sDropWithoutAFreeSlotPlacesTheFighterWithoutASplash) {
    pose(59, 0, 2, false, d::ANIM_ZONE_SINK);
    mox_write8(SEQUENCE_STEP, 8);
    mox_write16(FIGHTER + OBJ_PREV_GROUND, 0x1234);
    fill_small_pool();
    ASSERT_TRUE(at(0x10D369).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(u8_at_stop(OBJ_STATE), 60u);
    EXPECT_EQ(at_stop(OBJ_DEPTH_INT, 2), 4375u);
    EXPECT_EQ(at_stop(OBJ_X_INT, 2), 0x1234u);
    EXPECT_TRUE(sounds().empty());
}

// State 52: the byte +58 counted down once a run; entered with 62 it
// knocks down on its 62nd run (fighter_knock_down, state 44, whose handler
// runs in the same frame: in the air and rising, the frame's end).
TEST_F(DReactionStateTest, State52KnocksDownOnIts62ndRun) {
    pose(52, 0, 16);
    mox_write8(FIGHTER + STATE_PARAM, 62);
    for (unsigned run = 1; run <= 62; run++) {
        SCOPED_TRACE(run);
        mox_write16(FIGHTER + OBJ_FLAGS, mox_read16(FIGHTER + OBJ_FLAGS) | 0x0300);
        ASSERT_TRUE(at(0x10CD2A).returned());
        EXPECT_EQ(b(STATE_PARAM), 62 - run);
        EXPECT_EQ(ticked(D_KNOCK_DOWN), run == 62);
        if (run < 62) {
            ASSERT_EQ(b(OBJ_STATE), 52u);
        }
    }
    EXPECT_EQ(entered({D_KNOCK_DOWN, 0x10CF0B, D_END_FRAME}), (std::vector<uint32_t>{D_KNOCK_DOWN, 0x10CF0B, D_END_FRAME}));
    EXPECT_EQ(b(OBJ_STATE), 44u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_KNOCK_BACK);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4u);
}

// State 55 at frame 0 with timer 2 (the animation has run out): the
// knock-down and state 44's handler in the same frame.
TEST_F(DReactionStateTest, State55KnocksDownWhenItsAnimationHasRunOut) {
    pose(55, 0, 2);
    ASSERT_TRUE(at(0x10CA48).returned());
    EXPECT_EQ(entered({D_KNOCK_DOWN, 0x10CF0B, D_END_FRAME}), (std::vector<uint32_t>{D_KNOCK_DOWN, 0x10CF0B, D_END_FRAME}));
    EXPECT_EQ(b(OBJ_STATE), 44u);
    EXPECT_EQ(b(OBJ_CONTACT) & 1, 0u);
}

// State 56 entered with +57 = 0 and its own palette id at +58: on 22 runs
// the palette id of the table (entries 0, 1, 1, 2, 2, 3, 3, 0, ...; the
// table's 0 the own id) with a slot of its own; the 23rd run puts the own
// id back and knocks down, state 44's handler in the same frame.
TEST_F(DReactionStateTest, State56FlashesThroughTheTableThenKnocksDown) {
    constexpr uint16_t OWN = 0x0123;
    pose(56, 0, 5);
    mox_write8(FIGHTER + STATE_COUNTER, 0);
    mox_write16(FIGHTER + STATE_PARAM, OWN);
    for (unsigned run = 1; run <= 22; run++) {
        SCOPED_TRACE(run);
        mox_write16(FIGHTER + OBJ_FLAGS, mox_read16(FIGHTER + OBJ_FLAGS) | 0x0300);
        ASSERT_TRUE(at(0x10CA9D).returned());
        const uint16_t id = mox_read16(RECOLOUR_PALETTE_TABLE + 2 * ((run >> 1) & 3));
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), id ? id : OWN);
        EXPECT_EQ(b(STATE_COUNTER), run);
        EXPECT_FALSE(ticked(D_KNOCK_DOWN));
        EXPECT_EQ(b(OBJ_FLAGS + 1) & 2, 0u);
    }
    EXPECT_EQ(mox_read16(RECOLOUR_PALETTE_TABLE + 4), 0u);  // the own id came at runs 4 and 5
    ASSERT_TRUE(at(0x10CA9D).returned());
    EXPECT_EQ(entered({0x106A5A, D_KNOCK_DOWN, 0x10CF0B, D_END_FRAME}),
              (std::vector<uint32_t>{0x106A5A, D_KNOCK_DOWN, 0x10CF0B, D_END_FRAME}));
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), OWN);
    EXPECT_EQ(b(OBJ_STATE), 44u);
}

}  // namespace
