// The screen test: two pages on the text layer. The first frames the visible
// screen (columns 0-39 of rows 0-27) and shows four bars of 32 colours with
// the solid characters 1-4; the second frames it with other line characters
// and fills it with a grid character. Palette entry 3584 is black while the
// pages are shown. The test switch turns the page and then leaves.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_13935F);
V60_EXTERN(sub_13A4CC);
V60_EXTERN(sub_13A4E8);
V60_EXTERN(sub_13A55F);

namespace {

// A loop of count steps from the cell first, each writing near_word at r10
// and far_word at r10 + far, r10 moving on by step: two edges of a frame.
// Seven instructions.
void edge_pair(uint32_t pc, uint32_t first, uint32_t count, uint32_t far, uint32_t step, uint16_t near_word,
               uint16_t far_word) {
    V60_I(pc, "MOV.W #first, r10", cpu.r[10] = first);
    V60_I(pc + 1, "MOV.W #count, r9", cpu.r[9] = count);
    for (;;) {
        V60_I(pc + 2, "MOV.H #near_word, [r10]", mox_write16(cpu.r[10], near_word));
        V60_I(pc + 3, "MOV.H #far_word, far[r10]", mox_write16(cpu.r[10] + far, far_word));
        V60_I(pc + 4, "ADD.W #step, r10", v60_add32_r(cpu.r[10], step));
        V60_I(pc + 5, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
        V60_I(pc + 6, "BNE edge", {});
        if (v60_e()) break;
    }
}

// Rows 0 and 27 from column 1 to 38, then columns 0 and 39 from row 1 to 26.
// Fourteen instructions.
void frame_edges(uint32_t pc, uint16_t top, uint16_t bottom, uint16_t left, uint16_t right) {
    edge_pair(pc, TEXT_LAYER + 2, 38, 27 * 128, 2, top, bottom);
    edge_pair(pc + 7, TEXT_LAYER + 128, 26, 78, 128, left, right);
}

// 0x1391BE draws the first page and runs into 0x13927A, its frame state.
void first_page(uint32_t entry) {
    if (entry == SCREEN_TEST_FIRST_PAGE) goto L13927A;
    V60_CALL(0x1391BE, 0x1391BF, sub_1305C0);
    V60_I(0x1391BF, "MOV.H #0, 0x609C00", mox_write16(SCREEN_TEST_ENTRY, 0));
    V60_I(0x1391C0, "MOV.W #0x13AED6, r10", cpu.r[10] = SCREEN_TEST_TEXT_1);
    V60_CALL(0x1391C1, 0x1391C2, sub_13A55F);
    frame_edges(0x1391C2, 0x0C15, 0x0C15, 0x0C16, 0x0C16);
    V60_I(0x1391D0, "MOV.H #0x0C17, 0x31F000", mox_write16(TEXT_LAYER, 0x0C17));
    V60_I(0x1391D1, "MOV.H #0x0C18, 0x31F04E", mox_write16(TEXT_LAYER + 78, 0x0C18));
    V60_I(0x1391D2, "MOV.H #0x0C19, 0x31FD80", mox_write16(TEXT_LAYER + 27 * 128, 0x0C19));
    V60_I(0x1391D3, "MOV.H #0x0C1A, 0x31FDCE", mox_write16(TEXT_LAYER + 27 * 128 + 78, 0x0C1A));
    // The bars of characters 1-4 from row 4, column 4, five rows each.
    V60_I(0x1391D4, "MOV.W #0x31F208, r10", cpu.r[10] = TEXT_LAYER + 4 * 128 + 8);
    V60_I(0x1391D5, "MOV.H #0x0E01, r0", v60_set16(cpu.r[0], 0x0E01));
    V60_CALL(0x1391D6, 0x1391D7, sub_13935F);
    V60_I(0x1391D7, "MOV.H #0x0E02, r0", v60_set16(cpu.r[0], 0x0E02));
    V60_CALL(0x1391D8, 0x1391D9, sub_13935F);
    V60_I(0x1391D9, "MOV.H #0x0E03, r0", v60_set16(cpu.r[0], 0x0E03));
    V60_CALL(0x1391DA, 0x1391DB, sub_13935F);
    V60_I(0x1391DB, "MOV.H #0x0E04, r0", v60_set16(cpu.r[0], 0x0E04));
    V60_CALL(0x1391DC, 0x1391DD, sub_13935F);
    // The prompt of the second variant on this page: auto-advance kept aside.
    V60_I(0x1391DD, "MOV.B test_auto_advance, test_work_byte", v60_move8(TEST_WORK_BYTE, TEST_AUTO_ADVANCE));
    V60_I(0x1391DE, "OR.B #1, test_auto_advance", v60_or8_m(TEST_AUTO_ADVANCE, 1));
    V60_CALL(0x1391DF, 0x1391E0, sub_13A4CC);
    V60_I(0x1391E0, "MOV.W #0x13927A, test_state", mox_write32(TEST_STATE, SCREEN_TEST_FIRST_PAGE));
L13927A:
    V60_I(0x13927A, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x13927B, BE, L13927D);
    V60_I(0x13927C, "MOV.W #0x139290, test_state", mox_write32(TEST_STATE, SCREEN_TEST_SECOND_START));
L13927D:
    V60_JMP(0x13927D, sub_13A4E8);
}

// 0x139290 draws the second page and runs into 0x13933A, its frame state.
void second_page(uint32_t entry) {
    if (entry == SCREEN_TEST_SECOND_PAGE) goto L13933A;
    frame_edges(0x139290, 0x0C1D, 0x0C1E, 0x0C1B, 0x0C1C);
    // The grid inside the frame.
    V60_I(0x13929E, "MOV.W #0x31F082, r10", cpu.r[10] = TEXT_LAYER + 128 + 2);
    V60_I(0x13929F, "MOV.W #26, r8", cpu.r[8] = 26);
L1392A0:
    V60_I(0x1392A0, "MOV.W r10, r11", cpu.r[11] = cpu.r[10]);
    V60_I(0x1392A1, "MOV.W #38, r9", cpu.r[9] = 38);
L1392A2:
    V60_I(0x1392A2, "MOV.H #0x0C1F, [r11+]", mox_write16(v60_post(11, 2), 0x0C1F));
    V60_I(0x1392A3, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x1392A4, BNE, L1392A2);
    V60_I(0x1392A5, "ADD.W #128, r10", v60_add32_r(cpu.r[10], 128));
    V60_I(0x1392A6, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x1392A7, BNE, L1392A0);
    V60_I(0x1392A8, "MOV.W #0x13AEEB, r10", cpu.r[10] = SCREEN_TEST_TEXT_2);
    V60_CALL(0x1392A9, 0x1392AA, sub_13A55F);
    // Auto-advance as it was, and its own prompt.
    V60_I(0x1392AA, "MOV.B test_work_byte, test_auto_advance", v60_move8(TEST_AUTO_ADVANCE, TEST_WORK_BYTE));
    V60_CALL(0x1392AB, 0x1392AC, sub_13A4CC);
    V60_I(0x1392AC, "MOV.W #0x31FCC0, r10", cpu.r[10] = TEXT_LAYER + 25 * 128 + 64);
    V60_I(0x1392AD, "TEST1 #0, test_auto_advance", v60_test1(TEST_AUTO_ADVANCE, 0));
    V60_B(0x1392AE, BE, L1392B0);
    V60_I(0x1392AF, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
L1392B0:
    V60_I(0x1392B0, "MOV.H #0, [r10]", mox_write16(cpu.r[10], 0));
    V60_I(0x1392B1, "MOV.W #0x13933A, test_state", mox_write32(TEST_STATE, SCREEN_TEST_SECOND_PAGE));
L13933A:
    V60_I(0x13933A, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x13933B, BE, L13933F);
    V60_CALL(0x13933C, 0x13933D, sub_1305C0);
    V60_I(0x13933D, "MOV.H #0x0700, 0x609C00", mox_write16(SCREEN_TEST_ENTRY, TEST_BLUE));
    V60_I(0x13933E, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
L13933F:
    V60_JMP(0x13933F, sub_13A4E8);
}

}  // namespace

// The screen test (a menu item), first page: palette entry 3584 black, the
// frame, the four colour bars and the prompt of the second variant.
V60_ENTRY(sub_1391BE) { first_page(0x1391BE); }

// The first page's frame state: the test switch turns the page at the next
// frame; the prompt blinks.
V60_ENTRY(sub_13927A) { first_page(SCREEN_TEST_FIRST_PAGE); }

// The screen test's second page: the other frame, the grid, auto-advance
// restored with its prompt, and the cell of row 25 cleared at column 32 (34
// in auto-advance).
V60_ENTRY(sub_139290) { second_page(SCREEN_TEST_SECOND_START); }

// The second page's frame state: the test switch clears the screen, puts
// the test blue back into entry 3584 and returns to the menu; the prompt
// blinks.
V60_ENTRY(sub_13933A) { second_page(SCREEN_TEST_SECOND_PAGE); }

// One colour bar: 32 columns of five cells from r10 with the word in r0's
// low half, 0x0200 (one colour) added after each column; r10 ends five rows
// lower.
V60_ENTRY(sub_13935F) {
    V60_I(0x13935F, "MOV.W r10, r11", cpu.r[11] = cpu.r[10]);
    V60_I(0x139360, "MOV.W #32, r9", cpu.r[9] = 32);
L139361:
    V60_I(0x139361, "MOV.H r0, [r11]", mox_write16(cpu.r[11], uint16_t(cpu.r[0])));
    V60_I(0x139362, "MOV.H r0, 128[r11]", mox_write16(cpu.r[11] + 128, uint16_t(cpu.r[0])));
    V60_I(0x139363, "MOV.H r0, 256[r11]", mox_write16(cpu.r[11] + 256, uint16_t(cpu.r[0])));
    V60_I(0x139364, "MOV.H r0, 384[r11]", mox_write16(cpu.r[11] + 384, uint16_t(cpu.r[0])));
    V60_I(0x139365, "MOV.H r0, 512[r11]", mox_write16(cpu.r[11] + 512, uint16_t(cpu.r[0])));
    V60_I(0x139366, "ADD.H #0x0200, r0", v60_add16_r(cpu.r[0], 0x0200));
    V60_I(0x139367, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
    V60_I(0x139368, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x139369, BNE, L139361);
    V60_I(0x13936A, "ADD.H #640, r10", v60_add16_r(cpu.r[10], 640));
    V60_RET(0x13936B);
}
