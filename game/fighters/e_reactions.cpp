// Fighter module E's reactions on the spot: the short staggers that stand
// the fighter again when their animation has run out (frame 0 with timer
// 2), with the shake on frame 1; state 55 put in front of its partner and
// state 56's palette flash, both ending in the knock-down; state 53's
// shake and output before its landing; state 34's slide, which ends in the
// stand, the collapse into state 42 or the knock-down; and state 52's count.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_106A5A);  // the fighter's own palette back
V60_EXTERN(sub_10FC3E);  // request 14: the knock-down into state 44
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_1336E5);  // palette slot of an object
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_1352AC);  // small hit effect

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// At frame 0 (three instructions from pc): with timer 2 the stand entry,
// else the frame's end.
void stand_at_end(uint32_t pc) {
    V60_I(pc, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(pc + 1, "BE 10E8D2", if (v60_e()) return fighters::e::block_10E8CD(fighters::e::ENTER_STAND));
    V60_JMP(pc + 2, sub_110300);
}

// The knock-down from a reaction (two instructions from pc): state 44 set
// with its launch, and its handler in this frame.
void knock_down(uint32_t pc) {
    V60_CALL(pc, pc + 1, sub_10FC3E);
    V60_I(pc + 1, "BR 10FDFF", fighters::e::block_10FDFF());
}

}  // namespace

namespace fighters::e {

// The slide (seven instructions from pc): the speed negated with facing bit
// 3, stored zero-extended at +70 (vel_x, target_vel_x 0), the accel, the hit
// effect, the frame's end.
void slide(uint32_t pc, uint32_t &speed, uint16_t accel) {
    V60_I(pc, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 1, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 2, "NEG.H speed, speed", v60_neg16_r(speed, speed));
kept:
    V60_I(pc + 3, "MOVZ.HW speed, 70[r20]", mox_write32(own(OBJ_VEL_X), speed & 0xFFFF));
    V60_I(pc + 4, "MOV.H #accel, 74[r20]", mox_write16(own(OBJ_ACCEL_X), accel));
    V60_CALL(pc + 5, pc + 6, sub_1352AC);
    V60_JMP(pc + 6, sub_110300);
}

// States 31, 33, 37 and 39 clear flags bit 9, and with 32 and 38 (from
// 0x10F915) bit 8; above frame 1 the frame's end; on every game frame of
// frame 1 the shake 8; at frame 0 the end test.
void block_10F90F(uint32_t entry) {
    if (entry == 0x10F915) goto L10F915;
    V60_I(0x10F90F, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L10F915:
    V60_I(0x10F915, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10F916, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10F917, "BH 110300", if (v60_h()) return sub_110300());
    V60_B(0x10F918, BE, L10F91C);
    stand_at_end(0x10F919);
    return;
L10F91C:
    V60_I(0x10F91C, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 8));
    V60_JMP(0x10F91D, sub_110300);
}

// State 55: flags bit 9 cleared; at timer 2 on frame 1 put 38 pixels in
// front of the partner's saved position (behind it when the partner faces
// left), at its depth and height; at timer 2 on frame 0 the knock-down.
void block_10F938() {
    V60_I(0x10F938, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x10F939, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F93A, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F93B, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10F93C, "BH 110300", if (v60_h()) return sub_110300());
    V60_B(0x10F93D, BNE, L10F94C);
    V60_I(0x10F93E, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10F93F, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x10F940, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x10F941, "MOV.H #38, r0", v60_set16(cpu.r[0], 38));
    V60_I(0x10F942, "TEST1 #3, 62[r15]", v60_test1(cpu.r[15] + OBJ_ORIENT, 3));
    V60_B(0x10F943, BE, L10F945);
    V60_I(0x10F944, "MOV.H #-38, r0", v60_set16(cpu.r[0], 0xFFDA));
L10F945:
    V60_I(0x10F945, "ADD.H 42[r15], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x10F946, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x10F947, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x10F948, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    V60_JMP(0x10F949, sub_110300);
L10F94C:
    knock_down(0x10F94C);
}

// State 56: flags bit 9 cleared; the phase counted 1 to 22, the palette id
// of recolour_palette_table entry (phase >> 1) & 3 (its 0 the own id kept
// at +58) with a palette slot for it; from phase 22 on the own palette
// back and the knock-down.
void block_10F98D() {
    V60_I(0x10F98D, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x10F98E, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(STATE_COUNTER)));
    V60_I(0x10F98F, "CMP.B #22, r0", v60_cmp8(cpu.r[0], STATE_RECOLOUR_FRAMES));
    V60_B(0x10F990, BL, L10F994);
    V60_CALL(0x10F991, 0x10F992, sub_106A5A);
    knock_down(0x10F992);
    return;
L10F994:
    V60_I(0x10F994, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x10F995, "MOV.B r0, 57[r20]", mox_write8(own(STATE_COUNTER), uint8_t(cpu.r[0])));
    V60_I(0x10F996, "SHL.B #-1, r0", v60_shl8_r(cpu.r[0], -1));
    V60_I(0x10F997, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_I(0x10F998, "MOV.H 0x108676[r0 * 2], r0",
          v60_set16(cpu.r[0], mox_read16(RECOLOUR_PALETTE_TABLE + 2 * cpu.r[0])));
    V60_I(0x10F999, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x10F99A, BNE, L10F99C);
    V60_I(0x10F99B, "MOV.H 58[r20], r0", v60_set16(cpu.r[0], mox_read16(own(STATE_PARAM))));
L10F99C:
    V60_I(0x10F99C, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x10F99D, 0x10F99E, sub_133797);
    V60_CALL(0x10F99E, 0x10F99F, sub_1336E5);
    V60_JMP(0x10F99F, sub_110300);
}

// States 41, 43 and 54 clear flags bit 8; with 35 (from 0x10F9DF) the end
// test at frame 0, else the frame's end.
void block_10F9D9(uint32_t entry) {
    if (entry == 0x10F9DF) goto L10F9DF;
    V60_I(0x10F9D9, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
L10F9DF:
    V60_I(0x10F9DF, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10F9E0, "BNE 110300", if (v60_ne()) return sub_110300());
    stand_at_end(0x10F9E1);
}

// State 53: flags bit 8 cleared; at frame 0 with timer 2 the knock-down
// landing; on every game frame of frame 4 output 6 and the shake 16.
void block_10F9F0() {
    V60_I(0x10F9F0, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10F9F1, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10F9F2, BNE, L10F9F6);
    V60_I(0x10F9F3, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F9F4, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F9F5, "BR 11014C", block_110122(KNOCKDOWN_LANDING));
    return;
L10F9F6:
    V60_I(0x10F9F6, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x10F9F7, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F9F8, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10F9F9, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_JMP(0x10F9FA, sub_110300);
}

// State 34: on every game frame of frame 1 the slide, x speed -1408
// (negated with action bit 6, again with facing bit 3; the target 0 by the
// zero-extended long), accel 48 and the hit effect; at frame 0 with timer
// 2 the end of the slide (0x10FB89): with vitality left the stand entry;
// with none and action bit 6 clear the collapse into state 42 at its frame
// 1 (x speeds 0, class 0xFF, timer 1, then vel_x 1) and its handler; with
// bit 6 set the facing reversed and the knock-down.
void block_10FA1C() {
    V60_I(0x10FA1C, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10FA1D, "BH 110300", if (v60_h()) return sub_110300());
    V60_B(0x10FA1E, BNE, L10FA2A);
    V60_I(0x10FA1F, "MOV.H #-1408, r2", v60_set16(cpu.r[2], 0xFA80));
    V60_I(0x10FA20, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10FA21, BE, L10FA23);
    V60_I(0x10FA22, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10FA23:
    slide(0x10FA23, cpu.r[2], 48);
    return;
L10FA2A:
    V60_I(0x10FA2A, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10FA2B, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_BR(0x10FA2C, L10FB89);

L10FB89:
    V60_I(0x10FB89, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_I(0x10FB8A, "BNE 10E8D2", if (v60_ne()) return block_10E8CD(ENTER_STAND));
    V60_I(0x10FB8B, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10FB8C, BNE, L10FB95);
    V60_I(0x10FB8D, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10FB8E, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10FB8F, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10FB90, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10FB91, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(0x10FB92, "MOV.B #42, 61[r20]", mox_write8(own(OBJ_STATE), STATE_SLUMP));
    V60_I(0x10FB93, "MOV.W #0x111134, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_SLUMP));
    V60_I(0x10FB94, "BR 10FDB9", block_10FDB9());
    return;
L10FB95:
    V60_I(0x10FB95, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    knock_down(0x10FB96);
}

// State 52: the count at +58 down by one; at 0 the knock-down, else the
// frame's end.
void block_10FC1E() {
    V60_I(0x10FC1E, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_I(0x10FC1F, "BNE 110300", if (v60_ne()) return sub_110300());
    knock_down(0x10FC20);
}

}  // namespace fighters::e
