// The props of stages 9, 10 and 15 on the product's table with the
// synthetic set's data: their initialisers' fields, their handlers over
// frames of the executor (left edges, hidden states, thresholds, sounds,
// palette steps, the rises and the flight), and the palette references
// over each prop's life.
#include "game/stage/tests/sets_fixture.h"

V60_EXTERN(sub_0699AE);
V60_EXTERN(sub_069CC4);
V60_EXTERN(sub_069CD3);
V60_EXTERN(sub_069D33);
V60_EXTERN(sub_069D46);
V60_EXTERN(sub_069D58);
V60_EXTERN(sub_069E4E);
V60_EXTERN(sub_06AAC1);

namespace {

using namespace sets_test;

using StagePropsTest = SetsTest;

// The frame of a simple_anim_script that a first step loads (frame timer 1,
// frame index 0 at the start): frame 1, or frame 0 of a one-frame script.
struct script_frame {
    uint16_t sprite;
    int dx, dz;
};
script_frame first_frame(uint32_t script) {
    const uint8_t *rom = guest_test::program_image();
    const uint32_t frames = rom[script] | rom[script + 1] << 8, f = script + 2 + 6 * (1 % frames);
    return {uint16_t(rom[f + 4] | rom[f + 5] << 8), int8_t(rom[f + 2]), int8_t(rom[f + 3])};
}
uint16_t first_sprite(uint32_t script) { return first_frame(script).sprite; }

TEST_F(StagePropsTest, LitPropsTakeTheirRecordsAndAllEndAtScreenXMinus64ClearingTheShadowStyle) {
    mox_write8(SHADOW_STYLE, 1);
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const uint32_t o = record(128 + k), r8 = 3 - k, entry = LIT_PROP_RECORDS + 8 * (r8 - 1);
        fill_canaries();
        trace_ticks();
        make(o, sub_0699AE, r8);
        EXPECT_EQ(cpu.r[8], r8);  // the set-up's count kept
        // Its 15 instructions in a line: nothing pushed around the step.
        std::vector<uint32_t> own, straight;
        for (uint32_t pc : ticked())
            if (pc >= 0x0699AE && pc < LIT_PROP_HANDLER) own.push_back(pc);
        for (uint32_t pc = 0x0699AE; pc <= 0x0699BC; pc++) straight.push_back(pc);
        EXPECT_EQ(own, straight);
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), LIT_PROP_HANDLER);
        EXPECT_EQ(mox_read32(o + OBJ_ANIM), rom32(entry));
        EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), rom16(entry + 4));
        // The step's displacement on the position, the snapshot before it.
        const script_frame step = first_frame(rom32(entry));
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_HEIGHT), rom16(entry + 6));
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_X), LIT_PROP_X);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_DEPTH), LIT_PROP_DEPTH);
        EXPECT_EQ(mox_read16(o + OBJ_HEIGHT_INT), rom16(entry + 6) + step.dz);
        EXPECT_EQ(mox_read16(o + OBJ_X_INT), LIT_PROP_X + step.dx);
        EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), first_sprite(rom32(entry)));
        EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * first_sprite(rom32(entry)));
        EXPECT_EQ(references(rom16(entry + 4)), 1u);
    }
    // Screen x -63, then -64 registered: all three live on; at -64 seen by
    // the handler all three end in the one frame.
    const uint16_t x = mox_read16(record(128) + OBJ_X_INT);
    for (uint16_t camera_x : {uint16_t(x + 63), uint16_t(x + 64)}) {
        camera(camera_x);
        frame();
        EXPECT_EQ(active_objects().size(), 3u);
        EXPECT_EQ(mox_read8(SHADOW_STYLE), 1u);
    }
    EXPECT_EQ(int16_t(mox_read16(record(128) + OBJ_SCREEN_X)), -64);
    // Never stepped: the first frame is still shown after its duration.
    for (unsigned k = 0; k < 3; k++)
        EXPECT_EQ(mox_read16(record(128 + k) + OBJ_SPRITE_ID), first_sprite(rom32(LIT_PROP_RECORDS + 8 * (2 - k))));
    frame();
    EXPECT_TRUE(active_objects().empty());
    EXPECT_EQ(mox_read8(SHADOW_STYLE), 0u);
    for (unsigned k = 0; k < 3; k++) EXPECT_EQ(references(rom16(LIT_PROP_RECORDS + 8 * k + 4)), 0u);
}

TEST_F(StagePropsTest, FixedPropShowsSprite1206UntilBelowScreenXMinus64) {
    // A full pool: nothing made.
    fill_small_pool();
    const auto none = call(sub_069CC4);
    EXPECT_TRUE(none.returned());
    EXPECT_EQ(active_objects().size(), 127u);
    fill_small_pool({130});
    EXPECT_TRUE(call(sub_069CC4).returned());
    const uint32_t o = record(130);
    EXPECT_EQ(cpu.r[20], o);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), STAGE10_PROP_HANDLER);
    EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), STAGE10_PROP_SPRITE);
    EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * STAGE10_PROP_SPRITE);
    EXPECT_EQ(mox_read16(o + OBJ_X_INT), STAGE10_PROP_X);
    EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), STAGE10_PROP_DEPTH);
    EXPECT_EQ(mox_read16(o + OBJ_HEIGHT_INT), STAGE10_PROP_HEIGHT);
    EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), STAGE10_PROP_PALETTE);
    EXPECT_EQ(references(STAGE10_PROP_PALETTE), 1u);
    EXPECT_NE(mox_read16(o + OBJ_BOX_LEFT), 0u);  // the body box
    free_small_pool_but({o});
    // -64 stays; -65 ends.
    camera(STAGE10_PROP_X + 64);
    frame();
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x0400, 0x0400u);  // on screen
    camera(STAGE10_PROP_X + 65);
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(STAGE10_PROP_PALETTE), 0u);
}

// The cycling prop made by sub_069D33 in slot 128: r20 kept for the caller.
class CyclingPropTest : public SetsTest {
  protected:
    static constexpr uint32_t PROP = record(128);
    void SetUp() override {
        SetsTest::SetUp();
        fill_canaries();
        cpu.r[20] = 0x12345678;
        EXPECT_TRUE(call(sub_069D33).returned());
        EXPECT_EQ(cpu.r[20], 0x12345678u);
    }
};

TEST_F(CyclingPropTest, IsMadeHiddenAndKeepsScreenXZeroUntilCamera5264) {
    EXPECT_EQ(mox_read32(PROP + OBJ_HANDLER), CYCLING_PROP_HANDLER);
    EXPECT_EQ(mox_read32(PROP + OBJ_ANIM), CYCLING_PROP_SCRIPT);
    EXPECT_EQ(mox_read16(PROP + OBJ_X_INT), CYCLING_PROP_X);
    EXPECT_EQ(mox_read16(PROP + OBJ_DEPTH_INT), CYCLING_PROP_DEPTH);
    EXPECT_EQ(mox_read16(PROP + OBJ_HEIGHT_INT), CYCLING_PROP_HEIGHT);
    EXPECT_EQ(mox_read16(PROP + OBJ_PALETTE_ID), CYCLING_PROP_PALETTE);
    EXPECT_EQ(mox_read16(PROP + OBJ_SPRITE_ID), first_sprite(CYCLING_PROP_SCRIPT));
    EXPECT_EQ(references(CYCLING_PROP_PALETTE), 1u);
    // Far before the prop, and just before 5264: nothing registered, the
    // screen x stays 0, so the left edge cannot end it.
    for (uint16_t camera_x : {uint16_t(0x1000), uint16_t(CYCLING_PROP_WAKE_X - 1)}) {
        camera(camera_x);
        for (unsigned f = 0; f < 3; f++) frame();
        EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read16(PROP + OBJ_SCREEN_X), 0u);
        EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 0u);
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(CyclingPropTest, WakesAtCamera5264WithTheBurstOfFourPiecesAndSound200) {
    camera(CYCLING_PROP_WAKE_X);
    frame();
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 1u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{WAKE_SOUND}));
    EXPECT_TRUE(on_screen(PROP));
    // The burst: four zoomed pieces in the records after the prop's.
    unsigned pieces = 0;
    for (uint32_t o : active_objects()) pieces += mox_read32(o + OBJ_HANDLER) == BURST_PIECE_HANDLER;
    EXPECT_EQ(pieces, 4u);
    EXPECT_EQ(references(BURST_PALETTE), 4u);
    // Shown on until 5376, still in state 1, no sound again.
    camera(CYCLING_PROP_CYCLE_X - 1);
    frame();
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 1u);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(on_screen(PROP));
}

TEST_F(CyclingPropTest, StepsPaletteIdsOneToSeven30FramesApartAndKeepsTheLast) {
    mox_write8(PROP + OBJ_STATE, 1);
    camera(CYCLING_PROP_CYCLE_X - 1);
    frame();
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 1u);
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS) & 0x0400, 0x0400u);  // shown
    // At 5376: state 2 and its first count in the same frame; then a new
    // palette every 30 frames, ids 1-7 of the table (entry 0 never).
    camera(CYCLING_PROP_CYCLE_X);
    std::vector<uint16_t> seen{mox_read16(PROP + OBJ_PALETTE_ID)};
    std::vector<unsigned> at;
    for (unsigned f = 1; f <= 260; f++) {
        frame();
        const uint16_t id = mox_read16(PROP + OBJ_PALETTE_ID);
        if (id != seen.back()) {
            seen.push_back(id);
            at.push_back(f);
            EXPECT_EQ(references(seen[seen.size() - 2]), 0u);
            EXPECT_EQ(references(id), 1u);
        }
        if (f == 1) {
            EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 2u);
            EXPECT_EQ(mox_read8(PROP + CYCLING_PROP_COUNTDOWN), 29u);
        }
    }
    std::vector<uint16_t> expected{CYCLING_PROP_PALETTE};
    for (uint32_t i = 1; i < 8; i++) expected.push_back(rom16(CYCLING_PROP_PALETTES + 2 * i));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(at, (std::vector<unsigned>{30, 60, 90, 120, 150, 180, 210}));
    EXPECT_NE(rom16(CYCLING_PROP_PALETTES), rom16(CYCLING_PROP_PALETTES + 2));
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 3u);  // after the eighth count
    EXPECT_EQ(mox_read8(PROP + CYCLING_PROP_INDEX), 7u);
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS) & 0x8400, 0x8400u);
}

TEST_F(CyclingPropTest, ShownFramesAddTheShakeToTheHeightWithoutKeepingIt) {
    mox_write8(PROP + OBJ_STATE, 3);
    mox_write16(SHAKE_OFFSET, 5);
    camera(0x1500);
    for (unsigned f = 0; f < 4; f++) {
        frame();
        EXPECT_EQ(mox_read16(PROP + OBJ_HEIGHT_INT), CYCLING_PROP_HEIGHT + 5u);
        EXPECT_EQ(mox_read16(PROP + OBJ_SAVED_HEIGHT), CYCLING_PROP_HEIGHT);
    }
    // Below screen x -64 it ends.
    camera(CYCLING_PROP_X + 65);
    frame();
    frame();
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(CYCLING_PROP_PALETTE), 0u);
}

TEST_F(StagePropsTest, WakingPropIsHiddenUntilCamera5200ThenSoundsAndShows) {
    cpu.r[20] = 0x0BADF00D;
    EXPECT_TRUE(call(sub_069D46).returned());
    EXPECT_EQ(cpu.r[20], 0x0BADF00Du);
    const uint32_t o = record(128);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), WAKING_PROP_HANDLER);
    EXPECT_EQ(mox_read32(o + OBJ_ANIM), WAKING_PROP_SCRIPT);
    EXPECT_EQ(mox_read16(o + OBJ_X_INT), WAKING_PROP_X);
    EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), WAKING_PROP_DEPTH);
    EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), WAKING_PROP_PALETTE);
    EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), first_sprite(WAKING_PROP_SCRIPT));
    camera(WAKING_PROP_WAKE_X - 1);
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read16(o + OBJ_SCREEN_X), 0u);
    EXPECT_TRUE(sounds().empty());
    camera(WAKING_PROP_WAKE_X);
    frame();
    EXPECT_EQ(mox_read8(o + OBJ_STATE), 1u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{WAKE_SOUND}));
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x0400, 0x0400u);
    EXPECT_EQ(int16_t(mox_read16(o + OBJ_SCREEN_X)), WAKING_PROP_X - WAKING_PROP_WAKE_X);
    frame();
    EXPECT_TRUE(sounds().empty());  // once
    camera(WAKING_PROP_X + 65);
    frame();
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(WAKING_PROP_PALETTE), 0u);
}

TEST_F(StagePropsTest, PropStartersMakeNothingWithTheSmallPoolFull) {
    fill_small_pool();
    for (v60_code starter : {sub_069CC4, sub_069D33, sub_069D46}) {
        cpu.r[20] = 0x0BADF00D;
        EXPECT_TRUE(call(starter).returned());
        EXPECT_EQ(active_objects().size(), 127u);
        EXPECT_TRUE(statistics_untouched());
    }
}

// ---- the rising props of stage 15

class RisingPropTest : public SetsTest {
  protected:
    static constexpr uint32_t PROP = record(140);
    static constexpr uint16_t X = 4256;
    void SetUp() override {
        SetsTest::SetUp();
        make(PROP, sub_06AAC1, 0, X);
        EXPECT_EQ(cpu.r[18], X);  // the set-up's x kept
        camera(X - 100);
        mox_write8(STAGE_EVENT_FLAGS, 0x80);
    }
    // The heights of the next `n` frames (the saved height: the shake is
    // added after the step).
    std::vector<int> heights(unsigned n) {
        std::vector<int> h;
        for (unsigned f = 0; f < n; f++) {
            frame();
            h.push_back(int16_t(mox_read16(PROP + OBJ_SAVED_HEIGHT)));
        }
        return h;
    }
};

TEST_F(RisingPropTest, IsMadeAtXR18OutOfTheContactScans) {
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(PROP + OBJ_HANDLER), RISING_PROP_HANDLER);
    EXPECT_EQ(mox_read32(PROP + OBJ_ANIM), RISING_PROP_SCRIPT);
    EXPECT_EQ(mox_read8(PROP + OBJ_CLASS), 0xFFu);
    EXPECT_EQ(mox_read16(PROP + OBJ_X_INT), X);
    EXPECT_EQ(mox_read16(PROP + OBJ_DEPTH_INT), RISING_PROP_DEPTH);
    EXPECT_EQ(mox_read16(PROP + OBJ_HEIGHT_INT), RISING_PROP_HEIGHT);
    EXPECT_EQ(mox_read16(PROP + OBJ_PALETTE_ID), RISING_PROP_PALETTE);
    EXPECT_EQ(mox_read16(PROP + OBJ_SPRITE_ID), first_sprite(RISING_PROP_SCRIPT));
    EXPECT_EQ(references(RISING_PROP_PALETTE), 1u);
}

TEST_F(RisingPropTest, RisesTwiceThreeFramesOfFourPixelsThenFliesOffEndingTheEvent) {
    mox_write16(SHAKE_OFFSET, 2);
    EXPECT_EQ(heights(3), (std::vector<int>{4096, 4096, 4096}));
    mox_write8(EFFECT_INDEX, 1);
    EXPECT_EQ(heights(6), (std::vector<int>{4092, 4088, 4084, 4084, 4084, 4084}));
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 2u);
    EXPECT_EQ(mox_read16(PROP + OBJ_HEIGHT_INT), 4086u);  // the shake on top
    mox_write8(EFFECT_INDEX, 2);
    EXPECT_EQ(heights(5), (std::vector<int>{4080, 4076, 4072, 4072, 4072}));
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 4u);
    EXPECT_TRUE(sounds().empty());
    mox_write8(EFFECT_INDEX, 3);
    frame();
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 5u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{FLY_OFF_SOUND}));
    EXPECT_EQ(int16_t(mox_read16(PROP + OBJ_VEL_HEIGHT)), -16);
    // Ever faster up: the speed 16 more negative each frame, until the
    // height is below 3936.
    unsigned frames = 1;
    int16_t speed = -16;
    while (mox_read16(PROP + OBJ_FLAGS) && frames < 200) {
        frame();
        frames++;
        if (mox_read16(PROP + OBJ_FLAGS)) {
            speed = int16_t(speed - 16);
            EXPECT_EQ(int16_t(mox_read16(PROP + OBJ_VEL_HEIGHT)), speed);
            EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x80u);
        }
    }
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS), 0u);
    EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0u);
    EXPECT_LT(int16_t(mox_read16(PROP + OBJ_HEIGHT_INT)), 3936);
    EXPECT_EQ(references(RISING_PROP_PALETTE), 0u);
    // 136 pixels at 16 (n + 1) n / 2 / 256: the 66th flight frame.
    EXPECT_EQ(frames, 66u);
}

TEST_F(RisingPropTest, AJumpFromZeroToThreeStillGivesBothRises) {
    mox_write8(EFFECT_INDEX, 3);
    EXPECT_EQ(heights(8), (std::vector<int>{4092, 4088, 4084, 4084, 4080, 4076, 4072, 4072}));
    EXPECT_TRUE(sounds().empty());
    frame();
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 5u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{FLY_OFF_SOUND}));
}

TEST_F(RisingPropTest, InAScreenWideAttackItIsShownAndAnimatedButNeitherCountsNorMoves) {
    mox_write8(EFFECT_INDEX, 1);
    frame();
    EXPECT_EQ(mox_read8(PROP + RISING_PROP_COUNTDOWN), 3u);
    mox_write8(SCREEN_ATTACK_OWNER, 2);
    camera(X + 40);  // past the left bound as well: it is not tested
    const uint8_t timer = mox_read8(PROP + OBJ_FRAME_TIMER);
    EXPECT_EQ(heights(3), (std::vector<int>{4092, 4092, 4092}));
    EXPECT_EQ(mox_read8(PROP + RISING_PROP_COUNTDOWN), 3u);
    EXPECT_EQ(mox_read8(PROP + OBJ_STATE), 1u);
    EXPECT_NE(mox_read8(PROP + OBJ_FRAME_TIMER), timer);  // stepped
    EXPECT_EQ(int16_t(mox_read16(PROP + OBJ_SCREEN_X)), -40);
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS), 0x8400u);
}

TEST_F(RisingPropTest, BelowScreenXMinus32ItEndsWithoutTouchingTheEvent) {
    camera(X + 32);
    frame();
    frame();
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS) & 0x8000, 0x8000u);
    camera(X + 33);
    frame();
    frame();
    EXPECT_EQ(mox_read16(PROP + OBJ_FLAGS), 0u);
    EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x80u);
    EXPECT_EQ(references(RISING_PROP_PALETTE), 0u);
}

}  // namespace
