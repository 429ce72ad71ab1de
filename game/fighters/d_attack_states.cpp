// Fighter module D's attack states: when a ground move is over, and in
// which frames it may be cancelled. The end of every move is its script
// run out (frame index 0 with frame timer 2); in the wrapped frame 0 a
// timer above 2 counts as a late frame. States 21 and 23 take the special,
// button 4 (the move decision at once) and button 5 on the ground from
// frame 7; states 14 and 19 from frames 5 and 6 queue button 4 in flags
// bit 14 for their end; states 10-13 only end.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_10C83B);  // fighter_special_start
V60_EXTERN(sub_10D40D);  // fighter_end_frame

namespace fighters::d {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

void block_10C4A0(uint32_t entry) {
    switch (entry) {
    case 0x10C4E0: goto L10C4E0;
    case 0x10C4E6: goto L10C4E6;
    case 0x10C4FD: goto L10C4FD;
    case 0x10C502: goto L10C502;
    default: break;
    }

    // States 21 and 23: bit 9 cleared; the window from frame 7 and in the
    // wrapped frame 0, the stand at the end.
    V60_I(0x10C4A0, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10C4A1, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10C4A2, BNE, L10C4A7);
    V60_I(0x10C4A3, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10C4A4, "BL 10D40D", if (v60_l()) return sub_10D40D());
    V60_I(0x10C4A5, "BE 10BA8E", if (v60_e()) return block_10BA8E(0x10BA8E));
    V60_BR(0x10C4A6, L10C4A9);
L10C4A7:
    V60_I(0x10C4A7, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), WINDOW_21_FROM));
    V60_I(0x10C4A8, "BL 10D40D", if (v60_l()) return sub_10D40D());
L10C4A9:
    V60_CALL(0x10C4A9, 0x10C4AA, sub_1062C4);
    V60_I(0x10C4AA, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10C4AB, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10C4AC, "BNE 10C0B8", if (v60_ne()) return block_10C0B8());
    V60_I(0x10C4AD, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x10C4AE, "BE 10D40D", if (v60_e()) return sub_10D40D());
    V60_I(0x10C4AF, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10C4B0, "BNE 10BDA2", if (v60_ne()) return block_10BA8E(0x10BDA2));
    V60_JMP(0x10C4B1, sub_10D40D);

    // States 12 and 13 clear bit 9, then as states 10 and 11: bit 8
    // cleared, the stand at the end.
L10C4E0:
    V60_I(0x10C4E0, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L10C4E6:
    V60_I(0x10C4E6, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10C4E7, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10C4E8, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C4E9, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10C4EA, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C4EB, "BR 10BA8E", block_10BA8E(0x10BA8E));
    return;

    // States 19 (window from frame 6) and 14 (from frame 5): bit 8 cleared;
    // the window from the frame in r0's low byte and in the wrapped frame
    // 0; at the end the queued press (flags bit 14) runs the move decision
    // on this frame's presses, else the stand. In the window the special,
    // button 4 queued, button 5 on the ground the jump.
L10C4FD:
    V60_I(0x10C4FD, "MOV.B #6, r0", v60_set8(cpu.r[0], WINDOW_19_FROM));
    V60_BR(0x10C4FE, L10C505);
L10C502:
    V60_I(0x10C502, "MOV.B #5, r0", v60_set8(cpu.r[0], WINDOW_14_FROM));
L10C505:
    V60_I(0x10C505, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10C506, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10C507, BE, L10C50B);
    V60_I(0x10C508, "CMP.B r0, 60[r20]", v60_cmp8(mox_read8(own(OBJ_FRAME_INDEX)), uint8_t(cpu.r[0])));
    V60_I(0x10C509, "BL 10D40D", if (v60_l()) return sub_10D40D());
    V60_BR(0x10C50A, L10C511);
L10C50B:
    V60_I(0x10C50B, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10C50C, "BL 10D40D", if (v60_l()) return sub_10D40D());
    V60_B(0x10C50D, BNE, L10C511);
    V60_I(0x10C50E, "TEST1 #14, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_I(0x10C50F, "BNE 10C0B8", if (v60_ne()) return block_10C0B8());
    V60_I(0x10C510, "BR 10BA8E", block_10BA8E(0x10BA8E));
    return;
L10C511:
    V60_CALL(0x10C511, 0x10C512, sub_1062C4);
    V60_I(0x10C512, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10C513, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10C514, BE, L10C516);
    V60_I(0x10C515, "SET1 #14, [r20]", v60_set1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
L10C516:
    V60_I(0x10C516, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x10C517, "BE 10D40D", if (v60_e()) return sub_10D40D());
    V60_I(0x10C518, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10C519, "BNE 10BDA2", if (v60_ne()) return block_10BA8E(0x10BDA2));
    V60_JMP(0x10C51A, sub_10D40D);
}

}  // namespace fighters::d
