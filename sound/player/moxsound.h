// The player's sound board: the board's Z80 running the sound program in an
// interpreter, two YM3438 FM chips and the RF5C68 PCM chip, following the
// board clock through the board's hooks and mixed once per frame into one
// 16-bit stereo stream at the FM rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---- what the player's front end calls

// Builds the chips and installs the sound board's hooks; once, after mox_init.
void game_sound_attach();
// Brings the sound board to the board clock and mixes the frame.
void game_sound_end_frame(uint64_t clock);
// The frame's mixed samples, left and right interleaved; *count (when given)
// = stereo frames. Valid until the next end of frame.
const int16_t *game_sound_frame_mix(size_t *count);
// Rate of the mixed sound in Hz: 55930.
int game_sound_rate();

// ---- the sound board itself

void drav_attach();
void drav_end_frame(uint64_t t);
const int16_t *drav_frame_mix(size_t *count);
int drav_mix_rate();

// FNV-1a over the samples taken at the last frame end: FM 0, FM 1, PCM.
uint64_t drav_frame_samples_hash();
// FNV-1a over the shared RAM (the 256 bytes at the Z80's 0xFE00-0xFEFF left
// out) and the PCM wave memory.
uint64_t drav_state_hash();
// Z80 cycles executed since attach.
uint64_t drav_z80_cycles();
// 8192 bytes, one bit per Z80 address that began an instruction, recorded
// only while drav_record_executed(true) is in force (the tests' coverage;
// the programs never ask for it).
const uint8_t *drav_executed();
void drav_record_executed(bool on);

// One text line per chip write to file ("%llu %s %X %02X": sound time, chip,
// port or register or offset, value); null switches the log off.
void drav_log_writes(FILE *file);
// Reads a timing-model file and puts the model in force when its cost table
// holds at least one block. False when the file does not open (the model
// stays as it was) or the table is empty (the model is off).
bool drav_use_timing(const char *path);
