// The sound test and the screen test, run through the test-mode dispatch on
// the synthetic set's texts and sound codes.
#include <cstdint>
#include <string>
#include <vector>

#include "game/test_mode/tests/test_mode_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_138671);
V60_EXTERN(sub_13935F);

namespace {

using namespace test_mode_test;

constexpr uint8_t SERVICE = 1, TEST = 2;
constexpr uint32_t MENU_STATE = 0x138675;
constexpr uint32_t WORK_BYTE = 0x20B1D3;
constexpr uint32_t SOUND_INDEX = 0x20B1F6;
constexpr uint32_t SOUND_RING = 0x20B380;  // read index, write index, 32 codes
constexpr uint32_t SOUND_CODES = 0x139140;
constexpr uint32_t ENTRY_3584 = 0x609C00;
constexpr uint32_t PROMPT_TEXTS = 0x13B68B;

class ItemScreen : public TestModeTest {
  protected:
    // One dispatch with the switches as the vertical blank left them.
    guest_test::call_result frame(uint8_t pressed) {
        poke8(SWITCHES_PRESSED, pressed);
        return call(sub_138671);
    }
    static halves text_layer() { return halfwords(0x31F000, 30 * 64); }
};

// ---- the sound test

class SoundTest : public ItemScreen {
  protected:
    void start() {
        poke32(STATE, 0x139090);
        ASSERT_TRUE(frame(0).returned());
    }
    // The number's four cells: decimal, right-aligned, attribute byte 4.
    static halves number(uint32_t n) {
        const std::string digits = std::to_string(n);
        halves cells(4 - digits.size(), 0);
        for (const halves &d = text_cells(digits, 4); uint16_t c : d) cells.push_back(c);
        return cells;
    }
    // The last two codes queued.
    static std::pair<uint8_t, uint8_t> last_two() {
        const uint8_t w = peek8(SOUND_RING + 1);
        return {peek8(SOUND_RING + 2 + ((w - 2) & 31)), peek8(SOUND_RING + 2 + ((w - 1) & 31))};
    }
};

TEST_F(SoundTest, StartClearsTheScreenResetsTheQueueAndShowsEntryZero) {
    poke16(cell(5, 30), 0x0441);                  // left over from the menu
    poke32(SOUND_INDEX, 0xFFFFFFFF);              // and the index with the three bytes behind it
    poke32(SOUND_RING, 0x05030B0A);               // codes still queued
    mox_write8(0xC0001C, 0x02);                   // the sound CPU held
    start();
    EXPECT_EQ(peek32(SOUND_RING), 0x100u);        // read 0, write 1, code 0 pending
    EXPECT_EQ(mox_board.io_control & 4, 4);       // the sound CPU runs
    EXPECT_EQ(peek32(SOUND_INDEX), 0u);
    EXPECT_EQ(peek8(WORK_BYTE), 1);
    halves expected(30 * 64, 0);
    const auto put = [&](uint32_t row, uint32_t column, const halves &cells) {
        for (size_t i = 0; i < cells.size(); i++) expected[64 * row + column + i] = cells[i];
    };
    put(3, 14, text_cells("SOUND TEST", 0x0E));
    put(10, 12, text_cells("CODE", 0x04));
    put(10, 21, number(0));
    EXPECT_EQ(text_layer(), expected);
    EXPECT_EQ(peek32(STATE), 0x1390D1u);
}

TEST_F(SoundTest, EachServicePressStopsTheSoundAndPlaysTheNextEntry) {
    start();
    ASSERT_TRUE(frame(0).returned());  // nothing pressed: nothing queued
    EXPECT_EQ(peek32(SOUND_RING), 0x100u);
    for (uint32_t n = 1; n <= 126; n++) {
        SCOPED_TRACE(n);
        const uint8_t write_index = peek8(SOUND_RING + 1);
        ASSERT_TRUE(frame(SERVICE).returned());
        // Code 0 first, then the entry's code: 124 goes round to entry 0.
        const uint32_t entry = n % 125;
        EXPECT_EQ(peek8(SOUND_RING + 1), (write_index + 2) & 31);
        EXPECT_EQ(last_two(), (std::pair<uint8_t, uint8_t>{0, peek8(SOUND_CODES + entry)}));
        EXPECT_EQ(peek8(SOUND_INDEX), entry);
        EXPECT_EQ(halfwords(cell(10, 21), 4), number(entry));
        EXPECT_EQ(peek32(STATE), 0x1390D1u);
    }
}

TEST_F(SoundTest, ServiceWinsOverTestAndTestLeavesWithTheQueueReset) {
    start();
    ASSERT_TRUE(frame(SERVICE | TEST).returned());
    EXPECT_EQ(peek8(SOUND_INDEX), 1);
    EXPECT_EQ(last_two(), (std::pair<uint8_t, uint8_t>{0, peek8(SOUND_CODES + 1)}));
    EXPECT_EQ(peek32(STATE), 0x1390D1u);
    ASSERT_TRUE(frame(SERVICE).returned());
    mox_write8(0xC0001C, 0x02);
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek32(STATE), MENU_STATE);
    EXPECT_EQ(peek32(SOUND_RING), 0x100u);  // the codes still waiting dropped, code 0 pending
    EXPECT_EQ(mox_board.io_control & 4, 4);
    EXPECT_EQ(halfwords(cell(10, 21), 4), number(2));
}

// ---- the screen test

class ScreenTest : public ItemScreen {
  protected:
    void SetUp() override {
        ItemScreen::SetUp();
        // Palette entries around 3584 with colours of their own.
        for (uint32_t e = 3582; e <= 3586; e++) mox_write16(0x608000 + 2 * e, uint16_t(0x1111 * (e - 3580)));
    }
    static uint32_t prompt(unsigned variant) { return mox_read32(PROMPT_TEXTS + 4 * variant); }
    static halves palette_around() { return halfwords(0x608000 + 2 * 3582, 5); }
    static halves palette_with(uint16_t entry) {
        return {0x2222, 0x3333, entry, 0x5555, 0x6666};
    }
};

// The first page as its tables give it, before any blink step: the frame,
// the corners, the bars (characters 1-4 in colours 7-38) and its text.
halves first_page() {
    halves t(30 * 64, 0);
    const auto at = [&t](uint32_t row, uint32_t column) -> uint16_t & { return t[64 * row + column]; };
    for (uint32_t c = 1; c <= 38; c++) at(0, c) = at(27, c) = 0x0C15;
    for (uint32_t r = 1; r <= 26; r++) at(r, 0) = at(r, 39) = 0x0C16;
    at(0, 0) = 0x0C17, at(0, 39) = 0x0C18, at(27, 0) = 0x0C19, at(27, 39) = 0x0C1A;
    for (uint32_t bar = 0; bar < 4; bar++)
        for (uint32_t r = 4 + 5 * bar; r < 9 + 5 * bar; r++)
            for (uint32_t c = 4; c <= 35; c++) at(r, c) = uint16_t((7 + c - 4) << 9 | (bar + 1));
    const halves text = text_cells("COLOUR BARS", 0x08);
    for (size_t i = 0; i < text.size(); i++) at(2, 14 + i) = text[i];
    return t;
}

// Row 27 from column 5 on erased up to the first blank cell: the prompt's
// first cell lies on the frame, so the blink step takes the frame's cells
// there for a prompt shown.
void erase_prompt_run(halves &t) {
    for (uint32_t c = 5; c < 64 && t[64 * 27 + c] != 0; c++) t[64 * 27 + c] = 0;
}

TEST_F(ScreenTest, FirstPageFrameBarsPaletteAndTheSecondPromptVariant) {
    for (const uint8_t auto_advance : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(auto_advance));
        poke16(cell(15, 20), 0x0441);  // left over from the menu
        poke8(AUTO_ADVANCE, auto_advance);
        poke32(STATE, 0x1391BE);
        ASSERT_TRUE(frame(0).returned());
        halves expected = first_page();
        erase_prompt_run(expected);
        EXPECT_EQ(text_layer(), expected);
        // Entry 3584 black, through the alternate view; nothing else of the palette written.
        EXPECT_EQ(palette_around(), palette_with(0));
        for (const mox_bus_access &a : writes())
            if ((a.address & 0xFF0000) == 0x600000) {
                EXPECT_EQ(a, (mox_bus_access{'w', 16, ENTRY_3584, 0}));
            }
        EXPECT_EQ(peek8(WORK_BYTE), auto_advance);
        EXPECT_EQ(peek8(AUTO_ADVANCE), auto_advance | 1);
        EXPECT_EQ(peek32(BLINK_TARGET), prompt(1));
        EXPECT_EQ(peek32(STATE), 0x13927Au);
        // Eleven frames on, the prompt of the second variant is printed.
        for (int n = 0; n < 11; n++) ASSERT_TRUE(frame(0).returned());
        const halves auto_next = text_cells("AUTO NEXT", 0x0A);
        for (size_t i = 0; i < auto_next.size(); i++) expected[64 * 27 + 5 + i] = auto_next[i];
        EXPECT_EQ(text_layer(), expected);
        EXPECT_EQ(peek32(STATE), 0x13927Au);
    }
}

TEST_F(ScreenTest, BarWritesFiveRowsOfThirtyTwoColoursAndMovesFiveRowsDown) {
    fill_canaries();
    cpu.r[10] = 0x31F208;
    cpu.r[0] = 0xCA00E02;
    ASSERT_TRUE(call(sub_13935F).returned());
    for (uint32_t r = 4; r < 9; r++)
        for (uint32_t c = 4; c <= 35; c++) ASSERT_EQ(peek16(cell(r, c)), uint16_t((7 + c - 4) << 9 | 2)) << r << c;
    EXPECT_EQ(peek16(cell(4, 36)), 0);
    EXPECT_EQ(peek16(cell(9, 4)), 0);
    EXPECT_EQ(cpu.r[10], 0x31F208u + 640);
    EXPECT_EQ(cpu.r[0], 0xCA04E02u);
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 9, 10, 11}));
}

TEST_F(ScreenTest, SecondPageGridRestoredAutoAdvanceAndLeaving) {
    for (const uint8_t auto_advance : {0, 1, 2}) {
        SCOPED_TRACE(int(auto_advance));
        poke8(AUTO_ADVANCE, auto_advance);
        poke32(STATE, 0x1391BE);
        ASSERT_TRUE(frame(0).returned());
        ASSERT_TRUE(frame(0).returned());
        ASSERT_TRUE(frame(TEST).returned());  // the page turns at the next frame
        EXPECT_EQ(peek32(STATE), 0x139290u);
        EXPECT_EQ(text_layer()[64 * 2 + 14], 0x0843);  // still the first page
        ASSERT_TRUE(frame(0).returned());

        halves expected = first_page();
        erase_prompt_run(expected);  // the first page's first blink step took the corner too
        const auto at = [&expected](uint32_t row, uint32_t column) -> uint16_t & {
            return expected[64 * row + column];
        };
        for (uint32_t c = 1; c <= 38; c++) at(0, c) = 0x0C1D, at(27, c) = 0x0C1E;
        for (uint32_t r = 1; r <= 26; r++) at(r, 0) = 0x0C1B, at(r, 39) = 0x0C1C;
        for (uint32_t r = 1; r <= 26; r++)
            for (uint32_t c = 1; c <= 38; c++) at(r, c) = 0x0C1F;
        const halves text = text_cells("GRID TEST", 0x0A);
        for (size_t i = 0; i < text.size(); i++) at(13, 15 + i) = text[i];
        at(25, auto_advance & 1 ? 34 : 32) = 0;
        erase_prompt_run(expected);  // the second page's first blink step, on the frame again
        EXPECT_EQ(text_layer(), expected);
        EXPECT_EQ(peek8(AUTO_ADVANCE), auto_advance);
        EXPECT_EQ(peek32(BLINK_TARGET), prompt(auto_advance & 1));
        EXPECT_EQ(palette_around(), palette_with(0));
        EXPECT_EQ(peek32(STATE), 0x13933Au);

        ASSERT_TRUE(frame(0).returned());
        EXPECT_EQ(peek32(STATE), 0x13933Au);
        ASSERT_TRUE(frame(TEST).returned());
        EXPECT_EQ(text_layer(), halves(30 * 64, 0));
        EXPECT_EQ(palette_around(), palette_with(0x0700));
        EXPECT_EQ(peek32(STATE), MENU_STATE);
        EXPECT_EQ(peek8(AUTO_ADVANCE), auto_advance);  // the menu sees it as before the test
    }
}

}  // namespace
