// The sound board's frame output, sound time, slicing arithmetic, FM timers
// and chip catch-up, driven directly through its hooks.
#include "sound/player/tests/sound_board_rig.h"

namespace {

using namespace drav;
using sb_test::SoundBoardTest;

// ---- the frame mix

struct mix_case {
    const char *name;
    std::vector<int32_t> a, b, c;
    size_t pair;                  // pair to look at
    int16_t left, right;
    size_t pairs;                 // pairs in the mix
};

std::vector<int32_t> ramp(size_t pairs, int32_t left_step, int32_t right_step) {
    std::vector<int32_t> v;
    for (size_t i = 0; i < pairs; i++) {
        v.push_back(int32_t(i) * left_step);
        v.push_back(int32_t(i) * right_step);
    }
    return v;
}

std::vector<int32_t> fill(size_t pairs, int32_t left, int32_t right) {
    std::vector<int32_t> v;
    for (size_t i = 0; i < pairs; i++) {
        v.push_back(left);
        v.push_back(right);
    }
    return v;
}

TEST(FrameMix, Cases) {
    const mix_case cases[] = {
        // FM pair 931 of 932 takes PCM pair floor(931 x 543 / 932) = 542.
        {"last pair", fill(932, 0, 0), fill(932, 0, 0), ramp(543, 1, -1), 931, 216, -216, 932},
        {"middle pair", fill(932, 0, 0), fill(932, 0, 0), ramp(543, 1, -1), 500, 116, -116, 932},
        {"first pair", fill(932, 0, 0), fill(932, 0, 0), ramp(543, 1, -1), 0, 0, 0, 932},
        // Without PCM pairs the FM chips alone, 0.3 each.
        {"no pcm", fill(10, 1000, 100), fill(10, -3000, 0), {}, 9, -600, 30, 10},
        {"clamped high", fill(4, 60000, 20000), fill(4, 60000, 20000), {}, 3, 32767, 12000, 4},
        {"clamped low", fill(4, -60000, 0), fill(4, -60000, 0), fill(2, -20000, 0), 3, -32768, 0, 4},
        // Truncation toward zero, on both sides of it.
        {"truncated", fill(2, 1, -1), fill(2, 2, -2), {}, 1, 0, 0, 2},
        {"pcm and fm", fill(2, 100, 0), fill(2, 10, 0), fill(1, 7, -7), 1, 35, -2, 2},
        // The shorter FM frame decides the length.
        {"fm lengths differ", fill(5, 0, 0), fill(3, 0, 0), {}, 2, 0, 0, 3},
    };
    for (const mix_case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> out;
        mix_frame(c.a, c.b, c.c, out);
        ASSERT_EQ(out.size(), 2 * c.pairs);
        EXPECT_EQ(out[2 * c.pair], c.left);
        EXPECT_EQ(out[2 * c.pair + 1], c.right);
    }
}

TEST_F(SoundBoardTest, FrameEndAtClockZeroTakesNothing) {
    ASSERT_EQ(mox_board.clock, 0u);
    drav_end_frame(0);
    size_t count = 99;
    drav_frame_mix(&count);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(drav_frame_samples_hash(), FNV_OFFSET_BASIS);
}

TEST_F(SoundBoardTest, FrameTakesTheDueSamplesAndHashesThem) {
    // FM chip 0 is generated past the frame's end, as a timer firing after
    // the Z80 overshot would do; those pairs wait for the next frame.
    g_fm[0]->catch_up(2000);
    const uint64_t t = 1000;   // 4 FM pairs, 3 PCM pairs
    g_fm[1]->catch_up(t);
    pcm_catch_up(t);
    std::vector<int32_t> expect;
    expect.insert(expect.end(), g_fm_samples[0].data.begin(), g_fm_samples[0].data.begin() + 8);
    expect.insert(expect.end(), g_fm_samples[1].data.begin(), g_fm_samples[1].data.end());
    expect.insert(expect.end(), g_pcm_samples.data.begin(), g_pcm_samples.data.end());
    ASSERT_EQ(g_pcm_samples.data.size(), 6u);

    game_sound_end_frame(t);
    EXPECT_EQ(drav_frame_samples_hash(), fnv1a(FNV_OFFSET_BASIS, expect.data(), expect.size() * 4));
    size_t count = 0;
    const int16_t *mix = game_sound_frame_mix(&count);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(drav_frame_mix(nullptr), mix);
    EXPECT_EQ(g_fm_samples[0].data.size(), 6u);   // pairs 4-6 stay
    EXPECT_EQ(g_fm_samples[0].taken, 4u);
    EXPECT_EQ(game_sound_rate(), 55930);

    drav_end_frame(2000);   // 7 FM pairs due: the three that waited
    drav_frame_mix(&count);
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(g_fm_samples[0].data.empty());
}

TEST_F(SoundBoardTest, StateHashLeavesOutTheZ80sFE00Page) {
    const uint64_t start = drav_state_hash();
    std::vector<uint8_t> all(mox_board.shared_ram, mox_board.shared_ram + 0x1E00);
    all.insert(all.end(), mox_board.shared_ram + 0x1F00, mox_board.shared_ram + 0x2000);
    all.insert(all.end(), mox_board.pcm_ram, mox_board.pcm_ram + 0x10000);
    EXPECT_EQ(start, fnv1a(FNV_OFFSET_BASIS, all.data(), all.size()));

    struct { uint8_t *byte; bool counted; } cases[] = {
        {&mox_board.shared_ram[0x1DFF], true},  {&mox_board.shared_ram[0x1E00], false},
        {&mox_board.shared_ram[0x1EFF], false}, {&mox_board.shared_ram[0x1F00], true},
        {&mox_board.pcm_ram[0xFFFF], true},
    };
    for (auto &c : cases) {
        *c.byte ^= 0x5A;
        EXPECT_EQ(drav_state_hash() != start, c.counted) << (void *)c.byte;
        *c.byte ^= 0x5A;
    }
}

// ---- sound time and the slice cut of a timer

struct cut_case {
    const char *name;
    int32_t clocks;       // FM clocks of the timer
    bool override_time;   // a timer is being fired
    int32_t left_after;   // cycles left in the slice afterwards
};

TEST_F(SoundBoardTest, TimerInsideTheSliceEndsIt) {
    const cut_case cases[] = {
        // 100 FM clocks = 200 board clocks = 100 Z80 cycles.
        {"inside", 100, false, 100},
        {"at the end", 10000, false, 10000},
        {"beyond", 20000, false, 10000},
        {"while firing", 100, true, 10000},
        {"stopped", -1, false, 10000},
    };
    for (const cut_case &c : cases) {
        SCOPED_TRACE(c.name);
        g_time = 5000;
        g_slice_start = 5000;
        g_slice_budget = 12000;
        g_z80->cycles_left = 10000;   // 2000 cycles into the slice
        g_z80->cut_cycles = 0;
        g_running = true;
        if (c.override_time) g_now_override = 7777;
        const uint64_t now = sound_time();
        EXPECT_EQ(now, c.override_time ? 7777u : 5000u + 2 * 2000);
        g_fm[0]->ymfm_set_timer(0, c.clocks);
        EXPECT_EQ(g_z80->cycles_left, c.left_after);
        EXPECT_EQ(g_z80->cut_cycles, 10000 - c.left_after);
        EXPECT_EQ(g_slice_budget, 12000 - (10000 - c.left_after));
        EXPECT_EQ(sound_time(), now);   // the cut does not move the time
        EXPECT_EQ(g_fm[0]->timer_due[0], c.clocks < 0 ? NEVER : now + 2 * uint64_t(c.clocks));
        g_running = false;
        g_now_override = NEVER;
    }
}

// ---- catch-up, busy and timers with the Z80 held

TEST_F(SoundBoardTest, FmWriteCatchesTheChipUpFirst) {
    const struct { uint64_t t, made; } cases[] = {{0, 0}, {575, 2}, {576, 2}, {577, 3}, {2880, 10}};
    for (auto c : cases) {
        on_time_passes(c.t);
        fm_write(0, 0, 0x30);
        EXPECT_EQ(g_fm[0]->samples_made, c.made) << c.t;
        EXPECT_EQ(g_fm[1]->samples_made, 0u);
    }
}

TEST_F(SoundBoardTest, PcmWriteCatchesTheChipUpFirst) {
    // One PCM sample is 494.8 board clocks.
    const struct { uint64_t t, made; } cases[] = {{0, 0}, {1, 1}, {494, 1}, {495, 2}, {6185452800 / 12500 , 1000}};
    for (auto c : cases) {
        on_time_passes(c.t);
        pcm_write(1, 0xFF);
        EXPECT_EQ(g_pcm->samples_made, c.made) << c.t;
        EXPECT_EQ(g_pcm_samples.data.size(), 2 * c.made);
    }
}

TEST_F(SoundBoardTest, BusyLastsTwiceTheChipsClocks) {
    on_time_passes(1000);
    fm_write(0, 0, 0x30);
    fm_write(0, 1, 0x71);   // busy for 192 FM clocks from 1000
    EXPECT_EQ(g_fm[0]->busy_end, 1000u + 384);
    const struct { uint64_t t; bool busy; } cases[] = {{1000, true}, {1383, true}, {1384, false}};
    for (auto c : cases) {
        on_time_passes(c.t);
        EXPECT_EQ((fm_read(0, 0) & 0x80) != 0, c.busy) << c.t;
    }
}

// Timer A of chip 0 loaded with 1000: 24 FM samples, 6912 board clocks.
void start_timer_a(int chip) {
    const uint8_t writes[][2] = {{0x24, 0xFA}, {0x25, 0x00}, {0x27, 0x15}};
    for (auto &w : writes) {
        fm_write(chip, 0, w[0]);
        fm_write(chip, 1, w[1]);
    }
}

TEST_F(SoundBoardTest, HeldZ80TimersStillFireAndInterrupt) {
    on_time_passes(100);
    start_timer_a(0);
    EXPECT_EQ(g_fm[0]->timer_due[0], 100u + 6912);
    EXPECT_EQ(fm_read(0, 0) & 1, 0);

    const uint64_t t = 100 + 3 * 6912 + 5;
    on_time_passes(t);
    EXPECT_EQ(g_time, t);
    EXPECT_EQ(drav_z80_cycles(), 0u);
    EXPECT_EQ(g_fm[0]->timer_due[0], 100u + 4 * 6912);   // re-armed from each due time
    EXPECT_EQ(fm_read(0, 0) & 1, 1);
    EXPECT_EQ(g_fm[0]->samples_made, (100u + 3 * 6912 + 287) / 288);
    // The flag reached the sound interrupt controller: slot 0 pending, vector 0.
    EXPECT_EQ(mox_board.sound_irq_pending & 1, 1);
    EXPECT_EQ(g_vector, 0);
    EXPECT_EQ(g_z80->irq_state, 1);
}

// Records every re-arm made while a timer is being fired.
struct fired {
    int chip, timer;
    uint64_t at;
    bool operator==(const fired &) const = default;
};
std::vector<fired> g_fired;

class spy_chip : public fm_chip {
public:
    explicit spy_chip(int i) : fm_chip(i) { chip.reset(); }
    void ymfm_set_timer(uint32_t tnum, int32_t clocks) override {
        if (g_now_override != NEVER) g_fired.push_back({index, int(tnum), g_now_override});
        fm_chip::ymfm_set_timer(tnum, clocks);
    }
};

TEST_F(SoundBoardTest, TimersFireInOrderOfDueTime) {
    g_fm[0] = std::make_unique<spy_chip>(0);
    g_fm[1] = std::make_unique<spy_chip>(1);
    g_fired.clear();
    g_fm[0]->timer_due[0] = 2000;
    g_fm[0]->timer_due[1] = 1000;
    g_fm[1]->timer_due[0] = 1000;
    g_fm[1]->timer_due[1] = 2000;
    fire_timers(1999);
    // Equal times: chip 0 before chip 1.
    EXPECT_EQ(g_fired, (std::vector<fired>{{0, 1, 1000}, {1, 0, 1000}}));
    fire_timers(2000);
    EXPECT_EQ(g_fired.size(), 4u);
    EXPECT_EQ(g_fired[2], (fired{0, 0, 2000}));
    EXPECT_EQ(g_fired[3], (fired{1, 1, 2000}));

    // Both timers of one chip at once: A first.
    g_fired.clear();
    g_fm[1]->timer_due[0] = g_fm[1]->timer_due[1] = 3000;
    fire_timers(3000);
    EXPECT_EQ(g_fired, (std::vector<fired>{{1, 0, 3000}, {1, 1, 3000}}));
    EXPECT_EQ(g_fm[1]->samples_made, (3000u + 287) / 288);
}

TEST_F(SoundBoardTest, TimePassesNotBeyondTheZ80DoesNothing) {
    ASSERT_TRUE(sb_test::load_program("sb_reset_count"));
    release();
    on_time_passes(5001);
    const uint64_t time = g_time, cycles = drav_z80_cycles();
    EXPECT_GE(time, 5001u);
    EXPECT_EQ(cycles * 2, time);
    for (uint64_t t : {uint64_t(4000), time}) {
        on_time_passes(t);
        EXPECT_EQ(g_time, time);
        EXPECT_EQ(drav_z80_cycles(), cycles);
    }
}

TEST_F(SoundBoardTest, LongStretchOfBoardTimeRunsInSeveralSlices) {
    // With the wait line held the Z80 uses its whole budget at once, so a
    // stretch far beyond a 32-bit budget costs only a few slices.
    g_z80->execute_set_input(z80_device::INPUT_LINE_WAIT, 1);
    release();
    const uint64_t until = (uint64_t(1) << 33) + 3;
    on_time_passes(until);
    EXPECT_EQ(g_time, until + 1);   // the last slice's half cycle counts whole
    EXPECT_EQ(drav_z80_cycles(), until / 2 + 1);
}

}  // namespace
