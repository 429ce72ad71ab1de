// The end of module E's attack animations through the slots of states 3,
// 17 and 29 (and 30 and 18, which share them): the flags bits each entry
// clears, then at frame 0 with timer 2 the stand entry in the same frame,
// else the frame's end.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_e_test;
namespace e = fighters::e;

class EAttackEndTest : public FighterETest {};

TEST_F(EAttackEndTest, EachEntryClearsItsBitsAndStandsOnceTheScriptHasComeRound) {
    struct entry_row {
        uint8_t state;
        uint16_t flags;  // at the end test
    };
    struct position {
        uint8_t index, timer;
        bool stands;
    };
    for (const entry_row &c : {entry_row{3, 0x8000}, entry_row{30, 0x8000}, entry_row{17, 0x8200},
                               entry_row{18, 0x8200}, entry_row{29, 0x8300}}) {
        for (const position &p : {position{0, 2, true}, position{0, 1, false}, position{1, 2, false}}) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " frame " << int(p.index) << " timer "
                                            << int(p.timer));
            SetUp();
            mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
            mox_write8(FIGHTER + OBJ_STATE, c.state);
            mox_write8(FIGHTER + OBJ_FRAME_INDEX, p.index);
            mox_write8(FIGHTER + OBJ_FRAME_TIMER, p.timer);
            frame_registers();
            v60_set8(cpu.r[12], 0);  // nothing held or pressed: the stand handler stands
            v60_set8(cpu.r[13], 0);
            watch(0x10F478);
            const auto run = call_at(e::STATE_TABLE + 3 * c.state);
            EXPECT_TRUE(run.returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_value(FIGHTER + OBJ_FLAGS, 2), c.flags);
            EXPECT_EQ(ticked(e::ENTER_STAND), p.stands);
            EXPECT_EQ(entered({e::ENTER_STAND, 0x110300}).front(), p.stands ? e::ENTER_STAND : 0x110300u);
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), p.stands ? STATE_STAND : c.state);
            if (p.stands) {
                EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_STAND);
            }
        }
    }
}

}  // namespace
