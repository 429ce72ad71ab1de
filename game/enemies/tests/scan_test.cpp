// The target scan over the player objects (the slot order, the classes, the
// depth, the grounds, the results and their flags), the throw decision's
// outcomes by hit_flags, the random long and a free record, and request
// 35's walk to the scanned player.
#include <gtest/gtest.h>

#include "game/enemies/tests/stand_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_07326A);
V60_EXTERN(sub_072F84);
V60_EXTERN(sub_072F58);

namespace {

using namespace enemies_test;

class ScanTest : public StandTest {
  protected:
    guest_test::call_result scan() {
        handler_registers();
        return call(sub_07326A);
    }
    int32_t result() const { return int32_t(cpu.r[3]); }
};

TEST_F(ScanTest, WithoutAQualifyingPlayerTheScanGivesMinus3PastTheLastPlayer) {
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x10);
    const auto run = scan();
    ASSERT_TRUE(run.returned());
    EXPECT_EQ(result(), -3);
    EXPECT_EQ(cpu.r[15], ACTOR_POOL);
    EXPECT_EQ(guest_test::flags(), "S CY");
    EXPECT_EQ(cpu.r[9], SCAN_DEFAULT_ATTACK);
    EXPECT_EQ(cpu.r[11], ENEMY_ATTACK_TABLE);
    EXPECT_EQ(run.ticks, 3u + 2 + 4 * 4 + 3);  // four inactive records
    EXPECT_TRUE(ram_changes().empty());
}

TEST_F(ScanTest, TheFirstPlayerWithAResultDecides) {
    // Bit 2: attack 2; bit 0: attack 0 against class 0, 1 against class 1;
    // bit 4: attack 4.
    struct attack_case {
        uint8_t hit_flags, klass;
        int32_t attack;
    };
    for (const attack_case &c : {attack_case{0x04, 2, 2}, {0x01, 0, 0}, {0x01, 1, 1}, {0x10, 10, 4}}) {
        SCOPED_TRACE(int(c.hit_flags));
        SetUp();
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        player(1, IN_REACH, c.klass);
        player(2, IN_REACH, c.klass);
        ASSERT_TRUE(scan().returned());
        EXPECT_EQ(result(), c.attack);
        EXPECT_EQ(cpu.r[15], player_object(1));
        EXPECT_FALSE(cpu.s);
    }
    // A player out of reach, one of class 11 and one 9 away in depth do not
    // count; the next one in reach does, 8 away in depth.
    SetUp();
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x10);
    player(0, OUT_OF_REACH);
    player(1, IN_REACH, SCAN_CLASS_LIMIT);
    player(2, IN_REACH, 2, 0x1000, 9);
    player(3, IN_REACH, 2, 0x1000, -8);
    ASSERT_TRUE(scan().returned());
    EXPECT_EQ(result(), 4);
    EXPECT_EQ(cpu.r[15], player_object(3));
    // 9 away below as well; and behind the enemy (facing left it is ahead).
    SetUp();
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x10);
    player(3, IN_REACH, 2, 0x1000, -9);
    player(2, uint16_t(ENEMY_SAVED_X - 60));
    ASSERT_TRUE(scan().returned());
    EXPECT_EQ(result(), -3);
    mox_write8(ENEMY + OBJ_ORIENT, 8);
    ASSERT_TRUE(scan().returned());
    EXPECT_EQ(cpu.r[15], player_object(2));
}

TEST_F(ScanTest, APlayerOnALowerLevelEndsTheScanWithMinus2) {
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x10);
    player(0, OUT_OF_REACH, 2, 0x1001);  // greater ground, out of reach even
    player(1);
    ASSERT_TRUE(scan().returned());
    EXPECT_EQ(result(), -2);
    EXPECT_EQ(cpu.r[15], player_object(0));
    EXPECT_EQ(guest_test::flags(), "");
}

TEST_F(ScanTest, APlayerOnAHigherLevelCountsOnlyWhenEntryMinus1Reaches) {
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x10);
    player(0, OUT_OF_REACH, 2, 0x0FF0);
    player(1, IN_REACH, 2, 0x0FF0);
    player(2);
    ASSERT_TRUE(scan().returned());
    EXPECT_EQ(result(), -1);
    EXPECT_EQ(cpu.r[15], player_object(1));
    EXPECT_FALSE(cpu.s);
    // Entry -1 missing it: the scan goes on to the player on the level.
    SetUp();
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x10);
    player(1, OUT_OF_REACH, 2, 0x0FF0);
    player(2);
    ASSERT_TRUE(scan().returned());
    EXPECT_EQ(result(), 4);
    EXPECT_EQ(cpu.r[15], player_object(2));
}

// ---- the throw decision

class ThrowTest : public StandTest {
  protected:
    guest_test::call_result decide() {
        handler_registers();
        return call(sub_072F84);
    }
    static void aux_pool_busy() {
        for (uint32_t r = AUX_ACTOR_POOL; r < AUX_ACTOR_POOL + 2 * ACTOR_RECORD_SIZE; r += ACTOR_RECORD_SIZE)
            mox_write16(r + OBJ_FLAGS, 0x8000);
    }
};

TEST_F(ThrowTest, TheOutcomeFollowsHitFlagsAndTheRandomLong) {
    // hit_flags, the rotated random's test, a throw, r5's low byte.
    struct throw_case {
        uint8_t hit_flags;
        bool (*random)(uint32_t);
        bool thrown;
        uint8_t r5;
    };
    const throw_case cases[] = {
        {0x08, [](uint32_t r) { return (r & 15) == 0; }, true, THROW_HEAVY},
        {0x08, [](uint32_t r) { return (r & 15) == 8; }, false, NO_THROW},  // bit 3 of the four
        {0x0E, [](uint32_t r) { return (r & 15) == 0; }, true, THROW_HEAVY},  // bit 3 decides
        {0x00, [](uint32_t) { return true; }, false, THROW_HEAVY},
        {0x04, [](uint32_t) { return true; }, false, THROW_HEAVY},
        {0x06, [](uint32_t r) { return (r & 15) != 0; }, true, THROW_HEAVY},
        {0x02, [](uint32_t r) { return (r & 0x100) == 0; }, true, THROW_LIGHT},
        {0x02, [](uint32_t r) { return (r & 0x100) != 0; }, false, THROW_LIGHT},
    };
    for (const throw_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hit_flags) << " " << c.thrown << " " << int(c.r5));
        SetUp();
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        random_frame(c.random);
        const auto run = decide();
        ASSERT_TRUE(run.returned());
        EXPECT_EQ(cpu.cy, c.thrown);
        EXPECT_EQ(cpu.r[5] & 0xFF, c.r5);
        // A throw: the object of kind r5 made in aux_actor_pool's first
        // record, waiting for its release (the allocator's r0, the maker's
        // r19 changed).
        EXPECT_EQ(mox_read16(AUX_ACTOR_POOL + OBJ_FLAGS), c.thrown ? 0x8000 : 0);
        if (c.thrown) {
            EXPECT_EQ(mox_read32(AUX_ACTOR_POOL + OBJ_HANDLER), THROWN_WAIT_HANDLER);
            EXPECT_EQ(mox_read32(AUX_ACTOR_POOL + OBJ_OWNER), ENEMY);
            EXPECT_EQ(mox_read8(AUX_ACTOR_POOL + OBJ_STATE), c.r5);
        }
        EXPECT_EQ(changed_registers(), (c.thrown ? guest_test::registers{0, 5, 10, 19} : guest_test::registers{5, 10}));
        EXPECT_EQ(run.stack_change, 0);
    }
}

TEST_F(ThrowTest, WithBothRecordsBusyNothingIsThrown) {
    aux_pool_busy();
    for (const uint8_t hit_flags : {uint8_t(0x06), uint8_t(0x02)}) {
        SCOPED_TRACE(int(hit_flags));
        mox_write8(ENEMY + OBJ_HIT_FLAGS, hit_flags);
        random_frame([](uint32_t r) { return (r & 0x100) == 0; });
        ASSERT_TRUE(decide().returned());
        EXPECT_EQ(guest_test::flags().find("CY"), std::string::npos);
        EXPECT_EQ(cpu.r[5] & 0xFF, NO_THROW);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 5, 10, 19}));
    }
}

// ---- request 35

TEST_F(ScanTest, Request35WalksToThePlayersSideAndJumpsAtArrival) {
    struct side_case {
        uint8_t orient;
        int16_t offset;
        uint16_t speed;
    };
    const uint16_t player_x = ENEMY_SAVED_X + 100;
    for (const side_case &c : {side_case{0, -48, 1024}, side_case{8, 48, uint16_t(-1024)}}) {
        SCOPED_TRACE(int(c.orient));
        SetUp();
        const uint32_t p = player(1, player_x);
        mox_write8(ENEMY + OBJ_ORIENT, c.orient);
        handler_registers();
        cpu.r[15] = p;
        watch(0x07424B);
        ASSERT_TRUE(call(sub_072F58).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_value(ENEMY + ENEMY_DESTINATION_X, 2), uint16_t(player_x + c.offset));
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_ORIENT, 1), c.orient);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_TARGET_VEL_X, 2), c.speed);
        EXPECT_EQ(at_stop_value(ENEMY + ENEMY_JUMP_ON_ARRIVAL, 1), 1u);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_ANIM, 4), ANIM_JUMP_WALK);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_STATE, 1), STATE_WALK_TO);
        EXPECT_EQ(uint16_t(at_stop_registers()[7]), uint16_t(c.orient ? 2 : -2));
        const std::vector<uint32_t> first(trace().begin(), trace().begin() + 7);
        EXPECT_EQ(first, (std::vector<uint32_t>{0x072F58, 0x072F59, 0x072F5A, 0x072F5B, c.orient ? 0x072F5Cu : 0x072F5Du,
                                                c.orient ? 0x072F5Du : 0x073005u, c.orient ? 0x073005u : 0x073006u}));
    }
}

}  // namespace
