// The sprite-list step: the two sprite frame buffers, the list walk in
// sprite RAM and the drawing of one sprite.
#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "video/video_state.h"

namespace {

// Pen-table transparency masks by (latched register 4 & 3) x 4 + (register 5 & 3).
constexpr uint16_t transparent_bits[16] = {0x7FFF, 0x3FFF, 0x1FFF, 0x0FFF, 0x3FFF, 0x1FFF, 0x0FFF, 0x07FF,
                                           0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF};

constexpr int32_t MAX_ENTRIES = 8192;

uint16_t sprite_ram_half(uint32_t byte) {
    const uint8_t *ram = mox_board.sprite_ram;
    return uint16_t(ram[byte & 0x1FFFF] | ram[(byte + 1) & 0x1FFFF] << 8);
}
// Halfword h (0-7) of entry e; an entry never straddles the end of sprite RAM.
uint16_t entry_half(uint32_t e, int h) {
    uint16_t v;
    std::memcpy(&v, &mox_board.sprite_ram[(e & 0x1FFF) * 16 + 2 * uint32_t(h)], 2);
    return v;
}

int32_t s12(uint16_t v) { return sign_extend(v, 12); }

// Left, right, top, bottom.
enum { LEFT, RIGHT, TOP, BOTTOM };

uint32_t big_endian_word(const uint8_t *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}

// What one row of one sprite needs, worked out once per sprite.
struct sprite_job {
    bool from_ram;
    bool whole_bank;      // the bank lies wholly inside the ROM
    uint32_t bank;
    uint32_t marker;      // pen that is not drawn at a word's edges (0: none)
    uint16_t colour;
    uint16_t tm;          // pen-table transparency mask
    uint16_t table[16];
    uint32_t x_step;
    int32_t start, dir;   // first drawn column, +1 or -1
    // At 4 bits per pixel, what each pen places: inside a word, and at its
    // first or last position (where the end marker is not drawn).
    uint32_t inner[16], edge[16];
    int32_t j_first, j_last;
    uint16_t *buffer;

    uint32_t fetch(uint32_t w) const {
        if (from_ram) return big_endian_word(&mox_board.sprite_ram[(w & 0x7FFF) * 4]);
        uint32_t index = (w & 0xFFFFF) | bank << 20;
        if (!whole_bank) index %= video.sprite_words;
        return big_endian_word(video.sprites + size_t(index) * 4);
    }
};

// What a source pixel of a line puts into the buffer: the high half all ones
// when it draws, the value in the low 16 bits.
constexpr uint32_t DRAWS = 0xFFFF0000u;

// What pen p places: DRAWS set when it draws, the value in the low 16 bits.
template <bool EIGHT, bool TABLE>
uint32_t pen_value(const sprite_job &job, uint32_t p) {
    if (TABLE) {
        const uint16_t t = EIGHT ? uint16_t(job.table[p >> 4] | (p & 15)) : job.table[p];
        return (t & job.tm) != job.tm ? DRAWS | t : 0;
    }
    return p != 0 ? DRAWS | job.colour | p : 0;
}

// A decoded line: per pixel the value it places in the low half and 0xFFFF
// in the high half where it draws (0 where not), by source pixel; and, for a
// sprite drawn at another size, the source pixel each drawn column shows
// (column j shows pixels[source[j]]).
struct line_pixels {
    uint32_t pixels[512 + 8];
    uint16_t source[1024 + 8];
};

// Source pixels 0 to q_end - 1 of the line at data word `line`; returns how
// many there are (fewer when a word's last pixel is the end marker, which
// ends the line after that word). The pixels from there to q_end draw nothing.
template <bool EIGHT, bool TABLE>
uint32_t decode_line(const sprite_job &job, uint32_t line, uint32_t q_end, line_pixels &px) {
    constexpr int bpp = EIGHT ? 8 : 4;
    constexpr uint32_t ppw = 32 / bpp;
    constexpr uint32_t pen_mask = EIGHT ? 255 : 15;
    const uint32_t marker = job.marker;
    uint32_t q = 0;
    uint32_t count = q_end;
    for (uint32_t w = 0; q < q_end; w++) {
        const uint32_t word = job.fetch(line + w);
        uint32_t vals[ppw];
        if (!EIGHT) {
            vals[0] = job.edge[word >> 28];
            for (uint32_t pos = 1; pos < 7; pos++) vals[pos] = job.inner[(word >> (28 - 4 * pos)) & 15];
            vals[7] = job.edge[word & 15];
        } else {
            for (uint32_t pos = 0; pos < ppw; pos++) {
                const uint32_t p = (word >> (32 - bpp * (pos + 1))) & pen_mask;
                vals[pos] = p == ((pos == 0 || pos == ppw - 1) ? marker : 0) ? 0 : pen_value<EIGHT, TABLE>(job, p);
            }
        }
        for (uint32_t pos = 0; pos < ppw; pos++) px.pixels[q + pos] = vals[pos];
        q += ppw;
        if (marker && (word & pen_mask) == pen_mask) {
            count = q < q_end ? q : q_end;
            break;
        }
    }
    if (count < q_end) std::memset(px.pixels + count, 0, (q_end - count) * 4);
    return count;
}

#ifdef __SSE2__
// For 4 bits per pixel without a pen table, a word (8 pixels) at a time, as
// 16-bit values: such a sprite's drawn values all have bit 15 set, so 0 marks
// a pixel that draws nothing.
uint32_t decode_line_plain4_values(const sprite_job &job, uint32_t line, uint32_t q_end, uint16_t *px) {
    const uint32_t marker = job.marker;
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_set1_epi16(int16_t(job.colour));
    const uint32_t words = (q_end + 7) / 8;
    // Without end markers, from sprite ROM and with the line's words one
    // after another in it: the words' bytes straight from the ROM, two words
    // (sixteen pixels) at a time, each byte its high nibble first.
    if (!marker && !job.from_ram && job.whole_bank && (line & 0xFFFFF) + words <= 0x100000) {
        const uint8_t *bytes = video.sprites + size_t((line & 0xFFFFF) | job.bank << 20) * 4;
        const __m128i low = _mm_set1_epi8(15);
        auto store = [&](uint16_t *to, __m128i pens) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to),
                             _mm_andnot_si128(_mm_cmpeq_epi16(pens, zero), _mm_or_si128(pens, colour)));
        };
        uint32_t w = 0;
        for (; w + 2 <= words; w += 2) {
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(bytes + 4 * w));
            const __m128i pens = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(b, 4), low), _mm_and_si128(b, low));
            store(px + 8 * w, _mm_unpacklo_epi8(pens, zero));
            store(px + 8 * w + 8, _mm_unpackhi_epi8(pens, zero));
        }
        if (w < words) {
            uint32_t v;
            std::memcpy(&v, bytes + 4 * w, 4);
            const __m128i b = _mm_cvtsi32_si128(int32_t(v));
            const __m128i pens = _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(b, 4), low), _mm_and_si128(b, low));
            store(px + 8 * w, _mm_unpacklo_epi8(pens, zero));
        }
        return q_end;
    }
    const __m128i shifts = _mm_setr_epi16(1, 16, 256, 4096, 1, 16, 256, 4096);
    const __m128i edges = _mm_setr_epi16(int16_t(marker), 0, 0, 0, 0, 0, 0, int16_t(marker));
    uint32_t q = 0;
    uint32_t count = q_end;
    for (uint32_t w = 0; q < q_end; w++) {
        const uint32_t word = job.fetch(line + w);
        const __m128i hi = _mm_set1_epi16(int16_t(word >> 16)), lo = _mm_set1_epi16(int16_t(word));
        const __m128i pens = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi64(hi, lo), shifts), 12);
        const __m128i clear = _mm_or_si128(_mm_cmpeq_epi16(pens, zero), _mm_cmpeq_epi16(pens, edges));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(px + q), _mm_andnot_si128(clear, _mm_or_si128(pens, colour)));
        q += 8;
        if (marker && (word & 15) == 15) {
            count = q < q_end ? q : q_end;
            break;
        }
    }
    if (count < q_end) std::memset(px + count, 0, (q_end - count) * 2);
    return count;
}

// Lanes 0 to n - 1 set.
const uint16_t first_lanes[9][8] = {{0},
                                    {0xFFFF},
                                    {0xFFFF, 0xFFFF},
                                    {0xFFFF, 0xFFFF, 0xFFFF},
                                    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                                    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                                    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                                    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                                    {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};

// Drawn columns j_from..j_to of one row of a sprite drawn at another size
// from such a line: column j shows values[source[j]], eight columns at a
// time. The source holds valid pixel numbers for at least seven columns past
// j_to, so the last columns are placed as a group of eight too, its lanes
// past j_to drawing nothing, wherever the group lies inside the buffer row.
template <bool SHADOW>
void place_values(const sprite_job &job, uint16_t *out, const uint16_t *values, int32_t j_from, int32_t j_to,
                  const uint16_t *source) {
    const int32_t start = job.start, dir = job.dir;
    int32_t j = j_from;
    const __m128i keep = _mm_set1_epi16(0x7FFF), zero = _mm_setzero_si128();
    auto place = [&](__m128i *o, __m128i v) {
        const __m128i old = _mm_loadu_si128(o);
        const __m128i none = _mm_cmpeq_epi16(v, zero);
        const __m128i drawn = SHADOW ? _mm_and_si128(old, keep) : v;
        _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(none, old), _mm_andnot_si128(none, drawn)));
    };
    auto lanes = [](int32_t n) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(first_lanes[n])); };
    if (dir > 0) {
        auto group = [&](int32_t at) {
            const uint16_t *src = source + at;
            __m128i v = _mm_cvtsi32_si128(values[src[0]]);
            v = _mm_insert_epi16(v, values[src[1]], 1);
            v = _mm_insert_epi16(v, values[src[2]], 2);
            v = _mm_insert_epi16(v, values[src[3]], 3);
            v = _mm_insert_epi16(v, values[src[4]], 4);
            v = _mm_insert_epi16(v, values[src[5]], 5);
            v = _mm_insert_epi16(v, values[src[6]], 6);
            return _mm_insert_epi16(v, values[src[7]], 7);
        };
        for (; j + 7 <= j_to; j += 8) place(reinterpret_cast<__m128i *>(out + start + j), group(j));
        if (j <= j_to && start + j + 7 < VIDEO_STRIDE) {
            place(reinterpret_cast<__m128i *>(out + start + j), _mm_and_si128(group(j), lanes(j_to - j + 1)));
            return;
        }
    } else {
        // Columns start - j - 7 .. start - j show columns j + 7 .. j.
        auto group = [&](int32_t at) {
            const uint16_t *src = source + at;
            __m128i v = _mm_cvtsi32_si128(values[src[7]]);
            v = _mm_insert_epi16(v, values[src[6]], 1);
            v = _mm_insert_epi16(v, values[src[5]], 2);
            v = _mm_insert_epi16(v, values[src[4]], 3);
            v = _mm_insert_epi16(v, values[src[3]], 4);
            v = _mm_insert_epi16(v, values[src[2]], 5);
            v = _mm_insert_epi16(v, values[src[1]], 6);
            return _mm_insert_epi16(v, values[src[0]], 7);
        };
        for (; j + 7 <= j_to; j += 8) place(reinterpret_cast<__m128i *>(out + start - j - 7), group(j));
        if (j <= j_to && start - j - 7 >= 0) {
            // Lane 7 - k shows column j + k: the lanes from the top down.
            const __m128i shown = _mm_andnot_si128(lanes(7 - (j_to - j)), _mm_set1_epi16(-1));
            place(reinterpret_cast<__m128i *>(out + start - j - 7), _mm_and_si128(group(j), shown));
            return;
        }
    }
    for (int32_t col = start + dir * j; j <= j_to; j++, col += dir) {
        const uint16_t p = values[source[j]];
        const uint16_t old = out[col];
        out[col] = p ? (SHADOW ? uint16_t(old & 0x7FFF) : p) : old;
    }
}
#endif

// Drawn columns j_from..j_to (counted from the start column) of one row from
// the line's pixels by drawn column: eight columns at a time.
// With GATHER, column j shows pixels[source[j]] (a sprite drawn at another
// size), else pixels[j].
template <bool SHADOW, bool GATHER = false>
void place_columns(const sprite_job &job, uint16_t *out, const uint32_t *pixels, int32_t j_from, int32_t j_to,
                   const uint16_t *source = nullptr) {
    int32_t j = j_from;
#ifdef __SSE2__
    const __m128i keep = _mm_set1_epi16(0x7FFF);
    auto four = [&](int32_t at) {
        if (GATHER) {
            return _mm_setr_epi32(int32_t(pixels[source[at]]), int32_t(pixels[source[at + 1]]),
                                  int32_t(pixels[source[at + 2]]), int32_t(pixels[source[at + 3]]));
        }
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + at));
    };
    // Eight pixels' values and draw masks.
    auto values_of = [&](__m128i a, __m128i b) {
        return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
    };
    auto draws_of = [&](__m128i a, __m128i b) {
        return _mm_packs_epi32(_mm_srai_epi32(a, 16), _mm_srai_epi32(b, 16));
    };
    auto blend = [&](__m128i old, __m128i v, __m128i d) {
        const __m128i drawn = SHADOW ? _mm_and_si128(old, keep) : v;
        return _mm_or_si128(_mm_andnot_si128(d, old), _mm_and_si128(d, drawn));
    };
    if (job.dir > 0) {
        for (; j + 7 <= j_to; j += 8) {
            __m128i *o = reinterpret_cast<__m128i *>(out + job.start + j);
            const __m128i a = four(j), b = four(j + 4);
            const __m128i v = values_of(a, b), d = draws_of(a, b);
            _mm_storeu_si128(o, blend(_mm_loadu_si128(o), v, d));
        }
    } else {
        auto reverse = [](__m128i x) {
            x = _mm_shufflelo_epi16(x, 0x1B);
            x = _mm_shufflehi_epi16(x, 0x1B);
            return _mm_shuffle_epi32(x, 0x4E);
        };
        for (; j + 7 <= j_to; j += 8) {
            // Columns start - j - 7 .. start - j show pixels j + 7 .. j.
            __m128i *o = reinterpret_cast<__m128i *>(out + job.start - j - 7);
            const __m128i a = four(j), b = four(j + 4);
            const __m128i v = reverse(values_of(a, b)), d = reverse(draws_of(a, b));
            _mm_storeu_si128(o, blend(_mm_loadu_si128(o), v, d));
        }
    }
#endif
    for (int32_t col = job.start + job.dir * j; j <= j_to; j++, col += job.dir) {
        const uint32_t p = pixels[GATHER ? source[j] : j];
        const uint16_t old = out[col];
        const uint16_t drawn = SHADOW ? uint16_t(old & 0x7FFF) : uint16_t(p);
        out[col] = (p >> 16) ? drawn : old;
    }
}

#ifdef __SSE2__
// One row of a sprite at 4 bits per pixel without a pen table, drawn at its
// own size: each word's eight pixels decoded and placed at once, drawn
// columns j_from..j_to. The same pixels as decoding the line and placing it.
template <bool SHADOW>
void draw_row_plain4(const sprite_job &job, uint32_t line, uint16_t *out, int32_t j_from, int32_t j_to) {
    const uint32_t marker = job.marker;
    const uint32_t w_from = uint32_t(j_from) >> 3, w_to = uint32_t(j_to) >> 3;
    // An end marker in a word before the first drawn one ends the line there.
    if (marker) {
        for (uint32_t w = 0; w < w_from; w++) {
            if ((job.fetch(line + w) & 15) == 15) return;
        }
    }
    const __m128i shifts = _mm_setr_epi16(1, 16, 256, 4096, 1, 16, 256, 4096);
    const __m128i edges = _mm_setr_epi16(int16_t(marker), 0, 0, 0, 0, 0, 0, int16_t(marker));
    const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(0x7FFF);
    const __m128i colour = _mm_set1_epi16(int16_t(job.colour));
    // Without end markers, from sprite ROM with the row's words one after
    // another in it: each word's bytes straight from the ROM, each byte its
    // high nibble first.
    const bool direct = !marker && !job.from_ram && job.whole_bank && (line & 0xFFFFF) + w_to < 0x100000;
    const uint8_t *bytes = video.sprites + size_t((line & 0xFFFFF) | job.bank << 20) * 4;
    const __m128i low = _mm_set1_epi8(15);
    for (uint32_t w = w_from; w <= w_to; w++) {
        uint32_t word;
        __m128i pens;
        if (direct) {
            std::memcpy(&word, bytes + 4 * w, 4);
            const __m128i b = _mm_cvtsi32_si128(int32_t(word));
            pens = _mm_unpacklo_epi8(
                _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(b, 4), low), _mm_and_si128(b, low)), zero);
        } else {
            word = job.fetch(line + w);
            const __m128i hi = _mm_set1_epi16(int16_t(word >> 16)), lo = _mm_set1_epi16(int16_t(word));
            pens = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi64(hi, lo), shifts), 12);
        }
        const __m128i clear = _mm_or_si128(_mm_cmpeq_epi16(pens, zero), _mm_cmpeq_epi16(pens, edges));
        __m128i v = _mm_or_si128(pens, colour);
        const int32_t j0 = int32_t(w * 8);
        if (j0 >= j_from && j0 + 7 <= j_to) {
            __m128i *o;
            __m128i c = clear;
            if (job.dir > 0) {
                o = reinterpret_cast<__m128i *>(out + job.start + j0);
            } else {
                // Columns start - j0 - 7 .. start - j0 show pixels j0 + 7 .. j0.
                o = reinterpret_cast<__m128i *>(out + job.start - j0 - 7);
                auto reverse = [](__m128i x) {
                    x = _mm_shufflelo_epi16(x, 0x1B);
                    x = _mm_shufflehi_epi16(x, 0x1B);
                    return _mm_shuffle_epi32(x, 0x4E);
                };
                v = reverse(v);
                c = reverse(c);
            }
            const __m128i old = _mm_loadu_si128(o);
            const __m128i drawn = SHADOW ? _mm_and_si128(old, keep) : v;
            _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(c, old), _mm_andnot_si128(c, drawn)));
        } else {
            uint16_t values[8], clears[8];
            _mm_storeu_si128(reinterpret_cast<__m128i *>(values), v);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(clears), clear);
            const int32_t from = std::max(j_from - j0, 0), to = std::min(j_to - j0, 7);
            for (int32_t lane = from; lane <= to; lane++) {
                uint16_t &o = out[job.start + job.dir * (j0 + lane)];
                if (!clears[lane]) o = SHADOW ? uint16_t(o & 0x7FFF) : values[lane];
            }
        }
        if (marker && (word & 15) == 15) return;
    }
}
#endif

using line_decoder = uint32_t (*)(const sprite_job &, uint32_t, uint32_t, line_pixels &);

line_decoder pick_decoder(bool eight, bool table) {
    // (At 4 bits per pixel without a pen table SSE2 builds take their own paths.)
    if (eight) return table ? decode_line<true, true> : decode_line<true, false>;
    return table ? decode_line<false, true> : decode_line<false, false>;
}

}  // namespace

int draw_sprite(uint32_t entry, int32_t origin_x, int32_t origin_y, const int32_t clip[4], const int32_t exclusion[4]) {
    const uint16_t a = entry_half(entry, 0);
    const int skip = (a & 0x3000) == 0x3000 ? 2 : 0;
    const uint16_t size = entry_half(entry, 1);
    const uint16_t height = entry_half(entry, 2), width = entry_half(entry, 3);
    const bool eight = (a & 0x0200) != 0;
    const int bpp = eight ? 8 : 4;
    const int ppw = 32 / bpp;
    const uint32_t pen_mask = eight ? 255 : 15;
    const uint32_t sw = eight ? size & 0x3F : (size >> 1) & 0x3F;
    const uint32_t sh = size >> 8;
    const int32_t dh = height & 0x3FF, dw = width & 0x3FF;
    if (sw == 0 || sh == 0 || dh == 0 || dw == 0) return skip;
    uint16_t h[8];
    for (int i = 0; i < 8; i++) h[i] = entry_half(entry, i);

    sprite_job job;
    job.colour = uint16_t(0x8000 | (h[7] & (eight ? 0x7F00 : 0x7FF0)));
    job.marker = (a & 0x0100) ? 0 : pen_mask;
    const uint8_t *latched = mox_board.sprite_latched;
    const bool shadow = (a & 0x0800) && (latched[5] & 1);
    const bool with_table = (a & 0x2000) != 0;
    job.tm = 0;
    for (uint16_t &t : job.table) t = 0;
    if (with_table) {
        const uint32_t first = (a & 0x1000) ? entry + 1 : h[7] & 0x1FFF;
        for (uint32_t k = 0; k < 16; k++) {
            job.table[k] = uint16_t((sprite_ram_half((first & 0x1FFF) * 16 + 2 * k) & (eight ? 0xFFF0 : 0xFFFF)) |
                                    (latched[5] & 1) << 15);
        }
        job.tm = transparent_bits[(latched[4] & 3) * 4 + (latched[5] & 3)];
        if (eight) job.tm &= 0xFFF0;
    }
    const uint32_t d = uint32_t(h[2] >> 12) << 16 | h[6];
    job.bank = (((h[3] >> 14) & 1) * 2 + ((h[3] >> 11) & 1)) % std::max(video.sprite_banks, 1u);
    job.from_ram = (a & 0x0400) != 0;
    job.whole_bank = uint64_t(job.bank + 1) << 20 <= video.sprite_words;

    if (mox_video_sprite_observer && !job.from_ram) {
        uint16_t pens[16];
        for (uint32_t k = 0; k < 16; k++) pens[k] = with_table ? job.table[k] : uint16_t(job.colour | k);
        mox_video_sprite_observer(job.bank << 20 | d, sw, sh, eight, (a & 0x0100) != 0, pens);
    }

    int32_t x = s12(h[5]) + ((a & 0x10) ? origin_x : 0);
    int32_t y = s12(h[4]) + ((a & 0x20) ? origin_y : 0);
    switch (a & 3) {
    case 1: x -= dw - 1; break;
    case 2: break;
    default: x -= (dw - 1) / 2; break;
    }
    switch ((a >> 2) & 3) {
    case 1: y -= dh - 1; break;
    case 2: break;
    default: y -= (dh - 1) / 2; break;
    }
    job.x_step = (uint32_t(ppw) * sw * 65536) / uint32_t(dw);
    const uint32_t y_step = (sh * 65536) / uint32_t(dh);

    const bool mirror_x = (a & 0x40) != 0;
    job.dir = mirror_x ? -1 : 1;
    job.start = mirror_x ? x + dw - 1 : x;
    const int32_t end = mirror_x ? std::max(x - 1, clip[LEFT] - 1) : std::min(x + dw, clip[RIGHT] + 1);
    if (mirror_x ? job.start <= end : job.start >= end) return skip;

    // Drawn column j (counted from start) shows source pixel j * x_step >> 16
    // and drawn row i source line i * y_step >> 16: the same pixels as
    // stepping a sum by x_step per column and 0x10000 per source pixel, but
    // only the columns and rows inside the clip rectangle are visited.
    const int32_t columns = (end - job.start) * job.dir;
    if (mirror_x) {
        job.j_first = std::max(0, job.start - clip[RIGHT]);
        job.j_last = std::min(columns - 1, job.start - clip[LEFT]);
    } else {
        job.j_first = std::max(0, clip[LEFT] - job.start);
        job.j_last = std::min(columns - 1, clip[RIGHT] - job.start);
    }
    if (job.j_first > job.j_last) return skip;

    job.buffer = video.sprite_buffers[video.sprite_shown ^ 1];
    if (!eight) {
        for (uint32_t p = 0; p < 16; p++) {
            const uint32_t v = with_table ? pen_value<false, true>(job, p) : pen_value<false, false>(job, p);
            job.inner[p] = p == 0 ? 0 : v;
            job.edge[p] = p == job.marker ? 0 : v;
        }
    }
    const line_decoder decode = pick_decoder(eight, with_table);
    const bool mirror_y = (a & 0x80) != 0;
    const bool unzoomed = job.x_step == 0x10000;
    auto place = shadow ? (unzoomed ? place_columns<true, false> : place_columns<true, true>)
                        : (unzoomed ? place_columns<false, false> : place_columns<false, true>);
    // Source pixels the row can reach: at most 63 words of 8.
    const uint32_t q_end = uint32_t(uint64_t(job.j_last) * job.x_step >> 16) + 1;
    line_pixels px;
    const uint32_t *pixels = px.pixels;
    const uint16_t *source = nullptr;
    if (!unzoomed) {
        uint64_t acc = uint64_t(job.j_first) * job.x_step;
        for (int32_t j = job.j_first; j <= job.j_last; j++, acc += job.x_step) px.source[j] = uint16_t(acc >> 16);
        for (int32_t j = job.j_last + 1; j <= job.j_last + 8; j++) px.source[j] = 0;  // read past the last column
        source = px.source;
    }
    uint32_t decoded = ~0u;
    // Rows inside the clip rectangle only.
    const int32_t row_first = mirror_y ? y + dh - 1 : y;
    int32_t i_first, i_last;
    if (mirror_y) {
        i_first = std::max(0, row_first - clip[BOTTOM]);
        i_last = std::min(dh - 1, row_first - clip[TOP]);
    } else {
        i_first = std::max(0, clip[TOP] - row_first);
        i_last = std::min(dh - 1, clip[BOTTOM] - row_first);
    }
    // Drawn columns inside the exclusion rectangle's columns, as a j range.
    int32_t ex_from = mirror_x ? job.start - exclusion[RIGHT] : exclusion[LEFT] - job.start;
    int32_t ex_to = mirror_x ? job.start - exclusion[LEFT] : exclusion[RIGHT] - job.start;
#ifdef __SSE2__
    // At 4 bits per pixel without a pen table and at its own size, each row
    // straight from its words.
    if (!eight && !with_table && unzoomed) {
        auto draw_row = shadow ? draw_row_plain4<true> : draw_row_plain4<false>;
        for (int32_t i = i_first; i <= i_last; i++) {
            const int32_t row = mirror_y ? row_first - i : row_first + i;
            const uint32_t line = d + uint32_t((uint64_t(i) * y_step) >> 16) * sw;
            uint16_t *out = &job.buffer[row * VIDEO_STRIDE];
            const bool banded = exclusion[TOP] <= row && row <= exclusion[BOTTOM];
            if (!banded || ex_from > ex_to || ex_to < job.j_first || ex_from > job.j_last) {
                draw_row(job, line, out, job.j_first, job.j_last);
                continue;
            }
            if (ex_from > job.j_first) draw_row(job, line, out, job.j_first, ex_from - 1);
            if (ex_to < job.j_last) draw_row(job, line, out, ex_to + 1, job.j_last);
        }
        return skip;
    }
    // At 4 bits per pixel without a pen table at another size: each line as
    // values, each column's value picked from it.
    if (!eight && !with_table) {
        uint16_t values[512 + 8];
        auto place_row = shadow ? place_values<true> : place_values<false>;
        for (int32_t i = i_first; i <= i_last; i++) {
            const int32_t row = mirror_y ? row_first - i : row_first + i;
            const uint32_t line = d + uint32_t((uint64_t(i) * y_step) >> 16) * sw;
            if (line != decoded) {
                decode_line_plain4_values(job, line, q_end, values);
                decoded = line;
            }
            uint16_t *out = &job.buffer[row * VIDEO_STRIDE];
            const bool banded = exclusion[TOP] <= row && row <= exclusion[BOTTOM];
            if (!banded || ex_from > ex_to || ex_to < job.j_first || ex_from > job.j_last) {
                place_row(job, out, values, job.j_first, job.j_last, source);
                continue;
            }
            if (ex_from > job.j_first) place_row(job, out, values, job.j_first, ex_from - 1, source);
            if (ex_to < job.j_last) place_row(job, out, values, ex_to + 1, job.j_last, source);
        }
        return skip;
    }
#endif
    for (int32_t i = i_first; i <= i_last; i++) {
        const int32_t row = mirror_y ? row_first - i : row_first + i;
        const uint32_t line = d + uint32_t((uint64_t(i) * y_step) >> 16) * sw;
        if (line != decoded) {
            decode(job, line, q_end, px);
            decoded = line;
        }
        uint16_t *out = &job.buffer[row * VIDEO_STRIDE];
        const bool banded = exclusion[TOP] <= row && row <= exclusion[BOTTOM];
        if (!banded || ex_from > ex_to || ex_to < job.j_first || ex_from > job.j_last) {
            place(job, out, pixels, job.j_first, job.j_last, source);
            continue;
        }
        if (ex_from > job.j_first) place(job, out, pixels, job.j_first, ex_from - 1, source);
        if (ex_to < job.j_last) place(job, out, pixels, ex_to + 1, job.j_last, source);
    }
    return skip;
}

void mox_video_sprites(bool erase, bool draw) {
    if (erase) std::fill_n(video.sprite_buffers[video.sprite_shown], VIDEO_PIXELS, uint16_t(0xFFFF));
    if (!draw) return;
    video.sprite_shown ^= 1;

    const int32_t default_right = (mox_board.sprite_latched[6] & 1) ? 415 : 319;
    int32_t clip[4] = {0, default_right, 0, 223};
    int32_t exclusion[4] = {0, -1, 0, -1};
    int32_t origin_x = 0, origin_y = 0;
    uint32_t entry = 0;
    for (int32_t n = 0; n < MAX_ENTRIES; n++) {
        // An all-zero entry is a draw entry of size zero: nothing to draw.
        uint64_t words[2];
        std::memcpy(words, &mox_board.sprite_ram[(entry & 0x1FFF) * 16], 16);
        if ((words[0] | words[1]) == 0) {
            entry += 1;
            continue;
        }
        const uint16_t h0 = entry_half(entry, 0);
        switch (h0 >> 14) {
        case 0:
            entry += uint32_t(draw_sprite(entry & 0x1FFF, origin_x, origin_y, clip, exclusion)) + 1;
            break;
        case 1:
            if (h0 & 0x1000) {
                clip[LEFT] = std::max(s12(entry_half(entry, 2)), 0);
                clip[RIGHT] = std::min(s12(entry_half(entry, 3)), default_right);
                clip[TOP] = std::max(s12(h0), 0);
                clip[BOTTOM] = std::min(s12(entry_half(entry, 1)), 223);
            }
            if (h0 & 0x2000) {
                exclusion[LEFT] = s12(entry_half(entry, 6));
                exclusion[RIGHT] = s12(entry_half(entry, 7));
                exclusion[TOP] = s12(entry_half(entry, 4));
                exclusion[BOTTOM] = s12(entry_half(entry, 5));
            }
            entry += 1;
            break;
        case 2:
            if (h0 & 0x2000) {
                origin_y = s12(entry_half(entry, 1));
                origin_x = s12(entry_half(entry, 2));
            }
            entry = h0 & 0x1FFF;
            break;
        default:
            return;
        }
    }
}
