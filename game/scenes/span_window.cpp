// The span window: its initialiser, its frame (the switches on and off in
// eight shape steps, two frames each, with their palette animations and
// stage event flags), the span writer that fills the line tables and clip
// window 2 from a shape, and the palette animation starts.
#include "game/scenes/palette_blocks.h"
#include "game/scenes/span_window.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_135A79);  // span writer (below)
V60_EXTERN(sub_13647C);  // switching on's palette animation (below)
V60_EXTERN(sub_1364A3);  // switching off's (below)
V60_EXTERN(sub_1364C8);  // palette animation start (below)

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// Clip window 2 emptied and the register copy requested, then RET: four
// instructions.
void empty_window(uint32_t pc) {
    V60_I(pc, "MOV.H #255, 0x20B072", mox_write16(CLIP2_TOP, 255));
    V60_I(pc + 1, "MOV.H #0, 0x20B076", mox_write16(CLIP2_BOTTOM, 0));
    V60_I(pc + 2, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    V60_RET(pc + 3);
}

// A switch's start: the state, the step's two frames and the palette
// animation, then the stage event flag: four instructions.
[[nodiscard]] bool switch_start(uint32_t pc, uint8_t state, v60_code animation, uint8_t flag) {
    V60_I(pc, "MOV.B #state, 62[r20]", mox_write8(own(SPAN_STATE), state));
    V60_I(pc + 1, "MOV.B #2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), SPAN_STEP_FRAMES));
    V60_HCALL(pc + 2, pc + 3, animation);
    V60_I(pc + 3, "OR.B #flag, stage_event_flags", v60_or8_m(STAGE_EVENT_FLAGS, flag));
    return true;
}

// A palette animation's records, set and count for a switch, by stage: ten
// instructions, the last the jump to the start.
void switch_animation(uint32_t pc, uint32_t records_26, uint8_t set_26, uint32_t records, uint8_t set) {
    V60_I(pc, "CMP.B #26, stage_number", v60_cmp8_m(STAGE_NUMBER, SPAN_OWN_STAGE));
    V60_I(pc + 1, "BNE pc + 6", {});
    if (v60_e()) {
        V60_I(pc + 2, "MOV.W #records_26, r11", cpu.r[11] = records_26);
        V60_I(pc + 3, "MOV.W #set_26, r0", cpu.r[0] = set_26);
        V60_I(pc + 4, "MOV.W #5, r1", cpu.r[1] = SPAN_RECORDS_26);
        V60_I(pc + 5, "BR pc + 9", {});
    } else {
        V60_I(pc + 6, "MOV.W #records, r11", cpu.r[11] = records);
        V60_I(pc + 7, "MOV.W #set, r0", cpu.r[0] = set);
        V60_I(pc + 8, "MOV.W #7, r1", cpu.r[1] = SPAN_RECORDS);
    }
    V60_JMP(pc + 9, sub_1364C8);
}

}  // namespace

// The span window in slot r20: state 0, active with its handler, clip window
// 2 from line 0 to 160, shape index, step frames and window state 0.
V60_ENTRY(sub_135998) {
    V60_I(0x135998, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x135999, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x13599A, "MOV.W #0x1359CA, 2[r20]", mox_write32(own(OBJ_HANDLER), SPAN_WINDOW_HANDLER));
    V60_I(0x13599B, "MOV.H #0, 0x20B072", mox_write16(CLIP2_TOP, 0));
    V60_I(0x13599C, "MOV.H #160, 0x20B076", mox_write16(CLIP2_BOTTOM, SPAN_HALF_HEIGHT));
    V60_I(0x13599D, "MOV.B #0, 60[r20]", mox_write8(own(SPAN_SHAPE), 0));
    V60_I(0x13599E, "MOV.B #0, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 0));
    V60_I(0x13599F, "MOV.B #0, 62[r20]", mox_write8(own(SPAN_STATE), 0));
    V60_RET(0x1359A0);
}

// The span window's frame: this frame's centre (r7 line, r6 column) and the
// next frame's copied back; then by the request and the request at the last
// span write: a rising request starts switching on, a falling one switching
// off, each from the current shape index; while on or off, the index steps
// every second frame (on: up to 7, then the window on; off: down to 0, then
// the window off, emptied at once); a window fully on or off keeps clip
// window 2 empty. Changes r0-r7 and r10-r14.
V60_ENTRY(sub_1359CA) {
    V60_I(0x1359CA, "MOV.H 32[r20], r7", v60_set16(cpu.r[7], mox_read16(own(OBJ_X_INT))));
    V60_I(0x1359CB, "MOV.H 36[r20], r6", v60_set16(cpu.r[6], mox_read16(own(OBJ_DEPTH_INT))));
    V60_I(0x1359CC, "MOV.H 64[r20], 32[r20]", v60_move16(own(OBJ_X_INT), own(OBJ_PREV_X)));
    V60_I(0x1359CD, "MOV.H 66[r20], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), own(OBJ_PREV_DEPTH)));
    V60_I(0x1359CE, "TEST.B 126[r20]", v60_test8(mox_read8(own(SPAN_REQUEST))));
    V60_B(0x1359CF, BE, L1359E4);
    V60_I(0x1359D0, "TEST.B 127[r20]", v60_test8(mox_read8(own(SPAN_REQUEST_SEEN))));
    V60_B(0x1359D1, BNE, L1359D9);
    V60_GO(switch_start(0x1359D2, 1, sub_13647C, SPAN_SWITCHING_ON));
    V60_JMP(0x1359D6, sub_135A79);
L1359D9:
    V60_I(0x1359D9, "CMP.B #2, 62[r20]", v60_cmp8_m(own(SPAN_STATE), 2));
    V60_B(0x1359DA, BE, L1359F7);
    V60_I(0x1359DB, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x1359DC, BNE, L1359E3);
    V60_I(0x1359DD, "MOV.B #2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), SPAN_STEP_FRAMES));
    V60_I(0x1359DE, "ADD.B #1, 60[r20]", v60_add8_m(own(SPAN_SHAPE), 1));
    V60_I(0x1359DF, "CMP.B #7, 60[r20]", v60_cmp8_m(own(SPAN_SHAPE), SPAN_LAST_SHAPE));
    V60_B(0x1359E0, BNE, L1359E3);
    V60_I(0x1359E1, "MOV.B #2, 62[r20]", mox_write8(own(SPAN_STATE), 2));
    V60_I(0x1359E2, "AND.B #0xF7, stage_event_flags", v60_and8_m(STAGE_EVENT_FLAGS, uint8_t(~SPAN_SWITCHING_ON)));
L1359E3:
    V60_JMP(0x1359E3, sub_135A79);
L1359E4:
    V60_I(0x1359E4, "TEST.B 127[r20]", v60_test8(mox_read8(own(SPAN_REQUEST_SEEN))));
    V60_B(0x1359E5, BE, L1359EC);
    V60_GO(switch_start(0x1359E6, 3, sub_1364A3, SPAN_SWITCHING_OFF));
    V60_JMP(0x1359EA, sub_135A79);
L1359EC:
    V60_I(0x1359EC, "TEST.B 62[r20]", v60_test8(mox_read8(own(SPAN_STATE))));
    V60_B(0x1359ED, BE, L1359F7);
    V60_I(0x1359EE, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x1359EF, BNE, L1359F6);
    V60_I(0x1359F0, "MOV.B #2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), SPAN_STEP_FRAMES));
    V60_I(0x1359F1, "SUB.B #1, 60[r20]", v60_sub8_m(own(SPAN_SHAPE), 1));
    V60_B(0x1359F2, BNE, L1359F6);
    V60_I(0x1359F3, "MOV.B #0, 62[r20]", mox_write8(own(SPAN_STATE), 0));
    V60_I(0x1359F4, "AND.B #0xEF, stage_event_flags", v60_and8_m(STAGE_EVENT_FLAGS, uint8_t(~SPAN_SWITCHING_OFF)));
    V60_BR(0x1359F5, L1359F7);
L1359F6:
    V60_JMP(0x1359F6, sub_135A79);
L1359F7:
    empty_window(0x1359F7);
}

// The span writer: shape index +60 of r20 around the centre line r7 and
// column r6 (signed halfwords): clip window 2 from 160 lines above the centre
// to 159 below, within lines 0-255 (empty when the window lies wholly off
// them); then for each half-width w of the shape the spans (xc - w, xc + w),
// at least 0 and at most 511 (511/0 when there is none), on the rows above
// and below the centre that fall in lines 0-223; the request is then seen.
// Changes r0-r5 and r10-r14.
V60_ENTRY(sub_135A79) {
    V60_I(0x135A79, "MOV.H r7, r0", v60_set16(cpu.r[0], cpu.r[7]));
    V60_I(0x135A7A, "SUB.H #160, r0", v60_sub16_r(cpu.r[0], SPAN_HALF_HEIGHT));
    V60_B(0x135A7B, BGE, L135A7D);
    V60_I(0x135A7C, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
L135A7D:
    V60_I(0x135A7D, "CMP.H #255, r0", v60_cmp16(cpu.r[0], 255));
    V60_B(0x135A7E, BGT, L135A86);
    V60_I(0x135A7F, "MOV.H r7, r1", v60_set16(cpu.r[1], cpu.r[7]));
    V60_I(0x135A80, "ADD.H #159, r1", v60_add16_r(cpu.r[1], SPAN_HALF_HEIGHT - 1));
    V60_B(0x135A81, BLT, L135A86);
    V60_I(0x135A82, "CMP.H #255, r1", v60_cmp16(cpu.r[1], 255));
    V60_B(0x135A83, BLE, L135A88);
    V60_I(0x135A84, "MOV.H #255, r1", v60_set16(cpu.r[1], 255));
    V60_BR(0x135A85, L135A88);
L135A86:
    V60_I(0x135A86, "MOV.H #255, r0", v60_set16(cpu.r[0], 255));
    V60_I(0x135A87, "MOV.H #0, r1", v60_set16(cpu.r[1], 0));
L135A88:
    V60_I(0x135A88, "MOV.H r0, 0x20B072", mox_write16(CLIP2_TOP, uint16_t(cpu.r[0])));
    V60_I(0x135A89, "MOV.H r1, 0x20B076", mox_write16(CLIP2_BOTTOM, uint16_t(cpu.r[1])));
    V60_I(0x135A8A, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    // The line pointers: upper rows from line yc - 160 down, lower rows
    // from line yc + 160 up.
    V60_I(0x135A8B, "MOVS.HW r7, r10", cpu.r[10] = v60_sx16(cpu.r[7]));
    V60_I(0x135A8C, "SUB.W #160, r10", v60_sub32_r(cpu.r[10], SPAN_HALF_HEIGHT));
    V60_I(0x135A8D, "SHL.W #1, r10", v60_shl32_r(cpu.r[10], 1));
    V60_I(0x135A8E, "ADD.W #0x31B800, r10", v60_add32_r(cpu.r[10], LINE_SPAN_LEFT));
    V60_I(0x135A8F, "MOVEA.W 1024[r10], r11", cpu.r[11] = cpu.r[10] + (LINE_SPAN_RIGHT - LINE_SPAN_LEFT));
    V60_I(0x135A90, "MOVEA.W 640[r10], r12", cpu.r[12] = cpu.r[10] + 4 * SPAN_HALF_HEIGHT);
    V60_I(0x135A91, "MOVEA.W 1664[r10], r13", cpu.r[13] = cpu.r[10] + (LINE_SPAN_RIGHT - LINE_SPAN_LEFT) + 4 * SPAN_HALF_HEIGHT);
    V60_I(0x135A92, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(SPAN_SHAPE)));
    V60_I(0x135A93, "MOV.W 0x135B8E[r0 x 4], r14", cpu.r[14] = mox_read32(SPAN_SHAPE_TABLE + 4 * cpu.r[0]));
    V60_I(0x135A94, "MOVZ.HW [r14+], r2", cpu.r[2] = mox_read16(v60_post(14, 2)));
    V60_I(0x135A95, "MOVS.HW r7, r4", cpu.r[4] = v60_sx16(cpu.r[7]));
    V60_I(0x135A96, "SUB.W r2, r4", v60_sub32_r(cpu.r[4], cpu.r[2]));
    V60_I(0x135A97, "MOVS.HW r7, r5", cpu.r[5] = v60_sx16(cpu.r[7]));
    V60_I(0x135A98, "ADD.W r2, r5", v60_add32_r(cpu.r[5], cpu.r[2]));
L135A99:
    V60_I(0x135A99, "MOVZ.HW [r14+], r3", cpu.r[3] = mox_read16(v60_post(14, 2)));
    V60_I(0x135A9A, "MOV.H r6, r0", v60_set16(cpu.r[0], cpu.r[6]));
    V60_I(0x135A9B, "SUB.H r3, r0", v60_sub16_r(cpu.r[0], cpu.r[3]));
    V60_B(0x135A9C, BGE, L135A9E);
    V60_I(0x135A9D, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
L135A9E:
    V60_I(0x135A9E, "CMP.H #512, r0", v60_cmp16(cpu.r[0], SPAN_COLUMNS));
    V60_B(0x135A9F, BNL, L135AA7);
    V60_I(0x135AA0, "MOV.H r6, r1", v60_set16(cpu.r[1], cpu.r[6]));
    V60_I(0x135AA1, "ADD.H r3, r1", v60_add16_r(cpu.r[1], cpu.r[3]));
    V60_B(0x135AA2, BLT, L135AA7);
    V60_I(0x135AA3, "CMP.H #512, r1", v60_cmp16(cpu.r[1], SPAN_COLUMNS));
    V60_B(0x135AA4, BL, L135AA9);
    V60_I(0x135AA5, "MOV.H #511, r1", v60_set16(cpu.r[1], SPAN_NO_LEFT));
    V60_BR(0x135AA6, L135AA9);
L135AA7:
    V60_I(0x135AA7, "MOV.H #511, r0", v60_set16(cpu.r[0], SPAN_NO_LEFT));
    V60_I(0x135AA8, "MOV.H #0, r1", v60_set16(cpu.r[1], 0));
L135AA9:
    V60_I(0x135AA9, "CMP.W #0, r4", v60_cmp32(cpu.r[4], 0));
    V60_B(0x135AAA, BLT, L135AAF);
    V60_I(0x135AAB, "CMP.W #223, r4", v60_cmp32(cpu.r[4], 223));
    V60_B(0x135AAC, BGT, L135AAF);
    V60_I(0x135AAD, "MOV.H r0, [r10]", mox_write16(cpu.r[10], uint16_t(cpu.r[0])));
    V60_I(0x135AAE, "MOV.H r1, [r11]", mox_write16(cpu.r[11], uint16_t(cpu.r[1])));
L135AAF:
    V60_I(0x135AAF, "ADD.W #2, r10", v60_add32_r(cpu.r[10], 2));
    V60_I(0x135AB0, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
    V60_I(0x135AB1, "SUB.W #2, r12", v60_sub32_r(cpu.r[12], 2));
    V60_I(0x135AB2, "SUB.W #2, r13", v60_sub32_r(cpu.r[13], 2));
    V60_I(0x135AB3, "CMP.W #1, r5", v60_cmp32(cpu.r[5], 1));
    V60_B(0x135AB4, BLT, L135AB9);
    V60_I(0x135AB5, "CMP.W #224, r5", v60_cmp32(cpu.r[5], 224));
    V60_B(0x135AB6, BGT, L135AB9);
    V60_I(0x135AB7, "MOV.H r0, [r12]", mox_write16(cpu.r[12], uint16_t(cpu.r[0])));
    V60_I(0x135AB8, "MOV.H r1, [r13]", mox_write16(cpu.r[13], uint16_t(cpu.r[1])));
L135AB9:
    V60_I(0x135AB9, "ADD.W #1, r4", v60_add32_r(cpu.r[4], 1));
    V60_I(0x135ABA, "SUB.W #1, r5", v60_sub32_r(cpu.r[5], 1));
    // A shape of 0 rows still draws its first: the count is tested after it.
    V60_I(0x135ABB, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x135ABC, BGT, L135A99);
    V60_I(0x135ABD, "MOV.B 126[r20], 127[r20]", v60_move8(own(SPAN_REQUEST_SEEN), own(SPAN_REQUEST)));
    V60_RET(0x135ABE);
}

// Switching on's palette animation: stage 26's set 12 of 5 records, else
// set 3 of 7. Changes r0, r1, r10 and r11.
V60_ENTRY(sub_13647C) {
    switch_animation(0x13647C, SPAN_ON_RECORDS_26, SPAN_ON_SET_26, SPAN_ON_RECORDS, SPAN_ON_SET);
}

// Switching off's: stage 26's set 13 of 5 records, else set 4 of 7. Changes
// r0, r1, r10 and r11.
V60_ENTRY(sub_1364A3) {
    switch_animation(0x1364A3, SPAN_OFF_RECORDS_26, SPAN_OFF_SET_26, SPAN_OFF_RECORDS, SPAN_OFF_SET);
}

// Palette animation set r0 with r1 records from r11: one 12-byte block from
// 0x20BC04 per record (r1 of 0 makes one), each at its first frame. Changes
// r0, r10 and r11.
V60_ENTRY(sub_1364C8) {
    V60_I(0x1364C8, "MOV.B r0, palette_animation.set", mox_write8(PALETTE_ANIMATION, uint8_t(cpu.r[0])));
    V60_I(0x1364C9, "MOV.B #0xFF, palette_animation.running", mox_write8(ANIMATION_RUNNING, 0xFF));
    V60_I(0x1364CA, "MOV.H r1, 0x20BC02", mox_write16(ANIMATION_BLOCK_COUNT, uint16_t(cpu.r[1])));
    V60_I(0x1364CB, "MOV.W r1, r0", cpu.r[0] = cpu.r[1]);
    animation_blocks(0x1364CC);
}
