// The harness's own small scene: the scene script of the stand-in scene
// starts, the initialisers that game_over_objects points at in the
// synthetic set, and a fighter that leaves play now and then. None is a translation; they
// exist only in the flow build of tundra_headless.
#include <cstdio>

#include "game/flow/flow.h"
#include "game/flow/tests/harness/harness.h"
#include "runtime/kit.h"

using namespace flow;
using namespace harness;

V60_EXTERN(sub_132936);  // object executor
V60_EXTERN(sub_13295B);  // sprite list builder

namespace {

void note(const char *event, uint32_t value) {
    std::fprintf(stderr, "[flow] %s %X at frame %llu %llu\n", event, value, (unsigned long long)cpu.frames,
                 (unsigned long long)mox_board.frame);
}

void initialiser(uint32_t address) {
    note("game over object", cpu.r[20]);
    mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000);
    mox_write32(cpu.r[20] + OBJ_HANDLER, 0x0C2100);
    V60_RET(address);
}

}  // namespace

// The scene script of the slots past scene_table (stand_ins.cpp), once a
// game step: the objects and their sprite list.
V60_ENTRY(sub_0C2000) {
    V60_CALL(0x0C2000, v60_made_return(0x0C2000, 2), sub_132936);
    V60_CALL(0x0C2000, v60_made_return(0x0C2000, 3), sub_13295B);
    V60_RET(0x0C2001);
}

// An object that does nothing.
V60_ENTRY(sub_0C2100) { V60_RET(0x0C2100); }

// The game-over objects' initialisers: active objects that do nothing.
V60_ENTRY(sub_0C1000) { initialiser(0x0C1000); }
V60_ENTRY(sub_0C1040) { initialiser(0x0C1040); }
V60_ENTRY(sub_0C1080) { initialiser(0x0C1080); }

// The harness's fighter, character 1's (every character's where a test's
// set points the characters' update routines here): an entry request (the
// set-up's or the supervisor's) notes the fighter made and is taken into the
// action byte, as the fighter takes its requests; in a game, after
// PLAY_FRAMES in play it leaves play as the fighter's leave-play routine
// would (control bit 1).
V60_ENTRY(sub_0C2200) {
    const uint32_t record = mox_read32(cpu.r[20] + OBJ_OWNER);
    const uint32_t control = mox_read32(record + PR_CONTROL_WORD);
    const uint32_t i = control - PLAYER_ACTIVE;
    const uint8_t request = mox_read8(cpu.r[20] + OBJ_ACTION_REQUEST);
    if (request >= 34 && request <= 41) {
        note("fighter", i);
        mox_write8(cpu.r[20] + OBJ_ACTION, request);
        mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 0);
        mox_write8(IN_PLAY_FRAMES + i, 0);
    }
    if (mox_read8(control) == 0x40 && (mox_read8(GAME_FLAGS) & 1) == 0) {
        const uint8_t n = uint8_t(mox_read8(IN_PLAY_FRAMES + i) + 1);
        mox_write8(IN_PLAY_FRAMES + i, n);
        if (n == PLAY_FRAMES) {
            note("leaves play", i);
            mox_write8(control, 0x42);
        }
    }
    V60_RET(0x0C2200);
}
