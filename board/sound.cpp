// The sound CPU's side of the board: its memory map and port map, the sound
// ROM bank, the sound interrupt controller and the latch byte. Both sound
// boards call these for every Z80 access; FM and PCM traffic is passed on
// through the five sound hooks.
#include <cstdio>
#include <cstdlib>

#include "board/board.h"

namespace {

mox_board_state &b = mox_board;

void report_sound_line() {
    const unsigned a = b.sound_irq_pending & ~b.sound_irq_mask & 7;
    if (!b.hooks.hook_sound_irq) return;
    if (a == 0) {
        b.hooks.hook_sound_irq(false, 0);
        return;
    }
    const unsigned n = (a & 1) ? 0 : (a & 2) ? 1 : 2;
    b.hooks.hook_sound_irq(true, uint8_t(2 * n));
}

// "DHM_AUDIO_DEBUG": the first 8 port writes of each group of 16 ports.
void debug_port_write(uint8_t port, uint8_t value) {
    static int enabled = -1;  // looked up once, at the first port write
    static unsigned writes[16];
    if (enabled < 0) enabled = std::getenv("DHM_AUDIO_DEBUG") != nullptr;
    if (!enabled) return;
    if (writes[port >> 4]++ < 8) std::fprintf(stderr, "sound: out %02X = %02X\n", port, value);
}

}  // namespace

uint8_t mox_z80_read(uint16_t address) {
    if (address < 0xA000) return b.sound_rom[address];
    if (address < 0xC000) return b.sound_rom[((uint32_t(b.sound_bank) << 13) + (address & 0x1FFF)) & 0x3FFFFF];
    if (address < 0xD000) return 0;
    if (address < 0xE000) return b.hooks.hook_pcm_memory_read(address & 0xFFF);
    return b.shared_ram[address & 0x1FFF];
}

void mox_z80_write(uint16_t address, uint8_t value) {
    if (address < 0xC000) return;
    if (address < 0xD000) {
        if ((address & 0xF) <= 8) b.hooks.hook_pcm_write(address & 0xF, value);
        return;
    }
    if (address < 0xE000) {
        b.hooks.hook_pcm_memory_write(address & 0xFFF, value);
        return;
    }
    b.shared_ram[address & 0x1FFF] = value;
}

uint8_t mox_z80_in(uint8_t port) {
    if ((port & 0xF0) == 0x80) return b.hooks.hook_fm_read(0, port & 3);
    if ((port & 0xF0) == 0x90) return b.hooks.hook_fm_read(1, port & 3);
    if (port == 0xF1) return b.sound_latch;
    return 0xFF;
}

void mox_z80_out(uint8_t port, uint8_t value) {
    debug_port_write(port, value);
    switch (port >> 4) {
    case 0x8: b.hooks.hook_fm_write(0, port & 3, value); return;
    case 0x9: b.hooks.hook_fm_write(1, port & 3, value); return;
    case 0xA: b.sound_bank = uint16_t((b.sound_bank & ~0x3F) | (value & 0x3F)); return;
    case 0xB: b.sound_bank = uint16_t((b.sound_bank & 0x3F) | ((value & 4) << 4) | ((value & 3) << 7)); return;
    case 0xC:
        if (port & 1) {
            b.sound_irq_pending &= value;
            report_sound_line();
        }
        return;
    case 0xD:
        if (port >= 0xD8) return;
        if ((port & 3) == 3) b.sound_irq_mask = value;
        else b.sound_irq_select[port & 3] = value;
        report_sound_line();
        return;
    default:
        if (port == 0xF1) b.sound_latch = value;
        return;
    }
}

void mox_sound_signal_irq(unsigned source) {
    for (unsigned n = 0; n < 3; n++)
        if (b.sound_irq_select[n] == source) b.sound_irq_pending |= uint8_t(1u << n);
    report_sound_line();
}

void mox_sound_clear_irq(unsigned source) {
    for (unsigned n = 0; n < 3; n++)
        if (b.sound_irq_select[n] == source) b.sound_irq_pending &= uint8_t(~(1u << n));
    report_sound_line();
}
