// The carrier: a stage object that crosses the stage and takes a list of
// attached parts with it. Its three entries differ only in the part list;
// the shared initialiser stands it on the ground, starts it passing to the
// right and attaches one small-pool part per list entry until the pool runs
// out. Its handler ends it outside screen x -320..480 and otherwise runs its
// state: wait for the camera and the last enemy, show once, leave (ending
// the stage event), or pass. The parts follow it through sub_06FDB4.
#include "game/scenes/step_scripts.h"
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_06980C);  // small-pool record in r19
V60_EXTERN(sub_130C50);  // motion by the three velocities
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of the palette id
V60_EXTERN(sub_133797);  // drops the palette slot
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133DDA);  // simple_anim_script step with the ground shake
V60_EXTERN(sub_134648);  // stands the object on walkable ground

V60_EXTERN(sub_06F6F8);
V60_EXTERN(sub_06F72C);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The carrier's initialiser from `entry`: 0x06F6EE loads the list of 13
// parts and falls into the initialiser at 0x06F6F8.
void carrier_start(uint32_t entry) {
    if (entry == 0x06F6F8) goto L06F6F8;
    V60_I(0x06F6EE, "MOV.W #0x06FE4F, r15", cpu.r[15] = CARRIER_PARTS_13);
    V60_I(0x06F6EF, "MOV.W #13, r18", cpu.r[18] = 13);
L06F6F8:
    V60_I(0x06F6F8, "MOV.B #3, 61[r20]", mox_write8(own(OBJ_STATE), CARRIER_PASSING));
    V60_I(0x06F6F9, "MOV.W #0x06FE99, 52[r20]", mox_write32(own(OBJ_ANIM), CARRIER_MOVE_SCRIPT));
    V60_CALL(0x06F6FA, 0x06F6FB, sub_134648);
    V60_I(0x06F6FB, "MOV.H #1024, 70[r20]", mox_write16(own(OBJ_VEL_X), CARRIER_SPEED));
    V60_CALL(0x06F6FC, 0x06F6FD, sub_06F72C);
    V60_I(0x06F6FD, "MOV.B #0xF3, r0", v60_set8(cpu.r[0], SOUND_CARRIER_ARRIVES));
    V60_CALL(0x06F6FE, 0x06F6FF, sub_1318D7);
    V60_I(0x06F6FF, "MOV.B #0xD6, r0", v60_set8(cpu.r[0], SOUND_CARRIER_MOVES));
    V60_CALL(0x06F700, 0x06F701, sub_1318D7);
    // One part per list entry, r20 the part and r19 the carrier around the
    // computed call; a full pool ends the list there.
L06F701:
    V60_CALL(0x06F701, 0x06F702, sub_06980C);
    V60_B(0x06F702, BNC, L06F709);
    V60_I(0x06F703, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_I(0x06F704, "MOV.W [r15+], r11", cpu.r[11] = mox_read32(v60_post(15, 4)));
    V60_CALL_AT(0x06F705, 0x06F706, cpu.r[11]);
    V60_I(0x06F706, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_I(0x06F707, "SUB.W #1, r18", v60_sub32_r(cpu.r[18], 1));
    V60_B(0x06F708, BNE, L06F701);
L06F709:
    V60_RET(0x06F709);
}

// The carrier's handler from `entry`: the handler itself (0x06F780) or a
// slot of its state table (0x06F7A3).
void carrier_code(uint32_t entry) {
    switch (entry) {
    case 0x06F7A3: V60_BR(0x06F7A3, L06F7AF);  // state 0: wait
    case 0x06F7A6: V60_BR(0x06F7A6, L06F7BA);  // 1: show
    case 0x06F7A9: V60_BR(0x06F7A9, L06F7C7);  // 2: leave
    case 0x06F7AC: V60_BR(0x06F7AC, L06F7CB);  // 3: pass
    default: break;
    }
    // Life bounds on the previous frame's screen x, before any state.
    V60_I(0x06F780, "MOVS.HW 14[r20], r0", cpu.r[0] = v60_sx16(mox_read16(own(OBJ_SCREEN_X))));
    V60_I(0x06F781, "CMP.W #-320, r0", v60_cmp32(cpu.r[0], uint32_t(CARRIER_LEFT_LIMIT)));
    V60_B(0x06F782, BLT, L06F787);
    V60_I(0x06F783, "CMP.W #480, r0", v60_cmp32(cpu.r[0], CARRIER_RIGHT_LIMIT));
    V60_B(0x06F784, BGT, L06F787);
    V60_I(0x06F785, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_JMP_AT(0x06F786, v60_slot(0x06F786, CARRIER_STATES, cpu.r[0], CARRIER_STATE_ROWS));
L06F787:
    V60_I(0x06F787, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x06F788, sub_133797);
    // The stand step.
L06F789:
    V60_CALL(0x06F789, 0x06F78A, sub_133A86);
    V60_CALL(0x06F78A, 0x06F78B, sub_133DDA);
    V60_JMP(0x06F78B, sub_133065);
    // The move step (only the x speed is non-zero).
L06F78C:
    V60_CALL(0x06F78C, 0x06F78D, sub_133A86);
    V60_CALL(0x06F78D, 0x06F78E, sub_130C50);
    V60_CALL(0x06F78E, 0x06F78F, sub_133DDA);
    V60_JMP(0x06F78F, sub_133065);
    // Wait: the countdown runs only with the camera at 5312 or more and no
    // enemy left; at 0 the show.
L06F7AF:
    V60_I(0x06F7AF, "CMP.H #5312, camera_x", v60_cmp16(mox_read16(CAMERA_X), uint16_t(CARRIER_WAIT_CAMERA_X)));
    V60_B(0x06F7B0, BLT, L06F789);
    V60_I(0x06F7B1, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x06F7B2, BNE, L06F789);
    V60_I(0x06F7B3, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x06F7B4, BNE, L06F789);
    V60_I(0x06F7B5, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), CARRIER_SHOWING));
    V60_I(0x06F7B6, "MOV.W #0x06FE8B, 52[r20]", mox_write32(own(OBJ_ANIM), CARRIER_SHOW_SCRIPT));
    V60_I(0x06F7B7, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06F7B8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x06F7B9, L06F789);
    // Show: once the script is back at its first frame, leave by the facing.
L06F7BA:
    V60_I(0x06F7BA, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x06F7BB, BNE, L06F789);
    V60_I(0x06F7BC, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), CARRIER_LEAVING));
    V60_I(0x06F7BD, "MOV.W #0x06FE99, 52[r20]", mox_write32(own(OBJ_ANIM), CARRIER_MOVE_SCRIPT));
    V60_I(0x06F7BE, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06F7BF, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06F7C0, "MOV.H #1024, 70[r20]", mox_write16(own(OBJ_VEL_X), CARRIER_SPEED));
    V60_I(0x06F7C1, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x06F7C2, BE, L06F7C4);
    V60_I(0x06F7C3, "NEG.H 70[r20], 70[r20]", v60_neg16_m(own(OBJ_VEL_X)));
L06F7C4:
    V60_I(0x06F7C4, "MOV.B #0xD6, r0", v60_set8(cpu.r[0], SOUND_CARRIER_MOVES));
    V60_CALL(0x06F7C5, 0x06F7C6, sub_1318D7);
    V60_BR(0x06F7C6, L06F789);
    // Leave: out below screen x -144, ending the stage event.
L06F7C7:
    V60_I(0x06F7C7, "CMP.H #-144, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), uint16_t(CARRIER_LEAVE_END)));
    V60_B(0x06F7C8, BGE, L06F78C);
    V60_I(0x06F7C9, "AND.B #0x7F, stage_event_flags", v60_and8_m(STAGE_EVENT_FLAGS, uint8_t(~scenes::STAGE_EVENT_RUNNING)));
    V60_BR(0x06F7CA, L06F787);
    // Pass: out above screen x 464.
L06F7CB:
    V60_I(0x06F7CB, "CMP.H #464, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), CARRIER_PASS_END));
    V60_B(0x06F7CC, BLE, L06F78C);
    V60_BR(0x06F7CD, L06F787);
}

}  // namespace

// The carrier with the list of 11 parts at 0x06FDFB (r15, r18 = 11).
V60_ENTRY(sub_06F6D6) {
    V60_I(0x06F6D6, "MOV.W #0x06FDFB, r15", cpu.r[15] = CARRIER_PARTS_11);
    V60_I(0x06F6D7, "MOV.W #11, r18", cpu.r[18] = 11);
    V60_JMP(0x06F6D8, sub_06F6F8);
}

// The carrier with the list of 10 parts at 0x06FE27 (r15, r18 = 10).
V60_ENTRY(sub_06F6E2) {
    V60_I(0x06F6E2, "MOV.W #0x06FE27, r15", cpu.r[15] = CARRIER_PARTS_10);
    V60_I(0x06F6E3, "MOV.W #10, r18", cpu.r[18] = 10);
    V60_JMP(0x06F6E4, sub_06F6F8);
}

// The carrier with the list of 13 parts at 0x06FE4F (r15, r18 = 13); falls
// into the initialiser.
V60_ENTRY(sub_06F6EE) { carrier_start(0x06F6EE); }

// The carrier's initialiser (r20 active with x and depth, r15 the part list,
// r18 its length): state 3 with the moving script, on the ground, x speed
// 1024, handler and palette 164, sounds 0xF3 and 0xD6, then the parts until
// the small pool is full. Changes r0-r4, r8-r12, r15, r18 and r19 (the last
// part, or 0x20A000 after a full pool), r6 when the ground is not walkable.
V60_ENTRY(sub_06F6F8) { carrier_start(0x06F6F8); }

// The carrier's handler, palette 164, the first frame (countdown +57 = 30),
// then its sprite frame and body box.
V60_ENTRY(sub_06F72C) {
    V60_I(0x06F72C, "MOV.W #0x06F780, 2[r20]", mox_write32(own(OBJ_HANDLER), CARRIER_HANDLER));
    V60_I(0x06F72D, "MOV.H #164, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), CARRIER_PALETTE));
    V60_I(0x06F72E, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06F72F, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06F730, "MOV.B #30, 57[r20]", mox_write8(own(OBJ_COUNTER), CARRIER_WAIT_FRAMES));
    V60_CALL(0x06F731, 0x06F732, sub_1336E5);
    V60_CALL(0x06F732, 0x06F733, sub_133DDA);
    V60_JMP(0x06F733, sub_133A26);
}

// The carrier's handler: ends outside screen x -320..480, else by its state
// 0 wait, 1 show, 2 leave, 3 pass; stands or moves, animates and registers.
V60_ENTRY(sub_06F780) { carrier_code(0x06F780); }

// Carrier state 0: wait for the camera at 5312 and no enemy, 30 such frames.
V60_ENTRY(sub_06F7A3) { carrier_code(0x06F7A3); }
// Carrier state 1: show until the script wraps, then leave with sound 0xD6.
V60_ENTRY(sub_06F7A6) { carrier_code(0x06F7A6); }
// Carrier state 2: leave; below screen x -144 the stage event ends with it.
V60_ENTRY(sub_06F7A9) { carrier_code(0x06F7A9); }
// Carrier state 3: pass to the right until screen x is above 464.
V60_ENTRY(sub_06F7AC) { carrier_code(0x06F7AC); }

// A part follows its carrier (owner at +48, r10): orient, then x, depth and
// height from the carrier's saved position into the part's integer and saved
// halfwords. Changes r10.
V60_ENTRY(sub_06FDB4) {
    V60_I(0x06FDB4, "MOV.W 48[r20], r10", cpu.r[10] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x06FDB5, "MOV.B 62[r10], 62[r20]", v60_move8(own(OBJ_ORIENT), cpu.r[10] + OBJ_ORIENT));
    V60_I(0x06FDB6, "MOV.H 42[r10], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[10] + OBJ_SAVED_X));
    V60_I(0x06FDB7, "MOV.H 42[r10], 42[r20]", v60_move16(own(OBJ_SAVED_X), cpu.r[10] + OBJ_SAVED_X));
    V60_I(0x06FDB8, "MOV.H 44[r10], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[10] + OBJ_SAVED_DEPTH));
    V60_I(0x06FDB9, "MOV.H 44[r10], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), cpu.r[10] + OBJ_SAVED_DEPTH));
    V60_I(0x06FDBA, "MOV.H 46[r10], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[10] + OBJ_SAVED_HEIGHT));
    V60_I(0x06FDBB, "MOV.H 46[r10], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), cpu.r[10] + OBJ_SAVED_HEIGHT));
    V60_RET(0x06FDBC);
}
