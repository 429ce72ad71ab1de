// The chips joined to board time: catch-up, timer expiry order, busy time,
// frames, the two hashes and the bound on the sample buffers.
#include <vector>

#include "sound/headless/tests/sound_fixture.h"

using namespace sound_test;

namespace {

using SoundChips = SoundBoardTest;

void fm_reg(int chip, int reg, uint8_t value) {
    const uint8_t port = static_cast<uint8_t>(chip ? 0x90 : 0x80);
    mox_z80_out(port, static_cast<uint8_t>(reg));
    mox_z80_out(port + 1, value);
}

// Timer A value 128 and timer B value 200 both run 896 samples.
constexpr uint64_t TIMER_DUE = 896 * 288;

// Timer A counts 1024 - 128 = 896 samples and timer B (256 - 200) x 16 = 896. The 10-bit A value
// is split into its upper eight bits (128 >> 2 = 32) and its lower two (0). Control comes last
// because it starts the timers from the values loaded before it: 0x05 runs A with its flag
// enabled, 0x0A does so for B, 0x0F for both.
void load_timers(int chip, uint8_t control) {
    fm_reg(chip, 0x24, 128 >> 2);
    fm_reg(chip, 0x25, 0);
    fm_reg(chip, 0x26, 200);
    fm_reg(chip, 0x27, control);
}

// Feeds each value in as four bytes, lowest first, so the result does not depend on the host's
// byte order. Passing the returned hash back in chains several chips into one hash.
uint64_t hash_values(uint64_t h, const int32_t *values, uint64_t count) {
    for (uint64_t i = 0; i < count; i++) {
        const uint32_t v = static_cast<uint32_t>(values[i]);
        const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        h = fnv1a(h, bytes, 4);
    }
    return h;
}

TEST_F(SoundChips, WritesCatchUpOnceAndTakeEffectFromTheNextSample) {
    mox_board.sound_now = 1000;
    fm_reg(0, 0x2A, 0xC0);
    EXPECT_EQ(sound.fm[0].samples_made, 4u);  // ceil(1000 / 288)
    fm_reg(0, 0x2B, 0x80);                    // the DAC on, at the same time
    EXPECT_EQ(sound.fm[0].samples_made, 4u);
    EXPECT_EQ(sound.fm[1].samples_made, 0u);

    // The catch-up to 5000 makes ceil(5000 / 288) = 18 samples with the old DAC value, so the 0x80
    // written here can only be heard from sample 18 on.
    mox_board.sound_now = 5000;  // a write ahead of the frame end
    fm_reg(0, 0x2A, 0x80);
    sound_chips_end_frame(2000);
    uint64_t pairs = 0;
    const int32_t *fm0 = sound_chips_frame_samples(0, &pairs);
    ASSERT_EQ(pairs, 7u);
    // Samples 0 to 3 were made before the DAC was switched on. Samples 4 to 6 carry 0xC0, which
    // lies off the DAC's midpoint of 0x80 and so is not silent.
    for (int i = 0; i < 4; i++) EXPECT_EQ(fm0[2 * i], 0) << i;
    for (int i = 4; i < 7; i++) EXPECT_NE(fm0[2 * i], 0) << i;
    sound_chips_frame_samples(1, &pairs);
    EXPECT_EQ(pairs, 7u);
    sound_chips_frame_samples(2, &pairs);
    EXPECT_EQ(pairs, 5u);  // ceil(2000 x 12,500,000 / 6,185,452,800)
    // The samples made ahead wait for the next frame.
    EXPECT_EQ(sound.fm[0].samples_made, 18u);
    EXPECT_EQ(sound.fm[0].buffer.taken, 7u);
    // The count is in single values, left and right, while taken and samples_made are in pairs: 18
    // - 7 = 11 pairs are 22 values.
    EXPECT_EQ(sound.fm[0].buffer.count, 2u * 11);

    uint64_t h = FNV_OFFSET_BASIS;
    for (int chip = 0; chip < 3; chip++) {
        const int32_t *s = sound_chips_frame_samples(chip, &pairs);
        h = hash_values(h, s, 2 * pairs);
    }
    EXPECT_EQ(sound_chips_frame_hash(), h);

    // Board time 3000 needs ceil(3000 / 288) = 11 samples, fewer than the 18 already made, so this
    // frame is served from the held ones.
    sound_chips_end_frame(3000);
    sound_chips_frame_samples(0, &pairs);
    EXPECT_EQ(pairs, 11u - 7u);
}

TEST_F(SoundChips, AFrameWithoutNewSamplesHashesToTheOffsetBasis) {
    sound_chips_end_frame(100000);
    EXPECT_NE(sound_chips_frame_hash(), FNV_OFFSET_BASIS);
    // The same end time again leaves no samples to take, so nothing is fed into the hash and it
    // keeps its starting value.
    sound_chips_end_frame(100000);
    EXPECT_EQ(sound_chips_frame_hash(), FNV_OFFSET_BASIS);
    for (int chip = 0; chip < 3; chip++) {
        // Starts at 1 so that the zero checked below must have been written by the call.
        uint64_t pairs = 1;
        sound_chips_frame_samples(chip, &pairs);
        EXPECT_EQ(pairs, 0u);
    }
}

// The order of expiries, seen at the moment chip 0 raises its interrupt.
struct expiry_seen {
    uint8_t chip0_status, chip1_status;
    uint64_t chip0_made, chip1_made;
};
std::vector<expiry_seen> &seen() {
    static std::vector<expiry_seen> s;
    return s;
}

// Call this after SetUp, which clears the hooks. The hook is a plain function pointer, so the
// lambda cannot capture and records through the static list instead. Only rising calls are noted.
void watch_interrupt() {
    seen().clear();
    mox_board.hooks.hook_sound_irq = [](bool asserted, uint8_t) {
        if (asserted)
            seen().push_back({sound.fm[0].state.status, sound.fm[1].state.status, sound.fm[0].samples_made,
                              sound.fm[1].samples_made});
    };
}

TEST_F(SoundChips, TimersExpireInOrderOfDueTimeChip0First) {
    watch_interrupt();
    mox_board.sound_now = 0;
    // Chip 1 is loaded first, so chip 0 expiring first cannot come from the order of loading.
    load_timers(1, 0x05);  // chip 1: timer A
    load_timers(0, 0x0A);  // chip 0: timer B, the same due time
    EXPECT_EQ(sound.fm[0].timer_due[1], TIMER_DUE);
    EXPECT_EQ(sound.fm[1].timer_due[0], TIMER_DUE);
    sound_chips_timers_due(TIMER_DUE - 1);
    EXPECT_TRUE(seen().empty());
    sound_chips_timers_due(TIMER_DUE + 5000);
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].chip1_status, 0);  // chip 1 had not expired yet
    // Chip 0 is caught up to the due time, not to the time of the call, which would have given 914
    // samples.
    EXPECT_EQ(seen()[0].chip0_made, 896u);
    EXPECT_EQ(seen()[0].chip1_made, 0u);
    EXPECT_EQ(sound.fm[1].state.status & 1, 1);
    EXPECT_EQ(sound.fm[1].samples_made, 896u);
    // Re-armed from the due time.
    EXPECT_EQ(sound.fm[0].timer_due[1], 2 * TIMER_DUE);
    EXPECT_EQ(sound.fm[1].timer_due[0], 2 * TIMER_DUE);
}

TEST_F(SoundChips, TimerABeforeTimerBOfOneChip) {
    watch_interrupt();
    mox_board.sound_now = 0;
    load_timers(0, 0x0F);
    sound_chips_timers_due(TIMER_DUE);
    ASSERT_EQ(seen().size(), 1u);
    // Timer A's flag stands alone when the interrupt is raised. Timer B then adds bit 1, giving
    // 0x03, without a second rising call.
    EXPECT_EQ(seen()[0].chip0_status, 0x01);
    EXPECT_EQ(sound.fm[0].state.status, 0x03);
}

TEST_F(SoundChips, ATimerNoticedAfterAFrameEndKeepsItsDueTime) {
    mox_board.sound_now = 0;
    load_timers(0, 0x05);
    sound_chips_end_frame(TIMER_DUE + 20000);
    // The frame end has already made 966 samples, past the timer's 896, yet it does not expire the
    // timer. The late expiry must neither add samples nor shift the next due time.
    const uint64_t made = sound.fm[0].samples_made;
    EXPECT_EQ(mox_z80_in(0x80) & 1, 0);
    sound_chips_timers_due(TIMER_DUE + 30000);
    EXPECT_EQ(mox_z80_in(0x80) & 1, 1);
    EXPECT_EQ(sound.fm[0].samples_made, made);
    EXPECT_EQ(sound.fm[0].timer_due[0], 2 * TIMER_DUE);
}

TEST_F(SoundChips, BusyUntilTheEndOfTheWriteTime) {
    mox_board.sound_now = 1000;
    fm_reg(0, 0x30, 0x01);
    // The busy time is 384 clocks with its end excluded: still busy at 1383, free at 1384.
    mox_board.sound_now = 1000 + 2 * 192 - 1;
    EXPECT_EQ(mox_z80_in(0x80) & 0x80, 0x80);
    mox_board.sound_now = 1000 + 2 * 192;
    EXPECT_EQ(mox_z80_in(0x80) & 0x80, 0);
}

TEST_F(SoundChips, StateHashLeavesOutTheStackPage) {
    const uint64_t h = sound_board_state_hash();
    // These two flips are left in place, since the expected hash at the end skips the same 256
    // bytes. The flips outside that page are undone so that each is compared with the same h.
    mox_board.shared_ram[0x1E00] ^= 1;
    mox_board.shared_ram[0x1EFF] ^= 1;
    EXPECT_EQ(sound_board_state_hash(), h);
    for (int offset : {0x0000, 0x1DFF, 0x1F00, 0x1FFF}) {
        mox_board.shared_ram[offset] ^= 1;
        EXPECT_NE(sound_board_state_hash(), h) << std::hex << offset;
        mox_board.shared_ram[offset] ^= 1;
    }
    mox_board.pcm_ram[0xFFFF] ^= 1;
    EXPECT_NE(sound_board_state_hash(), h);
    mox_board.pcm_ram[0xFFFF] ^= 1;
    uint64_t expected = fnv1a(FNV_OFFSET_BASIS, mox_board.shared_ram, 0x1E00);
    expected = fnv1a(expected, mox_board.shared_ram + 0x1F00, 0x100);
    EXPECT_EQ(sound_board_state_hash(), fnv1a(expected, mox_board.pcm_ram, 0x10000));
}

// The running program's chips after `frames` board frames, with or without
// a sound frame taken at every sprite-list step; the music starts at frame 2.
struct run_result {
    std::vector<uint64_t> frame_hashes;
    // Single values left in the three sample buffers, counted before the closing frame end takes
    // them.
    uint64_t held_values;
    uint64_t fm_made, pcm_made, state_hash;
    std::vector<uint8_t> fm_regs;
    std::vector<uint32_t> fm_phases;
};

bool taking_frames = false;
// Points into the result of the current run_frames call, and is set anew for each run because the
// hook cannot capture it.
std::vector<uint64_t> *frame_hashes = nullptr;

run_result run_frames(int frames, bool take) {
    taking_frames = take;
    run_result r{};
    frame_hashes = &r.frame_hashes;
    mox_board.hooks.hook_sprites_due = [](bool, bool) {
        if (!taking_frames) return;
        // The sound program must reach the frame end before the samples are taken, so that its
        // chip writes up to then are heard in this frame.
        mox_board.hooks.hook_time_passes(mox_board.clock);
        sound_chips_end_frame(mox_board.clock);
        frame_hashes->push_back(sound_chips_frame_hash());
    };
    SoundBoardTest::release();
    while (mox_board.frame < uint64_t(frames)) {
        mox_advance_to(mox_board.clock + 256);
        // The slot reads 0 until the reset entry fills the queue with 0x80, so waiting for 0x80
        // keeps the code from being wiped. During frame 2 the code is put in again whenever the
        // slot is back at 0x80.
        if (mox_board.frame == 2 && mox_board.shared_ram[0] == 0x80) mox_board.shared_ram[0] = SYNTH_MUSIC;
    }
    r.held_values = sound.fm[0].buffer.count + sound.fm[1].buffer.count + sound.pcm_buffer.count;
    // Nothing is dropped while frames are taken: every sample made is in a
    // frame or still held.
    if (take) {
        EXPECT_EQ(sound.fm[0].buffer.taken + sound.fm[0].buffer.count / 2, sound.fm[0].samples_made);
    }
    // Both runs brought to the same time, to compare the chips.
    sound_chips_end_frame(mox_board.clock);
    r.fm_made = sound.fm[0].samples_made;
    r.pcm_made = sound.pcm_samples_made;
    r.state_hash = sound_board_state_hash();
    r.fm_regs.assign(sound.fm[0].state.regs, sound.fm[0].state.regs + 512);
    for (const mox_fm_channel &ch : sound.fm[0].state.channels)
        for (const mox_fm_operator &op : ch.operators) r.fm_phases.push_back(op.phase);
    r.fm_phases.push_back(sound.fm[0].state.envelope_counter);
    return r;
}

TEST_F(SoundChips, BuffersStayBoundedWhenNoFrameIsTaken) {
    const run_result taken = run_frames(12, true);
    ASSERT_EQ(taken.frame_hashes.size(), 12u);
    // Room for two ticks of stereo samples on three chips at the FM rate. The PCM chip makes
    // fewer, about one per 495 clocks against one per 288.
    EXPECT_LT(taken.held_values, 3 * 2 * 2 * SYNTH_TICK_CLOCKS / 288);
    // Puts the board and the chips back to power-on, so that the two runs differ only in whether
    // frames are taken.
    SetUp();
    const run_result untaken = run_frames(12, false);
    EXPECT_EQ(untaken.held_values, 0u);
    // Empty buffers alone would also fit chips that had stood still, so at least 10253 samples
    // must have been made.
    EXPECT_GE(untaken.fm_made, 11u * 268465 / 288);
    // The chips went the same way.
    EXPECT_EQ(untaken.fm_made, taken.fm_made);
    EXPECT_EQ(untaken.pcm_made, taken.pcm_made);
    EXPECT_EQ(untaken.state_hash, taken.state_hash);
    EXPECT_EQ(untaken.fm_regs, taken.fm_regs);
    EXPECT_EQ(untaken.fm_phases, taken.fm_phases);
}

}  // namespace
