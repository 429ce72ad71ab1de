// Module C's jump effect: its start in the first free small-pool slot (none
// with the pool full), with a reference to the fighter's palette; its task
// following the fighter's x, height and orient at the depth it started at,
// its animation held during a screen-wide attack, and its end, undisplayed,
// when the fighter leaves state 6 or comes back to frame 0.
#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108FCB);
V60_EXTERN(sub_10900D);
V60_EXTERN(sub_132936);  // the object executor

namespace {

using namespace fighters_c_test;
namespace fc = fighters::c;

constexpr uint32_t EFFECT = SMALL_OBJECT_POOL;  // the first small-pool slot
constexpr uint32_t REGISTER = 0x133065, RELEASE = 0x133797;

class CJumpEffectTest : public CStateTest {
  protected:
    void SetUp() override {
        CStateTest::SetUp();
        in_state(STATE_AIR_ATTACK, fc::ANIM_AIR_ATTACK, 2, 1);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
    }
    // The effect started by the fighter.
    guest_test::call_result start() {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        return call(sub_108FCB);
    }
    // One run of the effect's task.
    guest_test::call_result task() {
        fill_canaries();
        cpu.r[20] = EFFECT;
        watch();
        return call(sub_10900D);
    }
    static unsigned palette_references() {
        return mox_read8(display::PALETTE_SLOT_COUNTS + mox_read8(EFFECT + OBJ_PALETTE_SLOT));
    }
};

// A free slot: flags 0x8010, the task, the fighter as owner, its depth and
// palette id with a palette slot of its own (one more reference), the
// script at frame 0 with timer 1, the rest of the slot clear; r19 and r20
// the fighter on return. Each call starts one more. The pool full: none,
// r20 the fighter again.
TEST_F(CJumpEffectTest, TheStartTakesAFreeSlotAndTheFightersPalette) {
    ASSERT_TRUE(start().returned());
    EXPECT_EQ(cpu.r[20], FIGHTER);
    EXPECT_EQ(cpu.r[19], FIGHTER);
    EXPECT_EQ(mox_read16(EFFECT + OBJ_FLAGS), fc::JUMP_EFFECT_FLAGS);
    EXPECT_EQ(mox_read32(EFFECT + OBJ_HANDLER), fc::JUMP_EFFECT_TASK);
    EXPECT_EQ(mox_read32(EFFECT + OBJ_OWNER), FIGHTER);
    EXPECT_EQ(mox_read16(EFFECT + OBJ_DEPTH_INT), DEPTH);
    EXPECT_EQ(mox_read32(EFFECT + OBJ_ANIM), fc::ANIM_JUMP_EFFECT);
    EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read16(EFFECT + OBJ_PALETTE_ID), mox_read16(FIGHTER + OBJ_PALETTE_ID));
    EXPECT_EQ(mox_read8(EFFECT + OBJ_PALETTE_SLOT), cpu.r[0] & 0xFF);
    EXPECT_EQ(palette_references(), 1u);
    EXPECT_EQ(mox_read16(EFFECT + OBJ_X_INT), 0u);
    EXPECT_EQ(mox_read8(EFFECT + OBJ_ORIENT), 0u);
    // Again: a second effect in the next slot, the same palette slot.
    ASSERT_TRUE(start().returned());
    EXPECT_EQ(mox_read32(EFFECT + OBJECT_SLOT_SIZE + OBJ_OWNER), FIGHTER);
    EXPECT_EQ(mox_read8(EFFECT + OBJECT_SLOT_SIZE + OBJ_PALETTE_SLOT), mox_read8(EFFECT + OBJ_PALETTE_SLOT));
    EXPECT_EQ(palette_references(), 2u);

    SetUp();
    for (uint32_t k = 0; k < SMALL_POOL_SLOTS; k++) mox_write16(EFFECT + OBJECT_SLOT_SIZE * k + OBJ_FLAGS, 0x8000);
    ASSERT_TRUE(start().returned());
    EXPECT_EQ(cpu.r[20], FIGHTER);
    EXPECT_EQ(cpu.r[19], FIGHTER);
    for (uint32_t k = 0; k < SMALL_POOL_SLOTS; k++) EXPECT_EQ(mox_read32(EFFECT + OBJECT_SLOT_SIZE * k + OBJ_OWNER), 0u);
}

// Each run while the fighter is in state 6 away from frame 0: orient, x and
// height from the fighter, the depth its own, the animation stepped and
// the display registration; during a screen-wide attack the animation
// holds (the timer raised before the step), the following goes on.
TEST_F(CJumpEffectTest, TheEffectFollowsTheFighterAndHoldsDuringAScreenAttack) {
    ASSERT_TRUE(start().returned());
    const uint32_t script = fc::ANIM_JUMP_EFFECT;
    for (const bool screen_attack : {false, true, false}) {
        SCOPED_TRACE(screen_attack);
        const uint8_t index = mox_read8(EFFECT + OBJ_FRAME_INDEX), timer = mox_read8(EFFECT + OBJ_FRAME_TIMER);
        mox_write8(SCREEN_ATTACK_OWNER, screen_attack ? 2 : 0);
        mox_write16(FIGHTER + OBJ_X_INT, uint16_t(X + 7 + index));
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(HEIGHT - 30));
        mox_write16(FIGHTER + OBJ_DEPTH_INT, uint16_t(DEPTH + 9));
        mox_write8(FIGHTER + OBJ_ORIENT, screen_attack ? 0x00 : 0x08);
        ASSERT_TRUE(task().returned());
        EXPECT_EQ(mox_read16(EFFECT + OBJ_X_INT), uint16_t(X + 7 + index));
        EXPECT_EQ(mox_read16(EFFECT + OBJ_HEIGHT_INT), uint16_t(HEIGHT - 30));
        EXPECT_EQ(mox_read16(EFFECT + OBJ_DEPTH_INT), DEPTH);
        EXPECT_EQ(mox_read8(EFFECT + OBJ_ORIENT), screen_attack ? 0x00u : 0x08u);
        EXPECT_EQ(mox_read16(EFFECT + OBJ_FLAGS) & 0x8010, 0x8010u);
        EXPECT_TRUE(ticked(REGISTER));
        if (screen_attack) {
            EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_INDEX), index);
            EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_TIMER), timer);
        } else {
            // Timer 1 at the start: on to the next frame with its duration.
            ASSERT_EQ(timer, 1u);
            EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_INDEX), index + 1u);
            EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_TIMER), mox_read8(script + 2 + 6 * (index + 1)));
            mox_write8(EFFECT + OBJ_FRAME_TIMER, 1);
        }
    }
}

// In the executor's frame: the fighter's state-6 handler in the last game
// frame of frame 2 starts the effect, whose task runs in the same frame
// (small-pool slots after the player objects): the fighter's x and height,
// its script's first step and the display registration.
TEST_F(CJumpEffectTest, TheEffectsFirstRunIsInTheFrameItStarts) {
    airborne(60);
    fill_canaries();
    watch();
    ASSERT_TRUE(call(sub_132936).returned());
    EXPECT_TRUE(ticked(0x108FCB));
    EXPECT_TRUE(ticked(fc::JUMP_EFFECT_TASK));
    EXPECT_TRUE(ticked(REGISTER));
    EXPECT_EQ(mox_read32(EFFECT + OBJ_OWNER), FIGHTER);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_AIR_ATTACK);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 3u);
    EXPECT_EQ(mox_read16(EFFECT + OBJ_X_INT), mox_read16(FIGHTER + OBJ_X_INT));
    EXPECT_EQ(mox_read16(EFFECT + OBJ_HEIGHT_INT), mox_read16(FIGHTER + OBJ_HEIGHT_INT));
    EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_INDEX), 1u);
}

// The fighter out of state 6, or at frame index 0: the slot's flags 0 and
// its palette slot released (one reference less), no step, not displayed.
TEST_F(CJumpEffectTest, TheEffectEndsUndisplayedWhenTheFighterLeavesState6OrFrame0) {
    struct row {
        uint8_t state, index;
    };
    for (const row &c : {row{STATE_STAND_JUMP, 2}, row{fc::STATE_AIR_MOVE, 1}, row{STATE_AIR_ATTACK, 0}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " index " << int(c.index));
        SetUp();
        ASSERT_TRUE(start().returned());
        ASSERT_EQ(palette_references(), 1u);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write16(FIGHTER + OBJ_X_INT, uint16_t(X + 3));
        ASSERT_TRUE(task().returned());
        EXPECT_EQ(mox_read16(EFFECT + OBJ_FLAGS), 0u);
        EXPECT_EQ(palette_references(), 0u);
        EXPECT_TRUE(ticked(RELEASE));
        EXPECT_FALSE(ticked(REGISTER));
        EXPECT_EQ(mox_read8(EFFECT + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(mox_read16(EFFECT + OBJ_X_INT), uint16_t(X + 3));
    }
}

}  // namespace
