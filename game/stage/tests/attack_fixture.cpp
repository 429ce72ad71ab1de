#include "game/stage/tests/attack_fixture.h"

#include "runtime/kit.h"

namespace stage_test {

std::vector<sequence_call> sequence_calls;

void sequence_entered(uint32_t sequence) {
    sequence_calls.push_back({sequence, cpu.r[19], cpu.r[20], cpu.r[21]});
}

void AttackTest::SetUp() {
    GuestTest::SetUp();
    sequence_calls.clear();
    mox_write32(SOUND_RING, 0x00000100);  // read 0, write 1: nothing pending
    for (uint32_t s = 0; s < 255; s++) mox_write8(OBJECT_SLOTS + OBJECT_SLOT_SIZE * s + OBJ_SLOT_NUMBER, uint8_t(s));
    mox_write8(RECORD + fighters::PLAYER_NUMBER, 2);
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8400);
    mox_write16(FIGHTER + OBJ_X_INT, 0x1234);
    mox_write16(FIGHTER + OBJ_DEPTH_INT, 0x1088);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, 0x0FC0);
}

void AttackTest::lay_spark_list(unsigned character, uint32_t address, uint16_t count, int16_t x, int16_t height,
                                const std::vector<spark_entry> &entries) {
    guest_test::put32(SCREEN_ATTACK_EFFECT_TABLE + 4 * character, address);
    guest_test::put16(address, count);
    guest_test::put16(address + 2, uint16_t(x));
    guest_test::put16(address + 4, uint16_t(height));
    for (size_t k = 0; k < entries.size(); k++) {
        guest_test::put16(address + 6 + 6 * uint32_t(k), uint16_t(entries[k].vx));
        guest_test::put16(address + 8 + 6 * uint32_t(k), uint16_t(entries[k].vd));
        guest_test::put16(address + 10 + 6 * uint32_t(k), uint16_t(entries[k].vh));
    }
}

void AttackTest::lay_timing(unsigned character, uint16_t fade_back, uint16_t end) {
    guest_test::put32(SCREEN_ATTACK_TIMING_TABLE + 4 * character, uint32_t(end) << 16 | fade_back);
}

void AttackTest::lay_simple_script(uint32_t address, const std::vector<std::pair<uint8_t, uint16_t>> &frames) {
    guest_test::put16(address, uint16_t(frames.size()));
    for (size_t k = 0; k < frames.size(); k++) {
        const uint32_t f = address + 2 + 6 * uint32_t(k);
        guest_test::put8(f, frames[k].first);
        guest_test::put8(f + 1, 0);
        guest_test::put8(f + 2, 0);
        guest_test::put8(f + 3, 0);
        guest_test::put16(f + 4, frames[k].second);
    }
}

std::vector<uint8_t> AttackTest::sounds() const {
    std::vector<uint8_t> codes;
    const uint8_t write = mox_read8(SOUND_RING + 1);
    for (uint8_t k = 1; k != write; k = uint8_t((k + 1) & 0x1F)) codes.push_back(mox_read8(SOUND_RING + 2 + k));
    return codes;
}

guest_test::call_result AttackTest::run_handler(uint32_t record) {
    cpu.r[20] = record;
    return call_at(mox_read32(record + OBJ_HANDLER));
}

}  // namespace stage_test
