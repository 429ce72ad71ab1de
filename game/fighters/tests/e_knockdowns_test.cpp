// Fighter module E's knock-downs, a frame at a time over the real frame's
// end: the flights of states 36, 40 and 44 with their bounces, 40's knock,
// the table steps of 42 and 45 and 45's slide, the launches of 46-51 and
// 48's carried path, 50's turn, the knock-down landing (state 27, the
// fall-out, the zone fall), state 27 and states 59 and 60.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_e_test;

constexpr uint32_t SCRIPT = 0x111108;  // any reaction script: the handlers read only the animation position
constexpr uint16_t RISING = 0xFF00, FALLING = 0x0100;

class KnockdownsTest : public ReactionsTest {
  protected:
    // What the knock-down landing leaves at the frame's end with vitality
    // left outside a zone: state 27 with its script, class 0xFF, frame 0 at
    // timer 1, the action halfword and depth speeds 0, the activity mark,
    // sound 181; r0 and r10 changed.
    void expect_lying(uint32_t script = e::ANIM_LYING) {
        EXPECT_TRUE(ticked(E_LANDING));
        EXPECT_EQ(f8(OBJ_STATE), STATE_LYING);
        EXPECT_EQ(f32(OBJ_ANIM), script);
        EXPECT_EQ(f8(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(f16(OBJ_ACTION), 0u);
        EXPECT_EQ(f32(OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(seen(ACTOR_ACTIVITY_MARK, 1), 1u);
        EXPECT_EQ(sounds(), std::vector<unsigned>{E_LANDING_SOUND});
        EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0, 10}));
    }
    static void moving(uint16_t vel_x, uint16_t target) {
        mox_write16(FIGHTER + OBJ_VEL_X, vel_x);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, target);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00600060);
        mox_write16(FIGHTER + OBJ_ACTION, 0x1E02);
    }
};

// The flights: on the ground the output count and the bounce (36: accel 64
// and 768 up; 40 after its knock, 44, 57 and 58: 128 and 448 up), the x
// target halved arithmetically (-3 to -2), contact bit 0 cleared, then the
// landing into state 27; in the air rising nothing; falling, the hold frame
// cut short (timer 1), other frames not.
TEST_F(KnockdownsTest, FlightsBounceOnTheGroundAndCutTheirHoldFrameFalling) {
    struct row {
        uint8_t state, hold;
        uint16_t output, accel, rise, flags;
    };
    for (const row &c : {row{36, 3, 8, 64, 0xFD00, E_FLAGS}, row{40, 6, 6, 128, 0xFE40, 0x8100},
                         row{44, 2, 6, 128, 0xFE40, 0x8100}, row{57, 2, 6, 128, 0xFE40, 0x8100},
                         row{58, 2, 6, 128, 0xFE40, 0x8100}}) {
        SCOPED_TRACE(int(c.state));
        for (const uint16_t target : {0xFFFD, 0xFD00}) {
            SetUp();
            react(c.state, SCRIPT, c.hold, 3);
            moving(0x0200, target);
            EXPECT_TRUE(frame(c.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.output);
            EXPECT_EQ(f16(OBJ_ACCEL_X), c.accel);
            EXPECT_EQ(f16(OBJ_VEL_HEIGHT), c.rise);
            EXPECT_EQ(f16(OBJ_TARGET_VEL_X), target == 0xFFFD ? 0xFFFEu : 0xFE80u);
            EXPECT_EQ(f16(OBJ_VEL_X), 0x0200u);
            EXPECT_EQ(f8(OBJ_CONTACT) & 1, 0u);
            EXPECT_EQ(f16(OBJ_FLAGS), c.flags);
            expect_lying();
        }
        struct air {
            uint16_t vel_height;
            uint8_t index, timer;
        };
        for (const air &a : {air{RISING, c.hold, 3}, air{FALLING, c.hold, 1}, air{FALLING, uint8_t(c.hold + 1), 3}}) {
            SCOPED_TRACE(testing::Message() << "vel_height " << a.vel_height << " frame " << int(a.index));
            SetUp();
            react(c.state, SCRIPT, a.index, 3, 30);
            mox_write16(FIGHTER + OBJ_VEL_HEIGHT, a.vel_height);
            EXPECT_TRUE(frame(c.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_FALSE(ticked(E_LANDING));
            EXPECT_EQ(f8(OBJ_FRAME_TIMER), a.timer);
            EXPECT_EQ(f16(OBJ_FLAGS), c.flags);
            EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), OUTPUT_TIMER);
        }
    }
}

// State 40's knock on each game frame of frame 2, on the ground or not:
// contact bit 0 cleared, x speed 448 and x shift 8 against the facing
// (along it with action bit 6), 1024 up and 24 pixels higher; before frame
// 2 nothing but flags bit 9.
TEST_F(KnockdownsTest, State40KnocksTheFighterBackAtFrameTwo) {
    struct row {
        uint8_t orient, action;
        bool back;  // toward smaller x
    };
    for (const row &c : {row{0, 0, true}, row{8, 0, false}, row{0, 0x40, false}, row{8, 0x40, true}}) {
        for (const uint16_t above : {0, 20}) {
            SCOPED_TRACE(testing::Message() << "orient " << int(c.orient) << " action " << int(c.action) << " above "
                                            << above);
            SetUp();
            react(40, SCRIPT, 2, 3, above);
            mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
            mox_write8(FIGHTER + OBJ_ACTION, c.action);
            EXPECT_TRUE(frame(40).returned());
            ASSERT_TRUE(stopped());
            const uint16_t speed = c.back ? 0xFE40 : 448;
            EXPECT_EQ(f32(OBJ_VEL_X), uint32_t(speed) << 16 | speed);
            EXPECT_EQ(f16(OBJ_X_INT), uint16_t(c.back ? X - 8 : X + 8));
            EXPECT_EQ(f16(OBJ_VEL_HEIGHT), 0xFC00u);
            EXPECT_EQ(f16(OBJ_HEIGHT_INT), uint16_t(E_FLOOR - above - 24));
            EXPECT_EQ(f8(OBJ_CONTACT) & 1, 0u);
            EXPECT_EQ(f16(OBJ_FLAGS), 0x8100u);
        }
    }
    SetUp();
    react(40, SCRIPT, 1, 3);
    EXPECT_TRUE(frame(40).returned());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8100}}));
}

// States 42 and 45 step x by their tables (mirrored) on the last game frame
// of each animation frame, the x speeds 1; at timer 2, frame 0 the landing
// (42 with output 6), and 45 at frame 3 its slide back: output 4, x speed
// 704 against the facing with its target 0, accel 24, the hit effect.
TEST_F(KnockdownsTest, States42And45StepByTheirTablesAndLandAtTheirEnd) {
    struct row {
        uint8_t state;
        uint32_t table;
        uint16_t flags;
    };
    for (const row &c : {row{42, e::SLUMP_STEPS, 0x8000}, row{45, e::SLIDE_STEPS, E_FLAGS}}) {
        for (const uint8_t orient : {0, 8}) {
            for (const auto &[index, timer] : {std::pair<uint8_t, uint8_t>{0, 1}, {1, 1}, {2, 0}, {3, 1}, {5, 1}}) {
                SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " orient " << int(orient) << " frame "
                                                << int(index) << " timer " << int(timer));
                SetUp();
                react(c.state, SCRIPT, index, timer);
                mox_write8(FIGHTER + OBJ_ORIENT, orient);
                EXPECT_TRUE(frame(c.state).returned());
                ASSERT_TRUE(stopped());
                EXPECT_EQ(f16(OBJ_X_INT), uint16_t(X + mirrored(signed_step(c.table, index), orient)));
                EXPECT_EQ(f32(OBJ_VEL_X), 0x00010001u);
                EXPECT_EQ(f16(OBJ_FLAGS), c.flags);
            }
        }
        for (const auto &[index, timer] : {std::pair<uint8_t, uint8_t>{1, 2}, {3, 3}}) {
            SetUp();
            react(c.state, SCRIPT, index, timer);
            EXPECT_TRUE(frame(c.state).returned());
            EXPECT_EQ(at_stop_changes(), c.state == 42 ? expected({{FIGHTER + OBJ_FLAGS, 2, 0x8000}}) : changes{});
        }
        SetUp();
        react(c.state, SCRIPT, 0, 2);
        EXPECT_TRUE(frame(c.state).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.state == 42 ? 6u : OUTPUT_TIMER);
        expect_lying();
    }
    for (const uint8_t orient : {0, 8}) {
        SetUp();
        react(45, SCRIPT, 3, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        EXPECT_TRUE(frame(45).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), 4u);
        EXPECT_EQ(f32(OBJ_VEL_X), orient ? 704u : 0xFD40u);
        EXPECT_EQ(f16(OBJ_ACCEL_X), 24u);
        EXPECT_EQ(sounds(), std::vector<unsigned>{E_HIT_EFFECT_SOUND});
        EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER), E_HIT_EFFECT_TASK);
    }
}

// The launches on each game frame of their frame L: x shifted, the x speed
// and its target, vel_height and the height as the state's row (the x
// values mirrored); after L on the ground the facing reversed (46, 47, 48),
// the output and the high bounce into the landing; in the air nothing,
// but state 49's frame 7 cut short while falling.
TEST_F(KnockdownsTest, LaunchesAtTheirFrameAndBounceAfterIt) {
    struct row {
        uint8_t state, frame;
        int16_t shift, speed;
        uint16_t rise, height, output;
        bool flips;
    };
    for (const row &c : {row{46, 6, -26, -768, 0xFE00, 53, 6, true}, row{47, 6, -26, -768, 0xFE00, 53, 6, true},
                         row{48, 6, -16, -768, 0xFE00, 0, 8, true}, row{49, 4, 64, 768, 0xFA00, 62, 8, false},
                         row{51, 6, 147, 1024, 0xFE80, 69, 6, false}}) {
        SCOPED_TRACE(int(c.state));
        for (const uint8_t orient : {0, 8}) {
            for (const uint8_t timer : {3, 1}) {
                SetUp();
                react(c.state, SCRIPT, c.frame, timer);
                mox_write8(FIGHTER + OBJ_ORIENT, orient);
                EXPECT_TRUE(frame(c.state).returned());
                ASSERT_TRUE(stopped());
                const uint16_t speed = mirrored(uint16_t(c.speed), orient);
                EXPECT_EQ(f16(OBJ_X_INT), uint16_t(X + mirrored(uint16_t(c.shift), orient)));
                EXPECT_EQ(f32(OBJ_VEL_X), uint32_t(speed) << 16 | speed);
                EXPECT_EQ(f16(OBJ_VEL_HEIGHT), c.rise);
                EXPECT_EQ(f16(OBJ_HEIGHT_INT), uint16_t(E_FLOOR - c.height));
                EXPECT_EQ(f8(OBJ_ORIENT), orient);
            }
            SetUp();
            react(c.state, SCRIPT, uint8_t(c.frame + 1), 3);
            mox_write8(FIGHTER + OBJ_ORIENT, orient);
            moving(0x0300, 0xFD00);
            EXPECT_TRUE(frame(c.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(f8(OBJ_ORIENT), c.flips ? orient ^ 8u : orient);
            EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.output);
            EXPECT_EQ(f16(OBJ_ACCEL_X), 64u);
            EXPECT_EQ(f16(OBJ_VEL_HEIGHT), 0xFD00u);
            EXPECT_EQ(f16(OBJ_TARGET_VEL_X), 0xFE80u);
            expect_lying();
        }
        struct air {
            uint8_t index;
            uint16_t vel_height;
            uint8_t timer;
        };
        for (const air &a : {air{7, FALLING, uint8_t(c.state == 49 ? 1 : 3)}, air{7, RISING, 3}, air{8, FALLING, 3}}) {
            SetUp();
            react(c.state, SCRIPT, a.index, 3, 40);
            mox_write16(FIGHTER + OBJ_VEL_HEIGHT, a.vel_height);
            EXPECT_TRUE(frame(c.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_FALSE(ticked(E_LANDING));
            EXPECT_EQ(f8(OBJ_FRAME_TIMER), a.timer);
        }
        if (c.state == 48) continue;
        SetUp();
        react(c.state, SCRIPT, uint8_t(c.frame - 1), 1);
        EXPECT_TRUE(frame(c.state).returned());
        EXPECT_EQ(at_stop_changes(), changes{});
    }
}

// State 48 below frame 6: on the last game frame of each animation frame x
// and height moved by the frame's pair (x mirrored, height not), the x
// speeds 1; on every frame the frame tail, not the frame's end.
TEST_F(KnockdownsTest, State48IsCarriedAlongItsPairsByTheFrameTail) {
    for (const uint8_t orient : {0, 8}) {
        for (const uint8_t index : {0, 1, 4, 5}) {
            for (const uint8_t timer : {1, 2}) {
                SCOPED_TRACE(testing::Message() << "orient " << int(orient) << " frame " << int(index) << " timer "
                                                << int(timer));
                SetUp();
                react(48, SCRIPT, index, timer);
                mox_write8(FIGHTER + OBJ_ORIENT, orient);
                EXPECT_TRUE(frame(48, E_FRAME_TAIL).returned());
                ASSERT_TRUE(stopped());
                EXPECT_FALSE(ticked(E_END_FRAME));
                const bool moves = timer == 1;
                EXPECT_EQ(f16(OBJ_X_INT),
                          uint16_t(X + (moves ? mirrored(signed_step(e::THROW_STEPS, 2 * index), orient) : 0)));
                EXPECT_EQ(f16(OBJ_HEIGHT_INT),
                          uint16_t(E_FLOOR + (moves ? signed_step(e::THROW_STEPS, 2 * index + 1) : 0)));
                EXPECT_EQ(f32(OBJ_VEL_X), moves ? 0x00010001u : 0u);
            }
        }
    }
}

// State 50: flags bit 8 cleared; at frame 7 turned round and moved 96
// pixels the new way, then the landing; at frame 4 with timer 1 the shake
// 16, output 12 and sound 175; else the frame's end.
TEST_F(KnockdownsTest, State50SlamsAtFrameFourAndTurnsAtFrameSeven) {
    for (const uint8_t orient : {0, 8}) {
        SetUp();
        react(50, SCRIPT, 7, 3);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        EXPECT_TRUE(frame(50).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_ORIENT), orient ^ 8u);
        EXPECT_EQ(f16(OBJ_X_INT), uint16_t(orient ? X + 96 : X - 96));
        EXPECT_EQ(f16(OBJ_FLAGS), 0x8200u);
        expect_lying();
    }
    struct row {
        uint8_t index, timer;
        bool slams;
    };
    for (const row &c : {row{4, 1, true}, row{4, 2, false}, row{5, 1, false}}) {
        SetUp();
        react(50, SCRIPT, c.index, c.timer);
        EXPECT_TRUE(frame(50).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_SHAKE_TIMER), c.slams ? 16u : 0u);
        EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.slams ? 12u : OUTPUT_TIMER);
        EXPECT_EQ(sounds(), c.slams ? std::vector<unsigned>{SLAM_SOUND} : std::vector<unsigned>{});
        EXPECT_EQ(f16(OBJ_FLAGS), 0x8200u);
    }
}

// A landing with no vitality left: sound 181, then the fall-out's 229, and
// state 26 with its handler in that frame; never state 27.
TEST_F(KnockdownsTest, ALandingWithNoVitalityFallsOut) {
    react(44, SCRIPT, 2, 3);
    mox_write8(FIGHTER + OBJ_VITALITY, 0);
    EXPECT_TRUE(frame(44).returned());
    EXPECT_TRUE(ticked(E_FALL_OUT));
    EXPECT_EQ(sounds(), (std::vector<unsigned>{E_LANDING_SOUND, e::FALL_OUT_SOUND}));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_FALL_OUT);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_FALL_OUT);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0xFFu);
}

// The zone test of the landing: at sequence step 2 and depth 4288 a
// fighter with an x speed at x 4848 falls into the zone (sound 163, state
// 59 thrown up 896, its x target halved once more, the x kept in +100);
// at x 5072, or with no x speed, it lies in state 27.
TEST_F(KnockdownsTest, TheLandingFallsIntoAZoneOnlyInsideItAndMoving) {
    struct row {
        uint16_t x, vel_x;
        bool falls;
    };
    for (const row &c : {row{4848, 0x0200, true}, row{5072, 0x0200, false}, row{4848, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " vel_x " << c.vel_x);
        SetUp();
        mox_write8(SEQUENCE_STEP, 2);
        react(44, SCRIPT, 2, 3);
        mox_write16(FIGHTER + OBJ_X_INT, c.x);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, 4288);
        moving(c.vel_x, 0xFD00);
        EXPECT_TRUE(frame(44).returned());
        ASSERT_TRUE(stopped());
        if (!c.falls) {
            expect_lying();
            continue;
        }
        EXPECT_EQ(sounds(), std::vector<unsigned>{E_ZONE_SOUND});
        EXPECT_EQ(f8(OBJ_STATE), 59u);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_ZONE_FALL);
        EXPECT_EQ(f16(OBJ_VEL_HEIGHT), 0xFC80u);
        EXPECT_EQ(f16(OBJ_TARGET_VEL_X), 0xFF40u);  // -768, -384 by the bounce, -192
        EXPECT_EQ(f16(OBJ_PREV_GROUND), c.x);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(f16(ACTOR_TASK2_FLAGS), 0u);  // rising: the second slot still shown
    }
}

// State 27's script by the damage of the landing: below 8 the light one,
// from 8 on the hard one.
TEST_F(KnockdownsTest, TheLyingScriptFollowsTheDamage) {
    for (const auto &[damage, script] :
         {std::pair<uint8_t, uint32_t>{7, e::ANIM_LYING}, {8, e::ANIM_LYING_HARD}, {12, e::ANIM_LYING_HARD}}) {
        SCOPED_TRACE(int(damage));
        SetUp();
        react(44, SCRIPT, 2, 3);
        mox_write8(FIGHTER + OBJ_DAMAGE, damage);
        EXPECT_TRUE(frame(44).returned());
        ASSERT_TRUE(stopped());
        expect_lying(script);
    }
}

// State 27: in the air the animation frame held (timer + 1); on the ground
// the x speeds 0 and, once the script has come round, untouchable 120 (60
// in the alternate stage mode) and the stand.
TEST_F(KnockdownsTest, State27HoldsInTheAirAndGetsUpProtected) {
    react(27, e::ANIM_LYING, 2, 3, 12);
    mox_write32(FIGHTER + OBJ_VEL_X, 0xFF00FE00);
    EXPECT_TRUE(frame(27).returned());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FRAME_TIMER, 1, 4}}));

    react(27, e::ANIM_LYING, 2, 2);
    mox_write32(FIGHTER + OBJ_VEL_X, 0xFF00FE00);
    EXPECT_TRUE(frame(27).returned());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_VEL_X, 4, 0}}));

    for (const auto &[alternate, untouchable] : {std::pair<uint8_t, unsigned>{0, 120}, {1, 60}}) {
        SCOPED_TRACE(int(alternate));
        SetUp();
        mox_write8(ALTERNATE_STAGE_MODE, alternate);
        react(27, e::ANIM_LYING, 0, 2);
        mox_write32(FIGHTER + OBJ_VEL_X, 0xFF00FE00);
        EXPECT_TRUE(frame(27).returned());
        EXPECT_TRUE(ticked(E_STAND_ENTRY));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAND);
        EXPECT_EQ(f8(OBJ_UNTOUCHABLE), untouchable);
    }
}

// State 59 hides the second slot once the rise is over; when its script
// has come round, state 60 on the zone's depth line (4319 at step 2) at
// the kept x, with the splash, output 6 and the timer 1 (so state 60's
// code, run in the same frame, does not stand yet). State 60 at its end:
// untouchable 120, the second slot shown again, the stand.
TEST_F(KnockdownsTest, TheZoneFallLandsOnTheDepthLineAndGetsUp) {
    for (const auto &[vel_height, hidden] : {std::pair<uint16_t, bool>{RISING, false}, {0, true}}) {
        SetUp();
        react(59, e::ANIM_ZONE_FALL, 1, 3, 40);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, vel_height);
        EXPECT_TRUE(frame(59).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f16(ACTOR_TASK2_FLAGS) >> 11 & 1, hidden ? 1u : 0u);
        EXPECT_EQ(f8(OBJ_STATE), 59u);
    }

    SetUp();
    mox_write8(SEQUENCE_STEP, 2);
    react(59, e::ANIM_ZONE_FALL, 0, 2, 60);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0400);
    mox_write16(FIGHTER + OBJ_PREV_GROUND, 4848);
    EXPECT_TRUE(frame(59).returned());
    ASSERT_TRUE(stopped());
    EXPECT_FALSE(ticked(E_STAND_ENTRY));
    EXPECT_EQ(f8(OBJ_STATE), e::STATE_ZONE_LANDING);
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_ZONE_LANDING);
    EXPECT_EQ(f8(OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(f16(OBJ_DEPTH_INT), 4319u);
    EXPECT_EQ(f16(OBJ_HEIGHT_INT), 0x1000u);  // the ground
    for (uint32_t field : {OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X}) EXPECT_EQ(f16(field), 4848u) << field;
    EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), 6u);
    EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER), E_SPLASH_TASK);
    EXPECT_EQ(f16(ACTOR_TASK2_FLAGS) >> 11 & 1, 1u);

    SetUp();
    react(60, e::ANIM_ZONE_LANDING, 0, 2);
    mox_write16(FIGHTER + ACTOR_TASK2_FLAGS, 0x0800);
    EXPECT_TRUE(frame(60).returned());
    EXPECT_TRUE(ticked(E_STAND_ENTRY));
    EXPECT_EQ(f8(OBJ_UNTOUCHABLE), 120u);
    EXPECT_EQ(mox_read16(FIGHTER + ACTOR_TASK2_FLAGS), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAND);
}

}  // namespace
