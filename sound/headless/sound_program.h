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

// Copies the n entries of a sound header or sub-sound list (a count byte, 0
// meaning 256, then 8-byte entries: a page address and its bytes +0x00 to
// +0x05) into their pages, with the page defaults of ROM 0x0B74 as bytes
// +0x06 to +0x0F; `entry_cost` T-states per entry. With `volume_offsets`
// every started page also takes the current page's +0x30.
void copy_page_entries(uint16_t list, int32_t entry_cost, bool volume_offsets);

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

// A track command handler, run with HL = the page and the address of the
// command byte (its operands follow). It hands back HL and the address of
// the next item, or SOUND_ENDS when the command list stops there.
struct sound_step {
    uint16_t hl;
    int32_t next;
};
inline constexpr int32_t SOUND_ENDS = -1;
using sound_command = sound_step (*)(uint16_t hl, uint16_t command);
struct sound_command_table {
    sound_target_table targets;
    const sound_command *code;  // in the order of targets.addresses
};
extern const sound_command_table sound_fm_commands;   // table 0x04A8
extern const sound_command_table sound_pcm_commands;  // table 0x110E

// Entry points that translated code calls but whose translation is still
// missing; reaching one is reported like a jump without a target.
extern const sound_target_table sound_pending;

// ---- FM track sequencer
uint16_t sound_0200(uint16_t hl);               // one tick of FM page HL
uint16_t sound_0438(uint16_t hl, uint8_t &note);  // the next note event
uint16_t sound_0473(uint16_t hl);               // look-ahead: commands up to the next note
uint16_t sound_0268(uint16_t hl);               // per-tick pitch effects and volume ramp
uint16_t sound_0288(uint16_t hl);               // one step of the volume ramp
uint8_t sound_039B(uint16_t hl, uint8_t e);     // one step of pitch envelope e
uint16_t sound_0B32(uint16_t hl);               // starts sub-sound list HL
uint16_t sound_0687(uint16_t hl);               // restores the music page under overlay HL
// Command handlers shared by both sequencers.
sound_step sound_04FB(uint16_t hl, uint16_t command);
sound_step sound_0592(uint16_t hl, uint16_t command);
sound_step sound_05A8(uint16_t hl, uint16_t command);
sound_step sound_05AB(uint16_t hl, uint16_t command);
sound_step sound_05C2(uint16_t hl, uint16_t command);
sound_step sound_05C9(uint16_t hl, uint16_t command);
sound_step sound_05D2(uint16_t hl, uint16_t command);
sound_step sound_05F8(uint16_t hl, uint16_t command);
sound_step sound_0601(uint16_t hl, uint16_t command);
sound_step sound_0616(uint16_t hl, uint16_t command);

// ---- FM channel programming (DE: D value, E register; HL the page)
uint16_t sound_0C01(uint16_t de, uint16_t hl);  // register of the page's chip and part
void sound_0C0D(uint16_t de);                   // chip 0 part I
void sound_0C20(uint16_t de);                   // chip 0 part II
void sound_0C38(uint16_t de);                   // chip 1 part I
void sound_0C4B(uint16_t de);                   // chip 1 part II
uint16_t sound_071B(uint8_t a, uint16_t hl);    // key-on register: A = operator bits
uint16_t sound_069D(uint8_t d, uint16_t hl);    // register 0xB4 of the channel
uint16_t sound_02B2(uint16_t pitch, uint16_t hl);
uint16_t sound_0329(uint16_t pitch, uint16_t hl);  // HL: address of an offset index
uint16_t sound_0332(uint16_t pitch);
uint16_t sound_03CF(uint16_t hl);               // volume
uint8_t sound_03F2(uint8_t a, uint16_t hl);     // music attenuation of page H
uint16_t sound_06F5(uint16_t de, uint16_t hl);  // D volume, E first register, HL data
uint16_t sound_06A3(uint16_t hl);               // instrument
uint16_t sound_06D2(uint16_t bc, uint16_t hl);  // B count, C first register, HL data
uint16_t sound_0406(uint16_t hl);               // release rates
uint16_t sound_066A(uint16_t hl);               // fast release

// ---- PCM track sequencer (HL and DE the page)
void sound_0FE1(uint16_t hl, uint16_t de);  // one tick of PCM page HL = DE
void sound_1094(uint16_t hl, uint16_t de);  // commands and the next note event
void sound_101E(uint16_t hl, uint16_t de);  // per-tick step
uint16_t sound_1035(uint16_t hl);           // its streaming part
void sound_11C6(uint16_t de, uint8_t e);    // one step of envelope e, volume written
void sound_129B();                          // volume at a note start
void sound_1251(uint16_t de, uint8_t note); // frequency step of a note
void sound_1044(uint16_t de);               // pitch slide

// ---- PCM channel programming and sample streaming
void sound_1247(uint8_t reg, uint8_t value);  // the fixed write wait, then the register
void sound_12C1(uint8_t value);               // volume register
void sound_13E9();                            // channel select of the current page
void sound_13F7(uint16_t hl);                 // key-off
void sound_1420(uint8_t a);                   // on/off register and its copy = A
void sound_13D3(uint16_t hl);                 // pan
void sound_1283(uint16_t hl);                 // start and loop addresses
void sound_1272(uint16_t step, uint16_t de);  // frequency step
void sound_12C6();                            // fixed level
uint16_t sound_1239(uint16_t hl, uint16_t de);  // word of table HL at the envelope position
void sound_1059();                            // one streaming step of the current page
void sound_147B();                            // wave bank of the next ring block
void sound_1443();                            // ROM bank of the next sample block
void sound_1495();                            // copy of that block
void sound_1436();                            // next sample block
