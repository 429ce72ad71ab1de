// The second attract scene's objects, made by its timed list in cleared
// small_object_pool slots with flags 0 (each initialiser activates its own):
// four sparks that burst outwards while their palette brightens and fades, a
// sweeper that crosses the picture growing, and three drops. The sweeper and
// the drops copy their palettes straight into palette RAM and name the
// hardware palette slot themselves, so they hold no reference in the palette
// slot manager. Every initialiser ends in one step of its anim_script, which
// returns to the list walk.
#include "game/scenes/second_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_130C50);  // x, depth and height moved by their velocities
V60_EXTERN(sub_130C6E);  // the height moved by its velocity
V60_EXTERN(sub_132F3E);  // registration at depth 1, no window test
V60_EXTERN(sub_133017);  // registration by camera, no window test
V60_EXTERN(sub_133065);  // registration by camera
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_133B2B);  // one step of the anim_script
V60_EXTERN(sub_13814A);
V60_EXTERN(sub_13838D);
V60_EXTERN(sub_1383EF);
V60_EXTERN(sub_13840B);
V60_EXTERN(sub_138415);
V60_EXTERN(sub_13841E);
V60_EXTERN(sub_138424);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A spark's script, start x and height and its x and height speeds; then the
// sparks' common set-up.
void spark(uint32_t pc, uint32_t script, uint16_t x, uint16_t height, int16_t vel_x, int16_t vel_height) {
    V60_I(pc, "MOV.W #script, 52[r20]", mox_write32(own(OBJ_ANIM), script));
    V60_I(pc + 1, "MOV.H #x, 32[r20]", mox_write16(own(OBJ_X_INT), x));
    V60_I(pc + 2, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), height));
    V60_I(pc + 3, "MOV.H #vel_x, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(vel_x)));
    V60_I(pc + 4, "MOV.H #vel_height, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(vel_height)));
    V60_JMP(pc + 5, sub_13814A);
}

// 16 palettes from palette_rom + first x 32 into palette RAM at to.
void copy_palettes(uint32_t pc, uint16_t first, uint32_t to) {
    V60_I(pc, "MOVCUH [palette_rom + first x 32], #256, [to], #256",
          v60_move_string(PALETTE_ROM + 32 * first, PALETTE_BLOCK_HALFWORDS, to, PALETTE_BLOCK_HALFWORDS, 2, false,
                          false));
}

// A drop's handler, script and start height; then the drops' common set-up.
void drop(uint32_t pc, uint32_t handler, uint32_t script, uint16_t height) {
    V60_I(pc, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 1, "MOV.W #script, 52[r20]", mox_write32(own(OBJ_ANIM), script));
    V60_I(pc + 2, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), height));
    V60_JMP(pc + 3, sub_13838D);
}

}  // namespace

// ---- sparks

// Spark 0: script 0x138218 at (4376, 4200), speeds -640 and 320.
V60_ENTRY(sub_1380B0) { spark(0x1380B0, SPARK_SCRIPTS[0], 4376, 4200, -640, 320); }

// Spark 1: script 0x138224 at (4136, 4200), speeds 640 and 320.
V60_ENTRY(sub_1380D7) { spark(0x1380D7, SPARK_SCRIPTS[1], 4136, 4200, 640, 320); }

// Spark 2: script 0x138230 at (4136, 4280), speeds 640 and -64.
V60_ENTRY(sub_1380FE) { spark(0x1380FE, SPARK_SCRIPTS[2], 4136, 4280, 640, -64); }

// Spark 3: script 0x138240 at (4376, 4280), speeds -640 and -128.
V60_ENTRY(sub_138125) { spark(0x138125, SPARK_SCRIPTS[3], 4376, 4280, -640, -128); }

// The sparks' common set-up: depth 4096 without depth speed, active, handler
// 0x138196, draw kind 1, zoom 8192, palette id 516 with its slot (also as the
// second part's), 64 calls to live, frame timer 1; one animation step.
V60_ENTRY(sub_13814A) {
    V60_I(0x13814A, "MOV.H #4096, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 4096));
    V60_I(0x13814B, "MOV.H #0, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x13814C, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x13814D, "MOV.W #0x138196, 2[r20]", mox_write32(own(OBJ_HANDLER), SPARK_HANDLER));
    V60_I(0x13814E, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x13814F, "MOV.H #8192, 28[r20]", mox_write16(own(OBJ_ZOOM), 8192));
    V60_I(0x138150, "MOV.H #516, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), SPARK_PALETTE));
    V60_I(0x138151, "MOV.B #64, 57[r20]", mox_write8(own(SPARK_LIFE), 64));
    V60_I(0x138152, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_CALL(0x138153, 0x138154, sub_1336E5);
    V60_I(0x138154, "MOV.B 24[r20], 144[r20]", v60_move8(own(OBJ_PART2_PALETTE_SLOT), own(OBJ_PALETTE_SLOT)));
    V60_JMP(0x138155, sub_133B2B);
}

// A spark's frame: one call less to live, and at 0 the spark ends (flags 0,
// palette slot released). Otherwise by state through its branch slot: 0
// brightens through spark_palette_ramp entries 1-12 on every even count,
// then state 1; 1 waits for the count to reach 24, then state 2 at once; 2
// fades through entry count / 2 on every even count (state 3 runs state 0's
// code). A new palette entry takes a new palette slot. Then zoom + 128, the
// move by its speeds and the registration.
V60_ENTRY(sub_138196) {
    V60_I(0x138196, "SUB.B #1, 57[r20]", v60_sub8_m(own(SPARK_LIFE), 1));
    V60_B(0x138197, BNE, L13819A);
    V60_I(0x138198, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x138199, sub_133797);
L13819A:
    V60_I(0x13819A, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x13819B, "JMP 0x13819C[r0 x 3]", switch (v60_slot(0x13819B, SPARK_STATES, cpu.r[0], SPARK_STATE_ROWS)) {
        case 0x13819C: goto L13819C;
        case 0x13819F: goto L13819F;
        case 0x1381A2: goto L1381A2;
        default: goto L1381A5;  // state 3
    });
L13819C:
    V60_BR(0x13819C, L1381A5);
L13819F:
    V60_BR(0x13819F, L1381AF);
L1381A2:
    V60_BR(0x1381A2, L1381B2);
L1381A5:
    V60_I(0x1381A5, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(SPARK_LIFE)));
    V60_I(0x1381A6, "AND.W #1, r0", v60_and32_r(cpu.r[0], 1));
    V60_B(0x1381A7, BNE, L1381B9);
    V60_I(0x1381A8, "MOVZ.BW 58[r20], r0", cpu.r[0] = mox_read8(own(SPARK_RAMP)));
    V60_I(0x1381A9, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x1381AA, "MOV.B r0, 58[r20]", mox_write8(own(SPARK_RAMP), uint8_t(cpu.r[0])));
    V60_I(0x1381AB, "CMP.B #12, r0", v60_cmp8(cpu.r[0], 12));
    V60_B(0x1381AC, BLE, L1381B5);
    V60_I(0x1381AD, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_BR(0x1381AE, L1381B9);
L1381AF:
    V60_I(0x1381AF, "CMP.B #24, 57[r20]", v60_cmp8_m(own(SPARK_LIFE), 24));
    V60_B(0x1381B0, BGT, L1381B9);
    V60_I(0x1381B1, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
L1381B2:
    V60_I(0x1381B2, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(SPARK_LIFE)));
    V60_I(0x1381B3, "SHL.W #-1, r0", v60_shl32_r(cpu.r[0], -1));
    V60_B(0x1381B4, BC, L1381B9);
L1381B5:
    V60_I(0x1381B5, "MOV.H spark_palette_ramp[r0 x 2], 22[r20]",
          v60_move16(own(OBJ_PALETTE_ID), SPARK_PALETTE_RAMP + 2 * cpu.r[0]));
    V60_CALL(0x1381B6, 0x1381B7, sub_133797);
    V60_CALL(0x1381B7, 0x1381B8, sub_1336E5);
    V60_I(0x1381B8, "MOV.B 24[r20], 144[r20]", v60_move8(own(OBJ_PART2_PALETTE_SLOT), own(OBJ_PALETTE_SLOT)));
L1381B9:
    V60_I(0x1381B9, "ADD.H #128, 28[r20]", v60_add16_m(own(OBJ_ZOOM), 128));
    V60_CALL(0x1381BA, 0x1381BB, sub_130C50);
    V60_JMP(0x1381BB, sub_133065);
}

// ---- sweeper

// Sweeper: palettes 566-581 straight into hardware slots 64-79; active,
// handler 0x1382E9, script 0x13830A with the timer at 1, draw kind 1, zoom
// 0x4000, at (3936, 4097, 4320) with x speed 8192 and height speed 728,
// palette slot 64 (also the second part's); one animation step.
V60_ENTRY(sub_138266) {
    copy_palettes(0x138266, SWEEPER_FIRST_PALETTE, SWEEPER_PALETTES);
    V60_I(0x138267, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x138268, "MOV.W #0x1382E9, 2[r20]", mox_write32(own(OBJ_HANDLER), SWEEPER_HANDLER));
    V60_I(0x138269, "MOV.W #0x13830A, 52[r20]", mox_write32(own(OBJ_ANIM), SWEEPER_SCRIPT));
    V60_I(0x13826A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x13826B, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x13826C, "MOV.H #0x4000, 28[r20]", mox_write16(own(OBJ_ZOOM), 0x4000));
    V60_I(0x13826D, "MOV.H #3936, 32[r20]", mox_write16(own(OBJ_X_INT), 3936));
    V60_I(0x13826E, "MOV.H #4097, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 4097));
    V60_I(0x13826F, "MOV.H #4320, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), 4320));
    V60_I(0x138270, "MOV.H #8192, 70[r20]", mox_write16(own(OBJ_VEL_X), 8192));
    V60_I(0x138271, "MOV.H #728, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 728));
    V60_I(0x138272, "MOV.B #64, 24[r20]", mox_write8(own(OBJ_PALETTE_SLOT), SWEEPER_SLOT));
    V60_I(0x138273, "MOV.B #64, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), SWEEPER_SLOT));
    V60_JMP(0x138274, sub_133B2B);
}

// The sweeper's frame: while x is at most 4592 it grows (zoom + 416), moves
// and is registered; past it the sweeper ends (flags 0, no palette slot to
// give back).
V60_ENTRY(sub_1382E9) {
    V60_I(0x1382E9, "CMP.H #4592, 32[r20]", v60_cmp16_m(own(OBJ_X_INT), 4592));
    V60_B(0x1382EA, BGT, L1382EE);
    V60_I(0x1382EB, "ADD.H #416, 28[r20]", v60_add16_m(own(OBJ_ZOOM), 416));
    V60_CALL(0x1382EC, 0x1382ED, sub_130C50);
    V60_JMP(0x1382ED, sub_133017);
L1382EE:
    V60_I(0x1382EE, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_RET(0x1382EF);
}

// ---- drops

// Drop 0: handler 0x1383C0, script 0x138430, height 4096.
V60_ENTRY(sub_13831A) { drop(0x13831A, DROP0_HANDLER, DROP_SCRIPTS[0], 4096); }

// Drop 1: handler 0x138415, script 0x138440, height 4096.
V60_ENTRY(sub_138335) { drop(0x138335, DROP1_HANDLER, DROP_SCRIPTS[1], 4096); }

// Drop 2: palettes 550-565 straight into hardware slots 80-95; handler
// 0x1383F8, script 0x138450, height 4319.
V60_ENTRY(sub_138350) {
    copy_palettes(0x138350, DROP_FIRST_PALETTE, DROP_PALETTES);
    drop(0x138351, DROP2_HANDLER, DROP_SCRIPTS[2], 4319);
}

// The drops' common set-up: active, frame timer 1, x 4255, depth 4096,
// height speed 256, palette slot 80 (also the second part's); draw kind stays
// 0; one animation step.
V60_ENTRY(sub_13838D) {
    V60_I(0x13838D, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x13838E, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x13838F, "MOV.H #4255, 32[r20]", mox_write16(own(OBJ_X_INT), 4255));
    V60_I(0x138390, "MOV.H #4096, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 4096));
    V60_I(0x138391, "MOV.H #256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 256));
    V60_I(0x138392, "MOV.B #80, 24[r20]", mox_write8(own(OBJ_PALETTE_SLOT), DROP_SLOT));
    V60_I(0x138393, "MOV.B #80, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), DROP_SLOT));
    V60_JMP(0x138394, sub_133B2B);
}

// Drop 0's frame: it falls until its height reaches 4319 and rests there; from
// frame_counter 1020 on it turns zoomed (draw kind 1, zoom 0x4000) with height
// speed 272 and goes on as its falling frame.
V60_ENTRY(sub_1383C0) {
    V60_I(0x1383C0, "CMP.H #4319, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), 4319));
    V60_B(0x1383C1, BGE, L1383C3);
    V60_JMP(0x1383C2, sub_13841E);
L1383C3:
    V60_I(0x1383C3, "CMP.H #1020, frame_counter", v60_cmp16_m(FRAME_COUNTER, 1020));
    V60_B(0x1383C4, BGE, L1383C6);
    V60_JMP(0x1383C5, sub_138424);
L1383C6:
    V60_I(0x1383C6, "MOV.W #0x1383EF, 2[r20]", mox_write32(own(OBJ_HANDLER), DROP0_FALL_HANDLER));
    V60_I(0x1383C7, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x1383C8, "MOV.H #0x4000, 28[r20]", mox_write16(own(OBJ_ZOOM), 0x4000));
    V60_I(0x1383C9, "MOV.H #272, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 272));
    V60_JMP(0x1383CA, sub_1383EF);
}

// Drop 0 falling: zoom + 128, the height step and the registration; it never
// ends by itself.
V60_ENTRY(sub_1383EF) {
    V60_I(0x1383EF, "ADD.H #128, 28[r20]", v60_add16_m(own(OBJ_ZOOM), 128));
    V60_JMP(0x1383F0, sub_13841E);
}

// Drop 2's first frame: palette list 0x15CD40 for the next vertical blank,
// handler 0x13840B, and on as that.
V60_ENTRY(sub_1383F8) {
    V60_I(0x1383F8, "MOV.W #0x15CD40, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, DROP2_PALETTE_LIST));
    V60_I(0x1383F9, "MOV.W #0x13840B, 2[r20]", mox_write32(own(OBJ_HANDLER), DROP2_WAIT_HANDLER));
    V60_JMP(0x1383FA, sub_13840B);
}

// Drop 2's frame: before frame_counter 448 it is only registered; from 448
// on it falls as drop 1.
V60_ENTRY(sub_13840B) {
    V60_I(0x13840B, "CMP.H #448, frame_counter", v60_cmp16_m(FRAME_COUNTER, 448));
    V60_B(0x13840C, BGE, L13840E);
    V60_JMP(0x13840D, sub_138424);
L13840E:
    V60_JMP(0x13840E, sub_138415);
}

// Drop 1's frame: while its height is at most 4544 the height step and the
// registration; below it the drop ends (flags 0, no palette slot to give back).
V60_ENTRY(sub_138415) {
    V60_I(0x138415, "CMP.H #4544, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), 4544));
    V60_B(0x138416, BGT, L138418);
    V60_JMP(0x138417, sub_13841E);
L138418:
    V60_I(0x138418, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_RET(0x138419);
}

// The drops' height step, then their registration.
V60_ENTRY(sub_13841E) {
    V60_CALL(0x13841E, 0x13841F, sub_130C6E);
    V60_JMP(0x13841F, sub_138424);
}

// The drops' registration: at depth 1 by the camera, no window test.
V60_ENTRY(sub_138424) { V60_JMP(0x138424, sub_132F3E); }
