// The first attract scene's zoomed props, frame by frame against values
// worked out by hand from the synthetic set's drift_prop_values (base x
// 4060, base depth 3072, height 4000, speeds -96, 8192 and 48, depth offsets
// 96 + 128 k, x offset 80) and piece_fall_speed (0x0180): the drifting props
// to their end at depth 4096, the centrepiece into slot 8 and its settling,
// the rider and the pieces on it, the standing props, the pieces' flash.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/scenes/tests/first_scene_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_132936);  // the executor
V60_EXTERN(sub_13295B);  // the sprite list builder
V60_EXTERN(sub_136F46);
V60_EXTERN(sub_136F84);
V60_EXTERN(sub_136FC6);
V60_EXTERN(sub_137008);
V60_EXTERN(sub_13704A);
V60_EXTERN(sub_13708C);
V60_EXTERN(sub_1370CE);
V60_EXTERN(sub_137114);
V60_EXTERN(sub_137159);
V60_EXTERN(sub_1371FF);
V60_EXTERN(sub_137254);
V60_EXTERN(sub_1372FB);
V60_EXTERN(sub_13732E);
V60_EXTERN(sub_13737C);
V60_EXTERN(sub_1373BC);
V60_EXTERN(sub_1373F1);
V60_EXTERN(sub_1373FA);
V60_EXTERN(sub_1374AB);
V60_EXTERN(sub_137505);
V60_EXTERN(sub_137585);
V60_EXTERN(sub_1375E1);
V60_EXTERN(sub_13763D);
V60_EXTERN(sub_137699);
V60_EXTERN(sub_1376F5);
V60_EXTERN(sub_137751);
V60_EXTERN(sub_1377AB);
V60_EXTERN(sub_137807);
V60_EXTERN(sub_137863);

namespace {

using namespace first_scene_test;
using guest_test::registers;

// Head of the depth bucket of depth d.
uint32_t bucket(int d) { return 0x200000 + ((display::DEPTH_BUCKET_ZERO + 2 * d) & 0xFFFF); }
uint32_t long_at(uint32_t a) { return mox_read32(a); }
constexpr uint32_t fixed(int32_t integer, uint32_t fraction = 0) { return uint32_t(integer) << 16 | fraction; }

class PropsTest : public FirstSceneTest {
  protected:
    // One frame of whatever handler the object holds.
    void step(uint32_t object) {
        fill_canaries();
        cpu.r[20] = object;
        const auto run = call_at(long_at(object + OBJ_HANDLER));
        EXPECT_TRUE(run.returned());
    }
    // Makes a prop with its initialiser and checks what all of them set: the
    // list walk's r7, r19 and r20 survive (the first take of a palette id
    // queues its upload: r10), flags 0x8400, handler, draw kind 1, frame
    // entry of the sprite and the palette id.
    void make_prop(v60_code initialiser, uint32_t o, bool first_take, uint32_t handler, uint16_t sprite,
                   uint16_t palette) {
        make(initialiser, o);
        EXPECT_EQ(changed_registers(), first_take ? (registers{0, 1, 3, 10}) : (registers{0, 1, 3}));
        EXPECT_EQ(u16(o + OBJ_FLAGS), 0x8400u);
        EXPECT_EQ(long_at(o + OBJ_HANDLER), handler);
        EXPECT_EQ(mox_read8(o + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(long_at(o + OBJ_FRAME_ENTRY), 0x15EBAC + 16u * sprite);
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), palette);
        EXPECT_EQ(mox_read8(o + OBJ_PALETTE_SLOT), palette_slot_of(palette));
    }
    // A centrepiece standing at a position (its handler not run).
    static void centrepiece_at(int16_t x, int16_t depth, int16_t height) {
        mox_write32(CENTREPIECE + OBJ_X, fixed(x));
        mox_write32(CENTREPIECE + OBJ_DEPTH, fixed(depth));
        mox_write32(CENTREPIECE + OBJ_HEIGHT, fixed(height));
    }
};

// ---- drifting props

struct drift_case {
    v60_code initialiser;
    uint16_t sprite, x, depth;
};
const drift_case DRIFT_PROPS[9] = {
    {sub_136F46, 1872, 4060, 3072}, {sub_136F84, 1873, 4060, 2976}, {sub_136FC6, 1874, 4060, 2848},
    {sub_137008, 1875, 4060, 2720}, {sub_13704A, 1876, 4060, 2592}, {sub_13708C, 1877, 4060, 2464},
    {sub_1370CE, 1878, 4140, 2336}, {sub_137114, 1879, 4140, 2208}, {sub_137159, 1876, 4140, 2080},
};

TEST_F(PropsTest, DriftingPropsAreSetUpFromTheirValues) {
    for (unsigned k = 0; k < 9; k++) {
        SCOPED_TRACE(k);
        const drift_case &c = DRIFT_PROPS[k];
        const uint32_t o = slot(9 + k);
        make_prop(c.initialiser, o, k == 0, 0x1371FF, c.sprite, 462);
        EXPECT_EQ(long_at(o + OBJ_X), fixed(c.x));
        EXPECT_EQ(long_at(o + OBJ_DEPTH), fixed(c.depth));
        EXPECT_EQ(long_at(o + OBJ_HEIGHT), fixed(4000));
        EXPECT_EQ(u16(o + OBJ_SAVED_X), c.x);
        EXPECT_EQ(u16(o + OBJ_SAVED_DEPTH), c.depth);
        EXPECT_EQ(u16(o + OBJ_SAVED_HEIGHT), 4000u);
        EXPECT_EQ(u16(o + OBJ_VEL_X), 0xFFA0u);
        EXPECT_EQ(u16(o + OBJ_TARGET_VEL_X), 0xFFA0u);
        EXPECT_EQ(u16(o + OBJ_VEL_DEPTH), 8192u);
        EXPECT_EQ(u16(o + OBJ_TARGET_VEL_DEPTH), 8192u);
        EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), 48u);
        EXPECT_EQ(u16(o + OBJ_TARGET_VEL_HEIGHT), 48u);
        EXPECT_EQ(mox_read8(o + OBJ_PALETTE_SLOT), 1u);  // the first fresh slot, shared by all nine
        EXPECT_EQ(references(462), k + 1);
    }
}

TEST_F(PropsTest, ADriftingPropNearsAndEndsUndrawnAtDepth4096) {
    const uint32_t o = slot(40);
    make(sub_136F46, o);
    // The zoom is 0x400000 / (4096 - depth), at most 0xFFFF: spot values.
    const struct {
        unsigned frame;
        uint16_t zoom;
    } spots[] = {{1, 0x1084}, {16, 0x2000}, {28, 0x8000}, {29, 0xAAAA}, {30, 0xFFFF}, {31, 0xFFFF}};
    unsigned spot = 0;
    for (unsigned n = 1; n <= 31; n++) {
        SCOPED_TRACE(n);
        const uint16_t shown = u16(DISPLAYED_OBJECT_COUNT);
        step(o);
        EXPECT_EQ(long_at(o + OBJ_X), fixed(4060) - 24576 * n);
        EXPECT_EQ(long_at(o + OBJ_DEPTH), fixed(3072 + 32 * int32_t(n)));
        EXPECT_EQ(long_at(o + OBJ_HEIGHT), fixed(4000) + 12288 * n);
        const uint32_t distance = 1024 - 32 * n;
        EXPECT_EQ(u16(o + OBJ_ZOOM), 0x400000 / distance < 0x10000 ? 0x400000 / distance : 0xFFFF);
        if (spot < 6 && spots[spot].frame == n) {
            EXPECT_EQ(u16(o + OBJ_ZOOM), spots[spot].zoom);
            spot++;
        }
        EXPECT_TRUE(listed(o));
        EXPECT_EQ(u16(DISPLAYED_OBJECT_COUNT), shown + 1);
        if (n == 28) {
            // x 4049.5, height 4005.25 at zoom 2: (66, 90), depth bucket 0x80 - 192.
            EXPECT_EQ(s16(o + OBJ_SCREEN_X), 66);
            EXPECT_EQ(s16(o + OBJ_SCREEN_Y), 90);
            EXPECT_EQ(u16(bucket(0x80 - 192)), uint16_t(o));
        }
    }
    // Frame 32 brings it to 4096 exactly: it ends without being drawn.
    mox_write16(o + OBJ_SCREEN_X, 0x7777);
    const uint16_t shown = u16(DISPLAYED_OBJECT_COUNT);
    step(o);
    EXPECT_EQ(long_at(o + OBJ_DEPTH), fixed(4096));
    EXPECT_EQ(u16(o + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(462), 0u);
    EXPECT_EQ(u16(o + OBJ_SCREEN_X), 0x7777u);
    EXPECT_EQ(u16(DISPLAYED_OBJECT_COUNT), shown);
    EXPECT_EQ(u16(o + OBJ_ZOOM), 0xFFFFu);  // frame 31's
}

// ---- the depth zoom

TEST_F(PropsTest, TheDepthZoomFollowsTheDistanceToTheCamera) {
    const struct {
        uint16_t camera_y, depth, zoom;
    } cases[] = {
        {4096, 4096, 0xFFFF},          // at the camera
        {4096, 4096 - 64, 0xFFFF},     // 0x10000 does not fit
        {4096, 4096 + 64, 0xFFFF},     // behind it alike
        {4096, 4096 - 65, 0xFC0F},
        {4096, 4096 - 128, 0x8000},
        {4096, 4096 + 128, 0x8000},
        {4096, 4096 - 2048, 0x0800},
        {3000, 3000 - 2048, 0x0800},   // from camera_y, not 4096
        {0x9000, 0x1000, 0x0080},      // the distance -32768 taken as 32768
    };
    const uint32_t o = slot(50);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.depth);
        mox_write16(CAMERA_Y, c.camera_y);
        mox_write16(o + OBJ_DEPTH_INT, c.depth);
        mox_write16(o + OBJ_X_INT, 4096 + 40);
        mox_write16(o + OBJ_HEIGHT_INT, 4048 + 10);
        frame(sub_13737C, o);
        EXPECT_EQ(u16(o + OBJ_ZOOM), c.zoom);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 11}));
        EXPECT_TRUE(listed(o));
    }
    // The zoomed registration placed it: 40 and 10 from the origin at zoom
    // 0x80 / 0x4000 go to (160 + 0, 176 + 0), at zoom 2 to (240, 196).
    EXPECT_EQ(s16(o + OBJ_SCREEN_X), 160);
    EXPECT_EQ(s16(o + OBJ_SCREEN_Y), 176);
    mox_write16(CAMERA_Y, 4096);
    mox_write16(o + OBJ_DEPTH_INT, 4096 - 128);
    frame(sub_13737C, o);
    EXPECT_EQ(s16(o + OBJ_SCREEN_X), 240);
    EXPECT_EQ(s16(o + OBJ_SCREEN_Y), 196);
    EXPECT_TRUE(listed(o));
    EXPECT_EQ(u16(bucket(0x80 - 192)), uint16_t(o));
}

// ---- the centrepiece

TEST_F(PropsTest, TheCentrepieceTakesSlot8WhateverItHolds) {
    // Slot 8 holds another object.
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++)
        if (k != OBJ_SLOT_NUMBER) mox_write8(CENTREPIECE + k, uint8_t(0xA5 + k));
    mox_write16(CENTREPIECE + OBJ_FLAGS, 0x8000);
    const uint32_t given = slot(20);
    hand_over(given);
    mox_write32(given + OBJ_HANDLER, 0x123456);
    fill_canaries();
    cpu.r[20] = given;
    EXPECT_TRUE(call(sub_137254).returned());
    EXPECT_EQ(cpu.r[20], CENTREPIECE);
    EXPECT_EQ(changed_registers(), (registers{0, 1, 3, 10, 20}));
    // The list's slot is free again at once, nothing else of it touched.
    EXPECT_EQ(u16(given + OBJ_FLAGS), 0u);
    EXPECT_EQ(long_at(given + OBJ_HANDLER), 0x123456u);
    EXPECT_EQ(mox_read8(given + OBJ_SLOT_NUMBER), 20u);
    // Slot 8: cleared but its number, then set up.
    const struct {
        uint32_t offset, width, value;
    } fields[] = {
        {OBJ_FLAGS, 2, 0x8400}, {OBJ_HANDLER, 4, 0x1372FB}, {OBJ_FRAME_ENTRY, 4, 0x165F2C},
        {OBJ_PALETTE_ID, 2, 447}, {OBJ_PALETTE_SLOT, 1, 1}, {OBJ_DRAW_KIND, 1, 1}, {OBJ_SLOT_NUMBER, 1, 8},
        {OBJ_X_INT, 2, 4176}, {OBJ_DEPTH_INT, 2, 4032}, {OBJ_HEIGHT_INT, 2, 3920},
        {OBJ_VEL_X, 2, 0xFFB0}, {OBJ_TARGET_VEL_X, 2, 0xFFB0}, {OBJ_VEL_DEPTH, 2, 0xFF40},
        {OBJ_TARGET_VEL_DEPTH, 2, 0xFF40}, {OBJ_VEL_HEIGHT, 2, 136}, {OBJ_TARGET_VEL_HEIGHT, 2, 136},
        {PROP_MARK, 1, 1},
    };
    uint8_t expected[OBJECT_SLOT_SIZE] = {};
    for (const auto &f : fields)
        for (uint32_t b = 0; b < f.width; b++) expected[f.offset + b] = uint8_t(f.value >> (8 * b));
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) EXPECT_EQ(mox_read8(CENTREPIECE + k), expected[k]) << k;
    EXPECT_EQ(references(447), 1u);
}

TEST_F(PropsTest, TheCentrepieceSettlesInTheFirstFrameAt3840OrLess) {
    hand_over(slot(9));
    cpu.r[20] = slot(9);
    EXPECT_TRUE(call(sub_137254).returned());
    // x 4176 - 80/256, depth 4032 - 192/256 and height 3920 + 136/256 a frame.
    for (unsigned n = 1; n <= 254; n++) {
        SCOPED_TRACE(n);
        step(CENTREPIECE);
        EXPECT_EQ(long_at(CENTREPIECE + OBJ_X), fixed(4176) - 20480 * n);
        EXPECT_EQ(long_at(CENTREPIECE + OBJ_DEPTH), fixed(4032) - 49152 * n);
        EXPECT_EQ(long_at(CENTREPIECE + OBJ_HEIGHT), fixed(3920) + 34816 * n);
        EXPECT_EQ(long_at(CENTREPIECE + OBJ_HANDLER), 0x1372FBu);
        const uint32_t distance = 4096 - u16(CENTREPIECE + OBJ_DEPTH_INT);
        EXPECT_EQ(u16(CENTREPIECE + OBJ_ZOOM), 0x400000 / distance);
        if (n == 1) {
            EXPECT_EQ(u16(CENTREPIECE + OBJ_ZOOM), 0xFC0Fu);  // depth 4031.25, x 4175.7 four times
            EXPECT_FALSE(listed(CENTREPIECE));               // as far out: off the picture
        }
    }
    EXPECT_EQ(u16(CENTREPIECE + OBJ_DEPTH_INT), 3841u);  // 3841.5
    // Frame 255: depth 3840.75 counts as 3840; the integer halves jump, the
    // fractions (x .3125, depth .75, height .46875) stay.
    step(CENTREPIECE);
    EXPECT_EQ(long_at(CENTREPIECE + OBJ_X), 0x10005000u);
    EXPECT_EQ(long_at(CENTREPIECE + OBJ_DEPTH), 0x0F00C000u);
    EXPECT_EQ(long_at(CENTREPIECE + OBJ_HEIGHT), 0x0FD87800u);
    EXPECT_EQ(long_at(CENTREPIECE + OBJ_HANDLER), 0x13732Eu);
    EXPECT_EQ(u16(CENTREPIECE + OBJ_ZOOM), 0x4000u);
    // Settled it only shows itself: velocities kept, no longer applied.
    for (unsigned n = 0; n < 3; n++) {
        step(CENTREPIECE);
        EXPECT_EQ(long_at(CENTREPIECE + OBJ_X), 0x10005000u);
        EXPECT_EQ(long_at(CENTREPIECE + OBJ_DEPTH), 0x0F00C000u);
        EXPECT_EQ(long_at(CENTREPIECE + OBJ_HEIGHT), 0x0FD87800u);
        EXPECT_EQ(u16(CENTREPIECE + OBJ_VEL_DEPTH), 0xFF40u);
        EXPECT_EQ(u16(CENTREPIECE + OBJ_ZOOM), 0x4000u);
        EXPECT_EQ(s16(CENTREPIECE + OBJ_SCREEN_X), 160);
        EXPECT_EQ(s16(CENTREPIECE + OBJ_SCREEN_Y), 184);
        EXPECT_TRUE(listed(CENTREPIECE));
    }
    // The settled handler is one branch more than the display.
    frame(sub_13732E, CENTREPIECE);
    const uint64_t settled = call(sub_13732E).ticks;
    cpu.r[20] = CENTREPIECE;
    EXPECT_EQ(call(sub_13737C).ticks + 1, settled);
}

// ---- the rider and the standing props

TEST_F(PropsTest, TheRiderSitsOnTheCentrepiece) {
    const uint32_t o = slot(12);
    hand_over(o);
    mox_write8(o + PROP_MARK, 7);
    fill_canaries();
    cpu.r[20] = o;
    EXPECT_TRUE(call(sub_1373BC).returned());
    EXPECT_EQ(changed_registers(), (registers{0, 1, 3, 10}));
    EXPECT_EQ(u16(o + OBJ_FLAGS), 0x8400u);
    EXPECT_EQ(long_at(o + OBJ_HANDLER), 0x1373F1u);
    EXPECT_EQ(mox_read8(o + OBJ_DRAW_KIND), 1u);
    EXPECT_EQ(mox_read8(o + PROP_MARK), 0u);
    EXPECT_EQ(long_at(o + OBJ_FRAME_ENTRY), 0x165F3Cu);  // sprite 1849
    EXPECT_EQ(u16(o + OBJ_PALETTE_ID), 448u);
    EXPECT_EQ(references(448), 1u);

    centrepiece_at(4100, 3900, 4000);
    frame(sub_1373F1, o);
    EXPECT_EQ(long_at(o + OBJ_HANDLER), 0x1373FAu);
    EXPECT_EQ(u16(o + OBJ_X_INT), 4108u);
    EXPECT_EQ(u16(o + OBJ_DEPTH_INT), 3900u);
    EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), 3848u);
    EXPECT_EQ(u16(o + OBJ_ZOOM), 0x5397u);  // 0x400000 / 196
    EXPECT_TRUE(listed(o));
    const uint64_t first = call(sub_1373F1).ticks;
    centrepiece_at(4000, 3990, 4100);
    cpu.r[20] = o;
    const auto run = call(sub_1373FA);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks + 1, first);  // the first handler runs into the second
    EXPECT_EQ(u16(o + OBJ_X_INT), 4008u);
    EXPECT_EQ(u16(o + OBJ_DEPTH_INT), 3990u);
    EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), 3948u);
    EXPECT_EQ(u16(o + OBJ_ZOOM), 0x9A90u);  // 0x400000 / 106
}

TEST_F(PropsTest, TheStandingPropsStandStill) {
    const struct {
        v60_code initialiser;
        uint16_t x, sprite;
    } cases[] = {{sub_1374AB, 4176, 1862}, {sub_137505, 4040, 1861}};
    for (unsigned k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        const uint32_t o = slot(14 + k);
        make_prop(cases[k].initialiser, o, k == 0, 0x1372FB, cases[k].sprite, 461);
        EXPECT_EQ(u16(o + OBJ_SAVED_X), cases[k].x);
        EXPECT_EQ(u16(o + OBJ_SAVED_DEPTH), 3848u);
        EXPECT_EQ(u16(o + OBJ_SAVED_HEIGHT), 4024u);
        for (unsigned n = 0; n < 3; n++) {
            step(o);
            EXPECT_EQ(long_at(o + OBJ_X), fixed(cases[k].x));
            EXPECT_EQ(long_at(o + OBJ_DEPTH), fixed(3848));
            EXPECT_EQ(long_at(o + OBJ_HEIGHT), fixed(4024));
            EXPECT_EQ(long_at(o + OBJ_HANDLER), 0x1372FBu);
            EXPECT_EQ(u16(o + OBJ_ZOOM), 0x4210u);  // 0x400000 / 248
            EXPECT_TRUE(listed(o));
        }
    }
    EXPECT_EQ(references(461), 2u);
}

// ---- the falling pieces

struct piece_case {
    v60_code initialiser;
    uint16_t height;
    int16_t offset_x;
    uint16_t sprite;
};
const piece_case PIECES[9] = {
    {sub_137585, 3920, -116, 1863}, {sub_1375E1, 3888, -87, 1864}, {sub_13763D, 3856, -68, 1865},
    {sub_137699, 3824, -40, 1866},  {sub_1376F5, 3792, -17, 1867}, {sub_137751, 3760, 10, 1868},
    {sub_1377AB, 3728, 58, 1869},   {sub_137807, 3696, 80, 1870},  {sub_137863, 3664, 104, 1871},
};

TEST_F(PropsTest, FallingPiecesAreSetUpWithTheirOffsets) {
    for (unsigned k = 0; k < 9; k++) {
        SCOPED_TRACE(k);
        const piece_case &c = PIECES[k];
        const uint32_t o = slot(60 + k);
        make_prop(c.initialiser, o, k == 0, 0x1378BF, c.sprite, 461);
        EXPECT_EQ(long_at(o + OBJ_HEIGHT), fixed(c.height));
        EXPECT_EQ(long_at(o + OBJ_X), 0u);
        EXPECT_EQ(long_at(o + OBJ_DEPTH), 0u);
        EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), romset_synth::FIRST_SCENE_PIECE_FALL_SPEED);
        EXPECT_EQ(u16(o + OBJ_TARGET_VEL_HEIGHT), romset_synth::FIRST_SCENE_PIECE_FALL_SPEED);
        EXPECT_EQ(s16(o + PIECE_OFFSET_X), c.offset_x);
        EXPECT_EQ(s16(o + PIECE_OFFSET_DEPTH), 4);
        EXPECT_EQ(s16(o + PIECE_OFFSET_HEIGHT), -32);
        EXPECT_EQ(references(461), k + 1);
    }
}

TEST_F(PropsTest, APieceFallsUntilItRestsOnTheCentrepiece) {
    mox_write16(FRAME_COUNTER, 300);
    centrepiece_at(4096, 3840, 4056);
    const uint32_t o = slot(30);
    make(sub_137585, o);
    // 1.5 a frame from 3920 to the limit 4024: 4023.5 after 69 frames, 4025
    // after 70, held at 4024 from then on (the fraction goes on moving).
    for (unsigned n = 1; n <= 73; n++) {
        SCOPED_TRACE(n);
        step(o);
        EXPECT_EQ(long_at(o + OBJ_HANDLER), 0x1378C8u);  // no flash before frame 627
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), 461u);
        EXPECT_EQ(u16(o + OBJ_X_INT), 3980u);
        EXPECT_EQ(u16(o + OBJ_DEPTH_INT), 3844u);
        EXPECT_EQ(u16(o + OBJ_ZOOM), 0x4104u);  // 0x400000 / 252
        EXPECT_TRUE(listed(o));
        const uint32_t height = n <= 69 ? fixed(3920) + 0x18000 * n : fixed(4024, n % 2 ? 0x8000 : 0);
        EXPECT_EQ(long_at(o + OBJ_HEIGHT), height);
    }
    // It follows the centrepiece where it goes.
    centrepiece_at(4000, 3700, 3900);
    step(o);
    EXPECT_EQ(u16(o + OBJ_X_INT), 3884u);
    EXPECT_EQ(u16(o + OBJ_DEPTH_INT), 3704u);
    EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), 3868u);
}

TEST_F(PropsTest, APieceAboveTheLimitIsSetToItAtOnce) {
    centrepiece_at(4096, 4000, 3920);  // limit 3888
    const uint16_t after[3] = {3888, 3888, 3857};  // 3921.5 and 3889.5 held, 3857.5 keeps falling
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const uint32_t o = slot(30 + k);
        make(PIECES[k].initialiser, o);
        step(o);
        EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), after[k]);
        EXPECT_EQ(u16(o + OBJ_HEIGHT), 0x8000u);
    }
}

TEST_F(PropsTest, PiecesShowPalette6FromFrame627To629) {
    mox_write16(FRAME_COUNTER, 620);
    centrepiece_at(4096, 3840, 4056);
    const uint32_t o = slot(30);
    make(sub_13763D, o);
    const struct {
        uint16_t frame, palette;
        uint32_t handler;
    } frames[] = {
        {625, 461, 0x1378C8}, {626, 461, 0x1378C8}, {627, 6, 0x1378EE},   {628, 6, 0x1378EE},
        {629, 6, 0x1378EE},   {630, 461, 0x137914}, {631, 461, 0x137914}, {700, 461, 0x137914},
    };
    for (const auto &f : frames) {
        SCOPED_TRACE(f.frame);
        mox_write16(FRAME_COUNTER, f.frame);
        step(o);
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), f.palette);
        EXPECT_EQ(long_at(o + OBJ_HANDLER), f.handler);
        EXPECT_EQ(mox_read8(o + OBJ_PALETTE_SLOT), palette_slot_of(f.palette));
        EXPECT_EQ(references(461), f.palette == 461 ? 1u : 0u);
        if (f.frame >= 627) {
            EXPECT_EQ(references(6), f.palette == 6 ? 1u : 0u);
        }
        EXPECT_TRUE(listed(o));
    }
}

TEST_F(PropsTest, APieceMadeAfterFrame630SwitchesTwiceInItsFirstFrame) {
    mox_write16(FRAME_COUNTER, 640);
    centrepiece_at(4096, 3840, 4056);
    const uint32_t o = slot(30);
    make(sub_137863, o);
    const unsigned own_slot = mox_read8(o + OBJ_PALETTE_SLOT);
    EXPECT_EQ(mox_read8(PALETTE_UPLOAD_COUNT), 1u);
    step(o);
    EXPECT_EQ(long_at(o + OBJ_HANDLER), 0x137914u);
    EXPECT_EQ(u16(o + OBJ_PALETTE_ID), 461u);
    EXPECT_EQ(mox_read8(o + OBJ_PALETTE_SLOT), own_slot);
    EXPECT_EQ(references(461), 1u);
    // Palette 6 was taken (a slot of its own, its colours queued) and given
    // back, then 461 taken again, whose colours are queued once more.
    const unsigned flash_slot = palette_slot_of(6);
    EXPECT_NE(flash_slot, own_slot);
    EXPECT_LT(flash_slot, 64u);
    EXPECT_EQ(references(6), 0u);
    ASSERT_EQ(mox_read8(PALETTE_UPLOAD_COUNT), 3u);
    const uint32_t ring = long_at(PALETTE_UPLOAD_READ);
    EXPECT_EQ(u16(ring + 4), 32 * flash_slot);
    EXPECT_EQ(u16(ring + 6), 32u * 6);
    EXPECT_EQ(u16(ring + 8), 32 * own_slot);
    EXPECT_EQ(u16(ring + 10), 32u * 461);
    EXPECT_EQ(u16(o + OBJ_X_INT), 4096u + 104);
}

// ---- the scene's props together, through the executor and the builder

TEST_F(PropsTest, RiderAndPiecesFollowTheCentrepieceFrameByFrame) {
    mox_write16(FRAME_COUNTER, 100);
    mox_write32(SPRITE_LIST_POINTER, 0x408020);
    hand_over(slot(9));
    cpu.r[20] = slot(9);
    EXPECT_TRUE(call(sub_137254).returned());
    make(sub_1373BC, slot(10));
    make(sub_137585, slot(11));
    make(sub_137863, slot(12));
    make(sub_136F46, slot(13));
    for (unsigned n = 1; n <= 300; n++) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(call(sub_132936).returned());
        ASSERT_TRUE(call(sub_13295B).returned());
        mox_write16(FRAME_COUNTER, uint16_t(100 + n));
        const int16_t x = s16(CENTREPIECE + OBJ_X_INT), depth = s16(CENTREPIECE + OBJ_DEPTH_INT),
                      height = s16(CENTREPIECE + OBJ_HEIGHT_INT);
        EXPECT_EQ(s16(slot(10) + OBJ_X_INT), x + 8);
        EXPECT_EQ(s16(slot(10) + OBJ_DEPTH_INT), depth);
        EXPECT_EQ(s16(slot(10) + OBJ_HEIGHT_INT), height - 152);
        EXPECT_EQ(s16(slot(11) + OBJ_X_INT), x - 116);
        EXPECT_EQ(s16(slot(12) + OBJ_X_INT), x + 104);
        for (unsigned s : {11u, 12u}) {
            EXPECT_EQ(s16(slot(s) + OBJ_DEPTH_INT), depth + 4);
            EXPECT_LE(s16(slot(s) + OBJ_HEIGHT_INT), height - 32);
        }
        EXPECT_EQ(u16(slot(13) + OBJ_FLAGS), n < 32 ? 0x8400u : 0u);
        EXPECT_EQ(u16(slot(9) + OBJ_FLAGS), 0u);
        if (n == 254) {
            EXPECT_EQ(long_at(CENTREPIECE + OBJ_HANDLER), 0x1372FBu);
        }
        if (n == 255) {
            EXPECT_EQ(long_at(CENTREPIECE + OBJ_HANDLER), 0x13732Eu);
            EXPECT_EQ(s16(slot(10) + OBJ_X_INT), 4104);
            EXPECT_EQ(s16(slot(10) + OBJ_DEPTH_INT), 3840);
            EXPECT_EQ(s16(slot(10) + OBJ_HEIGHT_INT), 3904);
        }
    }
    // Both pieces rest on the settled centrepiece: 4056 - 32.
    EXPECT_EQ(s16(slot(11) + OBJ_HEIGHT_INT), 4024);
    EXPECT_EQ(s16(slot(12) + OBJ_HEIGHT_INT), 4024);
    // The last list holds the centrepiece, the rider and the two pieces.
    const uint32_t list = long_at(SPRITE_LIST_POINTER);
    EXPECT_EQ(u16(list + 4 * 16), 0xFFFFu);
    EXPECT_NE(u16(list + 3 * 16), 0xFFFFu);
}

}  // namespace
