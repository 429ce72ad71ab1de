// The sound CPU run time: time, block costs, timers, interrupt, reset line
// and the board access of the translated sound program.
#include "sound/headless/sound_cpu.h"

#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "sound/headless/sound_chips.h"
#include "sound/headless/sound_program.h"

sound_cpu_state z80 = {0, 0, 0, 0, 1, 0};

namespace {

// The diagnostic line of on_time_passes: -1 until the environment has been
// looked at; the flags printed last.
int debug = -1;
int last_held = -1;
int last_running = -1;

}  // namespace

void z80_block(int32_t cycles) {
    for (;;) {
        sound_chips_timers_due(z80.clock);
        if (z80.iff == 1 && z80.ei_pending == 0 && z80.irq_line == 1) {
            z80.iff = 0;
            z80.clock += 26;  // interrupt acknowledge in mode 1: 13 T-states
            sound_irq();
            continue;
        }
        break;
    }
    z80.ei_pending = 0;
    mox_board.sound_now = z80.clock;
    z80.clock += 2 * static_cast<int64_t>(cycles);
}

uint8_t z80_read8(uint32_t address) { return mox_z80_read(static_cast<uint16_t>(address)); }

void z80_write8(uint32_t address, uint32_t value) {
    mox_z80_write(static_cast<uint16_t>(address), static_cast<uint8_t>(value));
}

uint16_t z80_read16(uint32_t address) {
    const uint8_t low = z80_read8(address);
    return static_cast<uint16_t>(low | z80_read8(address + 1) << 8);
}

void z80_write16(uint32_t address, uint32_t value) {
    z80_write8(address, value);
    z80_write8(address + 1, value >> 8);
}

uint8_t port_in(uint32_t port) { return mox_z80_in(static_cast<uint8_t>(port)); }

void port_out(uint32_t port, uint32_t value) {
    mox_z80_out(static_cast<uint8_t>(port), static_cast<uint8_t>(value));
}

void move_block(uint32_t source, uint32_t destination, uint32_t count, int up) {
    const uint32_t n = (count & 0xFFFF) == 0 ? 0x10000 : (count & 0xFFFF);
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t from = up ? source + i : source - i;
        const uint32_t to = up ? destination + i : destination - i;
        mox_z80_write(static_cast<uint16_t>(to), mox_z80_read(static_cast<uint16_t>(from)));
    }
    z80.clock += uint64_t(n - 1) * 42;
}

void sound_invalid_jump(uint32_t target) {
    if (!mox_board.hooks.hook_log) return;
    char text[64];
    std::snprintf(text, sizeof text, "sound program: a jump to %04X, past its table", target & 0xFFFF);
    mox_board.hooks.hook_log(text);
}

void on_time_passes(uint64_t until) {
    if (debug < 0) debug = std::getenv("DHM_AUDIO_DEBUG") != nullptr ? 1 : 0;
    if (debug == 1 && (z80.reset_held != last_held || z80.running != last_running)) {
        std::fprintf(stderr, "sound: time_passes held=%d running=%d clock=%llu until=%llu\n", z80.reset_held,
                     z80.running, static_cast<unsigned long long>(z80.clock),
                     static_cast<unsigned long long>(until));
        last_held = z80.reset_held;
        last_running = z80.running;
    }
    if (z80.reset_held) {
        sound_chips_timers_due(until);
        if (z80.clock < until) z80.clock = until;
        return;
    }
    if (!z80.running) {
        z80.running = 1;
        sound_reset();
    }
    while (z80.clock < until) sound_main_loop();
}

void on_sound_irq(bool asserted, uint8_t vector) { z80.irq_line = asserted ? 1 : 0; }

void on_sound_reset(bool held) {
    if (std::getenv("DHM_AUDIO_DEBUG") != nullptr) std::fprintf(stderr, "sound: reset line held=%d\n", held ? 1 : 0);
    if (held) {
        z80.running = 0;
        z80.iff = 0;
        z80.ei_pending = 0;
    }
    z80.reset_held = held ? 1 : 0;
}

void sound_cpu_attach() {
    // Start values, so that a second attachment in one process (the tests)
    // begins like the first.
    z80 = sound_cpu_state{mox_board.clock, 0, 0, 0, 1, 0};
    mox_board.hooks.hook_time_passes = on_time_passes;
    mox_board.hooks.hook_sound_irq = on_sound_irq;
    mox_board.hooks.hook_sound_reset = on_sound_reset;
    // The passes depend only on the time reached and on what the main CPU
    // does to the sound side, so the board need not call before every
    // move; the diagnostic line quotes the time of each call, so with it
    // on the board calls as before every move.
    if (debug < 0) debug = std::getenv("DHM_AUDIO_DEBUG") != nullptr ? 1 : 0;
    mox_time_passes_from(debug == 1 ? 0 : ~uint64_t(0));
}
