// The settings block against the board's own EEPROM model: the load with
// its repairs, the save, the checksum and the busy poll of a word write.
#include <gtest/gtest.h>

#include <cstring>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130042);
V60_EXTERN(sub_130070);
V60_EXTERN(sub_130171);
V60_EXTERN(sub_130178);
V60_EXTERN(sub_1301B5);
V60_EXTERN(sub_130251);
V60_EXTERN(sub_1301E8);
V60_EXTERN(sub_1302DD);
V60_EXTERN(sub_13028D);

namespace {

using guest_test::bus_log;
using kernel_test::good_eeprom;
using kernel_test::settings_checksum;

constexpr uint32_t EEPROM_PORT = 0xC00006;  // bit 7 DI, bit 6 CLK, bit 5 CS
constexpr uint32_t DATA_OUT_PORT = 0xC0000A;  // bit 7 the chip's data out

// The line changes of the chip protocol as the game makes them, written as
// the accesses they are: every output a byte write of the port image, every
// sample a byte read of the data-out port.
struct line_log {
    uint8_t image;
    bus_log log;
    void out() { log.push_back({'w', 8, EEPROM_PORT, image}); }
    void sample() { log.push_back({'r', 8, DATA_OUT_PORT, 0}); }
    // Start bit and the 8 command bits from bit 7; ends with CS and CLK high.
    void command(uint8_t c) {
        for (const uint8_t step : {0x00, 0x40, 0x60, 0x40, 0xC0, 0x40}) {
            image = step ? uint8_t(image ^ step) : uint8_t(image & 0x1F);
            out();
        }
        for (int n = 0; n < 8; n++, c = uint8_t(c << 1)) {
            image = uint8_t((image & 0x3F) | (c & 0x80));
            out();
            image ^= 0x40;
            out();
        }
    }
    void read_word() {
        image = uint8_t((image & 0x3F) | 0x20);
        for (int n = 0; n < 18; n++) {
            out();
            sample();
            image ^= 0x40;
            out();
            image ^= 0x40;
        }
        image &= 0x1F;
        out();
    }
    void write_word(uint16_t data, int poll_passes) {
        for (int bit = 15; bit >= 0; bit--) {
            image = uint8_t((image & 0x1F) + 0x20 + ((data >> bit) & 1) * 0x80);
            out();
            image ^= 0x40;
            out();
        }
        for (int n = 0; n < 2; n++) {
            image &= 0x1F;
            out();
            image ^= 0x40;
            out();
        }
        image &= 0x1F;
        for (int n = 0; n < poll_passes; n++) {
            image |= 0x20;
            out();
            sample();
            image ^= 0x40;
            out();
        }
        image &= 0x1F;
        out();
    }
};

// The log with the values of the data-out samples left out (the chip's
// answer is checked by what the routine makes of it).
bus_log without_samples(bus_log log) {
    for (mox_bus_access &a : log)
        if (a.kind == 'r' && a.address == DATA_OUT_PORT) a.value = 0;
    return log;
}

int samples(const bus_log &log) {
    int n = 0;
    for (const mox_bus_access &a : log) n += a.kind == 'r' && a.address == DATA_OUT_PORT;
    return n;
}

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

TEST_F(Settings, SaveIsTheCountedWriteThenTheWriteDisableEachByACall) {
    // The counted block write and the write-disable run one after the other
    // on their own; the save runs exactly them, plus its two CALLs and its RET.
    const auto prepare = [this] {
        SetUp();
        good_eeprom(0);
        load();
        mox_write8(0x20B31B, 5);
    };
    prepare();
    const auto write = call(sub_130178);
    EXPECT_TRUE(write.returned());
    bus_log parts = bus_accesses();
    const auto disable = call(sub_130042);
    EXPECT_TRUE(disable.returned());
    parts.insert(parts.end(), bus_accesses().begin(), bus_accesses().end());
    const std::vector<uint8_t> chip_after_parts = chip();

    prepare();
    const auto save = call(sub_130171);
    EXPECT_TRUE(save.returned());
    EXPECT_EQ(save.ticks, write.ticks + disable.ticks + 3);
    EXPECT_EQ(bus_accesses(), parts);
    EXPECT_EQ(chip(), chip_after_parts);
    EXPECT_EQ(mox_board.eeprom_write_disabled, 1);
}

TEST_F(Settings, ChipProtocolOnThePortLines) {
    // The port's other outputs (bits 0-4) stay as the latch holds them.
    mox_write8(EEPROM_PORT, 0x15);
    fill_canaries();
    EXPECT_TRUE(call(sub_1302DD).returned());
    EXPECT_EQ(bus_accesses(), (bus_log{{'r', 8, EEPROM_PORT, 0x15}}));
    EXPECT_EQ(changed_registers(), (guest_test::registers{2, 12, 13}));
    EXPECT_EQ(cpu.r[2], 0xCA02A515u);  // only the low byte is the latch
    EXPECT_EQ(cpu.r[12], DATA_OUT_PORT);
    EXPECT_EQ(cpu.r[13], EEPROM_PORT);

    // Write-enable: the start bit and the command, CS and CLK high after it.
    cpu.r[4] = 0x30;
    EXPECT_TRUE(call(sub_13028D).returned());
    line_log expected{0x15, {}};
    expected.command(0x30);
    EXPECT_EQ(bus_accesses(), expected.log);
    EXPECT_EQ(expected.image & 0x60, 0x60);
    EXPECT_EQ(mox_board.eeprom_write_disabled, 0);

    // A word write: command, 16 data bits from bit 15, two deselected
    // pulses, then the busy poll until data out reads 1.
    call(sub_1302DD);
    cpu.r[4] = 0x40 + 9;
    cpu.r[0] = 0xBEEF;
    EXPECT_TRUE(call(sub_1301E8).returned());
    const bus_log written = bus_accesses();
    const int polls = samples(written);
    EXPECT_GT(polls, 1);
    expected = {uint8_t(expected.image), {}};
    expected.command(0x49);
    expected.write_word(0xBEEF, polls);
    EXPECT_EQ(without_samples(written), expected.log);
    int busy = 0;
    for (const mox_bus_access &a : written)
        if (a.kind == 'r') busy += (a.value & 0x80) == 0;
    EXPECT_EQ(busy, polls - 1);  // every pass but the last finds the chip busy
    EXPECT_EQ(mox_board.eeprom[9], 0xBEEF);

    // A word read: command, 18 samples, CS low; r0 the word.
    call(sub_1302DD);
    cpu.r[4] = 0x80 + 9;
    EXPECT_TRUE(call(sub_1301B5).returned());
    expected = {uint8_t(expected.image), {}};
    expected.command(0x89);
    expected.read_word();
    EXPECT_EQ(without_samples(bus_accesses()), expected.log);
    EXPECT_EQ(cpu.r[0] & 0xFFFF, 0xBEEFu);

    // Write-disable: the port set-up's read of the latch, then command 0x00.
    EXPECT_TRUE(call(sub_130042).returned());
    const uint8_t latch = expected.image;
    expected = {latch, {{'r', 8, EEPROM_PORT, latch}}};
    expected.command(0x00);
    EXPECT_EQ(bus_accesses(), expected.log);
    EXPECT_EQ(mox_board.eeprom_write_disabled, 1);
}

}  // namespace
