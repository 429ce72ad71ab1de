// The player's one link to its sound board. Everything the front end asks
// of the sound board goes through these five calls.
#pragma once

#include <cstddef>
#include <cstdint>

// False while the program is built without a sound board: the front end
// then queues nothing to the audio device (the raw sound file still gets
// the silent output stream).
bool player_sound_present();

// Installs the sound board's hooks; once, after mox_init.
void player_sound_attach();

// Rate of the mixed sound in Hz.
int player_sound_rate();

// Ends the sound frame at the board clock.
void player_sound_end_frame(uint64_t board_clock);

// The frame's mixed sound, left and right interleaved; *count stereo
// frames. Valid until the next end of frame.
const int16_t *player_sound_frame_mix(size_t *count);
