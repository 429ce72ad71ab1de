// The bookkeeping block (checksum, check, reset, mirror repair, credits
// kept), the attract reset and the player records.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

// Calls the guest's bookkeeping routines on a simulated board and judges them by shared RAM, work
// RAM, registers and recorded bus accesses. The block is 124 bytes at 0x701F02 with its mirror
// directly behind it at 0x701F7E, and the halfword at 0x701F00 holds the checksum.
// reference_checksum computes the expected sum independently of the guest code. add_commit and
// add_mirror_copy append expected accesses in order, so a test must call them in the sequence the
// guest uses, after the block has its final contents.
V60_EXTERN(sub_1334CF);
V60_EXTERN(sub_13342E);
V60_EXTERN(sub_133453);
V60_EXTERN(sub_1334BC);
V60_EXTERN(sub_1334A0);
V60_EXTERN(sub_13350E);
V60_EXTERN(sub_13352C);
V60_EXTERN(sub_13358D);

namespace {

using guest_test::bus_log;
using guest_test::put8;

// The checksum as the game defines it, for comparison.
uint16_t reference_checksum(const uint8_t *bytes) {
    // The start value 1 keeps a block of zeros from summing to 0. Its first halfword already
    // shifts the 1 out and leaves 0x8810.
    uint16_t x = 1;
    for (int n = 0; n < 62; n++) {
        x ^= uint16_t(bytes[2 * n] | bytes[2 * n + 1] << 8);
        // The low bit is taken after the halfword is mixed in and before the shift drops it, since
        // it decides whether 0x8810 is applied.
        const bool out = x & 1;
        x >>= 1;
        if (out) x ^= 0x8810;
    }
    return x;
}

// Bus accesses as text, "{w16 701F00 = 5F3B}", for readable differences.
std::vector<std::string> listed(const bus_log &log) {
    std::vector<std::string> lines;
    for (const mox_bus_access &a : log) {
        std::ostringstream text;
        guest_test::PrintTo(a, &text);
        lines.push_back(text.str());
    }
    return lines;
}

// The commit as the block makes it: the checksum read by halfwords in
// order, its halfword write, then the mirror copied by longs, each read
// before its write.
void add_commit(bus_log &log, const uint8_t *block) {
    // Builds the little-endian halfword from the board's memory as it is now, so the block must
    // already hold what the guest summed.
    const auto half = [block](uint32_t i) { return uint32_t(block[i] | block[i + 1] << 8); };
    for (uint32_t i = 0; i < 124; i += 2) log.push_back({'r', 16, 0x701F02 + i, half(i)});
    log.push_back({'w', 16, 0x701F00, reference_checksum(block)});
}
void add_mirror_copy(bus_log &log, const uint8_t *block) {
    for (uint32_t i = 0; i < 124; i += 4) {
        // The value comes from the block for both the read and the write, so a mirror that
        // received anything else shows up as a difference.
        uint32_t value;
        std::memcpy(&value, block + i, 4);
        log.push_back({'r', 32, 0x701F02 + i, value});
        log.push_back({'w', 32, 0x701F7E + i, value});
    }
}

class Bookkeeping : public kernel_test::KernelTest {
  protected:
    // Shared RAM is indexed from guest address 0x700000, so 0x701F02 is offset 0x1F02.
    const uint8_t *block() const { return mox_board.shared_ram + 0x1F02; }
    const uint8_t *mirror() const { return mox_board.shared_ram + 0x1F7E; }
    uint16_t stored_checksum() const { return mox_read16(0x701F00); }
};

TEST_F(Bookkeeping, ChecksumOfZerosIs5F3B) {
    // r2 passes the address of the block in and comes back just past its 62 halfwords.
    cpu.r[2] = 0x701F02;
    const auto run = call(sub_1334CF);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[0] & 0xFFFF, 0x5F3Bu);
    EXPECT_EQ(cpu.r[2], 0x701F02u + 124);

    // The multiplier 7 is odd, so the 124 bytes all differ and a wrong order or a skipped halfword
    // changes the input of the sum.
    for (uint32_t i = 0; i < 124; i++) mox_write8(0x701F02 + i, uint8_t(i * 7 + 3));
    cpu.r[2] = 0x701F02;
    call(sub_1334CF);
    EXPECT_EQ(cpu.r[0] & 0xFFFF, reference_checksum(block()));
}

TEST_F(Bookkeeping, BlankBlockIsResetToTheDefaults) {
    // These defaults run from 0x80 to 0xFB, none of them zero, so every byte of the blank block
    // has to be replaced.
    for (uint32_t i = 0; i < 124; i++) put8(0x13591C + i, uint8_t(0x80 + i));
    for (uint32_t a = 0x20A000; a < 0x20AC00; a++) mox_write8(a, 0xAA);
    // The reset clears work RAM from 0x20A000 up to but not including 0x20AC00; this byte marks
    // the first address it must leave alone.
    mox_write8(0x20AC00, 0xAB);
    const auto run = call(sub_13342E);
    EXPECT_TRUE(run.returned());
    for (uint32_t i = 0; i < 124; i++) ASSERT_EQ(block()[i], uint8_t(0x80 + i)) << i;
    EXPECT_EQ(std::memcmp(block(), mirror(), 124), 0);
    EXPECT_EQ(stored_checksum(), reference_checksum(block()));
    for (uint32_t a = 0x20A000; a < 0x20AC00; a++) ASSERT_EQ(mox_read8(a), 0u) << std::hex << a;
    EXPECT_EQ(mox_read8(0x20AC00), 0xABu);
}

TEST_F(Bookkeeping, CheckRepairsTheBadCopyFromTheGoodOne) {
    struct row {
        const char *what;
        uint32_t damaged;  // an address of shared RAM made wrong
        bool reset;
    };
    const row cases[] = {
        {"damaged primary: restored from the mirror", 0x701F06, false},
        {"damaged mirror: rewritten from the primary", 0x701F80, false},
        {"both damaged: defaults", 0, true},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a fresh fixture, so the damage of one row can't reach the next.
        SetUp();
        // Only the primary is filled here; the commit called next supplies its checksum and
        // mirror. The bytes are 1 to 124, so the 0xEE used as damage always changes the byte it
        // hits.
        for (uint32_t i = 0; i < 124; i++) mox_write8(0x701F02 + i, uint8_t(i + 1));
        EXPECT_TRUE(call(sub_1334BC).returned());
        const uint16_t checksum = stored_checksum();
        // This byte lies in the area a reset clears, so it tells a repair, which keeps it, from a
        // fall back to the defaults.
        mox_write8(0x20A010, 0x33);
        if (c.damaged) {
            mox_write8(c.damaged, 0xEE);
        } else {
            mox_write8(0x701F06, 0xEE);
            mox_write8(0x701F80, 0xEE);
        }
        EXPECT_TRUE(call(sub_13342E).returned());
        EXPECT_EQ(std::memcmp(block(), mirror(), 124), 0);
        if (c.reset) {
            EXPECT_EQ(block()[0], 0u);  // the fixture's ROM defaults are zeros
            EXPECT_EQ(mox_read8(0x20A010), 0u);
        } else {
            for (uint32_t i = 0; i < 124; i++) ASSERT_EQ(block()[i], uint8_t(i + 1)) << i;
            EXPECT_EQ(stored_checksum(), checksum);
            EXPECT_EQ(mox_read8(0x20A010), 0x33u);
        }
    }
}

TEST_F(Bookkeeping, CreditsKeptAreCommitted) {
    // Only the low half of each coin block is kept: 0xAA010203 is stored as 0x0203, which is 2
    // credits in the high byte. Saving applies no limit, so 0x0C04 stays 12 credits; sub_133152
    // caps them at 9 when it loads them.
    mox_write32(0x20AC80, 0xAA010203);
    mox_write32(0x20AC84, 0x00000C04);
    mox_write32(0x20AC88, 0xFFFFFFFF);
    mox_write32(0x20AC8C, 0);
    EXPECT_TRUE(call(sub_1334A0).returned());
    EXPECT_EQ(mox_read16(0x701F74), 0x0203u);
    EXPECT_EQ(mox_read16(0x701F76), 0x0C04u);
    EXPECT_EQ(mox_read16(0x701F78), 0xFFFFu);
    EXPECT_EQ(mox_read16(0x701F7A), 0u);
    EXPECT_EQ(stored_checksum(), reference_checksum(block()));
    EXPECT_EQ(std::memcmp(block(), mirror(), 124), 0);
}

TEST_F(Bookkeeping, AttractReset) {
    mox_write8(0x20AC03, 0xFF);
    mox_write8(0x20AC2C, 4);
    mox_write8(0x20AC2D, 5);
    mox_write8(0x20AD54, 1);
    mox_write32(0x20AC04, 0xC0C0C0C0);
    EXPECT_TRUE(call(sub_13350E).returned());
    EXPECT_EQ(mox_read8(0x20AC03), 1u);
    EXPECT_EQ(mox_read8(0x20AC2C), 0u);
    EXPECT_EQ(mox_read8(0x20AC2D), 0u);
    EXPECT_EQ(mox_read8(0x20AD54), 0u);
    EXPECT_EQ(mox_read32(0x20AC04), 0u);
}

TEST_F(Bookkeeping, PlayerRecordsFromTheTemplatesAndTheCabinetType) {
    use_game_data();
    for (const uint8_t chutes : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(chutes));
        mox_write8(0x20B310, chutes);
        mox_write8(0x20B30F, 1);
        // Covers all four 256-byte records, so a byte the routine fails to write stays 0xAA and is
        // caught.
        for (uint32_t a = 0x20B400; a < 0x20B800; a++) mox_write8(a, 0xAA);
        EXPECT_TRUE(call(sub_13352C).returned());
        for (uint32_t i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            const uint32_t record = 0x20B400 + 256 * i;
            // With the chute setting at 0 all four players share the first coin block; otherwise
            // each takes the pointer of its own 20-byte template.
            EXPECT_EQ(mox_read32(record), chutes ? mox_read32(0x1355D4 + 20 * i) : 0x20AC80u);
            EXPECT_EQ(mox_read32(record + 4), 0x20AC44u + i);  // the synthetic templates
            EXPECT_EQ(mox_read32(record + 12), mox_read32(0x1355D4 + 20 * i + 12));
            EXPECT_EQ(mox_read32(record + 16), mox_read32(0x1355D4 + 20 * i + 16));
            // The table has four longs for each cabinet type, so the 16 skips to the row of type
            // 1, set above.
            EXPECT_EQ(mox_read32(record + 20), mox_read32(0x135624 + 16 + 4 * i));
            EXPECT_EQ(mox_read8(record + 36), i + 1);
            EXPECT_EQ(mox_read8(record + 37), mox_read8(0x1335C8 + i));
            for (uint32_t k = 24; k < 256; k++)
                if (k != 36 && k != 37) {
                    ASSERT_EQ(mox_read8(record + k), 0u) << k;
                }
        }
    }
    // The reset alone keeps +0..+23.
    mox_write8(0x20B400 + 18, 0x03);
    // Offset 48 is past the 24 bytes that are kept, while offset 18 is within them.
    mox_write8(0x20B400 + 48, 0x05);
    EXPECT_TRUE(call(sub_13358D).returned());
    EXPECT_EQ(mox_read8(0x20B400 + 18), 0x03u);
    EXPECT_EQ(mox_read8(0x20B400 + 48), 0u);
}

TEST_F(Bookkeeping, SharedRamIsReachedByTheWidthsOfTheGuest) {
    // The credits kept: four halfword writes, then the commit.
    for (uint32_t i = 0; i < 124; i++) mox_write8(0x701F02 + i, uint8_t(i * 5 + 1));
    // The 0xEE in the top byte must not reach shared RAM, where only 0x0100 to 0x0103 are
    // expected.
    for (uint32_t n = 0; n < 4; n++) mox_write32(0x20AC80 + 4 * n, 0xEE000100 + n);
    EXPECT_TRUE(call(sub_1334A0).returned());
    bus_log expected;
    for (uint32_t n = 0; n < 4; n++) expected.push_back({'w', 16, 0x701F74 + 2 * n, 0x0100 + n});
    // The credits lie at offsets 114 to 121 of the block, inside the summed range, so they must be
    // written before the checksum is taken.
    add_commit(expected, block());
    add_mirror_copy(expected, block());
    EXPECT_EQ(listed(bus_accesses()), listed(expected));

    // The reset: the defaults written by longs, the commit, and the mirror
    // copied a second time when the commit returns onto the copy step.
    for (uint32_t i = 0; i < 124; i++) put8(0x13591C + i, uint8_t(0x40 + 3 * i));
    EXPECT_TRUE(call(sub_133453).returned());
    expected.clear();
    for (uint32_t i = 0; i < 124; i += 4) {
        uint32_t value;
        std::memcpy(&value, block() + i, 4);
        expected.push_back({'w', 32, 0x701F02 + i, value});
    }
    add_commit(expected, block());
    add_mirror_copy(expected, block());
    add_mirror_copy(expected, block());
    EXPECT_EQ(listed(bus_accesses()), listed(expected));
    // The expected log is built from the block itself and would also match wrong data; this ties
    // the block to the defaults laid out above.
    EXPECT_EQ(block()[0], 0x40u);
}

TEST_F(Bookkeeping, ChecksumIsOnlyTheLowHalfOfR0) {
    // The canaries give r0 a known upper half, and r2 is set afterwards because the fill
    // overwrites it.
    fill_canaries();
    cpu.r[2] = 0x701F02;
    EXPECT_TRUE(call(sub_1334CF).returned());
    EXPECT_EQ(cpu.r[0], 0xCA000000u | 0x5F3B);  // r0's upper half as it was
}

}  // namespace
