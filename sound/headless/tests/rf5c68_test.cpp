/*
 * Drives the PCM chip model through its register writes and compares its state and its samples
 * with values worked out by hand. Each test gets wave memory and a chip from the fixture, sets
 * channels up, switches channels and output on, then draws stereo samples one at a time. The chip
 * reads the fixture's wave memory in place, so a test may change bytes between two samples.
 * Channel setup has to come before the output is switched on. The last test measures pitch with a
 * Fourier transform instead of exact values.
 */
#include "sound/headless/rf5c68.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "sound/headless/tests/frequency_peak.h"

namespace {

// Stereo samples per second, about 32,552.08: one sample takes 384 periods of a 12.5 MHz clock.
constexpr double PCM_RATE = 12500000.0 / 384;

struct pcm_fixture : ::testing::Test {
    std::vector<uint8_t> wave = std::vector<uint8_t>(0x10000, 0x80);  // silence everywhere
    mox_pcm pcm{};

    // Also called by hand inside the table-driven tests, so it refills the memory as well as
    // resetting the chip; otherwise bytes of one case would leak into the next.
    void SetUp() override {
        std::fill(wave.begin(), wave.end(), 0x80);
        mox_pcm_reset(&pcm, wave.data());
    }

    // Bit 6 makes the low bits a channel number. Bit 7 stays clear, so selecting a channel also
    // turns the output off.
    void select(int ch) { mox_pcm_write(&pcm, 7, static_cast<uint8_t>(0x40 | ch)); }

    // Sets a channel up through its registers; it stays off.
    void setup(int ch, uint8_t envelope, uint8_t pan, uint16_t step, uint8_t start, uint16_t loop = 0) {
        select(ch);
        mox_pcm_write(&pcm, 0, envelope);
        mox_pcm_write(&pcm, 1, pan);
        mox_pcm_write(&pcm, 2, step & 0xFF);
        mox_pcm_write(&pcm, 3, step >> 8);
        mox_pcm_write(&pcm, 4, loop & 0xFF);
        mox_pcm_write(&pcm, 5, loop >> 8);
        // The start goes last, and because the channel is off it also places the play position at
        // start * 256 bytes.
        mox_pcm_write(&pcm, 6, start);
    }

    // Register 8 is active low, hence the inversion: a mask of 0x01 writes 0xFE. Channels missing
    // from the mask are switched off and rewound.
    void play(uint8_t on_mask) { mox_pcm_write(&pcm, 8, static_cast<uint8_t>(~on_mask)); }

    // Channels on and the output on (bank 0).
    void sound(uint8_t on_mask) {
        play(on_mask);
        // Bit 6 is clear, so this write sets the bank and leaves the selected channel as it was.
        mox_pcm_write(&pcm, 7, 0x80);
    }

    std::array<int32_t, 2> sample() {
        int32_t out[2];
        mox_pcm_generate(&pcm, out);
        return {out[0], out[1]};
    }
};

TEST_F(pcm_fixture, ResetClearsEverythingAndKeepsTheMemory) {
    setup(5, 1, 2, 3, 4, 5);
    play(0xFF);
    mox_pcm_write(&pcm, 7, 0x83);
    mox_pcm_reset(&pcm, wave.data());
    EXPECT_EQ(pcm.memory, wave.data());
    EXPECT_EQ(pcm.enabled, 0);
    EXPECT_EQ(pcm.bank, 0);
    EXPECT_EQ(pcm.channel_select, 0);
    for (const mox_pcm_channel &ch : pcm.channels) {
        EXPECT_EQ(ch.on, 0);
        EXPECT_EQ(ch.address, 0u);
        EXPECT_EQ(ch.step, 0);
        EXPECT_EQ(ch.loop_start, 0);
        EXPECT_EQ(ch.envelope | ch.pan | ch.start, 0);
    }
}

TEST_F(pcm_fixture, ChannelRegistersReachTheSelectedChannel) {
    setup(3, 0xA5, 0x3C, 0x1234, 0x56, 0xBEEF);
    const mox_pcm_channel &ch = pcm.channels[3];
    EXPECT_EQ(ch.envelope, 0xA5);
    EXPECT_EQ(ch.pan, 0x3C);
    EXPECT_EQ(ch.step, 0x1234);
    EXPECT_EQ(ch.loop_start, 0xBEEF);
    EXPECT_EQ(ch.start, 0x56);
    // Positions are fixed point with 11 fraction bits. The start counts 256-byte pages, so 0x56 is
    // byte 0x5600, and the shift is 8 + 11 = 19.
    EXPECT_EQ(ch.address, 0x56u << 19);  // off: the start also moves the position
    for (int n = 0; n < 8; n++) {
        if (n != 3) {
            EXPECT_EQ(pcm.channels[n].envelope, 0) << n;
        }
    }

    // Register numbers past 8 change nothing.
    mox_pcm copy = pcm;
    for (int reg : {9, 10, 15, -1}) mox_pcm_write(&pcm, reg, 0xFF);
    EXPECT_EQ(0, memcmp(&copy, &pcm, sizeof pcm));
}

TEST_F(pcm_fixture, StartWrittenWhilePlayingOnlyMovesTheRestart) {
    setup(0, 0, 0, 0x800, 0x10);
    play(0x01);
    sample();  // output off: nothing advances, but the channel plays
    // 0xC0 turns the output on and selects channel 0 again, so the later write to register 6
    // reaches the playing channel.
    mox_pcm_write(&pcm, 7, 0xC0);
    sample();
    // A step of 0x800 is exactly one byte (1 << 11), so one audible sample moves the position by
    // one byte.
    EXPECT_EQ(pcm.channels[0].address, (0x10u << 19) + 0x800);
    mox_pcm_write(&pcm, 6, 0x20);
    EXPECT_EQ(pcm.channels[0].address, (0x10u << 19) + 0x800);
    EXPECT_EQ(pcm.channels[0].start, 0x20);
    play(0x00);  // switched off: rewound to the new start
    EXPECT_EQ(pcm.channels[0].address, 0x20u << 19);
}

// Bit 7 is the output switch. Bit 6 decides whether the low bits name a channel or a 4 KB bank,
// and the one not addressed keeps its value: 0xC3 picks channel 3 while bank 0x5000 stays.
TEST_F(pcm_fixture, ControlRegisterSelectsChannelOrBank) {
    mox_pcm_write(&pcm, 7, 0x85);
    EXPECT_EQ(pcm.enabled, 1);
    EXPECT_EQ(pcm.bank, 0x5000);
    EXPECT_EQ(pcm.channel_select, 0);
    mox_pcm_write(&pcm, 7, 0xC3);
    EXPECT_EQ(pcm.enabled, 1);
    EXPECT_EQ(pcm.channel_select, 3);
    EXPECT_EQ(pcm.bank, 0x5000);
    mox_pcm_write(&pcm, 7, 0x0F);
    EXPECT_EQ(pcm.enabled, 0);
    EXPECT_EQ(pcm.bank, 0xF000);
    EXPECT_EQ(pcm.channel_select, 3);
}

TEST_F(pcm_fixture, ChannelOnRegisterIsActiveLowAndRewindsStoppedChannels) {
    for (int n = 0; n < 8; n++) {
        setup(n, 0, 0, 0, static_cast<uint8_t>(n + 1));
        // Set directly and after setup, since the start write to a stopped channel would overwrite
        // it.
        pcm.channels[n].address = 0x12345;  // somewhere mid-sample
    }
    mox_pcm_write(&pcm, 8, 0xFE);
    EXPECT_EQ(pcm.channels[0].on, 1);
    EXPECT_EQ(pcm.channels[0].address, 0x12345u);  // switched on: position kept
    for (int n = 1; n < 8; n++) {
        EXPECT_EQ(pcm.channels[n].on, 0) << n;
        EXPECT_EQ(pcm.channels[n].address, uint32_t(n + 1) << 19) << n;
    }
}

// The window is 4 KB at the current bank: bank 3 and offset 0x123 give byte 0x3123. It works with
// the output off, as in all these writes. The last read, in bank 0, finds byte 0x0123 still
// silent.
TEST_F(pcm_fixture, WaveMemoryWindowFollowsTheBank) {
    mox_pcm_write(&pcm, 7, 0x03);
    mox_pcm_memory_write(&pcm, 0x123, 0x42);
    EXPECT_EQ(wave[0x3123], 0x42);
    EXPECT_EQ(mox_pcm_memory_read(&pcm, 0x123), 0x42);
    mox_pcm_write(&pcm, 7, 0x0F);
    mox_pcm_memory_write(&pcm, 0xFFF, 0x17);
    EXPECT_EQ(wave[0xFFFF], 0x17);
    mox_pcm_write(&pcm, 7, 0x00);
    EXPECT_EQ(mox_pcm_memory_read(&pcm, 0x123), 0x80);
}

TEST_F(pcm_fixture, SignMagnitudeSamplesScaledByVolumeAndPan) {
    // Bit 7 set means positive and the low seven bits are the magnitude. The left side uses the
    // low pan nibble, the right side the high one. Each product envelope * pan * magnitude is
    // shifted right by 5, and the mix then loses its low six bits, which rounds towards minus
    // infinity: -1012 becomes -1024, while 1004 becomes 960.
    struct tcase {
        uint8_t byte, envelope, pan;
        int32_t left, right;
    } cases[] = {
        {0xFE, 0xFF, 0xF1, 960, 15040},      // +126: 255*126>>5 = 1004, 3825*126>>5 = 15060
        {0x7F, 0xFF, 0xF1, -1024, -15232},   // -127: -1012 and -15180, rounded down by the mask
        {0x80, 0xFF, 0xFF, 0, 0},            // +0
        {0x00, 0xFF, 0xFF, 0, 0},            // -0
        {0xC0, 0x40, 0x0F, 1920, 0},         // +64, right pan 0
        {0x40, 0x00, 0xFF, 0, 0},            // volume 0
    };
    for (const tcase &c : cases) {
        SetUp();
        wave[0] = c.byte;
        setup(0, c.envelope, c.pan, 0, 0);
        sound(0x01);
        auto out = sample();
        EXPECT_EQ(out[0], c.left) << std::hex << int(c.byte);
        EXPECT_EQ(out[1], c.right) << std::hex << int(c.byte);
    }
}

TEST_F(pcm_fixture, MixIsMaskedThenLimited) {
    struct part {
        uint8_t pan, envelope, byte;
    };
    // The remarks give the sum before masking. Order shows in the fourth case: 9880 + 2 * 15060 =
    // 40000 is limited to 32767, which masking afterwards would have turned into 32704. The third
    // case sums to 32767 exactly and does come out as 32704.
    struct tcase {
        std::vector<part> parts;
        int32_t left;
    } cases[] = {
        {{{0x01, 32, 0x01}}, -64},                                     // -1
        {{{0x0F, 255, 0xFE}, {0x0F, 255, 0xFE}}, 30080},               // 2 x 15060
        {{{0x04, 178, 0x80 | 119}, {0x0F, 255, 0xFE}, {0x0F, 255, 0xFE}}, 32704},  // 32767
        {{{0x0F, 197, 0x80 | 107}, {0x0F, 255, 0xFE}, {0x0F, 255, 0xFE}}, 32767},  // 40000
        {{{0x0F, 255, 0x7F}, {0x0F, 255, 0x7F}, {0x0F, 255, 0x7F}}, -32768},                  // -45540
    };
    for (const tcase &c : cases) {
        SetUp();
        for (size_t n = 0; n < c.parts.size(); n++) {
            // Each part gets its own 256-byte page, matching the start value n passed to setup.
            wave[n << 8] = c.parts[n].byte;
            setup(int(n), c.parts[n].envelope, c.parts[n].pan, 0, uint8_t(n));
        }
        // All eight channels are on; the unused ones have envelope 0 after the reset and add
        // nothing.
        sound(0xFF);
        EXPECT_EQ(sample()[0], c.left) << c.parts.size() << " channels, first byte " << int(c.parts[0].byte);
    }
}

TEST_F(pcm_fixture, DisabledOutputIsSilentAndHoldsThePositions) {
    wave[0] = 0xF0;  // +112: 3825 x 112 >> 5 = 13387
    wave[1] = 0xE0;  // +96: 11475
    setup(0, 0xFF, 0xFF, 0x800, 0);
    play(0x01);
    for (int i = 0; i < 10; i++) EXPECT_EQ(sample(), (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(pcm.channels[0].address, 0u);
    mox_pcm_write(&pcm, 7, 0x80);
    // The first audible sample is still byte 0, so a channel reads its byte before it advances.
    // 13387 masked gives 13376.
    EXPECT_EQ(sample(), (std::array<int32_t, 2>{13376, 13376}));
    EXPECT_EQ(sample(), (std::array<int32_t, 2>{11456, 11456}));
}

TEST_F(pcm_fixture, StepZeroRepeatsOneByte) {
    wave[0x4000] = 0xF0;
    wave[0x4001] = 0x80;
    setup(0, 0xFF, 0x0F, 0, 0x40);
    sound(0x01);
    for (int i = 0; i < 5; i++) EXPECT_EQ(sample()[0], 13376) << i;
}

TEST_F(pcm_fixture, LoopMarkerContinuesAtLoopStartInTheSameSample) {
    // 0x2000: 0x90 0xA0 marker; loop start 0x2001.
    wave[0x2000] = 0x90;  // +16: 3825 x 16 >> 5 = 1912
    wave[0x2001] = 0xA0;  // +32: 3825
    wave[0x2002] = 0xFF;
    setup(0, 0xFF, 0x0F, 0x800, 0x20, 0x2001);
    sound(0x01);
    std::vector<int32_t> got;
    for (int i = 0; i < 5; i++) got.push_back(sample()[0]);
    // Sample 1 plays 0x90. Sample 2 plays 0xA0 and leaves the position on the marker, so every
    // later sample jumps back to 0x2001 and plays 0xA0 again. The marker never costs a sample or
    // sounds as a value.
    EXPECT_EQ(got, (std::vector<int32_t>{1856, 3776, 3776, 3776, 3776}));
    EXPECT_EQ(pcm.channels[0].address, 0x2002u << 11);

    // A fractional position is dropped at the loop.
    SetUp();
    wave[0x2000] = 0x90;
    wave[0x2001] = 0xFF;
    setup(0, 0xFF, 0x0F, 0xC00, 0x20, 0x2000);
    sound(0x01);
    sample();  // plays 0x2000, moves to 0x2001.5
    sample();  // marker: back to exactly 0x2000, plays it, moves to 0x2001.5
    // Had the half byte survived the jump, the position would be 0x2000 + 0.5 + 1.5 = 0x2002.
    EXPECT_EQ(pcm.channels[0].address, (0x2000u << 11) + 0xC00);
}

// When the loop start holds a marker too, the channel parks there and adds nothing, rather than
// searching on. Channel 1 stays at 1856 throughout, so only the parked channel falls silent.
TEST_F(pcm_fixture, MarkerAtLoopStartSilencesUntilRewritten) {
    wave[0x3000] = 0xFF;
    wave[0x0500] = 0xFF;
    setup(0, 0xFF, 0x0F, 0x800, 0x30, 0x0500);
    setup(1, 0xFF, 0x0F, 0x000, 0x31);
    wave[0x3100] = 0x90;  // a second channel that keeps playing
    sound(0x03);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(sample()[0], 1856) << i;
        EXPECT_EQ(pcm.channels[0].address, 0x0500u << 11) << i;
    }
    // Replacing the marker is enough to resume; the channel needs no new switch-on.
    wave[0x0500] = 0xA0;
    // Masking follows the sum: 5737 gives 5696, whereas masking each channel first would give 1856
    // + 3776 = 5632.
    EXPECT_EQ(sample()[0], (1912 + 3825) & ~0x3F);
    EXPECT_EQ(pcm.channels[0].address, (0x0500u << 11) + 0x800);
}

TEST_F(pcm_fixture, PositionWrapsAroundWithoutFault) {
    wave[0xFFFF] = 0x90;
    wave[0x0000] = 0xA0;
    setup(0, 0xFF, 0x0F, 0x800, 0);
    sound(0x01);
    // Written directly because the start register reaches only byte 0xFF00. Adding 0x800 overflows
    // 32 bits to exactly 0, so the next sample reads byte 0.
    pcm.channels[0].address = 0xFFFFF800u;  // byte 0xFFFF of wave memory, last step before 2^32
    EXPECT_EQ(sample()[0], 1856);
    EXPECT_EQ(pcm.channels[0].address, 0u);
    EXPECT_EQ(sample()[0], 3776);

    pcm.channels[0].address = 0x1FFFFu << 11;  // past 64 KB: the byte read wraps at 0x10000
    EXPECT_EQ(sample()[0], 1856);
}

// A square wave in wave memory plays at rate x step / 2048 / period.
TEST_F(pcm_fixture, SquareWavePlaysAtItsPitch) {
    struct tcase {
        int period;     // bytes
        uint16_t step;
    } cases[] = {{100, 0x0B00}, {64, 0x0800}, {37, 0x1C40}};
    for (const tcase &c : cases) {
        SetUp();
        int repeats = 60000 / c.period;
        // 0xC0 is +64 and 0x40 is -64.
        for (int i = 0; i < repeats * c.period; i++) wave[i] = (i % c.period) < c.period / 2 ? 0xC0 : 0x40;
        wave[repeats * c.period] = 0xFF;
        setup(2, 0xC0, 0x5A, c.step, 0x00, 0x0000);
        sound(0x04);
        std::vector<double> left;
        // About one second of sound, which makes the tolerance below, one bin, about 1 Hz.
        for (int i = 0; i < int(PCM_RATE); i++) left.push_back(sample()[0]);
        spectral_peak peak = strongest_frequency(left, PCM_RATE);
        // For period 100 and step 0x0B00 (1.375 bytes per sample) this is 32552.08 * 1.375 / 100,
        // about 447.6 Hz.
        double expected = PCM_RATE * c.step / 2048.0 / c.period;
        EXPECT_NEAR(peak.frequency, expected, peak.bin) << c.period << " bytes, step " << c.step;
    }
}

}  // namespace
