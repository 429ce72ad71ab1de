// The end of a fighter's frame, the same run of steps in every fighter
// module, tested over the real object engine and display code for the
// module whose four entries a test program instantiates these tests with:
// the order of the steps from each entry, the display shake, the
// registration by the action, the held state's clamp, the skipped steps and
// the fighter's own attack connecting (against a miss of the same frame).
// One test file of each module includes this header; a module whose own
// fixture puts its update in slot 0 gives it as the entries' handler.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

namespace fighters_test {

// fighter_end_frame, fighter_frame_tail, fighter_contact_step and
// fighter_display_step of one module; the handler the fighter in slot 0
// gets (0: the fixture's own).
struct frame_tail_entries {
    v60_code end_frame, frame_tail, contact_step, display_step;
    uint32_t handler = 0;
};

constexpr uint32_t ENTRANCE = 0x134DEC, GRAVITY = 0x130CE8, APPROACH_X = 0x130C80, APPROACH_DEPTH = 0x130C94,
                   MOVE = 0x130C50, EDGES = 0x13458F, DEPTH_FIX = 0x134DB6, TERRAIN = 0x1346E8, ANIMATE = 0x133AE5,
                   TRIGGER = 0x065FA7, AREA = 0x065FB8, BY_DEPTH = 0x133065, BY_LEVEL = 0x133008, SOUND = 0x1318D7, BAR = 0x134254;
const std::vector<uint32_t> STEPS = {ENTRANCE, GRAVITY,  APPROACH_X, APPROACH_DEPTH, MOVE,     EDGES, DEPTH_FIX,
                                     TERRAIN,  ANIMATE,  TRIGGER,    BY_DEPTH,       BY_LEVEL, SOUND, BAR};

class FrameTailTest : public FighterTest, public ::testing::WithParamInterface<frame_tail_entries> {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        if (GetParam().handler) mox_write32(FIGHTER + OBJ_HANDLER, GetParam().handler);
    }
    guest_test::call_result run(v60_code entry) {
        frame_registers();
        watch();
        return call(entry);
    }
};

TEST_P(FrameTailTest, EachEntryRunsTheRestOfTheStepsInOrder) {
    const std::vector<uint32_t> all = {ENTRANCE, GRAVITY, APPROACH_X, APPROACH_DEPTH, MOVE,
                                       EDGES,    DEPTH_FIX, TERRAIN,  ANIMATE,        TRIGGER, BY_DEPTH};
    struct row {
        v60_code entry;
        size_t from;
    };
    const frame_tail_entries &e = GetParam();
    for (const row &c : {row{e.end_frame, 0}, row{e.frame_tail, 2}, row{e.contact_step, 5}, row{e.display_step, 10}}) {
        SCOPED_TRACE(c.from);
        SetUp();
        const auto r = run(c.entry);
        EXPECT_TRUE(r.returned());
        EXPECT_EQ(entered(STEPS), std::vector<uint32_t>(all.begin() + long(c.from), all.end()));
    }
}

// With bit 8 clear every frame, a shake timer of 8 lifts the fighter by 2,
// 2, 0, 0, 1, 1, 0, 0 on its eight frames (for one picture each); with bit
// 8 set it does not count.
TEST_P(FrameTailTest, TheShakeCountsDownOnlyWhileBit8IsClear) {
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 8);
    const int lift[8] = {2, 2, 0, 0, 1, 1, 0, 0};
    for (int k = 0; k < 8; k++) {
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, SAVED_HEIGHT);
        EXPECT_TRUE(run(GetParam().display_step).returned());
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_HEIGHT_INT), SAVED_HEIGHT + lift[k]) << k;
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_SHAKE_TIMER), unsigned(7 - k));
    }
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 8);
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8100);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, SAVED_HEIGHT);
    EXPECT_TRUE(run(GetParam().display_step).returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_SHAKE_TIMER), 8u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_HEIGHT_INT), SAVED_HEIGHT);
}

TEST_P(FrameTailTest, TheDisplayRegistrationFollowsTheAction) {
    for (const uint8_t action : {uint8_t(0), uint8_t(3)}) {
        SetUp();
        mox_write8(FIGHTER + OBJ_ACTION, action);
        EXPECT_TRUE(run(GetParam().display_step).returned());
        EXPECT_EQ(entered({BY_DEPTH, BY_LEVEL}), (std::vector<uint32_t>{action ? BY_LEVEL : BY_DEPTH}));
    }
}

// The held state: contact bit 0 only at or below the landing level, the
// height clamped to it, then the animation and the display; no contact step.
TEST_P(FrameTailTest, TheHeldStateIsOnlyClampedToItsLandingLevel) {
    struct row {
        uint16_t height;
        uint8_t contact;
        uint16_t after;
    };
    for (const row &c : {row{0x1012, 1, 0x1010}, row{0x1010, 1, 0x1010}, row{0x100F, 0, 0x100F}}) {
        SCOPED_TRACE(c.height);
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_HELD);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, c.height);
        mox_write16(FIGHTER + OBJ_LANDING_LEVEL, 0x1010);
        mox_write8(FIGHTER + OBJ_CONTACT, 0x03);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 5);
        EXPECT_TRUE(run(GetParam().frame_tail).returned());
        EXPECT_EQ(entered(STEPS), (std::vector<uint32_t>{APPROACH_X, APPROACH_DEPTH, MOVE, ANIMATE, BY_DEPTH}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CONTACT), 0x02u | c.contact);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_SAVED_HEIGHT), c.after);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_UNTOUCHABLE), 5u);
    }
}

// The camera edges are skipped in state 66 and in scene mode 8, the terrain
// in state 59; untouchable counts down, the second part shows on odd frame
// timers only.
TEST_P(FrameTailTest, TheContactStepSkipsItsStepsByStateAndSceneMode) {
    struct row {
        uint8_t state, scene_mode;
        bool edges, terrain;
    };
    for (const row &c : {row{STATE_ENTRY_WAIT, 0, true, true}, row{STATE_HOME, 0, false, true},
                         row{STATE_ENTRY_WAIT, 8, false, true}, row{59, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " mode " << int(c.scene_mode));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write8(ACTOR_SCENE_MODE, c.scene_mode);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 5);
        EXPECT_TRUE(run(GetParam().contact_step).returned());
        std::vector<uint32_t> steps;
        if (c.edges) steps.push_back(EDGES);
        if (c.terrain) steps.insert(steps.end(), {DEPTH_FIX, TERRAIN});
        steps.insert(steps.end(), {ANIMATE, TRIGGER, BY_DEPTH});
        EXPECT_EQ(entered(STEPS), steps);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_UNTOUCHABLE), 4u);
    }
    // A script with a second part (sprite 0x77): kept after a step to an odd
    // timer, cleared after one to an even timer.
    for (const uint8_t timer : {uint8_t(6), uint8_t(5)}) {
        SetUp();
        const uint32_t script = LOCAL_DATA + 0x200;
        lay_script(script, {{9, 0, 0, 2}});
        guest_test::put16(script, 6 + 6 - 2);  // part table 2 behind the frame
        guest_test::put32(script + 12, 0x00000077);
        mox_write32(FIGHTER + OBJ_ANIM, script);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        EXPECT_TRUE(run(GetParam().contact_step).returned());
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_PART2_SPRITE), timer == 6 ? 0x77u : 0u) << int(timer);
    }
}

// The fighter's attack on its trigger frame against the actor TARGET, and
// the same frame with the target out of reach: what differs in the
// fighter's and the player's records and in the sound ring is the connect.
class FrameConnectTest : public FrameTailTest {
  protected:
    static constexpr uint32_t ATTACK = LOCAL_DATA + 0x100, CONNECT = LOCAL_DATA + 0x180;
    static constexpr uint8_t HIT_SOUND = 0x5B;

    // The vitality and the two-button attack's cost (state_arg) at the
    // connect: 10 and 20 unless a module's test says otherwise.
    virtual void arrange_cost() {
        mox_write8(FIGHTER + OBJ_VITALITY, 10);
        mox_write8(FIGHTER + STATE_PARAM, 20);
    }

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
        arrange_cost();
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

// Modules whose connect differs (their own cost of the two-button attack)
// test their connect's cases in a subclass of their own or on their own.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FrameConnectTest);

TEST_P(FrameConnectTest, HitShakeGivesTheShakeAndBit7TheOutputPulse) {
    // State 10 with hit type 3 does nothing else.
    expect_connect({{}, {{PLAYER_OUTPUT_TIMER, 8}}}, 3, 10);
    expect_connect({{}, {}}, 3, 10, 0, 0, 0x08);
}

TEST_P(FrameConnectTest, HitType2TakesTheOddPartnerStateAndTheConnectScript) {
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
    // The run attack (state 4) becomes the two-button attack's state 5 and
    // pays what state_arg holds from the state before: 20 from 10 wrapping
    // to 246.
    bytes f = anim(CONNECT);
    f.push_back({OBJ_STATE, 5});
    f.push_back({OBJ_VITALITY, 246});
    f.push_back({STATE_PARAM, 0});
    f.push_back({GAUGE_KIND, 0x08});
    std::sort(f.begin(), f.end());
    expect_connect({f, {{PLAYER_OUTPUT_TIMER, 6}, {PLAYER_OUTPUT_TIMER + 1, 0}}}, 2, 4);
}

TEST_P(FrameConnectTest, HitType3ReactsByState) {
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

}  // namespace fighters_test
