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

// Sprite cards: the list in sprite RAM, drawn by two steps so that the
// picture shows it.
struct SpriteCards : ::testing::Test {
    tile_rom tiles{512};
    std::vector<uint8_t> rom = std::vector<uint8_t>(1 << 16, 0);
    void SetUp() override {
        reset_board(tiles.bytes, rom);
        mox_board.mixer[38] = 10;  // grouping row 10: group in bits 12-14, shadows off
    }
    void word(uint32_t index, uint32_t value) {
        for (int i = 0; i < 4; i++) rom[index * 4 + i] = uint8_t(value >> (24 - 8 * i));
    }
    void put(uint32_t e, std::initializer_list<uint16_t> h) {
        int i = 0;
        for (uint16_t v : h) set_sprite16(e * 16 + 2 * i++, v);
    }
    void two_steps() {
        std::memcpy(mox_board.sprite_latched, mox_board.sprite_control, 8);
        mox_video_sprites(true, true);
        mox_video_sprites(true, true);
    }
};

TEST_F(SpriteCards, SpritesZoomMirrorOrderAndClip) {
    set_vreg(0x02, 0x003F);
    mox_board.mixer[0] = 1;
    word(0x10, 0x55555555), word(0x11, 0x55555555);
    word(0x20, 0x66667777), word(0x21, 0x77776666);
    word(0x30, 0x11111111), word(0x31, 0x22222222);
    word(0x40, 0x77777777);
    put(0, {0x010A, 0x0104, 16, 16, 30, 20, 0x10, 0x100});   // A
    put(1, {0x010A, 0x0102, 8, 8, 40, 30, 0x40, 0x400});     // E over A
    put(2, {0x0100, 0x0202, 4, 16, 100, 100, 0x20, 0x200});  // B, centre anchors, 2x
    put(3, {0x014A, 0x0104, 8, 16, 50, 200, 0x30, 0x300});   // C mirrored
    put(4, {0x5000, 150, 0, 319});                           // clip: rows up to 150
    put(5, {0x010A, 0x0104, 16, 16, 140, 250, 0x10, 0x500}); // G
    put(6, {0xC000});
    two_steps();
    mox_video_draw_frame();
    expect_card("sprites", {{20, 30, 0x284000}, {21, 44, 0x284000}, {30, 40, 0x380008}, {93, 99, 0x308000},
                            {101, 99, 0x388000}, {93, 101, 0x388000}, {92, 99, 0}, {200, 50, 0x10C000},
                            {208, 50, 0x08C000}, {250, 150, 0x284008}, {250, 151, 0}});
}

TEST_F(SpriteCards, PriorityStaircase) {
    set_vreg(0x00, 0x8000);
    set_vreg(0x02, 0xF800);  // every tilemap and the bitmap inside its windows
    set_vreg(0x06, 0x8421);  // tilemap n uses window n
    for (int k = 0; k < 5; k++) set_vreg(0x64 + 8 * k, uint16_t(199 + 50 * k)), set_vreg(0x66 + 8 * k, 223);
    for (int n = 0; n < 4; n++) {
        tiles.fill(0x21 + 16 * n, [](int, int) { return 1; });
        set_vreg(0x40 + 4 * n, uint16_t(0x4040 + 0x0101 * n));
        set_vreg(0x42 + 4 * n, uint16_t(0x4040 + 0x0101 * n));
        for (unsigned c = 0; c < 512; c++) set_cell(64 + n, c % 32, c / 32, uint16_t(0x21 + 16 * n));
        mox_board.mixer[17 + n] = uint16_t((5 - n) | (n + 3) << 4);
    }
    set_vreg(0x5C, 24 << 4 | 7);  // text cells at 96 KB, patterns from 112 KB
    for (int i = 0; i < 32; i++) mox_board.video_ram[((7 << 9) | 1) * 32 + i] = 0x33;
    for (unsigned ty = 0; ty < 28; ty++)
        for (unsigned tx = 0; tx < 19; tx++) set_vram16(96 * 1024 + 2 * (ty << 6 | tx), 0x11 << 9 | 1);
    mox_board.mixer[16] = 6 | 2 << 4;
    std::memset(mox_board.video_ram, 0x44, 57344);  // the bitmap's 224 rows at 4 bits per pixel
    set_vreg(0x8C, 0x0C0);
    mox_board.mixer[21] = 1;
    mox_board.mixer[0] = 7 | 1 << 4;
    mox_board.mixer[1] = 3 | 1 << 4;
    mox_board.sprite_control[6] = 1;  // sprites clip at 415
    word(0x10, 0x11111111), word(0x11, 0x22222222);
    put(0, {0x010A, 0x0102, 112, 100, 0, 0, 0x10, 0x00A0});
    put(1, {0x010A, 0x0102, 112, 380, 112, 0, 0x11, 0x10B0});
    put(2, {0xC000});
    two_steps();
    mox_video_draw_frame();
    expect_card("staircase", {{0, 0, 0x082808}, {100, 0, 0x984010}, {152, 0, 0x080818}, {200, 0, 0x880820},
                              {250, 0, 0x081028}, {300, 0, 0x881030}, {350, 0, 0x200018}, {400, 0, 0},
                              {0, 112, 0x984010}, {250, 112, 0x902808}, {379, 223, 0x902808},
                              {380, 223, 0x200018}});
}

TEST_F(SpriteCards, BlendBarsOffsetsAndShadow) {
    uint16_t *m = mox_board.mixer;
    auto rgb5 = [](int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); };
    mox_board.palette[0] = rgb5(0, 0, 24);
    set_vreg(0x02, uint16_t(0x002B | 1 << 13));  // tilemap 2 inside its window, text, no others
    set_vreg(0x06, 0x0100);
    set_vreg(0x64, 319), set_vreg(0x66, 159);
    set_vreg(0x48, 0x4040), set_vreg(0x4A, 0x4040);
    for (int i = 0; i < 10; i++) {
        tiles.fill(0x101 + 16 * i, [](int, int) { return 1; });
        mox_board.palette[0x101 + 16 * i] = rgb5(3 * i, 31 - 3 * i, 2 * i);
    }
    for (unsigned c = 0; c < 512; c++) set_cell(64, c % 32, c / 32, uint16_t(0x101 + 16 * ((c % 32) / 2 % 10)));
    m[19] = 2;
    m[27] = 1 << (6 + 7);  // tilemap 2 blends with the background
    m[39] = 0x0800 | 3 << 8;
    set_vreg(0x5C, 24 << 4 | 7);
    for (int i = 0; i < 32; i++) mox_board.video_ram[((7 << 9) | 1) * 32 + i] = 0x33;
    for (unsigned ty = 20; ty < 24; ty++)
        for (unsigned tx = 0; tx < 40; tx++) set_vram16(96 * 1024 + 2 * (ty << 6 | tx), 0x10 << 9 | 1);
    mox_board.palette[0x103] = rgb5(16, 16, 16);
    m[16] = 3;
    m[24] = 0x4000;  // text takes colour-offset set 0
    m[32] = 31, m[33] = 0x3F & -31, m[34] = 5;
    m[0] = 1;
    word(0x10, 0xFFFFFFFF);
    put(0, {0x010A, 0x0102, 32, 160, 192, 0, 0x10, 0x0FF0});  // shadow pens: colour part 0xFFF
    put(1, {0xC000});
    two_steps();
    mox_video_draw_frame();
    expect_card("blend", {{0, 0, 0x007860}, {160, 0, 0x384088}, {319, 159, 0x6810A8}, {0, 160, 0xF800A8},
                          {0, 192, 0x000060}, {159, 223, 0x000060}, {160, 192, 0x0000C0}});
}

}  // namespace
}  // namespace video_test
