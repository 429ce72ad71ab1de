// The player slots: each frame, for every slot, a join on credit and input
// (from attract it starts the game), a life lost when the fighter has left
// play, the continue countdown once the lives are gone, a continue for one
// credit, and the slot freed when the countdown runs out.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_101306);  // play-time booking
V60_EXTERN(sub_1014FC);
V60_EXTERN(sub_10153B);
V60_EXTERN(sub_101572);
V60_EXTERN(sub_101590);
V60_EXTERN(sub_1017AD);
V60_EXTERN(sub_1017F9);
V60_EXTERN(sub_1019FD);  // blank cells
V60_EXTERN(sub_101A39);
V60_EXTERN(sub_1334A0);  // credits kept, then the bookkeeping commit
V60_EXTERN(sub_1334BC);  // bookkeeping commit
V60_EXTERN(sub_13358D);  // player record reset
V60_EXTERN(sub_134210);  // lives icons

namespace {

constexpr uint32_t JOIN_BUTTONS = 0x70, START_BUTTON = 0x80;
constexpr uint8_t CONTROL_IN_PLAY = 0x40, CONTROL_JOIN = 0x20, CONTROL_CONTINUE = 0x60;
constexpr uint16_t COUNTDOWN_START = 0x0964;  // continue_frames 100, continue_digit 9
constexpr uint32_t HUD_CLEARED_ROWS = 19;

// The join input of the slot's packed input byte (r17) into r0, Z clear when
// it is given: one of buttons 1-3, or the start button when
// setting_join_with_start asks for it. Six instructions from pc.
void join_input(uint32_t pc) {
    V60_I(pc, "MOVZ.BW [r17], r0", cpu.r[0] = mox_read8(cpu.r[17]));
    V60_I(pc + 1, "CMP.B #0, setting_join_with_start", v60_cmp8_m(SETTING_JOIN_WITH_START, 0));
    V60_I(pc + 2, "BE pc + 5", {});
    if (v60_e()) {
        V60_I(pc + 5, "AND.B #0x70, r0", v60_and8_r(cpu.r[0], JOIN_BUTTONS));
    } else {
        V60_I(pc + 3, "AND.B #0x80, r0", v60_and8_r(cpu.r[0], START_BUTTON));
        V60_I(pc + 4, "BR pc + 6", {});
    }
}

// The lone return that several exits of the slot manager branch to.
void exit_to_101A39() { sub_101A39(); }

}  // namespace

// Lives and start time of a joining or continuing player r21; its coin
// block marked, the bonus units of its block (or of blocks 0 and 1 with a
// shared chute) cleared.
V60_ENTRY(sub_1014FC) {
    V60_I(0x1014FC, "MOV.B setting_lives, 48[r21]", v60_move8(cpu.r[21] + PR_LIVES, SETTING_LIVES));
    V60_I(0x1014FD, "MOV.W 0x701F10, 52[r21]", v60_move32(cpu.r[21] + PR_START_TIME, UPTIME));
    V60_I(0x1014FE, "MOV.H 0x701F14, 56[r21]", v60_move16(cpu.r[21] + PR_START_TIME + 4, UPTIME + 4));
    V60_CALL(0x1014FF, 0x101500, sub_1334A0);
    V60_I(0x101500, "MOV.W [r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PR_COIN_BLOCK));
    V60_I(0x101501, "MOV.B #1, 3[r0]", mox_write8(cpu.r[0] + COIN_BLOCK_MARK, 1));
    V60_I(0x101502, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x101503, BE, L101506);
    V60_I(0x101504, "MOV.B #0, 2[r0]", mox_write8(cpu.r[0] + 2, 0));
    V60_RET(0x101505);
L101506:
    V60_I(0x101506, "MOV.B #0, 0x20AC82", mox_write8(COIN_BLOCKS + 2, 0));
    V60_I(0x101507, "MOV.B #0, 0x20AC86", mox_write8(COIN_BLOCKS + 6, 0));
    V60_RET(0x101508);
}

// r1 = the four control bytes AND 0xF1F1F1F1, flags from it.
V60_ENTRY(sub_10153B) {
    V60_I(0x10153B, "MOV.W player_active, r1", cpu.r[1] = mox_read32(PLAYER_ACTIVE));
    V60_I(0x10153C, "AND.W #0xF1F1F1F1, r1", v60_and32_r(cpu.r[1], 0xF1F1F1F1));
    V60_RET(0x10153D);
}

namespace {

// The slot loop: in attract the demo players' control bytes are put aside
// (slots count as free) and come back unless a join started the game; in a
// game the flags of sub_10153B, then every slot.
void block_10154B(uint32_t entry) {
    if (entry == 0x101572) goto L101572;
    V60_I(0x10154B, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x10154C, BE, L101571);
    V60_I(0x10154D, "PUSH player_active", v60_push(mox_read32(PLAYER_ACTIVE)));
    V60_I(0x10154E, "MOV.W #0, player_active", mox_write32(PLAYER_ACTIVE, 0));
    V60_CALL(0x10154F, 0x101550, sub_101572);
    V60_I(0x101550, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x101551, BE, L101554);
    V60_I(0x101552, "POP player_active", mox_write32(PLAYER_ACTIVE, v60_pop()));
    V60_RET(0x101553);
L101554:
    V60_I(0x101554, "ADD.W #4, r31", v60_add32_r(cpu.r[31], 4));
    V60_RET(0x101555);
L101571:
    V60_CALL(0x101571, 0x101572, sub_10153B);
L101572:
    // Every slot below player_slot_count: r16 = the slot (kept on the stack
    // across the slot manager), r21 = its record, r17 = its input byte.
    V60_I(0x101572, "MOV.W #0, r16", cpu.r[16] = 0);
L101573:
    V60_I(0x101573, "CMP.B player_slot_count, r16", v60_cmp8(cpu.r[16], mox_read8(PLAYER_SLOT_COUNT)));
    V60_B(0x101574, BNL, L10157E);
    V60_I(0x101575, "MOV.W r16, r21", cpu.r[21] = cpu.r[16]);
    V60_I(0x101576, "SHL.W #8, r21", v60_shl32_r(cpu.r[21], 8));
    V60_I(0x101577, "ADD.W #0x20B400, r21", v60_add32_r(cpu.r[21], PLAYER_RECORDS));
    V60_I(0x101578, "MOVEA.W 0x20AC14[r16], r17", cpu.r[17] = PLAYER_INPUTS + cpu.r[16]);
    V60_I(0x101579, "PUSH r16", v60_push(cpu.r[16]));
    V60_CALL(0x10157A, 0x10157B, sub_101590);
    V60_I(0x10157B, "POP r16", cpu.r[16] = v60_pop());
    V60_I(0x10157C, "ADD.W #1, r16", v60_add32_r(cpu.r[16], 1));
    V60_BR(0x10157D, L101573);
L10157E:
    V60_RET(0x10157E);
}

}  // namespace

// The player slot loop of the game flow.
V60_ENTRY(sub_10154B) { block_10154B(0x10154B); }

// Every slot's manager, with r21 = the record and r17 = the input byte.
V60_ENTRY(sub_101572) { block_10154B(0x101572); }

// The slot manager of record r21 (input byte at r17; r22 = its control byte).
V60_ENTRY(sub_101590) {
    V60_I(0x101590, "MOV.W 8[r21], r22", cpu.r[22] = mox_read32(cpu.r[21] + PR_CONTROL_WORD));
    V60_I(0x101591, "MOVZ.BW [r22], r0", cpu.r[0] = mox_read8(cpu.r[22]));
    V60_I(0x101592, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x101593, BE, L101597);
    V60_I(0x101594, "CMP.B #0x40, r0", v60_cmp8(cpu.r[0], CONTROL_IN_PLAY));
    V60_I(0x101595, "BE 101A39", if (v60_e()) return exit_to_101A39());
    V60_BR(0x101596, L1015B6);
L101597:
    // A free slot: a join when it is allowed, paid for and asked for.
    V60_I(0x101597, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x101598, BNE, L10159B);
    V60_I(0x101599, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_B(0x10159A, BNE, L1015B6);
L10159B:
    V60_I(0x10159B, "MOV.W [r21], r23", cpu.r[23] = mox_read32(cpu.r[21] + PR_COIN_BLOCK));
    V60_I(0x10159C, "MOVZ.BW 1[r23], r1", cpu.r[1] = mox_read8(cpu.r[23] + 1));
    V60_I(0x10159D, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x10159E, BNE, L1015A1);
    V60_I(0x10159F, "SUB.B setting_credits_to_start, r1", v60_sub8_r(cpu.r[1], mox_read8(SETTING_CREDITS_TO_START)));
    V60_B(0x1015A0, BC, L1015B6);
L1015A1:
    join_input(0x1015A1);
    V60_B(0x1015A7, BE, L1015B6);
    V60_I(0x1015A8, "SHL.W #8, r1", v60_shl32_r(cpu.r[1], 8));
    V60_I(0x1015A9, "MOV.H r1, [r23]", mox_write16(cpu.r[23], uint16_t(cpu.r[1])));
    V60_I(0x1015AA, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x1015AB, BE, L1015B2);
    // From attract the join starts a game.
    V60_CALL(0x1015AC, 0x1015AD, sub_13358D);
    V60_I(0x1015AD, "MOV.B #0, game_flags", mox_write8(GAME_FLAGS, 0));
    V60_I(0x1015AE, "MOV.W #0, player_active", mox_write32(PLAYER_ACTIVE, 0));
    V60_I(0x1015AF, "MOV.W 0x701F10, game_start_time", v60_move32(GAME_START_TIME, UPTIME));
    V60_I(0x1015B0, "MOV.H 0x701F14, 0x20AC34", v60_move16(GAME_START_TIME + 4, UPTIME + 4));
    V60_CALL(0x1015B1, 0x1015B2, sub_1334BC);
L1015B2:
    V60_CALL(0x1015B2, 0x1015B3, sub_1014FC);
    V60_I(0x1015B3, "MOV.B #0x20, [r22]", mox_write8(cpu.r[22], CONTROL_JOIN));
    V60_I(0x1015B4, "MOV.B 16[r21], 0xC00074", v60_move8(PORT_74, cpu.r[21] + PR_START_PORT_CODE));
    V60_CALL(0x1015B5, 0x1015B6, sub_1017F9);
L1015B6:
    // A fighter that left play costs a life; the last one starts the countdown.
    V60_I(0x1015B6, "CLR1 #1, [r22]", v60_clr1(cpu.r[22], 1));
    V60_B(0x1015B7, BE, L1015D5);
    V60_I(0x1015B8, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x1015B9, BNE, L1015BC);
    V60_I(0x1015BA, "MOV.W stage_stats_pointer, r0", cpu.r[0] = mox_read32(STAGE_STATS_POINTER));
    V60_I(0x1015BB, "ADD.H #1, [r0]", v60_add16_m(cpu.r[0], 1));
L1015BC:
    V60_I(0x1015BC, "ADD.H #1, 76[r21]", v60_add16_m(cpu.r[21] + PR_LIVES_LOST, 1));
    V60_I(0x1015BD, "SUB.B #1, 48[r21]", v60_sub8_m(cpu.r[21] + PR_LIVES, 1));
    V60_CALL(0x1015BE, 0x1015BF, sub_134210);
    V60_I(0x1015BF, "MOV.W 8[r21], r22", cpu.r[22] = mox_read32(cpu.r[21] + PR_CONTROL_WORD));
    V60_I(0x1015C0, "CMP.B #0, 48[r21]", v60_cmp8_m(cpu.r[21] + PR_LIVES, 0));
    V60_B(0x1015C1, BE, L1015C4);
    V60_I(0x1015C2, "OR.B #0x80, [r22]", v60_or8_m(cpu.r[22], 0x80));
    V60_BR(0x1015C3, L1015D5);
L1015C4:
    V60_I(0x1015C4, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x1015C5, BNE, L1015C8);
    V60_CALL(0x1015C6, 0x1015C7, sub_101306);
    V60_CALL(0x1015C7, 0x1015C8, sub_1334BC);
L1015C8:
    V60_I(0x1015C8, "CMP.B #0, dip_cabinet_flag", v60_cmp8_m(DIP_CABINET_FLAG, 0));
    V60_B(0x1015C9, BE, L1015CE);
    V60_I(0x1015CA, "MOV.H #0, 72[r21]", mox_write16(cpu.r[21] + PR_OUTPUT_BLINK_TIMER, 0));
    V60_I(0x1015CB, "MOV.B #0, 74[r21]", mox_write8(cpu.r[21] + PR_OUTPUT_BLINK_MASK, 0));
    V60_I(0x1015CC, "MOVZ.BW 37[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_OUTPUT_BIT));
    V60_I(0x1015CD, "CLR1 r0, player_output_bits", v60_clr1(PLAYER_OUTPUT_BITS, cpu.r[0]));
L1015CE:
    V60_I(0x1015CE, "OR.B #8, [r22]", v60_or8_m(cpu.r[22], 8));
    V60_I(0x1015CF, "MOV.W 12[r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PR_STATUS_OBJECT));
    V60_I(0x1015D0, "MOV.B #4, 113[r0]", mox_write8(cpu.r[0] + OBJ_ACTION_REQUEST, 4));
    V60_I(0x1015D1, "MOV.B #0xFF, 114[r0]", mox_write8(cpu.r[0] + OBJ_CLASS, 0xFF));
    V60_I(0x1015D2, "MOV.B 60[r21], 65[r21]", v60_move8(cpu.r[21] + PR_KEPT_STOCK, cpu.r[21] + PR_SPECIAL_STOCK));
    V60_I(0x1015D3, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x1015D4, "MOV.B #0, 0x20AC98[r0]", mox_write8(CHARACTER_TAKEN + cpu.r[0], 0));
L1015D5:
    // Lives just gone: the countdown from 9 and the HUD column cleared.
    V60_I(0x1015D5, "CLR1 #3, [r22]", v60_clr1(cpu.r[22], 3));
    V60_B(0x1015D6, BE, L1015E4);
    V60_I(0x1015D7, "OR.B #4, [r22]", v60_or8_m(cpu.r[22], 4));
    V60_I(0x1015D8, "MOV.H #0x0964, 58[r21]", mox_write16(cpu.r[21] + PR_CONTINUE_FRAMES, COUNTDOWN_START));
    V60_I(0x1015D9, "MOV.W 20[r21], r11", cpu.r[11] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    V60_I(0x1015DA, "MOV.W #10, r2", cpu.r[2] = 10);
    V60_CALL(0x1015DB, 0x1015DC, sub_1019FD);
    V60_I(0x1015DC, "MOV.W 20[r21], r11", cpu.r[11] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    V60_I(0x1015DD, "ADD.W #384, r11", v60_add32_r(cpu.r[11], 3 * TEXT_ROW));
    V60_I(0x1015DE, "MOV.W #19, r3", cpu.r[3] = HUD_CLEARED_ROWS);
L1015DF:
    V60_I(0x1015DF, "MOV.W #10, r2", cpu.r[2] = 10);
    V60_CALL(0x1015E0, 0x1015E1, sub_1019FD);
    V60_I(0x1015E1, "ADD.W #108, r11", v60_add32_r(cpu.r[11], TEXT_ROW - 20));
    V60_I(0x1015E2, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x1015E3, BNE, L1015DF);
L1015E4:
    V60_I(0x1015E4, "TEST1 #2, [r22]", v60_test1(cpu.r[22], 2));
    V60_I(0x1015E5, "BE 101A39", if (v60_e()) return exit_to_101A39());
    V60_CALL(0x1015E6, 0x1015E7, sub_1017AD);
    V60_I(0x1015E7, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_I(0x1015E8, "BNE 101A39", if (v60_ne()) return exit_to_101A39());
    // A continue for one credit (none under free play).
    V60_I(0x1015E9, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x1015EA, BNE, L1015EE);
    V60_I(0x1015EB, "MOV.W [r21], r23", cpu.r[23] = mox_read32(cpu.r[21] + PR_COIN_BLOCK));
    V60_I(0x1015EC, "CMP.B #0, 1[r23]", v60_cmp8_m(cpu.r[23] + 1, 0));
    V60_B(0x1015ED, BE, L101600);
L1015EE:
    join_input(0x1015EE);
    V60_B(0x1015F4, BE, L101600);
    V60_I(0x1015F5, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x1015F6, BNE, L1015FA);
    V60_I(0x1015F7, "MOV.W [r21], r23", cpu.r[23] = mox_read32(cpu.r[21] + PR_COIN_BLOCK));
    V60_I(0x1015F8, "MOV.B #0, [r23]", mox_write8(cpu.r[23], 0));
    V60_I(0x1015F9, "SUB.B #1, 1[r23]", v60_sub8_m(cpu.r[23] + 1, 1));
L1015FA:
    V60_CALL(0x1015FA, 0x1015FB, sub_1014FC);
    V60_I(0x1015FB, "MOV.B #0x60, [r22]", mox_write8(cpu.r[22], CONTROL_CONTINUE));
    V60_I(0x1015FC, "ADD.H #1, 50[r21]", v60_add16_m(cpu.r[21] + PR_CONTINUES, 1));
    V60_I(0x1015FD, "MOV.B 16[r21], 0xC00074", v60_move8(PORT_74, cpu.r[21] + PR_START_PORT_CODE));
    V60_I(0x1015FE, "MOV.B 16[r21], 0xC00074", v60_move8(PORT_74, cpu.r[21] + PR_START_PORT_CODE));
    V60_RET(0x1015FF);
L101600:
    // A button below digit 7 ends the digit; every digit lasts 101 frames.
    V60_I(0x101600, "CMP.B #7, 59[r21]", v60_cmp8_m(cpu.r[21] + PR_CONTINUE_DIGIT, 7));
    V60_B(0x101601, BNL, L10160E);
    V60_I(0x101602, "MOV.W 4[r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PR_CONTROLS));
    V60_I(0x101603, "MOVZ.BW 16[r0], r1", cpu.r[1] = mox_read8(cpu.r[0] + (CONTROLS_PRESSED - CONTROLS_RECORD)));
    V60_I(0x101604, "AND.B #0x70, r1", v60_and8_r(cpu.r[1], JOIN_BUTTONS));
    V60_B(0x101605, BE, L10160E);
    V60_I(0x101606, "MOV.B #0, 58[r21]", mox_write8(cpu.r[21] + PR_CONTINUE_FRAMES, 0));
    V60_I(0x101607, "MOV.W 12[r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PR_STATUS_OBJECT));
    V60_I(0x101608, "MOV.B #5, 113[r0]", mox_write8(cpu.r[0] + OBJ_ACTION_REQUEST, 5));
    V60_I(0x101609, "MOVZ.BW 59[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CONTINUE_DIGIT));
    V60_I(0x10160A, "SHL.B #1, r1", v60_shl8_r(cpu.r[1], 1));
    V60_I(0x10160B, "MOV.W #21, r2", cpu.r[2] = 21);
    V60_I(0x10160C, "SUB.B r1, r2", v60_sub8_r(cpu.r[2], cpu.r[1]));
    V60_I(0x10160D, "MOV.B r2, 60[r0]", mox_write8(cpu.r[0] + OBJ_FRAME_INDEX, uint8_t(cpu.r[2])));
L10160E:
    V60_I(0x10160E, "SUB.B #1, 58[r21]", v60_sub8_m(cpu.r[21] + PR_CONTINUE_FRAMES, 1));
    V60_I(0x10160F, "BNC 101A39", if (v60_nc()) return exit_to_101A39());
    V60_I(0x101610, "MOV.B #100, 58[r21]", mox_write8(cpu.r[21] + PR_CONTINUE_FRAMES, 100));
    V60_I(0x101611, "SUB.B #1, 59[r21]", v60_sub8_m(cpu.r[21] + PR_CONTINUE_DIGIT, 1));
    V60_I(0x101612, "BNC 101A39", if (v60_nc()) return exit_to_101A39());
    // The countdown has run out: the slot is free and the player's game over.
    V60_I(0x101613, "MOV.B #0, [r22]", mox_write8(cpu.r[22], 0));
    V60_I(0x101614, "MOV.W 12[r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PR_STATUS_OBJECT));
    V60_I(0x101615, "OR.H #0x2000, [r0]", v60_or16_m(cpu.r[0] + OBJ_FLAGS, 0x2000));
    V60_I(0x101616, "MOV.B #2, 113[r0]", mox_write8(cpu.r[0] + OBJ_ACTION_REQUEST, 2));
    V60_I(0x101617, "MOV.B #0xFF, 114[r0]", mox_write8(cpu.r[0] + OBJ_CLASS, 0xFF));
    V60_I(0x101618, "ADD.H #1, 0x701F2C", v60_add16_m(ENDED_GAMES, 1));
    V60_CALL(0x101619, 0x10161A, sub_1334BC);
    V60_RET(0x10161A);
}

// The portrait of the player r21's character in rows 1 and 2 of its HUD
// column, in the play phases of stage_word (low byte 1-32 but 10 and 15).
V60_ENTRY(sub_1017AD) {
    V60_I(0x1017AD, "MOVZ.BW stage_word, r0", cpu.r[0] = mox_read8(STAGE_WORD));
    V60_I(0x1017AE, "CMP.B #1, r0", v60_cmp8(cpu.r[0], 1));
    V60_B(0x1017AF, BL, L1017C3);
    V60_I(0x1017B0, "CMP.B #32, r0", v60_cmp8(cpu.r[0], 32));
    V60_B(0x1017B1, BH, L1017C3);
    V60_I(0x1017B2, "CMP.B #10, r0", v60_cmp8(cpu.r[0], 10));
    V60_B(0x1017B3, BE, L1017C3);
    V60_I(0x1017B4, "CMP.B #15, r0", v60_cmp8(cpu.r[0], 15));
    V60_B(0x1017B5, BE, L1017C3);
    V60_I(0x1017B6, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x1017B7, "MUL.W #40, r1", v60_mul32_r(cpu.r[1], 40));
    V60_I(0x1017B8, "ADD.W #0x102530, r1", v60_add32_r(cpu.r[1], PORTRAIT_TABLE));
    V60_I(0x1017B9, "MOV.W 20[r21], r2", cpu.r[2] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    V60_I(0x1017BA, "ADD.W #128, r2", v60_add32_r(cpu.r[2], TEXT_ROW));
    V60_I(0x1017BB, "MOV.W #2, r0", cpu.r[0] = 2);
L1017BC:
    V60_I(0x1017BC, "MOV.W #10, r3", cpu.r[3] = 10);
L1017BD:
    V60_I(0x1017BD, "MOV.H [r1+], [r2+]", v60_move16(v60_post(2, 2), v60_post(1, 2)));
    V60_I(0x1017BE, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x1017BF, BNE, L1017BD);
    V60_I(0x1017C0, "ADD.W #108, r2", v60_add32_r(cpu.r[2], TEXT_ROW - 20));
    V60_I(0x1017C1, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x1017C2, BNE, L1017BC);
L1017C3:
    V60_RET(0x1017C3);
}

// Clears bytes +62 to +253 of the player record r21.
V60_ENTRY(sub_1017F9) {
    V60_I(0x1017F9, "MOVEA.W 62[r21], r1", cpu.r[1] = cpu.r[21] + 62);
    V60_I(0x1017FA, "MOV.W #96, r2", cpu.r[2] = 96);
L1017FB:
    V60_I(0x1017FB, "MOV.H #0, [r1+]", mox_write16(v60_post(1, 2), 0));
    V60_I(0x1017FC, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x1017FD, BNE, L1017FB);
    V60_RET(0x1017FE);
}

// A lone return.
V60_ENTRY(sub_101A39) { V60_RET(0x101A39); }
