// The enemy's window test, its steering toward an offset and the walk-speed
// lookup: the steering turns the x and depth offsets into direction bits
// (1 and 2 the x rows, 4 and 8 the depth rows) and goes on in one of the
// lookup's entries, whose return is the steering's.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

V60_EXTERN(sub_13469B);  // r6 = the placement line's depth at x
V60_EXTERN(sub_072E1D);  // the walk speeds' entries, below
V60_EXTERN(sub_072E20);
V60_EXTERN(sub_072E24);
V60_EXTERN(sub_072E2E);

using namespace enemies;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The walk-speed lookup, entered at four addresses: 0x072E1D sets bit 1,
// 0x072E20 adds the depth bit of r2 (none for 0), 0x072E24 the depth bit of
// the sign flag, 0x072E2E looks the speeds of r8 up.
void walk_speeds(uint32_t entry) {
    switch (entry) {
    case 0x072E1D: goto L072E1D;
    case 0x072E20: goto L072E20;
    case 0x072E24: goto L072E24;
    case 0x072E2E: goto L072E2E;
    default: v60_untranslated(entry);
    }

L072E1D:
    V60_I(0x072E1D, "MOV.W r8, r0", cpu.r[0] = cpu.r[8]);
    V60_I(0x072E1E, "OR.W #1, r0", v60_or32_r(cpu.r[0], DIRECTION_FORWARD));
    V60_I(0x072E1F, "MOV.W r0, r8", cpu.r[8] = cpu.r[0]);
L072E20:
    V60_I(0x072E20, "TEST.H r2", v60_test16(cpu.r[2]));
    V60_B(0x072E21, BE, L072E2E);
L072E24:
    V60_B(0x072E24, BN, L072E27);
    V60_I(0x072E25, "OR.W #8, r8", v60_or32_r(cpu.r[8], DIRECTION_DOWN));
    V60_BR(0x072E26, L072E2E);
L072E27:
    V60_I(0x072E27, "OR.W #4, r8", v60_or32_r(cpu.r[8], DIRECTION_UP));
L072E2E:
    V60_I(0x072E2E, "AND.W #15, r8", v60_and32_r(cpu.r[8], DIRECTION_ROWS));
    V60_I(0x072E2F, "MOVZ.BW 110[r20], r10", cpu.r[10] = mox_read8(own(ENEMY_VARIANT)));
    V60_I(0x072E30, "MOV.W 0x074B6A[r10*4], r10", cpu.r[10] = mox_read32(WALK_SPEED_TABLE + 4 * cpu.r[10]));
    V60_I(0x072E31, "SHL.W #2, r8", v60_shl32_r(cpu.r[8], 2));
    V60_I(0x072E32, "MOV.H [r10](r8), r0", v60_set16(cpu.r[0], mox_read16(cpu.r[10] + cpu.r[8])));
    V60_I(0x072E33, "MOV.H 2[r10](r8), r8", v60_set16(cpu.r[8], mox_read16(cpu.r[10] + cpu.r[8] + 2)));
    V60_I(0x072E34, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_B(0x072E35, BNE, L072E38);
    V60_I(0x072E36, "MUL.H #5, r0", v60_mul16_r(cpu.r[0], OFF_SCREEN_SPEED));
    V60_I(0x072E37, "MUL.H #5, r8", v60_mul16_r(cpu.r[8], OFF_SCREEN_SPEED));
L072E38:
    V60_I(0x072E38, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x072E39, "MOV.H r8, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(cpu.r[8])));
    V60_I(0x072E3A, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_RET(0x072E3B);
}

}  // namespace

// Screen-window test: r4's low halfword = camera_x + 320 - saved x, carry set
// (below 288) while camera_x + 33 <= saved x <= camera_x + 320.
V60_ENTRY(sub_072D5B) {
    V60_I(0x072D5B, "MOV.H camera_x, r4", v60_set16(cpu.r[4], mox_read16(CAMERA_X)));
    V60_I(0x072D5C, "ADD.H #320, r4", v60_add16_r(cpu.r[4], WINDOW_RIGHT));
    V60_I(0x072D5D, "SUB.H 42[r20], r4", v60_sub16_r(cpu.r[4], mox_read16(own(OBJ_SAVED_X))));
    V60_I(0x072D5E, "CMP.H #288, r4", v60_cmp16(cpu.r[4], WINDOW_SPAN));
    V60_RET(0x072D5F);
}

// Steering toward the offset r1 (x), r2 (depth) with the side offset r7:
// ahead (r1 not negative) or with the wall timer (+133) running the
// forward row, the x speed negated for a negative r1 under the timer;
// close (below 17) with a side, forward alone at depth 0, else backward
// with r2's depth bit; otherwise backward, by |r2| with a side: below 20
// away from the target's depth (at 0 toward the placement line), below 64
// or with r1 below 128 no depth, else r0 = -1 and no speed set. r0 = 0
// when the speeds were set. Changes r0-r3, r6, r8, r10-r12.
V60_ENTRY(sub_072DB9) {
    V60_I(0x072DB9, "TEST.H r1", v60_test16(cpu.r[1]));
    V60_B(0x072DBA, BN, L072DBC);
    V60_JMP(0x072DBB, sub_072E1D);
L072DBC:
    V60_I(0x072DBC, "TEST.B 133[r20]", v60_test8(mox_read8(own(ENEMY_WALL_TIMER))));
    V60_B(0x072DBD, BE, L072DC1);
    V60_CALL(0x072DBE, 0x072DBF, sub_072E1D);
    V60_I(0x072DBF, "NEG.H 72[r20], 72[r20]", v60_neg16_m(own(OBJ_TARGET_VEL_X)));
    V60_RET(0x072DC0);
L072DC1:
    V60_I(0x072DC1, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(0x072DC2, "CMP.H #17, r1", v60_cmp16(cpu.r[1], STEER_CLOSE));
    V60_B(0x072DC3, BNL, L072DCA);
    V60_I(0x072DC4, "TEST.H r7", v60_test16(cpu.r[7]));
    V60_B(0x072DC5, BE, L072DCA);
    V60_I(0x072DC6, "TEST.H r2", v60_test16(cpu.r[2]));
    V60_I(0x072DC7, "BE 072E1D", if (v60_e()) { sub_072E1D(); return; });
    V60_I(0x072DC8, "OR.W #2, r8", v60_or32_r(cpu.r[8], DIRECTION_BACK));
    V60_JMP(0x072DC9, sub_072E20);
L072DCA:
    V60_I(0x072DCA, "OR.W #2, r8", v60_or32_r(cpu.r[8], DIRECTION_BACK));
    V60_I(0x072DCB, "MOV.H r2, r3", v60_set16(cpu.r[3], uint16_t(cpu.r[2])));
    V60_I(0x072DCC, "TEST.H r3", v60_test16(cpu.r[3]));
    V60_B(0x072DCD, BP, L072DCF);
    V60_I(0x072DCE, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L072DCF:
    V60_I(0x072DCF, "TEST.H r7", v60_test16(cpu.r[7]));
    V60_I(0x072DD0, "BE 072E20", if (v60_e()) { sub_072E20(); return; });
    V60_I(0x072DD1, "CMP.H #20, r3", v60_cmp16(cpu.r[3], STEER_DEPTH_NEAR));
    V60_B(0x072DD2, BNL, L072DD9);
    V60_I(0x072DD3, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
    V60_I(0x072DD4, "BNE 072E24", if (v60_ne()) { sub_072E24(); return; });
    V60_CALL(0x072DD5, 0x072DD6, sub_13469B);  // r6 = the placement line's depth
    V60_I(0x072DD6, "MOV.H r6, r0", v60_set16(cpu.r[0], uint16_t(cpu.r[6])));
    V60_I(0x072DD7, "SUB.H 36[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_DEPTH_INT))));
    V60_JMP(0x072DD8, sub_072E24);
L072DD9:
    V60_I(0x072DD9, "CMP.H #64, r3", v60_cmp16(cpu.r[3], STEER_DEPTH_FAR));
    V60_I(0x072DDA, "BL 072E2E", if (v60_l()) { sub_072E2E(); return; });
    V60_I(0x072DDB, "CMP.H #128, r1", v60_cmp16(cpu.r[1], STEER_FAR));
    V60_I(0x072DDC, "BL 072E2E", if (v60_l()) { sub_072E2E(); return; });
    V60_I(0x072DDD, "MOV.W #-1, r0", cpu.r[0] = 0xFFFFFFFF);
    V60_RET(0x072DDE);
}

// The walk speeds' entry with the forward bit: r8 |= 1, then the depth bit
// of r2 and the speeds.
V60_ENTRY(sub_072E1D) { walk_speeds(0x072E1D); }

// The walk speeds' entry with the depth bit of r2: none for 0, 4 when
// negative, 8 when positive.
V60_ENTRY(sub_072E20) { walk_speeds(0x072E20); }

// The walk speeds' entry with the depth bit of the sign flag: 4 when set,
// else 8.
V60_ENTRY(sub_072E24) { walk_speeds(0x072E24); }

// Walk speeds of the direction bits r8 (low 4) from the variant's row list
// of walk_speed_table: target_vel_x and target_vel_depth, five times the
// row's off screen (flags bit 10 clear); r0 = 0, r8 = the depth speed, r10
// = the row list.
V60_ENTRY(sub_072E2E) { walk_speeds(0x072E2E); }
