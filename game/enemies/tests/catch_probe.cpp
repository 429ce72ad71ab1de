// A probe at the routine that the screen-wide attack reaction table names
// (0x0C6000, ROM data of the synthetic set), for the test programs only: it
// records its call (enemy_fixture.h) and returns. It is no translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

// Probe of the reaction's catch routine: records its call, then returns.
V60_ENTRY(sub_0C6000) {
    enemies_test::enemy_probe_entered(0x0C6000);
    V60_RET(0x0C6000);
}
