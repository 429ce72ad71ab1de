/*
 * Integer arithmetic on counter ticks, with no state of its own: the caller keeps next_frame and
 * passes it back in.
 */
#include "front/player/pacing.h"

uint64_t player_pace_deadline(uint64_t next_frame, uint64_t now, uint64_t frequency) {
    uint64_t target = next_frame + frequency / 60;
    // The first test also guards the unsigned subtraction, which would wrap when now is before
    // target.
    if (now > target && now - target > frequency / 4) return now;
    return target;
}

uint32_t player_pace_sleep_ms(uint64_t next_frame, uint64_t counter, uint64_t frequency) {
    if (counter >= next_frame || frequency == 0) return 0;
    uint64_t ms = (next_frame - counter) * 1000 / frequency;
    // Whole milliseconds, rounded down: 10 ms left sleeps 9, while 2.9 ms left counts as 2 and
    // spins.
    return ms > 2 ? static_cast<uint32_t>(ms - 1) : 0;
}

uint64_t player_pace_sleep_ns(uint64_t next_frame, uint64_t counter, uint64_t frequency) {
    if (counter >= next_frame || frequency == 0) return 0;
    const uint64_t left = next_frame - counter;
    // Whole seconds first, so that the product cannot overflow.
    const uint64_t ns = left / frequency * 1000000000 + left % frequency * 1000000000 / frequency;
    return ns > PLAYER_PACE_SPIN_NS ? ns - PLAYER_PACE_SPIN_NS : 0;
}
