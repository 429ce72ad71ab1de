// The sound board as tundra_headless drives it: attached before power-on,
// brought to board time by the board's clock, released through main I/O
// register 14, fed sound codes through the shared RAM, and its frame ended
// and hashed at every sprite-list step.
#include <algorithm>
#include <cinttypes>
#include <string>
#include <vector>

#include "sound/headless/tests/sound_fixture.h"
#include "sound/headless/tests/frequency_peak.h"

using namespace sound_test;

namespace {

std::vector<std::string> &hash_lines() {
    static std::vector<std::string> l;
    return l;
}

void on_sprites_due(bool, bool) {
    mox_board.hooks.hook_time_passes(mox_board.clock);
    sound_chips_end_frame(mox_board.clock);
    const uint64_t state = sound_board_state_hash();
    char line[64];
    std::snprintf(line, sizeof line, "%" PRIu64 " %016" PRIx64 " %016" PRIx64, mox_board.frame,
                  sound_chips_frame_hash(), state);
    hash_lines().push_back(line);
}

struct SoundBoard : SoundBoardTest {
    void SetUp() override {
        SoundBoardTest::SetUp();
        hash_lines().clear();
        mox_board.hooks.hook_sprites_due = on_sprites_due;
    }
    // Runs the board in steps of `step` clocks (8: one guest instruction)
    // up to frame `frame`.
    static void run_to_frame(uint64_t frame, uint64_t step = 8) {
        while (mox_board.frame < frame) mox_advance_to(mox_board.clock + step);
    }
    static uint64_t frame_hash_of(const std::string &line) {
        return std::stoull(line.substr(line.find(' ') + 1, 16), nullptr, 16);
    }
    static uint64_t state_hash_of(const std::string &line) { return std::stoull(line.substr(line.rfind(' ') + 1), nullptr, 16); }
};

TEST_F(SoundBoard, HeldReleasedFedAndHashedFrameByFrame) {
    run_to_frame(2);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(z80.clock, mox_board.clock);
    release();
    run_to_frame(4);
    // The reset entry ran at the first catch-up after the release.
    ASSERT_GE(fm_registers(writes()).size(), 46u * 2 + 36 * 2 + 1);
    EXPECT_EQ(fm_registers(writes())[0], (fm_reg{0, rom.image[0x0BA5], rom.image[0x0BA6]}));
    EXPECT_EQ(ram(0xE001), 0x80);

    mox_write8(0x700000, SYNTH_MUSIC);  // as the game's vertical-blank handler does
    run_to_frame(8);
    EXPECT_EQ(ram(0xE081), 0x05);           // music priority of the started sound
    EXPECT_EQ(ram(0xE700) & 0x80, 0x80);   // its page runs
    EXPECT_EQ(ram(0xE000), 0x80);
    // Its note keyed on, after the music stop's FM initialisation.
    const std::vector<fm_reg> regs = fm_registers(writes());
    EXPECT_NE(std::find(regs.begin(), regs.end(), fm_reg{0, 0x28, 0xF0}), regs.end());

    ASSERT_EQ(hash_lines().size(), 8u);
    for (size_t f = 0; f < 8; f++) {
        EXPECT_EQ(hash_lines()[f].substr(0, 2), std::to_string(f) + " ");
        EXPECT_EQ(hash_lines()[f].size(), 2 + 16 + 1 + 16u);
        EXPECT_NE(frame_hash_of(hash_lines()[f]), FNV_OFFSET_BASIS);
    }
    // The sound state changes only once the program runs.
    EXPECT_EQ(state_hash_of(hash_lines()[0]), state_hash_of(hash_lines()[1]));
    EXPECT_NE(state_hash_of(hash_lines()[2]), state_hash_of(hash_lines()[1]));
    EXPECT_NE(state_hash_of(hash_lines()[4]), state_hash_of(hash_lines()[3]));
    // The sound CPU is never behind the board at a frame end.
    EXPECT_GE(z80.clock, mox_board.clock - 805);
}

TEST_F(SoundBoard, SameRunSameHashes) {
    release();
    run_to_frame(3);
    mox_write8(0x700000, SYNTH_MUSIC);
    run_to_frame(6);
    const std::vector<std::string> first = hash_lines();
    SetUp();
    release();
    run_to_frame(3);
    mox_write8(0x700000, SYNTH_MUSIC);
    run_to_frame(6);
    EXPECT_EQ(hash_lines(), first);
}

// A run of the kind the game makes: the sound CPU held, then released, sound
// codes, level bytes and reads of the shared RAM at odd moments, the main
// timers running, sound interrupts raised from the main side, a hold and a
// release in mid-run. Every move is one guest instruction, made by `step`.
std::vector<std::string> busy_run(void (*step)()) {
    std::vector<std::string> reads;
    auto note = [&](const char *what, unsigned v) { reads.push_back(std::string(what) + std::to_string(v)); };
    auto run_to = [&](uint64_t frame, uint64_t clocks_in) {
        const uint64_t at = mox_frame_start(frame) + clocks_in;
        while (mox_board.clock < at) step();
    };
    run_to(0, 20000);
    mox_write8(0xD00008, 0x40);  // timer 0, 64 x 2048 clocks, restarted below
    SoundBoardTest::release();
    const uint8_t codes[] = {SYNTH_MUSIC, 0x80, SYNTH_FM_EFFECT, 0x30, SYNTH_PCM_EFFECT, 0x00, SYNTH_MUSIC};
    for (uint64_t f = 1; f < 40; f++) {
        run_to(f, 3000 + 7919 * f % 200000);
        if (f % 5 == 1) mox_write8(0x700000, codes[(f / 5) % sizeof codes]);
        if (f % 3 == 0) note("queue ", mox_read8(0x700000));
        if (f % 4 == 2) mox_write16(0x7000F0, uint16_t(f * 0x0101));
        if (f % 6 == 3) mox_write8(0xD0000C, 1);  // the sound interrupt from the main side
        if (f % 2 == 0) mox_write8(0xD00008, uint8_t(0x10 + f));
        run_to(f, 230000);
        note("page ", mox_read16(0x700700));
        if (f == 20) SoundBoardTest::hold();
        if (f == 22) SoundBoardTest::release();
    }
    run_to(40, 900);
    return reads;
}

void tick_step() { mox_tick(8); }
void move_step() { mox_advance_to(mox_board.clock + 8); }

// The guest tick calls the sound side only when something needs it; the
// hash lines and everything the main CPU reads are those of a call before
// every move.
TEST_F(SoundBoard, SoundFollowsOnlyWhenNeededWithTheSameHashes) {
    const std::vector<std::string> lazy_reads = busy_run(tick_step);
    const std::vector<std::string> lazy = hash_lines();
    const std::vector<chip_write> lazy_writes = writes();
    ASSERT_EQ(lazy.size(), 40u);
    SetUp();
    const std::vector<std::string> every_reads = busy_run(move_step);
    EXPECT_EQ(hash_lines(), lazy);
    EXPECT_EQ(every_reads, lazy_reads);
    EXPECT_TRUE(writes() == lazy_writes);  // every chip write at the same sound time
    EXPECT_GT(lazy_writes.size(), 1000u);
    // The frames differ from one another: the run did make sound.
    EXPECT_NE(frame_hash_of(lazy[30]), frame_hash_of(lazy[10]));
}

// Samples of FM chip 0 and the PCM chip (left) by board frame.
std::vector<std::vector<double>> &fm_frames() {
    static std::vector<std::vector<double>> f;
    return f;
}
std::vector<std::vector<double>> &pcm_frames() {
    static std::vector<std::vector<double>> f;
    return f;
}

void collect_frame(bool erase, bool draw) {
    on_sprites_due(erase, draw);
    for (int chip : {0, 2}) {
        uint64_t pairs = 0;
        const int32_t *samples = sound_chips_frame_samples(chip, &pairs);
        std::vector<double> left;
        for (uint64_t i = 0; i < pairs; i++) left.push_back(samples[2 * i]);
        (chip == 0 ? fm_frames() : pcm_frames()).push_back(left);
    }
}

std::vector<double> joined(const std::vector<std::vector<double>> &frames, size_t first, size_t last) {
    std::vector<double> out;
    for (size_t f = first; f <= last; f++) out.insert(out.end(), frames[f].begin(), frames[f].end());
    return out;
}

double peak(const std::vector<double> &signal) {
    double m = 0;
    for (double v : signal) m = std::max(m, std::abs(v));
    return m;
}

TEST_F(SoundBoard, MusicAndEffectsSoundAtTheirPitches) {
    fm_frames().clear();
    pcm_frames().clear();
    mox_board.hooks.hook_sprites_due = collect_frame;
    release();
    // After the silence code that the ninth pass takes, the game's codes:
    // music, then an FM effect and a PCM effect one frame apart.
    run_to_frame(12, 64);
    mox_write8(0x700000, SYNTH_MUSIC);
    run_to_frame(40, 64);
    mox_write8(0x700000, SYNTH_FM_EFFECT);
    run_to_frame(41, 64);
    mox_write8(0x700000, SYNTH_PCM_EFFECT);
    run_to_frame(76, 64);
    ASSERT_EQ(fm_frames().size(), 76u);

    constexpr double FM_RATE = 8053975.0 / 144, PCM_RATE = 12500000.0 / 384;
    EXPECT_EQ(peak(joined(fm_frames(), 1, 10)), 0);
    const std::vector<double> music = joined(fm_frames(), 20, 38);
    EXPECT_GT(peak(music), 1000);
    const spectral_peak m = strongest_frequency(music, FM_RATE);
    EXPECT_NEAR(m.frequency, synth_note_hz(SYNTH_MUSIC_NOTE - 1), m.bin);

    const std::vector<double> effect = joined(fm_frames(), 45, 75);
    const spectral_peak e = strongest_frequency(effect, FM_RATE);
    EXPECT_NEAR(e.frequency, synth_note_hz(SYNTH_EFFECT_NOTE - 1), e.bin);

    EXPECT_EQ(peak(joined(pcm_frames(), 20, 38)), 0);
    const std::vector<double> pcm = joined(pcm_frames(), 45, 75);
    EXPECT_GT(peak(pcm), 1000);
    const spectral_peak p = strongest_frequency(pcm, PCM_RATE);
    EXPECT_NEAR(p.frequency, PCM_RATE / 32, p.bin);  // one sine period per 32 bytes
}

}  // namespace
