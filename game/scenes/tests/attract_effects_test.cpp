// The screen effects: the page cycle and the blend schedule of the attract
// scenes, the clip-window opener, the blend-ramp objects and the second
// scene's palette animation start.
#include <gtest/gtest.h>

#include "game/scenes/tests/attract_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_136CC4);
V60_EXTERN(sub_138048);
V60_EXTERN(sub_1365BF);
V60_EXTERN(sub_138460);
V60_EXTERN(sub_13847D);
V60_EXTERN(sub_1384B6);
V60_EXTERN(sub_1384CC);
V60_EXTERN(sub_138554);

namespace {

using namespace attract_test;
using guest_test::registers;

class EffectTest : public AttractTest {};

// The 42 calls are seven pages of six calls each, so the index ends where it began: call 6 leaves
// timer 0 and index 1, call 42 leaves index 7 % 7 = 0.
TEST_F(EffectTest, ThePageCycleMovesEverySixthCallThroughSevenPages) {
    struct cycle_case {
        const char *name;
        v60_code step;
        uint32_t pages;
    };
    for (const cycle_case &c : {cycle_case{"first scene", sub_136CC4, EFFECT_PAGE_BYTES},
                                cycle_case{"second scene", sub_138048, ALTERNATE_EFFECT_PAGE_BYTES}}) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each scene because both steps count in the same EFFECT_INDEX and
        // EFFECT_TIMER, and the second scene has to start from 0.
        SetUp();
        mox_write32(LAYER0_PAGES, 0x10101010);
        // Frame 50 is below the first threshold of the blend schedule, 120, so the first scene's
        // step stays on one schedule pair through all 42 calls.
        mox_write16(FRAME_COUNTER, 50);
        for (unsigned n = 1; n <= 42; n++) {
            mox_write32(FRAME_REQUEST_BITS, 0);
            const auto run = call(c.step);
            ASSERT_TRUE(run.returned()) << n;
            const unsigned index = (n / 6) % 7;
            ASSERT_EQ(mox_read8(EFFECT_INDEX), index) << n;
            ASSERT_EQ(mox_read8(EFFECT_TIMER), n % 6) << n;
            // The marker 0x10101010 has to survive calls 1 to 5, as the page long is written only
            // when the index moves. After that it holds the table's byte with zeroes above it.
            ASSERT_EQ(mox_read32(LAYER0_PAGES), n < 6 ? 0x10101010u : rom8(c.pages + index)) << n;
            // Masked with 4 because the first scene's blend schedule can raise 0x200 in the same
            // call.
            ASSERT_EQ(mox_read32(FRAME_REQUEST_BITS) & 4, n % 6 == 0 ? 4u : 0u) << n;
        }
        EXPECT_EQ(mox_read8(EFFECT_INDEX), 0u);
    }
}

// Starts one call before both counters wrap: timer 5 and index 6 both become 0. The mixer shadow
// staying 0 and r10 staying untouched tell this step from the first scene's, which also runs the
// blend schedule.
TEST_F(EffectTest, TheSecondScenesStepIsThePageCycleAlone) {
    mox_write8(EFFECT_TIMER, 5);
    mox_write8(EFFECT_INDEX, 6);
    mox_write16(MIXER_CONTROL_SHADOW, 0x0000);
    fill_canaries();
    const auto run = call(sub_138048);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 1u + 12u + 1u);  // the branch to the body, the cycle, RET
    EXPECT_EQ(mox_read8(EFFECT_INDEX), 0u);
    EXPECT_EQ(mox_read32(LAYER0_PAGES), rom8(ALTERNATE_EFFECT_PAGE_BYTES));
    EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), 0u);
    EXPECT_EQ(changed_registers(), (registers{0}));
}

// The pair in force is the first whose threshold is at or above the frame counter, so frame 120
// still takes the first pair and 121 the second. Only bits 8-10 are cleared before the value is
// ORed in: 0x3F00 becomes 0x3800, then 0x3B00 with 0x0300.
TEST_F(EffectTest, TheBlendScheduleAppliesThePairWhoseThresholdIsNotBelowTheCounter) {
    // The synthetic schedule: {120, 0x0F00}, {400, 0x0300}, {627, 0x0D00}, ...
    ASSERT_EQ(rom16(BLEND_SCHEDULE), 120u);
    ASSERT_EQ(rom16(BLEND_SCHEDULE + 4), 400u);
    const uint16_t first = rom16(BLEND_SCHEDULE + 2), second = rom16(BLEND_SCHEDULE + 6);
    // The cases need one value with bit 11 and one without; a changed schedule should stop the
    // test here rather than fail in the table below.
    ASSERT_EQ(first & 0x0800, 0x0800);
    ASSERT_EQ(second & 0x0800, 0);
    struct blend_case {
        uint16_t frame, before, after;
        bool written;
    };
    const blend_case cases[] = {
        {0, 0x30FF, uint16_t(0x30FF | first), true},
        {120, 0x3000, uint16_t(0x3000 | first), true},        // the threshold itself
        {120, uint16_t(0x3000 | first), uint16_t(0x3000 | first), false},
        {121, 0x3F00, uint16_t(0x3800 | second), true},       // bit 11 kept, bits 8-10 replaced
        {400, uint16_t(0x3000 | second), uint16_t(0x3000 | second), false},
    };
    for (const blend_case &c : cases) {
        SCOPED_TRACE(c.frame);
        SetUp();
        mox_write16(FRAME_COUNTER, c.frame);
        mox_write16(MIXER_CONTROL_SHADOW, c.before);
        fill_canaries();
        EXPECT_TRUE(call(sub_136CC4).returned());
        EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), c.after);
        // The exact compare holds because one call after SetUp only brings the page timer to 1, so
        // the page cycle adds no request of its own.
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), c.written ? 0x200u : 0u);
        EXPECT_EQ(changed_registers(), (registers{0, 10}));
    }
}

// At frame 300 the schedule gives 0x0300 while the shadow holds 0x0B00. They differ in bit 11,
// which the step doesn't clear, so the rewrite yields 0x0B00 again and the next call finds the
// same difference. Three calls also stay short of the sixth, where the page cycle would add
// request bit 4.
TEST_F(EffectTest, AScheduleValueWithoutBit11IsRewrittenOnEveryCall) {
    const uint16_t second = rom16(BLEND_SCHEDULE + 6);
    mox_write16(FRAME_COUNTER, 300);
    mox_write16(MIXER_CONTROL_SHADOW, 0x0800 | second);
    for (int n = 0; n < 3; n++) {
        mox_write32(FRAME_REQUEST_BITS, 0);
        EXPECT_TRUE(call(sub_136CC4).returned());
        EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), 0x0800u | second) << n;
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x200u) << n;
    }
}

// Sets and reads the left, top and right edges of clip window 0 together, in that order, so that a
// test can compare them in one go.
class OpenerTest : public AttractTest {
  protected:
    void window(uint16_t left, uint16_t top, uint16_t right) {
        mox_write16(CLIP0_LEFT, left);
        mox_write16(CLIP0_TOP, top);
        mox_write16(CLIP0_RIGHT, right);
    }
    std::vector<unsigned> window() const {
        return {mox_read16(CLIP0_LEFT), mox_read16(CLIP0_TOP), mox_read16(CLIP0_RIGHT)};
    }
};

// A step takes 4 from the top and, unless left is 0, moves both sides out by 4. A top of 4 reaches
// 0 without finishing: the section step and bit 7 of the game flags change only in a call that
// starts with the top below 4.
TEST_F(OpenerTest, EachCallMovesTheTopAndWhileLeftIsNotZeroTheSides) {
    struct open_case {
        uint16_t left, top, right;
        std::vector<unsigned> after;
    };
    const open_case cases[] = {
        {100, 80, 220, {96, 76, 224}},
        {0, 80, 320, {0, 76, 320}},  // left 0: only the top
        {8, 4, 312, {4, 0, 316}},    // top 4: top 0, not finished yet
    };
    for (const open_case &c : cases) {
        SCOPED_TRACE(c.top);
        SetUp();
        window(c.left, c.top, c.right);
        mox_write32(GAME_FLAGS, 0x00000080);
        mox_write16(LAYER_CONTROL_SHADOW, 0x0030);
        fill_canaries();
        EXPECT_TRUE(call(sub_1365BF).returned());
        EXPECT_EQ(window(), c.after);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 4u);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 0u);
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x80u);
        EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x0030u);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2}));
    }
}

// The finishing call leaves the window as it is and moves the section step from 2 to 3. On a
// shadow of 0x0030, bit 3 gives 0x0038 for stage 10 and bit 2 gives 0x0034 otherwise; stages 9 and
// 11 show that only 10 itself differs.
TEST_F(OpenerTest, ATopBelow4FinishesHidingTilemap3OnStage10AndTilemap2Elsewhere) {
    for (uint8_t stage : {10, 9, 11, 0}) {
        for (uint16_t top : {3, 0}) {
            SCOPED_TRACE(stage * 100 + top);
            SetUp();
            window(20, top, 300);
            mox_write8(STAGE_NUMBER, stage);
            mox_write8(STAGE_SECTION_STEP, 2);
            // The FF bytes below the flags would show a clear that reaches beyond its byte: only
            // 0x81 may change, to 0x01.
            mox_write32(GAME_FLAGS - 3, 0x81FFFFFF);  // game_flags is the top byte of this long
            mox_write16(LAYER_CONTROL_SHADOW, 0x0030);
            fill_canaries();
            EXPECT_TRUE(call(sub_1365BF).returned());
            EXPECT_EQ(window(), (std::vector<unsigned>{20, top, 300}));
            EXPECT_EQ(mox_read8(GAME_FLAGS), 0x01u);
            EXPECT_EQ(mox_read32(GAME_FLAGS - 3), 0x01FFFFFFu);
            EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), stage == 10 ? 0x0038u : 0x0034u);
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 4u);
            EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 3u);
            EXPECT_EQ(changed_registers(), (registers{0, 1, 2}));
        }
    }
}

class RampTest : public AttractTest {};

// The index starts at 4 and is stepped down before an entry is applied, so entry 4 itself is not
// used: frame 8 applies entry 4 - 1 = 3 and frame 32 entry 0.
TEST_F(RampTest, TheFadeDownAppliesEntries3To0EveryEighthFrameAndEnds) {
    const uint32_t o = slot(140);
    mox_write8(o + OBJ_SLOT_NUMBER, 140);
    mox_write16(MIXER_CONTROL_SHADOW, 0xFFFF);
    cpu.r[20] = o;
    EXPECT_TRUE(call(sub_138460).returned());
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), 0x13847Du);
    EXPECT_EQ(mox_read8(o + OBJ_FRAME_INDEX), 4u);
    EXPECT_EQ(mox_read8(o + OBJ_FRAME_TIMER), 8u);
    EXPECT_EQ(mox_read8(PALETTE_ANIMATION), 21u);  // the palette animation started with it
    std::vector<unsigned> applied;
    // Flags of 0 mark the object's end, after which its handler must not be called; the limit of
    // 40 only stops the loop if the object fails to end.
    for (unsigned frame = 1; frame <= 40 && mox_read16(o + OBJ_FLAGS); frame++) {
        mox_write32(FRAME_REQUEST_BITS, 0);
        cpu.r[20] = o;
        fill_canaries();
        // Loaded again after the fill, so the handler gets the object's address whatever the fill
        // left in r20.
        cpu.r[20] = o;
        ASSERT_TRUE(call(sub_13847D).returned());
        EXPECT_EQ(changed_registers(), frame % 8 ? registers{} : registers{0}) << frame;
        if (mox_read32(FRAME_REQUEST_BITS) & 0x200) {
            applied.push_back(frame);
            const uint16_t entry = rom16(BLEND_RAMP_TABLE + 2 * (4 - frame / 8));
            // The shadow started as 0xFFFF, so 0xF8FF is what remains once the weight bits 8-10
            // are cleared.
            EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), 0xF8FFu | entry) << frame;
            EXPECT_EQ(mox_read8(o + OBJ_FRAME_INDEX), 4 - frame / 8) << frame;
        }
    }
    EXPECT_EQ(applied, (std::vector<unsigned>{8, 16, 24, 32}));
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0u);
    EXPECT_EQ(mox_read8(o + OBJ_SLOT_NUMBER), 140u);
}

// Here the entry number is frame / 32, from entry 1 at frame 32 to entry 4 at frame 128. The limit
// of 140 lies before frame 160, so the object has to end without waiting for a fifth step.
TEST_F(RampTest, TheFadeUpAppliesEntries1To4Every32ndFrameAndEnds) {
    const uint32_t o = slot(141);
    mox_write16(MIXER_CONTROL_SHADOW, 0x0000);
    cpu.r[20] = o;
    fill_canaries();
    cpu.r[20] = o;
    EXPECT_TRUE(call(sub_1384B6).returned());
    // The empty set also rules out a palette animation start, which changes r0, r10 and r11.
    EXPECT_EQ(changed_registers(), registers{});
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), 0x1384CCu);
    EXPECT_EQ(mox_read8(o + OBJ_FRAME_TIMER), 32u);
    std::vector<unsigned> applied;
    for (unsigned frame = 1; frame <= 140 && mox_read16(o + OBJ_FLAGS); frame++) {
        mox_write32(FRAME_REQUEST_BITS, 0);
        cpu.r[20] = o;
        ASSERT_TRUE(call(sub_1384CC).returned());
        if (mox_read32(FRAME_REQUEST_BITS) & 0x200) {
            applied.push_back(frame);
            EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), rom16(BLEND_RAMP_TABLE + 2 * (frame / 32))) << frame;
        }
    }
    EXPECT_EQ(applied, (std::vector<unsigned>{32, 64, 96, 128}));
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0u);
}

TEST_F(RampTest, ThePaletteAnimationStartFillsOneBlockARecord) {
    // A marker in block 3, the first one past the three records, shows that the fill stops at the
    // count.
    mox_write32(ANIMATION_BLOCKS + 3 * ANIMATION_BLOCK_SIZE, 0xCAFEF00D);
    fill_canaries();
    EXPECT_TRUE(call(sub_138554).returned());
    EXPECT_EQ(changed_registers(), (registers{0, 10, 11}));
    EXPECT_EQ(mox_read8(PALETTE_ANIMATION), 21u);
    EXPECT_EQ(mox_read8(ANIMATION_RUNNING), 0xFFu);
    const uint16_t count = rom16(SCENE_PALETTE_RECORD_COUNT);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(mox_read16(ANIMATION_BLOCK_COUNT), count);
    uint32_t record = SCENE_PALETTE_RECORDS;
    for (uint32_t k = 0; k < count; k++) {
        SCOPED_TRACE(k);
        const uint32_t b = ANIMATION_BLOCKS + ANIMATION_BLOCK_SIZE * k;
        EXPECT_EQ(mox_read8(b + BLOCK_TIMER), rom8(record + 8));
        EXPECT_EQ(mox_read8(b + BLOCK_FRAMES), rom8(record + 3));
        EXPECT_EQ(mox_read16(b + BLOCK_NEXT), 1u);
        EXPECT_EQ(mox_read32(b + BLOCK_COLOURS), record + 10);
        EXPECT_EQ(mox_read16(b + BLOCK_DESTINATION), rom16(record));
        EXPECT_EQ(mox_read16(b + BLOCK_REPEAT), rom8(record + 2));
        // The link is a long stored low half first and points 8 bytes into the next record, at its
        // timer byte, hence the - 8.
        record = uint32_t(rom16(record + 4) | rom16(record + 6) << 16) - 8;
    }
    EXPECT_EQ(mox_read32(ANIMATION_BLOCKS + 3 * ANIMATION_BLOCK_SIZE), 0xCAFEF00Du);
    // A count of 0 makes one block.
    guest_test::put16(SCENE_PALETTE_RECORD_COUNT, 0);
    mox_write32(ANIMATION_BLOCKS + ANIMATION_BLOCK_SIZE, 0x5A5A5A5A);
    EXPECT_TRUE(call(sub_138554).returned());
    EXPECT_EQ(mox_read16(ANIMATION_BLOCK_COUNT), 0u);
    EXPECT_EQ(mox_read32(ANIMATION_BLOCKS + BLOCK_COLOURS), SCENE_PALETTE_RECORDS + 10);
    EXPECT_EQ(mox_read32(ANIMATION_BLOCKS + ANIMATION_BLOCK_SIZE), 0x5A5A5A5Au);
}

}  // namespace
