// A window on SDL's dummy video driver, with controllers, for the tests.
#pragma once

#include <gtest/gtest.h>

#include "front/player/sdl_window.h"

class DummyWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy window never has the focus; controllers are read all the same.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        w = player_window{};
        w.smooth = 1;
        ASSERT_TRUE(player_window_open(&w)) << SDL_GetError();
        drain();
    }
    void TearDown() override {
        player_window_close(&w);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        drain();
    }
    static void drain() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    // Attaches a virtual controller with every standard button and axis.
    static int attach_pad() {
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        return index;
    }
    // Virtual triggers rest at the middle of their range: let them go.
    static void release_triggers(SDL_GameController *c) {
        SDL_Joystick *j = SDL_GameControllerGetJoystick(c);
        for (int axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
            SDL_JoystickSetVirtualAxis(j, axis, -32768);
    }

    player_window w;
};
