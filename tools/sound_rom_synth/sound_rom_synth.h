// A synthetic 4 MB sound ROM for the tests and benchmarks of the headless
// sound board: every table the sound program reads, at its Z80 address,
// with small made-up contents, and helpers to lay out sounds and tracks.
//
// No real sound ROM is used anywhere: what the program plays here is only
// what these tables say.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

inline constexpr uint32_t SYNTH_ROM_SIZE = 0x400000;

// Timer A of FM chip 0 paces the program: one tick per (1024 - value) FM
// samples of 288 board clocks.
inline constexpr uint16_t SYNTH_TIMER_A = 224;
inline constexpr uint64_t SYNTH_TICK_CLOCKS = (1024 - SYNTH_TIMER_A) * 288;

// Page defaults (+0x06 to +0x0F of every started page).
inline constexpr uint8_t SYNTH_DEFAULT_COUNTER = 2;
inline constexpr uint8_t SYNTH_DEFAULT_STACK = 0x80;

// The first sample: 256-byte block SYNTH_SAMPLE_BLOCK of the ROM on. Block
// 0x800 is the first block of the second megabyte: the program's bank bits
// put block W at synth_block_offset(W), and the first megabyte of the ROM
// set is sixteen copies of one 64 KB file, so samples of a set that the
// loader can read lie from there on.
inline constexpr uint16_t SYNTH_SAMPLE_BLOCK = 0x0800;

// ROM offset of 256-byte block W as the sound program's bank writes show it.
constexpr uint32_t synth_block_offset(uint32_t w) {
    const uint32_t bank = ((w >> 5) & 0x3F) | (((w >> 11) & 3) << 7);
    return (bank << 13) + ((w & 0x1F) << 8);
}
inline constexpr uint16_t SYNTH_SAMPLE_HEADER = 0x1600;  // 9-byte header of sample 1
inline constexpr uint16_t SYNTH_PITCH_TABLE = 0x1700;    // its pitch table
inline constexpr uint8_t SYNTH_SAMPLE_BLOCKS = 4;

// The standard sounds: a music track on FM page 0xE7 (note A4, 440 Hz), an
// effect on FM page 0xED that overlays it (note E5, 659.3 Hz) and a PCM effect
// on page 0xF3 playing sample 1.
inline constexpr uint8_t SYNTH_MUSIC = 0x81;
inline constexpr uint8_t SYNTH_FM_EFFECT = 0x82;
inline constexpr uint8_t SYNTH_PCM_EFFECT = 0x83;
inline constexpr uint8_t SYNTH_MUSIC_NOTE = 58;   // note byte; pitch note 57
inline constexpr uint8_t SYNTH_EFFECT_NOTE = 65;  // pitch note 64

struct synth_rom {
    std::vector<uint8_t> image;
};

// One entry of a sound header: the page address and its bytes +0x00-+0x05.
struct synth_page {
    uint16_t page;
    uint8_t bytes[6];
};

// The image with every table filled and the standard sounds.
synth_rom synth_sound_rom();

void synth_put(synth_rom &rom, uint32_t address, std::initializer_list<uint8_t> bytes);
void synth_put16(synth_rom &rom, uint32_t address, uint16_t value);
uint16_t synth_get16(const synth_rom &rom, uint32_t address);

// Sound code (0x81-0xFF): its priority entry, start handler and a header at
// `header` with the given entries (an empty list writes a count of 0).
void synth_sound(synth_rom &rom, uint8_t code, uint8_t priority, uint16_t handler, uint16_t header,
                 const std::vector<synth_page> &pages);
// A header (or sub-sound list) with these entries at `address`.
void synth_header(synth_rom &rom, uint16_t address, const std::vector<synth_page> &pages);

// The command byte whose handler table entry holds `handler`; the FM table
// is at 0x04A8, the PCM table at 0x110E. Entries past the handlers hold
// SYNTH_NO_HANDLER.
uint8_t synth_fm_command(uint16_t handler);
uint8_t synth_pcm_command(uint16_t handler);
inline constexpr uint16_t SYNTH_NO_HANDLER = 0x1234;
inline constexpr uint8_t SYNTH_FM_INVALID = 0xFF;   // FM command byte whose entry is SYNTH_NO_HANDLER
inline constexpr uint8_t SYNTH_PCM_INVALID = 0xFF;

// FM frequency register value (0xA4 in the high byte, 0xA0 in the low) of
// pitch note k of table 0x0CE1, its fine table and its frequency in Hz.
uint16_t synth_fm_note_value(unsigned k);
uint16_t synth_fm_fine_table(unsigned k);
double synth_note_hz(unsigned k);
// 16-bit pitch offset of index i of table 0x0321 (channel-3 mode).
uint16_t synth_ch3_offset(unsigned i);

// Instrument i (table 0x31AC): 0 a pure sine on operator 4, 1 a brighter tone.
uint16_t synth_instrument(unsigned i);
// The PCM frequency step of note n of sample 1's pitch table.
uint16_t synth_pcm_step(unsigned n);
