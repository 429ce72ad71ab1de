// Emulated Z80 speed: the mixed test program (loads, arithmetic, DAA, a
// table copy, calls, stack traffic, bit operations and ports) run in slices
// of a fixed number of cycles, as the sound board runs it between sound
// events: our Z80 with its memory behind callables, our Z80 with its memory
// in pages as the sound board maps it, and, beside them, the same program on
// the Z80 library the tests use as their oracle (when it is installed). The
// counter Z80_MHz is millions of emulated cycles per second; the sound board
// needs about 8.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sound/player/z80.h"

#ifdef HAVE_Z80EX
extern "C" {
#include <z80ex/z80ex.h>
}
#endif

namespace {

std::vector<uint8_t> program_bytes() {
    std::vector<uint8_t> mem(0x10000, 0);
    std::string path = std::string(DHM_BINARY_DIR) + "/z80_programs/mixed.bin";
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        size_t n = std::fread(mem.data(), 1, mem.size(), f);
        std::fclose(f);
        (void)n;
    }
    return mem;
}

struct machine {
    drav::z80_device cpu{drav::machine_config{}, "z80", nullptr, 8053975};
    std::vector<uint8_t> mem = program_bytes();

    explicit machine(bool pages = false) {
        if (pages) {
            for (uint32_t p = 0; p < 256; p++) {
                cpu.space(drav::AS_PROGRAM).read_pages[p] = &mem[p << 8];
                cpu.space(drav::AS_PROGRAM).write_pages[p] = &mem[p << 8];
            }
        }
        cpu.space(drav::AS_PROGRAM).read = [this](drav::offs_t a) { return mem[a & 0xFFFF]; };
        cpu.space(drav::AS_PROGRAM).write = [this](drav::offs_t a, uint8_t v) { mem[a & 0xFFFF] = v; };
        cpu.space(drav::AS_IO).read = [](drav::offs_t p) { return uint8_t(p); };
        cpu.space(drav::AS_IO).write = [](drav::offs_t, uint8_t) {};
        cpu.device_start();
        cpu.device_reset();
    }
};

void run_slices(benchmark::State &state, bool pages) {
    machine m(pages);
    const int slice = int(state.range(0));
    uint64_t cycles = 0;
    for (auto _ : state) {
        *m.cpu.icountptr = slice;
        m.cpu.execute_run();
        int used = slice - *m.cpu.icountptr;
        m.cpu.total_cycles += uint64_t(used);
        cycles += uint64_t(used);
    }
    state.counters["Z80_MHz"] = benchmark::Counter(double(cycles) / 1e6, benchmark::Counter::kIsRate);
}
void BM_z80_slices(benchmark::State &state) { run_slices(state, false); }
void BM_z80_paged_slices(benchmark::State &state) { run_slices(state, true); }
BENCHMARK(BM_z80_slices)->Arg(16)->Arg(288)->Arg(4096);
BENCHMARK(BM_z80_paged_slices)->Arg(16)->Arg(288)->Arg(4096);

#ifdef HAVE_Z80EX
// The oracle library on the same program and ports: whole instructions until
// the slice's cycles are used up.
struct oracle_machine {
    std::vector<uint8_t> mem = program_bytes();
    Z80EX_CONTEXT *cpu;

    static Z80EX_BYTE read(Z80EX_CONTEXT *, Z80EX_WORD a, int, void *m) {
        return static_cast<oracle_machine *>(m)->mem[a];
    }
    static void write(Z80EX_CONTEXT *, Z80EX_WORD a, Z80EX_BYTE v, void *m) { static_cast<oracle_machine *>(m)->mem[a] = v; }
    static Z80EX_BYTE in(Z80EX_CONTEXT *, Z80EX_WORD p, void *) { return Z80EX_BYTE(p); }
    static void out(Z80EX_CONTEXT *, Z80EX_WORD, Z80EX_BYTE, void *) {}
    static Z80EX_BYTE vector(Z80EX_CONTEXT *, void *) { return 0xFF; }

    oracle_machine() : cpu(z80ex_create(read, this, write, this, in, this, out, this, vector, this)) {}
    ~oracle_machine() { z80ex_destroy(cpu); }
};

void BM_oracle_slices(benchmark::State &state) {
    oracle_machine m;
    const int slice = int(state.range(0));
    uint64_t cycles = 0;
    int carry = 0;  // cycles run past the last slice's end
    for (auto _ : state) {
        int used = carry;
        while (used < slice) used += z80ex_step(m.cpu);
        carry = used - slice;
        cycles += uint64_t(slice);
    }
    state.counters["Z80_MHz"] = benchmark::Counter(double(cycles) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_oracle_slices)->Arg(16)->Arg(288)->Arg(4096);
#endif

}  // namespace
