// Request 18, the re-entry: the part 0x073FB8-0x07416A of the state
// routine, entered through request 18's slot from the per-frame routine's
// request call. Every run counts the enemy out of enemy_count and gives it
// its kind's entry script; then by kind it waits where it is (playing the
// script and its sound), drops in from above or rises from below (kind 9,
// once its drop_in_flags byte is set) or re-enters at once: counted back,
// its spot bit and the stage's re-entry bit set, standing (kinds 2-5, the
// per-frame routine's run from its third step with the request call's
// return address kept, so the state handler runs twice this frame) or
// lying (the others). A drop lands in state 4's step-up jump.
//
// enemy_count never wraps below 0 here: a run that finds it 0 leaves it 0,
// since a count of 255 would hold the edge waves, the section-advance waiter
// and the stage exits for good.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133AE5);  // the animation step
V60_EXTERN(sub_133B17);  // the animation step with the ground shake
V60_EXTERN(sub_130C6E);  // height moved
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_073E7D);  // the lying start

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// Request 18 for the enemy r20 (kind in +59): the entry steps, then the
// drop (kind 9), the re-entry (its spot bit set; kinds 0-5 with camera_x at
// or past +86 or an active player at or right of its x) or the wait.
V60_ENTRY(sub_073FB8) {
    V60_I(0x073FB8, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x073FB9, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x073FBA, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND));
    V60_I(0x073FBB, "MOVZ.BW 59[r20], r0", cpu.r[0] = mox_read8(own(ENEMY_KIND)));
    V60_I(0x073FBC, "MOV.W 0x074C3A[r0], 52[r20]", mox_write32(own(OBJ_ANIM), mox_read32(ENTRY_ANIM_TABLE + 4 * cpu.r[0])));
    V60_I(0x073FBD, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x073FBE, BE, L073FC0);
    V60_I(0x073FBF, "SUB.B #1, enemy_count", v60_sub8_m(ENEMY_COUNT, 1));
L073FC0:
    V60_I(0x073FC0, "CMP.B #9, r0", v60_cmp8(cpu.r[0], KIND_DROP));
    V60_B(0x073FC1, BE, L074045);
    V60_I(0x073FC2, "MOVZ.BW 111[r20], r1", cpu.r[1] = mox_read8(own(ENEMY_SPOT_BIT)));
    V60_I(0x073FC3, "TEST1 r1, spot_bits", v60_test1(SPOT_BITS, cpu.r[1]));
    V60_B(0x073FC4, BNE, L074122);
    V60_I(0x073FC5, "CMP.B #6, r0", v60_cmp8(cpu.r[0], KIND_WAITS));
    V60_B(0x073FC6, BNL, L07401D);
    V60_I(0x073FC7, "CMP.H 86[r20], camera_x", v60_cmp16_mm(CAMERA_X, own(ENEMY_REENTRY_X)));
    V60_B(0x073FC8, BNL, L074122);
    // The first active one of the player objects at or right of its x.
    V60_I(0x073FC9, "MOVZ.BW player_slot_count, r1", cpu.r[1] = mox_read8(PLAYER_SLOT_COUNT));
    V60_I(0x073FCA, "MOV.W #0x2000A0, r2", cpu.r[2] = PLAYER_OBJECTS);
L073FCB:
    V60_I(0x073FCB, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x073FCC, BE, L07401D);
    V60_I(0x073FCD, "TEST1 #15, [r2]", v60_test1(cpu.r[2] + OBJ_FLAGS, 15));
    V60_B(0x073FCE, BE, L073FD1);
    V60_I(0x073FCF, "CMP.H 32[r20], 32[r2]", v60_cmp16_mm(cpu.r[2] + OBJ_X_INT, own(OBJ_X_INT)));
    V60_B(0x073FD0, BNL, L074122);
L073FD1:
    V60_I(0x073FD1, "ADD.W #320, r2", v60_add32_r(cpu.r[2], ACTOR_RECORD_SIZE));
    V60_I(0x073FD2, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_BR(0x073FD3, L073FCB);

    // The wait: the hit sound on the frames the script names at -1 and -2,
    // the script played and displayed; back in the per-frame routine.
L07401D:
    V60_I(0x07401D, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    V60_I(0x07401E, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x07401F, "CMP.B -1[r10], r0", v60_cmp8(cpu.r[0], mox_read8(cpu.r[10] - 1)));
    V60_B(0x074020, BE, L074023);
    V60_I(0x074021, "CMP.B -2[r10], r0", v60_cmp8(cpu.r[0], mox_read8(cpu.r[10] - 2)));
    V60_B(0x074022, BNE, L074025);
L074023:
    V60_I(0x074023, "MOV.B 27[r20], r0", v60_set8(cpu.r[0], mox_read8(own(OBJ_HIT_SOUND))));
    V60_CALL(0x074024, 0x074025, sub_1318D7);
L074025:
    V60_CALL(0x074025, 0x074026, sub_133AE5);
    V60_JMP(0x074026, sub_133065);

    // The drop (kind 9): started once its drop_in_flags byte (index +86) is
    // set, which it clears: from above (index 0) or from below; held in a
    // screen-wide attack; hittable once at 0x0F80; landing from 0x0FC0 in
    // state 4's step-up jump at its frame 2.
L074045:
    V60_I(0x074045, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x074046, BNE, L074057);
    V60_I(0x074047, "MOVZ.HW 86[r20], r10", cpu.r[10] = mox_read16(own(ENEMY_REENTRY_X)));
    V60_I(0x074048, "ADD.W #0x20AD66, r10", v60_add32_r(cpu.r[10], DROP_IN_FLAGS));
    V60_I(0x074049, "TEST.B [r10]", v60_test8(mox_read8(cpu.r[10])));
    V60_B(0x07404A, BNE, L07404C);
    V60_RET(0x07404B);
L07404C:
    V60_I(0x07404C, "MOV.B #0, [r10]", mox_write8(cpu.r[10], 0));
    V60_I(0x07404D, "MOV.H #256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), DROP_SPEED));
    V60_I(0x07404E, "MOV.H #0x0F34, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), DROP_FROM_ABOVE));
    V60_I(0x07404F, "TEST.H 86[r20]", v60_test16(mox_read16(own(ENEMY_REENTRY_X))));
    V60_B(0x074050, BE, L074053);
    V60_I(0x074051, "MOV.H #-256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(-DROP_SPEED)));
    V60_I(0x074052, "MOV.H #0x1066, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), DROP_FROM_BELOW));
L074053:
    V60_I(0x074053, "MOV.H #0x107F, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), DROP_DEPTH));
    V60_I(0x074054, "SET1 #9, [r20]", v60_set1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x074055, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(0x074056, "CLR1 #15, 160[r20]", v60_clr1(own(ACTOR_TASK2_FLAGS), TASK2_RUNS));
L074057:
    V60_I(0x074057, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x074058, BE, L07405B);
    V60_I(0x074059, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x07405A, L07406F);
L07405B:
    V60_I(0x07405B, "CMP.H #0x0F80, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), DROP_SHOWN_FROM));
    V60_B(0x07405C, BL, L07406E);
    V60_I(0x07405D, "CMP.H #0x0FD8, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), DROP_SHOWN_END));
    V60_B(0x07405E, BNL, L07406E);
    V60_I(0x07405F, "TEST.B 58[r20]", v60_test8(mox_read8(own(ENEMY_DROP_SHOWN))));
    V60_B(0x074060, BNE, L074064);
    V60_I(0x074061, "MOV.B #0, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 0));
    V60_I(0x074062, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x074063, "MOV.B #1, 58[r20]", mox_write8(own(ENEMY_DROP_SHOWN), 1));
L074064:
    V60_I(0x074064, "CMP.H #0x0FC0, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), DROP_LANDS_FROM));
    V60_B(0x074065, BL, L07406E);
    V60_I(0x074066, "SET1 #15, 160[r20]", v60_set1(own(ACTOR_TASK2_FLAGS), TASK2_RUNS));
    V60_I(0x074067, "MOV.W #0x072880, 2[r20]", mox_write32(own(OBJ_HANDLER), ENEMY_UPDATE));
    V60_I(0x074068, "MOV.H #0x1080, 66[r20]", mox_write16(own(OBJ_PREV_DEPTH), LANDING_PREV_DEPTH));
    V60_I(0x074069, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STEP_JUMP));
    V60_I(0x07406A, "MOV.W #0x075176, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STEP_JUMP));
    V60_I(0x07406B, "MOV.B #2, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), DROP_LANDING_FRAME));
    V60_I(0x07406C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x07406D, "BR 073195", return state_block(0x073195));
L07406E:
    V60_CALL(0x07406E, 0x07406F, sub_130C6E);
L07406F:
    V60_CALL(0x07406F, 0x074070, sub_133B17);
    V60_JMP(0x074070, sub_133065);

    // The re-entry: the per-frame routine its handler, counted back, its
    // spot bit (when +111 names one) and the stage's re-entry bit set.
L074122:
    V60_I(0x074122, "MOV.W #0x072880, 2[r20]", mox_write32(own(OBJ_HANDLER), ENEMY_UPDATE));
    V60_I(0x074123, "ADD.B #1, enemy_count", v60_add8_m(ENEMY_COUNT, 1));
    V60_I(0x074124, "CLR1 #4, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_KEEP));
    V60_I(0x074125, "MOVZ.BW 111[r20], r1", cpu.r[1] = mox_read8(own(ENEMY_SPOT_BIT)));
    V60_I(0x074126, "TEST.B r1", v60_test8(cpu.r[1]));
    V60_B(0x074127, BE, L074129);
    V60_I(0x074128, "SET1 r1, spot_bits", v60_set1(SPOT_BITS, cpu.r[1]));
L074129:
    V60_I(0x074129, "SET1 #1, stage_event_flags", v60_set1(STAGE_EVENT_FLAGS, STAGE_REENTERED));
    // Kinds 2-5 stand: the per-frame routine's run from its third step, the
    // request call's return address still on the stack.
    V60_I(0x07412A, "MOVZ.BW 59[r20], r0", cpu.r[0] = mox_read8(own(ENEMY_KIND)));
    V60_I(0x07412B, "CMP.B #2, r0", v60_cmp8(cpu.r[0], KIND_STAND_FIRST));
    V60_B(0x07412C, BL, L074130);
    V60_I(0x07412D, "CMP.B #5, r0", v60_cmp8(cpu.r[0], KIND_STAND_LAST));
    V60_B(0x07412E, BH, L074130);
    V60_I(0x07412F, "BR 0728C6", return state_block(0x0728C6));
    // The others lie: the script 6 bytes in front of the entry script.
L074130:
    V60_I(0x074130, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    V60_I(0x074131, "MOV.W -6[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] - LYING_ANIM_LINK));
    V60_I(0x074132, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x074133, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x074134, "MOV.B #0xFE, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_LYING));
    V60_JMP(0x074135, sub_073E7D);
}
