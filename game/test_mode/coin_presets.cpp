// Test mode's coin preset screen, 320 pixels wide: the chute mode (one coin
// block for all players or one each), the credits to start and a preset of
// the coin rules from the ROM's list, with the chosen preset's number and
// what a few coins buy on each chute. Items 0-2 on rows 4, 6 and 8, items 3
// (the detail screen) and 4 (back to the menu) on rows 20 and 22; marker
// cells in column 3.
//
// The rules are packed as one long in preset order: units a credit, bonus,
// units a coin of chute 1 and of chute 2. A bonus of 1 is free play, the
// last preset; rules that match no preset are custom (index 0xFF).
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_130B5B);  // two hexadecimal digits
V60_EXTERN(sub_130C11);  // packed decimal
V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_1396E5);
V60_EXTERN(sub_1396E8);
V60_EXTERN(sub_13991D);
V60_EXTERN(sub_139AB4);
V60_EXTERN(sub_139B78);
V60_EXTERN(sub_139E4A);
V60_EXTERN(sub_13A4C2);
V60_EXTERN(sub_13A51C);
V60_EXTERN(sub_13A54D);
V60_EXTERN(sub_13A55F);

namespace {

// Both entries begin alike: the picture back to 320 pixels (bit 15 of the
// video control register itself), the text layer cleared and the screen's
// text printed. Four instructions from pc.
[[nodiscard]] bool preset_screen_text(uint32_t pc) {
    V60_I(pc, "AND.H #0x7FFF, 0x31FF00", v60_and16_m(VIDEO_REGISTERS, 0x7FFF));
    V60_HCALL(pc + 1, pc + 2, sub_1305C0);
    V60_I(pc + 2, "MOV.W #0x13B060, r10", cpu.r[10] = COIN_PRESET_TEXT);
    V60_HCALL(pc + 3, pc + 4, sub_139E4A);
    return true;
}

// And go on alike after the cursor: the variable part, the menu's further
// text, the marker at `marker` and the frame state. Five instructions.
[[nodiscard]] bool preset_screen_values(uint32_t pc, uint32_t marker) {
    V60_HCALL(pc, pc + 1, sub_1396E8);
    V60_HCALL(pc + 1, pc + 2, sub_13A4C2);
    V60_I(pc + 2, "MOV.W #marker, r10", cpu.r[10] = marker);
    V60_HCALL(pc + 3, pc + 4, sub_13A51C);
    V60_I(pc + 4, "MOV.W #0x139699, test_state", mox_write32(TEST_STATE, COIN_PRESET_FRAME_STATE));
    return true;
}

// 0x13965C, the menu item's state, draws the screen with the cursor on item
// 4 and runs into 0x139699, the frame state: the cursor on service, the
// item under it on test, then into 0x1396E5, the branch to the marker's
// blink step.
void preset_screen(uint32_t entry) {
    if (entry == COIN_PRESET_FRAME_STATE) goto L139699;
    V60_GO(preset_screen_text(0x13965C));
    V60_I(0x139660, "MOV.B #4, test_work_byte", mox_write8(TEST_WORK_BYTE, 4));
    V60_GO(preset_screen_values(0x139661, 0x31FB06));
L139699:
    V60_I(0x139699, "TEST1 #0, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 0));
    V60_B(0x13969A, BE, L1396A9);
    V60_GO(coin_cursor_next(0x13969B));
    V60_I(0x1396A1, "MOV.B r0, test_work_byte", mox_write8(TEST_WORK_BYTE, uint8_t(cpu.r[0])));
    // Items 3 and 4 lie five rows further down.
    V60_I(0x1396A2, "CMP.B #3, r0", v60_cmp8(cpu.r[0], 3));
    V60_B(0x1396A3, BLT, L1396A5);
    V60_I(0x1396A4, "ADD.B #5, r0", v60_add8_r(cpu.r[0], 5));
L1396A5:
    V60_I(0x1396A5, "MOVZ.BW r0, r10", cpu.r[10] = cpu.r[0] & 0xFF);
    V60_I(0x1396A6, "SHL.W #8, r10", v60_shl32_r(cpu.r[10], 8));
    V60_I(0x1396A7, "ADD.W #0x31F206, r10", v60_add32_r(cpu.r[10], 0x31F206));
    V60_CALL(0x1396A8, 0x1396A9, sub_13A51C);
L1396A9:
    V60_I(0x1396A9, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x1396AA, BE, L1396E5);
    V60_I(0x1396AB, "MOVZ.BW test_work_byte, r0", cpu.r[0] = mox_read8(TEST_WORK_BYTE));
    V60_CALL_AT(0x1396AC, 0x1396E5, mox_read32(COIN_PRESET_ITEMS + 4 * cpu.r[0]));
L1396E5:
    V60_JMP(0x1396E5, test_marker_blink_step);
}

// The packed rules of preset r0 (a zero-extended index) into
// coin_preset_values and the settings, in the order units a credit, chute
// 2, chute 1, bonus. Nine instructions from pc; uses r1.
void load_preset(uint32_t pc) {
    V60_I(pc, "MOV.W 0x13B296[r0*4], r1", cpu.r[1] = mox_read32(COIN_PRESET_LIST + 4 * cpu.r[0]));
    V60_I(pc + 1, "MOV.W r1, coin_preset_values", mox_write32(COIN_PRESET_VALUES, cpu.r[1]));
    V60_I(pc + 2, "MOV.B r1, setting_coin_common", mox_write8(SETTING_COIN_COMMON, uint8_t(cpu.r[1])));
    V60_I(pc + 3, "ROT.W #8, r1", v60_rot32_r(cpu.r[1], 8));
    V60_I(pc + 4, "MOV.B r1, setting_chute2_value", mox_write8(SETTING_CHUTE2_VALUE, uint8_t(cpu.r[1])));
    V60_I(pc + 5, "ROT.W #8, r1", v60_rot32_r(cpu.r[1], 8));
    V60_I(pc + 6, "MOV.B r1, setting_chute1_value", mox_write8(SETTING_CHUTE1_VALUE, uint8_t(cpu.r[1])));
    V60_I(pc + 7, "ROT.W #8, r1", v60_rot32_r(cpu.r[1], 8));
    V60_I(pc + 8, "MOV.B r1, setting_coin_bonus", mox_write8(SETTING_COIN_BONUS, uint8_t(cpu.r[1])));
}

// The preset line's start from row 8, column 28: three blanks and '#'.
// Four instructions from pc.
void preset_line_start(uint32_t pc) {
    V60_I(pc, "MOV.H #0x0820, 0x31F438", mox_write16(0x31F438, 0x0820));
    V60_I(pc + 1, "MOV.H #0x0820, 0x31F43A", mox_write16(0x31F43A, 0x0820));
    V60_I(pc + 2, "MOV.H #0x0820, 0x31F43C", mox_write16(0x31F43C, 0x0820));
    V60_I(pc + 3, "MOV.H #0x0823, 0x31F43E", mox_write16(0x31F43E, 0x0823));
}

}  // namespace

// The coin settings item: the preset screen drawn with the cursor on item 4,
// then its frame state in the same frame.
V60_ENTRY(sub_13965C) { preset_screen(0x13965C); }

// The preset screen's frame state: the cursor on service, the item under it
// on test, the marker's blink.
V60_ENTRY(sub_139699) { preset_screen(COIN_PRESET_FRAME_STATE); }

// The branch to the marker's blink step.
V60_ENTRY(sub_1396E5) { V60_JMP(0x1396E5, test_marker_blink_step); }

// The preset screen's variable part: the chute mode's text, the credits to
// start, the rules packed and matched against the presets (free play by its
// bonus alone), the preset line and rows or the custom rows; chute 2's rows
// cleared while the chutes are separate.
V60_ENTRY(sub_1396E8) {
    V60_I(0x1396E8, "MOVZ.BW setting_coin_chutes, r0", cpu.r[0] = mox_read8(SETTING_COIN_CHUTES));
    V60_I(0x1396E9, "MOV.W 0x13B0FC[r0*4], r10", cpu.r[10] = mox_read32(COIN_CHUTE_MODE_TEXTS + 4 * cpu.r[0]));
    V60_CALL(0x1396EA, 0x1396EB, sub_13A55F);
    // Credits to start: the digit, and an S for more than 1.
    V60_I(0x1396EB, "MOVZ.BW setting_credits_to_start, r0", cpu.r[0] = mox_read8(SETTING_CREDITS_TO_START));
    V60_I(0x1396EC, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x1396ED, "ADD.H #0x0430, r1", v60_add16_r(cpu.r[1], 0x0430));
    V60_I(0x1396EE, "MOV.H r1, 0x31F334", mox_write16(0x31F334, uint16_t(cpu.r[1])));
    V60_I(0x1396EF, "MOV.H #0x0A20, r1", v60_set16(cpu.r[1], 0x0A20));
    V60_I(0x1396F0, "CMP.B #1, r0", v60_cmp8(cpu.r[0], 1));
    V60_B(0x1396F1, BE, L1396F3);
    V60_I(0x1396F2, "MOV.H #0x0A53, r1", v60_set16(cpu.r[1], 0x0A53));
L1396F3:
    V60_I(0x1396F3, "MOV.H r1, 0x31F344", mox_write16(0x31F344, uint16_t(cpu.r[1])));
    // The rules as one long, and the number of presets.
    V60_I(0x1396F4, "MOVZ.BW setting_chute2_value, r0", cpu.r[0] = mox_read8(SETTING_CHUTE2_VALUE));
    V60_I(0x1396F5, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(0x1396F6, "MOV.B setting_chute1_value, r0", v60_set8(cpu.r[0], mox_read8(SETTING_CHUTE1_VALUE)));
    V60_I(0x1396F7, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(0x1396F8, "MOV.B setting_coin_bonus, r0", v60_set8(cpu.r[0], mox_read8(SETTING_COIN_BONUS)));
    V60_I(0x1396F9, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(0x1396FA, "MOV.B setting_coin_common, r0", v60_set8(cpu.r[0], mox_read8(SETTING_COIN_COMMON)));
    V60_I(0x1396FB, "MOV.W r0, coin_preset_values", mox_write32(COIN_PRESET_VALUES, cpu.r[0]));
    V60_I(0x1396FC, "MOVZ.BW 0x13B295, r1", cpu.r[1] = mox_read8(COIN_PRESETS));
    V60_I(0x1396FD, "SHL.B #-2, r1", v60_shl8_r(cpu.r[1], -2));
    V60_I(0x1396FE, "MOV.B r1, coin_preset_count", mox_write8(COIN_PRESET_COUNT, uint8_t(cpu.r[1])));
    V60_I(0x1396FF, "CMP.B #1, setting_coin_bonus", v60_cmp8_m(SETTING_COIN_BONUS, 1));
    V60_B(0x139700, BNE, L13970B);
    // Free play: the last preset, its fixed line and the free-play rows.
    V60_I(0x139701, "SUB.B #1, r1", v60_sub8_r(cpu.r[1], 1));
    V60_I(0x139702, "MOV.B r1, coin_preset_index", mox_write8(COIN_PRESET_INDEX, uint8_t(cpu.r[1])));
    preset_line_start(0x139703);
    V60_I(0x139707, "MOV.H #0x0832, 0x31F440", mox_write16(0x31F440, 0x0832));
    V60_I(0x139708, "MOV.H #0x0836, 0x31F442", mox_write16(0x31F442, 0x0836));
    V60_CALL(0x139709, 0x13970A, sub_139B78);
    V60_BR(0x13970A, L139721);
    // The first preset equal to the rules, if any.
L13970B:
    V60_I(0x13970B, "MOV.W #0, r2", cpu.r[2] = 0);
L13970C:
    V60_I(0x13970C, "CMP.W r1, r2", v60_cmp32(cpu.r[2], cpu.r[1]));
    V60_B(0x13970D, BNL, L139712);
    V60_I(0x13970E, "CMP.W 0x13B296[r2*4], r0", v60_cmp32(cpu.r[0], mox_read32(COIN_PRESET_LIST + 4 * cpu.r[2])));
    V60_B(0x13970F, BE, L139714);
    V60_I(0x139710, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_BR(0x139711, L13970C);
L139712:
    V60_CALL(0x139712, 0x139713, sub_139AB4);
    V60_BR(0x139713, L139721);
    // A preset: its number (index + 1) in columns 32-33, then the rest of
    // its line and its rows.
L139714:
    V60_I(0x139714, "MOV.B r2, coin_preset_index", mox_write8(COIN_PRESET_INDEX, uint8_t(cpu.r[2])));
    preset_line_start(0x139715);
    V60_I(0x139719, "MOV.W r2, r0", cpu.r[0] = cpu.r[2]);
    V60_I(0x13971A, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_CALL(0x13971B, 0x13971C, sub_130C11);
    V60_I(0x13971C, "MOV.W #0x31F440, r11", cpu.r[11] = 0x31F440);
    V60_I(0x13971D, "MOV.W #0x0800, r1", cpu.r[1] = 0x0800);
    V60_CALL(0x13971E, 0x13971F, sub_130B5B);
    V60_I(0x13971F, "MOV.W #0x0400, r1", cpu.r[1] = 0x0400);
    V60_CALL(0x139720, 0x139721, sub_13991D);
L139721:
    V60_I(0x139721, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x139722, BNE, L139725);
    V60_I(0x139723, "MOV.W #0x13B0E4, r10", cpu.r[10] = COIN_SHARED_CHUTE_TEXT);
    V60_JMP(0x139724, sub_13A55F);
    // Separate chutes: chute 2's rows go.
L139725:
    V60_I(0x139725, "MOV.H #0, 0x31F51E", mox_write16(0x31F51E, 0));
    V60_I(0x139726, "MOV.H #0, 0x31F520", mox_write16(0x31F520, 0));
    coin_clear_rows(0x139727, 0x31F788, 5, 26);  // columns 4-29 of rows 15-19
    V60_RET(0x139730);
}

// Item 0: the chute mode toggled; turned on, a matching preset is replaced
// through the switch map (custom rules stay as they are). Then the redraw.
V60_ENTRY(sub_139844) {
    V60_I(0x139844, "XOR.B #1, setting_coin_chutes", v60_xor8_m(SETTING_COIN_CHUTES, 1));
    V60_B(0x139845, BE, L139856);
    V60_I(0x139846, "TEST.B coin_preset_index", v60_test8(mox_read8(COIN_PRESET_INDEX)));
    V60_B(0x139847, BN, L139855);
    V60_I(0x139848, "MOVZ.BW coin_preset_index, r0", cpu.r[0] = mox_read8(COIN_PRESET_INDEX));
    V60_I(0x139849, "MOVZ.BW 0x13B318[r0], r0", cpu.r[0] = mox_read8(COIN_PRESET_SWITCH_MAP + cpu.r[0]));
    V60_I(0x13984A, "MOV.B r0, coin_preset_index", mox_write8(COIN_PRESET_INDEX, uint8_t(cpu.r[0])));
    load_preset(0x13984B);
    V60_BR(0x139854, L139856);
L139855:
    V60_CALL(0x139855, 0x139856, sub_139AB4);
L139856:
    V60_JMP(0x139856, sub_1396E8);
}

// Item 1: the credits to start 1, 2, 1, ...
V60_ENTRY(sub_13989B) { coin_setting_step(0x13989B, SETTING_CREDITS_TO_START, 3, 1, false, sub_1396E8); }

// Item 2: the next preset (the first after custom rules, round after the
// last), through the step map while the chutes are separate; loaded, then
// the redraw.
V60_ENTRY(sub_1398B2) {
    V60_I(0x1398B2, "TEST.B coin_preset_index", v60_test8(mox_read8(COIN_PRESET_INDEX)));
    V60_B(0x1398B3, BN, L1398B8);
    V60_I(0x1398B4, "MOVZ.BW coin_preset_index, r0", cpu.r[0] = mox_read8(COIN_PRESET_INDEX));
    V60_I(0x1398B5, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x1398B6, "CMP.B coin_preset_count, r0", v60_cmp8(cpu.r[0], mox_read8(COIN_PRESET_COUNT)));
    V60_B(0x1398B7, BL, L1398B9);
L1398B8:
    V60_I(0x1398B8, "MOV.W #0, r0", cpu.r[0] = 0);
L1398B9:
    V60_I(0x1398B9, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x1398BA, BE, L1398BC);
    V60_I(0x1398BB, "MOVZ.BW 0x13B2FE[r0], r0", cpu.r[0] = mox_read8(COIN_PRESET_STEP_MAP + cpu.r[0]));
L1398BC:
    V60_I(0x1398BC, "MOV.B r0, coin_preset_index", mox_write8(COIN_PRESET_INDEX, uint8_t(cpu.r[0])));
    load_preset(0x1398BD);
    V60_JMP(0x1398C6, sub_1396E8);
}

// Back from the detail screen: the preset screen drawn with the cursor on
// item 3, then a branch to the blink step, so that the test press that came
// here is not taken again in this frame.
V60_ENTRY(sub_139DCE) {
    V60_GO(preset_screen_text(0x139DCE));
    V60_I(0x139DD2, "MOV.B #3, test_work_byte", mox_write8(TEST_WORK_BYTE, 3));
    V60_GO(preset_screen_values(0x139DD3, 0x31FA06));
    V60_JMP(0x139DD8, sub_1396E5);
}

// Item 4: back to the menu, the picture 320 pixels wide.
V60_ENTRY(sub_139E11) {
    V60_I(0x139E11, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
    V60_I(0x139E12, "AND.H #0x7FFF, 0x31FF00", v60_and16_m(VIDEO_REGISTERS, 0x7FFF));
    V60_RET(0x139E13);
}

// The cursor one item on after the marker is taken off, in r0: round from
// 4 to 0. Six instructions from pc.
[[nodiscard]] bool coin_cursor_next(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_13A54D);
    V60_I(pc + 1, "MOVZ.BW test_work_byte, r0", cpu.r[0] = mox_read8(TEST_WORK_BYTE));
    V60_I(pc + 2, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(pc + 3, "CMP.B #4, r0", v60_cmp8(cpu.r[0], 4));
    V60_I(pc + 4, "BLE .+2", (void)0);
    if (!v60_le()) V60_I(pc + 5, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    return true;
}

// Zeroes `cells` cells of each of `rows` text rows from `first`.
void coin_clear_rows(uint32_t pc, uint32_t first, uint32_t rows, uint32_t cells) {
    V60_I(pc, "MOV.W #first, r11", cpu.r[11] = first);
    V60_I(pc + 1, "MOV.W #rows, r2", cpu.r[2] = rows);
    do {
        V60_I(pc + 2, "MOV.W #cells, r3", cpu.r[3] = cells);
        do {
            V60_I(pc + 3, "MOV.H #0, [r11+]", mox_write16(v60_post(11, 2), 0));
            V60_I(pc + 4, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
            V60_I(pc + 5, "BNE .-2", (void)0);
        } while (v60_ne());
        V60_I(pc + 6, "ADD.W #128-2*cells, r11", v60_add32_r(cpu.r[11], 128 - 2 * cells));
        V60_I(pc + 7, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
        V60_I(pc + 8, "BNE .-6", (void)0);
    } while (v60_ne());
}
