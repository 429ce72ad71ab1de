// The players' points for an enemy's end: to the player whose object slot
// is in the enemy's other_slot (+129), or, for a slot of 8 or more, to
// every player in play (player_active byte exactly 0x40); and the points
// for the objects a hold took along (+230..+233). The score counters are
// the player_records' longs at +80, counted with wrap-around.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_0665BD);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// From pc, player i (0-3): its points when its player_active byte is 0x40
// (other_slot is its slot number), then other_slot + 2.
[[nodiscard]] bool one_player(uint32_t pc, uint32_t i) {
    V60_I(pc, "CMP.B #0x40, player_active+i", v60_cmp8_m(PLAYER_ACTIVE + i, PLAYER_IN_PLAY));
    V60_I(pc + 1, "BNE next", (void)0);
    if (v60_e()) V60_HCALL(pc + 2, pc + 3, sub_0665BD);
    V60_I(pc + 3, "ADD.B #2, 129[r20]", v60_add8_m(own(OBJ_OTHER_SLOT), 2));
    return true;
}

}  // namespace

// Adds the low byte of r1 to every player in play, other_slot running 0, 2,
// 4, 6 and left at 8. Changes r0 and r1 (its low byte, zero-extended).
V60_ENTRY(sub_06656E) {
    V60_I(0x06656E, "MOV.B #0, 129[r20]", mox_write8(own(OBJ_OTHER_SLOT), 0));
    V60_GO(one_player(0x06656F, 0));
    V60_GO(one_player(0x066573, 1));
    V60_GO(one_player(0x066577, 2));
    V60_GO(one_player(0x06657B, 3));
    V60_RET(0x06657F);
}

// Adds the low byte of r1 to the points of the player whose slot is in
// other_slot; a slot of 8 or more goes on in sub_06656E. Changes r0, and r1
// to its low byte.
V60_ENTRY(sub_0665BD) {
    V60_I(0x0665BD, "MOVZ.BW r1, r1", cpu.r[1] &= 0xFF);
    V60_I(0x0665BE, "MOVZ.BW 129[r20], r0", cpu.r[0] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x0665BF, "CMP.B #8, r0", v60_cmp8(cpu.r[0], ALL_PLAYERS_SLOT));
    V60_I(0x0665C0, "BNL 06656E", if (v60_nl()) { sub_06656E(); return; });
    V60_I(0x0665C1, "SHL.W #7, r0", v60_shl32_r(cpu.r[0], 7));
    V60_I(0x0665C2, "ADD.W r1, 0x20B450[r0]",
          v60_add32_m(PLAYER_RECORDS + PLAYER_POINTS + cpu.r[0], cpu.r[1]));
    V60_RET(0x0665C3);
}

// The points for the objects a hold took along, only in state 51: 1 (20
// with hit_flags bit 7) to the player of each slot listed at +230..+233
// (0xFF and other bit-7 bytes skipped), other_slot kept. Changes r0, r1 and
// r10.
V60_ENTRY(sub_085D44) {
    V60_I(0x085D44, "CMP.B #51, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_CAUGHT));
    V60_B(0x085D45, BNE, L085D55);
    V60_I(0x085D46, "MOVZ.BW 129[r20], r0", cpu.r[0] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x085D47, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x085D48, "MOV.W #1, r1", cpu.r[1] = HOLD_POINTS);
    V60_I(0x085D49, "TEST1 #7, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_HOLD_POINTS));
    V60_B(0x085D4A, BE, L085D4C);
    V60_I(0x085D4B, "MOV.W #20, r1", cpu.r[1] = HOLD_POINTS_HEAVY);
L085D4C:
    V60_I(0x085D4C, "MOV.W #-4, r10", cpu.r[10] = uint32_t(-4));
L085D4D:
    V60_I(0x085D4D, "MOV.B 234[r20](r10), 129[r20]",
          v60_move8(own(OBJ_OTHER_SLOT), own(HOLD_PARTNERS + 4) + cpu.r[10]));
    V60_I(0x085D4E, "TEST.B 129[r20]", v60_test8(mox_read8(own(OBJ_OTHER_SLOT))));
    V60_B(0x085D4F, BN, L085D51);
    V60_CALL(0x085D50, 0x085D51, sub_0665BD);
L085D51:
    V60_I(0x085D51, "ADD.W #1, r10", v60_add32_r(cpu.r[10], 1));
    V60_B(0x085D52, BNE, L085D4D);
    V60_I(0x085D53, "POP r0", cpu.r[0] = v60_pop());
    V60_I(0x085D54, "MOV.B r0, 129[r20]", mox_write8(own(OBJ_OTHER_SLOT), uint8_t(cpu.r[0])));
L085D55:
    V60_RET(0x085D55);
}
