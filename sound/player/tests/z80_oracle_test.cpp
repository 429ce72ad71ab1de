// The Z80 against libz80ex: every opcode of every table over many random
// register and memory states. Compared: all registers with all eight flag
// bits, the memory writes and port accesses in order, the cycle count, and
// WZ's bits 13 and 11 through a BIT 0,(HL) run after the instruction.
//
// Where our Z80 does by design what the library models differently, the
// listed opcodes assert our values and only then compare the rest.
#include <map>

#include "sound/player/tests/z80_oracle.h"

namespace {

using namespace z80_oracle;

using bytes = std::vector<uint8_t>;

// Asserts our own value of an aspect the library models differently, then
// makes the library's outcome agree on it so that the rest is compared.
using reconcile = void (*)(const setup &s, outcome &ours, outcome &lib);

uint8_t old_f(const setup &s) { return uint8_t(s.state.af); }
uint8_t old_a(const setup &s) { return uint8_t(s.state.af >> 8); }

// SCF and CCF take Y and X from (F AND Q) OR A, and the JP in front of
// them left the flags alone (Q = 0x28): the old Y and X are kept, ORed with
// A's. The library takes them from A alone.
void q_latch(const setup &s, outcome &ours, outcome &lib) {
    uint8_t yx = uint8_t(((old_f(s) & 0x28) | old_a(s)) & 0x28);
    EXPECT_EQ(ours.state.af & 0x28, yx);
    lib.state.af = uint16_t((lib.state.af & ~0x28) | yx);
}

// After HALT our PC addresses the byte after it (an interrupt returns
// there); the library keeps PC on the HALT while it waits.
void halt_pc(const setup &s, outcome &ours, outcome &lib) {
    EXPECT_TRUE(ours.halted);
    EXPECT_TRUE(lib.halted);
    EXPECT_EQ(ours.state.pc, uint16_t(lib.state.pc + 1));
    lib.state.pc = ours.state.pc;
}

// EX (SP),HL and EX (SP),IX/IY write the high byte at SP + 1 first, then
// the low byte at SP, as the Z80's machine cycles do; the library writes
// the low byte first.
void exchange_write_order(const setup &s, outcome &ours, outcome &lib) {
    std::vector<event> w, lw;
    for (const event &e : ours.events) if (e.kind == 'w') w.push_back(e);
    for (const event &e : lib.events) if (e.kind == 'w') lw.push_back(e);
    ASSERT_EQ(w.size(), 2u);
    ASSERT_EQ(lw.size(), 2u);
    EXPECT_EQ(w[0].address, uint16_t(s.state.sp + 1));
    EXPECT_EQ(w[0], lw[1]);
    EXPECT_EQ(w[1], lw[0]);
    lib.events = ours.events;
}

// The intended differences, by the instruction's leading bytes.
const std::map<bytes, reconcile> &intended() {
    static const std::map<bytes, reconcile> list = {
        {{0x37}, q_latch},                 // SCF
        {{0x3F}, q_latch},                 // CCF
        {{0x76}, halt_pc},                 // HALT
        {{0xE3}, exchange_write_order},    // EX (SP),HL
    };
    return list;
}

void compare(const bytes &lead, uint64_t seed) {
    setup s = random_setup(seed, lead);
    outcome ours = run_one<drav_machine>(s, true);
    outcome lib = run_one<z80ex_machine>(s, true);
    auto it = intended().find(lead);
    if (it != intended().end()) it->second(s, ours, lib);
    EXPECT_EQ(describe(ours.state), describe(lib.state));
    EXPECT_EQ(ours.cycles, lib.cycles);
    EXPECT_TRUE(ours.events == lib.events);
    if (!ours.halted) {
        EXPECT_EQ(ours.probe_f, lib.probe_f);
    }
}

void sweep(const bytes &prefix, int states) {
    for (int op = 0; op < 256; op++) {
        if (prefix.empty() && (op == 0xDD || op == 0xED || op == 0xFD)) continue;   // own sweeps
        bytes lead = prefix;
        lead.push_back(uint8_t(op));
        for (int n = 0; n < states; n++) {
            SCOPED_TRACE(testing::Message() << "opcode " << std::hex << op << " state " << n);
            compare(lead, (uint64_t(prefix.empty() ? 0 : prefix[0]) << 40) ^ (uint64_t(op) << 20) ^ n);
            if (testing::Test::HasFailure()) return;   // one opcode's report is enough
        }
    }
}

TEST(Z80Oracle, Unprefixed) { sweep({}, 100); }
TEST(Z80Oracle, CbPrefixed) { sweep({0xCB}, 100); }

}  // namespace
