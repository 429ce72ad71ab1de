// time_record sums, differences and the kept shortest and longest times.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Lays 5-byte time records in guest memory, points r10 and, where needed, r11 at them, runs one
// translated routine and compares memory, registers and bus accesses with the expected values.
// put_time and get_time convert between the host struct and the record bytes, so the tables can be
// written as clock times.
V60_EXTERN(sub_13193C);
V60_EXTERN(sub_131994);
V60_EXTERN(sub_131A41);
V60_EXTERN(sub_131A6B);

namespace {

using namespace objects_test;
using guest_test::registers;

// Hours come first here, while the record in memory starts with the seconds; {23, 59, 59, 1} is
// one second short of day 2.
struct time_value {
    unsigned hours, minutes, seconds, days;
    bool operator==(const time_value &) const = default;
};
void PrintTo(const time_value &t, std::ostream *out) {
    *out << t.days << "d " << t.hours << ":" << t.minutes << ":" << t.seconds;
}

// The day count sits at odd offset 3, low byte first, so 0x02FF is stored as FF, 02. The other
// fields keep only their low 8 bits.
void put_time(uint32_t at, time_value t) {
    mox_write8(at, uint8_t(t.seconds));
    mox_write8(at + 1, uint8_t(t.minutes));
    mox_write8(at + 2, uint8_t(t.hours));
    mox_write8(at + 3, uint8_t(t.days));
    mox_write8(at + 4, uint8_t(t.days >> 8));
}
time_value get_time(uint32_t at) {
    return {mox_read8(at + 2), mox_read8(at + 1), mox_read8(at), mox_read8(at + 3) | unsigned(mox_read8(at + 4)) << 8};
}

constexpr uint32_t A = 0x20C100, B = 0x20C108;
constexpr uint32_t UPTIME = 0x701F10;  // a record of the bookkeeping block, where the bus shows its accesses

class TimeTest : public ObjectsTest {};

TEST_F(TimeTest, SumsCarryOnceAndCapTheDays) {
    struct row {
        time_value to, add, sum;
    };
    // Third row: 56 + 4 seconds make 60, so 0 carry 1; 34 + 25 + 1 minutes do the same; 12 + 11 +
    // 1 hours reach 24; the days end at 7 + 1 + 3 = 11. In the last row the hour carry makes 10000
    // days before the cap is tested.
    const row cases[] = {
        {{0, 0, 59, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}},
        {{23, 59, 59, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        {{12, 34, 56, 7}, {11, 25, 4, 3}, {0, 0, 0, 11}},
        {{23, 59, 59, 0x02FF}, {0, 0, 1, 0}, {0, 0, 0, 0x0200}},  // the carry reaches the low byte alone
        {{1, 0, 0, 9998}, {0, 0, 0, 5}, {1, 0, 0, 9999}},
        {{1, 0, 0, 9000}, {0, 0, 0, 2000}, {1, 0, 0, 9999}},
        {{23, 0, 0, 9999}, {1, 0, 0, 0}, {0, 0, 0, 9999}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.to));
        put_time(B, c.to);
        put_time(A, c.add);
        fill_canaries();
        cpu.r[10] = A;
        cpu.r[11] = B;
        EXPECT_TRUE(call(sub_13193C).returned());
        EXPECT_EQ(get_time(B), c.sum);
        EXPECT_EQ(get_time(A), c.add);
        EXPECT_TRUE(changed_registers().empty());
    }
}

TEST_F(TimeTest, DifferencesBorrowAndAreZeroWhenNegative) {
    struct row {
        const char *what;
        time_value later, earlier, difference;  // later - earlier
    };
    // First row: 5 - 59 seconds gives 6 and a borrow, 0 - 59 - 1 minutes gives 0 and a borrow, 1 -
    // 23 - 1 hours gives 1 and a borrow, and 2 - 1 days leaves 1. Zeroing goes by the sign of the
    // 16-bit day count, so 0x00FF passes as positive.
    const row cases[] = {
        {"borrows all the way", {1, 0, 5, 2}, {23, 59, 59, 0}, {1, 0, 6, 1}},
        {"the hours borrow from the day count's low byte alone", {0, 0, 0, 0x0100}, {1, 0, 0, 0}, {23, 0, 0, 0x01FF}},
        {"equal", {5, 6, 7, 8}, {5, 6, 7, 8}, {0, 0, 0, 0}},
        {"an earlier time minus a later one", {0, 30, 0, 6}, {1, 0, 0, 7}, {0, 0, 0, 0}},
        {"an earlier day", {0, 0, 0, 3}, {0, 0, 0, 4}, {0, 0, 0, 0}},
        {"an earlier hour of the same day: the byte borrow makes 255 days", {0, 30, 0, 0}, {1, 0, 0, 0},
         {23, 30, 0, 255}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // The result replaces the record at r10, so the earlier time goes there and the later one
        // must survive.
        put_time(A, c.earlier);
        put_time(B, c.later);
        fill_canaries();
        cpu.r[10] = A;
        cpu.r[11] = B;
        EXPECT_TRUE(call(sub_131994).returned());
        EXPECT_EQ(get_time(A), c.difference);
        EXPECT_EQ(get_time(B), c.later);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3}));
    }
}

TEST_F(TimeTest, ADifferenceIsWrittenDaysFirst) {
    put_time(UPTIME, {1, 2, 3, 4});
    put_time(B, {2, 2, 3, 0x105});
    cpu.r[10] = UPTIME;
    cpu.r[11] = B;
    EXPECT_TRUE(call(sub_131994).returned());
    std::vector<mox_bus_access> writes;
    for (const mox_bus_access &a : bus_accesses())
        if (a.kind == 'w') writes.push_back(a);
    // 0x105 - 4 days is 0x101, written as one 16-bit access at an odd address before the three
    // bytes.
    EXPECT_EQ(writes, (std::vector<mox_bus_access>{
                          {'w', 16, UPTIME + 3, 0x101}, {'w', 8, UPTIME + 2, 1}, {'w', 8, UPTIME + 1, 0}, {'w', 8, UPTIME, 0}}));
}

TEST_F(TimeTest, KeptShortestAndLongestTimes) {
    struct row {
        const char *what;
        v60_code routine;
        time_value kept, offered;
        bool copied;
    };
    const row cases[] = {
        {"shorter by the hour", sub_131A41, {1, 0, 0, 0}, {0, 59, 59, 0}, true},
        {"longer", sub_131A41, {1, 0, 0, 0}, {1, 0, 1, 0}, false},
        {"equal", sub_131A41, {1, 2, 3, 0}, {1, 2, 3, 9}, false},
        {"shorter by the minute", sub_131A41, {1, 2, 3, 0}, {1, 1, 59, 0}, true},
        {"shorter by the second", sub_131A41, {1, 2, 3, 0}, {1, 2, 2, 0}, true},
        {"an empty kept time", sub_131A41, {0, 0, 0x80, 0}, {23, 59, 59, 0}, true},
        {"longer kept", sub_131A6B, {1, 0, 0, 0}, {1, 0, 1, 0}, true},
        {"shorter not kept", sub_131A6B, {1, 0, 0, 0}, {0, 59, 59, 0}, false},
        {"longer by the minute", sub_131A6B, {1, 2, 3, 0}, {1, 3, 0, 0}, true},
        {"equal longest", sub_131A6B, {1, 2, 3, 0}, {1, 2, 3, 5}, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t kept = c.routine == sub_131A41 ? SHORTEST_TIME : LONGEST_TIME;
        // The rows' own days are ignored. These marks show how far the copy reaches: 0D comes from
        // the offered record and 0A stays, giving 0x0A0D.
        put_time(kept, {c.kept.hours, c.kept.minutes, c.kept.seconds, 0x0A0B});
        put_time(A, {c.offered.hours, c.offered.minutes, c.offered.seconds, 0x0C0D});
        fill_canaries();
        cpu.r[10] = A;
        EXPECT_TRUE(call(c.routine).returned());
        EXPECT_TRUE(changed_registers().empty());
        // One long: seconds, minutes, hours and the day count's low byte.
        const time_value after = c.copied ? time_value{c.offered.hours, c.offered.minutes, c.offered.seconds, 0x0A0D}
                                          : time_value{c.kept.hours, c.kept.minutes, c.kept.seconds, 0x0A0B};
        EXPECT_EQ(get_time(kept), after);
        unsigned writes = 0;
        // A copy must be a single 32-bit write at the start of the kept record, and a time that
        // loses must cause no write.
        for (const mox_bus_access &a : bus_accesses())
            if (a.kind == 'w') {
                writes++;
                EXPECT_EQ(a.width, 32u);
                EXPECT_EQ(a.address, kept);
            }
        EXPECT_EQ(writes, c.copied ? 1u : 0u);
    }
}

}  // namespace
