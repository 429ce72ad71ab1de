// Fighter module B's knock-downs: the launched state 36, the knock-back of
// state 40 at its third frame, the flight of states 44, 57 and 58, which
// all land when the per-frame steps find the ground; states 42 and 45,
// moved by a table step at each animation frame and going down without a
// bounce at their end; and fighter_knockdown_landing, where every
// knock-down and throw ends: a bounce or none, then the fall-out with no
// vitality left, the zone landing in one of the stage's zones, else state
// 27 lying.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_106EC0);  // fighter_enter_zone_bounce
V60_EXTERN(sub_106F4A);  // fighter_enter_fall_out
V60_EXTERN(sub_106F7B);  // fighter_leave_play_tail: the state-26 handler
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134D1C);  // zone test

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The flight (ten instructions from pc): on the ground the output count and
// the landing at its entry; rising, the frame's end; not rising, the
// animation frame hold cut short (timer 1), then the end.
void fly(uint32_t pc, uint16_t output, uint32_t landing, uint8_t hold) {
    V60_I(pc, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(pc + 1, "BE flying", if (v60_e()) goto flying);
    V60_I(pc + 2, "MOV.H #output, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, output));
    V60_I(pc + 3, "BR landing", block_106DC2(landing));
    return;
flying:
    V60_I(pc + 4, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(pc + 5, "BN 106F8D", if (v60_n()) return sub_106F8D());
    V60_I(pc + 6, "CMP.B #hold, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), hold));
    V60_I(pc + 7, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(pc + 8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(pc + 9, sub_106F8D);
}

// The table step (nine instructions from pc): x moves by the table's signed
// byte for the frame index (negated with facing bit 3 set), the x speed and
// its target 1; the frame's end.
void table_step(uint32_t pc, uint32_t table) {
    V60_I(pc, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(pc + 1, "MOVS.BH table[r0], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(table + cpu.r[0]))));
    V60_I(pc + 2, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 3, "BE mirrored", if (v60_e()) goto mirrored);
    V60_I(pc + 4, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
mirrored:
    V60_I(pc + 5, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 6, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(pc + 7, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
    V60_JMP(pc + 8, sub_106F8D);
}

// r1's and r2's low halfwords negated when the bit of the long at address
// is set (four instructions from pc).
void negate_both_by(uint32_t pc, uint32_t address, unsigned bit) {
    V60_I(pc, "TEST1 #bit, address", v60_test1(address, bit));
    V60_I(pc + 1, "BE kept", if (v60_e()) return);
    V60_I(pc + 2, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(pc + 3, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
}

}  // namespace

namespace fighters {

// From 0x106949 to 0x106A5A.
void block_106949(uint32_t entry) {
    switch (entry) {
    case 0x10696E: goto L10696E;
    case 0x1069E9: goto L1069E9;
    case 0x106A2F: goto L106A2F;
    default: break;
    }
    // State 36, launched: landing with output 8 and the high bounce; the
    // frame 3 cut short once the rise is over.
    fly(0x106949, 8, 0x106DC2, 3);
    return;

    // State 40: flags bit 9 cleared; at frame 2, on every game frame of it
    // and whether on the ground or not, the knock: in the air, x speed -448
    // and x -8 (negated with facing bit 3, again with action bit 6), 1024
    // up, 24 pixels higher; later the flight with output 6, the low bounce
    // and frame 5's cut.
L10696E:
    V60_I(0x10696E, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10696F, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x106970, "BL 106F8D", if (v60_l()) return sub_106F8D());
    V60_B(0x106971, BH, L106983);
    V60_I(0x106972, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x106973, "MOV.H #0xFE40, r1", v60_set16(cpu.r[1], 0xFE40));
    V60_I(0x106974, "MOV.H #-8, r2", v60_set16(cpu.r[2], 0xFFF8));
    negate_both_by(0x106975, own(OBJ_ORIENT), 3);
    negate_both_by(0x106979, own(OBJ_ACTION), 6);
    V60_I(0x10697D, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC00));
    V60_I(0x10697E, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10697F, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x106980, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x106981, "SUB.H #24, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), 24));
    V60_JMP(0x106982, sub_106F8D);
L106983:
    fly(0x106983, 6, 0x106DD2, 5);
    return;

    // State 42: flags bits 8 and 9 cleared (the request's shake runs); on
    // the last game frame of each animation frame (timer below 2) the table
    // step; at frame 0 with timer 2 output 6 and the landing without a
    // bounce.
L1069E9:
    V60_I(0x1069E9, "AND.H #0xFCFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFCFF));
    V60_I(0x1069EA, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x1069EB, "BH 106F8D", if (v60_h()) return sub_106F8D());
    V60_B(0x1069EC, BL, L1069F1);
    V60_I(0x1069ED, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x1069EE, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x1069EF, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x1069F0, "BR 106DEC", block_106DC2(0x106DEC));
    return;
L1069F1:
    table_step(0x1069F1, SLUMP_STEPS);
    return;

    // States 44, 57 and 58, knocked down: flags bit 9 cleared; the flight
    // with output 6, the low bounce and frame 2's cut.
L106A2F:
    V60_I(0x106A2F, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    fly(0x106A30, 6, 0x106DD2, 2);
}

// State 45: on the last game frame of each animation frame the table step;
// at timer 2, frame 0 the landing without a bounce, frame 3 the slide back
// (output 4, x speed 704 against the facing with the target 0 by the
// zero-extended long, accel 24, the dust); else the frame's end.
void block_106A6C() {
    V60_I(0x106A6C, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x106A6D, "BH 106F8D", if (v60_h()) return sub_106F8D());
    V60_B(0x106A6E, BL, L106A7C);
    V60_I(0x106A6F, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x106A70, "BE 106DEC", if (v60_e()) { block_106DC2(0x106DEC); return; });
    V60_I(0x106A71, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x106A72, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106A73, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_I(0x106A74, "MOV.H #0x2C0, r0", v60_set16(cpu.r[0], 0x2C0));
    reaction_slide(0x106A75, cpu.r[0], 24);
    return;
L106A7C:
    table_step(0x106A7C, SLIDE_STEPS);
}

// fighter_knockdown_landing (0x106DC2 up to 0x106E62). The high bounce
// (accel 64, 768 up) and the low one (128, 448 up) halve the x target
// (arithmetically) and put the fighter in the air again; then, with or
// without a bounce: actor_activity_mark 1, frame timer 1, class 0xFF,
// action and request 0 (one halfword), frame 0, the depth speeds 0. With no
// vitality left sound 181, the fall-out and the state-26 handler in this
// frame; else the zone test: in a zone the zone landing, otherwise sound
// 181 and state 27 with the lying script by the damage, and the frame's
// end. r0 and r10 changed.
void block_106DC2(uint32_t entry) {
    if (entry == 0x106DD2) goto L106DD2;
    if (entry == 0x106DEC) goto L106DEC;
    V60_I(0x106DC2, "MOV.H #64, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 64));
    V60_I(0x106DC3, "MOV.H #0xFD00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFD00));
    V60_BR(0x106DC4, L106DE0);
L106DD2:
    V60_I(0x106DD2, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 128));
    V60_I(0x106DD3, "MOV.H #0xFE40, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE40));
L106DE0:
    V60_I(0x106DE0, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x106DE1, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
L106DEC:
    V60_I(0x106DEC, "MOV.B #1, 0x2D41[r25]", mox_write8(ACTOR_ACTIVITY_MARK, 1));
    V60_I(0x106DED, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x106DEE, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x106DEF, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x106DF0, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x106DF1, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x106DF2, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x106DF3, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_B(0x106DF4, BNE, L106DF9);
    V60_I(0x106DF5, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x106DF6, 0x106DF7, sub_1318D7);
    V60_CALL(0x106DF7, 0x106DF8, sub_106F4A);
    V60_JMP(0x106DF8, sub_106F7B);
L106DF9:
    V60_CALL(0x106DF9, 0x106DFA, sub_134D1C);
    V60_I(0x106DFA, "BC 106EC0", if (v60_c()) return sub_106EC0());
    V60_I(0x106DFB, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x106DFC, 0x106DFD, sub_1318D7);
    V60_I(0x106DFD, "MOV.B #27, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LYING));
    V60_I(0x106DFE, "MOV.W #0x1083D2, r10", cpu.r[10] = ANIM_LYING);
    V60_I(0x106DFF, "CMP.B #8, 115[r20]", v60_cmp8_m(own(OBJ_DAMAGE), HARD_LANDING_DAMAGE));
    V60_B(0x106E00, BL, L106E02);
    V60_I(0x106E01, "MOV.W #0x1083FE, r10", cpu.r[10] = ANIM_LYING_HARD);
L106E02:
    V60_I(0x106E02, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_JMP(0x106E03, sub_106F8D);
}

}  // namespace fighters
