// Test mode's credit cells: what a number of coins buys under the coin rules,
// counted as the coin handler counts them, one group of four cells a coin
// count. Whole credits are [0, digit, 0, 0]; a remainder is [digit, fraction
// left, fraction right, 0], the fraction's two characters built at run time
// into the text layer's patterns from the small digit font (taken counting
// down below r17's low byte, overwritten for good).
//
// Registers: r9 units so far, r15 units a coin, r14 the bonus setting (0 no
// bonus), r19's low byte the bonus counter, r13 units a credit, r16 the next
// group's first cell, r17 the last character taken (low byte) and the glyph
// cells' attribute (bits 8-15), r12 the number of groups; r8 the credits.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_130ACF);  // 1-bit font unpacker
V60_EXTERN(sub_139F57);
V60_EXTERN(sub_139FD9);

namespace {

// The glyph rows at r10 (on the stack) unpacked in pen 1 into `characters`
// characters from the one r17's low byte names; the stack pointer then
// r10, past the rows. Seven instructions from pc.
[[nodiscard]] bool unpack_glyphs(uint32_t pc, uint32_t characters) {
    V60_I(pc, "MOVZ.BW r17, r11", cpu.r[11] = cpu.r[17] & 0xFF);
    V60_I(pc + 1, "SHL.W #5, r11", v60_shl32_r(cpu.r[11], 5));
    V60_I(pc + 2, "ADD.W #0x31C000, r11", v60_add32_r(cpu.r[11], CHARACTER_PATTERN_BASE));
    V60_I(pc + 3, "MOV.W #characters, r1", cpu.r[1] = characters);
    V60_I(pc + 4, "MOV.B #1, r0", v60_set8(cpu.r[0], 1));
    V60_HCALL(pc + 5, pc + 6, sub_130ACF);
    V60_I(pc + 6, "MOV.W r10, r31", cpu.r[31] = cpu.r[10]);
    return true;
}

}  // namespace

// Credit cells: r12 groups from r16, one more coin each: the units and the
// bonus counted, credits = units / r13 (a divisor of 0 gives the units, and
// the remainder the units too), 9 or more shown as 9, whole.
V60_ENTRY(sub_139EB4) {
L139EB4:
    V60_I(0x139EB4, "ADD.W r15, r9", v60_add32_r(cpu.r[9], cpu.r[15]));
    V60_I(0x139EB5, "TEST.W r14", v60_test32(cpu.r[14]));
    V60_B(0x139EB6, BE, L139EBD);
    V60_I(0x139EB7, "ADD.B r15, r19", v60_add8_r(cpu.r[19], cpu.r[15]));
    V60_I(0x139EB8, "MOV.B r19, r0", v60_set8(cpu.r[0], cpu.r[19]));
    V60_I(0x139EB9, "DIV.B r14, r0", v60_div8_r(cpu.r[0], cpu.r[14]));
    V60_B(0x139EBA, BE, L139EBD);
    V60_I(0x139EBB, "ADD.B r0, r9", v60_add8_r(cpu.r[9], cpu.r[0]));
    V60_I(0x139EBC, "REM.B r14, r19", v60_rem8_r(cpu.r[19], cpu.r[14]));
L139EBD:
    V60_I(0x139EBD, "MOV.W r9, r8", cpu.r[8] = cpu.r[9]);
    V60_I(0x139EBE, "TEST.W r13", v60_test32(cpu.r[13]));
    V60_B(0x139EBF, BE, L139EC1);
    V60_I(0x139EC0, "DIVU.W r13, r8", v60_divu32_r(cpu.r[8], cpu.r[13]));
L139EC1:
    // Only a low byte of 137 is below 9 by the sign yet 10 or more.
    V60_I(0x139EC1, "CMP.B #9, r8", v60_cmp8(cpu.r[8], 9));
    V60_B(0x139EC2, BN, L139EC5);
    V60_I(0x139EC3, "MOV.H #9, r8", v60_set16(cpu.r[8], 9));
    V60_BR(0x139EC4, L139ECB);
L139EC5:
    V60_I(0x139EC5, "MOV.W r9, r0", cpu.r[0] = cpu.r[9]);
    V60_I(0x139EC6, "TEST.W r13", v60_test32(cpu.r[13]));
    V60_B(0x139EC7, BE, L139EC9);
    V60_I(0x139EC8, "REMU.W r13, r0", v60_remu32_r(cpu.r[0], cpu.r[13]));
L139EC9:
    V60_I(0x139EC9, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x139ECA, BNE, L139ED4);
    // Whole: 0, the digit (or a two-digit glyph), 0.
L139ECB:
    V60_I(0x139ECB, "MOV.H #0, [r16+]", mox_write16(v60_post(16, 2), 0));
    V60_I(0x139ECC, "CMP.B #10, r8", v60_cmp8(cpu.r[8], 10));
    V60_B(0x139ECD, BP, L139ED1);
    V60_I(0x139ECE, "ADD.H #0x0430, r8", v60_add16_r(cpu.r[8], 0x0430));
    V60_I(0x139ECF, "MOV.W r8, [r16+]", mox_write32(v60_post(16, 4), cpu.r[8]));
    V60_BR(0x139ED0, L139EEE);
L139ED1:
    V60_CALL(0x139ED1, 0x139ED2, sub_139F57);
    V60_I(0x139ED2, "MOV.H #0, [r16+]", mox_write16(v60_post(16, 2), 0));
    V60_BR(0x139ED3, L139EEE);
    // A remainder: the credits' digit, then the fraction r0 / r13 in two
    // new characters.
L139ED4:
    V60_I(0x139ED4, "CMP.B #10, r8", v60_cmp8(cpu.r[8], 10));
    V60_B(0x139ED5, BP, L139ED9);
    V60_I(0x139ED6, "ADD.H #0x0430, r8", v60_add16_r(cpu.r[8], 0x0430));
    V60_I(0x139ED7, "MOV.H r8, [r16+]", mox_write16(v60_post(16, 2), uint16_t(cpu.r[8])));
    V60_BR(0x139ED8, L139EDA);
L139ED9:
    V60_CALL(0x139ED9, 0x139EDA, sub_139F57);
L139EDA:
    V60_I(0x139EDA, "MOV.W r13, r1", cpu.r[1] = cpu.r[13]);
    V60_I(0x139EDB, "SUB.H #2, r17", v60_sub16_r(cpu.r[17], 2));
    // Both cells in one store: the character r17 names and the next.
    V60_I(0x139EDC, "MOV.W r17, r3", cpu.r[3] = cpu.r[17]);
    V60_I(0x139EDD, "ADD.B #1, r3", v60_add8_r(cpu.r[3], 1));
    V60_I(0x139EDE, "SHL.W #16, r3", v60_shl32_r(cpu.r[3], 16));
    V60_I(0x139EDF, "MOV.H r17, r3", v60_set16(cpu.r[3], cpu.r[17]));
    V60_I(0x139EE0, "MOV.W r3, [r16+]", mox_write32(v60_post(16, 4), cpu.r[3]));
    V60_CALL(0x139EE1, 0x139EE2, sub_139FD9);
    // The 16 pattern bytes on the stack, unpacked into the two characters.
    V60_I(0x139EE2, "PUSH r7", v60_push(cpu.r[7]));
    V60_I(0x139EE3, "PUSH r6", v60_push(cpu.r[6]));
    V60_I(0x139EE4, "PUSH r5", v60_push(cpu.r[5]));
    V60_I(0x139EE5, "PUSH r4", v60_push(cpu.r[4]));
    V60_I(0x139EE6, "MOV.W r31, r10", cpu.r[10] = cpu.r[31]);
    V60_GO(unpack_glyphs(0x139EE7, 2));
L139EEE:
    V60_I(0x139EEE, "MOV.H #0, [r16+]", mox_write16(v60_post(16, 2), 0));
    V60_I(0x139EEF, "SUB.W #1, r12", v60_sub32_r(cpu.r[12], 1));
    V60_B(0x139EF0, BNE, L139EB4);
    V60_RET(0x139EF1);
}

// Two small digits in one cell: the tens and units of r8's low byte side by
// side (the tens in the high nibbles), raised one row, in the character
// below r17's low byte, written at r16. Keeps r0.
V60_ENTRY(sub_139F57) {
    V60_I(0x139F57, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x139F58, "MOVZ.BW r8, r0", cpu.r[0] = cpu.r[8] & 0xFF);
    V60_I(0x139F59, "DIVU.B #10, r0", v60_divu8_r(cpu.r[0], 10));
    V60_I(0x139F5A, "MOVZ.BW r8, r1", cpu.r[1] = cpu.r[8] & 0xFF);
    V60_I(0x139F5B, "REMU.B #10, r1", v60_remu8_r(cpu.r[1], 10));
    V60_I(0x139F5C, "SHL.W #3, r0", v60_shl32_r(cpu.r[0], 3));
    V60_I(0x139F5D, "MOV.W 0x13B333[r0], r6", cpu.r[6] = mox_read32(SMALL_DIGIT_PATTERNS + 1 + cpu.r[0]));
    V60_I(0x139F5E, "MOV.W 0x13B337[r0], r7", cpu.r[7] = mox_read32(SMALL_DIGIT_PATTERNS + 5 + cpu.r[0]));
    V60_I(0x139F5F, "SHL.W #4, r6", v60_shl32_r(cpu.r[6], 4));
    V60_I(0x139F60, "SHL.W #4, r7", v60_shl32_r(cpu.r[7], 4));
    V60_I(0x139F61, "SHL.W #3, r1", v60_shl32_r(cpu.r[1], 3));
    V60_I(0x139F62, "OR.W 0x13B333[r1], r6", v60_or32_r(cpu.r[6], mox_read32(SMALL_DIGIT_PATTERNS + 1 + cpu.r[1])));
    V60_I(0x139F63, "OR.W 0x13B337[r1], r7", v60_or32_r(cpu.r[7], mox_read32(SMALL_DIGIT_PATTERNS + 5 + cpu.r[1])));
    V60_I(0x139F64, "PUSH r7", v60_push(cpu.r[7]));
    V60_I(0x139F65, "PUSH r6", v60_push(cpu.r[6]));
    V60_I(0x139F66, "MOV.W r31, r10", cpu.r[10] = cpu.r[31]);
    V60_I(0x139F67, "SUB.H #1, r17", v60_sub16_r(cpu.r[17], 1));
    V60_I(0x139F68, "MOV.H r17, [r16+]", mox_write16(v60_post(16, 2), uint16_t(cpu.r[17])));
    V60_GO(unpack_glyphs(0x139F69, 1));
    V60_I(0x139F70, "POP r0", cpu.r[0] = v60_pop());
    V60_RET(0x139F71);
}

// Fraction patterns: r4, r5 the numerator r0 raised three rows, r6, r7 the
// denominator r1 under the slash (8 bytes of the small digit font each).
V60_ENTRY(sub_139FD9) {
    V60_I(0x139FD9, "MOV.W r0, r5", cpu.r[5] = cpu.r[0]);
    V60_I(0x139FDA, "SHL.W #3, r5", v60_shl32_r(cpu.r[5], 3));
    V60_I(0x139FDB, "MOV.W 0x13B335[r5], r4", cpu.r[4] = mox_read32(SMALL_DIGIT_PATTERNS + 3 + cpu.r[5]));
    V60_I(0x139FDC, "MOV.W 0x13B339[r5], r5", cpu.r[5] = mox_read32(SMALL_DIGIT_PATTERNS + 7 + cpu.r[5]));
    V60_I(0x139FDD, "MOV.W r1, r7", cpu.r[7] = cpu.r[1]);
    V60_I(0x139FDE, "SHL.W #3, r7", v60_shl32_r(cpu.r[7], 3));
    V60_I(0x139FDF, "MOV.W 0x13B332[r7], r6", cpu.r[6] = mox_read32(SMALL_DIGIT_PATTERNS + cpu.r[7]));
    V60_I(0x139FE0, "MOV.W 0x13B336[r7], r7", cpu.r[7] = mox_read32(SMALL_DIGIT_PATTERNS + 4 + cpu.r[7]));
    V60_I(0x139FE1, "OR.W 0x13B386, r6", v60_or32_r(cpu.r[6], mox_read32(SMALL_SLASH)));
    V60_I(0x139FE2, "OR.W 0x13B38A, r7", v60_or32_r(cpu.r[7], mox_read32(SMALL_SLASH + 4)));
    V60_RET(0x139FE3);
}
