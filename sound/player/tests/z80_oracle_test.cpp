// The Z80 against libz80ex: every opcode of every table over many random
// register and memory states. Compared: all registers with all eight flag
// bits, the memory writes and port accesses in order, the cycle count, and
// WZ's bits 13 and 11 through a BIT 0,(HL) run after the instruction. Then
// the interrupt entries of every mode and the NMI.
//
// Where our Z80 does by design what the library models differently, the
// listed instructions assert our values and only then compare the rest:
//   SCF, CCF (also after DD/FD)   Y and X through the Q latch
//   HALT (also after DD/FD)       PC past the HALT while halted
//   EX (SP),HL / (SP),IX / (SP),IY  high byte written first
//   LDIR LDDR CPIR CPDR            a repeating pass takes Y and X from PC
//   INIR INDR OTIR OTDR            a repeating pass also adjusts H and P/V
// The final pass of a block instruction matches the library unchanged.
#include <map>

#include "sound/player/tests/z80_oracle.h"

namespace {

using namespace z80_oracle;

using bytes = std::vector<uint8_t>;

constexpr uint8_t YX = 0x28, H = 0x10, P = 0x04, C = 0x01;

// What a reconciling check knows of the case.
struct context {
    const setup &s;
    uint16_t opcode_at;   // address of the effective instruction's first byte (after prefix chains)
};

uint8_t old_f(const context &c) { return uint8_t(c.s.state.af); }
uint8_t old_a(const context &c) { return uint8_t(c.s.state.af >> 8); }

using reconcile = void (*)(const context &c, outcome &ours, outcome &lib);

// SCF and CCF take Y and X from (F AND Q) OR A, and the instruction before
// them (the JP in front, or a prefix) left the flags alone, Q = 0x28: the old
// Y and X are kept, ORed with A's. The library takes them from A alone.
void q_latch(const context &c, outcome &ours, outcome &lib) {
    uint8_t yx = uint8_t(((old_f(c) | old_a(c)) & YX));
    EXPECT_EQ(ours.state.af & YX, yx);
    lib.state.af = uint16_t((lib.state.af & ~YX) | yx);
}

// After HALT our PC addresses the byte after it (an interrupt returns
// there); the library keeps PC on the HALT while it waits.
void halt_pc(const context &c, outcome &ours, outcome &lib) {
    EXPECT_TRUE(ours.halted);
    EXPECT_TRUE(lib.halted);
    EXPECT_EQ(ours.state.pc, uint16_t(lib.state.pc + 1));
    lib.state.pc = ours.state.pc;
}

// EX (SP),HL, (SP),IX and (SP),IY write the high byte at SP + 1 first, then
// the low byte at SP, as the Z80's machine cycles do; the library writes
// the low byte first.
void exchange_write_order(const context &c, outcome &ours, outcome &lib) {
    std::vector<event> w, lw;
    for (const event &e : ours.events) if (e.kind == 'w') w.push_back(e);
    for (const event &e : lib.events) if (e.kind == 'w') lw.push_back(e);
    ASSERT_EQ(w.size(), 2u);
    ASSERT_EQ(lw.size(), 2u);
    EXPECT_EQ(w[0].address, uint16_t(c.s.state.sp + 1));
    EXPECT_EQ(w[0], lw[1]);
    EXPECT_EQ(w[1], lw[0]);
    lib.events = ours.events;
}

// A pass of LDIR, LDDR, CPIR or CPDR that repeats moves PC back onto the
// 0xED byte and takes Y and X from PC's bits 13 and 11; the library keeps
// those of the transfer.
bool repeats(const context &c, const outcome &ours) { return ours.state.pc == c.opcode_at; }

void block_repeat(const context &c, outcome &ours, outcome &lib) {
    if (!repeats(c, ours)) return;
    lib.state.af = uint16_t((lib.state.af & ~YX) | ((c.opcode_at >> 8) & YX));
}

// A pass of INIR, INDR, OTIR or OTDR that repeats also adjusts H and P/V by
// the byte moved and B; the library keeps those of the transfer.
void block_io_repeat(const context &c, outcome &ours, outcome &lib) {
    if (!repeats(c, ours)) return;
    uint8_t moved = 0;
    for (const event &e : lib.events)
        if (e.kind == 'i' || e.kind == 'o') moved = e.value;
    uint8_t f = uint8_t(lib.state.af);
    uint8_t b = uint8_t(lib.state.bc >> 8);
    unsigned s = b & 7;
    f = uint8_t((f & ~YX) | ((c.opcode_at >> 8) & YX));
    if (f & C) {
        f &= uint8_t(~H);
        if (moved & 0x80) {
            s = (b - 1) & 7;
            if ((b & 0x0F) == 0) f |= H;
        } else {
            s = (b + 1) & 7;
            if ((b & 0x0F) == 0x0F) f |= H;
        }
    }
    if (__builtin_popcount(s) & 1) f ^= P;
    lib.state.af = uint16_t((lib.state.af & 0xFF00) | f);
}

// The intended differences, by the effective instruction's bytes: the
// opcode alone, or a prefix (DD standing for DD and FD) and the opcode.
const std::map<bytes, reconcile> &intended() {
    static const std::map<bytes, reconcile> list = {
        {{0x37}, q_latch},                   // SCF
        {{0x3F}, q_latch},                   // CCF
        {{0x76}, halt_pc},                   // HALT
        {{0xE3}, exchange_write_order},      // EX (SP),HL
        {{0xDD, 0x37}, q_latch},             // SCF after DD or FD
        {{0xDD, 0x3F}, q_latch},             // CCF after DD or FD
        {{0xDD, 0x76}, halt_pc},             // HALT after DD or FD
        {{0xDD, 0xE3}, exchange_write_order},  // EX (SP),IX and (SP),IY
        {{0xED, 0xB0}, block_repeat},        // LDIR
        {{0xED, 0xB8}, block_repeat},        // LDDR
        {{0xED, 0xB1}, block_repeat},        // CPIR
        {{0xED, 0xB9}, block_repeat},        // CPDR
        {{0xED, 0xB2}, block_io_repeat},     // INIR
        {{0xED, 0xBA}, block_io_repeat},     // INDR
        {{0xED, 0xB3}, block_io_repeat},     // OTIR
        {{0xED, 0xBB}, block_io_repeat},     // OTDR
    };
    return list;
}

// The effective instruction at the address: a chain of DD and FD bytes in
// front of DD, FD or ED leaves only the last prefix in effect.
std::pair<bytes, uint16_t> effective(const memory &m, uint16_t at) {
    auto is_index = [](uint8_t b) { return b == 0xDD || b == 0xFD; };
    while (is_index(m[at]) && (is_index(m[uint16_t(at + 1)]) || m[uint16_t(at + 1)] == 0xED)) at++;
    uint8_t b0 = m[at], b1 = m[uint16_t(at + 1)];
    if (is_index(b0)) {
        if (b1 == 0xCB) return {{0xDD, 0xCB}, at};
        return {{0xDD, b1}, at};
    }
    if (b0 == 0xED || b0 == 0xCB) return {{b0, b1}, at};
    return {{b0}, at};
}

void compare(const bytes &lead, uint64_t seed) {
    setup s = random_setup(seed, lead);
    outcome ours = run_one<drav_machine>(s, true);
    outcome lib = run_one<z80ex_machine>(s, true);
    auto [key, at] = effective(s.mem, uint16_t(s.state.pc + 3));
    // An ED block instruction after DD or FD moves PC back onto its ED byte.
    if (key.size() == 2 && key[0] == 0xDD && (key[1] == 0xED)) {
        at = uint16_t(at + 1);
        key = {0xED, s.mem[uint16_t(at + 1)]};
    }
    auto it = intended().find(key);
    if (it != intended().end()) it->second(context{s, at}, ours, lib);
    EXPECT_EQ(describe(ours.state), describe(lib.state));
    EXPECT_EQ(ours.cycles, lib.cycles);
    EXPECT_TRUE(ours.events == lib.events);
    if (!ours.halted) {
        EXPECT_EQ(ours.probe_f, lib.probe_f);
    }
}

// Every opcode after the prefix bytes; with `fourth`, DD CB d op, the
// displacement random and op swept.
void sweep(const bytes &prefix, int states, bool fourth = false) {
    for (int op = 0; op < 256; op++) {
        if (prefix.empty() && (op == 0xDD || op == 0xED || op == 0xFD)) continue;   // own sweeps
        for (int n = 0; n < states; n++) {
            bytes lead = prefix;
            if (fourth) lead.push_back(uint8_t(mix(uint64_t(op) * 977 + n)));
            lead.push_back(uint8_t(op));
            SCOPED_TRACE(testing::Message() << "opcode " << std::hex << op << " state " << n);
            uint64_t seed = 0;
            for (uint8_t b : prefix) seed = (seed << 8) | b;
            compare(lead, (seed << 40) ^ (uint64_t(op) << 20) ^ uint64_t(n));
            if (testing::Test::HasFailure()) return;   // one opcode's report is enough
        }
    }
}

TEST(Z80Oracle, Unprefixed) { sweep({}, 100); }
TEST(Z80Oracle, CbPrefixed) { sweep({0xCB}, 100); }
TEST(Z80Oracle, EdPrefixed) { sweep({0xED}, 100); }
TEST(Z80Oracle, DdPrefixed) { sweep({0xDD}, 100); }
TEST(Z80Oracle, FdPrefixed) { sweep({0xFD}, 100); }
TEST(Z80Oracle, DdCbPrefixed) { sweep({0xDD, 0xCB}, 40, true); }
TEST(Z80Oracle, FdCbPrefixed) { sweep({0xFD, 0xCB}, 40, true); }

// Long prefix chains: only the last prefix counts; each costs 4 cycles and
// one count of R.
TEST(Z80Oracle, PrefixChains) {
    const bytes chains[] = {{0xDD, 0xDD, 0x21}, {0xDD, 0xFD, 0x21}, {0xFD, 0xDD, 0x21},
                            {0xDD, 0xFD, 0xDD, 0x7C}, {0xFD, 0xED, 0x44}, {0xDD, 0xDD, 0xCB}};
    for (const bytes &chain : chains)
        for (int n = 0; n < 50; n++) {
            SCOPED_TRACE(n);
            compare(chain, 0xC4A1000 + n * 7 + chain.size());
        }
}

// Interrupt and NMI entries: the pushed address, the handler, R, IFF1 and
// IFF2 and the cycles up to the handler's first fetch.
struct entry_outcome {
    cpu_state state;
    std::vector<event> events;
    int cycles;
};

entry_outcome ours_entry(const setup &s, bool nmi, int vector) {
    drav_machine m(s.mem);
    m.set(s.state);
    m.vector = vector;
    m.step();   // the JP prelude
    m.events.clear();
    m.cpu.execute_set_input(nmi ? drav::z80_device::INPUT_LINE_NMI : drav::z80_device::INPUT_LINE_IRQ0, 1);
    entry_outcome o;
    o.cycles = m.entry();
    o.state = m.get();
    o.events = m.events;
    return o;
}

entry_outcome lib_entry(const setup &s, bool nmi, const bytes &bus) {
    z80ex_machine m(s.mem);
    m.set(s.state);
    m.bus = bus;
    m.step();
    m.events.clear();
    entry_outcome o;
    o.cycles = nmi ? z80ex_nmi(m.ctx) : z80ex_int(m.ctx);
    o.state = m.get();
    o.events = m.events;
    return o;
}

TEST(Z80Oracle, InterruptAndNmiEntries) {
    struct entry_case {
        const char *name;
        bool nmi;
        int im;
        int vector;      // what our acknowledge callback returns
        bytes bus;       // the same, as the bytes the library reads
    };
    const entry_case cases[] = {
        {"NMI", true, 1, 0xFF, {}},
        {"IM 1", false, 1, 0xFF, {0xFF}},
        {"IM 2, even vector", false, 2, 0x40, {0x40}},
        {"IM 2, odd vector", false, 2, 0xFF, {0xFF}},
        {"IM 0 RST 0x38", false, 0, 0xFF, {0xFF}},
        {"IM 0 RST 0x18", false, 0, 0xDF, {0xDF}},
        {"IM 0 CALL", false, 0, 0xCD3412, {0xCD, 0x12, 0x34}},
    };
    for (const entry_case &c : cases) {
        for (int n = 0; n < 50; n++) {
            SCOPED_TRACE(testing::Message() << c.name << " state " << n);
            setup s = random_setup(0xE171 + n * 131 + c.im, {0x00});
            s.state.im = uint8_t(c.im);
            s.state.iff1 = s.state.iff2 = 1;
            if (c.nmi) s.state.iff2 = uint8_t(n & 1);
            entry_outcome ours = ours_entry(s, c.nmi, c.vector);
            entry_outcome lib = lib_entry(s, c.nmi, c.bus);
            EXPECT_EQ(describe(ours.state), describe(lib.state));
            EXPECT_EQ(ours.cycles, lib.cycles);
            EXPECT_TRUE(ours.events == lib.events);
            if (testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
