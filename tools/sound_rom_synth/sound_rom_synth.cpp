// The synthetic sound ROM: tables at the Z80 addresses the sound program
// reads them from, with contents made up for the tests.
#include "tools/sound_rom_synth/sound_rom_synth.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double FM_RATE = 8053975.0 / 144;

// Handler addresses of the two command tables, in address order; command
// byte 0xE0 + n holds entry n.
constexpr uint16_t FM_HANDLERS[] = {0x04E8, 0x04FB, 0x0503, 0x0504, 0x0513, 0x0521, 0x0529, 0x0540,
                                    0x0558, 0x0571, 0x0578, 0x0592, 0x05A8, 0x05B3, 0x05BA, 0x05C2,
                                    0x05C9, 0x05D2, 0x05D9, 0x05E1, 0x05F8, 0x0601, 0x0616, 0x0624,
                                    0x0629, 0x0635, 0x0639, 0x064B, 0x064F};
constexpr uint16_t PCM_HANDLERS[] = {0x04FB, 0x0592, 0x05A8, 0x05C2, 0x05C9, 0x05D2, 0x05F8, 0x0601,
                                     0x0616, 0x114E, 0x1156, 0x1168, 0x1174, 0x117C, 0x1183, 0x118B,
                                     0x1193, 0x119A, 0x11A7, 0x11A8, 0x11B8, 0x11C2};

constexpr uint16_t CH3_OFFSETS[] = {0x0000, 0x0100, 0x0200, 0x0C00, 0x0080, 0xFF00, 0x0700, 0x0400};

// Instrument 0: algorithm 7 with operators 1-3 silent (levels from 0x80 up
// are written unchanged) and operator 4 a sine at full level.
constexpr uint8_t SINE_INSTRUMENT[30] = {
    0x01, 0x01, 0x01, 0x01,  // detune and multiple
    0xFF, 0xFF, 0xFF, 0x00,  // total levels: only operator 4 is a carrier
    0x1F, 0x1F, 0x1F, 0x1F,  // attack
    0x00, 0x00, 0x00, 0x00,  // first decay
    0x00, 0x00, 0x00, 0x00,  // second decay
    0x0F, 0x0F, 0x0F, 0x0F,  // sustain level and release rate
    0x00, 0x00, 0x00, 0x00,  // SSG-EG
    0x07, 0xC0};
// Instrument 1: algorithm 4, two modulated carriers, feedback.
constexpr uint8_t TONE_INSTRUMENT[30] = {
    0x71, 0x32, 0x02, 0x01,  //
    0x23, 0x10, 0x2A, 0x08,  //
    0x1F, 0x1F, 0x1F, 0x1F,  //
    0x05, 0x05, 0x05, 0x05,  //
    0x02, 0x02, 0x02, 0x02,  //
    0x27, 0x27, 0x27, 0x27,  //
    0x00, 0x00, 0x00, 0x00,  //
    0x2C, 0xC0};

uint8_t command_of(const uint16_t *handlers, size_t count, uint16_t handler) {
    for (size_t n = 0; n < count; n++)
        if (handlers[n] == handler) return static_cast<uint8_t>(0xE0 + n);
    return 0xFF;
}

void fill_fm_init(synth_rom &rom) {
    // Part I of both chips only (0x0BA5-0x0BB8): LFO off, timer A, key-offs.
    uint32_t a = 0x0BA5;
    auto pair = [&](uint8_t reg, uint8_t value) {
        synth_put(rom, a, {reg, value});
        a += 2;
    };
    pair(0x22, 0x00);
    pair(0x24, SYNTH_TIMER_A >> 2);
    pair(0x25, SYNTH_TIMER_A & 3);
    pair(0x26, 0x00);
    for (uint8_t ch : {0, 1, 2, 4, 5, 6}) pair(0x28, ch);
    // Both parts (0x0BB9-0x0C00): fastest release, silent levels, outputs on.
    for (uint8_t base : {0x80, 0x40}) {
        for (uint8_t op : {0, 4, 8, 12})
            for (uint8_t ch = 0; ch < 3; ch++) pair(static_cast<uint8_t>(base + op + ch), base == 0x80 ? 0xFF : 0x7F);
    }
    for (uint8_t ch = 0; ch < 3; ch++) pair(static_cast<uint8_t>(0xB4 + ch), 0xC0);
    for (uint8_t ch = 0; ch < 3; ch++) pair(static_cast<uint8_t>(0xB0 + ch), 0x00);
    for (uint8_t ch = 0; ch < 3; ch++) pair(static_cast<uint8_t>(0xA4 + ch), 0x00);
    for (uint8_t ch = 0; ch < 3; ch++) pair(static_cast<uint8_t>(0xA0 + ch), 0x00);
}

void fill_fm_pitch(synth_rom &rom) {
    for (unsigned k = 0; k < 256; k++) {
        synth_put16(rom, 0x0CE1 + 4 * k, synth_fm_note_value(k));
        synth_put16(rom, 0x0CE3 + 4 * k, synth_fm_fine_table(k));
        const double step = (synth_fm_note_value(k) & 0x7FF) * (std::pow(2.0, 1.0 / 12) - 1);
        for (unsigned j = 0; j < 32; j++)
            rom.image[synth_fm_fine_table(k) + j] = static_cast<uint8_t>(std::lround(step * 8 * j / 256));
    }
    for (unsigned i = 0; i < sizeof CH3_OFFSETS / 2; i++) synth_put16(rom, 0x0321 + 2 * i, CH3_OFFSETS[i]);
    // Pitch envelope 1: a small vibrato that restarts.
    synth_put16(rom, 0x2510, 0x2600);
    synth_put(rom, 0x2600, {0x01, 0x02, 0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x7F});
}

void fill_instruments(synth_rom &rom) {
    for (unsigned i = 0; i < 2; i++) {
        synth_put16(rom, 0x31AC + 2 * i, synth_instrument(i));
        const uint8_t *data = i == 0 ? SINE_INSTRUMENT : TONE_INSTRUMENT;
        for (unsigned j = 0; j < 30; j++) rom.image[synth_instrument(i) + j] = data[j];
    }
}

void fill_pcm(synth_rom &rom) {
    // PCM register initialisation: every channel stopped, channel 0 selected.
    synth_put(rom, 0x0CA2, {3, 0x08, 0xFF, 0x07, 0xC0, 0x00, 0x00});
    for (unsigned v = 0; v < 256; v++) rom.image[0x12D3 + v] = static_cast<uint8_t>(v);
    for (unsigned n = 0; n < 8; n++) {
        rom.image[0x1426 + n] = static_cast<uint8_t>(1u << n);
        rom.image[0x142E + n] = static_cast<uint8_t>(~(1u << n));
    }
    // Sample 1: SYNTH_SAMPLE_BLOCKS blocks from SYNTH_SAMPLE_BLOCK, looping
    // at ring block 0.
    synth_put16(rom, 0x14C7, SYNTH_SAMPLE_HEADER);
    synth_put(rom, SYNTH_SAMPLE_HEADER,
              {SYNTH_SAMPLE_BLOCK >> 8, SYNTH_SAMPLE_BLOCK & 0xFF, 0, 0, 0x00, 0x00, SYNTH_SAMPLE_BLOCKS,
               SYNTH_PITCH_TABLE & 0xFF, SYNTH_PITCH_TABLE >> 8});
    for (unsigned n = 1; n <= 64; n++) {
        synth_put16(rom, SYNTH_PITCH_TABLE + 4 * (n - 1), synth_pcm_step(n));
        synth_put(rom, SYNTH_PITCH_TABLE + 4 * (n - 1) + 2, {0, 0});
    }
    // Its data: one period of a sine per 32 bytes, in sign-magnitude form,
    // never the loop marker 0xFF.
    const uint32_t start = synth_block_offset(SYNTH_SAMPLE_BLOCK);
    for (uint32_t i = 0; i < SYNTH_SAMPLE_BLOCKS * 256u; i++) {
        const long v = std::lround(100 * std::sin(2 * std::numbers::pi * i / 32));
        rom.image[start + i] = static_cast<uint8_t>(v >= 0 ? 0x80 | v : -v);
    }
    // Envelope 1: a decay that holds.
    synth_put16(rom, 0x2899, 0x2A00);
    synth_put(rom, 0x2A00, {0x1F, 0x18, 0x10, 0x80});
}

void fill_standard_sounds(synth_rom &rom) {
    const uint8_t music_track = synth_fm_command(0x0639);
    // Music: page 0xE7 (chip 0, part I, channel 0), instrument 0 loaded at
    // its first note, one long note, then its end.
    synth_sound(rom, SYNTH_MUSIC, 0x05, 0x0AA0, 0x6000, {{0xE7, {0x88, 0x00, 0x00, 0x61, 0x00, 0x00}}});
    synth_put(rom, 0x6100, {SYNTH_MUSIC_NOTE, 0x00, SYNTH_MUSIC_NOTE, 0x00, music_track, 0x00});
    // Effect: page 0xED on the same channel for 60 ticks; its end gives the
    // channel back to the music.
    synth_sound(rom, SYNTH_FM_EFFECT, 0x83, 0x0AA6, 0x6010, {{0xED, {0x88, 0x20, 0x00, 0x62, 0x00, 0x00}}});
    synth_put(rom, 0x6200, {SYNTH_EFFECT_NOTE, 60, synth_fm_command(0x064F), 0x00});
    // PCM effect: page 0xF3, channel 0, sample 1 at its own pitch.
    const uint8_t sample = synth_pcm_command(0x1168), volume = synth_pcm_command(0x1183);
    synth_sound(rom, SYNTH_PCM_EFFECT, 0x84, 0x0AA9, 0x6020, {{0xF3, {0x80, 0x00, 0x00, 0x63, 0x00, 0x00}}});
    synth_put(rom, 0x6300, {sample, 0x01, volume, 0xFF, 33, 120, synth_pcm_command(0x11B8), 0x00});
}

}  // namespace

void synth_put(synth_rom &rom, uint32_t address, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) rom.image[address++ % SYNTH_ROM_SIZE] = b;
}

void synth_put16(synth_rom &rom, uint32_t address, uint16_t value) {
    synth_put(rom, address, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
}

uint16_t synth_get16(const synth_rom &rom, uint32_t address) {
    return static_cast<uint16_t>(rom.image[address] | rom.image[address + 1] << 8);
}

void synth_header(synth_rom &rom, uint16_t address, const std::vector<synth_page> &pages) {
    rom.image[address] = static_cast<uint8_t>(pages.size());
    uint32_t a = address + 1u;
    for (const synth_page &p : pages) {
        synth_put16(rom, a, p.page << 8);
        for (int i = 0; i < 6; i++) rom.image[a + 2 + i] = p.bytes[i];
        a += 8;
    }
}

void synth_sound(synth_rom &rom, uint8_t code, uint8_t priority, uint16_t handler, uint16_t header,
                 const std::vector<synth_page> &pages) {
    const unsigned i = code & 0x7F;
    rom.image[0x0821 + i - 1] = priority;
    synth_put16(rom, 0x08A0 + 2 * i, header);
    synth_put16(rom, 0x09A0 + 2 * i, handler);
    synth_header(rom, header, pages);
}

uint8_t synth_fm_command(uint16_t handler) {
    return command_of(FM_HANDLERS, sizeof FM_HANDLERS / 2, handler);
}

uint8_t synth_pcm_command(uint16_t handler) {
    return command_of(PCM_HANDLERS, sizeof PCM_HANDLERS / 2, handler);
}

double synth_note_hz(unsigned k) { return 16.351597831287414 * std::pow(2.0, k / 12.0); }

uint16_t synth_fm_note_value(unsigned k) {
    const unsigned block = k / 12 < 7 ? k / 12 : 7;
    long fnum = std::lround(synth_note_hz(k) * std::pow(2.0, 21.0 - block) / FM_RATE);
    if (fnum > 0x7FF) fnum = 0x7FF;
    return static_cast<uint16_t>(block << 11 | fnum);
}

uint16_t synth_fm_fine_table(unsigned k) { return static_cast<uint16_t>(0x4000 + 32 * (k & 0xFF)); }

uint16_t synth_ch3_offset(unsigned i) { return CH3_OFFSETS[i]; }

uint16_t synth_instrument(unsigned i) { return static_cast<uint16_t>(0x3200 + 0x20 * i); }

uint16_t synth_pcm_step(unsigned n) {
    return static_cast<uint16_t>(std::lround(0x800 * std::pow(2.0, (int(n) - 33) / 12.0)));
}

synth_rom synth_sound_rom() {
    synth_rom rom;
    rom.image.assign(SYNTH_ROM_SIZE, 0);
    // Every code does nothing unless a test gives it a sound.
    for (unsigned i = 1; i < 0x80; i++) synth_put16(rom, 0x09A0 + 2 * i, 0x0B31);
    synth_put(rom, 0x0B74, {SYNTH_DEFAULT_COUNTER, SYNTH_DEFAULT_STACK, 0, 0, 0, 0, 0, 0, 0, 0});
    for (unsigned n = 0; n < 32; n++) {
        synth_put16(rom, 0x04A8 + 2 * n, n < sizeof FM_HANDLERS / 2 ? FM_HANDLERS[n] : SYNTH_NO_HANDLER);
        synth_put16(rom, 0x110E + 2 * n, n < sizeof PCM_HANDLERS / 2 ? PCM_HANDLERS[n] : SYNTH_NO_HANDLER);
    }
    fill_fm_init(rom);
    fill_fm_pitch(rom);
    fill_instruments(rom);
    fill_pcm(rom);
    fill_standard_sounds(rom);
    return rom;
}
