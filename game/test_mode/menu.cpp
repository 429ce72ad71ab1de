// Test mode: the entry, the per-frame dispatch through test_state, the menu
// (drawing, cursor, selection), the auto-advance toggle and the exit.
//
// Menu item i lies on row 3 + 2i: its marker cell in column 10, its name
// from column 12. Item 9 is shown only while DIP switch 1 is on (bit 0 of
// port 0xC0000A clear) and the cabinet type is 0.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_130171);  // settings save
V60_EXTERN(sub_130545);  // video set-up
V60_EXTERN(sub_130624);  // sprite RAM set-up
V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_1318B4);  // sound queue reset
V60_EXTERN(sub_13321A);  // system switches
V60_EXTERN(sub_1387AB);
V60_EXTERN(sub_13A43F);
V60_EXTERN(sub_13A4C2);
V60_EXTERN(sub_13A51C);
V60_EXTERN(sub_13A550);
V60_EXTERN(sub_13A55F);
V60_EXTERN(sub_13A58D);
V60_EXTERN(sub_13A5A0);

// Enter test mode: with interrupts and the picture off, the video and sprite
// set-up, the text layer alone shown, the test colours and font, outputs,
// unpacking and colour offsets stopped, the menu as the state with the
// cursor on item 10; then picture and interrupts on and the sound queue reset.
V60_ENTRY(sub_1385E0) {
    V60_I(0x1385E0, "UPDPSW.W #0, #0x40000", v60_write_psw(v60_read_psw() & ~V60_PSW_INTERRUPT_ENABLE));
    V60_I(0x1385E1, "AND.B #0xFD, 0xC0001C", v60_and8_m(IO_CONTROL, 0xFD));
    V60_CALL(0x1385E2, 0x1385E3, sub_130545);
    V60_I(0x1385E3, "OR.B #0x2F, video_register_shadow.layer_control", v60_or8_m(VIDEO_REGISTER_SHADOW + 2, 0x2F));
    V60_I(0x1385E4, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_CALL(0x1385E5, 0x1385E6, sub_130624);
    V60_CALL(0x1385E6, 0x1385E7, sub_13A43F);
    V60_I(0x1385E7, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1385E8, "MOV.W r0, unpack_job_list", mox_write32(UNPACK_JOB_LIST, cpu.r[0]));
    V60_I(0x1385E9, "MOV.B r0, player_output_bits", mox_write8(PLAYER_OUTPUT_BITS, uint8_t(cpu.r[0])));
    V60_I(0x1385EA, "AND.B #0xF3, 0xC00006", v60_and8_m(PORT_OUTPUTS, 0xF3));
    V60_I(0x1385EB, "CLR1 #3, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 3));
    V60_I(0x1385EC, "MOV.H r0, 0x610040", mox_write16(COLOUR_OFFSETS, uint16_t(cpu.r[0])));
    V60_I(0x1385ED, "MOV.H r0, 0x610042", mox_write16(COLOUR_OFFSETS + 2, uint16_t(cpu.r[0])));
    V60_I(0x1385EE, "MOV.H r0, 0x610044", mox_write16(COLOUR_OFFSETS + 4, uint16_t(cpu.r[0])));
    V60_I(0x1385EF, "MOV.H r0, 0x610046", mox_write16(COLOUR_OFFSETS + 6, uint16_t(cpu.r[0])));
    V60_I(0x1385F0, "MOV.H r0, 0x610048", mox_write16(COLOUR_OFFSETS + 8, uint16_t(cpu.r[0])));
    V60_I(0x1385F1, "MOV.H r0, 0x61004A", mox_write16(COLOUR_OFFSETS + 10, uint16_t(cpu.r[0])));
    V60_I(0x1385F2, "MOV.B r0, test_auto_advance", mox_write8(TEST_AUTO_ADVANCE, uint8_t(cpu.r[0])));
    V60_I(0x1385F3, "MOV.B #10, test_menu_cursor", mox_write8(TEST_MENU_CURSOR, 10));
    V60_I(0x1385F4, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
    V60_I(0x1385F5, "OR.B #2, 0xC0001C", v60_or8_m(IO_CONTROL, 2));
    V60_I(0x1385F6, "UPDPSW.W #0x40000, #0x40000", v60_write_psw(v60_read_psw() | V60_PSW_INTERRUPT_ENABLE));
    V60_JMP(0x1385F7, sub_1318B4);
}

// Test-mode dispatch: a jump to the state held in test_state, whose return
// goes to the main loop.
V60_ENTRY(sub_138671) { V60_JMP_AT(0x138671, mox_read32(TEST_STATE)); }

namespace {

// The item after the cursor's, in r0: item 10 in place of a hidden item 9
// (DIP switch 1 off or a cabinet type other than 0). Nine instructions from
// pc; the code after them continues at pc + 9.
void next_item(uint32_t pc) {
    V60_I(pc, "MOVZ.BW test_menu_cursor, r0", cpu.r[0] = mox_read8(TEST_MENU_CURSOR));
    V60_I(pc + 1, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(pc + 2, "CMP.B #9, r0", v60_cmp8(cpu.r[0], 9));
    V60_I(pc + 3, "BNE .+6", if (v60_ne()) return);
    V60_I(pc + 4, "TEST1 #0, 0xC0000A", v60_test1(PORT_DIP, 0));
    V60_I(pc + 5, "BNE .+3", (void)0);
    if (v60_e()) {
        V60_I(pc + 6, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
        V60_I(pc + 7, "BE .+2", if (v60_e()) return);
    }
    V60_I(pc + 8, "MOV.B #10, r0", v60_set8(cpu.r[0], 10));
}

// 0x138675, the menu state, draws the menu (or, in auto-advance, starts the
// next item) and runs into 0x1386E2, the menu's frame state: item 9's name,
// the highlight, the cursor on service, the item start on test, the blink.
void menu(uint32_t entry) {
    if (entry == MENU_FRAME_STATE) goto L1386E2;
    V60_I(0x138675, "TEST1 #0, test_auto_advance", v60_test1(TEST_AUTO_ADVANCE, 0));
    V60_B(0x138676, BE, L138686);
    // Auto-advance: the next item, past a hidden item 9.
    next_item(0x138677);
    V60_I(0x138680, "MOV.B r0, test_menu_cursor", mox_write8(TEST_MENU_CURSOR, uint8_t(cpu.r[0])));
    V60_I(0x138681, "CMP.B #10, r0", v60_cmp8(cpu.r[0], 10));
    V60_B(0x138682, BE, L138686);
    V60_I(0x138683, "MOV.W test_menu_items(r0), test_state", v60_move32(TEST_STATE, TEST_MENU_ITEMS + 4 * cpu.r[0]));
    V60_RET(0x138684);
    // The full draw, with the save count while service is held.
L138686:
    V60_CALL(0x138686, 0x138687, sub_1305C0);
    V60_I(0x138687, "TEST1 #0, system_switches", v60_test1(SYSTEM_SWITCHES, 0));
    V60_B(0x138688, BE, L13868E);
    V60_I(0x138689, "MOV.W #0x13B6E5, r10", cpu.r[10] = SAVE_COUNT_CAPTION);
    V60_CALL(0x13868A, 0x13868B, sub_13A55F);
    V60_I(0x13868B, "MOV.W settings_save_count, r0", cpu.r[0] = mox_read32(SETTINGS_SAVE_COUNT));
    V60_I(0x13868C, "MOV.W #0x31FD40, r10", cpu.r[10] = SAVE_COUNT_END);
    V60_CALL(0x13868D, 0x13868E, sub_13A58D);
L13868E:
    V60_I(0x13868E, "MOV.W #0x13A5B1, r10", cpu.r[10] = MENU_TEXT);
    V60_CALL(0x13868F, 0x138690, sub_13A55F);
    V60_I(0x138690, "MOVZ.BW test_auto_advance, r1", cpu.r[1] = mox_read8(TEST_AUTO_ADVANCE));
    V60_I(0x138691, "AND.W #1, r1", v60_and32_r(cpu.r[1], 1));
    V60_I(0x138692, "MOV.W test_mode_line_texts(r1), r10", cpu.r[10] = mox_read32(MODE_LINE_TEXTS + 4 * cpu.r[1]));
    V60_CALL(0x138693, 0x138694, sub_13A55F);
    V60_CALL(0x138694, 0x138695, sub_13A4C2);
    V60_I(0x138695, "MOVZ.BW test_menu_cursor, r10", cpu.r[10] = mox_read8(TEST_MENU_CURSOR));
    V60_I(0x138696, "SHL.W #8, r10", v60_shl32_r(cpu.r[10], 8));
    V60_I(0x138697, "ADD.W #0x31F194, r10", v60_add32_r(cpu.r[10], MENU_MARKERS));
    V60_CALL(0x138698, 0x138699, sub_13A51C);
    V60_I(0x138699, "MOV.W #0x1386E2, test_state", mox_write32(TEST_STATE, MENU_FRAME_STATE));
L1386E2:
    V60_CALL(0x1386E2, 0x1386E3, sub_1387AB);
    // The highlight again, over a name that item 9's print may have covered.
    V60_I(0x1386E3, "MOV.W #10, r0", cpu.r[0] = HIGHLIGHT);
    V60_I(0x1386E4, "MOV.W test_blink_target, r10", cpu.r[10] = mox_read32(TEST_BLINK_TARGET));
    V60_I(0x1386E5, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_CALL(0x1386E6, 0x1386E7, sub_13A5A0);
    // The cursor leaves a hidden item 9 at once, others on service.
    V60_I(0x1386E7, "CMP.B #9, test_menu_cursor", v60_cmp8_m(TEST_MENU_CURSOR, 9));
    V60_B(0x1386E8, BNE, L1386ED);
    V60_I(0x1386E9, "TEST1 #0, 0xC0000A", v60_test1(PORT_DIP, 0));
    V60_B(0x1386EA, BNE, L1386EF);
    V60_I(0x1386EB, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
    V60_B(0x1386EC, BNE, L1386EF);
L1386ED:
    V60_I(0x1386ED, "TEST1 #0, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 0));
    V60_B(0x1386EE, BE, L138705);
    // One item down: the old name back in attribute 2 (item 0) or 0.
L1386EF:
    V60_I(0x1386EF, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1386F0, "CMP.B #0, test_menu_cursor", v60_cmp8_m(TEST_MENU_CURSOR, 0));
    V60_B(0x1386F1, BNE, L1386F3);
    V60_I(0x1386F2, "MOV.W #2, r0", cpu.r[0] = 2);
L1386F3:
    V60_CALL(0x1386F3, 0x1386F4, sub_13A550);
    next_item(0x1386F4);
    V60_I(0x1386FD, "CMP.B #10, r0", v60_cmp8(cpu.r[0], 10));
    V60_B(0x1386FE, BNH, L138700);
    V60_I(0x1386FF, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L138700:
    V60_I(0x138700, "MOV.B r0, test_menu_cursor", mox_write8(TEST_MENU_CURSOR, uint8_t(cpu.r[0])));
    V60_I(0x138701, "MOVZ.BW r0, r10", cpu.r[10] = cpu.r[0] & 0xFF);
    V60_I(0x138702, "SHL.W #8, r10", v60_shl32_r(cpu.r[10], 8));
    V60_I(0x138703, "ADD.W #0x31F194, r10", v60_add32_r(cpu.r[10], MENU_MARKERS));
    V60_CALL(0x138704, 0x138705, sub_13A51C);
    // Test starts the item under the cursor at the next frame.
L138705:
    V60_I(0x138705, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x138706, BE, L138709);
    V60_I(0x138707, "MOVZ.BW test_menu_cursor, r0", cpu.r[0] = mox_read8(TEST_MENU_CURSOR));
    V60_I(0x138708, "MOV.W test_menu_items(r0), test_state", v60_move32(TEST_STATE, TEST_MENU_ITEMS + 4 * cpu.r[0]));
L138709:
    V60_JMP(0x138709, test_marker_blink_step);
}

}  // namespace

// Menu state: in auto-advance the next item (the menu drawn again at item
// 10), otherwise the whole menu drawn; then the menu's frame state.
V60_ENTRY(sub_138675) { menu(MENU_STATE); }

// Menu frame state: item 9's name, the highlight repaired, the cursor moved
// on service (or off a hidden item 9), the item under it started on test,
// and the marker's blink step.
V60_ENTRY(sub_1386E2) { menu(MENU_FRAME_STATE); }

// Item 9's name: printed while the item is shown, its 12 cells cleared
// otherwise.
V60_ENTRY(sub_1387AB) {
    V60_I(0x1387AB, "TEST1 #0, 0xC0000A", v60_test1(PORT_DIP, 0));
    V60_B(0x1387AC, BNE, L1387B1);
    V60_I(0x1387AD, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
    V60_B(0x1387AE, BNE, L1387B1);
    V60_I(0x1387AF, "MOV.W #0x13A676, r10", cpu.r[10] = ITEM9_TEXT);
    V60_JMP(0x1387B0, sub_13A55F);
L1387B1:
    V60_I(0x1387B1, "MOV.W #0, 0x31FA98", mox_write32(ITEM9_NAME, 0));
    V60_I(0x1387B2, "MOV.W #0, 0x31FA9C", mox_write32(ITEM9_NAME + 4, 0));
    V60_I(0x1387B3, "MOV.W #0, 0x31FAA0", mox_write32(ITEM9_NAME + 8, 0));
    V60_I(0x1387B4, "MOV.W #0, 0x31FAA4", mox_write32(ITEM9_NAME + 12, 0));
    V60_I(0x1387B5, "MOV.W #0, 0x31FAA8", mox_write32(ITEM9_NAME + 16, 0));
    V60_I(0x1387B6, "MOV.W #0, 0x31FAAC", mox_write32(ITEM9_NAME + 20, 0));
    V60_RET(0x1387B7);
}

// Auto-advance toggle (a menu item): the mode line of the new mode, the
// highlight repaired, back to the menu's frame state without a redraw.
V60_ENTRY(sub_138808) {
    V60_I(0x138808, "XOR.B #1, test_auto_advance", v60_xor8_m(TEST_AUTO_ADVANCE, 1));
    V60_I(0x138809, "MOVZ.BW test_auto_advance, r1", cpu.r[1] = mox_read8(TEST_AUTO_ADVANCE));
    V60_I(0x13880A, "AND.W #1, r1", v60_and32_r(cpu.r[1], 1));
    V60_I(0x13880B, "MOV.W test_mode_line_texts(r1), r10", cpu.r[10] = mox_read32(MODE_LINE_TEXTS + 4 * cpu.r[1]));
    V60_CALL(0x13880C, 0x13880D, sub_13A55F);
    V60_I(0x13880D, "MOV.W #10, r0", cpu.r[0] = HIGHLIGHT);
    V60_I(0x13880E, "MOV.W test_blink_target, r10", cpu.r[10] = mox_read32(TEST_BLINK_TARGET));
    V60_I(0x13880F, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_CALL(0x138810, 0x138811, sub_13A5A0);
    V60_I(0x138811, "MOV.W #0x1386E2, test_state", mox_write32(TEST_STATE, MENU_FRAME_STATE));
    V60_RET(0x138812);
}

// Exit (a menu item): with interrupts off, the settings saved when they
// differ from their backup copy, test mode ended, the switches read once
// more so that the held test switch gives no new press, the picture off.
// Interrupts stay off for the main loop's system init.
V60_ENTRY(sub_13A40F) {
    V60_I(0x13A40F, "UPDPSW.W #0, #0x40000", v60_write_psw(v60_read_psw() & ~V60_PSW_INTERRUPT_ENABLE));
    V60_I(0x13A410, "CMPC.H settings_block+8, #30, settings_block+68, #30",
          v60_compare_words(SETTINGS_LIVE, SETTINGS_HALFWORDS, SETTINGS_BACKUP, SETTINGS_HALFWORDS, false, false));
    V60_B(0x13A411, BE, L13A413);
    V60_CALL(0x13A412, 0x13A413, sub_130171);
L13A413:
    V60_I(0x13A413, "MOV.B #0, test_mode_flag", mox_write8(TEST_MODE_FLAG, 0));
    V60_CALL(0x13A414, 0x13A415, sub_13321A);
    V60_I(0x13A415, "AND.B #0xFD, 0xC0001C", v60_and8_m(IO_CONTROL, 0xFD));
    V60_RET(0x13A416);
}
