// The sprite-list step: the two sprite frame buffers.
#include <algorithm>

#include "video/video_state.h"

void mox_video_sprites(bool erase, bool draw) {
    if (erase) std::fill(video.sprite_buffers[video.sprite_shown], video.sprite_buffers[video.sprite_shown] + VIDEO_PIXELS, 0xFFFF);
    if (!draw) return;
    video.sprite_shown ^= 1;
}

uint16_t mox_video_sprite_pixel_color(uint16_t pixel) { return 0; }
