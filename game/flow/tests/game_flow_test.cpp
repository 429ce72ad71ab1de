// The game flow routine: the attract modes' choice, start, end and the next
// mode; the mode routines; a stage start's port code, scene and frame waits;
// the demo start and its set-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/enemies/enemies.h"
#include "game/flow/tests/flow_fixture.h"
#include "game/scenes/result_scene.h"
#include "game/scenes/stage_setup.h"
#include "runtime/kit.h"

V60_EXTERN(sub_100A30);
V60_EXTERN(sub_100BA5);
V60_EXTERN(sub_100BBC);
V60_EXTERN(sub_100C07);
V60_EXTERN(sub_100C2E);
V60_EXTERN(sub_100C67);
V60_EXTERN(sub_100CC4);
V60_EXTERN(sub_100D04);
V60_EXTERN(sub_100D3D);
V60_EXTERN(sub_100E00);
V60_EXTERN(sub_100E18);
V60_EXTERN(sub_100E30);
V60_EXTERN(sub_101DB9);

namespace {

using namespace flow_test;
using guest_test::registers;

uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
uint16_t rom16(uint32_t a) { return uint16_t(rom8(a) | rom8(a + 1) << 8); }
uint32_t rom32(uint32_t a) { return rom16(a) | uint32_t(rom16(a + 2)) << 16; }

class GameFlowTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
    }
    // The scenes' timed lists at a row that never falls due.
    static void no_rows_due() {
        mox_write16(LAST_ROW, 0xFFFF);
        mox_write32(TRIGGER_LIST_POINTER, LAST_ROW);
    }
    static constexpr uint32_t LAST_ROW = 0x20BF00;
    // One call of the game flow routine; the guest frames it waited.
    uint64_t flow_call() {
        const uint64_t frames = cpu.frames;
        EXPECT_TRUE(call(sub_100A30).returned());
        return cpu.frames - frames;
    }
};

// ---- the attract path

struct entry_case {
    const char *name;
    uint8_t free_play, credits_to_start, chutes;
    uint16_t blocks[4];
    uint8_t index;
    unsigned entry;
};

const entry_case entry_cases[] = {
    {"free play skips entry 0", 1, 2, 0, {0x0100, 0, 0, 0}, 0, 1},
    {"one credit to start skips entry 0", 0, 1, 0, {0x0100, 0, 0, 0}, 0, 1},
    {"coins in block 0 with two to start", 0, 2, 0, {0x0001, 0, 0, 0}, 0, 0},
    {"credits in block 0 with two to start", 0, 2, 0, {0x0100, 0, 0, 0}, 0, 0},
    {"no coins anywhere", 0, 2, 1, {0, 0, 0, 0}, 0, 1},
    {"a shared chute looks at block 0 only", 0, 2, 0, {0, 0, 0, 0x0200}, 0, 1},
    {"one chute per player: block 3", 0, 2, 1, {0, 0, 0, 0x0002}, 0, 0},
    {"one chute per player: block 1", 0, 2, 1, {0, 0x0100, 0, 0}, 0, 0},
    {"other entries run whatever the coins", 1, 1, 0, {0, 0, 0, 0}, 3, 3},
    {"the last entry", 0, 1, 0, {0, 0, 0, 0}, 5, 5},
};

TEST_F(GameFlowTest, AttractEntryZeroRunsOnlyWithCoinsAndMoreThanOneCreditToStart) {
    for (const entry_case &c : entry_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        probe_modes();
        live_board();
        mox_write8(GAME_FLAGS, 1);
        mox_write8(FREE_PLAY, c.free_play);
        mox_write8(SETTING_CREDITS_TO_START, c.credits_to_start);
        mox_write8(SETTING_COIN_CHUTES, c.chutes);
        for (unsigned b = 0; b < 4; b++) mox_write16(coin_block(b), c.blocks[b]);
        mox_write8(ATTRACT_MODE_INDEX, c.index);
        mox_write32(PLAYER_ACTIVE, 0x80808080);
        mox_write8(DEMO_FLAGS, 1);
        mox_write16(FRAME_COUNTER, 1234);
        // The start waits a frame with the picture off and one after.
        EXPECT_EQ(flow_call(), 2u);
        EXPECT_EQ(called(), (std::vector<uint32_t>{mode_start_probe(c.entry), mode_frame_probe(c.entry)}));
        EXPECT_EQ(mox_read8(ATTRACT_MODE_INDEX), (c.entry + 1) % 6);
        EXPECT_EQ(mox_read32(MODE_FRAME_ROUTINE), mode_frame_probe(c.entry));
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x05u);
        EXPECT_EQ(mox_read32(PLAYER_ACTIVE), 0u);
        EXPECT_EQ(mox_read8(DEMO_FLAGS), 0u);
        EXPECT_EQ(mox_read16(FRAME_COUNTER), 0u);  // the scene state clear
        EXPECT_EQ(mox_read16(ATTRACT_PALETTE_ENTRY), 0u);
        EXPECT_EQ(port_codes(), (std::vector<uint32_t>{31}));
        EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW) & 2, 2u);
    }
}

TEST_F(GameFlowTest, AModeEndsOnceItsFadeIsOverAndTheNextCallStartsTheNextMode) {
    probe_modes();
    live_board();
    mox_write8(GAME_FLAGS, 1);
    mox_write8(ATTRACT_MODE_INDEX, 1);
    EXPECT_EQ(flow_call(), 2u);
    cpu.psw &= ~V60_PSW_INTERRUPT_ENABLE;  // no fade step between the calls
    neighbour_calls.clear();
    // The mode's own frames: inputs, the credit line, its per-frame routine.
    EXPECT_EQ(flow_call(), 0u);
    EXPECT_EQ(called(), (std::vector<uint32_t>{mode_frame_probe(1)}));
    // It asks for its end while a mixer fade runs: its frames go on.
    neighbour_actions[mode_frame_probe(1)] = [] {
        v60_set1(GAME_FLAGS, 4);
        v60_set1(FRAME_REQUEST_BITS, 3);
        neighbour_actions.clear();
    };
    for (int n = 0; n < 3; n++) EXPECT_EQ(flow_call(), 0u);
    EXPECT_EQ(calls_of(mode_frame_probe(1)), 4u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x15u);
    // The fade over: one more frame of the mode, and only the attract bit stays.
    v60_clr1(FRAME_REQUEST_BITS, 3);
    EXPECT_EQ(flow_call(), 0u);
    EXPECT_EQ(calls_of(mode_frame_probe(1)), 5u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x01u);
    cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
    neighbour_calls.clear();
    EXPECT_EQ(flow_call(), 2u);
    EXPECT_EQ(called(), (std::vector<uint32_t>{mode_start_probe(2), mode_frame_probe(2)}));
    EXPECT_EQ(mox_read8(ATTRACT_MODE_INDEX), 3u);
}

struct mode_end_case {
    const char *name;
    v60_code routine;
    uint16_t frames;
    std::vector<uint32_t> neighbours;  // called once a frame
};

TEST_F(GameFlowTest, EachModeEndsOnExactlyItsFrameWithTheFadeOut) {
    const mode_end_case cases[] = {
        {"text screen", sub_100C07, 300, {}},
        {"stage scene", sub_100C67, 1200, {0x136C5A, 0x136CC4}},
        {"alternate stage scene", sub_100D04, 1080, {0x13804B, 0x138048}},
        {"demo 3600", sub_100E00, 3600, {0x0639A4, SCENE_SCRIPT_PROBE}},
        {"demo 900", sub_100E18, 900, {0x0639A4, SCENE_SCRIPT_PROBE}},
        {"demo 3600 again", sub_100E30, 3600, {0x0639A4, SCENE_SCRIPT_PROBE}},
    };
    for (const mode_end_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(GAME_FLAGS, 0x05);
        mox_write32(PLAYER_ACTIVE, 0x8080);  // a demo's players
        mox_write16(STAGE_WORD, 0x0101);
        mox_write16(IDLE_COUNTDOWN, 5);
        mox_write8(FADE_COMMAND, 6);
        mox_write16(FRAME_COUNTER, uint16_t(c.frames - 2));
        no_rows_due();
        EXPECT_TRUE(call(c.routine).returned());
        EXPECT_EQ(called(), c.neighbours);
        EXPECT_EQ(mox_read16(FRAME_COUNTER), c.frames - 1u);
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x05u);
        EXPECT_EQ(mox_read8(FADE_COMMAND), 6u);
        EXPECT_TRUE(call(c.routine).returned());
        EXPECT_EQ(mox_read16(FRAME_COUNTER), c.frames);
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x15u);
        // The fade-out outside a game is a mixer fade.
        EXPECT_EQ(mox_read8(FADE_COMMAND), 0u);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 8, 8u);
        EXPECT_EQ(mox_read8(TRANSITION_KIND), 0u);
        mox_write8(FADE_COMMAND, 6);
        EXPECT_TRUE(call(c.routine).returned());
        EXPECT_EQ(mox_read8(FADE_COMMAND), 6u);  // one fade-out, on the frame itself
    }
}

TEST_F(GameFlowTest, StageSceneShowsItsLateTextOnFrame627) {
    const std::vector<uint16_t> text = text_cells(TEXT_STAGE_LATE);
    mox_write8(GAME_FLAGS, 0x05);
    mox_write16(FRAME_COUNTER, 625);
    no_rows_due();
    EXPECT_TRUE(call(sub_100C67).returned());
    EXPECT_EQ(cells(0x31F9BC, text.size()), std::vector<uint16_t>(text.size(), 0));
    EXPECT_TRUE(call(sub_100C67).returned());
    EXPECT_EQ(cells(0x31F9BC, text.size()), text);
}

TEST_F(GameFlowTest, ModeStartsShowTheirScreenAndFadeIn) {
    struct start_case {
        const char *name;
        v60_code routine;
        uint8_t layers;
        uint16_t palette_entry;
        std::vector<uint32_t> neighbours;
    };
    const start_case cases[] = {
        {"text screen", sub_100BBC, 0x2F, 0x1111, {}},
        {"stage scene", sub_100C2E, 0x2E, 0x6DB0, {0x136B14}},
        {"alternate stage scene", sub_100CC4, 0x2C, 0x379D, {0x137F48}},
    };
    for (const start_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(GAME_FLAGS, 0x05);
        mox_write8(GAME_IN_PROGRESS, 1);
        mox_write8(LAYER_CONTROL_SHADOW, 0x40);
        mox_write16(ATTRACT_PALETTE_ENTRY, 0x1111);
        mox_write32(PALETTE_ANIMATION, 0x01020304);
        mox_write8(PLAYER_SLOT_COUNT, 3);
        EXPECT_TRUE(call(c.routine).returned());
        EXPECT_EQ(called(), c.neighbours);
        EXPECT_EQ(mox_read8(GAME_IN_PROGRESS), 0u);
        EXPECT_EQ(mox_read8(LAYER_CONTROL_SHADOW), 0x40u | c.layers);
        EXPECT_EQ(mox_read16(ATTRACT_PALETTE_ENTRY), c.palette_entry);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 0x1C, 0x1Cu);  // registers, fade, sprite list
        EXPECT_EQ(mox_read8(FADE_COMMAND), 1u);
        EXPECT_EQ(mox_read32(PALETTE_ANIMATION), c.routine == sub_100CC4 ? 0u : 0x01020304u);
        // The coin marks of the three slots; the shared chute's prompt took block 0's.
        for (unsigned b = 0; b < 4; b++) EXPECT_EQ(mox_read8(coin_block(b) + COIN_BLOCK_MARK), b == 1 || b == 2) << b;
        if (c.routine == sub_100BBC) {
            const std::vector<uint16_t> top = text_cells(TEXT_ATTRACT_TOP), bottom = text_cells(TEXT_ATTRACT_BOTTOM);
            EXPECT_EQ(cells(0x31F916, top.size()), top);
            EXPECT_EQ(cells(0x31FA16, bottom.size()), bottom);
        }
    }
}

TEST_F(GameFlowTest, CoinMarksOfThePlayerSlotsAndOutputBits) {
    mox_write8(PLAYER_SLOT_COUNT, 3);
    fill_canaries();
    EXPECT_TRUE(call(sub_100BA5).returned());
    for (unsigned b = 0; b < 4; b++) EXPECT_EQ(mox_read8(coin_block(b) + COIN_BLOCK_MARK), b < 3 ? 1u : 0u) << b;
    EXPECT_EQ(changed_registers(), (registers{0, 1}));
    mox_write8(PLAYER_OUTPUT_BITS, 0xFF);
    EXPECT_TRUE(call(sub_101DB9).returned());
    EXPECT_EQ(mox_read8(PLAYER_OUTPUT_BITS), 0xF3u);
    EXPECT_EQ((ram_changes()), (guest_test::changes{{PLAYER_OUTPUT_BITS, 0xFF, 0xF3}}));
}

// ---- the game path

class StageStartTest : public GameFlowTest {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        live_board();
        mox_write8(PLAYER_ACTIVE, 0x40);
    }
    // Run check at the first instruction of scene s's start (followed): the
    // state the game flow hands the start.
    static void at_start(uint8_t s, const std::function<void()> &check) { neighbour_actions[scene_slot(s)] = check; }
    // A stage start with the scene s: the guest frames it waited.
    uint64_t stage_start(uint8_t s) {
        mox_write8(GAME_FLAGS, 0x08);
        mox_write8(SCENE_INDEX, s);
        neighbour_calls.clear();
        return flow_call();
    }
    // The calls so far of these addresses only, in order.
    static std::vector<uint32_t> called_of(const std::vector<uint32_t> &addresses) {
        std::vector<uint32_t> v;
        for (const uint32_t a : called())
            if (std::find(addresses.begin(), addresses.end(), a) != addresses.end()) v.push_back(a);
        return v;
    }
    // The guest frames at the calls of address so far.
    static std::vector<uint64_t> frames_of(uint32_t address) {
        std::vector<uint64_t> v;
        for (const neighbour_call &c : neighbour_calls)
            if (c.address == address) v.push_back(c.frames);
        return v;
    }
};

// The result scene: its start installs its own script and sets game_flags
// bit 7; the player update pass runs only in the game steps.
constexpr uint8_t RESULT_SCENE = 14;

TEST_F(StageStartTest, PortCodesOfStageStartsAndTheirScene) {
    struct start {
        uint8_t step;
        std::vector<uint32_t> codes;
    };
    const start starts[] = {{0, {}}, {1, {21}}, {2, {20}}, {3, {21}}, {0, {}}, {4, {20}}};
    for (const start &s : starts) {
        SCOPED_TRACE(int(s.step));
        mox_write8(SEQUENCE_STEP, s.step);
        mox_write8(GAME_FLAGS, 0x08);
        at_start(RESULT_SCENE, [] { EXPECT_EQ(mox_read8(SCENE_INDEX), 0u); });
        stage_start(RESULT_SCENE);
        EXPECT_EQ(port_codes(), s.codes);
        // The scene's start, then two game steps, each running the script
        // the start installed.
        EXPECT_EQ(called_of({scenes::RESULT_START, 0x0639A4, scenes::RESULT_SCRIPT}),
                  (std::vector<uint32_t>{scenes::RESULT_START, 0x0639A4, scenes::RESULT_SCRIPT, 0x0639A4,
                                         scenes::RESULT_SCRIPT}));
        EXPECT_EQ(mox_read32(SCENE_SCRIPT), scenes::RESULT_SCRIPT);
        EXPECT_EQ(mox_read16(FRAME_COUNTER), 2u);
        EXPECT_EQ(mox_read8(SCENE_INDEX), 0u);
        // Bits 2 and 3 by the stage start, bit 7 by the result scene's.
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0x8Cu);
    }
}

TEST_F(StageStartTest, OneFrameBetweenTheTwoGameStepsOrFiveWithThePictureOff) {
    for (const bool picture : {true, false}) {
        SCOPED_TRACE(picture);
        mox_write8(IO_CONTROL_SHADOW, picture ? 0x86 : 0x84);
        EXPECT_EQ(stage_start(RESULT_SCENE), picture ? 1u : 5u);
        // The player update pass of each game step.
        const std::vector<uint64_t> steps = frames_of(0x0639A4);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[1] - steps[0], picture ? 1u : 5u);
        EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW) & 2, 2u);
    }
}

TEST_F(StageStartTest, TheStageStartCountsTheStageAndSetsItsPaletteAnimation) {
    // Scene 7 on one of its stages: its start sets the alternate stage mode.
    const uint8_t stage = scenes::SCENE7_FIRST_STAGE + 1, scene = 7;
    mox_write8(STAGE_NUMBER, stage);
    mox_write16(STAGE_STATISTICS + 64 * stage, 41);
    mox_write32(PALETTE_ANIMATION, 0xAABBCCDD);
    mox_write16(PLAYER1_BLINK_TIMER, 0x1234);
    mox_write16(PLAYER2_BLINK_TIMER + 2, 0x5656);
    static constexpr uint16_t sprite_list = 0x0020;
    mox_write16(SPRITE_LIST_POINTER, sprite_list);
    // The scene's start sees the counter, the pointer and the cleared state.
    at_start(scene, [] {
        EXPECT_EQ(mox_read16(SPRITE_LIST_POINTER), sprite_list);
        EXPECT_EQ(mox_read8(ALTERNATE_STAGE_MODE), 0u);
        EXPECT_EQ(mox_read32(STAGE_STATS_POINTER), STAGE_STATISTICS + 64 * stage + 2);
        EXPECT_EQ(mox_read16(STAGE_STATISTICS + 64 * stage), 42u);
        EXPECT_EQ(mox_read16(PALETTE_ANIMATION), rom8(STAGE_PALETTE_SET_TABLE + stage));
        EXPECT_EQ(mox_read16(PALETTE_ANIMATION + 2), 0xAABBu);
        EXPECT_EQ(mox_read16(PLAYER1_BLINK_TIMER), 0u);
        EXPECT_EQ(mox_read8(PLAYER2_BLINK_TIMER + 2), 0u);
        EXPECT_EQ(mox_read8(PLAYER2_BLINK_TIMER + 3), 0x56u);
        EXPECT_EQ(mox_read16(FRAME_COUNTER), 0u);
    });
    // Flipped once by the stage start after the scene's start: the first
    // game step finds the value the start's stage set-up found (the start's
    // object reset sets the pointer up) flipped.
    std::vector<uint16_t> seen;
    for (const uint32_t at : {0x103988u, 0x0639A4u})
        neighbour_actions[at] = [&seen] { seen.push_back(mox_read16(SPRITE_LIST_POINTER)); };
    stage_start(scene);
    EXPECT_EQ(calls_of(scene_slot(scene)), 1u);
    EXPECT_EQ(mox_read8(ALTERNATE_STAGE_MODE), 1u);
    ASSERT_EQ(called_of({0x103988, 0x0639A4}), (std::vector<uint32_t>{0x103988, 0x0639A4, 0x0639A4}));
    EXPECT_EQ(seen[1], seen[0] ^ 0x8000);
    // 10 seconds in the alternate stage mode, counted down by neither step.
    EXPECT_EQ(mox_read16(IDLE_COUNTDOWN), 10u);
}

TEST_F(StageStartTest, AGameStartClearsTheGameAndCreatesTheStatusObjects) {
    mox_write8(GAME_FLAGS, 0x00);
    mox_write32(CHARACTER_TAKEN, 0x01010101);
    mox_write32(SEQUENCE_STEP, 0x0102030A);
    mox_write32(SCENE_INDEX, 0x0000000C);
    mox_write8(DEMO_FLAGS, 1);
    mox_write16(MARKER_PARAM, 9);
    mox_write32(FRAME_REQUEST_BITS, 8);
    at_start(0, [] {
        EXPECT_EQ(mox_read8(GAME_IN_PROGRESS), 1u);
        EXPECT_EQ(mox_read32(CHARACTER_TAKEN), 0u);
        EXPECT_EQ(mox_read8(SEQUENCE_STEP), 0u);
        EXPECT_EQ(mox_read8(STAGE_NUMBER), 0u);
        EXPECT_EQ(mox_read16(STAGE_WORD), 1u);
        EXPECT_EQ(mox_read8(DEMO_FLAGS), 0u);
        EXPECT_EQ(mox_read16(MARKER_PARAM), 0u);
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 8, 0u);
        EXPECT_EQ(mox_read8(STAGE_START_TOGGLE), 0u);
        for (unsigned i = 0; i < 4; i++)
            EXPECT_EQ(mox_read16(status_object(i) + OBJ_FLAGS), i < 2 ? 0xA000u : 0u) << i;
    });
    // A game start waits a frame, then starts stage 0: five frames in all.
    EXPECT_EQ(flow_call(), 1u + 5u);
    EXPECT_EQ(calls_of(scene_slot(0)), 1u);
    // Scene 0's start on stage 0: the stage set-up's script of stage 0, run
    // by both game steps; with no player holding its mark each counts a
    // frame and sets game_flags bit 7.
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), scenes::PICTURE_SCRIPT);
    EXPECT_EQ(mox_read8(SCENE_COUNTER), 2u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x8Cu);
    EXPECT_EQ(mox_read16(STAGE_STATISTICS), 1u);
}

TEST_F(StageStartTest, AStartedStageRunsTheGameStepAsTheCallsTail) {
    // The idle countdown run out: the edge-wave spawner. On stage 0 it
    // starts nothing; on stage 1, with no enemy and no section watch, it
    // starts a wave of two at camera_x + 32 and + 288 and watches the
    // section.
    for (const uint8_t stage_number : {0, 1}) {
        SCOPED_TRACE(int(stage_number));
        mox_write8(GAME_FLAGS, 0x0C);
        mox_write16(IDLE_COUNTDOWN, 0);
        mox_write8(STAGE_NUMBER, stage_number);
        mox_write16(CAMERA_X, 0x1200);
        // actor_pool free (both halves of each record).
        for (uint32_t a = ACTOR_POOL; a < AUX_ACTOR_POOL; a += OBJECT_SLOT_SIZE) mox_write16(a + OBJ_FLAGS, 0);
        neighbour_calls.clear();
        EXPECT_EQ(flow_call(), 0u);
        // The countdown starts again.
        EXPECT_EQ(called(), (std::vector<uint32_t>{0x0639A4, SCENE_SCRIPT_PROBE}));
        EXPECT_EQ(mox_read16(IDLE_COUNTDOWN), 30u);
        std::vector<uint16_t> enemies_x;
        for (uint32_t a = ACTOR_POOL; a < AUX_ACTOR_POOL; a += ACTOR_RECORD_SIZE) {
            if ((mox_read16(a + OBJ_FLAGS) & 0x8000) && mox_read32(a + OBJ_HANDLER) == enemies::ENEMY_UPDATE)
                enemies_x.push_back(mox_read16(a + OBJ_X_INT));
        }
        const std::vector<uint16_t> wave = {0x1220, 0x1320};
        EXPECT_EQ(enemies_x, stage_number ? wave : std::vector<uint16_t>());
        EXPECT_EQ(mox_read8(ENEMY_COUNT), stage_number ? 2u : 0u);
        EXPECT_EQ(mox_read8(objects::SECTION_WATCH_ACTIVE), stage_number ? 1u : 0u);
    }
}

// ---- the demo start

TEST_F(GameFlowTest, DemoSetUpsFollowEachOtherAndStartTheirStepsScene) {
    struct demo_case {
        uint8_t number_before, number;
        uint8_t step;
        uint32_t players;  // control bytes
        uint8_t characters[4], lives[4];
        uint16_t spot_bits;
    };
    const demo_case cases[] = {
        {0, 1, 2, 0x80808080, {0, 1, 2, 3}, {1, 1, 1, 1}, 0x1090},
        {1, 2, 13, 0x00008080, {2, 1, 0, 0}, {0, 2, 0, 0}, 0},  // cleared with the scene state
        {2, 0, 12, 0x00008080, {0, 3, 0, 0}, {1, 1, 0, 0}, 0x10C0},
    };
    for (const demo_case &c : cases) {
        SCOPED_TRACE(int(c.number));
        SetUp();
        mox_write8(GAME_FLAGS, 0x05);
        mox_write8(DEMO_NUMBER, c.number_before);
        mox_write8(GAME_IN_PROGRESS, 1);
        mox_write32(PALETTE_ANIMATION, 0x12345678);
        mox_write16(DEMO_SPOT_BITS, 0x7777);
        for (unsigned i = 0; i < 4; i++) mox_write8(record(i) + PR_CHARACTER, 0);
        // The step's scene start (followed), entered with scene_index 0.
        const uint8_t scene = rom8(STEP_SCENE_TABLE + c.step);
        neighbour_actions[scene_slot(scene)] = [] { EXPECT_EQ(mox_read8(SCENE_INDEX), 0u); };
        EXPECT_TRUE(call(sub_100D3D).returned());
        EXPECT_EQ(calls_of(scene_slot(scene)), 1u);
        EXPECT_EQ(mox_read8(DEMO_NUMBER), c.number);
        EXPECT_EQ(mox_read8(SEQUENCE_STEP), c.step);
        EXPECT_EQ(mox_read8(STAGE_NUMBER), rom8(STEP_STAGE_TABLE + c.step));
        EXPECT_EQ(mox_read16(STAGE_WORD), rom16(STEP_WORD_TABLE + 2 * c.step));
        EXPECT_EQ(mox_read32(PLAYER_ACTIVE), c.players);
        for (unsigned i = 0; i < 4; i++) {
            EXPECT_EQ(mox_read8(record(i) + PR_CHARACTER), c.characters[i]) << i;
            EXPECT_EQ(mox_read8(record(i) + PR_LIVES), c.lives[i]) << i;
        }
        EXPECT_EQ(mox_read16(DEMO_SPOT_BITS), c.spot_bits);
        EXPECT_EQ(mox_read8(DEMO_FLAGS), 1u);
        EXPECT_EQ(mox_read8(GAME_IN_PROGRESS), 0u);
        EXPECT_EQ(mox_read32(PALETTE_ANIMATION), 0u);
        // The start's trigger list (scene 11's of its variant, scene 3's of
        // its stage's row), replaced by the demo list the long in front of
        // it names.
        ASSERT_TRUE(scene == 11 || scene == 3) << int(scene);
        const uint32_t list =
            scene == 11 ? rom32(scenes::SCENE11_TRIGGER_LISTS + 4 * ((mox_read16(STAGE_WORD) & 15) - 1))
                        : rom32(scenes::SCENE3_ROWS + scenes::SCENE3_ROW_SIZE * (mox_read8(STAGE_NUMBER) - scenes::SCENE3_FIRST_STAGE) +
                                scenes::SCENE3_TRIGGER_LIST);
        EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), rom32(list - 4));
        EXPECT_EQ(mox_read16(IDLE_COUNTDOWN), 30u);
        EXPECT_EQ(mox_read16(status_object(0) + OBJ_FLAGS), 0xA000u);
        EXPECT_EQ(mox_read8(FADE_COMMAND), 1u);  // a mixer fade-in
    }
}

}  // namespace
