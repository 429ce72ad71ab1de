// The window side under SDL's dummy video driver: opening, presenting,
// window keys and virtual game controllers.
#include "front/player/sdl_window.h"

#include <gtest/gtest.h>

#include "front/player/tests/dummy_window.h"

#include <vector>

namespace {

class PlayerWindow : public DummyWindowTest {
  protected:
    // Only queues the event; it takes effect at the next player_poll_events().
    static void push_key(SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // SDL detaches a virtual joystick by device index, and indices shift as devices come and go,
    // so the index is looked up from the lasting instance ID.
    static void detach_pad(SDL_GameController *c) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        for (int i = 0; i < SDL_NumJoysticks(); i++)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    // Reads one pixel back from the renderer in window coordinates. The top byte is masked off, so
    // colours compare as plain RGB.
    uint32_t pixel(int x, int y) {
        uint32_t p = 0;
        SDL_Rect r = {x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(w.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0) << SDL_GetError();
        return p & 0xFFFFFF;
    }

};

TEST_F(PlayerWindow, PresentsTheOpaquePictureWhereThePlacementSays) {
    // Red picture columns 0-319, green 320-415; the top bytes are 0 as the
    // renderer leaves them.
    std::vector<uint32_t> frame(416 * 224);
    // With alpha 0 in every pixel, a blended copy would leave the background showing; the colours
    // expected below prove that alpha is ignored.
    for (int y = 0; y < 224; y++)
        for (int x = 0; x < 416; x++) frame[y * 416 + x] = x < 320 ? 0x00FF0000 : 0x0000FF00;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    ASSERT_EQ(ww, 960);
    ASSERT_EQ(wh, 672);

    // 4:3, 320 wide: 896 x 672 at x 32; the green columns are not shown.
    player_present(&w, frame.data(), 320);
    // 672 * 4 / 3 = 896 and (960 - 896) / 2 = 32, so the picture covers columns 32 to 927; the
    // samples lie just inside and outside both edges.
    EXPECT_EQ(pixel(31, 300), 0u);
    EXPECT_EQ(pixel(33, 300), 0xFF0000u);
    EXPECT_EQ(pixel(926, 300), 0xFF0000u);
    EXPECT_EQ(pixel(929, 300), 0u);

    // The next frame 416 wide: same rectangle, the green columns at its right.
    player_present(&w, frame.data(), 416);
    EXPECT_EQ(pixel(33, 300), 0xFF0000u);
    // Green starts at 320/416 of the 896 columns, near x 721.
    EXPECT_EQ(pixel(920, 300), 0x00FF00u);

    // Square pixels, 416 wide: 960 x 517 at y 77.
    w.square_pixels = 1;
    player_present(&w, frame.data(), 416);
    // 960 * 224 / 416 is about 517, and half of the 155 rows left over is 77, so the picture
    // covers rows 77 to 593.
    EXPECT_EQ(pixel(480, 70), 0u);
    EXPECT_EQ(pixel(100, 80), 0xFF0000u);
    EXPECT_EQ(pixel(955, 590), 0x00FF00u);
    EXPECT_EQ(pixel(480, 600), 0u);
}

TEST_F(PlayerWindow, AnUnchangedPictureIsNotPresentedAgain) {
    std::vector<uint32_t> frame(416 * 224, 0x00FF0000);
    // A white mark drawn over the window stays until a picture is presented.
    auto mark = [&] {
        SDL_SetRenderDrawColor(w.renderer, 255, 255, 255, 255);
        SDL_RenderFillRect(w.renderer, nullptr);
    };
    // The sample point lies inside the picture for every width, placement and window size used
    // below, so white there means that nothing was presented.
    auto presented = [&] { return pixel(480, 300) == 0xFF0000u; };
    player_present(&w, frame.data(), 416);
    EXPECT_TRUE(presented());
    EXPECT_EQ(pixel(10, 300), 0u);

    mark();
    player_present(&w, frame.data(), 416);
    EXPECT_FALSE(presented()) << "the same picture again";

    struct change {
        const char *what;
        void (*apply)(player_window &, std::vector<uint32_t> &, int &);
    };
    // The changes add up: each one starts from the state the earlier ones left, such as the width
    // staying 320 after the second.
    const change changes[] = {
        {"one pixel", [](player_window &, std::vector<uint32_t> &f, int &) { f[416 * 224 - 1] ^= 0x10; }},
        {"the width", [](player_window &, std::vector<uint32_t> &, int &width) { width = 320; }},
        {"the placement", [](player_window &v, std::vector<uint32_t> &, int &) { v.square_pixels = 1; }},
        {"the scaling", [](player_window &v, std::vector<uint32_t> &, int &) { v.smooth = 0; }},
        {"the window size", [](player_window &v, std::vector<uint32_t> &, int &) { SDL_SetWindowSize(v.window, 800, 600); }},
        {"a window event",
         [](player_window &v, std::vector<uint32_t> &, int &) {
             // Nothing about the picture or the window differs here; the event alone must force a
             // redraw, since an exposed window may have lost its contents.
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             e.window.windowID = SDL_GetWindowID(v.window);
             SDL_PushEvent(&e);
             player_poll_events(&v);
         }},
    };
    int width = 416;
    for (const change &c : changes) {
        c.apply(w, frame, width);
        drain();
        mark();
        player_present(&w, frame.data(), width);
        EXPECT_TRUE(presented()) << c.what;
        // The second round shows that a change causes one redraw and does not switch the skipping
        // off for good.
        mark();
        player_present(&w, frame.data(), width);
        EXPECT_FALSE(presented()) << c.what << ", then nothing";
    }
}

TEST_F(PlayerWindow, WindowKeys) {
    struct row {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        uint8_t smooth, square, full;
    };
    // Each row's last three values are the state after its key, and the next row carries on from
    // there. The first F3 turns smooth off, so it starts on.
    const row rows[] = {
        {SDLK_F3, 0, 0, 0, 0, 0},         {SDLK_F3, 0, 1, 0, 0, 0},  // a repeat changes nothing
        {SDLK_F3, 0, 0, 1, 0, 0},         {SDLK_F4, 0, 0, 1, 1, 0},
        {SDLK_F11, 0, 0, 1, 1, 1},        {SDLK_F11, 0, 1, 1, 1, 1},
        {SDLK_RETURN, 0, 0, 1, 1, 1},     // Return alone does nothing
        {SDLK_RETURN, KMOD_LALT, 0, 1, 1, 0}, {SDLK_RETURN, KMOD_RALT, 0, 1, 1, 1},
        {SDLK_RETURN, KMOD_RALT, 1, 1, 1, 1}, {SDLK_a, 0, 0, 1, 1, 1},
        {SDLK_F4, 0, 0, 1, 0, 1},         {SDLK_F11, 0, 0, 1, 0, 0},
    };
    for (const row &r : rows) {
        push_key(r.sym, r.mod, r.repeat);
        EXPECT_FALSE(player_poll_events(&w));
        EXPECT_EQ(w.smooth, r.smooth) << SDL_GetKeyName(r.sym);
        EXPECT_EQ(w.square_pixels, r.square) << SDL_GetKeyName(r.sym);
        EXPECT_EQ(w.full_screen, r.full) << SDL_GetKeyName(r.sym);
        // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit and includes the plain full-screen
        // flag, so the masked value is compared with the whole constant.
        bool desktop = (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
        EXPECT_EQ(desktop, r.full != 0) << SDL_GetKeyName(r.sym);
    }
}

TEST_F(PlayerWindow, EscapeAndQuitStopTheRun) {
    EXPECT_FALSE(player_poll_events(&w));
    push_key(SDLK_ESCAPE, 0, 1);  // a repeat of Escape is ignored like any other
    EXPECT_FALSE(player_poll_events(&w));
    // Both keys are queued before one poll: it must return at Escape and leave F3 unhandled, which
    // would have set smooth to 0.
    push_key(SDLK_ESCAPE);
    push_key(SDLK_F3);
    EXPECT_TRUE(player_poll_events(&w));
    EXPECT_EQ(w.smooth, 1) << "events after the stop are not handled";
    drain();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(player_poll_events(&w));
}

TEST_F(PlayerWindow, ControllersFillFourSlots) {
    for (int i = 0; i < 5; i++) attach_pad();
    player_poll_events(&w);
    for (SDL_GameController *c : w.controllers) ASSERT_NE(c, nullptr);
    int open = 0;
    // SDL finds a controller by instance ID only if it has been opened, so this counts opened
    // devices, not attached ones.
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) open++;
    EXPECT_EQ(open, 4) << "the fifth controller is not opened";

    // Removing the second frees its slot; the waiting fifth does not take it.
    SDL_GameController *second = w.controllers[1];
    detach_pad(second);
    player_poll_events(&w);
    EXPECT_EQ(w.controllers[1], nullptr);
    EXPECT_NE(w.controllers[0], nullptr);
    EXPECT_NE(w.controllers[2], nullptr);
    EXPECT_NE(w.controllers[3], nullptr);
    // A further poll shows that the waiting controller is not picked up later either: a slot is
    // filled when a controller arrives, not when a slot falls free.
    player_poll_events(&w);
    EXPECT_EQ(w.controllers[1], nullptr);

    // A new arrival takes the empty slot.
    attach_pad();
    player_poll_events(&w);
    EXPECT_NE(w.controllers[1], nullptr);
}

TEST_F(PlayerWindow, ReadsControllerState) {
    attach_pad();
    attach_pad();
    player_poll_events(&w);
    ASSERT_NE(w.controllers[1], nullptr);
    release_triggers(w.controllers[1]);
    SDL_Joystick *j = SDL_GameControllerGetJoystick(w.controllers[1]);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 15000);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    // The virtual axis and button values set above reach the controller state only at an update.
    SDL_GameControllerUpdate();

    player_pad pads[4];
    player_read_pads(&w, pads);
    EXPECT_TRUE(pads[0].present);
    EXPECT_TRUE(pads[1].present);
    EXPECT_FALSE(pads[2].present);
    EXPECT_FALSE(pads[3].present);
    EXPECT_EQ(pads[1].stick_x, -20000);
    EXPECT_EQ(pads[1].stick_y, 15000);
    EXPECT_EQ(pads[1].trigger_left, 0);
    EXPECT_TRUE(pads[1].b && pads[1].start && pads[1].dpad_right);
    EXPECT_FALSE(pads[1].a || pads[1].x || pads[1].back || pads[1].dpad_up);

    uint8_t inputs[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The first controller is attached too, so its state is blanked to keep it from adding to the
    // inputs.
    pads[0] = player_pad{};  // only the second controller counts here
    player_map_inputs(nullptr, 0, pads, inputs);
    // Inputs are active low: each pressed one clears its bit, here leaving 0x2D. Left comes from
    // the stick and right from the d-pad; both count and neither cancels the other.
    EXPECT_EQ(inputs[1], 0xFF & ~0x80 & ~0x10 & ~0x40 & ~0x02);  // left, down, right, button 2
    EXPECT_EQ(inputs[3], 0xDF);                                 // start 2
}

}  // namespace
