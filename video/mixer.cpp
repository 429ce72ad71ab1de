// The layer mixer: per pixel the topmost visible layer or sprite, its palette
// colour with colour offsets, blending with the next visible pixel below,
// shadow, clamping and packing into the output frame.
#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "video/video_state.h"

namespace {

struct mix_record {
    uint16_t palette_base;
    uint16_t group_mask;
    uint8_t blend_mask;
    uint8_t id;
    uint8_t key;
    uint8_t colour_shift;
    uint8_t offset_set;
};

// How a sprite pixel splits into group and colour: group = (pixel >> shift)
// & mask, its register mixer_sprite_groups[group | base].
struct grouping {
    uint8_t shift, mask, base;
};
constexpr grouping groupings[16] = {{14, 0, 1}, {14, 1, 2}, {13, 3, 4}, {12, 7, 8}, {14, 1, 0}, {13, 3, 0},
                                    {12, 7, 0}, {11, 15, 0}, {14, 1, 0}, {13, 3, 0}, {12, 7, 0}, {11, 15, 0},
                                    {13, 1, 0}, {12, 3, 0}, {11, 7, 0}, {10, 15, 0}};

// The record of sprite group k under the sprite control register sc.
mix_record sprite_record(unsigned k, uint16_t sc, uint8_t offset_set) {
    const grouping &gr = groupings[sc & 15];
    const uint16_t reg = mox_board.mixer[(k | gr.base) & 15];
    const unsigned bank = (sc & 3) == 3 ? (sc >> 4) & 15 : (reg >> 4) & 15;
    return {uint16_t(bank * 1024), 0, 0, SLOT_SPRITES, uint8_t((reg & 15) * 8 + 7), uint8_t((reg >> 8) & 3), offset_set};
}

// Colour-offset set of a record from its own bit of the offset select
// register, that register's bit 15 and the record's choice bit.
uint8_t offset_set_of(bool own, bool all, bool choice) {
    if (choice) return (own && !all) ? 2 : 0;
    return own == all ? 1 : 2;
}

int32_t offset_value(uint16_t reg) { return sign_extend(reg, 6); }

struct rgb {
    int32_t r, g, b;
};

struct mixer_setup {
    mix_record records[8];
    int count;
    int32_t offsets[3][3];
    int32_t weight;

    rgb colour(const mix_record &rec, uint32_t value) const {
        const uint32_t index = (((value >> rec.colour_shift) & 0xFFF0) + rec.palette_base + (value & 15)) & 0x3FFF;
        const uint16_t e = mox_board.palette[index];
        const int32_t *o = offsets[rec.offset_set];
        return {(e & 31) + o[0], ((e >> 5) & 31) + o[1], ((e >> 10) & 31) + o[2]};
    }
};

int32_t clamp5(int32_t v) { return std::clamp(v, 0, 31); }

uint32_t pack(rgb c) { return uint32_t(clamp5(c.r)) << 19 | uint32_t(clamp5(c.g)) << 11 | uint32_t(clamp5(c.b)) << 3; }

// Every palette entry as an output pixel under each colour-offset set in use
// this picture: the colour of a pixel that is neither blended nor shadowed.
// The fourth table holds, by column, the row's pixels worked out one by one,
// so that every pixel of a row is read through one entry.
uint32_t packed[4][16384];
constexpr uint32_t WORKED_OUT = 3u << 14;
static_assert(sizeof packed[0] / sizeof packed[0][0] == 1u << 14, "a set's entries follow the one before");

// The palette and offsets the tables were filled from, and which sets are
// filled: a table is filled anew only when its palette or offsets changed.
uint16_t packed_palette[16384];
int32_t packed_offsets[3][3];
unsigned packed_sets;

void fill_packed(const mixer_setup &s, unsigned sets) {
    const uint16_t *palette = mox_board.palette;
    static_assert(sizeof packed_palette == sizeof mox_board.palette, "the whole palette kept");
    if (std::memcmp(packed_palette, palette, sizeof packed_palette) != 0) {
        std::memcpy(packed_palette, palette, sizeof packed_palette);
        packed_sets = 0;
    }
    for (int set = 0; set < 3; set++) {
        if (((sets >> set) & 1) == 0) continue;
        const int32_t *o = s.offsets[set];
        if ((packed_sets >> set) & 1 && std::memcmp(packed_offsets[set], o, sizeof packed_offsets[set]) == 0) continue;
        uint32_t *out = packed[set];
        for (int i = 0; i < 16384; i++) {
            const uint16_t e = palette[i];
            out[i] = pack({(e & 31) + o[0], ((e >> 5) & 31) + o[1], ((e >> 10) & 31) + o[2]});
        }
        std::memcpy(packed_offsets[set], o, sizeof packed_offsets[set]);
        packed_sets |= 1u << set;
    }
}

uint32_t palette_index(const mix_record &rec, uint32_t value) {
    return (((value >> rec.colour_shift) & 0xFFF0) + rec.palette_base + (value & 15)) & 0x3FFF;
}

// What a record puts into a column's key word: its key in the low byte and,
// unless it blends, its key again in the high byte.
uint16_t key_word(const mix_record &r) { return uint16_t(r.key | (r.blend_mask ? 0 : r.key) << 8); }

// For column x: keys[x] = the key word of the first of the n rows (top
// first) with a pixel at x (the last, the background, always has one) and
// at[x] = that pixel's entry in the packed tables (the colour-offset set in
// the top two bits).
void paint_first_one(const uint16_t *const *rows, const mix_record *const *records, int n, uint16_t *keys,
                     uint16_t *at, int32_t x) {
    for (int i = 0; i < n; i++) {
        const uint32_t v = rows[i][x] & 0x1FFFu;
        if (i < n - 1 && !v) continue;
        keys[x] = key_word(*records[i]);
        at[x] = uint16_t(records[i]->offset_set << 14 | palette_index(*records[i], v));
        break;
    }
}

#ifdef __SSE2__
// The same for eight columns at once, going down only until all eight have
// their pixel; a row's records as lanes, made once per row.
struct first_lanes {
    __m128i key, base, shift, set;
};

void lanes_of(const mix_record *const *records, int n, first_lanes *per) {
    for (int i = 0; i < n; i++) {
        per[i] = {_mm_set1_epi16(int16_t(key_word(*records[i]))), _mm_set1_epi16(int16_t(records[i]->palette_base)),
                  _mm_cvtsi32_si128(records[i]->colour_shift), _mm_set1_epi16(int16_t(records[i]->offset_set << 14))};
    }
}

inline void paint_first8(const uint16_t *const *rows, const first_lanes *per, int n, uint16_t *keys, uint16_t *at,
                         int32_t x) {
    const __m128i colour_bits = _mm_set1_epi16(0x1FFF), zero = _mm_setzero_si128(), all = _mm_set1_epi16(-1);
    const __m128i high = _mm_set1_epi16(int16_t(0xFFF0)), pen = _mm_set1_epi16(15);
    const __m128i index_bits = _mm_set1_epi16(0x3FFF);
    __m128i covered = zero, f = zero, e = zero;
    for (int i = 0; i < n; i++) {
        const first_lanes &l = per[i];
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(rows[i] + x)), colour_bits);
        const __m128i seen = i == n - 1 ? all : _mm_xor_si128(_mm_cmpeq_epi16(v, zero), all);
        const __m128i fresh = _mm_andnot_si128(covered, seen);
        __m128i entry = _mm_add_epi16(_mm_and_si128(_mm_srl_epi16(v, l.shift), high), l.base);
        entry = _mm_or_si128(_mm_and_si128(_mm_add_epi16(entry, _mm_and_si128(v, pen)), index_bits), l.set);
        f = _mm_or_si128(f, _mm_and_si128(fresh, l.key));
        e = _mm_or_si128(e, _mm_and_si128(fresh, entry));
        covered = _mm_or_si128(covered, seen);
        if (_mm_movemask_epi8(covered) == 0xFFFF) break;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(keys + x), f);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(at + x), e);
}
#endif

// The sprites' side of the common pixels, by sprite pixel G: entry[G] its
// entry in the packed tables as a plain sprite pixel on top (its offset set
// in the top two bits), and key[G] a pair of keys: in the low byte the
// sprites' key of its group, or 0 for an erased pixel (0xFFFF), below which
// every layer's first pixel lies; in the high byte that key again when G is a
// plain pixel shown as it stands (not empty, no shadow pen and not shadowed
// itself), else 0. Kept while the registers they come from stay the same.
uint16_t sprite_entry[65536];
uint16_t sprite_key[65536];
struct sprite_tables_made {
    bool valid;
    uint16_t groups[16];
    uint16_t control;
    uint8_t offset_set;
} sprite_tables;

void fill_sprite_tables(const mix_record *sprites, uint16_t sc, uint8_t offset_set) {
    const uint16_t *m = mox_board.mixer;
    if (sprite_tables.valid && sprite_tables.control == sc && sprite_tables.offset_set == offset_set &&
        std::memcmp(sprite_tables.groups, m, sizeof sprite_tables.groups) == 0)
        return;
    const grouping gr = groupings[sc & 15];
    const bool shadows_on = (sc & 4) != 0;
    const uint32_t colour_mask = ((1u << gr.shift) - 1) & 0x3FFF;
    const uint32_t shadow_pen = ((1u << gr.shift) - 1) & 0x3FFE;
    const uint32_t set = uint32_t(offset_set) << 14;
    // A group's pixels come in runs of 1 << shift (at least 1024).
    for (uint32_t g = 0; g < 65536; g += 1024) {
        const mix_record &r = sprites[(g >> gr.shift) & gr.mask];
        const uint32_t shift = r.colour_shift, base = r.palette_base, key = r.key;
        for (uint32_t i = g; i < g + 1024; i++) {
            const uint32_t h = i & colour_mask;
            sprite_entry[i] = uint16_t(set | ((((h >> shift) & 0xFFF0) + base + (h & 15)) & 0x3FFF));
            const bool plain = (i & 0x7FFF) != 0x7FFF && (h & 0x7FFE) != shadow_pen && (!shadows_on || (i & 0x8000));
            sprite_key[i] = uint16_t((i == 0xFFFF ? 0 : key) | (plain ? key : 0) << 8);
        }
    }
    sprite_tables.valid = true;
    sprite_tables.control = sc;
    sprite_tables.offset_set = offset_set;
    std::memcpy(sprite_tables.groups, m, sizeof sprite_tables.groups);
}

// One row's order of the visible records: the layers whose row is not clear
// and the background, top first, each with its row of pixels; the sprites
// of group k come in before entry sprite_at[k].
struct row_order {
    const mix_record *records[8];
    const uint16_t *rows[8];
    int count;
    int sprite_at[16];
};

// One picture; with HASH, the picture hash worked out along the way (each
// pixel hashed while the next is mixed) into video.picture_hash.
template <bool HASH>
void mix_picture(unsigned drawn) {
    const uint16_t *m = mox_board.mixer;
    mixer_setup s{};
    const bool blending = (m[39] & 0x0800) != 0;
    s.weight = (m[39] >> 8) & 7;
    for (int i = 0; i < 3; i++) {
        s.offsets[0][i] = offset_value(m[32 + i]);
        s.offsets[1][i] = offset_value(m[35 + i]);
        s.offsets[2][i] = 0;
    }
    const uint16_t os = m[31];
    const bool all = (os & 0x8000) != 0;

    for (int slot = 0; slot <= 5; slot++) {
        const uint16_t lc = m[16 + slot];
        if (((drawn >> slot) & 1) == 0 || (lc & 15) == 0) continue;
        const uint16_t bc = m[24 + slot];
        const unsigned g = bc & 15;
        uint16_t groups = 0xFFFF;
        switch ((bc >> 4) & 3) {
        case 0: groups = uint16_t(1u << g); break;
        case 1: groups = uint16_t((2u << g) - 1); break;
        case 2: groups = uint16_t(0xFFFFu << g); break;
        default: break;
        }
        s.records[s.count++] = {uint16_t(((lc >> 4) & 15) * 1024), groups,
                                uint8_t(blending ? (bc >> 6) & 0xFF : 0), uint8_t(slot),
                                uint8_t((lc & 15) * 8 + (6 - slot)), uint8_t((lc >> 8) & 3),
                                offset_set_of((os >> slot) & 1, all, (bc >> 14) & 1)};
    }
    s.records[s.count++] = {uint16_t(((m[22] >> 4) & 15) * 1024), 0, 0, SLOT_BACKGROUND, 8, uint8_t((m[22] >> 8) & 3),
                            offset_set_of((os >> 8) & 1, all, (os >> 14) & 1)};
    // Keys never tie; an insertion sort needs no buffer.
    for (int i = 1; i < s.count; i++) {
        const mix_record r = s.records[i];
        int j = i;
        for (; j > 0 && s.records[j - 1].key < r.key; j--) s.records[j] = s.records[j - 1];
        s.records[j] = r;
    }

    const uint16_t sc = m[38];
    const grouping gr = groupings[sc & 15];
    const bool shadows_on = (sc & 4) != 0;
    const uint8_t sprite_offsets = offset_set_of((os >> 6) & 1, all, (sc >> 15) & 1);
    mix_record sprites[16];
    unsigned sets = 1u << sprite_offsets;
    for (int i = 0; i < s.count; i++) sets |= 1u << s.records[i].offset_set;
    for (unsigned k = 0; k <= gr.mask; k++) sprites[k] = sprite_record(k, sc, sprite_offsets);
    fill_packed(s, sets);

    fill_sprite_tables(sprites, sc, sprite_offsets);

    const uint32_t colour_mask = ((1u << gr.shift) - 1) & 0x3FFF;
    const uint32_t shadow_pen = ((1u << gr.shift) - 1) & 0x3FFE;
    const uint8_t sprite_flip = mox_board.sprite_latched[2];
    const int32_t weight = s.weight;

    uint64_t hash = FNV_OFFSET_BASIS;
    row_order order;
    uint16_t keys[VIDEO_STRIDE];      // per column: the key word of the row's first record with a pixel
    uint16_t layer_at[VIDEO_STRIDE];  // and that pixel's entry in the packed tables
    for (int32_t y = video.top; y <= video.bottom; y++) {
        // Layers whose row is clear are transparent all along: leaving them
        // out changes neither the top pixel nor the one below it.
        order.count = 0;
        for (int i = 0; i < s.count; i++) {
            const mix_record &r = s.records[i];
            if (r.id != SLOT_BACKGROUND && video.layers[r.id].row_clear[y]) continue;
            order.records[order.count] = &r;
            order.rows[order.count] = &video.layers[r.id].pixels[y * VIDEO_STRIDE];
            order.count++;
        }
        for (unsigned k = 0; k <= gr.mask; k++) {
            int at = 0;
            while (at < order.count && order.records[at]->key > sprites[k].key) at++;
            order.sprite_at[k] = at;
        }
        const int n = order.count;
        uint8_t record_of_key[128];  // a key's place in the row's order
        for (int i = 0; i < n; i++) record_of_key[order.records[i]->key & 127] = uint8_t(i);
        const int32_t sprite_row = (sprite_flip & 2) ? video.bottom - (y - video.top) : y;
        const uint16_t *sprite_pixels = &video.sprite_buffers[video.sprite_shown][sprite_row * VIDEO_STRIDE];
        uint16_t mirrored[VIDEO_STRIDE];
        if (sprite_flip & 1) {
            for (int32_t x = video.left; x <= video.right; x++) mirrored[x] = sprite_pixels[video.right - (x - video.left)];
            sprite_pixels = mirrored;
        }

        // A pixel that is not common (below): its colour walked out in full.
        auto work_out = [&](int32_t x) -> uint32_t {
            const uint32_t g = sprite_pixels[x];
            // The list of this pixel: the row's records with the sprites of
            // its group in their place, entry p.
            const unsigned k = (g >> gr.shift) & gr.mask;
            const int p = order.sprite_at[k];
            const uint32_t h = g & colour_mask;
            const bool empty = (g & 0x7FFF) == 0x7FFF;
            const bool shadow_only = !empty && (h & 0x7FFE) == shadow_pen;
            const bool sprite_shadow = shadows_on && !(g & 0x8000);
            // Top pixel: entry j of the list, value `value`. Above the
            // sprites' place the first record with a pixel; at it an empty
            // pixel or a shadow pen lets the walk go on (each sets the
            // shadow), a plain pixel stops it.
            const int f = record_of_key[keys[x] & 127];
            bool shadow = false;
            int j;
            uint32_t value;
            const mix_record *top;
            if (f < p) {
                j = f;
                top = order.records[f];
                value = order.rows[f][x] & 0x1FFFu;
            } else {
                shadow = shadow_only || sprite_shadow;
                if (empty || shadow_only) {
                    j = f + 1;
                    top = order.records[f];
                    value = order.rows[f][x] & 0x1FFFu;
                } else {
                    j = p;
                    top = &sprites[k];
                    value = h;
                }
            }
            if (!top->blend_mask && !shadow) return packed[top->offset_set][palette_index(*top, value)];
            rgb c = s.colour(*top, value);
            if (top->blend_mask) {
                for (int b = j + 1; b <= n; b++) {
                    const mix_record *r;
                    uint32_t v;
                    bool blend;
                    if (b == p) {
                        shadow = shadow_only || sprite_shadow;
                        if (empty || shadow_only) continue;
                        r = &sprites[k];
                        v = h;
                        blend = (top->blend_mask >> 6) & 1 && (top->group_mask >> k) & 1;
                    } else {
                        const int i = b < p ? b : b - 1;
                        r = order.records[i];
                        v = order.rows[i][x] & 0x1FFFu;
                        if (!v && r->id != SLOT_BACKGROUND) continue;
                        blend = (top->blend_mask >> r->id) & 1;
                    }
                    if (blend) {
                        const rgb lower = s.colour(*r, v);
                        c.r = (c.r * (7 - weight) + lower.r * (weight + 1)) >> 3;
                        c.g = (c.g * (7 - weight) + lower.g * (weight + 1)) >> 3;
                        c.b = (c.b * (7 - weight) + lower.b * (weight + 1)) >> 3;
                    }
                    break;
                }
            }
            if (shadow) {
                c.r >>= 1;
                c.g >>= 1;
                c.b >>= 1;
            }
            return pack(c);
        };

        // The common pixels: the first record with a pixel lies above the
        // sprites' place, or nothing is there (an erased pixel), and it does
        // not blend: its colour as it stands; or a plain sprite pixel is on
        // top and not shadowed: the sprites' colour (sprites never blend).
        // By keys: the layer's when its non-blending key is above the
        // sprite pixel's first key, the sprites' when the sprite pixel's
        // plain key is above the layer's key. Any other pixel is worked out
        // and read through the worked-out table.
        //
        // Eight columns at a time from the first pixels to the output, so
        // that the picture hash (a chain of multiplications one after the
        // other) is worked on while the next columns are decided.
        const int32_t left = video.left, right = video.right;
        uint32_t *out = &video.frame[y * VIDEO_STRIDE];
        const uint32_t *all_packed = packed[0];
        int32_t x = left;
#ifdef __SSE2__
        uint16_t entries[VIDEO_STRIDE];  // per column: the output pixel's entry in the packed tables
        uint32_t *const worked_out = packed[3];
        first_lanes lanes[8];
        lanes_of(order.records, n, lanes);
        const __m128i low_byte = _mm_set1_epi16(0xFF), erased = _mm_set1_epi16(-1);
        const __m128i erased_entry = _mm_set1_epi16(int16_t(sprite_entry[0xFFFF]));
        const __m128i erased_key = _mm_set1_epi16(int16_t(sprite_key[0xFFFF]));
        for (; x + 8 <= right + 1; x += 8) {
            paint_first8(order.rows, lanes, n, keys, layer_at, x);
            const uint16_t *g = sprite_pixels + x;
            const __m128i gs = _mm_loadu_si128(reinterpret_cast<const __m128i *>(g));
            __m128i se, sk;
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(gs, erased)) == 0xFFFF) {
                // Eight erased pixels, the common case away from the sprites.
                se = erased_entry, sk = erased_key;
            } else {
                se = _mm_cvtsi32_si128(sprite_entry[g[0]]), sk = _mm_cvtsi32_si128(sprite_key[g[0]]);
                se = _mm_insert_epi16(se, sprite_entry[g[1]], 1), sk = _mm_insert_epi16(sk, sprite_key[g[1]], 1);
                se = _mm_insert_epi16(se, sprite_entry[g[2]], 2), sk = _mm_insert_epi16(sk, sprite_key[g[2]], 2);
                se = _mm_insert_epi16(se, sprite_entry[g[3]], 3), sk = _mm_insert_epi16(sk, sprite_key[g[3]], 3);
                se = _mm_insert_epi16(se, sprite_entry[g[4]], 4), sk = _mm_insert_epi16(sk, sprite_key[g[4]], 4);
                se = _mm_insert_epi16(se, sprite_entry[g[5]], 5), sk = _mm_insert_epi16(sk, sprite_key[g[5]], 5);
                se = _mm_insert_epi16(se, sprite_entry[g[6]], 6), sk = _mm_insert_epi16(sk, sprite_key[g[6]], 6);
                se = _mm_insert_epi16(se, sprite_entry[g[7]], 7), sk = _mm_insert_epi16(sk, sprite_key[g[7]], 7);
            }
            const __m128i lk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(keys + x));
            const __m128i la = _mm_loadu_si128(reinterpret_cast<const __m128i *>(layer_at + x));
            const __m128i layer_top = _mm_cmpgt_epi16(_mm_srli_epi16(lk, 8), _mm_and_si128(sk, low_byte));
            const __m128i sprite_top = _mm_cmpgt_epi16(_mm_srli_epi16(sk, 8), _mm_and_si128(lk, low_byte));
            const __m128i e = _mm_or_si128(_mm_and_si128(layer_top, la), _mm_andnot_si128(layer_top, se));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(entries + x), e);
            unsigned other = ~unsigned(_mm_movemask_epi8(_mm_or_si128(layer_top, sprite_top))) & 0xFFFF;
            while (other) {
                const int32_t at = x + (__builtin_ctz(other) >> 1);
                other &= other - 1;
                other &= other - 1;
                worked_out[at] = work_out(at);
                entries[at] = uint16_t(WORKED_OUT | uint32_t(at));
            }
            for (int32_t c = x; c < x + 8; c++) {
                const uint32_t p = all_packed[entries[c]];
                out[c] = p;
                if (HASH) hash = hash_pixel(hash, p);
            }
        }
#endif
        for (; x <= right; x++) {
            paint_first_one(order.rows, order.records, n, keys, layer_at, x);
            const uint32_t g = sprite_pixels[x];
            const uint32_t lk = keys[x], sk = sprite_key[g];
            const bool layer_top = (lk >> 8) > (sk & 0xFF), sprite_top = (sk >> 8) > (lk & 0xFF);
            uint32_t p;
            if (layer_top || sprite_top) {
                p = all_packed[layer_top ? layer_at[x] : sprite_entry[g]];
            } else {
                p = work_out(x);
            }
            out[x] = p;
            if (HASH) hash = hash_pixel(hash, p);
        }
    }
    if (HASH) video.picture_hash = hash;
}

}  // namespace

void mix(unsigned drawn) {
    video.black_width = 0;
    // The picture hash covers every row from column 0, as the mixer does.
    video.picture_hashed = video.hash_pictures && video.left == 0 && video.top == 0 && video.bottom == VIDEO_ROWS - 1;
    if (video.picture_hashed) {
        mix_picture<true>(drawn);
    } else {
        mix_picture<false>(drawn);
    }
}

uint16_t mox_video_tile_pen_color(int layer, unsigned colour, unsigned pen) {
    const uint16_t lc = mox_board.mixer[17 + (layer & 3)];
    const uint32_t value = (colour & 0x1FF) << 4 | (pen & 15);
    const uint32_t index = (((value >> ((lc >> 8) & 3)) & 0xFFF0) + ((lc >> 4) & 15) * 1024 + (value & 15)) & 0x3FFF;
    return mox_board.palette[index];
}

uint16_t mox_video_sprite_pixel_color(uint16_t pixel) {
    const uint16_t sc = mox_board.mixer[38];
    const grouping &gr = groupings[sc & 15];
    const mix_record r = sprite_record((pixel >> gr.shift) & gr.mask, sc, 2);
    const uint32_t h = pixel & ((1u << gr.shift) - 1) & 0x3FFF;
    return mox_board.palette[(((h >> r.colour_shift) & 0xFFF0) + r.palette_base + (h & 15)) & 0x3FFF];
}
