// Synthetic routines for the tests of the call protocol: returns past the
// caller, returns to one of the caller's own addresses, a return chain that
// comes back to the caller, a helper that transfers, a block with two
// entries, a branch table, a computed call and a call of a pending routine.
// None of them is part of the game.
#include "runtime/kit.h"

V60_EXTERN(sub_0B4100);  // never translated: the generator makes a placeholder

// ---- returns past the caller: 0B0000 calls 0B0100, which calls 0B0200;
// 0B0200 drops its caller's return address, so its RET lands in 0B0000.

V60_ENTRY(sub_0B0200) {
    V60_I(0x0B0200, "ADD.W #4, r31", v60_add32_r(cpu.r[31], 4));
    V60_RET(0x0B0203);
}

V60_ENTRY(sub_0B0100) {
    V60_CALL(0x0B0100, 0x0B0105, sub_0B0200);
    V60_I(0x0B0105, "MOV.B #1, 0x20C101", mox_write8(0x20C101, 1));  // never reached
    V60_RET(0x0B010A);
}

V60_ENTRY(sub_0B0000) {
    V60_CALL(0x0B0000, 0x0B0005, sub_0B0100);
    V60_I(0x0B0005, "MOV.B #1, 0x20C100", mox_write8(0x20C100, 1));
    V60_RET(0x0B000A);
}

// ---- a return to one of the caller's own addresses: 0B1100 moves its
// return address 3 bytes on, past the caller's instruction at 0B1005.

V60_ENTRY(sub_0B1100) {
    V60_I(0x0B1100, "ADD.W #3, [r31]", v60_add32_m(cpu.r[31], 3));
    V60_RET(0x0B1104);
}

V60_ENTRY(sub_0B1000) {
    if (!v60_call_direct(0x0B1000, 0x0B1005, sub_0B1100)) {
        if (cpu.target == 0x0B1008) goto L0B1008;
        return;
    }
    V60_I(0x0B1005, "MOV.B #1, 0x20C110", mox_write8(0x20C110, 1));
L0B1008:
    V60_I(0x0B1008, "MOV.B #1, 0x20C111", mox_write8(0x20C111, 1));
    V60_RET(0x0B100C);
}

// ---- a return chain back to the caller: 0B6000 calls 0B6100, which pushes
// the entry of 0B6200 and RETs into it; 0B6200's RET then pops 0B6000's own
// return address, so 0B6000 goes on after its CALL.

V60_ENTRY(sub_0B6200) {
    V60_I(0x0B6200, "MOV.B #1, 0x20C121", mox_write8(0x20C121, 1));
    V60_RET(0x0B6205);
}

V60_ENTRY(sub_0B6100) {
    V60_I(0x0B6100, "PUSH #0x0B6200", v60_push(0x0B6200));
    V60_RET(0x0B6105);
}

V60_ENTRY(sub_0B6000) {
    V60_CALL(0x0B6000, 0x0B6005, sub_0B6100);
    V60_I(0x0B6005, "MOV.B #1, 0x20C120", mox_write8(0x20C120, 1));
    V60_RET(0x0B600A);
}

// ---- a helper that transfers: the same three instructions at 0B7000 and
// 0B7010 (count r1 up, then CALL the routine at 0B7100); 0B7100 drops its
// caller's return address when r1 reaches 2, so the routine that ran the
// helper must leave with it instead of running on.

V60_ENTRY(sub_0B7100) {
    V60_I(0x0B7100, "CMP.W #2, r1", v60_cmp32(cpu.r[1], 2));
    V60_B(0x0B7103, BNE, L0B7108);
    V60_I(0x0B7105, "ADD.W #4, r31", v60_add32_r(cpu.r[31], 4));
L0B7108:
    V60_RET(0x0B7108);
}

namespace {
[[nodiscard]] bool count_and_call(uint32_t pc) {
    V60_I(pc, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
    V60_HCALL(pc + 3, pc + 8, sub_0B7100);
    V60_I(pc + 8, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    return true;
}
}  // namespace

V60_ENTRY(sub_0B7000) {
    V60_GO(count_and_call(0x0B7000));
    V60_GO(count_and_call(0x0B7010));
    V60_I(0x0B7020, "MOV.B #1, 0x20C130", mox_write8(0x20C130, 1));
    V60_RET(0x0B7025);
}

// ---- one block, two entries: 0B2000 runs one instruction and falls into 0B2002.

namespace {
void block_0B2000(uint32_t entry) {
    if (entry == 0x0B2002) goto L0B2002;
    V60_I(0x0B2000, "MOV.W #5, r0", cpu.r[0] = 5);
L0B2002:
    V60_I(0x0B2002, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_RET(0x0B2004);
}
}  // namespace

V60_ENTRY(sub_0B2000) { block_0B2000(0x0B2000); }
V60_ENTRY(sub_0B2002) { block_0B2000(0x0B2002); }

// ---- a branch table of three 3-byte slots at 0B3010, entered with r1.

V60_ENTRY(sub_0B3000) { V60_JMP_AT(0x0B3000, v60_slot(0x0B3000, 0x0B3010, cpu.r[1], 3)); }

namespace {
void slot_handler(uint32_t handler, uint32_t number) {
    V60_I(handler, "MOV.W #number, r2", cpu.r[2] = number);
    V60_RET(handler + 6);
}
}  // namespace

V60_ENTRY(sub_0B3010) { V60_I(0x0B3010, "BR 0B3020", slot_handler(0x0B3020, 0)); }
V60_ENTRY(sub_0B3013) { V60_I(0x0B3013, "BR 0B3030", slot_handler(0x0B3030, 1)); }
V60_ENTRY(sub_0B3016) { V60_I(0x0B3016, "BR 0B3040", slot_handler(0x0B3040, 2)); }

// ---- a computed call of the routine whose address is at r20 + 2.

V60_ENTRY(sub_0B5000) {
    V60_CALL_AT(0x0B5000, 0x0B5004, mox_read32(cpu.r[20] + 2));
    V60_RET(0x0B5004);
}

// ---- a call of a routine that is not translated.

V60_ENTRY(sub_0B4000) {
    V60_CALL(0x0B4000, 0x0B4005, sub_0B4100);
    V60_RET(0x0B4005);
}
