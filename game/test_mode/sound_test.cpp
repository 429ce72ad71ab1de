// The sound test: each press of the service switch stops what plays and
// sends the next of 125 sound codes from ROM to the sound board, without
// the attract filter, with its entry number on the screen; the test switch
// resets the sound queue and goes back to the menu.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_1318B4);  // sound queue reset
V60_EXTERN(sub_130B63);  // hexadecimal digits without leading zeros
V60_EXTERN(sub_130C11);  // packed decimal
V60_EXTERN(sub_131901);  // sound request without the attract filter
V60_EXTERN(sub_1390E1);
V60_EXTERN(sub_13A55F);

namespace {

// 0x139090 starts the test and runs into 0x1390D1, its frame state, which
// runs into 0x1390E1, the number's print, unless a switch sent it elsewhere.
void sound_test(uint32_t entry) {
    if (entry == SOUND_TEST_STATE) goto L1390D1;
    if (entry == 0x1390E1) goto L1390E1;
    V60_CALL(0x139090, 0x139091, sub_1305C0);
    V60_CALL(0x139091, 0x139092, sub_1318B4);
    V60_I(0x139092, "MOV.W #0x13AE76, r10", cpu.r[10] = SOUND_TEST_TEXT);
    V60_CALL(0x139093, 0x139094, sub_13A55F);
    V60_I(0x139094, "MOV.B #1, test_work_byte", mox_write8(TEST_WORK_BYTE, 1));
    V60_I(0x139095, "MOV.W #0, sound_test_index", mox_write32(SOUND_TEST_INDEX, 0));
    V60_CALL(0x139096, 0x139097, sub_1390E1);
    V60_I(0x139097, "MOV.W #0x1390D1, test_state", mox_write32(TEST_STATE, SOUND_TEST_STATE));
L1390D1:
    // Service first: a press of both plays and stays.
    V60_I(0x1390D1, "TEST1 #0, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 0));
    V60_B(0x1390D2, BNE, L1390E6);
    V60_I(0x1390D3, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x1390D4, BNE, L1390F1);
L1390E1:
    V60_I(0x1390E1, "MOV.W #0x31F52A, r11", cpu.r[11] = SOUND_TEST_NUMBER);
    V60_I(0x1390E2, "MOVZ.BW sound_test_index, r0", cpu.r[0] = mox_read8(SOUND_TEST_INDEX));
    V60_CALL(0x1390E3, 0x1390E4, sub_130C11);
    V60_I(0x1390E4, "MOV.H #0x0400, r1", v60_set16(cpu.r[1], 0x0400));
    V60_JMP(0x1390E5, sub_130B63);
    // Service: code 0 stops the sound, then the next entry's code; 124 goes round to 0.
L1390E6:
    V60_I(0x1390E6, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_CALL(0x1390E7, 0x1390E8, sub_131901);
    V60_I(0x1390E8, "MOVZ.BW sound_test_index, r1", cpu.r[1] = mox_read8(SOUND_TEST_INDEX));
    V60_I(0x1390E9, "ADD.B #1, r1", v60_add8_r(cpu.r[1], 1));
    V60_I(0x1390EA, "CMP.B #124, r1", v60_cmp8(cpu.r[1], 124));
    V60_B(0x1390EB, BNH, L1390ED);
    V60_I(0x1390EC, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
L1390ED:
    V60_I(0x1390ED, "MOV.B r1, sound_test_index", mox_write8(SOUND_TEST_INDEX, uint8_t(cpu.r[1])));
    V60_I(0x1390EE, "MOVZ.BW sound_test_codes(r1), r0", cpu.r[0] = mox_read8(SOUND_TEST_CODES + cpu.r[1]));
    V60_CALL(0x1390EF, 0x1390F0, sub_131901);
    V60_BR(0x1390F0, L1390E1);
    // Test: back to the menu with the queue reset.
L1390F1:
    V60_I(0x1390F1, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
    V60_JMP(0x1390F2, sub_1318B4);
}

}  // namespace

// The sound test (a menu item): the screen, the sound queue reset, entry 0
// shown, and the frame state.
V60_ENTRY(sub_139090) { sound_test(0x139090); }

// The sound test's frame state: service plays the next entry, test resets
// the queue and leaves; the number shown.
V60_ENTRY(sub_1390D1) { sound_test(SOUND_TEST_STATE); }

// The sound test's number: sound_test_index in decimal, right-aligned in
// the four cells from row 10, column 21, attribute byte 4.
V60_ENTRY(sub_1390E1) { sound_test(0x1390E1); }
