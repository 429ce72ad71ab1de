// Recording initialisers of the list tests (attract_fixture.h). They are no
// translation; they exist only in the test program's table.
#include "game/scenes/tests/attract_fixture.h"
#include "runtime/kit.h"

// Notes its call and returns.
V60_ENTRY(sub_0C4000) {
    attract_test::record(0x0C4000);
    V60_RET(0x0C4000);
}

// Notes its call, makes the slot an object of its own and returns.
V60_ENTRY(sub_0C4100) {
    attract_test::record(0x0C4100);
    mox_write16(cpu.r[20] + game::OBJ_FLAGS, 0x8000);
    V60_RET(0x0C4100);
}
