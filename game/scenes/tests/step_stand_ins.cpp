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

V60_STAND_IN(sub_067FE8) { noted(0x067FE8); }
V60_STAND_IN(sub_069F0A) { noted(0x069F0A); }
V60_STAND_IN(sub_069F5F) { noted(0x069F5F); }
V60_STAND_IN(sub_06A06C) { noted(0x06A06C); }
V60_STAND_IN(sub_06A2C2) { noted(0x06A2C2); }
