// The player's per-frame pure work: resampling one frame of sound, building
// the input bytes and placing the picture. A frame lasts 16.7 ms.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_scancode.h>

#include <vector>

#include "front/player/input_map.h"
#include "front/player/placement.h"
#include "front/player/resampler.h"

// Each benchmark calls one step of the player with made-up data and reuses its buffers from round
// to round. The resampler's input follows the FM rate at 60 frames a second: five blocks of 932
// sample pairs and one of 933 make 5593, a tenth of 55930, so what is appended matches what is
// consumed and the backlog does not grow.
static void BM_ResampleFrame(benchmark::State &state) {
    const int rate = static_cast<int>(state.range(0));
    const size_t frames = static_cast<size_t>(rate / 60);
    player_mix mix = {55930.0 / rate, 0.0, nullptr, 0, 0};
    std::vector<int16_t> in(2 * 933), out(2 * frames);
    for (size_t i = 0; i < in.size(); i++) in[i] = static_cast<int16_t>((i * 977) & 0x7FFF);
    int32_t peak = 0;
    uint64_t n = 0;
    for (auto _ : state) {
        size_t count = (n++ % 6 == 5) ? 933 : 932;
        player_mix_append(&mix, in.data(), count);
        player_mix_resample(&mix, out.data(), frames, &peak);
        benchmark::DoNotOptimize(out.data());
    }
    player_mix_free(&mix);
}
BENCHMARK(BM_ResampleFrame)->Arg(44100)->Arg(48000)->Arg(96000);

static void BM_MapInputs(benchmark::State &state) {
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    keys[SDL_SCANCODE_D] = keys[SDL_SCANCODE_J] = 1;
    player_pad pads[4] = {};
    pads[1].present = true;
    pads[1].stick_x = -20000;
    uint8_t inputs[8] = {};
    uint64_t frame = 0;
    for (auto _ : state) {
        player_map_inputs(keys, SDL_NUM_SCANCODES, pads, inputs);
        // The frame number wraps to 0 after 999, so long runs repeat the same thousand frames.
        player_autoplay(frame++ % 1000, inputs);
        benchmark::DoNotOptimize(inputs);
    }
}
BENCHMARK(BM_MapInputs);

static void BM_Destination(benchmark::State &state) {
    int w = 960;
    for (auto _ : state) {
        player_rect r = player_destination(w, 672, 416, (w & 1) != 0);
        benchmark::DoNotOptimize(r);
        // Widths climb from 960 to 2000, then restart at 640; odd ones pass true, so both cases
        // are timed.
        w = w == 2000 ? 640 : w + 1;
    }
}
BENCHMARK(BM_Destination);
