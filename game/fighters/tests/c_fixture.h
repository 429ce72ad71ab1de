// Fixture of fighter module C's tests: module B's fighter fixture (the
// synthetic set's program image, the slots cleared and numbered, the player
// record in 0xA5 but the lanes the fighter reads, energy 48, the trace and
// the stop snapshot) with module C's fighter in slot 0: its handler is
// module C's update. The fighter stands on the flat floor in the entry
// state 61 with the entry script, as module B's does. A companion in
// actor_pool that takes the fighter through the real take-hold routine,
// actor_pool made full, the leap's partner, the sounds queued.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/fighter_fixture.h"

namespace fighters_c_test {

using namespace fighters_test;

inline constexpr uint32_t C_UPDATE = fighters::c::FIGHTER_UPDATE;
inline constexpr uint32_t C_STATE_JUMP = 0x108871;  // the update's jump to the state's slot

// The slot of state s and of request r in module C's tables.
constexpr uint32_t c_state_slot(int s) { return uint32_t(int(fighters::c::STATE_TABLE) + 3 * s); }
constexpr uint32_t c_request_slot(int r) { return uint32_t(int(fighters::c::REQUEST_TABLE) + 3 * r); }

// The companion's record: the second of actor_pool.
inline constexpr uint32_t C_COMPANION = ACTOR_POOL + ACTOR_RECORD_SIZE;
// The leap's partner: the object in slot 200 (0x207DA0), the fighter's
// other_slot.
inline constexpr uint8_t C_PARTNER_SLOT = 200;
inline constexpr uint32_t C_PARTNER = OBJECT_SLOTS + OBJECT_SLOT_SIZE * C_PARTNER_SLOT;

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

    // A companion of mode 0-7 with shots left, on the fighter's ground at
    // its place; the fighter standing (state 0) with button 4 alone newly
    // pressed on its edge lane. take_hold runs the real take-hold routine
    // for it and gives its carry.
    static void companion(uint8_t mode, uint8_t shots);
    bool take_hold(uint8_t mode);
    // Every record of actor_pool taken.
    static void fill_actor_pool();
    // The active records of actor_pool but the companion's.
    static unsigned actors();
    // The leap's partner (C_PARTNER, the fighter's other_slot) at x, depth
    // and height, with its state counter, the x bound at +86 and its
    // subtype at +110.
    static void leap_partner(uint16_t x, uint16_t depth, uint16_t height, uint8_t counter, uint16_t bound,
                             uint8_t subtype);
    // The sound codes queued so far.
    static std::vector<unsigned> sounds();
};

}  // namespace fighters_c_test
