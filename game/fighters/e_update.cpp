// Fighter module E's update, the task of a player's fighter object: the
// position back at the last animation snapshot, a pending event or the
// posted request (damage first, then its routine through the request
// table), the hold while another player's screen-wide attack runs, the
// stage checks, the frame's input bits, an item that took hold of the
// fighter, the automatic walk and the jump to the state's handler. Also the
// entry into the item states and the special state's display tail, which
// the update's hold road shares.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10F0F1);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_10FC8E);  // fighter_enter_stage_exit
V60_EXTERN(sub_1102BA);  // fighter_enter_fall_out
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EE9);  // display registration at the fixed depth
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133A86);  // position back at the snapshot
V60_EXTERN(sub_133AE5);  // animation step with ground follow
V60_EXTERN(sub_1341EA);  // damage step
V60_EXTERN(sub_134254);  // vitality bar
V60_EXTERN(sub_134A39);  // automatic walk

namespace fighters::e {
namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

void block_10F774() {
    V60_CALL(0x10F774, 0x10F77A, sub_133AE5);
    V60_I(0x10F77A, "TEST1 #1, 0x2D4E[r25]", v60_test1(SCREEN_ATTACK_PHASE, 1));
    V60_B(0x10F781, BE, L10F791);
    V60_I(0x10F783, "TEST1 #0, 0x2D00[r25]", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x10F78A, BNE, L10F791);
    V60_JMP(0x10F78C, sub_132EE9);
L10F791:
    V60_JMP(0x10F791, sub_133065);
}

namespace {

// State -2 entered (guest 0x10F634-0x10F651): class, frame index and r0 0,
// frame timer 1, r1's low byte 0xFE, r10 its script.
void enter_item_state() {
    V60_I(0x10F634, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F635, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10F636, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10F637, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F638, "MOV.B #0xFE, r1", v60_set8(cpu.r[1], STATE_ITEM));
    V60_I(0x10F639, "MOV.W #0x1116D6, r10", cpu.r[10] = ANIM_ITEM);
    V60_JMP(0x10F63A, sub_10F0F1);
}

// fighter_update (guest 0x10E6B3-0x10E793, with the item entry 0x10F61F
// and the display tail 0x10F774).
void update() {
    V60_I(0x10E6B3, "MOV.W 48[r20], r21", cpu.r[21] = mox_read32(own(OBJ_OWNER)));
    V60_CALL(0x10E6B7, 0x10E6BD, sub_133A86);
    V60_I(0x10E6BD, "OR.H #0x0300, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0300));
    V60_I(0x10E6C3, "CLR1 #13, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_EVENT));
    V60_B(0x10E6C7, BE, L10E6D7);
    // The event: the code of the table's entry by the control byte runs in
    // this frame's place.
    V60_I(0x10E6C9, "MOVZ.BW 126[r20], r10", cpu.r[10] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x10E6CD, "MOV.W 0x10759C[r10*4], r10", cpu.r[10] = mox_read32(EVENT_TABLE + 4 * cpu.r[10]));
    V60_JMP_AT(0x10E6D5, cpu.r[10]);

    // The request: its damage, the vitality bar, the air's rule (requests
    // below 18 become 14, request 6 only with damage below 12), its slot.
L10E6D7:
    V60_I(0x10E6D7, "MOVS.BW 113[r20], r8", cpu.r[8] = v60_sx8(mox_read8(own(OBJ_ACTION_REQUEST))));
    V60_I(0x10E6DB, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x10E6E0, "TEST.W r8", v60_test32(cpu.r[8]));
    V60_B(0x10E6E2, BE, L10E71E);
    V60_I(0x10E6E4, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10E6E9, "MOV.B 112[r20], r7", v60_set8(cpu.r[7], mox_read8(own(OBJ_ACTION))));
    V60_CALL(0x10E6ED, 0x10E6F3, sub_1341EA);
    V60_CALL(0x10E6F3, 0x10E6F9, sub_134254);
    V60_I(0x10E6F9, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10E6FD, BNE, L10E712);
    V60_I(0x10E6FF, "CMP.B #18, r8", v60_cmp8(cpu.r[8], 18));
    V60_B(0x10E702, BNL, L10E712);
    V60_I(0x10E704, "CMP.B #6, r8", v60_cmp8(cpu.r[8], 6));
    V60_B(0x10E707, BNE, L10E70E);
    V60_I(0x10E709, "CMP.B #12, r2", v60_cmp8(cpu.r[2], 12));
    V60_B(0x10E70C, BNL, L10E712);
L10E70E:
    V60_I(0x10E70E, "MOV.B #14, r8", v60_set8(cpu.r[8], AIRBORNE_REQUEST));
L10E712:
    V60_I(0x10E712, "MUL.W #3, r8", v60_mul32_r(cpu.r[8], 3));
    V60_CALL_AT(0x10E717, 0x10E71E, REQUEST_TABLE + cpu.r[8]);

    // Another player's screen-wide attack holds the fighter: its animation
    // frame kept, displayed by the special state's tail.
L10E71E:
    V60_I(0x10E71E, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x10E723, BE, L10E739);
    V60_I(0x10E725, "CMP.B 36[r21], 0x2D1A[r25]", v60_cmp8_mm(SCREEN_ATTACK_OWNER, cpu.r[21] + PLAYER_NUMBER));
    V60_B(0x10E72B, BE, L10E739);
    V60_I(0x10E72D, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10E732, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10E736, "BR 10F774", block_10F774());
    return;

    // The stage checks: none in state 26 nor below ground 0x1280; on stage 9
    // the stage exit from height 0x1031 outside state 65, then the fall-out
    // from height 0x1200.
L10E739:
    V60_I(0x10E739, "CMP.B #26, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_FALL_OUT));
    V60_B(0x10E73E, BE, L10E772);
    V60_I(0x10E740, "CMP.H #0x1280, 98[r20]", v60_cmp16_m(own(OBJ_GROUND), FALL_OUT_GROUND));
    V60_B(0x10E746, BL, L10E772);
    V60_I(0x10E748, "CMP.B #9, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, EXIT_STAGE));
    V60_B(0x10E74F, BNE, L10E766);
    V60_I(0x10E751, "CMP.H #0x1031, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), STAGE_EXIT_HEIGHT));
    V60_B(0x10E757, BL, L10E772);
    V60_I(0x10E759, "CMP.B #65, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAGE_EXIT));
    V60_B(0x10E75E, BE, L10E772);
    V60_CALL(0x10E760, 0x10E766, sub_10FC8E);
L10E766:
    V60_I(0x10E766, "CMP.H #0x1200, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), FALL_OUT_HEIGHT));
    V60_B(0x10E76A, BL, L10E772);
    V60_CALL(0x10E76C, 0x10E772, sub_1102BA);

    // The frame's inputs; an item that took hold of the fighter.
L10E772:
    V60_I(0x10E772, "MOV.W 4[r21], r18", cpu.r[18] = mox_read32(cpu.r[21] + PLAYER_CONTROLS));
    V60_I(0x10E776, "MOV.B 8[r18], r12", v60_set8(cpu.r[12], mox_read8(cpu.r[18] + CONTROLS_HELD)));
    V60_I(0x10E77A, "MOV.B 16[r18], r13", v60_set8(cpu.r[13], mox_read8(cpu.r[18] + CONTROLS_PRESSED)));
    V60_I(0x10E77E, "CLR1 #12, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_COMPANION));
    V60_B(0x10E782, BNE, L10F61F);
    V60_CALL(0x10E785, 0x10E78B, sub_134A39);
    V60_I(0x10E78B, "MOVS.BW 61[r20], r0", cpu.r[0] = v60_sx8(mox_read8(own(OBJ_STATE))));
    V60_I(0x10E78F, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], 3));
    V60_JMP_AT(0x10E793, v60_slot(0x10E793, STATE_SLOTS, uint32_t(int32_t(cpu.r[0]) / 3 + 2), SLOT_COUNT));

    // The entry into the item states: sound 230, bit 9 cleared, control bit
    // 7 set, then state -2.
L10F61F:
    V60_I(0x10F61F, "MOV.W #230, r0", cpu.r[0] = COMPANION_SOUND);
    V60_CALL(0x10F623, 0x10F629, sub_1318D7);
    V60_I(0x10F629, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10F62E, "OR.B #0x80, 126[r20]", v60_or8_m(own(OBJ_CONTROL), 0x80));
    // On into state -2's entry (0x10F634).
    enter_item_state();
}

}  // namespace
}  // namespace fighters::e

// fighter_update, the task of module E's fighter object r20: r21 = its
// player record, the position back at the snapshot, flags bits 8 and 9 set.
// Flags bit 13 (tested and cleared): the jump to the event table's entry by
// object_slot.control. Otherwise the request byte is taken and cleared; a
// request clears the control byte, takes the damage (r7 = the argument, r2 =
// the damage, r0 = the vitality left), redraws the vitality bar and, in the
// air, turns requests below 18 into 14 (request 6 stays with damage 12 or
// more), then CALLs its slot of the request table. While another player's
// screen-wide attack runs: bit 9 cleared and the animation frame held
// through the special state's display tail. Then the stage checks, r18 =
// the controls record and the low bytes of r12 and r13 = its held and
// pressed bits; flags bit 12 (tested and cleared): the item states entered;
// otherwise the automatic walk, then the jump to the state's slot with r0 =
// 3 x state.
V60_ENTRY(sub_10E6B3) { fighters::e::update(); }

// State -2 entered: class, frame index and shake 0, frame timer 1, the item script, on into fighter_set_state_and_end_frame.
V60_ENTRY(sub_10F634) { fighters::e::enter_item_state(); }
