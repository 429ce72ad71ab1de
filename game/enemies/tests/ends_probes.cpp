// Probe of the effect burst (stage objects' code, still pending) that state
// 50 calls, for the ends' test program only: it records its call
// (ends_fixture.h) and returns. It is no translation.
#include "game/enemies/tests/ends_fixture.h"
#include "runtime/kit.h"

namespace enemies_test {

std::vector<uint32_t> ends_probes;

void ends_probe_entered(uint32_t address) { ends_probes.push_back(address); }

}  // namespace enemies_test

V60_STAND_IN(sub_11D3F0) {  // the effect burst
    enemies_test::ends_probe_entered(0x11D3F0);
    V60_RET(0x11D3F0);
}
