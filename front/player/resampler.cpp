/*
 * Queues stereo input and reads it at a fractional position that moves on by step for each output
 * frame. Appending adds pairs at the tail; resampling reads from the front, shifts the consumed
 * pairs out and lowers the position by the same number, so the fraction carries over into the next
 * call. The caller sets step.
 */
#include "front/player/resampler.h"

#include <cstdlib>
#include <cstring>

bool player_mix_append(player_mix *mix, const int16_t *samples, size_t count) {
    if (count == 0) return true;
    uint64_t needed = mix->count + count;
    if (needed > mix->capacity) {
        uint64_t capacity = needed * 2;
        // Keeps the byte count below, eight bytes a pair, within size_t.
        if (capacity > SIZE_MAX / (2 * sizeof(int32_t))) return false;
        void *grown = std::realloc(mix->pairs, static_cast<size_t>(capacity) * 2 * sizeof(int32_t));
        // On failure realloc leaves the old block alone, so the pairs already queued stay usable.
        if (!grown) return false;
        mix->pairs = static_cast<int32_t *>(grown);
        mix->capacity = capacity;
    }
    int32_t *to = mix->pairs + mix->count * 2;
    for (size_t i = 0; i < count * 2; i++) to[i] = samples[i];
    mix->count = needed;
    return true;
}

// Clamps before the cast, since converting a double outside the integer's range is undefined. The
// magnitude is taken in 32 bits, where 32768 fits.
static int16_t limit(double v, int32_t *peak) {
    int32_t s;
    if (v > 32767.0)
        s = 32767;
    else if (v < -32768.0)
        s = -32768;
    else
        s = static_cast<int32_t>(v);
    int32_t magnitude = s < 0 ? -s : s;
    if (magnitude > *peak) *peak = magnitude;
    return static_cast<int16_t>(s);
}

void player_mix_resample(player_mix *mix, int16_t *out, size_t frames, int32_t *peak) {
    const int32_t *p = mix->pairs;
    const uint64_t count = mix->count;
    for (size_t k = 0; k < frames; k++) {
        if (count == 0) {
            // Nothing to read: silence, and the position waits for input
            // instead of running ahead of everything that comes later.
            out[2 * k] = out[2 * k + 1] = 0;
            continue;
        }
        uint64_t i = static_cast<uint64_t>(mix->position);
        for (int c = 0; c < 2; c++) {
            // Between two pairs the value is weighted by the fraction: at position 1.25, samples
            // 100 and 200 give 125. The last pair has no successor and is held, also for positions
            // beyond it.
            double v;
            if (i + 1 < count)
                v = p[2 * i + c] + (p[2 * (i + 1) + c] - static_cast<double>(p[2 * i + c])) * (mix->position - i);
            else if (i + 1 == count)
                v = p[2 * i + c];
            else
                v = p[2 * (count - 1) + c];
            out[2 * k + c] = limit(v, peak);
        }
        mix->position += mix->step;
    }
    uint64_t used = static_cast<uint64_t>(mix->position);
    if (used > 0) {
        // The position may lie past the end. With 10 pairs and position 12.4, all 10 go and 2.4
        // remains, so the next input is read from there.
        uint64_t m = used < count ? used : count;
        if (m > 0) {
            std::memmove(mix->pairs, mix->pairs + 2 * m, static_cast<size_t>(count - m) * 2 * sizeof(int32_t));
            mix->count -= m;
            mix->position -= static_cast<double>(m);
        }
    }
}

void player_mix_free(player_mix *mix) {
    std::free(mix->pairs);
    mix->pairs = nullptr;
    mix->count = mix->capacity = 0;
}
