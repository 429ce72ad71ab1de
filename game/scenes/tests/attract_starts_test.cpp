// The starts of the two attract scenes.
#include <gtest/gtest.h>

#include "game/scenes/tests/attract_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_136B14);
V60_EXTERN(sub_137F48);

namespace {

using namespace attract_test;
using guest_test::registers;

// Each test seeds the state with prepare, fills the registers with canaries, calls one start and
// ends with check_common, which holds only if those three came first in that order.
class StartTest : public AttractTest {
  protected:
    // Shadows and globals with values of their own, so that what a start
    // writes and keeps shows.
    void prepare(uint16_t mixer_control) {
        mox_write16(ZOOM_SCREEN_X, 0x1111);
        mox_write16(ZOOM_SCREEN_Y, 0x2222);
        mox_write16(ZOOM_ORIGIN_X, 0x3333);
        mox_write16(ZOOM_ORIGIN_HEIGHT, 0x4444);
        mox_write16(CAMERA_X, 0x0123);
        mox_write16(CAMERA_Y, 0x0456);
        mox_write16(DEPTH_ORIGIN, 0x0789);
        // Bit 0 is set here and the start must leave 0x0401, so it has to add bit 10 and keep what
        // was there.
        mox_write16(VIDEO_CONTROL_SHADOW, 0x0001);
        mox_write16(LAYER_CONTROL_SHADOW, 0x5A5A);
        mox_write8(OUTPUT_LATCH_SHADOW, 0xFE);
        for (uint32_t a = 0x20AE10; a < 0x20AE18; a += 2) mox_write16(a, 0x9999);
        for (uint32_t a = 0x20B010; a < 0x20B020; a += 2) mox_write16(a, 0x8888);
        mox_write32(LAYER0_PAGES, 0x01020304);
        mox_write32(LAYER1_PAGES, 0x05060708);
        mox_write8(STAGE_SECTION_STEP, 3);
        mox_write8(EFFECT_INDEX, 4);
        mox_write8(EFFECT_TIMER, 5);
        // The low digit 1 tells a replaced digit from an ORed one: check_common wants 0x123E,
        // while 0x1231 | 0x000E would give 0x123F.
        mox_write16(MIXER_LAYER0_CONTROL, 0x1231);
        mox_write16(MIXER_CONTROL_SHADOW, mixer_control);
        mox_write16(MIXER_CONTROL_SHADOW + 2, 0x6543);
        mox_write32(FRAME_REQUEST_BITS, 0x00000001);
        // The range takes in one long before the page and one after its 1024 bytes (the last
        // address is TILE_PAGE_32 + 1024), so a fill that starts early or runs long overwrites a
        // seed.
        for (uint32_t a = TILE_PAGE_32 - 4; a < TILE_PAGE_32 + 1028; a += 4) mox_write32(a, 0x12345678);
    }
    // What both starts write alike.
    void check_common() {
        EXPECT_EQ(mox_read16(CAMERA_X), 4096u);
        EXPECT_EQ(mox_read16(CAMERA_Y), 4096u);
        EXPECT_EQ(mox_read16(DEPTH_ORIGIN), 4096u);
        EXPECT_EQ(mox_read8(OUTPUT_LATCH_SHADOW), 1u);
        EXPECT_EQ(mox_read16(VIDEO_CONTROL_SHADOW), 0x0401u);
        EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x5A5Au);
        EXPECT_EQ(mox_read16(LAYER_SCROLL_NOW), 0u);
        EXPECT_EQ(mox_read16(LAYER_SCROLL_NOW + 2), 0x9999u);  // layer 1 x and y are not written
        EXPECT_EQ(mox_read16(LAYER_SCROLL_NOW + 4), 0u);
        EXPECT_EQ(mox_read16(LAYER_SCROLL_NOW + 6), 0x9999u);
        // In these eight words every other one is cleared and the ones between keep 0x8888, so a
        // start that cleared whole longs would fail.
        for (uint32_t a : {0x20B010u, 0x20B014u, 0x20B018u, 0x20B01Cu}) EXPECT_EQ(mox_read16(a), 0u) << std::hex << a;
        for (uint32_t a : {0x20B012u, 0x20B016u, 0x20B01Au, 0x20B01Eu}) EXPECT_EQ(mox_read16(a), 0x8888u) << std::hex << a;
        EXPECT_EQ(mox_read32(LAYER0_PAGES), 0x00000010u);
        EXPECT_EQ(mox_read32(LAYER1_PAGES), 0x20202020u);
        EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 0u);
        EXPECT_EQ(mox_read8(EFFECT_INDEX), 0u);
        EXPECT_EQ(mox_read8(EFFECT_TIMER), 0u);
        EXPECT_EQ(mox_read16(MIXER_LAYER0_CONTROL), 0x123Eu);
        EXPECT_EQ(mox_read16(MIXER_BLEND1_CONTROL), 0x4099u);
        // The word behind the mixer control keeps its seed, which shows that the control is
        // written as 16 bits, not 32.
        EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW + 2), 0x6543u);
        // Seed 0x001 with bits 2 and 9 added gives 0x205: requests already pending survive.
        EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x00000205u);
        EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), 0x15CD32u);
        EXPECT_EQ(mox_read32(UNPACK_JOB_LIST), 0x152AC0u);
        EXPECT_EQ(mox_read32(UNPACK_SOURCE_BASE), 0x152ADCu);
        // Page 32 all 0x00E0, nothing around it.
        for (uint32_t a = TILE_PAGE_32; a < TILE_PAGE_32 + 1024; a += 2) ASSERT_EQ(mox_read16(a), 0x00E0u) << std::hex << a;
        EXPECT_EQ(mox_read32(TILE_PAGE_32 - 4), 0x12345678u);
        EXPECT_EQ(mox_read32(TILE_PAGE_32 + 1024), 0x12345678u);
        // The comparison is against the canaries, so fill_canaries has to run after prepare and
        // before the call.
        EXPECT_EQ(changed_registers(), (registers{0, 1}));
    }
};

TEST_F(StartTest, TheFirstSceneSetsTheZoomCentreAndBlendsWithWeight7) {
    // 0x0000 shows the bits being set, 0x0F00 has them set already, and 0xF0FF shows that the bits
    // around them are kept.
    for (uint16_t mixer : {0x0000, 0x0F00, 0xF0FF}) {
        SCOPED_TRACE(mixer);
        // Run again by hand for each value, as gtest calls it once for the whole test and the last
        // pass has already changed the memory.
        SetUp();
        prepare(mixer);
        fill_canaries();
        const auto run = call(sub_136B14);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read16(ZOOM_SCREEN_X), 160u);
        EXPECT_EQ(mox_read16(ZOOM_SCREEN_Y), 176u);
        EXPECT_EQ(mox_read16(ZOOM_ORIGIN_X), 4096u);
        EXPECT_EQ(mox_read16(ZOOM_ORIGIN_HEIGHT), 4048u);
        EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), STAGE_EVENT_LIST);
        EXPECT_EQ(mox_read16(MIXER_BLEND0_CONTROL), 0x5039u);
        // Bits 8-10 take the weight 7 and bit 11 is set as well, so 0x0000 becomes 0x0F00 and
        // 0xF0FF becomes 0xFFFF.
        EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), uint16_t((mixer & 0xF0FF) | 0x0F00));
        check_common();
        // Its own nine, the layers (24), the blend (4 and bit 11), the
        // camera and lists (9), 256 fills of three, RET.
        EXPECT_EQ(run.ticks, 9u + 24u + 5u + 9u + 3u * 256u + 1u);
    }
}

TEST_F(StartTest, TheSecondSceneKeepsTheZoomCentreAndBit11) {
    // The last two values differ in bit 11, which this start must pass through: 0x0F00 becomes
    // 0x0B00 and 0xF7FF becomes 0xF3FF.
    for (uint16_t mixer : {0x0000, 0x0F00, 0xF7FF}) {
        SCOPED_TRACE(mixer);
        SetUp();
        prepare(mixer);
        fill_canaries();
        const auto run = call(sub_137F48);
        EXPECT_TRUE(run.returned());
        // These are still prepare's seeds.
        EXPECT_EQ(mox_read16(ZOOM_SCREEN_X), 0x1111u);
        EXPECT_EQ(mox_read16(ZOOM_SCREEN_Y), 0x2222u);
        EXPECT_EQ(mox_read16(ZOOM_ORIGIN_X), 0x3333u);
        EXPECT_EQ(mox_read16(ZOOM_ORIGIN_HEIGHT), 0x4444u);
        EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), ALTERNATE_EVENT_LIST);
        EXPECT_EQ(mox_read16(MIXER_BLEND0_CONTROL), 0x5119u);
        EXPECT_EQ(mox_read16(MIXER_CONTROL_SHADOW), uint16_t((mixer & 0xF8FF) | 0x0300));
        check_common();
        // The fill is 256 longs of two 0x00E0 tiles at three instructions each, 768 of the 807
        // ticks.
        EXPECT_EQ(run.ticks, 24u + 4u + 9u + 3u * 256u + 1u + 1u);
    }
}

}  // namespace
