/*
 * Prepares guest memory, then runs one routine at a time on an object slot passed in r20; make
 * empties the slot first, while frame keeps its state from run to run.
 */
#include "game/scenes/tests/first_scene_fixture.h"

#include <cstring>
#include <vector>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_133665);  // palette slot reset

namespace first_scene_test {

void FirstSceneTest::SetUp() {
    GuestTest::SetUp();
    // Built once, then copied afresh for each test.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    for (unsigned n = 0; n < 255; n++) mox_write8(slot(n) + OBJ_SLOT_NUMBER, uint8_t(n));
    EXPECT_TRUE(call(sub_133665).returned());
    mox_write16(CAMERA_X, 4096);
    mox_write16(CAMERA_Y, 4096);
    mox_write16(DEPTH_ORIGIN, 4096);
    // At zoom 2, x 4136 and height 4058 land at (160 + 40 * 2, 176 + 10 * 2) = (240, 196).
    mox_write16(ZOOM_SCREEN_X, 160);
    mox_write16(ZOOM_SCREEN_Y, 176);
    mox_write16(ZOOM_ORIGIN_X, 4096);
    mox_write16(ZOOM_ORIGIN_HEIGHT, 4048);
}

void FirstSceneTest::hand_over(uint32_t object) {
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k += 2)
        if (k != OBJ_SLOT_NUMBER) mox_write16(object + k, 0);
    // The loop skipped the number's whole halfword, so its upper byte is cleared here.
    mox_write8(object + OBJ_SLOT_NUMBER + 1, 0);
    mox_write16(object + OBJ_FLAGS, 0x8400);
}

void FirstSceneTest::make(v60_code initialiser, uint32_t object) {
    hand_over(object);
    fill_canaries();
    cpu.r[20] = object;
    EXPECT_TRUE(call(initialiser).returned());
}

void FirstSceneTest::frame(v60_code handler, uint32_t object) {
    // Canaries go in first, as they would overwrite r20.
    fill_canaries();
    cpu.r[20] = object;
    EXPECT_TRUE(call(handler).returned());
}

}  // namespace first_scene_test
