// The end of module E's frame: the steps every module shares
// (frame_tail_tests.h) with module E's four entries, and the box tested
// every frame in the run attack and the dive's drop.
#include "game/fighters/tests/frame_tail_tests.h"

#include "game/fighters/fighter_e.h"

V60_EXTERN(sub_110300);
V60_EXTERN(sub_11030C);
V60_EXTERN(sub_11034A);
V60_EXTERN(sub_110456);

namespace {

using namespace fighters_test;
namespace e = fighters::e;

constexpr frame_tail_entries MODULE_E = {sub_110300, sub_11030C, sub_11034A, sub_110456};
INSTANTIATE_TEST_SUITE_P(ModuleE, FrameTailTest, ::testing::Values(MODULE_E));
INSTANTIATE_TEST_SUITE_P(ModuleE, FrameConnectTest, ::testing::Values(MODULE_E));

class EFrameConnectTest : public FrameConnectTest {};
INSTANTIATE_TEST_SUITE_P(ModuleE, EFrameConnectTest, ::testing::Values(MODULE_E));

// The run attack's box, and the dive's with its drop script 0x1108EE, are
// tested on every frame (the area check itself), the other attacks' only on
// their script's attack frame (the trigger check): the fighter here on
// frame 2 of a script whose attack frame is 1, the target in reach. A hit of
// hit type 2 moves state 8 on to 9 with the follow-up script; an odd state
// stays.
TEST_P(EFrameConnectTest, TheRunAttackAndTheDiveDropTestTheirBoxOnEveryFrame) {
    struct row {
        uint8_t state;
        bool drop_script, hits;
        uint8_t after;
    };
    for (const row &c : {row{4, false, true, 5}, row{10, false, false, 10}, row{8, true, true, 9},
                         row{8, false, false, 8}, row{11, true, false, 11}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " drop " << c.drop_script);
        SetUp();
        lay_script(CONNECT, {{4, 0, 0, 9}});
        const uint32_t own_script = lay_attack(ATTACK, CONNECT, {2, 10, 4, -20, 40, -60, 0, 1},
                                               {{6, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 3}});
        const uint32_t script = c.drop_script ? e::ANIM_DIVE : own_script;
        mox_write32(FIGHTER + OBJ_ANIM, script);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        target_in_reach();
        EXPECT_TRUE(run(GetParam().contact_step).returned());
        const bool every_frame = c.state == 4 || (c.state == 8 && c.drop_script);
        EXPECT_EQ(entered({TRIGGER, AREA}).front(), every_frame ? AREA : TRIGGER);
        EXPECT_EQ(mox_read8(TARGET + OBJ_ACTION_REQUEST) != 0, c.hits);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), c.after);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), c.hits ? mox_read32(script - 12) : script);
    }
    // Hit type 2 on the attack frame in state 11: the state stays odd, the
    // follow-up script taken all the same.
    SetUp();
    lay_script(CONNECT, {{4, 0, 0, 9}});
    mox_write32(FIGHTER + OBJ_ANIM, lay_attack(ATTACK, CONNECT, {2, 10, 4, -20, 40, -60, 0, 1}, {{6, 0, 0, 1}, {6, 0, 0, 2}}));
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
    mox_write8(FIGHTER + OBJ_STATE, 11);
    target_in_reach();
    EXPECT_TRUE(run(GetParam().contact_step).returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 11u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), CONNECT);
}

}  // namespace
