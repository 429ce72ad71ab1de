// The product on the synthetic set: a game started at a step of the
// step-select screen (free play, the four DIP switches on) plays a stage
// with an event sequence; its start, set-up and frame script run until the
// first routine still pending.
#include "game/flow/tests/headless_runs.h"
#include "game/scenes/step_scripts.h"

namespace {

constexpr uint32_t CHARACTER1_FIGHTER = 0x108791;  // fighter module C's update

using namespace flow_headless;

// Button 2 joins, the presses move the step-select screen's step (right +1,
// left -1 from 0), button 1 starts it; the player then walks right.
std::string step_select_script(const std::string &name, int step) {
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n";
    unsigned frame = 70;
    for (int n = 0; n < (step <= 24 ? step : 48 - step); n++, frame += 10)
        s += std::to_string(frame) + (step <= 24 ? " press p1_right\n" : " press p1_left\n");
    s += std::to_string(frame) + " press p1_button1\n" + std::to_string(frame + 200) + " hold p1_right\n";
    return script(name, s);
}

run_output run_product_step(const std::string &name, int step, unsigned frames, long dump = -1) {
    std::map<uint32_t, uint8_t> fighter;
    for (uint32_t k = 0; k < 4; k++)
        fighter[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(CHARACTER1_FIGHTER >> (8 * k));
    const std::string args = "--rom " + rom_folder("product_free_play", {{20, 1}}, fighter) + " --frames " +
                             std::to_string(frames) + " --script " + step_select_script(name, step);
    return run(HEADLESS_PROGRAM, name, args, dump);
}

TEST(StepScriptsHeadless, EachStageRunsItsStartSetUpAndScriptUntilThePendingRoutine) {
    struct stage_run {
        int step;
        unsigned stage;
        const char *stop;  // the pending routine
    };
    // All but stage 7 stop in their set-up at a stage object still to come;
    // stage 7's script runs on with the set-up's rising prop until, late in
    // the run, the fighter's last-fighter hook, still pending.
    const stage_run runs[] = {
        {6, 5, "067E4A"},  {8, 6, "06B31D"},  {11, 7, "11CDA2"}, {45, 9, "0699AE"},
        {33, 10, "069CC4"}, {41, 11, "069F16"}, {14, 19, "06B257"}, {15, 21, "069F5F"},
    };
    for (const stage_run &s : runs) {
        SCOPED_TRACE(s.stage);
        ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + uint32_t(s.step)), s.stage);
        const run_output r = run_product_step("steps_stage" + std::to_string(s.stage), s.step, 2000);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(last_line(r).rfind(std::string("No translated code starts at ") + s.stop + " (frame ", 0), 0u)
            << last_line(r);
    }
}

}  // namespace
