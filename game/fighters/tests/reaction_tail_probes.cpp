// Stand-ins of the routines still pending that the hit reactions call, for
// the test programs only: the state-26 handler is a probe that records its
// call (fighter_fixture.h) and returns; request 14's routine records its
// call and then does what its callers rely on: output 4 and the knock-back
// into state 44 (x speed 384 away from the facing, the facing and the
// speed reversed by action bit 6, 1024 up, in the air, action 0, class
// 0xFF, its script 0x108050 from frame 0 with timer 1, the depth speeds 0),
// ending in the stock drop.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

V60_EXTERN(sub_06527B);  // stock drop

// fighter_leave_play_tail (the state-26 handler): recorded.
V60_STAND_IN(sub_106F7B) {
    probe_entered(0x106F7B);
    V60_RET(0x106F7B);
}

// Request 14: recorded, then output 4 and the knock-back.
V60_STAND_IN(sub_10681C) {
    probe_entered(0x10681C);
    const uint32_t f = cpu.r[20];
    V60_I(0x10681C, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_I(0x10681D, "MOV.B #44, r1", v60_set8(cpu.r[1], 44));
    V60_I(0x10681E, "MOV.H #0xFE80, r2", v60_set16(cpu.r[2], 0xFE80));
    V60_I(0x10681F, "TEST1 #3, 62[r20]", v60_test1(f + OBJ_ORIENT, 3));
    V60_B(0x106820, BE, L106822);
    V60_I(0x106821, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L106822:
    V60_I(0x106822, "TEST1 #6, 112[r20]", v60_test1(f + OBJ_ACTION, 6));
    V60_B(0x106823, BE, L106826);
    V60_I(0x106824, "XOR.B #8, 62[r20]", v60_xor8_m(f + OBJ_ORIENT, 8));
    V60_I(0x106825, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L106826:
    V60_I(0x106826, "MOV.H r2, 70[r20]", mox_write16(f + OBJ_VEL_X, uint16_t(cpu.r[2])));
    V60_I(0x106827, "MOV.H r2, 72[r20]", mox_write16(f + OBJ_TARGET_VEL_X, uint16_t(cpu.r[2])));
    V60_I(0x106828, "MOV.H #0xFC00, 82[r20]", mox_write16(f + OBJ_VEL_HEIGHT, 0xFC00));
    V60_I(0x106829, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10682A, "MOV.W r0, 76[r20]", mox_write32(f + OBJ_VEL_DEPTH, 0));
    V60_I(0x10682B, "MOV.W #0x108050, r10", cpu.r[10] = 0x108050);
    V60_I(0x10682C, "CLR1 #0, 102[r20]", v60_clr1(f + OBJ_CONTACT, 0));
    V60_I(0x10682D, "MOV.B #0, 112[r20]", mox_write8(f + OBJ_ACTION, 0));
    V60_I(0x10682E, "MOV.B #1, 56[r20]", mox_write8(f + OBJ_FRAME_TIMER, 1));
    V60_I(0x10682F, "MOV.W r10, 52[r20]", mox_write32(f + OBJ_ANIM, cpu.r[10]));
    V60_I(0x106830, "MOV.B r1, 61[r20]", mox_write8(f + OBJ_STATE, uint8_t(cpu.r[1])));
    V60_I(0x106831, "MOV.B #0xFF, 114[r20]", mox_write8(f + OBJ_CLASS, 0xFF));
    V60_I(0x106832, "MOV.B r0, 60[r20]", mox_write8(f + OBJ_FRAME_INDEX, 0));
    V60_JMP(0x106833, sub_06527B);
}
