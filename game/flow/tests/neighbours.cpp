// Stand-ins for the routines that the game flow calls and that are still
// pending, for the flow's tests only: the scene_table slots past the table.
// Each logs its call (flow_fixture.h), runs the test's action and returns.
// None is a translation; the product has the generated placeholders.
#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

namespace {
void stand_in(uint32_t address) {
    flow_test::neighbour_entered(address);
    V60_RET(address);
}
}  // namespace

// The slots 15-43 past scene_table that have no code of their own (slot 16
// is scene 9's start); slots 0-14 go on at the real scene starts.
V60_STAND_IN(sub_102725) { stand_in(0x102725); }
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
