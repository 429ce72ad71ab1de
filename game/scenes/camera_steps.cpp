// The frame scripts of stages 7-11 and 21: the frame's passes, then one step
// of the stage's event sequence, keyed mainly to the camera's x (unsigned on
// stage 7, signed elsewhere). A step waits for its condition, advances
// stage_script_step and acts; it returns, runs on into the next step's code
// or ends the frame with a tail jump. Stage 7 holds enemy_count one up for
// 900 frames, stage 8 patches the map ring and waits for a wave, stage 9
// hands the scrolling to the second camera (its scroll update after every
// step), stage 10 opens a clip window and re-arms the section marker, stage
// 11 switches the scroll mode, stage 21 waits for its second camera's y.
// Each changes r0 and what the routines it calls change.
#include "game/scenes/step_scripts.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_064C1E);  // spawn walker
V60_EXTERN(sub_0654E0);  // camera and section controller
V60_EXTERN(sub_065AF3);  // marker start
V60_EXTERN(sub_067E62);  // stage 9's small objects
V60_EXTERN(sub_068A33);  // stage 8's object group
V60_EXTERN(sub_0692E6);  // stage 8's closing objects
V60_EXTERN(sub_069D33);  // stage 9's object
V60_EXTERN(sub_069D46);  // stage 10's object
V60_EXTERN(sub_069F0A);  // stage 10's layer-bound group
V60_EXTERN(sub_069F5F);  // stage 21's layer-bound objects
V60_EXTERN(sub_06A06C);  // stage 10's second layer-bound group
V60_EXTERN(sub_06A2C2);  // stage 21's closing objects
V60_EXTERN(sub_06A87E);  // stage 9's object group
V60_EXTERN(sub_070000);  // stage 9's spot objects
V60_EXTERN(sub_070CF8);  // layer-scroll drivers
V60_EXTERN(sub_1045FB);  // layer 3's pages from the scroll
V60_EXTERN(sub_10462F);  // map ring patch
V60_EXTERN(sub_104773);  // bob step
V60_EXTERN(sub_1047B2);  // second-camera scroller
V60_EXTERN(sub_1048B3);  // player position check
V60_EXTERN(sub_104BC4);  // auto-scroll
V60_EXTERN(sub_104EB8);  // shake step
V60_EXTERN(sub_130900);  // palette animation step
V60_EXTERN(sub_130D20);  // camera-to-scroll update
V60_EXTERN(sub_13295B);  // sprite list builder
V60_EXTERN(sub_132936);  // object executor
V60_EXTERN(sub_1337F2);  // map streaming step
V60_EXTERN(sub_13491C);  // chaser refresh
V60_EXTERN(sub_1365BF);  // clip-window opener

// ---- the scripts' common code

namespace scenes {

[[nodiscard]] bool stage_object_passes(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_130900);
    V60_HCALL(pc + 1, pc + 2, sub_064C1E);
    V60_HCALL(pc + 2, pc + 3, sub_13491C);
    V60_HCALL(pc + 3, pc + 4, sub_132936);
    return true;
}

[[nodiscard]] bool stage_frame_passes(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_13295B);
    V60_HCALL(pc + 1, pc + 2, sub_0654E0);
    V60_HCALL(pc + 2, pc + 3, sub_1337F2);
    V60_HCALL(pc + 3, pc + 4, sub_130D20);
    V60_HCALL(pc + 4, pc + 5, sub_104EB8);
    return true;
}

void stage_step_dispatch(uint32_t pc, uint32_t table, uint32_t slots) {
    V60_I(pc, "MOVZ.BW stage_script_step, r0", cpu.r[0] = mox_read8(STAGE_SECTION_STEP));
    V60_I(pc + 1, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], STAGE_STEP_SLOT_SIZE));
    V60_JMP_AT(pc + 2, v60_slot(pc + 2, table, cpu.r[0] / STAGE_STEP_SLOT_SIZE, slots));
}

}  // namespace scenes

namespace {

// Stage 7's steps from `entry`: a slot of its table (its BR, then the step).
void stage7_steps(uint32_t entry) {
    if (entry == 0x1044ED) {
        V60_I(0x1044ED, "BR 104513", {});
        goto L104513;
    }
    if (entry == 0x1044F0) {
        V60_I(0x1044F0, "BR 104527", {});
        goto L104527;
    }
    V60_I(0x1044EA, "BR 1044F3", {});
    // Step 0: from camera x 4751 the hold of 900 frames with one enemy more.
    V60_I(0x1044F3, "CMP.H #0x128F, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE7_HOLD_FROM));
    V60_B(0x1044F4, BNC, L1044F6);
    V60_RET(0x1044F5);
L1044F6:
    V60_I(0x1044F6, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x1044F7, "MOV.B #6, hold_count", mox_write8(HOLD_COUNT, STAGE7_HOLD_COUNT));
    V60_I(0x1044F8, "MOV.H #900, 0x20AD48", mox_write16(HOLD_COUNTDOWN, STAGE7_HOLD_FRAMES));
    V60_I(0x1044F9, "ADD.B #1, enemy_count", v60_add8_m(ENEMY_COUNT, 1));
    V60_BR(0x1044FA, L104513);
    // Step 1: the countdown; at 0, or once hold_count is 0 or less, the
    // extra enemy goes.
L104513:
    V60_I(0x104513, "SUB.H #1, 0x20AD48", v60_sub16_m(HOLD_COUNTDOWN, 1));
    V60_B(0x104514, BE, L104518);
    V60_I(0x104515, "TEST.B hold_count", v60_test8(mox_read8(HOLD_COUNT)));
    V60_B(0x104516, BLE, L104518);
    V60_RET(0x104517);
L104518:
    V60_I(0x104518, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x104519, "SUB.B #1, enemy_count", v60_sub8_m(ENEMY_COUNT, 1));
    V60_RET(0x10451A);
    // Step 2: the sequence is over.
L104527:
    V60_RET(0x104527);
}

// Stage 8's steps from `entry`: a slot of its table.
void stage8_steps(uint32_t entry) {
    switch (entry) {
    case 0x104571: V60_I(0x104571, "BR 104597", {}); goto L104597;
    case 0x104574: V60_I(0x104574, "BR 1045AC", {}); goto L1045AC;
    case 0x104577: V60_I(0x104577, "BR 1045C1", {}); goto L1045C1;
    case 0x10457A: V60_I(0x10457A, "BR 1045D6", {}); goto L1045D6;
    case 0x10457D: V60_I(0x10457D, "BR 1045EA", {}); goto L1045EA;
    case 0x104580: V60_I(0x104580, "BR 1045FA", {}); goto L1045FA;
    default: break;
    }
    V60_I(0x10456E, "BR 104583", {});
    // Step 0: from camera x 4608 the stage's object group.
    V60_I(0x104583, "CMP.H #0x1200, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE8_GROUP_X));
    V60_B(0x104584, BGE, L104586);
    V60_RET(0x104585);
L104586:
    V60_I(0x104586, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104587, 0x104588, sub_068A33);
    V60_BR(0x104588, L104597);
    // Steps 1-3: the map ring patches of 39, 46 and 44 columns.
L104597:
    V60_I(0x104597, "CMP.H #0x13D8, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE8_PATCH1_X));
    V60_B(0x104598, BGE, L10459A);
    V60_RET(0x104599);
L10459A:
    V60_I(0x10459A, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x10459B, "MOV.W #39, r2", cpu.r[2] = STAGE8_PATCH1_COLUMNS);
    V60_CALL(0x10459C, 0x10459D, sub_10462F);
    V60_BR(0x10459D, L1045AC);
L1045AC:
    V60_I(0x1045AC, "CMP.H #0x1520, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE8_PATCH2_X));
    V60_B(0x1045AD, BGE, L1045AF);
    V60_RET(0x1045AE);
L1045AF:
    V60_I(0x1045AF, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x1045B0, "MOV.W #46, r2", cpu.r[2] = STAGE8_PATCH2_COLUMNS);
    V60_CALL(0x1045B1, 0x1045B2, sub_10462F);
    V60_BR(0x1045B2, L1045C1);
L1045C1:
    V60_I(0x1045C1, "CMP.H #0x16A0, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE8_PATCH3_X));
    V60_B(0x1045C2, BGE, L1045C4);
    V60_RET(0x1045C3);
L1045C4:
    V60_I(0x1045C4, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x1045C5, "MOV.W #44, r2", cpu.r[2] = STAGE8_PATCH3_COLUMNS);
    V60_CALL(0x1045C6, 0x1045C7, sub_10462F);
    V60_BR(0x1045C7, L1045D6);
    // Step 4: from camera x 5824 it waits for an enemy to be registered.
L1045D6:
    V60_I(0x1045D6, "CMP.H #0x16C0, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE8_WAVE_X));
    V60_B(0x1045D7, BGE, L1045D9);
    V60_RET(0x1045D8);
L1045D9:
    V60_I(0x1045D9, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x1045DA, BNE, L1045DC);
    V60_RET(0x1045DB);
L1045DC:
    V60_I(0x1045DC, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_BR(0x1045DD, L1045EA);
    // Step 5: once the wave is gone, the closing objects.
L1045EA:
    V60_I(0x1045EA, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x1045EB, BE, L1045ED);
    V60_RET(0x1045EC);
L1045ED:
    V60_I(0x1045ED, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x1045EE, 0x1045EF, sub_0692E6);
    V60_RET(0x1045EF);
    // Step 6: the sequence is over.
L1045FA:
    V60_RET(0x1045FA);
}

// Stage 9's steps from `entry`: a slot of its table. Every path ends in the
// scroll update, whose return ends the frame.
void stage9_steps(uint32_t entry) {
    switch (entry) {
    case 0x104693: V60_I(0x104693, "BR 1046B7", {}); goto L1046B7;
    case 0x104696: V60_I(0x104696, "BR 104702", {}); goto L104702;
    case 0x104699: V60_I(0x104699, "BR 10472B", {}); goto L10472B;
    case 0x10469C: V60_I(0x10469C, "BR 104751", {}); goto L104751;
    case 0x10469F: V60_I(0x10469F, "BR 10476A", {}); goto L10476A;
    default: break;
    }
    V60_I(0x104690, "BR 1046A2", {});
    // Step 0: from camera x 4800 the stage's object.
    V60_I(0x1046A2, "CMP.H #0x12C0, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE9_OBJECT_X));
    V60_B(0x1046A3, BGE, L1046A5);
    V60_JMP(0x1046A4, sub_130D20);
L1046A5:
    V60_I(0x1046A5, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x1046A6, 0x1046A7, sub_069D33);
    V60_BR(0x1046A7, L1046B7);
    // Step 1: with the bob at rest, the second camera takes the scrolling
    // over from the camera's place and scroll values.
L1046B7:
    V60_I(0x1046B7, "TEST.B bob_offset", v60_test8(mox_read8(BOB_OFFSET)));
    V60_B(0x1046B8, BE, L1046BA);
    V60_JMP(0x1046B9, sub_130D20);
L1046BA:
    V60_I(0x1046BA, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x1046BB, "ADD.B #1, scroll_mode", v60_add8_m(SCROLL_MODE, 1));
    V60_I(0x1046BC, "MOV.W camera_x_fixed, second_camera_x_fixed", v60_move32(SECOND_CAMERA_X_FIXED, CAMERA_X_FIXED));
    V60_I(0x1046BD, "MOV.W camera_y_fixed, second_camera_y_fixed", v60_move32(SECOND_CAMERA_Y_FIXED, CAMERA_Y_FIXED));
    V60_I(0x1046BE, "MOV.H 0x20AE10, 0x20AE28", v60_move16(SECOND_CAMERA_SCROLL, LAYER_SCROLL_NOW));
    V60_I(0x1046BF, "MOV.H 0x20AE14, 0x20AE2A", v60_move16(SECOND_CAMERA_SCROLL + 2, LAYER0_Y_NOW));
    V60_I(0x1046C0, "MOV.H 0x20AE18, 0x20AE2C", v60_move16(SECOND_CAMERA_SCROLL + 4, LAYER0_X_APPLIED));
    V60_I(0x1046C1, "MOV.H 0x20AE1C, 0x20AE2E", v60_move16(SECOND_CAMERA_SCROLL + 6, LAYER0_Y_APPLIED));
    V60_I(0x1046C2, "MOV.H #0, auto_scroll_speed", mox_write16(AUTO_SCROLL_SPEED, 0));
    V60_CALL(0x1046C3, 0x1046C4, sub_070000);
    V60_BR(0x1046C4, L104702);
    // Step 2: the second camera drifts on; at its x 7168 tilemap 1 is hidden
    // and the scroll mode moves on again.
L104702:
    V60_CALL(0x104702, 0x104703, sub_1047B2);
    V60_I(0x104703, "MOV.H camera_y, second_camera_y", v60_move16(SECOND_CAMERA_Y, CAMERA_Y));
    V60_I(0x104704, "CMP.H #0x1C00, second_camera_x", v60_cmp16(mox_read16(SECOND_CAMERA_X), STAGE9_SECOND_CAMERA_END_X));
    V60_B(0x104705, BGE, L104707);
    V60_JMP(0x104706, sub_130D20);
L104707:
    V60_I(0x104707, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x104708, "ADD.B #1, scroll_mode", v60_add8_m(SCROLL_MODE, 1));
    V60_I(0x104709, "OR.H #2, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, TILEMAP1_HIDDEN));
    V60_I(0x10470A, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_BR(0x10470B, L10472B);
    // Step 3: from camera x 6016 the object group, the small objects and the
    // stage event.
L10472B:
    V60_CALL(0x10472B, 0x10472C, sub_1047B2);
    V60_I(0x10472C, "CMP.H #0x1780, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE9_GROUP_X));
    V60_B(0x10472D, BGE, L10472F);
    V60_JMP(0x10472E, sub_130D20);
L10472F:
    V60_I(0x10472F, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104730, 0x104731, sub_06A87E);
    V60_CALL(0x104731, 0x104732, sub_067E62);
    V60_I(0x104732, "OR.B #0x80, stage_event_flags", v60_or8_m(STAGE_EVENT_FLAGS, STAGE_EVENT_RUNNING));
    V60_JMP(0x104733, sub_130D20);
    // Step 4: from camera x 7504 the layer-scroll drivers.
L104751:
    V60_CALL(0x104751, 0x104752, sub_1047B2);
    V60_I(0x104752, "CMP.H #0x1D50, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE9_DRIVERS_X));
    V60_B(0x104753, BGE, L104755);
    V60_JMP(0x104754, sub_130D20);
L104755:
    V60_I(0x104755, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104756, 0x104757, sub_070CF8);
    V60_JMP(0x104757, sub_130D20);
    // Step 5: the second camera drifts for the rest of the stage.
L10476A:
    V60_CALL(0x10476A, 0x10476B, sub_1047B2);
    V60_JMP(0x10476B, sub_130D20);
}

// Stage 10's steps from `entry`: a slot of its table.
void stage10_steps(uint32_t entry) {
    switch (entry) {
    case 0x104829: V60_I(0x104829, "BR 10483E", {}); goto L10483E;
    case 0x10482C: V60_I(0x10482C, "BR 104852", {}); goto L104852;
    case 0x10482F: V60_I(0x10482F, "BR 10486C", {}); goto L10486C;
    case 0x104832: V60_I(0x104832, "BR 104880", {}); goto L104880;
    case 0x104835: V60_I(0x104835, "BR 1048B2", {}); goto L1048B2;
    default: break;
    }
    V60_I(0x104826, "BR 104838", {});
    // Step 0: the clip-window opener, which advances the step itself.
    V60_JMP(0x104838, sub_1365BF);
    // Step 1: from camera x 5024 the stage's object.
L10483E:
    V60_I(0x10483E, "CMP.H #0x13A0, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE10_OBJECT_X));
    V60_B(0x10483F, BGE, L104841);
    V60_RET(0x104840);
L104841:
    V60_I(0x104841, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104842, 0x104843, sub_069D46);
    V60_BR(0x104843, L104852);
    // Step 2: from camera x 6016 the two layer-bound groups.
L104852:
    V60_I(0x104852, "CMP.H #0x1780, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE10_GROUPS_X));
    V60_B(0x104853, BGE, L104855);
    V60_RET(0x104854);
L104855:
    V60_I(0x104855, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104856, 0x104857, sub_069F0A);
    V60_CALL(0x104857, 0x104858, sub_06A06C);
    V60_BR(0x104858, L10486C);
    // Step 3: from camera x 6192 with no enemy left.
L10486C:
    V60_I(0x10486C, "CMP.H #0x1830, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE10_MARKER_X));
    V60_B(0x10486D, BGE, L10486F);
    V60_RET(0x10486E);
L10486F:
    V60_I(0x10486F, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x104870, BE, L104872);
    V60_RET(0x104871);
L104872:
    V60_I(0x104872, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_BR(0x104873, L104880);
    // Step 4, where the sequence stays: with no enemy about the marker is
    // started again whenever its time has run out, and the stage event ends
    // while no player stands deep in the picture.
L104880:
    V60_I(0x104880, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x104881, BE, L104883);
    V60_RET(0x104882);
L104883:
    V60_I(0x104883, "TEST.B marker_timer", v60_test8(mox_read8(MARKER_TIMER)));
    V60_B(0x104884, BNE, L104889);
    V60_I(0x104885, "MOV.B #5, section_state", mox_write8(SECTION_STATE, STAGE10_MARKER_SECTION));
    V60_I(0x104886, "MOV.B #64, marker_timer", mox_write8(MARKER_TIMER, MARKER_FRAMES));
    V60_CALL(0x104887, 0x104888, sub_065AF3);
    V60_I(0x104888, "MOV.B #1, section_state", mox_write8(SECTION_STATE, STAGE10_SECTION));
L104889:
    V60_CALL(0x104889, 0x10488A, sub_1048B3);
    V60_I(0x10488A, "TEST.B r0", v60_test8(uint8_t(cpu.r[0])));
    V60_B(0x10488B, BNE, L10488D);
    V60_I(0x10488C, "CLR1 #7, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 7));
L10488D:
    V60_RET(0x10488D);
    // Step 5: never taken.
L1048B2:
    V60_RET(0x1048B2);
}

// Stage 11's steps from `entry`: a slot of its table.
void stage11_steps(uint32_t entry) {
    if (entry == 0x104928) {
        V60_I(0x104928, "BR 104955", {});
        goto L104955;
    }
    if (entry == 0x10492B) {
        V60_I(0x10492B, "BR 104969", {});
        goto L104969;
    }
    V60_I(0x104925, "BR 10492E", {});
    // Step 0: from camera x 4608 scroll mode 9 with tilemap 1 hidden, and the
    // stage event.
    V60_I(0x10492E, "CMP.H #0x1200, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE11_SCROLL_X));
    V60_B(0x10492F, BGE, L104931);
    V60_RET(0x104930);
L104931:
    V60_I(0x104931, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_I(0x104932, "MOV.B #9, scroll_mode", mox_write8(SCROLL_MODE, STAGE11_SCROLL_MODE));
    V60_I(0x104933, "OR.H #2, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, TILEMAP1_HIDDEN));
    V60_I(0x104934, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x104935, "OR.B #0x80, stage_event_flags", v60_or8_m(STAGE_EVENT_FLAGS, STAGE_EVENT_RUNNING));
    V60_BR(0x104936, L104955);
    // Step 1: from camera x 6336 the layer-scroll drivers.
L104955:
    V60_I(0x104955, "CMP.H #0x18C0, camera_x", v60_cmp16(mox_read16(CAMERA_X), STAGE11_DRIVERS_X));
    V60_B(0x104956, BGE, L104958);
    V60_RET(0x104957);
L104958:
    V60_I(0x104958, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104959, 0x10495A, sub_070CF8);
    V60_RET(0x10495A);
    // Step 2: the sequence is over.
L104969:
    V60_RET(0x104969);
}

}  // namespace

// Stage 7: the common passes, then its step.
V60_ENTRY(sub_1044A7) {
    V60_GO(stage_object_passes(0x1044A7));
    V60_GO(stage_frame_passes(0x1044AB));
    stage_step_dispatch(0x1044B0, STAGE7_STEPS, STAGE7_STEP_SLOTS);
}

// Stage 7, step 0: the hold's start from camera x 4751.
V60_ENTRY(sub_1044EA) { stage7_steps(0x1044EA); }
// Stage 7, step 1: the hold's countdown.
V60_ENTRY(sub_1044ED) { stage7_steps(0x1044ED); }
// Stage 7, step 2: the end of the sequence.
V60_ENTRY(sub_1044F0) { stage7_steps(0x1044F0); }

// Stage 8: the common passes with layer 3's pages after the objects, then
// its step.
V60_ENTRY(sub_104528) {
    V60_GO(stage_object_passes(0x104528));
    V60_CALL(0x10452C, 0x10452D, sub_1045FB);
    V60_GO(stage_frame_passes(0x10452D));
    stage_step_dispatch(0x104532, STAGE8_STEPS, STAGE8_STEP_SLOTS);
}

// Stage 8, step 0: the object group from camera x 4608.
V60_ENTRY(sub_10456E) { stage8_steps(0x10456E); }
// Stage 8, step 1: the first map patch from camera x 5080.
V60_ENTRY(sub_104571) { stage8_steps(0x104571); }
// Stage 8, step 2: the second map patch from camera x 5408.
V60_ENTRY(sub_104574) { stage8_steps(0x104574); }
// Stage 8, step 3: the third map patch from camera x 5792.
V60_ENTRY(sub_104577) { stage8_steps(0x104577); }
// Stage 8, step 4: from camera x 5824 the wait for an enemy.
V60_ENTRY(sub_10457A) { stage8_steps(0x10457A); }
// Stage 8, step 5: the closing objects once the enemies are gone.
V60_ENTRY(sub_10457D) { stage8_steps(0x10457D); }
// Stage 8, step 6: the end of the sequence.
V60_ENTRY(sub_104580) { stage8_steps(0x104580); }

// Stage 9: the passes up to map streaming, the shake and the bob step, then
// its step, which ends in the scroll update.
V60_ENTRY(sub_104650) {
    V60_GO(stage_object_passes(0x104650));
    V60_CALL(0x104654, 0x104655, sub_13295B);
    V60_CALL(0x104655, 0x104656, sub_0654E0);
    V60_CALL(0x104656, 0x104657, sub_1337F2);
    V60_CALL(0x104657, 0x104658, sub_104EB8);
    V60_CALL(0x104658, 0x104659, sub_104773);
    stage_step_dispatch(0x104659, STAGE9_STEPS, STAGE9_STEP_SLOTS);
}

// Stage 9, step 0: its object from camera x 4800.
V60_ENTRY(sub_104690) { stage9_steps(0x104690); }
// Stage 9, step 1: the second camera takes over once the bob is at rest.
V60_ENTRY(sub_104693) { stage9_steps(0x104693); }
// Stage 9, step 2: the second camera's drift to its x 7168.
V60_ENTRY(sub_104696) { stage9_steps(0x104696); }
// Stage 9, step 3: the object group and the event from camera x 6016.
V60_ENTRY(sub_104699) { stage9_steps(0x104699); }
// Stage 9, step 4: the layer-scroll drivers from camera x 7504.
V60_ENTRY(sub_10469C) { stage9_steps(0x10469C); }
// Stage 9, step 5: the drift for the rest of the stage.
V60_ENTRY(sub_10469F) { stage9_steps(0x10469F); }

// Stage 10: the common passes, then its step.
V60_ENTRY(sub_1047E3) {
    V60_GO(stage_object_passes(0x1047E3));
    V60_GO(stage_frame_passes(0x1047E7));
    stage_step_dispatch(0x1047EC, STAGE10_STEPS, STAGE10_STEP_SLOTS);
}

// Stage 10, step 0: the clip-window opener.
V60_ENTRY(sub_104826) { stage10_steps(0x104826); }
// Stage 10, step 1: its object from camera x 5024.
V60_ENTRY(sub_104829) { stage10_steps(0x104829); }
// Stage 10, step 2: the layer-bound groups from camera x 6016.
V60_ENTRY(sub_10482C) { stage10_steps(0x10482C); }
// Stage 10, step 3: from camera x 6192 once no enemy is left.
V60_ENTRY(sub_10482F) { stage10_steps(0x10482F); }
// Stage 10, step 4: the re-armed marker and the event's end.
V60_ENTRY(sub_104832) { stage10_steps(0x104832); }
// Stage 10, step 5: never taken.
V60_ENTRY(sub_104835) { stage10_steps(0x104835); }

// Stage 11: the common passes, then its step.
V60_ENTRY(sub_1048E2) {
    V60_GO(stage_object_passes(0x1048E2));
    V60_GO(stage_frame_passes(0x1048E6));
    stage_step_dispatch(0x1048EB, STAGE11_STEPS, STAGE11_STEP_SLOTS);
}

// Stage 11, step 0: scroll mode 9 from camera x 4608.
V60_ENTRY(sub_104925) { stage11_steps(0x104925); }
// Stage 11, step 1: the layer-scroll drivers from camera x 6336.
V60_ENTRY(sub_104928) { stage11_steps(0x104928); }
// Stage 11, step 2: the end of the sequence.
V60_ENTRY(sub_10492B) { stage11_steps(0x10492B); }

// Stage 21 from its second frame on: spawn list, chasers, objects, sprite
// list, auto-scroll, scroll update, its layer-bound objects and the shake;
// then its one step: the closing objects once the second camera's y is
// 3880 or less.
V60_ENTRY(sub_104B7C) {
    V60_CALL(0x104B7C, 0x104B7D, sub_064C1E);
    V60_CALL(0x104B7D, 0x104B7E, sub_13491C);
    V60_CALL(0x104B7E, 0x104B7F, sub_132936);
    V60_CALL(0x104B7F, 0x104B80, sub_13295B);
    V60_CALL(0x104B80, 0x104B81, sub_104BC4);
    V60_CALL(0x104B81, 0x104B82, sub_130D20);
    V60_CALL(0x104B82, 0x104B83, sub_069F5F);
    V60_CALL(0x104B83, 0x104B84, sub_104EB8);
    V60_I(0x104B84, "TEST.B stage_script_step", v60_test8(mox_read8(STAGE_SECTION_STEP)));
    V60_B(0x104B85, BE, L104B87);
    V60_RET(0x104B86);
L104B87:
    V60_I(0x104B87, "CMP.H #0xF28, second_camera_y", v60_cmp16(mox_read16(SECOND_CAMERA_Y), STAGE21_CLOSING_Y));
    V60_B(0x104B88, BLE, L104B8A);
    V60_RET(0x104B89);
L104B8A:
    V60_I(0x104B8A, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x104B8B, 0x104B8C, sub_06A2C2);
    V60_RET(0x104B8C);
}
