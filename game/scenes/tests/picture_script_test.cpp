// The frame script of stages 0 and 17 frame by frame: marks hold the count,
// the 120th counted frame starts the fade-out once, the wait on the
// transition, then the picture off and the next step; the blend pulse over
// 16 frames; the indicators wait on their owner byte.
#include "game/scenes/stage_setup.h"
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_103F89);
V60_EXTERN(sub_105054);
V60_EXTERN(sub_105170);

namespace {

using namespace framework_test;

class PictureScriptTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        for (uint32_t p = 0; p < 4; p++) mox_write32(PLAYER_RECORDS + 256 * p + PR_CONTROL_WORD, MARKS + p);
        mox_write8(IO_CONTROL, 0x06);
        mox_write8(SEQUENCE_STEP, 7);
    }
    static constexpr uint32_t MARKS = 0x20C000;
};

TEST_F(PictureScriptTest, CountsUnmarkedFramesFadesOnceWaitsAndEndsTheScene) {
    // A mark holds the count and leaves bit 7.
    mox_write8(MARKS + 2, 0x10);
    for (int f = 0; f < 5; f++) ASSERT_TRUE(call(sub_103F89).returned());
    EXPECT_EQ(mox_read8(SCENE_COUNTER), 0u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0u);
    mox_write8(MARKS + 2, 0x0F);  // other bits are no mark
    for (int f = 1; f < 120; f++) ASSERT_TRUE(call(sub_103F89).returned());
    EXPECT_EQ(mox_read8(SCENE_COUNTER), 119u);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x80u);
    // The 120th: the music's fade and the fade-out (in play on stage 0 a
    // window wipe, kind 2).
    mox_write8(MUSIC_REQUEST, 0);
    ASSERT_TRUE(call(sub_103F89).returned());
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0xA0u);
    EXPECT_EQ(mox_read8(MUSIC_REQUEST), 0x80u);
    EXPECT_EQ(mox_read8(MUSIC_FADE_STEP), 1u);
    EXPECT_EQ(mox_read8(TRANSITION_KIND), 2u);
    // While the wipe counts (kind 2), and with a mixer fade running (kind 0,
    // bit 3), the script waits; the fade-out is not started again.
    mox_write8(MUSIC_REQUEST, 0);
    ASSERT_TRUE(call(sub_103F89).returned());
    mox_write8(TRANSITION_KIND, 0);
    mox_write32(FRAME_REQUEST_BITS, mox_read32(FRAME_REQUEST_BITS) | 8u);
    ASSERT_TRUE(call(sub_103F89).returned());
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 7u);
    EXPECT_EQ(mox_read8(MUSIC_REQUEST), 0u);
    // The wipe run out (0xFF): picture off, the next step, the scene's end.
    mox_write8(TRANSITION_KIND, 0xFF);
    ASSERT_TRUE(call(sub_103F89).returned());
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 8u);
    EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW), 0x04u);
    EXPECT_EQ(mox_read8(GAME_FLAGS) & 0x10, 0x10u);
}

TEST_F(PictureScriptTest, TheBlendPulseRunsThroughItsTableInSixteenFrames) {
    mox_write16(MIXER_CONTROL_SHADOW, 0xF0F5);
    for (uint8_t f = 0; f < 16; f++) {
        mox_write8(FRAME_IN_SECOND, f);
        ASSERT_TRUE(call(sub_105170).returned());
        EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), uint16_t((0xF0F5 & 0xF8FF) | rom16(BLEND_PULSE_TABLE + 2 * (f >> 1)))) << int(f);
    }
    EXPECT_NE(mox_read32(FRAME_REQUEST_BITS) & 0x200, 0u);
}

TEST_F(PictureScriptTest, AnIndicatorWaitsOnItsOwnerByteThenRuns) {
    const uint32_t ind = SMALL_OBJECT_POOL;
    mox_write16(ind + OBJ_FLAGS, 0x8000);
    mox_write32(ind + OBJ_HANDLER, INDICATOR_HANDLER);
    mox_write32(ind + OBJ_OWNER, MARKS + 1);
    mox_write8(ind + INDICATOR_INDEX, 1);
    mox_write8(ind + OBJ_FRAME_TIMER, 1);
    mox_write32(ind + OBJ_ANIM, rom32(INDICATOR_TABLE + INDICATOR_ROW_SIZE));
    cpu.r[20] = ind;
    ASSERT_TRUE(call(sub_105054).returned());
    EXPECT_EQ(mox_read32(ind + OBJ_HANDLER), INDICATOR_HANDLER);
    EXPECT_EQ(mox_read8(ind + OBJ_FRAME_TIMER), 1u);
    mox_write8(MARKS + 1, 0x40);
    cpu.r[20] = ind;
    ASSERT_TRUE(call(sub_105054).returned());
    EXPECT_EQ(mox_read32(ind + OBJ_HANDLER), INDICATOR_RUNNING);
    // Recoloured in the same frame: index 1 x 4 + frame 0.
    EXPECT_EQ(mox_read16(ind + OBJ_PALETTE_ID), rom16(FRAME_PALETTE_TABLE + 2 * 4));
}

}  // namespace
