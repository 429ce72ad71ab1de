// The enemy's attack starts: each queues its sound, sets the attack's hit
// sound and (most) its hit stop, and enters its attack state through the
// enter-state tail, which picks the variant's script when given a table and
// ends the frame; and the handler of attack states 10 and 11, which chains
// into the follow-up attack of state 12 once their script has played through.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_07424B);  // the frame end
V60_EXTERN(sub_07331F);  // request 38's start, below
V60_EXTERN(sub_073384);  // the script by variant, below
V60_EXTERN(sub_07338F);  // the enter-state tail, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The enter-state tail, entered at 0x073363 (request 42's start), at
// 0x073384 (the script from the table in r10 by variant) or at 0x07338F.
void enter_state(uint32_t entry) {
    switch (entry) {
    case 0x073363: goto L073363;
    case 0x073384: goto L073384;
    case 0x07338F: goto L07338F;
    default: v60_untranslated(entry);
    }

L073363:
    V60_I(0x073363, "MOV.W #236, r0", cpu.r[0] = ATTACK_SOUND);
    V60_CALL(0x073364, 0x073365, sub_1318D7);
    V60_I(0x073365, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_HEAVY));
    V60_I(0x073366, "MOV.B #16, 59[r20]", mox_write8(own(ENEMY_KIND), HIT_STOP_HEAVY));
    V60_I(0x073367, "MOV.B #17, r1", v60_set8(cpu.r[1], STATE_ATTACK_17));
    V60_I(0x073368, "MOV.W #0x0758E8, r10", cpu.r[10] = ATTACK_ANIMS_17);
L073384:
    V60_I(0x073384, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(own(ENEMY_VARIANT)));
    V60_I(0x073385, "AND.W #15, r0", v60_and32_r(cpu.r[0], VARIANT_ROWS));
    V60_I(0x073386, "MOV.W [r10](r0), r10", cpu.r[10] = mox_read32(cpu.r[10] + 4 * cpu.r[0]));
L07338F:
    V60_I(0x07338F, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x073390, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x073391, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073392, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x073393, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x073394, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x073395, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x073396, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x073397, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_JMP(0x073398, sub_07424B);
}

// A start with the script by variant (a tail helper): the sound, the hit
// sound and the hit stop, the state into r1 and the table into r10, on in
// sub_073384.
void table_start(uint32_t pc, uint8_t sound, uint8_t hit_sound, uint8_t hit_stop, uint8_t state, uint32_t table) {
    V60_I(pc, "MOV.W #sound, r0", cpu.r[0] = sound);
    V60_CALL(pc + 1, pc + 2, sub_1318D7);
    V60_I(pc + 2, "MOV.B #hit_sound, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), hit_sound));
    V60_I(pc + 3, "MOV.B #hit_stop, 59[r20]", mox_write8(own(ENEMY_KIND), hit_stop));
    V60_I(pc + 4, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 5, "MOV.W #table, r10", cpu.r[10] = table);
    V60_JMP(pc + 6, sub_073384);
}

}  // namespace

// Request 39: sound 222, hit sound 198, the hit stop kept; state 14 with
// ANIM_ATTACK_14 through sub_07338F.
V60_ENTRY(sub_0732D3) {
    V60_I(0x0732D3, "MOV.W #222, r0", cpu.r[0] = LEAP_SOUND);
    V60_CALL(0x0732D4, 0x0732D5, sub_1318D7);
    V60_I(0x0732D5, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_SCAN));
    V60_I(0x0732D6, "MOV.B #14, r1", v60_set8(cpu.r[1], STATE_ATTACK_14));
    V60_I(0x0732D7, "MOV.W #0x0755BA, r10", cpu.r[10] = ANIM_ATTACK_14);
    V60_JMP(0x0732D8, sub_07338F);
}

// Requests 37 and 43: in state 10 or 11 on as sub_07331F; else sound 236,
// hit sound 187, hit stop 8, state 10 with the variant's script of
// ATTACK_ANIMS_10 through sub_073384.
V60_ENTRY(sub_0732F0) {
    V60_I(0x0732F0, "CMP.B #11, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_GROUND_ATTACK_HIT));
    V60_I(0x0732F1, "BE 07331F", if (v60_e()) { sub_07331F(); return; });
    V60_I(0x0732F2, "CMP.B #10, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_GROUND_ATTACK));
    V60_I(0x0732F3, "BE 07331F", if (v60_e()) { sub_07331F(); return; });
    table_start(0x0732F4, ATTACK_SOUND, HIT_SOUND_LIGHT, HIT_STOP_LIGHT, STATE_GROUND_ATTACK, ATTACK_ANIMS_10);
}

// Request 38 and the follow-up of states 10 and 11: sound 190, hit sound
// 187, hit stop 8, state 12 with the variant's script of ATTACK_ANIMS_12.
V60_ENTRY(sub_07331F) {
    table_start(0x07331F, FOLLOW_UP_SOUND, HIT_SOUND_LIGHT, HIT_STOP_LIGHT, STATE_ATTACK_12, ATTACK_ANIMS_12);
}

// Requests 40, 41 and 44: sound 236, hit sound 193, hit stop 16, state 16
// with the variant's script of ATTACK_ANIMS_16.
V60_ENTRY(sub_073340) {
    table_start(0x073340, ATTACK_SOUND, HIT_SOUND_HEAVY, HIT_STOP_HEAVY, STATE_ATTACK_16, ATTACK_ANIMS_16);
}

// Requests 42 and 45: sound 236, hit sound 193, hit stop 16, state 17 with
// the variant's script of ATTACK_ANIMS_17; runs on into sub_073384.
V60_ENTRY(sub_073363) { enter_state(0x073363); }

// r10 = the long of the table at r10 for enemy_variant & 15, then as
// sub_07338F. Changes r0, r10.
V60_ENTRY(sub_073384) { enter_state(0x073384); }

// The enter-state tail: state = r1's low byte with the script r10 from frame
// 0 (timer 1, +57 cleared), shake timer, class and the x and depth speeds
// with their targets 0, r0 = 0; then the frame end.
V60_ENTRY(sub_07338F) { enter_state(0x07338F); }

// States 10 and 11: flags bit 9 cleared; the script played through (frame 0
// with timer 2) chains into sub_07331F, else the frame end.
V60_ENTRY(sub_0733B6) {
    V60_I(0x0733B6, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x0733B7, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x0733B8, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x0733B9, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x0733BA, "BE 07331F", if (v60_e()) { sub_07331F(); return; });
    V60_JMP(0x0733BB, sub_07424B);
}
