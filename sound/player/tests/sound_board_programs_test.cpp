// Small Z80 programs in a synthetic sound ROM, run by the sound board as the
// board's clock moves: timer A polled and as an interrupt, PCM key-on, the
// reset line, and the write log's lines.
#include "sound/player/tests/sound_board_rig.h"

namespace {

using namespace drav;
using sb_test::logged;
using sb_test::SoundBoardTest;

constexpr uint64_t PERIOD = 6912;   // timer A = 1000: 24 FM samples
// From a timer's due time to the program's flag reset: one poll loop or
// HALT cycle with the interrupt entry, then the handler's few instructions,
// in board clocks.
constexpr uint64_t REACTION = 220;

std::vector<logged> flag_resets(const std::vector<logged> &log) {
    std::vector<logged> out;
    for (const logged &l : log)
        if (l.chip == "fm0" && l.where == 1 && l.value == 0x15) out.push_back(l);
    return out;
}

// The timer is loaded by the first 0x15 write; every later one answers a
// period within REACTION of its due time.
void expect_periods_answered(const std::vector<logged> &log, size_t periods) {
    const std::vector<logged> resets = flag_resets(log);
    ASSERT_EQ(resets.size(), periods + 1);
    const uint64_t loaded = resets[0].time;
    for (size_t k = 1; k < resets.size(); k++) {
        const uint64_t due = loaded + k * PERIOD;
        EXPECT_GE(resets[k].time, due) << k;
        EXPECT_LE(resets[k].time, due + REACTION) << k;
    }
}

TEST_F(SoundBoardTest, TimerAPolledAnswersEveryPeriodWhateverTheSteps) {
    ASSERT_TRUE(sb_test::load_program("sb_timer_poll"));
    const uint64_t end = 6 * PERIOD;
    std::string first;
    // Steps of one guest instruction, of odd lengths, and one for the lot:
    // the slices end at the timers, so the log is the same.
    for (uint64_t step : {uint64_t(8), uint64_t(997), end}) {
        SCOPED_TRACE(step);
        SetUp();
        start_log();
        release();
        run_to(end, step);
        const std::string text = log_text();
        expect_periods_answered(sb_test::parse_log(text), 5);
        EXPECT_EQ(mox_board.shared_ram[0x100], 5);
        EXPECT_EQ(drav_z80_cycles() * 2, g_time);   // cut cycles are not counted
        if (first.empty())
            first = text;
        else
            EXPECT_EQ(text, first);
        TearDown();
        log_file = nullptr;
    }
}

TEST_F(SoundBoardTest, TimerAFlagReachesTheZ80AsAnInterrupt) {
    ASSERT_TRUE(sb_test::load_program("sb_timer_irq"));
    start_log();
    release();
    run_to(6 * PERIOD, 8);
    expect_periods_answered(sb_test::parse_log(log_text()), 5);
    EXPECT_EQ(mox_board.shared_ram[0x101], 5);
    EXPECT_EQ(mox_board.shared_ram[0x102], 0) << "entered through the wrong vector";
    EXPECT_EQ(g_vector, 0);   // line released by the last flag reset
    EXPECT_EQ(g_z80->irq_state, 0);
}

TEST_F(SoundBoardTest, PcmKeyOnGivesSamples) {
    ASSERT_TRUE(sb_test::load_program("sb_pcm_keyon"));
    release();
    run_to(40000, 8);
    drav_end_frame(mox_board.clock);

    const uint8_t wave_start[] = {0x90, 0xA0, 0xC0, 0xF0};
    EXPECT_EQ(0, std::memcmp(mox_board.pcm_ram, wave_start, sizeof wave_start));
    EXPECT_EQ(g_pcm->channels[0].on, 1);
    size_t count = 0;
    const int16_t *mix = drav_frame_mix(&count);
    ASSERT_EQ(count, (40000u + 287) / 288);
    int high = 0, low = 0;
    for (size_t i = 0; i < 2 * count; i++) {
        high = std::max<int>(high, mix[i]);
        low = std::min<int>(low, mix[i]);
    }
    // Magnitude 0x70 at full volume and pan, 10 bits, x 0.4.
    EXPECT_EQ(high, 5350);
    EXPECT_EQ(low, -5376);   // the 10-bit cut rounds down
    EXPECT_EQ(mix[0], 0);   // before the key-on
}

TEST_F(SoundBoardTest, ResetLineHoldsAndRestartsTheZ80) {
    ASSERT_TRUE(sb_test::load_program("sb_reset_count"));
    run_to(20000, 8);
    EXPECT_EQ(drav_z80_cycles(), 0u);
    EXPECT_EQ(g_time, 20000u);

    release();
    run_to(40000, 8);
    const uint16_t counted = shared16(0x100);
    EXPECT_GT(counted, 100);
    EXPECT_EQ(drav_z80_cycles(), (g_time - 20000) / 2);

    hold();   // reset now, not at the release
    EXPECT_EQ(g_z80->pc, 0);
    EXPECT_EQ(g_z80->resume_point, z80_device::BOUNDARY);
    const uint64_t cycles = drav_z80_cycles();
    run_to(60000, 8);
    EXPECT_EQ(shared16(0x100), counted);
    EXPECT_EQ(drav_z80_cycles(), cycles);
    EXPECT_EQ(g_time, 60000u);

    release();   // from the reset state, the same span counts the same
    run_to(80000, 8);
    EXPECT_EQ(shared16(0x100), counted);
    EXPECT_EQ(drav_z80_cycles(), cycles + (g_time - 60000) / 2);
}

TEST_F(SoundBoardTest, WriteLogLines) {
    ASSERT_TRUE(sb_test::load_program("sb_write_log"));
    start_log();
    release();
    on_time_passes(1000);
    EXPECT_EQ(log_text(),
              "28 fm0 0 2B\n"
              "64 fm0 1 80\n"
              "100 fm1 2 40\n"
              "128 pcm 7 40\n"
              "154 pcm_memory 123 40\n");
    drav_log_writes(nullptr);
    fm_write(0, 0, 0x22);
    EXPECT_EQ(sb_test::parse_log(log_text()).size(), 5u);
}

}  // namespace

namespace {

// A busy run of the tones program as the player makes it: every move one
// guest instruction made by `step`, the frame ended at each sprite-list step
// by the front end's hook, the main side reading the program's count, raising
// the sound interrupt and holding and releasing the Z80 in mid-run.
struct busy_result {
    std::vector<std::string> frames;  // per frame: samples hash, state hash, main-side reads
    std::string log;
};

void end_frame_hook(bool, bool) {
    drav_end_frame(mox_board.clock);
}

busy_result busy_run(void (*step)()) {
    busy_result r;
    mox_board.hooks.hook_sprites_due = end_frame_hook;
    mox_write8(0xC0001C, 0x04);  // the Z80 released
    auto run_to = [&](uint64_t t) {
        while (mox_board.clock < t) step();
    };
    for (uint64_t f = 0; f < 24; f++) {
        const uint64_t start = mox_frame_start(f);
        run_to(start + 9000 + 7919 * f % 150000);
        const unsigned count = mox_read16(0x700100);
        if (f % 3 == 1) mox_write8(0xD0000E, 1);
        if (f == 9) mox_write8(0xC0001C, 0x00);
        if (f == 11) mox_write8(0xC0001C, 0x04);
        run_to(mox_frame_start(f + 1) + 806);  // past the sprite-list step of frame f
        char line[96];
        std::snprintf(line, sizeof line, "%016llx %016llx %u", (unsigned long long)drav_frame_samples_hash(),
                      (unsigned long long)drav_state_hash(), count);
        r.frames.push_back(line);
    }
    return r;
}

void tick_step() { mox_tick(8); }
void move_step() { mox_advance_to(mox_board.clock + 8); }

}  // namespace

// The guest tick hands the sound board its time only when something needs
// it; frame hashes, what the main side reads and the write log are those of
// a call before every move.
TEST_F(SoundBoardTest, SoundFollowsOnlyWhenNeededWithTheSameOutput) {
    ASSERT_TRUE(sb_test::load_program("sb_tones"));
    start_log();
    busy_result lazy = busy_run(tick_step);
    lazy.log = log_text();
    TearDown();
    log_file = nullptr;
    SetUp();
    start_log();
    busy_result every = busy_run(move_step);
    every.log = log_text();
    EXPECT_EQ(every.frames, lazy.frames);
    EXPECT_EQ(every.log, lazy.log);
    EXPECT_GT(sb_test::parse_log(lazy.log).size(), 200u);
    EXPECT_NE(lazy.frames[20].substr(0, 16), lazy.frames[5].substr(0, 16));
}
