// Test stand-in for the one kernel routine the display set-up calls, which
// the kernel's own translation provides in the product: sub_1305AF clears
// video RAM 0x300000-0x31FEFF. Only the set-up tests link it.
#include "runtime/kit.h"

V60_ENTRY(sub_1305AF) {
    v60_tick(0x1305AF);
    for (uint32_t a = 0x300000; a < 0x31FF00; a += 4) mox_write32(a, 0);
    V60_RET(0x1305BF);
}
