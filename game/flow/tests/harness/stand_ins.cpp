// The flow build of tundra_headless: stand-ins for the routines that the
// game flow calls and that are still pending, the scene_table slots past the
// table. None is a translation. Each installs the harness's scene script
// (scenes.cpp), fades in and notes its event.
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

// A scene start at `slot` (a slot past scene_table), noting the scene_index
// the game flow calls it with (still in r0): its script, its trigger list
// (the demo's before it), the fade-in.
void scene_start(uint32_t slot) {
    note("scene", cpu.r[0]);
    mox_write32(SCENE_SCRIPT, HARNESS_SCENE_SCRIPT);
    mox_write32(DEMO_TRIGGER_LIST, 0x00C0FFEE);
    mox_write32(TRIGGER_LIST_POINTER, TRIGGER_LIST);
    V60_CALL(slot, v60_made_return(slot, 1), sub_101B07);
    V60_RET(slot + 1);
}

}  // namespace

// The slots 15-43 past scene_table that have no code of their own (slot 16
// is scene 9's start); slots 0-14 go on at the real scene starts.
V60_STAND_IN(sub_102725) { scene_start(0x102725); }
V60_STAND_IN(sub_10272B) { scene_start(0x10272B); }
V60_STAND_IN(sub_10272E) { scene_start(0x10272E); }
V60_STAND_IN(sub_102731) { scene_start(0x102731); }
V60_STAND_IN(sub_102734) { scene_start(0x102734); }
V60_STAND_IN(sub_102737) { scene_start(0x102737); }
V60_STAND_IN(sub_10273A) { scene_start(0x10273A); }
V60_STAND_IN(sub_10273D) { scene_start(0x10273D); }
V60_STAND_IN(sub_102740) { scene_start(0x102740); }
V60_STAND_IN(sub_102743) { scene_start(0x102743); }
V60_STAND_IN(sub_102746) { scene_start(0x102746); }
V60_STAND_IN(sub_102749) { scene_start(0x102749); }
V60_STAND_IN(sub_10274C) { scene_start(0x10274C); }
V60_STAND_IN(sub_10274F) { scene_start(0x10274F); }
V60_STAND_IN(sub_102752) { scene_start(0x102752); }
V60_STAND_IN(sub_102755) { scene_start(0x102755); }
V60_STAND_IN(sub_102758) { scene_start(0x102758); }
V60_STAND_IN(sub_10275B) { scene_start(0x10275B); }
V60_STAND_IN(sub_10275E) { scene_start(0x10275E); }
V60_STAND_IN(sub_102761) { scene_start(0x102761); }
V60_STAND_IN(sub_102764) { scene_start(0x102764); }
V60_STAND_IN(sub_102767) { scene_start(0x102767); }
V60_STAND_IN(sub_10276A) { scene_start(0x10276A); }
V60_STAND_IN(sub_10276D) { scene_start(0x10276D); }
V60_STAND_IN(sub_102770) { scene_start(0x102770); }
V60_STAND_IN(sub_102773) { scene_start(0x102773); }
V60_STAND_IN(sub_102776) { scene_start(0x102776); }
V60_STAND_IN(sub_102779) { scene_start(0x102779); }
