// The object an enemy throws: an actor_record of aux_actor_pool whose kind
// (0-4) is its state byte. It waits unseen until the thrower's throwing
// animation reaches the release frame, then flies off the way the thrower
// faces on a shallow arc, hits the players it meets, drops once it hits a
// player, the ground or a wall ahead, lies for ten frames and is freed. A
// hit from another object's attack, or a screen-wide attack in its phase,
// breaks it apart with a sound and sparkles. The paired object of the
// object engine hands itself over to the flight at 0x074762.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_134C6B);  // an actor_record of aux_actor_pool
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1336E5);  // palette slot
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_064CFF);  // the default second task (the shadow)
V60_EXTERN(sub_133A86);  // position from the snapshot
V60_EXTERN(sub_130CA8);  // vel_height toward its target
V60_EXTERN(sub_130C56);  // x moved
V60_EXTERN(sub_130C6E);  // height moved
V60_EXTERN(sub_072410);  // x kept near the screen
V60_EXTERN(sub_134DB6);  // stage 9's depth fix
V60_EXTERN(sub_1346E8);  // the terrain step
V60_EXTERN(sub_133AE5);  // the animation step
V60_EXTERN(sub_06601E);  // hit test against the players
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_07480A);  // the bounce, below
V60_EXTERN(sub_074875);  // sparkles by kind

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t thrower(uint32_t offset) { return cpu.r[19] + offset; }

}  // namespace

// The throw: an object of kind r5.b for the thrower r20, waiting for the
// release (handler 0x07464E, owner the thrower). Carry set when made, clear
// when both records of aux_actor_pool are in use. r20 = the thrower again,
// r19 = the thrower; r0 and r1 changed.
V60_ENTRY(sub_07462B) {
    V60_I(0x07462B, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x07462C, 0x07462D, sub_134C6B);
    V60_B(0x07462D, BNC, L074632);
    V60_I(0x07462E, "MOV.W #0x07464E, 2[r20]", mox_write32(own(OBJ_HANDLER), THROWN_WAIT_HANDLER));
    V60_I(0x07462F, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x074630, "MOV.B r5, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[5])));
    V60_I(0x074631, "CMP.W r31, r25", v60_answer_carry(true));
L074632:
    V60_I(0x074632, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x074633);
}

// Waiting: freed unseen (both slots' flags 0) in a screen-wide attack's
// phase or once the thrower left state 15; released on the thrower's frame
// index 5 (7 for kind 4) with the kind's flight script, palette and sound,
// at the thrower's place 56 higher, flying the thrower's way, and its first
// flight step in the same frame.
V60_ENTRY(sub_07464E) {
    V60_I(0x07464E, "TEST.B screen_attack_phase", v60_test8(mox_read8(SCREEN_ATTACK_PHASE)));
    V60_B(0x07464F, BNE, L07468B);
    V60_I(0x074650, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x074651, "CMP.B #15, 61[r19]", v60_cmp8_m(thrower(OBJ_STATE), STATE_THROW));
    V60_B(0x074652, BNE, L07468B);
    V60_I(0x074653, "MOV.B #5, r0", v60_set8(cpu.r[0], RELEASE_FRAME));
    V60_I(0x074654, "CMP.B #4, 61[r20]", v60_cmp8_m(own(OBJ_STATE), THROWN_KIND_LATE));
    V60_B(0x074655, BNE, L074657);
    V60_I(0x074656, "MOV.B #7, r0", v60_set8(cpu.r[0], RELEASE_FRAME_LATE));
L074657:
    V60_I(0x074657, "CMP.B r0, 60[r19]", v60_cmp8(mox_read8(thrower(OBJ_FRAME_INDEX)), cpu.r[0]));
    V60_B(0x074658, BNE, L07468D);

    // By kind: r10 = the flight script, r1 = the palette id, r0 = the sound,
    // r3 = the probes; kinds 0, 1 and 3 (any kind but 2 and 4) clear the
    // thrower's throw bits.
    V60_I(0x074659, "MOVZ.BW 61[r20], r2", cpu.r[2] = mox_read8(own(OBJ_STATE)));
    V60_I(0x07465A, "CMP.B #2, r2", v60_cmp8(cpu.r[2], THROWN_KIND_HEAVY));
    V60_B(0x07465B, BE, L07466E);
    V60_I(0x07465C, "CMP.B #4, r2", v60_cmp8(cpu.r[2], THROWN_KIND_LATE));
    V60_B(0x07465D, BE, L07466B);
    V60_I(0x07465E, "MOV.W #0x076182, r10", cpu.r[10] = THROWN_FLIGHT_ANIMS[0]);
    V60_I(0x07465F, "MOV.H #211, r1", v60_set16(cpu.r[1], THROWN_PALETTE));
    V60_I(0x074660, "TEST.B r2", v60_test8(cpu.r[2]));
    V60_B(0x074661, BE, L074667);
    V60_I(0x074662, "MOV.H 22[r19], r1", v60_set16(cpu.r[1], mox_read16(thrower(OBJ_PALETTE_ID))));
    V60_I(0x074663, "MOV.W #0x076196, r10", cpu.r[10] = THROWN_FLIGHT_ANIMS[1]);
    V60_I(0x074664, "CMP.B #1, r2", v60_cmp8(cpu.r[2], 1));
    V60_B(0x074665, BE, L074667);
    V60_I(0x074666, "MOV.W #0x0761BE, r10", cpu.r[10] = THROWN_FLIGHT_ANIMS[THROWN_KIND_OWN]);
L074667:
    V60_I(0x074667, "AND.B #0xF9, 118[r19]", v60_and8_m(thrower(OBJ_HIT_FLAGS), HIT_FLAGS_KEEP_THROWS));
    V60_I(0x074668, "MOV.B #222, r0", v60_set8(cpu.r[0], THROW_SOUND));
    V60_I(0x074669, "MOV.H #40, r3", v60_set16(cpu.r[3], THROWN_PROBE));
    V60_BR(0x07466A, L074672);
L07466B:
    V60_I(0x07466B, "MOV.W #0x0761D2, r10", cpu.r[10] = THROWN_FLIGHT_ANIMS[THROWN_KIND_LATE]);
    V60_I(0x07466C, "MOV.H #228, r1", v60_set16(cpu.r[1], THROWN_PALETTE_LATE));
    V60_BR(0x07466D, L074670);
L07466E:
    V60_I(0x07466E, "MOV.W #0x0761AA, r10", cpu.r[10] = THROWN_FLIGHT_ANIMS[THROWN_KIND_HEAVY]);
    V60_I(0x07466F, "MOV.H 22[r19], r1", v60_set16(cpu.r[1], mox_read16(thrower(OBJ_PALETTE_ID))));
L074670:
    V60_I(0x074670, "MOV.B #208, r0", v60_set8(cpu.r[0], THROW_SOUND_HEAVY));
    V60_I(0x074671, "MOV.H #20, r3", v60_set16(cpu.r[3], THROWN_PROBE_SMALL));

    // The release.
L074672:
    V60_I(0x074672, "MOV.H r1, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[1])));
    V60_CALL(0x074673, 0x074674, sub_1318D7);
    V60_I(0x074674, "OR.H #0x0600, [r20]", v60_or16_m(own(OBJ_FLAGS), THROWN_SHOWN));
    V60_I(0x074675, "MOV.W #0x074775, 2[r20]", mox_write32(own(OBJ_HANDLER), THROWN_HANDLER));
    V60_I(0x074676, "MOV.H 32[r19], 42[r20]", v60_move16(own(OBJ_SAVED_X), thrower(OBJ_X_INT)));
    V60_I(0x074677, "MOV.H 36[r19], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), thrower(OBJ_DEPTH_INT)));
    V60_I(0x074678, "MOV.H 40[r19], r0", v60_set16(cpu.r[0], mox_read16(thrower(OBJ_HEIGHT_INT))));
    V60_I(0x074679, "SUB.H #56, r0", v60_sub16_r(cpu.r[0], THROWN_RAISE));
    V60_I(0x07467A, "MOV.H r0, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x07467B, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x07467C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x07467D, "MOV.B #4, 62[r20]", mox_write8(own(OBJ_ORIENT), THROWN_ORIENT_RIGHT));
    V60_I(0x07467E, "MOV.H #1024, 70[r20]", mox_write16(own(OBJ_VEL_X), THROWN_SPEED));
    V60_I(0x07467F, "TEST1 #3, 62[r19]", v60_test1(thrower(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x074680, BE, L074683);
    V60_I(0x074681, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), THROWN_ORIENT_LEFT));
    V60_I(0x074682, "MOV.H #-1024, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(-THROWN_SPEED)));
L074683:
    V60_I(0x074683, "MOV.H #-128, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), THROWN_VEL_HEIGHT));
    V60_I(0x074684, "MOV.H #8, 86[r20]", mox_write16(own(OBJ_ACCEL_HEIGHT), THROWN_ACCEL_HEIGHT));
    V60_I(0x074685, "MOV.H #128, 84[r20]", mox_write16(own(OBJ_TARGET_VEL_HEIGHT), THROWN_TARGET_VEL_HEIGHT));
    V60_I(0x074686, "MOV.H r3, 96[r20]", mox_write16(own(THROWN_PROBES), uint16_t(cpu.r[3])));
    V60_I(0x074687, "MOV.B #16, 128[r20]", mox_write8(own(OBJ_CONTACT_DEPTH), THROWN_REACH));
    V60_CALL(0x074688, 0x074689, sub_1336E5);
    V60_CALL(0x074689, 0x07468A, sub_064CFF);
    V60_I(0x07468A, "BR 074794", thrown_block(0x074794));
    return;

    // Freed while waiting: nothing to release.
L07468B:
    V60_I(0x07468B, "MOV.H #0, 160[r20]", mox_write16(own(ACTOR_TASK2_FLAGS), 0));
    V60_I(0x07468C, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
L07468D:
    V60_RET(0x07468D);
}

namespace enemies {

void thrown_block(uint32_t entry) {
    switch (entry) {
    case 0x074762: goto L074762;
    case 0x074775: goto L074775;
    case 0x074794: goto L074794;
    case 0x07479A: goto L07479A;
    case 0x07486B: goto L07486B;
    default: v60_untranslated(entry);
    }

    // The hand-over: the flight handler installed, the bounce first for an
    // object with a class, then the flight step.
L074762:
    V60_I(0x074762, "MOV.W #0x074775, 2[r20]", mox_write32(own(OBJ_HANDLER), THROWN_HANDLER));
    V60_I(0x074763, "TEST.B 114[r20]", v60_test8(mox_read8(own(OBJ_CLASS))));
    V60_B(0x074764, BE, L07479A);
    V60_CALL(0x074765, 0x074766, sub_07480A);
    V60_BR(0x074766, L07479A);

    // The flight handler: in a screen-wide attack held (displayed only) for
    // character 3's or before its phase, else broken apart; outside the
    // screen window at the last registration freed; else the position from
    // the snapshot and the flight step.
L074775:
    V60_I(0x074775, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x074776, BE, L07477C);
    V60_I(0x074777, "CMP.B #3, screen_attack_character", v60_cmp8_m(SCREEN_ATTACK_CHARACTER, OWN_SCREEN_ATTACK_CHARACTER));
    V60_B(0x074778, BE, L07477B);
    V60_I(0x074779, "TEST.B screen_attack_phase", v60_test8(mox_read8(SCREEN_ATTACK_PHASE)));
    V60_B(0x07477A, BNE, L074850);
L07477B:
    V60_JMP(0x07477B, sub_133065);
L07477C:
    V60_I(0x07477C, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_B(0x07477D, BE, L074865);
L074794:
    V60_CALL(0x074794, 0x07479A, sub_133A86);

    // The flight step: a request breaks it apart; on the ground the frames
    // counted, freed at the eleventh; then motion, terrain, the bounce on the
    // ground or at a wall ahead (contact & 12 = orient), the animation, the
    // hit test (a player hit bounces it) and the display.
L07479A:
    V60_I(0x07479A, "TEST.B 113[r20]", v60_test8(mox_read8(own(OBJ_ACTION_REQUEST))));
    V60_B(0x07479B, BNE, L074850);
    V60_I(0x07479C, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_B(0x07479D, BE, L0747A1);
    V60_I(0x07479E, "ADD.B #1, 57[r20]", v60_add8_m(own(THROWN_GROUND_FRAMES), 1));
    V60_I(0x07479F, "CMP.B #10, 57[r20]", v60_cmp8_m(own(THROWN_GROUND_FRAMES), THROWN_GROUND_LAST));
    V60_B(0x0747A0, BH, L074865);
L0747A1:
    V60_CALL(0x0747A1, 0x0747A2, sub_130CA8);
    V60_CALL(0x0747A2, 0x0747A3, sub_130C56);
    V60_CALL(0x0747A3, 0x0747A4, sub_130C6E);
    V60_CALL(0x0747A4, 0x0747A5, sub_072410);
    V60_CALL(0x0747A5, 0x0747A6, sub_134DB6);
    V60_CALL(0x0747A6, 0x0747A7, sub_1346E8);
    V60_I(0x0747A7, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x0747A8, "TEST1 #0, r0", v60_test1_r(cpu.r[0], CONTACT_GROUND));
    V60_B(0x0747A9, BNE, L0747AE);
    V60_I(0x0747AA, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTACT_WALLS));
    V60_B(0x0747AB, BE, L0747AF);
    V60_I(0x0747AC, "CMP.B 62[r20], r0", v60_cmp8(cpu.r[0], mox_read8(own(OBJ_ORIENT))));
    V60_B(0x0747AD, BNE, L0747AF);
L0747AE:
    V60_CALL(0x0747AE, 0x0747AF, sub_07480A);
L0747AF:
    V60_CALL(0x0747AF, 0x0747B0, sub_133AE5);
    V60_CALL(0x0747B0, 0x0747B1, sub_06601E);  // r0 = the players hit
    V60_I(0x0747B1, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x0747B2, BE, L0747B4);
    V60_CALL(0x0747B3, 0x0747B4, sub_07480A);
L0747B4:
    V60_JMP(0x0747B4, sub_133065);

    // The break-up: the kind's break sound, its sparkles, then freed.
L074850:
    V60_I(0x074850, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x074851, "MOV.B 0x076288[r0], r0", v60_set8(cpu.r[0], mox_read8(THROWN_BREAK_SOUNDS + cpu.r[0])));
    V60_CALL(0x074852, 0x074853, sub_1318D7);
    V60_CALL(0x074853, 0x074865, sub_074875);

    // Freed: the second task stopped, the slot freed, its palette slot
    // released, whose return ends the frame.
L074865:
    V60_I(0x074865, "MOV.H #0, 160[r20]", mox_write16(own(ACTOR_TASK2_FLAGS), 0));
L07486B:
    V60_I(0x07486B, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x07486F, sub_133797);
}

}  // namespace enemies

// The hand-over of the object engine's paired object (no routine of its
// own): r20 an actor_record set up as a flying object of kind 1 or 2.
V60_ENTRY(sub_074762) { thrown_block(0x074762); }

// The flight handler of the thrown object r20.
V60_ENTRY(sub_074775) { thrown_block(0x074775); }

// The position from the snapshot, then the flight step.
V60_ENTRY(sub_074794) { thrown_block(0x074794); }

// The flight step of the flying object r20; ends its frame.
V60_ENTRY(sub_07479A) { thrown_block(0x07479A); }

// The bounce, once (class bit 7 clear): sound 169, class 0xFF, the speeds 0,
// dropping (accel_height 64 up to 2048), the kind's bounce script. Changes r0.
V60_ENTRY(sub_07480A) {
    V60_I(0x07480A, "TEST.B 114[r20]", v60_test8(mox_read8(own(OBJ_CLASS))));
    V60_B(0x07480B, BN, L074816);
    V60_I(0x07480C, "MOV.B #169, r0", v60_set8(cpu.r[0], BOUNCE_SOUND));
    V60_CALL(0x07480D, 0x07480E, sub_1318D7);
    V60_I(0x07480E, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_NONE));
    V60_I(0x07480F, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x074810, "MOV.W #0, 82[r20]", mox_write32(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x074811, "MOV.H #64, 86[r20]", mox_write16(own(OBJ_ACCEL_HEIGHT), BOUNCE_ACCEL_HEIGHT));
    V60_I(0x074812, "MOV.H #2048, 84[r20]", mox_write16(own(OBJ_TARGET_VEL_HEIGHT), BOUNCE_TARGET_VEL_HEIGHT));
    V60_I(0x074813, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x074814, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x074815, "MOV.W 0x0761EA[r0], 52[r20]", mox_write32(own(OBJ_ANIM), mox_read32(THROWN_BOUNCE_ANIMS + cpu.r[0])));
L074816:
    V60_RET(0x074816);
}
