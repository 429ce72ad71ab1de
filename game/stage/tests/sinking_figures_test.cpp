// The sinking figures: the set-up's five objects and its stops at a full
// pool; the chain run from the attack's start by the executor, frame by
// frame against a model of the sequence (sinking_figures_model.py) with
// hold frames mixed in; its end, after which the slots and records are free
// and the palette references as before but for the riser's second one; a
// full pool at timer 41 leaving inert records.
#include <algorithm>
#include <array>
#include <vector>

#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_11C9AD);
V60_EXTERN(sub_11D4DA);
V60_EXTERN(sub_11D675);
V60_EXTERN(sub_11D942);

namespace {

struct model_script {
    uint32_t address;
    bool anim;  // an anim_script (two part-table offsets first)
    std::vector<std::array<int, 2>> frames;  // duration, height displacement
};
struct model_figure {
    int active;
    uint32_t handler;
    uint16_t saved_height, vel_height;
    unsigned counter, frame_index;
};
struct model_frame {
    uint16_t timer;
    uint8_t signals;
    uint16_t reach, counts;
    uint8_t phase;  // 0xFF: not yet written by the sequence
    bool held;
    std::vector<unsigned> sounds;
    std::array<model_figure, 5> figures;  // main, mirror, riser, crown, rising
};
#include "sinking_figures_cases.inc"

using namespace stage_test;

constexpr uint32_t LIST = 0x150000;
constexpr uint32_t CHAIN_SLOTS[5] = {MODEL_MAIN, MODEL_MIRROR, MODEL_RISER, MODEL_CROWN, MODEL_RISING};
constexpr uint16_t CAMERA_Y_AT = 0x0F40;

class SinkingFigures : public AttackTest {
  protected:
    void SetUp() override {
        AttackTest::SetUp();
        mox_write16(CAMERA_Y, CAMERA_Y_AT);
        mox_write8(RECORD + PR_CHARACTER, 2);
        mox_write32(FIGHTER + OBJ_HANDLER, FILLER_HANDLER);  // the fighter only stands by
        lay_spark_list(2, LIST, 1, 8, -30, {{0x0120, -0x0040, -0x0200}});
    }
    void start() {
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        ASSERT_TRUE(call(sub_11C9AD).returned());
        EXPECT_EQ(cpu.r[20], FIGHTER);
        EXPECT_EQ(cpu.r[19], FIGHTER);
        EXPECT_EQ(cpu.r[21], RECORD);
    }
    static void hold(bool on) {
        const uint16_t f = uint16_t(u16(EFFECT_OBJECT + OBJ_FLAGS));
        mox_write16(EFFECT_OBJECT + OBJ_FLAGS, on ? f | 0x4000 : f & ~0x4000);
    }
    // The sounds of the chain among those queued since the last call.
    std::vector<unsigned> chain_sounds() {
        std::vector<unsigned> out;
        for (unsigned s : sounds())
            if (s == FIGURE_SOUND || s == RISER_SOUND || s == CROWN_SOUND) out.push_back(s);
        return out;
    }
};

TEST_F(SinkingFigures, SetUpFillsTheFiveObjectsFromOneCameraRead) {
    const palette_counts before = counts();
    mox_write8(SEQUENCE_SIGNALS, 0xA5);
    for (uint32_t b = 0; b < 3 * OBJECT_SLOT_SIZE; b++) mox_write8(EFFECT_SLOT_1 + b, uint8_t(0x5A ^ b));
    for (unsigned n = 125; n < 128; n++) mox_write8(slot(n) + OBJ_SLOT_NUMBER, uint8_t(n));
    run(sub_11D4DA, EFFECT_SLOT_1, [] {
        cpu.r[19] = FIGHTER;
        cpu.r[21] = RECORD;
    });
    EXPECT_EQ(cpu.r[19], FIGHTER);
    EXPECT_EQ(cpu.r[21], RECORD);
    EXPECT_EQ(u8(SEQUENCE_SIGNALS), 0u);
    const uint16_t x = CAMERA_AT + 160;
    struct expected {
        uint32_t record, handler, anim;
        uint8_t draw_kind, frame_timer;
        uint16_t zoom, depth, palette;
    } objects[] = {
        {EFFECT_SLOT_1, FIGURE_MAIN, FIGURE_ANIM, 0, 1, 0, CAMERA_Y_AT, FIGURE_PALETTE},
        {EFFECT_SLOT_2, FIGURE_BACKDROP, FIGURE_BACKDROP_ANIM, 1, 1, 0x7800, CAMERA_Y_AT + 279, FIGURE_PALETTE},
        {EFFECT_SLOT_3, FIGURE_FLASH, 0, 0, 41, 0, CAMERA_Y_AT + 223, 0},
        {small_record(0), FIGURE_BACKDROP, FIGURE_BACKDROP_ANIM, 1, 1, 0x7000, CAMERA_Y_AT + 223, FIGURE_PALETTE},
        {small_record(1), FIGURE_BACKDROP, FIGURE_BACKDROP_3_ANIM, 1, 1, 0x8000, CAMERA_Y_AT + 192, 7},
    };
    for (const expected &e : objects) {
        SCOPED_TRACE(std::hex);
        SCOPED_TRACE(e.record);
        EXPECT_EQ(u16(e.record + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(u32(e.record + OBJ_HANDLER), e.handler);
        EXPECT_EQ(u32(e.record + OBJ_ANIM), e.anim);
        EXPECT_EQ(u8(e.record + OBJ_DRAW_KIND), e.draw_kind);
        EXPECT_EQ(u8(e.record + OBJ_FRAME_TIMER), e.frame_timer);
        EXPECT_EQ(u8(e.record + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(u16(e.record + OBJ_ZOOM), e.zoom);
        EXPECT_EQ(u16(e.record + OBJ_SAVED_X), x);
        EXPECT_EQ(u16(e.record + OBJ_SAVED_DEPTH), e.depth);
        EXPECT_EQ(u16(e.record + OBJ_SAVED_HEIGHT), STAGE_GROUND);
        EXPECT_EQ(u16(e.record + OBJ_PALETTE_ID), e.palette);
        EXPECT_EQ(u16(e.record + OBJ_X_INT), 0u);  // only the saved position
        EXPECT_EQ(u8(e.record + OBJ_SLOT_NUMBER), (e.record - OBJECT_SLOTS) / OBJECT_SLOT_SIZE);
    }
    EXPECT_EQ(u16(EFFECT_SLOT_1 + OBJ_VEL_HEIGHT), FIGURE_SINK);
    EXPECT_EQ(u8(EFFECT_SLOT_1 + OBJ_COUNTER), 60u);
    EXPECT_EQ(u16(REACH), 0u);
    EXPECT_EQ(u16(EFFECT_SLOT_2 + FIGURE_BACKDROP_X), x);
    EXPECT_EQ(u8(EFFECT_SLOT_3 + FIGURE_FLASH_JITTER_BYTE), 3u);
    EXPECT_EQ(u8(EFFECT_SLOT_3 + OBJ_PALETTE_SLOT), 0u);  // no palette yet
    EXPECT_EQ(u16(small_record(2) + OBJ_FLAGS), 0u);
    // Main figure, backdrops 1 and 2: 424; backdrop 3: 7.
    EXPECT_EQ(references(FIGURE_PALETTE), 3u);
    EXPECT_EQ(references(FIGURE_BACKDROP_3_PALETTE), 1u);
    unsigned added = 0;
    const palette_counts after = counts();
    for (unsigned s = 0; s < after.size(); s++) added += after[s] - before[s];
    EXPECT_EQ(added, 4u);
}

TEST_F(SinkingFigures, SetUpStopsAtAFullPoolWritingNothingPastIt) {
    for (unsigned free : {0u, 1u}) {
        SCOPED_TRACE(free);
        SetUp();
        fill_pool();
        for (unsigned k = 0; k < free; k++) free_record(k);
        guard_statistics();
        run(sub_11D4DA, EFFECT_SLOT_1, [] { cpu.r[19] = FIGHTER; });
        EXPECT_EQ(cpu.r[19], FIGHTER);
        EXPECT_TRUE(statistics_untouched());
        EXPECT_EQ(u32(EFFECT_SLOT_3 + OBJ_HANDLER), FIGURE_FLASH);
        EXPECT_EQ(u32(small_record(0) + OBJ_HANDLER), free ? FIGURE_BACKDROP : FILLER_HANDLER);
        EXPECT_EQ(u32(small_record(1) + OBJ_HANDLER), FILLER_HANDLER);
        EXPECT_EQ(references(FIGURE_PALETTE), 2u + free);
        EXPECT_EQ(references(FIGURE_BACKDROP_3_PALETTE), 0u);
    }
}

// The chain from the attack's start: every frame against the model, then
// the attack's end; the palette references back but for the riser's 423.
TEST_F(SinkingFigures, ChainRunsAsTheModelWithHoldFramesMixedIn) {
    // The synthetic set's scripts are the model's.
    for (const model_script &s : MODEL_SCRIPTS) {
        SCOPED_TRACE(std::hex);
        SCOPED_TRACE(s.address);
        const uint32_t head = s.anim ? s.address + 4 : s.address;
        ASSERT_EQ(u16(head), s.frames.size());
        for (size_t f = 0; f < s.frames.size(); f++) {
            EXPECT_EQ(u8(head + 2 + 6 * uint32_t(f)), unsigned(s.frames[f][0]));
            EXPECT_EQ(int8_t(u8(head + 5 + 6 * uint32_t(f))), s.frames[f][1]);
        }
    }
    const uint16_t end_time = uint16_t(MODEL_FRAMES.back().timer + 12);
    lay_timing(2, uint16_t(end_time - 4), end_time);
    const palette_counts before = counts();
    start();
    sounds();
    for (size_t k = 0; k < MODEL_FRAMES.size(); k++) {
        const model_frame &m = MODEL_FRAMES[k];
        SCOPED_TRACE(k + 1);
        hold(m.held);
        frame();
        EXPECT_EQ(u16(SCREEN_ATTACK_TIMER), m.timer);
        EXPECT_EQ(u8(SEQUENCE_SIGNALS), m.signals);
        EXPECT_EQ(u16(REACH), m.reach);
        EXPECT_EQ(chain_sounds(), m.sounds);
        if (m.timer >= 41) {
            EXPECT_EQ(u16(PLAYER1_OUTPUT_COUNT), m.counts);
            EXPECT_EQ(u16(PLAYER2_OUTPUT_COUNT), m.counts);
        }
        if (m.phase != 0xFF) {
            EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), m.phase);
        }
        for (unsigned i = 0; i < 5; i++) {
            const model_figure &f = m.figures[i];
            const uint32_t o = slot(CHAIN_SLOTS[i]);
            if (f.handler == 0) continue;  // not made yet
            SCOPED_TRACE(i);
            if (!f.active) {
                EXPECT_EQ(u16(o + OBJ_FLAGS) & 0x8000, 0u);
                continue;
            }
            EXPECT_EQ(u16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
            EXPECT_EQ(u32(o + OBJ_HANDLER), f.handler);
            EXPECT_EQ(u16(o + OBJ_SAVED_HEIGHT), f.saved_height);
            EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), f.vel_height);
            EXPECT_EQ(u8(o + OBJ_COUNTER), f.counter);
            EXPECT_EQ(u8(o + OBJ_FRAME_INDEX), f.frame_index);
        }
        if (::testing::Test::HasFailure()) break;
    }
    // The main figure's last frame: counts 0, phase 0, all five gone.
    EXPECT_EQ(u16(PLAYER1_OUTPUT_COUNT), 0u);
    EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 0u);
    EXPECT_EQ(u16(REACH), 225u);
    // The attack ends at its time; the waiting backdrops and flash with it.
    hold(false);
    frames(end_time - u16(SCREEN_ATTACK_TIMER) + 3);
    for (unsigned n = 124; n < 128; n++) EXPECT_EQ(u16(slot(n) + OBJ_FLAGS), 0u) << n;
    for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) EXPECT_EQ(u16(small_record(k) + OBJ_FLAGS), 0u) << k;
    palette_counts expected = before;
    expected[palette_slot_of(RISER_PALETTE)] += 1;
    EXPECT_EQ(counts(), expected);
    EXPECT_EQ(references(RISER_PALETTE), 1u);
}

// A full pool at timer 41: what was made stays inert, nothing wakes it.
TEST_F(SinkingFigures, AFullPoolAtTimer41LeavesInertRecords) {
    for (unsigned free : {0u, 1u, 2u}) {
        SCOPED_TRACE(free);
        SetUp();
        run(sub_11D4DA, EFFECT_SLOT_1, [] { cpu.r[19] = FIGHTER; });
        fill_pool();
        const unsigned records[2] = {7, 30};
        for (unsigned k = 0; k < free; k++) free_record(records[k]);
        guard_statistics();
        mox_write16(SCREEN_ATTACK_TIMER, 41);
        sounds();
        run(sub_11D675, EFFECT_SLOT_1);
        EXPECT_EQ(cpu.r[20], EFFECT_SLOT_1);
        EXPECT_EQ(sounds(), std::vector<unsigned>{FIGURE_SOUND});
        EXPECT_EQ(u8(SCREEN_ATTACK_PHASE), 1u);
        EXPECT_TRUE(statistics_untouched());
        for (unsigned k = 0; k < free; k++) {
            EXPECT_EQ(u16(small_record(records[k]) + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(u32(small_record(records[k]) + OBJ_HANDLER), FIGURE_INERT);
        }
        if (free == 2) {
            EXPECT_EQ(u32(small_record(30) + OBJ_OWNER), small_record(7));
        }
        // Seventy frames on, the main figure has sunk (59 moves of 192 / 256
        // pixel: the counter stops it before its 60th) and stands; no riser.
        for (unsigned t = 42; t < 42 + 70; t++) {
            mox_write16(SCREEN_ATTACK_TIMER, uint16_t(t));
            run(sub_11D675, EFFECT_SLOT_1);
            for (unsigned k = 0; k < free; k++) run_handler(small_record(records[k]));
        }
        EXPECT_EQ(sounds(), std::vector<unsigned>{});
        EXPECT_EQ(u16(EFFECT_SLOT_1 + OBJ_VEL_HEIGHT), 0u);
        EXPECT_EQ(u16(EFFECT_SLOT_1 + OBJ_SAVED_HEIGHT), STAGE_GROUND + 44);
        for (unsigned k = 0; k < free; k++) EXPECT_EQ(u32(small_record(records[k]) + OBJ_HANDLER), FIGURE_INERT);
    }
}

// The crown's 60th frame makes the rising figure below the screen centre,
// the camera read then; with the pool full nothing is written. Either way
// r20 comes back as the crown, which runs without a hold test.
TEST_F(SinkingFigures, TheCrownMakesTheRisingFigureAtItsSixtiethFrame) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        SetUp();
        const uint32_t crown = small_record(4);
        lay(crown, FIGURE_CROWN);
        mox_write32(crown + OBJ_ANIM, CROWN_ANIM);
        mox_write8(crown + OBJ_FRAME_TIMER, 3);
        mox_write16(crown + OBJ_COUNTDOWN, 59);
        mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0xC000);  // held
        if (full) {
            fill_pool();
            lay(crown, FIGURE_CROWN);
            mox_write32(crown + OBJ_ANIM, CROWN_ANIM);
            mox_write8(crown + OBJ_FRAME_TIMER, 3);
            mox_write16(crown + OBJ_COUNTDOWN, 59);
        }
        guard_statistics();
        mox_write16(CAMERA_X, 0x1234);
        run(sub_11D942, crown);
        EXPECT_EQ(cpu.r[20], crown);
        EXPECT_EQ(u16(crown + OBJ_COUNTDOWN), 60u);
        EXPECT_EQ(u8(crown + OBJ_FRAME_TIMER), 2u);  // stepped while held
        EXPECT_TRUE(statistics_untouched());
        const uint32_t rising = small_record(0);
        if (full) {
            EXPECT_EQ(u32(rising + OBJ_HANDLER), FILLER_HANDLER);
            continue;
        }
        EXPECT_EQ(u16(rising + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(u32(rising + OBJ_HANDLER), FIGURE_RISING);
        EXPECT_EQ(u16(rising + OBJ_SAVED_X), 0x1234 + 160u);
        EXPECT_EQ(u16(rising + OBJ_SAVED_DEPTH), CAMERA_Y_AT + 324u);
        EXPECT_EQ(u16(rising + OBJ_SAVED_HEIGHT), STAGE_GROUND);
        EXPECT_EQ(u32(rising + OBJ_ANIM), FIGURE_RISING_ANIM);
        EXPECT_EQ(u8(rising + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(u16(rising + OBJ_VEL_HEIGHT), 0xFF00u);
        EXPECT_EQ(u8(rising + OBJ_COUNTER), 70u);
        EXPECT_EQ(u16(rising + OBJ_PALETTE_ID), FIGURE_PALETTE);
        EXPECT_EQ(references(FIGURE_PALETTE), 1u);
    }
}

}  // namespace
