// Fighter module D's state entries and entry requests: requests 34 and 35
// that bring a player's fighter into play and the entry states 61 and 62
// that wait for the entry object's signals, the walk to a given x (request
// 36, state 66), the return to standing (request 37), the pose of requests
// 38-40, the follower and the hang of request 41, and the two set-state
// routines that store a state with its animation and restart its counters.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10601E);  // the follower object
V60_EXTERN(sub_10B9E2);  // fighter_return_to_stand, below
V60_EXTERN(sub_10BA0A);  // fighter_set_state, below
V60_EXTERN(sub_10BA61);  // fighter_set_state_facing, below
V60_EXTERN(sub_10BAE4);  // fighter_start_walk
V60_EXTERN(sub_10BBC7);  // fighter_walk
V60_EXTERN(sub_10D40D);  // fighter_end_frame

namespace fighters::d {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// Requests 34 (state 61) and 35 (state 62): flags bit 4 cleared (on the
// long), class 0xFF, hit sound 198, the entry animation, then
// fighter_set_state.
void block_10B956(uint32_t entry) {
    if (entry == 0x10B95C) goto L10B95C;
    V60_I(0x10B956, "MOV.B #61, r1", v60_set8(cpu.r[1], STATE_ENTRY_WAIT));
    V60_BR(0x10B957, L10B95D);
L10B95C:
    V60_I(0x10B95C, "MOV.B #62, r1", v60_set8(cpu.r[1], STATE_ENTRY));
L10B95D:
    V60_I(0x10B95D, "CLR1 #4, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_ENTRANCE));
    V60_I(0x10B95E, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10B95F, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), ENTRY_HIT_SOUND));
    V60_I(0x10B960, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_JMP(0x10B961, sub_10BA0A);
}

// The return to standing, on into fighter_set_state (0x10BA0A): on stage 31
// the walk instead (fighter_start_walk, returning to the caller); else
// state 3 with 0x10D784, or in attract play (game_flags bit 0, tested on
// the long) state 0 with the stand script. fighter_set_state: anim = r10,
// state = r1's low byte, frame index 0, frame timer 1 and the entry signal
// 0 (one halfword), untouchable 120.
void block_10B9E2(uint32_t entry) {
    if (entry == 0x10BA0A) goto L10BA0A;
    V60_I(0x10B9E2, "CMP.B #31, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, WALK_STAGE));
    V60_I(0x10B9E3, "BE 10BAE4", if (v60_e()) return sub_10BAE4());
    V60_I(0x10B9E4, "TEST1 #0, 0x2C03[r25]", v60_test1(GAME_FLAGS, 0));
    V60_B(0x10B9E5, BNE, L10B9E9);
    V60_I(0x10B9E6, "MOV.B #3, r1", v60_set8(cpu.r[1], STATE_RECOVER));
    V60_I(0x10B9E7, "MOV.W #0x10D784, r10", cpu.r[10] = ANIM_RECOVER);
    V60_BR(0x10B9E8, L10BA0A);
L10B9E9:
    V60_I(0x10B9E9, "MOV.B #0, r1", v60_set8(cpu.r[1], STATE_STAND));
    V60_I(0x10B9EA, "MOV.W #0x10D752, r10", cpu.r[10] = ANIM_STAND);
L10BA0A:
    V60_I(0x10BA0A, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10BA0B, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10BA0C, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10BA0D, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BA0E, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_RET(0x10BA0F);
}

// Request 36: state 66 (the walk to the x at +152), frame timer 1 with the
// entry signal 0, the action and request bytes, class and frame index 0,
// the x and depth accelerations 128; no animation. r0 = 128.
void block_10B9A5() {
    V60_I(0x10B9A5, "MOV.B #66, 61[r20]", mox_write8(own(OBJ_STATE), STATE_WALK_TO));
    V60_I(0x10B9A6, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10B9A7, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10B9A8, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x10B9A9, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10B9AA, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10B9AB, "MOV.H #128, r0", v60_set16(cpu.r[0], WALK_TO_ACCEL));
    V60_I(0x10B9AC, "MOV.H r0, 74[r20]", mox_write16(own(OBJ_ACCEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10B9AD, "MOV.H r0, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), uint16_t(cpu.r[0])));
    V60_RET(0x10B9AE);
}

// Request 41: the follower object, the fighter 50 higher, +152 = the hang
// table 0x10BA52, +56 to +59 = r0 with its low byte cleared (r0 as the
// follower leaves it), class 0xFF, then state 64 with 0x10E2EC through
// fighter_set_state_facing. Changes r0, r1, r10 and what the follower's
// spawn changes.
void block_10BA23() {
    V60_CALL(0x10BA23, 0x10BA24, sub_10601E);
    V60_I(0x10BA24, "SUB.H #50, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), HANG_RISE));
    V60_I(0x10BA25, "MOV.W #0x10BA52, 152[r20]", mox_write32(own(OBJ_HOME_X), HANG_TABLE));
    V60_I(0x10BA26, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x10BA27, "MOV.W r0, 56[r20]", mox_write32(own(OBJ_FRAME_TIMER), cpu.r[0]));
    V60_I(0x10BA28, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(v60_not8(uint8_t(cpu.r[0])))));
    V60_I(0x10BA29, "MOV.B #64, r1", v60_set8(cpu.r[1], STATE_HANG));
    V60_I(0x10BA2A, "MOV.W #0x10E2EC, r10", cpu.r[10] = ANIM_HANG);
    V60_JMP(0x10BA2B, sub_10BA61);
}

// Requests 38-40 (state 63 with its pose), on into fighter_set_state_facing
// (0x10BA61): anim = r10, state = r1's low byte, r0's low byte and the frame
// index 0, the frame timer byte 1 (the entry signal kept), orient 8, or 0
// when the slot number is below player_slot_count.
void block_10BA56(uint32_t entry) {
    if (entry == 0x10BA61) goto L10BA61;
    V60_I(0x10BA56, "MOV.B #63, r1", v60_set8(cpu.r[1], STATE_POSE));
    V60_I(0x10BA57, "MOV.W #0x10E47C, r10", cpu.r[10] = ANIM_POSE);
L10BA61:
    V60_I(0x10BA61, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10BA62, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10BA63, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x10BA64, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10BA65, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BA66, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x10BA67, "CMP.B 0x2C0F[r25], 26[r20]", v60_cmp8_mm(own(OBJ_SLOT_NUMBER), PLAYER_SLOT_COUNT));
    V60_B(0x10BA68, BNL, L10BA6A);
    V60_I(0x10BA69, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10BA6A:
    V60_RET(0x10BA6A);
}

}  // namespace

// State 61 (0x10B979) waits for a non-zero entry signal (+57), then enters
// state 62 (signal 0 again) and runs its handler at once. State 62
// (0x10B98D) waits likewise, then pulses the player's output for 16
// frames, returns to standing, makes the fighter a contact target again
// (class 0) and runs state 3's handler in the same frame. Waiting frames
// end in fighter_end_frame.
void block_10B979(uint32_t entry) {
    if (entry == 0x10B98D) goto L10B98D;
    V60_I(0x10B979, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x10B97A, "BE 10D40D", if (v60_e()) return sub_10D40D());
    V60_I(0x10B97B, "MOV.B #62, r1", v60_set8(cpu.r[1], STATE_ENTRY));
    V60_I(0x10B97C, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_CALL(0x10B97D, 0x10B98D, sub_10BA0A);
L10B98D:
    V60_I(0x10B98D, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x10B98E, "BE 10D40D", if (v60_e()) return sub_10D40D());
    V60_I(0x10B98F, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 16));
    V60_CALL(0x10B990, 0x10B991, sub_10B9E2);
    V60_I(0x10B991, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10B992, "BR 10C54D", block_10C54D(0x10C54D));
}

// State 66: the held bits replaced by direction bit 2 alone; below the x
// at +152 (unsigned halfwords) fighter_walk toward larger x, else
// untouchable 120 and the stand entry, whose handler runs in this frame.
void block_10B9CC() {
    V60_I(0x10B9CC, "MOV.B #4, r12", v60_set8(cpu.r[12], 4));
    V60_I(0x10B9CD, "CMP.H 152[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_HOME_X)));
    V60_I(0x10B9CE, "BL 10BBC7", if (v60_l()) return sub_10BBC7());
    V60_I(0x10B9CF, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_I(0x10B9D0, "BR 10BA8E", block_10BA8E(0x10BA8E));
}

}  // namespace fighters::d

using fighters::d::block_10B956;
using fighters::d::block_10B9E2;
using fighters::d::block_10BA56;
using fighters::d::block_10B9A5;
using fighters::d::block_10BA23;

// Request 34: state 61 with the entry animation, out of the entrance walk
// and out of contact, untouchable 120. Changes r1 and r10.
V60_ENTRY(sub_10B956) { block_10B956(0x10B956); }
// Request 35: state 62 likewise. Changes r1 and r10.
V60_ENTRY(sub_10B95C) { block_10B956(0x10B95C); }

// Request 36: state 66 (the walk to the x at +152), frame timer 1 with the
// entry signal 0, the action and request bytes, class and frame index 0,
// the x and depth accelerations 128; no animation. r0 = 128.
V60_ENTRY(sub_10B9A5) { block_10B9A5(); }

// fighter_return_to_stand (request 37, the end of state 62): state 3 with
// 0x10D784 (state 0 with the stand script in attract play), or the walk on
// stage 31; untouchable 120 but on the walk. Changes r1 and r10 (r0 on the
// walk).
V60_ENTRY(sub_10B9E2) { block_10B9E2(0x10B9E2); }
// fighter_set_state: state r1's low byte with the animation r10, frame
// index 0, frame timer 1 and entry signal 0, untouchable 120.
V60_ENTRY(sub_10BA0A) { block_10B9E2(0x10BA0A); }

// Request 41: the follower object, the fighter 50 higher, +152 = the hang
// table 0x10BA52, +56 to +59 = r0 with its low byte cleared (r0 as the
// follower leaves it), class 0xFF, then state 64 with 0x10E2EC through
// fighter_set_state_facing. Changes r0, r1, r10 and what the follower's
// spawn changes.
V60_ENTRY(sub_10BA23) { block_10BA23(); }

// Requests 38-40: state 63 with its pose, facing by the slot. Changes r0,
// r1 and r10.
V60_ENTRY(sub_10BA56) { block_10BA56(0x10BA56); }
// fighter_set_state_facing: state r1's low byte with the animation r10,
// frame index 0, frame timer 1 (the entry signal kept), facing toward
// larger x for the slots below player_slot_count; r0's low byte 0.
V60_ENTRY(sub_10BA61) { block_10BA56(0x10BA61); }
