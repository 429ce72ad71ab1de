// Memory access of the translated sound routines, shared by their files.
#pragma once

#include <cstdint>

#include "sound/headless/sound_cpu.h"
#include "sound/headless/sound_program.h"

namespace sound_access {

// Every access goes through the board: a page pointer may name any Z80
// address, not only the track pages in shared RAM.
inline uint8_t rd(uint32_t address) { return z80_read8(address & 0xFFFF); }
inline void wr(uint32_t address, uint32_t value) { z80_write8(address & 0xFFFF, value); }
inline uint16_t rd16(uint32_t address) { return z80_read16(address & 0xFFFF); }
inline void wr16(uint32_t address, uint32_t value) { z80_write16(address & 0xFFFF, value); }

// The page address in HL, and byte `offset` of it (an 8-bit offset within
// the page).
inline uint16_t page_of(uint16_t hl) { return hl & 0xFF00; }
inline uint16_t at(uint16_t page, uint32_t offset) { return static_cast<uint16_t>(page | (offset & 0xFF)); }

inline void set_bits(uint32_t address, uint8_t bits) { wr(address, rd(address) | bits); }
inline void clear_bits(uint32_t address, uint8_t bits) { wr(address, rd(address) & ~bits); }

// Bit 6 of an FM page's flags: the routines that check it write nothing.
inline bool page_muted(uint16_t page) { return (rd(page) & 0x40) != 0; }

// Operand n of the track command at `command`.
inline uint8_t operand(uint16_t command, int n) { return rd(command + n); }

constexpr uint16_t PAGE_POINTER = 0xE030;  // 16-bit: the page being stepped
inline uint16_t current_page() { return page_of(rd16(PAGE_POINTER)); }

// A command after which the sequencer goes on with the item two bytes on.
inline sound_step continues(uint16_t hl, uint16_t command) { return {hl, static_cast<uint16_t>(command + 2)}; }

}  // namespace sound_access
