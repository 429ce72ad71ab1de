// Cost of v60_tick, the call at the start of every translated guest
// instruction, when no board event is due and no interrupt is pending.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/v60.h"

namespace {

std::vector<uint8_t> program(0x200000, 0x5A);

void on_time_passes(uint64_t) {}

// Ticks per batch: 1024 x 8 clocks stay far below the first frame event, and
// rewinding the clock after each batch keeps every tick on the common path.
constexpr int BATCH = 1024;

void run_ticks(benchmark::State &state) {
    program_reset();
    cpu.psw = V60_PSW_INTERRUPT_ENABLE;
    const uint64_t start = mox_board.clock;
    for (auto _ : state) {
        for (int i = 0; i < BATCH; i++) v60_tick(0x100000 + uint32_t(i));
        mox_board.clock = start;
    }
    // Time per tick, printed in seconds with an SI prefix (ns).
    state.counters["per_tick"] = benchmark::Counter(
        BATCH, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_tick(benchmark::State &state) {
    mox_board.hooks.hook_time_passes = nullptr;
    mox_init(program.data());
    run_ticks(state);
}
BENCHMARK(BM_tick);

// As the headless program runs it: the sound board's time hook installed.
void BM_tick_with_time_hook(benchmark::State &state) {
    mox_board.hooks.hook_time_passes = on_time_passes;
    mox_init(program.data());
    run_ticks(state);
}
BENCHMARK(BM_tick_with_time_hook);

}  // namespace
