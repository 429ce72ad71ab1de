// Fighter module E on the ground and in the jump, through the state slots
// over the real frame's end, each frame seen where it reaches
// fighter_end_frame: the stand entry and the stand state, the walk's
// targets, facing and scripts, its idle stance, the run on a double tap and
// its ends, the run attack, the jumps' take-off, hold, landing and steering.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_handler_test.h"
#include "runtime/kit.h"

V60_EXTERN(sub_110494);
V60_EXTERN(sub_110497);
V60_EXTERN(sub_11049A);
V60_EXTERN(sub_1104A0);
V60_EXTERN(sub_1104DC);
V60_EXTERN(sub_1104DF);
V60_EXTERN(sub_10EC46);

namespace {

using namespace fighters_e_test;
using guest_test::registers;

constexpr uint32_t WALK_START = 0x10E936, RUN_ENTRY = 0x10EA7F, RUN_ATTACK_ENTRY = 0x10EB2B, RUN_JUMP = 0x10EB9C,
                   STAND_JUMP = 0x10EBA4, LANDING = 0x10EC79, JUMP_TAIL = 0x10ECA8, AIR_ATTACK = 0x10ECB4,
                   AIR_ATTACK_2 = 0x10ED46;
constexpr uint32_t ALTERNATIVE_WALK = 0x1106E2, ALTERNATIVE_WALK_NEAR = 0x110756;  // the set's

void stand_entry() { e::block_10E8CD(0x10E8D2); }
void untouchable_stand_entry() { e::block_10E8CD(0x10E8CD); }

class GroundTest : public EHandlerTest {
  protected:
    void SetUp() override {
        EHandlerTest::SetUp();
        pose(0, e::ANIM_STAND, 1, 5);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x02);
    }
};

// ---- standing

TEST_F(GroundTest, TheStandEntrySetsState0AndClearsTheRequestsAndSpeeds) {
    for (v60_code entry : {&stand_entry, &untouchable_stand_entry}) {
        SetUp();
        pose(2, e::ANIM_RUN, 2, 7);
        mox_write8(FIGHTER + STATE_COUNTER, 0x33);
        mox_write16(FIGHTER + OBJ_ACTION, 0x2425);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0x50);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04800480);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01600160);
        EXPECT_TRUE(handler(entry, 0, 0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{FIGHTER + OBJ_ANIM, 4, e::ANIM_STAND}, {FIGHTER + OBJ_STATE, 1, 0},
                                         {FIGHTER + OBJ_FRAME_TIMER, 2, 1},      {FIGHTER + OBJ_ACTION, 2, 0},
                                         {FIGHTER + OBJ_CLASS, 1, 0},            {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                         {FIGHTER + OBJ_VEL_X, 4, 0},            {FIGHTER + OBJ_VEL_DEPTH, 4, 0}};
        if (entry == &untouchable_stand_entry) writes.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, 0});
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(at_stop_changed_registers(), registers{});
        // The stand handler ran in the same frame: the gate once, no walk.
        EXPECT_EQ(count(E_GATE), 1u);
        EXPECT_FALSE(ticked(WALK_START));
    }
}

// Button 1 goes to the move selection (tested first), button 2 on the
// ground to the standing jump, a direction to the walk; the jump button in
// the air goes on to the direction test.
TEST_F(GroundTest, TheStandAndWalkHandlersRouteTheirButtons) {
    struct row {
        v60_code slot;
        uint8_t state, held, pressed, contact;
        uint32_t to;
    };
    const row rows[] = {
        {sub_110494, 0, 0, E_BUTTON_1 | E_BUTTON_2, 1, E_MOVE_SELECTION},
        {sub_110494, 0, 0, E_BUTTON_2, 1, STAND_JUMP},
        {sub_110494, 0, E_RIGHT, E_BUTTON_2, 0, WALK_START},
        {sub_110497, 1, 0, E_BUTTON_1 | E_BUTTON_2, 1, E_MOVE_SELECTION},
        {sub_110497, 1, 0, E_BUTTON_2, 1, STAND_JUMP},
        {sub_110497, 1, E_RIGHT, E_BUTTON_2, 0, 0x10E9C9},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << std::hex << " pressed " << int(c.pressed)
                                        << " contact " << int(c.contact));
        SetUp();
        pose(c.state, e::ANIM_WALK, 1, 5);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        EXPECT_TRUE(handler(c.slot, c.held, c.pressed, c.to).returned() || c.to == E_MOVE_SELECTION);
        ASSERT_TRUE(stopped());
        const std::vector<ram_write> accels = {{FIGHTER + OBJ_ACCEL_X, 2, 128}, {FIGHTER + OBJ_ACCEL_DEPTH, 2, 128}};
        EXPECT_EQ(at_stop_changes(), c.to == 0x10E9C9 ? expected(accels) : changes{});
        for (uint32_t other : {E_MOVE_SELECTION, STAND_JUMP, WALK_START, 0x10E9C9u}) {
            if (other != c.to) {
                EXPECT_FALSE(ticked_before(other, c.to)) << std::hex << other;
            }
        }
    }
}

// A direction pressed while standing is a walking step in that frame: state
// 1 with frame timer 4, the walk's targets, steps, facing and script (the
// alternative while enemies are registered).
TEST_F(GroundTest, ADirectionWalksInThePressingFrame) {
    struct row {
        uint8_t held, enemies;
        int16_t target_x, target_depth;
        uint8_t orient;
        uint32_t anim;
    };
    const row rows[] = {
        {E_LEFT | E_DOWN, 0, -352, 352, 0x0B, e::ANIM_WALK},
        {E_RIGHT | E_UP, 0, 352, -352, 0x02, e::ANIM_WALK_NEAR},
        {E_RIGHT, 0, 608, 0, 0x03, e::ANIM_WALK},
        {E_LEFT | E_RIGHT, 0x11, -608, 0, 0x0B, ALTERNATIVE_WALK},
        {E_DOWN, 0, 0, 416, 0x03, e::ANIM_WALK},
        {E_UP, 0x03, 0, -416, 0x02, ALTERNATIVE_WALK_NEAR},
        {E_UP | E_DOWN, 0, 0, 416, 0x03, e::ANIM_WALK},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << "held " << int(c.held) << " enemies " << int(c.enemies));
        SetUp();
        mox_write8(ENEMY_COUNT, c.enemies);
        mox_write8(FIGHTER + STATE_COUNTER, 9);
        EXPECT_TRUE(handler(sub_110494, c.held | 0x40, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_STATE), 1u);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), 4u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(f8(STATE_COUNTER), 0u);
        EXPECT_EQ(int16_t(f16(OBJ_TARGET_VEL_X)), c.target_x);
        EXPECT_EQ(int16_t(f16(OBJ_TARGET_VEL_DEPTH)), c.target_depth);
        EXPECT_EQ(f16(OBJ_ACCEL_X), 128u);
        EXPECT_EQ(f16(OBJ_ACCEL_DEPTH), 128u);
        EXPECT_EQ(f8(OBJ_ORIENT), c.orient);
        EXPECT_EQ(f32(OBJ_ANIM), c.anim);
        EXPECT_EQ(f16(OBJ_VEL_X), 0u);  // the speeds follow in the motion steps
        // r12 masked to the directions in place, r0 the walk's scratch.
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 12}));
        EXPECT_EQ(at_stop_registers()[12], (e_canary(12) & ~0xFFu) | c.held);
    }
}

// No direction while walking: 19 frames only slow down, frames 20-25 show
// the idle stance (frame 1 while enemies are registered), the 26th stands;
// a stopped walker holds its frame; with the automatic walk nothing counts.
TEST_F(GroundTest, TheWalkWithoutADirectionIdlesThenStands) {
    struct row {
        uint8_t phase, enemies, auto_walk;
        uint32_t vel_x;
        uint8_t state, index, timer;
        uint32_t anim;
    };
    const row rows[] = {
        {18, 0, 0, 0x100, 1, 2, 5, e::ANIM_WALK},           // 19: slowing, the animation runs on
        {18, 0, 0, 0, 1, 2, 6, e::ANIM_WALK},               // 19, stopped: the frame held
        {19, 0, 0, 0x100, 1, 0, 1, e::ANIM_IDLE},           // 20
        {24, 0x21, 0, 0, 1, 1, 1, e::ANIM_IDLE},            // 25, enemies: frame 1
        {25, 0, 0, 0, 0, 0, 1, e::ANIM_STAND},              // 26: stands in this frame
        {25, 0, 0x80, 0, 1, 2, 6, e::ANIM_WALK},            // the automatic walk: no count
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " auto " << int(c.auto_walk));
        SetUp();
        pose(1, e::ANIM_WALK, 2, 5);
        mox_write8(ENEMY_COUNT, c.enemies);
        mox_write8(GAME_FLAGS, c.auto_walk);
        mox_write8(FIGHTER + STATE_COUNTER, c.phase);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x02000000 | c.vel_x);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01000000);
        EXPECT_TRUE(handler(sub_110497, 0x30, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_STATE), c.state);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), c.index);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), c.timer);
        EXPECT_EQ(f32(OBJ_ANIM), c.anim);
        EXPECT_EQ(f8(STATE_COUNTER), c.state == 0 ? 0u : c.auto_walk ? c.phase : c.phase + 1u);
        if (c.state == 1) {
            EXPECT_EQ(f16(OBJ_TARGET_VEL_X), 0u);
            EXPECT_EQ(f16(OBJ_TARGET_VEL_DEPTH), 0u);
        }
    }
}

// ---- running

// A double tap runs even in a frame with a button pressed; the run keeps
// the walking x speed and steers at once.
TEST_F(GroundTest, ADoubleTapRunsDespiteAButton) {
    pose(1, e::ANIM_WALK, 2, 5);
    mox_write8(CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1);
    mox_write32(FIGHTER + OBJ_VEL_X, 0xFDA0FDA0);
    mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00100010);
    mox_write8(FIGHTER + OBJ_CLASS, 6);
    EXPECT_TRUE(handler(sub_110497, E_LEFT, E_BUTTON_1 | E_BUTTON_2).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(),
              expected({{FIGHTER + OBJ_STATE, 1, 2},
                        {CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1, 0},
                        {FIGHTER + OBJ_CLASS, 1, 0},
                        {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                        {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                        {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                        {FIGHTER + OBJ_ANIM, 4, e::ANIM_RUN},
                        {FIGHTER + OBJ_ACCEL_X, 2, 160},
                        {FIGHTER + OBJ_ORIENT, 1, 0x0A},
                        {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(-1152)}}));
    EXPECT_FALSE(ticked(E_MOVE_SELECTION));
}

// The run's steering: a wall or scene mode 8 with the held byte 9 stands;
// one horizontal direction runs that way at 1152 with step 160; none or
// both walk again, with the walk script, in this frame.
TEST_F(GroundTest, TheRunSteersStandsOrWalks) {
    struct row {
        uint8_t held, contact, scene_mode, state;
        int16_t target_x;
        uint8_t orient;
        uint32_t anim;
    };
    // A stand with a direction held walks on in the same frame: the stand
    // rows are seen at the stand entry.
    const row rows[] = {
        {E_RIGHT, 0x05, 0, 0, 0, 0x02, e::ANIM_RUN},
        {E_LEFT, 0x09, 0, 0, 0, 0x02, e::ANIM_RUN},
        {E_LEFT | E_DOWN, 1, 8, 0, 0, 0x02, e::ANIM_RUN},
        {E_LEFT | E_DOWN | E_BUTTON_1, 1, 8, 2, -1152, 0x0A, e::ANIM_RUN},
        {E_LEFT | E_DOWN, 1, 7, 2, -1152, 0x0A, e::ANIM_RUN},
        {E_RIGHT | E_UP, 1, 0, 2, 1152, 0x02, e::ANIM_RUN},
        {0, 1, 0, 1, 0, 0x02, e::ANIM_WALK},
        {E_LEFT | E_RIGHT, 1, 0, 1, 0, 0x02, e::ANIM_WALK},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << "held " << int(c.held) << " contact " << int(c.contact)
                                        << " mode " << int(c.scene_mode));
        SetUp();
        pose(2, e::ANIM_RUN, 1, 3);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
        if (c.state != 2) mox_write8(FIGHTER + OBJ_ORIENT, 0x02);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(ACTOR_SCENE_MODE, c.scene_mode);
        if (c.target_x > 0) mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
        EXPECT_TRUE(handler(sub_11049A, c.held, 0, c.state == 0 ? E_STAND_ENTRY : E_END_FRAME).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_STATE), c.state == 0 ? 2u : c.state);
        EXPECT_EQ(ticked(E_STAND_ENTRY), c.state == 0);
        if (c.state == 0) {
            EXPECT_EQ(at_stop_changes(), changes{});
            continue;
        }
        EXPECT_EQ(f32(OBJ_ANIM), c.anim);
        if (c.state == 2) {
            EXPECT_EQ(int16_t(f16(OBJ_TARGET_VEL_X)), c.target_x);
            EXPECT_EQ(f16(OBJ_ACCEL_X), 160u);
            EXPECT_EQ(f8(OBJ_ORIENT), c.target_x < 0 ? 0x0Au : 0x02u);
        }
        EXPECT_EQ(ticked(WALK_START), c.state == 1);
    }
}

// Button 1 in the run: the run attack's leap, sound 208, hit sound 198,
// airborne at once, the run's x speed kept; in the air a connect or a wall
// stops it; landed, one walking frame in the facing direction with no
// button pressed.
TEST_F(GroundTest, TheRunAttackLeapsStopsAndWalksOnLanding) {
    pose(2, e::ANIM_RUN, 1, 3);
    mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
    mox_write32(FIGHTER + OBJ_VEL_X, 0xFB80FB80);
    mox_write8(FIGHTER + STATE_COUNTER, 3);
    EXPECT_TRUE(handler(sub_11049A, E_LEFT, E_BUTTON_1 | E_BUTTON_2).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, 4},
                                           {FIGHTER + OBJ_VEL_HEIGHT, 2, uint16_t(-896)},
                                           {FIGHTER + STATE_COUNTER, 1, 0},
                                           {FIGHTER + OBJ_CLASS, 1, 0},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {SOUND_RING_WRITE, 1, 1},
                                           {kernel::SOUND_RING_CODES, 1, e::RUN_ATTACK_SOUND},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, 198},
                                           {FIGHTER + OBJ_ANIM, 4, e::ANIM_RUN_ATTACK},
                                           {FIGHTER + OBJ_CONTACT, 1, 0}}));
    EXPECT_EQ(at_stop_changed_registers(), registers{0});  // the sound code, then the wall test's scratch
    EXPECT_EQ(at_stop_registers()[0], 0u);

    struct row {
        uint8_t phase, contact;
        uint32_t vel_x;
    };
    for (const row &c : {row{0, 0, 0xFB80FB80}, row{1, 0, 0}, row{0, 0x08, 0}}) {
        SCOPED_TRACE(testing::Message() << "phase " << int(c.phase) << " contact " << int(c.contact));
        SetUp();
        pose(4, e::ANIM_RUN_ATTACK, 0, 9, 30);
        mox_write32(FIGHTER + OBJ_VEL_X, 0xFB80FB80);
        mox_write8(FIGHTER + STATE_COUNTER, c.phase);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        EXPECT_TRUE(handler(sub_1104A0, E_RIGHT, E_BUTTON_1).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f32(OBJ_VEL_X), c.vel_x);
        EXPECT_EQ(f8(OBJ_STATE), 4u);
    }

    // Landed, facing left: r12 = left alone, r13 = 0, the walk's start.
    SetUp();
    pose(4, e::ANIM_RUN_ATTACK, 0, 9);
    mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
    EXPECT_TRUE(handler(sub_1104A0, E_RIGHT | E_UP, E_BUTTON_1 | E_BUTTON_2).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(f8(OBJ_STATE), 1u);
    EXPECT_EQ(f8(OBJ_FRAME_TIMER), 4u);
    EXPECT_EQ(int16_t(f16(OBJ_TARGET_VEL_X)), -608);
    EXPECT_EQ(at_stop_registers()[12] & 0xFF, 0x08u);
    EXPECT_EQ(at_stop_registers()[13] & 0xFF, 0u);
    EXPECT_FALSE(ticked(E_MOVE_SELECTION));
}

// ---- the jumps

// The jump entries: state 24 (25 from the run), the jump script at frame 0
// with timer 1, class and every x and depth speed 0; the jump's handler then
// runs its ground step in the same frame.
TEST_F(GroundTest, TheJumpEntriesStartFromAStandstill) {
    struct row {
        v60_code slot;
        uint8_t state_before, pressed, state;
    };
    for (const row &c : {row{sub_110494, 0, E_BUTTON_2, 24}, row{sub_11049A, 2, E_BUTTON_2, 25}}) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        pose(c.state_before, e::ANIM_RUN, 1, 3);
        mox_write8(FIGHTER + OBJ_CLASS, 3);
        mox_write8(FIGHTER + STATE_COUNTER, 0x44);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04800480);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01000100);
        EXPECT_TRUE(handler(c.slot, E_RIGHT, c.pressed).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, c.state},
                                               {FIGHTER + OBJ_ANIM, 4, e::ANIM_JUMP},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                               {FIGHTER + OBJ_CLASS, 1, 0},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                               {FIGHTER + OBJ_VEL_X, 4, 0},
                                               {FIGHTER + OBJ_VEL_DEPTH, 4, 0}}));
        EXPECT_EQ(ticked(RUN_JUMP), c.state == 25);
        EXPECT_TRUE(ticked(JUMP_TAIL));
        EXPECT_EQ(at_stop_changed_registers(), registers{});
    }
}

// The jump's handler by frame: the crouch waits; the take-off sets -1536
// (state 24) or -2432 on every game frame of frame 3, with -+256 only with
// a horizontal direction held; on the ground at frames 4-8 the landing frame
// 8 in state 24 without x speed, at 9 the ground step; at frame 0 with timer
// 2 the stand; frame 5 held while the rise is faster than 192.
TEST_F(GroundTest, TheJumpHandlerByFrame) {
    struct row {
        const char *what;
        uint8_t state, index, timer, above, held;
        uint8_t state_after, index_after, timer_after;
        int16_t vel_height, vel_x, target_x;
        uint8_t orient;
    };
    constexpr int16_t KEEP = 0x0123;
    const row rows[] = {
        {"crouch", 24, 2, 3, 0, E_RIGHT, 24, 2, 3, KEEP, KEEP, KEEP, 0x02},
        {"take-off", 24, 3, 2, 0, E_LEFT, 24, 3, 2, -1536, -256, -256, 0x0A},
        {"running take-off", 25, 3, 1, 0, E_RIGHT | E_DOWN, 25, 3, 1, -2432, 256, 256, 0x02},
        {"take-off without a direction", 25, 3, 2, 0, E_DOWN, 25, 3, 2, -2432, KEEP, KEEP, 0x02},
        {"landing at 4", 25, 4, 6, 0, E_LEFT, 24, 8, 1, KEEP, 0, 0, 0x02},
        {"landing at 8", 24, 8, 3, 0, E_LEFT, 24, 8, 1, KEEP, 0, 0, 0x02},
        {"ground at 9", 24, 9, 3, 0, E_LEFT, 24, 9, 3, KEEP, KEEP, KEEP, 0x02},
        {"held at 5", 24, 5, 4, 40, 0, 24, 5, 255, -193, KEEP, 0, 0x02},
        {"let go at 5", 24, 5, 4, 40, 0, 24, 5, 1, -192, KEEP, 0, 0x02},
        {"drift at 6", 24, 6, 4, 40, E_RIGHT, 24, 6, 4, KEEP, KEEP, 256, 0x02},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        pose(c.state, e::ANIM_JUMP, c.index, c.timer, c.above);
        const int16_t vh = c.index == 5 ? c.vel_height : KEEP;
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(vh));
        mox_write16(FIGHTER + OBJ_VEL_X, uint16_t(KEEP));
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, uint16_t(KEEP));
        EXPECT_TRUE(handler(c.state == 24 ? sub_1104DC : sub_1104DF, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_STATE), c.state_after);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), c.index_after);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), c.timer_after);
        EXPECT_EQ(int16_t(f16(OBJ_VEL_HEIGHT)), c.vel_height);
        EXPECT_EQ(int16_t(f16(OBJ_VEL_X)), c.vel_x);
        EXPECT_EQ(int16_t(f16(OBJ_TARGET_VEL_X)), c.target_x);
        EXPECT_EQ(f8(OBJ_ORIENT), c.orient);
        EXPECT_EQ(ticked(LANDING), c.index_after == 8 && c.index != 8 ? true : c.index == 8);
        EXPECT_EQ(count(E_GATE), c.index == 9 ? 1u : 0u);
    }
    // The end of the script: the stand, in the same frame.
    SetUp();
    pose(25, e::ANIM_JUMP, 0, 2);
    EXPECT_TRUE(handler(sub_1104DF, 0, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(f8(OBJ_STATE), 0u);
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_STAND);
}

// fighter_drift: accel_x 24 and the x target -+256 with the facing, or 0;
// vel_x and the depth and height speeds are left alone.
TEST_F(GroundTest, TheDriftSteersTheXTargetOnly) {
    struct row {
        uint8_t held;
        int16_t target;
        uint8_t orient;
    };
    for (const row &c : {row{E_LEFT | E_UP, -256, 0x0A}, row{E_RIGHT, 256, 0x02}, row{E_DOWN | E_BUTTON_1, 0, 0x02}}) {
        SCOPED_TRACE(int(c.held));
        SetUp();
        pose(9, e::ANIM_JUMP, 6, 4, 30);
        mox_write16(FIGHTER + OBJ_VEL_X, 0x0040);
        EXPECT_TRUE(handler(sub_10EC46, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> writes = {{FIGHTER + OBJ_ACCEL_X, 2, 24},
                                         {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(c.target)}};
        if (c.orient != 0x02) writes.push_back({FIGHTER + OBJ_ORIENT, 1, c.orient});
        EXPECT_EQ(at_stop_changes(), expected(writes));
        EXPECT_EQ(at_stop_changed_registers(), ((c.held & 0xF3) ? registers{1, 12} : registers{1}));
        EXPECT_EQ(at_stop_registers()[12], (e_canary(12) & ~0xFFu) | (c.held & 0x0C));
    }
}

// The gate's yes leaves for the special start, whose first call is the
// screen-wide attack's start; that sets up character 1's strikes.
TEST_F(GroundTest, TheGatesYesLeavesForTheSpecialStart) {
    for (v60_code slot : {sub_110494, sub_110497, sub_11049A}) {
        SetUp();
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 1);
        handler(slot, E_RIGHT, 0x40 | E_BUTTON_1);
        EXPECT_EQ(mox_read32(EFFECT_SLOT_1 + OBJ_HANDLER), 0x11D210u);
    }
}

}  // namespace
