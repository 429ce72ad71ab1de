// Fighter module E's two-button attack: its start from the move selection
// (buttons 1 and 2 pressed together, vitality above the cost) and the
// handler of its state 5, which also plays the run attack once it has
// connected.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10F0F1);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::e {

// The start, r0's low byte = the cost: the cost into state_arg, sound 208
// and then 237 on even frames (frame_counter bit 0, tested on the long) or
// 240 on odd ones, hit sound 198, hit shake 12, the frame timer byte 1,
// untouchable 0xFF, class and frame index 0; state 5 with its script
// through fighter_set_state_and_end_frame (r0 = 0: the shake timer and the
// speeds cleared). The height speed is kept.
void block_10F10E() {
    V60_I(0x10F10E, "MOV.B r0, 58[r20]", mox_write8(own(STATE_PARAM), uint8_t(cpu.r[0])));
    V60_I(0x10F10F, "MOV.W #208, r0", cpu.r[0] = TWO_BUTTON_SOUND);
    V60_CALL(0x10F110, 0x10F111, sub_1318D7);
    V60_I(0x10F111, "MOV.W #237, r0", cpu.r[0] = TWO_BUTTON_SOUND_EVEN);
    V60_I(0x10F112, "TEST1 #0, 0x2D00[r25]", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x10F113, BE, L10F115);
    V60_I(0x10F114, "MOV.W #240, r0", cpu.r[0] = TWO_BUTTON_SOUND_ODD);
L10F115:
    V60_CALL(0x10F115, 0x10F116, sub_1318D7);
    V60_I(0x10F116, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_PLAIN));
    V60_I(0x10F117, "MOV.B #12, 124[r20]", mox_write8(own(HIT_SHAKE), 12));
    V60_I(0x10F118, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F119, "MOV.B #0xFF, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 0xFF));
    V60_I(0x10F11A, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10F11B, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10F11C, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F11D, "MOV.B #5, r1", v60_set8(cpu.r[1], STATE_TWO_BUTTON));
    V60_I(0x10F11E, "MOV.W #0x110E48, r10", cpu.r[10] = ANIM_TWO_BUTTON);
    V60_JMP(0x10F11F, sub_10F0F1);
}

// State 5: flags bit 8 cleared (the shake runs); at the end of the script
// (frame index 0, timer 2) untouchable 0 and the stand state; at frame 6
// with timer 2 sound 222; otherwise the frame ends.
void block_10F4B4() {
    V60_I(0x10F4B4, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_NO_SHAKE));
    V60_I(0x10F4B5, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F4B6, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F4B7, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10F4B8, "BE 10E8CD", if (v60_e()) return block_10E8CD(0x10E8CD));
    V60_I(0x10F4B9, "CMP.B #6, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 6));
    V60_B(0x10F4BA, BNE, L10F4BD);
    V60_I(0x10F4BB, "MOV.W #222, r0", cpu.r[0] = TWO_BUTTON_FRAME_SOUND);
    V60_CALL(0x10F4BC, 0x10F4BD, sub_1318D7);
L10F4BD:
    V60_JMP(0x10F4BD, sub_110300);
}

}  // namespace fighters::e
