// Fixture of fighter module D's move start tests: module D's fixture with a
// move start slot entered as the move decision's jump does (r15 = the
// contact scan's target, r13's low byte 0), seen where the frame ends, and
// the sound codes queued up to that stop.
#pragma once

#include <cstdint>
#include <vector>

#include "game/fighters/tests/d_fixture.h"
#include "runtime/kit.h"

namespace fighters_test {

class DStartsTest : public DFighterTest {
  protected:
    static constexpr uint32_t END_FRAME = 0x10D40D;

    uint32_t at_end(uint32_t offset, unsigned width) const { return at_stop_value(FIGHTER + offset, width); }
    // The slot of move index index (0x10D6E9 + 3 x index), to the frame's
    // end.
    guest_test::call_result slot(int index) {
        frame_registers();
        v60_set8(cpu.r[13], 0);
        cpu.r[15] = TARGET;
        watch(END_FRAME);
        static uint32_t at;
        at = uint32_t(int(d::MOVE_START_TABLE) + 3 * index);
        return call([] { v60_jump(at); });
    }
    // The sound codes queued up to the stop.
    std::vector<unsigned> sounds_at_stop() const {
        std::vector<unsigned> codes;
        for (uint32_t k = 0; k < at_stop_value(SOUND_RING_WRITE, 1); k++)
            codes.push_back(at_stop_value(kernel::SOUND_RING_CODES + k, 1));
        return codes;
    }
};

}  // namespace fighters_test
