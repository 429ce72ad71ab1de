// The guest processor runtime: the V60 register file, the per-instruction
// tick that moves board time and takes interrupts, dispatch of transfers by
// guest address, and the V60's complex instructions.
//
// Translated routines include runtime/kit.h, which builds on this header.
#pragma once

#include <csetjmp>
#include <cstdint>

#include "board/board.h"

// ---- register file

struct v60_state {
    uint32_t r[32];            // r0-r31; r31 is the stack pointer of the current mode
    uint32_t privileged[29];   // LDPR numbering: 0 interrupt SP, 1-4 level 0-3 SPs, 5 SBR
    uint32_t psw;              // bits 0-3 are only exact after v60_read_psw
    uint8_t z, s, ov, cy;      // the live flags, always 0 or 1
    uint32_t target;           // guest address where control goes next
    uint8_t irq_line;          // interrupt line as the board last reported it
    uint64_t frames;           // guest frames, counted by the game's frame wait
    uint32_t interrupts;       // interrupts taken since reset
};

extern v60_state cpu;

inline constexpr uint32_t V60_PSW_INTERRUPT_ENABLE = 1u << 18;
inline constexpr uint32_t V60_PSW_INTERRUPT_STACK = 1u << 28;

uint32_t v60_read_psw();
void v60_write_psw(uint32_t value);
void v60_load_privileged(unsigned reg, uint32_t value);

void program_reset();
void v60_reset();
void program_irq_line(uint8_t level);
uint64_t program_frames();
uint32_t program_interrupts();

// Called by v60_frame_end after each guest frame when set.
extern void (*program_frame_done)();
void v60_frame_end();
void v60_frame_wait(uint32_t address);

// The front ends set this around program_run; every end of a run jumps here.
extern std::jmp_buf finished;

// ---- fatal ends of a run: one line on stderr, exit status 3

[[noreturn]] void v60_fatal(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Called once by v60_fatal, when set, with the line it printed, before the
// process ends: a front end saves what it must and shows the line.
extern void (*program_fatal_end)(const char *line);
// "No translated code starts at ..." for the address (masked to 24 bits).
[[noreturn]] void v60_untranslated(uint32_t address);

// ---- dispatch table (generated; a test binary may link a table of its own)

using v60_code = void (*)();

struct v60_code_entry {
    uint32_t address;  // 24-bit guest entry address
    v60_code code;
};

extern const v60_code_entry v60_code_entries[];
extern const uint32_t v60_code_entry_count;

// The translated code that starts exactly at the low 24 bits of address, or
// null when the table has no such row.
v60_code v60_find_code(uint32_t address);

[[noreturn]] void program_run();
void v60_call(uint32_t target);
void v60_jump(uint32_t target);
bool v60_returned_to(uint32_t expected, uint32_t site);
[[noreturn]] void v60_unknown_jump(uint32_t target, uint32_t from);
void v60_check_return(uint32_t expected, uint32_t site);

// ---- tick and interrupts

void take_interrupt(uint32_t pc);
void v60_take_interrupts(uint32_t pc);

// Start of every translated guest instruction: 8 board clocks, then any
// interrupt that the line and the PSW allow, taken before the instruction.
// The instruction's address is kept for the board's unmapped-access lines.
inline void v60_tick(uint32_t pc) {
    mox_board.message_pc = pc;
    mox_tick(8);
    if (__builtin_expect(cpu.irq_line != 0, 0) && (cpu.psw & V60_PSW_INTERRUPT_ENABLE))
        v60_take_interrupts(pc);
}

// ---- complex instructions. No tick of their own; every element goes through
// the bus; results in cpu (flags, r27, r28), fill and stop characters in r26.

// Z set when nothing stopped the search; r27 = elements passed, r28 = address reached.
void v60_search_bytes(uint32_t address, uint32_t length, uint32_t character, bool stop_on_equal);
void v60_search_words(uint32_t address, uint32_t length, uint32_t character, bool stop_on_equal);
// Z equal, S string 1 greater, CY clear when the stop character was met;
// r28 and r27 point into strings 1 and 2.
void v60_compare_bytes(uint32_t address1, uint32_t length1, uint32_t address2, uint32_t length2, bool fill,
                       bool stop);
void v60_compare_words(uint32_t address1, uint32_t length1, uint32_t address2, uint32_t length2, bool fill,
                       bool stop);
// Element size 1 moves bytes, any other value halfwords; r28 source, r27 destination.
void v60_move_string(uint32_t source, uint32_t source_length, uint32_t destination, uint32_t destination_length,
                     unsigned element_size, bool fill, bool backward);
// 64-bit dividend in the pair r[reg] (low), r[reg + 1] (high), or, with a
// negative reg, in the guest words at address and address + 4; the quotient
// replaces the low word, the remainder the high one. Z, S from the quotient.
// The fatal end of every division by zero, also of DIV and DIVU (the kit).
[[noreturn]] void v60_division_by_zero();
void v60_divux(uint32_t divisor, int reg, uint32_t address);
void v60_divx(int32_t divisor, int reg, uint32_t address);
void v60_move_bits_up(uint32_t source, uint32_t source_bit, uint32_t destination, uint32_t destination_bit,
                      uint32_t count);
void v60_move_bits_down(uint32_t source, uint32_t source_bit, uint32_t destination, uint32_t destination_bit,
                        uint32_t count);
// The low width (8, 16 or 32) bits of value rotated left count times.
uint32_t v60_rot_value(uint32_t value, uint32_t count, unsigned width);
