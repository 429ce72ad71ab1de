// The main I/O chip, the position counters, the analogue converter and the
// second port chip.
#include "board_fixture.h"

using namespace board_test;

namespace {

// Checks the main I/O registers by writing and reading them through the main CPU's bus calls and
// comparing the results with fields of the shared mox_board. A test first places raw values in the
// board (inputs, counters, analogue levels), then accesses addresses from 0xC00000 up, so the
// address decoding is tested together with the logic behind it. Register order matters, because
// the direction and mode registers decide whether a later port access reaches a latch or an input.
class Io : public BoardTest {};

TEST_F(Io, PortsFollowTheDirectionRegister) {
    const uint8_t in[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    std::memcpy(mox_board.inputs, in, 8);
    for (unsigned n = 0; n < 8; n++) mox_write8(0xC00000 + 2 * n, uint8_t(0xA0 + n));
    struct port_case { unsigned reg; uint8_t as_input; };
    // Ports 3, 6 and 7 have no input byte behind them and read 0xFF, so port 4 takes inputs[3] and
    // port 5 inputs[4]. Bit 7 of port 5 is the EEPROM's data-out line, high here, which turns 0x55
    // into 0xD5.
    const port_case cases[] = {
        {0, 0x11}, {1, 0x22}, {2, 0x33}, {3, 0xFF}, {4, 0x44}, {5, 0x55 | 0x80}, {6, 0xFF}, {7, 0xFF},
    };
    for (const port_case &c : cases) {
        SCOPED_TRACE(c.reg);
        mox_write8(0xC0001E, 0x00);
        EXPECT_EQ(mox_read8(0xC00000 + 2 * c.reg), c.as_input);
        // One direction bit at a time makes just this port an output. The latches were filled
        // above, before this bit was set, so a write to a port that is still an input is kept.
        mox_write8(0xC0001E, uint8_t(1u << c.reg));
        EXPECT_EQ(mox_read8(0xC00000 + 2 * c.reg), 0xA0 + c.reg);  // the latch while an output
    }
    // Signature, control and direction read-backs.
    EXPECT_EQ(mox_read8(0xC00010), 'V');
    EXPECT_EQ(mox_read8(0xC00012), 'O');
    EXPECT_EQ(mox_read8(0xC00014), 'S');
    EXPECT_EQ(mox_read8(0xC00016), 'K');
    mox_write8(0xC0001C, 0x06);
    mox_write8(0xC0001E, 0x88);
    EXPECT_EQ(mox_read8(0xC00018), 0x06);
    EXPECT_EQ(mox_read8(0xC0001C), 0x06);
    EXPECT_EQ(mox_read8(0xC0001A), 0x88);
    EXPECT_EQ(mox_read8(0xC0001E), 0x88);
    EXPECT_EQ(mox_read8(0xC00020), 0xFF);
    EXPECT_EQ(mox_read8(0xC00074), 0xFF);
}

TEST_F(Io, Port7DrivesItsOutput) {
    mox_write8(0xC0000E, 0x5B);
    EXPECT_EQ(mox_board.io_port7_output, 0);
    mox_write8(0xC0001E, 0x80);
    EXPECT_EQ(mox_board.io_port7_output, 0x5B);
    mox_write8(0xC0000E, 0x01);
    EXPECT_EQ(mox_board.io_port7_output, 0x01);
    mox_write8(0xC0001E, 0x00);
    EXPECT_EQ(mox_board.io_port7_output, 0);
}

std::vector<int> &resets() {
    static std::vector<int> r;
    return r;
}

TEST_F(Io, SoundResetOnBit2Changes) {
    resets().clear();
    mox_board.hooks.hook_sound_reset = [](bool held) { resets().push_back(held); };
    mox_write8(0xC0001C, 0x02);
    mox_write8(0xC0001C, 0x06);
    mox_write8(0xC0001C, 0x06);
    mox_write8(0xC0001C, 0x04);
    mox_write8(0xC0001C, 0x00);
    // Held is the inverse of bit 2: 0x02 leaves it clear and reports nothing, the first 0x06
    // releases (0), the repeat and 0x04 keep it set, and 0x00 holds again (1).
    EXPECT_EQ(resets(), std::vector<int>({0, 1}));
    mox_init(program_image().data());  // every reset holds the sound CPU
    EXPECT_EQ(resets(), std::vector<int>({0, 1, 1}));
    mox_board.hooks.hook_sound_reset = nullptr;
}

TEST_F(Io, PositionCounters) {
    mox_board.counters[0] = 0x1234;
    mox_board.counter_latches[0] = 0x0230;
    mox_board.counters[4] = 0x0FFF;  // Y of player 2
    mox_board.counter_latches[4] = 0x0001;
    // A read gives counter minus latch in 12 bits, low byte first and the high byte two addresses
    // on: 0x1234 - 0x0230 = 0x1004, cut to 0x004.
    EXPECT_EQ(mox_read8(0xC00040), 0x04);
    EXPECT_EQ(mox_read8(0xC00042), 0x00);
    EXPECT_EQ(mox_read8(0xC0004C), 0xFE);
    EXPECT_EQ(mox_read8(0xC0004E), 0x0F);
    mox_write8(0xC00040, 0);
    EXPECT_EQ(mox_board.counter_latches[0], 0x1234);
    EXPECT_EQ(mox_board.counter_latches[3], mox_board.counters[3]);
    EXPECT_EQ(mox_board.counter_latches[4], 0x0001);  // player 2 untouched
    EXPECT_EQ(mox_read8(0xC00040), 0x00);
    // Wrapping: the counter below its latch.
    mox_board.counters[1] = 0x0000;
    mox_board.counter_latches[1] = 0x0003;
    // 0x000 - 0x003 wraps to 0xFFD, so the high byte reads 0x0F, not 0xFF.
    EXPECT_EQ(mox_read8(0xC00048), 0xFD);
    EXPECT_EQ(mox_read8(0xC0004A), 0x0F);
}

TEST_F(Io, AnalogueConverterShiftsOut) {
    mox_board.analog[1] = 0xA5;
    mox_write8(0xC00052, 0);
    std::vector<unsigned> bits;
    for (int i = 0; i < 9; i++) {
        const uint8_t r = mox_read8(0xC00050);
        EXPECT_EQ(r & 0x7F, 0x7F);
        bits.push_back(r >> 7);
    }
    // Each read shifts out one bit in bit 7, highest first: 0xA5 is 10100101, and the ninth read
    // finds a 0.
    EXPECT_EQ(bits, std::vector<unsigned>({1, 0, 1, 0, 0, 1, 0, 1, 0}));
}

TEST_F(Io, SecondPortChip) {
    mox_board.inputs[5] = 0x5A;
    mox_board.inputs[6] = 0x6B;
    mox_board.inputs[7] = 0x7C;
    // After reset (0x9B) every group is an input; writes to inputs are dropped.
    mox_write8(0xC00060, 0x01);
    EXPECT_EQ(mox_read8(0xC00060), 0x5A);
    EXPECT_EQ(mox_read8(0xC00064), 0x7C);
    mox_write8(0xC00066, 0x93);  // A, B, C low inputs; C high an output
    mox_write8(0xC00064, 0xE1);
    // Only the high half of C is an output, so 0xE1 is stored as 0xE0. Reading C then joins the
    // latch's 0xE with the low half of input 0x7C, giving 0xEC.
    EXPECT_EQ(mox_board.port_chip_latches[2], 0xE0);
    EXPECT_EQ(mox_read8(0xC00062), 0x6B);
    EXPECT_EQ(mox_read8(0xC00064), 0xEC);
    EXPECT_EQ(mox_read8(0xC00066), 0xEC);
    // With bit 7 clear the control byte changes one bit of latch C: bits 3 to 1 pick the bit and
    // bit 0 is its new value, so 0x07 sets bit 3 and 0x06 clears it.
    mox_write8(0xC00066, 0x07);  // bit set/reset: set bit 3 of latch C
    EXPECT_EQ(mox_board.port_chip_latches[2], 0xE8);
    mox_write8(0xC00066, 0x06);
    EXPECT_EQ(mox_board.port_chip_latches[2], 0xE0);
    mox_write8(0xC00066, 0x80);  // all outputs
    mox_write8(0xC00060, 0x12);
    mox_write8(0xC00062, 0x34);
    EXPECT_EQ(mox_read8(0xC00060), 0x12);
    EXPECT_EQ(mox_read8(0xC00062), 0x34);
    EXPECT_EQ(mox_read8(0xC00064), 0xE0);
}

}  // namespace
