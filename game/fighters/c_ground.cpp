// Fighter module C on its feet: the stand code that every state ending in
// standing takes, the stand state and the walk, one block whose entries run
// on into each other within a frame (a standing fighter given a direction
// walks in that frame); fighter_start_walk, fighter_walk with fighter C's
// speeds and scripts, and fighter_drift, the steering in the air.
//
// The handlers ask the special-move gate first; the held and pressed bits
// in the low bytes of r12 and r13 are masked in place, so code later in the
// frame sees them masked.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_1089FE);  // fighter_start_walk, below
V60_EXTERN(sub_108AA7);  // fighter_walk, below
V60_EXTERN(sub_109851);  // fighter_special_start
V60_EXTERN(sub_10A4B5);  // fighter_end_frame

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

void block_1089B0(uint32_t entry) {
    switch (entry) {
    case 0x1089AB: break;
    case 0x1089DA: goto L1089DA;
    case 0x108A14: goto L108A14;
    case 0x108A17: goto L108A17;
    default: goto L1089B0;
    }

    V60_I(0x1089AB, "MOV.B #0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 0));

    // The stand code: the stand script, state 0 with the frame timer 1 and
    // the state counter 0, the request bytes, class and frame index 0, the
    // speeds and their targets 0; r0 = 0.
L1089B0:
    V60_I(0x1089B0, "MOV.W #0x10A7E6, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STAND));
    V60_I(0x1089B1, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND));
    V60_I(0x1089B2, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1089B3, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1089B4, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x1089B5, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1089B6, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1089B7, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x1089B8, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));

    // The stand handler (state 0): the special, button 4's attack, button 5's
    // jump on the ground, else a held direction starts the walk.
L1089DA:
    V60_CALL(0x1089DA, 0x1089DB, sub_1062C4);
    V60_I(0x1089DB, "BC 109851", if (v60_c()) return sub_109851());
    V60_I(0x1089DC, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x1089DD, "BNE 109073", if (v60_ne()) return block_109073());
    V60_I(0x1089DE, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x1089DF, BE, L1089E2);
    V60_I(0x1089E0, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x1089E1, "BNE 108C82", if (v60_ne()) { v60_jump(JUMP_START); return; });
L1089E2:
    V60_I(0x1089E2, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_I(0x1089E3, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_BR(0x1089E4, L108A14);

    // The walk's start, then the walk handler (state 1) in the same frame.
L108A14:
    V60_CALL(0x108A14, 0x108A17, sub_1089FE);
L108A17:
    V60_CALL(0x108A17, 0x108A18, sub_1062C4);
    V60_I(0x108A18, "BC 109851", if (v60_c()) return sub_109851());
    V60_I(0x108A19, "TEST.B 36[r18]", v60_test8(mox_read8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP)));
    V60_I(0x108A1A, "BNE 108B5D", if (v60_ne()) { v60_jump(RUN_START); return; });
    V60_I(0x108A1B, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x108A1C, "BNE 109073", if (v60_ne()) return block_109073());
    V60_I(0x108A1D, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x108A1E, BE, L108A21);
    V60_I(0x108A1F, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x108A20, "BNE 108C82", if (v60_ne()) { v60_jump(JUMP_START); return; });
L108A21:
    V60_I(0x108A21, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x108A22, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_I(0x108A23, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_I(0x108A24, "BNE 108AA7", if (v60_ne()) return sub_108AA7());
    // No direction: the targets 0 and the stop sequence, counted in the state
    // counter unless the automatic walk drives the fighter.
    V60_I(0x108A25, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x108A26, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x108A27, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x108A28, BNE, L108A36);
    V60_I(0x108A29, "ADD.B #1, 57[r20]", v60_add8_m(own(STATE_COUNTER), 1));
    V60_I(0x108A2A, "CMP.B #20, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STOP_POSE_FROM));
    V60_B(0x108A2B, BL, L108A36);
    V60_I(0x108A2C, "CMP.B #26, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STOP_AFTER));
    V60_B(0x108A2D, BNL, L1089B0);
    // The stop pose: frame 0, or the low nibble of enemy_count plus 1.
    V60_I(0x108A2E, "MOVZ.BW 0x2D40[r25], r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x108A2F, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x108A30, BE, L108A32);
    V60_I(0x108A31, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
L108A32:
    V60_I(0x108A32, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x108A33, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108A34, "MOV.W #0x10A868, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STOP));
    V60_JMP(0x108A35, sub_10A4B5);
    // Still moving: the walk animation goes on; stopped: its frame is held.
L108A36:
    V60_I(0x108A36, "TEST.H 70[r20]", v60_test16(mox_read16(own(OBJ_VEL_X))));
    V60_I(0x108A37, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x108A38, "TEST.H 76[r20]", v60_test16(mox_read16(own(OBJ_VEL_DEPTH))));
    V60_I(0x108A39, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x108A3A, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x108A3B, sub_10A4B5);
}

namespace {

// fighter_start_walk: state 1, r0, the frame index and class 0, the frame
// timer byte 4.
void routine_1089FE() {
    V60_I(0x1089FE, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), STATE_WALK));
    V60_I(0x1089FF, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x108A00, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x108A01, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x108A02, "MOV.B #4, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), WALK_START_TIMER));
    V60_RET(0x108A03);
}

// fighter_walk, r12 = the held directions (not 0): the stop counter 0, the
// speed targets by the directions (a diagonal with both steps 128), orient
// bit 0 for the script (cleared toward smaller depth), the facing by the
// horizontal bits (bit 3 wins), the walk script by orient bit 0 or, while
// enemies are registered, the long 6 bytes in front of it; the frame ends.
void routine_108AA7() {
    V60_I(0x108AA7, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x108AA8, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x108AA9, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x108AAA, BE, L108ABC);
    V60_I(0x108AAB, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x108AAC, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_B(0x108AAD, BE, L108AB8);
    // A diagonal.
    V60_I(0x108AAE, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x108AAF, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_I(0x108AB0, "MOV.H #-320, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x108AB1, "MOV.H #320, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DIAGONAL));
    V60_I(0x108AB2, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x108AB3, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x108AB4, BNE, L108AC4);
    V60_I(0x108AB5, "MOV.H #-320, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x108AB6, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x108AB7, L108AC4);
    // Horizontal only.
L108AB8:
    V60_I(0x108AB8, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x108AB9, "MOV.H #-576, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_X)));
    V60_I(0x108ABA, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_BR(0x108ABB, L108AC4);
    // Depth only: the facing kept.
L108ABC:
    V60_I(0x108ABC, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x108ABD, "MOV.H #384, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DEPTH));
    V60_I(0x108ABE, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x108ABF, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x108AC0, BNE, L108AC9);
    V60_I(0x108AC1, "MOV.H #-384, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DEPTH)));
    V60_I(0x108AC2, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x108AC3, L108AC9);
    // The facing: toward smaller x while held bit 3 is set.
L108AC4:
    V60_I(0x108AC4, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108AC5, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x108AC6, BNE, L108AC9);
    V60_I(0x108AC7, "NEG.H 72[r20], 72[r20]", v60_neg16_m(own(OBJ_TARGET_VEL_X)));
    V60_I(0x108AC8, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    // The walk script.
L108AC9:
    V60_I(0x108AC9, "MOV.W #0x10A880, r10", cpu.r[10] = ANIM_WALK);
    V60_I(0x108ACA, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), 0));
    V60_B(0x108ACB, BNE, L108ACD);
    V60_I(0x108ACC, "MOV.W #0x10A8F4, r10", cpu.r[10] = ANIM_WALK_NEAR);
L108ACD:
    V60_I(0x108ACD, "MOV.B 0x2D40[r25], r0", v60_set8(cpu.r[0], mox_read8(ENEMY_COUNT)));
    V60_I(0x108ACE, "AND.B #15, r0", v60_and8_r(cpu.r[0], 15));
    V60_B(0x108ACF, BE, L108AD1);
    V60_I(0x108AD0, "MOV.W -6[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] - WALK_ALTERNATIVE));
L108AD1:
    V60_I(0x108AD1, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_JMP(0x108AD2, sub_10A4B5);
}

// fighter_drift: the x step 24 and, by the held horizontal bits (r12 masked
// in place to them), the x target 256 away from the facing it sets (bit 3
// wins), or 0; the frame ends. r1's low halfword is the target.
void routine_108D24() {
    V60_I(0x108D24, "MOV.H #0, r1", v60_set16(cpu.r[1], 0));
    V60_I(0x108D25, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), DRIFT_ACCEL));
    V60_I(0x108D26, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_B(0x108D27, BE, L108D2E);
    V60_I(0x108D28, "MOV.H #-256, r1", v60_set16(cpu.r[1], uint16_t(-DRIFT_SPEED)));
    V60_I(0x108D29, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108D2A, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x108D2B, BNE, L108D2E);
    V60_I(0x108D2C, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x108D2D, "MOV.H #256, r1", v60_set16(cpu.r[1], DRIFT_SPEED));
L108D2E:
    V60_I(0x108D2E, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_JMP(0x108D2F, sub_10A4B5);
}

}  // namespace

}  // namespace fighters::c

// fighter_start_walk: state 1, class and frame index 0, frame timer 4 (the
// state counter and the script kept); r0 = 0.
V60_ENTRY(sub_1089FE) { fighters::c::routine_1089FE(); }
// fighter_walk, r12 = the held directions (not 0): the speed targets, facing
// and walk script by the directions; ends the frame. Changes r0 and r10.
V60_ENTRY(sub_108AA7) { fighters::c::routine_108AA7(); }
// fighter_drift: the steering in the air by the held horizontal bits; ends
// the frame. Changes r1's low halfword and r12's low byte.
V60_ENTRY(sub_108D24) { fighters::c::routine_108D24(); }
