// Fixture of fighter module D's tests: module B's fixture (fighter_fixture.h)
// with module D's fighter in slot 0, its handler fighter D's update; a
// frame through the update, a handler's frame through its state's slot, the
// same in a child process for the runs that end; a companion in actor_pool
// that takes the fighter through the real take-hold routine, and actor_pool
// made full.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/fighters/fighter_d.h"
#include "game/fighters/tests/fighter_fixture.h"

namespace fighters_test {

namespace d = fighters::d;

// The companion's record: the second of actor_pool, its slot number 10.
inline constexpr uint32_t COMPANION = ACTOR_POOL + ACTOR_RECORD_SIZE;

class DFighterTest : public FighterTest {
  protected:
    void SetUp() override;

    // Canaries, then r20 = the fighter and r21 = its player record, for a
    // routine called on its own.
    void fighter_registers();
    // A whole frame through fighter D's update, watched to stop.
    guest_test::call_result update(uint32_t stop = 0);
    // A handler's frame through its state's slot, with the registers as the
    // update leaves them (the fixture's held and pressed bits unless given).
    guest_test::call_result handler(uint8_t state, uint32_t stop = 0);
    guest_test::call_result handler(uint8_t state, uint8_t held, uint8_t pressed, uint32_t stop = 0);
    // The exit status and standard error of a run that ends: the update's
    // frame, or the code at a guest address entered with the update's
    // registers for a state handler.
    guest_test::fatal_result fatal_update();
    guest_test::fatal_result fatal_at(uint32_t address, uint8_t held = HELD, uint8_t pressed = PRESSED);

    // Runs body, which watches its calls, in a child process; at its end,
    // fatal or not, it prints on standard error the count addresses ticked
    // from the first tick at from on (from the start when from is 0),
    // "ticks 10D58D 10C776", and, when the watch stopped, r31 there: "stop
    // r31 0020FEFC".
    guest_test::fatal_result traced_run(const std::function<void()> &body, uint32_t from, unsigned count);
    // The line traced_run prints for these addresses.
    static std::string ticks(const std::vector<uint32_t> &pcs);

    // A companion of kind 0-7 with uses left, on the fighter's ground at its
    // place; the fighter standing (state 0) with button 4 alone newly
    // pressed on its edge lane. take_hold runs the real take-hold routine
    // for it and gives its carry.
    static void companion(uint8_t kind, uint8_t uses);
    bool take_hold(uint8_t kind);
    // Every record of actor_pool taken (its second slot's flags non-zero,
    // the first slot left inactive).
    static void fill_actor_pool();
    // The sound codes queued so far.
    static std::vector<unsigned> sounds();

  private:
    void print_trace() const;
};

}  // namespace fighters_test
