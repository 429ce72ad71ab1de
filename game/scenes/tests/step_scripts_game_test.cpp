// The step scripts on the product's table with the synthetic set's data:
// their real passes, services and stage objects. A stage at rest (no spawn row due,
// the section far ahead, the camera where the map was streamed last), and
// one frame of a step whose action a service of its own carries out.
#include "game/scenes/span_window.h"
#include "game/scenes/step_scripts.h"
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_104339);
V60_EXTERN(sub_104528);
V60_EXTERN(sub_1047E3);

namespace {

using namespace framework_test;

class StepScriptGameTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        mox_write16(0x20E800, 0xFFFF);  // a spawn row never due
        mox_write32(TRIGGER_LIST_POINTER, 0x20E800);
        mox_write16(0x20E810, 0xF000), mox_write16(0x20E812, 0x0100);
        mox_write32(SECTION_LIST_POINTER, 0x20E810);
        mox_write32(objects::STAGE_BOUNDS_POINTER, STAGE_BOUNDS_RECORDS);
        mox_write16(FRAME_COUNTER, 1);
    }
    void at(uint8_t step, uint16_t camera_x) {
        mox_write8(STAGE_SECTION_STEP, step);
        mox_write32(CAMERA_X_FIXED, uint32_t(camera_x) << 16);
        mox_write16(CAMERA_Y, 0x1000);
        mox_write16(SCROLL_CAMERA_X, camera_x);  // nothing to stream
        mox_write16(SCROLL_CAMERA_Y, 0x1000);
    }
    void frame(v60_code script) {
        recordings.clear();
        EXPECT_TRUE(call(script).returned());
    }
};

TEST_F(StepScriptGameTest, StageEightsFirstPatchPutsCell26IntoThirtyNineColumnsOfTheRing) {
    at(1, 5080);
    mox_write32(MAP_STREAM_POSITION, 0x20D800);
    for (uint32_t a = objects::STAGE_MAP_RING; a < objects::STAGE_MAP_RING_END; a++) mox_write8(a, 0x11);
    frame(sub_104528);
    EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 2u);
    unsigned patched = 0;
    for (uint32_t a = objects::STAGE_MAP_RING; a < objects::STAGE_MAP_RING_END; a++) {
        const uint32_t from_first = (a - (0x20D800 + MAP_PATCH_OFFSET)) & 0x1FFF;
        const bool expected = from_first % 64 == 0 && from_first / 64 < 39;
        EXPECT_EQ(mox_read8(a), expected ? 0x40u : 0x11u) << std::hex << a;
        patched += expected;
    }
    EXPECT_EQ(patched, 39u);
}

TEST_F(StepScriptGameTest, StageTensOpenerMovesTheStepOnOnlyOnceTheWindowIsOpen) {
    for (const uint16_t top : {4, 3}) {
        SetUp();
        at(0, 0x1000);
        mox_write16(CLIP0_LEFT, 0), mox_write16(CLIP0_TOP, top), mox_write16(CLIP0_RIGHT, 319);
        mox_write8(STAGE_NUMBER, 10);
        frame(sub_1047E3);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), top == 3 ? 1u : 0u) << top;
        EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW) & 8, top == 3 ? 8u : 0u);
    }
}

TEST_F(StepScriptGameTest, StageSixsFadeStartsTheSpanWindowsPaletteAnimationOnlyWithTheWindowOff) {
    for (const uint8_t state : {0, 2}) {
        SetUp();
        at(2, 5824);
        mox_write8(SPAN_WINDOW_STATE, state);
        mox_write8(STAGE_NUMBER, 6);
        mox_write8(PALETTE_ANIMATION, 0);
        frame(sub_104339);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), state ? 4u : 3u);
        EXPECT_EQ(mox_read8(PALETTE_ANIMATION), state ? 0u : SPAN_ON_SET);
        EXPECT_EQ(mox_read8(EFFECT_TIMER), state ? 0u : 10u);
    }
}

TEST_F(StepScriptGameTest, StagesEightAndFifteensMapsKeepThePatchedCellsApart) {
    for (const uint32_t stage : {8u, 15u}) {
        const uint32_t map = rom32(STAGE_SCENE_ROWS + STAGE_SCENE_ROW_SIZE * (stage - 1) + ROW_MAP_START);
        EXPECT_EQ(map, stage == 8 ? romset_synth::SCRIPTS_B_STAGE8_MAP : romset_synth::SCRIPTS_B_STAGE15_MAP);
        const uint32_t columns =
            stage == 8 ? romset_synth::SCRIPTS_B_STAGE8_COLUMNS : romset_synth::SCRIPTS_B_STAGE15_COLUMNS;
        // The streaming keeps 128 columns ahead of the camera's column from
        // x 4096: the map reaches past the section's limit.
        EXPECT_GE(columns, (rom16(SECTION_LISTS + 4 * stage) - 0x1000u) / 8 + 128) << stage;
        for (uint32_t c = 0; c < columns; c++) {
            const uint32_t column = map + 5 * c;  // two runs and the end
            EXPECT_EQ(rom8(column + 1), 40u);  // cells 0-39, the patched ones among them
            EXPECT_NE(rom8(column), 0x40u);
            EXPECT_NE(rom8(column), rom8(column + 2));
            EXPECT_EQ(rom8(column + 4), 0xFFu);
        }
    }
    // Stage 10's plain map, past the even stages' shorter one.
    const uint32_t map10 = rom32(STAGE_SCENE_ROWS + STAGE_SCENE_ROW_SIZE * 9 + ROW_MAP_START);
    EXPECT_EQ(map10, romset_synth::SCRIPTS_B_STAGE10_MAP);
    EXPECT_GE(romset_synth::SCRIPTS_B_STAGE10_COLUMNS, (rom16(SECTION_LISTS + 4 * 10) - 0x1000u) / 8 + 128);
    EXPECT_EQ(rom8(map10 + 5 * romset_synth::SCRIPTS_B_STAGE10_COLUMNS - 1), 0xFFu);
}

TEST_F(StepScriptGameTest, StageEightsWaveComesWhereItsStepFourWaits) {
    const uint32_t list = rom32(STAGE_SCENE_ROWS + STAGE_SCENE_ROW_SIZE * 7 + ROW_TRIGGER_LIST);
    EXPECT_EQ(list, romset_synth::SCRIPTS_B_STAGE8_SPAWNS);
    for (uint32_t row = 0; row < 2; row++) {
        EXPECT_EQ(rom16(list + SPAWN_ENTRY_SIZE * row + SPAWN_THRESHOLD), STAGE8_WAVE_X);
        EXPECT_EQ(rom8(list + SPAWN_ENTRY_SIZE * row + SPAWN_TYPE), 0u);  // an enemy
    }
    EXPECT_EQ(rom16(list + 2 * SPAWN_ENTRY_SIZE + SPAWN_THRESHOLD), 0xFFFFu);
}

}  // namespace
