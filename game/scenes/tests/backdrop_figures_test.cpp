// The first attract scene's backdrop and figures, frame by frame against
// hand-computed values: the synthetic set's scripts (one-shot figure frames
// of 6, 5, 7 and 4 frames, glowing figure 8 and 6, sinking figure 5 and 9)
// and palette cycle (ids 470-481).
#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/tests/second_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_132E27);
V60_EXTERN(sub_13798F);
V60_EXTERN(sub_1379F2);
V60_EXTERN(sub_137CD5);
V60_EXTERN(sub_137D22);
V60_EXTERN(sub_137D9C);
V60_EXTERN(sub_137DAD);
V60_EXTERN(sub_137E11);
V60_EXTERN(sub_137E86);

namespace {

using namespace second_test;
using guest_test::put16;
using guest_test::registers;

constexpr uint32_t OBJECT = slot(10);
constexpr uint16_t FIRST_SPRITE = 1890;  // of the figures' scripts
constexpr uint16_t CYCLE_FIRST = 470;    // figure_palette_cycle[0]

class FiguresTest : public SecondTest {
  protected:
    // An initialiser on a slot as the timed list hands it over; the walk's
    // registers (r7 objects left, r19 the group cursor) come back unchanged
    // and only the palette slot manager's and the steppers' are used.
    void make(v60_code initialiser, uint8_t cycle_index = 0) {
        clear_slot(OBJECT, 0x8400);
        mox_write8(OBJECT + FIGURE_CYCLE_INDEX, cycle_index);
        run(initialiser, OBJECT);
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 4 || r == 8 || r == 9 || r == 10 || r == 11) << r;
    }
    // Ticks of the zoomed registration alone for the object as it stands.
    uint64_t registration_ticks() {
        cpu.r[20] = OBJECT;
        return call(sub_132E27).ticks;
    }
};

// ---- backdrop

TEST_F(FiguresTest, BackdropIsOneRawEntryAndItsSpriteAtAFixedZoom) {
    make(sub_13798F);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), BACKDROP_HANDLER);
    EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 7u);
    EXPECT_EQ(u16(OBJECT + OBJ_X_INT), 4096u);
    EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), 0u);
    EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), 6144u);
    for (uint32_t saved : {OBJ_SAVED_X, OBJ_SAVED_DEPTH, OBJ_SAVED_HEIGHT}) EXPECT_EQ(u16(OBJECT + saved), 0u);
    EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 1024u);
    EXPECT_EQ(u16(OBJECT + BACKDROP_WIDTH), 1022u);
    EXPECT_EQ(u16(OBJECT + BACKDROP_HEIGHT), 1022u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), BACKDROP_SPRITE_ENTRY);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * 1411);
    EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), 495u);
    EXPECT_EQ(u8(OBJECT + OBJ_PALETTE_SLOT), 1u);  // the first slot after the reset
    EXPECT_EQ(u8(PALETTE_ID_SLOTS + 495), 1u);
    EXPECT_EQ(references(OBJECT), 1u);
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0x8400u);
}

// The schedule's first pair whose threshold is not below frame_counter
// gives the palette; a change takes a new slot and gives the old one back,
// the same id touches nothing. Each walked pair costs four instructions.
TEST_F(FiguresTest, BackdropPaletteFollowsTheScheduleByFrame) {
    const uint16_t schedule[5][2] = {{100, 495}, {200, 497}, {300, 498}, {400, 499}, {0xFFFF, 500}};
    for (unsigned k = 0; k < 5; k++) put16(BACKDROP_PALETTE_SCHEDULE + 4 * k, schedule[k][0]), put16(BACKDROP_PALETTE_SCHEDULE + 4 * k + 2, schedule[k][1]);
    make(sub_13798F);
    struct step {
        uint16_t frame, palette;
        unsigned walked;
    };
    uint16_t palette = 495;
    for (const step &s : std::vector<step>{{50, 495, 0}, {100, 495, 0}, {101, 497, 1}, {300, 498, 2}, {301, 499, 3},
                                           {1200, 500, 4}, {1201, 500, 4}}) {
        SCOPED_TRACE(s.frame);
        mox_write16(FRAME_COUNTER, s.frame);
        const unsigned old_slot = u8(OBJECT + OBJ_PALETTE_SLOT);
        const unsigned old_references = references(OBJECT);
        ASSERT_TRUE(frame(OBJECT));
        EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), s.palette);
        EXPECT_EQ(references(OBJECT), 1u);
        if (s.palette == palette) {
            EXPECT_EQ(u8(OBJECT + OBJ_PALETTE_SLOT), old_slot);
            EXPECT_EQ(references(OBJECT), old_references);
            const uint64_t ticks = last.ticks;
            EXPECT_EQ(ticks, 7 + 4 * s.walked + registration_ticks());
        } else {
            EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + old_slot), 0u);  // released
            EXPECT_EQ(u8(PALETTE_ID_SLOTS + s.palette), u8(OBJECT + OBJ_PALETTE_SLOT));
        }
        palette = s.palette;
        // Zoom 1024 around the projection centre: (0, 2096) x 1024 >> 14.
        EXPECT_EQ(s16(OBJECT + OBJ_SCREEN_X), 160);
        EXPECT_EQ(s16(OBJECT + OBJ_SCREEN_Y), 176 + 131);
        EXPECT_EQ(u16(0x20F180 + 2 * (4 - 192)), OBJECT & 0xFFFF);  // bucket of byte +29 - 192
    }
}

// ---- figures

struct figure_case {
    v60_code initialiser;
    uint16_t x, height, palette;
    uint32_t handler, script;
    uint16_t sprite;  // of frame 1
    uint8_t timer;    // frame 1's duration
};

TEST_F(FiguresTest, FiguresStartOnFrameOneOfTheirScripts) {
    const figure_case cases[3] = {
        {sub_137CD5, 3936, 4032, 456, ONE_SHOT_FIGURE_HANDLER, ONE_SHOT_FIGURE_SCRIPT, FIRST_SPRITE + 1, 5},
        {sub_137D22, 3944, 4037, 6, GLOWING_FIGURE_HANDLER, GLOWING_FIGURE_SCRIPT, FIRST_SPRITE + 5, 6},
        {sub_137E11, 4000, 3872, 503, SINKING_FIGURE_HANDLER, SINKING_FIGURE_SCRIPT, FIRST_SPRITE + 7, 9},
    };
    for (const figure_case &c : cases) {
        SCOPED_TRACE(c.handler);
        make(c.initialiser, 9);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), c.handler);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), c.script);
        for (uint32_t at : {OBJ_X_INT, OBJ_SAVED_X}) EXPECT_EQ(u16(OBJECT + at), c.x);
        for (uint32_t at : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH}) EXPECT_EQ(u16(OBJECT + at), 4096u);
        for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT}) EXPECT_EQ(u16(OBJECT + at), c.height);
        EXPECT_EQ(u8(OBJECT + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(u8(OBJECT + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u16(OBJECT + OBJ_ZOOM), 0x4100u);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), 0u);
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), c.timer);
        EXPECT_EQ(u16(OBJECT + OBJ_SPRITE_ID), c.sprite);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * c.sprite);
        // The body box of the synthetic rows: -16..16 across, -32..0 up.
        EXPECT_EQ(s16(OBJECT + OBJ_BOX_LEFT), c.x - 16);
        EXPECT_EQ(s16(OBJECT + OBJ_BOX_RIGHT), c.x + 16);
        EXPECT_EQ(s16(OBJECT + OBJ_BOX_TOP), c.height - 32);
        EXPECT_EQ(s16(OBJECT + OBJ_BOX_BOTTOM), c.height);
        EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), c.palette);
        EXPECT_EQ(u8(PALETTE_ID_SLOTS + c.palette), u8(OBJECT + OBJ_PALETTE_SLOT));
        EXPECT_EQ(references(OBJECT), 1u);
        EXPECT_EQ(u8(OBJECT + FIGURE_CYCLE_INDEX), c.handler == GLOWING_FIGURE_HANDLER ? 0u : 9u);
    }
}

// Only the one-shot figure moves depth_origin, to camera_y, for everything
// drawn after it.
TEST_F(FiguresTest, OneShotFigureMovesTheDepthOrigin) {
    mox_write16(CAMERA_Y, 4000);
    for (v60_code other : {sub_137D22, sub_137E11, sub_13798F}) {
        make(other);
        EXPECT_EQ(u16(DEPTH_ORIGIN), 4096u);
    }
    make(sub_137CD5);
    EXPECT_EQ(u16(DEPTH_ORIGIN), 4000u);
}

// Frames 1, 2, 3 run out after 5, 7 and 4 handler calls: at the 16th the
// script is back at frame 0, where it holds for good, registered every frame.
TEST_F(FiguresTest, OneShotFigurePlaysOnceAndHolds) {
    make(sub_137CD5);
    for (unsigned call = 1; call <= 40; call++) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(frame(OBJECT));
        const unsigned index = call < 5 ? 1 : call < 12 ? 2 : call < 16 ? 3 : 0;
        EXPECT_EQ(u8(OBJECT + OBJ_FRAME_INDEX), index);
        EXPECT_EQ(u16(OBJECT + OBJ_SPRITE_ID), FIRST_SPRITE + index);
        if (call > 16) {
            EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 6u);
            EXPECT_EQ(last.ticks, 3 + registration_ticks());
        }
    }
}

// After its two frames (6 and 8 calls) the glowing figure turns to state 1
// and steps its palette every 10 frames: cycle entries 1-11, then 7-11 over
// and over, each taking a new slot and giving the old one back.
TEST_F(FiguresTest, GlowingFigureCyclesEntriesOneToElevenThenSevenToEleven) {
    make(sub_137D22);
    std::vector<unsigned> entries, calls;
    unsigned previous_slot = u8(OBJECT + OBJ_PALETTE_SLOT);
    for (unsigned call = 1; call <= 7 + 10 * 21; call++) {
        const uint16_t before = u16(OBJECT + OBJ_PALETTE_ID);
        ASSERT_TRUE(frame(OBJECT));
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), call < 7 ? 0u : 1u) << call;
        if (u16(OBJECT + OBJ_PALETTE_ID) != before) {
            entries.push_back(u16(OBJECT + OBJ_PALETTE_ID) - CYCLE_FIRST);
            calls.push_back(call);
            EXPECT_EQ(u8(OBJECT + FIGURE_CYCLE_INDEX), entries.back());
            EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + previous_slot), 0u) << call;
            EXPECT_EQ(references(OBJECT), 1u);
            previous_slot = u8(OBJECT + OBJ_PALETTE_SLOT);
        }
    }
    EXPECT_EQ(entries, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 7, 8, 9, 10, 11, 7, 8, 9, 10, 11}));
    for (unsigned k = 0; k < calls.size(); k++) EXPECT_EQ(calls[k], 17 + 10 * k);
    EXPECT_EQ(u8(OBJECT + OBJ_FRAME_INDEX), 0u);  // the animation is not stepped in state 1
}

// After its two frames (8 and 5 calls) the sinking figure sinks half a unit
// a frame for 64 frames, 32 units below where its animation ended, and stays.
TEST_F(FiguresTest, SinkingFigureSinksThirtyTwoUnitsAndStays) {
    make(sub_137E11);
    const uint32_t start = 3872u << 16;
    for (unsigned call = 1; call <= 100; call++) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(frame(OBJECT));
        const unsigned sunk = call <= 10 ? 0 : call <= 74 ? call - 10 : 64;
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HEIGHT), start + 0x8000 * sunk);
        EXPECT_EQ(u8(OBJECT + OBJ_STATE), call < 10 ? 0u : 1u);
        if (call >= 10) {
            EXPECT_EQ(u8(OBJECT + FIGURE_SINK_COUNT), 64 - sunk);
        }
    }
    EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), 3904u);
    EXPECT_EQ(u8(OBJECT + OBJ_FRAME_INDEX), 0u);
}

// State 2 lands on state 0's code behind the two branch slots (one
// instruction fewer: no slot); state 3 lands inside it, which has no code.
TEST_F(FiguresTest, FigureStateTwoRunsStateZerosCodeAndStateThreeEndsTheRun) {
    struct handler_case {
        v60_code initialiser;
        const char *fatal;
    };
    for (const handler_case &c : {handler_case{sub_137D22, "Jump from 137DAE to 137DB8 has no translated target (frame 0)\n"},
                                  handler_case{sub_137E11, "Jump from 137E87 to 137E91 has no translated target (frame 0)\n"}}) {
        uint64_t ticks[3] = {};
        for (uint8_t state : {0, 2}) {
            make(c.initialiser);
            mox_write8(OBJECT + OBJ_FRAME_INDEX, 0);
            mox_write8(OBJECT + OBJ_STATE, state);
            ASSERT_TRUE(frame(OBJECT));
            ticks[state] = last.ticks;
            EXPECT_EQ(u8(OBJECT + OBJ_STATE), 1u);
        }
        EXPECT_EQ(ticks[0], ticks[2] + 1);
        make(c.initialiser);
        mox_write8(OBJECT + OBJ_STATE, 3);
        const auto result = guest_test::fatal_run([this] { frame(OBJECT); });
        EXPECT_EQ(result.exit_status, 3);
        EXPECT_EQ(result.error_output, c.fatal);
    }
}

}  // namespace
