// The end of fighter D's frame: the steps every module shares
// (frame_tail_tests.h) with module D's four entries and its update as the
// fighter's handler, and what module D's frame does of its own: the
// fighter's own attack connecting (against a miss of the same frame) and
// state 5's area check from frame 9 on.
#include "game/fighters/tests/frame_tail_tests.h"

#include "game/fighters/tests/d_fixture.h"

V60_EXTERN(sub_10D40D);
V60_EXTERN(sub_10D419);
V60_EXTERN(sub_10D457);
V60_EXTERN(sub_10D555);

namespace {

using namespace fighters_test;

constexpr frame_tail_entries MODULE_D = {sub_10D40D, sub_10D419, sub_10D457, sub_10D555, d::FIGHTER_UPDATE};
INSTANTIATE_TEST_SUITE_P(ModuleD, FrameTailTest, ::testing::Values(MODULE_D));

// The fighter's attack against the actor TARGET, and the same frame with
// the target out of reach: what differs in the fighter's and the player's
// records and in the sound ring is the connect. Module D's own connect
// (twelve frames, its cost from state_arg) over the connect fixture's
// attack, byte differences and expectation.
class DConnectTest : public FrameConnectTest {
  protected:
    static constexpr uint32_t FOLLOW_UP = CONNECT;
    static constexpr uint8_t COST = 45;

    struct frame_end {
        std::vector<uint8_t> fighter, player, ring;
        bool bar = false, area = false;
    };
    // The attack frame is 1 in the header; twelve frames, so that state 5
    // can reach its frames 9 on.
    frame_end connect(uint8_t hit_type, uint8_t state, bool hit, uint8_t orient = 0, uint8_t param2 = 0,
                      uint8_t hit_shake = 0x88, uint8_t index = 1) {
        SetUp();
        lay_script(FOLLOW_UP, {{4, 0, 0, 9}});
        std::vector<frame> frames;
        for (uint16_t k = 0; k < 12; k++) frames.push_back({6, 0, 0, uint16_t(1 + k)});
        const uint32_t script = lay_attack(ATTACK, FOLLOW_UP, {hit_type, 10, 4, -20, 40, -60, 0, 1}, frames);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8100);  // no shake in this frame
        mox_write32(FIGHTER + OBJ_ANIM, script);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write8(FIGHTER + OBJ_HIT_SOUND, HIT_SOUND);
        mox_write8(FIGHTER + HIT_SHAKE, hit_shake);
        mox_write8(FIGHTER + STATE_PARAM, COST);
        mox_write8(FIGHTER + STATE_PARAM2, param2);
        mox_write16(FIGHTER + OBJ_VEL_X, 0x0123);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x0123);
        target_in_reach();
        if (!hit) mox_write16(TARGET + OBJ_SAVED_DEPTH, SAVED_DEPTH + 40);
        EXPECT_TRUE(run(GetParam().contact_step).returned());
        frame_end e;
        e.bar = ticked(BAR);
        e.area = ticked(AREA);
        for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) e.fighter.push_back(mox_read8(FIGHTER + k));
        for (uint32_t k = 0; k < 256; k++) e.player.push_back(mox_read8(PLAYER + k));
        for (uint32_t k = 0; k < 34; k++) e.ring.push_back(mox_read8(SOUND_RING + k));
        return e;
    }
    void expect_connect(const expectation &want, uint8_t hit_type, uint8_t state, uint8_t orient = 0,
                        uint8_t param2 = 0, uint8_t hit_shake = 0x88, uint8_t index = 1) {
        const frame_end miss = connect(hit_type, state, false, orient, param2, hit_shake, index);
        const frame_end hit = connect(hit_type, state, true, orient, param2, hit_shake, index);
        bytes fighter = want.fighter;
        if (hit_shake & 0x7F) fighter.push_back({OBJ_SHAKE_TIMER, hit_shake & 0x7F});
        std::sort(fighter.begin(), fighter.end());
        EXPECT_EQ(differences(miss.fighter, hit.fighter), fighter);
        EXPECT_EQ(differences(miss.player, hit.player), want.player);
        // The hit sound queued.
        EXPECT_EQ(differences(miss.ring, hit.ring), (bytes{{1, 1}, {2, HIT_SOUND}}));
    }
    // The bytes of an animation address that differ from the attack's.
    static bytes anim(uint32_t value) {
        bytes b;
        for (uint32_t k = 0; k < 4; k++)
            if (uint8_t(value >> (8 * k)) != uint8_t((ATTACK + 12) >> (8 * k)))
                b.push_back({OBJ_ANIM + k, uint8_t(value >> (8 * k))});
        return b;
    }
};
INSTANTIATE_TEST_SUITE_P(ModuleD, DConnectTest, ::testing::Values(MODULE_D));

// The hit reaction byte: bits 0-6 the shake, bit 7 an output pulse of 8
// (the low byte of the player's output timer).
TEST_P(DConnectTest, TheHitReactionByteGivesTheShakeAndBit7ThePulse) {
    struct row {
        uint8_t hit_shake;
        bool pulse;
    };
    for (const row &c : {row{0x88, true}, row{0x00, false}, row{0x80, true}, row{0x08, false}}) {
        SCOPED_TRACE(int(c.hit_shake));
        expect_connect({{}, c.pulse ? bytes{{PLAYER_OUTPUT_TIMER, 8}} : bytes{}}, 3, 10, 0, 0, c.hit_shake);
    }
}

// Hit types 0 to 2: the odd state after an even one (an odd one stays) and
// the follow-up script; frame index and timer left as they were.
TEST_P(DConnectTest, HitTypesUpTo2TakeTheOddStateAndTheFollowUpScript) {
    struct row {
        uint8_t hit_type, state;
    };
    for (const row &c : {row{0, 10}, row{2, 12}, row{1, 13}, row{2, 4}}) {
        SCOPED_TRACE(testing::Message() << "hit type " << int(c.hit_type) << " state " << int(c.state));
        bytes f = anim(FOLLOW_UP);
        if (!(c.state & 1)) f.push_back({OBJ_STATE, c.state + 1u});
        std::sort(f.begin(), f.end());
        expect_connect({f, {{PLAYER_OUTPUT_TIMER, 8}}}, c.hit_type, c.state);
    }
}

TEST_P(DConnectTest, HitTypesAbove2ReactByState) {
    // State 4: the mark and an output timer of 6 after the pulse.
    expect_connect({{{STATE_COUNTER, 1}}, {{PLAYER_OUTPUT_TIMER, 6}, {PLAYER_OUTPUT_TIMER + 1, 0}}}, 3, 4);
    // State 6 only with +59 set.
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

// State 5 from frame 9 on tests its area every frame, whatever the attack
// frame of its header (1 here): the first hit pays the cost +58 (vitality
// 40 - 45 wrapping), clears +58, sets +270 bit 3, redraws the bar and sets
// the output timer to 6 before the pulse's 8; with the cost paid a later
// hit changes the vitality no more. Before frame 9 it is the attack-frame
// test like any state: no area check off the attack frame, no cost.
TEST_P(DConnectTest, StateFiveTestsItsAreaFromFrame9AndPaysItsCostOnce) {
    const bytes paid = {{OBJ_VITALITY, uint8_t(VITALITY - COST)}, {STATE_PARAM, 0}, {GAUGE_KIND, 0x08}};
    expect_connect({paid, {{PLAYER_OUTPUT_TIMER, 8}, {PLAYER_OUTPUT_TIMER + 1, 0}}}, 3, STATE_TWO_BUTTON, 0, 0, 0x88,
                   9);
    const frame_end at_9 = connect(3, STATE_TWO_BUTTON, true, 0, 0, 0x88, 9);
    EXPECT_TRUE(at_9.area);
    EXPECT_TRUE(at_9.bar);
    const frame_end miss_at_11 = connect(3, STATE_TWO_BUTTON, false, 0, 0, 0x88, 11);
    EXPECT_TRUE(miss_at_11.area);
    EXPECT_FALSE(miss_at_11.bar);

    // A later frame, the cost already paid: sound, shake, pulse, the bar and
    // +270 again, the vitality kept.
    SetUp();
    const frame_end first = connect(3, STATE_TWO_BUTTON, true, 0, 0, 0x88, 9);
    const unsigned vitality = first.fighter[OBJ_VITALITY];
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 10);
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 0);
    mox_write16(PLAYER + PLAYER_OUTPUT_TIMER, OUTPUT_TIMER);
    mox_write8(FIGHTER + GAUGE_KIND, 0);
    target_in_reach();  // to be hit again: its hit request taken
    mox_write8(TARGET + OBJ_ACTION_REQUEST, 0);
    const unsigned queued = mox_read8(SOUND_RING_WRITE);
    EXPECT_TRUE(run(GetParam().contact_step).returned());
    EXPECT_TRUE(ticked(AREA));
    EXPECT_TRUE(ticked(BAR));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_VITALITY), vitality);
    EXPECT_EQ(mox_read8(FIGHTER + STATE_PARAM), 0u);
    EXPECT_EQ(mox_read8(FIGHTER + GAUGE_KIND), 0x08u);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0x0008u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_SHAKE_TIMER), 8u);
    EXPECT_EQ(mox_read8(SOUND_RING_WRITE), queued + 1);
    EXPECT_EQ(mox_read8(SOUND_RING + 2 + queued), HIT_SOUND);

    // Frame 8: the attack-frame test, off the attack frame: nothing tested.
    const frame_end at_8 = connect(3, STATE_TWO_BUTTON, true, 0, 0, 0x88, 8);
    EXPECT_FALSE(at_8.area);
    EXPECT_FALSE(at_8.bar);
    EXPECT_EQ(at_8.fighter[OBJ_VITALITY], VITALITY);
    // Frame 1, the attack frame: a hit without the cost.
    expect_connect({{}, {{PLAYER_OUTPUT_TIMER, 8}}}, 3, STATE_TWO_BUTTON, 0, 0, 0x88, 1);
}

}  // namespace
