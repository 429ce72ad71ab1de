// The result scene's place texts with the winner's colour-cycling object,
// and a single player's grading display: 8 drop and 18 band sprites that move
// down for their first 55 frames, move down again for a total above 100, and
// else let the band that holds the total blink.
#include "game/scenes/result_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_0634DD);  // zero-terminated string
V60_EXTERN(sub_06349D);  // ten cells recoloured (below)
V60_EXTERN(sub_06980C);  // small-pool record
V60_EXTERN(sub_063538);  // drop set-up (below)
V60_EXTERN(sub_06363B);  // band set-up (below)
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133797);  // palette slot released
V60_EXTERN(sub_133A26);  // sprite frame and body box
V60_EXTERN(sub_133017);  // display without the clip test
V60_EXTERN(sub_133065);  // display with the clip test

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// r10 = the player r21's text area + line: two instructions.
void area_cell(uint32_t pc, uint32_t line) {
    V60_I(pc, "MOV.W 20[r21], r10", cpu.r[10] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    V60_I(pc + 1, "ADD.W #line, r10", v60_add32_r(cpu.r[10], line));
}

// r10 = the winner object's text area + line: two instructions.
void winner_cell(uint32_t pc, uint32_t line) {
    V60_I(pc, "MOV.W 32[r20], r10", cpu.r[10] = mox_read32(own(WINNER_TEXT_AREA)));
    V60_I(pc + 1, "ADD.W #line, r10", v60_add32_r(cpu.r[10], line));
}

// The grading objects, entries count down to 1 of the table at `table`, each
// in a small-pool record set up by `set_up` (r20 = the record, r15 = the
// entry), until the pool has none; r20 kept. Twelve instructions, the last a
// RET.
void make_grading(uint32_t pc, uint32_t count, uint32_t table, uint32_t size, v60_code set_up) {
    V60_I(pc, "PUSH r20", v60_push(cpu.r[20]));
    V60_I(pc + 1, "MOV.W #count, r8", cpu.r[8] = count);
    for (;;) {
        if (!v60_call_direct(pc + 2, pc + 3, sub_06980C)) return;
        V60_I(pc + 3, "BNC pc + 10", {});
        if (v60_nc()) break;
        V60_I(pc + 4, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
        V60_I(pc + 5, "MOV.W r8, r15", cpu.r[15] = cpu.r[8]);
        V60_I(pc + 6, "MUL.W #size, r15", v60_mul32_r(cpu.r[15], size));
        V60_I(pc + 7, "ADD.W #table - size, r15", v60_add32_r(cpu.r[15], table - size));
        if (!v60_call_direct(pc + 8, pc + 9, set_up)) return;
        V60_I(pc + 9, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
        V60_I(pc + 10, "BNE pc + 2", {});
        if (v60_e()) break;
    }
    V60_I(pc + 11, "POP r20", cpu.r[20] = v60_pop());
    V60_RET(pc + 12);
}

// A grading object's fields from the entry r15 for the player r21: the
// rank value's copy, flags, handler, x, height, sprite id, depth 0x1100 and
// the frame entry: eleven instructions.
void grading_object(uint32_t pc, uint32_t handler) {
    V60_I(pc, "MOV.H 24[r21], 76[r20]", v60_move16(own(GRADE_VALUE), cpu.r[21] + PR_RANK_VALUE));
    V60_I(pc + 1, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(pc + 2, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 3, "MOV.H [r15], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[15] + GRADE_X));
    V60_I(pc + 4, "MOV.H 2[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + GRADE_HEIGHT));
    V60_I(pc + 5, "MOVZ.HW 4[r15], r0", cpu.r[0] = mox_read16(cpu.r[15] + GRADE_SPRITE));
    V60_I(pc + 6, "MOV.H r0, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), uint16_t(cpu.r[0])));
    V60_I(pc + 7, "MOV.H #0x1100, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), GRADE_DEPTH));
    V60_I(pc + 8, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(pc + 9, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(pc + 10, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
}

// A grading object's count of frames, then its state's slot inside the
// handler: three instructions.
uint32_t grading_state(uint32_t pc, uint32_t slots) {
    V60_I(pc, "ADD.H #1, 58[r20]", v60_add16_m(own(GRADE_TIMER), 1));
    V60_I(pc + 1, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    uint32_t slot = 0;
    V60_I(pc + 2, "JMP slots[r0 x 3]", slot = v60_slot(pc + 2, slots, cpu.r[0], GRADE_STATES));
    return slot;
}

}  // namespace

// The place of the player r21 in the lines above its tally: place 1 the two
// winner lines, with the small-pool record r20 (when the pool had one) made
// the winner object that cycles their colours; places 2-4 their text, the
// record left free. Changes r0, r10 and r11.
V60_ENTRY(sub_063422) {
    V60_I(0x063422, "MOVZ.BW 26[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_PLACE));
    V60_I(0x063423, "CMP.B #1, r0", v60_cmp8(cpu.r[0], 1));
    V60_B(0x063424, BNE, L063434);
    V60_I(0x063425, "MOV.W #0x0634FA, r11", cpu.r[11] = WINNER_TEXT);
    area_cell(0x063426, LINE_PLACE_1);
    V60_CALL(0x063428, 0x063429, sub_0634DD);
    area_cell(0x063429, LINE_PLACE_2);
    V60_CALL(0x06342B, 0x06342C, sub_0634DD);
    // No record when the pool was full: the allocator's none-free result.
    V60_I(0x06342C, "CMP.W #0x20A000, r20", v60_cmp32(cpu.r[20], NO_SMALL_RECORD));
    V60_B(0x06342D, BE, L063433);
    V60_I(0x06342E, "MOV.W 20[r21], 32[r20]", v60_move32(own(WINNER_TEXT_AREA), cpu.r[21] + PR_TEXT_AREA));
    V60_I(0x06342F, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x063430, "MOV.W #0x063464, 2[r20]", mox_write32(own(OBJ_HANDLER), WINNER_HANDLER));
    V60_I(0x063431, "MOV.B #1, 60[r20]", mox_write8(own(WINNER_COLOUR_INDEX), 1));
    V60_I(0x063432, "MOV.B #4, 56[r20]", mox_write8(own(WINNER_TIMER), WINNER_FRAMES));
L063433:
    V60_RET(0x063433);
L063434:
    V60_I(0x063434, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(0x063435, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x063436, "MOVEA.W 0x0634EA[r0], r11", cpu.r[11] = PLACE_TEXTS + cpu.r[0]);
    area_cell(0x063437, LINE_PLACE_OTHER);
    V60_JMP(0x063439, sub_0634DD);
}

// The winner object's frame: every 4 frames the next colour (2-6, then 0
// and 1, over and over), or-ed into the ten cells of each winner line over
// their characters' low bytes. Changes r0, r1 and r10.
V60_ENTRY(sub_063464) {
    V60_I(0x063464, "SUB.B #1, 56[r20]", v60_sub8_m(own(WINNER_TIMER), 1));
    V60_B(0x063465, BNE, L063473);
    V60_I(0x063466, "MOV.B #4, 56[r20]", mox_write8(own(WINNER_TIMER), WINNER_FRAMES));
    V60_I(0x063467, "ADD.B #1, 60[r20]", v60_add8_m(own(WINNER_COLOUR_INDEX), 1));
    V60_I(0x063468, "CMP.B #6, 60[r20]", v60_cmp8_m(own(WINNER_COLOUR_INDEX), WINNER_COLOUR_LAST));
    V60_B(0x063469, BNH, L06346B);
    V60_I(0x06346A, "MOV.B #0, 60[r20]", mox_write8(own(WINNER_COLOUR_INDEX), 0));
L06346B:
    V60_I(0x06346B, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(WINNER_COLOUR_INDEX)));
    V60_I(0x06346C, "MOV.W 0x0634B0[r0 x 4], r1", cpu.r[1] = mox_read32(WINNER_COLOURS + 4 * cpu.r[0]));
    winner_cell(0x06346D, LINE_PLACE_1);
    V60_CALL(0x06346F, 0x063470, sub_06349D);
    winner_cell(0x063470, LINE_PLACE_2);
    V60_CALL(0x063472, 0x063473, sub_06349D);
L063473:
    V60_RET(0x063473);
}

// Ten cells from r10 recoloured: five longs, each kept to its cells' low
// bytes and or-ed with r1. Changes r0 and r10.
V60_ENTRY(sub_06349D) {
    V60_I(0x06349D, "MOV.W #5, r0", cpu.r[0] = 5);
L06349E:
    V60_I(0x06349E, "AND.W #0x00FF00FF, [r10]", v60_and32_m(cpu.r[10], 0x00FF00FF));
    V60_I(0x06349F, "OR.W r1, [r10+]", v60_or32_m(v60_post(10, 4), cpu.r[1]));
    V60_I(0x0634A0, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x0634A1, BNE, L06349E);
    V60_RET(0x0634A2);
}

// The 8 drop objects of the player r21, entry 7 in the lowest record, until
// the small pool has none. Keeps r20; changes r8, r15, r19 and what the
// set-up changes.
V60_ENTRY(sub_06350E) { make_grading(0x06350E, DROPS, DROP_SPRITES, DROP_ENTRY_SIZE, sub_063538); }

// A drop object in r20 from the entry r15: palette 480 with its slot, then
// its sprite frame and body box. Changes r0-r4, r10, r11.
V60_ENTRY(sub_063538) {
    grading_object(0x063538, DROP_HANDLER);
    V60_I(0x063543, "MOV.H #480, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), DROP_PALETTE));
    V60_CALL(0x063544, 0x063545, sub_1336E5);
    V60_JMP(0x063545, sub_133A26);
}

// A drop object's frame: down 4 a frame until its timer reaches 56; then at
// rest, and for a total above 100 down again from 88 until 144. Listed
// without the clip test.
V60_ENTRY(sub_063588) {
    switch (grading_state(0x063588, DROP_STATE_SLOTS)) {
    case 0x06358B: V60_BR(0x06358B, L063597);
    case 0x06358E: V60_BR(0x06358E, L06359C);
    case 0x063591: V60_BR(0x063591, L0635A1);
    default: V60_BR(0x063594, L0635A6);
    }
L063597:
    V60_I(0x063597, "CMP.H #56, 58[r20]", v60_cmp16_m(own(GRADE_TIMER), GRADE_FIRST_FALL_END));
    V60_B(0x063598, BNL, L06359B);
    V60_I(0x063599, "ADD.H #4, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 4));
    V60_BR(0x06359A, L0635A6);
L06359B:
    V60_I(0x06359B, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
L06359C:
    V60_I(0x06359C, "CMP.H #100, 76[r20]", v60_cmp16_m(own(GRADE_VALUE), GRADE_PASS));
    V60_B(0x06359D, BLE, L0635A6);
    V60_I(0x06359E, "CMP.H #88, 58[r20]", v60_cmp16_m(own(GRADE_TIMER), GRADE_SECOND_FALL));
    V60_B(0x06359F, BL, L0635A6);
    V60_I(0x0635A0, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
L0635A1:
    V60_I(0x0635A1, "CMP.H #144, 58[r20]", v60_cmp16_m(own(GRADE_TIMER), GRADE_SECOND_FALL_END));
    V60_B(0x0635A2, BNL, L0635A5);
    V60_I(0x0635A3, "ADD.H #4, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 4));
    V60_BR(0x0635A4, L0635A6);
L0635A5:
    V60_I(0x0635A5, "MOV.B #3, 61[r20]", mox_write8(own(OBJ_STATE), 3));
L0635A6:
    V60_JMP(0x0635A6, sub_133017);
}

// The 18 band objects of the player r21, as the drops. Keeps r20; changes
// r8, r15, r19 and what the set-up changes.
V60_ENTRY(sub_063610) { make_grading(0x063610, BANDS, BAND_SPRITES, BAND_ENTRY_SIZE, sub_06363B); }

// A band object in r20 from the entry r15: palette 479, or 478 when the
// band's low bound has bit 15 set; else in the band when the rank value
// lies from the low bound (unsigned) to the high bound (signed). Then the
// palette slot, the sprite frame and the body box. Changes r0-r4, r10, r11.
V60_ENTRY(sub_06363B) {
    grading_object(0x06363B, BAND_HANDLER);
    V60_I(0x063646, "MOV.H #479, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), BAND_PALETTE));
    V60_I(0x063647, "MOVZ.HW 6[r15], r0", cpu.r[0] = mox_read16(cpu.r[15] + BAND_LOW));
    V60_I(0x063648, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x063649, BP, L06364C);
    V60_I(0x06364A, "MOV.H #478, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), BAND_BLINK_PALETTE));
    V60_BR(0x06364B, L063651);
L06364C:
    V60_I(0x06364C, "CMP.H r0, 24[r21]", v60_cmp16(mox_read16(cpu.r[21] + PR_RANK_VALUE), cpu.r[0]));
    V60_B(0x06364D, BL, L063651);
    V60_I(0x06364E, "CMP.H 8[r15], 24[r21]", v60_cmp16_mm(cpu.r[21] + PR_RANK_VALUE, cpu.r[15] + BAND_HIGH));
    V60_B(0x06364F, BGT, L063651);
    V60_I(0x063650, "MOV.H #1, 70[r20]", mox_write16(own(BAND_IN_BAND), 1));
L063651:
    V60_CALL(0x063651, 0x063652, sub_1336E5);
    V60_JMP(0x063652, sub_133A26);
}

// A band object's frame: as a drop's, but a total of 100 or less makes it
// blink at rest, and so does state 3; listed with the clip test. Blinking
// (only in the band): palette 6 while frame_counter & 0x66 is 0, else 478,
// with a new palette slot only when the id changes.
V60_ENTRY(sub_0636AD) {
    switch (grading_state(0x0636AD, BAND_STATE_SLOTS)) {
    case 0x0636B0: V60_BR(0x0636B0, L0636BC);
    case 0x0636B3: V60_BR(0x0636B3, L0636C1);
    case 0x0636B6: V60_BR(0x0636B6, L0636C6);
    default: V60_BR(0x0636B9, L0636CC);
    }
L0636BC:
    V60_I(0x0636BC, "CMP.H #56, 58[r20]", v60_cmp16_m(own(GRADE_TIMER), GRADE_FIRST_FALL_END));
    V60_B(0x0636BD, BNL, L0636C0);
    V60_I(0x0636BE, "ADD.H #4, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 4));
    V60_BR(0x0636BF, L0636D8);
L0636C0:
    V60_I(0x0636C0, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
L0636C1:
    V60_I(0x0636C1, "CMP.H #100, 76[r20]", v60_cmp16_m(own(GRADE_VALUE), GRADE_PASS));
    V60_B(0x0636C2, BLE, L0636CC);
    V60_I(0x0636C3, "CMP.H #88, 58[r20]", v60_cmp16_m(own(GRADE_TIMER), GRADE_SECOND_FALL));
    V60_B(0x0636C4, BL, L0636D8);
    V60_I(0x0636C5, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
L0636C6:
    V60_I(0x0636C6, "CMP.H #144, 58[r20]", v60_cmp16_m(own(GRADE_TIMER), GRADE_SECOND_FALL_END));
    V60_B(0x0636C7, BNL, L0636CA);
    V60_I(0x0636C8, "ADD.H #4, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 4));
    V60_BR(0x0636C9, L0636D8);
L0636CA:
    V60_I(0x0636CA, "MOV.B #3, 61[r20]", mox_write8(own(OBJ_STATE), 3));
    V60_BR(0x0636CB, L0636D8);
L0636CC:
    V60_I(0x0636CC, "TEST.H 70[r20]", v60_test16(mox_read16(own(BAND_IN_BAND))));
    V60_B(0x0636CD, BE, L0636D8);
    V60_I(0x0636CE, "MOV.W #478, r1", cpu.r[1] = BAND_BLINK_PALETTE);
    V60_I(0x0636CF, "MOVZ.HW frame_counter, r0", cpu.r[0] = mox_read16(FRAME_COUNTER));
    V60_I(0x0636D0, "AND.W #0x66, r0", v60_and32_r(cpu.r[0], BAND_BLINK_BITS));
    V60_B(0x0636D1, BNE, L0636D3);
    V60_I(0x0636D2, "MOV.W #6, r1", cpu.r[1] = BAND_LIT_PALETTE);
L0636D3:
    V60_I(0x0636D3, "CMP.H 22[r20], r1", v60_cmp16(cpu.r[1], mox_read16(own(OBJ_PALETTE_ID))));
    V60_B(0x0636D4, BE, L0636D8);
    V60_I(0x0636D5, "MOV.H r1, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[1])));
    V60_CALL(0x0636D6, 0x0636D7, sub_133797);
    V60_CALL(0x0636D7, 0x0636D8, sub_1336E5);
L0636D8:
    V60_JMP(0x0636D8, sub_133065);
}
