// The props of stage 3: the wait-and-loop prop (invisible while it waits,
// one play of its first script with a sound, then its loop script), the
// falling pieces that come to rest and end, the two-part props with a
// palette slot per part, and the single-frame prop's handler.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_130C50);
V60_EXTERN(sub_1318D7);
V60_EXTERN(sub_132F0D);
V60_EXTERN(sub_133065);
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_1336F1);
V60_EXTERN(sub_133797);
V60_EXTERN(sub_13379B);
V60_EXTERN(sub_133A26);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133B17);
V60_EXTERN(sub_133DDA);

namespace {

// Entry B's stub falling into the shared initialiser, from `entry`.
void wait_loop_init(uint32_t entry) {
    if (entry == 0x0685BE) goto L0685BE;
    V60_I(0x0685A9, "MOV.W #0x068802, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, WAIT_LOOP_SCRIPT_B));
    V60_I(0x0685AA, "MOV.W #0x06877A, r10", cpu.r[10] = WAIT_LOOP_PLACE_B);
    V60_I(0x0685AB, "MOV.B #2, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, WAIT_LOOP_LOOPING));
L0685BE:
    V60_I(0x0685BE, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, STAGE_ACTIVE));
    V60_I(0x0685BF, "MOV.W #0x068611, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, WAIT_LOOP_HANDLER));
    V60_I(0x0685C0, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x0685C1, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x0685C2, "MOV.H [r10], 32[r20]", v60_move16(cpu.r[20] + OBJ_X_INT, cpu.r[10]));
    V60_I(0x0685C3, "MOV.H 2[r10], 36[r20]", v60_move16(cpu.r[20] + OBJ_DEPTH_INT, cpu.r[10] + 2));
    V60_I(0x0685C4, "MOV.H 4[r10], 40[r20]", v60_move16(cpu.r[20] + OBJ_HEIGHT_INT, cpu.r[10] + 4));
    V60_I(0x0685C5, "MOV.H [r10], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[10]));
    V60_I(0x0685C6, "MOV.H 2[r10], 44[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_DEPTH, cpu.r[10] + 2));
    V60_I(0x0685C7, "MOV.H 4[r10], 46[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_HEIGHT, cpu.r[10] + 4));
    V60_I(0x0685C8, "MOV.H #262, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, WAIT_LOOP_PALETTE));
    V60_CALL(0x0685C9, 0x0685CA, sub_1336E5);
    V60_CALL(0x0685CA, 0x0685CB, sub_133DDA);
    V60_JMP(0x0685CB, sub_133A26);
}

// The wait-and-loop prop's handler from `entry`: the handler itself, the
// code of a state slot, or the end (which the falling pieces share).
void wait_loop_code(uint32_t entry) {
    switch (entry) {
    case 0x068611: break;
    case 0x068617: goto L068617;
    case 0x068639: goto L068639;
    case 0x06863D: goto L06863D;
    case 0x068643: goto L068643;
    default: return;
    }
    V60_I(0x068611, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x068612, BNE, L068645);
    V60_I(0x068613, "CMP.H #-64, 14[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_X), uint16_t(LEFT_BOUND)));
    V60_B(0x068614, BLE, L068617);
    V60_I(0x068615, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_JMP_AT(0x068616, v60_slot(0x068616, WAIT_LOOP_SLOTS, cpu.r[0], WAIT_LOOP_STATES));
L068617:
    V60_I(0x068617, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x068618, sub_133797);

    // State 0: invisible until +57 counts down to 0, then the first play.
L068639:
    V60_I(0x068639, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_B(0x06863A, BE, L06863C);
    V60_RET(0x06863B);
L06863C:
    V60_I(0x06863C, "MOV.B #1, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, WAIT_LOOP_PLAYING));
    // State 1: once the script is back at frame 0, the loop script and 0xA1.
L06863D:
    V60_I(0x06863D, "CMP.B #0, 60[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_FRAME_INDEX), 0));
    V60_B(0x06863E, BNE, L068643);
    V60_I(0x06863F, "MOV.B #2, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, WAIT_LOOP_LOOPING));
    V60_I(0x068640, "MOV.W #0x0687E8, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, WAIT_LOOP_SCRIPT_LOOP));
    V60_I(0x068641, "MOV.W #0xA1, r0", cpu.r[0] = WAIT_LOOP_SOUND);
    V60_CALL(0x068642, 0x068643, sub_1318D7);
    // State 2: the loop.
L068643:
    V60_CALL(0x068643, 0x068644, sub_133A86);
    V60_CALL(0x068644, 0x068645, sub_133DDA);
L068645:
    V60_JMP(0x068645, sub_132F0D);
}

// The falling pieces' handler from `entry`: the handler or a state slot's code.
void falling_code(uint32_t entry) {
    switch (entry) {
    case 0x068707: break;
    case 0x06872D: goto L06872D;
    case 0x068734: goto L068734;
    default: return;
    }
    V60_I(0x068707, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x068708, BNE, L068710);
    V60_I(0x068709, "CMP.H #-64, 14[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_X), uint16_t(LEFT_BOUND)));
    V60_I(0x06870A, "BLE 068617", {});
    if (v60_le()) {
        wait_loop_code(0x068617);
        return;
    }
    V60_I(0x06870B, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_JMP_AT(0x06870C, v60_slot(0x06870C, FALLING_SLOTS, cpu.r[0], FALLING_STATES));
L06870D:
    V60_CALL(0x06870D, 0x06870E, sub_133A86);
    V60_CALL(0x06870E, 0x06870F, sub_130C50);
    V60_CALL(0x06870F, 0x068710, sub_133DDA);
L068710:
    V60_I(0x068710, "ADD.H shake_offset, 40[r20]", v60_add16_mm(cpu.r[20] + OBJ_HEIGHT_INT, SHAKE_OFFSET));
    V60_JMP(0x068711, sub_132F0D);

    // State 0: falling until +57 counts down to 0, then at rest.
L06872D:
    V60_I(0x06872D, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_B(0x06872E, BNE, L06870D);
    V60_I(0x06872F, "MOV.B #1, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 1));
    V60_I(0x068730, "MOV.H #0, 70[r20]", mox_write16(cpu.r[20] + OBJ_VEL_X, 0));
    V60_I(0x068731, "MOV.H #0, 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, 0));
    V60_I(0x068732, "MOV.H #0, 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, 0));
    V60_I(0x068733, "MOV.W #0x068848, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, FALLING_SCRIPT_REST));
    // State 1: at rest until +58 counts down to 0, then the end.
L068734:
    V60_I(0x068734, "SUB.B #1, 58[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTDOWN, 1));
    V60_B(0x068735, BNE, L06870D);
    V60_I(0x068736, "BR 068617", {});
    wait_loop_code(0x068617);
}

// The two-part props' handlers from `entry`, with their shared end.
void two_part_code(uint32_t entry) {
    switch (entry) {
    case 0x068932: break;
    case 0x068950: goto L068950;
    default: return;
    }
    V60_I(0x068932, "CMP.H #-128, 14[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_X), uint16_t(LEFT_BOUND_WIDE)));
    V60_B(0x068933, BLE, L068938);
    V60_CALL(0x068934, 0x068935, sub_133B17);
    V60_CALL(0x068935, 0x068936, sub_133065);
    V60_I(0x068936, "ADD.H shake_offset, 12[r20]", v60_add16_mm(cpu.r[20] + OBJ_SCREEN_Y, SHAKE_OFFSET));
    V60_RET(0x068937);
L068938:
    V60_I(0x068938, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_CALL(0x068939, 0x06893A, sub_133797);
    V60_I(0x06893A, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT));
    V60_JMP(0x06893B, sub_13379B);

L068950:
    V60_I(0x068950, "CMP.H #-128, 14[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_X), uint16_t(LEFT_BOUND_WIDE)));
    V60_B(0x068951, BLE, L068938);
    V60_CALL(0x068952, 0x068953, sub_133A86);
    V60_CALL(0x068953, 0x068954, sub_133B17);
    V60_I(0x068954, "ADD.H shake_offset, 40[r20]", v60_add16_mm(cpu.r[20] + OBJ_HEIGHT_INT, SHAKE_OFFSET));
    V60_JMP(0x068955, sub_132F0D);
}

}  // namespace

// Wait-and-loop prop, entry A in r20: its first script, the place at
// 0x068774, state 0 and a wait of 120 frames; the shared initialiser.
V60_ENTRY(sub_06858C) {
    V60_I(0x06858C, "MOV.W #0x068780, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, WAIT_LOOP_SCRIPT_A));
    V60_I(0x06858D, "MOV.W #0x068774, r10", cpu.r[10] = WAIT_LOOP_PLACE_A);
    V60_I(0x06858E, "MOV.B #0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, WAIT_LOOP_WAITING));
    V60_I(0x06858F, "MOV.B #120, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, WAIT_LOOP_WAIT));
    V60_I(0x068590, "BR 0685BE", wait_loop_init(0x0685BE));
}

// Wait-and-loop prop, entry B in r20: its script, the place at 0x06877A,
// state 2 (looping from the start); falls into the shared initialiser.
V60_ENTRY(sub_0685A9) { wait_loop_init(0x0685A9); }

// The wait-and-loop prop's initialiser, r10 = x, depth, height: active with
// its handler, at the place (saved the same), palette 262, the first
// animation step and the body box. Changes r10 and what those change.
V60_ENTRY(sub_0685BE) { wait_loop_init(0x0685BE); }

// The wait-and-loop prop's frame: held shown while a screen-wide attack
// runs; ends at screen x -64 or less; else its state's slot.
V60_ENTRY(sub_068611) { wait_loop_code(0x068611); }

// Its state slots: wait, first play, loop.
V60_ENTRY(sub_068630) { V60_I(0x068630, "BR 068639", wait_loop_code(0x068639)); }
V60_ENTRY(sub_068633) { V60_I(0x068633, "BR 06863D", wait_loop_code(0x06863D)); }
V60_ENTRY(sub_068636) { V60_I(0x068636, "BR 068643", wait_loop_code(0x068643)); }

// Falling piece r8 = k (1-3) in r20: its entry of 0x06881C gives the place
// (saved the same) and the frames of falling (+57) and of rest (+58); it
// falls leftwards and down at 4 pixels a frame; palette 262, the first
// animation step and the body box. Changes r10 and what those change; r8
// stays for the caller's loop over the pieces.
V60_ENTRY(sub_068679) {
    V60_I(0x068679, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, STAGE_ACTIVE));
    V60_I(0x06867A, "MOV.W #0x068707, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FALLING_HANDLER));
    V60_I(0x06867B, "MOV.W #0x068834, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, FALLING_SCRIPT));
    V60_I(0x06867C, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x06867D, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x06867E, "MOV.B #0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 0));
    V60_I(0x06867F, "MOVEA.W 0x068814[r8 x 8], r10", cpu.r[10] = FALLING_ENTRIES - FALLING_ENTRY_SIZE + FALLING_ENTRY_SIZE * cpu.r[8]);
    V60_I(0x068680, "MOV.H [r10], 32[r20]", v60_move16(cpu.r[20] + OBJ_X_INT, cpu.r[10]));
    V60_I(0x068681, "MOV.H 2[r10], 36[r20]", v60_move16(cpu.r[20] + OBJ_DEPTH_INT, cpu.r[10] + 2));
    V60_I(0x068682, "MOV.H 4[r10], 40[r20]", v60_move16(cpu.r[20] + OBJ_HEIGHT_INT, cpu.r[10] + 4));
    V60_I(0x068683, "MOV.H [r10], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[10]));
    V60_I(0x068684, "MOV.H 2[r10], 44[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_DEPTH, cpu.r[10] + 2));
    V60_I(0x068685, "MOV.H 4[r10], 46[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_HEIGHT, cpu.r[10] + 4));
    V60_I(0x068686, "MOV.B 6[r10], 57[r20]", v60_move8(cpu.r[20] + OBJ_COUNTER, cpu.r[10] + 6));
    V60_I(0x068687, "MOV.B 7[r10], 58[r20]", v60_move8(cpu.r[20] + OBJ_COUNTDOWN, cpu.r[10] + 7));
    V60_I(0x068688, "MOV.H #0xFC00, 70[r20]", mox_write16(cpu.r[20] + OBJ_VEL_X, FALLING_VEL_X));
    V60_I(0x068689, "MOV.H #0, 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, 0));
    V60_I(0x06868A, "MOV.H #1024, 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, FALLING_VEL_HEIGHT));
    V60_I(0x06868B, "MOV.H #262, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, WAIT_LOOP_PALETTE));
    V60_CALL(0x06868C, 0x06868D, sub_1336E5);
    V60_CALL(0x06868D, 0x06868E, sub_133DDA);
    V60_JMP(0x06868E, sub_133A26);
}

// A falling piece's frame: held shown (shaken) while a screen-wide attack
// runs; ends at screen x -64 or less (the wait-and-loop prop's end); else
// its state's slot, then motion, animation and the shaken display.
V60_ENTRY(sub_068707) { falling_code(0x068707); }

// Its state slots: falling, at rest.
V60_ENTRY(sub_068727) { V60_I(0x068727, "BR 06872D", falling_code(0x06872D)); }
V60_ENTRY(sub_06872A) { V60_I(0x06872A, "BR 068734", falling_code(0x068734)); }

// Two-part prop in r20: active at (0x1854, 0x1148, 0x1078), its anim_script,
// palette 266 and palette 249 for the second part, each with its slot; the
// first animation step and the body box.
V60_ENTRY(sub_06885C) {
    V60_I(0x06885C, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, STAGE_ACTIVE));
    V60_I(0x06885D, "MOV.W #0x068932, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, TWO_PART_HANDLER));
    V60_I(0x06885E, "MOV.W #0x068988, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, TWO_PART_SCRIPT));
    V60_I(0x06885F, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x068860, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x068861, "MOV.H #0x1854, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, TWO_PART_X));
    V60_I(0x068862, "MOV.H #0x1148, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, TWO_PART_DEPTH));
    V60_I(0x068863, "MOV.H #0x1078, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, TWO_PART_HEIGHT));
    V60_I(0x068864, "MOV.H #266, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, TWO_PART_PALETTE));
    V60_CALL(0x068865, 0x068866, sub_1336E5);
    V60_I(0x068866, "MOV.H #249, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, TWO_PART_PALETTE_2));
    V60_I(0x068867, "MOV.W #249, r0", cpu.r[0] = TWO_PART_PALETTE_2);
    V60_CALL(0x068868, 0x068869, sub_1336F1);
    V60_I(0x068869, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_CALL(0x06886A, 0x06886B, sub_133B17);
    V60_JMP(0x06886B, sub_133A26);
}

// The two-part prop's frame: ends with both palette references dropped at
// screen x -128 or less; else its animation step and the display, shaken
// on screen. No hold test.
V60_ENTRY(sub_068932) { two_part_code(0x068932); }

// The second two-part prop's frame: the same end (shared); else the
// position from its snapshot, the animation step and the display at depth
// 1 with the height shaken. No hold test.
V60_ENTRY(sub_068950) { two_part_code(0x068950); }

// The single-frame prop's frame: ends at screen x -64 or less; else shown,
// shaken on screen, never stepped again. No hold test.
V60_ENTRY(sub_0689FE) {
    V60_I(0x0689FE, "CMP.H #-64, 14[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_X), uint16_t(LEFT_BOUND)));
    V60_B(0x0689FF, BLE, L068A03);
    V60_CALL(0x068A00, 0x068A01, sub_133065);
    V60_I(0x068A01, "ADD.H shake_offset, 12[r20]", v60_add16_mm(cpu.r[20] + OBJ_SCREEN_Y, SHAKE_OFFSET));
    V60_RET(0x068A02);
L068A03:
    V60_I(0x068A03, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x068A04, sub_133797);
}
