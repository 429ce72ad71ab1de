// Module C on its feet through its slots, each frame seen where it reaches
// the frame's end (fighter_end_frame): the stand code, the stand handler's
// order of decisions, the walk's start with the gate asked twice, the walk's
// targets, facing and scripts, its stop sequence, the return to standing,
// the attack button with the two-button attack and the move start jump,
// and the steering in the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/fighters/tests/c_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108904);
V60_EXTERN(sub_108D24);
V60_EXTERN(sub_10A623);
V60_EXTERN(sub_10A626);

namespace {

using namespace fighters_c_test;
using guest_test::registers;
namespace fc = fighters::c;

constexpr uint32_t END_FRAME = 0x10A4B5;
constexpr uint32_t GATE = 0x1062C4;
constexpr uint32_t STRIKE_OBJECT = 0x11D210;  // character 1's strikes, set up by the special's attack
constexpr uint32_t STAND_HANDLER = 0x1089DA, WALK_HANDLER = 0x108A17;
constexpr uint32_t COMBO_CHOOSER = 0x109238;  // request 42, the scan's index -3
constexpr uint32_t ALTERNATIVE_WALK = 0x10A89E, ALTERNATIVE_WALK_NEAR = 0x10A914;  // the set's
constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20, SPECIAL = 0x40;
constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }

// The stand code and its entry that clears untouchable first, as the
// branches of other states reach them.
void stand_code() { fc::block_1089B0(0x1089B0); }
void stand_code_untouchable() { fc::block_1089B0(0x1089AB); }

class CGroundTest : public FighterCTest {
  protected:
    void SetUp() override {
        FighterCTest::SetUp();
        in_state(STATE_STAND, fc::ANIM_STAND);
    }
    static void in_state(uint8_t state, uint32_t anim) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
    }
    void inputs(uint8_t held, uint8_t pressed) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
    }
    // One frame from code, with held and pressed bits in the low bytes of
    // r12 and r13, watched to the frame's end.
    guest_test::call_result frame(v60_code code, uint8_t held, uint8_t pressed) {
        inputs(held, pressed);
        watch(END_FRAME);
        return call(code);
    }
    size_t count(uint32_t pc) const { return size_t(std::count(trace().begin(), trace().end(), pc)); }
    // The same frame in a child process: exit status and standard error.
    guest_test::fatal_result fatal_frame(v60_code code, uint8_t held, uint8_t pressed) {
        return guest_test::fatal_run([this, code, held, pressed] {
            inputs(held, pressed);
            call(code);
        });
    }
};

// The stand code writes state 0 with its script, timer 1 and counter 0,
// clears the request bytes, class, frame index and both speed pairs, and
// runs the stand handler (the gate once); 0x1089AB first clears untouchable.
TEST_F(CGroundTest, TheStandCodeStandsTheFighterAndRunsTheStandHandler) {
    for (const bool untouchable : {false, true}) {
        SCOPED_TRACE(untouchable);
        SetUp();
        in_state(STATE_RECOVER, fc::ANIM_RECOVER);
        mox_write8(FIGHTER + STATE_COUNTER, 0x33);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write16(FIGHTER + OBJ_ACTION, 0x2425);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0x77);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04800480);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01600160);
        EXPECT_TRUE(frame(untouchable ? stand_code_untouchable : stand_code, 0, 0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_ANIM, 4, fc::ANIM_STAND}, {FIGHTER + OBJ_STATE, 1, STATE_STAND},
                                    {FIGHTER + OBJ_FRAME_TIMER, 2, 1},     {FIGHTER + OBJ_ACTION, 2, 0},
                                    {FIGHTER + OBJ_CLASS, 1, 0},           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                    {FIGHTER + OBJ_VEL_X, 4, 0},           {FIGHTER + OBJ_VEL_DEPTH, 4, 0}};
        if (untouchable) w.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, 0});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_registers()[0], 0u);
        EXPECT_EQ(count(GATE), 1u);
        EXPECT_EQ(trace()[untouchable ? 10 : 9], STAND_HANDLER);
    }
}

// The first that applies decides: the special (the gate's yes), button 4
// (before button 5), button 5 on the ground (not in the air); the walk
// handler takes a double tap after the gate and before the buttons. Code
// still to come ends the run where it starts (the special's start at the
// screen-wide attack's sequence of character 1); the run, the jump and the combo chooser (the
// scan's index -3) are seen at their entries, the frame ending there.
TEST_F(CGroundTest, TheStandAndWalkHandlersDecideInTheirOrder) {
    struct row {
        const char *name;
        v60_code slot;
        uint8_t held, pressed, contact, double_tap;
        bool special;       // the special's start: the attack with character 1's strikes set up
        uint32_t reached;   // else: the entry the frame takes, 0 for none
    };
    const row rows[] = {
        {"stand: special over button 4", sub_10A623, 0x04, SPECIAL | BUTTON_4, 1, 0, true, 0},
        {"stand: button 4 over button 5", sub_10A623, 0x04, BUTTON_4 | BUTTON_5, 1, 0, false, COMBO_CHOOSER},
        {"stand: button 5 on the ground", sub_10A623, 0x04, BUTTON_5, 1, 0, false, fc::JUMP_START},
        {"stand: button 5 in the air, no direction", sub_10A623, 0x00, BUTTON_5, 0, 0, false, 0},
        {"stand: a walk's start sees the double tap", sub_10A623, 0x04, 0, 1, 1, false, fc::RUN_START},
        {"walk: special over the double tap", sub_10A626, 0x04, SPECIAL, 1, 1, true, 0},
        {"walk: the double tap over button 4", sub_10A626, 0x04, BUTTON_4, 1, 1, false, fc::RUN_START},
        {"walk: button 4 over button 5", sub_10A626, 0x04, BUTTON_4 | BUTTON_5, 1, 0, false, COMBO_CHOOSER},
        {"walk: button 5 on the ground", sub_10A626, 0x04, BUTTON_5, 1, 0, false, fc::JUMP_START},
        {"walk: button 5 in the air", sub_10A626, 0x04, BUTTON_5, 0, 0, false, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.slot == sub_10A626) in_state(STATE_WALK, fc::ANIM_WALK);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(CONTROLS + objects::CONTROLS_DOUBLE_TAP, c.double_tap);
        mox_write8(FIGHTER + OBJ_VITALITY, 0);  // no two-button attack
        if (c.special) {
            const auto f = fatal_frame(c.slot, c.held, c.pressed);
            EXPECT_EQ(f.exit_status, 0);
            EXPECT_EQ(f.error_output, "");
            inputs(c.held, c.pressed);
            call(c.slot);
            EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), STRIKE_OBJECT);
            continue;
        }
        EXPECT_TRUE(frame(c.slot, c.held, c.pressed).returned());
        for (const uint32_t entry : {fc::RUN_START, fc::JUMP_START, COMBO_CHOOSER})
            EXPECT_EQ(ticked(entry), entry == c.reached) << std::hex << entry;
    }
}

// A held direction in state 0: fighter_start_walk (state 1, timer 4, class
// and frame index 0) and the walk handler in the same frame, the gate asked
// by both; the walk's targets and script; the state counter kept by the
// start, cleared by the walk.
TEST_F(CGroundTest, AStandingFighterGivenADirectionWalksInThatFrame) {
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    EXPECT_TRUE(frame(sub_10A623, 0x04, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(count(GATE), 2u);
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_WALK},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_CLASS, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, WALK_START_TIMER},
                                           {FIGHTER + STATE_COUNTER, 1, 0},
                                           {FIGHTER + OBJ_ACCEL_X, 2, fc::WALK_ACCEL},
                                           {FIGHTER + OBJ_ACCEL_DEPTH, 2, fc::WALK_ACCEL},
                                           {FIGHTER + OBJ_TARGET_VEL_X, 2, fc::WALK_SPEED_X},
                                           {FIGHTER + OBJ_ORIENT, 1, 0x01},
                                           {FIGHTER + OBJ_ANIM, 4, fc::ANIM_WALK}}));
}

// The held bits in the walk: straight x at 576 (bit 3 wins), straight depth
// at 384 (bit 0 wins; the facing kept), diagonals at 320 each; orient bit 0
// set toward larger depth and for x, cleared toward smaller depth; the
// script by orient bit 0, the alternative in front of it while enemies are
// registered (a low nibble of enemy_count); the other orient bits kept.
TEST_F(CGroundTest, TheWalkTurnsTheHeldBitsIntoTargetsFacingAndScript) {
    struct row {
        uint8_t held, enemies;
        int16_t target_x, target_depth;
        uint8_t orient;  // from 0x42
        uint32_t anim;
    };
    const int16_t X = int16_t(fc::WALK_SPEED_X), D = int16_t(fc::WALK_SPEED_DEPTH),
                  G = int16_t(fc::WALK_SPEED_DIAGONAL);
    const row rows[] = {
        {0x04, 0, X, 0, 0x43, fc::ANIM_WALK},
        {0x08, 0, int16_t(-X), 0, 0x4B, fc::ANIM_WALK},
        {0x0C, 0, int16_t(-X), 0, 0x4B, fc::ANIM_WALK},
        {0x01, 0, 0, D, 0x43, fc::ANIM_WALK},
        {0x02, 0, 0, int16_t(-D), 0x42, fc::ANIM_WALK_NEAR},
        {0x03, 0, 0, D, 0x43, fc::ANIM_WALK},
        {0x05, 0, G, G, 0x43, fc::ANIM_WALK},
        {0x0A, 0, int16_t(-G), int16_t(-G), 0x4A, fc::ANIM_WALK_NEAR},
        {0x0F, 0, int16_t(-G), G, 0x4B, fc::ANIM_WALK},
        {0x06, 0x35, G, int16_t(-G), 0x42, ALTERNATIVE_WALK_NEAR},
        {0x04, 0x10, X, 0, 0x43, fc::ANIM_WALK},
        {0x09, 0x0F, int16_t(-G), G, 0x4B, ALTERNATIVE_WALK},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " enemies " << int(c.enemies));
        SetUp();
        in_state(STATE_WALK, fc::ANIM_STAND);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x42);
        mox_write8(FIGHTER + STATE_COUNTER, 0x13);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x1111);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_DEPTH, 0x2222);
        mox_write8(ENEMY_COUNT, c.enemies);
        EXPECT_TRUE(frame(sub_10A626, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ACCEL_X, 2, fc::WALK_ACCEL},
                                               {FIGHTER + OBJ_ACCEL_DEPTH, 2, fc::WALK_ACCEL},
                                               {FIGHTER + STATE_COUNTER, 1, 0},
                                               {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(c.target_x)},
                                               {FIGHTER + OBJ_TARGET_VEL_DEPTH, 2, uint16_t(c.target_depth)},
                                               {FIGHTER + OBJ_ORIENT, 1, c.orient},
                                               {FIGHTER + OBJ_ANIM, 4, c.anim}}));
        EXPECT_EQ(at_stop_registers()[10], c.anim);
        EXPECT_EQ(at_stop_registers()[12], (canary(12) & ~0xFFu) | (c.held & 15));
    }
}

// No direction held: targets 0 and the counter up; frames 1-19 keep the
// walk script (its frame held once both speeds are 0), 20-25 the stop pose
// at frame 0 or the enemies' nibble + 1 with timer 1, 26 the stand code
// and the stand handler; with game_flags bit 7 the counter stays.
TEST_F(CGroundTest, ReleasedDirectionsSlowDownHoldStopAndStand) {
    struct row {
        uint8_t counter, enemies, game_flags;
        bool moving;
        enum { WALK, POSE, STAND } result;
        uint8_t index;  // of the stop pose
    };
    const row rows[] = {
        {0, 0, 0, true, row::WALK, 0},    {5, 0, 0, false, row::WALK, 0},   {18, 0, 0, false, row::WALK, 0},
        {19, 0, 0, true, row::POSE, 0},   {22, 0x35, 0, true, row::POSE, 6}, {24, 0x0F, 0, false, row::POSE, 16},
        {25, 0, 0, true, row::STAND, 0},  {25, 0, 0x80, true, row::WALK, 0}, {40, 0, 0x80, false, row::WALK, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << " flags " << int(c.game_flags)
                                        << (c.moving ? " moving" : " at rest"));
        SetUp();
        in_state(STATE_WALK, fc::ANIM_WALK);
        mox_write8(FIGHTER + STATE_COUNTER, c.counter);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x0240);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_DEPTH, 0x0180);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, c.moving ? 0x01800080 : 0x01800000);
        mox_write8(ENEMY_COUNT, c.enemies);
        mox_write8(GAME_FLAGS, c.game_flags);
        EXPECT_TRUE(frame(sub_10A626, 0, 0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_ACCEL_X, 2, fc::WALK_ACCEL},
                                    {FIGHTER + OBJ_ACCEL_DEPTH, 2, fc::WALK_ACCEL},
                                    {FIGHTER + OBJ_TARGET_VEL_X, 2, 0},
                                    {FIGHTER + OBJ_TARGET_VEL_DEPTH, 2, 0}};
        const uint8_t counter = c.game_flags ? c.counter : uint8_t(c.counter + 1);
        w.push_back({FIGHTER + STATE_COUNTER, 1, counter});
        if (c.result == row::WALK && !c.moving) w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 6});
        if (c.result == row::POSE) {
            w.push_back({FIGHTER + OBJ_FRAME_INDEX, 1, c.index});
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 1});
            w.push_back({FIGHTER + OBJ_ANIM, 4, fc::ANIM_STOP});
        }
        if (c.result == row::STAND) {
            w.push_back({FIGHTER + OBJ_ANIM, 4, fc::ANIM_STAND});
            w.push_back({FIGHTER + OBJ_STATE, 1, STATE_STAND});
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 2, 1});
            w.push_back({FIGHTER + OBJ_CLASS, 1, 0});
            w.push_back({FIGHTER + OBJ_FRAME_INDEX, 1, 0});
            w.push_back({FIGHTER + OBJ_VEL_X, 4, 0});
            w.push_back({FIGHTER + OBJ_VEL_DEPTH, 4, 0});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(count(GATE), c.result == row::STAND ? 2u : 1u);
    }
}

// Request 37: the walk on stage 31 (script and counter kept, r0 = 0), else
// state 0 with the stand script in attract and demo play, state 3 with the
// second stand script in a game, through fighter_set_state.
TEST_F(CGroundTest, TheReturnToStandingTakesItsStateByStageAndPlay) {
    struct row {
        uint8_t stage, game_flags;
        bool walk;
        uint8_t state;
        uint32_t anim, r1;
    };
    const row rows[] = {
        {WALK_STAGE, 0x00, true, STATE_WALK, 0, 0},
        {WALK_STAGE, 0x01, true, STATE_WALK, 0, 0},
        {1, 0x01, false, STATE_STAND, fc::ANIM_STAND, canary(1) & ~0xFFu},
        {1, 0x00, false, STATE_RECOVER, fc::ANIM_RECOVER, STATE_RECOVER},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " flags " << int(c.game_flags));
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        EXPECT_TRUE(call(sub_108904).returned());
        if (c.walk) {
            EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_WALK},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                               {FIGHTER + OBJ_CLASS, 1, 0},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, WALK_START_TIMER}}));
            EXPECT_EQ(changed_registers(), registers{0});
            EXPECT_EQ(cpu.r[0], 0u);
            continue;
        }
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ANIM, 4, c.anim},
                                           {FIGHTER + OBJ_STATE, 1, c.state},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));
        EXPECT_EQ(changed_registers(), (registers{1, 10}));
        EXPECT_EQ(cpu.r[1], c.r1);
    }
}

// Buttons 4 and 5 together take the two-button attack only while the
// vitality is above setting_player_energy / 12 (signed: an energy of 0xF0
// gives -1, which no vitality passes; 0x90 gives -9, truncated toward 0);
// otherwise, and with button 4 alone,
// the contact scan, whose index -3 (nothing in reach) reaches request 42's
// slot and its combo chooser, which starts state 10.
TEST_F(CGroundTest, TheTwoButtonAttackNeedsVitalityAboveTheCost) {
    struct row {
        uint8_t energy, vitality, pressed;
        bool two_button;
    };
    const row rows[] = {
        {48, 4, BUTTON_4 | BUTTON_5, false}, {48, 5, BUTTON_4 | BUTTON_5, true}, {48, 5, BUTTON_4, false},
        {0xF0, 0xFF, BUTTON_4 | BUTTON_5, false}, {0x90, 13, BUTTON_4 | BUTTON_5, false},
        {0x90, 0xF7, BUTTON_4 | BUTTON_5, false}, {0x90, 0xF8, BUTTON_4 | BUTTON_5, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "energy " << int(c.energy) << " vitality " << int(c.vitality));
        SetUp();
        mox_write8(SETTING_PLAYER_ENERGY, c.energy);
        mox_write8(FIGHTER + OBJ_VITALITY, c.vitality);
        EXPECT_TRUE(frame(sub_10A623, 0, c.pressed).returned());
        EXPECT_EQ(ticked(COMBO_CHOOSER), !c.two_button);
        EXPECT_EQ(at_stop_value(FIGHTER + OBJ_STATE, 1), c.two_button ? STATE_TWO_BUTTON : 10u);
    }
}

// The two-button attack: the cost in the state parameter, sounds 236 and
// 195 queued in that order, hit sound 198, shake 8, state 5 with its script
// from frame 1 (timer 1, index 0), untouchable 255, class 0, shake timer
// and both speed pairs 0, the queued-attack bit cleared; then the frame's
// end with r0 = 0.
TEST_F(CGroundTest, TheTwoButtonAttackStartsState5) {
    mox_write16(FIGHTER + OBJ_FLAGS, 0xC000);
    mox_write8(FIGHTER + OBJ_VITALITY, 9);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 3);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x02000200);
    EXPECT_TRUE(frame(sub_10A623, 0x04, BUTTON_4 | BUTTON_5).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + STATE_PARAM, 1, 48 / 12},
                                           {SOUND_RING + 2, 1, fc::TWO_BUTTON_SOUND},
                                           {SOUND_RING + 3, 1, fc::TWO_BUTTON_VOICE},
                                           {SOUND_RING_WRITE, 1, 2},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, fc::TWO_BUTTON_HIT_SOUND},
                                           {FIGHTER + HIT_SHAKE, 1, fc::TWO_BUTTON_SHAKE},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, 0xFF},
                                           {FIGHTER + OBJ_CLASS, 1, 0},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                           {FIGHTER + OBJ_VEL_X, 4, 0},
                                           {FIGHTER + OBJ_STATE, 1, STATE_TWO_BUTTON},
                                           {FIGHTER + OBJ_ANIM, 4, fc::ANIM_TWO_BUTTON},
                                           {FIGHTER + OBJ_FLAGS, 2, 0x8000}}));
    EXPECT_EQ(at_stop_registers()[0], 0u);
    EXPECT_EQ(at_stop_registers()[1], uint32_t(STATE_TWO_BUTTON));
    EXPECT_EQ(at_stop_registers()[10], fc::ANIM_TWO_BUTTON);
    EXPECT_EQ(at_stop_registers()[13] & 0xFF, uint32_t(BUTTON_4 | BUTTON_5));
}

// The scan's index reaches the move start slot 0x10A77F + 3 x index: a
// target in reach whose forced move names the index (the throw -1, the grab
// -2 with both on the ground, moves 1 to 9); none in reach gives -3. The
// scan is given the move select table; each slot branches to its routine,
// which starts its state.
TEST_F(CGroundTest, TheScansIndexPicksTheMoveStartSlot) {
    struct row {
        bool target;
        int8_t forced;
        uint32_t slot, routine;
        uint8_t state;
    };
    const row rows[] = {{false, 0, 0x10A776, 0x109238, 10}, {true, -2, 0x10A779, 0x10917B, 29},
                        {true, -1, 0x10A77C, 0x1091A9, 30}, {true, 1, 0x10A782, 0x109288, 12},
                        {true, 5, 0x10A78E, 0x10931C, 17},  {true, 9, 0x10A79A, 0x1093DE, 21}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "forced " << int(c.forced));
        SetUp();
        if (c.target) {
            target_in_reach();
            mox_write8(TARGET + OBJ_CONTACT, 1);
            mox_write8(TARGET + OBJ_CONTACT_MOVE, uint8_t(c.forced));
        }
        inputs(0, BUTTON_4);
        watch(c.slot);
        EXPECT_TRUE(call(sub_10A623).returned());
        ASSERT_TRUE(stopped());
        const int index = int(c.slot - fc::MOVE_START_TABLE) / 3;
        EXPECT_EQ(at_stop_registers()[3], uint32_t(3 * index));
        EXPECT_EQ(at_stop_registers()[11], fc::MOVE_SELECT_TABLE);
        const auto at = std::find(trace().begin(), trace().end(), c.slot);
        ASSERT_TRUE(at != trace().end() && at + 1 != trace().end());
        EXPECT_EQ(at[1], c.routine);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), c.state);
    }
}

// fighter_drift: the x step 24; one horizontal direction gives the x target
// 256 that way and faces it, both face and go toward smaller x, none gives
// 0 and keeps the facing; r12 is left masked to the horizontal bits.
TEST_F(CGroundTest, TheDriftSteersByTheHeldHorizontalBits) {
    struct row {
        uint8_t held;
        int16_t target;
        uint8_t orient;  // from 0x09
    };
    for (const row &c : {row{0x00, 0, 0x09}, row{0x03, 0, 0x09}, row{0x05, 256, 0x01}, row{0x08, -256, 0x09},
                         row{0x0C, -256, 0x09}}) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held));
        SetUp();
        mox_write8(FIGHTER + OBJ_ORIENT, 0x09);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x1111);
        EXPECT_TRUE(frame(sub_108D24, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_ACCEL_X, 2, fc::DRIFT_ACCEL},
                                    {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(c.target)}};
        if (c.orient != 0x09) w.push_back({FIGHTER + OBJ_ORIENT, 1, c.orient});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), ((c.held & 0x03) ? registers{1, 12} : registers{1}));
        EXPECT_EQ(at_stop_registers()[1], (canary(1) & ~0xFFFFu) | uint16_t(c.target));
        EXPECT_EQ(at_stop_registers()[12], (canary(12) & ~0xFFu) | (c.held & 0x0C));
    }
}

}  // namespace
