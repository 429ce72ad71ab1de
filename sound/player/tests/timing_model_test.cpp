// The timing model: its file, block costs, repeats, taken branches, the end
// of a run at the main loop, interrupt entry and RETI, and the time stamps
// of chip writes under it.
#include <unistd.h>

#include "sound/player/tests/sound_board_rig.h"

namespace {

using namespace drav;
using sb_test::SoundBoardTest;

class TimingModelTest : public SoundBoardTest {
protected:
    void TearDown() override {
        for (const std::string &p : paths) std::remove(p.c_str());
        SoundBoardTest::TearDown();
    }

    std::string model_file(const std::string &text) {
        char path[] = "/tmp/dhm_timing_XXXXXX";
        const int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
        close(fd);
        paths.push_back(path);
        return path;
    }

    bool use(const std::string &text) { return drav_use_timing(model_file(text).c_str()); }

    std::vector<std::string> paths;
};

TEST_F(TimingModelTest, FileLines) {
    EXPECT_FALSE(use("loop 10\nirq 38\n"));
    EXPECT_FALSE(g_model.active);
    EXPECT_EQ(g_model.loop_address, 0x10);
    EXPECT_EQ(g_model.irq_address, 0x38);

    EXPECT_TRUE(use("# comment\n"
                    "block 1a2b 40 1A30 3 5\r\n"
                    "\tblock   200 7\n"             // missing fields read as 0
                    "block 12345 x 9 256 -4\n"      // 0x12345 mod 65536; bad fields 0
                    "repeat 0C\n"
                    "loop\n"                        // address 0
                    "blocks 300 1 1 1 1\n"          // not a keyword
                    "block 200 8 20 2 4\n"));       // replaces the earlier 200
    EXPECT_TRUE(g_model.active);
    EXPECT_EQ(g_model.loop_address, 0);
    EXPECT_EQ(g_model.repeats, (std::set<uint16_t>{0x0C}));
    ASSERT_EQ(g_model.blocks.size(), 3u);
    const struct { uint16_t at; int32_t cycles; uint16_t branch; uint8_t length; int32_t taken; } expect[] = {
        {0x1A2B, 40, 0x1A30, 3, 5}, {0x0200, 8, 0x20, 2, 4}, {0x2345, 0, 9, 0, 0}};
    for (auto &e : expect) {
        SCOPED_TRACE(e.at);
        ASSERT_EQ(g_model.blocks.count(e.at), 1u);
        const block_timing &b = g_model.blocks[e.at];
        EXPECT_EQ(b.cycles, e.cycles);
        EXPECT_EQ(b.branch_address, e.branch);
        EXPECT_EQ(b.branch_length, e.length);
        EXPECT_EQ(b.taken_cycles, e.taken);
    }

    // A file that does not open leaves the model as it was.
    EXPECT_FALSE(drav_use_timing("/nonexistent/dhm.timing"));
    EXPECT_TRUE(g_model.active);
    EXPECT_EQ(g_model.blocks.size(), 3u);
}

struct model_case {
    const char *name;
    const char *program;
    const char *model;
    uint64_t time;   // model time at the end of the run, from its start
};

TEST_F(TimingModelTest, BlockCosts) {
    const model_case cases[] = {
        // LDIR over 5 bytes: its block plus 4 repetitions of 42.
        {"repeat", "sb_model_repeat", "loop 10\nblock 0 50 0 0 0\nblock 10 12 10 2 0\nrepeat C\n", 100 + 4 * 42},
        {"repeat not listed", "sb_model_repeat", "loop 10\nblock 0 50 0 0 0\nblock 10 12 10 2 0\n", 100},
        // Block 0 falls through its branch at 0004; block 6 takes its branch.
        {"branches", "sb_model_branch", "loop 10\nblock 0 14 4 2 5\nblock 6 7 6 2 5\nblock 10 12 10 2 0\n",
         28 + 14 + 10},
    };
    for (const model_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(sb_test::load_program(c.program));
        ASSERT_TRUE(use(c.model));
        release();
        const uint64_t start = g_model.time;
        on_time_passes(start + 1);
        EXPECT_EQ(g_model.time - start, c.time);
        EXPECT_TRUE(g_model.restart);
        EXPECT_EQ(g_time, start + 1);
        // The next run starts over at the main loop once the board is ahead.
        const uint64_t cycles = drav_z80_cycles();
        on_time_passes(start + c.time);
        EXPECT_EQ(drav_z80_cycles(), cycles);
        const uint8_t r = g_z80->r;
        on_time_passes(start + c.time + 1);
        EXPECT_EQ(g_model.time - start, c.time + 24);   // one pass of the loop
        // The fetch that ended each run is discarded whole: PC stays at the
        // loop and R counts only the one JR that ran.
        EXPECT_EQ(g_z80->pc, 0x10);
        EXPECT_EQ(g_z80->r, uint8_t(r + 1));
    }
}

TEST_F(TimingModelTest, NoEndAtTheMainLoopRightAfterReti) {
    ASSERT_TRUE(sb_test::load_program("sb_model_reti"));
    ASSERT_TRUE(use("loop 6\nirq 38\nblock 0 14 0 0 0\nblock 6 28 A 2 0\nblock 38 60 0 0 0\n"));
    release();
    mox_sound_signal_irq(0);   // the line is up from the start
    ASSERT_TRUE(g_model.irq_line);
    const uint64_t t0 = g_model.time;
    // Arrivals at the loop: t1 (no interrupt right after EI), t2 (interrupt
    // taken), t3 (after RETI: no end even though the limit is reached), t4.
    const uint64_t t1 = t0 + 28, t2 = t1 + 56, t3 = t2 + 26 + 120, t4 = t3 + 56;
    on_time_passes(t2 + 1);
    EXPECT_EQ(g_model.time, t4);
    EXPECT_EQ(mox_board.shared_ram[0], 2);   // passes begun at t1 and t3
    EXPECT_EQ(mox_board.shared_ram[1], 1);   // the handler
    EXPECT_FALSE(g_model.irq_line);
    EXPECT_EQ(g_time, t2 + 1);
}

TEST_F(TimingModelTest, ChipWritesCarryTheirBlocksStartTime) {
    ASSERT_TRUE(sb_test::load_program("sb_write_log"));
    ASSERT_TRUE(use("loop 12\nblock 0 36 0 0 0\nblock C 26 0 0 0\nblock 12 8 0 0 0\n"));
    start_log();
    release();
    on_time_passes(1);
    EXPECT_EQ(log_text(),
              "0 fm0 0 2B\n"
              "0 fm0 1 80\n"
              "0 fm1 2 40\n"
              "72 pcm 7 40\n"
              "72 pcm_memory 123 40\n");
}

TEST_F(TimingModelTest, RunThatNeverReachesTheMainLoopGivesBackTheBoardTime) {
    // The program halts after block 0; the main loop is never reached.
    ASSERT_TRUE(sb_test::load_program("sb_write_log"));
    ASSERT_TRUE(use("loop 50\nblock 0 36 0 0 0\n"));
    release();
    on_time_passes(1000);
    EXPECT_EQ(g_time, 1000u);
    EXPECT_EQ(g_model.time, 72u);
    EXPECT_FALSE(g_model.slice_done);
    EXPECT_TRUE(g_z80->halted);
}

TEST_F(TimingModelTest, HeldZ80UnderTheModel) {
    ASSERT_TRUE(use("block 0 10 0 0 0\n"));
    fm_write(0, 0, 0x24);   // timer A as in the programs: 6912 clocks
    fm_write(0, 1, 0xFA);
    fm_write(0, 0, 0x27);
    fm_write(0, 1, 0x15);
    on_time_passes(7000);
    EXPECT_EQ(g_model.time, 7000u);
    EXPECT_EQ(g_time, 7000u);
    EXPECT_EQ(fm_read(0, 0) & 1, 1);
    EXPECT_EQ(g_fm[0]->timer_due[0], 2 * 6912u);
    EXPECT_EQ(drav_z80_cycles(), 0u);
}

}  // namespace
