// Props of stages 9 and 10: the three lit props that switch the shadow style
// while they exist, the fixed prop, and the cycling and waking props, which
// stay hidden until the camera reaches them. Each record comes from the
// small pool; a prop ends with flags 0 and its palette slot dropped.
#include "game/stage/stage.h"
#include "runtime/kit.h"

#include <utility>

using namespace stage;

V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_068473);  // burst of four zoomed pieces at r20's position
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132F0D);  // display at depth 1
V60_EXTERN(sub_133065);  // display, camera-relative
V60_EXTERN(sub_133797);  // drop the palette slot
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133A86);  // position from the saved one
V60_EXTERN(sub_133DDA);  // simple animation step with the ground shake
V60_EXTERN(sub_133DEC);  // simple animation step

V60_EXTERN(sub_069CD3);
V60_EXTERN(sub_069D58);
V60_EXTERN(sub_069E4E);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A small-pool record for the initialiser, r19 and r20 exchanged around
// its call so that the caller keeps its r20; none free: nothing made. Seven
// instructions from pc.
void take_and_start(uint32_t pc, v60_code initialiser) {
    V60_CALL(pc, pc + 1, sub_06980C);
    V60_I(pc + 1, "BC pc + 3", {});
    if (!v60_c()) V60_RET(pc + 2);
    V60_I(pc + 3, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL(pc + 4, pc + 5, initialiser);
    V60_I(pc + 5, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_RET(pc + 6);
}

// The end of a prop: flags 0, then the palette slot dropped, whose return
// ends the handler. Two instructions from pc.
[[nodiscard]] bool end_prop(uint32_t pc) {
    V60_I(pc, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_HJMP(pc + 1, sub_133797);
}

// The cycling and waking props' handlers: below screen x -64 the prop
// ends; otherwise the jump through the state slots at `table`. Six
// instructions from pc.
[[nodiscard]] bool left_edge_or_state(uint32_t pc, uint32_t table, uint32_t slots) {
    V60_I(pc, "CMP.H #-64, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), uint16_t(LEFT_BOUND)));
    V60_I(pc + 1, "BGE pc + 4", {});
    if (v60_lt()) V60_HGO(end_prop(pc + 2));
    V60_I(pc + 4, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_HJMP_AT(pc + 5, v60_slot(pc + 5, table, cpu.r[0], slots));
}

// The shown frame of the cycling and waking props: the saved position back,
// one script step, the shake on the height and the display at depth 1.
// Four instructions from pc.
void shown_frame(uint32_t pc) {
    V60_CALL(pc, pc + 1, sub_133A86);
    V60_CALL(pc + 1, pc + 2, sub_133DEC);
    V60_I(pc + 2, "ADD.H shake_offset, 40[r20]", v60_add16_mm(own(OBJ_HEIGHT_INT), SHAKE_OFFSET));
    V60_JMP(pc + 3, sub_132F0D);
}

// The start of a prop hidden until the camera reaches it: flags, handler,
// script, frame timer 1, position, palette id and its slot, one step of
// the stepper given, the body box. Eleven instructions from pc.
struct hidden_prop {
    uint32_t handler, anim;
    uint16_t x, depth, height, palette;
};
void waking_prop_start(uint32_t pc, const hidden_prop &p, v60_code stepper) {
    V60_I(pc, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(pc + 1, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), p.handler));
    V60_I(pc + 2, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), p.anim));
    V60_I(pc + 3, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 4, "MOV.H #x, 32[r20]", mox_write16(own(OBJ_X_INT), p.x));
    V60_I(pc + 5, "MOV.H #depth, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), p.depth));
    V60_I(pc + 6, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), p.height));
    V60_I(pc + 7, "MOV.H #palette, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), p.palette));
    V60_CALL(pc + 8, pc + 9, sub_1336E5);
    V60_CALL(pc + 9, pc + 10, stepper);
    V60_JMP(pc + 10, sub_133A26);
}

// The cycling prop's handler from the entry given: the handler itself or
// the code of one of its state slots.
enum : uint32_t {
    CYCLING_START = 0x069DA3,
    CYCLING_HIDDEN = 0x069DC8,
    CYCLING_SHOWN = 0x069DD0,
    CYCLING_PALETTES = 0x069DD5,
    CYCLING_FRAME = 0x069DE2,
};

void cycling_prop(uint32_t entry) {
    switch (entry) {
    case CYCLING_HIDDEN: goto L069DC8;
    case CYCLING_SHOWN: goto L069DD0;
    case CYCLING_PALETTES: goto L069DD5;
    case CYCLING_FRAME: goto L069DE2;
    default: break;
    }
    V60_GO(left_edge_or_state(0x069DA3, CYCLING_PROP_STATES, CYCLING_PROP_SLOTS));
L069DC8:
    // State 0: hidden until the camera reaches 5264; then the burst and the
    // sound.
    V60_I(0x069DC8, "CMP.H #5264, camera_x", v60_cmp16(mox_read16(CAMERA_X), CYCLING_PROP_WAKE_X));
    V60_B(0x069DC9, BGE, L069DCB);
    V60_RET(0x069DCA);
L069DCB:
    V60_I(0x069DCB, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_CALL(0x069DCC, 0x069DCD, sub_068473);
    V60_I(0x069DCD, "MOV.B #200, r0", v60_set8(cpu.r[0], WAKE_SOUND));
    V60_CALL(0x069DCE, 0x069DCF, sub_1318D7);
    V60_BR(0x069DCF, L069DE2);
L069DD0:
    // State 1: shown until the camera reaches 5376; then the palette steps
    // start in this frame.
    V60_I(0x069DD0, "CMP.H #5376, camera_x", v60_cmp16(mox_read16(CAMERA_X), CYCLING_PROP_CYCLE_X));
    V60_B(0x069DD1, BLT, L069DE2);
    V60_I(0x069DD2, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
    V60_I(0x069DD3, "MOV.B #30, 57[r20]", mox_write8(own(CYCLING_PROP_COUNTDOWN), CYCLING_PROP_DELAY));
    V60_I(0x069DD4, "MOV.B #0, 58[r20]", mox_write8(own(CYCLING_PROP_INDEX), 0));
L069DD5:
    // State 2: every 30 frames the next of palette ids 1-7; state 3 after
    // the last.
    V60_I(0x069DD5, "SUB.B #1, 57[r20]", v60_sub8_m(own(CYCLING_PROP_COUNTDOWN), 1));
    V60_B(0x069DD6, BNE, L069DE2);
    V60_I(0x069DD7, "MOV.B #30, 57[r20]", mox_write8(own(CYCLING_PROP_COUNTDOWN), CYCLING_PROP_DELAY));
    V60_I(0x069DD8, "MOVZ.BW 58[r20], r0", cpu.r[0] = mox_read8(own(CYCLING_PROP_INDEX)));
    V60_I(0x069DD9, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x069DDA, "CMP.W #8, r0", v60_cmp32(cpu.r[0], CYCLING_PROP_PALETTE_COUNT));
    V60_B(0x069DDB, BGE, L069DE1);
    V60_I(0x069DDC, "MOV.B r0, 58[r20]", mox_write8(own(CYCLING_PROP_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x069DDD, "MOV.H 0x069EF2[r0 x 2], 22[r20]",
          v60_move16(own(OBJ_PALETTE_ID), CYCLING_PROP_PALETTES + 2 * cpu.r[0]));
    V60_CALL(0x069DDE, 0x069DDF, sub_133797);
    V60_CALL(0x069DDF, 0x069DE0, sub_1336E5);
    V60_BR(0x069DE0, L069DE2);
L069DE1:
    V60_I(0x069DE1, "MOV.B #3, 61[r20]", mox_write8(own(OBJ_STATE), 3));
L069DE2:
    // State 3, and the end of the others: shown.
    shown_frame(0x069DE2);
}

// The waking prop's handler from the entry given.
enum : uint32_t { WAKING_START = 0x069E99, WAKING_HIDDEN = 0x069EB8, WAKING_FRAME = 0x069EBE };

void waking_prop(uint32_t entry) {
    switch (entry) {
    case WAKING_HIDDEN: goto L069EB8;
    case WAKING_FRAME: goto L069EBE;
    default: break;
    }
    V60_GO(left_edge_or_state(0x069E99, WAKING_PROP_STATES, WAKING_PROP_SLOTS));
L069EB8:
    // State 0: hidden until the camera reaches 5200; then the sound.
    V60_I(0x069EB8, "CMP.H #5200, camera_x", v60_cmp16(mox_read16(CAMERA_X), WAKING_PROP_WAKE_X));
    V60_B(0x069EB9, BGE, L069EBB);
    V60_RET(0x069EBA);
L069EBB:
    V60_I(0x069EBB, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_I(0x069EBC, "MOV.B #200, r0", v60_set8(cpu.r[0], WAKE_SOUND));
    V60_CALL(0x069EBD, 0x069EBE, sub_1318D7);
L069EBE:
    // State 1: shown.
    shown_frame(0x069EBE);
}

}  // namespace

// Lit prop r20, r8 = 1-3: script, palette id and height from record r8 - 1
// of 0x069A25, at x 4256, depth 4288; its palette slot, one script step and
// the body box. Keeps r8, the stage set-up's count.
V60_ENTRY(sub_0699AE) {
    V60_I(0x0699AE, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x0699AF, "MOV.W #0x069A06, 2[r20]", mox_write32(own(OBJ_HANDLER), LIT_PROP_HANDLER));
    V60_I(0x0699B0, "MOV.W r8, r10", cpu.r[10] = cpu.r[8]);
    V60_I(0x0699B1, "SHL.W #3, r10", v60_shl32_r(cpu.r[10], 3));
    V60_I(0x0699B2, "ADD.W #0x069A1D, r10", v60_add32_r(cpu.r[10], LIT_PROP_RECORDS - LIT_PROP_RECORD_SIZE));
    V60_I(0x0699B3, "MOV.W [r10], 52[r20]", v60_move32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x0699B4, "MOV.H 4[r10], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[10] + 4));
    V60_I(0x0699B5, "MOV.H 6[r10], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[10] + 6));
    V60_I(0x0699B6, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x0699B7, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0699B8, "MOV.H #4256, 32[r20]", mox_write16(own(OBJ_X_INT), LIT_PROP_X));
    V60_I(0x0699B9, "MOV.H #4288, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), LIT_PROP_DEPTH));
    V60_CALL(0x0699BA, 0x0699BB, sub_1336E5);
    V60_CALL(0x0699BB, 0x0699BC, sub_133DEC);
    V60_JMP(0x0699BC, sub_133A26);
}

// Lit prop's handler: at screen x -64 or less the shadow style back to 0
// and the prop ends; otherwise displayed at depth 1, its first frame kept.
V60_ENTRY(sub_069A06) {
    V60_I(0x069A06, "CMP.H #-64, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), uint16_t(LEFT_BOUND)));
    V60_B(0x069A07, BGT, L069A0B);
    V60_I(0x069A08, "MOV.B #0, shadow_style", mox_write8(SHADOW_STYLE, 0));
    V60_GO(end_prop(0x069A09));
L069A0B:
    V60_JMP(0x069A0B, sub_132F0D);
}

// Stage 10's fixed prop on a small-pool record (r20 = the record); none
// free: nothing.
V60_ENTRY(sub_069CC4) {
    V60_CALL(0x069CC4, 0x069CC5, sub_06980C);
    V60_B(0x069CC5, BC, L069CC7);
    V60_RET(0x069CC6);
L069CC7:
    V60_I(0x069CC7, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL(0x069CC8, 0x069CC9, sub_069CD3);
    V60_RET(0x069CC9);
}

// Fixed prop r20: sprite 1206 at (4656, 4278, 4096), palette id 362 and its
// slot, the body box.
V60_ENTRY(sub_069CD3) {
    V60_I(0x069CD3, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x069CD4, "MOV.W #0x069D23, 2[r20]", mox_write32(own(OBJ_HANDLER), STAGE10_PROP_HANDLER));
    V60_I(0x069CD5, "MOV.H #1206, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), STAGE10_PROP_SPRITE));
    V60_I(0x069CD6, "MOV.W #0x16370C, 6[r20]",
          mox_write32(own(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * STAGE10_PROP_SPRITE));
    V60_I(0x069CD7, "MOV.H #4656, 32[r20]", mox_write16(own(OBJ_X_INT), STAGE10_PROP_X));
    V60_I(0x069CD8, "MOV.H #4278, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), STAGE10_PROP_DEPTH));
    V60_I(0x069CD9, "MOV.H #4096, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), STAGE10_PROP_HEIGHT));
    V60_I(0x069CDA, "MOV.H #362, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), STAGE10_PROP_PALETTE));
    V60_CALL(0x069CDB, 0x069CDC, sub_1336E5);
    V60_JMP(0x069CDC, sub_133A26);
}

// Fixed prop's handler: below screen x -64 it ends; otherwise displayed.
V60_ENTRY(sub_069D23) {
    V60_I(0x069D23, "CMP.H #-64, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), uint16_t(LEFT_BOUND)));
    V60_B(0x069D24, BGE, L069D27);
    V60_GO(end_prop(0x069D25));
L069D27:
    V60_JMP(0x069D27, sub_133065);
}

// Stage 9's cycling prop on a small-pool record; the caller keeps its r20.
V60_ENTRY(sub_069D33) { take_and_start(0x069D33, sub_069D58); }

// Stage 10's waking prop on a small-pool record; the caller keeps its r20.
V60_ENTRY(sub_069D46) { take_and_start(0x069D46, sub_069E4E); }

// Cycling prop r20: script 0x069EEA at (5496, 4336, 4048), palette id 344
// and its slot, one script step, the body box.
V60_ENTRY(sub_069D58) {
    waking_prop_start(0x069D58, {CYCLING_PROP_HANDLER, CYCLING_PROP_SCRIPT, CYCLING_PROP_X, CYCLING_PROP_DEPTH,
                                 CYCLING_PROP_HEIGHT, CYCLING_PROP_PALETTE},
                      sub_133DEC);
}

// Cycling prop's handler: below screen x -64 it ends; otherwise its state
// through the four slots at 0x069DBC.
V60_ENTRY(sub_069DA3) { cycling_prop(CYCLING_START); }

// Cycling prop, state 0: hidden until camera x 5264.
V60_ENTRY(sub_069DBC) { V60_I(0x069DBC, "BR 069DC8", cycling_prop(CYCLING_HIDDEN)); }
// State 1: shown until camera x 5376.
V60_ENTRY(sub_069DBF) { V60_I(0x069DBF, "BR 069DD0", cycling_prop(CYCLING_SHOWN)); }
// State 2: the palette steps.
V60_ENTRY(sub_069DC2) { V60_I(0x069DC2, "BR 069DD5", cycling_prop(CYCLING_PALETTES)); }
// State 3: shown with the last palette.
V60_ENTRY(sub_069DC5) { V60_I(0x069DC5, "BR 069DE2", cycling_prop(CYCLING_FRAME)); }

// Waking prop r20: script 0x069F02 at (5408, 4280, 4096), palette id 368
// and its slot, one script step with the ground shake, the body box.
V60_ENTRY(sub_069E4E) {
    waking_prop_start(0x069E4E, {WAKING_PROP_HANDLER, WAKING_PROP_SCRIPT, WAKING_PROP_X, WAKING_PROP_DEPTH,
                                 WAKING_PROP_HEIGHT, WAKING_PROP_PALETTE},
                      sub_133DDA);
}

// Waking prop's handler: below screen x -64 it ends; otherwise its state
// through the two slots at 0x069EB2.
V60_ENTRY(sub_069E99) { waking_prop(WAKING_START); }

// Waking prop, state 0: hidden until camera x 5200.
V60_ENTRY(sub_069EB2) { V60_I(0x069EB2, "BR 069EB8", waking_prop(WAKING_HIDDEN)); }
// State 1: shown.
V60_ENTRY(sub_069EB5) { V60_I(0x069EB5, "BR 069EBE", waking_prop(WAKING_FRAME)); }
