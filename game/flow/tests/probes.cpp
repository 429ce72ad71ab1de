// The probes of the flow's tests: a scene script, the initialisers that
// game_over_objects points at in the synthetic set, and a start and a
// per-frame routine for each attract mode entry. Each logs its call and
// runs the test's action (flow_fixture.h); none is a translation.
#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

namespace {
void probe(uint32_t address) {
    flow_test::neighbour_entered(address);
    V60_RET(address);
}
}  // namespace

V60_ENTRY(sub_0C1000) { probe(0x0C1000); }  // game-over object initialisers
V60_ENTRY(sub_0C1040) { probe(0x0C1040); }
V60_ENTRY(sub_0C1080) { probe(0x0C1080); }
V60_ENTRY(sub_0C2000) { probe(0x0C2000); }  // scene script
V60_ENTRY(sub_0C3000) { probe(0x0C3000); }  // attract mode entries: start, per frame
V60_ENTRY(sub_0C3008) { probe(0x0C3008); }
V60_ENTRY(sub_0C3010) { probe(0x0C3010); }
V60_ENTRY(sub_0C3018) { probe(0x0C3018); }
V60_ENTRY(sub_0C3020) { probe(0x0C3020); }
V60_ENTRY(sub_0C3028) { probe(0x0C3028); }
V60_ENTRY(sub_0C3030) { probe(0x0C3030); }
V60_ENTRY(sub_0C3038) { probe(0x0C3038); }
V60_ENTRY(sub_0C3040) { probe(0x0C3040); }
V60_ENTRY(sub_0C3048) { probe(0x0C3048); }
V60_ENTRY(sub_0C3050) { probe(0x0C3050); }
V60_ENTRY(sub_0C3058) { probe(0x0C3058); }
