// The probes of the companion's tests: the thrown-object start routines that
// 0x092EB0 names in the synthetic set, and an idle player's handler for the
// runs over frames. Each logs its call with r19 and r20 and runs the test's
// action (flow_fixture.h); none is a translation.
#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

namespace {
void probe(uint32_t address) {
    flow_test::neighbour_entered(address);
    V60_RET(address);
}
}  // namespace

V60_ENTRY(sub_0C4000) { probe(0x0C4000); }  // thrown-object starts 0-15
V60_ENTRY(sub_0C4010) { probe(0x0C4010); }
V60_ENTRY(sub_0C4020) { probe(0x0C4020); }
V60_ENTRY(sub_0C4030) { probe(0x0C4030); }
V60_ENTRY(sub_0C4040) { probe(0x0C4040); }
V60_ENTRY(sub_0C4050) { probe(0x0C4050); }
V60_ENTRY(sub_0C4060) { probe(0x0C4060); }
V60_ENTRY(sub_0C4070) { probe(0x0C4070); }
V60_ENTRY(sub_0C4080) { probe(0x0C4080); }
V60_ENTRY(sub_0C4090) { probe(0x0C4090); }
V60_ENTRY(sub_0C40A0) { probe(0x0C40A0); }
V60_ENTRY(sub_0C40B0) { probe(0x0C40B0); }
V60_ENTRY(sub_0C40C0) { probe(0x0C40C0); }
V60_ENTRY(sub_0C40D0) { probe(0x0C40D0); }
V60_ENTRY(sub_0C40E0) { probe(0x0C40E0); }
V60_ENTRY(sub_0C40F0) { probe(0x0C40F0); }
V60_ENTRY(sub_0C4100) { probe(0x0C4100); }  // idle player
