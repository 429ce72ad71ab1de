// The objects build of tundra_headless: a stand-in of the game flow routine,
// whose folder the build leaves out. In its first call it clears and numbers
// the slots and lays out a few objects (harness.h) whose handlers are the
// object engine's own routines; at SPAWN_FRAME it starts three enemies; every
// call it counts frame_counter, as the game step would, and runs the executor,
// the chaser refresh and the sprite list builder. It is no translation.
#include "game/objects/objects.h"
#include "game/objects/tests/harness/harness.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

using namespace objects;
using namespace harness;

V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_13383C);
V60_EXTERN(sub_13491C);
V60_EXTERN(sub_134C1A);
V60_EXTERN(sub_134C51);
V60_EXTERN(sub_134C7F);
V60_EXTERN(sub_134C91);

namespace {

// Each helper is one instruction at pc, which moves on past it.
void move16(uint32_t &pc, uint32_t offset, uint16_t value) {
    V60_I(pc++, "MOV.H #value, offset[r20]", mox_write16(cpu.r[20] + offset, value));
}
void move32(uint32_t &pc, uint32_t offset, uint32_t value) {
    V60_I(pc++, "MOV.W #value, offset[r20]", mox_write32(cpu.r[20] + offset, value));
}
void move8(uint32_t &pc, uint32_t offset, uint8_t value) {
    V60_I(pc++, "MOV.B #value, offset[r20]", mox_write8(cpu.r[20] + offset, value));
}
[[nodiscard]] bool call(uint32_t &pc, v60_code routine) {
    pc++;
    V60_HCALL(pc - 1, pc, routine);
    return true;
}
// An active object at r20 with its handler.
void start(uint32_t &pc, uint32_t handler) {
    move16(pc, OBJ_FLAGS, 0x8000);
    move32(pc, OBJ_HANDLER, handler);
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    V60_HGO(call(pc, sub_132550));
    V60_HGO(call(pc, sub_134C91));  // the waiter
    move16(pc, OBJ_WAIT_COUNT, WAITER_PACKED);
    move16(pc, OBJ_DEPTH_INT, WAITER_TARGET_X);
    V60_HGO(call(pc, sub_13383C));
    V60_HGO(call(pc, sub_134C7F));  // the animator
    move32(pc, OBJ_HANDLER, 0x133B2B);
    move32(pc, OBJ_ANIM, romset_synth::OBJECT_HARNESS_ANIM);
    move8(pc, OBJ_FRAME_TIMER, 1);
    move8(pc, OBJ_ORIENT, ANIMATOR_ORIENT);
    move8(pc, OBJ_STATE, ANIMATOR_STATE);
    move16(pc, OBJ_X_INT, ANIMATOR_X);
    move16(pc, OBJ_DEPTH_INT, ANIMATOR_DEPTH);
    move16(pc, OBJ_HEIGHT_INT, ANIMATOR_HEIGHT);
    V60_HGO(call(pc, sub_134C51));  // the mover
    start(pc, 0x130C50);
    move32(pc, OBJ_X, MOVER_START[0]);
    move32(pc, OBJ_DEPTH, MOVER_START[1]);
    move32(pc, OBJ_HEIGHT, MOVER_START[2]);
    move16(pc, OBJ_VEL_X, uint16_t(MOVER_VELOCITY[0]));
    move16(pc, OBJ_VEL_DEPTH, uint16_t(MOVER_VELOCITY[1]));
    move16(pc, OBJ_VEL_HEIGHT, uint16_t(MOVER_VELOCITY[2]));
    V60_HGO(call(pc, sub_134C51));  // the approacher
    start(pc, 0x130C7A);
    const uint32_t speeds[3] = {OBJ_VEL_X, OBJ_VEL_DEPTH, OBJ_VEL_HEIGHT};
    for (unsigned k = 0; k < 3; k++) {
        move16(pc, speeds[k] + 2, uint16_t(APPROACH_TARGET[k]));
        move16(pc, speeds[k] + 4, APPROACH_STEP[k]);
    }
    V60_HGO(call(pc, sub_134C51));  // the resting effect
    start(pc, 0x09A02D);
    move32(pc, OBJ_OWNER, OBJECT_SLOTS + OBJECT_SLOT_SIZE * ANIMATOR_SLOT);
    move8(pc, OBJ_STATE, ANIMATOR_STATE);
    move8(pc, OBJ_COUNTER, EFFECT_PHASES);
    move32(pc, OBJ_ANIM, romset_synth::OBJECT_HARNESS_SIMPLE_ANIM);
    move8(pc, OBJ_FRAME_TIMER, 1);
    move16(pc, OBJ_SAVED_X, EFFECT_X);
    move16(pc, OBJ_SAVED_DEPTH, EFFECT_DEPTH);
    move16(pc, OBJ_SAVED_HEIGHT, EFFECT_HEIGHT);
    move16(pc, OBJ_PALETTE_ID, EFFECT_PALETTE);
    V60_HGO(call(pc, sub_1336E5));
    for (unsigned p = 0; p < 2; p++) {
        V60_I(pc++, "MOV.W #player, r20", cpu.r[20] = PLAYER_OBJECTS + ACTOR_RECORD_SIZE * p);
        start(pc, 0x134B6C);
        move16(pc, OBJ_SAVED_X, PLAYER_X[p]);
        move16(pc, OBJ_SAVED_DEPTH, PLAYER_DEPTH[p]);
    }
    V60_I(pc++, "MOV.B #seconds, 0x20AD02", mox_write8(SECONDS_COUNT, SECONDS));
    return true;
}

[[nodiscard]] bool spawn_enemies(uint32_t pc) {
    for (unsigned k = 0; k < ENEMIES; k++) {
        V60_HGO(call(pc, sub_134C91));
        move32(pc, OBJ_HANDLER, 0x134878);
        move16(pc, OBJ_SAVED_X, ENEMY_X[k]);
        move16(pc, OBJ_SAVED_DEPTH, ENEMY_DEPTH[k]);
        V60_HGO(call(pc, sub_134C1A));
    }
    return true;
}

}  // namespace

// Game flow stand-in: the objects' frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100A33);
    V60_GO(lay_out(0x100B00));
L100A33:
    V60_I(0x100A33, "CMP.H #SPAWN_FRAME, frame_counter", v60_cmp16_m(FRAME_COUNTER, SPAWN_FRAME));
    V60_B(0x100A34, BNE, L100A36);
    V60_GO(spawn_enemies(0x100C00));
L100A36:
    V60_CALL(0x100A36, 0x100A37, sub_132936);
    V60_CALL(0x100A37, 0x100A38, sub_13491C);
    V60_CALL(0x100A38, 0x100A39, sub_13295B);
    V60_I(0x100A39, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A3A);
}
