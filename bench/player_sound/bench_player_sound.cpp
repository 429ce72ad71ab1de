// Cost of the player's sound board per emulated second: a sound program
// that plays a note on both FM chips and a PCM wave and paces itself by
// timer A, with the board clock moved in steps as the main CPU moves it and
// a frame ended and mixed 60 times a second. The time of one iteration is
// the cost of one emulated second; x_realtime is emulated seconds per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "sound/player/moxsound.h"

namespace {

std::vector<uint8_t> g_program(0x200000, 0);
std::vector<uint8_t> g_sound_rom(0x400000, 0);

bool start_board() {
    const std::string path = std::string(DHM_BINARY_DIR) + "/z80_programs/sb_tones.bin";
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t n = std::fread(g_sound_rom.data(), 1, 0xA000, f);
    std::fclose(f);
    if (n == 0) return false;
    mox_board.sound_rom = g_sound_rom.data();
    mox_init(g_program.data());
    drav_attach();
    mox_io_write(0x1C, 0x04);   // the sound CPU out of reset
    return true;
}

// Arg: board clocks per step of the clock (8 = one guest instruction).
void BM_sound_board_second(benchmark::State &state) {
    if (!start_board()) {
        state.SkipWithError("sb_tones.bin not built");
        return;
    }
    const uint64_t step = uint64_t(state.range(0));
    uint64_t peak = 0;
    for (auto _ : state) {
        const uint64_t start = mox_board.clock;
        for (int frame = 1; frame <= 60; frame++) {
            const uint64_t end = start + MOX_CLOCK_HZ * uint64_t(frame) / 60;
            while (mox_board.clock < end) mox_advance_to(std::min(end, mox_board.clock + step));
            drav_end_frame(mox_board.clock);
            size_t count = 0;
            const int16_t *mix = drav_frame_mix(&count);
            for (size_t i = 0; i < 2 * count; i++) peak = std::max<uint64_t>(peak, uint64_t(mix[i] < 0 ? -mix[i] : mix[i]));
        }
    }
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak"] = double(peak);
    state.counters["z80_MHz_emulated"] = double(drav_z80_cycles()) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_sound_board_second)->Arg(8)->Arg(2684)->Unit(benchmark::kMillisecond);

}  // namespace
