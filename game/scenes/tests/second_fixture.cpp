/*
 * Loads the synthetic program image and a fixed view into guest memory, then drives one object
 * slot at a time with its address in r20. clear_slot comes first, then run with an initialiser,
 * which stores the handler that frame calls. Both keep the call's result in last for the tests.
 */
#include "game/scenes/tests/second_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_133665);  // palette slot manager reset

namespace second_test {

void SecondTest::SetUp() {
    GuestTest::SetUp();
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    call(sub_133665);
    // Screen x is measured from here: an unzoomed object at x 4255 lands on column 159.
    mox_write16(CAMERA_X, 4096);
    mox_write16(CAMERA_Y, 4096);
    mox_write16(DEPTH_ORIGIN, 4096);
    mox_write16(ZOOM_SCREEN_X, 160);
    mox_write16(ZOOM_SCREEN_Y, 176);
    mox_write16(ZOOM_ORIGIN_X, 4096);
    mox_write16(ZOOM_ORIGIN_HEIGHT, 4048);
}

void SecondTest::clear_slot(uint32_t object, uint16_t flags) {
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k += 4) mox_write32(object + k, 0);
    // The index comes back from the address, so slot(130) stores 130.
    mox_write8(object + OBJ_SLOT_NUMBER, uint8_t((object - OBJECT_SLOTS) / OBJECT_SLOT_SIZE));
    mox_write16(object + OBJ_FLAGS, flags);
}

unsigned SecondTest::references(uint32_t object) {
    return mox_read8(PALETTE_SLOT_COUNTS + mox_read8(object + OBJ_PALETTE_SLOT));
}

guest_test::call_result SecondTest::run(v60_code code, uint32_t object) {
    fill_canaries();
    cpu.r[20] = object;
    last = call(code);
    EXPECT_TRUE(last.returned()) << std::hex << last.target;
    EXPECT_EQ(cpu.r[20], object);
    return last;
}

bool SecondTest::frame(uint32_t object) {
    // Zeroed so the count read below is this frame's alone; a leftover 1 would pass for a
    // registration.
    mox_write16(DISPLAYED_OBJECT_COUNT, 0);
    fill_canaries();
    cpu.r[20] = object;
    last = call_at(mox_read32(object + OBJ_HANDLER));
    EXPECT_TRUE(last.returned()) << std::hex << last.target;
    EXPECT_EQ(cpu.r[20], object);
    return mox_read16(DISPLAYED_OBJECT_COUNT) == 1;
}

}  // namespace second_test
