// Recording fakes of the routines that the stage frame scripts with event
// sequences call: their passes, the frame-script services and the stage
// objects (step_fakes.cpp). Only the step scripts' test program has them,
// on a table of its own without the rest of the translated program.
#pragma once

#include <cstdint>
#include <vector>

namespace step_fakes {

struct call {
    uint32_t routine;
    uint32_t r2, r20;        // at the call
    uint8_t section_state;   // at the call
    bool operator==(const call &) const = default;
};
extern std::vector<call> calls;
std::vector<uint32_t> routines();  // the routines called, in order

// The small-pool allocator's answer: carry clear when the pool is full,
// else carry set with r19 = ALLOCATED.
extern bool pool_full;
inline constexpr uint32_t ALLOCATED = 0x2050A0;
// The player position check's answer in r0's low byte.
extern uint8_t deep_player;

void reset();

}  // namespace step_fakes
