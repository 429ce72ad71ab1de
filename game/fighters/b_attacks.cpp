// Fighter module B's attack states: the end test that the states without a
// cancel window share, which also ends the entry into play.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_106F8D);  // fighter_end_frame

namespace fighters {

// States 3 and 30 (0x105F81) clear flags bit 9 and run on into states 16-18
// (0x105F87), which clear bit 8 and run on into state 29's end test
// (0x105F8D): the animation run out (frame index 0 with frame timer 2) goes
// to the stand state's entry, any other frame ends in fighter_end_frame.
void block_105F81(uint32_t entry) {
    if (entry == 0x105F87) goto L105F87;
    if (entry == 0x105F8D) goto L105F8D;
    V60_I(0x105F81, "AND.H #0xFDFF, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFDFF));
L105F87:
    V60_I(0x105F87, "AND.H #0xFEFF, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFEFF));
L105F8D:
    V60_I(0x105F8D, "TEST.B 60[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_FRAME_INDEX)));
    V60_B(0x105F90, BNE, L105F9B);
    V60_I(0x105F92, "CMP.B #2, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 2));
    V60_B(0x105F96, BNE, L105F9B);
    V60_JMP(0x105F98, sub_105526);
L105F9B:
    V60_JMP(0x105F9B, sub_106F8D);
}

}  // namespace fighters
