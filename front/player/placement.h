// Where the picture goes in the window.
#pragma once

struct player_rect {
    int x, y, w, h;
};

// Destination of a picture_w x 224 picture in a window_w x window_h window:
// with square pixels the largest whole-picture scale, centred; otherwise a
// 4:3 frame as wide or as high as the window allows, centred.
player_rect player_destination(int window_w, int window_h, int picture_w, bool square_pixels);
