/*
 * Runs the executor one frame at a time and, while tracing is on, collects instruction addresses
 * that tests then look up.
 */
#include "game/stage/tests/companions_fixture.h"

#include <vector>

#include "runtime/kit.h"

V60_EXTERN(sub_132936);  // executor

namespace stage_companions_test {

namespace {

std::vector<uint32_t> trace;
bool tracing = false;

void note_tick(uint64_t) {
    if (tracing) trace.push_back(mox_board.message_pc);
}

}  // namespace

void CompanionsTest::SetUp() {
    StageTest::SetUp();
    guard_statistics();
    trace.clear();
    tracing = false;
    mox_board.hooks.hook_time_passes = note_tick;
}

bool CompanionsTest::run_frame() { return call(sub_132936).returned(); }

void CompanionsTest::fill_small_pool(unsigned left) {
    fill_pool();
    // With left = 2, records 0 and 1 are freed; 0 leaves the pool full.
    for (unsigned k = 0; k < left; k++) free_record(k);
}

void CompanionsTest::trace_ticks() {
    // Clearing here lets a test call this before each frame, so ticked answers for that frame
    // alone.
    trace.clear();
    tracing = true;
}

bool CompanionsTest::ticked(uint32_t pc) const {
    for (uint32_t t : trace)
        if (t == pc) return true;
    return false;
}

}  // namespace stage_companions_test
