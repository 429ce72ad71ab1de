// Stand-ins for the pending routines that the companion calls, for the
// companion's tests only: the four characters' companion starts log their
// call (r19, r20) and run the test's action; the shake routine gives r0 as its
// description says.
// None is a translation; the product has the generated placeholders.
#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

namespace {
void stand_in(uint32_t address) {
    flow_test::neighbour_entered(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_11ACD8) { stand_in(0x11ACD8); }  // companion starts of characters 0-3
V60_STAND_IN(sub_11B788) { stand_in(0x11B788); }
V60_STAND_IN(sub_11BBC4) { stand_in(0x11BBC4); }
V60_STAND_IN(sub_11C000) { stand_in(0x11C000); }

// Shake offset of the object r20: r0 = its shake_timer; a non-zero count is
// decremented and stored and r0 = the new count, or, when bit 1 of the new
// count is set, 2 for a count of 4 or more and 1 below.
V60_STAND_IN(sub_11AF3A) {
    flow_test::neighbour_entered(0x11AF3A);
    const uint32_t timer = cpu.r[20] + game::OBJ_SHAKE_TIMER;
    cpu.r[0] = mox_read8(timer);
    if (cpu.r[0] != 0) {
        cpu.r[0] -= 1;
        mox_write8(timer, uint8_t(cpu.r[0]));
        if (cpu.r[0] & 2) cpu.r[0] = cpu.r[0] >= 4 ? 2 : 1;
    }
    V60_RET(0x11AF3A);
}
