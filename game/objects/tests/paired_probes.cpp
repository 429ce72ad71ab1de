// Probes of the routines that the companion calls and that are still
// pending, for the test programs only: the companion's shake does what the
// object engine relies on it for. None is a translation.
#include "game/objects/tests/paired_fixture.h"
#include "runtime/kit.h"

using namespace paired_test;

// The shake step: r0 = shake_timer; a running one is counted down and r0 =
// the new count, or 2 (count 4 or more) or 1 when its bit 1 is set.
V60_STAND_IN(sub_11AF3A) {
    thrown_entered(0x11AF3A);
    V60_I(0x11AF3A, "MOVZ.BW 117[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_SHAKE_TIMER));
    V60_I(0x11AF3B, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x11AF3C, BE, L11AF46);  // not running: r0 = 0
    V60_I(0x11AF3D, "SUB.B #1, r0", v60_sub8_r(cpu.r[0], 1));
    V60_I(0x11AF3E, "MOV.B r0, 117[r20]", mox_write8(cpu.r[20] + OBJ_SHAKE_TIMER, uint8_t(cpu.r[0])));
    V60_I(0x11AF3F, "TEST1 #1, r0", v60_test1_r(cpu.r[0], 1));
    V60_B(0x11AF40, BE, L11AF46);
    V60_I(0x11AF41, "CMP.B #4, r0", v60_cmp8(cpu.r[0], 4));
    V60_I(0x11AF42, "MOV.W #1, r0", cpu.r[0] = 1);
    V60_B(0x11AF43, BL, L11AF46);
    V60_I(0x11AF44, "MOV.W #2, r0", cpu.r[0] = 2);
L11AF46:
    V60_RET(0x11AF46);
}
