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
class CConnectTest : public FrameTailTest {
  protected:
    static constexpr uint32_t ATTACK = LOCAL_DATA + 0x100, CONNECT = LOCAL_DATA + 0x180;
    static constexpr uint8_t HIT_SOUND = 0x5B;

    struct frame_end {
        std::vector<uint8_t> fighter, player, ring;
    };
    frame_end connect(uint8_t hit_type, uint8_t state, bool hit, uint8_t orient = 0, uint8_t param2 = 0,
                      uint8_t hit_shake = 0x88) {
        SetUp();
        lay_script(CONNECT, {{4, 0, 0, 9}});
        const uint32_t script =
            lay_attack(ATTACK, CONNECT, {hit_type, 10, 4, -20, 40, -60, 0, 1}, {{6, 0, 0, 1}, {6, 0, 0, 2}, {6, 0, 0, 3}});
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8100);  // no shake in this frame
        mox_write32(FIGHTER + OBJ_ANIM, script);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write8(FIGHTER + OBJ_HIT_SOUND, HIT_SOUND);
        mox_write8(FIGHTER + HIT_SHAKE, hit_shake);
        mox_write8(FIGHTER + STATE_PARAM, 45);
        mox_write8(FIGHTER + STATE_PARAM2, param2);
        mox_write16(FIGHTER + OBJ_VEL_X, 0x0123);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x0123);
        target_in_reach();
        if (!hit) mox_write16(TARGET + OBJ_SAVED_DEPTH, SAVED_DEPTH + 40);
        EXPECT_TRUE(run(GetParam().contact_step).returned());
        EXPECT_EQ(ticked(BAR), hit && hit_type <= 2 && (state | 1) == 5);
        frame_end e;
        for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) e.fighter.push_back(mox_read8(FIGHTER + k));
        for (uint32_t k = 0; k < 256; k++) e.player.push_back(mox_read8(PLAYER + k));
        for (uint32_t k = 0; k < 34; k++) e.ring.push_back(mox_read8(SOUND_RING + k));
        return e;
    }
    using bytes = std::vector<std::pair<uint32_t, unsigned>>;  // offset, value
    static bytes differences(const std::vector<uint8_t> &miss, const std::vector<uint8_t> &hit) {
        bytes found;
        for (uint32_t k = 0; k < miss.size(); k++)
            if (miss[k] != hit[k]) found.push_back({k, hit[k]});
        return found;
    }
    static void put16(bytes &b, uint32_t offset, uint16_t value, const std::vector<uint8_t> &miss) {
        for (uint32_t k = 0; k < 2; k++)
            if (miss[offset + k] != uint8_t(value >> (8 * k))) b.push_back({offset + k, uint8_t(value >> (8 * k))});
    }
    struct expectation {
        bytes fighter, player;
    };
    void expect_connect(const expectation &want, uint8_t hit_type, uint8_t state, uint8_t orient = 0,
                        uint8_t param2 = 0, uint8_t hit_shake = 0x88) {
        const frame_end miss = connect(hit_type, state, false, orient, param2, hit_shake);
        const frame_end hit = connect(hit_type, state, true, orient, param2, hit_shake);
        bytes fighter = want.fighter;
        fighter.push_back({OBJ_SHAKE_TIMER, hit_shake & 0x7F});
        std::sort(fighter.begin(), fighter.end());
        EXPECT_EQ(differences(miss.fighter, hit.fighter), fighter);
        EXPECT_EQ(differences(miss.player, hit.player), want.player);
        // The hit sound queued.
        EXPECT_EQ(differences(miss.ring, hit.ring), (bytes{{1, 1}, {2, HIT_SOUND}}));
    }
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
