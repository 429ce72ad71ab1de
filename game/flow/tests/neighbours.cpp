// Stand-ins for the routines of other subsystems that the game flow calls
// and that are still pending, for the flow's tests only: each logs its call
// (flow_fixture.h), runs the test's action and returns. None is a
// translation; the product has the generated placeholders.
#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

namespace {
void stand_in(uint32_t address) {
    flow_test::neighbour_entered(address);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_0665D4) { stand_in(0x0665D4); }  // edge-wave spawner

// The scene starts of scene_table, slots 0-43.
V60_STAND_IN(sub_1026F8) { stand_in(0x1026F8); }
V60_STAND_IN(sub_1026FB) { stand_in(0x1026FB); }
V60_STAND_IN(sub_1026FE) { stand_in(0x1026FE); }
V60_STAND_IN(sub_102701) { stand_in(0x102701); }
V60_STAND_IN(sub_102704) { stand_in(0x102704); }
V60_STAND_IN(sub_102707) { stand_in(0x102707); }
V60_STAND_IN(sub_10270A) { stand_in(0x10270A); }
V60_STAND_IN(sub_10270D) { stand_in(0x10270D); }
V60_STAND_IN(sub_102710) { stand_in(0x102710); }
V60_STAND_IN(sub_102713) { stand_in(0x102713); }
V60_STAND_IN(sub_102716) { stand_in(0x102716); }
V60_STAND_IN(sub_102719) { stand_in(0x102719); }
V60_STAND_IN(sub_10271C) { stand_in(0x10271C); }
V60_STAND_IN(sub_10271F) { stand_in(0x10271F); }
V60_STAND_IN(sub_102722) { stand_in(0x102722); }
V60_STAND_IN(sub_102725) { stand_in(0x102725); }
V60_STAND_IN(sub_102728) { stand_in(0x102728); }
V60_STAND_IN(sub_10272B) { stand_in(0x10272B); }
V60_STAND_IN(sub_10272E) { stand_in(0x10272E); }
V60_STAND_IN(sub_102731) { stand_in(0x102731); }
V60_STAND_IN(sub_102734) { stand_in(0x102734); }
V60_STAND_IN(sub_102737) { stand_in(0x102737); }
V60_STAND_IN(sub_10273A) { stand_in(0x10273A); }
V60_STAND_IN(sub_10273D) { stand_in(0x10273D); }
V60_STAND_IN(sub_102740) { stand_in(0x102740); }
V60_STAND_IN(sub_102743) { stand_in(0x102743); }
V60_STAND_IN(sub_102746) { stand_in(0x102746); }
V60_STAND_IN(sub_102749) { stand_in(0x102749); }
V60_STAND_IN(sub_10274C) { stand_in(0x10274C); }
V60_STAND_IN(sub_10274F) { stand_in(0x10274F); }
V60_STAND_IN(sub_102752) { stand_in(0x102752); }
V60_STAND_IN(sub_102755) { stand_in(0x102755); }
V60_STAND_IN(sub_102758) { stand_in(0x102758); }
V60_STAND_IN(sub_10275B) { stand_in(0x10275B); }
V60_STAND_IN(sub_10275E) { stand_in(0x10275E); }
V60_STAND_IN(sub_102761) { stand_in(0x102761); }
V60_STAND_IN(sub_102764) { stand_in(0x102764); }
V60_STAND_IN(sub_102767) { stand_in(0x102767); }
V60_STAND_IN(sub_10276A) { stand_in(0x10276A); }
V60_STAND_IN(sub_10276D) { stand_in(0x10276D); }
V60_STAND_IN(sub_102770) { stand_in(0x102770); }
V60_STAND_IN(sub_102773) { stand_in(0x102773); }
V60_STAND_IN(sub_102776) { stand_in(0x102776); }
V60_STAND_IN(sub_102779) { stand_in(0x102779); }
