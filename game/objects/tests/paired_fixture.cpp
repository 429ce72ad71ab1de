/*
 * Sets up a flat section and camera, then runs the executor or a single handler and collects the
 * sound codes queued meanwhile.
 */
#include "game/objects/tests/paired_fixture.h"

#include "runtime/kit.h"

V60_EXTERN(sub_132936);  // the executor

namespace paired_test {

void PairedTest::SetUp() {
    ContactTest::SetUp();
    // Reading starts at the current write position, so sounds() leaves out codes queued earlier.
    sound_read_ = mox_read8(SOUND_RING_WRITE);
    mox_write8(SECTION_STATE, FLAT_SECTION);  // the terrain step lands on 0x1000
    mox_write16(CAMERA_X, 0x1080);
    mox_write16(CAMERA_Y, 0x1000);
}

std::vector<unsigned> PairedTest::sounds() {
    std::vector<unsigned> out;
    const unsigned write = mox_read8(SOUND_RING_WRITE);
    // The index wraps from 0x1F to 0. Equal positions mean nothing new, and sound_read_ keeps its
    // place between calls.
    for (; sound_read_ != write; sound_read_ = (sound_read_ + 1) & 0x1F) out.push_back(mox_read8(SOUND_RING_CODES + sound_read_));
    return out;
}

void PairedTest::frame() {
    const auto result = call(sub_132936);
    EXPECT_TRUE(result.returned());
}

void PairedTest::run(v60_code handler, uint32_t object) {
    fill_canaries();
    cpu.r[20] = object;
    const uint8_t current = mox_read8(CURRENT_SLOT);
    const auto result = call(handler);
    EXPECT_TRUE(result.returned());
    EXPECT_EQ(cpu.r[20], object);
    EXPECT_EQ(mox_read8(CURRENT_SLOT), current);
}

}  // namespace paired_test
