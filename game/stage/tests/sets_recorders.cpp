// The initialisers that stage 9's routine table names in the synthetic set
// (no ROM code): each records its registers and returns, its record left
// free.
#include "game/stage/tests/sets_fixture.h"

namespace {

void recorded(uint32_t address) {
    sets_test::table_calls.push_back({address, cpu.r[10], cpu.r[15], cpu.r[18], cpu.r[19], cpu.r[20]});
    V60_RET(address);
}

}  // namespace

V60_ENTRY(sub_0CA500) { recorded(0x0CA500); }
V60_ENTRY(sub_0CA510) { recorded(0x0CA510); }
V60_ENTRY(sub_0CA520) { recorded(0x0CA520); }
V60_ENTRY(sub_0CA530) { recorded(0x0CA530); }
V60_ENTRY(sub_0CA540) { recorded(0x0CA540); }
V60_ENTRY(sub_0CA550) { recorded(0x0CA550); }
V60_ENTRY(sub_0CA560) { recorded(0x0CA560); }
