// The down section of the enemy state routine: state -1, which waits for
// the end of its animation's frame 0 and stands, and state 3, lying after a
// landing until the lying script has run through, then up at the end of a
// hit reaction (0x072A18). In the air a lying enemy's animation is held.
// Entered from state_block; code of this section that goes on at a label of
// another section does so through state_block(label).
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_07424B);  // the frame end

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace enemies {

void down_block(uint32_t entry) {
    switch (entry) {
    case 0x07363E: goto L07363E;
    case 0x073E89: goto L073E89;
    default: v60_untranslated(entry);
    }

    // State -1: no depth step; at frame 0's last game frame the stand entry.
L07363E:
    V60_I(0x07363E, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x07363F, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x073640, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073641, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073642, "BE 072A7B", if (v60_e()) return state_block(0x072A7B));
    V60_JMP(0x073643, sub_07424B);

    // State 3, lying: in the air the animation held (the step's count
    // undone); on the ground no x speed, and on the last game frame of frame
    // 0 up, of frame 1 class 0 (the contact scans take it again).
L073E89:
    V60_I(0x073E89, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_B(0x073E8A, BNE, L073E8D);
    V60_I(0x073E8B, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x073E8C, sub_07424B);
L073E8D:
    V60_I(0x073E8D, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x073E8E, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073E8F, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073E90, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x073E91, "BL 072A18", if (v60_l()) return state_block(0x072A18));
    V60_I(0x073E92, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073E93, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_JMP(0x073E94, sub_07424B);
}

}  // namespace enemies
