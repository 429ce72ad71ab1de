// The end of a character selection and the HUD text beside it: the confirm
// (the character taken, the fighter asked for through the control byte), the
// confirmed portrait until the HUD takes its record back, and the second
// slot of the entry, which writes the character's name, its label cells and
// the special stock into the player's text area.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_0647A2);  // name and label cells
V60_EXTERN(sub_06483D);  // stock digits
V60_EXTERN(sub_101E19);  // the status object's handler
V60_EXTERN(sub_130B31);  // string printer
V60_EXTERN(sub_132E96);  // frame entry from the sprite id, screen-fixed at depth 765
V60_EXTERN(sub_132EAC);  // screen-fixed at depth 765
V60_EXTERN(sub_1336E5);  // palette slot of the palette id
V60_EXTERN(sub_13379B);  // palette slot reference dropped
V60_EXTERN(sub_134210);  // lives icons

namespace {

constexpr uint8_t CONTROL_IN_PLAY = 0x40, CONTROL_CREATE = 0x80;
constexpr uint32_t CONTROL_OUT = 0x0C;  // lives gone, continue countdown
constexpr uint32_t CONTROL_SELECTING = 4;  // bit
constexpr uint32_t FIRST_HUD_SLOT = 116;
constexpr uint32_t READY_MARK = 2;  // bit of the long at +270 of the special-ready target

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// One reference of the palette slot packed at +offset dropped. Two
// instructions.
[[nodiscard]] bool drop_packed_slot(uint32_t pc, uint32_t offset) {
    V60_I(pc, "MOVZ.BW offset[r20], r0", cpu.r[0] = mox_read8(field(offset)));
    V60_HCALL(pc + 1, pc + 2, sub_13379B);
    return true;
}

// r11 += drop on stage 0 (the character select scene). Three instructions.
void lower_on_stage0(uint32_t pc, uint32_t drop) {
    V60_I(pc, "CMP.B #0, stage_number", v60_cmp8_m(STAGE_NUMBER, 0));
    V60_I(pc + 1, "BNE pc + 3", {});
    if (v60_e()) V60_I(pc + 2, "ADD.W #drop, r11", v60_add32_r(cpu.r[11], drop));
}

}  // namespace

// The confirm of the selection object r20 for the player record r21: lives
// icons; control byte = (byte AND 0x40) OR 0x80; the four packed palette
// slots each lose a reference, +73 first; the object shows the character's
// portrait with its palette (character_taken marks it) and runs the
// portrait handler from now on.
V60_ENTRY(sub_0646A3) {
    V60_CALL(0x0646A3, 0x0646A4, sub_134210);
    V60_I(0x0646A4, "MOV.W 8[r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PR_CONTROL_WORD));
    V60_I(0x0646A5, "MOVZ.BW [r0], r1", cpu.r[1] = mox_read8(cpu.r[0]));
    V60_I(0x0646A6, "AND.B #0x40, r1", v60_and8_r(cpu.r[1], CONTROL_IN_PLAY));
    V60_I(0x0646A7, "OR.B #0x80, r1", v60_or8_r(cpu.r[1], CONTROL_CREATE));
    V60_I(0x0646A8, "MOV.B r1, [r0]", mox_write8(cpu.r[0], uint8_t(cpu.r[1])));
    V60_GO(drop_packed_slot(0x0646A9, SEL_PALETTE_SLOTS + 3));
    V60_GO(drop_packed_slot(0x0646AB, SEL_PALETTE_SLOTS + 2));
    V60_GO(drop_packed_slot(0x0646AD, SEL_PALETTE_SLOTS + 1));
    V60_GO(drop_packed_slot(0x0646AF, SEL_PALETTE_SLOTS));
    V60_I(0x0646B1, "MOV.B #0, 25[r20]", mox_write8(field(OBJ_DRAW_KIND), 0));
    V60_I(0x0646B2, "MOV.H #0, 18[r20]", mox_write16(field(OBJ_PART2_SPRITE), 0));
    V60_I(0x0646B3, "MOV.B #0, 144[r20]", mox_write8(field(OBJ_PART2_PALETTE_SLOT), 0));
    V60_I(0x0646B4, "MOV.H #0, 110[r20]", mox_write16(field(OBJ_VARIANT), 0));
    V60_I(0x0646B5, "MOV.W #0x064718, 2[r20]", mox_write32(field(OBJ_HANDLER), PORTRAIT_HANDLER));
    V60_I(0x0646B6, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x0646B7, "MOV.H character_sprites[r1 x 2], 16[r20]", v60_move16(field(OBJ_SPRITE_ID), CHARACTER_SPRITES + 2 * cpu.r[1]));
    V60_I(0x0646B8, "MOV.B #1, character_taken[r1]", mox_write8(CHARACTER_TAKEN + cpu.r[1], 1));
    V60_I(0x0646B9, "SHL.W #1, r1", v60_shl32_r(cpu.r[1], 1));
    V60_I(0x0646BA, "MOV.W #0x132879, r0", cpu.r[0] = SCENE_PALETTE_IDS + 6);
    V60_I(0x0646BB, "SUB.W r1, r0", v60_sub32_r(cpu.r[0], cpu.r[1]));
    V60_I(0x0646BC, "MOV.H [r0], 22[r20]", v60_move16(field(OBJ_PALETTE_ID), cpu.r[0]));
    V60_CALL(0x0646BD, 0x0646BE, sub_1336E5);
    V60_JMP(0x0646BE, sub_132E96);
}

// The confirmed portrait (handler): with no lives left the record goes back
// to the status object's handler, which runs at once from the HUD position;
// otherwise the portrait stays at the selection's depth. Changes r0, r19.
V60_ENTRY(sub_064718) {
    V60_I(0x064718, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(field(OBJ_OWNER)));
    V60_I(0x064719, "CMP.B #0, 48[r19]", v60_cmp8_m(cpu.r[19] + PR_LIVES, 0));
    V60_B(0x06471A, BNE, L064723);
    V60_I(0x06471B, "MOV.W #0x101E19, 2[r20]", mox_write32(field(OBJ_HANDLER), STATUS_HANDLER));
    V60_I(0x06471C, "MOV.W 20[r19], r0", cpu.r[0] = mox_read32(cpu.r[19] + PR_TEXT_AREA));
    V60_I(0x06471D, "AND.W #0x7E, r0", v60_and32_r(cpu.r[0], 0x7E));
    V60_I(0x06471E, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x06471F, "ADD.W #0x1028, r0", v60_add32_r(cpu.r[0], PORTRAIT_HUD_X_BASE));
    V60_I(0x064720, "MOV.H r0, 42[r20]", mox_write16(field(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(0x064721, "MOV.H #0x100F, 44[r20]", mox_write16(field(OBJ_SAVED_DEPTH), STATUS_DEPTH));
    V60_JMP(0x064722, sub_101E19);
L064723:
    V60_I(0x064723, "MOV.H #0x1017, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), GAME_SELECTION_DEPTH));
    V60_I(0x064724, "CMP.B #0, stage_number", v60_cmp8_m(STAGE_NUMBER, 0));
    V60_B(0x064725, BNE, L064727);
    V60_I(0x064726, "MOV.H #0x10CF, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), TITLE_SELECTION_DEPTH));
L064727:
    V60_JMP(0x064727, sub_132EAC);
}

// The name and stock while the selection runs (handler, r20 = the second
// slot; r19 = the owner, r13 = its text area): everything drawn anew on
// frame 0, the name when the character changes, the stock when it or the
// cost changes; once control bit 4 is clear the handler becomes the one
// after the selection. Not displayed. Changes r0, r1, r10, r11, r13, r19.
V60_ENTRY(sub_064764) {
    V60_I(0x064764, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(field(OBJ_OWNER)));
    V60_I(0x064765, "MOV.W 20[r19], r13", cpu.r[13] = mox_read32(cpu.r[19] + PR_TEXT_AREA));
    V60_I(0x064766, "CMP.H #0, frame_counter", v60_cmp16_m(FRAME_COUNTER, 0));
    V60_B(0x064767, BNE, L06476A);
    V60_I(0x064768, "MOV.B #0xFF, 61[r20]", mox_write8(field(NAME_DRAWN), 0xFF));
    V60_I(0x064769, "MOV.H #0xFFFF, 56[r20]", mox_write16(field(NAME_STOCK_DRAWN), 0xFFFF));
L06476A:
    V60_I(0x06476A, "MOVZ.BW 18[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + PR_CHARACTER));
    V60_I(0x06476B, "CMP.B 61[r20], r0", v60_cmp8(cpu.r[0], mox_read8(field(NAME_DRAWN))));
    V60_B(0x06476C, BE, L06476F);
    V60_I(0x06476D, "MOV.B r0, 61[r20]", mox_write8(field(NAME_DRAWN), uint8_t(cpu.r[0])));
    V60_CALL(0x06476E, 0x06476F, sub_0647A2);
L06476F:
    V60_CALL(0x06476F, 0x064770, sub_06483D);
    V60_I(0x064770, "MOV.W 8[r19], r0", cpu.r[0] = mox_read32(cpu.r[19] + PR_CONTROL_WORD));
    V60_I(0x064771, "MOVZ.BW [r0], r0", cpu.r[0] = mox_read8(cpu.r[0]));
    V60_I(0x064772, "TEST1 #4, r0", v60_test1_r(cpu.r[0], CONTROL_SELECTING));
    V60_B(0x064773, BNE, L064775);
    V60_I(0x064774, "MOV.W #0x0647EF, 2[r20]", mox_write32(field(OBJ_HANDLER), NAME_STOCK_AFTER_HANDLER));
L064775:
    V60_RET(0x064775);
}

// Draws the name of character r0 (cells of attribute 0) at text area r13 +
// 8 and the label cells at +392, 23 and 22 rows lower on stage 0. Changes
// r0, r1, r10, r11.
V60_ENTRY(sub_0647A2) {
    V60_I(0x0647A2, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x0647A3, "MOV.W r0, r10", cpu.r[10] = cpu.r[0]);
    V60_I(0x0647A4, "MUL.W #6, r10", v60_mul32_r(cpu.r[10], CHARACTER_NAME_SIZE));
    V60_I(0x0647A5, "ADD.W #0x066808, r10", v60_add32_r(cpu.r[10], CHARACTER_NAMES));
    V60_I(0x0647A6, "MOVEA.W 8[r13], r11", cpu.r[11] = cpu.r[13] + NAME_CELL);
    lower_on_stage0(0x0647A7, NAME_STAGE0_DROP);
    V60_I(0x0647AA, "MOV.W #0x1C00, r0", cpu.r[0] = DIGIT_ATTRIBUTE);
    V60_CALL(0x0647AB, 0x0647AC, sub_130B31);
    V60_I(0x0647AC, "MOVEA.W 392[r13], r11", cpu.r[11] = cpu.r[13] + LABEL_CELL);
    lower_on_stage0(0x0647AD, STOCK_STAGE0_DROP);
    V60_I(0x0647B0, "MOV.W #0x1C3D1D00, [r11]", mox_write32(cpu.r[11], LABEL_LEAD_CELLS));
    V60_I(0x0647B1, "MOV.W character_label_cells[r1 x 4], 8[r11]", v60_move32(cpu.r[11] + 8, CHARACTER_LABEL_CELLS + 4 * cpu.r[1]));
    V60_RET(0x0647B2);
}

// The name and stock after the selection (handler, r20 = the second slot):
// the slot frees itself once the player is out (control byte 0, bit 2 or
// 3); the name is drawn anew on frame 0; while the stock covers the cost
// the player's special-ready target gets bit 2 of its long at +270; then
// the stock digits. Changes r0, r1, r11, r13, r19 (and r10 on frame 0).
V60_ENTRY(sub_0647EF) {
    V60_I(0x0647EF, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(field(OBJ_OWNER)));
    V60_I(0x0647F0, "MOV.W 20[r19], r13", cpu.r[13] = mox_read32(cpu.r[19] + PR_TEXT_AREA));
    V60_I(0x0647F1, "MOV.W 8[r19], r0", cpu.r[0] = mox_read32(cpu.r[19] + PR_CONTROL_WORD));
    V60_I(0x0647F2, "MOVZ.BW [r0], r0", cpu.r[0] = mox_read8(cpu.r[0]));
    V60_I(0x0647F3, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x0647F4, BE, L0647F7);
    V60_I(0x0647F5, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTROL_OUT));
    V60_B(0x0647F6, BE, L0647F9);
L0647F7:
    V60_I(0x0647F7, "MOV.H #0, [r20]", mox_write16(field(OBJ_FLAGS), 0));
    V60_RET(0x0647F8);
L0647F9:
    V60_I(0x0647F9, "CMP.H #0, frame_counter", v60_cmp16_m(FRAME_COUNTER, 0));
    V60_B(0x0647FA, BNE, L0647FE);
    V60_I(0x0647FB, "MOVZ.BW 18[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + PR_CHARACTER));
    V60_CALL(0x0647FC, 0x0647FD, sub_0647A2);
    V60_I(0x0647FD, "MOV.H #0, 56[r20]", mox_write16(field(NAME_STOCK_DRAWN), 0));
L0647FE:
    V60_I(0x0647FE, "MOVZ.BW 60[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + PR_SPECIAL_STOCK));
    V60_I(0x0647FF, "CMP.B 61[r19], r0", v60_cmp8(cpu.r[0], mox_read8(cpu.r[19] + PR_SPECIAL_COST)));
    V60_B(0x064800, BL, L064806);
    V60_I(0x064801, "MOVZ.BW 26[r20], r1", cpu.r[1] = mox_read8(field(OBJ_SLOT_NUMBER)));
    V60_I(0x064802, "SUB.W #116, r1", v60_sub32_r(cpu.r[1], FIRST_HUD_SLOT));
    V60_I(0x064803, "SHL.W #-1, r1", v60_shl32_r(cpu.r[1], -1));
    V60_I(0x064804, "MOV.W special_ready_targets[r1 x 4], r1", cpu.r[1] = mox_read32(SPECIAL_READY_TARGETS + 4 * cpu.r[1]));
    V60_I(0x064805, "SET1 #2, 270[r1]", v60_set1(cpu.r[1] + ACTOR_GAUGE_KIND, READY_MARK));
L064806:
    V60_JMP(0x064806, sub_06483D);
}

// The stock digits of the player record r19 at text area r13 + 396 (22 rows
// lower on stage 0), when its stock and cost differ from those last drawn
// (halfword +56 of the slot r20): tens and units of the stock byte (signed
// division by 10) as the cells of stock_digit_cells. Changes r0, r1, r11.
V60_ENTRY(sub_06483D) {
    V60_I(0x06483D, "MOVZ.HW 60[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + PR_SPECIAL_STOCK));
    V60_I(0x06483E, "CMP.H 56[r20], r0", v60_cmp16(cpu.r[0], mox_read16(field(NAME_STOCK_DRAWN))));
    V60_B(0x06483F, BNE, L064841);
    V60_RET(0x064840);
L064841:
    V60_I(0x064841, "MOV.H r0, 56[r20]", mox_write16(field(NAME_STOCK_DRAWN), uint16_t(cpu.r[0])));
    V60_I(0x064842, "MOVEA.W 396[r13], r11", cpu.r[11] = cpu.r[13] + STOCK_CELL);
    lower_on_stage0(0x064843, STOCK_STAGE0_DROP);
    V60_I(0x064846, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x064847, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x064848, "DIV.B #10, r0", v60_div8_r(cpu.r[0], 10));
    V60_I(0x064849, "REM.B #10, r1", v60_rem8_r(cpu.r[1], 10));
    V60_I(0x06484A, "MOVZ.BW stock_digit_tens[r0], r0", cpu.r[0] = mox_read8(STOCK_DIGIT_TENS + cpu.r[0]));
    V60_I(0x06484B, "OR.H #0x1C00, r0", v60_or16_r(cpu.r[0], DIGIT_ATTRIBUTE));
    V60_I(0x06484C, "MOV.H r0, [r11]", mox_write16(cpu.r[11], uint16_t(cpu.r[0])));
    V60_I(0x06484D, "MOVZ.BW stock_digit_units[r1], r1", cpu.r[1] = mox_read8(STOCK_DIGIT_UNITS + cpu.r[1]));
    V60_I(0x06484E, "OR.H #0x1C00, r1", v60_or16_r(cpu.r[1], DIGIT_ATTRIBUTE));
    V60_I(0x06484F, "MOV.H r1, 2[r11]", mox_write16(cpu.r[11] + 2, uint16_t(cpu.r[1])));
    V60_RET(0x064850);
}
