// Fighter module B's thrown reactions, fighter_thrown_states: the throw's
// animation plays on the spot (state 48 follows a table of small steps)
// until its flight frame, which shifts, launches and lifts the fighter on
// every game frame of it; later the fighter flies under gravity until the
// ground, turns around (states 46 and 48), pulses the output and lands with
// the high bounce. State 50 is a slam: at frame 4 the shake and sound, at
// frame 7 a turn, 96 pixels and the landing without a bounce.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_106F99);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A flight state's values: the flight frame, the x shift, x speed and
// vertical speed (for facing bit 3 clear), the lift (0: none), the output
// count at the landing; whether it turns around on landing, whether it cuts
// frame 7 short while falling, whether it makes state 48's table step
// before the flight frame.
struct flight {
    uint8_t frame;
    uint16_t shift, speed, up, lift, output;
    bool turns, cut, steps;
};

constexpr flight STATE_46 = {6, 0xFFE2, 0xFD00, 0xFE00, 52, 6, true, false, false};
constexpr flight STATE_47 = {7, 91, 1024, 0xFE80, 48, 6, false, false, false};
constexpr flight STATE_48 = {6, 0xFFF0, 0xFD00, 0xFE00, 0, 8, true, false, true};
constexpr flight STATE_49 = {4, 84, 768, 0xFA00, 62, 8, false, true, false};
constexpr flight STATE_51 = {6, 112, 1024, 0xFE80, 69, 6, false, false, false};

// State 48 before its flight frame: on the last game frame of an animation
// frame (timer 1) the frame's pair of the table, x (mirrored) and height
// (not), the x speed and its target 1; then fighter_frame_tail.
void throw_step(uint32_t pc) {
    V60_I(pc, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 1, "BNE 106F99", if (v60_ne()) return sub_106F99());
    V60_I(pc + 2, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(pc + 3, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(pc + 4, "MOVS.BH 0x10812A[r0], r1", v60_set16(cpu.r[1], v60_sx8(mox_read8(THROW_STEPS + cpu.r[0]))));
    V60_I(pc + 5, "MOVS.BH 0x10812B[r0], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(THROW_STEPS + 1 + cpu.r[0]))));
    V60_I(pc + 6, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 7, "BE mirrored", if (v60_e()) goto mirrored);
    V60_I(pc + 8, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
mirrored:
    V60_I(pc + 9, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(pc + 10, "ADD.H r0, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), cpu.r[0]));
    V60_I(pc + 11, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(pc + 12, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
    V60_JMP(pc + 13, sub_106F99);
}

// Where the parts of a flight state's handler at pc begin: after the flight
// frame, on the ground, state 48's table step.
uint32_t after_flight(uint32_t pc, const flight &f) { return pc + 14 + (f.lift != 0 ? 1 : 0); }
uint32_t on_ground(uint32_t pc, const flight &f) { return after_flight(pc, f) + 3 + (f.cut ? 5 : 0); }
uint32_t step_at(uint32_t pc, const flight &f) { return on_ground(pc, f) + 2 + (f.turns ? 1 : 0); }

// A flight state's handler from its entry pc, one instruction at each
// address from there. Before the flight frame the frame's end (state 48:
// its table step); at the flight frame r1 = the speed and r0 = the shift,
// both negated with facing bit 3, x += r0, vel_x = target_vel_x = r1, the
// vertical speed and the lift, the end; after it in the air the end (state
// 49: frame 7's cut once the rise is over), on the ground the turn, the
// output and the high bounce.
void fly(uint32_t pc, const flight &f) {
    V60_I(pc, "CMP.B #frame, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), f.frame));
    if (f.steps) {
        V60_I(pc + 1, "BL step", if (v60_l()) goto below);
    } else {
        V60_I(pc + 1, "BL 106F8D", if (v60_l()) return sub_106F8D());
    }
    V60_I(pc + 2, "BH after", if (v60_h()) goto later);
    V60_I(pc + 3, "MOV.H #speed, r1", v60_set16(cpu.r[1], f.speed));
    V60_I(pc + 4, "MOV.H #shift, r0", v60_set16(cpu.r[0], f.shift));
    V60_I(pc + 5, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 6, "BE mirrored", if (v60_e()) goto mirrored);
    V60_I(pc + 7, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(pc + 8, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
mirrored:
    V60_I(pc + 9, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 10, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 11, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 12, "MOV.H #up, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), f.up));
    if (f.lift != 0) V60_I(pc + 13, "SUB.H #lift, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), f.lift));
    V60_JMP(after_flight(pc, f) - 1, sub_106F8D);
later:
    V60_I(after_flight(pc, f), "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(after_flight(pc, f) + 1, "BNE ground", if (v60_ne()) goto landed);
    if (f.cut) {
        V60_I(after_flight(pc, f) + 2, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
        V60_I(after_flight(pc, f) + 3, "BN 106F8D", if (v60_n()) return sub_106F8D());
        V60_I(after_flight(pc, f) + 4, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
        V60_I(after_flight(pc, f) + 5, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
        V60_I(after_flight(pc, f) + 6, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    }
    V60_JMP(on_ground(pc, f) - 1, sub_106F8D);
landed:
    if (f.turns) V60_I(on_ground(pc, f), "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(step_at(pc, f) - 2, "MOV.H #output, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, f.output));
    V60_I(step_at(pc, f) - 1, "BR 106DC2", block_106DC2(0x106DC2));
    return;
below:
    throw_step(step_at(pc, f));
}

}  // namespace

namespace fighters {

// From 0x106BA4 to 0x106DC2.
void block_106BA4(uint32_t entry) {
    switch (entry) {
    case 0x106BF6: goto L106BF6;
    case 0x106C43: goto L106C43;
    case 0x106CCA: goto L106CCA;
    case 0x106D2C: goto L106D2C;
    case 0x106D75: goto L106D75;
    default: break;
    }
    fly(0x106BA4, STATE_46);
    return;
L106BF6:
    fly(0x106BF6, STATE_47);
    return;
L106C43:
    fly(0x106C43, STATE_48);
    return;
L106CCA:
    fly(0x106CCA, STATE_49);
    return;

    // State 50, the slam: flags bit 8 cleared; at frame 7 the turn (bit 3
    // flipped on the long), x moved 96 toward the new facing and the
    // landing without a bounce; on the last game frame of frame 4 shake 16,
    // output 12 and sound 175; else the frame's end.
L106D2C:
    V60_I(0x106D2C, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x106D2D, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
    V60_B(0x106D2E, BNE, L106D35);
    V60_I(0x106D2F, "MOV.H #96, r0", v60_set16(cpu.r[0], 96));
    V60_I(0x106D30, "NOT1 #3, 62[r20]", v60_not1(own(OBJ_ORIENT), 3));
    V60_B(0x106D31, BE, L106D33);
    V60_I(0x106D32, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L106D33:
    V60_I(0x106D33, "SUB.H r0, 32[r20]", v60_sub16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(0x106D34, "BR 106DEC", block_106DC2(0x106DEC));
    return;
L106D35:
    V60_I(0x106D35, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x106D36, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106D37, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x106D38, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106D39, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_I(0x106D3A, "MOV.H #12, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 12));
    V60_I(0x106D3B, "MOV.B #175, r0", v60_set8(cpu.r[0], SLAM_SOUND));
    V60_CALL(0x106D3C, 0x106D3D, sub_1318D7);
    V60_JMP(0x106D3D, sub_106F8D);

L106D75:
    fly(0x106D75, STATE_51);
}

}  // namespace fighters
