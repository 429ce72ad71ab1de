// Effect objects of the stage frame scripts of stages 31 and 32: the
// window-shape driver, which has the page writer draw shapes 6 down to 1
// into tilemap 3's line tables three frames apart and then ends; the
// palette sweep, which steps effect_index through the 255 colours the
// vertical blank paints and then only shows itself; and the flying
// sprites, one every 32 frames from the sprite effect set-up, with a
// palette timetable chosen by stage_word. Their set-ups lie in stage 32's
// frame script.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_130C62);  // depth step
V60_EXTERN(sub_133065);  // display, camera-relative
V60_EXTERN(sub_135A79);  // page writer
V60_EXTERN(sub_136D4E);  // sprite effect set-up
V60_EXTERN(sub_136E9B);  // palette timetable step, then the zoomed display
V60_EXTERN(sub_136EC0);  // zoomed display of a sprite effect

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A halfword of the position moved by `by`, into it and its saved copy:
// four instructions from pc.
void moved(uint32_t pc, uint32_t field, uint32_t saved, uint16_t by) {
    V60_I(pc, "MOVZ.HW field[r20], r0", cpu.r[0] = mox_read16(own(field)));
    V60_I(pc + 1, "ADD.H #by, r0", v60_add16_r(cpu.r[0], by));
    V60_I(pc + 2, "MOV.H r0, field[r20]", mox_write16(own(field), uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOV.H r0, saved[r20]", mox_write16(own(saved), uint16_t(cpu.r[0])));
}

}  // namespace

// Window-shape driver: every 3 frames the next smaller shape centred on
// (160, 160) through the page writer; at index 0 it ends. Changes r6's and
// r7's low halves (and what the page writer changes).
V60_ENTRY(sub_06AD7B) {
    V60_I(0x06AD7B, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x06AD7C, BE, L06AD7E);
    V60_RET(0x06AD7D);
L06AD7E:
    V60_I(0x06AD7E, "MOV.B #3, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), WINDOW_SHAPE_PERIOD));
    V60_I(0x06AD7F, "SUB.B #1, 60[r20]", v60_sub8_m(own(OBJ_FRAME_INDEX), 1));
    V60_B(0x06AD80, BE, L06AD84);
    V60_I(0x06AD81, "MOV.H #160, r6", v60_set16(cpu.r[6], WINDOW_SHAPE_CENTRE));
    V60_I(0x06AD82, "MOV.H #160, r7", v60_set16(cpu.r[7], WINDOW_SHAPE_CENTRE));
    V60_JMP(0x06AD83, sub_135A79);
L06AD84:
    V60_I(0x06AD84, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_RET(0x06AD85);
}

// Palette sweep: +57 counts the frames and effect_index follows it one
// behind; when +57 carries out, the colour request is withdrawn and the
// handler becomes sub_06AE3B. Displayed every frame. Changes r0 (and what
// the display changes).
V60_ENTRY(sub_06AE2B) {
    V60_I(0x06AE2B, "ADD.B #1, 57[r20]", v60_add8_m(own(SWEEP_COUNTER), 1));
    V60_B(0x06AE2C, BC, L06AE31);
    V60_I(0x06AE2D, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(SWEEP_COUNTER)));
    V60_I(0x06AE2E, "SUB.B #1, r0", v60_sub8_r(cpu.r[0], 1));
    V60_I(0x06AE2F, "MOV.B r0, effect_index", mox_write8(EFFECT_INDEX, uint8_t(cpu.r[0])));
    V60_JMP(0x06AE30, sub_133065);
L06AE31:
    V60_I(0x06AE31, "MOV.W #0, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, 0));
    V60_I(0x06AE32, "MOV.W #0x06AE3B, 2[r20]", mox_write32(own(OBJ_HANDLER), SWEEP_DONE_HANDLER));
    V60_JMP(0x06AE33, sub_133065);
}

// Palette sweep after its 255 frames: only displayed.
V60_ENTRY(sub_06AE3B) { V60_JMP(0x06AE3B, sub_133065); }

// Flying sprite spawner, every frame: at a frame_counter that is a multiple
// of 32 a small-pool record (none free: nothing) set up by the sprite
// effect set-up, moved 96 right and 40 down (saved position alike), with
// handler 0x06AEAF. Changes r0, r19 and r20 (the new record) and what the
// set-up changes.
V60_ENTRY(sub_06AE5A) {
    V60_I(0x06AE5A, "MOVZ.BW frame_counter, r0", cpu.r[0] = mox_read8(FRAME_COUNTER));
    V60_I(0x06AE5B, "AND.B #0x1F, r0", v60_and8_r(cpu.r[0], FLYING_SPRITE_PERIOD_MASK));
    V60_B(0x06AE5C, BE, L06AE5E);
    V60_RET(0x06AE5D);
L06AE5E:
    V60_CALL(0x06AE5E, 0x06AE5F, sub_06980C);
    V60_B(0x06AE5F, BC, L06AE61);
    V60_RET(0x06AE60);
L06AE61:
    V60_I(0x06AE61, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x06AE62, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_CALL(0x06AE63, 0x06AE64, sub_136D4E);
    moved(0x06AE64, OBJ_X_INT, OBJ_SAVED_X, FLYING_SPRITE_SHIFT_X);
    moved(0x06AE68, OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, FLYING_SPRITE_SHIFT_HEIGHT);
    V60_I(0x06AE6C, "MOV.W #0x06AEAF, 2[r20]", mox_write32(own(OBJ_HANDLER), FLYING_SPRITE_HANDLER));
    V60_RET(0x06AE6D);
}

// Flying sprite: depth speed += +80, the depth step; at stage_word 0x0506
// the zoomed display as it is, otherwise the palette from timetable
// 0x06AEF0 (stage_word 0x0528) or 0x06AF10 first. Changes r0 and r10 (and
// what the display changes).
V60_ENTRY(sub_06AEAF) {
    V60_I(0x06AEAF, "ADD.H 80[r20], 76[r20]", v60_add16_mm(own(OBJ_VEL_DEPTH), own(OBJ_ACCEL_DEPTH)));
    V60_CALL(0x06AEB0, 0x06AEB1, sub_130C62);
    V60_I(0x06AEB1, "CMP.H #0x0506, stage_word", v60_cmp16_m(STAGE_WORD, FLYING_SPRITE_PLAIN_WORD));
    V60_B(0x06AEB2, BNE, L06AEB4);
    V60_JMP(0x06AEB3, sub_136EC0);
L06AEB4:
    V60_I(0x06AEB4, "MOV.W #0x06AF10, r10", cpu.r[10] = FLYING_SPRITE_TIMES_OTHER);
    V60_I(0x06AEB5, "CMP.H #0x0528, stage_word", v60_cmp16_m(STAGE_WORD, FLYING_SPRITE_FIRST_WORD));
    V60_B(0x06AEB6, BNE, L06AEB8);
    V60_I(0x06AEB7, "MOV.W #0x06AEF0, r10", cpu.r[10] = FLYING_SPRITE_TIMES_FIRST);
L06AEB8:
    V60_JMP(0x06AEB8, sub_136E9B);
}
