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

constexpr uint32_t CHARACTER1_FIGHTER = 0x108791;  // fighter module C's update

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

// With `stop_step` >= 0 the set has that step's scene slot past the scene
// table (15), so the run ends where that step's scene would start.
run_output run_step(const std::string &name, int step, unsigned frames, long dump = -1, int stop_step = -1) {
    std::map<uint32_t, uint8_t> patch;
    if (stop_step >= 0) patch[STEP_SCENE_TABLE + uint32_t(stop_step)] = uint8_t(scenes::SCENE_TABLE_ENTRIES);
    const std::string folder = rom_folder("free_play_stop" + std::to_string(stop_step), {{20, 1}}, patch);
    const std::string args = "--rom " + folder + " --frames " + std::to_string(frames) + " --script " +
                             step_select_script(name, step);
    return run(SCENES_PROGRAM, name, args, dump);
}

// "No translated code starts at " the scene slot past the table.
constexpr char PAST_THE_TABLE[] = "No translated code starts at 102725 (frame ";

// The same on the product, with the synthetic set's own fighter of
// character 1 (the harness's set has its probe there).
run_output run_product_step(const std::string &name, int step, unsigned frames, long dump) {
    std::map<uint32_t, uint8_t> fighter;
    for (uint32_t k = 0; k < 4; k++)
        fighter[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(CHARACTER1_FIGHTER >> (8 * k));
    const std::string args = "--rom " + rom_folder("product_free_play", {{20, 1}}, fighter) + " --frames " +
                             std::to_string(frames) + " --script " + step_select_script(name, step);
    return run(HEADLESS_PROGRAM, name, args, dump);
}

// The board frame of the step-select screen's last press: button 1.
unsigned start_press(int step) { return 70 + 10 * unsigned(step <= 24 ? step : 48 - step); }

TEST(ScenesHeadless, ScenesEightToElevenEndOnTheirFramesAndTheNextStepStarts) {
    struct scene_run {
        int step;
        unsigned scene, next_scene;
        uint32_t script;         // the first script its start installs
        unsigned script_frames;  // the script call that ends the first phase sees this frame_counter
        unsigned closing;        // 0 none, 1 scenes 9 and 10's, 2 scene 11's
    };
    // Scene 11's row: stage_word 0x0103, bits 0-2 less 1 = 2: ends at frame 720.
    // Each is followed by a result scene; the runs have that step's slot
    // past the table, so each ends where the next scene starts. Scenes 9 and
    // 10 close alike (stages 11 and 14 fade out with a wipe); scene 11 (stage
    // 31, a mixer fade-out) runs the effect object once more every frame.
    const scene_run runs[] = {{9, 8, 14, scenes::SCENE8_SCRIPT, 1440, 0},
                              {27, 9, 13, scenes::SCENE9_SCRIPT, 540, 1},
                              {29, 10, 14, scenes::SCENE10_SCRIPT, 300, 1},
                              {2, 11, 13, scenes::SCENE11_SCRIPT, 720, 2}};
    unsigned long overhead[3] = {};
    for (const scene_run &s : runs) {
        SCOPED_TRACE(s.scene);
        ASSERT_EQ(rom8(STEP_SCENE_TABLE + s.step), s.scene);
        ASSERT_EQ(rom8(STEP_SCENE_TABLE + s.step + 1), s.next_scene);
        const run_output r = run_step("scene" + std::to_string(s.scene), s.step, 2200, -1, s.step + 1);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(last_line(r).rfind(PAST_THE_TABLE, 0), 0u) << last_line(r);
        const unsigned long next_frame = r.hashes.size();  // the next scene's start
        // Halfway through, the scene's first script runs.
        const run_output mid = run_step("scene_mid" + std::to_string(s.scene), s.step, 2200,
                                        long(next_frame - s.script_frames / 2 - 60), s.step + 1);
        EXPECT_EQ(mid.work.u32(SCENE_SCRIPT), s.script);
        EXPECT_EQ(mid.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + mid.hashes.size()));
        // From the start's press to the next scene: the scene's frames plus
        // the same frames of game start, picture-on wait and scene change,
        // and for scenes 9-11 their fade-out's.
        const unsigned long extra = next_frame - start_press(s.step) - s.script_frames;
        if (!overhead[s.closing]) overhead[s.closing] = extra;
        EXPECT_EQ(extra, overhead[s.closing]);
    }
    EXPECT_GT(overhead[1], overhead[0]);
    EXPECT_GT(overhead[2], overhead[0]);
}

TEST(ScenesHeadless, AStageFollowsTheProbeToTheLimitAndEndsThroughStateOne) {
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 1), 6u);
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 1), 18u);
    const run_output first = run_step("stage", 1, 3000, -1, SECTION_NEXT_STEP);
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
    // section's next step, a result scene, whose slot this set has past the
    // table.
    EXPECT_EQ(first.status, 3);
    EXPECT_EQ(last_line(first).rfind(PAST_THE_TABLE, 0), 0u) << last_line(first);
    const long frames = long(first.hashes.size());
    ASSERT_GT(frames, 300);
    // The camera at the limit in state 1 while the last enemy lives; then,
    // a few frames before the end, the fade-out of the section's end
    // running with the enemies gone.
    const run_output wait = run_step("stage_wait", 1, 3000, long(ns[2].board_frame) + 90, SECTION_NEXT_STEP);
    EXPECT_EQ(wait.hashes, first.hashes);
    EXPECT_EQ(wait.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_EQ(wait.work.u16(scenes::CAMERA_X), SECTION_LIMIT);
    EXPECT_EQ(wait.work.u8(ENEMY_COUNT), 1u);
    EXPECT_EQ(wait.work.u16(scenes::SPAWN_COUNT), 3u);
    EXPECT_EQ(wait.work.u8(SEQUENCE_STEP), 1u);
    EXPECT_EQ(wait.work.u8(GAME_FLAGS) & 0x20, 0u);
    const run_output end = run_step("stage_end", 1, 3000, frames - 4, SECTION_NEXT_STEP);
    EXPECT_EQ(end.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_EQ(end.work.u16(scenes::CAMERA_X), SECTION_LIMIT);
    EXPECT_EQ(end.work.u8(ENEMY_COUNT), 0u);
    EXPECT_EQ(end.work.u8(GAME_FLAGS) & 0x20, 0x20u);
    EXPECT_EQ(end.work.u8(SEQUENCE_STEP), 1u);
}

// The product: each stage start, from a step whose stage its rows cover,
// runs with its stage set-up until the first routine still pending: a
// stage's own script or object, the span window, the edge waves; the
// stages with a plain script run on with the player's fighter.
TEST(ScenesHeadless, ProductEachStageStartRunsUntilAPendingRoutine) {
    struct stage_run {
        int step;
        unsigned stage, entry;
        uint32_t stop;    // the first pending routine, 0: none within the frames
        uint32_t script;  // with no stop, the frame script running at the end
    };
    const stage_run runs[] = {{4, 3, 1, 0x1040F9, 0},    {5, 4, 1, 0, 0x1040C5},      {7, 12, 1, 0, 0x10496A},
                              {6, 5, 2, 0x135998, 0},    {32, 2, 2, 0x135998, 0},     {12, 18, 3, 0, 0x1040C5},
                              {15, 21, 4, 0x069F5F, 0},  {16, 22, 5, 0x104A44, 0},    {17, 23, 6, 0x070E48, 0},
                              {19, 24, 7, 0x0665D4, 0},  {21, 26, 7, 0x135998, 0},    {25, 31, 12, 0x070E48, 0}};
    const unsigned frames = 1500;
    for (const stage_run &s : runs) {
        SCOPED_TRACE(s.step);
        ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + s.step), s.stage);
        ASSERT_EQ(rom8(STEP_SCENE_TABLE + s.step), s.entry);
        const run_output r = run_product_step("product_stage" + std::to_string(s.step), s.step, frames,
                                              s.stop ? -1 : long(frames - 1));
        if (s.stop) {
            EXPECT_EQ(r.status, 3);
            char expected[48];
            std::snprintf(expected, sizeof expected, "No translated code starts at %06X (frame ", s.stop);
            EXPECT_EQ(last_line(r).rfind(expected, 0), 0u) << last_line(r);
        } else {
            EXPECT_EQ(r.status, 0) << last_line(r);
            EXPECT_EQ(r.work.u32(SCENE_SCRIPT), s.script);
            EXPECT_EQ(r.work.u8(flow::STAGE_NUMBER), s.stage);
        }
    }
}

}  // namespace

