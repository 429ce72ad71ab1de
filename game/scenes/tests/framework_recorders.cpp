// Recording routines of the framework tests (framework_fixture.h). They are
// no translation; they exist only in the test program's table.
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

// Notes its call and returns.
V60_ENTRY(sub_0C6000) {
    framework_test::record(0x0C6000);
    V60_RET(0x0C6000);
}

// Notes its call, makes r20 an object of its own and returns.
V60_ENTRY(sub_0C6100) {
    framework_test::record(0x0C6100);
    mox_write16(cpu.r[20] + game::OBJ_FLAGS, 0x8000);
    V60_RET(0x0C6100);
}

// Notes its call, gives r20 vitality 0x55 (a halfword) and returns.
V60_ENTRY(sub_0C6200) {
    framework_test::record(0x0C6200);
    mox_write16(cpu.r[20] + game::OBJ_VITALITY, 0x55);
    V60_RET(0x0C6200);
}
