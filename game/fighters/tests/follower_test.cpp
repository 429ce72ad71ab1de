// The follower, spawned for a fighter of any module (here one with another
// module's handler) and run by the executor's call of its task.
#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10601E);
V60_EXTERN(sub_106086);

namespace fighters_test {
namespace {

constexpr uint32_t OTHER_FIGHTER_HANDLER = 0x108791;

class FollowerTest : public ReactionTest {
  protected:
    void SetUp() override {
        ReactionTest::SetUp();
        for (uint32_t k = 0; k < 3; k++)
            lay_script(ANIM_FOLLOWER + FOLLOWER_SCRIPT_STEP * k,
                       {{uint8_t(4 + k), 0, 0, uint16_t(120 + k)}, {3, 0, 0, uint16_t(130 + k)}});
        lay_script(ANIM_FOLLOWER + FOLLOWER_SCRIPT_STEP * 3, {{5, 0, 0, 140}});
        mox_write32(FIGHTER + OBJ_HANDLER, OTHER_FIGHTER_HANDLER);
    }
    static unsigned refs(uint8_t slot) { return mox_read8(display::PALETTE_SLOT_COUNTS + slot); }
    uint32_t spawn() {
        cpu.r[20] = FIGHTER;
        fill_canaries();
        cpu.r[20] = FIGHTER;
        const auto run = call(sub_10601E);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], FIGHTER);
        EXPECT_EQ(cpu.r[19], FIGHTER);
        return SMALL_OBJECT_POOL;
    }
    void run_task(uint32_t follower) {
        cpu.r[20] = follower;
        const auto run = call(sub_106086);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], follower);
    }
};

// The record: active with the task, owner the fighter, saved x the
// fighter's x and the fixed depth and height wherever the fighter is, the
// first script at timer 1, three looks to come, palette 241 at +22 and +140
// with its slot at +24 and +144, taken twice; r0 the slot.
TEST_F(FollowerTest, TheFollowerIsSpawnedUnderTheFighter) {
    for (auto [depth, height] : {std::pair{0x1060, 0x1000}, std::pair{0x10A0, 0x0F80}}) {
        SetUp();
        mox_write16(FIGHTER + OBJ_X_INT, 0x1345);
        mox_write16(FIGHTER + OBJ_DEPTH_INT, uint16_t(depth));
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(height));
        const uint32_t f = spawn();
        EXPECT_EQ(mox_read16(f + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(f + OBJ_HANDLER), FOLLOWER_TASK);
        EXPECT_EQ(mox_read32(f + OBJ_OWNER), FIGHTER);
        EXPECT_EQ(mox_read16(f + OBJ_SAVED_X), 0x1345u);
        EXPECT_EQ(mox_read16(f + OBJ_SAVED_DEPTH), FOLLOWER_DEPTH);
        EXPECT_EQ(mox_read16(f + OBJ_SAVED_HEIGHT), FOLLOWER_HEIGHT);
        EXPECT_EQ(mox_read32(f + OBJ_ANIM), ANIM_FOLLOWER);
        EXPECT_EQ(mox_read8(f + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(mox_read8(f + OBJ_COUNTER), FOLLOWER_LOOKS);
        EXPECT_EQ(mox_read16(f + OBJ_PALETTE_ID), FOLLOWER_PALETTE);
        EXPECT_EQ(mox_read16(f + OBJ_PART2_PALETTE_ID), FOLLOWER_PALETTE);
        const uint8_t slot = mox_read8(f + OBJ_PALETTE_SLOT);
        EXPECT_EQ(mox_read8(f + OBJ_PART2_PALETTE_SLOT), slot);
        EXPECT_EQ(refs(slot), 2u);
        EXPECT_EQ(cpu.r[0], slot);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_HANDLER), OTHER_FIGHTER_HANDLER);
    }
}

// A full small pool: nothing spawned, r20 back, r0 0 as the allocator leaves it.
TEST_F(FollowerTest, AFullPoolSpawnsNothing) {
    fill_small_pool();
    const auto before = mox_read16(SMALL_OBJECT_POOL + OBJ_FLAGS);
    spawn();
    EXPECT_EQ(cpu.r[0], 0u);
    EXPECT_EQ(mox_read16(SMALL_OBJECT_POOL + OBJ_FLAGS), before);
    EXPECT_NE(mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER), FOLLOWER_TASK);
}

// The task: while its count runs it copies the fighter's vel_height and
// orient; it holds frame 0 (timer + 1 against the step) while the fighter's
// +57 is 0; at +57 of 8 or more the next script from frame 0, the height's
// fraction cleared, one look less; at the last look it stops following
// (nothing copied, no vertical move) and goes on being shown.
TEST_F(FollowerTest, TheTaskFollowsAndTakesTheNextLook) {
    const uint32_t f = spawn();
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
    mox_write8(FIGHTER + OBJ_ORIENT, 8);
    mox_write8(FIGHTER + OBJ_COUNTER, 0);
    mox_write8(f + OBJ_FRAME_TIMER, 3);
    const uint16_t height = mox_read16(f + OBJ_SAVED_HEIGHT);
    run_task(f);
    EXPECT_EQ(mox_read16(f + OBJ_VEL_HEIGHT), 0x0100u);
    EXPECT_EQ(mox_read8(f + OBJ_ORIENT), 8u);
    EXPECT_EQ(mox_read8(f + OBJ_FRAME_TIMER), 3u);  // held at frame 0
    EXPECT_EQ(mox_read8(f + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read16(f + OBJ_HEIGHT_INT), uint16_t(height + 1));
    // A window of 1-7: not held.
    mox_write8(FIGHTER + OBJ_COUNTER, 5);
    run_task(f);
    EXPECT_EQ(mox_read8(f + OBJ_FRAME_TIMER), 2u);
    // The window's first frame, three times: the next scripts, then done.
    for (unsigned look = 1; look <= 3; look++) {
        SCOPED_TRACE(look);
        mox_write8(FIGHTER + OBJ_COUNTER, 8);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(0x0200 + look));
        const uint16_t before = mox_read16(f + OBJ_SAVED_HEIGHT);
        run_task(f);
        EXPECT_EQ(mox_read32(f + OBJ_ANIM), ANIM_FOLLOWER + FOLLOWER_SCRIPT_STEP * look);
        EXPECT_EQ(mox_read8(f + OBJ_COUNTER), FOLLOWER_LOOKS - look);
        // From frame 0 at timer 1: the step moves on at once (the last
        // script has one frame).
        EXPECT_EQ(mox_read8(f + OBJ_FRAME_INDEX), look < 3 ? 1u : 0u);
        EXPECT_EQ(mox_read16(f + OBJ_VEL_HEIGHT), 0x0200u + look);
        EXPECT_EQ(mox_read16(f + OBJ_HEIGHT_INT), look < 3 ? uint16_t(before + 2) : before);
        EXPECT_EQ(mox_read16(f + OBJ_HEIGHT), look < 3 ? 256u * look : 0u);
    }
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0700);
    mox_write8(FIGHTER + OBJ_ORIENT, 0);
    run_task(f);
    EXPECT_EQ(mox_read32(f + OBJ_ANIM), ANIM_FOLLOWER + FOLLOWER_SCRIPT_STEP * 3);
    EXPECT_EQ(mox_read16(f + OBJ_VEL_HEIGHT), 0x0203u);
    EXPECT_EQ(mox_read8(f + OBJ_ORIENT), 8u);
    EXPECT_NE(mox_read16(f + OBJ_FLAGS) & 0x8000, 0u);
    EXPECT_EQ(mox_read32(f + OBJ_HANDLER), FOLLOWER_TASK);
}

}  // namespace
}  // namespace fighters_test
