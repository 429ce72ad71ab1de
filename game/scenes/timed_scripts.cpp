// The frame scripts of stages 22, 31 and 32 and stage 21's start: stage 22
// scrolls its camera by itself; stages 31 and 32 step through a timeline on
// frame_counter (palette animations, tilemap 3 with the shrinking span
// object, the prop with its palettes) until the event flag falls; and the
// palette animation start from a chain of records. Stage 32's two object
// set-ups lie among the stage objects' code but are reached only by its
// jumps; they are its code.
#include "game/scenes/event_scripts.h"
#include "game/scenes/palette_blocks.h"
#include "game/scenes/span_window.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_0613F3);  // timed sprite list step
V60_EXTERN(sub_064C1E);  // spawn walker
V60_EXTERN(sub_0654E0);  // camera and section controller
V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_06AD7B);  // the span object's handler
V60_EXTERN(sub_06AE5A);  // a flyer every 32 frames
V60_EXTERN(sub_104A65);  // main camera auto-scroll
V60_EXTERN(sub_104B7C);  // stage 21's script
V60_EXTERN(sub_104E1B);  // palette animation start (below)
V60_EXTERN(sub_130900);  // palette animation step
V60_EXTERN(sub_130D20);  // camera-to-scroll update
V60_EXTERN(sub_132928);  // object executor, small pool only
V60_EXTERN(sub_13295B);  // sprite list builder
V60_EXTERN(sub_132936);  // object executor
V60_EXTERN(sub_133A26);  // sprite frame and body box
V60_EXTERN(sub_133DDA);  // animation step with the shake offset
V60_EXTERN(sub_13491C);  // chaser refresh

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The priority nibble of tilemap n's mixer_layer_control shadow: two
// instructions from pc.
void priority(uint32_t pc, uint32_t n, uint16_t p) {
    V60_I(pc, "AND.H #0xFFF0, mixer_layer_control", v60_and16_m(MIXER_LAYER_CONTROL + 2 * n, 0xFFF0));
    V60_I(pc + 1, "OR.H #p, mixer_layer_control", v60_or16_m(MIXER_LAYER_CONTROL + 2 * n, p));
}

// A timeline step's wait: its frame reached (signed) goes on, else the
// jump to `not_yet`. Two instructions; true when the frame is reached.
bool reached(uint32_t pc, uint16_t frame) {
    V60_I(pc, "CMP.H #frame, frame_counter", v60_cmp16(mox_read16(FRAME_COUNTER), frame));
    V60_I(pc + 1, "BLT not_yet", {});
    return !v60_lt();
}

// The mixer writes of every stage-32 frame but those of the palette start
// and set-up B: tilemaps 0, 1 and 3 at priorities 4, 2 and 10, blending off
// and the mixer commit. Eight instructions.
void mixer_writes(uint32_t pc) {
    priority(pc, 0, 4);
    priority(pc + 2, 1, 2);
    priority(pc + 4, 3, 10);
    V60_I(pc + 6, "AND.H #0xF0FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF0FF));
    V60_I(pc + 7, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
}

void step_on(uint32_t pc) { V60_I(pc, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1)); }

// A small-pool record into r20, or the frame's end when none is free: four
// instructions; true when a record came.
[[nodiscard]] bool record(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_06980C);
    V60_I(pc + 1, "BC pc + 3", {});
    if (!v60_c()) {
        V60_HRET(pc + 2);
    }
    V60_I(pc + 3, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    return true;
}

// Stage 31 from `entry`: the script itself or a slot of its step table.
void stage31_code(uint32_t entry) {
    switch (entry) {
    case 0x104C71: goto L104C71;
    case 0x104CB1: V60_I(0x104CB1, "BR 104CB7", {}); goto L104CB7;
    case 0x104CB4: V60_I(0x104CB4, "BR 104CBE", {}); goto L104CBE;
    default: return;
    }
L104C71:
    V60_CALL(0x104C71, 0x104C72, sub_130900);
    V60_CALL(0x104C72, 0x104C73, sub_13491C);
    V60_CALL(0x104C73, 0x104C74, sub_0613F3);
    V60_CALL(0x104C74, 0x104C75, sub_132936);
    V60_CALL(0x104C75, 0x104C76, sub_13295B);
    V60_CALL(0x104C76, 0x104C77, sub_0654E0);
    V60_CALL(0x104C77, 0x104C78, sub_130D20);
    V60_CALL(0x104C78, 0x104C79, sub_06AE5A);
    V60_I(0x104C79, "MOVZ.BW stage_script_step, r0", cpu.r[0] = mox_read8(STAGE_SECTION_STEP));
    V60_I(0x104C7A, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], 3));
    V60_JMP_AT(0x104C7B, v60_slot(0x104C7B, STAGE31_STEPS, cpu.r[0] / 3, STAGE31_STEP_SLOTS));
    return;

    // Step 0 (and the code a step 2 would reach): palette set 24 at 384.
L104CB7:
    if (!reached(0x104CB7, STAGE31_PALETTE_FRAME)) goto L104CBD;
    step_on(0x104CB9);
    V60_I(0x104CBA, "MOV.W #24, r0", cpu.r[0] = STAGE31_SET);
    V60_I(0x104CBB, "MOV.W #0x1748A0, r11", cpu.r[11] = STAGE31_RECORDS);
    V60_JMP(0x104CBC, sub_104E1B);
L104CBD:
    V60_RET(0x104CBD);

    // Step 1: the event flag falls at 512; the step stays.
L104CBE:
    if (!reached(0x104CBE, STAGE31_END_FRAME)) goto L104CC1;
    V60_I(0x104CC0, "CLR1 #7, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 7));
L104CC1:
    V60_RET(0x104CC1);
}

// Stage 32 from `entry`: the script itself or a slot of its step table.
void stage32_code(uint32_t entry) {
    switch (entry) {
    case 0x104CE4: goto L104CE4;
    case 0x104D1E: V60_I(0x104D1E, "BR 104D2D", {}); goto L104D2D;
    case 0x104D21: V60_I(0x104D21, "BR 104D33", {}); goto L104D33;
    case 0x104D24: V60_I(0x104D24, "BR 104D44", {}); goto L104D44;
    case 0x104D27: V60_I(0x104D27, "BR 104D48", {}); goto L104D48;
    case 0x104D2A: V60_I(0x104D2A, "BR 104D4C", {}); goto L104D4C;
    default: return;
    }
L104CE4:
    V60_CALL(0x104CE4, 0x104CE5, sub_130900);
    V60_CALL(0x104CE5, 0x104CE6, sub_13491C);
    V60_CALL(0x104CE6, 0x104CE7, sub_132928);
    V60_CALL(0x104CE7, 0x104CE8, sub_13295B);
    V60_CALL(0x104CE8, 0x104CE9, sub_0654E0);
    V60_CALL(0x104CE9, 0x104CEA, sub_130D20);
    V60_CALL(0x104CEA, 0x104CEB, sub_06AE5A);
    V60_I(0x104CEB, "MOVZ.BW stage_script_step, r0", cpu.r[0] = mox_read8(STAGE_SECTION_STEP));
    V60_I(0x104CEC, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], 3));
    V60_JMP_AT(0x104CED, v60_slot(0x104CED, STAGE32_STEPS, cpu.r[0] / 3, STAGE32_STEP_SLOTS));
    return;

    // Step 0 (and step 5's code, never reached): palette set 25 at 96.
L104D2D:
    if (!reached(0x104D2D, STAGE32_PALETTE_FRAME)) goto L104D4C;
    step_on(0x104D2F);
    V60_I(0x104D30, "MOV.W #25, r0", cpu.r[0] = STAGE32_SET);
    V60_I(0x104D31, "MOV.W #0x174BEA, r11", cpu.r[11] = STAGE32_RECORDS);
    V60_JMP(0x104D32, sub_104E1B);

    // Step 1: tilemap 3 on page 0x20 at 672, the mixer writes, then set-up A.
L104D33:
    if (!reached(0x104D33, STAGE32_SPAN_FRAME)) goto L104D4C;
    step_on(0x104D35);
    V60_I(0x104D36, "CLR1 #3, layer_control", v60_clr1(LAYER_CONTROL_SHADOW, 3));
    V60_I(0x104D37, "MOV.H #0, 0x20B028", mox_write16(LAYER3_X_FRACTION, 0));
    V60_I(0x104D38, "MOV.H #0, 0x20B02C", mox_write16(LAYER3_Y_FRACTION, 0));
    V60_I(0x104D39, "MOV.W #0x20202020, 0x20B04C", mox_write32(LAYER3_PAGES, STAGE32_LAYER3_PAGES));
    V60_I(0x104D3A, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    mixer_writes(0x104D3B);
    V60_I(0x104D43, "BR 06AD24", {});
    goto L06AD24;

    // Step 2: at 704 set-up B, without the mixer writes.
L104D44:
    if (!reached(0x104D44, STAGE32_PROP_FRAME)) goto L104D4C;
    step_on(0x104D46);
    V60_I(0x104D47, "BR 06ADA4", {});
    goto L06ADA4;

    // Step 3: the event flag falls at 1024; then the mixer writes.
L104D48:
    if (!reached(0x104D48, STAGE32_END_FRAME)) goto L104D4C;
    step_on(0x104D4A);
    V60_I(0x104D4B, "CLR1 #7, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 7));

    // Step 4 and every frame a step waits: the mixer writes.
L104D4C:
    mixer_writes(0x104D4C);
    V60_RET(0x104D54);

    // Object set-up A: the span object (index 7, its first run at once)
    // with tilemap 3 clipped by clip window 2's lines 0-160.
L06AD24:
    V60_GO(record(0x06AD24));
    V60_I(0x06AD28, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x06AD29, "MOV.W #0x06AD7B, 2[r20]", mox_write32(own(OBJ_HANDLER), SPAN_OBJECT_HANDLER));
    V60_I(0x06AD2A, "OR.B #0x42, layer_control + 1", v60_or8_m(LAYER_CONTROL_SHADOW + 1, SPAN_OBJECT_CLIP_BITS));
    V60_I(0x06AD2B, "MOV.H #0, 0x20B072", mox_write16(CLIP2_TOP, 0));
    V60_I(0x06AD2C, "MOV.H #160, 0x20B076", mox_write16(CLIP2_BOTTOM, SPAN_OBJECT_BOTTOM));
    V60_I(0x06AD2D, "MOV.H #0xDC13, 0x20B004", mox_write16(ROW_SCROLL_CONTROL_SHADOW, SPAN_OBJECT_ROW_SCROLL));
    V60_I(0x06AD2E, "MOV.H #0x4000, 0x20B006", mox_write16(CLIP_SELECT_SHADOW, SPAN_OBJECT_CLIP_SELECT));
    V60_I(0x06AD2F, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    V60_I(0x06AD30, "MOV.B #7, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), SPAN_OBJECT_INDEX));
    V60_I(0x06AD31, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    sub_06AD7B();  // runs on into the handler
    return;

    // Object set-up B: palettes 598-613 into the alternate view's entries
    // 1024-1279 with the glow colour requested, and the prop at x 4448.
L06ADA4:
    V60_GO(record(0x06ADA4));
    V60_I(0x06ADA8, "MOV.B #0, effect_index", mox_write8(EFFECT_INDEX, 0));
    V60_I(0x06ADA9, "MOV.W #-1, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, PALETTE_LIST_GLOW));
    V60_I(0x06ADAA, "MOV.W #0x15C64C, r10", cpu.r[10] = PALETTE_ROM + GLOW_PALETTE_ID * 32);
    V60_I(0x06ADAB, "MOV.W #0x608800, r11", cpu.r[11] = GLOW_PALETTE_RAM);
    V60_I(0x06ADAC, "MOV.W #256, r9", cpu.r[9] = GLOW_HALFWORDS);
    V60_I(0x06ADAD, "MOVCUH [r10], r9, [r11], r9",
          v60_move_string(cpu.r[10], cpu.r[9], cpu.r[11], cpu.r[9], 2, false, false));
    V60_I(0x06ADAE, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x06ADAF, "MOV.W #0x06AE2B, 2[r20]", mox_write32(own(OBJ_HANDLER), GLOW_HANDLER));
    V60_I(0x06ADB0, "MOV.W #0x06AE52, 52[r20]", mox_write32(own(OBJ_ANIM), GLOW_ANIM));
    V60_I(0x06ADB1, "MOV.H #0x1160, 32[r20]", mox_write16(own(OBJ_X_INT), GLOW_X));
    V60_I(0x06ADB2, "MOV.H #0x10F0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), GLOW_DEPTH));
    V60_I(0x06ADB3, "MOV.H #0x1000, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), GLOW_HEIGHT));
    V60_I(0x06ADB4, "MOV.B #64, 24[r20]", mox_write8(own(OBJ_PALETTE_SLOT), GLOW_SLOT));
    V60_I(0x06ADB5, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_CALL(0x06ADB6, 0x06ADB7, sub_133DDA);
    V60_JMP(0x06ADB7, sub_133A26);
}

}  // namespace

// Stage 22: the spawn walker, chasers, objects and sprite list, the main
// camera's auto-scroll (which ends the scene), then on into the scroll
// update. Changes r0 and what its passes change.
V60_ENTRY(sub_104A44) {
    V60_CALL(0x104A44, 0x104A45, sub_064C1E);
    V60_CALL(0x104A45, 0x104A46, sub_13491C);
    V60_CALL(0x104A46, 0x104A47, sub_132936);
    V60_CALL(0x104A47, 0x104A48, sub_13295B);
    V60_CALL(0x104A48, 0x104A49, sub_104A65);
    V60_JMP(0x104A49, sub_130D20);
}

// Stage 21's start: installs stage 21's script, layer 0's y at 592 now and
// applied, and runs on into that script in the same frame.
V60_ENTRY(sub_104B63) {
    V60_I(0x104B63, "MOV.W #0x104B7C, scene_script", mox_write32(SCENE_SCRIPT, STAGE21_SCRIPT));
    V60_I(0x104B64, "MOV.H #592, 0x20AE14", mox_write16(LAYER0_Y_NOW, STAGE21_LAYER0_Y));
    V60_I(0x104B65, "MOV.H #592, 0x20AE1C", mox_write16(LAYER0_Y_APPLIED, STAGE21_LAYER0_Y));
    sub_104B7C();  // runs on into it
}

// Stage 31: its passes with the timed sprite list and a flyer every 32
// frames, then the timeline step. Changes r0 and what its passes and steps
// change (r10 and r11 among them).
V60_ENTRY(sub_104C71) { stage31_code(0x104C71); }
// Stage 31, step 0: palette set 24 at frame 384.
V60_ENTRY(sub_104CB1) { stage31_code(0x104CB1); }
// Stage 31, step 1: the event flag cleared from frame 512 on.
V60_ENTRY(sub_104CB4) { stage31_code(0x104CB4); }

// Stage 32: its passes with the small pool's executor and a flyer every 32
// frames, then the timeline step. Changes r0 and what its passes and steps
// change (r9-r11, r19, r20, r27 and r28 among them).
V60_ENTRY(sub_104CE4) { stage32_code(0x104CE4); }
// Stage 32, step 0: palette set 25 at frame 96.
V60_ENTRY(sub_104D1E) { stage32_code(0x104D1E); }
// Stage 32, step 1: tilemap 3 and the span object at frame 672.
V60_ENTRY(sub_104D21) { stage32_code(0x104D21); }
// Stage 32, step 2: the prop with its palettes at frame 704.
V60_ENTRY(sub_104D24) { stage32_code(0x104D24); }
// Stage 32, step 3: the event flag cleared at frame 1024.
V60_ENTRY(sub_104D27) { stage32_code(0x104D27); }
// Stage 32, step 4: the mixer writes alone.
V60_ENTRY(sub_104D2A) { stage32_code(0x104D2A); }

// Palette animation set r0 from the chain of records at r11, the record
// count in the halfword before it: one block per record at its first frame.
// Changes r0, r10 and r11.
V60_ENTRY(sub_104E1B) {
    V60_I(0x104E1B, "MOV.B r0, palette_animation.set", mox_write8(PALETTE_ANIMATION, uint8_t(cpu.r[0])));
    V60_I(0x104E1C, "MOV.B #0xFF, palette_animation.running", mox_write8(ANIMATION_RUNNING, 0xFF));
    V60_I(0x104E1D, "MOVZ.HW -2[r11], r0", cpu.r[0] = mox_read16(cpu.r[11] - 2));
    V60_I(0x104E1E, "MOV.H r0, 0x20BC02", mox_write16(ANIMATION_BLOCK_COUNT, uint16_t(cpu.r[0])));
    animation_blocks(0x104E1F);
}
