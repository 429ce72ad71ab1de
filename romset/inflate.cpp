// Raw DEFLATE decoder. Codes are decoded against canonical Huffman tables
// held as a count per code length and the symbols in code order, most of
// them at once through a lookup by their first bits; input is consumed only
// as far as needed.
#include "romset/inflate.h"

#include <cstring>

namespace {

struct inflate_state {
    const uint8_t *input;
    uint64_t input_length;
    uint64_t input_position;
    uint32_t bit_buffer;
    int32_t bit_count;
    uint8_t *output;
    uint64_t capacity;
    uint64_t output_position;
};

// Codes of up to fast_bits bits are looked up by that many input bits.
constexpr int fast_bits = 9;

struct huffman_table {
    uint16_t count[16];    // codes of each length; count[0]: symbols without one
    uint16_t symbol[288];  // symbols by code length, then by value
    // By the next fast_bits input bits (the first in the lowest bit): the
    // code's length << 9 | its symbol; 0 when no code that short starts so.
    uint16_t fast[1 << fast_bits];
};

constexpr int max_bits = 15;
constexpr int max_literals = 286;
constexpr int max_distances = 30;
constexpr int fixed_literals = 288;

constexpr uint16_t length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t distance_base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t length_order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Fixed code tables, built on the first block of type 1 and kept.
huffman_table literals;
huffman_table distances;
int32_t built = 0;

// Takes need (0-16) bits, least-significant first, into *value. Appends input
// bytes one at a time, only as many as needed. 0 when the input is used up.
bool bits(inflate_state &s, int need, uint32_t &value) {
    while (s.bit_count < need) {
        if (s.input_position >= s.input_length) return false;
        s.bit_buffer |= uint32_t(s.input[s.input_position++]) << s.bit_count;
        s.bit_count += 8;
    }
    value = s.bit_buffer & ((uint32_t(1) << need) - 1);
    s.bit_buffer >>= need;
    s.bit_count -= need;
    return true;
}

// A code a bit at a time, as canonical codes are defined.
int decode_bits(inflate_state &s, const huffman_table &table) {
    int code = 0, first = 0, index = 0;
    for (int length = 1; length <= max_bits; length++) {
        uint32_t bit;
        if (!bits(s, 1, bit)) return -1;
        code |= int(bit);
        const int n = table.count[length];
        if (code - n < first) return table.symbol[index + (code - first)];
        index += n;
        first = (first + n) << 1;
        code <<= 1;
    }
    return -1;
}

// A code of up to fast_bits bits in one lookup when that many bits can be
// had; the rest (longer codes, unassigned patterns, the end of the input)
// bit by bit. Whole bytes are taken ahead into the bit buffer, within the
// input; a stored block gives back those it does not use.
int decode(inflate_state &s, const huffman_table &table) {
    while (s.bit_count <= 24 && s.input_position < s.input_length) {
        s.bit_buffer |= uint32_t(s.input[s.input_position++]) << s.bit_count;
        s.bit_count += 8;
    }
    if (s.bit_count >= fast_bits) {
        const uint16_t entry = table.fast[s.bit_buffer & ((1u << fast_bits) - 1)];
        if (entry != 0) {
            const int length = entry >> 9;
            s.bit_buffer >>= length;
            s.bit_count -= length;
            return entry & 0x1FF;
        }
    }
    return decode_bits(s, table);
}

// The lookup of the codes of up to fast_bits bits: each code's bits, first
// bit lowest, with every value of the bits after it.
void build_fast(huffman_table &table) {
    for (uint16_t &e : table.fast) e = 0;
    uint32_t code = 0;
    int index = 0;
    for (int length = 1; length <= fast_bits; length++) {
        for (int k = 0; k < table.count[length]; k++, code++) {
            uint32_t reversed = 0;
            for (int b = 0; b < length; b++) reversed |= ((code >> b) & 1) << (length - 1 - b);
            const uint16_t entry = uint16_t(length << 9 | table.symbol[index + k]);
            for (uint32_t j = reversed; j < (1u << fast_bits); j += 1u << length) table.fast[j] = entry;
        }
        index += table.count[length];
        code <<= 1;
    }
}

int build_codes(huffman_table &table, const uint8_t *lengths, int n) {
    for (uint16_t &c : table.count) c = 0;
    for (int i = 0; i < n; i++) table.count[lengths[i]]++;
    int left = 1;
    for (int length = 1; length <= max_bits; length++) {
        left = 2 * left - table.count[length];
        if (left < 0) return 0;
    }
    uint16_t offset[max_bits + 1];
    offset[1] = 0;
    for (int length = 1; length < max_bits; length++) offset[length + 1] = offset[length] + table.count[length];
    for (int symbol = 0; symbol < n; symbol++)
        if (lengths[symbol] != 0) table.symbol[offset[lengths[symbol]]++] = uint16_t(symbol);
    build_fast(table);
    return 1;
}

// True when the lengths assign every code of up to 15 bits. Only a complete
// code is a valid set, but for two that the format allows: a single code of
// one bit, and (for a distance code) no codes at all, in a block of literals.
bool complete(const huffman_table &table) {
    int left = 1;
    for (int length = 1; length <= max_bits; length++) left = 2 * left - table.count[length];
    return left == 0;
}

bool complete_or_single(const huffman_table &table) {
    int codes = 0;
    for (int length = 1; length <= max_bits; length++) codes += table.count[length];
    return complete(table) || codes == 0 || (codes == 1 && table.count[1] == 1);
}

// Takes whole input bytes into a 64-bit bit buffer held in registers, eight
// at a time while that many are left, else one at a time.
inline void fill(const uint8_t *input, uint64_t input_length, uint64_t &position, uint64_t &buffer,
                 int32_t &count) {
    if (input_length - position >= 8) {
        uint64_t word;
        std::memcpy(&word, input + position, 8);  // little-endian host (the board asserts it)
        buffer |= word << count;
        position += uint64_t(63 - count) >> 3;
        count |= 56;
        return;
    }
    while (count <= 56 && position < input_length) {
        buffer |= uint64_t(input[position++]) << count;
        count += 8;
    }
}

// Literals and copies while their codes are in the lookups, with the
// decoder's state in registers. A symbol is taken only whole: at anything
// else (the end of the block, a code not in the lookup, too few bits, a
// copy that reaches outside the output) the state stays before it and the
// general path below decodes it and reports what it finds.
void symbol_run(inflate_state &s, const huffman_table &literal_table, const huffman_table &distance_table) {
    constexpr uint32_t mask = (1u << fast_bits) - 1;
    const uint8_t *input = s.input;
    const uint64_t input_length = s.input_length;
    uint64_t position = s.input_position;
    uint64_t buffer = s.bit_buffer;
    int32_t count = s.bit_count;
    uint8_t *output = s.output;
    uint64_t at = s.output_position;
    const uint64_t capacity = s.capacity;
    for (;;) {
        if (count < 32) fill(input, input_length, position, buffer, count);
        if (count < fast_bits) break;
        const uint16_t entry = literal_table.fast[buffer & mask];
        if (entry == 0) break;
        const uint32_t symbol = entry & 0x1FF;
        if (symbol < 256) {
            if (at >= capacity) break;
            buffer >>= entry >> 9;
            count -= entry >> 9;
            output[at++] = uint8_t(symbol);
            continue;
        }
        if (symbol == 256 || symbol > 285) break;
        // A copy: worked out on copies of the state, taken when whole.
        uint64_t p = position;
        uint64_t b = buffer >> (entry >> 9);
        int32_t c = count - (entry >> 9);
        const int length_bits = length_extra[symbol - 257];
        if (c < length_bits) break;
        const uint64_t length = length_base[symbol - 257] + (b & ((1u << length_bits) - 1));
        b >>= length_bits;
        c -= length_bits;
        if (c < 32) fill(input, input_length, p, b, c);
        if (c < fast_bits) break;
        const uint16_t d_entry = distance_table.fast[b & mask];
        if (d_entry == 0 || (d_entry & 0x1FF) >= max_distances) break;
        b >>= d_entry >> 9;
        c -= d_entry >> 9;
        const uint32_t d = d_entry & 0x1FF;
        const int distance_bits = distance_extra[d];
        if (c < distance_bits) break;
        const uint64_t distance = distance_base[d] + (b & ((1u << distance_bits) - 1));
        b >>= distance_bits;
        c -= distance_bits;
        if (distance > at || length > capacity - at) break;
        position = p;
        buffer = b;
        count = c;
        uint8_t *to = output + at;
        const uint8_t *from = to - distance;
        if (distance >= length) {
            std::memcpy(to, from, size_t(length));
        } else {
            for (uint64_t i = 0; i < length; i++) to[i] = from[i];
        }
        at += length;
    }
    // Whole bytes the 32-bit buffer of the state cannot hold go back.
    while (count > 24) {
        count -= 8;
        position -= 1;
    }
    s.input_position = position;
    s.bit_buffer = uint32_t(buffer & ((uint64_t(1) << count) - 1));
    s.bit_count = count;
    s.output_position = at;
}

int copy_symbols(inflate_state &s, const huffman_table &literal_table, const huffman_table &distance_table) {
    for (;;) {
        symbol_run(s, literal_table, distance_table);
        int symbol = decode(s, literal_table);
        if (symbol < 0) return 0;
        if (symbol < 256) {
            if (s.output_position >= s.capacity) return 0;
            s.output[s.output_position++] = uint8_t(symbol);
            continue;
        }
        if (symbol == 256) return 1;
        symbol -= 257;
        if (symbol >= 29) return 0;
        uint32_t extra;
        if (!bits(s, length_extra[symbol], extra)) return 0;
        const uint64_t length = length_base[symbol] + extra;
        const int d = decode(s, distance_table);
        if (d < 0 || d >= max_distances) return 0;
        if (!bits(s, distance_extra[d], extra)) return 0;
        const uint64_t distance = distance_base[d] + extra;
        if (distance > s.output_position) return 0;
        if (length > s.capacity - s.output_position) return 0;
        uint8_t *to = s.output + s.output_position;
        const uint8_t *from = to - distance;
        if (distance >= length) {
            std::memcpy(to, from, size_t(length));
        } else {
            // An overlapping copy repeats the pattern.
            for (uint64_t i = 0; i < length; i++) to[i] = from[i];
        }
        s.output_position += length;
    }
}

int stored_block(inflate_state &s) {
    // The block starts at the byte after the one in use: whole bytes taken
    // ahead go back to the input, the rest of the byte in use is dropped.
    s.input_position -= uint64_t(s.bit_count / 8);
    s.bit_buffer = 0;
    s.bit_count = 0;
    if (s.input_length - s.input_position < 4) return 0;
    const uint8_t *p = s.input + s.input_position;
    const uint32_t len = p[0] | uint32_t(p[1]) << 8;
    const uint32_t nlen = p[2] | uint32_t(p[3]) << 8;
    if ((len ^ nlen) != 0xFFFF) return 0;
    s.input_position += 4;
    if (len > s.input_length - s.input_position) return 0;
    if (len > s.capacity - s.output_position) return 0;
    if (len) std::memcpy(s.output + s.output_position, s.input + s.input_position, len);
    s.input_position += len;
    s.output_position += len;
    return 1;
}

int fixed_block(inflate_state &s) {
    if (!built) {
        uint8_t lengths[fixed_literals];
        int symbol = 0;
        for (; symbol < 144; symbol++) lengths[symbol] = 8;
        for (; symbol < 256; symbol++) lengths[symbol] = 9;
        for (; symbol < 280; symbol++) lengths[symbol] = 7;
        for (; symbol < fixed_literals; symbol++) lengths[symbol] = 8;
        build_codes(literals, lengths, fixed_literals);
        for (symbol = 0; symbol < max_distances; symbol++) lengths[symbol] = 5;
        build_codes(distances, lengths, max_distances);
        built = 1;
    }
    return copy_symbols(s, literals, distances);
}

int dynamic_block(inflate_state &s) {
    uint32_t hlit, hdist, hclen;
    if (!bits(s, 5, hlit) || !bits(s, 5, hdist) || !bits(s, 4, hclen)) return 0;
    const int nlen = int(hlit) + 257, ndist = int(hdist) + 1, ncode = int(hclen) + 4;
    if (nlen > max_literals || ndist > max_distances) return 0;

    uint8_t lengths[max_literals + max_distances] = {};
    for (int i = 0; i < ncode; i++) {
        uint32_t length;
        if (!bits(s, 3, length)) return 0;
        lengths[length_order[i]] = uint8_t(length);
    }
    huffman_table length_table;
    if (!build_codes(length_table, lengths, 19) || !complete(length_table)) return 0;

    int index = 0;
    while (index < nlen + ndist) {
        const int symbol = decode(s, length_table);
        if (symbol < 0) return 0;
        if (symbol < 16) {
            lengths[index++] = uint8_t(symbol);
            continue;
        }
        uint8_t value = 0;
        uint32_t repeat;
        if (symbol == 16) {
            if (index == 0) return 0;
            value = lengths[index - 1];
            if (!bits(s, 2, repeat)) return 0;
            repeat += 3;
        } else if (symbol == 17) {
            if (!bits(s, 3, repeat)) return 0;
            repeat += 3;
        } else {
            if (!bits(s, 7, repeat)) return 0;
            repeat += 11;
        }
        if (index + int(repeat) > nlen + ndist) return 0;
        while (repeat--) lengths[index++] = value;
    }
    if (lengths[256] == 0) return 0;

    huffman_table literal_table, distance_table;
    if (!build_codes(literal_table, lengths, nlen) || !complete_or_single(literal_table)) return 0;
    if (!build_codes(distance_table, lengths + nlen, ndist) || !complete_or_single(distance_table)) return 0;
    return copy_symbols(s, literal_table, distance_table);
}

}  // namespace

int inflate_raw(const uint8_t *input, uint64_t input_length, uint8_t *output, uint64_t output_length) {
    inflate_state s{input, input_length, 0, 0, 0, output, output_length, 0};
    for (;;) {
        uint32_t final_block, type;
        if (!bits(s, 1, final_block) || !bits(s, 2, type)) return 0;
        int good = 0;
        switch (type) {
        case 0: good = stored_block(s); break;
        case 1: good = fixed_block(s); break;
        case 2: good = dynamic_block(s); break;
        default: return 0;
        }
        if (!good) return 0;
        if (final_block) return s.output_position == s.capacity ? 1 : 0;
    }
}
