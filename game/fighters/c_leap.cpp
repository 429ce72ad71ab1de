// Fighter module C's leap at the partner: request 33 takes a fighter that
// falls in its jump (state 24 or 25) onto the depth of its partner, the
// object whose slot number other_slot holds, a little above or below the
// partner's height, facing toward larger x and speeding up to 8 pixels a
// frame without gravity (state 9); while the partner's state counter runs
// it is carried so to the x bound taken from the partner, the camera edge
// or a wall, then it drops 102 pixels and stands, or falls on in the jump
// from its landing frame.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108D24);  // fighter_drift
V60_EXTERN(sub_10A4C1);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

using namespace fighters;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

namespace fighters::c {

void routine_1090A4() {
    V60_I(0x1090A4, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_I(0x1090A5, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x1090A6, "AND.B #5, r0", v60_and8_r(cpu.r[0], 5));
    V60_B(0x1090A7, BNE, L1090D3);
    V60_I(0x1090A8, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x1090A9, BN, L1090D3);
    V60_I(0x1090AA, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x1090AB, BE, L1090AE);
    V60_I(0x1090AC, "CMP.B #25, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_B(0x1090AD, BNE, L1090D3);
L1090AE:
    V60_I(0x1090AE, "MOV.W #231, r0", cpu.r[0] = LEAP_SOUND);
    V60_CALL(0x1090AF, 0x1090B0, sub_1318D7);
    V60_I(0x1090B0, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), LEAP_HIT_SOUND));
    V60_I(0x1090B1, "MOVZ.HW 0x20AE02, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x1090B2, "ADD.W #272, r0", v60_add32_r(cpu.r[0], LEAP_REACH));
    V60_I(0x1090B3, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), uint16_t(cpu.r[0])));
    V60_B(0x1090B4, BNL, L1090D3);
    V60_I(0x1090B5, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x1090B6, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x1090B7, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x1090B8, "MOV.W r15, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[15]));
    V60_I(0x1090B9, "MOV.H 36[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_DEPTH_INT)));
    V60_I(0x1090BA, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_I(0x1090BB, "SUB.H 32[r15], r0", v60_sub16_r(cpu.r[0], mox_read16(partner(OBJ_X_INT))));
    V60_I(0x1090BC, "TEST.B 110[r15]", v60_test8(mox_read8(partner(OBJ_VARIANT))));
    V60_B(0x1090BD, BNE, L1090C2);
    V60_I(0x1090BE, "MOV.W #288, r1", cpu.r[1] = LEAP_SINK);
    V60_I(0x1090BF, "ADD.H #120, r0", v60_add16_r(cpu.r[0], LEAP_OFFSET));
    V60_I(0x1090C0, "DIV.H #6, r0", v60_div16_r(cpu.r[0], 6));
    V60_BR(0x1090C1, L1090C5);
L1090C2:
    V60_I(0x1090C2, "MOV.W #192, r1", cpu.r[1] = LEAP_SINK_SUBTYPE);
    V60_I(0x1090C3, "ADD.H #88, r0", v60_add16_r(cpu.r[0], LEAP_OFFSET_SUBTYPE));
    V60_I(0x1090C4, "SHA.H #-3, r0", v60_sha16_r(cpu.r[0], -3));
L1090C5:
    V60_I(0x1090C5, "ADD.H 40[r15], r0", v60_add16_r(cpu.r[0], mox_read16(partner(OBJ_HEIGHT_INT))));
    V60_I(0x1090C6, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x1090C7, "MOV.H r1, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[1])));
    V60_I(0x1090C8, "MOV.H 86[r15], 86[r20]", v60_move16(own(OBJ_ACCEL_HEIGHT), partner(OBJ_ACCEL_HEIGHT)));
    V60_I(0x1090C9, "MOV.B #9, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LEAP));
    V60_I(0x1090CA, "MOV.W #0x10B528, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_LEAP));
    V60_I(0x1090CB, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1090CC, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    V60_I(0x1090CD, "MOV.B #128, 114[r20]", mox_write8(own(OBJ_CLASS), LEAP_CLASS));
    V60_I(0x1090CE, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1090CF, "MOV.B r0, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[0])));
    V60_I(0x1090D0, "MOV.H #512, 70[r20]", mox_write16(own(OBJ_VEL_X), LEAP_SPEED));
    V60_I(0x1090D1, "MOV.H #2048, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), LEAP_TOP_SPEED));
    V60_I(0x1090D2, "MOV.H #80, 74[r20]", mox_write16(own(OBJ_ACCEL_X), LEAP_ACCEL));
L1090D3:
    V60_RET(0x1090D3);
}

}  // namespace fighters::c

namespace fighters::c {

// State 9: bit 9 cleared, r15 = the partner (the long at +152). While the
// partner's state counter runs, with contact bit 2 clear and x below the
// bound in +86 (unsigned), carried: the output pulsed for 4 frames and the
// frame tail without gravity. Otherwise the partner's counter (when
// running) down by 1, the height + 102, then on the ground the stand code,
// in the air state 24 at the jump script's frame 8 with timer 255 and the
// drift.
void block_1095C3() {
    V60_I(0x1095C3, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x1095C4, "MOV.W 152[r20], r15", cpu.r[15] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x1095C5, "TEST.B 57[r15]", v60_test8(mox_read8(partner(STATE_COUNTER))));
    V60_B(0x1095C6, BE, L1095CE);
    V60_I(0x1095C7, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x1095C8, BNE, L1095CD);
    V60_I(0x1095C9, "CMP.H 86[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_ACCEL_HEIGHT)));
    V60_B(0x1095CA, BNL, L1095CD);
    V60_I(0x1095CB, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, LEAP_OUTPUT_PULSE));
    V60_JMP(0x1095CC, sub_10A4C1);
L1095CD:
    V60_I(0x1095CD, "SUB.B #1, 57[r15]", v60_sub8_m(partner(STATE_COUNTER), 1));
L1095CE:
    V60_I(0x1095CE, "ADD.H #102, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), LEAP_DROP));
    V60_I(0x1095CF, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x1095D0, "BNE 1089B0", if (v60_ne()) return block_1089B0(0x1089B0));
    V60_I(0x1095D1, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x1095D2, "MOV.W #0x10A9B0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x1095D3, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), LANDING_FRAME));
    V60_I(0x1095D4, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), LEAP_FALL_TIMER));
    V60_JMP(0x1095D5, sub_108D24);
}

}  // namespace fighters::c

// fighter_leap_at_partner (request 33): action 0; nothing more on the
// ground, stopped on the larger-x side, rising or outside states 24 and
// 25; else sound 231 and hit sound 178, and from left of camera_x + 272
// (unsigned) the leap: r15 = the partner (slot other_slot), kept in the
// long at +152; the partner's depth; the height the partner's + (dx + 120)
// / 6 truncated (the partner's subtype 0, vel_height 288) or + (dx + 88)
// >> 3 floored (192), dx = x - the partner's x; the carried flight's x
// bound from the partner's +86; state 9 with its script from frame 0,
// class 128, facing toward larger x, vel_x 512 toward 2048 by 80. Returns;
// changes r0, r1 and r15.
V60_ENTRY(sub_1090A4) { fighters::c::routine_1090A4(); }
