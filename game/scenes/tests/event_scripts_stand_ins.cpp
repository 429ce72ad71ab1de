// Stand-ins of the routines still pending that the frame scripts of stages
// 21, 22, 31 and 32 reach: each notes its call (framework_fixture.h). None
// is a translation; the product has the generated placeholders.
#include "game/scenes/tests/event_scripts_fixture.h"
#include "runtime/kit.h"

namespace {
void noted(uint32_t address) {
    framework_test::record(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_069F5F) { noted(0x069F5F); }
