// The bookkeeping pages and the clear screen on blocks laid out in shared
// RAM: page 1 and page 2 against render_screens.py's rendering of the
// Part's layout, the guarded divisions, the time and count helpers with
// their registers, the pages' turn and the clear screen's choice.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/test_mode/tests/screens_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_13A2AF);
V60_EXTERN(sub_13A2BC);
V60_EXTERN(sub_13A2C8);
V60_EXTERN(sub_13A2DC);
V60_EXTERN(sub_13A30A);

namespace {

using namespace test_mode_test;

constexpr uint32_t PAGE1 = 0x13A004, PAGE1_FRAME = 0x13A032, PAGE2 = 0x13A048, PAGE2_FRAME = 0x13A070;
constexpr uint32_t CLEAR = 0x13A328, CLEAR_FRAME = 0x13A34F, CLEARED = 0x13A3BE;
constexpr uint32_t CHUTES = 0x20B310, BLOCK = 0x701F00, DEFAULTS = 0x13591C;
constexpr uint32_t PROMPTS = 0x13B68B;

struct time3 {
    uint8_t seconds, minutes, hours;
};
struct time_record {
    uint8_t seconds, minutes, hours;
    uint16_t days;
};

// The fields of page 1.
struct page1_block {
    uint16_t coins[4];    // chutes 1-4
    uint16_t handler[2];  // the coin handler's two counters
    uint16_t plays;
    time_record uptime, play_time, plays_time;
    time3 longest, shortest;
    bool no_shortest;
};

void lay_time(uint32_t at, const time_record &t) {
    poke8(at, t.seconds);
    poke8(at + 1, t.minutes);
    poke8(at + 2, t.hours);
    poke8(at + 3, uint8_t(t.days));
    poke8(at + 4, uint8_t(t.days >> 8));
}

void lay(const page1_block &b) {
    for (uint32_t k = 0; k < 4; k++) poke16(BLOCK + 6 + 2 * k, b.coins[k]);
    poke16(BLOCK + 2, b.handler[0]);
    poke16(BLOCK + 4, b.handler[1]);
    poke16(BLOCK + 14, b.plays);
    lay_time(BLOCK + 16, b.uptime);
    lay_time(BLOCK + 22, b.play_time);
    lay_time(BLOCK + 28, b.plays_time);
    for (const auto &[at, t] : {std::pair{BLOCK + 34, b.longest}, std::pair{BLOCK + 40, b.shortest}}) {
        poke8(at, t.seconds);
        poke8(at + 1, t.minutes);
        poke8(at + 2, t.hours);
    }
    if (b.no_shortest) poke8(BLOCK + 41, uint8_t(b.shortest.minutes | 0x80));
}

std::vector<uint8_t> shared_ram() { return std::vector<uint8_t>(mox_board.shared_ram, mox_board.shared_ram + 0x2000); }

class Bookkeeping : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Bytes of the block that page 1 does not show, distinct.
        for (uint32_t i = 0; i < 0x80; i++) poke8(BLOCK + i, uint8_t(0x5A + 3 * i));
    }
    static halves digits(const char *text) { return text_cells(text, 4); }
};

TEST_F(Bookkeeping, Page1ShowsTheBlockAsRendered) {
    struct page1_case {
        const char *what;
        uint8_t cabinet, chutes;
        page1_block block;
    };
    const page1_case cases[] = {
        {"one coin block: chutes 1 and 2 only, counts of 0 and 1, no plays, no shortest, no uptime", 2, 0,
         {{0, 1, 500, 600}, {0, 1}, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {9, 9, 9, 9}, {5, 4, 3}, {1, 2, 3}, true}},
        {"cabinet 1 with chutes: chute 3; an hour's uptime with half an hour played", 1, 1,
         {{12, 34, 56, 78}, {7, 9}, 4, {0, 0, 1, 0}, {0, 30, 0, 0}, {20, 7, 0, 0}, {59, 12, 1}, {3, 2, 0}, false}},
        {"cabinet 2 with chutes: all four; days; an average of 256 hours; a share past 32 bits", 2, 1,
         {{65535, 65535, 65535, 65535}, {65535, 2}, 1, {1, 2, 3, 400}, {4, 5, 6, 50}, {5, 0, 16, 10}, {0, 0, 0},
          {59, 59, 23}, false}},
        {"cabinet 0 with chutes: chutes 1 and 2", 0, 1,
         {{1, 0, 9, 9}, {2, 3}, 1, {59, 59, 23, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}, {0, 0, 0}, false}},
    };
    for (const page1_case &c : cases) {
        SCOPED_TRACE(c.what);
        poke8(CABINET_TYPE, c.cabinet);
        poke8(CHUTES, c.chutes);
        lay(c.block);
        const std::vector<uint8_t> before = shared_ram();
        const auto run = start(PAGE1);
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(peek32(STATE), PAGE1_FRAME);
        EXPECT_EQ(shared_ram(), before);  // shown, not changed
        // The renderer runs the entry as the test found it, before the run.
        poke8(AUTO_ADVANCE, 0);
        expect_text_layer(rendered(PAGE1));
    }
}

TEST_F(Bookkeeping, Page1GuardsItsDivisionsAndBlanksColumn24) {
    const auto row = [](uint32_t r, uint32_t from, size_t n) { return halfwords(cell(r, from), n); };
    // An hour of uptime with 1,800 s of play: 500 tenths, "50.0" before the
    // caption's "%". Four plays of 440 s in all: 0:01:50 on average.
    poke8(CABINET_TYPE, 1);
    poke8(CHUTES, 1);
    lay({{12, 34, 56, 78}, {1, 0}, 4, {0, 0, 1, 0}, {0, 30, 0, 0}, {20, 7, 0, 0}, {59, 12, 1}, {3, 2, 0}, false});
    ASSERT_TRUE(start(PAGE1).returned());
    EXPECT_EQ(row(22, 26, 6), (halves{0, 0x0435, 0x0430, 0x042E, 0x0430, 0x0225}));
    EXPECT_EQ(row(19, 27, 7), (halves{0x0430, 0x023A, 0x0220, 0x0431, 0x023A, 0x0435, 0x0430}));
    // Counts of 0 and 1 lose the caption's last letter in column 24.
    EXPECT_EQ(row(11, 23, 7), (halves{0x0254, 0, 0, 0, 0, 0, 0x0431}));   // CREDITS: 1
    EXPECT_EQ(row(12, 23, 7), (halves{0x0245, 0, 0, 0, 0, 0, 0x0430}));   // SERVICES: 0
    EXPECT_EQ(row(13, 23, 7), (halves{0x0254, 0, 0, 0, 0, 0, 0x0431}));   // ALL CREDITS: 1
    EXPECT_EQ(row(9, 24, 6), (halves{0x0253, 0, 0, 0x0431, 0x0430, 0x0432}));  // 12 + 34 + 56
    EXPECT_EQ(row(15, 24, 6), (halves{0x0253, 0, 0, 0, 0, 0x0434}));
    EXPECT_EQ(row(8, 12, 6), text_cells("COIN 4", 0));  // chute 4 not counted, its caption dimmed
    EXPECT_EQ(row(7, 12, 6), text_cells("COIN 3", 2));

    // No plays: row 19 as the caption left it; no uptime: no share; the
    // shortest play marked empty: row 21 as the caption left it.
    lay({{0, 0, 0, 0}, {0, 0}, 0, {0, 0, 0, 0}, {0, 0, 1, 0}, {7, 7, 7, 7}, {0, 0, 0}, {3, 2, 1}, true});
    ASSERT_TRUE(start(PAGE1).returned());
    EXPECT_EQ(row(19, 26, 8), (halves{0, 0, 0x023A, 0x0220, 0x0220, 0x023A, 0, 0}));
    EXPECT_EQ(row(21, 26, 8), (halves{0, 0, 0x023A, 0x0220, 0x0220, 0x023A, 0, 0}));
    EXPECT_EQ(row(22, 26, 6), (halves{0, 0, 0, 0, 0, 0x0225}));
}

TEST_F(Bookkeeping, TimeAndCountHelpersChangeOnlyTheirRegisters) {
    // The seconds of a time record: r0 only, r10 back at the record.
    lay_time(BLOCK + 16, {5, 4, 3, 0x0102});
    fill_canaries();
    cpu.r[10] = BLOCK + 16;
    ASSERT_TRUE(call(sub_13A2DC).returned());
    EXPECT_EQ(cpu.r[0], ((258u * 24 + 3) * 60 + 4) * 60 + 5);
    EXPECT_EQ(cpu.r[10], BLOCK + 16);
    EXPECT_EQ(changed_registers(), (guest_test::registers{0}));
    // 400 days and more wrap in 32 bits, as the product does.
    lay_time(BLOCK + 16, {0, 0, 0, 50000});
    ASSERT_TRUE(call(sub_13A2DC).returned());
    EXPECT_EQ(cpu.r[0], uint32_t(50000ull * 86400));

    // Seconds to seconds, minutes and hours, the hours in one byte.
    fill_canaries();
    cpu.r[0] = 256 * 3600 + 7 * 60 + 5;
    cpu.r[10] = 0x20C000;
    ASSERT_TRUE(call(sub_13A30A).returned());
    EXPECT_EQ(ram_changes(), (guest_test::changes{{0x20C000, 0, 5}, {0x20C001, 0, 7}}));  // hours 256 -> 0
    EXPECT_EQ(cpu.r[10], 0x20C003u);
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 10}));

    // Three fields from r12 leftward, then the days of a whole record.
    lay_time(BLOCK + 22, {9, 58, 23, 1234});
    fill_canaries();
    cpu.r[11] = BLOCK + 22;
    cpu.r[12] = cell(3, 34);
    ASSERT_TRUE(call(sub_13A2C8).returned());
    EXPECT_EQ(halfwords(cell(3, 25), 9), (halves{0, 0x0432, 0x0433, 0, 0x0435, 0x0438, 0, 0, 0x0439}));
    EXPECT_EQ(cpu.r[11], BLOCK + 25);
    EXPECT_EQ(cpu.r[12], cell(3, 25));
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 10, 11, 12}));
    cpu.r[11] = BLOCK + 22;
    cpu.r[12] = cell(4, 34);
    ASSERT_TRUE(call(sub_13A2BC).returned());
    EXPECT_EQ(halfwords(cell(4, 21), 13), (halves{0x0431, 0x0432, 0x0433, 0x0434, 0, 0x0432, 0x0433, 0, 0x0435,
                                                  0x0438, 0, 0, 0x0439}));

    // A count of 0 or 1 blanks the cell five columns left of its digit.
    for (const uint32_t value : {0u, 1u, 2u}) {
        SCOPED_TRACE(value);
        poke16(cell(5, 24), 0x0253);
        fill_canaries();
        cpu.r[0] = value;
        cpu.r[10] = cell(5, 30);
        ASSERT_TRUE(call(sub_13A2AF).returned());
        EXPECT_EQ(peek16(cell(5, 24)), value < 2 ? 0 : 0x0253);
        EXPECT_EQ(peek16(cell(5, 29)), 0x0430 + value);
        EXPECT_EQ(changed_registers(), (value ? guest_test::registers{0, 1, 10} : guest_test::registers{1, 10}));
    }
}

// The classes and the three values of page 2.
struct page2_block {
    uint16_t classes[12];
    uint16_t count;
    uint32_t low;
    uint16_t high, value1, value2;
};

void lay(const page2_block &b) {
    for (uint32_t j = 0; j < 12; j++) poke16(BLOCK + 60 + 2 * j, b.classes[j]);
    poke16(BLOCK + 44, b.count);
    poke32(BLOCK + 46, b.low);
    poke16(BLOCK + 50, b.high);
    poke16(BLOCK + 52, b.value1);
    poke16(BLOCK + 56, b.value2);
}

TEST_F(Bookkeeping, Page2DrawsBarsAndTheAverageAsRendered) {
    const page2_block cases[] = {
        {{0, 40, 20, 0, 13, 1, 40, 7, 0, 0, 3, 39}, 3, 0x00000005, 0x0002, 0x1234, 0x8001},
        {{0}, 0, 0xFFFFFFFF, 0xFFFF, 0, 0x7FFF},
        {{65535, 32768, 32767, 1, 65534, 0, 3, 0, 0, 0, 0, 21845}, 65535, 0xFFFFFFFF, 0xFFFE, 65535, 0},
    };
    for (const page2_block &b : cases) {
        SCOPED_TRACE(b.classes[0]);
        lay(b);
        const std::vector<uint8_t> before = shared_ram();
        poke8(WORK_BYTE, 0);
        poke8(AUTO_ADVANCE, 1);  // forced on by page 1
        const auto run = start(PAGE2);
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(peek32(STATE), PAGE2_FRAME);
        EXPECT_EQ(shared_ram(), before);
        poke8(AUTO_ADVANCE, 1);
        expect_text_layer(rendered(PAGE2));
    }
    // The first case by hand: the largest classes 20 cells, half of them
    // 10, none for 0; 0x2_00000005 / 3 in 48 bits; bit 15 of the last
    // value shows 0.
    lay(cases[0]);
    ASSERT_TRUE(start(PAGE2).returned());
    const auto bar = [](uint32_t j) {
        uint32_t n = 0;
        while (n < 22 && peek16(cell(6 + j, 18 + n)) == 0x0401) n++;
        return n;
    };
    EXPECT_EQ(bar(1), 20u);
    EXPECT_EQ(bar(6), 20u);
    EXPECT_EQ(bar(2), 10u);
    EXPECT_EQ(bar(0), 0u);
    EXPECT_EQ(bar(5), 1u);  // 1 of 40: half a cell, rounded up
    EXPECT_EQ(halfwords(cell(7, 16), 2), digits("40"));
    EXPECT_EQ(halfwords(cell(20, 22), 10), digits("2863311532"));
    EXPECT_EQ(halfwords(cell(21, 28), 4), digits("4660"));
    EXPECT_EQ(halfwords(cell(22, 30), 2), (halves{0, 0x0430}));
}

TEST_F(Bookkeeping, PagesTurnOnTestWithTheSecondPromptOnPage1) {
    for (const uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        poke8(AUTO_ADVANCE, mode);
        ASSERT_TRUE(start(PAGE1).returned());
        EXPECT_EQ(peek8(WORK_BYTE), mode);
        EXPECT_EQ(peek8(AUTO_ADVANCE), 1);
        EXPECT_EQ(peek32(BLINK_TARGET), peek32(PROMPTS + 4));
        EXPECT_EQ(halfwords(cell(27, 5), 4), text_cells("AUTO", 0x0A));  // shown in the first frame
        ASSERT_TRUE(frame(SERVICE).returned());
        EXPECT_EQ(peek32(STATE), PAGE1_FRAME);
        ASSERT_TRUE(frame(TEST).returned());
        EXPECT_EQ(peek32(STATE), PAGE2);
        ASSERT_TRUE(frame(0).returned());
        EXPECT_EQ(peek32(STATE), PAGE2_FRAME);
        EXPECT_EQ(peek8(AUTO_ADVANCE), mode);
        EXPECT_EQ(peek32(BLINK_TARGET), peek32(PROMPTS + 4 * mode));
        EXPECT_EQ(halfwords(cell(1, 10), 13), text_cells("BOOKKEEPING 2", 14));
        ASSERT_TRUE(frame(TEST).returned());
        EXPECT_EQ(peek32(STATE), MENU_STATE);
    }
}

class ClearScreen : public Bookkeeping {
  protected:
    // A block and statistics unlike the defaults.
    void SetUp() override {
        Bookkeeping::SetUp();
        for (uint32_t i = 0; i < 0xC00; i += 4) poke32(0x20A000 + i, 0xA5A50000 + i);
        poke8(AUTO_ADVANCE, 0);
        ASSERT_TRUE(start(CLEAR).returned());
        before_ = shared_ram();
    }
    void expect_untouched() const {
        EXPECT_EQ(shared_ram(), before_);
        EXPECT_EQ(peek32(0x20A000 + 0x404), 0xA5A50404u);
    }
    // The ROM defaults, their checksum (each halfword XORed in, then one
    // shift right folding 0x8810 back in) and the mirror copy.
    static void expect_defaults() {
        uint16_t sum = 1;
        for (uint32_t i = 0; i < 124; i++) EXPECT_EQ(peek8(BLOCK + 2 + i), peek8(DEFAULTS + i)) << i;
        for (uint32_t i = 0; i < 124; i += 2) {
            sum ^= peek16(BLOCK + 2 + i);
            sum = uint16_t((sum >> 1) ^ ((sum & 1) ? 0x8810 : 0));
        }
        EXPECT_EQ(peek16(BLOCK), sum);
        for (uint32_t i = 0; i < 124; i++) EXPECT_EQ(peek8(BLOCK + 0x7E + i), peek8(BLOCK + 2 + i)) << i;
        for (uint32_t i = 0; i < 0xC00; i += 4) EXPECT_EQ(peek32(0x20A000 + i), 0u) << i;
    }
    std::vector<uint8_t> before_;
};

TEST_F(ClearScreen, OpensOnKeepAsRenderedAndKeepsOnTest) {
    poke8(AUTO_ADVANCE, 0);
    for (uint32_t i = 0; i < 0xC00; i += 4) poke32(0x20A000 + i, 0xA5A50000 + i);
    expect_text_layer(rendered(CLEAR));
    EXPECT_EQ(peek32(STATE), CLEAR_FRAME);
    EXPECT_EQ(peek32(BLINK_TARGET), cell(12, 12));
    EXPECT_EQ(peek16(cell(12, 12)), 0x0A7F);
    EXPECT_EQ(halfwords(cell(12, 14), 2), text_cells("NO", 10));
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek32(STATE), MENU_STATE);
    EXPECT_EQ(peek8(AUTO_ADVANCE), 0);
    expect_untouched();
}

TEST_F(ClearScreen, ServiceChoosesRow10AndTestRestoresTheDefaults) {
    ASSERT_TRUE(frame(SERVICE).returned());
    EXPECT_EQ(peek8(AUTO_ADVANCE), 2);
    EXPECT_EQ(peek32(BLINK_TARGET), cell(10, 12));
    EXPECT_EQ(peek16(cell(12, 12)), 0);
    EXPECT_EQ(peek16(cell(10, 12)), 0x0A7F);
    EXPECT_EQ(halfwords(cell(12, 14), 2), text_cells("NO", 0));
    EXPECT_EQ(halfwords(cell(10, 14), 3), text_cells("YES", 10));
    // Round and back again, then confirmed.
    ASSERT_TRUE(frame(SERVICE).returned());
    EXPECT_EQ(peek32(BLINK_TARGET), cell(12, 12));
    ASSERT_TRUE(frame(SERVICE).returned());
    expect_untouched();
    for (int n = 0; n < 11; n++) ASSERT_TRUE(frame(0).returned());  // shown 11 steps, then off
    EXPECT_EQ(peek16(cell(10, 12)), 0);
    ASSERT_TRUE(frame(TEST).returned());
    expect_defaults();
    EXPECT_EQ(peek8(AUTO_ADVANCE), 0);
    EXPECT_EQ(peek32(STATE), CLEARED);
    EXPECT_EQ(peek16(cell(10, 12)), 0x0A7F);  // steady
    EXPECT_EQ(halfwords(cell(16, 12), 9), text_cells("ALL CLEAR", 4));
    // The record behind the message's list, the menu text's first, is
    // erased; the rest of that text stays.
    EXPECT_EQ(halfwords(cell(27, 2), 3), halves(3, 0));
    EXPECT_EQ(halfwords(cell(27, 17), 4), text_cells("TEST", 4));
    EXPECT_EQ(peek32(BLINK_TARGET), peek32(PROMPTS));
    for (int n = 0; n < 12; n++) {
        ASSERT_TRUE(frame(SERVICE).returned());
        EXPECT_EQ(peek32(STATE), CLEARED);
    }
    EXPECT_EQ(peek16(cell(10, 12)), 0x0A7F);
    ASSERT_TRUE(frame(TEST).returned());
    EXPECT_EQ(peek32(STATE), MENU_STATE);
}

TEST_F(ClearScreen, ServiceAndTestInOneFrameActOnTheNewChoice) {
    ASSERT_TRUE(frame(SERVICE | TEST).returned());
    EXPECT_EQ(peek32(STATE), CLEARED);
    expect_defaults();
    // From row 10, both at once go back to row 12 and keep.
    ASSERT_TRUE(start(CLEAR).returned());
    ASSERT_TRUE(frame(SERVICE).returned());
    for (uint32_t i = 0; i < 0x80; i++) poke8(BLOCK + i, uint8_t(0x11 * i));
    before_ = shared_ram();
    ASSERT_TRUE(frame(SERVICE | TEST).returned());
    EXPECT_EQ(peek32(STATE), MENU_STATE);
    EXPECT_EQ(peek32(BLINK_TARGET), cell(12, 12));
    EXPECT_EQ(shared_ram(), before_);
}

}  // namespace
