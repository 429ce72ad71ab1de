// Module C's run, running attack and jumps through their slots, each frame
// seen where it reaches the frame's end: the double tap's frame, the run
// handler's order of decisions and its steering, the running attack's hop,
// its stop on a connect or a wall and its landing into the walk, the jump
// entries and the jump handler frame by frame.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A623);
V60_EXTERN(sub_10A626);
V60_EXTERN(sub_10A629);
V60_EXTERN(sub_10A62F);
V60_EXTERN(sub_10A66B);
V60_EXTERN(sub_10A66E);

namespace {

using namespace fighters_c_test;
namespace fc = fighters::c;

constexpr uint32_t GATE = 0x1062C4, WALK_HANDLER = 0x108A17, RUN_HANDLER = 0x108B85, RUN_ATTACK = 0x108C09;
constexpr uint32_t JUMP_HANDLER = 0x108CA9;
constexpr uint32_t STRIKE_OBJECT = 0x11D210;  // character 1's strikes, set up by the special's attack

class CRunTest : public CStateTest {
  protected:
    void SetUp() override {
        CStateTest::SetUp();
        in_state(STATE_RUN, fc::ANIM_RUN);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04000400);
    }
};

// The double tap in the walk: state 2 with the run script at frame 0 and
// timer 1, the tap taken, class and the depth speed pair 0, and the run's
// steering (step 192, +1280) in that frame; the x speed goes on from the
// walk; the gate is not asked again and the pressed buttons are not looked
// at (button 4 starts no running attack, button 5 no jump).
TEST_F(CRunTest, TheDoubleTapsFrameStartsTheRunPastTheGateAndTheButtons) {
    for (const uint8_t pressed : {uint8_t(0), uint8_t(BUTTON_4 | BUTTON_5)}) {
        SCOPED_TRACE(int(pressed));
        SetUp();
        in_state(STATE_WALK, fc::ANIM_WALK, 2, 3);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x02400200);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01800100);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        mox_write8(CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1);
        EXPECT_TRUE(frame(sub_10A626, 0x04, pressed).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_RUN},
                                               {CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1, 0},
                                               {FIGHTER + OBJ_CLASS, 1, 0},
                                               {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                               {FIGHTER + OBJ_ANIM, 4, fc::ANIM_RUN},
                                               {FIGHTER + OBJ_ACCEL_X, 2, fc::RUN_ACCEL},
                                               {FIGHTER + OBJ_TARGET_VEL_X, 2, fc::RUN_SPEED},
                                               {FIGHTER + OBJ_ORIENT, 1, 0x00}}));
        EXPECT_EQ(count(GATE), 1u);
        EXPECT_FALSE(ticked(RUN_HANDLER));
        EXPECT_FALSE(ticked(RUN_ATTACK));
    }
}

// The run handler, the first that applies: the special (the gate's yes),
// button 4 (on the ground or not), button 5 on the ground only, a wall or
// held byte 9 exactly in scene mode 8 (the stand code, whose stand handler
// walks in the same frame while a direction is held), then the steering by
// one horizontal direction (depth bits do not steer), none or both walking
// again with the walk script in that frame.
TEST_F(CRunTest, TheRunHandlerDecidesInItsOrderAndSteers) {
    struct row {
        const char *name;
        uint8_t held, pressed, contact, scene_mode;
        uint8_t state;    // at the frame's end
        bool stand_code;  // taken
        int16_t target_x;
        uint8_t orient;  // from 0x42
    };
    const int16_t R = int16_t(fc::RUN_SPEED), W = int16_t(fc::WALK_SPEED_X);
    const row rows[] = {
        {"right", 0x04, 0, 1, 0, STATE_RUN, false, R, 0x42},
        {"left", 0x08, 0, 1, 0, STATE_RUN, false, int16_t(-R), 0x4A},
        {"right with a depth bit", 0x05, 0, 1, 0, STATE_RUN, false, R, 0x42},
        {"both: the walk toward smaller x", 0x0C, 0, 1, 0, STATE_WALK, false, int16_t(-W), 0x4B},
        {"none: the walk's stop", 0x00, 0, 1, 0, STATE_WALK, false, 0, 0x42},
        {"button 4 on the ground", 0x04, BUTTON_4, 1, 0, STATE_RUN_ATTACK, false, 0x0400, 0x42},
        {"button 4 in the air", 0x04, BUTTON_4, 0, 0, STATE_RUN_ATTACK, false, 0x0400, 0x42},
        {"button 4 over button 5", 0x04, BUTTON_4 | BUTTON_5, 1, 0, STATE_RUN_ATTACK, false, 0x0400, 0x42},
        {"button 5 on the ground", 0x04, BUTTON_5, 1, 0, STATE_RUN_JUMP, false, 0, 0x42},
        {"button 5 in the air: running on", 0x04, BUTTON_5, 0, 0, STATE_RUN, false, R, 0x42},
        {"a wall at the right, nothing held", 0x00, 0, 1 | 4, 0, STATE_STAND, true, 0, 0x42},
        {"a wall at the left, right held", 0x04, 0, 1 | 8, 0, STATE_WALK, true, W, 0x43},
        {"scene mode 8, held 9", 0x09, 0, 1, 8, STATE_WALK, true, int16_t(-fc::WALK_SPEED_DIAGONAL), 0x4B},
        {"scene mode 8, held 9 with a button", 0x19, 0, 1, 8, STATE_RUN, false, int16_t(-R), 0x4A},
        {"scene mode 7, held 9", 0x09, 0, 1, 7, STATE_RUN, false, int16_t(-R), 0x4A},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(ACTOR_SCENE_MODE, c.scene_mode);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x42);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);  // no two-button attack
        EXPECT_TRUE(frame(sub_10A629, c.held, c.pressed).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.state);
        EXPECT_EQ(ticked(C_STAND_CODE), c.stand_code);
        EXPECT_EQ(at_stop(OBJ_TARGET_VEL_X, 2), uint16_t(c.target_x));
        EXPECT_EQ(at_stop(OBJ_ORIENT, 1), c.orient);
        if (c.state == STATE_RUN) {
            EXPECT_EQ(at_stop(OBJ_ACCEL_X, 2), fc::RUN_ACCEL);
        }
        if (c.state == STATE_WALK && !c.stand_code) {
            EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_WALK);
        }
    }
}

// The special's gate is asked first: its yes goes to the special's start
// before button 4, whose screen-wide attack sets up character 1's strikes.
TEST_F(CRunTest, TheSpecialComesBeforeTheRunningAttack) {
    inputs(0x04, SPECIAL | BUTTON_4);
    EXPECT_TRUE(call(sub_10A629).returned());
    EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), STRIKE_OBJECT);
}

// The running attack's entry: state 4, the hop (-704), r0, the state
// counter, class and frame index 0, timer 1, sound 222, hit sound 193, its
// script, off the ground (contact bit 0 alone cleared); the x speed and its
// target kept; then its handler in the air in the same frame.
TEST_F(CRunTest, TheRunningAttackHopsAtRunningSpeed) {
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    mox_write8(FIGHTER + OBJ_CONTACT, 0x0F & ~0x0C);
    EXPECT_TRUE(frame(sub_10A629, 0x04, BUTTON_4).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_RUN_ATTACK},
                                           {FIGHTER + OBJ_VEL_HEIGHT, 2, fc::RUN_ATTACK_HOP},
                                           {FIGHTER + STATE_COUNTER, 1, 0},
                                           {FIGHTER + OBJ_CLASS, 1, 0},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {kernel::SOUND_RING_CODES, 1, fc::RUN_ATTACK_SOUND},
                                           {SOUND_RING_WRITE, 1, 1},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, fc::RUN_ATTACK_HIT_SOUND},
                                           {FIGHTER + OBJ_ANIM, 4, fc::ANIM_RUN_ATTACK},
                                           {FIGHTER + OBJ_CONTACT, 1, 0x02}}));
    EXPECT_TRUE(ticked(0x108C48));
}

// Through the frame's end: the running attack's hop reaches a target in
// front of it, whose connect (hit type 3) queues the hit sound after 222,
// pulses the output and sets the state counter; the next frame stops the
// hop's x speed and its target.
TEST_F(CRunTest, ARunningAttackThatConnectsStopsItsHop) {
    target_in_reach();
    mox_write8(FIGHTER + OBJ_ORIENT, 0);
    EXPECT_TRUE(frame(sub_10A629, 0x04, BUTTON_4, 0).returned());
    EXPECT_EQ(mox_read8(FIGHTER + STATE_COUNTER), 1u);
    EXPECT_EQ(mox_read8(kernel::SOUND_RING_CODES), fc::RUN_ATTACK_SOUND);
    EXPECT_EQ(mox_read8(kernel::SOUND_RING_CODES + 1), fc::RUN_ATTACK_HIT_SOUND);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 6u);
    EXPECT_NE(mox_read32(FIGHTER + OBJ_VEL_X), 0u);
    ASSERT_EQ(mox_read8(FIGHTER + OBJ_CONTACT) & 1, 0u);
    EXPECT_TRUE(frame(sub_10A62F, 0x04, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
    EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_RUN_ATTACK);
}

// The running attack's handler: landed, the walk as if the facing were
// held and nothing pressed (a double tap still runs again); in the air a
// connect (the state counter) or a wall clears the x speed and its target,
// else the hop goes on.
TEST_F(CRunTest, TheRunningAttackStopsOnAConnectOrAWallAndWalksOnInItsFacing) {
    struct row {
        const char *name;
        uint8_t contact, counter, orient, double_tap;
        uint8_t state;
        uint32_t vel_x;  // speed and target at the end
    };
    const uint32_t walk_right = uint32_t(fc::WALK_SPEED_X) << 16 | 0x0400;
    const uint32_t walk_left = uint32_t(uint16_t(-fc::WALK_SPEED_X)) << 16 | 0x0400;
    const row rows[] = {
        {"in the air", 0x00, 0, 0x00, 0, STATE_RUN_ATTACK, 0x04000400},
        {"connected", 0x00, 1, 0x00, 0, STATE_RUN_ATTACK, 0},
        {"a wall", 0x08, 0, 0x00, 0, STATE_RUN_ATTACK, 0},
        {"landed facing right", 0x01, 1, 0x00, 0, STATE_WALK, walk_right},
        {"landed facing left", 0x01, 0, 0x08, 0, STATE_WALK, walk_left},
        {"landed with a double tap", 0x01, 0, 0x00, 1, STATE_RUN, uint32_t(fc::RUN_SPEED) << 16 | 0x0400},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_state(STATE_RUN_ATTACK, fc::ANIM_RUN_ATTACK, 0, 9);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + STATE_COUNTER, c.counter);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        mox_write8(CONTROLS + objects::CONTROLS_DOUBLE_TAP, c.double_tap);
        // Held and pressed bits that the landing does not look at.
        EXPECT_TRUE(frame(sub_10A62F, 0x0A, BUTTON_4 | BUTTON_5).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), c.vel_x);
        EXPECT_EQ(ticked(WALK_HANDLER), c.state != STATE_RUN_ATTACK);
    }
}

// The jump entries: state 24 (from standing) or 25 (from the run), the jump
// script at frame 0 with timer 1, the state counter kept, r0, class and
// frame index 0, both speed pairs 0; then the jump handler at frame 0.
TEST_F(CRunTest, TheJumpEntriesClearTheSpeedsAndRunTheJumpHandler) {
    for (const bool from_run : {false, true}) {
        SCOPED_TRACE(from_run);
        SetUp();
        if (!from_run) in_state(STATE_STAND, fc::ANIM_STAND, 2, 3);
        mox_write8(FIGHTER + STATE_COUNTER, 0x33);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01800100);
        EXPECT_TRUE(frame(from_run ? sub_10A629 : sub_10A623, 0x04, BUTTON_5).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, from_run ? STATE_RUN_JUMP : STATE_STAND_JUMP},
                                               {FIGHTER + OBJ_ANIM, 4, fc::ANIM_JUMP},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                               {FIGHTER + OBJ_CLASS, 1, 0},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                               {FIGHTER + OBJ_VEL_X, 4, 0},
                                               {FIGHTER + OBJ_VEL_DEPTH, 4, 0}}));
        EXPECT_TRUE(ticked(JUMP_HANDLER));
        EXPECT_TRUE(ticked(0x108D71));
    }
}

// The jump handler by the frame index: 1 and 2 the crouch (nothing of its
// own); 3 the take-off, -1536 in state 24 and -2048 in state 25, the x
// speed and its target -+256 with the facing only with a horizontal bit
// held (bit 3 wins); above 3 the landing on the ground, buttons 4 and 5 in
// the air, the rising frame at 4, else the steering.
TEST_F(CRunTest, TheJumpHandlerCrouchesTakesOffAndHandsTheAirOn) {
    struct row {
        const char *name;
        v60_code slot;
        uint8_t index, held, pressed, contact;
        uint32_t reached;  // 0: the frame ends at once
        uint16_t vel_height;
        uint32_t vel_x;
        uint8_t orient;  // from 0x42
    };
    const uint16_t up = 0x0123;        // the height speed before
    const uint32_t kept = 0x00300030;  // the x speed and its target before
    const row rows[] = {
        {"crouch 1", sub_10A66B, 1, 0x04, BUTTON_4, 1, 0, up, kept, 0x42},
        {"crouch 2", sub_10A66E, 2, 0x04, BUTTON_5, 1, 0, up, kept, 0x42},
        {"take-off straight up", sub_10A66B, 3, 0x03, 0, 1, 0, fc::TAKE_OFF, kept, 0x42},
        {"take-off right", sub_10A66B, 3, 0x04, 0, 1, 0, fc::TAKE_OFF, 0x01000100, 0x42},
        {"take-off left from the run", sub_10A66E, 3, 0x08, 0, 1, 0, fc::RUN_TAKE_OFF, 0xFF00FF00, 0x4A},
        {"take-off both", sub_10A66E, 3, 0x0C, 0, 1, 0, fc::RUN_TAKE_OFF, 0xFF00FF00, 0x4A},
        {"landed", sub_10A66B, 5, 0x04, BUTTON_4, 1, 0x108D50, up, 0, 0x42},
        {"button 4 in the air", sub_10A66B, 5, 0x00, BUTTON_4, 0, 0x108D8B, up, 0, 0x42},
        {"button 5 in the air", sub_10A66E, 4, 0x00, BUTTON_5, 0, 0x108E1D, up, 0, 0x42},
        {"rising", sub_10A66B, 4, 0x00, 0, 0, 0x108D11, up, 0, 0x42},
        {"falling", sub_10A66E, 6, 0x00, 0, 0, 0x108D24, up, 0, 0x42},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_state(c.slot == sub_10A66B ? STATE_STAND_JUMP : STATE_RUN_JUMP, fc::ANIM_JUMP, c.index, 3);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x42);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, up);
        mox_write32(FIGHTER + OBJ_VEL_X, kept);
        EXPECT_TRUE(frame(c.slot, c.held, c.pressed).returned());
        ASSERT_TRUE(stopped());
        for (const uint32_t pc : {0x108D50u, 0x108D8Bu, 0x108E1Du, 0x108D11u, 0x108D24u})
            EXPECT_EQ(ticked(pc), pc == c.reached || (pc == 0x108D24 && c.reached == 0x108D11)) << std::hex << pc;
        if (c.reached) continue;
        EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), c.vel_height);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), c.vel_x);
        EXPECT_EQ(at_stop(OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.slot == sub_10A66B ? STATE_STAND_JUMP : STATE_RUN_JUMP);
    }
}

}  // namespace
