// Sparkles: small objects of small_object_pool scattered by a thrown
// object that breaks apart or by a thrower hit in the middle of its throw.
// Each starts at the source's place (its x offset mirrored with the
// source's facing), flies off with the entry's speeds, falls, grows from
// zoom 0x4000 by 0x400 a frame and is freed at 0x8000 or once off screen.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_134C51);  // a slot of small_object_pool
V60_EXTERN(sub_1336E5);  // palette slot
V60_EXTERN(sub_130CE8);  // gravity
V60_EXTERN(sub_130C50);  // moved by the three speeds
V60_EXTERN(sub_132EE9);  // display registration at the fixed depth
V60_EXTERN(sub_133065);  // display registration

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t source(uint32_t offset) { return cpu.r[19] + offset; }

// The sparkles' making, entered at its three routines.
void sparkle_block(uint32_t entry) {
    switch (entry) {
    case 0x074875: goto L074875;
    case 0x0748AD: goto L0748AD;
    case 0x0748D4: goto L0748D4;
    default: v60_untranslated(entry);
    }

    // By kind: kind 0 one sparkle from 0x076250, kind 3 two from 0x076278,
    // both in the source's palette; kind 1 two from 0x076258 in palette 51;
    // any other as 0x0748AD.
L074875:
    V60_I(0x074875, "MOV.W #0, r6", cpu.r[6] = 0);
    V60_I(0x074876, "MOV.W #1, r4", cpu.r[4] = 1);
    V60_I(0x074877, "MOV.W #0x076250, r17", cpu.r[17] = SPARKLES_0);
    V60_I(0x074878, "TEST.B 61[r20]", v60_test8(mox_read8(own(OBJ_STATE))));
    V60_B(0x074879, BE, L0748D4);
    V60_I(0x07487A, "MOV.W #2, r4", cpu.r[4] = 2);
    V60_I(0x07487B, "MOV.W #0x076278, r17", cpu.r[17] = SPARKLES_3);
    V60_I(0x07487C, "CMP.B #3, 61[r20]", v60_cmp8_m(own(OBJ_STATE), THROWN_KIND_OWN));
    V60_B(0x07487D, BE, L0748D4);
    V60_I(0x07487E, "MOV.W #0x076258, r17", cpu.r[17] = SPARKLES_1);
    V60_I(0x07487F, "MOV.W #51, r6", cpu.r[6] = SPARKLE_PALETTE_1);
    V60_I(0x074880, "CMP.B #1, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 1));
    V60_B(0x074881, BNE, L0748AD);
    V60_BR(0x074882, L0748D4);

    // Two sparkles from 0x076268, palette 228 for a kind-4 source, 41 for
    // any other.
L0748AD:
    V60_I(0x0748AD, "MOV.W #2, r4", cpu.r[4] = 2);
    V60_I(0x0748AE, "MOV.W #0x076268, r17", cpu.r[17] = SPARKLES_2);
    V60_I(0x0748AF, "MOV.W #0, r6", cpu.r[6] = 0);
    V60_I(0x0748B0, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x0748B1, "MOV.W #41, r1", cpu.r[1] = SPARKLE_PALETTE);
    V60_I(0x0748B2, "CMP.B #4, r0", v60_cmp8(cpu.r[0], THROWN_KIND_LATE));
    V60_B(0x0748B3, BNE, L0748B5);
    V60_I(0x0748B4, "MOV.W #228, r1", cpu.r[1] = SPARKLE_PALETTE_LATE);
L0748B5:
    V60_I(0x0748B5, "MOV.H r1, r6", v60_set16(cpu.r[6], cpu.r[1]));

    // The spawning of r4 sparkles from the entries at r17, palette override
    // r6 (0: the source's palette id); it stops at a full pool.
L0748D4:
    V60_I(0x0748D4, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
L0748D5:
    V60_CALL(0x0748D5, 0x0748D6, sub_134C51);
    V60_B(0x0748D6, BNC, L0748F4);
    V60_I(0x0748D7, "MOV.H #0x8600, [r20]", mox_write16(own(OBJ_FLAGS), SPARKLE_FLAGS));
    V60_I(0x0748D8, "MOV.W #0x07496C, 2[r20]", mox_write32(own(OBJ_HANDLER), SPARKLE_HANDLER));
    V60_I(0x0748D9, "MOV.B 62[r19], 62[r20]", v60_move8(own(OBJ_ORIENT), source(OBJ_ORIENT)));
    V60_I(0x0748DA, "MOV.H [r17+], r0", v60_set16(cpu.r[0], mox_read16(v60_post(17, 2))));
    V60_I(0x0748DB, "MOV.H r0, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), uint16_t(cpu.r[0])));
    V60_I(0x0748DC, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x0748DD, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(0x0748DE, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
    V60_I(0x0748DF, "MOV.H [r17+], r0", v60_set16(cpu.r[0], mox_read16(v60_post(17, 2))));
    V60_I(0x0748E0, "MOV.H [r17+], r1", v60_set16(cpu.r[1], mox_read16(v60_post(17, 2))));
    V60_I(0x0748E1, "TEST1 #3, 62[r19]", v60_test1(source(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x0748E2, BE, L0748E5);
    V60_I(0x0748E3, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
    V60_I(0x0748E4, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
L0748E5:
    V60_I(0x0748E5, "ADD.H 32[r19], r0", v60_add16_r(cpu.r[0], mox_read16(source(OBJ_X_INT))));
    V60_I(0x0748E6, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x0748E7, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), source(OBJ_DEPTH_INT)));
    V60_I(0x0748E8, "MOV.H 40[r19], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), source(OBJ_HEIGHT_INT)));
    V60_I(0x0748E9, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x0748EA, "MOV.H #128, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), SPARKLE_VEL_DEPTH));
    V60_I(0x0748EB, "MOV.H [r17+], 82[r20]", v60_move16(own(OBJ_VEL_HEIGHT), v60_post(17, 2)));
    V60_I(0x0748EC, "MOV.H #0x4000, 28[r20]", mox_write16(own(OBJ_ZOOM), SPARKLE_ZOOM));
    V60_I(0x0748ED, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), SPARKLE_DRAW_KIND));
    V60_I(0x0748EE, "MOV.H r6, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[6])));
    V60_I(0x0748EF, "TEST.H r6", v60_test16(cpu.r[6]));
    V60_B(0x0748F0, BNE, L0748F2);
    V60_I(0x0748F1, "MOV.H 22[r19], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), source(OBJ_PALETTE_ID)));
L0748F2:
    V60_CALL(0x0748F2, 0x0748F3, sub_1336E5);
    V60_I(0x0748F3, "DBR r4, 0748D5", if (--cpu.r[4] != 0) goto L0748D5);
L0748F4:
    V60_I(0x0748F4, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x0748F5);
}

}  // namespace

// Sparkles by the kind of the source r20 (a thrown object breaking apart).
// r20 kept; r0, r1, r4, r6, r17 and r19 changed, and what the palette slot
// routine changes.
V60_ENTRY(sub_074875) { sparkle_block(0x074875); }

// Two sparkles around the source r20 (a thrower hit in its throw, a thrown
// object of kind 2 or 4), registers as sub_074875.
V60_ENTRY(sub_0748AD) { sparkle_block(0x0748AD); }

// The spawning of r4 sparkles (1 or 2) from the sparkle_entry list at r17
// for the source r20 with the palette override r6.w (0: the source's):
// r17 past the entries used, r20 = r19 = the source.
V60_ENTRY(sub_0748D4) { sparkle_block(0x0748D4); }

// The sparkle r20: freed off screen or grown to 0x8000; else grown, falling
// and moved, displayed at the fixed depth on even frames of a screen-wide
// attack's phase with bit 1.
V60_ENTRY(sub_07496C) {
    V60_I(0x07496C, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_I(0x07496D, "BE 07486B", if (v60_e()) return thrown_block(0x07486B));
    V60_I(0x07496E, "CMP.H #0x8000, 28[r20]", v60_cmp16_m(own(OBJ_ZOOM), SPARKLE_ZOOM_END));
    V60_I(0x07496F, "BNL 07486B", if (v60_nl()) return thrown_block(0x07486B));
    V60_I(0x074970, "ADD.H #0x400, 28[r20]", v60_add16_m(own(OBJ_ZOOM), SPARKLE_ZOOM_STEP));
    V60_CALL(0x074971, 0x074972, sub_130CE8);
    V60_CALL(0x074972, 0x074973, sub_130C50);
    V60_I(0x074973, "TEST1 #1, screen_attack_phase", v60_test1(SCREEN_ATTACK_PHASE, PHASE_FIXED_DEPTH));
    V60_B(0x074974, BE, L074978);
    V60_I(0x074975, "TEST1 #0, frame_counter", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x074976, BNE, L074978);
    V60_JMP(0x074977, sub_132EE9);
L074978:
    V60_JMP(0x074978, sub_133065);
}
