// The screen clamp of an enemy's (or a thrown object's) x: kept from 80
// pixels left of the screen to 400 right of its left edge, except while a
// screen-wide attack runs.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

// Screen clamp: x (+32) at most camera_x - 80 becomes camera_x - 80, at
// least camera_x + 400 becomes camera_x + 400 (signed halfwords); nothing
// while screen_attack_owner is set. Changes r0.
V60_ENTRY(sub_072410) {
    V60_I(0x072410, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x072411, BNE, L07241A);
    V60_I(0x072412, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x072413, "SUB.H #80, r0", v60_sub16_r(cpu.r[0], 80));
    V60_I(0x072414, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_X_INT), cpu.r[0]));
    V60_B(0x072415, BLE, L072419);
    V60_I(0x072416, "ADD.H #480, r0", v60_add16_r(cpu.r[0], 480));
    V60_I(0x072417, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_X_INT), cpu.r[0]));
    V60_B(0x072418, BLT, L07241A);
L072419:
    V60_I(0x072419, "MOV.H r0, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[0])));
L07241A:
    V60_RET(0x07241A);
}
