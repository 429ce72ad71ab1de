// The RF5C68 device: its registers, the wave-memory window, the stream
// updates before every change, and the samples of an update.
#include <gtest/gtest.h>

#include <vector>

#include "sound/player/sound_reference.h"

namespace {

struct pcm_rig {
    drav::rf5c68_device pcm;
    std::vector<uint8_t> wave = std::vector<uint8_t>(0x10000, 0xFF);
    int updates = 0;

    explicit pcm_rig(int output_bits = 10)
        : pcm(drav::machine_config{}, "rf5c68", "rfsnd", nullptr, 12500000, output_bits) {
        pcm.space(0).read = [this](drav::offs_t a) { return wave[a & 0xFFFF]; };
        pcm.space(0).write = [this](drav::offs_t a, uint8_t v) { wave[a & 0xFFFF] = v; };
        pcm.stream().update = [this] { updates++; };
        pcm.device_start();
    }

    // One update of n samples into zeroed outputs.
    void update(int n) {
        drav::sound_stream &s = pcm.stream();
        s.samples = n;
        for (auto &out : s.output) out.assign(size_t(n), 0);
        pcm.sound_stream_update(s);
    }
    int32_t left(int i) { return pcm.stream().output[0][size_t(i)]; }
    int32_t right(int i) { return pcm.stream().output[1][size_t(i)]; }

    // Sets channel ch up to play from start page `page` at one byte per
    // sample; the output stays off.
    void play(int ch, uint8_t page, uint8_t envelope, uint8_t pan) {
        pcm.rf5c68_w(7, uint8_t(0x40 | ch));
        pcm.rf5c68_w(0, envelope);
        pcm.rf5c68_w(1, pan);
        pcm.rf5c68_w(2, 0x00);
        pcm.rf5c68_w(3, 0x08);
        pcm.rf5c68_w(6, page);
    }
};

TEST(Rf5c68, StartsAtTheClockOver384) {
    pcm_rig t;
    EXPECT_EQ(t.pcm.stream().sample_rate, 32552u);
    EXPECT_EQ(t.pcm.memory_space_config().size(), 1u);
    EXPECT_EQ(t.pcm.enabled, 0);
    EXPECT_EQ(t.pcm.output_bits, 10);
    drav::rf5c164_device wide(drav::machine_config{}, "rfsnd", nullptr, 12500000);
    EXPECT_EQ(wide.output_bits, 16);
}

TEST(Rf5c68, RegistersOfTheSelectedChannelAndTheControlBytes) {
    pcm_rig t;
    t.pcm.rf5c68_w(7, 0xC3);   // on, channel 3
    EXPECT_EQ(t.pcm.enabled, 1);
    EXPECT_EQ(t.pcm.channel_select, 3);
    EXPECT_EQ(t.pcm.bank, 0);
    t.pcm.rf5c68_w(7, 0x85);   // on, bank 5
    EXPECT_EQ(t.pcm.bank, 0x5000);
    EXPECT_EQ(t.pcm.channel_select, 3);
    t.pcm.rf5c68_w(2, 0x34);
    t.pcm.rf5c68_w(3, 0x12);
    t.pcm.rf5c68_w(4, 0x78);
    t.pcm.rf5c68_w(5, 0x56);
    t.pcm.rf5c68_w(6, 0x20);
    const auto &ch = t.pcm.channels[3];
    EXPECT_EQ(ch.step, 0x1234);
    EXPECT_EQ(ch.loop_start, 0x5678);
    EXPECT_EQ(ch.address, 0x20u << 19);   // off: the address follows the start
    t.pcm.rf5c68_w(8, 0xF7);              // channel 3 on
    EXPECT_EQ(ch.on, 1);
    t.pcm.rf5c68_w(6, 0x30);              // on: only the restart point moves
    EXPECT_EQ(ch.start, 0x30);
    EXPECT_EQ(ch.address, 0x20u << 19);
    t.pcm.channels[0].address = 0x1234567;
    t.pcm.rf5c68_w(8, 0xFE);              // channel 0 on and kept, the others off and reset
    EXPECT_EQ(t.pcm.channels[0].on, 1);
    EXPECT_EQ(t.pcm.channels[0].address, 0x1234567u);
    EXPECT_EQ(ch.on, 0);
    EXPECT_EQ(ch.address, 0x30u << 19);
    t.pcm.rf5c68_w(9, 0xFF);              // no such register
    EXPECT_EQ(t.updates, 11);             // every write updated the stream first
}

TEST(Rf5c68, PositionReadsAndTheWaveMemoryWindow) {
    pcm_rig t;
    t.pcm.channels[2].address = 0x12345678;
    EXPECT_EQ(t.pcm.rf5c68_r(4), uint8_t(0x12345678 >> 11));
    EXPECT_EQ(t.pcm.rf5c68_r(5), uint8_t(0x12345678 >> 19));
    t.pcm.rf5c68_w(7, 0x0A);   // bank 0xA000
    int before = t.updates;
    t.pcm.rf5c68_mem_w(0x123, 0x42);
    EXPECT_EQ(t.wave[0xA123], 0x42);
    EXPECT_EQ(t.updates, before + 1);
    EXPECT_EQ(t.pcm.rf5c68_mem_r(0x123), 0x42);
    EXPECT_EQ(t.updates, before + 1);   // a read needs no update
}

TEST(Rf5c68, SamplesAreSignMagnitudeScaledByPanAndEnvelope) {
    pcm_rig t;
    t.wave[0x1000] = 0x80 | 100;   // +100
    t.wave[0x1001] = 100;          // -100
    t.wave[0x1002] = 0x80;         // +0
    t.play(0, 0x10, 0xFF, 0x3F);   // left 15, right 3
    t.pcm.rf5c68_w(4, 0x00);
    t.pcm.rf5c68_w(5, 0x10);       // loop back to 0x1000
    t.pcm.rf5c68_w(8, 0xFE);
    t.pcm.rf5c68_w(7, 0x80);
    t.update(5);
    // (15 x 255 x 100) >> 5 = 11953, low 6 bits cleared: 11904.
    EXPECT_EQ(t.left(0), 11904);
    EXPECT_EQ(t.right(0), ((3 * 255 * 100) >> 5) & ~63);
    EXPECT_EQ(t.left(1), -11953 & ~63);   // rounds toward minus infinity
    EXPECT_EQ(t.left(2), 0);
    EXPECT_EQ(t.left(3), 11904);          // the marker at 0x1003 loops to 0x1000 in the same sample
    EXPECT_EQ(t.pcm.channels[0].address, 0x1002u << 11);
}

TEST(Rf5c68, SilentLoopStopsTheChannelForTheRestOfTheUpdate) {
    pcm_rig t;
    for (int n = 0; n < 5; n++) t.wave[0x2000 + n] = 0x81;   // +1, then the marker at 0x2005
    t.play(2, 0x20, 0xFF, 0x0F);
    t.pcm.rf5c68_w(4, 0x00);
    t.pcm.rf5c68_w(5, 0x30);   // loop start 0x3000 holds 0xFF
    t.pcm.rf5c68_w(8, 0xFB);
    t.pcm.rf5c68_w(7, 0x80);
    t.update(8);
    for (int i = 0; i < 5; i++) EXPECT_EQ(t.left(i), 64) << i;   // (15 x 255 x 1) >> 5 = 119
    for (int i = 5; i < 8; i++) EXPECT_EQ(t.left(i), 0) << i;
    EXPECT_EQ(t.pcm.channels[2].address, 0x3000u << 11);
    t.update(3);
    EXPECT_EQ(t.pcm.channels[2].address, 0x3000u << 11);
    t.wave[0x3000] = 0xFE;   // a playable loop start (+126) lets it play again
    t.update(1);
    EXPECT_EQ(t.left(0), ((15 * 255 * 126) >> 5) & ~63);
}

TEST(Rf5c68, DisabledOrEmptyUpdatesChangeNothing) {
    pcm_rig t;
    t.wave[0x1000] = 0x90;
    t.play(0, 0x10, 0xFF, 0xFF);
    t.pcm.rf5c68_w(8, 0xFE);
    t.update(4);   // output off
    for (int i = 0; i < 4; i++) EXPECT_EQ(t.left(i), 0);
    EXPECT_EQ(t.pcm.channels[0].address, 0x10u << 19);
    t.pcm.rf5c68_w(7, 0x80);
    t.update(0);
    EXPECT_EQ(t.pcm.channels[0].address, 0x10u << 19);
}

TEST(Rf5c68, OutputIsMaskedToItsBitsAndLimited) {
    struct mask_case {
        int bits;
        uint8_t sample;
        uint8_t envelope;
        int channels;
        int32_t expect;
    };
    const mask_case cases[] = {
        {10, 0x01, 0x20, 1, -64},     // (15 x 32 x 1) >> 5 = 15: -15 becomes -64
        {16, 0x01, 0x20, 1, -15},     // 16 bits keep it
        {10, 0xFE, 0xFF, 2, 30080},   // 2 x 15060, low 6 bits cleared
        {10, 0xFE, 0xFF, 8, 32767},   // 8 x 15060 is over the limit
        {10, 0x7F, 0xFF, 8, -32768},
    };
    for (const mask_case &c : cases) {
        pcm_rig t(c.bits);
        for (int ch = 0; ch < c.channels; ch++) {
            t.wave[0x1000 + 0x100 * ch] = c.sample;
            t.wave[0x1001 + 0x100 * ch] = 0xFF;
            t.play(ch, uint8_t(0x10 + ch), c.envelope, 0x0F);
            t.pcm.rf5c68_w(4, 0x00);
            t.pcm.rf5c68_w(5, uint8_t(0x10 + ch));
        }
        t.pcm.rf5c68_w(8, uint8_t(0xFF << c.channels));
        t.pcm.rf5c68_w(7, 0x80);
        t.update(1);
        EXPECT_EQ(t.left(0), c.expect) << c.bits << " bits, " << c.channels << " channels";
        EXPECT_EQ(t.right(0), 0);
    }
}

// The owner sizes the outputs; an update of more samples than that still
// writes only inside them.
TEST(Rf5c68, OutputsGrowToTheSampleCount) {
    pcm_rig t;
    t.wave[0x1000] = 0x80 | 64;
    t.play(0, 0x10, 0xFF, 0x0F);
    t.pcm.rf5c68_w(8, 0xFE);
    t.pcm.rf5c68_w(7, 0x80);
    drav::sound_stream &s = t.pcm.stream();
    s.samples = 16;
    s.output[0].assign(2, 0);
    s.output[1].clear();
    t.pcm.sound_stream_update(s);
    EXPECT_EQ(s.output[0].size(), 16u);
    EXPECT_EQ(s.output[1].size(), 16u);
    EXPECT_EQ(s.output[0][0], ((15 * 255 * 64) >> 5) & ~63);
}

}  // namespace
