// FM channel programming: a track page's state turned into register writes
// to the two YM3438 chips (ports 0x80-0x83 chip 0, 0x90-0x93 chip 1).
//
// Byte +0x01 of a page names its channel: bits 0-1 the channel within the
// part, bit 2 part II, bit 3 chip 1. A muted page (bit 6 of +0x00) gets no
// writes from the routines that check it; key-on and key-off always go out.
#include "sound/headless/program_access.h"
#include "sound/headless/sound_program.h"

using namespace sound_access;

namespace {

constexpr uint16_t NOTE_TABLE = 0x0CE1;
constexpr uint16_t CH3_OFFSET_TABLE = 0x0321;
constexpr uint16_t INSTRUMENT_TABLE = 0x31AC;
constexpr uint16_t MUSIC_LEVEL = 0xE0F0;

uint8_t channel(uint16_t page) { return rd(at(page, 1)) & 3; }

// Packs a chip write as the routines below pass it: data in the high byte, register number in the
// low byte.
uint16_t de(uint8_t d, uint8_t e) { return static_cast<uint16_t>(d << 8 | e); }

void write_fixed(uint8_t base, uint16_t de) {
    z80_block(112);
    // The register number must reach the base port before the data goes to the next port, because
    // the chip applies data to the register selected last.
    port_out(base, de & 0xFF);
    port_out(base + 1u, de >> 8);
}

// The instrument's data address, entry +0x19 of table 0x31AC.
uint16_t instrument_of(uint16_t page) {
    z80_block(41);
    const uint8_t i = rd(at(page, 0x19));
    z80_block(88);
    // Entries are two bytes wide, so instrument 3 is read from 0x31AC + 6 = 0x31B2.
    return rd16(INSTRUMENT_TABLE + 2u * i);
}

}  // namespace

uint16_t sound_0C01(uint16_t de, uint16_t hl) {
    z80_block(29);
    const uint8_t c = rd(at(page_of(hl), 1));
    z80_block(22);
    // Bit 3 adds 0x10 for the chip and bit 2 adds 2 for the part: a channel byte of 0x0D gives
    // port 0x92. Only the page of hl matters, and hl comes back unchanged.
    const uint8_t base = static_cast<uint8_t>(0x80 | (c & 8 ? 0x10 : 0) | (c & 4 ? 2 : 0));
    write_fixed(base, de);
    return hl;
}

void sound_0C0D(uint16_t de) { write_fixed(0x80, de); }
void sound_0C20(uint16_t de) { write_fixed(0x82, de); }
void sound_0C38(uint16_t de) { write_fixed(0x90, de); }
void sound_0C4B(uint16_t de) { write_fixed(0x92, de); }

uint16_t sound_071B(uint8_t a, uint16_t hl) {
    z80_block(58);
    const uint8_t c = rd(at(page_of(hl), 1));
    // Key register 0x28 is reached through the first port pair of either chip, so the part bit
    // travels in the data instead of choosing a port. Channel byte 5 with a = 0xF0 sends 0xF5; bit
    // 3 then picks the chip.
    const uint16_t key = de(static_cast<uint8_t>((c & 7) | a), 0x28);
    if (c & 8) {
        z80_block(10);
        sound_0C38(key);
    } else {
        sound_0C0D(key);
    }
    return hl;
}

uint16_t sound_069D(uint8_t d, uint16_t hl) {
    z80_block(21);
    z80_block(46);
    sound_0C01(de(d, static_cast<uint8_t>(0xB4 + channel(page_of(hl)))), hl);
    z80_block(10);
    return hl;
}

// The high byte of pitch picks a four-byte entry: a base value, then the address of a table of
// fine steps. For 0x0214 the entry is at 0x0CE9, and 0x14 >> 3 = 2 adds byte 2 of its table. A
// zero low byte uses the base value alone.
uint16_t sound_0332(uint16_t pitch) {
    z80_block(133);
    const uint8_t n = pitch >> 8, f = pitch & 0xFF;
    uint16_t value = rd16(NOTE_TABLE + 4u * n);
    if (f != 0) {
        z80_block(60);
        value = static_cast<uint16_t>(value + rd(rd16(NOTE_TABLE + 2 + 4u * n) + (f >> 3)));
    }
    z80_block(26);
    return value;
}

uint16_t sound_0329(uint16_t pitch, uint16_t hl) {
    z80_block(34);
    const uint8_t index = rd(hl);
    z80_block(88);
    // The sum wraps at 16 bits, so a table offset can also lower the pitch as a two's complement
    // value.
    pitch = static_cast<uint16_t>(pitch + rd16(CH3_OFFSET_TABLE + 2u * index));
    z80_block(15);
    return sound_0332(pitch);
}

uint16_t sound_02B2(uint16_t pitch, uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(24);
    if (page_muted(page)) {
        z80_cycles(6);
        return hl;
    }
    z80_block(26);
    if ((rd(at(page, 1)) & 0x40) == 0) {
        z80_block(17);
        const uint16_t value = sound_0332(pitch);
        const uint8_t ch = channel(page);
        z80_block(53);
        // The high part goes first because the chip holds it until the low register is written,
        // then takes both together.
        sound_0C01(de(value >> 8, static_cast<uint8_t>(0xA4 + ch)), hl);
        z80_block(29);
        sound_0C01(de(value & 0xFF, static_cast<uint8_t>(0xA0 + ch)), hl);
        return hl;
    }
    // Channel-3 special mode: one frequency per operator, each from the
    // pitch plus that operator's offset; no channel is added.
    static const uint8_t high_regs[4] = {0xAD, 0xAC, 0xAE, 0xA6};
    static const uint8_t low_regs[4] = {0xA9, 0xA8, 0xAA, 0xA2};
    z80_block(35);
    for (int k = 0; k < 4; k++) {
        if (k > 0) z80_block(45);
        // The four offset indexes are the page bytes +0x1A to +0x1D, in the order of the register
        // lists; each low register is its high register minus 4.
        const uint16_t value = sound_0329(pitch, at(page, 0x1A + k));
        z80_block(28);
        sound_0C01(de(value >> 8, high_regs[k]), hl);
        z80_block(28);
        sound_0C01(de(value & 0xFF, low_regs[k]), hl);
    }
    z80_block(20);
    return hl;
}

// Adds the byte at MUSIC_LEVEL only for pages 0xE1-0xEC, 0xEF and 0xF2, and returns a unchanged
// for the others. With that byte at 8, a = 0x10 becomes 0x18 on page 0xE5 and stays 0x10 on page
// 0xF0.
uint8_t sound_03F2(uint8_t a, uint16_t hl) {
    const uint8_t page = hl >> 8;
    z80_block(21);
    bool add;
    if (page == 0xEF) {
        add = true;
    } else {
        z80_block(17);
        if (page == 0xF2) {
            add = true;
        } else {
            z80_block(12);
            add = page >= 0xE1 && page <= 0xEC;
            if (!add) z80_cycles(6);
        }
    }
    if (!add) return a;
    z80_block(31);
    return static_cast<uint8_t>(a + rd(MUSIC_LEVEL));
}

uint16_t sound_06F5(uint16_t de_value, uint16_t hl) {
    const uint8_t v = de_value >> 8, first = de_value & 0xFF;
    // Here hl points at instrument data, not at a track page, so the channel has to come from
    // current_page().
    const uint16_t page = current_page();
    z80_block(7);
    for (int k = 0; k < 4; k++) {
        z80_block(38);
        uint8_t t = rd(hl + k);
        // Bytes with bit 7 set are written as they are, without v. For the others a sum that
        // reaches bit 7 is held at 0x7F: 0x70 + 0x20 = 0x90 becomes 0x7F.
        if (t < 0x80) {
            z80_block(14);
            t = static_cast<uint8_t>(t + v);
            if (t & 0x80) {
                z80_block(7);
                t = 0x7F;
            }
        }
        z80_block(61);
        sound_0C01(de(t, static_cast<uint8_t>(first + 4 * k + channel(page))), page);
        z80_block(49);
    }
    z80_block(10);
    return static_cast<uint16_t>(hl + 4);
}

// The high byte of bc is the number of data bytes, the low byte the first register; registers step
// by 4. 0x0430 writes four bytes to 0x30, 0x34, 0x38 and 0x3C plus the channel. The result points
// past the bytes used, so calls can be chained.
uint16_t sound_06D2(uint16_t bc, uint16_t hl) {
    const unsigned m = bc >> 8;
    const uint8_t first = bc & 0xFF;
    const uint16_t page = current_page();
    for (unsigned k = 0; k < m; k++) {
        if (k > 0) z80_cycles(5);
        z80_block(74);
        sound_0C01(de(rd(hl + k), static_cast<uint8_t>(first + 4 * k + channel(page))), page);
        z80_block(33);
    }
    z80_block(10);
    return static_cast<uint16_t>(hl + m);
}

uint16_t sound_03CF(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(24);
    if (page_muted(page)) {
        z80_cycles(6);
        return hl;
    }
    const uint16_t data = instrument_of(page);
    z80_block(87);
    // Bit 7 is cleared in the page itself before the value is read back, so sound_03F2 starts from
    // 0-0x7F.
    wr(at(page, 8), rd(at(page, 8)) & 0x7F);
    const uint8_t v = sound_03F2(rd(at(page, 8)), hl);
    z80_block(17);
    // Skips the four bytes that sound_06A3 sends to the 0x30 registers. The mute check used hl's
    // page while the writes use current_page(), so hl must lie in the current page.
    sound_06F5(de(v, 0x40), static_cast<uint16_t>(data + 4));
    return hl;
}

uint16_t sound_06A3(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(24);
    if (page_muted(page)) {
        z80_cycles(6);
        return hl;
    }
    uint16_t data = instrument_of(page);
    z80_block(51);
    // Each call returns the position for the next, so the order follows the data: 4 bytes for
    // 0x30, 4 for 0x40, 20 from 0x50 and 2 from 0xB0, 30 in all.
    data = sound_06D2(0x0430, data);
    z80_block(10);
    z80_block(31);
    const uint8_t v = sound_03F2(rd(at(page, 8)), hl);
    z80_block(24);
    data = sound_06F5(de(v, 0x40), data);
    z80_block(31);
    data = sound_06D2(0x1450, data);
    z80_block(10);
    z80_block(14);
    sound_06D2(0x02B0, data);
    z80_block(10);
    return hl;
}

uint16_t sound_0406(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(24);
    if (page_muted(page)) {
        z80_cycles(6);
        return hl;
    }
    z80_block(23);
    const uint8_t i = rd(at(page, 0x19));
    // Index 0 leaves the chip untouched here, whereas sound_03CF and sound_06A3 look up whatever
    // index they find.
    if (i == 0) {
        z80_cycles(6);
        return hl;
    }
    z80_block(27);
    z80_block(88);
    const uint16_t data = rd16(INSTRUMENT_TABLE + 2u * i);
    z80_block(55);
    // Offset 20 is where the 0x80 registers start in the data: 4 bytes for 0x30, 4 for 0x40 and 12
    // for 0x50 to 0x7C come before them.
    sound_06D2(0x0480, static_cast<uint16_t>(data + 20));
    return hl;
}

uint16_t sound_066A(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(24);
    if (page_muted(page)) {
        z80_cycles(6);
        return hl;
    }
    z80_block(39);
    for (int k = 0; k < 4; k++) {
        if (k > 0) z80_cycles(5);
        z80_block(35);
        sound_0C01(de(0xFB, static_cast<uint8_t>(0x80 + channel(page))), hl);
        z80_block(33);
    }
    z80_block(10);
    return hl;
}
