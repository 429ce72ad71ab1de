// The ED, DD/FD and DD CB/FD CB tables: what the oracle cannot see (WZ, R,
// stop words, repetitions of block instructions) and the documented cases.
#include "sound/player/tests/z80_rig.h"

namespace {

using drav::z80_device;
using z80_test::program_case;
using z80_test::rig;

// The masks are the bits of F from 7 down to 0. Y (bit 5) and X (bit 3) usually copy bits of a
// result, so a check that compares the whole of F pins them as well.
constexpr uint8_t S = 0x80, Z = 0x40, Y = 0x20, H = 0x10, X = 0x08, P = 0x04, N = 0x02, C = 0x01;

// In each row the two numbers after the setup are the instructions to run and the cycles they take
// together: LD R,A and LD A,R at 9 cycles each give 2 and 18. Programs start at 0x100, and the
// setup lambda changes the machine before the run.
TEST(Z80Ed, PortsArithmeticAndTransfers) {
    const program_case cases[] = {
        {"IN B,(C) takes WZ from the new B", {0xED, 0x40}, [](rig &t) { t.cpu.bc.w = 0x1234; }, 1, 12,
         [](rig &t) {
             uint8_t v = z80_test::port_value(0x1234);
             EXPECT_EQ(t.cpu.bc.b.h, v);
             // B is replaced before WZ is formed, so WZ's high byte is the value just read and not
             // 0x12. IN D,(C) in the next row leaves BC alone and gives 0x1234 + 1.
             EXPECT_EQ(t.cpu.wz, uint16_t(((v << 8) | 0x34) + 1));
         }},
        {"IN D,(C)", {0xED, 0x50}, [](rig &t) { t.cpu.bc.w = 0x1234; }, 1, 12,
         [](rig &t) { EXPECT_EQ(t.cpu.wz, 0x1235); }},
        {"IN (C) sets flags only", {0xED, 0x70}, [](rig &t) { t.cpu.bc.w = 0x1234, t.cpu.set_f(C); }, 1, 12,
         [](rig &t) {
             uint8_t v = z80_test::port_value(0x1234);
             // H, P and N stay out of the mask. Carry was set beforehand and must survive, while Z
             // depends on the value read, which is then dropped because this form has no
             // destination register.
             EXPECT_EQ(t.cpu.get_f() & (S | Z | Y | X | C), (v & (S | Y | X)) | (v ? 0 : Z) | C);
             EXPECT_EQ(t.cpu.bc.w, 0x1234);
         }},
        {"OUT (C),0", {0xED, 0x71}, [](rig &t) { t.cpu.bc.w = 0x4321; }, 1, 12,
         [](rig &t) {
             ASSERT_EQ(t.writes().size(), 1u);
             EXPECT_EQ(t.writes()[0].address, 0x4321);
             EXPECT_EQ(t.writes()[0].value, 0);
             EXPECT_EQ(t.cpu.wz, 0x4322);
         }},
        {"SBC HL,HL without carry", {0xED, 0x62}, [](rig &t) { t.cpu.hl.w = 0x8888; }, 1, 15,
         [](rig &t) {
             EXPECT_EQ(t.cpu.hl.w, 0);
             // 0x8888 - 0x8888 is 0 with no borrow. S, Y and X come from the result's high byte,
             // here 0x00, and WZ is the old HL plus 1.
             EXPECT_EQ(t.cpu.get_f(), Z | N);
             EXPECT_EQ(t.cpu.wz, 0x8889);
         }},
        {"SBC HL,HL with carry", {0xED, 0x62}, [](rig &t) { t.cpu.hl.w = 0x8888, t.cpu.set_f(C); }, 1, 15,
         [](rig &t) {
             EXPECT_EQ(t.cpu.hl.w, 0xFFFF);
             // 0x8888 - 0x8888 - 1 is 0xFFFF. The borrow passes bits 11 and 15, giving H and C,
             // and the high byte 0xFF gives S, Y and X. There is no signed overflow, so P stays
             // clear, and so does Z.
             EXPECT_EQ(t.cpu.get_f(), S | Y | H | X | N | C);
         }},
        {"ADC HL,BC overflows", {0xED, 0x4A}, [](rig &t) { t.cpu.hl.w = 0x7FFF, t.cpu.bc.w = 0, t.cpu.set_f(C); },
         1, 15, [](rig &t) {
             EXPECT_EQ(t.cpu.hl.w, 0x8000);
             // 0x7FFF + 0 + 1 is 0x8000: the carry out of bit 11 sets H, and two positive operands
             // with a negative result set P. Nothing leaves bit 15, so C, set on entry, ends
             // clear.
             EXPECT_EQ(t.cpu.get_f(), S | H | P);
         }},
        {"LD (nn),SP and LD DE,(nn)", {0xED, 0x73, 0xFF, 0xFF, 0xED, 0x5B, 0xFF, 0xFF},
         [](rig &t) { t.cpu.sp = 0xABCD; }, 2, 40,
         [](rig &t) {
             // The low byte goes to 0xFFFF and the high byte wraps to 0x0000. WZ ends as the
             // address plus 1, which wraps the same way.
             EXPECT_EQ(t.mem[0xFFFF], 0xCD);
             EXPECT_EQ(t.mem[0x0000], 0xAB);
             EXPECT_EQ(t.cpu.de.w, 0xABCD);
             EXPECT_EQ(t.cpu.wz, 0x0000);
         }},
        {"NEG duplicate", {0xED, 0x7C}, [](rig &t) { t.cpu.a = 0x80; }, 1, 8,
         [](rig &t) {
             EXPECT_EQ(t.cpu.a, 0x80);
             // 0 - 0x80 is 0x80 again: the signed overflow sets P and the borrow sets C. The low
             // nibble needs no borrow, so H stays clear.
             EXPECT_EQ(t.cpu.get_f(), S | P | N | C);
         }},
        {"LD R,A then LD A,R", {0xED, 0x4F, 0xED, 0x5F}, [](rig &t) { t.cpu.a = 0x85, t.cpu.iff2 = 1; }, 2, 18,
         [](rig &t) {
             EXPECT_EQ(t.cpu.a, 0x87);   // 0x85 + the two fetches of LD A,R, bit 7 kept
             // P holds IFF2 here, not parity. S comes from the 0x87 loaded into A.
             EXPECT_EQ(t.cpu.get_f(), S | P);
         }},
        {"LD A,I with IFF2", {0xED, 0x57}, [](rig &t) { t.cpu.i = 0x00, t.cpu.iff2 = 1; }, 1, 9,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f(), Z | P); }},
        {"LD I,A", {0xED, 0x47}, [](rig &t) { t.cpu.a = 0x5A, t.cpu.set_f(0xFF); }, 1, 9,
         [](rig &t) {
             EXPECT_EQ(t.cpu.i, 0x5A);
             EXPECT_EQ(t.cpu.get_f(), 0xFF);
         }},
        {"RETI copies IFF2", {0xED, 0x4D}, [](rig &t) { t.cpu.iff2 = 1, t.load(0x8000, {0x34, 0x12}); }, 1, 14,
         [](rig &t) {
             // The setup sets IFF2 alone, so a 1 in IFF1 shows the copy. The return address is
             // popped from 0x8000, where the stack pointer stands by default in these cases.
             EXPECT_EQ(t.cpu.iff1, 1);
             EXPECT_EQ(t.cpu.pc, 0x1234);
             EXPECT_EQ(t.cpu.wz, 0x1234);
             EXPECT_EQ(t.cpu.sp, 0x8002);
         }},
        {"IM 1, IM 2, IM 0 and duplicates", {0xED, 0x76, 0xED, 0x7E, 0xED, 0x6E}, nullptr, 3, 24,
         [](rig &t) { EXPECT_EQ(t.cpu.im, 0); }},
        {"RRD", {0xED, 0x67}, [](rig &t) { t.cpu.hl.w = 0x5000, t.mem[0x5000] = 0x20, t.cpu.a = 0x84; }, 1, 18,
         [](rig &t) {
             // The nibbles rotate right through A: memory's low 0 goes to A, A's low 4 to memory's
             // high half, and memory's old high 2 moves down, giving 0x80 and 0x42. The flags
             // describe A, whose single set bit is odd parity, so P is clear.
             EXPECT_EQ(t.cpu.a, 0x80);
             EXPECT_EQ(t.mem[0x5000], 0x42);
             EXPECT_EQ(t.cpu.wz, 0x5001);
             EXPECT_EQ(t.cpu.get_f(), S);
         }},
        {"RLD", {0xED, 0x6F}, [](rig &t) { t.cpu.hl.w = 0x5000, t.mem[0x5000] = 0x31, t.cpu.a = 0x7A; }, 1, 18,
         [](rig &t) {
             // This is the opposite rotation: memory's high 3 goes to A, its low 1 moves up, and
             // A's low 0xA fills the gap, giving 0x73 and 0x1A.
             EXPECT_EQ(t.cpu.a, 0x73);
             EXPECT_EQ(t.mem[0x5000], 0x1A);
         }},
        {"no instruction", {0xED, 0x00, 0xED, 0x3F, 0xED, 0x77, 0xED, 0x7F, 0xED, 0x80, 0xED, 0xA4, 0xED, 0xBC, 0xED, 0xFF},
         [](rig &t) { t.cpu.set_f(0xD7), t.cpu.q = 0; }, 8, 64,
         [](rig &t) {
             // Eight undefined ED pairs take 16 bytes, 16 counts of R and 8 cycles each. Since
             // they leave the flags alone, Q must go from the 0 of the setup to 0x28, which lets a
             // following SCF keep the old Y and X.
             EXPECT_EQ(t.cpu.pc, 0x0110);
             EXPECT_EQ(t.cpu.r, 16);
             EXPECT_EQ(t.cpu.get_f(), 0xD7);
             EXPECT_EQ(t.cpu.q, 0x28);
             EXPECT_TRUE(t.writes().empty());
         }},
    };
    z80_test::run_cases(cases, std::size(cases), true);
}

// One step is one pass, not the whole repetition. The loops below therefore watch PC: while it
// still addresses the ED byte, the block instruction has more to do. The pass limits end a loop
// that would otherwise never finish.
TEST(Z80Ed, BlockInstructionsRepeatAsInstructionsOfTheirOwn) {
    {
        rig t;   // LDIR with BC = 1 runs once
        t.load(0x100, {0xED, 0xB0});
        t.cpu.pc = 0x100;
        t.cpu.bc.w = 1;
        t.cpu.hl.w = 0x4000;
        t.cpu.de.w = 0x5000;
        t.mem[0x4000] = 0x11;
        EXPECT_EQ(t.step(), 16);
        EXPECT_EQ(t.mem[0x5000], 0x11);
        // P reports whether BC is still non-zero, so the last pass clears it. That pass also skips
        // the 5 repeat cycles and costs 16.
        EXPECT_EQ(t.cpu.get_f() & P, 0);
        EXPECT_EQ(t.cpu.pc, 0x102);
    }
    {
        rig t;   // each pass that goes on costs 21 and points PC back at the ED byte
        t.load(0x2900, {0xED, 0xB0});
        t.cpu.pc = 0x2900;
        t.cpu.bc.w = 3;
        t.cpu.hl.w = 0x4000;
        t.cpu.de.w = 0x5000;
        t.load(0x4000, {1, 2, 3});
        EXPECT_EQ(t.step(), 21);
        EXPECT_EQ(t.cpu.pc, 0x2900);
        EXPECT_EQ(t.cpu.wz, 0x2901);
        // P is set because BC is still 2 after this pass.
        EXPECT_EQ(t.cpu.get_f() & (Y | X | P), Y | X | P);   // bits 13 and 11 of 0x2900
        EXPECT_EQ(t.step(), 21);
        EXPECT_EQ(t.step(), 16);
        EXPECT_EQ(t.mem[0x5002], 3);
        EXPECT_EQ(t.cpu.bc.w, 0);
        EXPECT_EQ(t.hooks.size(), 3u);   // three instructions, each fetched anew
        // Each pass fetches both ED and 0xB0 again, so three passes count R up by 6.
        EXPECT_EQ(t.cpu.r, 6);
    }
    {
        rig t;   // LDIR with BC = 0 moves 65,536 bytes
        t.load(0x100, {0xED, 0xB0, 0x76});
        t.cpu.pc = 0x100;
        t.cpu.bc.w = 0;
        t.cpu.hl.w = 0x8000;
        // Source and destination are the same, so each byte is copied onto itself. The pointers
        // sweep the full 64 KiB, and different addresses could overwrite the instruction at 0x100
        // while it repeats.
        t.cpu.de.w = 0x8000;
        int passes = 0;
        while (t.cpu.pc == 0x100 && passes < 70000) t.step(), passes++;
        EXPECT_EQ(passes, 65536);
    }
    {
        rig t;   // CPIR stops on a match with BC left
        t.load(0x100, {0xED, 0xB1});
        t.cpu.pc = 0x100;
        t.cpu.bc.w = 10;
        t.cpu.hl.w = 0x4000;
        t.cpu.a = 0x33;
        t.load(0x4000, {0x11, 0x22, 0x33});
        int cycles = 0;
        while (t.cpu.pc == 0x100) cycles += t.step();
        EXPECT_EQ(cycles, 21 + 21 + 16);
        // The matching byte is counted too, so three compares take BC from 10 to 7. Z reports the
        // match and P that BC is not yet 0.
        EXPECT_EQ(t.cpu.bc.w, 7);
        EXPECT_EQ(t.cpu.get_f() & (Z | P), Z | P);
    }
    {
        rig t;   // CPIR without a match ends when BC does
        t.load(0x100, {0xED, 0xB1});
        t.cpu.pc = 0x100;
        t.cpu.bc.w = 2;
        t.cpu.hl.w = 0x4000;
        t.cpu.a = 0x99;
        while (t.cpu.pc == 0x100) t.step();
        // The last compare failed and BC reached 0, so both flags are clear. This is how a program
        // tells an exhausted search from a hit.
        EXPECT_EQ(t.cpu.get_f() & (Z | P), 0);
    }
    {
        rig t;   // OTIR writes to BC after B's decrement; INIR reads BC before it
        t.load(0x100, {0xED, 0xB3, 0xED, 0xB2});
        t.cpu.pc = 0x100;
        t.cpu.bc.w = 0x0210;
        t.cpu.hl.w = 0x4000;
        t.load(0x4000, {0xA1, 0xA2});
        while (t.cpu.pc < 0x102) t.step();
        ASSERT_EQ(t.writes().size(), 2u);
        // B is the high half of the port address. Starting from 0x0210, the output passes
        // decrement B first and use 0x0110 and 0x0010, while the input passes below use 0x0210 and
        // 0x0110.
        EXPECT_EQ(t.writes()[0].address, 0x0110);
        EXPECT_EQ(t.writes()[1].address, 0x0010);
        // OTIR leaves B at 0, and INIR would then run 256 passes, so BC is loaded again. Clearing
        // the log keeps the earlier accesses out of the port list.
        t.cpu.bc.w = 0x0210;
        t.log.clear();
        while (t.cpu.pc < 0x104) t.step();
        std::vector<uint16_t> ports;
        for (const auto &x : t.log) if (x.kind == 'i') ports.push_back(x.address);
        EXPECT_EQ(ports, (std::vector<uint16_t>{0x0210, 0x0110}));
    }
    {
        rig t;   // INIR with B = 0 runs 256 times
        t.load(0x100, {0xED, 0xB2});
        t.cpu.pc = 0x100;
        // B is decremented before it is tested, so 0 becomes 0xFF and the count runs through all
        // 256 values. C is not part of the count.
        t.cpu.bc.w = 0x0010;
        t.cpu.hl.w = 0x4000;
        int passes = 0;
        while (t.cpu.pc == 0x100 && passes < 1000) t.step(), passes++;
        EXPECT_EQ(passes, 256);
    }
}

TEST(Z80Ed, InterruptBetweenRepetitionsReturnsToTheBlockInstruction) {
    rig t;
    t.load(0x100, {0xED, 0xB0});
    t.cpu.pc = 0x100;
    t.cpu.sp = 0x8000;
    t.cpu.bc.w = 5;
    t.cpu.hl.w = 0x4000;
    t.cpu.de.w = 0x5000;
    t.cpu.im = 1;
    t.cpu.iff1 = t.cpu.iff2 = 1;
    t.step();
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    EXPECT_EQ(t.entry(), 13);
    // The first pass has put PC back to 0x100, and that is the address pushed, low byte at 0x7FFE.
    // Returning from the handler fetches the ED byte again and the copy goes on with the remaining
    // BC.
    EXPECT_EQ(t.mem[0x7FFE], 0x00);
    EXPECT_EQ(t.mem[0x7FFF], 0x01);
}

// run() stops when its budget is used up, even within an instruction, and finish() carries that
// instruction to its end. The resume point holds the prefix and opcode in its upper bytes and the
// position inside the instruction in its lowest byte.
TEST(Z80Ed, StopsLeaveTheResultsToTheNextRun) {
    {
        rig t;   // SBC HL,BC with exactly 7 cycles after its fetches
        t.load(0, {0xED, 0x42});
        t.cpu.hl.w = 0x1000;
        t.cpu.bc.w = 0x0001;
        // The two fetches take 8 cycles and the addition's internal work 7, so the budget is gone
        // before the result is stored. HL still holds 0x1000, and finish() writes HL and WZ at a
        // cost of 0 cycles.
        EXPECT_EQ(t.run(15), 15);
        EXPECT_EQ(t.cpu.resume_point, 0xED4207u);
        EXPECT_EQ(t.cpu.hl.w, 0x1000);
        EXPECT_EQ(t.finish(), 0);
        EXPECT_EQ(t.cpu.hl.w, 0x0FFF);
        EXPECT_EQ(t.cpu.wz, 0x1001);
    }
    {
        rig t;   // IN B,(C) stopped after the port read
        t.load(0, {0xED, 0x40});
        t.cpu.bc.w = 0x1234;
        EXPECT_EQ(t.run(12), 12);
        EXPECT_EQ(t.cpu.resume_point, 0xED4002u);
        // The port has been read but B still has its old value. The byte must survive the stop,
        // because a second read would be a second access for the device, which the unchanged log
        // size below rules out.
        EXPECT_EQ(t.cpu.bc.b.h, 0x12);
        size_t accesses = t.log.size();
        EXPECT_EQ(t.finish(), 0);
        EXPECT_EQ(t.cpu.bc.b.h, z80_test::port_value(0x1234));
        EXPECT_EQ(t.log.size(), accesses);
    }
    {
        rig t;   // LDIR stopped inside its repeat cycles: flags written, PC not yet back
        t.load(0x100, {0xED, 0xB0});
        t.cpu.pc = 0x100;
        t.cpu.bc.w = 2;
        t.cpu.hl.w = 0x4000;
        t.cpu.de.w = 0x5000;
        // 18 cycles are the 16 of the transfer plus 2 of the 5 repeat cycles. BC has already been
        // counted down, but PC moves back when the remaining 3 have passed.
        EXPECT_EQ(t.run(18), 18);
        EXPECT_EQ(t.cpu.resume_point, 0xEDB008u);
        EXPECT_EQ(t.cpu.pc, 0x102);
        EXPECT_EQ(t.cpu.bc.w, 1);
        EXPECT_EQ(t.finish(), 3);
        EXPECT_EQ(t.cpu.pc, 0x100);
    }
}

TEST(Z80Index, LoadsAndArithmeticOnTheIndexRegisters) {
    // DD puts IX and FD puts IY in the place of HL. The prefix is an opcode fetch of its own, so
    // it adds 4 cycles and one count of R.
    const program_case cases[] = {
        {"d = 0x80 reaches IX - 128", {0xDD, 0x7E, 0x80}, [](rig &t) { t.cpu.ix.w = 0x1080, t.mem[0x1000] = 0x5C; },
         1, 19,
         [](rig &t) {
             // The displacement is signed: 0x80 is -128, and 0x1080 - 0x80 is 0x1000. WZ receives
             // that effective address.
             EXPECT_EQ(t.cpu.a, 0x5C);
             EXPECT_EQ(t.cpu.wz, 0x1000);
         }},
        {"IX + d wraps", {0xFD, 0x36, 0x20, 0x99}, [](rig &t) { t.cpu.iy.w = 0xFFF0; }, 1, 19,
         [](rig &t) { EXPECT_EQ(t.mem[0x0010], 0x99); }},
        {"LD (0xFFFF),IX and LD IY,(0xFFFF)", {0xDD, 0x22, 0xFF, 0xFF, 0xFD, 0x2A, 0xFF, 0xFF},
         [](rig &t) { t.cpu.ix.w = 0x1234; }, 2, 40,
         [](rig &t) {
             EXPECT_EQ(t.mem[0xFFFF], 0x34);
             EXPECT_EQ(t.mem[0x0000], 0x12);
             EXPECT_EQ(t.cpu.iy.w, 0x1234);
             EXPECT_EQ(t.cpu.wz, 0x0000);
         }},
        {"EX (SP),IX at SP 0xFFFF", {0xDD, 0xE3},
         [](rig &t) { t.cpu.sp = 0xFFFF, t.cpu.ix.w = 0x1234, t.mem[0xFFFF] = 0x78, t.mem[0] = 0x56; }, 1, 23,
         [](rig &t) {
             EXPECT_EQ(t.cpu.ix.w, 0x5678);
             EXPECT_EQ(t.cpu.sp, 0xFFFF);
             EXPECT_EQ(t.cpu.wz, 0x5678);
             ASSERT_EQ(t.writes().size(), 2u);
             // The first write is the high byte at SP + 1, which wraps to 0x0000. A check of
             // memory alone would not notice the order.
             EXPECT_EQ(t.writes()[0].address, 0x0000);
             EXPECT_EQ(t.writes()[0].value, 0x12);
         }},
        {"DD NOP", {0xDD, 0x00}, [](rig &t) { t.cpu.set_f(0x55); }, 1, 8,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x0102);
             EXPECT_EQ(t.cpu.r, 2);
             EXPECT_EQ(t.cpu.get_f(), 0x55);
         }},
        {"DD 64 and DD 6D are no operations", {0xDD, 0x64, 0xDD, 0x6D},
         [](rig &t) { t.cpu.ix.w = 0x1234, t.cpu.hl.w = 0x5678; }, 2, 16,
         [](rig &t) {
             // With the prefix these opcodes copy IXh to IXh and IXl to IXl. HL is loaded with
             // another value to show that the plain registers are not involved.
             EXPECT_EQ(t.cpu.ix.w, 0x1234);
             EXPECT_EQ(t.cpu.hl.w, 0x5678);
         }},
        {"DD DD 21: two prefixes", {0xDD, 0xDD, 0x21, 0x34, 0x12}, nullptr, 1, 18,
         [](rig &t) {
             EXPECT_EQ(t.cpu.ix.w, 0x1234);
             EXPECT_EQ(t.cpu.r, 3);
         }},
        {"DD FD 21 loads IY", {0xDD, 0xFD, 0x21, 0x34, 0x12}, nullptr, 1, 18,
         [](rig &t) { EXPECT_EQ(t.cpu.iy.w, 0x1234); }},
        {"FD DD 21 loads IX", {0xFD, 0xDD, 0x21, 0x34, 0x12}, nullptr, 1, 18,
         [](rig &t) { EXPECT_EQ(t.cpu.ix.w, 0x1234); }},
        {"DD EB exchanges DE and HL", {0xDD, 0xEB}, [](rig &t) { t.cpu.de.w = 1, t.cpu.hl.w = 2, t.cpu.ix.w = 3; },
         1, 8,
         [](rig &t) {
             // EX DE,HL is not redirected by the prefix, so HL is swapped as usual and IX keeps
             // its 3.
             EXPECT_EQ(t.cpu.de.w, 2);
             EXPECT_EQ(t.cpu.ix.w, 3);
         }},
        {"DD 66 loads H, DD 74 stores H", {0xDD, 0x66, 0x01, 0xDD, 0x74, 0x02},
         [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4001] = 0x9A; }, 2, 38,
         [](rig &t) {
             // When an instruction addresses (IX+d), its register operand H is the real H and not
             // IXh. In the next row there is no memory operand, and the same register code means
             // IXh.
             EXPECT_EQ(t.cpu.hl.b.h, 0x9A);
             EXPECT_EQ(t.mem[0x4002], 0x9A);
             EXPECT_EQ(t.cpu.ix.w, 0x4000);
         }},
        {"DD 26 loads IXh, DD 7C copies it", {0xDD, 0x26, 0x42, 0xDD, 0x7C}, nullptr, 2, 19,
         [](rig &t) {
             EXPECT_EQ(t.cpu.ix.b.h, 0x42);
             EXPECT_EQ(t.cpu.a, 0x42);
         }},
        {"ADD IX,IX", {0xDD, 0x29}, [](rig &t) { t.cpu.ix.w = 0x0800; }, 1, 15,
         [](rig &t) {
             EXPECT_EQ(t.cpu.ix.w, 0x1000);
             EXPECT_EQ(t.cpu.wz, 0x0801);
             // 0x0800 + 0x0800 carries out of bit 11, which sets H. Y and X come from the high
             // byte 0x10 and stay clear, and WZ is the old IX plus 1.
             EXPECT_EQ(t.cpu.get_f(), H);
         }},
        {"INC IX wraps without flags, JP (IX) leaves WZ", {0xDD, 0x23, 0xDD, 0xE9},
         [](rig &t) { t.cpu.ix.w = 0xFFFF, t.cpu.wz = 0xAAAA; }, 2, 18,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x0000);
             EXPECT_EQ(t.cpu.wz, 0xAAAA);
             EXPECT_EQ(t.cpu.get_f(), 0);
         }},
        {"DD ED B0 is LDIR", {0xDD, 0xED, 0xB0},
         [](rig &t) { t.cpu.bc.w = 1, t.cpu.hl.w = 0x4000, t.cpu.de.w = 0x5000, t.mem[0x4000] = 7; }, 1, 20,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x5000], 7);
             // ED cancels the DD in front, which still costs its fetch: 4 + 16 cycles and three
             // counts of R.
             EXPECT_EQ(t.cpu.r, 3);
         }},
        // CP 0x28 leaves Y and X set and A = 0; an SCF right after it would
        // clear them, but after the prefix's fetch it keeps them.
        {"DD 37 keeps the old Y and X", {0xFE, 0x28, 0xDD, 0x37}, [](rig &t) { t.cpu.a = 0; }, 2, 15,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f() & (Y | X), Y | X); }},
        {"DD 76 halts", {0xDD, 0x76}, nullptr, 1, 8, [](rig &t) { EXPECT_EQ(t.cpu.halted, 1); }},
    };
    z80_test::run_cases(cases, std::size(cases), true);
}

TEST(Z80Index, NoServiceCheckInsideAPrefixedInstruction) {
    rig t;
    t.load(0x100, {0xFB, 0x00, 0xDD, 0x21, 0x34, 0x12});   // EI, NOP, LD IX,nn
    t.cpu.pc = 0x100;
    t.cpu.sp = 0x8000;
    t.cpu.im = 1;
    // EI holds off interrupts until the instruction after it has ended. The NOP uses up that
    // delay, so it cannot be what keeps the request out of the prefixed instruction below.
    t.step();
    t.step();
    // 4 cycles fetch the DD and 2 go into the fetch of 0x21. The boundary between prefix and
    // opcode must not count as the end of an instruction.
    t.run(6);   // inside the second fetch of the DD instruction
    EXPECT_EQ(t.cpu.resume_point, 0x00DD02u);
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    t.cpu.execute_set_input(z80_device::INPUT_LINE_NMI, 1);
    t.finish();
    EXPECT_EQ(t.cpu.ix.w, 0x1234);
    EXPECT_EQ(t.entry(), 11);   // the NMI first, after the whole instruction
    // The pushed address is 0x0106, the byte after the four of LD IX,nn.
    EXPECT_EQ(t.mem[0x7FFE], 0x06);
}

// The opcode's low three bits name a register that also receives the result; 6 means memory alone.
// BIT has no result to copy and ignores them.
TEST(Z80IndexedBit, ResultsFlagsAndRegisterCopies) {
    const program_case cases[] = {
        {"RLC (IX+d) and B", {0xDD, 0xCB, 0x10, 0x00}, [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4010] = 0x81; },
         1, 23,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x4010], 0x03);
             EXPECT_EQ(t.cpu.bc.b.h, 0x03);
             // 0x81 rotated left is 0x03: two set bits are even parity, giving P, and the old bit
             // 7 goes to C. R counts DD and CB, but not the displacement or the last opcode byte.
             EXPECT_EQ(t.cpu.get_f(), P | C);
             EXPECT_EQ(t.cpu.r, 2);
             EXPECT_EQ(t.cpu.pc, 0x0104);
         }},
        {"SLL (IX+d) and B", {0xDD, 0xCB, 0x00, 0x30}, [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4000] = 0x80; },
         1, 23,
         [](rig &t) {
             // SLL shifts a 1 into bit 0, so 0x80 becomes 0x01 and not 0.
             EXPECT_EQ(t.mem[0x4000], 0x01);
             EXPECT_EQ(t.cpu.bc.b.h, 0x01);
         }},
        {"SRA (IY+d)", {0xFD, 0xCB, 0x00, 0x2E}, [](rig &t) { t.cpu.iy.w = 0x4000, t.mem[0x4000] = 0x81; }, 1, 23,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x4000], 0xC0);
             // The sign bit is kept while 0x81 shifts right to 0xC0, and the old bit 0 goes to C.
             // Two set bits give P.
             EXPECT_EQ(t.cpu.get_f(), S | P | C);
         }},
        {"RL (IX+d) without carry", {0xDD, 0xCB, 0x00, 0x16},
         [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4000] = 0x80; }, 1, 23,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x4000], 0x00);
             EXPECT_EQ(t.cpu.get_f(), Z | P | C);
         }},
        {"copies into H and L, not the halves", {0xDD, 0xCB, 0x00, 0xC4, 0xDD, 0xCB, 0x01, 0xCD},
         [](rig &t) { t.cpu.ix.w = 0x4000; }, 2, 46,
         [](rig &t) {
             // SET 0 yields 0x01 for H and SET 1 yields 0x02 for L. An implementation that applied
             // the IX substitution here would change IX between the two instructions and break the
             // second address.
             EXPECT_EQ(t.cpu.hl.w, 0x0102);
             EXPECT_EQ(t.cpu.ix.w, 0x4000);
         }},
        {"RES 0,(IX+d) and B changes no flag", {0xDD, 0xCB, 0x00, 0x80},
         [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4000] = 0xFF, t.cpu.set_f(0xD7); }, 1, 23,
         [](rig &t) {
             EXPECT_EQ(t.cpu.bc.b.h, 0xFE);
             EXPECT_EQ(t.cpu.get_f(), 0xD7);
             EXPECT_EQ(t.cpu.q, 0x28);
         }},
        {"BIT 7 on 0x80", {0xDD, 0xCB, 0x00, 0x7E}, [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4000] = 0x80; }, 1, 20,
         [](rig &t) {
             // S is set because the tested bit is bit 7 and it is 1. For BIT, P follows Z, so both
             // are clear.
             EXPECT_EQ(t.cpu.get_f() & (S | Z | P | H | N), S | H);
             EXPECT_TRUE(t.writes().empty());
         }},
        {"BIT takes Y and X from ea", {0xDD, 0xCB, 0x00, 0x46},
         [](rig &t) { t.cpu.ix.w = 0x2800, t.mem[0x2800] = 0xFE; }, 1, 20,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f(), Z | Y | H | X | P); }},
        {"BIT with ea 0xD7FF", {0xDD, 0xCB, 0x00, 0x46}, [](rig &t) { t.cpu.ix.w = 0xD7FF, t.mem[0xD7FF] = 0xFF; },
         1, 20, [](rig &t) { EXPECT_EQ(t.cpu.get_f(), H); }},
        {"BIT with another register field", {0xDD, 0xCB, 0x00, 0x41},
         [](rig &t) { t.cpu.ix.w = 0x2800, t.mem[0x2800] = 0xFE, t.cpu.bc.w = 0x1111; }, 1, 20,
         [](rig &t) {
             // Bit 0 of 0xFE is 0, which gives Z and P. Y and X come from the effective address's
             // high byte 0x28 and not from the byte tested.
             EXPECT_EQ(t.cpu.get_f(), Z | Y | H | X | P);
             EXPECT_EQ(t.cpu.bc.w, 0x1111);
         }},
        // RLC of 0x14 gives 0x28, setting Y and X.
        {"SCF after RLC (IX+d) takes Y and X from A", {0xDD, 0xCB, 0x00, 0x06, 0x37},
         [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4000] = 0x14, t.cpu.a = 0x00; }, 2, 27,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f() & (Y | X), 0); }},
        {"SCF after RES keeps them", {0xDD, 0xCB, 0x00, 0x06, 0xDD, 0xCB, 0x00, 0x86, 0x37},
         [](rig &t) { t.cpu.ix.w = 0x4000, t.mem[0x4000] = 0x14, t.cpu.a = 0x00; }, 3, 50,
         [](rig &t) {
             // RLC leaves 0x28, which sets Y and X, and RES then touches no flag. SCF therefore
             // keeps them although A is 0, unlike in the row before, where it follows RLC
             // directly.
             EXPECT_EQ(t.cpu.get_f() & (Y | X), Y | X);
             EXPECT_EQ(t.mem[0x4000], 0x28);
         }},
    };
    z80_test::run_cases(cases, std::size(cases), true);
}

// After the first 16 cycles a DD CB instruction goes on under a resume point of its own, starting
// with 0xFE. The test cuts that second half at each budget and expects the same cycles, accesses
// and result as an uninterrupted run.
TEST(Z80IndexedBit, EveryBudgetBeforeTheSecondHalfGivesTheSameResult) {
    for (uint8_t op : {uint8_t(0x16), uint8_t(0x46), uint8_t(0x41), uint8_t(0xC6)}) {
        const bool is_bit = (op & 0xC0) == 0x40;
        // Budgets that end inside the second half (BIT ends after 4 cycles).
        for (int b = 1; b <= (is_bit ? 4 : 7); b++) {
            SCOPED_TRACE(testing::Message() << std::hex << int(op) << " budget " << b);
            rig t;
            t.load(0, {0xDD, 0xCB, 0x05, op});
            t.cpu.ix.w = 0x4000;
            t.mem[0x4005] = 0x9C;
            t.cpu.set_f(C);
            int cycles = t.run(16);   // up to the hand-over to the second half
            EXPECT_EQ(cycles, 16);
            EXPECT_EQ(t.cpu.resume_point, 0xDDCB06u);
            cycles += t.run(b);
            if (b <= 3) {
                // The mask leaves out the middle byte, which holds the opcode. Budgets of 1 to 3
                // stop at position 2, and 4 at position 3.
                EXPECT_EQ(t.cpu.resume_point & 0xFF00FFu, 0xFE0002u);
            }
            if (b == 4) {
                EXPECT_EQ(t.cpu.resume_point & 0xFF00FFu, 0xFE0003u);
            }
            if (is_bit) {
                // 0x41 appears here as 0x46: the register field means nothing to BIT, so its
                // variants are folded into one.
                EXPECT_EQ((t.cpu.resume_point >> 8) & 0xFF, 0x46u);
            }
            if (b >= 5) {
                // Beyond 4 cycles the instruction completes within the run, so the final write is
                // not split. The total must still come to 23.
                EXPECT_EQ(t.cpu.resume_point, z80_device::BOUNDARY);
            }
            cycles += t.finish();
            EXPECT_EQ(cycles, is_bit ? 20 : 23);
            int reads = 0, writes = 0;
            for (const auto &x : t.log) {
                reads += x.kind == 'r' && x.address == 0x4005;
                writes += x.kind == 'w';
            }
            // A resumed half must not repeat the read or the write, whichever budget cut it.
            EXPECT_EQ(reads, 1);
            EXPECT_EQ(writes, is_bit ? 0 : 1);
            if (op == 0x16) {
                // 0x9C shifted left is 0x38, and the carry set at the start enters bit 0, giving
                // 0x39.
                EXPECT_EQ(t.mem[0x4005], 0x39);
            }
            if (op == 0xC6) {
                EXPECT_EQ(t.mem[0x4005], 0x9D);
            }
        }
    }
}

// Every opcode of every table runs as one instruction and ends.
TEST(Z80Decode, EveryOpcodeOfEveryPrefixRuns) {
    // The indexed prefixes carry a displacement, +1 and -1 (0xFF), so the swept byte lands where
    // the opcode belongs.
    const std::vector<std::vector<uint8_t>> prefixes = {{}, {0xCB}, {0xED}, {0xDD}, {0xFD}, {0xDD, 0xCB, 0x01},
                                                        {0xFD, 0xCB, 0xFF}};
    for (const auto &prefix : prefixes) {
        for (int op = 0; op < 256; op++) {
            rig t;
            uint16_t a = 0x100;
            for (uint8_t b : prefix) t.mem[a++] = b;
            t.mem[a++] = uint8_t(op);
            t.cpu.pc = 0x100;
            t.cpu.sp = 0x8000;
            // B = 1 ends DJNZ and the repeating port instructions in one pass. LDIR and its kin
            // still have BC left, and one pass of them costs 21, within the limit.
            t.cpu.bc.w = 0x0101;
            int cycles = t.step();
            EXPECT_GE(cycles, 4);
            // 23 is the cost of the longest forms, such as EX (SP),IX and RLC (IX+d). A step that
            // ran two instructions or hung part way would tend to fail here or at the boundary
            // check.
            EXPECT_LE(cycles, 23);
            EXPECT_EQ(t.cpu.resume_point, z80_device::BOUNDARY);
        }
    }
}

}  // namespace
