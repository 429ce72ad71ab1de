#include "front/player/pacing.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t Q = 1000000000;  // a nanosecond counter
constexpr uint64_t PERIOD = Q / 60;

TEST(PlayerPacing, NextDeadline) {
    struct row {
        uint64_t next, now, want;
    };
    const row rows[] = {
        {1000, 1000, 1000 + PERIOD},                       // on time
        {1000, 1000 + PERIOD, 1000 + PERIOD},              // late by a frame: still on schedule
        {1000, 1000 + PERIOD + Q / 4, 1000 + PERIOD},      // a quarter second late is no stall yet
        {1000, 1000 + PERIOD + Q / 4 + 1, 1000 + PERIOD + Q / 4 + 1},  // a stall: new schedule
        {1000, 1000 + 5 * Q, 1000 + 5 * Q},                // stopped for seconds
        {5 * Q, 0, 5 * Q + PERIOD},                        // the counter behind the deadline
    };
    for (const row &r : rows) EXPECT_EQ(player_pace_deadline(r.next, r.now, Q), r.want) << r.now;
}

TEST(PlayerPacing, SleepStopsEarlyAndSpinsTheLastMilliseconds) {
    struct row {
        uint64_t next, counter;
        uint32_t ms;
    };
    const row rows[] = {
        {PERIOD, 0, 15},                // 16.67 ms left: sleep 15
        {3 * Q / 1000, 0, 2},           // 3 ms left: sleep 2
        {3 * Q / 1000 - 1, 0, 0},       // just under 3 ms: spin
        {2 * Q / 1000, 0, 0},
        {100, 100, 0},                  // reached
        {100, 200, 0},                  // passed
    };
    for (const row &r : rows) EXPECT_EQ(player_pace_sleep_ms(r.next, r.counter, Q), r.ms) << r.next << " " << r.counter;
    // A millisecond counter.
    EXPECT_EQ(player_pace_sleep_ms(1016, 1000, 1000), 15u);
}

TEST(PlayerPacing, SleepToTheDeadlineLessTheLastFifthOfAMillisecond) {
    struct row {
        uint64_t next, counter, frequency, ns;
    };
    const row rows[] = {
        {PERIOD, 0, Q, PERIOD - PLAYER_PACE_SPIN_NS},     // a whole frame left
        {PLAYER_PACE_SPIN_NS + 1, 0, Q, 1},
        {PLAYER_PACE_SPIN_NS, 0, Q, 0},                   // only the spin is left
        {100, 100, Q, 0},                                 // reached
        {100, 200, Q, 0},                                 // passed
        {1016, 1000, 1000, 16000000 - PLAYER_PACE_SPIN_NS},  // a millisecond counter
        {30 * Q, 0, Q, 30 * Q - PLAYER_PACE_SPIN_NS},     // far ahead: no overflow
        {~0ull, 0, 1000, 0},                              // no overflow either, whatever it gives
        {5, 0, 0, 0},                                     // no counter frequency
    };
    for (const row &r : rows) {
        if (r.next == ~0ull) {
            EXPECT_GT(player_pace_sleep_ns(r.next, r.counter, r.frequency), 1000000000ull);
            continue;
        }
        EXPECT_EQ(player_pace_sleep_ns(r.next, r.counter, r.frequency), r.ns) << r.next << " " << r.counter;
    }
}

TEST(PlayerPacing, FrameLimit) {
    EXPECT_FALSE(player_frame_limit_reached(0, 0));
    EXPECT_FALSE(player_frame_limit_reached(1000000, 0));
    EXPECT_FALSE(player_frame_limit_reached(118, 120));
    EXPECT_TRUE(player_frame_limit_reached(119, 120));  // ends in the sprite step of frame 119
    EXPECT_TRUE(player_frame_limit_reached(0, 1));
}

}  // namespace
