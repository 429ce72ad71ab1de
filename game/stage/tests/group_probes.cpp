/*
 * Each entry hands its own address to one shared recorder, which appends the incoming registers to
 * a program-long list, marks the record at r20 active and returns. Nothing here empties the list,
 * so calls pile up until a test clears it.
 */
#include "game/stage/tests/group_probes.h"

#include "game/globals.h"
#include "runtime/kit.h"

namespace spawner_test {

std::vector<group_call> &group_calls() {
    static std::vector<group_call> calls;
    return calls;
}

namespace {

void noted(uint32_t initialiser) {
    group_calls().push_back({initialiser, cpu.r[10], cpu.r[15], cpu.r[18], cpu.r[19], cpu.r[20]});
    mox_write16(cpu.r[20] + game::OBJ_FLAGS, 0x8000);
    // Done after the push; 0x0CB410 leaves 0x5EEDB410, traceable to its entry.
    cpu.r[0] = cpu.r[10] = cpu.r[11] = cpu.r[19] = 0x5EED0000 | initialiser;
    V60_RET(initialiser);
}

}  // namespace
}  // namespace spawner_test

using spawner_test::noted;

V60_ENTRY(sub_0CB400) { noted(0x0CB400); }
V60_ENTRY(sub_0CB410) { noted(0x0CB410); }
V60_ENTRY(sub_0CB420) { noted(0x0CB420); }
V60_ENTRY(sub_0CB430) { noted(0x0CB430); }
V60_ENTRY(sub_0CB440) { noted(0x0CB440); }
V60_ENTRY(sub_0CB450) { noted(0x0CB450); }
V60_ENTRY(sub_0CB460) { noted(0x0CB460); }
V60_ENTRY(sub_0CB470) { noted(0x0CB470); }
V60_ENTRY(sub_0CB480) { noted(0x0CB480); }
V60_ENTRY(sub_0CB490) { noted(0x0CB490); }
V60_ENTRY(sub_0CB4A0) { noted(0x0CB4A0); }
V60_ENTRY(sub_0CB4B0) { noted(0x0CB4B0); }
