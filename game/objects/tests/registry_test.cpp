// The enemy registry, the distances to the players, the chaser pairs and the
// random byte refresh.
#include <gtest/gtest.h>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Runs the routines that enter enemies in a table, measure their distances to the players and
// choose up to two chasers for a player, and compares RAM and registers with worked values. An
// enemy object points to its record through OBJ_OWNER; the record holds four distances, the
// enemy's slot number and the number of the nearest player. sub_134C1A makes that link, sub_134878
// fills in the distances and the nearest number, and sub_13491C reads them back to build a 16-bit
// pair of slot numbers per player. The fixtures write records by hand, so a stage can be tested
// without running the one before it.
V60_EXTERN(sub_134878);
V60_EXTERN(sub_1348EE);
V60_EXTERN(sub_13491C);
V60_EXTERN(sub_134996);
V60_EXTERN(sub_134B6C);
V60_EXTERN(sub_134C1A);

namespace {

using namespace objects_test;
using guest_test::registers;

// Players stand in even slots: index 0 to 3 gives slots 0, 2, 4 and 6. A record names a player by
// index + 1, so that 0 can mean none.
constexpr uint32_t player(unsigned index) { return slot(2 * index); }
constexpr uint32_t record(unsigned k) { return ENEMY_TABLE + ENEMY_RECORD_SIZE * k; }

// The defaults give an active object (flags bit 15) of class 0. Only the saved position is
// written, because distances, sides and depth order are all worked out from it in these tests.
void place(uint32_t object, uint16_t x, uint16_t depth, uint8_t object_class = 0, uint16_t flags = 0x8000) {
    mox_write16(object + OBJ_FLAGS, flags);
    mox_write16(object + OBJ_SAVED_X, x);
    mox_write16(object + OBJ_SAVED_DEPTH, depth);
    mox_write8(object + OBJ_CLASS, object_class);
}

class RegistryTest : public ObjectsTest {};

// Record 1 is taken, so the three enemies get records 0, 2 and 3. The 0x44 left in record 0's
// nearest byte does not make it taken: the slot number decides.
TEST_F(RegistryTest, EnemiesTakeTheFirstFreeRecords) {
    mox_write8(record(1) + ENEMY_SLOT, 0x33);
    mox_write8(record(0) + ENEMY_NEAREST, 0x44);
    mox_write8(ENEMY_COUNT, 1);
    const unsigned enemies[] = {10, 12, 14};
    const unsigned records[] = {0, 2, 3};
    for (unsigned k = 0; k < 3; k++) {
        const uint32_t enemy = slot(enemies[k]);
        mox_write8(enemy + OBJ_SLOT_NUMBER, uint8_t(enemies[k]));
        // Non-zero markers, so that the zeros expected below can only come from the call.
        mox_write16(enemy + OBJ_WAIT_COUNT, 0x1111);
        mox_write16(enemy + OBJ_TARGET_VEL_HEIGHT, 0x2222);
        fill_canaries();
        cpu.r[20] = enemy;
        EXPECT_TRUE(call(sub_134C1A).returned());
        EXPECT_EQ(changed_registers(), (registers{0, 18}));
        const uint32_t r = record(records[k]);
        EXPECT_EQ(mox_read32(enemy + OBJ_OWNER), r);
        for (uint32_t d = 0; d < 8; d += 2) EXPECT_EQ(mox_read16(r + d), 0xFFFFu);
        // The 16-bit read also covers the byte above the slot number, which must therefore be 0
        // after the call.
        EXPECT_EQ(mox_read16(r + ENEMY_SLOT), enemies[k]);
        EXPECT_EQ(mox_read16(enemy + OBJ_WAIT_COUNT), 0u);
        EXPECT_EQ(mox_read16(enemy + OBJ_TARGET_VEL_HEIGHT), 0u);
    }
    // The count began at 1 for the record already taken; three entries make 4.
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 4u);
    EXPECT_EQ(mox_read8(record(1) + ENEMY_SLOT), 0x33u);
}

TEST_F(RegistryTest, ASeventeenthEnemyChangesNothing) {
    // Gives the records slot numbers 8, 10 and so on; none is 0, so no record is free.
    for (unsigned k = 0; k < ENEMY_RECORDS; k++) mox_write8(record(k) + ENEMY_SLOT, uint8_t(8 + 2 * k));
    mox_write8(ENEMY_COUNT, 16);
    const uint32_t enemy = slot(90);
    // Enemy and player are both in play and 0x100 apart, so the fill below has a real distance to
    // store.
    place(enemy, 0x1000, 0x1000);
    place(player(0), 0x1100, 0x1000);
    cpu.r[20] = enemy;
    EXPECT_TRUE(call(sub_134C1A).returned());
    EXPECT_TRUE(ram_changes().empty());
    // Its owner stays 0 as the allocator left it: the fill writes into ROM.
    cpu.r[20] = enemy;
    EXPECT_TRUE(call(sub_134878).returned());
    EXPECT_TRUE(ram_changes().empty());
}

// The distance is the x gap plus the depth gap, cut to 16 bits: 0x9800 - 0x0800 = 0x9000 and
// 0x9000 - 0x1000 = 0x8000 add up to 0x11000, which leaves 0x1000. A player that does not count
// gives 0xFFFF, even when it stands on the enemy's own position.
TEST_F(RegistryTest, DistanceIsTheSumOfTheTwoGaps) {
    struct row {
        const char *what;
        uint16_t px, pd, ex, ed;
        uint8_t player_class;
        uint16_t player_flags;
        uint16_t distance;
    };
    const row cases[] = {
        {"right and nearer", 0x1100, 0x1080, 0x10C0, 0x1090, 0, 0x8000, 0x40 + 0x10},
        {"left and farther", 0x1000, 0x1080, 0x1030, 0x1050, 0, 0x8000, 0x30 + 0x30},
        {"the sum in 16 bits", 0x9800, 0x9000, 0x0800, 0x1000, 0, 0x8000, 0x1000},
        {"an inactive player", 0x1000, 0x1000, 0x1000, 0x1000, 0, 0x7FFF, 0xFFFF},
        {"a player of class bit 6", 0x1000, 0x1000, 0x1001, 0x1000, 0x40, 0x8000, 0xFFFF},
        {"a player of class bit 7 counts", 0x1000, 0x1000, 0x1001, 0x1000, 0x80, 0x8000, 1},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        place(player(1), c.px, c.pd, c.player_class, c.player_flags);
        place(slot(30), c.ex, c.ed);
        fill_canaries();
        // Taken after the canary fill, so that the upper half of r0 can be checked as untouched:
        // the result is the lower 16 bits only.
        const uint32_t r0 = cpu.r[0];
        cpu.r[15] = player(1);
        cpu.r[20] = slot(30);
        EXPECT_TRUE(call(sub_1348EE).returned());
        EXPECT_EQ(cpu.r[0] & 0xFFFF, c.distance);
        EXPECT_EQ(cpu.r[0] >> 16, r0 >> 16);
    }
}

// Ties one enemy to record 5 by hand, in place of sub_134C1A. The 0x77 left as its nearest number
// is no valid result, so a fill that writes nothing shows up.
class NearestTest : public RegistryTest {
  protected:
    static constexpr uint32_t ENEMY = slot(20);
    void SetUp() override {
        RegistryTest::SetUp();
        mox_write32(ENEMY + OBJ_OWNER, record(5));
        mox_write8(record(5) + ENEMY_SLOT, 20);
        mox_write8(record(5) + ENEMY_NEAREST, 0x77);
    }
    void fill() {
        cpu.r[20] = ENEMY;
        EXPECT_TRUE(call(sub_134878).returned());
    }
    static unsigned distance(unsigned player_index) { return mox_read16(record(5) + 2 * player_index); }
    static unsigned nearest() { return mox_read8(record(5) + ENEMY_NEAREST); }
};

// Three active players all come to 0x40, so the lowest number must be named. r2 returns the least
// distance and r18 the record.
TEST_F(NearestTest, LowerPlayerNumbersWinTies) {
    place(ENEMY, 0x1100, 0x1080);
    place(player(0), 0x1140, 0x1080);  // 0x40
    place(player(1), 0x10E0, 0x1060);  // 0x20 + 0x20
    place(player(2), 0x1100, 0x10C0);  // 0x40 as well
    place(player(3), 0x1100, 0x1080, 0, 0);  // inactive
    fill_canaries();
    fill();
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 15, 18}));
    EXPECT_EQ(nearest(), 1u);
    EXPECT_EQ(cpu.r[2], 0x40u);
    EXPECT_EQ(distance(0), 0x40u);
    EXPECT_EQ(distance(1), 0x40u);
    EXPECT_EQ(distance(2), 0x40u);
    EXPECT_EQ(distance(3), 0xFFFFu);
    EXPECT_EQ(cpu.r[18], record(5));
}

// Index 1 and index 2 tie at 0x10 while index 0 is 0x200 away, so the tie rule is checked without
// the first player. The expected 2 is index 1.
TEST_F(NearestTest, EqualDistanceToPlayers2And3NamesPlayer2) {
    place(ENEMY, 0x1100, 0x1080);
    place(player(0), 0x1300, 0x1080);
    place(player(1), 0x1110, 0x1080);
    place(player(2), 0x1100, 0x1090);
    fill();
    EXPECT_EQ(nearest(), 2u);
    EXPECT_EQ(cpu.r[2], 0x10u);
}

// Read as a signed number, 0x9000 would lie below 0x200 and win. It is stored in the record as it
// is, but passed over in the choice.
TEST_F(NearestTest, DistancesWithBit15NeverCount) {
    place(ENEMY, 0x0100, 0x0100);
    place(player(0), 0x9100, 0x0100);  // 0x9000: bit 15 set
    place(player(1), 0x0100, 0x0100, 0x40);  // class bit 6: 0xFFFF
    place(player(2), 0x0200, 0x0200);  // 0x200
    fill();
    EXPECT_EQ(distance(0), 0x9000u);
    EXPECT_EQ(distance(1), 0xFFFFu);
    EXPECT_EQ(nearest(), 3u);
    EXPECT_EQ(cpu.r[2], 0x200u);
}

TEST_F(NearestTest, NoPlayerOrAnEnemyOutOfPlayNamesNone) {
    fill();  // no player object active
    EXPECT_EQ(nearest(), 0u);
    EXPECT_EQ(cpu.r[2], 0xFFFFu);
    for (unsigned i = 0; i < 4; i++) EXPECT_EQ(distance(i), 0xFFFFu) << i;
    // Out of play (class negative): +9 = 0, the distances stay.
    place(player(0), 0x1000, 0x1000);
    for (unsigned i = 0; i < 4; i++) mox_write16(record(5) + 2 * i, uint16_t(0x100 + i));
    mox_write8(record(5) + ENEMY_NEAREST, 1);
    place(ENEMY, 0x1000, 0x1000, 0xFF);
    fill_canaries();
    fill();
    // r0, r1 and r15, which a full fill changes, stay as they were: no distance is worked out for
    // an enemy out of play.
    EXPECT_EQ(changed_registers(), (registers{2, 18}));
    EXPECT_EQ(nearest(), 0u);
    EXPECT_EQ(cpu.r[2], 0xFFFFu);
    for (unsigned i = 0; i < 4; i++) EXPECT_EQ(distance(i), 0x100u + i) << i;
}

// ---- chasers

// A record naming player number nearest with a distance to that player, for
// the enemy in slot n at (x, depth).
void chaser(unsigned k, unsigned n, unsigned nearest, uint16_t d, uint16_t x, uint16_t depth) {
    place(slot(n), x, depth);
    mox_write8(record(k) + ENEMY_SLOT, uint8_t(n));
    mox_write8(record(k) + ENEMY_NEAREST, uint8_t(nearest));
    for (unsigned i = 0; i < 4; i++) mox_write16(record(k) + 2 * i, i + 1 == nearest ? d : 0x0500);
}

class ChasersTest : public RegistryTest {
  protected:
    void SetUp() override {
        RegistryTest::SetUp();
        place(player(0), 0x1100, 0x1080);
        place(player(2), 0x1400, 0x10A0);
    }
    static unsigned chasers(unsigned index) { return mox_read16(PLAYER_CHASERS + 2 * index); }
    // The default 0x0140 has its low five bits clear, so a plain refresh() does rebuild the pairs.
    void refresh(uint16_t frame_counter = 0x0140) {
        mox_write16(FRAME_COUNTER, frame_counter);
        EXPECT_TRUE(call(sub_13491C).returned());
    }
};

TEST_F(ChasersTest, InactivePlayersGet0xFFFFAndActiveOnesWithoutEnemies0) {
    chaser(0, 30, 2, 0x10, 0x1000, 0x1000);  // names player 2, whose object is inactive
    fill_canaries();
    refresh();
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 4, 5, 6, 7, 18, 19}));
    EXPECT_EQ(chasers(0), 0u);
    EXPECT_EQ(chasers(1), 0xFFFFu);
    EXPECT_EQ(chasers(2), 0u);
    EXPECT_EQ(chasers(3), 0xFFFFu);
}

// Slot 42 is 0x2A. An enemy with x below the player's 0x1100 goes in the high byte, one at the
// same x or beyond it in the low byte, and the unused half stays 0.
TEST_F(ChasersTest, ASingleEnemyIsPlacedByItsSide) {
    struct row {
        const char *what;
        uint16_t x;
        uint16_t pair;
    };
    const row cases[] = {{"left", 0x10FF, 0x2A00}, {"same x", 0x1100, 0x002A}, {"right", 0x1180, 0x002A}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        chaser(3, 42, 1, 0x20, c.x, 0x1080);
        refresh();
        EXPECT_EQ(chasers(0), c.pair);
    }
}

// Slots 20 and 22 are 0x14 and 0x16. All three enemies stand at the player's depth, so depth does
// not reorder them and the later of the two equal records leads: 0x1614.
TEST_F(ChasersTest, TheTwoClosestLaterRecordsFirstOnTies) {
    chaser(0, 20, 1, 0x30, 0x1000, 0x1080);
    chaser(1, 22, 1, 0x30, 0x1010, 0x1080);  // equal distance, later: first
    chaser(2, 24, 1, 0x50, 0x1020, 0x1080);  // farther: dropped
    chaser(3, 26, 3, 0x08, 0x1410, 0x10A0);  // player 3's, right of it
    refresh();
    EXPECT_EQ(chasers(0), 0x1614u);  // both left: the first in the high byte
    EXPECT_EQ(chasers(2), 0x001Au);
}

// Calls the routine for a single player directly: r6 is the player's number as the records give
// it, r19 its object. Slot 20 has the smaller recorded distance, but slot 22 is nearer to depth
// 0x1080 and leads. As it stands on the right it takes the low byte, and slot 20 gets the high
// one.
TEST_F(ChasersTest, TheOneNearerInDepthGoesFirst) {
    chaser(0, 20, 1, 0x30, 0x1000, 0x1060);  // the closer, 0x20 away in depth
    chaser(1, 22, 1, 0x40, 0x1200, 0x1088);  // 8 away in depth, right of the player
    fill_canaries();
    cpu.r[6] = 1;
    cpu.r[7] = 0;
    cpu.r[19] = player(0);
    EXPECT_TRUE(call(sub_134996).returned());
    EXPECT_EQ(cpu.r[2], 0x1416u);  // slot 22 first, right: low byte
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 4, 5, 18, 20, 21}));
}

// The low five bits of the frame counter must be 0. 0x0110 and 0x8010 leave 0x10, so the marker
// stays; 0x8020 leaves 0.
TEST_F(ChasersTest, RefreshOnlyEvery32Frames) {
    mox_write32(PLAYER_CHASERS, 0x12345678);
    for (uint16_t frame_counter : {0x0001, 0x001F, 0x0110, 0x8010}) {
        refresh(frame_counter);
        EXPECT_EQ(mox_read32(PLAYER_CHASERS), 0x12345678u) << frame_counter;
    }
    refresh(0x8020);
    // Two words in one read: player 1 is active without enemies (0, the low word), player 2 is
    // inactive (0xFFFF).
    EXPECT_EQ(mox_read32(PLAYER_CHASERS), 0xFFFF0000u);
}

TEST_F(RegistryTest, RandomByteRefreshOnceEvery128FramesBySlot) {
    struct row {
        uint8_t slot_number;
        uint16_t frame_counter;
        bool fires;
    };
    // The rows fit one rule: the low seven bits of the frame counter equal (slot number & 0x0E) <<
    // 3. Slots 8 and 9 share 0x40, 0x7E gives 0x70 and 0x81 gives 0. So 0x80C0 fires for slot 9,
    // as its low seven bits are 0x40.
    const row cases[] = {
        {9, 0x80C0, true}, {9, 0x00C1, false}, {9, 0x0040, true}, {8, 0x0040, true},
        {8, 0x0000, false}, {0x7E, 0x0070, true}, {0x81, 0x1200, true}, {9, 0x0048, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.slot_number) << " at " << c.frame_counter);
        const uint32_t object = slot(c.slot_number);
        mox_write8(object + OBJ_SLOT_NUMBER, c.slot_number);
        mox_write8(object + OBJ_RAND_BYTE, 0xEE);
        mox_write16(FRAME_COUNTER, c.frame_counter);
        mox_write8(SECONDS_COUNT, 0xB5);
        fill_canaries();
        cpu.r[20] = object;
        EXPECT_TRUE(call(sub_134B6C).returned());
        // frame_counter bit 15 in bit 0, bits 0-6 of the seconds count in bits 1-7.
        const unsigned value = (0xB5 << 1 & 0xFF) | c.frame_counter >> 15;
        EXPECT_EQ(mox_read8(object + OBJ_RAND_BYTE), c.fires ? value : 0xEEu);
        EXPECT_EQ(changed_registers(), (registers{0, 1}));
    }
}

}  // namespace
