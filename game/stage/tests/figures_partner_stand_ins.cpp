// Stand-ins of the trigger-bound family's waiting routines for the sinking
// figures' set-up, translated on another branch, for the test programs
// only: what they do while no trigger comes (the fixtures set none). None
// is a translation.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_133797);

// The backdrops, waiting: out once the attack is over, else hidden.
V60_STAND_IN(sub_11DA48) {
    V60_I(0x11DA48, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x11DA49, BE, L11DA4B);
    V60_RET(0x11DA4A);
L11DA4B:
    V60_I(0x11DA4B, "MOV.H #0, 0[r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x11DA4C, sub_133797);
}

// The flash, waiting: out once the attack is over (no palette held), else hidden.
V60_STAND_IN(sub_11DA87) {
    V60_I(0x11DA87, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x11DA88, BE, L11DA8A);
    V60_RET(0x11DA89);
L11DA8A:
    V60_I(0x11DA8A, "MOV.H #0, 0[r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_RET(0x11DA8B);
}
