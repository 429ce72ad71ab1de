// Frame pacing at 60 frames per second on a performance counter of
// `frequency` ticks per second, and the once-per-frame schedule checks.
#pragma once

#include <cstdint>

// The next frame's deadline: one 60th of a second after the last, or now
// when now is more than a quarter second past that (a stall starts a new
// schedule instead of a burst of unpaced frames).
uint64_t player_pace_deadline(uint64_t next_frame, uint64_t now, uint64_t frequency);

// Milliseconds to sleep before looking at the counter again; 0 = spin (the
// last 2 ms are spun, and a sleep stops one millisecond early).
uint32_t player_pace_sleep_ms(uint64_t next_frame, uint64_t counter, uint64_t frequency);

// Nanoseconds to sleep from `counter` on before spinning to `next_frame`:
// everything but the last PLAYER_PACE_SPIN_NS; 0 when less is left.
inline constexpr uint64_t PLAYER_PACE_SPIN_NS = 200000;
uint64_t player_pace_sleep_ns(uint64_t next_frame, uint64_t counter, uint64_t frequency);

// True when a run limited to `limit` frames (0 = none) ends in board frame `frame`.
inline bool player_frame_limit_reached(uint64_t frame, uint64_t limit) { return limit != 0 && frame + 1 >= limit; }
