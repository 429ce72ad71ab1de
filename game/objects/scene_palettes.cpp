// Palettes across a scene change: an object's palette slots taken anew, the
// players' palettes queued for upload again, the HUD objects' palettes
// acquired after the palette slot manager's reset, and the four packed
// palettes of the selection objects (byte +111 set) in the long at +70.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_1336AF);
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_1336F1);
V60_EXTERN(sub_132851);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// The main palette slot taken anew for palette_id when the object holds one.
[[nodiscard]] bool reacquire_main(uint32_t pc) {
    V60_I(pc, "TEST.B 24[r20]", v60_test8(mox_read8(field(OBJ_PALETTE_SLOT))));
    V60_I(pc + 1, "BE none", if (v60_e()) return true);
    V60_HCALL(pc + 2, pc + 3, sub_1336E5);
    return true;
}

// A part's palette slot (at slot_at) becomes the slot of its id (at id_at)
// when the object holds one.
[[nodiscard]] bool reacquire_part(uint32_t pc, uint32_t slot_at, uint32_t id_at) {
    V60_I(pc, "TEST.B slot_at[r20]", v60_test8(mox_read8(field(slot_at))));
    V60_I(pc + 1, "BE none", if (v60_e()) return true);
    V60_I(pc + 2, "MOVZ.HW id_at[r20], r0", cpu.r[0] = mox_read16(field(id_at)));
    V60_HCALL(pc + 3, pc + 4, sub_1336F1);
    V60_I(pc + 4, "MOV.B r0, slot_at[r20]", mox_write8(field(slot_at), uint8_t(cpu.r[0])));
    return true;
}

// The upload of the id at id_at into the palette slot at slot_at, when the
// object holds one.
[[nodiscard]] bool upload(uint32_t pc, uint32_t slot_at, uint32_t id_at) {
    V60_I(pc, "MOVZ.BW slot_at[r20], r0", cpu.r[0] = mox_read8(field(slot_at)));
    V60_I(pc + 1, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 2, "BE none", if (v60_e()) return true);
    V60_I(pc + 3, "MOVZ.HW id_at[r20], r3", cpu.r[3] = mox_read16(field(id_at)));
    V60_HCALL(pc + 4, pc + 5, sub_1336AF);
    return true;
}

// The palette id at id: its slot rotated into the low byte of the long at +70.
[[nodiscard]] bool packed(uint32_t pc, uint32_t id) {
    V60_I(pc, "MOVZ.HW id, r0", cpu.r[0] = mox_read16(id));
    V60_HCALL(pc + 1, pc + 2, sub_1336F1);
    V60_I(pc + 2, "ROT.W #8, 70[r20]", v60_rot32_m(field(OBJ_VEL_X), 8));
    V60_I(pc + 3, "MOV.B r0, 70[r20]", mox_write8(field(OBJ_VEL_X), uint8_t(cpu.r[0])));
    return true;
}

}  // namespace

// The object's palette slots taken anew: the main slot for palette_id, the
// second and third parts' slots for their ids, each only when it is held.
// Changes r0-r3, r10, r11.
V60_ENTRY(sub_132788) {
    V60_GO(reacquire_main(0x132788));
    V60_GO(reacquire_part(0x13278B, OBJ_PART2_PALETTE_SLOT, OBJ_PART2_PALETTE_ID));
    V60_GO(reacquire_part(0x132790, OBJ_PART3_PALETTE_SLOT, OBJ_PART3_PALETTE_ID));
    V60_RET(0x132795);
}

// For each active player object (the four records from 0x2000A0), the
// uploads of its palette ids queued into the palette slots it holds: main,
// second and third part. Changes r0, r1, r3, r7, r10, r20.
V60_ENTRY(sub_1327C0) {
    V60_I(0x1327C0, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x1327C1, "MOV.W #4, r7", cpu.r[7] = 4);
L1327C2:
    V60_I(0x1327C2, "TEST.H [r20]", v60_test16(mox_read16(field(OBJ_FLAGS))));
    V60_B(0x1327C3, BP, L1327D4);
    V60_GO(upload(0x1327C4, OBJ_PALETTE_SLOT, OBJ_PALETTE_ID));
    V60_GO(upload(0x1327C9, OBJ_PART2_PALETTE_SLOT, OBJ_PART2_PALETTE_ID));
    V60_GO(upload(0x1327CE, OBJ_PART3_PALETTE_SLOT, OBJ_PART3_PALETTE_ID));
L1327D4:
    V60_I(0x1327D4, "ADD.W #320, r20", v60_add32_r(cpu.r[20], ACTOR_RECORD_SIZE));
    V60_I(0x1327D5, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x1327D6, BNE, L1327C2);
    V60_RET(0x1327D7);
}

// For each active object of hud_objects (the 8 slots from 0x204920): byte
// +111 set, its four packed palettes (sub_132851); else its main palette
// slot and its second part's taken when held. The third part stays.
// Changes r0-r3, r7, r10, r11, r20.
V60_ENTRY(sub_132810) {
    V60_I(0x132810, "MOV.W #0x204920, r20", cpu.r[20] = HUD_OBJECTS);
    V60_I(0x132811, "MOV.W #8, r7", cpu.r[7] = 8);
L132812:
    V60_I(0x132812, "TEST.H [r20]", v60_test16(mox_read16(field(OBJ_FLAGS))));
    V60_B(0x132813, BP, L132820);
    V60_I(0x132814, "TEST.B 111[r20]", v60_test8(mox_read8(field(OBJ_SAVED_ORIENT))));
    V60_B(0x132815, BE, L132818);
    V60_CALL(0x132816, 0x132817, sub_132851);
    V60_BR(0x132817, L132820);
L132818:
    V60_GO(reacquire_main(0x132818));
    V60_GO(reacquire_part(0x13281B, OBJ_PART2_PALETTE_SLOT, OBJ_PART2_PALETTE_ID));
L132820:
    V60_I(0x132820, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x132821, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x132822, BNE, L132812);
    V60_RET(0x132823);
}

// The palettes of the four ids at 0x132873 acquired in order, their slots
// packed into the long at +70: each rotated in from the low byte, so the
// first ends in the top byte (+73) and the fourth in +70. Changes r0-r3,
// r10, r11.
V60_ENTRY(sub_132851) {
    V60_GO(packed(0x132851, SCENE_PALETTE_IDS));
    V60_GO(packed(0x132855, SCENE_PALETTE_IDS + 2));
    V60_GO(packed(0x132859, SCENE_PALETTE_IDS + 4));
    V60_GO(packed(0x13285D, SCENE_PALETTE_IDS + 6));
    V60_RET(0x132861);
}
