// The flow build of tundra_headless runs the whole attract cycle: a test of
// its own, the longest run of the flow's tests.
#include "game/flow/tests/headless_runs.h"

namespace {

using namespace flow_headless;

TEST(FlowHeadless, TheAttractCycleRunsItsEntriesForTheirLengths) {
    const run_output r = run(FLOW_PROGRAM, "attract_cycle", "--rom " + rom_folder("plain") + " --frames 7600", 7599);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const std::vector<note> ns = notes(r);
    // Entries 2 (a stage), 3 (demo set-up 1: step 2), 4 (the alternate
    // stage), 5 (demo set-up 2: step 13), then 1 and 2 again.
    const unsigned demo3 = rom8(STEP_SCENE_TABLE + 2), demo5 = rom8(STEP_SCENE_TABLE + 13);
    ASSERT_EQ(events(ns), (std::vector<std::string>{"stage start 136B14", "scene " + hex(demo3),
                                                    "alternate stage start 137F48", "scene " + hex(demo5),
                                                    "stage start 136B14"}));
    // Every entry takes its length and the same frames of fade and starts.
    const unsigned lengths[4] = {1200, 900, 1080, 3600};
    const long common = long(ns[1].frame - ns[0].frame) - 1200;
    for (unsigned k = 0; k < 4; k++) EXPECT_EQ(long(ns[k + 1].frame - ns[k].frame) - lengths[k], k < 3 ? common : common + 300 + common) << k;
    EXPECT_EQ(common, 8 + 1 + 1);
    // Entry 2 runs again at the end.
    EXPECT_EQ(r.work.u32(MODE_FRAME_ROUTINE), 0x100C67u);
    EXPECT_EQ(r.work.u8(ATTRACT_MODE_INDEX), 3u);
}

}  // namespace
