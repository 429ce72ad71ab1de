// Fighter module D's air attacks, dive, two-button attack, leap at a
// partner, ride and hang, through the state slots (and request 33's
// routine), each frame seen where it reaches the frame's end it takes:
// fighter_end_frame, fighter_frame_tail or fighter_contact_step.
#include <gtest/gtest.h>

#include <vector>

#include "game/fighters/tests/d_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10C0E9);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x10D40D, FRAME_TAIL = 0x10D419, CONTACT_STEP = 0x10D457;
constexpr uint32_t ENTER_STAND = 0x10BA8E, DRIFT = 0x10BE40;
constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20;
constexpr uint32_t TRAIL = 0x20B800 + 256 * CHARACTER;
constexpr uint32_t PARTNER = OBJECT_SLOTS + 12 * OBJECT_SLOT_SIZE;  // slot 12

class DAirTest : public DFighterTest {
  protected:
    void SetUp() override {
        DFighterTest::SetUp();
        mox_write8(FIGHTER + OBJ_CLASS, 0);
        mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, TRAIL);
    }
    static void in_state(uint8_t state, uint32_t anim, uint8_t index, uint8_t timer) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
    }
    // The fighter in the air at h above its ground, falling at 0x0200.
    static void in_the_air(int h) {
        mox_write8(FIGHTER + OBJ_CONTACT, 0);
        mox_write16(FIGHTER + OBJ_GROUND, 0x1000);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(0x1000 - h));
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0200);
    }
    uint32_t at_end(uint32_t offset, unsigned width) const { return at_stop_value(FIGHTER + offset, width); }
    // The first of the frame's ends that the trace reached.
    uint32_t ended_at() const {
        const std::vector<uint32_t> e = entered({END_FRAME, FRAME_TAIL, CONTACT_STEP});
        return e.empty() ? 0 : e.front();
    }
};

// ---- the air attacks

// Buttons in a jump past take-off, by what the starter chooses: the jump
// button starts state 7 and the handler, still on frame 0 with bit 5 set,
// starts it again from frame 2; the plain air attack runs twice (190,
// 190), with button 5 as well then state 7 from frame 0; the air dash
// skips the buttons and runs once.
TEST_F(DAirTest, ButtonsInAJumpRunTheStartersAsTheHandlerFindsThem) {
    struct row {
        uint8_t held, pressed;
        int h;
        uint8_t state, index;
        uint32_t anim;
        std::vector<unsigned> sounds;
    };
    const row rows[] = {
        {0x00, BUTTON_5, 100, STATE_AIR_JUMP_ATTACK, 2, d::ANIM_AIR_JUMP_ATTACK, {236, 236}},
        {0x00, BUTTON_4, 100, STATE_AIR_ATTACK, 0, d::ANIM_AIR_ATTACK, {190, 190}},
        {0x00, BUTTON_4 | BUTTON_5, 100, STATE_AIR_JUMP_ATTACK, 0, d::ANIM_AIR_JUMP_ATTACK, {190, 190, 236}},
        {0x04, BUTTON_4 | BUTTON_5, 70, STATE_AIR_ATTACK, 0, d::ANIM_AIR_DASH, {236}},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " pressed " << int(c.pressed));
        SetUp();
        in_state(STATE_STAND_JUMP, d::ANIM_JUMP, 5, 3);
        in_the_air(c.h);
        EXPECT_TRUE(handler(STATE_STAND_JUMP, c.held, c.pressed, END_FRAME).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), c.index);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 2), 1u);  // timer 1, +57 0
        EXPECT_EQ(sounds(), c.sounds);
    }
}

// The air dash on frame 0: a hit (+57) pulses the output 6 and freezes 5
// frames, each through the entrance step and the contact step (no gravity,
// no motion); the freeze run out, or another frame index, the frame's end.
TEST_F(DAirTest, TheAirDashFreezesFiveFramesAfterAHitOnlyAtFrame0) {
    struct row {
        uint8_t index, hit, freeze;
        uint32_t end;
        uint8_t freeze_after;
        uint16_t output;
    };
    const row rows[] = {
        {0, 1, 0, CONTACT_STEP, 4, 6},
        {0, 0, 3, CONTACT_STEP, 2, OUTPUT_TIMER},
        {0, 0, 0, END_FRAME, 0, OUTPUT_TIMER},
        {1, 1, 3, END_FRAME, 3, OUTPUT_TIMER},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " hit " << int(c.hit) << " freeze " << int(c.freeze));
        SetUp();
        in_state(STATE_AIR_ATTACK, d::ANIM_AIR_DASH, c.index, 3);
        in_the_air(100);
        mox_write8(FIGHTER + STATE_COUNTER, c.hit);
        mox_write8(FIGHTER + STATE_PARAM, c.freeze);
        mox_write8(FIGHTER + STATE_PARAM2, 1);
        EXPECT_TRUE(handler(STATE_AIR_ATTACK, 0x0C, BUTTON_4 | BUTTON_5, c.end).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(ended_at(), c.end);
        const std::vector<uint32_t> order = entered({0x134DEC, END_FRAME, CONTACT_STEP});
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order[0], c.end == CONTACT_STEP ? 0x134DEC : END_FRAME);  // the end frame's own entrance step after it
        EXPECT_EQ(at_end(STATE_COUNTER, 1), c.index == 0 ? 0u : c.hit);
        EXPECT_EQ(at_end(STATE_PARAM, 1), c.freeze_after);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.output);
        EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_AIR_ATTACK);
        EXPECT_EQ(sounds(), std::vector<unsigned>{});
    }
}

// On frame 0 without a button: the steering (x step 24, target by the held
// bits), then the dive only when falling with held bits 0 and 4 at 80 or
// more above the ground; its start (sound 236, hit sound 175, state 8 at
// frame 0 and timer 1, shake and class 0) runs the dive's handler at once:
// trail entry 0 written, +59 = 1, and the drift without a horizontal bit.
TEST_F(DAirTest, TheDiveStartsFallingWithBits0And4From80Up) {
    struct row {
        int h;
        uint16_t vel_height;
        uint8_t held;
        bool dive;
    };
    const row rows[] = {
        {80, 0x0000, 0x11, true}, {200, 0x0200, 0x15, true}, {79, 0x0200, 0x11, false},
        {100, 0xFFC0, 0x11, false}, {100, 0x0200, 0x10, false}, {100, 0x0200, 0x01, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " vh " << c.vel_height << " held " << int(c.held));
        SetUp();
        in_state(STATE_AIR_ATTACK, d::ANIM_AIR_ATTACK, 0, 3);
        in_the_air(c.h);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        mox_write8(FIGHTER + STATE_PARAM2, 0);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 9);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x40);
        mox_write32(TRAIL, 0x12345678);
        EXPECT_TRUE(handler(STATE_AIR_ATTACK, c.held, 0, END_FRAME).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(OBJ_ACCEL_X, 2), 24u);
        if (!c.dive) {
            EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_AIR_ATTACK);
            EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), (c.held & 4) ? 256u : 0u);
            EXPECT_EQ(sounds(), std::vector<unsigned>{});
            continue;
        }
        EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_DROP_ATTACK);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_DIVE);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_end(OBJ_HIT_SOUND, 1), 175u);
        EXPECT_EQ(at_end(OBJ_SHAKE_TIMER, 1), 0u);
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), 0u);  // r12 kept bits 0 and 4 only
        EXPECT_EQ(at_end(STATE_PARAM2, 1), 1u);
        EXPECT_EQ(at_stop_value(TRAIL, 2), X);
        EXPECT_EQ(at_stop_value(TRAIL + 2, 2), uint32_t(0x1000 - c.h));
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_TRAIL_BLOCK, 4), TRAIL);
        EXPECT_EQ(sounds(), std::vector<unsigned>{236});
        EXPECT_EQ(entered({0x134F56, DRIFT}), (std::vector<uint32_t>{0x134F56, DRIFT}));
    }
}

// The dive's frames: the trail ring wraps 63 to 0 (flags bit 8 cleared);
// in the air the drift; on the ground frame 3 is the impact with any
// timer, frames 1, 2 and 4 only end the frame, frame 0 with timer 2 stands.
TEST_F(DAirTest, TheDiveWritesTheRingAndLandsWithItsImpactAtFrame3) {
    struct row {
        uint8_t contact, index, timer;
        uint32_t end;
        bool impact;
    };
    const row rows[] = {
        {0, 3, 5, DRIFT, false}, {1, 3, 5, END_FRAME, true}, {1, 3, 1, END_FRAME, true},
        {1, 1, 4, END_FRAME, false}, {1, 2, 1, END_FRAME, false}, {1, 4, 4, END_FRAME, false},
        {1, 0, 3, END_FRAME, false}, {1, 0, 2, ENTER_STAND, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "contact " << int(c.contact) << " index " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        in_state(STATE_DROP_ATTACK, d::ANIM_DIVE, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + STATE_PARAM2, 63);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 2);
        EXPECT_TRUE(handler(STATE_DROP_ATTACK, 0, 0, c.end).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(OBJ_FLAGS, 2) & 0x0100, 0u);
        EXPECT_EQ(at_end(STATE_PARAM2, 1), 0u);
        EXPECT_EQ(at_stop_value(TRAIL + 4 * 63, 2), X);
        EXPECT_EQ(at_stop_value(TRAIL + 4 * 63 + 2, 2), HEIGHT);
        EXPECT_EQ(at_end(OBJ_SHAKE_TIMER, 1), c.impact ? 16u : 2u);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.impact ? 8u : OUTPUT_TIMER);
        if (c.end != ENTER_STAND) {
            EXPECT_EQ(at_end(OBJ_VEL_X, 4), c.impact ? 0u : 0x01000100u);
        }
        if (c.impact) {
            EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
        }
    }
}

// ---- the two-button attack

// Frame 8, on each game frame of it: sound 236, rising at 512 off the
// ground, x speed and target 512 and x + 101 in the facing direction,
// height - 28; before it the frame's end; after it, landed from frame 15,
// the x speeds 0 and timer 1; at the script's end untouchable 0 and stand.
TEST_F(DAirTest, TheTwoButtonAttackLeapsOnFrame8AndStopsFromFrame15) {
    for (const uint8_t orient : {0x00, 0x08}) {
        SCOPED_TRACE(testing::Message() << "orient " << int(orient));
        SetUp();
        in_state(STATE_TWO_BUTTON, d::ANIM_TWO_BUTTON, 8, 4);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write8(FIGHTER + OBJ_CONTACT, 0x05);
        EXPECT_TRUE(handler(STATE_TWO_BUTTON, 0, 0, END_FRAME).returned());
        const int dir = orient ? -1 : 1;
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_VEL_HEIGHT, 2, 0xFE00},
                                                {FIGHTER + OBJ_CONTACT, 1, 0x04},
                                                {FIGHTER + OBJ_VEL_X, 2, uint16_t(512 * dir)},
                                                {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(512 * dir)},
                                                {FIGHTER + OBJ_X_INT, 2, uint16_t(X + 101 * dir)},
                                                {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(HEIGHT - 28)},
                                                {kernel::SOUND_RING_CODES, 1, 236},
                                                {SOUND_RING_WRITE, 1, 1}}));
    }
    struct row {
        uint8_t index, timer, contact;
        uint32_t end;
        bool stop;
    };
    const row rows[] = {
        {7, 4, 1, END_FRAME, false},  {14, 4, 1, END_FRAME, false}, {15, 4, 1, END_FRAME, true},
        {15, 4, 0, END_FRAME, false}, {0, 3, 1, END_FRAME, false},  {0, 2, 1, ENTER_STAND, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " timer " << int(c.timer) << " contact " << int(c.contact));
        SetUp();
        in_state(STATE_TWO_BUTTON, d::ANIM_TWO_BUTTON, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0xFF);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x02000200);
        EXPECT_TRUE(handler(STATE_TWO_BUTTON, 0, 0, c.end).returned());
        ASSERT_TRUE(stopped());
        if (c.end == ENTER_STAND) {
            EXPECT_EQ(at_end(OBJ_UNTOUCHABLE, 1), 0u);
            EXPECT_TRUE(ticked(0x10BA89));
            continue;
        }
        if (c.stop)
            EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_VEL_X, 4, 0}, {FIGHTER + OBJ_FRAME_TIMER, 1, 1}}));
        else
            EXPECT_EQ(at_stop_changes(), changes{});
    }
}

// ---- the leap at a partner and the ride

class DLeapTest : public DAirTest {
  protected:
    void SetUp() override {
        DAirTest::SetUp();
        in_state(STATE_STAND_JUMP, d::ANIM_JUMP, 5, 3);
        in_the_air(60);
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, 12);
        mox_write8(FIGHTER + OBJ_ACTION, 0x21);
        mox_write16(PARTNER + OBJ_X_INT, X + 120);
        mox_write16(PARTNER + OBJ_DEPTH_INT, 0x10E0);
        mox_write16(PARTNER + OBJ_HEIGHT_INT, 0x0F40);
        mox_write16(PARTNER + OBJ_ACCEL_HEIGHT, 0x1300);
        mox_write8(PARTNER + OBJ_VARIANT, 0);
    }
    guest_test::call_result leap() {
        fighter_registers();
        return call(sub_10C0E9);
    }
};

// Refused on the ground, at a wall, rising, outside states 24 and 25: only
// +112 cleared; at or right of camera_x + 272 the sounds' part alone.
TEST_F(DLeapTest, Request33RefusalsClearOnlyTheAction) {
    struct row {
        uint8_t contact, state;
        uint16_t vel_height, x;
    };
    const row rows[] = {{1, 24, 0x0200, X}, {4, 24, 0x0200, X}, {0, 24, 0xFFC0, X}, {0, 6, 0x0200, X}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "contact " << int(c.contact) << " state " << int(c.state));
        SetUp();
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        EXPECT_TRUE(leap().returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ACTION, 1, 0}}));
    }
    SetUp();
    mox_write8(FIGHTER + OBJ_STATE, STATE_RUN_JUMP);
    mox_write16(FIGHTER + OBJ_X_INT, uint16_t(CAMERA_AT_X + 272));
    EXPECT_TRUE(leap().returned());
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ACTION, 1, 0}, {FIGHTER + OBJ_HIT_SOUND, 1, 178},
                                        {kernel::SOUND_RING_CODES, 1, 231}, {SOUND_RING_WRITE, 1, 1}}));
}

// The leap by the distance to the partner: (dx + 120) / 6 rounded toward
// zero with vel_height 288, or (dx + 88) >> 3 with 192 when the partner's
// +110 is set; the partner's depth and end x, state 9 from frame 0 facing
// right, class 0x80, x speed 512 toward 2048 by 80; r15 the partner.
TEST_F(DLeapTest, TheLeapTakesItsHeightFromTheDistanceToThePartner) {
    struct row {
        int dx;
        uint8_t variant;
        int dh;
        uint16_t vel_height;
    };
    const row rows[] = {{-120, 0, 0, 288}, {-60, 0, 10, 288}, {-121, 0, 0, 288}, {-89, 1, -1, 192}, {-8, 1, 10, 192}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " variant " << int(c.variant));
        SetUp();
        mox_write16(PARTNER + OBJ_X_INT, uint16_t(X - c.dx));
        mox_write8(PARTNER + OBJ_VARIANT, c.variant);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        EXPECT_TRUE(leap().returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ACTION, 1, 0},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, 178},
                                           {FIGHTER + OBJ_HOME_X, 4, PARTNER},
                                           {FIGHTER + OBJ_DEPTH_INT, 2, 0x10E0},
                                           {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(0x0F40 + c.dh)},
                                           {FIGHTER + OBJ_VEL_HEIGHT, 2, c.vel_height},
                                           {FIGHTER + OBJ_ACCEL_HEIGHT, 2, 0x1300},
                                           {FIGHTER + OBJ_STATE, 1, STATE_LEAP},
                                           {FIGHTER + OBJ_ANIM, 4, d::ANIM_RIDE},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_CLASS, 1, 0x80},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_ORIENT, 1, 0},
                                           {FIGHTER + OBJ_VEL_X, 2, 512},
                                           {FIGHTER + OBJ_TARGET_VEL_X, 2, 2048},
                                           {FIGHTER + OBJ_ACCEL_X, 2, 80},
                                           {kernel::SOUND_RING_CODES, 1, 231},
                                           {SOUND_RING_WRITE, 1, 1}}));
        EXPECT_EQ(cpu.r[15], PARTNER);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 15}));
    }
}

// The ride: carried while the partner's +57 runs, no wall and x below the
// end x (output 4, the frame tail); at the end x or a wall the partner's
// count once down; already 0: let go without it. Letting go adds 102 to
// the height, then stands on the ground or falls in state 24's pose.
TEST_F(DLeapTest, TheRideCarriesUntilTheEndXOrAWallThenLetsGo) {
    struct row {
        uint8_t count, contact;
        uint16_t end_x;
        uint32_t end;
        uint8_t count_after;
    };
    const row rows[] = {
        {3, 0, X + 1, FRAME_TAIL, 3}, {3, 0, X, DRIFT, 2}, {3, 4, X + 1, DRIFT, 2},
        {0, 0, X + 1, DRIFT, 0},      {3, 1, X, ENTER_STAND, 2},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "count " << int(c.count) << " contact " << int(c.contact) << " end x " << c.end_x);
        SetUp();
        in_state(STATE_LEAP, d::ANIM_RIDE, 0, 4);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, HEIGHT);
        mox_write32(FIGHTER + OBJ_HOME_X, PARTNER);
        mox_write16(FIGHTER + OBJ_ACCEL_HEIGHT, c.end_x);
        mox_write8(PARTNER + STATE_COUNTER, c.count);
        EXPECT_TRUE(handler(STATE_LEAP, 0, 0, c.end).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(OBJ_FLAGS, 2) & 0x0200, 0u);
        EXPECT_EQ(at_stop_value(PARTNER + STATE_COUNTER, 1), c.count_after);
        if (c.end == FRAME_TAIL) {
            EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 4u);
            EXPECT_EQ(at_end(OBJ_HEIGHT_INT, 2), HEIGHT);
            EXPECT_EQ(ended_at(), FRAME_TAIL);
            continue;
        }
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), OUTPUT_TIMER);
        if (c.end == DRIFT) {
            EXPECT_EQ(at_end(OBJ_HEIGHT_INT, 2), HEIGHT + 102u);
            EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_STAND_JUMP);
            EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_JUMP);
            EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 6u);
            EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 255u);
        }
    }
}

// ---- the hang

class DHangTest : public DAirTest {
  protected:
    static constexpr uint32_t THRESHOLDS = LOCAL_DATA;  // 3, 5, 5
    void SetUp() override {
        DAirTest::SetUp();
        guest_test::put8(THRESHOLDS, 3);
        guest_test::put8(THRESHOLDS + 1, 5);
        guest_test::put8(THRESHOLDS + 2, 5);
        in_state(d::STATE_HANG, d::ANIM_HANG, 1, 4);
        mox_write32(FIGHTER + OBJ_HOME_X, THRESHOLDS);
        mox_write8(FIGHTER + STATE_COUNTER, 0);
        mox_write8(FIGHTER + STATE_PARAM, 0);
        mox_write8(FIGHTER + STATE_PARAM2, 0);
        mox_write8(CONTROLS + CONTROLS_HELD_BEFORE, 0x04);
    }
};

// What counts: a new button-4 press once; a held direction that differs
// from the frame before once; held as before, or released, none; both in
// one frame once. A count starts the struggle (output 16, +58 bits 0 and
// 1, the first struggle's script, the facing by the newly pressed
// horizontal bits, r1 as it was on the button-4 path); none while +58 bit
// 1 is clear takes the hang's script by +58 bit 0.
TEST_F(DHangTest, PressesAndDirectionChangesCountAndStartTheStruggle) {
    struct row {
        uint8_t held, pressed, p58, r1;
        uint8_t count;
        uint32_t anim;
        uint8_t orient;
    };
    const row rows[] = {
        {0x00, BUTTON_4, 0, 0x00, 1, d::ANIM_STRUGGLE_FIRST, 0x40},
        {0x08, 0x08, 0, 0x00, 1, d::ANIM_STRUGGLE_FIRST, 0x08},
        {0x04, 0x00, 0, 0x00, 0, d::ANIM_HANG, 0x40},
        {0x00, 0x00, 1, 0x00, 0, d::ANIM_HANG_AFTER, 0x40},
        {0x08, BUTTON_4 | 0x08, 1, 0x04, 1, d::ANIM_STRUGGLE, 0x00},
        {0x08, BUTTON_4 | 0x08, 0, 0x00, 1, d::ANIM_STRUGGLE_FIRST, 0x40},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << int(c.held) << " pressed " << int(c.pressed) << " +58 " << int(c.p58));
        SetUp();
        mox_write8(FIGHTER + OBJ_ORIENT, 0x40);
        mox_write8(FIGHTER + STATE_PARAM, c.p58);
        mox_write8(FIGHTER + STATE_PARAM2, 1);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 0);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 4);
        frame_registers();
        v60_set8(cpu.r[12], c.held);
        v60_set8(cpu.r[13], c.pressed);
        v60_set8(cpu.r[1], c.r1);
        watch(FRAME_TAIL);
        EXPECT_TRUE(call(v60_find_code(d::STATE_TABLE + 3 * d::STATE_HANG)).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end(STATE_PARAM2, 1), 1u + c.count);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_end(STATE_PARAM, 1), c.count ? 3u : c.p58);
        EXPECT_EQ(at_end(OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), c.count ? 16u : OUTPUT_TIMER);
    }
}

// While the struggle plays (+58 bit 1): past frame 0 nothing but the count;
// frame 0 at timer 7 sound 203; at timer 1 the script is chosen again.
TEST_F(DHangTest, TheStruggleSoundsAtTimer7AndEndsAtItsFrame0sLastCount) {
    struct row {
        uint8_t index, timer;
        std::vector<unsigned> sounds;
        uint32_t anim;
    };
    const row rows[] = {
        {1, 7, {}, d::ANIM_STRUGGLE_FIRST}, {0, 7, {203}, d::ANIM_STRUGGLE_FIRST}, {0, 1, {}, d::ANIM_HANG_AFTER}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        in_state(d::STATE_HANG, d::ANIM_STRUGGLE_FIRST, c.index, c.timer);
        mox_write8(FIGHTER + STATE_PARAM, 3);
        EXPECT_TRUE(handler(d::STATE_HANG, 0, 0, FRAME_TAIL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_end(STATE_PARAM, 1), c.anim == d::ANIM_HANG_AFTER ? 1u : 3u);
    }
}

// A threshold reached: +57 = 9, +152 on by one; then 8 frames of gravity
// and on the ninth vel_height and the height fraction 0 with the frame
// tail. With the next byte reached too: free at once, +57 = 9 left.
TEST_F(DHangTest, AThresholdDropsTheFighterAndBothReachedFreeIt) {
    mox_write8(FIGHTER + STATE_PARAM2, 3);
    EXPECT_TRUE(handler(d::STATE_HANG, 0, 0, END_FRAME).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_end(STATE_COUNTER, 1), 8u);
    EXPECT_EQ(at_end(OBJ_HOME_X, 4), THRESHOLDS + 1);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write16(FIGHTER + OBJ_HEIGHT, 0x8000);
    EXPECT_TRUE(handler(d::STATE_HANG, 0, 0, FRAME_TAIL).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(ended_at(), FRAME_TAIL);
    EXPECT_EQ(at_end(STATE_COUNTER, 1), 0u);
    EXPECT_EQ(at_end(OBJ_VEL_HEIGHT, 2), 0u);
    EXPECT_EQ(at_end(OBJ_HEIGHT, 2), 0u);

    SetUp();
    mox_write32(FIGHTER + OBJ_HOME_X, THRESHOLDS + 1);
    mox_write8(FIGHTER + STATE_PARAM2, 5);
    mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
    EXPECT_TRUE(handler(d::STATE_HANG, 0, 0, DRIFT).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + STATE_COUNTER, 1, 9},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, 90},
                                           {FIGHTER + OBJ_STATE, 1, STATE_STAND_JUMP},
                                           {FIGHTER + OBJ_ANIM, 4, d::ANIM_JUMP},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 6},
                                           {FIGHTER + STATE_PARAM2, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 255},
                                           {FIGHTER + OBJ_CLASS, 1, 0}}));
}

}  // namespace
