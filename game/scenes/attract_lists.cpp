// The attract scenes' timed lists: rows of {time, target} that trigger_list_pointer
// walks as frame_counter passes them. The first scene's rows name object
// groups whose objects get slots from slot 9 on, one row a frame; the second
// scene's rows name one initialiser each and get small-pool slots, every due
// row in one call. A group count of 0 makes one object.
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_136C99);
V60_EXTERN(sub_13806D);

namespace {

// The slot at r`slot` cleared by forty long writes through r10, r`count`
// counting, its number kept in r1 and written back: seven instructions from
// pc, the loop at pc + 3.
void clear_slot(uint32_t pc, unsigned slot, unsigned count) {
    V60_I(pc, "MOVZ.BW 26[rslot], r1", cpu.r[1] = mox_read8(cpu.r[slot] + OBJ_SLOT_NUMBER));
    V60_I(pc + 1, "MOV.W rslot, r10", cpu.r[10] = cpu.r[slot]);
    V60_I(pc + 2, "MOV.W #40, rcount", cpu.r[count] = SLOT_LONGS);
    do {
        V60_I(pc + 3, "MOV.W #0, [r10+]", mox_write32(v60_post(10, 4), 0));
        V60_I(pc + 4, "SUB.W #1, rcount", v60_sub32_r(cpu.r[count], 1));
        V60_I(pc + 5, "BNE pc + 3", {});
    } while (v60_ne());
    V60_I(pc + 6, "MOV.B r1, 26[rslot]", mox_write8(cpu.r[slot] + OBJ_SLOT_NUMBER, uint8_t(cpu.r[1])));
}

}  // namespace

// The first scene's list step: once frame_counter is above the next row's
// time the row is consumed and its group's objects are made in slots whose
// flags are exactly 0 (flags 0x8400, r7 objects left, r19 in the group), the
// rest of the group dropped when none is free. Changes r0, r1, r7, r10, r19,
// r20.
V60_ENTRY(sub_136C5A) {
    V60_I(0x136C5A, "MOV.W trigger_list_pointer, r19", cpu.r[19] = mox_read32(TRIGGER_LIST_POINTER));
    V60_I(0x136C5B, "MOVZ.HW [r19+], r0", cpu.r[0] = mox_read16(v60_post(19, 2)));
    V60_I(0x136C5C, "CMP.H r0, frame_counter", v60_cmp16(mox_read16(FRAME_COUNTER), cpu.r[0]));
    V60_B(0x136C5D, BNH, L136C6E);
    V60_I(0x136C5E, "ADD.W #6, trigger_list_pointer", v60_add32_m(TRIGGER_LIST_POINTER, TIMED_ENTRY_SIZE));
    V60_I(0x136C5F, "MOV.W [r19], r19", cpu.r[19] = mox_read32(cpu.r[19]));
    V60_I(0x136C60, "MOVZ.HW [r19+], r7", cpu.r[7] = mox_read16(v60_post(19, 2)));
L136C61:
    V60_I(0x136C61, "MOV.W #0x200640, r20", cpu.r[20] = LIST_SLOTS_FROM);
    V60_I(0x136C62, "MOV.W #246, r0", cpu.r[0] = LIST_SLOTS);
L136C63:
    V60_I(0x136C63, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x136C64, BE, L136C69);
    V60_I(0x136C65, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x136C66, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x136C67, BNE, L136C63);
    V60_RET(0x136C68);
L136C69:
    V60_CALL(0x136C69, 0x136C6A, sub_136C99);
    V60_I(0x136C6A, "MOV.W [r19+], r10", cpu.r[10] = mox_read32(v60_post(19, 4)));
    V60_CALL_AT(0x136C6B, 0x136C6C, cpu.r[10]);
    V60_I(0x136C6C, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x136C6D, BGT, L136C61);
L136C6E:
    V60_RET(0x136C6E);
}

// A slot for the first scene's list: the 160 bytes at r20 cleared by forty
// long writes keeping its number at +26, then flags 0x8400. Changes r0, r1,
// r10.
V60_ENTRY(sub_136C99) {
    clear_slot(0x136C99, 20, 0);
    V60_I(0x136CA0, "MOV.H #0x8400, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, LIST_SLOT_FLAGS));
    V60_RET(0x136CA1);
}

// The second scene's list step: every row whose time frame_counter has
// reached gets a cleared small-pool slot (flags 0) in r20 and its
// initialiser is called; a row finding the pool full waits for the next
// call. Changes r0, r10, r18, r19, r20.
V60_ENTRY(sub_13804B) {
L13804B:
    V60_I(0x13804B, "MOV.W trigger_list_pointer, r18", cpu.r[18] = mox_read32(TRIGGER_LIST_POINTER));
    V60_I(0x13804C, "MOVZ.HW [r18+], r0", cpu.r[0] = mox_read16(v60_post(18, 2)));
    V60_I(0x13804D, "CMP.H r0, frame_counter", v60_cmp16(mox_read16(FRAME_COUNTER), cpu.r[0]));
    V60_B(0x13804E, BL, L138056);
    V60_CALL(0x13804F, 0x138050, sub_13806D);
    V60_B(0x138050, BNC, L138056);
    V60_I(0x138051, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x138052, "MOV.W [r18+], r10", cpu.r[10] = mox_read32(v60_post(18, 4)));
    V60_I(0x138053, "MOV.W r18, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, cpu.r[18]));
    V60_CALL_AT(0x138054, 0x138055, cpu.r[10]);
    V60_BR(0x138055, L13804B);
L138056:
    V60_RET(0x138056);
}

// The first small-pool slot whose flags bit 15 is clear, scanning the 127
// from 0x2050A0: cleared by forty long writes keeping its number at +26,
// flags left 0, carry set and r19 = the slot; none: carry clear. Keeps r1,
// r2 and r10; r0 counts.
V60_ENTRY(sub_13806D) {
    V60_I(0x13806D, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x13806E, "PUSH r2", v60_push(cpu.r[2]));
    V60_I(0x13806F, "PUSH r10", v60_push(cpu.r[10]));
    V60_I(0x138070, "MOV.W #0x2050A0, r19", cpu.r[19] = SMALL_OBJECT_POOL);
    V60_I(0x138071, "MOV.W #127, r0", cpu.r[0] = objects::SMALL_POOL_SLOTS);
L138072:
    V60_I(0x138072, "TEST.H [r19]", v60_test16(mox_read16(cpu.r[19] + OBJ_FLAGS)));
    V60_B(0x138073, BP, L13807C);
    V60_I(0x138074, "ADD.W #160, r19", v60_add32_r(cpu.r[19], OBJECT_SLOT_SIZE));
    V60_I(0x138075, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x138076, BNE, L138072);
    V60_I(0x138077, "CMP.W r25, r31", v60_answer_carry(false));
    V60_I(0x138078, "POP r10", cpu.r[10] = v60_pop());
    V60_I(0x138079, "POP r2", cpu.r[2] = v60_pop());
    V60_I(0x13807A, "POP r1", cpu.r[1] = v60_pop());
    V60_RET(0x13807B);
L13807C:
    clear_slot(0x13807C, 19, 2);
    V60_I(0x138083, "CMP.W r31, r25", v60_answer_carry(true));
    V60_I(0x138084, "POP r10", cpu.r[10] = v60_pop());
    V60_I(0x138085, "POP r2", cpu.r[2] = v60_pop());
    V60_I(0x138086, "POP r1", cpu.r[1] = v60_pop());
    V60_RET(0x138087);
}
