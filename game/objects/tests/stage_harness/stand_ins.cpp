// The stage build of tundra_headless: a stand-in of the game flow routine,
// whose folder the build leaves out. In its first call it clears the slots,
// builds the height map and lays out the walker and a mover (harness.h); at
// CLEAR_PASS it moves the camera and runs the scene clear that carries the
// walker; every call it runs the executor and the sprite list builder and
// counts frame_counter, as the game step would. It is no translation.
#include "game/objects/objects.h"
#include "game/objects/tests/stage_harness/harness.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

using namespace objects;
using namespace stage_harness;

V60_EXTERN(sub_064CE9);
V60_EXTERN(sub_1325D0);
V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_13462A);
V60_EXTERN(sub_134C51);
V60_EXTERN(sub_134C91);

namespace {

constexpr uint32_t DEPTH_ORIGIN_GLOBAL = 0x20AD18;

// Each helper is one instruction at pc, which moves on past it.
void field16(uint32_t &pc, uint32_t offset, uint16_t value) {
    V60_I(pc++, "MOV.H #value, offset[r20]", mox_write16(cpu.r[20] + offset, value));
}
void field32(uint32_t &pc, uint32_t offset, uint32_t value) {
    V60_I(pc++, "MOV.W #value, offset[r20]", mox_write32(cpu.r[20] + offset, value));
}
void global16(uint32_t &pc, uint32_t address, uint16_t value) {
    V60_I(pc++, "MOV.H #value, address", mox_write16(address, value));
}
[[nodiscard]] bool call(uint32_t &pc, v60_code routine) {
    pc++;
    V60_HCALL(pc - 1, pc, routine);
    return true;
}

// Cells of the ring: count columns from the column of x, every row = value.
void columns(uint32_t &pc, uint16_t x, unsigned count, uint8_t value) {
    const uint32_t first = ((x - MAP_X_ORIGIN) >> 3) & 127;
    V60_I(pc++, "MOV.W #column, r10", cpu.r[10] = STAGE_MAP_RING + MAP_COLUMN_SIZE * first);
    V60_I(pc++, "MOV.W #cells, r0", cpu.r[0] = MAP_COLUMN_SIZE * count);
    const uint32_t loop = pc;
    do {
        V60_I(loop, "MOV.B #value, [r10+]", mox_write8(v60_post(10, 1), value));
        V60_I(loop + 1, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
        V60_I(loop + 2, "BNE loop", (void)0);
    } while (v60_ne());
    pc = loop + 3;
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    V60_HGO(call(pc, sub_132550));
    columns(pc, MAP_X_ORIGIN, 128, FLOOR_CELL);
    columns(pc, LOW_FROM, (WALL_1 - LOW_FROM) / 8, LOW_CELL);
    columns(pc, WALL_1, 1, WALL_CELL);
    columns(pc, WALL_2, 1, WALL_CELL);
    V60_I(pc++, "MOV.W #stage_bounds, stage_bounds_pointer",
          mox_write32(STAGE_BOUNDS_POINTER, romset_synth::STAGE_BOUNDS_RECORD));
    global16(pc, DEPTH_ORIGIN_GLOBAL, DEPTH_ORIGIN);
    global16(pc, CAMERA_X, CAMERA_X0);
    global16(pc, CAMERA_Y, CAMERA_Y0);
    V60_I(pc++, "MOV.B #stage, stage_number", mox_write8(STAGE_NUMBER, STAGE));
    V60_HGO(call(pc, sub_134C91));  // the walker's record
    field32(pc, OBJ_HANDLER, WALKER);
    field16(pc, OBJ_FLAGS, 0x8410);  // carried while on screen, on display
    field32(pc, OBJ_ANIM, romset_synth::STAGE_WALKER_ANIM);
    V60_I(pc++, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    field16(pc, OBJ_PROBE_RIGHT, 0xF808);
    field16(pc, OBJ_X_INT, START_X);
    field16(pc, OBJ_VEL_X, uint16_t(VELOCITY));
    V60_I(pc++, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_HGO(call(pc, sub_13462A));  // placed and standing
    V60_HGO(call(pc, sub_064CE9));  // its shadow
    V60_HGO(call(pc, sub_134C51));  // the mover
    field16(pc, OBJ_FLAGS, 0x8000);
    field32(pc, OBJ_HANDLER, 0x130C50);
    field16(pc, OBJ_VEL_X, 0x0040);
    return true;
}

[[nodiscard]] bool scene_change(uint32_t pc) {
    V60_I(pc++, "MOV.H camera_x, camera_target_x", v60_move16(CAMERA_TARGET_X, CAMERA_X));
    V60_I(pc++, "ADD.H #step, camera_x", v60_add16_m(CAMERA_X, CAMERA_STEP));
    global16(pc, CAMERA_TARGET_Y, NEW_CAMERA_TARGET_Y);
    global16(pc, LAYER0_SCROLL_Y, NEW_LAYER0_Y);
    V60_HGO(call(pc, sub_1325D0));
    return true;
}

}  // namespace

// Game flow stand-in: the stage harness's frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100A33);
    V60_GO(lay_out(0x100B00));
L100A33:
    V60_I(0x100A33, "CMP.H #CLEAR_PASS, frame_counter", v60_cmp16_m(FRAME_COUNTER, CLEAR_PASS));
    V60_B(0x100A34, BNE, L100A36);
    V60_GO(scene_change(0x100D00));
L100A36:
    V60_CALL(0x100A36, 0x100A37, sub_132936);
    V60_CALL(0x100A37, 0x100A38, sub_13295B);
    V60_I(0x100A38, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A39);
}
