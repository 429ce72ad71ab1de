// The window test's edges, the walk speeds by variant, row and screen, the
// speed lookup's entries, every steering rule and the walk start's sides,
// clamps and writes before the frame end.
#include <gtest/gtest.h>

#include "game/enemies/tests/stand_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_072D5B);
V60_EXTERN(sub_072DB9);
V60_EXTERN(sub_072E1D);
V60_EXTERN(sub_072E20);
V60_EXTERN(sub_072E24);
V60_EXTERN(sub_072E2E);
V60_EXTERN(sub_073014);

namespace {

using namespace enemies_test;
using romset_synth::enemy_walk_speed_depth;
using romset_synth::enemy_walk_speed_x;

constexpr uint16_t UNSET = 0x7A7A;  // target speeds before a call

// The sentinel goes in after the base set-up. The looping tests call SetUp() again for each case,
// so whatever a case needs in the enemy's RAM must be written after that call.
class MovementTest : public StandTest {
  protected:
    void SetUp() override {
        StandTest::SetUp();
        mox_write16(ENEMY + OBJ_TARGET_VEL_X, UNSET);
        mox_write16(ENEMY + OBJ_TARGET_VEL_DEPTH, UNSET);
    }
    // The fields are read back as unsigned 16-bit words. Without the cast a leftward or negative
    // depth speed would come out as 65536 too large and never match the signed products.
    static int16_t speed_x() { return int16_t(mox_read16(ENEMY + OBJ_TARGET_VEL_X)); }
    static int16_t speed_depth() { return int16_t(mox_read16(ENEMY + OBJ_TARGET_VEL_DEPTH)); }
    // The speeds of the row of list 0 (variant 0) are set.
    static void expect_row(unsigned row, int x_sign = 1) {
        // Only x is mirrored by x_sign; the depth speed keeps the row's own sign. No factor is
        // applied, so this fits an enemy on screen only.
        EXPECT_EQ(speed_x(), x_sign * enemy_walk_speed_x(0, row)) << row;
        EXPECT_EQ(speed_depth(), enemy_walk_speed_depth(0, row)) << row;
    }
};

TEST_F(MovementTest, TheWindowTestIsInsideFrom33To320PastTheCamera) {
    const std::pair<uint16_t, bool> cases[] = {{33, true}, {320, true}, {32, false}, {321, false}, {200, true}};
    for (const auto &[offset, inside] : cases) {
        SCOPED_TRACE(offset);
        mox_write16(ENEMY + OBJ_SAVED_X, uint16_t(ENEMY_CAMERA_X + offset));
        enemy_registers();
        const uint32_t r4 = cpu.r[4];
        const auto run = call(sub_072D5B);
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, 5u);
        EXPECT_EQ(cpu.cy, inside);
        // The low half gets 320 - offset and the high half must survive. Offset 33 gives 287, 320
        // gives 0, 32 gives 288 and 321 wraps to 0xFFFF, so inside means an unsigned low half
        // below 288, which is what the carry reports.
        EXPECT_EQ(cpu.r[4], (r4 & 0xFFFF0000) | uint16_t(320 - offset));
        EXPECT_EQ(changed_registers(), (guest_test::registers{4}));
    }
}

TEST_F(MovementTest, TheWalkSpeedsComeFromTheVariantsRowsFiveTimesOffScreen) {
    for (unsigned list = 0; list < 4; list++)
        for (const unsigned row : {1u, 6u, 10u, 15u})
            for (const bool on_screen : {true, false}) {
                SCOPED_TRACE(testing::Message() << list << " " << row << " " << on_screen);
                SetUp();
                mox_write8(ENEMY + ENEMY_VARIANT, romset_synth::ENEMY_SPEED_VARIANTS[list]);
                // Writing 0x8000 alone drops the on-screen flag; the on-screen cases rely on the
                // flags that SetUp leaves.
                if (!on_screen) mox_write16(ENEMY + OBJ_FLAGS, 0x8000);
                enemy_registers();
                cpu.r[8] = 0x50 | row;  // only the low 4 bits count
                const auto run = call(sub_072E2E);
                ASSERT_TRUE(run.returned());
                EXPECT_EQ(run.ticks, on_screen ? 12u : 14u);
                const int factor = on_screen ? 1 : 5;
                // The product is cut to 16 bits before comparing, as the field holds no more.
                EXPECT_EQ(speed_x(), int16_t(factor * enemy_walk_speed_x(list, row)));
                EXPECT_EQ(speed_depth(), int16_t(factor * enemy_walk_speed_depth(list, row)));
                EXPECT_EQ(cpu.r[0], 0u);
                EXPECT_EQ(int16_t(cpu.r[8]), speed_depth());
                // Lists lie 0x40 bytes apart: the 16 rows that four bits can select, at 4 bytes a
                // row, which is room for two 16-bit speeds.
                EXPECT_EQ(cpu.r[10], romset_synth::ENEMY_WALK_SPEED_LISTS + 0x40 * list);
                EXPECT_EQ(changed_registers(), (guest_test::registers{0, 8, 10}));
            }
}

TEST_F(MovementTest, TheSpeedEntriesAddTheirBits) {
    struct entry_case {
        v60_code entry;
        uint16_t r2;
        bool sign;
        unsigned row;
        uint64_t ticks;
    };
    // Rows are sums of bits. A negative r2 adds 4, a positive one 8 and zero nothing, and
    // sub_072E1D adds 1 besides: r2 = 0xFFFB is -5 in 16 bits, so 1 + 4 = row 5. sub_072E24 goes
    // by the sign flag instead, giving row 8 although r2 is 0. The closing 12 in the tick sums is
    // the on-screen cost of sub_072E2E.
    const entry_case cases[] = {
        {sub_072E1D, 0, false, 1, 3 + 2 + 12}, {sub_072E1D, 0xFFFB, false, 5, 3 + 2 + 2 + 12},
        {sub_072E1D, 5, false, 9, 3 + 2 + 3 + 12}, {sub_072E20, 0, false, 0, 2 + 12},
        {sub_072E20, 0x8000, false, 4, 2 + 2 + 12}, {sub_072E24, 0, true, 4, 2 + 12},
        {sub_072E24, 0, false, 8, 3 + 12},
    };
    for (const entry_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r2 << " " << c.sign << " " << c.row);
        SetUp();
        enemy_registers();
        // The entries add to what r8 already holds, so a leftover value would select another row.
        cpu.r[8] = 0;
        cpu.r[2] = c.r2;
        cpu.s = c.sign;
        const auto run = call(c.entry);
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, c.ticks);
        expect_row(c.row);
    }
}

TEST_F(MovementTest, TheSteeringRules) {
    struct steer_case {
        int16_t r1, r2, r7;
        uint8_t wall_timer;
        int row;  // -1: nothing set
        int x_sign;
    };
    // In a row, 1 or 2 picks the x part, 4 or 8 the depth part. At r1 = -17 the x part turns from
    // 1 to 2, and from -128 on nothing is set unless r7 is 0. With r1 = -30 and r2 = 10 the row is
    // 6 and not 10, so there the depth bit does not follow r2's sign. A running wall timer
    // overrides all this: r1 = -200, r2 = 100 gives 1 + 8 = row 9 with x mirrored.
    const steer_case cases[] = {
        {5, 0, 46, 0, 1, 1},       {5, -3, 46, 0, 5, 1},       {5, 3, 46, 0, 9, 1},
        {-10, 0, 46, 0, 1, 1},     {-10, -5, 46, 0, 6, 1},     {-10, 5, 46, 0, 10, 1},
        {-30, 10, 46, 0, 6, 1},    {-30, -10, -46, 0, 10, 1},  {-30, 30, 46, 0, 2, 1},
        {-100, 100, 46, 0, 2, 1},  {-127, -64, 46, 0, 2, 1},   {-200, 100, 46, 0, -1, 1},
        {-128, 64, -46, 0, -1, 1}, {-30, 19, 46, 0, 6, 1},     {-16, 0, 46, 0, 1, 1},
        {-17, 25, 46, 0, 2, 1},     {-10, 5, 0, 0, 10, 1},      {-200, 100, 0, 0, 10, 1},
        {-200, 100, 46, 30, 9, -1}, {-10, -5, 0, 1, 5, -1},
    };
    for (const steer_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << " " << c.r2 << " " << c.r7 << " " << int(c.wall_timer));
        SetUp();
        mox_write8(ENEMY + ENEMY_WALL_TIMER, c.wall_timer);
        enemy_registers();
        // The cast leaves the high half zero: -10 enters as 0x0000FFF6, so the routine has to
        // judge the sign on 16 bits.
        cpu.r[1] = uint16_t(c.r1);
        cpu.r[2] = uint16_t(c.r2);
        cpu.r[7] = uint16_t(c.r7);
        cpu.r[8] = 0;
        ASSERT_TRUE(call(sub_072DB9).returned());
        if (c.row < 0) {
            // r0 tells the caller the outcome: -1 when no speeds were chosen, 0 when they were. In
            // the first case RAM must stay wholly untouched, not just the two speeds.
            EXPECT_EQ(cpu.r[0], 0xFFFFFFFFu);
            EXPECT_EQ(mox_read16(ENEMY + OBJ_TARGET_VEL_X), UNSET);
            EXPECT_EQ(mox_read16(ENEMY + OBJ_TARGET_VEL_DEPTH), UNSET);
            EXPECT_TRUE(ram_changes().empty());
        } else {
            EXPECT_EQ(cpu.r[0], 0u);
            expect_row(unsigned(c.row), c.x_sign);
        }
    }
}

TEST_F(MovementTest, DepthLevelWithTheTargetCloseByTheSteeringTurnsToThePlacementLine) {
    // r2 = 0 within 20 of depth and beyond 17 in x: the placement line's
    // depth against the enemy's decides (the routine's CALL is ticked).
    enemy_registers();
    cpu.r[1] = uint16_t(-40);
    cpu.r[2] = 0;
    cpu.r[7] = 46;
    cpu.r[8] = 0;
    watch();
    ASSERT_TRUE(call(sub_072DB9).returned());
    EXPECT_TRUE(ticked(0x13469B));
    // r6 is taken from the run itself, so this checks the choice made from the line's depth and
    // not the depth's value. A difference of 0 counts as positive and gives row 10 (2 + 8).
    const int16_t line = int16_t(cpu.r[6]);
    const int16_t depth = int16_t(mox_read16(ENEMY + OBJ_DEPTH_INT));
    expect_row(int16_t(line - depth) < 0 ? 6 : 10);
}

class WalkStartTest : public MovementTest {
  protected:
    static constexpr uint32_t TARGET_OBJECT = player_object(1);
    // The walk start toward the target at saved x, at the stop before the
    // frame end.
    guest_test::call_result walk(uint16_t target_x, uint16_t r0, uint16_t r7) {
        // The registers below are set after handler_registers() so that these values are the ones
        // the routine sees.
        player(1, target_x);
        handler_registers();
        cpu.r[0] = r0;
        cpu.r[1] = 768;
        cpu.r[2] = 0x1234;  // low byte: the jump flag
        cpu.r[7] = r7;
        cpu.r[10] = ANIM_WALK_IN;
        cpu.r[15] = TARGET_OBJECT;
        watch(0x07424B);
        return call(sub_073014);
    }
    // Reads the enemy as it was at the watched address, not as the frame end left it.
    uint32_t stop(uint32_t offset, unsigned width) const { return at_stop_value(ENEMY + offset, width); }
};

TEST_F(WalkStartTest, TheSideTheDestinationAndItsClamps) {
    struct walk_case {
        uint16_t target_x, r0, r7;
        uint8_t orient;
        uint16_t destination, speed;
    };
    const uint16_t cam = ENEMY_CAMERA_X;
    // One rule covers the sides: a negative r7 means larger x, otherwise smaller, and an r7 of 0
    // is first replaced by the enemy's x less the target's. The destination is the target's x plus
    // or minus r0, then clamped: 200 + 64 = 264 becomes 256, and 90 - 64 = 26 becomes 32.
    const walk_case cases[] = {
        {ENEMY_X + 40, 64, 0, 0, ENEMY_X + 104, 768},                      // toward larger x
        {cam + 200, 64, 0, 0, uint16_t(cam + 256), 768},                   // clamped at + 256
        {cam + 192, 63, 0, 0, uint16_t(cam + 255), 768},
        {ENEMY_X - 40, 20, 0, 8, ENEMY_X - 60, uint16_t(-768)},            // toward smaller x
        {ENEMY_X, 64, 0, 8, ENEMY_X - 64, uint16_t(-768)},                 // level counts as smaller
        {cam + 90, 64, 0, 8, uint16_t(cam + 32), uint16_t(-768)},          // clamped at + 32
        {ENEMY_X + 40, 64, 5, 8, ENEMY_X - 24, uint16_t(-768)},            // r7 gives the side
        {ENEMY_X - 40, 64, 0xFFFB, 0, ENEMY_X + 24, 768},
    };
    for (const walk_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.target_x << " " << c.r0 << " " << c.r7);
        SetUp();
        // Nonzero values are planted so that the fields the start must clear or replace show it;
        // orient ends as exactly 0 or 8, with none of 0x83 left.
        mox_write8(ENEMY + OBJ_ORIENT, 0x83);
        mox_write32(ENEMY + OBJ_VEL_DEPTH, 0x01230456);
        mox_write8(ENEMY + OBJ_CLASS, 7);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, 3);
        mox_write8(ENEMY + ENEMY_CONNECTED, 0x44);
        ASSERT_TRUE(walk(c.target_x, c.r0, c.r7).returned());
        // The stop() values below mean something only if the watched address was reached, which
        // returned() does not show.
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop(OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(stop(ENEMY_DESTINATION_X, 2), c.destination);
        EXPECT_EQ(stop(OBJ_TARGET_VEL_X, 2), c.speed);
        EXPECT_EQ(stop(OBJ_ACCEL_X, 2), WALK_ACCEL);
        EXPECT_EQ(stop(OBJ_VEL_DEPTH, 4), 0u);
        EXPECT_EQ(stop(OBJ_STATE, 1), STATE_WALK_TO);
        EXPECT_EQ(stop(OBJ_CLASS, 1), 0u);
        EXPECT_EQ(stop(OBJ_FRAME_INDEX, 1), 0u);
        // Read as a little-endian pair: timer 1 in the low byte, and above it the planted 0x44,
        // which must survive.
        EXPECT_EQ(stop(OBJ_FRAME_TIMER, 2), 0x4401u);
        EXPECT_EQ(stop(ENEMY_JUMP_ON_ARRIVAL, 1), 0x34u);
        EXPECT_EQ(stop(OBJ_ANIM, 4), ANIM_WALK_IN);
        // r1 changes only when the speed is negated to -768. r7 changes only when it came in as 0
        // and the difference is not 0. For the target at ENEMY_X - 40 with r7 = 0 the list is 0,
        // 1, 2, 7; it must stay in ascending order.
        guest_test::registers changed{0, 2};
        if (c.orient) changed = {0, 1, 2};
        if (c.r7 == 0 && c.target_x != ENEMY_X) changed.push_back(7);  // r7 = x - the target's
        EXPECT_EQ(at_stop_changed_registers(), changed);
    }
}

}  // namespace
