// Module C in the air through its slots, each frame seen where it reaches
// the frame's end: the jump's first frame, the rising frame, the landing,
// the air attack's choice by height and held bits and its passes within a
// frame, button 5's move, the flying kick's hit-stop, the air control with
// the dive's gate, and the dive with its trail ring and impact.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108D11);
V60_EXTERN(sub_108D50);
V60_EXTERN(sub_10A635);
V60_EXTERN(sub_10A638);
V60_EXTERN(sub_10A63B);
V60_EXTERN(sub_10A66B);
V60_EXTERN(sub_10A66E);

namespace {

using namespace fighters_c_test;
using guest_test::registers;
namespace fc = fighters::c;

constexpr uint32_t AIR_ATTACK = 0x108D8B, AIR_MOVE = 0x108E1D, EFFECT_START = 0x108FCB, ENTRANCE = 0x134DEC;
constexpr uint32_t DRIFT = 0x108D24, DIVE = 0x108F1A;
constexpr uint32_t STRIKE_OBJECT = 0x11D210;  // character 1's strikes, set up by the special's attack

class CAirTest : public CStateTest {
  protected:
    void SetUp() override {
        CStateTest::SetUp();
        in_state(STATE_STAND_JUMP, fc::ANIM_JUMP, 5, 4);
        airborne(100);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0xFF00);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x42);
        mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, objects::TRAIL_HISTORY);
    }
};

// Frame index 0 of the jump states: timer 2 stands the fighter; otherwise
// the special's gate (its yes the special's start, which ends the run at
// the screen-wide attack's sequence of character 1), then button 4 (tested, not cleared) to
// the attack
// button code, whose scan (nobody in reach) reaches request 42's slot and
// its combo chooser (state 10); else the frame ends.
TEST_F(CAirTest, TheJumpsFirstFrameStandsOrOffersTheSpecialAndButton4) {
    struct row {
        uint8_t timer, pressed;
        bool special;   // the special's start: character 1's strikes set up
        uint8_t state;  // else: at the frame's end
    };
    const row rows[] = {{2, 0, false, STATE_STAND}, {1, SPECIAL | BUTTON_4, true, 0},
                        {1, BUTTON_4, false, 10}, {3, BUTTON_5, false, STATE_RUN_JUMP}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "timer " << int(c.timer) << " pressed " << int(c.pressed));
        SetUp();
        in_state(STATE_RUN_JUMP, fc::ANIM_JUMP, 0, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, 1);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);
        if (c.special) {
            inputs(0, c.pressed);
            EXPECT_TRUE(call(sub_10A66E).returned());
            EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), STRIKE_OBJECT);
            continue;
        }
        EXPECT_TRUE(frame(sub_10A66E, 0, c.pressed).returned());
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.state);
        EXPECT_EQ(ticked(C_STAND_CODE), c.timer == 2);
    }
}

// The rising frame: timer 255 while vel_height is below -512 (signed),
// else 1; then the steering (x step 24, target by the held bits).
TEST_F(CAirTest, TheRisingFrameIsHeldWhileTheFighterRisesFast) {
    struct row {
        uint16_t vel_height;
        uint8_t timer;
    };
    for (const row &c : {row{0xFDFF, 255}, row{0xFE00, 1}, row{0x0040, 1}, row{0xF800, 255}}) {
        SCOPED_TRACE(c.vel_height);
        SetUp();
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        EXPECT_TRUE(frame(sub_108D11, 0x08, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FRAME_TIMER, 1, c.timer},
                                               {FIGHTER + OBJ_ACCEL_X, 2, fc::DRIFT_ACCEL},
                                               {FIGHTER + OBJ_ORIENT, 1, 0x4A},
                                               {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(-fc::DRIFT_SPEED)}}));
    }
}

// The landing: the jump script at frame 8 with timer 1 in state 24, the
// state counter kept, the x speed and its target 0.
TEST_F(CAirTest, TheLandingIsTheJumpsFrame8InState24) {
    in_state(fc::STATE_AIR_MOVE, fc::ANIM_AIR_MOVE, 2, 7);
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    cpu.r[21] = PLAYER;
    watch(C_END_FRAME);
    EXPECT_TRUE(call(sub_108D50).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FRAME_INDEX, 1, fc::LANDING_FRAME},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_STATE, 1, STATE_STAND_JUMP},
                                           {FIGHTER + OBJ_ANIM, 4, fc::ANIM_JUMP},
                                           {FIGHTER + OBJ_VEL_X, 4, 0}}));
    EXPECT_EQ(at_stop_changed_registers(), registers{});
}

// Button 4 in the air from the jump: the kind by the height above the
// ground (ground - height, unsigned: below the ground is very high) and
// the held bits. The plain attack runs its entry twice in the frame (the
// air control takes the pressed bit again): sound 208 twice; the flying
// kick once, -+960 with the facing, falling at 96, hit-stop count 0.
TEST_F(CAirTest, TheAirAttackIsChosenByHeightAndHeldBits) {
    struct row {
        uint16_t above;
        uint8_t held;
        bool kick;
    };
    const row rows[] = {
        {63, 0x04, false},  {64, 0x04, true},    {64, 0x00, false}, {64, 0x05, true},   {79, 0x09, true},
        {80, 0x05, false},  {80, 0x04, true},    {80, 0x08, true},  {200, 0x02, false}, {0xFFF0, 0x04, true},
        {0xFFF0, 0x05, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "above " << c.above << " held " << int(c.held));
        SetUp();
        airborne(c.above);
        EXPECT_TRUE(frame(sub_10A66B, c.held, BUTTON_4).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_AIR_ATTACK);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 2), 1u);
        EXPECT_EQ(count(AIR_ATTACK), c.kick ? 1u : 2u);
        if (c.kick) {
            const bool left = c.held & 0x08;
            const uint16_t speed = uint16_t(left ? -fc::KICK_SPEED : fc::KICK_SPEED);
            EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_FLYING_KICK);
            EXPECT_EQ(at_stop(OBJ_VEL_X, 4), uint32_t(speed) << 16 | speed);
            EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), fc::KICK_FALL);
            EXPECT_EQ(at_stop(STATE_PARAM, 2), 0x0100u);
            EXPECT_EQ(at_stop(OBJ_ORIENT, 1), left ? 0x4Au : 0x42u);
            EXPECT_EQ(at_stop(OBJ_HIT_SOUND, 1), fc::KICK_HIT_SOUND);
            EXPECT_EQ(sounds_at_stop(), std::vector<uint8_t>{fc::KICK_SOUND});
        } else {
            EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_AIR_ATTACK);
            EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), 0xFF00u);
            EXPECT_EQ(at_stop(STATE_PARAM2, 1), 0u);
            EXPECT_EQ(at_stop(OBJ_HIT_SOUND, 1), fc::AIR_ATTACK_HIT_SOUND);
            EXPECT_EQ(sounds_at_stop(), (std::vector<uint8_t>{fc::AIR_ATTACK_SOUND, fc::AIR_ATTACK_SOUND}));
        }
    }
}

// Button 5 in the air, and both buttons: from the jump the move's entry
// runs twice (the second time at frame 2, whose timer 1 starts the jump
// effect in that frame), sound 236 twice; from the air control of state 6
// at frame 0 without the effect, of state 7 at frame 2 with it. Both
// buttons with the plain attack end in state 7 at frame 0 (208, 208, 236);
// with the flying kick button 5 is not looked at.
TEST_F(CAirTest, Button5sMoveStartsAgainAtFrame2WhenInItsStateAlready) {
    struct row {
        const char *name;
        v60_code slot;
        uint8_t state, held, pressed;
        uint8_t end_state, end_index;
        std::vector<uint8_t> sounds;
    };
    const uint8_t K = fc::KICK_SOUND, A = fc::AIR_ATTACK_SOUND, M = fc::AIR_MOVE_SOUND;
    const row rows[] = {
        {"from the jump", sub_10A66B, STATE_STAND_JUMP, 0x00, BUTTON_5, fc::STATE_AIR_MOVE, 2, {M, M}},
        {"from state 6", sub_10A635, STATE_AIR_ATTACK, 0x00, BUTTON_5, fc::STATE_AIR_MOVE, 0, {M}},
        {"from state 7", sub_10A638, fc::STATE_AIR_MOVE, 0x00, BUTTON_5, fc::STATE_AIR_MOVE, 2, {M}},
        {"both, plain", sub_10A66B, STATE_STAND_JUMP, 0x00, BUTTON_4 | BUTTON_5, fc::STATE_AIR_MOVE, 0, {A, A, M}},
        {"both, the kick", sub_10A66E, STATE_RUN_JUMP, 0x04, BUTTON_4 | BUTTON_5, STATE_AIR_ATTACK, 0, {K}},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_state(c.state, fc::ANIM_JUMP, c.state == STATE_STAND_JUMP || c.state == STATE_RUN_JUMP ? 5 : 0, 4);
        EXPECT_TRUE(frame(c.slot, c.held, c.pressed).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.end_state);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), c.end_index);
        EXPECT_EQ(sounds_at_stop(), c.sounds);
        EXPECT_EQ(ticked(EFFECT_START), c.end_index == 2);
        if (c.end_state == fc::STATE_AIR_MOVE) {
            EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_AIR_MOVE);
            EXPECT_EQ(at_stop(OBJ_HIT_SOUND, 1), fc::AIR_MOVE_HIT_SOUND);
            EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0x00000100u);  // the steering's target 0, nothing held
        }
    }
}

// The state tail and the state-6 handler: the tail's own writes (state,
// script, timer 1 and counter 0 as one halfword, shake timer, class, frame
// index); state 6 at frame 2 starts the effect only in its timer's last
// game frame; both states land from any frame.
TEST_F(CAirTest, TheAirStatesLandAndState6StartsTheEffectAtFrame2sLastGameFrame) {
    struct row {
        v60_code slot;
        uint8_t state, index, timer, contact;
        bool effect, landing;
    };
    const row rows[] = {
        {sub_10A635, STATE_AIR_ATTACK, 2, 1, 0, true, false},  {sub_10A635, STATE_AIR_ATTACK, 2, 2, 0, false, false},
        {sub_10A635, STATE_AIR_ATTACK, 3, 1, 0, false, false}, {sub_10A635, STATE_AIR_ATTACK, 2, 1, 1, false, true},
        {sub_10A638, fc::STATE_AIR_MOVE, 2, 1, 0, false, false}, {sub_10A638, fc::STATE_AIR_MOVE, 0, 3, 1, false, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " index " << int(c.index) << " timer "
                                        << int(c.timer) << " contact " << int(c.contact));
        SetUp();
        in_state(c.state, fc::ANIM_AIR_ATTACK, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        EXPECT_TRUE(frame(c.slot, 0x04, BUTTON_4 | BUTTON_5).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(ticked(EFFECT_START), c.effect);
        EXPECT_EQ(ticked(0x108D50), c.landing);
        EXPECT_FALSE(ticked(AIR_ATTACK));
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.landing ? STATE_STAND_JUMP : c.state);
    }
    // The tail from the plain attack's second pass.
    SetUp();
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 7);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    EXPECT_TRUE(frame(sub_10A66B, 0x00, BUTTON_4).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{kernel::SOUND_RING_CODES, 2, 0xD0D0},
                                           {SOUND_RING_WRITE, 1, 2},
                                           {FIGHTER + STATE_PARAM2, 1, 0},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, fc::AIR_ATTACK_HIT_SOUND},
                                           {FIGHTER + OBJ_ANIM, 4, fc::ANIM_AIR_ATTACK},
                                           {FIGHTER + OBJ_STATE, 1, STATE_AIR_ATTACK},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                           {FIGHTER + OBJ_CLASS, 1, 0},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_ACCEL_X, 2, fc::DRIFT_ACCEL},
                                           {FIGHTER + OBJ_TARGET_VEL_X, 2, 0}}));
}

// The flying kick at frame 0: a connect (the state counter) gives the
// output pulse 6 and 5 hit-stop frames; each is counted down with the
// entrance step and the contact step, no gravity or motion; at 0 the
// frame's end as usual. No button is taken.
TEST_F(CAirTest, TheFlyingKickHangsFiveFramesAfterItConnects) {
    in_state(STATE_AIR_ATTACK, fc::ANIM_FLYING_KICK, 0, 6);
    mox_write8(FIGHTER + STATE_PARAM2, 1);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
    const uint16_t height = mox_read16(FIGHTER + OBJ_HEIGHT_INT), x = mox_read16(FIGHTER + OBJ_X_INT);
    for (unsigned k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 6);  // the kick's frame 0 all along
        EXPECT_TRUE(frame(sub_10A635, 0x04, BUTTON_4 | BUTTON_5, C_CONTACT_STEP).returned());
        EXPECT_EQ(ticked(C_END_FRAME), k == 5);
        EXPECT_EQ(ticked(ENTRANCE), true);  // the frame's end has it too
        EXPECT_EQ(count(ENTRANCE), 1u);
        EXPECT_EQ(mox_read8(FIGHTER + STATE_PARAM), k < 5 ? 4 - k : 0u);
        EXPECT_EQ(mox_read8(FIGHTER + STATE_COUNTER), 0u);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), k == 0 ? fc::HIT_STOP_PULSE : OUTPUT_TIMER);
        if (k < 5) {
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_X_INT), x);
        }
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), k < 5 ? 0x0100u : 0x0140u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_HEIGHT_INT), k < 5 ? height : uint16_t(height + 1));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_AIR_ATTACK);
        EXPECT_FALSE(ticked(AIR_ATTACK));
        EXPECT_FALSE(ticked(AIR_MOVE));
        mox_write16(PLAYER + PLAYER_OUTPUT_TIMER, OUTPUT_TIMER);
    }
    EXPECT_NE(mox_read16(FIGHTER + OBJ_X_INT), x);
}

// The air control of the plain attack and state 7: the steering on a copy
// of r12 (step 24, -+256 or 0), then falling with held bits 0 and 4 at 80
// or more above the ground the dive, with r12 narrowed to bits 0 and 4 for
// the steering of its first frame (target 0).
TEST_F(CAirTest, TheAirControlSteersAndDivesWhenFallingHighWithBits0And4Held) {
    struct row {
        uint8_t held;
        uint16_t vel_height, above;
        bool dive;
        int16_t target;
    };
    const row rows[] = {
        {0x15, 0x0000, 80, true, 0},         {0x1D, 0x0200, 200, true, 0},      {0x11, 0x0000, 79, false, 0},
        {0x15, 0xFFFF, 200, false, 256},     {0x05, 0x0000, 200, false, 256},   {0x14, 0x0000, 200, false, 256},
        {0x18, 0x0000, 200, false, -256},    {0x00, 0x0000, 200, false, 0},     {0x13, 0x0000, 0xFFF0, true, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " vel " << c.vel_height << " above "
                                        << c.above);
        SetUp();
        in_state(fc::STATE_AIR_MOVE, fc::ANIM_AIR_MOVE, 0, 4);
        airborne(c.above);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        EXPECT_TRUE(frame(sub_10A638, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.dive ? fc::STATE_DIVE : fc::STATE_AIR_MOVE);
        EXPECT_EQ(at_stop(OBJ_TARGET_VEL_X, 2), uint16_t(c.target));
        EXPECT_EQ(at_stop(OBJ_ACCEL_X, 2), fc::DRIFT_ACCEL);
        EXPECT_EQ(ticked(DRIFT), c.dive);
    }
}

// The dive's entry: sound 222, hit sound 178, state 8 with its script at
// frame 0 and timer 1 (counter kept), shake timer and class 0, the speeds
// kept, the trail block set and the trail objects started, state_aux 0;
// then state 8 in that frame: flags bit 8 cleared, the trail's entry 0 the
// position, state_aux 1.
TEST_F(CAirTest, TheDiveStartsItsTrailFromEntry0) {
    in_state(fc::STATE_AIR_MOVE, fc::ANIM_AIR_MOVE, 0, 4);
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
    mox_write8(FIGHTER + STATE_PARAM2, 0);
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 9);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0080);
    mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, 0);
    EXPECT_TRUE(frame(sub_10A638, 0x11, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(sounds_at_stop(), std::vector<uint8_t>{fc::DIVE_SOUND});
    const uint32_t block = objects::TRAIL_HISTORY + 256 * CHARACTER;
    EXPECT_EQ(at_stop_value(PLAYER + PLAYER_TRAIL_BLOCK, 4), block);
    EXPECT_EQ(at_stop(OBJ_STATE, 1), fc::STATE_DIVE);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_DIVE);
    EXPECT_EQ(at_stop(OBJ_HIT_SOUND, 1), fc::DIVE_HIT_SOUND);
    EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 2), 0x3301u);
    EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), 0u);
    EXPECT_EQ(at_stop(OBJ_SHAKE_TIMER, 1), 0u);
    EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0x00000100u);  // the speed kept, its target 0
    EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), 0x0080u);
    EXPECT_EQ(at_stop(OBJ_FLAGS, 2), 0x8200u);
    EXPECT_EQ(at_stop_value(block, 4), uint32_t(mox_read16(FIGHTER + OBJ_HEIGHT_INT)) << 16 | X);
    EXPECT_EQ(at_stop(STATE_PARAM2, 1), 1u);
    EXPECT_EQ(count(0x134F56), 1u);
}

// State 8: the ring index wraps from 63 to 0 (entry 63 at block + 252); in
// the air the steering; on the ground frame 1 is left at the next step
// (timer 1) with the x speed stopped, frame 3's last game frame is the
// impact (shake 32, output pulse 8), frame 0 with timer 2 stands.
TEST_F(CAirTest, TheDiveWritesItsRingAndImpactsAndStands) {
    struct row {
        const char *name;
        uint8_t held, contact, index, timer;
        uint8_t end_timer, shake;
        uint16_t pulse;
        uint32_t vel_x;
        uint8_t state;
    };
    const uint16_t P = OUTPUT_TIMER;
    const row rows[] = {
        {"in the air", 0x08, 0, 1, 9, 9, 3, P, 0xFF000100, fc::STATE_DIVE},
        {"down at frame 1", 0x00, 1, 1, 9, 1, 3, P, 0, fc::STATE_DIVE},
        {"frame 3, timer 1", 0x00, 1, 3, 1, 1, 32, 8, 0x00400100, fc::STATE_DIVE},
        {"frame 3, timer 2", 0x00, 1, 3, 2, 2, 3, P, 0x00400100, fc::STATE_DIVE},
        {"frame 2, timer 1", 0x00, 1, 2, 1, 1, 3, P, 0x00400100, fc::STATE_DIVE},
        {"frame 0, timer 3", 0x00, 1, 0, 3, 3, 3, P, 0x00400100, fc::STATE_DIVE},
        {"frame 0, timer 2", 0x00, 1, 0, 2, 1, 3, P, 0, STATE_STAND},
    };
    const uint32_t block = objects::TRAIL_HISTORY + 256 * CHARACTER;
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_state(fc::STATE_DIVE, fc::ANIM_DIVE, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + STATE_PARAM2, 63);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 3);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00400100);
        mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, block);
        const uint32_t height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
        EXPECT_TRUE(frame(sub_10A63B, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_value(block + 252, 4), height << 16 | X);
        EXPECT_EQ(at_stop(STATE_PARAM2, 1), 0u);
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.state);
        if (c.state == STATE_STAND) continue;
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), c.end_timer);
        EXPECT_EQ(at_stop(OBJ_SHAKE_TIMER, 1), c.shake);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.pulse);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), c.vel_x);
    }
}

}  // namespace
