// Placement: the camera band and window clamps, the bound table lookups on
// the synthetic set's stage_bounds record and on tables laid out here,
// standing a fresh object on walkable ground, and re-anchoring a kept
// object in a new scene.
#include <gtest/gtest.h>

#include "game/objects/tests/objects_fixture.h"
#include "game/objects/tests/stage_map.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_13287B);
V60_EXTERN(sub_1345E3);
V60_EXTERN(sub_134586);
V60_EXTERN(sub_13458F);
V60_EXTERN(sub_13462A);
V60_EXTERN(sub_134648);
V60_EXTERN(sub_13469B);
V60_EXTERN(sub_1346A8);
V60_EXTERN(sub_1346BA);
V60_EXTERN(sub_1346BF);

namespace {

using namespace objects_test;
using namespace stage_test;
using guest_test::put16;
using guest_test::put32;
using guest_test::put8;
using guest_test::registers;

constexpr uint32_t OBJECT = slot(40);

unsigned u8(uint32_t offset) { return mox_read8(OBJECT + offset); }
unsigned u16(uint32_t offset) { return mox_read16(OBJECT + offset); }

class PlacementTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        mox_write32(STAGE_BOUNDS_POINTER, romset_synth::STAGE_BOUNDS_RECORD);
    }
    // Runs a routine on OBJECT, expecting it back with the stack balanced.
    void run(v60_code routine) {
        cpu.r[20] = OBJECT;
        EXPECT_TRUE(call(routine).returned());
    }
};

TEST_F(PlacementTest, TheBandHoldsDepthBetweenCameraY184And247InTheFlatSection) {
    struct row {
        uint8_t section;
        uint16_t camera_y, depth, held;
        uint8_t edge;
    };
    const row cases[] = {
        {5, 0x0F40, 0x0FF8, 0x0FF8, 0x10},  // on the top bound: stays
        {5, 0x0F40, 0x0FF7, 0x0FF8, 0x12},  // one above: raised, bit 1
        {5, 0x0F40, 0x1037, 0x1037, 0x10},  // on the bottom bound: stays
        {5, 0x0F40, 0x1038, 0x1037, 0x11},  // one below: lowered, bit 0
        {4, 0x0F40, 0x0F00, 0x0F00, 0x10},  // another section: nothing
        {5, 0x7F50, 0x7FF0, 0x8047, 0x11},  // signed: the bounds past 0x7FFF lie below it
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.depth);
        mox_write8(SECTION_STATE, c.section);
        mox_write16(CAMERA_Y, c.camera_y);
        stand(OBJECT, 0x1100, c.depth);
        mox_write8(OBJECT + OBJ_EDGE_BITS, 0x10);
        fill_canaries();
        run(sub_1345E3);
        EXPECT_EQ(u16(OBJ_DEPTH_INT), c.held);
        EXPECT_EQ(u16(OBJ_DEPTH), 0x2222u);
        EXPECT_EQ(u8(OBJ_EDGE_BITS), c.edge);
        EXPECT_EQ(changed_registers(), c.section == 5 ? registers{0} : registers{});
        // sub_134586 starts from no edge bits.
        stand(OBJECT, 0x1100, c.depth);
        mox_write8(OBJECT + OBJ_EDGE_BITS, 0xF0);
        run(sub_134586);
        EXPECT_EQ(u16(OBJ_DEPTH_INT), c.held);
        EXPECT_EQ(u8(OBJ_EDGE_BITS), c.edge & 0x0F);
    }
}

TEST_F(PlacementTest, TheWindowHoldsXOnAndBeyondItsBounds) {
    struct row {
        const char *what;
        uint8_t object_class;
        int16_t vel_x;
        uint8_t alternate;
        uint16_t x, held;
        uint8_t edge;
    };
    const row cases[] = {
        {"on the left bound", 0, 0, 0, 0x1030, 0x1030, 8},
        {"right of the left bound", 0, 0, 0, 0x1031, 0x1031, 0},
        {"on the right bound", 0, 0, 0, 0x1110, 0x1110, 4},
        {"left of the right bound", 0, 0, 0, 0x110F, 0x110F, 0},
        {"far left", 0, 0, 0, 0x0F00, 0x1030, 8},
        {"far right, negative as signed", 0, 0, 0, 0x9000, 0x1030, 8},
        {"a classed object standing still", 5, 0, 0, 0x0F00, 0x0F00, 0},
        {"a classed object moving", 5, -3, 0, 0x0F00, 0x1030, 8},
        {"alternate: on the left bound", 0, 0, 1, 0x1010, 0x1010, 8},
        {"alternate: inside", 0, 0, 1, 0x1011, 0x1011, 0},
        {"alternate: on the right bound", 0, 0, 1, 0x1130, 0x1130, 4},
        {"alternate: left of it", 0, 0, 1, 0x112F, 0x112F, 0},
    };
    mox_write16(CAMERA_X, 0x1000);
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        mox_write8(ALTERNATE_STAGE_MODE, c.alternate);
        stand(OBJECT, c.x, 0x1080);
        mox_write8(OBJECT + OBJ_CLASS, c.object_class);
        mox_write16(OBJECT + OBJ_VEL_X, uint16_t(c.vel_x));
        mox_write8(OBJECT + OBJ_EDGE_BITS, 0xF0);
        fill_canaries();
        run(sub_13458F);
        EXPECT_EQ(u16(OBJ_X_INT), c.held);
        EXPECT_EQ(u16(OBJ_X), 0x1111u);  // the fraction stays
        EXPECT_EQ(u8(OBJ_EDGE_BITS), c.edge);
        const bool skipped = c.object_class != 0 && c.vel_x == 0;  // nor held in a band
        EXPECT_EQ(changed_registers(), skipped ? registers{} : registers{0});
    }
}

TEST_F(PlacementTest, AClassedObjectStandingStillIsHeldInDepthOnly) {
    mox_write8(SECTION_STATE, FLAT_SECTION);
    mox_write16(CAMERA_X, 0x1000);
    mox_write16(CAMERA_Y, 0x0F40);
    stand(OBJECT, 0x0F00, 0x0F00);
    mox_write8(OBJECT + OBJ_CLASS, 1);
    run(sub_13458F);
    EXPECT_EQ(u16(OBJ_X_INT), 0x0F00u);
    EXPECT_EQ(u16(OBJ_DEPTH_INT), 0x0FF8u);
    EXPECT_EQ(u8(OBJ_EDGE_BITS), 2u);
}

// The synthetic tables: camera_y_min (flat 0x10; from 0x1200 rising 1/4;
// from 0x1400 falling 1/2 from 0x90; from 0x1500 flat 0x10), camera_y_max
// (flat 0x60; from 0x1300 rising 5/8; from 0x1500 falling 3/16 from 0x100),
// placement_depth (flat 0x10C8; from 0x1100 rising 3/16; from 0x1300 falling
// 1/8 from 0x1100; from 0x1500 flat 0x10C0).
TEST_F(PlacementTest, BoundTablesAreFlatRisingAndFallingSegments) {
    struct row {
        uint16_t x, value;
        uint32_t point;  // index of the point used
    };
    const row cases[] = {
        {0x0800, 0x0010, 0}, {0x11FF, 0x0010, 0}, {0x1200, 0x0010, 1}, {0x1203, 0x0010, 1},
        {0x1300, 0x0050, 1}, {0x13FF, 0x008F, 1}, {0x1401, 0x0090, 2}, {0x1403, 0x008F, 2},
        {0x1480, 0x0050, 2}, {0x1500, 0x0010, 3}, {0xEFFF, 0x0010, 3},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x);
        fill_canaries();
        const uint32_t r6 = cpu.r[6];
        cpu.r[10] = romset_synth::STAGE_BOUNDS_CAMERA_Y_MIN;
        cpu.r[0] = c.x;
        EXPECT_TRUE(call(sub_1346BF).returned());
        EXPECT_EQ(cpu.r[6] & 0xFFFF, c.value);
        EXPECT_EQ(cpu.r[6] >> 16, r6 >> 16);
        EXPECT_EQ(cpu.r[10], romset_synth::STAGE_BOUNDS_CAMERA_Y_MIN + BOUNDS_POINT_SIZE * c.point);
    }
}

TEST_F(PlacementTest, TheSegmentArithmeticIs32BitsOnTheCallersHighHalfword) {
    struct row {
        const char *what;
        uint32_t r0;
        uint16_t x, value;
        int8_t divisor, multiplier;
        uint16_t looked_up;
        uint32_t r0_after;
    };
    const row cases[] = {
        {"below the first point's own x", 0x00000800, 0x1000, 0x0200, 2, 1, 0x7E00, 0x00007C00},
        {"the same below with a high halfword 0xFFFF", 0xFFFF0800, 0x1000, 0x0200, 2, 1, 0xFE00, 0xFFFFFC00},
        {"0x80000000 / -1", 0x80000010, 0x0010, 0x0300, -1, 1, 0x0300, 0x80000000},
        {"a product past 32 bits", 0x40000010, 0x0010, 0x0300, 1, 4, 0x0300, 0x00000000},
        {"a negative product truncated toward 0", 0x00000013, 0x0010, 0x0300, 2, -1, 0x02FF, 0xFFFFFFFF},
        {"flat: r0 untouched", 0xABCD0013, 0x0010, 0x0300, 0, 7, 0x0300, 0xABCD0013},
    };
    constexpr uint32_t TABLE = 0x0E0000;
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        put16(TABLE, c.x);
        put16(TABLE + 2, c.value);
        put8(TABLE + 4, uint8_t(c.divisor));
        put8(TABLE + 5, uint8_t(c.multiplier));
        put16(TABLE + 6, 0xF000);
        fill_canaries();
        cpu.r[10] = TABLE;
        cpu.r[0] = c.r0;
        EXPECT_TRUE(call(sub_1346BF).returned());
        EXPECT_EQ(cpu.r[6] & 0xFFFF, c.looked_up);
        EXPECT_EQ(cpu.r[0], c.r0_after);
        EXPECT_EQ(changed_registers(), c.divisor ? (registers{0, 6, 11, 12}) : (registers{6, 12}));
    }
}

TEST_F(PlacementTest, PlacementDepthAtXKeepsR0sHighHalfword) {
    struct row {
        uint32_t r0;
        uint16_t x, depth;
        uint32_t r0_after;
    };
    const row cases[] = {
        {0xABCD0000, 0x0800, 0x10C8, 0xABCD0800},  // flat: r0's high halfword stays
        {0x00000000, 0x1180, 0x10E0, 24},          // rising: (0x80 x 3) / 16
        {0x00010000, 0x1180, 0x40E0, 0x3018},      // the same with a high halfword 1: 0x10080 x 3 / 16
        {0x00000000, 0x1310, 0x10FE, 0xFFFFFFFE},  // falling: (0x10 x -1) / 8
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " " << c.r0);
        stand(OBJECT, c.x, 0x1000);
        fill_canaries();
        cpu.r[0] = c.r0;
        run(sub_13469B);
        EXPECT_EQ(cpu.r[6] & 0xFFFF, c.depth);
        EXPECT_EQ(cpu.r[0], c.r0_after);
    }
}

TEST_F(PlacementTest, CameraBoundsAtCameraX) {
    mox_write16(CAMERA_X, 0x1380);
    fill_canaries();
    const uint32_t r6 = cpu.r[6], r7 = cpu.r[7];
    EXPECT_TRUE(call(sub_1346A8).returned());
    EXPECT_EQ(cpu.r[7], (r7 & 0xFFFF0000) | 0x00B0);  // 0x60 + (0x80 x 5) / 8
    EXPECT_EQ(cpu.r[6], (r6 & 0xFFFF0000) | 0x0070);  // 0x10 + 0x180 / 4
    EXPECT_EQ(changed_registers(), (registers{0, 6, 7, 10, 11, 12}));
    // sub_1346BA zero-extends camera_x: a camera past 0x7FFF is a large x.
    mox_write16(CAMERA_X, 0x9000);
    cpu.r[10] = romset_synth::STAGE_BOUNDS_PLACEMENT_DEPTH;
    cpu.r[0] = 0xFFFFFFFF;
    EXPECT_TRUE(call(sub_1346BA).returned());
    EXPECT_EQ(cpu.r[6] & 0xFFFF, 0x10C0u);
    EXPECT_EQ(cpu.r[0], 0x9000u);
}

// ---- standing on walkable ground

// The map for the search: floor everywhere, three columns of `value`
// under the footprint of x 0x1184 (columns of 0x117C to 0x118C).
void footprint_of(uint8_t value) {
    fill_ring(FLOOR_CELL);
    for (uint16_t x : {0x117C, 0x1184, 0x118C}) set_column(x, value);
}

TEST_F(PlacementTest, StandingTakesTheFirstWalkableGroundToTheRight) {
    struct row {
        uint8_t cell;
        uint16_t x, ground;
    };
    const row cases[] = {
        {1, 0x1184, 3592}, {143, 0x1184, 4728},                           // walkable: stays
        {0, 0x119C, FLOOR},                                             // three moves of 8
        {144, 0x118C, FLOOR}, {255, 0x118C, FLOOR},                     // one
    };
    for (v60_code entry : {sub_13462A, sub_134648}) {
        for (const row &c : cases) {
            SCOPED_TRACE(testing::Message() << (entry == sub_13462A ? "13462A " : "134648 ") << int(c.cell));
            footprint_of(c.cell);
            stand(OBJECT, 0x1184, 0x1234, 0x0F80);
            mox_write16(OBJECT + OBJ_SAVED_DEPTH, 0x1234);
            mox_write8(OBJECT + OBJ_CONTACT, 0x40);
            fill_canaries();
            cpu.r[0] = 0;  // the lookup's high halfword
            run(entry);
            EXPECT_EQ(u16(OBJ_X_INT), c.x);
            EXPECT_EQ(u16(OBJ_SAVED_X), c.x);
            EXPECT_EQ(u16(OBJ_PREV_X), c.x);
            for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT, OBJ_GROUND}) EXPECT_EQ(u16(at), c.ground) << at;
            // The depth comes from the table at every x the search tries.
            const uint16_t depth = c.x == 0x1184 ? (entry == sub_13462A ? 0x10C8 + (0x84 * 3) / 16 : 0x1234)
                                                 : 0x10C8 + ((c.x - 0x1100) * 3) / 16;
            for (uint32_t at : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH}) EXPECT_EQ(u16(at), depth) << at;
            EXPECT_EQ(u8(OBJ_CONTACT), 1u);
            for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 2 || r == 6 || (r >= 10 && r <= 12)) << r;
        }
    }
}

TEST_F(PlacementTest, StandingInTheFlatSectionTakesTheBandAndTheFloorUnprobed) {
    fill_ring(0);  // nothing walkable, but nothing is probed
    mox_write8(SECTION_STATE, FLAT_SECTION);
    mox_write16(CAMERA_Y, 0x0F40);
    stand(OBJECT, 0x1184, 0x0F00, 0x0F80);
    run(sub_13462A);
    EXPECT_EQ(u16(OBJ_X_INT), 0x1184u);
    for (uint32_t at : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH}) EXPECT_EQ(u16(at), 0x0FF8u) << at;
    for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT, OBJ_GROUND}) EXPECT_EQ(u16(at), FLOOR) << at;
    EXPECT_EQ(u8(OBJ_CONTACT), 3u);  // the band's edge bit 1 and the landing
}

TEST_F(PlacementTest, ARingWithoutWalkableGroundStandsTheObjectAfter8192Moves) {
    fill_ring(0);
    stand(OBJECT, 0x1184, 0x1234, 0x0F80);
    const auto result = (cpu.r[20] = OBJECT, call(sub_134648));
    EXPECT_TRUE(result.returned());
    EXPECT_EQ(u16(OBJ_X_INT), 0x1184u);  // 8192 moves of 8: back where it began
    EXPECT_EQ(u16(OBJ_SAVED_X), 0x1184u);
    EXPECT_EQ(u16(OBJ_PREV_X), 0x1184u);
    for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT, OBJ_GROUND}) EXPECT_EQ(u16(at), MAP_GROUND_BASE) << at;
    EXPECT_EQ(u8(OBJ_CONTACT), 1u);
    EXPECT_GT(result.ticks, 8192u * 40);
}

// ---- re-anchoring

TEST_F(PlacementTest, ReanchoringKeepsTheScreenPosition) {
    fill_ring(FLOOR_CELL);
    mox_write8(STAGE_NUMBER, 3);
    mox_write16(CAMERA_TARGET_X, 0x1100);
    mox_write16(CAMERA_X, 0x1180);
    mox_write16(CAMERA_TARGET_Y, 0x0F00);
    mox_write16(LAYER0_SCROLL_Y, 0x0F20);
    stand(OBJECT, 0x1500, 0x1500);
    mox_write16(OBJECT + OBJ_SAVED_X, 0x1200);
    mox_write16(OBJECT + OBJ_SAVED_DEPTH, 0x0080);
    mox_write16(OBJECT + OBJ_SAVED_HEIGHT, 0x0FF0);
    mox_write16(OBJECT + OBJ_GROUND, 0x1010);
    mox_write16(OBJECT + OBJ_SPRITE_ID, 5);
    mox_write16(OBJECT + OBJ_CONTACT, 0x4242);
    fill_canaries();
    run(sub_13287B);
    EXPECT_EQ(u16(OBJ_X_INT), 0x1280u);
    EXPECT_EQ(u16(OBJ_PREV_X), 0x1280u);
    EXPECT_EQ(u16(OBJ_DEPTH_INT), 0x10B0u);  // 0x80 + 0x1010 - 0xF00 + 0xF20
    EXPECT_EQ(u16(OBJ_PREV_DEPTH), 0x10B0u);
    for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}) EXPECT_EQ(u16(at), 0x0FE0u) << at;
    EXPECT_EQ(u16(OBJ_GROUND), FLOOR);
    EXPECT_EQ(u16(OBJ_PREV_GROUND), FLOOR);
    EXPECT_EQ(u16(OBJ_SAVED_X), 0x1200u);  // kept off stage 21
    EXPECT_EQ(u16(OBJ_SAVED_DEPTH), 0x0080u);
    EXPECT_EQ(u16(OBJ_CONTACT), 0x4242u);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * 5);
    EXPECT_EQ(int16_t(u16(OBJ_BOX_LEFT)), 0x1280 + int8_t(mox_read8(SPRITE_FRAME_TABLE + 16 * 5 + 12)));
    EXPECT_EQ(changed_registers(), (registers{0, 2, 3, 4}));
}

TEST_F(PlacementTest, ReanchoringOnStage21RunsTheTerrainStepFrom4304And4328) {
    // A wall column at x 4360-4367 and, under the footprint of x 4304, a wall
    // row at depth 4336-4343.
    fill_ring(FLOOR_CELL);
    set_column(4360, 40);
    for (uint16_t x : {4296, 4304, 4312}) mox_write8(cell_at(x, 4336), 40);
    mox_write8(STAGE_NUMBER, 21);
    mox_write16(CAMERA_TARGET_X, 0x1000);
    mox_write16(CAMERA_X, 0x1000);
    mox_write16(CAMERA_TARGET_Y, 0x0F00);
    mox_write16(LAYER0_SCROLL_Y, 0x0F00);
    stand(OBJECT, 0x1500, 0x1500);
    mox_write16(OBJECT + OBJ_SAVED_X, 4364);
    mox_write16(OBJECT + OBJ_SAVED_DEPTH, 4340 - 0x1010);
    mox_write16(OBJECT + OBJ_SAVED_HEIGHT, 0x1010);
    mox_write16(OBJECT + OBJ_GROUND, 0x1010);
    mox_write16(OBJECT + OBJ_CONTACT, 0x4242);
    mox_write8(OBJECT + OBJ_EDGE_BITS, 0x0C);
    fill_canaries();
    run(sub_13287B);
    // Depth 4340 came down from 4328 into the wall row: pushed to 4335.
    // x 4364 came right from 4304 into the wall column: pushed to 4359, then
    // 4351, where the footprint (4343-4359) is clear, and lands.
    for (uint32_t at : {OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X}) EXPECT_EQ(u16(at), 4351u) << at;
    for (uint32_t at : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH}) EXPECT_EQ(u16(at), 4335u) << at;
    for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}) EXPECT_EQ(u16(at), FLOOR) << at;
    EXPECT_EQ(u16(OBJ_X), 0xFFFFu);
    EXPECT_EQ(u8(OBJ_CONTACT), 0x85u);
    EXPECT_EQ(u8(OBJ_PREV_CONTACT), 0u);
    EXPECT_EQ(u8(OBJ_EDGE_BITS), 0u);
    EXPECT_EQ(u16(OBJ_STEP_HEIGHT), FLOOR - ground_of(40));
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 4, 10, 11}));
}

}  // namespace
