// The scenes build of tundra_headless (harness/) on the synthetic set: a
// game started at a step of the step-select screen runs scene 8, 9, 10 or
// 11 (their real starts) to its end and the next step's scene starts;
// scene 6's start, the stage set-up and stage 18's frame script follow the
// probe player to the section's limit and end the scene through state 1
// once its enemies have left.
#include "game/flow/tests/headless_runs.h"
#include "game/scenes/framework.h"
#include "game/scenes/tests/harness/harness.h"

namespace {

using namespace flow_headless;
using namespace scenes_harness;

struct scene_note {
    std::string event;
    uint32_t value;
    unsigned long frame, board_frame;
};
std::vector<scene_note> scene_notes(const run_output &r) {
    std::vector<scene_note> found;
    for (const std::string &l : r.err) {
        if (l.rfind("[scenes] ", 0) != 0) continue;
        std::istringstream in(l.substr(9));
        scene_note n;
        std::string at, frame_word;
        in >> n.event >> std::hex >> n.value >> std::dec >> at >> frame_word >> n.frame >> n.board_frame;
        found.push_back(n);
    }
    return found;
}

// Free play, the four DIP switches on: button 2 joins, the presses move the
// step-select screen's step (right +1, left -1 from 0), button 1 starts it.
std::string step_select_script(const std::string &name, int step) {
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n";
    unsigned frame = 70;
    for (int n = 0; n < (step <= 24 ? step : 48 - step); n++, frame += 10)
        s += std::to_string(frame) + (step <= 24 ? " press p1_right\n" : " press p1_left\n");
    s += std::to_string(frame) + " press p1_button1\n";
    return script(name, s);
}

run_output run_step(const std::string &name, int step, unsigned frames, long dump = -1) {
    const std::string args = "--rom " + rom_folder("free_play", {{20, 1}}) + " --frames " + std::to_string(frames) +
                             " --script " + step_select_script(name, step);
    return run(SCENES_PROGRAM, name, args, dump);
}

// The board frame of the step-select screen's last press: button 1.
unsigned start_press(int step) { return 70 + 10 * unsigned(step <= 24 ? step : 48 - step); }

TEST(ScenesHeadless, ScenesEightToElevenEndOnTheirFramesAndTheNextStepStarts) {
    struct scene_run {
        int step;
        unsigned scene, next_scene;
        uint32_t script;         // the first script its start installs
        unsigned script_frames;  // the script call that ends the first phase sees this frame_counter
        bool fades;
    };
    // Scene 11's row: stage_word 0x0103, bits 0-2 less 1 = 2: ends at frame 720.
    const scene_run runs[] = {{19, 8, 13, scenes::SCENE8_SCRIPT, 1440, false},
                              {28, 9, 14, scenes::SCENE9_SCRIPT, 540, true},
                              {37, 10, 15, scenes::SCENE10_SCRIPT, 300, true},
                              {2, 11, 16, scenes::SCENE11_SCRIPT, 720, true}};
    unsigned long overhead[2] = {};
    for (const scene_run &s : runs) {
        SCOPED_TRACE(s.scene);
        ASSERT_EQ(rom8(STEP_SCENE_TABLE + s.step), s.scene);
        ASSERT_EQ(rom8(STEP_SCENE_TABLE + s.step + 1), s.next_scene);
        const run_output r = run_step("scene" + std::to_string(s.scene), s.step, 2200);
        const std::vector<scene_note> ns = scene_notes(r);
        unsigned long next_frame = 0;  // board frame of the next scene's start
        if (s.next_scene == 15) {
            // Slot 15 lies past the table: the run ends there.
            EXPECT_EQ(r.status, 3);
            EXPECT_EQ(last_line(r).rfind("No translated code starts at 102725 (frame ", 0), 0u) << last_line(r);
            next_frame = r.hashes.size();
        } else if (s.next_scene == 16) {
            // Slot 16 is scene 9's start, whose scene ends in turn and the
            // step after it has its slot past the table.
            EXPECT_EQ(r.status, 3);
            const uint32_t slot = flow::SCENE_TABLE + 3 * rom8(STEP_SCENE_TABLE + s.step + 2);
            EXPECT_EQ(last_line(r).rfind("No translated code starts at " + hex(slot) + " (frame ", 0), 0u) << last_line(r);
        } else {
            EXPECT_EQ(r.status, 0) << last_line(r);
            ASSERT_GE(ns.size(), 1u);
            EXPECT_EQ(ns[0].event + " " + hex(ns[0].value), "scene " + hex(s.next_scene));
            next_frame = ns[0].board_frame;
        }
        if (!next_frame) continue;
        // Halfway through, the scene's first script runs.
        const run_output mid = run_step("scene_mid" + std::to_string(s.scene), s.step, 2200,
                                        long(next_frame - s.script_frames / 2 - 60));
        EXPECT_EQ(mid.work.u32(SCENE_SCRIPT), s.script);
        EXPECT_EQ(mid.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + mid.hashes.size()));
        // From the start's press to the next scene: the scene's frames plus
        // the same frames of game start, picture-on wait and scene change,
        // and for scenes 9-11 the mixer fade-out's.
        const unsigned long extra = next_frame - start_press(s.step) - s.script_frames;
        if (!overhead[s.fades]) overhead[s.fades] = extra;
        EXPECT_EQ(extra, overhead[s.fades]);
    }
    EXPECT_GT(overhead[1], overhead[0]);
}

TEST(ScenesHeadless, AStageFollowsTheProbeToTheLimitAndEndsThroughStateOne) {
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 1), 6u);
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 1), 18u);
    const run_output first = run_step("stage", 1, 3000);
    const std::vector<scene_note> ns = scene_notes(first);
    ASSERT_GE(ns.size(), 3u) << last_line(first);
    // Three enemies: the first two at once (the start puts the camera at
    // 0x10C0), the third as the camera reaches its threshold.
    EXPECT_EQ(ns[0].event, "enemy");
    EXPECT_EQ(ns[1].event, "enemy");
    EXPECT_EQ(ns[1].frame, ns[0].frame);
    EXPECT_EQ(ns[2].event, "enemy");
    EXPECT_EQ(ns[2].value, 2u);
    EXPECT_GT(ns[2].frame, ns[1].frame);
    // The scene ends through state 1 and the game step goes on at the
    // section's next step, whose scene slot lies past the table here.
    const unsigned next_scene = rom8(STEP_SCENE_TABLE + SECTION_NEXT_STEP);
    ASSERT_GE(next_scene, 15u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "No translated code starts at %06X (frame ",
                  flow::SCENE_TABLE + 3 * next_scene);
    EXPECT_EQ(first.status, 3);
    EXPECT_EQ(last_line(first).rfind(expected, 0), 0u) << last_line(first);
    const long frames = long(first.hashes.size());
    ASSERT_GT(frames, 300);
    // The camera at the limit in state 1 while the last enemy lives; then,
    // a few frames before the end, the fade-out of the section's end
    // running with the enemies gone.
    const run_output wait = run_step("stage_wait", 1, 3000, long(ns[2].board_frame) + 90);
    EXPECT_EQ(wait.hashes, first.hashes);
    EXPECT_EQ(wait.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_EQ(wait.work.u16(scenes::CAMERA_X), SECTION_LIMIT);
    EXPECT_EQ(wait.work.u8(ENEMY_COUNT), 1u);
    EXPECT_EQ(wait.work.u16(scenes::SPAWN_COUNT), 3u);
    EXPECT_EQ(wait.work.u8(SEQUENCE_STEP), 1u);
    EXPECT_EQ(wait.work.u8(GAME_FLAGS) & 0x20, 0u);
    const run_output end = run_step("stage_end", 1, 3000, frames - 4);
    EXPECT_EQ(end.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_EQ(end.work.u16(scenes::CAMERA_X), SECTION_LIMIT);
    EXPECT_EQ(end.work.u8(ENEMY_COUNT), 0u);
    EXPECT_EQ(end.work.u8(GAME_FLAGS) & 0x20, 0x20u);
    EXPECT_EQ(end.work.u8(SEQUENCE_STEP), 1u);
}

}  // namespace
