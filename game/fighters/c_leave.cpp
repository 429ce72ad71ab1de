// Fighter module C leaving play: the stage exit on stage 9 (parked at a
// fixed spot in a palette of its own, state 65's animation run under the
// frame tail alone, then the own palette back), the fall-out (state 26: the
// fall-out script, no speeds, no request, out of the contact scans, sound
// 189), and the leave-play tail, whose first entry is the state-26 handler
// and whose second entry state 65 ends in: both leave play once their
// script has run through.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1068C4);  // parking at a fixed spot
V60_EXTERN(sub_1070F5);  // fighter_leave_play
V60_EXTERN(sub_109E21);  // fighter_set_state_and_drop_stock, from its clearing of the speeds
V60_EXTERN(sub_10A4AC);  // fighter_leave_play_tail with r23 = 0
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_10A4C1);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133797);  // palette slot release

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// fighter_leave_play_tail: the state-26 handler at 0x10A4A0, the call of
// fighter_leave_play at 0x10A4AC, whose return address is fighter_end_frame.
void block_10A4A0(uint32_t entry) {
    if (entry == 0x10A4AC) goto L10A4AC;
    V60_I(0x10A4A0, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10A4A1, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A4A2, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10A4A3, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
L10A4AC:
    V60_I(0x10A4AC, "MOV.W #0, r23", cpu.r[23] = 0);
    V60_CALL(0x10A4AD, 0x10A4B5, sub_1070F5);
    // Control back at 0x10A4B5 runs on into fighter_end_frame.
    sub_10A4B5();
}

}  // namespace

// fighter_enter_stage_exit: parked, state 65 with the exit script and the output held on, no vertical speed; returns through the setter.
V60_ENTRY(sub_109D8E) {
    V60_CALL(0x109D8E, 0x109D8F, sub_1068C4);
    V60_I(0x109D8F, "MOV.B #65, r1", v60_set8(cpu.r[1], STATE_STAGE_EXIT));
    V60_I(0x109D90, "MOV.W #0x10B442, r10", cpu.r[10] = c::ANIM_STAGE_EXIT);
    V60_I(0x109D91, "MOV.W #0, 82[r20]", mox_write32(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x109D92, "MOV.H #0xFFFF, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0xFFFF));
    V60_JMP(0x109D93, sub_109E21);
}

namespace fighters::c {

// State 65: the frame tail until the exit script is back at frame 0 with
// timer 2, then the output held on, the parked palette given up, the own
// one back, and out of play.
void block_109E49() {
    V60_I(0x109E49, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x109E4A, "BNE 10A4C1", if (v60_ne()) return sub_10A4C1());
    V60_I(0x109E4B, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109E4C, "BNE 10A4C1", if (v60_ne()) return sub_10A4C1());
    V60_I(0x109E4D, "MOV.H #0xFFFF, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0xFFFF));
    V60_CALL(0x109E4E, 0x109E4F, sub_133797);
    V60_I(0x109E4F, "MOV.H 142[r20], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), own(OBJ_PART3_PALETTE_ID)));
    V60_I(0x109E50, "MOV.B 145[r20], 24[r20]", v60_move8(own(OBJ_PALETTE_SLOT), own(OBJ_PART3_PALETTE_SLOT)));
    V60_I(0x109E51, "MOV.B #0, 145[r20]", mox_write8(own(OBJ_PART3_PALETTE_SLOT), 0));
    V60_JMP(0x109E52, sub_10A4AC);
}

}  // namespace fighters::c

// fighter_enter_fall_out: state 26 with the fall-out script (timer 1, frame kept), x speeds, vel_height, action and request cleared, class 0xFF; ends in the sound request with 189.
V60_ENTRY(sub_10A46F) {
    V60_I(0x10A46F, "MOV.B #26, 61[r20]", mox_write8(own(OBJ_STATE), STATE_FALL_OUT));
    V60_I(0x10A470, "MOV.W #0x10B6F8, 52[r20]", mox_write32(own(OBJ_ANIM), c::ANIM_FALL_OUT));
    V60_I(0x10A471, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10A472, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10A473, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10A474, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x10A475, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x10A476, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10A477, "MOV.B #189, r0", v60_set8(cpu.r[0], c::FALL_OUT_SOUND));
    V60_JMP(0x10A478, sub_1318D7);
}

// fighter_leave_play_tail, the state-26 handler: the frame's end until the fall-out script has run out (frame 0, timer 2), then leaving play.
V60_ENTRY(sub_10A4A0) { block_10A4A0(0x10A4A0); }

// fighter_leave_play_tail's second entry: r23 = 0, CALL fighter_leave_play pushing 0x10A4B5 (fighter_end_frame), which it drops.
V60_ENTRY(sub_10A4AC) { block_10A4A0(0x10A4AC); }
