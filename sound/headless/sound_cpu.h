// Run time of the translated Z80 sound program of the headless sound board.
//
// The sound CPU's time is kept in board clocks (one Z80 T-state is two board
// clocks). Every translated block of Z80 code starts with z80_block, which
// fires the FM timers due by then, takes an interrupt when one is accepted,
// stamps the block's accesses with its start time and pays its T-states.
// The board drives the sound CPU through three hooks installed by
// sound_cpu_attach.
#pragma once

#include <cstdint>

struct sound_cpu_state {
    uint64_t clock;      // sound CPU time in board clocks
    uint8_t iff;         // interrupts enabled
    uint8_t ei_pending;  // enabled with a one-block delay: the next block start takes none
    uint8_t irq_line;    // interrupt line as last reported by the board
    uint8_t reset_held;  // reset line held
    uint8_t running;     // the program has been started since the line was last released
};

extern sound_cpu_state z80;

// Board hooks.
void on_time_passes(uint64_t until);
void on_sound_irq(bool asserted, uint8_t vector);
void on_sound_reset(bool held);

// Sets the sound clock to the board clock and installs the three hooks.
// Called once, with sound_chips_attach, before mox_init.
void sound_cpu_attach();

// ---- services for the translated routines
void z80_block(int32_t cycles);
inline void z80_cycles(int32_t cycles) { z80.clock += 2 * static_cast<int64_t>(cycles); }
inline void interrupts_off() { z80.iff = 0; }
inline void interrupts_on() { z80.iff = 1; }
inline void interrupts_on_after_block() {
    z80.iff = 1;
    z80.ei_pending = 1;
}
uint8_t z80_read8(uint32_t address);
void z80_write8(uint32_t address, uint32_t value);
uint16_t z80_read16(uint32_t address);
void z80_write16(uint32_t address, uint32_t value);
uint8_t port_in(uint32_t port);
void port_out(uint32_t port, uint32_t value);
// LDIR (up non-zero) or LDDR of count bytes (0 = 65536), all at the current
// sound time; the block that calls it has paid the last byte's 16 T-states.
void move_block(uint32_t source, uint32_t destination, uint32_t count, int up);
// Reports a computed jump to an address without translated code.
void sound_invalid_jump(uint32_t target);
