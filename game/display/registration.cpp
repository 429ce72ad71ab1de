// Display registration: the family of entries through which an object in r20
// lists itself for this frame's sprite list. Each entry computes the screen
// position (stored in the object also when the test fails) and a depth, tests
// a screen window and links the object, newest first, into the depth bucket
// of that depth. Entries that share a tail fall into one another as the
// guest's code does; flags bit 10 tells afterwards whether the object is
// listed. Registers r0, r1, r2 and r11 (and r3 in the zoom projection) change.
#include "game/display/addresses.h"
#include "runtime/kit.h"

using namespace display;

V60_EXTERN(sub_132E30);
V60_EXTERN(sub_132EB1);
V60_EXTERN(sub_132F18);
V60_EXTERN(sub_133070);
V60_EXTERN(sub_13309B);
V60_EXTERN(sub_1330B7);

namespace {

// x and y (the ground depth).
void load_position(uint32_t pc) {
    V60_I(pc, "MOV.H 32[r20], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[20] + OBJ_X_INT)));
    V60_I(pc + 1, "MOV.H 36[r20], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[20] + OBJ_DEPTH_INT)));
}

// Screen x = x - camera_x in r2, screen y = ((y - camera_y) + height) - 4096
// in r0, both stored in the object.
void camera_screen(uint32_t pc) {
    V60_I(pc, "SUB.H camera_x, r2", v60_sub16_r(cpu.r[2], mox_read16(CAMERA_X)));
    V60_I(pc + 1, "MOV.H r2, 14[r20]", mox_write16(cpu.r[20] + OBJ_SCREEN_X, uint16_t(cpu.r[2])));
    V60_I(pc + 2, "SUB.H camera_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(pc + 3, "ADD.H 40[r20], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[20] + OBJ_HEIGHT_INT)));
    V60_I(pc + 4, "SUB.H #4096, r0", v60_sub16_r(cpu.r[0], 4096));
    V60_I(pc + 5, "MOV.H r0, 12[r20]", mox_write16(cpu.r[20] + OBJ_SCREEN_Y, uint16_t(cpu.r[0])));
}

// r1 = 2 x the halfword (r1 - depth_origin), zero-extended.
void doubled_depth(uint32_t pc) {
    V60_I(pc, "SUB.H depth_origin, r1", v60_sub16_r(cpu.r[1], mox_read16(DEPTH_ORIGIN)));
    V60_I(pc + 1, "MOVZ.HW r1, r1", cpu.r[1] &= 0xFFFF);
    V60_I(pc + 2, "SHL.W #1, r1", v60_shl32_r(cpu.r[1], 1));
}

// r1 += 1 when flags bit 9 is set.
void depth_bit9(uint32_t pc) {
    V60_I(pc, "MOVZ.HW 0[r20], r11", cpu.r[11] = mox_read16(cpu.r[20] + OBJ_FLAGS));
    V60_I(pc + 1, "AND.W #0x200, r11", v60_and32_r(cpu.r[11], 0x200));
    V60_I(pc + 2, "BE pc + 4");
    if (v60_e()) return;
    V60_I(pc + 3, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
}

// frame_entry = sprite_frame_table + 16 x sprite_id.
void frame_entry_from_sprite(uint32_t pc) {
    V60_I(pc, "MOVZ.HW 16[r20], r11", cpu.r[11] = mox_read16(cpu.r[20] + OBJ_SPRITE_ID));
    V60_I(pc + 1, "SHL.W #4, r11", v60_shl32_r(cpu.r[11], 4));
    V60_I(pc + 2, "ADD.W #0x15EBAC, r11", v60_add32_r(cpu.r[11], SPRITE_FRAME_TABLE));
    V60_I(pc + 3, "MOV.W r11, 6[r20]", mox_write32(cpu.r[20] + OBJ_FRAME_ENTRY, cpu.r[11]));
}

// One axis of the zoom projection: ((sign-extended (coordinate - origin)) x
// zoom in r3) >> 14 + screen centre, into the low half of reg and the object.
void zoom_axis(uint32_t pc, uint32_t &reg, uint32_t coordinate, uint32_t origin, uint32_t centre, uint32_t store) {
    V60_I(pc, "MOV.H coordinate[r20], reg", v60_set16(reg, mox_read16(cpu.r[20] + coordinate)));
    V60_I(pc + 1, "SUB.H origin, reg", v60_sub16_r(reg, mox_read16(origin)));
    V60_I(pc + 2, "MOVS.HW reg, reg", reg = v60_sx16(reg));
    V60_I(pc + 3, "MUL.W r3, reg", v60_mul32_r(reg, cpu.r[3]));
    V60_I(pc + 4, "SHA.W #-14, reg", v60_sha32_r(reg, -14));
    V60_I(pc + 5, "ADD.H centre, reg", v60_add16_r(reg, mox_read16(centre)));
    V60_I(pc + 6, "MOV.H reg, store[r20]", mox_write16(cpu.r[20] + store, uint16_t(reg)));
}

// Fixed depths for overlays, through the camera body sub_132F18.
void fixed_depth(uint32_t entry, uint32_t depth) {
    V60_I(entry, "MOV.W #depth, r1", cpu.r[1] = depth);
    V60_JMP(entry + 5, sub_132F18);
}

// ---- zoom projection: x and height around the zoom origin, scale in r3 =
// object_slot.zoom (16384 = 1.0), depth from the caller in r1 (sub_132E27:
// byte +29, the zoom's high byte, - 192); the zoom window is -96 <= x < 416,
// -192 <= y < 416.
void block_132E27(uint32_t entry) {
    if (entry == 0x132E30) goto L132E30;
    V60_I(0x132E27, "MOVZ.BW 29[r20], r1", cpu.r[1] = mox_read8(cpu.r[20] + OBJ_ZOOM + 1));
    V60_I(0x132E2B, "SUB.W #192, r1", v60_sub32_r(cpu.r[1], 192));
L132E30:
    V60_I(0x132E30, "MOVZ.HW 28[r20], r3", cpu.r[3] = mox_read16(cpu.r[20] + OBJ_ZOOM));
    zoom_axis(0x132E31, cpu.r[2], OBJ_X_INT, ZOOM_ORIGIN_X, ZOOM_SCREEN_X, OBJ_SCREEN_X);
    zoom_axis(0x132E38, cpu.r[0], OBJ_HEIGHT_INT, ZOOM_ORIGIN_HEIGHT, ZOOM_SCREEN_Y, OBJ_SCREEN_Y);
    V60_I(0x132E3F, "CMP.H #-192, r0", v60_cmp16(cpu.r[0], uint16_t(-192)));
    V60_B(0x132E40, BLT, L132E48);
    V60_I(0x132E41, "CMP.H #416, r0", v60_cmp16(cpu.r[0], 416));
    V60_B(0x132E42, BGE, L132E48);
    V60_I(0x132E43, "CMP.H #-96, r2", v60_cmp16(cpu.r[2], uint16_t(-96)));
    V60_B(0x132E44, BLT, L132E48);
    V60_I(0x132E45, "CMP.H #416, r2", v60_cmp16(cpu.r[2], 416));
    V60_B(0x132E46, BGE, L132E48);
    V60_JMP(0x132E47, sub_1330B7);
L132E48:
    V60_I(0x132E48, "AND.H #0xFBFF, 0[r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFBFF));
    V60_RET(0x132E49);
}

// ---- screen-fixed body: screen x = x - 4096, screen y = (y + height) -
// 4096, the camera ignored; depth r1 (sub_132EAC: 765), bit 9.
void block_132EAC(uint32_t entry) {
    if (entry == 0x132EB1) goto L132EB1;
    V60_I(0x132EAC, "MOV.W #765, r1", cpu.r[1] = 765);
L132EB1:
    V60_I(0x132EB1, "MOV.H 32[r20], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[20] + OBJ_X_INT)));
    V60_I(0x132EB2, "SUB.H #4096, r2", v60_sub16_r(cpu.r[2], 4096));
    V60_I(0x132EB3, "MOV.H r2, 14[r20]", mox_write16(cpu.r[20] + OBJ_SCREEN_X, uint16_t(cpu.r[2])));
    V60_I(0x132EB4, "MOV.H 36[r20], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[20] + OBJ_DEPTH_INT)));
    V60_I(0x132EB5, "ADD.H 40[r20], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[20] + OBJ_HEIGHT_INT)));
    V60_I(0x132EB6, "SUB.H #4096, r0", v60_sub16_r(cpu.r[0], 4096));
    V60_I(0x132EB7, "MOV.H r0, 12[r20]", mox_write16(cpu.r[20] + OBJ_SCREEN_Y, uint16_t(cpu.r[0])));
    depth_bit9(0x132EB8);
    V60_JMP(0x132EBC, sub_13309B);
}

// ---- camera body: camera position, depth from the caller in r1 (no bit
// 9; sub_132F0D: 1, 2 with bit 9), screen window.
void block_132F0D(uint32_t entry) {
    if (entry == 0x132F18) goto L132F18;
    V60_I(0x132F0D, "MOV.W #1, r1", cpu.r[1] = 1);
    depth_bit9(0x132F0E);
L132F18:
    load_position(0x132F18);
    camera_screen(0x132F1A);
    V60_JMP(0x132F20, sub_13309B);
}

// ---- the ordinary chain: sub_13304F refreshes frame_entry from
// sprite_id and falls into sub_133065 (camera position, depth 2 x (y -
// depth_origin) + bit 9), which falls into the common body sub_133070 (x in
// r2, y in the low half of r0, depth source in r1), the screen window
// sub_13309B (-96 <= screen y (r0) < 320 and -64 <= screen x (r2) < 384,
// otherwise flags bit 10 is cleared) and the insert sub_1330B7 at depth r1:
// nothing when flags bit 11 is set; otherwise the object becomes the newest
// of bucket 0x200000 + ((0xF180 + 2 x depth) mod 0x10000),
// displayed_object_count += 1 and flags bit 10 is set.
void block_13304F(uint32_t entry) {
    switch (entry) {
    case 0x133065: goto L133065;
    case 0x133070: goto L133070;
    case 0x13309B: goto L13309B;
    case 0x1330B7: goto L1330B7;
    default: break;
    }
    frame_entry_from_sprite(0x13304F);
L133065:
    load_position(0x133065);
    V60_I(0x133067, "MOVZ.HW 36[r20], r1", cpu.r[1] = mox_read16(cpu.r[20] + OBJ_DEPTH_INT));
L133070:
    camera_screen(0x133070);
    doubled_depth(0x133076);
    depth_bit9(0x133079);
L13309B:
    V60_I(0x13309B, "CMP.H #-96, r0", v60_cmp16(cpu.r[0], uint16_t(-96)));
    V60_B(0x13309C, BLT, L1330C4);
    V60_I(0x13309D, "CMP.H #320, r0", v60_cmp16(cpu.r[0], 320));
    V60_B(0x13309E, BGE, L1330C4);
    V60_I(0x13309F, "CMP.H #-64, r2", v60_cmp16(cpu.r[2], uint16_t(-64)));
    V60_B(0x1330A0, BLT, L1330C4);
    V60_I(0x1330A1, "CMP.H #384, r2", v60_cmp16(cpu.r[2], 384));
    V60_B(0x1330A2, BGE, L1330C4);
L1330B7:
    V60_I(0x1330B7, "MOVZ.HW 0[r20], r11", cpu.r[11] = mox_read16(cpu.r[20] + OBJ_FLAGS));
    V60_I(0x1330B8, "AND.W #0x800, r11", v60_and32_r(cpu.r[11], 0x800));
    V60_B(0x1330B9, BNE, L1330C3);
    V60_I(0x1330BA, "MOV.W r1, r11", cpu.r[11] = cpu.r[1]);
    V60_I(0x1330BB, "SHL.W #1, r11", v60_shl32_r(cpu.r[11], 1));
    V60_I(0x1330BC, "ADD.W #0xF180, r11", v60_add32_r(cpu.r[11], DEPTH_BUCKET_ZERO));
    V60_I(0x1330BD, "AND.W #0xFFFF, r11", v60_and32_r(cpu.r[11], 0xFFFF));  // the work RAM repeats every 64 KB
    V60_I(0x1330BE, "OR.W #0x200000, r11", v60_or32_r(cpu.r[11], 0x200000));
    V60_I(0x1330BF, "MOV.H [r11], 10[r20]", v60_move16(cpu.r[20] + OBJ_DEPTH_LINK, cpu.r[11]));
    V60_I(0x1330C0, "MOV.H r20, [r11]", mox_write16(cpu.r[11], uint16_t(cpu.r[20])));
    V60_I(0x1330C1, "ADD.H #1, displayed_object_count", v60_add16_m(DISPLAYED_OBJECT_COUNT, 1));
    V60_I(0x1330C2, "OR.H #0x400, 0[r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, 0x400));
L1330C3:
    V60_RET(0x1330C3);
L1330C4:
    V60_I(0x1330C4, "AND.H #0xFBFF, 0[r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFBFF));
    V60_RET(0x1330C5);
}

}  // namespace

// ---- zoom projection entries

// Depth 2 x (y - depth_origin) as a halfword, no bit 9.
V60_ENTRY(sub_132E19) {
    V60_I(0x132E19, "MOVZ.HW 36[r20], r1", cpu.r[1] = mox_read16(cpu.r[20] + OBJ_DEPTH_INT));
    V60_I(0x132E1D, "SUB.H depth_origin, r1", v60_sub16_r(cpu.r[1], mox_read16(DEPTH_ORIGIN)));
    V60_I(0x132E22, "ADD.H r1, r1", v60_add16_r(cpu.r[1], cpu.r[1]));
    V60_JMP(0x132E24, sub_132E30);
}

V60_ENTRY(sub_132E27) { block_132E27(0x132E27); }
V60_ENTRY(sub_132E30) { block_132E27(0x132E30); }

// ---- screen-fixed entries

// Refreshes frame_entry, then depth 765 (bit 9) in the screen-fixed body.
V60_ENTRY(sub_132E96) {
    frame_entry_from_sprite(0x132E96);
    V60_I(0x132E9A, "MOV.W #765, r1", cpu.r[1] = 765);
    V60_JMP(0x132E9B, sub_132EB1);
}

V60_ENTRY(sub_132EAC) { block_132EAC(0x132EAC); }
V60_ENTRY(sub_132EB1) { block_132EAC(0x132EB1); }

// ---- fixed depths for overlays

V60_ENTRY(sub_132EDB) { fixed_depth(0x132EDB, 764); }
V60_ENTRY(sub_132EE2) { fixed_depth(0x132EE2, 763); }
V60_ENTRY(sub_132EE9) { fixed_depth(0x132EE9, 762); }
V60_ENTRY(sub_132EF0) { fixed_depth(0x132EF0, 761); }

V60_ENTRY(sub_132F0D) { block_132F0D(0x132F0D); }
V60_ENTRY(sub_132F18) { block_132F0D(0x132F18); }

// Camera position at depth 1, listed without a window test.
V60_ENTRY(sub_132F3E) {
    load_position(0x132F3E);
    camera_screen(0x132F40);
    V60_I(0x132F46, "MOV.W #1, r1", cpu.r[1] = 1);
    V60_JMP(0x132F47, sub_1330B7);
}

// Shadow on the ground line: screen y = y - camera_y without the height,
// depth 0 with the window test; with shadow_style set and the shadow listed,
// inserted a second time at depth 3 (which joins the chains of buckets 0 and 3).
V60_ENTRY(sub_132FD4) {
    V60_I(0x132FD4, "MOV.W #0, r1", cpu.r[1] = 0);
    load_position(0x132FD5);
    V60_I(0x132FD7, "SUB.H camera_x, r2", v60_sub16_r(cpu.r[2], mox_read16(CAMERA_X)));
    V60_I(0x132FD8, "MOV.H r2, 14[r20]", mox_write16(cpu.r[20] + OBJ_SCREEN_X, uint16_t(cpu.r[2])));
    V60_I(0x132FD9, "SUB.H camera_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x132FDA, "MOV.H r0, 12[r20]", mox_write16(cpu.r[20] + OBJ_SCREEN_Y, uint16_t(cpu.r[0])));
    V60_CALL(0x132FDB, v60_made_return(0x132FD4, 1), sub_13309B);
    V60_I(0x132FE0, "CMP.B #0, shadow_style", v60_cmp8_m(SHADOW_STYLE, 0));
    V60_B(0x132FE5, BE, L132FF4);
    V60_I(0x132FE7, "MOVZ.HW 0[r20], r11", cpu.r[11] = mox_read16(cpu.r[20] + OBJ_FLAGS));
    V60_I(0x132FEA, "AND.W #0x400, r11", v60_and32_r(cpu.r[11], 0x400));
    V60_B(0x132FEE, BE, L132FF4);
    V60_I(0x132FF0, "MOV.W #3, r1", cpu.r[1] = 3);
    V60_JMP(0x132FF1, sub_1330B7);
L132FF4:
    V60_RET(0x132FF4);
}

// ---- entries by ground position

// Depth from object_slot.landing_level instead of y.
V60_ENTRY(sub_133008) {
    load_position(0x133008);
    V60_I(0x13300A, "MOVZ.HW 158[r20], r1", cpu.r[1] = mox_read16(cpu.r[20] + OBJ_LANDING_LEVEL));
    V60_JMP(0x13300E, sub_133070);
}

// As sub_133065, listed without a window test.
V60_ENTRY(sub_133017) {
    load_position(0x133017);
    V60_I(0x133019, "MOVZ.HW 36[r20], r1", cpu.r[1] = mox_read16(cpu.r[20] + OBJ_DEPTH_INT));
    camera_screen(0x13301A);
    doubled_depth(0x133020);
    depth_bit9(0x133023);
    V60_JMP(0x133027, sub_1330B7);
}

V60_ENTRY(sub_13304F) { block_13304F(0x13304F); }
V60_ENTRY(sub_133065) { block_13304F(0x133065); }
V60_ENTRY(sub_133070) { block_13304F(0x133070); }
V60_ENTRY(sub_13309B) { block_13304F(0x13309B); }
V60_ENTRY(sub_1330B7) { block_13304F(0x1330B7); }
