// Stage decorations made from ROM tables: the 32 bouncing pieces that step
// through seven palettes, the four decorations timed by effect_index, the
// eight table sprites of the descriptor handler, and the burst spawner's
// zoomed pieces.
#include <utility>

#include "game/stage/spawner_steps.h"
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_06B285);
V60_EXTERN(sub_06B34B);
V60_EXTERN(sub_06B441);
V60_EXTERN(sub_06B478);
V60_EXTERN(sub_06B4F2);
V60_EXTERN(sub_06B59E);
V60_EXTERN(sub_06980C);  // small-pool record
V60_EXTERN(sub_130C50);  // motion by the three speeds
V60_EXTERN(sub_130CE8);  // gravity
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EF0);  // registration at depth 761
V60_EXTERN(sub_133065);  // registration
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133797);  // palette slot dropped
V60_EXTERN(sub_133A26);  // sprite frame and body box
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133DDA);  // simple animation step

namespace {

// Rounds of an allocation and the initialiser on it while r8 counts down to
// 0: six instructions from pc. A round whose allocation fails skips the
// initialiser.
[[nodiscard]] bool spawn_rounds(uint32_t pc, v60_code initialiser) {
    for (;;) {
        V60_HCALL(pc, pc + 1, sub_06980C);
        V60_I(pc + 1, "BNC pc + 4", {});
        if (v60_c()) {
            V60_I(pc + 2, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
            V60_HCALL(pc + 3, pc + 4, initialiser);
        }
        V60_I(pc + 4, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
        V60_I(pc + 5, "BNE pc", {});
        if (v60_e()) return true;
    }
}

// The bouncing pieces' spawner: piece 0, then 31 down to 1, and sound 0xD6.
void bouncing_spawner(uint32_t pc, v60_code initialiser) {
    V60_CALL(pc, pc + 1, sub_06980C);
    V60_I(pc + 1, "MOV.W #0, r8", cpu.r[8] = 0);
    V60_I(pc + 2, "BNC pc + 5", {});
    if (v60_c()) {
        V60_I(pc + 3, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
        V60_CALL(pc + 4, pc + 5, initialiser);
    }
    V60_I(pc + 5, "MOV.W #31, r8", cpu.r[8] = BOUNCING_PIECES - 1);
    V60_GO(spawn_rounds(pc + 6, initialiser));
    V60_I(pc + 12, "MOV.B #0xD6, r0", v60_set8(cpu.r[0], BOUNCING_SOUND));
    V60_CALL(pc + 13, pc + 14, sub_1318D7);
    V60_RET(pc + 14);
}

// A position halfword from [r10+] into the integer position and its saved
// copy, less `less` when it is not 0: three or four instructions from pc;
// returns the next instruction's address.
uint32_t saved_position(uint32_t pc, uint32_t at, uint32_t saved_at, uint16_t less) {
    V60_I(pc, "MOV.H [r10+], r0", v60_set16(cpu.r[0], mox_read16(v60_post(10, 2))));
    if (less) {
        pc++;
        V60_I(pc, "SUB.H #less, r0", v60_sub16_r(cpu.r[0], less));
    }
    V60_I(pc + 1, "MOV.H r0, at[r20]", mox_write16(cpu.r[20] + at, uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, saved_at[r20]", mox_write16(cpu.r[20] + saved_at, uint16_t(cpu.r[0])));
    return pc + 3;
}

// A bouncing piece r8 from its entry of the piece table, x and depth less dx
// and ddepth; r8 stays for the spawner's loop.
void bouncing_initialiser(uint32_t pc, uint16_t dx, uint16_t ddepth) {
    V60_I(pc, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(pc + 1, "MOV.W #0x06B3EC, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, BOUNCING_HANDLER));
    V60_I(pc + 2, "MOV.B #0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 0));
    V60_I(pc + 3, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(pc + 4, "MOV.B r8, 110[r20]", mox_write8(cpu.r[20] + OBJ_VARIANT, uint8_t(cpu.r[8])));
    V60_I(pc + 5, "MOV.W r8, r10", cpu.r[10] = cpu.r[8]);
    V60_I(pc + 6, "SHL.W #4, r10", v60_shl32_r(cpu.r[10], 4));
    V60_I(pc + 7, "ADD.W #0x06B6D0, r10", v60_add32_r(cpu.r[10], BOUNCING_TABLE));
    V60_I(pc + 8, "MOV.W [r10+], 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, mox_read32(v60_post(10, 4))));
    V60_I(pc + 9, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(pc + 10, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(pc + 11, "MOV.B #10, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, BOUNCING_PALETTE_FRAMES));
    V60_I(pc + 12, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0xFF));
    pc = saved_position(pc + 13, OBJ_X_INT, OBJ_SAVED_X, dx);
    pc = saved_position(pc, OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, ddepth);
    pc = saved_position(pc, OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, 0);
    V60_I(pc, "MOV.H [r10+], 70[r20]", mox_write16(cpu.r[20] + OBJ_VEL_X, mox_read16(v60_post(10, 2))));
    V60_I(pc + 1, "MOV.H [r10+], 76[r20]", mox_write16(cpu.r[20] + OBJ_VEL_DEPTH, mox_read16(v60_post(10, 2))));
    V60_I(pc + 2, "MOV.H [r10+], 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, mox_read16(v60_post(10, 2))));
    V60_I(pc + 3, "MOV.H #0x1000, 98[r20]", mox_write16(cpu.r[20] + OBJ_GROUND, STAGE_GROUND));
    V60_I(pc + 4, "MOV.H #269, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, BOUNCING_FIRST_PALETTE));
    V60_CALL(pc + 5, pc + 6, sub_1336E5);
    V60_CALL(pc + 6, pc + 7, sub_133DDA);
    V60_JMP(pc + 7, sub_133A26);
}

// An effect-timed decoration r8 (4..1) from its entry, x, depth and height
// less dx, ddepth and dheight (32-bit, the low half kept); r8 stays for the
// spawner's loop.
void effect_initialiser(uint32_t pc, uint32_t dx, uint32_t ddepth, uint32_t dheight) {
    V60_I(pc, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(pc + 1, "MOV.W #0x06B56C, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, EFFECT_DECORATION_HANDLER));
    V60_I(pc + 2, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(pc + 3, "MOV.W r8, r0", cpu.r[0] = cpu.r[8]);
    V60_I(pc + 4, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(pc + 5, "MOV.B r0, 110[r20]", mox_write8(cpu.r[20] + OBJ_VARIANT, uint8_t(cpu.r[0])));
    entry_offset(pc + 6, 8, EFFECT_ENTRY_SIZE);
    V60_I(pc + 9, "ADD.W #0x06B8EA, r10", v60_add32_r(cpu.r[10], EFFECT_DECORATION_TABLE));
    V60_I(pc + 10, "MOV.W [r10+], 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, mox_read32(v60_post(10, 4))));
    V60_I(pc + 11, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(pc + 12, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(pc + 13, "MOV.B #16, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, EFFECT_DECORATION_DELAY));
    pc += 14;
    const uint32_t fields[3] = {OBJ_X_INT, OBJ_DEPTH_INT, OBJ_HEIGHT_INT};
    const uint32_t less[3] = {dx, ddepth, dheight};
    for (unsigned k = 0; k < 3; k++) {
        if (less[k] == 0) {
            V60_I(pc, "MOV.H [r10+], field[r20]", mox_write16(cpu.r[20] + fields[k], mox_read16(v60_post(10, 2))));
            pc += 1;
        } else {
            V60_I(pc, "MOVZ.HW [r10+], r0", cpu.r[0] = mox_read16(v60_post(10, 2)));
            V60_I(pc + 1, "SUB.W #less, r0", v60_sub32_r(cpu.r[0], less[k]));
            V60_I(pc + 2, "MOV.H r0, field[r20]", mox_write16(cpu.r[20] + fields[k], uint16_t(cpu.r[0])));
            pc += 3;
        }
    }
    V60_I(pc, "MOV.H #277, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, EFFECT_DECORATION_PALETTE));
    V60_CALL(pc + 1, pc + 2, sub_1336E5);
    V60_CALL(pc + 2, pc + 3, sub_133DDA);
    V60_JMP(pc + 3, sub_133A26);
}

// Four effect-timed decorations, 4 down to 1.
void effect_spawner(uint32_t pc, v60_code initialiser) {
    V60_I(pc, "MOV.W #4, r8", cpu.r[8] = EFFECT_DECORATIONS);
    V60_GO(spawn_rounds(pc + 1, initialiser));
    V60_RET(pc + 7);
}

}  // namespace

// Stage 19's 32 bouncing pieces (entry 0, then 31 down to 1) and their sound;
// a piece without a free record is not made.
V60_ENTRY(sub_06B257) { bouncing_spawner(0x06B257, sub_06B285); }

// Bouncing piece r8 at its table position; keeps r8.
V60_ENTRY(sub_06B285) { bouncing_initialiser(0x06B285, 0, 0); }

// Stage 6's 32 bouncing pieces and their sound; a piece without a free
// record is not made.
V60_ENTRY(sub_06B31D) { bouncing_spawner(0x06B31D, sub_06B34B); }

// Bouncing piece r8, 96 left of and 130 above its table position; keeps r8.
V60_ENTRY(sub_06B34B) { bouncing_initialiser(0x06B34B, BOUNCING_SHIFT_X, BOUNCING_SHIFT_DEPTH); }

// A bouncing piece's frame: gone at screen y 270 or below; on the ground it
// bounces back with three quarters of its speed; gravity, the palette step,
// motion, animation and registration.
V60_ENTRY(sub_06B3EC) {
    V60_I(0x06B3EC, "CMP.H #270, 12[r20]", v60_cmp16_m(cpu.r[20] + OBJ_SCREEN_Y, BOUNCING_LEAVE_Y));
    V60_B(0x06B3ED, BLT, L06B3F0);
    V60_I(0x06B3EE, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x06B3EF, sub_133797);
L06B3F0:
    V60_I(0x06B3F0, "CMP.H #0x1000, 40[r20]", v60_cmp16_m(cpu.r[20] + OBJ_HEIGHT_INT, STAGE_GROUND));
    V60_B(0x06B3F1, BLT, L06B3F9);
    V60_I(0x06B3F2, "MOV.H #0x1000, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, STAGE_GROUND));
    V60_I(0x06B3F3, "MOV.H 82[r20], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[20] + OBJ_VEL_HEIGHT)));
    V60_I(0x06B3F4, "MOV.H r0, r1", v60_set16(cpu.r[1], uint16_t(cpu.r[0])));
    V60_I(0x06B3F5, "SHA.H #-2, r1", v60_sha16_r(cpu.r[1], -2));
    V60_I(0x06B3F6, "SUB.H r1, r0", v60_sub16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x06B3F7, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
    V60_I(0x06B3F8, "MOV.H r0, 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, uint16_t(cpu.r[0])));
L06B3F9:
    V60_CALL(0x06B3F9, 0x06B3FA, sub_130CE8);
    V60_CALL(0x06B3FA, 0x06B3FB, sub_06B441);
    V60_CALL(0x06B3FB, 0x06B3FC, sub_133A86);
    V60_CALL(0x06B3FC, 0x06B3FD, sub_130C50);
    V60_CALL(0x06B3FD, 0x06B3FE, sub_133DDA);
    V60_JMP(0x06B3FE, sub_133065);
}

// A bouncing piece's palette: every 10 frames one id further, its slot taken
// again, until 275.
V60_ENTRY(sub_06B441) {
    V60_I(0x06B441, "CMP.H #275, 22[r20]", v60_cmp16_m(cpu.r[20] + OBJ_PALETTE_ID, BOUNCING_LAST_PALETTE));
    V60_B(0x06B442, BNE, L06B444);
L06B443:
    V60_RET(0x06B443);
L06B444:
    V60_I(0x06B444, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_B(0x06B445, BNE, L06B443);
    V60_I(0x06B446, "MOV.B #10, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, BOUNCING_PALETTE_FRAMES));
    V60_I(0x06B447, "ADD.H #1, 22[r20]", v60_add16_m(cpu.r[20] + OBJ_PALETTE_ID, 1));
    V60_CALL(0x06B448, 0x06B449, sub_133797);
    V60_CALL(0x06B449, 0x06B44A, sub_1336E5);
    V60_RET(0x06B44A);
}

// Stage 5's four effect-timed decorations; one without a free record is not
// made.
V60_ENTRY(sub_06B464) { effect_spawner(0x06B464, sub_06B478); }

// Effect-timed decoration r8 (4..1) at its table position; keeps r8.
V60_ENTRY(sub_06B478) { effect_initialiser(0x06B478, 0, 0, 0); }

// Stage 19's four effect-timed decorations; one without a free record is not
// made.
V60_ENTRY(sub_06B4DE) { effect_spawner(0x06B4DE, sub_06B4F2); }

// Effect-timed decoration r8 (4..1), 0x678 left of, 24 above and 168 higher
// than its table position; keeps r8.
V60_ENTRY(sub_06B4F2) {
    effect_initialiser(0x06B4F2, EFFECT_SHIFT_X, EFFECT_SHIFT_DEPTH, EFFECT_SHIFT_HEIGHT);
}

// An effect-timed decoration's frame: gone once effect_index is 2; hidden for
// its first 16 frames; then animated and registered.
V60_ENTRY(sub_06B56C) {
    V60_I(0x06B56C, "CMP.B #2, effect_index", v60_cmp8_m(EFFECT_INDEX, EFFECT_DECORATIONS_END));
    V60_B(0x06B56D, BNE, L06B570);
    V60_I(0x06B56E, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x06B56F, sub_133797);
L06B570:
    V60_I(0x06B570, "CMP.B #0, 57[r20]", v60_cmp8_m(cpu.r[20] + OBJ_COUNTER, 0));
    V60_B(0x06B571, BE, L06B574);
    V60_I(0x06B572, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_RET(0x06B573);
L06B574:
    V60_CALL(0x06B574, 0x06B575, sub_133DDA);
    V60_JMP(0x06B575, sub_133065);
}

// Stage 5's eight table sprites, 8 down to 1.
V60_ENTRY(sub_06B593) {
    V60_I(0x06B593, "MOV.W #8, r8", cpu.r[8] = TABLE_SPRITES);
L06B594:
    V60_CALL(0x06B594, 0x06B595, sub_06B59E);
    V60_I(0x06B595, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x06B596, BNE, L06B594);
    V60_RET(0x06B597);
}

// Table sprite r8 (1-based) on a small-pool record, handled as a descriptor
// object; zoomed when its entry's zoom is not 0; nothing without a free record.
V60_ENTRY(sub_06B59E) {
    V60_CALL(0x06B59E, 0x06B59F, sub_06980C);
    V60_B(0x06B59F, BNC, L06B5B7);
    V60_I(0x06B5A0, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    entry_offset(0x06B5A1, 8, TABLE_SPRITE_SIZE);
    V60_I(0x06B5A4, "ADD.W #0x06B60E, r10", v60_add32_r(cpu.r[10], TABLE_SPRITE_TABLE));
    V60_I(0x06B5A5, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x06B5A6, "MOV.W #0x067ECF, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, DESCRIPTOR_HANDLER));
    V60_I(0x06B5A7, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(0x06B5A8, "MOVZ.HW [r10+], r0", cpu.r[0] = mox_read16(v60_post(10, 2)));
    fixed_sprite(0x06B5A9, 20);
    V60_I(0x06B5AD, "MOV.H [r10+], 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, mox_read16(v60_post(10, 2))));
    V60_I(0x06B5AE, "MOV.H [r10+], 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, mox_read16(v60_post(10, 2))));
    V60_I(0x06B5AF, "MOV.H [r10+], 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, mox_read16(v60_post(10, 2))));
    V60_I(0x06B5B0, "MOVZ.HW [r10+], r0", cpu.r[0] = mox_read16(v60_post(10, 2)));
    V60_I(0x06B5B1, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x06B5B2, BE, L06B5B5);
    V60_I(0x06B5B3, "MOV.B #1, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 1));
    V60_I(0x06B5B4, "MOV.H r0, 28[r20]", mox_write16(cpu.r[20] + OBJ_ZOOM, uint16_t(cpu.r[0])));
L06B5B5:
    V60_I(0x06B5B5, "MOV.H [r10+], 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, mox_read16(v60_post(10, 2))));
    V60_CALL(0x06B5B6, 0x06B5B7, sub_1336E5);
L06B5B7:
    V60_RET(0x06B5B7);
}

// A burst piece (r19) from the entry at r10 at the position of r20, zoom step
// r7's low half at +80, its palette slot, lifetime 32; zoom 0 until the
// spawner sets it.
V60_ENTRY(sub_06CF71) {
    V60_I(0x06CF71, "MOV.H #0x8200, [r19]", mox_write16(cpu.r[19] + OBJ_FLAGS, 0x8200));
    V60_I(0x06CF72, "OR.H 2[r10], [r19]", v60_or16_mm(cpu.r[19] + OBJ_FLAGS, cpu.r[10] + BURST_FLAG_BITS));
    V60_I(0x06CF73, "MOV.W #0x06CFDD, 2[r19]", mox_write32(cpu.r[19] + OBJ_HANDLER, BURST_PIECE_HANDLER));
    V60_I(0x06CF74, "MOV.B #1, 25[r19]", mox_write8(cpu.r[19] + OBJ_DRAW_KIND, 1));
    V60_I(0x06CF75, "MOVZ.HW [r10], r0", cpu.r[0] = mox_read16(cpu.r[10] + BURST_SPRITE));
    fixed_sprite(0x06CF76, 19);
    V60_I(0x06CF7A, "MOV.H 4[r10], 70[r19]", v60_move16(cpu.r[19] + OBJ_VEL_X, cpu.r[10] + BURST_VEL_X));
    V60_I(0x06CF7B, "MOV.H 6[r10], 76[r19]", v60_move16(cpu.r[19] + OBJ_VEL_DEPTH, cpu.r[10] + BURST_VEL_DEPTH));
    V60_I(0x06CF7C, "MOV.H 8[r10], 82[r19]", v60_move16(cpu.r[19] + OBJ_VEL_HEIGHT, cpu.r[10] + BURST_VEL_HEIGHT));
    V60_I(0x06CF7D, "MOV.H 32[r20], 32[r19]", v60_move16(cpu.r[19] + OBJ_X_INT, cpu.r[20] + OBJ_X_INT));
    V60_I(0x06CF7E, "MOV.H 36[r20], 36[r19]", v60_move16(cpu.r[19] + OBJ_DEPTH_INT, cpu.r[20] + OBJ_DEPTH_INT));
    V60_I(0x06CF7F, "MOV.H 40[r20], 40[r19]", v60_move16(cpu.r[19] + OBJ_HEIGHT_INT, cpu.r[20] + OBJ_HEIGHT_INT));
    V60_I(0x06CF80, "MOV.H r7, 80[r19]", mox_write16(cpu.r[19] + OBJ_ACCEL_DEPTH, uint16_t(cpu.r[7])));
    V60_I(0x06CF81, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL(0x06CF82, 0x06CF83, sub_1336E5);
    V60_I(0x06CF83, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_I(0x06CF84, "MOV.H #0, 28[r19]", mox_write16(cpu.r[19] + OBJ_ZOOM, 0));
    V60_I(0x06CF85, "MOV.B #32, 56[r19]", mox_write8(cpu.r[19] + OBJ_FRAME_TIMER, BURST_LIFETIME));
    V60_RET(0x06CF86);
}

// A burst piece's frame: gone at the end of its lifetime; the zoom grows by
// its step, it falls faster by 256, moves and registers at depth 761.
V60_ENTRY(sub_06CFDD) {
    V60_I(0x06CFDD, "SUB.B #1, 56[r20]", v60_sub8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_B(0x06CFDE, BNE, L06CFE1);
    V60_I(0x06CFDF, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x06CFE0, sub_133797);
L06CFE1:
    V60_I(0x06CFE1, "ADD.H 80[r20], 28[r20]", v60_add16_mm(cpu.r[20] + OBJ_ZOOM, cpu.r[20] + OBJ_ACCEL_DEPTH));
    V60_I(0x06CFE2, "ADD.H #256, 82[r20]", v60_add16_m(cpu.r[20] + OBJ_VEL_HEIGHT, BURST_FALL_STEP));
    V60_CALL(0x06CFE3, 0x06CFE4, sub_130C50);
    V60_I(0x06CFE4, "MOV.H 32[r20], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[20] + OBJ_X_INT));
    V60_I(0x06CFE5, "MOV.H 36[r20], 44[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_DEPTH, cpu.r[20] + OBJ_DEPTH_INT));
    V60_I(0x06CFE6, "MOV.H 40[r20], 46[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_HEIGHT, cpu.r[20] + OBJ_HEIGHT_INT));
    V60_JMP(0x06CFE7, sub_132EF0);
}
