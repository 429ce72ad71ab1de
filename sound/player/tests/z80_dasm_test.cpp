// The Z80 disassembler and the state entries.
#include <sstream>
#include <stdexcept>

#include "sound/player/tests/z80_rig.h"
#include "sound/player/z80_dasm.h"

namespace {

using drav::z80_device;
using drav::util::disasm_interface;

// The low 16 bits of result hold the instruction's length and the bits above them the step flags,
// so a reader must mask it.
struct listing {
    std::string text;
    uint32_t result;
};

// Lays the code out at pc in zeroed 64K memory. Addresses wrap, so code placed near FFFF goes on
// at 0000, and bytes past the end of the code read as 00.
listing disassemble(const std::vector<uint8_t> &code, uint32_t pc) {
    std::vector<uint8_t> mem(0x10000, 0);
    for (size_t n = 0; n < code.size(); n++) mem[(pc + n) & 0xFFFF] = code[n];
    disasm_interface::data_buffer buffer{mem.data(), 0xFFFF};
    z80_test::rig t;
    auto d = t.cpu.create_disassembler();
    std::ostringstream out;
    uint32_t result = d->disassemble(out, pc, buffer, buffer);
    return {out.str(), result};
}

TEST(Z80Disassembler, Instructions) {
    struct dasm_case {
        std::vector<uint8_t> code;
        uint32_t pc;
        const char *text;
        uint32_t length;
        uint32_t flags;
    };
    const uint32_t OVER = disasm_interface::STEP_OVER, OUT = disasm_interface::STEP_OUT,
                   COND = disasm_interface::STEP_COND;
    // Relative jumps count from the next instruction: 20 FE at 1000 gives 1000 + 2 - 2 = 1000, and
    // 10 00 at FFFE wraps to 0000. Index displacements are signed, so 80 prints as -$80. A prefix
    // without a listed instruction becomes a db line of length 1, whatever byte follows.
    const dasm_case cases[] = {
        {{0x00}, 0, "nop", 1, 0},
        {{0xED, 0x77}, 0, "db   $ed", 1, 0},
        {{0xDD, 0xCB, 0x05, 0x06}, 0, "rlc  (ix+$05)", 4, 0},
        {{0xFD, 0xCB, 0xFE, 0x00}, 0, "rlc  b=(iy-$02)", 4, 0},
        {{0xFD, 0xCB, 0x10, 0xC7}, 0, "set  0,a=(iy+$10)", 4, 0},
        {{0xDD, 0xCB, 0x80, 0x41}, 0, "bit  0,(ix-$80)", 4, 0},
        {{0x20, 0xFE}, 0x1000, "jr   nz,$1000", 2, COND},
        {{0x10, 0x00}, 0xFFFE, "djnz $0000", 2, COND},
        {{0xC3, 0x34, 0x12}, 0, "jp   $1234", 3, 0},
        {{0xDA, 0x34, 0x12}, 0, "jp   c,$1234", 3, COND},
        {{0xCD, 0x34, 0x12}, 0, "call $1234", 3, OVER},
        {{0xFC, 0x34, 0x12}, 0, "call m,$1234", 3, OVER | COND},
        {{0xC9}, 0, "ret", 1, OUT},
        {{0xC0}, 0, "ret  nz", 1, OUT | COND},
        {{0xED, 0x4D}, 0, "reti", 2, OUT},
        {{0xFF}, 0, "rst  $38", 1, OVER},
        {{0x76}, 0, "halt", 1, OVER},
        {{0xED, 0xB0}, 0, "ldir", 2, OVER},
        {{0xED, 0xA0}, 0, "ldi", 2, 0},
        {{0xDB, 0x12}, 0, "in   a,($12)", 2, 0},
        {{0xED, 0x78}, 0, "in   a,(c)", 2, 0},
        {{0xED, 0x43, 0x34, 0x12}, 0, "ld   ($1234),bc", 4, 0},
        {{0xED, 0x5E}, 0, "im   2", 2, 0},
        {{0x3E, 0xAB}, 0, "ld   a,$AB", 2, 0},
        {{0x86}, 0, "add  a,(hl)", 1, 0},
        {{0x96}, 0, "sub  (hl)", 1, 0},
        {{0x08}, 0, "ex   af,af'", 1, 0},
        {{0xDD, 0x21, 0x34, 0x12}, 0, "ld   ix,$1234", 4, 0},
        {{0xDD, 0x36, 0xF0, 0x42}, 0, "ld   (ix-$10),$42", 4, 0},
        {{0xFD, 0x7C}, 0, "ld   a,iyh", 2, 0},
        {{0xDD, 0xE9}, 0, "jp   (ix)", 2, 0},
        {{0xDD, 0x00}, 0, "db   $dd", 1, 0},
        {{0xCB, 0x46}, 0, "bit  0,(hl)", 2, 0},
        {{0xCB, 0x31}, 0, "sll  c", 2, 0},
    };
    for (const dasm_case &c : cases) {
        listing l = disassemble(c.code, c.pc);
        EXPECT_EQ(l.text, c.text);
        EXPECT_EQ(l.result & 0xFFFF, c.length) << c.text;
        // Compared for equality, so a step flag too many fails as well as a missing one. SUPPORTED
        // is expected even on db lines.
        EXPECT_EQ(l.result & ~0xFFFFu, c.flags | disasm_interface::SUPPORTED) << c.text;
    }
}

TEST(Z80Disassembler, TablesAndNames) {
    drav::z80_disassembler d;
    EXPECT_EQ(d.opcode_alignment(), 1u);
    EXPECT_STREQ(drav::s_mnemonic[0], "adc");
    EXPECT_STREQ(drav::s_mnemonic[68], "xor");
    EXPECT_STREQ(drav::s_mnemonic[88], "ldrx");
    // The ED table's entry holds an index into s_mnemonic, so shifting the names without the
    // indices would show up here.
    EXPECT_STREQ(drav::s_mnemonic[d.get_mnemonic_ed(0xB1).mnemonic], "cpir");
}

// Outside the jumps, the length the disassembler gives is the distance the
// Z80 moves PC over the same bytes.
TEST(Z80Disassembler, LengthsMatchTheEngine) {
    // After DD CB the displacement comes before the opcode, hence the fixed 12 ahead of the byte
    // that varies.
    const std::vector<std::vector<uint8_t>> prefixes = {{}, {0xCB}, {0xED}, {0xDD}, {0xFD}, {0xDD, 0xCB, 0x12}};
    for (const auto &prefix : prefixes) {
        for (int op = 0; op < 256; op++) {
            std::vector<uint8_t> code = prefix;
            code.push_back(uint8_t(op));
            // Operand bytes for the opcodes that take them; the others leave them unread.
            code.insert(code.end(), {0x10, 0x20, 0x30});
            listing l = disassemble(code, 0x100);
            std::string m = l.text.substr(0, l.text.find(' '));
            // Jumps, calls and returns load PC with a target, so its movement says nothing of
            // their length. A db line covers only the prefix, not a whole instruction.
            if (m == "db" || m == "jp" || m == "jr" || m == "call" || m == "ret" || m == "reti" ||
                m == "retn" || m == "rst" || m == "djnz")
                continue;
            z80_test::rig t;
            for (size_t n = 0; n < code.size(); n++) t.mem[0x100 + n] = code[n];
            t.cpu.pc = 0x100;
            // Block instructions run once: BC = 1, and B = 1 for the I/O ones.
            bool io_block = m == "inir" || m == "indr" || m == "otir" || m == "otdr";
            // A repeating instruction sets PC back to its own start, which would make the distance
            // 0. The I/O ones count in B alone, where BC = 0001 would mean B = 0 and 256 rounds.
            t.cpu.bc.w = io_block ? 0x0100 : 0x0001;
            t.step();
            EXPECT_EQ(t.cpu.pc - 0x100, int(l.result & 0xFFFF)) << l.text;
        }
    }
}

TEST(Z80State, FlagsRefreshAndPcEntries) {
    z80_test::rig t;
    z80_device &z = t.cpu;
    // The working flags are kept apart from f: export copies them into f, and import loads them
    // back from it.
    z.set_f(0xA5);
    z.state_export(drav::device_state_entry(z80_device::Z80_F));
    EXPECT_EQ(z.f, 0xA5);
    z.f = 0x42;
    z.state_import(drav::device_state_entry(z80_device::Z80_F_ALT));
    EXPECT_EQ(z.get_f(), 0x42);

    z.i = 0x12;
    z.r = 0xB4;        // the count's bit 7 is not R's
    z.r_bit7 = 0x80;
    z.state_export(drav::device_state_entry(z80_device::Z80_R));
    EXPECT_EQ(z.state_word, 0x12B4);
    // Importing R uses only the low byte, so the 34 above it must not reach I.
    z.state_word = 0x3405;
    z.state_import(drav::device_state_entry(z80_device::Z80_R));
    EXPECT_EQ(z.r, 0x05);
    EXPECT_EQ(z.r_bit7, 0);
    EXPECT_EQ(z.i, 0x12);
    z.state_word = 0x56C7;
    z.state_import(drav::device_state_entry(z80_device::Z80_I));
    EXPECT_EQ(z.i, 0x56);
    EXPECT_EQ(z.r, 0x47);
    EXPECT_EQ(z.r_bit7, 0x80);

    // D5 is 1101 0101: S, Z, H, P and C are set, and each clear bit prints as a dot.
    z.set_f(0xD5);
    std::string flags = "unchanged";
    z.state_string_export(drav::device_state_entry(z80_device::Z80_F), flags);
    EXPECT_EQ(flags, "unchanged");
    z.state_string_export(drav::device_state_entry(z80_device::STATE_GENFLAGS), flags);
    EXPECT_EQ(flags, "SZ.H.P.C");

    // A new PC imported in the middle of an instruction: the next run
    // starts a new instruction there.
    t.load(0, {0x21, 0x34, 0x12});   // LD HL,nn
    t.load(0x200, {0x3C});           // INC A
    z.a = 0;
    // LD HL,nn takes 10 cycles, so 5 stop it among its operand reads.
    t.run(5);
    EXPECT_NE(z.resume_point, z80_device::BOUNDARY);
    z.pc = 0x200;
    z.state_import(drav::device_state_entry(z80_device::STATE_GENPC));
    EXPECT_EQ(z.prev_pc, 0x200);
    t.run(4);
    t.finish();
    EXPECT_EQ(z.a, 1);
    EXPECT_EQ(z.pc, 0x201);
    // Goes the other way from STATE_GENPC: PC returns to the start of the last instruction, from
    // 201 to 200.
    z.state_import(drav::device_state_entry(z80_device::STATE_GENPCBASE));
    EXPECT_EQ(z.pc, 0x200);
}

TEST(Z80State, EntriesItDoesNotHaveAreFatal) {
    z80_test::rig t;
    try {
        t.cpu.state_export(drav::device_state_entry(7));
        // Reached only if the call did not throw; FAIL also leaves the test, so the import below
        // is then not tried.
        FAIL();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "CPU_EXPORT_STATE() called for unexpected value\n");
    }
    try {
        t.cpu.state_import(drav::device_state_entry(7));
        FAIL();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "CPU_IMPORT_STATE() called for unexpected value\n");
    }
}

}  // namespace
