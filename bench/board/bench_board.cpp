// Cost of the board's hottest operations per call: the clock advance of one
// guest instruction and the bus accesses.
#include <benchmark/benchmark.h>

#include <vector>

#include "board/board.h"

namespace {

std::vector<uint8_t> program(0x200000, 0x5A);

void on_time_passes(uint64_t) {}

void power_on() {
    mox_board.hooks.hook_time_passes = on_time_passes;
    mox_init(program.data());
}

// One guest instruction's advance, with frame events and their hooks as they
// fall (one frame event every ~89,000 calls).
void BM_advance_to(benchmark::State &state) {
    power_on();
    for (auto _ : state) mox_advance_to(mox_board.clock + 8);
    benchmark::DoNotOptimize(mox_board.clock);
}
BENCHMARK(BM_advance_to);

void BM_read16_work_ram(benchmark::State &state) {
    power_on();
    uint32_t a = 0x200000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mox_read16(a));
        a = 0x200000 | ((a + 34) & 0xFFFE);
    }
}
BENCHMARK(BM_read16_work_ram);

void BM_read32_program_rom(benchmark::State &state) {
    power_on();
    uint32_t a = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mox_read32(a));
        a = (a + 68) & 0x1FFFFC;
    }
}
BENCHMARK(BM_read32_program_rom);

void BM_write32_work_ram(benchmark::State &state) {
    power_on();
    uint32_t a = 0x200000;
    for (auto _ : state) {
        mox_write32(a, a);
        a = 0x200000 | ((a + 36) & 0xFFFC);
    }
}
BENCHMARK(BM_write32_work_ram);

void BM_read8_unaligned_mix(benchmark::State &state) {
    // Bytes and odd halfwords through the full decoder: video RAM, palette, shared RAM.
    power_on();
    static const uint32_t bases[] = {0x300001, 0x600003, 0x700005};
    unsigned i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mox_read16(bases[i % 3] + (i & 0xFF0)));
        i++;
    }
}
BENCHMARK(BM_read8_unaligned_mix);

void BM_write16_palette(benchmark::State &state) {
    power_on();
    uint32_t a = 0x600000;
    for (auto _ : state) {
        mox_write16(a, uint16_t(a));
        a = 0x600000 | ((a + 2) & 0x7FFE);
    }
}
BENCHMARK(BM_write16_palette);

}  // namespace
