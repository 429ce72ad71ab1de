// The Z80 engine: budgets and stops, the WAIT and bus-request lines, NMI and
// interrupt entry in every mode, the EI delay, HALT, reset and dropped
// resume words.
#include "sound/player/tests/z80_rig.h"

namespace {

using drav::z80_device;
using z80_test::rig;

TEST(Z80Engine, BudgetOfOneStopsInsideTheOpcodeFetch) {
    rig t;
    t.load(0, {0x3C});   // INC A
    EXPECT_EQ(t.run(1), 2);            // cycles_left ended at -1
    EXPECT_EQ(t.cpu.resume_point, 0xFFFF25u);
    ASSERT_EQ(t.log.size(), 1u);       // the opcode has been read
    EXPECT_EQ(t.cpu.a, 0);
    EXPECT_EQ(t.run(1), 2);
    EXPECT_EQ(t.cpu.resume_point, 0xFFFF26u);
    EXPECT_EQ(t.cpu.pc, 0);            // PC and R count once the fetch is charged
    EXPECT_EQ(t.finish(), 0);
    EXPECT_EQ(t.cpu.a, 1);
    EXPECT_EQ(t.cpu.pc, 1);
    EXPECT_EQ(t.cpu.r, 1);
    EXPECT_EQ(t.log.size(), 1u);
}

TEST(Z80Engine, StopAfterTheLastAccessLeavesTheResultToTheNextRun) {
    rig t;
    t.load(0, {0x0A});   // LD A,(BC)
    t.cpu.bc.w = 0x1234;
    t.mem[0x1234] = 0x77;
    t.budget = 7;
    t.cpu.cycles_left = 7;
    t.cpu.execute_run();
    EXPECT_EQ(t.cpu.cycles_left, 0);
    EXPECT_EQ(t.cpu.resume_point, 0x000A02u);
    EXPECT_EQ(t.cpu.a, 0);
    EXPECT_EQ(t.log.back().address, 0x1234);
    t.cpu.total_cycles += 7;
    size_t reads = t.log.size();
    EXPECT_EQ(t.finish(), 0);
    EXPECT_EQ(t.cpu.a, 0x77);
    EXPECT_EQ(t.cpu.wz, 0x1235);
    EXPECT_EQ(t.log.size(), reads);   // not read again
}

TEST(Z80Engine, InternalCyclesAreChargedOneAtATime) {
    rig t;
    t.load(0, {0x09});   // ADD HL,BC
    t.cpu.hl.w = 0x1000;
    t.cpu.bc.w = 0x0234;
    EXPECT_EQ(t.run(8), 8);
    EXPECT_EQ(t.cpu.resume_point, 0x000904u);
    EXPECT_EQ(t.cpu.hl.w, 0x1000);
    EXPECT_EQ(t.run(3), 3);
    EXPECT_EQ(t.cpu.resume_point, 0x000907u);
    EXPECT_EQ(t.cpu.hl.w, 0x1000);   // the addition follows the last cycle
    EXPECT_EQ(t.finish(), 0);
    EXPECT_EQ(t.cpu.hl.w, 0x1234);
}

TEST(Z80Engine, WaitLineGivesUpEveryBudget) {
    rig t;
    t.cpu.execute_set_input(z80_device::INPUT_LINE_WAIT, 1);
    EXPECT_EQ(t.run(100), 100);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.hooks.empty());
    t.cpu.execute_set_input(z80_device::INPUT_LINE_WAIT, 0);
    EXPECT_EQ(t.run(4), 4);
    EXPECT_EQ(t.hooks.size(), 1u);
}

TEST(Z80Engine, BusRequestEndsEveryRunAtTheNextBoundary) {
    rig t;
    t.load(0, {0x01, 0x34, 0x12});   // LD BC,0x1234, then NOPs
    EXPECT_EQ(t.run(5), 7);          // stopped inside LD BC,nn
    t.cpu.execute_set_input(z80_device::INPUT_LINE_BUSRQ, 1);
    EXPECT_EQ(t.run(50), 50);        // finishes the instruction, then yields
    EXPECT_EQ(t.cpu.bc.w, 0x1234);
    EXPECT_EQ(t.cpu.busack_state, 1);
    EXPECT_EQ(t.cpu.resume_point, z80_device::BOUNDARY);
    size_t accesses = t.log.size();
    EXPECT_EQ(t.run(50), 50);
    EXPECT_EQ(t.log.size(), accesses);
    t.cpu.execute_set_input(z80_device::INPUT_LINE_BUSRQ, 0);
    EXPECT_EQ(t.run(4) + t.finish(), 4);
    EXPECT_EQ(t.cpu.busack_state, 0);
    EXPECT_EQ(t.cpu.pc, 4);
}

TEST(Z80Engine, NmiBeforeAnyCycleIsLostAndLaterIsTakenEvenAfterEi) {
    rig t;
    t.load(0, {0xFB, 0x00, 0x00});   // EI, NOP, NOP
    t.cpu.sp = 0x8000;
    t.cpu.execute_set_input(z80_device::INPUT_LINE_NMI, 1);
    EXPECT_EQ(t.cpu.service_flags & z80_device::SERVICE_NMI, 0);
    t.cpu.execute_set_input(z80_device::INPUT_LINE_NMI, 0);
    EXPECT_EQ(t.step(), 4);   // EI
    t.cpu.execute_set_input(z80_device::INPUT_LINE_NMI, 1);
    t.log.clear();
    EXPECT_EQ(t.entry(), 11);
    EXPECT_EQ(t.hooks.back().pc, 0x0066);
    EXPECT_EQ(t.cpu.wz, 0x0066);   // the NOP there leaves it
    EXPECT_EQ(t.cpu.iff1, 0);
    EXPECT_EQ(t.cpu.iff2, 1);
    ASSERT_EQ(t.writes().size(), 2u);
    EXPECT_EQ(t.writes()[0].address, 0x7FFF);
    EXPECT_EQ(t.writes()[0].value, 0x00);
    EXPECT_EQ(t.writes()[1].address, 0x7FFE);
    EXPECT_EQ(t.writes()[1].value, 0x01);   // the address after EI
}

TEST(Z80Engine, InterruptWaitsOneInstructionAfterEachEi) {
    rig t;
    ASSERT_TRUE(t.load_program("ei_delay"));
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    // IM 1, LD SP,nn, then EI EI EI NOP.
    for (int n = 0; n < 6; n++) t.step();
    EXPECT_EQ(t.cpu.pc, 0x0009);   // the label after
    EXPECT_EQ(t.cpu.iff1, 1);
    EXPECT_EQ(t.entry(), 13);      // the IM 1 entry
    EXPECT_EQ(t.hooks.back().pc, 0x0038);
    EXPECT_EQ(t.mem[0x7FFE], 0x09);
    EXPECT_EQ(t.mem[0x7FFF], 0x00);
}

TEST(Z80Engine, ModeZeroTakesTheAcknowledgedValueAsAnInstruction) {
    struct mode0_case {
        bool callback;
        int value;
        int cycles;
        uint16_t pc;
        size_t pushes;
    };
    const mode0_case cases[] = {
        {false, 0, 13, 0x0038, 2},          // no callback: RST 0x38
        {true, 0xCD1234, 19, 0x1234, 2},    // CALL 0x1234
        {true, 0xC34321, 12, 0x4321, 0},    // JP 0x4321
        {true, 0xD7, 13, 0x0010, 2},        // RST 0x10
        {true, 0xFB, 6, 0x0100, 0},         // EI
        {true, 0, 2, 0x0100, 0},            // nothing
    };
    // Every handler address holds a NOP, which runs with the entry.
    for (const mode0_case &c : cases) {
        SCOPED_TRACE(c.value);
        rig t;
        t.cpu.im = 0;
        t.cpu.iff1 = t.cpu.iff2 = 1;
        t.cpu.pc = 0x0100;
        t.cpu.sp = 0x8000;
        int acks = 0;
        if (c.callback)
            t.cpu.irq_acknowledge = [&] {
                acks++;
                return c.value;
            };
        t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
        EXPECT_EQ(t.entry(), c.cycles);
        EXPECT_EQ(t.hooks.back().pc, c.pc);
        EXPECT_EQ(t.cpu.wz, c.pc);
        EXPECT_EQ(t.writes().size(), c.pushes);
        EXPECT_EQ(acks, c.callback ? 1 : 0);
        EXPECT_EQ(t.cpu.iff1, c.value == 0xFB ? 1 : 0);
    }
}

TEST(Z80Engine, ModeTwoReadsTheHandlerFromTheTableAtIAndTheVector) {
    rig t;
    ASSERT_TRUE(t.load_program("im2"));
    t.cpu.i = 0x80;
    t.cpu.im = 2;
    t.cpu.irq_acknowledge = [] { return 0xFF; };
    for (int n = 0; n < 3; n++) t.step();   // LD SP, EI, JR spin
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    t.log.clear();
    EXPECT_EQ(t.entry(), 19);
    EXPECT_EQ(t.hooks.back().pc, 0x9000);
    EXPECT_EQ(t.cpu.a, 0x99);
    ASSERT_GE(t.log.size(), 4u);
    EXPECT_EQ(t.log[2].address, 0x80FF);
    EXPECT_EQ(t.log[3].address, 0x8100);
}

TEST(Z80Engine, HaltCyclesCountRefreshUntilTheInterruptWakesIt) {
    rig t;
    ASSERT_TRUE(t.load_program("halt_wake"));
    for (int n = 0; n < 4; n++) t.step();   // LD SP, IM 1, EI, HALT
    EXPECT_EQ(t.cpu.halted, 1);
    EXPECT_EQ(t.cpu.pc, 0x0007);             // already past the HALT
    uint8_t r = t.cpu.r;
    t.log.clear();
    EXPECT_EQ(t.run(40), 40);
    EXPECT_EQ(t.cpu.pc, 0x0007);
    // Ten HALT cycles of 4; the tenth stopped after its cycles, before its count.
    EXPECT_EQ(uint8_t(t.cpu.r - r), 9);
    EXPECT_EQ(t.cpu.resume_point, 0xFFFF23u);
    ASSERT_EQ(t.log.size(), 10u);
    for (const auto &x : t.log) EXPECT_EQ(x.address, 0x0007);
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    uint64_t start = t.cpu.total_cycles;
    t.run(0);
    t.finish();
    EXPECT_EQ(uint8_t(t.cpu.r - r), 12);     // the tenth count, the entry, INC B
    EXPECT_EQ(t.hooks.back().pc, 0x0038);
    EXPECT_EQ(t.hooks.back().at - start, 13u);
    EXPECT_EQ(t.cpu.halted, 0);
    EXPECT_EQ(t.mem[0x7FFE], 0x07);          // returns past the HALT
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 0);
    for (int n = 0; n < 3; n++) t.step();    // EI, RET, LD A,n
    EXPECT_EQ(t.cpu.bc.b.h, 1);
    EXPECT_EQ(t.cpu.a, 0x42);
}

TEST(Z80Engine, ResetKeepsTheInterruptLineButDisablesInterrupts) {
    rig t;
    t.load(0, {0xED, 0x56, 0xFB, 0x00, 0x00});   // IM 1, EI, NOP, NOP
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    t.cpu.pc = 0x0100;
    t.cpu.iff1 = 1;
    t.cpu.device_reset();
    EXPECT_EQ(t.cpu.pc, 0);
    EXPECT_EQ(t.cpu.service_flags & z80_device::SERVICE_IRQ, z80_device::SERVICE_IRQ);
    EXPECT_EQ(t.cpu.iff1, 0);
    t.cpu.sp = 0x8000;
    t.step();   // IM 1: not taken, interrupts are off
    t.step();   // EI
    t.step();   // NOP, after the EI delay
    EXPECT_EQ(t.entry(), 13);
    EXPECT_EQ(t.mem[0x7FFE], 0x04);
}

TEST(Z80Engine, StoppedEntryResumesWithoutAcknowledgingAgain) {
    rig t;
    t.cpu.im = 1;
    t.cpu.iff1 = t.cpu.iff2 = 1;
    t.cpu.sp = 0x8000;
    int acks = 0;
    t.cpu.irq_acknowledge = [&] { return ++acks, 0xFF; };
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    EXPECT_EQ(t.run(2), 2);
    EXPECT_EQ(t.cpu.resume_point, 0xFFFF06u);
    t.finish();
    EXPECT_EQ(t.hooks.back().pc, 0x0038);
    EXPECT_EQ(t.hooks.back().at, 13u);
    EXPECT_EQ(acks, 1);
}

TEST(Z80Engine, ResumeWordsThatNameNoContinuationAreDropped) {
    const uint32_t words[] = {0x000005, 0x420000, 0x00C903, 0xFF0001, 0xFFFF24, 0x01000000};
    for (uint32_t w : words) {
        SCOPED_TRACE(w);
        rig t;
        t.load(0x200, {0x3C});   // INC A
        t.cpu.pc = 0x200;
        t.cpu.resume_point = w;
        EXPECT_EQ(t.run(4) + t.finish(), 4);
        EXPECT_EQ(t.cpu.a, 1);
        EXPECT_EQ(t.cpu.pc, 0x201);
    }
}

}  // namespace
