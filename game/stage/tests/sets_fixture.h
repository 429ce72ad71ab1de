// Fixture of the tests of the props of stages 9, 10 and 15, the scenery
// sets and the fixed decoration groups: the stage fixture with objects made
// in chosen small-pool records, the pool filled but for chosen slots, the
// active records, the instructions ticked, and the calls of stage 9's
// recording table initialisers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/stage/tests/stage_fixture.h"
#include "runtime/kit.h"

namespace sets_test {

using namespace stage;
using stage_test::slot;

inline constexpr uint32_t record(unsigned n) { return slot(n); }

// The calls of the recording initialisers that stage 9's routine table
// names (sets_recorders.cpp), cleared by SetUp.
struct table_call {
    uint32_t initialiser, r10, r15, r18, r19, r20;
};
extern std::vector<table_call> table_calls;

class SetsTest : public stage_test::StageTest {
  protected:
    void SetUp() override;
    static uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
    static uint16_t rom16(uint32_t a) { return uint16_t(rom8(a) | rom8(a + 1) << 8); }
    static uint32_t rom32(uint32_t a) { return rom16(a) | uint32_t(rom16(a + 2)) << 16; }
    // The camera's x and y.
    static void camera(uint16_t x, uint16_t y = stage_test::CAMERA_AT);
    // Runs the initialiser on `object` (r20, r19 alike), handed over as the
    // allocator does, with r8 and r18 given; the run must come back balanced.
    void make(uint32_t object, v60_code initialiser, uint32_t r8 = 0, uint32_t r18 = 0);
    // All small-pool records in use but the given slots (128-254).
    static void fill_small_pool(std::initializer_list<unsigned> free = {});
    // Every small-pool record but those given freed (flags 0).
    static void free_small_pool_but(std::initializer_list<uint32_t> kept = {});
    // The active small-pool records, lowest slot first.
    static std::vector<uint32_t> active_objects();
    // From now on, the address of every instruction ticked in call().
    static void trace_ticks();
    static const std::vector<uint32_t> &ticked();
};

}  // namespace sets_test
