// Palette slots: the 64 hardware palettes of the alternate view at 0x608000
// + 32 x slot, handed out by palette id and shared by reference count. Slot
// 0 is never handed out. Taking a slot that holds no reference queues the
// palette's upload, which the vertical-blank handler carries out.
#include "game/display/addresses.h"
#include "runtime/kit.h"

using namespace display;

V60_EXTERN(sub_13369E);
V60_EXTERN(sub_1336F1);

// Reset: fresh slots from 1, no hint, an empty upload queue at the ring's
// start; counts 0, slot ids and id slots all 0xFF. The ring is not cleared.
V60_ENTRY(sub_133665) {
    V60_I(0x133665, "MOV.B #1, palette_next_fresh_slot", mox_write8(PALETTE_NEXT_FRESH_SLOT, 1));
    V60_I(0x13366A, "MOV.B #0xFF, palette_free_slot_hint", mox_write8(PALETTE_FREE_SLOT_HINT, 0xFF));
    V60_I(0x133670, "MOV.W #0x20F8C0, palette_upload_read", mox_write32(PALETTE_UPLOAD_READ, PALETTE_UPLOAD_RING));
    V60_I(0x133679, "MOV.B #0, palette_upload_count", mox_write8(PALETTE_UPLOAD_COUNT, 0));
    V60_I(0x13367E, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x133680, "MOV.W #4, r1", cpu.r[1] = 4);
    V60_I(0x133682, "MOV.W #0x20F800, r10", cpu.r[10] = PALETTE_SLOT_COUNTS);
    V60_CALL(0x133688, v60_made_return(0x133665, 1), sub_13369E);
    V60_I(0x13368D, "MOV.W #-1, r0", cpu.r[0] = 0xFFFFFFFF);
    V60_I(0x13368F, "MOV.W #8, r1", cpu.r[1] = 8);  // r10 is at the slot ids now
    V60_CALL(0x133691, v60_made_return(0x133665, 2), sub_13369E);
    V60_I(0x133696, "MOV.W #36, r1", cpu.r[1] = 36);
    V60_I(0x133698, "MOV.W #0x20F9C0, r10", cpu.r[10] = PALETTE_ID_SLOTS);
    V60_JMP(0x13369C, sub_13369E);
}

// r1 blocks (at least 1) of four longs r0 from r10 on; r10 ends after the
// last block, r1 at 0.
V60_ENTRY(sub_13369E) {
L13369E:
    V60_I(0x13369E, "MOV.W r0, 0[r10]", mox_write32(cpu.r[10], cpu.r[0]));
    V60_I(0x13369F, "MOV.W r0, 4[r10]", mox_write32(cpu.r[10] + 4, cpu.r[0]));
    V60_I(0x1336A0, "MOV.W r0, 8[r10]", mox_write32(cpu.r[10] + 8, cpu.r[0]));
    V60_I(0x1336A1, "MOV.W r0, 12[r10]", mox_write32(cpu.r[10] + 12, cpu.r[0]));
    V60_I(0x1336A2, "ADD.W #16, r10", v60_add32_r(cpu.r[10], 16));
    V60_I(0x1336A5, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x1336A8, BNE, L13369E);
    V60_RET(0x1336AA);
}

// Queues the upload of palette id r3 into slot r0: (slot x 32, id x 32) at
// the ring position palette_upload_read + 4 x count, taken 256 lower at the
// ring's end; dropped when 64 are already queued. Changes r1 and r10.
V60_ENTRY(sub_1336AF) {
    V60_I(0x1336AF, "MOVZ.BW palette_upload_count, r1", cpu.r[1] = mox_read8(PALETTE_UPLOAD_COUNT));
    V60_I(0x1336B4, "CMP.B #64, r1", v60_cmp8(cpu.r[1], 64));
    V60_B(0x1336B7, BNL, L1336E4);
    V60_I(0x1336B9, "MOV.W palette_upload_read, r10", cpu.r[10] = mox_read32(PALETTE_UPLOAD_READ));
    V60_I(0x1336BE, "MOVEA.W [r10](r1 x 4), r10", cpu.r[10] = cpu.r[10] + 4 * cpu.r[1]);
    V60_I(0x1336C2, "CMP.W #0x20F9C0, r10", v60_cmp32(cpu.r[10], PALETTE_ID_SLOTS));
    V60_B(0x1336C8, BL, L1336CF);
    V60_I(0x1336CA, "SUB.W #256, r10", v60_sub32_r(cpu.r[10], 256));
L1336CF:
    V60_I(0x1336CF, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x1336D1, "SHL.W #5, r1", v60_shl32_r(cpu.r[1], 5));
    V60_I(0x1336D4, "MOV.H r1, [r10]", mox_write16(cpu.r[10], uint16_t(cpu.r[1])));
    V60_I(0x1336D6, "MOV.W r3, r1", cpu.r[1] = cpu.r[3]);
    V60_I(0x1336D8, "SHL.W #5, r1", v60_shl32_r(cpu.r[1], 5));
    V60_I(0x1336DB, "MOV.H r1, 2[r10]", mox_write16(cpu.r[10] + 2, uint16_t(cpu.r[1])));
    V60_I(0x1336DE, "ADD.B #1, palette_upload_count", v60_add8_m(PALETTE_UPLOAD_COUNT, 1));
L1336E4:
    V60_RET(0x1336E4);
}

// The slot of the object's palette id, kept in object_slot.palette_slot.
V60_ENTRY(sub_1336E5) {
    V60_I(0x1336E5, "MOVZ.HW 22[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PALETTE_ID));
    V60_CALL(0x1336E8, v60_made_return(0x1336E5, 1), sub_1336F1);
    V60_I(0x1336EC, "MOV.B r0, 24[r20]", mox_write8(cpu.r[20] + OBJ_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_RET(0x1336F0);
}

// Acquire: the slot of palette id r0 in r0. The id's own slot when it has
// one, else the next fresh slot, else the hinted free slot; with none of
// these, slot 1 without any change. A slot taken while it holds no reference
// gets its upload: the routine pushes the queue routine's address, so its
// RET runs the queue with r0 = slot and r3 = id, whose RET comes back to the
// caller. Taking the hinted slot renews the hint: the counts of slots s + 1
// to 63 and then of slots 1 to s - 3 (slot 1 alone when s is 2) are tested,
// one byte at a time in r2, for one that is 0. Changes r1-r3, r10, r11.
V60_ENTRY(sub_1336F1) {
    V60_I(0x1336F1, "MOVZ.HW r0, r3", cpu.r[3] = cpu.r[0] & 0xFFFF);
    V60_I(0x1336F4, "MOVZ.BW palette_id_slots[r3], r0", cpu.r[0] = mox_read8(PALETTE_ID_SLOTS + cpu.r[3]));
    V60_I(0x1336FA, "CMP.B #64, r0", v60_cmp8(cpu.r[0], 64));
    V60_B(0x1336FD, BL, L133718);
    V60_I(0x1336FF, "MOVZ.BW palette_next_fresh_slot, r0", cpu.r[0] = mox_read8(PALETTE_NEXT_FRESH_SLOT));
    V60_I(0x133704, "CMP.B #64, r0", v60_cmp8(cpu.r[0], 64));
    V60_B(0x133707, BNL, L13370F);
    V60_I(0x133709, "ADD.B #1, palette_next_fresh_slot", v60_add8_m(PALETTE_NEXT_FRESH_SLOT, 1));
    V60_BR(0x13370D, L133718);
L13370F:
    V60_I(0x13370F, "MOVZ.BW palette_free_slot_hint, r0", cpu.r[0] = mox_read8(PALETTE_FREE_SLOT_HINT));
    V60_I(0x133714, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x133716, BN, L133793);  // no slot left
L133718:
    V60_I(0x133718, "MOV.B r0, palette_id_slots[r3]", mox_write8(PALETTE_ID_SLOTS + cpu.r[3], uint8_t(cpu.r[0])));
    V60_I(0x13371E, "MOVZ.HW palette_slot_ids[r0 x 2], r1",  // the id that held the slot
          cpu.r[1] = mox_read16(PALETTE_SLOT_IDS + 2 * cpu.r[0]));
    V60_I(0x133724, "TEST.H r1", v60_test16(cpu.r[1]));
    V60_B(0x133726, BN, L133735);
    V60_I(0x133728, "CMP.H r3, r1", v60_cmp16(cpu.r[1], cpu.r[3]));
    V60_B(0x13372A, BE, L133735);
    V60_I(0x13372C, "MOV.B #0xFF, palette_id_slots[r1]",  // the old id loses the slot
          mox_write8(PALETTE_ID_SLOTS + cpu.r[1], 0xFF));
L133735:
    V60_I(0x133735, "MOV.H r3, palette_slot_ids[r0 x 2]", mox_write16(PALETTE_SLOT_IDS + 2 * cpu.r[0], uint16_t(cpu.r[3])));
    V60_I(0x13373B, "CMP.B #0, palette_slot_counts[r0]", v60_cmp8_m(PALETTE_SLOT_COUNTS + cpu.r[0], 0));
    V60_B(0x133741, BNE, L133749);
    V60_I(0x133743, "PUSH #0x1336AF", v60_push(PALETTE_UPLOAD_ROUTINE));  // the upload runs on the way back
L133749:
    V60_I(0x133749, "ADD.B #1, palette_slot_counts[r0]", v60_add8_m(PALETTE_SLOT_COUNTS + cpu.r[0], 1));
    V60_I(0x13374F, "CMP.B palette_free_slot_hint, r0", v60_cmp8(cpu.r[0], mox_read8(PALETTE_FREE_SLOT_HINT)));
    V60_B(0x133754, BNE, L133788);
    // The hint was taken: first slots s + 1 to 63.
    V60_I(0x133756, "MOVEA.B palette_slot_counts + 1[r0], r10", cpu.r[10] = PALETTE_SLOT_COUNTS + 1 + cpu.r[0]);
    V60_I(0x13375C, "MOV.W #63, r11", cpu.r[11] = 63);
    V60_I(0x13375F, "SUB.W r0, r11", v60_sub32_r(cpu.r[11], cpu.r[0]));
    V60_B(0x133761, BE, L13376A);
L133763:
    V60_I(0x133763, "MOVZ.BW [r10+], r2", cpu.r[2] = mox_read8(v60_post(10, 1)));
    V60_I(0x133765, "TEST.B r2", v60_test8(cpu.r[2]));
    V60_B(0x133766, BE, L133784);  // found
    V60_I(0x133767, "SUB.W #1, r11", v60_sub32_r(cpu.r[11], 1));
    V60_B(0x133768, BNE, L133763);
    // Then slots 1 to s - 3, or slot 1 alone below slot 3.
L13376A:
    V60_I(0x13376A, "MOV.W r0, r11", cpu.r[11] = cpu.r[0]);
    V60_I(0x13376B, "SUB.W #3, r11", v60_sub32_r(cpu.r[11], 3));
    V60_B(0x13376C, BGE, L133770);
    V60_I(0x13376E, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
L133770:
    V60_I(0x133770, "MOVEA.B palette_slot_counts + 1, r10", cpu.r[10] = PALETTE_SLOT_COUNTS + 1);
    V60_B(0x133776, BE, L133780);
L133778:
    V60_I(0x133778, "MOVZ.BW [r10+], r2", cpu.r[2] = mox_read8(v60_post(10, 1)));
    V60_I(0x13377A, "TEST.B r2", v60_test8(cpu.r[2]));
    V60_B(0x13377B, BE, L133784);  // found
    V60_I(0x13377C, "SUB.W #1, r11", v60_sub32_r(cpu.r[11], 1));
    V60_B(0x13377E, BNE, L133778);
L133780:
    V60_I(0x133780, "MOV.W #0x20F900, r10", cpu.r[10] = PALETTE_SLOT_COUNTS + 0x100);  // none: the hint becomes 0xFF
L133784:
    V60_I(0x133784, "SUB.W #0x20F801, r10", v60_sub32_r(cpu.r[10], PALETTE_SLOT_COUNTS + 1));
    V60_I(0x133786, "MOV.B r10, palette_free_slot_hint", mox_write8(PALETTE_FREE_SLOT_HINT, uint8_t(cpu.r[10])));
L133788:
    V60_RET(0x133788);  // when the upload was pushed it pops first
L133793:
    V60_I(0x133793, "MOV.W #1, r0", cpu.r[0] = 1);
    V60_RET(0x133796);
}

namespace {
// Release of the object's palette slot, falling into the release of slot r0:
// one reference less (8-bit, wrapping); a slot that drops to 0 becomes the
// hint when none is set. The slot keeps its id.
void block_133797(uint32_t entry) {
    if (entry == 0x13379B) goto L13379B;
    V60_I(0x133797, "MOVZ.BW 24[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PALETTE_SLOT));
L13379B:
    V60_I(0x13379B, "SUB.B #1, palette_slot_counts[r0]", v60_sub8_m(PALETTE_SLOT_COUNTS + (cpu.r[0] & 0xFF), 1));
    V60_B(0x1337A1, BNE, L1337B2);
    V60_I(0x1337A3, "TEST.B palette_free_slot_hint", v60_test8(mox_read8(PALETTE_FREE_SLOT_HINT)));
    V60_B(0x1337A8, BP, L1337B2);
    V60_I(0x1337AA, "MOV.B r0, palette_free_slot_hint", mox_write8(PALETTE_FREE_SLOT_HINT, uint8_t(cpu.r[0])));
L1337B2:
    V60_RET(0x1337B2);
}
}  // namespace

V60_ENTRY(sub_133797) { block_133797(0x133797); }
V60_ENTRY(sub_13379B) { block_133797(0x13379B); }
