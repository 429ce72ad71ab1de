// The coin and credit handler: coins and service credits into the coin
// blocks by coin mode, the bookkeeping counters, coin sounds and meters.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_0600A7);

namespace {

// Bus accesses as text, "{w8 C00074 = 10}", for readable differences.
std::vector<std::string> listed(const guest_test::bus_log &log) {
    std::vector<std::string> lines;
    for (const mox_bus_access &a : log) {
        std::ostringstream text;
        guest_test::PrintTo(a, &text);
        lines.push_back(text.str());
    }
    return lines;
}

struct rules {
    uint8_t mode = 0, common = 1, unit0 = 1, unit1 = 1, bonus = 0;
};

class Coins : public kernel_test::KernelTest {
  protected:
    void set(const rules &r) {
        mox_write8(0x20AC01, r.mode);
        mox_write8(0x20AC6E, 9);
        mox_write8(0x20AC7C, r.common);
        mox_write8(0x20AC7D, r.unit0);
        mox_write8(0x20AC7E, r.unit1);
        mox_write8(0x20AC7B, r.unit0 == r.unit1);
        mox_write8(0x20AC7F, r.bonus);
        mox_write8(0x20AC7A, r.bonus == 1);
    }
    // One vertical blank's run of the handler with these switches released.
    void frame(uint8_t released) {
        mox_write8(0x20AC43, released);
        const auto run = call(sub_0600A7);
        EXPECT_TRUE(run.returned());
    }
    static std::array<uint8_t, 4> block(unsigned n) {
        return {mox_read8(0x20AC80 + 4 * n), mox_read8(0x20AC81 + 4 * n), mox_read8(0x20AC82 + 4 * n),
                mox_read8(0x20AC83 + 4 * n)};
    }
    static uint16_t counter(uint32_t address) { return mox_read16(address); }
};

TEST_F(Coins, CoinCases) {
    struct row {
        const char *what;
        rules r;
        std::vector<uint8_t> frames;  // released switches, one byte a frame
        uint8_t start_credits;        // of block 0 before
        std::array<uint8_t, 4> block0;
        uint16_t bought, coin1, coin2;
        uint8_t meter0_pending, meter1_pending, sounds;
    };
    const row cases[] = {
        {"one coin, one credit", {}, {0x04}, 0, {0, 1, 0, 1}, 1, 1, 0, 0, 0, 1},
        {"free play: nothing", {0, 1, 1, 1, 1}, {0x04, 0x08}, 0, {0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
        {"block at 9: counted and metered, nothing bought", {}, {0x04}, 9, {0, 9, 0, 0}, 0, 1, 0, 0, 0, 0},
        {"two units a credit", {0, 2}, {0x04}, 0, {1, 0, 0, 1}, 0, 1, 0, 0, 0, 1},
        {"two units a credit, two coins", {0, 2}, {0x04, 0x04}, 0, {0, 1, 0, 1}, 1, 2, 0, 1, 0, 2},
        {"bonus every 4 units", {0, 2, 1, 1, 4}, {0x04, 0x04, 0x04, 0x04}, 0, {1, 2, 0, 1}, 2, 4, 0, 3, 0, 4},
        {"no units a credit fills to 9", {0, 0}, {0x04}, 2, {0, 9, 0, 1}, 7, 1, 0, 0, 0, 1},
        {"coin 2 on its own chute", {0, 1, 1, 3}, {0x08}, 0, {0, 3, 0, 1}, 3, 0, 1, 0, 0, 1},
        {"coins 1 and 2 together", {}, {0x0C}, 0, {0, 2, 0, 1}, 2, 1, 1, 1, 0, 2},
        {"coins 3 and 4 need separate chutes", {}, {0xC0}, 0, {0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        set(c.r);
        mox_write8(0x20AC81, c.start_credits);
        for (uint8_t released : c.frames) frame(released);
        EXPECT_EQ(block(0), c.block0);
        EXPECT_EQ(counter(0x701F02), c.bought);
        EXPECT_EQ(counter(0x701F06), c.coin1);
        EXPECT_EQ(counter(0x701F08), c.coin2);
        // The meter takes one pulse a frame from its pending count.
        EXPECT_EQ(mox_read8(0x20AC72), c.meter0_pending);
        EXPECT_EQ(mox_read8(0x20AC75), c.meter1_pending);
        // Coin sounds: still pending plus those already queued.
        EXPECT_EQ(mox_read8(0x20AC76) + mox_read8(0x20B381), c.sounds);
        // New credits are kept in the bookkeeping block and committed.
        EXPECT_EQ(mox_read16(0x701F74), c.bought ? (c.block0[1] << 8 | c.block0[0]) : 0);
    }
}

TEST_F(Coins, SeparateChutesCountIntoThePlayersBlocks) {
    struct row {
        uint8_t mode, released;
        std::array<uint8_t, 4> credits;
    };
    const row cases[] = {
        {3, 0x0C, {1, 1, 0, 0}},  // two players: coin 2 block 0, coin 1 block 1
        {4, 0x4C, {1, 1, 1, 0}},
        {5, 0xCC, {1, 1, 1, 1}},
        {5, 0x04, {0, 0, 0, 1}},  // coin 1 into the fourth player's block
        {3, 0xC0, {0, 0, 0, 0}},  // coins 3 and 4 unused with two players
    };
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.mode) * 1000 + c.released);
        SetUp();
        set({c.mode});
        frame(c.released);
        for (unsigned n = 0; n < 4; n++) EXPECT_EQ(block(n)[1], c.credits[n]) << n;
        const unsigned coins = __builtin_popcount(c.released & 0xCC & (c.mode == 3 ? 0x0C : c.mode == 4 ? 0x4C : 0xCC));
        EXPECT_EQ(counter(0x701F02), coins);
        EXPECT_EQ(mox_read8(0x20AC76), coins);  // sounds from the next frame on, one a frame
    }
    // The two coin sounds of a frame go out over two frames.
    SetUp();
    set({3});
    mox_write32(0x20B380, 0);
    frame(0x0C);
    frame(0x00);
    EXPECT_EQ(mox_read8(0x20B381), 1u);
    frame(0x00);
    EXPECT_EQ(mox_read8(0x20B381), 2u);
    EXPECT_EQ(mox_read8(0x20B382), 0xADu);
    EXPECT_EQ(mox_read8(0x20B383), 0xADu);
}

TEST_F(Coins, ServiceGivesEveryBlockOfTheModeACredit) {
    set({5});
    mox_write8(0x20AC89, 9);  // block 2 full
    mox_write8(0x20AC8D, 8);  // block 3 reaches the limit
    mox_write8(0x20AC8C, 3);
    frame(0x01);
    EXPECT_EQ(block(0), (std::array<uint8_t, 4>{0, 1, 0, 1}));
    EXPECT_EQ(block(1), (std::array<uint8_t, 4>{0, 1, 0, 1}));
    EXPECT_EQ(block(2), (std::array<uint8_t, 4>{0, 9, 0, 0}));
    EXPECT_EQ(block(3), (std::array<uint8_t, 4>{0, 9, 0, 1}));  // its units cleared at the limit
    EXPECT_EQ(counter(0x701F04), 3u);
    EXPECT_EQ(counter(0x701F02), 0u);
    EXPECT_EQ(mox_read8(0x20AC77), 3u);  // three sounds for the next frames
    EXPECT_EQ(mox_read16(0x701F74 + 6), 0x0900u);
}

TEST_F(Coins, MeterPulsesSixFramesOnAndSevenOff) {
    set({0, 1, 1, 2});  // the chutes differ: both meters run
    mox_write8(0x20AC3E, 0x04);
    std::string meter0, meter1;
    for (int f = 0; f < 30; f++) {
        frame(f == 0 ? 0x04 : f == 1 ? 0x04 : f == 2 ? 0x08 : 0);
        meter0 += (mox_read8(0x20AC3E) & 1) ? '#' : '.';
        meter1 += (mox_read8(0x20AC3E) & 2) ? '#' : '.';
        EXPECT_EQ(mox_read8(0x20AC3E) & 0x04, 0x04);  // the players' bits stay
    }
    EXPECT_EQ(meter0, "######.......######...........");
    EXPECT_EQ(meter1, "..######......................");
}

TEST_F(Coins, CountedCoinsAndTheMetersOnTheBus) {
    // Coins 1 and 2 into a block already at the limit, on a cabinet whose
    // chutes differ: each coin is announced on port 0xC00074 (16 for chute
    // 1, 17 for chute 0) and counted by a halfword add; both meters start a
    // pulse. Their output bits are set and cleared by 32-bit read-modify-
    // writes from 0x20AC3E, which carry the three bytes above along.
    set({0, 1, 1, 2});
    mox_write8(0x20AC81, 9);
    mox_write8(0x20AC3E, 0x04);       // player_output_bits: a player's bit
    mox_write8(0x20AC3F, 0x5A);       // and the bytes above it
    mox_write16(0x20AC40, 0x0C00);
    frame(0x0C);
    EXPECT_EQ(listed(bus_accesses()), listed({
                                  {'w', 8, 0xC00074, 16},
                                  {'r', 16, 0x701F08, 0},
                                  {'w', 16, 0x701F08, 1},
                                  {'w', 8, 0xC00074, 17},
                                  {'r', 16, 0x701F06, 0},
                                  {'w', 16, 0x701F06, 1},
                                  {'r', 16, 0x701F02, 0},
                                  {'w', 16, 0x701F02, 0},
                                  {'r', 16, 0x20AC73, 0},  // meter 1's timer: idle
                                  {'r', 32, 0x20AC3E, 0x0C005A04},
                                  {'w', 32, 0x20AC3E, 0x0C005A06},
                                  {'w', 16, 0x20AC73, 0x0606},
                                  {'r', 32, 0x20AC3E, 0x0C005A06},  // meter 0 (its record is aligned)
                                  {'w', 32, 0x20AC3E, 0x0C005A07},
                              }));
    for (int f = 1; f < 6; f++) frame(0);
    frame(0);  // the sixth frame of the pulse: both outputs go off
    EXPECT_EQ(listed(bus_accesses()), listed({
                                  {'r', 16, 0x701F02, 0},
                                  {'w', 16, 0x701F02, 0},
                                  {'r', 16, 0x20AC73, 0x0601},
                                  {'r', 32, 0x20AC3E, 0x0C005A07},
                                  {'w', 32, 0x20AC3E, 0x0C005A05},
                                  {'r', 32, 0x20AC3E, 0x0C005A05},
                                  {'w', 32, 0x20AC3E, 0x0C005A04},
                              }));
}

}  // namespace
