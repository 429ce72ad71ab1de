// Fighter module E's entry into play: requests 34 and 35, which the player
// supervisor posts as it brings the fighter in, the two entry states that
// wait for the marker object's signal (61, then 62), the return to standing
// (request 37) and fighter_set_state, into which it runs.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10E920);  // fighter_start_walk
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_10E826);
V60_EXTERN(sub_10E84E);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The return to standing, on into fighter_set_state (0x10E84E): on stage 31
// the walk instead (fighter_start_walk, returning to the caller); else state
// 3 with the second stand script, or in attract and demo play (game_flags
// bit 0, tested on the long) state 0 with the stand script.
// fighter_set_state: anim = r10, state = r1's low byte, frame index 0, frame
// timer 1 and state_phase 0 (one halfword), untouchable 120.
void block_10E826(uint32_t entry) {
    if (entry == 0x10E84E) goto L10E84E;
    V60_I(0x10E826, "CMP.B #31, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, WALK_STAGE));
    V60_I(0x10E827, "BE 10E920", if (v60_e()) return sub_10E920());
    V60_I(0x10E828, "TEST1 #0, 0x2C03[r25]", v60_test1(GAME_FLAGS, 0));
    V60_B(0x10E829, BNE, L10E82D);
    V60_I(0x10E82A, "MOV.B #3, r1", v60_set8(cpu.r[1], STATE_RECOVER));
    V60_I(0x10E82B, "MOV.W #0x110680, r10", cpu.r[10] = e::ANIM_RECOVER);
    V60_BR(0x10E82C, L10E84E);
L10E82D:
    V60_I(0x10E82D, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x10E82E, "MOV.W #0x11064E, r10", cpu.r[10] = e::ANIM_STAND);
L10E84E:
    V60_I(0x10E84E, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10E84F, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10E850, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10E851, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10E852, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_RET(0x10E853);
}

// Requests 34 (state 61) and 35 (state 62): flags bit 4 cleared (on the
// long), class 0xFF, hit sound 198, the entry script, then
// fighter_set_state.
void block_10E79A(uint32_t entry) {
    if (entry == 0x10E7A0) goto L10E7A0;
    V60_I(0x10E79A, "MOV.B #61, r1", v60_set8(cpu.r[1], STATE_ENTRY_WAIT));
    V60_BR(0x10E79B, L10E7A4);
L10E7A0:
    V60_I(0x10E7A0, "MOV.B #62, r1", v60_set8(cpu.r[1], STATE_ENTRY));
L10E7A4:
    V60_I(0x10E7A4, "CLR1 #4, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_ENTRANCE));
    V60_I(0x10E7A5, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10E7A6, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), ENTRY_HIT_SOUND));
    V60_I(0x10E7A7, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_I(0x10E7A8, "BR 10E84E", block_10E826(0x10E84E));
}

}  // namespace

namespace fighters::e {

// State 61 (0x10E7BD) waits for a non-zero state_phase, then enters state 62
// (state_phase 0 again, untouchable 120 again) and runs its handler at once.
// State 62 (0x10E7D1) waits likewise, then pulses the player's output for
// 16 frames, returns to standing, makes the fighter a contact target again
// (class 0) and runs the end test of states 3 and 30 in the same frame.
// Waiting frames end in fighter_end_frame.
void block_10E7BD(uint32_t entry) {
    if (entry == 0x10E7D1) goto L10E7D1;
    V60_I(0x10E7BD, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x10E7BE, "BE 110300", if (v60_e()) return sub_110300());
    V60_I(0x10E7BF, "MOV.B #62, r1", v60_set8(cpu.r[1], STATE_ENTRY));
    V60_I(0x10E7C0, "MOV.W #0x108680, r10", cpu.r[10] = ANIM_ENTRY);
    V60_CALL(0x10E7C1, 0x10E7D1, sub_10E84E);
L10E7D1:
    V60_I(0x10E7D1, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x10E7D2, "BE 110300", if (v60_e()) return sub_110300());
    V60_I(0x10E7D3, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 16));
    V60_CALL(0x10E7D4, 0x10E7D5, sub_10E826);
    V60_I(0x10E7D5, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10E7D6, "BR 10F46C", block_10F46C(0x10F46C));
}

}  // namespace fighters::e

// Request 34: state 61 with the entry script, out of the entrance handling
// and out of contact; untouchable 120. Changes r1 and r10.
V60_ENTRY(sub_10E79A) { block_10E79A(0x10E79A); }
// Request 35: state 62 likewise.
V60_ENTRY(sub_10E7A0) { block_10E79A(0x10E7A0); }
// fighter_return_to_stand (request 37): state 3 with the second stand script
// (0 with the stand script in attract and demo play), or the walk on stage
// 31; untouchable 120 but on the walk. Changes r1 and r10 (r0 on the walk).
V60_ENTRY(sub_10E826) { block_10E826(0x10E826); }
// fighter_set_state: state r1's low byte with the script r10, frame index 0,
// frame timer 1 and state_phase 0, untouchable 120.
V60_ENTRY(sub_10E84E) { block_10E826(0x10E84E); }
