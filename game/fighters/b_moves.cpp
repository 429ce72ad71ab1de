// Fighter module B's move starts: the two shared tails that store a state
// and its animation, clear the speeds and the buffered follow-up press and
// end the frame.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The end both tails share (five instructions from pc): the x and depth
// speeds with their targets = r0, state = r1's low byte, anim = r10, flags
// bit 14 cleared.
void speeds_state_and_anim(uint32_t pc) {
    V60_I(pc, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(pc + 5, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(pc + 10, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(pc + 14, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(pc + 18, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
}

// fighter_set_state_and_end_frame (0x105C77), after the grab's and throw's
// entry (0x105C67: frame timer 1, frame index 1, class 0x80): shake timer =
// r0's low byte, the x and depth speeds with their targets = r0, state =
// r1's low byte, anim = r10, flags bit 14 cleared; fighter_end_frame.
void block_105C67(uint32_t entry) {
    if (entry == 0x105C77) goto L105C77;
    V60_I(0x105C67, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105C6C, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x105C71, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
L105C77:
    V60_I(0x105C77, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    speeds_state_and_anim(0x105C7B);
    V60_JMP(0x105C91, sub_106F8D);
}

// fighter_start_move (0x105DCC), after the starters' entry (0x105DC9: r0's
// low byte 0): class = r0's low byte, frame timer 1, r0 = 0, frame index and
// shake timer 0, the x and depth speeds with their targets 0, state = r1's
// low byte, anim = r10, flags bit 14 cleared, sound 222 (r0 = 222);
// fighter_end_frame.
void block_105DC9(uint32_t entry) {
    if (entry == 0x105DCC) goto L105DCC;
    V60_I(0x105DC9, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L105DCC:
    V60_I(0x105DCC, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x105DD0, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105DD5, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x105DD7, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x105DDB, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    speeds_state_and_anim(0x105DDF);
    V60_I(0x105DF5, "MOV.W #222, r0", cpu.r[0] = MOVE_SOUND);
    V60_CALL(0x105DFA, 0x105E00, sub_1318D7);
    V60_JMP(0x105E00, sub_106F8D);
}

}  // namespace

// The grab's and throw's state entry: frame timer 1, frame index 1, class
// 0x80, then fighter_set_state_and_end_frame.
V60_ENTRY(sub_105C67) { block_105C67(0x105C67); }
// fighter_set_state_and_end_frame: state r1, animation r10, shake timer r0's
// low byte, speeds r0, no sound; ends the frame.
V60_ENTRY(sub_105C77) { block_105C67(0x105C77); }
// The move starters' entry: class 0, then fighter_start_move.
V60_ENTRY(sub_105DC9) { block_105DC9(0x105DC9); }
// fighter_start_move: state r1, animation r10, class r0's low byte, shake
// and speeds 0, sound 222; ends the frame.
V60_ENTRY(sub_105DCC) { block_105DC9(0x105DCC); }
