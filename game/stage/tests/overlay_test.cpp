// The overlay effect: made for a caller not yet in its reaction state (57
// for player objects, 49 for the others) from the overlay table's entry,
// with the caller handed back in r20 always; then following its owner,
// swapping its depth step every frame, and ending with the owner.
#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

// Checks two guest routines by calling them on prepared guest memory and reading the results back
// from registers and object records. In the Overlay tests a caller is prepared, make() asks for an
// overlay, and the new record is inspected or its handler is run once per simulated frame while
// the owner is changed between runs. The DepthZoom test calls the other routine directly on a
// single record. Guest memory and cpu registers are shared by all steps of a test, so the looping
// tests call SetUp() again for each case.
V60_EXTERN(sub_11C4AD);
V60_EXTERN(sub_11C87B);

namespace {

using namespace stage_test;
using guest_test::registers;

constexpr uint32_t OVERLAY = SMALL_OBJECT_POOL;  // the first free record

class Overlay : public AttackTest {
  protected:
    void SetUp() override {
        AttackTest::SetUp();
        // Entries 0-4: animation choice, the two sizes, x and height offsets.
        const uint8_t entries[5][5] = {{1, 0x24, 0x13, uint8_t(-6), uint8_t(-20)},
                                       {0, 0x1C, 0x26, 0x0C, 0x0E},
                                       {2, 0x24, 0x38, 0xF0, 0x0C},
                                       {0, 0x30, 0x20, 0x0B, uint8_t(-9)},
                                       {0, 0x81, 0xFE, uint8_t(-13), 0x11}};
        // Entries are packed five bytes apart with no padding, so entry 3 starts at byte 15 of the
        // table.
        for (uint32_t e = 0; e < 5; e++)
            for (uint32_t b = 0; b < 5; b++) guest_test::put8(OVERLAY_TABLE + 5 * e + b, entries[e][b]);
        lay_simple_script(OVERLAY_ANIM, {{2, 900}, {3, 901}});
        lay_simple_script(OVERLAY_ANIM_2, {{4, 910}, {2, 911}});
        // Slots 7 and 8 get identical fields, so a different result for the two comes from which
        // slot is calling: 7 stands for the player objects, 8 for the others.
        for (unsigned n : {7u, 8u}) {
            mox_write16(slot(n) + OBJ_FLAGS, 0x8400);
            mox_write16(slot(n) + OBJ_X_INT, 0x1300);
            mox_write16(slot(n) + OBJ_DEPTH_INT, 0x10A0);
            mox_write16(slot(n) + OBJ_HEIGHT_INT, 0x0F40);
        }
        mox_write16(CAMERA_X, 0x1280);
        mox_write16(CAMERA_Y, 0x1000);
    }
    // Passes the caller in r20 and the table index in r7. Both are written here, after any
    // fill_canaries() in the test, so the fill cannot replace them.
    guest_test::call_result make(uint32_t caller, uint32_t index) {
        cpu.r[20] = caller;
        cpu.r[7] = index;
        return call(sub_11C87B);
    }
    // Counts by handler address over the whole small pool, not by the active flag, so it also
    // finds an overlay made outside the first record.
    unsigned overlays() {
        unsigned n = 0;
        for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) n += mox_read32(small_record(k) + OBJ_HANDLER) == OVERLAY_HANDLER;
        return n;
    }
};

// Entry 0 holds animation choice 1 and entry 2 holds 2, and both expect OVERLAY_ANIM_2; entries 1
// and 4 hold 0 and expect OVERLAY_ANIM.
TEST_F(Overlay, MakesTheReactionStatesOverlayFromTheEntry) {
    struct case_ {
        unsigned caller;
        uint32_t index;
        uint8_t state;
        uint32_t anim;
    } cases[] = {{7, 0, 57, OVERLAY_ANIM_2}, {8, 0, 49, OVERLAY_ANIM_2}, {7, 1, 57, OVERLAY_ANIM},
                 {8, 4, 49, OVERLAY_ANIM}, {8, 2, 49, OVERLAY_ANIM_2}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.caller);
        // Starting afresh empties the pool again, so that each case's overlay lands in OVERLAY and
        // the count below is 1.
        SetUp();
        const uint32_t caller = slot(c.caller);
        fill_canaries();
        const auto run = make(caller, c.index);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], caller);
        EXPECT_EQ(cpu.r[19], caller);
        EXPECT_EQ(cpu.r[6] & 0xFF, c.state);
        // r7 = 5 x index (0 stays 0); r0-r3 and r11 by the allocator and
        // the palette slot.
        EXPECT_EQ(cpu.r[7], 5 * c.index);
        // With index 0, r7 is 0 before and after the multiplication, so it cannot be required to
        // change.
        expect_changed(c.index ? registers{6, 7, 10, 19} : registers{6, 10, 19}, {0, 1, 2, 3, 6, 7, 10, 11, 19});
        const uint8_t *entry = guest_test::program_image() + OVERLAY_TABLE + 5 * c.index;
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_FLAGS), 0x8400u);
        EXPECT_EQ(mox_read32(OVERLAY + OBJ_HANDLER), OVERLAY_HANDLER);
        EXPECT_EQ(mox_read32(OVERLAY + OBJ_OWNER), caller);
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_STATE), c.state);
        EXPECT_EQ(mox_read32(OVERLAY + OBJ_ANIM), c.anim);
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_DRAW_KIND), 8u);
        // The sizes widen without sign: entry 4's 0x81 must read back as 0x0081, not 0xFF81. The
        // two offsets stay raw bytes, and their sign matters only once the handler adds them.
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_HOME_X), entry[1]);
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_HOME_DEPTH), entry[2]);
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_PART2_DX), entry[3]);
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_PART2_DY), entry[4]);
        // Only the depth is taken from the caller at creation; x and height stay 0 until the
        // handler's first run places the overlay.
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_DEPTH_INT), 0x10A0u);
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_X_INT), 0u);
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_HEIGHT_INT), 0u);
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_PALETTE_ID), 209u);
        EXPECT_EQ(slot_references(mox_read8(OVERLAY + OBJ_PALETTE_SLOT)), 1u);
        EXPECT_EQ(overlays(), 1u);
    }
}

// The value left in r6 shows how far the call went. A negative index byte returns before r6 is
// touched (0xC6 stays), while a full pool is met only after the reaction state, 49, was loaded.
TEST_F(Overlay, MakesNoneForANegativeIndexACallerInTheStateOrAFullPool) {
    struct case_ {
        const char *name;
        unsigned caller;
        uint32_t index;
        uint8_t state;
        bool pool_full;
        uint8_t r6;
    } cases[] = {
        {"index 0xFF", 7, 0xFF, 0, false, 0xC6},     {"index 0x80", 8, 0x80, 0, false, 0xC6},
        {"player in 57", 7, 0, 57, false, 57},       {"other in 49", 8, 3, 49, false, 49},
        {"pool full", 8, 3, 0, true, 49},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(slot(c.caller) + OBJ_STATE, c.state);
        if (c.pool_full) fill_pool();
        guard_statistics();
        fill_canaries();
        // Set after the canaries, so that 0xC6 is what the call finds in r6.
        cpu.r[6] = 0xC6;
        const auto run = make(slot(c.caller), c.index);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], slot(c.caller));
        EXPECT_EQ(cpu.r[6] & 0xFF, c.r6);
        EXPECT_EQ(overlays(), 0u);
        EXPECT_TRUE(statistics_untouched());
    }
}

// An existing overlay does not block another: only the caller's own state does, and the first call
// leaves that unchanged.
TEST_F(Overlay, TwoCallsMakeTwo) {
    ASSERT_TRUE(make(slot(8), 3).returned());
    ASSERT_TRUE(make(slot(8), 3).returned());
    EXPECT_EQ(overlays(), 2u);
}

// The result is bit 3 of orient, flipped when action bit 6 is set: 0x08 with 0x40 gives 0. The
// last case sets all the other bits in both bytes and still expects 0.
TEST_F(Overlay, OrientFromTheCallerTurnedByActionBit6) {
    struct case_ {
        uint8_t orient, action, want;
    } cases[] = {{0x08, 0x00, 8}, {0x00, 0x00, 0}, {0x08, 0x40, 0}, {0x00, 0x40, 8}, {0xF7, 0xBF, 0}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.orient * 256 + c.action);
        SetUp();
        mox_write8(slot(8) + OBJ_ORIENT, c.orient);
        mox_write8(slot(8) + OBJ_ACTION, c.action);
        ASSERT_TRUE(make(slot(8), 3).returned());
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_ORIENT), c.want);
    }
}

// The first case meets all three conditions; each later one breaks a single condition and falls
// back to 209.
TEST_F(Overlay, Palette210OnlyOnStage16WithoutAnAttackForAPlayer) {
    struct case_ {
        uint8_t stage, owner;
        unsigned caller;
        uint16_t palette;
    } cases[] = {{16, 0, 7, 210}, {15, 0, 7, 209}, {16, 1, 7, 209}, {16, 0, 8, 209}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.stage * 1000 + c.owner * 100 + c.caller);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        ASSERT_TRUE(make(slot(c.caller), 1).returned());
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_PALETTE_ID), c.palette);
    }
}

TEST_F(Overlay, FollowsItsOwnerWithTheMirroredOffset) {
    const uint32_t owner = slot(8);
    mox_write8(owner + OBJ_STATE, 0);
    ASSERT_TRUE(make(owner, 3).returned());  // x offset 11, height offset -9
    // The owner must be outside state 49 for the overlay to be made, but in it before the handler
    // runs, or the overlay would end at once.
    mox_write8(owner + OBJ_STATE, 49);
    for (unsigned f = 0; f < 6; f++) {
        SCOPED_TRACE(f);
        // Turning on a cycle of three against the flag's cycle of two covers all four pairings of
        // direction and flag within six frames.
        const bool left = f % 3 == 1;
        mox_write8(owner + OBJ_ORIENT, left ? 0x08 : 0x00);
        mox_write16(owner + OBJ_X_INT, uint16_t(0x1300 + 5 * f));
        mox_write16(owner + OBJ_HEIGHT_INT, uint16_t(0x0F40 - 3 * f));
        ASSERT_TRUE(run_handler(OVERLAY).returned());
        // The offset is added when orient bit 3 is set and subtracted otherwise. In frame 1 that
        // is 0x1300 + 5 + 11 = 0x1310.
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_X_INT), uint16_t(0x1300 + 5 * f + (left ? 11 : -11)));
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_HEIGHT_INT), uint16_t(0x0F40 - 3 * f - 9));
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_ORIENT), left ? 0x08u : 0u);
        // The record is made with this bit clear, so the first run sets it and even frames show it
        // set.
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_FLAGS) & 0x0200, f % 2 ? 0u : 0x0200u);
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_FLAGS) & 0x8400, 0x8400u);  // shown
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_DEPTH_INT), 0x10A0u);
    }
}

// Each case removes one condition: 0x0400 lacks the active bit, 0x8000 lacks the displayed bit,
// and the last keeps both but moves to state 50.
TEST_F(Overlay, EndsWithTheOwnerInactiveUndisplayedOrInAnotherState) {
    struct case_ {
        const char *name;
        uint16_t flags;
        uint8_t state;
    } cases[] = {{"inactive", 0x0400, 49}, {"undisplayed", 0x8000, 49}, {"another state", 0x8400, 50}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(make(slot(8), 3).returned());
        // Read before the overlay ends, so the slot's reference count can still be checked
        // afterwards.
        const uint8_t palette_slot = mox_read8(OVERLAY + OBJ_PALETTE_SLOT);
        mox_write8(slot(8) + OBJ_STATE, 49);
        ASSERT_TRUE(run_handler(OVERLAY).returned());
        mox_write16(slot(8) + OBJ_FLAGS, c.flags);
        mox_write8(slot(8) + OBJ_STATE, c.state);
        ASSERT_TRUE(run_handler(OVERLAY).returned());
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_FLAGS), 0u);
        EXPECT_EQ(slot_references(palette_slot), 0u);
    }
}

// A screen attack freezes the frame index and timer, yet the position keeps following the owner.
TEST_F(Overlay, StandsInItsAnimationDuringAnAttack) {
    ASSERT_TRUE(make(slot(7), 1).returned());
    mox_write8(slot(7) + OBJ_STATE, 57);
    ASSERT_TRUE(run_handler(OVERLAY).returned());
    const uint8_t index = mox_read8(OVERLAY + OBJ_FRAME_INDEX), timer = mox_read8(OVERLAY + OBJ_FRAME_TIMER);
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    for (unsigned f = 0; f < 7; f++) {
        mox_write16(slot(7) + OBJ_X_INT, uint16_t(0x1300 + f));
        ASSERT_TRUE(run_handler(OVERLAY).returned());
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_FRAME_INDEX), index);
        EXPECT_EQ(mox_read8(OVERLAY + OBJ_FRAME_TIMER), timer);
        // Entry 1's x offset is 12, subtracted because the owner's orient bit 3 is clear: frame 0
        // gives 0x12F4.
        EXPECT_EQ(mox_read16(OVERLAY + OBJ_X_INT), uint16_t(0x1300 + f - 12));
    }
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    ASSERT_TRUE(run_handler(OVERLAY).returned());
    // Timer and index are joined into one number, so a change in either one counts as the
    // animation moving again.
    EXPECT_NE(mox_read8(OVERLAY + OBJ_FRAME_TIMER) * 256 + mox_read8(OVERLAY + OBJ_FRAME_INDEX), timer * 256 + index);
}

// ---- the depth-scaled zoom

// The projection's scale shows in the screen x: (64 x scale) / 16384 + 100.
class DepthZoom : public AttackTest {};

// The projected scale is 1024 plus the depth difference in 1/64 pixels, rounded down, and the
// drawn zoom is 0x0B00 more. At 17 pixels above, 1024 - 1088 = -64 wraps to 0xFFC0, and the drawn
// value is 0x0AC0. The last case is really 40.5 pixels, hence the extra 32.
TEST_F(DepthZoom, ScalesByTheDepthBelowTheCameraAndDrawsLarger) {
    struct case_ {
        const char *name;
        uint32_t depth, camera;  // 16.16
        uint16_t projected, drawn;
    } cases[] = {
        {"at the camera", 0x10800000, 0x10800000, 1024, 0x0F00},
        {"16 pixels above", 0x10700000, 0x10800000, 0, 0x0B00},
        {"under 1/64 pixel below", 0x108003FF, 0x10800000, 1024, 0x0F00},
        {"1/64 pixel below", 0x10800400, 0x10800000, 1025, 0x0F01},
        {"17 pixels above", 0x106F0000, 0x10800000, 0xFFC0, 0x0AC0},
        {"40 pixels below", 0x10A88000, 0x10800000, 1024 + 40 * 64 + 32, 0x0F00 + 40 * 64 + 32},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const uint32_t object = small_record(5);
        mox_write32(object + OBJ_DEPTH, c.depth);
        mox_write32(CAMERA_Y_FIXED, c.camera);
        mox_write16(object + OBJ_X_INT, 64);
        mox_write16(object + OBJ_HEIGHT_INT, 0);
        mox_write16(display::ZOOM_ORIGIN_X, 0);
        mox_write16(display::ZOOM_SCREEN_X, 100);
        mox_write16(display::ZOOM_SCREEN_Y, 80);
        fill_canaries();
        cpu.r[20] = object;
        EXPECT_TRUE(call(sub_11C4AD).returned());
        // The scale counts as unsigned: 0xFFC0 gives 64 x 65472 / 16384 = 255, so x is 355. Scales
        // 1024 and 1025 both give 104, so only the zoom checks below tell them apart.
        EXPECT_EQ(int16_t(mox_read16(object + OBJ_SCREEN_X)), 100 + (64 * c.projected) / 16384);
        EXPECT_EQ(mox_read16(object + OBJ_ZOOM), c.drawn);
        EXPECT_EQ(cpu.r[3] & 0xFFFF, c.drawn);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 11}));  // r11 by the depth bucket insert
        EXPECT_EQ(mox_read16(object + OBJ_FLAGS) & 0x0400, 0x0400u);  // kept by the window
    }
}

}  // namespace
