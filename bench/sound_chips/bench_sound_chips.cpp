// Cost of one second of samples of each sound chip model with every channel
// playing: one iteration is 55,930 FM samples or 32,552 PCM samples.
#include <benchmark/benchmark.h>

#include <vector>

#include "sound/headless/rf5c68.h"
#include "sound/headless/ym3438.h"

namespace {

// Both chip models are set up through register writes alone, as a sound program would do it, and
// then asked for one second of samples per iteration. The left-hand output is summed and handed to
// the benchmark library, so the compiler cannot drop the work. Since an iteration is one emulated
// second, iterations per second is the speed relative to real time.
constexpr int FM_SAMPLES_PER_SECOND = 55930;
constexpr int PCM_SAMPLES_PER_SECOND = 12500000 / 384;

// Bit 8 of the address picks the register bank, and the register number must be written before its
// value. Address 0x1A4 puts 0xA4 on port 2, then the value on port 3.
void fm_reg(mox_fm *fm, int address, uint8_t value) {
    int bank = address >> 8 & 1;
    mox_fm_write(fm, bank * 2, address & 0xFF);
    mox_fm_write(fm, bank * 2 + 1, value);
}

// Six channels keyed with long notes, one algorithm each, feedback on;
// with `lfo` the LFO modulates every channel's phase and amplitude.
void fm_all_keyed(mox_fm *fm, bool lfo) {
    *fm = mox_fm{};
    mox_fm_init(fm);
    fm_reg(fm, 0x22, lfo ? 0x0B : 0x00);
    static const int channel_regs[6] = {0x000, 0x001, 0x002, 0x100, 0x101, 0x102};
    for (int c = 0; c < 6; c++) {
        int q = channel_regs[c];
        for (int o : {0, 4, 8, 12}) {
            fm_reg(fm, 0x30 + q + o, static_cast<uint8_t>(0x11 + o / 4));
            // The operator at offset 12 is heard directly in every algorithm, so it gets no
            // attenuation.
            fm_reg(fm, 0x40 + q + o, static_cast<uint8_t>(o == 12 ? 0 : 20));
            fm_reg(fm, 0x50 + q + o, 0x1F);
            fm_reg(fm, 0x60 + q + o, 0x85);
            fm_reg(fm, 0x70 + q + o, 0x02);
            fm_reg(fm, 0x80 + q + o, 0x2F);
        }
        // Channels 0 to 5 get algorithms 2 to 7.
        fm_reg(fm, 0xB0 + q, static_cast<uint8_t>(0x30 | (c + 2) % 8));
        fm_reg(fm, 0xB4 + q, lfo ? 0xF7 : 0xC0);
        // The high pitch bits are held back until the low byte at 0xA0 is written, so this write
        // comes first.
        fm_reg(fm, 0xA4 + q, static_cast<uint8_t>(0x20 | c % 4));
        fm_reg(fm, 0xA0 + q, static_cast<uint8_t>(0x40 + 17 * c));
        // The key-on code skips 3: channel 4 gives 1 << 2 | 1 = 5, so 0xF5 starts all its four
        // operators.
        fm_reg(fm, 0x28, static_cast<uint8_t>(0xF0 | (c / 3) << 2 | c % 3));
    }
}

void BM_fm_second(benchmark::State &state) {
    mox_fm fm;
    fm_all_keyed(&fm, state.range(0) != 0);
    int32_t out[2];
    int64_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < FM_SAMPLES_PER_SECOND; i++) {
            mox_fm_generate(&fm, out);
            sum += out[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["realtime_x"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_fm_second)->ArgName("lfo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_pcm_second(benchmark::State &state) {
    std::vector<uint8_t> wave(0x10000);
    // The remainder stops at 254, so 0xFF never occurs.
    for (size_t i = 0; i < wave.size(); i++) wave[i] = static_cast<uint8_t>((i * 37) % 255);  // no loop marker
    mox_pcm pcm;
    mox_pcm_reset(&pcm, wave.data());
    for (int n = 0; n < 8; n++) {
        // Selects channel n for the writes that follow.
        mox_pcm_write(&pcm, 7, static_cast<uint8_t>(0x40 | n));
        mox_pcm_write(&pcm, 0, 0xC0);
        mox_pcm_write(&pcm, 1, 0x9C);
        // The cast keeps the low byte: n = 6 gives 0x120, stored as 0x20.
        mox_pcm_write(&pcm, 2, static_cast<uint8_t>(0x30 * n));
        mox_pcm_write(&pcm, 3, static_cast<uint8_t>(0x04 + n));
        mox_pcm_write(&pcm, 6, static_cast<uint8_t>(n * 0x20));
    }
    // Sound is switched on only after all channels are set; in register 8 a zero bit means
    // playing.
    mox_pcm_write(&pcm, 7, 0x80);
    mox_pcm_write(&pcm, 8, 0x00);
    int32_t out[2];
    int64_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < PCM_SAMPLES_PER_SECOND; i++) {
            mox_pcm_generate(&pcm, out);
            sum += out[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["realtime_x"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_pcm_second)->Unit(benchmark::kMillisecond);

}  // namespace
