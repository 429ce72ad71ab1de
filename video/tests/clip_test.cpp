// Clip windows into run lists, and the row walk of the layers over them.
#include "video/tests/video_fixture.h"
#include "video/video_state.h"

namespace video_test {
namespace {

void set_window(int k, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
    set_vreg(0x60 + 8 * k, left);
    set_vreg(0x62 + 8 * k, top);
    set_vreg(0x64 + 8 * k, right);
    set_vreg(0x66 + 8 * k, bottom);
}

// The boundaries of row r's list, up to the picture's right edge + 1.
std::vector<int> runs_of(int r) {
    const int16_t *l = video.clip_runs[video.clip_row[r]];
    std::vector<int> out;
    for (int j = 0; j < 16; j++) {
        out.push_back(l[j]);
        if (j > 0 && l[j] > video.right) break;
    }
    return out;
}

using runs = std::vector<int>;

struct Clip : ::testing::Test {
    tile_rom rom{16};
    std::vector<uint8_t> sprites = std::vector<uint8_t>(64, 0);
    void SetUp() override {
        reset_board(rom.bytes, sprites);
        video.left = 0;
        video.right = 319;
        video.top = 0;
        video.bottom = 223;
    }
};

TEST_F(Clip, DisabledClippingIsOneDrawnRunOnEveryRow) {
    set_window(0, 10, 0, 20, 223);
    EXPECT_EQ(find_clip_runs(0, 0, 15), 1);
    for (int r : {0, 100, 223}) EXPECT_EQ(runs_of(r), (runs{0, 320})) << r;
    EXPECT_EQ(find_clip_runs(1, 1, 0), 1);
    EXPECT_EQ(find_clip_runs(1, 0, 0), 0);
    EXPECT_EQ(runs_of(5), (runs{0, 320}));
}

TEST_F(Clip, WindowsMergeWhenTheyOverlapOrTouchAndOrderByLeftEdge) {
    set_window(0, 100, 10, 150, 20);
    set_window(1, 151, 15, 170, 30);  // touches window 0
    set_window(3, 20, 0, 40, 223);    // left of both
    set_window(2, 130, 0, 200, 5);    // overlaps window 0, other rows
    find_clip_runs(1, 1, 0xF);
    EXPECT_EQ(runs_of(0), (runs{0, 20, 41, 130, 201, 320}));
    EXPECT_EQ(runs_of(12), (runs{0, 20, 41, 100, 151, 320}));
    EXPECT_EQ(runs_of(16), (runs{0, 20, 41, 100, 171, 320}));
    EXPECT_EQ(runs_of(25), (runs{0, 20, 41, 151, 171, 320}));
    EXPECT_EQ(runs_of(100), (runs{0, 20, 41, 320}));
    // Only the windows in the set count.
    find_clip_runs(1, 0, 0x2);
    EXPECT_EQ(runs_of(12), (runs{0, 320}));
    EXPECT_EQ(runs_of(25), (runs{0, 151, 171, 320}));
    // Window 4 belongs to the bitmap.
    set_window(4, 0, 0, 9, 223);
    find_clip_runs(1, 0, 0x10);
    EXPECT_EQ(runs_of(25), (runs{0, 0, 10, 320}));
}

TEST_F(Clip, ScreenFlipMirrorsWindowsOnBothAxes) {
    set_vreg(0x00, 0x0200);
    set_window(0, 0, 0, 9, 4);  // top left
    find_clip_runs(1, 0, 1);
    EXPECT_EQ(runs_of(0), (runs{0, 320}));
    EXPECT_EQ(runs_of(219), (runs{0, 310, 320}));
    EXPECT_EQ(runs_of(223), (runs{0, 310, 320}));
}

// Windows wholly right of the picture: unflipped the inverted range is kept
// (the outside run reaches up to the window's left edge); flipped, the
// mirrored range's far edge would lie left of column 0 and is held there.
TEST_F(Clip, WindowsBeyondThePicture) {
    set_window(0, 400, 0, 410, 223);
    find_clip_runs(1, 1, 1);
    EXPECT_EQ(runs_of(7), (runs{0, 400}));
    set_vreg(0x00, 0x0200);
    find_clip_runs(1, 1, 1);
    for (int r = 0; r < 224; r++) {
        for (int j = 0; j < 16; j++) ASSERT_GE(video.clip_runs[video.clip_row[r]][j], 0) << r;
    }
    EXPECT_EQ(runs_of(7), (runs{0, 0, 0, 320}));
}

// The same through a drawn layer: with the flipped window beyond the picture
// nothing outside the layer's own rows changes.
TEST_F(Clip, FlippedWindowBeyondThePictureStaysInsideTheLayer) {
    rom.fill(0, [](int, int) { return 3; });
    set_vreg(0x02, uint16_t(0x3E | 1 << 11 | 1 << 6));  // tilemap 0 alone, clip on, outside mode
    set_vreg(0x00, 0x0200);
    set_vreg(0x06, 1);  // window 0
    set_window(0, 400, 0, 410, 223);
    std::memset(video.layers[SLOT_TEXT].row_clear, 0xAB, VIDEO_ROWS);
    std::memset(video.layers[SLOT_TILEMAP0].pixels, 0xCD, sizeof video.layers[SLOT_TILEMAP0].pixels);
    mox_video_draw_frame();
    for (int r = 0; r < VIDEO_ROWS; r++) ASSERT_EQ(video.layers[SLOT_TEXT].row_clear[r], 0xAB) << r;
    const uint16_t *row = &video.layers[SLOT_TILEMAP0].pixels[0];
    EXPECT_EQ(row[0], 3);
    EXPECT_EQ(row[319], 3);
    EXPECT_EQ(row[320], 0xCDCD) << "beyond the window nothing is written";
}

TEST_F(Clip, LineTablesGiveWindows2And3EdgesPerLine) {
    const uint32_t t = 3 * 2048;
    set_vreg(0x04, uint16_t(3 << 10 | 0x10));  // window 2 per line
    set_window(2, 50, 0, 60, 223);
    set_window(0, 200, 0, 210, 223);
    set_vram16(t + 2 * 10, 5), set_vram16(t + 1024 + 2 * 10, 8);
    set_vram16(t + 2 * 11, 0xFFFF), set_vram16(t + 1024 + 2 * 11, 8);
    set_vram16(t + 2 * 12, 9), set_vram16(t + 1024 + 2 * 12, 0xFFFF);
    set_vram16(t + 2 * 13, 9), set_vram16(t + 1024 + 2 * 13, 4);  // inverted: off
    set_vram16(t + 2 * 14, 0x200 | 30), set_vram16(t + 1024 + 2 * 14, 0xFE00 | 40);
    find_clip_runs(1, 0, 0x5);
    EXPECT_EQ(video.clip_row[10], 32 + 10);
    EXPECT_EQ(runs_of(10), (runs{0, 5, 9, 200, 211, 320}));
    EXPECT_EQ(runs_of(11), (runs{0, 200, 211, 320}));
    EXPECT_EQ(runs_of(12), (runs{0, 200, 211, 320}));
    EXPECT_EQ(runs_of(13), (runs{0, 200, 211, 320}));
    EXPECT_EQ(runs_of(14), (runs{0, 30, 41, 200, 211, 320}));
    EXPECT_EQ(runs_of(0), (runs{0, 0, 1, 200, 211, 320})) << "entry 0 pairs give column 0";

    // A layer whose set leaves window 2 out still gets its own list per row.
    find_clip_runs(1, 0, 0x1);
    EXPECT_EQ(video.clip_row[14], 32 + 14);
    EXPECT_EQ(runs_of(14), (runs{0, 200, 211, 320}));

    // Under the screen flip line r reads table entry bottom - r and mirrors it.
    set_vreg(0x00, 0x0200);
    find_clip_runs(1, 0, 0x4);
    EXPECT_EQ(runs_of(223 - 10), (runs{0, 311, 315, 320}));
}

TEST_F(Clip, InsideModeWithoutWindowsDrawsNothingAndClearsTheRow) {
    rom.fill(0, [](int, int) { return 3; });
    set_vreg(0x02, uint16_t(0x3E | 1 << 11));  // tilemap 0, clip on, inside mode
    set_vreg(0x06, 1);
    set_window(0, 10, 50, 19, 60);
    mox_video_draw_frame();
    const video_layer &l = video.layers[SLOT_TILEMAP0];
    EXPECT_EQ(l.row_clear[49], 1);
    EXPECT_EQ(l.pixels[49 * W + 10], 0);
    EXPECT_EQ(l.row_clear[50], 0);
    EXPECT_EQ(l.pixels[50 * W + 9], 0);
    EXPECT_EQ(l.pixels[50 * W + 10], 3);
    EXPECT_EQ(l.pixels[50 * W + 19], 3);
    EXPECT_EQ(l.pixels[50 * W + 20], 0);
}

}  // namespace
}  // namespace video_test
