// The flow build of tundra_headless runs the whole attract cycle: a test of
// its own, the longest run of the flow's tests. The attract scenes run their
// real starts, timed lists, screen effects and objects.
#include "game/flow/tests/headless_runs.h"

namespace {

using namespace flow_headless;

TEST(FlowHeadless, TheAttractCycleRunsItsEntriesForTheirLengths) {
    const run_output r = run(FLOW_PROGRAM, "attract_cycle", "--rom " + rom_folder("plain") + " --frames 7600", 7599);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const std::vector<note> ns = notes(r);
    // Entries 3 (demo set-up 1: step 2) and 5 (demo set-up 2: step 13)
    // start their scenes; between them entry 4, the alternate stage scene.
    const unsigned demo3 = rom8(STEP_SCENE_TABLE + 2), demo5 = rom8(STEP_SCENE_TABLE + 13);
    ASSERT_EQ(events(ns), (std::vector<std::string>{"scene " + hex(demo3), "scene " + hex(demo5)}));
    // The text screen's 300 frames and the stage scene's 1200 before the
    // first demo, its 900 and the alternate scene's 1080 between the two,
    // each with the same ten frames of fade-out and start.
    const unsigned common = 8 + 1 + 1;
    EXPECT_EQ(ns[0].frame, 1 + 1 + 300 + common + 1200 + common);
    EXPECT_EQ(ns[1].frame - ns[0].frame, 900 + common + 1080 + common);
    // After the second demo's 3600 frames, entry 1 and then entry 2 again,
    // its timed list past the rows whose time frame_counter has passed (the
    // synthetic rows lie far enough apart, those due together but one, at
    // time 2, for a call each).
    EXPECT_EQ(r.work.u32(MODE_FRAME_ROUTINE), 0x100C67u);
    EXPECT_EQ(r.work.u8(ATTRACT_MODE_INDEX), 3u);
    const unsigned fc = r.work.u16(FRAME_COUNTER);
    ASSERT_GE(fc, 4u);
    unsigned rows = 0;
    while (rom8(0x137A48 + 6 * rows) + 256 * rom8(0x137A49 + 6 * rows) < fc) rows++;
    EXPECT_GT(rows, 3u);
    EXPECT_EQ(r.work.u32(TRIGGER_LIST_POINTER), 0x137A48u + 6 * rows) << fc;
}

}  // namespace
