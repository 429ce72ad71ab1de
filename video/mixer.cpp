// The layer mixer: per pixel the topmost visible layer, its palette colour
// with colour offsets, blending with the next visible pixel below, clamping
// and packing into the output frame.
#include <algorithm>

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

const uint16_t transparent_row[VIDEO_STRIDE] = {};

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

}  // namespace

void mix(unsigned drawn) {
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

    const uint16_t *rows[8] = {};
    for (int32_t y = video.top; y <= video.bottom; y++) {
        for (int slot = 0; slot <= 5; slot++) {
            const video_layer &l = video.layers[slot];
            rows[slot] = l.row_clear[y] ? transparent_row : &l.pixels[y * VIDEO_STRIDE];
        }
        rows[SLOT_BACKGROUND] = &video.layers[SLOT_BACKGROUND].pixels[y * VIDEO_STRIDE];
        uint32_t *out = &video.frame[y * VIDEO_STRIDE];
        for (int32_t x = video.left; x <= video.right; x++) {
            int top = 0;
            uint32_t value = 0;
            for (; top < s.count; top++) {
                const mix_record &r = s.records[top];
                value = rows[r.id][x] & 0x1FFFu;
                if (value || r.id == SLOT_BACKGROUND) break;
            }
            const mix_record &tr = s.records[top];
            rgb c = s.colour(tr, value);
            if (tr.blend_mask) {
                for (int j = top + 1; j < s.count; j++) {
                    const mix_record &r = s.records[j];
                    const uint32_t v = rows[r.id][x] & 0x1FFFu;
                    if (!v && r.id != SLOT_BACKGROUND) continue;
                    if ((tr.blend_mask >> r.id) & 1) {
                        const rgb lower = s.colour(r, v);
                        c.r = (c.r * (7 - s.weight) + lower.r * (s.weight + 1)) >> 3;
                        c.g = (c.g * (7 - s.weight) + lower.g * (s.weight + 1)) >> 3;
                        c.b = (c.b * (7 - s.weight) + lower.b * (s.weight + 1)) >> 3;
                    }
                    break;
                }
            }
            out[x] = uint32_t(clamp5(c.r)) << 19 | uint32_t(clamp5(c.g)) << 11 | uint32_t(clamp5(c.b)) << 3;
        }
    }
}

uint16_t mox_video_tile_pen_color(int layer, unsigned colour, unsigned pen) {
    const uint16_t lc = mox_board.mixer[17 + (layer & 3)];
    const uint32_t value = (colour & 0x1FF) << 4 | (pen & 15);
    const uint32_t index = (((value >> ((lc >> 8) & 3)) & 0xFFF0) + ((lc >> 4) & 15) * 1024 + (value & 15)) & 0x3FFF;
    return mox_board.palette[index];
}
