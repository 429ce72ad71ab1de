// The complex instructions on work RAM, the random-number area and unmapped
// space.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/tests/guest_fixture.h"

namespace {

using guest_test::fatal_run;
using guest_test::flags;

// The two strings sit 0x1000 bytes apart, more than the longest data laid here, so a case overlaps
// only when it passes S1 + 1 as its destination.
constexpr uint32_t S1 = 0x20C000;  // first string / source
constexpr uint32_t S2 = 0x20D000;  // second string / destination
constexpr uint32_t RANDOM_AREA = 0xD80000;
constexpr uint32_t UNMAPPED = 0x800000;

class ComplexTest : public guest_test::GuestTest {};

// Writes through the guest bus, element by element. Size 1 stores bytes and other sizes store
// halfwords, two bytes apart; the casts drop higher bits. Nothing after the last element is
// touched, so data from an earlier case stays there unless a test clears it.
void lay(uint32_t address, unsigned size, const std::vector<uint32_t> &elements) {
    for (size_t i = 0; i < elements.size(); i++) {
        if (size == 1)
            mox_write8(address + uint32_t(i), uint8_t(elements[i]));
        else
            mox_write16(address + 2 * uint32_t(i), uint16_t(elements[i]));
    }
}

// Widens each element to 32 bits, so results compare directly with the vectors that lay() takes.
// Reading at size 1 also exposes the byte order of halfwords: 0x1234 comes back as 0x34, 0x12.
std::vector<uint32_t> contents(uint32_t address, unsigned size, unsigned count) {
    std::vector<uint32_t> out;
    for (unsigned i = 0; i < count; i++)
        out.push_back(size == 1 ? mox_read8(address + i) : mox_read16(address + 2 * i));
    return out;
}

void set_flags(uint8_t z, uint8_t s, uint8_t ov, uint8_t cy) {
    cpu.z = z;
    cpu.s = s;
    cpu.ov = ov;
    cpu.cy = cy;
}

TEST_F(ComplexTest, Search) {
    struct row {
        const char *what;
        unsigned size;
        std::vector<uint32_t> data;
        uint32_t length, character;
        // True stops at the first element equal to the character, false at the first one that
        // differs. With {9, 9, 9, 4, 9} and character 9, false stops at index 3.
        bool stop_on_equal;
        // Index of the element that stopped the search, or the length when none did.
        uint32_t r27;
        // Z means the search ran out of elements. A length of 0 therefore sets it, although the
        // byte in memory would match.
        bool z;
    };
    const row cases[] = {
        {"found at 3", 1, {5, 6, 7, 9, 1, 2, 3, 9}, 8, 9, true, 3, false},
        {"absent", 1, {5, 6, 7, 9, 1, 2, 3, 9}, 8, 0x42, true, 8, true},
        {"length 0", 1, {9}, 0, 9, true, 0, true},
        {"length 1 found", 1, {9}, 1, 9, true, 0, false},
        {"length 1 not found", 1, {8}, 1, 9, true, 1, true},
        {"run then another value", 1, {9, 9, 9, 4, 9}, 5, 9, false, 3, false},
        {"a run to the end", 1, {9, 9, 9}, 3, 9, false, 3, true},
        {"low 8 bits of the character", 1, {1, 2, 0x34}, 3, 0x1234, true, 2, false},
        {"empty depth buckets", 2, {0, 0, 0, 0x1234, 0}, 5, 0, false, 3, false},
        {"halfword absent", 2, {1, 2, 3}, 3, 0x8000, true, 3, true},
        {"low 16 bits of the character", 2, {1, 0xBEEF}, 2, 0x7BEEF, true, 1, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        lay(S1, c.size, c.data);
        // Z starts as the opposite of the expected value, so a search that failed to write it
        // would be caught. The other three start set, so clearing one would show in flags().
        set_flags(!c.z, 1, 1, 1);
        if (c.size == 1)
            v60_search_bytes(S1, c.length, c.character, c.stop_on_equal);
        else
            v60_search_words(S1, c.length, c.character, c.stop_on_equal);
        EXPECT_EQ(cpu.r[27], c.r27);
        // r28 is a byte address while r27 counts elements: the halfword search that stops at index
        // 3 leaves r28 at S1 + 6.
        EXPECT_EQ(cpu.r[28], S1 + c.r27 * c.size);
        EXPECT_EQ(flags(), c.z ? "Z S OV CY" : "S OV CY");  // S, OV, CY untouched
    }
}

// S reports that string 1 is greater, or longer when the common part is equal; Z needs equal
// elements and equal lengths. CY changes only in stop mode: it is cleared when the stop character
// ends the comparison and set when none is met.
TEST_F(ComplexTest, Compare) {
    std::vector<uint32_t> thirty(30);
    for (unsigned i = 0; i < 30; i++) thirty[i] = 0x1000 + 7 * i;
    std::vector<uint32_t> greater4 = thirty, less4 = thirty;
    // Changes element 4 from 0x101C to 0x101D, and the next line to 0x101B. One step either way is
    // enough to decide S, and the equal elements after it must not alter the result.
    greater4[4] += 1;
    less4[4] -= 1;
    struct row {
        const char *what;
        unsigned size;
        std::vector<uint32_t> one;
        uint32_t length1;
        std::vector<uint32_t> two;
        uint32_t length2;
        bool stop;
        // Without stop mode this value must survive. The stop mode halfword rows start from the
        // opposite of the expected CY, so they prove that it is written.
        uint8_t carry_before;
        const char *flags;
        uint32_t stop_index;  // element where r28 and r27 end
    };
    const row cases[] = {
        {"equal 30 halfwords", 2, thirty, 30, thirty, 30, false, 1, "Z CY", 30},
        {"element 4 of string 1 greater", 2, greater4, 30, thirty, 30, false, 0, "S", 4},
        {"element 4 of string 1 less", 2, less4, 30, thirty, 30, false, 0, "", 4},
        {"stop character at element 2", 2, {1, 2, 0xEE, 5}, 4, {1, 2, 0xEE, 6}, 4, true, 1, "", 2},
        {"stop mode, no stop character", 2, {1, 2}, 2, {1, 2}, 2, true, 0, "Z CY", 2},
        {"string 1 longer", 2, {1, 2, 3}, 3, {1, 2}, 2, false, 0, "S", 2},
        {"string 1 shorter", 2, {1, 2}, 2, {1, 2, 3}, 3, false, 0, "", 2},
        {"both empty", 2, {}, 0, {}, 0, false, 0, "Z", 0},
        {"bytes compare unsigned", 1, {0x10, 0x80}, 2, {0x10, 0x7F}, 2, false, 0, "S", 1},
        {"stop character in bytes", 1, {0x41, 0xEE}, 2, {0x41, 0xEE}, 2, true, 0, "", 1},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        lay(S1, c.size, c.one);
        lay(S2, c.size, c.two);
        // Z and S start set, so rows that expect no flags prove that the comparison clears both.
        set_flags(1, 1, 1, c.carry_before);
        cpu.r[26] = 0xAB00EE;  // stop character: low byte or halfword
        if (c.size == 1)
            v60_compare_bytes(S1, c.length1, S2, c.length2, false, c.stop);
        else
            v60_compare_words(S1, c.length1, S2, c.length2, false, c.stop);
        cpu.ov = 0;  // untouched (was 1); checked below
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(cpu.r[28], S1 + c.stop_index * c.size);
        EXPECT_EQ(cpu.r[27], S2 + c.stop_index * c.size);
    }
    // The loop clears OV before it reads the flags, so its survival needs this separate run. Only
    // OV matters here, whatever bytes the last case left in the strings.
    set_flags(0, 0, 1, 0);
    v60_compare_bytes(S1, 1, S2, 1, false, false);
    EXPECT_EQ(cpu.ov, 1);
}

TEST_F(ComplexTest, CompareWithFillPadsTheShorterString) {
    lay(S1, 2, {1, 2, 0x5555, 0x5555});
    lay(S2, 2, {1, 2, 3, 4});
    // Only the low halfword, 0xAAAA, is used as fill.
    cpu.r[26] = 0x1AAAA;
    v60_compare_words(S1, 2, S2, 4, true, false);
    EXPECT_EQ(contents(S1, 2, 4), (std::vector<uint32_t>{1, 2, 0xAAAA, 0xAAAA}));
    EXPECT_EQ(contents(S2, 2, 4), (std::vector<uint32_t>{1, 2, 3, 4}));
    // The padding takes no part in the result: 0xAAAA against 3 would make string 1 greater and
    // set S.
    EXPECT_EQ(flags(), "");  // common part equal, string 1 given shorter
    // Both pointers end after the two common elements, at 2 * 2 = 4 bytes, and not after the
    // padding.
    EXPECT_EQ(cpu.r[28], S1 + 4);
    EXPECT_EQ(cpu.r[27], S2 + 4);
}

TEST_F(ComplexTest, MoveString) {
    std::vector<uint32_t> halfwords(34);
    std::vector<uint32_t> halfword_bytes;
    // Builds the same data twice, as halfwords to lay and as the bytes expected back. 0x2003 gives
    // 0x03, 0x20, low byte first.
    for (unsigned i = 0; i < 34; i++) {
        halfwords[i] = 0x2000 + i;
        halfword_bytes.push_back(i);
        halfword_bytes.push_back(0x20);
    }
    // One byte beyond the 68 copied. It must still be zero, which shows that the move stops at the
    // right place.
    halfword_bytes.push_back(0);
    struct row {
        const char *what;
        unsigned size;  // as passed
        uint32_t source, source_length, destination, destination_length;
        // Direction decides what an overlapping move does. From S1 to S1 + 1, a forward move reads
        // back what it has just written and spreads the first byte, while a backward move starts
        // at the end and shifts {1, 2, 3, 4} intact.
        bool fill, backward;
        std::vector<uint32_t> data;  // laid at S1
        uint32_t shown_at;           // where the result is read
        std::vector<uint32_t> shown;  // bytes from shown_at
        // Signed, because a backward move can end one element before the start: -1 for bytes, -2
        // for halfwords. With four source halfwords and two destination ones, elements 0 and 1 are
        // copied, yet r28 ends at (4 - 2 - 1) * 2 = 2.
        int64_t r28, r27;  // offsets from source and destination
    };
    const row cases[] = {
        {"34 halfwords forward", 2, S1, 34, S2, 34, false, false, halfwords, S2, halfword_bytes, 68, 68},
        {"shorter destination", 1, S1, 4, S2, 2, false, false, {1, 2, 3, 4}, S2, {1, 2, 0}, 2, 2},
        {"forward fill", 1, S1, 2, S2, 5, true, false, {1, 2}, S2, {1, 2, 0xEE, 0xEE, 0xEE, 0}, 2, 5},
        {"fill flag, destination not longer", 1, S1, 3, S2, 3, true, false, {1, 2, 3}, S2, {1, 2, 3, 0}, 3, 3},
        {"forward overlap repeats the first byte", 1, S1, 4, S1 + 1, 4, false, false, {1, 2, 3, 4, 5}, S1,
         {1, 1, 1, 1, 1}, 4, 4},
        {"length 0", 2, S1, 0, S2, 0, true, false, {7}, S2, {0}, 0, 0},
        {"element size 3 moves halfwords", 3, S1, 1, S2, 1, false, false, {0x1234}, S2, {0x34, 0x12, 0}, 2, 2},
        {"backward, equal lengths", 1, S1, 3, S2, 3, false, true, {1, 2, 3}, S2, {1, 2, 3, 0}, -1, -1},
        {"backward overlap keeps the data", 1, S1, 4, S1 + 1, 4, false, true, {1, 2, 3, 4, 5}, S1,
         {1, 1, 2, 3, 4}, -1, -1},
        {"backward, longer source", 2, S1, 4, S2, 2, false, true, {1, 2, 3, 4}, S2, {1, 0, 2, 0, 0, 0}, 2, -2},
        {"backward halfword fill", 2, S1, 2, S2, 4, true, true, {1, 2}, S2,
         {1, 0, 2, 0, 0xEE, 0xAB, 0xEE, 0xAB, 0}, -2, -2},
        {"backward byte fill", 1, S1, 2, S2, 4, true, true, {1, 2}, S2, {1, 2, 0xEE, 0xEE, 0}, -1, -1},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share S1 and S2. Clearing first makes the zero that ends most expected results
        // a check for writes past the destination.
        std::memset(mox_board.work_ram, 0, sizeof mox_board.work_ram);
        // Element size 3 is expected to act as halfwords, so its data is laid as halfwords too.
        lay(S1, c.size == 1 ? 1 : 2, c.data);
        // Fill value: byte moves use 0xEE, halfword moves 0xABEE, which appears in memory as 0xEE,
        // 0xAB.
        cpu.r[26] = 0xFFABEE;
        // Two flags start set and two clear, so a change in either direction would be seen.
        set_flags(1, 0, 1, 0);
        v60_move_string(c.source, c.source_length, c.destination, c.destination_length, c.size, c.fill, c.backward);
        EXPECT_EQ(contents(c.shown_at, 1, unsigned(c.shown.size())), c.shown);
        EXPECT_EQ(int64_t(cpu.r[28]) - int64_t(c.source), c.r28);
        EXPECT_EQ(int64_t(cpu.r[27]) - int64_t(c.destination), c.r27);
        EXPECT_EQ(flags(), "Z OV");  // no flag changes
    }
}

// The 64-bit dividend is replaced by the quotient in its low word and the remainder in its high
// word. Signed division truncates toward zero and the remainder takes the sign of the dividend: -7
// by 2 gives -3 and -1, 7 by -2 gives -3 and 1.
TEST_F(ComplexTest, Division) {
    struct row {
        const char *what;
        bool is_signed;
        uint32_t divisor, low, high, quotient, remainder;
        // Z and S follow the 32-bit quotient after it is cut. 10 * 2^32 divided by 2 is 5 * 2^32,
        // whose low word is 0, so Z is set.
        const char *flags;
    };
    const row cases[] = {
        {"2^32 by 10", false, 10, 0, 1, 0x19999999, 6, ""},
        {"5 by 10", false, 10, 5, 0, 0, 5, "Z"},
        {"quotient cut to 32 bits", false, 2, 0, 10, 0, 0, "Z"},
        {"sign of the quotient", false, 1, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, "S"},
        {"largest unsigned", false, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFE, "S"},
        {"-7 by 2", true, 2, 0xFFFFFFF9, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF, "S"},
        {"7 by -2", true, 0xFFFFFFFE, 7, 0, 0xFFFFFFFD, 1, "S"},
        {"-2^32 by -1", true, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 0, "Z"},
        {"most negative by -1 wraps", true, 0xFFFFFFFF, 0, 0x80000000, 0, 0, "Z"},
        {"most negative by 3", true, 3, 0, 0x80000000, 0x55555556, 0xFFFFFFFE, ""},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // Register pair r0/r1, as the game uses it.
        cpu.r[0] = c.low;
        cpu.r[1] = c.high;
        set_flags(0, 0, 1, 1);
        if (c.is_signed)
            v60_divx(int32_t(c.divisor), 0, 0);
        else
            v60_divux(c.divisor, 0, 0);
        EXPECT_EQ(cpu.r[0], c.quotient);
        EXPECT_EQ(cpu.r[1], c.remainder);
        cpu.ov = cpu.cy = 0;  // untouched, checked below
        EXPECT_EQ(flags(), c.flags);
        // The pair is r0 and r1 only; the next register must stay zero.
        EXPECT_EQ(cpu.r[2], 0u);

        // The memory form at a guest address.
        mox_write32(0x20C100, c.low);
        mox_write32(0x20C104, c.high);
        set_flags(0, 0, 1, 1);
        // A register number of -1 selects the memory form, which takes its address from the last
        // argument. The top byte 0xFF is ignored, so the pair at 0x20C100 is used.
        if (c.is_signed)
            v60_divx(int32_t(c.divisor), -1, 0xFF20C100);
        else
            v60_divux(c.divisor, -1, 0xFF20C100);
        EXPECT_EQ(mox_read32(0x20C100), c.quotient);
        EXPECT_EQ(mox_read32(0x20C104), c.remainder);
        // Both flags were set to 1, so a sum of 2 shows that neither was cleared.
        EXPECT_EQ(cpu.ov + cpu.cy, 2);
    }
}

TEST_F(ComplexTest, DivisionRegisterPairs) {
    cpu.r[5] = 100;
    cpu.r[6] = 0;
    v60_divux(7, 5, 0);
    EXPECT_EQ(cpu.r[5], 14u);
    EXPECT_EQ(cpu.r[6], 2u);
    // r31's pair wraps to r0.
    cpu.r[31] = 0;
    // r31 holds the low word and r0 the high one, so the dividend is 2^32 and 2^32 / 16 =
    // 0x10000000.
    cpu.r[0] = 1;
    v60_divux(16, 31, 0);
    EXPECT_EQ(cpu.r[31], 0x10000000u);
    EXPECT_EQ(cpu.r[0], 0u);
}

TEST_F(ComplexTest, DivisionByZeroIsFatal) {
    // Set before the run because the message reports the frame count.
    cpu.frames = 77;
    for (bool is_signed : {false, true}) {
        SCOPED_TRACE(is_signed);
        const auto fatal = fatal_run([is_signed] {
            if (is_signed)
                v60_divx(0, 0, 0);
            else
                v60_divux(0, 0, 0);
        });
        EXPECT_EQ(fatal.exit_status, 3);
        EXPECT_EQ(fatal.error_output, "V60 division by zero (frame 77)\n");
    }
}

// Bits are numbered from the low bit of the first byte. The source reads as 0x01B2, and its nine
// bits from bit 1 are 0x0D9. Placed at bit 3 of 0xFFFF they give 0xF6CF, stored as 0xCF, 0xF6; the
// surrounding ones must survive.
TEST_F(ComplexTest, BitFieldMoves) {
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        lay(S1, 1, {0xB2, 0x01});
        lay(S2, 1, {0xFF, 0xFF, 0xFF});
        // Nine bits from source bit 1 to destination bit 3.
        if (up)
            v60_move_bits_up(S1, 1, S2, 3, 9);
        else
            v60_move_bits_down(S1, 1, S2, 3, 9);
        EXPECT_EQ(contents(S2, 1, 3), (std::vector<uint32_t>{0xCF, 0xF6, 0xFF}));
        EXPECT_EQ(contents(S1, 1, 2), (std::vector<uint32_t>{0xB2, 0x01}));
        // The byte addresses of the last bit moved.
        EXPECT_EQ(cpu.r[28], up ? S1 + 1 : S1);
        // Going up, the last bit is source bit 9 and destination bit 11, both in byte 1. Going
        // down, it is bit 1 and bit 3, both in byte 0.
        EXPECT_EQ(cpu.r[27], up ? S2 + 1 : S2);
    }
    // Offsets beyond a byte, and a field that ends on a byte boundary.
    lay(S1, 1, {0x00, 0x00, 0xA5});
    lay(S2, 1, {0x00, 0x00});
    // Source bit 16 is byte 2 and destination bit 8 is byte 1, so 0xA5 moves whole and byte 0
    // stays zero.
    v60_move_bits_up(S1, 16, S2, 8, 8);
    EXPECT_EQ(contents(S2, 1, 2), (std::vector<uint32_t>{0x00, 0xA5}));
    // A move of zero bits must leave r27 as it was, so it starts with a value that no move would
    // produce here.
    cpu.r[27] = cpu.r[28] = 0x1234;
    v60_move_bits_down(S1, 0, S2, 0, 0);
    EXPECT_EQ(cpu.r[27], 0x1234u);
}

// Rotates left within the given width. Bits above the width are dropped first, so 0xFFFF1234
// rotates as 0x1234, and the count wraps at the width: 20 on 16 bits acts as 4 and turns 0xABCD
// into 0xBCDA.
TEST_F(ComplexTest, Rotation) {
    struct row {
        uint32_t value, count;
        unsigned width;
        uint32_t result;
    };
    const row cases[] = {
        {0x1234, 8, 16, 0x3412}, {0x80, 1, 8, 0x01},         {0x80000001, 4, 32, 0x18},
        {0xABCD, 16, 16, 0xABCD}, {0xABCD, 20, 16, 0xBCDA},  {0x1FF, 1, 8, 0xFF},
        {0x12, 0, 8, 0x12},       {0xFFFF1234, 8, 16, 0x3412},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " " << c.count << " " << c.width);
        EXPECT_EQ(v60_rot_value(c.value, c.count, c.width), c.result);
    }
}

// Every element read is one bus access with its side effects.
TEST_F(ComplexTest, SearchReadsEachElementOnceThroughTheBus) {
    // The counter is compared by difference, so its starting value does not matter.
    const uint32_t before = mox_board.unmapped_reads;
    v60_search_bytes(UNMAPPED, 5, 0xFF, false);  // unmapped bytes read 0xFF: no stop
    EXPECT_EQ(cpu.r[27], 5u);
    EXPECT_EQ(mox_board.unmapped_reads - before, 5u);
    v60_search_words(UNMAPPED + 0x100, 3, 0xFFFF, true);  // stops at the first
    EXPECT_EQ(cpu.r[27], 0u);
    // The halfword search adds one to the five byte reads: a halfword counts as a single access,
    // and nothing is read beyond the element that stops the search.
    EXPECT_EQ(mox_board.unmapped_reads - before, 6u);

    // Each byte of the random area is one step of the generator.
    const uint32_t seed = mox_board.random_state;
    v60_search_bytes(RANDOM_AREA, 16, 0x100, true);  // stops at a zero byte, if any
    // The element that stops the search has been read as well, hence index + 1; with Z set all 16
    // were read.
    const uint32_t reads = cpu.z ? 16 : cpu.r[27] + 1;
    const uint32_t after_search = mox_board.random_state;
    // Replays the same number of plain reads from the same seed. An extra or missing read in the
    // search would leave the generator in another state.
    mox_board.random_state = seed;
    for (uint32_t i = 0; i < reads; i++) mox_read8(RANDOM_AREA + i);
    EXPECT_EQ(mox_board.random_state, after_search);
    EXPECT_GE(reads, 2u);
}

TEST_F(ComplexTest, MoveFromTheRandomAreaCopiesSuccessiveReads) {
    const uint32_t seed = mox_board.random_state;
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 4; i++) expected.push_back(mox_read8(RANDOM_AREA + i));
    // Rewinds the generator, so the move must draw the same four values in the same order. Reading
    // a source byte twice or out of order would change the copy.
    mox_board.random_state = seed;
    v60_move_string(RANDOM_AREA, 4, S2, 4, 1, false, false);
    EXPECT_EQ(contents(S2, 1, 4), expected);
}

}  // namespace
