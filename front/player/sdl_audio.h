// Opening the audio output device of dhm_player.
#pragma once

#include <SDL2/SDL.h>

#include <cstdio>

// Tries the drivers in order (a null entry = SDL's default choice; a named
// one is put in SDL_AUDIODRIVER and the audio subsystem restarted) and
// opens the default playback device at 48000 Hz, signed 16-bit, stereo,
// 1024-frame buffers, letting SDL change the rate and buffer size. Reports
// each step on `log`. Returns the device, still paused (the frames start it
// once a cushion is queued), or 0 when every driver failed; *rate is the
// granted rate (48000 when none or not positive).
SDL_AudioDeviceID player_audio_open(const char *const *drivers, int driver_count, int *rate, FILE *log);

// The drivers dhm_player tries: SDL's default, then PulseAudio, PipeWire, ALSA.
extern const char *const player_audio_drivers[4];
