// The first attract scene's backdrop and its three figures. The timed list
// hands each initialiser a cleared slot (flags 0x8400) in r20. The backdrop
// is one large raw sprite entry whose palette follows a schedule by frame;
// the figures play a simple_anim_script once at a fixed zoom, then one holds,
// one cycles its palette and one sinks half a unit a frame. All are drawn
// through the zoomed registration at their own zoom.
#include "game/scenes/second_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_132E27);  // zoomed registration, depth from the zoom's high byte
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_133A26);  // sprite frame and body box from the sprite id
V60_EXTERN(sub_133DEC);  // one step of the simple_anim_script
V60_EXTERN(sub_137D6A);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// Position and saved position: x, depth, height.
void place(uint32_t pc, uint16_t x, uint16_t depth, uint16_t height) {
    V60_I(pc, "MOV.H #x, 32[r20]", mox_write16(own(OBJ_X_INT), x));
    V60_I(pc + 1, "MOV.H #x, 42[r20]", mox_write16(own(OBJ_SAVED_X), x));
    V60_I(pc + 2, "MOV.H #depth, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), depth));
    V60_I(pc + 3, "MOV.H #depth, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), depth));
    V60_I(pc + 4, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), height));
    V60_I(pc + 5, "MOV.H #height, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), height));
}

// State 0 of a figure: its animation steps until it is back at frame 0; then
// state 1 with the byte at field set to value. Registered either way.
[[nodiscard]] bool animation_once(uint32_t pc, uint32_t field, uint8_t value) {
    V60_I(pc, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(pc + 1, "BNE step", if (v60_ne()) goto step);
    V60_I(pc + 2, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_I(pc + 3, "MOV.B #value, field[r20]", mox_write8(own(field), value));
    V60_HJMP(pc + 4, sub_132E27);
step:
    V60_HCALL(pc + 5, pc + 6, sub_133DEC);
    V60_HJMP(pc + 6, sub_132E27);
}

}  // namespace

// Backdrop: handler 0x1379F2, draw kind 7 (the raw entry at anim, then its
// sprite at 1022 x 1022), x 4096, depth 0, height 6144, zoom 1024, sprite
// 1411, palette id 495 with its palette slot.
V60_ENTRY(sub_13798F) {
    V60_I(0x13798F, "MOV.W #0x1379F2, 2[r20]", mox_write32(own(OBJ_HANDLER), BACKDROP_HANDLER));
    V60_I(0x137990, "MOV.B #7, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 7));
    V60_I(0x137991, "MOV.H #4096, 32[r20]", mox_write16(own(OBJ_X_INT), 4096));
    V60_I(0x137992, "MOV.H #0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 0));
    V60_I(0x137993, "MOV.H #6144, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), 6144));
    V60_I(0x137994, "MOV.H #1024, 28[r20]", mox_write16(own(OBJ_ZOOM), 1024));
    V60_I(0x137995, "MOV.H #1022, 152[r20]", mox_write16(own(BACKDROP_WIDTH), 1022));
    V60_I(0x137996, "MOV.H #1022, 154[r20]", mox_write16(own(BACKDROP_HEIGHT), 1022));
    V60_I(0x137997, "MOV.W #0x137A38, 52[r20]", mox_write32(own(OBJ_ANIM), BACKDROP_SPRITE_ENTRY));
    V60_I(0x137998, "MOV.W #sprite_frame_table + 16 x 1411, 6[r20]",
          mox_write32(own(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * BACKDROP_SPRITE));
    V60_I(0x137999, "MOV.H #495, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), BACKDROP_PALETTE));
    V60_JMP(0x13799A, sub_1336E5);
}

// The backdrop's frame: the palette of the first schedule pair whose
// threshold is not below frame_counter (a new palette slot when it differs
// from the current id), then the zoomed registration.
V60_ENTRY(sub_1379F2) {
    V60_I(0x1379F2, "MOV.W #0x137A24, r10", cpu.r[10] = BACKDROP_PALETTE_SCHEDULE);
    V60_I(0x1379F3, "MOVZ.HW frame_counter, r0", cpu.r[0] = mox_read16(FRAME_COUNTER));
L1379F4:
    V60_I(0x1379F4, "CMP.H r0, [r10]", v60_cmp16(mox_read16(cpu.r[10]), cpu.r[0]));
    V60_B(0x1379F5, BNL, L1379F8);
    V60_I(0x1379F6, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_BR(0x1379F7, L1379F4);
L1379F8:
    V60_I(0x1379F8, "CMP.H 2[r10], 22[r20]", v60_cmp16_mm(own(OBJ_PALETTE_ID), cpu.r[10] + 2));
    V60_B(0x1379F9, BE, L1379FD);
    V60_CALL(0x1379FA, 0x1379FB, sub_133797);
    V60_I(0x1379FB, "MOV.H 2[r10], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[10] + 2));
    V60_CALL(0x1379FC, 0x1379FD, sub_1336E5);
L1379FD:
    V60_JMP(0x1379FD, sub_132E27);
}

// One-shot figure: depth_origin = camera_y (for everything drawn after it);
// at (3936, 4096, 4032) with script 0x137EE8, handler 0x137D9C, palette id
// 456; then the figures' common set-up.
V60_ENTRY(sub_137CD5) {
    V60_I(0x137CD5, "MOV.H camera_y, depth_origin", v60_move16(DEPTH_ORIGIN, CAMERA_Y));
    place(0x137CD6, 3936, 4096, 4032);
    V60_I(0x137CDC, "MOV.W #0x137EE8, 52[r20]", mox_write32(own(OBJ_ANIM), ONE_SHOT_FIGURE_SCRIPT));
    V60_I(0x137CDD, "MOV.W #0x137D9C, 2[r20]", mox_write32(own(OBJ_HANDLER), ONE_SHOT_FIGURE_HANDLER));
    V60_I(0x137CDE, "MOV.H #456, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 456));
    V60_JMP(0x137CDF, sub_137D6A);
}

// Glowing figure: at (3944, 4096, 4037) with script 0x137F14, handler
// 0x137DAD, palette id 6, cycle index 0; then the figures' common set-up.
V60_ENTRY(sub_137D22) {
    place(0x137D22, 3944, 4096, 4037);
    V60_I(0x137D28, "MOV.W #0x137F14, 52[r20]", mox_write32(own(OBJ_ANIM), GLOWING_FIGURE_SCRIPT));
    V60_I(0x137D29, "MOV.W #0x137DAD, 2[r20]", mox_write32(own(OBJ_HANDLER), GLOWING_FIGURE_HANDLER));
    V60_I(0x137D2A, "MOV.H #6, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 6));
    V60_I(0x137D2B, "MOV.B #0, 124[r20]", mox_write8(own(FIGURE_CYCLE_INDEX), 0));
    V60_JMP(0x137D2C, sub_137D6A);
}

// The figures' common set-up: draw kind 1, class 0xFF, zoom 0x4100, frame
// timer 1, frame index 0, state 0, the palette slot, one animation step
// (which moves on to frame 1 at once) and the sprite frame with its box.
V60_ENTRY(sub_137D6A) {
    V60_I(0x137D6A, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x137D6B, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x137D6C, "MOV.H #0x4100, 28[r20]", mox_write16(own(OBJ_ZOOM), FIGURE_ZOOM));
    V60_I(0x137D6D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x137D6E, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x137D6F, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_CALL(0x137D70, 0x137D71, sub_1336E5);
    V60_CALL(0x137D71, 0x137D72, sub_133DEC);
    V60_CALL(0x137D72, 0x137D73, sub_133A26);
    V60_RET(0x137D73);
}

// The one-shot figure's frame: its animation steps until it is back at frame
// 0 and then holds; registered every frame.
V60_ENTRY(sub_137D9C) {
    V60_I(0x137D9C, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x137D9D, BE, L137D9F);
    V60_CALL(0x137D9E, 0x137D9F, sub_133DEC);
L137D9F:
    V60_JMP(0x137D9F, sub_132E27);
}

// The glowing figure's frame by state. State 0: the animation steps until it
// is back at frame 0, then state 1 with the timer at 10. State 1: every 10
// frames the next palette of figure_palette_cycle (index 1-11, then 7-11 over
// and over) with a new palette slot. Registered every frame.
V60_ENTRY(sub_137DAD) {
    V60_I(0x137DAD, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x137DAE, "JMP 0x137DAF[r0 x 3]", switch (v60_slot(0x137DAE, GLOWING_FIGURE_STATES, cpu.r[0], FIGURE_STATE_ROWS)) {
        case 0x137DAF: goto L137DAF;
        case 0x137DB2: goto L137DB2;
        default: goto L137DB5;  // state 2
    });
L137DAF:
    V60_BR(0x137DAF, L137DB5);
L137DB2:
    V60_BR(0x137DB2, L137DBC);
L137DB5:
    V60_GO(animation_once(0x137DB5, OBJ_FRAME_TIMER, 10));
L137DBC:
    V60_I(0x137DBC, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x137DBD, BNE, L137DC8);
    V60_I(0x137DBE, "MOV.B #10, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 10));
    V60_I(0x137DBF, "MOVZ.BW 124[r20], r0", cpu.r[0] = mox_read8(own(FIGURE_CYCLE_INDEX)));
    V60_I(0x137DC0, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x137DC1, "CMP.B #11, r0", v60_cmp8(cpu.r[0], 11));
    V60_B(0x137DC2, BLE, L137DC4);
    V60_I(0x137DC3, "MOV.B #7, r0", v60_set8(cpu.r[0], 7));
L137DC4:
    V60_I(0x137DC4, "MOV.B r0, 124[r20]", mox_write8(own(FIGURE_CYCLE_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x137DC5, "MOV.H figure_palette_cycle[r0 x 2], 22[r20]",
          v60_move16(own(OBJ_PALETTE_ID), FIGURE_PALETTE_CYCLE + 2 * cpu.r[0]));
    V60_CALL(0x137DC6, 0x137DC7, sub_133797);
    V60_CALL(0x137DC7, 0x137DC8, sub_1336E5);
L137DC8:
    V60_JMP(0x137DC8, sub_132E27);
}

// Sinking figure: at (4000, 4096, 3872), handler 0x137E86, script 0x137F22
// from frame 0 with the timer at 1, state 0, draw kind 1, class 0xFF, zoom
// 0x4100, palette id 503 with its slot; one animation step and the sprite
// frame with its box.
V60_ENTRY(sub_137E11) {
    place(0x137E11, 4000, 4096, 3872);
    V60_I(0x137E17, "MOV.W #0x137E86, 2[r20]", mox_write32(own(OBJ_HANDLER), SINKING_FIGURE_HANDLER));
    V60_I(0x137E18, "MOV.W #0x137F22, 52[r20]", mox_write32(own(OBJ_ANIM), SINKING_FIGURE_SCRIPT));
    V60_I(0x137E19, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x137E1A, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x137E1B, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x137E1C, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x137E1D, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x137E1E, "MOV.H #0x4100, 28[r20]", mox_write16(own(OBJ_ZOOM), FIGURE_ZOOM));
    V60_I(0x137E1F, "MOV.H #503, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 503));
    V60_CALL(0x137E20, 0x137E21, sub_1336E5);
    V60_CALL(0x137E21, 0x137E22, sub_133DEC);
    V60_CALL(0x137E22, 0x137E23, sub_133A26);
    V60_RET(0x137E23);
}

// The sinking figure's frame by state. State 0: the animation steps until it
// is back at frame 0, then state 1 with 64 frames of sinking. State 1: while
// frames are left, one less and the 16.16 height half a unit lower.
// Registered every frame.
V60_ENTRY(sub_137E86) {
    V60_I(0x137E86, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x137E87, "JMP 0x137E88[r0 x 3]", switch (v60_slot(0x137E87, SINKING_FIGURE_STATES, cpu.r[0], FIGURE_STATE_ROWS)) {
        case 0x137E88: goto L137E88;
        case 0x137E8B: goto L137E8B;
        default: goto L137E8E;  // state 2
    });
L137E88:
    V60_BR(0x137E88, L137E8E);
L137E8B:
    V60_BR(0x137E8B, L137E95);
L137E8E:
    V60_GO(animation_once(0x137E8E, FIGURE_SINK_COUNT, 64));
L137E95:
    V60_I(0x137E95, "TEST.B 57[r20]", v60_test8(mox_read8(own(FIGURE_SINK_COUNT))));
    V60_B(0x137E96, BE, L137E99);
    V60_I(0x137E97, "SUB.B #1, 57[r20]", v60_sub8_m(own(FIGURE_SINK_COUNT), 1));
    V60_I(0x137E98, "ADD.W #0x8000, 38[r20]", v60_add32_m(own(OBJ_HEIGHT), 0x8000));
L137E99:
    V60_JMP(0x137E99, sub_132E27);
}
