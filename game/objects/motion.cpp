// Motion of the object r20: each position moved by its velocity, each
// velocity brought toward its target by its step without passing it, and the
// gravity step. Velocities are 1/256 pixel a frame; height grows downward.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_130C56);
V60_EXTERN(sub_130C62);
V60_EXTERN(sub_130C6E);
V60_EXTERN(sub_130C80);
V60_EXTERN(sub_130C94);
V60_EXTERN(sub_130CA8);
V60_EXTERN(sub_130CBC);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// The 16.16 position at pos_at += the velocity at vel_at x 256; changes r0.
void move_axis(uint32_t pc, uint32_t vel_at, uint32_t pos_at) {
    V60_I(pc, "MOVS.HW vel_at[r20], r0", cpu.r[0] = v60_sx16(mox_read16(field(vel_at))));
    V60_I(pc + 1, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(pc + 2, "ADD.W r0, pos_at[r20]", v60_add32_m(field(pos_at), cpu.r[0]));
    V60_RET(pc + 3);
}

// The velocity at vel_at toward the target at target_at by the step at
// step_at (sub_130CBC); changes r0-r2.
void approach_axis(uint32_t pc, uint32_t vel_at, uint32_t target_at, uint32_t step_at) {
    V60_I(pc, "MOV.H vel_at[r20], r0", v60_set16(cpu.r[0], mox_read16(field(vel_at))));
    V60_I(pc + 1, "MOV.H step_at[r20], r1", v60_set16(cpu.r[1], mox_read16(field(step_at))));
    V60_I(pc + 2, "MOV.H target_at[r20], r2", v60_set16(cpu.r[2], mox_read16(field(target_at))));
    V60_CALL(pc + 3, pc + 4, sub_130CBC);
    V60_I(pc + 4, "MOV.H r0, vel_at[r20]", mox_write16(field(vel_at), uint16_t(cpu.r[0])));
    V60_RET(pc + 5);
}

}  // namespace

// All three positions by their velocities: height, depth, then x. Changes r0.
V60_ENTRY(sub_130C50) {
    V60_CALL(0x130C50, 0x130C51, sub_130C6E);
    V60_CALL(0x130C51, 0x130C52, sub_130C62);
    V60_JMP(0x130C52, sub_130C56);
}

// x += vel_x x 256. Changes r0.
V60_ENTRY(sub_130C56) { move_axis(0x130C56, OBJ_VEL_X, OBJ_X); }

// depth += vel_depth x 256. Changes r0.
V60_ENTRY(sub_130C62) { move_axis(0x130C62, OBJ_VEL_DEPTH, OBJ_DEPTH); }

// height += vel_height x 256. Changes r0.
V60_ENTRY(sub_130C6E) { move_axis(0x130C6E, OBJ_VEL_HEIGHT, OBJ_HEIGHT); }

// All three velocity approaches: height, depth, then x. Changes r0-r2.
V60_ENTRY(sub_130C7A) {
    V60_CALL(0x130C7A, 0x130C7B, sub_130CA8);
    V60_CALL(0x130C7B, 0x130C7C, sub_130C94);
    V60_JMP(0x130C7C, sub_130C80);
}

// vel_x toward target_vel_x by accel_x. Changes r0-r2.
V60_ENTRY(sub_130C80) { approach_axis(0x130C80, OBJ_VEL_X, OBJ_TARGET_VEL_X, OBJ_ACCEL_X); }

// vel_depth toward target_vel_depth by accel_depth. Changes r0-r2.
V60_ENTRY(sub_130C94) { approach_axis(0x130C94, OBJ_VEL_DEPTH, OBJ_TARGET_VEL_DEPTH, OBJ_ACCEL_DEPTH); }

// vel_height toward target_vel_height by accel_height. Changes r0-r2.
V60_ENTRY(sub_130CA8) { approach_axis(0x130CA8, OBJ_VEL_HEIGHT, OBJ_TARGET_VEL_HEIGHT, OBJ_ACCEL_HEIGHT); }

// r0 (low halfword) moved by the step r1 toward the target r2 without
// passing it; both are biased by 0x4000 and compared unsigned. The low
// halfword of r2 ends biased.
V60_ENTRY(sub_130CBC) {
    V60_I(0x130CBC, "ADD.H #0x4000, r0", v60_add16_r(cpu.r[0], 0x4000));
    V60_I(0x130CBD, "ADD.H #0x4000, r2", v60_add16_r(cpu.r[2], 0x4000));
    V60_I(0x130CBE, "CMP.H r2, r0", v60_cmp16(cpu.r[0], cpu.r[2]));
    V60_B(0x130CBF, BE, L130CCA);
    V60_B(0x130CC0, BH, L130CC6);
    V60_I(0x130CC1, "ADD.H r1, r0", v60_add16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x130CC2, "CMP.H r0, r2", v60_cmp16(cpu.r[2], cpu.r[0]));
    V60_B(0x130CC3, BNL, L130CCA);
    V60_I(0x130CC4, "MOV.H r2, r0", v60_set16(cpu.r[0], cpu.r[2]));
    V60_BR(0x130CC5, L130CCA);
L130CC6:
    V60_I(0x130CC6, "SUB.H r1, r0", v60_sub16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x130CC7, "CMP.H r2, r0", v60_cmp16(cpu.r[0], cpu.r[2]));
    V60_B(0x130CC8, BNL, L130CCA);
    V60_I(0x130CC9, "MOV.H r2, r0", v60_set16(cpu.r[0], cpu.r[2]));
L130CCA:
    V60_I(0x130CCA, "SUB.H #0x4000, r0", v60_sub16_r(cpu.r[0], 0x4000));
    V60_RET(0x130CCB);
}

// Gravity: vel_height += 64, held at 2048 unless negative. Changes r0.
V60_ENTRY(sub_130CE8) {
    V60_I(0x130CE8, "MOV.H 82[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_VEL_HEIGHT))));
    V60_I(0x130CE9, "ADD.H #64, r0", v60_add16_r(cpu.r[0], 64));
    V60_B(0x130CEA, BN, L130CEE);
    V60_I(0x130CEB, "CMP.H #2048, r0", v60_cmp16(cpu.r[0], 2048));
    V60_B(0x130CEC, BL, L130CEE);
    V60_I(0x130CED, "MOV.H #2048, r0", v60_set16(cpu.r[0], 2048));
L130CEE:
    V60_I(0x130CEE, "MOV.H r0, 82[r20]", mox_write16(field(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_RET(0x130CEF);
}
