// The synthetic set's pictures of the scene objects reach the screen: a drop
// registered, listed, committed and drawn by the board's own sprite-list
// steps shows its sprite's shape (a frame of pen 1 round a pen pattern of
// its own) in the palettes it copied into hardware slot 80.
#include <gtest/gtest.h>

#include <vector>

#include "game/scenes/tests/second_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"
#include "video/video.h"

V60_EXTERN(sub_130624);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_138335);
V60_EXTERN(sub_138350);

namespace {

using namespace second_test;
using guest_test::put16;

int pictures = 0;
void count_picture() {
    mox_video_draw_frame();
    pictures += 1;
}

// The renderer's picture pixel of a palette entry (normal form).
uint32_t pixel_of(unsigned entry) {
    const uint16_t c = mox_board.palette[entry];
    return uint32_t(c & 31) << 19 | uint32_t((c >> 5) & 31) << 11 | uint32_t((c >> 10) & 31) << 3;
}

class PictureTest : public SecondTest {
  protected:
    void SetUp() override {
        SecondTest::SetUp();
        static const romset_synth::rom_images images = romset_synth::game_images();
        mox_video_init(images.tiles.data(), images.tiles.size(), images.sprites.data(), images.sprites.size());
        mox_board.hooks.hook_frame_shown = count_picture;
        // The list header: entry 0 clips to the whole picture, entry 1 jumps
        // to the list (the commit points it there) with origin (0, 0).
        const uint16_t header[12] = {0x5000, 223, 0, 415, 0, 0, 0, 0, 0xA002, 0, 0, 0};
        for (unsigned k = 0; k < 12; k++) put16(0x130704 + 2 * k, header[k]);
        for (uint32_t r = 0; r < 64; r++) mox_write16(MIXER + 2 * r, 0);
        mox_write16(MIXER + 2, 1);  // sprites through grouping row 0
        mox_write8(IO_CONTROL, 2);  // picture on
        ASSERT_TRUE(call(sub_130624).returned());
    }
    // Builds the list, commits it as the vertical blank would and runs the
    // board until a picture of it is shown.
    const uint32_t *show() {
        EXPECT_TRUE(call(sub_13295B).returned());
        mox_write16(SPRITE_JUMP_ENTRY, uint16_t(0xA000 | (mox_read32(SPRITE_LIST_POINTER) >> 4)));
        const uint32_t lists = mox_board.sprite_lists;
        while (mox_board.sprite_lists < lists + 2) mox_advance_to(mox_board.clock + 1024);
        const int shown = pictures;
        while (pictures == shown) mox_advance_to(mox_board.clock + 1024);
        int32_t width = 0;
        return mox_video_frame(&width);
    }
};

TEST_F(PictureTest, DropShowsItsFramedShapeInSlotEighty) {
    mox_write16(CAMERA_Y, 3996);
    const uint32_t drop = slot(130);
    clear_slot(slot(131), 0);
    run(sub_138350, slot(131));  // drop 2 brings the palettes of slots 80-95
    clear_slot(drop, 0);
    run(sub_138335, drop);
    ASSERT_TRUE(frame(drop));  // at (159, 101): x 4255, height 4097
    const uint32_t *picture = show();
    const auto at = [&](int x, int y) { return picture[y * MOX_VIDEO_STRIDE + x]; };
    // 32 x 32 centred: columns 144-175, rows 86-117. Sprite 1904 is shape 37:
    // pen 2 + (37 + (2 x column + row) / 4) mod 13 inside the frame.
    const unsigned white = pixel_of(80 * 16 + 1);
    EXPECT_NE(white, 0u);
    for (int k = 0; k < 32; k++) {
        EXPECT_EQ(at(144 + k, 86), white) << k;
        EXPECT_EQ(at(144 + k, 117), white) << k;
        EXPECT_EQ(at(144, 86 + k), white) << k;
        EXPECT_EQ(at(175, 86 + k), white) << k;
    }
    for (int row = 1; row < 31; row += 7)
        for (int column = 1; column < 31; column += 5) {
            const unsigned pen = 2 + (37 + (2 * column + row) / 4) % 13;
            EXPECT_EQ(at(144 + column, 86 + row), pixel_of(80 * 16 + pen)) << column << ", " << row;
        }
    EXPECT_NE(pixel_of(80 * 16 + 2), pixel_of(80 * 16 + 3));
    EXPECT_EQ(at(143, 100), 0u);
    EXPECT_EQ(at(176, 100), 0u);
    EXPECT_EQ(at(160, 85), 0u);
}

}  // namespace
