// A stand-in of the special-move gate, still pending, for the test programs
// only: it answers by the gate's first test alone (bit 6 of r13, the special
// button newly pressed), yes with carry and sign set, no with all four flags
// clear, and changes nothing else. The fixtures keep the gate's other
// conditions met wherever they press the special button, so the gate itself
// answers the same. It is no translation.
#include "runtime/kit.h"

// The special-move gate: carry set when bit 6 of r13 is set.
V60_STAND_IN(sub_1062C4) {
    V60_I(0x1062C4, "TEST1 #6, r13", v60_test1_r(cpu.r[13], 6));
    V60_B(0x1062C5, BE, L1062C8);
    V60_I(0x1062C6, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x1062C7);
L1062C8:
    V60_I(0x1062C8, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x1062C9);
}
