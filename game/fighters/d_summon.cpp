// Fighter module D's summon: the summoned object that the summon pose calls
// up (an actor_record with the default second task), which waits 90 runs,
// rises from above the fighter, comes down at a fixed spot of the stage and
// settles there, sounding its arrival once and putting out the piece (a
// small_object_pool slot) beside itself; both hold until the summon phase
// is 6 or more and then fall under gravity, never freeing themselves. And
// the summon pose's handler (state 67), which only ends the frame.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_064CFF);  // default second task
V60_EXTERN(sub_08FC79);  // the summoned object's flight, below
V60_EXTERN(sub_08FD77);  // the piece, below
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_130C6E);  // height by vel_height
V60_EXTERN(sub_130CA8);  // vel_height toward its target
V60_EXTERN(sub_130CE8);  // gravity step
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_1336E5);  // palette slot
V60_EXTERN(sub_133A86);  // position from the saved position
V60_EXTERN(sub_133DDA);  // simple animation step
V60_EXTERN(sub_134C51);  // small_object_pool slot
V60_EXTERN(sub_134C91);  // actor_pool record

using namespace fighters;
using namespace fighters::d;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t fighter(uint32_t offset) { return cpu.r[17] + offset; }
uint32_t summoned(uint32_t offset) { return cpu.r[19] + offset; }

}  // namespace

// The summoned object, r20 = the fighter: game_flags bit 7 set and
// actor_scene_mode 0 (the automatic walk of scene mode 0 from now on); an
// actor_pool record (none free: nothing more) with flags 0x8000 and the
// wait handler, 80 above the fighter's saved place (facing left, and the
// fighter too, from x 0x10E0 on), the rising script with timer 1, the wait
// count 90, vel_height -2112 toward 1536 by 48, palette 24 with its slot
// and the default second task. r20 = the fighter again; r17 = the fighter,
// other registers as the calls leave them.
V60_ENTRY(sub_08FBD6) {
    V60_I(0x08FBD6, "SET1 #7, 0x20AC03", v60_set1(GAME_FLAGS, 7));
    V60_I(0x08FBD7, "MOV.B #0, 0x20AD26", mox_write8(ACTOR_SCENE_MODE, 0));
    V60_I(0x08FBD8, "MOV.W r20, r17", cpu.r[17] = cpu.r[20]);
    V60_CALL(0x08FBD9, 0x08FBDA, sub_134C91);
    V60_B(0x08FBDA, BNC, L08FBF0);
    V60_I(0x08FBDB, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x08FBDC, "MOV.W #0x08FC6A, 2[r20]", mox_write32(own(OBJ_HANDLER), SUMMON_WAIT));
    V60_I(0x08FBDD, "CMP.H #0x10E0, 32[r17]", v60_cmp16(mox_read16(fighter(OBJ_X_INT)), SUMMON_FACING_FROM));
    V60_B(0x08FBDE, BL, L08FBE1);
    V60_I(0x08FBDF, "MOV.B #8, 62[r17]", mox_write8(fighter(OBJ_ORIENT), 8));
    V60_I(0x08FBE0, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
L08FBE1:
    V60_I(0x08FBE1, "MOV.H 32[r17], 42[r20]", v60_move16(own(OBJ_SAVED_X), fighter(OBJ_X_INT)));
    V60_I(0x08FBE2, "MOV.H 36[r17], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), fighter(OBJ_DEPTH_INT)));
    V60_I(0x08FBE3, "MOV.H 40[r17], r0", v60_set16(cpu.r[0], mox_read16(fighter(OBJ_HEIGHT_INT))));
    V60_I(0x08FBE4, "SUB.H #80, r0", v60_sub16_r(cpu.r[0], SUMMON_ABOVE));
    V60_I(0x08FBE5, "MOV.H r0, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x08FBE6, "MOV.W #0x091C10, 52[r20]", mox_write32(own(OBJ_ANIM), SUMMON_RISING));
    V60_I(0x08FBE7, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x08FBE8, "MOV.B #90, 57[r20]", mox_write8(own(OBJ_COUNTER), SUMMON_WAIT_RUNS));
    V60_I(0x08FBE9, "MOV.H #-2112, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), SUMMON_RISE_SPEED));
    V60_I(0x08FBEA, "MOV.H #48, 86[r20]", mox_write16(own(OBJ_ACCEL_HEIGHT), SUMMON_ACCEL));
    V60_I(0x08FBEB, "MOV.H #1536, 84[r20]", mox_write16(own(OBJ_TARGET_VEL_HEIGHT), SUMMON_FALL_SPEED));
    V60_I(0x08FBEC, "MOV.H #24, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), SUMMON_PALETTE));
    V60_CALL(0x08FBEE, 0x08FBEF, sub_1336E5);
    V60_CALL(0x08FBEF, 0x08FBF0, sub_064CFF);
L08FBF0:
    V60_I(0x08FBF0, "MOV.W r17, r20", cpu.r[20] = cpu.r[17]);
    V60_RET(0x08FBF1);
}

// The summoned object's wait: the count at +57 down by 1; on the 90th run
// the flight handler in +2 and the flight at once; before it a plain
// return (neither moved nor displayed).
V60_ENTRY(sub_08FC6A) {
    V60_I(0x08FC6A, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x08FC6B, BE, L08FC6D);
    V60_RET(0x08FC6C);
L08FC6D:
    V60_I(0x08FC6D, "MOV.W #0x08FC79, 2[r20]", mox_write32(own(OBJ_HANDLER), SUMMON_FLIGHT));
    sub_08FC79();
}

// The summoned object's flight, each frame: the position from the saved
// one. From phase 6 on (unsigned) it falls under gravity. Otherwise by its
// state: 0 rising (the airborne script once the rising one runs out; above
// height 0x0F00, signed, the descent from the fixed spot 0x10DA, 0x10F8,
// 0x0F00 facing left at 256), 1 coming down (settled from height 0x0FA3
// on, unsigned: state 2, the settled script at frame 0, timer 1, +57 and
// the height speed and target 0), 2 settled (frame 3 held; the first time
// phase 5, sounds 224 and 155 and the piece). Sound 236 once a cycle of
// the airborne script; the height speed toward its target (not in the
// fall); then the height by its speed, the animation step and the display.
V60_ENTRY(sub_08FC79) {
    V60_CALL(0x08FC79, 0x08FC7A, sub_133A86);
    V60_I(0x08FC7A, "CMP.B #6, 0x20AD68", v60_cmp8(mox_read8(SUMMON_PHASE), SUMMON_RELEASE));
    V60_B(0x08FC7B, BL, L08FC7E);
    V60_CALL(0x08FC7C, 0x08FC7D, sub_130CE8);
    V60_BR(0x08FC7D, L08FCB4);
L08FC7E:
    V60_I(0x08FC7E, "CMP.B #1, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 1));
    V60_B(0x08FC7F, BE, L08FC92);
    V60_B(0x08FC80, BH, L08FC9B);
    V60_I(0x08FC81, "CMP.H #0x0F00, 40[r20]", v60_cmp16(mox_read16(own(OBJ_HEIGHT_INT)), SUMMON_SPOT_HEIGHT));
    V60_B(0x08FC82, BLT, L08FC8B);
    V60_I(0x08FC83, "CMP.W #0x091C10, 52[r20]", v60_cmp32(mox_read32(own(OBJ_ANIM)), SUMMON_RISING));
    V60_B(0x08FC84, BNE, L08FCA9);
    V60_I(0x08FC85, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x08FC86, BNE, L08FCA9);
    V60_I(0x08FC87, "MOV.W #0x091C18, 52[r20]", mox_write32(own(OBJ_ANIM), SUMMON_AIRBORNE));
    V60_I(0x08FC88, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x08FC89, L08FCA9);
L08FC8B:
    V60_I(0x08FC8B, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_I(0x08FC8C, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x08FC8D, "MOV.H #0x10DA, 32[r20]", mox_write16(own(OBJ_X_INT), SUMMON_SPOT_X));
    V60_I(0x08FC8E, "MOV.H #0x10F8, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), SUMMON_SPOT_DEPTH));
    V60_I(0x08FC8F, "MOV.H #0x0F00, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), SUMMON_SPOT_HEIGHT));
    V60_I(0x08FC90, "MOV.H #256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), SUMMON_DESCENT_SPEED));
L08FC92:
    V60_I(0x08FC92, "CMP.H #0x0FA3, 40[r20]", v60_cmp16(mox_read16(own(OBJ_HEIGHT_INT)), SUMMON_SETTLED_FROM));
    V60_B(0x08FC93, BL, L08FCA9);
    V60_I(0x08FC94, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
    V60_I(0x08FC95, "MOV.W #0x091C32, 52[r20]", mox_write32(own(OBJ_ANIM), SUMMON_SETTLED));
    V60_I(0x08FC96, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x08FC97, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x08FC98, "MOV.W #0, 82[r20]", mox_write32(own(OBJ_VEL_HEIGHT), 0));
L08FC9B:
    V60_I(0x08FC9B, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), SUMMON_HOLD_FRAME));
    V60_B(0x08FC9C, BNE, L08FCB3);
    V60_I(0x08FC9D, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x08FC9E, "SET1 #0, 57[r20]", v60_set1(own(OBJ_COUNTER), 0));
    V60_B(0x08FC9F, BNE, L08FCB3);
    V60_I(0x08FCA0, "MOV.B #5, 0x20AD68", mox_write8(SUMMON_PHASE, SUMMON_SETTLED_PHASE));
    V60_I(0x08FCA1, "MOV.W #224, r0", cpu.r[0] = SUMMON_ARRIVAL_SOUND);
    V60_CALL(0x08FCA2, 0x08FCA3, sub_1318D7);
    V60_I(0x08FCA3, "MOV.W #155, r0", cpu.r[0] = SUMMON_ARRIVAL_SOUND_2);
    V60_CALL(0x08FCA4, 0x08FCA5, sub_1318D7);
    V60_CALL(0x08FCA5, 0x08FCA6, sub_08FD77);
    V60_BR(0x08FCA6, L08FCB3);
L08FCA9:
    V60_I(0x08FCA9, "CMP.W #0x091C18, 52[r20]", v60_cmp32(mox_read32(own(OBJ_ANIM)), SUMMON_AIRBORNE));
    V60_B(0x08FCAA, BNE, L08FCB3);
    V60_I(0x08FCAB, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x08FCAC, BNE, L08FCB3);
    V60_I(0x08FCAD, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x08FCAE, BNE, L08FCB3);
    V60_I(0x08FCB1, "MOV.W #236, r0", cpu.r[0] = ATTACK_SOUND);
    V60_CALL(0x08FCB2, 0x08FCB3, sub_1318D7);
L08FCB3:
    V60_CALL(0x08FCB3, 0x08FCB4, sub_130CA8);
L08FCB4:
    V60_CALL(0x08FCB4, 0x08FCB5, sub_130C6E);
    V60_CALL(0x08FCB5, 0x08FCB6, sub_133DDA);
    V60_JMP(0x08FCB6, sub_133065);
}

// The piece, r20 = the summoned object: a small_object_pool slot (none
// free: nothing more) with flags 0x8200 and its handler, saved at the
// summoned object's x - 18, depth and height - 8, its simple script with
// timer 1, palette 202 with its slot. r20 = the summoned object again; r19
// = it, other registers as the calls leave them.
V60_ENTRY(sub_08FD77) {
    V60_I(0x08FD77, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x08FD78, 0x08FD79, sub_134C51);
    V60_B(0x08FD79, BNC, L08FD89);
    V60_I(0x08FD7A, "MOV.H #0x8200, [r20]", mox_write16(own(OBJ_FLAGS), 0x8200));
    V60_I(0x08FD7B, "MOV.W #0x08FDCC, 2[r20]", mox_write32(own(OBJ_HANDLER), SUMMON_PIECE_TASK));
    V60_I(0x08FD7C, "MOV.H 32[r19], r0", v60_set16(cpu.r[0], mox_read16(summoned(OBJ_X_INT))));
    V60_I(0x08FD7D, "SUB.H #18, r0", v60_sub16_r(cpu.r[0], SUMMON_PIECE_DX));
    V60_I(0x08FD7E, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(0x08FD7F, "MOV.H 36[r19], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), summoned(OBJ_DEPTH_INT)));
    V60_I(0x08FD80, "MOV.H 40[r19], r0", v60_set16(cpu.r[0], mox_read16(summoned(OBJ_HEIGHT_INT))));
    V60_I(0x08FD81, "SUB.H #8, r0", v60_sub16_r(cpu.r[0], SUMMON_PIECE_ABOVE));
    V60_I(0x08FD82, "MOV.H r0, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x08FD83, "MOV.W #0x091BF6, 52[r20]", mox_write32(own(OBJ_ANIM), SUMMON_PIECE_SCRIPT));
    V60_I(0x08FD84, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x08FD85, "MOV.H #202, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), SUMMON_PIECE_PALETTE));
    V60_CALL(0x08FD88, 0x08FD89, sub_1336E5);
L08FD89:
    V60_I(0x08FD89, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x08FD8A);
}

// The piece, each frame: the position from the saved one; in state 0 it
// holds until phase 6 or more (unsigned), then state 1 falls under gravity;
// the animation step and the display.
V60_ENTRY(sub_08FDCC) {
    V60_CALL(0x08FDCC, 0x08FDCD, sub_133A86);
    V60_I(0x08FDCD, "TEST.B 61[r20]", v60_test8(mox_read8(own(OBJ_STATE))));
    V60_B(0x08FDCE, BNE, L08FDD2);
    V60_I(0x08FDCF, "CMP.B #6, 0x20AD68", v60_cmp8(mox_read8(SUMMON_PHASE), SUMMON_RELEASE));
    V60_B(0x08FDD0, BL, L08FDD4);
    V60_I(0x08FDD1, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
L08FDD2:
    V60_CALL(0x08FDD2, 0x08FDD3, sub_130CE8);
    V60_CALL(0x08FDD3, 0x08FDD4, sub_130C6E);
L08FDD4:
    V60_CALL(0x08FDD4, 0x08FDD5, sub_133DDA);
    V60_JMP(0x08FDD5, sub_133065);
}

// The summon pose (state 67): the frame's end, nothing of its own.
V60_ENTRY(sub_10BB31) { V60_JMP(0x10BB31, sub_10D40D); }
