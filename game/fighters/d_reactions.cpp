// Fighter module D's reactions on the spot: the flinches, which shake on
// every game frame of their animation frame 1 and stand at its end; the
// waits for the animation's end; state 55, pinned beside the partner's
// saved position at frame 1 and knocked down at its end; state 56's
// palette flash, 22 steps through the table, then the own palette back and
// the knock-down; state 53's long shake, landing without a bounce; state
// 34's push-back, which slides away on every game frame of frame 1 with an
// effect object and at its end goes on with the end of the reaction; and
// state 52's countdown into the knock-down.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_106A5A);  // the palette id back from +58
V60_EXTERN(sub_10CD4A);  // fighter_knock_down
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_1336E5);  // palette slot of an object
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_1352AC);  // small effect object

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The end test after a frame index of 0 (three instructions from pc): with
// timer 2 (the animation has run out) the stand, else the frame's end.
void stand_at_end(uint32_t pc) {
    V60_I(pc, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(pc + 1, "BE 10BA8E", if (v60_e()) return block_10BA8E(d::ENTER_STAND));
    V60_JMP(pc + 2, sub_10D40D);
}

}  // namespace

namespace fighters::d {

void slide_back(uint32_t pc, uint16_t accel) {
    V60_I(pc, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 1, "BNE faced", if (v60_ne()) goto faced);
    V60_I(pc + 2, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
faced:
    V60_I(pc + 3, "MOVZ.HW r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0] & 0xFFFF));
    V60_I(pc + 4, "MOV.H #accel, 74[r20]", mox_write16(own(OBJ_ACCEL_X), accel));
    V60_CALL(pc + 5, pc + 6, sub_1352AC);
    V60_JMP(pc + 6, sub_10D40D);
}

// From 0x10CA1F to 0x10CB3C; state 34's end goes on at 0x10CC99.
void block_10CA1F(uint32_t entry) {
    switch (entry) {
    case 0x10CA25: goto L10CA25;
    case 0x10CA48: goto L10CA48;
    case 0x10CA9D: goto L10CA9D;
    case 0x10CAE9: goto L10CAE9;
    case 0x10CAEF: goto L10CAEF;
    case 0x10CB00: goto L10CB00;
    case 0x10CB2C: goto L10CB2C;
    default: break;
    }
    // The flinch: flags bit 9 cleared (0x10CA1F only), then bit 8; at
    // frame 1 shake 8 on every game frame of it; above frame 1 the frame's
    // end; at frame 0 the end test.
    V60_I(0x10CA1F, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L10CA25:
    V60_I(0x10CA25, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10CA26, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_B(0x10CA27, BE, L10CA2C);
    V60_I(0x10CA28, "BH 10D40D", if (v60_h()) return sub_10D40D());
    stand_at_end(0x10CA29);
    return;
L10CA2C:
    V60_I(0x10CA2C, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), FLINCH_SHAKE));
    V60_JMP(0x10CA2D, sub_10D40D);

    // State 55: flags bit 9 cleared; nothing but at timer 2: at frame 1
    // placed 38 beside the partner's saved x (toward smaller x when the
    // partner faces that way), at its saved depth and height; at frame 0
    // the knock-down and state 44's handler.
L10CA48:
    V60_I(0x10CA48, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10CA49, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10CA4A, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10CA4B, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10CA4C, "BH 10D40D", if (v60_h()) return sub_10D40D());
    V60_B(0x10CA4D, BNE, L10CA5A);
    V60_I(0x10CA4E, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10CA4F, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x10CA50, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x10CA51, "MOV.H #38, r0", v60_set16(cpu.r[0], PIN_OFFSET));
    V60_I(0x10CA52, "TEST1 #3, 62[r15]", v60_test1(cpu.r[15] + OBJ_ORIENT, 3));
    V60_B(0x10CA53, BE, L10CA55);
    V60_I(0x10CA54, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L10CA55:
    V60_I(0x10CA55, "ADD.H 42[r15], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x10CA56, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x10CA57, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x10CA58, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    V60_JMP(0x10CA59, sub_10D40D);
L10CA5A:
    V60_CALL(0x10CA5A, 0x10CA5B, sub_10CD4A);
    V60_I(0x10CA5B, "BR 10CF0B", block_10CE25(0x10CF0B));
    return;

    // State 56: flags bit 9 cleared; the counter +57 counts the steps: at
    // 22 the own palette back, the knock-down and state 44's handler;
    // below, one more, the table's palette id (entry (n >> 1) AND 3; 0 the
    // own one, +58) with a slot of its own, and the frame's end.
L10CA9D:
    V60_I(0x10CA9D, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10CA9E, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(STATE_COUNTER)));
    V60_I(0x10CA9F, "CMP.B #22, r0", v60_cmp8(cpu.r[0], STATE_RECOLOUR_FRAMES));
    V60_B(0x10CAA0, BL, L10CAA4);
    V60_CALL(0x10CAA1, 0x10CAA2, sub_106A5A);
    V60_CALL(0x10CAA2, 0x10CAA3, sub_10CD4A);
    V60_I(0x10CAA3, "BR 10CF0B", block_10CE25(0x10CF0B));
    return;
L10CAA4:
    V60_I(0x10CAA4, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x10CAA5, "MOV.B r0, 57[r20]", mox_write8(own(STATE_COUNTER), uint8_t(cpu.r[0])));
    V60_I(0x10CAA6, "SHL.B #-1, r0", v60_shl8_r(cpu.r[0], -1));
    V60_I(0x10CAA7, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_I(0x10CAA8, "MOV.H 0x108676[r0 * 2], r0", v60_set16(cpu.r[0], mox_read16(RECOLOUR_PALETTE_TABLE + 2 * cpu.r[0])));
    V60_I(0x10CAA9, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x10CAAA, BNE, L10CAAC);
    V60_I(0x10CAAB, "MOV.H 58[r20], r0", v60_set16(cpu.r[0], mox_read16(own(STATE_PARAM))));
L10CAAC:
    V60_I(0x10CAAC, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x10CAAD, 0x10CAAE, sub_133797);
    V60_CALL(0x10CAAE, 0x10CAAF, sub_1336E5);
    V60_JMP(0x10CAAF, sub_10D40D);

    // The wait: flags bit 8 cleared (0x10CAE9 only); at frame 0 the end
    // test, else the frame's end.
L10CAE9:
    V60_I(0x10CAE9, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
L10CAEF:
    V60_I(0x10CAEF, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10CAF0, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    stand_at_end(0x10CAF1);
    return;

    // State 53: flags bit 8 cleared; at frame 0 with timer 2 the landing
    // without a bounce; at frame 4, on every game frame of it, output 6 and
    // shake 16; else the frame's end.
L10CB00:
    V60_I(0x10CB00, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10CB01, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10CB02, BNE, L10CB06);
    V60_I(0x10CB03, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10CB04, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10CB05, "BR 10D269", block_10D06E(0x10D269));
    return;
L10CB06:
    V60_I(0x10CB06, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x10CB07, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10CB08, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10CB09, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), LONG_SHAKE));
    V60_JMP(0x10CB0A, sub_10D40D);

    // State 34, the push-back: at frame 1, on every game frame of it, the
    // slide at 1408 (negated with action bit 6, again with facing bit 3
    // clear), accel 48 and the effect object; at frame 0 with timer 2 the
    // end of the reaction; else the frame's end.
L10CB2C:
    V60_I(0x10CB2C, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10CB2D, "BH 10D40D", if (v60_h()) return sub_10D40D());
    V60_B(0x10CB2E, BNE, L10CB3A);
    V60_I(0x10CB2F, "MOV.H #0x580, r0", v60_set16(cpu.r[0], PUSH_BACK_SPEED));
    V60_I(0x10CB30, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10CB31, BE, L10CB33);
    V60_I(0x10CB32, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L10CB33:
    slide_back(0x10CB33, PUSH_BACK_ACCEL);
    return;
L10CB3A:
    V60_I(0x10CB3A, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10CB3B, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10CB3C, "BR 10CC99", block_10CC99());
}

// State 52: the byte +58 counted down; at 0 the knock-down and state 44's
// handler, else the frame's end.
void block_10CD2A() {
    V60_I(0x10CD2A, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_I(0x10CD2B, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_CALL(0x10CD2C, 0x10CD2D, sub_10CD4A);
    V60_I(0x10CD2D, "BR 10CF0B", block_10CE25(0x10CF0B));
}

}  // namespace fighters::d

// States 31, 33, 37 and 39, the flinch: flags bits 9 and 8 cleared, shake 8 on frame 1, the stand when the animation has run out.
V60_ENTRY(sub_10CA1F) { block_10CA1F(0x10CA1F); }
// States 32 and 38, the flinch with flags bit 8 cleared only.
V60_ENTRY(sub_10CA25) { block_10CA1F(0x10CA25); }
// State 55: pinned 38 beside the partner's saved x at timer 2 of frame 1, knocked down when the animation has run out.
V60_ENTRY(sub_10CA48) { block_10CA1F(0x10CA48); }
// State 56: 22 palette steps through the flash table, then the own palette back and the knock-down.
V60_ENTRY(sub_10CA9D) { block_10CA1F(0x10CA9D); }
// States 41, 43 and 54: flags bit 8 cleared, the stand when the animation has run out.
V60_ENTRY(sub_10CAE9) { block_10CA1F(0x10CAE9); }
// State 35: the stand when the animation has run out.
V60_ENTRY(sub_10CAEF) { block_10CA1F(0x10CAEF); }
// State 53: output 6 and shake 16 on frame 4, the plain landing when the animation has run out.
V60_ENTRY(sub_10CB00) { block_10CA1F(0x10CB00); }
// State 34: the push-back slide with an effect object on frame 1, the end of the reaction when the animation has run out.
V60_ENTRY(sub_10CB2C) { block_10CA1F(0x10CB2C); }
// State 52: the byte +58 counted down, at 0 the knock-down and state 44's handler.
V60_ENTRY(sub_10CD2A) { block_10CD2A(); }
