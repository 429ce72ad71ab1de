// The leap at the partner: request 33's refusals, the start (the partner by
// other_slot, the height by the distance: a truncating division by 6 or a
// flooring shift by 3), the glide of state 9 while the partner's counter
// runs, its end on the ground or in the jump; and the state-9 handler in
// the request's own frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);
V60_EXTERN(sub_107400);
V60_EXTERN(sub_107514);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x106F8D, FRAME_TAIL = 0x106F99, STAND = 0x105526, DRIFT = 0x1058A6;
constexpr uint32_t LEAP = 0x105B43, LEAP_HANDLER = 0x105FC7;
constexpr uint32_t PARTNER = TARGET;  // slot 8
constexpr uint16_t PARTNER_X = 0x1200, PARTNER_DEPTH = 0x1111, PARTNER_HEIGHT = 0x0F40, LIMIT = 0x11F0;

class LeapTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        // Falling in the standing jump, the camera far enough right.
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND_JUMP);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_JUMP);
        mox_write8(FIGHTER + OBJ_CONTACT, 0);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
        mox_write8(FIGHTER + OBJ_ACTION, 0x21);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, 8);
        mox_write16(CAMERA_X, uint16_t(X - 100));
        const uint32_t p = PARTNER;
        mox_write16(p + OBJ_FLAGS, 0x8000);
        mox_write16(p + OBJ_X_INT, PARTNER_X);
        mox_write16(p + OBJ_DEPTH_INT, PARTNER_DEPTH);
        mox_write16(p + OBJ_HEIGHT_INT, PARTNER_HEIGHT);
        mox_write16(p + OBJ_ACCEL_HEIGHT, LIMIT);
        mox_write8(p + STATE_COUNTER, 3);
    }
    guest_test::call_result request() {
        frame_registers();
        return call(sub_107514);
    }
};

// On the ground, at a wall, rising or outside states 24 and 25 only the
// action byte is cleared; from camera_x + 272 on the sound and hit sound
// come, but no leap.
TEST_F(LeapTest, RefusalsClearOnlyTheAction) {
    struct row {
        const char *what;
        uint8_t contact, state;
        uint16_t vel_height, camera;
    };
    const uint16_t near = uint16_t(X - 100);
    const row rows[] = {
        {"on the ground", 1, STATE_STAND_JUMP, 0x0100, near}, {"at a wall", 4, STATE_STAND_JUMP, 0x0100, near},
        {"rising", 0, STATE_RUN_JUMP, 0xFFFF, near},           {"standing", 0, STATE_STAND, 0x0100, near},
        {"the air attack", 0, STATE_AIR_ATTACK, 0, near},     {"at camera_x + 272", 0, STATE_RUN_JUMP, 0, uint16_t(X - 272)},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_STATE, c.state);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        mox_write16(CAMERA_X, c.camera);
        const auto run = request();
        EXPECT_TRUE(run.returned());
        std::vector<ram_write> w = {{FIGHTER + OBJ_ACTION, 1, 0}};
        if (c.camera != near) {
            w.push_back({FIGHTER + OBJ_HIT_SOUND, 1, LEAP_HIT_SOUND});
            w.push_back({SOUND_RING + 2, 1, LEAP_SOUND});
            w.push_back({SOUND_RING_WRITE, 1, 1});
        }
        EXPECT_EQ(ram_changes(), expected(w));
        EXPECT_EQ(changed_registers(), c.camera != near ? registers{0} : registers{});
    }
}

// The leap: the partner in the long at +152 and its depth; the height the
// partner's + (dx + 120) / 6 (its byte +110 0: vel_height 288) or + (dx +
// 88) >> 3 (192); state 9 from frame 0, class 0x80, facing toward larger x,
// vel_x 512 toward 2048 by 80, the glide's limit from the partner's +86.
TEST_F(LeapTest, TheLeapStartsFromThePartnersHeightByTheDistance) {
    struct row {
        int dx;
        uint8_t variant;
        int h;
    };
    const row rows[] = {{-120, 0, 0}, {-88, 1, 0}, {-127, 0, -1}, {-97, 1, -2}, {-300, 0, -30}, {-300, 2, -27},
                        {6, 0, 21}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " variant " << int(c.variant));
        SetUp();
        mox_write16(PARTNER + OBJ_X_INT, uint16_t(X - c.dx));
        mox_write8(PARTNER + OBJ_VARIANT, c.variant);
        const auto run = request();
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ACTION, 1, 0},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, LEAP_HIT_SOUND},
                                           {SOUND_RING + 2, 1, LEAP_SOUND},
                                           {SOUND_RING_WRITE, 1, 1},
                                           {FIGHTER + OBJ_HOME_X, 4, PARTNER},
                                           {FIGHTER + OBJ_DEPTH_INT, 2, PARTNER_DEPTH},
                                           {FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(PARTNER_HEIGHT + c.h)},
                                           {FIGHTER + OBJ_VEL_HEIGHT, 2, c.variant ? 192u : 288u},
                                           {FIGHTER + OBJ_ACCEL_HEIGHT, 2, LIMIT},
                                           {FIGHTER + OBJ_STATE, 1, STATE_LEAP},
                                           {FIGHTER + OBJ_ANIM, 4, ANIM_LEAP},
                                           {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                           {FIGHTER + OBJ_CLASS, 1, 0x80},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_ORIENT, 1, 0},
                                           {FIGHTER + OBJ_VEL_X, 2, 512},
                                           {FIGHTER + OBJ_TARGET_VEL_X, 2, 2048},
                                           {FIGHTER + OBJ_ACCEL_X, 2, 80}}));
        EXPECT_EQ(changed_registers(), (registers{0, 1, 15}));
        EXPECT_EQ(cpu.r[15], PARTNER);
    }
    // Another other_slot, another partner: slot 2's record.
    SetUp();
    mox_write8(FIGHTER + OBJ_OTHER_SLOT, 2);
    EXPECT_TRUE(request().returned());
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_HOME_X), OBJECT_SLOTS + 2 * OBJECT_SLOT_SIZE);
}

// State 9's frames: the glide while the partner's counter runs, with no
// wall and x below the limit (output 4, the frame tail: no gravity, vel_x
// toward 2048); otherwise the counter down (not below 0), height + 102, and
// the stand on the ground or state 24 at frame 8 with timer 0xFF in the air.
TEST_F(LeapTest, TheGlideRunsWithThePartnersCounterThenTheFighterDrops) {
    struct row {
        const char *what;
        uint8_t counter, contact;
        uint16_t x;
        uint32_t exit;
        uint8_t counter_after;
    };
    const row rows[] = {
        {"gliding", 3, 0, LIMIT - 1, FRAME_TAIL, 3},
        {"at the limit", 3, 0, LIMIT, DRIFT, 2},
        {"at a wall", 3, 4, X, DRIFT, 2},
        {"the counter run out", 0, 0, X, DRIFT, 0},
        {"on the ground", 1, 1, LIMIT + 5, STAND, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_LEAP);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_LEAP);
        mox_write32(FIGHTER + OBJ_HOME_X, PARTNER);
        mox_write16(FIGHTER + OBJ_ACCEL_HEIGHT, LIMIT);
        mox_write16(FIGHTER + OBJ_X_INT, c.x);
        mox_write16(FIGHTER + OBJ_VEL_X, 512);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 2048);
        mox_write16(FIGHTER + OBJ_ACCEL_X, 80);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 288);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(PARTNER + STATE_COUNTER, c.counter);
        frame_registers();
        watch(c.exit);
        EXPECT_TRUE(call(sub_107400).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_FLAGS, 2, 0x8000}};
        if (c.exit == FRAME_TAIL) {
            w.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, 4});
        } else {
            w.push_back({PARTNER + STATE_COUNTER, 1, c.counter_after});
            w.push_back({FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(HEIGHT + LEAP_DROP)});
            if (c.exit == DRIFT) {
                w.push_back({FIGHTER + OBJ_STATE, 1, STATE_STAND_JUMP});
                w.push_back({FIGHTER + OBJ_ANIM, 4, ANIM_JUMP});
                w.push_back({FIGHTER + OBJ_FRAME_INDEX, 1, 8});
                w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 0xFF});
            }
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_FALSE(ticked(END_FRAME) && c.exit == FRAME_TAIL);
    }
    // The whole glide frame: no gravity, vel_x 80 up.
    SetUp();
    mox_write8(FIGHTER + OBJ_STATE, STATE_LEAP);
    mox_write32(FIGHTER + OBJ_HOME_X, PARTNER);
    mox_write16(FIGHTER + OBJ_ACCEL_HEIGHT, LIMIT);
    mox_write16(FIGHTER + OBJ_VEL_X, 512);
    mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 2048);
    mox_write16(FIGHTER + OBJ_ACCEL_X, 80);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 288);
    mox_write32(FIGHTER + OBJ_ANIM, ANIM_LEAP);
    for (uint32_t f : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}) mox_write16(FIGHTER + f, 0x0F00);
    frame_registers();
    watch();
    EXPECT_TRUE(call(sub_107400).returned());
    EXPECT_FALSE(ticked(END_FRAME));
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), 288u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_X), 592u);
    EXPECT_EQ(mox_read8(PARTNER + STATE_COUNTER), 3u);
}

// Request 33 through the update: the leap's routine returns into the
// update, whose frame then runs the state-9 handler.
TEST_F(LeapTest, State9RunsInTheRequestsFrame) {
    for (uint32_t f : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}) mox_write16(FIGHTER + f, 0x0F00);
    post(33, 0x21, 0, 8);
    update_registers();
    watch();
    const auto run = call(sub_1052F3);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(entered({LEAP, LEAP_HANDLER, FRAME_TAIL}), (std::vector<uint32_t>{LEAP, LEAP_HANDLER, FRAME_TAIL}));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_LEAP);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4u);
}

}  // namespace
