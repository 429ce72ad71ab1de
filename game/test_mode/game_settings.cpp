// The game settings editor: nine lines (eight settings and the exit), the
// cursor moved down by service, the setting under it stepped by test. Each
// step writes the live setting byte of the settings block at once and
// redraws the values; the exit line goes back to the menu.
//
// Item k lies on row 4 + 2 (k + 1) (item 0 on row 4, its bar on row 6); its
// marker in column 9, its text from column 11. Item 7 (the DIP copy) is
// available only while DIP switch 1 is on and the cabinet type is 0.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_139449);
V60_EXTERN(sub_1394FA);
V60_EXTERN(sub_13A4C2);
V60_EXTERN(sub_13A51C);
V60_EXTERN(sub_13A54D);
V60_EXTERN(sub_13A55F);
V60_EXTERN(sub_13A58D);
V60_EXTERN(sub_13A5A0);

namespace {

// 0x13938C draws the editor with the cursor on the exit line and runs into
// 0x1393BC, its frame state.
void editor(uint32_t entry) {
    if (entry == GAME_SETTINGS_STATE) goto L1393BC;
    V60_CALL(0x13938C, 0x13938D, sub_1305C0);
    V60_I(0x13938D, "MOV.W #0x13AF02, r10", cpu.r[10] = GAME_SETTINGS_TEXT);
    V60_CALL(0x13938E, 0x13938F, sub_13A55F);
    V60_CALL(0x13938F, 0x139390, sub_139449);
    V60_CALL(0x139390, 0x139391, sub_13A4C2);
    V60_I(0x139391, "MOV.B #8, test_work_byte", mox_write8(TEST_WORK_BYTE, 8));
    V60_I(0x139392, "MOV.W #0x31FB12, r10", cpu.r[10] = SETTINGS_MARKERS + 256 * 9);
    V60_CALL(0x139393, 0x139394, sub_13A51C);
    V60_I(0x139394, "MOV.W #0x1393BC, test_state", mox_write32(TEST_STATE, GAME_SETTINGS_STATE));
L1393BC:
    V60_CALL(0x1393BC, 0x1393BD, sub_1394FA);
    // The highlight again, over a line that item 7's print may have covered.
    V60_I(0x1393BD, "MOV.W #10, r0", cpu.r[0] = HIGHLIGHT);
    V60_I(0x1393BE, "MOV.W test_blink_target, r10", cpu.r[10] = mox_read32(TEST_BLINK_TARGET));
    V60_I(0x1393BF, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_CALL(0x1393C0, 0x1393C1, sub_13A5A0);
    // The cursor leaves an unavailable item 7 at once, others on service.
    V60_I(0x1393C1, "CMP.B #7, test_work_byte", v60_cmp8_m(TEST_WORK_BYTE, 7));
    V60_B(0x1393C2, BNE, L1393C7);
    V60_I(0x1393C3, "TEST1 #0, 0xC0000A", v60_test1(PORT_DIP, 0));
    V60_B(0x1393C4, BNE, L1393C9);
    V60_I(0x1393C5, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
    V60_B(0x1393C6, BNE, L1393C9);
L1393C7:
    V60_I(0x1393C7, "TEST1 #0, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 0));
    V60_B(0x1393C8, BE, L1393DE);
    // One line down, past an unavailable item 7, from the exit to item 0.
L1393C9:
    V60_CALL(0x1393C9, 0x1393CA, sub_13A54D);
    V60_I(0x1393CA, "MOVZ.BW test_work_byte, r0", cpu.r[0] = mox_read8(TEST_WORK_BYTE));
    V60_I(0x1393CB, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x1393CC, "CMP.B #7, r0", v60_cmp8(cpu.r[0], 7));
    V60_B(0x1393CD, BNE, L1393D3);
    V60_I(0x1393CE, "TEST1 #0, 0xC0000A", v60_test1(PORT_DIP, 0));
    V60_B(0x1393CF, BNE, L1393D2);
    V60_I(0x1393D0, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
    V60_B(0x1393D1, BE, L1393D3);
L1393D2:
    V60_I(0x1393D2, "MOV.B #8, r0", v60_set8(cpu.r[0], 8));
L1393D3:
    V60_I(0x1393D3, "CMP.B #8, r0", v60_cmp8(cpu.r[0], 8));
    V60_B(0x1393D4, BLE, L1393D6);
    V60_I(0x1393D5, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L1393D6:
    V60_I(0x1393D6, "MOV.B r0, test_work_byte", mox_write8(TEST_WORK_BYTE, uint8_t(cpu.r[0])));
    // Item n's marker: line n + 1 below item 0's for n from 1 on.
    V60_I(0x1393D7, "MOVZ.BW r0, r10", cpu.r[10] = cpu.r[0] & 0xFF);
    V60_I(0x1393D8, "TEST.W r10", v60_test32(cpu.r[10]));
    V60_B(0x1393D9, BE, L1393DB);
    V60_I(0x1393DA, "ADD.W #1, r10", v60_add32_r(cpu.r[10], 1));
L1393DB:
    V60_I(0x1393DB, "SHL.W #8, r10", v60_shl32_r(cpu.r[10], 8));
    V60_I(0x1393DC, "ADD.W #0x31F212, r10", v60_add32_r(cpu.r[10], SETTINGS_MARKERS));
    V60_CALL(0x1393DD, 0x1393DE, sub_13A51C);
    // Test steps the item under the cursor.
L1393DE:
    V60_I(0x1393DE, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x1393DF, BE, L1393E2);
    V60_I(0x1393E0, "MOVZ.BW test_work_byte, r0", cpu.r[0] = mox_read8(TEST_WORK_BYTE));
    V60_CALL_AT(0x1393E1, 0x1393E2, mox_read32(GAME_SETTINGS_ITEMS + 4 * cpu.r[0]));
L1393E2:
    V60_JMP(0x1393E2, test_marker_blink_step);
}

}  // namespace

// Game settings (a menu item): the screen and its values, the marker on the
// exit line; then the editor's frame state.
V60_ENTRY(sub_13938C) { editor(0x13938C); }

// Editor frame: item 7's line, the highlight repaired, the cursor moved on
// service (or off an unavailable item 7), the item under it stepped on test,
// the marker's blink.
V60_ENTRY(sub_1393BC) { editor(GAME_SETTINGS_STATE); }

namespace {

// r10 = the text list of the setting's bit 0 from its table of two: three
// instructions from pc.
void value_text(uint32_t pc, uint32_t setting, uint32_t table) {
    V60_I(pc, "MOVZ.BW setting, r1", cpu.r[1] = mox_read8(setting));
    V60_I(pc + 1, "AND.W #1, r1", v60_and32_r(cpu.r[1], 1));
    V60_I(pc + 2, "MOV.W table[r1*4], r10", cpu.r[10] = mox_read32(table + 4 * cpu.r[1]));
}

}  // namespace

// Every value but item 7's: the energy level as a number and a bar, lives,
// player energy, the demo sound and screen texts, the players, the extra
// inputs text.
V60_ENTRY(sub_139449) {
    V60_I(0x139449, "MOVZ.BW setting_energy_index, r0", cpu.r[0] = mox_read8(SETTING_ENERGY_INDEX));
    V60_I(0x13944A, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x13944B, "MOV.W #0x31F23E, r10", cpu.r[10] = text_cell(4, 31));
    V60_CALL(0x13944C, 0x13944D, sub_13A58D);
    // The bar: 2 (level + 1) cells of its run in attribute 4, the rest in 0.
    V60_I(0x13944D, "MOVZ.BW setting_energy_index, r2", cpu.r[2] = mox_read8(SETTING_ENERGY_INDEX));
    V60_I(0x13944E, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_I(0x13944F, "SHL.W #1, r2", v60_shl32_r(cpu.r[2], 1));
    V60_I(0x139450, "MOV.W #0x31F31E, r10", cpu.r[10] = ENERGY_BAR);
L139451:
    V60_I(0x139451, "AND.H #0x01FF, [r10]", v60_and16_m(cpu.r[10], 0x01FF));
    V60_I(0x139452, "OR.H #0x0400, [r10+]", v60_or16_m(v60_post(10, 2), 0x0400));
    V60_I(0x139453, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x139454, BNE, L139451);
    V60_I(0x139455, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_CALL(0x139456, 0x139457, sub_13A5A0);
    V60_I(0x139457, "MOVZ.BW setting_lives, r0", cpu.r[0] = mox_read8(SETTING_LIVES));
    V60_I(0x139458, "MOV.W #0x31F43E, r10", cpu.r[10] = text_cell(8, 31));
    V60_CALL(0x139459, 0x13945A, sub_13A58D);
    // The player energy's three cells cleared first.
    V60_I(0x13945A, "MOV.W #0x31F538, r10", cpu.r[10] = text_cell(10, 28));
    V60_I(0x13945B, "MOV.H #0, [r10+]", mox_write16(v60_post(10, 2), 0));
    V60_I(0x13945C, "MOV.H #0, [r10+]", mox_write16(v60_post(10, 2), 0));
    V60_I(0x13945D, "MOV.H #0, [r10+]", mox_write16(v60_post(10, 2), 0));
    V60_I(0x13945E, "MOVZ.BW setting_player_energy, r0", cpu.r[0] = mox_read8(SETTING_PLAYER_ENERGY));
    V60_CALL(0x13945F, 0x139460, sub_13A58D);
    value_text(0x139460, SETTING_DEMO_SOUND, DEMO_SOUND_TEXTS);
    V60_CALL(0x139463, 0x139464, sub_13A55F);
    value_text(0x139464, SETTING_DISPLAY_BITS, DISPLAY_TEXTS);
    V60_CALL(0x139467, 0x139468, sub_13A55F);
    V60_I(0x139468, "MOVZ.BW setting_cabinet_type, r0", cpu.r[0] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x139469, "ADD.W #2, r0", v60_add32_r(cpu.r[0], 2));
    V60_I(0x13946A, "MOV.W #0x31F83C, r10", cpu.r[10] = text_cell(16, 30));
    V60_CALL(0x13946B, 0x13946C, sub_13A58D);
    value_text(0x13946C, SETTING_JOIN_WITH_START, EXTRA_INPUTS_TEXTS);
    V60_JMP(0x13946F, sub_13A55F);
}

// Item 7's line: its caption and the DIP copy's text (the setting kept to
// bit 0) while available, otherwise its 20 cells cleared.
V60_ENTRY(sub_1394FA) {
    V60_I(0x1394FA, "TEST1 #0, 0xC0000A", v60_test1(PORT_DIP, 0));
    V60_B(0x1394FB, BNE, L139505);
    V60_I(0x1394FC, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
    V60_B(0x1394FD, BNE, L139505);
    V60_I(0x1394FE, "MOV.W #0x13AFC1, r10", cpu.r[10] = DIP_COPY_CAPTION);
    V60_CALL(0x1394FF, 0x139500, sub_13A55F);
    V60_I(0x139500, "MOVZ.BW setting_dip_copy, r1", cpu.r[1] = mox_read8(SETTING_DIP_COPY));
    V60_I(0x139501, "AND.W #1, r1", v60_and32_r(cpu.r[1], 1));
    V60_I(0x139502, "MOV.B r1, setting_dip_copy", mox_write8(SETTING_DIP_COPY, uint8_t(cpu.r[1])));
    V60_I(0x139503, "MOV.W 0x13AFEC[r1*4], r10", cpu.r[10] = mox_read32(DIP_COPY_TEXTS + 4 * cpu.r[1]));
    V60_JMP(0x139504, sub_13A55F);
L139505:
    V60_I(0x139505, "MOV.W #0, 0x31FA16", mox_write32(DIP_COPY_LINE, 0));
    V60_I(0x139506, "MOV.W #0, 0x31FA1A", mox_write32(DIP_COPY_LINE + 4, 0));
    V60_I(0x139507, "MOV.W #0, 0x31FA1E", mox_write32(DIP_COPY_LINE + 8, 0));
    V60_I(0x139508, "MOV.W #0, 0x31FA22", mox_write32(DIP_COPY_LINE + 12, 0));
    V60_I(0x139509, "MOV.W #0, 0x31FA26", mox_write32(DIP_COPY_LINE + 16, 0));
    V60_I(0x13950A, "MOV.W #0, 0x31FA2A", mox_write32(DIP_COPY_LINE + 20, 0));
    V60_I(0x13950B, "MOV.W #0, 0x31FA2E", mox_write32(DIP_COPY_LINE + 24, 0));
    V60_I(0x13950C, "MOV.W #0, 0x31FA32", mox_write32(DIP_COPY_LINE + 28, 0));
    V60_I(0x13950D, "MOV.W #0, 0x31FA36", mox_write32(DIP_COPY_LINE + 32, 0));
    V60_I(0x13950E, "MOV.W #0, 0x31FA3A", mox_write32(DIP_COPY_LINE + 36, 0));
    V60_RET(0x13950F);
}

namespace {

// A setting that counts up by one and starts again at first once it
// reaches limit (unsigned): six instructions from pc, then the redraw.
void count_step(uint32_t pc, uint32_t setting, uint8_t limit, uint8_t first) {
    V60_I(pc, "MOVZ.BW setting, r0", cpu.r[0] = mox_read8(setting));
    V60_I(pc + 1, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(pc + 2, "CMP.B #limit, r0", v60_cmp8(cpu.r[0], limit));
    V60_I(pc + 3, "BL .+2", (void)0);
    if (v60_nl()) V60_I(pc + 4, "MOV.B #first, r0", v60_set8(cpu.r[0], first));
    V60_I(pc + 5, "MOV.B r0, setting", mox_write8(setting, uint8_t(cpu.r[0])));
    V60_JMP(pc + 6, sub_139449);
}

// A setting toggled and kept to bit 0: five instructions from pc, then the redraw.
void toggle_step(uint32_t pc, uint32_t setting) {
    V60_I(pc, "MOVZ.BW setting, r0", cpu.r[0] = mox_read8(setting));
    V60_I(pc + 1, "XOR.B #1, r0", v60_xor8_r(cpu.r[0], 1));
    V60_I(pc + 2, "AND.B #1, r0", v60_and8_r(cpu.r[0], 1));
    V60_I(pc + 3, "MOV.B r0, setting", mox_write8(setting, uint8_t(cpu.r[0])));
    V60_JMP(pc + 4, sub_139449);
}

}  // namespace

// Item 0: the energy level one up (wrapping within 0-7), the player energy
// from the table of the new level; then the redraw.
V60_ENTRY(sub_139568) {
    V60_I(0x139568, "MOVZ.BW setting_energy_index, r0", cpu.r[0] = mox_read8(SETTING_ENERGY_INDEX));
    V60_I(0x139569, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x13956A, "AND.B #7, r0", v60_and8_r(cpu.r[0], 7));
    V60_I(0x13956B, "MOV.B r0, setting_energy_index", mox_write8(SETTING_ENERGY_INDEX, uint8_t(cpu.r[0])));
    V60_I(0x13956C, "MOV.B player_energy_levels[r0], setting_player_energy",
          v60_move8(SETTING_PLAYER_ENERGY, PLAYER_ENERGY_LEVELS + cpu.r[0]));
    V60_JMP(0x13956D, sub_139449);
}

// Item 1: lives 1, 2, 3, 4, 1, ...; then the redraw.
V60_ENTRY(sub_13958A) { count_step(0x13958A, SETTING_LIVES, 5, 1); }

// Item 2: the player energy 2 up, 16 again past 48; the level 0 above 30,
// otherwise one down (7 below 0); then the redraw.
V60_ENTRY(sub_1395A1) {
    V60_I(0x1395A1, "MOVZ.BW setting_player_energy, r0", cpu.r[0] = mox_read8(SETTING_PLAYER_ENERGY));
    V60_I(0x1395A2, "ADD.B #2, r0", v60_add8_r(cpu.r[0], 2));
    V60_I(0x1395A3, "CMP.B #48, r0", v60_cmp8(cpu.r[0], 48));
    V60_B(0x1395A4, BNH, L1395A6);
    V60_I(0x1395A5, "MOV.B #16, r0", v60_set8(cpu.r[0], 16));
L1395A6:
    V60_I(0x1395A6, "MOV.B r0, setting_player_energy", mox_write8(SETTING_PLAYER_ENERGY, uint8_t(cpu.r[0])));
    V60_I(0x1395A7, "CMP.B #30, r0", v60_cmp8(cpu.r[0], 30));
    V60_B(0x1395A8, BNH, L1395AB);
    V60_I(0x1395A9, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_BR(0x1395AA, L1395AF);
L1395AB:
    V60_I(0x1395AB, "MOVZ.BW setting_energy_index, r1", cpu.r[1] = mox_read8(SETTING_ENERGY_INDEX));
    V60_I(0x1395AC, "SUB.B #1, r1", v60_sub8_r(cpu.r[1], 1));
    V60_B(0x1395AD, BP, L1395AF);
    V60_I(0x1395AE, "MOV.B #7, r1", v60_set8(cpu.r[1], 7));
L1395AF:
    V60_I(0x1395AF, "MOV.B r1, setting_energy_index", mox_write8(SETTING_ENERGY_INDEX, uint8_t(cpu.r[1])));
    V60_JMP(0x1395B0, sub_139449);
}

// Item 3: the demo sound toggled (the whole byte); then the redraw.
V60_ENTRY(sub_1395DE) {
    V60_I(0x1395DE, "XOR.B #1, setting_demo_sound", v60_xor8_m(SETTING_DEMO_SOUND, 1));
    V60_JMP(0x1395DF, sub_139449);
}

// Item 4: the screen flip toggled (the whole byte), copied into bit 9 of the
// video control shadow, and the whole video shadow asked for at the next
// vertical blank; then the redraw.
V60_ENTRY(sub_1395EE) {
    V60_I(0x1395EE, "MOVZ.BW setting_display_bits, r0", cpu.r[0] = mox_read8(SETTING_DISPLAY_BITS));
    V60_I(0x1395EF, "XOR.B #1, r0", v60_xor8_r(cpu.r[0], 1));
    V60_I(0x1395F0, "MOV.B r0, setting_display_bits", mox_write8(SETTING_DISPLAY_BITS, uint8_t(cpu.r[0])));
    V60_I(0x1395F1, "AND.H #0xFDFF, video_register_shadow.video_control", v60_and16_m(VIDEO_REGISTER_SHADOW, 0xFDFF));
    V60_I(0x1395F2, "SHL.H #9, r0", v60_shl16_r(cpu.r[0], 9));
    V60_I(0x1395F3, "OR.H r0, video_register_shadow.video_control", v60_or16_m(VIDEO_REGISTER_SHADOW, cpu.r[0] & 0xFFFF));
    V60_I(0x1395F4, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_JMP(0x1395F5, sub_139449);
}

// Item 5: the cabinet type 0, 1, 2, 0, ...; then the redraw.
V60_ENTRY(sub_139614) { count_step(0x139614, SETTING_CABINET_TYPE, 3, 0); }

// Item 6: the extra inputs toggled; then the redraw.
V60_ENTRY(sub_13962B) { toggle_step(0x13962B, SETTING_JOIN_WITH_START); }

// Item 7: the DIP copy toggled; then the redraw.
V60_ENTRY(sub_13963E) { toggle_step(0x13963E, SETTING_DIP_COPY); }

// Item 8, the exit line: back to the menu, nothing redrawn.
V60_ENTRY(sub_139651) {
    V60_I(0x139651, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
    V60_RET(0x139652);
}
