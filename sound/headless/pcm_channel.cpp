// Programming of the RF5C68 PCM chip by the sound program: register writes
// (each after a fixed wait), channel select, key-on and key-off through the
// copy of the on/off register at 0xE060, and the streaming of samples from
// the sound ROM into the chip's wave memory while they play.
//
// Channel n owns wave memory n x 0x2000 to n x 0x2000 + 0x1FFF: ring blocks
// 0-30 of 256 bytes that the streaming fills, and a last block of loop-end
// markers. Ring block b lies in 4 KB bank 2n + (b >> 4).
#include "sound/headless/program_access.h"
#include "sound/headless/sound_program.h"

using namespace sound_access;

namespace {

constexpr uint16_t STOP_MASKS = 0x1426;
constexpr uint16_t PCM_ONOFF_COPY = 0xE060;
constexpr uint16_t PCM_FIXED_LEVEL = 0xE0F2;

uint8_t channel(uint16_t page) { return rd(at(page, 1)) & 7; }

}  // namespace

// The fixed wait (a DJNZ loop of eight turns), then PCM register `reg`
// (Z80 0xC000 | reg) = value.
void sound_1247(uint8_t reg, uint8_t value) {
    z80_block(18);
    z80_block(8);
    for (int turn = 0; turn < 7; turn++) {
        z80_cycles(5);
        z80_block(8);
    }
    z80_block(34);
    z80_write8(0xC000u | reg, value);
}

void sound_12C1(uint8_t value) {
    z80_block(17);
    sound_1247(0, value);
}

void sound_13E9() {
    z80_block(58);
    sound_1247(7, static_cast<uint8_t>(0xC0 | channel(current_page())));
}

void sound_13F7(uint16_t hl) {
    z80_block(100);
    wr(PCM_ONOFF_COPY, rd(PCM_ONOFF_COPY) | rd(STOP_MASKS + channel(page_of(hl))));
    z80_block(24);
    sound_1247(8, rd(PCM_ONOFF_COPY));
}

void sound_1420(uint8_t a) {
    z80_block(24);
    wr(PCM_ONOFF_COPY, a);
    sound_1247(8, a);
}

void sound_13D3(uint16_t hl) {
    const uint8_t pan = rd(at(page_of(hl), 0x16));
    z80_block(44);
    if (pan != 0) {
        z80_block(17);
        sound_1247(1, pan);
    } else {
        z80_block(24);
        sound_1247(1, 0xFF);
    }
}

void sound_1283(uint16_t hl) {
    const uint8_t start = static_cast<uint8_t>(rd(at(page_of(hl), 1)) << 5);
    z80_block(70);
    sound_1247(6, start);
    z80_block(21);
    sound_1247(5, start);
    z80_block(18);
    sound_1247(4, 0);
}

void sound_1272(uint16_t step, uint16_t de) {
    z80_block(66);
    wr16(at(page_of(de), 0x2C), step);
    sound_1247(2, step & 0xFF);
    z80_block(18);
    sound_1247(3, step >> 8);
}

void sound_12C6() {
    z80_block(39);
    if (rd(at(current_page(), 0x32)) != 0) {
        z80_block(25);
        sound_12C1(rd(PCM_FIXED_LEVEL));
    } else {
        z80_cycles(6);
    }
}

uint16_t sound_1239(uint16_t hl, uint16_t de) {
    z80_block(98);
    return rd16(hl + rd(at(page_of(de), 0x15)) + 1u);
}

void sound_147B() {
    const uint16_t page = current_page();
    z80_block(111);
    const uint8_t bank =
        static_cast<uint8_t>(0x80 | ((rd(at(page, 1)) * 2) & 0x0E) | ((rd(at(page, 0x2A)) >> 4) & 1));
    sound_1247(7, bank);
    z80_block(10);
}

void sound_1443() {
    const uint16_t page = current_page();
    const uint16_t block = static_cast<uint16_t>(rd(at(page, 0x21)) << 8 | rd(at(page, 0x22)));
    z80_block(157);
    uint8_t high = (block >> 11) & 3;
    if (rd(at(page, 0x19)) & 0x80) {
        z80_block(8);
        high |= 4;
    } else {
        z80_cycles(5);
    }
    z80_block(97);
    port_out(0xB0, high);
    port_out(0xA0, (block >> 5) & 0x3F);
}

void sound_1495() {
    const uint16_t page = current_page();
    z80_block(85);
    const uint16_t source = static_cast<uint16_t>(0xA000 + 256 * (rd(at(page, 0x22)) & 0x1F));
    const uint16_t destination = static_cast<uint16_t>(0xD000 + 256 * (rd(at(page, 0x2A)) & 0x0F));
    z80_block(43);
    move_block(source, destination, 256, 1);
}

void sound_1436() {
    const uint16_t page = current_page();
    z80_block(77);
    const uint16_t block = static_cast<uint16_t>((rd(at(page, 0x21)) << 8 | rd(at(page, 0x22))) + 1);
    wr(at(page, 0x21), block >> 8);
    wr(at(page, 0x22), block & 0xFF);
}

void sound_1059() {
    const uint16_t page = current_page();
    z80_block(44);
    z80_block(17);
    const uint8_t left = rd(at(page, 0x27));
    wr(at(page, 0x27), left - 1);
    if (left == 1) {
        // Streamed: from now on the chip loops within the ring.
        sound_13E9();
        z80_block(86);
        sound_1247(5, static_cast<uint8_t>(channel(page) << 5 | (rd(at(page, 0x25)) & 0x1F)));
        z80_block(28);
        sound_1247(4, rd(at(page, 0x26)));
        return;
    }
    sound_147B();
    z80_block(17);
    sound_1443();
    z80_block(17);
    sound_1495();
    sound_1436();
    z80_block(10);
    z80_block(59);
    const uint8_t ring = static_cast<uint8_t>(rd(at(page, 0x2A)) + 1);
    if ((ring & 0x1F) == 0x1F) {
        // Block 30 was the last of the ring: back to block 0, then a pause.
        z80_block(15);
        z80_block(23);
        wr(at(page, 0x2A), ring & 0xE0);
        z80_block(38);
        wr(at(page, 0x17), rd(at(page, 0x20)));
        return;
    }
    z80_cycles(5);
    z80_block(23);
    wr(at(page, 0x2A), ring);
    if ((ring & 0x1F) == 0) {
        z80_block(38);
        wr(at(page, 0x17), rd(at(page, 0x20)));
    } else {
        z80_cycles(6);
    }
}
