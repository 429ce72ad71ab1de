// The frame scripts of stages 5, 6, 15 and 19: the frame's passes, then one
// step of an event sequence that follows the stage's effect state. Stage 5
// opens a clip window, waits for its event objects to move effect_index on
// and fades a blend weight in; stage 6 waits out a timer, switches the
// blending on at one camera x and at a second fades the blend in, or skips
// the fade when the span window is on; stage 15 waits for effect_index 3
// and patches 40 map columns; stage 19 follows effect_index as stage 5
// does, without the fade. Each changes r0 and what the routines it calls
// change (stage 15 also r11).
#include "game/scenes/step_scripts.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_067E56);  // stage 6's small objects
V60_EXTERN(sub_067FE8);  // stage 6's sequence object
V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_06B464);  // stage 5's event objects
V60_EXTERN(sub_06B4DE);  // stage 19's event objects
V60_EXTERN(sub_103AE8);  // palette upload list
V60_EXTERN(sub_1042C8);  // stage 5's layer 3 pages
V60_EXTERN(sub_1042D9);  // the players' drift and the layer 0 wobble
V60_EXTERN(sub_104328);  // layer 0 at rest
V60_EXTERN(sub_104461);  // stage 6's layer 3 pages
V60_EXTERN(sub_13647C);  // span window's switch-on palette animation
V60_EXTERN(sub_1365BF);  // clip-window opener

namespace {

// The blend step with the timer reload `frames`: every `frames` frames the
// weight in mixer_control bits 8-10 climbs by one (with the mixer commit);
// on the frame it reaches 7 (or from 7, with bit 11 set by the carry and
// weight 0) the step advances, blending goes off and tilemap 3 is hidden.
// 16 instructions from pc.
void blend_step(uint32_t pc, uint8_t frames) {
    V60_I(pc, "SUB.B #1, effect_timer", v60_sub8_m(EFFECT_TIMER, 1));
    V60_I(pc + 1, "BNE pc + 15", {});
    if (v60_ne()) V60_RET(pc + 15);
    V60_I(pc + 2, "MOV.B #frames, effect_timer", mox_write8(EFFECT_TIMER, frames));
    V60_I(pc + 3, "MOVZ.HW mixer_control, r0", cpu.r[0] = mox_read16(MIXER_CONTROL_SHADOW));
    V60_I(pc + 4, "AND.W #0x700, r0", v60_and32_r(cpu.r[0], BLEND_WEIGHT_BITS));
    V60_I(pc + 5, "AND.H #0xF8FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, BLEND_WEIGHT_CLEAR));
    V60_I(pc + 6, "ADD.H #0x100, r0", v60_add16_r(cpu.r[0], BLEND_WEIGHT_STEP));
    V60_I(pc + 7, "OR.H r0, mixer_control", v60_or16_m(MIXER_CONTROL_SHADOW, uint16_t(cpu.r[0])));
    V60_I(pc + 8, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_I(pc + 9, "CMP.H #0x700, r0", v60_cmp16(uint16_t(cpu.r[0]), BLEND_WEIGHT_BITS));
    V60_I(pc + 10, "BLT pc + 15", {});
    if (v60_lt()) V60_RET(pc + 15);
    V60_I(pc + 11, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(pc + 12, "AND.H #0xF7FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, BLENDING_OFF));
    V60_I(pc + 13, "OR.H #8, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, TILEMAP3_HIDDEN));
    V60_I(pc + 14, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(pc + 15);
}

// The closing of the stage event of stages 5 and 19: bit 7 of
// stage_event_flags cleared, bits 6 and 2 set. Two instructions from pc.
void event_closing(uint32_t pc) {
    V60_I(pc, "CLR1 #7, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 7));
    V60_I(pc + 1, "OR.B #0x44, stage_event_flags", v60_or8_m(STAGE_EVENT_FLAGS, EVENT_CLOSING_BITS));
}

// Stage 5's steps from `entry`: a slot of its table (its BR, then the step).
void stage5_steps(uint32_t entry) {
    switch (entry) {
    case 0x1041EF: V60_I(0x1041EF, "BR 104215", {}); goto L104215;
    case 0x1041F2: V60_I(0x1041F2, "BR 104229", {}); goto L104229;
    case 0x1041F5: V60_I(0x1041F5, "BR 10424C", {}); goto L10424C;
    case 0x1041F8: V60_I(0x1041F8, "BR 10429F", {}); goto L10429F;
    case 0x1041FB: V60_I(0x1041FB, "BR 1042B7", {}); goto L1042B7;
    case 0x1041FE: V60_I(0x1041FE, "BR 1042C7", {}); goto L1042C7;
    default: break;
    }
    V60_I(0x1041EC, "BR 104201", {});
    // Step 0: the clip-window opener, which advances the step itself.
    V60_JMP(0x104201, sub_1365BF);
    // Step 1: once effect_index has moved, the event objects.
L104215:
    V60_I(0x104215, "TEST.B effect_index", v60_test8(mox_read8(EFFECT_INDEX)));
    V60_B(0x104216, BNE, L104218);
    V60_RET(0x104217);
L104218:
    V60_CALL(0x104218, 0x104219, sub_06B464);
    V60_I(0x104219, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_RET(0x10421A);
    // Step 2: at effect_index 2 the event ends and the fade's timer starts.
L104229:
    V60_I(0x104229, "CMP.B #2, effect_index", v60_cmp8_m(EFFECT_INDEX, 2));
    V60_B(0x10422A, BE, L10422C);
    V60_RET(0x10422B);
L10422C:
    V60_I(0x10422C, "MOV.B #30, effect_timer", mox_write8(EFFECT_TIMER, STAGE5_BLEND_FRAMES));
    event_closing(0x10422D);
    V60_I(0x10422F, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_RET(0x104230);
    // Step 3: the drift, and the blend fade of 30 frames a weight.
L10424C:
    V60_CALL(0x10424C, 0x10424D, sub_1042D9);
    blend_step(0x10424D, STAGE5_BLEND_FRAMES);
    return;
    // Step 4: the drift until effect_index 3.
L10429F:
    V60_CALL(0x10429F, 0x1042A0, sub_1042D9);
    V60_I(0x1042A0, "CMP.B #3, effect_index", v60_cmp8_m(EFFECT_INDEX, 3));
    V60_B(0x1042A1, BE, L1042A3);
    V60_RET(0x1042A2);
L1042A3:
    V60_I(0x1042A3, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x1042A4, "MOV.B #60, effect_timer", mox_write8(EFFECT_TIMER, STAGE5_REST_FRAMES));
    V60_RET(0x1042A5);
    // Step 5: the drift for 60 frames, then layer 0 at rest.
L1042B7:
    V60_CALL(0x1042B7, 0x1042B8, sub_1042D9);
    V60_I(0x1042B8, "SUB.B #1, effect_timer", v60_sub8_m(EFFECT_TIMER, 1));
    V60_B(0x1042B9, BNE, L1042BC);
    V60_I(0x1042BA, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x1042BB, 0x1042BC, sub_104328);
L1042BC:
    V60_RET(0x1042BC);
    // Step 6: the sequence is over.
L1042C7:
    V60_RET(0x1042C7);
}

// Stage 6's steps from `entry`: a slot of its table.
void stage6_steps(uint32_t entry) {
    switch (entry) {
    case 0x104382: V60_I(0x104382, "BR 1043B1", {}); goto L1043B1;
    case 0x104385: V60_I(0x104385, "BR 1043E7", {}); goto L1043E7;
    case 0x104388: V60_I(0x104388, "BR 104411", {}); goto L104411;
    case 0x10438B: V60_I(0x10438B, "BR 104460", {}); goto L104460;
    default: break;
    }
    V60_I(0x10437F, "BR 10438E", {});
    // Step 0: when the set-up's timer runs out, the sequence object and the
    // small objects.
    V60_I(0x10438E, "SUB.B #1, effect_timer", v60_sub8_m(EFFECT_TIMER, 1));
    V60_B(0x10438F, BE, L104391);
    V60_RET(0x104390);
L104391:
    V60_I(0x104391, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104392, 0x104393, sub_06980C);
    V60_B(0x104393, BC, L104395);
    V60_RET(0x104394);
L104395:
    V60_I(0x104395, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL(0x104396, 0x104397, sub_067FE8);
    V60_CALL(0x104397, 0x104398, sub_067E56);
    V60_RET(0x104398);
    // Step 1: from camera x 5120 blending on at weight 3 with tilemap 3
    // shown, and the palette uploads.
L1043B1:
    V60_I(0x1043B1, "CMP.H #0x1400, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE6_BLEND_X));
    V60_B(0x1043B2, BGE, L1043B4);
    V60_RET(0x1043B3);
L1043B4:
    V60_I(0x1043B4, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x1043B5, "AND.H #0xF0FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, BLEND_WEIGHT_CLEAR_ON));
    V60_I(0x1043B6, "OR.B #0x0B, 0x20B14F", v60_or8_m(MIXER_CONTROL_HIGH, BLEND_WEIGHT3_ON));
    V60_I(0x1043B7, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_I(0x1043B8, "AND.H #0xFFF7, layer_control", v60_and16_m(LAYER_CONTROL_SHADOW, uint16_t(~TILEMAP3_HIDDEN)));
    V60_I(0x1043B9, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_CALL(0x1043BA, 0x1043BB, sub_103AE8);
    V60_RET(0x1043BB);
    // Step 2: from camera x 5824 the fade, skipped while the span window is
    // on.
L1043E7:
    V60_I(0x1043E7, "CMP.H #0x16C0, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE6_FADE_X));
    V60_B(0x1043E8, BGE, L1043EA);
    V60_RET(0x1043E9);
L1043EA:
    V60_I(0x1043EA, "TEST.B 0x209F9E", v60_test8(mox_read8(SPAN_WINDOW_STATE)));
    V60_B(0x1043EB, BE, L1043EE);
    V60_I(0x1043EC, "ADD.B #2, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 2));
    V60_RET(0x1043ED);
L1043EE:
    V60_I(0x1043EE, "MOV.B #10, effect_timer", mox_write8(EFFECT_TIMER, STAGE6_BLEND_FRAMES));
    V60_CALL(0x1043EF, 0x1043F0, sub_13647C);
    V60_I(0x1043F0, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_RET(0x1043F1);
    // Step 3: the blend fade of 10 frames a weight.
L104411:
    blend_step(0x104411, STAGE6_BLEND_FRAMES);
    return;
    // Step 4: the sequence is over.
L104460:
    V60_RET(0x104460);
}

// Stage 15's steps from `entry`: a slot of its table.
void stage15_steps(uint32_t entry) {
    if (entry == 0x104A06) {
        V60_I(0x104A06, "BR 104A1D", {});
        goto L104A1D;
    }
    V60_I(0x104A03, "BR 104A09", {});
    // Step 0: at effect_index 3 or more, spot bit 1 and cells 22 and 23 of
    // 40 columns from 44 columns ahead, wrapping in the map ring.
    V60_I(0x104A09, "CMP.B #3, effect_index", v60_cmp8_m(EFFECT_INDEX, STAGE15_EFFECT_INDEX));
    V60_B(0x104A0A, BGE, L104A0C);
    V60_RET(0x104A0B);
L104A0C:
    V60_I(0x104A0C, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x104A0D, "OR.B #2, 0x20AD55", v60_or8_m(SPOT_BITS, STAGE15_SPOT));
    V60_I(0x104A0E, "MOV.W map_stream_position, r11", cpu.r[11] = mox_read32(MAP_STREAM_POSITION));
    V60_I(0x104A0F, "ADD.W #2838, r11", v60_add32_r(cpu.r[11], STAGE15_PATCH_OFFSET));
    V60_I(0x104A10, "AND.W #0x20DFFF, r11", v60_and32_r(cpu.r[11], MAP_RING_MASK));
    V60_I(0x104A11, "MOV.W #40, r0", cpu.r[0] = STAGE15_PATCH_COLUMNS);
L104A12:
    V60_I(0x104A12, "MOV.H #0x4040, [r11]", mox_write16(cpu.r[11], STAGE15_PATCH_CELLS));
    V60_I(0x104A13, "ADD.W #64, r11", v60_add32_r(cpu.r[11], objects::MAP_COLUMN_SIZE));
    V60_I(0x104A14, "AND.W #0x20DFFF, r11", v60_and32_r(cpu.r[11], MAP_RING_MASK));
    V60_I(0x104A15, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x104A16, BNE, L104A12);
    V60_RET(0x104A17);
    // Step 1: the sequence is over.
L104A1D:
    V60_RET(0x104A1D);
}

// Stage 19's steps from `entry`: a slot of its table.
void stage19_steps(uint32_t entry) {
    if (entry == 0x104B30) {
        V60_I(0x104B30, "BR 104B49", {});
        goto L104B49;
    }
    if (entry == 0x104B33) {
        V60_I(0x104B33, "BR 104B62", {});
        goto L104B62;
    }
    V60_I(0x104B2D, "BR 104B36", {});
    // Step 0: once effect_index has moved, the event objects.
    V60_I(0x104B36, "TEST.B effect_index", v60_test8(mox_read8(EFFECT_INDEX)));
    V60_B(0x104B37, BNE, L104B39);
    V60_RET(0x104B38);
L104B39:
    V60_CALL(0x104B39, 0x104B3A, sub_06B4DE);
    V60_I(0x104B3A, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_RET(0x104B3B);
    // Step 1: at effect_index 2 the event ends.
L104B49:
    V60_I(0x104B49, "CMP.B #2, effect_index", v60_cmp8_m(EFFECT_INDEX, 2));
    V60_B(0x104B4A, BE, L104B4C);
    V60_RET(0x104B4B);
L104B4C:
    event_closing(0x104B4C);
    V60_I(0x104B4E, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_RET(0x104B4F);
    // Step 2: the sequence is over.
L104B62:
    V60_RET(0x104B62);
}

}  // namespace

// Stage 5: the common passes with its layer 3 pages after the objects, then
// its step.
V60_ENTRY(sub_1041A6) {
    V60_GO(stage_object_passes(0x1041A6));
    V60_CALL(0x1041AA, 0x1041AB, sub_1042C8);
    V60_GO(stage_frame_passes(0x1041AB));
    stage_step_dispatch(0x1041B0, STAGE5_STEPS, STAGE5_STEP_SLOTS);
}

// Stage 5, step 0: the clip-window opener.
V60_ENTRY(sub_1041EC) { stage5_steps(0x1041EC); }
// Stage 5, step 1: the event objects once effect_index moves.
V60_ENTRY(sub_1041EF) { stage5_steps(0x1041EF); }
// Stage 5, step 2: the event's end at effect_index 2.
V60_ENTRY(sub_1041F2) { stage5_steps(0x1041F2); }
// Stage 5, step 3: the blend fade, 30 frames a weight.
V60_ENTRY(sub_1041F5) { stage5_steps(0x1041F5); }
// Stage 5, step 4: the drift until effect_index 3.
V60_ENTRY(sub_1041F8) { stage5_steps(0x1041F8); }
// Stage 5, step 5: 60 frames of drift, then layer 0 at rest.
V60_ENTRY(sub_1041FB) { stage5_steps(0x1041FB); }
// Stage 5, step 6: the end of the sequence.
V60_ENTRY(sub_1041FE) { stage5_steps(0x1041FE); }

// Stage 6: the common passes with its layer 3 pages after the objects, then
// its step.
V60_ENTRY(sub_104339) {
    V60_GO(stage_object_passes(0x104339));
    V60_CALL(0x10433D, 0x10433E, sub_104461);
    V60_GO(stage_frame_passes(0x10433E));
    stage_step_dispatch(0x104343, STAGE6_STEPS, STAGE6_STEP_SLOTS);
}

// Stage 6, step 0: the sequence object when the set-up's timer runs out.
V60_ENTRY(sub_10437F) { stage6_steps(0x10437F); }
// Stage 6, step 1: blending on from camera x 5120.
V60_ENTRY(sub_104382) { stage6_steps(0x104382); }
// Stage 6, step 2: the fade from camera x 5824, or none with the span window on.
V60_ENTRY(sub_104385) { stage6_steps(0x104385); }
// Stage 6, step 3: the blend fade, 10 frames a weight.
V60_ENTRY(sub_104388) { stage6_steps(0x104388); }
// Stage 6, step 4: the end of the sequence.
V60_ENTRY(sub_10438B) { stage6_steps(0x10438B); }

// Stage 15: the common passes, then its step.
V60_ENTRY(sub_1049C0) {
    V60_GO(stage_object_passes(0x1049C0));
    V60_GO(stage_frame_passes(0x1049C4));
    stage_step_dispatch(0x1049C9, STAGE15_STEPS, STAGE15_STEP_SLOTS);
}

// Stage 15, step 0: the map patch at effect_index 3.
V60_ENTRY(sub_104A03) { stage15_steps(0x104A03); }
// Stage 15, step 1: the end of the sequence.
V60_ENTRY(sub_104A06) { stage15_steps(0x104A06); }

// Stage 19: the common passes, then its step.
V60_ENTRY(sub_104AEA) {
    V60_GO(stage_object_passes(0x104AEA));
    V60_GO(stage_frame_passes(0x104AEE));
    stage_step_dispatch(0x104AF3, STAGE19_STEPS, STAGE19_STEP_SLOTS);
}

// Stage 19, step 0: the event objects once effect_index moves.
V60_ENTRY(sub_104B2D) { stage19_steps(0x104B2D); }
// Stage 19, step 1: the event's end at effect_index 2.
V60_ENTRY(sub_104B30) { stage19_steps(0x104B30); }
// Stage 19, step 2: the end of the sequence.
V60_ENTRY(sub_104B33) { stage19_steps(0x104B33); }
