// The player's RF5C68 device and the headless PCM model, given the same
// register and wave-memory writes at the same sample positions, produce the
// same samples: the device in batches up to each write, the model one
// sample at a time.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sound/headless/rf5c68.h"
#include "sound/player/sound_reference.h"

namespace {

struct write_event {
    int at;          // sample position
    bool memory;     // wave-memory window write, else a register write
    uint16_t where;  // register 0-8 (or 9, no register) or window offset 0-0xFFF
    uint8_t value;
};

std::vector<uint8_t> initial_wave(std::mt19937 &g) {
    std::vector<uint8_t> wave(0x10000);
    for (auto &b : wave) b = (g() % 40 == 0) ? 0xFF : uint8_t(g() % 0xFF);
    return wave;
}

std::vector<write_event> random_history(std::mt19937 &g, int samples) {
    std::vector<write_event> events;
    int at = 0;
    while (true) {
        at += int(g() % 40);
        if (at >= samples) break;
        write_event e{at, g() % 4 == 0, 0, uint8_t(g())};
        if (e.memory) {
            e.where = uint16_t(g() & 0xFFF);
        } else {
            e.where = uint16_t(g() % 10);
            if (e.where == 7 && g() % 2) e.value |= 0x80;   // mostly with the output on
            if (e.where == 8 && g() % 2) e.value &= uint8_t(g());   // channels on
            if (e.where == 3) e.value &= 0x1F;                      // pitches up to 4 bytes a sample
        }
        events.push_back(e);
    }
    return events;
}

TEST(PcmAgreement, DeviceSamplesEqualTheHeadlessModel) {
    const int samples = 3000;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(seed);
        std::mt19937 g(seed);
        std::vector<uint8_t> model_wave = initial_wave(g);
        std::vector<uint8_t> device_wave = model_wave;
        std::vector<write_event> history = random_history(g, samples);

        // The headless model, one sample at a time.
        mox_pcm model;
        mox_pcm_reset(&model, model_wave.data());
        std::vector<int32_t> expect;
        size_t next = 0;
        for (int i = 0; i < samples; i++) {
            for (; next < history.size() && history[next].at == i; next++) {
                const write_event &e = history[next];
                if (e.memory)
                    mox_pcm_memory_write(&model, e.where, e.value);
                else
                    mox_pcm_write(&model, e.where, e.value);
            }
            int32_t out[2];
            mox_pcm_generate(&model, out);
            expect.push_back(out[0]);
            expect.push_back(out[1]);
        }

        // The device, brought up to each write's position by its stream.
        drav::rf5c68_device pcm(drav::machine_config{}, "rf5c68", "rfsnd", nullptr, 12500000, 10);
        pcm.space(0).read = [&](drav::offs_t a) { return device_wave[a & 0xFFFF]; };
        pcm.space(0).write = [&](drav::offs_t a, uint8_t v) { device_wave[a & 0xFFFF] = v; };
        std::vector<int32_t> got;
        int made = 0, now = 0;
        auto catch_up = [&] {
            drav::sound_stream &s = pcm.stream();
            s.samples = now - made;
            for (auto &out : s.output) out.assign(size_t(s.samples), 0);
            pcm.sound_stream_update(s);
            for (int i = 0; i < s.samples; i++) {
                got.push_back(s.output[0][size_t(i)]);
                got.push_back(s.output[1][size_t(i)]);
            }
            made = now;
        };
        pcm.stream().update = catch_up;
        pcm.device_start();
        for (const write_event &e : history) {
            now = e.at;
            if (e.memory)
                pcm.rf5c68_mem_w(e.where, e.value);
            else
                pcm.rf5c68_w(e.where, e.value);
        }
        now = samples;
        catch_up();

        ASSERT_EQ(got.size(), expect.size());
        for (size_t i = 0; i < got.size(); i++)
            ASSERT_EQ(got[i], expect[i]) << "sample " << i / 2 << (i % 2 ? " right" : " left");
        EXPECT_EQ(device_wave, model_wave);
        int audible = 0;
        for (int32_t v : got) audible += v != 0;
        EXPECT_GT(audible, 100);   // the histories make sound
    }
}

}  // namespace
