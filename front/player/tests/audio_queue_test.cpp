// The device queue's cushion and rate correction against a simulated device
// that takes its buffer of 1024 frames whenever its own clock says so.
#include "front/player/audio_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t N = 800;  // output frames a board frame at 48000 Hz

struct simulation {
    double lowest = 1e9, highest = 0;       // queue levels seen once playing
    double smallest = 1, largest = -1;      // corrections seen
    double made = 0;                        // output frames made
    double late_correction = 0;             // mean correction over the second half
    uint64_t starved = 0;                   // device buffers it could not fill
    player_audio_queue q;
};

// Board frames at 60 per second against a device whose clock runs `drift`
// fast (positive) or slow, for `seconds`.
simulation run(double drift, int seconds, int stall_at = -1) {
    simulation s;
    player_audio_queue_start(&s.q, N);
    double queued = 0, device_clock = 0;
    bool playing = false;
    for (int frame = 0; frame < seconds * 60; frame++) {
        // The device between two board frames (a stall: 100 ms without frames).
        const double span = (frame == stall_at ? 7 : 1) * N * (1 + drift);
        if (playing) {
            device_clock += span;
            while (device_clock >= 1024) {
                device_clock -= 1024;
                if (queued < 1024) s.starved++;
                queued = std::max(0.0, queued - 1024);
            }
        }
        const size_t n = player_audio_queue_plan(&s.q, queued, N);
        s.made += double(n);
        const player_audio_send send = player_audio_queue_send(&s.q, queued, n);
        if (send.queue) queued += double(n);
        if (send.start) playing = true;
        if (frame >= seconds * 30) s.late_correction += s.q.correction / (seconds * 30);
        if (playing && frame > 600) {
            s.lowest = std::min(s.lowest, queued);
            s.highest = std::max(s.highest, queued);
            s.smallest = std::min(s.smallest, s.q.correction);
            s.largest = std::max(s.largest, s.q.correction);
        }
    }
    return s;
}

TEST(PlayerAudioQueue, PlaybackStartsWithTheCushion) {
    player_audio_queue q;
    player_audio_queue_start(&q, N);
    EXPECT_EQ(q.target, 4.0 * N);
    for (double queued : {0.0, 800.0, 1600.0}) {
        EXPECT_EQ(player_audio_queue_plan(&q, queued, N), N) << "no correction before playback";
        const player_audio_send send = player_audio_queue_send(&q, queued, N);
        EXPECT_TRUE(send.queue);
        EXPECT_FALSE(send.start);
    }
    const player_audio_send send = player_audio_queue_send(&q, 2400, N);
    EXPECT_TRUE(send.start);
    EXPECT_TRUE(q.started);
}

TEST(PlayerAudioQueue, DevicesWithinAFractionOfAPercentKeepTheQueueWithoutAudibleChange) {
    for (double drift : {0.0, 0.001, -0.001, 0.0025, -0.003, 0.004, -0.004}) {
        SCOPED_TRACE(drift);
        const simulation s = run(drift, 120);
        EXPECT_EQ(s.starved, 0u);
        EXPECT_EQ(s.q.dropped, 0u);
        EXPECT_GE(s.smallest, -PLAYER_AUDIO_NORMAL_LIMIT);
        EXPECT_LE(s.largest, PLAYER_AUDIO_NORMAL_LIMIT);
        EXPECT_GT(s.lowest, 1024) << "the device always finds a whole buffer";
        EXPECT_LT(s.highest, 2 * s.q.target);
        // Over two minutes the output follows the device's clock.
        EXPECT_NEAR(s.made / (120 * 60 * N), 1 + drift, 0.0005);
    }
}

TEST(PlayerAudioQueue, ADeviceAtTheNominalRateGetsTheNominalCount) {
    // The cushion and the correction's settling add less than a board
    // frame's output; after that the count stays with the device.
    for (int seconds : {10, 120}) {
        SCOPED_TRACE(seconds);
        const simulation s = run(0.0, seconds);
        EXPECT_EQ(s.starved, 0u);
        EXPECT_NEAR(s.made, double(seconds * 60 * N), double(N));
    }
}

TEST(PlayerAudioQueue, DevicesFarOffAreFollowedFurtherAndStayBounded) {
    for (double drift : {-0.045, -0.02, 0.02, 0.04}) {
        SCOPED_TRACE(drift);
        const simulation s = run(drift, 60);
        EXPECT_EQ(s.starved, 0u);
        EXPECT_EQ(s.q.dropped, 0u);
        EXPECT_LT(s.highest, s.q.cap);
        EXPECT_NEAR(s.late_correction, drift, 0.001);
    }
    // Beyond the widest correction the cap drops whole frames, and only then.
    const simulation s = run(-0.08, 60);
    EXPECT_GT(s.q.dropped, 0u);
    EXPECT_LE(s.highest, s.q.cap);
}

TEST(PlayerAudioQueue, AStallEmptiesTheQueueOnceAndItRefills) {
    const simulation s = run(0.0, 60, 1200);
    EXPECT_GT(s.starved, 0u) << "a tenth of a second without frames is more than the cushion";
    EXPECT_EQ(s.q.dropped, 0u);
    EXPECT_NEAR(s.q.level, s.q.target, 0.25 * s.q.target) << "back near the target a minute later";
}

}  // namespace
