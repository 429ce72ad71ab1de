// The object slots: the clears that zero and number them, and the executor
// that runs every active slot's handler once a game frame, in slot order.
// A clear stores five longs a pass, eight passes a slot; the executor spends
// six instructions on an inactive slot.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_13255F);
V60_EXTERN(sub_132567);
V60_EXTERN(sub_132941);

// Clears all 255 slots and numbers them 0-254.
V60_ENTRY(sub_132550) {
    V60_I(0x132550, "MOV.W #0x2000A0, r20", cpu.r[20] = OBJECT_SLOTS);
    V60_I(0x132551, "MOV.W #0, r8", cpu.r[8] = 0);
    V60_I(0x132552, "MOV.W #0, r9", cpu.r[9] = 0);
    V60_I(0x132553, "MOV.W #255, r7", cpu.r[7] = SLOT_COUNT);
    V60_JMP(0x132554, sub_13255F);
}

// Clears r7 slots (1 or more) from r20 with the fill r8, numbering them from
// r9: r20 and r9 end past the last slot and number, r7 at 0.
V60_ENTRY(sub_13255F) {
L13255F:
    V60_CALL(0x13255F, 0x132560, sub_132567);
    V60_I(0x132560, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x132561, BNE, L13255F);
    V60_RET(0x132562);
}

// Writes r8 into the 40 longs of the slot at r20, then its number r9 into
// +26; r9 += 1 as a byte and r20 += 160.
V60_ENTRY(sub_132567) {
    V60_I(0x132567, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x132568, "MOV.W #8, r0", cpu.r[0] = 8);
L132569:
    V60_I(0x132569, "MOV.W r8, [r20+]", mox_write32(v60_post(20, 4), cpu.r[8]));
    V60_I(0x13256A, "MOV.W r8, [r20+]", mox_write32(v60_post(20, 4), cpu.r[8]));
    V60_I(0x13256B, "MOV.W r8, [r20+]", mox_write32(v60_post(20, 4), cpu.r[8]));
    V60_I(0x13256C, "MOV.W r8, [r20+]", mox_write32(v60_post(20, 4), cpu.r[8]));
    V60_I(0x13256D, "MOV.W r8, [r20+]", mox_write32(v60_post(20, 4), cpu.r[8]));
    V60_I(0x13256E, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x13256F, BNE, L132569);
    V60_I(0x132570, "MOV.B r9, -134[r20]", mox_write8(cpu.r[20] - OBJECT_SLOT_SIZE + OBJ_SLOT_NUMBER, uint8_t(cpu.r[9])));
    V60_I(0x132571, "ADD.B #1, r9", v60_add8_r(cpu.r[9], 1));
    V60_I(0x132572, "POP r0", cpu.r[0] = v60_pop());
    V60_RET(0x132573);
}

// flags &= 0xF7D7 (bits 3, 5 and 11 cleared) in r7 records 320 bytes apart
// from r20; r20 ends past the last record, r7 at 0.
V60_ENTRY(sub_132638) {
L132638:
    V60_I(0x132638, "AND.H #0xF7D7, [r20]", v60_and16_m(cpu.r[20] + OBJ_FLAGS, 0xF7D7));
    V60_I(0x132639, "ADD.W #320, r20", v60_add32_r(cpu.r[20], ACTOR_RECORD_SIZE));
    V60_I(0x13263A, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x13263B, BNE, L132638);
    V60_RET(0x13263C);
}

// Runs the executor over small_object_pool only (slots 128-254).
V60_ENTRY(sub_132928) {
    V60_I(0x132928, "MOV.W #0x2050A0, r20", cpu.r[20] = SMALL_OBJECT_POOL);
    V60_I(0x132929, "MOV.B #128, current_slot", mox_write8(CURRENT_SLOT, 128));
    V60_JMP(0x13292A, sub_132941);
}

// Runs the executor over slots 0-254.
V60_ENTRY(sub_132936) {
    V60_I(0x132936, "MOV.W #0x2000A0, r20", cpu.r[20] = OBJECT_SLOTS);
    V60_I(0x132937, "MOV.B #0, current_slot", mox_write8(CURRENT_SLOT, 0));
    V60_JMP(0x132938, sub_132941);
}

// The executor loop from the slot r20 numbered current_slot: each slot whose
// flags bit 15 is set has its handler called with r20 = the slot; then
// r20 += 160 and current_slot += 1 until current_slot reaches 255.
V60_ENTRY(sub_132941) {
L132941:
    V60_I(0x132941, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x132942, BP, L132944);
    V60_CALL_AT(0x132943, 0x132944, mox_read32(cpu.r[20] + OBJ_HANDLER));
L132944:
    V60_I(0x132944, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x132945, "ADD.B #1, current_slot", v60_add8_m(CURRENT_SLOT, 1));
    V60_I(0x132946, "CMP.B #255, current_slot", v60_cmp8_m(CURRENT_SLOT, SLOT_COUNT));
    V60_B(0x132947, BL, L132941);
    V60_RET(0x132948);
}
