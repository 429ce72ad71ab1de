#include "game/stage/tests/spawner_fixture.h"

#include <cstring>

#include "game/stage/tests/group_probes.h"

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_133665);  // palette slot reset

namespace spawner_test {

void SpawnerTest::SetUp() {
    GuestTest::SetUp();
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    for (unsigned n = 0; n < 255; n++) mox_write8(OBJECT_SLOTS + OBJECT_SLOT_SIZE * n + OBJ_SLOT_NUMBER, uint8_t(n));
    EXPECT_TRUE(call(sub_133665).returned());
    mox_write16(CAMERA_X, 0x1000);
    mox_write16(CAMERA_Y, 0x1020);
    mox_write16(display::DEPTH_ORIGIN, 0x1000);
    mox_write16(kernel::SOUND_RING, 0);
}

void SpawnerTest::pool_free_only(std::initializer_list<unsigned> free) {
    for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) {
        mox_write16(record(k) + OBJ_FLAGS, 0x8000);
        mox_write32(record(k) + OBJ_HANDLER, IDLE_HANDLER);
    }
    for (unsigned k : free)
        for (uint32_t b = 0; b < OBJECT_SLOT_SIZE; b++)
            if (b != OBJ_SLOT_NUMBER) mox_write8(record(k) + b, 0);
}

void SpawnerTest::pool_first_free(unsigned n) {
    pool_free_only({});
    for (unsigned k = 0; k < n; k++)
        for (uint32_t b = 0; b < OBJECT_SLOT_SIZE; b++)
            if (b != OBJ_SLOT_NUMBER) mox_write8(record(k) + b, 0);
}

std::vector<unsigned> SpawnerTest::sounds() {
    std::vector<unsigned> codes;
    for (unsigned k = 0; k < mox_read8(kernel::SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
    return codes;
}

unsigned SpawnerTest::references(uint16_t id) {
    return mox_read8(display::PALETTE_SLOT_COUNTS + mox_read8(PALETTE_ID_SLOTS + id));
}

void SpawnerTest::frame(uint32_t object) {
    cpu.r[20] = object;
    EXPECT_TRUE(call_at(mox_read32(object + OBJ_HANDLER)).returned());
}

void SpawnerTest::expect_nothing_past_the_pool() const {
    for (const guest_test::change &c : ram_changes()) {
        EXPECT_FALSE(c.address >= STATISTICS_AREA && c.address < STATISTICS_AREA + STATISTICS_AREA_SIZE)
            << std::hex << c.address;
    }
}

}  // namespace spawner_test
