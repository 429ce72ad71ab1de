// The sparks over their life: hidden 11 frames, 25 frames of flight, then
// the spark animation to the end of its cycle; or, with the gathering asked
// for at the flight's end, waiting by the x distance, homing in, arriving
// and ending together.
#include <algorithm>
#include <cstdlib>

#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_11C9AD);
V60_EXTERN(sub_11CB74);

namespace {

using namespace stage_test;

constexpr uint32_t LIST = 0x150000;
constexpr unsigned FLIGHT_END = 37;  // the frame of the flight's end

class Sparks : public AttackTest {
  protected:
    // Sparks from character 1's list, the camera on them.
    void throw_sparks(const std::vector<spark_entry> &speeds) {
        // Character 1's list: its sequence takes no small-pool record.
        lay_spark_list(1, LIST, uint16_t(speeds.size()), 16, -32, speeds);
        mox_write8(RECORD + PR_CHARACTER, 1);
        lay_simple_script(SPARK_ANIMATION, {{3, 4076}, {2, 4077}, {4, 4078}});
        mox_write16(CAMERA_X, 0x1200);
        mox_write16(CAMERA_Y, 0x1000);
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        ASSERT_TRUE(call(sub_11C9AD).returned());
        count = unsigned(speeds.size());
        references = uint8_t(StageTest::references(SPARK_PALETTE));
    }
    // One game frame of the sparks still active, in slot order.
    void spark_frame() {
        elapsed++;
        mox_write16(FRAME_COUNTER, uint16_t(elapsed));
        for (unsigned k = 0; k < count; k++)
            if (mox_read16(small_record(k) + OBJ_FLAGS) & 0x8000) {
                ASSERT_TRUE(run_handler(small_record(k)).returned());
            }
    }
    unsigned count = 0, elapsed = 0;
    uint8_t references = 0;
};

TEST_F(Sparks, HideFlyThenPlayTheirAnimationOnceAndEnd) {
    const std::vector<spark_entry> speeds = {{0x0301, -0x0207, 0x0133}, {-0x0145, 0x00F3, -0x0411}, {0x0011, 0x0100, -0x0100}};
    throw_sparks(speeds);
    ASSERT_EQ(references, 3u);
    for (unsigned f = 1; f <= 11; f++) {
        spark_frame();
        EXPECT_EQ(mox_read16(DISPLAYED_OBJECT_COUNT), 0u) << f;
    }
    int16_t vd = int16_t(mox_read16(small_record(0) + OBJ_VEL_DEPTH)), vh = int16_t(mox_read16(small_record(0) + OBJ_VEL_HEIGHT));
    const int16_t td = int16_t(speeds[0].vd >> 3);
    for (unsigned f = 12; f < FLIGHT_END; f++) {
        SCOPED_TRACE(f);
        spark_frame();
        EXPECT_EQ(mox_read16(DISPLAYED_OBJECT_COUNT), 3 * (f - 11));
        vd = int16_t(vd < td ? std::min<int>(vd + 40, td) : std::max<int>(vd - 40, td));
        vh = int16_t(vh < 0 ? std::min<int>(vh + 40, 0) : std::max<int>(vh - 40, 0));
        EXPECT_EQ(int16_t(mox_read16(small_record(0) + OBJ_VEL_DEPTH)), vd);
        EXPECT_EQ(int16_t(mox_read16(small_record(0) + OBJ_VEL_HEIGHT)), vh);
        EXPECT_EQ(int16_t(mox_read16(small_record(0) + OBJ_VEL_X)), speeds[0].vx);  // no x step
        EXPECT_EQ(mox_read32(small_record(0) + OBJ_HANDLER), SPARK_FIRST_STAGE);
    }
    // 25 frames at 0x301/256 pixels a frame.
    EXPECT_EQ(mox_read16(small_record(0) + OBJ_X_INT), FIGHTER_X + 16 + 25 * 0x301 / 256);
    EXPECT_TRUE(sounds().empty());
    spark_frame();  // the flight's end: the last stage in the same frame
    EXPECT_EQ(sounds(), std::vector<unsigned>{SPARK_SOUND});
    for (unsigned k = 0; k < 3; k++) {
        EXPECT_EQ(mox_read32(small_record(k) + OBJ_HANDLER), SPARK_LAST_STAGE);
        EXPECT_EQ(mox_read32(small_record(k) + OBJ_ANIM), SPARK_ANIMATION);
        EXPECT_EQ(mox_read16(small_record(k) + OBJ_SPRITE_ID), 4077u);  // stepped once
    }
    // Frames 3, 2, 4 of the cycle, then frame 0 again: the end at its
    // second frame, with the frame timer at 2.
    const uint16_t x_saved = mox_read16(small_record(0) + OBJ_X_INT);
    for (unsigned f = FLIGHT_END + 1; f < FLIGHT_END + 8; f++) {
        spark_frame();
        EXPECT_EQ(mox_read16(small_record(0) + OBJ_FLAGS), 0x8400u) << f;
        EXPECT_EQ(mox_read16(small_record(0) + OBJ_X_INT), x_saved) << f;  // restored each frame
    }
    EXPECT_EQ(mox_read8(small_record(0) + OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(mox_read8(small_record(0) + OBJ_FRAME_TIMER), 2u);
    spark_frame();
    for (unsigned k = 0; k < 3; k++) EXPECT_EQ(mox_read16(small_record(k) + OBJ_FLAGS), 0u);
    EXPECT_EQ(StageTest::references(SPARK_PALETTE), 0u);
    EXPECT_TRUE(sounds().empty());  // 228 once
}

TEST_F(Sparks, GatherByDistanceHomeInAndEndTogether) {
    const std::vector<spark_entry> speeds = {{0x0400, 0x0100, -0x0100}, {-0x0300, -0x0080, 0x0080}, {0x0100, 0x0040, 0}};
    throw_sparks(speeds);
    const uint32_t effect = EFFECT_OBJECT;
    mox_write16(effect + EFFECT_GATHER_X, 0x1260);
    mox_write16(effect + EFFECT_GATHER_DEPTH, 0x1070);
    mox_write16(effect + EFFECT_GATHER_HEIGHT, 0x0F80);
    while (elapsed < FLIGHT_END - 1) spark_frame();
    mox_write8(SCREEN_ATTACK_GATHERED, 1);
    int distance[3];
    for (unsigned k = 0; k < 3; k++) distance[k] = std::abs(0x1260 - int(mox_read16(small_record(k) + OBJ_X_INT)));
    spark_frame();
    EXPECT_EQ(sounds(), std::vector<unsigned>{SPARK_GATHER_SOUND});
    for (unsigned k = 0; k < 3; k++) {
        EXPECT_EQ(mox_read32(small_record(k) + OBJ_HANDLER), SPARK_GATHERING);
        for (uint32_t field : {OBJ_VEL_X, OBJ_VEL_DEPTH, OBJ_VEL_HEIGHT}) EXPECT_EQ(mox_read32(small_record(k) + field), 0u);
    }
    EXPECT_EQ(mox_read16(effect + EFFECT_GATHER_COUNTER), 1u);  // counted by the last spark
    // Each starts homing once the counter has passed its distance; the last
    // spark counts before it compares.
    unsigned started[3] = {0, 0, 0}, arrived = 0;
    while (elapsed < 400 && (mox_read16(small_record(0) + OBJ_FLAGS) | mox_read16(small_record(1) + OBJ_FLAGS) |
                            mox_read16(small_record(2) + OBJ_FLAGS))) {
        uint16_t speed_x[3];
        bool within[3];  // every axis 0 to 3 short of the point at the frame's start
        for (unsigned k = 0; k < 3; k++) {
            speed_x[k] = uint16_t(0x1260 - mox_read16(small_record(k) + OBJ_X_INT));
            within[k] = uint16_t(0x1260 - mox_read16(small_record(k) + OBJ_X_INT)) < 4 &&
                        uint16_t(0x1070 - mox_read16(small_record(k) + OBJ_DEPTH_INT)) < 4 &&
                        uint16_t(0x0F80 - mox_read16(small_record(k) + OBJ_HEIGHT_INT)) < 4;
        }
        uint8_t stage_before[3];
        for (unsigned k = 0; k < 3; k++) stage_before[k] = mox_read8(small_record(k) + OBJ_COUNTER);
        spark_frame();
        for (unsigned k = 0; k < 3; k++) {
            const uint8_t stage = mox_read8(small_record(k) + OBJ_COUNTER);
            // Arrived exactly when homing finds every axis within 3.
            if (stage_before[k] == 1) {
                EXPECT_EQ(stage == 2, within[k]) << k << " at " << elapsed;
            }
            if (stage == 1 && !started[k]) started[k] = elapsed;
            if (stage == 1) {
                EXPECT_EQ(mox_read16(small_record(k) + OBJ_VEL_X), uint16_t(speed_x[k] << 4)) << k;
            }
        }
        for (unsigned code : sounds()) {
            EXPECT_EQ(code, SPARK_ARRIVAL_SOUND);
            arrived++;
        }
        EXPECT_EQ(mox_read8(effect + EFFECT_SPARK_ARRIVALS), arrived);
        EXPECT_EQ(mox_read8(SCREEN_ATTACK_GATHERED), arrived == 3 ? 2u : 1u);
    }
    EXPECT_EQ(arrived, 3u);
    for (unsigned k = 0; k < 2; k++) EXPECT_EQ(started[k], FLIGHT_END + 1 + unsigned(distance[k])) << k;
    EXPECT_EQ(started[2], FLIGHT_END + unsigned(distance[2]));
    for (unsigned k = 0; k < 3; k++) EXPECT_EQ(mox_read16(small_record(k) + OBJ_FLAGS), 0u) << k;
    EXPECT_EQ(StageTest::references(SPARK_PALETTE), 0u);
}

// While waiting, a spark is shown, two pixels to the right on frames whose
// bit 1 is clear.
TEST_F(Sparks, WaitingSparksJitter) {
    throw_sparks({{0, 0, 0}});
    mox_write16(EFFECT_OBJECT + EFFECT_GATHER_X, 0x7000);
    while (elapsed < FLIGHT_END - 1) spark_frame();
    mox_write8(SCREEN_ATTACK_GATHERED, 1);
    for (unsigned k = 0; k < 4; k++) {
        spark_frame();
        const int16_t plain = int16_t(mox_read16(small_record(0) + OBJ_X_INT) - 0x1200);
        EXPECT_EQ(int16_t(mox_read16(small_record(0) + OBJ_SCREEN_X)), plain + ((elapsed & 2) ? 0 : 2)) << elapsed;
        EXPECT_EQ(mox_read8(small_record(0) + OBJ_COUNTER), 0u);
    }
}

}  // namespace

namespace {

// One homing frame of a spark short of the point by (dx, dd, dh): arrived
// only when each is 0 to 3 (unsigned: beyond the point is far); otherwise
// the speeds are the distances times 16.
TEST_F(Sparks, HomingArrivesOnlyWithEveryAxisWithinThree) {
    struct case_ {
        int16_t dx, dd, dh;
        bool arrives;
    } cases[] = {{0, 0, 0, true},  {3, 3, 3, true},  {4, 0, 0, false}, {0, 4, 0, false},
                 {0, 0, 4, false}, {0, 0, -1, false}, {-2, 1, 1, false}, {100, -50, 9, false}};
    for (const case_ &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dd << " " << c.dh);
        SetUp();
        const uint32_t s = small_record(0);
        lay(s, SPARK_GATHERING);
        mox_write16(s + OBJ_COUNTDOWN, 100);
        mox_write8(s + OBJ_COUNTER, 1);
        mox_write8(s + OBJ_VARIANT, 2);
        mox_write16(s + OBJ_X_INT, 0x1080);
        mox_write16(s + OBJ_DEPTH_INT, 0x1080);
        mox_write16(s + OBJ_HEIGHT_INT, 0x0FE0);
        mox_write16(EFFECT_OBJECT + EFFECT_GATHER_X, uint16_t(0x1080 + c.dx));
        mox_write16(EFFECT_OBJECT + EFFECT_GATHER_DEPTH, uint16_t(0x1080 + c.dd));
        mox_write16(EFFECT_OBJECT + EFFECT_GATHER_HEIGHT, uint16_t(0x0FE0 + c.dh));
        mox_write8(EFFECT_OBJECT + EFFECT_SPARK_COUNT, 2);
        mox_write8(SCREEN_ATTACK_GATHERED, 1);
        run(sub_11CB74, s);
        EXPECT_EQ(mox_read8(s + OBJ_COUNTER), c.arrives ? 2u : 1u);
        EXPECT_EQ(mox_read8(EFFECT_OBJECT + EFFECT_SPARK_ARRIVALS), c.arrives ? 1u : 0u);
        EXPECT_EQ(sounds(), c.arrives ? std::vector<unsigned>{SPARK_ARRIVAL_SOUND} : std::vector<unsigned>{});
        EXPECT_EQ(mox_read8(SCREEN_ATTACK_GATHERED), 1u);  // one of two arrived at most
        if (!c.arrives) {
            EXPECT_EQ(mox_read16(s + OBJ_VEL_X), uint16_t(c.dx << 4));
            EXPECT_EQ(mox_read16(s + OBJ_VEL_DEPTH), uint16_t(c.dd << 4));
            EXPECT_EQ(mox_read16(s + OBJ_VEL_HEIGHT), uint16_t(c.dh << 4));
            EXPECT_TRUE(on_screen(s));
        } else {
            EXPECT_EQ(mox_read16(s + OBJ_X_INT), 0x1080u);  // neither moved nor shown
            EXPECT_FALSE(on_screen(s));
        }
    }
}

}  // namespace
