// Fixture of fighter module D's reaction, thrown, landing and getting-up
// tests: module D's fixture (d_fixture.h) with nothing held or pressed (the
// stand that the reactions end in stands), the fighter posed in a state at
// a frame as the update leaves it for the handler, the handler's frame run
// from its guest address with the update's registers and watched to a
// stop, and the fighter's fields at the stop.
#pragma once

#include <cstdint>
#include <vector>

#include "game/fighters/tests/d_fixture.h"

namespace fighters_test {

inline constexpr uint32_t D_END_FRAME = 0x10D40D, D_FRAME_TAIL = 0x10D419, D_STAND = 0x10BA8E,
                          D_KNOCK_DOWN = 0x10CD4A, D_FALL_OUT = 0x10D3C7, D_STATE_26 = 0x10D3F8,
                          D_PUSH_BACK_END = 0x10CC99, ZONE_TEST = 0x134D1C, GRAVITY = 0x130CE8,
                          SMALL_EFFECT = 0x1352AC, SMALL_EFFECT_HANDLER = 0x135313, ZONE_DROP = 0x13511A,
                          SOUND_REQUEST = 0x1318D7;
// fighter_landing_tail's entries.
inline constexpr uint32_t BOUNCE = 0x10D23F, LOW_BOUNCE = 0x10D24F, PLAIN = 0x10D269, ZONE_LANDING = 0x10D33D;
inline constexpr uint8_t EFFECT_SOUND = 215;
// Inside the zone of sequence step 2 (x 4848-5071, depth 4288-4319).
inline constexpr uint16_t ZONE_X = 4900, ZONE_DEPTH = 4300;

class DReactionTest : public DFighterTest {
  protected:
    void SetUp() override;

    // The fighter in a state at a frame of a script, flags bits 8 and 9
    // set as the update leaves them, on the floor or 60 above it.
    static void pose(uint8_t state, uint8_t index, uint8_t timer, bool ground = true, uint32_t anim = d::ANIM_DOWN_HARD);
    // The handler's frame from its guest address (the first instruction a
    // state's slot runs), with the update's registers, watched to stop.
    guest_test::call_result at(uint32_t handler, uint32_t stop = D_END_FRAME);
    // The same in a child process, for the runs that end.
    guest_test::fatal_result fatal_handler(uint32_t handler);

    // A field of the fighter at the stop.
    uint32_t at_stop(uint32_t offset, unsigned width) const;
    uint32_t u8_at_stop(uint32_t offset) const { return at_stop(offset, 1); }
    int16_t s16_at_stop(uint32_t offset) const { return int16_t(at_stop(offset, 2)); }
    static uint8_t b(uint32_t offset) { return mox_read8(FIGHTER + offset); }
    static int16_t h(uint32_t offset) { return int16_t(mox_read16(FIGHTER + offset)); }
    // The small effect objects the fighter made so far.
    static unsigned effects();
    // Every record of small_object_pool taken.
    static void fill_small_pool();
    // A signed byte of program ROM.
    static int rom_s8(uint32_t address);
    static unsigned duration(uint32_t script, unsigned index);
};

}  // namespace fighters_test
