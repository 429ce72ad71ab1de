// The settings block against the board's own EEPROM model: the load with
// its repairs, the save, the checksum and the busy poll of a word write.
#include <gtest/gtest.h>

#include <cstring>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130070);
V60_EXTERN(sub_130171);
V60_EXTERN(sub_130251);
V60_EXTERN(sub_1301E8);
V60_EXTERN(sub_1302DD);
V60_EXTERN(sub_13028D);

namespace {

using kernel_test::good_eeprom;
using kernel_test::settings_checksum;

class Settings : public kernel_test::KernelTest {
  protected:
    void SetUp() override {
        KernelTest::SetUp();
        use_game_data();
        mox_write8(0xC0001E, 0xC8);  // port 3 an output, as the I/O set-up leaves it
    }
    // The chip's words as the block's bytes.
    static std::vector<uint8_t> chip() {
        std::vector<uint8_t> bytes(128);
        for (uint32_t k = 0; k < 64; k++) {
            bytes[2 * k] = uint8_t(mox_board.eeprom[k]);
            bytes[2 * k + 1] = uint8_t(mox_board.eeprom[k] >> 8);
        }
        return bytes;
    }
    static std::vector<uint8_t> ram() {
        std::vector<uint8_t> bytes(128);
        for (uint32_t i = 0; i < 128; i++) bytes[i] = mox_read8(0x20B300 + i);
        return bytes;
    }
    static uint32_t count(const std::vector<uint8_t> &b) {
        return b[10] | b[11] << 8 | b[12] << 16 | uint32_t(b[13]) << 24;
    }
    static uint8_t defaults(uint32_t offset) { return mox_read8(0x1302F0 + offset); }
    void load() {
        mox_board.eeprom_dirty = 0;
        const auto run = call(sub_130070);
        EXPECT_TRUE(run.returned());
    }
    // A good block as the chip holds it afterwards: checksum and backup.
    static void expect_consistent(const std::vector<uint8_t> &b) {
        EXPECT_EQ(std::memcmp(b.data(), "MOXA", 4), 0);
        EXPECT_EQ(b[4] | b[5] << 8, 0x0102);
        EXPECT_EQ(b[8] | b[9] << 8, settings_checksum(b.data() + 10));
        EXPECT_TRUE(std::equal(b.begin() + 8, b.begin() + 68, b.begin() + 68));
    }
};

TEST_F(Settings, LoadAndRepairCases) {
    struct row {
        const char *what;
        void (*prepare)();
        bool rewritten;
        uint32_t count;
        uint8_t lives;  // settings block +27 afterwards
    };
    const row cases[] = {
        {"fresh chip: the defaults, their count", [] {}, true, 5, 3},
        {"good block: not rewritten", [] { good_eeprom(0); }, false, 7, 3},
        {"bad primary: from the backup, counted",
         [] {
             good_eeprom(0);
             mox_board.eeprom[13] = uint16_t((mox_board.eeprom[13] & 0x00FF) | 9 << 8);  // lives 9, no checksum
         },
         true, 8, 3},
        {"bad backup: rewritten from the primary",
         [] {
             good_eeprom(0);
             mox_board.eeprom[40] ^= 0x0101;
         },
         true, 8, 3},
        {"both bad: the default settings, the count kept",
         [] {
             good_eeprom(0);
             mox_board.eeprom[13] = 0x0909;
             mox_board.eeprom[47] = 0x0909;
         },
         true, 8, 3},
        {"older format: the defaults, count 100, not counted",
         [] { mox_board.eeprom[0] = 'V' | 'O' << 8, mox_board.eeprom[1] = 'S' | 'K' << 8; }, true, 100, 3},
        {"another ROM: the defaults, the chip's count counted",
         [] {
             good_eeprom(0);
             mox_board.eeprom[2] = 0x0101;
             mox_board.eeprom[5] = 0x0021;
             mox_board.eeprom[6] = 0x0001;
         },
         true, 0x00010022, 3},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.prepare();
        const std::vector<uint8_t> before = chip();
        load();
        const std::vector<uint8_t> after = chip();
        EXPECT_EQ(mox_board.eeprom_dirty != 0, c.rewritten);
        if (!c.rewritten) {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(ram(), after);  // the block as read back and as written agree
        expect_consistent(after);
        EXPECT_EQ(count(after), c.count);
        EXPECT_EQ(after[27], c.lives);
        for (uint32_t i = 14; i < 68; i++) {
            if (i == 25) continue;  // the DIP copy byte
            ASSERT_EQ(after[i], defaults(i)) << i;
        }
        // The load leaves the chip as a write leaves it: writes still enabled.
        EXPECT_EQ(mox_board.eeprom_write_disabled, 0);
    }
}

TEST_F(Settings, SaveCountsAndDisablesWrites) {
    good_eeprom(0);
    load();
    mox_write8(0x20B31B, 5);  // a setting changed in RAM
    const auto run = call(sub_130171);
    EXPECT_TRUE(run.returned());
    const std::vector<uint8_t> after = chip();
    expect_consistent(after);
    EXPECT_EQ(count(after), 8u);
    EXPECT_EQ(after[27], 5u);
    EXPECT_EQ(mox_board.eeprom_write_disabled, 1);
}

TEST_F(Settings, ChecksumIsTheGamesOwn) {
    for (uint32_t i = 0; i < 58; i++) mox_write8(0x20B30A + i, uint8_t(i * 37 + 11));
    cpu.r[4] = 0x20B30A;
    const auto run = call(sub_130251);
    EXPECT_TRUE(run.returned());
    std::vector<uint8_t> bytes(58);
    for (uint32_t i = 0; i < 58; i++) bytes[i] = uint8_t(i * 37 + 11);
    EXPECT_EQ(cpu.r[0], settings_checksum(bytes.data()));
    EXPECT_EQ(cpu.r[4], 0x20B30Au + 58);
}

TEST_F(Settings, WordWriteWaitsOutTheChipsBusyTime) {
    // One write with the board's busy time and one without: the polls differ
    // by the chip's 28,188 clocks, 88 clocks a pass.
    uint64_t clocks[2];
    for (int fast = 0; fast < 2; fast++) {
        SetUp();
        mox_board.eeprom_fast_write = uint8_t(fast);
        call(sub_1302DD);
        cpu.r[4] = 0x30;  // write-enable
        call(sub_13028D);
        call(sub_1302DD);
        cpu.r[4] = 0x40 + 9;
        cpu.r[0] = 0xBEEF;
        const uint64_t start = mox_board.clock;
        const auto run = call(sub_1301E8);
        EXPECT_TRUE(run.returned());
        clocks[fast] = mox_board.clock - start;
        EXPECT_EQ(mox_board.eeprom[9], 0xBEEF);
        EXPECT_EQ(mox_board.eeprom_state, 0u);  // deselected at the end
    }
    // The chip turns busy at the last data bit; the two deselected pulses
    // (17 instructions, 136 clocks) come before the poll, which then takes
    // the rest of the 28,188 clocks, rounded up to whole passes.
    const uint64_t waited = clocks[0] - clocks[1];
    EXPECT_EQ(waited % 88, 0u);
    EXPECT_GE(136 + waited + 88, 28188u);
    EXPECT_LE(136 + waited, 28188u + 88);
}

}  // namespace
