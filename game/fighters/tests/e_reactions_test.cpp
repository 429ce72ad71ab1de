// Fighter module E's reactions on the spot, a frame at a time over the real
// frame's end: the short staggers with their shake and their stand at the
// end of the script, state 53's shake and output before its landing, state
// 34's slide and its end, state 52's count, state 55 put in front of its
// partner and state 56's palette flash, the last four ending in the
// knock-down (request 14's routine) into state 44.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_reactions_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_e_test;

constexpr uint32_t SCRIPT = 0x111108;  // any reaction script: the handlers read only the animation position

// Every stagger: the flags bits its entry clears; above frame 1 the frame's
// end; on each game frame of frame 1 the shake 8 (the 31 group only); at
// frame 0 the stand once the timer is 2, not before.
TEST_F(ReactionsTest, StaggersShakeOnFrameOneAndStandWhenTheScriptHasComeRound) {
    struct group {
        std::vector<uint8_t> states;
        uint16_t flags;
        bool shakes;
    };
    struct position {
        uint8_t index, timer;
    };
    for (const group &g : {group{{31, 33, 37, 39}, 0x8000, true}, group{{32, 38}, 0x8200, true},
                           group{{41, 43, 54}, 0x8200, false}, group{{35}, 0x8300, false}}) {
        for (uint8_t state : g.states) {
            for (const position &p : {position{1, 3}, position{1, 2}, position{2, 1}, position{0, 1}, position{0, 2}}) {
                SCOPED_TRACE(testing::Message() << "state " << int(state) << " frame " << int(p.index) << " timer "
                                                << int(p.timer));
                SetUp();
                react(state, SCRIPT, p.index, p.timer);
                EXPECT_TRUE(frame(state).returned());
                ASSERT_TRUE(stopped());
                const bool stands = p.index == 0 && p.timer == 2;
                EXPECT_EQ(ticked(E_STAND_ENTRY), stands);
                EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), stands ? STATE_STAND : state);
                if (stands) continue;
                EXPECT_EQ(f16(OBJ_FLAGS), g.flags);
                EXPECT_EQ(f8(OBJ_SHAKE_TIMER), g.shakes && p.index == 1 ? 8u : 0u);
                EXPECT_EQ(at_stop_changed_registers(), guest_test::registers{});
            }
        }
    }
}

// State 53: flags bit 8 cleared; output 6 and the shake 16 on each game
// frame of frame 4; at frame 0 with timer 2 the knock-down landing, with
// vitality left into state 27 with sound 181.
TEST_F(ReactionsTest, State53ShakesAtFrameFourAndLandsAtItsEnd) {
    struct row {
        uint8_t index, timer;
        bool pulse, lands;
    };
    for (const row &c : {row{4, 3, true, false}, row{4, 1, true, false}, row{3, 2, false, false},
                         row{0, 1, false, false}, row{0, 2, false, true}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        react(53, SCRIPT, c.index, c.timer);
        EXPECT_TRUE(frame(53).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f16(OBJ_FLAGS), 0x8200u);
        EXPECT_EQ(f8(OBJ_SHAKE_TIMER), c.pulse ? 16u : 0u);
        EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.pulse ? 6u : OUTPUT_TIMER);
        EXPECT_EQ(ticked(E_LANDING), c.lands);
        EXPECT_EQ(f8(OBJ_STATE), c.lands ? STATE_LYING : 53u);
        EXPECT_EQ(sounds(), c.lands ? std::vector<unsigned>{E_LANDING_SOUND} : std::vector<unsigned>{});
    }
}

// State 34's slide on each game frame of frame 1: x speed 1408 against the
// facing, along it with action bit 6, its target 0, accel 48, the hit
// effect with sound 215 every time; the flags untouched.
TEST_F(ReactionsTest, State34SlidesOnEveryFrameOfFrameOne) {
    struct row {
        uint8_t orient, action;
        uint16_t speed;
    };
    for (const row &c : {row{0, 0, 0xFA80}, row{8, 0, 1408}, row{0, 0x40, 1408}, row{8, 0x40, 0xFA80}}) {
        SCOPED_TRACE(testing::Message() << "orient " << int(c.orient) << " action " << int(c.action));
        SetUp();
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        mox_write8(FIGHTER + OBJ_ACTION, c.action);
        for (uint8_t timer : {3, 2}) {
            react(34, SCRIPT, 1, timer);
            mox_write16(FIGHTER + OBJ_FLAGS, E_FLAGS);
            EXPECT_TRUE(frame(34).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(f32(OBJ_VEL_X), c.speed);  // the target 0
            EXPECT_EQ(f16(OBJ_ACCEL_X), 48u);
            EXPECT_EQ(f16(OBJ_FLAGS), E_FLAGS);
        }
        EXPECT_EQ(sounds(), (std::vector<unsigned>{E_HIT_EFFECT_SOUND, E_HIT_EFFECT_SOUND}));
        for (uint32_t k = 0; k < 2; k++)
            EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k + OBJ_HANDLER), E_HIT_EFFECT_TASK) << k;
    }
    // Above frame 1, and at frame 0 before the script has come round: the
    // frame's end alone.
    for (const auto &[index, timer] : {std::pair<uint8_t, uint8_t>{2, 2}, {0, 1}}) {
        SetUp();
        react(34, SCRIPT, index, timer);
        mox_write32(FIGHTER + OBJ_VEL_X, 0);
        EXPECT_TRUE(frame(34).returned());
        EXPECT_EQ(f32(OBJ_VEL_X), 0u);
        EXPECT_EQ(at_stop_changes(), changes{});
        EXPECT_TRUE(sounds().empty());
    }
}

// The end of state 34: vitality left stands; none with action bit 6 clear
// collapses into state 42, its handler in this frame moving x by the step
// of frame 1 (mirrored), the x speeds 1, class 0xFF, and the script on its
// frame 2 after the frame's animation step.
TEST_F(ReactionsTest, State34EndsStandingOrCollapsingIntoState42) {
    react(34, SCRIPT, 0, 2);
    mox_write8(FIGHTER + OBJ_VITALITY, 1);
    EXPECT_TRUE(frame(34).returned());
    EXPECT_TRUE(ticked(E_STAND_ENTRY));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAND);

    for (const uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        react(34, SCRIPT, 0, 2);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write32(FIGHTER + OBJ_VEL_X, 0xFE00FA80);
        EXPECT_TRUE(frame(34).returned());
        ASSERT_TRUE(stopped());
        EXPECT_FALSE(ticked(E_STAND_ENTRY));
        EXPECT_EQ(f8(OBJ_STATE), 42u);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_SLUMP);
        EXPECT_EQ(f8(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(f32(OBJ_VEL_X), 0x00010001u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(f16(OBJ_X_INT), uint16_t(X + mirrored(signed_step(e::SLUMP_STEPS, 1), orient)));
        EXPECT_EQ(f8(OBJ_ORIENT), orient);
        EXPECT_EQ(f16(OBJ_FLAGS), 0x8000u);  // state 42 clears bits 8 and 9
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 2u);
    }
}

// With no vitality and action bit 6 set the end of state 34 reverses the
// facing and goes on to the knock-down, which reverses it once more for
// action bit 6: state 44 in the air with the old facing, flying off
// against it (x speed 384 toward smaller x for a fighter facing right), its
// handler in this frame.
TEST_F(ReactionsTest, State34EndsInTheKnockDownWithActionBit6) {
    for (const uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        react(34, SCRIPT, 0, 2);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        mox_write8(FIGHTER + OBJ_ACTION, 0x40);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        EXPECT_TRUE(frame(34).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(entered({E_KNOCK_DOWN, 0x10FDFF}), (std::vector<uint32_t>{E_KNOCK_DOWN, 0x10FDFF}));
        EXPECT_EQ(f8(OBJ_STATE), e::STATE_KNOCK_BACK);
        EXPECT_EQ(f8(OBJ_ORIENT), orient);
        const uint16_t speed = orient ? 384 : e::KNOCK_BACK_SPEED;
        EXPECT_EQ(f32(OBJ_VEL_X), uint32_t(speed) << 16 | speed);
        EXPECT_EQ(f8(OBJ_CONTACT) & 1, 0u);
    }
}

// State 52 counts its +58 down; entered with 62 it goes on to the
// knock-down on its 62nd run, after 61 frame ends.
TEST_F(ReactionsTest, State52KnocksDownOnItsSixtySecondRun) {
    react(52, SCRIPT, 1, 3);
    mox_write8(FIGHTER + STATE_PARAM, 62);
    for (unsigned run = 1; run < 62; run++) {
        SCOPED_TRACE(run);
        mox_write16(FIGHTER + OBJ_FLAGS, E_FLAGS);
        EXPECT_TRUE(frame(52).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(STATE_PARAM), 62 - run);
        EXPECT_FALSE(ticked(0x10FC20));
    }
    mox_write16(FIGHTER + OBJ_FLAGS, E_FLAGS);
    EXPECT_TRUE(frame(52).returned());
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(E_KNOCK_DOWN));
    EXPECT_EQ(f8(OBJ_STATE), e::STATE_KNOCK_BACK);
}

// State 55: at timer 2 on frame 1 the fighter is put 38 pixels in front of
// its partner's saved position (its x minus 38 when the partner faces
// left), at its saved depth and height; at other timers or frames above 1
// nothing moves; at timer 2 on frame 0 the knock-down. Flags bit 9
// cleared.
TEST_F(ReactionsTest, State55StandsInFrontOfItsPartnerThenIsKnockedDown) {
    constexpr uint16_t PX = 0x1210, PD = 0x10E4, PH = 0x0FF0;
    struct row {
        uint8_t index, timer, partner_orient;
        bool placed;
    };
    for (const row &c : {row{1, 2, 0, true}, row{1, 2, 8, true}, row{1, 3, 0, false}, row{2, 2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer) << " orient "
                                        << int(c.partner_orient));
        SetUp();
        react(55, SCRIPT, c.index, c.timer);
        mox_write16(TARGET + OBJ_SAVED_X, PX);
        mox_write16(TARGET + OBJ_SAVED_DEPTH, PD);
        mox_write16(TARGET + OBJ_SAVED_HEIGHT, PH);
        mox_write8(TARGET + OBJ_ORIENT, c.partner_orient);
        EXPECT_TRUE(frame(55).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f16(OBJ_FLAGS), 0x8100u);
        EXPECT_EQ(f16(OBJ_X_INT), c.placed ? uint16_t(c.partner_orient ? PX - 38 : PX + 38) : X);
        EXPECT_EQ(f16(OBJ_DEPTH_INT), c.placed ? PD : DEPTH);
        EXPECT_EQ(f16(OBJ_HEIGHT_INT), c.placed ? PH : E_FLOOR);
    }
    SetUp();
    react(55, SCRIPT, 0, 2);
    EXPECT_TRUE(frame(55).returned());
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(E_KNOCK_DOWN));
    EXPECT_EQ(f8(OBJ_STATE), e::STATE_KNOCK_BACK);
    EXPECT_EQ(f16(OBJ_X_INT), X);
}

// State 56's flash: on its first 22 frames the palette id of entry
// (phase >> 1) & 3 of recolour_palette_table (0, 1, 1, 2, 2, 3, 3, 0, ...),
// entry 2's 0 showing the own id kept at +58, each with a palette slot of
// its own; on the 23rd the own palette back, then the knock-down.
TEST_F(ReactionsTest, State56FlashesTheTableForTwentyTwoFramesThenKnocksDown) {
    constexpr uint16_t OWN = 0x40;
    react(56, SCRIPT, 1, 3);
    mox_write8(FIGHTER + STATE_COUNTER, 0);
    mox_write16(FIGHTER + STATE_PARAM, OWN);
    const uint32_t entries[22] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3};
    for (unsigned n = 0; n < 22; n++) {
        SCOPED_TRACE(n + 1);
        mox_write16(FIGHTER + OBJ_FLAGS, E_FLAGS);
        EXPECT_TRUE(frame(56).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(STATE_COUNTER), n + 1);
        const uint16_t id = mox_read16(RECOLOUR_PALETTE_TABLE + 2 * entries[n]);
        EXPECT_EQ(f16(OBJ_PALETTE_ID), id ? id : OWN);
        EXPECT_EQ(f16(OBJ_FLAGS), 0x8100u);
    }
    ASSERT_EQ(mox_read16(RECOLOUR_PALETTE_TABLE + 4), 0u);
    mox_write16(FIGHTER + OBJ_FLAGS, E_FLAGS);
    EXPECT_TRUE(frame(56).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(entered({0x106A5A, E_KNOCK_DOWN}), (std::vector<uint32_t>{0x106A5A, E_KNOCK_DOWN}));
    EXPECT_EQ(f16(OBJ_PALETTE_ID), OWN);
    EXPECT_EQ(f8(OBJ_STATE), e::STATE_KNOCK_BACK);
}

// Every reaction state's slot, from a neutral pose (frame 1 of a script
// at timer 3, on the ground, vitality left), runs its frame to the frame's
// end and returns to the executor, in its state or, a flight on the
// ground, lying.
TEST_F(ReactionsTest, EveryReactionStateRunsAFrameFromANeutralPose) {
    for (uint8_t state = 27; state <= 60; state++) {
        if (state >= 28 && state <= 30) continue;
        SCOPED_TRACE(int(state));
        SetUp();
        react(state, SCRIPT, 1, 3);
        mox_write8(FIGHTER + STATE_PARAM, 9);
        const auto run = frame(state);
        EXPECT_TRUE(run.returned());
        EXPECT_TRUE(stopped() || ticked(E_FRAME_TAIL));
        const uint8_t now = mox_read8(FIGHTER + OBJ_STATE);
        EXPECT_TRUE(now == state || now == STATE_LYING) << int(now);  // the flights land on the ground
    }
}

}  // namespace
