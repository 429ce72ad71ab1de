// The sound CPU's memory and port map, the bank window and the sound
// interrupt controller.
#include <cstdio>

#include "board_fixture.h"

using namespace board_test;

namespace {

// Checks the sound CPU's address and port decoding by logging the board's hook calls as text lines
// and comparing the whole list, so a missing, extra or misplaced call fails a test. The hooks
// capture nothing, which is why the log lives in a function-level static that SetUp empties before
// each test. Reads that reach no hook are checked by value against a patterned ROM or the board's
// fields.
std::vector<std::string> &calls() {
    static std::vector<std::string> c;
    return c;
}

void call(const char *format, unsigned a, unsigned b = 0, unsigned c = 0) {
    char line[64];
    std::snprintf(line, sizeof line, format, a, b, c);
    calls().push_back(line);
}

std::vector<uint8_t> &sound_rom() {
    static std::vector<uint8_t> rom = [] {
        std::vector<uint8_t> v(0x400000);
        // Mixing the 8 KB page number into each byte makes neighbouring pages differ at the same
        // offset: rom[0] is 0 and rom[0x2000] is 1, so a window showing the next page is noticed.
        for (size_t i = 0; i < v.size(); i++) v[i] = uint8_t((i >> 13) ^ i);
        return v;
    }();
    return rom;
}

class SoundSide : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        calls().clear();
        mox_board.sound_rom = sound_rom().data();
        mox_board.hooks.hook_fm_read = [](int chip, int port) -> uint8_t {
            call("fm_read %u %u", chip, port);
            // The port is part of the value returned, so a test sees it in the result as well as
            // in the log.
            return uint8_t(0x40 + port);
        };
        mox_board.hooks.hook_fm_write = [](int chip, int port, uint8_t v) { call("fm_write %u %u %02X", chip, port, v); };
        mox_board.hooks.hook_pcm_write = [](int r, uint8_t v) { call("pcm_write %u %02X", r, v); };
        mox_board.hooks.hook_pcm_memory_read = [](uint16_t o) -> uint8_t {
            call("pcm_read %03X", o);
            return 0x99;
        };
        mox_board.hooks.hook_pcm_memory_write = [](uint16_t o, uint8_t v) { call("pcm_mem %03X %02X", o, v); };
        mox_board.hooks.hook_sound_irq = [](bool a, uint8_t v) { call("irq %u %u", a, v); };
    }
};

using list = std::vector<std::string>;

TEST_F(SoundSide, MemoryMap) {
    const auto &rom = sound_rom();
    EXPECT_EQ(mox_z80_read(0x1234), rom[0x1234]);
    EXPECT_EQ(mox_z80_read(0x9FFF), rom[0x9FFF]);
    EXPECT_EQ(mox_z80_read(0xA000), rom[0]);
    mox_z80_out(0xA0, 0x3F);
    mox_z80_out(0xB0, 0x07);
    // Ports 0xA0 to 0xAF set the low six bank bits and 0xB0 to 0xBF the upper three. Bank 0x1FF
    // times 0x2000 is ROM offset 0x3FE000, the last page.
    EXPECT_EQ(mox_board.sound_bank, 0x1FF);
    EXPECT_EQ(mox_z80_read(0xA000), rom[0x3FE000]);
    EXPECT_EQ(mox_z80_read(0xBFFF), rom[0x3FFFFF]);
    mox_z80_out(0xB5, 0x04);
    // The upper three bits are not in data order: 0x04 sets bank bit 6 and clears bits 7 and 8,
    // while the low six stay 0x3F.
    EXPECT_EQ(mox_board.sound_bank, 0x07F);
    mox_z80_out(0xAF, 0x41);
    EXPECT_EQ(mox_board.sound_bank, 0x041);
    mox_z80_write(0x1000, 0x55);  // ROM: ignored
    EXPECT_EQ(mox_z80_read(0x1000), rom[0x1000]);
    EXPECT_EQ(mox_z80_read(0xC000), 0);
    mox_z80_write(0xC009, 1);
    mox_z80_write(0xC018, 2);
    mox_z80_write(0xCFF0, 3);
    EXPECT_EQ(mox_z80_read(0xD123), 0x99);
    mox_z80_write(0xDFFF, 4);
    // The write to 0xC009 is absent because register 9 reaches no hook. Only the low four address
    // bits pick the register, so 0xC018 is register 8 and 0xCFF0 register 0.
    EXPECT_EQ(calls(), list({"pcm_write 8 02", "pcm_write 0 03", "pcm_read 123", "pcm_mem FFF 04"}));
    mox_z80_write(0xE010, 0x77);
    EXPECT_EQ(mox_board.shared_ram[0x10], 0x77);
    EXPECT_EQ(mox_read8(0x700010), 0x77);
    mox_write8(0x701FFF, 0x66);
    EXPECT_EQ(mox_z80_read(0xFFFF), 0x66);
}

TEST_F(SoundSide, PortMap) {
    mox_z80_out(0xF1, 0x3C);
    EXPECT_EQ(mox_z80_in(0xF1), 0x3C);
    EXPECT_EQ(mox_z80_in(0xF0), 0xFF);
    EXPECT_EQ(mox_z80_in(0xA0), 0xFF);
    EXPECT_EQ(mox_z80_in(0x93), 0x43);
    EXPECT_EQ(mox_z80_in(0x8C), 0x40);
    mox_z80_out(0x81, 0x12);
    mox_z80_out(0x9E, 0x34);
    // Bit 4 of the port address picks the chip and bits 1 and 0 its port, so 0x8C is chip 0 port 0
    // and 0x9E is chip 1 port 2.
    EXPECT_EQ(calls(), list({"fm_read 1 3", "fm_read 0 0", "fm_write 0 1 12", "fm_write 1 2 34"}));
}

TEST_F(SoundSide, InterruptController) {
    mox_z80_out(0xD0, 1);
    mox_z80_out(0xD1, 0);
    mox_z80_out(0xD2, 0);
    mox_z80_out(0xD3, 0);
    calls().clear();
    mox_sound_signal_irq(1);
    mox_sound_signal_irq(0);
    EXPECT_EQ(mox_board.sound_irq_pending, 7);
    mox_z80_out(0xC1, 0xFE);
    mox_z80_out(0xD3, 0x07);
    mox_z80_out(0xD3, 0x00);
    mox_z80_out(0xD8, 0x00);
    mox_z80_out(0xC0, 0x00);
    mox_sound_clear_irq(0);
    EXPECT_EQ(calls(), list({"irq 1 0", "irq 1 0", "irq 1 2", "irq 0 0", "irq 1 2", "irq 0 0"}));
    // The main CPU's trigger is source 1.
    mox_z80_out(0xD0, 0);
    mox_z80_out(0xD2, 1);
    calls().clear();
    mox_write8(0xD0000F, 0);
    EXPECT_EQ(calls(), list({"irq 1 4"}));
}

}  // namespace
