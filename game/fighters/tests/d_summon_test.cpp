// Fighter module D's summon: the summoned object's creation from the
// fighter, its wait, flight, descent, settling and arrival with the piece,
// the release by the summon phase, the piece's hold and fall; each run of
// an object's handler called as the executor does, r20 = the object.
#include <gtest/gtest.h>

#include <vector>

#include "game/fighters/tests/d_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_08FBD6);
V60_EXTERN(sub_08FC6A);
V60_EXTERN(sub_08FC79);
V60_EXTERN(sub_08FD77);
V60_EXTERN(sub_08FDCC);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t SUMMONED = ACTOR_POOL;  // the first free record
constexpr uint32_t BY_DEPTH = 0x133065;

class DSummonTest : public DFighterTest {
  protected:
    void SetUp() override {
        DFighterTest::SetUp();
        mox_write8(GAME_FLAGS, 0x02);
        mox_write8(ACTOR_SCENE_MODE, 5);
        mox_write8(d::SUMMON_PHASE, 3);
    }
    // The summoned object as the fighter at x made it.
    void summon(uint16_t x = X) {
        mox_write16(FIGHTER + OBJ_X_INT, x);
        fighter_registers();
        ASSERT_TRUE(call(sub_08FBD6).returned());
    }
    // One run of an object's handler.
    guest_test::call_result run(v60_code handler, uint32_t object = SUMMONED) {
        fill_canaries();
        cpu.r[20] = object;
        watch();
        return call(handler);
    }
    // The summoned object in its flight: state, script, frame and timer,
    // its saved (and current) height.
    static void flying(uint8_t state, uint32_t script, uint8_t index, uint8_t timer, uint16_t height) {
        mox_write16(SUMMONED + OBJ_FLAGS, 0x8000);
        mox_write32(SUMMONED + OBJ_HANDLER, d::SUMMON_FLIGHT);
        mox_write8(SUMMONED + OBJ_STATE, state);
        mox_write32(SUMMONED + OBJ_ANIM, script);
        mox_write8(SUMMONED + OBJ_FRAME_INDEX, index);
        mox_write8(SUMMONED + OBJ_FRAME_TIMER, timer);
        mox_write16(SUMMONED + OBJ_SAVED_X, 0x1000);
        mox_write16(SUMMONED + OBJ_SAVED_DEPTH, 0x10F0);
        mox_write16(SUMMONED + OBJ_SAVED_HEIGHT, height);
        mox_write16(SUMMONED + OBJ_VEL_HEIGHT, 0x0100);
        mox_write16(SUMMONED + OBJ_TARGET_VEL_HEIGHT, 0x0600);
        mox_write16(SUMMONED + OBJ_ACCEL_HEIGHT, 48);
    }
    // The piece that the arrival made: the first taken small-pool slot.
    static uint32_t piece() {
        for (uint32_t k = 0; k < SMALL_POOL_SLOTS; k++) {
            const uint32_t s = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k;
            if (mox_read32(s + OBJ_HANDLER) == d::SUMMON_PIECE_TASK) return s;
        }
        return 0;
    }
    static void fill_small_pool() {
        for (uint32_t k = 0; k < SMALL_POOL_SLOTS; k++) mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k, 0x0001);
    }
};

// The creation: game_flags bit 7 set, actor_scene_mode 0; the record's
// flags, wait handler, saved position 80 above the fighter, rising script
// with timer 1, wait 90, vel_height -2112 toward 1536 by 48, palette 24
// with its slot, the default second task; x 0x10DF leaves both facings,
// 0x10E0 turns both left. A full actor_pool: no record, the rest the same.
TEST_F(DSummonTest, TheStartMakesTheSummonedObjectAboveTheFighter) {
    for (const uint16_t x : {0x10DF, 0x10E0}) {
        SCOPED_TRACE(x);
        SetUp();
        mox_write8(FIGHTER + OBJ_ORIENT, 0x40);
        summon(x);
        EXPECT_EQ(cpu.r[20], FIGHTER);
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x82u);
        EXPECT_EQ(mox_read8(ACTOR_SCENE_MODE), 0u);
        const uint32_t s = SUMMONED;
        EXPECT_EQ(mox_read16(s + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(s + OBJ_HANDLER), d::SUMMON_WAIT);
        EXPECT_EQ(mox_read16(s + OBJ_SAVED_X), x);
        EXPECT_EQ(mox_read16(s + OBJ_SAVED_DEPTH), DEPTH);
        EXPECT_EQ(mox_read16(s + OBJ_SAVED_HEIGHT), HEIGHT - 80u);
        EXPECT_EQ(mox_read32(s + OBJ_ANIM), d::SUMMON_RISING);
        EXPECT_EQ(mox_read8(s + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(mox_read8(s + OBJ_COUNTER), 90u);
        EXPECT_EQ(mox_read16(s + OBJ_VEL_HEIGHT), 0xF7C0u);
        EXPECT_EQ(mox_read16(s + OBJ_TARGET_VEL_HEIGHT), 1536u);
        EXPECT_EQ(mox_read16(s + OBJ_ACCEL_HEIGHT), 48u);
        EXPECT_EQ(mox_read16(s + OBJ_PALETTE_ID), 24u);
        EXPECT_NE(mox_read8(s + OBJ_PALETTE_SLOT), 0u);
        EXPECT_EQ(mox_read16(s + ACTOR_TASK2_FLAGS), 0x8400u);
        EXPECT_EQ(mox_read8(s + OBJ_ORIENT), x == 0x10E0 ? 8u : 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), x == 0x10E0 ? 8u : 0x40u);
    }
    SetUp();
    fill_actor_pool();
    summon();
    EXPECT_EQ(cpu.r[20], FIGHTER);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x82u);
    EXPECT_EQ(mox_read8(ACTOR_SCENE_MODE), 0u);
    EXPECT_EQ(mox_read16(SUMMONED + OBJ_FLAGS), 0u);
}

// The wait: 89 runs count down and return, neither moved nor displayed;
// the 90th puts in the flight handler and flies, displayed.
TEST_F(DSummonTest, TheSummonedObjectIsFirstDisplayedOnItsNinetiethRun) {
    summon();
    for (unsigned k = 1; k < 90; k++) {
        ASSERT_TRUE(run(sub_08FC6A).returned());
        ASSERT_FALSE(ticked(BY_DEPTH)) << k;
    }
    EXPECT_EQ(mox_read8(SUMMONED + OBJ_COUNTER), 1u);
    EXPECT_EQ(mox_read32(SUMMONED + OBJ_HANDLER), d::SUMMON_WAIT);
    EXPECT_TRUE(run(sub_08FC6A).returned());
    EXPECT_EQ(mox_read32(SUMMONED + OBJ_HANDLER), d::SUMMON_FLIGHT);
    EXPECT_EQ(entered({0x08FC79, 0x130CA8, 0x130C6E, 0x133DDA, BY_DEPTH}),
              (std::vector<uint32_t>{0x08FC79, 0x130CA8, 0x130C6E, 0x133DDA, BY_DEPTH}));
    EXPECT_EQ(mox_read16(SUMMONED + OBJ_VEL_HEIGHT), uint16_t(0xF7C0 + 48));
}

// Rising: the rising script run out (timer 2) switches to the airborne
// one at timer 1, and at its frame 0 sound 236 at once. Above 0x0F00
// (signed: 0xF000 is above it too) the descent from the fixed spot facing
// left at 256 (then by 48 toward 1536); at 0x0F00 it rises on.
TEST_F(DSummonTest, TheRiseSwitchesScriptsAndDescendsFromTheSpot) {
    flying(0, d::SUMMON_RISING, 0, 2, 0x0F10);
    EXPECT_TRUE(run(sub_08FC79).returned());
    EXPECT_EQ(mox_read32(SUMMONED + OBJ_ANIM), d::SUMMON_AIRBORNE);
    EXPECT_EQ(sounds(), std::vector<unsigned>{236});
    for (const uint16_t height : {0x0EFF, 0xF000, 0x0F00}) {
        SCOPED_TRACE(height);
        SetUp();
        flying(0, d::SUMMON_AIRBORNE, 1, 3, height);
        EXPECT_TRUE(run(sub_08FC79).returned());
        const bool descends = height != 0x0F00;
        EXPECT_EQ(mox_read8(SUMMONED + OBJ_STATE), descends ? 1u : 0u);
        if (!descends) continue;
        EXPECT_EQ(mox_read8(SUMMONED + OBJ_ORIENT), 8u);
        EXPECT_EQ(mox_read16(SUMMONED + OBJ_SAVED_X), 0x10DAu);
        EXPECT_EQ(mox_read16(SUMMONED + OBJ_SAVED_DEPTH), 0x10F8u);
        EXPECT_EQ(mox_read16(SUMMONED + OBJ_VEL_HEIGHT), 256u + 48u);
        EXPECT_EQ(mox_read16(SUMMONED + OBJ_SAVED_HEIGHT), 0x0F01u);
    }
}

// Coming down: below 0x0FA3 on; from it settled (state 2, the settled
// script at frame 0, timer 1, +57 0, the height speed and target 0). On
// the settled script's frame 3 the frame is held; the first time phase 5,
// sounds 224 and 155 and the piece beside it; later frames hold only.
// Phase 4 acts as 3.
TEST_F(DSummonTest, ItSettlesAndArrivesOnceOnFrame3) {
    flying(1, d::SUMMON_AIRBORNE, 1, 3, 0x0FA2);
    EXPECT_TRUE(run(sub_08FC79).returned());
    EXPECT_EQ(mox_read8(SUMMONED + OBJ_STATE), 1u);
    SetUp();
    flying(1, d::SUMMON_AIRBORNE, 1, 3, 0x0FA3);
    mox_write8(SUMMONED + OBJ_COUNTER, 7);
    EXPECT_TRUE(run(sub_08FC79).returned());
    EXPECT_EQ(mox_read8(SUMMONED + OBJ_STATE), 2u);
    EXPECT_EQ(mox_read32(SUMMONED + OBJ_ANIM), d::SUMMON_SETTLED);
    EXPECT_EQ(mox_read32(SUMMONED + OBJ_VEL_HEIGHT), 0u);
    EXPECT_EQ(mox_read8(SUMMONED + OBJ_COUNTER), 0u);
    EXPECT_EQ(mox_read16(SUMMONED + OBJ_SAVED_HEIGHT), 0x0FA3u);

    SetUp();
    mox_write8(d::SUMMON_PHASE, 4);
    flying(2, d::SUMMON_SETTLED, 3, 4, 0x0FA3);
    mox_write8(SUMMONED + OBJ_COUNTER, 0);
    mox_write16(SUMMONED + OBJ_SAVED_X, 0x10DA);
    mox_write16(SUMMONED + OBJ_SAVED_DEPTH, 0x10F8);
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(run(sub_08FC79).returned());
        EXPECT_EQ(mox_read8(SUMMONED + OBJ_FRAME_INDEX), 3u);
        EXPECT_EQ(mox_read8(SUMMONED + OBJ_FRAME_TIMER), 4u);
    }
    EXPECT_EQ(mox_read8(d::SUMMON_PHASE), 5u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{224, 155}));
    const uint32_t p = piece();
    ASSERT_NE(p, 0u);
    EXPECT_EQ(mox_read16(p + OBJ_FLAGS), 0x8200u);
    EXPECT_EQ(mox_read16(p + OBJ_SAVED_X), 0x10DAu - 18);
    EXPECT_EQ(mox_read16(p + OBJ_SAVED_DEPTH), 0x10F8u);
    EXPECT_EQ(mox_read16(p + OBJ_SAVED_HEIGHT), 0x0FA3u - 8);
    EXPECT_EQ(mox_read32(p + OBJ_ANIM), d::SUMMON_PIECE_SCRIPT);
    EXPECT_EQ(mox_read8(p + OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(mox_read16(p + OBJ_PALETTE_ID), 202u);
    EXPECT_NE(mox_read8(p + OBJ_PALETTE_SLOT), 0u);
    unsigned pieces = 0;
    for (uint32_t k = 0; k < SMALL_POOL_SLOTS; k++) pieces += mox_read32(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k + OBJ_HANDLER) == d::SUMMON_PIECE_TASK;
    EXPECT_EQ(pieces, 1u);

    // A full small_object_pool: the arrival without the piece.
    SetUp();
    fill_small_pool();
    flying(2, d::SUMMON_SETTLED, 3, 4, 0x0FA3);
    EXPECT_TRUE(run(sub_08FC79).returned());
    EXPECT_EQ(mox_read8(d::SUMMON_PHASE), 5u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{224, 155}));
    EXPECT_EQ(piece(), 0u);
}

// The release: phase 6 or 7, also before settling, makes the summoned
// object fall under gravity from where it is (no arrival, no piece); the
// piece holds below phase 6 and then falls (state 1).
TEST_F(DSummonTest, FromPhase6BothFallUnderGravity) {
    for (const uint8_t phase : {6, 7}) {
        for (const uint8_t state : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "phase " << int(phase) << " state " << int(state));
            SetUp();
            mox_write8(d::SUMMON_PHASE, phase);
            flying(state, state ? d::SUMMON_SETTLED : d::SUMMON_AIRBORNE, 3, 4, 0x0EFF);
            EXPECT_TRUE(run(sub_08FC79).returned());
            EXPECT_EQ(mox_read8(SUMMONED + OBJ_STATE), state);
            EXPECT_EQ(mox_read16(SUMMONED + OBJ_VEL_HEIGHT), 0x0100u + 64);
            EXPECT_FALSE(ticked(0x130CA8));
            EXPECT_EQ(mox_read8(d::SUMMON_PHASE), phase);
            EXPECT_EQ(piece(), 0u);
            EXPECT_EQ(sounds(), std::vector<unsigned>{});
        }
    }
    for (const uint8_t phase : {5, 6}) {
        SCOPED_TRACE(testing::Message() << "piece, phase " << int(phase));
        SetUp();
        mox_write8(d::SUMMON_PHASE, phase);
        flying(2, d::SUMMON_SETTLED, 3, 4, 0x0FA3);
        fill_canaries();
        cpu.r[20] = SUMMONED;
        ASSERT_TRUE(call(sub_08FD77).returned());
        EXPECT_EQ(cpu.r[20], SUMMONED);
        const uint32_t p = piece();
        ASSERT_NE(p, 0u);
        EXPECT_TRUE(run(sub_08FDCC, p).returned());
        EXPECT_TRUE(ticked(BY_DEPTH));
        EXPECT_EQ(mox_read8(p + OBJ_STATE), phase == 6 ? 1u : 0u);
        EXPECT_EQ(mox_read16(p + OBJ_VEL_HEIGHT), phase == 6 ? 64u : 0u);
    }
}

}  // namespace
