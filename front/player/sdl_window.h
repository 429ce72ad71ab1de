// The window side of dhm_player: events, controllers and presenting the picture.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "front/player/input_map.h"

struct player_window {
    SDL_Window *window;
    SDL_Renderer *renderer;
    SDL_Texture *texture;                  // 416 x 224 ARGB8888, streaming
    SDL_GameController *controllers[4];    // slot n drives player n + 1
    uint8_t smooth;                        // scaling: 1 linear, 0 nearest
    uint8_t square_pixels;                 // 1 square pixels, 0 a 4:3 frame
    uint8_t full_screen;                   // desktop full screen
    // What the window shows now, so that an unchanged picture is not
    // presented again: the picture last presented (416 x 224, null: always
    // present), its width, placement, scaling and window size, and whether
    // the window may have lost it since (a window or renderer event).
    uint32_t *shown;
    int shown_width, shown_window_w, shown_window_h;
    uint8_t shown_smooth, shown_square_pixels;
    bool shown_stale;
};

// Creates the resizable window, a renderer (accelerated, else software) and
// the streaming texture, raises and focuses the window, applies `smooth`
// and hides the mouse pointer. False on failure (SDL_GetError tells why).
bool player_window_open(player_window *w);

// Closes the controllers and destroys texture, renderer and window.
void player_window_close(player_window *w);

// Applies `smooth` to the texture: linear when 1, nearest when 0.
void player_apply_scale(player_window *w);

// Handles every pending event: window keys (F11 or Alt+Return full screen,
// F3 scaling, F4 placement, key repeats ignored), controllers coming and
// going, and window and renderer events (the picture is presented again at
// the next frame). Returns true at a quit event or Escape (the run must stop), with
// the events after it left queued.
bool player_poll_events(player_window *w);

// Reads the controllers of the four slots.
void player_read_pads(const player_window *w, player_pad pads[4]);

// Uploads the 416 x 224 frame and shows its left `width` columns, placed
// as square_pixels asks, on black bars. Does nothing when the window shows
// exactly that already: the same pixels, width, placement, scaling and
// window size, and no window event since.
void player_present(player_window *w, const uint32_t *frame, int width);
