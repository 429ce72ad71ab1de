// Model of the Ricoh RF5C68 PCM chip: eight channels playing 8-bit
// sign-magnitude samples from a 64 KB wave memory at their own pitches, each
// with a volume and a 4-bit left and right pan, mixed to one signed stereo
// sample per call (12,500,000 / 384 samples per second on the board).
#pragma once

#include <cstdint>

struct mox_pcm_channel {
    uint8_t on;
    uint8_t envelope;     // volume
    uint8_t pan;          // bits 0-3 left, bits 4-7 right
    uint8_t start;        // high byte of the start address
    uint32_t address;     // play position in 1/2048 bytes of wave memory
    uint16_t step;        // position increment per sample, 0x0800 = one byte
    uint16_t loop_start;  // wave memory address to continue at after the loop marker
};

struct mox_pcm {
    uint8_t *memory;      // 64 KB wave memory, not owned
    mox_pcm_channel channels[8];
    uint8_t channel_select;
    uint16_t bank;        // the 4 KB page of wave memory the sound CPU's window shows
    uint8_t enabled;
};

// Clears every register and channel; memory must hold 0x10000 bytes.
void mox_pcm_reset(mox_pcm *pcm, uint8_t *memory);
// Registers 0-8; other register numbers change nothing.
void mox_pcm_write(mox_pcm *pcm, int reg, uint8_t value);
// The wave memory byte at offset 0-0xFFF of the selected bank.
uint8_t mox_pcm_memory_read(const mox_pcm *pcm, uint16_t offset);
void mox_pcm_memory_write(mox_pcm *pcm, uint16_t offset, uint8_t value);
// One stereo sample: out[0] left, out[1] right; the channels advance.
void mox_pcm_generate(mox_pcm *pcm, int32_t out[2]);
