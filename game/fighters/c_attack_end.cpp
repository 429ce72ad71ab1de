// Fighter module C's end test of the attack states, one run of code
// entered at three places (0x10961A-0x109636): the second stand and the
// throw clear flags bits 9 and 8, the three attacks of states 16-18 bit 8,
// the grab neither; then the stand code once the script has run through
// (frame 0, timer 2), else the frame's end.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10A4B5);  // fighter_end_frame

namespace fighters::c {

void block_10961A(uint32_t entry) {
    if (entry == 0x109620) goto L109620;
    if (entry == 0x109626) goto L109626;
    V60_I(0x10961A, "AND.H #0xFDFF, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFDFF));
L109620:
    V60_I(0x109620, "AND.H #0xFEFF, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFEFF));
L109626:
    V60_I(0x109626, "TEST.B 60[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_FRAME_INDEX)));
    V60_B(0x109629, BNE, L109634);
    V60_I(0x10962B, "CMP.B #2, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 2));
    V60_B(0x10962F, BNE, L109634);
    V60_I(0x109631, "BR 1089B0", block_1089B0(0x1089B0));
    return;
L109634:
    V60_JMP(0x109634, sub_10A4B5);
}

}  // namespace fighters::c
