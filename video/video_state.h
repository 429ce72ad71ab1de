// The renderer's one state record and its internal steps, shared by the
// renderer's own files and its tests.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "video/video.h"

inline constexpr int VIDEO_ROWS = MOX_VIDEO_ROWS;
inline constexpr int VIDEO_STRIDE = MOX_VIDEO_STRIDE;
inline constexpr int VIDEO_PIXELS = VIDEO_ROWS * VIDEO_STRIDE;

// Layer slots; the mixer uses 6 for the sprites.
enum : int { SLOT_TEXT = 0, SLOT_TILEMAP0 = 1, SLOT_BITMAP = 5, SLOT_SPRITES = 6, SLOT_BACKGROUND = 7 };

struct video_layer {
    uint16_t pixels[VIDEO_PIXELS];  // 0 transparent, else colour bits | pen
    uint8_t row_clear[VIDEO_ROWS];  // 1: the row is transparent across the window
};

struct video_state {
    const uint8_t *tiles;
    uint32_t tile_count;    // 16 x 16 tiles of 128 bytes
    const uint8_t *sprites; // read as big-endian 32-bit words
    uint32_t sprite_words;
    uint32_t sprite_banks;  // 4 MB banks
    int32_t left, right, top, bottom;  // the picture window, inclusive
    video_layer layers[8];
    uint16_t sprite_buffers[2][VIDEO_PIXELS];
    int32_t sprite_shown;
    uint32_t frame[VIDEO_PIXELS];
    uint8_t clip_row[256];
    int32_t black_width;   // the first columns of every row of frame known to be 0
    bool hash_pictures;    // hash every picture as it is drawn
    bool picture_hashed;   // picture_hash is the hash of frame
    uint64_t picture_hash;
    int16_t clip_runs[256][16];
};

extern video_state video;

// ---- register access

// Video register at this offset from guest 0x31FF00 (16-bit little-endian).
inline uint16_t video_reg(unsigned offset) {
    const uint8_t *p = &mox_board.video_ram[0x1FF00 + (offset & 0xFE)];
    return uint16_t(p[0] | p[1] << 8);
}
// Video RAM halfword by halfword index.
inline uint16_t vram_half(uint32_t index) {
    const uint8_t *p = &mox_board.video_ram[(index & 0xFFFF) * 2];
    return uint16_t(p[0] | p[1] << 8);
}
// Video RAM halfword at a byte offset (rounded down to even).
inline uint16_t vram_half_at(uint32_t byte) { return vram_half((byte & 0x1FFFF) >> 1); }

inline int32_t sign_extend(uint32_t value, int bits) {
    const uint32_t m = 1u << (bits - 1);
    value &= (1u << bits) - 1;
    return int32_t(value ^ m) - int32_t(m);
}

// ---- layers
uint32_t pages_of(int layer, uint8_t pages[4]);
void draw_zoomed(int layer);
void draw_scrolled(int layer);
uint16_t text_pixel(uint32_t line, uint32_t column);
void draw_text();
void draw_bitmap();
void draw_background();

// ---- clip windows
int find_clip_runs(int enable, int mode, unsigned select);

// ---- sprites
int draw_sprite(uint32_t entry, int32_t origin_x, int32_t origin_y, const int32_t clip[4], const int32_t exclusion[4]);

// ---- mixer
void mix(unsigned drawn);

// FNV-1a over one output pixel: blue, green, red.
inline uint64_t hash_pixel(uint64_t h, uint32_t p) {
    h = (h ^ (p & 0xFF)) * FNV_PRIME;
    h = (h ^ ((p >> 8) & 0xFF)) * FNV_PRIME;
    return (h ^ ((p >> 16) & 0xFF)) * FNV_PRIME;
}
