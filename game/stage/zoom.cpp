// The depth-scaled zoom display: an object lower on the screen than the
// camera's y is drawn larger, 1024 plus 64 per pixel below it; the
// projection uses that scale and the sprite is drawn 0x0B00 larger.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_132E19);  // zoomed display registration

// depth_zoom_display (r20 the object, draw kind 1): zoom = 1024 + (depth - camera_y_fixed) >> 10 (logical), registered zoomed, then the zoom 0x0B00 larger for the drawing. Changes r0-r3 (r3's low half the final zoom) and what the registration changes.
V60_ENTRY(sub_11C4AD) {
    V60_I(0x11C4AD, "MOV.W 34[r20], r0", cpu.r[0] = mox_read32(cpu.r[20] + OBJ_DEPTH));
    V60_I(0x11C4AE, "SUB.W camera_y_fixed, r0", v60_sub32_r(cpu.r[0], mox_read32(CAMERA_Y_FIXED)));
    V60_I(0x11C4AF, "SHL.W #-10, r0", v60_shl32_r(cpu.r[0], -10));
    V60_I(0x11C4B0, "ADD.W #1024, r0", v60_add32_r(cpu.r[0], ZOOM_BASE));
    V60_I(0x11C4B1, "MOV.H r0, 28[r20]", mox_write16(cpu.r[20] + OBJ_ZOOM, uint16_t(cpu.r[0])));
    V60_CALL(0x11C4B2, 0x11C4B3, sub_132E19);
    V60_I(0x11C4B3, "ADD.W #0x0B00, r3", v60_add32_r(cpu.r[3], ZOOM_DRAWN_EXTRA));
    V60_I(0x11C4B4, "MOV.H r3, 28[r20]", mox_write16(cpu.r[20] + OBJ_ZOOM, uint16_t(cpu.r[3])));
    V60_RET(0x11C4B5);
}
