// The edge waves, the spawn-list entry and the initialisation: each of the
// spawner's nine conditions holds a wave back on its own; a wave makes the
// waiter and two enemies at camera_x + 32 and + 288 and counts itself in the
// records of the active players not in state 26; a full pool still tries the
// second enemy; the spawn row by (r9 >> 4) & 7 and the special kind; the
// walk-in from either side, the approach, and state 5 left alone.
#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_0665D4);
V60_EXTERN(sub_0726CF);
V60_EXTERN(sub_0726EA);

namespace {

using namespace enemies_test;
using guest_test::changes;

// The records the allocator hands out next: slot 10 (the fixture's enemy,
// cleared), then 14 and 16 (above the sentinel in slot 12).
constexpr uint32_t WAITER = record_at(10), FIRST = record_at(14), SECOND = record_at(16);

class SpawnTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // An empty stage 1 ready for a wave: the fixture's enemy gone.
        for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) mox_write8(ENEMY + k, 0);
        mox_write8(ENEMY + OBJ_SLOT_NUMBER, 10);
        mox_write8(ENEMY + OBJECT_SLOT_SIZE + OBJ_SLOT_NUMBER, 11);
        for (uint32_t k = 0; k < ENEMY_RECORD_SIZE; k++) mox_write8(ENEMY_RECORD + k, 0);
        mox_write8(ENEMY_COUNT, 0);
        mox_write8(STAGE_NUMBER, 1);
    }
};

// One condition each that holds the wave back, in the spawner's order, with
// the instructions run up to the return.
struct blocker {
    const char *name;
    uint32_t address;
    uint8_t value;
    uint64_t ticks;
};
const blocker BLOCKERS[] = {
    {"alternate_stage_mode", ALTERNATE_STAGE_MODE, 1, 4},   {"screen_attack_owner", SCREEN_ATTACK_OWNER, 2, 4},
    {"game_flags bit 7", GAME_FLAGS, 0x80, 6},              {"stage_event_flags bit 2", STAGE_EVENT_FLAGS, 0x04, 8},
    {"section_watch_active", SECTION_WATCH_ACTIVE, 1, 12},  {"enemy_count", ENEMY_COUNT, 1, 12},
    {"transition_kind", TRANSITION_KIND, 0xFF, 12},         {"stage 0", STAGE_NUMBER, 0, 14},
    {"stage 21", STAGE_NUMBER, 21, 16},                     {"frame_request_bits bit 3", FRAME_REQUEST_BITS, 0x08, 18},
};

TEST_F(SpawnTest, EachConditionAloneHoldsTheWaveBack) {
    for (const blocker &b : BLOCKERS) {
        SCOPED_TRACE(b.name);
        SetUp();
        mox_write8(b.address, b.value);
        fill_canaries();
        const auto run = call(sub_0665D4);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, b.ticks);
        EXPECT_EQ(ram_changes(), changes{});
        EXPECT_EQ(mox_read16(WAITER + OBJ_FLAGS), 0);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0}));
    }
    // The other bits of those bytes do not: a wave starts.
    SetUp();
    mox_write8(GAME_FLAGS, 0x7F);
    mox_write8(STAGE_EVENT_FLAGS, 0xFB);
    mox_write8(FRAME_REQUEST_BITS, 0xF7);
    EXPECT_TRUE(call(sub_0665D4).returned());
    EXPECT_EQ(mox_read32(WAITER + OBJ_HANDLER), objects::WAITER_HANDLER);
}

TEST_F(SpawnTest, AWaveMakesTheWaiterAndTwoEnemiesAndCountsTheActivePlayers) {
    mox_write16(CAMERA_X, 0x1000);
    const auto run = call(sub_0665D4);
    EXPECT_TRUE(run.returned());

    // The waiter, fresh: +134 8, state 0.
    EXPECT_EQ(mox_read32(WAITER + OBJ_HANDLER), objects::WAITER_HANDLER);
    EXPECT_EQ(mox_read16(WAITER + ENEMY_WAIT), 8);
    EXPECT_EQ(mox_read8(SECTION_WATCH_ACTIVE), 1);

    // Players 1, 2 and 4 counted, player 3 (state 26) not.
    for (unsigned i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mox_read16(player_record(i) + PLAYER_WAVES), PLAYER_WAVES_AT[i] + (i == 2 ? 0 : 1));
    }

    const uint32_t enemies[2] = {FIRST, SECOND};
    const uint16_t xs[2] = {0x1000 + 32, 0x1000 + 288};
    for (unsigned n = 0; n < 2; n++) {
        SCOPED_TRACE(n);
        const uint32_t e = enemies[n];
        EXPECT_EQ(mox_read16(e + OBJ_FLAGS), 0x8000 | (1u << FLAG_SPAWNED));
        EXPECT_EQ(mox_read16(e + OBJ_X_INT), xs[n]);
        EXPECT_EQ(mox_read16(e + OBJ_SAVED_X), xs[n]);
        EXPECT_EQ(mox_read16(e + OBJ_PREV_X), xs[n]);
        EXPECT_EQ(mox_read16(e + OBJ_PALETTE_ID), EDGE_PALETTE);
        EXPECT_EQ(mox_read16(e + OBJ_PART2_PALETTE_ID), EDGE_PALETTE);
        EXPECT_EQ(mox_read8(e + OBJ_VITALITY), EDGE_VITALITY);
        EXPECT_EQ(mox_read8(e + ENEMY_VARIANT), EDGE_VARIANT);
        EXPECT_EQ(mox_read32(e + OBJ_HANDLER), ENEMY_UPDATE);
        EXPECT_EQ(mox_read8(e + OBJ_CLASS), CLASS_NONE);
        EXPECT_EQ(mox_read8(e + OBJ_HIT_FLAGS), HIT_FLAGS_START);
        // Registered: its enemy_record, +134 and +84 cleared.
        const uint32_t r = registered(e == FIRST ? 14 : 16);
        ASSERT_NE(r, 0u);
        EXPECT_EQ(mox_read32(e + OBJ_OWNER), r);
        EXPECT_EQ(mox_read16(e + ENEMY_WAIT), 0);
        // The walk-in or the approach by the depth the placement gave.
        const bool walk_in = (mox_read16(e + OBJ_DEPTH_INT) & 7) == 1;
        EXPECT_EQ(mox_read8(e + OBJ_STATE), walk_in ? STATE_WALK_TO : STATE_APPROACH);
        EXPECT_EQ(mox_read32(e + OBJ_ANIM), walk_in ? ANIM_WALK_IN : ANIM_APPROACH);
    }
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 2);
}

TEST_F(SpawnTest, WithThePoolFullAfterTheWaiterTheSecondEnemyIsStillTried) {
    for (unsigned slot = 14; slot < 104; slot += 2) mox_write16(record_at(slot) + OBJ_FLAGS, 0x8000);
    watch();
    const auto run = call(sub_0665D4);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(mox_read32(WAITER + OBJ_HANDLER), objects::WAITER_HANDLER);
    // The allocator three times (waiter, then each enemy), both enemies'
    // code entered, no enemy made.
    EXPECT_EQ(entered({0x134C91u, 0x06665Bu}), (std::vector<uint32_t>{0x134C91, 0x06665B, 0x134C91, 0x06665B, 0x134C91}));
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 0);
}

// The spawn entry on a fresh record in slot 14, at x and depth.
class EntryTest : public SpawnTest {
  protected:
    void place(uint16_t x, uint16_t depth) {
        fresh_record(14);
        mox_write16(FIRST + OBJ_X_INT, x);
        mox_write16(FIRST + OBJ_SAVED_X, x);
        mox_write16(FIRST + OBJ_DEPTH_INT, depth);
        mox_write16(FIRST + OBJ_SAVED_DEPTH, depth);
        mox_write16(FIRST + OBJ_HEIGHT_INT, 0x1000);
        enemy_registers();
        cpu.r[20] = FIRST;
    }
};

TEST_F(EntryTest, TheRowIsChosenByBits4To6OfTheParameter) {
    for (uint32_t r9 : {0x00u, 0x0Fu, 0x13u, 0x25u, 0x3Au, 0x41u, 0x5Cu, 0x66u, 0x7Fu}) {
        SCOPED_TRACE(r9);
        SetUp();
        place(ENEMY_CAMERA_X + 150, 0x10A0);
        cpu.r[9] = 0xABCD0000 | r9;
        const unsigned row = (r9 >> 4) & 7;
        EXPECT_TRUE(call(sub_0726CF).returned());
        EXPECT_EQ(mox_read16(FIRST + OBJ_PALETTE_ID), romset_synth::ENEMY_ROW_PALETTES[row]);
        EXPECT_EQ(mox_read16(FIRST + OBJ_PART2_PALETTE_ID), romset_synth::ENEMY_ROW_PALETTES[row]);
        EXPECT_EQ(mox_read8(FIRST + OBJ_VITALITY), romset_synth::ENEMY_ROW_VITALITIES[row]);
        EXPECT_EQ(mox_read8(FIRST + ENEMY_VARIANT), romset_synth::ENEMY_ROW_VARIANTS[row]);
        EXPECT_EQ(cpu.r[9], 0xABCD0000 | r9);
        // Not the special kind.
        EXPECT_EQ(mox_read8(FIRST + OBJ_HIT_SOUND), 0);
        EXPECT_EQ(mox_read32(FIRST + ENEMY_SPECIAL_DATA), 0u);
    }
}

TEST_F(EntryTest, TheFieldsAndBothPaletteSlots) {
    place(ENEMY_CAMERA_X + 150, 0x10A0);
    cpu.r[9] = 0x20;
    const uint8_t count_before = mox_read8(display::PALETTE_SLOT_COUNTS + 1);
    EXPECT_TRUE(call(sub_0726CF).returned());
    EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), WAITING_HANDLER);
    EXPECT_EQ(mox_read8(FIRST + OBJ_HIT_FLAGS), HIT_FLAGS_START);
    EXPECT_EQ(mox_read16(FIRST + OBJ_FLAGS), 0x8004);
    EXPECT_EQ(mox_read8(FIRST + OBJ_PROBE_RIGHT), 8);
    EXPECT_EQ(int8_t(mox_read8(FIRST + OBJ_PROBE_LEFT)), -8);
    EXPECT_EQ(mox_read8(FIRST + OBJ_FRAME_TIMER), 1);
    EXPECT_EQ(mox_read8(FIRST + OBJ_CLASS), CLASS_NONE);
    // One palette id, two references of its slot.
    const uint8_t slot = mox_read8(FIRST + OBJ_PALETTE_SLOT);
    EXPECT_EQ(mox_read8(FIRST + OBJ_PART2_PALETTE_SLOT), slot);
    EXPECT_EQ(mox_read8(display::PALETTE_SLOT_COUNTS + slot), (slot == 1 ? count_before : 0) + 2);
    // The pool index and the default second task.
    EXPECT_EQ(mox_read8(FIRST + OBJ_POOL_INDEX), ((14 - 8) / 2) & 15);
    EXPECT_EQ(mox_read32(FIRST + ACTOR_TASK2_HANDLER), objects::DEFAULT_TASK2);
    // The approach (depth & 7 = 0), stood on the ground.
    EXPECT_EQ(mox_read8(FIRST + OBJ_STATE), STATE_APPROACH);
    EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), ANIM_APPROACH);
    EXPECT_EQ(mox_read8(FIRST + OBJ_CONTACT) & 1, 1);
    EXPECT_EQ(mox_read16(FIRST + OBJ_TARGET_VEL_X), 0);
}

struct walk_in_case {
    const char *name;
    int16_t x_from_camera;
    int16_t speed, destination_from_camera;
    uint8_t orient;
};

TEST_F(EntryTest, DepthLowBitsOneWalkInFromTheSide) {
    const walk_in_case cases[] = {
        {"at camera_x + 32: from the right", 32, -768, 240, 8},
        {"at camera_x: from the right", 0, -768, 240, 8},
        {"left of camera_x: from the left", -1, 768, 80, 0},
        {"far left: from the left", -300, 768, 80, 0},
    };
    for (const walk_in_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write16(CAMERA_X, 0x1000);
        place(uint16_t(0x1000 + c.x_from_camera), 0x10A1);
        cpu.r[9] = 0;
        EXPECT_TRUE(call(sub_0726CF).returned());
        EXPECT_EQ(mox_read8(FIRST + OBJ_STATE), STATE_WALK_TO);
        EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), ANIM_WALK_IN);
        EXPECT_EQ(mox_read16(FIRST + OBJ_ACCEL_X), 128);
        EXPECT_EQ(int16_t(mox_read16(FIRST + OBJ_TARGET_VEL_X)), c.speed);
        EXPECT_EQ(mox_read16(FIRST + ENEMY_DESTINATION_X), 0x1000 + c.destination_from_camera);
        EXPECT_EQ(mox_read8(FIRST + OBJ_ORIENT), c.orient);
    }
}

TEST_F(EntryTest, StateFiveKeepsItsStateAndIsNotStoodOnTheGround) {
    place(ENEMY_CAMERA_X + 150, 0x10A1);
    mox_write8(FIRST + OBJ_STATE, 5);
    mox_write16(FIRST + OBJ_HEIGHT_INT, 0x0E00);
    cpu.r[9] = 0;
    watch();
    EXPECT_TRUE(call(sub_0726CF).returned());
    EXPECT_EQ(mox_read8(FIRST + OBJ_STATE), 5);
    EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), 0u);
    EXPECT_EQ(mox_read16(FIRST + OBJ_TARGET_VEL_X), 0);
    EXPECT_EQ(mox_read16(FIRST + OBJ_HEIGHT_INT), 0x0E00);
    EXPECT_EQ(entered({0x134648u, 0x064CE9u}), (std::vector<uint32_t>{0x064CE9}));
    EXPECT_EQ(mox_read32(FIRST + ACTOR_TASK2_HANDLER), objects::DEFAULT_TASK2);
}

TEST_F(EntryTest, TheSpecialKindByBit7AndPalette41) {
    // 0x90: row 1 (palette 41), the special kind with +59 = 6.
    place(ENEMY_CAMERA_X + 150, 0x10A0);
    cpu.r[9] = 0x90;
    EXPECT_TRUE(call(sub_0726CF).returned());
    EXPECT_EQ(mox_read16(FIRST + OBJ_PALETTE_ID), 41);
    EXPECT_EQ(mox_read8(FIRST + OBJ_HIT_SOUND), 1);
    EXPECT_EQ(mox_read8(FIRST + ENEMY_KIND), 6);
    EXPECT_EQ(mox_read32(FIRST + ENEMY_SPECIAL_DATA), SPECIAL_DATA_41);
    EXPECT_EQ(cpu.r[9], 0x10u);
    // Row 1 without bit 7: no special kind.
    SetUp();
    place(ENEMY_CAMERA_X + 150, 0x10A0);
    cpu.r[9] = 0x10;
    EXPECT_TRUE(call(sub_0726CF).returned());
    EXPECT_EQ(mox_read16(FIRST + OBJ_PALETTE_ID), 41);
    EXPECT_EQ(mox_read8(FIRST + OBJ_HIT_SOUND), 0);
    EXPECT_EQ(mox_read8(FIRST + ENEMY_KIND), 0);
    // Bit 7 with another palette: +59 = 7.
    for (uint32_t r9 : {0x80u, 0xA0u}) {
        SCOPED_TRACE(r9);
        SetUp();
        place(ENEMY_CAMERA_X + 150, 0x10A0);
        cpu.r[9] = r9;
        EXPECT_TRUE(call(sub_0726CF).returned());
        EXPECT_EQ(mox_read8(FIRST + OBJ_HIT_SOUND), 1);
        EXPECT_EQ(mox_read8(FIRST + ENEMY_KIND), 7);
        EXPECT_EQ(mox_read32(FIRST + ENEMY_SPECIAL_DATA), SPECIAL_DATA);
        EXPECT_EQ(cpu.r[9], r9 & 0x7F);
    }
}

TEST_F(EntryTest, TheInitialisationTakesItsArgumentsInRegisters) {
    place(ENEMY_CAMERA_X + 150, 0x10A0);
    cpu.r[0] = 0x12340000 | 77;
    cpu.r[1] = 0xFFFFFF00 | 9;
    cpu.r[2] = 0xFFFFFF00 | 14;
    cpu.r[9] = 0x55;
    EXPECT_TRUE(call(sub_0726EA).returned());
    EXPECT_EQ(mox_read16(FIRST + OBJ_PALETTE_ID), 77);
    EXPECT_EQ(mox_read8(FIRST + OBJ_VITALITY), 9);
    EXPECT_EQ(mox_read8(FIRST + ENEMY_VARIANT), 14);
    EXPECT_EQ(mox_read8(FIRST + OBJ_HIT_SOUND), 0);
}

}  // namespace
