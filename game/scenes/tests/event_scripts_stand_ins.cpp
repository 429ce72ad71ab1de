// Stand-ins of the routines still pending that the frame scripts of stages
// 3, 21, 22, 31 and 32 reach: each notes its call (framework_fixture.h);
// the object set-ups also make r20 an active object with the bare-return
// handler, so that the next allocation takes another record. None is a
// translation; the product has the generated placeholders.
#include "game/scenes/tests/event_scripts_fixture.h"
#include "runtime/kit.h"

namespace event_scripts_test {
uint16_t span_object_mixer[3];
}

namespace {
void made(uint32_t address) {
    framework_test::record(address);
    mox_write16(cpu.r[20] + game::OBJ_FLAGS, 0x8000);
    mox_write32(cpu.r[20] + game::OBJ_HANDLER, event_scripts_test::IDLE_HANDLER);
    V60_RET(address);
}
void noted(uint32_t address) {
    framework_test::record(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_06858C) { made(0x06858C); }
V60_STAND_IN(sub_0685A9) { made(0x0685A9); }
V60_STAND_IN(sub_068679) { made(0x068679); }
V60_STAND_IN(sub_06885C) { made(0x06885C); }
V60_STAND_IN(sub_06AE5A) { noted(0x06AE5A); }
V60_STAND_IN(sub_069F5F) { noted(0x069F5F); }
// The span object's handler notes the mixer priorities it finds.
V60_STAND_IN(sub_06AD7B) {
    for (uint32_t n = 0; n < 3; n++)
        event_scripts_test::span_object_mixer[n] = mox_read16(scenes::MIXER_LAYER_CONTROL + 2 * (n == 2 ? 3 : n));
    noted(0x06AD7B);
}
