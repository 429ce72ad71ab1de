// Fighter module B's state entries: the requests that bring a player's
// fighter into play (34 and 35) and the two entry states that wait for the
// entry object's signals (61, then 62), the return to standing, the pose
// of requests 38-40, and the two general state entries that store a state
// and its animation and restart the animation counters.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105594);  // fighter_start_walk
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_105466);
V60_EXTERN(sub_10548E);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// Requests 34 (state 61) and 35 (state 62): flags bit 4 cleared (on the
// long), class 0xFF, hit sound 198, the entry animation, then
// fighter_set_state.
void block_1053DA(uint32_t entry) {
    if (entry == 0x1053E0) goto L1053E0;
    V60_I(0x1053DA, "MOV.B #61, r1", v60_set8(cpu.r[1], STATE_ENTRY_WAIT));
    V60_BR(0x1053DD, L1053E3);
L1053E0:
    V60_I(0x1053E0, "MOV.B #62, r1", v60_set8(cpu.r[1], STATE_ENTRY));
L1053E3:
    V60_I(0x1053E3, "CLR1 #4, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_ENTRANCE));
    V60_I(0x1053E7, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x1053EC, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), ENTRY_HIT_SOUND));
    V60_I(0x1053F1, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_JMP(0x1053F7, sub_10548E);
}

// The return to standing, on into fighter_set_state (0x10548E): on stage 31
// the walk instead (fighter_start_walk, returning to the caller); else
// state 3 with 0x1075D4, or in attract and demo play (game_flags bit 0,
// tested on the long) state 0 with 0x1075AE. fighter_set_state: anim = r10,
// state = r1's low byte, frame index 0, frame timer 1 and state counter 0 (one
// halfword), untouchable 120.
void block_105466(uint32_t entry) {
    if (entry == 0x10548E) goto L10548E;
    V60_I(0x105466, "CMP.B #31, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, WALK_STAGE));
    V60_I(0x10546B, "BE 105594", if (v60_e()) return sub_105594());
    V60_I(0x10546E, "TEST1 #0, 0x2C03[r25]", v60_test1(GAME_FLAGS, 0));
    V60_B(0x105475, BNE, L105484);
    V60_I(0x105477, "MOV.B #3, r1", v60_set8(cpu.r[1], STATE_RECOVER));
    V60_I(0x10547B, "MOV.W #0x1075D4, r10", cpu.r[10] = ANIM_RECOVER);
    V60_BR(0x105481, L10548E);
L105484:
    V60_I(0x105484, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x105488, "MOV.W #0x1075AE, r10", cpu.r[10] = ANIM_STAND);
L10548E:
    V60_I(0x10548E, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x105492, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x105496, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10549A, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1054A0, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_RET(0x1054A5);
}

// Requests 38-40 (state 63 with 0x1084C2), on into fighter_set_state_facing
// (0x1054E2): anim = r10, state = r1's low byte, r0's low byte and the frame
// index 0, the frame timer byte 1 (the state counter kept), orient 8, or 0
// when the slot number is below player_slot_count.
void block_1054D7(uint32_t entry) {
    if (entry == 0x1054E2) goto L1054E2;
    V60_I(0x1054D7, "MOV.B #63, r1", v60_set8(cpu.r[1], STATE_POSE));
    V60_I(0x1054DB, "MOV.W #0x1084C2, r10", cpu.r[10] = ANIM_POSE);
L1054E2:
    V60_I(0x1054E2, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x1054E6, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x1054EA, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x1054ED, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1054F1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1054F6, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x1054FB, "CMP.B 0x2C0F[r25], 26[r20]", v60_cmp8_mm(own(OBJ_SLOT_NUMBER), PLAYER_SLOT_COUNT));
    V60_B(0x105502, BNL, L105509);
    V60_I(0x105504, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L105509:
    V60_RET(0x105509);
}

}  // namespace

// Request 34: state 61 with the entry animation, out of the entrance
// handling and out of contact.
V60_ENTRY(sub_1053DA) { block_1053DA(0x1053DA); }
// Request 35: state 62 likewise.
V60_ENTRY(sub_1053E0) { block_1053DA(0x1053E0); }

namespace fighters {

// State 61 (0x1053FD) waits for a non-zero state counter, then enters state
// 62 (counter 0 again) and runs its handler at once. State 62 (0x105411)
// waits likewise, then pulses the player's output for 16 frames, returns to
// standing, makes the fighter a contact target again (class 0) and runs the
// state-3 code in the same frame. Waiting frames end in fighter_end_frame.
void block_1053FD(uint32_t entry) {
    if (entry == 0x105411) goto L105411;
    V60_I(0x1053FD, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x105400, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_I(0x105403, "MOV.B #62, r1", v60_set8(cpu.r[1], STATE_ENTRY));
    V60_I(0x105406, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_CALL(0x10540C, 0x105411, sub_10548E);
L105411:
    V60_I(0x105411, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x105414, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_I(0x105417, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 16));
    V60_CALL(0x10541C, 0x105421, sub_105466);
    V60_I(0x105421, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x105426, "BR 105F81", block_105F81(0x105F81));
}

}  // namespace fighters

// fighter_return_to_stand: state 3 (0 in attract and demo play), or the walk
// on stage 31; untouchable 120 but on the walk. Changes r1 and r10.
V60_ENTRY(sub_105466) { block_105466(0x105466); }
// fighter_set_state: state r1's low byte with the animation r10, frame index
// 0, frame timer 1 and state counter 0, untouchable 120.
V60_ENTRY(sub_10548E) { block_105466(0x10548E); }
// Requests 38-40: state 63 with its pose, facing by the slot.
V60_ENTRY(sub_1054D7) { block_1054D7(0x1054D7); }
// fighter_set_state_facing: state r1's low byte with the animation r10,
// frame index 0, frame timer 1 (the state counter kept), facing toward
// larger x for the slots below player_slot_count; r0's low byte 0.
V60_ENTRY(sub_1054E2) { block_1054D7(0x1054E2); }
