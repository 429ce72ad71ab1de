// The scenes build of tundra_headless (harness/) on the synthetic set: a
// game started at a step of the step-select screen runs scene 8, 9, 10 or
// 11 (their real starts) to its end and the next step's scene starts;
// scene 6's start, the stage set-up and stage 18's frame script follow the
// probe player to the section's limit and end the scene through state 1
// once its enemies have left.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "game/enemies/enemies.h"
#include "game/flow/tests/headless_runs.h"
#include "game/scenes/framework.h"
#include "game/scenes/result_scene.h"
#include "game/scenes/event_scripts.h"
#include "game/scenes/span_window.h"
#include "game/scenes/step_scripts.h"
#include "game/scenes/tests/harness/harness.h"
#include "game/stage/stage.h"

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

// The notes of one event, in order.
std::vector<scene_note> noted(const std::vector<scene_note> &ns, const std::string &event, uint32_t value = 0) {
    std::vector<scene_note> found;
    for (const scene_note &n : ns)
        if (n.event == event && (!value || n.value == value)) found.push_back(n);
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
// With `play_word`, the step's stage_word has its low byte less 32: steps 32
// and up have words past the play phases (low bytes 1-32), where the player
// pass makes no player, so a stage on such a step gets one this way (the
// high byte and bits 0 and 7, which pick the timed list, stay).
run_output run_step(const std::string &name, int step, unsigned frames, long dump = -1, int stop_step = -1,
                    const std::string &extra_args = "", bool play_word = false, const std::string &script_lines = "") {
    std::map<uint32_t, uint8_t> patch;
    if (stop_step >= 0) patch[STEP_SCENE_TABLE + uint32_t(stop_step)] = uint8_t(scenes::SCENE_TABLE_ENTRIES);
    std::string folder_name = "free_play_stop" + std::to_string(stop_step);
    if (play_word) {
        const uint32_t word = flow::STEP_WORD_TABLE + 2 * uint32_t(step);
        patch[word] = uint8_t(rom8(word) - 32);
        folder_name += "_play" + std::to_string(step);
    }
    const std::string folder = rom_folder(folder_name, {{20, 1}}, patch);
    const std::string args = "--rom " + folder + " --frames " + std::to_string(frames) + " --script " +
                             step_select_script(name, step, script_lines) + extra_args;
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
    // The scene ends through state 1 and the game step goes on at the
    // section's next step, a result scene, whose slot this set has past the
    // table.
    EXPECT_EQ(first.status, 3);
    EXPECT_EQ(last_line(first).rfind(PAST_THE_TABLE, 0), 0u) << last_line(first);
    const long frames = long(first.hashes.size());
    ASSERT_GT(frames, 300);
    // The spawn list's three enemies are placed through the enemies' real
    // spawn entry and wait in its waiting handler, unregistered and
    // untouchable: their rows ask for no minimum of players, so the walker
    // counts their turns as it places them (spawn_turn_counter 3) and the
    // turns they wait for (0, 1, 2) have gone by. No enemy comes, the probe
    // never hits, and the camera at the limit in state 1 ends the section
    // with enemy_count 0; a few frames before the end, the fade-out of the
    // section's end runs.
    EXPECT_TRUE(noted(scene_notes(first), "hit").empty());
    const run_output end = run_step("stage_end", 1, 3000, frames - 4, SECTION_NEXT_STEP);
    EXPECT_EQ(end.hashes, first.hashes);
    EXPECT_EQ(end.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_EQ(end.work.u16(scenes::CAMERA_X), SECTION_LIMIT);
    EXPECT_EQ(end.work.u8(ENEMY_COUNT), 0u);
    EXPECT_EQ(end.work.u16(scenes::SPAWN_COUNT), 3u);
    EXPECT_EQ(end.work.u16(scenes::SPAWN_TURN_COUNTER), 3u);
    EXPECT_EQ(end.work.u8(GAME_FLAGS) & 0x20, 0x20u);
    EXPECT_EQ(end.work.u8(SEQUENCE_STEP), 1u);
    std::vector<unsigned> turns;
    for (uint32_t e = ACTOR_POOL; e < AUX_ACTOR_POOL; e += ACTOR_RECORD_SIZE)
        if ((end.work.u16(e + OBJ_FLAGS) & 0x8000) && end.work.u32(e + OBJ_HANDLER) == enemies::WAITING_HANDLER) {
            EXPECT_EQ(end.work.u8(e + OBJ_CLASS), enemies::CLASS_NONE);
            turns.push_back(end.work.u16(e + scenes::SPAWN_TURN));
        }
    EXPECT_EQ(turns, (std::vector<unsigned>{0, 1, 2}));
}

// The product: each stage start, from a step whose stage its rows cover,
// runs with its stage set-up until the first routine still pending, a
// stage's own script or object; the stages with a plain script run on with
// the player's fighter, and so do those whose spawn lists place enemies,
// which wait for turns that do not come within the run, and stages 3 and 7
// with their props. Stage 22 scrolls to its section's end, and step 7's
// stage 12 runs on; stage 21 climbs with its drifters to its scene's end,
// and step 6's stage 5 runs on; stage 31's scene ends and the next step's
// stage 6 runs on; stage 32's timeline ends its scene and the next step's
// stage 8 runs on.
TEST(ScenesHeadless, ProductEachStageStartRunsUntilAPendingRoutine) {
    struct stage_run {
        int step;
        unsigned stage, entry;
        uint32_t stop;    // the first pending routine, 0: none within the frames
        uint32_t script;  // with no stop, the frame script running at the end
        unsigned last_stage = 0;  // the stage at the end when not the first
    };
    const stage_run runs[] = {{4, 3, 1, 0, 0x1040F9},    {11, 7, 2, 0, 0x1044A7},    {5, 4, 1, 0, 0x1040C5},      {7, 12, 1, 0, 0x10496A},
                              {6, 5, 2, 0, 0x1041A6},    {32, 2, 2, 0, 0x1040C5},     {12, 18, 3, 0, 0x1040C5},
                              {15, 21, 4, 0, 0x1041A6, 5}, {16, 22, 5, 0, 0x10496A, 12}, {17, 23, 6, 0, 0x104C3D},
                              {19, 24, 7, 0, 0x104E55},  {21, 26, 7, 0, 0x104E55},    {25, 31, 12, 0, 0x104339, 6},
                              {26, 32, 12, 0, 0x102858, 8}};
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
            EXPECT_EQ(r.work.u8(flow::STAGE_NUMBER), s.last_stage ? s.last_stage : s.stage);
        }
    }
}

// The product's result scene: from the step-select screen at step 3 with
// one player, its points poked in before the tally: totals 100 and 101 (the
// grading display at rest with its band blinking, or falling again). From
// step 2 (scene 11) with a second player joined during it: equal and
// different totals (two winners, or a winner and a second). The scene ends
// at second 15 and step 4's stage start runs on.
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
        EXPECT_EQ(r.status, 0) << last_line(r);  // the next stage start, stage 3, runs on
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

// ---- the scripted stages on the harness

// The sprite ids of the small-pool objects of a dump with that handler, in
// slot order.
std::vector<unsigned> objects_of(const run_output &r, uint32_t handler) {
    std::vector<unsigned> sprites;
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        if ((r.work.u16(o + OBJ_FLAGS) & 0x8000) && r.work.u32(o + OBJ_HANDLER) == handler)
            sprites.push_back(r.work.u16(o + OBJ_SPRITE_ID));
    return sprites;
}

// Each run ends where the step after the stage would start its scene: the
// stage's section entry names it.
void expect_scene_end(const run_output &r) {
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(last_line(r).rfind(PAST_THE_TABLE, 0), 0u) << last_line(r);
}

// Stage 3: the probe walks the camera on; two edge waves of two enemies
// each come on the way (at board frames 1957 and 4005 in this run), each
// held off by the camera until the probe has knocked both down and
// defeated them; at 5376 the group of six comes in one frame; at 6848 with
// no enemy the event starts (players walking, section state 1, the
// following camera held) with its lifting event object and edge-line
// marker. The script pokes the camera to the event's end position 0x1FFF
// as the object rises; out of sight, the edge line holds the players; back
// down, the object leaves at once (the stage event over, the stage exit
// starts its fade) and flies off, releasing them, before the scene ends at
// step 5.
TEST(ScenesHeadless, StageThreeRunsItsEventToTheSceneEnd) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 4), 3u);
    // The event object rising, some 50 frames after the camera reaches 6848
    // (at board frame 4299 with the two waves fought on the way; 3910 when
    // the harness's enemies were stand-ins that left by themselves).
    constexpr long POKE_FRAME = 4349;
    const std::string pokes = std::to_string(POKE_FRAME) + " poke 20AE02 FF\n" + std::to_string(POKE_FRAME) +
                              " poke 20AE03 1F\n";
    const auto stage3 = [&](const std::string &name, long dump) { return run_step(name, 4, 7000, dump, 5, "", false, pokes); };
    const run_output r = stage3("stage3", -1);
    expect_scene_end(r);
    const std::vector<scene_note> ns = scene_notes(r);
    // The group and the prop are the stage props' own objects: no stand-in
    // is noted. The probe's hits: four into each enemy of each wave (40
    // vitality, 10 a hit: three reactions, then the knock-down without
    // vitality that defeats it).
    EXPECT_TRUE(noted(ns, "object").empty());
    EXPECT_EQ(noted(ns, "hit").size(), 16u);
    // The event object and the marker in a dump: the small-pool records run
    // by their handlers.
    const auto find = [](const dump &ram, uint32_t handler) -> uint32_t {
        for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
            if ((ram.u16(o + OBJ_FLAGS) & 0x8000) && ram.u32(o + OBJ_HANDLER) == handler) return o;
        return 0;
    };
    // Before the poke: step 3, the walk, section state 1, the following
    // camera held (game_flags bit 7) at 6848, the object rising with its
    // marker, the edge line capturing.
    const run_output rising = stage3("stage3_rising", POKE_FRAME - 1);
    EXPECT_EQ(rising.hashes, r.hashes);
    EXPECT_EQ(rising.work.u8(objects::STAGE_SECTION_STEP), 3u);
    EXPECT_EQ(rising.work.u8(GAME_FLAGS) & 0x80, 0x80u);
    EXPECT_EQ(rising.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_EQ(rising.work.u16(scenes::CAMERA_X), 0x1AC0u);
    const uint32_t event = find(rising.work, scenes::STAGE3_EVENT_HANDLER);
    ASSERT_NE(event, 0u);
    EXPECT_LE(rising.work.u8(event + OBJ_STATE), 2u);
    EXPECT_NE(find(rising.work, 0x06BCA9), 0u);
    EXPECT_EQ(rising.work.u8(objects::EDGE_LINE_MODE), 0u);
    EXPECT_EQ(rising.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0x80u);
    // Out of sight: the players held, the marker gone, the event still on.
    const run_output held = stage3("stage3_held", POKE_FRAME + 40);
    EXPECT_EQ(held.work.u8(event + OBJ_STATE), 3u);
    EXPECT_EQ(held.work.u8(objects::EDGE_LINE_MODE), 1u);
    EXPECT_EQ(find(held.work, 0x06BCA9), 0u);
    EXPECT_EQ(held.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0x80u);
    // Just before the scene's end: flying off, the players released, the
    // stage event over; the leave's sounds 236, then 203 and 167.
    ASSERT_GT(r.hashes.size(), size_t(POKE_FRAME + 60));
    const run_output flying = stage3("stage3_flying", long(r.hashes.size()) - 3);
    EXPECT_EQ(flying.work.u32(event + OBJ_HANDLER), scenes::STAGE3_EVENT_HANDLER);
    EXPECT_EQ(flying.work.u8(event + OBJ_STATE), 8u);
    EXPECT_EQ(flying.work.u8(objects::EDGE_LINE_MODE), 2u);
    EXPECT_EQ(flying.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0u);
    EXPECT_EQ(flying.work.u16(event + OBJ_X_INT), 0x1FFFu + 160);
    bool leave_sounds = false;
    for (uint32_t k = 0; k < 32; k++)
        leave_sounds |= flying.work.u8(0x20B382 + k) == 203 && flying.work.u8(0x20B382 + ((k + 1) & 31)) == 167;
    EXPECT_TRUE(leave_sounds);
}

// Stage 3 with a module-B fighter as player 1's (held to the right from
// the stage's start, over stage 3's flat map): two edge waves of two
// enemies come on the way and hold the camera (at camera x 0x127D and
// 0x1908) until they are defeated, so the script fights them with the
// fighter's own attacks: button 1 every 20 frames, facing right, then left
// for the enemy behind it, then right again (the windows from this run's
// waves). At 6848 the automatic walk gives it flags bit 4 and its frame
// end's entrance works the edge line: captured on it while the event
// object rises and carried to the screen's middle, held there at 0x0F00
// while the object is out of sight and back; a press of its first button
// while the object hovers makes the object react (sound 234); the scene
// then ends through the stage exit. The frames are this run's own (the
// walk's pace on the flat map, the fights' lengths).
TEST(ScenesHeadless, StageThreeWithAFighterBPlayerOnTheEdgeLine) {
    constexpr long CAPTURED_AT = 7900, PRESS_AT = 7958, REACTING_AT = 7966;
    std::map<uint32_t, uint8_t> patch;
    for (uint32_t k = 0; k < 4; k++) patch[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k] = uint8_t(0x1052F3 >> (8 * k));
    patch[STEP_SCENE_TABLE + 5] = uint8_t(scenes::SCENE_TABLE_ENTRIES);
    const std::string folder = rom_folder("fighter_b_stop5", {{20, 1}}, patch);
    std::string lines = std::to_string(start_press(4) + 200) + " hold p1_right\n";
    // The fights: [from, to) with presses every 20 frames, facing left or not.
    const struct {
        unsigned from, to;
        bool left;
    } fights[] = {{1900, 3000, false}, {3000, 3800, true}, {5500, 6200, false}, {6200, 6900, true}, {6910, 7400, false}};
    for (const auto &f : fights) {
        if (f.left) lines += std::to_string(f.from) + " release p1_right\n" + std::to_string(f.from) + " hold p1_left\n";
        for (unsigned t = f.from + (f.left ? 10 : 0); t < f.to; t += 20) lines += std::to_string(t) + " press p1_button1 2\n";
        if (f.left) lines += std::to_string(f.to) + " release p1_left\n" + std::to_string(f.to) + " hold p1_right\n";
    }
    lines += std::to_string(PRESS_AT) + " press p1_button1 2\n";
    const auto stage3 = [&](const std::string &name, long dump) {
        return run(SCENES_PROGRAM, name,
                   "--rom " + folder + " --frames 9500 --script " + step_select_script(name, 4, lines), dump);
    };
    const run_output r = stage3("stage3_b", -1);
    expect_scene_end(r);
    constexpr uint32_t FIGHTER = PLAYER_OBJECTS;
    const auto event_object = [](const dump &ram) -> uint32_t {
        for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
            if ((ram.u16(o + OBJ_FLAGS) & 0x8000) && ram.u32(o + OBJ_HANDLER) == scenes::STAGE3_EVENT_HANDLER) return o;
        return 0;
    };
    // On the line: walking in (bit 4), captured (bit 3), the object rising.
    const run_output captured = stage3("stage3_b_captured", CAPTURED_AT);
    EXPECT_EQ(captured.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + captured.hashes.size()));
    EXPECT_EQ(captured.work.u8(objects::EDGE_LINE_MODE), 0u);
    EXPECT_EQ(captured.work.u16(FIGHTER + OBJ_FLAGS) & 0x8018, 0x8018u);
    const uint32_t event = event_object(captured.work);
    ASSERT_NE(event, 0u);
    EXPECT_LE(captured.work.u8(event + OBJ_STATE), 2u);
    // The press while hovering: the reaction and its sound, the fighter held
    // at the screen's middle.
    const run_output reacting = stage3("stage3_b_reacting", REACTING_AT);
    EXPECT_EQ(reacting.work.u8(objects::EDGE_LINE_MODE), 1u);
    EXPECT_EQ(reacting.work.u16(FIGHTER + OBJ_X_INT), reacting.work.u16(scenes::CAMERA_X) + 160u);
    EXPECT_LE(std::abs(reacting.work.s16(FIGHTER + OBJ_HEIGHT_INT) - 0x0F00), 8);
    EXPECT_EQ(reacting.work.u8(event + OBJ_STATE), 6u);
    EXPECT_EQ(reacting.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0u);
    bool reaction_sound = false;
    for (uint32_t k = 0; k < 32; k++) reaction_sound |= reacting.work.u8(0x20B382 + k) == 234;
    EXPECT_TRUE(reaction_sound);
}

// Stage 21: the start runs into its script with its first timed drifter,
// which drifts down while the second camera climbs, one more every 224
// frames; the four table drifters from 3880; at the limit the drifters
// settle (the kept bit cleared), and the scene ends 90 frames later.
TEST(ScenesHeadless, StageTwentyOneClimbsToTheSceneEnd) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 15), 21u);
    const run_output r = run_step("stage21", 15, 3000, -1, 6);
    expect_scene_end(r);
    // Climbing: drifters on the way down, the countdown to the next one
    // running; the table drifters not yet made.
    const run_output climbing = run_step("stage21_climbing", 15, 3000, 400, 6);
    EXPECT_EQ(climbing.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + climbing.hashes.size()));
    EXPECT_EQ(climbing.work.u32(SCENE_SCRIPT), scenes::STAGE21_SCRIPT);
    EXPECT_GT(climbing.work.s16(scenes::SECOND_CAMERA_Y), 3880);
    EXPECT_FALSE(objects_of(climbing, 0x06A017).empty());
    EXPECT_TRUE(objects_of(climbing, 0x06A33A).empty());
    EXPECT_GE(climbing.work.u8(EFFECT_INDEX), 1u);
    EXPECT_LE(climbing.work.u8(EFFECT_INDEX), LAYER_OBJECT_CALLS);
    // The scene ends 90 frames after the camera reached the section's limit
    // (the run's end at the section's next step shows the end): the four
    // table drifters made once, the timed drifters settled.
    const run_output last = run_step("stage21_last", 15, 3000, long(r.hashes.size()) - 6, 6);
    EXPECT_EQ(last.work.s16(scenes::SECOND_CAMERA_Y), int16_t(rom16(0x10336F)));
    EXPECT_GE(last.work.u8(SCENE_COUNTER), scenes::AUTO_SCROLL_Y_WAIT - 8u);
    EXPECT_EQ(last.work.u8(objects::STAGE_SECTION_STEP), 1u);
    EXPECT_EQ(objects_of(last, 0x06A33A).size(), 4u);
    EXPECT_TRUE(objects_of(last, 0x06A017).empty());
    EXPECT_FALSE(objects_of(last, 0x06A04A).empty());
    for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
        if (last.work.u32(o + OBJ_HANDLER) == 0x06A04A && (last.work.u16(o + OBJ_FLAGS) & 0x8000)) {
            EXPECT_EQ(last.work.u16(o + OBJ_FLAGS) & 0x0010, 0u);
        }
}

// Stage 22: the camera scrolls by itself to the section's limit and the
// scene ends 180 frames later; the section state stays as the scene state's
// clear left it.
TEST(ScenesHeadless, StageTwentyTwoScrollsToTheSceneEnd) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 16), 22u);
    const run_output r = run_step("stage22", 16, 3000, -1, 7);
    expect_scene_end(r);
    // (The run's end at the section's next step shows the end.)
    const run_output last = run_step("stage22_last", 16, 3000, long(r.hashes.size()) - 6, 7);
    EXPECT_EQ(last.work.u32(SCENE_SCRIPT), scenes::STAGE22_SCRIPT);
    EXPECT_EQ(last.work.u16(scenes::CAMERA_X), rom16(0x1034A9));
    EXPECT_GE(last.work.u8(SCENE_COUNTER), scenes::AUTO_SCROLL_X_WAIT - 8u);
    // No section controller: the state the scene start's clear left, not the
    // entry's.
    ASSERT_EQ(rom8(0x1034A9 + scenes::SECTION_STATE_FIELD), 1u);
    EXPECT_EQ(last.work.u8(scenes::SECTION_STATE), 0u);
}

// Stage 32: the timeline to its end; the window shape shrinks its span over
// 18 frames from frame 672 (dumps of the line tables and clip window 2 at
// two frames of it, and their pictures) and is gone after them; two runs
// hash alike.
TEST(ScenesHeadless, StageThirtyTwoRunsItsTimelineToTheSceneEnd) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 26), 32u);
    const run_output r = run_step("stage32", 26, 2000, -1, 9);
    expect_scene_end(r);
    const run_output again = run_step("stage32_again", 26, 2000, -1, 9);
    EXPECT_EQ(again.hashes, r.hashes);
    // One game step a board frame in the stage: the board frame of frame
    // 672 from a dump's frame_counter.
    const long probe = 640;
    const long shrink = probe - long(run_step("stage32_probe", 26, probe + 2, probe, 9).work.u16(game::FRAME_COUNTER)) +
                        long(scenes::STAGE32_SPAN_FRAME);
    // A dump shows frame_counter already stepped for the frame to come:
    // the 18th run after the set-up's ends the object.
    for (const long f : {shrink + 18, shrink + 19}) {
        const run_output d = run_step("stage32_shape" + std::to_string(f - shrink), 26, unsigned(f + 2), f, 9);
        EXPECT_EQ(d.work.u16(game::FRAME_COUNTER), scenes::STAGE32_SPAN_FRAME + unsigned(f - shrink));
        EXPECT_EQ(objects_of(d, stage::WINDOW_SHAPE_HANDLER).size(), f - shrink < 19 ? 1u : 0u);
    }
    // Two frames of the shrink: the step 2, tilemap 3 shown and clipped,
    // clip window 2 over lines 0-255, and each line's span narrower in the
    // later frame.
    unsigned widths[2][3] = {};
    for (unsigned k = 0; k < 2; k++) {
        const long frame = shrink + 3 + 8 * long(k);
        const std::string bmp = flow_headless::temp("stage32_span" + std::to_string(k) + ".bmp");
        const run_output d = run_step("stage32_span" + std::to_string(k), 26, unsigned(frame + 2), frame, 9,
                                      " --video-dump " + std::to_string(frame) + " --video-file " + bmp);
        EXPECT_EQ(d.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + d.hashes.size()));
        EXPECT_EQ(d.work.u8(objects::STAGE_SECTION_STEP), 2u);
        EXPECT_EQ(d.work.u16(scenes::LAYER_CONTROL_SHADOW) & 0x4208, 0x4200u);
        EXPECT_EQ(d.work.u32(scenes::LAYER3_PAGES), scenes::STAGE32_LAYER3_PAGES);
        EXPECT_EQ(d.work.u16(scenes::CLIP2_TOP), 0u);
        EXPECT_EQ(d.work.u16(scenes::CLIP2_BOTTOM), 255u);
        // The set-up's five pieces and six-piece group.
        EXPECT_EQ(objects_of(d, stage::STAGE32_PIECE_HANDLER).size(), 5u);
        EXPECT_EQ(objects_of(d, stage::CENTRE_PIECE_HANDLER).size(), 4u);
        EXPECT_EQ(objects_of(d, stage::SIDE_PIECE_HANDLER).size(), 2u);
        const unsigned rows[3] = {40, 120, 159};
        for (unsigned n = 0; n < 3; n++) {
            const unsigned left = d.video.u16(scenes::LINE_SPAN_LEFT + 2 * rows[n]);
            const unsigned right = d.video.u16(scenes::LINE_SPAN_RIGHT + 2 * rows[n]);
            EXPECT_LT(left, 160u);
            EXPECT_EQ(left + right, 320u);  // around column 160
            widths[k][n] = right - left;
        }
        std::FILE *f = std::fopen(bmp.c_str(), "rb");
        EXPECT_NE(f, nullptr) << bmp;
        if (f) std::fclose(f);
    }
    for (unsigned n = 0; n < 3; n++) EXPECT_LT(widths[1][n], widths[0][n]) << n;
    // The last frames: step 4, the event flag down, section state 1.
    const run_output last = run_step("stage32_last", 26, 2000, long(r.hashes.size()) - 4, 9);
    EXPECT_EQ(last.work.u8(objects::STAGE_SECTION_STEP), 4u);
    EXPECT_EQ(last.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0u);
    EXPECT_EQ(last.work.u8(scenes::SECTION_STATE), 1u);
}

// Stage 6: the set-up's bouncing pieces; step 0's sequence object and its
// three small objects when the set-up's timer runs out; the sequence steps
// the mixer level and its palette sets until the camera is past 0x1200 at
// the bottom of a fade, while the joined player waits in the in-game
// selection (its time runs out after 1200 frames, and the probe comes into
// play); step 1 at camera x 5120 blending tilemap 3 in at weight 3, step 2
// at 5824 with the span window off taking the fade on to step 4; the timed
// end (section state 6) ends the scene at the section's next step (20). On
// the way an edge wave of two comes at camera x 0x1239 (board frame 1958)
// and holds the camera until both are gone: one walks into a pit, the
// probe steps over to the other (stuck at a wall), hits it and knocks it
// into the pit (board frame 2123), some 170 frames that the later steps
// come after.
TEST(ScenesHeadless, StageSixRunsItsSequenceAndFadesToTheSceneEnd) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 8), 6u);
    const run_output r = run_step("stage6", 8, 5000, -1, 20);
    expect_scene_end(r);
    const run_output made = run_step("stage6_made", 8, 302, 300, 20);
    EXPECT_EQ(made.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + made.hashes.size()));
    EXPECT_EQ(made.work.u8(objects::STAGE_SECTION_STEP), 1u);
    EXPECT_EQ(objects_of(made, stage::SEQUENCE_HANDLER).size(), 1u);
    EXPECT_EQ(objects_of(made, 0x06B3EC).size(), 32u);
    const std::vector<unsigned> small = objects_of(made, 0x067ECF);
    ASSERT_EQ(small.size(), 3u);
    for (unsigned k = 0; k < 3; k++) EXPECT_EQ(small[k], rom16(0x067F86 + 14 * (2 - k) + 4)) << k;
    EXPECT_EQ(made.work.u8(stage::PALETTE_ANIMATION), 9u);
    EXPECT_EQ(made.work.u8(scenes::SPAN_WINDOW + scenes::SPAN_STATE), 0u);
    // The steps on the camera's way: step 2 with blending on at weight 3
    // and tilemap 3 shown, the sequence gone; step 4 past the fade.
    const struct {
        long frame;
        unsigned step;
        uint16_t from, to;  // camera_x range
    } steps[] = {{2600, 2, scenes::STAGE6_BLEND_X, scenes::STAGE6_FADE_X}, {3470, 4, scenes::STAGE6_FADE_X, 0x1741}};
    for (const auto &st : steps) {
        SCOPED_TRACE(st.frame);
        ASSERT_LT(st.frame, long(r.hashes.size()));
        const run_output w = run_step("stage6_step" + std::to_string(st.step), 8, 5000, st.frame, 20);
        EXPECT_EQ(w.hashes, r.hashes);
        EXPECT_EQ(w.work.u8(objects::STAGE_SECTION_STEP), st.step);
        EXPECT_GE(w.work.u16(scenes::CAMERA_X), st.from);
        EXPECT_LT(w.work.u16(scenes::CAMERA_X), st.to);
        EXPECT_EQ(w.work.u8(scenes::SPAN_WINDOW + scenes::SPAN_STATE), 0u);
        EXPECT_TRUE(objects_of(w, stage::SEQUENCE_HANDLER).empty());
        if (st.step == 2) {
            EXPECT_EQ(w.work.u16(scenes::MIXER_CONTROL_SHADOW) & 0x0F00, 0x0B00u);
            EXPECT_EQ(w.work.u16(scenes::LAYER_CONTROL_SHADOW) & scenes::TILEMAP3_HIDDEN, 0u);
        }
    }
    const run_output last = run_step("stage6_last", 8, 5000, long(r.hashes.size()) - 4, 20);
    EXPECT_EQ(last.work.u8(objects::STAGE_SECTION_STEP), 4u);
    EXPECT_EQ(last.work.u8(scenes::SECTION_STATE), 6u);
    EXPECT_EQ(last.work.u16(scenes::CAMERA_X), 0x1740u);
}

// Stage 9 (step 45, on a play-phase word): the set-up's lit props; from
// camera x 4800 the cycling prop; with the bob at rest the row of eight, and
// the second camera takes the scrolling over and drifts ahead (scroll mode
// 1); at its x 7168 tilemap 1 hidden and scroll mode 2; from 6016 the
// routine-table group and the event; from 7504 the layer-scroll driver and
// its three pieces, the event running on until a poke lets it go; then the
// walk to the exit spot and the stage exit (section state 1) at the
// section's next step (29). The edge waves on the way (the first at camera
// x 0x1239, one of its enemies falling out below the floor into state 55)
// hold the camera until the probe has defeated the rest; the steps are
// read from the run's notes. Two runs alike.
TEST(ScenesHeadless, StageNineDriftsToItsExit) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 45), 9u);
    // The layer-scroll driver keeps the event running; what lets it go in
    // the game is not here, so a poke does, 30 frames after step 5.
    const std::vector<scene_note> first_steps = noted(scene_notes(run_step("stage9_first", 45, 7000, -1, 29, "", true)), "step");
    ASSERT_EQ(first_steps.size(), 6u);
    const long driven = long(first_steps[5].board_frame);
    const std::string let_go = std::to_string(driven + 30) + " poke 20AD4C 0\n";
    const run_output r = run_step("stage9", 45, 7000, -1, 29, "", true, let_go);
    expect_scene_end(r);
    const run_output again = run_step("stage9_again", 45, 7000, -1, 29, "", true, let_go);
    EXPECT_EQ(again.hashes, r.hashes);
    const std::vector<scene_note> ns = scene_notes(r);
    const std::vector<scene_note> made = noted(ns, "object"), steps = noted(ns, "step");
    // The routine-table group (its seven initialisers, the last row first).
    ASSERT_EQ(made.size(), 7u);
    for (unsigned k = 0; k < 7; k++) {
        EXPECT_EQ(made[k].value, 0x0CA560u - 0x10 * k) << k;
        EXPECT_EQ(made[k].board_frame, made[0].board_frame) << k;
    }
    // Step 5's driver with its three pieces, the event still running.
    const run_output drivers = run_step("stage9_drivers", 45, 7000, driven + 20, 29, "", true, let_go);
    EXPECT_EQ(drivers.work.u8(objects::STAGE_SECTION_STEP), 5u);
    EXPECT_EQ(objects_of(drivers, stage::LAYER_DRIVER_HANDLER).size(), 1u);
    EXPECT_EQ(objects_of(drivers, stage::LAYER_CENTRE_HANDLER).size(), 1u);
    EXPECT_EQ(objects_of(drivers, stage::LAYER_SIDE_HANDLER).size(), 2u);
    EXPECT_EQ(drivers.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0x80u);
    // The group's frame also makes the four small objects of stage 9's
    // descriptors, the last first.
    const std::vector<unsigned> small =
        objects_of(run_step("stage9_small", 45, unsigned(made[0].board_frame + 4), long(made[0].board_frame) + 1, 29, "", true, let_go), 0x067ECF);
    ASSERT_EQ(small.size(), 4u);
    for (unsigned k = 0; k < 4; k++) EXPECT_EQ(small[k], rom16(0x067FB0 + 14 * (3 - k) + 4)) << k;
    // The probe notes steps 0-5 as they come.
    ASSERT_EQ(steps.size(), 6u);
    for (unsigned k = 0; k < 6; k++) EXPECT_EQ(steps[k].value, k);
    EXPECT_GE(steps[4].board_frame, made[0].board_frame);
    EXPECT_LE(steps[4].board_frame, made[0].board_frame + 1);
    // Step 2: the second camera drifting ahead of the camera, faster; the
    // lit props gone with the shadow style, the row of eight shown.
    const long drift = long(steps[2].board_frame);
    uint16_t cameras[2][2] = {};
    for (unsigned k = 0; k < 2; k++) {
        const run_output d = run_step("stage9_drift" + std::to_string(k), 45, 7000, drift + 20 + 100 * long(k), 29, "", true, let_go);
        EXPECT_EQ(d.hashes, r.hashes);
        EXPECT_EQ(d.work.u8(objects::STAGE_SECTION_STEP), 2u);
        EXPECT_EQ(d.work.u8(scenes::SCROLL_MODE), 1u);
        EXPECT_EQ(objects_of(d, stage::LIT_PROP_HANDLER).size(), 0u);
        EXPECT_EQ(d.work.u8(SHADOW_STYLE), 0u);
        EXPECT_EQ(objects_of(d, stage::DECOR_ROW_HANDLER).size(), 8u);
        cameras[k][0] = d.work.u16(scenes::CAMERA_X);
        cameras[k][1] = d.work.u16(scenes::SECOND_CAMERA_X);
    }
    EXPECT_GT(cameras[1][1] - cameras[0][1], cameras[1][0] - cameras[0][0]);
    // Step 1: the cycling prop made.
    const run_output one = run_step("stage9_step1", 45, 7000, long(steps[1].board_frame) + 1, 29, "", true, let_go);
    EXPECT_EQ(objects_of(one, stage::CYCLING_PROP_HANDLER).size(), 1u);
    // Step 3, waiting for the camera: tilemap 1 hidden, scroll mode 2.
    const run_output wait = run_step("stage9_step3", 45, 7000, long(made[0].board_frame) - 10, 29, "", true, let_go);
    EXPECT_EQ(wait.work.u8(objects::STAGE_SECTION_STEP), 3u);
    EXPECT_EQ(wait.work.u8(scenes::SCROLL_MODE), 2u);
    EXPECT_EQ(wait.work.u16(scenes::LAYER_CONTROL_SHADOW) & scenes::TILEMAP1_HIDDEN, scenes::TILEMAP1_HIDDEN);
    EXPECT_GE(wait.work.u16(scenes::SECOND_CAMERA_X), scenes::STAGE9_SECOND_CAMERA_END_X);
    EXPECT_LT(wait.work.u16(scenes::CAMERA_X), scenes::STAGE9_GROUP_X);
    // The last frames: step 5, the event over, the stage exit with the
    // probe at the exit spot.
    const run_output last = run_step("stage9_last", 45, 7000, long(r.hashes.size()) - 4, 29, "", true, let_go);
    EXPECT_EQ(last.work.u8(objects::STAGE_SECTION_STEP), 5u);
    EXPECT_EQ(last.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0u);
    EXPECT_EQ(last.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_EQ(last.work.u8(GAME_FLAGS) & 0x80, 0x80u);
    EXPECT_EQ(last.work.u16(scenes::CAMERA_X), 0x1E00u);
    EXPECT_LE(last.work.u16(0x2000A0 + OBJ_SAVED_DEPTH), 0x10C0u);
}

// Stage 10 (step 33, on a play-phase word): the clip-window opener holds
// the players (game_flags bit 7) until it moves the step on itself, tilemap
// 3 hidden, the set-up's fixed prop shown; from camera x 5024 the waking
// prop, from 6016 the two groups (both props gone by then), at 6192 with no enemy step 4, which re-arms the marker (section
// state 5 for its start, then 1) and lets the event go; the stage exit ends
// the scene at the section's next step (32). Three edge waves (the first at
// camera x 0x1239, the third after step 4, some 6100 frames in) hold the
// camera on the way until they are gone, walked or knocked into a pit or
// defeated by the probe; the steps are read from the run's notes.
TEST(ScenesHeadless, StageTenOpensAndReArmsItsMarker) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 33), 10u);
    const run_output r = run_step("stage10", 33, 7000, -1, 32, "", true);
    expect_scene_end(r);
    const std::vector<scene_note> ns = scene_notes(r);
    const std::vector<scene_note> steps = noted(ns, "step");
    // The probe comes into play as the opener lets the players go: its
    // first step note is step 1; step 2 from camera x 5024; step 3 at 6016
    // with the two groups.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0].value, 1u);
    EXPECT_EQ(steps[1].value, 2u);
    EXPECT_EQ(steps[2].value, 3u);
    const std::vector<scene_note> made = {steps[2]};
    // 40 frames after the start's press (the stage started some 20 frames
    // before): the opener.
    const run_output opening = run_step("stage10_opening", 33, 7000, long(start_press(33)) + 40, 32, "", true);
    EXPECT_EQ(opening.hashes, r.hashes);
    EXPECT_EQ(opening.work.u8(flow::STAGE_NUMBER), 10u);
    EXPECT_EQ(opening.work.u8(objects::STAGE_SECTION_STEP), 0u);
    EXPECT_EQ(opening.work.u8(GAME_FLAGS) & 0x80, 0x80u);
    // The set-up's fixed prop, the waking prop not yet made.
    EXPECT_EQ(objects_of(opening, stage::STAGE10_PROP_HANDLER).size(), 1u);
    EXPECT_EQ(objects_of(opening, stage::WAKING_PROP_HANDLER).size(), 0u);
    const run_output opened = run_step("stage10_opened", 33, 7000, long(steps[0].board_frame) + 10, 32, "", true);
    EXPECT_EQ(opened.work.u8(objects::STAGE_SECTION_STEP), 1u);
    EXPECT_EQ(opened.work.u8(GAME_FLAGS) & 0x80, 0u);
    EXPECT_EQ(opened.work.u16(scenes::LAYER_CONTROL_SHADOW) & scenes::TILEMAP3_HIDDEN, scenes::TILEMAP3_HIDDEN);
    EXPECT_LT(opened.work.u16(scenes::CAMERA_X), scenes::STAGE10_OBJECT_X);
    // From 5024 the waking prop; at 6016 both props have left the screen's
    // left edge and ended.
    const run_output waking = run_step("stage10_waking", 33, 7000, long(steps[1].board_frame) + 2, 32, "", true);
    EXPECT_EQ(objects_of(waking, stage::WAKING_PROP_HANDLER).size(), 1u);
    const run_output groups = run_step("stage10_groups", 33, 7000, long(made[0].board_frame), 32, "", true);
    EXPECT_EQ(objects_of(groups, stage::STAGE10_PROP_HANDLER).size(), 0u);
    EXPECT_EQ(objects_of(groups, stage::WAKING_PROP_HANDLER).size(), 0u);
    // The still object and the parent with its two children.
    EXPECT_EQ(objects_of(groups, stage::STILL_HANDLER), std::vector<unsigned>{stage::DRIFTER_SPRITE});
    EXPECT_EQ(objects_of(groups, stage::PARENT_HANDLER), std::vector<unsigned>{stage::PARENT_SPRITE});
    EXPECT_EQ(objects_of(groups, stage::CHILD1_HANDLER).size(), 1u);
    EXPECT_EQ(objects_of(groups, stage::CHILD2_HANDLER).size(), 1u);
    const run_output last = run_step("stage10_last", 33, 7000, long(r.hashes.size()) - 4, 32, "", true);
    EXPECT_EQ(last.work.u8(objects::STAGE_SECTION_STEP), 4u);
    EXPECT_GE(last.work.u16(scenes::CAMERA_X), scenes::STAGE10_MARKER_X);
    EXPECT_EQ(last.work.u8(scenes::SECTION_STATE), 1u);
    EXPECT_GT(last.work.u8(MARKER_TIMER), 0u);
    EXPECT_LE(last.work.u8(MARKER_TIMER), 64u);
    EXPECT_EQ(last.work.u8(scenes::STAGE_EVENT_FLAGS) & 0x80, 0u);
}

// ---- the screen-wide attack on the harness

// Stage 3 (step 4) with the probe in play (a button ends the in-game
// selection): at ATTACK_AT the script pokes character 1 into player 1's
// record and the attack request into the probe, which starts the attack;
// the strikes' stand-in notes its call. Character 1's times: fade-back 56,
// end 90.
constexpr unsigned ATTACK_AT = 400, ATTACK_END_TIME = 140;  // character 1's end time in the synthetic set
constexpr uint32_t ATTACK_CHARACTER = 1, STRIKES_OBJECT = 0x11D210;  // its sequence's main object
constexpr uint32_t STAGE3_PROP = SMALL_OBJECT_POOL;  // sprite 2618, in group 6

// Stage 3's run with the probe in play from 250 and the pokes of an attack
// by `character` at board frame `at`.
run_output attack_at_run(const std::string &name, unsigned at, unsigned character, unsigned frames, long dump,
                         const std::string &extra_args) {
    char lines[160];
    std::snprintf(lines, sizeof lines, "250 press p1_button1\n%u poke %06X %X\n%u poke %06X %X\n", at,
                  unsigned(PLAYER_RECORDS + PR_CHARACTER), character, at, unsigned(PLAYER_OBJECTS + OBJ_ACTION_REQUEST),
                  unsigned(ATTACK_REQUEST));
    return run_step(name, 4, frames, dump, -1, extra_args, false, lines);
}

run_output attack_run(const std::string &name, unsigned frames, long dump = -1, const std::string &extra_args = "") {
    return attack_at_run(name, ATTACK_AT, ATTACK_CHARACTER, frames, dump, extra_args);
}

// A dump's palette entries or mixer registers (halfwords).
std::vector<uint16_t> halfwords(const std::string &name, const char *file) {
    const std::string bytes = program_run::read_file(flow_headless::temp(name + "_dumps") + "/" + file);
    std::vector<uint16_t> v(bytes.size() / 2);
    for (size_t k = 0; k < v.size(); k++) v[k] = uint16_t(uint8_t(bytes[2 * k]) | uint8_t(bytes[2 * k + 1]) << 8);
    return v;
}

// The darken step as the game defines it: each component one unit lower
// unless 0, bit 15 dropped.
uint16_t darkened(uint16_t c, unsigned steps) {
    for (unsigned n = 0; n < steps; n++) {
        const unsigned r = c & 0x001F, g = c & 0x03E0, b = c & 0x7C00;
        c = uint16_t((r ? r - 1 : 0) | (g ? g - 0x20 : 0) | (b ? b - 0x400 : 0));
    }
    return c;
}

// The bank field of mixer_sprite_groups register g.
unsigned bank_of(const std::vector<uint16_t> &mixer, unsigned g) { return (mixer.at(g) >> 4) & 15; }

// The probe starts the attack; its frames T (about board frame ATTACK_AT +
// T): from 32 the darken steps of the saved copy, each in palette entries
// 1024-2047 a frame later while entries 0-1023 keep the saved colours;
// sprite groups 2, 3, 6 and 7 in palette bank 1 from 32 to the end time
// and back in bank 0 after it, the others in bank 0 throughout; the stage's
// prop held in place while the attack runs; the pictures at T 36 and after
// the end; two runs alike.
TEST(ScenesHeadless, ScreenAttackDarkensFourSpriteGroupsOnTheHarness) {
    const unsigned frames = ATTACK_AT + ATTACK_END_TIME + 8;
    const run_output r = attack_run("attack", frames);
    EXPECT_EQ(r.status, 0) << last_line(r);
    EXPECT_EQ(attack_run("attack_again", frames).hashes, r.hashes);
    const std::vector<scene_note> ns = scene_notes(r);
    const auto started = noted(ns, "attack");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].value, ATTACK_CHARACTER);
    EXPECT_EQ(started[0].board_frame, ATTACK_AT);

    // Dumps at board frames ATTACK_AT + k: the work RAM, palette and mixer
    // registers; with a picture too when asked (kept in ATTACK_PICTURES
    // when that names a folder).
    struct at_frame {
        run_output run;
        std::vector<uint16_t> palette, mixer;
        unsigned timer;
    };
    const auto dumped = [&](unsigned k, bool picture = false) {
        const std::string name = "attack_at" + std::to_string(k), bmp = flow_headless::temp(name + ".bmp");
        const unsigned frame = ATTACK_AT + k;
        const std::string args = picture ? " --video-dump " + std::to_string(frame) + " --video-file " + bmp : "";
        at_frame d{attack_run(name, frame + 2, long(frame), args), halfwords(name, "palette.bin"),
                   halfwords(name, "mixer.bin"), 0};
        d.timer = d.run.work.u16(stage::SCREEN_ATTACK_TIMER);
        EXPECT_EQ(d.run.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + d.run.hashes.size()));
        EXPECT_EQ(d.palette.size(), 16384u);
        EXPECT_GE(d.mixer.size(), 40u);
        const char *keep = std::getenv("ATTACK_PICTURES");
        if (picture && keep) std::system(("cp " + bmp + " " + keep).c_str());
        return d;
    };
    const auto entry = [](const at_frame &d, uint32_t base, uint32_t i) { return d.run.work.u16(base + 2 * i); };
    constexpr uint32_t SAVED = 0x20E800;  // palette_buffer_saved
    const unsigned DARKENED[4] = {2, 3, 6, 7};
    const auto banks = [&](const at_frame &d, unsigned darkened_bank) {
        for (unsigned g = 0; g < 16; g++) {
            const bool one = std::find(std::begin(DARKENED), std::end(DARKENED), g) != std::end(DARKENED);
            EXPECT_EQ(bank_of(d.mixer, g), one ? darkened_bank : 0u) << "group " << g << " at T " << d.timer;
        }
    };

    // Frame by frame from ATTACK_AT + 31: palette entries 1024-2047 the
    // saved copy darkened m times (the steps of 32 to 31 + m) a frame after
    // the step, m = 1 to 8, and no further; the groups in bank 1 from the
    // frame after the step of 32; the prop held in place (its handler does
    // not look at the attack: its animation goes on). The dumps come at a
    // point of the guest's frame of their own, at times within the darken
    // step, so the buffer itself is not looked at here.
    std::vector<at_frame> steps;
    for (unsigned k = 31; k <= 42; k++) steps.push_back(dumped(k, k == 36));
    const auto palette_steps = [&](const at_frame &d) {
        for (unsigned m = 0; m <= 9; m++) {
            bool all = true;
            for (uint32_t i = 0; i < 1024 && all; i++) all = d.palette[1024 + i] == darkened(entry(d, SAVED, i), m);
            if (all) return int(m);
        }
        return -1;
    };
    std::vector<int> seen;
    const uint32_t held[] = {OBJ_X_INT, OBJ_DEPTH_INT, OBJ_HEIGHT_INT, OBJ_SCREEN_X, OBJ_SCREEN_Y};
    for (const at_frame &d : steps) {
        SCOPED_TRACE(d.timer);
        EXPECT_EQ(d.run.work.u8(SCREEN_ATTACK_OWNER), 1u);
        const int m = palette_steps(d);
        if (m >= 1) {
            EXPECT_GE(d.timer, 32u + unsigned(std::min(m, 8)));
            if (m < 8) {
                EXPECT_LE(d.timer, 33u + unsigned(m));
            }
            seen.push_back(m);
        }
        if (d.timer >= 41) {
            EXPECT_EQ(m, 8);
        }
        if (d.timer > 33) banks(d, 1);
        // Up to the sequence's start (from T 41 the strikes shake the
        // ground and flash their own palettes).
        if (d.timer >= 41) continue;
        unsigned kept = 0;
        for (uint32_t i = 0; i < 1024; i++) kept += d.palette[i] == entry(d, SAVED, i);
        EXPECT_EQ(kept, 1024u);
        for (uint32_t field : held)
            EXPECT_EQ(d.run.work.u16(STAGE3_PROP + field), steps[0].run.work.u16(STAGE3_PROP + field)) << field;
    }
    for (int m = 1; m <= 8; m++) EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << m;
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    banks(dumped(30), 0);
    EXPECT_EQ(steps.front().timer, 32u);
    // The character's sequence runs in effect_slot_1.
    EXPECT_EQ(steps.front().run.work.u32(EFFECT_SLOT_1 + OBJ_HANDLER), STRIKES_OBJECT);
    EXPECT_EQ(steps[0].run.work.u16(STAGE3_PROP + OBJ_SPRITE_ID), 2618u);

    // Just before the end time's step the groups still in bank 1, the prop
    // still held; a few frames after it the attack over, the groups back in
    // bank 0 and the camera moving on.
    const at_frame last = dumped(ATTACK_END_TIME - 1), after = dumped(ATTACK_END_TIME + 4, true);
    EXPECT_GE(last.timer, ATTACK_END_TIME - 1);
    EXPECT_LE(last.timer, ATTACK_END_TIME);
    EXPECT_EQ(last.run.work.u8(SCREEN_ATTACK_OWNER), 1u);
    banks(last, 1);
    // (Its height and screen y may carry the strikes' ground shake.)
    for (uint32_t field : {OBJ_X_INT, OBJ_DEPTH_INT, OBJ_SCREEN_X})
        EXPECT_EQ(last.run.work.u16(STAGE3_PROP + field), steps[0].run.work.u16(STAGE3_PROP + field)) << field;
    banks(after, 0);
    EXPECT_EQ(after.run.work.u32(SCREEN_ATTACK_OWNER), 0u);
    EXPECT_EQ(after.run.work.u16(EFFECT_OBJECT + OBJ_FLAGS), 0u);
    EXPECT_NE(after.run.work.u16(STAGE3_PROP + OBJ_X_INT) - after.run.work.u16(scenes::CAMERA_X),
              last.run.work.u16(STAGE3_PROP + OBJ_X_INT) - last.run.work.u16(scenes::CAMERA_X));
    // The two pictures: written, and not alike.
    const std::string darker = program_run::read_file(flow_headless::temp("attack_at36.bmp"));
    const std::string restored =
        program_run::read_file(flow_headless::temp("attack_at" + std::to_string(ATTACK_END_TIME + 4) + ".bmp"));
    EXPECT_GT(darker.size(), 54u);
    EXPECT_EQ(darker.size(), restored.size());
    EXPECT_NE(darker, restored);
}

// ---- each character's attack on the harness, with the real enemies

// A 24-bit bottom-up BMP, as tundra_headless writes its picture, as an
// 8-bit RGB PNG without filtering (zlib for the data and the checksums);
// false when the BMP is not one.
bool bmp_to_png(const std::string &bmp_path, const std::string &png_path) {
    const std::string bmp = program_run::read_file(bmp_path);
    const auto le32 = [&bmp](size_t at) {
        return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint32_t(uint8_t(bmp[at + 2])) << 16 |
               uint32_t(uint8_t(bmp[at + 3])) << 24;
    };
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M' || uint8_t(bmp[28]) != 24) return false;
    const uint32_t width = le32(18), height = le32(22), row = (3 * width + 3) & ~3u, data = le32(10);
    if (bmp.size() < data + size_t(row) * height) return false;
    std::string raw;
    for (uint32_t y = 0; y < height; y++) {
        raw += '\0';
        const char *line = bmp.data() + data + size_t(height - 1 - y) * row;
        for (uint32_t x = 0; x < width; x++) raw += {line[3 * x + 2], line[3 * x + 1], line[3 * x]};
    }
    uLongf packed_size = compressBound(uLong(raw.size()));
    std::string packed(packed_size, '\0');
    if (compress(reinterpret_cast<Bytef *>(packed.data()), &packed_size, reinterpret_cast<const Bytef *>(raw.data()),
                 uLong(raw.size())) != Z_OK)
        return false;
    packed.resize(packed_size);
    const auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const auto chunk = [&be32](const std::string &kind, const std::string &body) {
        const std::string typed = kind + body;
        return be32(uint32_t(body.size())) + typed +
               be32(uint32_t(crc32(0, reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size()))));
    };
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                            chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x02\x00\x00\x00", 5)) +
                            chunk("IDAT", packed) + chunk("IEND", "");
    std::ofstream(png_path, std::ios::binary) << png;
    return true;
}

// Stage 3 (step 4) with the probe in play from 250 (a button ends the
// in-game selection): the first edge wave's two enemies (slots 10 and 12)
// come at camera x 0x1724 and the probe fights the nearer, slot 12; at
// CHARACTER_ATTACK_AT, after its third hit (4 vitality left) and before its
// fourth, the script pokes a character into player 1's record and the
// attack request into the probe.
constexpr unsigned CHARACTER_ATTACK_AT = 1980;
constexpr uint32_t WORN = 12, FRESH = 10;  // the enemies' slots: 4 vitality left, and 40
constexpr uint32_t TRIGGER = 0x2000;       // bit 13 of effect_object's flags

run_output character_attack_run(const std::string &name, unsigned character, unsigned frames, long dump = -1,
                                const std::string &extra_args = "") {
    return attack_at_run(name, CHARACTER_ATTACK_AT, character, frames, dump, extra_args);
}

// Each character's attack started by the probe among the wave's enemies,
// whose real reaction catches both on screen 41 frames in (the reaction
// table's routine notes them), but not for character 3, whose attack they
// only watch. Character 0's sweep reaches the worn enemy (its previous x
// at or right of sweep_x, T 55 or more) and character 2's reach takes it
// (within reach of camera_x + 160): the attack being lethal to it (param 5
// and 9 against 4 vitality, request 33), the enemy sets the trigger bit
// that their sequences wait for; characters 1 and 3 never set it. Each
// attack runs to its end: the owner back at 0, effect_object and its three
// slots free, no object of the sequences left; the requests the reaction
// posted are served then: the worn enemy leaves at once (request 33) for 0
// and 2, is knocked down and defeated by the strikes' damage (request 32,
// param 7) for 1, and stays for the probe's fourth hit for 3; the probe,
// standing through the attack, fights on (hits after it), the run goes on;
// the palette references as before but for the enemy's and the sequences'
// own that stay (below).
// A picture of each attack (its PNG kept in CHARACTER_PICTURES when that
// names a folder); two runs alike.
TEST(ScenesHeadless, EachCharactersScreenAttackAmongTheRealEnemies) {
    struct character_case {
        unsigned character;
        long trigger_at;  // a frame with the trigger bit set (0 and 2), else one mid-attack
        long late;        // a frame after the attack's end
        std::map<unsigned, int> palettes;  // palette references after the end less those before the attack
    };
    // 0: the sweep's T 56 knock-off at +56, then the flash's 90 held frames
    // (end time 230 at +320); 1: end time 140; 2: the reach over 109 at T
    // 283 (+320), the end at about +570; 3: end time 150. The palette
    // references (palette_slot_counts by id) the attacks leave: the worn
    // enemy's two of the edge waves' 49 freed when it leaves, or one of
    // them turned to 50 when it is defeated (its blinks end on 50); the
    // riser's second reference to 423 kept; the three raised actors, now the
    // object engine's objects, keep theirs to 434.
    const character_case cases[] = {{0, 90, 400, {{49, -2}}},
                                    {1, 60, 250, {{49, -1}, {50, 1}}},
                                    {2, 330, 650, {{49, -2}, {423, 1}}},
                                    {3, 60, 250, {{49, -1}, {50, 1}, {434, 3}}}};
    const auto palette_references = [](const run_output &d) {
        std::map<unsigned, int> refs;
        for (uint32_t k = 0; k < 64; k++)
            if (const unsigned n = d.work.u8(scenes::PALETTE_SLOT_COUNTS + k)) refs[d.work.u16(scenes::PALETTE_SLOT_IDS + 2 * k)] += int(n);
        return refs;
    };
    // Before the attack (the same for every character: the pokes come at
    // CHARACTER_ATTACK_AT).
    const std::map<unsigned, int> before_attack =
        palette_references(character_attack_run("character_before", 0, CHARACTER_ATTACK_AT + 1, CHARACTER_ATTACK_AT - 1));
    for (const character_case &c : cases) {
        SCOPED_TRACE(c.character);
        const std::string name = "character" + std::to_string(c.character);
        const unsigned frames = CHARACTER_ATTACK_AT + unsigned(c.late) + 80;
        const run_output r = character_attack_run(name, c.character, frames);
        EXPECT_EQ(r.status, 0) << last_line(r);
        EXPECT_EQ(character_attack_run(name + "_again", c.character, frames).hashes, r.hashes);
        const std::vector<scene_note> ns = scene_notes(r);
        const auto started = noted(ns, "attack");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].value, c.character);
        EXPECT_EQ(started[0].board_frame, CHARACTER_ATTACK_AT);
        // Three hits into the worn enemy before the attack.
        unsigned before = 0;
        for (const scene_note &n : noted(ns, "hit", WORN)) before += n.board_frame < CHARACTER_ATTACK_AT;
        EXPECT_EQ(before, 3u);
        std::vector<uint32_t> caught;
        for (const scene_note &n : noted(ns, "caught")) {
            EXPECT_EQ(n.board_frame, CHARACTER_ATTACK_AT + 41);
            caught.push_back(n.value);
        }
        std::sort(caught.begin(), caught.end());
        const std::vector<uint32_t> both = {FRESH, WORN};
        EXPECT_EQ(caught, c.character == 3 ? std::vector<uint32_t>() : both);

        // The trigger (or mid-attack) frame, with its picture.
        const long at = long(CHARACTER_ATTACK_AT) + c.trigger_at;
        const std::string bmp = flow_headless::temp(name + ".bmp"), png = flow_headless::temp(name + ".png");
        const run_output mid = character_attack_run(name + "_mid", c.character, unsigned(at + 2), at,
                                                    " --video-dump " + std::to_string(at) + " --video-file " + bmp);
        EXPECT_EQ(mid.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + mid.hashes.size()));
        EXPECT_EQ(mid.work.u8(SCREEN_ATTACK_OWNER), 1u);
        EXPECT_EQ(mid.work.u8(SCREEN_ATTACK_CHARACTER), c.character);
        const uint32_t worn = OBJECT_SLOTS + OBJECT_SLOT_SIZE * WORN;
        const bool triggers = c.character == 0 || c.character == 2;
        EXPECT_EQ(mid.work.u16(EFFECT_OBJECT + OBJ_FLAGS) & TRIGGER, triggers ? TRIGGER : 0u);
        if (triggers) {
            EXPECT_EQ(mid.work.u8(worn + OBJ_ACTION_REQUEST), 33u);
            if (c.character == 0) {
                EXPECT_EQ(mid.work.u8(worn + OBJ_STATE), 49u);  // knocked off by the sweep
            } else {
                EXPECT_EQ(mid.work.u8(worn + enemies::ENEMY_LEAVE_MARK), 0x82u);  // taken by the reach
            }
        }
        ASSERT_TRUE(bmp_to_png(bmp, png)) << bmp;
        if (const char *keep = std::getenv("CHARACTER_PICTURES")) std::system(("cp " + png + " " + keep).c_str());

        // After the end.
        const long late = long(CHARACTER_ATTACK_AT) + c.late;
        const run_output after = character_attack_run(name + "_after", c.character, unsigned(late + 2), late);
        EXPECT_EQ(after.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + after.hashes.size()));
        EXPECT_EQ(after.work.u8(SCREEN_ATTACK_OWNER), 0u);
        for (uint32_t slot = 0; slot < 4; slot++) EXPECT_EQ(after.work.u16(EFFECT_OBJECT + OBJECT_SLOT_SIZE * slot), 0u) << slot;
        for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
            if (after.work.u16(o + OBJ_FLAGS) & 0x8000) {
                const uint32_t handler = after.work.u32(o + OBJ_HANDLER);
                EXPECT_FALSE(handler >= 0x11C9AD && handler < 0x11DCEC) << std::hex << handler;
            }
        const bool worn_active = (after.work.u16(worn + OBJ_FLAGS) & 0x8000) && after.work.u32(worn + OBJ_HANDLER) == enemies::ENEMY_UPDATE;
        if (c.character == 1) {
            EXPECT_TRUE(!worn_active || after.work.u8(worn + OBJ_STATE) == 22u);  // defeated
        } else if (c.character == 3) {
            EXPECT_TRUE(worn_active);
        } else {
            EXPECT_FALSE(worn_active);  // left through request 33
        }
        std::map<unsigned, int> left = palette_references(after);
        for (const auto &[id, n] : before_attack) left[id] -= n;
        for (auto it = left.begin(); it != left.end();) it = it->second ? std::next(it) : left.erase(it);
        EXPECT_EQ(left, c.palettes);
        if (c.character == 3) {
            unsigned raised = 0;
            for (uint32_t e = ACTOR_POOL; e < AUX_ACTOR_POOL; e += ACTOR_RECORD_SIZE)
                raised += (after.work.u16(e + OBJ_FLAGS) & 0x8000) && after.work.u32(e + OBJ_HANDLER) == stage::PROJECTILE_HIT_HANDLER;
            EXPECT_EQ(raised, 3u);
        }
        bool fights_on = false;
        for (const scene_note &n : noted(ns, "hit")) fights_on |= n.board_frame > CHARACTER_ATTACK_AT + 41;
        EXPECT_TRUE(fights_on);
    }
}

}  // namespace

namespace {

// Stage 11 (step 41, on a play-phase word), the camera poked on: from
// 4608 step 1, from 6336 the layer-scroll driver with its three pieces:
// tilemap 1 on pages 62-63 shown, the picture falling 2 a frame, arriving
// in its 176th frame and bobbing, the committed y scroll in the video
// registers following the driver; pictures 1, 100, 176 and 200 frames in.
// Two runs alike.
TEST(ScenesHeadless, StageElevensLayerPictureFallsArrivesAndBobs) {
    ASSERT_EQ(rom8(flow::STEP_STAGE_TABLE + 41), 11u);
    const auto records_with = [](const run_output &d, uint32_t handler) {
        std::vector<uint32_t> found;
        for (uint32_t o = SMALL_OBJECT_POOL; o < OBJECT_SLOTS_END; o += OBJECT_SLOT_SIZE)
            if ((d.work.u16(o + OBJ_FLAGS) & 0x8000) && d.work.u32(o + OBJ_HANDLER) == handler) found.push_back(o);
        return found;
    };
    std::string path;
    for (unsigned k = 0; k <= 24; k++) {
        const uint16_t x = uint16_t(std::min(4200u + 100u * k, 6400u));
        path += std::to_string(400 + 10 * k) + " poke 20AE02 " + hex(x & 0xFF) + "\n" + std::to_string(400 + 10 * k) +
                " poke 20AE03 " + hex(x >> 8) + "\n";
    }
    const run_output r = run_step("stage11", 41, 1400, -1, 35, "", true, path);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const run_output again = run_step("stage11_again", 41, 1400, -1, 35, "", true, path);
    EXPECT_EQ(again.hashes, r.hashes);
    // The driver's first frame from its height while it falls.
    const run_output probe = run_step("stage11_probe", 41, 702, 700, 35, "", true, path);
    const std::vector<uint32_t> drivers = records_with(probe, stage::LAYER_DRIVER_HANDLER);
    ASSERT_EQ(drivers.size(), 1u);
    const unsigned layer0_y = probe.work.u16(stage::LAYER0_Y_NOW);
    ASSERT_EQ(probe.work.u8(drivers[0] + OBJ_STATE), stage::LAYER_DRIVER_FALLING);
    const long first = 700 - (long(probe.work.u16(drivers[0] + OBJ_HEIGHT_INT)) - 3777 - long(layer0_y)) / 2;
    for (const long in : {1L, 100L, 176L, 200L}) {
        SCOPED_TRACE(in);
        const long frame = first + in;
        const std::string bmp = flow_headless::temp("stage11_layer" + std::to_string(in) + ".bmp");
        const run_output d = run_step("stage11_layer" + std::to_string(in), 41, unsigned(frame + 2), frame, 35,
                                      " --video-dump " + std::to_string(frame) + " --video-file " + bmp, true, path);
        EXPECT_EQ(d.hashes, std::vector<std::string>(r.hashes.begin(), r.hashes.begin() + d.hashes.size()));
        const uint32_t o = drivers[0];
        const int height = int16_t(d.work.u16(o + OBJ_HEIGHT_INT));
        if (in < 176) {
            EXPECT_EQ(d.work.u8(o + OBJ_STATE), stage::LAYER_DRIVER_FALLING);
            EXPECT_EQ(height, 3777 + int(layer0_y) + 2 * int(in));
        } else {
            EXPECT_EQ(d.work.u8(o + OBJ_STATE), stage::LAYER_DRIVER_FLOATING);
            EXPECT_EQ(d.work.u16(o + OBJ_SAVED_HEIGHT), 4129u + layer0_y);
        }
        EXPECT_EQ(objects_of(d, stage::LAYER_CENTRE_HANDLER).size(), 1u);
        EXPECT_EQ(objects_of(d, stage::LAYER_SIDE_HANDLER).size(), 2u);
        for (const uint32_t piece : records_with(d, stage::LAYER_SIDE_HANDLER))
            EXPECT_EQ(d.work.u16(piece + OBJ_SAVED_HEIGHT), unsigned(uint16_t(height + 48)));
        // The shadows and, committed, the video registers.
        EXPECT_EQ(d.work.u32(stage::LAYER1_PAGES_SHADOW), stage::LAYER_DRIVER_PAGES);
        EXPECT_EQ(d.work.u16(scenes::LAYER_CONTROL_SHADOW) & 2, 0u);
        EXPECT_EQ(d.work.u16(stage::LAYER1_SCROLL_Y), unsigned(uint16_t(layer0_y + 4288 - height)));
        EXPECT_EQ(d.video.u32(0x31FF44), stage::LAYER_DRIVER_PAGES);
        EXPECT_EQ(d.video.u16(0x31FF1A), 96u);
        // Pages 62 and 63 hold the picture's top left corner and its
        // bottom edge.
        EXPECT_EQ(d.video.u16(0x300000 + 1024 * 62 + 2 * (32 * 10 + 6)), 0x1F85u);
        EXPECT_EQ(d.video.u16(0x300000 + 1024 * 63 + 2 * (32 * 7 + 20)), 0x1D82u);
        std::FILE *f = std::fopen(bmp.c_str(), "rb");
        EXPECT_NE(f, nullptr) << bmp;
        if (f) std::fclose(f);
        if (const char *keep = std::getenv("SCENES_PICTURES")) std::system(("cp " + bmp + " " + keep).c_str());
    }
}

}  // namespace
