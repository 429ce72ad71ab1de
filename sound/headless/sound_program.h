// The board's Z80 sound program, translated to native routines, one per Z80
// entry point, named after the entry address (sound_0200 is Z80 0x0200).
//
// Z80 register pairs travel as host values: a routine takes the pairs it
// reads as 16-bit arguments and returns the pair its caller goes on with,
// as a rule HL, whose high byte is the track page the caller continues with.
// There is no Z80 stack. Every block starts with z80_block(T-states) and
// taken conditional transfers add their extra with z80_cycles.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- entries run by the run time
void sound_reset();      // Z80 0x0000
void sound_main_loop();  // one pass of the main loop
void sound_irq();        // the interrupt entry

// ---- main loop, command intake and initialisation
void sound_00CB();                  // wait for timer A of FM chip 0, re-arm both chips' timers
void sound_072C();                  // take one code from the command queue
void sound_00B3();                  // mute music pages overlaid by effect pages
void sound_07DB(uint8_t i);         // priorities of sound i
void sound_079F();                  // stop the music
uint16_t sound_0B7E();              // FM initialisation of both chips
void sound_0C5E();                  // PCM initialisation

// ---- track pages
uint16_t sound_0200(uint16_t hl);              // one tick of FM page HL
void sound_0FE1(uint16_t hl, uint16_t de);     // one tick of PCM page HL = DE

// ---- PCM register writes (the fixed write wait, then the write)
void sound_1247(uint8_t reg, uint8_t value);

// ---- targets of computed jumps
// A computed jump through a ROM table of addresses is a choice over the
// targets that table may hold, listed in address order. Any other address is
// reported with sound_invalid_jump.
struct sound_target_table {
    const uint16_t *addresses;
    size_t count;
};
// Index of `address` in the table, or -1.
int sound_target_index(const sound_target_table &table, uint16_t address);
extern const sound_target_table sound_start_handlers;  // table 0x09A0 of the intake

// ---- pending routines
// Entry points that translated code calls but whose translation is still
// missing. Reaching one is reported like a jump without a target.
extern const sound_target_table sound_pending;
