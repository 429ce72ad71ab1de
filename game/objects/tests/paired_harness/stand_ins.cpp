// The paired build of tundra_headless: a stand-in of the game flow routine,
// whose folder the build leaves out (the paired objects of modes 3-7 turn
// into the enemy engine's thrown object, which flies on, lies and is
// freed). In its first call the game
// flow clears and numbers the slots and lays out the probe fighter
// (harness.h); at the calls the harness names it makes the fighter launch,
// leave play, come back, throw out its stock and take it back; every call it
// runs the executor, builds the sprite list and counts frame_counter. It is
// no translation.
#include "game/objects/objects.h"
#include "game/objects/tests/paired_harness/harness.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

using namespace objects;
using namespace paired_harness;

V60_EXTERN(sub_064EA0);
V60_EXTERN(sub_06527B);
V60_EXTERN(sub_0662A4);
V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_133665);
V60_EXTERN(sub_133797);

namespace {

constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }
constexpr uint32_t DEPTH_ORIGIN_GLOBAL = 0x20AD18;  // the display's depth buckets count from it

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
void fighter(uint32_t &pc) {
    V60_I(pc++, "MOV.W #0x2000A0, r20", cpu.r[20] = slot(0));
    V60_I(pc++, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
}
[[nodiscard]] bool call(uint32_t &pc, v60_code routine) {
    pc++;
    V60_HCALL(pc - 1, pc, routine);
    return true;
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    V60_HGO(call(pc, sub_132550));
    V60_HGO(call(pc, sub_133665));
    V60_I(pc++, "MOV.B #0, game_flags", mox_write8(GAME_FLAGS, 0));
    V60_I(pc++, "MOV.B #5, section_state", mox_write8(SECTION_STATE, FLAT_SECTION));
    V60_I(pc++, "MOV.B #1, alternate_stage_mode", mox_write8(ALTERNATE_STAGE_MODE, 1));
    V60_I(pc++, "MOV.H #camera_x, camera_x", mox_write16(CAMERA_X, CAMERA_X0));
    V60_I(pc++, "MOV.H #camera_y, camera_y", mox_write16(CAMERA_Y, CAMERA_Y0));
    V60_I(pc++, "MOV.H #depth_origin, depth_origin", mox_write16(DEPTH_ORIGIN_GLOBAL, DEPTH_ORIGIN));
    fighter(pc);
    V60_I(pc++, "MOV.B #character, 18[r21]", mox_write8(cpu.r[21] + PR_CHARACTER, CHARACTER));
    V60_I(pc++, "MOV.B #stock, 60[r21]", mox_write8(cpu.r[21] + PR_SPECIAL_STOCK, STOCK));
    move16(pc, OBJ_FLAGS, 0x8400);
    move32(pc, OBJ_HANDLER, FIGHTER_HANDLER);
    move32(pc, OBJ_OWNER, PLAYER_RECORDS);
    move32(pc, OBJ_ANIM, romset_synth::OBJECT_HARNESS_ANIM);
    move8(pc, OBJ_FRAME_TIMER, 1);
    move16(pc, OBJ_X_INT, FIGHTER_X);
    move16(pc, OBJ_DEPTH_INT, FIGHTER_DEPTH);
    move16(pc, OBJ_HEIGHT_INT, FLOOR_HEIGHT);
    move16(pc, OBJ_SAVED_X, FIGHTER_X);
    move16(pc, OBJ_SAVED_DEPTH, FIGHTER_DEPTH);
    move16(pc, OBJ_SAVED_HEIGHT, FLOOR_HEIGHT);
    move16(pc, OBJ_GROUND, FLOOR_HEIGHT);
    move8(pc, OBJ_CONTACT, 1);
    return true;
}

// The fighter launches with control byte control, facing by orient.
[[nodiscard]] bool launch(uint32_t pc, uint8_t control, uint8_t orient) {
    fighter(pc);
    move8(pc, OBJ_CONTROL, control);
    move8(pc, OBJ_ORIENT, orient);
    V60_HGO(call(pc, sub_064EA0));
    return true;
}

// What the fighter does at this call of the game flow (frame_counter).
[[nodiscard]] bool act(uint32_t pc) {
    V60_I(pc++, "MOVZ.HW frame_counter, r0", cpu.r[0] = mox_read16(FRAME_COUNTER));
    const uint16_t n = uint16_t(cpu.r[0]);
    if (n == LAUNCH_MODE4) V60_HGO(launch(pc, 0x40, 0));
    if (n == LAUNCH_MODE1) V60_HGO(launch(pc, 0x10, 0));
    if (n == LAUNCH_MODE0) V60_HGO(launch(pc, 0x05, 8));
    if (n == LEAVE) {
        fighter(pc);
        V60_HGO(call(pc, sub_0662A4));
        V60_I(pc++, "AND.H #0x7FFF, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0x7FFF));
    }
    if (n == BACK) {
        fighter(pc);
        V60_I(pc++, "OR.H #0x8000, [r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, 0x8000));
        move8(pc, OBJ_STATE, ENTRY_STATE);
    }
    if (n == DROP) {
        fighter(pc);
        V60_HGO(call(pc, sub_06527B));
    }
    if (n == TAKE) {
        fighter(pc);
        move8(pc, OBJ_STATE, TAKER_STATE);
        V60_I(pc++, "MOV.W #item, r20", cpu.r[20] = slot(ITEM_SLOT));
        move8(pc, OBJ_ACTION_REQUEST, PICKUP_REQUEST);
        move8(pc, OBJ_OTHER_SLOT, 0);
    }
    if (n == TAKEN) {
        fighter(pc);
        move8(pc, OBJ_STATE, 0);
    }
    return true;
}

}  // namespace

// Game flow stand-in: the paired harness's frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100C00);
    V60_GO(lay_out(0x100B00));
L100C00:
    V60_GO(act(0x100C00));
    V60_CALL(0x100C40, 0x100C41, sub_132936);
    V60_CALL(0x100C41, 0x100C42, sub_13295B);
    V60_I(0x100A32, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A33);
}
