// The knock-downs and their landing over the real object engine: each
// state's way into fighter_knockdown_landing against its three outcomes
// (lying by the damage, the fall-out with no vitality, the zone landing by
// the real zone test), the bounce's halved target, the flights' frame holds
// and the ground tested first, state 40's knock frame, the table steps of
// states 42 and 45 and state 45's slide.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::fatal_run;
using guest_test::registers;

// Inside the zone of sequence step 2 (x 4848-5071, depth 4288-4319).
constexpr uint16_t ZONE_X = 4900, ZONE_DEPTH = 4300;

// A state's way into the landing block: its pose, its output count, its
// bounce.
struct way {
    uint8_t state, index, timer;
    bool ground;
    int output;  // -1: not written
    uint32_t entry;
};
const way WAYS[] = {
    {36, 4, 5, true, 8, HIGH_BOUNCE}, {40, 3, 5, true, 6, LOW_BOUNCE},  {44, 1, 5, true, 6, LOW_BOUNCE},
    {57, 1, 5, true, 6, LOW_BOUNCE},  {58, 0, 5, true, 6, LOW_BOUNCE},  {42, 0, 2, false, 6, NO_BOUNCE},
    {45, 0, 2, false, -1, NO_BOUNCE},
};

class KnockdownTest : public ReactionTest {
  protected:
    // What a landing leaves (the fields the test sets before it).
    static void before_landing() {
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, uint16_t(-768));
        mox_write16(FIGHTER + OBJ_VEL_X, 0x0300);
        mox_write16(FIGHTER + OBJ_ACCEL_X, 0x0011);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0123);
        mox_write8(FIGHTER + OBJ_ACTION, 0x45);
        mox_write8(FIGHTER + OBJ_CLASS, 0x07);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00050006);
        mox_write8(FIGHTER + OBJ_DAMAGE, 7);
    }
    // The way's pose before its landing, inside the zone of sequence step 2.
    static void in_the_zone(const way &w) {
        pose(w.state, w.index, w.timer, w.ground);
        before_landing();
        mox_write8(SEQUENCE_STEP, 2);
        mox_write16(FIGHTER + OBJ_X_INT, ZONE_X);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, ZONE_DEPTH);
    }
};

uint16_t flags_after(uint8_t state) {
    switch (state) {
    case 42: return 0x8000;
    case 36: case 45: return 0x8300;
    default: return 0x8100;
    }
}

TEST_F(KnockdownTest, EachWayLandsIntoLyingWithItsBounce) {
    for (const way &w : WAYS) {
        SCOPED_TRACE(int(w.state));
        SetUp();
        // In the zone, standing still: the real zone test answers no.
        in_the_zone(w);
        mox_write16(FIGHTER + OBJ_VEL_X, 0);
        const bool bounce = w.entry != NO_BOUNCE;
        const auto run = handler(w.state);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, flags_after(w.state)},
                                         {ACTOR_ACTIVITY_MARK, 1, 1},
                                         {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                         {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                         {FIGHTER + OBJ_ACTION, 2, 0},
                                         {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                         {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                         {SOUND_RING_WRITE, 1, 1},
                                         {kernel::SOUND_RING_CODES, 1, LANDING_SOUND},
                                         {FIGHTER + OBJ_STATE, 1, STATE_LYING},
                                         {FIGHTER + OBJ_ANIM, 4, ANIM_LYING}};
        if (w.output >= 0) writes.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, uint32_t(w.output)});
        if (bounce) {
            const bool high = w.entry == HIGH_BOUNCE;
            writes.push_back({FIGHTER + OBJ_ACCEL_X, 2, high ? 64u : 128u});
            writes.push_back({FIGHTER + OBJ_VEL_HEIGHT, 2, high ? 0xFD00u : 0xFE40u});
            writes.push_back({FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(-384)});
            writes.push_back({FIGHTER + OBJ_CONTACT, 1, 0});
        }
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 10}));
        EXPECT_EQ(at_stop_registers()[10], ANIM_LYING);
        // A bounce runs on through the no-bounce entry.
        EXPECT_EQ(entered({HIGH_BOUNCE, LOW_BOUNCE, NO_BOUNCE}),
                  (bounce ? std::vector<uint32_t>{w.entry, NO_BOUNCE} : std::vector<uint32_t>{NO_BOUNCE}));
        EXPECT_TRUE(ticked(ZONE_TEST));
        EXPECT_TRUE(probe_calls.empty());
    }
}

// The lying script by the damage of the hit that caused the reaction.
TEST_F(KnockdownTest, TheDamageChoosesTheLyingScript) {
    struct row {
        uint8_t damage;
        uint32_t script;
    };
    for (const row &c : {row{0, ANIM_LYING}, row{7, ANIM_LYING}, row{8, ANIM_LYING_HARD}, row{12, ANIM_LYING_HARD},
                         row{255, ANIM_LYING_HARD}}) {
        SCOPED_TRACE(int(c.damage));
        SetUp();
        pose(44, 1, 5);
        mox_write8(FIGHTER + OBJ_DAMAGE, c.damage);
        ASSERT_TRUE(handler(44).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), c.script);
        EXPECT_EQ(s8(OBJ_STATE), STATE_LYING);
    }
}

// With no vitality left every way queues sound 181, enters the fall-out and
// runs the state-26 handler in this frame: no zone test; the handler, on
// the fall-out's first frame (timer 1), ends the frame.
TEST_F(KnockdownTest, NoVitalityLeftFallsOutInTheSameFrame) {
    for (const way &w : WAYS) {
        SCOPED_TRACE(int(w.state));
        SetUp();
        in_the_zone(w);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        const auto run = handler(w.state, FALL_OUT);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(entered({FALL_OUT, LEAVE_PLAY_TAIL, END_FRAME}),
                  (std::vector<uint32_t>{FALL_OUT, LEAVE_PLAY_TAIL, END_FRAME}));
        EXPECT_EQ(sounds(), (std::vector<unsigned>{LANDING_SOUND, FALL_OUT_SOUND}));
        EXPECT_EQ(b(OBJ_STATE), STATE_FALL_OUT);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_FALL_OUT);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) >> 15, 1u);  // still in play
        ASSERT_TRUE(stopped());
        // The landing's writes are made before the fall-out.
        EXPECT_EQ(s8(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(mox_read8(ACTOR_ACTIVITY_MARK), 1u);
        EXPECT_EQ(at_stop_registers()[0] & 0xFF, LANDING_SOUND);
        EXPECT_FALSE(ticked(ZONE_TEST));
    }
}

// In a zone of the sequence step while still moving in x the real zone test
// answers yes: the zone bounce instead of sound 181 and lying: sound 163,
// state 59 thrown up at -896 with the x kept at +100, its handler ending the
// frame at its first frame.
TEST_F(KnockdownTest, InAZoneTheZoneBounceFollows) {
    for (const way &w : WAYS) {
        SCOPED_TRACE(int(w.state));
        SetUp();
        in_the_zone(w);
        const auto run = handler(w.state);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_STATE), STATE_ZONE_BOUNCE);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_ZONE_BOUNCE);
        EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), 0xFC80u);
        EXPECT_EQ(at_stop(OBJ_PREV_GROUND, 2), ZONE_X);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(s8(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(mox_read8(SOUND_RING_WRITE), 1u);
        EXPECT_EQ(mox_read8(kernel::SOUND_RING_CODES), ZONE_SOUND);
    }
}

TEST_F(KnockdownTest, TheBounceHalvesTheTargetArithmetically) {
    struct row {
        int16_t target, halved;
    };
    for (uint8_t state : {36, 44}) {
        for (const row &c : {row{-768, -384}, row{-3, -2}, row{1, 0}, row{768, 384}, row{-1, -1}}) {
            SCOPED_TRACE(testing::Message() << int(state) << " " << c.target);
            SetUp();
            pose(state, 1, 5);
            mox_write16(FIGHTER + OBJ_TARGET_VEL_X, uint16_t(c.target));
            mox_write16(FIGHTER + OBJ_VEL_X, 0x0400);
            ASSERT_TRUE(handler(state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(s16(OBJ_TARGET_VEL_X), c.halved);
            EXPECT_EQ(s16(OBJ_VEL_X), 0x0400);  // the flight's speed kept
        }
    }
}

// The flights: on the ground the landing, also while still rising; in the
// air rising the frame's end; not rising (0 too) the hold frame cut short.
TEST_F(KnockdownTest, FlightsHoldTheirFrameOnceNotRisingAndLandFirst) {
    struct flight {
        uint8_t state, hold, other;
    };
    struct when {
        bool ground;
        int16_t vel_height;
        bool at_hold, cut, lands;
    };
    const when cases[] = {{false, 0, true, true, false},    {false, 300, true, true, false},
                          {false, -1, true, false, false},  {false, 0, false, false, false},
                          {true, -200, true, false, true},  {true, 0, false, false, true}};
    for (const flight &f : {flight{36, 3, 4}, flight{40, 5, 4}, flight{44, 2, 3}, flight{57, 2, 1}, flight{58, 2, 0}}) {
        for (const when &c : cases) {
            SCOPED_TRACE(testing::Message() << int(f.state) << " ground " << c.ground << " vel " << c.vel_height
                                            << " at hold " << c.at_hold);
            SetUp();
            pose(f.state, c.at_hold ? f.hold : f.other, 4, c.ground);
            mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(c.vel_height));
            ASSERT_TRUE(handler(f.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(s8(OBJ_FRAME_TIMER), c.cut ? 1u : c.lands ? 1u : 4u);
            EXPECT_EQ(s8(OBJ_STATE), c.lands ? STATE_LYING : f.state);
            if (!c.lands) {
                std::vector<ram_write> writes;
                if (f.state != 36) writes.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8100});
                if (c.cut) writes.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 1});
                EXPECT_EQ(at_stop_changes(), expected(writes));
            }
        }
    }
}

// State 40 at its knock frame 2, on every game frame of it and on the
// ground too: in the air, x speed -448 and x -8 by the facing and action
// bit 6, 1024 up, 24 pixels higher; frames 0 and 1 play on the spot.
TEST_F(KnockdownTest, State40KnocksAtFrame2EvenOnTheGround) {
    struct row {
        uint8_t orient, action;
        int16_t speed, shift;
    };
    for (const row &c : {row{0x00, 0x00, -448, -8}, row{0x08, 0x00, 448, 8}, row{0x00, 0x40, 448, 8},
                         row{0x08, 0x47, -448, -8}}) {
        for (bool ground : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.orient) << " " << int(c.action) << " ground " << ground);
            SetUp();
            pose(40, 2, 3, ground);
            mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
            mox_write8(FIGHTER + OBJ_ACTION, c.action);
            const uint16_t height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
            ASSERT_TRUE(handler(40).returned());
            ASSERT_TRUE(stopped());
            std::vector<ram_write> writes = {{FIGHTER + OBJ_FLAGS, 2, 0x8100},
                                             {FIGHTER + OBJ_VEL_HEIGHT, 2, 0xFC00},
                                             {FIGHTER + OBJ_VEL_X, 2, uint16_t(c.speed)},
                                             {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(c.speed)},
                                             {FIGHTER + OBJ_X_INT, 2, uint16_t(X + c.shift)},
                                             {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(height - 24)}};
            if (ground) writes.push_back({FIGHTER + OBJ_CONTACT, 1, 0});
            EXPECT_EQ(at_stop_changes(), expected(writes));
            EXPECT_EQ(at_stop_changed_registers(), (registers{1, 2}));
        }
    }
    for (uint8_t index : {0, 1}) {
        SCOPED_TRACE(int(index));
        SetUp();
        pose(40, index, 1);
        ASSERT_TRUE(handler(40).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8100}}));
    }
}

// States 42 and 45 step x by their tables, mirrored by the facing, in the
// last game frame of each animation frame (timer below 2), with x speed and
// target 1; at timer 2 away from frame 0 (45: and 3) and above 2 nothing.
TEST_F(KnockdownTest, TheTableStepsOfStates42And45) {
    struct row {
        uint8_t state;
        const int8_t *steps;
        uint16_t flags;
    };
    for (const row &r : {row{42, SLUMP_STEP_BYTES, 0x8000}, row{45, SLIDE_STEP_BYTES, 0x8300}}) {
        for (uint8_t orient : {0x00, 0x08}) {
            for (uint8_t index = 0; index < 5; index++) {
                SCOPED_TRACE(testing::Message() << int(r.state) << " orient " << int(orient) << " frame " << int(index));
                SetUp();
                pose(r.state, index, 1, false);
                mox_write8(FIGHTER + OBJ_ORIENT, orient);
                ASSERT_TRUE(handler(r.state).returned());
                ASSERT_TRUE(stopped());
                std::vector<ram_write> writes = {{FIGHTER + OBJ_X_INT, 2, uint16_t(X + (orient ? -1 : 1) * r.steps[index])},
                                                 {FIGHTER + OBJ_VEL_X, 2, 1},
                                                 {FIGHTER + OBJ_TARGET_VEL_X, 2, 1}};
                if (r.flags != 0x8300) writes.push_back({FIGHTER + OBJ_FLAGS, 2, r.flags});
                EXPECT_EQ(at_stop_changes(), expected(writes));
                EXPECT_EQ(at_stop_changed_registers(), registers{0});
            }
        }
        for (const auto &[index, timer] : {std::pair<uint8_t, uint8_t>{2, 2}, {4, 2}, {0, 3}, {3, 3}}) {
            SCOPED_TRACE(testing::Message() << int(r.state) << " frame " << int(index) << " timer " << int(timer));
            SetUp();
            pose(r.state, index, timer, false);
            ASSERT_TRUE(handler(r.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(),
                      expected(r.flags == 0x8300 ? std::vector<ram_write>{}
                                                 : std::vector<ram_write>{{FIGHTER + OBJ_FLAGS, 2, r.flags}}));
        }
    }
}

// State 45 at frame 3 with timer 2: output 4, x speed 704 backward (the
// target 0), accel 24, the dust and its sound; with a full small pool the
// speeds all the same.
TEST_F(KnockdownTest, State45SlidesBackAtFrame3) {
    struct row {
        uint8_t orient;
        int16_t speed;
        bool full;
    };
    for (const row &c : {row{0x00, -704, false}, row{0x08, 704, false}, row{0x08, 704, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.orient) << " full " << c.full);
        SetUp();
        pose(45, 3, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x11112222);
        if (c.full) fill_small_pool();
        ASSERT_TRUE(handler(45).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4u);
        EXPECT_EQ(s16(OBJ_VEL_X), c.speed);
        EXPECT_EQ(s16(OBJ_TARGET_VEL_X), 0);
        EXPECT_EQ(s16(OBJ_ACCEL_X), 24);
        EXPECT_EQ(dust(), c.full ? 0u : 1u);
        EXPECT_EQ(sounds(), c.full ? std::vector<unsigned>{} : std::vector<unsigned>{DUST_SOUND});
    }
}

// Frame by frame through the update: the slide once when the script's frame
// 3 lasts two game frames, never when it lasts one; the end without a
// bounce (no output written) into lying.
TEST_F(KnockdownTest, State45SlidesOnlyWhenFrame3LastsTwo) {
    for (uint8_t duration : {1, 2, 3}) {
        SCOPED_TRACE(int(duration));
        SetUp();
        lay_script(LOCAL_DATA, {{3, 0, 0, 60}, {2, 0, 0, 61}, {2, 0, 0, 62}, {duration, 0, 0, 63}, {2, 0, 0, 64}});
        pose(45, 0, 1, true, LOCAL_DATA);
        unsigned frames = 0;
        for (; frames < 40 && b(OBJ_STATE) == 45; frames++) ASSERT_TRUE(frame().returned());
        EXPECT_EQ(b(OBJ_STATE), STATE_LYING);
        EXPECT_EQ(dust(), duration >= 2 ? 1u : 0u);
        const unsigned slides = duration >= 2 ? 1 : 0;
        std::vector<unsigned> expect(slides, DUST_SOUND);
        expect.push_back(LANDING_SOUND);
        EXPECT_EQ(sounds(), expect);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), duration >= 2 ? 4u : OUTPUT_TIMER);
    }
}

// The landing block has no rows of its own: it is entered by branches.
TEST_F(KnockdownTest, TheHandlersAndTheLandingAreInnerCode) {
    for (uint32_t inner : {0x1064F4u, 0x1064FAu, 0x1065BBu, 0x1065C1u, 0x1065D2u, 0x1065FEu, 0x10676Bu, 0x1067FCu,
                           0x106949u, 0x10696Eu, 0x1069E9u, 0x106A2Fu, 0x106A6Cu, 0x106BA4u, 0x106BF6u, 0x106C43u,
                           0x106CCAu, 0x106D2Cu, 0x106D75u, HIGH_BOUNCE, LOW_BOUNCE, NO_BOUNCE}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

}  // namespace
