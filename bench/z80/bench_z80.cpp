// Emulated Z80 speed: the mixed test program (loads, arithmetic, DAA, a
// table copy, calls, stack traffic, bit operations and ports) run in slices
// of a fixed number of cycles, as the sound board runs it between sound
// events. The counter Z80_MHz is millions of emulated cycles per second; the
// sound board needs about 8.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sound/player/z80.h"

namespace {

struct machine {
    drav::z80_device cpu{drav::machine_config{}, "z80", nullptr, 8053975};
    std::vector<uint8_t> mem = std::vector<uint8_t>(0x10000, 0);

    machine() {
        std::string path = std::string(DHM_BINARY_DIR) + "/z80_programs/mixed.bin";
        if (FILE *f = std::fopen(path.c_str(), "rb")) {
            size_t n = std::fread(mem.data(), 1, mem.size(), f);
            std::fclose(f);
            (void)n;
        }
        cpu.space(drav::AS_PROGRAM).read = [this](drav::offs_t a) { return mem[a & 0xFFFF]; };
        cpu.space(drav::AS_PROGRAM).write = [this](drav::offs_t a, uint8_t v) { mem[a & 0xFFFF] = v; };
        cpu.space(drav::AS_IO).read = [](drav::offs_t p) { return uint8_t(p); };
        cpu.space(drav::AS_IO).write = [](drav::offs_t, uint8_t) {};
        cpu.device_start();
        cpu.device_reset();
    }
};

void BM_z80_slices(benchmark::State &state) {
    machine m;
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
BENCHMARK(BM_z80_slices)->Arg(16)->Arg(288)->Arg(4096);

}  // namespace
