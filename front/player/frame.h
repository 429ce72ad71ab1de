// The player's once-per-frame work: inputs at the start of vertical blank,
// and at the sprite-list step the frame's sound, the raw sound file, the
// audio queue, the diagnostic line, the EEPROM autosave, the frame limit
// and pacing to 60 frames per second.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "front/player/audio_queue.h"
#include "front/player/eeprom_file.h"
#include "front/player/resampler.h"
#include "front/player/sdl_window.h"

struct player_frame_state {
    SDL_AudioDeviceID audio;  // 0 = no sound device
    bool queue_sound;         // false while there is no sound board to hear
    int output_rate;          // output rate in Hz
    player_mix mixed;         // pending sound input and resampling state
    double nominal_step;      // sound board rate / output rate
    player_audio_queue queue; // the device's queue: cushion, level and rate correction
    int16_t *output;          // output buffer: room for a board frame's output at the widest correction
    size_t output_frames;     // output_rate / 60: a board frame's output at the nominal rate
    int32_t audio_peak;       // largest output magnitude since the last diagnostic line
    FILE *sound_raw;          // raw sound file, or null
    FILE *log;                // where the diagnostic line goes
    uint64_t next_frame;      // pacing deadline in performance-counter ticks
    uint64_t smoke_frames;    // frame limit, 0 = none
    player_eeprom_file *eeprom;  // the EEPROM file
};

// Sizes the output buffer for output_rate and sets the resampling step for
// the sound board's rate. False when the buffer cannot be had.
bool player_frame_start(player_frame_state *s, int sound_rate);
void player_frame_stop(player_frame_state *s);

// The frame's sound (count stereo frames, left and right interleaved) is
// resampled, written to the raw file and queued; then the diagnostic line,
// the autosave of a changed EEPROM every 600 board frames and the frame
// limit. Returns true when the limit ends the run in this frame.
//
// With a device, output_rate / 60 output frames a board frame become a few
// more or fewer as the device's queue asks (player_audio_queue), and the
// device, opened paused, starts playing once the cushion is queued.
bool player_end_frame(player_frame_state *s, const int16_t *samples, size_t count);

// Waits for the next 60th of a second.
void player_pace(player_frame_state *s);

// Handles the pending events and rebuilds the board's input bytes from
// keyboard and controllers (and the DHM_AUTOPLAY timetable). Returns true
// when the user ended the run.
bool player_update_controls(player_window *w);
