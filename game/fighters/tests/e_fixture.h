// Fixture of fighter module E's tests: module B's fixture (the synthetic
// set, the fighter in slot 0 with its player record in sentinels, the trace)
// with fighter E's update as the fighter object's handler; setting_player_energy
// 48, or 16 through low_energy(); an item object that takes hold of the
// fighter through the object engine's own routine; attackers in the slots a
// test names, and output counts of the player records distinct from each
// other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/fighters/fighter_e.h"
#include "game/fighters/tests/fighter_fixture.h"

namespace fighters_e_test {

using namespace fighters_test;

inline constexpr uint32_t ITEM = OBJECT_SLOTS + 20 * OBJECT_SLOT_SIZE;  // slot 20, in the small pool
inline constexpr uint8_t ENERGY = 48, LOW_ENERGY = 16;

// The attackers' place, for the hits whose reaction looks at the attacker:
// its x, its saved position (where it hit from), its ground and orient.
inline constexpr uint16_t ATTACKER_X = 0x1230, ATTACKER_SAVED_X = 0x1240, ATTACKER_SAVED_DEPTH = 0x10E0,
                          ATTACKER_SAVED_HEIGHT = 0x0FF0, ATTACKER_GROUND = 0x0FE0;
inline constexpr uint8_t ATTACKER_ORIENT = 0x08;
// The output counts (+72) of player records 2-4 that distinct_outputs()
// lays, record 1 keeping OUTPUT_TIMER.
inline constexpr uint16_t OTHER_OUTPUTS[3] = {0x2345, 0x3456, 0x4567};

class FighterETest : public FighterTest {
  protected:
    void SetUp() override;

    // setting_player_energy 16 in place of 48.
    static void low_energy();
    // An item object of the kind (control bits 4-6) with its uses on the
    // fighter's ground at its snapshot takes hold of the fighter, which then
    // stands (state 0) with button 4 alone in its edge lane: the object
    // engine's sub_134481 runs for it with r7 = the kind; gives whether it
    // took the fighter (flags bit 12 set, the kind in the control byte).
    bool item_takes_hold(uint8_t kind = 0x30, uint8_t uses = 3);
    // An active object in the slot (0, 2, 8, 40 or 130 in the tests) at
    // ATTACKER_X with the attacker's saved position, ground and orient;
    // gives its address.
    static uint32_t attacker_in(unsigned slot);
    // The output counts of player records 2-4 (OTHER_OUTPUTS), each
    // distinct from record 1's.
    static void distinct_outputs();

    // Runs body in a child process with the trace watched; at its end, fatal
    // or not, standard error gets a last line "ticks A B ...": the count
    // addresses the trace ticked after its first tick at after (from its
    // start when after is 0; "ticks" alone when after never ticked).
    guest_test::fatal_result traced_run(const std::function<void()> &body, uint32_t after, unsigned count);
    // The last line traced_run writes for these addresses.
    static std::string ticks(const std::vector<uint32_t> &addresses);
    // A traced_run (count 1 or more) that went on to slot: it ticked there
    // next, or it ended at once naming it while the slot has no code.
    static bool reached(const guest_test::fatal_result &f, uint32_t slot);
};

}  // namespace fighters_e_test
