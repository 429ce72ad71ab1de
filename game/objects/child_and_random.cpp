// Three small services: the copy of a parent's placement into a new child
// object, the handler of the companion's resting effect, and the random
// numbers, which are read from random_table by the running slot and the frame.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_133065);  // display registration relative to the camera
V60_EXTERN(sub_1336F1);  // palette slot of the palette id r0
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133DEC);

namespace {

uint32_t parent(uint32_t offset) { return cpu.r[19] + offset; }
uint32_t child(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// The child r20 takes the parent r19's depth (saved, current, previous),
// ground, owner, orient, vitality (the parent's +109) and other slot, its
// own palette id as its part 2 palette with a palette slot, and flags bit 10;
// the byte at r18 + 8 = the child's slot number. Changes r0 as sub_1336F1 does.
V60_ENTRY(sub_091E36) {
    V60_I(0x091E36, "MOV.H 36[r19], r0", v60_set16(cpu.r[0], mox_read16(parent(OBJ_DEPTH_INT))));
    V60_I(0x091E37, "MOV.H r0, 44[r20]", mox_write16(child(OBJ_SAVED_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x091E38, "MOV.H r0, 36[r20]", mox_write16(child(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x091E39, "MOV.H r0, 66[r20]", mox_write16(child(OBJ_PREV_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x091E3A, "MOV.H 98[r19], r0", v60_set16(cpu.r[0], mox_read16(parent(OBJ_GROUND))));
    V60_I(0x091E3B, "MOV.H r0, 98[r20]", mox_write16(child(OBJ_GROUND), uint16_t(cpu.r[0])));
    V60_I(0x091E3C, "MOV.H r0, 100[r20]", mox_write16(child(OBJ_PREV_GROUND), uint16_t(cpu.r[0])));
    V60_I(0x091E3D, "MOVZ.HW 22[r20], r0", cpu.r[0] = mox_read16(child(OBJ_PALETTE_ID)));
    V60_I(0x091E3E, "MOV.H r0, 140[r20]", mox_write16(child(OBJ_PART2_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x091E3F, 0x091E40, sub_1336F1);
    V60_I(0x091E40, "MOV.B r0, 144[r20]", mox_write8(child(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
    V60_I(0x091E41, "MOV.W 48[r19], 48[r20]", v60_move32(child(OBJ_OWNER), parent(OBJ_OWNER)));
    V60_I(0x091E42, "MOV.B 26[r20], 8[r18]", v60_move8(cpu.r[18] + 8, child(OBJ_SLOT_NUMBER)));
    V60_I(0x091E43, "MOV.B 62[r19], 62[r20]", v60_move8(child(OBJ_ORIENT), parent(OBJ_ORIENT)));
    V60_I(0x091E44, "MOV.B 109[r19], 108[r20]", v60_move8(child(OBJ_VITALITY), parent(OBJ_VITALITY + 1)));
    V60_I(0x091E45, "MOV.B 129[r19], 129[r20]", v60_move8(child(OBJ_OTHER_SLOT), parent(OBJ_OTHER_SLOT)));
    V60_I(0x091E46, "OR.H #0x400, [r20]", v60_or16_m(child(OBJ_FLAGS), 0x400));
    V60_RET(0x091E47);
}

// The resting effect's frame: frozen during a screen-wide attack; gone (flags
// 0, palette slot released) once its state differs from its owner's;
// otherwise one frame more, shown while (frames >> 6) & 7 is below +57:
// position restored, its simple script stepped and registered for display.
V60_ENTRY(sub_09A02D) {
    V60_I(0x09A02D, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x09A02E, BNE, L09A03D);
    V60_I(0x09A02F, "MOV.W 48[r20], r0", cpu.r[0] = mox_read32(child(OBJ_OWNER)));
    V60_I(0x09A030, "CMP.B 61[r0], 61[r20]", v60_cmp8_mm(child(OBJ_STATE), cpu.r[0] + OBJ_STATE));
    V60_B(0x09A031, BE, L09A034);
    V60_I(0x09A032, "MOV.H #0, [r20]", mox_write16(child(OBJ_FLAGS), 0));
    V60_JMP(0x09A033, sub_133797);
L09A034:
    V60_I(0x09A034, "ADD.H #1, 58[r20]", v60_add16_m(child(OBJ_COUNTDOWN), 1));
    V60_I(0x09A035, "MOVZ.HW 58[r20], r0", cpu.r[0] = mox_read16(child(OBJ_COUNTDOWN)));
    V60_I(0x09A036, "SHL.W #-6, r0", v60_shl32_r(cpu.r[0], -6));
    V60_I(0x09A037, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_I(0x09A038, "CMP.B 57[r20], r0", v60_cmp8(cpu.r[0], mox_read8(child(OBJ_COUNTER))));
    V60_B(0x09A039, BNL, L09A03D);
    V60_CALL(0x09A03A, 0x09A03B, sub_133A86);
    V60_CALL(0x09A03B, 0x09A03C, sub_133DEC);
    V60_JMP(0x09A03C, sub_133065);
L09A03D:
    V60_RET(0x09A03D);
}

// r1 = the long of random_table at ((current_slot << 8) + frame_counter) &
// 0x7FFF, 16-bit; r10 = the address past it. Nothing is written.
V60_ENTRY(sub_09AA48) {
    V60_I(0x09AA48, "MOVZ.BW current_slot, r1", cpu.r[1] = mox_read8(CURRENT_SLOT));
    V60_I(0x09AA49, "SHL.H #8, r1", v60_shl16_r(cpu.r[1], 8));
    V60_I(0x09AA4A, "ADD.H frame_counter, r1", v60_add16_r(cpu.r[1], mox_read16(FRAME_COUNTER)));
    V60_I(0x09AA4B, "CLR1 #15, r1", v60_clr1_r(cpu.r[1], 15));
    V60_I(0x09AA4C, "MOV.W r1, r10", cpu.r[10] = cpu.r[1]);
    V60_I(0x09AA4D, "SHL.W #2, r10", v60_shl32_r(cpu.r[10], 2));
    V60_I(0x09AA4E, "ADD.W #0x155800, r10", v60_add32_r(cpu.r[10], RANDOM_TABLE));
    V60_I(0x09AA4F, "MOV.W [r10+], r1", cpu.r[1] = mox_read32(v60_post(10, 4)));
    V60_RET(0x09AA50);
}
