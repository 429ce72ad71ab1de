// The kit of translated routines: flag arithmetic, the stack, the call
// protocol on synthetic routines (tests/routines/), the worked example of the
// guide, and the table that the generator made from those routines.
#include <functional>
#include <string>

#include "runtime/kit.h"
#include "runtime/tests/guest_fixture.h"

// Declared so that the tests can pass these routines to call() as native functions; guest
// addresses reach the code through the generated table instead.
V60_EXTERN(sub_0A1000);
V60_EXTERN(sub_0B0000);
V60_EXTERN(sub_0B1000);
V60_EXTERN(sub_0B2000);
V60_EXTERN(sub_0B2002);
V60_EXTERN(sub_0B3000);
V60_EXTERN(sub_0B4000);
V60_EXTERN(sub_0B5000);
V60_EXTERN(sub_0B6000);
V60_EXTERN(sub_0B7000);

namespace {

using guest_test::changes;
using guest_test::fatal_run;
using guest_test::flags;

class KitTest : public guest_test::GuestTest {};

// An operation, its result and the flags it leaves, from a given carry and
// the other flags clear.
struct flag_case {
    const char *what;
    std::function<uint32_t()> op;
    // Operations that only set flags are wrapped to return 0, so their expected result is 0.
    uint32_t result;
    // Matters both to operations that take the carry in and to those that must leave it alone; a
    // case with 1 here and no CY in flags shows that the carry was cleared.
    uint8_t carry_before;
    const char *flags;
};

// The array reference lets the compiler deduce the number of cases. The flags are reset before op
// runs, so a case that needs another flag set beforehand, such as "or16 clears overflow", sets it
// inside its own lambda.
template <size_t N>
void check(const flag_case (&cases)[N]) {
    for (const flag_case &c : cases) {
        SCOPED_TRACE(c.what);
        cpu.z = cpu.s = cpu.ov = 0;
        cpu.cy = c.carry_before;
        EXPECT_EQ(c.op(), c.result);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(KitTest, ArithmeticSetsTheV60Flags) {
    // Operands wider than the operation are cut first: 0x1FF + 1 at 8 bits is 0xFF + 1 = 0x100,
    // which leaves 0 with Z and CY. Overflow is judged on signed values and carry on unsigned
    // ones: 0x80 - 1 is -128 - 1, so OV is set, yet nothing is borrowed. AND keeps the carry it
    // found, while the TEST forms clear it.
    const flag_case cases[] = {
        {"add8 signed overflow", [] { return v60_add8(0x7F, 1); }, 0x80, 0, "S OV"},
        {"add8 carry out", [] { return v60_add8(0x1FF, 1); }, 0x00, 0, "Z CY"},
        {"add16 both", [] { return v60_add16(0x8000, 0x8000); }, 0, 0, "Z OV CY"},
        {"add32 plain", [] { return v60_add32(0xFFFF, 1); }, 0x10000, 1, ""},
        {"sub8 borrow", [] { return v60_sub8(0, 1); }, 0xFF, 0, "S CY"},
        {"sub8 overflow", [] { return v60_sub8(0x80, 1); }, 0x7F, 0, "OV"},
        {"sub16 equal", [] { return v60_sub16(0x12345, 0x2345); }, 0, 1, "Z"},
        {"sub32 negative overflow", [] { return v60_sub32(0x7FFFFFFF, 0xFFFFFFFF); }, 0x80000000, 0, "S OV CY"},
        {"cmp32 r25 with the stack", [] { v60_cmp32(0x208000, 0x20FF00); return 0u; }, 0, 0, "S CY"},
        {"and8 keeps the carry", [] { return v60_and8(0xF0, 0x0F); }, 0, 1, "Z CY"},
        {"or16 clears overflow", [] { cpu.ov = 1; return v60_or16(0x8000, 1); }, 0x8001, 0, "S"},
        {"xor32", [] { return v60_xor32(0xFFFFFFFF, 0x0000FFFF); }, 0xFFFF0000, 0, "S"},
        {"test8 clears the carry", [] { v60_test8(0x180); return 0u; }, 0, 1, "S"},
        {"test16 zero", [] { v60_test16(0x10000); return 0u; }, 0, 1, "Z"},
        {"test32", [] { v60_test32(0x80000000); return 0u; }, 0, 0, "S"},
        {"answer yes", [] { v60_answer_carry(true); return 0u; }, 0, 0, "S CY"},
        {"answer no", [] { v60_answer_carry(false); return 0u; }, 0, 1, ""},
    };
    check(cases);
}

// The operations beyond ADD and SUB, at their edges: carry in and out, a
// sign change, counts of 0, at the width and beyond it.
TEST_F(KitTest, FullFlagVocabularyAtItsEdges) {
    // Multiplication, division, remainder and NOT leave the carry as it was, hence "S CY" for
    // mul16 with carry 1 before. An arithmetic left shift sets OV if the sign differs at any step:
    // 0xA000 shifted by 2 passes the signs 1, 0, 1 and overflows although it ends negative. CY is
    // the last bit moved out, and a count of 0 clears it for shifts and plain rotates but not for
    // ROTC. ROTC on a byte turns a ring of 9 bits, so 9 steps restore both value and carry. A
    // plain 32-bit rotate by -36 equals one by -4.
    const flag_case cases[] = {
        {"addc8 carry in makes the carry out", [] { return v60_addc8(0xFF, 0); }, 0x00, 1, "Z CY"},
        {"addc16 carry in", [] { return v60_addc16(0x7FFE, 1); }, 0x8000, 1, "S OV"},
        {"addc32 no carry in", [] { return v60_addc32(0xFFFFFFFF, 1); }, 0, 0, "Z CY"},
        {"subc8 borrow in", [] { return v60_subc8(0, 0); }, 0xFF, 1, "S CY"},
        {"subc32 borrow in equal", [] { return v60_subc32(5, 4); }, 0, 1, "Z"},
        {"subc16 overflow", [] { return v60_subc16(0x8000, 0); }, 0x7FFF, 1, "OV"},
        {"neg8 of 0", [] { return v60_neg8(0); }, 0, 1, "Z"},
        {"neg8 of the most negative", [] { return v60_neg8(0x80); }, 0x80, 0, "S OV CY"},
        {"neg32 of 1", [] { return v60_neg32(1); }, 0xFFFFFFFF, 0, "S CY"},
        {"not16 keeps the carry", [] { cpu.ov = 1; return v60_not16(0x00FF); }, 0xFF00, 1, "S CY"},
        {"not8 to zero", [] { return v60_not8(0xFF); }, 0, 0, "Z"},
        {"mul16 fits", [] { return v60_mul16(0xFFFE, 3); }, 0xFFFA, 1, "S CY"},
        {"mul8 overflows", [] { return v60_mul8(64, 2); }, 0x80, 0, "S OV"},
        {"mul32 min times -1", [] { return v60_mul32(0x80000000, 0xFFFFFFFF); }, 0x80000000, 0, "S OV"},
        {"mulu8 overflows", [] { return v60_mulu8(16, 16); }, 0, 0, "Z OV"},
        {"mulu32 fits", [] { return v60_mulu32(0x10000, 0xFFFF); }, 0xFFFF0000, 0, "S"},
        {"div32 rounds toward zero", [] { return v60_div32(uint32_t(-7), 2); }, uint32_t(-3), 0, "S"},
        {"div32 min by -1", [] { return v60_div32(0x80000000, 0xFFFFFFFF); }, 0x80000000, 1, "S OV CY"},
        {"div8 min by -1", [] { return v60_div8(0x80, 0xFF); }, 0x80, 0, "S OV"},
        {"rem32 takes the dividend's sign", [] { return v60_rem32(uint32_t(-7), 2); }, uint32_t(-1), 0, "S"},
        {"rem16 min by -1", [] { return v60_rem16(0x8000, 0xFFFF); }, 0, 0, "Z"},
        {"divu16", [] { return v60_divu16(0xFFFF, 0x10); }, 0x0FFF, 0, ""},
        {"remu8", [] { return v60_remu8(200, 7); }, 4, 1, "CY"},
        {"sha8 left keeps the sign", [] { return v60_sha8(0xC1, 1); }, 0x82, 0, "S CY"},
        {"sha8 left changes the sign", [] { return v60_sha8(0x41, 1); }, 0x82, 0, "S OV"},
        {"sha16 left, a changed bit under the sign", [] { return v60_sha16(0xA000, 2); }, 0x8000, 0, "S OV"},
        {"sha32 left by the width", [] { return v60_sha32(1, 32); }, 0, 0, "Z OV CY"},
        {"sha32 left by 0", [] { return v60_sha32(0x80000000, 0); }, 0x80000000, 1, "S"},
        {"sha8 right fills with the sign", [] { return v60_sha8(0x81, -1); }, 0xC0, 0, "S CY"},
        {"sha16 right past the width", [] { return v60_sha16(0x8000, -20); }, 0xFFFF, 0, "S CY"},
        {"sha32 right positive past the width", [] { return v60_sha32(0x7FFFFFFF, -40); }, 0, 1, "Z"},
        {"rot8 left", [] { return v60_rot8(0x81, 1); }, 0x03, 0, "CY"},
        {"rot8 right", [] { return v60_rot8(0x01, -1); }, 0x80, 0, "S CY"},
        {"rot16 by the width", [] { return v60_rot16(0x8001, 16); }, 0x8001, 0, "S CY"},
        {"rot32 by 0", [] { return v60_rot32(0x80000000, 0); }, 0x80000000, 1, "S"},
        {"rot32 right by 36", [] { return v60_rot32(0x10, -36); }, 1, 0, ""},
        {"rotc8 left takes the carry in", [] { return v60_rotc8(0x80, 1); }, 0x01, 1, "CY"},
        {"rotc8 right", [] { return v60_rotc8(0x01, -1); }, 0x00, 0, "Z CY"},
        {"rotc16 by 0 keeps the carry", [] { return v60_rotc16(0, 0); }, 0, 1, "Z CY"},
        {"rotc8 by 9 comes back", [] { return v60_rotc8(0x5A, 9); }, 0x5A, 1, "CY"},
    };
    check(cases);
}

TEST_F(KitTest, DivisionByZeroEndsTheRun) {
    // The frame number is part of the message; the forked child inherits this value.
    cpu.frames = 12;
    // The divisor is tested at the operation's width: 0x100 as a byte and 0x10000 as a halfword
    // both count as zero. Each division needs its own child because it ends the process.
    for (const auto &divide : std::vector<std::function<void()>>{
             [] { v60_div32(1, 0); }, [] { v60_divu8(1, 0x100); }, [] { v60_rem16(1, 0x10000); },
             [] { v60_remu32(1, 0); }}) {
        const auto fatal = fatal_run(divide);
        EXPECT_EQ(fatal.exit_status, 3);
        EXPECT_EQ(fatal.error_output, "V60 division by zero (frame 12)\n");
    }
}

// A byte or halfword result into a register keeps the register's other
// bits; the memory forms write back at the operation's width.
TEST_F(KitTest, RegisterAndMemoryForms) {
    uint32_t reg = 0x123456FF;
    EXPECT_EQ(v60_add8_r(reg, 1), 0u);
    EXPECT_EQ(reg, 0x12345600u);
    EXPECT_EQ(flags(), "Z CY");
    // Source and destination are the same register here. The low half 0x8000 is its own negation,
    // which overflows, and the upper half AAAA stays.
    reg = 0xAAAA8000;
    v60_neg16_r(reg, reg);
    EXPECT_EQ(reg, 0xAAAA8000u);
    EXPECT_EQ(flags(), "S OV CY");
    reg = 0xFFFFFFFF;
    // Only the low half shifts, 0xFFFF to 0x0FFF; no bits come down from the upper half.
    v60_shl16_r(reg, -4);
    EXPECT_EQ(reg, 0xFFFF0FFFu);
    v60_not8_r(reg, 0x0F);
    EXPECT_EQ(reg, 0xFFFF0FF0u);
    // The bit operations return the bit's old value: bit 4 was set, so the result is true and the
    // low byte goes from F0 to E0.
    EXPECT_TRUE(v60_clr1_r(reg, 4));
    EXPECT_EQ(reg, 0xFFFF0FE0u);
    // The bit number is taken modulo 32, so 33 means bit 1, which was clear; E0 becomes E2.
    EXPECT_FALSE(v60_set1_r(reg, 33));
    EXPECT_EQ(reg, 0xFFFF0FE2u);

    mox_write32(0x20C300, 0x11223344);
    // Guest words are little-endian, so the halfword at +2 is the upper half: 0x1122 - 0x23 =
    // 0x10FF. The lower half must stay 0x3344.
    EXPECT_EQ(v60_sub16_m(0x20C302, 0x23), 0x10FFu);
    EXPECT_EQ(mox_read32(0x20C300), 0x10FF3344u);
    v60_rot32_m(0x20C300, 8);
    EXPECT_EQ(mox_read32(0x20C300), 0xFF334410u);
    // The byte at the word's address is its lowest, 0x10. The comparison finds it equal and must
    // write nothing back, which the second read of the word confirms.
    v60_cmp8_m(0x20C300, 0x10);
    EXPECT_EQ(flags(), "Z");
    EXPECT_EQ(mox_read32(0x20C300), 0xFF334410u);
}

// Memory to memory: the source is read before the destination, each once,
// and the destination written last (seen on video RAM, which the full
// decoder serves).
TEST_F(KitTest, MemoryToMemoryReadsTheSourceFirst) {
    using log = guest_test::bus_log;
    struct row {
        const char *what;
        std::function<void()> op;
        log accesses;
    };
    // The log fixes the order as well as the values: add32_mm reads 0x24232221, then 0x14131211,
    // and writes their sum 0x38363432. The comparison has no write entry at all.
    const row cases[] = {
        {"move16", [] { v60_move16(0x300010, 0x300020); }, log{{'r', 16, 0x300020, 0x2221}, {'w', 16, 0x300010, 0x2221}}},
        {"add32_mm", [] { v60_add32_mm(0x300010, 0x300020); },
         log{{'r', 32, 0x300020, 0x24232221}, {'r', 32, 0x300010, 0x14131211}, {'w', 32, 0x300010, 0x38363432}}},
        {"cmp8_mm", [] { v60_cmp8_mm(0x300011, 0x300020); }, log{{'r', 8, 0x300020, 0x21}, {'r', 8, 0x300011, 0x12}}},
        {"move32 through post-increments", [] {
             // Two different registers are used, so the outcome does not depend on the order in
             // which C++ evaluates the two address arguments. Each post-increment yields the old
             // address and then adds 4.
             cpu.r[2] = 0x300020;
             cpu.r[3] = 0x300010;
             v60_move32(v60_post(3, 4), v60_post(2, 4));
         }, log{{'r', 32, 0x300020, 0x24232221}, {'w', 32, 0x300010, 0x24232221}}},
        {"pre-decrement", [] {
             cpu.r[4] = 0x300024;
             mox_write16(v60_pre(4, 2), 0xBEEF);
         }, log{{'w', 16, 0x300022, 0xBEEF}}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again for each case, since earlier cases write to these bytes. The direct array
        // access bypasses the bus, and a 32-bit read at 0x300020 gives 0x24232221.
        for (uint32_t i = 0; i < 8; i++) {
            mox_board.video_ram[0x10 + i] = uint8_t(0x11 + i);
            mox_board.video_ram[0x20 + i] = uint8_t(0x21 + i);
        }
        log seen;
        // A lambda that becomes a plain function pointer cannot capture, so it finds the log
        // through a static pointer, set anew for each case.
        static log *current;
        current = &seen;
        mox_bus_probe = [](mox_bus_access a) { current->push_back(a); };
        c.op();
        // The log dies at the end of this iteration, so the probe must not outlive it.
        mox_bus_probe = nullptr;
        EXPECT_EQ(seen, c.accesses);
    }
    // The registers still hold what the last two cases left: 0x300020 + 4, 0x300010 + 4 and
    // 0x300024 - 2.
    EXPECT_EQ(cpu.r[2], 0x300024u);
    EXPECT_EQ(cpu.r[3], 0x300014u);
    EXPECT_EQ(cpu.r[4], 0x300022u);
}

TEST_F(KitTest, BranchConditionsAfterCompares) {
    struct row {
        uint32_t a, b;
        bool lt, le, gt, ge, h, nh;
    };
    // The signed conditions must combine S with OV: 0x80000000 - 1 gives 0x7FFFFFFF with S clear
    // and OV set, and still counts as less. The unsigned pair h and nh depends on CY and Z, so the
    // same row is "higher".
    const row cases[] = {
        {1, 2, true, true, false, false, false, true},
        {2, 2, false, true, false, true, false, true},
        {0xFFFFFFFF, 1, true, true, false, false, true, false},   // -1 < 1, but unsigned higher
        {0x80000000, 1, true, true, false, false, true, false},   // overflowing compare
        {5, 0xFFFFFFFB, false, false, true, true, false, true},   // 5 > -5, unsigned lower
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " vs " << c.b);
        v60_cmp32(c.a, c.b);
        EXPECT_EQ(v60_lt(), c.lt);
        EXPECT_EQ(v60_le(), c.le);
        EXPECT_EQ(v60_gt(), c.gt);
        EXPECT_EQ(v60_ge(), c.ge);
        EXPECT_EQ(v60_h(), c.h);
        EXPECT_EQ(v60_nh(), c.nh);
    }
}

TEST_F(KitTest, ShiftsByASignedCount) {
    struct row {
        const char *what;
        std::function<uint32_t()> op;
        uint32_t result;
        const char *flags;
    };
    // A positive count shifts left, a negative one right, and zeros fill in. CY is the last bit
    // out: 0x7F shifted left by 2 loses bit 7, then bit 6, which is 1. A count equal to the width
    // still moves a real bit out (0x0001 by 16 sets CY), but past the width only a zero leaves, so
    // 0x80 by 9 gives Z alone.
    const row cases[] = {
        {"shl32 left, bit out", [] { return v60_shl32(0x80000001, 1); }, 2, "CY"},
        {"shl32 right, bit out", [] { return v60_shl32(0x8001, -1); }, 0x4000, "CY"},
        {"shl32 right by 9", [] { return v60_shl32(0x0001FE00, -9); }, 0xFF, ""},
        {"shl16 right keeps to 16 bits", [] { return v60_shl16(0xFFFF0003, -1); }, 1, "CY"},
        {"shl8 left by 2", [] { return v60_shl8(0x7F, 2); }, 0xFC, "S CY"},
        {"shl8 out of range", [] { return v60_shl8(0x80, 9); }, 0, "Z"},
        {"shl16 by the width", [] { return v60_shl16(0x0001, 16); }, 0, "Z CY"},
        {"count 0 clears the carry", [] { cpu.cy = 1; return v60_shl32(0x80000000, 0); }, 0x80000000, "S"},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        cpu.z = cpu.s = cpu.cy = 0;
        // Set on purpose: no expected text contains OV, so each shift has to clear it.
        cpu.ov = 1;
        EXPECT_EQ(c.op(), c.result);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(KitTest, BitInstructionsOnAGuestWord) {
    // A byte global at an odd address: the instruction rewrites the word from it.
    mox_write32(0x20AC3C, 0x44332211);
    // The word read from 0x20AC3D spans both aligned words, its bytes being 22 33 44 55. This byte
    // therefore holds its bits 24 to 31.
    mox_write8(0x20AC40, 0x55);
    // The bit instructions touch only Z and CY; S has to survive them.
    cpu.s = 1;
    // Bit 3 of 0x22 is clear, so the result is false with Z set, and the byte becomes 0x2A.
    EXPECT_FALSE(v60_set1(0x20AC3D, 3));
    EXPECT_EQ(flags(), "Z S");
    EXPECT_EQ(mox_read32(0x20AC3C), 0x44332A11u);
    EXPECT_TRUE(v60_test1(0x20AC3D, 3));
    EXPECT_EQ(flags(), "S CY");
    EXPECT_TRUE(v60_clr1(0x20AC3D, 26));  // bit 2 of the byte at 0x20AC40
    EXPECT_EQ(mox_read8(0x20AC40), 0x51u);
    // The offset wraps within the word instead of moving on to the next one: 58 is bit 26 again,
    // so the bit just cleared is flipped back and 0x51 returns to 0x55.
    EXPECT_FALSE(v60_not1(0x20AC3D, 32 + 26));
    EXPECT_EQ(mox_read8(0x20AC40), 0x55u);
    EXPECT_EQ(mox_read32(0x20AC3C), 0x44332A11u);
    EXPECT_TRUE(v60_bit_flags(0x80000000, 31));
    EXPECT_FALSE(v60_bit_flags(0x7FFFFFFF, 31));
    EXPECT_EQ(flags(), "Z S");
}

TEST_F(KitTest, RegisterPartsSignExtensionAndTheStack) {
    uint32_t reg = 0x12345678;
    // Only the low byte of the value is taken, 0xAB of 0x1AB, and the register's upper 24 bits
    // stay.
    v60_set8(reg, 0x1AB);
    EXPECT_EQ(reg, 0x123456ABu);
    v60_set16(reg, 0xFFFFCDEF);
    EXPECT_EQ(reg, 0x1234CDEFu);
    // Bits above the part are ignored: 0x1280 counts as 0x80, whose top bit fills the rest.
    EXPECT_EQ(v60_sx8(0x1280), 0xFFFFFF80u);
    EXPECT_EQ(v60_sx8(0x7F), 0x7Fu);
    EXPECT_EQ(v60_sx16(0x18000), 0xFFFF8000u);
    EXPECT_EQ(v60_sx16(0x7FFF), 0x7FFFu);

    // A push lowers r31 by 4 and stores at the new address; a pop reads there and raises it again.
    v60_push(0xAABBCCDD);
    EXPECT_EQ(cpu.r[31], guest_test::MAIN_STACK_TOP - 4);
    EXPECT_EQ(mox_read32(guest_test::MAIN_STACK_TOP - 4), 0xAABBCCDDu);
    EXPECT_EQ(v60_pop(), 0xAABBCCDDu);
    EXPECT_EQ(cpu.r[31], guest_test::MAIN_STACK_TOP);
}

TEST_F(KitTest, MadeReturnAddressesAreNeverRows) {
    for (uint32_t entry : {0x0600A7u, 0x0A1000u, 0x0B2000u, 0x1FFFFEu, 0xFFFFF0u}) {
        for (unsigned n = 1; n <= 40; n++) {
            const uint32_t ret = v60_made_return(entry, n);
            EXPECT_GE(ret, 0x800000u);
            EXPECT_LE(ret, 0xBFFFFFu);  // unmapped guest space: no code, no return address of the game
            EXPECT_EQ(v60_find_code(ret), nullptr);
        }
    }
    // Only the number differs between these two, so it has to take part in the address.
    EXPECT_NE(v60_made_return(0x0A1000, 1), v60_made_return(0x0A1000, 2));
}

// ---- the worked example

void lay_ring(uint8_t read_index, uint8_t write_index) {
    // The ring's data follows the two index bytes: slot n lies at 0x20C002 + n, for n from 0 to
    // 15.
    mox_write8(0x20C000, read_index);
    mox_write8(0x20C001, write_index);
}

TEST_F(KitTest, ExampleAppendsTheCode) {
    lay_ring(3, 5);
    // Only the low byte, A7, is stored. With write index 5 it goes to 0x20C007, and the index
    // becomes 6 in RAM and in r2.
    cpu.r[0] = 0x1234A7;
    cpu.r[1] = 0xDEADBEEF;
    const auto run = call(sub_0A1000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 14u);  // 10 of its own, 4 of the helper
    EXPECT_EQ(cpu.r[1], 0xDEADBEEFu);
    EXPECT_EQ(cpu.r[2], 6u);
    EXPECT_EQ(flags(), "S CY");
    EXPECT_EQ(ram_changes(), (changes{{0x20C001, 5, 6}, {0x20C007, 0, 0xA7}}));
}

TEST_F(KitTest, ExampleWrapsTheWriteIndex) {
    // Slot 15 is the last one, at 0x20C011; the index after it is 0, not 16.
    lay_ring(3, 15);
    cpu.r[0] = 0x42;
    const auto run = call(sub_0A1000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[2], 0u);
    EXPECT_TRUE(cpu.cy);
    EXPECT_EQ(ram_changes(), (changes{{0x20C001, 15, 0}, {0x20C011, 0, 0x42}}));
}

TEST_F(KitTest, ExampleReportsAFullRing) {
    // The ring counts as full when the advanced write index would meet the read index: 5 + 1 = 6.
    // One slot thus stays free, which keeps a full ring distinct from an empty one.
    lay_ring(6, 5);
    cpu.r[0] = 0x42;
    cpu.r[1] = 0x11223344;
    const auto run = call(sub_0A1000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 12u);
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(ram_changes(), changes{});
    // Below the stack: the sentinel, the pushed r1, the helper's return address.
    EXPECT_EQ(mox_read32(guest_test::MAIN_STACK_TOP - 4), guest_test::RETURN_SENTINEL);
    EXPECT_EQ(mox_read32(guest_test::MAIN_STACK_TOP - 8), 0x11223344u);
    EXPECT_EQ(mox_read32(guest_test::MAIN_STACK_TOP - 12), 0x0A100Cu);
    // Counts changed bytes, not pushed ones. RAM began as zero, so the zero top bytes of the
    // sentinel and of the return address do not show: 3 + 4 + 3 = 10.
    EXPECT_EQ(ram_changes(true).size(), 10u);
}

// ---- the call protocol

TEST_F(KitTest, ARoutineThatDropsItsCallersReturnReturnsPastIt) {
    const auto run = call(sub_0B0000);
    EXPECT_TRUE(run.returned());  // balanced: the dropped address was the middle routine's
    EXPECT_EQ(run.ticks, 6u);
    // Comparing the whole list also proves absence: a change to another byte outside the stack
    // area would add an entry.
    EXPECT_EQ(ram_changes(), (changes{{0x20C100, 0, 1}}));  // 0x20C101 never written
}

TEST_F(KitTest, AReturnToTheCallersOwnAddressContinuesThere) {
    const auto run = call(sub_0B1000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 5u);  // the CALL, the callee's two, and 0B1008 with its RET
    EXPECT_EQ(ram_changes(), (changes{{0x20C111, 0, 1}}));
}

// A CALLs B, B pushes the entry of Q and RETs into it, Q RETs to A's own
// return address: the runtime runs Q once, and A goes on after its CALL.
TEST_F(KitTest, AReturnChainBackToTheCallerGoesOnAfterTheCall) {
    // Distinct values make an accidental move between registers visible. changed_registers()
    // leaves out r31, which returned() covers.
    fill_canaries();
    const auto run = call(sub_0B6000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 7u);
    EXPECT_EQ(ram_changes(), (changes{{0x20C120, 0, 1}, {0x20C121, 0, 1}}));
    EXPECT_EQ(changed_registers(), guest_test::registers{});
}

// A helper with a CALL hands its outcome to the routine: when the call comes
// back elsewhere, the routine leaves too and runs none of its own code.
TEST_F(KitTest, AHelperThatTransfersHandsTheOutcomeOn) {
    fill_canaries();
    // Has to follow fill_canaries(), which overwrites r1.
    cpu.r[1] = 0;
    auto run = call(sub_0B7000);
    EXPECT_TRUE(run.returned());  // the dropped address was the helper's CALL's own
    EXPECT_EQ(run.ticks, 12u);
    EXPECT_EQ(cpu.r[1], 2u);
    EXPECT_EQ(cpu.r[2], 1u);  // set after the first call only
    EXPECT_EQ(ram_changes(), changes{});
    EXPECT_EQ(changed_registers(), (guest_test::registers{1, 2}));

    // There is no SetUp between the two runs, so registers and RAM carry over; call() takes a
    // fresh snapshot, and the changes below belong to the second run alone.
    cpu.r[1] = 5;
    run = call(sub_0B7000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 14u);
    EXPECT_EQ(cpu.r[2], 7u);
    EXPECT_EQ(ram_changes(), (changes{{0x20C130, 0, 1}}));
}

TEST_F(KitTest, BlockWithTwoEntries) {
    auto run = call(sub_0B2000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 3u);
    EXPECT_EQ(cpu.r[0], 6u);

    cpu.r[0] = 10;
    // Enters at the second address through the table. One instruction fewer runs, 2 ticks instead
    // of 3, and r0 goes from 10 to 11, so this part does not load r0 but adds to it.
    run = call_at(0x0B2002);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 2u);
    EXPECT_EQ(cpu.r[0], 11u);
}

TEST_F(KitTest, BranchTableSlots) {
    for (uint32_t index = 0; index < 3; index++) {
        SCOPED_TRACE(index);
        cpu.r[1] = index;
        // A value no slot produces, so a result left from the previous index cannot pass for a new
        // one.
        cpu.r[2] = 99;
        const auto run = call(sub_0B3000);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, 4u);  // the jump, the slot's branch, the handler's move and RET
        EXPECT_EQ(cpu.r[2], index);
    }
    // One past the last slot. The slots are 3 bytes apart from 0B3010, so index 3 gives 0B3010 + 9
    // = 0B3019, which has no row.
    cpu.r[1] = 3;
    const auto fatal = fatal_run([this] { call(sub_0B3000); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "Jump from 0B3000 to 0B3019 has no translated target (frame 0)\n");
}

TEST_F(KitTest, ComputedCallGoesThroughTheTable) {
    cpu.r[20] = 0x20C200;
    // The pointer lies at an address that is not a multiple of 4. It names the second entry of the
    // two-entry block, which adds 1 to r0 in 2 ticks; the other 2 ticks are the caller's own.
    mox_write32(0x20C200 + 2, 0xFF0B2002);  // high bits are ignored by the lookup
    cpu.r[0] = 1;
    const auto run = call(sub_0B5000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[0], 2u);
    EXPECT_EQ(run.ticks, 4u);
}

TEST_F(KitTest, APendingRoutineEndsTheRun) {
    EXPECT_EQ(v60_find_code(0x0B4100), nullptr);  // a placeholder has no row
    // Set in the parent before the fork, so that the message shows a frame other than 0.
    cpu.frames = 3;
    const auto fatal = fatal_run([this] { call(sub_0B4000); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "No translated code starts at 0B4100 (frame 3)\n");
}

// Needs no fixture, since it only reads the table and runs no guest code.
TEST(KitTable, GeneratedFromTheTestRoutines) {
    std::string listed;
    for (uint32_t i = 0; i < v60_code_entry_count; i++) {
        char text[16];
        std::snprintf(text, sizeof text, "%06X ", v60_code_entries[i].address);
        listed += text;
        EXPECT_NE(v60_code_entries[i].code, nullptr);
        // Strictly ascending order also rules out duplicate addresses. The guard keeps i - 1 from
        // wrapping around at the first row.
        if (i > 0) {
            EXPECT_LT(v60_code_entries[i - 1].address, v60_code_entries[i].address);
        }
    }
    // Secondary entries such as 0B2002 and the branch slots 0B3010, 0B3013 and 0B3016 have rows of
    // their own, while the pending 0B4100 has none. The text ends in a space because each address
    // is printed with one after it.
    EXPECT_EQ(listed,
              "0A1000 0A1040 0B0000 0B0100 0B0200 0B1000 0B1100 0B2000 0B2002 0B3000 0B3010 0B3013 "
              "0B3016 0B4000 0B5000 0B6000 0B6100 0B6200 0B7000 0B7100 ");
    EXPECT_EQ(v60_find_code(0x0A1000), &sub_0A1000);
}

}  // namespace
