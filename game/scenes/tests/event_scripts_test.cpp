// The frame scripts of stages 3, 21, 22, 31 and 32 on the synthetic set:
// their passes in order, stage 3's steps at each threshold and one below
// with its spawns and a full pool, the timelines of stages 31 and 32 with
// their object set-ups, the palette animation start and stage 22's end.
#include <algorithm>
#include <cstdio>

#include "game/scenes/span_window.h"
#include "game/scenes/tests/event_scripts_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1040F9);
V60_EXTERN(sub_104A44);
V60_EXTERN(sub_104B63);
V60_EXTERN(sub_104C71);
V60_EXTERN(sub_104CE4);
V60_EXTERN(sub_104E1B);

namespace {

using namespace event_scripts_test;

using routines = std::vector<uint32_t>;

TEST_F(EventScriptTest, EachScriptRunsItsPassesInOrder) {
    struct script {
        const char *name;
        v60_code code;
        routines passes;
        routines stand_ins;  // the stand-ins of pending routines it calls, in order
    };
    const script scripts[] = {
        {"stage 3", sub_1040F9,
         {0x130900, 0x064C1E, 0x13491C, 0x132936, 0x13295B, 0x0654E0, 0x1337F2, 0x130D20, 0x104EB8}, {}},
        {"stage 22", sub_104A44, {0x064C1E, 0x13491C, 0x132936, 0x13295B, 0x104A65, 0x130D20}, {}},
        {"stage 31", sub_104C71, {0x130900, 0x13491C, 0x0613F3, 0x132936, 0x13295B, 0x0654E0, 0x130D20, 0x06AE5A}, {}},
        {"stage 32", sub_104CE4, {0x130900, 0x13491C, 0x132928, 0x13295B, 0x0654E0, 0x130D20, 0x06AE5A}, {}},
    };
    for (const script &s : scripts) {
        SCOPED_TRACE(s.name);
        SetUp();
        const auto run = run_script(s.code);
        EXPECT_TRUE(run.returned());
        routines seen;
        for (const uint32_t e : passes())
            if (std::find(s.passes.begin(), s.passes.end(), e) != s.passes.end()) seen.push_back(e);
        EXPECT_EQ(seen, s.passes);
        EXPECT_EQ(recorded_routines(), s.stand_ins);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 0u);  // every step waits at frame 1 and camera 0x1000
    }
}

TEST_F(EventScriptTest, StageTwentyOneStartInstallsItsScriptAndRunsIntoItOnce) {
    mox_write32(SCENE_SCRIPT, 0x103C01);
    mox_write16(SECOND_CAMERA_Y, 0x1050);  // far below its step's height
    mox_write8(EFFECT_INDEX, 5);           // the timed drifters' countdown
    const auto run = run_script(sub_104B63);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), STAGE21_SCRIPT);
    // The scroll update of the script's passes made the 592 stored in
    // layer_scroll_now the applied value and computed a new one.
    EXPECT_EQ(mox_read16(LAYER0_Y_APPLIED), STAGE21_LAYER0_Y);
    // Stage 21's script's passes, once each, in its order.
    EXPECT_EQ(passes(), (routines{0x064C1E, 0x13491C, 0x132936, 0x13295B, 0x104BC4, 0x130D20, 0x069F5F, 0x104EB8}));
    EXPECT_TRUE(recorded_routines().empty());
    EXPECT_EQ(mox_read8(EFFECT_INDEX), 4u);  // counted down once, no drifter yet
    EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 0u);
}

// ---- stage 3

// Stage 3's steps at each threshold and one below (signed), with and
// without an enemy left: the step after the frame and what was made.
TEST_F(EventScriptTest, StageThreeStepsAtTheirThresholds) {
    struct row {
        uint8_t step;
        uint16_t camera;
        uint8_t enemies;
        uint8_t step_after;
        routines made;
    };
    const row rows[] = {
        {0, 0x14FF, 0, 0, {}},
        {0, 0x1500, 0, 1, {}},  // the group: its handlers below
        {0, 0x8000, 0, 0, {}},  // negative: below
        {1, 0x187F, 0, 1, {}},
        {1, 0x1880, 0, 2, {}},
        {2, 0x1ABF, 0, 2, {}},
        {2, 0x1AC0, 1, 2, {}},
        {2, 0x1AC0, 0, 3, {}},
        {2, 0x7FFF, 0, 3, {}},
        {3, 0x7FFF, 0, 3, {}},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << "step " << int(r.step) << " camera " << std::hex << r.camera);
        SetUp();
        mox_write8(STAGE_SECTION_STEP, r.step);
        mox_write16(CAMERA_X, r.camera);
        mox_write8(ENEMY_COUNT, r.enemies);
        const auto run = run_script(sub_1040F9);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), r.step_after);
        EXPECT_EQ(recorded_routines(), r.made);
        const bool prop = r.step == 1 && r.step_after == 2, event = r.step == 2 && r.step_after == 3;
        const bool group = r.step == 0 && r.step_after == 1;
        const uint32_t first = prop ? STAGE3_PROP_HANDLER : event ? STAGE3_EVENT_HANDLER : group ? 0x068611 : 0;
        EXPECT_EQ(mox_read32(small(0) + OBJ_HANDLER), first);
        if (event) {
            EXPECT_EQ(mox_read32(small(1) + OBJ_HANDLER), 0x06BCA9u);  // the edge-line marker
        }
        EXPECT_EQ(mox_read8(GAME_FLAGS) & 0x80, event ? 0x80u : 0u);
        EXPECT_EQ(mox_read8(SECTION_STATE), event ? 1u : 0u);
        EXPECT_EQ(mox_read8(ACTOR_SCENE_MODE), event ? STAGE3_WALK_MODE : 0u);
    }
}

// The group's records by their handlers: the wait-and-loop prop's entries A
// and B, the falling pieces 3, 2, 1 (each at its entry's x), the two-part
// prop.
TEST_F(EventScriptTest, StageThreeGroupTakesSixRecordsWithRowsThreeTwoOne) {
    mox_write16(CAMERA_X, STAGE3_GROUP_X);
    EXPECT_TRUE(run_script(sub_1040F9).returned());
    const uint32_t handlers[6] = {0x068611, 0x068611, 0x068707, 0x068707, 0x068707, 0x068932};
    for (unsigned k = 0; k < 6; k++) {
        EXPECT_EQ(mox_read16(small(k) + OBJ_FLAGS), 0x8000u) << k;
        EXPECT_EQ(mox_read32(small(k) + OBJ_HANDLER), handlers[k]) << k;
    }
    EXPECT_EQ(mox_read8(small(0) + OBJ_STATE), 0u);  // entry A waits
    EXPECT_EQ(mox_read8(small(1) + OBJ_STATE), 2u);  // entry B loops
    for (unsigned k = 2; k < 5; k++) EXPECT_EQ(mox_read16(small(k) + OBJ_SAVED_X), rom16(0x06881C + 8 * (4 - k))) << k;
    EXPECT_EQ(mox_read16(small(6) + OBJ_FLAGS), 0u);
}

// With two records free the group makes the first two objects; with one
// free in the middle of the pool the allocations after a refusal go on.
TEST_F(EventScriptTest, StageThreeGroupGoesOnAfterAFullPool) {
    fill_small_pool(2);
    mox_write16(CAMERA_X, STAGE3_GROUP_X);
    EXPECT_TRUE(run_script(sub_1040F9).returned());
    EXPECT_EQ(mox_read32(small(0) + OBJ_HANDLER), 0x068611u);
    EXPECT_EQ(mox_read32(small(1) + OBJ_HANDLER), 0x068611u);
    EXPECT_EQ(mox_read8(small(1) + OBJ_STATE), 2u);
    EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 1u);
    // A record freed by the second variant's initialiser would be taken by
    // the next allocation: here the pool stays full after two.
    SetUp();
    fill_small_pool();
    mox_write16(CAMERA_X, STAGE3_GROUP_X);
    EXPECT_TRUE(run_script(sub_1040F9).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 1u);
}

TEST_F(EventScriptTest, StageThreePropAtItsPlace) {
    mox_write8(STAGE_SECTION_STEP, 1);
    mox_write16(CAMERA_X, STAGE3_PROP_X);
    EXPECT_TRUE(run_script(sub_1040F9).returned());
    const uint32_t p = small(0);
    EXPECT_EQ(mox_read16(p + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(p + OBJ_HANDLER), STAGE3_PROP_HANDLER);
    EXPECT_EQ(mox_read32(p + OBJ_ANIM), STAGE3_PROP_ANIM);
    EXPECT_EQ(mox_read16(p + OBJ_X_INT), STAGE3_PROP_X_AT);
    EXPECT_EQ(mox_read16(p + OBJ_DEPTH_INT), STAGE3_PROP_DEPTH);
    EXPECT_EQ(mox_read16(p + OBJ_HEIGHT_INT), STAGE3_PROP_HEIGHT);
    EXPECT_EQ(mox_read16(p + OBJ_PALETTE_ID), STAGE3_PROP_PALETTE);
    // The animation step, from frame 0 with its timer at 1, moved on to the
    // script's frame 1; the sprite frame entry followed.
    EXPECT_EQ(mox_read16(p + OBJ_SPRITE_ID), rom16(STAGE3_PROP_ANIM + 2 + 6 + 4));
    EXPECT_EQ(mox_read32(p + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * rom16(STAGE3_PROP_ANIM + 2 + 6 + 4));
    EXPECT_NE(rom16(STAGE3_PROP_ANIM + 2 + 6 + 4), rom16(STAGE3_PROP_ANIM + 2 + 4));
    EXPECT_EQ(mox_read8(p + OBJ_PALETTE_SLOT), mox_read8(PALETTE_ID_SLOTS + STAGE3_PROP_PALETTE));
    // A full pool: the step is taken, nothing is made.
    SetUp();
    fill_small_pool();
    mox_write8(STAGE_SECTION_STEP, 1);
    mox_write16(CAMERA_X, STAGE3_PROP_X);
    EXPECT_TRUE(run_script(sub_1040F9).returned());
    EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 2u);
    EXPECT_EQ(mox_read32(small(0) + OBJ_HANDLER), IDLE_HANDLER);
}

TEST_F(EventScriptTest, StageThreeEventObjectItsCompanionAndTheSound) {
    mox_write8(STAGE_SECTION_STEP, 2);
    mox_write16(CAMERA_X, 0x1B05);  // past the threshold: x from this frame's camera
    mox_write8(objects::EDGE_LINE_MODE, 2);
    const uint8_t sounds = mox_read8(kernel::SOUND_RING_WRITE);
    EXPECT_TRUE(run_script(sub_1040F9).returned());
    const uint32_t e = small(0);
    EXPECT_EQ(mox_read16(e + OBJ_FLAGS), STAGE3_EVENT_FLAGS);
    EXPECT_EQ(mox_read32(e + OBJ_HANDLER), STAGE3_EVENT_HANDLER);
    EXPECT_EQ(mox_read8(e + OBJ_DRAW_KIND), STAGE3_EVENT_DRAW_KIND);
    EXPECT_EQ(mox_read8(e + OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(mox_read16(e + OBJ_X_INT), 0x1B05u + STAGE3_EVENT_AHEAD);
    EXPECT_EQ(mox_read16(e + OBJ_DEPTH_INT), STAGE3_EVENT_DEPTH);
    EXPECT_EQ(mox_read16(e + OBJ_HEIGHT_INT), STAGE3_EVENT_HEIGHT);
    EXPECT_EQ(mox_read16(e + OBJ_SAVED_X), 0x1B05u + STAGE3_EVENT_AHEAD);
    EXPECT_EQ(mox_read16(e + OBJ_SAVED_DEPTH), STAGE3_EVENT_DEPTH);
    EXPECT_EQ(mox_read16(e + OBJ_SAVED_HEIGHT), STAGE3_EVENT_HEIGHT);
    EXPECT_EQ(mox_read8(e + OBJ_ZOOM), STAGE3_EVENT_ZOOM);
    EXPECT_EQ(mox_read8(e + OBJ_ZOOM + 1), STAGE3_EVENT_ZOOM2);
    EXPECT_EQ(mox_read8(e + OBJ_COUNTER), STAGE3_EVENT_COUNTER);
    EXPECT_EQ(mox_read16(e + OBJ_VEL_HEIGHT), STAGE3_EVENT_VEL_HEIGHT);
    EXPECT_EQ(mox_read16(e + OBJ_GROUND), STAGE3_EVENT_GROUND);
    EXPECT_EQ(mox_read32(e + OBJ_ANIM), STAGE3_EVENT_ANIM);
    EXPECT_EQ(mox_read16(e + OBJ_PALETTE_ID), STAGE3_EVENT_PALETTE);
    EXPECT_EQ(mox_read8(e + OBJ_PALETTE_SLOT), mox_read8(PALETTE_ID_SLOTS + STAGE3_EVENT_PALETTE));
    EXPECT_EQ(mox_read8(objects::EDGE_LINE_MODE), 0u);
    // The companion, the edge-line marker: the next record, owned by the
    // event object (r19).
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read16(small(1) + OBJ_FLAGS), 0x8040u);
    EXPECT_EQ(mox_read32(small(1) + OBJ_HANDLER), 0x06BCA9u);
    EXPECT_EQ(mox_read32(small(1) + OBJ_OWNER), e);
    EXPECT_EQ(uint8_t(mox_read8(kernel::SOUND_RING_WRITE) - sounds), 1u);
    EXPECT_EQ(mox_read8(kernel::SOUND_RING_CODES + sounds), STAGE3_EVENT_SOUND);
}

// A full pool at step 2: the flags and counters are set all the same; with
// one record the event object comes without its companion, sound on.
TEST_F(EventScriptTest, StageThreeEventWithAFullPool) {
    for (const unsigned left : {0u, 1u}) {
        SCOPED_TRACE(left);
        SetUp();
        fill_small_pool(left);
        mox_write8(STAGE_SECTION_STEP, 2);
        mox_write16(CAMERA_X, STAGE3_EVENT_X);
        const uint8_t sounds = mox_read8(kernel::SOUND_RING_WRITE);
        EXPECT_TRUE(run_script(sub_1040F9).returned());
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 3u);
        EXPECT_EQ(mox_read8(GAME_FLAGS) & 0x80, 0x80u);
        EXPECT_EQ(mox_read8(SECTION_STATE), 1u);
        EXPECT_EQ(mox_read8(ACTOR_SCENE_MODE), STAGE3_WALK_MODE);
        EXPECT_TRUE(recordings.empty());
        EXPECT_EQ(mox_read32(small(0) + OBJ_HANDLER), left ? STAGE3_EVENT_HANDLER : IDLE_HANDLER);
        EXPECT_EQ(uint8_t(mox_read8(kernel::SOUND_RING_WRITE) - sounds), left ? 1u : 0u);
    }
}

// A camera past every threshold takes one step a frame.
TEST_F(EventScriptTest, StageThreeTakesOneStepAFrame) {
    mox_write16(CAMERA_X, 0x1B00);
    for (uint8_t frame = 1; frame <= 4; frame++) {
        EXPECT_TRUE(run_script(sub_1040F9).returned());
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), frame < 3 ? frame : 3);
        // The objects made stay still: their handlers are the bare return or
        // pending, so free them before the next frame's executor.
        for (unsigned k = 0; k < 8; k++) mox_write16(small(k) + OBJ_FLAGS, 0);
    }
}

// Step numbers past a table end the run with the jump message.
TEST_F(EventScriptTest, AStepBeyondTheTableEndsWithTheJumpMessage) {
    struct row {
        v60_code code;
        uint8_t step;
        uint32_t from, to;
    };
    for (const row &r : {row{sub_1040F9, 4, 0x104104, 0x104148}, row{sub_104C71, 2, 0x104C7B, 0x104CB7},
                         row{sub_104CE4, 5, 0x104CED, 0x104D2D}}) {
        const auto result = guest_test::fatal_run([&] {
            mox_write8(STAGE_SECTION_STEP, r.step);
            call(r.code);
        });
        char expected[96];
        std::snprintf(expected, sizeof expected, "Jump from %06X to %06X has no translated target (frame ", r.from,
                      r.to);
        EXPECT_EQ(result.exit_status, 3);
        EXPECT_EQ(result.error_output.rfind(expected, 0), 0u) << result.error_output;
    }
}

// ---- stages 31 and 32

TEST_F(EventScriptTest, PaletteAnimationStartFillsABlockPerRecord) {
    cpu.r[0] = 0x1234FF00 | STAGE31_SET;
    cpu.r[11] = STAGE31_RECORDS;
    fill_canaries();
    cpu.r[0] = 0x12340000 | STAGE31_SET;
    cpu.r[11] = STAGE31_RECORDS;
    const auto run = call(sub_104E1B);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 10, 11}));
    ASSERT_EQ(rom16(STAGE31_RECORDS - 2), 3u);
    EXPECT_EQ(mox_read8(PALETTE_ANIMATION), STAGE31_SET);
    EXPECT_EQ(mox_read8(ANIMATION_RUNNING), 0xFFu);
    EXPECT_EQ(mox_read16(ANIMATION_BLOCK_COUNT), 3u);
    uint32_t record = STAGE31_RECORDS;
    for (uint32_t n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const uint32_t b = ANIMATION_BLOCKS + ANIMATION_BLOCK_SIZE * n;
        EXPECT_EQ(mox_read8(b + BLOCK_TIMER), rom8(record + RECORD_FIRST_FRAME));
        EXPECT_EQ(mox_read8(b + BLOCK_FRAMES), rom8(record + RECORD_FRAMES));
        EXPECT_EQ(mox_read16(b + BLOCK_NEXT), 1u);
        EXPECT_EQ(mox_read32(b + BLOCK_COLOURS), record + RECORD_FIRST_COLOURS);
        EXPECT_EQ(mox_read16(b + BLOCK_DESTINATION), rom16(record + RECORD_DESTINATION));
        EXPECT_EQ(mox_read16(b + BLOCK_REPEAT), rom8(record + RECORD_REPEAT));
        record = rom32(record + RECORD_NEXT) - RECORD_FIRST_FRAME;
    }
    EXPECT_EQ(mox_read8(ANIMATION_BLOCKS + 3 * ANIMATION_BLOCK_SIZE), 0u);
}

// Stage 31: palette set 24 at 384, the event flag cleared from 512 on, the
// step staying 1.
TEST_F(EventScriptTest, StageThirtyOneTimeline) {
    mox_write8(STAGE_EVENT_FLAGS, 0x80);
    const struct {
        uint16_t frame;
        uint8_t step;
        bool running, flag;
    } frames[] = {{383, 0, false, true}, {384, 1, true, true}, {385, 1, true, true},
                  {511, 1, true, true}, {512, 1, true, false}, {513, 1, true, false}};
    for (const auto &f : frames) {
        SCOPED_TRACE(f.frame);
        mox_write16(FRAME_COUNTER, f.frame);
        EXPECT_TRUE(run_script(sub_104C71).returned());
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), f.step);
        EXPECT_EQ(mox_read8(PALETTE_ANIMATION), f.running ? STAGE31_SET : 0u);
        EXPECT_EQ(mox_read16(ANIMATION_BLOCK_COUNT), f.running ? 3u : 0u);
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), f.flag ? 0x80u : 0u);
    }
}

class StageThirtyTwo : public EventScriptTest {
  protected:
    void SetUp() override {
        EventScriptTest::SetUp();
        mox_write8(STAGE_EVENT_FLAGS, 0x80);
        mox_write16(LAYER_CONTROL_SHADOW, 0x002F);
        for (uint32_t n = 0; n < 4; n++) mox_write16(MIXER_LAYER_CONTROL + 2 * n, uint16_t(0x5A57 + 0x100 * n));
        mox_write16(MIXER_CONTROL_SHADOW, 0x0B47);
        mox_write32(FRAME_REQUEST_BITS, 0);
    }
    // The frame's run at frame_counter `frame` from `step`.
    void frame(uint16_t frame, uint8_t step) {
        mox_write8(STAGE_SECTION_STEP, step);
        mox_write16(FRAME_COUNTER, frame);
        mox_write32(FRAME_REQUEST_BITS, 0);
        EXPECT_TRUE(run_script(sub_104CE4).returned());
    }
    bool mixer_written() const {
        return mox_read16(MIXER_LAYER_CONTROL) == 0x5A54 && mox_read16(MIXER_LAYER_CONTROL + 2) == 0x5B52 &&
               mox_read16(MIXER_LAYER_CONTROL + 4) == 0x5C57 && mox_read16(MIXER_LAYER3_CONTROL) == 0x5D5A &&
               mox_read16(MIXER_CONTROL_SHADOW) == 0x0047 && (mox_read32(FRAME_REQUEST_BITS) & 0x200);
    }
    bool mixer_untouched() const {
        return mox_read16(MIXER_LAYER_CONTROL) == 0x5A57 && mox_read16(MIXER_LAYER3_CONTROL) == 0x5D57 &&
               mox_read16(MIXER_CONTROL_SHADOW) == 0x0B47 && !(mox_read32(FRAME_REQUEST_BITS) & 0x200);
    }
};

// Each step at its frame and one before: the step after, the mixer writes
// done or skipped.
TEST_F(StageThirtyTwo, TimelineStepsAndTheMixerWrites) {
    const struct {
        uint8_t step;
        uint16_t frame;
        uint8_t step_after;
        bool mixer;
    } rows[] = {{0, 95, 0, true},   {0, 96, 1, false},  {1, 671, 1, true}, {1, 672, 2, true},
                {2, 703, 2, true},  {2, 704, 3, false}, {3, 1023, 3, true}, {3, 1024, 4, true},
                {4, 2000, 4, true}, {0, 0x8000, 0, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.step) << " at " << r.frame);
        SetUp();
        frame(r.frame, r.step);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), r.step_after);
        EXPECT_EQ(mixer_written(), r.mixer);
        EXPECT_EQ(mixer_untouched(), !r.mixer);
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), r.step == 3 && r.step_after == 4 ? 0u : 0x80u);
        EXPECT_EQ(mox_read8(PALETTE_ANIMATION), r.step_after == 1 && r.step == 0 ? STAGE32_SET : 0u);
    }
}

TEST_F(StageThirtyTwo, TilemapThreeAndTheSpanObjectAtSixSeventyTwo) {
    frame(STAGE32_SPAN_FRAME, 1);
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x4227u);  // bit 3 cleared, bits 9 and 14 set
    EXPECT_EQ(mox_read32(LAYER3_PAGES), STAGE32_LAYER3_PAGES);
    EXPECT_EQ(mox_read16(LAYER3_X_FRACTION), 0u);
    EXPECT_EQ(mox_read16(LAYER3_Y_FRACTION), 0u);
    // Clip window 2 as the handler's first shape left it (the set-up's
    // bottom 160 replaced in the same frame): lines 0-255.
    EXPECT_EQ(mox_read16(CLIP2_TOP), 0u);
    EXPECT_EQ(mox_read16(CLIP2_BOTTOM), 255u);
    EXPECT_EQ(mox_read16(ROW_SCROLL_CONTROL_SHADOW), SPAN_OBJECT_ROW_SCROLL);
    EXPECT_EQ(mox_read16(CLIP_SELECT_SHADOW), SPAN_OBJECT_CLIP_SELECT);
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 0x204, 0x204u);
    // Frame 672 is a flyer's too: its spawner, first, took the first record.
    EXPECT_EQ(mox_read32(small(0) + OBJ_HANDLER), 0x06AEAFu);
    const uint32_t o = small(1);
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), SPAN_OBJECT_HANDLER);
    // The handler's first run in the same frame, after the frame's flyer
    // spawner and the mixer writes: index 7 counted to 6, its timer reloaded.
    EXPECT_EQ(mox_read8(o + OBJ_FRAME_INDEX), SPAN_OBJECT_INDEX - 1u);
    EXPECT_EQ(mox_read8(o + OBJ_FRAME_TIMER), 3u);
    const routines seen = passes();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(routines(seen.end() - 2, seen.end()), (routines{0x06AE5A, SPAN_OBJECT_HANDLER}));
    EXPECT_TRUE(mixer_written());
}

TEST_F(StageThirtyTwo, ThePropWithItsPalettesAtSevenOFour) {
    mox_write8(EFFECT_INDEX, 9);
    frame(STAGE32_PROP_FRAME, 2);
    EXPECT_EQ(mox_read8(EFFECT_INDEX), 0u);
    EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), PALETTE_LIST_GLOW);
    // Palettes 598-613 into the alternate view from entry 1024, in order.
    std::vector<mox_bus_access> palette;
    for (const mox_bus_access &a : bus_accesses())
        if (a.address >= GLOW_PALETTE_RAM && a.address < GLOW_PALETTE_RAM + 2 * GLOW_HALFWORDS) palette.push_back(a);
    ASSERT_EQ(palette.size(), GLOW_HALFWORDS);
    for (uint32_t n = 0; n < GLOW_HALFWORDS; n++) {
        EXPECT_EQ(palette[n].address, GLOW_PALETTE_RAM + 2 * n);
        EXPECT_EQ(palette[n].value, rom16(PALETTE_ROM + 32 * GLOW_PALETTE_ID + 2 * n)) << n;
    }
    // Frame 704 is a flyer's too: its spawner, first, took the first record.
    EXPECT_EQ(mox_read32(small(0) + OBJ_HANDLER), 0x06AEAFu);
    const uint32_t o = small(1);
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), GLOW_HANDLER);
    EXPECT_EQ(mox_read32(o + OBJ_ANIM), GLOW_ANIM);
    EXPECT_EQ(mox_read16(o + OBJ_X_INT), GLOW_X);
    EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), GLOW_DEPTH);
    EXPECT_EQ(mox_read16(o + OBJ_HEIGHT_INT), GLOW_HEIGHT);
    EXPECT_EQ(mox_read8(o + OBJ_PALETTE_SLOT), GLOW_SLOT);
    EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), rom16(GLOW_ANIM + 2 + 4));
    EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * rom16(GLOW_ANIM + 2 + 4));
}

// With the pool full, set-ups A and B change nothing, not even A's video
// shadows; the step has advanced.
TEST_F(StageThirtyTwo, ObjectSetUpsWithAFullPoolChangeNothing) {
    for (const uint8_t step : {1, 2}) {
        SCOPED_TRACE(int(step));
        SetUp();
        fill_small_pool();
        mox_write8(EFFECT_INDEX, 9);
        mox_write16(CLIP2_BOTTOM, 0x77);
        mox_write16(ROW_SCROLL_CONTROL_SHADOW, 0x1111);
        frame(step == 1 ? STAGE32_SPAN_FRAME : STAGE32_PROP_FRAME, step);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), step + 1);
        EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), step == 1 ? 0x0027u : 0x002Fu);
        EXPECT_EQ(mox_read16(CLIP2_BOTTOM), 0x77u);
        EXPECT_EQ(mox_read16(ROW_SCROLL_CONTROL_SHADOW), 0x1111u);
        EXPECT_EQ(mox_read8(EFFECT_INDEX), 9u);
        EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), 0u);
        const routines seen = passes();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), SPAN_OBJECT_HANDLER), 0);
        EXPECT_EQ(mox_read32(small(0) + OBJ_HANDLER), IDLE_HANDLER);
    }
}

// ---- stage 22

// The camera runs to the section's limit by itself and the scene ends 180
// frames after it got there; the section controller never runs, so the
// section state and the marker stay as they were.
TEST_F(EventScriptTest, StageTwentyTwoEndsOnlyThroughItsAutoScroll) {
    mox_write16(REST_SECTION + SECTION_LIMIT_X, 0x1010);
    mox_write8(REST_SECTION + SECTION_STATE_FIELD, 0);
    mox_write8(REST_SECTION + SECTION_NEXT_STEP, 9);
    mox_write8(SECTION_STATE, 5);
    mox_write8(MARKER_TIMER, 33);
    mox_write16(AUTO_SCROLL_SPEED, 0);
    unsigned frames = 0, at_limit = 0;
    while (!(mox_read8(GAME_FLAGS) & 0x10) && frames < 1000) {
        EXPECT_TRUE(run_script(sub_104A44).returned());
        frames++;
        if (mox_read16(CAMERA_X) == 0x1010) at_limit++;
        if (!(mox_read8(GAME_FLAGS) & 0x10)) {
            EXPECT_EQ(mox_read8(SECTION_STATE), 5u);
        }
        EXPECT_EQ(mox_read8(MARKER_TIMER), 33u);
    }
    EXPECT_EQ(at_limit, AUTO_SCROLL_X_WAIT);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 9u);
    EXPECT_EQ(mox_read8(SCENE_INDEX), 5u);
    EXPECT_EQ(mox_read8(SECTION_STATE), 0u);
}

}  // namespace
