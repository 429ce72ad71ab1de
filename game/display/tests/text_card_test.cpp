// The text-layer test card: the display set-up of the boot on synthetic ROM
// data, strings and numbers printed by the translated printers, the picture
// drawn by the renderer and compared with cards/text_layer.png, which
// cards/make_text_card.py paints from the same strings and font.
#include <cstdint>
#include <string>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"
#include "video/tests/png_card.h"
#include "video/video.h"

V60_EXTERN(sub_130545);
V60_EXTERN(sub_1305F0);
V60_EXTERN(sub_130658);
V60_EXTERN(sub_1307D0);
V60_EXTERN(sub_130B31);
V60_EXTERN(sub_130B34);
V60_EXTERN(sub_130B5B);
V60_EXTERN(sub_130B7A);
V60_EXTERN(sub_130BB5);
V60_EXTERN(sub_130BCC);
V60_EXTERN(sub_130C11);
V60_EXTERN(sub_133665);

namespace {

using namespace display_test;
using guest_test::put16;
using guest_test::put8;

std::vector<uint8_t> tile_rom(128, 0), sprite_rom(64, 0);

uint8_t pen(uint32_t c, uint32_t x, uint32_t y) {
    return c == 0 || c == 32 ? 0 : uint8_t((13 * c + 5 * x + 3 * y) & 15);
}
constexpr uint32_t cell(uint32_t row, uint32_t column) { return 0x31F000 + 128 * row + 2 * column; }

class TextCard : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        mox_video_init(tile_rom.data(), tile_rom.size(), sprite_rom.data(), sprite_rom.size());
        put16(0x1306AC + 2 * 16, 1);  // mixer defaults: the text layer alone, at priority 1
        put16(0x130740, 0x8000);      // video_control: 416 wide until the set-up clears it
        put16(0x130742, 0x002F);      // layer_control: tilemaps and bitmap hidden
        put16(0x130740 + 0x5C, 0x01F7);  // text_control: cells at 0x31F000, patterns at 0x31C000
        for (uint32_t c = 0; c < 383; c++)
            for (uint32_t y = 0; y < 8; y++)
                for (uint32_t x = 0; x < 8; x += 2)
                    put8(0x154C00 + 32 * c + 4 * y + x / 2, uint8_t(pen(c, x, y) << 4 | pen(c, x + 1, y)));
        // The fixed palette blocks lie inside the patterns' last characters
        // (359 up, none of them printed here): entry i holds i for entries
        // 0-255, and an empty second block.
        put16(0x1578E0, 0);
        put16(0x1578E2, 512);
        for (uint32_t i = 0; i < 256; i++) put16(0x1578E4 + 2 * i, uint16_t(i));
        put16(0x157B44, 0x0400);
        put16(0x157B46, 0);
    }
    void print_string(v60_code printer, uint32_t r0, const std::string &text, uint32_t at) {
        for (size_t i = 0; i <= text.size(); i++) poke8(0x20C000 + uint32_t(i), uint8_t(text.c_str()[i]));
        cpu.r[0] = r0;
        cpu.r[10] = 0x20C000;
        cpu.r[11] = at;
        ASSERT_TRUE(call(printer).returned());
    }
    void print_digits(v60_code printer, uint32_t value, uint32_t attribute, uint32_t cells, uint32_t at) {
        cpu.r[0] = value;
        cpu.r[1] = attribute;
        cpu.r[2] = cells;
        cpu.r[11] = at;
        ASSERT_TRUE(call(printer).returned());
    }
    uint32_t decimal(uint32_t value) {
        cpu.r[0] = value;
        EXPECT_TRUE(call(sub_130C11).returned());
        return cpu.r[0];
    }
};

TEST_F(TextCard, PrintedTextMatchesTheCard) {
    // The display part of the boot's display and input init, in its order.
    for (v60_code set_up : {sub_130658, sub_1307D0, sub_133665, sub_1305F0, sub_130545})
        ASSERT_TRUE(call(set_up).returned());
    print_string(sub_130B31, 0x02, "DUSKHELM", cell(1, 2));
    print_digits(sub_130B5B, 0x05, 2 << 9, 0, cell(3, 4));
    print_digits(sub_130BB5, 0x0A3F, 2 << 9, 0, cell(3, 10));
    print_digits(sub_130BCC, decimal(4294967295u), 3 << 9, 8, cell(5, 2));
    print_digits(sub_130B7A, decimal(1234), 3 << 9, 6, cell(5, 12));
    print_string(sub_130B34, 0x0500, "ABC", cell(7, 0));  // attribute 5: characters 256 up, colour 2
    print_string(sub_130B31, 0x02, "Z", cell(27, 39));
    poke8(0xC0001C, 2);  // picture on
    mox_video_draw_frame();

    const video_test::card_image card = video_test::load_card("../../../game/display/tests/cards/text_layer");
    ASSERT_EQ(card.error, "");
    int32_t width = 0;
    const uint32_t *frame = mox_video_frame(&width);
    ASSERT_EQ(width, card.width);
    ASSERT_EQ(card.height, MOX_VIDEO_ROWS);
    int wrong = 0;
    for (int y = 0; y < card.height; y++)
        for (int x = 0; x < card.width; x++)
            if (frame[y * MOX_VIDEO_STRIDE + x] != card.at(x, y) && wrong++ < 10)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << frame[y * MOX_VIDEO_STRIDE + x]
                              << " instead of " << card.at(x, y);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
