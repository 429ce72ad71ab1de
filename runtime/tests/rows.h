// The dispatch table of the runtime tests: a few rows whose code counts its
// runs and does what the test asks of it.
#pragma once

#include <cstdint>
#include <functional>

namespace rows {

inline constexpr uint32_t FIRST = 0x0600A7;  // the first row of the game's table
inline constexpr uint32_t A = 0x0A0000;
inline constexpr uint32_t B = 0x0A0100;
inline constexpr uint32_t C = 0x0A0200;
inline constexpr uint32_t D = 0x0A0300;
inline constexpr uint32_t RESET = 0xFFFFF0;  // the last row, where program_run starts

// Forgets every count and action.
void clear();
// Times the row's code has run since clear().
unsigned runs(uint32_t address);
// What the row's code does after counting its run; nothing when empty.
std::function<void()> &action(uint32_t address);

}  // namespace rows
