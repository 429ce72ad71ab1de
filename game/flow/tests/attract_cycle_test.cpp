// The flow build of tundra_headless through the attract cycle: a test of its
// own, the longest run of the flow's tests. Entry 1 (the text screen) runs
// its length; entry 2 runs the scene's real start and timed list, which
// stops the run at the first row's object, still pending.
#include "game/flow/tests/headless_runs.h"

namespace {

using namespace flow_headless;

TEST(FlowHeadless, TheAttractCycleRunsTheStageScenesStartAndListUntilItsFirstPendingObject) {
    const std::string args = "--rom " + rom_folder("plain") + " --frames 7600";
    const run_output first = run(FLOW_PROGRAM, "attract_cycle", args);
    EXPECT_EQ(first.status, 3);
    // The text screen's 300 frames, its fade-out and the stage scene's
    // start, first frame and the frame whose list step makes the backdrop.
    const unsigned frame = 1 + 1 + 300 + 8 + 1 + 1 + 2;
    EXPECT_EQ(last_line(first), "No translated code starts at 13798F (frame " + std::to_string(frame) + ")");
    EXPECT_TRUE(events(notes(first)).empty());
    // The last frame before: the start's camera, zoom centre and lists, one
    // frame counted, the first row not yet due.
    ASSERT_GT(first.hashes.size(), 2u);
    const run_output r = run(FLOW_PROGRAM, "attract_cycle_dump", args, long(first.hashes.size()) - 1);
    EXPECT_EQ(r.err, first.err);
    const dump &w = r.work;
    EXPECT_EQ(w.u32(MODE_FRAME_ROUTINE), 0x100C67u);
    EXPECT_EQ(w.u8(ATTRACT_MODE_INDEX), 3u);
    EXPECT_EQ(w.u16(FRAME_COUNTER), 1u);
    EXPECT_EQ(w.u32(TRIGGER_LIST_POINTER), 0x137A48u);
    EXPECT_EQ(w.u16(CAMERA_X), 4096u);
    EXPECT_EQ(w.u16(CAMERA_Y), 4096u);
    EXPECT_EQ(w.u16(0x20ADFA), 160u);  // zoom_screen_x
    EXPECT_EQ(w.u16(0x20ADF8), 176u);  // zoom_screen_y
    EXPECT_EQ(w.u8(0x20AD49), 1u);     // effect_timer: one screen effect step
    // Tilemap 1's page 32, all 0x00E0.
    for (uint32_t a = 0x308000; a < 0x308400; a += 2) ASSERT_EQ(r.video.u16(a), 0x00E0u) << std::hex << a;
}

}  // namespace
