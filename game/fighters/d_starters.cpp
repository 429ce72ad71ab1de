// Fighter module D's move starts, reached through the move start table
// from the contact scan's move index or as the requests 42 and 45-54 that
// another object posts: the combo chooser, the eight starters of the
// ground attacks, their common tail fighter_start_move (class, frame 0,
// speeds 0, state and script, sound 222) and the start of request 54. None
// returns by itself: each ends in fighter_end_frame, whose return goes to
// whatever the guest stack holds (the executor, or the update's request
// call).
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10C29E);  // the state-12 starter, below
V60_EXTERN(sub_10C3B0);  // the starters' entry of fighter_start_move, below
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

using namespace fighters;
using namespace fighters::d;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A starter's values (six instructions from pc): sound 236, hit sound and
// hit stop, r1 = the state, r10 = the script.
[[nodiscard]] bool starter(uint32_t pc, uint8_t hit_sound, uint8_t hit_stop, uint8_t state, uint32_t script) {
    V60_I(pc, "MOV.W #236, r0", cpu.r[0] = ATTACK_SOUND);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    V60_I(pc + 2, "MOV.B #hit_sound, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), hit_sound));
    V60_I(pc + 3, "MOV.B #hit_stop, 124[r20]", mox_write8(own(HIT_SHAKE), hit_stop));
    V60_I(pc + 4, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 5, "MOV.W #script, r10", cpu.r[10] = script);
    return true;
}

// A starter that branches to fighter_start_move's entry (seven
// instructions from pc).
void start(uint32_t pc, uint8_t hit_sound, uint8_t hit_stop, uint8_t state, uint32_t script) {
    V60_GO(starter(pc, hit_sound, hit_stop, state, script));
    V60_JMP(pc + 6, sub_10C3B0);
}

// fighter_start_move's two entries: 0x10C3B0 clears r0's low byte (class
// 0), 0x10C3B3 takes the class from it; frame timer 1 (+57 kept), r0 = 0,
// frame index and shake 0, the x and depth speeds with their targets 0,
// state r1's low byte with the script r10, flags bit 14 cleared, sound 222
// (r0 = 222); then fighter_end_frame.
void block_10C3B0(uint32_t entry) {
    if (entry == 0x10C3B3) goto L10C3B3;
    V60_I(0x10C3B0, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L10C3B3:
    V60_I(0x10C3B3, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10C3B4, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C3B5, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C3B6, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10C3B7, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10C3B8, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10C3B9, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10C3BA, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10C3BB, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10C3BC, "AND.H #0xBFFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xBFFF));
    V60_I(0x10C3BD, "MOV.W #222, r0", cpu.r[0] = MOVE_SOUND);
    V60_CALL(0x10C3BE, 0x10C3BF, sub_1318D7);
    V60_JMP(0x10C3BF, sub_10D40D);
}

}  // namespace

// The combo chooser (requests 42 and 45, move indexes -3 and 0): state 12
// through its starter from states 11 and 10; otherwise sound 236, hit
// sound 178, hit stop 8 and state 10 with 0x10D9F2.
V60_ENTRY(sub_10C26E) {
    V60_I(0x10C26E, "CMP.B #11, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 11));
    V60_I(0x10C26F, "BE 10C29E", if (v60_e()) return sub_10C29E());
    V60_I(0x10C270, "CMP.B #10, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 10));
    V60_I(0x10C271, "BE 10C29E", if (v60_e()) return sub_10C29E());
    start(0x10C272, HIT_SOUND, 8, 10, d::ANIM_MOVE_10);
}

// The move starters (requests 46-53, move indexes 1-8): sound 236, the hit
// sound and hit stop of the move, then fighter_start_move with its state
// and script.
V60_ENTRY(sub_10C29E) { start(0x10C29E, 193, 8, 12, d::ANIM_MOVE_12); }
V60_ENTRY(sub_10C2C0) { start(0x10C2C0, 249, 8, 14, d::ANIM_MOVE_14); }
V60_ENTRY(sub_10C2E2) { start(0x10C2E2, 249, 8, 15, d::ANIM_MOVE_15); }
V60_ENTRY(sub_10C304) { start(0x10C304, 178, 136, 16, d::ANIM_MOVE_16); }
V60_ENTRY(sub_10C328) { start(0x10C328, 249, 136, 17, d::ANIM_MOVE_17); }
V60_ENTRY(sub_10C34B) { start(0x10C34B, 198, 128, 18, d::ANIM_MOVE_18); }
V60_ENTRY(sub_10C36E) { start(0x10C36E, 193, 8, 19, d::ANIM_MOVE_19); }
// The last starter (state 20) runs on into fighter_start_move's entry.
V60_ENTRY(sub_10C390) {
    V60_GO(starter(0x10C390, 193, 8, 20, d::ANIM_MOVE_20));
    block_10C3B0(0x10C3B0);
}

// The starters' entry of fighter_start_move: class 0.
V60_ENTRY(sub_10C3B0) { block_10C3B0(0x10C3B0); }
// fighter_start_move: class r0's low byte, state r1, script r10, frame 0
// with timer 1, shake and speeds 0, flags bit 14 cleared, sound 222; ends
// the frame.
V60_ENTRY(sub_10C3B3) { block_10C3B0(0x10C3B3); }

// Request 54 (move index 9): state 21 with 0x10DCC0 at frame 1, timer 1,
// class 0x80, shake and speeds 0 (r0 = 0), flags bit 14 cleared, sound 236
// (hit sound and hit stop kept); ends the frame.
V60_ENTRY(sub_10C3EA) {
    V60_I(0x10C3EA, "MOV.B #21, 61[r20]", mox_write8(own(OBJ_STATE), 21));
    V60_I(0x10C3EB, "MOV.W #0x10DCC0, 52[r20]", mox_write32(own(OBJ_ANIM), d::ANIM_MOVE_21));
    V60_I(0x10C3EC, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C3ED, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10C3EE, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
    V60_I(0x10C3EF, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C3F0, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10C3F1, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10C3F2, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10C3F3, "AND.H #0xBFFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xBFFF));
    V60_I(0x10C3F4, "MOV.W #236, r0", cpu.r[0] = ATTACK_SOUND);
    V60_CALL(0x10C3F5, 0x10C3F6, sub_1318D7);
    V60_JMP(0x10C3F6, sub_10D40D);
}
