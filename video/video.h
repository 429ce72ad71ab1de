// The video renderer: the board's video chip and layer mixer as the host
// draws them. It reads video RAM, sprite RAM, the palette, the mixer
// registers and a few other board fields, and writes nothing the game or the
// board can see. Every buffer is a fixed static array; nothing is allocated
// while it runs.
#pragma once

#include <cstdint>

// Installs the renderer over the given tile and sprite ROMs (sizes in bytes)
// and puts mox_video_draw_frame in hook_frame_shown and mox_video_sprites in
// hook_sprites_due. Call it before mox_init, which keeps the hooks.
void mox_video_init(const uint8_t *tiles, uint64_t tile_bytes, const uint8_t *sprites, uint64_t sprite_bytes);

// Draws one picture from the current board state (the vertical-blank hook).
void mox_video_draw_frame();

// The sprite-list step (the sprite hook): erases the buffer on show when asked,
// and when drawing swaps the two buffers and draws the list into the new one.
void mox_video_sprites(bool erase, bool draw);

// The last picture: 224 rows of 416 pixels 0x00RRGGBB, of which the first
// *width (320 or 416) of each row are the picture. width may be null.
inline constexpr int MOX_VIDEO_ROWS = 224;
inline constexpr int MOX_VIDEO_STRIDE = 416;
const uint32_t *mox_video_frame(int32_t *width);

// FNV-1a over the picture: per pixel blue, green, red, rows top to bottom.
uint64_t mox_video_frame_hash();

// When on, every picture drawn from then on is hashed while it is mixed, and
// mox_video_frame_hash returns that hash without reading the picture again
// (the same value). Off after mox_video_init.
void mox_video_hash_pictures(bool on);

// ---- debugging aids, called by neither program

// Palette entry that a pixel of tilemap layer 0-3 with this colour (9 bits)
// and pen (4 bits) gets through the layer's mixer register.
uint16_t mox_video_tile_pen_color(int layer, unsigned colour, unsigned pen);

// Palette entry of a sprite frame pixel through the current grouping.
uint16_t mox_video_sprite_pixel_color(uint16_t pixel);

// When set, every drawn tilemap reports each cell of its distinct pages.
extern void (*mox_video_tile_observer)(int layer, uint32_t code, uint32_t colour);

// When set, every sprite drawn from sprite ROM is reported before it is drawn:
// data word address (bank bits included), source width in words, source
// height, attribute bits 9 (8 bits per pixel) and 8 (no end marker), and the
// value each of the pens 0-15 would write.
extern void (*mox_video_sprite_observer)(uint32_t word_address, uint32_t source_words, uint32_t source_height,
                                         bool eight_bpp, bool no_end_marker, const uint16_t colours[16]);
