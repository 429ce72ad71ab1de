// Fighter module C's knock-downs: the collapse of states 42 and 53, pushed
// by its table on the last game frame of each animation frame and landing
// turned at its end; the knock-up flight of states 44, 57 and 58, which
// cuts the rising frame short once falling and bounces low on the ground;
// and state 45's slide back, pushed by its table, sliding at frame 2 with
// a dust effect, landing at its end.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_1352AC);  // small dust effect

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The push (nine instructions from pc): x moves by the table's signed byte
// for the frame index (negated with facing bit 3 set), the x speed and its
// target 1; the frame's end.
void push(uint32_t pc, uint32_t table) {
    V60_I(pc, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(pc + 1, "MOVS.BH table[r0], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(table + cpu.r[0]))));
    V60_I(pc + 2, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 3, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 4, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
kept:
    V60_I(pc + 5, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 6, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(pc + 7, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
    V60_JMP(pc + 8, sub_10A4B5);
}

}  // namespace

// States 42 and 53: flags bits 8 and 9 cleared; at timer 2 and frame 0
// output 6, turned, the landing tail; timer 2 at another frame or above,
// the frame's end; below 2 the push.
void block_109F0C() {
    V60_I(0x109F0C, "AND.H #0xFCFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFCFF));
    V60_I(0x109F0D, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109F0E, "BH 10A4B5", if (v60_h()) return sub_10A4B5());
    V60_B(0x109F0F, BL, L109F15);
    V60_I(0x109F10, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x109F11, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109F12, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x109F13, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x109F14, "BR 10A302", block_10A2D8(0x10A302));
    return;
L109F15:
    push(0x109F15, COLLAPSE_PUSHES);
}

// States 44, 57 and 58: flags bit 9 cleared; on the ground output 6 and
// the low bounce; rising, the frame's end; falling at frame 2, that
// frame's last game frame (timer 1), then the end.
void block_109F57() {
    V60_I(0x109F57, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x109F58, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x109F59, BNE, L109F60);
    V60_I(0x109F5A, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x109F5B, "BN 10A4B5", if (v60_n()) return sub_10A4B5());
    V60_I(0x109F5C, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x109F5D, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109F5E, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x109F5F, sub_10A4B5);
L109F60:
    V60_I(0x109F60, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x109F61, "BR 10A2E8", block_10A2D8(0x10A2E8));
}

// State 45: at timer 2, frame 0 the landing tail, frame 2 output 4 and the
// slide at 704 against the facing (target 0, step 24) with a dust effect,
// another frame the frame's end; below 2 the push; above, the end.
void block_109F82() {
    V60_I(0x109F82, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109F83, "BH 10A4B5", if (v60_h()) return sub_10A4B5());
    V60_B(0x109F84, BL, L109F92);
    V60_I(0x109F85, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x109F86, "BE 10A302", if (v60_e()) return block_10A2D8(0x10A302));
    V60_I(0x109F87, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x109F88, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109F89, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_I(0x109F8A, "MOV.H #0xFD40, r0", v60_set16(cpu.r[0], SLIDE_BACK_SPEED));
    V60_I(0x109F8B, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x109F8C, BE, L109F8E);
    V60_I(0x109F8D, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L109F8E:
    V60_I(0x109F8E, "MOVZ.HW r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0] & 0xFFFF));
    V60_I(0x109F8F, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), SLIDE_BACK_ACCEL));
    V60_CALL(0x109F90, 0x109F91, sub_1352AC);
    V60_JMP(0x109F91, sub_10A4B5);
L109F92:
    push(0x109F92, SLIDE_PUSHES);
}

}  // namespace fighters::c
