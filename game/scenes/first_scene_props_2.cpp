// Zoomed props of the first attract scene: the drifting props' handler, the
// centrepiece that flies in, takes slot 8 and settles in front of the
// camera, the rider on it, two standing props and nine pieces that fall onto
// the centrepiece, flash at frame 627 and follow it. The timed list hands
// each initialiser a cleared slot with flags 0x8400; every initialiser ends
// in the palette slot of its palette id, which returns to the list walk. All
// are drawn zoomed (draw kind 1) by their distance to camera_y.
#include "game/scenes/first_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_130C50);  // all three positions by their velocities
V60_EXTERN(sub_130C6E);  // height by its velocity
V60_EXTERN(sub_130C7A);  // all three velocities toward their targets
V60_EXTERN(sub_130CA8);  // height velocity toward its target
V60_EXTERN(sub_132E27);  // zoomed display registration
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_134CBE);  // slot clear keeping its number
V60_EXTERN(sub_13737C);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The depth zoom: d = depth - camera_y; zoom = 0x400000 / |d| (unsigned),
// 0xFFFF when d is 0 or the quotient does not fit a halfword; then the
// zoomed registration. Changes r0 and r1 (and what the registration does).
void depth_zoom(uint32_t pc) {
    V60_I(pc, "MOVZ.HW 36[r20], r0", cpu.r[0] = mox_read16(own(OBJ_DEPTH_INT)));
    V60_I(pc + 1, "SUB.H camera_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(pc + 2, "BE clamp", if (v60_e()) goto clamp);
    V60_I(pc + 3, "BP divide", if (v60_p()) goto divide);
    V60_I(pc + 4, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
divide:
    V60_I(pc + 5, "MOVZ.HW r0, r1", cpu.r[1] = cpu.r[0] & 0xFFFF);
    V60_I(pc + 6, "MOV.W #0x400000, r0", cpu.r[0] = 0x400000);
    V60_I(pc + 7, "DIVU.W r1, r0", v60_divu32_r(cpu.r[0], cpu.r[1]));
    V60_I(pc + 8, "CMP.W #0x10000, r0", v60_cmp32(cpu.r[0], 0x10000));
    V60_I(pc + 9, "BL store", if (v60_l()) goto store);
clamp:
    V60_I(pc + 10, "MOV.W #0xFFFF, r0", cpu.r[0] = 0xFFFF);
store:
    V60_I(pc + 11, "MOV.H r0, 28[r20]", mox_write16(own(OBJ_ZOOM), uint16_t(cpu.r[0])));
    V60_JMP(pc + 12, sub_132E27);
}

// The velocities toward their targets and the move, then the flags of the
// depth against a limit.
[[nodiscard]] bool move_and_compare_depth(uint32_t pc, uint16_t limit) {
    V60_HCALL(pc, pc + 1, sub_130C7A);
    V60_HCALL(pc + 1, pc + 2, sub_130C50);
    V60_I(pc + 2, "CMP.H #limit, 36[r20]", v60_cmp16(mox_read16(own(OBJ_DEPTH_INT)), limit));
    return true;
}

// A standing prop at x, depth 3848, height 4024 (position and saved
// position) with its sprite, palette id 461 and the flying centrepiece's
// handler, whose settle test never fires at its depth.
void standing_prop(uint32_t pc, uint16_t x, uint32_t sprite) {
    V60_I(pc, "MOV.W #0x1372FB, 2[r20]", mox_write32(own(OBJ_HANDLER), FLYING_CENTREPIECE_HANDLER));
    V60_I(pc + 1, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(pc + 2, "MOV.H #x, 32[r20]", mox_write16(own(OBJ_X_INT), x));
    V60_I(pc + 3, "MOV.H #x, 42[r20]", mox_write16(own(OBJ_SAVED_X), x));
    V60_I(pc + 4, "MOV.H #3848, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 3848));
    V60_I(pc + 5, "MOV.H #3848, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), 3848));
    V60_I(pc + 6, "MOV.H #4024, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), 4024));
    V60_I(pc + 7, "MOV.H #4024, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), 4024));
    V60_I(pc + 8, "MOV.W #frame_entry, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), frame_entry_of(sprite)));
    V60_I(pc + 9, "MOV.H #461, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), PROP_PALETTE));
    V60_JMP(pc + 10, sub_1336E5);
}

// The rider's handlers: the first installs the second and runs into it; the
// second branches over code nothing runs to the follow at 0x137448: x =
// centrepiece x + 8, depth = its depth, height = its height - 152, then the
// depth zoom.
void block_1373F1(uint32_t entry) {
    if (entry == RIDER_HANDLER) goto L1373FA;
    V60_I(0x1373F1, "MOV.W #0x1373FA, 2[r20]", mox_write32(own(OBJ_HANDLER), RIDER_HANDLER));
L1373FA:
    V60_BR(0x1373FA, L137448);
L137448:
    V60_I(0x137448, "MOV.H centrepiece + 32, r0", v60_set16(cpu.r[0], mox_read16(CENTREPIECE + OBJ_X_INT)));
    V60_I(0x137449, "ADD.H #8, r0", v60_add16_r(cpu.r[0], 8));
    V60_I(0x13744A, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x13744B, "MOV.H centrepiece + 36, 36[r20]", v60_move16(own(OBJ_DEPTH_INT), CENTREPIECE + OBJ_DEPTH_INT));
    V60_I(0x13744C, "MOV.H centrepiece + 40, r0", v60_set16(cpu.r[0], mox_read16(CENTREPIECE + OBJ_HEIGHT_INT)));
    V60_I(0x13744D, "SUB.H #152, r0", v60_sub16_r(cpu.r[0], 152));
    V60_I(0x13744E, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    depth_zoom(0x13744F);
}

// A falling piece: its height, the height speed from piece_fall_speed into
// velocity and target, its x offset, depth offset 4 and resting offset -32
// from the centrepiece, its sprite, palette id 461 and its palette slot.
void falling_piece(uint32_t pc, uint16_t height, int16_t offset_x, uint32_t sprite) {
    V60_I(pc, "MOV.W #0x1378BF, 2[r20]", mox_write32(own(OBJ_HANDLER), PIECE_FIRST_HANDLER));
    V60_I(pc + 1, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(pc + 2, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), height));
    V60_I(pc + 3, "MOV.H piece_fall_speed, r0", v60_set16(cpu.r[0], mox_read16(PIECE_FALL_SPEED)));
    V60_I(pc + 4, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(pc + 5, "MOV.H r0, 84[r20]", mox_write16(own(OBJ_TARGET_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(pc + 6, "MOV.H #offset_x, 112[r20]", mox_write16(own(PIECE_OFFSET_X), uint16_t(offset_x)));
    V60_I(pc + 7, "MOV.H #4, 114[r20]", mox_write16(own(PIECE_OFFSET_DEPTH), 4));
    V60_I(pc + 8, "MOV.H #-32, 116[r20]", mox_write16(own(PIECE_OFFSET_HEIGHT), 0xFFE0));
    V60_I(pc + 9, "MOV.W #frame_entry, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), frame_entry_of(sprite)));
    V60_I(pc + 10, "MOV.H #461, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), PROP_PALETTE));
    V60_JMP(pc + 11, sub_1336E5);
}

// A piece's palette switch: the old slot released, the new palette id with
// a slot of its own, the next handler installed.
[[nodiscard]] bool switch_palette(uint32_t pc, uint16_t palette, uint32_t next) {
    V60_HCALL(pc, pc + 1, sub_133797);
    V60_I(pc + 1, "MOV.H #palette, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), palette));
    V60_HCALL(pc + 2, pc + 3, sub_1336E5);
    V60_I(pc + 3, "MOV.W #next, 2[r20]", mox_write32(own(OBJ_HANDLER), next));
    return true;
}

// The pieces' handlers, each running into the next: the first installs the
// second; from frame 627 the piece takes palette id 6, from frame 630 461
// again (both in one frame for a piece made after 630); then the fall and
// the follow: x and depth at the centrepiece's plus the offsets, the height
// held at the centrepiece's height + the resting offset, and the depth zoom.
void block_1378BF(uint32_t entry) {
    switch (entry) {
    case PIECE_BEFORE_FLASH_HANDLER: goto L1378C8;
    case PIECE_FLASH_HANDLER: goto L1378EE;
    case PIECE_HANDLER: goto L137914;
    default: break;
    }
    V60_I(0x1378BF, "MOV.W #0x1378C8, 2[r20]", mox_write32(own(OBJ_HANDLER), PIECE_BEFORE_FLASH_HANDLER));
L1378C8:
    V60_I(0x1378C8, "CMP.H #627, frame_counter", v60_cmp16(mox_read16(FRAME_COUNTER), PIECE_FLASH_FRAME));
    V60_B(0x1378C9, BL, L137914);
    V60_GO(switch_palette(0x1378CA, FLASH_PALETTE, PIECE_FLASH_HANDLER));
L1378EE:
    V60_I(0x1378EE, "CMP.H #630, frame_counter", v60_cmp16(mox_read16(FRAME_COUNTER), PIECE_FLASH_END_FRAME));
    V60_B(0x1378EF, BL, L137914);
    V60_GO(switch_palette(0x1378F0, PROP_PALETTE, PIECE_HANDLER));
L137914:
    V60_CALL(0x137914, 0x137915, sub_130CA8);
    V60_CALL(0x137915, 0x137916, sub_130C6E);
    V60_I(0x137916, "MOV.H centrepiece + 32, r0", v60_set16(cpu.r[0], mox_read16(CENTREPIECE + OBJ_X_INT)));
    V60_I(0x137917, "ADD.H 112[r20], r0", v60_add16_r(cpu.r[0], mox_read16(own(PIECE_OFFSET_X))));
    V60_I(0x137918, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x137919, "MOV.H centrepiece + 36, r0", v60_set16(cpu.r[0], mox_read16(CENTREPIECE + OBJ_DEPTH_INT)));
    V60_I(0x13791A, "ADD.H 114[r20], r0", v60_add16_r(cpu.r[0], mox_read16(own(PIECE_OFFSET_DEPTH))));
    V60_I(0x13791B, "MOV.H r0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x13791C, "MOV.H centrepiece + 40, r0", v60_set16(cpu.r[0], mox_read16(CENTREPIECE + OBJ_HEIGHT_INT)));
    V60_I(0x13791D, "ADD.H 116[r20], r0", v60_add16_r(cpu.r[0], mox_read16(own(PIECE_OFFSET_HEIGHT))));
    V60_I(0x13791E, "CMP.H 40[r20], r0", v60_cmp16(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_B(0x13791F, BGE, L137921);
    V60_I(0x137920, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
L137921:
    depth_zoom(0x137921);
}

}  // namespace

// Drifting prop, every frame: velocities toward their targets, the move;
// at depth 4096 or more it ends (flags 0, palette slot released) undrawn,
// otherwise the depth zoom.
V60_ENTRY(sub_1371FF) {
    V60_GO(move_and_compare_depth(0x1371FF, 4096));
    V60_B(0x137202, BLT, L137205);
    V60_I(0x137203, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x137204, sub_133797);
L137205:
    depth_zoom(0x137205);
}

// Centrepiece: the slot the list handed over is given back (flags 0); slot 8
// is cleared and taken whatever it held (flags 0x8400) and set up flying in
// from (4176, 4032, 3920) with sprite 1848 and palette id 447. Ends with
// r20 = slot 8.
V60_ENTRY(sub_137254) {
    V60_I(0x137254, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_I(0x137255, "MOV.W #0x2005A0, r20", cpu.r[20] = CENTREPIECE);
    V60_CALL(0x137256, 0x137257, sub_134CBE);
    V60_I(0x137257, "MOV.H #0x8400, 0[r20]", mox_write16(own(OBJ_FLAGS), 0x8400));
    V60_I(0x137258, "MOV.W #0x1372FB, 2[r20]", mox_write32(own(OBJ_HANDLER), FLYING_CENTREPIECE_HANDLER));
    V60_I(0x137259, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x13725A, "MOV.B #1, 110[r20]", mox_write8(own(PROP_MARK), 1));
    V60_I(0x13725B, "MOV.H #4176, 32[r20]", mox_write16(own(OBJ_X_INT), 4176));
    V60_I(0x13725C, "MOV.H #4032, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 4032));
    V60_I(0x13725D, "MOV.H #3920, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), 3920));
    V60_I(0x13725E, "MOV.H #-80, 70[r20]", mox_write16(own(OBJ_VEL_X), 0xFFB0));
    V60_I(0x13725F, "MOV.H #-80, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0xFFB0));
    V60_I(0x137260, "MOV.H #-192, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), 0xFF40));
    V60_I(0x137261, "MOV.H #-192, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0xFF40));
    V60_I(0x137262, "MOV.H #136, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 136));
    V60_I(0x137263, "MOV.H #136, 84[r20]", mox_write16(own(OBJ_TARGET_VEL_HEIGHT), 136));
    V60_I(0x137264, "MOV.W #0x165F2C, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), frame_entry_of(1848)));
    V60_I(0x137265, "MOV.H #447, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), CENTREPIECE_PALETTE));
    V60_JMP(0x137266, sub_1336E5);
}

// Flying centrepiece (and standing props), every frame: velocities, the
// move; at depth 3840 or less it settles at (4096, 3840, 4056) with the
// settled handler; then the depth zoom display.
V60_ENTRY(sub_1372FB) {
    V60_GO(move_and_compare_depth(0x1372FB, 3840));
    V60_B(0x1372FE, BGT, L137303);
    V60_I(0x1372FF, "MOV.H #4096, 32[r20]", mox_write16(own(OBJ_X_INT), 4096));
    V60_I(0x137300, "MOV.H #3840, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 3840));
    V60_I(0x137301, "MOV.H #4056, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), 4056));
    V60_I(0x137302, "MOV.W #0x13732E, 2[r20]", mox_write32(own(OBJ_HANDLER), SETTLED_CENTREPIECE_HANDLER));
L137303:
    V60_JMP(0x137303, sub_13737C);
}

// Settled centrepiece: only shows itself.
V60_ENTRY(sub_13732E) { V60_JMP(0x13732E, sub_13737C); }

// Depth zoom display of the object r20: zoom from its distance to camera_y,
// then the zoomed registration.
V60_ENTRY(sub_13737C) { depth_zoom(0x13737C); }

// Rider: first handler, draw kind 1, byte +110 = 0, sprite 1849, palette id
// 448 and its palette slot.
V60_ENTRY(sub_1373BC) {
    V60_I(0x1373BC, "MOV.W #0x1373F1, 2[r20]", mox_write32(own(OBJ_HANDLER), RIDER_FIRST_HANDLER));
    V60_I(0x1373BD, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x1373BE, "MOV.B #0, 110[r20]", mox_write8(own(PROP_MARK), 0));
    V60_I(0x1373BF, "MOV.W #0x165F3C, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), frame_entry_of(1849)));
    V60_I(0x1373C0, "MOV.H #448, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), RIDER_PALETTE));
    V60_JMP(0x1373C1, sub_1336E5);
}

// Rider's first frame: installs the follow handler and runs into it.
V60_ENTRY(sub_1373F1) { block_1373F1(RIDER_FIRST_HANDLER); }

// Rider, every frame: sits on the centrepiece (x + 8, its depth, 152
// higher), drawn by the depth zoom.
V60_ENTRY(sub_1373FA) { block_1373F1(RIDER_HANDLER); }

// Standing prop at x 4176 (sprite 1862).
V60_ENTRY(sub_1374AB) { standing_prop(0x1374AB, 4176, 1862); }

// Standing prop at x 4040 (sprite 1861).
V60_ENTRY(sub_137505) { standing_prop(0x137505, 4040, 1861); }

// Falling piece 0 (sprite 1863) at height 3920, x offset -116.
V60_ENTRY(sub_137585) { falling_piece(0x137585, 3920, -116, 1863); }

// Falling piece 1 (sprite 1864) at height 3888, x offset -87.
V60_ENTRY(sub_1375E1) { falling_piece(0x1375E1, 3888, -87, 1864); }

// Falling piece 2 (sprite 1865) at height 3856, x offset -68.
V60_ENTRY(sub_13763D) { falling_piece(0x13763D, 3856, -68, 1865); }

// Falling piece 3 (sprite 1866) at height 3824, x offset -40.
V60_ENTRY(sub_137699) { falling_piece(0x137699, 3824, -40, 1866); }

// Falling piece 4 (sprite 1867) at height 3792, x offset -17.
V60_ENTRY(sub_1376F5) { falling_piece(0x1376F5, 3792, -17, 1867); }

// Falling piece 5 (sprite 1868) at height 3760, x offset 10.
V60_ENTRY(sub_137751) { falling_piece(0x137751, 3760, 10, 1868); }

// Falling piece 6 (sprite 1869) at height 3728, x offset 58.
V60_ENTRY(sub_1377AB) { falling_piece(0x1377AB, 3728, 58, 1869); }

// Falling piece 7 (sprite 1870) at height 3696, x offset 80.
V60_ENTRY(sub_137807) { falling_piece(0x137807, 3696, 80, 1870); }

// Falling piece 8 (sprite 1871) at height 3664, x offset 104.
V60_ENTRY(sub_137863) { falling_piece(0x137863, 3664, 104, 1871); }

// Falling piece's first frame: installs the next handler and runs into it.
V60_ENTRY(sub_1378BF) { block_1378BF(PIECE_FIRST_HANDLER); }

// Falling piece before the flash: from frame 627 palette id 6, then on.
V60_ENTRY(sub_1378C8) { block_1378BF(PIECE_BEFORE_FLASH_HANDLER); }

// Falling piece in the flash: from frame 630 palette id 461, then on.
V60_ENTRY(sub_1378EE) { block_1378BF(PIECE_FLASH_HANDLER); }

// Falling piece, every frame: falls, rests 32 above the centrepiece and
// follows it; depth zoom display.
V60_ENTRY(sub_137914) { block_1378BF(PIECE_HANDLER); }
