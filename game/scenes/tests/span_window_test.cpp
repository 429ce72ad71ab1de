// The span window on the synthetic set's shapes: the initialiser, the
// switches' state table, the span writer's geometry and its line tables
// against a model written from the description, and the palette animation
// start.
#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/span_window.h"
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

// Checks the span window from its set-up to its drawing, with a C++ model as the reference for
// what is drawn. The handler sub_1359CA steps a state and a shape index on each frame, and the
// spans it leaves are compared with those the model computes for the same shape and centre. The
// span writer sub_135A79 is also called directly, with centres at and beyond the edges. The line
// tables are filled with a marker before each case, so a line that was wrongly written, or wrongly
// skipped, shows up.
V60_EXTERN(sub_135998);
V60_EXTERN(sub_1359CA);
V60_EXTERN(sub_135A79);
V60_EXTERN(sub_1364C8);

namespace {

using namespace framework_test;

// Columns are clipped to 0-511, so this value cannot come from the span writer.
constexpr uint16_t UNTOUCHED = 0x7E7E;

class SpanWindowTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        for (uint32_t line = 0; line < 256; line++) {
            mox_write16(LINE_SPAN_LEFT + 2 * line, UNTOUCHED);
            mox_write16(LINE_SPAN_RIGHT + 2 * line, UNTOUCHED);
        }
    }
    static std::vector<uint16_t> table(uint32_t base) {
        std::vector<uint16_t> v;
        for (uint32_t line = 0; line < 256; line++) v.push_back(mox_read16(base + 2 * line));
        return v;
    }
    // The span writer as described: the clip window and the spans of shape
    // `index` around (yc, xc) over `left` and `right` (lines 0-255).
    static void model(unsigned index, int16_t yc, int16_t xc, std::vector<uint16_t> &left, std::vector<uint16_t> &right,
                      uint16_t &top, uint16_t &bottom) {
        // The window runs from 160 lines above the centre to 159 below it, cut to 0-255. Centre
        // 170 gives 10 and 329, cut to 255. When nothing is left, as at -200 where the bottom
        // would be -41, the window becomes 255 over 0: a top below the bottom is the empty form.
        int16_t t = int16_t(yc - 160), b = 0;
        if (t < 0) t = 0;
        if (t > 255) t = 255, b = 0;
        else {
            b = int16_t(yc + 159);
            if (b < 0) t = 255, b = 0;
            else if (b > 255) b = 255;
        }
        top = uint16_t(t), bottom = uint16_t(b);
        // A shape is a halfword row count followed by that many half-widths, from the outermost
        // row to the one next to the centre.
        const uint32_t shape = rom32(SPAN_SHAPE_TABLE + 4 * index);
        const int n = rom16(shape);
        for (int k = 0; k < n; k++) {
            const int16_t w = int16_t(rom16(shape + 2 + 2 * k));
            int16_t l = int16_t(xc - w), r;
            if (l < 0) l = 0;
            // The left column is already 0 or more here. A span wholly off either side is stored
            // as 511 over 0, left beyond right, so the line gets an entry that covers no column.
            if (uint16_t(l) >= 512) l = 511, r = 0;
            else {
                r = int16_t(xc + w);
                if (r < 0) l = 511, r = 0;
                else if (uint16_t(r) >= 512) r = 511;
            }
            const int upper = yc - n + k, lower = yc + n - k;
            if (upper >= 0 && upper <= 223) left[upper] = uint16_t(l), right[upper] = uint16_t(r);
            if (lower >= 1 && lower <= 224) left[lower - 1] = uint16_t(l), right[lower - 1] = uint16_t(r);
        }
    }
    guest_test::call_result write_spans(unsigned index, int16_t yc, int16_t xc) {
        mox_write8(SPAN_WINDOW + SPAN_SHAPE, uint8_t(index));
        mox_write8(SPAN_WINDOW + SPAN_REQUEST, 0x5A);
        fill_canaries();
        // The inputs are loaded after fill_canaries so that the routine gets these values. The
        // upper halves of r7 and r6 hold junk because only the low halfwords are the centre line
        // and column.
        cpu.r[20] = SPAN_WINDOW;
        cpu.r[7] = 0xABCD0000u | uint16_t(yc);
        cpu.r[6] = 0x12340000u | uint16_t(xc);
        return call(sub_135A79);
    }
};

TEST_F(SpanWindowTest, TheInitialiserMakesTheObjectWithClipWindowTwoOverTheTopLines) {
    // Set to non-zero first, so that the zeros checked below must come from the initialiser.
    for (uint32_t o : {60u, 56u, 61u, 62u}) mox_write8(SPAN_WINDOW + o, 0x33);
    cpu.r[20] = SPAN_WINDOW;
    fill_canaries();
    cpu.r[20] = SPAN_WINDOW;
    ASSERT_TRUE(call(sub_135998).returned());
    EXPECT_TRUE(changed_registers().empty());
    EXPECT_EQ(mox_read16(SPAN_WINDOW + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(SPAN_WINDOW + OBJ_HANDLER), SPAN_WINDOW_HANDLER);
    for (uint32_t o : {60u, 56u, 61u, 62u}) EXPECT_EQ(mox_read8(SPAN_WINDOW + o), 0u) << o;
    EXPECT_EQ(mox_read16(CLIP2_TOP), 0u);
    EXPECT_EQ(mox_read16(CLIP2_BOTTOM), 160u);
}

// One frame of the handler from each combination of request, request seen,
// state, shape index and step frames: what it leaves, whether it drew (the
// request is seen only then) or emptied clip window 2, the stage event flags
// and the palette animation set it started.
TEST_F(SpanWindowTest, TheSwitchesStepTheShapeEverySecondFrameAndEmptyTheWindowAtTheirEnds) {
    struct switch_case {
        const char *name;
        uint8_t stage, request, seen, state, index, timer, flags;
        uint8_t state_after, index_after, timer_after, flags_after;
        bool drawn;
        int set;  // -1: none started
        unsigned records;
    };
    // A request that differs from the one seen starts a switch: state 1 grows to index 7 and state
    // 2, state 3 shrinks to index 0 and state 0. The timer reloads with 2, and a step comes when
    // it runs out. Flag 0x08 is set while growing and 0x10 while shrinking, and each is cleared by
    // its last step; 0x80 is left alone. A rise during a fall keeps index 4 and the 0x10 already
    // set. Stage 26 starts other animation sets than stage 5, with 5 records instead of 7.
    const switch_case cases[] = {
        {"rise", 5, 1, 0, 0, 0, 0, 0x80, 1, 0, 2, 0x88, true, 3, 7},
        {"rise on stage 26", 26, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0x08, true, 12, 5},
        {"rise mid-switch off", 5, 1, 0, 3, 4, 1, 0x10, 1, 4, 2, 0x18, true, 3, 7},
        {"on between steps", 5, 1, 1, 1, 3, 2, 0x08, 1, 3, 1, 0x08, true, -1, 0},
        {"on, a step", 5, 1, 1, 1, 3, 1, 0x08, 1, 4, 2, 0x08, true, -1, 0},
        {"on, the last step", 5, 1, 1, 1, 6, 1, 0x88, 2, 7, 2, 0x80, true, -1, 0},
        {"fully on", 5, 1, 1, 2, 7, 2, 0x00, 2, 7, 2, 0x00, false, -1, 0},
        {"fall", 5, 0, 1, 2, 7, 2, 0x00, 3, 7, 2, 0x10, true, 4, 7},
        {"fall on stage 26", 26, 0, 1, 2, 7, 2, 0x00, 3, 7, 2, 0x10, true, 13, 5},
        {"off, a step", 5, 0, 0, 3, 5, 1, 0x10, 3, 4, 2, 0x10, true, -1, 0},
        {"off, the last step", 5, 0, 0, 3, 1, 1, 0x90, 0, 0, 2, 0x80, false, -1, 0},
        {"fully off", 5, 0, 0, 0, 0, 0, 0x00, 0, 0, 0, 0x00, false, -1, 0},
    };
    for (const switch_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(PALETTE_ANIMATION, 0x77);
        // The x field is the centre line and the depth field the centre column. The handler draws
        // with 112 and 160 and then moves the other pair in, so a copy made too early would draw
        // around 100 and 150.
        mox_write16(SPAN_WINDOW + OBJ_X_INT, 112);   // this frame's centre line
        mox_write16(SPAN_WINDOW + OBJ_DEPTH_INT, 160);
        mox_write16(SPAN_WINDOW + OBJ_PREV_X, 100);  // the next frame's
        mox_write16(SPAN_WINDOW + OBJ_PREV_DEPTH, 150);
        mox_write8(SPAN_WINDOW + SPAN_REQUEST, c.request);
        mox_write8(SPAN_WINDOW + SPAN_REQUEST_SEEN, c.seen);
        mox_write8(SPAN_WINDOW + SPAN_STATE, c.state);
        mox_write8(SPAN_WINDOW + SPAN_SHAPE, c.index);
        mox_write8(SPAN_WINDOW + OBJ_FRAME_TIMER, c.timer);
        mox_write8(STAGE_EVENT_FLAGS, c.flags);
        mox_write32(FRAME_REQUEST_BITS, 0);
        fill_canaries();
        cpu.r[20] = SPAN_WINDOW;
        ASSERT_TRUE(call(sub_1359CA).returned());
        EXPECT_EQ(mox_read8(SPAN_WINDOW + SPAN_STATE), c.state_after);
        EXPECT_EQ(mox_read8(SPAN_WINDOW + SPAN_SHAPE), c.index_after);
        EXPECT_EQ(mox_read8(SPAN_WINDOW + OBJ_FRAME_TIMER), c.timer_after);
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), c.flags_after);
        EXPECT_EQ(mox_read16(SPAN_WINDOW + OBJ_X_INT), 100u);
        EXPECT_EQ(mox_read16(SPAN_WINDOW + OBJ_DEPTH_INT), 150u);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 4u);
        // It is the span writer that copies the request to the seen byte, so a frame that draws
        // nothing leaves it as it was.
        EXPECT_EQ(mox_read8(SPAN_WINDOW + SPAN_REQUEST_SEEN), c.drawn ? c.request : c.seen);
        if (c.drawn) {
            // Centre line 112: lines 0-255 clipped to 0 and 271, then 255.
            EXPECT_EQ(mox_read16(CLIP2_TOP), 0u);
            EXPECT_EQ(mox_read16(CLIP2_BOTTOM), 255u);
            std::vector<uint16_t> left(256, UNTOUCHED), right(256, UNTOUCHED);
            uint16_t top, bottom;
            model(c.index_after, 112, 160, left, right, top, bottom);
            EXPECT_EQ(table(LINE_SPAN_LEFT), left);
            EXPECT_EQ(table(LINE_SPAN_RIGHT), right);
        } else {
            EXPECT_EQ(mox_read16(CLIP2_TOP), 255u);
            EXPECT_EQ(mox_read16(CLIP2_BOTTOM), 0u);
            EXPECT_EQ(table(LINE_SPAN_LEFT), std::vector<uint16_t>(256, UNTOUCHED));
        }
        if (c.set >= 0) {
            EXPECT_EQ(mox_read8(PALETTE_ANIMATION), c.set);
            EXPECT_EQ(mox_read16(ANIMATION_BLOCK_COUNT), c.records);
        } else {
            EXPECT_EQ(mox_read8(PALETTE_ANIMATION), 0x77u);
        }
        const guest_test::registers changed = changed_registers();
        for (unsigned r : changed) EXPECT_TRUE(r <= 7 || (r >= 10 && r <= 14)) << r;
    }
}

// A whole switch on from index 0 and off again: the index every second
// frame, the window empty the frame after 7 was drawn and at 0.
TEST_F(SpanWindowTest, ASwitchOnAndOffRunsItsIndexesInOrder) {
    cpu.r[20] = SPAN_WINDOW;
    ASSERT_TRUE(call(sub_135998).returned());
    mox_write8(SPAN_WINDOW + SPAN_REQUEST, 1);
    std::string drawn;
    for (unsigned f = 0; f < 40; f++) {
        if (f == 20) mox_write8(SPAN_WINDOW + SPAN_REQUEST, 0);
        cpu.r[20] = SPAN_WINDOW;
        ASSERT_TRUE(call(sub_1359CA).returned());
        drawn += mox_read16(CLIP2_TOP) == 255 ? '-' : char('0' + mox_read8(SPAN_WINDOW + SPAN_SHAPE));
    }
    // Each index lasts two frames. Growing, 7 is reached on frame 14 together with state 2, so it
    // is drawn once and the window is empty from frame 15. The fall from frame 20 draws 7 twice,
    // and frame 34 reaches 0 and empties the window at once, so 0 is drawn only on the way up.
    EXPECT_EQ(drawn, "001122334455667-----77665544332211------");
}

TEST_F(SpanWindowTest, TheSpanWriterClipsTheWindowAndTheColumns) {
    struct geometry_case {
        const char *name;
        unsigned index;
        int16_t yc, xc;
    };
    const geometry_case cases[] = {
        {"centred", 3, 112, 160},   {"low", 7, 300, 160},         {"above the picture", 7, -200, 160},
        {"left edge", 7, 100, 40},  {"right edge", 7, 100, 470},  {"columns past 512", 5, 100, 600},
        {"negative column", 6, 90, -300}, {"top clip", 0, 170, 200},
    };
    for (const geometry_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(write_spans(c.index, c.yc, c.xc).returned());
        std::vector<uint16_t> left(256, UNTOUCHED), right(256, UNTOUCHED);
        uint16_t top, bottom;
        model(c.index, c.yc, c.xc, left, right, top, bottom);
        EXPECT_EQ(mox_read16(CLIP2_TOP), top);
        EXPECT_EQ(mox_read16(CLIP2_BOTTOM), bottom);
        EXPECT_EQ(table(LINE_SPAN_LEFT), left);
        EXPECT_EQ(table(LINE_SPAN_RIGHT), right);
        EXPECT_EQ(mox_read8(SPAN_WINDOW + SPAN_REQUEST_SEEN), 0x5Au);
        // Stricter than for the handler: the writer must also leave its inputs r6 and r7
        // unchanged.
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 5 || (r >= 10 && r <= 14)) << r;
    }
    // The edge cases named: 300 gives 140 and 255; -200 the empty window
    // and no row; a column left of 0 is 0; 512 or more is 511, and a left
    // of 512 or more no span.
    SetUp();
    ASSERT_TRUE(write_spans(7, 300, 160).returned());
    EXPECT_EQ(mox_read16(CLIP2_TOP), 140u);
    EXPECT_EQ(mox_read16(CLIP2_BOTTOM), 255u);
    SetUp();
    ASSERT_TRUE(write_spans(7, -200, 160).returned());
    EXPECT_EQ(mox_read16(CLIP2_TOP), 255u);
    EXPECT_EQ(mox_read16(CLIP2_BOTTOM), 0u);
    EXPECT_EQ(table(LINE_SPAN_LEFT), std::vector<uint16_t>(256, UNTOUCHED));
    SetUp();
    ASSERT_TRUE(write_spans(7, 100, 40).returned());
    EXPECT_EQ(mox_read16(LINE_SPAN_LEFT + 2 * 100), 0u);
    ASSERT_TRUE(write_spans(7, 100, 470).returned());
    EXPECT_EQ(mox_read16(LINE_SPAN_RIGHT + 2 * 100), 511u);
    ASSERT_TRUE(write_spans(5, 100, 700).returned());
    EXPECT_EQ(mox_read16(LINE_SPAN_LEFT + 2 * 100), 511u);
    EXPECT_EQ(mox_read16(LINE_SPAN_RIGHT + 2 * 100), 0u);
}

// The palette animation start: one block per record, the set and the
// count; a count of 0 makes one block.
TEST_F(SpanWindowTest, ThePaletteAnimationStartMakesABlockPerRecord) {
    for (const uint32_t count : {7u, 0u}) {
        SCOPED_TRACE(count);
        SetUp();
        // Room for eight blocks of 12 bytes is marked. Seven are made at most, so the halfword
        // after the last one must still be 0x5151.
        for (uint32_t a = ANIMATION_BLOCKS; a < ANIMATION_BLOCKS + 12 * 8; a += 2) mox_write16(a, 0x5151);
        fill_canaries();
        // Only the low byte of r0 is the set number, so 3 is expected in spite of the bits above
        // it.
        cpu.r[0] = 0xFFFFFF03;
        cpu.r[1] = count;
        cpu.r[11] = SPAN_ON_RECORDS;
        ASSERT_TRUE(call(sub_1364C8).returned());
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 10, 11}));
        EXPECT_EQ(mox_read8(PALETTE_ANIMATION), 3u);
        EXPECT_EQ(mox_read8(ANIMATION_RUNNING), 0xFFu);
        // The count is stored as given, even 0, although one block is still made in that case.
        EXPECT_EQ(mox_read16(ANIMATION_BLOCK_COUNT), count);
        uint32_t record = SPAN_ON_RECORDS;
        const uint32_t blocks = std::max(count, 1u);
        for (uint32_t k = 0; k < blocks; k++) {
            SCOPED_TRACE(k);
            const uint32_t b = ANIMATION_BLOCKS + 12 * k;
            EXPECT_EQ(mox_read8(b + BLOCK_TIMER), rom8(record + RECORD_FIRST_FRAME));
            EXPECT_EQ(mox_read8(b + BLOCK_FRAMES), rom8(record + RECORD_FRAMES));
            EXPECT_EQ(mox_read16(b + BLOCK_NEXT), 1u);
            EXPECT_EQ(mox_read32(b + BLOCK_COLOURS), record + RECORD_FIRST_COLOURS);
            EXPECT_EQ(mox_read16(b + BLOCK_DESTINATION), rom16(record + RECORD_DESTINATION));
            EXPECT_EQ(mox_read16(b + BLOCK_REPEAT), rom8(record + RECORD_REPEAT));
            // The link points at the next record's first-frame field and not at its start, so the
            // field's offset is taken off again.
            record = rom32(record + RECORD_NEXT) - RECORD_FIRST_FRAME;
        }
        EXPECT_EQ(mox_read16(ANIMATION_BLOCKS + 12 * blocks), 0x5151u);
    }
}

}  // namespace
