// What the players see of their credits: the ROM text printer and the blank
// cells, the credit prompt of each coin block (in the player's HUD column,
// or one shared prompt with a shared chute), and the blinking credit line
// of the attract screens.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_10180C);
V60_EXTERN(sub_10183D);
V60_EXTERN(sub_1019FD);
V60_EXTERN(sub_130B5B);  // two hexadecimal digits
V60_EXTERN(sub_130C11);  // packed BCD

namespace {

constexpr uint32_t PROMPT_ROW = 3328;  // row 26 of the HUD column
constexpr uint32_t PROMPT_TIME = 60;
constexpr uint32_t CREDIT_DIGITS_ATTRIBUTE = 0x1076;
constexpr uint32_t COIN_FRACTION_CELL = 0x107F;

// One coin block of the per-player credit line: its halfword in r0, the
// start request when it holds n (r1) or more, else r3 = the largest
// halfword so far. With a cabinet check the block counts only when its
// record's min_cabinet_type is not above setting_cabinet_type. True when
// the block holds enough (its BNL is taken).
[[nodiscard]] bool credit_block(uint32_t pc, unsigned block, bool cabinet_check) {
    const uint32_t record = PLAYER_RECORDS + PLAYER_RECORD_SIZE * block;
    if (cabinet_check) {
        V60_I(pc, "MOVZ.BW 19[record], r0", cpu.r[0] = mox_read8(record + PR_MIN_CABINET_TYPE));
        V60_I(pc + 1, "CMP.B setting_cabinet_type, r0", v60_cmp8(cpu.r[0], mox_read8(SETTING_CABINET_TYPE)));
        V60_I(pc + 2, "BH next", if (v60_h()) return false);
        pc += 3;
    }
    V60_I(pc, "MOVZ.HW block, r0", cpu.r[0] = mox_read16(COIN_BLOCKS + 4 * block));
    V60_I(pc + 1, "CMP.W r1, r0", v60_cmp32(cpu.r[0], cpu.r[1]));
    V60_I(pc + 2, "BNL start_request", if (v60_nl()) return true);
    V60_I(pc + 3, "CMP.W r3, r0", v60_cmp32(cpu.r[0], cpu.r[3]));
    V60_I(pc + 4, "BNH next", if (v60_nh()) return false);
    V60_I(pc + 5, "MOV.W r0, r3", cpu.r[3] = cpu.r[0]);
    return false;
}

}  // namespace

// Prints the ROM text at r10 (attribute byte, characters, 0) into the cells
// from r11: attribute << 9 over each character.
V60_ENTRY(sub_10180C) {
    V60_I(0x10180C, "MOVZ.BW [r10+], r0", cpu.r[0] = mox_read8(v60_post(10, 1)));
    V60_I(0x10180D, "SHL.W #9, r0", v60_shl32_r(cpu.r[0], 9));
L10180E:
    V60_I(0x10180E, "MOV.B [r10+], r0", v60_set8(cpu.r[0], mox_read8(v60_post(10, 1))));
    V60_I(0x10180F, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x101810, BE, L101813);
    V60_I(0x101811, "MOV.H r0, [r11+]", mox_write16(v60_post(11, 2), uint16_t(cpu.r[0])));
    V60_BR(0x101812, L10180E);
L101813:
    V60_RET(0x101813);
}

// The credit prompts: one for all players with a shared chute, else one
// per player slot.
V60_ENTRY(sub_101820) {
    V60_I(0x101820, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
    V60_I(0x101821, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x101822, BNE, L101824);
    V60_JMP(0x101823, sub_10183D);
L101824:
    V60_I(0x101824, "MOVZ.BW player_slot_count, r16", cpu.r[16] = mox_read8(PLAYER_SLOT_COUNT));
L101825:
    V60_I(0x101825, "TEST.W r16", v60_test32(cpu.r[16]));
    V60_B(0x101826, BE, L10182B);
    V60_CALL(0x101827, 0x101828, sub_10183D);
    V60_I(0x101828, "ADD.W #256, r21", v60_add32_r(cpu.r[21], PLAYER_RECORD_SIZE));
    V60_I(0x101829, "SUB.W #1, r16", v60_sub32_r(cpu.r[16], 1));
    V60_BR(0x10182A, L101825);
L10182B:
    V60_RET(0x10182B);
}

// The credit prompt of the coin block of record r21 (r22 = the block, r23 =
// the prompt's first cell): drawn again when the block is marked, cleared a
// second after the mark during a game.
V60_ENTRY(sub_10183D) {
    V60_I(0x10183D, "MOV.W [r21], r22", cpu.r[22] = mox_read32(cpu.r[21] + PR_COIN_BLOCK));
    V60_I(0x10183E, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x10183F, BNE, L101842);
    V60_I(0x101840, "MOV.W credit_text_pos_2, r23", cpu.r[23] = mox_read32(CREDIT_TEXT_POS_2));
    V60_BR(0x101841, L101844);
L101842:
    V60_I(0x101842, "MOV.W 20[r21], r23", cpu.r[23] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    V60_I(0x101843, "ADD.W #3328, r23", v60_add32_r(cpu.r[23], PROMPT_ROW));
L101844:
    V60_I(0x101844, "CMP.B #0, 3[r22]", v60_cmp8_m(cpu.r[22] + COIN_BLOCK_MARK, 0));
    V60_B(0x101845, BNE, L101857);
    V60_I(0x101846, "CMP.B #0, 38[r21]", v60_cmp8_m(cpu.r[21] + PR_PROMPT_TIMER, 0));
    V60_B(0x101847, BE, L101856);
    V60_I(0x101848, "SUB.B #1, 38[r21]", v60_sub8_m(cpu.r[21] + PR_PROMPT_TIMER, 1));
    V60_B(0x101849, BNE, L101856);
    V60_I(0x10184A, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x10184B, BE, L10184E);
    V60_I(0x10184C, "CMP.B #0, game_in_progress", v60_cmp8_m(GAME_IN_PROGRESS, 0));
    V60_B(0x10184D, BE, L101856);
L10184E:
    V60_I(0x10184E, "MOV.W r23, r11", cpu.r[11] = cpu.r[23]);
    V60_I(0x10184F, "MOV.W #10, r2", cpu.r[2] = 10);
    V60_CALL(0x101850, 0x101851, sub_1019FD);
    V60_I(0x101851, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x101852, BE, L101856);
    V60_I(0x101853, "MOVEA.W 128[r23], r11", cpu.r[11] = cpu.r[23] + TEXT_ROW);
    V60_I(0x101854, "MOV.W #10, r2", cpu.r[2] = 10);
    V60_JMP(0x101855, sub_1019FD);
L101856:
    V60_RET(0x101856);
L101857:
    V60_I(0x101857, "MOV.B #0, 3[r22]", mox_write8(cpu.r[22] + COIN_BLOCK_MARK, 0));
    V60_I(0x101858, "MOV.B #60, 38[r21]", mox_write8(cpu.r[21] + PR_PROMPT_TIMER, PROMPT_TIME));
    V60_I(0x101859, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x10185A, BE, L101860);
    // Free play: two lines, the second a row below the first.
    V60_I(0x10185B, "MOV.W #0x1024AE, r10", cpu.r[10] = TEXT_FREE_PLAY);
    V60_I(0x10185C, "MOV.W r23, r11", cpu.r[11] = cpu.r[23]);
    V60_CALL(0x10185D, 0x10185E, sub_10180C);
    V60_I(0x10185E, "ADD.W #108, r11", v60_add32_r(cpu.r[11], TEXT_ROW - 20));
    V60_JMP(0x10185F, sub_10180C);
L101860:
    // The credits after the label; coins short of a credit as k/n at its end.
    V60_I(0x101860, "MOV.W r23, r11", cpu.r[11] = cpu.r[23]);
    V60_I(0x101861, "MOV.W #10, r2", cpu.r[2] = 10);
    V60_CALL(0x101862, 0x101863, sub_1019FD);
    V60_I(0x101863, "MOVEA.W 2[r23], r24", cpu.r[24] = cpu.r[23] + 2);
    V60_I(0x101864, "MOVZ.BW [r22], r1", cpu.r[1] = mox_read8(cpu.r[22]));
    V60_I(0x101865, "TEST.B r1", v60_test8(cpu.r[1]));
    V60_B(0x101866, BE, L10186F);
    V60_I(0x101867, "MOV.W #0x107F, r0", cpu.r[0] = COIN_FRACTION_CELL);
    V60_I(0x101868, "ADD.W r1, r0", v60_add32_r(cpu.r[0], cpu.r[1]));
    V60_I(0x101869, "MOV.H r0, 14[r24]", mox_write16(cpu.r[24] + 14, uint16_t(cpu.r[0])));
    V60_I(0x10186A, "MOVZ.BW coin_setting_common, r2", cpu.r[2] = mox_read8(COIN_SETTING_COMMON));
    V60_I(0x10186B, "ADD.B #0x86, r2", v60_add8_r(cpu.r[2], 0x86));
    V60_I(0x10186C, "MOV.B r2, r0", v60_set8(cpu.r[0], cpu.r[2]));
    V60_I(0x10186D, "MOV.H r0, 16[r24]", mox_write16(cpu.r[24] + 16, uint16_t(cpu.r[0])));
    V60_I(0x10186E, "MOV.W r23, r24", cpu.r[24] = cpu.r[23]);
L10186F:
    V60_I(0x10186F, "MOV.W #0x1024A6, r10", cpu.r[10] = TEXT_CREDIT_LABEL);
    V60_I(0x101870, "MOV.W r24, r11", cpu.r[11] = cpu.r[24]);
    V60_CALL(0x101871, 0x101872, sub_10180C);
    V60_I(0x101872, "MOVZ.BW 1[r22], r0", cpu.r[0] = mox_read8(cpu.r[22] + 1));
    V60_I(0x101873, "CMP.B #2, r0", v60_cmp8(cpu.r[0], 2));
    V60_B(0x101874, BNL, L101876);
    V60_I(0x101875, "MOV.H #0, -2[r11]", mox_write16(cpu.r[11] - 2, 0));
L101876:
    V60_I(0x101876, "CMP.B #0, [r22]", v60_cmp8_m(cpu.r[22], 0));
    V60_B(0x101877, BNE, L10187B);
    V60_I(0x101878, "CMP.B #10, r0", v60_cmp8(cpu.r[0], 10));
    V60_B(0x101879, BL, L10187B);
    V60_I(0x10187A, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
L10187B:
    V60_CALL(0x10187B, 0x10187C, sub_130C11);
    V60_I(0x10187C, "MOV.W #0x1076, r1", cpu.r[1] = CREDIT_DIGITS_ATTRIBUTE);
    V60_JMP(0x10187D, sub_130B5B);
}

// The credit line of the attract screens at credit_text_pos: blank in the
// even blink phases, else free play, the start request, the coins short of
// a credit, or the coin request (with more than one credit to start, the
// credits-per-player notice in every other odd phase).
V60_ENTRY(sub_101925) {
    V60_I(0x101925, "CMP.B #0, game_in_progress", v60_cmp8_m(GAME_IN_PROGRESS, 0));
    V60_B(0x101926, BNE, L101929);
    V60_I(0x101927, "CMP.B #0, demo_flags", v60_cmp8_m(DEMO_FLAGS, 0));
    V60_B(0x101928, BE, L10192A);
L101929:
    V60_RET(0x101929);
L10192A:
    V60_I(0x10192A, "MOV.W credit_text_pos, r11", cpu.r[11] = mox_read32(CREDIT_TEXT_POS));
    V60_I(0x10192B, "TEST1 #0, blink_phase", v60_test1(BLINK_PHASE, 0));
    V60_B(0x10192C, BNE, L10192F);
    V60_I(0x10192D, "MOV.W #20, r2", cpu.r[2] = 20);
    V60_JMP(0x10192E, sub_1019FD);
L10192F:
    V60_I(0x10192F, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x101930, BNE, L101966);
    V60_I(0x101931, "MOV.W #0x100, r1", cpu.r[1] = 0x100);
    V60_I(0x101932, "CMP.B #1, setting_credits_to_start", v60_cmp8_m(SETTING_CREDITS_TO_START, 1));
    V60_B(0x101933, BE, L101939);
    V60_I(0x101934, "TEST1 #1, blink_phase", v60_test1(BLINK_PHASE, 1));
    V60_B(0x101935, BNE, L101938);
    V60_I(0x101936, "MOV.W #0x102450, r10", cpu.r[10] = TEXT_CREDITS_NOTICE);
    V60_JMP(0x101937, sub_10180C);
L101938:
    V60_I(0x101938, "MOV.W #0x200, r1", cpu.r[1] = 0x200);
L101939:
    V60_I(0x101939, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x10193A, BNE, L101941);
    V60_I(0x10193B, "MOVZ.HW 0x20AC80, r0", cpu.r[0] = mox_read16(COIN_BLOCKS));
    V60_I(0x10193C, "CMP.W r1, r0", v60_cmp32(cpu.r[0], cpu.r[1]));
    V60_B(0x10193D, BNL, L101966);
    V60_I(0x10193E, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x10193F, BNE, L101964);
    V60_BR(0x101940, L101962);
L101941:
    V60_I(0x101941, "MOV.W #0, r3", cpu.r[3] = 0);
    if (credit_block(0x101942, 3, true)) goto L101966;
    if (credit_block(0x10194B, 2, true)) goto L101966;
    if (credit_block(0x101954, 1, false)) goto L101966;
    if (credit_block(0x10195A, 0, false)) goto L101966;
    V60_I(0x101960, "TEST.W r3", v60_test32(cpu.r[3]));
    V60_B(0x101961, BNE, L101964);
L101962:
    V60_I(0x101962, "MOV.W #0x10240E, r10", cpu.r[10] = TEXT_COIN_REQUEST);
    V60_JMP(0x101963, sub_10180C);
L101964:
    V60_I(0x101964, "MOV.W #0x102424, r10", cpu.r[10] = TEXT_COINS_SHORT);
    V60_JMP(0x101965, sub_10180C);
L101966:
    V60_I(0x101966, "MOV.W #0x10243A, r10", cpu.r[10] = TEXT_START_REQUEST);
    V60_JMP(0x101967, sub_10180C);
}

// Writes r2 blank cells from r11; r11 ends past them, r2 at 0.
V60_ENTRY(sub_1019FD) {
L1019FD:
    V60_I(0x1019FD, "MOV.H #0, [r11+]", mox_write16(v60_post(11, 2), 0));
    V60_I(0x1019FE, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x1019FF, BNE, L1019FD);
    V60_RET(0x101A00);
}
