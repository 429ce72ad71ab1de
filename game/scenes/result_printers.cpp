// The result scene's text printers (strings of plain cells, the lines of a
// player's area, values in colour with the "Pts." suffix) and the ranking of
// the players shown.
#include "game/scenes/result_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_130C11);  // packed decimal
V60_EXTERN(sub_130B63);  // four digits
V60_EXTERN(sub_06385A);  // zero-terminated string (below)
V60_EXTERN(sub_06397C);  // a record's place (below)

namespace {

// The zero-terminated string at r11 from the cell r10, each byte a cell
// with attribute 0: six instructions from pc, the last a RET.
void plain_string(uint32_t pc) {
    for (;;) {
        V60_I(pc, "MOVZ.BW [r11+], r0", cpu.r[0] = mox_read8(v60_post(11, 1)));
        V60_I(pc + 1, "TEST.B r0", v60_test8(cpu.r[0]));
        V60_I(pc + 2, "BE pc + 5", {});
        if (v60_e()) break;
        V60_I(pc + 3, "MOV.H r0, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[0])));
        V60_I(pc + 4, "BR pc", {});
    }
    V60_RET(pc + 5);
}

// r10 = the player's text area + line: two instructions.
void line_cell(uint32_t pc, uint32_t reg, uint32_t line) {
    V60_I(pc, "MOV.W 20[r21], rN", cpu.r[reg] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    V60_I(pc + 1, "ADD.W #line, rN", v60_add32_r(cpu.r[reg], line));
}

// Eight cells of a line cleared as four longs: seven instructions, the last
// a RET.
void clear_line(uint32_t pc, uint32_t line) {
    line_cell(pc, 10, line);
    for (uint32_t k = 0; k < 4; k++)
        V60_I(pc + 2 + k, "MOV.W #0, k[r10]", mox_write32(cpu.r[10] + 4 * k, 0));
    V60_RET(pc + 6);
}

// The packed decimal in r0 as four digits in attribute word r1 from the
// line's first cell, then "Pts." four cells on: five instructions, the last
// a RET.
void points(uint32_t pc, uint32_t line) {
    line_cell(pc, 11, line);
    V60_CALL(pc + 2, pc + 3, sub_130B63);
    V60_I(pc + 3, "MOV.W #0x06740650, 8[r11]", mox_write32(cpu.r[11] + 8, POINTS_SUFFIX_1));
    V60_I(pc + 4, "MOV.W #0x062E0673, 12[r11]", mox_write32(cpu.r[11] + 12, POINTS_SUFFIX_2));
    V60_RET(pc + 5);
}

}  // namespace

// Prints the zero-terminated string at r11 from the cell r10, a plain cell
// per byte; r11 ends past the 0, r10 after the last cell. Changes r0.
V60_ENTRY(sub_0634DD) { plain_string(0x0634DD); }

// A tally step's label, the string at r11, on line 1 of the player r21's
// text area. Changes r0, r10, r11.
V60_ENTRY(sub_063837) {
    line_cell(0x063837, 10, LINE_LABEL);
    V60_JMP(0x063839, sub_06385A);
}

// The character's name on line 3. Changes r0, r10, r11.
V60_ENTRY(sub_063842) {
    V60_I(0x063842, "MOVZ.BW 18[r21], r11", cpu.r[11] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x063843, "SHL.W #3, r11", v60_shl32_r(cpu.r[11], 3));
    V60_I(0x063844, "ADD.W #0x063880, r11", v60_add32_r(cpu.r[11], CHARACTER_NAMES));
    line_cell(0x063845, 10, LINE_NAME);
    V60_JMP(0x063847, sub_06385A);
}

// As sub_0634DD: the string at r11 from the cell r10. Changes r0.
V60_ENTRY(sub_06385A) { plain_string(0x06385A); }

// Line 3 (the name) cleared: eight cells. Changes r10.
V60_ENTRY(sub_063867) { clear_line(0x063867, LINE_NAME); }

// The signed halfword r0 on line 2: its magnitude in colour 1 when
// negative, else in colour 2, as four decimal digits, then "Pts.". Changes
// r0-r3 and r11.
V60_ENTRY(sub_0638CA) {
    V60_I(0x0638CA, "MOVS.HW r0, r0", cpu.r[0] = v60_sx16(cpu.r[0]));
    V60_I(0x0638CB, "MOV.W #0x400, r1", cpu.r[1] = COLOUR_PLAIN);
    V60_I(0x0638CC, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x0638CD, BP, L0638D0);
    V60_I(0x0638CE, "NEG.W r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x0638CF, "MOV.W #0x200, r1", cpu.r[1] = COLOUR_DEDUCTION);
L0638D0:
    V60_I(0x0638D0, "PUSH r1", v60_push(cpu.r[1]));
    V60_CALL(0x0638D1, 0x0638D2, sub_130C11);
    V60_I(0x0638D2, "POP r1", cpu.r[1] = v60_pop());
    points(0x0638D3, LINE_VALUE);
}

// The result object's total on line 4 in colour 4, then "Pts.". Changes
// r0-r3 and r11.
V60_ENTRY(sub_063900) {
    V60_I(0x063900, "MOVZ.HW 16[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + RESULT_TOTAL));
    V60_CALL(0x063901, 0x063902, sub_130C11);
    V60_I(0x063902, "MOV.W #0x800, r1", cpu.r[1] = COLOUR_TOTAL);
    points(0x063903, LINE_TOTAL);
}

// Line 2 (the value) cleared. Changes r10.
V60_ENTRY(sub_063936) { clear_line(0x063936, LINE_VALUE); }

// Line 4 (the total) cleared. Changes r10.
V60_ENTRY(sub_063941) { clear_line(0x063941, LINE_TOTAL); }

// The ranking: with two or more result objects, the place of every player
// record marked for the scene. Changes r0, r10, r11.
V60_ENTRY(sub_06395A) {
    V60_I(0x06395A, "CMP.B #1, result_player_count", v60_cmp8_m(RESULT_PLAYER_COUNT, 1));
    V60_B(0x06395B, BGT, L06395D);
    V60_RET(0x06395C);
L06395D:
    V60_I(0x06395D, "MOV.W #0x20B400, r10", cpu.r[10] = PLAYER_RECORDS);
L06395E:
    V60_I(0x06395E, "TEST.B 27[r10]", v60_test8(mox_read8(cpu.r[10] + PR_RESULT_ENTRY)));
    V60_B(0x06395F, BE, L063961);
    V60_CALL(0x063960, 0x063961, sub_06397C);
L063961:
    V60_I(0x063961, "ADD.W #256, r10", v60_add32_r(cpu.r[10], PLAYER_RECORD_SIZE));
    V60_I(0x063962, "CMP.W #0x20B800, r10", v60_cmp32(cpu.r[10], PLAYER_RECORDS + 4 * PLAYER_RECORD_SIZE));
    V60_B(0x063963, BL, L06395E);
    V60_RET(0x063964);
}

// The place of the player record r10: 1 plus the marked records (itself
// among them) whose rank value is higher (unsigned), so equal totals share
// a place. Changes r0 and r11.
V60_ENTRY(sub_06397C) {
    V60_I(0x06397C, "MOV.B #1, r0", v60_set8(cpu.r[0], 1));
    V60_I(0x06397D, "MOV.W #0x20B400, r11", cpu.r[11] = PLAYER_RECORDS);
L06397E:
    V60_I(0x06397E, "TEST.B 27[r11]", v60_test8(mox_read8(cpu.r[11] + PR_RESULT_ENTRY)));
    V60_B(0x06397F, BE, L063983);
    V60_I(0x063980, "CMP.H 24[r10], 24[r11]", v60_cmp16_mm(cpu.r[11] + PR_RANK_VALUE, cpu.r[10] + PR_RANK_VALUE));
    V60_B(0x063981, BNH, L063983);
    V60_I(0x063982, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
L063983:
    V60_I(0x063983, "ADD.W #256, r11", v60_add32_r(cpu.r[11], PLAYER_RECORD_SIZE));
    V60_I(0x063984, "CMP.W #0x20B800, r11", v60_cmp32(cpu.r[11], PLAYER_RECORDS + 4 * PLAYER_RECORD_SIZE));
    V60_B(0x063985, BL, L06397E);
    V60_I(0x063986, "MOV.B r0, 26[r10]", mox_write8(cpu.r[10] + PR_PLACE, uint8_t(cpu.r[0])));
    V60_RET(0x063987);
}
