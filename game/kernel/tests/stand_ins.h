// The stand-in of the game flow routine in the kernel's test programs that
// leave the game flow out (stand_ins.cpp).
#pragma once

#include <cstdint>

namespace kernel_stand_ins {

// Run by the stand-in on entry with its guest address, when set: the
// kernel's tests log the call (kernel_fixture.h). tundra_headless_kernel
// leaves it unset.
inline void (*entered)(uint32_t address) = nullptr;

// A non-zero byte here makes the game-flow stand-in call 0x0A0000, which has
// no code: an input-script poke ends a run at a frame of its choice.
inline constexpr uint32_t END_RUN_BYTE = 0x20A800;

}  // namespace kernel_stand_ins
