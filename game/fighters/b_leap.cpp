// Fighter module B's leap at its partner (request 33): a falling fighter in
// a jump leaps from the partner's height, raised by its distance to the
// left of it, and glides toward it (state 9) while the partner's counter
// runs; then it drops onto its feet or falls on in the jump state.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_1058A6);  // fighter_drift
V60_EXTERN(sub_106F99);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

// fighter_leap_at_partner: action 0; nothing more on the ground, at a wall,
// rising or outside states 24 and 25; else sound 231 and hit sound 178, and
// from left of camera_x + 272 (unsigned) the leap: r15 = the partner (slot
// other_slot), kept in the long at +152; the partner's depth; the height
// the partner's + (dx + 120) / 6 (byte +110 of the partner 0, vel_height
// 288) or + (dx + 88) >> 3 (192), dx = x - the partner's x; the glide's x
// limit from the partner's +86; state 9 with 0x108376 from frame 0, class
// 0x80, facing toward larger x, vel_x 512 toward 2048 by 80. Returns;
// changes r0, r1 and r15.
V60_ENTRY(sub_105B43) {
    V60_I(0x105B43, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_I(0x105B44, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x105B45, BNE, L105B74);
    V60_I(0x105B46, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x105B47, BNE, L105B74);
    V60_I(0x105B48, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x105B49, BN, L105B74);
    V60_I(0x105B4A, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x105B4B, BE, L105B4E);
    V60_I(0x105B4C, "CMP.B #25, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_B(0x105B4D, BNE, L105B74);
L105B4E:
    V60_I(0x105B4E, "MOV.W #231, r0", cpu.r[0] = LEAP_SOUND);
    V60_CALL(0x105B4F, 0x105B50, sub_1318D7);
    V60_I(0x105B50, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), LEAP_HIT_SOUND));
    V60_I(0x105B51, "MOVZ.HW 0x20AE02, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x105B52, "ADD.W #272, r0", v60_add32_r(cpu.r[0], LEAP_REACH));
    V60_I(0x105B53, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), uint16_t(cpu.r[0])));
    V60_B(0x105B54, BNL, L105B74);
    V60_I(0x105B55, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x105B56, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x105B57, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x105B58, "MOV.W r15, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[15]));
    V60_I(0x105B59, "MOV.H 36[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_DEPTH_INT)));
    V60_I(0x105B5A, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_I(0x105B5B, "SUB.H 32[r15], r0", v60_sub16_r(cpu.r[0], mox_read16(partner(OBJ_X_INT))));
    V60_I(0x105B5C, "TEST.B 110[r15]", v60_test8(mox_read8(partner(OBJ_VARIANT))));
    V60_B(0x105B5D, BNE, L105B62);
    V60_I(0x105B5E, "MOV.W #288, r1", cpu.r[1] = 288);
    V60_I(0x105B5F, "ADD.H #120, r0", v60_add16_r(cpu.r[0], 120));
    V60_I(0x105B60, "DIV.H #6, r0", v60_div16_r(cpu.r[0], 6));
    V60_BR(0x105B61, L105B65);
L105B62:
    V60_I(0x105B62, "MOV.W #192, r1", cpu.r[1] = 192);
    V60_I(0x105B63, "ADD.H #88, r0", v60_add16_r(cpu.r[0], 88));
    V60_I(0x105B64, "SHA.H #-3, r0", v60_sha16_r(cpu.r[0], -3));
L105B65:
    V60_I(0x105B65, "ADD.H 40[r15], r0", v60_add16_r(cpu.r[0], mox_read16(partner(OBJ_HEIGHT_INT))));
    V60_I(0x105B66, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x105B67, "MOV.H r1, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[1])));
    V60_I(0x105B68, "MOV.H 86[r15], 86[r20]", v60_move16(own(OBJ_ACCEL_HEIGHT), partner(OBJ_ACCEL_HEIGHT)));
    V60_I(0x105B69, "MOV.B #9, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LEAP));
    V60_I(0x105B6A, "MOV.W #0x108376, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_LEAP));
    V60_I(0x105B6B, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105B6C, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    V60_I(0x105B6D, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
    V60_I(0x105B6E, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x105B6F, "MOV.B r0, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[0])));
    V60_I(0x105B70, "MOV.H #512, 70[r20]", mox_write16(own(OBJ_VEL_X), 512));
    V60_I(0x105B71, "MOV.H #2048, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 2048));
    V60_I(0x105B72, "MOV.H #80, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 80));
    V60_RET(0x105B73);
L105B74:
    V60_RET(0x105B74);
}

namespace fighters {

// The leap (state 9): bit 9 cleared, r15 = the partner (the long at +152).
// While the partner's counter runs, with no wall and x below the limit in
// +86 (unsigned), the glide: the output pulsed for 4 frames and the frame
// tail without gravity. Otherwise the partner's counter (when running) down
// by 1, the height + 102, then the stand on the ground, or in the air state
// 24 at frame 8 of 0x1077C8 with timer 0xFF and the air drift.
void block_105FC7() {
    V60_I(0x105FC7, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x105FC8, "MOV.W 152[r20], r15", cpu.r[15] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x105FC9, "TEST.B 57[r15]", v60_test8(mox_read8(partner(STATE_COUNTER))));
    V60_B(0x105FCA, BE, L105FD2);
    V60_I(0x105FCB, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x105FCC, BNE, L105FD1);
    V60_I(0x105FCD, "CMP.H 86[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_ACCEL_HEIGHT)));
    V60_B(0x105FCE, BNL, L105FD1);
    V60_I(0x105FCF, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_JMP(0x105FD0, sub_106F99);
L105FD1:
    V60_I(0x105FD1, "SUB.B #1, 57[r15]", v60_sub8_m(partner(STATE_COUNTER), 1));
L105FD2:
    V60_I(0x105FD2, "ADD.H #102, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), LEAP_DROP));
    V60_I(0x105FD3, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x105FD4, "BNE 105526", if (v60_ne()) return sub_105526());
    V60_I(0x105FD5, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x105FD6, "MOV.W #0x1077C8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x105FD7, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 8));
    V60_I(0x105FD8, "MOV.B #0xFF, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 0xFF));
    V60_JMP(0x105FD9, sub_1058A6);
}

}  // namespace fighters
