// The sprite-list step: the two sprite frame buffers, the list walk in
// sprite RAM and the drawing of one sprite.
#include <algorithm>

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
// Halfword h (0-7) of entry e.
uint16_t entry_half(uint32_t e, int h) { return sprite_ram_half((e & 0x1FFF) * 16 + 2 * uint32_t(h)); }

int32_t s12(uint16_t v) { return sign_extend(v, 12); }

// Left, right, top, bottom.
enum { LEFT, RIGHT, TOP, BOTTOM };

}  // namespace

int draw_sprite(uint32_t entry, int32_t origin_x, int32_t origin_y, const int32_t clip[4], const int32_t exclusion[4]) {
    uint16_t h[8];
    for (int i = 0; i < 8; i++) h[i] = entry_half(entry, i);
    const uint16_t a = h[0];
    const int skip = (a & 0x3000) == 0x3000 ? 2 : 0;
    const bool eight = (a & 0x0200) != 0;
    const int bpp = eight ? 8 : 4;
    const int ppw = 32 / bpp;
    const uint32_t pen_mask = eight ? 255 : 15;
    const uint32_t sw = eight ? h[1] & 0x3F : (h[1] >> 1) & 0x3F;
    const uint32_t sh = h[1] >> 8;
    const int32_t dh = h[2] & 0x3FF, dw = h[3] & 0x3FF;
    if (sw == 0 || sh == 0 || dh == 0 || dw == 0) return skip;

    const uint16_t colour = uint16_t(0x8000 | (h[7] & (eight ? 0x7F00 : 0x7FF0)));
    const uint32_t marker = (a & 0x0100) ? 0 : pen_mask;
    const uint8_t *latched = mox_board.sprite_latched;
    const bool shadow = (a & 0x0800) && (latched[5] & 1);
    const bool with_table = (a & 0x2000) != 0;
    uint16_t table[16] = {};
    uint16_t tm = 0;
    if (with_table) {
        const uint32_t first = (a & 0x1000) ? entry + 1 : h[7] & 0x1FFF;
        for (uint32_t k = 0; k < 16; k++) {
            table[k] = uint16_t((sprite_ram_half((first & 0x1FFF) * 16 + 2 * k) & (eight ? 0xFFF0 : 0xFFFF)) |
                                (latched[5] & 1) << 15);
        }
        tm = transparent_bits[(latched[4] & 3) * 4 + (latched[5] & 3)];
        if (eight) tm &= 0xFFF0;
    }
    const uint32_t d = uint32_t(h[2] >> 12) << 16 | h[6];
    const uint32_t bank = (((h[3] >> 14) & 1) * 2 + ((h[3] >> 11) & 1)) % std::max(video.sprite_banks, 1u);
    const bool from_ram = (a & 0x0400) != 0;

    if (mox_video_sprite_observer && !from_ram) {
        uint16_t pens[16];
        for (uint32_t k = 0; k < 16; k++) pens[k] = with_table ? table[k] : uint16_t(colour | k);
        mox_video_sprite_observer(bank << 20 | d, sw, sh, eight, (a & 0x0100) != 0, pens);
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
    const int32_t x_step = int32_t((uint32_t(ppw) * sw * 65536) / uint32_t(dw));
    const int32_t y_step = int32_t((sh * 65536) / uint32_t(dh));

    const bool mirror_x = (a & 0x40) != 0;
    const int32_t dir = mirror_x ? -1 : 1;
    const int32_t start = mirror_x ? x + dw - 1 : x;
    const int32_t end = mirror_x ? std::max(x - 1, clip[LEFT] - 1) : std::min(x + dw, clip[RIGHT] + 1);
    if (mirror_x ? start <= end : start >= end) return skip;

    // Drawn column j (counted from start) shows source pixel j * x_step >> 16
    // and drawn row i source line i * y_step >> 16: the same pixels as
    // stepping a sum by x_step per column and 0x10000 per source pixel, but
    // only the columns and rows inside the clip rectangle are visited.
    const int32_t columns = (end - start) * dir;
    int32_t j_first, j_last;  // drawn columns inside the clip rectangle
    if (mirror_x) {
        j_first = std::max(0, start - clip[RIGHT]);
        j_last = std::min(columns - 1, start - clip[LEFT]);
    } else {
        j_first = std::max(0, clip[LEFT] - start);
        j_last = std::min(columns - 1, clip[RIGHT] - start);
    }
    if (j_first > j_last) return skip;

    const int shift = eight ? 2 : 3;  // source pixel -> word
    const uint32_t pos_mask = uint32_t(ppw - 1);
    // A bank that lies wholly inside the ROM needs no reduction per word.
    const bool whole_bank = uint64_t(bank + 1) << 20 <= video.sprite_words;
    auto fetch = [&](uint32_t w) -> uint32_t {
        if (from_ram) {
            const uint8_t *p = &mox_board.sprite_ram[(w & 0x7FFF) * 4];
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        }
        uint32_t index = (w & 0xFFFFF) | bank << 20;
        if (!whole_bank) index %= video.sprite_words;
        const uint8_t *p = video.sprites + size_t(index) * 4;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };

    uint16_t *buffer = video.sprite_buffers[video.sprite_shown ^ 1];
    const bool mirror_y = (a & 0x80) != 0;
    const uint64_t q_end = (uint64_t(j_last) * uint32_t(x_step) >> 16) + 1;  // source pixels the row can reach
    for (int32_t i = 0; i < dh; i++) {
        const int32_t row = mirror_y ? y + dh - 1 - i : y + i;
        if (row < clip[TOP] || row > clip[BOTTOM]) continue;
        const uint32_t line = d + uint32_t((uint64_t(i) * uint32_t(y_step)) >> 16) * sw;
        // A word whose last pixel is the end marker ends the line after it.
        uint64_t q_limit = q_end;
        if (marker) {
            for (uint32_t w = 0; (uint64_t(w) << shift) < q_end; w++) {
                if ((fetch(line + w) & pen_mask) == pen_mask) {
                    q_limit = std::min<uint64_t>(q_limit, uint64_t(w + 1) << shift);
                    break;
                }
            }
        }
        const bool banded = exclusion[TOP] <= row && row <= exclusion[BOTTOM];
        uint16_t *out = &buffer[row * VIDEO_STRIDE];
        uint32_t word_index = ~0u, word = 0;
        for (int32_t j = j_first; j <= j_last; j++) {
            const uint64_t q = uint64_t(j) * uint32_t(x_step) >> 16;
            if (q >= q_limit) break;
            const int32_t col = start + dir * j;
            if (banded && exclusion[LEFT] <= col && col <= exclusion[RIGHT]) continue;
            if (uint32_t(q >> shift) != word_index) {
                word_index = uint32_t(q >> shift);
                word = fetch(line + word_index);
            }
            const uint32_t pos = uint32_t(q) & pos_mask;
            const uint32_t p = (word >> (32 - bpp * (pos + 1))) & pen_mask;
            if (p == ((pos == 0 || pos == pos_mask) ? marker : 0)) continue;
            uint16_t value;
            if (with_table) {
                value = eight ? uint16_t(table[p >> 4] | (p & 15)) : table[p];
                if ((value & tm) == tm) continue;
            } else {
                if (p == 0) continue;
                value = uint16_t(colour | p);
            }
            out[col] = shadow ? uint16_t(out[col] & 0x7FFF) : value;
        }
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
