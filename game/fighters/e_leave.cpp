// Fighter module E's stage exit and fall-out: the stage exit on stage 9
// (parked at a fixed spot, state 65's script under the frame tail alone,
// then the own palette back and out of play), the entry of state 26 (the
// fall-out script, no speeds, no request, out of the contact scans, sound
// 229) and the leave-play tail, whose first entry is the state-26 handler:
// it waits for the script to run out, then leaves play; the stage exit's
// handler enters the tail at its second entry. Also the stop that the hit
// requests and the stage exit take into fighter_set_state_and_drop_stock.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1068C4);  // parking at a fixed spot
V60_EXTERN(sub_1070F5);  // fighter_leave_play
V60_EXTERN(sub_10FCC1);  // the stop, then fighter_set_state_and_drop_stock
V60_EXTERN(sub_10FCCC);  // fighter_set_state_and_drop_stock
V60_EXTERN(sub_1102F7);  // fighter_leave_play_tail with r23 = 0
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_11030C);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133797);  // palette slot release

namespace fighters::e {
namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// fighter_leave_play_tail: the state-26 handler at 0x1102EB, the call of
// fighter_leave_play at 0x1102F7, whose return address is fighter_end_frame.
void block_1102EB(uint32_t entry) {
    if (entry == 0x1102F7) goto L1102F7;
    V60_I(0x1102EB, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x1102EE, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x1102F0, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x1102F5, "BNE 110300", if (v60_ne()) return sub_110300());
L1102F7:
    V60_I(0x1102F7, "MOV.W #0, r23", cpu.r[23] = 0);
    V60_CALL(0x1102FA, 0x110300, sub_1070F5);
    // Control back at 0x110300 runs on into fighter_end_frame.
    sub_110300();
}

void enter_stage_exit() {
    V60_CALL(0x10FC8E, 0x10FC8F, sub_1068C4);
    V60_I(0x10FC8F, "MOV.B #65, r1", v60_set8(cpu.r[1], STATE_STAGE_EXIT));
    V60_I(0x10FC90, "MOV.W #0x11139E, r10", cpu.r[10] = ANIM_STAGE_EXIT);
    V60_I(0x10FC91, "MOV.W #0, 82[r20]", mox_write32(cpu.r[20] + OBJ_VEL_HEIGHT, 0));
    V60_I(0x10FC92, "MOV.H #0xFFFF, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0xFFFF));
    V60_JMP(0x10FC93, sub_10FCC1);
}

void stop() {
    V60_I(0x10FCC1, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10FCC2, "MOV.W r0, 70[r20]", mox_write32(cpu.r[20] + OBJ_VEL_X, cpu.r[0]));
    V60_I(0x10FCC3, "MOV.W r0, 76[r20]", mox_write32(cpu.r[20] + OBJ_VEL_DEPTH, cpu.r[0]));
    // On into fighter_set_state_and_drop_stock (0x10FCCC).
    sub_10FCCC();
}

void enter_fall_out() {
    V60_I(0x1102BA, "MOV.B #26, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, STATE_FALL_OUT));
    V60_I(0x1102BB, "MOV.W #0x1116A8, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, ANIM_FALL_OUT));
    V60_I(0x1102BC, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x1102BD, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1102BE, "MOV.W r0, 70[r20]", mox_write32(cpu.r[20] + OBJ_VEL_X, cpu.r[0]));
    V60_I(0x1102BF, "MOV.H r0, 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, uint16_t(cpu.r[0])));
    V60_I(0x1102C0, "MOV.H r0, 112[r20]", mox_write16(cpu.r[20] + OBJ_ACTION, uint16_t(cpu.r[0])));
    V60_I(0x1102C1, "NOT.B r0, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, v60_not8(cpu.r[0])));
    V60_I(0x1102C2, "MOV.B #229, r0", v60_set8(cpu.r[0], FALL_OUT_SOUND));
    V60_JMP(0x1102C3, sub_1318D7);
}

}  // namespace

void block_10FCE9() {
    V60_I(0x10FCE9, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10FCEC, "BNE 11030C", if (v60_ne()) return sub_11030C());
    V60_I(0x10FCEF, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10FCF4, "BNE 11030C", if (v60_ne()) return sub_11030C());
    V60_I(0x10FCF7, "MOV.H #0, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0));
    V60_CALL(0x10FCFC, 0x10FD02, sub_133797);
    V60_I(0x10FD02, "MOV.H 142[r20], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), own(OBJ_PART3_PALETTE_ID)));
    V60_I(0x10FD09, "MOV.B 145[r20], 24[r20]", v60_move8(own(OBJ_PALETTE_SLOT), own(OBJ_PART3_PALETTE_SLOT)));
    V60_I(0x10FD10, "MOV.B #0, 145[r20]", mox_write8(own(OBJ_PART3_PALETTE_SLOT), 0));
    V60_JMP(0x10FD16, sub_1102F7);
}

}  // namespace fighters::e

// fighter_enter_stage_exit: parked, state 65 with its script, no vertical speed, the output held on, then the stop and the drop-stock setter.
V60_ENTRY(sub_10FC8E) { fighters::e::enter_stage_exit(); }

// The stop: r0 = 0, the x and depth speeds with their targets 0, on into fighter_set_state_and_drop_stock.
V60_ENTRY(sub_10FCC1) { fighters::e::stop(); }

// fighter_enter_fall_out: state 26 with the fall-out script (timer 1, frame kept), speeds, vel_height and the request cleared, class 0xFF; ends in the sound request with 229.
V60_ENTRY(sub_1102BA) { fighters::e::enter_fall_out(); }

// fighter_leave_play_tail, the state-26 handler: the frame's end until the fall-out script has run out (frame 0, timer 2), then leaving play.
V60_ENTRY(sub_1102EB) { fighters::e::block_1102EB(0x1102EB); }

// fighter_leave_play_tail's second entry: r23 = 0, CALL fighter_leave_play pushing 0x110300 (fighter_end_frame), which it drops.
V60_ENTRY(sub_1102F7) { fighters::e::block_1102EB(0x1102F7); }
