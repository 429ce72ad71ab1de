// Fighter module B's move starts, reached through the move start table from
// the contact scan's move index or as the requests 42-54 another object
// posts: the grab and the throw, which pair the fighter with the scan's
// target (r15), the two-button move, the two combo choosers, the starters
// of the ground attacks and the start of request 54. None returns by
// itself: each ends in fighter_end_frame, whose return goes to whatever
// the guest stack holds (the executor, or the update's request call).
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105C67);  // the grab's and throw's state entry
V60_EXTERN(sub_105C77);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_105D09);  // state 12's starter, below
V60_EXTERN(sub_105DC9);  // the starters' entry of fighter_start_move
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

// A starter from its second step (four instructions from pc): r1 = state,
// r10 = the script, hit_shake = shake, then fighter_start_move through its
// entry that clears r0's low byte (class 0).
void start(uint32_t pc, uint8_t state, uint32_t script, uint8_t shake) {
    V60_I(pc, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 1, "MOV.W #script, r10", cpu.r[10] = script);
    V60_I(pc + 2, "MOV.B #shake, 124[r20]", mox_write8(own(HIT_SHAKE), shake));
    V60_JMP(pc + 3, sub_105DC9);
}

// A starter with its hit sound (five instructions from pc).
void start_with_sound(uint32_t pc, uint8_t sound, uint8_t state, uint32_t script, uint8_t shake) {
    V60_I(pc, "MOV.B #sound, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), sound));
    start(pc + 1, state, script, shake);
}

// The combo choosers (0x105CCD, which branches on into the first starter,
// and 0x105CE3, which runs on into it): hit sound 198; state 12 from
// states 11 and 10, else state 10 (0x105CF7, which keeps that hit sound).
void block_105CCD(uint32_t entry) {
    if (entry == 0x105CE3) goto L105CE3;
    if (entry == 0x105CF7) goto L105CF7;
    V60_I(0x105CCD, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), COMBO_HIT_SOUND));
    V60_I(0x105CCE, "CMP.B #11, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 11));
    V60_I(0x105CCF, "BE 105D09", if (v60_e()) return sub_105D09());
    V60_I(0x105CD0, "CMP.B #10, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 10));
    V60_I(0x105CD1, "BE 105D09", if (v60_e()) return sub_105D09());
    V60_BR(0x105CD2, L105CF7);
L105CE3:
    V60_I(0x105CE3, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), COMBO_HIT_SOUND));
    V60_I(0x105CE4, "CMP.B #11, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 11));
    V60_I(0x105CE5, "BE 105D09", if (v60_e()) return sub_105D09());
    V60_I(0x105CE6, "CMP.B #10, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 10));
    V60_I(0x105CE7, "BE 105D09", if (v60_e()) return sub_105D09());
L105CF7:
    start(0x105CF7, 10, ANIM_MOVE_10, 8);
}

}  // namespace

// fighter_grab (request 43, move index -2), r15 = the target: the target's
// owner = the fighter and its request 43, the fighter at the target's saved
// x and depth facing toward larger x, the target out of contact (class
// 0xFF); then state 29 with 0x10834A at frame 1, class 0x80, no shake, the
// speeds 0 through the state entry of 0x105C67. r0 = 0.
V60_ENTRY(sub_105C1A) {
    V60_I(0x105C1A, "MOV.B #29, r1", v60_set8(cpu.r[1], STATE_GRAB));
    V60_I(0x105C1B, "MOV.W #0x10834A, r10", cpu.r[10] = ANIM_GRAB);
    V60_I(0x105C1C, "MOV.W r20, 48[r15]", mox_write32(partner(OBJ_OWNER), cpu.r[20]));
    V60_I(0x105C1D, "MOV.B #43, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_GRABBED));
    V60_I(0x105C1E, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), partner(OBJ_SAVED_X)));
    V60_I(0x105C1F, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_SAVED_DEPTH)));
    V60_I(0x105C20, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x105C21, "MOV.B r0, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[0])));
    V60_I(0x105C22, "MOV.B #0xFF, 114[r15]", mox_write8(partner(OBJ_CLASS), 0xFF));
    V60_JMP(0x105C23, sub_105C67);
}

// fighter_throw (request 44, move index -1), r15 = the target: the target's
// request 42 with the fighter's slot number in its other_slot, its preset
// move index (+116) 0; then state 30 with 0x108306 as the grab does. r0 = 0.
V60_ENTRY(sub_105C48) {
    V60_I(0x105C48, "MOV.B #30, r1", v60_set8(cpu.r[1], STATE_THROW));
    V60_I(0x105C49, "MOV.W #0x108306, r10", cpu.r[10] = ANIM_THROW);
    V60_I(0x105C4A, "MOV.B #42, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_THROWN));
    V60_I(0x105C4B, "MOV.B 26[r20], 129[r15]", v60_move8(partner(OBJ_OTHER_SLOT), own(OBJ_SLOT_NUMBER)));
    V60_I(0x105C4C, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x105C4D, "MOV.B r0, 116[r15]", mox_write8(partner(OBJ_CONTACT_MOVE), uint8_t(cpu.r[0])));
    V60_JMP(0x105C4E, sub_105C67);
}

// fighter_enter_two_button_move, r0's low byte = its vitality cost: the
// cost in +58 (taken only when the move connects), sound 232, hit sound
// 198, hit shake 12, untouchable 0xFF, state 5 with 0x107CB2 from frame 0,
// class 0, no shake, the speeds 0; ends the frame. r0 = 0.
V60_ENTRY(sub_105C94) {
    V60_I(0x105C94, "MOV.B r0, 58[r20]", mox_write8(own(STATE_PARAM), uint8_t(cpu.r[0])));
    V60_I(0x105C95, "MOV.W #232, r0", cpu.r[0] = TWO_BUTTON_SOUND);
    V60_CALL(0x105C96, 0x105C97, sub_1318D7);
    V60_I(0x105C97, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), COMBO_HIT_SOUND));
    V60_I(0x105C98, "MOV.B #5, r1", v60_set8(cpu.r[1], STATE_TWO_BUTTON));
    V60_I(0x105C99, "MOV.W #0x107CB2, r10", cpu.r[10] = ANIM_TWO_BUTTON);
    V60_I(0x105C9A, "MOV.B #12, 124[r20]", mox_write8(own(HIT_SHAKE), 12));
    V60_I(0x105C9B, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105C9C, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x105C9D, "MOV.B #0xFF, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 0xFF));
    V60_I(0x105C9E, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x105C9F, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x105CA0, sub_105C77);
}

// The combo chooser of request 42 (move index -3): hit sound 198, then
// state 12 from states 10 and 11, else state 10.
V60_ENTRY(sub_105CCD) { block_105CCD(0x105CCD); }
// The combo chooser of request 45 (move index 0), the same.
V60_ENTRY(sub_105CE3) { block_105CCD(0x105CE3); }
// State 10 with 0x1078C8, hit shake 8 (the hit sound kept).
V60_ENTRY(sub_105CF7) { block_105CCD(0x105CF7); }
// State 12 with 0x107960, hit sound 198, hit shake 8.
V60_ENTRY(sub_105D09) { start_with_sound(0x105D09, 198, 12, ANIM_MOVE_12, 8); }
// State 14 with 0x107A1C, hit sound 193, hit shake 12.
V60_ENTRY(sub_105D21) { start_with_sound(0x105D21, 193, 14, ANIM_MOVE_14, 12); }
// State 15 with 0x107A48, hit sound 193, hit shake 12.
V60_ENTRY(sub_105D39) { start_with_sound(0x105D39, 193, 15, ANIM_MOVE_15, 12); }
// State 16 with 0x107A74, hit sound 198, hit shake 144 (the output pulsed).
V60_ENTRY(sub_105D50) { start_with_sound(0x105D50, 198, 16, ANIM_MOVE_16, 144); }
// State 17 with 0x107ADC, hit sound 198, hit shake 144.
V60_ENTRY(sub_105D69) { start_with_sound(0x105D69, 198, 17, ANIM_MOVE_17, 144); }
// State 18 with 0x107B14, hit sound 187, hit shake 144.
V60_ENTRY(sub_105D82) { start_with_sound(0x105D82, 187, 18, ANIM_MOVE_18, 144); }
// State 19 with 0x107B68, hit sound 163, hit shake 8.
V60_ENTRY(sub_105D9B) { start_with_sound(0x105D9B, 163, 19, ANIM_MOVE_19, 8); }
// State 20 with 0x107BA6, hit sound 163, hit shake 8.
V60_ENTRY(sub_105DB3) { start_with_sound(0x105DB3, 163, 20, ANIM_MOVE_20, 8); }

// Request 54 (move index 9): state 21 with 0x107BD2 at frame 1, frame timer
// 1, class 0xFF, no shake, the speeds 0, flags bit 14 cleared, sound 198
// (hit sound and hit shake kept); ends the frame. r0 = 198.
V60_ENTRY(sub_105E03) {
    V60_I(0x105E03, "MOV.B #21, 61[r20]", mox_write8(own(OBJ_STATE), 21));
    V60_I(0x105E04, "MOV.W #0x107BD2, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_MOVE_21));
    V60_I(0x105E05, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105E06, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x105E07, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x105E08, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x105E09, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x105E0A, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x105E0B, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x105E0C, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_I(0x105E0D, "MOV.W #198, r0", cpu.r[0] = COMBO_HIT_SOUND);
    V60_CALL(0x105E0E, 0x105E0F, sub_1318D7);
    V60_JMP(0x105E0F, sub_106F8D);
}
