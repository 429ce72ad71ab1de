// The initialisers that the synthetic set's stage-8 routine tables name,
// defined only in the spawners' test program: each notes its registers and
// makes its record active; r0, r10, r11 and r19 come back changed.
#pragma once

#include <cstdint>
#include <vector>

namespace spawner_test {

struct group_call {
    uint32_t initialiser, r10, r15, r18, r19, r20;
};
std::vector<group_call> &group_calls();

}  // namespace spawner_test
