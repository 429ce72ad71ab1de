// The sound CPU run time: the reset line, block costs, block moves, timers
// and the interrupt model.
#include "sound/headless/tests/sound_fixture.h"

using namespace sound_test;

namespace {

using SoundCpu = SoundBoardTest;

// Timer A of FM chip 0 started with its flag enabled, through the ports.
void start_timer_a(uint16_t value) {
    mox_z80_out(0x80, 0x24);
    mox_z80_out(0x81, static_cast<uint8_t>(value >> 2));
    mox_z80_out(0x80, 0x25);
    mox_z80_out(0x81, value & 3);
    mox_z80_out(0x80, 0x27);
    mox_z80_out(0x81, 0x15);
}

TEST_F(SoundCpu, HeldFromPowerOnRunsNoCodeButTimersRun) {
    EXPECT_EQ(z80.reset_held, 1);
    // Slot 0 of the sound interrupt controller answers to FM chip 0.
    mox_z80_out(0xD0, 0);
    mox_z80_out(0xD3, 0);
    start_timer_a(1000);  // 24 samples
    writes().clear();
    for (uint64_t t = 8; t <= 24 * 288 + 8; t += 8) mox_advance_to(t);
    EXPECT_EQ(z80.clock, mox_board.clock);
    EXPECT_EQ(z80.running, 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(ram(0xE000), 0);  // the reset entry would have filled the queue
    EXPECT_EQ(mox_z80_in(0x80) & 1, 1);
    EXPECT_EQ(mox_board.sound_irq_pending & 1, 1);
    EXPECT_EQ(z80.irq_line, 1);
    // Re-armed from its own due time.
    EXPECT_EQ(sound.fm[0].timer_due[0], 2u * 24 * 288);
}

TEST_F(SoundCpu, ReleaseRunsTheResetEntryOnceThenPasses) {
    ram(0xFF00) = 0x5A;  // the main program's bookkeeping stays
    ram(0xE123) = 0x77;
    on_time_passes(1000);
    release();
    on_time_passes(1001);
    // The reset entry alone: it carries the clock far past 1001.
    EXPECT_EQ(z80.running, 1);
    for (uint16_t a = 0xE000; a <= 0xE007; a++) EXPECT_EQ(ram(a), 0x80) << std::hex << a;
    EXPECT_EQ(ram(0xE008), 0);
    EXPECT_EQ(ram(0xE123), 0);
    EXPECT_EQ(ram(0xE060), 0xFF);
    EXPECT_EQ(ram(0xE061), 0x80);
    EXPECT_EQ(ram(0xFF00), 0x5A);

    // Every block of the reset entry paid, with the timer start last.
    const uint64_t wait = 18 + 8 + 7 * (5 + 8);
    const uint64_t pcm_init = 14 + 8 * (35 + wait + 34 + 81) + 7 * 5 + 23 + 3 * (43 + wait + 34 + 8) + 2 * 5 + 50;
    const uint64_t fm_init = 17 + 46 * (43 + 112 + 17 + 112 + 14) + 17 + 36 * (43 + 112 + 17 + 112 + 14) + 10;
    const uint64_t moves = (0x1EFF - 1 + 7 - 1 + 8 * (255 - 1)) * 42;
    const uint64_t timer_start = 1000 + 2 * (151 + pcm_init + 17 + fm_init + 31) + moves;
    ASSERT_GE(writes().size(), 2u);
    const chip_write last = writes().back();
    EXPECT_EQ(last, (chip_write{timer_start, 'F', 0, 1, 0x15}));
    EXPECT_EQ(z80.clock, timer_start + 2 * (112 + 14));

    // FM initialisation: every pair to part I of both chips, the last 36
    // also to part II, then the timer.
    std::vector<fm_reg> expected;
    for (uint16_t a = 0x0BA5; a < 0x0C01; a += 2)
        for (int chip : {0, 1}) expected.push_back({chip, rom.image[a], rom.image[a + 1]});
    for (uint16_t a = 0x0BB9; a < 0x0C01; a += 2)
        for (int chip : {0, 1}) expected.push_back({chip, 0x100 | rom.image[a], rom.image[a + 1]});
    expected.push_back({0, 0x27, 0x15});
    EXPECT_EQ(describe(fm_registers(writes())), describe(expected));

    // PCM initialisation: the loop-end markers of the eight odd banks, then
    // the register pairs of the table.
    std::vector<chip_write> pcm;
    for (const chip_write &w : writes())
        if (w.kind != 'F' && !(w.kind == 'M' && w.where > 0xF00)) pcm.push_back(w);
    ASSERT_EQ(pcm.size(), 8u * 2 + 3);
    for (int bank = 0; bank < 8; bank++) {
        EXPECT_EQ(pcm[2 * bank].kind, 'P');
        EXPECT_EQ(pcm[2 * bank].where, 7);
        EXPECT_EQ(pcm[2 * bank].value, 2 * bank + 1);
        EXPECT_EQ(pcm[2 * bank + 1].kind, 'M');
        EXPECT_EQ(pcm[2 * bank + 1].where, 0xF00);
    }
    EXPECT_EQ(pcm[16].where, 8);
    EXPECT_EQ(pcm[17].where, 7);
    EXPECT_EQ(pcm[18].where, 0);
    // Two PCM register writes are at least 151 T-states apart.
    for (size_t i = 1; i < 8; i++) EXPECT_GE(pcm[2 * i].time - pcm[2 * i - 2].time, 302u);

    // The next call runs whole passes until the sound clock reaches it.
    const uint64_t until = z80.clock + 10 * SYNTH_TICK_CLOCKS;
    on_time_passes(until);
    EXPECT_GE(z80.clock, until);
    EXPECT_LT(z80.clock, until + 2 * SYNTH_TICK_CLOCKS);
}

TEST_F(SoundCpu, HoldingStopsTheProgramAndReleaseStartsItAgain) {
    start_program();
    on_time_passes(z80.clock + 3 * SYNTH_TICK_CLOCKS);
    hold();
    EXPECT_EQ(z80.running, 0);
    writes().clear();
    ram(0xE123) = 0x77;
    on_time_passes(z80.clock + 3 * SYNTH_TICK_CLOCKS);
    EXPECT_TRUE(writes().empty());
    release();
    on_time_passes(z80.clock + 1);
    EXPECT_EQ(ram(0xE123), 0);
    EXPECT_EQ(fm_registers(writes()).size(), 46u * 2 + 36 * 2 + 1);
}

TEST_F(SoundCpu, BlockMoves) {
    for (int i = 0; i < 16; i++) ram(static_cast<uint16_t>(0xE000 + i)) = static_cast<uint8_t>(i + 1);
    // LDIR onto the next address fills with the first byte.
    uint64_t before = z80.clock;
    move_block(0xE000, 0xE001, 4, 1);
    EXPECT_EQ(z80.clock - before, 3u * 42);
    for (int i = 0; i < 5; i++) EXPECT_EQ(ram(static_cast<uint16_t>(0xE000 + i)), 1);
    EXPECT_EQ(ram(0xE005), 6);
    // LDDR copies downwards.
    move_block(0xE00F, 0xE02F, 3, 0);
    EXPECT_EQ(ram(0xE02F), 16);
    EXPECT_EQ(ram(0xE02E), 15);
    EXPECT_EQ(ram(0xE02D), 14);
    // One byte adds nothing; a count of 0 copies 65536 bytes.
    before = z80.clock;
    move_block(0xE00F, 0xE010, 1, 1);
    EXPECT_EQ(z80.clock, before);
    EXPECT_EQ(ram(0xE010), 16);
    ram(0xF000) = 0xAB;
    move_block(0xF000, 0xF000 + 0x100, 0, 1);  // every address once, shared RAM shifted by 256
    EXPECT_EQ(z80.clock - before, 2752470u);
    EXPECT_EQ(ram(0xF100), 0xAB);
}

TEST_F(SoundCpu, CyclesFireNoTimersTheNextBlockDoes) {
    mox_board.sound_now = 0;
    start_timer_a(1023);  // one sample: due at board time 288
    z80.clock = 0;
    z80_block(1);
    z80_cycles(200);
    EXPECT_EQ(mox_z80_in(0x80) & 1, 0);
    EXPECT_EQ(mox_board.sound_now, 0u);
    z80_block(1);
    EXPECT_EQ(mox_z80_in(0x80) & 1, 1);
    EXPECT_EQ(mox_board.sound_now, 402u);
}

TEST_F(SoundCpu, InterruptsAreTakenOnlyWhenEnabled) {
    on_sound_irq(true, 0);
    z80.clock = 100;
    z80_block(4);
    EXPECT_EQ(z80.clock, 108u);  // interrupts off: the line is only stored
    EXPECT_EQ(z80.irq_line, 1);

    interrupts_on_after_block();
    z80_block(4);  // the block right after EI takes none
    EXPECT_EQ(z80.clock, 116u);
    EXPECT_EQ(z80.iff, 1);
    z80_block(4);  // acknowledge 13, the entry's 14, then the block
    EXPECT_EQ(z80.iff, 0);
    EXPECT_EQ(z80.clock, 116u + 26 + 28 + 8);
    EXPECT_EQ(mox_board.sound_now, 116u + 26 + 28);
}

TEST_F(SoundCpu, InvalidJumpsAreLogged) {
    sound_invalid_jump(0x1ABCD);
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0], "sound program: a jump to ABCD, past its table");
    mox_board.hooks.hook_log = nullptr;
    sound_invalid_jump(0x1234);  // no hook: nothing happens
    EXPECT_EQ(log_lines().size(), 1u);
}

}  // namespace
