// The constant tables of the FM chip model, visible for the tests that check
// them against their defining formulas and rules.
#pragma once

#include <cstdint>

namespace mox_fm_table {

// -log2(sin) of the first quarter period in 1/256 units, 256 entries.
extern const uint16_t quarter_sine[256];
// Mantissas of 2^-x in 1/1024 units (the leading 1 left out), 256 entries.
extern const uint16_t volume_mantissa[256];
// Per rate 0-63, eight 4-bit envelope increments, increment i in bits 4i-4i+3.
extern const uint32_t envelope_steps[64];
// Per key code 0-31, the detune of amounts 0-3.
extern const uint8_t detune_steps[128];
// Per sensitivity 0-7 and |pm| 0-7: two 4-bit shifts of the phase modulation.
extern const uint8_t pm_shifts[64];
// Samples per LFO step for rates 0-7.
extern const uint8_t lfo_periods[8];
// Per algorithm: the inputs of operators 2, 3, 4 and the mask of operators 1-3 in the output.
extern const uint8_t algorithms[8][4];

}  // namespace mox_fm_table
