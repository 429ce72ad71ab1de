// A probe at the task that the event jump's tail gives module C's event
// (0x1117DC), for the event test program only: it records its call
// (fighter_fixture.h) and returns. It is no translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

// Probe of the event's new task: records its call, then returns.
V60_ENTRY(sub_1117DC) {
    fighters_test::probe_entered(0x1117DC);
    V60_RET(0x1117DC);
}
