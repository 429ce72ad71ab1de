// The scenes build of tundra_headless: stand-ins for the edge-wave spawner
// and the enemies' initialiser (harness.h), the enemy engine being left out
// of this build. None is a translation.
#include <cstdio>

#include "game/scenes/framework.h"
#include "game/scenes/tests/harness/harness.h"
#include "runtime/kit.h"

using namespace scenes;
using namespace scenes_harness;

namespace {

void note(const char *event, uint32_t value) {
    std::fprintf(stderr, "[scenes] %s %X at frame %llu %llu\n", event, value, (unsigned long long)cpu.frames,
                 (unsigned long long)mox_board.frame);
}

}  // namespace

// The enemies' initialiser: an enemy with the harness's handler, counted.
V60_STAND_IN(sub_0726CF) {
    mox_write32(cpu.r[20] + OBJ_HANDLER, ENEMY_HANDLER);
    mox_write8(ENEMY_COUNT, uint8_t(mox_read8(ENEMY_COUNT) + 1));
    note("enemy", mox_read16(SPAWN_COUNT));
    V60_RET(0x0726CF);
}

V60_STAND_IN(sub_0665D4) { V60_RET(0x0665D4); }  // edge-wave spawner
