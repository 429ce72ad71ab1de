// The screen-wide attack's start: the owner claimed after the long is
// cleared, the sequence object installed in effect_object without touching
// its other fields, the character's sequence slot reached with r20 =
// effect_slot_1, and the sparks thrown from the character's list.
#include <map>
#include <vector>

#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_11C9AD);
V60_EXTERN(sub_11DCEB);

namespace {

using namespace stage_test;
using guest_test::registers;

constexpr uint32_t LIST = 0x150000;

const std::vector<spark_entry> SPEEDS = {
    {0x0301, -0x0207, 0x0133}, {-0x0145, 0x00F3, -0x0411}, {0x7FF1, -0x8000, 0x0007}, {-0x0009, 0x0011, -0x0101}};

class AttackStart : public AttackTest {
  protected:
    void lay_tables() {
        for (unsigned c = 0; c < 4; c++) {
            guest_test::put16(SCREEN_ATTACK_PARAM_TABLE + 2 * c, uint16_t(0x0A05 + 0x0F01 * c));
            lay_timing(c, uint16_t(48 + 3 * c), uint16_t(90 + 7 * c));
        }
    }
    // The start called as a special start calls it: back at its caller with
    // r20 = r19 = the fighter and r21 the record.
    void start_attack() {
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        EXPECT_TRUE(call(sub_11C9AD).returned());
        EXPECT_EQ(cpu.r[20], FIGHTER);
        EXPECT_EQ(cpu.r[19], FIGHTER);
        EXPECT_EQ(cpu.r[21], RECORD);
    }
    void fill_effect_slots() {
        for (uint32_t b = 0; b < 4 * OBJECT_SLOT_SIZE; b++) mox_write8(EFFECT_OBJECT + b, uint8_t(0xA5 ^ b));
    }
};

TEST_F(AttackStart, ClaimsTheAttackInstallsTheSequenceObjectAndRunsTheCharactersSlot) {
    for (unsigned c = 0; c < 4; c++) {
        SCOPED_TRACE(c);
        SetUp();
        lay_tables();
        lay_spark_list(c, LIST, 4, 21, -40, SPEEDS);
        fill_effect_slots();
        mox_write32(SCREEN_ATTACK_OWNER, 0x5A5A5A5A);  // owner, buffer mode, timer
        mox_write8(MARKER_TIMER, 9);
        mox_write8(RECORD + PR_CHARACTER, uint8_t(c));
        mox_write8(ACTIVE_PLAYER_COUNT, 1);
        fill_canaries();
        start_attack();
        // The loop's own registers, the allocator's and the palette slot's;
        // the pillars' loop registers and the ground placement's.
        if (c == 3)
            expect_changed({0, 1, 6, 7, 8, 10, 15, 18, 19}, {0, 1, 2, 3, 6, 7, 8, 10, 11, 12, 15, 18, 19});
        else
            expect_changed({0, 1, 6, 7, 8, 10, 18, 19}, {0, 1, 2, 3, 6, 7, 8, 10, 11, 18, 19});
        // The long cleared first, then the owner.
        EXPECT_EQ(mox_read32(SCREEN_ATTACK_OWNER), PLAYER_TWO);
        EXPECT_EQ(mox_read8(MARKER_TIMER), 0u);
        EXPECT_EQ(mox_read8(SCREEN_ATTACK_CHARACTER), c);
        EXPECT_EQ(mox_read16(SCREEN_ATTACK_PARAM), 0x0A05 + 0x0F01 * c);
        // The slot's sequence with the effect slot, the fighter and the
        // record: the sweep and the strikes set up their main object in it,
        // the sinking figures fill the effect slot (and clear effect_object's +110), the pillars stand
        // one pillar per player in the first free record, before the sparks.
        std::map<uint32_t, uint8_t> written = {
            {0, 0x00}, {1, 0x80}, {2, 0x45}, {3, 0xCC}, {4, 0x11}, {5, 0x00},
            {56, uint8_t(48 + 3 * c)}, {57, 0}, {58, uint8_t(90 + 7 * c)}, {59, 0}, {70, 0}, {71, 0},
            {108, 4}, {109, 0}};
        uint32_t unwritten = (c < 2 ? 1 : 4) * OBJECT_SLOT_SIZE;
        if (c == 2) {
            EXPECT_TRUE(sequence_calls.empty());
            EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), FIGURE_MAIN);
            EXPECT_EQ(mox_read32(EFFECT_SLOT_3 + OBJ_HANDLER), FIGURE_FLASH);
            written[OBJ_VARIANT] = 0;
            unwritten = OBJECT_SLOT_SIZE;
        } else if (c == 3) {
            EXPECT_TRUE(sequence_calls.empty());
            EXPECT_EQ(mox_read32(small_record(0) + OBJ_HANDLER), PILLAR_HANDLER);
            EXPECT_EQ(mox_read32(small_record(1) + OBJ_HANDLER), SPARK_FIRST_STAGE);
            EXPECT_EQ(mox_read8(SCREEN_ATTACK_PHASE), 1u);
        } else {
            EXPECT_TRUE(sequence_calls.empty());
            EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), c == 0 ? SWEEP_OBJECT : STRIKE_OBJECT);
        }
        // effect_object: these fields and no other byte.
        for (uint32_t b = 0; b < unwritten; b++) {
            const auto w = written.find(b);
            EXPECT_EQ(mox_read8(EFFECT_OBJECT + b), w != written.end() ? w->second : uint8_t(0xA5 ^ b)) << b;
        }
    }
}

TEST_F(AttackStart, ThrowsOneSparkPerListEntryNumberedDownToOne) {
    struct case_ {
        const char *name;
        uint8_t orient;
        int16_t x_offset;  // as added to the fighter's x
    } cases[] = {{"facing right", 0x00, 21}, {"facing left", 0x08, -21}, {"other orient bits", 0xF7, 21}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        lay_tables();
        lay_spark_list(1, LIST, 4, 21, -40, SPEEDS);
        mox_write8(RECORD + PR_CHARACTER, 1);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        start_attack();
        for (unsigned k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            const uint32_t s = small_record(k);
            const spark_entry &e = SPEEDS[k];
            EXPECT_EQ(mox_read16(s + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(mox_read32(s + OBJ_HANDLER), SPARK_FIRST_STAGE);
            EXPECT_EQ(mox_read16(s + OBJ_X_INT), uint16_t(FIGHTER_X + c.x_offset));
            EXPECT_EQ(mox_read16(s + OBJ_DEPTH_INT), FIGHTER_DEPTH);
            EXPECT_EQ(mox_read16(s + OBJ_HEIGHT_INT), uint16_t(FIGHTER_HEIGHT - 40));
            EXPECT_EQ(mox_read16(s + OBJ_VEL_X), uint16_t(e.vx));
            EXPECT_EQ(mox_read16(s + OBJ_TARGET_VEL_X), uint16_t(e.vx >> 3));
            EXPECT_EQ(mox_read16(s + OBJ_VEL_DEPTH), uint16_t(e.vd - (e.vd >> 3)));
            EXPECT_EQ(mox_read16(s + OBJ_TARGET_VEL_DEPTH), uint16_t(e.vd >> 3));
            EXPECT_EQ(mox_read16(s + OBJ_VEL_HEIGHT), uint16_t(e.vh));
            EXPECT_EQ(mox_read16(s + OBJ_TARGET_VEL_HEIGHT), 0u);
            EXPECT_EQ(mox_read16(s + OBJ_ACCEL_X), 0u);
            EXPECT_EQ(mox_read16(s + OBJ_ACCEL_DEPTH), 40u);
            EXPECT_EQ(mox_read16(s + OBJ_ACCEL_HEIGHT), 40u);
            EXPECT_EQ(mox_read8(s + OBJ_VARIANT), 4 - k);
            EXPECT_EQ(mox_read32(s + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * 4076);
            EXPECT_EQ(mox_read16(s + OBJ_SPRITE_ID), 0u);
            EXPECT_EQ(mox_read16(s + OBJ_PALETTE_ID), 203u);
            EXPECT_EQ(mox_read8(s + OBJ_FRAME_TIMER), 0u);
            EXPECT_EQ(mox_read16(s + OBJ_COUNTDOWN), 0u);
        }
        EXPECT_EQ(mox_read16(small_record(4) + OBJ_FLAGS), 0u);
        // One palette reference per spark.
        EXPECT_EQ(references(SPARK_PALETTE), 4u);
    }
}

TEST_F(AttackStart, AFullPoolStopsTheSparksAndWritesNothingPastIt) {
    for (unsigned free : {0u, 3u}) {
        SCOPED_TRACE(free);
        SetUp();
        lay_tables();
        // Character 1's sequence takes no pool record.
        lay_spark_list(1, LIST, 12, 5, 5, std::vector<spark_entry>(12, {0x10, 0x20, 0x30}));
        mox_write8(RECORD + PR_CHARACTER, 1);
        fill_pool();
        for (unsigned k = 0; k < free; k++) free_record(k);
        guard_statistics();
        fill_canaries();
        start_attack();
        EXPECT_EQ(cpu.r[8], 12 - free);  // the count left
        for (unsigned k = 0; k < free; k++) EXPECT_EQ(mox_read8(small_record(k) + OBJ_VARIANT), 12 - k);
        EXPECT_EQ(mox_read8(EFFECT_OBJECT + EFFECT_SPARK_COUNT), 12u);
        EXPECT_EQ(mox_read32(small_record(free) + OBJ_HANDLER), FILLER_HANDLER);
        EXPECT_TRUE(statistics_untouched());
    }
}

// A count of 0 is counted down before it is tested: the loop fills the pool.
TEST_F(AttackStart, ACountOfZeroThrowsSparksUntilThePoolIsFull) {
    lay_tables();
    lay_spark_list(3, LIST, 0, 5, 5, std::vector<spark_entry>(SMALL_POOL_SLOTS, {0x10, 0x20, 0x30}));
    mox_write8(RECORD + PR_CHARACTER, 3);
    guard_statistics();
    start_attack();
    for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) {
        EXPECT_EQ(mox_read32(small_record(k) + OBJ_HANDLER), SPARK_FIRST_STAGE) << k;
        EXPECT_EQ(mox_read8(small_record(k) + OBJ_VARIANT), uint8_t(0 - k)) << k;
    }
    EXPECT_EQ(cpu.r[8], uint32_t(0 - SMALL_POOL_SLOTS));
    EXPECT_EQ(mox_read16(EFFECT_OBJECT + EFFECT_SPARK_COUNT), 0u);
    EXPECT_TRUE(statistics_untouched());
}

// The byte after the slots is one instruction with no effect.
TEST_F(AttackStart, TheByteAfterTheSlotsChangesNothing) {
    fill_canaries();
    cpu.target = 0x123456;
    const auto run = call(sub_11DCEB);
    EXPECT_EQ(run.ticks, 1u);
    EXPECT_EQ(run.target, 0x123456u);
    EXPECT_TRUE(changed_registers().empty());
    EXPECT_TRUE(ram_changes().empty());
}

}  // namespace
