// Stand-ins of the menu items' states whose screens are not translated yet,
// for the menu's tests only: each notes its run and the cursor, and ends at
// once as a finished item does, by storing the menu state in test_state.
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/kit.h"

std::vector<std::pair<uint32_t, uint8_t>> probe_runs;  // the state's address and the cursor

namespace {
void probe(uint32_t address) {
    probe_runs.push_back({address, mox_read8(0x20B1D2)});
    mox_write32(0x20B1D4, 0x138675);
    V60_RET(address);
}
}  // namespace

V60_STAND_IN(sub_13883C) { probe(0x13883C); }  // ROM and RAM self test
V60_STAND_IN(sub_139090) { probe(0x139090); }  // sound test
V60_STAND_IN(sub_1391BE) { probe(0x1391BE); }  // screen test
