// Fighter module D's leap at a partner and the states that carry it: the
// leap of request 33 (a falling fighter in a jump onto the partner that
// posted it), the two-button attack (state 5) with its leap forward at
// frame 8, the ride on the partner (state 9), and the hang (state 64), in
// which presses of button 4 and changes of the held direction count toward
// the thresholds at +152, each of which lets the fighter drop for 8 frames,
// until it struggles free.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10BE40);  // fighter_drift
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_10D419);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

using namespace fighters;
using namespace fighters::d;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

// fighter_leap_at_partner (request 33): action 0; nothing more on the
// ground, at a wall, rising or outside states 24 and 25; else sound 231 and
// hit sound 178, and from left of camera_x + 272 (unsigned) the leap: r15 =
// the partner (slot other_slot), kept in the long at +152; the partner's
// depth; the height the partner's + (dx + 120) / 6 (the partner's byte +110
// 0, vel_height 288) or + (dx + 88) >> 3 (192), dx = x - the partner's x;
// the ride's end x from the partner's +86; state 9 with its script from
// frame 0, class 0x80, facing right, vel_x 512 toward 2048 by 80. Returns;
// changes r0, r1 and r15.
V60_ENTRY(sub_10C0E9) {
    V60_I(0x10C0E9, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_I(0x10C0EA, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x10C0EB, "AND.B #5, r0", v60_and8_r(cpu.r[0], 5));
    V60_B(0x10C0EC, BNE, L10C118);
    V60_I(0x10C0ED, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x10C0EE, BN, L10C118);
    V60_I(0x10C0EF, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x10C0F0, BE, L10C0F3);
    V60_I(0x10C0F1, "CMP.B #25, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_B(0x10C0F2, BNE, L10C118);
L10C0F3:
    V60_I(0x10C0F3, "MOV.W #231, r0", cpu.r[0] = LEAP_SOUND);
    V60_CALL(0x10C0F4, 0x10C0F5, sub_1318D7);
    V60_I(0x10C0F5, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), LEAP_HIT_SOUND));
    V60_I(0x10C0F6, "MOVZ.HW 0x20AE02, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x10C0F7, "ADD.W #272, r0", v60_add32_r(cpu.r[0], LEAP_REACH));
    V60_I(0x10C0F8, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), uint16_t(cpu.r[0])));
    V60_B(0x10C0F9, BNL, L10C118);
    V60_I(0x10C0FA, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10C0FB, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x10C0FC, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x10C0FD, "MOV.W r15, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[15]));
    V60_I(0x10C0FE, "MOV.H 36[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_DEPTH_INT)));
    V60_I(0x10C0FF, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_I(0x10C100, "SUB.H 32[r15], r0", v60_sub16_r(cpu.r[0], mox_read16(partner(OBJ_X_INT))));
    V60_I(0x10C101, "TEST.B 110[r15]", v60_test8(mox_read8(partner(OBJ_VARIANT))));
    V60_B(0x10C102, BNE, L10C107);
    V60_I(0x10C103, "MOV.W #288, r1", cpu.r[1] = 288);
    V60_I(0x10C104, "ADD.H #120, r0", v60_add16_r(cpu.r[0], 120));
    V60_I(0x10C105, "DIV.H #6, r0", v60_div16_r(cpu.r[0], 6));
    V60_BR(0x10C106, L10C10A);
L10C107:
    V60_I(0x10C107, "MOV.W #192, r1", cpu.r[1] = 192);
    V60_I(0x10C108, "ADD.H #88, r0", v60_add16_r(cpu.r[0], 88));
    V60_I(0x10C109, "SHA.H #-3, r0", v60_sha16_r(cpu.r[0], -3));
L10C10A:
    V60_I(0x10C10A, "ADD.H 40[r15], r0", v60_add16_r(cpu.r[0], mox_read16(partner(OBJ_HEIGHT_INT))));
    V60_I(0x10C10B, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x10C10C, "MOV.H r1, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[1])));
    V60_I(0x10C10D, "MOV.H 86[r15], 86[r20]", v60_move16(own(OBJ_ACCEL_HEIGHT), partner(OBJ_ACCEL_HEIGHT)));
    V60_I(0x10C10E, "MOV.B #9, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LEAP));
    V60_I(0x10C10F, "MOV.W #0x10E2DE, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RIDE));
    V60_I(0x10C110, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C111, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
    V60_I(0x10C112, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10C113, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
    V60_I(0x10C114, "MOV.H #512, 70[r20]", mox_write16(own(OBJ_VEL_X), 512));
    V60_I(0x10C115, "MOV.H #2048, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 2048));
    V60_I(0x10C116, "MOV.H #80, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 80));
L10C118:
    V60_RET(0x10C118);
}

namespace fighters::d {

// State 5: at the script's end (frame 0, timer 2) untouchable 0 and the
// stand; before frame 8 the frame's end; on every game frame of frame 8
// the leap (sound 236, rising at 512, x speed and target 512 and x + 101
// in the facing direction, height - 28, off the ground); after it, landed
// from frame 15 on, the x speed and target 0 and timer 1.
void block_10C56A() {
    V60_I(0x10C56A, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10C56B, BNE, L10C56F);
    V60_I(0x10C56C, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10C56D, "BE 10BA89", if (v60_e()) return block_10BA8E(0x10BA89));
    V60_JMP(0x10C56E, sub_10D40D);
L10C56F:
    V60_I(0x10C56F, "CMP.B #8, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), TWO_BUTTON_LEAP_FRAME));
    V60_I(0x10C570, "BL 10D40D", if (v60_l()) return sub_10D40D());
    V60_B(0x10C571, BH, L10C584);
    V60_I(0x10C572, "MOV.W #236, r0", cpu.r[0] = ATTACK_SOUND);
    V60_CALL(0x10C573, 0x10C574, sub_1318D7);
    V60_I(0x10C574, "MOV.H #-512, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE00));
    V60_I(0x10C575, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));
    V60_I(0x10C576, "MOV.W #512, r0", cpu.r[0] = 512);
    V60_I(0x10C577, "MOV.W #101, r1", cpu.r[1] = TWO_BUTTON_LEAP_X);
    V60_I(0x10C578, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10C579, BE, L10C57C);
    V60_I(0x10C57A, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x10C57B, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
L10C57C:
    V60_I(0x10C57C, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10C57D, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10C57E, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(0x10C57F, "SUB.H #28, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), TWO_BUTTON_LEAP_RISE));
    V60_JMP(0x10C580, sub_10D40D);
L10C584:
    V60_I(0x10C584, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10C585, "BE 10D40D", if (v60_e()) return sub_10D40D());
    V60_I(0x10C586, "CMP.B #15, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), TWO_BUTTON_LANDED_FRAME));
    V60_I(0x10C587, "BL 10D40D", if (v60_l()) return sub_10D40D());
    V60_I(0x10C588, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10C589, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x10C58A, sub_10D40D);
}

// State 9: bit 9 cleared, r15 = the partner (the long at +152). While the
// partner's count runs, with no wall and x below the end x in +86
// (unsigned), carried: the output pulsed for 4 frames and the frame tail
// without gravity. Otherwise the partner's count (when running) down by 1,
// the height + 102, then the stand on the ground, or in the air state 24 at
// frame 6 of the jump script with timer 255 and the drift.
void block_10C5E6() {
    V60_I(0x10C5E6, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10C5E7, "MOV.W 152[r20], r15", cpu.r[15] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x10C5E8, "TEST.B 57[r15]", v60_test8(mox_read8(partner(STATE_COUNTER))));
    V60_B(0x10C5E9, BE, L10C5F1);
    V60_I(0x10C5EA, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x10C5EB, BNE, L10C5F0);
    V60_I(0x10C5EC, "CMP.H 86[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_ACCEL_HEIGHT)));
    V60_B(0x10C5ED, BNL, L10C5F0);
    V60_I(0x10C5EE, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, RIDE_OUTPUT));
    V60_JMP(0x10C5EF, sub_10D419);
L10C5F0:
    V60_I(0x10C5F0, "SUB.B #1, 57[r15]", v60_sub8_m(partner(STATE_COUNTER), 1));
L10C5F1:
    V60_I(0x10C5F1, "ADD.H #102, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), LEAP_DROP));
    V60_I(0x10C5F2, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10C5F3, "BNE 10BA8E", if (v60_ne()) return block_10BA8E(0x10BA8E));
    V60_I(0x10C5F4, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x10C5F5, "MOV.W #0x10D8F8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10C5F6, "MOV.B #6, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), JUMP_FALL_FRAME));
    V60_I(0x10C5F7, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_JMP(0x10C5F8, sub_10BE40);
}

// State 64: r10 = the next threshold (the long at +152), r7's low byte =
// the count of the last frame (+59). A threshold reached sets the drop
// count 9 and moves on, or, with the one after it reached too, frees the
// fighter. A new button-4 press counts one, else a held direction that
// differs from the frame before (r1's low byte = the pressed bits). The
// struggle script plays while it runs (sound 203 at timer 7 of frame 0);
// at its frame 0's last count, or outside it, the script by what counted
// this frame: counted, the struggle (output 16, the facing by r1's
// horizontal bits, r1 as it stood on the button-4 path), else the hang;
// the first struggle's scripts while +58 bit 0 is clear. Held still while
// the drop count is 0, else it falls for 8 frames and stops.
void block_10C63D() {
    V60_I(0x10C63D, "MOV.W 152[r20], r10", cpu.r[10] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x10C63E, "MOV.B 59[r20], r7", v60_set8(cpu.r[7], mox_read8(own(STATE_PARAM2))));
    V60_I(0x10C63F, "CMP.B [r10+], r7", v60_cmp8(cpu.r[7], mox_read8(v60_post(10, 1))));
    V60_B(0x10C640, BL, L10C646);
    V60_I(0x10C641, "MOV.B #9, 57[r20]", mox_write8(own(STATE_COUNTER), HANG_DROP));
    V60_I(0x10C642, "CMP.B [r10], r7", v60_cmp8(cpu.r[7], mox_read8(cpu.r[10])));
    V60_B(0x10C643, BNL, L10C67A);
    V60_I(0x10C644, "MOV.W r10, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[10]));
L10C646:
    V60_I(0x10C646, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10C647, BE, L10C64A);
    V60_I(0x10C648, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    V60_BR(0x10C649, L10C652);
L10C64A:
    V60_I(0x10C64A, "MOV.B r13, r1", v60_set8(cpu.r[1], uint8_t(cpu.r[13])));
    V60_I(0x10C64B, "AND.B #15, r12", v60_and8_r(cpu.r[12], 0x0F));
    V60_B(0x10C64C, BE, L10C652);
    V60_I(0x10C64D, "MOV.B 12[r18], r0", v60_set8(cpu.r[0], mox_read8(cpu.r[18] + CONTROLS_HELD_BEFORE)));
    V60_I(0x10C64E, "AND.B #15, r0", v60_and8_r(cpu.r[0], 0x0F));
    V60_I(0x10C64F, "CMP.B r12, r0", v60_cmp8(cpu.r[0], cpu.r[12]));
    V60_B(0x10C650, BE, L10C652);
    V60_I(0x10C651, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
L10C652:
    V60_I(0x10C652, "TEST1 #1, 58[r20]", v60_test1(own(STATE_PARAM), 1));
    V60_B(0x10C653, BE, L10C65D);
    V60_I(0x10C654, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10C655, BNE, L10C672);
    V60_I(0x10C656, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x10C657, BE, L10C65D);
    V60_I(0x10C658, "CMP.B #7, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), HANG_SOUND_AT));
    V60_B(0x10C659, BNE, L10C672);
    V60_I(0x10C65A, "MOV.W #203, r0", cpu.r[0] = HANG_SOUND);
    V60_CALL(0x10C65B, 0x10C65C, sub_1318D7);
    V60_BR(0x10C65C, L10C672);
L10C65D:
    V60_I(0x10C65D, "CMP.B 59[r20], r7", v60_cmp8(cpu.r[7], mox_read8(own(STATE_PARAM2))));
    V60_B(0x10C65E, BNE, L10C665);
    V60_I(0x10C65F, "CLR1 #1, 58[r20]", v60_clr1(own(STATE_PARAM), 1));
    V60_I(0x10C660, "MOV.W #0x10E2EC, r10", cpu.r[10] = ANIM_HANG);
    V60_I(0x10C661, "TEST1 #0, 58[r20]", v60_test1(own(STATE_PARAM), 0));
    V60_B(0x10C662, BE, L10C66F);
    V60_I(0x10C663, "MOV.W #0x10E360, r10", cpu.r[10] = ANIM_HANG_AFTER);
    V60_BR(0x10C664, L10C66F);
L10C665:
    V60_I(0x10C665, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, HANG_OUTPUT));
    V60_I(0x10C666, "SET1 #1, 58[r20]", v60_set1(own(STATE_PARAM), 1));
    V60_I(0x10C667, "MOV.W #0x10E2FE, r10", cpu.r[10] = ANIM_STRUGGLE_FIRST);
    V60_I(0x10C668, "SET1 #0, 58[r20]", v60_set1(own(STATE_PARAM), 0));
    V60_B(0x10C669, BE, L10C66B);
    V60_I(0x10C66A, "MOV.W #0x10E372, r10", cpu.r[10] = ANIM_STRUGGLE);
L10C66B:
    V60_I(0x10C66B, "AND.B #12, r1", v60_and8_r(cpu.r[1], 0x0C));
    V60_B(0x10C66C, BE, L10C66F);
    V60_I(0x10C66D, "AND.B #8, r1", v60_and8_r(cpu.r[1], 0x08));
    V60_I(0x10C66E, "MOV.B r1, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[1])));
L10C66F:
    V60_I(0x10C66F, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10C670, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10C671, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
L10C672:
    V60_I(0x10C672, "MOV.B r7, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[7])));
    V60_I(0x10C673, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x10C674, "BE 10D419", if (v60_e()) return sub_10D419());
    V60_I(0x10C675, "SUB.B #1, 57[r20]", v60_sub8_m(own(STATE_COUNTER), 1));
    V60_I(0x10C676, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C677, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x10C678, "MOV.H #0, 38[r20]", mox_write16(own(OBJ_HEIGHT), 0));
    V60_JMP(0x10C679, sub_10D419);
    // Free: untouchable 90, class 0, the falling pose of state 24 (frame 6
    // of the jump script held), +59 = 0, the drift; +57 is left.
L10C67A:
    V60_I(0x10C67A, "MOV.B #90, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), HANG_FREE_UNTOUCHABLE));
    V60_I(0x10C67B, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x10C67C, "MOV.W #0x10D8F8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10C67D, "MOV.B #6, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), JUMP_FALL_FRAME));
    V60_I(0x10C67E, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_I(0x10C67F, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_I(0x10C680, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_JMP(0x10C681, sub_10BE40);
}

}  // namespace fighters::d
