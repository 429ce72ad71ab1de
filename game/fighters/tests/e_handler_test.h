// Helpers of the tests of fighter module E's state code, on module E's
// fixture (the fighter in slot 0 on the flat floor, its player record and
// controls lanes, energy 48): the handler code is entered at its guest address as the
// state slots enter it, and each frame is seen where it reaches its end
// (fighter_end_frame unless a test stops elsewhere).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/fighters/fighter_e.h"
#include "game/fighters/tests/e_fixture.h"
#include "runtime/kit.h"

namespace fighters_e_test {

namespace e = fighters::e;

inline constexpr uint32_t E_END_FRAME = 0x110300, E_CONTACT_STEP = 0x11034A, E_GATE = 0x1062C4,
                          E_SPECIAL_START = 0x10F717, E_STAND_ENTRY = 0x10E8D2, E_MOVE_SELECTION = 0x10EEFB,
                          E_CONTACT_SCAN = 0x065C2F, E_TRAILS = 0x134F56, E_ENTRANCE = 0x134DEC;
inline constexpr uint16_t E_FLOOR = SAVED_HEIGHT;  // the flat floor under the fighter
inline constexpr uint8_t E_DOWN = 0x01, E_UP = 0x02, E_RIGHT = 0x04, E_LEFT = 0x08, E_BUTTON_1 = 0x10,
                         E_BUTTON_2 = 0x20;
constexpr uint32_t e_canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }

class EHandlerTest : public FighterETest {
  protected:
    // The fighter in a state at a frame of its script, above the floor by
    // the given pixels (on the ground at 0).
    static void pose(uint8_t state, uint32_t anim, uint8_t index, uint8_t timer, uint16_t above = 0) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(E_FLOOR - above));
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, uint16_t(E_FLOOR - above));
        mox_write8(FIGHTER + OBJ_CONTACT, above ? 0 : 1);
    }
    // A frame of handler code with the registers as the update leaves them
    // and these held and pressed bits in the low bytes of r12 and r13.
    guest_test::call_result handler(v60_code code, uint8_t held, uint8_t pressed, uint32_t stop = E_END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return call(code);
    }
    // The same frame in a child process that is to end the run: its exit
    // status 3 and its message.
    void expect_fatal(v60_code code, uint8_t held, uint8_t pressed, const std::string &message) {
        const guest_test::fatal_result r = guest_test::fatal_run([&] { handler(code, held, pressed); });
        EXPECT_EQ(r.exit_status, 3);
        EXPECT_EQ(r.error_output, message);
    }
    // A field of the fighter (or any work RAM) as it was at the stop.
    uint32_t seen(uint32_t address, unsigned width) const {
        std::vector<uint8_t> ram = ram_at_call();
        for (const guest_test::change &c : at_stop_changes()) ram[c.address & 0xFFFF] = c.after;
        uint32_t value = 0;
        for (unsigned k = width; k-- > 0;) value = value << 8 | ram[(address + k) & 0xFFFF];
        return value;
    }
    uint32_t f8(uint32_t offset) const { return seen(FIGHTER + offset, 1); }
    uint32_t f16(uint32_t offset) const { return seen(FIGHTER + offset, 2); }
    uint32_t f32(uint32_t offset) const { return seen(FIGHTER + offset, 4); }
    // The sound codes queued so far.
    static std::vector<unsigned> sounds() {
        std::vector<unsigned> codes;
        for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++)
            codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
        return codes;
    }
    // Whether pc ticked before the first tick at stop.
    bool ticked_before(uint32_t pc, uint32_t stop) const {
        for (uint32_t t : trace()) {
            if (t == stop) return false;
            if (t == pc) return true;
        }
        return false;
    }
    size_t count(uint32_t pc) const {
        size_t n = 0;
        for (uint32_t t : trace()) n += t == pc;
        return n;
    }
};

}  // namespace fighters_e_test
