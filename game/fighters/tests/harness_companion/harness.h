// What the companion build of the fighters' tundra_headless lays out beside
// the flat stage's module-B fighter (fighters_harness): a free companion of
// KIND, released by player 2's object COMPANION_AHEAD to larger x at the
// fighter's depth, in the highest actor_pool record.
#pragma once

#include <cstdint>

namespace companion_harness_b {

inline constexpr uint32_t RELEASER = 0x2001E0;   // player 2's object, put away once it released
inline constexpr uint32_t COMPANION = 0x204060;  // actor_pool's highest record
inline constexpr uint8_t KIND = 1, LAUNCHES = 3;
inline constexpr uint16_t COMPANION_AHEAD = 12;

}  // namespace companion_harness_b
