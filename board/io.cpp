// The I/O area at guest 0xC00000: the main I/O chip with its eight ports, the
// position counters, the serial analogue converter, the second port chip and
// the 93C46-type serial EEPROM that the game bit-bangs through port 3.
#include <cstdio>
#include <cstdlib>

#include "board/board.h"

namespace {

// Decodes I/O accesses by offset and keeps its state in the shared mox_board, so even a read can
// change what the next one returns. Port 3 output is split into EEPROM lines whose rising clock
// edges drive a state machine: 0 idle until the next select, 1 waiting for a start bit, 2 command,
// 3 read, 4 data in, 5 done until deselected. The answer returns as bit 7 of port 5. A reset
// leaves the EEPROM words, the write lock and the busy time alone.
mox_board_state &b = mox_board;

// Busy times of the EEPROM, in board clocks.
constexpr uint64_t ERASE_BUSY = 16107;
// About 1.75 ms at MOX_CLOCK_HZ.
constexpr uint64_t WRITE_BUSY = 28188;
// About 8 ms; erasing the whole chip takes this time too.
constexpr uint64_t WRITE_ALL_BUSY = 128863;

// These numbers are the values held in eeprom_opcode, not the bit patterns sent on the wire;
// eeprom_execute_command translates between them.
enum eeprom_command : uint32_t {
    EEPROM_READ = 0,
    EEPROM_WRITE = 1,
    EEPROM_ERASE = 2,
    EEPROM_WRITE_DISABLE = 3,
    EEPROM_WRITE_ENABLE = 4,
    EEPROM_WRITE_ALL = 5,
    EEPROM_ERASE_ALL = 6,
};

bool eeprom_logging() {
    static int enabled = -1;  // looked up once, at the first command or write
    if (enabled < 0) enabled = std::getenv("MOX_LOG_EEPROM") != nullptr;
    return enabled != 0;
}

void eeprom_log(const char *what, unsigned address, unsigned value) {
    if (eeprom_logging())
        std::fprintf(stderr, "eeprom %s %02X %04X frame %llu\n", what, address, value,
                     static_cast<unsigned long long>(b.frame));
}

// Stores a deadline rather than counting down. A write at clock 1000 is ready at 29188, and with
// eeprom_fast_write set it is ready at once.
void eeprom_busy(uint64_t clocks) {
    b.eeprom_ready_time = b.eeprom_fast_write ? b.clock : b.clock + clocks;
}

// Busy shows only in state 1, so after a write the guest must drop select and raise it again to
// poll for completion. In state 5 the line reads 1 whether or not the time is up.
unsigned eeprom_data_out() {
    switch (b.eeprom_state) {
    case 1: return b.clock >= b.eeprom_ready_time ? 1 : 0;
    case 3: return b.eeprom_data_shift >> 31;
    default: return 1;
    }
}

// Runs on the eighth bit after the start bit: two opcode bits, then six address bits. 0x85 is
// binary 10 000101, a read of word 5. With opcode bits 00 the next two bits choose from the group
// table, so 0x30 enables writing and 0x00 disables it.
void eeprom_execute_command() {
    const uint32_t k = b.eeprom_command_shift & 0xFF;
    switch (k >> 6) {
    case 2: b.eeprom_opcode = EEPROM_READ; break;
    case 1: b.eeprom_opcode = EEPROM_WRITE; break;
    case 3: b.eeprom_opcode = EEPROM_ERASE; break;
    default: {
        static const uint32_t group[4] = {EEPROM_WRITE_DISABLE, EEPROM_WRITE_ALL, EEPROM_ERASE_ALL,
                                          EEPROM_WRITE_ENABLE};
        b.eeprom_opcode = group[(k >> 4) & 3];
        break;
    }
    }
    b.eeprom_address = (k >> 6) != 0 ? k & 0x3F : 0;
    eeprom_log("command", b.eeprom_address, b.eeprom_opcode);

    switch (b.eeprom_opcode) {
    case EEPROM_READ:
        b.eeprom_data_shift = 0;  // the data-out line first shows the dummy 0 bit
        b.eeprom_state = 3;
        break;
    case EEPROM_WRITE:
    case EEPROM_WRITE_ALL:
        b.eeprom_data_shift = 0;
        b.eeprom_state = 4;
        break;
    case EEPROM_ERASE:
        // A locked erase falls back to state 0, so no busy time starts and further clocks are
        // ignored until the next select.
        if (b.eeprom_write_disabled) {
            b.eeprom_state = 0;
            break;
        }
        b.eeprom[b.eeprom_address] = 0xFFFF;
        eeprom_busy(ERASE_BUSY);
        b.eeprom_dirty = 1;
        b.eeprom_state = 5;
        break;
    case EEPROM_WRITE_DISABLE:
        b.eeprom_write_disabled = 1;
        b.eeprom_state = 0;
        break;
    case EEPROM_WRITE_ENABLE:
        b.eeprom_write_disabled = 0;
        b.eeprom_state = 0;
        break;
    case EEPROM_ERASE_ALL:
        if (b.eeprom_write_disabled) {
            b.eeprom_state = 0;
            break;
        }
        for (uint16_t &w : b.eeprom) w = 0xFFFF;
        eeprom_busy(WRITE_ALL_BUSY);
        b.eeprom_dirty = 1;
        b.eeprom_state = 5;
        break;
    }
}

void eeprom_execute_write() {
    if (b.eeprom_write_disabled) {
        b.eeprom_state = 0;
        return;
    }
    // Sixteen bits have been shifted in from zero, first bit highest, so the low half is the whole
    // word.
    const uint16_t data = uint16_t(b.eeprom_data_shift);
    eeprom_log("write", b.eeprom_address, data);
    if (b.eeprom_opcode == EEPROM_WRITE_ALL) {
        // Write-all can only clear bits: a word 0xFF0F written with 0x0FFF becomes 0x0F0F. A
        // single write replaces the word outright, with no erase needed first.
        for (uint16_t &w : b.eeprom) w &= data;
        eeprom_busy(WRITE_ALL_BUSY);
    } else {
        b.eeprom[b.eeprom_address] = data;
        eeprom_busy(WRITE_BUSY);
    }
    b.eeprom_dirty = 1;
    b.eeprom_state = 5;
}

void eeprom_rising_edge(bool with_select) {
    const uint32_t di = b.eeprom_data_in;
    switch (b.eeprom_state) {
    case 1:
        // The start bit; an edge that comes together with the select is not one.
        if (di == 1 && b.clock >= b.eeprom_ready_time && !with_select) {
            b.eeprom_command_shift = 0;
            b.eeprom_bit_count = 0;
            b.eeprom_state = 2;
        }
        break;
    case 2:
        b.eeprom_command_shift = (b.eeprom_command_shift << 1) | di;
        if (++b.eeprom_bit_count == 8) {
            // Cleared before the command runs because states 3 and 4 count their own bits from
            // zero.
            b.eeprom_bit_count = 0;
            eeprom_execute_command();
        }
        break;
    case 3:
        if (b.eeprom_bit_count == 0) {
            // The word's bit 15 becomes the output bit; ones below it, so the
            // line reads 1 once the sixteen data bits are out.
            b.eeprom_data_shift = (uint32_t(b.eeprom[b.eeprom_address]) << 16) | 0xFFFF;
            // Any non-zero count marks the word as loaded. The first edge shows bit 15 and the
            // next fifteen show the rest, so the dummy 0 is seen only before that first edge.
            b.eeprom_bit_count = 1;
        } else {
            b.eeprom_data_shift = (b.eeprom_data_shift << 1) | 1;
        }
        break;
    case 4:
        b.eeprom_data_shift = (b.eeprom_data_shift << 1) | di;
        if (++b.eeprom_bit_count == 16) eeprom_execute_write();
        break;
    default: break;
    }
}

// Data in is stored first because a rising edge in the same write samples it. Select is handled
// before the clock, so one port write may change all three lines.
void eeprom_write_lines(unsigned di, unsigned cs, unsigned clk) {
    b.eeprom_data_in = uint8_t(di);
    if (cs != b.eeprom_select) {
        b.eeprom_select = uint8_t(cs);
        if (!cs) {
            // A falling select ends any command, a read or write in progress too.
            b.eeprom_state = 0;
            // The clock level is still recorded, so that the next select does not mistake an old
            // level for an edge.
            b.eeprom_clock = uint8_t(clk);
            return;
        }
        if (b.eeprom_state == 0) b.eeprom_state = 1;
        if (clk != b.eeprom_clock) {
            b.eeprom_clock = uint8_t(clk);
            if (clk) eeprom_rising_edge(true);
        }
        return;
    }
    if (clk == b.eeprom_clock) return;
    b.eeprom_clock = uint8_t(clk);
    // While deselected, the clock level is followed but no bits are shifted.
    if (clk && cs) eeprom_rising_edge(false);
}

// EEPROM lines of a port 3 byte: bit 7 data in, bit 6 clock, bit 5 chip select.
void eeprom_lines_from(uint8_t v) { eeprom_write_lines((v >> 7) & 1, (v >> 5) & 1, (v >> 6) & 1); }

bool port_is_output(unsigned n) { return (b.io_direction >> n) & 1; }

// Second port chip (8255 bit order): which groups are inputs.
bool port_a_input() { return b.port_chip_control & 0x10; }
bool port_b_input() { return b.port_chip_control & 0x02; }
uint8_t port_c_input_mask() {
    return uint8_t(((b.port_chip_control & 0x08) ? 0xF0 : 0) | ((b.port_chip_control & 0x01) ? 0x0F : 0));
}

// Each half of port C has its own direction, so one read can mix live input bits with latched
// output bits.
uint8_t port_c_read() {
    const uint8_t in = port_c_input_mask();
    return uint8_t((b.inputs[7] & in) | (b.port_chip_latches[2] & ~in));
}

uint8_t main_register_read(unsigned n) {
    // Maps a port to its index in inputs; 0xFF means no input byte, and such a port reads as all
    // ones. Port 5 is handled before the table is used because its bit 7 is the EEPROM's data out.
    static const uint8_t input_of_port[8] = {0, 1, 2, 0xFF, 3, 0xFF, 0xFF, 0xFF};
    if (n < 8) {
        if (port_is_output(n)) return b.io_latches[n];
        if (n == 5) return uint8_t((b.inputs[4] & 0x7F) | (eeprom_data_out() << 7));
        return input_of_port[n] == 0xFF ? 0xFF : b.inputs[input_of_port[n]];
    }
    switch (n) {
    case 8: return 'V';
    case 9: return 'O';
    case 10: return 'S';
    case 11: return 'K';
    case 12:
    case 14: return b.io_control;
    default: return b.io_direction;  // 13 and 15
    }
}

void main_register_write(unsigned n, uint8_t value) {
    if (n < 8) {
        // The latch is kept even while the port is an input; a later direction change puts it on
        // the pins.
        b.io_latches[n] = value;
        if (n == 3 && port_is_output(3)) eeprom_lines_from(value);
        if (n == 7 && port_is_output(7)) b.io_port7_output = value;
        return;
    }
    if (n == 14) {
        if ((value ^ b.io_control) & 4) {
            // The sound side must catch up to the current clock before its reset line moves, or
            // the change would land too early in its time.
            mox_sound_sync();
            if (b.hooks.hook_sound_reset) b.hooks.hook_sound_reset((value & 4) == 0);
        }
        b.io_control = value;
    } else if (n == 15) {
        const uint8_t changed = b.io_direction ^ value;
        // Turning port 3 into an input drives all three EEPROM lines to 0, which drops select and
        // ends any command. Turning it back replays the latched byte.
        if (changed & 0x08) eeprom_lines_from((value & 0x08) ? b.io_latches[3] : 0);
        if (changed & 0x80) b.io_port7_output = (value & 0x80) ? b.io_latches[7] : 0;
        b.io_direction = value;
    }
}

}  // namespace

uint8_t mox_io_read(unsigned offset) {
    // Drops bit 0 and everything above bit 6, so odd offsets act as the even one below and the
    // area repeats every 128 bytes.
    offset &= 0x7E;
    if (offset < 0x20) return main_register_read(offset >> 1);
    if (offset >= 0x40 && offset < 0x50) {
        const unsigned p = (offset - 0x40) >> 3;
        const unsigned i = (offset & 4) ? 3 + p : p;
        // Movement since the last latch, modulo 4096, so wrapping is harmless: counter 0x005 with
        // latch 0xFFE gives 7. Offset bit 2 picks Y over X and bit 1 the high four bits.
        const unsigned v = unsigned(b.counters[i] - b.counter_latches[i]) & 0xFFF;
        return uint8_t((offset & 2) ? v >> 8 : v);
    }
    if (offset >= 0x50 && offset < 0x58) {
        // Each read delivers one bit in bit 7, highest first, and shifts the register. A loaded
        // 0xA0 reads 0xFF, 0x7F, 0xFF, then 0x7F from there on.
        const uint8_t r = b.adc_shift | 0x7F;
        b.adc_shift = uint8_t(b.adc_shift << 1);
        return r;
    }
    switch (offset) {
    case 0x60: return port_a_input() ? b.inputs[5] : b.port_chip_latches[0];
    case 0x62: return port_b_input() ? b.inputs[6] : b.port_chip_latches[1];
    case 0x64:
    case 0x66: return port_c_read();
    default: return 0xFF;
    }
}

void mox_io_write(unsigned offset, uint8_t value) {
    offset &= 0x7E;
    if (offset < 0x20) {
        main_register_write(offset >> 1, value);
        return;
    }
    if (offset >= 0x40 && offset < 0x50) {
        const unsigned p = (offset - 0x40) >> 3;
        // A write anywhere in a player's eight bytes makes the current X and Y the new zero point;
        // the value written is ignored.
        b.counter_latches[p] = b.counters[p];
        b.counter_latches[3 + p] = b.counters[3 + p];
        return;
    }
    if (offset >= 0x50 && offset < 0x58) {
        b.adc_shift = b.analog[(offset - 0x50) >> 1];
        return;
    }
    switch (offset) {
    case 0x60:
        if (!port_a_input()) b.port_chip_latches[0] = value;
        break;
    case 0x62:
        if (!port_b_input()) b.port_chip_latches[1] = value;
        break;
    case 0x64: {
        const uint8_t in = port_c_input_mask();
        b.port_chip_latches[2] = uint8_t((b.port_chip_latches[2] & in) | (value & ~in));
        break;
    }
    case 0x66:
        if (value & 0x80) {
            b.port_chip_control = value;
        } else {
            // With bit 7 clear the byte changes one bit of port C: 0x0D sets bit 6 and 0x0C clears
            // it.
            const uint8_t bit = uint8_t(1u << ((value >> 1) & 7));
            if (value & 1) b.port_chip_latches[2] |= bit;
            else b.port_chip_latches[2] &= uint8_t(~bit);
        }
        break;
    default: break;
    }
}

void mox_io_reset() {
    // Mode word with all port groups set as inputs.
    b.port_chip_control = 0x9B;
    b.port_chip_latches[0] = b.port_chip_latches[1] = b.port_chip_latches[2] = 0;
    b.io_direction = 0;
    b.io_control = 0;
    // io_control is now 0, which means sound CPU held, so the hook is told the same.
    if (b.hooks.hook_sound_reset) b.hooks.hook_sound_reset(true);
    if (b.eeprom_select) {
        b.eeprom_state = 0;
        b.eeprom_select = 0;
    }
    b.eeprom_clock = 0;
    b.eeprom_data_in = 0;
    for (uint8_t &l : b.io_latches) l = 0;
    b.io_port7_output = 0;
}
