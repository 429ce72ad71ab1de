// Model of one Yamaha YM3438 FM chip: six four-operator channels, two timers
// and the DAC, producing one signed 32-bit stereo sample per call.
//
// The model keeps no time of its own. Its owner fills in `user` and the four
// callbacks, calls mox_fm_init once, then drives it with port writes, timer
// expiries (when a timer it was asked to start falls due) and one
// mox_fm_generate per output sample (144 FM chip clocks). Every time handed to
// the callbacks is in FM chip clocks.
#pragma once

#include <cstdint>

struct mox_fm_operator {
    uint16_t reg_offset;     // added to 0x30, 0x40, ... 0x90 to reach this operator's registers
    uint32_t phase;          // bits 10 and up: wave position, 1024 a period
    uint16_t attenuation;    // envelope, 0 loudest ... 1023 silent
    uint8_t envelope_state;  // 0 attack, 1 decay, 2 sustain, 3 release
    uint8_t ssg_invert;      // 1 while the SSG-EG envelope is inverted
    uint8_t key_state;       // 1 while keyed on
    uint8_t key_bits;        // bit 0 register 0x28 key, bit 2 CSM key of timer A
    // Derived from the registers at each preparation.
    uint32_t frequency;      // block in bits 11-13, F-number in bits 0-10
    int32_t detune;
    uint32_t multiple;       // twice the multiplier, 1 for multiplier 0
    uint32_t phase_step;     // 1: recomputed every sample (LFO phase modulation)
    uint32_t total_level;    // total level x 8
    uint32_t sustain_level;
    uint8_t rates[4];        // attack, decay, sustain, release; indexed by envelope_state
};

struct mox_fm_channel {
    uint16_t reg_offset;     // 0x000, 0x001, 0x002, 0x100, 0x101, 0x102
    int16_t feedback[2];     // operator 1's outputs of the two previous samples, older first
    int16_t feedback_in;     // operator 1's output of the current sample
    mox_fm_operator operators[4];  // operators 1-4
};

struct mox_fm {
    void *user;
    // timer 0 = A, 1 = B; clocks until expiry, or -1 to stop it.
    void (*set_timer)(void *user, int timer, int32_t clocks);
    void (*update_irq)(void *user, bool asserted);
    void (*set_busy_end)(void *user, uint32_t clocks);
    bool (*is_busy)(void *user);

    uint16_t address;        // latched register address; bit 8 set when written through port 2
    uint16_t dac_data;       // signed 9-bit DAC value in the low 9 bits
    uint8_t dac_enable;
    uint8_t regs[512];       // 0x000-0x0FF bank 0, 0x100-0x1FF bank 1; 0x0B8/0x0B9 frequency latches
    uint32_t envelope_counter;
    uint32_t lfo_counter;
    uint8_t lfo_am;          // 0-63
    uint8_t status;          // bit 0 timer A flag, bit 1 timer B flag
    uint8_t irq_state;
    uint8_t timer_running[2];
    uint8_t clock_count;     // samples, wrapping; low 4 bits correct timer B's first period
    uint32_t active_channels;    // bit n: channel n can sound
    uint32_t modified_channels;  // non-zero: prepare the channels before the next sample
    uint32_t prepare_count;      // samples since the last preparation
    mox_fm_channel channels[6];
};

// Clears everything but `user` and the callbacks, then resets the chip.
void mox_fm_init(mox_fm *fm);
// Flags, interrupt, registers, timers and operators back to their start state.
void mox_fm_reset(mox_fm *fm);
// Port 0 reads the status (bit 7 busy); ports 1-3 read 0.
uint8_t mox_fm_read(const mox_fm *fm, int port);
// Ports 0 and 2 latch a bank 0 or bank 1 address, ports 1 and 3 write its data.
void mox_fm_write(mox_fm *fm, int port, uint8_t value);
// Timer 0 (A) or 1 (B) has expired: flags, CSM key-on, and the timer re-armed.
void mox_fm_timer_expired(mox_fm *fm, int timer);
// One stereo sample: out[0] left, out[1] right.
void mox_fm_generate(mox_fm *fm, int32_t out[2]);
