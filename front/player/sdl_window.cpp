/*
 * Owns the SDL window, renderer, texture and controllers, all kept in one player_window. Polling
 * events changes the display flags and controller slots, reading the pads takes a snapshot of
 * those slots, and presenting draws a frame under the current flags. Presenting also keeps a copy
 * of what it last drew and skips the work when nothing differs; events that may have damaged the
 * window mark that copy stale.
 */
#include "front/player/sdl_window.h"

#include <cstdlib>
#include <cstring>

#include "front/player/placement.h"

static constexpr size_t PICTURE_PIXELS = 416 * 224;

// A failure returns at once and keeps what was already created, for player_window_close to
// release. The controller slots and the display flags are not set here, so the caller must have
// initialised them.
bool player_window_open(player_window *w) {
    w->window = SDL_CreateWindow("Duskhelm: The Wyrm Returns", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                                 672, SDL_WINDOW_RESIZABLE);
    if (!w->window) return false;
    w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED);
    if (!w->renderer) w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer) return false;
    w->texture = SDL_CreateTexture(w->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 416, 224);
    if (!w->texture) return false;
    // The frame's top bytes are 0: copying without blending keeps it opaque.
    SDL_SetTextureBlendMode(w->texture, SDL_BLENDMODE_NONE);
    SDL_RaiseWindow(w->window);
    SDL_SetWindowInputFocus(w->window);
    player_apply_scale(w);
    SDL_ShowCursor(0);
    // Without room for the copy every picture is presented.
    w->shown = static_cast<uint32_t *>(std::malloc(PICTURE_PIXELS * sizeof(uint32_t)));
    // Forces the first picture out, and keeps player_present from comparing against the still
    // unfilled copy.
    w->shown_stale = true;
    return true;
}

void player_window_close(player_window *w) {
    // A reference to the slot, so that clearing c empties the slot itself.
    for (SDL_GameController *&c : w->controllers) {
        if (c) SDL_GameControllerClose(c);
        c = nullptr;
    }
    // The texture goes before its renderer, because destroying a renderer frees its textures too.
    // Null tests and the clearing below allow a half-opened window and a second close.
    if (w->texture) SDL_DestroyTexture(w->texture);
    if (w->renderer) SDL_DestroyRenderer(w->renderer);
    if (w->window) SDL_DestroyWindow(w->window);
    std::free(w->shown);
    w->shown = nullptr;
    w->texture = nullptr;
    w->renderer = nullptr;
    w->window = nullptr;
}

void player_apply_scale(player_window *w) {
    SDL_SetTextureScaleMode(w->texture, w->smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

static void key_pressed(player_window *w, const SDL_KeyboardEvent &key, bool *stop) {
    // Otherwise holding F11 down would keep switching full screen on and off.
    if (key.repeat) return;
    SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_ESCAPE) {
        *stop = true;
    } else if (sym == SDLK_F11 || (sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT))) {
        w->full_screen = !w->full_screen;
        SDL_SetWindowFullscreen(w->window, w->full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (sym == SDLK_F3) {
        // Changes only the flag; the texture keeps its filter until player_apply_scale runs.
        w->smooth = !w->smooth;
    } else if (sym == SDLK_F4) {
        w->square_pixels = !w->square_pixels;
    }
}

// Takes the first empty slot, so a controller plugged in again fills the lowest gap. With four in
// use a further one is ignored, and a failed open leaves the slot empty.
static void controller_added(player_window *w, int device_index) {
    for (SDL_GameController *&slot : w->controllers) {
        if (!slot) {
            slot = SDL_GameControllerOpen(device_index);
            return;
        }
    }
}

// The removal event carries an instance id, while the added event carries a device index; the two
// numbers are not interchangeable, so each slot is asked for its id.
static void controller_removed(player_window *w, SDL_JoystickID id) {
    for (SDL_GameController *&slot : w->controllers) {
        if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
            SDL_GameControllerClose(slot);
            slot = nullptr;
        }
    }
}

bool player_poll_events(player_window *w) {
    SDL_Event event;
    bool stop = false;
    while (!stop && SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: stop = true; break;
        case SDL_KEYDOWN: key_pressed(w, event.key, &stop); break;
        case SDL_CONTROLLERDEVICEADDED: controller_added(w, event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: controller_removed(w, event.cdevice.which); break;
        case SDL_WINDOWEVENT:
        case SDL_RENDER_TARGETS_RESET:
        // The window may have lost its contents, so the next player_present must draw even an
        // identical frame.
        case SDL_RENDER_DEVICE_RESET: w->shown_stale = true; break;
        default: break;
        }
    }
    return stop;
}

// Which controller button sets which field of a pad.
struct pad_button {
    SDL_GameControllerButton button;
    bool player_pad::*field;
};
// player_read_pads copies each row's button into its field; another plain button needs only a row
// here and a bool in player_pad.
static const pad_button PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, &player_pad::dpad_up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, &player_pad::dpad_down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, &player_pad::dpad_left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &player_pad::dpad_right},
    {SDL_CONTROLLER_BUTTON_A, &player_pad::a},
    {SDL_CONTROLLER_BUTTON_B, &player_pad::b},
    {SDL_CONTROLLER_BUTTON_X, &player_pad::x},
    {SDL_CONTROLLER_BUTTON_START, &player_pad::start},
    {SDL_CONTROLLER_BUTTON_BACK, &player_pad::back},
};

// Reads the state SDL last gathered, which polling events refreshes, so player_poll_events should
// run first in a frame.
void player_read_pads(const player_window *w, player_pad pads[4]) {
    for (int n = 0; n < 4; n++) {
        SDL_GameController *c = w->controllers[n];
        player_pad &pad = pads[n];
        // Clears first, so an empty slot reads as absent with nothing held from an earlier frame.
        pad = player_pad{};
        if (!c) continue;
        pad.present = true;
        for (const pad_button &b : PAD_BUTTONS) pad.*b.field = SDL_GameControllerGetButton(c, b.button) != 0;
        // Sticks and triggers are passed on as SDL's raw axis values, with no dead zone applied
        // here.
        pad.stick_x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        pad.stick_y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        pad.trigger_left = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        pad.trigger_right = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    }
}

void player_present(player_window *w, const uint32_t *frame, int width) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w->window, &ww, &wh);
    // The cheap tests come first: the full pixel comparison runs only when they all hold, and
    // never on a null copy.
    const bool same = w->shown && !w->shown_stale && width == w->shown_width && ww == w->shown_window_w &&
                      wh == w->shown_window_h && w->smooth == w->shown_smooth &&
                      w->square_pixels == w->shown_square_pixels &&
                      std::memcmp(frame, w->shown, PICTURE_PIXELS * sizeof(uint32_t)) == 0;
    if (same) return;
    if (w->shown) {
        std::memcpy(w->shown, frame, PICTURE_PIXELS * sizeof(uint32_t));
        w->shown_width = width;
        w->shown_window_w = ww;
        w->shown_window_h = wh;
        w->shown_smooth = w->smooth;
        w->shown_square_pixels = w->square_pixels;
        w->shown_stale = false;
    }

    // The pitch is in bytes, four a pixel. The whole 416-pixel rows are uploaded whatever width
    // is; the source rectangle then picks the visible part.
    SDL_UpdateTexture(w->texture, nullptr, frame, 416 * 4);
    SDL_Rect source = {0, 0, width, 224};
    player_rect d = player_destination(ww, wh, width, w->square_pixels);
    SDL_Rect destination = {d.x, d.y, d.w, d.h};
    // Black only around the picture, to the edges of the renderer's output:
    // the copy, without blending, covers the rest.
    int ow = ww, oh = wh;
    SDL_GetRendererOutputSize(w->renderer, &ow, &oh);
    // Top, bottom, left, right. A 4:3 picture in 960 x 672 sits at x = 32, 896 wide: the side bars
    // are 32 wide, the right one from 928, and the others have no height and are skipped.
    const SDL_Rect bars[4] = {
        {0, 0, ow, d.y},
        {0, d.y + d.h, ow, oh - d.y - d.h},
        {0, d.y, d.x, d.h},
        {d.x + d.w, d.y, ow - d.x - d.w, d.h},
    };
    SDL_SetRenderDrawColor(w->renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(w->renderer, SDL_BLENDMODE_NONE);
    for (const SDL_Rect &bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(w->renderer, &bar);
    SDL_RenderCopy(w->renderer, w->texture, &source, &destination);
    // SDL does not promise to keep the back buffer after this, which is why the bars are drawn
    // again for every presented picture.
    SDL_RenderPresent(w->renderer);
}
