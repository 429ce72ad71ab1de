// Fighter module D on the ground and in the jump, through the state slots,
// each frame seen where it reaches fighter_end_frame: the walk's targets,
// facing and scripts, the idle frames and the stand, the run and its ends,
// the running attack, the jumps' take-off, apex hold and landing, the air
// attack choice, the summon pose's start; the move decision on button 4;
// and the end test of the attack states. Runs that end at code still to
// come (the air attacks' entry 0x10BF65, the summoned object, the move
// start slots) are seen in a child process, which prints the fighter's
// fields at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/fighters/tests/d_fixture.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x10D40D;
constexpr uint32_t ENTER_STAND = 0x10BA8E;
constexpr uint32_t CONTACT_SCAN = 0x065C2F;
constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20;

uint32_t field(uint32_t offset, unsigned width) {
    return width == 1 ? mox_read8(FIGHTER + offset) : width == 2 ? mox_read16(FIGHTER + offset) : mox_read32(FIGHTER + offset);
}

// At the end of a run that ends: the state, frame index and timer, the
// animation, r0's and r1's low bytes and r10, the x speed and target, the
// orient, the vertical speed, the halfword +58, the hit sound, the sound
// codes queued.
void print_fields(const char *) {
    std::fprintf(stderr, "state %02X %u %u anim %06X r0 %02X r1 %02X r10 %06X x %04X %04X orient %02X vh %04X p58 %04X hit %u sounds",
                 unsigned(field(OBJ_STATE, 1)), unsigned(field(OBJ_FRAME_INDEX, 1)), unsigned(field(OBJ_FRAME_TIMER, 1)),
                 unsigned(field(OBJ_ANIM, 4)), unsigned(cpu.r[0] & 0xFF), unsigned(cpu.r[1] & 0xFF), unsigned(cpu.r[10]),
                 unsigned(field(OBJ_VEL_X, 2)), unsigned(field(OBJ_TARGET_VEL_X, 2)), unsigned(field(OBJ_ORIENT, 1)),
                 unsigned(field(OBJ_VEL_HEIGHT, 2)), unsigned(field(STATE_PARAM, 2)), unsigned(field(OBJ_HIT_SOUND, 1)));
    for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) std::fprintf(stderr, " %u", unsigned(mox_read8(kernel::SOUND_RING_CODES + k)));
    std::fprintf(stderr, "\n");
}

class DGroundTest : public DFighterTest {
  protected:
    void SetUp() override {
        DFighterTest::SetUp();
        in_state(STATE_STAND, d::ANIM_STAND);
        mox_write8(FIGHTER + OBJ_CLASS, 0);
    }
    static void in_state(uint8_t state, uint32_t anim) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
    }
    // A handler's frame to its end.
    guest_test::call_result frame(uint8_t state, uint8_t held, uint8_t pressed) {
        return handler(state, held, pressed, END_FRAME);
    }
    uint32_t at_end(uint32_t offset, unsigned width) const { return at_stop_value(FIGHTER + offset, width); }
    // A handler's frame in a child process that prints the fighter's fields
    // at its end.
    guest_test::fatal_result ending(uint8_t state, uint8_t held, uint8_t pressed) {
        return guest_test::fatal_run([this, state, held, pressed] {
            program_fatal_end = print_fields;
            handler(state, held, pressed);
        });
    }
    // The fighter in the air at height h above its ground.
    static void in_the_air(int h) {
        mox_write8(FIGHTER + OBJ_CONTACT, 0);
        mox_write16(FIGHTER + OBJ_GROUND, 0x1000);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(0x1000 - h));
    }
};

// ---- the stand entries, the gate and the order of the buttons

// fighter_enter_stand from any state: frame timer 1 with the state counter
// 0, the action and request bytes, class and frame index 0, the speeds and
// their targets 0, state 0 with the stand script, whose handler ends the
// frame with nothing held; the entry before it also clears the untouchable
// count.
TEST_F(DGroundTest, TheStandEntriesClearTheRequestsAndSpeeds) {
    for (const uint32_t entry : {0x10BA8Eu, 0x10BA89u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        SetUp();
        in_state(STATE_RUN, d::ANIM_RUN);
        mox_write8(FIGHTER + STATE_COUNTER, 0x33);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write16(FIGHTER + OBJ_ACTION, 0x2425);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 50);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x03800380);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01300130);
        frame_registers();
        v60_set8(cpu.r[12], 0xF0);
        v60_set8(cpu.r[13], 0);
        watch(END_FRAME);
        static uint32_t at;
        at = entry;
        EXPECT_TRUE(call([] { d::block_10BA8E(at); }).returned());
        std::vector<ram_write> w = {{FIGHTER + OBJ_FRAME_TIMER, 2, 1},   {FIGHTER + OBJ_ACTION, 2, 0},
                                    {FIGHTER + OBJ_CLASS, 1, 0},         {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                    {FIGHTER + OBJ_VEL_X, 4, 0},         {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                    {FIGHTER + OBJ_ANIM, 4, d::ANIM_STAND}, {FIGHTER + OBJ_STATE, 1, STATE_STAND}};
        if (entry == 0x10BA89) w.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, 0});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), registers{12});
    }
}

// The special gate comes first in the stand, walk, run and the jump's
// crouch (its yes enters fighter_special_start, whose screen-wide attack
// start runs on to character 1's sequence, still to come); then button
// 4 before button 5: both together in states 0 and 1 are the move decision
// (with vitality 40 the two-button attack), never the jump; in the run
// button 4 is the running attack; in the crouch the move decision.
TEST_F(DGroundTest, TheGateAndButton4ComeBeforeTheJump) {
    struct row {
        uint8_t state, index, pressed;
        uint32_t set_up;  // the special's start: effect_slot_1's handler (character 1's strikes); 0: the frame ends
        uint8_t state_after;
    };
    const row rows[] = {
        {STATE_STAND, 0, 0x70, 0x11D210, 0},      {STATE_WALK, 0, 0x40, 0x11D210, 0},
        {STATE_RUN, 0, 0x40, 0x11D210, 0},        {STATE_STAND_JUMP, 0, 0x40, 0x11D210, 0},
        {STATE_STAND, 0, 0x30, 0, STATE_TWO_BUTTON}, {STATE_WALK, 0, 0x30, 0, STATE_TWO_BUTTON},
        {STATE_RUN, 0, 0x30, 0, STATE_RUN_ATTACK},  {STATE_STAND_JUMP, 0, 0x10, 0, 10},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " pressed " << int(c.pressed));
        SetUp();
        in_state(c.state, c.state == STATE_STAND_JUMP ? d::ANIM_JUMP : d::ANIM_WALK);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
        if (c.set_up) {
            handler(c.state, 0, c.pressed);
            EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), c.set_up);
        } else {
            EXPECT_TRUE(frame(c.state, 0, c.pressed).returned());
            EXPECT_EQ(at_end(OBJ_STATE, 1), c.state_after);
        }
    }
}

// ---- the walk

// fighter_walk by the held directions, through the walk handler: the speed
// targets, the steps, orient bit 0 (the script) and bit 3 (the facing; bit 3
// wins over bit 2, bit 0 over bit 1, depth alone keeps the facing), the
// script or, with enemies registered, the long 6 bytes before it.
TEST_F(DGroundTest, TheWalkTargetsFacingAndScriptsByTheHeldDirections) {
    struct row {
        uint8_t held, enemies;
        uint16_t target_x, target_depth, step;
        uint8_t orient;
        uint32_t anim;
    };
    const uint16_t x = 384, z = 304, g = 196;
    const row rows[] = {
        {0x04, 0, x, 0, 128, 0x41, d::ANIM_WALK},
        {0x08, 0, uint16_t(-x), 0, 128, 0x49, d::ANIM_WALK},
        {0x0C, 0, uint16_t(-x), 0, 128, 0x49, d::ANIM_WALK},
        {0x01, 0, 0, z, 128, 0x49, d::ANIM_WALK},
        {0x02, 0, 0, uint16_t(-z), 128, 0x48, d::ANIM_WALK_NEAR},
        {0x03, 0, 0, z, 128, 0x49, d::ANIM_WALK},
        {0x05, 0, g, g, 96, 0x41, d::ANIM_WALK},
        {0x0A, 0, uint16_t(-g), uint16_t(-g), 96, 0x48, d::ANIM_WALK_NEAR},
        {0x04, 0x13, x, 0, 128, 0x41, 0x10D7E6},
        {0x0A, 0x21, uint16_t(-g), uint16_t(-g), 96, 0x48, 0x10D85A},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " enemies " << int(c.enemies));
        SetUp();
        in_state(STATE_WALK, d::ANIM_STAND);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x48);
        mox_write8(FIGHTER + STATE_COUNTER, 7);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(ENEMY_COUNT, c.enemies);
        EXPECT_TRUE(frame(STATE_WALK, uint8_t(0xF0 | c.held), 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), c.target_x);
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_DEPTH, 2), c.target_depth);
        EXPECT_EQ(at_end(OBJ_ACCEL_X, 2), c.step);
        EXPECT_EQ(at_end(OBJ_ACCEL_DEPTH, 2), c.step);
        EXPECT_EQ(at_end(OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_end(STATE_COUNTER, 1), 0u);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 2u);  // the walk cycle goes on
        EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_WALK);
        EXPECT_EQ(at_stop_registers()[12] & 0xFF, c.held);
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 12}));
    }
}

// Nothing held in state 1: the targets 0; the walk script runs on while a
// speed is left, else its frame is held; the idle count: from 20 the idle
// script at frame 0 (frame n + 1 with n enemies) and timer 1, at 26 the
// stand; with game_flags bit 7 (the automatic walk) the count stands still.
TEST_F(DGroundTest, TheIdleCountOfTheWalkStandsAt26) {
    struct row {
        uint8_t count, enemies, game_flags;
        uint32_t vel_x;
        uint8_t count_after, state, index, timer;
        uint32_t anim;
    };
    const row rows[] = {
        {18, 0, 0, 0, 19, STATE_WALK, 2, 6, 0},                   // held frame: timer + 1
        {18, 0, 0, 0x00400040, 19, STATE_WALK, 2, 5, 0},          // still moving
        {19, 0, 0, 0, 20, STATE_WALK, 0, 1, d::ANIM_IDLE},
        {24, 0x23, 0, 0, 25, STATE_WALK, 4, 1, d::ANIM_IDLE},
        {25, 0, 0, 0, 0, STATE_STAND, 0, 1, d::ANIM_STAND},
        {25, 0, 0x80, 0, 25, STATE_WALK, 2, 6, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "count " << int(c.count) << " enemies " << int(c.enemies));
        SetUp();
        in_state(STATE_WALK, d::ANIM_WALK);
        mox_write8(FIGHTER + STATE_COUNTER, c.count);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
        mox_write32(FIGHTER + OBJ_VEL_X, c.vel_x);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00200000);  // a target, no speed
        mox_write8(ENEMY_COUNT, c.enemies);
        mox_write8(GAME_FLAGS, c.game_flags);
        EXPECT_TRUE(frame(STATE_WALK, 0xF0, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_end(STATE_COUNTER, 1), c.count_after);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), c.index);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), c.timer);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), c.anim ? c.anim : d::ANIM_WALK);
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_DEPTH, 2), 0u);
        EXPECT_EQ(ticked(ENTER_STAND), c.state == STATE_STAND);
    }
}

// ---- the run and the running attack

// A double tap in state 1 starts the run (the tap taken, the depth speed 0,
// the run script), whose handler runs -+896 with the step 128 on one
// horizontal bit; both or none walk again with 0x10D7C8; a wall, or scene
// mode 8 with the whole held byte 9, stands.
TEST_F(DGroundTest, TheRunStartsOnADoubleTapAndEndsAtWalls) {
    in_state(STATE_WALK, d::ANIM_WALK);
    mox_write8(CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01800100);
    mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00800080);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
    EXPECT_TRUE(frame(STATE_WALK, 0x04, 0).returned());
    EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_RUN);
    EXPECT_EQ(at_stop_value(CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1), 0u);
    EXPECT_EQ(at_end(OBJ_VEL_DEPTH, 4), 0u);
    EXPECT_EQ(at_end(OBJ_VEL_X, 2), 0x0100u);  // the x speed goes on
    EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), 896);
    EXPECT_EQ(at_end(OBJ_ACCEL_X, 2), 128);
    EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_RUN);
    EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 0u);
    EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);

    struct row {
        uint8_t held, contact, scene_mode;
        uint8_t state;
        uint16_t target_x;
        uint8_t orient;
        bool stands;
    };
    const row rows[] = {
        {0x08, 1, 0, STATE_RUN, uint16_t(-896), 0x08, false},
        {0x04, 1, 0, STATE_RUN, 896, 0x00, false},
        {0x0C, 1, 0, STATE_WALK, uint16_t(-384), 0x09, false},
        {0x00, 1, 0, STATE_WALK, 0, 0x08, false},
        {0x00, 1 | 4, 0, STATE_STAND, 0, 0x08, true},
        {0x00, 1 | 8, 0, STATE_STAND, 0, 0x08, true},
        {0x09, 1, 8, STATE_WALK, uint16_t(-196), 0x09, true},
        {0x09, 1, 7, STATE_RUN, uint16_t(-896), 0x08, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " contact " << int(c.contact));
        SetUp();
        in_state(STATE_RUN, d::ANIM_RUN);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(objects::ACTOR_SCENE_MODE, c.scene_mode);
        EXPECT_TRUE(frame(STATE_RUN, c.held, 0).returned());
        EXPECT_EQ(at_end(OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), c.target_x);
        EXPECT_EQ(at_end(OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(ticked(ENTER_STAND), c.stands);
        if (c.state == STATE_WALK && !c.stands) {
            EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_WALK);
        }
    }
}

// Button 4 in the run starts the running attack (button 5 with it too):
// state 4, the hop -896, sound 236, hit sound 178, off the ground, the x
// speed kept; in the air a connect (+57) or a wall stops the x speed and
// its target; landed it walks on in its facing in the same frame.
TEST_F(DGroundTest, TheRunningAttackHopsAndWalksOnWhenLanded) {
    for (const uint8_t pressed : {BUTTON_4, uint8_t(BUTTON_4 | BUTTON_5)}) {
        SCOPED_TRACE(int(pressed));
        SetUp();
        in_state(STATE_RUN, d::ANIM_RUN);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x03800300);
        mox_write8(FIGHTER + STATE_COUNTER, 4);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        EXPECT_TRUE(frame(STATE_RUN, 0x04, pressed).returned());
        EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_RUN_ATTACK);
        EXPECT_EQ(at_end(OBJ_VEL_HEIGHT, 2), 0xFC80);
        EXPECT_EQ(at_end(STATE_COUNTER, 1), 0u);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_end(OBJ_HIT_SOUND, 1), 178);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_RUN_ATTACK);
        EXPECT_EQ(at_end(OBJ_CONTACT, 1), 0u);
        EXPECT_EQ(at_end(OBJ_VEL_X, 4), 0x03800300u);
        EXPECT_EQ(at_stop_value(kernel::SOUND_RING_CODES, 1), 236);
        EXPECT_EQ(at_stop_value(SOUND_RING_WRITE, 1), 1u);
    }
    struct row {
        uint8_t contact, counter, orient;
        uint8_t state;
        uint32_t vel_x;
        uint16_t target_x;
    };
    const row rows[] = {
        {0, 0, 0, STATE_RUN_ATTACK, 0x03800300, 0x0380},
        {0, 1, 0, STATE_RUN_ATTACK, 0, 0},
        {4, 0, 0, STATE_RUN_ATTACK, 0, 0},
        {8, 0, 0, STATE_RUN_ATTACK, 0, 0},
        {1, 0, 0, STATE_WALK, 0x03800300, 384},
        {1, 1, 8, STATE_WALK, 0x03800300, uint16_t(-384)},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "contact " << int(c.contact) << " counter " << int(c.counter));
        SetUp();
        in_state(STATE_RUN_ATTACK, d::ANIM_RUN_ATTACK);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + STATE_COUNTER, c.counter);
        mox_write8(FIGHTER + OBJ_ORIENT, c.orient);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x03800300);
        EXPECT_TRUE(frame(STATE_RUN_ATTACK, 0x01, BUTTON_4).returned());
        EXPECT_EQ(at_end(OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_end(OBJ_VEL_X, 2), c.vel_x & 0xFFFF);
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), c.target_x);
        if (c.state == STATE_WALK) {
            EXPECT_EQ(at_stop_registers()[13] & 0xFF, 0u);
        }
    }
}

// ---- the jumps

// Button 5 on the ground jumps from states 0 and 1 (state 24) and from the
// run (state 25): the jump script from frame 0, the x and depth speeds 0;
// in the air it does not, and button 4 with it goes to the move decision.
TEST_F(DGroundTest, TheJumpStartsFromTheGround) {
    struct row {
        uint8_t state, contact, pressed;
        uint8_t state_after;
    };
    const row rows[] = {
        {STATE_STAND, 1, BUTTON_5, STATE_STAND_JUMP},
        {STATE_WALK, 1, BUTTON_5, STATE_STAND_JUMP},
        {STATE_RUN, 1, BUTTON_5, STATE_RUN_JUMP},
        {STATE_STAND, 0, BUTTON_5, STATE_STAND},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " contact " << int(c.contact));
        SetUp();
        in_state(c.state, d::ANIM_WALK);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00800080);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        EXPECT_TRUE(frame(c.state, 0, c.pressed).returned());
        EXPECT_EQ(at_end(OBJ_STATE, 1), c.state_after);
        if (c.state_after != c.state) {
            EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_JUMP);
            EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 0u);
            EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
            EXPECT_EQ(at_end(OBJ_VEL_X, 4), 0u);
            EXPECT_EQ(at_end(OBJ_VEL_DEPTH, 4), 0u);
        }
    }
}

// The jumps' handler by frame: frame 0 at timer 2 stands; 1 and 2 wait; at 3
// the take-off (-1536 in state 24, -2048 in 25) with the x speed -+256 only
// while a horizontal bit is held; later on the ground the landing (frame 6,
// timer 1, state 24, x speed 0); frame 5 in the air held (timer 255) while
// falling, not while rising; the air steering with the x step 24.
TEST_F(DGroundTest, TheJumpsTakeOffHoldTheApexAndLand) {
    struct row {
        const char *name;
        uint8_t state, index, timer, contact, held;
        uint16_t vel_height;
        uint8_t state_after, index_after, timer_after;
        uint16_t vel_height_after, vel_x, target_x;
        uint8_t orient;
    };
    const uint16_t up = 0xFA00, run_up = 0xF800, s = 256;
    const row rows[] = {
        {"end", 24, 0, 2, 1, 0, 0, STATE_STAND, 0, 1, 0, 0, 0, 0x48},
        {"crouch", 24, 1, 3, 1, 0x08, 0, 24, 1, 3, 0, 0x0040, 0x0080, 0x48},
        {"take-off", 24, 3, 4, 1, 0, 0, 24, 3, 4, up, 0x0040, 0x0080, 0x48},
        {"take-off right", 24, 3, 4, 1, 0x04, 0, 24, 3, 4, up, s, s, 0x40},
        {"run take-off left", 25, 3, 4, 1, 0x0C, 0, 25, 3, 4, run_up, uint16_t(-s), uint16_t(-s), 0x48},
        {"landing", 25, 4, 9, 1, 0x04, 0x0100, 24, 6, 1, 0x0100, 0, 0, 0x48},
        {"apex falling", 24, 5, 3, 0, 0, 0x0000, 24, 5, 255, 0x0000, 0x0040, 0, 0x48},
        {"apex rising", 24, 5, 3, 0, 0x04, 0xFFFF, 24, 5, 1, 0xFFFF, 0x0040, s, 0x40},
        {"rising", 24, 4, 3, 0, 0x08, 0xF000, 24, 4, 3, 0xF000, 0x0040, uint16_t(-s), 0x48},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        in_state(c.state, d::ANIM_JUMP);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x48);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00800040);
        EXPECT_TRUE(frame(c.state, c.held, 0).returned());
        EXPECT_EQ(at_end(OBJ_STATE, 1), c.state_after);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), c.index_after);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), c.timer_after);
        EXPECT_EQ(at_end(OBJ_VEL_HEIGHT, 2), c.vel_height_after);
        EXPECT_EQ(at_end(OBJ_VEL_X, 2), c.vel_x);
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), c.target_x);
        EXPECT_EQ(at_end(OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), c.state_after == STATE_STAND ? d::ANIM_STAND : d::ANIM_JUMP);
        if (c.contact == 0 && c.index > 3) {
            EXPECT_EQ(at_end(OBJ_ACCEL_X, 2), 24);
        }
    }
}

// Button 4 in the air by the height above the ground h: below 64 the plain
// air attack (sound 190, hit sound 178, +59 0); from 64 with a horizontal
// bit held the air dash (-+960 with the facing, falling at 96, +58 = 0x0100,
// sound 236, hit sound 249), also at 80 or more (a negative h counts so)
// unless held bit 0 asks for the plain one; button 5 the jump-button air
// attack, from frame 2 when state 7 runs already. Each is seen where it
// enters the air attack state at 0x10BF65.
TEST_F(DGroundTest, TheAirAttackChoiceByHeightAndDirection) {
    // The fields print_fields prints, at the entry of the air attack state.
    const auto at_entry = [this] {
        const uint32_t *r = at_stop_registers();
        char text[200];
        std::snprintf(text, sizeof text,
                      "state %02X %u %u anim %06X r0 %02X r1 %02X r10 %06X x %04X %04X orient %02X vh %04X p58 %04X hit %u sounds",
                      unsigned(at_end(OBJ_STATE, 1)), unsigned(at_end(OBJ_FRAME_INDEX, 1)),
                      unsigned(at_end(OBJ_FRAME_TIMER, 1)), unsigned(at_end(OBJ_ANIM, 4)), unsigned(r[0] & 0xFF),
                      unsigned(r[1] & 0xFF), unsigned(r[10]), unsigned(at_end(OBJ_VEL_X, 2)),
                      unsigned(at_end(OBJ_TARGET_VEL_X, 2)), unsigned(at_end(OBJ_ORIENT, 1)),
                      unsigned(at_end(OBJ_VEL_HEIGHT, 2)), unsigned(at_end(STATE_PARAM, 2)),
                      unsigned(at_end(OBJ_HIT_SOUND, 1)));
        std::string line = text;
        for (uint32_t k = 0; k < at_stop_value(SOUND_RING_WRITE, 1); k++)
            line += " " + std::to_string(at_stop_value(kernel::SOUND_RING_CODES + k, 1));
        return line + "\n";
    };
    const auto line = [](uint8_t state, uint8_t r0, uint8_t r1, uint32_t r10, uint16_t vx, uint16_t tx, uint8_t orient,
                         uint16_t vh, uint16_t p58, unsigned hit, unsigned sound) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "state %02X 5 3 anim %06X r0 %02X r1 %02X r10 %06X x %04X %04X orient %02X vh %04X p58 %04X hit %u sounds %u\n",
                      unsigned(state), unsigned(d::ANIM_JUMP), unsigned(r0), unsigned(r1), unsigned(r10), unsigned(vx),
                      unsigned(tx), unsigned(orient), unsigned(vh), unsigned(p58), hit, sound);
        return std::string(text);
    };
    const uint16_t dash = 960;
    const std::string plain_no_59 = line(24, STATE_AIR_ATTACK, 0, d::ANIM_AIR_ATTACK, 0x0040, 0x0080, 0x48, 0x0200,
                                         0x0007, 178, 190);
    struct row {
        int h;
        uint8_t held, pressed;
        std::string fields;
    };
    const row rows[] = {
        {63, 0x04, BUTTON_4, plain_no_59},
        {64, 0x00, BUTTON_4, plain_no_59},
        {64, 0x04, BUTTON_4, line(24, STATE_AIR_ATTACK, 0, d::ANIM_AIR_DASH, dash, dash, 0x40, 96, 0x0100,
                                  249, 236)},
        {79, 0x09, BUTTON_4, line(24, STATE_AIR_ATTACK, 0, d::ANIM_AIR_DASH, uint16_t(-dash), uint16_t(-dash), 0x48,
                                  96, 0x0100, 249, 236)},
        {80, 0x05, BUTTON_4, plain_no_59},
        {80, 0x06, BUTTON_4, line(24, STATE_AIR_ATTACK, 0, d::ANIM_AIR_DASH, dash, dash, 0x40, 96, 0x0100,
                                  249, 236)},
        {-1, 0x05, BUTTON_4, plain_no_59},
        {-1, 0x04, BUTTON_4, line(24, STATE_AIR_ATTACK, 0, d::ANIM_AIR_DASH, dash, dash, 0x40, 96, 0x0100,
                                  249, 236)},
        {70, 0x04, BUTTON_5, line(24, STATE_AIR_JUMP_ATTACK, 0, d::ANIM_AIR_JUMP_ATTACK, 0x0040, 0x0080, 0x48, 0x0200,
                                  0x0007, 249, 236)},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " held " << int(c.held) << " pressed " << int(c.pressed));
        SetUp();
        in_state(STATE_STAND_JUMP, d::ANIM_JUMP);
        in_the_air(c.h);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 5);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x48);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0200);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00800040);
        mox_write16(FIGHTER + STATE_PARAM, 0x0707);
        handler(STATE_STAND_JUMP, c.held, c.pressed, d::ENTER_AIR_ATTACK);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_entry(), c.fields);
    }
    // A second button 5 while state 7 runs: frame 2 (state 7's handler
    // enters here).
    SetUp();
    in_state(STATE_AIR_JUMP_ATTACK, d::ANIM_AIR_JUMP_ATTACK);
    frame_registers();
    watch(d::ENTER_AIR_ATTACK);
    call([] { d::block_10BA8E(0x10BF39); });
    ASSERT_TRUE(stopped());
    EXPECT_NE(at_entry().find("state 07"), std::string::npos) << at_entry();
    EXPECT_NE(at_entry().find("r0 07 r1 02 r10 10D970"), std::string::npos) << at_entry();
}

// ---- the summon pose, the move decision and the attack states' end

// The stand with nothing pressed or held and summon phase 2: phase 3, out of
// contact, the requests and speeds 0, state 67 with 0x10E614, then the
// summoned object and the pose's handler; any other phase lets the stand
// run on.
TEST_F(DGroundTest, TheSummonPoseStartsFromTheStandAtPhase2) {
    mox_write8(d::SUMMON_PHASE, 3);
    EXPECT_TRUE(frame(STATE_STAND, 0xF0, 0).returned());
    EXPECT_EQ(at_stop_changes(), changes{});

    SetUp();
    mox_write8(d::SUMMON_PHASE, 2);
    mox_write16(FIGHTER + OBJ_ACTION, 0x2324);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write8(FIGHTER + STATE_COUNTER, 5);
    EXPECT_TRUE(handler(STATE_STAND, 0xF0, 0, 0x08FBD6).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_value(d::SUMMON_PHASE, 1), 3u);
    EXPECT_EQ(at_end(STATE_COUNTER, 1), 0u);
    EXPECT_EQ(at_end(OBJ_CLASS, 1), 0xFFu);
    EXPECT_EQ(at_end(OBJ_ACTION, 2), 0u);
    EXPECT_EQ(at_end(OBJ_VEL_X, 4), 0u);
    EXPECT_EQ(at_end(OBJ_STATE, 1), d::STATE_SUMMON);
    EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 0u);
    EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
    EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_SUMMON);
    // Then the summon pose's handler ends the frame.
    EXPECT_EQ(entered({0x08FBD6, 0x10BB31, END_FRAME}), (std::vector<uint32_t>{0x08FBD6, 0x10BB31, END_FRAME}));
}

// fighter_choose_move: buttons 4 and 5 newly pressed with energy 48 (cost
// 4): vitality 5 starts the two-button attack (the cost in +58, sound 206,
// hit sound 178, untouchable 0xFF, state 5 from frame 0, the hit stop
// kept, flags bit 14 cleared); vitality 4, or button 4 alone, asks the
// contact scan with r11 = the move select table and jumps to the move start
// slot 0x10D6E9 + 3 x index: nothing in reach -3 (request 42's slot), the
// target in reach the index the scan chose.
TEST_F(DGroundTest, TheMoveDecisionTakesTheTwoButtonAttackOrTheScansMove) {
    mox_write8(FIGHTER + OBJ_VITALITY, 5);
    mox_write8(FIGHTER + HIT_SHAKE, 0x8C);
    mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
    mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 6);
    EXPECT_TRUE(frame(STATE_STAND, 0, BUTTON_4 | BUTTON_5).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + STATE_PARAM, 1, 4},
                                           {SOUND_RING + 2, 1, 206},
                                           {SOUND_RING_WRITE, 1, 1},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, 178},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, 0xFF},
                                           {FIGHTER + OBJ_CLASS, 1, 0},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                           {FIGHTER + OBJ_VEL_X, 4, 0},
                                           {FIGHTER + OBJ_STATE, 1, STATE_TWO_BUTTON},
                                           {FIGHTER + OBJ_ANIM, 4, d::ANIM_TWO_BUTTON},
                                           {FIGHTER + OBJ_FLAGS, 2, 0x8300}}));

    struct row {
        uint8_t vitality, pressed;
        bool target;
    };
    const row rows[] = {{4, BUTTON_4 | BUTTON_5, false}, {200, BUTTON_4, false}, {4, BUTTON_4 | BUTTON_5, true}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "vitality " << int(c.vitality) << " target " << c.target);
        SetUp();
        mox_write8(FIGHTER + OBJ_VITALITY, c.vitality);
        if (c.target) {
            target_in_reach();
            mox_write16(TARGET + OBJ_GROUND, 0x1000);
            mox_write8(TARGET + OBJ_CONTACT, 1);
        }
        // At the jump into the move start table: r3, r11, r13 and whether the
        // slot r3 names was reached, printed at the run's end, fatal or not.
        static decltype(this) self;
        self = this;
        const guest_test::fatal_result r = guest_test::fatal_run([this, c] {
            static const auto print = [](const char *) {
                const uint32_t *g = self->at_stop_registers();
                std::fprintf(stderr, "r3 %08X r11 %06X r13 %02X slot %d\n", unsigned(g[3]), unsigned(g[11]),
                             unsigned(g[13] & 0xFF), int(self->ticked(d::MOVE_START_TABLE + g[3])));
            };
            program_fatal_end = print;
            handler(STATE_STAND, 0, c.pressed, 0x10C0C2);
            print(nullptr);
        });
        unsigned r3 = 0, r11 = 0, r13 = 0;
        int slot = 0;
        const size_t at = r.error_output.find("r3 ");
        ASSERT_NE(at, std::string::npos) << r.error_output;
        ASSERT_EQ(std::sscanf(r.error_output.c_str() + at, "r3 %x r11 %x r13 %x slot %d", &r3, &r11, &r13, &slot), 4);
        EXPECT_EQ(slot, 1);
        EXPECT_EQ(r11, d::MOVE_SELECT_TABLE);
        EXPECT_EQ(r13, c.pressed & 0x30u);
        if (c.target) {
            EXPECT_NE(r3, uint32_t(-9));
            EXPECT_EQ(int32_t(r3) % 3, 0);
        } else {
            EXPECT_EQ(r3, uint32_t(-9));  // nothing in reach: index -3, request 42's slot 0x10D6E0
        }
    }
}

// The end test through the slots: states 3 and 30 clear flags bits 9 and 8,
// 15-18 and 20 bit 8, 29 neither; at frame index 0 with timer 2 the stand
// in this frame, else the frame ends.
TEST_F(DGroundTest, TheAttackStatesEndTestStandsWhenTheAnimationHasRunOut) {
    struct row {
        uint8_t state;
        uint16_t flags_after;
    };
    const row rows[] = {{3, 0x8000}, {30, 0x8000}, {15, 0x8200}, {16, 0x8200}, {17, 0x8200},
                        {18, 0x8200}, {20, 0x8200}, {29, 0x8300}};
    for (const row &c : rows)
        for (const uint16_t index_timer : {0x0002, 0x0001, 0x0003, 0x0102}) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " index/timer " << std::hex << index_timer);
            SetUp();
            in_state(c.state, d::ANIM_RECOVER);
            mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
            mox_write8(FIGHTER + OBJ_FRAME_INDEX, uint8_t(index_timer >> 8));
            mox_write8(FIGHTER + OBJ_FRAME_TIMER, uint8_t(index_timer));
            EXPECT_TRUE(frame(c.state, 0, 0).returned());
            const bool stands = index_timer == 0x0002;
            EXPECT_EQ(ticked(ENTER_STAND), stands);
            EXPECT_EQ(at_end(OBJ_STATE, 1), stands ? STATE_STAND : c.state);
            EXPECT_EQ(at_end(OBJ_FLAGS, 2), c.flags_after);
        }
}

}  // namespace
