// Fixture of the attract scenes' tests: the guest fixture with the synthetic
// set's program image, the palette slots reset, and two recording
// initialisers (attract_recorders.cpp) that a test's lists name: each notes
// the registers and the slot it was handed, then clobbers r0, r1 and r10 as
// an initialiser may.
#pragma once

#include <cstdint>
#include <vector>

#include "game/scenes/scenes.h"
#include "runtime/tests/guest_fixture.h"

namespace attract_test {

using namespace scenes;

inline constexpr uint32_t RECORDER = 0x0C4000;        // notes, leaves the slot as it is
inline constexpr uint32_t RECORDER_ACTIVE = 0x0C4100;  // notes, then sets flags 0x8000 (an object of its own)

struct recorded {
    uint32_t initialiser, r7, r19, r20;
    uint16_t flags;
    uint16_t frame_counter;
    bool operator==(const recorded &) const = default;
};
extern std::vector<recorded> recordings;
void record(uint32_t initialiser);

inline constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

class AttractTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;
    static uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
    static uint16_t rom16(uint32_t a) { return uint16_t(rom8(a) | rom8(a + 1) << 8); }
};

}  // namespace attract_test
