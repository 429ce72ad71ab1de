// Resumption: a random program run once with a large budget, and again from
// the same state in runs of small budgets, makes the same accesses at the
// same cycles and ends in the same state after the same number of cycles.
#include <random>

#include "sound/player/tests/z80_rig.h"

namespace {

using drav::z80_device;
using z80_test::rig;

// Random memory and registers; the interrupt line held in a random mode and
// an NMI pending now and then, so that entry sequences are cut too.
void prepare(rig &t, uint64_t seed) {
    std::mt19937_64 g(seed);
    for (auto &b : t.mem) b = uint8_t(g());
    z80_device &z = t.cpu;
    z.a = uint8_t(g());
    z.set_f(uint8_t(g()));
    z.bc.w = uint16_t(g());
    z.de.w = uint16_t(g());
    z.hl.w = uint16_t(g());
    z.ix.w = uint16_t(g());
    z.iy.w = uint16_t(g());
    z.sp = uint16_t(g());
    z.pc = uint16_t(g());
    z.i = uint8_t(g());
    z.im = uint8_t(g() % 3);
    z.iff1 = z.iff2 = uint8_t(g() & 1);
    int vector = int(g() & 0xFFFFFF);
    if (g() & 1) vector &= 0xFF;
    t.cpu.irq_acknowledge = [vector] { return vector; };
    if (g() % 3 == 0) t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    if (g() % 4 == 0) {
        t.cpu.total_cycles = 1;   // an edge before any cycle would be lost
        t.cpu.execute_set_input(z80_device::INPUT_LINE_NMI, 1);
    }
}

struct result {
    std::vector<z80_test::access> log;
    std::vector<uint64_t> hooks;
    std::vector<uint8_t> mem;
    uint64_t cycles;
    std::string state;
};

std::string state_of(const z80_device &z) {
    char t[256];
    std::snprintf(t, sizeof t,
                  "A=%02X F=%02X BC=%04X DE=%04X HL=%04X IX=%04X IY=%04X SP=%04X PC=%04X WZ=%04X R=%02X "
                  "I=%02X IFF=%d%d IM=%d halted=%d service=%02X q=%02X/%02X resume=%06X latch=%08X ea=%04X",
                  z.a, z.get_f(), z.bc.w, z.de.w, z.hl.w, z.ix.w, z.iy.w, z.sp, z.pc, z.wz, z.r, z.i, z.iff1,
                  z.iff2, z.im, z.halted, z.service_flags, z.q_prev, z.q, z.resume_point, z.data_latch, z.ea);
    return t;
}

result collect(rig &t) {
    result r;
    r.log = t.log;
    for (const auto &h : t.hooks) r.hooks.push_back(h.at);
    r.mem = t.mem;
    r.cycles = t.cpu.total_cycles;
    r.state = state_of(t.cpu);
    return r;
}

// Runs of random budgets 1..k, the last one cut to end where one run of
// the whole budget would.
result in_pieces(uint64_t seed, int total, int k, uint64_t piece_seed) {
    rig t;
    prepare(t, seed);
    std::mt19937 g{uint32_t(piece_seed)};
    uint64_t end = t.cpu.total_cycles + uint64_t(total);
    while (t.cpu.total_cycles < end) {
        int b = 1 + int(g() % unsigned(k));
        b = std::min<int64_t>(b, int64_t(end - t.cpu.total_cycles));
        t.run(b);
    }
    return collect(t);
}

TEST(Z80Split, RunsOfAnyBudgetMatchOneLongRun) {
    const int total = 1500;
    for (uint64_t seed = 1; seed <= 120; seed++) {
        SCOPED_TRACE(seed);
        rig whole;
        prepare(whole, seed);
        whole.run(total);
        result reference = collect(whole);
        for (int k : {1, 2, 3, 7, 40}) {
            SCOPED_TRACE(k);
            result pieces = in_pieces(seed, total, k, seed * 31 + k);
            ASSERT_EQ(pieces.state, reference.state);
            ASSERT_EQ(pieces.cycles, reference.cycles);
            ASSERT_EQ(pieces.hooks, reference.hooks);
            ASSERT_EQ(pieces.log.size(), reference.log.size());
            for (size_t n = 0; n < pieces.log.size(); n++)
                ASSERT_EQ(describe(pieces.log[n]), describe(reference.log[n])) << "access " << n;
            ASSERT_TRUE(pieces.mem == reference.mem);
        }
    }
}

// The same for a readable program that loops for ever.
TEST(Z80Split, TheMixedProgramInPieces) {
    rig whole;
    ASSERT_TRUE(whole.load_program("mixed"));
    whole.run(20000);
    result reference = collect(whole);
    EXPECT_GT(reference.hooks.size(), 1000u);
    rig pieces;
    ASSERT_TRUE(pieces.load_program("mixed"));
    std::mt19937 g{7};
    uint64_t end = 20000;
    while (pieces.cpu.total_cycles < end)
        pieces.run(int(std::min<uint64_t>(1 + g() % 11, end - pieces.cpu.total_cycles)));
    result other = collect(pieces);
    EXPECT_EQ(other.state, reference.state);
    EXPECT_EQ(other.cycles, reference.cycles);
    EXPECT_TRUE(other.log == reference.log);
}

// A handler that lowers the budget ends the run at the check after that
// access, as the sound board does when a timer falls due inside a slice.
TEST(Z80Split, HandlerThatLowersTheBudgetEndsTheRun) {
    rig t;
    t.load(0, {0xD3, 0x10, 0x00, 0x00});   // OUT (0x10),A, NOP, NOP
    t.cpu.space(drav::AS_IO).write = [&](drav::offs_t, uint8_t) { t.cpu.cycles_left -= 1000; };
    t.budget = 100;
    t.cpu.cycles_left = 100;
    t.cpu.execute_run();
    EXPECT_EQ(t.cpu.cycles_left, 100 - 7 - 1000 - 4);
    EXPECT_EQ(t.cpu.resume_point, 0x00D304u);
    EXPECT_EQ(t.cpu.pc, 2);
}

}  // namespace
