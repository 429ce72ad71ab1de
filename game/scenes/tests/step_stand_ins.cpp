// Stand-ins of the stage objects still pending that the step scripts call:
// each notes its call (framework_fixture.h) and returns. None is a
// translation; the product has the generated placeholders.
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

namespace {
void noted(uint32_t address) {
    framework_test::record(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_070CF8) { noted(0x070CF8); }
