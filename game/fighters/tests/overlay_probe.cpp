// A probe of the overlay effect on a hit object, still pending, for the test
// programs only: it records its call (fighter_fixture.h) and, when its rule
// would start the effect (r7's low byte not negative, the object not yet in
// the effect's state: 57 below slot 8, else 49), a second record at the
// effect's handler address 0x11C948. It leaves r6, r7, r10, r11 and r19
// changed, as the routine may. It is no translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// Overlay effect on the object r20 by the entry in r7's low byte: recorded.
V60_STAND_IN(sub_11C87B) {
    probe_entered(0x11C87B);
    const uint8_t effect_state = mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER) < 8 ? 57 : 49;
    if (!(cpu.r[7] & 0x80) && mox_read8(cpu.r[20] + OBJ_STATE) != effect_state) probe_entered(0x11C948);
    for (unsigned n : {6u, 7u, 10u, 11u, 19u}) cpu.r[n] = 0x0E000000u | n;
    V60_RET(0x11C87B);
}
