/*
 * Goes through a list of SDL audio drivers and returns the first playback device that opens. A
 * null entry uses the audio subsystem as it already runs, so the caller must have initialised it;
 * a named entry restarts it under that driver.
 */
#include "front/player/sdl_audio.h"

const char *const player_audio_drivers[4] = {nullptr, "pulseaudio", "pipewire", "alsa"};

SDL_AudioDeviceID player_audio_open(const char *const *drivers, int driver_count, int *rate, FILE *log) {
    *rate = 48000;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = 48000;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = 1024;
    // Without a callback SDL plays what is queued with SDL_QueueAudio.
    wanted.callback = nullptr;

    std::fprintf(log, "audio: %d output device(s)\n", SDL_GetNumAudioDevices(0));
    for (int i = 0; i < driver_count; i++) {
        const char *driver = drivers[i];
        if (driver) {
            // SDL reads this variable when audio starts, hence the restart after it.
            SDL_setenv("SDL_AUDIODRIVER", driver, 1);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        }
        SDL_AudioSpec obtained;
        SDL_zero(obtained);
        // Format and channel changes are not allowed, so SDL converts if needed and the caller can
        // always queue 16-bit stereo.
        SDL_AudioDeviceID device = SDL_OpenAudioDevice(
            nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device == 0) {
            std::fprintf(log, "audio: %s failed: %s\n", driver ? driver : "default", SDL_GetError());
            continue;
        }
        *rate = obtained.freq > 0 ? obtained.freq : 48000;
        const char *current = SDL_GetCurrentAudioDriver();
        std::fprintf(log, "audio: %s, %d Hz, %d channels, %d samples\n", current ? current : "unknown",
                     obtained.freq, obtained.channels, obtained.samples);
        return device;
    }
    std::fprintf(log, "audio: disabled (no working SDL audio device)\n");
    return 0;
}
