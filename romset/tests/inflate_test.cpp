// The DEFLATE decoder against zlib's encoder, on hand-built streams for every
// failure it must report, and under a corruption loop; zlib's own decoder
// must agree with it on every stream that is not zlib's output.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "romset/crc32.h"
#include "romset/inflate.h"

namespace {

using bytes = std::vector<uint8_t>;

bytes zlib_deflate(const bytes &data, int level, int strategy) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy), Z_OK);
    bytes out(deflateBound(&z, data.size()) + 16);
    z.next_in = const_cast<uint8_t *>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// zlib's verdict on a raw stream: 1 when it ends its final block having
// written exactly output_size bytes.
int zlib_inflate(const bytes &stream, size_t output_size) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    bytes in(stream), out(output_size + 1);
    z.next_in = in.data();
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_FINISH);
    const bool good = status == Z_STREAM_END && z.total_out == output_size;
    inflateEnd(&z);
    return good ? 1 : 0;
}

// Decodes with both buffers on the heap at their exact sizes, so that any
// access beyond them is caught by the address sanitizer.
int inflate_exact(const bytes &stream, size_t output_size, bytes *output = nullptr) {
    bytes in(stream);
    bytes out(output_size);
    const int good = inflate_raw(in.data(), in.size(), out.data(), out.size());
    if (output) *output = out;
    return good;
}

bytes random_bytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    bytes b(n);
    for (uint8_t &x : b) x = uint8_t(rng());
    return b;
}

// Text-like data with repeats at every distance up to the window and runs.
bytes repetitive_bytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    const char *words[] = {"wyrm ", "dusk", "helm ", "returns", "\n", "the ", "  "};
    bytes b;
    while (b.size() < n) {
        const uint32_t pick = rng() % 10;
        if (pick < 6) {
            for (const char *w = words[rng() % 7]; *w; w++) b.push_back(uint8_t(*w));
        } else if (pick < 8 && b.size() > 300) {
            const size_t distance = 1 + rng() % std::min<size_t>(b.size(), 40000), length = 3 + rng() % 300;
            for (size_t i = 0; i < length; i++) b.push_back(b[b.size() - distance]);
        } else {
            b.insert(b.end(), rng() % 600, uint8_t(rng()));
        }
    }
    b.resize(n);
    return b;
}

TEST(Inflate, DecodesWhatZlibEncodes) {
    struct sample { const char *name; bytes data; };
    const sample samples[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"random", random_bytes(70000, 1)},
        {"repetitive", repetitive_bytes(300000, 2)},
        {"zeros", bytes(100000, 0)},
    };
    struct strategy { const char *name; int value; };
    const strategy strategies[] = {{"default", Z_DEFAULT_STRATEGY}, {"filtered", Z_FILTERED},
                                   {"huffman only", Z_HUFFMAN_ONLY}, {"rle", Z_RLE}, {"fixed", Z_FIXED}};
    for (const sample &s : samples) {
        for (const strategy &st : strategies) {
            for (int level = 0; level <= 9; level++) {
                SCOPED_TRACE(std::string(s.name) + ", " + st.name + ", level " + std::to_string(level));
                const bytes stream = zlib_deflate(s.data, level, st.value);
                bytes out;
                ASSERT_EQ(inflate_exact(stream, s.data.size(), &out), 1);
                ASSERT_EQ(out, s.data);
            }
        }
    }
}

TEST(Inflate, OutputMustBeFilledExactly) {
    const bytes data = repetitive_bytes(5000, 3);
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
        const bytes stream = zlib_deflate(data, 6, strategy);
        EXPECT_EQ(inflate_exact(stream, data.size() + 1), 0) << "one byte short";
        EXPECT_EQ(inflate_exact(stream, data.size() - 1), 0) << "one byte over";
        bytes longer = stream;
        longer.insert(longer.end(), {0xFF, 0x00, 0x13});  // bytes after the final block are not looked at
        EXPECT_EQ(inflate_exact(longer, data.size()), 1);
    }
    const bytes stored = zlib_deflate(data, 0, Z_DEFAULT_STRATEGY);
    EXPECT_EQ(inflate_exact(stored, data.size() - 1), 0) << "stored block past the output";
}

TEST(Inflate, EveryProperPrefixFails) {
    const bytes data = repetitive_bytes(3000, 4);
    for (int level : {0, 1, 9}) {
        const bytes stream = zlib_deflate(data, level, Z_DEFAULT_STRATEGY);
        for (size_t n = 0; n < stream.size(); n++)
            ASSERT_EQ(inflate_exact(bytes(stream.begin(), stream.begin() + n), data.size()), 0) << n;
    }
}

// Writes a stream bit by bit: values least-significant bit first, Huffman
// codes most-significant bit first.
struct bit_writer {
    bytes out;
    uint32_t held = 0;
    int count = 0;
    void put(uint32_t value, int bits) {
        for (int i = 0; i < bits; i++) {
            held |= ((value >> i) & 1) << count;
            if (++count == 8) {
                out.push_back(uint8_t(held));
                held = 0;
                count = 0;
            }
        }
    }
    void code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; i--) put(code >> i, 1);
    }
    void align() {
        if (count) put(0, 8 - count);
    }
    bytes finish() {
        align();
        return out;
    }
    // Symbols of the fixed codes.
    void fixed_literal(int s) {
        if (s < 144) code(0x30 + s, 8);
        else if (s < 256) code(0x190 + s - 144, 9);
        else if (s < 280) code(s - 256, 7);
        else code(0xC0 + s - 280, 8);
    }
    void stored(bool final_block, const bytes &data) {
        put(final_block, 1);
        put(0, 2);
        align();
        put(uint32_t(data.size()), 16);
        put(uint32_t(~data.size()) & 0xFFFF, 16);
        for (uint8_t b : data) put(b, 8);
    }
};

// Canonical codes for the given lengths (RFC 1951, 3.2.2).
std::vector<uint32_t> canonical(const std::vector<int> &lengths) {
    int count[16] = {}, next[16] = {};
    for (int l : lengths) count[l]++;
    count[0] = 0;
    for (int bits = 1, code = 0; bits < 16; bits++) next[bits] = code = (code + count[bits - 1]) << 1;
    std::vector<uint32_t> codes(lengths.size());
    for (size_t s = 0; s < lengths.size(); s++)
        if (lengths[s]) codes[s] = uint32_t(next[lengths[s]]++);
    return codes;
}

// The code-length code of the hand-built headers, a complete one: symbols 0-12
// have 4 bits (codes 0-12), symbols 13-18 have 5 (codes 26-31).
constexpr int length_order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
void code_length_code(bit_writer &w) {
    for (int i = 0; i < 19; i++) w.put(length_order[i] < 13 ? 4 : 5, 3);
}
void code_length_symbol(bit_writer &w, int s) {
    if (s < 13) w.code(uint32_t(s), 4);
    else w.code(uint32_t(26 + s - 13), 5);
}

// A dynamic block header: the code-length code above, then every length
// written directly.
struct dynamic_block {
    std::vector<int> literal, distance;
    std::vector<uint32_t> literal_code, distance_code;
    dynamic_block(std::vector<int> lit, std::vector<int> dist) : literal(lit), distance(dist) {
        literal_code = canonical(literal);
        distance_code = canonical(distance);
    }
    // five_bits: an incomplete code-length code of 19 codes of 5 bits in its
    // place (symbol s is the 5-bit s).
    void header(bit_writer &w, bool five_bits = false) const {
        w.put(1, 1);
        w.put(2, 2);
        w.put(uint32_t(literal.size() - 257), 5);
        w.put(uint32_t(distance.size() - 1), 5);
        w.put(15, 4);
        if (five_bits) {
            for (int i = 0; i < 19; i++) w.put(5, 3);
            for (int l : literal) w.code(uint32_t(l), 5);
            for (int l : distance) w.code(uint32_t(l), 5);
            return;
        }
        code_length_code(w);
        for (int l : literal) code_length_symbol(w, l);
        for (int l : distance) code_length_symbol(w, l);
    }
    void symbol(bit_writer &w, int s) const { w.code(literal_code[s], literal[s]); }
    void dist(bit_writer &w, int d) const { w.code(distance_code[d], distance[d]); }
};

// Literals 'a'-'e', the end of block and length symbol 257 (length 3): a
// complete code.
std::vector<int> small_literals() {
    std::vector<int> l(258, 0);
    l['a'] = l['b'] = l['c'] = l['d'] = l['e'] = 3;
    l[256] = 2;
    l[257] = 3;
    return l;
}

TEST(Inflate, HandBuiltStreamsThatDecode) {
    {   // one literal, then a copy of 258 at distance 1: the byte 259 times
        bit_writer w;
        w.put(1, 1);
        w.put(1, 2);
        w.fixed_literal('x');
        w.fixed_literal(285);
        w.code(0, 5);
        w.fixed_literal(256);
        bytes out;
        ASSERT_EQ(inflate_exact(w.finish(), 259, &out), 1);
        EXPECT_EQ(out, bytes(259, 'x'));
    }
    {   // stored blocks of LEN 0 are valid and write nothing
        bit_writer w;
        w.stored(false, {});
        w.stored(false, {1, 2, 3});
        w.stored(true, {});
        bytes out;
        ASSERT_EQ(inflate_exact(w.finish(), 3, &out), 1);
        EXPECT_EQ(out, (bytes{1, 2, 3}));
        bit_writer empty;
        empty.stored(true, {});
        EXPECT_EQ(inflate_exact(empty.finish(), 0), 1);
    }
    // The incomplete codes the format allows, which zlib takes too: a
    // distance code of a single code of 1 bit (for distance 1, then for
    // distance 2), no distance codes in a block of literals, and a
    // literal/length code that holds only the end of block.
    struct allowed {
        const char *name;
        std::vector<int> literal, distance;
        std::vector<int> symbols;  // a length symbol is followed by distance code 0
        std::string text;
    };
    std::vector<int> only_end(257, 0);
    only_end[256] = 1;
    const allowed cases[] = {
        {"single distance code", small_literals(), {1}, {'a', 'b', 'c', 257, 256}, "abcccc"},
        {"single distance code, symbol 1", small_literals(), {0, 1}, {'a', 'b', 'c', 257, 256}, "abcbcb"},
        {"no distance codes", small_literals(), {0}, {'e', 'd', 256}, "ed"},
        {"only the end of block", only_end, {0}, {256}, ""},
    };
    for (const allowed &c : cases) {
        SCOPED_TRACE(c.name);
        const dynamic_block block(c.literal, c.distance);
        bit_writer w;
        block.header(w);
        for (int s : c.symbols) {
            block.symbol(w, s);
            if (s == 257) block.dist(w, c.distance[0] ? 0 : 1);
        }
        const bytes stream = w.finish();
        bytes out;
        ASSERT_EQ(inflate_exact(stream, c.text.size(), &out), 1);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.text);
        EXPECT_EQ(zlib_inflate(stream, c.text.size()), 1);
    }
}

TEST(Inflate, FixedTablesServeSuccessiveCalls) {
    const bytes data = repetitive_bytes(20000, 5);
    const bytes stream = zlib_deflate(data, 6, Z_FIXED);
    for (int call = 0; call < 2; call++) {
        bytes out;
        ASSERT_EQ(inflate_exact(stream, data.size(), &out), 1);
        EXPECT_EQ(out, data);
    }
}

struct bad_stream {
    const char *name;
    bytes stream;
    size_t output_size;
};

std::vector<bad_stream> bad_streams() {
    std::vector<bad_stream> cases;
    auto add = [&](const char *name, const bit_writer &w, size_t output) { cases.push_back({name, bit_writer(w).finish(), output}); };
    auto fixed = [](std::initializer_list<int> symbols) {
        bit_writer w;
        w.put(1, 1);
        w.put(1, 2);
        for (int s : symbols) w.fixed_literal(s);
        return w;
    };
    cases.push_back({"no input", {}, 0});
    { bit_writer w; w.put(1, 1); w.put(3, 2); add("block type 3", w, 0); }
    { bit_writer w; w.put(1, 1); w.put(0, 2); w.align(); w.put(0x0001, 16); w.put(0xFF, 8); add("stored header cut short", w, 1); }
    { bit_writer w; w.put(1, 1); w.put(0, 2); w.align(); w.put(1, 16); w.put(0xFFFF, 16); w.put(7, 8); add("stored LEN not matching NLEN", w, 1); }
    { bit_writer w; w.put(1, 1); w.put(0, 2); w.align(); w.put(3, 16); w.put(0xFFFC, 16); w.put(7, 16); add("stored longer than the input", w, 3); }
    { bit_writer w; w.stored(true, {1, 2, 3}); add("stored longer than the output", w, 2); }
    { bit_writer w; w.stored(false, {1, 2, 3}); add("no final block", w, 3); }
    { bit_writer w = fixed({'a', 'b'}); add("end of block missing", w, 2); }
    { bit_writer w = fixed({'a', 'b', 256}); add("literal past the output", w, 1); }
    { bit_writer w = fixed({'a', 286}); w.code(0, 5); w.fixed_literal(256); add("length symbol 286", w, 10); }
    { bit_writer w = fixed({'a', 287}); w.code(0, 5); w.fixed_literal(256); add("length symbol 287", w, 10); }
    { bit_writer w = fixed({'a', 257}); w.code(30, 5); w.put(0, 16); add("distance symbol 30", w, 4); }
    { bit_writer w = fixed({'a', 257}); w.code(31, 5); w.put(0, 16); add("distance symbol 31", w, 4); }
    { bit_writer w = fixed({'a', 257}); w.code(1, 5); w.fixed_literal(256); add("distance one before the start", w, 4); }
    { bit_writer w = fixed({'a', 285}); w.code(0, 5); w.fixed_literal(256); add("copy past the output", w, 100); }
    // The start of a final dynamic block and its code-length code.
    auto dynamic = [](uint32_t hlit, uint32_t hdist) {
        bit_writer w;
        w.put(1, 1);
        w.put(2, 2);
        w.put(hlit, 5);
        w.put(hdist, 5);
        w.put(15, 4);
        code_length_code(w);
        return w;
    };
    { bit_writer w = dynamic(30, 0); w.put(0, 32); add("HLIT 30", w, 1); }
    { bit_writer w = dynamic(0, 30); w.put(0, 32); add("HDIST 30", w, 1); }
    {   bit_writer w;
        w.put(1, 1); w.put(2, 2); w.put(0, 5); w.put(0, 5); w.put(15, 4);
        for (int i = 0; i < 19; i++) w.put(1, 3);
        w.put(0, 32);
        add("over-subscribed code-length code", w, 1);
    }
    { bit_writer w = dynamic(0, 0); code_length_symbol(w, 16); w.put(0, 32); add("repeat code 16 first", w, 1); }
    {   bit_writer w = dynamic(0, 0);
        code_length_symbol(w, 18); w.put(127, 7);  // 138 zeros
        code_length_symbol(w, 18); w.put(127, 7);  // 276: past 257 + 1
        w.put(0, 32);
        add("code lengths past nlen + ndist", w, 1);
    }
    {   std::vector<int> lit = small_literals();
        lit[256] = 0;
        const dynamic_block block(lit, {1});
        bit_writer w;
        block.header(w);
        block.symbol(w, 'a');
        add("no end-of-block code", w, 1);
    }
    {   std::vector<int> lit(257, 0);
        lit['a'] = lit['b'] = lit[256] = 1;
        const dynamic_block block(lit, {1});
        bit_writer w;
        block.header(w);
        add("over-subscribed literal/length code", w, 1);
    }
    {   const dynamic_block block(small_literals(), {1, 1, 1});
        bit_writer w;
        block.header(w);
        add("over-subscribed distance code", w, 1);
    }
    {   const dynamic_block block(small_literals(), {1});  // distance code 0; 1... is unassigned
        bit_writer w;
        block.header(w);
        block.symbol(w, 'a');
        block.symbol(w, 257);
        w.put(0x7FFF, 15);
        w.put(0, 8);
        add("the unassigned code of a single distance code", w, 4);
    }
    // Incomplete codes, in streams that would decode to what they say if
    // the codes' unassigned patterns were never met.
    {   const dynamic_block block(small_literals(), {1});
        bit_writer w;
        block.header(w, true);
        block.symbol(w, 'a');
        block.symbol(w, 256);
        add("incomplete code-length code", w, 1);
    }
    {   std::vector<int> lit(257, 0);
        lit['a'] = lit[256] = 2;  // codes 00 and 01; 1... is unassigned
        const dynamic_block block(lit, {1});
        bit_writer w;
        block.header(w);
        block.symbol(w, 'a');
        block.symbol(w, 256);
        add("incomplete literal/length code", w, 1);
    }
    for (const std::vector<int> &distances : {std::vector<int>{2, 2}, std::vector<int>{2}}) {
        const dynamic_block block(small_literals(), distances);
        bit_writer w;
        block.header(w);
        for (int s : {'a', 'b', 'c'}) block.symbol(w, s);
        block.symbol(w, 257);
        block.dist(w, 0);  // distance 1
        block.symbol(w, 256);
        add(distances.size() == 2 ? "incomplete distance code of two codes" : "a single distance code of two bits", w, 6);
    }
    {   const dynamic_block block(small_literals(), {0});  // no distance codes at all
        bit_writer w;
        block.header(w);
        block.symbol(w, 'a');
        block.symbol(w, 257);
        w.put(0, 24);
        add("a length without distance codes", w, 4);
    }
    return cases;
}

TEST(Inflate, BadStreamsFailCleanly) {
    for (const bad_stream &c : bad_streams()) {
        EXPECT_EQ(inflate_exact(c.stream, c.output_size), 0) << c.name;
        EXPECT_EQ(zlib_inflate(c.stream, c.output_size), 0) << c.name << " (zlib)";
        // Every failure also holds with room to spare in the output.
        EXPECT_EQ(inflate_exact(c.stream, c.output_size + 300), 0) << c.name << " (larger output)";
    }
}

// Damaged streams: every access stays inside the buffers (the sanitizer
// watches), and zlib takes exactly the streams we take.
TEST(Inflate, CorruptedStreamsAgreeWithZlib) {
    std::mt19937 rng(11);
    std::vector<bytes> streams;
    std::vector<size_t> sizes;
    const bytes data = repetitive_bytes(4000, 6);
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE}) {
        streams.push_back(zlib_deflate(data, 6, strategy));
        sizes.push_back(data.size());
    }
    streams.push_back(zlib_deflate(data, 0, Z_DEFAULT_STRATEGY));
    sizes.push_back(data.size());
    for (const bad_stream &c : bad_streams()) {
        streams.push_back(c.stream);
        sizes.push_back(c.output_size);
    }
    for (int round = 0; round < 20000; round++) {
        const size_t pick = rng() % streams.size();
        bytes s = streams[pick];
        if (s.empty()) s.push_back(uint8_t(rng()));
        for (uint32_t n = 1 + rng() % 3; n > 0; n--) {
            const size_t at = rng() % s.size();
            if (rng() % 2) s[at] ^= uint8_t(1u << (rng() % 8));
            else s[at] = uint8_t(rng());
        }
        if (rng() % 4 == 0) s.resize(rng() % (s.size() + 1));
        size_t output = sizes[pick];
        if (rng() % 4 == 0) output = rng() % (2 * output + 2);
        ASSERT_EQ(inflate_exact(s, output), zlib_inflate(s, output)) << "round " << round;
    }
    for (int round = 0; round < 2000; round++) {
        const bytes s = random_bytes(rng() % 200, rng());
        const size_t output = rng() % 5000;
        ASSERT_EQ(inflate_exact(s, output), zlib_inflate(s, output)) << "random round " << round;
    }
}

}  // namespace

namespace {

// Compressed and stored blocks in turn: zlib at levels changed in mid-stream
// and flushed to byte boundaries, so that stored blocks follow coded ones at
// every bit position.
bytes zlib_mixed(const bytes &data, std::mt19937 &rng) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    bytes out(2 * data.size() + 4096);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    size_t at = 0;
    while (at < data.size()) {
        const size_t n = std::min<size_t>(data.size() - at, 1 + rng() % 3000);
        deflateParams(&z, int(rng() % 10), rng() % 3 ? Z_DEFAULT_STRATEGY : Z_FIXED);
        z.next_in = const_cast<uint8_t *>(data.data() + at);
        z.avail_in = uInt(n);
        const int flush = rng() % 2 ? Z_FULL_FLUSH : rng() % 2 ? Z_SYNC_FLUSH : Z_NO_FLUSH;
        EXPECT_EQ(deflate(&z, flush), Z_OK);
        at += n;
    }
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(Inflate, StoredBlocksAfterCodedOnes) {
    std::mt19937 rng(26);
    for (int round = 0; round < 30; round++) {
        bytes data(20000 + rng() % 40000);
        for (uint8_t &b : data) b = rng() % 4 ? uint8_t(rng() % 7) : uint8_t(rng());
        const bytes stream = zlib_mixed(data, rng);
        bytes out;
        ASSERT_EQ(inflate_exact(stream, data.size(), &out), 1) << round;
        ASSERT_TRUE(out == data) << round;
        // A stream whose final block ends at its last byte needs no byte after it.
        EXPECT_EQ(inflate_exact(bytes(stream.begin(), stream.end() - 1), data.size()), 0) << round;
    }
}

// The CRC-32 of the loader against zlib's, at every length and alignment
// near the eight-byte steps and on a few large buffers.
TEST(Crc32, AgreesWithZlib) {
    std::mt19937 rng(32);
    bytes data(1 << 20);
    for (uint8_t &b : data) b = uint8_t(rng());
    EXPECT_EQ(game_crc32(data.data(), 0), 0u);
    for (size_t offset = 0; offset < 9; offset++) {
        for (size_t n = 0; n < 40; n++) {
            EXPECT_EQ(game_crc32(data.data() + offset, n), crc32(0, data.data() + offset, uInt(n)))
                << offset << " " << n;
        }
    }
    for (size_t n : {size_t(1000), size_t(65537), data.size()})
        EXPECT_EQ(game_crc32(data.data(), n), crc32(0, data.data(), uInt(n))) << n;
}

}  // namespace
