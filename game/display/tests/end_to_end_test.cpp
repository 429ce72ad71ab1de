// From registration to the picture: two objects take palette slots,
// register, the list is built and committed, the board's own sprite-list
// steps draw it and the renderer's picture shows each sprite at its screen
// position in its slot's colour, the deeper one on top.
#include <cstdint>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"
#include "video/video.h"

V60_EXTERN(sub_130624);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_13304F);
V60_EXTERN(sub_133665);
V60_EXTERN(sub_1336E5);

namespace {

using namespace display_test;
using guest_test::put16;

constexpr uint32_t PALETTE_ROM = 0x157B8C;
constexpr uint32_t GREEN = 0x0000F000, RED = 0x00F00000;

std::vector<uint8_t> tile_rom(128, 0);
std::vector<uint8_t> sprite_rom(4096, 0);
int pictures = 0;

void count_picture() {
    mox_video_draw_frame();
    pictures += 1;
}

// 16 x 16 pixels of one pen at 4 bits per pixel: two big-endian words a line.
void solid_sprite(uint32_t word_address, uint8_t pen) {
    for (uint32_t w = 0; w < 32; w++)
        for (uint32_t b = 0; b < 4; b++) sprite_rom[4 * (word_address + w) + b] = uint8_t(pen << 4 | pen);
}

// What the kernel's vertical-blank handler does when it commits a frame:
// the header's jump entry to the new list, and the queued palette uploads.
void commit_frame() {
    poke16(0x400010, uint16_t(0xA000 | (peek32(0x20AC10) >> 4)));
    uint32_t read = peek32(0x20AC38);
    for (uint32_t n = peek8(0x20AC3C); n > 0; n--) {
        for (uint32_t i = 0; i < 32; i += 2)
            poke16(0x608000 + peek16(read) + i, peek16(PALETTE_ROM + peek16(read + 2) + i));
        read += 4;
        if (read >= 0x20F9C0) read -= 256;
    }
    poke32(0x20AC38, read);
    poke8(0x20AC3C, 0);
}

class EndToEnd : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        solid_sprite(0, 3);
        solid_sprite(32, 5);
        mox_video_init(tile_rom.data(), tile_rom.size(), sprite_rom.data(), sprite_rom.size());
        mox_board.hooks.hook_frame_shown = count_picture;
        // Header: entry 0 jumps to entry 1, whose jump the commit points at the list.
        put16(0x130704, 0x8001);
        put16(0x130714, 0xA002);
        // Two 16 x 16 sprites anchored at their top left corner.
        put_definition(3, {0x000A, 0x1004, 16, 16, 0, 0});
        put_definition(4, {0x000A, 0x1004, 16, 16, 32, 0});
        // Palette 7 pen 3 is green, palette 9 pen 5 red (alternate form).
        put16(PALETTE_ROM + 7 * 32 + 3 * 2, 0x00F0);
        put16(PALETTE_ROM + 9 * 32 + 5 * 2, 0x000F);
        // Mixer: sprites through grouping row 0 (group register 1) at priority 1.
        for (uint32_t r = 0; r < 64; r++) poke16(0x610000 + 2 * r, 0);
        poke16(0x610002, 1);
        poke8(0xC0001C, 2);  // picture on
    }
    uint32_t object(unsigned slot, int x, int y, uint16_t sprite, uint16_t palette_id) {
        const uint32_t o = slot_address(slot);
        poke16(o, 0x8000);
        poke16(o + 16, sprite);
        poke16(o + 22, palette_id);
        poke16(o + 32, uint16_t(x));
        poke16(o + 36, uint16_t(y));
        poke16(o + 40, 4096);
        cpu.r[20] = o;
        EXPECT_TRUE(call(sub_1336E5).returned());
        EXPECT_TRUE(call(sub_13304F).returned());
        return o;
    }
};

TEST_F(EndToEnd, RegisteredObjectsReachThePicture) {
    ASSERT_TRUE(call(sub_130624).returned());
    ASSERT_TRUE(call(sub_133665).returned());
    poke16(0x20AE02, 900);  // camera
    poke16(0x20AE06, 300);
    const uint32_t a = object(130, 1000, 350, 3, 7);  // screen (100, 50), depth 700
    const uint32_t b = object(131, 1008, 358, 4, 9);  // screen (108, 58), depth 716
    EXPECT_EQ(peek8(a + 24), 1);
    EXPECT_EQ(peek8(b + 24), 2);
    ASSERT_TRUE(call(sub_13295B).returned());
    commit_frame();

    const uint32_t lists = mox_board.sprite_lists;
    while (mox_board.sprite_lists < lists + 2) mox_advance_to(mox_board.clock + 1024);
    const int shown = pictures;
    while (pictures == shown) mox_advance_to(mox_board.clock + 1024);

    int32_t width = 0;
    const uint32_t *frame = mox_video_frame(&width);
    ASSERT_EQ(width, 416);
    const auto at = [&](int x, int y) { return frame[y * MOX_VIDEO_STRIDE + x]; };
    EXPECT_EQ(at(100, 50), GREEN);
    EXPECT_EQ(at(115, 57), GREEN);
    EXPECT_EQ(at(110, 60), RED);  // the deeper object is drawn later, on top
    EXPECT_EQ(at(123, 73), RED);
    EXPECT_EQ(at(99, 50), 0u);
    EXPECT_EQ(at(116, 50), 0u);
    EXPECT_EQ(at(124, 73), 0u);
    EXPECT_EQ(at(100, 66), 0u);
}

}  // namespace
