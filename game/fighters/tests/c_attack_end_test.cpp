// Module C's end test of the attack states through their slots: the flags
// bits each entry clears, the frame's end while the script runs, the stand
// code (state 0 and its handler in the same frame) once it has run through.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_c_test;

constexpr uint32_t END_TEST = 0x109626, END_FRAME = 0x10A4B5, STAND_CODE = 0x1089B0;

class CAttackEndTest : public FighterCTest {
  protected:
    guest_test::call_result slot_frame(uint8_t state, uint8_t index, uint8_t timer) {
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        frame_registers();
        v60_set8(cpu.r[12], 0);  // no input: the stand handler only stands
        v60_set8(cpu.r[13], 0);
        watch(END_TEST);
        return call_at(c_state_slot(state));
    }
};

TEST_F(CAttackEndTest, EachEntryClearsItsFlagsBitsThenTestsTheScriptsEnd) {
    struct row {
        uint8_t state;
        uint16_t flags;  // at the end test
    };
    const row rows[] = {{3, 0x8000}, {30, 0x8000}, {16, 0x8200}, {17, 0x8200}, {18, 0x8200}, {29, 0x8300}};
    struct moment {
        uint8_t index, timer;
        bool stands;
    };
    const moment moments[] = {{1, 2, false}, {0, 1, false}, {0, 3, false}, {0, 2, true}};
    for (const row &c : rows)
        for (const moment &m : moments) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " index " << int(m.index) << " timer "
                                            << int(m.timer));
            SetUp();
            const auto run = slot_frame(c.state, m.index, m.timer);
            EXPECT_TRUE(run.returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_value(FIGHTER + OBJ_FLAGS, 2), c.flags);
            EXPECT_EQ(ticked(STAND_CODE), m.stands);
            EXPECT_TRUE(ticked(END_FRAME));  // the stand handler ends its frame too
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), m.stands ? STATE_STAND : c.state);
            if (m.stands) {
                EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), fighters::c::ANIM_STAND);
            }
        }
}

}  // namespace
