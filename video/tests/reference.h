// A deliberately naive model of the video chip, written pixel by pixel from
// the chip's description: no run lists, no row flags, no caches. The tests
// compare the renderer with it over random board states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reference {

struct roms {
    const uint8_t *tiles;
    size_t tile_bytes;
    const uint8_t *sprites;
    size_t sprite_bytes;
};

// Width of the picture the registers ask for (320 or 416).
int picture_width();

// Value of layer slot 0-5 or 7 at picture column x and row y after clipping
// (0 = transparent); hidden layers are not considered here.
uint16_t layer_pixel(const roms &r, int slot, int x, int y);

// Whether a slot 0-5 is drawn in this picture (hide bits).
bool layer_drawn(int slot);

// The whole picture, 224 rows of 416 entries (only the picture width is
// written). sprite_frame is the sprite frame buffer on show (224 x 416), or
// null for none.
void picture(const roms &r, const uint16_t *sprite_frame, std::vector<uint32_t> &out);

// The two sprite frame buffers as the sprite-list steps leave them.
struct sprite_frames {
    std::vector<uint16_t> buffers[2] = {std::vector<uint16_t>(224 * 416, 0), std::vector<uint16_t>(224 * 416, 0)};
    int shown = 0;
    const uint16_t *on_show() const { return buffers[shown].data(); }
};

// One sprite-list step over the board's sprite RAM and latched registers.
void sprite_step(const roms &r, sprite_frames &frames, bool erase, bool draw);

}  // namespace reference
