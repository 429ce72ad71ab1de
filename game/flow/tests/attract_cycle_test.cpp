// The flow build of tundra_headless runs the whole attract cycle: a test of
// its own, the longest run of the flow's tests. The attract scenes run their
// real starts, timed lists, screen effects and objects.
#include "game/flow/tests/headless_runs.h"
#include "game/scenes/stage_setup.h"

namespace {

using namespace flow_headless;

// The set with every character's update routine at the harness's fighter,
// so that the demos' players, whatever their characters, get a fighter that
// stands through the demo.
std::string probe_fighter_folder() {
    std::map<uint32_t, uint8_t> bytes;
    for (uint32_t c = 0; c < 4; c++)
        for (uint32_t k = 0; k < 4; k++)
            bytes[PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE * c + k] = uint8_t(harness::HARNESS_FIGHTER >> (8 * k));
    return rom_folder("probe_fighters", {}, bytes);
}

// The first demo's first game frame places its four fighters: on this set
// the placement finds no walkable ground under them and moves each right 8
// pixels at a time a long way, so that frame takes some 150 board frames and
// the run goes 200 board frames past the cycle's own length.
TEST(FlowHeadless, TheAttractCycleRunsItsEntriesForTheirLengths) {
    const run_output r = run(FLOW_PROGRAM, "attract_cycle", "--rom " + probe_fighter_folder() + " --frames 7800", 7799);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const std::vector<note> all = notes(r);
    // The demo players (control byte 0x80) get their fighters on their
    // demo's first frame. Entry 3's demo (step 2) is scene 11 and entry 5's
    // (step 13) scene 3, both real starts that note nothing; scene 11's
    // object reset leaves its demo players without the harness's fighters,
    // so the only fighters are the second demo's two.
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 2), 11u);
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 13), 3u);
    ASSERT_EQ(all.size(), 2u) << events(all).size();
    const note &demo = all[0];
    EXPECT_EQ(events(all), (std::vector<std::string>{"fighter 0", "fighter 1"}));
    EXPECT_EQ(all[1].frame, demo.frame);
    // The text screen's 300 frames and the stage scene's 1200 before the
    // first demo, each with the same ten frames of fade-out and start; the
    // first demo's scene 11 ends early on its demo players' buttons, before
    // its 900 frames, then the alternate scene's 1080.
    const unsigned common = 8 + 1 + 1, first = 1 + 1 + 300 + common + 1200 + common;
    EXPECT_GT(demo.frame, first + 1080 + common);
    EXPECT_LT(demo.frame, first + 900 + common + 1080 + common);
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
    // The second demo's two players on the frame their fighters are made:
    // vitality 96 and their special stock cleared, then raised to the
    // character's floor of special_stock_table (stock and cost).
    const unsigned long made = demo.board_frame;
    const run_output d = run(FLOW_PROGRAM, "attract_demo", "--rom " + probe_fighter_folder() + " --frames " +
                                                               std::to_string(made + 1), long(made));
    // That frame is the second demo's first game step, of scene 3 on stage
    // 20: its real start's layers (tilemap 2 hidden in video_control, the
    // bitmap and tilemap 3 in layer_control) and its zoomed projection.
    EXPECT_EQ(d.work.u8(STAGE_NUMBER), rom8(STEP_STAGE_TABLE + 13));
    EXPECT_EQ(d.work.u16(FRAME_COUNTER), 1u);
    EXPECT_EQ(d.work.u16(scenes::VIDEO_CONTROL_SHADOW) & 0x1000, 0x1000u);
    EXPECT_EQ(d.work.u16(LAYER_CONTROL_SHADOW), 0x2Cu);
    EXPECT_EQ(d.work.u16(scenes::LAYER0_CENTRE_X), 160u);
    EXPECT_EQ(d.work.u16(scenes::LAYER0_CENTRE_Y), 0xFFE0u);
    EXPECT_EQ(d.work.u16(scenes::ZOOM_ORIGIN_HEIGHT), 0x0F20u);
    for (uint32_t i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        const uint32_t record = PLAYER_RECORDS + PLAYER_RECORD_SIZE * i;
        EXPECT_EQ(d.work.u8(PLAYER_ACTIVE + i), 0x40u);
        EXPECT_EQ(d.work.u8(PLAYER_OBJECTS + ACTOR_RECORD_SIZE * i + OBJ_VITALITY), DEMO_VITALITY);
        const unsigned character = d.work.u8(record + PR_CHARACTER);
        ASSERT_LT(character, 4u);
        EXPECT_EQ(d.work.u8(record + PR_SPECIAL_STOCK), rom8(SPECIAL_STOCK_TABLE + 2 * character));
        EXPECT_EQ(d.work.u8(record + PR_SPECIAL_COST), rom8(SPECIAL_STOCK_TABLE + 2 * character + 1));
    }
}

}  // namespace
