// Text layer printing: strings, blanking and hexadecimal digits into the
// text layer's cells (character number in bits 0-8, colour in bits 9-15),
// and the conversion of a number into packed decimal digits that callers
// print with the hexadecimal printers.
#include "runtime/kit.h"

V60_EXTERN(sub_130B7A);
V60_EXTERN(sub_130BCC);

namespace {

// The string printers, one block with two entries: 130B31 moves the
// attribute from r0's low byte into its high byte and falls into 130B34,
// which prints the zero-terminated string at r10 into the cells from r11,
// each cell the attribute over the character byte. r10 ends after the 0,
// r11 after the last cell.
void block_130B31(uint32_t entry) {
    if (entry == 0x130B34) goto L130B34;
    V60_I(0x130B31, "SHL.H #8, r0", v60_shl16_r(cpu.r[0], 8));
L130B34:
    V60_I(0x130B34, "MOV.B [r10+], r0", v60_set8(cpu.r[0], mox_read8(v60_post(10, 1))));
    V60_I(0x130B37, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x130B39, BE, L130B41);
    V60_I(0x130B3B, "MOV.H r0, [r11+]", mox_write16(v60_post(11, 2), uint16_t(cpu.r[0])));
    V60_BR(0x130B3E, L130B34);
L130B41:
    V60_RET(0x130B41);
}

}  // namespace

// String with the attribute in r0's low byte.
V60_ENTRY(sub_130B31) { block_130B31(0x130B31); }

// String with the attribute in the high byte of r0's low halfword.
V60_ENTRY(sub_130B34) { block_130B31(0x130B34); }

// Erase: the cell at 0x310000 + the record's first halfword and then every
// following cell up to the first whose character byte is 0, which stays.
// Each erased cell is 0 afterwards, so the walk always finds an end.
V60_ENTRY(sub_130B46) {
    V60_I(0x130B46, "MOVZ.HW [r10], r11", cpu.r[11] = mox_read16(cpu.r[10]));
    V60_I(0x130B49, "ADD.W #0x310000, r11", v60_add32_r(cpu.r[11], 0x310000));
    V60_I(0x130B4F, "MOV.H #0, [r11+]", mox_write16(v60_post(11, 2), 0));
L130B52:
    V60_I(0x130B52, "CMP.B #0, [r11]", v60_cmp8_m(cpu.r[11], 0));
    V60_B(0x130B55, BE, L130B5A);
    V60_I(0x130B57, "MOV.H #0, [r11+]", mox_write16(v60_post(11, 2), 0));
    V60_BR(0x130B59, L130B52);
L130B5A:
    V60_RET(0x130B5A);
}

// Two and four hexadecimal digits without leading zeros.
V60_ENTRY(sub_130B5B) {
    V60_I(0x130B5B, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x130B5E, "MOV.W #2, r2", cpu.r[2] = 2);
    V60_JMP(0x130B60, sub_130B7A);
}

V60_ENTRY(sub_130B63) {
    V60_I(0x130B63, "MOVZ.HW r0, r0", cpu.r[0] &= 0xFFFF);
    V60_I(0x130B66, "MOV.W #4, r2", cpu.r[2] = 4);
    V60_JMP(0x130B68, sub_130B7A);
}

namespace {

// r3 = the attribute word, r11 after the last of the r2 cells.
void digits_start(uint32_t pc) {
    V60_I(pc, "MOV.W r1, r3", cpu.r[3] = cpu.r[1]);
    V60_I(pc + 1, "MOVEA.W [r11](r2 x 2), r11", cpu.r[11] = cpu.r[11] + 2 * cpu.r[2]);
}

// One digit, right to left: r11 moves left a cell, the cell = code of the
// low nibble of r0 (48-57, 65-70) + the attribute word r3; r0 >>= 4; r2 -= 1.
void digit(uint32_t pc) {
    V60_I(pc, "SUB.W #2, r11", v60_sub32_r(cpu.r[11], 2));
    V60_I(pc + 1, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(pc + 2, "AND.W #15, r1", v60_and32_r(cpu.r[1], 15));
    V60_I(pc + 3, "CMP.W #10, r1", v60_cmp32(cpu.r[1], 10));
    V60_I(pc + 4, "BL pc + 6", {});
    if (v60_nl()) V60_I(pc + 5, "ADD.W #7, r1", v60_add32_r(cpu.r[1], 7));
    V60_I(pc + 6, "ADD.W #48, r1", v60_add32_r(cpu.r[1], 48));
    V60_I(pc + 7, "ADD.H r3, r1", v60_add16_r(cpu.r[1], cpu.r[3]));
    V60_I(pc + 8, "MOV.H r1, [r11]", mox_write16(cpu.r[11], uint16_t(cpu.r[1])));
    V60_I(pc + 9, "SHL.W #-4, r0", v60_shl32_r(cpu.r[0], -4));
    V60_I(pc + 10, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
}

}  // namespace

// The value r0 right-aligned in r2 cells from r11 without leading zeros:
// digits until the value has become 0 (at least one), the cells left over
// set to 0. The count is tested after each digit, so a count of 0 prints
// one digit, in the cell before r11. r11 ends at the first cell, r2 at 0.
V60_ENTRY(sub_130B7A) {
    digits_start(0x130B7A);
L130B80:
    digit(0x130B80);
    V60_B(0x130B8B, BLE, L130BAC);  // every cell has its digit
    V60_I(0x130B8D, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x130B8F, BNE, L130B80);
L130BA0:
    V60_I(0x130BA0, "SUB.W #2, r11", v60_sub32_r(cpu.r[11], 2));
    V60_I(0x130BA3, "MOV.H #0, [r11]", mox_write16(cpu.r[11], 0));
    V60_I(0x130BA6, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x130BA9, BGT, L130BA0);
L130BAC:
    V60_RET(0x130BAC);
}

// Two and four hexadecimal digits with leading zeros.
V60_ENTRY(sub_130BAD) {
    V60_I(0x130BAD, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x130BB0, "MOV.W #2, r2", cpu.r[2] = 2);
    V60_JMP(0x130BB2, sub_130BCC);
}

V60_ENTRY(sub_130BB5) {
    V60_I(0x130BB5, "MOVZ.HW r0, r0", cpu.r[0] &= 0xFFFF);
    V60_I(0x130BB8, "MOV.W #4, r2", cpu.r[2] = 4);
    V60_JMP(0x130BBA, sub_130BCC);
}

// Exactly r2 digits of r0, right-aligned from r11 (a count of 0 prints one,
// in the cell before r11); r11 ends at the first cell, r2 at 0.
V60_ENTRY(sub_130BCC) {
    digits_start(0x130BCC);
L130BD0:
    digit(0x130BD0);
    V60_B(0x130BDB, BGT, L130BD0);
    V60_RET(0x130BDD);
}

// The lowest 8 decimal digits of r0 as packed BCD in r0 (lowest digit in
// bits 0-3). With more digits, r1's low byte holds the ninth and tenth;
// otherwise r1 is the last remainder. r2 = the result, r3 = rounds left.
V60_ENTRY(sub_130C11) {
    V60_I(0x130C11, "MOV.W #0, r2", cpu.r[2] = 0);
    V60_I(0x130C13, "MOV.W #8, r3", cpu.r[3] = 8);
L130C15:
    V60_I(0x130C15, "MOV.W #0, r1", cpu.r[1] = 0);  // the dividend is 0 : r0
    V60_I(0x130C17, "DIVUX #10, r0", v60_divux(10, 0, 0));
    V60_I(0x130C1B, "ADD.W r1, r2", v60_add32_r(cpu.r[2], cpu.r[1]));
    V60_I(0x130C1D, "ROT.W #-4, r2", v60_rot32_r(cpu.r[2], -4));
    V60_I(0x130C20, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_I(0x130C23, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x130C25, BE, L130C3C);  // no digits left
    V60_I(0x130C27, "TEST.W r3", v60_test32(cpu.r[3]));
    V60_B(0x130C29, BNE, L130C15);
    // Eight digits and a quotient left: the ninth and tenth into r1's low byte.
    V60_I(0x130C2B, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x130C2E, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x130C30, "DIVUX #10, r0", v60_divux(10, 0, 0));
    V60_I(0x130C34, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x130C37, "OR.B r0, r1", v60_or8_r(cpu.r[1], cpu.r[0]));
    V60_BR(0x130C3A, L130C46);
L130C3C:
    // The rounds not run move the digits down into place: 4 bits each.
    V60_I(0x130C3C, "NEG.W r3, r0", v60_neg32_r(cpu.r[0], cpu.r[3]));
    V60_I(0x130C3E, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x130C41, "ROT.W r0, r2", v60_rot32_r(cpu.r[2], int32_t(v60_sx8(cpu.r[0]))));
L130C46:
    V60_I(0x130C46, "MOV.W r2, r0", cpu.r[0] = cpu.r[2]);
    V60_RET(0x130C48);
}
