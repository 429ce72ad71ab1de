// Flyers: small zoomed sprites that start at a random place near the
// projection centre and fly towards the viewer or away from it along the
// depth axis, their palette following a schedule by frame_counter, drawn by
// the depth zoom rule: zoom = 0x400000 / |depth - camera_y| (0xFFFF at the
// camera and above), then the zoomed registration.
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_130C62);  // depth step
V60_EXTERN(sub_132E27);  // zoomed registration
V60_EXTERN(sub_1336E5);  // palette slot
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_136E68);
V60_EXTERN(sub_136E82);
V60_EXTERN(sub_136E9B);
V60_EXTERN(sub_136EC0);

// Flyer initialiser (r20): one random halfword v. Bit 0 set: mirrored, x =
// 4096 + the low byte (signed), height 3920 or 4144 by bit 15; bit 0 clear:
// height = 4096 + the high byte (signed), x 3936 or 4256 by bit 7. In attract
// play from frame 627 it recedes from 260 in front of the camera, otherwise
// it nears from 2048 in front; sprite 1880, zoomed, and its palette slot.
// Changes r0, r1 (and what the palette slot changes).
V60_ENTRY(sub_136D4E) {
    V60_I(0x136D4E, "MOVZ.HW 0xD80000, r0", cpu.r[0] = mox_read16(RANDOM_AREA));
    V60_I(0x136D4F, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_B(0x136D50, BE, L136D5D);
    V60_I(0x136D51, "OR.H #0x40, [r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, 0x40));
    V60_I(0x136D52, "MOVS.BW r0, r1", cpu.r[1] = v60_sx8(cpu.r[0]));
    V60_I(0x136D53, "ADD.W #4096, r1", v60_add32_r(cpu.r[1], 4096));
    V60_I(0x136D54, "MOV.H r1, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[1])));
    V60_I(0x136D55, "MOV.H r1, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[1])));
    V60_I(0x136D56, "MOV.W #4144, r1", cpu.r[1] = 4144);
    V60_I(0x136D57, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x136D58, BP, L136D5A);
    V60_I(0x136D59, "MOV.W #3920, r1", cpu.r[1] = 3920);
L136D5A:
    V60_I(0x136D5A, "MOV.H r1, 46[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_HEIGHT, uint16_t(cpu.r[1])));
    V60_I(0x136D5B, "MOV.H r1, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, uint16_t(cpu.r[1])));
    V60_BR(0x136D5C, L136D69);
L136D5D:
    V60_I(0x136D5D, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x136D5E, "SHL.W #-8, r1", v60_shl32_r(cpu.r[1], -8));
    V60_I(0x136D5F, "MOVS.BW r1, r1", cpu.r[1] = v60_sx8(cpu.r[1]));
    V60_I(0x136D60, "ADD.W #4096, r1", v60_add32_r(cpu.r[1], 4096));
    V60_I(0x136D61, "MOV.H r1, 46[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_HEIGHT, uint16_t(cpu.r[1])));
    V60_I(0x136D62, "MOV.H r1, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, uint16_t(cpu.r[1])));
    V60_I(0x136D63, "MOV.W #4256, r1", cpu.r[1] = 4256);
    V60_I(0x136D64, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x136D65, BP, L136D67);
    V60_I(0x136D66, "MOV.W #3936, r1", cpu.r[1] = 3936);
L136D67:
    V60_I(0x136D67, "MOV.H r1, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[1])));
    V60_I(0x136D68, "MOV.H r1, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[1])));
L136D69:
    V60_I(0x136D69, "MOV.H #0, 72[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_X, 0));
    V60_I(0x136D6A, "MOV.H #0, 84[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_HEIGHT, 0));
    V60_I(0x136D6B, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x136D6C, BE, L136D77);
    V60_I(0x136D6D, "CMP.H #627, frame_counter", v60_cmp16_m(FRAME_COUNTER, FLYER_RECEDING_FROM));
    V60_B(0x136D6E, BL, L136D77);
    V60_I(0x136D6F, "MOVZ.HW camera_y, r0", cpu.r[0] = mox_read16(CAMERA_Y));
    V60_I(0x136D70, "SUB.W #260, r0", v60_sub32_r(cpu.r[0], FLYER_RECEDING_DISTANCE));
    V60_I(0x136D71, "MOV.H r0, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, uint16_t(cpu.r[0])));
    V60_I(0x136D72, "MOV.H #0xFC00, 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, FLYER_RECEDING_SPEED));
    V60_I(0x136D73, "MOV.H #0xFC00, 78[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_DEPTH, FLYER_RECEDING_SPEED));
    V60_I(0x136D74, "MOV.W #0x136E82, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FLYER_RECEDING));
    V60_I(0x136D75, "MOV.H #468, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, FLYER_RECEDING_PALETTE));
    V60_BR(0x136D76, L136D7F);
L136D77:
    V60_I(0x136D77, "MOVZ.HW camera_y, r0", cpu.r[0] = mox_read16(CAMERA_Y));
    V60_I(0x136D78, "SUB.W #2048, r0", v60_sub32_r(cpu.r[0], FLYER_NEAR_DISTANCE));
    V60_I(0x136D79, "MOV.H r0, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, uint16_t(cpu.r[0])));
    V60_I(0x136D7A, "MOV.H r0, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, uint16_t(cpu.r[0])));
    V60_I(0x136D7B, "MOV.H #8192, 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, FLYER_NEARING_SPEED));
    V60_I(0x136D7C, "MOV.H #8192, 78[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_DEPTH, FLYER_NEARING_SPEED));
    V60_I(0x136D7D, "MOV.W #0x136E4E, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FLYER_NEARING));
    V60_I(0x136D7E, "MOV.H #463, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, FLYER_NEARING_PALETTE));
L136D7F:
    V60_I(0x136D7F, "MOV.B #1, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, ZOOMED_DRAW_KIND));
    V60_I(0x136D80, "MOV.W #0x15EBAC + 16 x 1880, 6[r20]",
          mox_write32(cpu.r[20] + OBJ_FRAME_ENTRY, SPRITE_FRAME_TABLE + 16 * FLYER_SPRITE));
    V60_JMP(0x136D81, sub_1336E5);
}

// Nearing flyer: before frame 563 it keeps nearing; from 563 it brakes by
// 128/256 a frame (handler 0x136E68).
V60_ENTRY(sub_136E4E) {
    V60_I(0x136E4E, "CMP.H #563, frame_counter", v60_cmp16_m(FRAME_COUNTER, FLYER_BRAKE_FROM));
    V60_B(0x136E4F, BNL, L136E51);
    V60_JMP(0x136E50, sub_136E82);
L136E51:
    V60_I(0x136E51, "MOV.H #0xFF80, 80[r20]", mox_write16(cpu.r[20] + OBJ_ACCEL_DEPTH, FLYER_BRAKE));
    V60_I(0x136E52, "MOV.W #0x136E68, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FLYER_BRAKING));
    V60_JMP(0x136E53, sub_136E68);
}

// Braking flyer: once its depth speed is 0 or less it recedes at 4 units a
// frame (handler 0x136E82).
V60_ENTRY(sub_136E68) {
    V60_I(0x136E68, "TEST.H 76[r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_VEL_DEPTH)));
    V60_B(0x136E69, BGT, L136E6D);
    V60_I(0x136E6A, "MOV.H #0, 80[r20]", mox_write16(cpu.r[20] + OBJ_ACCEL_DEPTH, 0));
    V60_I(0x136E6B, "MOV.H #0xFC00, 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, FLYER_RECEDING_SPEED));
    V60_I(0x136E6C, "MOV.W #0x136E82, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FLYER_RECEDING));
L136E6D:
    V60_JMP(0x136E6D, sub_136E82);
}

// Flyer motion: depth speed += acceleration, the depth step, then the
// palette by frame from flyer_palette_schedule.
V60_ENTRY(sub_136E82) {
    V60_I(0x136E82, "ADD.H 80[r20], 76[r20]", v60_add16_mm(cpu.r[20] + OBJ_VEL_DEPTH, cpu.r[20] + OBJ_ACCEL_DEPTH));
    V60_CALL(0x136E83, 0x136E84, sub_130C62);
    V60_I(0x136E84, "MOV.W #0x136F12, r10", cpu.r[10] = FLYER_PALETTE_SCHEDULE);
    V60_JMP(0x136E85, sub_136E9B);
}

// Palette by frame: the first {threshold, palette id} pair from r10 whose
// threshold is not below frame_counter gives the palette id; a new id
// releases the old slot and takes one. Then the zoomed display.
V60_ENTRY(sub_136E9B) {
L136E9B:
    V60_I(0x136E9B, "CMP.H frame_counter, [r10]", v60_cmp16_mm(cpu.r[10], FRAME_COUNTER));
    V60_B(0x136E9C, BNL, L136E9F);
    V60_I(0x136E9D, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_BR(0x136E9E, L136E9B);
L136E9F:
    V60_I(0x136E9F, "CMP.H 2[r10], 22[r20]", v60_cmp16_mm(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[10] + 2));
    V60_B(0x136EA0, BE, L136EA4);
    V60_CALL(0x136EA1, 0x136EA2, sub_133797);
    V60_I(0x136EA2, "MOV.H 2[r10], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[10] + 2));
    V60_CALL(0x136EA3, 0x136EA4, sub_1336E5);
L136EA4:
    V60_JMP(0x136EA4, sub_136EC0);
}

// Zoomed display of a flyer while its depth lies from 2048 up to 4096 (the
// depth zoom rule, then the zoomed registration); outside it the flyer ends
// (flags 0) and its palette slot is released. Changes r0, r1 (and what
// the registration changes).
V60_ENTRY(sub_136EC0) {
    V60_I(0x136EC0, "CMP.H #4096, 36[r20]", v60_cmp16_m(cpu.r[20] + OBJ_DEPTH_INT, FLYER_DEPTH_END));
    V60_B(0x136EC1, BGE, L136ED3);
    V60_I(0x136EC2, "CMP.H #2048, 36[r20]", v60_cmp16_m(cpu.r[20] + OBJ_DEPTH_INT, FLYER_DEPTH_FAR));
    V60_B(0x136EC3, BLT, L136ED3);
    V60_I(0x136EC4, "MOVZ.HW 36[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_DEPTH_INT));
    V60_I(0x136EC5, "SUB.H camera_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_B(0x136EC6, BNE, L136EC9);
    V60_I(0x136EC7, "MOV.W #0xFFFF, r0", cpu.r[0] = 0xFFFF);
    V60_BR(0x136EC8, L136ED1);
L136EC9:
    V60_B(0x136EC9, BP, L136ECB);
    V60_I(0x136ECA, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L136ECB:
    V60_I(0x136ECB, "MOVZ.HW r0, r1", cpu.r[1] = cpu.r[0] & 0xFFFF);
    V60_I(0x136ECC, "MOV.W #0x400000, r0", cpu.r[0] = DEPTH_ZOOM_SCALE);
    V60_I(0x136ECD, "DIVU.W r1, r0", v60_divu32_r(cpu.r[0], cpu.r[1]));
    V60_I(0x136ECE, "CMP.W #0x10000, r0", v60_cmp32(cpu.r[0], 0x10000));
    V60_B(0x136ECF, BL, L136ED1);
    V60_I(0x136ED0, "MOV.W #0xFFFF, r0", cpu.r[0] = 0xFFFF);
L136ED1:
    V60_I(0x136ED1, "MOV.H r0, 28[r20]", mox_write16(cpu.r[20] + OBJ_ZOOM, uint16_t(cpu.r[0])));
    V60_JMP(0x136ED2, sub_132E27);
L136ED3:
    V60_I(0x136ED3, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x136ED4, sub_133797);
}
