/*
 * Prepares guest memory for the attack tests and drives handlers. SetUp puts the fighter and its
 * player number in place, the lay functions write the tables and lists a test needs, and
 * run_handler then executes one record's handler. Sequence calls collect in one global list,
 * emptied at each SetUp.
 */
#include "game/stage/tests/attack_fixture.h"

#include <algorithm>

#include "runtime/kit.h"

namespace stage_test {

std::vector<sequence_call> sequence_calls;

void sequence_entered(uint32_t sequence) {
    sequence_calls.push_back({sequence, cpu.r[19], cpu.r[20], cpu.r[21]});
}

void AttackTest::SetUp() {
    StageTest::SetUp();
    // The list is global and outlives a test, so calls left from an earlier one would be counted
    // here.
    sequence_calls.clear();
    mox_write8(RECORD + fighters::PLAYER_NUMBER, PLAYER_TWO);
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8400);
    mox_write16(FIGHTER + OBJ_X_INT, FIGHTER_X);
    mox_write16(FIGHTER + OBJ_DEPTH_INT, FIGHTER_DEPTH);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, FIGHTER_HEIGHT);
}

void AttackTest::lay_spark_list(unsigned character, uint32_t address, uint16_t count, int16_t x, int16_t height,
                                const std::vector<spark_entry> &entries) {
    guest_test::put32(SCREEN_ATTACK_EFFECT_TABLE + 4 * character, address);
    // The count is the caller's, not entries.size(), so the two must be kept in step by hand.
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
    // One word holds both times, the end in the upper half: 60 and 100 give 0x0064003C.
    guest_test::put32(SCREEN_ATTACK_TIMING_TABLE + 4 * character, uint32_t(end) << 16 | fade_back);
}

void AttackTest::lay_simple_script(uint32_t address, const std::vector<std::pair<uint8_t, uint16_t>> &frames) {
    guest_test::put16(address, uint16_t(frames.size()));
    for (size_t k = 0; k < frames.size(); k++) {
        // Six bytes a frame after the halfword count: frame 1 starts at address + 8, its sprite at
        // address + 12.
        const uint32_t f = address + 2 + 6 * uint32_t(k);
        guest_test::put8(f, frames[k].first);
        guest_test::put8(f + 1, 0);
        guest_test::put8(f + 2, 0);
        guest_test::put8(f + 3, 0);
        guest_test::put16(f + 4, frames[k].second);
    }
}

void AttackTest::expect_changed(const guest_test::registers &required, const guest_test::registers &allowed) const {
    const guest_test::registers changed = changed_registers();
    for (unsigned n : required) EXPECT_NE(std::find(changed.begin(), changed.end(), n), changed.end()) << "r" << n;
    // Required registers must be listed in allowed too, or this loop reports them.
    for (unsigned n : changed) EXPECT_NE(std::find(allowed.begin(), allowed.end(), n), allowed.end()) << "r" << n;
}

guest_test::call_result AttackTest::run_handler(uint32_t record) {
    cpu.r[20] = record;
    // The handler is read at each call, so one that replaced itself is followed next time.
    return call_at(mox_read32(record + OBJ_HANDLER));
}

}  // namespace stage_test
