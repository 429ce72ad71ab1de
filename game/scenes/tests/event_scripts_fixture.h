// Fixture of the tests of the frame scripts of stages 3, 21, 22, 31 and 32:
// the framework fixture with a stage at rest (no spawn row due, a section
// far ahead, bounds, the camera at 0x1000) and a time hook that notes the
// entries of the frame's passes in the order entered.
#pragma once

#include <cstdint>
#include <vector>

#include "game/scenes/event_scripts.h"
#include "game/scenes/tests/framework_fixture.h"

namespace event_scripts_test {

using namespace framework_test;

inline constexpr uint32_t IDLE_HANDLER = 0x103C01;  // a bare return
inline constexpr uint32_t REST_LIST = 0x20C000, REST_SECTION = 0x20C010;

class EventScriptTest : public FrameworkTest {
  protected:
    void SetUp() override;
    // The pass routines entered during the last run_script, in order.
    std::vector<uint32_t> passes() const;
    guest_test::call_result run_script(v60_code script);
    // Every small-pool record but `left` taken.
    void fill_small_pool(unsigned left = 0);
    static uint32_t small(unsigned k) { return SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k; }
};

}  // namespace event_scripts_test
