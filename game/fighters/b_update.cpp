// Fighter module B's update, the task of a player's fighter object: the
// position back at the last animation snapshot, the pending request (damage
// first, then its routine through the request table), the hold while
// another player's screen-wide attack runs, the stage checks, the frame's
// input bits and the jump to the state's handler. A frame that begins with
// flags bit 13 set is the event jump instead: the fighter object becomes
// another object with a task of its own (the tails of the other fighter
// modules' code, reached only from here). A companion that took the fighter
// (flags bit 12) makes the frame the entry of state -2.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105C77);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_10686C);  // fighter_enter_stage_exit
V60_EXTERN(sub_106F4A);  // fighter_enter_fall_out
V60_EXTERN(sub_11216B);  // state 27 by character
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_1336F1);
V60_EXTERN(sub_13379B);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_1341EA);
V60_EXTERN(sub_134254);
V60_EXTERN(sub_134A39);
V60_EXTERN(sub_1061E7);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The tail the event entries share (0x11179A-0x1117DA): the part palette
// slots moved on (+144 releases its slot and takes the main one, +24 the
// slot of the main palette id, +145 that of +142), the probes 16 and -16,
// frame timer 1, the state parameters 0, state 27 with the animation of the
// table r13 by character, then the fighter object's task = r12, jumped to.
void event_tail() {
    V60_I(0x11179A, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x11179F, 0x1117A5, sub_13379B);
    V60_I(0x1117A5, "MOV.B 24[r20], 144[r20]", v60_move8(own(OBJ_PART2_PALETTE_SLOT), own(OBJ_PALETTE_SLOT)));
    V60_CALL(0x1117AB, 0x1117B1, sub_1336E5);
    V60_I(0x1117B1, "MOVZ.HW 142[r20], r0", cpu.r[0] = mox_read16(own(OBJ_PART3_PALETTE_ID)));
    V60_CALL(0x1117B5, 0x1117BB, sub_1336F1);
    V60_I(0x1117BB, "MOV.B r0, 145[r20]", mox_write8(own(OBJ_PART3_PALETTE_SLOT), uint8_t(cpu.r[0])));
    V60_I(0x1117BF, "MOV.H #0xF010, 96[r20]", mox_write16(own(PROBES), EVENT_PROBES));
    V60_I(0x1117C5, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1117CA, "MOV.H #0, 58[r20]", mox_write16(own(STATE_PARAM), 0));
    V60_CALL(0x1117CF, 0x1117D5, sub_11216B);
    V60_I(0x1117D5, "MOV.W r12, 2[r20]", mox_write32(own(OBJ_HANDLER), cpu.r[12]));
    V60_JMP_AT(0x1117DA, cpu.r[12]);
}

// The entries of the event table: each loads its task and animation table.
void event_11178C() {
    V60_I(0x11178C, "MOV.W #0x1117DC, r12", cpu.r[12] = EVENT_C_TASK);
    V60_I(0x111793, "MOV.W #0x112558, r13", cpu.r[13] = EVENT_C_ANIMS);
    event_tail();
}
void event_107C36() { V60_I(0x107C36, "BR 11178C", event_11178C()); }
void event_11519C() {
    V60_I(0x11519C, "MOV.W #0x1151B0, r12", cpu.r[12] = EVENT_D_TASK);
    V60_I(0x1151A3, "MOV.W #0x115DE4, r13", cpu.r[13] = EVENT_D_ANIMS);
    V60_I(0x1151AA, "BR 11179A", event_tail());
}
void event_1187B0() {
    V60_I(0x1187B0, "MOV.W #0x1187C4, r12", cpu.r[12] = EVENT_E_TASK);
    V60_I(0x1187B7, "MOV.W #0x119250, r13", cpu.r[13] = EVENT_E_ANIMS);
    V60_I(0x1187BE, "BR 11179A", event_tail());
}

// The event jump's targets, dispatched here; any other ends the run.
void event_jump(uint32_t target) {
    switch (target) {
    case EVENT_BRANCH: return event_107C36();
    case EVENT_C: return event_11178C();
    case EVENT_D: return event_11519C();
    case EVENT_E: return event_1187B0();
    default: v60_unknown_jump(target, 0x105315);
    }
}

}  // namespace

// fighter_update, the task of module B's fighter object r20: r21 = its
// player record, the position back at the snapshot, flags bits 8 and 9 set.
// Flags bit 13 (tested and cleared): the event jump through the event table
// by object_slot.control, the request byte left. Otherwise the request byte
// is taken and cleared; a request clears the control byte, takes the damage
// (r7 = the argument, r2 = the damage, r0 = the vitality left), redraws the
// vitality bar and, in the air, turns requests below 18 into 14 (request 6
// stays with damage 12 or more), then CALLs its slot of the request table.
// While another player's screen-wide attack runs: bit 9 cleared and the
// animation frame held through the special state's display tail. Then the
// stage checks (below ground 0x1280 none; on stage 9 the stage exit from
// height 0x1031 outside state 65; the fall-out from height 0x1200, neither in
// state 26), r18 = the controls record and the low bytes of r12 and r13 =
// its held and pressed bits. Flags bit 12 (tested and cleared): sound 230,
// bit 9 cleared, control bit 7 set, state -2 entered (sub_1061E7); otherwise
// the automatic walk, then the jump to the state's slot with r0 = 3 x state.
V60_ENTRY(sub_1052F3) {
    V60_I(0x1052F3, "MOV.W 48[r20], r21", cpu.r[21] = mox_read32(own(OBJ_OWNER)));
    V60_CALL(0x1052F7, 0x1052FD, sub_133A86);
    V60_I(0x1052FD, "OR.H #0x0300, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0300));
    V60_I(0x105303, "CLR1 #13, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_EVENT));
    V60_B(0x105307, BE, L105317);
    V60_I(0x105309, "MOVZ.BW 126[r20], r10", cpu.r[10] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x10530D, "MOV.W 0x10759C[r10*4], r10", cpu.r[10] = mox_read32(EVENT_TABLE + 4 * cpu.r[10]));
    V60_I(0x105315, "JMP [r10]", event_jump(cpu.r[10]));
    return;

L105317:
    V60_I(0x105317, "MOVS.BW 113[r20], r8", cpu.r[8] = v60_sx8(mox_read8(own(OBJ_ACTION_REQUEST))));
    V60_I(0x10531A, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x10531D, "TEST.W r8", v60_test32(cpu.r[8]));
    V60_B(0x10531F, BE, L105355);
    V60_I(0x105321, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x105324, "MOV.B 112[r20], r7", v60_set8(cpu.r[7], mox_read8(own(OBJ_ACTION))));
    V60_CALL(0x105327, 0x10532D, sub_1341EA);
    V60_CALL(0x10532D, 0x105333, sub_134254);
    // In the air requests below 18 become 14, but request 6 with damage 12 or more.
    V60_I(0x105333, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x105337, BNE, L10534B);
    V60_I(0x105339, "CMP.B #18, r8", v60_cmp8(cpu.r[8], 18));
    V60_B(0x10533C, BNL, L10534B);
    V60_I(0x10533E, "CMP.B #6, r8", v60_cmp8(cpu.r[8], 6));
    V60_B(0x105341, BNE, L105348);
    V60_I(0x105343, "CMP.B #12, r2", v60_cmp8(cpu.r[2], 12));
    V60_B(0x105346, BNL, L10534B);
L105348:
    V60_I(0x105348, "MOV.B #14, r8", v60_set8(cpu.r[8], AIRBORNE_REQUEST));
L10534B:
    V60_I(0x10534B, "MUL.W #3, r8", v60_mul32_r(cpu.r[8], 3));
    V60_CALL_AT(0x10534F, 0x105355, REQUEST_TABLE + cpu.r[8]);

    // Another player's screen-wide attack holds the fighter.
L105355:
    V60_I(0x105355, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x10535A, BE, L105364);
    V60_I(0x10535C, "CMP.B 36[r21], 0x2D1A[r25]", v60_cmp8_mm(SCREEN_ATTACK_OWNER, cpu.r[21] + PLAYER_NUMBER));
    V60_B(0x105362, BNE, L1053BA);

    // The stage checks.
L105364:
    V60_I(0x105364, "CMP.B #26, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_FALL_OUT));
    V60_B(0x105368, BE, L105397);
    V60_I(0x10536A, "CMP.H #0x1280, 98[r20]", v60_cmp16_m(own(OBJ_GROUND), FALL_OUT_GROUND));
    V60_B(0x10536F, BL, L105397);
    V60_I(0x105371, "CMP.B #9, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, EXIT_STAGE));
    V60_B(0x105376, BNE, L10538A);
    V60_I(0x105378, "CMP.H #0x1031, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), STAGE_EXIT_HEIGHT));
    V60_B(0x10537D, BL, L105397);
    V60_I(0x10537F, "CMP.B #65, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAGE_EXIT));
    V60_B(0x105382, BE, L105397);
    V60_CALL(0x105384, 0x10538A, sub_10686C);
L10538A:
    V60_I(0x10538A, "CMP.H #0x1200, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), FALL_OUT_HEIGHT));
    V60_B(0x10538F, BL, L105397);
    V60_CALL(0x105391, 0x105397, sub_106F4A);

    // The frame's inputs.
L105397:
    V60_I(0x105397, "MOV.W 4[r21], r18", cpu.r[18] = mox_read32(cpu.r[21] + PLAYER_CONTROLS));
    V60_I(0x10539A, "MOV.B 8[r18], r12", v60_set8(cpu.r[12], mox_read8(cpu.r[18] + CONTROLS_HELD)));
    V60_I(0x10539D, "MOV.B 16[r18], r13", v60_set8(cpu.r[13], mox_read8(cpu.r[18] + CONTROLS_PRESSED)));
    V60_I(0x1053A0, "CLR1 #12, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_COMPANION));
    V60_B(0x1053A3, BE, L1053C5);
    V60_I(0x1053A5, "MOV.W #230, r0", cpu.r[0] = COMPANION_SOUND);
    V60_CALL(0x1053A8, 0x1053AE, sub_1318D7);
    V60_I(0x1053AE, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x1053B3, "OR.B #0x80, 126[r20]", v60_or8_m(own(OBJ_CONTROL), 0x80));
    V60_JMP(0x1053B7, sub_1061E7);

    // The hold road: the animation's frame kept, displayed by the special
    // state's tail.
L1053BA:
    V60_I(0x1053BA, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x1053BF, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1053C2, "BR 10636D", block_106340(0x10636D));
    return;

L1053C5:
    V60_CALL(0x1053C5, 0x1053CB, sub_134A39);
    V60_I(0x1053CB, "MOVS.BW 61[r20], r0", cpu.r[0] = v60_sx8(mox_read8(own(OBJ_STATE))));
    V60_I(0x1053CF, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], 3));
    V60_JMP_AT(0x1053D3, v60_slot(0x1053D3, STATE_SLOTS, uint32_t(int32_t(cpu.r[0]) / 3 + 2), STATE_COUNT));
}

// State -2 entered (guest 0x1061E7-0x106204): class, frame index and r0 0,
// frame timer 1; r1's low byte = 0xFE, r10 = its animation 0x108562; on
// into fighter_set_state_and_end_frame (no shake, speeds 0).
V60_ENTRY(sub_1061E7) {
    V60_I(0x1061E7, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1061E9, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1061ED, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1061F1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1061F6, "MOV.B #0xFE, r1", v60_set8(cpu.r[1], STATE_COMPANION));
    V60_I(0x1061FA, "MOV.W #0x108562, r10", cpu.r[10] = ANIM_COMPANION);
    V60_JMP(0x106200, sub_105C77);
}
