// The start of the enemy's walk to a point beside a target (state 2), with
// its entry for a walk that ends in the jump attack.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

V60_EXTERN(sub_07424B);  // the frame end

using namespace enemies;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The walk start, entered at 0x073005 (the jump attack's: flag 1, speed
// 1024, ANIM_JUMP_WALK) or at 0x073014.
void walk_start(uint32_t entry) {
    switch (entry) {
    case 0x073005: goto L073005;
    case 0x073014: goto L073014;
    default: v60_untranslated(entry);
    }

L073005:
    V60_I(0x073005, "MOV.B #1, r2", v60_set8(cpu.r[2], 1));
    V60_I(0x073006, "MOV.H #1024, r1", v60_set16(cpu.r[1], JUMP_WALK_SPEED));
    V60_I(0x073007, "MOV.W #0x07512A, r10", cpu.r[10] = ANIM_JUMP_WALK);
L073014:
    V60_I(0x073014, "MOV.B r2, 132[r20]", mox_write8(own(ENEMY_JUMP_ON_ARRIVAL), uint8_t(cpu.r[2])));
    V60_I(0x073015, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x073016, "TEST.H r7", v60_test16(cpu.r[7]));
    V60_B(0x073017, BNE, L07301A);
    V60_I(0x073018, "MOV.H 32[r20], r7", v60_set16(cpu.r[7], mox_read16(own(OBJ_X_INT))));
    V60_I(0x073019, "SUB.H 42[r15], r7", v60_sub16_r(cpu.r[7], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
L07301A:
    V60_I(0x07301A, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
    V60_I(0x07301B, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x07301C, "MOV.H camera_x, r2", v60_set16(cpu.r[2], mox_read16(CAMERA_X)));
    V60_I(0x07301D, "TEST.H r7", v60_test16(cpu.r[7]));
    V60_B(0x07301E, BP, L073025);
    // The target lies toward larger x: at most camera_x + 256.
    V60_I(0x07301F, "ADD.H 42[r15], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x073020, "ADD.H #256, r2", v60_add16_r(cpu.r[2], WALK_WINDOW_RIGHT));
    V60_I(0x073021, "CMP.H r2, r0", v60_cmp16(cpu.r[0], cpu.r[2]));
    V60_B(0x073022, BL, L07302D);
    V60_I(0x073023, "MOV.H r2, r0", v60_set16(cpu.r[0], uint16_t(cpu.r[2])));
    V60_BR(0x073024, L07302D);
    // Toward smaller x (or level): facing left, at least camera_x + 32.
L073025:
    V60_I(0x073025, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x073026, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(0x073027, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
    V60_I(0x073028, "ADD.H 42[r15], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x073029, "ADD.H #32, r2", v60_add16_r(cpu.r[2], WALK_WINDOW_LEFT));
    V60_I(0x07302A, "CMP.H r2, r0", v60_cmp16(cpu.r[0], cpu.r[2]));
    V60_B(0x07302B, BNL, L07302D);
    V60_I(0x07302C, "MOV.H r2, r0", v60_set16(cpu.r[0], uint16_t(cpu.r[2])));
L07302D:
    V60_I(0x07302D, "MOV.H r0, 130[r20]", mox_write16(own(ENEMY_DESTINATION_X), uint16_t(cpu.r[0])));
    V60_I(0x07302E, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x07302F, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), STATE_WALK_TO));
    V60_I(0x073030, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x073031, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x073032, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x073033, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x073034, sub_07424B);
}

}  // namespace

// Walk start of a walk that ends in the jump attack: r2's low byte = 1, r1's
// low halfword = 1024, r10 = ANIM_JUMP_WALK, then as sub_073014.
V60_ENTRY(sub_073005) { walk_start(0x073005); }

// Walk start (state 2) to r0 from the target r15's saved x, before it on the
// side r7 gives (the enemy's x - the target's saved x when 0; negative: the
// target toward larger x), kept within camera_x + 32 .. + 256, at speed r1
// with acceleration 128 and animation r10, the jump flag r2 into +132; then
// the frame end. Changes r0, r1, r2 and r7.
V60_ENTRY(sub_073014) { walk_start(0x073014); }
