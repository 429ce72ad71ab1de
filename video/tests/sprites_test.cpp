// The sprite-list step and sprite drawing on hand-built lists in sprite RAM
// over a small synthetic sprite ROM.
#include <array>

#include "video/tests/video_fixture.h"
#include "video/video_state.h"

namespace video_test {
namespace {

using entry = std::array<uint16_t, 8>;

void put(uint32_t e, const entry &h) {
    for (int i = 0; i < 8; i++) set_sprite16(e * 16 + 2 * i, h[i]);
}
// A 4 bpp word from eight pens, the first in the most significant nibble.
uint32_t pens4(std::array<int, 8> p) {
    uint32_t w = 0;
    for (int v : p) w = w << 4 | uint32_t(v & 15);
    return w;
}

struct Sprites : ::testing::Test {
    // Two 4 MB banks and a little more, so the bank count is 2.
    std::vector<uint8_t> rom = std::vector<uint8_t>((8u << 20) + 64, 0);
    std::vector<uint8_t> tiles = std::vector<uint8_t>(128, 0);
    void SetUp() override {
        reset_board(tiles, rom);
        set_vreg(0x02, 0x003F);  // no layers; the background stays colour 0
    }
    void word(uint32_t index, uint32_t value) {
        for (int i = 0; i < 4; i++) rom[index * 4 + i] = uint8_t(value >> (24 - 8 * i));
    }
    // Runs one drawing step; the list is drawn into the buffer that was on show.
    void step() { mox_video_sprites(true, true); }
    uint16_t at(int x, int y) const { return video.sprite_buffers[video.sprite_shown ^ 1][y * W + x]; }
    // A 16 x 1 source line at word 0x100: pens 1..8, 9..14, 1, 2 (bit 8 set: no end marker).
    void ruler() {
        word(0x100, pens4({1, 2, 3, 4, 5, 6, 7, 8}));
        word(0x101, pens4({9, 10, 11, 12, 13, 14, 1, 2}));
    }
};

TEST_F(Sprites, ListWalkStopsAfter8192EntriesAndKeepsWhatItDrew) {
    static int draws;
    draws = 0;
    mox_video_sprite_observer = [](uint32_t, uint32_t, uint32_t, bool, bool, const uint16_t *) { draws++; };
    word(0, pens4({1, 1, 1, 1, 1, 1, 1, 1}));
    put(0, {0x0102, 0x0102, 1, 8, 5, 10, 0, 0x0030});  // 8 x 1 at (10, 5), left and top edges
    put(1, {0x8000, 0, 0, 0, 0, 0, 0, 0});              // jump back to 0
    step();
    mox_video_sprite_observer = nullptr;
    EXPECT_EQ(draws, 4096);
    EXPECT_EQ(at(10, 5), 0x8031);
    EXPECT_EQ(at(17, 5), 0x8031);
    EXPECT_EQ(at(18, 5), 0xFFFF);
}

TEST_F(Sprites, AnchorsMirrorsAndOrigin) {
    ruler();
    struct anchor_case {
        uint16_t attributes;
        int left;  // column of source pixel 0
        bool mirrored;
    };
    const anchor_case cases[] = {
        {0x0100 | 0x02 | 0x08, 100, false},  // left edge
        {0x0100 | 0x01 | 0x08, 85, false},   // right edge: 100 - 15
        {0x0100 | 0x00 | 0x08, 93, false},   // centre of 16: 7 to the left, not 8
        {0x0100 | 0x03 | 0x08, 93, false},
        {0x0100 | 0x42 | 0x08, 100, true},   // mirrored: source pixel 0 at the right end
    };
    for (const anchor_case &c : cases) {
        SCOPED_TRACE(c.attributes);
        put(0, {c.attributes, 0x0104, 1, 16, 20, 100, 0x100, 0});
        put(1, {0xC000, 0, 0, 0, 0, 0, 0, 0});
        step();
        const int first = c.mirrored ? c.left + 15 : c.left, dir = c.mirrored ? -1 : 1;
        EXPECT_EQ(at(first, 20), 0x8001);
        EXPECT_EQ(at(first + dir * 13, 20), 0x800E);
        EXPECT_EQ(at(first + dir * 15, 20), 0x8002);
        EXPECT_EQ(at(first - dir, 20), 0xFFFF);
    }
    // Vertical: a 1 x 3 column; anchor 0 with height 3 moves up by 1, mirror flips rows.
    word(0x200, pens4({3, 0, 0, 0, 0, 0, 0, 0}));
    word(0x201, pens4({4, 0, 0, 0, 0, 0, 0, 0}));
    word(0x202, pens4({5, 0, 0, 0, 0, 0, 0, 0}));
    put(0, {0x0102 | 0x80, 0x0302, 3, 1, 50, 7, 0x200, 0});
    put(1, {0xC000, 0, 0, 0, 0, 0, 0, 0});
    step();
    EXPECT_EQ(at(7, 49), 0x8005);
    EXPECT_EQ(at(7, 51), 0x8003);
    // The list origin: a jump entry with bit 13 loads it; bits 4 and 5 add it.
    put(0, {0xA000 | 1, uint16_t(-10 & 0xFFF), 30, 0, 0, 0, 0, 0});
    put(1, {0x010A | 0x30, 0x0104, 1, 16, 20, 100, 0x100, 0});
    put(2, {0x010A | 0x10, 0x0104, 1, 16, 100, 100, 0x100, 0});
    put(3, {0xC000, 0, 0, 0, 0, 0, 0, 0});
    step();
    EXPECT_EQ(at(130, 10), 0x8001);
    EXPECT_EQ(at(130, 100), 0x8001);
}

TEST_F(Sprites, ZoomAtOneHalfAndDouble) {
    ruler();
    // Two source lines: the second at words 0x102-0x103, pens 3 throughout.
    word(0x102, pens4({3, 3, 3, 3, 3, 3, 3, 3}));
    word(0x103, pens4({3, 3, 3, 3, 3, 3, 3, 3}));
    struct zoom_case {
        uint16_t width, height;
        std::vector<std::pair<int, uint16_t>> row0;  // column, value
        int second_line_row;
    };
    const zoom_case cases[] = {
        {16, 2, {{0, 0x8001}, {1, 0x8002}, {15, 0x8002}, {16, 0xFFFF}}, 1},
        {8, 1, {{0, 0x8001}, {1, 0x8003}, {6, 0x800D}, {7, 0x8001}, {8, 0xFFFF}}, -1},
        {32, 4, {{0, 0x8001}, {1, 0x8001}, {2, 0x8002}, {31, 0x8002}, {32, 0xFFFF}}, 2},
    };
    for (const zoom_case &c : cases) {
        SCOPED_TRACE(c.width);
        std::fill_n(video.sprite_buffers[0], VIDEO_PIXELS, 0xFFFF);
        std::fill_n(video.sprite_buffers[1], VIDEO_PIXELS, 0xFFFF);
        put(0, {0x010A, 0x0204, c.height, c.width, 0, 0, 0x100, 0});
        put(1, {0xC000, 0, 0, 0, 0, 0, 0, 0});
        step();
        for (const auto &[x, v] : c.row0) EXPECT_EQ(at(x, 0), v) << x;
        if (c.second_line_row > 0) {
            EXPECT_EQ(at(0, c.second_line_row - 1), 0x8001);
            EXPECT_EQ(at(0, c.second_line_row), 0x8003);
        }
        EXPECT_EQ(at(0, c.height), 0xFFFF);
    }
}

TEST_F(Sprites, EndMarkersAtWordEdgesAndTheEndOfALine) {
    word(0x300, pens4({15, 2, 15, 4, 5, 6, 7, 8}));
    word(0x301, pens4({9, 10, 11, 12, 13, 14, 1, 15}));  // pen 15 last: the line ends after this word
    word(0x302, pens4({3, 3, 3, 3, 3, 3, 3, 3}));
    put(0, {0x000A, 0x0106, 1, 24, 0, 0, 0x300, 0});
    put(1, {0xC000, 0, 0, 0, 0, 0, 0, 0});
    step();
    EXPECT_EQ(at(0, 0), 0xFFFF) << "pen 15 at a word's first pixel";
    EXPECT_EQ(at(2, 0), 0x800F) << "pen 15 inside a word is drawn";
    EXPECT_EQ(at(14, 0), 0x8001);
    EXPECT_EQ(at(15, 0), 0xFFFF) << "and at its last pixel it is not";
    EXPECT_EQ(at(16, 0), 0xFFFF) << "the third word is never reached";
    // With attribute bit 8 set pen 15 is an ordinary pen.
    put(0, {0x010A, 0x0106, 1, 24, 0, 0, 0x300, 0});
    step();
    EXPECT_EQ(at(0, 0), 0x800F);
    EXPECT_EQ(at(15, 0), 0x800F);
    EXPECT_EQ(at(16, 0), 0x8003);
}

TEST_F(Sprites, EightBitsSpriteRamDataAndRomBanks) {
    word(0x400, 0x01FE8000);  // 8 bpp: pens 1, 254, 128, 0
    put(0, {0x030A, 0x0101, 1, 4, 0, 0, 0x400, 0x7FFF});
    // Sprite-RAM data: the word at sprite RAM byte 4 x (d & 0x7FFF), big-endian.
    put(1, {0x050A, 0x0102, 1, 8, 2, 0, 0x1000 + 0x20, 0x0120});
    const uint32_t at_byte = (0x1020 & 0x7FFF) * 4;
    mox_board.sprite_ram[at_byte] = 0x12;
    mox_board.sprite_ram[at_byte + 1] = 0x34;
    // Bank bits 11 (bit 0) and 14 (bit 1): bank 3 reduces to 1 of 2 banks.
    word((1u << 20) | 0x500, pens4({6, 6, 6, 6, 6, 6, 6, 6}));
    put(2, {0x010A, 0x0102, 1, 8, 4, 0, 0x500, 0x0050});
    put(3, {0x010A, 0x0102, 1, 8 | 0x4800, 6, 0, 0x500, 0x0050});
    put(4, {0xC000, 0, 0, 0, 0, 0, 0, 0});
    step();
    EXPECT_EQ(at(0, 0), 0xFF01) << "colour bits 8-14 only";
    EXPECT_EQ(at(1, 0), 0xFF00 | 254);
    EXPECT_EQ(at(2, 0), 0xFF80);
    EXPECT_EQ(at(3, 0), 0xFFFF);
    EXPECT_EQ(at(0, 2), 0x8121);
    EXPECT_EQ(at(3, 2), 0x8124);
    EXPECT_EQ(at(4, 2), 0xFFFF);
    EXPECT_EQ(at(0, 4), 0xFFFF) << "bank 0 holds nothing at 0x500";
    EXPECT_EQ(at(0, 6), 0x8056);
}

TEST_F(Sprites, PenTablesAndTheirTransparentBits) {
    word(0x600, pens4({0, 1, 2, 3, 0, 0, 0, 0}));
    // Bits 13 and 12: the table is the next two entries, which the walk skips.
    put(0, {0x300A, 0x0102, 1, 8, 0, 0, 0x600, 0});
    put(1, {0x1111, 0x7FFF, 0x7FFE, 0xC000, 0, 0, 0, 0});  // pens 0-3; pen 3's value reads like an end entry
    put(2, {0xC000, 0xC000, 0xC000, 0xC000, 0xC000, 0xC000, 0xC000, 0xC000});
    // Bit 13 alone: +14 names the table's entry; the walk goes on at entry 4.
    put(3, {0x200A, 0x0102, 1, 8, 2, 0, 0x600, 100});
    put(100, {0x0005, 0x0006, 0x0007, 0x0008, 0, 0, 0, 0});
    put(4, {0xC000, 0, 0, 0, 0, 0, 0, 0});
    mox_board.sprite_control[4] = 0;
    mox_board.sprite_control[5] = 1;  // mask 0x3FFF; bit 15 of every value
    std::memcpy(mox_board.sprite_latched, mox_board.sprite_control, 8);
    step();
    EXPECT_EQ(at(0, 0), 0x9111) << "pen 0 at a word edge takes table[0] while the end marker is on";
    EXPECT_EQ(at(1, 0), 0xFFFF) << "0xFFFF has every bit of the mask 0x3FFF: transparent";
    EXPECT_EQ(at(2, 0), 0xFFFE);
    EXPECT_EQ(at(3, 0), 0xC000);
    EXPECT_EQ(at(4, 0), 0xFFFF) << "pen 0 inside a word is never placed";
    EXPECT_EQ(at(7, 0), 0x9111);
    EXPECT_EQ(at(1, 2), 0x8006);
    EXPECT_EQ(at(3, 2), 0x8008);
    // Latched register 5 bit 0 clear: no bit 15; mask 0x7FFF.
    mox_board.sprite_latched[5] = 0;
    step();
    EXPECT_EQ(at(0, 0), 0x1111);
    EXPECT_EQ(at(1, 0), 0xFFFF) << "0x7FFF under the mask 0x7FFF: transparent";
    EXPECT_EQ(at(2, 0), 0x7FFE);
}

TEST_F(Sprites, ShadowSpritesClearBit15) {
    word(0x700, pens4({2, 2, 2, 2, 2, 2, 2, 2}));
    put(0, {0x010A, 0x0102, 1, 4, 0, 0, 0x700, 0x0040});   // plain sprite over columns 0-3
    put(1, {0x090A, 0x0102, 1, 8, 0, 2, 0x700, 0x0050});   // shadow over columns 2-9
    put(2, {0xC000, 0, 0, 0, 0, 0, 0, 0});
    mox_board.sprite_latched[5] = 1;
    step();
    EXPECT_EQ(at(1, 0), 0x8042);
    EXPECT_EQ(at(2, 0), 0x0042) << "over a sprite pixel: colour kept, bit 15 cleared";
    EXPECT_EQ(at(5, 0), 0x7FFF) << "over an erased pixel";
    EXPECT_EQ(at(10, 0), 0xFFFF);
    mox_board.sprite_latched[5] = 0;  // shadows off: an ordinary sprite
    step();
    EXPECT_EQ(at(2, 0), 0x8052);
}

TEST_F(Sprites, ClipAndExclusionRectangles) {
    for (uint32_t w = 0x800; w < 0x800 + 4; w++) word(w, pens4({4, 4, 4, 4, 4, 4, 4, 4}));
    // Clip left -5 -> 0, top -3 -> 0, right 500 -> 319, bottom 10; exclusion 4-6 x 2-3 unclamped.
    put(0, {uint16_t(0x7000 | (-3 & 0xFFF)), 10, uint16_t(-5 & 0xFFF), 500, 2, 3, 4, 6});
    put(1, {0x010A, 0x0100 | 8, 16, 32, 0, uint16_t(-8 & 0xFFF), 0x800, 0});  // 32 x 16 from (-8, 0), every line the same
    put(2, {0x010A, 0x0100 | 8, 4, 32, 0, 300, 0x800, 0});
    put(3, {0xC000, 0, 0, 0, 0, 0, 0, 0});
    step();
    EXPECT_EQ(at(0, 0), 0x8004);
    EXPECT_EQ(at(23, 10), 0x8004);
    EXPECT_EQ(at(23, 11), 0xFFFF) << "below the clip bottom";
    EXPECT_EQ(at(5, 2), 0xFFFF) << "excluded";
    EXPECT_EQ(at(3, 2), 0x8004);
    EXPECT_EQ(at(5, 4), 0x8004);
    EXPECT_EQ(at(319, 0), 0x8004);
    EXPECT_EQ(at(320, 0), 0xFFFF) << "default right edge 319";
    mox_board.sprite_latched[6] = 1;
    put(0, {0x4000, 0, 0, 0, 0, 0, 0, 0});  // a clip entry that loads nothing
    step();
    EXPECT_EQ(at(320, 0), 0x8004) << "right edge 415";
    EXPECT_EQ(at(5, 2), 0x8004);
}

// Buffers start at zero, not 0xFFFF; each drawing step swaps them, so a
// picture shows the list drawn at the step before the last one.
TEST_F(Sprites, ThreeStepsShowTheListOfTheStepBeforeTheLast) {
    mox_board.mixer[1] = 15 | 1 << 4;  // grouping row 0: every pixel is group 0, register 1, palette bank 1
    word(0x900, pens4({1, 1, 1, 1, 1, 1, 1, 1}));
    mox_video_draw_frame();
    EXPECT_EQ(video.sprite_buffers[0][0], 0);
    EXPECT_EQ(index_of(frame_at(0, 0)), 1024u) << "zero pixels are plain sprites of colour 0";

    for (int list = 0; list < 3; list++) {
        put(0, {0x010A, 0x0102, 1, 8, 0, 0, 0x900, uint16_t(0x10 * (list + 1))});
        put(1, {0xC000, 0, 0, 0, 0, 0, 0, 0});
        step();
        mox_video_draw_frame();
        if (list == 0) {
            EXPECT_EQ(index_of(frame_at(0, 0)), 1024u) << "still the other zero buffer";
            EXPECT_EQ(index_of(frame_at(100, 0)), 1024u);
        } else {
            EXPECT_EQ(index_of(frame_at(0, 0)), uint32_t(1024 + 0x10 * list + 1)) << "list " << list - 1;
            EXPECT_EQ(index_of(frame_at(100, 0)), 0u) << "erased: the background";
        }
    }
    // An erase without a draw empties the buffer on show.
    mox_video_sprites(true, false);
    mox_video_draw_frame();
    EXPECT_EQ(index_of(frame_at(0, 0)), 0u);
}

}  // namespace
}  // namespace video_test
