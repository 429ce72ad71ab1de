// The flow build of tundra_headless runs the whole attract cycle: a test of
// its own, the longest run of the flow's tests. The attract scenes run their
// real starts, timed lists and screen effects; the objects their lists name
// that are still pending are stand-ins, the first row's of each scene noting
// it.
#include "game/flow/tests/headless_runs.h"

namespace {

using namespace flow_headless;

TEST(FlowHeadless, TheAttractCycleRunsItsEntriesForTheirLengths) {
    const run_output r = run(FLOW_PROGRAM, "attract_cycle", "--rom " + rom_folder("plain") + " --frames 7600", 7599);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const std::vector<note> ns = notes(r);
    // Entries 2 (the stage scene: its backdrop), 3 (demo set-up 1: step 2),
    // 4 (the alternate stage scene: its first spark), 5 (demo set-up 2: step
    // 13), then 1 and 2 again.
    const unsigned demo3 = rom8(STEP_SCENE_TABLE + 2), demo5 = rom8(STEP_SCENE_TABLE + 13);
    ASSERT_EQ(events(ns), (std::vector<std::string>{"scene object 13798F", "scene " + hex(demo3),
                                                    "scene object 1380B0", "scene " + hex(demo5),
                                                    "scene object 13798F"}));
    // Every entry takes its length and the same frames of fade and starts.
    // The first row of the stage scene's list (time 0) is made once
    // frame_counter has passed 0, two frames after its start's; the
    // alternate scene's (time 0) as soon as frame_counter reaches it.
    const unsigned lengths[4] = {1200, 900, 1080, 3600};
    const long made_after_start[5] = {2, 0, 0, 0, 2};
    const long common = long(ns[1].frame - ns[0].frame) + made_after_start[0] - 1200;
    for (unsigned k = 0; k < 4; k++)
        EXPECT_EQ(long(ns[k + 1].frame - ns[k].frame) - made_after_start[k + 1] + made_after_start[k] - lengths[k],
                  k < 3 ? common : common + 300 + common)
            << k;
    EXPECT_EQ(common, 8 + 1 + 1);
    // Entry 2 runs again at the end, its list past the rows whose time
    // frame_counter has passed (the synthetic rows lie far enough apart,
    // those due together but one, at time 2, for a call each).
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
