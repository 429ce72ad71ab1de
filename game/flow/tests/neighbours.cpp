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

// The scene starts that scene_table's slots 0-14 go on at, and the slots
// 15-43 past the table (slot 16 is scene 9's start).
V60_STAND_IN(sub_0630DC) { stand_in(0x0630DC); }
V60_STAND_IN(sub_102B2B) { stand_in(0x102B2B); }
V60_STAND_IN(sub_102C01) { stand_in(0x102C01); }
V60_STAND_IN(sub_102F6A) { stand_in(0x102F6A); }
V60_STAND_IN(sub_1030DA) { stand_in(0x1030DA); }
V60_STAND_IN(sub_103264) { stand_in(0x103264); }
V60_STAND_IN(sub_103373) { stand_in(0x103373); }
V60_STAND_IN(sub_1034AD) { stand_in(0x1034AD); }
V60_STAND_IN(sub_103604) { stand_in(0x103604); }
V60_STAND_IN(sub_1036DA) { stand_in(0x1036DA); }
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
