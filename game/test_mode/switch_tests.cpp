// The input test and the switch and output test: indicators of the
// cabinet's switches, redrawn every frame, and in the second test an output
// bit driven by each switch while DIP switch 1 is on, the cabinet type is 0
// and the DIP copy setting is set.
//
// An indicator is two cells: 0x0013 0x0014 while its input bit reads 1
// (released; the ports are active low), 0x0411 0x0412 while it reads 0. A
// list entry names its cell, a port by the low byte of its address and a bit
// of the 32-bit value read there, whose bits 16-23 are the port two higher.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_138F8D);
V60_EXTERN(sub_13A4CC);
V60_EXTERN(sub_13A4E8);
V60_EXTERN(sub_13A55F);

namespace {

// 0x138F1C draws the input test's screen for the layout of the cabinet
// type and chute setting and runs into 0x138F75, its frame state: the
// indicators, the menu on test, the prompt's blink.
void input_test(uint32_t entry) {
    if (entry == INPUT_TEST_STATE) goto L138F75;
    V60_CALL(0x138F1C, 0x138F1D, sub_1305C0);
    V60_I(0x138F1D, "MOV.W #0x13A77A, r10", cpu.r[10] = INPUT_TEST_HEADING);
    V60_CALL(0x138F1E, 0x138F1F, sub_13A55F);
    // Layout: the cabinet type, plus 3 with a coin block per player.
    V60_I(0x138F1F, "MOVZ.BW setting_cabinet_type, r1", cpu.r[1] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x138F20, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x138F21, BE, L138F23);
    V60_I(0x138F22, "ADD.W #3, r1", v60_add32_r(cpu.r[1], 3));
L138F23:
    V60_I(0x138F23, "MOV.W input_test_lists[r1*4], input_test_layout",
          v60_move32(INPUT_TEST_LAYOUT, INPUT_TEST_LISTS + 4 * cpu.r[1]));
    V60_I(0x138F24, "MOV.W input_test_captions[r1*4], r10", cpu.r[10] = mox_read32(INPUT_TEST_CAPTIONS + 4 * cpu.r[1]));
    V60_CALL(0x138F25, 0x138F26, sub_13A55F);
    // Without the extra inputs their caption on row 15 goes.
    V60_I(0x138F26, "CMP.B #0, setting_join_with_start", v60_cmp8_m(SETTING_JOIN_WITH_START, 0));
    V60_B(0x138F27, BNE, L138F2D);
    V60_I(0x138F28, "MOV.W #0, 0x31F794", mox_write32(EXTRA_CAPTION_CELLS, 0));
    V60_I(0x138F29, "MOV.W #0, 0x31F798", mox_write32(EXTRA_CAPTION_CELLS + 4, 0));
    V60_I(0x138F2A, "MOV.W #0, 0x31F79C", mox_write32(EXTRA_CAPTION_CELLS + 8, 0));
    V60_I(0x138F2B, "MOV.W #0, 0x31F7A0", mox_write32(EXTRA_CAPTION_CELLS + 12, 0));
    V60_I(0x138F2C, "MOV.W #0, 0x31F7A4", mox_write32(EXTRA_CAPTION_CELLS + 16, 0));
L138F2D:
    V60_CALL(0x138F2D, 0x138F2E, sub_13A4CC);
    V60_I(0x138F2E, "MOV.W #0x138F75, test_state", mox_write32(TEST_STATE, INPUT_TEST_STATE));
L138F75:
    V60_CALL(0x138F75, 0x138F76, sub_138F8D);
    V60_I(0x138F76, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x138F77, BE, L138F79);
    V60_I(0x138F78, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
L138F79:
    V60_JMP(0x138F79, sub_13A4E8);
}

}  // namespace

// Input test: the heading, the layout's indicator list and caption (row 15
// blank without the extra inputs), the prompt; then its frame state.
V60_ENTRY(sub_138F1C) { input_test(0x138F1C); }

// Input test frame: the indicators, back to the menu on test, the prompt's blink.
V60_ENTRY(sub_138F75) { input_test(INPUT_TEST_STATE); }

// The input test's indicators from the list in input_test_layout: a 0 after
// an entry ends it, a divider 0xFFFF too while the extra inputs are off.
V60_ENTRY(sub_138F8D) {
    V60_I(0x138F8D, "MOV.W #0x31F000, r10", cpu.r[10] = TEXT_LAYER);
    V60_I(0x138F8E, "MOV.W #0xC00000, r11", cpu.r[11] = IO_AREA);
    V60_I(0x138F8F, "MOV.W input_test_layout, r12", cpu.r[12] = mox_read32(INPUT_TEST_LAYOUT));
    // Each entry: its two cells, released or pressed as its bit reads.
L138F90:
    V60_I(0x138F90, "MOV.H #0x0013, r0", v60_set16(cpu.r[0], SWITCH_RELEASED));
    V60_I(0x138F91, "MOV.H [r12+], r10", v60_set16(cpu.r[10], mox_read16(v60_post(12, 2))));
    V60_I(0x138F92, "MOV.B [r12+], r11", v60_set8(cpu.r[11], mox_read8(v60_post(12, 1))));
    V60_I(0x138F93, "MOVZ.BW [r12+], r1", cpu.r[1] = mox_read8(v60_post(12, 1)));
    V60_I(0x138F94, "TEST1 r1, [r11]", v60_test1(cpu.r[11], cpu.r[1]));
    V60_B(0x138F95, BNE, L138F97);
    V60_I(0x138F96, "MOV.H #0x0411, r0", v60_set16(cpu.r[0], SWITCH_PRESSED));
L138F97:
    V60_I(0x138F97, "MOV.H r0, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[0])));
    V60_I(0x138F98, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x138F99, "MOV.H r0, [r10]", mox_write16(cpu.r[10], uint16_t(cpu.r[0])));
L138F9A:
    V60_I(0x138F9A, "CMP.H #0, [r12]", v60_cmp16_m(cpu.r[12], 0));
    V60_B(0x138F9B, BE, L138FA2);
    V60_I(0x138F9C, "CMP.H #0xFFFF, [r12]", v60_cmp16_m(cpu.r[12], LIST_DIVIDER));
    V60_B(0x138F9D, BNE, L138F90);
    V60_I(0x138F9E, "CMP.B #0, setting_join_with_start", v60_cmp8_m(SETTING_JOIN_WITH_START, 0));
    V60_B(0x138F9F, BE, L138FA2);
    V60_I(0x138FA0, "ADD.W #2, r12", v60_add32_r(cpu.r[12], 2));
    V60_BR(0x138FA1, L138F9A);
L138FA2:
    V60_RET(0x138FA2);
}

namespace {

// 0x138FD8 draws the switch and output test's screen and runs into 0x138FF2,
// its frame state.
void switch_test(uint32_t entry) {
    if (entry == SWITCH_TEST_STATE) goto L138FF2;
    V60_CALL(0x138FD8, 0x138FD9, sub_1305C0);
    V60_I(0x138FD9, "MOV.W #0x13ADCE, r10", cpu.r[10] = SWITCH_TEST_TEXT);
    V60_CALL(0x138FDA, 0x138FDB, sub_13A55F);
    V60_I(0x138FDB, "MOV.W #0x138FF2, test_state", mox_write32(TEST_STATE, SWITCH_TEST_STATE));
L138FF2:
    // Outputs only with DIP switch 1 on, cabinet type 0 and the DIP copy set.
    V60_I(0x138FF2, "TEST1 #0, 0xC0000A", v60_test1(PORT_DIP, 0));
    V60_B(0x138FF3, BNE, L139011);
    V60_I(0x138FF4, "CMP.B #0, setting_cabinet_type", v60_cmp8_m(SETTING_CABINET_TYPE, 0));
    V60_B(0x138FF5, BNE, L139011);
    V60_I(0x138FF6, "CMP.B #0, setting_dip_copy", v60_cmp8_m(SETTING_DIP_COPY, 0));
    V60_B(0x138FF7, BE, L139011);
    V60_I(0x138FF8, "MOV.W #0x13AE13, r10", cpu.r[10] = OUTPUTS_DRIVEN_TEXT);
    V60_CALL(0x138FF9, 0x138FFA, sub_13A55F);
    V60_I(0x138FFA, "MOV.W #0x31F000, r10", cpu.r[10] = TEXT_LAYER);
    V60_I(0x138FFB, "MOV.W #0xC00000, r11", cpu.r[11] = IO_AREA);
    V60_I(0x138FFC, "MOV.W #0x13AE68, r12", cpu.r[12] = OUTPUT_TEST_LIST);
    // Each entry: its indicator, and its output bit set while the input is
    // pressed, cleared while it is released.
L138FFD:
    V60_I(0x138FFD, "MOV.H [r12+], r10", v60_set16(cpu.r[10], mox_read16(v60_post(12, 2))));
    V60_I(0x138FFE, "MOV.B [r12+], r11", v60_set8(cpu.r[11], mox_read8(v60_post(12, 1))));
    V60_I(0x138FFF, "MOVZ.BW [r12+], r1", cpu.r[1] = mox_read8(v60_post(12, 1)));
    V60_I(0x139000, "TEST1 r1, [r11]", v60_test1(cpu.r[11], cpu.r[1]));
    // The moves keep the flags of the bit test.
    V60_I(0x139001, "MOV.B [r12+], r11", v60_set8(cpu.r[11], mox_read8(v60_post(12, 1))));
    V60_I(0x139002, "MOVZ.BW [r12+], r2", cpu.r[2] = mox_read8(v60_post(12, 1)));
    V60_B(0x139003, BE, L139007);
    V60_I(0x139004, "CLR1 r2, [r11]", v60_clr1(cpu.r[11], cpu.r[2]));
    V60_I(0x139005, "MOV.H #0x0013, r0", v60_set16(cpu.r[0], SWITCH_RELEASED));
    V60_BR(0x139006, L139009);
L139007:
    V60_I(0x139007, "SET1 r2, [r11]", v60_set1(cpu.r[11], cpu.r[2]));
    V60_I(0x139008, "MOV.H #0x0411, r0", v60_set16(cpu.r[0], SWITCH_PRESSED));
L139009:
    V60_I(0x139009, "MOV.H r0, [r10+]", mox_write16(v60_post(10, 2), uint16_t(cpu.r[0])));
    V60_I(0x13900A, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x13900B, "MOV.H r0, [r10]", mox_write16(cpu.r[10], uint16_t(cpu.r[0])));
    V60_I(0x13900C, "CMP.H #0, [r12]", v60_cmp16_m(cpu.r[12], 0));
    V60_B(0x13900D, BNE, L138FFD);
    V60_BR(0x13900E, L139018);
    // Not driven: the other line, and row 23 blank.
L139011:
    V60_I(0x139011, "MOV.W #0x13AE5C, r10", cpu.r[10] = OUTPUTS_IDLE_TEXT);
    V60_CALL(0x139012, 0x139013, sub_13A55F);
    V60_I(0x139013, "MOV.W #0x31FB88, r10", cpu.r[10] = OUTPUT_ROW_CELLS);
    V60_I(0x139014, "MOV.W #16, r1", cpu.r[1] = 16);
L139015:
    V60_I(0x139015, "MOV.W #0, [r10+]", mox_write32(v60_post(10, 4), 0));
    V60_I(0x139016, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x139017, BNE, L139015);
L139018:
    V60_I(0x139018, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x139019, BE, L13901B);
    V60_I(0x13901A, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
L13901B:
    V60_RET(0x13901B);
}

}  // namespace

// Switch and output test: its screen, then its frame state.
V60_ENTRY(sub_138FD8) { switch_test(0x138FD8); }

// Switch and output test frame: with the outputs enabled their line and each
// entry's indicator and output bit, otherwise the other line and row 23
// blank; back to the menu on test.
V60_ENTRY(sub_138FF2) { switch_test(SWITCH_TEST_STATE); }
