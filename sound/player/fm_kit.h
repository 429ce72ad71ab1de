// A small FM synthesis kit for the player's sound board: the chip class
// ym3438 and the interface through which it asks its owner for time.
//
// The chip is our YM3438 model (sound/headless/ym3438.h). It keeps no time:
// whenever it starts or stops a timer, becomes busy, asks whether it is busy
// or changes its interrupt output, it calls the owner's ymfm_interface. The
// owner, in turn, tells the chip's engine when a timer has expired and asks
// the chip for one stereo sample at a time (144 chip clocks per sample).
//
// Every duration handed to the interface is in FM chip clocks.
#pragma once

#include <cstdint>

#include "sound/headless/ym3438.h"

namespace ymfm {

// What the interface may ask of the chip's engine.
class ymfm_engine_callbacks {
public:
    virtual ~ymfm_engine_callbacks() = default;
    // Timer 0 (A) or 1 (B) has expired: flags, CSM key-on, re-arm.
    virtual void engine_timer_expired(uint32_t tnum) = 0;
    // Brings the interrupt output in line with the status flags.
    virtual void engine_check_interrupts() = 0;
    // Writes the mode register (0x27): timer load, enable and reset bits.
    virtual void engine_mode_write(uint8_t data) = 0;
};

// The owner's side. The chip attaches its engine when it is built.
class ymfm_interface {
public:
    virtual ~ymfm_interface() = default;

    // A mode-register write; the owner may defer it, here it goes to the
    // engine at once.
    virtual void ymfm_sync_mode_write(uint8_t data) { m_engine->engine_mode_write(data); }
    // A request to re-evaluate the interrupt output; done at once.
    virtual void ymfm_sync_check_interrupts() { m_engine->engine_check_interrupts(); }
    // Timer tnum (0 = A, 1 = B) expires after duration_in_clocks chip
    // clocks; a negative duration stops it.
    virtual void ymfm_set_timer(uint32_t tnum, int32_t duration_in_clocks) {}
    // The chip is busy for the given number of chip clocks from now.
    virtual void ymfm_set_busy_end(uint32_t clocks) {}
    virtual bool ymfm_is_busy() { return false; }
    // The chip's interrupt output changed.
    virtual void ymfm_update_irq(bool asserted) {}
    // External sample memory; the YM3438 has none.
    virtual uint8_t ymfm_external_read(uint32_t address) { return 0; }
    virtual void ymfm_external_write(uint32_t address, uint8_t data) {}

protected:
    friend class ym3438;
    ymfm_engine_callbacks *m_engine = nullptr;
};

// One YM3438: four ports, two timers, one stereo sample per generate call.
class ym3438 : private ymfm_engine_callbacks {
public:
    struct output_data {
        int32_t data[2];   // left, right
    };

    explicit ym3438(ymfm_interface &intf);
    ym3438(const ym3438 &) = delete;
    ym3438 &operator=(const ym3438 &) = delete;

    // Registers, flags, timers and operators back to their start state.
    void reset();
    // Port 0 the status byte (bit 7 busy), ports 1-3 read 0.
    uint8_t read(uint32_t offset);
    // Ports 0 and 2 latch a bank 0 or bank 1 address, ports 1 and 3 write data.
    void write(uint32_t offset, uint8_t data);
    // numsamples stereo samples into output.
    void generate(output_data *output, uint32_t numsamples = 1);

    // The model's state, open to tests.
    const mox_fm &state() const { return m_fm; }

private:
    void engine_timer_expired(uint32_t tnum) override;
    void engine_check_interrupts() override;
    void engine_mode_write(uint8_t data) override;

    static void on_set_timer(void *user, int timer, int32_t clocks);
    static void on_update_irq(void *user, bool asserted);
    static void on_set_busy_end(void *user, uint32_t clocks);
    static bool on_is_busy(void *user);

    ymfm_interface &m_intf;
    mox_fm m_fm;
};

}  // namespace ymfm
