// The frame: start-up, picture off, width and hash rules, hide rules.
#include "video/tests/video_fixture.h"
#include "video/video_state.h"

namespace video_test {
namespace {

struct Frame : ::testing::Test {
    std::vector<uint8_t> tiles = std::vector<uint8_t>(128 * 16, 0x11);  // every pen 1
    std::vector<uint8_t> sprites = std::vector<uint8_t>(64, 0);
    void SetUp() override { reset_board(tiles, sprites); }
};

TEST_F(Frame, StartUpInstallsHooksAndShowsBlack320) {
    mox_board.hooks.hook_frame_shown = nullptr;
    mox_board.hooks.hook_sprites_due = nullptr;
    mox_video_init(tiles.data(), tiles.size(), sprites.data(), sprites.size());
    EXPECT_EQ(mox_board.hooks.hook_frame_shown, &mox_video_draw_frame);
    EXPECT_EQ(mox_board.hooks.hook_sprites_due, &mox_video_sprites);
    EXPECT_EQ(video.tile_count, 16u);
    EXPECT_EQ(video.sprite_words, 16u);
    EXPECT_EQ(video.sprite_banks, 0u);
    int32_t width = 0;
    const uint32_t *f = mox_video_frame(&width);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(mox_video_frame(nullptr), f);
    for (int i = 0; i < 224 * W; i++) ASSERT_EQ(f[i], 0u);
    EXPECT_EQ(mox_video_frame_hash(), 0xed40dc4a6c4fc325ull);
}

TEST_F(Frame, PictureOffBlanksThePictureWidthOnly) {
    set_vreg(0x00, 0x8000);
    mox_board.palette[0] = 0x7FFF;  // the background's colour 0: white
    mox_video_draw_frame();
    EXPECT_EQ(frame_at(415, 223), 0x00F8F8F8u);
    const uint16_t old_bg = video.layers[SLOT_BACKGROUND].pixels[0];

    mox_board.io_control = 0;
    mox_video_draw_frame();
    int32_t width = 0;
    mox_video_frame(&width);
    EXPECT_EQ(width, 416);
    EXPECT_EQ(frame_at(0, 0), 0u);
    EXPECT_EQ(frame_at(415, 223), 0u);
    EXPECT_EQ(mox_video_frame_hash(), 0xb036511abddd7325ull);
    EXPECT_EQ(video.layers[SLOT_BACKGROUND].pixels[0], old_bg) << "layers are not drawn while off";

    mox_board.io_control = 2;
    mox_video_draw_frame();  // white again across 416
    set_vreg(0x00, 0);
    mox_board.io_control = 0;
    mox_video_draw_frame();
    mox_video_frame(&width);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(frame_at(319, 100), 0u);
    EXPECT_EQ(frame_at(320, 100), 0x00F8F8F8u) << "beyond the picture the old pixels stay";
    EXPECT_EQ(mox_video_frame_hash(), 0xed40dc4a6c4fc325ull);

    // Off again and wider: the old pixels beyond 320 are blanked now.
    set_vreg(0x00, 0x8000);
    mox_video_draw_frame();
    EXPECT_EQ(frame_at(320, 100), 0u);
    EXPECT_EQ(frame_at(415, 223), 0u);
    EXPECT_EQ(mox_video_frame_hash(), 0xb036511abddd7325ull);
}

// Background with one colour per line: line l takes palette entry l, which
// the index-coded palette turns into red = l & 31, green = l >> 5. Hashes
// recomputed with Python's own FNV-1a over blue, green, red per pixel.
TEST_F(Frame, HashFoldsBlueGreenRedRowByRowUpToTheWidth) {
    set_vreg(0x5E, 0x8000);
    mox_video_draw_frame();
    EXPECT_EQ(frame_at(0, 0), 0u);
    EXPECT_EQ(frame_at(5, 33), uint32_t(1 << 19 | 1 << 11));
    EXPECT_EQ(mox_video_frame_hash(), 0xb32f4b67692c4325ull);
    set_vreg(0x00, 0x8000);
    mox_video_draw_frame();
    EXPECT_EQ(mox_video_frame_hash(), 0x7c33c3d5b0ec8325ull);
}

// Each hide bit keeps its layer out of the picture although the layer's
// buffer still holds the pixels of the picture before.
TEST_F(Frame, HideBitsKeepLayersOutOfTheMix) {
    struct hide_case {
        const char *name;
        int slot;
        unsigned reg;
        uint16_t bits;
    };
    const hide_case cases[] = {
        {"tilemap 0 by layer_control", 1, 0x02, 0x0001}, {"tilemap 0 by layer_disable", 1, 0x8E, 0x0002},
        {"tilemap 1 by layer_control", 2, 0x02, 0x0002}, {"tilemap 1 by layer_disable", 2, 0x8E, 0x0004},
        {"tilemap 2 by layer_control", 3, 0x02, 0x0004}, {"tilemap 2 by layer_disable", 3, 0x8E, 0x0008},
        {"tilemap 2 by video_control", 3, 0x00, 0x1000}, {"tilemap 3 by layer_control", 4, 0x02, 0x0008},
        {"tilemap 3 by layer_disable", 4, 0x8E, 0x0010}, {"tilemap 3 by video_control", 4, 0x00, 0x2000},
        {"text by layer_control", 0, 0x02, 0x0010},      {"text by layer_disable", 0, 0x8E, 0x0001},
        {"bitmap by layer_control", 5, 0x02, 0x0020},    {"bitmap by layer_disable", 5, 0x8E, 0x0020},
    };
    for (const hide_case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_board(tiles, sprites);
        // Every layer opaque: tiles and text patterns at pen 1, bitmap bytes 1.
        for (int i = 0; i < 0x1FF00; i++) mox_board.video_ram[i] = 0x11;
        mox_board.mixer[16 + c.slot] = 15;  // only this layer shown
        mox_video_draw_frame();
        const uint32_t shown = index_of(frame_at(10, 10));
        EXPECT_NE(shown, 0u);
        set_vreg(c.reg, c.bits);
        mox_video_draw_frame();
        EXPECT_EQ(index_of(frame_at(10, 10)), 0u) << "background, colour 0";
        // Mixer priority 0 hides a drawn layer as well.
        set_vreg(c.reg, 0);
        mox_board.mixer[16 + c.slot] = 0;
        mox_video_draw_frame();
        EXPECT_EQ(index_of(frame_at(10, 10)), 0u);
    }
}

TEST_F(Frame, TileObserverSeesEachDistinctPageOnce) {
    static std::vector<std::pair<uint32_t, uint32_t>> seen;
    seen.clear();
    mox_video_tile_observer = [](int layer, uint32_t code, uint32_t colour) {
        if (layer == 2) seen.emplace_back(code, colour);
    };
    set_vreg(0x02, 0x000B);           // only tilemap 2 drawn
    set_vreg(0x48, 0x0303);           // pages 3, 3, 7, 3
    set_vreg(0x4A, 0x0307);
    set_vreg(0x00, 0x0400);           // tile bank bit 0
    set_cell(3, 0, 0, 0xFFFF);
    set_cell(7, 31, 15, 0x0123);
    mox_video_draw_frame();
    mox_video_tile_observer = nullptr;
    ASSERT_EQ(seen.size(), 1024u);
    EXPECT_EQ(seen[0], std::make_pair(0x3FFFu, 0x1FFu));
    EXPECT_EQ(seen[1023], std::make_pair(0x2123u, 0x12u));
}

}  // namespace
}  // namespace video_test
