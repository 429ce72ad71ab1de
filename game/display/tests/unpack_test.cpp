// The decompressors: both formats round-tripped through encoders written
// here from the formats' description, the background unpacker's one byte
// per call and its job chaining, and the formats' corner cases.
#include <cstdint>
#include <random>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130370);
V60_EXTERN(sub_130498);

namespace {

using namespace display_test;
using bytes = std::vector<uint8_t>;

bytes operator+(bytes a, const bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- encoders

struct match {
    uint32_t length = 0, distance = 0;
};

// Longest earlier match at position i (distance 1 to window, length up to max).
match longest(const bytes &data, size_t i, uint32_t window, uint32_t max) {
    match best;
    for (uint32_t d = 1; d <= window && d <= i; d++) {
        uint32_t n = 0;
        while (n < max && i + n < data.size() && data[i + n - d] == data[i + n]) n++;
        if (n > best.length) best = {n, d};
    }
    return best;
}

// An encoder of either format, as the formats are described:
// - word format: 16-bit little-endian control words, flags from bit 0 up,
//   the next control word right after the 16th flag is taken; a long match
//   is b0, b1 with the distance 8192 - ((b1 >> 3) x 256 + b0) and L = b1 & 7;
//   a count byte 1 copies nothing.
// - byte format: control bytes, flags from bit 7 down, the next one only
//   when a flag is needed and the last one's 8 are used; a long match is a
//   little-endian halfword w with the distance 8192 - (w >> 3) and L = w & 7.
class encoder {
  public:
    explicit encoder(bool words) : words_(words), taken_(words ? 0 : 8) {
        if (words_) out.insert(out.end(), {0, 0});
    }
    bytes out;
    void flag(int bit) {
        if (!words_ && taken_ == 8) {
            control_at_ = out.size();
            out.push_back(0);
            taken_ = 0;
        }
        if (bit) out[control_at_ + (words_ ? taken_ / 8 : 0)] |= uint8_t(words_ ? 1 << (taken_ % 8) : 0x80 >> taken_);
        if (++taken_ == 16 && words_) {
            control_at_ = out.size();
            out.insert(out.end(), {0, 0});
            taken_ = 0;
        }
    }
    void byte(uint32_t b) { out.push_back(uint8_t(b)); }
    void literal(uint8_t b) {
        flag(1);
        byte(b);
    }
    void short_match(uint32_t length, uint32_t distance) {  // 2-5 bytes, 1-256 back
        flag(0), flag(0), flag(int((length - 2) >> 1)), flag(int((length - 2) & 1));
        byte(256 - distance);
    }
    void long_match(uint32_t distance, uint32_t l) {  // 1-8192 back, L = l
        flag(0), flag(1);
        const uint32_t v = 8192 - distance;
        if (words_) {
            byte(v & 0xFF);
            byte((v >> 8) << 3 | l);
        } else {
            byte((v << 3 | l) & 0xFF);
            byte((v << 3 | l) >> 8);
        }
    }
    // A long match of any length the format allows (word: 3-256, byte: 2-256).
    void match_of(uint32_t length, uint32_t distance) {
        if (length >= 3 && length <= 9) {
            long_match(distance, length - 2);
        } else {
            long_match(distance, 0);
            byte(length - 1);
        }
    }
    void keep_going() {  // word format: count byte 1
        long_match(1, 0);
        byte(1);
    }
    void end() {
        long_match(1, 0);
        byte(0);
    }

  private:
    bool words_;
    size_t control_at_ = 0;
    int taken_;
};

bytes encode(bool words, const bytes &data, std::mt19937 &rng) {
    encoder e(words);
    for (size_t i = 0; i < data.size();) {
        if (words && rng() % 40 == 0) e.keep_going();
        const match m = longest(data, i, 8192, 256);
        if (m.length >= 2 && m.length <= 5 && m.distance <= 256 && (rng() % 2 || (words && m.length == 2))) {
            e.short_match(m.length, m.distance);
        } else if (m.length >= (words ? 3u : 2u)) {
            e.match_of(m.length, m.distance);
        } else {
            e.literal(data[i]);
            i++;
            continue;
        }
        i += m.length;
    }
    e.end();
    return e.out;
}
bytes encode_words(const bytes &data, std::mt19937 &rng) { return encode(true, data, rng); }
bytes encode_bytes(const bytes &data, std::mt19937 &rng) { return encode(false, data, rng); }

// Data with runs, repeats near and far, and noise.
bytes sample(std::mt19937 &rng, size_t size) {
    bytes data;
    while (data.size() < size) {
        switch (rng() % 4) {
        case 0:
            data.push_back(uint8_t(rng()));
            break;
        case 1:
            data.insert(data.end(), rng() % 300 + 1, uint8_t(rng() % 4));
            break;
        default:
            if (data.size() > 10) {
                const size_t from = data.size() - 1 - rng() % std::min<size_t>(data.size(), 9000);
                const size_t n = rng() % 40 + 1;
                for (size_t k = 0; k < n; k++) data.push_back(data[from + k]);
            }
        }
    }
    data.resize(size);
    return data;
}

// ---- the fixture: streams in the program image from 0x100000, the job list at 0x0FF000

constexpr uint32_t SOURCE_BASE = 0x100000, JOBS = 0x0FF000, JOB_LIST = 0x20B200;

class Unpack : public guest_test::GuestTest {
  protected:
    uint32_t place(uint32_t offset, const bytes &stream) {
        for (size_t i = 0; i < stream.size(); i++) guest_test::put8(SOURCE_BASE + offset + uint32_t(i), stream[i]);
        return offset;
    }
    void jobs(const std::vector<std::pair<uint16_t, uint16_t>> &list) {
        uint32_t at = JOBS;
        for (const auto &[source, kilobytes] : list) {
            guest_test::put16(at, source);
            guest_test::put16(at + 2, kilobytes);
            at += 4;
        }
        guest_test::put16(at, 0x8000);
        poke32(0x20B204, SOURCE_BASE);
        poke32(JOB_LIST, JOBS);
    }
    static bytes video(uint32_t at, size_t n) {
        bytes out;
        for (size_t i = 0; i < n; i++) out.push_back(peek8(0x300000 + at + uint32_t(i)));
        return out;
    }
};

TEST_F(Unpack, WordFormatRoundTripsOneByteACall) {
    std::mt19937 rng(9);
    for (int round = 0; round < 4; round++) {
        SCOPED_TRACE(round);
        SetUp();
        const bytes first = sample(rng, 3000), second = sample(rng, 1500);
        const bytes stream = encode_words(first, rng);
        ASSERT_LT(stream.size(), 0x4000u);
        const uint32_t a = place(0, stream);
        const uint32_t b = place(0x4000, encode_words(second, rng));
        jobs({{uint16_t(a), 2}, {uint16_t(b), 40}});
        // One call per output byte, and one more that finds the end of the list.
        size_t calls = 0;
        while (peek32(JOB_LIST) != 0 && calls < 10000) {
            ASSERT_TRUE(call(sub_130370).returned());
            calls++;
        }
        EXPECT_EQ(calls, first.size() + second.size() + 1);
        EXPECT_EQ(video(2 * 1024, first.size()), first);
        EXPECT_EQ(video(40 * 1024, second.size()), second);
    }
}

TEST_F(Unpack, BackgroundStateLivesInMemory) {
    std::mt19937 rng(3);
    const bytes data = sample(rng, 800);
    jobs({{uint16_t(place(0, encode_words(data, rng))), 0}});
    for (size_t i = 0; i < data.size(); i++) {
        for (int r = 0; r <= 4; r++) cpu.r[r] = 0xDEAD0000u + uint32_t(r);
        cpu.r[27] = cpu.r[28] = 0xBEEF;
        ASSERT_TRUE(call(sub_130370).returned());
        ASSERT_EQ(peek8(0x300000 + uint32_t(i)), data[i]) << i;
    }
    call(sub_130370);
    EXPECT_EQ(peek32(JOB_LIST), 0u);
}

TEST_F(Unpack, ByteFormatRoundTrips) {
    std::mt19937 rng(11);
    for (int round = 0; round < 4; round++) {
        SCOPED_TRACE(round);
        const bytes data = sample(rng, 2500);
        const bytes stream = encode_bytes(data, rng);
        place(0, stream);
        cpu.r[10] = SOURCE_BASE;
        cpu.r[11] = 0x301000;
        ASSERT_TRUE(call(sub_130498).returned());
        EXPECT_EQ(cpu.r[10], SOURCE_BASE + stream.size());
        EXPECT_EQ(cpu.r[11], 0x301000 + data.size());
        EXPECT_EQ(video(0x1000, data.size()), data);
    }
}

TEST_F(Unpack, TheNextControlWordComesRightAfterTheSixteenthFlag) {
    bytes stream = {0xFF, 0xFF};
    for (uint8_t i = 1; i <= 15; i++) stream.push_back(i);
    stream.insert(stream.end(), {0x02, 0x00, 16, 0xFF, 0xF8, 0});  // control word, the 16th byte, the end
    jobs({{uint16_t(place(0, stream)), 0}});
    while (peek32(JOB_LIST) != 0) call(sub_130370);
    bytes want;
    for (uint8_t i = 1; i <= 16; i++) want.push_back(i);
    EXPECT_EQ(video(0, 17), want + bytes{0});
}

TEST_F(Unpack, WordFormatLongMatchCorners) {
    struct row {
        const char *name;
        bytes stream;
        bytes output;
    };
    // Flags (bit 0 up, 0x15): literal, 0 1 (a long match), 0 1 (the end).
    const std::vector<row> cases = {
        {"distance 1, length 9", {0x15, 0x00, 7, 0xFF, 0xFF, 0xFF, 0xF8, 0}, bytes(10, 7)},
        {"count 1 copies nothing", {0x15, 0x00, 7, 0xFF, 0xF8, 1, 0xFF, 0xF8, 0}, bytes{7, 0}},
        {"count 255 copies 256", {0x15, 0x00, 5, 0xFF, 0xF8, 255, 0xFF, 0xF8, 0}, bytes(257, 5)},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        jobs({{uint16_t(place(0, c.stream)), 0}});
        while (peek32(JOB_LIST) != 0) call(sub_130370);
        EXPECT_EQ(video(0, c.output.size()), c.output);
        EXPECT_EQ(peek8(0x300000 + uint32_t(c.output.size())), 0);
    }
}

TEST_F(Unpack, ByteFormatLongMatchCorners) {
    // Flags (bit 7 down, 0xA8): literal, 0 1 (long), 0 1 (the end).
    cpu.r[10] = SOURCE_BASE + place(0, {0xA8, 9, 0xF9, 0xFF, 0xF8, 0xFF, 0});
    cpu.r[11] = 0x302000;
    ASSERT_TRUE(call(sub_130498).returned());
    EXPECT_EQ(video(0x2000, 5), (bytes{9, 9, 9, 9, 0}));  // w = 0xFFF9: 1 back, 3 bytes

    cpu.r[10] = SOURCE_BASE + place(0x100, {0xA8, 4, 0xF8, 0xFF, 1, 0xF8, 0xFF, 0});
    cpu.r[11] = 0x302100;
    ASSERT_TRUE(call(sub_130498).returned());
    EXPECT_EQ(video(0x2100, 4), (bytes{4, 4, 4, 0}));  // count byte 1: 2 bytes
}

TEST_F(Unpack, AnEmptyJobListFinishesAtTheFirstCall) {
    jobs({});
    ASSERT_TRUE(call(sub_130370).returned());
    EXPECT_EQ(peek32(JOB_LIST), 0u);
    EXPECT_EQ(ram_changes(), (guest_test::changes{{JOB_LIST + 1, 0xF0, 0}, {JOB_LIST + 2, 0x0F, 0}}));
}

TEST_F(Unpack, FinishingAStreamStartsTheNextJobInTheSameCall) {
    jobs({{uint16_t(place(0, {0x05, 0x00, 1, 0xFF, 0xF8, 0})), 0},  // 1 byte: a literal, the end
          {uint16_t(place(0x100, {0x05, 0x00, 2, 0xFF, 0xF8, 0})), 1}});
    call(sub_130370);
    EXPECT_EQ(peek8(0x300000), 1);
    call(sub_130370);  // the first job's end and the second job's first byte
    EXPECT_EQ(peek8(0x300400), 2);
    EXPECT_EQ(peek32(JOB_LIST), 0x01000000 | (JOBS + 8));  // state 1 in the top byte
    call(sub_130370);
    EXPECT_EQ(peek32(JOB_LIST), 0u);
}

TEST_F(Unpack, StoringANewListAbandonsTheCurrentJob) {
    std::mt19937 rng(5);
    const bytes data = sample(rng, 100);
    jobs({{uint16_t(place(0, encode_words(data, rng))), 0}});
    for (int i = 0; i < 10; i++) call(sub_130370);
    guest_test::put16(JOBS + 0x40, uint16_t(place(0x1000, {0x05, 0x00, 0x77, 0xFF, 0xF8, 0})));
    guest_test::put16(JOBS + 0x42, 8);
    guest_test::put16(JOBS + 0x44, 0x8000);
    poke32(JOB_LIST, JOBS + 0x40);
    call(sub_130370);
    EXPECT_EQ(peek8(0x300000 + 8 * 1024), 0x77);
    call(sub_130370);
    EXPECT_EQ(peek32(JOB_LIST), 0u);
}

// The 16-bit reads of the stream: a control word or a long match's halfword
// at an odd address is one halfword read, as the bus log shows.
TEST_F(Unpack, HalfwordsOfTheStreamAreReadWhole) {
    const auto halfword_reads = [&] {
        guest_test::bus_log out;
        for (const mox_bus_access &a : bus_accesses())
            if (a.kind == 'r' && a.width == 16) out.push_back(a);
        return out;
    };
    // Word format at an odd address: the first call reads its control word.
    jobs({{uint16_t(place(1, {0x05, 0x00, 0x42, 0xFF, 0xF8, 0})), 0}});
    ASSERT_TRUE(call(sub_130370).returned());
    EXPECT_EQ(halfword_reads(), (guest_test::bus_log{{'r', 16, SOURCE_BASE + 1, 0x0005}}));
    EXPECT_EQ(peek8(0x300000), 0x42);

    // Byte format: a literal, a long match w = 0xFFF9 at an odd address, the end.
    cpu.r[10] = SOURCE_BASE + place(0x101, {0xA8, 9, 0xF9, 0xFF, 0xF8, 0xFF, 0});
    cpu.r[11] = 0x302000;
    ASSERT_TRUE(call(sub_130498).returned());
    EXPECT_EQ(halfword_reads(), (guest_test::bus_log{{'r', 16, SOURCE_BASE + 0x103, 0xFFF9},
                                                     {'r', 16, SOURCE_BASE + 0x105, 0xFFF8}}));
    EXPECT_EQ(video(0x2000, 5), (bytes{9, 9, 9, 9, 0}));
}

// The background step changes r0-r4, r27 and r28 only: a job start with a
// literal uses all but r27, the long match that ends the stream all of them.
// The synchronous unpacker changes r0-r3, r10 and r11.
TEST_F(Unpack, UnpackersChangeOnlyTheirRegisters) {
    jobs({{uint16_t(place(0, {0x05, 0x00, 0x42, 0xFF, 0xF8, 0})), 0}});
    for (const guest_test::registers &want :
         {guest_test::registers{0, 1, 2, 3, 4, 28}, guest_test::registers{0, 1, 2, 3, 4, 27, 28}}) {
        fill_canaries();
        ASSERT_TRUE(call(sub_130370).returned());
        EXPECT_EQ(changed_registers(), want);
    }
    EXPECT_EQ(peek32(JOB_LIST), 0u);
    fill_canaries();
    cpu.r[10] = SOURCE_BASE + place(0x100, {0xA8, 9, 0xF9, 0xFF, 0xF8, 0xFF, 0});
    cpu.r[11] = 0x301000;
    ASSERT_TRUE(call(sub_130498).returned());
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 2, 3, 10, 11}));
}

// A short match gathers its length from 0, whatever r2 holds on entry.
TEST_F(Unpack, ByteFormatShortMatchIgnoresTheCallersR2) {
    encoder e(false);
    e.literal(7);
    e.short_match(3, 1);
    e.literal(8);
    e.short_match(2, 2);
    e.end();
    cpu.r[10] = SOURCE_BASE + place(0, e.out);
    cpu.r[11] = 0x303000;
    cpu.r[2] = 0x12345678;
    ASSERT_TRUE(call(sub_130498).returned());
    EXPECT_EQ(video(0x3000, 8), (bytes{7, 7, 7, 7, 8, 7, 8, 0}));
}

}  // namespace
