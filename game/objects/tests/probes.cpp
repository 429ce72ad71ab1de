// The probe handler of the executor's tests: it records r20 and current_slot
// and runs the test's action for its slot (objects_fixture.h). It is no
// translation; it exists only in the test program's table.
#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Probe handler: records its call, then returns.
V60_ENTRY(sub_0C0000) {
    objects_test::probe_entered();
    V60_RET(0x0C0000);
}
