// How much sound the player hands the audio device each board frame.
//
// The frames are paced by the performance counter and the device plays by
// its own clock; the two never agree exactly. Playback starts only once a
// cushion is queued, and the queue is then kept near that level by making a
// little more or less output per board frame: a change of the resampling
// ratio by a fraction of a percent (a pitch change nobody hears), nothing
// dropped or repeated. A device that runs far off (several percent) pulls
// the queue out of its band; the ratio then follows it further, up to
// WIDE_LIMIT, so that even then nothing is lost and the queue stays bounded.
// Only a queue past its cap (the device stopped taking sound) drops frames.
#pragma once

#include <cstddef>
#include <cstdint>

struct player_audio_queue {
    double target;      // output frames the queue is kept at (also the cushion)
    double cap;         // output frames beyond which a board frame's output is dropped
    double level;       // smoothed queue level in output frames
    double integral;    // the slow part of the correction
    double correction;  // output made per board frame is (1 + correction) times nominal
    double carry;       // fraction of an output frame carried to the next board frame
    bool started;       // playback has begun
    uint64_t dropped;   // board frames whose output was dropped
};

inline constexpr double PLAYER_AUDIO_NORMAL_LIMIT = 0.005;  // 0.5%: normal running
inline constexpr double PLAYER_AUDIO_WIDE_LIMIT = 0.05;     // a device far off its rate

// Target of four board frames of output (67 ms), cap of five targets.
void player_audio_queue_start(player_audio_queue *q, size_t frames_per_board_frame);

// One board frame: `queued` output frames are waiting at the device now.
// Updates the correction once playback runs and returns how many output
// frames to make for this board frame.
size_t player_audio_queue_plan(player_audio_queue *q, double queued, size_t frames_per_board_frame);

// Whether this board frame's `made` frames go to the device (false: the
// queue is past its cap and they are dropped, counted), and whether playback
// starts with them (the cushion is then queued).
struct player_audio_send {
    bool queue;
    bool start;
};
player_audio_send player_audio_queue_send(player_audio_queue *q, double queued, size_t made);
