// The layer mixer: per pixel the topmost visible layer or sprite, its palette
// colour with colour offsets, blending with the next visible pixel below,
// shadow, clamping and packing into the output frame.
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
    mix_record lists[16][9];  // per sprite group: the records with the group's sprite record in place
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

    const uint16_t sc = m[38];
    const grouping gr = groupings[sc & 15];
    const bool shadows_on = (sc & 4) != 0;
    const uint8_t sprite_offsets = offset_set_of((os >> 6) & 1, all, (sc >> 15) & 1);
    for (unsigned k = 0; k <= gr.mask; k++) {
        const mix_record sprite = sprite_record(k, sc, sprite_offsets);
        int n = 0;
        bool placed = false;
        for (int i = 0; i < s.count; i++) {
            if (!placed && s.records[i].key < sprite.key) {
                s.lists[k][n++] = sprite;
                placed = true;
            }
            s.lists[k][n++] = s.records[i];
        }
        if (!placed) s.lists[k][n++] = sprite;
    }
    const int list_length = s.count + 1;
    const uint32_t colour_mask = ((1u << gr.shift) - 1) & 0x3FFF;
    const uint32_t shadow_pen = ((1u << gr.shift) - 1) & 0x3FFE;
    const uint8_t sprite_flip = mox_board.sprite_latched[2];

    const uint16_t *rows[8] = {};
    for (int32_t y = video.top; y <= video.bottom; y++) {
        for (int slot = 0; slot <= 5; slot++) {
            const video_layer &l = video.layers[slot];
            rows[slot] = l.row_clear[y] ? transparent_row : &l.pixels[y * VIDEO_STRIDE];
        }
        rows[SLOT_BACKGROUND] = &video.layers[SLOT_BACKGROUND].pixels[y * VIDEO_STRIDE];
        const int32_t sprite_row = (sprite_flip & 2) ? video.bottom - (y - video.top) : y;
        const uint16_t *sprite_pixels = &video.sprite_buffers[video.sprite_shown][sprite_row * VIDEO_STRIDE];
        uint32_t *out = &video.frame[y * VIDEO_STRIDE];
        for (int32_t x = video.left; x <= video.right; x++) {
            const uint32_t g = sprite_pixels[(sprite_flip & 1) ? video.right - (x - video.left) : x];
            const unsigned k = (g >> gr.shift) & gr.mask;
            const uint32_t h = g & colour_mask;
            const bool empty = (g & 0x7FFF) == 0x7FFF;
            const bool shadow_only = !empty && (h & 0x7FFE) == shadow_pen;
            const bool sprite_shadow = shadows_on && !(g & 0x8000);
            const mix_record *list = s.lists[k];
            bool shadow = false;
            // At the sprites' place in the order: an empty pixel or a shadow
            // pen lets the walk go on, a plain pixel stops it; each sets the shadow.
            auto sprite_stops = [&] {
                shadow = shadow_only || sprite_shadow;
                return !empty && !shadow_only;
            };

            int top = 0;
            uint32_t value = 0;
            for (; top < list_length; top++) {
                const mix_record &r = list[top];
                if (r.id == SLOT_SPRITES) {
                    if (!sprite_stops()) continue;
                    value = h;
                    break;
                }
                value = rows[r.id][x] & 0x1FFFu;
                if (value || r.id == SLOT_BACKGROUND) break;
            }
            const mix_record &tr = list[top];
            rgb c = s.colour(tr, value);
            if (tr.blend_mask) {
                for (int j = top + 1; j < list_length; j++) {
                    const mix_record &r = list[j];
                    uint32_t v;
                    bool blend;
                    if (r.id == SLOT_SPRITES) {
                        if (!sprite_stops()) continue;
                        v = h;
                        blend = (tr.blend_mask >> 6) & 1 && (tr.group_mask >> k) & 1;
                    } else {
                        v = rows[r.id][x] & 0x1FFFu;
                        if (!v && r.id != SLOT_BACKGROUND) continue;
                        blend = (tr.blend_mask >> r.id) & 1;
                    }
                    if (blend) {
                        const rgb lower = s.colour(r, v);
                        c.r = (c.r * (7 - s.weight) + lower.r * (s.weight + 1)) >> 3;
                        c.g = (c.g * (7 - s.weight) + lower.g * (s.weight + 1)) >> 3;
                        c.b = (c.b * (7 - s.weight) + lower.b * (s.weight + 1)) >> 3;
                    }
                    break;
                }
            }
            if (shadow) {
                c.r >>= 1;
                c.g >>= 1;
                c.b >>= 1;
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

uint16_t mox_video_sprite_pixel_color(uint16_t pixel) {
    const uint16_t sc = mox_board.mixer[38];
    const grouping &gr = groupings[sc & 15];
    const mix_record r = sprite_record((pixel >> gr.shift) & gr.mask, sc, 2);
    const uint32_t h = pixel & ((1u << gr.shift) - 1) & 0x3FFF;
    return mox_board.palette[(((h >> r.colour_shift) & 0xFFF0) + r.palette_base + (h & 15)) & 0x3FFF];
}
