// The preset screen's rows: for a preset, the rest of its line (a headline
// number with its S and the variant letter of the preset's group, in
// columns 39-51) and what a few coins buy on each chute; the custom rows
// with credit cells; the free-play rows. Chute 1's rows are rows 11-13,
// chute 2's rows 16-18, from column 11: the coin count, the label from
// column 13 with an S in column 17, the credits in column 19 with an S in
// column 27.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_130B34);  // string printer
V60_EXTERN(sub_139A59);
V60_EXTERN(sub_139B78);
V60_EXTERN(sub_139EB4);

// A preset's extras and rows (r11 the cell of its number, r1's bits 8-15 the
// attribute 4): the headline (bonus + 1) x chute 1's units / units a credit,
// at least 1; the variant letter; for each chute the smallest coin counts
// that buy whole credits (one row without a bonus; with one, up to two such
// rows and then the first count that earns a bonus unit), the rows left over
// cleared. A bonus of 1 is free play.
V60_ENTRY(sub_13991D) {
    V60_I(0x13991D, "MOVZ.BW coin_preset_values+1, r2", cpu.r[2] = mox_read8(COIN_PRESET_VALUES + 1));
    V60_I(0x13991E, "CMP.B #1, r2", v60_cmp8(cpu.r[2], 1));
    V60_B(0x13991F, BNE, L139921);
    V60_JMP(0x139920, sub_139B78);
L139921:
    V60_I(0x139921, "MOVZ.BW r2, r3", cpu.r[3] = cpu.r[2] & 0xFF);
    V60_I(0x139922, "ADD.B #1, r3", v60_add8_r(cpu.r[3], 1));
    V60_I(0x139923, "MUL.B coin_preset_values+2, r3", v60_mul8_r(cpu.r[3], mox_read8(COIN_PRESET_VALUES + 2)));
    V60_I(0x139924, "DIV.B coin_preset_values, r3", v60_div8_r(cpu.r[3], mox_read8(COIN_PRESET_VALUES)));
    V60_B(0x139925, BNE, L139927);
    V60_I(0x139926, "MOV.B #1, r3", v60_set8(cpu.r[3], 1));
L139927:
    V60_I(0x139927, "CMP.B #1, r3", v60_cmp8(cpu.r[3], 1));
    V60_B(0x139928, BE, L13992B);
    V60_I(0x139929, "MOV.H #0x0A53, 32[r11]", mox_write16(cpu.r[11] + 32, 0x0A53));
    V60_BR(0x13992A, L13992C);
L13992B:
    V60_I(0x13992B, "MOV.H #0, 32[r11]", mox_write16(cpu.r[11] + 32, 0));
L13992C:
    // Its two digits in columns 39-40, the tens a character 0 when there are none.
    V60_I(0x13992C, "MOVZ.BW r3, r4", cpu.r[4] = cpu.r[3] & 0xFF);
    V60_I(0x13992D, "DIVU.B #10, r4", v60_divu8_r(cpu.r[4], 10));
    V60_B(0x13992E, BE, L139930);
    V60_I(0x13992F, "ADD.B #0x30, r4", v60_add8_r(cpu.r[4], 0x30));
L139930:
    V60_I(0x139930, "MOV.B r4, r1", v60_set8(cpu.r[1], cpu.r[4]));
    V60_I(0x139931, "MOV.H r1, 14[r11]", mox_write16(cpu.r[11] + 14, uint16_t(cpu.r[1])));
    V60_I(0x139932, "MOVZ.BW r3, r4", cpu.r[4] = cpu.r[3] & 0xFF);
    V60_I(0x139933, "REMU.B #10, r4", v60_remu8_r(cpu.r[4], 10));
    V60_I(0x139934, "ADD.B #0x30, r4", v60_add8_r(cpu.r[4], 0x30));
    V60_I(0x139935, "MOV.B r4, r1", v60_set8(cpu.r[1], cpu.r[4]));
    V60_I(0x139936, "MOV.H r1, 16[r11]", mox_write16(cpu.r[11] + 16, uint16_t(cpu.r[1])));
    // The variant letter: the group is from the byte before the first one
    // greater than the index up to that one.
    V60_I(0x139937, "MOVZ.BW coin_preset_index, r0", cpu.r[0] = mox_read8(COIN_PRESET_INDEX));
    V60_I(0x139938, "MOV.W #0x13B286, r5", cpu.r[5] = COIN_PRESET_GROUPS);
L139939:
    V60_I(0x139939, "CMP.B r0, [r5+]", v60_cmp8(mox_read8(v60_post(5, 1)), cpu.r[0]));
    V60_B(0x13993A, BLE, L139939);
    V60_I(0x13993B, "MOVZ.BW -2[r5], r7", cpu.r[7] = mox_read8(cpu.r[5] - 2));
    V60_I(0x13993C, "MOVZ.BW -1[r5], r6", cpu.r[6] = mox_read8(cpu.r[5] - 1));
    V60_I(0x13993D, "SUB.B r7, r6", v60_sub8_r(cpu.r[6], cpu.r[7]));
    V60_I(0x13993E, "CMP.B #1, r6", v60_cmp8(cpu.r[6], 1));
    V60_B(0x13993F, BGT, L139944);
    V60_I(0x139940, "MOV.H #0, 34[r11]", mox_write16(cpu.r[11] + 34, 0));
    V60_I(0x139941, "MOV.H #0, 36[r11]", mox_write16(cpu.r[11] + 36, 0));
    V60_I(0x139942, "MOV.H #0, 38[r11]", mox_write16(cpu.r[11] + 38, 0));
    V60_BR(0x139943, L13994A);
L139944:
    V60_I(0x139944, "MOV.H #0x0428, 34[r11]", mox_write16(cpu.r[11] + 34, 0x0428));
    V60_I(0x139945, "SUB.B r7, r0", v60_sub8_r(cpu.r[0], cpu.r[7]));
    V60_I(0x139946, "ADD.B #0x41, r0", v60_add8_r(cpu.r[0], 0x41));
    V60_I(0x139947, "MOV.B r0, r1", v60_set8(cpu.r[1], cpu.r[0]));
    V60_I(0x139948, "MOV.H r1, 36[r11]", mox_write16(cpu.r[11] + 36, uint16_t(cpu.r[1])));
    V60_I(0x139949, "MOV.H #0x0429, 38[r11]", mox_write16(cpu.r[11] + 38, 0x0429));
L13994A:
    // The rows: r2 bonus, r3 units a coin, r4 units, r5 bonus counter, r6
    // rows left, r7 units a credit, r8 credits, r1's low byte the coin count
    // character, r12 the chutes left.
    V60_I(0x13994A, "MOV.W #0x13B26C, r17", cpu.r[17] = COIN_ROW_LABEL);
    V60_I(0x13994B, "MOV.W #0x31F596, r18", cpu.r[18] = 0x31F596);
    V60_I(0x13994C, "MOVZ.BW coin_preset_values, r7", cpu.r[7] = mox_read8(COIN_PRESET_VALUES));
    V60_I(0x13994D, "MOVZ.BW coin_preset_values+2, r3", cpu.r[3] = mox_read8(COIN_PRESET_VALUES + 2));
    V60_I(0x13994E, "MOV.W #2, r12", cpu.r[12] = 2);
L13994F:
    V60_I(0x13994F, "MOV.W #0, r4", cpu.r[4] = 0);
    V60_I(0x139950, "MOV.B #0, r5", v60_set8(cpu.r[5], 0));
    V60_I(0x139951, "MOV.W #3, r6", cpu.r[6] = 3);
    V60_I(0x139952, "MOV.W #0x0430, r1", cpu.r[1] = 0x0430);
L139953:
    V60_I(0x139953, "ADD.B #1, r1", v60_add8_r(cpu.r[1], 1));
    V60_I(0x139954, "ADD.W r3, r4", v60_add32_r(cpu.r[4], cpu.r[3]));
    V60_I(0x139955, "TEST.B r2", v60_test8(cpu.r[2]));
    V60_B(0x139956, BE, L139960);
    V60_I(0x139957, "ADD.B r3, r5", v60_add8_r(cpu.r[5], cpu.r[3]));
    V60_I(0x139958, "MOV.B r5, r8", v60_set8(cpu.r[8], cpu.r[5]));
    V60_I(0x139959, "DIV.B r2, r8", v60_div8_r(cpu.r[8], cpu.r[2]));
    V60_B(0x13995A, BE, L139960);
    // A bonus unit: this count's row ends the chute.
    V60_I(0x13995B, "ADD.B r8, r4", v60_add8_r(cpu.r[4], cpu.r[8]));
    V60_I(0x13995C, "MOV.W r4, r8", cpu.r[8] = cpu.r[4]);
    V60_I(0x13995D, "DIVU.W r7, r8", v60_divu32_r(cpu.r[8], cpu.r[7]));
    V60_CALL(0x13995E, 0x13995F, sub_139A59);
    V60_BR(0x13995F, L13996F);
L139960:
    V60_I(0x139960, "MOV.W r4, r8", cpu.r[8] = cpu.r[4]);
    V60_I(0x139961, "DIVU.W r7, r8", v60_divu32_r(cpu.r[8], cpu.r[7]));
    V60_I(0x139962, "MOV.W r4, r9", cpu.r[9] = cpu.r[4]);
    V60_I(0x139963, "REMU.W r7, r9", v60_remu32_r(cpu.r[9], cpu.r[7]));
    V60_B(0x139964, BNE, L139953);
    V60_I(0x139965, "TEST.B r2", v60_test8(cpu.r[2]));
    V60_B(0x139966, BNE, L139969);
    V60_CALL(0x139967, 0x139968, sub_139A59);
    V60_BR(0x139968, L13996F);
    // Whole credits with a bonus: a row, but the last row is the bonus row's.
L139969:
    V60_I(0x139969, "CMP.W #1, r6", v60_cmp32(cpu.r[6], 1));
    V60_B(0x13996A, BE, L139953);
    V60_CALL(0x13996B, 0x13996C, sub_139A59);
    V60_I(0x13996C, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_B(0x13996D, BNE, L139953);
    V60_BR(0x13996E, L139979);
    // The rows left over: 18 cells each.
L13996F:
    V60_I(0x13996F, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
L139970:
    V60_B(0x139970, BE, L139979);
    V60_I(0x139971, "MOV.W r18, r0", cpu.r[0] = cpu.r[18]);
    V60_I(0x139972, "MOV.W #18, r9", cpu.r[9] = 18);
L139973:
    V60_I(0x139973, "MOV.H #0, [r0+]", mox_write16(v60_post(0, 2), 0));
    V60_I(0x139974, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x139975, BNE, L139973);
    V60_I(0x139976, "ADD.W #128, r18", v60_add32_r(cpu.r[18], 128));
    V60_I(0x139977, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_BR(0x139978, L139970);
    // Then chute 2, two rows further down.
L139979:
    V60_I(0x139979, "SUB.W #1, r12", v60_sub32_r(cpu.r[12], 1));
    V60_B(0x13997A, BE, L13997E);
    V60_I(0x13997B, "ADD.W #256, r18", v60_add32_r(cpu.r[18], 256));
    V60_I(0x13997C, "MOVZ.BW coin_preset_values+3, r3", cpu.r[3] = mox_read8(COIN_PRESET_VALUES + 3));
    V60_BR(0x13997D, L13994F);
L13997E:
    V60_RET(0x13997E);
}

// One preset row at r18 (r1's low byte the coin count character with
// attribute 4 above it, r8 the credits, r17 the label): the label, the
// coin count, S cells for counts and credits other than 1, the credits'
// digit; r18 a row lower.
V60_ENTRY(sub_139A59) {
    V60_I(0x139A59, "MOV.W r17, r10", cpu.r[10] = cpu.r[17]);
    V60_I(0x139A5A, "MOVEA.W 4[r18], r11", cpu.r[11] = cpu.r[18] + 4);
    V60_I(0x139A5B, "MOV.H #0x0A00, r0", v60_set16(cpu.r[0], 0x0A00));
    V60_CALL(0x139A5C, 0x139A5D, sub_130B34);
    V60_I(0x139A5D, "CMP.B #0x31, r1", v60_cmp8(cpu.r[1], 0x31));
    V60_B(0x139A5E, BE, L139A60);
    V60_I(0x139A5F, "MOV.H #0x0A53, 12[r18]", mox_write16(cpu.r[18] + 12, 0x0A53));
L139A60:
    V60_I(0x139A60, "MOV.H r1, [r18]", mox_write16(cpu.r[18], uint16_t(cpu.r[1])));
    V60_I(0x139A61, "CMP.W #1, r8", v60_cmp32(cpu.r[8], 1));
    V60_B(0x139A62, BE, L139A64);
    V60_I(0x139A63, "MOV.H #0x0A53, 32[r18]", mox_write16(cpu.r[18] + 32, 0x0A53));
L139A64:
    V60_I(0x139A64, "MOV.W r8, r0", cpu.r[0] = cpu.r[8]);
    V60_I(0x139A65, "ADD.H #0x0430, r0", v60_add16_r(cpu.r[0], 0x0430));
    V60_I(0x139A66, "MOV.H r0, 16[r18]", mox_write16(cpu.r[18] + 16, uint16_t(cpu.r[0])));
    V60_I(0x139A67, "ADD.W #128, r18", v60_add32_r(cpu.r[18], 128));
    V60_RET(0x139A68);
}

// Custom rules: the custom label on the preset line; on each chute's rows
// the labels of 1, 2 and 3 coins and one credit cell group each, the coins
// counted on from row to row, with a C over each group's last cell.
V60_ENTRY(sub_139AB4) {
    V60_I(0x139AB4, "MOV.B #0xFF, coin_preset_index", mox_write8(COIN_PRESET_INDEX, 0xFF));
    V60_I(0x139AB5, "MOV.W #0x13B27F, r10", cpu.r[10] = COIN_CUSTOM_LABEL);
    V60_I(0x139AB6, "MOV.W #0x31F438, r11", cpu.r[11] = 0x31F438);
    V60_I(0x139AB7, "MOV.H #0x0800, r0", v60_set16(cpu.r[0], 0x0800));
    V60_CALL(0x139AB8, 0x139AB9, sub_130B34);
    V60_I(0x139AB9, "MOV.W #0x31F596, r18", cpu.r[18] = 0x31F596);
    V60_I(0x139ABA, "MOV.W #2, r12", cpu.r[12] = 2);
L139ABB:
    V60_I(0x139ABB, "MOV.W #0x0431, r1", cpu.r[1] = 0x0431);
L139ABC:
    V60_I(0x139ABC, "MOV.W #0x13B26C, r10", cpu.r[10] = COIN_ROW_LABEL);
    V60_I(0x139ABD, "MOVEA.W 4[r18], r11", cpu.r[11] = cpu.r[18] + 4);
    V60_I(0x139ABE, "MOV.H #0x0A00, r0", v60_set16(cpu.r[0], 0x0A00));
    V60_CALL(0x139ABF, 0x139AC0, sub_130B34);
    V60_I(0x139AC0, "MOV.H r1, [r18]", mox_write16(cpu.r[18], uint16_t(cpu.r[1])));
    V60_I(0x139AC1, "CMP.H #0x0431, r1", v60_cmp16(cpu.r[1], 0x0431));
    V60_B(0x139AC2, BE, L139AC4);
    V60_I(0x139AC3, "MOV.H #0x0A53, 12[r18]", mox_write16(cpu.r[18] + 12, 0x0A53));
L139AC4:
    V60_I(0x139AC4, "ADD.W #128, r18", v60_add32_r(cpu.r[18], 128));
    V60_I(0x139AC5, "ADD.H #1, r1", v60_add16_r(cpu.r[1], 1));
    V60_I(0x139AC6, "CMP.H #0x0434, r1", v60_cmp16(cpu.r[1], 0x0434));
    V60_B(0x139AC7, BNE, L139ABC);
    V60_I(0x139AC8, "ADD.W #256, r18", v60_add32_r(cpu.r[18], 256));
    V60_I(0x139AC9, "SUB.W #1, r12", v60_sub32_r(cpu.r[12], 1));
    V60_B(0x139ACA, BNE, L139ABB);
    // The credit cells from row 11, column 18, the glyphs below character
    // 0xE8; r20 walks the two chutes' settings.
    V60_I(0x139ACB, "MOVZ.BW setting_coin_common, r13", cpu.r[13] = mox_read8(SETTING_COIN_COMMON));
    V60_I(0x139ACC, "MOVZ.BW setting_coin_bonus, r14", cpu.r[14] = mox_read8(SETTING_COIN_BONUS));
    V60_I(0x139ACD, "MOV.W #0x04E8, r17", cpu.r[17] = 0x04E8);
    V60_I(0x139ACE, "MOV.W #0x31F5A4, r16", cpu.r[16] = 0x31F5A4);
    V60_I(0x139ACF, "MOV.W #setting_chute1_value, r20", cpu.r[20] = SETTING_CHUTE1_VALUE);
L139AD0:
    V60_I(0x139AD0, "MOVZ.BW [r20+], r15", cpu.r[15] = mox_read8(v60_post(20, 1)));
    V60_I(0x139AD1, "MOV.W #0, r8", cpu.r[8] = 0);
    V60_I(0x139AD2, "MOV.W #0, r9", cpu.r[9] = 0);
    V60_I(0x139AD3, "MOV.B #0, r19", v60_set8(cpu.r[19], 0));
    V60_I(0x139AD4, "MOV.W #3, r18", cpu.r[18] = 3);
L139AD5:
    V60_I(0x139AD5, "MOV.W #1, r12", cpu.r[12] = 1);
    V60_CALL(0x139AD6, 0x139AD7, sub_139EB4);
    V60_I(0x139AD7, "MOV.H #0x0A43, -2[r16]", mox_write16(cpu.r[16] - 2, 0x0A43));
    V60_I(0x139AD8, "ADD.W #120, r16", v60_add32_r(cpu.r[16], 120));
    V60_I(0x139AD9, "SUB.W #1, r18", v60_sub32_r(cpu.r[18], 1));
    V60_B(0x139ADA, BNE, L139AD5);
    V60_I(0x139ADB, "ADD.W #256, r16", v60_add32_r(cpu.r[16], 256));
    V60_I(0x139ADC, "CMP.W #setting_coin_bonus, r20", v60_cmp32(cpu.r[20], SETTING_COIN_BONUS));
    V60_B(0x139ADD, BNE, L139AD0);
    V60_RET(0x139ADE);
}

// Free play: the free-play text on chute 1's first row, its other two rows
// cleared (columns 10-35), the text again on chute 2's first row.
V60_ENTRY(sub_139B78) {
    V60_I(0x139B78, "MOV.W #0x13B238, r10", cpu.r[10] = COIN_FREE_PLAY_STRING);
    V60_I(0x139B79, "MOV.W #0x31F596, r11", cpu.r[11] = 0x31F596);
    V60_I(0x139B7A, "MOV.H #0x0800, r0", v60_set16(cpu.r[0], 0x0800));
    V60_CALL(0x139B7B, 0x139B7C, sub_130B34);
    V60_I(0x139B7C, "MOV.W #2, r2", cpu.r[2] = 2);
L139B7D:
    V60_I(0x139B7D, "ADD.W #76, r11", v60_add32_r(cpu.r[11], 76));
    V60_I(0x139B7E, "MOV.W #26, r3", cpu.r[3] = 26);
L139B7F:
    V60_I(0x139B7F, "MOV.H #0, [r11+]", mox_write16(v60_post(11, 2), 0));
    V60_I(0x139B80, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x139B81, BNE, L139B7F);
    V60_I(0x139B82, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x139B83, BNE, L139B7D);
    V60_I(0x139B84, "SUB.W #26, r10", v60_sub32_r(cpu.r[10], 26));
    V60_I(0x139B85, "ADD.W #334, r11", v60_add32_r(cpu.r[11], 334));
    V60_JMP(0x139B86, sub_130B34);
}
