// Fighter B's held, recolour, lying, zone and pose states, each through its
// state's slot (the zone bounce from its entry), on the reactions' fixture.
#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_106EC0);
V60_EXTERN(sub_106A5A);

namespace fighters_test {
namespace {

using guest_test::put16;

constexpr uint32_t HITTER = OBJECT_SLOTS + 160 * 9;

class LyingTest : public ReactionTest {
  protected:
    void SetUp() override {
        ReactionTest::SetUp();
        lay_script(ANIM_ZONE_BOUNCE, {{5, 0, 0, 100}});
        lay_script(ANIM_ZONE_LANDING, {{4, 0, 0, 101}, {3, 0, 0, 102}});
        const uint16_t ids[4] = {242, 247, 0, 253};
        for (uint32_t k = 0; k < 4; k++) put16(RECOLOUR_PALETTE_TABLE + 2 * k, ids[k]);
    }
    static unsigned refs(uint8_t slot) { return mox_read8(display::PALETTE_SLOT_COUNTS + slot); }
};

// State 27: held in the air (timer + 1, the x speeds kept), on the ground
// the x speeds cleared on every frame, the stand at frame 0 timer 2,
// untouchable 120, or 60 in the alternate stage mode.
TEST_F(LyingTest, LyingHoldsInTheAirAndGetsUpUntouchable) {
    pose(STATE_LYING, 1, 3, false);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01800200);
    handler(STATE_LYING);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(s8(OBJ_FRAME_TIMER), 4u);
    EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0x01800200u);
    for (uint8_t index : {1, 0}) {
        SetUp();
        pose(STATE_LYING, index, 3);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01800200);
        handler(STATE_LYING);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 3u);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(s8(OBJ_UNTOUCHABLE), 0u);
    }
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        SetUp();
        pose(STATE_LYING, 0, 2);
        mox_write8(ALTERNATE_STAGE_MODE, mode);
        handler(STATE_LYING, STAND);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_UNTOUCHABLE), mode ? 60u : 120u);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(at_stop_registers()[0] & 0xFF, mode ? 60u : 120u);
    }
}

// The zone bounce: sound 163, state 59 at -896 with the x target halved
// and the x kept at +100, falling into state 59's handler; the shadow hidden
// once not rising; at frame 0 timer 2 the drop into the zone (the real
// sub_13511A: height to the ground, x speeds 0), output 6, the x restored
// everywhere, state 60; state 60 gets up untouchable 120, the shadow back.
TEST_F(LyingTest, TheZoneBounceDropsIntoTheZoneAndGetsUp) {
    pose(44, 0, 1);
    mox_write16(FIGHTER + OBJ_X_INT, 0x1234);
    mox_write16(FIGHTER + OBJ_TARGET_VEL_X, uint16_t(-5));
    mox_write32(FIGHTER + ACTOR_TASK2_FLAGS, 0x00010000);
    frame_registers();
    watch(END_FRAME);
    const auto run = call(sub_106EC0);
    EXPECT_TRUE(run.returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(sounds(), (std::vector<unsigned>{ZONE_SOUND}));
    EXPECT_EQ(s8(OBJ_STATE), STATE_ZONE_BOUNCE);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_ZONE_BOUNCE);
    EXPECT_EQ(s16(OBJ_VEL_HEIGHT), -896);
    EXPECT_EQ(s16(OBJ_TARGET_VEL_X), -3);
    EXPECT_EQ(at_stop(OBJ_PREV_GROUND, 2), 0x1234u);
    EXPECT_EQ(at_stop(ACTOR_TASK2_FLAGS, 4), 0x00010000u);  // still rising: the shadow stays

    // Not rising: bit 11 of the long at +160, the rest kept.
    SetUp();
    pose(STATE_ZONE_BOUNCE, 1, 3, false);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0);
    mox_write32(FIGHTER + ACTOR_TASK2_FLAGS, 0x00010000);
    handler(STATE_ZONE_BOUNCE);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop(ACTOR_TASK2_FLAGS, 4), 0x00010800u);
    EXPECT_EQ(s8(OBJ_STATE), STATE_ZONE_BOUNCE);

    // The drop at frame 0 timer 2.
    SetUp();
    pose(STATE_ZONE_BOUNCE, 0, 2, false, ANIM_ZONE_BOUNCE);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x200);
    mox_write16(FIGHTER + OBJ_PREV_GROUND, 0x1456);
    mox_write16(FIGHTER + OBJ_X_INT, 0x1500);
    mox_write16(FIGHTER + OBJ_GROUND, SAVED_HEIGHT);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
    mox_write8(SEQUENCE_STEP, 8);
    handler(STATE_ZONE_BOUNCE);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(s8(OBJ_STATE), 60u);
    EXPECT_EQ(s8(OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(s8(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), ANIM_ZONE_LANDING);
    EXPECT_EQ(at_stop(OBJ_DEPTH_INT, 2), 4375u);
    EXPECT_EQ(at_stop(OBJ_HEIGHT_INT, 2), SAVED_HEIGHT);
    EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
    for (uint32_t field : {OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X}) EXPECT_EQ(at_stop(field, 2), 0x1456u) << field;
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 6u);
    EXPECT_EQ(s8(OBJ_UNTOUCHABLE), 0u);

    // State 60's get-up.
    SetUp();
    pose(60, 0, 2);
    mox_write32(FIGHTER + ACTOR_TASK2_FLAGS, 0x00010800);
    handler(60, STAND);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(s8(OBJ_UNTOUCHABLE), 120u);
    EXPECT_EQ(at_stop(ACTOR_TASK2_FLAGS, 4), 0x00010000u);
}

// State 55: at frame 1 timer 2 placed at the hitter's saved x + 38, or - 38
// when it faces toward negative x, with its saved depth and height; frame 2
// or another timer: nothing; frame 0 timer 2: knocked down (request 14)
// into state 44's handler in the same frame. Flags bit 9 cleared always.
TEST_F(LyingTest, HeldInFrontIsPlacedByTheHitterThenKnockedDown) {
    for (uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        pose(55, 1, 2);
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, 9);
        mox_write8(HITTER + OBJ_ORIENT, orient);
        mox_write16(HITTER + OBJ_SAVED_X, 0x1400);
        mox_write16(HITTER + OBJ_SAVED_DEPTH, 0x1077);
        mox_write16(HITTER + OBJ_SAVED_HEIGHT, 0x0FEE);
        handler(55);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_X_INT, 2), orient ? 0x1400u - 38 : 0x1400u + 38);
        EXPECT_EQ(at_stop(OBJ_DEPTH_INT, 2), 0x1077u);
        EXPECT_EQ(at_stop(OBJ_HEIGHT_INT, 2), 0x0FEEu);
        EXPECT_EQ(at_stop(OBJ_FLAGS, 2), 0x8100u);
        EXPECT_EQ(at_stop_registers()[15], HITTER);
    }
    for (auto [index, timer] : {std::pair{2, 2}, std::pair{1, 3}}) {
        SetUp();
        pose(55, uint8_t(index), uint8_t(timer));
        mox_write16(FIGHTER + OBJ_X_INT, 0x1111);
        handler(55);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_X_INT, 2), 0x1111u);
        EXPECT_EQ(s8(OBJ_STATE), 55u);
    }
    SetUp();
    pose(55, 0, 2);
    handler(55);
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(KNOCK_BACK));
    EXPECT_TRUE(ticked(0x106A2F));
    EXPECT_EQ(s8(OBJ_STATE), 44u);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4u);
}

// State 56: each frame up to the 22nd counts on and shows entry (count >> 1)
// AND 3 of the table, 0 standing for the own id at +58, one slot released
// and one taken; the 23rd frame restores the own palette and knocks down;
// every palette slot's count ends level.
TEST_F(LyingTest, TheRecolourFlickersThenRestoresAndKnocksDown) {
    pose(56, 1, 3);
    mox_write16(FIGHTER + OBJ_PALETTE_ID, 222);
    mox_write16(FIGHTER + STATE_PARAM, 222);
    mox_write8(FIGHTER + OBJ_COUNTER, 0);
    cpu.r[0] = 222;
    call(v60_find_code(0x1336F1));
    mox_write8(FIGHTER + OBJ_PALETTE_SLOT, uint8_t(cpu.r[0]));
    const uint8_t own_slot = uint8_t(cpu.r[0]);
    std::vector<uint8_t> before(64);
    for (unsigned s = 0; s < 64; s++) before[s] = uint8_t(refs(uint8_t(s)));
    const uint16_t ids[4] = {242, 247, 222, 253};
    for (unsigned count = 1; count <= 22; count++) {
        SCOPED_TRACE(count);
        pose(56, 1, 3);
        handler(56);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(b(OBJ_COUNTER), count);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), ids[(count >> 1) & 3]);
        EXPECT_EQ(s8(OBJ_STATE), 56u);
    }
    pose(56, 1, 3);
    handler(56);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), 222u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PALETTE_SLOT), own_slot);
    EXPECT_EQ(s8(OBJ_STATE), 44u);
    EXPECT_TRUE(ticked(KNOCK_BACK));
    for (unsigned s = 0; s < 64; s++) EXPECT_EQ(refs(uint8_t(s)), before[s]) << s;
}

// The palette restore on its own, for any fighter: the slot at +24 given up,
// the id at +58 put in and its slot taken.
TEST_F(LyingTest, ThePaletteRestoreGivesTheSavedIdItsSlot) {
    mox_write16(FIGHTER + OBJ_PALETTE_ID, 355);
    mox_write16(FIGHTER + STATE_PARAM, 247);
    cpu.r[0] = 355;
    call(v60_find_code(0x1336F1));
    const uint8_t parked = uint8_t(cpu.r[0]);
    mox_write8(FIGHTER + OBJ_PALETTE_SLOT, parked);
    const unsigned held = refs(parked);
    cpu.r[20] = FIGHTER;
    const auto run = call(sub_106A5A);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(refs(parked), held - 1);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), 247u);
    EXPECT_EQ(cpu.r[0], mox_read8(FIGHTER + OBJ_PALETTE_SLOT));
    EXPECT_NE(cpu.r[0], parked);
    EXPECT_EQ(refs(uint8_t(cpu.r[0])), 1u);
}

// State 63: frame 1 at timer 2 held (timer + 1) while game_flags bit 7 is
// set, left alone otherwise; frame 0 at timer 2 the stand, untouchable 60.
TEST_F(LyingTest, ThePoseHoldsFrame1WhileTheWalkRuns) {
    for (uint8_t flags : {0x80, 0x7F}) {
        SetUp();
        pose(63, 1, 2);
        mox_write8(GAME_FLAGS, flags);
        handler(63);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), flags == 0x80 ? 3u : 2u);
    }
    SetUp();
    pose(63, 0, 2);
    mox_write8(GAME_FLAGS, 0x80);
    handler(63, STAND);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(s8(OBJ_UNTOUCHABLE), 60u);
}

}  // namespace
}  // namespace fighters_test
