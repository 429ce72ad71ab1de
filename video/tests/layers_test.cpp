// The layer drawers: tile format, zoom stepping and centres, flips, per-line
// scroll and line select, text, bitmap and background.
#include "video/tests/video_fixture.h"
#include "video/video_state.h"

namespace video_test {
namespace {

uint16_t layer_at(int slot, int x, int y) { return video.layers[slot].pixels[y * W + x]; }

// Rulers: every pixel of a tilemap tells its plane coordinate. X ruler on
// pages 0 and 1: cell cx of page 0 holds tile 16 cx (pens = column), of page 1
// tile 16 (32 + cx), so a pixel's value is its plane X (0 where the column
// is a multiple of 16). Y ruler on pages 4 (top) and 5 (bottom): tiles
// 16 (64 + cy) and 16 (80 + cy) with pens = row, value - 1024 = plane Y.
struct Layers : ::testing::Test {
    tile_rom rom{2048};
    std::vector<uint8_t> sprites = std::vector<uint8_t>(64, 0);
    Layers() {
        for (uint32_t k = 0; k < 64; k++) rom.fill(16 * k, [](int c, int) { return c; });
        for (uint32_t k = 64; k < 96; k++) rom.fill(16 * k, [](int, int r) { return r; });
    }
    void SetUp() override {
        reset_board(rom.bytes, sprites);
        for (unsigned cy = 0; cy < 16; cy++) {
            for (unsigned cx = 0; cx < 32; cx++) {
                set_cell(0, cx, cy, uint16_t(cx << 4));
                set_cell(1, cx, cy, uint16_t((32 + cx) << 4));
                set_cell(4, cx, cy, uint16_t((64 + cy) << 4));
                set_cell(5, cx, cy, uint16_t((80 + cy) << 4));
            }
        }
        set_vreg(0x02, 0x003F);  // every layer hidden; tests show the one they look at
    }
    void show_only(int tilemap) { set_vreg(0x02, uint16_t(0x003F & ~(1u << tilemap))); }
    void x_ruler(int n) {
        set_vreg(0x40 + 4 * n, 0x0100);
        set_vreg(0x42 + 4 * n, 0x0100);
    }
    void y_ruler(int n) {
        set_vreg(0x40 + 4 * n, 0x0404);
        set_vreg(0x42 + 4 * n, 0x0505);
    }
    int plane_y(int slot, int x, int y) { return layer_at(slot, x, y) - 1024; }
};

TEST_F(Layers, ZoomStepsOnePixelAtUnitZoomAndFourAtOrBelow128) {
    show_only(0);
    x_ruler(0);
    set_vreg(0x12, 5);  // X scroll
    set_vreg(0x50, 0x200);
    mox_video_draw_frame();
    for (int x : {1, 100, 318}) EXPECT_EQ(layer_at(1, x, 7), x + 5) << x;
    for (uint16_t zoom : {0, 64, 128}) {
        set_vreg(0x50, zoom);
        mox_video_draw_frame();
        for (int x : {1, 2, 50, 200}) EXPECT_EQ(layer_at(1, x, 7), (4 * x + 5) % 1024) << zoom << " " << x;
    }
    set_vreg(0x50, 0x400);  // magnified twice
    set_vreg(0x12, 0);
    set_vreg(0x10, 0x8000);  // half a pixel of X fraction
    mox_video_draw_frame();
    for (int x : {2, 3, 4, 101}) EXPECT_EQ(layer_at(1, x, 7), (x + 1) / 2) << x;
}

TEST_F(Layers, YZoomFollowsXZoomUnlessBit14AndYFractionIgnoresBit8) {
    show_only(1);
    y_ruler(1);
    set_vreg(0x54 + 0, 0x400);  // tilemap 1 X zoom
    set_vreg(0x54 + 2, 0x200);  // its Y zoom register
    mox_video_draw_frame();
    EXPECT_EQ(plane_y(2, 3, 101), 50);
    set_vreg(0x00, 0x4000);
    mox_video_draw_frame();
    EXPECT_EQ(plane_y(2, 3, 101), 101);
    set_vreg(0x54 + 2, 0x400);
    set_vreg(0x1C, 0x0100);  // bit 8 of the Y fraction: ignored
    mox_video_draw_frame();
    EXPECT_EQ(plane_y(2, 3, 101), 50);
    set_vreg(0x1C, 0x8000);  // half a line
    mox_video_draw_frame();
    EXPECT_EQ(plane_y(2, 3, 101), 51);
}

TEST_F(Layers, CentreIsNineBitSignedAtUnitZoomAndTenBitOtherwise) {
    show_only(0);
    x_ruler(0);
    set_vreg(0x30, 0x100);
    set_vreg(0x50, 0x200);  // 0x100 counts as -256
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(1, 1, 0), 257);
    set_vreg(0x50, 0x400);  // +256 at half steps: x = 2 is plane (2 - 256) / 2 mod 1024
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(1, 2, 0), 1024 - 127);
    EXPECT_EQ(layer_at(1, 258, 0), 1);
}

// Layer flips: X = screen flip XOR own bit; Y = screen flip XOR (own bit AND
// NOT horizontal-only).
TEST_F(Layers, FlipRulesForZoomedAndScrolledLayers) {
    struct flip_case {
        uint16_t control;
        bool x, y;
    };
    const flip_case cases[] = {{0x0000, false, false}, {0x0001, true, true},  {0x0101, true, false},
                               {0x0200, true, true},   {0x0201, false, false}, {0x0301, false, true},
                               {0x0100, false, false}};
    for (const flip_case &c : cases) {
        SCOPED_TRACE(c.control);
        for (int n : {0, 2}) {
            SetUp();
            show_only(n);
            x_ruler(n);
            set_vreg(0x50, 0x200);
            set_vreg(0x00, uint16_t(c.control | (n == 2 ? c.control << 2 & 0x4 : 0)));
            mox_video_draw_frame();
            EXPECT_EQ(layer_at(n + 1, 17, 5), c.x ? 319 - 17 : 17) << "tilemap " << n;
            y_ruler(n);
            mox_video_draw_frame();
            EXPECT_EQ(plane_y(n + 1, 17, 5), c.y ? 223 - 5 : 5) << "tilemap " << n;
        }
    }
}

TEST_F(Layers, TileFormatMirrorsColourAndBanks) {
    tile_rom small(1000);
    // Tile 7: pen 1 + column at row 0 only, pen 9 at (15, 15).
    small.fill(7, [](int c, int r) { return r == 0 ? 1 + (c % 15) : 0; });
    small.set_pen(7, 15, 15, 9);
    small.fill(0x1237 % 1000, [](int c, int r) { return (c == 3 && r == 2) ? 4 : 0; });
    reset_board(small.bytes, sprites);
    set_vreg(0x02, 0x003F & ~4);
    set_vreg(0x48, 0x0202);
    set_vreg(0x4A, 0x0202);
    set_cell(2, 0, 0, 0x1237);
    set_cell(2, 1, 0, 0x4007);
    set_cell(2, 2, 0, 0x8007);
    set_cell(2, 3, 0, 0xE007);
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(3, 3, 2), 0x1234) << "colour bits of the entry, pen of the reduced tile";
    EXPECT_EQ(layer_at(3, 2, 2), 0);
    EXPECT_EQ(layer_at(3, 16 + 15, 0), 1) << "mirrored: column 15 shows column 0";
    EXPECT_EQ(layer_at(3, 16 + 0, 0), 1 + 0);  // column 15 holds 1 + 0
    EXPECT_EQ(layer_at(3, 16 + 1, 0), 1 + 14);
    EXPECT_EQ(layer_at(3, 32 + 0, 15), 1) << "vertical mirror: row 0 shown at row 15";
    EXPECT_EQ(layer_at(3, 32 + 15, 0), 9) << "(15, 15) shown at (15, 0)";
    EXPECT_EQ(layer_at(3, 48 + 0, 0), 9) << "both mirrors: (15, 15) at (0, 0)";

    // Bank bits: video_control bit 10 and port 7 bit 0; codes wrap modulo the tile count.
    set_cell(2, 0, 0, 0x0003);
    small.fill((3 + 3 * 8192) % 1000, [](int, int) { return 6; });
    mox_board.io_port7_output = 1;
    set_vreg(0x00, 0x0400);
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(3, 0, 0), 6);
}

TEST_F(Layers, PerLineScrollAndLineSelectOfTilemaps2And3) {
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        SetUp();
        show_only(n);
        x_ruler(n);
        const uint32_t table = 5 * 2048 + (n == 3 ? 512 : 0);
        set_vreg(0x12 + 8 * n, 10);  // X scroll
        set_vreg(0x30 + 4 * n, 3);   // X centre
        set_vram16(table + 2 * 40, 0x1400 | 100);  // bits above 9 ignored
        mox_video_draw_frame();
        EXPECT_EQ(layer_at(n + 1, 20, 40), 27);
        set_vreg(0x04, uint16_t(5 << 10 | 1 << (n - 2)));
        mox_video_draw_frame();
        EXPECT_EQ(layer_at(n + 1, 20, 40), 127);
        EXPECT_EQ(layer_at(n + 1, 20, 41), 27);
        // Under a vertical flip, row r reads entry bottom - r.
        set_vreg(0x00, uint16_t(1 << n));
        mox_video_draw_frame();
        EXPECT_EQ(layer_at(n + 1, 20, 223 - 40), 319 + 7 - 20 + 100);
        // The clip-window bit takes the tables away from the layer.
        set_vreg(0x00, 0);
        set_vreg(0x04, uint16_t(5 << 10 | 1 << (n - 2) | 1 << (n + 2)));
        mox_video_draw_frame();
        EXPECT_EQ(layer_at(n + 1, 20, 40), 27);

        y_ruler(n);
        set_vreg(0x16 + 8 * n, 7);  // Y scroll
        set_vram16(table + 1024 + 2 * 40, 300);
        set_vreg(0x04, uint16_t(5 << 10));
        mox_video_draw_frame();
        EXPECT_EQ(plane_y(n + 1, 20, 40), 47);
        set_vreg(0x04, uint16_t(5 << 10 | 1 << n));
        mox_video_draw_frame();
        EXPECT_EQ(plane_y(n + 1, 20, 40), 307);
        set_vram16(table + 1024 + 2 * 40, 0xFFFF);  // (0xFFFF + 7) & 0x1FF
        mox_video_draw_frame();
        EXPECT_EQ(plane_y(n + 1, 20, 40), 6);
    }
}

TEST_F(Layers, TextLayerCellsPatternsAndScreenFlip) {
    set_vreg(0x02, 0x002F);  // text only
    set_vreg(0x5C, 3 << 4 | 2);  // cell map at 12 KB, patterns at 2 x 16 KB
    // Cell (tx 2, ty 1): character 0x105, colour 0x55.
    set_vram16(3 * 4096 + 2 * (1 << 6 | 2), uint16_t(0x55 << 9 | 0x105));
    const uint32_t pattern = ((2u << 9) | 0x105) * 32;
    mox_board.video_ram[pattern + 3 * 4 + 1] = 0xA0;  // line 3, columns 2 (pen 10) and 3 (pen 0)
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(0, 16 + 2, 8 + 3), 0x55 << 4 | 10);
    EXPECT_EQ(layer_at(0, 16 + 3, 8 + 3), 0);
    // The same character at cell (60, 5), plane pixel (482, 43): out of the
    // window unflipped, at (511 - 482, 255 - 43) under the screen flip.
    set_vram16(3 * 4096 + 2 * (5 << 6 | 60), uint16_t(0x55 << 9 | 0x105));
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(0, 29, 212), 0);
    set_vreg(0x00, 0x0200);
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(0, 29, 212), 0x55 << 4 | 10);
    EXPECT_EQ(layer_at(0, 18, 11), 0);
}

TEST_F(Layers, BitmapAtFourAndEightBitsWithScroll) {
    set_vreg(0x02, 0x001F);  // bitmap only
    set_vreg(0x8C, 0x0ABC);
    set_vreg(0x88, 0x0200 | 3);  // X scroll 3 (bit 9 ignored)
    set_vreg(0x8A, 2);
    // 4 bits: halfword (row 2 + 1) * 128 + (3 + 5) / 4 holds column 8 in its low nibble.
    set_vram16((3 * 128 + 2) * 2, 0x00F7);
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(5, 5, 1), 0xABC7);
    EXPECT_EQ(layer_at(5, 6, 1), 0xABCF);
    EXPECT_EQ(layer_at(5, 7, 1), 0);
    set_vreg(0x00, 0x0A00);  // 8 bits; screen flip has no effect
    mox_board.video_ram[(1 + 2) << 9 | (5 + 3)] = 0x42;
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(5, 5, 1), 0xAB42);
    EXPECT_EQ(video.layers[5].row_clear[1], 0);
    EXPECT_EQ(video.layers[5].row_clear[100], 1);
}

TEST_F(Layers, BackgroundPerLineColourAndFlip) {
    set_vreg(0x5E, 0x1A00 | 5);  // bank bits and an offset that counts only with bit 15
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(7, 3, 9), 0x1A00);
    set_vreg(0x5E, 0x9A00 | 0x1F0);
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(7, 3, 9), 0x1A00 | ((0x1F0 + 9) & 0x1FF));
    EXPECT_EQ(layer_at(7, 3, 100), 0x1A00 | ((0x1F0 + 100) & 0x1FF));
    set_vreg(0x00, 0x0200);
    mox_video_draw_frame();
    EXPECT_EQ(layer_at(7, 3, 9), 0x1A00 | ((0x1F0 + 214) & 0x1FF));
}

}  // namespace
}  // namespace video_test
