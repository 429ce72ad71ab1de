// Register file, PSW and its stack switching, LDPR, the tick, interrupt entry
// and the guest frame counter.
#include <cstring>
#include <string>
#include <vector>

#include "runtime/kit.h"
#include "runtime/tests/guest_fixture.h"
#include "runtime/tests/rows.h"

namespace {

using guest_test::fatal_run;
using guest_test::put32;

// Fixture that starts each test with empty rows and a quiet interrupt controller; route then opens
// the sources a test needs. The rows are cleared again in TearDown because their actions often
// capture locals of the test by reference and must not outlive it.
class V60Test : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        rows::clear();
        // Interrupt controller quiet: everything masked, nothing pending.
        mox_write8(0xD00006, 0xFF);
        mox_write8(0xD00007, 0x00);
    }
    void TearDown() override { rows::clear(); }

    // Source n answers with vector, its handler is the row at handler.
    void route(unsigned source, uint8_t vector, uint32_t handler) {
        mox_write8(0xD00000 + source, vector);
        put32(SYSTEM_TABLE + 4u * vector, handler);
        // The mask accumulates, so sources routed earlier stay open: route(0) leaves 0xFE, and a
        // following route(3) leaves 0xF6.
        mask &= uint8_t(~(1u << source));
        mox_write8(0xD00006, mask);
    }

    // take_interrupt computes this address from privileged register 5, so the two agree only while
    // that register lies within 0x100000-0x100FFF.
    static constexpr uint32_t SYSTEM_TABLE = 0x100100;
    uint8_t mask = 0xFF;
};

// A handler that records what it finds, clears its source and returns with RETIS.
struct handler_probe {
    // Not owned: the vector has to live as long as the action that holds this probe.
    std::vector<std::string> *log;
    std::string name;
    unsigned source;
    void operator()() const {
        log->push_back(name);
        // The zero bit selects the source to clear, so source 3 writes 0xF7. This must come before
        // v60_retis: once the enable bit is back, a line still raised would make
        // v60_take_interrupts enter the handler again.
        mox_write8(0xD00007, uint8_t(~(1u << source)));
        // Interrupt entry has cleared the enable bit, so this tick only moves the clock by 8 and
        // cannot nest another interrupt. The clock tests count it.
        v60_tick(0x0A0F00);
        v60_retis();
    }
};

TEST_F(V60Test, ResetValues) {
    // The nonzero fill makes the zero checks below meaningful: a field that the reset skipped
    // would show 0x5A bytes.
    std::memset(&cpu, 0x5A, sizeof cpu);
    program_reset();
    EXPECT_EQ(v60_read_psw(), 0x10000000u);
    EXPECT_EQ(cpu.target, 0xFFFFFFF0u);
    for (unsigned i = 0; i < 32; i++) EXPECT_EQ(cpu.r[i], 0u) << "r" << i;
    for (unsigned i = 0; i < 29; i++) {
        const uint32_t expected = i == 7 ? 0x70 : i == 8 ? 0xE000 : i == 9 ? 0x6000 : i == 15 ? 0xF002 : 0;
        EXPECT_EQ(cpu.privileged[i], expected) << "privileged " << i;
    }
    EXPECT_EQ(cpu.z + cpu.s + cpu.ov + cpu.cy, 0);
    EXPECT_EQ(cpu.irq_line, 0);
    EXPECT_EQ(cpu.frames, 0u);
    EXPECT_EQ(cpu.interrupts, 0u);
    cpu.r[3] = 9;
    v60_reset();
    EXPECT_EQ(cpu.r[3], 0u);
}

// The low PSW bits start stale at 0xF while the live flags hold only Z (1) and OV (4), so the read
// must give 5 and also store it back in cpu.psw.
TEST_F(V60Test, PswReadRebuildsFlagBits) {
    cpu.psw = 0x0004000F;
    cpu.z = 1;
    cpu.s = 0;
    cpu.ov = 1;
    cpu.cy = 0;
    EXPECT_EQ(v60_read_psw(), 0x00040005u);
    EXPECT_EQ(cpu.psw, 0x00040005u);
}

TEST_F(V60Test, PswWriteSwitchesStacks) {
    struct row {
        const char *what;
        uint32_t old_psw, new_psw;
        // 99 matches no register index, so the loop below then expects all five stack pointers
        // unchanged.
        unsigned saved_to;   // privileged register that receives r31, or 99 for none
        uint32_t r31_after;  // r31 after the write
    };
    // Stack pointers: interrupt 0x1000, levels 0-3 0x2000, 0x3000, 0x4000, 0x5000; r31 0x7777.
    const row rows_[] = {
        {"interrupt stack left for level 2", 0x10000000, 0x02000000, 0, 0x4000},
        {"level change on the interrupt stack", 0x10000000, 0x13000000, 99, 0x7777},
        {"level 0 to level 3", 0x00000000, 0x03000000, 1, 0x5000},
        {"level 1 to the interrupt stack", 0x01000000, 0x11000000, 2, 0x1000},
        {"flags only", 0x00000000, 0x0000000A, 99, 0x7777},
    };
    for (const row &r : rows_) {
        SCOPED_TRACE(r.what);
        for (unsigned i = 0; i < 5; i++) cpu.privileged[i] = 0x1000 * (i + 1);
        cpu.psw = r.old_psw;
        cpu.r[31] = 0x7777;
        // In the first row the old PSW selects register 0, which takes r31 (0x7777), and level 2
        // selects register 3, which supplies 0x4000.
        v60_write_psw(r.new_psw);
        EXPECT_EQ(cpu.psw, r.new_psw);
        EXPECT_EQ(cpu.r[31], r.r31_after);
        for (unsigned i = 0; i < 5; i++)
            EXPECT_EQ(cpu.privileged[i], i == r.saved_to ? 0x7777u : 0x1000u * (i + 1)) << "register " << i;
        // Only the last row has flag bits: 0xA is bit 1 (S) plus bit 3 (CY).
        EXPECT_EQ(guest_test::flags(), r.new_psw & 0xF ? "S CY" : "");
    }
}

TEST_F(V60Test, LoadPrivileged) {
    cpu.psw = 0x01000000;  // level 1: r31 is privileged register 2
    cpu.r[31] = 0x1234;
    // Register 2 belongs to the level in use, yet r31 keeps its value. A later stack switch away
    // from level 1 would overwrite the loaded value with r31.
    v60_load_privileged(2, 0x20FE00);
    v60_load_privileged(28, 0xABCD);
    EXPECT_EQ(cpu.privileged[2], 0x20FE00u);
    EXPECT_EQ(cpu.privileged[28], 0xABCDu);
    EXPECT_EQ(cpu.r[31], 0x1234u);  // no stack switch

    cpu.frames = 41;
    // The file has 29 registers, so 28 above is the last valid number and 29 the first that ends
    // the run.
    const auto fatal = fatal_run([] { v60_load_privileged(29, 1); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "LDPR to privileged register 29 (frame 41)\n");
}

TEST_F(V60Test, TickMovesTheClockByEight) {
    const uint64_t start = mox_board.clock;
    for (int i = 0; i < 5; i++) v60_tick(0x0A0000);
    EXPECT_EQ(mox_board.clock, start + 40);
    EXPECT_EQ(cpu.interrupts, 0u);
}

// Kept at namespace scope because the hook lambda captures nothing and so cannot reach a local of
// the test.
std::vector<std::string> board_lines;

// The board's unmapped-access lines name the instruction that made the access.
TEST_F(V60Test, UnmappedAccessLinesNameTheTickedInstruction) {
    board_lines.clear();
    mox_board.hooks.hook_log = [](const char *text) { board_lines.emplace_back(text); };
    v60_tick(0x13A5C7);
    mox_read16(0xE00000);
    v60_tick(0x0734D1);
    mox_write8(0xE00011, 0x5A);
    // The hook is removed before ASSERT_EQ, which leaves the test at once on failure and would
    // otherwise leave the hook installed for later tests.
    mox_board.hooks.hook_log = nullptr;
    ASSERT_EQ(board_lines.size(), 2u);
    EXPECT_EQ(board_lines[0], "unmapped read E00000 at PC 13A5C7");
    // The first 19 characters stop after E000, so the last two address digits are left open; the
    // PC is checked separately.
    EXPECT_EQ(board_lines[1].substr(0, 19), "unmapped write E000");
    EXPECT_NE(board_lines[1].find("at PC 0734D1"), std::string::npos) << board_lines[1];
}

TEST_F(V60Test, InterruptEntryReadsTheVectorTableAndStacksPswAndAddress) {
    route(0, 0x40, rows::A);
    cpu.psw = V60_PSW_INTERRUPT_ENABLE | 0x00000000;
    cpu.z = 1;
    cpu.cy = 1;
    uint32_t stack = 0, stacked_pc = 0, stacked_psw = 0, psw_inside = 0;
    rows::action(rows::A) = [&] {
        // The handler copies these values out while the interrupt stack is in use, since v60_retis
        // switches r31 back. The PSW was pushed first and the address second, so the address is at
        // r31 and the PSW at r31 + 4.
        stack = cpu.r[31];
        stacked_pc = mox_read32(stack);
        stacked_psw = mox_read32(stack + 4);
        psw_inside = cpu.psw;
        mox_write8(0xD00007, 0xFE);
        v60_tick(0x0A0001);
        v60_retis();
    };
    mox_signal_irq(0);
    v60_tick(0x0A1234);

    EXPECT_EQ(rows::runs(rows::A), 1u);
    EXPECT_EQ(cpu.interrupts, 1u);
    EXPECT_EQ(stack, guest_test::INTERRUPT_STACK_TOP - 8);
    EXPECT_EQ(stacked_pc, 0x0A1234u);
    EXPECT_EQ(stacked_psw, V60_PSW_INTERRUPT_ENABLE | 0x9u);
    // The stacked 0x00040009 masked with 0xD4F8FFFF loses the enable bit and leaves 9; setting
    // 0x90000000 then gives 0x90000009.
    EXPECT_EQ(psw_inside, 0x90000009u);
    // RETIS restored the main stack, the PSW and the flags.
    EXPECT_EQ(cpu.r[31], guest_test::MAIN_STACK_TOP);
    EXPECT_EQ(cpu.privileged[0], guest_test::INTERRUPT_STACK_TOP);
    EXPECT_EQ(v60_read_psw(), V60_PSW_INTERRUPT_ENABLE | 0x9u);
    EXPECT_EQ(cpu.target, 0x0A1234u);
    // The handler's address came from 0x100100 + 4 x 0x40.
    EXPECT_EQ(mox_read32(0x100200), rows::A);
}

TEST_F(V60Test, DisabledInterruptWaitsForTheEnable) {
    std::vector<std::string> log;
    route(0, 0x10, rows::A);
    uint32_t stacked_pc = 0;
    // The stacked address is read before the probe runs, because the probe ends with RETIS and r31
    // no longer points at the interrupt frame after it.
    rows::action(rows::A) = [&] {
        stacked_pc = mox_read32(cpu.r[31]);
        handler_probe{&log, "vblank", 0}();
    };
    mox_signal_irq(0);
    v60_tick(0x0A0000);
    v60_tick(0x0A0002);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cpu.irq_line, 1);
    // Setting the bit directly is enough: v60_tick tests cpu.psw itself, and no stack selection
    // changes.
    cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
    v60_tick(0x0A0004);
    EXPECT_EQ(log, std::vector<std::string>{"vblank"});
    EXPECT_EQ(stacked_pc, 0x0A0004u);
}

TEST_F(V60Test, TwoPendingSourcesAreTakenInOneTick) {
    std::vector<std::string> log;
    route(0, 0x20, rows::A);
    route(3, 0x23, rows::B);
    rows::action(rows::A) = handler_probe{&log, "source 0", 0};
    rows::action(rows::B) = handler_probe{&log, "source 3", 3};
    cpu.psw = V60_PSW_INTERRUPT_ENABLE;
    // Source 3 is signalled first but source 0 is expected to run first, so the order does not
    // follow the signals. The second handler starts after the first one's RETIS restores the
    // enable bit and v60_take_interrupts loops.
    mox_signal_irq(3);
    mox_signal_irq(0);
    const uint64_t start = mox_board.clock;
    v60_tick(0x0A0000);
    EXPECT_EQ(log, (std::vector<std::string>{"source 0", "source 3"}));
    EXPECT_EQ(cpu.interrupts, 2u);
    EXPECT_EQ(mox_board.clock, start + 8 * 3);  // the tick and one per handler
    EXPECT_EQ(cpu.r[31], guest_test::MAIN_STACK_TOP);
    EXPECT_EQ(cpu.irq_line, 0);
}

TEST_F(V60Test, InterruptFollowsAChainBackToTheInterruptedAddress) {
    // The handler leaves by a return to another routine, which ends the
    // interrupt with RETIS.
    route(1, 0x30, rows::A);
    cpu.psw = V60_PSW_INTERRUPT_ENABLE;
    rows::action(rows::A) = [] {
        mox_write8(0xD00007, 0xFD);
        // Returning natively with a target other than the interrupted address keeps the loop in
        // take_interrupt going, which dispatches row C. The RETIS there sets the target to
        // 0x0A0010 and ends the loop.
        cpu.target = rows::C;
    };
    rows::action(rows::C) = [] { v60_retis(); };
    mox_signal_irq(1);
    v60_tick(0x0A0010);
    EXPECT_EQ(rows::runs(rows::A), 1u);
    EXPECT_EQ(rows::runs(rows::C), 1u);
    EXPECT_EQ(cpu.target, 0x0A0010u);
    EXPECT_EQ(cpu.r[31], guest_test::MAIN_STACK_TOP);
}

TEST_F(V60Test, InterruptWithoutTranslatedCodeIsFatal) {
    route(0, 0x41, 0x0A0055);  // no row there
    cpu.psw = V60_PSW_INTERRUPT_ENABLE;
    cpu.frames = 12;
    mox_signal_irq(0);
    auto fatal = fatal_run([] { v60_tick(0x0A0000); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "No translated code starts at 0A0055 (frame 12)\n");

    // A chain that lands on an address without code is fatal the same way.
    route(0, 0x41, rows::A);
    // Only the low 24 bits are looked up and printed, so 0xFF0B0B0B is reported as 0B0B0B. The
    // source signalled above is still relied on here; only its handler changes.
    rows::action(rows::A) = [] { cpu.target = 0xFF0B0B0B; };
    fatal = fatal_run([] { v60_tick(0x0A0000); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "No translated code starts at 0B0B0B (frame 12)\n");
}

TEST_F(V60Test, TakeInterruptsDoesNotMoveTheClock) {
    std::vector<std::string> log;
    route(4, 0x44, rows::B);
    rows::action(rows::B) = handler_probe{&log, "timer", 4};
    cpu.psw = V60_PSW_INTERRUPT_ENABLE;
    mox_signal_irq(4);
    const uint64_t start = mox_board.clock;
    // Called directly, without v60_tick, so the 8 clocks expected below come solely from the tick
    // inside the probe.
    v60_take_interrupts(0x0A0000);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(mox_board.clock, start + 8);  // the handler's own tick only
}

unsigned frame_hook_calls;

// The first two calls run with no hook set and must still count; the third checks that the hook is
// called once and the count goes on to 3.
TEST_F(V60Test, FrameEndCountsAndCallsTheHook) {
    v60_frame_end();
    v60_frame_end();
    EXPECT_EQ(cpu.frames, 2u);
    EXPECT_EQ(program_frames(), 2u);
    frame_hook_calls = 0;
    program_frame_done = [] { frame_hook_calls += 1; };
    v60_frame_end();
    EXPECT_EQ(frame_hook_calls, 1u);
    EXPECT_EQ(cpu.frames, 3u);
    program_frame_done = nullptr;
}

TEST_F(V60Test, FrameWaitRunsTheBoardOnlyWhileBit7IsClear) {
    mox_write8(0x20C000, 0x80);
    const uint64_t start = mox_board.clock;
    v60_frame_wait(0x20C000);
    EXPECT_EQ(mox_board.clock, start);
    // 0x7F has every bit but 7 set, so a wait that tested the whole byte for zero would fail here.
    mox_write8(0x20C000, 0x7F);
    v60_frame_wait(0x20C000);
    EXPECT_EQ(mox_board.clock, mox_line_start(0, 224));  // the next event: vertical blank
}

TEST_F(V60Test, ProgramEntryPoints) {
    program_irq_line(1);
    EXPECT_EQ(cpu.irq_line, 1);
    // Set by hand to show that the accessor reads the register file's own counter.
    cpu.interrupts = 17;
    EXPECT_EQ(program_interrupts(), 17u);
}

}  // namespace
