// Fighter B's companion states: taken over by the real sub_134481 of a
// companion object, state -2 through the update, its scene check, the gate's
// special and the return to the companion state, facing, the launches of the
// real sub_064EA0 and state -1's launch animations, on the reactions'
// fixture with the synthetic set's launch animations.
#include <gtest/gtest.h>

#include <utility>

#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_134481);

namespace fighters_test {
namespace {

constexpr uint32_t COMPANION = OBJECT_SLOTS + 160 * 9;
constexpr uint32_t LAUNCH = 0x064EA0, SPECIAL_STATE = 0x106340;
constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20, BUTTON_6 = 0x40;
constexpr uint8_t LAUNCH_STATE = STATE_COMPANION_LAUNCH;

class CompanionTest : public ReactionTest {
  protected:
    // The fighter working a companion of the kind in a state at a frame,
    // with launches left.
    static void working(uint8_t state, uint8_t kind, uint8_t launches, uint8_t index = 0, uint8_t timer = 5) {
        pose(state, index, timer, true, state == STATE_COMPANION ? ANIM_COMPANION : launch_anim(kind));
        mox_write8(FIGHTER + OBJ_CONTROL, uint8_t(0x80 | kind << 4));
        mox_write8(FIGHTER + OBJ_RAND_BYTE, launches);
        mox_write8(FIGHTER + OBJ_CLASS, 0);
    }
    static uint32_t launch_anim(uint8_t kind) { return mox_read32(COMPANION_LAUNCH_ANIMS + 4 * kind); }
    // The state's frame through its slot (states -2 and -1 before state 0).
    guest_test::call_result companion(uint8_t held, uint8_t pressed, uint32_t stop = END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return call(v60_find_code(STATE_TABLE + 3 * int32_t(int8_t(b(OBJ_STATE)))));
    }
    // Every actor_pool record taken.
    static void fill_actor_pool() {
        for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++) mox_write16(ACTOR_POOL + 320 * k, 0x8001);
    }
    static unsigned actors() {
        unsigned n = 0;
        for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++) n += mox_read16(ACTOR_POOL + 320 * k) != 0;
        return n;
    }
    // The let-go exit, then the stand state's entry and frame, in the stand
    // state or what its frame made of it.
    void expect_let_go(uint8_t state = STATE_STAND) {
        EXPECT_EQ(entered({0x1062BC, STAND}), (std::vector<uint32_t>{0x1062BC, STAND}));
        EXPECT_EQ(b(OBJ_CONTROL), 0u);
        EXPECT_EQ(b(OBJ_STATE), state);
    }
};

// A standing fighter beside a companion of kind 5 on the same ground, at
// the edges of its reach (saved x -24 and +23, saved depth -12 and +11 off
// the companion's), button 4 alone newly pressed: sub_134481 takes it
// (control | 0x50, the launches and facing of the companion, flags bit 12);
// its next update queues sound 230, clears bit 9, sets control bit 7 and
// enters state -2 with the stance (class 0, frame 0); the frame after runs
// the state -2 handler.
TEST_F(CompanionTest, ACompanionTakesTheFighterIntoStateMinus2) {
    for (auto [dx, dz] : {std::pair{-24, -12}, std::pair{23, 11}}) {
        SCOPED_TRACE(testing::Message() << dx << " " << dz);
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
        mox_write8(FIGHTER + OBJ_CLASS, 0);
        mox_write8(CONTROLS + objects::CONTROLS_EDGE, BUTTON_4);
        const uint16_t x = uint16_t(SAVED_X - dx), depth = uint16_t(SAVED_DEPTH - dz);
        mox_write16(COMPANION + OBJ_FLAGS, 0x8000);
        mox_write16(COMPANION + OBJ_X_INT, x);
        mox_write16(COMPANION + OBJ_DEPTH_INT, depth);
        mox_write16(COMPANION + OBJ_HEIGHT_INT, SAVED_HEIGHT);
        mox_write16(COMPANION + OBJ_SAVED_X, x);
        mox_write16(COMPANION + OBJ_SAVED_DEPTH, depth);
        mox_write16(COMPANION + OBJ_SAVED_HEIGHT, SAVED_HEIGHT);
        mox_write16(COMPANION + OBJ_GROUND, 0x1000);
        mox_write8(COMPANION + OBJ_CONTACT, 1);
        mox_write8(COMPANION + OBJ_ORIENT, 0x08);
        mox_write8(COMPANION + OBJ_RAND_BYTE, 3);
        fill_canaries();
        cpu.r[20] = COMPANION;
        cpu.r[7] = 5 * 16;
        ASSERT_TRUE(call(sub_134481).returned());
        ASSERT_EQ(guest_test::flags(), "S CY");
        ASSERT_NE(mox_read16(FIGHTER + OBJ_FLAGS) & 1u << FLAG_COMPANION, 0u);

        const auto run = frame();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(sounds(), (std::vector<unsigned>{COMPANION_SOUND}));
        EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_COMPANION);
        EXPECT_EQ(b(OBJ_CONTROL), 0xD0u);
        EXPECT_EQ(b(OBJ_RAND_BYTE), 3u);
        EXPECT_EQ(b(OBJ_ORIENT), 0x08u);
        EXPECT_EQ(b(OBJ_CLASS), 0u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & (1u << FLAG_COMPANION | 1u << FLAG_DEPTH_STEP), 0u);
        EXPECT_FALSE(ticked(0x106205));

        frame();
        EXPECT_TRUE(ticked(0x1073DF));
        EXPECT_TRUE(ticked(0x106205));
        EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
    }
}

// The scene check of both states: scene modes 0 and 3 keep the fighter at
// its companion (bit 9 cleared), any other lets go at once, before the gate:
// control 0 and the stand state; button 5 newly pressed lets go too, also
// with button 4, before any launch: the stand state's frame then sees the
// newly pressed button 4 (bit 5 cleared in r13) and starts the first swing.
TEST_F(CompanionTest, OnlySceneModes0And3KeepTheCompanionAndButton5LetsGo) {
    for (uint8_t state : {STATE_COMPANION, LAUNCH_STATE}) {
        for (uint8_t mode : {0, 3, 1, 8, 0x83}) {
            SCOPED_TRACE(testing::Message() << int(int8_t(state)) << " mode " << int(mode));
            SetUp();
            working(state, 2, 4, 1);
            mox_write8(ACTOR_SCENE_MODE, mode);
            companion(0, 0);
            if (mode == 0 || mode == 3) {
                ASSERT_TRUE(stopped());
                EXPECT_EQ(at_stop(OBJ_FLAGS, 2) & 0x0200, 0u);
                EXPECT_EQ(b(OBJ_STATE), state);
                EXPECT_EQ(b(OBJ_CONTROL), 0xA0u);
            } else {
                expect_let_go();
                EXPECT_EQ(entered({0x1062C4, 0x1062BC}).front(), 0x1062BCu);  // the stand's own gate call after
            }
        }
        SCOPED_TRACE("button 5");
        SetUp();
        working(state, 2, 4, 1);
        companion(0, BUTTON_5 | BUTTON_4);
        expect_let_go(10);
        EXPECT_FALSE(ticked(LAUNCH));
        EXPECT_EQ(b(OBJ_RAND_BYTE), 4u);
        EXPECT_EQ(actors(), 0u);
    }
}

// The gate's yes (button 6 on the ground, the stock paying the cost) in
// either state: the special start keeps the state, frame and animation and
// enters state 28; once the screen-wide attack is over (its owner cleared)
// the special state gives the companion state back, the control byte kept.
TEST_F(CompanionTest, TheSpecialReturnsToTheCompanionState) {
    for (uint8_t state : {STATE_COMPANION, LAUNCH_STATE}) {
        SCOPED_TRACE(int(int8_t(state)));
        SetUp();
        working(state, 6, 2, 1, 4);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 3);
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 2);
        const uint32_t anim = mox_read32(FIGHTER + OBJ_ANIM);
        companion(0, BUTTON_6 | BUTTON_4);
        EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), 0x11D210u);  // character 1's strikes, through the attack's start
        EXPECT_EQ(b(OBJ_STATE), STATE_SPECIAL);
        EXPECT_FALSE(ticked(LAUNCH));
        EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), 1u);
        mox_write8(SCREEN_ATTACK_OWNER, 0);
        companion(0, 0);
        EXPECT_TRUE(ticked(SPECIAL_STATE));
        EXPECT_EQ(b(OBJ_STATE), state);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), anim);
        EXPECT_EQ(b(OBJ_CONTROL), 0xE0u);
    }
}

// State -2's facing: bit 3 of orient follows held bit 3 while a horizontal
// direction is held (bit 3 winning), the other bits kept; without one it
// stays.
TEST_F(CompanionTest, TheFacingFollowsAHeldHorizontalDirection) {
    struct row {
        uint8_t held, before, after;
    };
    const row rows[] = {{0x08, 0x00, 0x08}, {0x04, 0x08, 0x00}, {0x0C, 0x00, 0x08}, {0x04, 0x09, 0x01},
                        {0x08, 0x01, 0x09}, {0x00, 0x08, 0x08}, {0x03, 0x00, 0x00}, {0x20, 0x08, 0x08}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.held) << " " << int(c.before));
        SetUp();
        working(STATE_COMPANION, 1, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, c.before);
        companion(c.held, 0);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_ORIENT), c.after);
        EXPECT_EQ(at_stop_registers()[12] & 0xFF, c.held & 0x0Cu);
        EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
    }
}

// Button 4 in state -2, the real sub_064EA0: with room in actor_pool its
// actors (one for kinds 0-3, three for 4-7), one launch less, state -1 with
// the kind's launch animation at frame 0, timer 1, class 0, the speeds 0;
// a count of 0 or below at entry still launches (and goes on down). With
// actor_pool full: nothing placed, the count and state -2 kept.
TEST_F(CompanionTest, Button4LaunchesWithTheKindsAnimation) {
    for (uint8_t kind = 0; kind < 8; kind++) {
        SCOPED_TRACE(int(kind));
        SetUp();
        working(STATE_COMPANION, kind, kind == 6 ? 0 : kind == 7 ? 0x80 : 3);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00400080);
        companion(0, BUTTON_4);
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(ticked(LAUNCH));
        EXPECT_EQ(actors(), kind < 4 ? 1u : 3u);
        EXPECT_EQ(s8(OBJ_RAND_BYTE), kind == 6 ? 0xFFu : kind == 7 ? 0x7Fu : 2u);
        EXPECT_EQ(s8(OBJ_STATE), LAUNCH_STATE);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), launch_anim(kind));
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), 0x10858Eu + 12 * kind);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(s8(OBJ_CLASS), 0u);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(s8(OBJ_CONTROL), 0x80u | kind << 4);
    }
    SetUp();
    fill_actor_pool();
    working(STATE_COMPANION, 2, 3);
    companion(0, BUTTON_4);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(LAUNCH));
    EXPECT_EQ(s8(OBJ_RAND_BYTE), 3u);
    EXPECT_EQ(s8(OBJ_STATE), STATE_COMPANION);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_COMPANION);
}

// State -1: the animation plays on but at frame 0 with timer 2; there,
// launches left (signed) above 0 give state -2 again through sub_1061E7,
// 0 or below let go.
TEST_F(CompanionTest, AtTheLaunchAnimationsEndLaunchesLeftGiveStateMinus2) {
    struct row {
        uint8_t index, timer, launches;
        int outcome;  // 0 plays on, 1 state -2, 2 let go
    };
    const row rows[] = {{0, 3, 1, 0}, {1, 2, 1, 0}, {0, 2, 1, 1}, {0, 2, 0x7F, 1}, {0, 2, 0, 2}, {0, 2, 0xFF, 2},
                        {0, 2, 0x80, 2}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " " << int(c.timer) << " " << int(c.launches));
        SetUp();
        working(LAUNCH_STATE, 3, c.launches, c.index, c.timer);
        companion(0, 0, 0);
        if (c.outcome == 2) {
            expect_let_go();
            continue;
        }
        EXPECT_TRUE(ticked(END_FRAME));
        EXPECT_EQ(ticked(0x1061E7), c.outcome == 1);
        EXPECT_EQ(b(OBJ_STATE), c.outcome == 1 ? STATE_COMPANION : LAUNCH_STATE);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), c.outcome == 1 ? ANIM_COMPANION : launch_anim(3));
        EXPECT_EQ(b(OBJ_RAND_BYTE), c.launches);
    }
}

// One launch left: launched, the animation to its end frame by frame
// through the update, then let go; the stance kept while the animation runs.
TEST_F(CompanionTest, TheLastLaunchLetsGoAtItsAnimationsEnd) {
    working(STATE_COMPANION, 4, 1);
    mox_write8(CONTROLS + CONTROLS_PRESSED, BUTTON_4);
    frame();
    mox_write8(CONTROLS + CONTROLS_PRESSED, 0);
    ASSERT_EQ(b(OBJ_STATE), LAUNCH_STATE);
    EXPECT_EQ(b(OBJ_RAND_BYTE), 0u);
    // The one-frame launch animation of kind 4 lasts 8: it shows timer 2
    // in the seventh frame after the launch's.
    const unsigned duration = mox_read8(launch_anim(4) + 6);
    for (unsigned k = 1; k < duration - 1; k++) {
        SCOPED_TRACE(k);
        frame();
        ASSERT_EQ(b(OBJ_STATE), LAUNCH_STATE);
    }
    frame();
    expect_let_go();
}

}  // namespace
}  // namespace fighters_test
