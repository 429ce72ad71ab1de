// The kernel test programs' stand-ins of the routines still pending that the
// kernel calls (stand_ins.cpp).
#pragma once

#include <cstdint>

namespace kernel_stand_ins {

// Run by every stand-in on entry with its guest address, when set: the
// kernel's tests log the call, run their action for it or end the run there
// (kernel_fixture.h). tundra_headless_kernel leaves it unset.
extern void (*entered)(uint32_t address);

// A non-zero byte here makes the game-flow stand-in call 0x0A0000, which has
// no code: an input-script poke ends a run at a frame of its choice.
inline constexpr uint32_t END_RUN_BYTE = 0x20A800;

}  // namespace kernel_stand_ins
