// Fades: a mixer fade stepped by the vertical blank, or in a game (by a bit
// per stage) the window wipe, an object whose 320 x 224 sprite covers the
// screen but for a window that opens from or closes onto a centre point by
// 10 pixels a side each frame; transition_kind tells which runs.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_101A55);
V60_EXTERN(sub_132EB1);  // screen-fixed display registration
V60_EXTERN(sub_1336E5);  // palette slot of the palette id
V60_EXTERN(sub_133797);  // palette slot released

namespace {

// transition_kind 0 (a mixer fade) and the wipe centre 0: two instructions.
void no_wipe(uint32_t pc) {
    V60_I(pc, "MOV.B #0, transition_kind", mox_write8(TRANSITION_KIND, 0));
    V60_I(pc + 1, "MOV.B #0, wipe_centre_index", mox_write8(WIPE_CENTRE_INDEX, 0));
}

// The stage's bit of a fade kind mask (bit stage AND 31 of the long stage >> 5):
// Z set when it is clear (a wipe). Five instructions.
void stage_bit(uint32_t pc, uint32_t mask) {
    V60_I(pc, "MOVZ.BW stage_number, r1", cpu.r[1] = mox_read8(STAGE_NUMBER));
    V60_I(pc + 1, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(pc + 2, "SHL.W #-5, r2", v60_shl32_r(cpu.r[2], -5));
    V60_I(pc + 3, "AND.W #31, r1", v60_and32_r(cpu.r[1], 31));
    V60_I(pc + 4, "TEST1 r1, mask[r2 x 4]", v60_test1(mask + 4 * cpu.r[2], cpu.r[1]));
}

// The wipe object r20, then its mixer fade or its wipe: the fade command
// and the fade bit when transition_kind is 0. Z clear (a wipe) on the way
// on. Six instructions; the fade's RET ends the routine.
[[nodiscard]] bool mixer_fade(uint32_t pc, uint8_t command) {
    V60_I(pc, "MOV.W #0x204E20, r20", cpu.r[20] = EFFECT_OBJECT);
    V60_I(pc + 1, "CMP.B #0, transition_kind", v60_cmp8_m(TRANSITION_KIND, 0));
    V60_I(pc + 2, "BNE wipe", if (v60_ne()) return true);
    V60_I(pc + 3, "MOV.B #command, fade_command", mox_write8(FADE_COMMAND, command));
    V60_I(pc + 4, "SET1 #3, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 3));
    V60_HRET(pc + 5);
}

// The wipe of variant r0 = variant created (sub_101A55), then its window
// record's clip rectangle, the whole screen: six instructions. False when the
// CALL came back elsewhere.
[[nodiscard]] bool new_wipe(uint32_t pc, uint32_t variant) {
    V60_I(pc, "MOV.W #variant, r0", cpu.r[0] = variant);
    V60_HCALL(pc + 1, pc + 2, sub_101A55);
    V60_I(pc + 2, "MOV.H #0x7000, 70[r20]", mox_write16(cpu.r[20] + WIPE_RECORD, 0x7000));
    V60_I(pc + 3, "MOV.H #223, 72[r20]", mox_write16(cpu.r[20] + WIPE_RECORD + 2, 223));
    V60_I(pc + 4, "MOV.H #0, 74[r20]", mox_write16(cpu.r[20] + WIPE_RECORD + 4, 0));
    V60_I(pc + 5, "MOV.H #319, 76[r20]", mox_write16(cpu.r[20] + WIPE_RECORD + 6, 319));
    return true;
}

}  // namespace

// Creates the wipe object r20 of variant r0: the mixer's colour offsets
// cleared, the object's fields, r7 = centre line and r6 = centre column,
// then its palette slot.
V60_ENTRY(sub_101A55) {
    V60_I(0x101A55, "MOV.B #0xC0, 0x61003F", mox_write8(MIXER_OFFSET_SELECT_HIGH, 0xC0));
    V60_I(0x101A56, "MOV.H #0, 0x610040", mox_write16(MIXER_COLOUR_OFFSETS, 0));
    V60_I(0x101A57, "MOV.H #0, 0x610042", mox_write16(MIXER_COLOUR_OFFSETS + 2, 0));
    V60_I(0x101A58, "MOV.H #0, 0x610044", mox_write16(MIXER_COLOUR_OFFSETS + 4, 0));
    V60_I(0x101A59, "MOV.H #0x800A, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x800A));
    V60_I(0x101A5A, "MOV.W #0x101CA1, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, WIPE_HANDLER));
    V60_I(0x101A5B, "MOV.B #7, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 7));
    V60_I(0x101A5C, "MOV.B r0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, uint8_t(cpu.r[0])));
    V60_I(0x101A5D, "MOVEA.W 70[r20], 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, cpu.r[20] + WIPE_RECORD));
    V60_I(0x101A5E, "MOV.H #320, 152[r20]", mox_write16(cpu.r[20] + WIPE_WIDTH_FIELD, 320));
    V60_I(0x101A5F, "MOV.H #224, 154[r20]", mox_write16(cpu.r[20] + WIPE_HEIGHT_FIELD, 224));
    V60_I(0x101A60, "MOV.H #0x1000, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, 0x1000));
    V60_I(0x101A61, "MOV.H #0x1000, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, 0x1000));
    V60_I(0x101A62, "MOV.W #0x16530C, 6[r20]", mox_write32(cpu.r[20] + OBJ_FRAME_ENTRY, SPRITE_FRAME_TABLE + 16 * WIPE_SPRITE));
    V60_I(0x101A63, "MOV.H #10, 86[r20]", mox_write16(cpu.r[20] + WIPE_STEP_FIELD, WIPE_STEP));
    V60_I(0x101A64, "MOV.H #33, 56[r20]", mox_write16(cpu.r[20] + WIPE_FRAMES_LEFT, WIPE_FRAMES));
    V60_I(0x101A65, "MOVZ.BW wipe_centre_index, r1", cpu.r[1] = mox_read8(WIPE_CENTRE_INDEX));
    V60_I(0x101A66, "SHL.W #2, r1", v60_shl32_r(cpu.r[1], 2));
    V60_I(0x101A67, "MOV.H 0x10251C[r1], r7", v60_set16(cpu.r[7], mox_read16(WIPE_CENTRE_TABLE + cpu.r[1])));
    V60_I(0x101A68, "MOV.H 0x10251E[r1], r6", v60_set16(cpu.r[6], mox_read16(WIPE_CENTRE_TABLE + 2 + cpu.r[1])));
    V60_I(0x101A69, "MOV.H #7, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, WIPE_PALETTE));
    V60_JMP(0x101A6A, sub_1336E5);
}

// Fade-in: in a game a wipe opening from the centre when the stage's bit of
// fade_in_kind_mask is clear, else a mixer fade; r20 = 0x204E20.
V60_ENTRY(sub_101B07) {
    no_wipe(0x101B07);
    V60_I(0x101B09, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x101B0A, BNE, L101B13);
    stage_bit(0x101B0B, FADE_IN_KIND_MASK);
    V60_B(0x101B10, BNE, L101B13);
    V60_I(0x101B11, "MOV.B #1, transition_kind", mox_write8(TRANSITION_KIND, 1));
    V60_I(0x101B12, "MOV.B #0, wipe_centre_index", mox_write8(WIPE_CENTRE_INDEX, 0));
L101B13:
    V60_GO(mixer_fade(0x101B13, 1));
    V60_GO(new_wipe(0x101B19, 0));
    V60_I(0x101B1F, "MOV.H r7, 78[r20]", mox_write16(cpu.r[20] + WIPE_TOP, uint16_t(cpu.r[7])));
    V60_I(0x101B20, "MOV.H r7, 80[r20]", mox_write16(cpu.r[20] + WIPE_BOTTOM, uint16_t(cpu.r[7])));
    V60_I(0x101B21, "MOV.H r6, 82[r20]", mox_write16(cpu.r[20] + WIPE_LEFT, uint16_t(cpu.r[6])));
    V60_I(0x101B22, "MOV.H r6, 84[r20]", mox_write16(cpu.r[20] + WIPE_RIGHT, uint16_t(cpu.r[6])));
    V60_RET(0x101B23);
}

// Fade-out: in a game, before stage_word 0x0526, a wipe closing onto the
// centre when the stage's bit of fade_out_kind_mask is clear, else a mixer
// fade; r20 = 0x204E20.
V60_ENTRY(sub_101BCF) {
    no_wipe(0x101BCF);
    V60_I(0x101BD1, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x101BD2, BNE, L101BDC);
    V60_I(0x101BD3, "CMP.H #0x0526, stage_word", v60_cmp16_m(STAGE_WORD, 0x0526));
    V60_B(0x101BD4, BNL, L101BDC);
    stage_bit(0x101BD5, FADE_OUT_KIND_MASK);
    V60_B(0x101BDA, BNE, L101BDC);
    V60_I(0x101BDB, "MOV.B #2, transition_kind", mox_write8(TRANSITION_KIND, 2));
L101BDC:
    V60_GO(mixer_fade(0x101BDC, 0));
    V60_GO(new_wipe(0x101BE2, 3));
    V60_I(0x101BE8, "MOV.H r7, 68[r20]", mox_write16(cpu.r[20] + WIPE_CENTRE_LINE, uint16_t(cpu.r[7])));
    V60_I(0x101BE9, "MOV.W r7, r1", cpu.r[1] = cpu.r[7]);
    V60_I(0x101BEA, "SUB.H #320, r1", v60_sub16_r(cpu.r[1], 320));
    V60_I(0x101BEB, "MOV.H r1, 92[r20]", mox_write16(cpu.r[20] + WIPE_WORK_TOP, uint16_t(cpu.r[1])));
    V60_I(0x101BEC, "MOV.W r7, r1", cpu.r[1] = cpu.r[7]);
    V60_I(0x101BED, "ADD.H #320, r1", v60_add16_r(cpu.r[1], 320));
    V60_I(0x101BEE, "MOV.H r1, 94[r20]", mox_write16(cpu.r[20] + WIPE_WORK_BOTTOM, uint16_t(cpu.r[1])));
    V60_I(0x101BEF, "MOV.H r6, 64[r20]", mox_write16(cpu.r[20] + WIPE_CENTRE_COLUMN, uint16_t(cpu.r[6])));
    V60_I(0x101BF0, "MOV.W r6, r1", cpu.r[1] = cpu.r[6]);
    V60_I(0x101BF1, "SUB.H #320, r1", v60_sub16_r(cpu.r[1], 320));
    V60_I(0x101BF2, "MOV.H r1, 88[r20]", mox_write16(cpu.r[20] + WIPE_WORK_LEFT, uint16_t(cpu.r[1])));
    V60_I(0x101BF3, "MOV.W r6, r1", cpu.r[1] = cpu.r[6]);
    V60_I(0x101BF4, "ADD.H #320, r1", v60_add16_r(cpu.r[1], 320));
    V60_I(0x101BF5, "MOV.H r1, 90[r20]", mox_write16(cpu.r[20] + WIPE_WORK_RIGHT, uint16_t(cpu.r[1])));
    V60_RET(0x101BF6);
}

namespace {

// The wipe handler's code: its start, and the code that the branch slots of
// its variants 0 (opening) and 3 (closing) run.
enum : uint32_t { WIPE_START = 0x101CA1, WIPE_OPENING = 0x101CC9, WIPE_CLOSING = 0x101CCE };

void wipe_handler(uint32_t entry) {
    switch (entry) {
    case WIPE_OPENING: goto L101CC9;
    case WIPE_CLOSING: goto L101CCE;
    default: break;
    }
    V60_I(0x101CA1, "SUB.H #1, 56[r20]", v60_sub16_m(cpu.r[20] + WIPE_FRAMES_LEFT, 1));
    V60_B(0x101CA2, BC, L101CD7);
    V60_B(0x101CA3, BNE, L101CA5);
    V60_I(0x101CA4, "MOV.B #0xFF, transition_kind", mox_write8(TRANSITION_KIND, 0xFF));
L101CA5:
    V60_I(0x101CA5, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_JMP_AT(0x101CA6, v60_slot(0x101CA6, WIPE_STATE_TABLE, cpu.r[0], 4));
L101CC9:
    V60_I(0x101CC9, "SUB.H 86[r20], 78[r20]", v60_sub16_mm(cpu.r[20] + WIPE_TOP, cpu.r[20] + WIPE_STEP_FIELD));
    V60_I(0x101CCA, "ADD.H 86[r20], 80[r20]", v60_add16_mm(cpu.r[20] + WIPE_BOTTOM, cpu.r[20] + WIPE_STEP_FIELD));
    V60_I(0x101CCB, "SUB.H 86[r20], 82[r20]", v60_sub16_mm(cpu.r[20] + WIPE_LEFT, cpu.r[20] + WIPE_STEP_FIELD));
    V60_I(0x101CCC, "ADD.H 86[r20], 84[r20]", v60_add16_mm(cpu.r[20] + WIPE_RIGHT, cpu.r[20] + WIPE_STEP_FIELD));
    V60_BR(0x101CCD, L101CD6);
L101CCE:
    V60_I(0x101CCE, "ADD.H 86[r20], 92[r20]", v60_add16_mm(cpu.r[20] + WIPE_WORK_TOP, cpu.r[20] + WIPE_STEP_FIELD));
    V60_I(0x101CCF, "SUB.H 86[r20], 94[r20]", v60_sub16_mm(cpu.r[20] + WIPE_WORK_BOTTOM, cpu.r[20] + WIPE_STEP_FIELD));
    V60_I(0x101CD0, "ADD.H 86[r20], 88[r20]", v60_add16_mm(cpu.r[20] + WIPE_WORK_LEFT, cpu.r[20] + WIPE_STEP_FIELD));
    V60_I(0x101CD1, "SUB.H 86[r20], 90[r20]", v60_sub16_mm(cpu.r[20] + WIPE_WORK_RIGHT, cpu.r[20] + WIPE_STEP_FIELD));
    V60_I(0x101CD2, "MOV.H 92[r20], 78[r20]", v60_move16(cpu.r[20] + WIPE_TOP, cpu.r[20] + WIPE_WORK_TOP));
    V60_I(0x101CD3, "MOV.H 94[r20], 80[r20]", v60_move16(cpu.r[20] + WIPE_BOTTOM, cpu.r[20] + WIPE_WORK_BOTTOM));
    V60_I(0x101CD4, "MOV.H 88[r20], 82[r20]", v60_move16(cpu.r[20] + WIPE_LEFT, cpu.r[20] + WIPE_WORK_LEFT));
    V60_I(0x101CD5, "MOV.H 90[r20], 84[r20]", v60_move16(cpu.r[20] + WIPE_RIGHT, cpu.r[20] + WIPE_WORK_RIGHT));
L101CD6:
    V60_BR(0x101CD6, L132E8F);
L101CD7:
    // The 34th run: the wipe is over and its slot free.
    V60_I(0x101CD7, "MOV.B #0, transition_kind", mox_write8(TRANSITION_KIND, 0));
    V60_I(0x101CD8, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x101CD9, sub_133797);
L132E8F:
    // Code of the display services at 0x132E8F: screen-fixed at depth 767.
    V60_I(0x132E8F, "MOV.W #767, r1", cpu.r[1] = WIPE_DEPTH);
    V60_JMP(0x132E90, sub_132EB1);
}

}  // namespace

// The wipe object's handler: 33 moves of the window, the last with
// transition_kind 0xFF, then the end.
V60_ENTRY(sub_101CA1) { wipe_handler(WIPE_START); }

// Variant slots of the wipe handler; variants 1 and 2 have no code.
V60_ENTRY(sub_101CBD) { V60_I(0x101CBD, "BR 101CC9", wipe_handler(WIPE_OPENING)); }
V60_ENTRY(sub_101CC6) { V60_I(0x101CC6, "BR 101CCE", wipe_handler(WIPE_CLOSING)); }
