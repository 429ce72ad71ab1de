// Display set-up: the font unpacker's drop shadow, the video, sprite control
// and mixer set-ups from their ROM defaults.
#include <cstdint>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130545);
V60_EXTERN(sub_1305F0);
V60_EXTERN(sub_130658);
V60_EXTERN(sub_130ACF);

namespace {

using namespace display_test;
using guest_test::put16;
using guest_test::put8;
using rows = std::vector<uint32_t>;

constexpr uint32_t FONT = 0x154800, PATTERNS = 0x154C00, SETTING_DISPLAY_BITS = 0x20B30E;

class DisplaySetUp : public guest_test::GuestTest {
  protected:
    // The pattern rows of one character at a, each read top byte first.
    static rows pattern(uint32_t a) {
        rows out;
        for (uint32_t r = 0; r < 8; r++) {
            uint32_t row = 0;
            for (uint32_t b = 0; b < 4; b++) row = row << 8 | peek8(a + 4 * r + b);
            out.push_back(row);
        }
        return out;
    }
    void unpack(uint8_t pen, const std::vector<uint8_t> &font) {
        for (size_t i = 0; i < font.size(); i++) put8(0x140000 + uint32_t(i), font[i]);
        cpu.r[0] = 0xAB00 | pen;  // only the low 4 bits are the pen
        cpu.r[1] = 0x55550000 | uint32_t(font.size() / 8);
        cpu.r[10] = 0x140000;
        cpu.r[11] = 0x31C000;
        ASSERT_TRUE(call(sub_130ACF).returned());
        EXPECT_EQ(cpu.r[10], 0x140000 + font.size());
        EXPECT_EQ(cpu.r[11], 0x31C000 + 4 * font.size());
        EXPECT_EQ(cpu.r[1] & 0xFFFF, 0u);
    }
};

TEST_F(DisplaySetUp, FontUnpackDrawsADropShadow) {
    unpack(0xF1, {0x80, 0x00, 0xFF, 0x00, 0x18, 0x18, 0x00, 0xFF,  // character 0
                  0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(pattern(0x31C000), (rows{0x10000000, 0x02000000, 0x11111111, 0x02222222, 0x00011000, 0x00011200,
                                       0x00002200, 0x11111111}));
    // The shadow does not carry from one character into the next.
    EXPECT_EQ(pattern(0x31C020), (rows{0, 0x10000000, 0x02000000, 0, 0, 0, 0, 0}));
}

TEST_F(DisplaySetUp, FontUnpackShadowIsThePenPlusOne) {
    unpack(3, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01});
    // The rightmost column's shadow and the last row's are lost.
    EXPECT_EQ(pattern(0x31C000), (rows{0x30000003, 0x04000000, 0, 0, 0, 0, 0, 0x00000003}));
}

class VideoSetUp : public DisplaySetUp {
  protected:
    void SetUp() override {
        DisplaySetUp::SetUp();
        put16(0x130740, 0xF123);  // video_control with bits 12-15 set
        for (uint32_t k = 1; k < 72; k++) put16(0x130740 + 2 * k, uint16_t(0x1000 + k));
        for (uint32_t i = 0; i < 1024; i++) put8(FONT + i, 0xFF);
        for (uint32_t i = 0; i < 12256; i++) put8(PATTERNS + i, uint8_t(i * 7 + 1));
        poke32(0x300000, 0xFFFFFFFF);
        poke8(0x31FEFF, 0xFF);
        poke16(0x31FF90, 0x4444);  // beyond the 72 registers
    }
};

TEST_F(VideoSetUp, RegistersShadowsAndPatterns) {
    for (uint8_t setting : {0, 1, 0x80}) {
        SCOPED_TRACE(int(setting));
        poke8(SETTING_DISPLAY_BITS, setting);
        ASSERT_TRUE(call(sub_130545).returned());
        const uint16_t control = setting ? 0x0323 : 0x0123;
        EXPECT_EQ(peek16(0x31FF00), control);
        EXPECT_EQ(peek16(0x20B000), control);
        for (uint32_t k = 1; k < 72; k++) {
            EXPECT_EQ(peek16(0x31FF00 + 2 * k), 0x1000 + k);
            EXPECT_EQ(peek16(0x20B000 + 2 * k), 0x1000 + k);
        }
        EXPECT_EQ(peek16(0x31FF90), 0x4444);
        // The 4-bit patterns over the unpacked font, the rest cleared.
        for (uint32_t i = 0; i < 12256; i++) ASSERT_EQ(peek8(0x31C000 + i), uint8_t(i * 7 + 1)) << i;
        EXPECT_EQ(peek8(0x31EFE0), 0);
        EXPECT_EQ(peek32(0x300000), 0u);
        EXPECT_EQ(peek8(0x31FEFF), 0);
    }
}

TEST_F(DisplaySetUp, SpriteControlFromTheDefaults) {
    for (uint32_t i = 0; i < 6; i++) put8(0x1306FC + i, uint8_t(0x11 * (i + 1)));
    for (uint8_t setting : {0, 1}) {
        SCOPED_TRACE(int(setting));
        mox_board.sprite_control[1] = 0x99;
        poke8(SETTING_DISPLAY_BITS, setting);
        ASSERT_TRUE(call(sub_1305F0).returned());
        const uint8_t want[8] = {0x11, 0x99, uint8_t(setting ? 0x22 ^ 3 : 0x22), 0x33, 0x44, 0x55, 0x66, 0};
        for (int n = 0; n < 8; n++) EXPECT_EQ(mox_board.sprite_control[n], want[n]) << n;
        EXPECT_EQ(peek32(0x20AC10), 0x408020u);  // the sprite RAM set-up follows
    }
}

// The registers are written one halfword each, in order: sprite control 0,
// 2, 3, 4, 5 and 6 (1 is left alone), then the sprite RAM set-up; the mixer
// from its last register down to its first.
TEST_F(DisplaySetUp, SetUpsWriteTheirRegistersInOrder) {
    using guest_test::bus_log;
    for (uint32_t i = 0; i < 6; i++) put8(0x1306FC + i, uint8_t(0x11 * (i + 1)));
    poke8(SETTING_DISPLAY_BITS, 1);
    ASSERT_TRUE(call(sub_1305F0).returned());
    const bus_log &sprite = bus_accesses();
    ASSERT_EQ(sprite.size(), 6u + 12 + 16 + 1);
    EXPECT_EQ(bus_log(sprite.begin(), sprite.begin() + 6),
              (bus_log{{'w', 16, 0x500000, 0x11}, {'w', 16, 0x500004, 0x21}, {'w', 16, 0x500006, 0x33},
                       {'w', 16, 0x500008, 0x44}, {'w', 16, 0x50000A, 0x55}, {'w', 16, 0x50000C, 0x66}}));
    EXPECT_EQ(sprite[6], (mox_bus_access{'w', 16, 0x400000, 0}));
    EXPECT_EQ(sprite.back(), (mox_bus_access{'w', 16, 0x408020, 0xFFFF}));

    for (uint32_t r = 0; r < 40; r++) put16(0x1306AC + 2 * r, uint16_t(0x0100 + r));
    ASSERT_TRUE(call(sub_130658).returned());
    bus_log mixer;
    for (uint32_t r = 40; r-- > 0;) mixer.push_back({'w', 16, 0x610000 + 2 * r, 0x0100 + r});
    EXPECT_EQ(bus_accesses(), mixer);
}

TEST_F(DisplaySetUp, MixerRegistersAndBothShadowsFromTheDefaults) {
    for (uint32_t r = 0; r < 40; r++) put16(0x1306AC + 2 * r, uint16_t(0x0100 + r));
    ASSERT_TRUE(call(sub_130658).returned());
    for (uint32_t r = 0; r < 40; r++) {
        EXPECT_EQ(peek16(0x610000 + 2 * r), 0x0100 + r);
        EXPECT_EQ(peek16(0x20B100 + 2 * r), 0x0100 + r);
        EXPECT_EQ(peek16(0x20B180 + 2 * r), 0x0100 + r);
    }
    EXPECT_EQ(peek16(0x610050), 0xFFFF);  // register 40 keeps its power-on value
}

}  // namespace
