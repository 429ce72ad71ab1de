// Cost of v60_tick, the call at the start of every translated guest
// instruction, when no board event is due and no interrupt is pending: with
// no hooks, with a time hook that wants every move, and with the sound
// boards of the two programs attached as they attach them.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/v60.h"
#include "sound/headless/sound_chips.h"
#include "sound/headless/sound_cpu.h"
#include "sound/player/moxsound.h"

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
    mox_board.hooks = {};
    mox_init(program.data());
    run_ticks(state);
}
BENCHMARK(BM_tick);

// A time hook that asks to be called before every move.
void BM_tick_with_time_hook(benchmark::State &state) {
    mox_board.hooks = {};
    mox_board.hooks.hook_time_passes = on_time_passes;
    mox_init(program.data());
    run_ticks(state);
}
BENCHMARK(BM_tick_with_time_hook);

std::vector<uint8_t> sound_rom(0x400000, 0);

// As tundra_headless runs it: its sound board attached before power-on.
void BM_tick_headless_sound_board(benchmark::State &state) {
    mox_board.hooks = {};
    mox_board.sound_rom = sound_rom.data();
    sound_chips_attach();
    sound_cpu_attach();
    mox_init(program.data());
    run_ticks(state);
}
BENCHMARK(BM_tick_headless_sound_board);

// As dhm_player runs it: its sound board attached after power-on.
void BM_tick_player_sound_board(benchmark::State &state) {
    mox_board.hooks = {};
    mox_board.sound_rom = sound_rom.data();
    mox_init(program.data());
    game_sound_attach();
    run_ticks(state);
}
BENCHMARK(BM_tick_player_sound_board);

}  // namespace
