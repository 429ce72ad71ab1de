// The end of fighter module E's attack animations, shared by the second
// stand (state 3), states 17 and 18, the grab (29) and the throw (30): back
// to standing once the script has come round to its first frame.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

V60_EXTERN(sub_110300);  // fighter_end_frame

namespace fighters::e {

void block_10F46C(uint32_t entry) {
    if (entry == 0x10F472) goto L10F472;
    if (entry == 0x10F478) goto L10F478;
    V60_I(0x10F46C, "AND.H #0xFDFF, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFDFF));
L10F472:
    V60_I(0x10F472, "AND.H #0xFEFF, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xFEFF));
L10F478:
    V60_I(0x10F478, "TEST.B 60[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_FRAME_INDEX)));
    V60_B(0x10F47B, BNE, L10F486);
    V60_I(0x10F47D, "CMP.B #2, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 2));
    V60_B(0x10F481, BNE, L10F486);
    V60_I(0x10F483, "BR 10E8D2", block_10E8CD(ENTER_STAND));
    return;
L10F486:
    V60_JMP(0x10F486, sub_110300);
}

}  // namespace fighters::e
