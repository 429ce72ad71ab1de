// The ground probe and the terrain step on fixture maps: landing, the air,
// walls in x and in depth, the flat-floor section, and the push-backs that
// could never leave higher ground.
#include <gtest/gtest.h>

#include "game/objects/tests/objects_fixture.h"
#include "game/objects/tests/stage_map.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1346E8);
V60_EXTERN(sub_134781);

namespace {

using namespace objects_test;
using namespace stage_test;
using guest_test::registers;

constexpr uint32_t OBJECT = slot(130);
constexpr uint8_t WALL = 60;  // ground 0x0FE0, 32 above the floor

unsigned u8(uint32_t offset) { return mox_read8(OBJECT + offset); }
unsigned u16(uint32_t offset) { return mox_read16(OBJECT + offset); }

class TerrainTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        fill_ring(FLOOR_CELL);
    }
    // The probe from left x to right x at depth; the ground found.
    uint16_t probe(uint16_t left, uint16_t right, uint16_t depth) {
        fill_canaries();
        const uint32_t r1 = cpu.r[1];
        cpu.r[0] = left;
        cpu.r[2] = right;
        cpu.r[1] = (r1 & 0xFFFF0000) | depth;
        EXPECT_TRUE(call(sub_134781).returned());
        EXPECT_EQ(cpu.r[1] >> 16, r1 >> 16);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 10, 11}));
        return uint16_t(cpu.r[1]);
    }
    // The terrain step on OBJECT, coming from (prev_x, prev_depth).
    void step(uint16_t prev_x, uint16_t prev_depth) {
        mox_write16(OBJECT + OBJ_PREV_X, prev_x);
        mox_write16(OBJECT + OBJ_PREV_DEPTH, prev_depth);
        fill_canaries();
        cpu.r[20] = OBJECT;
        EXPECT_TRUE(call(sub_1346E8).returned());
    }
};

TEST_F(TerrainTest, TheProbeTakesTheHighestGroundUnderTheFootprint) {
    mox_write8(cell_at(0x10F8, 0x1080), 70);
    mox_write8(cell_at(0x1100, 0x1080), 62);
    mox_write8(cell_at(0x1108, 0x1080), 66);
    mox_write8(cell_at(0x1110, 0x1080), 1);     // right of the footprint
    mox_write8(cell_at(0x1100, 0x1088), 2);     // the next row
    EXPECT_EQ(probe(0x10F8, 0x1108, 0x1087), ground_of(62));
    EXPECT_EQ(probe(0x1100, 0x1100, 0x1080), ground_of(62));  // one column
    EXPECT_EQ(probe(0x10F8, 0x10FF, 0x1080), ground_of(70));  // the column of 0x10F8 only
    fill_ring(255);
    EXPECT_EQ(probe(0x10F8, 0x1108, 0x1080), 5624u);
}

TEST_F(TerrainTest, AFootprintAcrossTheRingsEndWalksRoundIt) {
    fill_ring(200);
    mox_write8(cell_at(3744, 0x1000), 50);             // column 0
    mox_write8(cell_at(3744 + 8 * 64, 0x1000), 10);    // column 64
    mox_write8(cell_at(3744 + 8 * 4, 0x1000), 5);      // column 4
    // Columns 127, 0 and 1: across the end.
    EXPECT_EQ(probe(3744 + 8 * 127, 3744 + 8 * 129, 0x1000), ground_of(50));
    // Left column 5, right column 3: the long way, every column but 4.
    EXPECT_EQ(probe(3744 + 8 * 5, 3744 + 8 * 3, 0x1000), ground_of(10));
    // Depth below 4096 wraps to the last rows.
    mox_write8(STAGE_MAP_RING + 64 * 70 + 63, 7);
    EXPECT_EQ(probe(3744 + 8 * 70, 3744 + 8 * 70, 0x0FF8), ground_of(7));
}

TEST_F(TerrainTest, LandingAndTheAir) {
    struct row {
        const char *what;
        uint16_t height, landed;
        uint8_t contact;
        int16_t vel_height;
    };
    const row cases[] = {
        {"below the floor: lands", 0x1004, 0x1000, 0x09, 0},
        {"on the floor: lands", 0x1000, 0x1000, 0x09, 0},
        {"above it: in the air", 0x0F00, 0x0F00, 0x08, 0x0300},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        stand(OBJECT, 0x1100, 0x1080, c.height);
        mox_write8(OBJECT + OBJ_CONTACT, 0x40);
        mox_write8(OBJECT + OBJ_EDGE_BITS, 0x08);
        mox_write16(OBJECT + OBJ_GROUND, 0x0FF0);
        mox_write16(OBJECT + OBJ_VEL_HEIGHT, 0x0300);
        mox_write16(OBJECT + OBJ_STEP_HEIGHT, 0x5555);
        step(0x1100, 0x1080);
        EXPECT_EQ(u16(OBJ_HEIGHT_INT), c.landed);
        EXPECT_EQ(u16(OBJ_HEIGHT), 0x3333u);
        EXPECT_EQ(u16(OBJ_GROUND), FLOOR);
        EXPECT_EQ(u16(OBJ_PREV_GROUND), 0x0FF0u);
        EXPECT_EQ(u8(OBJ_CONTACT), c.contact);
        EXPECT_EQ(u8(OBJ_PREV_CONTACT), 0x40u);
        EXPECT_EQ(int16_t(u16(OBJ_VEL_HEIGHT)), c.vel_height);
        EXPECT_EQ(u16(OBJ_STEP_HEIGHT), 0u);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 10, 11}));
    }
}

TEST_F(TerrainTest, WallsInXPushTheFootprintToTheCellEdge) {
    struct row {
        const char *what;
        uint16_t wall_x, prev_x, x;
        int16_t vel_x;
        uint16_t pushed, fraction;
        uint8_t contact;
    };
    const row cases[] = {
        {"moving left", 0x10F0, 0x1105, 0x10FD, -0x80, (0x10FD & ~7) + 8, 0x0000, 0x09},
        {"moving right", 0x1110, 0x1100, 0x1109, 0x80, (0x1109 & ~7) - 1, 0xFFFF, 0x05},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        fill_ring(FLOOR_CELL);
        set_column(c.wall_x, WALL);
        stand(OBJECT, c.x, 0x1080);
        mox_write16(OBJECT + OBJ_VEL_X, uint16_t(c.vel_x));
        step(c.prev_x, 0x1080);
        EXPECT_EQ(u16(OBJ_X_INT), c.pushed);
        EXPECT_EQ(u16(OBJ_X), c.fraction);
        EXPECT_EQ(u8(OBJ_CONTACT), c.contact);
        EXPECT_EQ(int16_t(u16(OBJ_VEL_X)), c.vel_x);
        EXPECT_EQ(u16(OBJ_STEP_HEIGHT), FLOOR - ground_of(WALL));
        EXPECT_EQ(u16(OBJ_HEIGHT_INT), FLOOR);
        EXPECT_EQ(u16(OBJ_DEPTH_INT), 0x1080u);
    }
}

TEST_F(TerrainTest, WallsInDepthPushTheDepthAndWriteTheXFraction) {
    struct row {
        const char *what;
        uint16_t wall_depth, prev_depth, depth, pushed, fraction;
        uint8_t contact;
    };
    const row cases[] = {
        {"moving up the screen", 0x1080, 0x1090, 0x1086, 0x1088, 0x0000, 0x41},
        {"moving down the screen", 0x1088, 0x1080, 0x108A, 0x1087, 0xFFFF, 0x81},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        fill_ring(FLOOR_CELL);
        set_row(c.wall_depth, WALL);
        stand(OBJECT, 0x1100, c.depth);
        mox_write16(OBJECT + OBJ_VEL_DEPTH, 0x0123);
        step(0x1100, c.prev_depth);
        EXPECT_EQ(u16(OBJ_DEPTH_INT), c.pushed);
        EXPECT_EQ(u16(OBJ_DEPTH), 0x2222u);  // the depth's own fraction stays
        EXPECT_EQ(u16(OBJ_X), c.fraction);
        EXPECT_EQ(u16(OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(u8(OBJ_CONTACT), c.contact);
        EXPECT_EQ(u16(OBJ_X_INT), 0x1100u);
    }
}

TEST_F(TerrainTest, TheFlatSectionLandsAt0x1000WithoutAProbe) {
    fill_ring(0);
    mox_write8(SECTION_STATE, FLAT_SECTION);
    stand(OBJECT, 0x1100, 0x1080, 0x1008);
    mox_write16(OBJECT + OBJ_GROUND, 0x1234);
    mox_write8(OBJECT + OBJ_EDGE_BITS, 0x02);
    step(0x1100, 0x1080);
    EXPECT_EQ(u16(OBJ_HEIGHT_INT), FLOOR);
    EXPECT_EQ(u16(OBJ_GROUND), FLOOR);
    EXPECT_EQ(u16(OBJ_PREV_GROUND), 0x1234u);
    EXPECT_EQ(u8(OBJ_CONTACT), 0x03u);
    EXPECT_EQ(changed_registers(), (registers{1}));
    // In the air nothing more happens: the ground keeps its value.
    stand(OBJECT, 0x1100, 0x1080, 0x0FFF);
    mox_write16(OBJECT + OBJ_GROUND, 0x1234);
    step(0x1100, 0x1080);
    EXPECT_EQ(u16(OBJ_HEIGHT_INT), 0x0FFFu);
    EXPECT_EQ(u16(OBJ_GROUND), 0x1234u);
    EXPECT_TRUE(changed_registers().empty());
}

// ---- push-backs that cannot leave higher ground: the object lands on the
// ground probed where the pass gives up.

TEST_F(TerrainTest, ADepthPassSittingOnPrevDepthLands) {
    // Another routine wrote ground 0x1040: the floor is higher than it
    // everywhere, and the depth has not moved.
    stand(OBJECT, 0x1100, 0x1080, 0x1040);
    mox_write16(OBJECT + OBJ_GROUND, 0x1040);
    step(0x1100, 0x1080);
    EXPECT_EQ(u16(OBJ_HEIGHT_INT), FLOOR);
    EXPECT_EQ(u16(OBJ_GROUND), FLOOR);
    EXPECT_EQ(u16(OBJ_DEPTH_INT), 0x1080u);
    EXPECT_EQ(u8(OBJ_CONTACT), 0x01u);
}

TEST_F(TerrainTest, ADepthPassCaughtAroundPrevDepthLandsAfter16Repeats) {
    // From 0x1087 down past 0x1084 to 0x107F, then round 0x1080, 0x1088,
    // 0x1087, 0x107F: the sixteenth probe after the crossing is at 0x1087.
    stand(OBJECT, 0x1100, 0x1087, 0x1040);
    mox_write16(OBJECT + OBJ_GROUND, 0x1040);
    step(0x1100, 0x1084);
    EXPECT_EQ(u16(OBJ_DEPTH_INT), 0x1087u);
    EXPECT_EQ(u16(OBJ_X), 0xFFFFu);
    EXPECT_EQ(u16(OBJ_HEIGHT_INT), FLOOR);
    EXPECT_EQ(u16(OBJ_GROUND), FLOOR);
    EXPECT_EQ(u8(OBJ_CONTACT), 0xC1u);
}

TEST_F(TerrainTest, AnXPassCaughtBetweenTwoWallsLandsAfter16Repeats) {
    // Footprint x - 16 to x + 1; walls at 0x10E0-0x10E7 and 0x1100-0x1107.
    // From 0x10EC the pushes go 0x10EF, 0x10F7, across 0x10F8 to 0x10FF,
    // then between 0x10F7 and 0x10FF for ever; the sixteenth probe after the
    // crossing is at 0x10F7, on the wall's ground.
    set_column(0x10E0, WALL);
    set_column(0x1100, WALL);
    stand(OBJECT, 0x10EC, 0x1080);
    mox_write16(OBJECT + OBJ_PROBE_RIGHT, 0xF001);
    step(0x10F8, 0x1080);
    EXPECT_EQ(u16(OBJ_X_INT), 0x10F7u);
    EXPECT_EQ(u16(OBJ_X), 0xFFFFu);
    EXPECT_EQ(u16(OBJ_HEIGHT_INT), ground_of(WALL));
    EXPECT_EQ(u16(OBJ_GROUND), ground_of(WALL));
    EXPECT_EQ(u16(OBJ_STEP_HEIGHT), FLOOR - ground_of(WALL));
    EXPECT_EQ(u8(OBJ_CONTACT), 0x0Du);
}

}  // namespace
