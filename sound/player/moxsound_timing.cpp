// The optional timing model of the player's sound board and its chip write
// log.
//
// Under the model, time does not follow the Z80's own cycles: it advances by
// a fixed cost from a table whenever the Z80 reaches the start of a listed
// block (42 board clocks per repetition of a repeating instruction, 26 per
// interrupt entry), chip accesses carry the start time of their block,
// interrupts are entered only at block starts, and a run ends when the
// sound program's main loop is reached at or after the board time.
#include <cstring>
#include <fstream>
#include <string>

#include "board/board.h"
#include "sound/player/moxsound_state.h"

namespace drav {

namespace {

constexpr int32_t RUN_CYCLES = 0x100000;
constexpr uint64_t REPEAT_CLOCKS = 42;
constexpr uint64_t INTERRUPT_CLOCKS = 26;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Splits off the next whitespace-separated word; empty at the end.
std::string next_word(const char *&p) {
    while (*p && is_space(*p)) p++;
    const char *start = p;
    while (*p && !is_space(*p)) p++;
    return std::string(start, size_t(p - start));
}

// A hexadecimal address without prefix, modulo 65536; 0 when it is not one.
uint16_t hex_field(const std::string &word) {
    if (word.empty()) return 0;
    uint32_t v = 0;
    for (char c : word) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return 0;
        v = ((v << 4) | uint32_t(d)) & 0xFFFF;
    }
    return uint16_t(v);
}

// A decimal count from 0 to max; 0 when it is not one.
uint32_t decimal_field(const std::string &word, uint32_t max) {
    if (word.empty()) return 0;
    uint64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + uint64_t(c - '0');
        if (v > max) return 0;
    }
    return uint32_t(v);
}

uint8_t byte_at(uint16_t address) { return mox_z80_read(address); }

}  // namespace

void model_read_line(const char *line) {
    const char *p = line;
    const std::string kind = next_word(p);
    if (kind == "loop") {
        g_model.loop_address = hex_field(next_word(p));
    } else if (kind == "irq") {
        g_model.irq_address = hex_field(next_word(p));
    } else if (kind == "repeat") {
        g_model.repeats.insert(hex_field(next_word(p)));
    } else if (kind == "block") {
        const uint16_t address = hex_field(next_word(p));
        block_timing b;
        b.cycles = int32_t(decimal_field(next_word(p), INT32_MAX));
        b.branch_address = hex_field(next_word(p));
        b.branch_length = uint8_t(decimal_field(next_word(p), 0xFF));
        b.taken_cycles = int32_t(decimal_field(next_word(p), INT32_MAX));
        g_model.blocks[address] = b;
    }
}

void model_step(uint16_t pc) {
    timing_model &m = g_model;
    sound_cpu &z = *g_z80;
    const int32_t prev = m.last_pc;
    m.last_pc = pc;

    if (int32_t(pc) == prev && m.repeats.count(pc)) {
        m.time += REPEAT_CLOCKS;
        return;
    }
    const auto found = m.blocks.find(pc);
    if (found == m.blocks.end()) {
        m.last_opcode = byte_at(pc);
        return;
    }

    if (m.current && int32_t(m.current->branch_address) == prev &&
        pc != uint16_t(m.current->branch_address + m.current->branch_length))
        m.time += 2 * uint64_t(int64_t(m.current->taken_cycles));

    const bool after_reti = prev >= 0 && byte_at(uint16_t(prev)) == 0xED && byte_at(uint16_t(prev + 1)) == 0x4D;
    if (!after_reti && pc == m.loop_address && m.limit <= m.time) {
        // The run ends at the main loop. The engine's fetch of this
        // instruction stops before it counts R or moves PC; the next run
        // starts over at the main loop.
        m.last_pc = prev;
        m.slice_done = true;
        m.restart = true;
        m.current = nullptr;
        const int32_t r = z.cycles_left;
        if (r > 0) {
            z.cycles_left -= r;
            g_slice_budget -= r;
            z.cut_cycles += r;
        }
        return;
    }

    for (;;) {
        fire_timers(m.time);
        if (!(z.iff1 && m.last_opcode != 0xFB && m.irq_line)) break;
        mox_z80_write(uint16_t(z.sp - 1), uint8_t(z.pc >> 8));
        mox_z80_write(uint16_t(z.sp - 2), uint8_t(z.pc));
        z.sp = uint16_t(z.sp - 2);
        m.last_opcode = 0;
        z.iff1 = z.iff2 = 0;
        z.pc = m.irq_address;
        m.time += INTERRUPT_CLOCKS;
    }

    const auto block = m.blocks.find(z.pc);
    m.current = block == m.blocks.end() ? nullptr : &block->second;
    m.block_start = m.time;
    if (m.current) m.time += 2 * uint64_t(int64_t(m.current->cycles));
    m.last_opcode = byte_at(pc);
}

void model_time_passes(uint64_t until) {
    timing_model &m = g_model;
    sound_cpu &z = *g_z80;
    if (g_z80_held) {
        fire_timers(until);
        if (m.time < until) m.time = until;
        if (g_time < until) g_time = until;
        return;
    }
    if (m.restart) {
        if (until <= m.time) {
            if (g_time < until) g_time = until;
            return;
        }
        m.restart = false;
        z.pc = m.loop_address;
        z.resume_point = z80_device::BOUNDARY;
    }
    m.limit = until;
    m.slice_done = false;
    while (!m.slice_done) {
        const uint64_t before = m.time;
        z.cut_cycles = 0;
        g_slice_start = m.time;
        z.cycles_left = RUN_CYCLES;
        g_slice_budget = RUN_CYCLES;
        g_running = true;
        z.execute_run();
        g_running = false;
        const int32_t used = RUN_CYCLES - z.cycles_left;
        z.total_cycles += uint64_t(int64_t(used));
        g_z80_cycles += uint64_t(int64_t(used) - z.cut_cycles);
        // A whole run without a listed block start can never reach the
        // main loop's limit: give the board its time back.
        if (!m.slice_done && m.time == before) break;
    }
    if (g_time < until) g_time = until;
}

void log_write(const char *chip, unsigned where, uint8_t value) {
    if (!g_write_log) return;
    std::fprintf(g_write_log, "%llu %s %X %02X\n", (unsigned long long)sound_time(), chip, where, value);
}

}  // namespace drav

using namespace drav;

void drav_log_writes(FILE *file) { g_write_log = file; }

bool drav_use_timing(const char *path) {
    std::ifstream in(path ? path : "");
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) model_read_line(line.c_str());
    g_model.active = !g_model.blocks.empty();
    if (mox_board.hooks.hook_time_passes == on_time_passes) follow_board_time();
    follow_instructions();
    return g_model.active;
}
