// Fighter D's companion states: taken by a companion through the real
// take-hold routine, the next update enters state -2; there the held
// direction turns the fighter, button 4 spends a use through the real
// companion attack (none when actor_pool is full), button 5, a scene mode
// other than 0 and 3 or the special gate leave it; state -1 plays the use
// and goes back to -2 while uses are left.
#include <gtest/gtest.h>

#include "game/fighters/tests/d_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x10D40D, ENTER = 0x10C758, STRIKE_OBJECT = 0x11D210, ATTACK = 0x064EA0;
constexpr uint8_t KIND = 3, USES = 2;

class DCompanionTest : public DFighterTest {
  protected:
    void SetUp() override {
        DFighterTest::SetUp();
        companion(KIND, USES);
    }
    // The fighter in a companion state as the companion left it: control
    // bit 7 and the kind, the uses, facing toward smaller x.
    static void in_state(uint8_t state, uint8_t uses = USES, uint8_t index = 1, uint8_t timer = 5) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write8(FIGHTER + OBJ_CONTROL, 0x80 | KIND << 4);
        mox_write8(FIGHTER + OBJ_RAND_BYTE, uses);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        mox_write32(FIGHTER + OBJ_ANIM, d::ANIM_COMPANION);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
    }
    static uint8_t b(uint32_t offset) { return mox_read8(FIGHTER + offset); }
    static unsigned spawned() {
        unsigned n = 0;
        for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++) {
            const uint32_t record = ACTOR_POOL + ACTOR_RECORD_SIZE * k;
            if (record != COMPANION && (mox_read16(record + OBJ_FLAGS) & 0x8000)) n++;
        }
        return n;
    }
};

// The companion takes the fighter; the next update clears bit 12, queues
// sound 230, clears bit 9, sets control bit 7 and goes on into the entry of
// state -2 (no state jump), which ends the frame with state -2's script.
TEST_F(DCompanionTest, Bit12QueuesSound230AndEntersStateMinus2) {
    ASSERT_TRUE(take_hold(KIND));
    EXPECT_EQ(b(OBJ_CONTROL), KIND << 4);
    EXPECT_EQ(b(OBJ_RAND_BYTE), USES);
    const uint16_t x = mox_read16(FIGHTER + OBJ_SAVED_X), depth = mox_read16(FIGHTER + OBJ_SAVED_DEPTH),
                   height = mox_read16(FIGHTER + OBJ_SAVED_HEIGHT);
    const auto run = update(ENTER);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(run.returned());
    const std::vector<ram_write> w = {
        {FIGHTER + OBJ_X_INT, 2, x},           {FIGHTER + OBJ_DEPTH_INT, 2, depth},
        {FIGHTER + OBJ_HEIGHT_INT, 2, height}, {FIGHTER + OBJ_PREV_X, 2, x},
        {FIGHTER + OBJ_PREV_DEPTH, 2, depth},  {FIGHTER + OBJ_PREV_HEIGHT, 2, height},
        {FIGHTER + OBJ_FLAGS, 2, 0x8100},      {FIGHTER + OBJ_CONTROL, 1, 0x80 | KIND << 4},
        {SOUND_RING + 2, 1, COMPANION_SOUND},  {SOUND_RING_WRITE, 1, 1},
    };
    EXPECT_EQ(at_stop_changes(), expected(w));
    EXPECT_EQ(at_stop_changed_registers(), (registers{0, 8, 12, 13, 18, 21}));
    EXPECT_EQ(at_stop_registers()[0], COMPANION_SOUND);
    EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);
    EXPECT_FALSE(ticked(d::STATE_JUMP));
    EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_COMPANION);
    EXPECT_EQ(b(OBJ_CLASS), 0u);
    // Its one frame (13 game frames) started by the frame's animation step.
    EXPECT_EQ(b(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(b(OBJ_FRAME_TIMER), 13u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x1300, 0x0100);
}

// State -2 with neither button 4 nor 5: the frame ends with the fighter
// facing the held horizontal direction (both held: toward smaller x), in
// scene modes 0 and 3; another scene mode ends the companion.
TEST_F(DCompanionTest, StateMinus2TurnsWithTheHeldDirectionAndWaits) {
    struct row {
        uint8_t held, scene_mode, orient_before, orient_after;
    };
    const row rows[] = {
        {0x04, 0, 0x0D, 0x05}, {0x08, 0, 0x05, 0x0D}, {0x0C, 0, 0x05, 0x0D}, {0x01, 0, 0x0D, 0x0D},
        {0x04, 3, 0x0D, 0x05},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " mode " << int(c.scene_mode));
        SetUp();
        in_state(STATE_COMPANION);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient_before);
        mox_write8(ACTOR_SCENE_MODE, c.scene_mode);
        const auto run = handler(STATE_COMPANION, c.held, 0x00, END_FRAME);
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_ORIENT, 1), c.orient_after);
        EXPECT_EQ(at_stop_registers()[12] & 0xFF, c.held & 0x0Cu);
        EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
        EXPECT_EQ(b(OBJ_CONTROL), 0x80u | KIND << 4);
        EXPECT_EQ(b(OBJ_RAND_BYTE), USES);
    }
}

// Button 5, or a scene mode other than 0 and 3, ends the companion in
// either state: control 0 and the stand entry, whose handler runs in the
// same frame and sees no button 5 (with it, it would jump).
TEST_F(DCompanionTest, Button5OrTheSceneModeEndsItAndTheStandSeesNoButton5) {
    struct row {
        uint8_t state, scene_mode, pressed;
    };
    for (const row &c : {row{STATE_COMPANION, 0, 0x20}, row{d::STATE_COMPANION_USE, 3, 0x20},
                         row{STATE_COMPANION, 5, 0x00}, row{d::STATE_COMPANION_USE, 8, 0x00}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " mode " << int(c.scene_mode));
        SetUp();
        in_state(c.state);
        mox_write8(ACTOR_SCENE_MODE, c.scene_mode);
        const auto run = handler(c.state, 0x00, c.pressed, 0x10BAB8);
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(at_stop_registers()[13] & 0xFF, 0u);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_CONTROL, 1), 0u);
        EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_STAND);
        EXPECT_EQ(b(OBJ_RAND_BYTE), USES);
    }
    // The stand handler itself jumps on a press of button 5.
    SetUp();
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write32(FIGHTER + OBJ_ANIM, d::ANIM_STAND);
    EXPECT_TRUE(handler(STATE_STAND, 0x00, 0x20).returned());
    EXPECT_EQ(b(OBJ_STATE), STATE_STAND_JUMP);
}

// Button 4 spends a use: the companion's attack from actor_pool (its kind's
// objects made), one use less, state -1 with its kind's script, class and
// frame index 0. With actor_pool full the attack gives the carry clear:
// nothing is spent and the fighter waits on in state -2.
TEST_F(DCompanionTest, Button4SpendsAUseThroughTheCompanionAttack) {
    in_state(STATE_COMPANION);
    mox_write8(FIGHTER + OBJ_CLASS, 0x33);
    const auto run = handler(STATE_COMPANION, 0x00, 0x10, END_FRAME);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(ticked(ATTACK));
    EXPECT_GT(spawned(), 0u);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_STATE, 1), d::STATE_COMPANION_USE);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_RAND_BYTE, 1), USES - 1u);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_ANIM, 4), mox_read32(d::COMPANION_USE_ANIMS + 4 * KIND));
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_CLASS, 1), 0u);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_FRAME_INDEX, 1), 0u);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_FRAME_TIMER, 1), 1u);
    EXPECT_EQ(at_stop_registers()[2], KIND);
    EXPECT_EQ(b(OBJ_CONTROL), 0x80u | KIND << 4);

    SetUp();
    in_state(STATE_COMPANION);
    fill_actor_pool();
    const auto full = handler(STATE_COMPANION, 0x00, 0x10, END_FRAME);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(full.returned());
    EXPECT_TRUE(ticked(ATTACK));
    EXPECT_EQ(spawned(), 0u);
    EXPECT_EQ(b(OBJ_STATE), STATE_COMPANION);
    EXPECT_EQ(b(OBJ_RAND_BYTE), USES);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_COMPANION);
}

// State -1 waits for its script to run out (frame 0, timer 2); then back
// to state -2 while uses are left (signed above 0), else standing with
// control 0.
TEST_F(DCompanionTest, StateMinus1GoesBackToMinus2WhileUsesAreLeft) {
    struct row {
        uint8_t uses, index, timer, state_after;
    };
    const row rows[] = {
        {1, 1, 2, d::STATE_COMPANION_USE}, {1, 0, 3, d::STATE_COMPANION_USE}, {1, 0, 2, STATE_COMPANION},
        {0, 0, 2, STATE_STAND},            {0xFF, 0, 2, STATE_STAND},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "uses " << int(c.uses) << " frame " << int(c.index) << " timer "
                                        << int(c.timer));
        SetUp();
        in_state(d::STATE_COMPANION_USE, c.uses, c.index, c.timer);
        mox_write32(FIGHTER + OBJ_ANIM, mox_read32(d::COMPANION_USE_ANIMS + 4 * KIND));
        EXPECT_TRUE(handler(d::STATE_COMPANION_USE, 0x00, 0x00).returned());
        EXPECT_EQ(b(OBJ_STATE), c.state_after);
        EXPECT_EQ(ticked(ENTER), c.state_after == STATE_COMPANION);
        EXPECT_EQ(b(OBJ_CONTROL), c.state_after == STATE_STAND ? 0u : 0x80u | KIND << 4);
        EXPECT_EQ(b(OBJ_RAND_BYTE), c.uses);
        if (c.state_after == STATE_COMPANION) {
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_COMPANION);
        }
    }
}

// The special gate passed (button 6, stock enough) leaves either state for
// the special's start, whose screen-wide attack start sets up character
// 1's strikes.
TEST_F(DCompanionTest, TheSpecialGateLeavesForTheSpecialStart) {
    for (const uint8_t state : {STATE_COMPANION, d::STATE_COMPANION_USE}) {
        SCOPED_TRACE(int(state));
        SetUp();
        in_state(state);
        mox_write8(FIGHTER + OBJ_STATE, state);
        handler(state, 0x00, 0x40);
        EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), STRIKE_OBJECT);
    }
}

}  // namespace
