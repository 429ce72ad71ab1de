#include "front/player/audio_queue.h"

#include <algorithm>
#include <cmath>

namespace {

// The level is smoothed over about twenty board frames: the device takes its
// buffer whole (1024 frames at a time), so the raw level is a saw tooth.
constexpr double SMOOTHING = 0.05;
// Proportional and integral gains on the level's error in targets: a
// quarter of a target off gives the whole normal correction, so a device
// within it stays inside the band below; the integral takes about
// a minute to settle a steady drift, so the ratio changes slowly.
constexpr double PROPORTIONAL = 0.02;
constexpr double INTEGRAL = 0.000002;
// Outside the band of three quarters to twice the target the correction
// grows by this much per target further off, up to the wide limit: fast
// below the band, where the device would soon find too little for its next
// buffer, slowly above it, where the cost is only latency.
constexpr double LOW_EDGE = 0.75, LOW_GAIN = 0.2;
constexpr double HIGH_EDGE = 2.0, HIGH_GAIN = 0.05;

double limit(double v, double bound) { return std::clamp(v, -bound, bound); }

}  // namespace

void player_audio_queue_start(player_audio_queue *q, size_t frames_per_board_frame) {
    *q = player_audio_queue{};
    q->target = 4.0 * double(frames_per_board_frame);
    q->cap = 5.0 * q->target;
}

size_t player_audio_queue_plan(player_audio_queue *q, double queued, size_t frames_per_board_frame) {
    if (q->started) {
        q->level += (queued - q->level) * SMOOTHING;
        const double error = (q->level - q->target) / q->target;  // > 0: too much queued
        q->integral = limit(q->integral - INTEGRAL * error, PLAYER_AUDIO_NORMAL_LIMIT);
        double correction = limit(q->integral - PROPORTIONAL * error, PLAYER_AUDIO_NORMAL_LIMIT);
        if (q->level > HIGH_EDGE * q->target)
            correction -= HIGH_GAIN * (q->level - HIGH_EDGE * q->target) / q->target;
        else if (q->level < LOW_EDGE * q->target)
            correction += LOW_GAIN * (LOW_EDGE * q->target - q->level) / q->target;
        q->correction = limit(correction, PLAYER_AUDIO_WIDE_LIMIT);
    }
    q->carry += double(frames_per_board_frame) * (1 + q->correction);
    const double whole = std::floor(q->carry);
    q->carry -= whole;
    return size_t(whole);
}

player_audio_send player_audio_queue_send(player_audio_queue *q, double queued, size_t made) {
    player_audio_send send{true, false};
    if (queued + double(made) > q->cap) {
        q->dropped += 1;
        send.queue = false;
    } else if (!q->started && queued + double(made) >= q->target) {
        q->started = true;
        q->level = queued + double(made);
        send.start = true;
    }
    return send;
}
