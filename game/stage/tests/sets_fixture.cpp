/*
 * Puts the object pool, camera and registers into a chosen state for a test and gathers what the
 * run leaves behind. Recorded table calls and the instruction trace are globals that outlive a
 * test: SetUp empties the first, trace_ticks the second.
 */
#include "game/stage/tests/sets_fixture.h"

#include <algorithm>

namespace sets_test {

std::vector<table_call> table_calls;

namespace {
std::vector<uint32_t> tick_trace;
void on_tick(uint64_t) { tick_trace.push_back(mox_board.message_pc); }
}  // namespace

void SetsTest::SetUp() {
    StageTest::SetUp();
    table_calls.clear();
    guard_statistics();
}

void SetsTest::camera(uint16_t x, uint16_t y) {
    mox_write16(CAMERA_X, x);
    mox_write16(CAMERA_Y, y);
}

void SetsTest::make(uint32_t object, v60_code initialiser, uint32_t r8, uint32_t r18) {
    hand_over(object);
    run(initialiser, object, [&] {
        cpu.r[19] = object;
        cpu.r[8] = r8;
        cpu.r[18] = r18;
    });
}

void SetsTest::fill_small_pool(std::initializer_list<unsigned> free) {
    fill_pool();
    // Slots become indices from the pool's start: slot 130 is passed as 2.
    for (unsigned n : free) free_record(n - 128);
}

void SetsTest::free_small_pool_but(std::initializer_list<uint32_t> kept) {
    // Only the flags are cleared; a freed record's other fields keep their old contents.
    for (unsigned n = 128; n < 255; n++)
        if (std::find(kept.begin(), kept.end(), record(n)) == kept.end()) mox_write16(record(n) + OBJ_FLAGS, 0);
}

std::vector<uint32_t> SetsTest::active_objects() {
    std::vector<uint32_t> found;
    for (unsigned n = 128; n < 255; n++)
        if (active(record(n))) found.push_back(record(n));
    return found;
}

void SetsTest::trace_ticks() {
    tick_trace.clear();
    mox_board.hooks.hook_time_passes = on_tick;
}

// Refers to the live trace, which a later trace_ticks empties.
const std::vector<uint32_t> &SetsTest::ticked() { return tick_trace; }

}  // namespace sets_test
