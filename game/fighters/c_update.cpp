// Fighter module C's update, the task of a player's fighter object: the
// position back at the last animation snapshot, the pending request (damage
// first, then its routine through the request table), the hold while
// another player's screen-wide attack runs, the stage checks, the frame's
// input bits and the jump to the state's handler. A frame that begins with
// flags bit 13 set is the event jump instead, through the event table the
// four modules share. A companion that took the fighter (flags bit 12)
// makes the frame the entry of state -2 (the companion tail, 0x109759). The
// hold-still tail (0x1098AE) lies with the special state's code.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_109D8E);  // fighter_enter_stage_exit
V60_EXTERN(sub_10976E);  // state -2 entered
V60_EXTERN(sub_10A46F);  // fighter_enter_fall_out
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EE9);  // display registration at the fixed depth
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133AE5);
V60_EXTERN(sub_1341EA);
V60_EXTERN(sub_134254);
V60_EXTERN(sub_134A39);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The companion tail (0x109759-0x10976D): sound 230, flags bit 9 cleared,
// control bit 7 set, then on into state -2's entry.
void companion_tail() {
    V60_I(0x109759, "MOV.B #230, r0", v60_set8(cpu.r[0], COMPANION_SOUND));
    V60_CALL(0x10975C, 0x109762, sub_1318D7);
    V60_I(0x109762, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x109767, "SET1 #7, 126[r20]", v60_set1(own(OBJ_CONTROL), 7));
    V60_JMP(0x10976B, sub_10976E);
}

}  // namespace

// fighter_update, the task of module C's fighter object r20: r21 = its
// player record, the position back at the snapshot, flags bits 8 and 9 set.
// Flags bit 13 (tested and cleared): the event jump through the event table
// by object_slot.control, the request byte left. Otherwise the request byte
// is taken and cleared; a request clears the control byte, takes the damage
// (r7 = the argument, r2 = the damage, r0 = the vitality left), redraws the
// vitality bar and, in the air, turns requests below 18 into 14 (request 6
// stays with damage 12 or more), then CALLs its slot of the request table.
// While another player's screen-wide attack runs: bit 9 cleared and the
// animation frame held through the hold-still tail. Then the stage checks
// (below ground 0x1280 none; on stage 9 the stage exit from height 0x1031
// outside state 65; the fall-out from height 0x1200, neither in state 26),
// r18 = the controls record and the low bytes of r12 and r13 = its held and
// pressed bits. Flags bit 12 (tested and cleared): the companion tail;
// otherwise the automatic walk, then the jump to the state's slot with r0 =
// 3 x state.
V60_ENTRY(sub_108791) {
    V60_I(0x108791, "MOV.W 48[r20], r21", cpu.r[21] = mox_read32(own(OBJ_OWNER)));
    V60_CALL(0x108795, 0x10879B, sub_133A86);
    V60_I(0x10879B, "OR.H #0x0300, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0300));
    V60_I(0x1087A1, "CLR1 #13, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_EVENT));
    V60_B(0x1087A5, BE, L1087B5);
    V60_I(0x1087A7, "MOVZ.BW 126[r20], r10", cpu.r[10] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x1087AB, "MOV.W 0x10759C[r10*4], r10", cpu.r[10] = mox_read32(EVENT_TABLE + 4 * cpu.r[10]));
    V60_JMP_AT(0x1087B3, cpu.r[10]);

L1087B5:
    V60_I(0x1087B5, "MOVS.BW 113[r20], r8", cpu.r[8] = v60_sx8(mox_read8(own(OBJ_ACTION_REQUEST))));
    V60_I(0x1087B8, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x1087BB, "TEST.W r8", v60_test32(cpu.r[8]));
    V60_B(0x1087BD, BE, L1087F3);
    V60_I(0x1087BF, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x1087C2, "MOV.B 112[r20], r7", v60_set8(cpu.r[7], mox_read8(own(OBJ_ACTION))));
    V60_CALL(0x1087C5, 0x1087CB, sub_1341EA);
    V60_CALL(0x1087CB, 0x1087D1, sub_134254);
    // In the air requests below 18 become 14, but request 6 with damage 12 or more.
    V60_I(0x1087D1, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x1087D5, BNE, L1087E9);
    V60_I(0x1087D7, "CMP.B #18, r8", v60_cmp8(cpu.r[8], 18));
    V60_B(0x1087DA, BNL, L1087E9);
    V60_I(0x1087DC, "CMP.B #6, r8", v60_cmp8(cpu.r[8], 6));
    V60_B(0x1087DF, BNE, L1087E6);
    V60_I(0x1087E1, "CMP.B #12, r2", v60_cmp8(cpu.r[2], 12));
    V60_B(0x1087E4, BNL, L1087E9);
L1087E6:
    V60_I(0x1087E6, "MOV.B #14, r8", v60_set8(cpu.r[8], AIRBORNE_REQUEST));
L1087E9:
    V60_I(0x1087E9, "MUL.W #3, r8", v60_mul32_r(cpu.r[8], 3));
    V60_CALL_AT(0x1087ED, 0x1087F3, c::REQUEST_TABLE + cpu.r[8]);

    // Another player's screen-wide attack holds the fighter.
L1087F3:
    V60_I(0x1087F3, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x1087F8, BE, L108802);
    V60_I(0x1087FA, "CMP.B 36[r21], 0x2D1A[r25]", v60_cmp8_mm(SCREEN_ATTACK_OWNER, cpu.r[21] + PLAYER_NUMBER));
    V60_B(0x108800, BNE, L108858);

    // The stage checks.
L108802:
    V60_I(0x108802, "CMP.B #26, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_FALL_OUT));
    V60_B(0x108806, BE, L108835);
    V60_I(0x108808, "CMP.H #0x1280, 98[r20]", v60_cmp16_m(own(OBJ_GROUND), FALL_OUT_GROUND));
    V60_B(0x10880D, BL, L108835);
    V60_I(0x10880F, "CMP.B #9, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, EXIT_STAGE));
    V60_B(0x108814, BNE, L108828);
    V60_I(0x108816, "CMP.H #0x1031, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), STAGE_EXIT_HEIGHT));
    V60_B(0x10881B, BL, L108835);
    V60_I(0x10881D, "CMP.B #65, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAGE_EXIT));
    V60_B(0x108820, BE, L108835);
    V60_CALL(0x108822, 0x108828, sub_109D8E);
L108828:
    V60_I(0x108828, "CMP.H #0x1200, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), FALL_OUT_HEIGHT));
    V60_B(0x10882D, BL, L108835);
    V60_CALL(0x10882F, 0x108835, sub_10A46F);

    // The frame's inputs.
L108835:
    V60_I(0x108835, "MOV.W 4[r21], r18", cpu.r[18] = mox_read32(cpu.r[21] + PLAYER_CONTROLS));
    V60_I(0x108838, "MOV.B 8[r18], r12", v60_set8(cpu.r[12], mox_read8(cpu.r[18] + CONTROLS_HELD)));
    V60_I(0x10883B, "MOV.B 16[r18], r13", v60_set8(cpu.r[13], mox_read8(cpu.r[18] + CONTROLS_PRESSED)));
    V60_I(0x10883E, "CLR1 #12, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_COMPANION));
    V60_B(0x108841, BE, L108863);
    V60_I(0x108843, "BR 109759", companion_tail());
    return;

    // The hold road: the animation's frame kept, displayed by the hold-still
    // tail.
L108858:
    V60_I(0x108858, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10885D, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108860, "BR 1098AE", c::block_1098AE());
    return;

L108863:
    V60_CALL(0x108863, 0x108869, sub_134A39);
    V60_I(0x108869, "MOVS.BW 61[r20], r0", cpu.r[0] = v60_sx8(mox_read8(own(OBJ_STATE))));
    V60_I(0x10886D, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], 3));
    V60_JMP_AT(0x108871,
               v60_slot(0x108871, c::STATE_SLOTS, uint32_t(int32_t(cpu.r[0]) / 3 + 2), c::STATE_JUMP_SLOTS));
}

namespace fighters::c {

// The hold-still tail: the animation step (whose timer decrement the hold
// road's increment cancels), then the display registration, at the fixed
// depth while bit 1 of the attack phase is set on an even frame.
void block_1098AE() {
    V60_CALL(0x1098AE, 0x1098B4, sub_133AE5);
    V60_I(0x1098B4, "TEST1 #1, 0x20AD4E", v60_test1(SCREEN_ATTACK_PHASE, 1));
    V60_B(0x1098BB, BE, L1098CB);
    V60_I(0x1098BD, "TEST1 #0, 0x20AD00", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x1098C4, BNE, L1098CB);
    V60_JMP(0x1098C6, sub_132EE9);
L1098CB:
    V60_JMP(0x1098CB, sub_133065);
}

}  // namespace fighters::c
