// Placement: an object kept through a scene change re-anchored in the new
// scene, the camera band and window clamps, standing a fresh object on
// walkable ground, and the lookups of the stage's bound tables. Positions
// are the integer halfwords of the 16.16 coordinates; the object is in r20.
//
// A bound table is a list of bounds_point entries (x, value, divisor,
// multiplier) in ascending x that ends with a point above every value
// looked up; a segment's value grows by (r0 - x) x multiplier / divisor.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_133A26);
V60_EXTERN(sub_1345E3);
V60_EXTERN(sub_134586);
V60_EXTERN(sub_13469B);
V60_EXTERN(sub_1346BA);
V60_EXTERN(sub_1346BF);
V60_EXTERN(sub_1346E8);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// The halfword in r0 into three fields of the object.
void store3(uint32_t pc, uint32_t a, uint32_t b, uint32_t c) {
    V60_I(pc, "MOV.H r0, a[r20]", mox_write16(field(a), uint16_t(cpu.r[0])));
    V60_I(pc + 1, "MOV.H r0, b[r20]", mox_write16(field(b), uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, c[r20]", mox_write16(field(c), uint16_t(cpu.r[0])));
}

// The current integer position into the saved and the previous position.
void keep_position(uint32_t pc) {
    V60_I(pc, "MOV.H 32[r20], 42[r20]", v60_move16(field(OBJ_SAVED_X), field(OBJ_X_INT)));
    V60_I(pc + 1, "MOV.H 32[r20], 64[r20]", v60_move16(field(OBJ_PREV_X), field(OBJ_X_INT)));
    V60_I(pc + 2, "MOV.H 36[r20], 44[r20]", v60_move16(field(OBJ_SAVED_DEPTH), field(OBJ_DEPTH_INT)));
    V60_I(pc + 3, "MOV.H 36[r20], 66[r20]", v60_move16(field(OBJ_PREV_DEPTH), field(OBJ_DEPTH_INT)));
    V60_I(pc + 4, "MOV.H 40[r20], 46[r20]", v60_move16(field(OBJ_SAVED_HEIGHT), field(OBJ_HEIGHT_INT)));
    V60_I(pc + 5, "MOV.H 40[r20], 68[r20]", v60_move16(field(OBJ_PREV_HEIGHT), field(OBJ_HEIGHT_INT)));
}

// One side of the camera window from camera_x in r0: left = r0 + to_left;
// x not above left (signed) is held there with edge bit 3; else right =
// left + span, and x not below right is held there with edge bit 2. The
// band clamp follows either way.
[[nodiscard]] bool window(uint32_t pc, uint32_t to_left, uint32_t span) {
    V60_I(pc, "ADD.H #to_left, r0", v60_add16_r(cpu.r[0], to_left));
    V60_I(pc + 1, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(field(OBJ_X_INT)), cpu.r[0]));
    V60_I(pc + 2, "BLE hold_left", if (v60_le()) goto hold_left);
    V60_I(pc + 3, "ADD.H #span, r0", v60_add16_r(cpu.r[0], span));
    V60_I(pc + 4, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(field(OBJ_X_INT)), cpu.r[0]));
    V60_I(pc + 5, "BLT band", if (v60_lt()) goto band);
    V60_I(pc + 6, "MOV.H r0, 32[r20]", mox_write16(field(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 7, "OR.B #4, 104[r20]", v60_or8_m(field(OBJ_EDGE_BITS), 4));
    V60_I(pc + 8, "BR band", goto band);
hold_left:
    V60_I(pc + 9, "MOV.H r0, 32[r20]", mox_write16(field(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 10, "OR.B #8, 104[r20]", v60_or8_m(field(OBJ_EDGE_BITS), 8));
band:
    V60_HJMP(pc + 11, sub_1345E3);
}

// ---- standing on walkable ground: one loop with two entries. The search
// moves the object right 8 at a time, retaking its depth at each step,
// until the probed ground is walkable (above 3584 and below 4736). A ring
// without a walkable cell at that depth would keep it moving for ever, so
// after 8192 moves (x back where it began) the object stands on the ground
// probed there as on a walkable spot. The moves are counted in a long on
// the guest stack, dropped again at the end.
constexpr uint32_t STAND_MOVES = 8192;
constexpr uint32_t WALKABLE_BELOW = 4736;
constexpr uint32_t WALKABLE_ABOVE = MAP_GROUND_BASE;

void block_13462A(uint32_t entry) {
    if (entry == 0x134648) goto L134648;
    V60_I(0x13462A, "PUSH #0", v60_push(0));  // moves made
L13462B:
    V60_I(0x13462B, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x13462C, BE, L134630);
    V60_CALL(0x13462D, 0x13462E, sub_13469B);
    V60_BR(0x13462E, L134632);
L134630:
    V60_CALL(0x134630, 0x134631, sub_134586);
    V60_I(0x134631, "MOV.H 36[r20], r6", v60_set16(cpu.r[6], mox_read16(field(OBJ_DEPTH_INT))));
L134632:
    V60_I(0x134632, "MOV.H r6, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), uint16_t(cpu.r[6])));
    V60_I(0x134633, "MOV.H r6, 44[r20]", mox_write16(field(OBJ_SAVED_DEPTH), uint16_t(cpu.r[6])));
    V60_I(0x134634, "MOV.H r6, 66[r20]", mox_write16(field(OBJ_PREV_DEPTH), uint16_t(cpu.r[6])));
    V60_BR(0x134635, L134649);
L134648:
    V60_I(0x134648, "PUSH #0", v60_push(0));  // moves made
L134649:
    V60_I(0x134649, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x13464A, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x13464B, BNE, L13464D);
    V60_I(0x13464C, "MOV.W #0x1000, r0", cpu.r[0] = FLOOR);
L13464D:
    V60_I(0x13464D, "MOV.H r0, 40[r20]", mox_write16(field(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x13464E, "MOV.H r0, 46[r20]", mox_write16(field(OBJ_SAVED_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x13464F, "MOV.H r0, 68[r20]", mox_write16(field(OBJ_PREV_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x134650, "MOV.H r0, 98[r20]", mox_write16(field(OBJ_GROUND), uint16_t(cpu.r[0])));
    V60_CALL(0x134651, 0x134652, sub_1346E8);
    V60_I(0x134652, "CMP.H #4736, 98[r20]", v60_cmp16_m(field(OBJ_GROUND), WALKABLE_BELOW));
    V60_B(0x134653, BNL, L134657);
    V60_I(0x134654, "CMP.H #3584, 98[r20]", v60_cmp16_m(field(OBJ_GROUND), WALKABLE_ABOVE));
    V60_B(0x134655, BH, L134661);
L134657:
    V60_I(0x134657, "CMP.W #8192, [r31]", v60_cmp32_m(cpu.r[31], STAND_MOVES));
    V60_B(0x134658, BNL, L134661);
    V60_I(0x134659, "ADD.W #1, [r31]", v60_add32_m(cpu.r[31], 1));
    V60_I(0x13465A, "ADD.H #8, 32[r20]", v60_add16_m(field(OBJ_X_INT), 8));
    V60_I(0x13465B, "MOV.H 32[r20], 42[r20]", v60_move16(field(OBJ_SAVED_X), field(OBJ_X_INT)));
    V60_I(0x13465C, "MOV.H 32[r20], 64[r20]", v60_move16(field(OBJ_PREV_X), field(OBJ_X_INT)));
    V60_BR(0x13465D, L13462B);
L134661:
    V60_I(0x134661, "MOV.H 32[r20], 42[r20]", v60_move16(field(OBJ_SAVED_X), field(OBJ_X_INT)));
    V60_I(0x134662, "MOV.H 32[r20], 64[r20]", v60_move16(field(OBJ_PREV_X), field(OBJ_X_INT)));
    V60_I(0x134663, "MOV.H 98[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_GROUND))));
    store3(0x134664, OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT);
    V60_I(0x134667, "OR.B #1, 102[r20]", v60_or8_m(field(OBJ_CONTACT), 1));
    V60_I(0x134668, "MOVEA.W 4[r31], r31", cpu.r[31] += 4);
    V60_RET(0x134669);
}

// The bound lookup, entered with r0 = camera_x at 0x1346BA or with the
// caller's r0 at 0x1346BF.
void block_1346BA(uint32_t entry) {
    if (entry == 0x1346BF) goto L1346BF;
    V60_I(0x1346BA, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
L1346BF:
    V60_I(0x1346BF, "CMP.H 6[r10], r0", v60_cmp16(cpu.r[0], mox_read16(cpu.r[10] + BOUNDS_POINT_SIZE)));
    V60_B(0x1346C0, BL, L1346C3);
    V60_I(0x1346C1, "ADD.W #6, r10", v60_add32_r(cpu.r[10], BOUNDS_POINT_SIZE));
    V60_BR(0x1346C2, L1346BF);
L1346C3:
    V60_I(0x1346C3, "MOV.H 2[r10], r6", v60_set16(cpu.r[6], mox_read16(cpu.r[10] + 2)));
    V60_I(0x1346C4, "MOVS.BW 4[r10], r12", cpu.r[12] = v60_sx8(mox_read8(cpu.r[10] + 4)));
    V60_I(0x1346C5, "TEST.W r12", v60_test32(cpu.r[12]));
    V60_B(0x1346C6, BNE, L1346C8);
    V60_RET(0x1346C7);
L1346C8:
    V60_I(0x1346C8, "MOVS.BW 5[r10], r11", cpu.r[11] = v60_sx8(mox_read8(cpu.r[10] + 5)));
    V60_I(0x1346C9, "SUB.H [r10], r0", v60_sub16_r(cpu.r[0], mox_read16(cpu.r[10])));
    V60_I(0x1346CA, "MUL.W r11, r0", v60_mul32_r(cpu.r[0], cpu.r[11]));
    V60_I(0x1346CB, "DIV.W r12, r0", v60_div32_r(cpu.r[0], cpu.r[12]));
    V60_I(0x1346CC, "ADD.H r0, r6", v60_add16_r(cpu.r[6], cpu.r[0]));
    V60_RET(0x1346CD);
}

}  // namespace

// Re-anchors an object kept through a scene change at the same screen
// position: x from saved_x by the camera's move in x, depth from saved_depth
// + ground by the move in y, height above the new floor 0x1000 as far as it
// was above its ground; on stage 21 a terrain step from (4304, 4328) pushes
// it out of walls and the result is kept as saved and previous position.
// Then the body box. Changes r0-r4, r10, r11.
V60_ENTRY(sub_13287B) {
    V60_I(0x13287B, "MOV.H 42[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_SAVED_X))));
    V60_I(0x13287C, "SUB.H camera_target_x, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_TARGET_X)));
    V60_I(0x13287D, "ADD.H camera_x, r0", v60_add16_r(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x13287E, "MOV.H r0, 32[r20]", mox_write16(field(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x13287F, "MOV.H r0, 64[r20]", mox_write16(field(OBJ_PREV_X), uint16_t(cpu.r[0])));
    V60_I(0x132880, "MOV.H 44[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_SAVED_DEPTH))));
    V60_I(0x132881, "ADD.H 98[r20], r0", v60_add16_r(cpu.r[0], mox_read16(field(OBJ_GROUND))));
    V60_I(0x132882, "SUB.H camera_target_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_TARGET_Y)));
    V60_I(0x132883, "ADD.H layer0_scroll_y, r0", v60_add16_r(cpu.r[0], mox_read16(LAYER0_SCROLL_Y)));
    V60_I(0x132884, "MOV.H r0, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x132885, "MOV.H r0, 66[r20]", mox_write16(field(OBJ_PREV_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x132886, "MOV.H 46[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_SAVED_HEIGHT))));
    V60_I(0x132887, "SUB.H 98[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(field(OBJ_GROUND))));
    V60_I(0x132888, "ADD.H #0x1000, r0", v60_add16_r(cpu.r[0], FLOOR));
    store3(0x132889, OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT);
    V60_I(0x13288C, "MOV.H #0x1000, 98[r20]", mox_write16(field(OBJ_GROUND), FLOOR));
    V60_I(0x13288D, "MOV.H #0x1000, 100[r20]", mox_write16(field(OBJ_PREV_GROUND), FLOOR));
    V60_I(0x13288E, "CMP.B #21, stage_number", v60_cmp8_m(STAGE_NUMBER, 21));
    V60_B(0x13288F, BNE, L13289B);
    V60_I(0x132890, "MOV.H #0x10D0, 64[r20]", mox_write16(field(OBJ_PREV_X), 0x10D0));
    V60_I(0x132891, "MOV.H #0x10E8, 66[r20]", mox_write16(field(OBJ_PREV_DEPTH), 0x10E8));
    V60_I(0x132892, "MOV.H #0, 102[r20]", mox_write16(field(OBJ_CONTACT), 0));  // contact and prev_contact
    V60_I(0x132893, "MOV.B #0, 104[r20]", mox_write8(field(OBJ_EDGE_BITS), 0));
    V60_CALL(0x132894, 0x132895, sub_1346E8);
    keep_position(0x132895);
L13289B:
    V60_JMP(0x13289B, sub_133A26);
}

// Edge bits cleared, then the camera band clamp. Changes r0.
V60_ENTRY(sub_134586) {
    V60_I(0x134586, "MOV.B #0, 104[r20]", mox_write8(field(OBJ_EDGE_BITS), 0));
    V60_JMP(0x134587, sub_1345E3);
}

// Edge bits cleared, x held in the camera window (camera_x + 48 to + 272,
// or + 16 to + 304 in the alternate stage mode) with edge bit 3 on the left
// and 2 on the right, only the integer halfword written; objects of a
// non-zero class standing still in x are not held. Then the band clamp.
// Changes r0.
V60_ENTRY(sub_13458F) {
    V60_I(0x13458F, "MOV.B #0, 104[r20]", mox_write8(field(OBJ_EDGE_BITS), 0));
    V60_I(0x134590, "TEST.B 114[r20]", v60_test8(mox_read8(field(OBJ_CLASS))));
    V60_B(0x134591, BE, L134595);
    V60_I(0x134592, "TEST.H 70[r20]", v60_test16(mox_read16(field(OBJ_VEL_X))));
    V60_B(0x134593, BNE, L134595);
    V60_JMP(0x134594, sub_1345E3);
L134595:
    V60_I(0x134595, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x134596, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x134597, BNE, L1345A4);
    V60_GO(window(0x134598, 48, 224));
L1345A4:
    V60_GO(window(0x1345A4, 16, 288));
}

// Camera band clamp, only in the flat-floor section (section_state 5):
// depth below camera_y + 184 is raised to it (edge bit 1), depth above
// camera_y + 247 lowered to it (edge bit 0); signed compares, the bounds
// themselves stay. Changes r0.
V60_ENTRY(sub_1345E3) {
    V60_I(0x1345E3, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x1345E4, BNE, L1345F1);
    V60_I(0x1345E5, "MOV.H camera_y, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x1345E6, "ADD.H #184, r0", v60_add16_r(cpu.r[0], 184));
    V60_I(0x1345E7, "CMP.H r0, 36[r20]", v60_cmp16(mox_read16(field(OBJ_DEPTH_INT)), cpu.r[0]));
    V60_B(0x1345E8, BGE, L1345EC);
    V60_I(0x1345E9, "MOV.H r0, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x1345EA, "OR.B #2, 104[r20]", v60_or8_m(field(OBJ_EDGE_BITS), 2));
    V60_RET(0x1345EB);
L1345EC:
    V60_I(0x1345EC, "ADD.H #63, r0", v60_add16_r(cpu.r[0], 63));
    V60_I(0x1345ED, "CMP.H r0, 36[r20]", v60_cmp16(mox_read16(field(OBJ_DEPTH_INT)), cpu.r[0]));
    V60_B(0x1345EE, BLE, L1345F1);
    V60_I(0x1345EF, "MOV.H r0, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x1345F0, "OR.B #1, 104[r20]", v60_or8_m(field(OBJ_EDGE_BITS), 1));
L1345F1:
    V60_RET(0x1345F1);
}

// Places the object: depth, saved and previous depth from the placement
// depth table at x (in the flat-floor section the depth clamped into the
// camera band instead), then stands it on walkable ground as sub_134648.
// Changes r0-r2, r6, r10-r12.
V60_ENTRY(sub_13462A) { block_13462A(0x13462A); }

// Stands the object on walkable ground at its x and depth: a terrain step
// from height 0 (0x1000 in the flat-floor section) takes the ground; where
// it is not walkable (3584 or less, 4736 or more) the object moves right 8
// and is placed again (sub_13462A). On ground: saved and previous x = x,
// height, saved and previous height = ground, contact bit 0. Changes r0-r2,
// r6, r10-r12.
V60_ENTRY(sub_134648) { block_13462A(0x134648); }

// r6's low halfword = the placement depth table at the object's x; r0's low
// halfword is x, its high halfword the caller's. Changes r0, r6, r10-r12.
V60_ENTRY(sub_13469B) {
    V60_I(0x13469B, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_X_INT))));
    V60_I(0x13469C, "MOV.W stage_bounds_pointer, r10", cpu.r[10] = mox_read32(STAGE_BOUNDS_POINTER));
    V60_I(0x13469D, "MOV.W 8[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] + BOUNDS_PLACEMENT_DEPTH));
    V60_JMP(0x13469E, sub_1346BF);
}

// The camera's bounds at camera_x: r7's low halfword = the upper bound
// (camera_y_max_table), r6's = the lower (camera_y_min_table). Changes r0,
// r6, r7, r10-r12.
V60_ENTRY(sub_1346A8) {
    V60_I(0x1346A8, "MOV.W stage_bounds_pointer, r10", cpu.r[10] = mox_read32(STAGE_BOUNDS_POINTER));
    V60_I(0x1346A9, "MOV.W 4[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] + BOUNDS_CAMERA_Y_MAX));
    V60_CALL(0x1346AA, 0x1346AB, sub_1346BA);
    V60_I(0x1346AB, "MOV.H r6, r7", v60_set16(cpu.r[7], cpu.r[6]));
    V60_I(0x1346AC, "MOV.W stage_bounds_pointer, r10", cpu.r[10] = mox_read32(STAGE_BOUNDS_POINTER));
    V60_I(0x1346AD, "MOV.W [r10], r10", cpu.r[10] = mox_read32(cpu.r[10] + BOUNDS_CAMERA_Y_MIN));
    V60_JMP(0x1346AE, sub_1346BA);
}

// The bound table r10 at camera_x (zero-extended into r0), as sub_1346BF.
V60_ENTRY(sub_1346BA) { block_1346BA(0x1346BA); }

// The bound table whose first point is r10 at the low halfword of r0
// (unsigned): r10 moves on while the next point's x is not above it, so
// values below the second point use the first; r6's low halfword = the
// point's value, plus ((r0 - x) x multiplier) / divisor in 32-bit signed
// arithmetic (truncated) unless the divisor is 0. Changes r0 (only its low
// halfword on a flat segment), r6, r10-r12.
V60_ENTRY(sub_1346BF) { block_1346BA(0x1346BF); }
