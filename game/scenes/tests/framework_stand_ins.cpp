// Stand-ins of the routines still pending that the scene starts call, for
// the framework tests: each notes its call (framework_fixture.h) and
// returns. None is a translation; the product has the generated
// placeholders.
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

namespace {
void start(uint32_t address) {
    framework_test::record(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_135998) { start(0x135998); }  // the span window
