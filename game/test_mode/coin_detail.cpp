// Test mode's coin detail screen, 416 pixels wide while it is shown: each coin
// rule set on its own (units a credit, the bonus, the units a coin of each
// chute), with a table for each chute of what 1 to 9 coins buy. Item n's
// marker cell is 0x31F208 + the n-th halfword at 0x139D68; item 4 goes back
// to the preset screen. Chute 2's item and table are hidden while each
// player has a coin block of his own.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_130B34);  // string printer
V60_EXTERN(sub_130B5B);  // two hexadecimal digits
V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_139C84);
V60_EXTERN(sub_139E4A);
V60_EXTERN(sub_139E4D);
V60_EXTERN(sub_139E51);
V60_EXTERN(sub_139E5B);
V60_EXTERN(sub_139E74);
V60_EXTERN(sub_139E87);
V60_EXTERN(sub_139E98);
V60_EXTERN(sub_139EB4);
V60_EXTERN(sub_139FBB);
V60_EXTERN(sub_13A51C);

namespace {
void detail_screen();
}  // namespace

// The detail screen, opened by the preset screen's item 3 in its frame: a
// branch to the screen's entry code.
V60_ENTRY(sub_13991A) { V60_JMP(0x13991A, detail_screen); }

namespace {

// The entry code at 0x139BB8: the picture 416 pixels wide (bit 15 of the
// video control register itself), the two table headings with their coin
// digits, the screen's text, every value and table, the cursor on item 4;
// the frame state runs from the next frame on.
void detail_screen() {
    V60_CALL(0x139BB8, 0x139BB9, sub_1305C0);
    V60_I(0x139BB9, "OR.H #0x8000, 0x31FF00", v60_or16_m(VIDEO_REGISTERS, 0x8000));
    V60_I(0x139BBA, "MOV.W #0x13B1C2, r10", cpu.r[10] = COIN_DETAIL_HEADING);
    V60_CALL(0x139BBB, 0x139BBC, sub_139E4A);
    V60_I(0x139BBC, "MOV.W #9, r1", cpu.r[1] = 9);
    V60_CALL(0x139BBD, 0x139BBE, sub_139FBB);
    V60_I(0x139BBE, "MOV.W #0x13B1C2, r10", cpu.r[10] = COIN_DETAIL_HEADING);
    V60_I(0x139BBF, "MOV.H #0x0380, r2", v60_set16(cpu.r[2], 0x0380));
    V60_CALL(0x139BC0, 0x139BC1, sub_139E4D);
    V60_I(0x139BC1, "MOV.W #9, r1", cpu.r[1] = 9);
    V60_CALL(0x139BC2, 0x139BC3, sub_139FBB);
    V60_I(0x139BC3, "MOV.W #0x13B126, r10", cpu.r[10] = COIN_DETAIL_TEXT);
    V60_CALL(0x139BC4, 0x139BC5, sub_139E4A);
    V60_I(0x139BC5, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x139BC6, BE, L139BC9);
    V60_I(0x139BC7, "MOV.W #0x13B20B, r10", cpu.r[10] = COIN_DETAIL_SEPARATE_TEXT);
    V60_CALL(0x139BC8, 0x139BC9, sub_139E4A);
L139BC9:
    V60_CALL(0x139BC9, 0x139BCA, sub_139C84);
    V60_I(0x139BCA, "MOV.B #4, test_work_byte", mox_write8(TEST_WORK_BYTE, 4));
    V60_I(0x139BCB, "MOV.W #0x31FB08, r10", cpu.r[10] = 0x31FB08);
    V60_CALL(0x139BCC, 0x139BCD, sub_13A51C);
    V60_I(0x139BCD, "MOV.W #0x139C2B, test_state", mox_write32(TEST_STATE, COIN_DETAIL_FRAME_STATE));
    V60_RET(0x139BCE);
}

}  // namespace

// The detail screen's frame state: the cursor on service (past item 3 while
// the chutes are separate), the item under it on test, the marker's blink.
V60_ENTRY(sub_139C2B) {
    V60_I(0x139C2B, "TEST1 #0, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 0));
    V60_B(0x139C2C, BE, L139C3C);
    V60_GO(coin_cursor_next(0x139C2D));
    V60_I(0x139C33, "CMP.B #3, r0", v60_cmp8(cpu.r[0], 3));
    V60_B(0x139C34, BNE, L139C38);
    V60_I(0x139C35, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x139C36, BE, L139C38);
    V60_I(0x139C37, "MOV.B #4, r0", v60_set8(cpu.r[0], 4));
L139C38:
    V60_I(0x139C38, "MOV.B r0, test_work_byte", mox_write8(TEST_WORK_BYTE, uint8_t(cpu.r[0])));
    V60_I(0x139C39, "MOVZ.HW 0x139D68[r0*2], r10", cpu.r[10] = mox_read16(COIN_DETAIL_MARKER_OFFSETS + 2 * cpu.r[0]));
    V60_I(0x139C3A, "ADD.W #0x31F208, r10", v60_add32_r(cpu.r[10], 0x31F208));
    V60_CALL(0x139C3B, 0x139C3C, sub_13A51C);
L139C3C:
    V60_I(0x139C3C, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x139C3D, BE, L139C40);
    V60_I(0x139C3E, "MOVZ.BW test_work_byte, r0", cpu.r[0] = mox_read8(TEST_WORK_BYTE));
    V60_CALL_AT(0x139C3F, 0x139C40, mox_read32(COIN_DETAIL_ITEMS + 4 * cpu.r[0]));
L139C40:
    V60_JMP(0x139C40, test_marker_blink_step);
}

// Every value and both tables: the units a credit, the bonus text (with
// the number in it for 2 or more), the units a coin of both chutes, each
// chute's table; chute 2's rows cleared while the chutes are separate.
V60_ENTRY(sub_139C84) {
    V60_I(0x139C84, "MOV.W #0x31F236, r11", cpu.r[11] = 0x31F236);
    V60_I(0x139C85, "MOV.W #0x0400, r1", cpu.r[1] = 0x0400);
    V60_I(0x139C86, "MOV.B #4, 19[r11]", mox_write8(cpu.r[11] + 19, 4));
    V60_I(0x139C87, "MOVZ.BW setting_coin_common, r0", cpu.r[0] = mox_read8(SETTING_COIN_COMMON));
    V60_CALL(0x139C88, 0x139C89, sub_139E5B);
    V60_I(0x139C89, "MOV.W #0x31F32A, r11", cpu.r[11] = 0x31F32A);
    V60_I(0x139C8A, "CMP.B #0, setting_coin_bonus", v60_cmp8_m(SETTING_COIN_BONUS, 0));
    V60_B(0x139C8B, BNE, L139C90);
    V60_I(0x139C8C, "MOV.W #0x13B252, r10", cpu.r[10] = COIN_BONUS_STRINGS + 52);
    V60_I(0x139C8D, "MOV.H #0x0800, r0", v60_set16(cpu.r[0], 0x0800));
    V60_CALL(0x139C8E, 0x139C8F, sub_130B34);
    V60_BR(0x139C8F, L139C9E);
L139C90:
    V60_I(0x139C90, "CMP.B #1, setting_coin_bonus", v60_cmp8_m(SETTING_COIN_BONUS, 1));
    V60_B(0x139C91, BNE, L139C96);
    V60_I(0x139C92, "MOV.W #0x13B238, r10", cpu.r[10] = COIN_BONUS_STRINGS + 26);
    V60_I(0x139C93, "MOV.H #0x0800, r0", v60_set16(cpu.r[0], 0x0800));
    V60_CALL(0x139C94, 0x139C95, sub_130B34);
    V60_BR(0x139C95, L139C9E);
    // Two or more: the text, the number 26 cells back from its end, and the
    // cell 14 cells right of the number in attribute 4.
L139C96:
    V60_I(0x139C96, "MOV.W #0x13B21E, r10", cpu.r[10] = COIN_BONUS_STRINGS);
    V60_I(0x139C97, "MOV.H #0x0A00, r0", v60_set16(cpu.r[0], 0x0A00));
    V60_CALL(0x139C98, 0x139C99, sub_130B34);
    V60_I(0x139C99, "SUB.W #52, r11", v60_sub32_r(cpu.r[11], 52));
    V60_I(0x139C9A, "MOVZ.BW setting_coin_bonus, r0", cpu.r[0] = mox_read8(SETTING_COIN_BONUS));
    V60_I(0x139C9B, "MOV.W #0x0400, r1", cpu.r[1] = 0x0400);
    V60_CALL(0x139C9C, 0x139C9D, sub_130B5B);
    V60_I(0x139C9D, "MOV.B #4, 29[r11]", mox_write8(cpu.r[11] + 29, 4));
L139C9E:
    V60_I(0x139C9E, "MOV.W #0x0400, r1", cpu.r[1] = 0x0400);
    V60_I(0x139C9F, "MOV.W #0x31F546, r11", cpu.r[11] = 0x31F546);
    V60_I(0x139CA0, "MOVZ.BW setting_chute1_value, r0", cpu.r[0] = mox_read8(SETTING_CHUTE1_VALUE));
    V60_CALL(0x139CA1, 0x139CA2, sub_139E51);
    V60_I(0x139CA2, "MOV.W #0x0400, r1", cpu.r[1] = 0x0400);
    V60_I(0x139CA3, "MOV.W #0x31F8C6, r11", cpu.r[11] = 0x31F8C6);
    V60_I(0x139CA4, "MOVZ.BW setting_chute2_value, r0", cpu.r[0] = mox_read8(SETTING_CHUTE2_VALUE));
    V60_CALL(0x139CA5, 0x139CA6, sub_139E51);
    V60_I(0x139CA6, "MOV.W #0x0400, r1", cpu.r[1] = 0x0400);
    V60_CALL(0x139CA7, 0x139CA8, sub_139E74);
    V60_CALL(0x139CA8, 0x139CA9, sub_139E87);
    V60_I(0x139CA9, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x139CAA, BE, L139CB4);
    coin_clear_rows(0x139CAB, 0x31F78C, 6, 44);  // columns 6-49 of rows 15-20
L139CB4:
    V60_RET(0x139CB4);
}

// Item 0: the units a credit 1, 2, ..., 9, 1, then the redraw.
V60_ENTRY(sub_139D72) { coin_setting_step(0x139D72, SETTING_COIN_COMMON, 10, 1, false, sub_139C84); }

// Item 1: the bonus 0, 1 (free play), 2, ..., 9, 0, then the redraw.
V60_ENTRY(sub_139D89) { coin_setting_step(0x139D89, SETTING_COIN_BONUS, 10, 0, true, sub_139C84); }

// Item 2: chute 1's units a coin 1, 2, ..., 9, 1, then the redraw.
V60_ENTRY(sub_139DA0) { coin_setting_step(0x139DA0, SETTING_CHUTE1_VALUE, 10, 1, false, sub_139C84); }

// Item 3: chute 2's units a coin 1, 2, ..., 9, 1, then the redraw.
V60_ENTRY(sub_139DB7) { coin_setting_step(0x139DB7, SETTING_CHUTE2_VALUE, 10, 1, false, sub_139C84); }

// A chute's value: the cell 16 cells left of r11 in attribute 4, then as
// 0x139E5B.
V60_ENTRY(sub_139E51) {
    V60_I(0x139E51, "MOV.B #4, -31[r11]", mox_write8(cpu.r[11] - 31, 4));
    V60_JMP(0x139E52, sub_139E5B);
}

// A value r0 in two digits from r11 with the attribute in r1's bits 8-15,
// and seven cells right of it an S unless the value is 1.
V60_ENTRY(sub_139E5B) {
    V60_I(0x139E5B, "CMP.B #1, r0", v60_cmp8(cpu.r[0], 1));
    V60_B(0x139E5C, BE, L139E5F);
    V60_I(0x139E5D, "MOV.H #0x0A53, 14[r11]", mox_write16(cpu.r[11] + 14, 0x0A53));
    V60_BR(0x139E5E, L139E60);
L139E5F:
    V60_I(0x139E5F, "MOV.H #0, 14[r11]", mox_write16(cpu.r[11] + 14, 0));
L139E60:
    V60_JMP(0x139E60, sub_130B5B);
}

// Chute 1's table: its units a coin, from row 13, column 14, the glyphs
// below character 0xFC.
V60_ENTRY(sub_139E74) {
    V60_I(0x139E74, "MOVZ.BW setting_chute1_value, r15", cpu.r[15] = mox_read8(SETTING_CHUTE1_VALUE));
    V60_I(0x139E75, "MOV.W #0x31F69C, r16", cpu.r[16] = 0x31F69C);
    V60_I(0x139E76, "MOV.W #0x04FC, r17", cpu.r[17] = 0x04FC);
    V60_JMP(0x139E77, sub_139E98);
}

// Chute 2's table: from row 20, column 14, the glyphs below character 0xE1.
V60_ENTRY(sub_139E87) {
    V60_I(0x139E87, "MOVZ.BW setting_chute2_value, r15", cpu.r[15] = mox_read8(SETTING_CHUTE2_VALUE));
    V60_I(0x139E88, "MOV.W #0x04E1, r17", cpu.r[17] = 0x04E1);
    V60_I(0x139E89, "MOV.W #0x31FA1C, r16", cpu.r[16] = 0x31FA1C);
    V60_JMP(0x139E8A, sub_139E98);
}

// One chute's table from r16 (r15 its units a coin, r17 the characters):
// in free play the free-play text and ten cleared cells, otherwise the
// credit cells of 1 to 9 coins.
V60_ENTRY(sub_139E98) {
    V60_I(0x139E98, "MOVZ.BW setting_coin_common, r13", cpu.r[13] = mox_read8(SETTING_COIN_COMMON));
    V60_I(0x139E99, "MOVZ.BW setting_coin_bonus, r14", cpu.r[14] = mox_read8(SETTING_COIN_BONUS));
    V60_I(0x139E9A, "CMP.W #1, r14", v60_cmp32(cpu.r[14], 1));
    V60_B(0x139E9B, BNE, L139EA6);
    V60_I(0x139E9C, "MOV.W #0x13B238, r10", cpu.r[10] = COIN_FREE_PLAY_STRING);
    V60_I(0x139E9D, "MOV.W r16, r11", cpu.r[11] = cpu.r[16]);
    V60_I(0x139E9E, "MOV.H #0x0800, r0", v60_set16(cpu.r[0], 0x0800));
    V60_CALL(0x139E9F, 0x139EA0, sub_130B34);
    V60_I(0x139EA0, "MOV.W #0, [r11+]", mox_write32(v60_post(11, 4), 0));
    V60_I(0x139EA1, "MOV.W #0, [r11+]", mox_write32(v60_post(11, 4), 0));
    V60_I(0x139EA2, "MOV.W #0, [r11+]", mox_write32(v60_post(11, 4), 0));
    V60_I(0x139EA3, "MOV.W #0, [r11+]", mox_write32(v60_post(11, 4), 0));
    V60_I(0x139EA4, "MOV.W #0, [r11+]", mox_write32(v60_post(11, 4), 0));
    V60_RET(0x139EA5);
L139EA6:
    V60_I(0x139EA6, "MOV.W #0, r8", cpu.r[8] = 0);
    V60_I(0x139EA7, "MOV.W #0, r9", cpu.r[9] = 0);
    V60_I(0x139EA8, "MOV.B #0, r19", v60_set8(cpu.r[19], 0));
    V60_I(0x139EA9, "MOV.W #9, r12", cpu.r[12] = 9);
    V60_JMP(0x139EAA, sub_139EB4);
}

// Column digits: r1 digits '1' upward every four cells, from three cells
// after r11, in the attribute of r0's bits 8-15.
V60_ENTRY(sub_139FBB) {
    V60_I(0x139FBB, "MOV.B #0x31, r0", v60_set8(cpu.r[0], 0x31));
    V60_I(0x139FBC, "ADD.W #6, r11", v60_add32_r(cpu.r[11], 6));
L139FBD:
    V60_I(0x139FBD, "MOV.H r0, [r11]", mox_write16(cpu.r[11], uint16_t(cpu.r[0])));
    V60_I(0x139FBE, "ADD.W #8, r11", v60_add32_r(cpu.r[11], 8));
    V60_I(0x139FBF, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x139FC0, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x139FC1, BNE, L139FBD);
    V60_RET(0x139FC2);
}

// A coin setting one step on, stored, and a branch to the screen's redraw.
void coin_setting_step(uint32_t pc, uint32_t setting, uint8_t limit, uint8_t restart, bool unsigned_limit,
                       void (*redraw)()) {
    V60_I(pc, "MOVZ.BW setting, r0", cpu.r[0] = mox_read8(setting));
    V60_I(pc + 1, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(pc + 2, "CMP.B #limit, r0", v60_cmp8(cpu.r[0], limit));
    if (unsigned_limit)
        V60_I(pc + 3, "BL .+2", (void)0);
    else
        V60_I(pc + 3, "BLT .+2", (void)0);
    if (!(unsigned_limit ? v60_l() : v60_lt())) V60_I(pc + 4, "MOV.B #restart, r0", v60_set8(cpu.r[0], restart));
    V60_I(pc + 5, "MOV.B r0, setting", mox_write8(setting, uint8_t(cpu.r[0])));
    V60_JMP(pc + 6, redraw);
}
