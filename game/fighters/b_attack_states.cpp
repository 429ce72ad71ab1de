// Fighter module B's attack states: when a ground attack is over, where it
// goes next and in which frames it may be cancelled. The end test of every
// handler is the animation run out (frame index 0 with frame timer 2); in
// the wrapped first frame a timer above 2 has just begun it. The windows ask
// the special-move gate first; a button-4 press starts the next move at once
// (states 15, 21, 23) or is buffered in flags bit 14 for the end test
// (states 14 and 19); button 5 on the ground jumps.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10550A);  // fighter_attack_end
V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_105804);  // fighter_enter_jump
V60_EXTERN(sub_105B12);  // fighter_start_move_by_contact
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_106310);  // fighter_special_start
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters {

void block_105EB7(uint32_t entry) {
    switch (entry) {
    case 0x105EF4: goto L105EF4;
    case 0x105F19: goto L105F19;
    case 0x105F1F: goto L105F1F;
    case 0x105F36: goto L105F36;
    case 0x105F3B: goto L105F3B;
    default: break;
    }

    // States 21 and 23: bit 9 cleared; the window from frame 8 and in the
    // wrapped first frame, the stand at the end.
    V60_I(0x105EB7, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x105EB8, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x105EB9, BE, L105EBD);
    V60_I(0x105EBA, "CMP.B #8, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 8));
    V60_I(0x105EBB, "BL 106F8D", if (v60_l()) return sub_106F8D());
    V60_BR(0x105EBC, L105EC0);
L105EBD:
    V60_I(0x105EBD, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x105EBE, "BL 106F8D", if (v60_l()) return sub_106F8D());
    V60_I(0x105EBF, "BE 105526", if (v60_e()) return sub_105526());
L105EC0:
    V60_CALL(0x105EC0, 0x105EC1, sub_1062C4);
    V60_I(0x105EC1, "BC 106310", if (v60_c()) return sub_106310());
    V60_I(0x105EC2, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x105EC3, "BNE 105B12", if (v60_ne()) return sub_105B12());
    V60_I(0x105EC4, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x105EC5, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_I(0x105EC6, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x105EC7, "BNE 105804", if (v60_ne()) return sub_105804());
    V60_JMP(0x105EC8, sub_106F8D);

    // State 15: bit 8 cleared; the stand at the end; in the wrapped first
    // frame the gate, a button-4 press at once, then the window's button 5.
L105EF4:
    V60_I(0x105EF4, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x105EF5, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x105EF6, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x105EF7, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x105EF8, "BE 105526", if (v60_e()) return sub_105526());
    V60_I(0x105EF9, "BL 106F8D", if (v60_l()) return sub_106F8D());
    V60_CALL(0x105EFA, 0x105EFB, sub_1062C4);
    V60_I(0x105EFB, "BC 106310", if (v60_c()) return sub_106310());
    V60_I(0x105EFC, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x105EFD, "BNE 105B12", if (v60_ne()) return sub_105B12());
    V60_BR(0x105EFE, L105F73);

    // States 12 and 13 clear bit 9, then as states 10, 11 and 20: bit 8
    // cleared, fighter_attack_end at the end.
L105F19:
    V60_I(0x105F19, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L105F1F:
    V60_I(0x105F1F, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x105F20, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x105F21, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x105F22, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x105F23, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_JMP(0x105F24, sub_10550A);

    // States 19 (window from frame 4) and 14 (from frame 0xFF): bit 8
    // cleared; the window from the threshold in r0's low byte and in the
    // wrapped first frame; at the end the buffered press starts the next
    // move, else fighter_attack_end.
L105F36:
    V60_I(0x105F36, "MOV.B #4, r0", v60_set8(cpu.r[0], 4));
    V60_BR(0x105F37, L105F3F);
L105F3B:
    V60_I(0x105F3B, "MOV.B #0xFF, r0", v60_set8(cpu.r[0], 0xFF));
L105F3F:
    V60_I(0x105F3F, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x105F40, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x105F41, BE, L105F45);
    V60_I(0x105F42, "CMP.B r0, 60[r20]", v60_cmp8(mox_read8(own(OBJ_FRAME_INDEX)), uint8_t(cpu.r[0])));
    V60_I(0x105F43, "BL 106F8D", if (v60_l()) return sub_106F8D());
    V60_BR(0x105F44, L105F62);
L105F45:
    V60_I(0x105F45, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x105F46, "BL 106F8D", if (v60_l()) return sub_106F8D());
    V60_B(0x105F47, BNE, L105F62);
    V60_I(0x105F48, "TEST1 #14, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_I(0x105F49, "BNE 105B12", if (v60_ne()) return sub_105B12());
    V60_JMP(0x105F4A, sub_10550A);

    // fighter_attack_cancel: the gate; a button-4 press buffered in flags
    // bit 14; button 5 on the ground jumps, in the air it ends the frame
    // through the state-3 code (bits 9 and 8 cleared); no button 5: the
    // frame ends.
L105F62:
    V60_CALL(0x105F62, 0x105F63, sub_1062C4);
    V60_I(0x105F63, "BC 106310", if (v60_c()) return sub_106310());
    V60_I(0x105F64, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x105F65, BE, L105F73);
    V60_I(0x105F66, "SET1 #14, [r20]", v60_set1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
L105F73:
    V60_I(0x105F73, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x105F74, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_I(0x105F75, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x105F76, "BNE 105804", if (v60_ne()) return sub_105804());
    V60_I(0x105F77, "BR 105F81", block_105F81(0x105F81));
}

// State 5, the two-button move and the connected run attack: bit 8
// cleared; at the end untouchable 0 and the stand; sound 222 each time
// frame 11 comes down to a timer of 2; other frames end.
void block_105F9E() {
    V60_I(0x105F9E, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x105F9F, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x105FA0, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x105FA1, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x105FA2, BNE, L105FA5);
    V60_I(0x105FA3, "MOV.B #0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 0));
    V60_JMP(0x105FA4, sub_105526);
L105FA5:
    V60_I(0x105FA5, "CMP.B #11, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 11));
    V60_I(0x105FA6, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x105FA7, "MOV.W #222, r0", cpu.r[0] = MOVE_SOUND);
    V60_CALL(0x105FA8, 0x105FA9, sub_1318D7);
    V60_JMP(0x105FA9, sub_106F8D);
}

}  // namespace fighters
