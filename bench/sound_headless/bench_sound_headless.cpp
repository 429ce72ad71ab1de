// Cost of the headless sound board per emulated second: the board clock
// moved on in steps of one guest instruction (8 clocks) for one second, with
// the synthetic sound ROM's music, FM effect and PCM effect playing, against
// the same board without a sound board. With `hashes` every frame is ended
// and hashed at its sprite-list step, as tundra_headless --sound-hashes does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "board/board.h"
#include "sound/headless/sound_chips.h"
#include "sound/headless/sound_cpu.h"
#include "tools/sound_rom_synth/sound_rom_synth.h"

namespace {

const std::vector<uint8_t> &program_image() {
    static const std::vector<uint8_t> image(0x200000, 0);
    return image;
}

const synth_rom &rom() {
    static const synth_rom r = synth_sound_rom();
    return r;
}

uint64_t hash_sink = 0;

void end_sound_frame(bool, bool) {
    mox_board.hooks.hook_time_passes(mox_board.clock);
    sound_chips_end_frame(mox_board.clock);
    hash_sink ^= sound_chips_frame_hash() ^ sound_board_state_hash();
}

void power_on(bool sound_board, bool hashes) {
    std::memset(&mox_board, 0, sizeof mox_board);
    mox_board.sound_rom = rom().image.data();
    if (sound_board) {
        sound_chips_attach();
        sound_cpu_attach();
        if (hashes) mox_board.hooks.hook_sprites_due = end_sound_frame;
    }
    mox_init(program_image().data());
    mox_write8(0xC0001C, 0x04);
}

// One emulated second; the sounds are started again every second.
void run_second() {
    const uint64_t end = mox_board.clock + MOX_CLOCK_HZ;
    const uint64_t first = mox_board.frame;
    while (mox_board.clock < end) {
        mox_advance_to(mox_board.clock + 8);
        const uint64_t f = mox_board.frame - first;
        if (f == 10 && mox_board.shared_ram[0] == 0x80) mox_write8(0x700000, SYNTH_MUSIC);
        if (f == 11 && mox_board.shared_ram[0] == 0x80) mox_write8(0x700000, SYNTH_FM_EFFECT);
        if (f == 12 && mox_board.shared_ram[0] == 0x80) mox_write8(0x700000, SYNTH_PCM_EFFECT);
    }
}

void BM_board_second_without_sound(benchmark::State &state) {
    power_on(false, false);
    for (auto _ : state) run_second();
    state.counters["realtime_x"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_board_second_without_sound)->Unit(benchmark::kMillisecond);

void BM_board_second_with_sound(benchmark::State &state) {
    power_on(true, state.range(0) != 0);
    for (auto _ : state) run_second();
    benchmark::DoNotOptimize(hash_sink);
    state.counters["realtime_x"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_board_second_with_sound)->ArgName("hashes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
