// The audio driver search with SDL's dummy audio driver.
#include "front/player/sdl_audio.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The search writes its log to a FILE, so a temporary one catches it; it must be rewound before it
// can be read back. Closing it also deletes it.
std::string run_search(const char *const *drivers, int count, SDL_AudioDeviceID *device, int *rate) {
    FILE *log = std::tmpfile();
    *device = player_audio_open(drivers, count, rate, log);
    std::string text;
    std::rewind(log);
    int c;
    while ((c = std::fgetc(log)) != EOF) text.push_back(static_cast<char>(c));
    std::fclose(log);
    return text;
}

class PlayerAudio : public ::testing::Test {
  protected:
    // Each test picks its driver through SDL_AUDIODRIVER, so SDL is shut down in between and the
    // next start reads the variable afresh.
    void TearDown() override { SDL_Quit(); }
};

TEST_F(PlayerAudio, DefaultDriverOpensFirst) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The null entry stands for SDL's default choice. As that one opens, the second name must
    // leave no trace in the log.
    const char *const drivers[] = {nullptr, "never-reached"};
    SDL_AudioDeviceID device;
    int rate = 0;
    std::string log = run_search(drivers, 2, &device, &rate);
    ASSERT_NE(device, 0u);
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(device), SDL_AUDIO_PAUSED) << "playback waits for the frames' cushion";
    EXPECT_EQ(log.rfind("audio: ", 0), 0u);
    EXPECT_NE(log.find(" output device(s)\naudio: dummy, 48000 Hz, 2 channels, "), std::string::npos) << log;
    EXPECT_EQ(log.find("failed"), std::string::npos) << log;
    EXPECT_STREQ(SDL_getenv("SDL_AUDIODRIVER"), "dummy");
    SDL_CloseAudioDevice(device);
}

TEST_F(PlayerAudio, FailedDriversAreReportedAndTheNextTried) {
    // The default choice names a driver that does not exist, so audio does
    // not start; a driver that does not start is passed over silently.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // SDL starts without audio here, and the result of the audio start below is not checked
    // because it is meant to fail.
    SDL_Init(0);
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    const char *const drivers[] = {nullptr, "also-missing", "dummy"};
    SDL_AudioDeviceID device;
    int rate = 0;
    std::string log = run_search(drivers, 3, &device, &rate);
    ASSERT_NE(device, 0u) << log;
    EXPECT_NE(log.find("\naudio: default failed: "), std::string::npos) << log;
    EXPECT_EQ(log.find("also-missing"), std::string::npos) << log;
    EXPECT_NE(log.find("audio: dummy, 48000 Hz, 2 channels, "), std::string::npos) << log;
    // The variable began as "no-such-driver", so the search itself leaves it naming the driver
    // that opened.
    EXPECT_STREQ(SDL_getenv("SDL_AUDIODRIVER"), "dummy");
    SDL_CloseAudioDevice(device);
}

TEST_F(PlayerAudio, NoWorkingDriverDisablesSound) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDL_Init(0);
    const char *const drivers[] = {nullptr, "missing-1", "missing-2"};
    // Starts nonzero so that the 0 expected below can only come from the search.
    SDL_AudioDeviceID device = 1;
    int rate = 0;
    std::string log = run_search(drivers, 3, &device, &rate);
    EXPECT_EQ(device, 0u);
    // The rate is filled in even though no device opened, so callers still get a usable value.
    EXPECT_EQ(rate, 48000);
    EXPECT_NE(log.find("audio: default failed: "), std::string::npos) << log;
    // The message is 46 characters long with its newline, so this also checks that it ends the
    // log.
    EXPECT_EQ(log.substr(log.size() - 46), "audio: disabled (no working SDL audio device)\n") << log;
}

}  // namespace
