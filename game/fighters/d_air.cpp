// Fighter module D's air attacks and dive: the common entry of states 6 and
// 7 (the plain air attack, the air dash and the jump-button air attack),
// their handler, which on the script's frame 0 freezes the dash after a hit
// or steers and takes buttons 4 and 5 again (each cleared in r13 as it is
// taken) and starts the dive when falling with held bits 0 and 4 at 80 or
// more above the ground; and the dive (state 8), which writes the trail
// ring every frame, drifts in the air, and lands with its impact at frame 3.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_10D457);  // fighter_contact_step
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134DEC);  // entrance step
V60_EXTERN(sub_134F56);  // the trail objects

namespace fighters::d {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

void block_10BF65(uint32_t entry) {
    if (entry == 0x10BF81) goto L10BF81;
    if (entry == 0x10C056) goto L10C056;

    // fighter_enter_air_attack: r10 the script, r0's low byte the state,
    // r1's low byte the first frame; frame timer 1 with +57 = 0, r0's low
    // byte cleared into the shake timer and the class; the handler runs on.
    V60_I(0x10BF65, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10BF66, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
    V60_I(0x10BF67, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BF68, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x10BF69, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10BF6A, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10BF6B, "MOV.B r1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[1])));

    // States 6 and 7: the landing on the ground; past frame 0 the frame's
    // end. The air dash (+59 set): a hit (+57) pulses the output 6 frames
    // and freezes it for 5 (+58), each frozen frame without gravity or
    // motion. Otherwise the steering, buttons 4 and 5, the dive.
L10BF81:
    V60_I(0x10BF81, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10BF82, "BNE 10BE6C", if (v60_ne()) return block_10BA8E(0x10BE6C));
    V60_I(0x10BF83, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10BF84, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10BF85, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x10BF86, BE, L10BF96);
    V60_I(0x10BF87, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x10BF88, BE, L10BF8C);
    V60_I(0x10BF89, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, DASH_HIT_OUTPUT));
    V60_I(0x10BF8A, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10BF8B, "MOV.B #5, 58[r20]", mox_write8(own(STATE_PARAM), DASH_FREEZE));
L10BF8C:
    V60_I(0x10BF8C, "TEST.B 58[r20]", v60_test8(mox_read8(own(STATE_PARAM))));
    V60_I(0x10BF8D, "BE 10D40D", if (v60_e()) return sub_10D40D());
    V60_I(0x10BF8E, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_CALL(0x10BF8F, 0x10BF90, sub_134DEC);
    V60_JMP(0x10BF90, sub_10D457);
    // The steering: x step 24; target 0 with no horizontal bit held, else
    // -256 facing left with bit 3, +256 facing right with bit 2 alone. r0 =
    // the held bits AND 12, r1 = the target.
L10BF96:
    V60_I(0x10BF96, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), DRIFT_ACCEL));
    V60_I(0x10BF97, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10BF98, "AND.B #12, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x10BF99, BNE, L10BF9C);
    V60_I(0x10BF9A, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_BR(0x10BF9B, L10BFA2);
L10BF9C:
    V60_I(0x10BF9C, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10BF9D, "MOV.W #-256, r1", cpu.r[1] = 0u - JUMP_SPEED_X);
    V60_I(0x10BF9E, "TEST1 #3, r0", v60_test1_r(cpu.r[0], 3));
    V60_B(0x10BF9F, BNE, L10BFA2);
    V60_I(0x10BFA0, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x10BFA1, "MOV.W #256, r1", cpu.r[1] = JUMP_SPEED_X);
L10BFA2:
    V60_I(0x10BFA2, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10BFA3, "CLR1 #4, r13", v60_clr1_r(cpu.r[13], 4));
    V60_I(0x10BFA4, "BNE 10BEA7", if (v60_ne()) return block_10BA8E(0x10BEA7));
    V60_I(0x10BFA5, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_I(0x10BFA6, "BNE 10BF39", if (v60_ne()) return block_10BA8E(0x10BF39));
    V60_I(0x10BFA7, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x10BFA8, "BN 10D40D", if (v60_n()) return sub_10D40D());
    V60_I(0x10BFA9, "AND.B #0x11, r12", v60_and8_r(cpu.r[12], 0x11));
    V60_I(0x10BFAA, "CMP.B #0x11, r12", v60_cmp8(cpu.r[12], 0x11));
    V60_I(0x10BFAB, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10BFAC, "MOVZ.HW 98[r20], r0", cpu.r[0] = mox_read16(own(OBJ_GROUND)));
    V60_I(0x10BFAD, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x10BFAE, "CMP.H #80, r0", v60_cmp16(cpu.r[0], DIVE_FROM));
    V60_I(0x10BFAF, "BL 10D40D", if (v60_l()) return sub_10D40D());
    // The dive's start: sound 236, hit sound 175, state 8 with its script
    // at frame 0 and timer 1, r0's low halfword 0 into the shake timer and
    // the class; the trail objects (+59 = 0); the dive's handler runs on.
    V60_I(0x10C04B, "MOV.W #236, r0", cpu.r[0] = ATTACK_SOUND);
    V60_CALL(0x10C04C, 0x10C04D, sub_1318D7);
    V60_I(0x10C04D, "MOV.B #175, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), DIVE_HIT_SOUND));
    V60_I(0x10C04E, "MOV.W #0x10D9BC, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_DIVE));
    V60_I(0x10C04F, "MOV.B #8, 61[r20]", mox_write8(own(OBJ_STATE), STATE_DROP_ATTACK));
    V60_I(0x10C050, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    V60_I(0x10C051, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10C052, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10C053, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10C054, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_CALL(0x10C055, 0x10C056, sub_134F56);

    // State 8: flags bit 8 cleared (the shake runs); x and height into the
    // trail ring at +59, which moves on (63 wraps to 0); in the air the
    // drift; on the ground the impact at frame 3 (shake 16, output 8, timer
    // 1, the x speed and target 0), later frames the frame's end, frames 0
    // to 2 the stand at the script's end.
L10C056:
    V60_I(0x10C056, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_NO_SHAKE));
    V60_I(0x10C057, "MOVZ.BW 59[r20], r0", cpu.r[0] = mox_read8(own(STATE_PARAM2)));
    V60_I(0x10C058, "MOV.W 252[r21], r17", cpu.r[17] = mox_read32(cpu.r[21] + PLAYER_TRAIL_BLOCK));
    V60_I(0x10C059, "MOVEA.W [r17](r0 x 4), r17", cpu.r[17] = cpu.r[17] + 4 * cpu.r[0]);
    V60_I(0x10C05A, "MOV.H 32[r20], [r17+]", v60_move16(v60_post(17, 2), own(OBJ_X_INT)));
    V60_I(0x10C05B, "MOV.H 40[r20], [r17+]", v60_move16(v60_post(17, 2), own(OBJ_HEIGHT_INT)));
    V60_I(0x10C05C, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x10C05D, "AND.B #63, r0", v60_and8_r(cpu.r[0], 63));
    V60_I(0x10C05E, "MOV.B r0, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[0])));
    V60_I(0x10C05F, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10C060, "BE 10BE40", if (v60_e()) return block_10BA8E(0x10BE40));
    V60_I(0x10C061, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), DIVE_IMPACT_FRAME));
    V60_I(0x10C062, "BH 10D40D", if (v60_h()) return sub_10D40D());
    V60_B(0x10C063, BNE, L10C069);
    V60_I(0x10C064, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), DIVE_SHAKE));
    V60_I(0x10C065, "MOV.H #8, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, DIVE_OUTPUT));
    V60_I(0x10C066, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C067, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x10C068, sub_10D40D);
L10C069:
    V60_I(0x10C069, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10C06A, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C06B, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10C06C, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C06D, "BR 10BA8E", block_10BA8E(0x10BA8E));
}

}  // namespace fighters::d

using fighters::d::block_10BF65;

// fighter_enter_air_attack: r10 the script, r0's low byte the state (6 or
// 7), r1's low byte the first frame; frame timer 1, +57, shake timer and
// class 0 (r0's low byte 0); the air attack handler runs on.
V60_ENTRY(sub_10BF65) { block_10BF65(0x10BF65); }
