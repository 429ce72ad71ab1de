// The second attract scene's sparks, sweeper and drops, frame by frame
// against hand-computed values, on slots of small_object_pool handed over
// cleared with flags 0. The synthetic set's spark scripts name sprites
// 1898-1901 (durations 3-6), the sweeper's 1902, the drops' 1903-1905; the
// spark ramp holds palette ids 482-494.
#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/tests/second_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1380B0);
V60_EXTERN(sub_1380D7);
V60_EXTERN(sub_1380FE);
V60_EXTERN(sub_138125);
V60_EXTERN(sub_138266);
V60_EXTERN(sub_13831A);
V60_EXTERN(sub_138335);
V60_EXTERN(sub_138350);
V60_EXTERN(sub_132F3E);
V60_EXTERN(sub_133665);

namespace {

using namespace second_test;
using guest_test::changes;

constexpr uint32_t OBJECT = slot(130);
constexpr uint16_t RAMP_FIRST = 482;  // spark_palette_ramp[0]
constexpr uint32_t PALETTE_UPLOAD_COUNT_AT = PALETTE_UPLOAD_COUNT;

class SecondSceneTest : public SecondTest {
  protected:
    void make(v60_code initialiser) {
        clear_slot(OBJECT, 0);
        run(initialiser, OBJECT);
    }
    // The palette RAM writes of the last call.
    guest_test::bus_log palette_writes() const {
        guest_test::bus_log out;
        for (const mox_bus_access &a : bus_accesses())
            if (a.address >= PALETTE && a.address < PALETTE + 0x10000) out.push_back(a);
        return out;
    }
    // The palette block copy of an initialiser: 256 halfword writes in order.
    static guest_test::bus_log palette_copy(uint16_t first, uint32_t to) {
        guest_test::bus_log want;
        for (uint32_t k = 0; k < 256; k++) want.push_back({'w', 16, to + 2 * k, mox_read16(PALETTE_ROM + 32 * first + 2 * k)});
        return want;
    }
    // The palette slot manager as it stands: counts, ids, the id map, the
    // upload queue's count.
    static std::vector<uint8_t> manager() {
        std::vector<uint8_t> m;
        for (uint32_t a = PALETTE_SLOT_COUNTS; a < PALETTE_ID_SLOTS + 576; a++) m.push_back(mox_read8(a));
        m.push_back(mox_read8(PALETTE_UPLOAD_COUNT_AT));
        return m;
    }
};

// ---- sparks

TEST_F(SecondSceneTest, SparksStartWithTheirOwnScriptPositionAndSpeeds) {
    struct spark_case {
        v60_code initialiser;
        uint16_t x, height;
        int16_t vel_x, vel_height;
    };
    const spark_case cases[4] = {{sub_1380B0, 4376, 4200, -640, 320},
                                 {sub_1380D7, 4136, 4200, 640, 320},
                                 {sub_1380FE, 4136, 4280, 640, -64},
                                 {sub_138125, 4376, 4280, -640, -128}};
    for (unsigned k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        const spark_case &c = cases[k];
        mox_write8(OBJECT + SPARK_RAMP, 0);
        make(c.initialiser);
        EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), SPARK_HANDLER);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), SPARK_SCRIPTS[k]);
        EXPECT_EQ(u16(OBJECT + OBJ_X_INT), c.x);
        EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), 4096u);
        EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), c.height);
        EXPECT_EQ(s16(OBJECT + OBJ_VEL_X), c.vel_x);
        EXPECT_EQ(s16(OBJECT + OBJ_VEL_DEPTH), 0);
        EXPECT_EQ(s16(OBJECT + OBJ_VEL_HEIGHT), c.vel_height);
        EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 8192u);
        EXPECT_EQ(u8(OBJECT + SPARK_LIFE), 64u);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), 0u);
        // One step of the one-frame script: frame 0 with its duration.
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 3 + k);
        EXPECT_EQ(u16(OBJECT + OBJ_SPRITE_ID), 1898 + k);
        EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), SPARK_PALETTE);
        EXPECT_EQ(u8(OBJECT + OBJ_PALETTE_SLOT), 1u);
        EXPECT_EQ(u8(OBJECT + OBJ_PART2_PALETTE_SLOT), 1u);
        EXPECT_EQ(references(OBJECT), k + 1);  // one reference per spark
    }
}

// Call n of a spark's handler (life 64 - n): ramp entries 1-12 on calls 2,
// 4, ..., 24; state 1 at call 26; entry 12 again at call 40 (life 24, state
// 2), then 11 down to 1 on calls 42-62; the spark ends at call 64. Each
// entry applied takes a new palette slot (one upload queued) and keeps the
// second part's slot equal; every other call only grows, moves and
// registers it.
TEST_F(SecondSceneTest, SparkBrightensHoldsFadesAndEndsAtItsSixtyFourthCall) {
    make(sub_1380B0);
    std::vector<unsigned> applied_at, entries;
    for (unsigned call = 1; call <= 63; call++) {
        SCOPED_TRACE(call);
        mox_write8(PALETTE_UPLOAD_COUNT_AT, 0);
        ASSERT_TRUE(frame(OBJECT));
        EXPECT_EQ(u8(OBJECT + SPARK_LIFE), 64 - call);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), call < 26 ? 0u : call < 40 ? 1u : 2u);
        if (u8(PALETTE_UPLOAD_COUNT_AT) == 1) {
            applied_at.push_back(call);
            entries.push_back(u16(OBJECT + OBJ_PALETTE_ID) - RAMP_FIRST);
        } else {
            EXPECT_EQ(u8(PALETTE_UPLOAD_COUNT_AT), 0u);
        }
        EXPECT_EQ(u8(OBJECT + OBJ_PART2_PALETTE_SLOT), u8(OBJECT + OBJ_PALETTE_SLOT));
        EXPECT_EQ(references(OBJECT), 1u);
        EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 8192 + 128 * call);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_X), (4376u << 16) - call * (640u << 8));
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HEIGHT), (4200u << 16) + call * (320u << 8));
    }
    std::vector<unsigned> want_at, want_entries;
    for (unsigned e = 1; e <= 12; e++) want_at.push_back(2 * e), want_entries.push_back(e);
    for (unsigned life = 24; life >= 2; life -= 2) want_at.push_back(64 - life), want_entries.push_back(life / 2);
    EXPECT_EQ(applied_at, want_at);
    EXPECT_EQ(entries, want_entries);
    // Call 64: flags 0 and the palette slot given back, nothing else.
    const unsigned spark_slot = u8(OBJECT + OBJ_PALETTE_SLOT);
    EXPECT_FALSE(frame(OBJECT));
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0u);
    EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + spark_slot), 0u);
    EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 8192 + 128 * 63);
}

// State 3 lands on state 0's code behind the three branch slots (one
// instruction fewer: no slot); state 4 lands inside it, which has no code.
TEST_F(SecondSceneTest, SparkStateThreeRunsStateZerosCodeAndStateFourEndsTheRun) {
    uint64_t ticks[4] = {};
    for (uint8_t state : {0, 3}) {
        call(sub_133665);  // the same palette slots for both
        make(sub_1380D7);
        mox_write8(OBJECT + OBJ_STATE, state);
        mox_write8(OBJECT + SPARK_LIFE, 11);  // 10 after the count: an even count, entry 1
        ASSERT_TRUE(frame(OBJECT));
        ticks[state] = last.ticks;
        EXPECT_EQ(u8(OBJECT + SPARK_RAMP), 1u);
        EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), RAMP_FIRST + 1);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), state);
    }
    EXPECT_EQ(ticks[0], ticks[3] + 1);
    make(sub_1380D7);
    mox_write8(OBJECT + OBJ_STATE, 4);
    const auto result = guest_test::fatal_run([this] { frame(OBJECT); });
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.error_output, "Jump from 13819B to 1381A8 has no translated target (frame 0)\n");
}

// ---- sweeper

TEST_F(SecondSceneTest, SweeperCopiesItsPalettesAndNamesSlotSixtyFour) {
    const std::vector<uint8_t> before = manager();
    make(sub_138266);
    EXPECT_EQ(palette_writes(), palette_copy(566, 0x608800));
    EXPECT_EQ(manager(), before);  // no slot taken, no upload queued
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), SWEEPER_HANDLER);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), SWEEPER_SCRIPT);
    EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 4u);
    EXPECT_EQ(u16(OBJECT + OBJ_SPRITE_ID), 1902u);
    EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 1u);
    EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 0x4000u);
    EXPECT_EQ(u16(OBJECT + OBJ_X_INT), 3936u);
    EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), 4097u);
    EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), 4320u);
    EXPECT_EQ(s16(OBJECT + OBJ_VEL_X), 8192);
    EXPECT_EQ(s16(OBJECT + OBJ_VEL_HEIGHT), 728);
    EXPECT_EQ(u8(OBJECT + OBJ_PALETTE_SLOT), 64u);
    EXPECT_EQ(u8(OBJECT + OBJ_PART2_PALETTE_SLOT), 64u);
    EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), 0u);
}

// 32 units a frame from x 3936: drawn at calls 1-21 (x 3936 to 4576 before
// the move), growing 416 a frame; at call 22 (x 4608) it ends: only its flags
// change, no palette slot is given back.
TEST_F(SecondSceneTest, SweeperIsDrawnTwentyOneTimesAndEndsWithoutARelease) {
    make(sub_138266);
    for (unsigned call = 1; call <= 21; call++) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(frame(OBJECT));
        EXPECT_EQ(u16(OBJECT + OBJ_X_INT), 3936 + 32 * call);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HEIGHT), (4320u << 16) + call * (728u << 8));
        EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 0x4000 + 416 * call);
        EXPECT_EQ(s16(OBJECT + OBJ_SCREEN_X), 3936 + 32 * call - 4096);
    }
    const std::vector<uint8_t> before = manager();
    EXPECT_FALSE(frame(OBJECT));
    EXPECT_EQ(ram_changes(), (changes{{OBJECT + 1, 0x84, 0x00}}));
    EXPECT_EQ(manager(), before);
    EXPECT_EQ(last.ticks, 4u);
}

// ---- drops

TEST_F(SecondSceneTest, DropsStartAtTheirHeightsWithDirectPaletteSlotEighty) {
    struct drop_case {
        v60_code initialiser;
        uint32_t handler, script;
        uint16_t height, sprite;
    };
    const drop_case cases[3] = {{sub_13831A, DROP0_HANDLER, DROP_SCRIPTS[0], 4096, 1903},
                                {sub_138335, DROP1_HANDLER, DROP_SCRIPTS[1], 4096, 1904},
                                {sub_138350, DROP2_HANDLER, DROP_SCRIPTS[2], 4319, 1905}};
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const drop_case &c = cases[k];
        const std::vector<uint8_t> before = manager();
        make(c.initialiser);
        EXPECT_EQ(palette_writes(), k == 2 ? palette_copy(550, 0x608A00) : guest_test::bus_log{});
        EXPECT_EQ(manager(), before);
        EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), c.handler);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), c.script);
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 5 + k);
        EXPECT_EQ(u16(OBJECT + OBJ_SPRITE_ID), c.sprite);
        EXPECT_EQ(u16(OBJECT + OBJ_X_INT), 4255u);
        EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), 4096u);
        EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), c.height);
        EXPECT_EQ(s16(OBJECT + OBJ_VEL_HEIGHT), 256);
        EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 0u);
        EXPECT_EQ(u8(OBJECT + OBJ_PALETTE_SLOT), 80u);
        EXPECT_EQ(u8(OBJECT + OBJ_PART2_PALETTE_SLOT), 80u);
    }
}

// Drop 0 falls a unit a frame from 4096 and rests at 4319 (after 223
// calls), only registered; from frame 1020 it turns zoomed at height speed
// 272, growing 128 a frame, and keeps falling.
TEST_F(SecondSceneTest, DropZeroRestsAtItsLineAndFallsZoomedFromFrame1020) {
    make(sub_13831A);
    mox_write16(FRAME_COUNTER, 1000);
    for (unsigned call = 1; call <= 240; call++) {
        ASSERT_TRUE(frame(OBJECT)) << call;
        EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), std::min(4096u + call, 4319u)) << call;
    }
    // At rest: the test, the frame test and the registration's own.
    cpu.r[20] = OBJECT;
    const uint64_t registration = call(sub_132F3E).ticks;
    mox_write16(FRAME_COUNTER, 1019);
    ASSERT_TRUE(frame(OBJECT));
    EXPECT_EQ(last.ticks, 5 + 1 + registration);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), DROP0_HANDLER);
    mox_write16(FRAME_COUNTER, 1020);
    ASSERT_TRUE(frame(OBJECT));
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), DROP0_FALL_HANDLER);
    EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 1u);
    EXPECT_EQ(s16(OBJECT + OBJ_VEL_HEIGHT), 272);
    EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 0x4000u + 128);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HEIGHT), (4319u << 16) + (272u << 8));
    for (unsigned call = 2; call <= 300; call++) ASSERT_TRUE(frame(OBJECT));
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0x8400u);  // it never ends by itself (bit 10: listed)
    EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), uint16_t(0x4000 + 128 * 300));
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HEIGHT), (4319u << 16) + 300 * (272u << 8));
}

// Drop 1 falls from 4096 while it is at most 4544: drawn 449 times, it ends
// at call 450 (height 4545) with only its flags changed.
TEST_F(SecondSceneTest, DropOneFallsPastItsEndWithoutARelease) {
    make(sub_138335);
    for (unsigned call = 1; call <= 449; call++) ASSERT_TRUE(frame(OBJECT)) << call;
    EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), 4545u);
    const std::vector<uint8_t> before = manager();
    EXPECT_FALSE(frame(OBJECT));
    EXPECT_EQ(ram_changes(), (changes{{OBJECT + 1, 0x84, 0x00}}));
    EXPECT_EQ(manager(), before);
}

// Drop 2 asks for palette list 0x15CD40 in its first frame and stands still,
// drawn, until frame 448 although its speed is set; from 448 it falls as
// drop 1 and ends past 4544.
TEST_F(SecondSceneTest, DropTwoStandsStillBeforeFrame448) {
    make(sub_138350);
    mox_write32(PALETTE_LIST_REQUEST, 0);
    mox_write16(FRAME_COUNTER, 440);
    ASSERT_TRUE(frame(OBJECT));
    EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), DROP2_PALETTE_LIST);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), DROP2_WAIT_HANDLER);
    for (uint16_t f = 441; f < 448; f++) {
        mox_write16(FRAME_COUNTER, f);
        ASSERT_TRUE(frame(OBJECT)) << f;
    }
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HEIGHT), 4319u << 16);
    EXPECT_EQ(s16(OBJECT + OBJ_VEL_HEIGHT), 256);
    mox_write32(PALETTE_LIST_REQUEST, 0);
    const std::vector<uint8_t> before = manager();
    unsigned drawn = 0;
    for (uint16_t f = 448; f < 448 + 300 && u16(OBJECT + OBJ_FLAGS); f++) {
        mox_write16(FRAME_COUNTER, f);
        drawn += frame(OBJECT);
    }
    EXPECT_EQ(drawn, 4544u - 4319 + 1);  // heights 4319 to 4544
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0u);
    EXPECT_EQ(manager(), before);  // no palette slot given back
    EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), 0u);  // asked for only once
}

}  // namespace
