// Test screen printing: the list printer and its entries against a Python
// model of the list format (print_cases.py writes the cases at build time),
// the decimal printer, the re-colouring, the marker and prompt blinks and
// the test colour and font set-up.
#include <cstdint>
#include <string>
#include <vector>

#include "game/test_mode/test_mode.h"
#include "game/test_mode/tests/test_mode_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_139E4A);
V60_EXTERN(sub_139E4D);
V60_EXTERN(sub_13A43F);
V60_EXTERN(sub_13A4CC);
V60_EXTERN(sub_13A4E8);
V60_EXTERN(sub_13A51C);
V60_EXTERN(sub_13A54D);
V60_EXTERN(sub_13A550);
V60_EXTERN(sub_13A55F);
V60_EXTERN(sub_13A562);
V60_EXTERN(sub_13A58D);
V60_EXTERN(sub_13A5A0);

namespace {

using namespace test_mode_test;
using guest_test::registers;

struct cell_write {
    uint32_t address;
    uint16_t value;
};
struct list_case {
    const char *what;
    uint32_t at;
    std::vector<uint8_t> bytes;
    uint32_t r0, r1, r2;
    std::vector<cell_write> writes;
    uint32_t r10, r11, r0_out, r1_out;
};
struct decimal_case {
    uint32_t value, r10;
    std::vector<cell_write> writes;
    uint32_t r10_out, r1_out;
};
#include "print_cases.inc"

guest_test::bus_log halfword_writes(const std::vector<cell_write> &cells) {
    guest_test::bus_log out;
    for (const cell_write &c : cells) out.push_back({'w', 16, c.address, c.value});
    return out;
}

// Registers among those given whose value the routine changes.
registers differing(std::initializer_list<std::pair<unsigned, bool>> regs) {
    registers out;
    for (const auto &[n, changed] : regs)
        if (changed) out.push_back(n);
    return out;
}

class Printing : public TestModeTest {};

TEST_F(Printing, ListPrinterFollowsTheListFormat) {
    for (const list_case &c : list_cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.bytes.size(); i++) guest_test::put8(c.at + uint32_t(i), c.bytes[i]);
        // 0x13A562 and the editor's branch to it at 0x139E4D take r2 as
        // given; 0x13A55F and 0x139E4A clear its low half first.
        struct entry {
            v60_code code;
            bool clears_r2;
        };
        for (const entry &e : {entry{sub_13A562, false}, entry{sub_139E4D, false}, entry{sub_13A55F, true},
                               entry{sub_139E4A, true}}) {
            if (e.clears_r2 && (c.r2 & 0xFFFF) != 0) continue;
            fill_canaries();
            cpu.r[0] = c.r0;
            cpu.r[1] = c.r1;
            cpu.r[2] = e.clears_r2 ? c.r2 | 0x5A5A : c.r2;
            cpu.r[10] = c.at;
            const uint32_t r2_in = cpu.r[2], r11_in = cpu.r[11];
            ASSERT_TRUE(call(e.code).returned());
            EXPECT_EQ(writes(), halfword_writes(c.writes));
            EXPECT_EQ(cpu.r[10], c.r10);
            EXPECT_EQ(cpu.r[11], c.r11);
            EXPECT_EQ(cpu.r[0], c.r0_out);
            EXPECT_EQ(cpu.r[1], c.r1_out);
            EXPECT_EQ(cpu.r[2], c.r2);
            EXPECT_EQ(changed_registers(), differing({{0, c.r0_out != c.r0},
                                                      {1, c.r1_out != c.r1},
                                                      {2, c.r2 != r2_in},
                                                      {10, true},
                                                      {11, c.r11 != r11_in}}));
        }
    }
}

TEST_F(Printing, DecimalDigitsLeftwardWithoutLeadingZeros) {
    for (const decimal_case &c : decimal_cases) {
        SCOPED_TRACE(c.value);
        fill_canaries();
        cpu.r[0] = c.value;
        cpu.r[10] = c.r10;
        ASSERT_TRUE(call(sub_13A58D).returned());
        EXPECT_EQ(writes(), halfword_writes(c.writes));
        EXPECT_EQ(cpu.r[10], c.r10_out);
        EXPECT_EQ(cpu.r[0], 0u);
        EXPECT_EQ(cpu.r[1], c.r1_out);
        EXPECT_EQ(changed_registers(), differing({{0, c.value != 0}, {1, true}, {10, true}}));
    }
}

TEST_F(Printing, RecolourStopsAtTheFirstCellWithoutCharacterBits) {
    const uint32_t at = cell(6, 12);
    // A character with bit 8, one with colour bits, a bare bit 8, then a
    // cell whose character bits are 0 though its colour bits are set.
    const uint16_t before[] = {0x0141, 0xFE42, 0x0100, 0xFE00, 0x1234};
    for (int i = 0; i < 5; i++) poke16(at + 2 * i, before[i]);
    fill_canaries();
    cpu.r[0] = 0xAABBCC0B;  // attribute 0x0B: bit 0 sets bit 8 of every character
    cpu.r[10] = at;
    ASSERT_TRUE(call(sub_13A5A0).returned());
    EXPECT_EQ(halfwords(at, 5), (halves{0x0B41, 0x0B42, 0x0B00, 0, 0x1234}));
    EXPECT_EQ(cpu.r[10], at + 6);
    EXPECT_EQ(cpu.r[0], 0xAABB0B00u);
    EXPECT_EQ(changed_registers(), (registers{0, 10}));

    // A run that ends at once leaves r10 where it was.
    fill_canaries();
    cpu.r[0] = 10;
    cpu.r[10] = at + 6;
    ASSERT_TRUE(call(sub_13A5A0).returned());
    EXPECT_EQ(cpu.r[10], at + 6);
    EXPECT_EQ(peek16(at + 8), 0x1234);
}

TEST_F(Printing, MarkerSetUpAndMarkerOff) {
    const uint32_t m = marker(3);
    for (uint16_t i = 0; i < 5; i++) poke16(name(3) + 2 * i, i < 4 ? uint16_t(0x0441 + i) : 0);
    poke8(BLINK_TIMER, 7);
    fill_canaries();
    cpu.r[10] = m;
    ASSERT_TRUE(call(sub_13A51C).returned());
    EXPECT_EQ(peek32(BLINK_TARGET), m);
    EXPECT_EQ(peek8(BLINK_TIMER), 0);
    EXPECT_EQ(halfwords(name(3), 4), (halves{0x0A41, 0x0A42, 0x0A43, 0x0A44}));
    EXPECT_EQ(cpu.r[10], name(3) + 8);
    EXPECT_EQ(cpu.r[0], 0x0A00u);
    EXPECT_EQ(changed_registers(), (registers{0, 10}));

    // Marker off: the cell cleared, the name re-coloured with r0 (2), or
    // with 0 through the entry that clears r0.
    poke16(m, 0x0A7F);
    fill_canaries();
    cpu.r[0] = 2;
    ASSERT_TRUE(call(sub_13A550).returned());
    EXPECT_EQ(peek16(m), 0);
    EXPECT_EQ(halfwords(name(3), 4), (halves{0x0241, 0x0242, 0x0243, 0x0244}));
    EXPECT_EQ(cpu.r[10], name(3) + 8);
    EXPECT_EQ(changed_registers(), (registers{0, 10}));
    poke16(m, 0x0A7F);
    fill_canaries();
    ASSERT_TRUE(call(sub_13A54D).returned());
    EXPECT_EQ(peek16(m), 0);
    EXPECT_EQ(halfwords(name(3), 4), (halves{0x0041, 0x0042, 0x0043, 0x0044}));
    EXPECT_EQ(cpu.r[0], 0u);
    EXPECT_EQ(changed_registers(), (registers{0, 10}));
}

TEST_F(Printing, MarkerOnForElevenStepsAndOffForSixFromTimerZero) {
    const uint32_t m = marker(7);
    poke32(BLINK_TARGET, m);
    poke8(BLINK_TIMER, 0);
    std::string seen;
    for (int step = 0; step < 34; step++) {
        fill_canaries();
        const auto run = call(test_marker_blink_step);
        ASSERT_TRUE(run.returned());
        ASSERT_TRUE(changed_registers().empty());
        const uint16_t v = peek16(m);
        ASSERT_TRUE(v == 0 || v == 0x0A7F) << v;
        seen += v ? '#' : '.';
    }
    EXPECT_EQ(seen, "###########......###########......");
    // It toggles whatever the cell holds.
    poke16(m, 0x1234);
    poke8(BLINK_TIMER, 0);
    ASSERT_TRUE(call(test_marker_blink_step).returned());
    EXPECT_EQ(peek16(m), 0x1234 ^ 0x0A7F);
    EXPECT_EQ(peek8(BLINK_TIMER), 10);
}

TEST_F(Printing, PromptOnForTwentyOneStepsAndOffForEleven) {
    // The synthetic prompts: two records for auto-advance off, one for on.
    const halves press = text_cells("PRESS TEST", 0x0C), to_end = text_cells("TO END", 0x0C);
    for (const uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        poke8(AUTO_ADVANCE, uint8_t(mode | 2));  // bit 1 is not the prompt's
        poke8(BLINK_TIMER, 9);
        fill_canaries();
        ASSERT_TRUE(call(sub_13A4CC).returned());
        const uint32_t list = mode ? 0x13B6AC : 0x13B693;
        EXPECT_EQ(cpu.r[10], list);
        EXPECT_EQ(peek32(BLINK_TARGET), list);
        EXPECT_EQ(peek8(BLINK_TIMER), 0);
        EXPECT_EQ(changed_registers(), (registers{10}));

        std::string seen;
        for (int step = 0; step < 34; step++) {
            fill_canaries();
            ASSERT_TRUE(call(sub_13A4E8).returned());
            const uint16_t first = peek16(cell(27, 5));
            seen += first ? '#' : '.';
            if (seen.back() == '#' && (step == 0 || seen[seen.size() - 2] == '.'))
                EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 10, 11}));  // printed
            else if (seen.back() == '.' && seen[seen.size() - 2] == '#')
                EXPECT_EQ(changed_registers(), (registers{10, 11}));  // erased
            else
                EXPECT_TRUE(changed_registers().empty());
        }
        EXPECT_EQ(seen, "#####################...........##");
        // Hidden at step 22 onward: the first record's run erased, the
        // second record left in place.
        if (mode == 0) {
            EXPECT_EQ(halfwords(cell(27, 5), 10), press);
            EXPECT_EQ(halfwords(cell(27, 24), 6), to_end);
            for (int step = 0; step < 20; step++) ASSERT_TRUE(call(sub_13A4E8).returned());
            EXPECT_EQ(halfwords(cell(27, 5), 11), halves(11, 0));
            EXPECT_EQ(halfwords(cell(27, 24), 6), to_end);
        } else {
            EXPECT_EQ(halfwords(cell(27, 5), 9), text_cells("AUTO NEXT", 0x0A));
        }
        for (uint32_t c = cell(27, 0); c < cell(28, 0); c += 2) poke16(c, 0);
    }
}

TEST_F(Printing, ErasingThePromptStopsAtTheFirstBlankCell) {
    // Shown: a run of three cells, a blank, then more text of the screen.
    const uint16_t row[] = {0x0C41, 0x0C42, 0x0C43, 0, 0x0C44};
    for (int i = 0; i < 5; i++) poke16(cell(27, 5) + 2 * i, row[i]);
    poke32(BLINK_TARGET, 0x13B693);
    poke8(BLINK_TIMER, 0);
    ASSERT_TRUE(call(sub_13A4E8).returned());
    EXPECT_EQ(halfwords(cell(27, 5), 5), (halves{0, 0, 0, 0, 0x0C44}));
    EXPECT_EQ(peek8(BLINK_TIMER), 10);
}

TEST_F(Printing, TestColoursAndFontBlocks) {
    fill_canaries();
    ASSERT_TRUE(call(sub_13A43F).returned());
    guest_test::bus_log expected;
    for (uint32_t k = 0; k < 16384; k++) expected.push_back({'w', 16, 0x608000 + 2 * k, 0x0700});
    // The synthetic block: 16 bytes to the last eight entries, byte by byte.
    const uint16_t block[] = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x1234, 0x2345, 0x3456, 0x4567};
    for (uint32_t k = 0; k < 16; k++)
        expected.push_back({'w', 8, 0x607FF0 + k, uint32_t(k & 1 ? block[k / 2] >> 8 : block[k / 2] & 0xFF)});
    // The block ends at 0x608000; with bit 15 cleared and 2 added the banks
    // start at entry 1 of the normal view.
    for (uint32_t i = 0; i < 32; i++) {
        const uint32_t ramp[4] = {i, i << 5, i << 10, i + (i << 5) + (i << 10)};  // red, green, blue, white
        for (uint32_t e = 0; e < 4; e++) expected.push_back({'w', 16, 0x600002 + 32 * i + 2 * e, ramp[e]});
    }
    for (uint32_t k = 1; k <= 4; k++)
        for (uint32_t j = 0; j < 8; j++) expected.push_back({'w', 32, 0x31C000 + 32 * k + 4 * j, 0x11111111 * k});
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(cpu.r[27], 0x600002u + 32 * 32);
    EXPECT_EQ(cpu.r[19], 0x13B6FEu);
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 8, 9, 10, 18, 19, 27, 28}));
}

}  // namespace
