// State 2, the walk to the destination: arrival by the walking direction,
// walls ahead and behind, the step over a low wall, the end in the approach
// with the wall timer, and the jump start into state 6 in the same frame;
// state 6: the landing, and no x speed once connected or at a wall.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/approach_fixture.h"
#include "game/kernel/globals.h"

namespace {

using namespace enemies_test;

// Code addresses used as marks: run_label stops at one of them to capture the enemy's fields, and
// the trace is searched for them.
constexpr uint32_t FRAME_END = 0x07424B, APPROACH_ENTRY = 0x072B2A;

class WalkToTest : public ApproachTest {
  protected:
    // Also called again inside the case loops, so that each case starts from the same enemy: in
    // state 2, walking right, with its destination 50 ahead.
    void SetUp() override {
        ApproachTest::SetUp();
        mox_write8(ENEMY + OBJ_STATE, STATE_WALK_TO);
        mox_write32(ENEMY + OBJ_ANIM, ANIM_WALK_IN);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, 3);
        walking(768, 50);
    }
    // Walking at speed toward the destination dx from its saved x, facing
    // the way it walks.
    static void walking(int16_t speed, int dx) {
        // The speed and its target get the same value. Speed 0 takes orient 0, so it faces right
        // like a positive speed.
        mox_write16(ENEMY + OBJ_VEL_X, uint16_t(speed));
        mox_write16(ENEMY + OBJ_TARGET_VEL_X, uint16_t(speed));
        mox_write8(ENEMY + OBJ_ORIENT, speed < 0 ? 8 : 0);
        mox_write16(ENEMY + ENEMY_DESTINATION_X, uint16_t(ENEMY_SAVED_X + dx));
    }
    // Reads the ring from index 0 up to the write index, so it holds only while the ring started
    // at 0 and has not wrapped.
    static std::vector<uint8_t> queued() {
        std::vector<uint8_t> codes;
        for (uint32_t k = 0; k < mox_read8(kernel::SOUND_RING_WRITE); k++)
            codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
        return codes;
    }
    // The instructions the handler ran before the frame end.
    size_t handler_ticks() const {
        const std::vector<uint32_t> &t = trace();
        // Without a tick at the frame end, this is the length of the whole trace.
        return size_t(std::find(t.begin(), t.end(), FRAME_END) - t.begin());
    }
};

TEST_F(WalkToTest, TheWalkEndsAtOrPastTheDestinationInTheWalkingDirection) {
    struct arrival_case {
        int16_t speed;
        int dx;
        bool arrived;
        size_t ticks;  // before the frame end while walking on
    };
    // A destination behind the walker counts as reached: at speed -768 with dx 5 it was already
    // passed. Speed 0 is judged as walking right, so dx 5 walks on and dx -5 has arrived. The tick
    // count is compared only for walks that go on; arrivals carry 0.
    const arrival_case cases[] = {{768, 0, true, 0},   {-768, 0, true, 0},   {-768, 5, true, 0},
                                  {768, -5, true, 0},  {768, 5, false, 10},  {-768, -5, false, 9},
                                  {0, 5, false, 10},   {0, -5, true, 0},     {768, 1, false, 10}};
    for (const arrival_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.dx);
        SetUp();
        walking(c.speed, c.dx);
        const auto run = run_label(0x07308D, APPROACH_ENTRY);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(stopped(), c.arrived);
        if (c.arrived) {
            // Without the jump flag: the wall timer and the approach.
            EXPECT_EQ(stop8(ENEMY_WALL_TIMER), WALL_TIMER_START);
            // The timer is already set at the approach's entry while the state is still 2; the
            // approach's own code changes the state later in the same run.
            EXPECT_EQ(stop8(OBJ_STATE), STATE_WALK_TO);
            EXPECT_EQ(byte(OBJ_STATE), STATE_APPROACH);
        } else {
            EXPECT_EQ(handler_ticks(), c.ticks);
            EXPECT_EQ(byte(ENEMY_WALL_TIMER), 0);
            EXPECT_EQ(byte(OBJ_STATE), STATE_WALK_TO);
        }
    }
}

TEST_F(WalkToTest, AWallAheadIsSteppedOverBelow97AndEndsTheWalkFrom97) {
    struct wall_case {
        const char *name;
        int16_t speed;
        uint8_t contact;
        uint16_t height;
        int outcome;  // 0 walks on, 4 steps over (state 4's code), 1 the approach
    };
    // Contact bit 2 is a wall on the right, bit 3 one on the left; only the one on the walking
    // side counts, whatever the height of the other. 0x09 adds the ground bit, which does not hide
    // the left wall.
    const wall_case cases[] = {
        {"right, a wall on the left", 768, 0x08, 40, 0}, {"right, 96 ahead", 768, 0x04, 96, 4},
        {"right, 97 ahead", 768, 0x04, 97, 1},           {"left, 40 ahead", -768, 0x08, 40, 4},
        {"left, a wall on the right", -768, 0x04, 40, 0}, {"left, 200 ahead", -768, 0x09, 200, 1},
    };
    for (const wall_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The destination lies 50 ahead in either direction, so an end of the walk can come only
        // from the wall.
        walking(c.speed, c.speed < 0 ? -50 : 50);
        mox_write8(ENEMY + OBJ_CONTACT, c.contact);
        mox_write16(ENEMY + OBJ_STEP_HEIGHT, c.height);
        if (c.outcome == 4) {
            EXPECT_TRUE(goes_to(0x07308D, 0x0730BC, 0x073147));
            continue;
        }
        const auto run = run_label(0x07308D, APPROACH_ENTRY);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(stopped(), c.outcome == 1);
        EXPECT_EQ(byte(ENEMY_WALL_TIMER), c.outcome == 1 ? WALL_TIMER_START : 0);
        // 0x0730BC is where the low wall branches off to state 4's code. A wall of 97 or more
        // passes it without branching; a wall behind never gets there.
        EXPECT_EQ(ticked(0x0730BC), c.outcome == 1);
    }
}

TEST_F(WalkToTest, ArrivingWithTheJumpFlagStartsTheJumpAttackInTheSameFrame) {
    walking(1024, 0);
    // The fields below start with values the jump start has to replace, so a reset that is left
    // out shows up in the checks.
    mox_write8(ENEMY + ENEMY_JUMP_ON_ARRIVAL, 1);
    mox_write8(ENEMY + OBJ_CLASS, CLASS_NONE);
    mox_write8(ENEMY + OBJ_FRAME_INDEX, 3);
    mox_write8(ENEMY + ENEMY_CONNECTED, 0x77);
    mox_write8(ENEMY + OBJ_CONTACT, 0x41);
    // The stop is state 6's first instruction, so the stop values show what the jump start wrote
    // before state 6 ran.
    const auto run = run_label(0x07308D, 0x07310B);
    EXPECT_TRUE(run.returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(queued(), (std::vector<uint8_t>{JUMP_SOUND}));
    EXPECT_EQ(stop8(OBJ_HIT_SOUND), JUMP_HIT_SOUND);
    EXPECT_EQ(stop8(OBJ_STATE), STATE_JUMP_ON_ARRIVAL);
    EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), JUMP_VEL_HEIGHT);
    EXPECT_EQ(stop8(OBJ_CLASS), 0);
    EXPECT_EQ(stop8(OBJ_FRAME_INDEX), 0);
    EXPECT_EQ(stop16(OBJ_FRAME_TIMER), 1);  // frame timer 1, +57 0
    EXPECT_EQ(stop32(OBJ_ANIM), ANIM_JUMP_ATTACK);
    // 0x41 loses only its ground bit; bit 6 stays.
    EXPECT_EQ(stop8(OBJ_CONTACT), 0x40);
    // State 6's code runs on at once: not landed (contact bit 0 cleared),
    // so the frame end, the x speed kept.
    const std::vector<uint32_t> &t = trace();
    const auto six = std::find(t.begin(), t.end(), 0x07310Bu);
    ASSERT_NE(six, t.begin());
    // The tick just before state 6's entry belongs to the jump start, which proves that no frame
    // end lies between them.
    EXPECT_EQ(*(six - 1), 0x073105u);
    // 0x073129 is the branch to the landing.
    EXPECT_FALSE(ticked(0x073129));
    EXPECT_TRUE(ticked(FRAME_END));
    EXPECT_EQ(byte(OBJ_STATE), STATE_JUMP_ON_ARRIVAL);
    // State 6 zeroes the x speed of a connected enemy, so the kept 1024 also depends on the 0x77
    // above being gone.
    EXPECT_EQ(half(OBJ_TARGET_VEL_X), 1024);
    EXPECT_EQ(byte(ENEMY_WALL_TIMER), 0);
}

TEST_F(WalkToTest, TheJumpAttackDropsStraightOnceConnectedOrAtAWallAndLandsInTheAttackStatesLanding) {
    struct jump_case {
        const char *name;
        uint8_t connected, contact;
        bool stops;
        size_t ticks;
    };
    // Unlike in state 2, a wall on either side stops the enemy: it flies right at 0x0400, yet the
    // left wall 0x08 stops it too. Contact 0x40 is no wall. The tick counts tell the paths apart:
    // 6 when connected, 9 at a wall, 8 when the speed is kept.
    const jump_case cases[] = {{"flying", 0, 0x00, false, 8},
                               {"connected", 1, 0x00, true, 6},
                               {"a wall on the right", 0, 0x04, true, 9},
                               {"a wall on the left", 0, 0x08, true, 9},
                               {"a step", 0, 0x40, false, 8}};
    for (const jump_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(ENEMY + OBJ_STATE, STATE_JUMP_ON_ARRIVAL);
        mox_write32(ENEMY + OBJ_ANIM, ANIM_JUMP_ATTACK);
        mox_write16(ENEMY + OBJ_HEIGHT_INT, 0x0F00);
        // -512, still rising, as smaller heights are higher up.
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, 0xFE00);
        mox_write16(ENEMY + OBJ_VEL_X, 0x0400);
        mox_write16(ENEMY + OBJ_TARGET_VEL_X, 0x0400);
        mox_write8(ENEMY + ENEMY_CONNECTED, c.connected);
        mox_write8(ENEMY + OBJ_CONTACT, c.contact);
        // Stopped at the frame end, so the speeds are read as state 6 left them, before the rest
        // of the frame runs.
        const auto run = run_label(0x07310B, FRAME_END);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        // One 32-bit read covers the x speed and, two bytes on, its target: 0x0400 in both gives
        // 0x04000400, and a stop must clear both.
        EXPECT_EQ(stop32(OBJ_VEL_X), c.stops ? 0u : 0x04000400u);
        EXPECT_EQ(handler_ticks(), c.ticks);
    }
    SetUp();
    mox_write8(ENEMY + OBJ_STATE, STATE_JUMP_ON_ARRIVAL);
    // The ground bit alone sends state 6 to the landing.
    mox_write8(ENEMY + OBJ_CONTACT, 0x01);
    EXPECT_TRUE(goes_to(0x07310B, 0x073129, 0x073407));
}

}  // namespace
