// Leaving play, the service every fighter module's fall-out and stage-exit
// tails call: the player's life count and the last-fighter sequence when it
// was the last one in play, the control word's news for the game flow, the
// object left where the fighter stood, and the fighter's slot made inactive
// with its palette slots released. It drops its caller's return address, so
// its RET goes straight back to the object executor.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_0662A4);  // object left where a fighter leaves play
V60_EXTERN(sub_10714A);  // last_fighter_sequence
V60_EXTERN(sub_133797);  // palette slot release of the object
V60_EXTERN(sub_13379B);  // palette slot release by number

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// fighter_leave_play: r20 the fighter, r21 its player record, r23 non-zero to release the third part's palette slot too.
V60_ENTRY(sub_1070F5) {
    // With lives 0 or 1 one player fewer in play (modulo 256); none left
    // starts the last-fighter sequence.
    V60_I(0x1070F5, "CMP.B #1, 48[r21]", v60_cmp8_m(cpu.r[21] + PLAYER_LIVES, 1));
    V60_B(0x1070F6, BH, L1070FA);
    V60_I(0x1070F7, "SUB.B #1, 0x2CA6[r25]", v60_sub8_m(ACTIVE_PLAYER_COUNT, 1));
    V60_B(0x1070F8, BNE, L1070FA);
    V60_CALL(0x1070F9, 0x1070FA, sub_10714A);
L1070FA:
    V60_I(0x1070FA, "MOV.W 8[r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PLAYER_CONTROL_WORD));
    V60_I(0x1070FB, "OR.B #2, [r0]", v60_or8_m(cpu.r[0], 2));
    // The caller's return address goes: the RET below lands in the executor.
    V60_I(0x1070FC, "ADD.W #4, r31", v60_add32_r(cpu.r[31], 4));
    V60_CALL(0x1070FD, 0x1070FE, sub_0662A4);
    V60_I(0x1070FE, "CLR1 #15, [r20]", v60_clr1(own(OBJ_FLAGS), 15));
    V60_CALL(0x1070FF, 0x107100, sub_133797);
    V60_I(0x107100, "MOV.B #0, 24[r20]", mox_write8(own(OBJ_PALETTE_SLOT), 0));
    V60_I(0x107101, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x107102, 0x107103, sub_13379B);
    V60_I(0x107103, "MOV.B #0, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), 0));
    V60_I(0x107104, "TEST.W r23", v60_test32(cpu.r[23]));
    V60_B(0x107105, BE, L107109);
    V60_I(0x107106, "MOVZ.BW 145[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART3_PALETTE_SLOT)));
    V60_CALL(0x107107, 0x107108, sub_13379B);
    V60_I(0x107108, "MOV.B #0, 145[r20]", mox_write8(own(OBJ_PART3_PALETTE_SLOT), 0));
L107109:
    V60_RET(0x107109);
}
