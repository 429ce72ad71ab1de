// The screen clamp: x kept from camera_x - 80 to camera_x + 400 by signed
// halfword compares, the integer half alone written, nothing while a
// screen-wide attack runs; r0 the only register changed.
#include <gtest/gtest.h>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

// Runs the clamp over a table of camera and x positions, each from a fresh SetUp, and compares x,
// the ticks, the registers and RAM. The tick count tells apart rows that leave the same x.
V60_EXTERN(sub_072410);

namespace {

using namespace enemies_test;

class ClampTest : public EnemyTest {};

struct clamp_case {
    const char *name;
    uint16_t camera, x, expected;
    uint8_t owner;
    uint64_t ticks;
};

TEST_F(ClampTest, XIsKeptNearTheScreen) {
    // Signed rows: camera 0x0020 gives a left limit of 32 - 80 = -48 (0xFFD0). x 16 stays, where
    // an unsigned compare would raise it; x 0xFF00 (-256) becomes 0xFFD0.
    const clamp_case cases[] = {
        {"100 left of the screen", 0x1000, 0x1000 - 100, 0x1000 - 80, 0, 8},
        {"80 left: written as it is", 0x1000, 0x1000 - 80, 0x1000 - 80, 0, 8},
        {"79 left: inside", 0x1000, 0x1000 - 79, 0x1000 - 79, 0, 10},
        {"399 right: inside", 0x1000, 0x1000 + 399, 0x1000 + 399, 0, 10},
        {"400 right: written as it is", 0x1000, 0x1000 + 400, 0x1000 + 400, 0, 11},
        {"450 right", 0x1000, 0x1000 + 450, 0x1000 + 400, 0, 11},
        {"signed: the left limit below 0", 0x0020, 0x0010, 0x0010, 0, 10},
        {"signed: x below 0 past a negative limit", 0x0020, 0xFF00, 0xFFD0, 0, 8},
        {"a screen-wide attack runs", 0x1000, 0x1000 - 100, 0x1000 - 100, 1, 3},
        {"a screen-wide attack runs, far right", 0x1000, 0x1000 + 450, 0x1000 + 450, 3, 3},
    };
    for (const clamp_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write16(CAMERA_X, c.camera);
        mox_write8(SCREEN_ATTACK_OWNER, c.owner);
        mox_write16(ENEMY + OBJ_X_INT, c.x);
        // A pattern in the other half of x, so that a write of the whole word would show.
        mox_write16(ENEMY + OBJ_X, 0x8001);
        enemy_registers();
        const auto run = call(sub_072410);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, c.ticks);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_X_INT), c.expected);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_X), 0x8001);
        const bool reads_camera = c.owner == 0;
        EXPECT_EQ(changed_registers(), reads_camera ? guest_test::registers{0} : guest_test::registers{});
        // A write of the same value leaves no change in RAM, so the rows exactly at a limit pass
        // here too; their 8 or 11 ticks against 10 show the write.
        if (c.expected == c.x) {
            EXPECT_EQ(ram_changes(), guest_test::changes{});
        }
    }
}

}  // namespace
