// The bookkeeping pages and the bookkeeping clear screen: the battery-kept
// block at the top of shared RAM shown on two pages (coin counters, plays,
// clocks, average, longest and shortest play and the share of play time;
// plays by duration as bars), and its reset to the ROM defaults after a
// confirmation.
//
// Every number is decimal, right-aligned against the cell before the one
// named. A time prints as fields of three cells: seconds ending at the cell
// named, minutes 3 columns left, hours 6, days 9; the separators are the
// caption's.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_130B46);  // text record erase
V60_EXTERN(sub_133453);  // bookkeeping reset
V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_13A085);
V60_EXTERN(sub_13A1F7);
V60_EXTERN(sub_13A2AF);
V60_EXTERN(sub_13A2BC);
V60_EXTERN(sub_13A2C8);
V60_EXTERN(sub_13A2DC);
V60_EXTERN(sub_13A30A);
V60_EXTERN(sub_13A4C2);
V60_EXTERN(sub_13A4CC);
V60_EXTERN(sub_13A4E8);
V60_EXTERN(sub_13A51C);
V60_EXTERN(sub_13A54D);
V60_EXTERN(sub_13A55F);
V60_EXTERN(sub_13A58D);
V60_EXTERN(sub_13A5A0);

namespace {

// 0x13A004 draws page 1 with the second prompt (auto-advance forced on, its
// old value kept in test_work_byte) and runs into 0x13A032, which waits for
// test to turn to page 2.
void page1(uint32_t entry) {
    if (entry == BOOK_PAGE1_STATE) goto L13A032;
    V60_CALL(0x13A004, 0x13A005, sub_1305C0);
    V60_I(0x13A005, "MOV.W #0x13B38E, r10", cpu.r[10] = BOOK_PAGE1_TEXT);
    V60_CALL(0x13A006, 0x13A007, sub_13A55F);
    V60_CALL(0x13A007, 0x13A008, sub_13A085);
    V60_I(0x13A008, "MOV.B test_auto_advance, test_work_byte", v60_move8(TEST_WORK_BYTE, TEST_AUTO_ADVANCE));
    V60_I(0x13A009, "OR.B #1, test_auto_advance", v60_or8_m(TEST_AUTO_ADVANCE, 1));
    V60_CALL(0x13A00A, 0x13A00B, sub_13A4CC);
    V60_I(0x13A00B, "MOV.W #0x13A032, test_state", mox_write32(TEST_STATE, BOOK_PAGE1_STATE));
L13A032:
    V60_I(0x13A032, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x13A033, BE, L13A035);
    V60_I(0x13A034, "MOV.W #0x13A048, test_state", mox_write32(TEST_STATE, BOOK_PAGE2_ENTRY));
L13A035:
    V60_JMP(0x13A035, sub_13A4E8);
}

// 0x13A048 draws page 2 with auto-advance restored and runs into 0x13A070,
// which waits for test to go back to the menu.
void page2(uint32_t entry) {
    if (entry == BOOK_PAGE2_STATE) goto L13A070;
    V60_CALL(0x13A048, 0x13A049, sub_1305C0);
    V60_I(0x13A049, "MOV.W #0x13B506, r10", cpu.r[10] = BOOK_PAGE2_TEXT);
    V60_CALL(0x13A04A, 0x13A04B, sub_13A55F);
    V60_CALL(0x13A04B, 0x13A04C, sub_13A1F7);
    V60_I(0x13A04C, "MOV.B test_work_byte, test_auto_advance", v60_move8(TEST_AUTO_ADVANCE, TEST_WORK_BYTE));
    V60_CALL(0x13A04D, 0x13A04E, sub_13A4CC);
    V60_I(0x13A04E, "MOV.W #0x13A070, test_state", mox_write32(TEST_STATE, BOOK_PAGE2_STATE));
L13A070:
    V60_I(0x13A070, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x13A071, BE, L13A073);
    V60_I(0x13A072, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
L13A073:
    V60_JMP(0x13A073, sub_13A4E8);
}

// Chute 3 or 4 of page 1 at pc (ten instructions; the code after them
// continues at pc + 10): r2 counts down; while it stays not negative the
// chute's counter at r19 + field is printed ending at column 30 of the row
// and added to r3, otherwise the chute's caption at column 12 is re-coloured
// with attribute 0 and nothing printed.
[[nodiscard]] bool chute_line(uint32_t pc, uint32_t field, uint32_t row) {
    V60_I(pc, "SUB.B #1, r2", v60_sub8_r(cpu.r[2], 1));
    V60_I(pc + 1, "BP .+5", (void)0);
    if (v60_n()) {
        V60_I(pc + 2, "MOV.W #0, r0", cpu.r[0] = 0);
        V60_I(pc + 3, "MOV.W #cell, r10", cpu.r[10] = text_cell(row, 12));
        V60_HCALL(pc + 4, pc + 5, sub_13A5A0);
        V60_I(pc + 5, "BR .+4", (void)0);
        return true;
    }
    V60_I(pc + 6, "MOVZ.HW field[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + field));
    V60_I(pc + 7, "ADD.W r0, r3", v60_add32_r(cpu.r[3], cpu.r[0]));
    V60_I(pc + 8, "MOV.W #cell, r10", cpu.r[10] = text_cell(row, 30));
    V60_HCALL(pc + 9, pc + 10, sub_13A58D);
    return true;
}

}  // namespace

// Bookkeeping, page 1 (a menu item): the caption and the block's values,
// the second prompt; then its frame state.
V60_ENTRY(sub_13A004) { page1(0x13A004); }

// Page 1 frame: page 2 on test, the prompt's blink.
V60_ENTRY(sub_13A032) { page1(BOOK_PAGE1_STATE); }

// Bookkeeping, page 2: the caption and the bars, the prompt of the restored
// auto-advance mode; then its frame state.
V60_ENTRY(sub_13A048) { page2(0x13A048); }

// Page 2 frame: the menu on test, the prompt's blink.
V60_ENTRY(sub_13A070) { page2(BOOK_PAGE2_STATE); }

// Page 1's values: the chutes of the cabinet type and chute setting and
// their sum, the two coin handler counters and their sum, the plays, the
// uptime and play time, the average play (with plays counted), the longest
// and (when there is one) the shortest play, and the share of play time in
// tenths of a percent (with an uptime).
V60_ENTRY(sub_13A085) {
    V60_I(0x13A085, "MOV.W #0x701F00, r19", cpu.r[19] = BOOKKEEPING_BLOCK);
    // r2 = 0xFD + the cabinet type (+ 3 with separate chutes): chute 3 shows
    // from 1 on, chute 4 from 2 on.
    V60_I(0x13A086, "MOV.B #0xFD, r2", v60_set8(cpu.r[2], 0xFD));
    V60_I(0x13A087, "ADD.B setting_cabinet_type, r2", v60_add8_r(cpu.r[2], mox_read8(SETTING_CABINET_TYPE)));
    V60_I(0x13A088, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x13A089, BE, L13A08B);
    V60_I(0x13A08A, "ADD.B #3, r2", v60_add8_r(cpu.r[2], 3));
L13A08B:
    V60_I(0x13A08B, "MOVZ.HW 6[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + 6));
    V60_I(0x13A08C, "MOV.W r0, r3", cpu.r[3] = cpu.r[0]);
    V60_I(0x13A08D, "MOV.W #0x31F2BC, r10", cpu.r[10] = text_cell(5, 30));
    V60_CALL(0x13A08E, 0x13A08F, sub_13A58D);
    V60_I(0x13A08F, "MOVZ.HW 8[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + 8));
    V60_I(0x13A090, "ADD.W r0, r3", v60_add32_r(cpu.r[3], cpu.r[0]));
    V60_I(0x13A091, "MOV.W #0x31F33C, r10", cpu.r[10] = text_cell(6, 30));
    V60_CALL(0x13A092, 0x13A093, sub_13A58D);
    V60_GO(chute_line(0x13A093, 10, 7));
    V60_GO(chute_line(0x13A09D, 12, 8));
    V60_I(0x13A0A7, "MOV.W r3, r0", cpu.r[0] = cpu.r[3]);
    V60_I(0x13A0A8, "MOV.W #0x31F4BC, r10", cpu.r[10] = text_cell(9, 30));
    V60_CALL(0x13A0A9, 0x13A0AA, sub_13A2AF);
    // The coin handler's two counters and their sum, then the plays.
    V60_I(0x13A0AA, "MOVZ.HW 2[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + 2));
    V60_I(0x13A0AB, "MOV.W r0, r3", cpu.r[3] = cpu.r[0]);
    V60_I(0x13A0AC, "MOV.W #0x31F5BC, r10", cpu.r[10] = text_cell(11, 30));
    V60_CALL(0x13A0AD, 0x13A0AE, sub_13A2AF);
    V60_I(0x13A0AE, "MOVZ.HW 4[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + 4));
    V60_I(0x13A0AF, "ADD.W r0, r3", v60_add32_r(cpu.r[3], cpu.r[0]));
    V60_I(0x13A0B0, "MOV.W #0x31F63C, r10", cpu.r[10] = text_cell(12, 30));
    V60_CALL(0x13A0B1, 0x13A0B2, sub_13A2AF);
    V60_I(0x13A0B2, "MOV.W r3, r0", cpu.r[0] = cpu.r[3]);
    V60_I(0x13A0B3, "MOV.W #0x31F6BC, r10", cpu.r[10] = text_cell(13, 30));
    V60_CALL(0x13A0B4, 0x13A0B5, sub_13A2AF);
    V60_I(0x13A0B5, "MOVZ.HW 14[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + 14));
    V60_I(0x13A0B6, "MOV.W #0x31F7BC, r10", cpu.r[10] = text_cell(15, 30));
    V60_CALL(0x13A0B7, 0x13A0B8, sub_13A2AF);
    // Uptime and play time with their days.
    V60_I(0x13A0B8, "MOVEA.W 16[r19], r11", cpu.r[11] = cpu.r[19] + 16);
    V60_I(0x13A0B9, "MOV.W #0x31F8C4, r12", cpu.r[12] = text_cell(17, 34));
    V60_CALL(0x13A0BA, 0x13A0BB, sub_13A2BC);
    V60_I(0x13A0BB, "MOVEA.W 22[r19], r11", cpu.r[11] = cpu.r[19] + 22);
    V60_I(0x13A0BC, "MOV.W #0x31F944, r12", cpu.r[12] = text_cell(18, 34));
    V60_CALL(0x13A0BD, 0x13A0BE, sub_13A2BC);
    // The average play, only with plays counted: its seconds, minutes and
    // hours made in 4 bytes on the stack.
    V60_I(0x13A0BE, "CMP.H #0, 14[r19]", v60_cmp16_m(cpu.r[19] + 14, 0));
    V60_B(0x13A0BF, BE, L13A0CB);
    V60_I(0x13A0C0, "MOVEA.W 28[r19], r10", cpu.r[10] = cpu.r[19] + 28);
    V60_CALL(0x13A0C1, 0x13A0C2, sub_13A2DC);
    V60_I(0x13A0C2, "MOVZ.HW 14[r19], r1", cpu.r[1] = mox_read16(cpu.r[19] + 14));
    V60_I(0x13A0C3, "DIVU.W r1, r0", v60_divu32_r(cpu.r[0], cpu.r[1]));
    V60_I(0x13A0C4, "SUB.W #4, r31", v60_sub32_r(cpu.r[31], 4));
    V60_I(0x13A0C5, "MOV.W r31, r10", cpu.r[10] = cpu.r[31]);
    V60_CALL(0x13A0C6, 0x13A0C7, sub_13A30A);
    V60_I(0x13A0C7, "MOV.W r31, r11", cpu.r[11] = cpu.r[31]);
    V60_I(0x13A0C8, "MOV.W #0x31F9C4, r12", cpu.r[12] = text_cell(19, 34));
    V60_CALL(0x13A0C9, 0x13A0CA, sub_13A2C8);
    V60_I(0x13A0CA, "ADD.W #4, r31", v60_add32_r(cpu.r[31], 4));
L13A0CB:
    // Longest play; shortest play unless marked empty.
    V60_I(0x13A0CB, "MOVEA.W 34[r19], r11", cpu.r[11] = cpu.r[19] + 34);
    V60_I(0x13A0CC, "MOV.W #0x31FA44, r12", cpu.r[12] = text_cell(20, 34));
    V60_CALL(0x13A0CD, 0x13A0CE, sub_13A2C8);
    V60_I(0x13A0CE, "TEST.H 40[r19]", v60_test16(mox_read16(cpu.r[19] + 40)));
    V60_B(0x13A0CF, BN, L13A0D3);
    V60_I(0x13A0D0, "MOVEA.W 40[r19], r11", cpu.r[11] = cpu.r[19] + 40);
    V60_I(0x13A0D1, "MOV.W #0x31FAC4, r12", cpu.r[12] = text_cell(21, 34));
    V60_CALL(0x13A0D2, 0x13A0D3, sub_13A2C8);
L13A0D3:
    // The share: play seconds x 1000 (32 bits) / uptime seconds, in tenths.
    V60_I(0x13A0D3, "MOVEA.W 16[r19], r10", cpu.r[10] = cpu.r[19] + 16);
    V60_CALL(0x13A0D4, 0x13A0D5, sub_13A2DC);
    V60_I(0x13A0D5, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x13A0D6, BNE, L13A0D8);
    V60_RET(0x13A0D7);
L13A0D8:
    V60_I(0x13A0D8, "MOV.W r0, r2", cpu.r[2] = cpu.r[0]);
    V60_I(0x13A0D9, "MOVEA.W 22[r19], r10", cpu.r[10] = cpu.r[19] + 22);
    V60_CALL(0x13A0DA, 0x13A0DB, sub_13A2DC);
    V60_I(0x13A0DB, "MULU.W #1000, r0", v60_mulu32_r(cpu.r[0], 1000));
    V60_I(0x13A0DC, "DIVU.W r2, r0", v60_divu32_r(cpu.r[0], cpu.r[2]));
    V60_I(0x13A0DD, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x13A0DE, "DIVUX #10, r0", v60_divux(10, 0, 0));
    V60_I(0x13A0DF, "ADD.H #0x0430, r1", v60_add16_r(cpu.r[1], 0x0430));
    V60_I(0x13A0E0, "MOV.H r1, 0x31FB3C", mox_write16(text_cell(22, 30), uint16_t(cpu.r[1])));
    V60_I(0x13A0E1, "MOV.H #0x042E, 0x31FB3A", mox_write16(text_cell(22, 29), 0x042E));
    V60_I(0x13A0E2, "MOV.W #0x31FB3A, r10", cpu.r[10] = text_cell(22, 29));
    V60_JMP(0x13A0E3, sub_13A58D);
}

// Page 2's values: the twelve duration classes with bars of up to 20 cells
// scaled by the largest class, the average of the 48-bit sum by its count
// (0 without a count) and two further values, the second 0 with bit 15 set.
V60_ENTRY(sub_13A1F7) {
    V60_I(0x13A1F7, "MOV.W #0x701F00, r19", cpu.r[19] = BOOKKEEPING_BLOCK);
    // r2 = the largest class.
    V60_I(0x13A1F8, "MOV.W #0, r2", cpu.r[2] = 0);
    V60_I(0x13A1F9, "MOVEA.W 60[r19], r3", cpu.r[3] = cpu.r[19] + 60);
    V60_I(0x13A1FA, "MOV.W #12, r4", cpu.r[4] = 12);
L13A1FB:
    V60_I(0x13A1FB, "MOVZ.HW [r3+], r0", cpu.r[0] = mox_read16(v60_post(3, 2)));
    V60_I(0x13A1FC, "CMP.W r0, r2", v60_cmp32(cpu.r[2], cpu.r[0]));
    V60_B(0x13A1FD, BNL, L13A1FF);
    V60_I(0x13A1FE, "MOV.W r0, r2", cpu.r[2] = cpu.r[0]);
L13A1FF:
    V60_I(0x13A1FF, "SUB.W #1, r4", v60_sub32_r(cpu.r[4], 1));
    V60_B(0x13A200, BNE, L13A1FB);
    // The scale 20 x 65536 / largest, 0 when all are 0.
    V60_I(0x13A201, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x13A202, BE, L13A206);
    V60_I(0x13A203, "MOV.W #0x140000, r0", cpu.r[0] = 0x140000);
    V60_I(0x13A204, "DIVU.W r2, r0", v60_divu32_r(cpu.r[0], cpu.r[2]));
    V60_I(0x13A205, "MOV.W r0, r2", cpu.r[2] = cpu.r[0]);
L13A206:
    // Row 6 + j: class j ending at column 18, its bar from there.
    V60_I(0x13A206, "MOVEA.W 60[r19], r3", cpu.r[3] = cpu.r[19] + 60);
    V60_I(0x13A207, "MOV.W #0x31F324, r4", cpu.r[4] = text_cell(6, 18));
    V60_I(0x13A208, "MOV.W #12, r5", cpu.r[5] = 12);
L13A209:
    V60_I(0x13A209, "MOVZ.HW [r3+], r0", cpu.r[0] = mox_read16(v60_post(3, 2)));
    V60_I(0x13A20A, "MOV.W r0, r6", cpu.r[6] = cpu.r[0]);
    V60_I(0x13A20B, "MOV.W r4, r10", cpu.r[10] = cpu.r[4]);
    V60_CALL(0x13A20C, 0x13A20D, sub_13A58D);
    V60_I(0x13A20D, "MULU.W r2, r6", v60_mulu32_r(cpu.r[6], cpu.r[2]));
    V60_I(0x13A20E, "ADD.W #0x8000, r6", v60_add32_r(cpu.r[6], 0x8000));
    V60_I(0x13A20F, "SHL.W #-16, r6", v60_shl32_r(cpu.r[6], -16));
    V60_B(0x13A210, BE, L13A215);
    V60_I(0x13A211, "MOV.W r4, r10", cpu.r[10] = cpu.r[4]);
L13A212:
    V60_I(0x13A212, "MOV.H #0x0401, [r10+]", mox_write16(v60_post(10, 2), 0x0401));
    V60_I(0x13A213, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_B(0x13A214, BNE, L13A212);
L13A215:
    V60_I(0x13A215, "ADD.W #128, r4", v60_add32_r(cpu.r[4], 128));
    V60_I(0x13A216, "SUB.W #1, r5", v60_sub32_r(cpu.r[5], 1));
    V60_B(0x13A217, BNE, L13A209);
    // The average: high part 0x701F32 and low long 0x701F2E over the count.
    V60_I(0x13A218, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x13A219, "MOVZ.HW 44[r19], r2", cpu.r[2] = mox_read16(cpu.r[19] + 44));
    V60_I(0x13A21A, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x13A21B, BE, L13A21F);
    V60_I(0x13A21C, "MOV.W 46[r19], r0", cpu.r[0] = mox_read32(cpu.r[19] + 46));
    V60_I(0x13A21D, "MOVZ.HW 50[r19], r1", cpu.r[1] = mox_read16(cpu.r[19] + 50));
    V60_I(0x13A21E, "DIVUX r2, r0", v60_divux(cpu.r[2], 0, 0));
L13A21F:
    V60_I(0x13A21F, "MOV.W #0x31FA40, r10", cpu.r[10] = text_cell(20, 32));
    V60_CALL(0x13A220, 0x13A221, sub_13A58D);
    V60_I(0x13A221, "MOVZ.HW 52[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + 52));
    V60_I(0x13A222, "MOV.W #0x31FAC0, r10", cpu.r[10] = text_cell(21, 32));
    V60_CALL(0x13A223, 0x13A224, sub_13A58D);
    V60_I(0x13A224, "MOVZ.HW 56[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + 56));
    V60_I(0x13A225, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x13A226, BP, L13A228);
    V60_I(0x13A227, "MOV.W #0, r0", cpu.r[0] = 0);
L13A228:
    V60_I(0x13A228, "MOV.W #0x31FB40, r10", cpu.r[10] = text_cell(22, 32));
    V60_JMP(0x13A229, sub_13A58D);
}

// A count ending at r10 (r0): with 0 or 1 the cell five columns left of its
// digit is blanked first.
V60_ENTRY(sub_13A2AF) {
    V60_I(0x13A2AF, "CMP.W #1, r0", v60_cmp32(cpu.r[0], 1));
    V60_B(0x13A2B0, BH, L13A2B2);
    V60_I(0x13A2B1, "MOV.H #0, -12[r10]", mox_write16(cpu.r[10] - 12, 0));
L13A2B2:
    V60_JMP(0x13A2B2, sub_13A58D);
}

// A whole time record at r11: seconds, minutes and hours from r12 leftward,
// then its days halfword.
V60_ENTRY(sub_13A2BC) {
    V60_CALL(0x13A2BC, 0x13A2BD, sub_13A2C8);
    V60_I(0x13A2BD, "MOVZ.HW [r11], r0", cpu.r[0] = mox_read16(cpu.r[11]));
    V60_I(0x13A2BE, "MOV.W r12, r10", cpu.r[10] = cpu.r[12]);
    V60_JMP(0x13A2BF, sub_13A58D);
}

namespace {

// One time field at pc (four instructions): the byte at r11 (r11 moves on)
// ending at r12, then r12 three cells left.
[[nodiscard]] bool time_field(uint32_t pc) {
    V60_I(pc, "MOVZ.BW [r11+], r0", cpu.r[0] = mox_read8(v60_post(11, 1)));
    V60_I(pc + 1, "MOV.W r12, r10", cpu.r[10] = cpu.r[12]);
    V60_HCALL(pc + 2, pc + 3, sub_13A58D);
    V60_I(pc + 3, "SUB.W #6, r12", v60_sub32_r(cpu.r[12], 6));
    return true;
}

}  // namespace

// Seconds, minutes and hours, the three bytes from r11, ending at r12, r12 -
// 6 and r12 - 12; r11 moves 3 on, r12 18 left.
V60_ENTRY(sub_13A2C8) {
    V60_GO(time_field(0x13A2C8));
    V60_GO(time_field(0x13A2CC));
    V60_GO(time_field(0x13A2D0));
    V60_RET(0x13A2D4);
}

// The seconds of the time record at r10 into r0: ((days x 24 + hours) x 60 +
// minutes) x 60 + seconds, in 32 bits; r10 ends back at the record.
V60_ENTRY(sub_13A2DC) {
    V60_I(0x13A2DC, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x13A2DD, "ADD.W #3, r10", v60_add32_r(cpu.r[10], 3));
    V60_I(0x13A2DE, "MOVZ.HW [r10], r0", cpu.r[0] = mox_read16(cpu.r[10]));
    V60_I(0x13A2DF, "MULU.W #24, r0", v60_mulu32_r(cpu.r[0], 24));
    V60_I(0x13A2E0, "MOVZ.BW [-r10], r1", cpu.r[1] = mox_read8(v60_pre(10, 1)));
    V60_I(0x13A2E1, "ADD.W r1, r0", v60_add32_r(cpu.r[0], cpu.r[1]));
    V60_I(0x13A2E2, "MULU.W #60, r0", v60_mulu32_r(cpu.r[0], 60));
    V60_I(0x13A2E3, "MOVZ.BW [-r10], r1", cpu.r[1] = mox_read8(v60_pre(10, 1)));
    V60_I(0x13A2E4, "ADD.W r1, r0", v60_add32_r(cpu.r[0], cpu.r[1]));
    V60_I(0x13A2E5, "MULU.W #60, r0", v60_mulu32_r(cpu.r[0], 60));
    V60_I(0x13A2E6, "MOVZ.BW [-r10], r1", cpu.r[1] = mox_read8(v60_pre(10, 1)));
    V60_I(0x13A2E7, "ADD.W r1, r0", v60_add32_r(cpu.r[0], cpu.r[1]));
    V60_I(0x13A2E8, "POP r1", cpu.r[1] = v60_pop());
    V60_RET(0x13A2E9);
}

// r0 seconds as the bytes seconds, minutes and hours at r10 (r10 moves 3
// on); the hours are the whole remaining hours, kept in one byte.
V60_ENTRY(sub_13A30A) {
    V60_I(0x13A30A, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x13A30B, "DIVUX #60, r0", v60_divux(60, 0, 0));
    V60_I(0x13A30C, "MOV.B r1, [r10+]", mox_write8(v60_post(10, 1), uint8_t(cpu.r[1])));
    V60_I(0x13A30D, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x13A30E, "DIVUX #60, r0", v60_divux(60, 0, 0));
    V60_I(0x13A30F, "MOV.B r1, [r10+]", mox_write8(v60_post(10, 1), uint8_t(cpu.r[1])));
    V60_I(0x13A310, "MOV.B r0, [r10+]", mox_write8(v60_post(10, 1), uint8_t(cpu.r[0])));
    V60_RET(0x13A311);
}

namespace {

// 0x13A328 draws the clear screen with the marker on the row 12 choice
// (keep) and runs into 0x13A34F, its frame state: service moves the marker
// between rows 12 and 10 (bit 1 of test_auto_advance), test acts on the
// choice: the menu, or the block's reset and the message.
void clear_screen(uint32_t entry) {
    if (entry == BOOK_CLEAR_STATE) goto L13A34F;
    V60_CALL(0x13A328, 0x13A329, sub_1305C0);
    V60_I(0x13A329, "MOV.W #0x13B600, r10", cpu.r[10] = BOOK_CLEAR_TEXT);
    V60_CALL(0x13A32A, 0x13A32B, sub_13A55F);
    V60_CALL(0x13A32B, 0x13A32C, sub_13A4C2);
    V60_I(0x13A32C, "MOV.W #0x31F618, r10", cpu.r[10] = BOOK_CLEAR_MARKER);
    V60_CALL(0x13A32D, 0x13A32E, sub_13A51C);
    V60_I(0x13A32E, "MOV.W #0x13A34F, test_state", mox_write32(TEST_STATE, BOOK_CLEAR_STATE));
L13A34F:
    V60_I(0x13A34F, "TEST1 #0, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 0));
    V60_B(0x13A350, BE, L13A356);
    V60_CALL(0x13A351, 0x13A352, sub_13A54D);
    V60_I(0x13A352, "NOT1 #1, test_auto_advance", v60_not1(TEST_AUTO_ADVANCE, 1));
    V60_I(0x13A353, "MOV.W test_blink_target, r10", cpu.r[10] = mox_read32(TEST_BLINK_TARGET));
    V60_I(0x13A354, "XOR.W #0x300, r10", v60_xor32_r(cpu.r[10], 0x300));
    V60_CALL(0x13A355, 0x13A356, sub_13A51C);
L13A356:
    V60_I(0x13A356, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x13A357, BE, L13A364);
    V60_I(0x13A358, "CLR1 #1, test_auto_advance", v60_clr1(TEST_AUTO_ADVANCE, 1));
    V60_B(0x13A359, BNC, L13A363);
    // Clear: the marker steady, the defaults, the message; the record
    // behind the message's list is erased.
    V60_I(0x13A35A, "MOV.H #0x0A7F, @test_blink_target", mox_write16(mox_read32(TEST_BLINK_TARGET), MARKER_CELL));
    V60_CALL(0x13A35B, 0x13A35C, sub_133453);
    V60_I(0x13A35C, "MOV.W #0x13B635, r10", cpu.r[10] = BOOK_CLEARED_TEXT);
    V60_CALL(0x13A35D, 0x13A35E, sub_13A55F);
    V60_I(0x13A35E, "MOV.W #0x13B644, r19", cpu.r[19] = MENU_TEXT_MORE);
    V60_CALL(0x13A35F, 0x13A360, sub_130B46);
    V60_CALL(0x13A360, 0x13A361, sub_13A4CC);
    V60_I(0x13A361, "MOV.W #0x13A3BE, test_state", mox_write32(TEST_STATE, BOOK_CLEARED_STATE));
    V60_RET(0x13A362);
L13A363:
    V60_I(0x13A363, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
L13A364:
    V60_JMP(0x13A364, test_marker_blink_step);
}

}  // namespace

// Bookkeeping clear (a menu item): the screen with its two choices, the
// marker on keep; then its frame state.
V60_ENTRY(sub_13A328) { clear_screen(0x13A328); }

// Clear screen frame: service moves the choice, test keeps (menu) or
// resets the block and shows the message; otherwise the marker's blink.
V60_ENTRY(sub_13A34F) { clear_screen(BOOK_CLEAR_STATE); }

// After a clearing: the menu on test, the prompt's blink.
V60_ENTRY(sub_13A3BE) {
    V60_I(0x13A3BE, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x13A3BF, BE, L13A3C1);
    V60_I(0x13A3C0, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
L13A3C1:
    V60_JMP(0x13A3C1, sub_13A4E8);
}
