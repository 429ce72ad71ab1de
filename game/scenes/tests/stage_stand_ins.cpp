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

V60_STAND_IN(sub_067E4A) { noted(0x067E4A); }
V60_STAND_IN(sub_068A3D) { noted(0x068A3D); }
V60_STAND_IN(sub_0699AE) { noted(0x0699AE); }
V60_STAND_IN(sub_069CC4) { noted(0x069CC4); }
V60_STAND_IN(sub_069F16) { noted(0x069F16); }
V60_STAND_IN(sub_069F5F) { noted(0x069F5F); }
V60_STAND_IN(sub_06A76E) { noted(0x06A76E); }
V60_STAND_IN(sub_06AAC1) { noted(0x06AAC1); }
V60_STAND_IN(sub_06ABD8) { noted(0x06ABD8); }
V60_STAND_IN(sub_06B257) { noted(0x06B257); }
V60_STAND_IN(sub_06B31D) { noted(0x06B31D); }
V60_STAND_IN(sub_06B593) { noted(0x06B593); }
