// The bookkeeping block at the top of shared RAM (check, reset, commit,
// checksum, mirror copy, the credits kept), the attract reset and the player
// records' set-up and reset.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_1334CF);
V60_EXTERN(sub_133493);
V60_EXTERN(sub_1334BC);
V60_EXTERN(sub_13358D);

namespace {

// The check (0x13342E) and the reset (0x133453) share the mirror copy step
// at 0x13347B with the commit (0x1334BC), which branches back to it.
void bookkeeping(uint32_t entry) {
    if (entry == 0x133453) goto L133453;
    if (entry == 0x1334BC) goto L1334BC;

    // Check at system init: a good block is mirrored, a good mirror restores
    // the block, and with both bad the block is reset.
    V60_I(0x13342E, "MOV.W #0x701F02, r2", cpu.r[2] = BOOKKEEPING);
    V60_CALL(0x13342F, v60_made_return(0x13342E, 1), sub_1334CF);
    V60_I(0x133430, "CMP.H 0x701F00, r0", v60_cmp16(cpu.r[0], mox_read16(BOOKKEEPING_CHECKSUM)));
    V60_B(0x133431, BE, L13347B);
    V60_I(0x133432, "MOV.W #0x701F7E, r2", cpu.r[2] = BOOKKEEPING_MIRROR);
    V60_CALL(0x133433, v60_made_return(0x13342E, 2), sub_1334CF);
    V60_I(0x133434, "CMP.H 0x701F00, r0", v60_cmp16(cpu.r[0], mox_read16(BOOKKEEPING_CHECKSUM)));
    V60_B(0x133435, BNE, L133453);
    V60_I(0x133436, "MOV.W #0x701F7E, r2", cpu.r[2] = BOOKKEEPING_MIRROR);
    V60_I(0x133437, "MOV.W #0x701F02, r3", cpu.r[3] = BOOKKEEPING);
    V60_JMP(0x133438, sub_133493);

L133453:
    // Reset: statistics area cleared, defaults from ROM, commit, mirror.
    V60_I(0x133453, "MOV.W #0x20A000, r2", cpu.r[2] = STATISTICS_AREA);
    V60_I(0x133454, "MOV.W #768, r1", cpu.r[1] = 768);
L133455:
    V60_I(0x133455, "MOV.W #0, [r2+]", mox_write32(v60_post(2, 4), 0));
    V60_I(0x133456, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x133457, BNE, L133455);
    V60_I(0x133458, "MOV.W #0x13591C, r2", cpu.r[2] = BOOKKEEPING_DEFAULTS);
    V60_I(0x133459, "MOV.W #0x701F02, r3", cpu.r[3] = BOOKKEEPING);
    V60_CALL(0x13345A, v60_made_return(0x133453, 1), sub_133493);
    // This CALL ends just before the copy step, which runs again on return.
    V60_CALL(0x133476, 0x13347B, sub_1334BC);
L13347B:
    V60_I(0x13347B, "MOV.W #0x701F02, r2", cpu.r[2] = BOOKKEEPING);
    V60_I(0x13347C, "MOV.W #0x701F7E, r3", cpu.r[3] = BOOKKEEPING_MIRROR);
    V60_JMP(0x13347D, sub_133493);

L1334BC:
    // Commit: the checksum of the block, then the mirror copy.
    V60_I(0x1334BC, "MOV.W #0x701F02, r2", cpu.r[2] = BOOKKEEPING);
    V60_CALL(0x1334BD, v60_made_return(0x1334BC, 1), sub_1334CF);
    V60_I(0x1334BE, "MOV.H r0, 0x701F00", mox_write16(BOOKKEEPING_CHECKSUM, uint16_t(cpu.r[0])));
    V60_BR(0x1334BF, L13347B);
}

}  // namespace

// Bookkeeping check at system init.
V60_ENTRY(sub_13342E) { bookkeeping(0x13342E); }
// Bookkeeping reset to the defaults, with the play statistics cleared.
V60_ENTRY(sub_133453) { bookkeeping(0x133453); }

// Copies 31 longs from r2 to r3.
V60_ENTRY(sub_133493) {
    V60_I(0x133493, "MOV.W #31, r1", cpu.r[1] = 31);
L133494:
    V60_I(0x133494, "MOV.W [r2+], [r3+]", v60_move32(v60_post(3, 4), v60_post(2, 4)));
    V60_I(0x133495, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x133496, BNE, L133494);
    V60_RET(0x133497);
}

// Keeps the four coin blocks' coin units and credits, then commits.
V60_ENTRY(sub_1334A0) {
    V60_I(0x1334A0, "MOV.W #0, r1", cpu.r[1] = 0);
L1334A1:
    V60_I(0x1334A1, "MOV.H 0x20AC80[r1*4], 0x701F74[r1*2]",
          v60_move16(BOOKKEEPING_CREDITS_KEPT + 2 * cpu.r[1], COIN_BLOCKS + 4 * cpu.r[1]));
    V60_I(0x1334A2, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
    V60_I(0x1334A3, "CMP.W #4, r1", v60_cmp32(cpu.r[1], 4));
    V60_B(0x1334A4, BL, L1334A1);
    V60_JMP(0x1334A5, sub_1334BC);
}

// Bookkeeping commit: the checksum, then the block to the mirror.
V60_ENTRY(sub_1334BC) { bookkeeping(0x1334BC); }

// The checksum of 62 halfwords from r2 into r0's low halfword: one shift
// per halfword, the bit shifted out folding 0x8810 back in.
V60_ENTRY(sub_1334CF) {
    V60_I(0x1334CF, "MOV.H #1, r0", v60_set16(cpu.r[0], 1));
    V60_I(0x1334D0, "MOV.W #62, r1", cpu.r[1] = 62);
L1334D1:
    V60_I(0x1334D1, "XOR.H [r2+], r0", v60_xor16_r(cpu.r[0], mox_read16(v60_post(2, 2))));
    V60_I(0x1334D2, "SHL.H #-1, r0", v60_shl16_r(cpu.r[0], -1));
    V60_B(0x1334D3, BNC, L1334D5);
    V60_I(0x1334D4, "XOR.H #0x8810, r0", v60_xor16_r(cpu.r[0], 0x8810));
L1334D5:
    V60_I(0x1334D5, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x1334D6, BNE, L1334D1);
    V60_RET(0x1334D7);
}

// Attract reset: attract mode, first attract mode and demo, no player.
V60_ENTRY(sub_13350E) {
    V60_I(0x13350E, "MOV.B #1, game_flags", mox_write8(GAME_FLAGS, 1));
    V60_I(0x13350F, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x133510, "MOV.B r0, attract_mode_index", mox_write8(ATTRACT_MODE_INDEX, uint8_t(cpu.r[0])));
    V60_I(0x133511, "MOV.B r0, demo_number", mox_write8(DEMO_NUMBER, uint8_t(cpu.r[0])));
    V60_I(0x133512, "MOV.B r0, demo_flags", mox_write8(DEMO_FLAGS, uint8_t(cpu.r[0])));
    V60_I(0x133513, "MOV.W r0, player_active", mox_write32(PLAYER_ACTIVE, cpu.r[0]));
    V60_RET(0x133514);
}

// Player record set-up: +0..+19 from the templates (one shared coin block
// without separate chutes), +20 the text area of the cabinet type, then the reset.
V60_ENTRY(sub_13352C) {
    V60_I(0x13352C, "MOV.W #0x20B400, r1", cpu.r[1] = PLAYER_RECORDS);
    V60_I(0x13352D, "MOV.W #0x1355D4, r2", cpu.r[2] = PLAYER_RECORD_TEMPLATES);
    V60_I(0x13352E, "MOV.W #4, r3", cpu.r[3] = 4);
L13352F:
    V60_I(0x13352F, "MOV.W [r2], r0", cpu.r[0] = mox_read32(cpu.r[2]));
    V60_I(0x133530, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x133531, BNE, L133533);
    V60_I(0x133532, "MOV.W #0x20AC80, r0", cpu.r[0] = COIN_BLOCKS);
L133533:
    V60_I(0x133533, "MOV.W r0, [r1]", mox_write32(cpu.r[1], cpu.r[0]));
    V60_I(0x133534, "MOV.W 4[r2], 4[r1]", v60_move32(cpu.r[1] + 4, cpu.r[2] + 4));
    V60_I(0x133535, "MOV.W 8[r2], 8[r1]", v60_move32(cpu.r[1] + 8, cpu.r[2] + 8));
    V60_I(0x133536, "MOV.W 12[r2], 12[r1]", v60_move32(cpu.r[1] + 12, cpu.r[2] + 12));
    V60_I(0x133537, "MOV.W 16[r2], 16[r1]", v60_move32(cpu.r[1] + 16, cpu.r[2] + 16));
    V60_I(0x133538, "ADD.W #20, r2", v60_add32_r(cpu.r[2], 20));
    V60_I(0x133539, "ADD.W #256, r1", v60_add32_r(cpu.r[1], 256));
    V60_I(0x13353A, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x13353B, BNE, L13352F);

    V60_I(0x13353C, "MOVZ.BW setting_cabinet_type, r0", cpu.r[0] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x13353D, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x13353E, "ADD.W #0x135624, r0", v60_add32_r(cpu.r[0], PLAYER_TEXT_AREAS));
    V60_I(0x13353F, "MOV.W #0x20B414, r1", cpu.r[1] = PLAYER_RECORDS + 20);
    V60_I(0x133540, "MOV.W #4, r3", cpu.r[3] = 4);
L133541:
    V60_I(0x133541, "MOV.W [r0+], [r1]", v60_move32(cpu.r[1], v60_post(0, 4)));
    V60_I(0x133542, "ADD.W #256, r1", v60_add32_r(cpu.r[1], 256));
    V60_I(0x133543, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x133544, BNE, L133541);
    V60_JMP(0x133545, sub_13358D);
}

// Player record reset: +24..+255 cleared, +36 the player number, +37 the
// player's output bit.
V60_ENTRY(sub_13358D) {
    V60_I(0x13358D, "MOV.W #0x20B400, r1", cpu.r[1] = PLAYER_RECORDS);
    V60_I(0x13358E, "MOV.W #0, r3", cpu.r[3] = 0);
L13358F:
    V60_I(0x13358F, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x133590, "ADD.W #24, r2", v60_add32_r(cpu.r[2], 24));
    V60_I(0x133591, "MOV.W #58, r0", cpu.r[0] = 58);
L133592:
    V60_I(0x133592, "MOV.W #0, [r2+]", mox_write32(v60_post(2, 4), 0));
    V60_I(0x133593, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x133594, BNE, L133592);
    V60_I(0x133595, "ADD.W #1, r3", v60_add32_r(cpu.r[3], 1));
    V60_I(0x133596, "MOV.B r3, 36[r1]", mox_write8(cpu.r[1] + 36, uint8_t(cpu.r[3])));
    V60_I(0x133597, "MOV.B 0x1335C7[r3], 37[r1]", v60_move8(cpu.r[1] + 37, PLAYER_OUTPUT_BIT_TABLE - 1 + cpu.r[3]));
    V60_I(0x133598, "ADD.W #256, r1", v60_add32_r(cpu.r[1], 256));
    V60_I(0x133599, "CMP.W #4, r3", v60_cmp32(cpu.r[3], 4));
    V60_B(0x13359A, BL, L13358F);
    V60_RET(0x13359B);
}
