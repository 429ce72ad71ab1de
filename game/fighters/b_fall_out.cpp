// Fighter module B's fall-out: the entry of state 26 (the fall-out script,
// no speeds, no request, out of the contact scans, sound 202) and the
// leave-play tail, whose first entry is the state-26 handler: it waits for
// the script to run out, then leaves play; the stage exit's handler enters
// the tail at its second entry.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_1070F5);  // fighter_leave_play
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// fighter_leave_play_tail: the state-26 handler at 0x106F7B, the call of
// fighter_leave_play at 0x106F87, whose return address is fighter_end_frame.
void block_106F7B(uint32_t entry) {
    if (entry == 0x106F87) goto L106F87;
    V60_I(0x106F7B, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x106F7C, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106F7D, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x106F7E, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
L106F87:
    V60_I(0x106F87, "MOV.W #0, r23", cpu.r[23] = 0);
    V60_CALL(0x106F88, 0x106F8D, sub_1070F5);
    // Control back at 0x106F8D runs on into fighter_end_frame.
    sub_106F8D();
}

}  // namespace

// fighter_enter_fall_out: state 26 with the fall-out script (timer 1, frame kept), speeds, vel_height and the request cleared, class 0xFF; ends in the sound request with 202.
V60_ENTRY(sub_106F4A) {
    V60_I(0x106F4A, "MOV.B #26, 61[r20]", mox_write8(own(OBJ_STATE), STATE_FALL_OUT));
    V60_I(0x106F4B, "MOV.W #0x108534, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_FALL_OUT));
    V60_I(0x106F4C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x106F4D, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x106F4E, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x106F4F, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x106F50, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x106F51, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x106F52, "MOV.B #202, r0", v60_set8(cpu.r[0], FALL_OUT_SOUND));
    V60_JMP(0x106F53, sub_1318D7);
}

// fighter_leave_play_tail, the state-26 handler: the frame's end until the fall-out script has run out (frame 0, timer 2), then leaving play.
V60_ENTRY(sub_106F7B) { block_106F7B(0x106F7B); }

// fighter_leave_play_tail's second entry: r23 = 0, CALL fighter_leave_play pushing 0x106F8D (fighter_end_frame), which it drops.
V60_ENTRY(sub_106F87) { block_106F7B(0x106F87); }
