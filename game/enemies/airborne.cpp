// The handlers of the airborne states that have entries of their own: the
// heavy hit (state 35), the hits on the ground (45, 46), the knock-downs in
// the air (37, 49, 54); the rebounds of a flying enemy touching the ground,
// which halve its x speed's target and go on in the landing; and the
// lying-state entry the landing ends in; then the slots of the states whose
// handler code only their slot reaches: launched (29), blown back (33), the
// slide (38), thrown (40-44), held (47), recoloured (48), caught and
// slammed (51). x steps and speeds are for an enemy facing right and
// negated when it faces left (orient bit 3); heights are never mirrored.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_073882);  // the knock-back into state 37
V60_EXTERN(sub_073A65);
V60_EXTERN(sub_073A89);  // state 48's own palette back
V60_EXTERN(sub_073DE8);  // the strong rebound
V60_EXTERN(sub_073DF8);  // the weak rebound
V60_EXTERN(sub_073E06);
V60_EXTERN(sub_073E12);  // the landing
V60_EXTERN(sub_07424B);  // the frame end
V60_EXTERN(sub_074251);  // the common step
V60_EXTERN(sub_13558E);  // damage of the damage level
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133797);  // palette slot released
V60_EXTERN(sub_1336E5);  // palette slot for the palette id
V60_EXTERN(sub_1352AC);  // dust

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// From pc: on the ground the rebound; in the air, falling at frame, that
// frame ends at this game frame's step; the frame end.
void rebound_or_cut(uint32_t pc, uint8_t frame, void (*rebound)()) {
    V60_I(pc, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(pc + 1, "BNE rebound", if (v60_ne()) { rebound(); return; });
    V60_I(pc + 2, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(pc + 3, "BN 07424B", if (v60_n()) { sub_07424B(); return; });
    V60_I(pc + 4, "CMP.B #frame, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), frame));
    V60_I(pc + 5, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(pc + 6, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(pc + 7, sub_07424B);
}

// From pc, r0 = the frame index: x += the signed byte of table for it
// (mirrored); the frame end.
void table_step(uint32_t pc, uint32_t table) {
    V60_I(pc, "MOVS.BW table[r0], r0", cpu.r[0] = v60_sx8(mox_read8(table + cpu.r[0])));
    V60_I(pc + 1, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_I(pc + 2, "BE unmirrored", (void)0);
    if (!v60_e()) V60_I(pc + 3, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(pc + 4, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_JMP(pc + 5, sub_07424B);
}

// From pc, the release of a thrown state: x += step, the x speed and its
// target = speed (both mirrored), the vertical speed, height -= rise (no
// instruction for a rise of 0); the frame end.
void throw_release(uint32_t pc, uint16_t step, uint16_t speed, uint16_t vel_height, uint16_t rise) {
    V60_I(pc, "MOV.W #step, r0", cpu.r[0] = v60_sx16(step));
    V60_I(pc + 1, "MOV.W #speed, r1", cpu.r[1] = v60_sx16(speed));
    V60_I(pc + 2, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_I(pc + 3, "BE unmirrored", (void)0);
    if (!v60_e()) {
        V60_I(pc + 4, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
        V60_I(pc + 5, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
    }
    V60_I(pc + 6, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 7, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 8, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 9, "MOV.H #vel_height, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), vel_height));
    if (rise == 0) {
        V60_JMP(pc + 10, sub_07424B);
    } else {
        V60_I(pc + 10, "SUB.H #rise, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), rise));
        V60_JMP(pc + 11, sub_07424B);
    }
}

// From pc, after the release of states 40 and 42: on the ground the facing
// inverted and the strong rebound; else the frame end.
void turn_and_rebound(uint32_t pc) {
    V60_I(pc, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(pc + 1, "BNE turn", (void)0);
    if (v60_e()) {
        V60_JMP(pc + 2, sub_07424B);
    }
    V60_I(pc + 3, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), ORIENT_FLIP));
    V60_JMP(pc + 4, sub_073DE8);
}

// The thrown states 41 and 44 from pc: before the release frame the frame
// end, at it the release, after it on the ground the strong rebound.
void thrown(uint32_t pc, uint8_t frame, uint16_t step, uint16_t speed, uint16_t vel_height, uint16_t rise) {
    V60_I(pc, "CMP.B #frame, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), frame));
    V60_I(pc + 1, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_I(pc + 2, "BH after", (void)0);
    if (!v60_h()) {
        throw_release(pc + 3, step, speed, vel_height, rise);
        return;
    }
    V60_I(pc + 15, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(pc + 16, "BNE 073DE8", if (v60_ne()) { sub_073DE8(); return; });
    V60_JMP(pc + 17, sub_07424B);
}

}  // namespace

// State 35, heavily hit: the shake runs; at the end of the animation x
// speed 1 (the landing's zone test applies) and the landing; on the last
// game frame of each frame the step of enemy_heavy_hit_steps. Changes r0.
V60_ENTRY(sub_073A13) {
    V60_I(0x073A13, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_HOLD_STOP));
    V60_I(0x073A14, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_B(0x073A15, BL, L073A1B);
    V60_I(0x073A16, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073A17, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x073A18, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073A19, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_JMP(0x073A1A, sub_073E12);
L073A1B:
    V60_I(0x073A1B, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    table_step(0x073A1C, HEAVY_HIT_STEPS);
}

// States 45 and 46, hit on the ground: the shake runs; the landing at the
// end of the animation.
V60_ENTRY(sub_073A4E) {
    V60_I(0x073A4E, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_HOLD_STOP));
    V60_I(0x073A4F, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x073A50, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073A51, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x073A52, "BE 073E12", if (v60_e()) { sub_073E12(); return; });
    V60_JMP(0x073A53, sub_07424B);
}

// States 37, 49 and 54, knocked down in the air: no depth step; on the
// ground the weak rebound; falling at frame 2, that frame ends now.
V60_ENTRY(sub_073A65) {
    V60_I(0x073A65, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    rebound_or_cut(0x073A66, 2, sub_073DF8);
}

// The strong rebound: x acceleration 64, vertical speed -768, then the
// rebound tail.
V60_ENTRY(sub_073DE8) {
    V60_I(0x073DE8, "MOV.H #64, 74[r20]", mox_write16(own(OBJ_ACCEL_X), STRONG_REBOUND_ACCEL));
    V60_I(0x073DE9, "MOV.H #0xFD00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), STRONG_REBOUND_VEL_HEIGHT));
    V60_JMP(0x073DEA, sub_073E06);
}

// The weak rebound: x acceleration 128, vertical speed -448, then on into
// the rebound tail.
V60_ENTRY(sub_073DF8) {
    V60_I(0x073DF8, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WEAK_REBOUND_ACCEL));
    V60_I(0x073DF9, "MOV.H #0xFE40, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), WEAK_REBOUND_VEL_HEIGHT));
    sub_073E06();  // runs on into the rebound tail
}

// The rebound tail: the x speed's target halved (arithmetic shift), off the
// ground, then on into the landing.
V60_ENTRY(sub_073E06) {
    V60_I(0x073E06, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x073E07, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), CONTACT_GROUND));
    sub_073E12();  // runs on into the landing
}

// The lying-state entry: script r10, state 3, the frame end.
V60_ENTRY(sub_073E7D) {
    V60_I(0x073E7D, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x073E7E, "MOV.B #3, 61[r20]", mox_write8(own(OBJ_STATE), STATE_DOWN));
    V60_JMP(0x073E7F, sub_07424B);
}

// State 29, launched: on the ground the strong rebound; falling at frame 3,
// that frame ends now.
V60_ENTRY(sub_074A06) {
    V60_I(0x074A06, "BR 073985", (void)0);
    rebound_or_cut(0x073985, 3, sub_073DE8);
}

// State 33, blown back: the launch at frame 2 (each game frame of it):
// off the ground, speed -448 and step -8 (negated when mirrored, and again
// with the argument's bit 6), vertical speed -1024, 24 higher; later on
// the ground the weak rebound, falling at frame 5 that frame ends now.
// Changes r0, r1 and r2.
V60_ENTRY(sub_074A12) {
    V60_I(0x074A12, "BR 0739A3", (void)0);
    V60_I(0x0739A3, "MOVZ.BW 60[r20], r2", cpu.r[2] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x0739A4, "CMP.B #2, r2", v60_cmp8(cpu.r[2], 2));
    V60_I(0x0739A5, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_B(0x0739A6, BH, L0739B8);
    V60_I(0x0739A7, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(0x0739A8, "MOV.W #-448, r0", cpu.r[0] = v60_sx16(BLOWN_BACK_SPEED));
    V60_I(0x0739A9, "MOV.W #-8, r1", cpu.r[1] = v60_sx16(BLOWN_BACK_STEP));
    V60_I(0x0739AA, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x0739AB, BE, L0739AE);
    V60_I(0x0739AC, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x0739AD, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
L0739AE:
    V60_I(0x0739AE, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x0739AF, BE, L0739B2);
    V60_I(0x0739B0, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x0739B1, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
L0739B2:
    V60_I(0x0739B2, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), BLOWN_BACK_VEL_HEIGHT));
    V60_I(0x0739B3, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x0739B4, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x0739B5, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(0x0739B6, "SUB.H #24, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), BLOWN_BACK_RISE));
    V60_JMP(0x0739B7, sub_07424B);
L0739B8:
    rebound_or_cut(0x0739B8, 5, sub_073DF8);
}

// State 38, the slide: at the end of the animation the landing; with
// frame 2's timer 2 the slide (vel_x -704 mirrored with its target 0 in one
// long, acceleration 24) and its dust; on the last game frame of each frame
// the step of enemy_slide_steps. Changes r0.
V60_ENTRY(sub_074A21) {
    V60_I(0x074A21, "BR 073AA4", (void)0);
    V60_I(0x073AA4, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x073AA5, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_B(0x073AA6, BL, L073AB5);
    V60_I(0x073AA7, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073AA8, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(0x073AA9, "BE 073E12", if (v60_e()) { sub_073E12(); return; });
    V60_I(0x073AAA, "CMP.W #2, r0", v60_cmp32(cpu.r[0], 2));
    V60_I(0x073AAB, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073AAC, "MOV.W #0xFD40, r0", cpu.r[0] = SLIDE_SPEED);
    V60_I(0x073AAD, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x073AAE, BE, L073AB0);
    V60_I(0x073AAF, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L073AB0:
    V60_I(0x073AB0, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x073AB1, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), SLIDE_ACCEL));
    V60_CALL(0x073AB2, 0x073AB3, sub_1352AC);  // dust, turned by the speed
    V60_JMP(0x073AB3, sub_07424B);
L073AB5:
    table_step(0x073AB5, SLIDE_STEPS);
}

// State 40, thrown: released at frame 5 (step -78, speed -768, vertical
// speed -512, 52 higher); on the ground the facing inverted and the strong
// rebound.
V60_ENTRY(sub_074A27) {
    V60_I(0x074A27, "BR 073B9F", (void)0);
    V60_I(0x073B9F, "CMP.B #5, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 5));
    V60_I(0x073BA0, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_I(0x073BA1, "BH 073BAE", (void)0);
    if (v60_h()) {
        turn_and_rebound(0x073BAE);
        return;
    }
    throw_release(0x073BA2, uint16_t(-78), uint16_t(-768), 0xFE00, 52);
}

// State 41, thrown: released at frame 7 (step +139, speed +1024, vertical
// speed -384, 44 higher); on the ground the strong rebound.
V60_ENTRY(sub_074A2A) {
    V60_I(0x074A2A, "BR 073BEE", (void)0);
    thrown(0x073BEE, 7, 139, 1024, 0xFE80, 44);
}

// State 42, thrown: carried before frame 6 (on the last game frame of each
// frame the enemy_carry_offsets pair, x mirrored; the common step without
// gravity), released at frame 6 (step -16, speed -768, vertical speed
// -768); on the ground the facing inverted and the strong rebound. Changes
// r0, r1 and r2.
V60_ENTRY(sub_074A2D) {
    V60_I(0x074A2D, "BR 073C37", (void)0);
    V60_I(0x073C37, "CMP.B #6, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 6));
    V60_B(0x073C38, BL, L073C4A);
    V60_I(0x073C39, "BH 073C45", (void)0);
    if (v60_h()) {
        turn_and_rebound(0x073C45);
        return;
    }
    throw_release(0x073C3A, uint16_t(-16), uint16_t(-768), 0xFD00, 0);
    return;
L073C4A:
    V60_I(0x073C4A, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073C4B, "BNE 074251", if (v60_ne()) { sub_074251(); return; });
    V60_I(0x073C4C, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x073C4D, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(0x073C4E, "MOVS.BW 0x075CA2[r0], r1", cpu.r[1] = v60_sx8(mox_read8(CARRY_OFFSETS + cpu.r[0])));
    V60_I(0x073C4F, "MOVS.BW 0x075CA3[r0], r2", cpu.r[2] = v60_sx8(mox_read8(CARRY_OFFSETS + 1 + cpu.r[0])));
    V60_I(0x073C50, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x073C51, BE, L073C53);
    V60_I(0x073C52, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
L073C53:
    V60_I(0x073C53, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(0x073C54, "ADD.H r2, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), cpu.r[2]));
    V60_JMP(0x073C55, sub_074251);
}

// State 43, thrown: released at frame 4 (step +87, speed +768, vertical
// speed -1536, 70 higher); on the ground the strong rebound, falling at
// frame 7 that frame ends now.
V60_ENTRY(sub_074A30) {
    V60_I(0x074A30, "BR 073CB0", (void)0);
    V60_I(0x073CB0, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x073CB1, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_I(0x073CB2, "BH 073CBF", (void)0);
    if (v60_h()) {
        rebound_or_cut(0x073CBF, 7, sub_073DE8);
        return;
    }
    throw_release(0x073CB3, 87, 768, 0xFA00, 70);
}

// State 44, thrown: released at frame 6 (step +159, speed +1024, vertical
// speed -384, 69 higher); on the ground the strong rebound.
V60_ENTRY(sub_074A33) {
    V60_I(0x074A33, "BR 073D0B", (void)0);
    thrown(0x073D0B, 6, 159, 1024, 0xFE80, 69);
}

// State 47, held: no depth step; with frame 1's timer 2 placed at the
// holder (slot other_slot): its saved x + 38 (- 38 when it faces left),
// saved depth and height; at the end of the animation the knock-back into
// state 37, its handler in this frame. Changes r0 and r15.
V60_ENTRY(sub_074A3C) {
    V60_I(0x074A3C, "BR 073655", (void)0);
    V60_I(0x073655, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x073656, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x073657, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073658, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x073659, "CMP.W #1, r0", v60_cmp32(cpu.r[0], 1));
    V60_I(0x07365A, "BH 07424B", if (v60_h()) { sub_07424B(); return; });
    V60_B(0x07365B, BNE, L073668);
    V60_I(0x07365C, "MOVZ.BW 129[r20], r0", cpu.r[0] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x07365D, "MULU.W #160, r0", v60_mulu32_r(cpu.r[0], OBJECT_SLOT_SIZE));
    V60_I(0x07365E, "MOVEA.W 0x2000A0[r0], r15", cpu.r[15] = OBJECT_SLOTS + cpu.r[0]);
    V60_I(0x07365F, "MOV.W #38, r0", cpu.r[0] = HELD_OFFSET);
    V60_I(0x073660, "TEST1 #3, 62[r15]", v60_test1(cpu.r[15] + OBJ_ORIENT, ORIENT_LEFT));
    V60_B(0x073661, BE, L073663);
    V60_I(0x073662, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
L073663:
    V60_I(0x073663, "ADD.H 42[r15], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x073664, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x073665, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x073666, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    V60_JMP(0x073667, sub_07424B);
L073668:
    V60_CALL(0x073668, 0x073669, sub_073882);  // the knock-back into state 37
    V60_JMP(0x073669, sub_073A65);
}

// State 48, recoloured: 22 frames counted in +57, each showing the palette
// id of recolour_palette_table for (count >> 1) & 3 (0: its own, +58) with
// a slot taken again; the 23rd frame its own palette back and the
// knock-back into state 37, its handler in this frame. Changes r0 and r1.
V60_ENTRY(sub_074A3F) {
    V60_I(0x074A3F, "BR 0736AA", (void)0);
    V60_I(0x0736AA, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(ENEMY_CONNECTED)));
    V60_I(0x0736AB, "CMP.W #22, r0", v60_cmp32(cpu.r[0], RECOLOUR_FRAMES));
    V60_B(0x0736AC, BNL, L0736B9);
    V60_I(0x0736AD, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x0736AE, "MOV.B r0, 57[r20]", mox_write8(own(ENEMY_CONNECTED), uint8_t(cpu.r[0])));
    V60_I(0x0736AF, "SHA.W #-1, r0", v60_sha32_r(cpu.r[0], -1));
    V60_I(0x0736B0, "AND.W #3, r0", v60_and32_r(cpu.r[0], 3));
    V60_I(0x0736B1, "MOV.H 0x108676[r0], r1", v60_set16(cpu.r[1], mox_read16(RECOLOUR_PALETTES + 2 * cpu.r[0])));
    V60_I(0x0736B2, "TEST.H r1", v60_test16(cpu.r[1]));
    V60_B(0x0736B3, BNE, L0736B5);
    V60_I(0x0736B4, "MOV.H 58[r20], r1", v60_set16(cpu.r[1], mox_read16(own(ENEMY_BLINK))));
L0736B5:
    V60_I(0x0736B5, "MOV.H r1, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[1])));
    V60_CALL(0x0736B6, 0x0736B7, sub_133797);
    V60_CALL(0x0736B7, 0x0736B8, sub_1336E5);
    V60_JMP(0x0736B8, sub_07424B);
L0736B9:
    V60_CALL(0x0736B9, 0x0736BA, sub_073A89);  // its own palette back
    V60_CALL(0x0736BA, 0x0736BB, sub_073882);  // the knock-back into state 37
    V60_JMP(0x0736BB, sub_073A65);
}

// State 51, caught and slammed: the shake runs; frame 2 lifts (off the
// ground, vertical speed -1792, sound 236) each game frame of it; on the
// ground at frame 3 the slam (the stage's shake request, sound 221, frame
// 3 ends now, shake 16); on the ground at frame 5's last game frame the
// facing inverted, 48 back from the facing before, the damage of the
// damage level and the landing. Changes r0 and r1.
V60_ENTRY(sub_074A48) {
    V60_I(0x074A48, "BR 073D66", (void)0);
    V60_I(0x073D66, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_HOLD_STOP));
    V60_I(0x073D67, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x073D68, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_B(0x073D69, BH, L073D6F);
    V60_I(0x073D6A, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(0x073D6B, "MOV.H #0xF900, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LIFT_VEL_HEIGHT));
    V60_I(0x073D6C, "MOV.B #236, r0", v60_set8(cpu.r[0], LIFT_SOUND));
    V60_CALL(0x073D6D, 0x073D6E, sub_1318D7);
    V60_JMP(0x073D6E, sub_07424B);
L073D6F:
    V60_I(0x073D6F, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(0x073D70, "BE 07424B", if (v60_e()) { sub_07424B(); return; });
    V60_I(0x073D71, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_B(0x073D72, BNE, L073D79);
    V60_I(0x073D73, "SET1 #6, stage_event_flags", v60_set1(STAGE_EVENT_FLAGS, STAGE_SHAKE));
    V60_I(0x073D74, "MOV.B #221, r0", v60_set8(cpu.r[0], SLAM_SOUND));
    V60_CALL(0x073D75, 0x073D76, sub_1318D7);
    V60_I(0x073D76, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073D77, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), SLAM_SHAKE));
    V60_JMP(0x073D78, sub_07424B);
L073D79:
    V60_I(0x073D79, "CMP.B #5, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 5));
    V60_I(0x073D7A, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073D7B, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073D7C, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073D7D, "MOV.W #-48, r1", cpu.r[1] = uint32_t(-int32_t(SLAM_STEP)));
    V60_I(0x073D7E, "NOT1 #3, 62[r20]", v60_not1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x073D7F, BE, L073D81);
    V60_I(0x073D80, "MOV.W #48, r1", cpu.r[1] = SLAM_STEP);
L073D81:
    V60_I(0x073D81, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_CALL(0x073D82, 0x073D83, sub_13558E);  // the damage of the damage level
    V60_JMP(0x073D83, sub_073E12);
}
