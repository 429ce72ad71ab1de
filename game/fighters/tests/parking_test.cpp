// The parking at a fixed spot, for a fighter and for an actor_pool enemy,
// and fighter B's stage exit with state 65, on the reactions' fixture.
#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1068C4);

namespace fighters_test {
namespace {

constexpr uint32_t ENEMY = ACTOR_POOL + 320 * 3;

class ParkingTest : public ReactionTest {
  protected:
    void SetUp() override {
        ReactionTest::SetUp();
        lay_script(ANIM_STAGE_EXIT, {{3, 0, 0, 110}, {4, 0, 0, 111}});
    }
    static unsigned refs(uint8_t slot) { return mox_read8(display::PALETTE_SLOT_COUNTS + slot); }
    // The object with a palette id of its own and a slot referenced for it.
    void own_palette(uint32_t object, uint16_t id) {
        mox_write16(object + OBJ_PALETTE_ID, id);
        cpu.r[0] = id;
        call(v60_find_code(0x1336F1));
        mox_write8(object + OBJ_PALETTE_SLOT, uint8_t(cpu.r[0]));
    }
};

// x 0x196F goes left (0x1950, bit 6), 0x1970 and 0x8000 right (0x1990, bit
// 7), set by a long bit-set on the odd 0x20AD55 with the other bits kept;
// depth + 8, height 0x1030, the old id and slot kept at +142/+145 and still
// referenced, 355's slot taken, sound 217; the same for an enemy.
TEST_F(ParkingTest, ParksAtTheSpotByItsX) {
    struct row {
        uint32_t object;
        uint16_t x, parked;
        unsigned bit;
    };
    const row rows[] = {{FIGHTER, 0x196F, 0x1950, 6}, {FIGHTER, 0x1970, 0x1990, 7}, {FIGHTER, 0x8000, 0x1990, 7},
                        {ENEMY, 0x196F, 0x1950, 6}, {ENEMY, 0x1970, 0x1990, 7}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << c.object << " " << c.x);
        SetUp();
        own_palette(c.object, 247);
        const uint8_t old_slot = mox_read8(c.object + OBJ_PALETTE_SLOT);
        const unsigned old_refs = refs(old_slot);
        mox_write32(SPOT_BITS, 0x81000001);
        mox_write16(c.object + OBJ_X_INT, c.x);
        mox_write16(c.object + OBJ_DEPTH_INT, 0x1070);
        mox_write16(c.object + OBJ_HEIGHT_INT, 0x1040);
        mox_write16(c.object + OBJ_GROUND, 0x1290);
        cpu.r[20] = c.object;
        const auto run = call(sub_1068C4);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], c.object);
        EXPECT_EQ(mox_read16(c.object + OBJ_X_INT), c.parked);
        EXPECT_EQ(mox_read32(SPOT_BITS), 0x81000001u | (1u << c.bit));
        EXPECT_EQ(mox_read16(c.object + OBJ_DEPTH_INT), 0x1078u);
        EXPECT_EQ(mox_read16(c.object + OBJ_HEIGHT_INT), PARKING_HEIGHT);
        EXPECT_EQ(mox_read16(c.object + OBJ_PART3_PALETTE_ID), 247u);
        EXPECT_EQ(mox_read8(c.object + OBJ_PART3_PALETTE_SLOT), old_slot);
        EXPECT_EQ(refs(old_slot), old_refs);
        EXPECT_EQ(mox_read16(c.object + OBJ_PALETTE_ID), PARKED_PALETTE);
        EXPECT_NE(mox_read8(c.object + OBJ_PALETTE_SLOT), old_slot);
        EXPECT_EQ(refs(mox_read8(c.object + OBJ_PALETTE_SLOT)), 1u);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{PARKING_SOUND}));
    }
}

// fighter_update on stage 9 deep below: parked, state 65 with the exit's
// script, output 0xFFFF, the long at +82 cleared, the frame through the
// frame tail alone (no gravity); at frame 0 timer 2 the output 0, 355 given
// up, the own id and slot back (its count as before), +145 0, and the
// leave-play tail's entry.
TEST_F(ParkingTest, TheStageExitParksRunsTheScriptAndLeaves) {
    own_palette(FIGHTER, 247);
    const uint8_t own_slot = mox_read8(FIGHTER + OBJ_PALETTE_SLOT);
    const unsigned own_refs = refs(own_slot);
    mox_write8(STAGE_NUMBER, 9);
    mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, 0x1031);
    mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, 0x1031);
    mox_write16(FIGHTER + OBJ_X_INT, 0x1800);
    mox_write16(FIGHTER + OBJ_SAVED_X, 0x1800);
    mox_write32(FIGHTER + OBJ_VEL_HEIGHT, 0x02000300);
    mox_write8(FIGHTER + OBJ_CONTACT, 0);
    const auto run = frame();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(b(OBJ_STATE), STATE_STAGE_EXIT);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_STAGE_EXIT);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_HEIGHT), 0u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), PARKED_PALETTE);
    EXPECT_EQ(b(OBJ_CLASS), 0xFFu);
    EXPECT_FALSE(ticked(GRAVITY));
    EXPECT_TRUE(ticked(FRAME_TAIL));
    EXPECT_TRUE(probe_addresses().empty());
    const uint8_t parked = mox_read8(FIGHTER + OBJ_PALETTE_SLOT);
    const unsigned parked_refs = refs(parked);
    EXPECT_EQ(refs(own_slot), own_refs);  // still referenced while parked
    // On to the end of the script, where the fighter leaves play through the
    // leave-play tail (r23 = 0: +145 is not released there).
    const uint8_t part2_slot = mox_read8(FIGHTER + OBJ_PART2_PALETTE_SLOT);
    int k = 0;
    for (; k < 40 && (mox_read16(FIGHTER + OBJ_FLAGS) & 0x8000); k++) {
        const auto r = frame();
        EXPECT_TRUE(r.returned());
        if (mox_read16(FIGHTER + OBJ_FLAGS) & 0x8000) {
            EXPECT_FALSE(ticked(GRAVITY));
        }
    }
    ASSERT_LT(k, 40);
    EXPECT_TRUE(ticked(0x106F87));
    EXPECT_EQ(mox_read8(mox_read32(PLAYER + PLAYER_CONTROL_WORD)) & 2, 2u);  // the control byte's bit 1: out of play
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_PALETTE_ID), 247u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), 0u);
    // The own slot came back to +24, and leaving gave back the slots of +24
    // and +144.
    EXPECT_EQ(refs(own_slot), own_refs - 1 - (part2_slot == own_slot));
    EXPECT_EQ(refs(parked), parked_refs - 1);
}

}  // namespace
}  // namespace fighters_test
