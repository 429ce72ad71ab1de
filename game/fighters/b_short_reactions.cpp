// Fighter module B's short hit reactions: the states in which a hit plays
// its animation in place and hands the fighter back to the stand state when
// the animation has run out (frame 0 with timer 2), with the shake of the
// second frame; state 53's shake and pulse and its landing without a
// bounce; state 34's slide, which ends in the stand state or, with no
// vitality left, in a knock-down; and state 52's count, which ends in one.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_10681C);  // request 14: the knock-back
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_1352AC);  // small effect

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The end test (three instructions from pc) after a frame index of 0: with
// timer 2 (the script has run out) the stand entry, else the frame's end.
void stand_at_end(uint32_t pc) {
    V60_I(pc, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(pc + 1, "BE 105526", if (v60_e()) return sub_105526());
    V60_JMP(pc + 2, sub_106F8D);
}

}  // namespace

namespace fighters {

// The slide of states 34 and 45 (fighter.h).
void reaction_slide(uint32_t pc, uint32_t &speed, uint16_t accel) {
    V60_I(pc, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 1, "BNE faced", if (v60_ne()) goto faced);
    V60_I(pc + 2, "NEG.H speed, speed", v60_neg16_r(speed, speed));
faced:
    V60_I(pc + 3, "MOVZ.HW speed, 70[r20]", mox_write32(own(OBJ_VEL_X), speed & 0xFFFF));
    V60_I(pc + 4, "MOV.H #accel, 74[r20]", mox_write16(own(OBJ_ACCEL_X), accel));
    V60_CALL(pc + 5, pc + 6, sub_1352AC);
    V60_JMP(pc + 6, sub_106F8D);
}

// States 31, 33, 37 and 39 (0x1064F4: flags bit 9 cleared too) and 32 and 38
// (0x1064FA): flags bit 8 cleared; above frame 1 the frame's end; at frame 1
// the shake 8 again, then the end; at frame 0 the end test.
void block_1064F4(uint32_t entry) {
    if (entry == 0x1064FA) goto L1064FA;
    V60_I(0x1064F4, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L1064FA:
    V60_I(0x1064FA, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x1064FB, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x1064FC, "BH 106F8D", if (v60_h()) return sub_106F8D());
    V60_B(0x1064FD, BE, L106501);
    stand_at_end(0x1064FE);
    return;
L106501:
    V60_I(0x106501, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 8));
    V60_JMP(0x106502, sub_106F8D);
}

// From 0x1065BB to 0x106640, with state 34's end at 0x10676B-0x1067A7.
void block_1065BB(uint32_t entry) {
    switch (entry) {
    case 0x1065C1: goto L1065C1;
    case 0x1065D2: goto L1065D2;
    case 0x1065FE: goto L1065FE;
    default: break;
    }
    // States 41, 43 and 54 (flags bit 8 cleared: the request's shake runs)
    // and 35 (0x1065C1, no shake): the end test at frame 0, else the end.
    V60_I(0x1065BB, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
L1065C1:
    V60_I(0x1065C1, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x1065C2, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    stand_at_end(0x1065C3);
    return;

    // State 53: flags bit 8 cleared; at frame 0 with timer 2 the landing
    // without a bounce; at frame 4 output 6 and shake 16 on every frame of
    // it; else the end.
L1065D2:
    V60_I(0x1065D2, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x1065D3, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x1065D4, BNE, L1065D8);
    V60_I(0x1065D5, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x1065D6, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x1065D7, "BR 106DEC", block_106DC2(0x106DEC));
    return;
L1065D8:
    V60_I(0x1065D8, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x1065D9, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x1065DA, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x1065DB, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_JMP(0x1065DC, sub_106F8D);

    // State 34, the hit slide: on every frame of frame 1 the x speed 1408
    // (negated with action bit 6, again with facing bit 3 clear; the target
    // 0 by the zero-extended long), accel 48 and the dust; at the end with
    // vitality left the stand entry.
L1065FE:
    V60_I(0x1065FE, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x1065FF, "BH 106F8D", if (v60_h()) return sub_106F8D());
    V60_B(0x106600, BNE, L10660C);
    V60_I(0x106601, "MOV.H #1408, r2", v60_set16(cpu.r[2], 1408));
    V60_I(0x106602, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x106603, BE, L106605);
    V60_I(0x106604, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L106605:
    reaction_slide(0x106605, cpu.r[2], 48);
    return;
L10660C:
    V60_I(0x10660C, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10660D, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_BR(0x10660E, L10676B);

    // No vitality left: with action bit 6 clear state 42 at its frame 1
    // (x speeds 0, class 0xFF, timer 1) and its handler; with bit 6 set the
    // facing reversed, the knock-back (which reverses it again) and state
    // 44's handler.
L10676B:
    V60_I(0x10676B, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_I(0x10676C, "BNE 105526", if (v60_ne()) return sub_105526());
    V60_I(0x10676D, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10676E, BNE, L106777);
    V60_I(0x10676F, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x106770, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x106771, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x106772, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x106773, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x106774, "MOV.B #42, 61[r20]", mox_write8(own(OBJ_STATE), STATE_SLUMP));
    V60_I(0x106775, "MOV.W #0x10801E, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_SLUMP));
    V60_I(0x106776, "BR 1069E9", block_106949(0x1069E9));
    return;
L106777:
    V60_I(0x106777, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_CALL(0x106778, 0x106779, sub_10681C);
    V60_I(0x106779, "BR 106A2F", block_106949(0x106A2F));
}

// State 52: the count at +58 down by one; at 0 the knock-back and state
// 44's handler, else the frame's end.
void block_1067FC() {
    V60_I(0x1067FC, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_I(0x1067FD, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_CALL(0x1067FE, 0x1067FF, sub_10681C);
    V60_I(0x1067FF, "BR 106A2F", block_106949(0x106A2F));
}

}  // namespace fighters
