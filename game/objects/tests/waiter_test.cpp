// The section-advance waiter, installed on a record and run by the executor.
#include <gtest/gtest.h>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Installs the waiter on one object record with sub_13383C, then calls sub_132936 once per frame
// until the record's flags word reads 0. The tests count those frames, hold the countdown or the
// end through game globals, and check what the end writes to the section state, the camera target
// and the stage statistics pointer.
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13383C);

namespace {

using namespace objects_test;
using guest_test::registers;

constexpr uint32_t WAITER = slot(8);
constexpr uint16_t TARGET_X = 0x1A40;

class WaiterTest : public ObjectsTest {
  protected:
    // The waiter on a fresh record with the packed wait count; the globals
    // the end writes hold marks.
    void install(uint16_t packed) {
        mox_write16(WAITER + OBJ_FLAGS, 0x8000);
        mox_write16(WAITER + OBJ_WAIT_COUNT, packed);
        // The depth field carries the camera target here; an end with a nonzero section number
        // copies it to CAMERA_TARGET_X.
        mox_write16(WAITER + OBJ_DEPTH_INT, TARGET_X);
        mox_write8(SECTION_STATE, 0x77);
        mox_write16(CAMERA_TARGET_X, 0x0123);
        mox_write32(STAGE_STATS_POINTER, 0x20A010);
        cpu.r[20] = WAITER;
        EXPECT_TRUE(call(sub_13383C).returned());
    }
    // One frame of the executor; true while the waiter is still there.
    bool frame() {
        EXPECT_TRUE(call(sub_132936).returned());
        return mox_read16(WAITER + OBJ_FLAGS) != 0;
    }
    // Frames until the waiter ends (at most limit).
    unsigned frames_to_end(unsigned limit = 5000) {
        // The count starts at 1 because the frame that ends the waiter is counted too. A result
        // equal to limit doesn't prove that it ended.
        unsigned n = 1;
        while (frame() && n < limit) n++;
        return n;
    }
};

TEST_F(WaiterTest, InstallUnpacksTheDelayAndTheSectionState) {
    fill_canaries();
    // The top four bits, 5, go to the state byte; the low twelve, 0x123, become the wait count
    // with 8 added, 299 in all.
    install(0x5123);
    EXPECT_EQ(changed_registers(), (registers{0}));
    EXPECT_EQ(mox_read32(WAITER + OBJ_HANDLER), WAITER_HANDLER);
    EXPECT_EQ(mox_read8(SECTION_WATCH_ACTIVE), 1u);
    EXPECT_EQ(mox_read16(WAITER + OBJ_WAIT_COUNT), 0x123u + 8);
    EXPECT_EQ(mox_read8(WAITER + OBJ_STATE), 5u);
    EXPECT_EQ(mox_read8(WAITER + OBJ_CLASS), 0xFFu);
}

TEST_F(WaiterTest, PackedZeroEndsAfter8FramesLeavingTheSection) {
    install(0);
    // Eight frames bring the count from 8 to 0 with the waiter still present; the end takes a
    // ninth.
    for (unsigned n = 1; n <= 8; n++) ASSERT_TRUE(frame()) << n;
    EXPECT_EQ(mox_read16(WAITER + OBJ_WAIT_COUNT), 0u);
    EXPECT_EQ(mox_read8(SECTION_WATCH_ACTIVE), 1u);
    EXPECT_FALSE(frame());
    EXPECT_EQ(mox_read8(SECTION_WATCH_ACTIVE), 0u);
    // The end moves the pointer on by 2 even when the section number is 0.
    EXPECT_EQ(mox_read32(STAGE_STATS_POINTER), 0x20A012u);
    EXPECT_EQ(mox_read8(SECTION_STATE), 0x77u);
    EXPECT_EQ(mox_read16(CAMERA_TARGET_X), 0x0123u);
    const uint32_t pointer = mox_read32(STAGE_STATS_POINTER);
    EXPECT_TRUE(call(sub_132936).returned());  // the slot is free: nothing runs again
    EXPECT_EQ(mox_read32(STAGE_STATS_POINTER), pointer);
}

TEST_F(WaiterTest, NoCountdownWhileTheGameDrivesOrAScreenAttackRuns) {
    install(0x3004);  // 12 frames of delay
    for (int n = 0; n < 5; n++) ASSERT_TRUE(frame());
    mox_write8(GAME_FLAGS, 0x80);
    for (int n = 0; n < 40; n++) ASSERT_TRUE(frame());
    // Every bit but bit 7 stays set to the end of the test, so the later countdown shows that
    // these bits don't hold it.
    mox_write8(GAME_FLAGS, 0x7F);
    mox_write8(SCREEN_ATTACK_OWNER, 3);
    for (int n = 0; n < 40; n++) ASSERT_TRUE(frame());
    EXPECT_EQ(mox_read16(WAITER + OBJ_WAIT_COUNT), 12u - 5);
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    // Seven counts are left, then one frame for the end.
    EXPECT_EQ(frames_to_end(), 8u);
    EXPECT_EQ(mox_read8(SECTION_STATE), 3u);
    EXPECT_EQ(mox_read16(CAMERA_TARGET_X), TARGET_X);
}

TEST_F(WaiterTest, TheEndWaitsForNoEnemiesAndEqualSpawnCounters) {
    install(0x2000);
    mox_write8(ENEMY_COUNT, 1);
    mox_write16(SPAWN_COUNT, 6);
    mox_write16(SPAWN_TURN_COUNTER, 5);
    // The delay of 8 runs out early in these 100 frames; after that only the end conditions keep
    // the waiter alive.
    for (int n = 0; n < 100; n++) ASSERT_TRUE(frame());
    mox_write8(ENEMY_COUNT, 0);
    for (int n = 0; n < 100; n++) ASSERT_TRUE(frame());
    mox_write16(SPAWN_TURN_COUNTER, 6);
    // Now the counters agree and the enemy count alone must hold the end.
    mox_write8(ENEMY_COUNT, 0x10);
    for (int n = 0; n < 100; n++) ASSERT_TRUE(frame());
    EXPECT_EQ(mox_read8(SECTION_STATE), 0x77u);
    mox_write8(ENEMY_COUNT, 0);
    EXPECT_FALSE(frame());
    EXPECT_EQ(mox_read8(SECTION_STATE), 2u);
    EXPECT_EQ(mox_read16(CAMERA_TARGET_X), TARGET_X);
    EXPECT_EQ(mox_read8(SECTION_WATCH_ACTIVE), 0u);
}

}  // namespace
