// The selection carousel's set-up and the two older finders of actor_pool
// records. A carousel record is one actor_record: its first slot is a base
// on a ring in front of the player's HUD position, its second slot the
// figure standing on it, and two small-pool side objects ride with it (three
// more objects for one record of the result scene). The ring positions, the
// zoom-dependent palettes and the result scene's figures are here too; the
// per-frame handlers are in carousel_states.cpp.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_06980C);  // a record of small_object_pool, carry set when one was free
V60_EXTERN(sub_063D8D);
V60_EXTERN(sub_06402C);
V60_EXTERN(sub_0640FA);
V60_EXTERN(sub_064163);
V60_EXTERN(sub_064179);
V60_EXTERN(sub_064180);
V60_EXTERN(sub_1336E5);  // palette slot of the palette id
V60_EXTERN(sub_133797);  // palette slot released

namespace {

constexpr uint32_t BASE_FRAME_ENTRY = SPRITE_FRAME_TABLE + 16 * CAROUSEL_BASE_SPRITE;
constexpr uint32_t SIDE_FRAME_ENTRY = SPRITE_FRAME_TABLE + 16 * CAROUSEL_SIDE_SPRITE;
constexpr uint32_t FIGURE = ACTOR_TASK2_FLAGS;  // the figure's slot within the record

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t other(uint32_t offset) { return cpu.r[19] + offset; }
// A field of the base while r20 is at the figure.
uint32_t base(uint32_t offset) { return cpu.r[20] - FIGURE + offset; }

// frame_entry of the object r20 from its sprite id: four instructions.
void frame_entry(uint32_t pc) {
    V60_I(pc, "MOVZ.HW 16[r20], r0", cpu.r[0] = mox_read16(own(OBJ_SPRITE_ID)));
    V60_I(pc + 1, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(pc + 2, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(pc + 3, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
}

// A side object r19 of the base r20: seven instructions.
void side_object(uint32_t pc) {
    V60_I(pc, "MOV.H #0x8000, [r19]", mox_write16(other(OBJ_FLAGS), 0x8000));
    V60_I(pc + 1, "MOV.W #0x064483, 2[r19]", mox_write32(other(OBJ_HANDLER), CAROUSEL_SIDE_HANDLER));
    V60_I(pc + 2, "MOV.W r20, 48[r19]", mox_write32(other(OBJ_OWNER), cpu.r[20]));
    V60_I(pc + 3, "MOV.H 36[r20], 36[r19]", v60_move16(other(OBJ_DEPTH_INT), own(OBJ_DEPTH_INT)));
    V60_I(pc + 4, "MOV.B 24[r20], 24[r19]", v60_move8(other(OBJ_PALETTE_SLOT), own(OBJ_PALETTE_SLOT)));
    V60_I(pc + 5, "MOV.H #1889, 16[r19]", mox_write16(other(OBJ_SPRITE_ID), CAROUSEL_SIDE_SPRITE));
    V60_I(pc + 6, "MOV.W #0x1661BC, 6[r19]", mox_write32(other(OBJ_FRAME_ENTRY), SIDE_FRAME_ENTRY));
}

}  // namespace

// Finds and clears an actor_pool record: sub_063D8D, then all 320 bytes of
// the record are 0, its slot numbers too; r19 = the record (0 when none was
// free, whose clearing writes only program ROM).
V60_ENTRY(sub_0637EC) {
    V60_CALL(0x0637EC, 0x0637ED, sub_063D8D);
    V60_I(0x0637ED, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x0637EE, "MOV.W #80, r0", cpu.r[0] = ACTOR_RECORD_SIZE / 4);
L0637EF:
    V60_I(0x0637EF, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(0x0637F0, "MOV.W #0, [r19](r0 x 4)", mox_write32(cpu.r[19] + 4 * cpu.r[0], 0));
    V60_B(0x0637F1, BNE, L0637EF);
    V60_I(0x0637F2, "POP r0", cpu.r[0] = v60_pop());
    V60_RET(0x0637F3);
}

// r19 = the first of the 48 actor_pool records whose flags at +0 and +160
// both have bit 15 clear, unchanged; 0 when every record is in use.
V60_ENTRY(sub_063D8D) {
    V60_I(0x063D8D, "MOV.W #0x2005A0, r19", cpu.r[19] = ACTOR_POOL);
L063D8E:
    V60_I(0x063D8E, "TEST.H [r19]", v60_test16(mox_read16(other(OBJ_FLAGS))));
    V60_B(0x063D8F, BN, L063D92);
    V60_I(0x063D90, "TEST.H 160[r19]", v60_test16(mox_read16(other(ACTOR_TASK2_FLAGS))));
    V60_B(0x063D91, BP, L063D96);
L063D92:
    V60_I(0x063D92, "ADD.W #320, r19", v60_add32_r(cpu.r[19], ACTOR_RECORD_SIZE));
    V60_I(0x063D93, "CMP.W #0x2041A0, r19", v60_cmp32(cpu.r[19], AUX_ACTOR_POOL));
    V60_B(0x063D94, BL, L063D8E);
    // None free: no record rather than the first record past the pool.
    V60_I(0x063D95, "MOV.W #0, r19", cpu.r[19] = 0);
L063D96:
    V60_RET(0x063D96);
}

// Sets up the carousel record r20 for the owner r19 (r9 = 4, 3, 2 or 1,
// r21 = the player record): ring position (r9 XOR 3) AND 3, the character
// it shows (declined with flags 0 when another player has it), the base
// above its place with the speed that brings it down in 64 frames, the
// figure, two side objects and, for record 2 of the result scene, three
// extra objects. Keeps r9 and r19-r21; changes r0-r3, r10 and r11.
V60_ENTRY(sub_063DB5) {
    V60_I(0x063DB5, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x063DB6, "MOV.W #0x064200, 2[r20]", mox_write32(own(OBJ_HANDLER), CAROUSEL_BASE_HANDLER));
    V60_I(0x063DB7, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x063DB8, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x063DB9, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x063DBA, "MOV.W r9, r0", cpu.r[0] = cpu.r[9]);
    V60_I(0x063DBB, "XOR.W #3, r0", v60_xor32_r(cpu.r[0], 3));
    V60_I(0x063DBC, "AND.W #3, r0", v60_and32_r(cpu.r[0], 3));
    V60_I(0x063DBD, "MOV.B r0, 128[r20]", mox_write8(own(CAROUSEL_RING), uint8_t(cpu.r[0])));
    V60_I(0x063DBE, "CMP.H #0x0700, stage_word", v60_cmp16_m(STAGE_WORD, RESULT_STAGE_WORD));
    V60_B(0x063DBF, BNE, L063DC2);
    V60_I(0x063DC0, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_BR(0x063DC1, L063DCA);
L063DC2:
    V60_I(0x063DC2, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x063DC3, "ADD.W r9, r1", v60_add32_r(cpu.r[1], cpu.r[9]));
    V60_I(0x063DC4, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
    V60_I(0x063DC5, "AND.W #3, r1", v60_and32_r(cpu.r[1], 3));
    V60_I(0x063DC6, "TEST.B character_taken[r1]", v60_test8(mox_read8(CHARACTER_TAKEN + cpu.r[1])));
    V60_B(0x063DC7, BE, L063DCA);
    V60_I(0x063DC8, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_RET(0x063DC9);
L063DCA:
    V60_I(0x063DCA, "MOV.B r1, 110[r20]", mox_write8(own(CAROUSEL_SHOWN), uint8_t(cpu.r[1])));
    // The column sign of the owner's place on the screen.
    V60_I(0x063DCB, "MOV.H 32[r19], r0", v60_set16(cpu.r[0], mox_read16(other(OBJ_X_INT))));
    V60_I(0x063DCC, "SUB.H #4096, r0", v60_sub16_r(cpu.r[0], 4096));
    V60_I(0x063DCD, "DIV.H #80, r0", v60_div16_r(cpu.r[0], 80));
    V60_I(0x063DCE, "MOVZ.HW r0, r0", cpu.r[0] &= 0xFFFF);
    V60_I(0x063DCF, "MOV.B carousel_column_table[r0], 127[r20]",
          v60_move8(own(CAROUSEL_COLUMN_SIGN), CAROUSEL_COLUMN_TABLE + cpu.r[0]));
    V60_I(0x063DD0, "MOVZ.BW 128[r20], r0", cpu.r[0] = mox_read8(own(CAROUSEL_RING)));
    V60_CALL(0x063DD1, 0x063DD2, sub_0640FA);
    V60_I(0x063DD2, "MOV.H 32[r20], 42[r20]", v60_move16(own(OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x063DD3, "MOV.H 36[r20], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x063DD4, "MOV.H #0, 70[r20]", mox_write16(own(OBJ_VEL_X), 0));
    V60_I(0x063DD5, "MOV.H #0, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x063DD6, "MOV.H #0, 132[r20]", mox_write16(own(CAROUSEL_ANGLE_STEP), 0));
    // From above its place: down to it in 64 frames.
    V60_I(0x063DD7, "MOV.H 40[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x063DD8, "SUB.H #0x0F80, r0", v60_sub16_r(cpu.r[0], CAROUSEL_DROP_HEIGHT));
    V60_I(0x063DD9, "SHL.H #2, r0", v60_shl16_r(cpu.r[0], 2));
    V60_I(0x063DDA, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x063DDB, "MOV.H #0x0F80, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), CAROUSEL_DROP_HEIGHT));
    V60_I(0x063DDC, "MOV.H #0x0F80, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), CAROUSEL_DROP_HEIGHT));
    V60_I(0x063DDD, "MOV.B #64, 59[r20]", mox_write8(own(CAROUSEL_FLIGHT), 64));
    V60_I(0x063DDE, "MOV.H #480, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), CAROUSEL_BASE_PALETTE));
    V60_CALL(0x063DDF, 0x063DE0, sub_1336E5);
    V60_CALL(0x063DE0, 0x063DE1, sub_064179);
    V60_I(0x063DE1, "MOV.H #1890, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), CAROUSEL_BASE_SPRITE));
    V60_I(0x063DE2, "MOV.W #0x1661CC, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), BASE_FRAME_ENTRY));
    // The figure, on the base.
    V60_I(0x063DE3, "ADD.W #160, r20", v60_add32_r(cpu.r[20], FIGURE));
    V60_I(0x063DE4, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x063DE5, "MOV.W #0x06440C, 2[r20]", mox_write32(own(OBJ_HANDLER), CAROUSEL_FIGURE_HANDLER));
    V60_I(0x063DE6, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x063DE7, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x063DE8, "MOV.B -50[r20], 110[r20]", v60_move8(own(CAROUSEL_SHOWN), base(CAROUSEL_SHOWN)));
    V60_I(0x063DE9, "MOV.B -32[r20], 128[r20]", v60_move8(own(CAROUSEL_RING), base(CAROUSEL_RING)));
    V60_I(0x063DEA, "MOV.H -128[r20], 32[r20]", v60_move16(own(OBJ_X_INT), base(OBJ_X_INT)));
    V60_I(0x063DEB, "MOV.H -124[r20], r0", v60_set16(cpu.r[0], mox_read16(base(OBJ_DEPTH_INT))));
    V60_I(0x063DEC, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x063DED, "MOV.H r0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x063DEE, "MOV.H -120[r20], r0", v60_set16(cpu.r[0], mox_read16(base(OBJ_HEIGHT_INT))));
    V60_I(0x063DEF, "SUB.H #1, r0", v60_sub16_r(cpu.r[0], 1));
    V60_I(0x063DF0, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x063DF1, "MOV.H -132[r20], 28[r20]", v60_move16(own(OBJ_ZOOM), base(OBJ_ZOOM)));
    V60_I(0x063DF2, "CMP.H #0x10A0, 32[r20]", v60_cmp16_m(own(OBJ_X_INT), CAROUSEL_MIRROR_X));
    V60_B(0x063DF3, BNL, L063DF5);
    V60_I(0x063DF4, "OR.H #0x0040, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0040));
L063DF5:
    V60_I(0x063DF5, "CMP.H #0x0700, stage_word", v60_cmp16_m(STAGE_WORD, RESULT_STAGE_WORD));
    V60_B(0x063DF6, BNE, L063DF9);
    V60_CALL(0x063DF7, 0x063DF8, sub_06402C);
    V60_BR(0x063DF8, L063E03);
L063DF9:
    V60_I(0x063DF9, "MOVZ.BW 110[r20], r1", cpu.r[1] = mox_read8(own(CAROUSEL_SHOWN)));
    V60_I(0x063DFA, "MOV.H carousel_figure_palettes[r1 x 2], 22[r20]",
          v60_move16(own(OBJ_PALETTE_ID), CAROUSEL_FIGURE_PALETTES + 2 * cpu.r[1]));
    V60_CALL(0x063DFB, 0x063DFC, sub_1336E5);
    V60_CALL(0x063DFC, 0x063DFD, sub_064163);
    V60_I(0x063DFD, "MOVZ.BW 110[r20], r1", cpu.r[1] = mox_read8(own(CAROUSEL_SHOWN)));
    V60_I(0x063DFE, "MOV.H carousel_figure_sprites[r1 x 2], 16[r20]",
          v60_move16(own(OBJ_SPRITE_ID), CAROUSEL_FIGURE_SPRITES + 2 * cpu.r[1]));
    frame_entry(0x063DFF);
L063E03:
    V60_I(0x063E03, "SUB.W #160, r20", v60_sub32_r(cpu.r[20], FIGURE));
    // Two side objects, the second mirrored; none when the small pool is full.
    V60_I(0x063E04, "PUSH r19", v60_push(cpu.r[19]));
    V60_CALL(0x063E05, 0x063E06, sub_06980C);
    V60_B(0x063E06, BNC, L063E0E);
    side_object(0x063E07);
L063E0E:
    V60_CALL(0x063E0E, 0x063E0F, sub_06980C);
    V60_B(0x063E0F, BNC, L063E18);
    side_object(0x063E10);
    V60_I(0x063E17, "MOV.B #8, 62[r19]", mox_write8(other(OBJ_ORIENT), 8));
L063E18:
    V60_I(0x063E18, "POP r19", cpu.r[19] = v60_pop());
    // Record 2 of the result scene: three extra objects, n = 3, 2, 1.
    V60_I(0x063E19, "CMP.H #0x0700, stage_word", v60_cmp16_m(STAGE_WORD, RESULT_STAGE_WORD));
    V60_B(0x063E1A, BNE, L063E38);
    V60_I(0x063E1B, "CMP.B #2, 110[r20]", v60_cmp8_m(own(CAROUSEL_SHOWN), 2));
    V60_B(0x063E1C, BNE, L063E38);
    V60_I(0x063E1D, "PUSH r19", v60_push(cpu.r[19]));
    V60_I(0x063E1E, "PUSH r8", v60_push(cpu.r[8]));
    V60_I(0x063E1F, "MOV.W #3, r8", cpu.r[8] = 3);
L063E20:
    V60_CALL(0x063E20, 0x063E21, sub_06980C);
    V60_B(0x063E21, BNC, L063E36);
    V60_I(0x063E22, "MOV.H #0x8000, [r19]", mox_write16(other(OBJ_FLAGS), 0x8000));
    V60_I(0x063E23, "MOV.W #0x0644EF, 2[r19]", mox_write32(other(OBJ_HANDLER), RESULT_EXTRA_HANDLER));
    V60_I(0x063E24, "MOV.B #1, 25[r19]", mox_write8(other(OBJ_DRAW_KIND), 1));
    V60_I(0x063E25, "MOV.W r20, 48[r19]", mox_write32(other(OBJ_OWNER), cpu.r[20]));
    V60_I(0x063E26, "MOV.H 36[r20], 36[r19]", v60_move16(other(OBJ_DEPTH_INT), own(OBJ_DEPTH_INT)));
    V60_I(0x063E27, "MOV.W r8, r1", cpu.r[1] = cpu.r[8]);
    V60_I(0x063E28, "MUL.W #6, r1", v60_mul32_r(cpu.r[1], 6));
    V60_I(0x063E29, "MOV.H result_extra_objects - 6[r1], 70[r19]",
          v60_move16(other(OBJ_VEL_X), RESULT_EXTRA_OBJECTS - 6 + cpu.r[1]));
    V60_I(0x063E2A, "MOV.H result_extra_objects - 4[r1], 22[r19]",
          v60_move16(other(OBJ_PALETTE_ID), RESULT_EXTRA_OBJECTS - 4 + cpu.r[1]));
    V60_I(0x063E2B, "MOV.H result_extra_objects - 2[r1], 16[r19]",
          v60_move16(other(OBJ_SPRITE_ID), RESULT_EXTRA_OBJECTS - 2 + cpu.r[1]));
    V60_I(0x063E2C, "PUSH r20", v60_push(cpu.r[20]));
    V60_I(0x063E2D, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    frame_entry(0x063E2E);
    V60_CALL(0x063E32, 0x063E33, sub_1336E5);
    V60_I(0x063E33, "POP r20", cpu.r[20] = v60_pop());
    V60_I(0x063E34, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x063E35, BNE, L063E20);
L063E36:
    V60_I(0x063E36, "POP r8", cpu.r[8] = v60_pop());
    V60_I(0x063E37, "POP r19", cpu.r[19] = v60_pop());
L063E38:
    V60_RET(0x063E38);
}

namespace {

// The result scene's figure, by record index: the code of the four slots
// and their common tail.
enum : uint32_t {
    FIGURE_OWN = 0x064047,
    FIGURE_SECOND = 0x06404B,
    FIGURE_THIRD = 0x06404E,
    FIGURE_LAST = 0x064051,
};

void result_figure(uint32_t entry) {
    switch (entry) {
    case FIGURE_OWN: goto L064047;
    case FIGURE_SECOND: goto L06404B;
    case FIGURE_THIRD: goto L06404E;
    case FIGURE_LAST: goto L064051;
    default: v60_unknown_jump(entry, entry);
    }
L064047:
    V60_I(0x064047, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x064048, "MOV.H carousel_figure_palettes[r1 x 2], 22[r20]",
          v60_move16(own(OBJ_PALETTE_ID), CAROUSEL_FIGURE_PALETTES + 2 * cpu.r[1]));
    V60_I(0x064049, "MOV.H carousel_figure_sprites[r1 x 2], 16[r20]",
          v60_move16(own(OBJ_SPRITE_ID), CAROUSEL_FIGURE_SPRITES + 2 * cpu.r[1]));
    V60_BR(0x06404A, L064055);
L06404B:
    V60_I(0x06404B, "MOV.H #50, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 50));
    V60_I(0x06404C, "MOV.H #2975, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), 2975));
    V60_BR(0x06404D, L064055);
L06404E:
    V60_I(0x06404E, "MOV.H #203, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 203));
    V60_I(0x06404F, "MOV.H #4075, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), 4075));
    V60_BR(0x064050, L064055);
L064051:
    V60_I(0x064051, "AND.H #0xFFBF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFFBF));
    V60_I(0x064052, "MOV.H #207, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 207));
    V60_I(0x064053, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x064054, "MOV.H result_figure_sprites[r1 x 2], 16[r20]",
          v60_move16(own(OBJ_SPRITE_ID), RESULT_FIGURE_SPRITES + 2 * cpu.r[1]));
L064055:
    V60_CALL(0x064055, 0x064056, sub_1336E5);
    frame_entry(0x064056);
    V60_RET(0x06405A);
}

}  // namespace

// The result scene's figure r20 (player record r21) by its record index
// +110: palette id, palette slot, sprite id and frame entry. Changes r0-r3,
// r10 and r11.
V60_ENTRY(sub_06402C) {
    V60_I(0x06402C, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(own(CAROUSEL_SHOWN)));
    V60_JMP_AT(0x06402D, v60_slot(0x06402D, RESULT_FIGURE_TABLE, cpu.r[0], 4));
}

// Record index 0: the player's character's figure.
V60_ENTRY(sub_06403B) { V60_I(0x06403B, "BR 064047", result_figure(FIGURE_OWN)); }
// Record index 1: palette 50, sprite 2975.
V60_ENTRY(sub_06403E) { V60_I(0x06403E, "BR 06404B", result_figure(FIGURE_SECOND)); }
// Record index 2: palette 203, sprite 4075.
V60_ENTRY(sub_064041) { V60_I(0x064041, "BR 06404E", result_figure(FIGURE_THIRD)); }
// Record index 3: not mirrored, palette 207, the character's result sprite.
V60_ENTRY(sub_064044) { V60_I(0x064044, "BR 064051", result_figure(FIGURE_LAST)); }

// Places the base r20 at ring position r0 (zero-extended): depth, height,
// zoom and angle from carousel_positions, x = owner x + 24 + x factor x
// column sign, in halfwords. Changes r0 and r1.
V60_ENTRY(sub_0640FA) {
    V60_I(0x0640FA, "MUL.W #10, r0", v60_mul32_r(cpu.r[0], 10));
    V60_I(0x0640FB, "MOV.H carousel_positions[r0], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), CAROUSEL_POSITIONS + cpu.r[0]));
    V60_I(0x0640FC, "MOV.H carousel_positions + 2[r0], 40[r20]",
          v60_move16(own(OBJ_HEIGHT_INT), CAROUSEL_POSITIONS + 2 + cpu.r[0]));
    V60_I(0x0640FD, "MOV.H carousel_positions + 4[r0], 28[r20]", v60_move16(own(OBJ_ZOOM), CAROUSEL_POSITIONS + 4 + cpu.r[0]));
    V60_I(0x0640FE, "MOV.H carousel_positions + 6[r0], 130[r20]",
          v60_move16(own(CAROUSEL_ANGLE), CAROUSEL_POSITIONS + 6 + cpu.r[0]));
    V60_I(0x0640FF, "MOV.H carousel_positions + 8[r0], r1", v60_set16(cpu.r[1], mox_read16(CAROUSEL_POSITIONS + 8 + cpu.r[0])));
    V60_I(0x064100, "MOVS.BH 127[r20], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(own(CAROUSEL_COLUMN_SIGN)))));
    V60_I(0x064101, "MUL.H r0, r1", v60_mul16_r(cpu.r[1], cpu.r[0]));
    V60_I(0x064102, "MOV.W 48[r20], r0", cpu.r[0] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x064103, "ADD.H 32[r0], r1", v60_add16_r(cpu.r[1], mox_read16(cpu.r[0] + OBJ_X_INT)));
    V60_I(0x064104, "ADD.H #24, r1", v60_add16_r(cpu.r[1], 24));
    V60_I(0x064105, "MOV.H r1, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[1])));
    V60_RET(0x064106);
}

// The figure's palette by zoom from its character's row of
// carousel_character_palettes. Changes r0-r3, r10 and r11.
V60_ENTRY(sub_064163) {
    V60_I(0x064163, "MOVZ.BW 110[r20], r10", cpu.r[10] = mox_read8(own(CAROUSEL_SHOWN)));
    V60_I(0x064164, "MUL.W #18, r10", v60_mul32_r(cpu.r[10], 18));
    V60_I(0x064165, "ADD.W #0x0641B8, r10", v60_add32_r(cpu.r[10], CAROUSEL_CHARACTER_PALETTES));
    V60_JMP(0x064166, sub_064180);
}

// The base's palette by zoom from carousel_base_palettes. Changes r0-r3, r10
// and r11.
V60_ENTRY(sub_064179) {
    V60_I(0x064179, "MOV.W #0x0641A6, r10", cpu.r[10] = CAROUSEL_BASE_PALETTES);
    V60_JMP(0x06417A, sub_064180);
}

// Palette by zoom: id = the halfword r10 + 2 x (((zoom >> 10) - 8) AND
// 0xFF) of the object r20; a new id replaces palette_id, the old slot is
// released and one for the new id taken. Changes r0 (and r1-r3, r10, r11
// for a new id).
V60_ENTRY(sub_064180) {
    V60_I(0x064180, "MOVZ.BW 29[r20], r0", cpu.r[0] = mox_read8(own(OBJ_ZOOM + 1)));
    V60_I(0x064181, "SHL.W #-2, r0", v60_shl32_r(cpu.r[0], -2));
    V60_I(0x064182, "SUB.B #8, r0", v60_sub8_r(cpu.r[0], 8));
    V60_I(0x064183, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x064184, "MOVZ.HW [r10](r0 x 2), r0", cpu.r[0] = mox_read16(cpu.r[10] + 2 * cpu.r[0]));
    V60_I(0x064185, "CMP.H 22[r20], r0", v60_cmp16(cpu.r[0], mox_read16(own(OBJ_PALETTE_ID))));
    V60_B(0x064186, BE, L06418A);
    V60_I(0x064187, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x064188, 0x064189, sub_133797);
    V60_CALL(0x064189, 0x06418A, sub_1336E5);
L06418A:
    V60_RET(0x06418A);
}
