// The product on the synthetic set: a game started at a step of the
// step-select screen (free play, the four DIP switches on) plays a stage
// with an event sequence; its start, set-up and frame script run until the
// first routine still pending.
#include <algorithm>
#include <set>

#include "game/flow/tests/headless_runs.h"
#include "game/objects/objects.h"
#include "game/scenes/step_scripts.h"

namespace {

constexpr uint32_t CHARACTER1_FIGHTER = 0x108791;  // fighter module C's update
constexpr uint32_t FIGHTER_B = 0x1052F3;           // fighter module B's update

using namespace flow_headless;

// The frame at which button 1 starts step `step`.
unsigned start_frame(int step) { return 70 + 10 * unsigned(step <= 24 ? step : 48 - step); }

// Button 2 joins, the presses move the step-select screen's step (right +1,
// left -1 from 0), button 1 starts it; the player then walks right. Extra
// lines (pokes) follow.
std::string step_select_script(const std::string &name, int step, const std::string &extra = "") {
    std::string s = "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n30 press p1_button2\n";
    unsigned frame = 70;
    for (int n = 0; n < (step <= 24 ? step : 48 - step); n++, frame += 10)
        s += std::to_string(frame) + (step <= 24 ? " press p1_right\n" : " press p1_left\n");
    s += std::to_string(frame) + " press p1_button1\n" + std::to_string(frame + 200) + " hold p1_right\n";
    return script(name, s + extra);
}

run_output run_product_step(const std::string &name, int step, unsigned frames, long dump = -1,
                            const std::string &extra = "", uint32_t character1 = CHARACTER1_FIGHTER,
                            const std::string &extra_args = "") {
    std::map<uint32_t, uint8_t> fighter;
    for (uint32_t k = 0; k < 4; k++) fighter[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(character1 >> (8 * k));
    const std::string folder = rom_folder(character1 == FIGHTER_B ? "product_free_play_b" : "product_free_play", {{20, 1}}, fighter);
    const std::string args = "--rom " + folder + " --frames " + std::to_string(frames) + " --script " +
                             step_select_script(name, step, extra) + extra_args;
    return run(HEADLESS_PROGRAM, name, args, dump);
}

TEST(StepScriptsHeadless, EachStageRunsItsStartSetUpAndScriptUntilThePendingRoutine) {
    struct stage_run {
        int step;
        unsigned stage;
        const char *stop;  // the pending routine; none: runs on
    };
    // Stage 6 runs on with its sequence object, stage 7 with the set-up's
    // rising prop, stages 9 and 10 (no player on their steps' words) with
    // their props, stage 11 with its still group and pieces, stage 21 with
    // its timed drifters.
    const stage_run runs[] = {
        {8, 6, nullptr},   {11, 7, nullptr},  {45, 9, nullptr},
        {33, 10, nullptr}, {41, 11, nullptr}, {15, 21, nullptr},
    };
    for (const stage_run &s : runs) {
        SCOPED_TRACE(s.stage);
        ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + uint32_t(s.step)), s.stage);
        const run_output r = run_product_step("steps_stage" + std::to_string(s.stage), s.step, 2000);
        if (!s.stop) {
            EXPECT_EQ(r.status, 0) << last_line(r);
            continue;
        }
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(last_line(r).rfind(std::string("No translated code starts at ") + s.stop + " (frame ", 0), 0u)
            << last_line(r);
    }
}

// ---- the stage objects with a fighter-B player

// The small-pool objects of a dump with that handler, in slot order.
std::vector<uint32_t> objects_of(const run_output &r, uint32_t handler) {
    std::vector<uint32_t> found;
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        if ((r.work.u16(o + OBJ_FLAGS) & 0x8000) && r.work.u32(o + OBJ_HANDLER) == handler) found.push_back(o);
    return found;
}
bool listed(const run_output &r, uint32_t o) { return (r.work.u16(o + OBJ_FLAGS) & 0x0400) != 0; }

// A run's picture hashes ("FRAME HASH" lines), the black picture's first.
std::vector<std::string> pictures(const std::string &name) { return lines(read_file(temp(name + "_video"))); }
std::string video_args(const std::string &name) { return " --video-hashes " + temp(name + "_video"); }

// The pictures from frame `first` to the run's end are never the black one,
// and more than `distinct` of them differ.
void expect_pictures_change(const std::vector<std::string> &p, size_t first, size_t distinct) {
    ASSERT_GT(p.size(), first);
    const std::string black = p[0].substr(p[0].find(' ') + 1);
    std::set<std::string> seen;
    for (size_t f = first; f < p.size(); f++) {
        const std::string hash = p[f].substr(p[f].find(' ') + 1);
        EXPECT_NE(hash, black) << f;
        seen.insert(hash);
    }
    EXPECT_GT(seen.size(), distinct);
}

// Stage 5 (step 6): the set-up's seven descriptor sprites (the last two
// beyond the screen's right, kept but not shown) and eight table sprites,
// zoomed as their entries say. Two runs alike.
TEST(StageObjectsHeadless, StageFiveShowsItsDescriptorAndTableSprites) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 6), 5u);
    const run_output r = run_product_step("objects_stage5", 6, 700, 400, "", FIGHTER_B, video_args("objects_stage5"));
    const run_output again = run_product_step("objects_stage5_again", 6, 700, -1, "", FIGHTER_B, video_args("objects_stage5_again"));
    EXPECT_EQ(r.status, 0) << last_line(r);
    EXPECT_EQ(r.hashes, again.hashes);
    EXPECT_EQ(pictures("objects_stage5"), pictures("objects_stage5_again"));
    expect_pictures_change(pictures("objects_stage5"), 200, 0);  // nothing on it moves
    const std::vector<uint32_t> made = objects_of(r, 0x067ECF);
    ASSERT_EQ(made.size(), 15u);
    const unsigned camera = r.work.u16(CAMERA_X);
    for (uint32_t o : made) {
        SCOPED_TRACE(std::to_string(o));
        const int d = int16_t(r.work.u16(o + OBJ_X_INT) - camera);
        EXPECT_EQ(listed(r, o), d < 480) << d;
        EXPECT_EQ(r.work.u8(o + OBJ_DRAW_KIND), r.work.u16(o + OBJ_ZOOM) ? 1u : 0u);
    }
}

// Stage 19 (step 14): the set-up's 32 bouncing pieces, those thrown up
// falling back, bouncing and drifting off the screen's bottom, three resting
// on the ground; effect_index poked to 1 makes the frame script's four
// decorations, hidden 16 frames, then shown; poked to 2 it ends them and the
// stage event.
TEST(StageObjectsHeadless, StageNineteenThrowsItsPiecesAndTimesItsDecorations) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 14), 19u);
    const std::string pokes = "400 poke 20AD48 1\n700 poke 20AD48 2\n";
    const run_output r = run_product_step("objects_stage19", 14, 800, 290, pokes, FIGHTER_B, video_args("objects_stage19"));
    const run_output again = run_product_step("objects_stage19_again", 14, 800, -1, pokes, FIGHTER_B, video_args("objects_stage19_again"));
    EXPECT_EQ(r.status, 0) << last_line(r);
    EXPECT_EQ(r.hashes, again.hashes);
    EXPECT_EQ(pictures("objects_stage19"), pictures("objects_stage19_again"));
    expect_pictures_change(pictures("objects_stage19"), 300, 100);
    EXPECT_EQ(objects_of(r, 0x06B3EC).size(), 32u);
    EXPECT_TRUE(objects_of(r, 0x06B56C).empty());
    const struct {
        long frame;
        size_t decorations;
        bool shown;
    } dumps[] = {{405, 4, false}, {430, 4, true}, {720, 0, false}};
    for (const auto &d : dumps) {
        SCOPED_TRACE(d.frame);
        const run_output w = run_product_step("objects_stage19_" + std::to_string(d.frame), 14, unsigned(d.frame + 2), d.frame, pokes, FIGHTER_B);
        const std::vector<uint32_t> shown = objects_of(w, 0x06B56C);
        EXPECT_EQ(shown.size(), d.decorations);
        for (uint32_t o : shown) EXPECT_EQ(listed(w, o), d.shown);
        if (d.frame == 720) {
            EXPECT_EQ(w.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0u);
            // The pieces left: the three that rested on the ground line
            // (entries 5, 13 and 21), sinking by fractions of a pixel.
            std::vector<unsigned> resting;
            for (uint32_t o : objects_of(w, 0x06B3EC)) resting.push_back(w.work.u8(o + OBJ_VARIANT));
            std::sort(resting.begin(), resting.end());
            EXPECT_EQ(resting, (std::vector<unsigned>{5, 13, 21}));
        }
    }
}

// Stage 3 (step 4), its camera poked past the frame script's thresholds:
// at 0x1500 step 1 and its group of props, at 0x1880 step 2 and the
// single-frame prop. Two runs alike.
TEST(StageObjectsHeadless, StageThreeMakesItsGroupAndItsSingleFrameProp) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 4), 3u);
    const std::string pokes = "600 poke 20AE02 0\n600 poke 20AE03 15\n900 poke 20AE02 80\n900 poke 20AE03 18\n";
    const run_output group = run_product_step("objects_stage3_group", 4, 702, 700, pokes, FIGHTER_B, video_args("objects_stage3_group"));
    const run_output again = run_product_step("objects_stage3_again", 4, 702, -1, pokes, FIGHTER_B, video_args("objects_stage3_again"));
    EXPECT_EQ(group.hashes, again.hashes);
    EXPECT_EQ(pictures("objects_stage3_group"), pictures("objects_stage3_again"));
    EXPECT_EQ(group.work.u8(objects::STAGE_SECTION_STEP), 1u);
    EXPECT_FALSE(objects_of(group, 0x068611).empty());
    const run_output prop = run_product_step("objects_stage3_prop", 4, 912, 910, pokes, FIGHTER_B);
    EXPECT_EQ(prop.work.u8(objects::STAGE_SECTION_STEP), 2u);
    EXPECT_EQ(objects_of(prop, 0x0689FE).size(), 1u);
}

// Stage 1, reached by step 6 with stage_number poked to 1 before its set-up:
// the fixed prop in slot 128 and the sixteen sweeping sprites in slots
// 129-144, out of step with one another. Two runs alike.
TEST(StageObjectsHeadless, StageOneSweepsItsSixteenSprites) {
    const std::string poke = std::to_string(start_frame(6) + 3) + " poke 20AC91 1\n";
    const run_output r = run_product_step("objects_stage1", 6, 700, 400, poke, FIGHTER_B, video_args("objects_stage1"));
    const run_output again = run_product_step("objects_stage1_again", 6, 700, -1, poke, FIGHTER_B, video_args("objects_stage1_again"));
    EXPECT_EQ(r.status, 0) << last_line(r);
    EXPECT_EQ(r.work.u8(STAGE_NUMBER), 1u);
    EXPECT_EQ(r.hashes, again.hashes);
    EXPECT_EQ(pictures("objects_stage1"), pictures("objects_stage1_again"));
    expect_pictures_change(pictures("objects_stage1"), 250, 10);
    EXPECT_EQ(r.work.u32(SMALL_OBJECT_POOL + OBJ_HANDLER), 0x0670B4u);
    std::set<unsigned> zooms;
    for (unsigned k = 1; k <= 16; k++) {
        const uint32_t o = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k;
        EXPECT_EQ(r.work.u32(o + OBJ_HANDLER), 0x067177u) << k;
        zooms.insert(r.work.u16(o + OBJ_ZOOM));
    }
    EXPECT_GT(zooms.size(), 8u);
}

// Stage 8, reached by step 6 with stage_number poked to 8 before its set-up:
// its routine table's last entry names an initialiser that only test
// programs define.
TEST(StageObjectsHeadless, StageEightStopsAtItsFirstRoutineTableInitialiser) {
    const std::string poke = std::to_string(start_frame(6) + 3) + " poke 20AC91 8\n";
    const run_output r = run_product_step("objects_stage8", 6, 600, -1, poke, FIGHTER_B);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(last_line(r).rfind("No translated code starts at 0CB420 (frame ", 0), 0u) << last_line(r);
    EXPECT_EQ(romset_synth::STAGE_GROUP_INITIALISERS[2], 0x0CB420u);
}

}  // namespace
