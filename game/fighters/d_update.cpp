// Fighter module D's update, the task of a player's fighter object while the
// player plays fighter D: the position back at the last animation snapshot,
// the event jump or the pending request (damage first, then its routine
// through the request table), the hold while another player's screen-wide
// attack runs, the stage checks, the frame's input bits, the companion's
// road into state -2 and the jump to the state's handler; and the display
// tail that the hold road ends in.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_10C758);  // fighter_enter_companion
V60_EXTERN(sub_10CD9A);  // fighter_enter_stage_exit
V60_EXTERN(sub_10D3C7);  // fighter_enter_fall_out
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EE9);  // display registration at the fixed depth
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133A86);  // position back at the snapshot
V60_EXTERN(sub_133AE5);  // animation step with ground follow
V60_EXTERN(sub_1341EA);  // damage step
V60_EXTERN(sub_134254);  // vitality bar
V60_EXTERN(sub_134A39);  // automatic walk

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::d {

void block_10C898() {
    V60_CALL(0x10C898, 0x10C899, sub_133AE5);
    V60_I(0x10C899, "TEST1 #1, 0x2D4E[r25]", v60_test1(SCREEN_ATTACK_PHASE, 1));
    V60_B(0x10C89A, BE, L10C89E);
    V60_I(0x10C89B, "TEST1 #0, 0x2D00[r25]", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x10C89C, BNE, L10C89E);
    V60_JMP(0x10C89D, sub_132EE9);
L10C89E:
    V60_JMP(0x10C89E, sub_133065);
}

}  // namespace fighters::d

// fighter_update, the task of module D's fighter object r20: r21 = its
// player record, the position back at the snapshot, flags bits 8 and 9 set.
// Flags bit 13 (tested and cleared): the event jump through the event table
// by object_slot.control, the request byte left. Otherwise the request byte
// is taken and cleared; a request clears the control byte, takes the damage
// (r7 = the argument, r2 = the damage, r0 = the vitality left), redraws the
// vitality bar and, in the air, turns requests below 18 into 14 (request 6
// stays with damage 12 or more), then CALLs its slot of the request table
// with r8 = 3 x request. While another player's screen-wide attack runs: bit
// 9 cleared, the frame timer one up and the display tail. Then the stage
// checks (below ground 0x1280 none; on stage 9 the stage exit from height
// 0x1031 outside state 65, else nothing; the fall-out from height 0x1200;
// neither in state 26), r18 = the controls record and the low bytes of r12
// and r13 = its held and pressed bits. Flags bit 12 (tested and cleared):
// sound 230, bit 9 cleared, control bit 7 set, state -2 entered; otherwise
// the automatic walk, then the jump to the state's slot with r0 = 3 x state.
V60_ENTRY(sub_10B86F) {
    V60_I(0x10B86F, "MOV.W 48[r20], r21", cpu.r[21] = mox_read32(own(OBJ_OWNER)));
    V60_CALL(0x10B870, 0x10B871, sub_133A86);
    V60_I(0x10B871, "OR.H #0x0300, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0300));
    V60_I(0x10B872, "CLR1 #13, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_EVENT));
    V60_B(0x10B873, BE, L10B877);
    V60_I(0x10B874, "MOVZ.BW 126[r20], r10", cpu.r[10] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x10B875, "MOV.W 0x10759C[r10*4], r10", cpu.r[10] = mox_read32(EVENT_TABLE + 4 * cpu.r[10]));
    V60_JMP_AT(0x10B876, cpu.r[10]);

L10B877:
    V60_I(0x10B877, "MOVS.BW 113[r20], r8", cpu.r[8] = v60_sx8(mox_read8(own(OBJ_ACTION_REQUEST))));
    V60_I(0x10B878, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x10B879, "TEST.W r8", v60_test32(cpu.r[8]));
    V60_B(0x10B87A, BE, L10B88A);
    V60_I(0x10B87B, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10B87C, "MOV.B 112[r20], r7", v60_set8(cpu.r[7], mox_read8(own(OBJ_ACTION))));
    V60_CALL(0x10B87D, 0x10B87E, sub_1341EA);
    V60_CALL(0x10B87E, 0x10B87F, sub_134254);
    // In the air requests below 18 become 14, but request 6 with damage 12 or more.
    V60_I(0x10B87F, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10B880, BNE, L10B888);
    V60_I(0x10B881, "CMP.B #18, r8", v60_cmp8(cpu.r[8], 18));
    V60_B(0x10B882, BNL, L10B888);
    V60_I(0x10B883, "CMP.B #6, r8", v60_cmp8(cpu.r[8], 6));
    V60_B(0x10B884, BNE, L10B887);
    V60_I(0x10B885, "CMP.B #12, r2", v60_cmp8(cpu.r[2], 12));
    V60_B(0x10B886, BNL, L10B888);
L10B887:
    V60_I(0x10B887, "MOV.B #14, r8", v60_set8(cpu.r[8], AIRBORNE_REQUEST));
L10B888:
    V60_I(0x10B888, "MUL.W #3, r8", v60_mul32_r(cpu.r[8], 3));
    V60_CALL_AT(0x10B889, 0x10B88A, d::REQUEST_TABLE + cpu.r[8]);

    // Another player's screen-wide attack holds the fighter.
L10B88A:
    V60_I(0x10B88A, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x10B88B, BE, L10B88E);
    V60_I(0x10B88C, "CMP.B 36[r21], 0x2D1A[r25]", v60_cmp8_mm(SCREEN_ATTACK_OWNER, cpu.r[21] + PLAYER_NUMBER));
    V60_B(0x10B88D, BNE, L10B8A6);

    // The stage checks.
L10B88E:
    V60_I(0x10B88E, "CMP.B #26, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_FALL_OUT));
    V60_B(0x10B88F, BE, L10B89C);
    V60_I(0x10B890, "CMP.H #0x1280, 98[r20]", v60_cmp16_m(own(OBJ_GROUND), FALL_OUT_GROUND));
    V60_B(0x10B891, BL, L10B89C);
    V60_I(0x10B892, "CMP.B #9, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, EXIT_STAGE));
    V60_B(0x10B893, BNE, L10B899);
    V60_I(0x10B894, "CMP.H #0x1031, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), STAGE_EXIT_HEIGHT));
    V60_B(0x10B895, BL, L10B89C);
    V60_I(0x10B896, "CMP.B #65, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAGE_EXIT));
    V60_B(0x10B897, BE, L10B89C);
    V60_CALL(0x10B898, 0x10B899, sub_10CD9A);
L10B899:
    V60_I(0x10B899, "CMP.H #0x1200, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), FALL_OUT_HEIGHT));
    V60_B(0x10B89A, BL, L10B89C);
    V60_CALL(0x10B89B, 0x10B89C, sub_10D3C7);

    // The frame's inputs.
L10B89C:
    V60_I(0x10B89C, "MOV.W 4[r21], r18", cpu.r[18] = mox_read32(cpu.r[21] + PLAYER_CONTROLS));
    V60_I(0x10B89D, "MOV.B 8[r18], r12", v60_set8(cpu.r[12], mox_read8(cpu.r[18] + CONTROLS_HELD)));
    V60_I(0x10B89E, "MOV.B 16[r18], r13", v60_set8(cpu.r[13], mox_read8(cpu.r[18] + CONTROLS_PRESSED)));
    V60_I(0x10B89F, "CLR1 #12, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_COMPANION));
    V60_B(0x10B8A0, BE, L10B8A9);
    V60_I(0x10B8A1, "MOV.W #230, r0", cpu.r[0] = COMPANION_SOUND);
    V60_CALL(0x10B8A2, 0x10B8A3, sub_1318D7);
    V60_I(0x10B8A3, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10B8A4, "OR.B #0x80, 126[r20]", v60_or8_m(own(OBJ_CONTROL), 0x80));
    V60_JMP(0x10B8A5, sub_10C758);

    // The hold road: the animation's frame kept, displayed by the display tail.
L10B8A6:
    V60_I(0x10B8A6, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10B8A7, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10B8A8, "BR 10C898", block_10C898());
    return;

L10B8A9:
    V60_CALL(0x10B8A9, 0x10B8AA, sub_134A39);
    V60_I(0x10B8AA, "MOVS.BW 61[r20], r0", cpu.r[0] = v60_sx8(mox_read8(own(OBJ_STATE))));
    V60_I(0x10B8AB, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], 3));
    V60_JMP_AT(0x10B94F, v60_slot(0x10B94F, d::STATE_SLOTS, uint32_t(int32_t(cpu.r[0]) / 3 + 2), STATE_SLOT_COUNT));
}
