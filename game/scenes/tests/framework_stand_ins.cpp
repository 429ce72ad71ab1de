// Stand-ins of the scene starts, still pending, for the framework tests:
// each notes its call (framework_fixture.h) and returns. None is a
// translation; the product has the generated placeholders.
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

namespace {
void start(uint32_t address) {
    framework_test::record(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_102B2B) { start(0x102B2B); }
V60_STAND_IN(sub_102C01) { start(0x102C01); }
V60_STAND_IN(sub_102F6A) { start(0x102F6A); }
V60_STAND_IN(sub_1030DA) { start(0x1030DA); }
V60_STAND_IN(sub_103264) { start(0x103264); }
V60_STAND_IN(sub_103373) { start(0x103373); }
V60_STAND_IN(sub_103604) { start(0x103604); }
V60_STAND_IN(sub_1036DA) { start(0x1036DA); }
V60_STAND_IN(sub_1034AD) { start(0x1034AD); }
V60_STAND_IN(sub_0630DC) { start(0x0630DC); }
