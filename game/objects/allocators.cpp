// The allocators: a free single slot of small_object_pool, a free
// actor_record (two slots) of actor_pool or aux_actor_pool. A slot is free
// when its flags halfword is 0, a record when both of its flags halfwords
// are. The carry answers: set with r20 = what was found, clear with r20 past
// the group. Clearing stores five longs a pass and keeps the slot numbers.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_134C9A);
V60_EXTERN(sub_134CA1);
V60_EXTERN(sub_134CBE);
V60_EXTERN(sub_134CE6);

// A slot of small_object_pool, cleared and left inactive (flags 0): carry set
// and r20 = the slot; carry clear, r20 = 0x20A000 and r0 = 0 when none is free.
V60_ENTRY(sub_134C51) {
    V60_I(0x134C51, "MOV.W #0x2050A0, r20", cpu.r[20] = SMALL_OBJECT_POOL);
    V60_I(0x134C52, "MOV.W #127, r0", cpu.r[0] = SMALL_POOL_SLOTS);
L134C53:
    V60_I(0x134C53, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x134C54, BE, L134C5A);
    V60_I(0x134C55, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x134C56, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x134C57, BNE, L134C53);
    V60_I(0x134C58, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x134C59);
L134C5A:
    V60_JMP(0x134C5A, sub_134CBE);
}

// An actor_record of aux_actor_pool (the records at slots 104 and 106).
V60_ENTRY(sub_134C6B) {
    V60_I(0x134C6B, "MOV.W #0x2041A0, r20", cpu.r[20] = AUX_ACTOR_POOL);
    V60_I(0x134C6C, "MOV.W #2, r0", cpu.r[0] = AUX_ACTOR_RECORDS);
    V60_JMP(0x134C6D, sub_134C9A);
}

// An actor_record of actor_pool, highest first.
V60_ENTRY(sub_134C7F) {
    V60_I(0x134C7F, "MOV.W #0x204060, r20", cpu.r[20] = ACTOR_POOL_LAST);
    V60_I(0x134C80, "MOV.W #48, r0", cpu.r[0] = ACTOR_POOL_RECORDS);
    V60_I(0x134C81, "MOV.W #-160, r1", cpu.r[1] = uint32_t(-int32_t(OBJECT_SLOT_SIZE)));
    V60_JMP(0x134C82, sub_134CA1);
}

// An actor_record of actor_pool, lowest first.
V60_ENTRY(sub_134C91) {
    V60_I(0x134C91, "MOV.W #0x2005A0, r20", cpu.r[20] = ACTOR_POOL);
    V60_I(0x134C92, "MOV.W #48, r0", cpu.r[0] = ACTOR_POOL_RECORDS);
    V60_JMP(0x134C93, sub_134C9A);
}

// An actor_record among r0 records from r20 upward (r1 = 160).
V60_ENTRY(sub_134C9A) {
    V60_I(0x134C9A, "MOV.W #160, r1", cpu.r[1] = OBJECT_SLOT_SIZE);
    V60_JMP(0x134C9B, sub_134CA1);
}

// The record allocator's scan: r0 records from r20, 2 x r1 bytes apart. The
// first whose flags halfwords at +0 and +160 are both 0 is cleared and made
// active (sub_134CE6): carry set, r20 = the record. None: carry clear.
V60_ENTRY(sub_134CA1) {
L134CA1:
    V60_I(0x134CA1, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x134CA2, BNE, L134CA8);
    V60_I(0x134CA3, "TEST.H 160[r20]", v60_test16(mox_read16(cpu.r[20] + ACTOR_TASK2_FLAGS)));
    V60_B(0x134CA4, BNE, L134CA8);
    V60_CALL(0x134CA5, 0x134CA6, sub_134CE6);
    V60_I(0x134CA6, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x134CA7);
L134CA8:
    V60_I(0x134CA8, "ADD.W r1, r20", v60_add32_r(cpu.r[20], cpu.r[1]));
    V60_I(0x134CA9, "ADD.W r1, r20", v60_add32_r(cpu.r[20], cpu.r[1]));
    V60_I(0x134CAA, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x134CAB, BNE, L134CA1);
    V60_I(0x134CAC, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x134CAD);
}

namespace {

// r0 passes of five zero longs from r20, which moves on by 20 bytes a pass.
void zero_longs(uint32_t pc) {
    V60_I(pc, "MOV.W #0, [r20+]", mox_write32(v60_post(20, 4), 0));
    V60_I(pc + 1, "MOV.W #0, [r20+]", mox_write32(v60_post(20, 4), 0));
    V60_I(pc + 2, "MOV.W #0, [r20+]", mox_write32(v60_post(20, 4), 0));
    V60_I(pc + 3, "MOV.W #0, [r20+]", mox_write32(v60_post(20, 4), 0));
    V60_I(pc + 4, "MOV.W #0, [r20+]", mox_write32(v60_post(20, 4), 0));
    V60_I(pc + 5, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
}

}  // namespace

// Clears the slot at r20 (40 zero longs) keeping its number at +26; the
// slot is free (flags 0). Sets the carry.
V60_ENTRY(sub_134CBE) {
    V60_I(0x134CBE, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x134CBF, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x134CC0, "MOVZ.BW 26[r20], r1", cpu.r[1] = mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER));
    V60_I(0x134CC1, "MOV.W #8, r0", cpu.r[0] = 8);
L134CC2:
    zero_longs(0x134CC2);
    V60_B(0x134CC8, BNE, L134CC2);
    V60_I(0x134CC9, "SUB.W #160, r20", v60_sub32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x134CCA, "MOV.B r1, 26[r20]", mox_write8(cpu.r[20] + OBJ_SLOT_NUMBER, uint8_t(cpu.r[1])));
    V60_I(0x134CCB, "POP r0", cpu.r[0] = v60_pop());
    V60_I(0x134CCC, "POP r1", cpu.r[1] = v60_pop());
    V60_I(0x134CCD, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x134CCE);
}

// Clears the actor_record at r20 (80 zero longs) keeping both slot numbers
// (+26, +186), then flags = 0x8000: the record is active with handler 0.
V60_ENTRY(sub_134CE6) {
    V60_I(0x134CE6, "PUSH r2", v60_push(cpu.r[2]));
    V60_I(0x134CE7, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x134CE8, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x134CE9, "MOVZ.BW 26[r20], r1", cpu.r[1] = mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER));
    V60_I(0x134CEA, "MOVZ.BW 186[r20], r2", cpu.r[2] = mox_read8(cpu.r[20] + ACTOR_SLOT2_NUMBER));
    V60_I(0x134CEB, "MOV.W #16, r0", cpu.r[0] = 16);
L134CEC:
    zero_longs(0x134CEC);
    V60_B(0x134CF2, BNE, L134CEC);
    V60_I(0x134CF3, "SUB.W #320, r20", v60_sub32_r(cpu.r[20], ACTOR_RECORD_SIZE));
    V60_I(0x134CF4, "MOV.B r1, 26[r20]", mox_write8(cpu.r[20] + OBJ_SLOT_NUMBER, uint8_t(cpu.r[1])));
    V60_I(0x134CF5, "MOV.B r2, 186[r20]", mox_write8(cpu.r[20] + ACTOR_SLOT2_NUMBER, uint8_t(cpu.r[2])));
    V60_I(0x134CF6, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x134CF7, "POP r0", cpu.r[0] = v60_pop());
    V60_I(0x134CF8, "POP r1", cpu.r[1] = v60_pop());
    V60_I(0x134CF9, "POP r2", cpu.r[2] = v60_pop());
    V60_RET(0x134CFA);
}
