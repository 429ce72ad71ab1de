// Fighter C's hit requests of the first group: each request from one
// snapshot through fighter_update, as the work RAM it changes by the state
// jump and the reaction state's slot then reached; the fallbacks of an
// emptied vitality and of the class; request 6's throw and its attacker's
// output; request 32's direction; the routines' registers.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_hit_fixture.h"
#include "game/globals.h"
#include "runtime/kit.h"

V60_EXTERN(sub_134D1C);

namespace {

using namespace fighters_c_test;
using guest_test::registers;

// The fixture's zones are the zone test's: carry set just inside each, clear
// on its upper x bound, with the fighter moving.
TEST_F(CHitTest, TheFixturesZonesAreTheZoneTests) {
    for (const zone_box &z : ZONES) {
        for (const bool inside : {true, false}) {
            SCOPED_TRACE(testing::Message() << "step " << int(z.step) << (inside ? " inside" : " outside"));
            SetUp();
            in_zone(z.step, inside);
            mox_write16(F + OBJ_VEL_X, 0x0100);
            fill_canaries();
            cpu.r[20] = F;
            EXPECT_TRUE(call(sub_134D1C).returned());
            EXPECT_EQ(cpu.cy != 0, inside);
        }
    }
}

}  // namespace
