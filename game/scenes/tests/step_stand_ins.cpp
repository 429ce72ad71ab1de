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

V60_STAND_IN(sub_067E56) { noted(0x067E56); }
V60_STAND_IN(sub_067E62) { noted(0x067E62); }
V60_STAND_IN(sub_067FE8) { noted(0x067FE8); }
V60_STAND_IN(sub_068A33) { noted(0x068A33); }
V60_STAND_IN(sub_0692E6) { noted(0x0692E6); }
V60_STAND_IN(sub_069F0A) { noted(0x069F0A); }
V60_STAND_IN(sub_069F5F) { noted(0x069F5F); }
V60_STAND_IN(sub_06A06C) { noted(0x06A06C); }
V60_STAND_IN(sub_06A2C2) { noted(0x06A2C2); }
V60_STAND_IN(sub_06B464) { noted(0x06B464); }
V60_STAND_IN(sub_06B4DE) { noted(0x06B4DE); }
V60_STAND_IN(sub_070CF8) { noted(0x070CF8); }
