// A Z80 on 64 KB of RAM and 64 K ports, with a log of every access stamped
// with the cycle at which it was made, and helpers to run by budget.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "sound/player/z80.h"

namespace z80_test {

struct access {
    char kind;        // 'r' memory read, 'w' memory write, 'i' port read, 'o' port write
    uint16_t address;
    uint8_t value;
    uint64_t at;      // cycles executed before the access
    bool operator==(const access &) const = default;
};

inline std::string describe(const access &x) {
    char text[64];
    std::snprintf(text, sizeof text, "%c %04X=%02X @%llu", x.kind, x.address, x.value,
                  (unsigned long long)x.at);
    return text;
}

// The value a port read returns: a fixed function of the port.
inline uint8_t port_value(uint16_t port) { return uint8_t((port * 37u) ^ (port >> 8) ^ 0x5A); }

struct hook_call {
    uint16_t pc;
    uint64_t at;   // cycles executed before the instruction's fetch
};

struct rig {
    drav::z80_device cpu{drav::machine_config{}, "z80", nullptr, 8053975};
    std::vector<uint8_t> mem = std::vector<uint8_t>(0x10000, 0);
    std::vector<access> log;
    std::vector<hook_call> hooks;
    int budget = 0;   // budget of the run in progress

    rig() {
        cpu.instruction_hook = [this](drav::offs_t pc) { hooks.push_back({uint16_t(pc), now()}); };
        cpu.space(drav::AS_PROGRAM).read = [this](drav::offs_t a) {
            uint8_t v = mem[a & 0xFFFF];
            log.push_back({'r', uint16_t(a), v, now()});
            return v;
        };
        cpu.space(drav::AS_PROGRAM).write = [this](drav::offs_t a, uint8_t v) {
            log.push_back({'w', uint16_t(a), v, now()});
            mem[a & 0xFFFF] = v;
        };
        cpu.space(drav::AS_IO).read = [this](drav::offs_t p) {
            uint8_t v = port_value(uint16_t(p));
            log.push_back({'i', uint16_t(p), v, now()});
            return v;
        };
        cpu.space(drav::AS_IO).write = [this](drav::offs_t p, uint8_t v) {
            log.push_back({'o', uint16_t(p), v, now()});
        };
        cpu.device_start();
        cpu.device_reset();
    }

    // The handlers point at this object.
    rig(const rig &) = delete;
    rig &operator=(const rig &) = delete;

    uint64_t now() const { return cpu.total_cycles + uint64_t(budget - cpu.cycles_left); }

    // One run with the given budget; returns the cycles it executed.
    int run(int cycles) {
        budget = cycles;
        cpu.cycles_left = cycles;
        cpu.execute_run();
        int used = budget - cpu.cycles_left;
        cpu.total_cycles += uint64_t(used);
        budget = 0;
        cpu.cycles_left = 0;
        return used;
    }

    // Completes the instruction in progress, one step per run: a run with
    // no budget performs one step, or only the work left after the last
    // step, and never starts another instruction. Returns the cycles.
    int finish() {
        int used = 0;
        for (int guard = 0; cpu.resume_point != drav::z80_device::BOUNDARY && guard < 1000; guard++)
            used += run(0);
        return used;
    }

    // One whole instruction from a boundary. An interrupt or NMI entry runs
    // on into the first instruction of its handler, which is fetched
    // without a budget check.
    int step() {
        int used = run(1);
        return used + finish();
    }

    // The cost of the entry sequence that starts at this boundary: the
    // cycles up to the fetch of the handler's first instruction (which
    // runs too).
    int entry() {
        uint64_t start = cpu.total_cycles;
        size_t seen = hooks.size();
        step();
        if (hooks.size() == seen) return -1;
        return int(hooks.back().at - start);
    }

    void load(uint16_t address, std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) mem[address++] = b;
    }

    // A program assembled from tests/programs at build time.
    bool load_program(const char *name, uint16_t address = 0) {
        std::string path = std::string(DHM_BINARY_DIR) + "/z80_programs/" + name + ".bin";
        FILE *f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        size_t n = std::fread(&mem[address], 1, 0x10000 - address, f);
        std::fclose(f);
        return n > 0;
    }

    std::vector<access> writes() const {
        std::vector<access> out;
        for (const access &x : log)
            if (x.kind == 'w' || x.kind == 'o') out.push_back(x);
        return out;
    }
};

// A program at 0x0100 run for a number of instructions from a prepared
// state, with its total cycles and a check of the result.
struct program_case {
    const char *name;
    std::vector<uint8_t> code;
    void (*prepare)(rig &);
    int instructions;
    int cycles;
    void (*check)(rig &);
};

// SP starts at 0x8000; `clear_flags` starts F at 0 instead of the
// power-on Z.
inline void run_cases(const program_case *cases, size_t count, bool clear_flags = false) {
    for (size_t k = 0; k < count; k++) {
        const program_case &c = cases[k];
        SCOPED_TRACE(c.name);
        rig t;
        uint16_t a = 0x0100;
        for (uint8_t b : c.code) t.mem[a++] = b;
        t.cpu.pc = 0x0100;
        t.cpu.sp = 0x8000;
        if (clear_flags) t.cpu.set_f(0);
        if (c.prepare) c.prepare(t);
        int cycles = 0;
        for (int n = 0; n < c.instructions; n++) cycles += t.step();
        EXPECT_EQ(cycles, c.cycles);
        c.check(t);
    }
}

}  // namespace z80_test
