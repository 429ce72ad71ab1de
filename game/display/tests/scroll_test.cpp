// The scroll update: every scroll mode's values and shadows, the two-update
// lag, page selection and swap, the zoom step and the fatal mode numbers.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130D20);

namespace {

using namespace display_test;
using guest_test::put32;

constexpr uint32_t STAGE_NUMBER = 0x20AC91, GAME_FLAGS = 0x20AC03, SCROLL_MODE = 0x20AD2B;
constexpr uint32_t CAMERA_X = 0x20AE02, CAMERA_Y = 0x20AE06, SECOND_X = 0x20AE22, SECOND_Y = 0x20AE26;
constexpr uint32_t NOW = 0x20AE10, SCROLL_CAMERA_X = 0x20AE08;
constexpr uint32_t SHADOW_X = 0x20B012, PAGES = 0x20B040, REQUESTS = 0x20AC08;
constexpr uint16_t UNTOUCHED = 0xEEEE;

// Page word i of a table: its tag in the top byte, i in the next, 0xAA low;
// a swapped word reads 0x00AA'tag'i.
constexpr uint32_t word(uint32_t tag, uint32_t i) { return tag << 24 | i << 16 | 0xAA; }
constexpr uint32_t swapped(uint32_t w) { return (w & 0xFFFF) << 16 | w >> 16; }

class Scroll : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        // Stage 10: layer 0, layer 1 and the tables from stage 9 by pointer.
        const std::pair<uint32_t, uint32_t> pointers[] = {
            {0x131548 + 4 * 10, 0x10}, {0x1315D0 + 4 * 10, 0x20}, {0x131658 + 4 * 1, 0x30}};
        for (const auto &[at, tag] : pointers) {
            const uint32_t table = 0x140000 + 0x100 * tag;
            put32(at, table);
            for (uint32_t i = 0; i < 8; i++) put32(table + 4 * i, word(tag, i));
        }
        for (const auto &[at, tag] : {std::pair<uint32_t, uint32_t>{0x13178C, 0x40}, {0x131858, 0x50},
                                      {0x1318A4, 0x60}})
            for (uint32_t i = 0; i < 8; i++) put32(at + 4 * i, word(tag, i));
        put32(0x131834, word(0x71, 0));
        put32(0x131838, word(0x70, 0));
        poke8(STAGE_NUMBER, 10);
        poke16(CAMERA_X, 0x1A34);
        poke16(CAMERA_Y, 0x1123);
        poke16(SECOND_X, 0x1800);
        poke16(SECOND_Y, 0x1040);
        poke16(0x20AE32, 0x20);  // layer0_y_offset
        poke16(0x20AE34, 0x10);  // layer1_x_offset
        poke16(0x20AE36, 0x08);  // layer1_y_offset
        poke8(0x20AD23, 0xFD);   // bob_offset_previous -3
        poke8(GAME_FLAGS, 2);
        for (uint32_t layer = 0; layer < 4; layer++) {
            poke16(SHADOW_X + 8 * layer, UNTOUCHED);
            poke16(SHADOW_X + 8 * layer + 4, UNTOUCHED);
            poke32(PAGES + 4 * layer, 0xEEEEEEEE);
        }
    }
    void update() { ASSERT_TRUE(call(sub_130D20).returned()); }
    static std::pair<uint16_t, uint16_t> shadow(uint32_t layer) {
        return {peek16(SHADOW_X + 8 * layer), peek16(SHADOW_X + 8 * layer + 4)};
    }
};

// Three updates with a still camera: the third writes the values the first
// computed. Camera (0x1A34, 0x1123): L0x 0xA34 selects page word 5, and y
// 0x123 - 0x20 = 0x103 swaps it.
TEST_F(Scroll, EveryModeAfterTwoUpdatesOfLag) {
    struct layer_state {
        uint32_t layer;
        uint16_t x, y;
        uint32_t pages;
    };
    struct row {
        uint8_t mode;
        uint16_t now[4];
        std::vector<layer_state> layers;  // the others keep their shadows and pages
    };
    const uint32_t P0 = swapped(word(0x10, 5));
    const std::vector<row> cases = {
        {0, {0xA34, 0x7B7, 0x123, 0x8}, {{0, 0xD4, 0x73, P0}, {1, 0x1B7, 0x8, word(0x20, 3)}}},
        {10, {0xA34, 0x7B7, 0x123, 0x8}, {{0, 0xD4, 0x73, P0}, {1, 0x1B7, 0x8, word(0x20, 3)}}},
        {1, {0xA34, 0x7B7, 0x123, 0x8},
         {{0, 0x34, 0x3, P0}, {1, 0x1B7, 0x8, word(0x20, 3)}, {3, 0x34, 0x3, 0xEEEEEEEE}}},
        {2, {0xA34, 0x600, 0x123, 0x30},
         {{0, 0x34, 0x3, word(0x10, 5)}, {1, 0x0, 0x30, word(0x40, 3)}, {3, 0x0, 0x40, 0x08080808}}},
        {4, {0xA34, 0xA44, 0x123, 0x12B},
         {{0, 0x34, 0x3, P0}, {1, 0x44, 0xB, swapped(word(0x20, 5))}, {3, 0x34, 0x3, 0xEEEEEEEE}}},
        {5, {0xA34, 0x52A, 0x123, 0x99},
         {{0, 0x34, 0x40, P0}, {1, 0x34, 0x43, swapped(word(0x20, 5))}, {2, 0x12A, 0x99, word(0x30, 2)}}},
        {6, {0xA34, 0x49D, 0x123, 0x60},
         {{0, 0x34, 0x3, P0}, {1, 0x0, 0x3D, word(0x20, 4)}, {2, 0x9D, 0x5D, word(0x70, 0)}}},
        {7, {0xA34, 0x49D, 0x123, 0x60}, {{0, 0x34, 0x3, P0}, {2, 0x9D, 0x5D, word(0x70, 0)}}},
        {8, {0x800, 0x610, 0x240, 0x128},
         {{0, 0x0, 0x40, word(0x60, 2)}, {1, 0x30, 0x50, word(0x71, 0)}, {2, 0x10, 0x28, word(0x50, 1)}}},
        {9, {0xA34, 0x52A, 0x123, 0x99}, {{0, 0x34, 0x3, P0}, {2, 0x12A, 0x99, word(0x30, 2)}}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.mode));
        SetUp();
        poke8(SCROLL_MODE, c.mode);
        for (int i = 0; i < 3; i++) update();
        for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(peek16(NOW + 2 * i), c.now[i]) << "now " << i;
        for (uint32_t layer = 0; layer < 4; layer++) {
            std::pair<uint16_t, uint16_t> want{UNTOUCHED, UNTOUCHED};
            uint32_t want_pages = 0xEEEEEEEE;
            for (const layer_state &l : c.layers)
                if (l.layer == layer) {
                    want = {l.x, l.y};
                    want_pages = l.pages;
                }
            EXPECT_EQ(shadow(layer), want) << "layer " << layer;
            EXPECT_EQ(peek32(PAGES + 4 * layer), want_pages) << "layer " << layer;
        }
    }
}

TEST_F(Scroll, ShadowsLagTheCameraByTwoUpdates) {
    poke8(SCROLL_MODE, 1);
    update();
    update();
    // Both updates wrote from the cleared state: x 0, y 0 - 0x20 with bit 8 set.
    EXPECT_EQ(shadow(0), (std::pair<uint16_t, uint16_t>{0, 0xE0}));
    EXPECT_EQ(peek32(PAGES), swapped(word(0x10, 0)));
    EXPECT_EQ(peek16(SCROLL_CAMERA_X), 0x1A34);
    poke16(CAMERA_X, 0x1000 + 0x0A00);  // moves now, not the next shadow
    update();
    EXPECT_EQ(shadow(0), (std::pair<uint16_t, uint16_t>{0x34, 0x03}));
    update();
    update();
    EXPECT_EQ(shadow(0), (std::pair<uint16_t, uint16_t>{0x000, 0x03}));  // 0x0A00 & 0x1FF
    EXPECT_EQ(peek32(PAGES), swapped(word(0x10, 5)));
}

TEST_F(Scroll, GameFlagsShiftIsAddedAfterTheMasks) {
    poke8(SCROLL_MODE, 0);
    poke16(0x20AE32, 0);
    poke16(CAMERA_X, 4096 + 0x1FF);
    poke16(CAMERA_Y, 4096 + 0xFF);
    for (int i = 0; i < 3; i++) update();
    EXPECT_EQ(shadow(0), (std::pair<uint16_t, uint16_t>{0x29F, 0x16F}));
}

TEST_F(Scroll, ModeEightTakesTheSecondCameraAsTheCamera) {
    poke8(SCROLL_MODE, 8);
    update();
    EXPECT_EQ(peek16(CAMERA_X), 0x1800);
    EXPECT_EQ(peek16(SCROLL_CAMERA_X), 0x1800);
    EXPECT_EQ(peek16(SCROLL_CAMERA_X + 2), 0x1040);
}

TEST_F(Scroll, ModeThreeStepsTheZoom) {
    struct row {
        uint16_t zoom;
        uint8_t step;
        uint16_t stored, zoom_register, layer1_y;
    };
    const row cases[] = {
        {0x2FF0, 0x20, 0x3000, 0x300, 0x22},  // clamped at 0x3000
        {0x1000, 0x20, 0x1020, 0x102, 0x1002},  // ((0x102 - 341) as a halfword >> 4) + 8
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.zoom);
        SetUp();
        poke8(SCROLL_MODE, 3);
        poke16(0x20AD2C, c.zoom);
        poke8(0x20AD2E, c.step);
        poke32(REQUESTS, 1);
        poke32(NOW, 0x12345678);
        update();
        EXPECT_EQ(peek16(0x20AD2C), c.stored);
        EXPECT_EQ(peek16(0x20B050), c.zoom_register);
        EXPECT_EQ(peek16(NOW + 6), c.layer1_y);
        EXPECT_EQ(peek32(0x20B01C), uint32_t(c.layer1_y & 0xFF) << 16);
        EXPECT_EQ(peek16(0x20B016), 276 - 0x20);
        EXPECT_EQ(peek16(SHADOW_X), UNTOUCHED);
        EXPECT_EQ(peek32(PAGES), 0xEEEEEEEEu);
        EXPECT_EQ(peek32(PAGES + 4), word(0x40, 0));
        EXPECT_EQ(peek32(REQUESTS), 5u);
        EXPECT_EQ(peek32(NOW), 0x12345678u);  // only layer 1's y changes
    }
}

// Mode 2's layer 1 page word comes from the fixed table, swapped by A1y: a
// second camera 0x200 below its origin gives L1y = 0x180 (bit 8 set).
TEST_F(Scroll, ModeTwoSwapsLayerOnePagesByItsY) {
    poke8(SCROLL_MODE, 2);
    poke16(SECOND_Y, 0x1200);
    for (int i = 0; i < 3; i++) update();
    EXPECT_EQ(peek16(NOW + 6), 0x180);
    EXPECT_EQ(shadow(1), (std::pair<uint16_t, uint16_t>{0x0, 0x80}));
    EXPECT_EQ(peek32(PAGES + 4), swapped(word(0x40, 3)));
}

// The swap's rotation leaves its carry (the word's bit 16, now bit 0) for
// the rest of the update: the masks after it keep CY, and the last one
// gives Z and S from layer 1's y. Without a swap TEST1 leaves CY clear.
TEST_F(Scroll, TheLayerOneSwapLeavesItsCarry) {
    struct row {
        uint16_t y;         // A1y, from layer1_y_offset in mode 0
        uint32_t page;      // layer 1's page word 3
        const char *flags;  // after the update
    };
    const row cases[] = {
        {0x100, 0x00010000, "Z CY"},  // swapped, bit 16 set, y & 0xFF = 0
        {0x180, 0x00010000, "CY"},
        {0x180, 0xFFFE0000, ""},      // swapped, bit 16 clear
        {0x080, 0x00010000, ""},      // not swapped: TEST1 clears CY
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.y);
        SetUp();
        poke8(SCROLL_MODE, 0);
        poke16(0x20AE36, c.y);
        put32(0x140000 + 0x100 * 0x20 + 4 * 3, c.page);
        for (int i = 0; i < 3; i++) {
            cpu.cy = true;
            update();
        }
        EXPECT_EQ(guest_test::flags(), c.flags);
        EXPECT_EQ(peek32(PAGES + 4), c.y & 0x100 ? swapped(c.page) : c.page);
    }
}

// TEST1 #1, game_flags reads the 32-bit word at the byte's address (an
// unaligned access the bus log shows); modes without the move read nothing.
TEST_F(Scroll, GameFlagsAreTestedWithAWordRead) {
    poke8(GAME_FLAGS + 1, 0x5A);
    for (uint8_t mode : {0, 10}) {
        SCOPED_TRACE(int(mode));
        poke8(SCROLL_MODE, mode);
        update();
        EXPECT_EQ(bus_accesses(), (guest_test::bus_log{{'r', 32, GAME_FLAGS, 0x00005A02}}));
    }
    poke8(SCROLL_MODE, 1);
    update();
    EXPECT_EQ(bus_accesses(), guest_test::bus_log{});
}

// The update changes r0-r6 and r10 only; in modes 0 and 2 it uses all of them.
TEST_F(Scroll, EveryModeKeepsTheOtherRegisters) {
    for (uint8_t mode = 0; mode <= 10; mode++) {
        SCOPED_TRACE(int(mode));
        SetUp();
        poke8(SCROLL_MODE, mode);
        fill_canaries();
        update();
        const guest_test::registers all{0, 1, 2, 3, 4, 5, 6, 10};
        const guest_test::registers changed = changed_registers();
        if (mode == 0 || mode == 2) {
            EXPECT_EQ(changed, all);
        }
        for (unsigned r : changed) EXPECT_TRUE(r <= 6 || r == 10) << "r" << r;
    }
}

// The mode slots are part of the update; of the modes' code only the body of
// modes 6 and 7 is an entry.
TEST_F(Scroll, ModeSlotsAreNoEntries) {
    EXPECT_NE(v60_find_code(0x130D20), nullptr);
    EXPECT_NE(v60_find_code(0x131266), nullptr);
    for (uint32_t mode = 0; mode < 11; mode++) EXPECT_EQ(v60_find_code(0x130D47 + 3 * mode), nullptr) << mode;
}

TEST_F(Scroll, ModesAboveTenEndTheRun) {
    poke8(SCROLL_MODE, 11);
    const auto result = guest_test::fatal_run([&] { call(sub_130D20); });
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.error_output, "Jump from 130D39 to 130D68 has no translated target (frame 0)\n");
}

}  // namespace
