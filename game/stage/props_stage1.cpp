// The props of stage 1: a fixed single sprite, and sixteen zoomed sprites
// that sweep across the screen and restart at their start x each time their
// animation wraps to its first frame.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_13304F);
V60_EXTERN(sub_133065);
V60_EXTERN(sub_133797);
V60_EXTERN(sub_133DEC);

// The fixed prop in r20 (no allocation): on the ground at (0x12C0, 0x1118),
// its sprite from ROM, palette 249; ends in taking the palette slot.
V60_ENTRY(sub_067070) {
    V60_I(0x067070, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, STAGE_ACTIVE));
    V60_I(0x067071, "MOV.W #0x0670B4, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FIXED_PROP_HANDLER));
    V60_I(0x067072, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(0x067073, "MOV.B #1, 102[r20]", mox_write8(cpu.r[20] + OBJ_CONTACT, 1));
    V60_I(0x067074, "MOV.H #0x12C0, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, FIXED_PROP_X));
    V60_I(0x067075, "MOV.H #0x1118, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, FIXED_PROP_DEPTH));
    V60_I(0x067076, "MOV.H #0x1000, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, STAGE_GROUND));
    V60_I(0x067077, "MOV.H 0x0670D6, 16[r20]", v60_move16(cpu.r[20] + OBJ_SPRITE_ID, FIXED_PROP_SPRITE));
    V60_I(0x067078, "MOV.H #249, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, FIXED_PROP_PALETTE));
    V60_JMP(0x067079, sub_1336E5);
}

// The fixed prop's frame: ends once camera_x reaches 0x1340; otherwise
// shown with its frame entry renewed, shaken on screen.
V60_ENTRY(sub_0670B4) {
    V60_I(0x0670B4, "CMP.H #0x1340, camera_x", v60_cmp16(mox_read16(CAMERA_X), FIXED_PROP_END_X));
    V60_B(0x0670B5, BGE, L0670B9);
    V60_CALL(0x0670B6, 0x0670B7, sub_13304F);
    V60_I(0x0670B7, "ADD.H shake_offset, 12[r20]", v60_add16_mm(cpu.r[20] + OBJ_SCREEN_Y, SHAKE_OFFSET));
    V60_RET(0x0670B8);
L0670B9:
    V60_I(0x0670B9, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x0670BA, sub_133797);
}

// Sweeping sprite r8 = n (1-16) in r20 (no allocation): zoomed, its first
// frame's timer 4 x n, state n - 1 naming its start entry; x, depth and
// speeds from the entry, on the ground, zoom 0; the script and the zoom's
// growth by the entry's selector; palette 252; ends in taking the palette
// slot. Changes r0 and r10.
V60_ENTRY(sub_0670D8) {
    V60_I(0x0670D8, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, STAGE_ACTIVE));
    V60_I(0x0670D9, "MOV.W #0x067177, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, SWEEP_HANDLER));
    V60_I(0x0670DA, "MOV.B #1, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 1));
    V60_I(0x0670DB, "MOV.W r8, r0", cpu.r[0] = cpu.r[8]);
    V60_I(0x0670DC, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x0670DD, "MOV.B r0, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, uint8_t(cpu.r[0])));
    V60_I(0x0670DE, "MOV.W r8, r0", cpu.r[0] = cpu.r[8]);
    V60_I(0x0670DF, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(0x0670E0, "MOV.B r0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, uint8_t(cpu.r[0])));
    V60_I(0x0670E1, "MUL.W #10, r0", v60_mul32_r(cpu.r[0], SWEEP_ENTRY_SIZE));
    V60_I(0x0670E2, "MOVEA.W 0x0671F6[r0], r10", cpu.r[10] = SWEEP_ENTRIES + cpu.r[0]);
    V60_I(0x0670E3, "MOV.H [r10], 32[r20]", v60_move16(cpu.r[20] + OBJ_X_INT, cpu.r[10]));
    V60_I(0x0670E4, "MOV.H 2[r10], 36[r20]", v60_move16(cpu.r[20] + OBJ_DEPTH_INT, cpu.r[10] + 2));
    V60_I(0x0670E5, "MOV.H #0x1000, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, STAGE_GROUND));
    V60_I(0x0670E6, "MOV.H [r10], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[10]));
    V60_I(0x0670E7, "MOV.H 2[r10], 44[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_DEPTH, cpu.r[10] + 2));
    V60_I(0x0670E8, "MOV.H #0x1000, 46[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_HEIGHT, STAGE_GROUND));
    V60_I(0x0670E9, "MOV.H 4[r10], 70[r20]", v60_move16(cpu.r[20] + OBJ_VEL_X, cpu.r[10] + 4));
    V60_I(0x0670EA, "MOV.H 6[r10], 82[r20]", v60_move16(cpu.r[20] + OBJ_VEL_HEIGHT, cpu.r[10] + 6));
    V60_I(0x0670EB, "MOV.H #0, 28[r20]", mox_write16(cpu.r[20] + OBJ_ZOOM, 0));
    V60_I(0x0670EC, "TEST.H 8[r10]", v60_test16(mox_read16(cpu.r[10] + 8)));
    V60_B(0x0670ED, BNE, L0670F1);
    V60_I(0x0670EE, "MOV.W #0x067296, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, SWEEP_SCRIPT));
    V60_I(0x0670EF, "MOV.H #512, 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, SWEEP_GROWTH));
    V60_BR(0x0670F0, L0670F3);
L0670F1:
    V60_I(0x0670F1, "MOV.W #0x0672A4, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, SWEEP_SCRIPT_FAST));
    V60_I(0x0670F2, "MOV.H #1024, 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, SWEEP_GROWTH_FAST));
L0670F3:
    V60_I(0x0670F3, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x0670F4, "MOV.H #252, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, SWEEP_PALETTE));
    V60_JMP(0x0670F5, sub_1336E5);
}

// A sweeping sprite's frame: held still while a screen-wide attack runs;
// ends once off screen with x at or behind camera_x; back at its start x on
// the ground with zoom 0 as its script is about to wrap to frame 0; the zoom
// grows by +76, x and height move by half their speeds in 16.16; the script
// steps only while the screen x is above -72; shown zoomed, clipped.
V60_ENTRY(sub_067177) {
    V60_I(0x067177, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x067178, BNE, L067192);
    V60_I(0x067179, "TEST1 #10, [r20]", v60_test1(cpu.r[20] + OBJ_FLAGS, ON_SCREEN_BIT));
    V60_B(0x06717A, BNE, L06717F);
    V60_I(0x06717B, "CMP.H camera_x, 32[r20]", v60_cmp16_mm(cpu.r[20] + OBJ_X_INT, CAMERA_X));
    V60_B(0x06717C, BH, L06717F);
    V60_I(0x06717D, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x06717E, sub_133797);
L06717F:
    V60_I(0x06717F, "CMP.B #0, 60[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_FRAME_INDEX), 0));
    V60_B(0x067180, BNE, L067188);
    V60_I(0x067181, "CMP.B #1, 56[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_FRAME_TIMER), 1));
    V60_B(0x067182, BNE, L067188);
    V60_I(0x067183, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_I(0x067184, "MUL.W #10, r0", v60_mul32_r(cpu.r[0], SWEEP_ENTRY_SIZE));
    V60_I(0x067185, "MOV.H 0x0671F6[r0], 32[r20]", v60_move16(cpu.r[20] + OBJ_X_INT, SWEEP_ENTRIES + cpu.r[0]));
    V60_I(0x067186, "MOV.H #0x1000, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, STAGE_GROUND));
    V60_I(0x067187, "MOV.H #0, 28[r20]", mox_write16(cpu.r[20] + OBJ_ZOOM, 0));
L067188:
    V60_I(0x067188, "ADD.H 76[r20], 28[r20]", v60_add16_mm(cpu.r[20] + OBJ_ZOOM, cpu.r[20] + OBJ_VEL_DEPTH));
    V60_I(0x067189, "MOVS.HW 70[r20], r0", cpu.r[0] = v60_sx16(mox_read16(cpu.r[20] + OBJ_VEL_X)));
    V60_I(0x06718A, "SHA.W #7, r0", v60_sha32_r(cpu.r[0], 7));
    V60_I(0x06718B, "ADD.W r0, 30[r20]", v60_add32_m(cpu.r[20] + OBJ_X, cpu.r[0]));
    V60_I(0x06718C, "MOVS.HW 82[r20], r0", cpu.r[0] = v60_sx16(mox_read16(cpu.r[20] + OBJ_VEL_HEIGHT)));
    V60_I(0x06718D, "SHA.W #7, r0", v60_sha32_r(cpu.r[0], 7));
    V60_I(0x06718E, "ADD.W r0, 38[r20]", v60_add32_m(cpu.r[20] + OBJ_HEIGHT, cpu.r[0]));
    V60_I(0x06718F, "CMP.H #-72, 14[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_X), uint16_t(SWEEP_STILL_X)));
    V60_B(0x067190, BLE, L067192);
    V60_CALL(0x067191, 0x067192, sub_133DEC);
L067192:
    V60_JMP(0x067192, sub_133065);
}
