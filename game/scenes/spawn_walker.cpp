// The camera-triggered spawn list of a stage: every spawn_entry whose
// threshold camera_x has reached is placed, in list order, as an actor
// record handed to its type's initialiser, filtered by the players in play.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_133FD1);
V60_EXTERN(sub_134C7F);
V60_EXTERN(sub_134C91);

// The spawn walker: each due row is placed (r20 = a fresh actor record with
// flags 0x8000, x and depth in the position, saved and previous position,
// spawn_wait and the turn number at +84) and its initialiser called with r0
// = spawn_wait, r2/r4 the player count, r3 = the initialiser, r5 = flags bits
// 0-2, r6 = the depth, r9 = the flags shifted left by one, r19 = the row + 8;
// a gauge follows when y bit 15 was set. A row needing more players than are
// in play is dropped, or waits while none is; a row finding no free record
// waits too.
V60_ENTRY(sub_064C1E) {
L064C1E:
    V60_I(0x064C1E, "MOV.W trigger_list_pointer, r19", cpu.r[19] = mox_read32(TRIGGER_LIST_POINTER));
    V60_I(0x064C1F, "CMP.H [r19+], camera_x", {
        const uint16_t threshold = mox_read16(v60_post(19, 2));
        v60_cmp16(mox_read16(CAMERA_X), threshold);
    });
    V60_B(0x064C20, BL, L064C5D);
    V60_I(0x064C21, "MOVZ.BW active_player_count, r4", cpu.r[4] = mox_read8(ACTIVE_PLAYER_COUNT));
    V60_I(0x064C22, "MOVZ.BW [r19+], r9", cpu.r[9] = mox_read8(v60_post(19, 1)));
    V60_I(0x064C23, "MOV.W r9, r5", cpu.r[5] = cpu.r[9]);
    V60_I(0x064C24, "AND.W #7, r5", v60_and32_r(cpu.r[5], 7));
    V60_B(0x064C25, BE, L064C2C);
    V60_I(0x064C26, "CMP.W r5, r4", v60_cmp32(cpu.r[4], cpu.r[5]));
    V60_B(0x064C27, BNL, L064C2C);
    V60_I(0x064C28, "TEST.W r4", v60_test32(cpu.r[4]));
    V60_B(0x064C29, BE, L064C5D);
    V60_I(0x064C2A, "ADD.W #10, trigger_list_pointer", v60_add32_m(TRIGGER_LIST_POINTER, SPAWN_ENTRY_SIZE));
    V60_BR(0x064C2B, L064C1E);
L064C2C:
    V60_I(0x064C2C, "MOVZ.HW 5[r19], r6", cpu.r[6] = mox_read16(cpu.r[19] + SPAWN_Y - 3));
    V60_I(0x064C2D, "MOV.B #0, spawn_gauge_flag", mox_write8(SPAWN_GAUGE_FLAG, 0));
    V60_I(0x064C2E, "CLR1 #15, r6", v60_clr1_r(cpu.r[6], 15));
    V60_B(0x064C2F, BE, L064C31);
    V60_I(0x064C30, "MOV.B #1, spawn_gauge_flag", mox_write8(SPAWN_GAUGE_FLAG, 1));
L064C31:
    V60_I(0x064C31, "CLR1 #14, r6", v60_clr1_r(cpu.r[6], 14));
    V60_B(0x064C32, BE, L064C35);
    V60_CALL(0x064C33, 0x064C34, sub_134C7F);
    V60_BR(0x064C34, L064C36);
L064C35:
    V60_CALL(0x064C35, 0x064C36, sub_134C91);
L064C36:
    V60_B(0x064C36, BNC, L064C5D);
    V60_I(0x064C37, "MOVZ.BW [r19+], r3", cpu.r[3] = mox_read8(v60_post(19, 1)));
    V60_I(0x064C38, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x064C39, "MOVZ.HW [r19+], r0", cpu.r[0] = mox_read16(v60_post(19, 2)));
    V60_I(0x064C3A, "MOV.H r0, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[0])));
    V60_I(0x064C3B, "MOV.H r0, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[0])));
    V60_I(0x064C3C, "MOV.H r0, 64[r20]", mox_write16(cpu.r[20] + OBJ_PREV_X, uint16_t(cpu.r[0])));
    V60_I(0x064C3D, "MOV.H r6, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, uint16_t(cpu.r[6])));
    V60_I(0x064C3E, "MOV.H r6, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, uint16_t(cpu.r[6])));
    V60_I(0x064C3F, "MOV.H r6, 66[r20]", mox_write16(cpu.r[20] + OBJ_PREV_DEPTH, uint16_t(cpu.r[6])));
    V60_I(0x064C40, "MOVZ.HW [r19+], r0", cpu.r[0] = mox_read16(v60_post(19, 2)));
    V60_I(0x064C41, "TEST.W r5", v60_test32(cpu.r[5]));
    V60_B(0x064C42, BE, L064C4F);
    V60_I(0x064C43, "SHL.B #1, r9", v60_shl8_r(cpu.r[9], 1));
    V60_B(0x064C44, BNC, L064C51);
    // The parameter's nibble by the player count, the count x 16 and bit 15.
    V60_I(0x064C45, "MOV.W r4, r2", cpu.r[2] = cpu.r[4]);
    V60_I(0x064C46, "ROT.B #4, r2", v60_rot8_r(cpu.r[2], 4));
L064C47:
    V60_I(0x064C47, "SUB.W #1, r4", v60_sub32_r(cpu.r[4], 1));
    V60_B(0x064C48, BE, L064C4B);
    V60_I(0x064C49, "SHL.W #-4, r0", v60_shl32_r(cpu.r[0], -4));
    V60_BR(0x064C4A, L064C47);
L064C4B:
    V60_I(0x064C4B, "AND.W #0xF, r0", v60_and32_r(cpu.r[0], 0xF));
    V60_I(0x064C4C, "OR.W #0x8000, r0", v60_or32_r(cpu.r[0], 0x8000));
    V60_I(0x064C4D, "OR.W r2, r0", v60_or32_r(cpu.r[0], cpu.r[2]));
    V60_BR(0x064C4E, L064C51);
L064C4F:
    // No minimum: a turn of its own, the parameter as it is.
    V60_I(0x064C4F, "SHL.B #1, r9", v60_shl8_r(cpu.r[9], 1));
    V60_I(0x064C50, "ADD.H #1, spawn_turn_counter", v60_add16_m(SPAWN_TURN_COUNTER, 1));
L064C51:
    V60_I(0x064C51, "MOV.H r0, 134[r20]", mox_write16(cpu.r[20] + OBJ_WAIT_COUNT, uint16_t(cpu.r[0])));
    V60_I(0x064C52, "MOV.H spawn_count, 84[r20]", v60_move16(cpu.r[20] + SPAWN_TURN, SPAWN_COUNT));
    V60_I(0x064C53, "MOV.W 0x09C1A4[r3 x 4], r3", cpu.r[3] = mox_read32(SPAWN_TYPE_TABLE + 4 * cpu.r[3]));
    V60_CALL_AT(0x064C54, 0x064C55, cpu.r[3]);
    V60_I(0x064C55, "ADD.H #1, spawn_count", v60_add16_m(SPAWN_COUNT, 1));
    V60_I(0x064C56, "CLR1 #0, spawn_gauge_flag", v60_clr1(SPAWN_GAUGE_FLAG, 0));
    V60_B(0x064C57, BE, L064C5B);
    V60_I(0x064C58, "OR.B #0x40, 118[r20]", v60_or8_m(cpu.r[20] + OBJ_HIT_FLAGS, 0x40));
    V60_I(0x064C59, "MOV.H 108[r20], 268[r20]", v60_move16(cpu.r[20] + ACTOR_MAX_VITALITY, cpu.r[20] + OBJ_VITALITY));
    V60_CALL(0x064C5A, 0x064C5B, sub_133FD1);
L064C5B:
    V60_I(0x064C5B, "ADD.W #10, trigger_list_pointer", v60_add32_m(TRIGGER_LIST_POINTER, SPAWN_ENTRY_SIZE));
    V60_BR(0x064C5C, L064C1E);
L064C5D:
    V60_RET(0x064C5D);
}
