// The player object's set-up: the character's fighter handler and palettes
// from player_setup_table, then the palette slots, the entry action and the
// entry position for the cabinet type, and the companion.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_064A03);  // record cleared, player second task
V60_EXTERN(sub_064A48);
V60_EXTERN(sub_064A4B);
V60_EXTERN(sub_07129C);  // companion
V60_EXTERN(sub_1336E5);  // palette slots
V60_EXTERN(sub_1336F1);
V60_EXTERN(sub_134210);  // lives icons
V60_EXTERN(sub_13462A);  // placement depth and ground
V60_EXTERN(sub_134648);  // walkable ground

// First half of the player object's set-up (r20 object, r21 record): flags, owner, handler and palette of the character, setup byte, probes, +128 and the frame timer; r7 = the second palette id.
V60_ENTRY(sub_06496C) {
    V60_I(0x06496C, "MOV.H #0x8400, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8400));
    V60_I(0x06496D, "MOV.W r21, 48[r20]", mox_write32(cpu.r[20] + OBJ_OWNER, cpu.r[21]));
    V60_I(0x06496E, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x06496F, "MULU.W #10, r0", v60_mulu32_r(cpu.r[0], PLAYER_SETUP_SIZE));
    V60_I(0x064970, "MOV.W 0x066694[r0], 2[r20]", v60_move32(cpu.r[20] + OBJ_HANDLER, PLAYER_SETUP_TABLE + cpu.r[0]));
    V60_I(0x064971, "MOV.H 0x066698[r0], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, PLAYER_SETUP_TABLE + SETUP_PALETTE_ID + cpu.r[0]));
    V60_I(0x064972, "MOVZ.HW 0x06669A[r0], r7", cpu.r[7] = mox_read16(PLAYER_SETUP_TABLE + SETUP_PART2_PALETTE_ID + cpu.r[0]));
    V60_I(0x064973, "MOV.B 0x06669C[r0], 64[r21]", v60_move8(cpu.r[21] + PR_SETUP_BYTE, PLAYER_SETUP_TABLE + SETUP_BYTE + cpu.r[0]));
    V60_I(0x064974, "MOV.H #0xF808, 96[r20]", mox_write16(cpu.r[20] + OBJ_PROBE_RIGHT, 0xF808));
    V60_I(0x064975, "CMP.B #41, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 41));
    V60_B(0x064976, BNL, L064979);
    V60_I(0x064977, "MOV.B #8, 128[r20]", mox_write8(cpu.r[20] + OBJ_CONTACT_DEPTH, 8));
    V60_BR(0x064978, L06497A);
L064979:
    V60_I(0x064979, "MOV.B #12, 128[r20]", mox_write8(cpu.r[20] + OBJ_CONTACT_DEPTH, 12));
L06497A:
    V60_I(0x06497A, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_RET(0x06497B);
}

// The full set-up: lives icons, the record cleared with the player's second task, then both halves of the set-up.
V60_ENTRY(sub_064A3F) {
    V60_CALL(0x064A3F, 0x064A40, sub_134210);
    V60_CALL(0x064A40, 0x064A41, sub_064A03);
    V60_JMP(0x064A41, sub_064A48);
}

// Both halves of the player object's set-up.
V60_ENTRY(sub_064A48) {
    V60_CALL(0x064A48, 0x064A49, sub_06496C);
    V60_JMP(0x064A49, sub_064A4B);
}

// Second half of the set-up (r7 = second palette id): palette slots; unless flags bit 5 keeps its place, the entry action and the entry position by cabinet type; then the companion.
V60_ENTRY(sub_064A4B) {
    V60_CALL(0x064A4B, 0x064A4C, sub_1336E5);
    V60_I(0x064A4C, "MOV.H r7, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, uint16_t(cpu.r[7])));
    V60_I(0x064A4D, "MOVZ.HW r7, r0", cpu.r[0] = cpu.r[7] & 0xFFFF);
    V60_CALL(0x064A4E, 0x064A4F, sub_1336F1);
    V60_I(0x064A4F, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_I(0x064A50, "TEST1 #5, [r20]", v60_test1(cpu.r[20] + OBJ_FLAGS, 5));
    V60_B(0x064A51, BNE, L064A88);
    // The entry index (r1): the kind itself when it is 0 or 1 or on a scene's
    // first frame, else 1 for a positive kind and 0 for a negative one.
    V60_I(0x064A52, "MOVS.BW player_entry_kind, r1", cpu.r[1] = v60_sx8(mox_read8(PLAYER_ENTRY_KIND)));
    V60_I(0x064A53, "CMP.W #1, r1", v60_cmp32(cpu.r[1], 1));
    V60_B(0x064A54, BNH, L064A5C);
    V60_I(0x064A55, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x064A56, BE, L064A5C);
    V60_I(0x064A57, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x064A58, BLT, L064A5B);
    V60_I(0x064A59, "MOV.W #1, r1", cpu.r[1] = 1);
    V60_BR(0x064A5A, L064A5C);
L064A5B:
    V60_I(0x064A5B, "MOV.W #0, r1", cpu.r[1] = 0);
L064A5C:
    V60_I(0x064A5C, "MOV.B 0x066821[r1], 113[r20]", v60_move8(cpu.r[20] + OBJ_ACTION_REQUEST, ENTRY_ACTION_TABLE + cpu.r[1]));
    // The position entry: r2 = k, r3 = t, r10 = the cabinet type's table.
    V60_I(0x064A5D, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x064A5E, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x064A5F, BGE, L064A61);
    V60_I(0x064A60, "MOV.W #0, r2", cpu.r[2] = 0);
L064A61:
    V60_I(0x064A61, "MOVZ.BW setting_cabinet_type, r3", cpu.r[3] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x064A62, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x064A63, BE, L064A65);
    V60_I(0x064A64, "MOV.W #2, r3", cpu.r[3] = 2);
L064A65:
    V60_I(0x064A65, "MOV.W 0x0666D4[r3 x 4], r10", cpu.r[10] = mox_read32(ENTRY_POSITION_TABLES + 4 * cpu.r[3]));
    V60_I(0x064A66, "ADD.B #2, r3", v60_add8_r(cpu.r[3], 2));
    V60_I(0x064A67, "SHL.B #1, r2", v60_shl8_r(cpu.r[2], 1));
    V60_I(0x064A68, "MULU.B r3, r2", v60_mulu8_r(cpu.r[2], cpu.r[3]));
    V60_I(0x064A69, "ADD.B 26[r20], r2", v60_add8_r(cpu.r[2], mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER)));
    V60_I(0x064A6A, "MOVZ.BW r2, r2", cpu.r[2] &= 0xFF);
    V60_I(0x064A6B, "SHL.W #1, r2", v60_shl32_r(cpu.r[2], 1));
    V60_I(0x064A6C, "ADD.W r2, r10", v60_add32_r(cpu.r[10], cpu.r[2]));
    V60_I(0x064A6D, "MOVZ.HW [r10], r0", cpu.r[0] = mox_read16(cpu.r[10]));
    V60_I(0x064A6E, "ADD.H camera_x, r0", v60_add16_r(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x064A6F, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x064A70, BGE, L064A76);
    V60_I(0x064A71, "MOV.H r0, 152[r20]", mox_write16(cpu.r[20] + OBJ_HOME_X, uint16_t(cpu.r[0])));
    V60_I(0x064A72, "SUB.H #200, r0", v60_sub16_r(cpu.r[0], ENTRY_WALK_IN));
    V60_I(0x064A73, "CMP.B #1, stage_number", v60_cmp8_m(STAGE_NUMBER, 1));
    V60_B(0x064A74, BNE, L064A76);
    V60_I(0x064A75, "SUB.H #104, r0", v60_sub16_r(cpu.r[0], ENTRY_WALK_IN_STAGE1 - ENTRY_WALK_IN));
L064A76:
    V60_I(0x064A76, "MOV.H r0, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[0])));
    V60_I(0x064A77, "MOV.H r0, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[0])));
    V60_I(0x064A78, "MOV.H r0, 64[r20]", mox_write16(cpu.r[20] + OBJ_PREV_X, uint16_t(cpu.r[0])));
    V60_I(0x064A79, "CMP.W #2, r1", v60_cmp32(cpu.r[1], 2));
    V60_B(0x064A7A, BLT, L064A84);
    V60_I(0x064A7B, "MOVZ.HW 2[r10], r0", cpu.r[0] = mox_read16(cpu.r[10] + 2));
    V60_I(0x064A7C, "ADD.H camera_y, r0", v60_add16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x064A7D, "MOV.H r0, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, uint16_t(cpu.r[0])));
    V60_I(0x064A7E, "MOV.H r0, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, uint16_t(cpu.r[0])));
    V60_I(0x064A7F, "MOV.H r0, 66[r20]", mox_write16(cpu.r[20] + OBJ_PREV_DEPTH, uint16_t(cpu.r[0])));
    V60_CALL(0x064A80, 0x064A81, sub_134648);
    V60_I(0x064A81, "MOV.H 40[r20], 46[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_HEIGHT, cpu.r[20] + OBJ_HEIGHT_INT));
    V60_I(0x064A82, "MOV.H 40[r20], 68[r20]", v60_move16(cpu.r[20] + OBJ_PREV_HEIGHT, cpu.r[20] + OBJ_HEIGHT_INT));
    V60_BR(0x064A83, L064A85);
L064A84:
    V60_CALL(0x064A84, 0x064A85, sub_13462A);
L064A85:
    V60_I(0x064A85, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x064A86, 0x064A87, sub_07129C);
    V60_I(0x064A87, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
L064A88:
    V60_RET(0x064A88);
}
