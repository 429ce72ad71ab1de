// The section marker: the presence check of the controller, and the marker
// object in effect_object slot 124, shown at a fixed place on the screen
// for 64 frames while the camera waits and no enemy is registered.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_1318D7);
V60_EXTERN(sub_132EAC);
V60_EXTERN(sub_133797);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133B2B);
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_134CBE);

// The presence check: with no active player record (one in a state above
// 26 ends the check at once) and game_flags bit 7 clear, the return
// address is dropped, so the controller's caller goes on. Changes r1, r2,
// r20.
V60_ENTRY(sub_065AC0) {
    V60_I(0x065AC0, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x065AC1, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
    V60_I(0x065AC2, "MOV.W #0, r2", cpu.r[2] = 0);
L065AC3:
    V60_I(0x065AC3, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x065AC4, BP, L065AC8);
    V60_I(0x065AC5, "CMP.B #26, 61[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_STATE), PRESENT_STATE_LIMIT));
    V60_B(0x065AC6, BGT, L065AD0);
    V60_I(0x065AC7, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
L065AC8:
    V60_I(0x065AC8, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x065AC9, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x065ACA, BNE, L065AC3);
    V60_I(0x065ACB, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x065ACC, BNE, L065AD0);
    V60_I(0x065ACD, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_B(0x065ACE, BNE, L065AD0);
    V60_I(0x065ACF, "ADD.W #4, r31", cpu.r[31] += 4);
L065AD0:
    V60_RET(0x065AD0);

}

// The marker's start, once marker_timer is 64 and slot 124 is free: flags
// 0x8200, its handler, palette id 406 and a slot, the animation of the
// section (the crossroads' by the exits taken) and the screen place in
// front of it. Changes r0, r1, r20 and what the palette slot changes.
V60_ENTRY(sub_065AF3) {
    V60_I(0x065AF3, "CMP.B #64, marker_timer", v60_cmp8(mox_read8(MARKER_TIMER), MARKER_FRAMES));
    V60_B(0x065AF4, BNE, L065B11);
    V60_I(0x065AF5, "MOV.W #0x204E20, r20", cpu.r[20] = MARKER_SLOT);
    V60_I(0x065AF6, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x065AF7, BNE, L065B11);
    V60_CALL(0x065AF8, 0x065AF9, sub_134CBE);
    V60_I(0x065AF9, "MOV.H #0x8200, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8200));
    V60_I(0x065AFA, "MOV.W #0x065B8F, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, MARKER_HANDLER));
    V60_I(0x065AFB, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x065AFC, "MOV.H #406, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, MARKER_PALETTE));
    V60_CALL(0x065AFD, 0x065AFE, sub_1336E5);
    V60_I(0x065AFE, "MOV.W #0x06687A, r1", cpu.r[1] = MARKER_CLIMB_SCRIPT);
    V60_I(0x065AFF, "CMP.B #5, section_state", v60_cmp8(mox_read8(SECTION_STATE), 5));
    V60_B(0x065B00, BE, L065B06);
    V60_I(0x065B01, "CMP.B #10, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), CLIMB_STAGE));
    V60_B(0x065B02, BNE, L065B05);
    V60_I(0x065B03, "CMP.H #0x1830, camera_x", v60_cmp16(mox_read16(CAMERA_X), CLIMB_STAGE_X));
    V60_B(0x065B04, BE, L065B06);
L065B05:
    V60_I(0x065B05, "MOV.W #0x06684C, r1", cpu.r[1] = MARKER_SCRIPT);
L065B06:
    V60_I(0x065B06, "CMP.B #2, section_state", v60_cmp8(mox_read8(SECTION_STATE), 2));
    V60_B(0x065B07, BNE, L065B0E);
    V60_I(0x065B08, "MOV.B 24[r20], 144[r20]", v60_move8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, cpu.r[20] + OBJ_PALETTE_SLOT));
    V60_I(0x065B09, "MOVZ.BW 0x20ACA9, r0", cpu.r[0] = mox_read8(MARKER_PARAM + 1));
    V60_I(0x065B0A, "CMP.B #8, sequence_step", v60_cmp8(mox_read8(SEQUENCE_STEP), 8));
    V60_B(0x065B0B, BNE, L065B0D);
    V60_I(0x065B0C, "MOVZ.BW 0x20ACA8, r0", cpu.r[0] = mox_read8(MARKER_PARAM));
L065B0D:
    V60_I(0x065B0D, "MOV.W 0x0668A4[r0 x 4], r1", cpu.r[1] = mox_read32(CROSSROADS_MARKER_TABLE + 4 * cpu.r[0]));
L065B0E:
    V60_I(0x065B0E, "MOV.W r1, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, cpu.r[1]));
    V60_I(0x065B0F, "MOV.H -2[r1], 44[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_DEPTH, cpu.r[1] - 2));
    V60_I(0x065B10, "MOV.H -4[r1], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[1] - 4));
L065B11:
    V60_RET(0x065B11);

}

// The marker's handler: counts marker_timer down with sound 0x98 at 64, 56
// and 48 and shows the marker; gone (slot and palette slot freed) at 0 or
// once an enemy, the waiter or the automatic walk is about.
V60_ENTRY(sub_065B8F) {
    V60_I(0x065B8F, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_B(0x065B90, BNE, L065BA3);
    V60_I(0x065B91, "TEST.B section_watch_active", v60_test8(mox_read8(SECTION_WATCH_ACTIVE)));
    V60_B(0x065B92, BNE, L065BA3);
    V60_I(0x065B93, "MOVZ.BW enemy_count, r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x065B94, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x065B95, BNE, L065BA3);
    V60_I(0x065B96, "MOVZ.BW marker_timer, r0", cpu.r[0] = mox_read8(MARKER_TIMER));
    V60_I(0x065B97, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x065B98, BE, L065BA3);
    V60_I(0x065B99, "SUB.B #1, marker_timer", v60_sub8_m(MARKER_TIMER, 1));
    V60_I(0x065B9A, "CMP.W #48, r0", v60_cmp32(cpu.r[0], 48));
    V60_B(0x065B9B, BL, L065BA0);
    V60_I(0x065B9C, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_B(0x065B9D, BNE, L065BA0);
    V60_I(0x065B9E, "MOV.W #0x98, r0", cpu.r[0] = MARKER_SOUND);
    V60_CALL(0x065B9F, 0x065BA0, sub_1318D7);
L065BA0:
    V60_CALL(0x065BA0, 0x065BA1, sub_133A86);
    V60_CALL(0x065BA1, 0x065BA2, sub_133B2B);
    V60_JMP(0x065BA2, sub_132EAC);
L065BA3:
    V60_I(0x065BA3, "MOV.B #0, marker_timer", mox_write8(MARKER_TIMER, 0));
    V60_I(0x065BA4, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x065BA5, sub_133797);

}
