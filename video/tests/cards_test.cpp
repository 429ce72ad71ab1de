// Test cards: board states whose expected pictures make_cards.py paints from
// rectangles. Each picture must equal its card pixel for pixel, hash to the
// card's FNV-1a, and show the spot pixels worked out by hand.
#include "video/tests/png_card.h"
#include "video/tests/video_fixture.h"

namespace video_test {
namespace {

struct spot {
    int x, y;
    uint32_t rgb;
};

void expect_card(const std::string &name, const std::vector<spot> &spots) {
    const card_image card = load_card(name);
    ASSERT_EQ(card.error, "");
    int32_t width = 0;
    const uint32_t *f = mox_video_frame(&width);
    ASSERT_EQ(width, card.width);
    ASSERT_EQ(card.height, 224);
    for (const spot &s : spots) {
        EXPECT_EQ(card.at(s.x, s.y), s.rgb) << "card " << name << " at " << s.x << "," << s.y;
        EXPECT_EQ(f[s.y * W + s.x], s.rgb) << "picture at " << s.x << "," << s.y;
    }
    for (int y = 0; y < 224; y++) {
        for (int x = 0; x < width; x++) {
            ASSERT_EQ(f[y * W + x], card.at(x, y)) << "first difference at x " << x << " y " << y;
        }
    }
    EXPECT_EQ(mox_video_frame_hash(), card_hash(name));
}

struct Cards : ::testing::Test {
    tile_rom rom{128};
    std::vector<uint8_t> sprites = std::vector<uint8_t>(64, 0);
    void SetUp() override {
        for (uint32_t t : {17u, 33u, 65u}) rom.fill(t, [](int, int) { return 5; });
        reset_board(rom.bytes, sprites);
        // Character 1 of pattern bank 2 is solid pen 7; the cell map is at 16 KB.
        for (int i = 0; i < 32; i++) mox_board.video_ram[((2 << 9) | 1) * 32 + i] = 0x77;
        set_vreg(0x5C, 4 << 4 | 2);
    }
};

TEST_F(Cards, LayersPrioritiesZoomAndClip) {
    set_vreg(0x02, uint16_t(0x000A | 1 << 13 | 1 << 8));  // tilemaps 1, 3 hidden; tilemap 2 cut by its windows
    set_vreg(0x06, 0x0100);                                // tilemap 2 uses window 0
    set_vreg(0x60, 64), set_vreg(0x62, 0), set_vreg(0x64, 71), set_vreg(0x66, 223);
    set_vreg(0x40, 0x0101), set_vreg(0x42, 0x0101);  // tilemap 0 on page 1, zoomed twice
    set_vreg(0x50, 0x400);
    set_cell(1, 0, 0, 0x0021);
    for (unsigned cx = 1; cx <= 4; cx++)
        for (unsigned cy = 1; cy <= 2; cy++) set_cell(0, cx, cy, 0x0011);  // tilemap 2 on page 0
    set_vram16(16384 + 2 * (3 * 64 + 5), 3 << 9 | 1);  // text cell (5, 3)
    set_vreg(0x8A, 256);                               // bitmap image from video RAM row 256 on
    set_vreg(0x8C, 0x020);
    for (int y = 40; y <= 59; y++)
        for (int h = 15; h <= 24; h++) set_vram16(((256 + y) << 7 | h) * 2, 0x9999);
    uint16_t *m = mox_board.mixer;
    m[16] = 0x23, m[17] = 2, m[19] = 3, m[21] = 4, m[22] = 0x10;
    mox_video_draw_frame();
    expect_card("layers", {{0, 0, 0x280800},   {15, 16, 0x280800}, {16, 16, 0xA80000}, {20, 20, 0xA80000},
                           {63, 20, 0xA80000}, {64, 20, 0x000008}, {72, 20, 0xA80000}, {44, 28, 0xB80810},
                           {70, 45, 0x488000}, {200, 200, 0x000008}});
}

TEST_F(Cards, FlippedScreenMirrorsLayersWindowsAndBackground) {
    set_vreg(0x00, 0x8200);
    set_vreg(0x02, uint16_t(0x0027 | 1 << 14));  // tilemap 3 and text; tilemap 3 inside its windows
    set_vreg(0x06, 0x1000);
    set_vreg(0x60, 0), set_vreg(0x62, 0), set_vreg(0x64, 7), set_vreg(0x66, 7);
    set_vreg(0x4C, 0x0202), set_vreg(0x4E, 0x0202);
    set_cell(2, 0, 0, 0x0041);
    set_vram16(16384 + 2 * (31 * 64 + 63), 5 << 9 | 1);
    set_vreg(0x5E, 0x8000);
    uint16_t *m = mox_board.mixer;
    m[16] = 2, m[20] = 1;
    mox_video_draw_frame();
    expect_card("flip", {{0, 0, 0xB81000}, {7, 7, 0xB81000}, {8, 0, 0xF83000}, {100, 0, 0xF83000},
                         {410, 220, 0x281000}, {407, 220, 0x180000}, {402, 210, 0x680000}});
}

}  // namespace
}  // namespace video_test
