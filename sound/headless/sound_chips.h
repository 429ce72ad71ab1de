// The chips of the headless sound board joined to board time: two YM3438 FM
// chips and the RF5C68 PCM chip, caught up lazily (before a write to them,
// when an FM timer expires and at the end of a frame), their timers and
// interrupt, the sample buffers of every chip and the two sound hashes.
//
// All times are board clocks (16,107,950 per second). One FM sample lasts 288
// board clocks, one PCM sample 6,185,452,800 / 12,500,000.
#pragma once

#include <cstdint>

#include "sound/headless/rf5c68.h"
#include "sound/headless/ym3438.h"

// Interleaved signed 32-bit left and right samples of one chip. The first
// held sample is sample number `taken`.
struct sample_buffer {
    int32_t *data;
    uint64_t count;     // 32-bit values held
    uint64_t capacity;  // 32-bit values allocated
    uint64_t taken;     // stereo samples already moved out into frames
};

struct sound_fm_chip {
    mox_fm state;            // its user pointer is this wrapper
    int32_t index;           // 0 or 1
    uint64_t samples_made;   // stereo samples generated since start
    uint64_t timer_due[2];   // board time of expiry of timers A and B; all ones = stopped
    uint64_t busy_end;       // board time until which the chip reports busy
    sample_buffer buffer;
};

struct sound_chips_state {
    sound_fm_chip fm[2];
    mox_pcm pcm;
    uint64_t pcm_samples_made;
    sample_buffer pcm_buffer;
    uint64_t time_override;  // a timer's due time while its expiry is handled, else all ones
    uint64_t frame_hash;
    int32_t *frame_samples[3];       // the last frame's samples: FM 0, FM 1, PCM
    uint64_t frame_counts[3];        // 32-bit values in them
    uint64_t frame_capacities[3];    // 32-bit values allocated
};

extern sound_chips_state sound;

inline constexpr uint64_t SOUND_NEVER = ~uint64_t(0);
inline constexpr uint64_t FM_SAMPLE_CLOCKS = 288;
inline constexpr uint64_t PCM_RATE_NUMERATOR = 12500000;
inline constexpr uint64_t PCM_RATE_DENOMINATOR = 6185452800ull;

// Stereo samples a chip has made by board time t.
inline uint64_t fm_samples_due(uint64_t t) { return (t + FM_SAMPLE_CLOCKS - 1) / FM_SAMPLE_CLOCKS; }
inline uint64_t pcm_samples_due(uint64_t t) {
    return (t * PCM_RATE_NUMERATOR + PCM_RATE_DENOMINATOR - 1) / PCM_RATE_DENOMINATOR;
}

// Sets up both FM chips and the PCM chip and installs the five sound hooks of
// the board. Called once, before mox_init (which keeps the hooks).
void sound_chips_attach();
// Called with false when no frame will ever be ended (no sound hashes): the
// chips then make no samples at all, which nothing else can tell, since
// their reads depend only on timers and busy time. True by default.
void sound_chips_take_frames(bool taken);
// Fires every FM timer due at or before board time `until`, in order of due time.
void sound_chips_timers_due(uint64_t until);
// Ends a frame at board time t: catches every chip up to t and takes the
// samples due by then out of the buffers into the frame arrays and the hash.
void sound_chips_end_frame(uint64_t t);
uint64_t sound_chips_frame_hash();
// FNV-1a over the shared RAM (without the sound CPU's stack page) and the PCM
// wave memory.
uint64_t sound_board_state_hash();
// The last frame's samples of chip `index` (0 FM 0, 1 FM 1, 2 PCM); stores
// the number of stereo samples in *pairs when it is given.
const int32_t *sound_chips_frame_samples(int index, uint64_t *pairs);
