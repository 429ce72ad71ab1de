// The sound program started on the synthetic ROM with an always-empty
// command queue, and the register writes of one main-loop pass at a time.
#pragma once

#include <string>
#include <vector>

#include "sound/headless/tests/sound_fixture.h"

namespace sound_test {

struct SequencerTest : SoundBoardTest {
    void SetUp() override {
        SoundBoardTest::SetUp();
        start_program();
        ram(0xE008) = 0x80;  // no code 0 after the eighth pass
    }

    // One pass; its FM register writes without the timer re-arms.
    std::vector<fm_reg> tick() {
        writes().clear();
        sound_main_loop();
        std::vector<fm_reg> out;
        for (const fm_reg &r : fm_registers(writes()))
            if (r.reg != 0x27) out.push_back(r);
        return out;
    }
    std::string tick_text() { return describe(tick()); }

    // The PCM register writes of the last pass, as "reg=value" words.
    static std::string pcm_text() {
        std::string s;
        char item[16];
        for (const chip_write &w : writes()) {
            if (w.kind != 'P') continue;
            std::snprintf(item, sizeof item, "%d=%02X ", w.where, w.value);
            s += item;
        }
        return s;
    }

    // A page set up in shared RAM as a started page would be: flags,
    // channel, data pointer and the page defaults.
    static void page(uint8_t number, uint8_t flags, uint8_t channel, uint16_t track) {
        const uint16_t p = static_cast<uint16_t>(number << 8);
        for (int i = 0; i < 256; i++) ram(static_cast<uint16_t>(p + i)) = 0;
        ram(p) = flags;
        ram(p + 1) = channel;
        ram(p + 2) = track & 0xFF;
        ram(p + 3) = track >> 8;
        ram(p + 6) = SYNTH_DEFAULT_COUNTER;
        ram(p + 7) = SYNTH_DEFAULT_STACK;
    }

    void put(uint32_t address, std::initializer_list<uint8_t> bytes) { synth_put(rom, address, bytes); }
};

// Expected FM register writes, built up in the order the program makes them.
struct fm_expect {
    const synth_rom &rom;
    int chip = 0, part = 0, channel = 0;
    std::vector<fm_reg> regs;

    explicit fm_expect(const synth_rom &r) : rom(r) {}

    fm_expect &reg(int r, int value) {
        regs.push_back({chip, (part ? 0x100 : 0) | r, value & 0xFF});
        return *this;
    }
    fm_expect &key(bool on) {
        regs.push_back({chip, 0x28, (on ? 0xF0 : 0) | part << 2 | channel});
        return *this;
    }
    fm_expect &fast_release() {
        for (int k = 0; k < 4; k++) reg(0x80 + channel, 0xFB);
        return *this;
    }
    uint16_t value_of(uint16_t pitch) const {
        const unsigned n = pitch >> 8, f = pitch & 0xFF;
        uint16_t v = synth_fm_note_value(n);
        if (f) v = static_cast<uint16_t>(v + rom.image[synth_fm_fine_table(n) + (f >> 3)]);
        return v;
    }
    fm_expect &frequency(uint16_t pitch) {
        const uint16_t v = value_of(pitch);
        return reg(0xA4 + channel, v >> 8).reg(0xA0 + channel, v & 0xFF);
    }
    // Total levels of instrument i with volume v added to its carriers.
    fm_expect &levels(unsigned i, uint8_t v) {
        const uint8_t *d = &rom.image[synth_instrument(i)];
        for (int k = 0; k < 4; k++) {
            uint8_t t = d[4 + k];
            if (t < 0x80) {
                t = static_cast<uint8_t>(t + v);
                if (t & 0x80) t = 0x7F;
            }
            reg(0x40 + 4 * k + channel, t);
        }
        return *this;
    }
    fm_expect &instrument(unsigned i, uint8_t v) {
        const uint8_t *d = &rom.image[synth_instrument(i)];
        for (int k = 0; k < 4; k++) reg(0x30 + 4 * k + channel, d[k]);
        levels(i, v);
        for (int k = 0; k < 20; k++) reg(0x50 + 4 * k + channel, d[8 + k]);
        return reg(0xB0 + channel, d[28]).reg(0xB4 + channel, d[29]);
    }
    std::string text() const { return describe(regs); }
};

}  // namespace sound_test
