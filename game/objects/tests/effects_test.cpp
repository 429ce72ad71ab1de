// The trails of a fighter, the depth-line drop with its splash and the small
// effect.
#include <gtest/gtest.h>

#include "game/objects/tests/contact_fixture.h"
#include "runtime/kit.h"

// Calls guest routines that create and animate short-lived effect objects, then checks guest
// memory and registers. A spawning routine gets its parent object in r20 (sub_134F56 also takes
// the player record in r21) and fills a free slot from 128 up; the new object's handler is then
// called once per frame with that slot in r20 until it clears the slot's flags. Trails go from
// sub_134F56 to sub_135082, the splash from sub_13511A to sub_1351D8, the small effect from
// sub_1352AC to sub_135313. The cases share the slot flags, the palette reference counts, the
// sound ring and SCREEN_ATTACK_OWNER, so slots must be freed or filled before a spawn.
V60_EXTERN(sub_134F56);
V60_EXTERN(sub_135082);
V60_EXTERN(sub_13511A);
V60_EXTERN(sub_1351D8);
V60_EXTERN(sub_1352AC);
V60_EXTERN(sub_135313);

namespace {

using namespace contact_test;
using guest_test::put16;
using guest_test::put8;
using guest_test::registers;

constexpr uint32_t FIGHTER = slot(0), OBJECT = slot(40), FIRST = slot(128), SECOND = slot(129);
constexpr uint32_t PLAYER_RECORD = PLAYER_RECORDS;
// The write position is one past the newest code and the ring holds 32 codes, so with a write
// position of 0 the newest code is entry 31.
constexpr uint32_t SOUND_RING_WRITE = 0x20B381, SOUND_RING_CODES = 0x20B382;
// One count byte per palette slot, indexed by the slot number an object holds; freeing the object
// takes one off.
constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;
constexpr uint32_t CAMERA_X = 0x20AE02, CAMERA_Y = 0x20AE06;
constexpr uint32_t SCRIPT = LOCAL_DATA + 0x408;  // the fighter's, attack frame 1, both part tables

class EffectsTest : public ContactTest {
  protected:
    static unsigned u8(uint32_t a) { return mox_read8(a); }
    static unsigned u16(uint32_t a) { return mox_read16(a); }
    // The sound queued last.
    static unsigned last_sound() { return u8(SOUND_RING_CODES + ((u8(SOUND_RING_WRITE) - 1) & 0x1F)); }
    // Runs an object's handler; gives whether it was displayed (screen x written).
    bool frame(v60_code handler, uint32_t object) {
        // Two markers go in before the call: a handler that skips the display leaves 0x7777, and
        // one that does not place the object leaves 0x5555 in its x.
        mox_write16(object + OBJ_SCREEN_X, 0x7777);
        mox_write16(object + OBJ_X_INT, 0x5555);
        fill_canaries();
        cpu.r[20] = object;
        EXPECT_TRUE(call(handler).returned());
        return u16(object + OBJ_SCREEN_X) != 0x7777;
    }
};

// ---- trails

class TrailTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        put8(SCRIPT - 1, 1);  // the attack frame
        // Each table offset counts from the end of the halfword holding it: 2 + 16 gives part
        // table 2 at byte 18, and 4 + 22 gives part table 3 at byte 26.
        put16(SCRIPT, 6 + 12 - 2);      // part table 2 after the frames
        put16(SCRIPT + 2, 6 + 12 + 8 - 4);  // part table 3 after it
        put16(SCRIPT + 4, 2);
        // Frames take 6 bytes, so attack frame 1 is the second half: dx 5, dz -3 and sprite 7. The
        // first half holds other values, so reading frame 0 by mistake shows up.
        const uint8_t frames[12] = {4, 0, 1, 0, 3, 0, 6, 0, 5, uint8_t(-3), 7, 0};
        for (unsigned k = 0; k < 12; k++) put8(SCRIPT + 6 + k, frames[k]);
        // Part entries take 4 bytes: sprite, dx, dy. Frame 1 picks the second of each pair, sprite
        // 22 at (9, 4) and sprite 32 at (-7, 6).
        const uint8_t parts[16] = {21, 0, 2, 3, 22, 0, 9, 4, 31, 0, 1, 5, 32, 0, uint8_t(-7), 6};
        for (unsigned k = 0; k < 16; k++) put8(SCRIPT + 18 + k, parts[k]);
        place(FIGHTER, 0x1100, 0x1120);
        mox_write32(FIGHTER + OBJ_DEPTH, 0x11208000);
        mox_write32(FIGHTER + OBJ_ANIM, SCRIPT);
        mox_write16(FIGHTER + OBJ_PALETTE_ID, 60);
        mox_write16(FIGHTER + OBJ_PART2_PALETTE_ID, 70);
        mox_write16(FIGHTER + OBJ_PART3_PALETTE_ID, 71);
        // A stale index, which the spawn must reset to 0.
        mox_write8(FIGHTER + TRAIL_INDEX, 33);
        // With character 1 the history block is the one 256 bytes in, the size of 64 entries of 4
        // bytes.
        mox_write8(PLAYER_RECORD + PLAYER_CHARACTER, 1);
    }
    void spawn(uint8_t orient, uint8_t control) {
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER_RECORD;
        EXPECT_TRUE(call(sub_134F56).returned());
    }
};

TEST_F(TrailTest, TwoTrailsOfTheAttackFrame) {
    for (uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        // Both slots are freed again so that the second orientation's trails land in 128 and 129
        // too.
        for (unsigned n = 128; n < 130; n++) mox_write16(slot(n), 0);
        spawn(orient, 0x20);
        const uint32_t block = TRAIL_HISTORY + 256;
        EXPECT_EQ(cpu.r[20], FIGHTER);
        EXPECT_EQ(cpu.r[18], block);
        EXPECT_EQ(mox_read32(PLAYER_RECORD + PLAYER_TRAIL_BLOCK), block);
        EXPECT_EQ(u8(FIGHTER + TRAIL_INDEX), 0u);
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 3 || r == 7 || r == 10 || r == 11 || r == 18 || r == 19) << r;
        const uint16_t delays[2] = {14, 9};
        for (unsigned t = 0; t < 2; t++) {
            const uint32_t trail = slot(128 + t);
            EXPECT_EQ(u16(trail), 0x8410u);
            EXPECT_EQ(mox_read32(trail + OBJ_HANDLER), TRAIL_HANDLER);
            EXPECT_EQ(mox_read32(trail + OBJ_OWNER), FIGHTER);
            EXPECT_EQ(mox_read32(trail + TRAIL_BLOCK), block);
            EXPECT_EQ(mox_read32(trail + OBJ_DEPTH), 0x11208000u);
            EXPECT_EQ(u16(trail + TRAIL_DELAY), delays[t]);  // and the index 0
            // Orientation 8 mirrors the horizontal offsets, those of the parts included; dz and
            // the parts' dy stay as they are.
            EXPECT_EQ(int16_t(u16(trail + TRAIL_DX)), orient ? -5 : 5);
            EXPECT_EQ(int16_t(u16(trail + TRAIL_DZ)), -3);
            EXPECT_EQ(u16(trail + OBJ_SPRITE_ID), 7u);
            EXPECT_EQ(mox_read32(trail + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * 7);
            EXPECT_EQ(u8(trail + TRAIL_PARTS), 1u);
            EXPECT_EQ(u16(trail + OBJ_PART2_SPRITE), 22u);
            EXPECT_EQ(int8_t(u8(trail + OBJ_PART2_DX)), orient ? -9 : 9);
            EXPECT_EQ(u8(trail + OBJ_PART2_DY), 4u);
            EXPECT_EQ(u16(trail + OBJ_PART3_SPRITE), 32u);
            EXPECT_EQ(int8_t(u8(trail + OBJ_PART3_DX)), orient ? 7 : -7);
            EXPECT_EQ(u8(trail + OBJ_PART3_DY), 6u);
            EXPECT_EQ(u16(trail + OBJ_PALETTE_ID), 60u);
            EXPECT_EQ(u16(trail + OBJ_PART2_PALETTE_ID), 70u);
            EXPECT_EQ(u16(trail + OBJ_PART3_PALETTE_ID), 71u);
            for (uint32_t at : {OBJ_PALETTE_SLOT, OBJ_PART2_PALETTE_SLOT, OBJ_PART3_PALETTE_SLOT})
                EXPECT_NE(u8(trail + at), 0u) << at;
        }
    }
    // Without a control byte no parts.
    for (unsigned n = 128; n < 130; n++) mox_write16(slot(n), 0);
    // The 9 here and the part palette 70 left by the earlier spawns must both be replaced by 0, so
    // the check cannot pass on a slot that was zero beforehand.
    mox_write8(FIRST + TRAIL_PARTS, 9);
    spawn(0, 0);
    EXPECT_EQ(u8(FIRST + TRAIL_PARTS), 0u);
    EXPECT_EQ(u16(FIRST + OBJ_PART2_PALETTE_ID), 0u);
}

TEST_F(TrailTest, AFullPoolStopsTheTrails) {
    // With 128 taken as well, slot 129 is the one free slot: the first trail gets it and the
    // second finds none. The next spawn finds no slot at all, and r20 must still come back as the
    // fighter.
    for (unsigned n = 130; n <= 254; n++) mox_write16(slot(n), 1);
    mox_write16(FIRST, 1);
    spawn(0, 0);
    EXPECT_EQ(cpu.r[20], FIGHTER);
    EXPECT_EQ(u16(SECOND), 0x8410u);  // the first trail, delay 14
    EXPECT_EQ(u16(SECOND + TRAIL_DELAY), 14u);
    mox_write16(SECOND, 1);
    spawn(0, 0);
    EXPECT_EQ(cpu.r[20], FIGHTER);
    EXPECT_EQ(mox_read32(PLAYER_RECORD + PLAYER_TRAIL_BLOCK), TRAIL_HISTORY + 256);
}

class TrailHandlerTest : public TrailTest {
  protected:
    void SetUp() override {
        TrailTest::SetUp();
        mox_write16(FIGHTER, 0x8650);
        mox_write8(FIGHTER + OBJ_STATE, TRAIL_STATE);
        mox_write16(FIGHTER + OBJ_GROUND, 0x1000);
        mox_write16(CAMERA_X, 0x1080);  // the trail on screen: its flags keep bit 10
        mox_write16(CAMERA_Y, 0x1000);
        // Entries are x, then height, and both grow with the index, so a replayed position tells
        // which entry was read. The heights end at 0x0F3F, short of the ground at 0x1000, so no
        // entry frees the trail by itself.
        for (uint32_t i = 0; i < 64; i++) {
            mox_write16(TRAIL_HISTORY + 256 + 4 * i, uint16_t(0x1100 + i));
            mox_write16(TRAIL_HISTORY + 256 + 4 * i + 2, uint16_t(0x0F00 + i));
        }
        spawn(0, 0x20);
        // Clearing the flags does not give back the second trail's palette references, so the
        // tests compare counts before and after a call instead of expecting 0.
        mox_write16(SECOND, 0);
    }
    unsigned references(uint32_t at) { return u8(PALETTE_SLOT_COUNTS + u8(FIRST + at)); }
};

TEST_F(TrailHandlerTest, ATrailReplaysTheBlockAfterItsDelay) {
    // The delay counts from 14 down to 0 over 14 calls, during which the trail is neither placed
    // nor shown.
    for (int n = 0; n < 14; n++) {
        EXPECT_FALSE(frame(sub_135082, FIRST)) << n;
        EXPECT_EQ(u8(FIRST + TRAIL_DELAY), 13u - n);
        EXPECT_EQ(u16(FIRST + OBJ_X_INT), 0x5555u);
    }
    EXPECT_EQ(u8(FIRST + TRAIL_INDEX), 0u);
    for (unsigned n = 1; n < 70; n++) {
        SCOPED_TRACE(n);
        mox_write8(FRAME_COUNTER, uint8_t(n));
        const bool shown = frame(sub_135082, FIRST);
        // The index moves on before the entry is read, so the first replayed entry is 1: x 0x1100
        // + 1 + 5 = 0x1106, height 0x0F00 + 1 - 3 = 0x0EFE. At n = 64 the index wraps to 0.
        const unsigned index = n & 63;
        EXPECT_EQ(u8(FIRST + TRAIL_INDEX), index);
        EXPECT_EQ(u16(FIRST + OBJ_X_INT), 0x1100u + index + 5);
        EXPECT_EQ(u16(FIRST + OBJ_HEIGHT_INT), 0x0F00u + index - 3);
        EXPECT_EQ(u16(FIRST), 0x8650u);  // the fighter's flags
        // The trail flickers: it shows when frame counter plus slot number, here 128, is even, so
        // trails in neighbouring slots show on alternate frames.
        EXPECT_EQ(shown, (n + 128) % 2 == 0);
    }
}

TEST_F(TrailHandlerTest, ATrailIsFreedAtTheGroundOrOffState8) {
    const unsigned palettes[3] = {references(OBJ_PALETTE_SLOT), references(OBJ_PART2_PALETTE_SLOT),
                                  references(OBJ_PART3_PALETTE_SLOT)};
    // With no delay left, the next call moves to entry 1, whose height is put at the ground below.
    mox_write8(FIRST + TRAIL_DELAY, 0);
    mox_write16(TRAIL_HISTORY + 256 + 4 + 2, 0x1000);  // entry 1 at the ground
    frame(sub_135082, FIRST);
    EXPECT_EQ(u16(FIRST), 0u);
    EXPECT_EQ(references(OBJ_PALETTE_SLOT), palettes[0] - 1);
    EXPECT_EQ(references(OBJ_PART2_PALETTE_SLOT), palettes[1] - 1);
    EXPECT_EQ(references(OBJ_PART3_PALETTE_SLOT), palettes[2] - 1);
    // Off state 8, and without parts only the palette slot.
    spawn(0, 0);
    // The new trail still has its delay of 14, yet one call frees it, so the state test does not
    // wait for the delay.
    mox_write8(FIGHTER + OBJ_STATE, 9);
    const unsigned palette = references(OBJ_PALETTE_SLOT);
    // The marked count stands for whatever slot number the part's byte holds; a release of parts
    // that were not set up would change 0x44.
    mox_write8(PALETTE_SLOT_COUNTS + u8(FIRST + OBJ_PART2_PALETTE_SLOT), 0x44);
    frame(sub_135082, FIRST);
    EXPECT_EQ(u16(FIRST), 0u);
    EXPECT_EQ(references(OBJ_PALETTE_SLOT), palette - 1);
    EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + u8(FIRST + OBJ_PART2_PALETTE_SLOT)), 0x44u);
}

TEST_F(TrailHandlerTest, NothingDuringAScreenWideAttack) {
    mox_write8(SCREEN_ATTACK_OWNER, 2);
    // State 9 would free the trail in the test above; here it must survive, so the screen-wide
    // attack is tested first.
    mox_write8(FIGHTER + OBJ_STATE, 9);
    fill_canaries();
    cpu.r[20] = FIRST;
    EXPECT_TRUE(call(sub_135082).returned());
    EXPECT_TRUE(ram_changes().empty());
    EXPECT_TRUE(changed_registers().empty());
}

// ---- the drop, the splash and the small effect

class DropTest : public EffectsTest {
  protected:
    static void object() {
        // The height 0x0F80 differs from the ground 0x1010, which makes the move to the ground
        // visible.
        place(OBJECT, 0x1300, 0x1200, 0x0F80);
        mox_write16(OBJECT + OBJ_GROUND, 0x1010);
        mox_write16(OBJECT + OBJ_VEL_X, 0x0123);
        mox_write16(OBJECT + OBJ_TARGET_VEL_X, 0x0456);
        mox_write16(OBJECT + OBJ_ACCEL_X, 0x0789);
    }
    void drop(uint8_t step) {
        mox_write8(SEQUENCE_STEP, step);
        object();
        fill_canaries();
        cpu.r[20] = OBJECT;
        EXPECT_TRUE(call(sub_13511A).returned());
        EXPECT_EQ(cpu.r[20], OBJECT);
    }
};

TEST_F(DropTest, TheDepthLineAndTheSplashOfEachStep) {
    struct row {
        uint8_t step;
        uint16_t line;
        uint8_t sound;
        uint32_t script;
        uint16_t palette;
    };
    // Step 8 has its own line, sound, script and palette. Steps below it share one line and steps
    // above it another; 0xF0 goes with 9, so the comparison is unsigned.
    const row cases[] = {{8, 4375, 0xD8, SPLASH_STEP8_SCRIPT, 261}, {9, 4351, 0xE3, SPLASH_SCRIPT, 250},
                         {7, 4319, 0xE3, SPLASH_SCRIPT, 250},       {0, 4319, 0xE3, SPLASH_SCRIPT, 250},
                         {0xF0, 4351, 0xE3, SPLASH_SCRIPT, 250}};
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.step));
        mox_write16(FIRST, 0);
        drop(c.step);
        EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), c.line);
        for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT, OBJ_SAVED_HEIGHT}) EXPECT_EQ(u16(OBJECT + at), 0x1010u) << at;
        // The 32-bit read also takes in the halfword after vel x; the acceleration must keep its
        // 0x0789.
        EXPECT_EQ(mox_read32(OBJECT + OBJ_VEL_X), 0u);
        EXPECT_EQ(u16(OBJECT + OBJ_ACCEL_X), 0x0789u);
        EXPECT_EQ(last_sound(), c.sound);
        EXPECT_EQ(u16(FIRST), 0x8400u);
        EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), SPLASH_HANDLER);
        EXPECT_EQ(mox_read32(FIRST + OBJ_OWNER), OBJECT);
        EXPECT_EQ(u16(FIRST + OBJ_SAVED_X), 0x1300u);
        // The splash lies one depth line beyond the object, for example 4376 for 4375.
        EXPECT_EQ(u16(FIRST + OBJ_SAVED_DEPTH), c.line + 1u);
        EXPECT_EQ(u16(FIRST + OBJ_SAVED_HEIGHT), 0x1010u);
        EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), c.script);
        EXPECT_EQ(u8(FIRST + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(u16(FIRST + OBJ_PALETTE_ID), c.palette);
        EXPECT_NE(u8(FIRST + OBJ_PALETTE_SLOT), 0u);
    }
}

TEST_F(DropTest, AFullPoolDropsWithoutSplashOrSound) {
    // Slots 128 to 254 are all taken, so no splash can be made. The object still moves to its
    // line, but the sound depends on getting a slot.
    for (unsigned n = 128; n <= 254; n++) mox_write16(slot(n), 1);
    drop(8);
    EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), 4375u);
    EXPECT_EQ(u8(SOUND_RING_WRITE), 0u);
    EXPECT_EQ(u16(FIRST), 1u);
}

TEST_F(DropTest, TheSplashPlaysOncePausingDuringAScreenWideAttack) {
    drop(9);  // script 0x1356F4: frames of 2, 3 and 2
    const unsigned palette = u8(FIRST + OBJ_PALETTE_SLOT);
    struct step {
        unsigned index, timer;
    };
    // The timer starts at 1, so the first call already ends on frame 1 with its 3. Frames 1 and 2
    // last 3 and 2 calls, and the return to index 0 is still displayed.
    const step steps[] = {{1, 3}, {1, 2}, {1, 1}, {2, 2}, {2, 1}, {0, 2}};
    for (const step &s : steps) {
        EXPECT_TRUE(frame(sub_1351D8, FIRST));
        EXPECT_EQ(u16(FIRST + OBJ_X_INT), 0x1300u);
        EXPECT_EQ(u8(FIRST + OBJ_FRAME_INDEX), s.index);
        EXPECT_EQ(u8(FIRST + OBJ_FRAME_TIMER), s.timer);
        // A second call in the same state must display the splash again without moving its timer.
        mox_write8(SCREEN_ATTACK_OWNER, 1);
        EXPECT_TRUE(frame(sub_1351D8, FIRST));
        EXPECT_EQ(u16(FIRST + OBJ_X_INT), 0x1300u);
        EXPECT_EQ(u8(FIRST + OBJ_FRAME_TIMER), s.timer);  // not stepped
        EXPECT_EQ(u16(FIRST) & 0x8000, 0x8000u);
        mox_write8(SCREEN_ATTACK_OWNER, 0);
    }
    // The call after the return to index 0 frees the slot and gives back its palette reference,
    // the last one.
    EXPECT_FALSE(frame(sub_1351D8, FIRST));
    EXPECT_EQ(u16(FIRST), 0u);
    EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + palette), 0u);
}

TEST_F(DropTest, TheSmallEffectFacesByVelX) {
    struct row {
        int16_t vel_x;
        uint8_t orient;
    };
    // Zero counts as positive: 0 and 1 give orientation 8, while -1 and the lowest value, -32768,
    // give 0.
    const row cases[] = {{0, 8}, {1, 8}, {-1, 0}, {int16_t(0x8000), 0}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.vel_x);
        mox_write16(FIRST, 0);
        object();
        // This differs from the placed depth 0x1200, so the 0x1209 below shows that the effect
        // takes the saved depth plus one.
        mox_write16(OBJECT + OBJ_SAVED_DEPTH, 0x1208);
        mox_write16(OBJECT + OBJ_VEL_X, uint16_t(c.vel_x));
        fill_canaries();
        cpu.r[20] = OBJECT;
        EXPECT_TRUE(call(sub_1352AC).returned());
        EXPECT_EQ(cpu.r[20], OBJECT);
        EXPECT_EQ(last_sound(), 0xD7u);
        EXPECT_EQ(u16(FIRST), 0x8400u);
        EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), SMALL_EFFECT_HANDLER);
        EXPECT_EQ(u16(FIRST + OBJ_SAVED_X), 0x1300u);
        EXPECT_EQ(u16(FIRST + OBJ_SAVED_DEPTH), 0x1209u);
        EXPECT_EQ(u16(FIRST + OBJ_SAVED_HEIGHT), 0x0F80u);
        EXPECT_EQ(u8(FIRST + OBJ_ORIENT), c.orient);
        EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), SMALL_EFFECT_SCRIPT);
        EXPECT_EQ(u8(FIRST + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(u16(FIRST + OBJ_PALETTE_ID), 231u);
        EXPECT_NE(u8(FIRST + OBJ_PALETTE_SLOT), 0u);
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 3 || r == 10 || r == 11 || r == 19) << r;
    }
    // One pass of its script (frames of 3 and 2), then freed.
    const unsigned palette = u8(FIRST + OBJ_PALETTE_SLOT);
    // The rows above cleared the slot's flags without running a release, so the count may include
    // their references; the test expects one fewer, not 0.
    const unsigned references = u8(PALETTE_SLOT_COUNTS + palette);
    for (int n = 0; n < 4; n++) {
        EXPECT_TRUE(frame(sub_135313, FIRST));
        EXPECT_EQ(u16(FIRST) & 0x8000, 0x8000u) << n;
    }
    EXPECT_FALSE(frame(sub_135313, FIRST));
    EXPECT_EQ(u16(FIRST), 0u);
    EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + palette), references - 1);
    // A full pool: no effect and no sound.
    for (unsigned n = 128; n <= 254; n++) mox_write16(slot(n), 1);
    // The ring already ends in 0xD7 from the rows above, so last_sound could not reveal a further
    // one; an unchanged write position does.
    const unsigned write = u8(SOUND_RING_WRITE);
    cpu.r[20] = OBJECT;
    EXPECT_TRUE(call(sub_1352AC).returned());
    EXPECT_EQ(u8(SOUND_RING_WRITE), write);
    EXPECT_EQ(cpu.r[20], OBJECT);
}

}  // namespace
