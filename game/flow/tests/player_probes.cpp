// The probes of the player pass's tests: the control routines that the
// synthetic control_routine_table points at. Each logs its call and runs the
// test's action (flow_fixture.h); none is a translation.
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
