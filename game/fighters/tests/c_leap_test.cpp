// Fighter C's leap at the partner and state 67: request 33's refusals, its
// reach from camera_x (unsigned, 16 bits), the height taken from the
// partner's by its subtype (the division truncates, the shift floors) and
// the flight's start; state 9's carried frames through the frame tail (no
// gravity) and its end at the bound, the edge or a partner whose counter is
// out: the drop, the stand on the ground or the jump's landing frame in the
// air. State 67 plays its script through into the jump's rising frame.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1090A4);  // fighter_leap_at_partner
V60_EXTERN(sub_10A63E);  // state 9's slot
V60_EXTERN(sub_10A6EC);  // state 67's slot

namespace {

using namespace fighters_c_test;
using guest_test::registers;
namespace fc = fighters::c;

constexpr uint32_t FRAME_TAIL = 0x10A4C1, DRIFT = 0x108D24, RISING = 0x108D11, GATE = 0x1062C4;
constexpr uint16_t CAMERA = 0x1000;  // the leap reaches to x 0x110F
constexpr uint16_t PARTNER_X = 0x10C0, PARTNER_DEPTH = 0x1123, PARTNER_HEIGHT = 0x0F80, BOUND = 0x1300;

class CLeapTest : public CStateTest {
  protected:
    void SetUp() override {
        CStateTest::SetUp();
        mox_write16(CAMERA_X, CAMERA);
        leap_partner(PARTNER_X, PARTNER_DEPTH, PARTNER_HEIGHT, 3, BOUND, 0);
    }
    // Falling in the jump state at x, the request's argument in +112.
    static void falling(uint8_t state, uint16_t x, uint16_t vel_height = 0x0100) {
        in_state(state, fc::ANIM_JUMP, 6, 4);
        airborne(60);
        mox_write16(FIGHTER + OBJ_X_INT, x);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, vel_height);
        mox_write8(FIGHTER + OBJ_ACTION, 0x5A);
    }
    guest_test::call_result request() {
        frame_registers();
        return call(sub_1090A4);
    }
    // In state 9 at x, the partner kept at +152.
    static void leaping(uint16_t x, uint8_t contact) {
        in_state(STATE_LEAP, fc::ANIM_LEAP, 0, 9);
        airborne(60);
        mox_write8(FIGHTER + OBJ_CONTACT, contact);
        mox_write16(FIGHTER + OBJ_X_INT, x);
        mox_write32(FIGHTER + OBJ_HOME_X, C_PARTNER);
        mox_write16(FIGHTER + OBJ_ACCEL_HEIGHT, mox_read16(C_PARTNER + OBJ_ACCEL_HEIGHT));
        mox_write16(FIGHTER + OBJ_VEL_X, fc::LEAP_SPEED);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, fc::LEAP_TOP_SPEED);
        mox_write16(FIGHTER + OBJ_ACCEL_X, fc::LEAP_ACCEL);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, fc::LEAP_SINK);
        mox_write8(FIGHTER + OBJ_CLASS, fc::LEAP_CLASS);
    }
    static uint8_t partner_counter() { return mox_read8(C_PARTNER + STATE_COUNTER); }
};

// On the ground, stopped on the larger-x side (contact bits 0 and 2),
// rising, or in any state but 24 and 25: only the argument byte is
// cleared; r0 alone may change.
TEST_F(CLeapTest, RefusalsClearOnlyTheArgument) {
    struct row {
        uint8_t state, contact;
        uint16_t vel_height;
    };
    const row rows[] = {{STATE_STAND_JUMP, 1, 0x0100}, {STATE_RUN_JUMP, 4, 0x0100}, {STATE_STAND_JUMP, 5, 0},
                        {STATE_STAND_JUMP, 0, 0xFFFF}, {STATE_RUN_JUMP, 0, 0x8000}, {STATE_STAND, 0, 0x0100},
                        {fc::STATE_AIR_MOVE, 0, 0x0100}, {STATE_LEAP, 0, 0x0100}, {STATE_FALL_OUT, 0, 0}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " contact " << int(c.contact) << std::hex
                                        << " vel " << c.vel_height);
        SetUp();
        falling(c.state, 0x1100, c.vel_height);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        const auto run = request();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ACTION, 1, 0}}));
        const registers changed = changed_registers();
        EXPECT_TRUE(changed.empty() || changed == registers{0});
    }
}

// The reach: x below camera_x + 272 leaps; from there on (16-bit unsigned,
// so a "negative" x too) sound 231 and hit sound 178 only, the fighter
// left in its jump. The sum is compared in its low 16 bits.
TEST_F(CLeapTest, TheLeapReachesToCameraXPlus272Unsigned) {
    struct row {
        uint16_t camera, x;
        bool leaps;
    };
    const row rows[] = {{CAMERA, 0x110F, true},  {CAMERA, 0x1110, false}, {CAMERA, 0xFFF0, false},
                        {CAMERA, 0x8000, false}, {0xFF00, 0x000F, true},  {0xFF00, 0x0010, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << "camera " << c.camera << " x " << c.x);
        SetUp();
        mox_write16(CAMERA_X, c.camera);
        falling(STATE_RUN_JUMP, c.x);
        EXPECT_TRUE(request().returned());
        EXPECT_EQ(sounds(), (std::vector<unsigned>{LEAP_SOUND}));
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_HIT_SOUND), LEAP_HIT_SOUND);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), c.leaps ? STATE_LEAP : STATE_RUN_JUMP);
        if (!c.leaps) {
            EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ACTION, 1, 0},
                                               {SOUND_RING + 2, 1, LEAP_SOUND},
                                               {SOUND_RING_WRITE, 1, 1},
                                               {FIGHTER + OBJ_HIT_SOUND, 1, LEAP_HIT_SOUND}}));
        }
    }
}

// The leap: the partner at +152 and r15, its depth, its height plus
// (dx + 120) / 6 (subtype 0, truncated toward 0) or (dx + 88) >> 3 (subtype
// not 0, floored), dx = x - the partner's x; vel_height 288 or 192; the
// partner's +86 as the bound; state 9 with its script from frame 0 (timer
// 1), class 128, orient 0, vel_x 512 toward 2048 by 80. Exactly these
// writes; r0, r1 and r15 change.
TEST_F(CLeapTest, TheLeapTakesThePartnersDepthAndAHeightByItsSubtype) {
    struct row {
        uint8_t subtype, contact;
        int16_t dx, offset;
    };
    const row rows[] = {{0, 0, -121, 0}, {0, 0, -127, -1}, {0, 0, -120, 0},  {0, 2, 30, 25},
                        {1, 0, -89, -1}, {7, 0, -88, 0},   {1, 0, -97, -2}, {0x80, 0, 40, 16}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "subtype " << int(c.subtype) << " dx " << c.dx);
        SetUp();
        leap_partner(PARTNER_X, PARTNER_DEPTH, PARTNER_HEIGHT, 3, BOUND, c.subtype);
        falling(STATE_STAND_JUMP, uint16_t(PARTNER_X + c.dx), 0);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
        mox_write8(FIGHTER + OBJ_CLASS, 0);
        EXPECT_TRUE(request().returned());
        const uint16_t sink = c.subtype ? fc::LEAP_SINK_SUBTYPE : fc::LEAP_SINK;
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ACTION, 1, 0},
                                           {SOUND_RING + 2, 1, LEAP_SOUND},
                                           {SOUND_RING_WRITE, 1, 1},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, LEAP_HIT_SOUND},
                                           {FIGHTER + OBJ_HOME_X, 4, C_PARTNER},
                                           {FIGHTER + OBJ_DEPTH_INT, 2, PARTNER_DEPTH},
                                           {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(PARTNER_HEIGHT + c.offset)},
                                           {FIGHTER + OBJ_VEL_HEIGHT, 2, sink},
                                           {FIGHTER + OBJ_ACCEL_HEIGHT, 2, BOUND},
                                           {FIGHTER + OBJ_STATE, 1, STATE_LEAP},
                                           {FIGHTER + OBJ_ANIM, 4, fc::ANIM_LEAP},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_CLASS, 1, fc::LEAP_CLASS},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_ORIENT, 1, 0},
                                           {FIGHTER + OBJ_VEL_X, 2, fc::LEAP_SPEED},
                                           {FIGHTER + OBJ_TARGET_VEL_X, 2, fc::LEAP_TOP_SPEED},
                                           {FIGHTER + OBJ_ACCEL_X, 2, fc::LEAP_ACCEL}}));
        EXPECT_EQ(changed_registers(), (registers{0, 1, 15}));
        EXPECT_EQ(cpu.r[1], sink);
        EXPECT_EQ(cpu.r[15], C_PARTNER);
    }
}

// A carried frame (the partner's counter running, contact bit 2 clear, x
// below the bound): bit 9 cleared, the output pulse 4, then the frame tail
// (no entrance step, no gravity): x on by the speed, vel_height kept, the
// partner's counter kept, still state 9.
TEST_F(CLeapTest, ACarriedFrameMovesWithoutGravity) {
    leaping(0x1100, 0);
    mox_write16(PLAYER + PLAYER_OUTPUT_TIMER, 0);
    EXPECT_TRUE(frame(sub_10A63E, 0x04, BUTTON_4 | BUTTON_5, FRAME_TAIL).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop(OBJ_FLAGS, 2) & 0x0200, 0u);
    EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), fc::LEAP_OUTPUT_PULSE);
    EXPECT_FALSE(ticked(C_END_FRAME));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_LEAP);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), fc::LEAP_SINK);
    EXPECT_GT(mox_read16(FIGHTER + OBJ_X_INT), 0x1100u);
    EXPECT_EQ(partner_counter(), 3u);
}

// The flight's end: at the bound (compared unsigned, so a bound of 0 ends
// it at once), at the edge (contact bit 2) or with the partner's counter
// out. A running counter goes down once; the height drops 102; on the
// ground (the contact of the frame before) the stand code, in the air
// state 24 at the jump script's landing frame 8 with timer 255 and the
// drift, the class of the leap kept.
TEST_F(CLeapTest, TheFlightEndsWithTheDropIntoTheStandOrTheJump) {
    struct row {
        const char *name;
        uint8_t counter, contact;
        uint16_t bound;
        bool stands;
    };
    const row rows[] = {
        {"at the bound", 3, 0, 0x1100, false},     {"past the bound", 3, 0, 0x10FF, false},
        {"bound 0", 3, 0, 0, false},               {"at the edge", 3, 4, BOUND, false},
        {"counter out", 0, 0, BOUND, false},       {"on the ground", 3, 1, 0x1100, true},
        {"counter out, ground", 0, 1, BOUND, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        leap_partner(PARTNER_X, PARTNER_DEPTH, PARTNER_HEIGHT, c.counter, c.bound, 0);
        leaping(0x1100, c.contact);
        const uint16_t height = mox_read16(FIGHTER + OBJ_HEIGHT_INT);
        EXPECT_TRUE(frame(sub_10A63E, 0, 0, c.stands ? C_STAND_CODE : DRIFT).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(partner_counter(), c.counter ? c.counter - 1u : 0u);
        EXPECT_EQ(at_stop(OBJ_HEIGHT_INT, 2), uint16_t(height + LEAP_DROP));
        if (c.stands) {
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAND);
            continue;
        }
        EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_STAND_JUMP);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_JUMP);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), fc::LANDING_FRAME);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), fc::LEAP_FALL_TIMER);
        EXPECT_EQ(at_stop(OBJ_CLASS, 1), fc::LEAP_CLASS);
    }
}

// State 67: the frame's end (with gravity) until its script is back at
// frame 0 with timer 2, reading no input; then state 24 with the jump
// script at frame 4 through the rising frame: timer 255 while vel_height is
// below -512, else 1, and the drift.
TEST_F(CLeapTest, State67RunsIntoTheJumpsRisingFrame) {
    struct row {
        uint8_t index, timer;
        uint16_t vel_height;
        int end;  // -1: state 67 goes on; else the timer at the drift
    };
    const row rows[] = {{1, 2, 0xFC00, -1}, {0, 3, 0xFC00, -1}, {0, 1, 0xFC00, -1},
                        {0, 2, 0xFC00, 255}, {0, 2, 0xFDFF, 255}, {0, 2, 0xFE00, 1}, {0, 2, 0x0100, 1}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " timer " << int(c.timer) << std::hex
                                        << " vel " << c.vel_height);
        SetUp();
        in_state(fc::STATE_OWN, fc::ANIM_AIR_ATTACK, c.index, c.timer);
        airborne(80);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        EXPECT_TRUE(frame(sub_10A6EC, 0x04, SPECIAL | BUTTON_4 | BUTTON_5, c.end < 0 ? C_END_FRAME : DRIFT).returned());
        ASSERT_TRUE(stopped());
        EXPECT_FALSE(ticked(GATE));
        if (c.end < 0) {
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), fc::STATE_OWN);
            EXPECT_FALSE(ticked(RISING));
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), uint16_t(c.vel_height + 64));
            continue;
        }
        EXPECT_TRUE(ticked(RISING));
        EXPECT_EQ(at_stop(OBJ_STATE, 1), STATE_STAND_JUMP);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), fc::ANIM_JUMP);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), fc::RISING_FRAME);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), unsigned(c.end));
    }
}

}  // namespace
