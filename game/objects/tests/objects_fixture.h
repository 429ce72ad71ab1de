// Fixture of the object engine's tests: the guest fixture with the synthetic
// set's program image (sine_table, random_table, sprite_frame_table), slot
// addresses, and a probe handler (probes.cpp) that records the slot it runs
// for and can act on other slots.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/objects/objects.h"
#include "runtime/tests/guest_fixture.h"

namespace objects_test {

using namespace objects;

// The probe handler's guest address (a row of the test program's table).
inline constexpr uint32_t PROBE = 0x0C0000;

struct probe_call {
    uint32_t r20;
    uint8_t current_slot;
    bool operator==(const probe_call &) const = default;
};
extern std::vector<probe_call> probe_calls;
// Run by the probe when it is called for the slot at that address.
extern std::map<uint32_t, std::function<void()>> probe_actions;
void probe_entered();

inline constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

class ObjectsTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;
    // An active object: flags, handler.
    static void activate(uint32_t object, uint32_t handler, uint16_t flags = 0x8000);
};

}  // namespace objects_test
