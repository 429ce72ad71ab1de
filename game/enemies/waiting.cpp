// The waiting handler of an enemy placed by a spawn list: invisible and out
// of every contact scan until its turn, then registered and running its
// per-frame routine (or a special kind's handler) in the same frame.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

V60_EXTERN(sub_134C1A);  // registration in enemy_table

using namespace enemies;

// Waiting handler: +134 > 0 counts frames down; 0 waits for the turn
// counter to reach +84; negative also needs a player in play and at most
// its low 4 bits of enemies. Activation: class 0, the turn counter on,
// registered, the handler 0x072880 (0x07282A when +27 is set) run at once.
V60_ENTRY(sub_072811) {
    V60_I(0x072811, "MOV.W #0x072880, r10", cpu.r[10] = ENEMY_UPDATE);
    V60_I(0x072812, "CMP.B #0, 27[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_HIT_SOUND), 0));
    V60_B(0x072813, BE, L072815);
    V60_I(0x072814, "MOV.W #0x07282A, r10", cpu.r[10] = SPECIAL_HANDLER);
L072815:
    V60_BR(0x072815, L134B93);
L134B93:
    V60_I(0x134B93, "MOV.H 134[r20], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[20] + ENEMY_WAIT)));
    V60_I(0x134B94, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x134B95, BGT, L134BA8);
    V60_B(0x134B96, BN, L134B9A);
    V60_I(0x134B97, "CMP.H spawn_turn_counter, 84[r20]",
          v60_cmp16_mm(cpu.r[20] + SPAWN_TURN, SPAWN_TURN_COUNTER));
    V60_B(0x134B98, BE, L134BA3);
    V60_RET(0x134B99);
L134B9A:
    V60_I(0x134B9A, "CMP.B #0, active_player_count", v60_cmp8(mox_read8(ACTIVE_PLAYER_COUNT), 0));
    V60_B(0x134B9B, BE, L134BA9);
    V60_I(0x134B9C, "CMP.H spawn_turn_counter, 84[r20]",
          v60_cmp16_mm(cpu.r[20] + SPAWN_TURN, SPAWN_TURN_COUNTER));
    V60_B(0x134B9D, BNE, L134BA9);
    V60_I(0x134B9E, "MOVZ.BW enemy_count, r1", v60_set16(cpu.r[1], mox_read8(ENEMY_COUNT)));
    V60_I(0x134B9F, "AND.B #15, r1", v60_and8_r(cpu.r[1], 15));
    V60_I(0x134BA0, "AND.B #15, r0", v60_and8_r(cpu.r[0], 15));
    V60_I(0x134BA1, "CMP.B r1, r0", v60_cmp8(cpu.r[0], cpu.r[1]));
    V60_B(0x134BA2, BL, L134BA9);
L134BA3:
    V60_I(0x134BA3, "MOV.B #0, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0));
    V60_I(0x134BA4, "ADD.H #1, spawn_turn_counter", v60_add16_m(SPAWN_TURN_COUNTER, 1));
    V60_CALL(0x134BA5, 0x134BA6, sub_134C1A);
    V60_I(0x134BA6, "MOV.W r10, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, cpu.r[10]));
    V60_JMP_AT(0x134BA7, cpu.r[10]);
L134BA8:
    V60_I(0x134BA8, "SUB.H #1, 134[r20]", v60_sub16_m(cpu.r[20] + ENEMY_WAIT, 1));
L134BA9:
    V60_RET(0x134BA9);
}
