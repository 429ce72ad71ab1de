// Stage map streaming: the ring filled from the camera's column, its wrap,
// and the one-column step behind the scroll update's camera.
#include <cstdint>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1337AE);
V60_EXTERN(sub_1337F2);

namespace {

using namespace display_test;

constexpr uint32_t STREAM = 0x180000, SOURCE = 0x20AD34, POSITION = 0x20AD38;
constexpr uint32_t CAMERA_X = 0x20AE02, SCROLL_CAMERA_X = 0x20AE08;

// Column k of the stream: 40 cells of k, 24 cells of 0x80 | (k % 0x70), never
// the end value 0xFF (5 bytes).
uint8_t cell(uint32_t k, uint32_t i) { return i < 40 ? uint8_t(k) : uint8_t(0x80 | (k % 0x70)); }

class MapStream : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (uint32_t k = 0; k < 200; k++) {
            const uint8_t column[5] = {uint8_t(k), 40, uint8_t(0x80 | (k % 0x70)), 24, 0xFF};
            for (uint32_t b = 0; b < 5; b++) guest_test::put8(STREAM + 5 * k + b, column[b]);
        }
    }
    static bool slot_holds(uint32_t slot, uint32_t k) {
        for (uint32_t i = 0; i < 64; i++)
            if (peek8(0x20C000 + 64 * slot + i) != cell(k, i)) return false;
        return true;
    }
    void start(uint16_t camera) {
        poke16(CAMERA_X, camera);
        cpu.r[10] = STREAM;
        ASSERT_TRUE(call(sub_1337AE).returned());
    }
    void step(uint16_t camera, uint16_t scroll_camera) {
        poke16(CAMERA_X, camera);
        poke16(SCROLL_CAMERA_X, scroll_camera);
        ASSERT_TRUE(call(sub_1337F2).returned());
    }
};

TEST_F(MapStream, StartFillsTheRingFromTheCamerasColumn) {
    start(0x1234);  // column (0x1234 >> 3) & 127 = 70
    EXPECT_EQ(peek32(POSITION), 0x20D180u);
    EXPECT_EQ(peek32(SOURCE), STREAM + 5 * 128);
    for (uint32_t k = 0; k < 128; k++) EXPECT_TRUE(slot_holds((70 + k) % 128, k)) << k;
    EXPECT_EQ(peek8(0x20E000), 0);  // nothing beyond the ring
    EXPECT_EQ(peek8(0x20BFFF), 0);
}

TEST_F(MapStream, StepsOneColumnWhenTheCameraEntersANewColumn) {
    start(0);
    struct row {
        uint16_t camera, scroll_camera;
        bool decodes;
    };
    const row cases[] = {
        {103, 97, false},   // both in the column 96-103
        {104, 100, true},
        {128, 104, true},   // 24 pixels: still one column
        {90, 104, false},   // moving left
        {0x8000, 0x7FF8, false},  // signed: 0x8000 lies left of 0x7FF8
    };
    uint32_t decoded = 128;
    for (const row &c : cases) {
        SCOPED_TRACE(c.camera);
        step(c.camera, c.scroll_camera);
        if (c.decodes) {
            EXPECT_TRUE(slot_holds((decoded) % 128, decoded));
            decoded++;
        }
        EXPECT_EQ(peek32(SOURCE), STREAM + 5 * decoded);
        EXPECT_EQ(peek32(POSITION), 0x20C000 + 64 * (decoded % 128));
    }
}

TEST_F(MapStream, TheColumnAfterTheRingsEndWrapsToItsStart) {
    start(127 * 8);  // the first column goes into the last slot
    EXPECT_TRUE(slot_holds(127, 0));
    EXPECT_TRUE(slot_holds(0, 1));
    step(127 * 8 + 8, 127 * 8);
    EXPECT_TRUE(slot_holds(127, 128));
    EXPECT_EQ(peek32(POSITION), 0x20C000u);
}

}  // namespace
