// Instruction cases with known answers: the flag and ALU operations, the
// unprefixed and CB-prefixed instructions, WZ and the Q latch, and the stop
// words of instructions stopped in the middle.
#include "sound/player/tests/z80_rig.h"

namespace {

using drav::z80_device;
using z80_test::program_case;
using z80_test::rig;

// The masks follow the bit order of F, so an expected flag byte is an OR of names: S | H | P is
// 0x94. Y and X are bits 5 and 3, which together make the 0x28 used as an operand and a seed value
// below.
constexpr uint8_t S = 0x80, Z = 0x40, Y = 0x20, H = 0x10, X = 0x08, P = 0x04, N = 0x02, C = 0x01;

// ---- the operations themselves

struct alu_case {
    const char *name;
    uint8_t a, f;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer and
    // can reach the device only through the argument.
    void (*op)(z80_device &);
    uint8_t result_a, result_f;
};

// Each operation is called directly on the device, with no opcode fetch or cycles involved. The
// pairs of rows matter: CP 0x28 from 0 computes 0xD8 but takes Y and X from the operand 0x28, so
// both are set, while SUB 0x28 from 0 takes them from the result 0xD8, where only X is set.
TEST(Z80Alu, OperationsGiveTheirResultsAndFlags) {
    // The DAA rows start from the binary sum. 0x15 + 0x27 is 0x3C; its low digit C is above 9, so
    // 6 is added and A becomes 0x42, with H from the carry between the digits and P because 0x42
    // has two bits set.
    const alu_case cases[] = {
        {"ADD 0x7F+1", 0x7F, 0, [](z80_device &z) { z.add_a(0x01); }, 0x80, S | H | P},
        {"SUB 0x80-1", 0x80, 0, [](z80_device &z) { z.sub_a(0x01); }, 0x7F, Y | H | X | P | N},
        {"CP 0x28", 0x28, 0, [](z80_device &z) { z.cp(0x28); }, 0x28, Z | Y | X | N},
        {"CP 0x28 from 0", 0x00, 0, [](z80_device &z) { z.cp(0x28); }, 0x00, S | Y | H | X | N | C},
        {"SUB 0x28 from 0", 0x00, 0, [](z80_device &z) { z.sub_a(0x28); }, 0xD8, S | H | X | N | C},
        {"ADC with carry", 0x0F, C, [](z80_device &z) { z.adc_a(0x00); }, 0x10, H},
        {"SBC with carry", 0x10, C, [](z80_device &z) { z.sbc_a(0x0F); }, 0x00, Z | H | N},
        {"AND", 0xF0, C, [](z80_device &z) { z.and_a(0x3C); }, 0x30, Y | H | P},
        {"XOR A", 0x5A, S | C, [](z80_device &z) { z.xor_a(0x5A); }, 0x00, Z | P},
        {"OR", 0x01, C, [](z80_device &z) { z.or_a(0x02); }, 0x03, P},
        {"NEG 0x80", 0x80, 0, [](z80_device &z) { z.neg(); }, 0x80, S | P | N | C},
        {"NEG 0", 0x00, 0, [](z80_device &z) { z.neg(); }, 0x00, Z | N},
        {"DAA 0x15+0x27", 0x3C, 0, [](z80_device &z) { z.daa(); }, 0x42, H | P},
        {"DAA 0x99+0x01", 0x9A, 0, [](z80_device &z) { z.daa(); }, 0x00, Z | H | P | C},
        {"DAA after SUB", 0x0F, H | N, [](z80_device &z) { z.daa(); }, 0x09, X | P | N},
        {"INC 0xFF", 0xFF, C, [](z80_device &z) { z.a = z.inc(z.a); }, 0x00, Z | H | C},
        {"INC 0x7F", 0x7F, 0, [](z80_device &z) { z.a = z.inc(z.a); }, 0x80, S | H | P},
        {"DEC 0x80", 0x80, C, [](z80_device &z) { z.a = z.dec(z.a); }, 0x7F, Y | H | X | P | N | C},
        {"DEC 1", 0x01, 0, [](z80_device &z) { z.a = z.dec(z.a); }, 0x00, Z | N},
        {"RLCA", 0x81, 0xFF & ~C, [](z80_device &z) { z.rlca(); }, 0x03, S | Z | P | C},
        {"RRA", 0x01, 0, [](z80_device &z) { z.rra(); }, 0x00, C},
        {"SLL 0x80", 0x80, 0, [](z80_device &z) { z.a = z.sll(z.a); }, 0x01, C},
        {"SRA 0x81", 0x81, 0, [](z80_device &z) { z.a = z.sra(z.a); }, 0xC0, S | P | C},
        {"RR through carry", 0x00, C, [](z80_device &z) { z.a = z.rr(z.a); }, 0x80, S},
        {"BIT 7 of 0x80", 0x80, C, [](z80_device &z) { z.bit(7, z.a); }, 0x80, S | H | C},
        {"BIT 0 of 0x80", 0x28, 0, [](z80_device &z) { z.bit(0, z.a); }, 0x28, Z | Y | H | X | P},
    };
    for (const alu_case &c : cases) {
        SCOPED_TRACE(c.name);
        rig t;
        t.cpu.a = c.a;
        t.cpu.set_f(c.f);
        // Seeded with a nonzero value so that the zero expected after the operation can only have
        // been stored by the operation itself.
        t.cpu.q = 0x28;
        c.op(t.cpu);
        EXPECT_EQ(t.cpu.a, c.result_a);
        EXPECT_EQ(t.cpu.get_f(), c.result_f);
        EXPECT_EQ(t.cpu.q, 0);
    }
}

// Going through all 256 bytes shows that no bit of F, Y and X included, is lost or merged between
// set_f and get_f. The assertion is fatal, so a broken bit reports one mismatch instead of a long
// run of them.
TEST(Z80Alu, FlagByteRoundTripsAndResSetLeaveQ) {
    rig t;
    for (int f = 0; f < 256; f++) {
        t.cpu.set_f(uint8_t(f));
        ASSERT_EQ(t.cpu.get_f(), f);
    }
    t.cpu.q = 0x28;
    // Both are called through the class with no device, so they cannot touch flags or any other
    // CPU state; the last line confirms that the seed value survives.
    EXPECT_EQ(z80_device::res(0, 0x01), 0x00);
    EXPECT_EQ(z80_device::set(7, 0x01), 0x81);
    EXPECT_EQ(t.cpu.q, 0x28);
}

// The adjustment is called alone, with the state a transfer would leave set up by hand. With carry
// set, bit 7 of the byte chooses between B - 1 and B + 1; without carry B itself is used. The low
// three bits of that value toggle P when an odd number of them is set: for B = 0x10 and byte 0x80,
// 0x0F & 7 is 7, three bits, so P goes from 0 to 1.
TEST(Z80Alu, RepeatedBlockIoAdjustsHAndParity) {
    struct io_case {
        uint8_t b, byte, f, result_f;
    };
    // F before is what the transfer left; PC 0x2800 gives Y and X.
    const io_case cases[] = {
        {0x10, 0x80, C, Y | H | X | P | C},       // (B - 1) & 7 = 7: P toggles; B low nibble 0: H
        {0x0F, 0x00, C | P, Y | H | X | P | C},   // (B + 1) & 7 = 0: P kept; low nibble 0xF: H
        {0x21, 0x80, C | H, Y | X | C},           // (B - 1) & 7 = 0, low nibble 1: H cleared
        {0x03, 0x00, 0, Y | X},                   // no carry: B & 7 = 3, even: P kept
        {0x07, 0x00, P | S | N, S | Y | X | N},   // no carry: B & 7 = 7: P toggles
    };
    for (const io_case &c : cases) {
        rig t;
        t.cpu.pc = 0x2800;
        t.cpu.bc.b.h = c.b;
        t.cpu.data_latch = c.byte;
        t.cpu.set_f(c.f);
        t.cpu.block_io_interrupted_flags();
        // B is printed as an int to identify the failing row, since a uint8_t would be streamed as
        // a character.
        EXPECT_EQ(t.cpu.get_f(), c.result_f) << int(c.b);
    }
}

// ---- programs at 0x0100

TEST(Z80Unprefixed, ControlTransfers) {
    // The two numbers in a row are the instructions to run and their total T-states: three JRs of
    // 12 give 36. Displacements count from the address after the instruction, so DJNZ at 0x0100
    // with 0x10 reaches 0x0102 + 0x10 = 0x0112, and 0xFFF2 + 0x7F wraps to 0x0071.
    const program_case cases[] = {
        {"DJNZ falls through with B = 1", {0x10, 0x10}, [](rig &t) { t.cpu.bc.b.h = 1; }, 1, 8,
         [](rig &t) {
             EXPECT_EQ(t.cpu.bc.b.h, 0);
             EXPECT_EQ(t.cpu.pc, 0x0102);
         }},
        {"DJNZ from B = 0 jumps", {0x10, 0x10}, nullptr, 1, 13,
         [](rig &t) {
             // B is decremented before it is tested, so starting from 0 it wraps to 0xFF, which is
             // nonzero, and the jump is taken.
             EXPECT_EQ(t.cpu.bc.b.h, 0xFF);
             EXPECT_EQ(t.cpu.pc, 0x0112);
             EXPECT_EQ(t.cpu.wz, 0x0112);
         }},
        {"JR to itself", {0x18, 0xFE}, nullptr, 3, 36, [](rig &t) { EXPECT_EQ(t.cpu.pc, 0x0100); }},
        {"JR wraps past 0xFFFF", {}, [](rig &t) { t.load(0xFFF0, {0x18, 0x7F}), t.cpu.pc = 0xFFF0; }, 1, 12,
         [](rig &t) { EXPECT_EQ(t.cpu.pc, 0x0071); }},
        {"JP NZ not taken sets WZ", {0xC2, 0x34, 0x12}, [](rig &t) { t.cpu.set_f(Z); }, 1, 10,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x0103);
             // An absolute jump reads both address bytes before the condition matters, so WZ takes
             // the target and the cost stays 10 whether or not it jumps.
             EXPECT_EQ(t.cpu.wz, 0x1234);
         }},
        {"JR Z not taken leaves WZ", {0x28, 0x10}, [](rig &t) { t.cpu.set_f(0), t.cpu.wz = 0xAAAA; }, 1, 7,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x0102);
             // 0xAAAA is a marker that no address in this program could produce, so finding it
             // again shows that WZ was not written.
             EXPECT_EQ(t.cpu.wz, 0xAAAA);
         }},
        {"RET C not taken leaves WZ", {0xD8}, [](rig &t) { t.cpu.set_f(0), t.cpu.wz = 0xAAAA; }, 1, 5,
         [](rig &t) { EXPECT_EQ(t.cpu.wz, 0xAAAA); }},
        {"JP (HL) leaves WZ", {0xE9}, [](rig &t) { t.cpu.hl.w = 0x4000, t.cpu.wz = 0xAAAA; }, 1, 4,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x4000);
             EXPECT_EQ(t.cpu.wz, 0xAAAA);
         }},
        {"CALL pushes the address past it", {0xCD, 0x00, 0x20}, nullptr, 1, 17,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x2000);
             // The stack pointer starts at 0x8000. The return address 0x0103 goes down high byte
             // first, 0x01 to 0x7FFF and then 0x03 to 0x7FFE.
             EXPECT_EQ(t.cpu.sp, 0x7FFE);
             EXPECT_EQ(t.mem[0x7FFE], 0x03);
             EXPECT_EQ(t.mem[0x7FFF], 0x01);
         }},
        {"CALL NC not taken sets WZ", {0xD4, 0x00, 0x20}, [](rig &t) { t.cpu.set_f(C); }, 1, 10,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x0103);
             EXPECT_EQ(t.cpu.wz, 0x2000);
             // An unchanged stack pointer shows that the untaken call stopped after reading its
             // operand and pushed nothing.
             EXPECT_EQ(t.cpu.sp, 0x8000);
         }},
        {"RST 0x28", {0xEF}, nullptr, 1, 11,
         [](rig &t) {
             // The target is held in the opcode itself: 0xEF & 0x38 is 0x28. The instruction is
             // one byte long, so the return address is 0x0101.
             EXPECT_EQ(t.cpu.pc, 0x0028);
             EXPECT_EQ(t.cpu.wz, 0x0028);
             EXPECT_EQ(t.mem[0x7FFE], 0x01);
         }},
        {"RET M taken", {0xF8}, [](rig &t) { t.cpu.set_f(S), t.load(0x8000, {0x34, 0x12}); }, 1, 11,
         [](rig &t) {
             EXPECT_EQ(t.cpu.pc, 0x1234);
             EXPECT_EQ(t.cpu.wz, 0x1234);
             EXPECT_EQ(t.cpu.sp, 0x8002);
         }},
    };
    z80_test::run_cases(cases, std::size(cases));
}

TEST(Z80Unprefixed, FlagsWzAndTheQLatch) {
    // SCF and CCF depend on whether the instruction before them wrote flags. If it did, Y and X
    // come from A alone; if not, as after LD, the bits already in F are ORed in. POP AF counts as
    // not writing flags here: F gives Y from 0x20 and A gives X from 0x08.
    const program_case cases[] = {
        {"SCF after XOR A", {0xAF, 0x37}, [](rig &t) { t.cpu.set_f(Y | X); }, 2, 8,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f(), Z | P | C); }},
        {"SCF after LD A,0 keeps Y and X", {0x3E, 0x00, 0x37}, [](rig &t) { t.cpu.set_f(Y | X); }, 2, 11,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f(), Y | X | C); }},
        {"SCF after LD A,0x28", {0x3E, 0x28, 0x37}, [](rig &t) { t.cpu.set_f(0); }, 2, 11,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f() & (Y | X), Y | X); }},
        {"SCF after POP AF ORs A in", {0xF1, 0x37}, [](rig &t) { t.load(0x8000, {0x20, 0x08}); }, 2, 14,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f() & (Y | X), Y | X); }},
        {"CCF with carry", {0x3F}, [](rig &t) { t.cpu.set_f(C); }, 1, 4,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f() & (H | C), H); }},
        {"CCF without carry", {0x3F}, [](rig &t) { t.cpu.set_f(0); }, 1, 4,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f() & (H | C), C); }},
        {"ADD HL,DE carries into bit 12", {0x19}, [](rig &t) { t.cpu.hl.w = 0x0FFF, t.cpu.de.w = 1, t.cpu.set_f(0); }, 1, 11,
         [](rig &t) {
             EXPECT_EQ(t.cpu.hl.w, 0x1000);
             EXPECT_EQ(t.cpu.get_f(), H);
             // WZ becomes the old HL plus one, 0x0FFF + 1. It equals the sum here only because DE
             // is 1.
             EXPECT_EQ(t.cpu.wz, 0x1000);
         }},
        {"ADD HL,DE out of bit 15", {0x19}, [](rig &t) { t.cpu.hl.w = 0xFFFF, t.cpu.de.w = 1, t.cpu.set_f(S | P); },
         1, 11,
         [](rig &t) {
             // The result is zero, yet Z is not expected in F: a 16-bit ADD leaves Z as it was,
             // and it was clear beforehand.
             EXPECT_EQ(t.cpu.hl.w, 0);
             EXPECT_EQ(t.cpu.get_f(), S | H | P | C);   // S, Z and P/V kept
         }},
        {"DAA after ADD A,9", {0xC6, 0x09, 0x27}, [](rig &t) { t.cpu.a = 0x09; }, 2, 11,
         [](rig &t) { EXPECT_EQ(t.cpu.a, 0x18); }},
        {"DAA after SUB 1", {0xD6, 0x01, 0x27}, [](rig &t) { t.cpu.a = 0x10; }, 2, 11,
         [](rig &t) { EXPECT_EQ(t.cpu.a, 0x09); }},
        {"PUSH AF, POP BC, POP AF", {0xF5, 0xC1, 0xC5, 0xF1},
         [](rig &t) { t.cpu.a = 0x12, t.cpu.set_f(0xFF); }, 4, 42,
         [](rig &t) {
             // The pushed pair has A in the high byte and F in the low byte, so B receives 0x12
             // and C receives 0xFF. The second push and pop bring the same pair back into AF.
             EXPECT_EQ(t.cpu.bc.w, 0x12FF);
             EXPECT_EQ(t.cpu.get_f(), 0xFF);
         }},
        {"EX AF,AF' twice", {0x08, 0x08}, [](rig &t) { t.cpu.a = 0x12, t.cpu.set_f(Y | X | N), t.cpu.af_alt = 0x3401; },
         2, 8,
         [](rig &t) {
             EXPECT_EQ(t.cpu.a, 0x12);
             EXPECT_EQ(t.cpu.get_f(), Y | X | N);
             // The alternate pair is kept packed, A above F, and must return to 0x3401 exactly
             // after being unpacked into the live registers and packed again.
             EXPECT_EQ(t.cpu.af_alt, 0x3401);
         }},
        {"LD A,(nn) and LD (nn),A", {0x3A, 0x00, 0x30, 0x32, 0xFF, 0x30},
         [](rig &t) { t.mem[0x3000] = 0x55; }, 2, 26,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x30FF], 0x55);
             EXPECT_EQ(t.cpu.wz, 0x5500);   // (A << 8) | low byte of nn + 1
         }},
        {"LD (DE),A", {0x12}, [](rig &t) { t.cpu.a = 0x9A, t.cpu.de.w = 0x40FF; }, 1, 7,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x40FF], 0x9A);
             // The low byte of DE + 1 wraps from 0xFF to 0x00 without carrying into the high byte,
             // which comes from A.
             EXPECT_EQ(t.cpu.wz, 0x9A00);
         }},
    };
    z80_test::run_cases(cases, std::size(cases));
}

TEST(Z80Unprefixed, PortsAndWrappingAddresses) {
    // For the immediate port forms A supplies the upper half of the port address, so A = 0x12 and
    // n = 0x34 address port 0x1234. After OUT, WZ holds A above (n + 1) & 0xFF, which is why n =
    // 0xFF expects 0x1200 and not 0x1300.
    const program_case cases[] = {
        {"OUT (0x34),A", {0xD3, 0x34}, [](rig &t) { t.cpu.a = 0x12, t.cpu.set_f(0xA5); }, 1, 11,
         [](rig &t) {
             ASSERT_EQ(t.writes().size(), 1u);
             EXPECT_EQ(t.writes()[0].kind, 'o');
             EXPECT_EQ(t.writes()[0].address, 0x1234);
             EXPECT_EQ(t.writes()[0].value, 0x12);
             EXPECT_EQ(t.cpu.wz, 0x1235);
             EXPECT_EQ(t.cpu.get_f(), 0xA5);
         }},
        {"OUT (0xFF),A", {0xD3, 0xFF}, [](rig &t) { t.cpu.a = 0x12; }, 1, 11,
         [](rig &t) { EXPECT_EQ(t.cpu.wz, 0x1200); }},
        {"IN A,(0x34)", {0xDB, 0x34}, [](rig &t) { t.cpu.a = 0x12, t.cpu.set_f(0xA5); }, 1, 11,
         [](rig &t) {
             EXPECT_EQ(t.log.back().kind, 'i');
             EXPECT_EQ(t.log.back().address, 0x1234);
             EXPECT_EQ(t.cpu.a, z80_test::port_value(0x1234));
             // WZ is formed from the value A had before the input replaced it, 0x1234 + 1, so the
             // address must be taken before A is loaded.
             EXPECT_EQ(t.cpu.wz, 0x1235);
             EXPECT_EQ(t.cpu.get_f(), 0xA5);
         }},
        {"EX (SP),HL at SP 0xFFFF", {0xE3},
         [](rig &t) { t.cpu.sp = 0xFFFF, t.cpu.hl.w = 0x1234, t.mem[0xFFFF] = 0x78, t.mem[0] = 0x56; }, 1, 19,
         [](rig &t) {
             EXPECT_EQ(t.cpu.hl.w, 0x5678);
             EXPECT_EQ(t.cpu.sp, 0xFFFF);
             EXPECT_EQ(t.cpu.wz, 0x5678);
             ASSERT_EQ(t.writes().size(), 2u);
             // The exchange writes the high byte first, at SP + 1, which wraps from 0xFFFF to
             // 0x0000, and then the low byte at SP. The order is visible on the bus, so the test
             // fixes it as well as the contents.
             EXPECT_EQ(t.writes()[0].address, 0x0000);
             EXPECT_EQ(t.writes()[0].value, 0x12);
             EXPECT_EQ(t.writes()[1].address, 0xFFFF);
             EXPECT_EQ(t.writes()[1].value, 0x34);
         }},
        {"LD (0xFFFF),HL", {0x22, 0xFF, 0xFF}, [](rig &t) { t.cpu.hl.w = 0xABCD; }, 1, 16,
         [](rig &t) {
             EXPECT_EQ(t.mem[0xFFFF], 0xCD);
             EXPECT_EQ(t.mem[0x0000], 0xAB);
             // The address of the second byte is 0xFFFF + 1, which wraps to 0 in 16 bits; WZ holds
             // that wrapped address.
             EXPECT_EQ(t.cpu.wz, 0x0000);
         }},
        {"PUSH at SP 0", {0xC5}, [](rig &t) { t.cpu.sp = 0, t.cpu.bc.w = 0x1234; }, 1, 11,
         [](rig &t) {
             // The pointer is decremented before each write, so from 0 the first byte goes to
             // 0xFFFF and the second to 0xFFFE.
             EXPECT_EQ(t.mem[0xFFFF], 0x12);
             EXPECT_EQ(t.mem[0xFFFE], 0x34);
             EXPECT_EQ(t.cpu.sp, 0xFFFE);
         }},
    };
    z80_test::run_cases(cases, std::size(cases));
}

TEST(Z80Unprefixed, InterruptAfterEiAndRetPushesTheReturnAddress) {
    rig t;
    t.load(0x0100, {0xFB, 0xC9});   // EI, RET
    t.load(0x7FFE, {0x00, 0x30});
    t.cpu.pc = 0x0100;
    t.cpu.sp = 0x7FFE;
    t.cpu.im = 1;
    // The line is raised before anything runs. RET still executes as the one instruction protected
    // by EI, so PC is already 0x3000 when the entry begins.
    t.cpu.execute_set_input(z80_device::INPUT_LINE_IRQ0, 1);
    t.step();
    t.step();
    EXPECT_EQ(t.cpu.pc, 0x3000);
    EXPECT_EQ(t.entry(), 13);
    EXPECT_EQ(t.mem[0x7FFF], 0x30);
    EXPECT_EQ(t.mem[0x7FFE], 0x00);
}

TEST(Z80Unprefixed, StoppedInstructionsKeepTheirProgress) {
    {
        rig t;   // LD A,(nn) stopped after its read
        t.load(0, {0x3A, 0x00, 0x30});
        t.mem[0x3000] = 0x66;
        // The four accesses cost 4 + 3 + 3 + 3 = 13, so the budget runs out just after the data
        // read is charged. Loading A and WZ is still owed, and finishing it costs no further
        // cycles.
        EXPECT_EQ(t.run(13), 13);
        EXPECT_EQ(t.cpu.resume_point, 0x003A06u);
        size_t reads = t.log.size();
        EXPECT_EQ(t.finish(), 0);
        EXPECT_EQ(t.cpu.a, 0x66);
        EXPECT_EQ(t.cpu.wz, 0x3001);
        EXPECT_EQ(t.log.size(), reads);
    }
    {
        rig t;   // CALL nn stopped after its internal cycle
        t.load(0, {0xCD, 0x00, 0x20});
        t.cpu.sp = 0x8000;
        // The fetch, the two operand reads and one internal cycle cost 4 + 3 + 3 + 1 = 11. Neither
        // push has been made, which leaves 6 cycles for the two writes.
        EXPECT_EQ(t.run(11), 11);
        EXPECT_EQ(t.cpu.resume_point, 0x00CD05u);
        // PC still holds the return address that the pushes will store, so the target has to be
        // kept apart from it until both writes are done.
        EXPECT_EQ(t.cpu.pc, 0x0003);
        EXPECT_EQ(t.cpu.ea, 0x2000);
        EXPECT_EQ(t.finish(), 6);
        EXPECT_EQ(t.cpu.pc, 0x2000);
        EXPECT_EQ(t.mem[0x7FFE], 0x03);
    }
    {
        rig t;   // a stop inside the second fetch of a prefix
        t.load(0, {0xCB, 0x00});   // RLC B
        t.cpu.bc.b.h = 0x81;
        EXPECT_EQ(t.run(6), 6);
        EXPECT_EQ(t.cpu.resume_point, 0x00CB02u);
        // Only the prefix has been counted in PC and R. The second opcode is counted when its
        // fetch has been charged in full, so a stop halfway must not advance either.
        EXPECT_EQ(t.cpu.pc, 0x0001);
        EXPECT_EQ(t.cpu.r, 1);
        // The fetch is charged in halves of 2, so a budget of 1 still uses 2 and ends one cycle
        // over.
        EXPECT_EQ(t.run(1), 2);
        EXPECT_EQ(t.cpu.resume_point, 0x00CB03u);
        EXPECT_EQ(t.finish(), 0);
        EXPECT_EQ(t.cpu.bc.b.h, 0x03);
        EXPECT_EQ(t.cpu.pc, 0x0002);
        EXPECT_EQ(t.cpu.r, 2);
    }
    {
        rig t;   // PUSH stopped by its last write: the instruction is complete
        t.load(0, {0xC5});
        t.cpu.sp = 0x8000;
        // Nothing is left to do after the last write, so the stop falls on the boundary and not on
        // a step that would resume only to end.
        EXPECT_EQ(t.run(11), 11);
        EXPECT_EQ(t.cpu.resume_point, z80_device::BOUNDARY);
    }
}

// Each access is made at the start of its machine cycle, before its cost
// is charged: the log stamps are the cycles executed before each access.
TEST(Z80Unprefixed, AccessesAreMadeBeforeTheirCyclesAreCharged) {
    struct stamp_case {
        const char *name;
        std::vector<uint8_t> code;
        std::vector<uint64_t> at;
    };
    // A gap longer than an access shows where internal cycles fall. PUSH BC writes first at 5,
    // because one cycle follows its 4-cycle fetch, and INC (HL) writes at 8, because one follows
    // its 3-cycle read at 4.
    const stamp_case cases[] = {
        {"LD (nn),HL", {0x22, 0x00, 0x40}, {0, 4, 7, 10, 13}},
        {"CALL nn", {0xCD, 0x00, 0x40}, {0, 4, 7, 11, 14}},
        {"PUSH BC", {0xC5}, {0, 5, 8}},
        {"EX (SP),HL", {0xE3}, {0, 4, 7, 11, 14}},
        {"OUT (n),A", {0xD3, 0x12}, {0, 4, 7}},
        {"INC (HL)", {0x34}, {0, 4, 8}},
        {"RLC (HL)", {0xCB, 0x06}, {0, 4, 8, 12}},
    };
    for (const stamp_case &c : cases) {
        SCOPED_TRACE(c.name);
        rig t;
        for (size_t n = 0; n < c.code.size(); n++) t.mem[n] = c.code[n];
        // The stack and HL point far from the code at 0, so no write can change the instruction
        // being timed.
        t.cpu.sp = 0x8000;
        t.cpu.hl.w = 0x5000;
        t.step();
        std::vector<uint64_t> at;
        for (const auto &x : t.log) at.push_back(x.at);
        // Comparing whole vectors checks the number of accesses too, so an extra or missing one
        // fails even when the other stamps agree.
        EXPECT_EQ(at, c.at);
    }
}

TEST(Z80Unprefixed, HaltWithInterruptsOffCountsRefreshEveryFourCycles) {
    rig t;
    t.load(0, {0x76});
    // This run ends once the fetch of HALT is charged but before it is counted in R. The next run
    // therefore adds that pending count and 99 of its own 100, which makes the 100 expected below.
    t.run(4);
    uint8_t r = t.cpu.r;
    EXPECT_EQ(t.run(400), 400);
    EXPECT_EQ(uint8_t(t.cpu.r - r), 100);   // the count of the 100th cycle follows at the next run
    EXPECT_EQ(t.cpu.pc, 1);
}

// ---- CB

TEST(Z80Cb, OperationsOnTheByteAtHl) {
    const program_case cases[] = {
        {"RLC (HL)", {0xCB, 0x06}, [](rig &t) { t.cpu.hl.w = 0x4000, t.mem[0x4000] = 0x81; }, 1, 15,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x4000], 0x03);
             EXPECT_EQ(t.cpu.get_f(), P | C);
             EXPECT_EQ(t.cpu.q, 0);
             // The prefix and the opcode after it are both opcode fetches, so R advances by two
             // for one instruction.
             EXPECT_EQ(t.cpu.r, 2);
         }},
        {"SLL (HL)", {0xCB, 0x36}, [](rig &t) { t.cpu.hl.w = 0x4000, t.mem[0x4000] = 0x80; }, 1, 15,
         [](rig &t) {
             // SLL shifts a 1 into bit 0, so 0x80 becomes 0x01 while its old top bit goes to
             // carry.
             EXPECT_EQ(t.mem[0x4000], 0x01);
             EXPECT_EQ(t.cpu.get_f() & C, C);
         }},
        {"BIT 0,(HL) takes Y and X from WZ", {0xCB, 0x46},
         [](rig &t) { t.cpu.hl.w = 0x4000, t.mem[0x4000] = 0xFE, t.cpu.wz = 0x2800, t.cpu.set_f(C); }, 1, 12,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f(), Z | Y | H | X | P | C); }},
        {"BIT 7,A", {0xCB, 0x7F}, [](rig &t) { t.cpu.a = 0x80; }, 1, 8,
         [](rig &t) { EXPECT_EQ(t.cpu.get_f(), S | H); }},
        {"RES 0,(HL) then SCF", {0xCB, 0x86, 0x37},
         [](rig &t) { t.cpu.hl.w = 0x4000, t.mem[0x4000] = 0xFF, t.cpu.set_f(Y), t.cpu.a = 0x08; }, 2, 19,
         [](rig &t) {
             EXPECT_EQ(t.mem[0x4000], 0xFE);
             // RES writes no flags, so SCF finds Y still in F and ORs in X from A = 0x08.
             EXPECT_EQ(t.cpu.get_f(), Y | X | C);
         }},
        {"SET 7,(HL) writes even when set", {0xCB, 0xFE}, [](rig &t) { t.cpu.hl.w = 0x4000, t.mem[0x4000] = 0x80; },
         1, 15, [](rig &t) { EXPECT_EQ(t.writes().size(), 1u); }},
    };
    z80_test::run_cases(cases, std::size(cases));
}

TEST(Z80Cb, StoppedAfterTheReadDoesNotReadAgain) {
    rig t;
    t.load(0, {0xCB, 0x16});   // RL (HL)
    t.cpu.hl.w = 0x4000;
    t.mem[0x4000] = 0x80;
    // RL moves the old carry into bit 0 and bit 7 into carry, so with carry set 0x80 becomes 0x01
    // and carry stays set.
    t.cpu.set_f(C);
    // Two fetches and the read cost 4 + 4 + 3 = 11. The 4 cycles left are one internal cycle and
    // the write, so the byte already read must survive the stop.
    EXPECT_EQ(t.run(11), 11);
    EXPECT_EQ(t.cpu.resume_point, 0xCB1602u);
    EXPECT_EQ(t.mem[0x4000], 0x80);
    EXPECT_EQ(t.finish(), 4);
    EXPECT_EQ(t.mem[0x4000], 0x01);
    EXPECT_EQ(t.cpu.get_f() & C, C);
    int reads = 0;
    // The log spans both runs, and each matching entry adds 1, so a second read after the resume
    // would give 2.
    for (const auto &x : t.log) reads += x.kind == 'r' && x.address == 0x4000;
    EXPECT_EQ(reads, 1);
}

}  // namespace
