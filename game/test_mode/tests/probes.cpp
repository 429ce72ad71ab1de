// Probe states of the menu's tests, put into the menu's item table in place
// of the item screens: each notes its run and the cursor, and ends at once
// as a finished item does, by storing the menu state in test_state. They are
// no translation; they exist only in the test program's table.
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

V60_ENTRY(sub_0C1000) { probe(0x0C1000); }
V60_ENTRY(sub_0C1010) { probe(0x0C1010); }
V60_ENTRY(sub_0C1020) { probe(0x0C1020); }
V60_ENTRY(sub_0C1030) { probe(0x0C1030); }
V60_ENTRY(sub_0C1040) { probe(0x0C1040); }
V60_ENTRY(sub_0C1050) { probe(0x0C1050); }
V60_ENTRY(sub_0C1060) { probe(0x0C1060); }
V60_ENTRY(sub_0C1070) { probe(0x0C1070); }
V60_ENTRY(sub_0C1080) { probe(0x0C1080); }

// Interrupt probe of the self test's tests: notes the interrupted address,
// clears the vertical blank's pending bit and returns from the interrupt.
std::vector<uint32_t> interrupt_probe_returns;

V60_ENTRY(sub_0C1100) {
    interrupt_probe_returns.push_back(mox_read32(cpu.r[31]));
    mox_write8(0xD00007, 0xFE);
    V60_RETIS(0x0C1100);
}
