// Drifting props of the first attract scene: nine zoomed props that the
// timed list creates at depths spread in front of the camera and that move
// towards the viewer by the speeds of drift_prop_values until they vanish
// (their handler is with the scene's other props). The list hands each
// initialiser a cleared slot with flags 0x8400; each ends in the palette slot
// of its palette id, which returns to the list walk.
#include "game/scenes/first_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_13719E);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A drifting prop's position, written into the position and the saved
// position: base x (plus the x offset when asked), base depth less the
// depth offset at offset (none when 0), the height; then r0 = its sprite and
// the common tail.
void drift_prop(uint32_t pc, uint32_t offset, bool x_offset, uint32_t sprite) {
    V60_I(pc, "MOV.H drift_prop_values, r0", v60_set16(cpu.r[0], mox_read16(DRIFT_BASE_X)));
    if (x_offset) V60_I(pc + 1, "ADD.H drift_prop_values + 30, r0", v60_add16_r(cpu.r[0], mox_read16(DRIFT_X_OFFSET)));
    pc += x_offset ? 1 : 0;
    V60_I(pc + 1, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOV.H drift_prop_values + 2, r0", v60_set16(cpu.r[0], mox_read16(DRIFT_BASE_DEPTH)));
    if (offset) V60_I(pc + 4, "SUB.H drift_prop_values + offset, r0", v60_sub16_r(cpu.r[0], mox_read16(offset)));
    pc += offset ? 1 : 0;
    V60_I(pc + 4, "MOV.H r0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 5, "MOV.H r0, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), uint16_t(cpu.r[0])));
    V60_I(pc + 6, "MOV.H drift_prop_values + 4, r0", v60_set16(cpu.r[0], mox_read16(DRIFT_HEIGHT)));
    V60_I(pc + 7, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 8, "MOV.H r0, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(pc + 9, "MOV.W #sprite, r0", cpu.r[0] = sprite);
    V60_JMP(pc + 10, sub_13719E);
}

}  // namespace

// Drifting prop 0 (sprite 1872) at the base position.
V60_ENTRY(sub_136F46) { drift_prop(0x136F46, 0, false, 1872); }

// Drifting prop 1 (sprite 1873), depth offset 1.
V60_ENTRY(sub_136F84) { drift_prop(0x136F84, DRIFT_DEPTH_OFFSETS + 0, false, 1873); }

// Drifting prop 2 (sprite 1874), depth offset 2.
V60_ENTRY(sub_136FC6) { drift_prop(0x136FC6, DRIFT_DEPTH_OFFSETS + 2, false, 1874); }

// Drifting prop 3 (sprite 1875), depth offset 3.
V60_ENTRY(sub_137008) { drift_prop(0x137008, DRIFT_DEPTH_OFFSETS + 4, false, 1875); }

// Drifting prop 4 (sprite 1876), depth offset 4.
V60_ENTRY(sub_13704A) { drift_prop(0x13704A, DRIFT_DEPTH_OFFSETS + 6, false, 1876); }

// Drifting prop 5 (sprite 1877), depth offset 5.
V60_ENTRY(sub_13708C) { drift_prop(0x13708C, DRIFT_DEPTH_OFFSETS + 8, false, 1877); }

// Drifting prop 6 (sprite 1878), depth offset 6, x offset.
V60_ENTRY(sub_1370CE) { drift_prop(0x1370CE, DRIFT_DEPTH_OFFSETS + 10, true, 1878); }

// Drifting prop 7 (sprite 1879), depth offset 7, x offset.
V60_ENTRY(sub_137114) { drift_prop(0x137114, DRIFT_DEPTH_OFFSETS + 12, true, 1879); }

// Drifting prop 8 (sprite 1876 again), depth offset 8, x offset.
V60_ENTRY(sub_137159) { drift_prop(0x137159, DRIFT_DEPTH_OFFSETS + 14, true, 1876); }

// Drifting props' common tail: frame entry of sprite r0, the three speeds
// into velocity and target, handler, draw kind 1, palette id 462 and its
// palette slot.
V60_ENTRY(sub_13719E) {
    V60_I(0x13719E, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x13719F, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(0x1371A0, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
    V60_I(0x1371A1, "MOV.H drift_prop_values + 6, r0", v60_set16(cpu.r[0], mox_read16(DRIFT_SPEED_X)));
    V60_I(0x1371A2, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x1371A3, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x1371A4, "MOV.H drift_prop_values + 8, r0", v60_set16(cpu.r[0], mox_read16(DRIFT_SPEED_DEPTH)));
    V60_I(0x1371A5, "MOV.H r0, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x1371A6, "MOV.H r0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x1371A7, "MOV.H drift_prop_values + 10, r0", v60_set16(cpu.r[0], mox_read16(DRIFT_SPEED_HEIGHT)));
    V60_I(0x1371A8, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x1371A9, "MOV.H r0, 84[r20]", mox_write16(own(OBJ_TARGET_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x1371AA, "MOV.W #0x1371FF, 2[r20]", mox_write32(own(OBJ_HANDLER), DRIFT_PROP_HANDLER));
    V60_I(0x1371AB, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x1371AC, "MOV.H #462, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), DRIFT_PROP_PALETTE));
    V60_JMP(0x1371AD, sub_1336E5);
}
