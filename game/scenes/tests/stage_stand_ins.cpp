// Stand-ins of the routines still pending that the stage set-up and the
// stage scene starts call: each notes its call (framework_fixture.h) and
// returns. None is a translation; the product has the generated
// placeholders.
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

namespace {
void noted(uint32_t address) {
    framework_test::record(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_069F16) { noted(0x069F16); }
V60_STAND_IN(sub_069F5F) { noted(0x069F5F); }
