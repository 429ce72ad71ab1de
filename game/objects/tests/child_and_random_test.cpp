// Random numbers from random_table, the parent-child copy and the resting
// effect's handler (with the display services' palette slots and registration).
#include <gtest/gtest.h>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Runs guest routines directly: each test writes guest memory, loads the registers a routine works
// from, calls it and checks the registers and memory it leaves. The palette slot manager is reset
// before an object takes a slot, because the tests expect use counts that start from nothing. The
// resting effect's tests share a setup that ties an effect to an owner in the same state. Their
// frame() runs the handler once and tells from the displayed object count whether the effect was
// shown.
V60_EXTERN(sub_091E36);
V60_EXTERN(sub_09A02D);
V60_EXTERN(sub_09AA48);
V60_EXTERN(sub_133665);  // palette slot manager reset
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id

namespace {

using namespace objects_test;
using guest_test::registers;

constexpr uint32_t DISPLAYED_OBJECT_COUNT = 0x20AD08;
// One byte for each palette slot, indexed by slot number, holding how many uses the slot has.
constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;

class ChildAndRandomTest : public ObjectsTest {};

TEST_F(ChildAndRandomTest, RandomNumbersAreReadBySlotAndFrame) {
    struct row {
        uint8_t current_slot;
        uint16_t frame_counter;
        uint32_t index;
    };
    // The index is the low 15 bits of 256 times the slot plus the frame counter. Slot 0x12 and
    // frame 0x0345 give 0x1200 + 0x0345 = 0x1545; slot 0xFF and frame 0x00FF give 0xFFFF, which is
    // cut to 0x7FFF.
    const row cases[] = {
        {0x12, 0x0345, 0x1545},
        {0x90, 0xF000, 0},  // 0x9000 + 0xF000 wraps in 16 bits to 0x8000
        {0x00, 0x7FFF, 0x7FFF},
        {0xFF, 0x00FF, 0x7FFF},
        {0x01, 0x0000, 0x0100},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.index);
        mox_write8(CURRENT_SLOT, c.current_slot);
        mox_write16(FRAME_COUNTER, c.frame_counter);
        const uint32_t entry = RANDOM_TABLE + 4 * c.index;
        // The second call must give the same number, as the routine keeps no running state in RAM:
        // only the slot and the frame choose the entry.
        for (int twice = 0; twice < 2; twice++) {
            fill_canaries();
            EXPECT_TRUE(call(sub_09AA48).returned());
            EXPECT_EQ(cpu.r[1], mox_read32(entry));
            EXPECT_EQ(cpu.r[10], entry + 4);
            EXPECT_EQ(changed_registers(), (registers{1, 10}));
            EXPECT_TRUE(ram_changes().empty());
        }
    }
    // Where no other table lies the synthetic set's numbers differ.
    mox_write8(CURRENT_SLOT, 0x40);
    mox_write16(FRAME_COUNTER, 0);
    EXPECT_TRUE(call(sub_09AA48).returned());
    const uint32_t first = cpu.r[1];
    mox_write16(FRAME_COUNTER, 1);
    EXPECT_TRUE(call(sub_09AA48).returned());
    EXPECT_NE(cpu.r[1], first);
}

constexpr uint32_t PARENT = slot(40), CHILD = slot(150), RECORD = 0x20C200;

TEST_F(ChildAndRandomTest, AChildTakesItsParentsPlacement) {
    EXPECT_TRUE(call(sub_133665).returned());
    // Neighbouring bytes differ, so a field copied from the wrong offset shows. Offset 109, for
    // example, holds 0x40 + 109 = 0xAD.
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) mox_write8(PARENT + k, uint8_t(0x40 + k));
    mox_write8(CHILD + OBJ_SLOT_NUMBER, 150);
    mox_write16(CHILD + OBJ_FLAGS, 0x8000);
    mox_write16(CHILD + OBJ_PALETTE_ID, 57);
    fill_canaries();
    cpu.r[19] = PARENT;
    cpu.r[20] = CHILD;
    cpu.r[18] = RECORD;
    EXPECT_TRUE(call(sub_091E36).returned());
    const auto parent16 = [](uint32_t offset) { return mox_read16(PARENT + offset); };
    // All three depths of the child come from the parent's integer depth, not each from the
    // parent's field of the same name.
    for (uint32_t offset : {OBJ_SAVED_DEPTH, OBJ_DEPTH_INT, OBJ_PREV_DEPTH})
        EXPECT_EQ(mox_read16(CHILD + offset), parent16(OBJ_DEPTH_INT)) << offset;
    EXPECT_EQ(mox_read16(CHILD + OBJ_GROUND), parent16(OBJ_GROUND));
    EXPECT_EQ(mox_read16(CHILD + OBJ_PREV_GROUND), parent16(OBJ_GROUND));
    EXPECT_EQ(mox_read16(CHILD + OBJ_PART2_PALETTE_ID), 57u);
    EXPECT_EQ(mox_read8(CHILD + OBJ_PART2_PALETTE_SLOT), 1u);  // the first fresh slot
    EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + 1), 1u);
    EXPECT_EQ(mox_read32(CHILD + OBJ_OWNER), mox_read32(PARENT + OBJ_OWNER));
    EXPECT_EQ(mox_read8(RECORD + 8), 150u);
    EXPECT_EQ(mox_read8(CHILD + OBJ_ORIENT), mox_read8(PARENT + OBJ_ORIENT));
    EXPECT_EQ(mox_read8(CHILD + OBJ_VITALITY), mox_read8(PARENT + 109));
    EXPECT_EQ(mox_read8(CHILD + OBJ_OTHER_SLOT), mox_read8(PARENT + OBJ_OTHER_SLOT));
    // The active flag 0x8000 set above is kept and bit 10 (0x0400) is added.
    EXPECT_EQ(mox_read16(CHILD + OBJ_FLAGS), 0x8400u);
    EXPECT_EQ(mox_read16(CHILD + OBJ_X_INT), 0u);  // nothing else
    EXPECT_EQ(mox_read8(CHILD + OBJ_PALETTE_SLOT), 0u);
    EXPECT_EQ(cpu.r[0] & 0xFF, 1u);
}

constexpr uint32_t OWNER = slot(60), EFFECT = slot(160);
constexpr uint32_t EFFECT_SCRIPT = 0x0D0400;

class RestingEffectTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        EXPECT_TRUE(call(sub_133665).returned());
        guest_test::put16(EFFECT_SCRIPT, 1);
        guest_test::put32(EFFECT_SCRIPT + 2, 0x00000108);  // duration 8, sprite 0
        guest_test::put16(EFFECT_SCRIPT + 6, 3);
        mox_write8(OWNER + OBJ_STATE, 4);
        activate(EFFECT, 0x09A02D);
        mox_write32(EFFECT + OBJ_OWNER, OWNER);
        // Equal to the owner's state set above; the effect lasts only while the owner stays in
        // that state.
        mox_write8(EFFECT + OBJ_STATE, 4);
        mox_write32(EFFECT + OBJ_ANIM, EFFECT_SCRIPT);
        mox_write8(EFFECT + OBJ_FRAME_TIMER, 1);
        mox_write16(EFFECT + OBJ_SAVED_X, 0x0080);
        mox_write16(EFFECT + OBJ_SAVED_DEPTH, 0x0060);
        mox_write16(EFFECT + OBJ_SAVED_HEIGHT, 0x1000);
        // The palette id has to be in place before the call below, which takes the slot for it and
        // so gives the effect a use to release later.
        mox_write16(EFFECT + OBJ_PALETTE_ID, 12);
        cpu.r[20] = EFFECT;
        EXPECT_TRUE(call(sub_1336E5).returned());
    }
    // One frame of the effect; true when it was registered for display.
    bool frame() {
        // Only the difference matters, since the count is not reset between the frames of a test.
        const uint16_t listed = mox_read16(DISPLAYED_OBJECT_COUNT);
        cpu.r[20] = EFFECT;
        EXPECT_TRUE(call(sub_09A02D).returned());
        return mox_read16(DISPLAYED_OBJECT_COUNT) != listed;
    }
};

TEST_F(RestingEffectTest, ShowsItsPhasesOfEach512Frames) {
    for (uint8_t phases : {3, 2}) {
        SCOPED_TRACE(int(phases));
        mox_write8(EFFECT + OBJ_COUNTER, phases);
        // Restarted for the second round so that the counter equals n again after each frame.
        mox_write16(EFFECT + OBJ_COUNTDOWN, 0);
        for (unsigned n = 1; n <= 1100; n++) {
            // With 3 phases the effect shows while the counter modulo 512 is below 192, so in
            // frames 1 to 191, 512 to 703 and from 1024 on; with 2 phases the limit is 128. The
            // counter goes up in hidden frames too.
            const bool shown = n % 512 < 64u * phases;
            ASSERT_EQ(frame(), shown) << n;
            ASSERT_EQ(mox_read16(EFFECT + OBJ_COUNTDOWN), n);
        }
    }
    EXPECT_EQ(mox_read16(EFFECT + OBJ_X_INT), 0x0080u);  // restored before each step
    EXPECT_EQ(mox_read16(EFFECT + OBJ_SPRITE_ID), 3u);
}

TEST_F(RestingEffectTest, FrozenDuringAScreenAttack) {
    mox_write8(EFFECT + OBJ_COUNTER, 3);
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    // A changed owner state would otherwise remove the effect, so this also proves that the freeze
    // is tested before the owner.
    mox_write8(OWNER + OBJ_STATE, 9);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(ram_changes().empty());
}

TEST_F(RestingEffectTest, GoesWithItsPaletteSlotWhenTheOwnersStateChanges) {
    mox_write8(EFFECT + OBJ_COUNTER, 3);
    EXPECT_TRUE(frame());
    // Read while the effect is alive, so the count can still be found after its removal. A count
    // of 1 means no one else uses the slot, hence 0 once it is released.
    const uint8_t palette_slot = mox_read8(EFFECT + OBJ_PALETTE_SLOT);
    ASSERT_NE(palette_slot, 0u);
    ASSERT_EQ(mox_read8(PALETTE_SLOT_COUNTS + palette_slot), 1u);
    mox_write8(OWNER + OBJ_STATE, 5);
    EXPECT_FALSE(frame());
    EXPECT_EQ(mox_read16(EFFECT + OBJ_FLAGS), 0u);
    EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + palette_slot), 0u);
    // Still 1 from the first frame: the removal leaves the handler before the counter is stepped.
    EXPECT_EQ(mox_read16(EFFECT + OBJ_COUNTDOWN), 1u);
}

}  // namespace
