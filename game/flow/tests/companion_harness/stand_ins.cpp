// The companion build of tundra_headless: a stand-in of the game flow
// routine, whose folder the build leaves out but for the companion. In its
// first call it clears the slots, lays the floor and makes a generic
// companion beside player 1's fighter (harness.h); later calls post a
// request, press player 2's button 4 (its character's start attaches the
// companion to it), and move the camera away as player 2 lets go; every
// call it runs the executor and the sprite list builder and counts
// frame_counter, as the game step would. None is a translation.
#include "game/flow/flow.h"
#include "game/flow/tests/companion_harness/harness.h"
#include "runtime/kit.h"

using namespace flow;
using namespace companion_harness;

V60_EXTERN(sub_07129C);
V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_133665);

namespace {

constexpr uint32_t DEPTH_ORIGIN_GLOBAL = 0x20AD18;
constexpr uint32_t MAP_RING = 0x20C000, MAP_RING_END = 0x20E000;
constexpr uint8_t FLOOR_CELL = 64;  // ground 0x1000
constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

// Each helper is one instruction at pc, which moves on past it.
void put8(uint32_t &pc, uint32_t address, uint8_t value) {
    V60_I(pc++, "MOV.B #value, address", mox_write8(address, value));
}
void put16(uint32_t &pc, uint32_t address, uint16_t value) {
    V60_I(pc++, "MOV.H #value, address", mox_write16(address, value));
}
void put32(uint32_t &pc, uint32_t address, uint32_t value) {
    V60_I(pc++, "MOV.W #value, address", mox_write32(address, value));
}
[[nodiscard]] bool call(uint32_t &pc, v60_code routine) {
    pc++;
    V60_HCALL(pc - 1, pc, routine);
    return true;
}
// An idle player object: the rand_byte refresh as its handler.
void player(uint32_t &pc, unsigned n, uint32_t record) {
    put16(pc, slot(n) + OBJ_FLAGS, 0x8000);
    put32(pc, slot(n) + OBJ_HANDLER, 0x134B6C);
    put32(pc, slot(n) + OBJ_OWNER, record);
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    V60_HGO(call(pc, sub_132550));
    V60_HGO(call(pc, sub_133665));
    V60_I(pc++, "SCH (the floor)", for (uint32_t a = MAP_RING; a < MAP_RING_END; a++) mox_write8(a, FLOOR_CELL));
    put16(pc, CAMERA_X, CAMERA);
    put16(pc, CAMERA_Y, CAMERA_DEPTH);
    put16(pc, DEPTH_ORIGIN_GLOBAL, CAMERA_DEPTH);
    put8(pc, ALTERNATE_STAGE_MODE, 1);
    put8(pc, STAGE_NUMBER, COMPANION_LANDING_STAGE);
    player(pc, FIGHTER_SLOT, PLAYER_RECORDS);
    put8(pc, slot(FIGHTER_SLOT) + OBJ_CONTROL, uint8_t(0x80 | VARIANT << 4));
    put8(pc, slot(FIGHTER_SLOT) + OBJ_RAND_BYTE, FIGHTER_RAND_BYTE);
    put16(pc, slot(FIGHTER_SLOT) + OBJ_SAVED_X, FIGHTER_X);
    put16(pc, slot(FIGHTER_SLOT) + OBJ_SAVED_DEPTH, FIGHTER_DEPTH);
    put16(pc, slot(FIGHTER_SLOT) + OBJ_PART3_PALETTE_ID, FIGHTER_PART3_PALETTE);
    V60_I(pc++, "MOV.W #fighter, r20", cpu.r[20] = slot(FIGHTER_SLOT));
    V60_I(pc++, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_HGO(call(pc, sub_07129C));
    // Player 2 beside it on the ground.
    player(pc, TAKER_SLOT, PLAYER_RECORDS + PLAYER_RECORD_SIZE);
    put8(pc, slot(TAKER_SLOT) + OBJ_CONTACT, 1);
    put16(pc, slot(TAKER_SLOT) + OBJ_GROUND, 0x1000);
    put16(pc, slot(TAKER_SLOT) + OBJ_SAVED_X, uint16_t(FIGHTER_X + TAKER_DX));
    put16(pc, slot(TAKER_SLOT) + OBJ_SAVED_DEPTH, uint16_t(FIGHTER_DEPTH - 16 + TAKER_DDEPTH));
    return true;
}

}  // namespace

// Game flow stand-in: the companion's frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100A33);
    V60_GO(lay_out(0x100B00));
L100A33:
    V60_I(0x100A33, "CMP.H #THROW_FRAME, frame_counter", v60_cmp16_m(FRAME_COUNTER, THROW_FRAME));
    V60_B(0x100A34, BNE, L100A36);
    V60_I(0x100A35, "MOV.B #1, 113[companion]", mox_write8(slot(COMPANION_SLOT) + OBJ_ACTION_REQUEST, 1));
L100A36:
    // Player 2's edge lane: button 4 alone newly pressed, in that frame only.
    V60_I(0x100A36, "CMP.H #TAKE_FRAME, frame_counter", v60_cmp16_m(FRAME_COUNTER, TAKE_FRAME));
    V60_I(0x100A37, "MOV.B #0x10 or 0, 0x20AC49", mox_write8(CONTROLS_RECORD + 4 + 1, v60_e() ? 0x10 : 0));
    V60_I(0x100A38, "CMP.H #LEAVE_FRAME, frame_counter", v60_cmp16_m(FRAME_COUNTER, LEAVE_FRAME));
    V60_B(0x100A39, BNE, L100A3C);
    V60_I(0x100A3A, "MOV.H #CAMERA_AWAY, camera_x", mox_write16(CAMERA_X, CAMERA_AWAY));
    V60_I(0x100A3B, "MOV.B #0, 126[taker]", mox_write8(slot(TAKER_SLOT) + OBJ_CONTROL, 0));
L100A3C:
    V60_CALL(0x100A3C, 0x100A3D, sub_132936);
    V60_CALL(0x100A3D, 0x100A3E, sub_13295B);
    V60_I(0x100A3E, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A3F);
}
