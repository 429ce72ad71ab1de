// The tilemap, text, bitmap and background layers, each drawn a whole row at
// a time into its slot of video.layers.
#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "video/video_state.h"

namespace {

// Byte of a tile row that holds each column; even columns are high nibbles.
constexpr uint8_t byte_of_column[16] = {0, 0, 2, 2, 1, 1, 3, 3, 4, 4, 6, 6, 5, 5, 7, 7};

// How many of the n pixels from p on are transparent (0).
int32_t transparent_in(const uint16_t *p, int32_t n) {
    int32_t count = 0, i = 0;
#ifdef __SSE2__
    // Per lane the count of its columns, at most 52 of a row's 416.
    const __m128i zero = _mm_setzero_si128();
    __m128i counts = zero;
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        counts = _mm_sub_epi16(counts, _mm_cmpeq_epi16(v, zero));
    }
    counts = _mm_madd_epi16(counts, _mm_set1_epi16(1));
    counts = _mm_add_epi32(counts, _mm_shuffle_epi32(counts, 0x4E));
    counts = _mm_add_epi32(counts, _mm_shuffle_epi32(counts, 0xB1));
    count = _mm_cvtsi128_si32(counts);
#endif
    for (; i < n; i++) count += p[i] == 0;
    return count;
}

// Walks every row's clip runs: drawn runs are filled by span(row, from, to,
// out) for columns [from, to), skipped runs get zeros. Sets row_clear.
template <class Span>
void draw_rows(int slot, int state, Span span) {
    video_layer &layer = video.layers[slot];
    const int32_t width = video.right - video.left + 1;
    for (int32_t r = video.top; r <= video.bottom; r++) {
        uint16_t *out = &layer.pixels[r * VIDEO_STRIDE];
        const int16_t *list = video.clip_runs[video.clip_row[r]];
        int s = state;
        int32_t transparent = 0;
        for (int j = 0; j < 15; j++) {
            const int32_t start = list[j], end = list[j + 1];
            if (start < end && start < VIDEO_STRIDE) {
                const int32_t stop = std::min(end, VIDEO_STRIDE);
                if (s) {
                    span(r, start, stop, out);
                    transparent += transparent_in(out + start, stop - start);
                } else {
                    std::memset(out + start, 0, size_t(stop - start) * 2);
                }
            }
            if (!s) transparent += end - start;
            if (video.right < end) break;
            s ^= 1;
        }
        layer.row_clear[r] = transparent == width;
    }
}

// One row of a tilemap plane: the four pages' cell rows for plane line y.
struct plane_row {
    const uint8_t *tiles;
    uint32_t tile_count;
    uint32_t bank;
    uint32_t row_base[2];  // cell index of column 0 in the left and right page
    uint32_t tile_row;

    plane_row(const uint8_t pages[4], uint32_t tile_bank, uint32_t y) {
        tiles = video.tiles;
        tile_count = video.tile_count;
        bank = tile_bank;
        const uint32_t half = 2 * ((y >> 8) & 1);
        for (int h = 0; h < 2; h++) row_base[h] = uint32_t(pages[half + h]) << 9 | ((y & 0xFF) >> 4) << 5;
        tile_row = y & 15;
    }

    // A cell's tile row: its bytes in the tile ROM and the cell entry. The
    // bytes are asked for at once: the tile ROM is large and the cells of a
    // row lie anywhere in it, so a row's cells are located first and
    // decoded after, letting the memory fetch them side by side.
    struct tile_ref {
        const uint8_t *bytes;
        uint16_t entry;
    };

    tile_ref locate(uint32_t cx) const {
        const uint32_t index = (row_base[(cx >> 5) & 1] | (cx & 31)) & 0xFFFF;
        const uint16_t entry = vram_half(index);
        const uint32_t number = (entry & 0x1FFFu) | bank << 13;
        const uint32_t code = number < tile_count ? number : number % tile_count;
        const uint32_t r = (entry & 0x8000) ? 15 - tile_row : tile_row;
        const uint8_t *bytes = tiles + size_t(code) * 128 + r * 8;
        __builtin_prefetch(bytes);
        return {bytes, entry};
    }

    // The 16 pixels of a located tile row, left to right.
    static void cell_pixels(const tile_ref &t, uint16_t out[16]) {
        uint64_t b;
        std::memcpy(&b, t.bytes, 8);
        const uint16_t colour = t.entry & 0x1FF0;
#ifdef __SSE2__
        // Bytes in column order (the middle two of each four swap), each
        // its high nibble first; mirrored, the bytes and nibbles reversed.
        b = (b & 0xFF0000FFFF0000FFull) | (b & 0x0000FF000000FF00ull) << 8 | (b & 0x00FF000000FF0000ull) >> 8;
        const bool mirrored = (t.entry & 0x4000) != 0;
        if (mirrored) b = __builtin_bswap64(b);
        const __m128i bytes = _mm_cvtsi64_si128(int64_t(b));
        const __m128i low = _mm_set1_epi8(15);
        const __m128i hi = _mm_and_si128(_mm_srli_epi16(bytes, 4), low), lo = _mm_and_si128(bytes, low);
        const __m128i pens = mirrored ? _mm_unpacklo_epi8(lo, hi) : _mm_unpacklo_epi8(hi, lo);
        const __m128i zero = _mm_setzero_si128(), c = _mm_set1_epi16(int16_t(colour));
        const __m128i left = _mm_unpacklo_epi8(pens, zero), right = _mm_unpackhi_epi8(pens, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                         _mm_andnot_si128(_mm_cmpeq_epi16(left, zero), _mm_or_si128(left, c)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8),
                         _mm_andnot_si128(_mm_cmpeq_epi16(right, zero), _mm_or_si128(right, c)));
#else
        uint16_t pens[16];
        for (int c = 0; c < 16; c++) pens[c] = uint16_t((b >> (8 * byte_of_column[c] + ((c & 1) ? 0 : 4))) & 15);
        if (t.entry & 0x4000) {
            for (int c = 0; c < 16; c++) out[c] = pens[15 - c] ? uint16_t(colour | pens[15 - c]) : 0;
        } else {
            for (int c = 0; c < 16; c++) out[c] = pens[c] ? uint16_t(colour | pens[c]) : 0;
        }
#endif
    }

    // n pixels from plane column x on (x + 1, x + 2, ... or, with dir -1,
    // x - 1, x - 2, ...; all modulo 1024), a whole tile row at a time.
    void span(uint32_t x, int32_t dir, uint16_t *out, int32_t n) const {
        // Pieces of at most 16 pixels, one per cell: at most 28 of 416 pixels.
        struct piece {
            tile_ref tile;
            int32_t from, count;
        } pieces[VIDEO_STRIDE / 16 + 3];
        int pieces_used = 0;
        for (int32_t left = n; left > 0;) {
            x &= 0x3FF;
            const int32_t c = int32_t(x & 15);
            const int32_t k = std::min(left, dir > 0 ? 16 - c : c + 1);
            pieces[pieces_used++] = {locate(x >> 4), c, k};
            left -= k;
            x = dir > 0 ? x + uint32_t(k) : x - uint32_t(k);
        }
        uint16_t cell[16];
        for (int i = 0; i < pieces_used; i++) {
            const piece &p = pieces[i];
            if (dir > 0 && p.count == 16) {
                cell_pixels(p.tile, out);  // a whole cell in order: straight into the row
                out += 16;
                continue;
            }
            cell_pixels(p.tile, cell);
            if (dir > 0) {
                std::memcpy(out, cell + p.from, size_t(p.count) * 2);
            } else {
                for (int32_t j = 0; j < p.count; j++) out[j] = cell[p.from - j];
            }
            out += p.count;
        }
    }

    // Decodes the cells[0..count) (distinct cell columns) of this row into
    // plane (1024 pixels, indexed by plane column).
    void decode_cells(const uint8_t *cells, int count, uint16_t *plane) const {
        tile_ref tiles_of[64];
        for (int i = 0; i < count; i++) tiles_of[i] = locate(cells[i]);
        for (int i = 0; i < count; i++) cell_pixels(tiles_of[i], plane + 16 * cells[i]);
    }
};

struct layer_flips {
    bool x, y;
};

layer_flips flips_of(int layer) {
    const uint16_t vc = video_reg(0x00);
    const bool screen = (vc >> 9) & 1, own = (vc >> layer) & 1, horizontal_only = (vc >> 8) & 1;
    return {screen != own, screen != (own && !horizontal_only)};
}

int clip_layer(int layer) {
    const uint16_t lc = video_reg(0x02);
    return find_clip_runs((lc >> (layer + 11)) & 1, (lc >> (layer + 6)) & 1, (video_reg(0x06) >> (4 * layer)) & 15);
}

}  // namespace

uint32_t pages_of(int layer, uint8_t pages[4]) {
    const uint16_t lo = video_reg(0x40 + 4 * layer), hi = video_reg(0x42 + 4 * layer);
    pages[0] = lo & 0x7F;
    pages[1] = (lo >> 8) & 0x7F;
    pages[2] = hi & 0x7F;
    pages[3] = (hi >> 8) & 0x7F;
    return ((video_reg(0x00) >> 10) & 1) | (mox_board.io_port7_output & 1) << 1;
}

void draw_zoomed(int layer) {
    uint8_t pages[4];
    const uint32_t bank = pages_of(layer, pages);
    const int state = clip_layer(layer);
    const uint16_t vc = video_reg(0x00);
    const unsigned scroll = 0x10 + 8 * layer;

    const uint32_t zoom_x = video_reg(0x50 + 4 * layer) & 0xFFF;
    const uint32_t zoom_y = (vc & 0x4000) ? video_reg(0x52 + 4 * layer) & 0xFFF : zoom_x;
    uint32_t step_x = 0x20000000u / std::max(zoom_x, 128u);
    uint32_t step_y = 0x20000000u / std::max(zoom_y, 128u);

    const uint32_t start_x = uint32_t(video_reg(scroll) >> 8) << 12 | uint32_t(video_reg(scroll + 2) & 0x3FF) << 20;
    const uint32_t start_y = uint32_t((video_reg(scroll + 4) >> 8) & 0xFE) << 12 | uint32_t(video_reg(scroll + 6) & 0x1FF) << 20;
    const int32_t centre_x = sign_extend(video_reg(0x30 + 4 * layer), zoom_x == 0x200 ? 9 : 10);
    const int32_t centre_y = sign_extend(video_reg(0x32 + 4 * layer), zoom_y == 0x200 ? 9 : 10);

    uint32_t y0 = start_y + uint32_t(video.top - centre_y) * step_y;
    uint32_t x0 = start_x + uint32_t(video.left - centre_x) * step_x;
    const layer_flips f = flips_of(layer);
    if (f.y) {
        y0 += uint32_t(video.bottom - 2 * video.top) * step_y;
        step_y = 0u - step_y;
    }
    if (f.x) {
        x0 += uint32_t(video.right - 2 * video.left) * step_x;
        step_x = 0u - step_x;
    }

    // One source pixel per picture pixel: whole tile rows at a time.
    // Otherwise each column's plane column is the same on every row.
    const bool unzoomed = step_x == (1u << 20) || step_x == 0u - (1u << 20);
    uint16_t columns[VIDEO_STRIDE];
    uint16_t plane[1024];
    uint8_t cells[64];  // the distinct cell columns they fall in
    int cell_count = 0;
    if (!unzoomed) {
        uint32_t x = x0;
        uint64_t seen = 0;
        // Runs may reach past the window's right edge, up to the last column.
        for (int32_t c = video.left; c < VIDEO_STRIDE; c++, x += step_x) {
            columns[c] = uint16_t((x >> 20) & 0x3FF);
            const uint32_t cx = columns[c] >> 4u;
            if (((seen >> cx) & 1) == 0) {
                seen |= uint64_t(1) << cx;
                cells[cell_count++] = uint8_t(cx);
            }
        }
    }
    int32_t decoded_line = -1;  // the plane line whose cells plane holds
    draw_rows(layer + 1, state, [&](int32_t r, int32_t from, int32_t to, uint16_t *out) {
        const uint32_t y = y0 + uint32_t(r - video.top) * step_y;
        const int32_t line = int32_t((y >> 20) & 0x1FF);
        const plane_row row(pages, bank, uint32_t(line));
        if (unzoomed) {
            row.span((x0 + uint32_t(from - video.left) * step_x) >> 20, step_x == (1u << 20) ? 1 : -1, out + from,
                     to - from);
            return;
        }
        // The line's cells once for all its runs and for the rows after that
        // show the same line (a layer drawn larger), then each column's pixel.
        if (line != decoded_line) {
            row.decode_cells(cells, cell_count, plane);
            decoded_line = line;
        }
        int32_t c = from;
#ifdef __SSE2__
        for (; c + 8 <= to; c += 8) {
            const uint16_t *at = columns + c;
            __m128i v = _mm_cvtsi32_si128(plane[at[0]]);
            v = _mm_insert_epi16(v, plane[at[1]], 1);
            v = _mm_insert_epi16(v, plane[at[2]], 2);
            v = _mm_insert_epi16(v, plane[at[3]], 3);
            v = _mm_insert_epi16(v, plane[at[4]], 4);
            v = _mm_insert_epi16(v, plane[at[5]], 5);
            v = _mm_insert_epi16(v, plane[at[6]], 6);
            v = _mm_insert_epi16(v, plane[at[7]], 7);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + c), v);
        }
#endif
        for (; c < to; c++) out[c] = plane[columns[c]];
    });
}

void draw_scrolled(int layer) {
    uint8_t pages[4];
    const uint32_t bank = pages_of(layer, pages);
    const int state = clip_layer(layer);
    const uint16_t rsc = video_reg(0x04);
    const bool clip_tables = (rsc >> (layer + 2)) & 1;
    const bool line_scroll = ((rsc >> (layer - 2)) & 1) && !clip_tables;
    const bool line_select = ((rsc >> layer) & 1) && !clip_tables;
    const uint32_t table = uint32_t(rsc >> 10) * 2048 + (layer == 3 ? 512 : 0);
    const unsigned scroll = 0x10 + 8 * layer;
    const layer_flips f = flips_of(layer);
    const int32_t base_x = (f.x ? video.right : video.left) + (video_reg(scroll + 2) & 0x3FF) - (video_reg(0x30 + 4 * layer) & 0x1FF);
    const uint16_t scroll_y = video_reg(scroll + 6);

    draw_rows(layer + 1, state, [&](int32_t r, int32_t from, int32_t to, uint16_t *out) {
        const uint32_t i = uint32_t(f.y ? video.bottom - r : r);
        const int32_t row_x = base_x + (line_scroll ? vram_half_at(table + 2 * i) & 0x3FF : 0);
        const uint32_t y = line_select ? (vram_half_at(table + 1024 + 2 * i) + scroll_y) & 0x1FF : (i + (scroll_y & 0x1FF)) & 0x1FF;
        const plane_row row(pages, bank, y);
        const int32_t dir = f.x ? -1 : 1;
        row.span(uint32_t(row_x + dir * (from - video.left)), dir, out + from, to - from);
    });
}

uint16_t text_pixel(uint32_t line, uint32_t column) {
    const uint16_t tc = video_reg(0x5C);
    const uint32_t map = uint32_t((tc >> 4) & 0x1F) * 4096;
    const uint16_t cell = vram_half_at(map + 2 * (((line >> 3) & 31) << 6 | ((column >> 3) & 63)));
    const uint32_t at = ((uint32_t(tc & 7) << 9 | (cell & 0x1FFu)) * 32 + (line & 7) * 4 + ((column >> 1) & 3)) & 0x1FFFF;
    const uint8_t b = mox_board.video_ram[at];
    const uint32_t pen = (column & 1) ? b & 15 : b >> 4;
    return pen ? uint16_t((cell >> 9) << 4 | pen) : 0;
}

#ifdef __SSE2__
// A text cell's pattern row (its four bytes in order, each its high nibble
// first) as its eight pixels with the cell's colour.
inline __m128i text_cell_pixels(uint32_t row, uint16_t colour) {
    const __m128i bytes = _mm_cvtsi32_si128(int32_t(row));
    const __m128i low = _mm_set1_epi8(15), zero = _mm_setzero_si128();
    const __m128i pens = _mm_unpacklo_epi8(
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), low), _mm_and_si128(bytes, low)), zero);
    return _mm_andnot_si128(_mm_cmpeq_epi16(pens, zero), _mm_or_si128(pens, _mm_set1_epi16(int16_t(colour))));
}
#endif

// The text layer a cell (8 pixels) at a time: the cell and its pattern row
// are read once for all of its pixels.
void draw_text() {
    const bool flip = (video_reg(0x00) & 0x0200) != 0;
    const uint16_t tc = video_reg(0x5C);
    const uint32_t map = uint32_t((tc >> 4) & 0x1F) * 4096;
    const uint32_t patterns = uint32_t(tc & 7) << 9;
    const uint8_t *ram = mox_board.video_ram;
    video_layer &layer = video.layers[SLOT_TEXT];
    for (int32_t r = video.top; r <= video.bottom; r++) {
        uint16_t *out = &layer.pixels[r * VIDEO_STRIDE];
        const uint32_t line = uint32_t(flip ? 255 - r : r);
#ifdef __SSE2__
        // Unflipped, a picture from column 0 whose width is whole cells shows
        // the map row's first cells, one after another in video RAM (at most
        // 52 of its 64).
        if (!flip && video.left == 0 && (video.right + 1) % 8 == 0) {
            const uint8_t *cells = ram + map + ((line >> 3) & 31) * 128;
            for (int32_t x = 0; x <= video.right; x += 8) {
                const uint16_t cell = uint16_t(cells[x / 4] | cells[x / 4 + 1] << 8);
                const uint32_t at = ((patterns | (cell & 0x1FFu)) * 32 + (line & 7) * 4) & 0x1FFFF;
                uint32_t row;
                std::memcpy(&row, ram + at, 4);
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x),
                                 text_cell_pixels(row, uint16_t((cell >> 9) << 4)));
            }
            continue;
        }
#endif
        // Columns x of the picture show text columns x, or 511 - x flipped.
        for (int32_t x = video.left; x <= video.right;) {
            const uint32_t column = uint32_t(flip ? 511 - x : x);
            const uint16_t cell = vram_half_at(map + 2 * (((line >> 3) & 31) << 6 | ((column >> 3) & 63)));
            const uint32_t at = ((patterns | (cell & 0x1FFu)) * 32 + (line & 7) * 4) & 0x1FFFF;
            const uint16_t colour = uint16_t((cell >> 9) << 4);
            // The pattern row's four bytes (a pattern never straddles the
            // end of video RAM: patterns are 32-byte aligned).
            uint32_t row;
            std::memcpy(&row, ram + at, 4);
            uint16_t pixels[8];
#ifdef __SSE2__
            const __m128i cell_pixels = text_cell_pixels(row, colour);
            // A whole cell in order: stored as it is.
            if (!flip && (column & 7) == 0 && x + 8 <= video.right + 1) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), cell_pixels);
                x += 8;
                continue;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels), cell_pixels);
#else
            for (int c = 0; c < 8; c++) {
                const uint32_t pen = (row >> (8 * (c >> 1) + ((c & 1) ? 0 : 4))) & 15;
                pixels[c] = pen ? uint16_t(colour | pen) : 0;
            }
#endif
            // The picture columns of this cell from x on.
            const int32_t c0 = int32_t(column & 7);
            const int32_t k = std::min<int32_t>(flip ? c0 + 1 : 8 - c0, video.right + 1 - x);
            for (int32_t i = 0; i < k; i++) out[x + i] = pixels[flip ? c0 - i : c0 + i];
            x += k;
        }
    }
}

void draw_bitmap() {
    const uint16_t vc = video_reg(0x00), lc = video_reg(0x02);
    const bool eight = (vc & 0x0800) != 0;
    const uint16_t bp = video_reg(0x8C);
    const uint16_t colour = uint16_t((bp << 4) & (eight ? 0xFF00 : 0xFFF0));
    const uint32_t sx = video_reg(0x88) & 0x1FF, sy = video_reg(0x8A) & 0x1FF;
    const int state = find_clip_runs((lc >> 15) & 1, (lc >> 10) & 1, 16);
    const uint8_t *ram = mox_board.video_ram;
    if (eight) {
        draw_rows(SLOT_BITMAP, state, [&](int32_t r, int32_t from, int32_t to, uint16_t *out) {
            const uint8_t *row = ram + (((sy + uint32_t(r)) & 0xFF) << 9);
            for (int32_t c = from; c < to; c++) {
                const uint8_t b = row[(sx + uint32_t(c)) & 0x1FF];
                out[c] = b ? uint16_t(colour | b) : 0;
            }
        });
        return;
    }
    draw_rows(SLOT_BITMAP, state, [&](int32_t r, int32_t from, int32_t to, uint16_t *out) {
        const uint8_t *row = ram + (((sy + uint32_t(r)) & 0x1FF) << 8);
        auto pixel = [&](uint32_t pen) { return pen ? uint16_t(colour | pen) : uint16_t(0); };
        int32_t c = from;
        // A pixel on its own up to an even image column, then whole bytes
        // (two pixels, the left one in the low nibble) up to the wrap.
        while (c < to) {
            const uint32_t x = (sx + uint32_t(c)) & 0x1FF;
            if ((x & 1) || c + 1 == to) {
                out[c++] = pixel((row[x >> 1] >> (4 * (x & 1))) & 15);
                continue;
            }
            const int32_t pairs = std::min<int32_t>((to - c) / 2, int32_t(512 - x) / 2);
            const uint8_t *bytes = row + (x >> 1);
            int32_t i = 0;
#ifdef __SSE2__
            // Eight bytes (sixteen pixels) at a time, each its low nibble first.
            const __m128i low = _mm_set1_epi8(15), zero = _mm_setzero_si128();
            const __m128i c16 = _mm_set1_epi16(int16_t(colour));
            for (; i + 8 <= pairs; i += 8) {
                const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(bytes + i));
                const __m128i pens = _mm_unpacklo_epi8(_mm_and_si128(b, low), _mm_and_si128(_mm_srli_epi16(b, 4), low));
                const __m128i left = _mm_unpacklo_epi8(pens, zero), right = _mm_unpackhi_epi8(pens, zero);
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + c + 2 * i),
                                 _mm_andnot_si128(_mm_cmpeq_epi16(left, zero), _mm_or_si128(left, c16)));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + c + 2 * i + 8),
                                 _mm_andnot_si128(_mm_cmpeq_epi16(right, zero), _mm_or_si128(right, c16)));
            }
#endif
            for (; i < pairs; i++) {
                out[c + 2 * i] = pixel(bytes[i] & 15u);
                out[c + 2 * i + 1] = pixel(bytes[i] >> 4u);
            }
            c += 2 * pairs;
        }
    });
}

void draw_background() {
    const uint16_t bc = video_reg(0x5E);
    const bool flip = (video_reg(0x00) & 0x0200) != 0;
    video_layer &layer = video.layers[SLOT_BACKGROUND];
    for (int32_t r = video.top; r <= video.bottom; r++) {
        const int32_t line = flip ? video.bottom - r : r;
        uint16_t value = bc & 0x1E00;
        if (bc & 0x8000) value = uint16_t(value + ((bc + line) & 0x1FF));
        uint16_t *out = &layer.pixels[r * VIDEO_STRIDE];
        std::fill(out + video.left, out + video.right + 1, value);
    }
}
