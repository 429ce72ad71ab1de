// Fixture of the scene framework's tests: the guest fixture with the
// synthetic set's program image and the palette slots reset, recording
// routines (framework_recorders.cpp) that a test names as initialisers,
// handlers or scene starts, and the player inputs the scripts read.
#pragma once

#include <cstdint>
#include <vector>

#include "game/scenes/framework.h"
#include "runtime/tests/guest_fixture.h"

namespace framework_test {

using namespace scenes;

// Recording routines: each notes its call, clobbers r0, r1 and r10 as an
// initialiser may and returns; the second makes r20 an object of its own.
inline constexpr uint32_t RECORDER = 0x0C6000;
inline constexpr uint32_t RECORDER_ACTIVE = 0x0C6100;
inline constexpr uint32_t RECORDER_VITALITY = 0x0C6200;  // gives r20 vitality 0x55

struct recorded {
    uint32_t routine;
    uint32_t r[31];
    uint16_t flags;  // of the record in r20
    uint16_t frame_counter;
};
extern std::vector<recorded> recordings;
void record(uint32_t routine);
std::vector<uint32_t> recorded_routines();

inline constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }
inline constexpr uint32_t player_object(unsigned k) { return PLAYER_OBJECTS + PLAYER_RECORD_STEP * k; }

class FrameworkTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;
    static uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
    static uint16_t rom16(uint32_t a) { return uint16_t(rom8(a) | rom8(a + 1) << 8); }
    static uint32_t rom32(uint32_t a) { return rom16(a) | uint32_t(rom16(a + 2)) << 16; }
    // Player n's player_active byte and the buttons newly pressed in its
    // controls_record lane.
    static void player_input(unsigned n, uint8_t active, uint8_t pressed);
};

}  // namespace framework_test
