// The scenes harness's own routines: the stand-in stage's script, an idle
// script, the screen-wide attack reaction's catch routine, stage 9's table
// initialisers and the probe fighter. None is a translation; they exist
// only in the scenes build of tundra_headless.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <iterator>

#include "game/enemies/enemies.h"
#include "game/scenes/framework.h"
#include "game/scenes/tests/harness/harness.h"
#include "runtime/kit.h"

using namespace scenes;
using namespace scenes_harness;

V60_EXTERN(sub_064C1E);  // spawn walker
V60_EXTERN(sub_11C9AD);  // the screen-wide attack's start
V60_EXTERN(sub_0654E0);  // camera and section controller
V60_EXTERN(sub_132936);  // object executor
V60_EXTERN(sub_13295B);  // sprite list builder

// The stage script: the spawn walker, the objects, the sprite list, the
// camera and its sections.
V60_ENTRY(sub_0C7000) {
    V60_CALL(0x0C7000, v60_made_return(0x0C7000, 1), sub_064C1E);
    V60_CALL(0x0C7000, v60_made_return(0x0C7000, 2), sub_132936);
    V60_CALL(0x0C7000, v60_made_return(0x0C7000, 3), sub_13295B);
    V60_CALL(0x0C7000, v60_made_return(0x0C7000, 4), sub_0654E0);
    V60_RET(0x0C7001);
}

// A script that does nothing.
V60_ENTRY(sub_0C7200) { V60_RET(0x0C7200); }

// The routine the synthetic set's screen-wide attack reaction table names
// (CATCH_ROUTINE): notes "[scenes] caught SLOT" for the enemy in r20 and
// returns.
V60_ENTRY(sub_0C6000) {
    std::fprintf(stderr, "[scenes] caught %X at frame %llu %llu\n", mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER),
                 (unsigned long long)cpu.frames, (unsigned long long)mox_board.frame);
    V60_RET(0x0C6000);
}

namespace {

// On the stages whose steps the tests follow (9 and 10), each new step
// byte noted as "[scenes] step N at frame GUEST BOARD".
void note_step(uint32_t script) {
    static unsigned last = 0x100;
    if (script != STEP_NOTED_SCRIPTS[0] && script != STEP_NOTED_SCRIPTS[1]) return;
    const uint8_t step = mox_read8(objects::STAGE_SECTION_STEP);
    if (step == last) return;
    last = step;
    std::fprintf(stderr, "[scenes] step %X at frame %llu %llu\n", step, (unsigned long long)cpu.frames,
                 (unsigned long long)mox_board.frame);
}

// Each stage the probe plays in, noted as it first runs there: "[stage] N
// at frame GUEST BOARD" (N in hexadecimal; apart from the "[scenes]" notes,
// which the tests count).
void note_stage() {
    static unsigned last = 0x100;
    const uint8_t stage = mox_read8(game::STAGE_NUMBER);
    if (stage == last) return;
    last = stage;
    std::fprintf(stderr, "[stage] %X at frame %llu %llu\n", stage, (unsigned long long)cpu.frames,
                 (unsigned long long)mox_board.frame);
}

// Stage 9's routine-table initialisers, which only the synthetic set's
// table names: each notes "[scenes] object ADDRESS" and returns, its
// record left free.
void table_initialiser(uint32_t address) {
    std::fprintf(stderr, "[scenes] object %X at frame %llu %llu\n", address, (unsigned long long)cpu.frames,
                 (unsigned long long)mox_board.frame);
    V60_RET(address);
}

// An enemy that the probe's attack can take, as a fighter's contact scan
// takes its targets: active, running the per-frame routine, class below 10,
// not untouchable, no request pending.
bool hittable(uint32_t e) {
    return (mox_read16(e + OBJ_FLAGS) & 0x8000) && mox_read32(e + OBJ_HANDLER) == enemies::ENEMY_UPDATE &&
           mox_read8(e + OBJ_CLASS) < 10 && !mox_read8(e + OBJ_UNTOUCHABLE) && !mox_read8(e + OBJ_ACTION_REQUEST);
}

// The saved x and depth of an enemy less the probe's (16-bit differences).
struct offset {
    int dx, dz;
    bool within_reach() const { return std::abs(dx) <= PROBE_REACH_X && std::abs(dz) <= PROBE_REACH_DEPTH; }
};
offset offset_of(uint32_t e, uint32_t probe) {
    return {int16_t(uint16_t(mox_read16(e + OBJ_SAVED_X) - mox_read16(probe + OBJ_SAVED_X))),
            int16_t(uint16_t(mox_read16(e + OBJ_SAVED_DEPTH) - mox_read16(probe + OBJ_SAVED_DEPTH)))};
}

constexpr uint32_t ACTOR_POOL_END = ACTOR_POOL + objects::ACTOR_POOL_RECORDS * ACTOR_RECORD_SIZE;

// The probe's attack (harness.h): every PROBE_HIT_FRAMES game frames, a hit
// into each enemy it can take within its reach.
void probe_hits(uint32_t probe) {
    if (mox_read16(FRAME_COUNTER) % PROBE_HIT_FRAMES) return;
    for (uint32_t e = ACTOR_POOL; e < ACTOR_POOL_END; e += ACTOR_RECORD_SIZE) {
        if (!hittable(e) || !offset_of(e, probe).within_reach()) continue;
        mox_write8(e + OBJ_ACTION, PROBE_HIT_TYPE);
        mox_write8(e + OBJ_DAMAGE, PROBE_DAMAGE);
        mox_write8(e + OBJ_OTHER_SLOT, mox_read8(probe + OBJ_SLOT_NUMBER));
        mox_write16(e + OBJ_LANDING_LEVEL, mox_read16(probe + OBJ_SAVED_DEPTH));
        mox_write8(e + OBJ_ACTION_REQUEST, PROBE_HIT_REQUEST);
        std::fprintf(stderr, "[scenes] hit %X at frame %llu %llu\n", mox_read8(e + OBJ_SLOT_NUMBER),
                     (unsigned long long)cpu.frames, (unsigned long long)mox_board.frame);
    }
}

// The probe's way to the nearest enemy it can take (harness.h):
// false when there is none; otherwise it steps towards it while out of
// reach, 2 a frame in x and 1 in depth.
bool probe_approaches(uint32_t probe) {
    uint32_t nearest = 0;
    offset to{};
    for (uint32_t e = ACTOR_POOL; e < ACTOR_POOL_END; e += ACTOR_RECORD_SIZE) {
        if (!hittable(e)) continue;
        const offset o = offset_of(e, probe);
        if (!nearest || std::abs(o.dx) + std::abs(o.dz) < std::abs(to.dx) + std::abs(to.dz)) nearest = e, to = o;
    }
    if (!nearest) return false;
    const auto step = [](int d, int reach, int by) { return std::abs(d) <= reach ? 0 : d < 0 ? -by : by; };
    const uint16_t x = uint16_t(mox_read16(probe + OBJ_SAVED_X) + step(to.dx, PROBE_REACH_X, 2));
    const uint16_t depth = uint16_t(mox_read16(probe + OBJ_SAVED_DEPTH) + step(to.dz, PROBE_REACH_DEPTH, 1));
    mox_write16(probe + OBJ_SAVED_X, x);
    mox_write16(probe + OBJ_X_INT, x);
    mox_write16(probe + OBJ_SAVED_DEPTH, depth);
    mox_write16(probe + OBJ_DEPTH_INT, depth);
    return true;
}

}  // namespace

V60_ENTRY(sub_0CA500) { table_initialiser(0x0CA500); }
V60_ENTRY(sub_0CA510) { table_initialiser(0x0CA510); }
V60_ENTRY(sub_0CA520) { table_initialiser(0x0CA520); }
V60_ENTRY(sub_0CA530) { table_initialiser(0x0CA530); }
V60_ENTRY(sub_0CA540) { table_initialiser(0x0CA540); }
V60_ENTRY(sub_0CA550) { table_initialiser(0x0CA550); }
V60_ENTRY(sub_0CA560) { table_initialiser(0x0CA560); }

// Character 1's fighter, where the flow harness's set points character 1's
// update routine (harness::HARNESS_FIGHTER): takes its entry request into
// the action byte and, in the stage, enters at camera_x + PROBE_ENTRY and
// walks right 2 a frame until camera_x + PROBE_AHEAD, on stage 18 and the
// scripted stages whose steps wait for the camera; in the automatic walk to
// the exit spot it walks there. A poked request ATTACK_REQUEST starts the
// screen-wide attack for its player (noted "[scenes] attack CHARACTER");
// while an attack runs it stands still.
V60_ENTRY(sub_0C2200) {
    const uint8_t request = mox_read8(cpu.r[20] + OBJ_ACTION_REQUEST);
    if (request >= 34 && request <= 41) {
        mox_write8(cpu.r[20] + OBJ_ACTION, request);
        mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 0);
    }
    if (request == ATTACK_REQUEST) {
        mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 0);
        const uint32_t player = (cpu.r[20] - PLAYER_OBJECTS) / ACTOR_RECORD_SIZE;
        cpu.r[21] = PLAYER_RECORDS + PLAYER_RECORD_SIZE * player;
        std::fprintf(stderr, "[scenes] attack %X at frame %llu %llu\n", mox_read8(cpu.r[21] + PR_CHARACTER),
                     (unsigned long long)cpu.frames, (unsigned long long)mox_board.frame);
        V60_CALL(0x0C2200, v60_made_return(0x0C2200, 1), sub_11C9AD);
    }
    note_stage();
    if (mox_read8(SCREEN_ATTACK_OWNER) != 0) V60_RET(0x0C2200);
    probe_hits(cpu.r[20]);
    const uint32_t script = mox_read32(SCENE_SCRIPT);
    note_step(script);
    if (mox_read8(objects::ACTOR_SCENE_MODE) == EXIT_WALK_MODE) {
        // The automatic walk to the exit spot of stages 9 and 11: 2 a frame
        // to camera_x + EXIT_SPOT_X, 1 a frame up to depth EXIT_SPOT_DEPTH.
        const uint16_t x = mox_read16(cpu.r[20] + OBJ_SAVED_X), spot = uint16_t(mox_read16(CAMERA_X) + EXIT_SPOT_X);
        const uint16_t to = x + 2 <= spot ? uint16_t(x + 2) : x >= spot + 2 ? uint16_t(x - 2) : spot;
        const uint16_t depth = mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH);
        const uint16_t deeper = depth > EXIT_SPOT_DEPTH ? uint16_t(depth - 1) : depth;
        mox_write16(cpu.r[20] + OBJ_SAVED_X, to);
        mox_write16(cpu.r[20] + OBJ_X_INT, to);
        mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, deeper);
        mox_write16(cpu.r[20] + OBJ_DEPTH_INT, deeper);
    } else if (std::find(std::begin(WALKING_SCRIPTS), std::end(WALKING_SCRIPTS), script) != std::end(WALKING_SCRIPTS) &&
               !probe_approaches(cpu.r[20])) {
        const uint16_t x = mox_read16(cpu.r[20] + OBJ_SAVED_X), camera = mox_read16(CAMERA_X);
        const uint16_t to = x < camera + PROBE_ENTRY ? uint16_t(camera + PROBE_ENTRY)
                            : x < camera + PROBE_AHEAD ? uint16_t(x + 2)
                                                       : x;
        mox_write16(cpu.r[20] + OBJ_SAVED_X, to);
        mox_write16(cpu.r[20] + OBJ_X_INT, to);
    }
    V60_RET(0x0C2200);
}
