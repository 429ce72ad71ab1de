/*
 * Prepares guest memory for running event scripts and records which of a fixed set of routines
 * they enter. A hook called as time passes compares the board's current pc with that set and
 * appends matches to a list shared by the whole file. SetUp installs the hook, and run_script
 * empties the list before its call, so passes gives the entries of the latest run in order.
 */
#include "game/scenes/tests/event_scripts_fixture.h"

#include <algorithm>

#include "runtime/kit.h"

namespace event_scripts_test {

namespace {

// The routines whose entries the time hook notes.
constexpr uint32_t FOLLOWED[] = {0x130900, 0x064C1E, 0x13491C, 0x132936, 0x132928, 0x13295B, 0x0654E0,
                                 0x1337F2, 0x130D20, 0x104EB8, 0x104A65, 0x0613F3, 0x104BC4, 0x069F5F,
                                 0x06AE5A, 0x06AD7B};
std::vector<uint32_t> entered;
// Several hook calls in a row at one pc count as one entry; a routine entered again after another
// pc is noted again.
uint32_t last_pc;
void note_entries(uint64_t) {
    const uint32_t pc = mox_board.message_pc;
    if (pc == last_pc) return;
    last_pc = pc;
    if (std::find(std::begin(FOLLOWED), std::end(FOLLOWED), pc) != std::end(FOLLOWED)) entered.push_back(pc);
}

}  // namespace

void EventScriptTest::SetUp() {
    FrameworkTest::SetUp();
    entered.clear();
    last_pc = 0;
    mox_board.hooks.hook_time_passes = note_entries;
    // A list holding nothing but the end mark, so no timed row comes due.
    mox_write16(REST_LIST, 0xFFFF);
    mox_write32(TRIGGER_LIST_POINTER, REST_LIST);
    mox_write16(REST_SECTION + SECTION_LIMIT_X, 0xF000);
    mox_write16(REST_SECTION + SECTION_STATE_FIELD, 0x0100);
    mox_write32(SECTION_LIST_POINTER, REST_SECTION);
    mox_write32(STAGE_BOUNDS_POINTER, STAGE_BOUNDS_RECORDS);
    mox_write16(CAMERA_X, 0x1000);
    mox_write16(CAMERA_Y, 0x1000);
    mox_write16(FRAME_COUNTER, 1);
}

std::vector<uint32_t> EventScriptTest::passes() const { return entered; }

guest_test::call_result EventScriptTest::run_script(v60_code script) {
    entered.clear();
    // Without this, a run beginning at the pc where the last one stopped would lose its first
    // entry.
    last_pc = 0;
    return call(script);
}

// Slots below left are not touched, so they are free only if they were before; 0 fills the whole
// pool.
void EventScriptTest::fill_small_pool(unsigned left) {
    for (unsigned k = left; k < SMALL_POOL_SLOTS; k++) {
        mox_write16(small(k) + OBJ_FLAGS, 0x8000);
        mox_write32(small(k) + OBJ_HANDLER, IDLE_HANDLER);
    }
}

}  // namespace event_scripts_test
