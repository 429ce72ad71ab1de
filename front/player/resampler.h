// The frame's mixed sound, resampled from the sound board's rate to the
// output device's rate by linear interpolation.
#pragma once

#include <cstddef>
#include <cstdint>

struct player_mix {
    double step;        // sound board rate / output rate
    double position;    // read position in input frames from the first pending pair
    int32_t *pairs;     // pending left/right pairs, not yet consumed
    uint64_t count;     // pending pairs
    uint64_t capacity;  // pairs the array holds
};

// Appends count stereo frames (left and right interleaved). When the array
// must grow it becomes twice the needed size; if that allocation fails the
// new samples are dropped and false is returned.
bool player_mix_append(player_mix *mix, const int16_t *samples, size_t count);

// Fills frames stereo output frames and drops the input pairs the read
// position has passed. *peak becomes the larger of itself and each stored
// sample's magnitude.
void player_mix_resample(player_mix *mix, int16_t *out, size_t frames, int32_t *peak);

void player_mix_free(player_mix *mix);
