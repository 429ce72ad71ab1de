// The thrown-object start routines that 0x092EB0 names in the synthetic set,
// for the companion build of tundra_headless: each notes its call and frees
// the new object at once. None is a translation.
#include <cstdio>

#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

namespace {
void thrown_start(uint32_t address) {
    std::fprintf(stderr, "[companion] thrown start %06X r19 %06X r20 %06X at frame %u\n", address, cpu.r[19],
                 cpu.r[20], unsigned(mox_read16(FRAME_COUNTER)));
    V60_I(address, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_I(address + 1, "MOV.H #0, 160[r20]", mox_write16(cpu.r[20] + ACTOR_TASK2_FLAGS, 0));
    V60_RET(address + 2);
}
}  // namespace

V60_ENTRY(sub_0C4000) { thrown_start(0x0C4000); }
V60_ENTRY(sub_0C4010) { thrown_start(0x0C4010); }
V60_ENTRY(sub_0C4020) { thrown_start(0x0C4020); }
V60_ENTRY(sub_0C4030) { thrown_start(0x0C4030); }
