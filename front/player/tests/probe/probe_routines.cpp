// A tiny guest program for the tests of dhm_player itself. It is not part of
// the game: it stands at the reset entry only in the probe build of the
// player, so the player can be run on the synthetic ROM set with frames,
// a picture and an EEPROM change that the tests control.
//
// It switches the picture on with a colour ramp down the background and a
// row of coloured blocks on the text layer, counts vertical blanks as guest
// frames and, the first time it sees coin 1 pressed, adds 1 to EEPROM word 0
// through the serial lines of I/O port 3, the way the game's settings code
// reads and writes its words; if the word was 0xFA7A it then jumps where no
// code starts, a fatal end.
//
// Its work RAM: +0x004 counts vertical blanks, +0x008 is set once the EEPROM
// word has been changed.
#include "runtime/kit.h"

namespace {
constexpr uint32_t BLANKS = 0x200004;
constexpr uint32_t EEPROM_DONE = 0x200008;

constexpr uint32_t EEPROM_LINES = 0xC00006;  // port 3: bit 7 data in, 6 clock, 5 select
constexpr uint32_t EEPROM_OUT = 0xC0000A;    // port 5: bit 7 data out
constexpr uint32_t SYSTEM_INPUTS = 0xC00008; // bit 2 clear: coin 1
constexpr uint32_t TEXT_CONTROL = 0x31FF5C;
constexpr uint32_t BACKGROUND = 0x31FF5E;
constexpr uint32_t LAYER_CONTROL = 0x31FF02;
constexpr uint32_t MIXER = 0x610000;
constexpr uint32_t PALETTE = 0x600000;

// Word 0 that makes the program end fatally once it has changed it.
constexpr uint32_t FATAL_WORD0 = 0xFA7A;
constexpr uint32_t FATAL_TARGET = 0x0A0400;

// Guest addresses of the bit-banging steps, for the ticks.
constexpr uint32_t LINES_PC = 0x0A0200;
constexpr uint32_t READ_PC = 0x0A0210;

void eeprom_lines(unsigned select, unsigned clock, unsigned data) {
    v60_tick(LINES_PC);
    mox_write8(EEPROM_LINES, uint8_t(data << 7 | clock << 6 | select << 5));
}

// One clock pulse with a data bit; the data-out line after the rising edge.
unsigned eeprom_clock_bit(unsigned data) {
    eeprom_lines(1, 0, data);
    eeprom_lines(1, 1, data);
    v60_tick(READ_PC);
    const unsigned out = mox_read8(EEPROM_OUT) >> 7;
    eeprom_lines(1, 0, data);
    return out;
}

void eeprom_send(unsigned bits, int count) {
    for (int i = count - 1; i >= 0; i--) eeprom_clock_bit((bits >> i) & 1);
}

// Start bit, two opcode bits and six address bits.
void eeprom_command(unsigned opcode, unsigned address) {
    eeprom_lines(1, 0, 0);
    eeprom_send(1, 1);
    eeprom_send(opcode, 2);
    eeprom_send(address, 6);
}

uint16_t eeprom_read(unsigned address) {
    eeprom_command(0b10, address);
    unsigned word = 0;
    for (int i = 0; i < 16; i++) word = word << 1 | eeprom_clock_bit(0);
    eeprom_lines(0, 0, 0);
    return uint16_t(word);
}

void eeprom_write(unsigned address, uint16_t value) {
    eeprom_command(0b00, 0b110000);  // write enable
    eeprom_lines(0, 0, 0);
    eeprom_command(0b01, address);
    eeprom_send(value, 16);
    eeprom_lines(0, 0, 0);
}

// A colour of the ramp: 5-bit red, green and blue.
uint16_t ramp_colour(uint32_t line) {
    const uint32_t r = line * 31 / 223, b = 31 - r, g = (line / 8) % 2 ? 12 : 4;
    return uint16_t(b << 10 | g << 5 | r);
}
}  // namespace

V60_ENTRY(sub_FFFFF0) {
    v60_tick(0xFFFFF0);
    v60_load_privileged(5, 0x100000);  // vector table at 0x100100
    v60_tick(0xFFFFF4);
    v60_load_privileged(1, 0x20FF00);  // level 0 stack
    v60_tick(0xFFFFF8);
    cpu.r[31] = 0x210000;  // interrupt stack
    v60_tick(0x0A0000);
    mox_write8(0xD00000, 0x00);  // vertical blank: vector 0
    v60_tick(0x0A0004);
    mox_write8(0xD00007, 0x00);  // nothing pending
    v60_tick(0x0A0008);
    mox_write8(0xD00006, 0xFE);  // only the vertical blank let through
    v60_tick(0x0A000C);
    mox_write8(0xC0001E, 0x08);  // port 3 drives the EEPROM lines
    v60_tick(0x0A0010);
    mox_write8(0xC00006, 0x00);

    // Background: palette entry = line, a ramp from blue to red.
    for (uint32_t line = 0; line < 224; line++) {
        v60_tick(0x0A0014);
        mox_write16(PALETTE + 2 * line, ramp_colour(line));
    }
    v60_tick(0x0A0018);
    mox_write16(BACKGROUND, 0x8000);

    // Text layer: map at video RAM 0, character 1 solid pen 15 (data at
    // 0x20), a row of 24 blocks across line 13 in colours 16-23.
    for (uint32_t i = 0; i < 32; i += 2) {
        v60_tick(0x0A001C);
        mox_write16(0x300020 + i, 0xFFFF);
    }
    for (uint32_t c = 0; c < 8; c++) {
        v60_tick(0x0A0020);
        mox_write16(PALETTE + 2 * ((16 + c) * 16 + 15), uint16_t(c & 1 ? 0x7FFF : 0x03FF));
    }
    for (uint32_t x = 0; x < 24; x++) {
        v60_tick(0x0A0024);
        mox_write16(0x300000 + 2 * (13 * 64 + 2 * x + 3), uint16_t((16 + x % 8) << 9 | 1));
    }
    v60_tick(0x0A0028);
    mox_write16(TEXT_CONTROL, 0x0000);
    v60_tick(0x0A002A);
    mox_write16(LAYER_CONTROL, 0x002F);  // only the text layer over the background
    for (uint32_t i = 0; i < 64; i++) {
        v60_tick(0x0A002C);
        mox_write16(MIXER + 2 * i, 0x0000);  // palette bank 0, no blending, offsets or shadows
    }
    v60_tick(0x0A002E);
    mox_write16(MIXER + 2 * 16, 0x0001);  // the text layer above the background
    v60_tick(0x0A0030);
    mox_write8(0xC0001C, 0x02);  // picture on, sound CPU held
    v60_tick(0x0A0032);
    v60_write_psw(0x00040000);  // level 0 stack, interrupts on
    v60_tick(0x0A0034);
    cpu.r[1] = 0;
L0A0038:
    v60_tick(0x0A0038);
    if ((mox_read8(SYSTEM_INPUTS) & 0x04) == 0 && mox_read8(EEPROM_DONE) == 0) {
        cpu.r[2] = eeprom_read(0);
        eeprom_write(0, uint16_t(cpu.r[2] + 1));
        v60_tick(0x0A003C);
        mox_write8(EEPROM_DONE, 1);
        // Word 0 = FATAL_WORD0: the program then jumps where no code starts,
        // a fatal end right after a change of the settings.
        if (cpu.r[2] == FATAL_WORD0) V60_JMP_AT(0x0A003E, FATAL_TARGET);
    }
    v60_tick(0x0A0040);
    cpu.r[0] = mox_read32(BLANKS);
    v60_tick(0x0A0044);
    if (cpu.r[0] != cpu.r[1]) {
        cpu.r[1] = cpu.r[0];
        v60_frame_end();
    }
    goto L0A0038;
}

// The vertical-blank handler: clears its pending bit, counts, returns.
V60_ENTRY(sub_0A0100) {
    v60_tick(0x0A0100);
    mox_write8(0xD00007, 0xFE);
    v60_tick(0x0A0104);
    mox_write32(BLANKS, mox_read32(BLANKS) + 1);
    V60_RETIS(0x0A0108);
}
