// The end of module C's fighter frame: the steps every module shares
// (frame_tail_tests.h) with module C's four entries and its update as the
// fighter's handler, and what module C's frame does of its own: the
// entrance that ends the frame and the fighter's own attack connecting
// (against a miss of the same frame) with the two-button attack's cost.
#include "game/fighters/tests/frame_tail_tests.h"

#include "game/fighters/tests/c_fixture.h"

V60_EXTERN(sub_10A4B5);
V60_EXTERN(sub_10A4C1);
V60_EXTERN(sub_10A4FF);
V60_EXTERN(sub_10A5E5);

namespace {

using namespace fighters_c_test;

constexpr frame_tail_entries MODULE_C = {sub_10A4B5, sub_10A4C1, sub_10A4FF, sub_10A5E5, C_UPDATE};
INSTANTIATE_TEST_SUITE_P(ModuleC, FrameTailTest, ::testing::Values(MODULE_C));

class CFrameTest : public FrameTailTest {};
INSTANTIATE_TEST_SUITE_P(ModuleC, CFrameTest, ::testing::Values(MODULE_C));

// A fighter walking in at an entrance (flags bits 4 and 3, the edge line's
// mode 0): the entrance step moves, animates and displays it and drops the
// chain's return address, so nothing else of the chain runs.
TEST_P(CFrameTest, AnEntranceEndsTheFrameInTheEntranceStep) {
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8018);
    mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 5);
    const auto r = run(GetParam().end_frame);
    EXPECT_TRUE(r.returned());
    EXPECT_EQ(entered(STEPS), (std::vector<uint32_t>{ENTRANCE, ANIMATE, BY_DEPTH}));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_UNTOUCHABLE), 5u);
}

// The fighter's attack on its trigger frame against the actor TARGET, and
// the same frame with the target out of reach: what differs in the
// fighter's and the player's records and in the sound ring is the connect.
class CConnectTest : public FrameConnectTest {
  protected:
    // The fixture's vitality (40) and a cost of 45.
    void arrange_cost() override { mox_write8(FIGHTER + STATE_PARAM, 45); }
};
INSTANTIATE_TEST_SUITE_P(ModuleC, CConnectTest, ::testing::Values(MODULE_C));

TEST_P(CConnectTest, HitShakeGivesTheShakeAndBit7TheOutputPulse) {
    // State 10 with hit type 3 does nothing else.
    expect_connect({{}, {{PLAYER_OUTPUT_TIMER, 8}}}, 3, 10);
    expect_connect({{}, {}}, 3, 10, 0, 0, 0x08);
}

TEST_P(CConnectTest, HitType2TakesTheOddPartnerStateAndTheConnectScript) {
    // The bytes of the connect script's address that differ from the attack's.
    const auto anim = [](uint32_t value) {
        bytes b;
        for (uint32_t k = 0; k < 4; k++)
            if (uint8_t(value >> (8 * k)) != uint8_t((ATTACK + 12) >> (8 * k)))
                b.push_back({OBJ_ANIM + k, uint8_t(value >> (8 * k))});
        return b;
    };
    for (const uint8_t state : {uint8_t(10), uint8_t(12)}) {
        SCOPED_TRACE(int(state));
        bytes f = anim(CONNECT);
        f.push_back({OBJ_STATE, state + 1u});
        std::sort(f.begin(), f.end());
        expect_connect({f, {{PLAYER_OUTPUT_TIMER, 8}}}, 2, state);
    }
    // The two-button attack (state 5, and state 4 made 5) pays its cost, 45
    // from 40 wrapping to 251, with the vitality bar redrawn and a pulse of 6.
    for (const uint8_t state : {uint8_t(5), uint8_t(4)}) {
        SCOPED_TRACE(int(state));
        bytes f = anim(CONNECT);
        if (state != 5) f.push_back({OBJ_STATE, 5});
        f.push_back({OBJ_VITALITY, uint8_t(VITALITY - 45)});
        f.push_back({STATE_PARAM, 0});
        f.push_back({GAUGE_KIND, 0x08});
        std::sort(f.begin(), f.end());
        expect_connect({f, {{PLAYER_OUTPUT_TIMER, 6}, {PLAYER_OUTPUT_TIMER + 1, 0}}}, 2, state);
    }
}

TEST_P(CConnectTest, HitType3ReactsByState) {
    // State 4: the counter and an output pulse of 6.
    expect_connect({{{STATE_COUNTER, 1}}, {{PLAYER_OUTPUT_TIMER, 6}, {PLAYER_OUTPUT_TIMER + 1, 0}}}, 3, 4);
    // State 6 only with its second parameter set.
    expect_connect({{{STATE_COUNTER, 1}}, {{PLAYER_OUTPUT_TIMER, 8}}}, 3, 6, 0, 1);
    expect_connect({{}, {{PLAYER_OUTPUT_TIMER, 8}}}, 3, 6, 0, 0);
    // State 7 springs back against its facing, up at -512; orient keeps bit 3.
    for (const uint8_t orient : {uint8_t(0x05), uint8_t(0x0D)}) {
        SCOPED_TRACE(int(orient));
        const uint16_t speed = orient & 8 ? 384 : uint16_t(-384);
        const frame_end miss = connect(3, 7, false, orient);
        bytes f;
        put16(f, OBJ_VEL_X, speed, miss.fighter);
        put16(f, OBJ_TARGET_VEL_X, speed, miss.fighter);
        put16(f, OBJ_VEL_HEIGHT, 0xFE00, miss.fighter);
        f.push_back({OBJ_ORIENT, orient & 8u});
        std::sort(f.begin(), f.end());
        expect_connect({f, {{PLAYER_OUTPUT_TIMER, 8}}}, 3, 7, orient);
    }
}

}  // namespace
