// Test screen printing: the colour and font set-up, the text record list
// printer with its entries, the decimal printer, the re-colouring of a run
// of cells, the menu marker with its blink step and the blinking prompt.
//
// A text record list is a run of records ended by a zero halfword; a record
// is the low half of its first cell's address and bytes up to a 0: a byte
// 0x01-0x7F is a character under the current attribute, a byte with bit 7
// set makes its complement the attribute (for this and later records).
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_1307E5);  // palette block copy
V60_EXTERN(sub_13A55F);
V60_EXTERN(sub_13A562);
V60_EXTERN(sub_13A5A0);

// The coin settings editor's way into the list printer at the list's own places.
V60_ENTRY(sub_139E4A) { V60_JMP(0x139E4A, sub_13A55F); }

// The coin settings editor's way into the list printer with an offset in r2.
V60_ENTRY(sub_139E4D) { V60_JMP(0x139E4D, sub_13A562); }

// Test colours and font blocks: every palette entry 0x0700 through the
// alternate view, the test palette block, 32 banks of red, green, blue and
// white ramps behind it, and characters 1-4 solid in pens 1-4.
V60_ENTRY(sub_13A43F) {
    V60_I(0x13A43F, "MOV.W #0x0700, r8", cpu.r[8] = 0x0700);
    V60_I(0x13A440, "MOV.W #0x608000, r10", cpu.r[10] = PALETTE_ALTERNATE);
    V60_I(0x13A441, "MOV.W #16384, r9", cpu.r[9] = PALETTE_ENTRIES);
L13A442:
    V60_I(0x13A442, "MOV.H r8, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[8])));
    V60_I(0x13A443, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x13A444, BNE, L13A442);
    V60_I(0x13A445, "MOV.W #0x13B6FE, r19", cpu.r[19] = TEST_PALETTE_BLOCK);
    V60_CALL(0x13A446, 0x13A447, sub_1307E5);
    // The banks start behind the block, in the normal view.
    V60_I(0x13A447, "CLR1 #15, r27", v60_clr1_r(cpu.r[27], 15));
    V60_I(0x13A448, "ADD.W #2, r27", v60_add32_r(cpu.r[27], 2));
    V60_I(0x13A449, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x13A44A, "MOV.W #32, r18", cpu.r[18] = 32);
L13A44B:
    V60_I(0x13A44B, "MOV.H r0, [r27]", mox_write16(cpu.r[27], uint16_t(cpu.r[0])));
    V60_I(0x13A44C, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x13A44D, "SHL.W #5, r1", v60_shl32_r(cpu.r[1], 5));
    V60_I(0x13A44E, "MOV.H r1, 2[r27]", mox_write16(cpu.r[27] + 2, uint16_t(cpu.r[1])));
    V60_I(0x13A44F, "MOV.W r0, r2", cpu.r[2] = cpu.r[0]);
    V60_I(0x13A450, "SHL.W #10, r2", v60_shl32_r(cpu.r[2], 10));
    V60_I(0x13A451, "MOV.H r2, 4[r27]", mox_write16(cpu.r[27] + 4, uint16_t(cpu.r[2])));
    V60_I(0x13A452, "ADD.W r0, r1", v60_add32_r(cpu.r[1], cpu.r[0]));
    V60_I(0x13A453, "ADD.W r2, r1", v60_add32_r(cpu.r[1], cpu.r[2]));
    V60_I(0x13A454, "MOV.H r1, 6[r27]", mox_write16(cpu.r[27] + 6, uint16_t(cpu.r[1])));
    V60_I(0x13A455, "ADD.W #32, r27", v60_add32_r(cpu.r[27], 32));
    V60_I(0x13A456, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x13A457, "SUB.W #1, r18", v60_sub32_r(cpu.r[18], 1));
    V60_B(0x13A458, BNE, L13A44B);
    // Characters 1-4: eight longs of 0x11111111 x k each.
    V60_I(0x13A459, "MOV.W #0x31C020, r10", cpu.r[10] = TEST_FONT_BLOCKS);
    V60_I(0x13A45A, "MOV.W #0, r8", cpu.r[8] = 0);
L13A45B:
    V60_I(0x13A45B, "ADD.W #0x11111111, r8", v60_add32_r(cpu.r[8], 0x11111111));
    V60_I(0x13A45C, "MOV.W #8, r9", cpu.r[9] = 8);
L13A45D:
    V60_I(0x13A45D, "MOV.W r8, [r10+]", mox_write32(v60_post(10, 4), cpu.r[8]));
    V60_I(0x13A45E, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x13A45F, BNE, L13A45D);
    V60_I(0x13A460, "CMP.W #0x44444444, r8", v60_cmp32(cpu.r[8], 0x44444444));
    V60_B(0x13A461, BNE, L13A45B);
    V60_RET(0x13A462);
}

// The menu's further text at its own places.
V60_ENTRY(sub_13A4C2) {
    V60_I(0x13A4C2, "MOV.W #0x13B644, r10", cpu.r[10] = MENU_TEXT_MORE);
    V60_JMP(0x13A4C3, sub_13A55F);
}

// Prompt set-up: the prompt list of the auto-advance mode becomes the blink
// target, with the timer at 0 so that the next step shows it.
V60_ENTRY(sub_13A4CC) {
    V60_I(0x13A4CC, "MOVZ.BW test_auto_advance, r10", cpu.r[10] = mox_read8(TEST_AUTO_ADVANCE));
    V60_I(0x13A4CD, "AND.W #1, r10", v60_and32_r(cpu.r[10], 1));
    V60_I(0x13A4CE, "MOV.W 0x13B68B(r10), r10", cpu.r[10] = mox_read32(TEST_PROMPT_TEXTS + 4 * cpu.r[10]));
    V60_I(0x13A4CF, "MOV.W r10, test_blink_target", mox_write32(TEST_BLINK_TARGET, cpu.r[10]));
    V60_I(0x13A4D0, "MOV.B #0, test_blink_timer", mox_write8(TEST_BLINK_TIMER, 0));
    V60_RET(0x13A4D1);
}

// Prompt blink step: when the timer runs out, the prompt list at the blink
// target is printed (for 21 steps) or its first record's run of cells
// erased (for 11).
V60_ENTRY(sub_13A4E8) {
    V60_I(0x13A4E8, "SUB.B #1, test_blink_timer", v60_sub8_m(TEST_BLINK_TIMER, 1));
    V60_B(0x13A4E9, BN, L13A4EB);
    V60_RET(0x13A4EA);
L13A4EB:
    V60_I(0x13A4EB, "MOV.W test_blink_target, r10", cpu.r[10] = mox_read32(TEST_BLINK_TARGET));
    V60_I(0x13A4EC, "MOV.W #0x31F000, r11", cpu.r[11] = TEXT_LAYER);
    V60_I(0x13A4ED, "MOV.H [r10], r11", v60_set16(cpu.r[11], mox_read16(cpu.r[10])));
    V60_I(0x13A4EE, "CMP.H #0, [r11]", v60_cmp16_m(cpu.r[11], 0));
    V60_B(0x13A4EF, BNE, L13A4F3);
    V60_CALL(0x13A4F0, 0x13A4F1, sub_13A55F);
    V60_I(0x13A4F1, "MOV.B #20, test_blink_timer", mox_write8(TEST_BLINK_TIMER, 20));
    V60_RET(0x13A4F2);
L13A4F3:
    V60_I(0x13A4F3, "MOV.H #0, [r11+]", mox_write16(v60_post(11, 2), 0));
    V60_I(0x13A4F4, "CMP.H #0, [r11]", v60_cmp16_m(cpu.r[11], 0));
    V60_B(0x13A4F5, BNE, L13A4F3);
    V60_I(0x13A4F6, "MOV.B #10, test_blink_timer", mox_write8(TEST_BLINK_TIMER, 10));
    V60_RET(0x13A4F7);
}

// Marker set-up: the cell at r10 becomes the blink target with the timer at
// 0, and the name two cells to its right takes the highlight attribute 10.
V60_ENTRY(sub_13A51C) {
    V60_I(0x13A51C, "MOV.W r10, test_blink_target", mox_write32(TEST_BLINK_TARGET, cpu.r[10]));
    V60_I(0x13A51D, "MOV.B #0, test_blink_timer", mox_write8(TEST_BLINK_TIMER, 0));
    V60_I(0x13A51E, "MOV.W #10, r0", cpu.r[0] = HIGHLIGHT);
    V60_I(0x13A51F, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_JMP(0x13A520, sub_13A5A0);
}

// The marker cell toggles with 0x0A7F each time the timer runs out: shown
// for 11 steps, hidden for 6. Its RET ends the routine that branched here.
void test_marker_blink_step() {
    V60_I(0x13A530, "SUB.B #1, test_blink_timer", v60_sub8_m(TEST_BLINK_TIMER, 1));
    V60_B(0x13A536, BP, L13A54C);
    V60_I(0x13A538, "MOV.B #5, test_blink_timer", mox_write8(TEST_BLINK_TIMER, 5));
    V60_I(0x13A53E, "XOR.H #0x0A7F, @test_blink_target", v60_xor16_m(mox_read32(TEST_BLINK_TARGET), MARKER_CELL));
    V60_B(0x13A545, BE, L13A54C);
    V60_I(0x13A547, "SHL.B #1, test_blink_timer", v60_shl8_m(TEST_BLINK_TIMER, 1));
L13A54C:
    V60_RET(0x13A54C);
}

namespace {

// 0x13A54D clears r0 and runs into 0x13A550: the marker cell cleared and the
// name behind it re-coloured with the attribute in r0.
void marker_off(uint32_t entry) {
    if (entry == 0x13A550) goto L13A550;
    V60_I(0x13A54D, "MOV.W #0, r0", cpu.r[0] = 0);
L13A550:
    V60_I(0x13A550, "MOV.H #0, @test_blink_target", mox_write16(mox_read32(TEST_BLINK_TARGET), 0));
    V60_I(0x13A551, "MOV.W test_blink_target, r10", cpu.r[10] = mox_read32(TEST_BLINK_TARGET));
    V60_I(0x13A552, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_JMP(0x13A553, sub_13A5A0);
}

// 0x13A55F clears r2's low half and runs into the printer at 0x13A562. The
// printer: r10 the list, r2's low half added to every record's cell offset,
// r0's bits 8-15 the attribute until the first code. It ends with r10 after
// the list, r11 after the last cell written and r1's low half 0.
void list_printer(uint32_t entry) {
    if (entry == 0x13A562) goto L13A562;
    V60_I(0x13A55F, "MOV.H #0, r2", v60_set16(cpu.r[2], 0));
L13A562:
    V60_I(0x13A562, "MOV.W #0x31F000, r11", cpu.r[11] = TEXT_LAYER);
L13A563:
    V60_I(0x13A563, "MOV.H [r10+], r1", v60_set16(cpu.r[1], mox_read16(v60_post(10, 2))));
    V60_I(0x13A564, "TEST.H r1", v60_test16(cpu.r[1]));
    V60_B(0x13A565, BE, L13A571);
    V60_I(0x13A566, "MOV.H r1, r11", v60_set16(cpu.r[11], cpu.r[1]));
    V60_I(0x13A567, "ADD.H r2, r11", v60_add16_r(cpu.r[11], cpu.r[2]));
L13A568:
    V60_I(0x13A568, "MOV.B [r10+], r0", v60_set8(cpu.r[0], mox_read8(v60_post(10, 1))));
    V60_I(0x13A569, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x13A56A, BE, L13A563);
    V60_B(0x13A56B, BN, L13A56E);
    V60_I(0x13A56C, "MOV.H r0, [r11+]", mox_write16(v60_post(11, 2), uint16_t(cpu.r[0])));
    V60_BR(0x13A56D, L13A568);
L13A56E:
    V60_I(0x13A56E, "NOT.B r0", v60_not8_r(cpu.r[0], cpu.r[0]));
    V60_I(0x13A56F, "SHL.H #8, r0", v60_shl16_r(cpu.r[0], 8));
    V60_BR(0x13A570, L13A568);
L13A571:
    V60_RET(0x13A571);
}

}  // namespace

// Marker off with the name behind it re-coloured with attribute 0.
V60_ENTRY(sub_13A54D) { marker_off(0x13A54D); }

// Marker off with the name behind it re-coloured with the attribute in r0.
V60_ENTRY(sub_13A550) { marker_off(0x13A550); }

// Prints the text record list at r10 at its own places.
V60_ENTRY(sub_13A55F) { list_printer(0x13A55F); }

// Prints the text record list at r10, every record moved by r2's low half.
V60_ENTRY(sub_13A562) { list_printer(0x13A562); }

// Decimal number: r0's digits leftward from the cell before r10 in
// attribute 4, without leading zeros; r10 ends at the leftmost digit.
V60_ENTRY(sub_13A58D) {
L13A58D:
    V60_I(0x13A58D, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x13A58E, "DIVUX #10, r0", v60_divux(10, 0, 0));
    V60_I(0x13A58F, "ADD.H #0x0430, r1", v60_add16_r(cpu.r[1], 0x0430));
    V60_I(0x13A590, "MOV.H r1, [-r10]", mox_write16(v60_pre(10, 2), uint16_t(cpu.r[1])));
    V60_I(0x13A591, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x13A592, BNE, L13A58D);
    V60_RET(0x13A593);
}

// Re-colour: the attribute in r0's low byte over every cell from r10 up to
// the first whose character bits are 0, which is left 0.
V60_ENTRY(sub_13A5A0) {
    V60_I(0x13A5A0, "SHL.H #8, r0", v60_shl16_r(cpu.r[0], 8));
L13A5A1:
    V60_I(0x13A5A1, "AND.H #0x01FF, [r10]", v60_and16_m(cpu.r[10], 0x01FF));
    V60_B(0x13A5A2, BE, L13A5A5);
    V60_I(0x13A5A3, "OR.H r0, [r10+]", v60_or16_m(v60_post(10, 2), cpu.r[0]));
    V60_BR(0x13A5A4, L13A5A1);
L13A5A5:
    V60_RET(0x13A5A5);
}
