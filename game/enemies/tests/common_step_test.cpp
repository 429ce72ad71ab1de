// The enemy's frame end and common step: gravity first, returning into the
// step; the screen limits and the distances skipped for a defeated enemy,
// the terrain in state 53 and while rising in states 5 and 8 (state 5 at the
// previous depth 0x10C0); the link check's gates; the second sprite part on
// odd frame timers; a connecting hit (sound, hit stop, linked script, raised
// state or hop, +57); the hit stop's shake; the display by the request
// argument; and the frame of a request that runs the step twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072880);
V60_EXTERN(sub_07424B);
V60_EXTERN(sub_074251);

namespace {

using namespace enemies_test;
using fighters_test::frame;
using fighters_test::header;
using guest_test::put16;
using guest_test::put32;

constexpr uint32_t ATTACK = fighters_test::LOCAL_DATA + 0x100, LINKED = fighters_test::LOCAL_DATA;
constexpr uint8_t HIT_SOUND = 193, HIT_STOP = 16;
constexpr uint32_t PLAYER_2 = player_object(1);

class CommonStepTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The depth band of the flat section around the enemy.
        mox_write16(CAMERA_Y, uint16_t(ENEMY_DEPTH - 200));
        mox_write8(ENEMY + ENEMY_VARIANT, 0);
    }

    guest_test::call_result step() {
        handler_registers();
        return call(sub_074251);
    }
    static uint8_t byte(uint32_t offset) { return mox_read8(ENEMY + offset); }
    static uint16_t half(uint32_t offset) { return mox_read16(ENEMY + offset); }

    // An attack of the hit type on the enemy's frame 1 that reaches player 2.
    void attack(uint8_t hit_type) {
        lay_script(LINKED, {{4, 0, 0, 70}, {4, 0, 0, 71}});
        const uint32_t script =
            lay_attack(ATTACK, LINKED, header{hit_type, 6, 9, -6, 30, -30, 0, 1}, {{5, 0, 0, 60}, {5, 0, 0, 61}, {5, 0, 0, 62}});
        mox_write32(ENEMY + OBJ_ANIM, script);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, 1);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, 3);
        mox_write8(ENEMY + OBJ_HIT_SOUND, HIT_SOUND);
        mox_write8(ENEMY + ENEMY_KIND, HIT_STOP);
        // The per-frame routine's flags: the hit stop held this frame.
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | RUN_FLAGS | (1u << FLAG_ON_SCREEN));
        const uint32_t p = PLAYER_2;
        mox_write8(p + OBJ_CLASS, 2);
        mox_write16(p + OBJ_BOX_LEFT, uint16_t(ENEMY_X - 40));
        mox_write16(p + OBJ_BOX_RIGHT, uint16_t(ENEMY_X + 40));
        mox_write16(p + OBJ_BOX_TOP, uint16_t(ENEMY_HEIGHT - 60));
        mox_write16(p + OBJ_BOX_BOTTOM, uint16_t(ENEMY_HEIGHT + 10));
    }
    static std::vector<uint8_t> queued() {
        std::vector<uint8_t> codes;
        for (uint32_t k = 0; k < mox_read8(kernel::SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
        return codes;
    }
};

TEST_F(CommonStepTest, TheFrameEndAppliesGravityAndReturnsIntoTheStep) {
    for (const auto &[before, after] : {std::pair<uint16_t, uint16_t>{100, 164}, {2000, 2048}, {0xFF00, 0xFF40}}) {
        SCOPED_TRACE(before);
        SetUp();
        mox_write8(ENEMY + OBJ_CONTACT, 0);
        mox_write16(ENEMY + OBJ_HEIGHT_INT, 0x0F00);  // in the air: no landing
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, before);
        handler_registers();
        watch();
        const auto run = call(sub_07424B);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(half(OBJ_VEL_HEIGHT), after);
        // The gravity step's return lands on the step's first instruction.
        const std::vector<uint32_t> &t = trace();
        ASSERT_GE(t.size(), 3u);
        EXPECT_EQ(t[0], 0x07424Bu);
        EXPECT_EQ(t[1], 0x130CE8u);
        EXPECT_EQ(std::count(t.begin(), t.end(), 0x074251u), 1);
    }
}

TEST_F(CommonStepTest, StatesSkipTheScreenLimitsTheTerrainAndTheDistances) {
    struct skip_case {
        const char *name;
        uint8_t state;
        uint16_t vel_height;
        bool limits, terrain, distances;
        uint16_t prev_depth;
    };
    const skip_case cases[] = {
        {"state 10", 10, 0, true, true, true, 0x2222},
        {"defeated", STATE_DEFEATED, 0, false, true, false, 0x2222},
        {"bouncing", STATE_BOUNCE, 0, true, false, true, 0x2222},
        {"state 5 rising", STATE_STEP_JUMP_HIT, 0xFF00, true, false, true, 0x2222},
        {"state 5 not rising", STATE_STEP_JUMP_HIT, 0, true, true, true, STEP_JUMP_PREV_DEPTH},
        {"state 8 rising", STATE_JUMP_ATTACK_HIT, 0xFFC0, true, false, true, 0x2222},
        {"state 8 falling", STATE_JUMP_ATTACK_HIT, 0x0040, true, true, true, 0x2222},
    };
    for (const skip_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(ENEMY + OBJ_STATE, c.state);
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, c.vel_height);
        mox_write16(ENEMY + OBJ_HEIGHT_INT, 0x0F00);
        mox_write8(ENEMY + OBJ_CONTACT, 0);
        // Left of the clamp's reach, marks in the edge bits, the step height
        // and the enemy_record's distances.
        const uint16_t far_left = uint16_t(ENEMY_CAMERA_X - 100);
        mox_write16(ENEMY + OBJ_X_INT, far_left);
        mox_write8(ENEMY + OBJ_EDGE_BITS, 0x80);
        mox_write16(ENEMY + OBJ_STEP_HEIGHT, 0x5555);
        mox_write16(ENEMY + OBJ_PREV_DEPTH, 0x2222);
        for (uint32_t k = 0; k < 8; k += 2) mox_write16(ENEMY_RECORD + k, 0x1234);
        EXPECT_TRUE(step().returned());
        EXPECT_EQ(half(OBJ_X_INT) == far_left, !c.limits);
        EXPECT_EQ(byte(OBJ_EDGE_BITS) == 0x80, !c.limits);
        EXPECT_EQ(half(OBJ_STEP_HEIGHT) == 0x5555, !c.terrain);
        EXPECT_EQ(mox_read16(ENEMY_RECORD + 2) == 0x1234, !c.distances);
        EXPECT_EQ(half(OBJ_PREV_DEPTH), c.prev_depth);
    }
}

TEST_F(CommonStepTest, TheLinkCheckRunsOnlyForAnOnScreenEnemyWithoutBit1NotOfVariant3) {
    struct link_case {
        const char *name;
        uint8_t hit_flags, variant;
        bool on_screen, checked;
    };
    const link_case cases[] = {
        {"checked", HIT_FLAGS_START, 0, true, true},
        {"hit_flags bit 1", HIT_FLAGS_START | 2, 0, true, false},
        {"variant 3", HIT_FLAGS_START, EDGE_VARIANT, true, false},
        {"off screen", HIT_FLAGS_START, 0, false, false},
    };
    for (const link_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(ENEMY + ENEMY_VARIANT, c.variant);
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (c.on_screen ? 1u << FLAG_ON_SCREEN : 0));
        handler_registers();
        watch();
        EXPECT_TRUE(call(sub_074251).returned());
        EXPECT_EQ(ticked(0x13431C), c.checked);
    }
}

TEST_F(CommonStepTest, TheSecondPartShowsOnOddFrameTimersOnly) {
    for (const auto &[timer, kept] : {std::pair<uint8_t, bool>{3, false}, {4, true}, {6, true}, {7, false}}) {
        SCOPED_TRACE(int(timer));
        SetUp();
        // A script with a second part (sprite 0x77) on each of its frames:
        // its table 22 bytes past the header's first halfword.
        lay_script(LINKED, {{9, 0, 0, 70}, {9, 0, 0, 71}, {9, 0, 0, 72}});
        put16(LINKED, 22);
        for (uint32_t k = 0; k < 3; k++) put32(LINKED + 24 + 4 * k, 0x02010077);
        mox_write32(ENEMY + OBJ_ANIM, LINKED);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, timer);
        EXPECT_TRUE(step().returned());
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), timer - 1);
        EXPECT_EQ(half(OBJ_PART2_SPRITE), kept ? 0x77 : 0);
    }
}

TEST_F(CommonStepTest, AConnectingHitPlaysItsSoundSetsTheHitStopAndFollowsItsHitType) {
    struct hit_case {
        const char *name;
        uint8_t hit_type, state, state_after;
        bool linked, hop;
    };
    const hit_case cases[] = {
        {"type 5 in state 10", 5, 10, 10, true, false},
        {"type 1 in state 12", 1, 12, 13, true, false},
        {"type 1 in state 4", 1, 4, 5, true, false},
        {"type 9 in state 7", 9, 7, 7, true, true},
        {"type 9 in state 10", 9, 10, 10, false, false},
    };
    for (const hit_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        attack(c.hit_type);
        mox_write8(ENEMY + OBJ_STATE, c.state);
        mox_write16(ENEMY + OBJ_VEL_X, 0x0100);
        mox_write16(ENEMY + OBJ_TARGET_VEL_X, 0x0100);
        const uint32_t script = mox_read32(ENEMY + OBJ_ANIM);
        EXPECT_TRUE(step().returned());
        EXPECT_EQ(queued(), (std::vector<uint8_t>{HIT_SOUND}));
        EXPECT_EQ(byte(OBJ_SHAKE_TIMER), HIT_STOP);
        EXPECT_EQ(byte(OBJ_ATTACK_TYPE), c.hit_type);
        EXPECT_EQ(byte(OBJ_STATE), c.state_after);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), c.linked ? LINKED : script);
        EXPECT_EQ(byte(ENEMY_CONNECTED), 1);
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);  // the frame and its timer stay
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), 2);
        EXPECT_EQ(half(OBJ_VEL_HEIGHT), c.hop ? HOP_VEL_HEIGHT : 0);
        EXPECT_EQ(half(OBJ_VEL_X), c.hop ? 0 : 0x0100);
        EXPECT_EQ(half(OBJ_TARGET_VEL_X), 0x0100);
        // Player 2 got the attack's request.
        EXPECT_EQ(mox_read8(PLAYER_2 + OBJ_ACTION_REQUEST), 6);
    }
    // A frame that hits nobody changes none of it.
    SetUp();
    attack(1);
    mox_write8(ENEMY + OBJ_STATE, 12);
    mox_write16(PLAYER_2 + OBJ_BOX_LEFT, uint16_t(ENEMY_X + 100));
    mox_write16(PLAYER_2 + OBJ_BOX_RIGHT, uint16_t(ENEMY_X + 140));
    const uint32_t script = mox_read32(ENEMY + OBJ_ANIM);
    EXPECT_TRUE(step().returned());
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(byte(OBJ_SHAKE_TIMER), 0);
    EXPECT_EQ(byte(OBJ_STATE), 12);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), script);
    EXPECT_EQ(byte(ENEMY_CONNECTED), 0);
}

TEST_F(CommonStepTest, TheHitStopShakesTheHeightWhileFlagsBit8IsClear) {
    struct shake_case {
        uint8_t timer;
        std::vector<uint16_t> added;
    };
    const shake_case cases[] = {
        {10, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0}},
        {12, {2, 2, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0}},
    };
    for (const shake_case &c : cases) {
        SCOPED_TRACE(int(c.timer));
        SetUp();
        mox_write8(ENEMY + OBJ_SHAKE_TIMER, c.timer);
        std::vector<uint16_t> added;
        for (size_t n = 0; n < c.added.size(); n++) {
            mox_write32(ENEMY + OBJ_HEIGHT, 0x10000000);
            mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_DEPTH_STEP));
            EXPECT_TRUE(step().returned());
            added.push_back(uint16_t(half(OBJ_HEIGHT_INT) - 0x1000));
        }
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(byte(OBJ_SHAKE_TIMER), 0);
    }
    // Held while bit 8 is set.
    SetUp();
    mox_write8(ENEMY + OBJ_SHAKE_TIMER, 10);
    mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | RUN_FLAGS);
    mox_write32(ENEMY + OBJ_HEIGHT, 0x10000000);
    EXPECT_TRUE(step().returned());
    EXPECT_EQ(byte(OBJ_SHAKE_TIMER), 10);
    EXPECT_EQ(half(OBJ_HEIGHT_INT), 0x1000);
}

TEST_F(CommonStepTest, ARequestsArgumentDisplaysTheEnemyByItsLandingLevel) {
    for (const uint8_t action : {uint8_t(0), uint8_t(5)}) {
        SCOPED_TRACE(int(action));
        SetUp();
        mox_write8(ENEMY + OBJ_ACTION, action);
        handler_registers();
        watch();
        EXPECT_TRUE(call(sub_074251).returned());
        const std::vector<uint32_t> first = entered({0x133065, 0x133008});
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.front(), action ? 0x133008u : 0x133065u);
    }
}

TEST_F(CommonStepTest, AFrameWithARequestRunsTheStepTwice) {
    // Request 16's routine (its probe) and state 35's handler both end in
    // the frame end.
    mox_write8(ENEMY + OBJ_STATE, STATE_HEAVY_HIT);
    post_enemy(16);
    enemy_registers();
    watch();
    const auto run = call(sub_072880);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(enemy_probe_addresses(), (std::vector<uint32_t>{0x073905}));
    const std::vector<uint32_t> &t = trace();
    EXPECT_NE(std::find(t.begin(), t.end(), 0x073A13u), t.end());
    EXPECT_EQ(std::count(t.begin(), t.end(), 0x074251u), 2);
    // The first step's display returns into the per-frame routine, which
    // goes on with the fall-out check.
    const auto first_step = std::find(t.begin(), t.end(), 0x074251u);
    EXPECT_NE(std::find(first_step, t.end(), 0x072931u), t.end());
}

}  // namespace
