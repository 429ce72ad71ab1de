// The automatic walk: while the game drives the players (game_flags bit 7)
// it replaces a fighter's directional input by a direction code in r12
// (bits of controls_record.held: 3 left, 2 right, 0 and 1 the depth
// directions) chosen by actor_scene_mode through a table of 9 branch slots.
// Unless a mode says otherwise it ends with r13 = 0 and no run request
// (byte +36 of the controls record r18 = 0). Halfword compares, unsigned.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// The modes' code after the table, run in place from the slot's branch.
void auto_walk(uint32_t target) {
    switch (target) {
    case 0x134A70: goto L134A70;
    case 0x134A7C: goto L134A7C;
    case 0x134A84: goto L134A84;
    case 0x134A8A: goto L134A8A;
    case 0x134A90: goto L134A90;
    case 0x134A98: goto L134A98;
    case 0x134AA1: goto L134AA1;
    default: break;
    }
    // Mode 0: no direction.
    V60_I(0x134A6D, "MOV.W #0, r12", cpu.r[12] = 0);
    V60_BR(0x134A6E, L134AAF);
L134A70:
    // Modes 1 and 6: 6 (right, depth bit 1) while left of camera_x + 140,
    // 2 (depth bit 1) up to camera_x + 180, then 10 (left, depth bit 1).
    V60_I(0x134A70, "MOV.H camera_x, r13", v60_set16(cpu.r[13], mox_read16(CAMERA_X)));
    V60_I(0x134A71, "ADD.H #140, r13", v60_add16_r(cpu.r[13], 140));
    V60_I(0x134A72, "MOV.W #6, r12", cpu.r[12] = 6);
    V60_I(0x134A73, "CMP.H r13, 32[r20]", v60_cmp16(mox_read16(field(OBJ_X_INT)), cpu.r[13]));
    V60_B(0x134A74, BL, L134AAF);
    V60_I(0x134A75, "ADD.H #40, r13", v60_add16_r(cpu.r[13], 40));
    V60_I(0x134A76, "MOV.W #2, r12", cpu.r[12] = 2);
    V60_I(0x134A77, "CMP.H r13, 32[r20]", v60_cmp16(mox_read16(field(OBJ_X_INT)), cpu.r[13]));
    V60_B(0x134A78, BL, L134AAF);
    V60_I(0x134A79, "MOV.W #10, r12", cpu.r[12] = 10);
    V60_BR(0x134A7A, L134AAF);
L134A7C:
    // Mode 2: 4 (right) while deeper than camera_y + 208, then 5 (right,
    // depth bit 0).
    V60_I(0x134A7C, "MOV.H camera_y, r13", v60_set16(cpu.r[13], mox_read16(CAMERA_Y)));
    V60_I(0x134A7D, "ADD.H #208, r13", v60_add16_r(cpu.r[13], 208));
    V60_I(0x134A7E, "MOV.W #4, r12", cpu.r[12] = 4);
    V60_I(0x134A7F, "CMP.H r13, 36[r20]", v60_cmp16(mox_read16(field(OBJ_DEPTH_INT)), cpu.r[13]));
    V60_B(0x134A80, BH, L134AAF);
    V60_I(0x134A81, "MOV.W #5, r12", cpu.r[12] = 5);
    V60_BR(0x134A82, L134AAF);
L134A84:
    // Mode 3: no direction; the entrance starts (flags bit 4), leaving the
    // entrance line (bit 3) when it was not running.
    V60_I(0x134A84, "MOV.W #0, r12", cpu.r[12] = 0);
    V60_I(0x134A85, "SET1 #4, [r20]", v60_set1(field(OBJ_FLAGS), 4));
    V60_B(0x134A86, BNE, L134AAF);
    V60_I(0x134A87, "CLR1 #3, [r20]", v60_clr1(field(OBJ_FLAGS), 3));
    V60_BR(0x134A88, L134AAF);
L134A8A:
    // Mode 4: 5 (right, depth bit 0) while above depth 0x10F0, then 4.
    V60_I(0x134A8A, "MOV.W #5, r12", cpu.r[12] = 5);
    V60_I(0x134A8B, "CMP.H #0x10F0, 36[r20]", v60_cmp16_m(field(OBJ_DEPTH_INT), 0x10F0));
    V60_B(0x134A8C, BL, L134AAF);
    V60_I(0x134A8D, "MOV.W #4, r12", cpu.r[12] = 4);
    V60_BR(0x134A8E, L134AAF);
L134A90:
    // Mode 5: 4 (right) while left of camera_target_x + 48, then none.
    V60_I(0x134A90, "MOV.H camera_target_x, r13", v60_set16(cpu.r[13], mox_read16(CAMERA_TARGET_X)));
    V60_I(0x134A91, "ADD.H #48, r13", v60_add16_r(cpu.r[13], 48));
    V60_I(0x134A92, "MOV.W #4, r12", cpu.r[12] = 4);
    V60_I(0x134A93, "CMP.H r13, 32[r20]", v60_cmp16(mox_read16(field(OBJ_X_INT)), cpu.r[13]));
    V60_B(0x134A94, BL, L134AAF);
    V60_I(0x134A95, "MOV.W #0, r12", cpu.r[12] = 0);
    V60_BR(0x134A96, L134AAF);
L134A98:
    // Mode 7: 2 (depth bit 1); facing left from x 0x1100; the frame held one
    // frame longer at depth 0x10B8 or less.
    V60_I(0x134A98, "MOV.W #2, r12", cpu.r[12] = 2);
    V60_I(0x134A99, "CMP.H #0x1100, 32[r20]", v60_cmp16_m(field(OBJ_X_INT), 0x1100));
    V60_B(0x134A9A, BL, L134A9C);
    V60_I(0x134A9B, "MOV.B #8, 62[r20]", mox_write8(field(OBJ_ORIENT), 8));
L134A9C:
    V60_I(0x134A9C, "CMP.H #0x10B8, 36[r20]", v60_cmp16_m(field(OBJ_DEPTH_INT), 0x10B8));
    V60_B(0x134A9D, BH, L134AAF);
    V60_I(0x134A9E, "ADD.B #1, 56[r20]", v60_add8_m(field(OBJ_FRAME_TIMER), 1));
    V60_BR(0x134A9F, L134AAF);
L134AA1:
    // Mode 8, on r12's low byte only: 9 (left, depth bit 0) above depth
    // 0x1098, then 0 left of x 0xFC0, then 8 (left) with a run request and
    // the edge bits cleared.
    V60_I(0x134AA1, "MOV.B #9, r12", v60_set8(cpu.r[12], 9));
    V60_I(0x134AA2, "CMP.H #0x1098, 36[r20]", v60_cmp16_m(field(OBJ_DEPTH_INT), 0x1098));
    V60_B(0x134AA3, BL, L134AAF);
    V60_I(0x134AA4, "MOV.B #0, r12", v60_set8(cpu.r[12], 0));
    V60_I(0x134AA5, "CMP.H #0xFC0, 32[r20]", v60_cmp16_m(field(OBJ_X_INT), 0xFC0));
    V60_B(0x134AA6, BL, L134AAF);
    V60_I(0x134AA7, "MOV.B #8, r12", v60_set8(cpu.r[12], 8));
    V60_I(0x134AA8, "MOV.B #0, r13", v60_set8(cpu.r[13], 0));
    V60_I(0x134AA9, "MOV.B #1, 36[r18]", mox_write8(cpu.r[18] + CONTROLS_DOUBLE_TAP, 1));
    V60_I(0x134AAA, "MOV.B #0, 104[r20]", mox_write8(field(OBJ_EDGE_BITS), 0));
    V60_RET(0x134AAB);
L134AAF:
    V60_I(0x134AAF, "MOV.W #0, r13", cpu.r[13] = 0);
    V60_I(0x134AB0, "MOV.B #0, 36[r18]", mox_write8(cpu.r[18] + CONTROLS_DOUBLE_TAP, 0));
    V60_RET(0x134AB1);
}

}  // namespace

// Automatic walk of the fighter r20 (r18 = its controls record): nothing
// while game_flags bit 7 is clear (r12 keeps the fighter's own input);
// otherwise the branch slot of actor_scene_mode sets the direction code.
// Changes r12, r13.
V60_ENTRY(sub_134A39) {
    V60_I(0x134A39, "TEST.B game_flags", v60_test8(mox_read8(GAME_FLAGS)));
    V60_B(0x134A3A, BN, L134A3C);
    V60_RET(0x134A3B);
L134A3C:
    V60_I(0x134A3C, "MOVZ.BW actor_scene_mode, r13", cpu.r[13] = mox_read8(ACTOR_SCENE_MODE));
    V60_JMP_AT(0x134A3D, v60_slot(0x134A3D, AUTO_WALK_SLOTS, cpu.r[13], AUTO_WALK_MODES));
}

// The automatic walk's branch table, one BR per actor_scene_mode. Mode 0: no direction.
V60_ENTRY(sub_134A52) { V60_I(0x134A52, "BR 134A6D", auto_walk(0x134A6D)); }
// Mode 1: 6, 2 or 10 by x against camera_x + 140 and + 180.
V60_ENTRY(sub_134A55) { V60_I(0x134A55, "BR 134A70", auto_walk(0x134A70)); }
// Mode 2: 4 or 5 by depth against camera_y + 208.
V60_ENTRY(sub_134A58) { V60_I(0x134A58, "BR 134A7C", auto_walk(0x134A7C)); }
// Mode 3: no direction, the entrance started.
V60_ENTRY(sub_134A5B) { V60_I(0x134A5B, "BR 134A84", auto_walk(0x134A84)); }
// Mode 4: 5 or 4 by depth against 0x10F0.
V60_ENTRY(sub_134A5E) { V60_I(0x134A5E, "BR 134A8A", auto_walk(0x134A8A)); }
// Mode 5: 4 or 0 by x against camera_target_x + 48.
V60_ENTRY(sub_134A61) { V60_I(0x134A61, "BR 134A90", auto_walk(0x134A90)); }
// Mode 6: as mode 1.
V60_ENTRY(sub_134A64) { V60_I(0x134A64, "BR 134A70", auto_walk(0x134A70)); }
// Mode 7: 2, facing left from x 0x1100.
V60_ENTRY(sub_134A67) { V60_I(0x134A67, "BR 134A98", auto_walk(0x134A98)); }
// Mode 8: 9 above depth 0x1098, then 0, then 8 and the run from x 0xFC0.
V60_ENTRY(sub_134A6A) { V60_I(0x134A6A, "BR 134AA1", auto_walk(0x134AA1)); }
