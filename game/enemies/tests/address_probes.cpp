// Probes at guest addresses that the synthetic set's data or the enemy
// engine's code name but for which the system has no code, for the test
// programs only: the routine the screen-wide attack reaction table names
// (0x0C6000) and the special spawn kind's handler (0x07282A). Each records
// its call (enemy_fixture.h) and returns. They are no translations.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

// Probe of the reaction's catch routine: records its call, then returns.
V60_ENTRY(sub_0C6000) {
    enemies_test::enemy_probe_entered(0x0C6000);
    V60_RET(0x0C6000);
}

// Probe of the special spawn kind's handler: records its call, then returns.
V60_ENTRY(sub_07282A) {
    enemies_test::enemy_probe_entered(0x07282A);
    V60_RET(0x07282A);
}
