// The serial EEPROM, driven the way a game drives a 93C46: bit-banged through
// main I/O port 3 (bit 7 data in, bit 6 clock, bit 5 chip select) with the
// data-out line read back as bit 7 of port 5.
#include "eeprom_driver.h"

using namespace board_test;

namespace {

class Eeprom : public BoardTest {};

TEST_F(Eeprom, DirectionWithTheLinesHighIsNoStartBit) {
    mox_write8(0xC00006, 0xE0);
    mox_write8(0xC0001E, 0x08);  // select rises together with the clock
    EXPECT_EQ(mox_board.eeprom_state, 1u);
    mox_write8(0xC00006, 0xA0);  // clock low, data 1
    mox_write8(0xC00006, 0xE0);  // a real rising edge: the start bit
    EXPECT_EQ(mox_board.eeprom_state, 2u);
}

TEST_F(Eeprom, ReadShiftsDummyZeroThenTheWordThenOnes) {
    mox_board.eeprom[5] = 0xB62D;
    Chip chip;
    const std::vector<unsigned> bits = chip.read(5, 18);
    std::vector<unsigned> expected{0};
    for (int i = 15; i >= 0; i--) expected.push_back((0xB62D >> i) & 1);
    expected.push_back(1);
    expected.push_back(1);
    EXPECT_EQ(bits, expected);
    EXPECT_EQ(mox_board.eeprom_dirty, 0);
    // With direction 0 port 3 reads 0xFF and port 5 gives the DIP bits with data-out 1.
    mox_write8(0xC0001E, 0x00);
    mox_board.inputs[4] = 0x35;
    EXPECT_EQ(mox_read8(0xC00006), 0xFF);
    EXPECT_EQ(mox_read8(0xC0000A), 0xB5);
}

TEST_F(Eeprom, WriteBusyTimeAndFastWrite) {
    Chip chip;
    mox_advance_to(1000);
    chip.write(9, 0x1357);
    EXPECT_EQ(mox_board.eeprom[9], 0x1357);
    EXPECT_EQ(mox_board.eeprom_dirty, 1);
    const uint64_t done = mox_board.clock + 28188;
    EXPECT_EQ(mox_board.eeprom_ready_time, done);
    chip.select();
    EXPECT_EQ(chip.data_out(), 0u);
    mox_advance_to(done - 1);
    EXPECT_EQ(chip.data_out(), 0u);
    mox_advance_to(done);
    EXPECT_EQ(chip.data_out(), 1u);
    chip.deselect();

    // A start bit while the chip is busy is ignored.
    chip.write(10, 0x2222);
    chip.select();
    chip.send(0b110, 3);
    EXPECT_EQ(mox_board.eeprom_state, 1u);
    chip.deselect();

    mox_board.eeprom_fast_write = 1;
    mox_advance_to(mox_board.clock + 30000);
    chip.write(11, 0x4444);
    chip.select();
    EXPECT_EQ(chip.data_out(), 1u);
    chip.deselect();
    EXPECT_EQ(mox_board.eeprom[11], 0x4444);
}

TEST_F(Eeprom, EraseWriteAllAndTheEnableCommands) {
    Chip chip;
    mox_board.eeprom_fast_write = 1;
    for (uint16_t &w : mox_board.eeprom) w = 0xFFFF;
    mox_board.eeprom[7] = 0x0F0F;
    chip.write_all(0x00FF);
    EXPECT_EQ(mox_board.eeprom[0], 0x00FF);
    EXPECT_EQ(mox_board.eeprom[7], 0x000F);
    EXPECT_EQ(mox_board.eeprom[63], 0x00FF);

    chip.disable();
    mox_board.eeprom_dirty = 0;
    chip.erase(7);
    chip.erase_all();
    chip.write(1, 0);
    chip.write_all(0);
    EXPECT_EQ(mox_board.eeprom[7], 0x000F);
    EXPECT_EQ(mox_board.eeprom[1], 0x00FF);
    EXPECT_EQ(mox_board.eeprom_dirty, 0);
    EXPECT_EQ(mox_board.eeprom_write_disabled, 1);

    chip.enable();
    chip.erase(7);
    EXPECT_EQ(mox_board.eeprom[7], 0xFFFF);
    EXPECT_EQ(mox_board.eeprom_dirty, 1);
    chip.erase_all();
    for (uint16_t w : mox_board.eeprom) EXPECT_EQ(w, 0xFFFF);
}

TEST_F(Eeprom, BusyTimesOfEraseAndEraseAll) {
    Chip chip;
    mox_advance_to(64);
    chip.erase(3);
    EXPECT_EQ(mox_board.eeprom_ready_time, mox_board.clock + 16107);
    mox_advance_to(mox_board.clock + 20000);
    chip.erase_all();
    EXPECT_EQ(mox_board.eeprom_ready_time, mox_board.clock + 128863);
    mox_advance_to(mox_board.clock + 130000);
    chip.write_all(0x1234);
    EXPECT_EQ(mox_board.eeprom_ready_time, mox_board.clock + 128863);
}

TEST_F(Eeprom, FallingSelectAbortsAWrite) {
    Chip chip;
    chip.command(0b01, 4);
    chip.send(0xAB, 8);
    chip.deselect();
    EXPECT_EQ(mox_board.eeprom[4], 0xFFFF);
    EXPECT_EQ(mox_board.eeprom_state, 0u);
    // Turning port 3 into an input drops all three lines.
    chip.select();
    mox_write8(0xC0001E, 0x00);
    EXPECT_EQ(mox_board.eeprom_select, 0);
}

}  // namespace
