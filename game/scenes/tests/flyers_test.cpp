// Flyers: the initialiser's random place and direction, the handler stages,
// the palette schedule and the depth zoom rule.
#include <gtest/gtest.h>

#include "game/scenes/tests/attract_fixture.h"
#include "runtime/kit.h"

// The tests call the stages of one handler chain by address: 136D4E initialises, 136E4E nears,
// 136E68 brakes and 136E82 recedes. 136E9B, the palette step, and 136EC0, the zoom step, are
// entered directly. Each takes the flyer's slot in r20.
V60_EXTERN(sub_136D4E);
V60_EXTERN(sub_136E4E);
V60_EXTERN(sub_136E68);
V60_EXTERN(sub_136E82);
V60_EXTERN(sub_136E9B);
V60_EXTERN(sub_136EC0);

namespace {

using namespace attract_test;
using guest_test::put16;
using guest_test::registers;

// One byte per palette slot, counting the objects that hold it.
constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;

// A board random state whose next read of 0xD80000 gives v.
uint32_t state_before(uint16_t v) {
    uint32_t next = 0;
    // The lowest match is found within 16 bits: below 0x8000 the shift gives 0 and s is v itself,
    // above it the shift gives 1 and s is v ^ 1, so 0x8000 comes from 0x8001.
    for (uint32_t s = 0;; s++)
        if (uint16_t(s ^ (s >> 15)) == v) {
            next = s;
            break;
        }
    // Inverse of the multiplier modulo 2^32 by Newton's iteration.
    uint32_t inverse = 1664525u;
    // An odd number is its own inverse modulo 8, so the start has 3 correct bits. Each step
    // doubles them (6, 12, 24, 48), which passes the 32 needed.
    for (int k = 0; k < 5; k++) inverse *= 2 - 1664525u * inverse;
    return (next - 1013904223u) * inverse;
}

class FlyerTest : public AttractTest {
  protected:
    // The slot number written in SetUp must agree with this slot.
    const uint32_t o = slot(20);
    void SetUp() override {
        AttractTest::SetUp();
        mox_write16(CAMERA_Y, 4096);
        mox_write16(CAMERA_X, 4096);
        mox_write8(o + OBJ_SLOT_NUMBER, 20);
        mox_write16(o + OBJ_FLAGS, 0x8400);
    }
    // A flyer at a depth, as the initialiser leaves it when nearing.
    void flyer(int16_t depth, uint16_t palette = 463) {
        mox_write16(o + OBJ_DEPTH_INT, uint16_t(depth));
        mox_write16(o + OBJ_X_INT, 4096);
        mox_write16(o + OBJ_HEIGHT_INT, 4096);
        mox_write8(o + OBJ_DRAW_KIND, 1);
        mox_write32(o + OBJ_FRAME_ENTRY, SPRITE_FRAME_TABLE + 16 * FLYER_SPRITE);
        mox_write16(o + OBJ_PALETTE_ID, palette);
        cpu.r[20] = o;
    }
};

TEST_F(FlyerTest, TheRandomValueGivesPlaceAndMirror) {
    struct place_case {
        uint16_t v;
        uint16_t x, height, flags;
    };
    // An even v puts x 160 to the side given by the low byte's sign and takes the height offset
    // from the signed high byte: 0x7F7E gives 4096 + 160 and 4096 + 127. An odd v sets flag 0x40,
    // takes the x offset from the signed low byte and pushes the height 48 further out: 0x80FF
    // gives 4096 - 1 and 4096 - 128 - 48.
    const place_case cases[] = {
        {0x0001, 4097, 4144, 0x8440}, {0x0080, 3936, 4096, 0x8400}, {0x8000, 4256, 3968, 0x8400},
        {0x80FF, 4095, 3920, 0x8440}, {0x7F7E, 4256, 4223, 0x8400},
    };
    for (const place_case &c : cases) {
        SCOPED_TRACE(c.v);
        // The cases share one test body, so the fixture is set up again to drop the camera, flags
        // and slot contents the last case left.
        SetUp();
        mox_board.random_state = state_before(c.v);
        mox_write8(GAME_FLAGS, 0x01);
        mox_write16(FRAME_COUNTER, 100);
        cpu.r[20] = o;
        fill_canaries();
        cpu.r[20] = o;
        const auto run = call(sub_136D4E);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS), c.flags);
        EXPECT_EQ(mox_read16(o + OBJ_X_INT), c.x);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_X), c.x);
        EXPECT_EQ(mox_read16(o + OBJ_HEIGHT_INT), c.height);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_HEIGHT), c.height);
        EXPECT_EQ(mox_read8(o + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * 1880);
        // One random read: the next one gives the generator's next value.
        const uint32_t after = mox_board.random_state;
        // The state is rewound and read once by hand; a routine that read twice, or not at all,
        // would end in a different state.
        mox_board.random_state = state_before(c.v);
        mox_read16(RANDOM_AREA);
        EXPECT_EQ(after, mox_board.random_state);
        // The palette slot taken for the palette id.
        const uint8_t s = mox_read8(o + OBJ_PALETTE_SLOT);
        EXPECT_NE(s, 0u);
        EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + s), 1u);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 3, 10}));  // r3 and r10: the palette slot's
    }
}

TEST_F(FlyerTest, InAttractPlayAFlyerFromFrame627Recedes) {
    struct direction_case {
        uint8_t game_flags;
        uint16_t frame;
        bool recedes;
    };
    // The frame is compared unsigned, so 0xFFFF counts as late, and without the game flag a late
    // frame changes nothing.
    for (const direction_case &c : {direction_case{0x01, 626, false}, direction_case{0x01, 627, true},
                                    direction_case{0x01, 0xFFFF, true}, direction_case{0x00, 627, false},
                                    direction_case{0x00, 900, false}}) {
        // The flag is folded into the trace so that frame 627 with it (100627) and without it
        // (627) can be told apart.
        SCOPED_TRACE(c.frame + 100000 * c.game_flags);
        SetUp();
        mox_write16(CAMERA_Y, 3000);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write16(FRAME_COUNTER, c.frame);
        // A marker value: a receding start leaves the saved depth alone, while a nearing one
        // stores its depth there.
        mox_write16(o + OBJ_SAVED_DEPTH, 0x5555);
        cpu.r[20] = o;
        EXPECT_TRUE(call(sub_136D4E).returned());
        // Both starts are measured from camera_y, 3000 here: 2740 when receding, 952 when nearing.
        EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), c.recedes ? 3000u - 260 : 3000u - 2048);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_DEPTH), c.recedes ? 0x5555u : 3000u - 2048);
        // Speeds are in 1/256 of a depth unit: 8192 is 32 a frame towards the camera and 0xFC00,
        // or -1024, is 4 a frame away.
        EXPECT_EQ(mox_read16(o + OBJ_VEL_DEPTH), c.recedes ? 0xFC00u : 8192u);
        EXPECT_EQ(mox_read16(o + OBJ_TARGET_VEL_DEPTH), c.recedes ? 0xFC00u : 8192u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), c.recedes ? 0x136E82u : 0x136E4Eu);
        EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), c.recedes ? 468u : 463u);
    }
}

TEST_F(FlyerTest, TheDepthZoomRuleAndTheDepthLimits) {
    struct zoom_case {
        uint16_t camera_y;
        int16_t depth;
        bool drawn;
        uint16_t zoom;
    };
    // The zoom is 0x400000 divided by the distance between camera_y and the depth, held to 0xFFFF:
    // 128 gives 0x8000, and 400 behind the camera gives 0x28F5. A distance of 0 gives the clamp
    // value too.
    const zoom_case cases[] = {
        {4096, 4096 - 64, true, 0xFFFF},  // 0x10000 clamped
        {4096, 4096 - 128, true, 0x8000},
        {4096, 2048, true, 0x0800},       // the far limit is drawn
        {4096, 4096 - 3, true, 0xFFFF},
        {4096, 4096, false, 0},           // the near limit ends it
        {4096, 2047, false, 0},
        {3000, 3000, true, 0xFFFF},       // at camera_y
        {3000, 3400, true, 0x28F5},       // behind the camera: the distance's size
    };
    for (const zoom_case &c : cases) {
        SCOPED_TRACE(c.depth);
        SetUp();
        mox_write16(CAMERA_Y, c.camera_y);
        flyer(c.depth);
        // Markers for the ending case: a flyer past a limit keeps the old zoom, gives back one use
        // of its palette slot (2 to 1) and has its flags cleared.
        mox_write16(o + OBJ_ZOOM, 0x1234);
        mox_write8(o + OBJ_PALETTE_SLOT, 5);
        mox_write8(PALETTE_SLOT_COUNTS + 5, 2);
        const auto run = call(sub_136EC0);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read16(o + OBJ_ZOOM), c.drawn ? c.zoom : 0x1234u);
        EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + 5), c.drawn ? 2u : 1u);
        if (c.drawn)
            EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0xFBFF, 0x8000u);  // registered (bit 10 by its window)
        else
            EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0u);
    }
}

TEST_F(FlyerTest, ANearingFlyerBrakesFrom563AndThenRecedes) {
    // From 3000 the flyer gains 32, then roughly 1000 more while braking, so it stays short of the
    // near limit at 4096 and is not ended midway.
    flyer(3000);
    mox_write16(o + OBJ_VEL_DEPTH, 8192);
    mox_write32(o + OBJ_HANDLER, FLYER_NEARING);
    mox_write16(FRAME_COUNTER, 562);
    EXPECT_TRUE(call(sub_136E4E).returned());
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), FLYER_NEARING);
    EXPECT_EQ(mox_read16(o + OBJ_VEL_DEPTH), 8192u);
    EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), 3032u);  // 32 a frame
    mox_write16(FRAME_COUNTER, 563);
    cpu.r[20] = o;
    EXPECT_TRUE(call(sub_136E4E).returned());
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), FLYER_BRAKING);
    EXPECT_EQ(mox_read16(o + OBJ_ACCEL_DEPTH), 0xFF80u);
    // The call that switches to braking already applies the first step of 128.
    EXPECT_EQ(mox_read16(o + OBJ_VEL_DEPTH), 8192u - 128);
    // Braking until the speed is 0 or less, then receding at 4 a frame.
    unsigned frames = 1;
    // The cap on frames ends the loop if the handler never leaves braking.
    while (mox_read32(o + OBJ_HANDLER) == FLYER_BRAKING && frames < 100) {
        cpu.r[20] = o;
        ASSERT_TRUE(call(sub_136E68).returned());
        frames++;
    }
    // The switching call made step 1 and 63 braking calls make the rest; the speed is tested
    // before the next step, so one more call sees the 0 and changes to receding.
    EXPECT_EQ(frames, 65u);  // 64 steps of 128 bring 8192 to 0
    EXPECT_EQ(mox_read16(o + OBJ_ACCEL_DEPTH), 0u);
    EXPECT_EQ(mox_read16(o + OBJ_VEL_DEPTH), 0xFC00u);
    const int16_t depth = int16_t(mox_read16(o + OBJ_DEPTH_INT));
    cpu.r[20] = o;
    EXPECT_TRUE(call(sub_136E82).returned());
    EXPECT_EQ(int16_t(mox_read16(o + OBJ_DEPTH_INT)), depth - 4);
}

TEST_F(FlyerTest, ThePaletteFollowsTheSchedule) {
    // The synthetic schedule: {64, 463}, {200, 464}, {400, 465}, ...
    ASSERT_EQ(rom16(FLYER_PALETTE_SCHEDULE + 4), 200u);
    ASSERT_EQ(rom16(FLYER_PALETTE_SCHEDULE + 6), 464u);
    struct palette_case {
        uint16_t frame, before, after;
    };
    // The row used is the first whose time is not below the frame: 200 still takes {200, 464}, 201
    // moves on to {400, 465}, and 0 takes the first row whatever id was there before.
    for (const palette_case &c : {palette_case{200, 463, 464}, palette_case{201, 464, 465},
                                  palette_case{64, 463, 463}, palette_case{0, 470, 463}}) {
        SCOPED_TRACE(c.frame);
        SetUp();
        flyer(3000, c.before);
        mox_write8(o + OBJ_PALETTE_SLOT, 7);
        // Three users, so that a release leaves 2 and slot 7 is still in use when the new id needs
        // a slot.
        mox_write8(PALETTE_SLOT_COUNTS + 7, 3);
        mox_write16(FRAME_COUNTER, c.frame);
        // This entry point expects the schedule's address already in r10.
        cpu.r[10] = FLYER_PALETTE_SCHEDULE;
        EXPECT_TRUE(call(sub_136E9B).returned());
        EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), c.after);
        // A new id releases the old slot; the same id keeps it.
        EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + 7), c.after == c.before ? 3u : 2u);
        if (c.after != c.before) {
            EXPECT_NE(mox_read8(o + OBJ_PALETTE_SLOT), 7u);
        }
        // The palette step runs on into the zoom rule: 4096 - 3000 is 1096, giving 3826.
        EXPECT_EQ(mox_read16(o + OBJ_ZOOM), 0x400000u / 1096);
    }
}

}  // namespace
