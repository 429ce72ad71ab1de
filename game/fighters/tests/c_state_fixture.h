// Module C's state handlers, a frame at a time: the fighter in a state with
// a script, the held and pressed bits in the low bytes of r12 and r13, the
// frame watched to its end (fighter_end_frame), or run in a child process
// where it reaches code still to come; the sounds the frame queued.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/fighters/tests/c_fixture.h"
#include "runtime/kit.h"

namespace fighters_c_test {

inline constexpr uint32_t C_END_FRAME = 0x10A4B5;
inline constexpr uint32_t C_CONTACT_STEP = 0x10A4FF;
inline constexpr uint32_t C_STAND_CODE = 0x1089B0;
inline constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20, SPECIAL = 0x40;

class CStateTest : public FighterCTest {
  protected:
    static void in_state(uint8_t state, uint32_t anim, uint8_t index = 1, uint8_t timer = 5) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
    }
    // In the air, this far above the ground (the ground at 0x1000).
    static void airborne(uint16_t above) {
        mox_write8(FIGHTER + OBJ_CONTACT, 0);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(0x1000 - above));
    }
    void inputs(uint8_t held, uint8_t pressed) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
    }
    // One frame from code, watched to the first instruction at stop.
    guest_test::call_result frame(v60_code code, uint8_t held, uint8_t pressed, uint32_t stop = C_END_FRAME) {
        inputs(held, pressed);
        watch(stop);
        return call(code);
    }
    // The same frame in a child process: exit status and standard error.
    guest_test::fatal_result fatal_frame(v60_code code, uint8_t held, uint8_t pressed) {
        return guest_test::fatal_run([this, code, held, pressed] {
            inputs(held, pressed);
            call(code);
        });
    }
    size_t count(uint32_t pc) const { return size_t(std::count(trace().begin(), trace().end(), pc)); }
    uint32_t at_stop(uint32_t offset, unsigned width) const { return at_stop_value(FIGHTER + offset, width); }
    // The sound codes queued from the call to the stop (the ring from its
    // start, as the fixture leaves it).
    std::vector<uint8_t> sounds_at_stop() const {
        std::vector<uint8_t> codes;
        const uint32_t written = at_stop_value(SOUND_RING_WRITE, 1);
        for (uint32_t k = ram_at_call()[SOUND_RING_WRITE & 0xFFFF]; k < written; k++)
            codes.push_back(uint8_t(at_stop_value(kernel::SOUND_RING_CODES + k, 1)));
        return codes;
    }
};

}  // namespace fighters_c_test
