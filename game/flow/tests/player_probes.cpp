// The probes of the player pass's tests: the control routines that the
// synthetic control_routine_table points at, and stand-ins of the pending
// carousel and selection routines the supervisor calls. Each logs its call
// and runs the test's action (flow_fixture.h); none is a translation.
#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

namespace {
void probe(uint32_t address) {
    flow_test::neighbour_entered(address);
    V60_RET(address);
}
}  // namespace

V60_ENTRY(sub_0C4000) { probe(0x0C4000); }  // control routines 0-3
V60_ENTRY(sub_0C4010) { probe(0x0C4010); }
V60_ENTRY(sub_0C4020) { probe(0x0C4020); }
V60_ENTRY(sub_0C4030) { probe(0x0C4030); }

V60_STAND_IN(sub_063D8D) { probe(0x063D8D); }  // free carousel record
V60_STAND_IN(sub_063DB5) { probe(0x063DB5); }  // carousel record set-up
V60_STAND_IN(sub_064550) { probe(0x064550); }  // in-game selection start
