// Fighter module D's launched and knocked-down reactions: the high launch
// of state 36, state 40 thrown up and back on every game frame of its
// frame 2, and the knock-down flight of states 44, 57 and 58, which all
// fly until the ground and hand over to the landing tail, cutting one
// animation frame's hold short while falling; and the staggers of states
// 42 and 45, moved by a table step on the last game frame of each
// animation frame, state 45 sliding back at its frame 3, both landing
// without a bounce at their end.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_10D40D);  // fighter_end_frame

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The flight (ten instructions from pc): on the ground the output count
// and the landing tail at its entry; rising, the frame's end; falling, the
// hold of animation frame cut cut short (timer 1), then the end.
void fly(uint32_t pc, uint16_t output, uint32_t landing, uint8_t cut) {
    V60_I(pc, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(pc + 1, "BE flying", if (v60_e()) goto flying);
    V60_I(pc + 2, "MOV.H #output, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, output));
    V60_I(pc + 3, "BR landing", block_10D06E(landing));
    return;
flying:
    V60_I(pc + 4, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(pc + 5, "BN 10D40D", if (v60_n()) return sub_10D40D());
    V60_I(pc + 6, "CMP.B #cut, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), cut));
    V60_I(pc + 7, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(pc + 8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(pc + 9, sub_10D40D);
}

// The table step (nine instructions from pc): x moves by the table's
// signed byte for the frame index (negated with facing bit 3 set), the x
// speed and its target 1; the frame's end.
void table_step(uint32_t pc, uint32_t table) {
    V60_I(pc, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(pc + 1, "MOVS.BH table[r0], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(table + cpu.r[0]))));
    V60_I(pc + 2, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 3, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 4, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
kept:
    V60_I(pc + 5, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 6, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(pc + 7, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
    V60_JMP(pc + 8, sub_10D40D);
}

// r0's and r1's low halfwords negated when the bit of the long at address
// is set (four instructions from pc).
void negate_both_by(uint32_t pc, uint32_t address, unsigned bit) {
    V60_I(pc, "TEST1 #bit, address", v60_test1(address, bit));
    V60_I(pc + 1, "BE kept", if (v60_e()) return);
    V60_I(pc + 2, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
    V60_I(pc + 3, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
}

}  // namespace

namespace fighters::d {

// From 0x10CE25 to 0x10CF4E.
void block_10CE25(uint32_t entry) {
    switch (entry) {
    case 0x10CE4A: goto L10CE4A;
    case 0x10CEC5: goto L10CEC5;
    case 0x10CF0B: goto L10CF0B;
    case 0x10CF36: goto L10CF36;
    default: break;
    }
    // State 36, the high launch: landing with output 8 at the bounce
    // entry; frame 3 cut short once falling.
    fly(0x10CE25, 8, 0x10D23F, 3);
    return;

    // State 40: flags bit 9 cleared; at frame 2, on every game frame of
    // it, in the air with x speed -448 and x -8 (negated with facing bit
    // 3, again with action bit 6), 1024 up and 24 higher; below frame 2 the
    // frame's end; above it the flight with output 6, the low bounce and
    // frame 5's cut.
L10CE4A:
    V60_I(0x10CE4A, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10CE4B, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x10CE4C, "BL 10D40D", if (v60_l()) return sub_10D40D());
    V60_B(0x10CE4D, BH, L10CE5F);
    V60_I(0x10CE4E, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x10CE4F, "MOV.H #0xFE40, r0", v60_set16(cpu.r[0], 0xFE40));
    V60_I(0x10CE50, "MOV.H #-8, r1", v60_set16(cpu.r[1], 0xFFF8));
    negate_both_by(0x10CE51, own(OBJ_ORIENT), 3);
    negate_both_by(0x10CE55, own(OBJ_ACTION), 6);
    V60_I(0x10CE59, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC00));
    V60_I(0x10CE5A, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10CE5B, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10CE5C, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(0x10CE5D, "SUB.H #24, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), 24));
    V60_JMP(0x10CE5E, sub_10D40D);
L10CE5F:
    fly(0x10CE5F, 6, 0x10D24F, 5);
    return;

    // State 42, the stagger steps: flags bits 8 and 9 cleared; at timer 2
    // and frame 0 (the animation has run out) output 6 and the landing
    // without a bounce; on the last game frame of each animation frame
    // (timer below 2) the table step; else the frame's end.
L10CEC5:
    V60_I(0x10CEC5, "AND.H #0xFCFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFCFF));
    V60_I(0x10CEC6, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10CEC7, "BH 10D40D", if (v60_h()) return sub_10D40D());
    V60_B(0x10CEC8, BL, L10CECD);
    V60_I(0x10CEC9, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10CECA, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10CECB, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10CECC, "BR 10D269", block_10D06E(0x10D269));
    return;
L10CECD:
    table_step(0x10CECD, STAGGER_STEPS);
    return;

    // States 44, 57 and 58, the knock-down flight: flags bit 9 cleared;
    // the flight with output 6, the low bounce and frame 2's cut.
L10CF0B:
    V60_I(0x10CF0B, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    fly(0x10CF0C, 6, 0x10D24F, 2);
    return;

    // State 45, the stagger back: at timer 2, frame 0 the landing without
    // a bounce (no output), frame 3 output 4 and the slide back at 704
    // (against the facing), accel 24 with the effect object; on the last
    // game frame of each animation frame the table step; else the end.
L10CF36:
    V60_I(0x10CF36, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10CF37, "BH 10D40D", if (v60_h()) return sub_10D40D());
    V60_B(0x10CF38, BL, L10CF46);
    V60_I(0x10CF39, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10CF3A, "BE 10D269", if (v60_e()) return block_10D06E(0x10D269));
    V60_I(0x10CF3B, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), STAGGER_BACK_SLIDE_FRAME));
    V60_I(0x10CF3C, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10CF3D, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_I(0x10CF3E, "MOV.H #0x2C0, r0", v60_set16(cpu.r[0], STAGGER_BACK_SPEED));
    slide_back(0x10CF3F, STAGGER_BACK_ACCEL);
    return;
L10CF46:
    table_step(0x10CF46, STAGGER_BACK_STEPS);
}

}  // namespace fighters::d

// State 36, the high launch: on the ground output 8 and the bounce landing, frame 3 cut short while falling.
V60_ENTRY(sub_10CE25) { block_10CE25(0x10CE25); }
// State 40: thrown up and back on every game frame of frame 2, then the flight with output 6 and the low bounce, frame 5 cut short.
V60_ENTRY(sub_10CE4A) { block_10CE25(0x10CE4A); }
// State 42, the stagger steps: the table step on the last game frame of each frame, output 6 and the plain landing at the end.
V60_ENTRY(sub_10CEC5) { block_10CE25(0x10CEC5); }
// States 44, 57 and 58, the knock-down flight: output 6 and the low bounce on the ground, frame 2 cut short while falling.
V60_ENTRY(sub_10CF0B) { block_10CE25(0x10CF0B); }
// State 45, the stagger back: the table steps, the slide back at frame 3, the plain landing at the end.
V60_ENTRY(sub_10CF36) { block_10CE25(0x10CF36); }
