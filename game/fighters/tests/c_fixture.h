// Fixture of fighter module C's tests: module B's fighter fixture (the
// synthetic set's program image, the slots cleared and numbered, the player
// record in 0xA5 but the lanes the fighter reads, energy 48, the trace and
// the stop snapshot) with module C's fighter in slot 0: its handler is
// module C's update. The fighter stands on the flat floor in the entry
// state 61 with the entry script, as module B's does.
#pragma once

#include <cstdint>
#include <string>

#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/fighter_fixture.h"

namespace fighters_c_test {

using namespace fighters_test;

inline constexpr uint32_t C_UPDATE = fighters::c::FIGHTER_UPDATE;
inline constexpr uint32_t C_STATE_JUMP = 0x108871;  // the update's jump to the state's slot

// The slot of state s and of request r in module C's tables.
constexpr uint32_t c_state_slot(int s) { return uint32_t(int(fighters::c::STATE_TABLE) + 3 * s); }
constexpr uint32_t c_request_slot(int r) { return uint32_t(int(fighters::c::REQUEST_TABLE) + 3 * r); }

class FighterCTest : public FighterTest {
  public:
    // Whether the running test's watched calls ticked pc (for code that
    // prints at the end of a child's run).
    static bool ran(uint32_t pc);

  protected:
    void SetUp() override;

    // One update of the fighter, r0-r30 canaries but r20; watched from its
    // first instruction, with the snapshot at stop (if given).
    guest_test::call_result update(uint32_t stop = 0);
    // The same update in a child process: its exit status and standard
    // error, with extra() printed when the run ends there (the fatal line
    // first) or when it returns.
    guest_test::fatal_result fatal_update(void (*extra)() = nullptr);
};

}  // namespace fighters_c_test
