// Scenery sets: stage 11's six pieces, whose initialisers only the long
// table 0x06A4BC names; stage 14's fifteen pieces from their table; stage
// 9's seven table-driven objects, handed to the routine-table spawner; and
// stage 32's five animated pieces, whose initialisers only the long table
// 0x06ACE8 names. The pieces of stages 11 and 14 end once they have
// scrolled off the screen's left; stage 32's never end by themselves.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_068A3D);  // routine-table spawner
V60_EXTERN(sub_132EF0);  // display at the fixed depth 761
V60_EXTERN(sub_133017);  // display without the clip
V60_EXTERN(sub_133065);  // display, camera-relative
V60_EXTERN(sub_133797);  // drop the palette slot
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133DDA);  // simple animation step with the ground shake

V60_EXTERN(sub_06A4AB);
V60_EXTERN(sub_06A7AE);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// frame_entry = 0x15EBAC + 16 x sprite_id: four instructions from pc,
// through r0.
void frame_entry_of_sprite(uint32_t pc) {
    V60_I(pc, "MOVZ.HW 16[r20], r0", cpu.r[0] = mox_read16(own(OBJ_SPRITE_ID)));
    V60_I(pc + 1, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(pc + 2, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(pc + 3, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
}

// A piece's left edge: at or below screen x `bound` (below it when
// `at_stays`) flags 0 and the palette slot dropped, whose return ends the
// handler; otherwise the display routine. Five instructions from pc.
void left_edge(uint32_t pc, int16_t bound, bool at_stays, v60_code display) {
    V60_I(pc, "CMP.H #bound, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), uint16_t(bound)));
    if (at_stays)
        V60_I(pc + 1, "BGE pc + 4", {});
    else
        V60_I(pc + 1, "BGT pc + 4", {});
    if (at_stays ? v60_ge() : v60_gt()) V60_JMP(pc + 4, display);
    V60_I(pc + 2, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 3, sub_133797);
}

// The common part of a pair of stage 11's pieces: handler, sprite 1224,
// palette id 365, depth 4352 and the height given. Five instructions.
void pair_fields(uint32_t pc, uint32_t handler, uint16_t height) {
    V60_I(pc, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 1, "MOV.H #1224, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), STAGE11_PIECE_SPRITE));
    V60_I(pc + 2, "MOV.H #365, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), STAGE11_PALETTE));
    V60_I(pc + 3, "MOV.H #4352, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), 4352));
    V60_I(pc + 4, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), height));
}

// A single stage-11 piece's fields: handler, sprite, palette id 365, x,
// depth, height. Six instructions.
void single_fields(uint32_t pc, uint32_t handler, uint16_t sprite, uint16_t x, uint16_t depth, uint16_t height) {
    V60_I(pc, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 1, "MOV.H #sprite, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), sprite));
    V60_I(pc + 2, "MOV.H #365, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), STAGE11_PALETTE));
    V60_I(pc + 3, "MOV.H #x, 32[r20]", mox_write16(own(OBJ_X_INT), x));
    V60_I(pc + 4, "MOV.H #depth, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), depth));
    V60_I(pc + 5, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), height));
}

// Stage 11's six initialisers and their shared tail, from the entry given:
// each pair's first sets x and branches to the pair's common part, the
// second sets x and falls into it; the common parts and the last two
// initialisers end in the tail (flags, frame entry, palette slot).
enum : uint32_t {
    STAGE11_A1 = 0x06A398,
    STAGE11_A2 = 0x06A3A1,
    STAGE11_A = 0x06A3A8,
    STAGE11_B1 = 0x06A3D0,
    STAGE11_B2 = 0x06A3D9,
    STAGE11_B = 0x06A3E0,
    STAGE11_ARCH = 0x06A407,
    STAGE11_BACK = 0x06A435,
};

void stage11_piece(uint32_t entry) {
    switch (entry) {
    case STAGE11_A2: goto L06A3A1;
    case STAGE11_A: goto L06A3A8;
    case STAGE11_B1: goto L06A3D0;
    case STAGE11_B2: goto L06A3D9;
    case STAGE11_B: goto L06A3E0;
    case STAGE11_ARCH: goto L06A407;
    case STAGE11_BACK: goto L06A435;
    default: break;
    }
    V60_I(0x06A398, "MOV.H #4192, 32[r20]", mox_write16(own(OBJ_X_INT), 4192));
    V60_BR(0x06A399, L06A3A8);
L06A3A1:
    V60_I(0x06A3A1, "MOV.H #4352, 32[r20]", mox_write16(own(OBJ_X_INT), 4352));
L06A3A8:
    pair_fields(0x06A3A8, STAGE11_LOW_HANDLER, 4136);
    V60_BR(0x06A3AD, L06A43B);
L06A3D0:
    V60_I(0x06A3D0, "MOV.H #5072, 32[r20]", mox_write16(own(OBJ_X_INT), 5072));
    V60_BR(0x06A3D1, L06A3E0);
L06A3D9:
    V60_I(0x06A3D9, "MOV.H #4904, 32[r20]", mox_write16(own(OBJ_X_INT), 4904));
L06A3E0:
    pair_fields(0x06A3E0, STAGE11_LATE_HANDLER, 4144);
    V60_BR(0x06A3E5, L06A43B);
L06A407:
    single_fields(0x06A407, STAGE11_ARCH_HANDLER, STAGE11_ARCH_SPRITE, 4752, 4328, 4248);
    V60_BR(0x06A40D, L06A43B);
L06A435:
    single_fields(0x06A435, STAGE11_BACK_HANDLER, STAGE11_BACK_SPRITE, 5120, 4352, 4095);
L06A43B:
    V60_I(0x06A43B, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    frame_entry_of_sprite(0x06A43C);
    V60_JMP(0x06A440, sub_1336E5);
}

// Stage 32's five initialisers: animation, position and palette id, then
// the shared tail (flags, handler, frame timer, palette slot, one step, body
// box), into which the last falls. r8, the caller's count, stays.
void stage32_piece(uint32_t pc, uint32_t anim, uint16_t x, uint16_t depth, uint16_t palette) {
    V60_I(pc, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), anim));
    V60_I(pc + 1, "MOV.H #x, 32[r20]", mox_write16(own(OBJ_X_INT), x));
    V60_I(pc + 2, "MOV.H #depth, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), depth));
    V60_I(pc + 3, "MOV.H #4096, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), STAGE32_PIECE_HEIGHT));
    V60_I(pc + 4, "MOV.H #palette, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), palette));
    if (pc != 0x06AC97) V60_I(pc + 5, "BR 06AC9C", {});
    V60_I(0x06AC9C, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x06AC9D, "MOV.W #0x06ACE2, 2[r20]", mox_write32(own(OBJ_HANDLER), STAGE32_PIECE_HANDLER));
    V60_I(0x06AC9E, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_CALL(0x06AC9F, 0x06ACA0, sub_1336E5);
    V60_CALL(0x06ACA0, 0x06ACA1, sub_133DDA);
    V60_JMP(0x06ACA1, sub_133A26);
}

}  // namespace

// Stage 11's piece 0: sprite 1224 at x 4192 (then sub_06A3A8).
V60_ENTRY(sub_06A398) { stage11_piece(STAGE11_A1); }
// Stage 11's piece 1: sprite 1224 at x 4352 (then sub_06A3A8).
V60_ENTRY(sub_06A3A1) { stage11_piece(STAGE11_A2); }
// Stage 11's pieces 0 and 1: handler 0x06A4AB, sprite 1224, palette id 365,
// depth 4352, height 4136; the tail.
V60_ENTRY(sub_06A3A8) { stage11_piece(STAGE11_A); }
// Stage 11's piece 2: sprite 1224 at x 5072 (then sub_06A3E0).
V60_ENTRY(sub_06A3D0) { stage11_piece(STAGE11_B1); }
// Stage 11's piece 3: sprite 1224 at x 4904 (then sub_06A3E0).
V60_ENTRY(sub_06A3D9) { stage11_piece(STAGE11_B2); }
// Stage 11's pieces 2 and 3: handler 0x06A4A1, sprite 1224, palette id 365,
// depth 4352, height 4144; the tail.
V60_ENTRY(sub_06A3E0) { stage11_piece(STAGE11_B); }
// Stage 11's piece 4: handler 0x06A481, sprite 1236 at (4752, 4328, 4248),
// palette id 365; the tail.
V60_ENTRY(sub_06A407) { stage11_piece(STAGE11_ARCH); }
// Stage 11's piece 5: handler 0x06A491, sprite 1237 at (5120, 4352, 4095),
// palette id 365; the tail: flags 0x8000, frame entry, palette slot.
V60_ENTRY(sub_06A435) { stage11_piece(STAGE11_BACK); }

// Stage 11's arch piece: at screen x -64 or less it ends; otherwise
// displayed.
V60_ENTRY(sub_06A481) { left_edge(0x06A481, LEFT_BOUND, false, sub_133065); }

// Stage 11's back piece: at screen x -96 or less it ends; otherwise
// displayed at the fixed depth 761.
V60_ENTRY(sub_06A491) { left_edge(0x06A491, FAR_LEFT_BOUND, false, sub_132EF0); }

// Stage 11's late pieces: nothing while camera_x is below 4224, then as
// sub_06A4AB.
V60_ENTRY(sub_06A4A1) {
    V60_I(0x06A4A1, "CMP.H #4224, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE11_LATE_CAMERA_X));
    V60_B(0x06A4A2, BLT, L06A4A4);
    V60_JMP(0x06A4A3, sub_06A4AB);
L06A4A4:
    V60_RET(0x06A4A4);
}

// Stage 11's low pieces: at screen x -96 or less it ends; otherwise
// displayed without the clip.
V60_ENTRY(sub_06A4AB) { left_edge(0x06A4AB, FAR_LEFT_BOUND, false, sub_133017); }

// Stage 14's pieces, r8 = 15 down to 1: a small-pool record each (none
// free: return) with sprite id, palette id, x, depth and height of record
// r8 - 1 of 0x06A7E8, finished by sub_06A7AE.
V60_ENTRY(sub_06A76E) {
    V60_I(0x06A76E, "MOV.W #15, r8", cpu.r[8] = STAGE14_PIECE_COUNT);
L06A76F:
    V60_CALL(0x06A76F, 0x06A770, sub_06980C);
    V60_B(0x06A770, BC, L06A772);
    V60_RET(0x06A771);
L06A772:
    V60_I(0x06A772, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x06A773, "MOV.W r8, r10", cpu.r[10] = cpu.r[8]);
    V60_I(0x06A774, "MUL.W #10, r10", v60_mul32_r(cpu.r[10], STAGE14_PIECE_SIZE));
    V60_I(0x06A775, "ADD.W #0x06A7DE, r10", v60_add32_r(cpu.r[10], STAGE14_PIECES - STAGE14_PIECE_SIZE));
    V60_I(0x06A776, "MOV.H [r10], 16[r20]", v60_move16(own(OBJ_SPRITE_ID), cpu.r[10]));
    V60_I(0x06A777, "MOV.H 2[r10], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[10] + 2));
    V60_I(0x06A778, "MOV.H 4[r10], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[10] + 4));
    V60_I(0x06A779, "MOV.H 6[r10], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[10] + 6));
    V60_I(0x06A77A, "MOV.H 8[r10], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[10] + 8));
    V60_CALL(0x06A77B, 0x06A77C, sub_06A7AE);
    V60_I(0x06A77C, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x06A77D, BNE, L06A76F);
    V60_RET(0x06A77E);
}

// Stage 14's piece r20: flags 0x8000, handler 0x06A7D7, frame entry from
// the sprite id, palette slot.
V60_ENTRY(sub_06A7AE) {
    V60_I(0x06A7AE, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x06A7AF, "MOV.W #0x06A7D7, 2[r20]", mox_write32(own(OBJ_HANDLER), STAGE14_PIECE_HANDLER));
    frame_entry_of_sprite(0x06A7B0);
    V60_JMP(0x06A7B4, sub_1336E5);
}

// Stage 14's pieces: below screen x -80 it ends; otherwise displayed.
V60_ENTRY(sub_06A7D7) { left_edge(0x06A7D7, STAGE14_LEFT_BOUND, true, sub_133065); }

// Stage 9's seven table-driven objects: the routine-table spawner on the
// seven rows of 0x06AA5C.
V60_ENTRY(sub_06A87E) {
    V60_I(0x06A87E, "MOV.W #0x06AA5C, r15", cpu.r[15] = STAGE9_ROUTINE_TABLE);
    V60_I(0x06A87F, "MOV.W #7, r18", cpu.r[18] = STAGE9_ROUTINE_ROWS);
    V60_JMP(0x06A880, sub_068A3D);
}

// Stage 32's pieces, r8 = 5 down to 1: a small-pool record each (none
// free: return) and a call of the initialiser named by long r8 - 1 of
// 0x06ACE8.
V60_ENTRY(sub_06ABD8) {
    V60_I(0x06ABD8, "MOV.W #5, r8", cpu.r[8] = STAGE32_PIECE_COUNT);
L06ABD9:
    V60_CALL(0x06ABD9, 0x06ABDA, sub_06980C);
    V60_B(0x06ABDA, BC, L06ABDC);
    V60_RET(0x06ABDB);
L06ABDC:
    V60_I(0x06ABDC, "MOV.W 0x06ACE4[r8 x 4], r10", cpu.r[10] = mox_read32(STAGE32_PIECE_INITS - 4 + 4 * cpu.r[8]));
    V60_I(0x06ABDD, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL_AT(0x06ABDE, 0x06ABDF, cpu.r[10]);
    V60_I(0x06ABDF, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x06ABE0, BNE, L06ABD9);
    V60_RET(0x06ABE1);
}

// Stage 32's piece 0: script 0x06ACFC at (4288, 4296), palette id 10.
V60_ENTRY(sub_06ABFA) { stage32_piece(0x06ABFA, 0x06ACFC, 4288, 4296, 10); }
// Stage 32's piece 1: script 0x06AD04 at (4328, 4296), palette id 17.
V60_ENTRY(sub_06AC22) { stage32_piece(0x06AC22, 0x06AD04, 4328, 4296, 17); }
// Stage 32's piece 2: script 0x06AD0C at (4376, 4296), palette id 24.
V60_ENTRY(sub_06AC49) { stage32_piece(0x06AC49, 0x06AD0C, 4376, 4296, 24); }
// Stage 32's piece 3: script 0x06AD14 at (4416, 4296), palette id 31.
V60_ENTRY(sub_06AC70) { stage32_piece(0x06AC70, 0x06AD14, 4416, 4296, 31); }
// Stage 32's piece 4: script 0x06AD1C at (4352, 4332), palette id 158; the
// tail: flags 0x8000, handler 0x06ACE2, frame timer 1, palette slot, one
// step with the ground shake (r8 kept), the body box.
V60_ENTRY(sub_06AC97) { stage32_piece(0x06AC97, 0x06AD1C, 4352, 4332, 158); }

// Stage 32's pieces: displayed, never stepped or ended.
V60_ENTRY(sub_06ACE2) { V60_JMP(0x06ACE2, sub_133065); }
