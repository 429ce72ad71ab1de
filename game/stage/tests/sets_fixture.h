// Fixture of the tests of the props of stages 9, 10 and 15, the scenery
// sets and the fixed decoration groups: the guest fixture with the
// synthetic set's program image and the palette slots reset; objects made
// in chosen small-pool records, frames of the executor over all slots, the
// palette reference count of a palette id and the sound codes queued.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/stage/props_and_sets.h"
#include "runtime/kit.h"
#include "runtime/tests/guest_fixture.h"

namespace sets_test {

using namespace stage;

inline constexpr uint32_t record(unsigned slot) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * slot; }

// The calls of the recording initialisers that stage 9's routine table
// names (sets_recorders.cpp), cleared by SetUp.
struct table_call {
    uint32_t initialiser, r10, r15, r18, r19, r20;
};
extern std::vector<table_call> table_calls;

class SetsTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;
    static uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
    static uint16_t rom16(uint32_t a) { return uint16_t(rom8(a) | rom8(a + 1) << 8); }
    static uint32_t rom32(uint32_t a) { return rom16(a) | uint32_t(rom16(a + 2)) << 16; }
    // The camera's x and y.
    static void camera(uint16_t x, uint16_t y = 0x1000);
    // Runs the initialiser on `object` (r20, r19 alike), cleared but for its
    // slot number, with r8 and r18 given; the run must come back balanced.
    void make(uint32_t object, v60_code initialiser, uint32_t r8 = 0, uint32_t r18 = 0);
    // One frame of the executor over all slots.
    void frame();
    // All small-pool records in use but the given slots.
    static void fill_small_pool(std::initializer_list<unsigned> free = {});
    // Every small-pool record but those given freed (flags 0).
    static void free_small_pool_but(std::initializer_list<uint32_t> kept = {});
    // The active small-pool records, lowest slot first.
    static std::vector<uint32_t> active_objects();
    // The references counted on the palette slot of palette id `id` (0 when
    // the id has no slot).
    static unsigned palette_references(uint16_t id);
    // The sound codes queued since SetUp.
    static std::vector<uint8_t> sounds();
    // From now on, the address of every instruction ticked in call().
    static void trace_ticks();
    static const std::vector<uint32_t> &ticked();
};

}  // namespace sets_test
