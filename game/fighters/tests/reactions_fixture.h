// Fixture of the hit reactions' tests: fighter_fixture.h with the reaction
// scripts and step tables the handlers name laid in the test's program
// image (distinct durations and steps, negatives among them), a handler's
// frame through its state's slot, whole frames through fighter_update, and
// the fighter's fields at the watched stop.
#pragma once

#include <cstdint>
#include <vector>

#include "game/fighters/tests/fighter_fixture.h"

namespace fighters_test {

inline constexpr uint32_t END_FRAME = 0x106F8D, FRAME_TAIL = 0x106F99, STAND = 0x105526, KNOCK_BACK = 0x10681C,
                          FALL_OUT = 0x106F4A, LEAVE_PLAY_TAIL = 0x106F7B, ZONE_TEST = 0x134D1C, GRAVITY = 0x130CE8,
                          SMALL_EFFECT = 0x1352AC, SMALL_EFFECT_HANDLER = 0x135313;
inline constexpr uint32_t HIGH_BOUNCE = 0x106DC2, LOW_BOUNCE = 0x106DD2, NO_BOUNCE = 0x106DEC;
inline constexpr uint8_t DUST_SOUND = 215;

// The bytes laid at the step tables.
inline constexpr int8_t SLUMP_STEP_BYTES[6] = {5, -3, 7, -12, 2, 9};
inline constexpr int8_t SLIDE_STEP_BYTES[6] = {-4, 6, -9, 3, -1, 11};
inline constexpr int8_t THROW_STEP_BYTES[12] = {3, -2, -5, 4, 7, -6, -1, 1, 9, -8, -4, 2};

class ReactionTest : public FighterTest {
  protected:
    void SetUp() override;

    // The fighter in a state at a frame of a script, as the update leaves
    // it for the handler (flags bits 8 and 9 set), on the floor or above it.
    static void pose(uint8_t state, uint8_t index, uint8_t timer, bool ground = true, uint32_t anim = 0);
    // The handler's frame through the state's slot, with the registers as
    // the update leaves them, watched from the start to stop.
    guest_test::call_result handler(uint8_t state, uint32_t stop = END_FRAME);
    // A whole frame through fighter_update.
    guest_test::call_result frame(uint32_t stop = 0);

    // A field of the fighter as it was at the stop.
    uint32_t at_stop(uint32_t offset, unsigned width) const;
    uint32_t s8(uint32_t offset) const { return at_stop(offset, 1); }
    int16_t s16(uint32_t offset) const { return int16_t(at_stop(offset, 2)); }
    static uint8_t b(uint32_t offset);
    static int16_t h(uint32_t offset);
    // The sound codes queued so far.
    static std::vector<unsigned> sounds();
    // The small effects (the dust) the fighter's slide made so far.
    static unsigned dust();
    // Every record of small_object_pool taken.
    static void fill_small_pool();
};

}  // namespace fighters_test
