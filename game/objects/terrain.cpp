// The terrain: the ground probe on the stage's height map (stage_map_ring,
// 128 columns of 64 cells, a cell v meaning ground at 3584 + 8 v, smaller
// is higher) and the terrain step that moves an object against it after
// its motion: landing, walls in depth and in x, steps.
//
// A push-back that cannot leave higher ground would probe for ever: when
// the pass sits on the previous position, or has repeated 16 times since it
// first crossed it (it then stays within 8 of it, among fewer positions
// than that, so it is caught in a cycle), the object lands on the ground
// probed there. The pass keeps that count in the high halfword of r1, which
// the probe leaves alone: 0 until the crossing, then 1 and one more for
// every further probe of higher ground.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_134781);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

constexpr uint32_t COUNT_ONE = 0x10000;
constexpr uint32_t COUNT_GIVE_UP = 17 * COUNT_ONE;

// The probe under the footprint at the x field (x or prev_x) and the
// current depth: ground in r1's low halfword.
[[nodiscard]] bool probe_at(uint32_t pc, uint32_t x_at) {
    V60_I(pc, "MOVS.BW 97[r20], r0", cpu.r[0] = v60_sx8(mox_read8(field(OBJ_PROBE_LEFT))));
    V60_I(pc + 1, "ADD.H x_at[r20], r0", v60_add16_r(cpu.r[0], mox_read16(field(x_at))));
    V60_I(pc + 2, "MOVS.BW 96[r20], r2", cpu.r[2] = v60_sx8(mox_read8(field(OBJ_PROBE_RIGHT))));
    V60_I(pc + 3, "ADD.H x_at[r20], r2", v60_add16_r(cpu.r[2], mox_read16(field(x_at))));
    V60_I(pc + 4, "MOV.H 36[r20], r1", v60_set16(cpu.r[1], mox_read16(field(OBJ_DEPTH_INT))));
    V60_HCALL(pc + 5, pc + 6, sub_134781);
    return true;
}

// Once the pass has crossed its previous position, one repeat more; true
// (land) at the sixteenth.
bool give_up(uint32_t pc) {
    V60_I(pc, "CMP.W #0x10000, r1", v60_cmp32(cpu.r[1], COUNT_ONE));
    V60_I(pc + 1, "BL not_crossed", if (v60_l()) return false);
    V60_I(pc + 2, "ADD.W #0x10000, r1", v60_add32_r(cpu.r[1], COUNT_ONE));
    V60_I(pc + 3, "CMP.W #0x110000, r1", v60_cmp32(cpu.r[1], COUNT_GIVE_UP));
    V60_I(pc + 4, "BNL land", return v60_nl());
    return false;
}

// The push reached or crossed the previous position: the count starts
// unless it runs already.
void crossed(uint32_t pc) {
    V60_I(pc, "CMP.W #0x10000, r1", v60_cmp32(cpu.r[1], COUNT_ONE));
    V60_I(pc + 1, "BNL counting", if (v60_nl()) return);
    V60_I(pc + 2, "ADD.W #0x10000, r1", v60_add32_r(cpu.r[1], COUNT_ONE));
}

// A push in depth: the depth in r0 moved to its cell's edge (adjust after
// clearing the low 3 bits), the x fraction = fraction, vel_depth 0, contact
// bit. Ends comparing the new depth with prev_depth.
void depth_push(uint32_t pc, uint32_t adjust, uint16_t fraction, uint8_t bit) {
    V60_I(pc, "AND.H #0xFFF8, r0", v60_and16_r(cpu.r[0], 0xFFF8));
    V60_I(pc + 1, "ADD.H #adjust, r0", v60_add16_r(cpu.r[0], adjust));
    V60_I(pc + 2, "MOV.H r0, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOV.H #fraction, 30[r20]", mox_write16(field(OBJ_X), fraction));
    V60_I(pc + 4, "MOV.H #0, 76[r20]", mox_write16(field(OBJ_VEL_DEPTH), 0));
    V60_I(pc + 5, "OR.B #bit, 102[r20]", v60_or8_m(field(OBJ_CONTACT), bit));
    V60_I(pc + 6, "CMP.H 66[r20], r0", v60_cmp16(cpu.r[0], mox_read16(field(OBJ_PREV_DEPTH))));
}

// A push in x: the x in r0 less the footprint edge's offset in its cell
// (edge = x + the probe offset at probe_at, low 3 bits), plus adjust; the
// fraction and the contact bit. Ends comparing the new x with prev_x.
void x_push(uint32_t pc, uint32_t probe, bool left, uint16_t fraction, uint8_t bit) {
    V60_I(pc, "MOVS.BW probe[r20], r2", cpu.r[2] = v60_sx8(mox_read8(field(probe))));
    V60_I(pc + 1, "ADD.H r0, r2", v60_add16_r(cpu.r[2], cpu.r[0]));
    V60_I(pc + 2, "AND.H #7, r2", v60_and16_r(cpu.r[2], 7));
    if (left)
        V60_I(pc + 3, "ADD.H #8, r0", v60_add16_r(cpu.r[0], 8));
    else
        V60_I(pc + 3, "SUB.H #1, r0", v60_sub16_r(cpu.r[0], 1));
    V60_I(pc + 4, "SUB.H r2, r0", v60_sub16_r(cpu.r[0], cpu.r[2]));
    V60_I(pc + 5, "MOV.H r0, 32[r20]", mox_write16(field(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 6, "MOV.H #fraction, 30[r20]", mox_write16(field(OBJ_X), fraction));
    V60_I(pc + 7, "OR.B #bit, 102[r20]", v60_or8_m(field(OBJ_CONTACT), bit));
    V60_I(pc + 8, "CMP.H 64[r20], r0", v60_cmp16(cpu.r[0], mox_read16(field(OBJ_PREV_X))));
}

}  // namespace

// Terrain step of the object r20 after its motion (prev_x and prev_depth
// hold the position before it): contact to prev_contact, edge bits to
// contact, ground to prev_ground, step_height 0. In the flat-floor section
// it lands at 0x1000 unless in the air (height below 0x1000), with no probe.
// Otherwise a depth pass at prev_x pushes a depth move out of higher ground
// (the x fraction 0 or 0xFFFF, vel_depth 0, contact bit 6 up the screen or
// 7 down it), then an x pass at x: ground below the object's height leaves
// it in the air with that ground; ground lower than or level with
// prev_ground lands it (height and ground = it, contact bit 0, vel_height
// 0); higher ground sets step_height = prev_ground - ground and pushes x to
// the footprint's cell edge (fraction 0 and contact bit 3 moving left,
// 0xFFFF and bit 2 moving right). Halfword compares, unsigned. Changes r0,
// r1, r2, r10, r11.
V60_ENTRY(sub_1346E8) {
    V60_I(0x1346E8, "MOV.B 102[r20], 103[r20]", v60_move8(field(OBJ_PREV_CONTACT), field(OBJ_CONTACT)));
    V60_I(0x1346E9, "MOV.B 104[r20], 102[r20]", v60_move8(field(OBJ_CONTACT), field(OBJ_EDGE_BITS)));
    V60_I(0x1346EA, "MOV.H 98[r20], 100[r20]", v60_move16(field(OBJ_PREV_GROUND), field(OBJ_GROUND)));
    V60_I(0x1346EB, "MOV.H #0, 106[r20]", mox_write16(field(OBJ_STEP_HEIGHT), 0));
    V60_I(0x1346EC, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x1346ED, BNE, L1346F3);
    V60_I(0x1346EE, "CMP.H #0x1000, 40[r20]", v60_cmp16_m(field(OBJ_HEIGHT_INT), FLOOR));
    V60_B(0x1346EF, BNL, L1346F1);
    V60_RET(0x1346F0);
L1346F1:
    V60_I(0x1346F1, "MOV.H #0x1000, r1", v60_set16(cpu.r[1], FLOOR));
    V60_BR(0x1346F2, L13474E);

    // The depth pass, at prev_x.
L1346F3:
    V60_I(0x1346F3, "MOV.W #0, r1", cpu.r[1] = 0);
L1346F4:
    V60_GO(probe_at(0x1346F4, OBJ_PREV_X));
    V60_I(0x1346FA, "CMP.H 40[r20], r1", v60_cmp16(cpu.r[1], mox_read16(field(OBJ_HEIGHT_INT))));
    V60_B(0x1346FB, BH, L13471C);
    V60_I(0x1346FC, "CMP.H 100[r20], r1", v60_cmp16(cpu.r[1], mox_read16(field(OBJ_PREV_GROUND))));
    V60_B(0x1346FD, BNL, L13471C);
    if (give_up(0x1346FE)) goto L13474E;
    V60_I(0x134703, "MOV.H 36[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_DEPTH_INT))));
    V60_I(0x134704, "CMP.H 66[r20], r0", v60_cmp16(cpu.r[0], mox_read16(field(OBJ_PREV_DEPTH))));
    V60_B(0x134705, BE, L13474E);
    V60_B(0x134706, BH, L134710);
    depth_push(0x134707, 8, 0x0000, 0x40);  // up the screen
    V60_B(0x13470E, BL, L1346F4);
    V60_BR(0x13470F, L134718);
L134710:
    depth_push(0x134710, uint32_t(-1), 0xFFFF, 0x80);  // down the screen
    V60_B(0x134717, BH, L1346F4);
L134718:
    crossed(0x134718);
    V60_BR(0x13471B, L1346F4);

    // The x pass.
L13471C:
    V60_I(0x13471C, "MOV.W #0, r1", cpu.r[1] = 0);
L13471D:
    V60_GO(probe_at(0x13471D, OBJ_X_INT));
    V60_I(0x134723, "CMP.H 40[r20], r1", v60_cmp16(cpu.r[1], mox_read16(field(OBJ_HEIGHT_INT))));
    V60_B(0x134724, BNH, L134727);
    V60_I(0x134725, "MOV.H r1, 98[r20]", mox_write16(field(OBJ_GROUND), uint16_t(cpu.r[1])));
    V60_RET(0x134726);
L134727:
    V60_I(0x134727, "CMP.H 100[r20], r1", v60_cmp16(cpu.r[1], mox_read16(field(OBJ_PREV_GROUND))));
    V60_B(0x134728, BNL, L13474E);
    V60_I(0x134729, "MOV.H 100[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_PREV_GROUND))));
    V60_I(0x13472A, "SUB.H r1, r0", v60_sub16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x13472B, "MOV.H r0, 106[r20]", mox_write16(field(OBJ_STEP_HEIGHT), uint16_t(cpu.r[0])));
    if (give_up(0x13472C)) goto L13474E;
    V60_I(0x134731, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_X_INT))));
    V60_I(0x134732, "CMP.H 64[r20], r0", v60_cmp16(cpu.r[0], mox_read16(field(OBJ_PREV_X))));
    V60_B(0x134733, BE, L13474E);
    V60_B(0x134734, BH, L134740);
    x_push(0x134735, OBJ_PROBE_RIGHT, true, 0x0000, 0x08);  // moving left
    V60_B(0x13473E, BL, L13471D);
    V60_BR(0x13473F, L13474A);
L134740:
    x_push(0x134740, OBJ_PROBE_LEFT, false, 0xFFFF, 0x04);  // moving right
    V60_B(0x134749, BH, L13471D);
L13474A:
    crossed(0x13474A);
    V60_BR(0x13474D, L13471D);

    // Land on the ground in r1.
L13474E:
    V60_I(0x13474E, "MOV.H r1, 40[r20]", mox_write16(field(OBJ_HEIGHT_INT), uint16_t(cpu.r[1])));
    V60_I(0x13474F, "OR.B #1, 102[r20]", v60_or8_m(field(OBJ_CONTACT), 1));
    V60_I(0x134750, "MOV.H #0, 82[r20]", mox_write16(field(OBJ_VEL_HEIGHT), 0));
    V60_I(0x134751, "MOV.H r1, 98[r20]", mox_write16(field(OBJ_GROUND), uint16_t(cpu.r[1])));
    V60_RET(0x134752);
}

// Ground probe: r1's low halfword = 3584 + 8 m, m the lowest (highest
// ground) cell under the footprint from the left x r0 to the right x r2 at
// depth r1: column ((x - 3744) >> 3) & 127, row ((depth - 4096) >> 3) & 63
// of stage_map_ring, the walk going 64 bytes a column and round the ring's
// end, so a left column after the right one takes the long way. Halfword
// arithmetic keeps r1's high halfword. Changes r0, r2, r10, r11.
V60_ENTRY(sub_134781) {
    V60_I(0x134781, "SUB.H #3744, r0", v60_sub16_r(cpu.r[0], MAP_X_ORIGIN));
    V60_I(0x134782, "AND.H #0x3F8, r0", v60_and16_r(cpu.r[0], 0x3F8));
    V60_I(0x134783, "SHL.H #3, r0", v60_shl16_r(cpu.r[0], 3));
    V60_I(0x134784, "SUB.H #3744, r2", v60_sub16_r(cpu.r[2], MAP_X_ORIGIN));
    V60_I(0x134785, "AND.H #0x3F8, r2", v60_and16_r(cpu.r[2], 0x3F8));
    V60_I(0x134786, "SHL.H #3, r2", v60_shl16_r(cpu.r[2], 3));
    V60_I(0x134787, "SUB.H #4096, r1", v60_sub16_r(cpu.r[1], MAP_DEPTH_ORIGIN));
    V60_I(0x134788, "AND.H #0x1F8, r1", v60_and16_r(cpu.r[1], 0x1F8));
    V60_I(0x134789, "SHL.H #-3, r1", v60_shl16_r(cpu.r[1], -3));
    V60_I(0x13478A, "MOVZ.HW r0, r10", cpu.r[10] = cpu.r[0] & 0xFFFF);
    V60_I(0x13478B, "MOVZ.HW r2, r11", cpu.r[11] = cpu.r[2] & 0xFFFF);
    V60_I(0x13478C, "MOVZ.HW r1, r0", cpu.r[0] = cpu.r[1] & 0xFFFF);
    V60_I(0x13478D, "ADD.W #0x20C000, r0", v60_add32_r(cpu.r[0], STAGE_MAP_RING));
    V60_I(0x13478E, "ADD.W r0, r10", v60_add32_r(cpu.r[10], cpu.r[0]));
    V60_I(0x13478F, "ADD.W r0, r11", v60_add32_r(cpu.r[11], cpu.r[0]));
    V60_I(0x134790, "MOV.W #255, r0", cpu.r[0] = 255);
L134791:
    V60_I(0x134791, "MOVZ.BW [r10], r2", cpu.r[2] = mox_read8(cpu.r[10]));
    V60_I(0x134792, "CMP.B r2, r0", v60_cmp8(cpu.r[0], cpu.r[2]));
    V60_B(0x134793, BL, L134795);
    V60_I(0x134794, "MOV.W r2, r0", cpu.r[0] = cpu.r[2]);
L134795:
    V60_I(0x134795, "CMP.W r11, r10", v60_cmp32(cpu.r[10], cpu.r[11]));
    V60_B(0x134796, BE, L13479D);
    V60_I(0x134797, "ADD.W #64, r10", v60_add32_r(cpu.r[10], MAP_COLUMN_SIZE));
    V60_I(0x134798, "CMP.W #0x20E000, r10", v60_cmp32(cpu.r[10], STAGE_MAP_RING_END));
    V60_B(0x134799, BL, L134791);
    V60_I(0x13479A, "SUB.W #0x2000, r10", v60_sub32_r(cpu.r[10], STAGE_MAP_RING_END - STAGE_MAP_RING));
    V60_BR(0x13479B, L134791);
L13479D:
    V60_I(0x13479D, "SHL.W #3, r0", v60_shl32_r(cpu.r[0], 3));
    V60_I(0x13479E, "ADD.W #3584, r0", v60_add32_r(cpu.r[0], MAP_GROUND_BASE));
    V60_I(0x13479F, "MOV.H r0, r1", v60_set16(cpu.r[1], cpu.r[0]));
    V60_RET(0x1347A0);
}
