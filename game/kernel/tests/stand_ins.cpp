// The stand-in of the game flow routine, for the kernel's test programs that
// leave the game flow out (kernel_boot_tests and tundra_headless_kernel): a
// game flow that does nothing, so that each pass of the main loop is one
// frame. It reports its entry (stand_ins.h) and returns. It is no
// translation.
#include "game/kernel/tests/stand_ins.h"

#include "runtime/kit.h"

using kernel_stand_ins::END_RUN_BYTE;

namespace {
void enter(uint32_t address) {
    if (kernel_stand_ins::entered) kernel_stand_ins::entered(address);
}
}  // namespace

// Game flow: nothing, unless the end-of-run byte is set.
V60_STAND_IN(sub_100A30) {
    enter(0x100A30);
    V60_I(0x100A30, "TEST.B end_run_byte", v60_test8(mox_read8(END_RUN_BYTE)));
    V60_B(0x100A31, BE, L100A33);
    V60_CALL_AT(0x100A32, 0x100A33, 0x0A0000);
L100A33:
    V60_RET(0x100A33);
}
