// Stage-specific placement of fighters (and some enemies): the zones tested
// while an object walks, the stage 9 correction, the entrance along the
// edge line into the screen with its direct placements, and placing an
// object on another object's saved position. The object is in r20.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_133065);
V60_EXTERN(sub_133AE5);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// One zone: carry set when x lies in [x0, x1) and depth in [d0, d1)
// (unsigned halfwords), else clear; returns.
void zone(uint32_t pc, uint16_t x0, uint16_t x1, uint16_t d0, uint16_t d1) {
    V60_I(pc, "CMP.H #x0, 32[r20]", v60_cmp16_m(field(OBJ_X_INT), x0));
    V60_I(pc + 1, "BL outside", if (v60_l()) goto outside);
    V60_I(pc + 2, "CMP.H #x1, 32[r20]", v60_cmp16_m(field(OBJ_X_INT), x1));
    V60_I(pc + 3, "BNL outside", if (v60_nl()) goto outside);
    V60_I(pc + 4, "CMP.H #d0, 36[r20]", v60_cmp16_m(field(OBJ_DEPTH_INT), d0));
    V60_I(pc + 5, "BL outside", if (v60_l()) goto outside);
    V60_I(pc + 6, "CMP.H #d1, 36[r20]", v60_cmp16_m(field(OBJ_DEPTH_INT), d1));
    V60_I(pc + 7, "BNL outside", if (v60_nl()) goto outside);
    V60_I(pc + 8, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(pc + 9);
outside:
    V60_I(pc + 10, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(pc + 11);
}

// x, saved_x and prev_x = camera_x + 160; height, saved and previous
// height = 0xF00; the player record r21's output blink timer = 4; returns.
void entrance_hold(uint32_t pc) {
    V60_I(pc, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(pc + 1, "ADD.H #160, r0", v60_add16_r(cpu.r[0], 160));
    V60_I(pc + 2, "MOV.H r0, 32[r20]", mox_write16(field(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOV.H r0, 42[r20]", mox_write16(field(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(pc + 4, "MOV.H r0, 64[r20]", mox_write16(field(OBJ_PREV_X), uint16_t(cpu.r[0])));
    V60_I(pc + 5, "MOV.H #0xF00, 40[r20]", mox_write16(field(OBJ_HEIGHT_INT), 0xF00));
    V60_I(pc + 6, "MOV.H #0xF00, 46[r20]", mox_write16(field(OBJ_SAVED_HEIGHT), 0xF00));
    V60_I(pc + 7, "MOV.H #0xF00, 68[r20]", mox_write16(field(OBJ_PREV_HEIGHT), 0xF00));
    V60_I(pc + 8, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_BLINK_TIMER, 4));
    V60_RET(pc + 9);
}

// The halfword in r0 into three fields of the object.
void store3(uint32_t pc, uint32_t a, uint32_t b, uint32_t c) {
    V60_I(pc, "MOV.H r0, a[r20]", mox_write16(field(a), uint16_t(cpu.r[0])));
    V60_I(pc + 1, "MOV.H r0, b[r20]", mox_write16(field(b), uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, c[r20]", mox_write16(field(c), uint16_t(cpu.r[0])));
}

}  // namespace

// Zone test: carry set when the object moves in x (vel_x non-zero) and its
// x and depth lie in the zone of sequence_step 2, 8 or 24 (lower bounds
// included, upper excluded, unsigned); every other step has none.
V60_ENTRY(sub_134D1C) {
    V60_I(0x134D1C, "TEST.H 70[r20]", v60_test16(mox_read16(field(OBJ_VEL_X))));
    V60_B(0x134D1D, BE, L134D27);
    V60_I(0x134D1E, "CMP.B #2, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 2));
    V60_B(0x134D1F, BE, L134D29);
    V60_I(0x134D20, "CMP.B #8, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 8));
    V60_B(0x134D21, BE, L134D35);
    V60_I(0x134D22, "CMP.B #24, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 24));
    V60_B(0x134D23, BE, L134D41);
L134D27:
    V60_I(0x134D27, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x134D28);
L134D29:
    zone(0x134D29, 4848, 5072, 4288, 4320);
    return;
L134D35:
    zone(0x134D35, 4976, 5296, 4352, 4376);
    return;
L134D41:
    zone(0x134D41, 4576, 4720, 4328, 4352);
}

// Stage 9: with camera_x from 5824 (unsigned) to 5856 (signed) and x from
// 5824 to 6144 (unsigned), prev_depth = 0x10F0, so that the terrain step's
// depth pass starts from there.
V60_ENTRY(sub_134DB6) {
    V60_I(0x134DB6, "CMP.B #9, stage_number", v60_cmp8_m(STAGE_NUMBER, 9));
    V60_B(0x134DB7, BNE, L134DC1);
    V60_I(0x134DB8, "CMP.H #5824, camera_x", v60_cmp16_m(CAMERA_X, 5824));
    V60_B(0x134DB9, BL, L134DC1);
    V60_I(0x134DBA, "CMP.H #5856, camera_x", v60_cmp16_m(CAMERA_X, 5856));
    V60_B(0x134DBB, BGT, L134DC1);
    V60_I(0x134DBC, "CMP.H #5824, 32[r20]", v60_cmp16_m(field(OBJ_X_INT), 5824));
    V60_B(0x134DBD, BL, L134DC1);
    V60_I(0x134DBE, "CMP.H #6144, 32[r20]", v60_cmp16_m(field(OBJ_X_INT), 6144));
    V60_B(0x134DBF, BH, L134DC1);
    V60_I(0x134DC0, "MOV.H #0x10F0, 66[r20]", mox_write16(field(OBJ_PREV_DEPTH), 0x10F0));
L134DC1:
    V60_RET(0x134DC1);
}

// Entrance of the fighter r20 (r21 its player record), only while flags
// bit 4 is set, by edge_line_mode. Mode 0: the line's height at the
// distance d = |screen_x - 160| (step s toward 160: +2, -2 or 0) is
// base - (d x q mod 65536) / h with h = div >> 1 and q = mul >> 2, past h
// counted from h with base - q and 3 q (no division when h is 0). Above
// the fighter and flags bit 3 clear: it returns. Otherwise it drops its
// caller's return address and carries the fighter along the line: flags
// bit 3, the second task stopped, x += s with bit 0 cleared, depth 0x1118,
// height = line + 0x0FF0 + camera_y + 0x1118 - 2 x the old depth (flags bit
// 11 below 3992), the ground-bob animation step and the display
// registration. Mode 1: held at camera_x + 160, height 0xF00, the output
// blink timer 4. Mode 2 or more: flags bits 3, 4, 11 cleared, the second
// task started, state 1 (frame 0, timer 1) unless -2 or -1, depth 0x10F0,
// then as mode 1. Changes r0-r3, r8 (and what the animation step and the
// registration change on the line).
V60_ENTRY(sub_134DEC) {
    V60_I(0x134DEC, "TEST1 #4, [r20]", v60_test1(field(OBJ_FLAGS), 4));
    V60_B(0x134DED, BNE, L134DEF);
    V60_RET(0x134DEE);
L134DEF:
    V60_I(0x134DEF, "CMP.B #1, edge_line_mode", v60_cmp8_m(EDGE_LINE_MODE, 1));
    V60_B(0x134DF0, BE, L134E2F);
    V60_B(0x134DF1, BH, L134E24);

    // Mode 0: the line.
    V60_I(0x134DF2, "MOVZ.HW 14[r20], r0", cpu.r[0] = mox_read16(field(OBJ_SCREEN_X)));
    V60_I(0x134DF3, "SUB.H #160, r0", v60_sub16_r(cpu.r[0], 160));
    V60_B(0x134DF4, BNC, L134DF9);
    V60_I(0x134DF5, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
    V60_I(0x134DF6, "MOV.W #2, r1", cpu.r[1] = 2);
    V60_BR(0x134DF7, L134DFC);
L134DF9:
    V60_I(0x134DF9, "MOV.W #-2, r1", cpu.r[1] = uint32_t(-2));
    V60_B(0x134DFA, BNE, L134DFC);
    V60_I(0x134DFB, "MOV.W #0, r1", cpu.r[1] = 0);
L134DFC:
    V60_I(0x134DFC, "MOVZ.HW edge_line_base, r8", cpu.r[8] = mox_read16(EDGE_LINE_BASE));
    V60_I(0x134DFD, "MOVZ.HW edge_line_div, r2", cpu.r[2] = mox_read16(EDGE_LINE_DIV));
    V60_I(0x134DFE, "SHL.H #-1, r2", v60_shl16_r(cpu.r[2], -1));
    V60_I(0x134DFF, "MOVZ.HW edge_line_mul, r3", cpu.r[3] = mox_read16(EDGE_LINE_MUL));
    V60_I(0x134E00, "SHL.H #-2, r3", v60_shl16_r(cpu.r[3], -2));
    V60_I(0x134E01, "CMP.H r2, r0", v60_cmp16(cpu.r[0], cpu.r[2]));
    V60_B(0x134E02, BL, L134E06);
    V60_I(0x134E03, "SUB.H r2, r0", v60_sub16_r(cpu.r[0], cpu.r[2]));
    V60_I(0x134E04, "SUB.H r3, r8", v60_sub16_r(cpu.r[8], cpu.r[3]));
    V60_I(0x134E05, "MULU.H #3, r3", v60_mulu16_r(cpu.r[3], 3));
L134E06:
    V60_I(0x134E06, "MULU.H r0, r3", v60_mulu16_r(cpu.r[3], cpu.r[0]));
    V60_I(0x134E07, "TEST.H r2", v60_test16(cpu.r[2]));
    V60_B(0x134E08, BE, L134E0A);
    V60_I(0x134E09, "DIVU.H r2, r3", v60_divu16_r(cpu.r[3], cpu.r[2]));
L134E0A:
    V60_I(0x134E0A, "SUB.H r3, r8", v60_sub16_r(cpu.r[8], cpu.r[3]));
    V60_I(0x134E0B, "CMP.H 12[r20], r8", v60_cmp16(cpu.r[8], mox_read16(field(OBJ_SCREEN_Y))));
    V60_B(0x134E0C, BLE, L134E10);
    V60_I(0x134E0D, "TEST1 #3, [r20]", v60_test1(field(OBJ_FLAGS), 3));
    V60_B(0x134E0E, BNE, L134E10);
    V60_RET(0x134E0F);
L134E10:
    V60_I(0x134E10, "MOVEA.W 4[r31], r31", cpu.r[31] += 4);  // the caller's frame ends here
    V60_I(0x134E11, "OR.H #8, [r20]", v60_or16_m(field(OBJ_FLAGS), 8));
    V60_I(0x134E12, "AND.H #0x7FFF, 160[r20]", v60_and16_m(field(ACTOR_TASK2_FLAGS), 0x7FFF));
    V60_I(0x134E13, "ADD.H r1, 32[r20]", v60_add16_m(field(OBJ_X_INT), cpu.r[1]));
    V60_I(0x134E14, "AND.H #0xFFFE, 32[r20]", v60_and16_m(field(OBJ_X_INT), 0xFFFE));
    V60_I(0x134E15, "MOV.H 36[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_DEPTH_INT))));
    V60_I(0x134E16, "MOV.H #0x1118, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), ENTRANCE_DEPTH));
    V60_I(0x134E17, "ADD.H #0x0FF0, r8", v60_add16_r(cpu.r[8], 0x0FF0));
    V60_I(0x134E18, "SUB.H r0, r8", v60_sub16_r(cpu.r[8], cpu.r[0]));
    V60_I(0x134E19, "ADD.H camera_y, r8", v60_add16_r(cpu.r[8], mox_read16(CAMERA_Y)));
    V60_I(0x134E1A, "ADD.H #0x1118, r8", v60_add16_r(cpu.r[8], ENTRANCE_DEPTH));
    V60_I(0x134E1B, "SUB.H r0, r8", v60_sub16_r(cpu.r[8], cpu.r[0]));
    V60_I(0x134E1C, "MOV.H r8, 40[r20]", mox_write16(field(OBJ_HEIGHT_INT), uint16_t(cpu.r[8])));
    V60_I(0x134E1D, "CMP.H #3992, r8", v60_cmp16(cpu.r[8], 3992));
    V60_B(0x134E1E, BNL, L134E20);
    V60_I(0x134E1F, "OR.H #0x800, [r20]", v60_or16_m(field(OBJ_FLAGS), 0x800));
L134E20:
    V60_CALL(0x134E20, 0x134E21, sub_133AE5);
    V60_CALL(0x134E21, 0x134E22, sub_133065);
    V60_RET(0x134E22);

    // Mode 2 or more: released.
L134E24:
    V60_I(0x134E24, "AND.H #0xF7E7, [r20]", v60_and16_m(field(OBJ_FLAGS), 0xF7E7));
    V60_I(0x134E25, "OR.H #0x8000, 160[r20]", v60_or16_m(field(ACTOR_TASK2_FLAGS), 0x8000));
    V60_I(0x134E26, "CMP.B #254, 61[r20]", v60_cmp8_m(field(OBJ_STATE), 254));
    V60_B(0x134E27, BNL, L134E2B);
    V60_I(0x134E28, "MOV.B #1, 61[r20]", mox_write8(field(OBJ_STATE), 1));
    V60_I(0x134E29, "MOV.B #0, 60[r20]", mox_write8(field(OBJ_FRAME_INDEX), 0));
    V60_I(0x134E2A, "MOV.B #1, 56[r20]", mox_write8(field(OBJ_FRAME_TIMER), 1));
L134E2B:
    V60_I(0x134E2B, "MOV.H #0x10F0, r0", v60_set16(cpu.r[0], 0x10F0));
    store3(0x134E2C, OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH);
    // Mode 1: held.
L134E2F:
    entrance_hold(0x134E2F);
}

// Places the object on the object in slot other_slot (r15): x, prev_x and
// saved_x from its saved_x, the depths from its saved_depth, height,
// previous and saved height and ground from its ground, and its orient.
// Changes r0, r15.
V60_ENTRY(sub_134F09) {
    V60_I(0x134F09, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(field(OBJ_OTHER_SLOT)));
    V60_I(0x134F0A, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x134F0B, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x134F0C, "MOV.H 42[r15], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    store3(0x134F0D, OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X);
    V60_I(0x134F10, "MOV.H 44[r15], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_DEPTH)));
    store3(0x134F11, OBJ_DEPTH_INT, OBJ_PREV_DEPTH, OBJ_SAVED_DEPTH);
    V60_I(0x134F14, "MOV.H 98[r15], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[15] + OBJ_GROUND)));
    store3(0x134F15, OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT, OBJ_SAVED_HEIGHT);
    V60_I(0x134F18, "MOV.H r0, 98[r20]", mox_write16(field(OBJ_GROUND), uint16_t(cpu.r[0])));
    V60_I(0x134F19, "MOV.B 62[r15], 62[r20]", v60_move8(field(OBJ_ORIENT), cpu.r[15] + OBJ_ORIENT));
    V60_RET(0x134F1A);
}
