// Stand-ins of the routines still pending that the frame scripts of stages
// 21, 22, 31 and 32 reach: each notes its call (framework_fixture.h). None
// is a translation; the product has the generated placeholders.
#include "game/scenes/tests/event_scripts_fixture.h"
#include "runtime/kit.h"

namespace event_scripts_test {
uint16_t span_object_mixer[3];
}

namespace {
void noted(uint32_t address) {
    framework_test::record(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_06AE5A) { noted(0x06AE5A); }
// The span object's handler notes the mixer priorities it finds.
V60_STAND_IN(sub_06AD7B) {
    for (uint32_t n = 0; n < 3; n++)
        event_scripts_test::span_object_mixer[n] = mox_read16(scenes::MIXER_LAYER_CONTROL + 2 * (n == 2 ? 3 : n));
    noted(0x06AD7B);
}
