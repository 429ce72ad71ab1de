// Helpers of the tests of fighter module E's reaction states: each state's
// handler code entered through its state slot, a frame at a time over the
// real frame's end, on module E's handler fixture.
#pragma once

#include <cstdint>
#include <vector>

#include "game/fighters/tests/e_handler_test.h"

namespace fighters_e_test {

inline constexpr uint32_t E_KNOCK_DOWN = 0x10FC3E, E_FRAME_TAIL = 0x11030C, E_FALL_OUT = 0x1102BA,
                          E_LANDING = 0x11014C, E_HIT_EFFECT_TASK = 0x135313, E_SPLASH_TASK = 0x1351D8;
inline constexpr uint8_t E_HIT_EFFECT_SOUND = 215, E_LANDING_SOUND = 181, E_ZONE_SOUND = 163;
inline constexpr uint16_t E_FLAGS = 0x8300;  // as the update leaves them: bits 8 and 9 set

// The slot of a reaction state (states 27, 31-60), which branches to the
// state's handler code.
v60_code reaction_code(uint8_t state);

class ReactionsTest : public EHandlerTest {
  protected:
    void SetUp() override {
        EHandlerTest::SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, E_FLAGS);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 0);
    }
    // The fighter in a reaction state at a frame of a script, on the ground
    // or above it.
    static void react(uint8_t state, uint32_t anim, uint8_t index, uint8_t timer, uint16_t above = 0) {
        pose(state, anim, index, timer, above);
    }
    // One frame of the state's handler, seen at stop.
    guest_test::call_result frame(uint8_t state, uint32_t stop = E_END_FRAME) {
        return handler(reaction_code(state), 0, 0, stop);
    }
    static uint16_t output() { return mox_read16(PLAYER + PLAYER_OUTPUT_TIMER); }
    static uint16_t signed_step(uint32_t table, uint32_t k) { return uint16_t(int8_t(program_byte(table + k))); }
    static uint8_t program_byte(uint32_t address) { return mox_read8(address); }
    static uint16_t mirrored(uint16_t v, bool left) { return left ? uint16_t(-v) : v; }
};

}  // namespace fighters_e_test
