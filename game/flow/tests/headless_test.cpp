// tundra_headless on the synthetic set: the product runs through the attract
// text screen and the first attract scene, and a game's start, until the
// first routine still pending; the flow build (harness/) runs entry 0, a
// join with its wipe and its title selection, a second player's in-game
// selection, and a game to its end and back, with the real scene starts and
// scripts and the harness's fighter.
#include "game/flow/tests/headless_runs.h"
#include "game/scenes/framework.h"
#include "game/scenes/stage_setup.h"

namespace {

using namespace flow_headless;

TEST(FlowHeadless, ProductRunsTheTextScreenAndTheStageSceneThenTheSecondDemosStage) {
    const run_output r = run(HEADLESS_PROGRAM, "product_attract", "--rom " + rom_folder("plain") + " --frames 3200", 200);
    EXPECT_EQ(r.status, 3);
    // The main loop's first frame, the start's frame, 300 frames of the
    // text screen, 8 of its fade-out, the call that finds the fade over and
    // the next mode's first frame wait; then the stage scene's 1200 frames,
    // its fade-out and the same two frames, and the demo's scene start
    // (demo set-up 1: step 2's scene, 11, translated) runs to its scene's
    // end, then the alternate scene and the next demo (step 13: stage 20,
    // entry 3), whose stage start and demo fighters run in its first frame
    // until a routine still pending: 1278 frames more.
    const unsigned frame = 1 + 1 + 300 + 8 + 1 + 1 + 1200 + 8 + 1 + 1 + 1278;
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 13), 3u);
    const std::string stop = last_line(r);
    EXPECT_EQ(stop.rfind("No translated code starts at ", 0), 0u) << stop;
    EXPECT_NE(stop.find(" (frame " + std::to_string(frame) + ")"), std::string::npos) << stop;
    // In the middle of entry 1, the text screen.
    EXPECT_EQ(r.work.u8(GAME_FLAGS), 0x05u);
    EXPECT_EQ(r.work.u32(MODE_FRAME_ROUTINE), 0x100C07u);
    EXPECT_EQ(r.work.u8(ATTRACT_MODE_INDEX), 2u);
    const uint16_t first = uint16_t(rom8(TEXT_ATTRACT_TOP) << 9 | rom8(TEXT_ATTRACT_TOP + 1));
    EXPECT_EQ(r.video.u16(0x31F916), first);
}

TEST(FlowHeadless, ProductStartsAGameOnACoinAndAButtonAndRunsTheFirstScene) {
    const std::string args = "--rom " + rom_folder("plain") + " --frames 400 --script " +
                             script("coin_and_start", "30 press coin1\n60 press p1_button1\n");
    const run_output first = run(HEADLESS_PROGRAM, "product_game", args);
    EXPECT_EQ(first.status, 0) << last_line(first);
    ASSERT_EQ(first.hashes.size(), 400u);
    // Frame 100: the join has paid and started the game; step 0's scene
    // (scene 0, the picture pair and the indicators) runs its frame script.
    const run_output r = run(HEADLESS_PROGRAM, "product_game_dump", args, 100);
    EXPECT_EQ(r.work.u16(COIN_BLOCKS), 0x0000u);
    EXPECT_EQ(r.work.u32(SCENE_SCRIPT), 0x103F89u);
}

TEST(FlowHeadless, ProductStepSelectWithFreePlayAndTheFourSwitches) {
    const std::string rom = rom_folder("free_play", {{20, 1}});
    const std::string s = script("step_select",
                                 "0 dip 1 on\n0 dip 2 on\n0 dip 3 on\n0 dip 4 on\n"
                                 "30 press p1_button2\n"
                                 "70 press p1_left\n80 press p1_right\n90 press p1_right\n100 press p1_button1\n");
    const run_output r = run(HEADLESS_PROGRAM, "product_step_select", "--rom " + rom + " --frames 1500 --script " + s, 1200);
    EXPECT_EQ(r.status, 3);
    // Left to step 47, right to 0 and to 1, whose scene (6) starts; the
    // stage set-up gives stage 18 its frame script, whose spawn walker
    // places the first two enemies of its list through the enemies' spawn
    // entry (row 0 of their rows): they wait, out of every contact scan, for
    // turns the list's rows without a minimum of players never give. The
    // run goes on until character 1's fighter, whose update routine in this
    // set has no code in the product, first runs.
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 1), 6u);
    ASSERT_EQ(rom8(STEP_STAGE_TABLE + 1), 18u);
    for (uint32_t slot : {8u, 10u}) {
        SCOPED_TRACE(slot);
        const uint32_t a = ACTOR_POOL + OBJECT_SLOT_SIZE * (slot - 8);
        EXPECT_EQ(r.work.u16(a + OBJ_FLAGS), 0x8004u);
        EXPECT_EQ(r.work.u32(a + OBJ_HANDLER), 0x072811u);
        EXPECT_EQ(r.work.u16(a + OBJ_PALETTE_ID), romset_synth::ENEMY_ROW_PALETTES[0]);
        EXPECT_EQ(r.work.u8(a + OBJ_VITALITY), romset_synth::ENEMY_ROW_VITALITIES[0]);
        EXPECT_EQ(r.work.u8(a + OBJ_CLASS), 0xFFu);
    }
    EXPECT_EQ(r.work.u16(ACTOR_POOL + OBJECT_SLOT_SIZE * 4 + OBJ_FLAGS), 0u);  // the third row not yet reached
    char expected[64];
    std::snprintf(expected, sizeof expected, "No translated code starts at %06X (frame ", unsigned(harness::HARNESS_FIGHTER));
    EXPECT_EQ(last_line(r).rfind(expected, 0), 0u) << last_line(r);
}

// ---- the flow build

TEST(FlowHeadless, EntryZeroRunsWithTwoCreditsToStartAndACoin) {
    const std::string rom = rom_folder("two_to_start", {{22, 2}});
    const std::string s = script("entry0", "30 press coin1\n100 poke 20AC2C 0\n");
    const run_output r = run(FLOW_PROGRAM, "entry0", "--rom " + rom + " --frames 420 --script " + s, 419);
    EXPECT_EQ(r.status, 0) << last_line(r);
    // After the text screen, entry 0: a demo (set-up 1) with 3600 frames.
    // Its scene, 11, has a translated start, which notes nothing.
    EXPECT_EQ(rom8(STEP_SCENE_TABLE + 2), 11u);
    EXPECT_EQ(events(notes(r)), std::vector<std::string>{});
    EXPECT_EQ(r.work.u32(MODE_FRAME_ROUTINE), 0x100E00u);
    EXPECT_EQ(r.work.u8(ATTRACT_MODE_INDEX), 1u);
    EXPECT_EQ(r.work.u16(COIN_BLOCKS), 0x0100u);  // one credit, not enough to join
    EXPECT_EQ(r.work.u8(DEMO_FLAGS), 1u);
}

const char GAME_SCRIPT[] = "game_to_its_end.txt";

std::string game_script() { return std::string(DHM_SOURCE_DIR) + "/game/flow/tests/harness/" + GAME_SCRIPT; }

// The board frames of a game's select scene (step 0: scene 0 on stage 0,
// its real start and the stage set-up's frame script), read from a dump at
// `probe`, a frame of that scene after the confirm: its start, frame_counter
// game steps before (the stage start's two five frames apart while the
// picture is off, then one a frame), and the confirm, the first frame its
// script counts with no player holding its mark (scene_counter, one a
// frame).
struct select_scene_frames {
    unsigned long start, confirmed;
};
select_scene_frames select_scene(const std::string &args, unsigned long probe) {
    const run_output p = run(FLOW_PROGRAM, "select_probe", args + " --frames " + std::to_string(probe + 1), long(probe));
    EXPECT_EQ(p.work.u8(SEQUENCE_STEP), 0u);
    EXPECT_EQ(p.work.u32(SCENE_SCRIPT), scenes::PICTURE_SCRIPT);
    const unsigned steps = p.work.u16(FRAME_COUNTER), counted = p.work.u8(SCENE_COUNTER);
    EXPECT_GT(counted, 0u);
    EXPECT_GT(steps, counted);
    return {probe - steps - 2, probe - counted + 1};
}

// The frame script that the stage set-up installs for stage 18 (and others).
constexpr uint32_t STAGE18_SCRIPT = 0x1040C5;

// A frame of the select scene after the confirm: its fade-out and the next
// stage start take longer than this, before the next scene's first game
// step makes the fighter.
constexpr unsigned long SELECT_END_FRAMES = 20;

TEST(FlowHeadless, AJoinStartsStageZeroWithTheStatusObjectsAndAWipe) {
    // The game of game_to_its_end.txt, eleven frames after its first scene
    // started, before the confirm.
    const std::string args = "--rom " + rom_folder("plain") + " --script " + game_script();
    const unsigned long probe = 100;
    const run_output first = run(FLOW_PROGRAM, "join_first", args + " --frames " + std::to_string(probe + 1), long(probe));
    ASSERT_EQ(first.work.u32(SCENE_SCRIPT), scenes::PICTURE_SCRIPT);
    ASSERT_EQ(first.work.u8(SCENE_COUNTER), 0u);
    const unsigned long frame = probe - first.work.u16(FRAME_COUNTER) - 2 + 11;
    const run_output r = run(FLOW_PROGRAM, "join", args + " --frames " + std::to_string(frame + 1), long(frame));
    EXPECT_EQ(r.status, 0) << last_line(r);
    // Step 0's scene, 0: its real start's layers (tilemap 3 and text shown)
    // and the stage set-up's frame script of stage 0.
    EXPECT_EQ(events(notes(r)), std::vector<std::string>{});
    EXPECT_EQ(rom8(STEP_SCENE_TABLE), 0u);
    EXPECT_EQ(r.work.u8(STAGE_NUMBER), 0u);
    EXPECT_EQ(r.work.u32(SCENE_SCRIPT), scenes::PICTURE_SCRIPT);
    EXPECT_EQ(r.work.u16(LAYER_CONTROL_SHADOW), 0x27u);
    // The status objects, the joined player's taken by its selection, and
    // stage 0 counted.
    EXPECT_EQ(r.work.u32(HUD_OBJECTS + OBJ_OWNER), PLAYER_RECORDS);
    for (unsigned i = 1; i < 2; i++) {
        const uint32_t o = HUD_OBJECTS + ACTOR_RECORD_SIZE * i;
        EXPECT_EQ(r.work.u16(o + OBJ_FLAGS) & 0xA000, 0xA000u) << i;
        EXPECT_EQ(r.work.u32(o + OBJ_HANDLER), STATUS_HANDLER) << i;
    }
    EXPECT_EQ(r.work.u16(STAGE_STATISTICS), 1u);
    // The title selection runs on the joined player's entry, still ignoring
    // input (its confirm comes with the script's second button press).
    EXPECT_EQ(r.work.u8(PLAYER_ACTIVE), 0x10u);
    EXPECT_EQ(r.work.u32(HUD_OBJECTS + OBJ_HANDLER), flow::TITLE_SELECTION_HANDLER);
    EXPECT_GT(r.work.u8(HUD_OBJECTS + flow::SEL_WAIT_FRAMES), 0u);
    // Stage 0 opens with a wipe; its window record leads its sprite in the
    // sprite lists, the newest as the object has it.
    const uint32_t wipe = EFFECT_OBJECT;
    EXPECT_EQ(r.work.u8(TRANSITION_KIND), 1u);
    const int moves = int(WIPE_FRAMES) - r.work.s16(wipe + WIPE_FRAMES_LEFT);
    ASSERT_GT(moves, 1);
    const std::vector<int> window = {r.work.s16(wipe + WIPE_TOP), r.work.s16(wipe + WIPE_BOTTOM),
                                     r.work.s16(wipe + WIPE_LEFT), r.work.s16(wipe + WIPE_RIGHT)};
    EXPECT_EQ(window, (std::vector<int>{112 - 10 * moves, 112 + 10 * moves, 160 - 10 * moves, 160 + 10 * moves}));
    // The two sprite lists, the one before the last one move behind.
    std::vector<int> shown;
    for (uint32_t a = 0x400000; a + 16 <= 0x410000; a += 2)
        if (r.sprites.u16(a) == 0x7000 && r.sprites.u16(a + 2) == 223 && r.sprites.u16(a + 4) == 0 &&
            r.sprites.u16(a + 6) == 319) {
            const int n = (112 - r.sprites.s16(a + 8)) / 10;
            EXPECT_EQ((std::vector<int>{r.sprites.s16(a + 8), r.sprites.s16(a + 10), r.sprites.s16(a + 12),
                                        r.sprites.s16(a + 14)}),
                      (std::vector<int>{112 - 10 * n, 112 + 10 * n, 160 - 10 * n, 160 + 10 * n}));
            shown.push_back(n);
        }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{moves - 1, moves}));
}

TEST(FlowHeadless, AContinueThatRunsOutEndsTheGameThroughStep47AndTheEnding) {
    const std::string args = "--rom " + rom_folder("plain") + " --script " + game_script();
    const run_output r = run(FLOW_PROGRAM, "game", args + " --frames 2600", 2599);
    EXPECT_EQ(r.status, 0) << last_line(r);
    const std::vector<note> ns = notes(r);
    const unsigned ending_scene = rom8(STEP_SCENE_TABLE + 47);
    // The join starts the title selection in the select scene (stage 0);
    // the script's button confirms a character there, and the scene's
    // script ends it 120 frames later with its fade-out; the next scene's
    // first game step makes the fighter.
    const unsigned stage = rom8(STEP_STAGE_TABLE + 1);
    // Step 47's scene is 16, scene 9's start (translated, noting nothing):
    // its 540 frames and fade-out end the game.
    ASSERT_EQ(ending_scene, 16u);
    ASSERT_EQ(events(ns), (std::vector<std::string>{"fighter 0", "leaves play 0", "fighter 0", "leaves play 0", "fighter 0",
                                                    "leaves play 0", "game over object 2050A0", "game over object 205140",
                                                    "game over object 2051E0"}));
    const select_scene_frames select = select_scene(args, ns[0].board_frame - SELECT_END_FRAMES);
    // Three lives of PLAY_FRAMES runs of the fighter each, the first with
    // the stage start's four frames of picture-off wait (scene 6's start
    // has no fade-in); the countdown's 1010 frames after the last; 210 game
    // steps of game over, then step 47's scene (540 frames), whose end the
    // game's time counts to.
    EXPECT_EQ(ns[1].frame - ns[0].frame, harness::PLAY_FRAMES - 1 + 4);
    EXPECT_EQ(ns[3].frame - ns[2].frame, harness::PLAY_FRAMES - 1);
    EXPECT_EQ(ns[6].frame - ns[5].frame, 1010u);
    // Back in attract: entry 1 again, the game's time and the player's booked.
    const dump &w = r.work;
    EXPECT_EQ(w.u8(GAME_FLAGS), 0x05u);
    EXPECT_EQ(w.u32(MODE_FRAME_ROUTINE), 0x100C67u);
    EXPECT_EQ(w.u8(ATTRACT_MODE_INDEX), 3u);
    EXPECT_EQ(w.u8(GAME_IN_PROGRESS), 0u);
    const dump &s = r.shared;
    const unsigned game_seconds = s.u8(TOTAL_GAME_TIME) + 60 * s.u8(TOTAL_GAME_TIME + 1);
    // From the select scene's start, a frame after the join; the stage
    // starts wait board frames.
    const double game_frames = double(ns[8].board_frame + 210 + 540 - select.start);
    EXPECT_NEAR(game_seconds, game_frames / 60, 1.5);
    EXPECT_EQ(s.u16(BOOKED_GAMES), 1u);
    EXPECT_EQ(s.u16(ENDED_GAMES), 1u);
    EXPECT_EQ(s.u16(PLAY_TIME_HISTOGRAM), 1u);  // a play of a few seconds
    // The player's time, in board frames too: the three stage starts wait
    // some 40 board frames each.
    const unsigned player_seconds = s.u8(TOTAL_PLAYER_TIME);
    EXPECT_NEAR(player_seconds, double(ns[5].board_frame - select.start) / 60, 1.5);
    // Stage 0's start, the next stage's start and its three lives lost;
    // step 47's stage started once.
    EXPECT_EQ(w.u16(STAGE_STATISTICS), 1u);
    EXPECT_EQ(w.u16(STAGE_STATISTICS + 64 * stage), 1u);
    EXPECT_EQ(w.u16(STAGE_STATISTICS + 64 * stage + 2), 3u);
    EXPECT_EQ(w.u16(STAGE_STATISTICS + 64 * rom8(STEP_STAGE_TABLE + 47)), 1u);
    EXPECT_EQ(w.u16(PLAYER_RECORDS + PR_LIVES_LOST), 3u);
}

// The title selection of that game: the join's selection with its four
// carousel records on stage 0, the script's confirm, and the fighter object
// the next scene makes from the confirmed character's row.
TEST(FlowHeadless, TheJoinsTitleSelectionConfirmsACharacterForTheNextScene) {
    const std::string args = "--rom " + rom_folder("plain") + " --script " + game_script();
    const run_output first = run(FLOW_PROGRAM, "title_first", args + " --frames 400");
    const std::vector<note> ns = notes(first);
    ASSERT_GE(ns.size(), 1u);
    ASSERT_EQ(events(ns)[0], "fighter 0");
    const select_scene_frames select = select_scene(args, ns[0].board_frame - SELECT_END_FRAMES);
    // Thirty frames into the select scene: the records drop in.
    const unsigned long during = select.start + 30;
    const run_output r = run(FLOW_PROGRAM, "title_during", args + " --frames " + std::to_string(during + 1), long(during));
    EXPECT_EQ(r.work.u8(PLAYER_ACTIVE), 0x10u);
    std::vector<unsigned> rings;
    for (unsigned j = 0; j < 4; j++) {
        const uint32_t at = r.work.u32(HUD_OBJECTS + flow::CAROUSEL_OWNER_RECORDS + 4 * j);
        ASSERT_GE(at, ACTOR_POOL) << j;
        EXPECT_EQ(r.work.u16(at + OBJ_FLAGS) & 0x8000, 0x8000u) << j;
        EXPECT_EQ(r.work.u32(at + OBJ_HANDLER), flow::CAROUSEL_BASE_HANDLER) << j;
        EXPECT_EQ(r.work.u32(at + OBJ_OWNER), HUD_OBJECTS) << j;
        rings.push_back(r.work.u8(at + flow::CAROUSEL_RING));
    }
    EXPECT_EQ(rings, (std::vector<unsigned>{3, 0, 1, 2}));
    // Thirty frames after the confirm: the control byte 0x80, the character
    // taken.
    const unsigned long chosen = select.confirmed + 29;
    const run_output c = run(FLOW_PROGRAM, "title_chosen", args + " --frames " + std::to_string(chosen + 1), long(chosen));
    EXPECT_EQ(c.work.u8(PLAYER_ACTIVE), 0x80u);
    const unsigned character = c.work.u8(PLAYER_RECORDS + PR_CHARACTER);
    ASSERT_LT(character, 4u);
    for (unsigned k = 0; k < 4; k++) EXPECT_EQ(c.work.u8(CHARACTER_TAKEN + k), k == character ? 1u : 0u) << k;
    // The palette counts (0x20F800 by slot): the selection's four packed
    // slots, free before the select scene, are counted once each while it
    // runs; the confirm drops them all but the confirmed character's, which
    // the selection object keeps as its own.
    {
        const uint32_t counts = 0x20F800;
        const unsigned long before_frame = select.start - 1;
        const run_output before =
            run(FLOW_PROGRAM, "title_before", args + " --frames " + std::to_string(before_frame + 1), long(before_frame));
        std::vector<unsigned> slots;
        for (unsigned k = 0; k < 4; k++) slots.push_back(r.work.u8(HUD_OBJECTS + flow::SEL_PALETTE_SLOTS + k));
        std::vector<unsigned> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (unsigned k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            EXPECT_NE(slots[k], 0u);
            EXPECT_EQ(before.work.u8(counts + slots[k]), 0u);
            EXPECT_EQ(r.work.u8(counts + slots[k]), 1u);
            EXPECT_EQ(c.work.u8(counts + slots[k]), k == character ? 1u : 0u);
        }
        EXPECT_EQ(c.work.u8(HUD_OBJECTS + OBJ_PALETTE_SLOT), slots[character]);
    }
    // The selection's cells on stage 0, 22 rows lower than in play: the
    // label (two lead cells, then the character's two label cells) and the
    // special stock's two digit cells.
    {
        const uint32_t text = c.work.u32(PLAYER_RECORDS + PR_TEXT_AREA) + STOCK_STAGE0_DROP;
        const auto rom16 = [](uint32_t a) { return rom8(a) | rom8(a + 1) << 8; };
        EXPECT_EQ(c.video.u32(text + LABEL_CELL), LABEL_LEAD_CELLS);
        EXPECT_EQ(c.video.u32(text + LABEL_CELL + 8),
                  uint32_t(rom16(CHARACTER_LABEL_CELLS + 4 * character)) | uint32_t(rom16(CHARACTER_LABEL_CELLS + 4 * character + 2)) << 16);
        const unsigned stock = c.work.u8(PLAYER_RECORDS + PR_SPECIAL_STOCK);
        EXPECT_EQ(c.video.u16(text + STOCK_CELL), DIGIT_ATTRIBUTE | rom8(STOCK_DIGIT_TENS + stock / 10)) << stock;
        EXPECT_EQ(c.video.u16(text + STOCK_CELL + 2), DIGIT_ATTRIBUTE | rom8(STOCK_DIGIT_UNITS + stock % 10)) << stock;
        // The name, 23 rows lower: a cell of each of its letters.
        const uint32_t name = c.work.u32(PLAYER_RECORDS + PR_TEXT_AREA) + NAME_CELL + NAME_STAGE0_DROP;
        ASSERT_NE(rom8(CHARACTER_NAMES + CHARACTER_NAME_SIZE * character), 0u);
        for (uint32_t k = 0; k < CHARACTER_NAME_SIZE && rom8(CHARACTER_NAMES + CHARACTER_NAME_SIZE * character + k); k++)
            EXPECT_EQ(c.video.u16(name + 2 * k) & 0xFF, rom8(CHARACTER_NAMES + CHARACTER_NAME_SIZE * character + k)) << k;
    }
    // The next scene's fighter object: the handler and palette id of the
    // character's player_setup_table row.
    const unsigned long made = ns[0].board_frame;
    const run_output f = run(FLOW_PROGRAM, "title_fighter", args + " --frames " + std::to_string(made + 1), long(made));
    // Step 1's scene, 6, on stage 18: its real start's layers (tilemaps 1-3
    // and the bitmap hidden) and section entry, and the stage set-up's frame
    // script of stage 18.
    ASSERT_EQ(rom8(STEP_SCENE_TABLE + 1), 6u);
    EXPECT_EQ(f.work.u8(STAGE_NUMBER), rom8(STEP_STAGE_TABLE + 1));
    EXPECT_EQ(f.work.u16(LAYER_CONTROL_SHADOW), 0x2Eu);
    EXPECT_EQ(f.work.u32(scenes::SECTION_LIST_POINTER), scenes::SCENE6_SECTION);
    EXPECT_EQ(f.work.u32(SCENE_SCRIPT), STAGE18_SCRIPT);
    const uint32_t row = flow::PLAYER_SETUP_TABLE + flow::PLAYER_SETUP_SIZE * character;
    const uint32_t handler = uint32_t(rom8(row)) | uint32_t(rom8(row + 1)) << 8 | uint32_t(rom8(row + 2)) << 16 |
                             uint32_t(rom8(row + 3)) << 24;
    EXPECT_EQ(f.work.u32(PLAYER_OBJECTS + OBJ_HANDLER), handler);
    EXPECT_EQ(f.work.u16(PLAYER_OBJECTS + OBJ_PALETTE_ID),
              uint16_t(rom8(row + flow::SETUP_PALETTE_ID) | rom8(row + flow::SETUP_PALETTE_ID + 1) << 8));
    // Made on the scene's first frame, it takes the entry kind itself as its
    // index: the entry action of that index, and the x of that index's first
    // pair in the cabinet type's position table (the set's x: 40 + 9 k + t),
    // in the camera's frame.
    const int kind = int8_t(f.work.u8(PLAYER_ENTRY_KIND));
    const unsigned cabinet = f.work.u8(SETTING_CABINET_TYPE);
    ASSERT_GE(kind, 0);
    ASSERT_LT(kind, 4);
    ASSERT_LT(cabinet, 3u);
    // (The probe fighter takes the request into the action byte.)
    EXPECT_EQ(f.work.u8(PLAYER_OBJECTS + OBJ_ACTION), rom8(flow::ENTRY_ACTION_TABLE + kind)) << kind;
    EXPECT_EQ(f.work.u8(PLAYER_OBJECTS + OBJ_ACTION_REQUEST), 0u);
    EXPECT_EQ(f.work.u16(PLAYER_OBJECTS + OBJ_X_INT),
              (40u + 9 * kind + cabinet + f.work.u16(CAMERA_X)) & 0xFFFF)
        << kind << " " << cabinet;
}

// The fighter's entry position for each cabinet type: the x of the entry
// kind's first pair in that type's position table (the set's x is
// 40 + 9 k + t), in the camera's frame.
TEST(FlowHeadless, TheFightersEntryPositionFollowsTheCabinetType) {
    for (unsigned cabinet = 0; cabinet < 3; cabinet++) {
        SCOPED_TRACE(cabinet);
        const std::string rom = rom_folder("cabinet_" + std::to_string(cabinet), {{15, uint8_t(cabinet)}});
        const std::string args = "--rom " + rom + " --script " + game_script();
        const std::vector<note> ns = notes(run(FLOW_PROGRAM, "cabinet_first", args + " --frames 400"));
        ASSERT_GE(ns.size(), 1u);
        ASSERT_EQ(events(ns)[0], "fighter 0");
        const unsigned long made = ns[0].board_frame;
        const run_output f = run(FLOW_PROGRAM, "cabinet", args + " --frames " + std::to_string(made + 1), long(made));
        ASSERT_EQ(f.work.u8(SETTING_CABINET_TYPE), cabinet);
        const int kind = int8_t(f.work.u8(PLAYER_ENTRY_KIND));
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, 2);
        EXPECT_EQ(f.work.u16(PLAYER_OBJECTS + OBJ_X_INT), (40u + 9 * kind + cabinet + f.work.u16(CAMERA_X)) & 0xFFFF);
        EXPECT_EQ(f.work.u8(PLAYER_OBJECTS + OBJ_ACTION), rom8(flow::ENTRY_ACTION_TABLE + kind));
    }
}

// A roll in the title selection: down rolls to the next character, up to the
// one before; at the confirm the other three records fly away and the
// chosen one stays in front.
TEST(FlowHeadless, ARollInTheTitleSelectionChangesTheCharacterAndTheOthersFlyAway) {
    struct roll_case {
        const char *input;
        unsigned character;
    };
    for (const roll_case rc : {roll_case{"", 1}, roll_case{"150 press p1_down\n", 2}, roll_case{"150 press p1_up\n", 0}}) {
        SCOPED_TRACE(rc.input);
        const std::string s = script("title_roll", std::string("30 press coin1\n60 press p1_button1\n") + rc.input +
                                                       "240 press p1_button1\n");
        const std::string args = "--rom " + rom_folder("plain") + " --script " + s;
        // Thirty frames after the confirm, read from a frame sixty after the
        // script's (the select scene's script ends it 120 counted frames
        // after).
        const unsigned long chosen = select_scene(args, 300).confirmed + 29;
        const run_output r = run(FLOW_PROGRAM, "title_roll", args + " --frames " + std::to_string(chosen + 1), long(chosen));
        EXPECT_EQ(r.work.u8(PLAYER_RECORDS + PR_CHARACTER), rc.character);
        EXPECT_EQ(r.work.u8(CHARACTER_TAKEN + rc.character), 1u);
        unsigned in_front = 0, flying = 0;
        for (unsigned j = 0; j < 4; j++) {
            const uint32_t at = r.work.u32(HUD_OBJECTS + flow::CAROUSEL_OWNER_RECORDS + 4 * j);
            const unsigned ring = r.work.u8(at + flow::CAROUSEL_RING);
            in_front += ring == 0;
            flying += ring == 0xFF;
            if (ring == 0) {
                EXPECT_EQ(r.work.u8(at + flow::CAROUSEL_SHOWN), rc.character);
            }
        }
        EXPECT_EQ(in_front, 1u);
        EXPECT_EQ(flying, 3u);
    }
}

// A second player joining in play gets the in-game selection on its own
// hud_objects entry; its rolls skip the first player's character: up from
// character 2 passes the taken 1 and lands on 0.
TEST(FlowHeadless, ASecondPlayerJoiningInPlayRollsPastTheFirstsCharacter) {
    struct roll_case {
        const char *input;
        unsigned character;
    };
    for (const roll_case rc : {roll_case{"", 2}, roll_case{"350 press p2_up\n", 0}, roll_case{"350 press p2_down\n", 3}}) {
        SCOPED_TRACE(rc.input);
        const std::string s = script("second_join", std::string("30 press coin1\n60 press p1_button1\n160 press p1_button1\n"
                                                                "300 press coin1\n330 press p2_button1\n") +
                                                        rc.input);
        const run_output r = run(FLOW_PROGRAM, "second_join", "--rom " + rom_folder("plain") + " --script " + s + " --frames 402", 400);
        EXPECT_EQ(r.status, 0) << last_line(r);
        EXPECT_EQ(r.work.u8(PLAYER_ACTIVE), 0x40u);
        EXPECT_EQ(r.work.u8(PLAYER_ACTIVE + 1), 0x10u);
        const uint32_t hud = PLAYER_OBJECTS + ACTOR_RECORD_SIZE + flow::HUD_OBJECT_OFFSET;
        EXPECT_EQ(r.work.u32(hud + OBJ_HANDLER), flow::GAME_SELECTION_HANDLER);
        EXPECT_EQ(r.work.u8(PLAYER_RECORDS + PR_CHARACTER), 1u);
        EXPECT_EQ(r.work.u8(PLAYER_RECORDS + PLAYER_RECORD_SIZE + PR_CHARACTER), rc.character);
        EXPECT_EQ(r.work.u8(CHARACTER_TAKEN + 1), 1u);
    }
}

}  // namespace
