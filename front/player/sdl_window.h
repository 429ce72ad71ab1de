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
// F3 scaling, F4 placement, key repeats ignored) and controllers coming and
// going. Returns true at a quit event or Escape (the run must stop), with
// the events after it left queued.
bool player_poll_events(player_window *w);

// Reads the controllers of the four slots.
void player_read_pads(const player_window *w, player_pad pads[4]);

// Uploads the 416 x 224 frame and shows its left `width` columns, placed
// as square_pixels asks.
void player_present(player_window *w, const uint32_t *frame, int width);
