// Fighter module D's thrown states, landing tail, lying and pose over the
// real object engine: the launches of states 46-49 and 51 on every game
// frame of their launch frame and their landings at the bounce entry,
// state 48's path table without gravity, state 49's frame-7 cut, state
// 50's shake and turn into the plain landing; the landing tail's entries
// against its three outcomes (lying by the damage, the fall-out with no
// vitality, the zone landing by the real zone test); state 27 held in the
// air and getting up untouchable; state 63 held while the automatic walk
// runs.
#include <gtest/gtest.h>

#include "game/fighters/tests/d_reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::registers;

class DThrownTest : public DReactionTest {};

struct launch {
    uint8_t state;
    uint32_t handler;
    uint8_t frame;
    int16_t step, speed, up, lift;
    bool turns;
    uint16_t output;
};
const launch LAUNCHES[] = {
    {46, 0x10D06E, 6, -46, -768, -512, 53, true, 6},  {47, 0x10D0C0, 7, 112, 1024, -384, 40, false, 6},
    {51, 0x10D0C0, 7, 112, 1024, -384, 40, false, 6}, {48, 0x10D10E, 6, -16, -768, -512, 0, true, 8},
    {49, 0x10D195, 4, 84, 768, -1536, 62, false, 8},
};

// At the launch frame, on every game frame of it: x by the step, vel_x and
// its target the speed (both negated facing toward smaller x), the
// vertical speed and the lift.
TEST_F(DThrownTest, EachThrownStateLaunchesOnEveryGameFrameOfItsLaunchFrame) {
    for (const launch &l : LAUNCHES) {
        for (uint8_t orient : {0, 8}) {
            SCOPED_TRACE(testing::Message() << int(l.state) << " orient " << int(orient));
            SetUp();
            pose(l.state, l.frame, 3);
            mox_write8(FIGHTER + OBJ_ORIENT, orient);
            const int sign = orient ? -1 : 1;
            for (unsigned k = 1; k <= 2; k++) {
                SCOPED_TRACE(k);
                const uint16_t x = mox_read16(FIGHTER + OBJ_X_INT), height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
                mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
                ASSERT_TRUE(at(l.handler).returned());
                ASSERT_TRUE(stopped());
                std::vector<ram_write> writes = {{FIGHTER + OBJ_X_INT, 2, uint16_t(x + sign * l.step)},
                                                 {FIGHTER + OBJ_VEL_X, 2, uint16_t(sign * l.speed)},
                                                 {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(sign * l.speed)},
                                                 {FIGHTER + OBJ_VEL_HEIGHT, 2, uint16_t(l.up)}};
                if (l.lift) writes.push_back({FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(height - l.lift)});
                EXPECT_EQ(at_stop_changes(), expected(writes));
                EXPECT_EQ(at_stop_changed_registers(), (registers{0, 1}));
                EXPECT_EQ(b(OBJ_FRAME_INDEX), l.frame);
            }
        }
    }
}

// After the launch frame: in the air the frame's end, nothing written; on
// the ground the turn about (46 and 48), the output and the bounce entry.
// Below it the frame's end (48 apart, which walks its path).
TEST_F(DThrownTest, AfterTheLaunchFrameTheyFlyAndLandAtTheBounceEntry) {
    for (const launch &l : LAUNCHES) {
        SCOPED_TRACE(int(l.state));
        SetUp();
        pose(l.state, uint8_t(l.frame + 1), 3, false);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(-200));
        ASSERT_TRUE(at(l.handler).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));

        SetUp();
        pose(l.state, uint8_t(l.frame + 2), 3, true);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        ASSERT_TRUE(at(l.handler, BOUNCE).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{PLAYER + PLAYER_OUTPUT_TIMER, 2, l.output}};
        if (l.turns) writes.push_back({FIGHTER + OBJ_ORIENT, 1, 0});
        EXPECT_EQ(at_stop_changes(), expected(writes));

        if (l.state == 48) continue;
        SetUp();
        pose(l.state, uint8_t(l.frame - 1), 1);
        ASSERT_TRUE(at(l.handler).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));
    }
}

// State 49 falling after its launch cuts frame 7's hold short (timer 1);
// rising, or at another frame, nothing.
TEST_F(DThrownTest, State49CutsFrame7ShortOnceFalling) {
    struct row {
        uint8_t index;
        int16_t vel;
        bool cut;
    };
    for (const row &c : {row{7, 0, true}, row{7, 256, true}, row{7, -64, false}, row{6, 0, false}, row{5, 64, false}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " vel " << c.vel);
        SetUp();
        pose(49, c.index, 4, false);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(c.vel));
        ASSERT_TRUE(at(0x10D195).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(),
                  expected(c.cut ? std::vector<ram_write>{{FIGHTER + OBJ_FRAME_TIMER, 1, 1}} : std::vector<ram_write>{}));
    }
}

// State 48's frames 0-5: at timer 1 the frame's pair of the path table (x
// negated facing toward smaller x, the height never), the x speeds 1; at
// other timers nothing; either way fighter_frame_tail, so no gravity.
TEST_F(DThrownTest, State48WalksItsPathWithoutGravity) {
    for (uint8_t index = 0; index < 6; index++) {
        for (uint8_t orient : {0, 8}) {
            for (uint8_t timer : {1, 3}) {
                SCOPED_TRACE(testing::Message() << "frame " << int(index) << " orient " << int(orient) << " timer "
                                                << int(timer));
                SetUp();
                pose(48, index, timer, false);
                mox_write8(FIGHTER + OBJ_ORIENT, orient);
                mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0);
                ASSERT_TRUE(at(0x10D10E, D_FRAME_TAIL).returned());
                ASSERT_TRUE(stopped());
                std::vector<ram_write> writes;
                if (timer == 1) {
                    const int dx = rom_s8(d::THROWN_PATH_TABLE + 2 * index) * (orient ? -1 : 1);
                    const int dh = rom_s8(d::THROWN_PATH_TABLE + 2 * index + 1);
                    writes = {{FIGHTER + OBJ_X_INT, 2, uint16_t(X + dx)},
                              {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(SAVED_HEIGHT - 60 + dh)},
                              {FIGHTER + OBJ_VEL_X, 2, 1},
                              {FIGHTER + OBJ_TARGET_VEL_X, 2, 1}};
                }
                EXPECT_EQ(at_stop_changes(), expected(writes));
                EXPECT_FALSE(ticked(D_END_FRAME));
                EXPECT_FALSE(ticked(GRAVITY));
                EXPECT_EQ(h(OBJ_VEL_HEIGHT), 0);
            }
        }
    }
}

// State 50: flags bit 8 cleared every frame; at frame 4 with timer 1 shake
// 16, output 12 and sound 175; at frame 7 the facing flipped, x 96 back
// from the facing before the flip and the plain landing entry, which
// leaves contact, accel, target and vertical speed; else nothing.
TEST_F(DThrownTest, State50ShakesAtFrame4AndTurnsAtFrame7IntoThePlainLanding) {
    SetUp();
    pose(50, 4, 1);
    ASSERT_TRUE(at(0x10D1F6).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8200},
                                           {FIGHTER + OBJ_SHAKE_TIMER, 1, d::LONG_SHAKE},
                                           {PLAYER + PLAYER_OUTPUT_TIMER, 2, 12},
                                           {SOUND_RING_WRITE, 1, 1},
                                           {kernel::SOUND_RING_CODES, 1, SLAM_SOUND}}));
    for (uint8_t index : {4, 5}) {
        SetUp();
        pose(50, index, 2);
        ASSERT_TRUE(at(0x10D1F6).returned());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8200}})) << int(index);
    }
    for (uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        pose(50, 7, 3);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write16(FIGHTER + OBJ_ACCEL_X, 0x0011);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x0123);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0045);
        ASSERT_TRUE(at(0x10D1F6, PLAIN).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8200},
                                               {FIGHTER + OBJ_ORIENT, 1, uint32_t(orient ^ 8)},
                                               {FIGHTER + OBJ_X_INT, 2, uint16_t(orient ? X + 96 : X - 96)}}));
        EXPECT_FALSE(ticked(BOUNCE));
        EXPECT_FALSE(ticked(LOW_BOUNCE));
        // The landing put it into state 27 in this frame.
        EXPECT_EQ(b(OBJ_STATE), STATE_LYING);
        EXPECT_EQ(b(OBJ_CONTACT) & 1, 1u);
    }
}

// What a landing leaves (the fields the tail writes or reads).
void before_landing(int16_t target) {
    mox_write16(FIGHTER + OBJ_TARGET_VEL_X, uint16_t(target));
    mox_write16(FIGHTER + OBJ_VEL_X, 0x0300);
    mox_write16(FIGHTER + OBJ_ACCEL_X, 0x0011);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0123);
    mox_write8(FIGHTER + OBJ_ACTION, 0x45);
    mox_write8(FIGHTER + OBJ_ACTION_REQUEST, 0x0E);
    mox_write8(FIGHTER + OBJ_CLASS, 0x07);
    mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00050006);
    mox_write8(FIGHTER + OBJ_DAMAGE, 7);
}

// Each entry of the landing tail into lying, outside a zone: the bounce
// entries' accel and vertical speed (64 and -768, 128 and -448), the x
// target halved toward minus infinity, the contact cleared; then every
// entry: the activity mark, timer 1, class 0xFF, action and request 0,
// frame 0, the depth speeds 0, sound 181 and state 27.
TEST_F(DThrownTest, EachLandingEntryLiesDownWithItsBounce) {
    struct row {
        uint32_t entry;
        int16_t target, halved;
    };
    for (const row &c : {row{BOUNCE, -768, -384}, row{LOW_BOUNCE, -3, -2}, row{BOUNCE, -1, -1}, row{LOW_BOUNCE, 5, 2},
                         row{PLAIN, -768, -768}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.entry << std::dec << " target " << c.target);
        SetUp();
        pose(44, 3, 4);
        before_landing(c.target);
        ASSERT_TRUE(at(c.entry).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{ACTOR_ACTIVITY_MARK, 1, 1},
                                         {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                         {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                         {FIGHTER + OBJ_ACTION, 2, 0},
                                         {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                         {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                         {SOUND_RING_WRITE, 1, 1},
                                         {kernel::SOUND_RING_CODES, 1, LANDING_SOUND},
                                         {FIGHTER + OBJ_STATE, 1, STATE_LYING},
                                         {FIGHTER + OBJ_ANIM, 4, d::ANIM_DOWN}};
        if (c.entry != PLAIN) {
            writes.push_back({FIGHTER + OBJ_ACCEL_X, 2, c.entry == BOUNCE ? 64u : 128u});
            writes.push_back({FIGHTER + OBJ_VEL_HEIGHT, 2, c.entry == BOUNCE ? 0xFD00u : 0xFE40u});
            writes.push_back({FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(c.halved)});
            writes.push_back({FIGHTER + OBJ_CONTACT, 1, 0});
        }
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 10}));
        EXPECT_TRUE(ticked(ZONE_TEST));
        EXPECT_EQ(entered({BOUNCE, LOW_BOUNCE, PLAIN}),
                  (c.entry == PLAIN ? std::vector<uint32_t>{PLAIN} : std::vector<uint32_t>{c.entry, PLAIN}));
    }
}

// State 27's script by the damage: below 8 the one, 8 and more the other.
TEST_F(DThrownTest, TheDamageChoosesState27sScript) {
    struct row {
        uint8_t damage;
        uint32_t script;
    };
    for (const row &c : {row{0, d::ANIM_DOWN}, row{7, d::ANIM_DOWN}, row{8, d::ANIM_DOWN_HARD},
                         row{11, d::ANIM_DOWN_HARD}, row{12, d::ANIM_DOWN_HARD}, row{255, d::ANIM_DOWN_HARD}}) {
        SCOPED_TRACE(int(c.damage));
        SetUp();
        pose(44, 3, 4);
        mox_write8(FIGHTER + OBJ_DAMAGE, c.damage);
        ASSERT_TRUE(at(PLAIN).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), c.script);
        EXPECT_EQ(at_stop_registers()[10], c.script);
        EXPECT_EQ(u8_at_stop(OBJ_STATE), STATE_LYING);
    }
}

// No vitality left: sound 181, the fall-out (sound 206, state 26) and the
// state-26 handler in the same frame; no zone test.
TEST_F(DThrownTest, NoVitalityLeftFallsOutInTheSameFrame) {
    for (uint32_t entry : {BOUNCE, LOW_BOUNCE, PLAIN}) {
        SCOPED_TRACE(entry);
        SetUp();
        pose(44, 3, 4);
        before_landing(-768);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        ASSERT_TRUE(at(entry).returned());
        EXPECT_EQ(entered({D_FALL_OUT, D_STATE_26, D_END_FRAME}), (std::vector<uint32_t>{D_FALL_OUT, D_STATE_26, D_END_FRAME}));
        EXPECT_FALSE(ticked(ZONE_TEST));
        EXPECT_EQ(b(OBJ_STATE), STATE_FALL_OUT);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_FALL_OUT);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{LANDING_SOUND, d::FALL_OUT_SOUND}));
    }
}

// Inside the zone of sequence step 2 with an x speed: sound 163, state 59
// with its script, 896 up, the x target halved once more (twice after a
// bounce), the x kept at +100; state 59's handler runs in the same frame.
// With the x speed 0 the zone test answers no: lying.
TEST_F(DThrownTest, AZoneLandingEntersState59InTheSameFrame) {
    struct row {
        uint32_t entry;
        int16_t target;
    };
    for (const row &c : {row{BOUNCE, -768}, row{LOW_BOUNCE, -768}, row{PLAIN, -768}}) {
        SCOPED_TRACE(c.entry);
        SetUp();
        pose(44, 3, 4);
        before_landing(c.target);
        mox_write8(SEQUENCE_STEP, 2);
        mox_write16(FIGHTER + OBJ_X_INT, ZONE_X);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, ZONE_DEPTH);
        mox_write16(FIGHTER + ACTOR_TASK2_FLAGS, 0x8400);
        ASSERT_TRUE(at(c.entry).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(entered({ZONE_TEST, ZONE_LANDING, 0x10D369, D_END_FRAME}),
                  (std::vector<uint32_t>{ZONE_TEST, ZONE_LANDING, 0x10D369, D_END_FRAME}));
        EXPECT_EQ(sounds(), (std::vector<unsigned>{ZONE_SOUND}));
        EXPECT_EQ(u8_at_stop(OBJ_STATE), STATE_ZONE_BOUNCE);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), d::ANIM_ZONE_SINK);
        EXPECT_EQ(s16_at_stop(OBJ_VEL_HEIGHT), -896);
        EXPECT_EQ(s16_at_stop(OBJ_TARGET_VEL_X), c.entry == PLAIN ? -384 : -192);
        EXPECT_EQ(at_stop(OBJ_PREV_GROUND, 2), ZONE_X);
        // Rising: the shadow still shown.
        EXPECT_EQ(at_stop(ACTOR_TASK2_FLAGS, 2), 0x8400u);
    }
    SetUp();
    pose(44, 3, 4);
    before_landing(-768);
    mox_write16(FIGHTER + OBJ_VEL_X, 0);
    mox_write8(SEQUENCE_STEP, 2);
    mox_write16(FIGHTER + OBJ_X_INT, ZONE_X);
    mox_write16(FIGHTER + OBJ_DEPTH_INT, ZONE_DEPTH);
    ASSERT_TRUE(at(PLAIN).returned());
    EXPECT_EQ(u8_at_stop(OBJ_STATE), STATE_LYING);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{LANDING_SOUND}));
}

// State 27: in the air the frame held (timer + 1), nothing else; on the
// ground the x speeds cleared (the long at +70), and at frame 0 with timer
// 2 untouchable 120 (60 in the alternate stage mode) and the stand, facing
// kept.
TEST_F(DThrownTest, State27HoldsInTheAirAndGetsUpUntouchable) {
    pose(27, 1, 4, false);
    mox_write32(FIGHTER + OBJ_VEL_X, 0xFF00FF80);
    ASSERT_TRUE(at(0x10D309).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FRAME_TIMER, 1, 5}}));

    for (uint8_t index : {1, 0}) {
        SCOPED_TRACE(int(index));
        SetUp();
        pose(27, index, index ? 2 : 3);
        mox_write32(FIGHTER + OBJ_VEL_X, 0xFF00FF80);
        ASSERT_TRUE(at(0x10D309).returned());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_VEL_X, 4, 0}}));
    }
    struct row {
        uint8_t alternate, untouchable;
    };
    for (const row &c : {row{0, 120}, row{1, 60}}) {
        SCOPED_TRACE(int(c.alternate));
        SetUp();
        pose(27, 0, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        mox_write8(ALTERNATE_STAGE_MODE, c.alternate);
        ASSERT_TRUE(at(0x10D309, D_STAND).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_VEL_X, 4, 0}, {FIGHTER + OBJ_UNTOUCHABLE, 1, c.untouchable}}));
        EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
        EXPECT_EQ(b(OBJ_ORIENT) & 8, 8u);
    }
}

// State 63: nothing but at timer 2; frame 1 held one more game frame while
// game_flags bit 7 is set; frame 0 untouchable 60 and the stand (no turn);
// frame 2 nothing.
TEST_F(DThrownTest, State63HoldsFrame1WhileBit7IsSetAndStandsUntouchable) {
    struct row {
        uint8_t index, timer, flags;
        int result;  // 0 nothing, 1 held, 2 stands
    };
    for (const row &c : {row{1, 2, 0x80, 1}, row{1, 2, 0x00, 0}, row{1, 3, 0x80, 0}, row{2, 2, 0x80, 0},
                         row{0, 3, 0x00, 0}, row{0, 2, 0x80, 2}, row{0, 2, 0x00, 2}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer) << " flags "
                                        << int(c.flags));
        SetUp();
        pose(63, c.index, c.timer, true, d::ANIM_POSE);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        mox_write8(GAME_FLAGS, c.flags);
        ASSERT_TRUE(at(0x10D2DF, c.result == 2 ? D_STAND : D_END_FRAME).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes;
        if (c.result == 1) writes.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 3});
        if (c.result == 2) writes.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, d::POSE_UNTOUCHABLE});
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(b(OBJ_ORIENT) & 8, 8u);
    }
}

}  // namespace
