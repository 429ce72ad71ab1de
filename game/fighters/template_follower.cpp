// The follower that the struggle of every fighter module shows with the
// fighter: a small-pool sprite at a fixed depth and height under the
// fighter's x, sinking with it and taking its next look each time the
// fighter passes a step, until its three looks have come.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_130C6E);  // vertical move
V60_EXTERN(sub_133065);  // display registration by position
V60_EXTERN(sub_1336E5);  // palette slot of an object
V60_EXTERN(sub_1336F1);  // palette slot for an id
V60_EXTERN(sub_133A86);  // restore position
V60_EXTERN(sub_133B17);  // animation step with the ground adjustment
V60_EXTERN(sub_134C51);  // small-pool allocation

// fighter_spawn_follower: a follower for the fighter in r20, none when the small pool is full.
V60_ENTRY(sub_10601E) {
    V60_I(0x10601E, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x10601F, 0x106020, sub_134C51);
    V60_B(0x106020, BC, L106023);
    V60_I(0x106021, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x106022);
L106023:
    V60_I(0x106023, "MOV.H #0x8000, 0[r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x106024, "MOV.W #0x106086, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FOLLOWER_TASK));
    V60_I(0x106025, "MOV.W r19, 48[r20]", mox_write32(cpu.r[20] + OBJ_OWNER, cpu.r[19]));
    V60_I(0x106026, "MOV.H 32[r19], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[19] + OBJ_X_INT));
    V60_I(0x106027, "MOV.H #0x10E8, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, FOLLOWER_DEPTH));
    V60_I(0x106028, "MOV.H #0xF38, 46[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_HEIGHT, FOLLOWER_HEIGHT));
    V60_I(0x106029, "MOV.W #0x108618, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, ANIM_FOLLOWER));
    V60_I(0x10602A, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x10602B, "MOV.B #3, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, FOLLOWER_LOOKS));
    V60_I(0x10602C, "MOV.W #241, r0", cpu.r[0] = FOLLOWER_PALETTE);
    V60_I(0x10602D, "MOV.H r0, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, uint16_t(cpu.r[0])));
    V60_I(0x10602E, "MOV.H r0, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, uint16_t(cpu.r[0])));
    V60_CALL(0x10602F, 0x106030, sub_1336F1);
    V60_I(0x106030, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_CALL(0x106031, 0x106032, sub_1336E5);
    V60_I(0x106032, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x106033);
}

// fighter_follower_task: the follower under its fighter, the next look after each step.
V60_ENTRY(sub_106086) {
    V60_CALL(0x106086, 0x106087, sub_133A86);
    V60_I(0x106087, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(cpu.r[20] + OBJ_OWNER));
    V60_I(0x106088, "TEST.B 57[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_COUNTER)));
    V60_B(0x106089, BE, L10609C);
    V60_I(0x10608A, "MOV.H 82[r19], 82[r20]", v60_move16(cpu.r[20] + OBJ_VEL_HEIGHT, cpu.r[19] + OBJ_VEL_HEIGHT));
    V60_I(0x10608B, "MOV.B 62[r19], 62[r20]", v60_move8(cpu.r[20] + OBJ_ORIENT, cpu.r[19] + OBJ_ORIENT));
    V60_I(0x10608C, "CMP.B #8, 57[r19]", v60_cmp8_m(cpu.r[19] + OBJ_COUNTER, 8));
    V60_B(0x10608D, BNL, L106094);
    V60_I(0x10608E, "TEST.B 57[r19]", v60_test8(mox_read8(cpu.r[19] + OBJ_COUNTER)));
    V60_B(0x10608F, BNE, L10609B);
    V60_I(0x106090, "TEST.B 60[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_FRAME_INDEX)));
    V60_B(0x106091, BNE, L10609B);
    V60_I(0x106092, "ADD.B #1, 56[r20]", v60_add8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_BR(0x106093, L10609B);
L106094:
    V60_I(0x106094, "ADD.W #26, 52[r20]", v60_add32_m(cpu.r[20] + OBJ_ANIM, FOLLOWER_SCRIPT_STEP));
    V60_I(0x106095, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x106096, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x106097, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    V60_I(0x106098, "MOV.H r0, 38[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT, uint16_t(cpu.r[0])));
    V60_I(0x106099, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_B(0x10609A, BE, L10609C);
L10609B:
    V60_CALL(0x10609B, 0x10609C, sub_130C6E);
L10609C:
    V60_CALL(0x10609C, 0x10609D, sub_133B17);
    V60_JMP(0x10609D, sub_133065);
}
