// Screen effects through the register shadows: the attract scenes' page
// cycle of tilemap 0 and the first scene's blend schedule, the clip-window
// opener of two stage scripts, the second scene's blend-ramp objects and the
// start of its palette animation.
#include "game/scenes/palette_blocks.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_138554);

namespace {

// Every sixth call the next of the seven pages of `pages` (after index 6,
// index 0) into tilemap 0's page word, with the whole register shadow: 12
// instructions from pc; r0 changes on a page change.
void page_cycle(uint32_t pc, uint32_t pages) {
    V60_I(pc, "ADD.B #1, effect_timer", v60_add8_m(EFFECT_TIMER, 1));
    V60_I(pc + 1, "CMP.B #5, effect_timer", v60_cmp8_m(EFFECT_TIMER, PAGE_CYCLE_CALLS - 1));
    V60_I(pc + 2, "BLE pc + 12", {});
    if (v60_le()) return;
    V60_I(pc + 3, "MOV.B #0, effect_timer", mox_write8(EFFECT_TIMER, 0));
    V60_I(pc + 4, "MOVZ.BW effect_index, r0", cpu.r[0] = mox_read8(EFFECT_INDEX));
    V60_I(pc + 5, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(pc + 6, "CMP.B #6, r0", v60_cmp8(cpu.r[0], EFFECT_PAGES - 1));
    V60_I(pc + 7, "BLE pc + 9", {});
    if (!v60_le()) V60_I(pc + 8, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(pc + 9, "MOV.B r0, effect_index", mox_write8(EFFECT_INDEX, uint8_t(cpu.r[0])));
    V60_I(pc + 10, "MOVZ.BW pages[r0], 0x20B040", mox_write32(LAYER0_PAGES, mox_read8(pages + (cpu.r[0] & 0xFF))));
    V60_I(pc + 11, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
}

// One step of a blend-ramp object (r20): when its frame timer runs out it
// is reloaded, the ramp index moves by `step` and the ramp entry goes into
// mixer_control bits 8-10 with the mixer commit; at index `last` the
// object ends. 12 instructions from pc; r0 changes.
void ramp_step(uint32_t pc, uint8_t frames, int step, uint8_t last) {
    V60_I(pc, "SUB.B #1, 56[r20]", v60_sub8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(pc + 1, "BNE pc + 12", {});
    if (v60_e()) {
        V60_I(pc + 2, "MOV.B #frames, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, frames));
        V60_I(pc + 3, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_FRAME_INDEX));
        V60_I(pc + 4, "ADD.B #step, r0", v60_add8_r(cpu.r[0], uint32_t(step)));
        V60_I(pc + 5, "AND.H #0xF8FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF8FF));
        V60_I(pc + 6, "OR.H blend_ramp_table[r0 x 2], mixer_control",
              v60_or16_mm(MIXER_CONTROL_SHADOW, BLEND_RAMP_TABLE + 2 * (cpu.r[0] & 0xFF)));
        V60_I(pc + 7, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
        V60_I(pc + 8, "MOV.B r0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, uint8_t(cpu.r[0])));
        V60_I(pc + 9, "CMP.B #last, r0", v60_cmp8(cpu.r[0], last));
        V60_I(pc + 10, "BNE pc + 12", {});
        if (v60_e()) V60_I(pc + 11, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    }
}

}  // namespace

// The first scene's screen effects: the page cycle, then mixer_control bits
// 8-11 from the first blend_schedule pair whose threshold is not below
// frame_counter, written (with the mixer commit) only when they differ.
// Changes r0 and r10.
V60_ENTRY(sub_136CC4) {
    page_cycle(0x136CC4, EFFECT_PAGE_BYTES);
    V60_I(0x136CD0, "MOVZ.HW mixer_control, r0", cpu.r[0] = mox_read16(MIXER_CONTROL_SHADOW));
    V60_I(0x136CD1, "AND.W #0x0F00, r0", v60_and32_r(cpu.r[0], 0x0F00));
    V60_I(0x136CD2, "MOV.W #0x136D3A, r10", cpu.r[10] = BLEND_SCHEDULE);
L136CD3:
    V60_I(0x136CD3, "CMP.H frame_counter, [r10]", v60_cmp16_mm(cpu.r[10], FRAME_COUNTER));
    V60_B(0x136CD4, BNL, L136CD7);
    V60_I(0x136CD5, "ADD.W #4, r10", v60_add32_r(cpu.r[10], 4));
    V60_BR(0x136CD6, L136CD3);
L136CD7:
    V60_I(0x136CD7, "CMP.H 2[r10], r0", v60_cmp16(cpu.r[0], mox_read16(cpu.r[10] + 2)));
    V60_B(0x136CD8, BE, L136CDC);
    V60_I(0x136CD9, "AND.H #0xF8FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF8FF));
    V60_I(0x136CDA, "OR.H 2[r10], mixer_control", v60_or16_mm(MIXER_CONTROL_SHADOW, cpu.r[10] + 2));
    V60_I(0x136CDB, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
L136CDC:
    V60_RET(0x136CDC);
}

// The second scene's screen effects: the page cycle of its own pages.
// Changes r0.
V60_ENTRY(sub_138048) {
    V60_I(0x138048, "BR 0x13851C", {});
    page_cycle(0x13851C, ALTERNATE_EFFECT_PAGE_BYTES);
    V60_RET(0x138553);
}

// Clip-window opener: top edge up by 4 and, while left is not 0, left and
// right out by 4, with the whole register shadow; once the top would pass
// 0 the window stays, game_flags bit 7 is cleared, tilemap 3 (stage 10) or
// 2 is hidden and stage_script_step moves on. Changes r0, r1, r2.
V60_ENTRY(sub_1365BF) {
    V60_I(0x1365BF, "MOVZ.HW 0x20B060, r0", cpu.r[0] = mox_read16(CLIP0_LEFT));
    V60_I(0x1365C0, "MOVZ.HW 0x20B062, r1", cpu.r[1] = mox_read16(CLIP0_TOP));
    V60_I(0x1365C1, "MOVZ.HW 0x20B064, r2", cpu.r[2] = mox_read16(CLIP0_RIGHT));
    V60_I(0x1365C2, "SUB.H #4, r1", v60_sub16_r(cpu.r[1], 4));
    V60_B(0x1365C3, BL, L1365CD);
    V60_I(0x1365C4, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x1365C5, BE, L1365C8);
    V60_I(0x1365C6, "SUB.H #4, r0", v60_sub16_r(cpu.r[0], 4));
    V60_I(0x1365C7, "ADD.H #4, r2", v60_add16_r(cpu.r[2], 4));
L1365C8:
    V60_I(0x1365C8, "MOV.H r0, 0x20B060", mox_write16(CLIP0_LEFT, uint16_t(cpu.r[0])));
    V60_I(0x1365C9, "MOV.H r1, 0x20B062", mox_write16(CLIP0_TOP, uint16_t(cpu.r[1])));
    V60_I(0x1365CA, "MOV.H r2, 0x20B064", mox_write16(CLIP0_RIGHT, uint16_t(cpu.r[2])));
    V60_I(0x1365CB, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x1365CC);
L1365CD:
    V60_I(0x1365CD, "CLR1 #7, game_flags", v60_clr1(GAME_FLAGS, 7));
    V60_I(0x1365CE, "CMP.B #10, stage_number", v60_cmp8_m(STAGE_NUMBER, CLIP_OPENER_STAGE));
    V60_B(0x1365CF, BNE, L1365D2);
    V60_I(0x1365D0, "OR.H #8, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, 8));
    V60_BR(0x1365D1, L1365D3);
L1365D2:
    V60_I(0x1365D2, "OR.H #4, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, 4));
L1365D3:
    V60_I(0x1365D3, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x1365D4, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_RET(0x1365D5);
}

// Blend fade-down object: active, its handler, ramp index 4, 8 frames a
// step; then the second scene's palette animation starts. Changes r0, r10,
// r11.
V60_ENTRY(sub_138460) {
    V60_I(0x138460, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x138461, "MOV.W #0x13847D, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FADE_DOWN_HANDLER));
    V60_I(0x138462, "MOV.B #4, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 4));
    V60_I(0x138463, "MOV.B #8, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, FADE_DOWN_FRAMES));
    V60_CALL(0x138464, 0x138465, sub_138554);
    V60_RET(0x138465);
}

// Blend fade-down step: every 8th frame ramp entries 3, 2, 1, 0; ends at 0.
// Changes r0.
V60_ENTRY(sub_13847D) {
    ramp_step(0x13847D, FADE_DOWN_FRAMES, -1, 0);
    V60_RET(0x138489);
}

// Blend fade-up object: active, its handler, 32 frames a step from ramp
// index 0.
V60_ENTRY(sub_1384B6) {
    V60_I(0x1384B6, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x1384B7, "MOV.W #0x1384CC, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, FADE_UP_HANDLER));
    V60_I(0x1384B8, "MOV.B #32, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, FADE_UP_FRAMES));
    V60_RET(0x1384B9);
}

// Blend fade-up step: every 32nd frame ramp entries 1, 2, 3, 4; ends at 4.
// Changes r0.
V60_ENTRY(sub_1384CC) {
    ramp_step(0x1384CC, FADE_UP_FRAMES, 1, 4);
    V60_RET(0x1384D8);
}

// Palette animation set 21: one 12-byte block from 0x20BC04 per record of
// scene_palette_records (count at 0x174322; a count of 0 makes one), each
// at its first frame with its colours to upload. Changes r0, r10, r11.
V60_ENTRY(sub_138554) {
    V60_I(0x138554, "MOV.W #0x174324, r11", cpu.r[11] = SCENE_PALETTE_RECORDS);
    V60_I(0x138555, "MOV.B #21, palette_animation.set", mox_write8(PALETTE_ANIMATION, SCENE_PALETTE_SET));
    V60_I(0x138556, "MOV.B #0xFF, palette_animation.running", mox_write8(ANIMATION_RUNNING, 0xFF));
    V60_I(0x138557, "MOVZ.HW 0x174322, r0", cpu.r[0] = mox_read16(SCENE_PALETTE_RECORD_COUNT));
    V60_I(0x138558, "MOV.H r0, 0x20BC02", mox_write16(ANIMATION_BLOCK_COUNT, uint16_t(cpu.r[0])));
    animation_blocks(0x138559);
}
