// The scenes build of tundra_headless (harness/) on the synthetic set: a
// game started at a step of the step-select screen runs scene 8, 9, 10 or
// 11 (their real starts) to its end and the next step's scene starts;
// scene 6's start, the stage set-up and stage 18's frame script follow the
// probe player to the section's limit and end the scene through state 1
// once its enemies have left.
#include "game/flow/tests/headless_runs.h"
#include "game/scenes/framework.h"
#include "game/scenes/result_scene.h"
#include "game/scenes/tests/harness/harness.h"

namespace {

constexpr uint32_t CHARACTER1_FIGHTER = 0x108791;  // fighter module C's update

using namespace flow_headless;
using namespace scenes_harness;

unsigned rom16(uint32_t a) { return rom8(a) | rom8(a + 1) << 8; }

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
std::string step_select_script(const std::string &name, int step, const std::string &extra = "") {
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n" + extra;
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
run_output run_product_step(const std::string &name, int step, unsigned frames, long dump,
                            const std::string &extra = "") {
    std::map<uint32_t, uint8_t> fighter;
    for (uint32_t k = 0; k < 4; k++)
        fighter[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(CHARACTER1_FIGHTER >> (8 * k));
    const std::string args = "--rom " + rom_folder("product_free_play", {{20, 1}}, fighter) + " --frames " +
                             std::to_string(frames) + " --script " + step_select_script(name, step, extra);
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
// runs with its stage set-up until the first routine still pending, a
// stage's own script or object; the stages with a plain script run on with
// the player's fighter, and so do those whose spawn lists place enemies,
// which wait for turns that do not come within the run. Stage 22's first
// frame builds the sprite list with the status objects linked to themselves
// in their depth bucket: the builder runs on through the address space into
// the interrupt controller, and the next interrupt's vector names no code.
TEST(ScenesHeadless, ProductEachStageStartRunsUntilAPendingRoutine) {
    struct stage_run {
        int step;
        unsigned stage, entry;
        uint32_t stop;    // the first pending routine, 0: none within the frames
        uint32_t script;  // with no stop, the frame script running at the end
    };
    const stage_run runs[] = {{4, 3, 1, 0x068950, 0},    {5, 4, 1, 0, 0x1040C5},      {7, 12, 1, 0, 0x10496A},
                              {6, 5, 2, 0x067E4A, 0},    {32, 2, 2, 0, 0x1040C5},     {12, 18, 3, 0, 0x1040C5},
                              {15, 21, 4, 0x069F5F, 0},  {16, 22, 5, 0x8AB27D, 0},    {17, 23, 6, 0x070E48, 0},
                              {19, 24, 7, 0, 0x104E55},  {21, 26, 7, 0, 0x104E55},    {25, 31, 12, 0x070E48, 0},
                              {26, 32, 12, 0x06ABD8, 0}};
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

// The product's result scene: from the step-select screen at step 3 with
// one player, its points poked in before the tally: totals 100 and 101 (the
// grading display at rest with its band blinking, or falling again). From
// step 2 (scene 11) with a second player joined during it: equal and
// different totals (two winners, or a winner and a second). The scene ends
// at second 15 and step 4's stage start runs until the handler of the
// stage-3 object its set-up makes, still pending.
TEST(ScenesHeadless, ProductResultSceneRanksOneOrTwoPlayers) {
    struct result_run {
        const char *name;
        bool two;
        uint16_t points[2];
    };
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 2), 11u);
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 3), 13u);
    for (const result_run &c : {result_run{"single100", false, {100, 0}}, result_run{"single101", false, {101, 0}},
                                result_run{"tie", true, {300, 300}}, result_run{"ranked", true, {300, 200}}}) {
        SCOPED_TRACE(c.name);
        // The pokes land early in the result scene, before its first step
        // prints; the dump comes past the tally, the place and the falls.
        const unsigned poke = c.two ? start_press(2) + 820 : start_press(3) + 30, late = poke + 730;
        const auto points = [poke](unsigned player, uint16_t value) {
            const uint32_t a = PLAYER_RECORDS + PLAYER_RECORD_SIZE * player + scenes::PR_POINTS;
            char line[80];
            std::snprintf(line, sizeof line, "%u poke %06X %X\n%u poke %06X %X\n", poke, a, value & 0xFF, poke, a + 1,
                          value >> 8);
            return std::string(line);
        };
        std::string extra = points(0, c.points[0]);
        if (c.two) extra += std::to_string(start_press(2) + 100) + " press p2_button2\n" + points(1, c.points[1]);
        const run_output r =
            run_product_step(std::string("result_") + c.name, c.two ? 2 : 3, late + 700, long(late), extra);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(last_line(r).rfind("No translated code starts at 068950 (frame ", 0), 0u) << last_line(r);
        const auto cells = [&r](uint32_t a, unsigned n) {
            std::string t;
            for (unsigned k = 0; k < n; k++) {
                const uint8_t ch = uint8_t(r.video.u16(a + 2 * k));
                t += ch ? char(ch) : ' ';
            }
            return t;
        };
        EXPECT_EQ(r.work.u32(SCENE_SCRIPT), scenes::RESULT_SCRIPT);
        EXPECT_EQ(r.work.u8(scenes::RESULT_PLAYER_COUNT), c.two ? 2u : 1u);
        const uint32_t areas[2] = {r.work.u32(PLAYER_RECORDS + PR_TEXT_AREA),
                                   r.work.u32(PLAYER_RECORDS + PLAYER_RECORD_SIZE + PR_TEXT_AREA)};
        if (!c.two) {
            EXPECT_EQ(cells(scenes::SINGLE_LABEL_CELL, 5), "TOTAL");
            EXPECT_EQ(cells(scenes::SINGLE_TOTAL_CELL, 8), (c.points[0] == 100 ? " 100" : " 101") + std::string("Pts."));
            EXPECT_EQ(cells(areas[0] + scenes::LINE_NAME, 6), "      ");
            // The drops: 220 down, and 224 more for 101; the band holding
            // the total blinking.
            unsigned drops = 0;
            for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE) {
                const uint32_t handler = r.work.u32(o + OBJ_HANDLER);
                if (handler == scenes::DROP_HANDLER) {
                    drops++;
                    const uint16_t sprite = r.work.u16(o + OBJ_SPRITE_ID);
                    unsigned height = 0;
                    for (uint32_t e = 0; e < scenes::DROPS; e++)
                        if (rom16(scenes::DROP_SPRITES + 6 * e + 4) == sprite) height = rom16(scenes::DROP_SPRITES + 6 * e + 2);
                    EXPECT_EQ(r.work.u16(o + OBJ_HEIGHT_INT), height + (c.points[0] > 100 ? 444u : 220u)) << sprite;
                }
                if (handler == scenes::BAND_HANDLER && r.work.u16(o + scenes::BAND_IN_BAND)) {
                    const uint16_t palette = r.work.u16(o + OBJ_PALETTE_ID);
                    EXPECT_TRUE(palette == 6 || palette == 478) << palette;
                }
            }
            EXPECT_EQ(drops, 8u);
        } else {
            EXPECT_EQ(cells(areas[0] + scenes::LINE_PLACE_1, 6), "WINNER");
            EXPECT_EQ(cells(areas[0] + scenes::LINE_TOTAL, 8), " 300Pts.");
            if (c.points[1] == 300) {
                EXPECT_EQ(cells(areas[1] + scenes::LINE_PLACE_1, 6), "WINNER");
            } else {
                EXPECT_EQ(cells(areas[1] + scenes::LINE_PLACE_OTHER, 3), "2ND");
                EXPECT_EQ(cells(areas[1] + scenes::LINE_PLACE_1, 3), "   ");
            }
            EXPECT_EQ(cells(areas[1] + scenes::LINE_TOTAL, 4), c.points[1] == 300 ? " 300" : " 200");
        }
    }
}

}  // namespace

