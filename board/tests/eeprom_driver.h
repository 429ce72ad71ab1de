// A test-side EEPROM driver that bit-bangs the board's serial EEPROM the way
// the game does.
#pragma once

#include "board_fixture.h"

namespace board_test {

// An independent statement of the 93C46 protocol in 64 x 16 organisation:
// a start bit 1, two opcode bits, six address bits, then data.
class Chip {
  public:
    Chip() {
        mox_write8(0xC00006, 0x00);
        mox_write8(0xC0001E, 0x08);  // port 3 an output
    }
    void lines(unsigned cs, unsigned clk, unsigned di) {
        mox_write8(0xC00006, uint8_t((di << 7) | (clk << 6) | (cs << 5)));
    }
    unsigned data_out() { return mox_read8(0xC0000A) >> 7; }
    // One clock pulse with the given data bit; returns data-out after the rising edge.
    unsigned clock_bit(unsigned di) {
        lines(1, 0, di);
        lines(1, 1, di);
        const unsigned out = data_out();
        lines(1, 0, di);
        return out;
    }
    void select() { lines(1, 0, 0); }
    void deselect() { lines(0, 0, 0); }
    void send(unsigned bits, int count) {
        for (int i = count - 1; i >= 0; i--) clock_bit((bits >> i) & 1);
    }
    void command(unsigned opcode2, unsigned address6) {
        select();
        send(1, 1);
        send(opcode2, 2);
        send(address6, 6);
    }
    std::vector<unsigned> read(unsigned address, int clocks) {
        command(0b10, address);
        std::vector<unsigned> out{data_out()};  // the dummy 0 bit
        for (int i = 0; i < clocks; i++) out.push_back(clock_bit(0));
        deselect();
        return out;
    }
    void write(unsigned address, uint16_t value) {
        command(0b01, address);
        send(value, 16);
        deselect();
    }
    void write_all(uint16_t value) {
        command(0b00, 0b010000);
        send(value, 16);
        deselect();
    }
    void erase(unsigned address) {
        command(0b11, address);
        deselect();
    }
    void erase_all() {
        command(0b00, 0b100000);
        deselect();
    }
    void enable() {
        command(0b00, 0b110000);
        deselect();
    }
    void disable() {
        command(0b00, 0b000000);
        deselect();
    }
};

}  // namespace board_test
