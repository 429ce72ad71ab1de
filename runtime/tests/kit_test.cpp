// The kit of translated routines: flag arithmetic, the stack, the call
// protocol on synthetic routines (tests/routines/), the worked example of the
// guide, and the table that the generator made from those routines.
#include <functional>
#include <string>

#include "runtime/kit.h"
#include "runtime/tests/guest_fixture.h"

V60_EXTERN(sub_0A1000);
V60_EXTERN(sub_0B0000);
V60_EXTERN(sub_0B1000);
V60_EXTERN(sub_0B2000);
V60_EXTERN(sub_0B2002);
V60_EXTERN(sub_0B3000);
V60_EXTERN(sub_0B4000);
V60_EXTERN(sub_0B5000);

namespace {

using guest_test::changes;
using guest_test::fatal_run;
using guest_test::flags;

class KitTest : public guest_test::GuestTest {};

TEST_F(KitTest, ArithmeticSetsTheV60Flags) {
    struct row {
        const char *what;
        std::function<uint32_t()> op;
        uint32_t result;
        uint8_t carry_before;
        const char *flags;
    };
    const row cases[] = {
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
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        cpu.z = cpu.s = cpu.ov = 0;
        cpu.cy = c.carry_before;
        EXPECT_EQ(c.op(), c.result);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(KitTest, BranchConditionsAfterCompares) {
    struct row {
        uint32_t a, b;
        bool lt, le, gt, ge, h, nh;
    };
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
        cpu.ov = 1;
        EXPECT_EQ(c.op(), c.result);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(KitTest, BitInstructionsOnAGuestWord) {
    // A byte global at an odd address: the instruction rewrites the word from it.
    mox_write32(0x20AC3C, 0x44332211);
    mox_write8(0x20AC40, 0x55);
    cpu.s = 1;
    EXPECT_FALSE(v60_set1(0x20AC3D, 3));
    EXPECT_EQ(flags(), "Z S");
    EXPECT_EQ(mox_read32(0x20AC3C), 0x44332A11u);
    EXPECT_TRUE(v60_test1(0x20AC3D, 3));
    EXPECT_EQ(flags(), "S CY");
    EXPECT_TRUE(v60_clr1(0x20AC3D, 26));  // bit 2 of the byte at 0x20AC40
    EXPECT_EQ(mox_read8(0x20AC40), 0x51u);
    EXPECT_FALSE(v60_not1(0x20AC3D, 32 + 26));
    EXPECT_EQ(mox_read8(0x20AC40), 0x55u);
    EXPECT_EQ(mox_read32(0x20AC3C), 0x44332A11u);
    EXPECT_TRUE(v60_bit_flags(0x80000000, 31));
    EXPECT_FALSE(v60_bit_flags(0x7FFFFFFF, 31));
    EXPECT_EQ(flags(), "Z S");
}

TEST_F(KitTest, RegisterPartsSignExtensionAndTheStack) {
    uint32_t reg = 0x12345678;
    v60_set8(reg, 0x1AB);
    EXPECT_EQ(reg, 0x123456ABu);
    v60_set16(reg, 0xFFFFCDEF);
    EXPECT_EQ(reg, 0x1234CDEFu);
    EXPECT_EQ(v60_sx8(0x1280), 0xFFFFFF80u);
    EXPECT_EQ(v60_sx8(0x7F), 0x7Fu);
    EXPECT_EQ(v60_sx16(0x18000), 0xFFFF8000u);
    EXPECT_EQ(v60_sx16(0x7FFF), 0x7FFFu);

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
    EXPECT_NE(v60_made_return(0x0A1000, 1), v60_made_return(0x0A1000, 2));
}

// ---- the worked example

void lay_ring(uint8_t read_index, uint8_t write_index) {
    mox_write8(0x20C000, read_index);
    mox_write8(0x20C001, write_index);
}

TEST_F(KitTest, ExampleAppendsTheCode) {
    lay_ring(3, 5);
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
    lay_ring(3, 15);
    cpu.r[0] = 0x42;
    const auto run = call(sub_0A1000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[2], 0u);
    EXPECT_TRUE(cpu.cy);
    EXPECT_EQ(ram_changes(), (changes{{0x20C001, 15, 0}, {0x20C011, 0, 0x42}}));
}

TEST_F(KitTest, ExampleReportsAFullRing) {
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
    EXPECT_EQ(ram_changes(true).size(), 10u);
}

// ---- the call protocol

TEST_F(KitTest, ARoutineThatDropsItsCallersReturnReturnsPastIt) {
    const auto run = call(sub_0B0000);
    EXPECT_TRUE(run.returned());  // balanced: the dropped address was the middle routine's
    EXPECT_EQ(run.ticks, 6u);
    EXPECT_EQ(ram_changes(), (changes{{0x20C100, 0, 1}}));  // 0x20C101 never written
}

TEST_F(KitTest, AReturnToTheCallersOwnAddressContinuesThere) {
    const auto run = call(sub_0B1000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 5u);  // the CALL, the callee's two, and 0B1008 with its RET
    EXPECT_EQ(ram_changes(), (changes{{0x20C111, 0, 1}}));
}

TEST_F(KitTest, BlockWithTwoEntries) {
    auto run = call(sub_0B2000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 3u);
    EXPECT_EQ(cpu.r[0], 6u);

    cpu.r[0] = 10;
    run = call_at(0x0B2002);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 2u);
    EXPECT_EQ(cpu.r[0], 11u);
}

TEST_F(KitTest, BranchTableSlots) {
    for (uint32_t index = 0; index < 3; index++) {
        SCOPED_TRACE(index);
        cpu.r[1] = index;
        cpu.r[2] = 99;
        const auto run = call(sub_0B3000);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, 4u);  // the jump, the slot's branch, the handler's move and RET
        EXPECT_EQ(cpu.r[2], index);
    }
    cpu.r[1] = 3;
    const auto fatal = fatal_run([this] { call(sub_0B3000); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "Jump from 0B3000 to 0B3019 has no translated target (frame 0)\n");
}

TEST_F(KitTest, ComputedCallGoesThroughTheTable) {
    cpu.r[20] = 0x20C200;
    mox_write32(0x20C200 + 2, 0xFF0B2002);  // high bits are ignored by the lookup
    cpu.r[0] = 1;
    const auto run = call(sub_0B5000);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[0], 2u);
    EXPECT_EQ(run.ticks, 4u);
}

TEST_F(KitTest, APendingRoutineEndsTheRun) {
    EXPECT_EQ(v60_find_code(0x0B4100), nullptr);  // a placeholder has no row
    cpu.frames = 3;
    const auto fatal = fatal_run([this] { call(sub_0B4000); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "No translated code starts at 0B4100 (frame 3)\n");
}

TEST(KitTable, GeneratedFromTheTestRoutines) {
    std::string listed;
    for (uint32_t i = 0; i < v60_code_entry_count; i++) {
        char text[16];
        std::snprintf(text, sizeof text, "%06X ", v60_code_entries[i].address);
        listed += text;
        EXPECT_NE(v60_code_entries[i].code, nullptr);
        if (i > 0) {
            EXPECT_LT(v60_code_entries[i - 1].address, v60_code_entries[i].address);
        }
    }
    EXPECT_EQ(listed,
              "0A1000 0A1040 0B0000 0B0100 0B0200 0B1000 0B1100 0B2000 0B2002 0B3000 0B3010 0B3013 "
              "0B3016 0B4000 0B5000 ");
    EXPECT_EQ(v60_find_code(0x0A1000), &sub_0A1000);
}

}  // namespace
