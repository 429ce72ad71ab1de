// The layer mixer on layer and sprite buffers filled by hand: selection and
// priorities with an index-coded palette, colours with hand-computed RGB.
#include "video/tests/video_fixture.h"
#include "video/video_state.h"

namespace video_test {
namespace {

constexpr unsigned ALL_LAYERS = 0x3F;
// Grouping rows: 10 takes the group from bits 12-14 and the colour from bits
// 0-11 with shadows off; 14 (bit 2 set) the group from bits 11-13 and the
// colour from bits 0-10 with shadows on.
constexpr uint16_t ROW_PLAIN = 10, ROW_SHADOWS = 14;

uint16_t rgb5(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }
uint32_t out_rgb(int r, int g, int b) { return uint32_t(r << 19 | g << 11 | b << 3); }

struct Mixer : ::testing::Test {
    std::vector<uint8_t> tiles = std::vector<uint8_t>(128, 0);
    std::vector<uint8_t> sprites = std::vector<uint8_t>(64, 0);
    void SetUp() override {
        reset_board(tiles, sprites);
        video.left = 0, video.right = 319, video.top = 0, video.bottom = 223;
        std::fill_n(video.sprite_buffers[0], VIDEO_PIXELS, 0xFFFF);
        mox_board.mixer[38] = ROW_PLAIN;
    }
    void layer(int slot, int x, int y, uint16_t v) { video.layers[slot].pixels[y * W + x] = v; }
    void sprite(int x, int y, uint16_t v) { video.sprite_buffers[video.sprite_shown][y * W + x] = v; }
    static uint16_t sprite_pixel(unsigned group, uint16_t colour) { return uint16_t(0x8000 | group << 12 | colour); }
    uint32_t mixed(int x = 0, int y = 0, unsigned drawn = ALL_LAYERS) {
        mix(drawn);
        return video.frame[y * W + x];
    }
};

TEST_F(Mixer, PrioritiesTiesAndSelection) {
    struct layer_pixel {
        int slot;
        uint16_t value, priority;
    };
    struct selection_case {
        const char *name;
        std::vector<layer_pixel> layers;
        uint16_t sprite_priority;  // of group 2, whose pixel has colour 0x031
        unsigned drawn;
        uint32_t index;
    };
    const selection_case cases[] = {
        {"sprite over layers of its own priority", {{0, 0x011, 3}, {1, 0x021, 3}}, 3, ALL_LAYERS, 0x031},
        {"text over tilemap 0 at equal priority", {{0, 0x011, 3}, {1, 0x021, 3}}, 2, ALL_LAYERS, 0x011},
        {"tilemap 0 over tilemap 3", {{4, 0x041, 5}, {1, 0x021, 5}}, 0, ALL_LAYERS, 0x021},
        {"tilemap 3 over bitmap", {{4, 0x041, 5}, {5, 0x051, 5}}, 0, ALL_LAYERS, 0x041},
        {"a higher layer over the sprites", {{4, 0x041, 4}}, 3, ALL_LAYERS, 0x041},
        {"priority 0 sprites behind the background", {}, 0, ALL_LAYERS, 0x000},
        {"priority 0 layers are not shown", {{0, 0x011, 0}}, 0, ALL_LAYERS, 0x000},
        {"layers not drawn are not shown", {{0, 0x011, 7}, {2, 0x061, 1}}, 0, ALL_LAYERS & ~1u, 0x061},
        {"transparent layers let the next show", {{0, 0x000, 9}, {5, 0x2051, 1}}, 0, ALL_LAYERS, 0x051},
        {"sprite over the background", {}, 1, ALL_LAYERS, 0x031},
    };
    for (const selection_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const layer_pixel &l : c.layers) {
            layer(l.slot, 0, 0, l.value);
            mox_board.mixer[16 + l.slot] = l.priority;
        }
        mox_board.mixer[2] = c.sprite_priority;
        sprite(0, 0, sprite_pixel(2, 0x031));
        EXPECT_EQ(index_of(mixed(0, 0, c.drawn)), c.index);
    }
}

TEST_F(Mixer, GroupingsBanksAndColourShift) {
    // Row 2: group = bits 13-14, register 4 + group, colour = bits 0-12.
    mox_board.mixer[38] = 2;
    mox_board.mixer[4 + 3] = 1 | 5 << 4 | 1 << 8;  // priority 1, bank 5, colour shift 1
    sprite(0, 0, uint16_t(0x8000 | 3 << 13 | 0x0234));
    EXPECT_EQ(index_of(mixed()), uint32_t(5 * 1024 + ((0x234 >> 1) & 0xFFF0) + 4));
    // Sprite control bits 0-1 both set: bits 4-7 give every group's bank.
    mox_board.mixer[38] = 3 | 9 << 4;  // row 3: group bits 12-14, base 8
    mox_board.mixer[8 + 1] = 2 | 5 << 4;
    sprite(0, 0, uint16_t(0x8000 | 1 << 12 | 0x0567));
    EXPECT_EQ(index_of(mixed()), uint32_t(9 * 1024 + 0x567));
    // Layers: bank and shift from their register; the background from register 22.
    layer(3, 1, 0, 0x1ABC);
    mox_board.mixer[16 + 3] = 15 | 2 << 4 | 3 << 8;
    mox_board.mixer[22] = 6 << 4 | 2 << 8;
    layer(7, 2, 0, 0x0155);
    mix(ALL_LAYERS);
    EXPECT_EQ(index_of(video.frame[1]), uint32_t(2 * 1024 + ((0x1ABC >> 3) & 0xFFF0) + 0xC));
    EXPECT_EQ(index_of(video.frame[2]), uint32_t(6 * 1024 + ((0x155 >> 2) & 0xFFF0) + 5));
    // The debug lookups follow the same rule.
    mox_board.mixer[17] = 15 | 3 << 4 | 1 << 8;
    EXPECT_EQ(mox_video_tile_pen_color(0, 0x1AB, 7), uint16_t(3 * 1024 + ((0x1AB7 >> 1) & 0xFFF0) + 7));
    EXPECT_EQ(mox_video_sprite_pixel_color(uint16_t(0x8000 | 1 << 12 | 0x0567)), uint16_t(9 * 1024 + 0x567));
}

TEST_F(Mixer, RgbBlendingOffsetsShadowAndWhite) {
    mox_board.palette[1] = rgb5(31, 0, 16);
    mox_board.palette[2] = rgb5(0, 31, 8);
    layer(0, 0, 0, 1);
    layer(1, 0, 0, 2);
    mox_board.mixer[16] = 2;
    mox_board.mixer[17] = 1;
    mox_board.mixer[24] = 1 << (6 + 1);  // text blends with tilemap 0
    EXPECT_EQ(mixed(), out_rgb(31, 0, 16)) << "blending off";
    mox_board.mixer[39] = 0x0800;  // weight 0: 7/8 upper + 1/8 lower
    EXPECT_EQ(mixed(), out_rgb(27, 3, 15));
    mox_board.mixer[39] = 0x0F00;  // weight 7: all lower
    EXPECT_EQ(mixed(), out_rgb(0, 31, 8));
    mox_board.mixer[24] = 1 << (6 + 2);  // blends with tilemap 1 only: tilemap 0 is what lies below
    EXPECT_EQ(mixed(), out_rgb(31, 0, 16));

    // Offsets: set 1 (registers 35-37) is the default choice of a record.
    mox_board.mixer[24] = 0;
    mox_board.palette[1] = rgb5(31, 31, 10);
    mox_board.mixer[35] = 31, mox_board.mixer[36] = 0x3F & -31, mox_board.mixer[37] = 0x20;  // +31, -31, -32
    EXPECT_EQ(mixed(), out_rgb(31, 0, 0));

    // White.
    mox_board.mixer[35] = mox_board.mixer[36] = mox_board.mixer[37] = 0;
    mox_board.palette[1] = 0x7FFF;
    EXPECT_EQ(mixed(), 0x00F8F8F8u);
}

// The colour-offset set by own select bit, select bit 15 and choice bit.
TEST_F(Mixer, OffsetSetSelection) {
    mox_board.mixer[32] = 1;  // set 0: red + 1
    mox_board.mixer[35] = 2;  // set 1: red + 2
    layer(0, 0, 0, 1);
    mox_board.mixer[16] = 1;
    struct offset_case {
        bool own, all, choice;
        uint32_t red;
    };
    const offset_case cases[] = {{false, false, false, 2}, {false, false, true, 1}, {true, false, false, 0},
                                 {true, false, true, 0},   {false, true, false, 0}, {false, true, true, 1},
                                 {true, true, false, 2},   {true, true, true, 1}};
    for (const offset_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << c.all << c.choice);
        mox_board.mixer[31] = uint16_t((c.own ? 1 : 0) | (c.all ? 0x8000 : 0));
        mox_board.mixer[24] = c.choice ? 0x4000 : 0;
        EXPECT_EQ(mixed() >> 19, 1 + c.red);
        // The sprites use select bit 6 and sprite control bit 15, the background bits 8 and 14.
        mox_board.mixer[31] = uint16_t((c.own ? 0x40 : 0) | (c.all ? 0x8000 : 0));
        mox_board.mixer[38] = uint16_t(ROW_PLAIN | (c.choice ? 0x8000 : 0));
        mox_board.mixer[5] = 15;
        sprite(0, 0, sprite_pixel(5, 0x001));
        EXPECT_EQ(mixed() >> 19, 1 + c.red);
        sprite(0, 0, 0xFFFF);
        mox_board.mixer[16] = 0;
        mox_board.mixer[31] = uint16_t((c.own ? 0x100 : 0) | (c.all ? 0x8000 : 0) | (c.choice ? 0x4000 : 0));
        EXPECT_EQ(mixed() >> 19, c.red);
        mox_board.mixer[16] = 1;
    }
}

TEST_F(Mixer, ShadowPensAndShadowedPixels) {
    mox_board.palette[0] = rgb5(20, 10, 6);  // background
    mox_board.palette[0x123] = rgb5(30, 21, 9);
    mox_board.mixer[3] = 2;
    mox_board.mixer[7] = 1;  // 0x7FFF falls in group 7: its place in the order is above the background
    EXPECT_EQ(mixed(), out_rgb(20, 10, 6)) << "0xFFFF: nothing";
    sprite(0, 0, 0x7FFF);
    EXPECT_EQ(mixed(), out_rgb(20, 10, 6)) << "0x7FFF with shadows off";
    mox_board.mixer[38] = ROW_SHADOWS;
    EXPECT_EQ(mixed(), out_rgb(10, 5, 3)) << "0x7FFF with shadows on halves what lies below";
    // A shadow pen (colour part all ones, or all ones but bit 0) is not drawn
    // and halves what lies below, shadows on or off.
    mox_board.mixer[38] = ROW_PLAIN;
    for (uint16_t colour : {0xFFF, 0xFFE}) {
        sprite(0, 0, sprite_pixel(3, colour));
        EXPECT_EQ(mixed(), out_rgb(10, 5, 3)) << colour;
    }
    sprite(0, 0, sprite_pixel(3, 0xFFC));
    EXPECT_EQ(index_of(mixed()), 0xFFCu) << "not a shadow pen";
    // A plain sprite pixel with bit 15 clear is halved itself while shadows are on.
    sprite(0, 0, uint16_t(3 << 12 | 0x123));
    EXPECT_EQ(mixed(), out_rgb(30, 21, 9));
    mox_board.mixer[38] = ROW_SHADOWS;
    sprite(0, 0, uint16_t(3 << 11 | 0x123));
    EXPECT_EQ(mixed(), out_rgb(15, 10, 4));
}

TEST_F(Mixer, LayersAboveShadowedSprites) {
    mox_board.mixer[38] = ROW_SHADOWS;
    mox_board.palette[1] = rgb5(16, 8, 4);
    mox_board.palette[0x123] = rgb5(0, 0, 24);
    layer(0, 0, 0, 1);
    mox_board.mixer[16] = 5;
    mox_board.mixer[3] = 2;
    sprite(0, 0, uint16_t(3 << 11 | 0x123));  // plain, group 3, bit 15 clear
    mox_board.mixer[39] = 0x0F00 | 0x0800;   // blending on, weight 7
    EXPECT_EQ(mixed(), out_rgb(16, 8, 4)) << "a zero blend mask: not halved";
    struct group_case {
        uint16_t blend_control;
        uint32_t rgb;
    };
    const group_case cases[] = {
        {1 << 12 | 2, out_rgb(8, 4, 2)},          // group 2 only: not blended, but halved
        {1 << 12 | 3, out_rgb(0, 0, 12)},         // group 3: blended (all lower), then halved
        {1 << 12 | 0x10 | 2, out_rgb(8, 4, 2)},   // groups 0-2
        {1 << 12 | 0x10 | 3, out_rgb(0, 0, 12)},  // groups 0-3
        {1 << 12 | 0x20 | 4, out_rgb(8, 4, 2)},   // groups 4-15
        {1 << 12 | 0x20 | 3, out_rgb(0, 0, 12)},  // groups 3-15
        {1 << 12 | 0x30 | 9, out_rgb(0, 0, 12)},  // all groups
        {1 << 7 | 0x30 | 9, out_rgb(8, 4, 2)},    // blends with slot 1 only
    };
    for (const group_case &c : cases) {
        mox_board.mixer[24] = c.blend_control;
        EXPECT_EQ(mixed(), c.rgb) << c.blend_control;
    }
}

TEST_F(Mixer, SpriteFlipMirrorsOnlyTheSpriteFrame) {
    mox_board.mixer[3] = 2;
    mox_board.mixer[16] = 1;
    sprite(0, 0, sprite_pixel(3, 0x050));
    layer(0, 0, 0, 0x011);
    mox_board.sprite_latched[2] = 3;
    mix(ALL_LAYERS);
    EXPECT_EQ(index_of(video.frame[0]), 0x011u);
    EXPECT_EQ(index_of(video.frame[223 * W + 319]), 0x050u);
    video.right = 415;
    mix(ALL_LAYERS);
    EXPECT_EQ(index_of(video.frame[223 * W + 415]), 0x050u);
    mox_board.sprite_latched[2] = 1;
    mix(ALL_LAYERS);
    EXPECT_EQ(index_of(video.frame[415]), 0x050u);
}

}  // namespace
}  // namespace video_test
