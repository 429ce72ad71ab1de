// Paired objects: one or three actor_records that a fighter or a companion
// launches side by side. Each waits a few frames, then flies and hits every
// object its attack box touches, carrying the spawner's slot number in its
// variant; its mode (saved_orient) chooses its end: a growing burst (modes
// 0 and 2), a fall that leaves it lying on the ground (mode 1), or the
// enemy engine's thrown object (modes 3-7).
//
// The launchers keep the spawner in r19, the objects still to make in r17
// (2, 1, 0) and their own loop address in r16; the set-up goes back to that
// address for the next object, or returns for the launcher with r20 = the
// spawner and the carry set (clear when actor_pool ran out).
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_064CFF);  // the record's default second task
V60_EXTERN(sub_064F92);
V60_EXTERN(sub_065088);
V60_EXTERN(sub_065209);
V60_EXTERN(sub_06525E);
V60_EXTERN(sub_065FB8);  // the area check over the actors
V60_EXTERN(sub_0651A5);
V60_EXTERN(sub_07479A);  // the thrown object's flight step
V60_EXTERN(sub_07480A);  // the thrown object's bounce
V60_EXTERN(sub_130C56);
V60_EXTERN(sub_130C6E);
V60_EXTERN(sub_130CA8);
V60_EXTERN(sub_130CE8);
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display registration relative to the camera
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133B2B);
V60_EXTERN(sub_133DEC);
V60_EXTERN(sub_1346E8);
V60_EXTERN(sub_134C91);  // an actor_record of actor_pool
V60_EXTERN(sub_134DB6);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t spawner(uint32_t offset) { return cpu.r[19] + offset; }

// The launcher at entry, its loop 13 on: a record for each object, the mode
// in r7 and the offset index in r5, the counter, x speed r1 and height speed
// r0, then the set-up. For a fighter the mode and direction come from its
// control byte; for a companion the mode is its variant (less 5 from 5 on)
// and the direction 0.
void launch(uint32_t entry, bool companion) {
    const uint32_t loop = entry + 13;
    V60_I(entry, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_I(entry + 1, "MOV.W #2, r17", cpu.r[17] = 2);
    V60_I(entry + 2, "MOV.W #loop, r16", cpu.r[16] = loop);
again:
    V60_CALL(loop, loop + 1, sub_134C91);
    V60_I(loop + 1, "BC found", {});
    if (!v60_c()) {
        V60_I(loop + 2, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
        V60_RET(loop + 3);
    }
    if (companion) {
        V60_I(loop + 4, "MOVZ.BW 110[r19], r7", cpu.r[7] = mox_read8(spawner(OBJ_VARIANT)));
        V60_I(loop + 5, "MOV.W #0, r5", cpu.r[5] = 0);
        V60_I(loop + 6, "CMP.W #5, r7", v60_cmp32(cpu.r[7], 5));
        V60_I(loop + 7, "BL speeds", {});
        if (!v60_l()) V60_I(loop + 8, "SUB.W #5, r7", v60_sub32_r(cpu.r[7], 5));
    } else {
        V60_I(loop + 4, "MOVZ.BW 126[r19], r7", cpu.r[7] = mox_read8(spawner(OBJ_CONTROL)));
        V60_I(loop + 5, "MOV.W r7, r5", cpu.r[5] = cpu.r[7]);
        V60_I(loop + 6, "SHL.W #-4, r7", v60_shl32_r(cpu.r[7], -4));
        V60_I(loop + 7, "AND.W #7, r7", v60_and32_r(cpu.r[7], 7));
        V60_I(loop + 8, "AND.W #15, r5", v60_and32_r(cpu.r[5], 15));
    }
    V60_I(loop + 9, "MOV.B #1, 57[r20]", mox_write8(own(OBJ_COUNTER), 1));
    V60_I(loop + 10, "MOV.W #1408, r1", cpu.r[1] = 1408);
    V60_I(loop + 11, "MOV.W #-128, r0", cpu.r[0] = uint32_t(-128));
    V60_I(loop + 12, "CMP.W #3, r7", v60_cmp32(cpu.r[7], 3));
    V60_I(loop + 13, "BE index", if (v60_e()) goto index);
    V60_I(loop + 14, "CMP.W #4, r7", v60_cmp32(cpu.r[7], 4));
    V60_I(loop + 15, "BNE other", if (v60_ne()) goto other);
    V60_I(loop + 16, "CMP.W #2, r17", v60_cmp32(cpu.r[17], 2));
    V60_I(loop + 17, "BNE second", {});
    if (v60_e()) {
        V60_I(loop + 18, "MOV.W #1024, r1", cpu.r[1] = 1024);
        V60_I(loop + 19, "BR index", goto index);
    }
    V60_I(loop + 20, "CMP.W #1, r17", v60_cmp32(cpu.r[17], 1));
    V60_I(loop + 21, "BNE index", if (v60_ne()) goto index);
    V60_I(loop + 22, "MOV.W #1216, r1", cpu.r[1] = 1216);
    V60_I(loop + 23, "BR index", goto index);
other:
    if (companion) {
        V60_I(loop + 24, "MOV.B #8, 57[r20]", mox_write8(own(OBJ_COUNTER), 8));
        V60_I(loop + 25, "MOV.W #1024, r1", cpu.r[1] = 1024);
        V60_I(loop + 26, "MOV.W #-512, r0", cpu.r[0] = uint32_t(-512));
    } else {
        V60_I(loop + 24, "MOV.B #4, 57[r20]", mox_write8(own(OBJ_COUNTER), 4));
        V60_I(loop + 25, "MOV.W #1536, r1", cpu.r[1] = 1536);
        V60_I(loop + 26, "MOV.W #-384, r0", cpu.r[0] = uint32_t(-384));
        V60_I(loop + 27, "TEST.W r5", v60_test32(cpu.r[5]));
        V60_I(loop + 28, "BE index", if (v60_e()) goto index);
        V60_I(loop + 29, "MOV.B #5, 57[r20]", mox_write8(own(OBJ_COUNTER), 5));
        V60_I(loop + 30, "MOV.W #-64, r0", cpu.r[0] = uint32_t(-64));
    }
index:
    V60_I(loop + 31, "MOV.W r7, r2", cpu.r[2] = cpu.r[7]);
    V60_I(loop + 32, "SUB.W #2, r2", v60_sub32_r(cpu.r[2], 2));
    V60_I(loop + 33, "BP scaled", {});
    if (!v60_p()) V60_I(loop + 34, "MOV.W #0, r2", cpu.r[2] = 0);
    V60_I(loop + 35, "SHL.W #2, r2", v60_shl32_r(cpu.r[2], 2));
    V60_I(loop + 36, "ADD.W r2, r5", v60_add32_r(cpu.r[5], cpu.r[2]));
    V60_I(loop + 37, "JMP sub_064F92", sub_064F92());
    // The set-up came back to the loop for the next object.
    if (cpu.target == loop) goto again;
}

// The object's end: its flags and its second slot's flags cleared, its
// palette slot released.
void gone(uint32_t pc) {
    V60_I(pc, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_I(pc + 1, "MOV.H #0, 160[r20]", mox_write16(own(ACTOR_TASK2_FLAGS), 0));
    V60_JMP(pc + 2, sub_133797);
}

// The object's number and its variant exchanged (r1 carries the number).
void swap_number(uint32_t pc) {
    V60_I(pc, "MOV.B 26[r20], r1", v60_set8(cpu.r[1], mox_read8(own(OBJ_SLOT_NUMBER))));
    V60_I(pc + 1, "MOV.B 110[r20], 26[r20]", v60_move8(own(OBJ_SLOT_NUMBER), own(OBJ_VARIANT)));
    V60_I(pc + 2, "MOV.B r1, 110[r20]", mox_write8(own(OBJ_VARIANT), uint8_t(cpu.r[1])));
}

}  // namespace

// Launches paired objects from the fighter r20: mode m = control bits 4-6,
// direction d = its low nibble, offset index 4 x max(m - 2, 0) + d; counter
// 1, x speed 1408, height speed -128 for mode 3 and as the third of mode 4
// (1024 the first, 1216 the second); other modes counter 4, 1536, -384, or
// counter 5 and -64 with a direction. Ends with r20 = the fighter and the
// carry set, clear when actor_pool ran out (the objects made stay). Changes
// r0-r3, r5, r7, r10, r11, r16, r17 and r19.
V60_ENTRY(sub_064EA0) { launch(0x064EA0, false); }

// Launches paired objects from the companion r20 as sub_064EA0 does, the
// mode its variant (less 5 from 5 on), offset index 4 x max(m - 2, 0); other
// modes than 3 and 4 counter 8, x speed 1024, height speed -512.
V60_ENTRY(sub_064F24) { launch(0x064F24, true); }

// Sets up the paired object r20 for the spawner r19 (r5 offset index, r7
// mode, r1 x speed, r0 height speed, r17 objects left): flags | 0x0600,
// waiting handler, state 9, variant = the spawner's number, frame timer 1,
// vitality 0xFF; at the spawner's x + dx and saved height + dh + 5 x r17
// (orient 4, or 8 with dx and the x speed negated for a left-facing
// spawner), previous x, height and depth, ground and speeds from it; the
// mode's anim, long at +84, palette id and sounds; palette slot and second
// task. Modes 4-7 go back to r16 for the next object until r17 borrows;
// then, and for modes 0-3 at once, r20 = the spawner, carry set, RET.
V60_ENTRY(sub_064F92) {
    V60_I(0x064F92, "OR.H #0x0600, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0600));
    V60_I(0x064F93, "MOV.W #0x06505A, 2[r20]", mox_write32(own(OBJ_HANDLER), PAIRED_WAIT));
    V60_I(0x064F94, "MOV.B #9, 61[r20]", mox_write8(own(OBJ_STATE), 9));
    V60_I(0x064F95, "MOV.B 26[r19], 110[r20]", v60_move8(own(OBJ_VARIANT), spawner(OBJ_SLOT_NUMBER)));
    V60_I(0x064F96, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x064F97, "MOV.B #0xFF, 108[r20]", mox_write8(own(OBJ_VITALITY), 0xFF));
    V60_I(0x064F98, "MOVS.BW paired_launch_offsets[r5 x 2], r2",
          cpu.r[2] = v60_sx8(mox_read8(PAIRED_LAUNCH_OFFSETS + 2 * cpu.r[5])));
    V60_I(0x064F99, "MOVS.BW paired_launch_offsets + 1[r5 x 2], r3",
          cpu.r[3] = v60_sx8(mox_read8(PAIRED_LAUNCH_OFFSETS + 1 + 2 * cpu.r[5])));
    V60_I(0x064F9A, "MOV.B #4, 62[r20]", mox_write8(own(OBJ_ORIENT), 4));
    V60_I(0x064F9B, "TEST1 #3, 62[r19]", v60_test1(spawner(OBJ_ORIENT), 3));
    V60_B(0x064F9C, BE, L064FA0);
    V60_I(0x064F9D, "NEG.W r2, r2", v60_neg32_r(cpu.r[2], cpu.r[2]));
    V60_I(0x064F9E, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
    V60_I(0x064F9F, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
L064FA0:
    V60_I(0x064FA0, "MOV.H 32[r19], 32[r20]", v60_move16(own(OBJ_X_INT), spawner(OBJ_X_INT)));
    V60_I(0x064FA1, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x064FA2, "MOV.W r17, r2", cpu.r[2] = cpu.r[17]);
    V60_I(0x064FA3, "MUL.W #5, r2", v60_mul32_r(cpu.r[2], 5));
    V60_I(0x064FA4, "ADD.W r3, r2", v60_add32_r(cpu.r[2], cpu.r[3]));
    V60_I(0x064FA5, "ADD.H 46[r19], r2", v60_add16_r(cpu.r[2], mox_read16(spawner(OBJ_SAVED_HEIGHT))));
    V60_I(0x064FA6, "MOV.H r2, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[2])));
    V60_I(0x064FA7, "MOV.H 32[r19], 64[r20]", v60_move16(own(OBJ_PREV_X), spawner(OBJ_X_INT)));
    V60_I(0x064FA8, "MOV.H 40[r19], 68[r20]", v60_move16(own(OBJ_PREV_HEIGHT), spawner(OBJ_HEIGHT_INT)));
    V60_I(0x064FA9, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), spawner(OBJ_DEPTH_INT)));
    V60_I(0x064FAA, "MOV.H 36[r19], 66[r20]", v60_move16(own(OBJ_PREV_DEPTH), spawner(OBJ_DEPTH_INT)));
    V60_I(0x064FAB, "MOV.H 98[r19], 98[r20]", v60_move16(own(OBJ_GROUND), spawner(OBJ_GROUND)));
    V60_I(0x064FAC, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x064FAD, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x064FAE, "MOV.B r7, 111[r20]", mox_write8(own(OBJ_SAVED_ORIENT), uint8_t(cpu.r[7])));
    V60_I(0x064FAF, "MOV.W r7, r2", cpu.r[2] = cpu.r[7]);
    V60_I(0x064FB0, "MUL.W #12, r2", v60_mul32_r(cpu.r[2], PAIRED_MODE_SIZE));
    V60_I(0x064FB1, "MOV.W paired_mode_table[r2], 52[r20]", v60_move32(own(OBJ_ANIM), PAIRED_MODE_TABLE + cpu.r[2]));
    V60_I(0x064FB2, "MOV.W paired_mode_table + 4[r2], 84[r20]",
          v60_move32(own(OBJ_TARGET_VEL_HEIGHT), PAIRED_MODE_TABLE + 4 + cpu.r[2]));
    V60_I(0x064FB3, "MOV.H paired_mode_table + 8[r2], 22[r20]",
          v60_move16(own(OBJ_PALETTE_ID), PAIRED_MODE_TABLE + 8 + cpu.r[2]));
    V60_I(0x064FB4, "MOV.B paired_mode_table + 10[r2], 27[r20]",
          v60_move8(own(OBJ_HIT_SOUND), PAIRED_MODE_TABLE + 10 + cpu.r[2]));
    V60_I(0x064FB5, "MOV.B paired_mode_table + 11[r2], 187[r20]",
          v60_move8(own(ACTOR_IMPACT_SOUND), PAIRED_MODE_TABLE + 11 + cpu.r[2]));
    V60_CALL(0x064FB6, 0x064FB7, sub_1336E5);
    V60_CALL(0x064FB7, 0x064FB8, sub_064CFF);
    V60_I(0x064FB8, "CMP.W #4, r7", v60_cmp32(cpu.r[7], 4));
    V60_B(0x064FB9, BL, L064FBD);
    V60_I(0x064FBA, "SUB.W #1, r17", v60_sub32_r(cpu.r[17], 1));
    V60_B(0x064FBB, BC, L064FBD);
    // The next object: back in the launcher, at its loop.
    V60_I(0x064FBC, "JMP [r16]", cpu.target = cpu.r[16]);
    return;
L064FBD:
    V60_I(0x064FBD, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x064FBE);
}

// Waiting: held while a screen-wide attack runs; when the counter runs out,
// the hit sound, the flying handler and the first flight step.
V60_ENTRY(sub_06505A) {
    V60_I(0x06505A, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x06505B, BE, L06505D);
    V60_RET(0x06505C);
L06505D:
    V60_I(0x06505D, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x06505E, BE, L065060);
    V60_RET(0x06505F);
L065060:
    V60_I(0x065060, "MOVZ.BW 27[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_SOUND)));
    V60_CALL(0x065061, 0x065062, sub_1318D7);
    V60_I(0x065062, "MOV.W #0x06507B, 2[r20]", mox_write32(own(OBJ_HANDLER), PAIRED_FLY));
    V60_JMP(0x065063, sub_065088);
}

// Flying: gone (both slots' flags 0, palette slot released) once it was off
// screen at its last registration; else back at its saved position and one
// flight step.
V60_ENTRY(sub_06507B) {
    V60_I(0x06507B, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), 10));
    V60_B(0x06507C, BNE, L065080);
    gone(0x06507D);
    return;
L065080:
    V60_CALL(0x065080, 0x065081, sub_133A86);
    V60_JMP(0x065081, sub_065088);
}

// The flight step. During a screen-wide attack only displayed (character 3,
// phase 0, a player's object or mode 1) or ended. It ends on a request, a
// class, the ground or a wall ahead (contact & 12 = orient); otherwise it
// moves and animates, then runs the area check with r10 = anim - 1 under
// the spawner's number: in mode 1 a hit queues sound 249, in the others it
// sets class 127. The end: modes 3-7 state 1 (mode 3) or 2 and the thrown
// object's handler, bounce with a class and its flight step; modes 0-2 the
// impact sound, then the burst (modes 0, 2) or the fall (mode 1, bouncing
// back at half speed unless in the screen attack's phase).
V60_ENTRY(sub_065088) {
    V60_I(0x065088, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x065089, BE, L065094);
    V60_I(0x06508A, "CMP.B #3, screen_attack_character", v60_cmp8_m(SCREEN_ATTACK_CHARACTER, 3));
    V60_B(0x06508B, BE, L065093);
    V60_I(0x06508C, "TEST.B screen_attack_phase", v60_test8(mox_read8(SCREEN_ATTACK_PHASE)));
    V60_B(0x06508D, BE, L065093);
    V60_I(0x06508E, "CMP.B #8, 110[r20]", v60_cmp8_m(own(OBJ_VARIANT), 8));
    V60_B(0x06508F, BL, L065093);
    V60_I(0x065090, "CMP.B #1, 111[r20]", v60_cmp8_m(own(OBJ_SAVED_ORIENT), 1));
    V60_B(0x065091, BE, L065093);
    V60_BR(0x065092, L0650B8);
L065093:
    V60_JMP(0x065093, sub_133065);
L065094:
    V60_I(0x065094, "TEST.B 113[r20]", v60_test8(mox_read8(own(OBJ_ACTION_REQUEST))));
    V60_B(0x065095, BNE, L0650B8);
    V60_I(0x065096, "TEST.B 114[r20]", v60_test8(mox_read8(own(OBJ_CLASS))));
    V60_B(0x065097, BNE, L0650B8);
    V60_I(0x065098, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x065099, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_B(0x06509A, BNE, L0650B8);
    V60_I(0x06509B, "AND.B #12, r0", v60_and8_r(cpu.r[0], 12));
    V60_I(0x06509C, "CMP.B 62[r20], r0", v60_cmp8(cpu.r[0], mox_read8(own(OBJ_ORIENT))));
    V60_B(0x06509D, BE, L0650B8);
    V60_CALL(0x06509E, 0x06509F, sub_130CA8);
    V60_CALL(0x06509F, 0x0650A0, sub_130C56);
    V60_CALL(0x0650A0, 0x0650A1, sub_130C6E);
    V60_CALL(0x0650A1, 0x0650A2, sub_134DB6);
    V60_CALL(0x0650A2, 0x0650A3, sub_1346E8);
    V60_CALL(0x0650A3, 0x0650A4, sub_133B2B);
    swap_number(0x0650A4);
    V60_I(0x0650A7, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    V60_I(0x0650A8, "SUB.W #1, r10", v60_sub32_r(cpu.r[10], 1));
    V60_CALL(0x0650A9, 0x0650AA, sub_065FB8);
    swap_number(0x0650AA);
    V60_I(0x0650AD, "CMP.B #1, 111[r20]", v60_cmp8_m(own(OBJ_SAVED_ORIENT), 1));
    V60_B(0x0650AE, BNE, L0650B4);
    V60_I(0x0650AF, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x0650B0, BE, L0650B7);
    V60_I(0x0650B1, "MOV.W #249, r0", cpu.r[0] = 249);
    V60_CALL(0x0650B2, 0x0650B3, sub_1318D7);
    V60_BR(0x0650B3, L0650B7);
L0650B4:
    V60_I(0x0650B4, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x0650B5, BE, L0650B7);
    V60_I(0x0650B6, "MOV.B #127, 114[r20]", mox_write8(own(OBJ_CLASS), 127));
L0650B7:
    V60_JMP(0x0650B7, sub_133065);
L0650B8:
    V60_I(0x0650B8, "MOVZ.BW 111[r20], r0", cpu.r[0] = mox_read8(own(OBJ_SAVED_ORIENT)));
    V60_I(0x0650B9, "CMP.B #3, r0", v60_cmp8(cpu.r[0], 3));
    V60_B(0x0650BA, BL, L0650C3);
    V60_I(0x0650BB, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_B(0x0650BC, BE, L0650BE);
    V60_I(0x0650BD, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
L0650BE:
    V60_I(0x0650BE, "MOV.W #0x074775, 2[r20]", mox_write32(own(OBJ_HANDLER), THROWN_HANDLER));
    V60_I(0x0650BF, "TEST.B 114[r20]", v60_test8(mox_read8(own(OBJ_CLASS))));
    V60_B(0x0650C0, BE, L0650C2);
    V60_CALL(0x0650C1, 0x0650C2, sub_07480A);
L0650C2:
    V60_JMP(0x0650C2, sub_07479A);
L0650C3:
    V60_I(0x0650C3, "MOVZ.BW 187[r20], r0", cpu.r[0] = mox_read8(own(ACTOR_IMPACT_SOUND)));
    V60_CALL(0x0650C4, 0x0650C5, sub_1318D7);
    V60_I(0x0650C5, "CMP.B #1, 111[r20]", v60_cmp8_m(own(OBJ_SAVED_ORIENT), 1));
    V60_B(0x0650C6, BE, L0650D3);
    V60_I(0x0650C7, "MOV.W #0x06519F, 2[r20]", mox_write32(own(OBJ_HANDLER), PAIRED_BURST));
    V60_I(0x0650C8, "MOV.W #0x066AA6, 52[r20]", mox_write32(own(OBJ_ANIM), BURST_SCRIPT));
    V60_I(0x0650C9, "TEST.B 111[r20]", v60_test8(mox_read8(own(OBJ_SAVED_ORIENT))));
    V60_B(0x0650CA, BE, L0650CC);
    V60_I(0x0650CB, "MOV.W #0x066ACE, 52[r20]", mox_write32(own(OBJ_ANIM), BURST2_SCRIPT));
L0650CC:
    V60_I(0x0650CC, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x0650CD, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x0650CE, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x0650CF, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0650D0, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x0650D1, "MOV.H #0x4000, 28[r20]", mox_write16(own(OBJ_ZOOM), 0x4000));
    V60_JMP(0x0650D2, sub_0651A5);
L0650D3:
    V60_I(0x0650D3, "MOV.W #0x065203, 2[r20]", mox_write32(own(OBJ_HANDLER), PAIRED_FALL));
    V60_I(0x0650D4, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x0650D5, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x0650D6, "MOV.H #-384, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(-384)));
    V60_I(0x0650D7, "TEST.B screen_attack_phase", v60_test8(mox_read8(SCREEN_ATTACK_PHASE)));
    V60_B(0x0650D8, BNE, L0650DD);
    V60_I(0x0650D9, "MOV.H 70[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_VEL_X))));
    V60_I(0x0650DA, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
    V60_I(0x0650DB, "SHA.H #-1, r0", v60_sha16_r(cpu.r[0], -1));
    V60_I(0x0650DC, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
L0650DD:
    V60_JMP(0x0650DD, sub_065209);
}

// Bursting: back at its saved position, then the burst step.
V60_ENTRY(sub_06519F) {
    V60_CALL(0x06519F, 0x0651A0, sub_133A86);
    V60_JMP(0x0651A0, sub_0651A5);
}

// The burst step: over (both slots' flags 0, palette slot released) at
// frame 0 with the timer at 2; else zoom + 256, one simple_anim_script step
// and displayed.
V60_ENTRY(sub_0651A5) {
    V60_I(0x0651A5, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_B(0x0651A6, BNE, L0651AC);
    V60_I(0x0651A7, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x0651A8, BNE, L0651AC);
    gone(0x0651A9);
    return;
L0651AC:
    V60_I(0x0651AC, "ADD.H #256, 28[r20]", v60_add16_m(own(OBJ_ZOOM), 256));
    V60_CALL(0x0651AD, 0x0651AE, sub_133DEC);
    V60_JMP(0x0651AE, sub_133065);
}

// Falling: back at its saved position, then the fall step.
V60_ENTRY(sub_065203) {
    V60_CALL(0x065203, 0x065204, sub_133A86);
    V60_JMP(0x065204, sub_065209);
}

// The fall step: in the air gravity, motion, terrain, animation and display;
// on the ground the lying handler, the landed script, 60 frames, no shadow,
// one script step and the first frame of lying.
V60_ENTRY(sub_065209) {
    V60_I(0x065209, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x06520A, BNE, L065212);
    V60_CALL(0x06520B, 0x06520C, sub_130CE8);
    V60_CALL(0x06520C, 0x06520D, sub_130C56);
    V60_CALL(0x06520D, 0x06520E, sub_130C6E);
    V60_CALL(0x06520E, 0x06520F, sub_134DB6);
    V60_CALL(0x06520F, 0x065210, sub_1346E8);
    V60_CALL(0x065210, 0x065211, sub_133B2B);
    V60_JMP(0x065211, sub_133065);
L065212:
    V60_I(0x065212, "MOV.W #0x06525E, 2[r20]", mox_write32(own(OBJ_HANDLER), PAIRED_LIE));
    V60_I(0x065213, "MOV.W #0x066AC6, 52[r20]", mox_write32(own(OBJ_ANIM), LANDED_SCRIPT));
    V60_I(0x065214, "MOV.B #60, 57[r20]", mox_write8(own(OBJ_COUNTER), 60));
    V60_I(0x065215, "MOV.H #0, 160[r20]", mox_write16(own(ACTOR_TASK2_FLAGS), 0));
    V60_CALL(0x065216, 0x065217, sub_133DEC);
    V60_JMP(0x065217, sub_06525E);
}

// Lying on the ground: one frame less; at 0 gone (both slots' flags 0,
// palette slot released); below 30 displayed only while bit 1 of
// frame_counter is clear.
V60_ENTRY(sub_06525E) {
    V60_I(0x06525E, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x06525F, BNE, L065263);
    gone(0x065260);
    return;
L065263:
    V60_I(0x065263, "CMP.B #30, 57[r20]", v60_cmp8_m(own(OBJ_COUNTER), 30));
    V60_B(0x065264, BNL, L065268);
    V60_I(0x065265, "TEST1 #1, frame_counter", v60_test1(FRAME_COUNTER, 1));
    V60_B(0x065266, BE, L065268);
    V60_RET(0x065267);
L065268:
    V60_JMP(0x065268, sub_133065);
}
