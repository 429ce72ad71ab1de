// The animation steppers, ground following, the sprite frame and body box
// setter and the position restores. Scripts are laid in the program image;
// the body boxes come from the synthetic set's sprite_frame_table.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Runs one routine at a time on a single object and compares the fields and registers it leaves
// with values worked out by hand. A test lays a script at SCRIPT, calls place to point OBJECT at
// it and then uses step, which hands the object over in r20 and returns the new frame index.
// Because place rewrites position, flags, script and frame state, a field that a test wants
// different must be written after it. Where register use matters, fill_canaries comes before the
// call and changed_registers after it.
V60_EXTERN(sub_133A26);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133AAB);
V60_EXTERN(sub_133AE5);
V60_EXTERN(sub_133B17);
V60_EXTERN(sub_133B2B);
V60_EXTERN(sub_133DDA);
V60_EXTERN(sub_133DEC);
V60_EXTERN(sub_133F29);

namespace {

using namespace objects_test;
using guest_test::put16;
using guest_test::put8;
using guest_test::registers;

// Six bytes in a script, in this field order. The displacement is signed: dx and dh are added to
// the integer halves of x and height, after mirroring by the object's orientation.
struct frame {
    uint8_t duration, flag_bits;
    int8_t dx, dh;
    uint16_t sprite;
};
// Four bytes in a part table. Entry n belongs to frame n, so a table needs as many entries as the
// script has frames.
struct part_entry {
    uint16_t sprite;
    int8_t dx;
    uint8_t dy;
};

// Scripts are laid over each other at this one address, so a new script replaces the last and
// place must be called again to reset the frame state.
constexpr uint32_t SCRIPT = 0x0D0000;
constexpr uint32_t OBJECT = slot(20);
constexpr uint16_t X = 0x1234, DEPTH = 0x1100, HEIGHT = 0x1000;

// Fields are stored one by one and at moves on by 6, so the guest layout does not depend on how
// the host packs the struct.
void put_frames(uint32_t at, const std::vector<frame> &frames) {
    for (const frame &f : frames) {
        put8(at, f.duration);
        put8(at + 1, f.flag_bits);
        put8(at + 2, uint8_t(f.dx));
        put8(at + 3, uint8_t(f.dh));
        put16(at + 4, f.sprite);
        at += 6;
    }
}

// An anim_script at SCRIPT with its part tables after the frames (none when
// empty); count is the frame count halfword.
void anim_script(const std::vector<frame> &frames, const std::vector<part_entry> &part2 = {},
                 const std::vector<part_entry> &part3 = {}, int count = -1) {
    // The tables follow the 6-byte header and the frames. With two frames and two part2 entries,
    // table2 is SCRIPT + 6 + 12 = SCRIPT + 18 and table3 is SCRIPT + 18 + 8 = SCRIPT + 26.
    const uint32_t table2 = SCRIPT + 6 + 6 * uint32_t(frames.size());
    const uint32_t table3 = table2 + 4 * uint32_t(part2.size());
    // An offset counts from the halfword after itself, and 0 stands for no table. For table2 at
    // SCRIPT + 18 the stored value is 18 - 2 = 16; for table3 at SCRIPT + 26 it is 26 - 4 = 22.
    put16(SCRIPT, part2.empty() ? 0 : uint16_t(table2 - (SCRIPT + 2)));
    put16(SCRIPT + 2, part3.empty() ? 0 : uint16_t(table3 - (SCRIPT + 4)));
    // A negative count means the real number of frames, which leaves 0 free as an explicit count
    // for the test that needs it.
    put16(SCRIPT + 4, uint16_t(count < 0 ? frames.size() : count));
    put_frames(SCRIPT + 6, frames);
    uint32_t at = table2;
    // Both tables are written in one run: after part2's entries, at has reached table3, so the
    // order here must match the offsets above.
    for (const auto *table : {&part2, &part3})
        for (const part_entry &e : *table) {
            put16(at, e.sprite);
            put8(at + 2, uint8_t(e.dx));
            put8(at + 3, e.dy);
            at += 4;
        }
}

// The short form has a count halfword and then the frames at SCRIPT + 2, with no part table
// offsets. sub_133DEC and sub_133DDA read this form; giving them an anim_script would make them
// take an offset for the count.
void simple_script(const std::vector<frame> &frames, int count = -1) {
    put16(SCRIPT, uint16_t(count < 0 ? frames.size() : count));
    put_frames(SCRIPT + 2, frames);
}

// The object at X, DEPTH, HEIGHT (fractions non-zero) on the script.
void place(uint8_t frame_index, uint8_t frame_timer, uint8_t orient = 0, uint16_t flags = 0x8400) {
    mox_write16(OBJECT + OBJ_FLAGS, flags);
    // Positions are 32 bits with the integer in the high half. The fractions differ from each
    // other and from zero, so a routine that touched or swapped them would show.
    mox_write32(OBJECT + OBJ_X, uint32_t(X) << 16 | 0x1111);
    mox_write32(OBJECT + OBJ_DEPTH, uint32_t(DEPTH) << 16 | 0x2222);
    mox_write32(OBJECT + OBJ_HEIGHT, uint32_t(HEIGHT) << 16 | 0x3333);
    mox_write32(OBJECT + OBJ_ANIM, SCRIPT);
    mox_write8(OBJECT + OBJ_FRAME_INDEX, frame_index);
    mox_write8(OBJECT + OBJ_FRAME_TIMER, frame_timer);
    mox_write8(OBJECT + OBJ_ORIENT, orient);
}

unsigned u8(uint32_t offset) { return mox_read8(OBJECT + offset); }
unsigned u16(uint32_t offset) { return mox_read16(OBJECT + offset); }
int s16(uint32_t offset) { return int16_t(mox_read16(OBJECT + offset)); }

// Body box bytes of a sprite id in the synthetic sprite_frame_table.
int box_byte(uint16_t sprite, unsigned k) { return int8_t(mox_read8(SPRITE_FRAME_TABLE + 16 * sprite + 12 + k)); }

class AnimationTest : public ObjectsTest {
  protected:
    // The result is the frame index after the step, so a test can follow a script by comparing
    // return values.
    uint32_t step(v60_code stepper) {
        cpu.r[20] = OBJECT;
        const auto run = call(stepper);
        EXPECT_TRUE(run.returned());
        return u8(OBJ_FRAME_INDEX);
    }
};

TEST_F(AnimationTest, DurationsOneTwoAndZeroWhichLasts256Frames) {
    // Frame n has sprite n + 1, which lets the final sprite check confirm the index independently.
    anim_script({{1, 0, 0, 0, 1}, {2, 0, 0, 0, 2}, {0, 0, 0, 0, 3}});
    // A timer of 1 runs out on the next step, so the first step already enters frame 1 instead of
    // spending time on frame 0.
    place(0, 1);
    std::vector<unsigned> frames;
    // 261 steps are 2 on frame 1, 256 on frame 2, and then 3 more after the wrap: one on frame 0
    // and two on frame 1.
    for (int n = 0; n < 261; n++) frames.push_back(step(sub_133B2B));
    std::vector<unsigned> expected = {1, 1};
    expected.insert(expected.end(), 256, 2);
    expected.insert(expected.end(), {0, 1, 1});
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(u16(OBJ_SPRITE_ID), 2u);
}

// The timer is a byte that is counted down before it is tested, so 0 wraps to 255. After 255 steps
// it stands at 1, and the 256th step advances. The duration 9 of frame 1 plays no part, as it is
// loaded on entering the frame.
TEST_F(AnimationTest, ATimerFoundAt0Holds255MoreSteps) {
    for (v60_code stepper : {sub_133B2B, sub_133DEC}) {
        if (stepper == sub_133B2B)
            anim_script({{1, 0, 0, 0, 1}, {9, 0, 0, 0, 2}, {1, 0, 0, 0, 3}});
        else
            simple_script({{1, 0, 0, 0, 1}, {9, 0, 0, 0, 2}, {1, 0, 0, 0, 3}});
        place(1, 0);
        for (int n = 0; n < 255; n++) ASSERT_EQ(step(stepper), 1u) << n;
        EXPECT_EQ(u8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(step(stepper), 2u);
        EXPECT_EQ(u8(OBJ_FRAME_TIMER), 1u);
    }
}

TEST_F(AnimationTest, DisplacementCountsOnEveryFrameOfAFrame) {
    anim_script({{1, 0, 0, 0, 1}, {4, 0, 2, -3, 2}, {1, 0, 0, 0, 3}});
    place(0, 1);
    // The step that enters frame 1 already applies its displacement, so a duration of 4 moves the
    // object four times: x by 4 * 2 = 8 and height by 4 * -3 = -12.
    for (int n = 0; n < 4; n++) ASSERT_EQ(step(sub_133B2B), 1u);
    EXPECT_EQ(u16(OBJ_X_INT), X + 8u);
    EXPECT_EQ(u16(OBJ_HEIGHT_INT), HEIGHT - 12u);
    EXPECT_EQ(u16(OBJ_X), 0x1111u);  // the fractions stay
    EXPECT_EQ(u16(OBJ_HEIGHT), 0x3333u);
    // The snapshot is taken before the displacement is added, so it trails the current x by one
    // dx: 8 - 2 = 6.
    EXPECT_EQ(u16(OBJ_SAVED_X), X + 6u);  // the snapshot of the last step
    EXPECT_EQ(step(sub_133B2B), 2u);
    EXPECT_EQ(u16(OBJ_X_INT), X + 8u);
}

TEST_F(AnimationTest, FlagBits0To5StayAnd6To7FollowEachFrame) {
    anim_script({{1, 0x25, 0, 0, 1}, {1, 0x42, 0, 0, 2}, {1, 0x80, 0, 0, 3}});
    // Starting on the last frame with bits 6 and 7 set makes the first step wrap to frame 0 and
    // shows that both bits are replaced, not merged.
    place(2, 1, 0, 0x84C0);
    // Bits 0 to 5 pile up: 0x25, then 0x25 | 0x02 = 0x27, which stays. Bits 6 and 7 are those of
    // the current frame: none, 0x40, 0x80 and none again after the wrap.
    const uint16_t expected[] = {0x8425, 0x8467, 0x84A7, 0x8427};
    for (uint16_t flags : expected) {
        step(sub_133B2B);
        EXPECT_EQ(u16(OBJ_FLAGS), flags);
    }
}

TEST_F(AnimationTest, OrientMirrorsFlagsDisplacementBoxAndParts) {
    constexpr uint16_t sprite = 13;
    anim_script({{1, 0, 0, 0, 1}, {1, 0x40, 5, 3, sprite}}, {{20, 1, 2}, {21, 6, 7}}, {{30, 3, 4}, {31, -4, 9}});
    const int left = box_byte(sprite, 0), right = box_byte(sprite, 1), top = box_byte(sprite, 2),
              bottom = box_byte(sprite, 3);
    ASSERT_NE(left, -right);  // an asymmetric box shows the mirroring
    // Bit 3 of the orientation mirrors horizontally and bit 1 vertically; the four values cover
    // each combination.
    for (uint8_t orient : {0, 8, 2, 10}) {
        SCOPED_TRACE(int(orient));
        const bool facing_left = orient & 8, upside_down = orient & 2;
        place(0, 1, orient, 0x8000);
        fill_canaries();
        EXPECT_EQ(step(sub_133B2B), 1u);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 4, 8, 9, 10, 11, 12}));
        // The frame sets bit 6, and facing left inverts it to 0. Bit 7 is clear in the frame, so
        // being upside down inverts it to 1.
        EXPECT_EQ(u16(OBJ_FLAGS), 0x8000u | (facing_left ? 0 : 0x40) | (upside_down ? 0x80 : 0));
        EXPECT_EQ(s16(OBJ_X_INT), X + (facing_left ? -5 : 5));
        EXPECT_EQ(s16(OBJ_HEIGHT_INT), HEIGHT + (upside_down ? -3 : 3));
        EXPECT_EQ(int32_t(cpu.r[8]), facing_left ? -5 : 5);
        EXPECT_EQ(int32_t(cpu.r[9]), upside_down ? -3 : 3);
        EXPECT_EQ(u16(OBJ_SPRITE_ID), sprite);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * sprite);
        // Mirroring negates the two edges and swaps them, so left stays the smaller one. For edges
        // -10 and 14 the mirrored box would run from -14 to 10. The base is X without the
        // displacement of 5.
        EXPECT_EQ(s16(OBJ_BOX_LEFT), X + (facing_left ? -right : left));
        EXPECT_EQ(s16(OBJ_BOX_RIGHT), X + (facing_left ? -left : right));
        // Top and bottom are the same for all four orientations: the vertical mirroring reaches
        // the flag and the height displacement but not the box.
        EXPECT_EQ(s16(OBJ_BOX_TOP), HEIGHT + top);
        EXPECT_EQ(s16(OBJ_BOX_BOTTOM), HEIGHT + bottom);
        // Frame 1 takes the second entry of each table. Facing left negates a part's dx, while its
        // dy stays as laid even when upside down.
        EXPECT_EQ(u16(OBJ_PART2_SPRITE), 21u);
        EXPECT_EQ(int8_t(u8(OBJ_PART2_DX)), facing_left ? -6 : 6);
        EXPECT_EQ(u8(OBJ_PART2_DY), 7u);
        EXPECT_EQ(u16(OBJ_PART3_SPRITE), 31u);
        EXPECT_EQ(int8_t(u8(OBJ_PART3_DX)), facing_left ? 4 : -4);
        EXPECT_EQ(u8(OBJ_PART3_DY), 9u);
    }
}

TEST_F(AnimationTest, MissingPartTablesClearTheSpritesAndKeepTheOffsets) {
    for (int which : {2, 3}) {
        SCOPED_TRACE(which);
        if (which == 2)
            anim_script({{1, 0, 0, 0, 1}}, {}, {{30, 3, 4}});
        else
            anim_script({{1, 0, 0, 0, 1}}, {{20, 1, 2}});
        place(0, 1);
        mox_write16(OBJECT + OBJ_PART2_SPRITE, 0x1111);
        mox_write16(OBJECT + OBJ_PART3_SPRITE, 0x2222);
        // One 32-bit write covers the dx and dy bytes of both parts, with part2 in the low half.
        // Without a part2 table its bytes 0x88 and 0x77 survive and part3 gets 3 and 4, giving
        // 0x04037788.
        mox_write32(OBJECT + OBJ_PART2_DX, 0x55667788);
        step(sub_133B2B);
        EXPECT_EQ(u16(OBJ_PART2_SPRITE), which == 2 ? 0u : 20u);
        EXPECT_EQ(u16(OBJ_PART3_SPRITE), which == 3 ? 0u : 30u);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_PART2_DX), which == 2 ? 0x04037788u : 0x55660201u);
    }
}

TEST_F(AnimationTest, BoxAtTheSnapshotButTheSetterBoxesTheCurrentPosition) {
    constexpr uint16_t sprite = 17;
    anim_script({{1, 0, 0, 0, 1}, {1, 0, 9, -6, sprite}});
    place(0, 1, 8, 0x8000);
    step(sub_133B2B);
    const int left = box_byte(sprite, 0), right = box_byte(sprite, 1), top = box_byte(sprite, 2);
    // The step has already moved the object to X - 9, but the box is built around the snapshot, so
    // the expected edges start from plain X.
    EXPECT_EQ(s16(OBJ_BOX_LEFT), X - right);
    EXPECT_EQ(s16(OBJ_BOX_RIGHT), X - left);
    EXPECT_EQ(s16(OBJ_BOX_TOP), HEIGHT + top);
    const uint16_t flags = u16(OBJ_FLAGS);
    fill_canaries();
    cpu.r[20] = OBJECT;
    EXPECT_TRUE(call(sub_133A26).returned());
    EXPECT_EQ(changed_registers(), (registers{2, 3, 4}));
    // sub_133A26 reads the current position, so the same mirrored box now lies 9 further left and
    // 6 higher up in value terms, at HEIGHT - 6.
    EXPECT_EQ(s16(OBJ_BOX_LEFT), X - 9 - right);
    EXPECT_EQ(s16(OBJ_BOX_RIGHT), X - 9 - left);
    EXPECT_EQ(s16(OBJ_BOX_TOP), HEIGHT - 6 + top);
    EXPECT_EQ(u16(OBJ_FLAGS), flags ^ 0x40u);  // toggled, not set
    // A second call flips bit 6 back but leaves the box alone, because the box depends on the
    // orientation and not on the flag. Callers must therefore mind how often they call it.
    EXPECT_TRUE(call(sub_133A26).returned());
    EXPECT_EQ(u16(OBJ_FLAGS), flags);
    EXPECT_EQ(s16(OBJ_BOX_LEFT), X - 9 - right);
}

TEST_F(AnimationTest, SetterTakesTheFrameEntryFromTheSpriteIdAlone) {
    place(0, 1, 2, 0x80C0);  // mirrored vertically only: no part in the setter
    // No stepper has run, so the entry can't be left over from a script: it must come from 40 * 16
    // = 0x280 bytes into the table.
    mox_write16(OBJECT + OBJ_SPRITE_ID, 40);
    cpu.r[20] = OBJECT;
    EXPECT_TRUE(call(sub_133A26).returned());
    EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * 40);
    EXPECT_EQ(u16(OBJ_FLAGS), 0x80C0u);
    EXPECT_EQ(s16(OBJ_BOX_LEFT), X + box_byte(40, 0));
    EXPECT_EQ(s16(OBJ_BOX_BOTTOM), HEIGHT + box_byte(40, 3));
}

TEST_F(AnimationTest, SimpleScriptsClearBothPartSpritesAndLeaveTheBox) {
    simple_script({{1, 0, 0, 0, 1}, {3, 0xC3, -2, 4, 12}});
    place(0, 1, 8, 0x8400);
    // The two part sprites are neighbouring halfwords, so one 32-bit value sets and later checks
    // both.
    mox_write32(OBJECT + OBJ_PART2_SPRITE, 0x22221111);
    mox_write32(OBJECT + OBJ_BOX_LEFT, 0x12345678);
    fill_canaries();
    EXPECT_EQ(step(sub_133DEC), 1u);
    // No displacement comes back in r8 and r9, as sub_133B2B's does.
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 10}));
    EXPECT_EQ(u8(OBJ_FRAME_TIMER), 3u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_PART2_SPRITE), 0u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_BOX_LEFT), 0x12345678u);
    EXPECT_EQ(u16(OBJ_FLAGS), 0x8483u);  // bit 6 of 0xC3 inverted by facing left
    EXPECT_EQ(s16(OBJ_X_INT), X + 2);
    EXPECT_EQ(s16(OBJ_HEIGHT_INT), HEIGHT + 4);
    EXPECT_EQ(u16(OBJ_SAVED_X), X);
    EXPECT_EQ(u16(OBJ_SAVED_DEPTH), DEPTH);
    EXPECT_EQ(u16(OBJ_SPRITE_ID), 12u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * 12);
}

TEST_F(AnimationTest, AFrameCountOf0SendsEveryAdvanceToFrame0) {
    // Both frames last one step, so each step is an advance. Two frames are laid, yet with a count
    // of 0 the next index is already past the end and falls back to 0.
    anim_script({{1, 0, 1, 0, 1}, {1, 0, 2, 0, 2}}, {}, {}, 0);
    place(1, 1);
    EXPECT_EQ(step(sub_133B2B), 0u);
    EXPECT_EQ(step(sub_133B2B), 0u);
    simple_script({{1, 0, 1, 0, 1}, {1, 0, 2, 0, 2}}, 0);
    place(1, 1);
    EXPECT_EQ(step(sub_133DEC), 0u);
    EXPECT_EQ(u16(OBJ_SPRITE_ID), 1u);
}

TEST_F(AnimationTest, GroundFollowingAddsTheShakeAndOnStage9SubtractsTheBob) {
    struct row {
        const char *what;
        v60_code stepper;
        bool on_ground;
        uint8_t stage, section_step;
        uint16_t height;
        int delta;
    };
    // The two offsets differ in size, so the resulting height tells which one was applied: 0x1030
    // - 5 = 0x102B for the shake and 0x1030 + 7 = 0x1037 for the bob.
    constexpr int shake = -5, bob = -7;
    const row cases[] = {
        {"shake on the ground", sub_133B17, true, 3, 0, 0x1030, shake},
        {"nothing in the air", sub_133B17, false, 3, 0, 0x1030, 0},
        {"the plain follower shakes on stage 9 too", sub_133B17, true, 9, 0, 0x1030, shake},
        {"stage 9, step 0", sub_133AE5, true, 9, 0, 0x1030, -bob},
        {"stage 9, step 1", sub_133AE5, true, 9, 1, 0x1030, -bob},
        {"stage 9, step 2", sub_133AE5, true, 9, 2, 0x1030, shake},
        {"stage 8", sub_133AE5, true, 8, 0, 0x1030, shake},
        {"another saved height", sub_133AE5, true, 9, 0, 0x1031, shake},
        {"stage 9 in the air", sub_133AE5, false, 9, 0, 0x1030, 0},
        {"simple script on the ground", sub_133DDA, true, 9, 0, 0x1030, shake},
        {"simple script in the air", sub_133DDA, false, 3, 0, 0x1030, 0},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stepper == sub_133DDA)
            simple_script({{1, 0, 0, 0, 1}});
        else
            anim_script({{1, 0, 0, 0, 1}});
        place(0, 1);
        mox_write16(OBJECT + OBJ_HEIGHT_INT, c.height);
        // The two contact values differ in bit 0 alone, which makes that bit the ground test.
        mox_write8(OBJECT + OBJ_CONTACT, c.on_ground ? 0xFF : 0xFE);
        mox_write16(SHAKE_OFFSET, uint16_t(shake));
        // The bob is a signed byte, stored as 0xF9, while the shake is a halfword. It must be
        // sign-extended before it is subtracted, or the height would drop instead of rising by 7.
        mox_write8(BOB_OFFSET, uint8_t(bob));
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(STAGE_SECTION_STEP, c.section_step);
        fill_canaries();
        step(c.stepper);
        const registers allowed = c.stepper == sub_133DDA ? registers{0, 1, 2, 10}
                                                          : registers{0, 1, 2, 3, 4, 8, 9, 10, 11, 12};
        EXPECT_EQ(changed_registers(), allowed);
        EXPECT_EQ(s16(OBJ_HEIGHT_INT), c.height + c.delta);
        // The snapshot keeps the height from before the shake or bob, so the offset does not pile
        // up in the saved position.
        EXPECT_EQ(u16(OBJ_SAVED_HEIGHT), c.height);
    }
}

TEST_F(AnimationTest, RestoresFromTheSavedAndTheHomePosition) {
    place(0, 1, 0x0A);
    const uint16_t saved[] = {0x1400, 0x1500, 0x0F80}, home[] = {0x1601, 0x1702, 0x0E03};
    for (unsigned k = 0; k < 3; k++) {
        // x, depth and height are consecutive halfwords in the saved, home and previous positions,
        // so index k picks the same coordinate in each.
        mox_write16(OBJECT + OBJ_SAVED_X + 2 * k, saved[k]);
        mox_write16(OBJECT + OBJ_HOME_X + 2 * k, home[k]);
    }
    mox_write8(OBJECT + OBJ_SAVED_ORIENT, 0x08);
    const uint32_t integer[] = {OBJ_X_INT, OBJ_DEPTH_INT, OBJ_HEIGHT_INT};
    fill_canaries();
    const uint32_t r0 = cpu.r[0];
    cpu.r[20] = OBJECT;
    EXPECT_TRUE(call(sub_133A86).returned());
    EXPECT_EQ(changed_registers(), (registers{0}));
    // Height is the last coordinate copied and stays in the low half of r0; the upper half keeps
    // its old value.
    EXPECT_EQ(cpu.r[0], (r0 & 0xFFFF0000) | saved[2]);
    for (unsigned k = 0; k < 3; k++) {
        EXPECT_EQ(u16(integer[k]), saved[k]) << k;
        EXPECT_EQ(u16(OBJ_PREV_X + 2 * k), saved[k]) << k;
    }
    EXPECT_EQ(u16(OBJ_X), 0x1111u);
    // sub_133A86 restores the position alone. The saved orientation 0x08 comes back with
    // sub_133AAB, which also overwrites the saved position with the home one.
    EXPECT_EQ(u8(OBJ_ORIENT), 0x0Au);
    EXPECT_TRUE(call(sub_133AAB).returned());
    EXPECT_EQ(cpu.r[0], (r0 & 0xFFFF0000) | home[2]);
    EXPECT_EQ(u8(OBJ_ORIENT), 0x08u);
    for (unsigned k = 0; k < 3; k++) {
        EXPECT_EQ(u16(OBJ_SAVED_X + 2 * k), home[k]) << k;
        EXPECT_EQ(u16(integer[k]), home[k]) << k;
        EXPECT_EQ(u16(OBJ_PREV_X + 2 * k), home[k]) << k;
    }
}

TEST_F(AnimationTest, FrameIndexSetterMovesR10By6PerFrame) {
    fill_canaries();
    cpu.r[20] = OBJECT;
    cpu.r[0] = 37;
    cpu.r[10] = 0x0D0006;
    EXPECT_TRUE(call(sub_133F29).returned());
    EXPECT_EQ(changed_registers(), (registers{10}));
    // r10 holds the address of frame 0 on entry and that of the chosen frame on return: 6 * 37 =
    // 222 = 0xDE, so 0x0D0006 becomes 0x0D00E4.
    EXPECT_EQ(cpu.r[10], 0x0D0006u + 6 * 37);
    EXPECT_EQ(u8(OBJ_FRAME_INDEX), 37u);
}

}  // namespace
