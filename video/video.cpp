// The renderer's state, start-up, one picture, and the read-out calls.
#include <cstring>

#include "video/video_state.h"

video_state video;

void (*mox_video_tile_observer)(int layer, uint32_t code, uint32_t colour);
void (*mox_video_sprite_observer)(uint32_t word_address, uint32_t source_words, uint32_t source_height,
                                  bool eight_bpp, bool no_end_marker, const uint16_t colours[16]);

namespace {

// Stand-ins for a ROM too small to hold one tile or one word, so every lookup
// still has something to reduce modulo.
const uint8_t blank_tile[128] = {};
const uint8_t blank_word[4] = {};

// Reports every cell of the layer's distinct pages to the tile observer.
void observe_tilemap(int layer) {
    uint8_t pages[4];
    const uint32_t bank = pages_of(layer, pages);
    for (int i = 0; i < 4; i++) {
        bool seen = false;
        for (int j = 0; j < i; j++) seen = seen || pages[j] == pages[i];
        if (seen) continue;
        for (uint32_t c = 0; c < 512; c++) {
            const uint16_t cell = vram_half(uint32_t(pages[i]) << 9 | c);
            mox_video_tile_observer(layer, (cell & 0x1FFFu) | bank << 13, (cell >> 4) & 0x1FF);
        }
    }
}

// The hash of a black picture of this width, worked out once per width.
uint64_t black_picture_hash(int32_t width) {
    static uint64_t hashes[VIDEO_STRIDE + 1];
    static bool known[VIDEO_STRIDE + 1];
    if (!known[width]) {
        uint64_t h = FNV_OFFSET_BASIS;
        for (int i = 0; i < VIDEO_ROWS * width; i++) h = hash_pixel(h, 0);
        hashes[width] = h;
        known[width] = true;
    }
    return hashes[width];
}

}  // namespace

void mox_video_init(const uint8_t *tiles, uint64_t tile_bytes, const uint8_t *sprites, uint64_t sprite_bytes) {
    std::memset(&video, 0, sizeof video);
    video.tiles = tiles;
    video.tile_count = uint32_t(tile_bytes >> 7);
    if (!tiles || video.tile_count == 0) {
        video.tiles = blank_tile;
        video.tile_count = 1;
    }
    video.sprites = sprites;
    video.sprite_words = uint32_t(sprite_bytes >> 2);
    if (!sprites || video.sprite_words == 0) {
        video.sprites = blank_word;
        video.sprite_words = 1;
    }
    video.sprite_banks = video.sprite_words >> 20;
    video.right = 319;
    video.bottom = 223;
    mox_board.hooks.hook_frame_shown = mox_video_draw_frame;
    mox_board.hooks.hook_sprites_due = mox_video_sprites;
}

void mox_video_draw_frame() {
    const uint16_t vc = video_reg(0x00);
    video.left = 0;
    video.right = (vc & 0x8000) ? 415 : 319;
    video.top = 0;
    video.bottom = 223;
    video.picture_hashed = false;
    if ((mox_board.io_control & 2) == 0) {
        // The picture of an earlier frame that was off as wide or wider is
        // still there; its hash is that of zeros of this width.
        if (video.black_width < video.right + 1) {
            for (int r = 0; r < VIDEO_ROWS; r++) {
                std::memset(&video.frame[r * VIDEO_STRIDE], 0, size_t(video.right + 1) * 4);
            }
            video.black_width = video.right + 1;
        }
        video.picture_hash = black_picture_hash(video.right + 1);
        video.picture_hashed = true;
        return;
    }
    unsigned drawn = 0;
    const uint16_t lc = video_reg(0x02), ld = video_reg(0x8E);
    for (int n = 0; n < 4; n++) {
        if ((lc >> n) & 1 || (ld >> (n + 1)) & 1) continue;
        if (n == 2 && (vc & 0x1000)) continue;
        if (n == 3 && (vc & 0x2000)) continue;
        if (n < 2) {
            draw_zoomed(n);
        } else {
            draw_scrolled(n);
        }
        if (mox_video_tile_observer) observe_tilemap(n);
        drawn |= 2u << n;
    }
    if (!(lc & 0x10) && !(ld & 1)) {
        draw_text();
        drawn |= 1;
    }
    if (!(lc & 0x20) && !(ld & 0x20)) {
        draw_bitmap();
        drawn |= 32;
    }
    draw_background();
    mix(drawn);
}

const uint32_t *mox_video_frame(int32_t *width) {
    if (width) *width = video.right + 1;
    return video.frame;
}

void mox_video_hash_pictures(bool on) { video.hash_pictures = on; }

uint64_t mox_video_frame_hash() {
    if (video.picture_hashed) return video.picture_hash;
    uint64_t h = FNV_OFFSET_BASIS;
    for (int r = 0; r < VIDEO_ROWS; r++) {
        const uint32_t *row = &video.frame[r * VIDEO_STRIDE];
        for (int32_t x = 0; x <= video.right; x++) h = hash_pixel(h, row[x]);
    }
    return h;
}
