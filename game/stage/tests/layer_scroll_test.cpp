// The layer-scroll driver: its start (tilemap 1's shadows, the driver, its
// three pieces from the last entry of 0x070F0E, a full pool before the
// driver and before the pieces), the fall to the rest height and the bob
// after it with tilemap 1's y scroll following, the pieces at their
// distances from the same frame's height.
#include <gtest/gtest.h>

#include "game/stage/tests/stage_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_070CF8);
V60_EXTERN(sub_070E09);
V60_EXTERN(sub_070E7C);
V60_EXTERN(sub_070E94);

namespace {

using namespace stage_test;

constexpr uint16_t CAMERA_AT_EVENT = 6336;

std::vector<uint32_t> tick_trace;
void on_tick(uint64_t) { tick_trace.push_back(mox_board.message_pc); }

struct piece_row {
    uint32_t handler, anim;
    int16_t dx, dy;
    uint16_t palette;
};
// By the entries of 0x070F0E: centre, left, right.
constexpr piece_row PIECES[3] = {
    {LAYER_CENTRE_HANDLER, LAYER_CENTRE_ANIM, 0, LAYER_CENTRE_RISE, LAYER_CENTRE_PALETTE},
    {LAYER_SIDE_HANDLER, LAYER_LEFT_ANIM, -LAYER_SIDE_SPREAD, LAYER_SIDE_DROP, LAYER_SIDE_PALETTE},
    {LAYER_SIDE_HANDLER, LAYER_RIGHT_ANIM, LAYER_SIDE_SPREAD, LAYER_SIDE_DROP, LAYER_SIDE_PALETTE},
};

class LayerScrollTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        mox_write16(CAMERA_X, CAMERA_AT_EVENT);
        mox_write16(LAYER_CONTROL_SHADOW, 0x0027);
        mox_write32(FRAME_REQUEST_BITS, 0);
        mox_write8(STAGE_EVENT_FLAGS, 0xC1);
        mox_write32(LAYER1_PAGES_SHADOW, 0x01020304);
        mox_write16(LAYER1_SCROLL_X, 7);
        mox_write16(LAYER1_SCROLL_Y, 9);
    }
    static int8_t bob(unsigned index) { return int8_t(guest_test::program_image()[LAYER_DRIVER_BOB + index]); }
    static uint32_t driver() { return small_record(0); }
    // Piece k (records 1-3 hold entries 2, 1, 0) against the driver's
    // height of this frame.
    static void expect_piece(unsigned record, const piece_row &p, int driver_height) {
        const uint32_t o = small_record(record);
        EXPECT_EQ(u16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
        EXPECT_EQ(u32(o + OBJ_OWNER), driver());
        EXPECT_EQ(u32(o + OBJ_HANDLER), p.handler);
        EXPECT_EQ(u32(o + OBJ_ANIM), p.anim);
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), p.palette);
        EXPECT_EQ(s16(o + OBJ_SAVED_X), s16(driver() + OBJ_X_INT) + p.dx);
        EXPECT_EQ(u16(o + OBJ_SAVED_DEPTH), LAYER_DRIVER_DEPTH);
        EXPECT_EQ(int16_t(u16(o + OBJ_SAVED_HEIGHT)), int16_t(driver_height + p.dy));
    }
};

TEST_F(LayerScrollTest, StartShowsTheLayerAndMakesTheDriverAndItsPiecesLastEntryFirst) {
    const uint32_t entries[3] = {0x070E09, 0x070E7C, 0x070E94};
    for (unsigned k = 0; k < 3; k++) {
        const uint8_t *rom = guest_test::program_image() + LAYER_DRIVER_PIECES + 4 * k;
        EXPECT_EQ(uint32_t(rom[0] | rom[1] << 8 | rom[2] << 16 | rom[3] << 24), entries[k]);
    }
    for (const uint16_t layer0_y : {uint16_t(0), uint16_t(592)}) {
        SCOPED_TRACE(layer0_y);
        SetUp();
        mox_write16(LAYER0_Y_NOW, layer0_y);
        run(sub_070CF8, 0x33333333);
        EXPECT_EQ(u32(LAYER1_PAGES_SHADOW), LAYER_DRIVER_PAGES);
        EXPECT_EQ(u16(LAYER1_SCROLL_X), 96u);
        EXPECT_EQ(u16(LAYER1_SCROLL_Y), 511u);
        EXPECT_EQ(u16(LAYER_CONTROL_SHADOW), 0x0025u);
        EXPECT_EQ(u32(FRAME_REQUEST_BITS), 4u);
        EXPECT_EQ(u8(STAGE_EVENT_FLAGS), 0xC1u);
        const uint32_t d = driver();
        EXPECT_EQ(u16(d + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(u32(d + OBJ_HANDLER), LAYER_DRIVER_HANDLER);
        EXPECT_EQ(u16(d + OBJ_X_INT), CAMERA_AT_EVENT + 160u);
        EXPECT_EQ(u16(d + OBJ_DEPTH_INT), 4160u);
        EXPECT_EQ(u16(d + OBJ_HEIGHT_INT), layer0_y + 3777u);
        EXPECT_EQ(u16(d + LAYER_DRIVER_REST_HEIGHT), layer0_y + 4128u);
        EXPECT_EQ(u16(d + OBJ_VEL_HEIGHT), 512u);
        EXPECT_EQ(u8(d + OBJ_STATE), LAYER_DRIVER_FALLING);
        for (unsigned k = 0; k < 3; k++) {
            SCOPED_TRACE(k);
            expect_piece(1 + k, PIECES[2 - k], layer0_y + 3777);
        }
        EXPECT_FALSE(active(small_record(4)));
        EXPECT_EQ(references(LAYER_CENTRE_PALETTE), 1u);
        EXPECT_EQ(references(LAYER_SIDE_PALETTE), 2u);
        // The loop counted down to 0; the last exchange left the driver in
        // r20 and the last piece in r19.
        EXPECT_EQ(cpu.r[8], 0u);
        EXPECT_EQ(cpu.r[20], d);
        EXPECT_EQ(cpu.r[19], small_record(3));
    }
}

TEST_F(LayerScrollTest, AFullPoolOnlyClearsTheEventFlag) {
    fill_pool();
    guard_statistics();
    run(sub_070CF8, 0x33333333);
    EXPECT_EQ(ram_changes().size(), 1u);
    EXPECT_EQ(u8(STAGE_EVENT_FLAGS), 0x41u);
    EXPECT_EQ(u32(LAYER1_PAGES_SHADOW), 0x01020304u);
    EXPECT_EQ(u16(LAYER1_SCROLL_Y), 9u);
    EXPECT_EQ(u16(LAYER_CONTROL_SHADOW), 0x0027u);
    EXPECT_EQ(u32(FRAME_REQUEST_BITS), 0u);
    EXPECT_TRUE(statistics_untouched());
}

// Free records for the driver and one piece: the driver and the loop's
// first piece (entry 2), then the loop stops; both run.
TEST_F(LayerScrollTest, AFullPoolAfterTheDriverStopsThePieces) {
    fill_pool();
    free_record(0);
    free_record(1);
    guard_statistics();
    run(sub_070CF8, 0x33333333);
    EXPECT_EQ(cpu.r[8], 2u);
    EXPECT_EQ(u8(STAGE_EVENT_FLAGS), 0xC1u);
    EXPECT_EQ(u32(driver() + OBJ_HANDLER), LAYER_DRIVER_HANDLER);
    expect_piece(1, PIECES[2], 3777);
    EXPECT_EQ(u32(small_record(2) + OBJ_HANDLER), FILLER_HANDLER);
    EXPECT_TRUE(statistics_untouched());
    frames(3);
    EXPECT_EQ(u16(driver() + OBJ_HEIGHT_INT), 3783u);
    expect_piece(1, PIECES[2], 3783);
}

// With layer0_y 0: 175 frames falling 2 a frame from 3777, the 176th at
// 4129 (not below the rest height 4128) with the first bob offset; then
// the bob by the floating counter, through its wrap from 255 to 0. Every
// frame the y scroll is layer0_y + 4288 - height with the request, and the
// pieces keep their distances from that frame's height.
TEST_F(LayerScrollTest, TheDriverFallsArrivesInItsHundredSeventySixthFrameAndBobs) {
    run(sub_070CF8, 0x33333333);
    const uint32_t d = driver();
    int layer0_y = 0;
    const unsigned floating_from = 176;
    for (unsigned f = 1; f <= floating_from + 300; f++) {
        SCOPED_TRACE(f);
        if (f == 100) layer0_y = 40;  // the layer's y scroll follows layer0_y too
        if (f == 120) layer0_y = 0;
        mox_write16(LAYER0_Y_NOW, uint16_t(layer0_y));
        mox_write32(FRAME_REQUEST_BITS, 0);
        frame();
        int height;
        if (f < floating_from) {
            height = 3777 + 2 * int(f);
            EXPECT_EQ(u8(d + OBJ_STATE), LAYER_DRIVER_FALLING);
        } else {
            const unsigned counter = (f - floating_from + 1) & 0xFF;
            height = 4129 + bob((counter & 0x3C) >> 2);
            EXPECT_EQ(u8(d + OBJ_STATE), LAYER_DRIVER_FLOATING);
            EXPECT_EQ(u8(d + LAYER_DRIVER_FLOAT_COUNTER), counter);
            EXPECT_EQ(u16(d + OBJ_SAVED_HEIGHT), 4129u);
        }
        ASSERT_EQ(u16(d + OBJ_HEIGHT_INT), uint16_t(height));
        EXPECT_EQ(u16(LAYER1_SCROLL_Y), uint16_t(layer0_y + 4288 - height));
        EXPECT_EQ(u32(FRAME_REQUEST_BITS) & 4, 4u);
        for (unsigned k = 0; k < 3; k++) expect_piece(1 + k, PIECES[2 - k], height);
        if (f == floating_from - 1) {
            EXPECT_EQ(height, 4127);
        }
        if (f == floating_from) {
            EXPECT_EQ(height, 4129 + bob(0));
        }
    }
    // Counter 255 gave index 15, counter 0 index 0: the wrap is one step of
    // the table from its last entry to its first.
    EXPECT_NE(bob(0), 0);
    EXPECT_NE(bob(15), 0);
}

}  // namespace

namespace {

// Each piece initialiser's own instructions, its tail's included, at their
// own addresses (the step and the body box called, not pushed around), and
// the spawner's count in r8 and the driver in r19 kept through the step.
TEST_F(LayerScrollTest, PieceInitialisersRunTheirOwnInstructionsAndKeepR8AndR19) {
    const auto span = [](uint32_t from, uint32_t to, std::vector<uint32_t> pcs = {}) {
        for (uint32_t pc = from; pc <= to; pc++) pcs.push_back(pc);
        return pcs;
    };
    const std::vector<uint32_t> side_part = span(0x070EAA, 0x070EB5);
    struct row {
        const char *what;
        v60_code initialiser;
        std::vector<uint32_t> pcs;
    };
    const row cases[] = {
        {"centre", sub_070E09, span(0x070E09, 0x070E16)},
        {"left, branch", sub_070E7C, span(0x070E7C, 0x070E80)},
        {"right, fall", sub_070E94, span(0x070E94, 0x070E97)},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        lay(driver(), LAYER_DRIVER_HANDLER);
        mox_write16(driver() + OBJ_HEIGHT_INT, 0x0F00);
        const uint32_t piece = small_record(1);
        hand_over(piece);
        tick_trace.clear();
        mox_board.hooks.hook_time_passes = on_tick;
        run(c.initialiser, piece, [&] {
            cpu.r[8] = 0x5A5A5A5A;
            cpu.r[19] = driver();
        });
        mox_board.hooks.hook_time_passes = nullptr;
        std::vector<uint32_t> mine;
        for (uint32_t pc : tick_trace)
            if (pc >= 0x070E09 && pc < 0x070EEE && pc != 0x070E5C) mine.push_back(pc);
        std::vector<uint32_t> expected = c.pcs;
        if (c.initialiser != sub_070E09) expected.insert(expected.end(), side_part.begin(), side_part.end());
        EXPECT_EQ(mine, expected);
        EXPECT_EQ(cpu.r[8], 0x5A5A5A5Au);
        EXPECT_EQ(cpu.r[19], driver());
        EXPECT_EQ(u32(piece + OBJ_OWNER), driver());
    }
}

}  // namespace
