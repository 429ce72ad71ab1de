// The stage build of tundra_headless on the synthetic set: a walker with its
// shadow crosses a height map (stage_harness/harness.h), drops onto a lower
// strip and is stopped by a wall; a scene clear carries it into the next
// scene, where it walks on to the next wall. The dumps before and after the
// clear hold what the descriptions make of it, worked out here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "game/objects/objects.h"
#include "game/objects/tests/stage_harness/harness.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace objects;
using namespace stage_harness;

std::string temp(const std::string &name) { return program_run::temp_path("stage_headless_" + name); }

struct dump : program_run::memory_dump {
    int status;
    std::string err;
};

// The work RAM at board frame `frame` of a run of 600 frames.
dump run_to(unsigned frame) {
    const std::string name = std::to_string(frame), dumps = temp(name + "_dumps");
    mkdir(dumps.c_str(), 0755);
    const program_run::result r = program_run::run(std::string(STAGE_PROGRAM) + " --rom " + program_run::synthetic_set_folder() +
                                                       " --frames 600 --dump-frame " + name + " --dump-dir " + dumps,
                                                   temp(name + "_stdout"), temp(name + "_stderr"));
    return {program_run::read_dump(dumps + "/work_ram.bin"), r.status, r.err};
}

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }
constexpr uint32_t WALKER_AT = slot(WALKER_SLOT), SHADOW_AT = slot(WALKER_SLOT + 1), MOVER_AT = slot(MOVER_SLOT);

// Against a wall at wall_x from ground `ground`: the right push leaves the
// footprint (x - 8 to x + 8) just left of the wall, fraction 0xFFFF, and the
// object lands (contact bits 2 and 0); the shadow follows with its depth on
// the ground line, ((h - g) >> 2) + g + saved depth - 0x1006 with h = g.
void expect_at_wall(const dump &d, uint16_t wall_x, uint16_t ground, uint16_t camera_x) {
    const uint16_t x = uint16_t(wall_x - 9);
    EXPECT_EQ(d.u32(WALKER_AT + OBJ_HANDLER), WALKER);
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_X_INT), x);
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_X), 0xFFFFu);
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_DEPTH_INT), START_DEPTH);
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_HEIGHT_INT), ground);
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_GROUND), ground);
    EXPECT_EQ(d.u8(WALKER_AT + OBJ_CONTACT), 0x05u);
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_STEP_HEIGHT), uint16_t(ground - WALL_GROUND));
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_FLAGS), 0x8410u);
    EXPECT_EQ(d.u16(WALKER_AT + OBJ_SCREEN_X), uint16_t(x - camera_x));
    const uint16_t shadow_depth = uint16_t(ground + START_DEPTH - 0x1006);
    EXPECT_EQ(d.u16(SHADOW_AT + OBJ_FLAGS), 0x8400u);
    EXPECT_EQ(d.u32(SHADOW_AT + OBJ_HANDLER), DEFAULT_TASK2);
    EXPECT_EQ(d.u16(SHADOW_AT + OBJ_X_INT), x);
    EXPECT_EQ(d.u16(SHADOW_AT + OBJ_DEPTH_INT), shadow_depth);
    EXPECT_EQ(d.u16(SHADOW_AT + OBJ_SCREEN_X), uint16_t(x - camera_x));
    EXPECT_EQ(d.u16(SHADOW_AT + OBJ_SCREEN_Y), uint16_t(shadow_depth - CAMERA_Y0));
    EXPECT_EQ(d.u8(SHADOW_AT + OBJ_DRAW_KIND), 2u);
    EXPECT_EQ(d.u16(SHADOW_AT + OBJ_ZOOM), 16u);
}

TEST(ObjectsStageHeadless, TheWalkerMeetsTheFirstWallBeforeTheSceneClear) {
    const dump d = run_to(300);
    ASSERT_EQ(d.status, 0) << d.err;
    ASSERT_EQ(d.bytes.size(), 0x10000u);
    const unsigned passes = d.u16(FRAME_COUNTER);
    ASSERT_GT(passes, unsigned(WALL_1 - START_X) + 32);  // time to walk there and drop 32
    ASSERT_LT(passes, unsigned(CLEAR_PASS));
    expect_at_wall(d, WALL_1, LOW_GROUND, CAMERA_X0);
    // The mover runs on: its x by 0x40 / 256 a pass.
    EXPECT_EQ(d.u32(MOVER_AT + OBJ_X), passes * 0x40u * 256);
    EXPECT_EQ(d.u32(MOVER_AT + OBJ_HANDLER), 0x130C50u);
}

TEST(ObjectsStageHeadless, TheSceneClearCarriesTheWalkerToTheNextWall) {
    const dump d = run_to(599);
    ASSERT_EQ(d.status, 0) << d.err;
    const unsigned passes = d.u16(FRAME_COUNTER);
    // Re-anchored at WALL_1 - 9 + CAMERA_STEP, then walking to WALL_2.
    ASSERT_GT(passes, CLEAR_PASS + unsigned(WALL_2 - (WALL_1 + CAMERA_STEP)) + 16);
    expect_at_wall(d, WALL_2, FLOOR, CAMERA_X0 + CAMERA_STEP);
    EXPECT_EQ(d.u16(CAMERA_TARGET_X), CAMERA_X0);
    // Its record's numbers and pool index stay; the mover was not carried.
    EXPECT_EQ(d.u8(WALKER_AT + OBJ_SLOT_NUMBER), WALKER_SLOT);
    EXPECT_EQ(d.u8(SHADOW_AT + OBJ_SLOT_NUMBER), WALKER_SLOT + 1);
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++)
        ASSERT_EQ(d.u8(MOVER_AT + k), k == OBJ_SLOT_NUMBER ? MOVER_SLOT : 0u) << k;
    EXPECT_EQ(d.u8(OBJECT_RELEASE_COUNT), 0u);
}

}  // namespace
