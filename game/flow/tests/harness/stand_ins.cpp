// The flow build of tundra_headless: stand-ins for the routines of other
// subsystems that the game flow calls and that are still pending. None is a
// translation. The scene starts install the harness's scene script
// (scenes.cpp) and fade in. Each notes its event.
#include <cstdio>

#include "game/flow/flow.h"
#include "game/flow/tests/harness/harness.h"
#include "runtime/kit.h"

using namespace flow;
using namespace harness;

V60_EXTERN(sub_101B07);  // fade-in

namespace {

void note(const char *event, uint32_t value) {
    std::fprintf(stderr, "[flow] %s %X at frame %llu %llu\n", event, value, (unsigned long long)cpu.frames,
                 (unsigned long long)mox_board.frame);
}

void stand_in(uint32_t address) { V60_RET(address); }

// A scene start: its script, its trigger list (the demo's before it), the fade-in.
void scene_start(unsigned scene) {
    const uint32_t slot = SCENE_TABLE + 3 * scene;
    note("scene", scene);
    mox_write32(SCENE_SCRIPT, HARNESS_SCENE_SCRIPT);
    mox_write32(DEMO_TRIGGER_LIST, 0x00C0FFEE);
    mox_write32(TRIGGER_LIST_POINTER, TRIGGER_LIST);
    mox_write16(SCENE_STEPS, 0);
    mox_write16(SCENE_PHASE, 0);
    V60_CALL(slot, v60_made_return(slot, 1), sub_101B07);
    V60_RET(slot + 1);
}

}  // namespace

V60_STAND_IN(sub_0665D4) { stand_in(0x0665D4); }  // edge-wave spawner

// The scene starts of scene_table, slots 0-43.
V60_STAND_IN(sub_1026F8) { scene_start(0); }
V60_STAND_IN(sub_1026FB) { scene_start(1); }
V60_STAND_IN(sub_1026FE) { scene_start(2); }
V60_STAND_IN(sub_102701) { scene_start(3); }
V60_STAND_IN(sub_102704) { scene_start(4); }
V60_STAND_IN(sub_102707) { scene_start(5); }
V60_STAND_IN(sub_10270A) { scene_start(6); }
V60_STAND_IN(sub_10270D) { scene_start(7); }
V60_STAND_IN(sub_102710) { scene_start(8); }
V60_STAND_IN(sub_102713) { scene_start(9); }
V60_STAND_IN(sub_102716) { scene_start(10); }
V60_STAND_IN(sub_102719) { scene_start(11); }
V60_STAND_IN(sub_10271C) { scene_start(12); }
V60_STAND_IN(sub_10271F) { scene_start(13); }
V60_STAND_IN(sub_102722) { scene_start(14); }
V60_STAND_IN(sub_102725) { scene_start(15); }
V60_STAND_IN(sub_102728) { scene_start(16); }
V60_STAND_IN(sub_10272B) { scene_start(17); }
V60_STAND_IN(sub_10272E) { scene_start(18); }
V60_STAND_IN(sub_102731) { scene_start(19); }
V60_STAND_IN(sub_102734) { scene_start(20); }
V60_STAND_IN(sub_102737) { scene_start(21); }
V60_STAND_IN(sub_10273A) { scene_start(22); }
V60_STAND_IN(sub_10273D) { scene_start(23); }
V60_STAND_IN(sub_102740) { scene_start(24); }
V60_STAND_IN(sub_102743) { scene_start(25); }
V60_STAND_IN(sub_102746) { scene_start(26); }
V60_STAND_IN(sub_102749) { scene_start(27); }
V60_STAND_IN(sub_10274C) { scene_start(28); }
V60_STAND_IN(sub_10274F) { scene_start(29); }
V60_STAND_IN(sub_102752) { scene_start(30); }
V60_STAND_IN(sub_102755) { scene_start(31); }
V60_STAND_IN(sub_102758) { scene_start(32); }
V60_STAND_IN(sub_10275B) { scene_start(33); }
V60_STAND_IN(sub_10275E) { scene_start(34); }
V60_STAND_IN(sub_102761) { scene_start(35); }
V60_STAND_IN(sub_102764) { scene_start(36); }
V60_STAND_IN(sub_102767) { scene_start(37); }
V60_STAND_IN(sub_10276A) { scene_start(38); }
V60_STAND_IN(sub_10276D) { scene_start(39); }
V60_STAND_IN(sub_102770) { scene_start(40); }
V60_STAND_IN(sub_102773) { scene_start(41); }
V60_STAND_IN(sub_102776) { scene_start(42); }
V60_STAND_IN(sub_102779) { scene_start(43); }
