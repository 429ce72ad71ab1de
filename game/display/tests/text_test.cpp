// Text layer printing: strings, the erase, the digit printers and the
// decimal conversion, the last two against Python's formatting of random
// values (text_cases.py writes the cases at build time).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130B31);
V60_EXTERN(sub_130B34);
V60_EXTERN(sub_130B46);
V60_EXTERN(sub_130B5B);
V60_EXTERN(sub_130B63);
V60_EXTERN(sub_130B7A);
V60_EXTERN(sub_130BAD);
V60_EXTERN(sub_130BB5);
V60_EXTERN(sub_130BCC);
V60_EXTERN(sub_130C11);

namespace {

using namespace display_test;
using halves = std::vector<uint16_t>;

struct print_case {
    v60_code routine;
    const char *name;
    uint32_t value;
    uint16_t attribute;
    uint32_t cells;
    uint16_t expected[8];
};
struct decimal_case {
    uint32_t value, packed;
    uint8_t top;
};
#include "text_cases.inc"

constexpr uint32_t ROW = 0x31F000 + 128 * 5;  // row 5 of the text layer

class Text : public guest_test::GuestTest {
  protected:
    // A string in work RAM for the string printers.
    static uint32_t string(const std::string &text) {
        for (size_t i = 0; i <= text.size(); i++) poke8(0x20C000 + uint32_t(i), uint8_t(text.c_str()[i]));
        return 0x20C000;
    }
};

TEST_F(Text, StringsTakeTheAttributeAsTheHighByte) {
    cpu.r[0] = 0x1234;  // the attribute 0x12 in the high byte
    cpu.r[10] = string("AB");
    cpu.r[11] = ROW;
    ASSERT_TRUE(call(sub_130B34).returned());
    EXPECT_EQ(halfwords(ROW, 3), (halves{0x1241, 0x1242, 0}));
    EXPECT_EQ(cpu.r[10], 0x20C003u);
    EXPECT_EQ(cpu.r[11], ROW + 4);

    cpu.r[0] = 0x1C00;  // only the low byte is the attribute: 0
    cpu.r[10] = string("Z");
    cpu.r[11] = ROW + 128;
    ASSERT_TRUE(call(sub_130B31).returned());
    EXPECT_EQ(peek16(ROW + 128), 0x005A);

    cpu.r[0] = 0x0003;
    cpu.r[10] = string("9");
    cpu.r[11] = ROW + 256;
    ASSERT_TRUE(call(sub_130B31).returned());
    EXPECT_EQ(peek16(ROW + 256), 0x0339);  // attribute bit 0 is the character's bit 8
}

TEST_F(Text, AnEmptyStringWritesNothing) {
    cpu.r[0] = 0x1200;
    cpu.r[10] = string("");
    cpu.r[11] = ROW;
    ASSERT_TRUE(call(sub_130B34).returned());
    EXPECT_EQ(cpu.r[11], ROW);
    EXPECT_EQ(cpu.r[10], 0x20C001u);
    EXPECT_EQ(peek16(ROW), 0);
}

TEST_F(Text, EraseStopsAtTheFirstEmptyCharacter) {
    poke16(ROW, 0x1241);
    poke16(ROW + 2, 0x1242);
    poke16(ROW + 4, 0x1200);  // character byte 0: the end, kept
    poke16(ROW + 6, 0x1243);
    poke16(0x20C100, uint16_t(ROW));
    cpu.r[10] = 0x20C100;
    ASSERT_TRUE(call(sub_130B46).returned());
    EXPECT_EQ(halfwords(ROW, 4), (halves{0, 0, 0x1200, 0x1243}));
    EXPECT_EQ(cpu.r[11], ROW + 4);
}

TEST_F(Text, EraseClearsTheFirstCellWhateverItHolds) {
    poke16(ROW, 0x0100);  // character byte 0, but the first cell is cleared anyway
    poke16(ROW + 2, 0x0000);
    poke16(0x20C100, uint16_t(ROW));
    cpu.r[10] = 0x20C100;
    ASSERT_TRUE(call(sub_130B46).returned());
    EXPECT_EQ(peek16(ROW), 0);
}

TEST_F(Text, DigitPrintersMatchPythonFormatting) {
    for (const print_case &c : PRINT_CASES) {
        SCOPED_TRACE(testing::Message() << c.name << " value " << std::hex << c.value << " cells " << c.cells);
        for (uint32_t i = 0; i < 10; i++) poke16(ROW + 2 * i, 0xEEEE);
        cpu.r[0] = c.value;
        cpu.r[1] = 0xABCD0000u | c.attribute;
        cpu.r[2] = c.cells;
        cpu.r[11] = ROW + 2;
        ASSERT_TRUE(call(c.routine).returned());
        EXPECT_EQ(halfwords(ROW + 2, c.cells), halves(c.expected, c.expected + c.cells));
        EXPECT_EQ(peek16(ROW), 0xEEEE);
        EXPECT_EQ(peek16(ROW + 2 + 2 * c.cells), 0xEEEE);
        EXPECT_EQ(cpu.r[11], ROW + 2);
        EXPECT_EQ(cpu.r[2], 0u);
        EXPECT_EQ(uint16_t(cpu.r[3]), c.attribute);
    }
}

TEST_F(Text, ACountOfZeroPrintsOneDigitBeforeTheFirstCell) {
    for (v60_code routine : {sub_130B7A, sub_130BCC}) {
        poke16(ROW, 0);
        cpu.r[0] = 0x5A;
        cpu.r[1] = 0;
        cpu.r[2] = 0;
        cpu.r[11] = ROW + 2;
        ASSERT_TRUE(call(routine).returned());
        EXPECT_EQ(peek16(ROW), 'A');
        EXPECT_EQ(peek16(ROW + 2), 0);
    }
}

TEST_F(Text, DecimalConversionMatchesPythonFormatting) {
    for (const decimal_case &c : DECIMAL_CASES) {
        SCOPED_TRACE(c.value);
        cpu.r[0] = c.value;
        cpu.r[1] = 0x12345678;
        ASSERT_TRUE(call(sub_130C11).returned());
        EXPECT_EQ(cpu.r[0], c.packed);
        EXPECT_EQ(cpu.r[2], c.packed);
        EXPECT_EQ(cpu.r[1] & 0xFF, c.top);
    }
}

// The conversion ends with the flags of the rotation that moves the digits
// into place: Z for 0, S when the eighth digit is 8 or 9 (rotated by 0).
TEST_F(Text, DecimalConversionEndsWithTheFlagsOfItsLastRotation) {
    const std::pair<uint32_t, const char *> cases[] = {{0, "Z"}, {1234, ""}, {80000000, "S"}};
    for (const auto &[value, flags] : cases) {
        SCOPED_TRACE(value);
        cpu.r[0] = value;
        ASSERT_TRUE(call(sub_130C11).returned());
        EXPECT_EQ(guest_test::flags(), flags);
    }
}

// Each routine changes only the registers it names.
TEST_F(Text, RoutinesChangeOnlyTheirRegisters) {
    struct row {
        const char *name;
        v60_code routine;
        guest_test::registers changed;
    };
    const row cases[] = {
        {"string", sub_130B34, {0, 10, 11}},  {"string at", sub_130B31, {0, 10, 11}},
        {"erase", sub_130B46, {11}},          {"digits", sub_130B7A, {0, 1, 2, 3}},
        {"fixed digits", sub_130BCC, {0, 1, 2, 3}}, {"two digits", sub_130BAD, {0, 1, 2, 3}},
        {"decimal", sub_130C11, {0, 1, 2, 3}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.name);
        poke16(ROW, 0x1241);
        poke16(ROW + 2, 0x1200);
        poke16(0x20C100, uint16_t(ROW));
        fill_canaries();
        cpu.r[0] = 0x1234;
        cpu.r[1] = 0x0600;
        cpu.r[2] = 3;
        cpu.r[10] = c.routine == sub_130B46 ? 0x20C100 : string("AB");
        cpu.r[11] = ROW + 8;
        ASSERT_TRUE(call(c.routine).returned());
        EXPECT_EQ(changed_registers(), c.changed);
    }
}

}  // namespace
