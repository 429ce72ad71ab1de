// Fighter module C's reaction states of the first group, a frame at a time
// after the hit that started them: the light reactions, which shake on
// every game frame of their animation frame 1 (or let a shake of the hit
// run) and stand when the animation has come back to its first frame;
// state 55, pinned in front of the attacker at timer 2 of frame 1 and
// knocked up at its end; state 56, 22 steps through the recolour palettes,
// then the own palette back and the knock-up; state 34, the slide with a
// dust effect on every game frame of frame 1, then the end of state 34.
// Each ends the fighter's frame through fighter_end_frame or goes on in the
// code of its next state.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_106A5A);  // the own palette back from +58
V60_EXTERN(sub_109D32);  // request 14's knock-up
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_1336E5);  // palette slot for the palette id
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_1352AC);  // small dust effect

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// From 0x109A35 to 0x109B26; the slide's end goes on at 0x109C81.
void block_109A35(uint32_t entry) {
    switch (entry) {
    case 0x109A3B: goto L109A3B;
    case 0x109A5E: goto L109A5E;
    case 0x109AB3: goto L109AB3;
    case 0x109AFF: goto L109AFF;
    case 0x109B05: goto L109B05;
    case 0x109B16: goto L109B16;
    default: break;
    }
    // The light reactions with their shake: flags bit 9 cleared (0x109A35
    // only), then bit 8; at frame 1 shake 8 on every game frame of it;
    // above frame 1 the frame's end; at frame 0 the stand once the
    // animation has come back to it (timer 2).
    V60_I(0x109A35, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L109A3B:
    V60_I(0x109A3B, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x109A3C, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_B(0x109A3D, BNE, L109A40);
    V60_I(0x109A3E, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), HIT_SHAKE_LIGHT));
    V60_JMP(0x109A3F, sub_10A4B5);
L109A40:
    V60_I(0x109A40, "BH 10A4B5", if (v60_h()) return sub_10A4B5());
    V60_I(0x109A41, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109A42, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    V60_JMP(0x109A43, sub_10A4B5);

    // State 55: flags bit 9 cleared; nothing but at timer 2: at frame 1
    // placed 38 in front of the attacker's saved x (towards smaller x when
    // the attacker faces that way), at its saved depth and height; at frame
    // 0 the knock-up and state 44's handler.
L109A5E:
    V60_I(0x109A5E, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x109A5F, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109A60, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109A61, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x109A62, "BH 10A4B5", if (v60_h()) return sub_10A4B5());
    V60_B(0x109A63, BNE, L109A70);
    V60_I(0x109A64, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x109A65, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x109A66, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x109A67, "MOV.H #38, r0", v60_set16(cpu.r[0], PINNED_OFFSET));
    V60_I(0x109A68, "TEST1 #3, 62[r15]", v60_test1(cpu.r[15] + OBJ_ORIENT, 3));
    V60_B(0x109A69, BE, L109A6B);
    V60_I(0x109A6A, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L109A6B:
    V60_I(0x109A6B, "ADD.H 42[r15], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x109A6C, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x109A6D, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x109A6E, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    V60_JMP(0x109A6F, sub_10A4B5);
L109A70:
    V60_CALL(0x109A70, 0x109A71, sub_109D32);
    V60_I(0x109A71, "BR 109F57", block_109F57());
    return;

    // State 56: flags bit 9 cleared; the counter +57 counts the steps: at
    // 22 the own palette back, the knock-up and state 44's handler; below,
    // one more, the table's palette id (entry (n >> 1) AND 3; 0 the own
    // one, +58) with a slot of its own, and the frame's end.
L109AB3:
    V60_I(0x109AB3, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x109AB4, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(STATE_COUNTER)));
    V60_I(0x109AB5, "CMP.B #22, r0", v60_cmp8(cpu.r[0], RECOLOUR_FRAMES));
    V60_B(0x109AB6, BNL, L109AC3);
    V60_I(0x109AB7, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x109AB8, "MOV.B r0, 57[r20]", mox_write8(own(STATE_COUNTER), uint8_t(cpu.r[0])));
    V60_I(0x109AB9, "SHL.B #-1, r0", v60_shl8_r(cpu.r[0], -1));
    V60_I(0x109ABA, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_I(0x109ABB, "MOV.H 0x108676[r0 * 2], r0",
          v60_set16(cpu.r[0], mox_read16(RECOLOUR_PALETTE_TABLE + 2 * cpu.r[0])));
    V60_I(0x109ABC, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x109ABD, BNE, L109ABF);
    V60_I(0x109ABE, "MOV.H 58[r20], r0", v60_set16(cpu.r[0], mox_read16(own(STATE_PARAM))));
L109ABF:
    V60_I(0x109ABF, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x109AC0, 0x109AC1, sub_133797);
    V60_CALL(0x109AC1, 0x109AC2, sub_1336E5);
    V60_JMP(0x109AC2, sub_10A4B5);
L109AC3:
    V60_CALL(0x109AC3, 0x109AC4, sub_106A5A);
    V60_CALL(0x109AC4, 0x109AC5, sub_109D32);
    V60_I(0x109AC5, "BR 109F57", block_109F57());
    return;

    // The light reactions without a shake of their own: flags bit 8
    // cleared (0x109AFF only, so the hit's shake runs); at frame 0 the
    // stand once the animation has come back to it, else the frame's end.
L109AFF:
    V60_I(0x109AFF, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
L109B05:
    V60_I(0x109B05, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x109B06, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109B07, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109B08, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    V60_JMP(0x109B09, sub_10A4B5);

    // State 34, the slide: at frame 1, on every game frame of it, 1408
    // against the facing (towards it with action bit 6) with target 0, step
    // 48 and the dust effect; at frame 0 with timer 2 the end of state 34;
    // else the frame's end.
L109B16:
    V60_I(0x109B16, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x109B17, "BH 10A4B5", if (v60_h()) return sub_10A4B5());
    V60_B(0x109B18, BNE, L109B24);
    V60_I(0x109B19, "MOV.H #0xFA80, r2", v60_set16(cpu.r[2], SLIDE_SPEED));
    V60_I(0x109B1A, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x109B1B, BE, L109B1D);
    V60_I(0x109B1C, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L109B1D:
    V60_I(0x109B1D, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x109B1E, BE, L109B20);
    V60_I(0x109B1F, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L109B20:
    V60_I(0x109B20, "MOVZ.HW r2, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[2] & 0xFFFF));
    V60_I(0x109B21, "MOV.H #48, 74[r20]", mox_write16(own(OBJ_ACCEL_X), SLIDE_ACCEL));
    V60_CALL(0x109B22, 0x109B23, sub_1352AC);
    V60_JMP(0x109B23, sub_10A4B5);
L109B24:
    V60_I(0x109B24, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109B25, "BE 109C81", if (v60_e()) return block_109C81());
    V60_JMP(0x109B26, sub_10A4B5);
}

// State 36, thrown up: on the ground output 8 and the high bounce; in the
// air the frame's end, frame 3 cut to its last game frame once falling.
// State 40, launched (0x109E9E): flags bit 9 cleared; at frame 2, on every
// game frame of it, off the ground at 448 against the facing and 1024 up,
// moved 8 against the facing and 24 up; frames 0 and 1 the frame's end;
// from frame 3 on the ground output 6 and the low bounce, in the air the
// frame's end, frame 5 cut to its last game frame once falling.
void block_109E79(uint32_t entry) {
    if (entry == 0x109E9E) goto L109E9E;
    V60_I(0x109E79, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x109E7A, BE, L109E7D);
    V60_I(0x109E7B, "MOV.H #8, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, THROWN_UP_LANDING_OUTPUT));
    V60_I(0x109E7C, "BR 10A2D8", block_10A2D8(0x10A2D8));
    return;
L109E7D:
    V60_I(0x109E7D, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x109E7E, "BN 10A4B5", if (v60_n()) return sub_10A4B5());
    V60_I(0x109E7F, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x109E80, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109E81, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x109E82, sub_10A4B5);

L109E9E:
    V60_I(0x109E9E, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x109E9F, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x109EA0, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
    V60_B(0x109EA1, BNE, L109EAF);
    V60_I(0x109EA2, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x109EA3, "MOV.H #0xFE40, r1", v60_set16(cpu.r[1], LAUNCH_SPEED_X));
    V60_I(0x109EA4, "MOV.H #0xFFF8, r2", v60_set16(cpu.r[2], LAUNCH_SHIFT));
    V60_I(0x109EA5, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x109EA6, BE, L109EA9);
    V60_I(0x109EA7, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(0x109EA8, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L109EA9:
    V60_I(0x109EA9, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LAUNCH_SPEED_UP));
    V60_I(0x109EAA, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x109EAB, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x109EAC, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x109EAD, "SUB.H #24, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), LAUNCH_LIFT));
    V60_JMP(0x109EAE, sub_10A4B5);
L109EAF:
    V60_I(0x109EAF, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x109EB0, BE, L109EB3);
    V60_I(0x109EB1, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, LAUNCH_LANDING_OUTPUT));
    V60_I(0x109EB2, "BR 10A2E8", block_10A2D8(0x10A2E8));
    return;
L109EB3:
    V60_I(0x109EB3, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x109EB4, "BN 10A4B5", if (v60_n()) return sub_10A4B5());
    V60_I(0x109EB5, "CMP.B #5, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 5));
    V60_I(0x109EB6, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109EB7, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x109EB8, sub_10A4B5);
}

}  // namespace fighters::c
