/*
 * Fits the picture into the window by one of two rules and halves the leftover space on each axis
 * for the margins.
 */
#include "front/player/placement.h"

player_rect player_destination(int window_w, int window_h, int picture_w, bool square_pixels) {
    player_rect r;
    if (square_pixels) {
        double sx = static_cast<double>(window_w) / picture_w;
        double sy = window_h / 224.0;
        // The smaller scale fits both ways: 416 wide in 960 x 672 gives 960 x 517.
        double scale = sx < sy ? sx : sy;
        r.w = static_cast<int>(picture_w * scale + 0.5);
        r.h = static_cast<int>(224 * scale + 0.5);
        r.x = (window_w - r.w) / 2;
        r.y = (window_h - r.h) / 2;
        return r;
    }
    // 960 x 672 would need 720 lines, so the height rules: 896 x 672 at x = 32.
    int h = window_w * 3 / 4;
    if (h > window_h) {
        r.h = window_h;
        r.w = window_h * 4 / 3;
        r.x = (window_w - r.w) / 2;
        r.y = 0;
    } else {
        r.w = window_w;
        r.h = h;
        r.x = 0;
        r.y = (window_h - h) / 2;
    }
    return r;
}
