// Fighter module E's attack states: when a ground attack is over and in
// which frames it may be cancelled. The end test of every handler is the
// script come round to its first frame (frame index 0 with frame timer 2);
// in the wrapped first frame a timer above 2 has just begun it. The windows
// ask the special-move gate first; a button-4 press takes the move
// selection at once (states 21 and 23) or is buffered in flags bit 14 for
// the end test (states 14 and 19); button 5 on the ground jumps.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_10F717);  // fighter_special_start
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::e {

void block_10F3C5(uint32_t entry) {
    switch (entry) {
    case 0x10F405: goto L10F405;
    case 0x10F41C: goto L10F41C;
    case 0x10F421: goto L10F421;
    default: break;
    }

    // States 21 and 23: bit 9 cleared; the window from frame 7 and in the
    // wrapped first frame, the stand at the end.
    V60_I(0x10F3C5, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10F3C6, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10F3C7, BE, L10F3CB);
    V60_I(0x10F3C8, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), WINDOW_21));
    V60_I(0x10F3C9, "BL 110300", if (v60_l()) return sub_110300());
    V60_BR(0x10F3CA, L10F3E5);
L10F3CB:
    V60_I(0x10F3CB, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F3CC, "BL 110300", if (v60_l()) return sub_110300());
    V60_I(0x10F3CD, "BE 10E8D2", if (v60_e()) return block_10E8CD(ENTER_STAND));
L10F3E5:
    V60_CALL(0x10F3E5, 0x10F3EB, sub_1062C4);
    V60_I(0x10F3EB, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10F3EC, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10F3ED, "BNE 10EEFB", if (v60_ne()) return block_10EB9C(0x10EEFB));
    V60_I(0x10F3EE, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x10F3EF, "BE 110300", if (v60_e()) return sub_110300());
    V60_I(0x10F3F0, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10F3F1, "BNE 10EBA4", if (v60_ne()) return block_10EB9C(0x10EBA4));
    V60_JMP(0x10F3F2, sub_110300);

    // States 10-13, 15 and 20: bit 8 cleared, the stand at the end.
L10F405:
    V60_I(0x10F405, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10F406, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10F407, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F408, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F409, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F40A, "BR 10E8D2", block_10E8CD(ENTER_STAND));
    return;

    // States 19 (window from frame 5) and 14 (from frame 6): bit 8 cleared;
    // the window from the frame in r0's low byte and in the wrapped first
    // frame; at the end the buffered press takes the move selection, else
    // the stand.
L10F41C:
    V60_I(0x10F41C, "MOV.B #5, r0", v60_set8(cpu.r[0], WINDOW_19));
    V60_BR(0x10F41D, L10F424);
L10F421:
    V60_I(0x10F421, "MOV.B #6, r0", v60_set8(cpu.r[0], WINDOW_14));
L10F424:
    V60_I(0x10F424, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10F425, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10F426, BNE, L10F42D);
    V60_I(0x10F427, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F428, "BL 110300", if (v60_l()) return sub_110300());
    V60_B(0x10F429, BNE, L10F447);
    V60_I(0x10F42A, "TEST1 #14, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_I(0x10F42B, "BNE 10EEFB", if (v60_ne()) return block_10EB9C(0x10EEFB));
    V60_I(0x10F42C, "BR 10E8D2", block_10E8CD(ENTER_STAND));
    return;
L10F42D:
    V60_I(0x10F42D, "CMP.B r0, 60[r20]", v60_cmp8(mox_read8(own(OBJ_FRAME_INDEX)), uint8_t(cpu.r[0])));
    V60_I(0x10F42E, "BL 110300", if (v60_l()) return sub_110300());
L10F447:
    V60_CALL(0x10F447, 0x10F44D, sub_1062C4);
    V60_I(0x10F44D, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10F44E, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10F44F, BE, L10F451);
    V60_I(0x10F450, "SET1 #14, [r20]", v60_set1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
L10F451:
    V60_I(0x10F451, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x10F452, "BE 110300", if (v60_e()) return sub_110300());
    V60_I(0x10F453, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10F454, "BNE 10EBA4", if (v60_ne()) return block_10EB9C(0x10EBA4));
    V60_JMP(0x10F455, sub_110300);
}

// State 16: bit 8 cleared, the stand at the end; sound 208 on every game
// frame of frame 8.
void block_10F489() {
    V60_I(0x10F489, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10F48A, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10F48B, BNE, L10F48F);
    V60_I(0x10F48C, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F48D, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F48E, "BR 10E8D2", block_10E8CD(ENTER_STAND));
    return;
L10F48F:
    V60_I(0x10F48F, "CMP.B #8, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), SOUND_FRAME_16));
    V60_I(0x10F490, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F491, "MOV.W #208, r0", cpu.r[0] = ATTACK_SOUND);
    V60_CALL(0x10F492, 0x10F493, sub_1318D7);
    V60_JMP(0x10F493, sub_110300);
}

}  // namespace fighters::e
