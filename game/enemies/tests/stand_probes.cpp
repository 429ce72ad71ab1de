// Probes of the routines still pending that the stand, the attack choice
// and the throw decision reach, for the stand tests' program only: each
// records its call (its address, the registers and the enemy,
// enemy_fixture.h) and returns; the thrown object's start answers carry set
// while a record of aux_actor_pool is free (flags halfwords +0 and +160 both
// 0), as its description gives. None is a translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_STAND_IN(sub_0732D3) {  // the state-14 attack start
    enemy_probe_entered(0x0732D3);
    V60_RET(0x0732D3);
}
V60_STAND_IN(sub_0732F0) {  // request 37
    enemy_probe_entered(0x0732F0);
    V60_RET(0x0732F0);
}
V60_STAND_IN(sub_07312C) {  // the state-7 attack start
    enemy_probe_entered(0x07312C);
    V60_RET(0x07312C);
}
V60_STAND_IN(sub_07331F) {  // request 38
    enemy_probe_entered(0x07331F);
    V60_RET(0x07331F);
}
V60_STAND_IN(sub_073340) {  // the state-16 attack start
    enemy_probe_entered(0x073340);
    V60_RET(0x073340);
}
V60_STAND_IN(sub_073363) {  // request 42
    enemy_probe_entered(0x073363);
    V60_RET(0x073363);
}
V60_STAND_IN(sub_07338F) {  // enter state r1 with animation r10
    enemy_probe_entered(0x07338F);
    V60_RET(0x07338F);
}
