// Fighter module C's entries into play and into the scene states: requests
// 34 and 35 with the two entry states that wait for the entry object's
// signals (61, then 62), request 36 with the walk in to home x (state 66),
// the return to standing (request 37), fighter_set_state, request 41 with
// the struggle's thresholds in front of requests 38-40, and
// fighter_set_state_facing, which request 38 runs on into.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10601E);  // the follower object
V60_EXTERN(sub_1089FE);  // fighter_start_walk
V60_EXTERN(sub_10892C);  // fighter_set_state, below
V60_EXTERN(sub_108904);  // fighter_return_to_stand, below
V60_EXTERN(sub_108983);  // fighter_set_state_facing, below
V60_EXTERN(sub_108AA7);  // fighter_walk
V60_EXTERN(sub_10A4B5);  // fighter_end_frame

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// Requests 34 (state 61) and 35 (state 62): flags bit 4 cleared (on the
// long), class 0xFF, hit sound 198, the entry animation, then
// fighter_set_state.
void block_108878(uint32_t entry) {
    if (entry == 0x10887E) goto L10887E;
    V60_I(0x108878, "MOV.W #61, r1", cpu.r[1] = STATE_ENTRY_WAIT);
    V60_BR(0x108879, L10887F);
L10887E:
    V60_I(0x10887E, "MOV.W #62, r1", cpu.r[1] = STATE_ENTRY);
L10887F:
    V60_I(0x10887F, "CLR1 #4, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_ENTRANCE));
    V60_I(0x108880, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x108881, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), ENTRY_HIT_SOUND));
    V60_I(0x108882, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_JMP(0x108883, sub_10892C);
}

}  // namespace

// State 61 (0x10889B) waits for a non-zero state counter, then enters state
// 62 anew (counter 0, untouchable 120) and runs its handler at once. State
// 62 (0x1088AF) waits likewise, then pulses the player's output for 16
// frames, returns to standing, makes the fighter a contact target (class 0)
// and runs the code of state 3 in the same frame. Waiting frames end in
// fighter_end_frame.
void block_10889B(uint32_t entry) {
    if (entry == 0x1088AF) goto L1088AF;
    V60_I(0x10889B, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x10889C, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_I(0x10889D, "MOV.W #62, r1", cpu.r[1] = STATE_ENTRY);
    V60_I(0x10889E, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_CALL(0x10889F, 0x1088AF, sub_10892C);
L1088AF:
    V60_I(0x1088AF, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x1088B0, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_I(0x1088B1, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, ENTRY_OUTPUT_PULSE));
    V60_CALL(0x1088B2, 0x1088B3, sub_108904);
    V60_I(0x1088B3, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x1088B4, "BR 10961A", block_10961A(0x10961A));
}

namespace {

// Request 36: state 66 with the frame timer 1 and state counter 0, the
// request bytes, class and frame index 0, the accelerations 128.
void routine_1088C7() {
    V60_I(0x1088C7, "MOV.B #66, 61[r20]", mox_write8(own(OBJ_STATE), STATE_HOME));
    V60_I(0x1088C8, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1088C9, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1088CA, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x1088CB, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1088CC, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1088CD, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x1088CE, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_RET(0x1088CF);
}

}  // namespace

// State 66 (0x1088EE): r12's low byte = 4 (direction bit 2 alone); while x is
// below home_x (unsigned halfwords) fighter_walk, else untouchable 120 and
// the stand code, whose handler sees that held byte in this frame.
void block_1088EE() {
    V60_I(0x1088EE, "MOV.B #4, r12", v60_set8(cpu.r[12], 4));
    V60_I(0x1088EF, "CMP.H 152[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_HOME_X)));
    V60_I(0x1088F0, "BL 108AA7", if (v60_l()) return sub_108AA7());
    V60_I(0x1088F1, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_I(0x1088F2, "BR 1089B0", block_1089B0(0x1089B0));
}

namespace {

// The return to standing: on stage 31 fighter_start_walk, which returns to
// the caller; else state 3 with the second stand script, or in attract and
// demo play (game_flags bit 0, tested on the long) state 0 with the stand
// script, through fighter_set_state.
void routine_108904() {
    V60_I(0x108904, "CMP.B #31, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, WALK_STAGE));
    V60_I(0x108905, "BE 1089FE", if (v60_e()) return sub_1089FE());
    V60_I(0x108906, "TEST1 #0, 0x2C03[r25]", v60_test1(GAME_FLAGS, 0));
    V60_B(0x108907, BNE, L10890B);
    V60_I(0x108908, "MOV.W #3, r1", cpu.r[1] = STATE_RECOVER);
    V60_I(0x108909, "MOV.W #0x10A82A, r10", cpu.r[10] = ANIM_RECOVER);
    V60_JMP(0x10890A, sub_10892C);
L10890B:
    V60_I(0x10890B, "MOV.B #0, r1", v60_set8(cpu.r[1], STATE_STAND));
    V60_I(0x10890C, "MOV.W #0x10A7E6, r10", cpu.r[10] = ANIM_STAND);
    V60_JMP(0x10890D, sub_10892C);
}

// fighter_set_state: anim = r10, state = r1's low byte, frame index 0, the
// halfword 1 at +56 (frame timer 1, state counter 0), untouchable 120.
void routine_10892C() {
    V60_I(0x10892C, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10892D, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10892E, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10892F, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108930, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_RET(0x108931);
}

// Request 41: the follower object, the fighter 32 pixels higher, the long at
// +152 = the first threshold, r0's low byte cleared (sub_10601E leaves the
// upper 24 bits zero) and stored as the long at +56, class = its complement,
// then state 64 with the hanging script through fighter_set_state_facing.
void routine_108945() {
    V60_CALL(0x108945, 0x108946, sub_10601E);
    V60_I(0x108946, "SUB.H #32, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), BOUND_RISE));
    V60_I(0x108947, "MOV.W #0x108974, 152[r20]", mox_write32(own(OBJ_HOME_X), STRUGGLE_THRESHOLDS));
    V60_I(0x108948, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x108949, "MOV.W r0, 56[r20]", mox_write32(own(OBJ_FRAME_TIMER), cpu.r[0]));
    V60_I(0x10894A, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10894B, "MOV.W #64, r1", cpu.r[1] = STATE_BOUND);
    V60_I(0x10894C, "MOV.W #0x10B536, r10", cpu.r[10] = ANIM_HANG);
    V60_JMP(0x10894D, sub_108983);
}

// Requests 38-40 (state 63 with the pose), on into fighter_set_state_facing
// (0x108983): anim = r10, state = r1's low byte, r0's low byte and the frame
// index 0, the frame timer byte 1 (the state counter kept), orient 8, its
// bit 3 flipped back to 0 for a slot number below player_slot_count.
void block_108978(uint32_t entry) {
    if (entry == 0x108983) goto L108983;
    V60_I(0x108978, "MOV.W #63, r1", cpu.r[1] = STATE_POSE);
    V60_I(0x108979, "MOV.W #0x10B674, r10", cpu.r[10] = ANIM_POSE);
L108983:
    V60_I(0x108983, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x108984, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x108985, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x108986, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x108987, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108988, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x108989, "CMP.B 0x2C0F[r25], 26[r20]", v60_cmp8_mm(own(OBJ_SLOT_NUMBER), PLAYER_SLOT_COUNT));
    V60_B(0x10898A, BNL, L10898C);
    V60_I(0x10898B, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10898C:
    V60_RET(0x10898C);
}

}  // namespace

}  // namespace fighters::c

// Request 34: state 61 with the entry animation, out of the entrance
// handling and out of contact.
V60_ENTRY(sub_108878) { fighters::c::block_108878(0x108878); }
// Request 35: state 62 likewise.
V60_ENTRY(sub_10887E) { fighters::c::block_108878(0x10887E); }
// Request 36: state 66, its accelerations 128, the animation and untouchable
// kept; r0 = 0.
V60_ENTRY(sub_1088C7) { fighters::c::routine_1088C7(); }
// fighter_return_to_stand (request 37): state 3 in a game, 0 in attract and
// demo play, the walk with its script kept on stage 31. Changes r1 and r10
// (r0 on stage 31).
V60_ENTRY(sub_108904) { fighters::c::routine_108904(); }
// fighter_set_state: state r1's low byte with the animation r10, frame
// index 0, frame timer 1 and state counter 0, untouchable 120.
V60_ENTRY(sub_10892C) { fighters::c::routine_10892C(); }
// Request 41: the follower, the fighter 32 higher, state 64 with the
// struggle's bytes cleared, out of contact.
V60_ENTRY(sub_108945) { fighters::c::routine_108945(); }
// Requests 38-40: state 63 with its pose, facing by the slot.
V60_ENTRY(sub_108978) { fighters::c::block_108978(0x108978); }
// fighter_set_state_facing: state r1's low byte with the animation r10,
// frame index 0, frame timer 1 (the state counter kept), orient 8, or 0 for
// the slots below player_slot_count; r0's low byte 0.
V60_ENTRY(sub_108983) { fighters::c::block_108978(0x108983); }
