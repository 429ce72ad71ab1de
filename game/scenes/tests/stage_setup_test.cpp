// The stage set-up over every stage_number: the frame script, the calls of
// each case (recording stand-ins), the objects of the stage spawners, the flags, the objects it builds itself,
// the shadows' kept bits, a full small pool in every loop and past the
// table.
#include <string>
#include <vector>

#include "game/scenes/stage_setup.h"
#include "game/scenes/tests/framework_fixture.h"
#include "game/stage/stage.h"
#include "runtime/kit.h"

V60_EXTERN(sub_103988);

namespace {

using namespace framework_test;

class StageSetupTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Both object tables and stage 8's routine table name the recorder.
        for (uint32_t k = 0; k < STAGE_OBJECT_INITS; k++) {
            guest_test::put32(STAGE_OBJECT_INITS_A + 4 * k, RECORDER);
            guest_test::put32(STAGE_OBJECT_INITS_B + 4 * k, RECORDER);
        }
        for (uint32_t k = 0; k < STAGE_OBJECT_GROUP_8_ROWS; k++) guest_test::put32(STAGE_OBJECT_GROUP_8 + 10 * k, RECORDER);
        mox_write8(GAME_FLAGS, 0x80);
        mox_write8(STAGE_SECTION_STEP, 0x55);
    }
    guest_test::call_result set_up(uint8_t stage) {
        recordings.clear();
        mox_write8(STAGE_NUMBER, stage);
        return call(sub_103988);
    }
    // The active small-pool records with the handler, in slot order.
    static std::vector<uint32_t> objects_of(uint32_t handler) {
        std::vector<uint32_t> found;
        for (uint32_t n = 0; n < SMALL_POOL_SLOTS; n++) {
            const uint32_t o = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n;
            if ((mox_read16(o + OBJ_FLAGS) & 0x8000) && mox_read32(o + OBJ_HANDLER) == handler) found.push_back(o);
        }
        return found;
    }
    static void fill_small_pool() {
        for (uint32_t n = 0; n < SMALL_POOL_SLOTS; n++) mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n, 0x8000);
    }
};

std::vector<uint32_t> times(uint32_t routine, unsigned n) { return std::vector<uint32_t>(n, routine); }

TEST_F(StageSetupTest, EveryStageInstallsItsScriptMakesItsCallsAndSetsItsFlags) {
    struct stage_case {
        uint32_t script;
        std::vector<uint32_t> calls;
        bool walk, event;
    };
    const std::vector<uint32_t> none, picture, inits = times(RECORDER, 6);
    const stage_case cases[34] = {
        {0x103F89, picture, false, false},                                         // 0
        {0x104042, none, false, true},                                             // 1
        {0x1040C5, none, false, false},                                            // 2
        {0x1040F9, none, false, true},                                             // 3
        {0x1040C5, none, false, false},                                            // 4
        {0x1041A6, none, true, false},                                             // 5
        {0x104339, none, false, false},                                            // 6
        {0x1044A7, none, false, false},                                            // 7
        {0x104528, times(RECORDER, 3), false, true},                               // 8
        {0x104650, none, false, false},                                            // 9
        {0x1047E3, none, true, true},                                              // 10
        {0x1048E2, inits, false, false},                                           // 11
        {0x10496A, none, false, false},                                            // 12
        {0x1040C5, none, false, false},                                            // 13
        {0x1040C5, none, false, false},                                            // 14
        {0x1049C0, none, false, true},                                             // 15
        {0x10496A, none, false, false},                                            // 16
        {0x103F89, picture, false, false},                                         // 17
        {0x1040C5, none, false, false},                                            // 18
        {0x104AEA, none, false, true},                                             // 19
        {0x1040C5, none, false, false},                                            // 20
        {0x104B63, none, false, false},                                            // 21
        {0x104A44, none, true, false},                                             // 22
        {0x104C3D, inits, false, false},                                           // 23
        {0x104E55, none, true, false},                                             // 24
        {0x104E55, none, true, false},                                             // 25
        {0x104E55, none, true, false},                                             // 26
        {0x104E55, none, true, false},                                             // 27
        {0x104E83, none, true, false},                                             // 28
        {0x104E55, none, true, false},                                             // 29
        {0x1040C5, none, false, false},                                            // 30
        {0x104C71, inits, true, true},                                             // 31
        {0x104CE4, inits, true, true},                                             // 32
        {0x1040C5, none, false, false},                                            // 33
    };
    for (uint8_t stage = 0; stage < 34; stage++) {
        SCOPED_TRACE(int(stage));
        mox_write8(STAGE_EVENT_FLAGS, 0);
        // The earlier stages' objects freed, as the scene clear frees them.
        for (uint32_t n = 0; n < SMALL_POOL_SLOTS; n++) mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n, 0);
        const auto run = set_up(stage);
        EXPECT_TRUE(run.returned());
        const stage_case &c = cases[stage];
        EXPECT_EQ(mox_read32(SCENE_SCRIPT), c.script);
        EXPECT_EQ(recorded_routines(), c.calls);
        EXPECT_EQ(mox_read8(GAME_FLAGS), c.walk ? 0x80u : 0u);
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), c.event ? 0x80u : 0u);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 0u);
        // Stage 11's still group of two (handler 0x069FE7) before its six
        // pieces; stage 21's first timed drifter (0x06A017) at once, the
        // countdown at 224 again.
        EXPECT_EQ(objects_of(0x069FE7).size(), stage == 11 ? 2u : 0u);
        EXPECT_EQ(objects_of(0x06A017).size(), stage == 21 ? 1u : 0u);
        if (stage == 21) {
            EXPECT_EQ(mox_read8(EFFECT_INDEX), 224u);
        }
        // Stages 6 and 26 make the span window in slot 254.
        EXPECT_EQ(mox_read32(SPAN_WINDOW + OBJ_HANDLER), stage == 6 || stage == 26 ? 0x1359CAu : 0u);
        mox_write32(SPAN_WINDOW + OBJ_HANDLER, 0);
        mox_write8(GAME_FLAGS, 0x80);
        mox_write8(STAGE_SECTION_STEP, 0x55);
    }
}

TEST_F(StageSetupTest, TheStageSpawnersMakeTheirObjects) {
    const struct {
        uint8_t stage;
        uint32_t handler;
        unsigned count;
    } cases[] = {{5, 0x067ECF, 15}, {6, 0x06B3EC, 32}, {19, 0x06B3EC, 32}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.stage));
        for (uint32_t n = 0; n < SMALL_POOL_SLOTS; n++) mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n, 0);
        ASSERT_TRUE(set_up(c.stage).returned());
        unsigned made = 0;
        for (uint32_t n = 0; n < SMALL_POOL_SLOTS; n++) {
            const uint32_t o = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n;
            if (o != SPAN_WINDOW && (mox_read16(o + OBJ_FLAGS) & 0x8000)) {  // stage 6's window aside
                EXPECT_EQ(mox_read32(o + OBJ_HANDLER), c.handler) << n;
                made++;
            }
        }
        EXPECT_EQ(made, c.count);
    }
    // Stage 8: the routine table's three rows from the last, each with r10 at
    // its parameters and r18 its number.
    ASSERT_TRUE(set_up(8).returned());
    ASSERT_EQ(recordings.size(), 3u);
    for (unsigned k = 0; k < 3; k++) {
        EXPECT_EQ(recordings[k].r[10], STAGE_OBJECT_GROUP_8 + 10 * (2 - k) + 4);
        EXPECT_EQ(recordings[k].r[18], 3 - k);
    }
}

TEST_F(StageSetupTest, ObjectLoopsHandTheirInitialisersTheirRegistersAndStopAtAFullPool) {
    // Stage 1 writes slots 128-144 straight: the fixed prop in slot 128, the
    // sweeping sprites r8 = 16 down to 1 from slot 129 (state r8 - 1).
    mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * 3, 0x8123);  // in use, written all the same
    ASSERT_TRUE(set_up(1).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER), 0x0670B4u);
    for (unsigned k = 1; k <= 16; k++) {
        const uint32_t sprite = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k;
        EXPECT_EQ(mox_read16(sprite + OBJ_FLAGS), 0x8000u) << k;
        EXPECT_EQ(mox_read32(sprite + OBJ_HANDLER), 0x067177u) << k;
        EXPECT_EQ(mox_read8(sprite + OBJ_STATE), 16 - k) << k;  // n = 17 - k
        EXPECT_EQ(mox_read8(sprite + OBJ_FRAME_TIMER), 4 * (17 - k)) << k;
    }
    EXPECT_EQ(mox_read8(EFFECT_TIMER), 10u);
    EXPECT_EQ(mox_read8(EFFECT_INDEX), 1u);
    // Stage 15: eight rising props, r18 = 0x1020 to 0x11E0 in steps of 64,
    // each in a fresh record of its own.
    ASSERT_TRUE(set_up(15).returned());
    const std::vector<uint32_t> rising = objects_of(stage::RISING_PROP_HANDLER);
    ASSERT_EQ(rising.size(), 8u);
    for (unsigned k = 0; k < 8; k++) EXPECT_EQ(mox_read16(rising[k] + OBJ_X_INT), 0x1020u + 64 * k);
    // The six of a table, entry 5 first, each with r8 = 6 down to 1 and r10 =
    // its own address; stage 9's three lit props from records 2, 1, 0.
    ASSERT_TRUE(set_up(23).returned());
    ASSERT_EQ(recordings.size(), 6u);
    for (unsigned k = 0; k < 6; k++) {
        EXPECT_EQ(recordings[k].r[8], 6 - k);
        EXPECT_EQ(recordings[k].r[10], RECORDER);
    }
    ASSERT_TRUE(set_up(9).returned());
    const std::vector<uint32_t> lit = objects_of(stage::LIT_PROP_HANDLER);
    ASSERT_EQ(lit.size(), 3u);
    for (unsigned k = 0; k < 3; k++)
        EXPECT_EQ(mox_read16(lit[k] + OBJ_PALETTE_ID), rom16(stage::LIT_PROP_RECORDS + 8 * (2 - k) + 4));
    EXPECT_EQ(mox_read32(ACTOR_POOL + OBJ_HANDLER), 0x103C01u);
    // Stage 10's fixed prop, stage 14's fifteen pieces, stage 32's five
    // pieces and then the six of its table.
    ASSERT_TRUE(set_up(10).returned());
    EXPECT_EQ(objects_of(stage::STAGE10_PROP_HANDLER).size(), 1u);
    ASSERT_TRUE(set_up(14).returned());
    EXPECT_EQ(objects_of(stage::STAGE14_PIECE_HANDLER).size(), 15u);
    ASSERT_TRUE(set_up(32).returned());
    EXPECT_EQ(objects_of(stage::STAGE32_PIECE_HANDLER).size(), 5u);
    EXPECT_EQ(recorded_routines(), times(RECORDER, 6));
    // A full small pool: no loop and no object of its own makes anything.
    fill_small_pool();
    for (uint8_t stage : {3, 7, 9, 11, 15, 23, 31, 32}) {
        SCOPED_TRACE(stage);
        const auto run = set_up(stage);
        EXPECT_TRUE(run.returned());
        const std::vector<uint32_t> calls = recorded_routines();
        for (uint32_t r : calls) EXPECT_TRUE(r != RECORDER && r != 0x0699AE && r != 0x06AAC1) << std::hex << r;
    }
    // A full actor pool: stage 0's script, no picture pair.
    for (uint32_t n = 0; n < 48; n++) mox_write16(ACTOR_POOL + 2 * OBJECT_SLOT_SIZE * n, 0x8000);
    ASSERT_TRUE(set_up(0).returned());
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), PICTURE_SCRIPT);
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read8(MUSIC_REQUEST), 140u);
}

TEST_F(StageSetupTest, TheStage3AndStage7ObjectsAreBuiltInTheFirstFreeRecord) {
    mox_write16(SMALL_OBJECT_POOL, 0x8000);  // slot 128 in use
    const uint32_t object = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE;
    ASSERT_TRUE(set_up(3).returned());
    EXPECT_EQ(mox_read32(object + OBJ_HANDLER), STAGE3_OBJECT_HANDLER);
    EXPECT_EQ(mox_read32(object + OBJ_ANIM), STAGE3_OBJECT_ANIM);
    EXPECT_EQ(mox_read16(object + OBJ_PALETTE_ID), 256u);
    EXPECT_EQ(mox_read16(object + OBJ_PART2_PALETTE_ID), 257u);
    EXPECT_NE(mox_read8(object + OBJ_PART2_PALETTE_SLOT), 0u);
    EXPECT_EQ(mox_read8(SHADOW_STYLE), 1u);
    EXPECT_EQ(mox_read16(MIXER_SPRITE_CONTROL), 0x844Eu);
    mox_write16(object, 0x8000);
    const uint32_t seventh = object + OBJECT_SLOT_SIZE;
    ASSERT_TRUE(set_up(7).returned());
    EXPECT_EQ(mox_read16(seventh + OBJ_FLAGS), 0x8200u);
    EXPECT_EQ(mox_read32(seventh + OBJ_HANDLER), STAGE7_OBJECT_HANDLER);
    EXPECT_EQ(mox_read32(seventh + OBJ_FRAME_ENTRY), 0x162E1Cu);
    EXPECT_EQ(mox_read16(seventh + OBJ_X_INT), 4779u);
    EXPECT_EQ(mox_read16(seventh + OBJ_DEPTH_INT), 4352u);
    EXPECT_EQ(mox_read16(seventh + OBJ_VEL_HEIGHT), 0xFE00u);
    EXPECT_EQ(mox_read16(seventh + OBJ_ACCEL_HEIGHT), 0xFFF0u);
}

TEST_F(StageSetupTest, ShadowStepsKeepTheirOtherBitsAndTheWindowTailsClipOneTilemap) {
    const auto preset = [] {
        for (uint32_t n = 0; n < 4; n++) mox_write16(MIXER_LAYER_CONTROL + 2 * n, 0xA5A5);
        mox_write16(MIXER_CONTROL_SHADOW, 0x5A5A);
        mox_write16(LAYER_CONTROL_SHADOW, 0x000C);
        mox_write16(CLIP_SELECT_SHADOW, 0xF003);
        mox_write32(FRAME_REQUEST_BITS, 0);
    };
    preset();
    ASSERT_TRUE(set_up(8).returned());
    EXPECT_EQ(mox_read16(MIXER_LAYER_CONTROL + 6), 0xA5AAu);  // priority 10, bits 4-15 kept
    EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), 0x5B5Au);     // bits 8-11 = 0xB
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x200u);
    // Stage 5: tilemap 2 clipped, bit 8 added to clip_select.
    preset();
    ASSERT_TRUE(set_up(5).returned());
    EXPECT_EQ(mox_read16(MIXER_LAYER_CONTROL + 4), 0xA5ACu);
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x2108u);
    EXPECT_EQ(mox_read16(CLIP_SELECT_SHADOW), 0xF103u);
    EXPECT_EQ(mox_read32(LAYER2_PAGES), WINDOW_PAGES);
    EXPECT_EQ(mox_read32(LAYER3_PAGES), mox_read32(STAGE5_LAYER3_PAGES));
    EXPECT_EQ(mox_read32(LAYER2_SCROLL), 0x00C00000u);
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x204u);
    EXPECT_EQ(mox_read16(CLIP0_LEFT), 160u);
    EXPECT_EQ(mox_read16(CLIP0_BOTTOM), 224u);
    // Stage 10: tilemap 3 clipped, blending off, clip_select bits 12-15
    // replaced.
    preset();
    ASSERT_TRUE(set_up(10).returned());
    EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), 0x505Au);
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x4204u);
    EXPECT_EQ(mox_read16(CLIP_SELECT_SHADOW), 0x1003u);
    EXPECT_EQ(mox_read32(LAYER3_SCROLL_Y_LONG), WINDOW_Y);
    // Stage 26: the span window fully on.
    ASSERT_TRUE(set_up(26).returned());
    EXPECT_EQ(mox_read8(SPAN_WINDOW + SPAN_SHAPE), 7u);
    EXPECT_EQ(mox_read8(SPAN_WINDOW + SPAN_STATE), 2u);
    EXPECT_EQ(mox_read8(SPAN_WINDOW + SPAN_REQUEST), 1u);
    EXPECT_EQ(mox_read16(ROW_SCROLL_CONTROL_SHADOW), 0xDC33u);
}

TEST_F(StageSetupTest, StagesZeroAndSeventeenMakeThePicturePairAndTheIndicators) {
    // Cabinet type 1: the owners in reverse order. Two free small-pool
    // records: two indicators.
    mox_write8(SETTING_CABINET_TYPE, 1);
    for (uint32_t n = 2; n < SMALL_POOL_SLOTS; n++) mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n, 0x8000);
    for (uint32_t p = 0; p < 4; p++) mox_write32(PLAYER_RECORDS + 256 * p + PR_CONTROL_WORD, 0x20AC04 + p);
    ASSERT_TRUE(set_up(17).returned());
    const uint32_t pair = ACTOR_POOL;
    for (unsigned n = 0; n < 2; n++) {
        const uint32_t slot = pair + OBJECT_SLOT_SIZE * n;
        EXPECT_EQ(mox_read16(slot + OBJ_FLAGS) & 0x8000, 0x8000u);
        EXPECT_EQ(mox_read32(slot + OBJ_HANDLER), PICTURE_PAIR_HANDLER);
        EXPECT_EQ(mox_read16(slot + OBJ_X_INT), PICTURE_PAIR_X[n]);
        EXPECT_EQ(mox_read16(slot + OBJ_DEPTH_INT), PICTURE_PAIR_DEPTH);
        EXPECT_EQ(mox_read8(slot + OBJ_PALETTE_SLOT), 64u);
        EXPECT_EQ(mox_read8(slot + OBJ_PART2_PALETTE_SLOT), 64u);
    }
    for (unsigned i = 0; i < 2; i++) {
        const uint32_t ind = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * i, row = INDICATOR_TABLE + INDICATOR_ROW_SIZE * i;
        SCOPED_TRACE(i);
        EXPECT_EQ(mox_read32(ind + OBJ_HANDLER), INDICATOR_HANDLER);
        EXPECT_EQ(mox_read8(ind + INDICATOR_INDEX), i);
        EXPECT_EQ(mox_read16(ind + OBJ_X_INT), rom16(row + 4));
        EXPECT_EQ(mox_read16(ind + OBJ_PALETTE_ID), rom16(row + 10));
        EXPECT_EQ(mox_read32(ind + OBJ_OWNER), 0x20AC04u + 3 - i);  // type 1: players 3, 2
    }
    // The third record was in use: it is left as it was.
    EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * 2 + OBJ_HANDLER), 0u);
}

TEST_F(StageSetupTest, AStageBeyondTheTableEndsTheRun) {
    const auto fatal = guest_test::fatal_run([this] { set_up(34); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output.rfind("Jump from 10398B to 10520E has no translated target (frame ", 0), 0u)
        << fatal.error_output;
}

}  // namespace
