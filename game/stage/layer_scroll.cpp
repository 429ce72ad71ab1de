// The layer-scroll driver of stages 9 and 11: tilemap 1 on pages 62 and 63
// shown as a large picture that falls from above the screen with an
// invisible driver object, 2 pixels a frame down to its rest height, and
// then bobs by a 16-step table; each frame the driver sets tilemap 1's y
// scroll so that the layer follows its height. A centre piece and two side
// pieces, whose initialisers the long table 0x070F0E names, keep their
// heights at fixed distances from the driver's.
#include "game/stage/stage.h"
#include "runtime/kit.h"

#include <utility>

using namespace stage;

V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_130C6E);  // height step
V60_EXTERN(sub_133065);  // display, camera-relative
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133A86);  // position from the saved one
V60_EXTERN(sub_133DDA);  // simple animation step with the ground shake

V60_EXTERN(sub_070EAA);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t driver(uint32_t offset) { return cpu.r[19] + offset; }

// The driver's handler from `entry`: the handler itself or a slot of its
// state table.
void driver_code(uint32_t entry) {
    switch (entry) {
    case 0x070D9C: goto L070D9C;
    case 0x070DAB: V60_I(0x070DAB, "BR 070DB1", {}); goto L070DB1;
    case 0x070DAE: V60_I(0x070DAE, "BR 070DB7", {}); goto L070DB7;
    default: return;
    }
L070D9C:
    V60_I(0x070D9C, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x070D9D, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], STATE_SLOT_SIZE));
    V60_JMP_AT(0x070D9E, v60_slot(0x070D9E, LAYER_DRIVER_STATES, cpu.r[0] / STATE_SLOT_SIZE, LAYER_DRIVER_STATE_SLOTS));
    return;

    // State 0, falling: 2 pixels down; at the rest height (unsigned) the
    // floating state from this frame on, its counter at 0.
L070DB1:
    V60_CALL(0x070DB1, 0x070DB2, sub_130C6E);
    V60_I(0x070DB2, "CMP.H 84[r20], 40[r20]", v60_cmp16_mm(own(OBJ_HEIGHT_INT), own(LAYER_DRIVER_REST_HEIGHT)));
    V60_B(0x070DB3, BL, L070DBE);
    V60_I(0x070DB4, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), LAYER_DRIVER_FLOATING));
    V60_I(0x070DB5, "MOV.B #0, 56[r20]", mox_write8(own(LAYER_DRIVER_FLOAT_COUNTER), 0));
    V60_I(0x070DB6, "MOV.H 40[r20], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));

    // State 1, floating: the counter on; a new bob offset every 4 frames
    // from the height of arrival.
L070DB7:
    V60_I(0x070DB7, "ADD.B #1, 56[r20]", v60_add8_m(own(LAYER_DRIVER_FLOAT_COUNTER), 1));
    V60_I(0x070DB8, "MOVZ.BW 56[r20], r0", cpu.r[0] = mox_read8(own(LAYER_DRIVER_FLOAT_COUNTER)));
    V60_I(0x070DB9, "AND.W #0x3C, r0", v60_and32_r(cpu.r[0], 0x3C));
    V60_I(0x070DBA, "SHL.W #-2, r0", v60_shl32_r(cpu.r[0], -2));
    V60_I(0x070DBB, "MOVS.BW 0x070F1A[r0], r1", cpu.r[1] = v60_sx8(mox_read8(LAYER_DRIVER_BOB + cpu.r[0])));
    V60_I(0x070DBC, "ADD.H 46[r20], r1", v60_add16_r(cpu.r[1], mox_read16(own(OBJ_SAVED_HEIGHT))));
    V60_I(0x070DBD, "MOV.H r1, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[1])));

    // Tilemap 1's y scroll with the driver's height, committed at the next
    // vertical blank.
L070DBE:
    V60_I(0x070DBE, "MOVZ.HW 0x20AE14, r0", cpu.r[0] = mox_read16(LAYER0_Y_NOW));
    V60_I(0x070DBF, "ADD.H #4288, r0", v60_add16_r(cpu.r[0], LAYER_DRIVER_LAYER_BASE));
    V60_I(0x070DC0, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x070DC1, "MOV.H r0, 0x20B01E", mox_write16(LAYER1_SCROLL_Y, uint16_t(cpu.r[0])));
    V60_I(0x070DC2, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    V60_RET(0x070DC3);
}

// A piece's common tail: palette id and its slot, one animation step (r8,
// the piece loop's count, kept), the body box.
void piece_tail(uint32_t pc, uint16_t palette) {
    V60_I(pc, "MOV.H #palette, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), palette));
    V60_CALL(pc + 1, pc + 2, sub_1336E5);
    V60_CALL(pc + 2, pc + 3, sub_133DDA);
    V60_JMP(pc + 3, sub_133A26);
}

// A piece's handler: back at the saved position, the height at `offset`
// from the owner's, one step, the display. Seven instructions from pc.
void follow(uint32_t pc, int16_t offset) {
    V60_CALL(pc, pc + 1, sub_133A86);
    V60_I(pc + 1, "MOV.W 48[r20], r0", cpu.r[0] = mox_read32(own(OBJ_OWNER)));
    V60_I(pc + 2, "MOVZ.HW 40[r0], r1", cpu.r[1] = mox_read16(cpu.r[0] + OBJ_HEIGHT_INT));
    V60_I(pc + 3, "ADD.H #offset, r1", v60_add16_r(cpu.r[1], uint16_t(offset)));
    V60_I(pc + 4, "MOV.H r1, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[1])));
    V60_CALL(pc + 5, pc + 6, sub_133DDA);
    V60_JMP(pc + 6, sub_133065);
}

// A side piece's x: the driver's moved by `offset`. Three instructions.
void side_x(uint32_t pc, int16_t offset) {
    V60_I(pc, "MOVZ.HW 32[r19], r0", cpu.r[0] = mox_read16(driver(OBJ_X_INT)));
    V60_I(pc + 1, "ADD.H #offset, r0", v60_add16_r(cpu.r[0], uint16_t(offset)));
    V60_I(pc + 2, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
}

}  // namespace

// Layer-scroll driver start: with a small-pool record (none free: the
// event flag, stage_event_flags bit 7, cleared and nothing else), tilemap 1
// on pages 62-63 at scroll (96, 511) and shown, the driver 160 ahead of the
// camera falling from layer0_y + 3777 to layer0_y + 4128, then its pieces
// from the last entry of 0x070F0E to the first, until none is free.
// Changes r0, r1, r8, r10, r19 and r20 (and what the pieces change).
V60_ENTRY(sub_070CF8) {
    V60_CALL(0x070CF8, 0x070CF9, sub_06980C);
    V60_B(0x070CF9, BC, L070CFC);
    V60_I(0x070CFA, "CLR1 #7, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 7));
    V60_RET(0x070CFB);
L070CFC:
    V60_I(0x070CFC, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x070CFD, "MOV.W #0x3F3F3E3E, 0x20B044", mox_write32(LAYER1_PAGES_SHADOW, LAYER_DRIVER_PAGES));
    V60_I(0x070CFE, "MOV.H #96, 0x20B01A", mox_write16(LAYER1_SCROLL_X, LAYER_DRIVER_SCROLL_X));
    V60_I(0x070CFF, "MOV.H #511, 0x20B01E", mox_write16(LAYER1_SCROLL_Y, LAYER_DRIVER_SCROLL_Y));
    V60_I(0x070D00, "CLR1 #1, layer_control", v60_clr1(LAYER_CONTROL_SHADOW, LAYER1_HIDE_BIT));
    V60_I(0x070D01, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    V60_I(0x070D02, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x070D03, "MOV.W #0x070D9C, 2[r20]", mox_write32(own(OBJ_HANDLER), LAYER_DRIVER_HANDLER));
    V60_I(0x070D04, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x070D05, "ADD.H #160, r0", v60_add16_r(cpu.r[0], LAYER_DRIVER_AHEAD));
    V60_I(0x070D06, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x070D07, "MOV.H #4160, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), LAYER_DRIVER_DEPTH));
    V60_I(0x070D08, "MOVZ.HW 0x20AE14, r0", cpu.r[0] = mox_read16(LAYER0_Y_NOW));
    V60_I(0x070D09, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x070D0A, "ADD.H #3777, r0", v60_add16_r(cpu.r[0], LAYER_DRIVER_START));
    V60_I(0x070D0B, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x070D0C, "ADD.H #4128, r1", v60_add16_r(cpu.r[1], LAYER_DRIVER_REST));
    V60_I(0x070D0D, "MOV.H r1, 84[r20]", mox_write16(own(LAYER_DRIVER_REST_HEIGHT), uint16_t(cpu.r[1])));
    V60_I(0x070D0E, "MOV.H #512, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LAYER_DRIVER_FALL));
    V60_I(0x070D0F, "MOV.W #3, r8", cpu.r[8] = LAYER_DRIVER_PIECE_COUNT);
L070D10:
    V60_CALL(0x070D10, 0x070D11, sub_06980C);
    V60_B(0x070D11, BC, L070D13);
    V60_RET(0x070D12);
L070D13:
    V60_I(0x070D13, "MOV.W r8, r10", cpu.r[10] = cpu.r[8]);
    V60_I(0x070D14, "SHL.W #2, r10", v60_shl32_r(cpu.r[10], 2));
    V60_I(0x070D15, "MOV.W 0x070F0A[r10], r10", cpu.r[10] = mox_read32(LAYER_DRIVER_PIECES - 4 + cpu.r[10]));
    V60_I(0x070D16, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL_AT(0x070D17, 0x070D18, cpu.r[10]);
    V60_I(0x070D18, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_I(0x070D19, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x070D1A, BNE, L070D10);
    V60_RET(0x070D1B);
}

// Layer-scroll driver's handler, r20 the driver: falling, then floating,
// by object_slot.state through the slots at 0x070DAB; tilemap 1's y scroll
// follows its height. Changes r0 and r1 (and what the height step changes).
V60_ENTRY(sub_070D9C) { driver_code(0x070D9C); }
// Driver state 0: falling to the rest height.
V60_ENTRY(sub_070DAB) { driver_code(0x070DAB); }
// Driver state 1: floating by the bob table.
V60_ENTRY(sub_070DAE) { driver_code(0x070DAE); }

// Centre piece (r20; r19 the driver, its owner): x and depth the driver's,
// 20 above it, handler 0x070E5C, script 0x070A60, palette id 372 and its
// slot, one step, the body box. Keeps r8 and r19.
V60_ENTRY(sub_070E09) {
    V60_I(0x070E09, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x070E0A, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x070E0B, "MOV.W #0x070E5C, 2[r20]", mox_write32(own(OBJ_HANDLER), LAYER_CENTRE_HANDLER));
    V60_I(0x070E0C, "MOV.W #0x070A60, 52[r20]", mox_write32(own(OBJ_ANIM), LAYER_CENTRE_ANIM));
    V60_I(0x070E0D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x070E0E, "MOV.H 32[r19], 32[r20]", v60_move16(own(OBJ_X_INT), driver(OBJ_X_INT)));
    V60_I(0x070E0F, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), driver(OBJ_DEPTH_INT)));
    V60_I(0x070E10, "MOVZ.HW 40[r19], r0", cpu.r[0] = mox_read16(driver(OBJ_HEIGHT_INT)));
    V60_I(0x070E11, "ADD.H #-20, r0", v60_add16_r(cpu.r[0], uint16_t(LAYER_CENTRE_RISE)));
    V60_I(0x070E12, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    piece_tail(0x070E13, LAYER_CENTRE_PALETTE);
}

// Centre piece's handler: 20 above the owner's height, stepped, displayed.
V60_ENTRY(sub_070E5C) { follow(0x070E5C, LAYER_CENTRE_RISE); }

// Left side piece: script 0x070C1C, 104 left of the driver, then sub_070EAA.
V60_ENTRY(sub_070E7C) {
    V60_I(0x070E7C, "MOV.W #0x070C1C, 52[r20]", mox_write32(own(OBJ_ANIM), LAYER_LEFT_ANIM));
    side_x(0x070E7D, int16_t(-LAYER_SIDE_SPREAD));
    V60_JMP(0x070E80, sub_070EAA);
}

// Right side piece: script 0x070C7E, 104 right of the driver, falling into
// sub_070EAA.
V60_ENTRY(sub_070E94) {
    V60_I(0x070E94, "MOV.W #0x070C7E, 52[r20]", mox_write32(own(OBJ_ANIM), LAYER_RIGHT_ANIM));
    side_x(0x070E95, LAYER_SIDE_SPREAD);
    sub_070EAA();  // runs on into it
}

// Side pieces' common part (r20; r19 the driver, its owner): the driver's
// depth, 48 below it, handler 0x070EEE, palette id 371 and its slot, one
// step, the body box. Keeps r8 and r19.
V60_ENTRY(sub_070EAA) {
    V60_I(0x070EAA, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), driver(OBJ_DEPTH_INT)));
    V60_I(0x070EAB, "MOVZ.HW 40[r19], r0", cpu.r[0] = mox_read16(driver(OBJ_HEIGHT_INT)));
    V60_I(0x070EAC, "ADD.H #48, r0", v60_add16_r(cpu.r[0], LAYER_SIDE_DROP));
    V60_I(0x070EAD, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x070EAE, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x070EAF, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x070EB0, "MOV.W #0x070EEE, 2[r20]", mox_write32(own(OBJ_HANDLER), LAYER_SIDE_HANDLER));
    V60_I(0x070EB1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    piece_tail(0x070EB2, LAYER_SIDE_PALETTE);
}

// Side pieces' handler: 48 below the owner's height, stepped, displayed.
V60_ENTRY(sub_070EEE) { follow(0x070EEE, LAYER_SIDE_DROP); }
