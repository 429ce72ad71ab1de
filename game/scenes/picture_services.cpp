// The camera and picture services of the stage frame scripts: the bob,
// the second camera's drift, the players-below test, layer 2's fixed pages,
// the two auto-scrolls that end the scene and the screen shake.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

namespace {

// The auto-scroll's scene end, seven instructions from pc: the camera as the
// next scene's target, section_state as its scene_index, the section's next
// step, bit 4; r19 = the section_entry.
void auto_scroll_end(uint32_t pc) {
    V60_I(pc, "MOV.H camera_x, camera_target_x", v60_move16(CAMERA_TARGET_X, CAMERA_X));
    V60_I(pc + 1, "MOV.H camera_y, camera_target_y", v60_move16(CAMERA_TARGET_Y, CAMERA_Y));
    V60_I(pc + 2, "MOV.B section_state, scene_index", v60_move8(SCENE_INDEX, SECTION_STATE));
    V60_I(pc + 3, "MOV.B #0, section_state", mox_write8(SECTION_STATE, 0));
    V60_I(pc + 4, "MOV.B #0, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 0));
    V60_I(pc + 5, "MOV.B 3[r19], sequence_step", v60_move8(SEQUENCE_STEP, cpu.r[19] + SECTION_NEXT_STEP));
    V60_I(pc + 6, "OR.B #0x10, game_flags", v60_or8_m(GAME_FLAGS, 0x10));
}

}  // namespace

// The bob of the frame's 8-frame period from bob_table, the previous one
// kept. Changes r0.
V60_ENTRY(sub_104773) {
    V60_I(0x104773, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_B(0x104774, BNE, L10477C);
    V60_I(0x104775, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x104776, BNE, L10477C);
    V60_I(0x104777, "MOVZ.BW frame_counter, r0", cpu.r[0] = mox_read8(FRAME_COUNTER));
    V60_I(0x104778, "AND.W #0x78, r0", v60_and32_r(cpu.r[0], 0x78));
    V60_I(0x104779, "SHL.W #-3, r0", v60_shl32_r(cpu.r[0], -3));
    V60_I(0x10477A, "MOV.B bob_offset, bob_offset_previous", v60_move8(BOB_OFFSET_PREVIOUS, BOB_OFFSET));
    V60_I(0x10477B, "MOV.B 0x1047A2[r0], bob_offset", v60_move8(BOB_OFFSET, BOB_TABLE + cpu.r[0]));
L10477C:
    V60_RET(0x10477C);
}

// The second camera's drift right, its speed growing by 8 up to 1024.
// Changes r0.
V60_ENTRY(sub_1047B2) {
    V60_I(0x1047B2, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x1047B3, BNE, L1047BA);
    V60_I(0x1047B4, "CMP.H #1024, auto_scroll_speed", v60_cmp16(mox_read16(AUTO_SCROLL_SPEED), DRIFT_TOP_SPEED));
    V60_B(0x1047B5, BGE, L1047B7);
    V60_I(0x1047B6, "ADD.H #8, auto_scroll_speed", v60_add16_m(AUTO_SCROLL_SPEED, 8));
L1047B7:
    V60_I(0x1047B7, "MOVS.HW auto_scroll_speed, r0", cpu.r[0] = v60_sx16(mox_read16(AUTO_SCROLL_SPEED)));
    V60_I(0x1047B8, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(0x1047B9, "ADD.W r0, second_camera_x_fixed", v60_add32_m(SECOND_CAMERA_X_FIXED, cpu.r[0]));
L1047BA:
    V60_RET(0x1047BA);
}

// Carry set and r0's low byte 0xFF when a player in play stands deeper than
// 0x10D0; else r0's low byte 0. Changes r0-r2, r10, r20.
V60_ENTRY(sub_1048B3) {
    V60_I(0x1048B3, "MOV.W #0x20AC04, r10", cpu.r[10] = PLAYER_ACTIVE);
    V60_I(0x1048B4, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x1048B5, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
L1048B6:
    V60_I(0x1048B6, "MOVZ.BW [r10], r2", cpu.r[2] = mox_read8(cpu.r[10]));
    V60_I(0x1048B7, "AND.W #0x40, r2", v60_and32_r(cpu.r[2], 0x40));
    V60_B(0x1048B8, BE, L1048BE);
    V60_I(0x1048B9, "CMP.H #0x10D0, 36[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_DEPTH_INT), CLIMB_LINE));
    V60_B(0x1048BA, BLE, L1048BE);
    V60_I(0x1048BB, "MOV.B #0xFF, r0", v60_set8(cpu.r[0], 0xFF));
    V60_I(0x1048BC, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x1048BD);
L1048BE:
    V60_I(0x1048BE, "ADD.W #1, r10", v60_add32_r(cpu.r[10], 1));
    V60_I(0x1048BF, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x1048C0, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x1048C1, BNE, L1048B6);
    V60_I(0x1048C2, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_RET(0x1048C3);
}

// Layer 2's fixed pages (0x12 four times) and scroll (96, 0).
V60_ENTRY(sub_1049A1) {
    V60_I(0x1049A1, "MOV.W #0x12121212, 0x20B048", mox_write32(LAYER2_PAGES, FIXED_LAYER2_PAGES));
    V60_I(0x1049A2, "MOV.H #96, 0x20B022", mox_write16(LAYER2_SCROLL_X, FIXED_LAYER2_X));
    V60_I(0x1049A3, "MOV.H #0, 0x20B026", mox_write16(LAYER2_SCROLL_Y, 0));
    V60_I(0x1049A4, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x1049A5);
}

// The main camera's auto-scroll right, its speed growing by 16 up to 4096;
// 180 frames at the section's limit end the scene. Changes r0, r1, r19.
V60_ENTRY(sub_104A65) {
    V60_I(0x104A65, "CMP.H #4096, auto_scroll_speed", v60_cmp16(mox_read16(AUTO_SCROLL_SPEED), AUTO_SCROLL_TOP_SPEED));
    V60_B(0x104A66, BGE, L104A68);
    V60_I(0x104A67, "ADD.H #16, auto_scroll_speed", v60_add16_m(AUTO_SCROLL_SPEED, 16));
L104A68:
    V60_I(0x104A68, "MOVS.HW auto_scroll_speed, r0", cpu.r[0] = v60_sx16(mox_read16(AUTO_SCROLL_SPEED)));
    V60_I(0x104A69, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(0x104A6A, "ADD.W camera_x_fixed, r0", v60_add32_r(cpu.r[0], mox_read32(CAMERA_X_FIXED)));
    V60_I(0x104A6B, "MOV.W section_list_pointer, r19", cpu.r[19] = mox_read32(SECTION_LIST_POINTER));
    V60_I(0x104A6C, "MOVZ.HW [r19], r1", cpu.r[1] = mox_read16(cpu.r[19] + SECTION_LIMIT_X));
    V60_I(0x104A6D, "SHL.W #16, r1", v60_shl32_r(cpu.r[1], 16));
    V60_I(0x104A6E, "CMP.W r1, r0", v60_cmp32(cpu.r[0], cpu.r[1]));
    V60_B(0x104A6F, BGT, L104A72);
    V60_I(0x104A70, "MOV.W r0, camera_x_fixed", mox_write32(CAMERA_X_FIXED, cpu.r[0]));
    V60_RET(0x104A71);
L104A72:
    V60_I(0x104A72, "MOV.H [r19], camera_x", v60_move16(CAMERA_X, cpu.r[19] + SECTION_LIMIT_X));
    V60_I(0x104A73, "ADD.B #1, scene_counter", v60_add8_m(SCENE_COUNTER, 1));
    V60_I(0x104A74, "CMP.B #180, scene_counter", v60_cmp8(mox_read8(SCENE_COUNTER), AUTO_SCROLL_X_WAIT));
    V60_B(0x104A75, BL, L104A7D);
    auto_scroll_end(0x104A76);
L104A7D:
    V60_RET(0x104A7D);
}

// The second camera's auto-scroll by auto_scroll_speed (up when negative)
// while no screen-wide attack runs; 90 frames at the section's limit end
// the scene. Changes r0, r1, r19.
V60_ENTRY(sub_104BC4) {
    V60_I(0x104BC4, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x104BC5, BNE, L104BDB);
    V60_I(0x104BC6, "MOVS.HW auto_scroll_speed, r0", cpu.r[0] = v60_sx16(mox_read16(AUTO_SCROLL_SPEED)));
    V60_I(0x104BC7, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(0x104BC8, "ADD.W second_camera_y_fixed, r0", v60_add32_r(cpu.r[0], mox_read32(SECOND_CAMERA_Y_FIXED)));
    V60_I(0x104BC9, "MOV.W section_list_pointer, r19", cpu.r[19] = mox_read32(SECTION_LIST_POINTER));
    V60_I(0x104BCA, "MOVZ.HW [r19], r1", cpu.r[1] = mox_read16(cpu.r[19] + SECTION_LIMIT_X));
    V60_I(0x104BCB, "SHL.W #16, r1", v60_shl32_r(cpu.r[1], 16));
    V60_I(0x104BCC, "CMP.W r1, r0", v60_cmp32(cpu.r[0], cpu.r[1]));
    V60_B(0x104BCD, BLE, L104BD0);
    V60_I(0x104BCE, "MOV.W r0, second_camera_y_fixed", mox_write32(SECOND_CAMERA_Y_FIXED, cpu.r[0]));
    V60_RET(0x104BCF);
L104BD0:
    V60_I(0x104BD0, "MOV.H [r19], second_camera_y", v60_move16(SECOND_CAMERA_Y, cpu.r[19] + SECTION_LIMIT_X));
    V60_I(0x104BD1, "ADD.B #1, scene_counter", v60_add8_m(SCENE_COUNTER, 1));
    V60_I(0x104BD2, "CMP.B #90, scene_counter", v60_cmp8(mox_read8(SCENE_COUNTER), AUTO_SCROLL_Y_WAIT));
    V60_B(0x104BD3, BL, L104BDB);
    auto_scroll_end(0x104BD4);
L104BDB:
    V60_RET(0x104BDB);
}

// The screen shake: layer0_y_offset takes the previous offset, a request
// (stage_event_flags bit 6, cleared) starts 17 frames, each taking
// shake_table[frames left / 2]. Changes r0.
V60_ENTRY(sub_104EB8) {
    V60_I(0x104EB8, "MOV.H shake_offset, layer0_y_offset", v60_move16(LAYER0_Y_OFFSET, SHAKE_OFFSET));
    V60_I(0x104EB9, "CLR1 #6, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 6));
    V60_B(0x104EBA, BE, L104EBC);
    V60_I(0x104EBB, "MOV.B #17, shake_counter", mox_write8(SHAKE_COUNTER, SHAKE_FRAMES));
L104EBC:
    V60_I(0x104EBC, "TEST.B shake_counter", v60_test8(mox_read8(SHAKE_COUNTER)));
    V60_B(0x104EBD, BE, L104EC2);
    V60_I(0x104EBE, "MOVZ.BW shake_counter, r0", cpu.r[0] = mox_read8(SHAKE_COUNTER));
    V60_I(0x104EBF, "SUB.B #1, shake_counter", v60_sub8_m(SHAKE_COUNTER, 1));
    V60_I(0x104EC0, "SHL.W #-1, r0", v60_shl32_r(cpu.r[0], -1));
    V60_I(0x104EC1, "MOVS.BH 0x104EEC[r0], shake_offset", mox_write16(SHAKE_OFFSET, uint16_t(v60_sx8(mox_read8(SHAKE_TABLE + cpu.r[0])))));
L104EC2:
    V60_RET(0x104EC2);
}
