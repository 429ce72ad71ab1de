// The ROM and RAM self test: one dispatch call, with interrupts off, that
// tests video, sprite, palette, work and shared RAM with moving patterns and
// checksums four stretches of the program ROM, showing a result word for
// each of its 19 items while it goes; then the wait state, which keeps the
// results on the screen until the test switch.
//
// An item's code is 0 untested, 1 under test, 2 good and 3 bad. Work RAM
// and shared RAM are saved in video RAM for their tests and put back; the
// rest is rebuilt by the set-ups of the test screens. While shared RAM is
// under test the sound program is held in its loop by the hold flag.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_130545);  // video set-up
V60_EXTERN(sub_130624);  // sprite RAM set-up
V60_EXTERN(sub_130BB5);  // four hexadecimal digits
V60_EXTERN(sub_138C30);
V60_EXTERN(sub_138C45);
V60_EXTERN(sub_138C9E);
V60_EXTERN(sub_138D39);
V60_EXTERN(sub_138DD0);
V60_EXTERN(sub_138EC1);
V60_EXTERN(sub_13A43F);
V60_EXTERN(sub_13A4CC);
V60_EXTERN(sub_13A4E8);
V60_EXTERN(sub_13A55F);

namespace {

// The player 1 inputs that, all held while a ROM check fails, have its
// checksum shown: bits 0, 1 and 2 (buttons 1-3) and 5 (up) of the port,
// read in that order.
constexpr unsigned ROM_VALUE_INPUTS[4] = {0, 1, 2, 5};

// One item judged from its bit group of the error word, at r20: its code
// + 1, and + 1 again when the group (r1, the copy of r0's low half, under
// mask; or r0 itself for the last group) is not 0. Four instructions, five
// with the copy.
void judge_group(uint32_t pc, uint16_t mask, bool on_copy) {
    V60_I(pc, "ADD.B #1, [r20+]", v60_add8_m(v60_post(20, 1), 1));
    if (on_copy) {
        V60_I(pc + 1, "MOV.H r0, r1", v60_set16(cpu.r[1], cpu.r[0]));
        V60_I(pc + 2, "AND.H #mask, r1", v60_and16_r(cpu.r[1], mask));
        V60_I(pc + 3, "BE judged", {});
        if (v60_ne()) V60_I(pc + 4, "ADD.B #1, -1[r20]", v60_add8_m(cpu.r[20] - 1, 1));
    } else {
        V60_I(pc + 1, "AND.H #mask, r0", v60_and16_r(cpu.r[0], mask));
        V60_I(pc + 2, "BE judged", {});
        if (v60_ne()) V60_I(pc + 3, "ADD.B #1, -1[r20]", v60_add8_m(cpu.r[20] - 1, 1));
    }
}

// Video and sprite RAM: four items by the nibbles of the error word, from
// the top. Nineteen instructions.
void judge_nibbles(uint32_t pc) {
    judge_group(pc, 0xF000, true);
    judge_group(pc + 5, 0x0F00, true);
    judge_group(pc + 10, 0x00F0, true);
    judge_group(pc + 15, 0x000F, false);
}

// Palette halves and work RAM: two items by the bytes of the error word,
// the high one first. Nine instructions.
void judge_bytes(uint32_t pc) {
    judge_group(pc, 0xFF00, true);
    judge_group(pc + 5, 0x00FF, false);
}

// After an area that overwrote video RAM: the video set-up, the text layer
// alone shown and the whole video shadow asked for at the next commit.
[[nodiscard]] bool video_again(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_130545);
    V60_I(pc + 1, "OR.B #0x2F, video_register_shadow.layer_control", v60_or8_m(VIDEO_REGISTER_SHADOW + 2, 0x2F));
    V60_I(pc + 2, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    return true;
}

// 32-bit moves from r10 to r11, r9 of them.
void copy_longs(uint32_t pc) {
    for (;;) {
        V60_I(pc, "MOV.W [r10+], [r11+]", v60_move32(v60_post(11, 4), v60_post(10, 4)));
        V60_I(pc + 1, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
        V60_I(pc + 2, "BNE copy", {});
        if (v60_e()) break;
    }
}

// One ROM check, after r4, r3 and r6 are loaded: the checksum, the item's
// code + 1, the checksum against the next expected halfword at r12 and,
// when they differ, the code + 1 again and the checksum printed at the
// display cell while player 1 holds buttons 1, 2 and 3 and up.
[[nodiscard]] bool rom_check(uint32_t pc, uint32_t display_cell) {
    V60_HCALL(pc, pc + 1, sub_138EC1);
    V60_I(pc + 1, "ADD.B #1, [r20+]", v60_add8_m(v60_post(20, 1), 1));
    V60_I(pc + 2, "CMP.H [r12+], r0", v60_cmp16(cpu.r[0], mox_read16(v60_post(12, 2))));
    V60_I(pc + 3, "BE checked", {});
    if (v60_e()) return true;
    V60_I(pc + 4, "ADD.B #1, -1[r20]", v60_add8_m(cpu.r[20] - 1, 1));
    for (uint32_t n = 0; n < 4; n++) {
        V60_I(pc + 5 + 2 * n, "TEST1 #input, 0xC00000", v60_test1(PORT_PLAYER1, ROM_VALUE_INPUTS[n]));
        V60_I(pc + 6 + 2 * n, "BNE checked", {});
        if (v60_ne()) return true;
    }
    V60_I(pc + 13, "MOV.W #display_cell, r11", cpu.r[11] = display_cell);
    V60_I(pc + 14, "MOV.H #0x0400, r1", v60_set16(cpu.r[1], 0x0400));
    V60_HCALL(pc + 15, pc + 16, sub_130BB5);
    return true;
}

}  // namespace

// The ROM and RAM self test (a menu item): every area marked, shown, tested
// and judged in turn with interrupts off, then the four ROM checks; the
// result screen and the prompt, interrupts on, and the wait state.
V60_ENTRY(sub_13883C) {
    V60_CALL(0x13883C, 0x13883D, sub_1305C0);
    V60_I(0x13883D, "MOV.W #0x20B1E0, r20", cpu.r[20] = SELF_TEST_RESULTS);
    V60_I(0x13883E, "MOV.W r20, r10", cpu.r[10] = cpu.r[20]);
    V60_I(0x13883F, "MOV.W #19, r9", cpu.r[9] = 19);
L138840:
    V60_I(0x138840, "MOV.B #0, [r10+]", mox_write8(v60_post(10, 1), 0));
    V60_I(0x138841, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x138842, BNE, L138840);
    // The sound program held off shared RAM: the counter's low byte, 0, complemented.
    V60_I(0x138843, "NOT.B r9, sound_hold_flag", mox_write8(SOUND_HOLD_FLAG, v60_not8(cpu.r[9])));
    V60_I(0x138844, "UPDPSW.W #0, #0x40000", v60_write_psw(v60_read_psw() & ~V60_PSW_INTERRUPT_ENABLE));
    V60_CALL(0x138845, 0x138846, sub_138C45);
    // Video RAM, the video registers included: items 4-7.
    V60_I(0x138846, "ADD.W #4, r20", v60_add32_r(cpu.r[20], 4));
    V60_I(0x138847, "MOV.W #0x01010101, [r20]", mox_write32(cpu.r[20], 0x01010101));
    V60_CALL(0x138848, 0x138849, sub_138C45);
    V60_I(0x138849, "MOV.W #0x300000, r10", cpu.r[10] = VIDEO_RAM_AREA);
    V60_I(0x13884A, "MOV.W #0x20000, r0", cpu.r[0] = 0x20000);
    V60_CALL(0x13884B, 0x13884C, sub_138DD0);
    judge_nibbles(0x13884C);
    V60_GO(video_again(0x13885F));
    // Sprite RAM: items 8-11.
    V60_I(0x138862, "MOV.W #0x01010101, [r20]", mox_write32(cpu.r[20], 0x01010101));
    V60_CALL(0x138863, 0x138864, sub_138C45);
    V60_I(0x138864, "MOV.W #0x400000, r10", cpu.r[10] = SPRITE_RAM_AREA);
    V60_I(0x138865, "MOV.W #0x20000, r0", cpu.r[0] = 0x20000);
    V60_CALL(0x138866, 0x138867, sub_138DD0);
    judge_nibbles(0x138867);
    V60_CALL(0x13887A, 0x13887B, sub_130624);
    // Palette RAM, entries 0-8191: items 12-13.
    V60_I(0x13887B, "MOV.H #0x0101, [r20]", mox_write16(cpu.r[20], 0x0101));
    V60_CALL(0x13887C, 0x13887D, sub_138C45);
    V60_I(0x13887D, "MOV.W #0x600000, r10", cpu.r[10] = PALETTE);
    V60_I(0x13887E, "MOV.W #0x4000, r0", cpu.r[0] = 0x4000);
    V60_CALL(0x13887F, 0x138880, sub_138C9E);
    judge_bytes(0x138880);
    V60_CALL(0x138889, 0x13888A, sub_13A43F);
    // Palette RAM, entries 8192-16383: items 14-15.
    V60_I(0x13888A, "MOV.H #0x0101, [r20]", mox_write16(cpu.r[20], 0x0101));
    V60_CALL(0x13888B, 0x13888C, sub_138C45);
    V60_I(0x13888C, "MOV.W #0x604000, r10", cpu.r[10] = PALETTE + 0x4000);
    V60_I(0x13888D, "MOV.W #0x4000, r0", cpu.r[0] = 0x4000);
    V60_CALL(0x13888E, 0x13888F, sub_138C9E);
    judge_bytes(0x13888F);
    V60_CALL(0x138898, 0x138899, sub_13A43F);
    // Work RAM, saved to video RAM around its test: items 16-17.
    V60_I(0x138899, "MOV.H #0x0101, [r20]", mox_write16(cpu.r[20], 0x0101));
    V60_CALL(0x13889A, 0x13889B, sub_138C45);
    V60_I(0x13889B, "MOV.W #0x200000, r10", cpu.r[10] = WORK_RAM_AREA);
    V60_I(0x13889C, "MOV.W #0x300000, r11", cpu.r[11] = VIDEO_RAM_AREA);
    V60_I(0x13889D, "MOV.W #16384, r9", cpu.r[9] = 16384);
    copy_longs(0x13889E);
    V60_I(0x1388A1, "MOV.W #0x200000, r10", cpu.r[10] = WORK_RAM_AREA);
    V60_I(0x1388A2, "MOV.W #0x10000, r0", cpu.r[0] = 0x10000);
    V60_CALL(0x1388A3, 0x1388A4, sub_138C9E);
    V60_I(0x1388A4, "MOV.W #0x300000, r10", cpu.r[10] = VIDEO_RAM_AREA);
    V60_I(0x1388A5, "MOV.W #0x200000, r11", cpu.r[11] = WORK_RAM_AREA);
    V60_I(0x1388A6, "MOV.W #16384, r9", cpu.r[9] = 16384);
    copy_longs(0x1388A7);
    judge_bytes(0x1388AA);
    V60_GO(video_again(0x1388B3));
    V60_CALL(0x1388B6, 0x1388B7, sub_13A43F);
    // Shared RAM but its last byte, the hold flag, saved around its test: item 18.
    V60_I(0x1388B7, "MOV.W #0x700000, r10", cpu.r[10] = SHARED_RAM_AREA);
    V60_I(0x1388B8, "MOV.W #0x300000, r11", cpu.r[11] = VIDEO_RAM_AREA);
    V60_I(0x1388B9, "MOV.W #2048, r9", cpu.r[9] = 2048);
    copy_longs(0x1388BA);
    V60_I(0x1388BD, "MOV.B #1, [r20]", mox_write8(cpu.r[20], 1));
    V60_CALL(0x1388BE, 0x1388BF, sub_138C45);
    V60_I(0x1388BF, "MOV.W #0x700000, r10", cpu.r[10] = SHARED_RAM_AREA);
    V60_I(0x1388C0, "MOV.W #8191, r0", cpu.r[0] = 8191);
    V60_CALL(0x1388C1, 0x1388C2, sub_138D39);
    V60_I(0x1388C2, "MOV.W #0x300000, r10", cpu.r[10] = VIDEO_RAM_AREA);
    V60_I(0x1388C3, "MOV.W #0x700000, r11", cpu.r[11] = SHARED_RAM_AREA);
    V60_I(0x1388C4, "MOV.W #2048, r9", cpu.r[9] = 2048);
    copy_longs(0x1388C5);
    // The sound program let go: the counter's low byte, 0, into the byte before r11.
    V60_I(0x1388C8, "MOV.B r9, -1[r11]", mox_write8(cpu.r[11] - 1, uint8_t(cpu.r[9])));
    V60_I(0x1388C9, "ADD.B #1, [r20]", v60_add8_m(cpu.r[20], 1));
    V60_I(0x1388CA, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x1388CB, BE, L1388CD);
    V60_I(0x1388CC, "ADD.B #1, [r20]", v60_add8_m(cpu.r[20], 1));
L1388CD:
    V60_GO(video_again(0x1388CD));
    V60_CALL(0x1388D0, 0x1388D1, sub_13A43F);
    V60_CALL(0x1388D1, 0x1388D2, sub_138C45);
    // The ROM: items 0-3 against the expected halfwords from 0x9FFF6.
    V60_I(0x1388D2, "MOV.W #0x20B1E0, r20", cpu.r[20] = SELF_TEST_RESULTS);
    V60_I(0x1388D3, "MOV.W #0x01010101, [r20]", mox_write32(cpu.r[20], 0x01010101));
    V60_CALL(0x1388D4, 0x1388D5, sub_138C45);
    V60_I(0x1388D5, "MOV.W #0x9FFF6, r12", cpu.r[12] = ROM_CHECK_VALUES);
    // Check 0: every byte of 0x60001-0x7FFFD.
    V60_I(0x1388D6, "MOV.W #0x60000, r4", cpu.r[4] = 0x60000);
    V60_I(0x1388D7, "MOV.W #0x20000, r3", cpu.r[3] = 0x20000);
    V60_I(0x1388D8, "MOV.W #0, r6", cpu.r[6] = 0);
    V60_GO(rom_check(0x1388D9, 0x31F31C));
    // Check 1: every byte of 0x80001-0x9FFF3.
    V60_I(0x1388E9, "MOV.W #0x80000, r4", cpu.r[4] = 0x80000);
    V60_I(0x1388EA, "MOV.W #0x1FFF6, r3", cpu.r[3] = 0x1FFF6);
    V60_I(0x1388EB, "MOV.W #0, r6", cpu.r[6] = 0);
    V60_GO(rom_check(0x1388EC, 0x31F336));
    // Check 2: the even bytes of 0x100002-0x13FFFA.
    V60_I(0x1388FC, "MOV.W #0x100000, r4", cpu.r[4] = 0x100000);
    V60_I(0x1388FD, "MOV.W #0x20000, r3", cpu.r[3] = 0x20000);
    V60_I(0x1388FE, "MOV.W #1, r6", cpu.r[6] = 1);
    V60_GO(rom_check(0x1388FF, 0x31F41C));
    // Check 3: the odd bytes of 0x100003-0x13FFFB.
    V60_I(0x13890F, "MOV.W #0x100001, r4", cpu.r[4] = 0x100001);
    V60_I(0x138910, "MOV.W #0x20000, r3", cpu.r[3] = 0x20000);
    V60_I(0x138911, "MOV.W #1, r6", cpu.r[6] = 1);
    V60_GO(rom_check(0x138912, 0x31F436));
    // The result screen, the prompt, interrupts on and the wait state.
    V60_CALL(0x138922, 0x138923, sub_13A43F);
    V60_CALL(0x138923, 0x138924, sub_138C45);
    V60_CALL(0x138924, 0x138925, sub_13A4CC);
    V60_I(0x138925, "UPDPSW.W #0x40000, #0x40000", v60_write_psw(v60_read_psw() | V60_PSW_INTERRUPT_ENABLE));
    V60_I(0x138926, "MOV.W #0x138C30, test_state", mox_write32(TEST_STATE, SELF_TEST_WAIT_STATE));
    V60_JMP(0x138927, sub_138C30);
}

// The self test's wait state: the results stay, the prompt blinks, and the
// test switch goes back to the menu.
V60_ENTRY(sub_138C30) {
    V60_I(0x138C30, "TEST1 #1, system_switches_pressed", v60_test1(SYSTEM_SWITCHES_PRESSED, 1));
    V60_B(0x138C31, BE, L138C33);
    V60_I(0x138C32, "MOV.W #0x138675, test_state", mox_write32(TEST_STATE, MENU_STATE));
L138C33:
    V60_JMP(0x138C33, sub_13A4E8);
}

// The self test's screen: its page text, then the result word of each of
// the 19 items (attribute byte and four characters of its code's entry) at
// the item's cell. Leaves Z set, S and OV clear.
V60_ENTRY(sub_138C45) {
    V60_I(0x138C45, "MOV.W #0x13A687, r10", cpu.r[10] = SELF_TEST_PAGE_TEXT);
    V60_CALL(0x138C4B, 0x138C4F, sub_13A55F);
    V60_I(0x138C4F, "MOV.W #0x20B1E0, r10", cpu.r[10] = SELF_TEST_RESULTS);
    V60_I(0x138C55, "MOV.W #0x13A73C, r11", cpu.r[11] = SELF_TEST_RESULT_CELLS);
    V60_I(0x138C5B, "MOV.W #0x31F000, r12", cpu.r[12] = TEXT_LAYER);
    V60_I(0x138C61, "MOV.W #19, r9", cpu.r[9] = 19);
L138C67:
    V60_I(0x138C67, "MOVZ.BW [r10+], r13", cpu.r[13] = mox_read8(v60_post(10, 1)));
    V60_I(0x138C6A, "MUL.W #6, r13", v60_mul32_r(cpu.r[13], 6));
    V60_I(0x138C6D, "ADD.W #0x13A762, r13", v60_add32_r(cpu.r[13], SELF_TEST_RESULT_WORDS));
    V60_I(0x138C73, "MOV.B [r13+], r0", v60_set8(cpu.r[0], mox_read8(v60_post(13, 1))));
    V60_I(0x138C76, "SHL.H #8, r0", v60_shl16_r(cpu.r[0], 8));
    V60_I(0x138C79, "MOV.H [r11+], r12", v60_set16(cpu.r[12], mox_read16(v60_post(11, 2))));
    for (uint32_t k = 0; k < 4; k++) {
        V60_I(0x138C7C + 6 * k, "MOV.B [r13+], r0", v60_set8(cpu.r[0], mox_read8(v60_post(13, 1))));
        V60_I(0x138C7F + 6 * k, "MOV.H r0, [r12+]", mox_write16(v60_post(12, 2), uint16_t(cpu.r[0])));
    }
    V60_I(0x138C94, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x138C97, BNE, L138C67);
    V60_I(0x138C99, "AND.B #0, r21", v60_and8_r(cpu.r[21], 0));
    V60_RET(0x138C9C);
}
