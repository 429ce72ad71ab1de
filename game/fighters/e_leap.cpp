// Fighter module E's leap at its partner (request 33): a falling fighter in
// a jump leaps from the partner's height, raised by its distance to the
// left of it, and glides toward it (state 9) while the partner's counter
// runs; then it drops onto its feet or falls on in the jump state.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_11030C);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

// fighter_leap_at_partner: action 0; nothing more on the ground, at a wall
// or the camera's edge (contact bits 0 and 2), rising or outside states 24
// and 25; else sound 231 and hit sound 178, and from left of camera_x + 272
// (a 16-bit sum, unsigned) the leap: r15 = the partner (slot other_slot),
// kept in the long at +152; the partner's depth; the height the partner's +
// (dx + 88) >> 3 (its byte +110 set, vel_height 192) or + (dx + 120) / 6
// (288), dx = x - the partner's x; the glide's x bound from the partner's
// +86; state 9 with 0x111484 from frame 0, class 0x80, facing toward larger
// x, vel_x 512 toward 2048 by 80. Returns; changes r0, r1 and r15.
V60_ENTRY(sub_10EF2C) {
    V60_I(0x10EF2C, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_I(0x10EF2D, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x10EF2E, "AND.B #5, r0", v60_and8_r(cpu.r[0], 5));
    V60_B(0x10EF2F, BNE, L10EF5A);
    V60_I(0x10EF30, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x10EF31, BN, L10EF5A);
    V60_I(0x10EF32, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x10EF33, BE, L10EF36);
    V60_I(0x10EF34, "CMP.B #25, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_B(0x10EF35, BNE, L10EF5A);
L10EF36:
    V60_I(0x10EF36, "MOV.W #231, r0", cpu.r[0] = LEAP_SOUND);
    V60_CALL(0x10EF37, 0x10EF38, sub_1318D7);
    V60_I(0x10EF38, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), LEAP_HIT_SOUND));
    V60_I(0x10EF39, "MOVZ.HW 0x2E02[r25], r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x10EF3A, "ADD.H #272, r0", v60_add16_r(cpu.r[0], LEAP_REACH));
    V60_I(0x10EF3B, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), uint16_t(cpu.r[0])));
    V60_B(0x10EF3C, BNL, L10EF5A);
    V60_I(0x10EF3D, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10EF3E, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x10EF3F, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x10EF40, "MOV.W r15, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[15]));
    V60_I(0x10EF41, "MOV.H 36[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_DEPTH_INT)));
    V60_I(0x10EF42, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_I(0x10EF43, "SUB.H 32[r15], r0", v60_sub16_r(cpu.r[0], mox_read16(partner(OBJ_X_INT))));
    V60_I(0x10EF44, "TEST.B 110[r15]", v60_test8(mox_read8(partner(OBJ_VARIANT))));
    V60_B(0x10EF45, BE, L10EF4A);
    V60_I(0x10EF46, "MOV.W #192, r1", cpu.r[1] = 192);
    V60_I(0x10EF47, "ADD.H #88, r0", v60_add16_r(cpu.r[0], 88));
    V60_I(0x10EF48, "SHA.H #-3, r0", v60_sha16_r(cpu.r[0], -3));
    V60_BR(0x10EF49, L10EF4D);
L10EF4A:
    V60_I(0x10EF4A, "MOV.W #288, r1", cpu.r[1] = 288);
    V60_I(0x10EF4B, "ADD.H #120, r0", v60_add16_r(cpu.r[0], 120));
    V60_I(0x10EF4C, "DIV.H #6, r0", v60_div16_r(cpu.r[0], 6));
L10EF4D:
    V60_I(0x10EF4D, "ADD.H 40[r15], r0", v60_add16_r(cpu.r[0], mox_read16(partner(OBJ_HEIGHT_INT))));
    V60_I(0x10EF4E, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x10EF4F, "MOV.H r1, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[1])));
    V60_I(0x10EF50, "MOV.H 86[r15], 86[r20]", v60_move16(own(OBJ_ACCEL_HEIGHT), partner(OBJ_ACCEL_HEIGHT)));
    V60_I(0x10EF51, "MOV.B #9, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LEAP));
    V60_I(0x10EF52, "MOV.W #0x111484, 52[r20]", mox_write32(own(OBJ_ANIM), e::ANIM_LEAP));
    V60_I(0x10EF53, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10EF54, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
    V60_I(0x10EF55, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10EF56, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
    V60_I(0x10EF57, "MOV.H #512, 70[r20]", mox_write16(own(OBJ_VEL_X), 512));
    V60_I(0x10EF58, "MOV.H #2048, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 2048));
    V60_I(0x10EF59, "MOV.H #80, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 80));
L10EF5A:
    V60_RET(0x10EF5A);
}

namespace fighters::e {

// The leap (state 9): bit 9 cleared, r15 = the partner (the long at +152).
// While the partner's counter runs, with contact bit 2 clear and x below
// the bound in +86 (unsigned), the glide: the output pulsed for 4 frames
// and the frame tail without gravity. Otherwise the partner's counter (when
// running) down by 1, the height + 102, then the stand entry on the ground,
// or in the air state 24 at frame 8 of the jump script with timer 255 and
// fighter_drift.
void block_10F4DD() {
    V60_I(0x10F4DD, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10F4DE, "MOV.W 152[r20], r15", cpu.r[15] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x10F4DF, "TEST.B 57[r15]", v60_test8(mox_read8(partner(STATE_COUNTER))));
    V60_B(0x10F4E0, BE, L10F4E8);
    V60_I(0x10F4E1, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x10F4E2, BNE, L10F4E7);
    V60_I(0x10F4E3, "CMP.H 86[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_ACCEL_HEIGHT)));
    V60_B(0x10F4E4, BNL, L10F4E7);
    V60_I(0x10F4E5, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_JMP(0x10F4E6, sub_11030C);
L10F4E7:
    V60_I(0x10F4E7, "SUB.B #1, 57[r15]", v60_sub8_m(partner(STATE_COUNTER), 1));
L10F4E8:
    V60_I(0x10F4E8, "ADD.H #102, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), LEAP_DROP));
    V60_I(0x10F4E9, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10F4EA, "BNE 10E8D2", if (v60_ne()) return block_10E8CD(ENTER_STAND));
    V60_I(0x10F4EB, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x10F4EC, "MOV.W #0x1107F4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10F4ED, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 8));
    V60_I(0x10F4EE, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_I(0x10F4EF, "BR 10EC46", block_10EB9C(0x10EC46));
}

}  // namespace fighters::e
