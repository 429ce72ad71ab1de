// The carrier's attached parts, types A to J: small-pool objects that the
// carrier's part loop initialises with r20 = the part and r19 = the carrier
// (kept, with r15 and r18). Every frame a part copies the carrier's facing
// and saved position (sub_06FDB4), shifts its depth by its type's offset,
// steps its own script and registers; it ends at its first run that finds
// the carrier's flags bit 15 clear. A and B switch their script when the
// carrier's state changes, E and F (two sprites, two palette references)
// hold still while the carrier waits or shows, G to J never restore their
// position, so their previous position stays as it was.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of the palette id
V60_EXTERN(sub_1336F1);  // palette slot of the id in r0
V60_EXTERN(sub_133797);  // drops the palette slot
V60_EXTERN(sub_13379B);  // drops the palette slot in r0
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133B17);  // anim_script step with the ground shake
V60_EXTERN(sub_133DDA);  // simple_anim_script step with the ground shake
V60_EXTERN(sub_06FDB4);  // follows the carrier

V60_EXTERN(sub_06FBC9);
V60_EXTERN(sub_06FC47);
V60_EXTERN(sub_06FCCC);
V60_EXTERN(sub_06FD47);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The type's depth offset on depth and saved depth: two instructions.
void depth_offset(uint32_t pc, int16_t offset) {
    V60_I(pc, "ADD.H #offset, 36[r20]", v60_add16_m(own(OBJ_DEPTH_INT), uint16_t(offset)));
    V60_I(pc + 1, "ADD.H #offset, 44[r20]", v60_add16_m(own(OBJ_SAVED_DEPTH), uint16_t(offset)));
}

// State 0, the start script, active with the handler: four instructions.
void start_a_to_f(uint32_t pc, uint32_t script, uint32_t handler) {
    V60_I(pc, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(pc + 1, "MOV.W #script, 52[r20]", mox_write32(own(OBJ_ANIM), script));
    V60_I(pc + 2, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(pc + 3, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
}

// Frame 0 with timer 1, the carrier as owner, and the first follow with the
// depth offset: six instructions.
[[nodiscard]] bool attach(uint32_t pc, int16_t offset) {
    V60_I(pc, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(pc + 1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 2, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_HCALL(pc + 3, pc + 4, sub_06FDB4);
    depth_offset(pc + 4, offset);
    return true;
}

// Initialiser of types A to D at pc: palette 237, the first step of the
// simple script, then the sprite frame and body box. 15 instructions.
void simple_part_start(uint32_t pc, uint32_t script, uint32_t handler, int16_t offset) {
    start_a_to_f(pc, script, handler);
    V60_I(pc + 4, "MOV.H #237, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), PART_PALETTE));
    V60_GO(attach(pc + 5, offset));
    V60_CALL(pc + 11, pc + 12, sub_1336E5);
    V60_CALL(pc + 12, pc + 13, sub_133DDA);
    V60_JMP(pc + 13, sub_133A26);
}

// Initialiser of types E and F at pc: palette 238 for both sprites (two
// references), the first step of the anim_script, then the sprite frame and
// body box. 18 instructions.
void double_part_start(uint32_t pc, uint32_t script, uint32_t handler, int16_t offset) {
    start_a_to_f(pc, script, handler);
    V60_GO(attach(pc + 4, offset));
    V60_I(pc + 10, "MOV.W #238, r0", cpu.r[0] = PART_DOUBLE_PALETTE);
    V60_I(pc + 11, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_I(pc + 12, "MOV.H r0, 140[r20]", mox_write16(own(OBJ_PART2_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(pc + 13, pc + 14, sub_1336F1);
    V60_I(pc + 14, "MOV.B r0, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
    V60_CALL(pc + 15, pc + 16, sub_1336E5);
    V60_CALL(pc + 16, pc + 17, sub_133B17);
    V60_JMP(pc + 17, sub_133A26);
}

// Entry of types G to J: the script and the palette id (two instructions).
void entry_script(uint32_t pc, uint32_t script, uint16_t palette) {
    V60_I(pc, "MOV.W #script, 52[r20]", mox_write32(own(OBJ_ANIM), script));
    V60_I(pc + 1, "MOV.H #palette, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), palette));
}

// Instructions of the follow below: the restore, the CALL, the offset.
constexpr uint32_t follow_size(int16_t offset, bool restore) { return (restore ? 1 : 0) + 1 + (offset != 0 ? 2 : 0); }

// The follow of a frame at pc: back at the saved position when `restore`,
// the carrier's position and the depth offset (none for 0).
[[nodiscard]] bool follow(uint32_t pc, int16_t offset, bool restore) {
    if (restore) V60_HCALL(pc, pc + 1, sub_133A86);
    const uint32_t call = pc + (restore ? 1 : 0);
    V60_HCALL(call, call + 1, sub_06FDB4);
    if (offset != 0) depth_offset(call + 1, offset);
    return true;
}

// Shared initialiser of types G to J at pc: active with the handler, timer 1
// (state and frame index keep the cleared record's 0), the carrier as owner,
// the first follow and the depth offset (none for G), the palette slot and
// the first step, then the sprite frame and body box.
void shared_part_start(uint32_t pc, uint32_t handler, int16_t offset) {
    V60_I(pc, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(pc + 1, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 2, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 3, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_GO(follow(pc + 4, offset, false));
    const uint32_t tail = pc + 4 + follow_size(offset, false);
    V60_CALL(tail, tail + 1, sub_1336E5);
    V60_CALL(tail + 1, tail + 2, sub_133DDA);
    V60_JMP(tail + 2, sub_133A26);
}

// r19 = the carrier; true (go on) while its flags bit 15 is set: three
// instructions, the last the branch to the part's end.
bool carrier_active(uint32_t pc) {
    V60_I(pc, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(pc + 1, "TEST.H [r19]", v60_test16(mox_read16(cpu.r[19] + OBJ_FLAGS)));
    V60_I(pc + 2, "BP end", {});
    return v60_n();
}

// The end of a part with one palette reference: flags 0, the slot dropped.
void part_end(uint32_t pc) {
    V60_I(pc, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 1, sub_133797);
}

// The end of a part of type E or F: the second sprite's reference first.
void double_part_end(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(pc + 1, pc + 2, sub_13379B);
    part_end(pc + 2);
}

// Handler of types C, D and G to J at pc: the end test, the follow, the
// simple script's step and the registration; the end behind them.
void follower_code(uint32_t pc, int16_t offset, bool restore) {
    const uint32_t tail = pc + 3 + follow_size(offset, restore);
    if (carrier_active(pc)) {
        V60_GO(follow(pc + 3, offset, restore));
        V60_CALL(tail, tail + 1, sub_133DDA);
        V60_JMP(tail + 1, sub_133065);
    }
    part_end(tail + 2);
}

// Handler of types A and B at pc (table: the scripts by carrier state): a
// new carrier state starts its script at frame 0 with timer 1, then the
// restore, the follow, the step and the registration.
void switching_code(uint32_t pc, uint32_t table, int16_t offset) {
    const uint32_t tail = pc + 10 + follow_size(offset, true);
    if (carrier_active(pc)) {
        V60_I(pc + 3, "MOVZ.BW 61[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + OBJ_STATE));
        V60_I(pc + 4, "CMP.B 61[r20], r0", v60_cmp8(cpu.r[0], mox_read8(own(OBJ_STATE))));
        V60_I(pc + 5, "BE same_state", if (v60_e()) goto same_state);
        V60_I(pc + 6, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
        V60_I(pc + 7, "MOV.W table[r0 x 4], 52[r20]", v60_move32(own(OBJ_ANIM), table + 4 * cpu.r[0]));
        V60_I(pc + 8, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
        V60_I(pc + 9, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    same_state:
        V60_GO(follow(pc + 10, offset, true));
        V60_CALL(tail, tail + 1, sub_133DDA);
        V60_JMP(tail + 1, sub_133065);
    }
    part_end(tail + 2);
}

// Handler of types E and F at pc: while the carrier's state is below 2 only
// the registration (held in place, the animation paused); else the restore,
// the follow, the anim_script's step and the registration.
void double_code(uint32_t pc, int16_t offset) {
    const uint32_t tail = pc + 6 + follow_size(offset, true);
    if (carrier_active(pc)) {
        V60_I(pc + 3, "CMP.B #2, 61[r19]", v60_cmp8(mox_read8(cpu.r[19] + OBJ_STATE), CARRIER_LEAVING));
        V60_I(pc + 4, "BGE moving", if (v60_ge()) goto moving);
        V60_JMP(pc + 5, sub_133065);
    moving:
        V60_GO(follow(pc + 6, offset, true));
        V60_CALL(tail, tail + 1, sub_133B17);
        V60_JMP(tail + 1, sub_133065);
    }
    double_part_end(tail + 2);
}

}  // namespace

// ---- type A: scripts by carrier state, depth +2

// Part A: state 0, script 0x06FEC3, palette 237, handler 0x06F8B4, depth +2.
V60_ENTRY(sub_06F863) { simple_part_start(0x06F863, PART_A_START, PART_A_HANDLER, PART_A_DEPTH); }

// Part A's frame: ends with the carrier; takes the script of a new carrier
// state from 0x06FEB3; restore, follow, depth +2, step, registration.
V60_ENTRY(sub_06F8B4) { switching_code(0x06F8B4, PART_A_SCRIPTS, PART_A_DEPTH); }

// ---- type B: scripts by carrier state, depth -1

// Part B: state 0, script 0x06FF03, palette 237, handler 0x06F94B, depth -1.
V60_ENTRY(sub_06F8FE) { simple_part_start(0x06F8FE, PART_B_START, PART_B_HANDLER, PART_B_DEPTH); }

// Part B's frame: as part A's with the scripts at 0x06FEF3 and depth -1.
V60_ENTRY(sub_06F94B) { switching_code(0x06F94B, PART_B_SCRIPTS, PART_B_DEPTH); }

// ---- type C: follows, depth +3

// Part C: state 0, script 0x06FF33, palette 237, handler 0x06F9E2, depth +3.
V60_ENTRY(sub_06F991) { simple_part_start(0x06F991, PART_C_START, PART_C_HANDLER, PART_C_DEPTH); }

// Part C's frame: ends with the carrier; restore, follow, depth +3, step,
// registration.
V60_ENTRY(sub_06F9E2) { follower_code(0x06F9E2, PART_C_DEPTH, true); }

// ---- type D: follows, depth -2

// Part D: state 0, script 0x06FF3B, palette 237, handler 0x06FA5B, depth -2.
V60_ENTRY(sub_06FA0A) { simple_part_start(0x06FA0A, PART_D_START, PART_D_HANDLER, PART_D_DEPTH); }

// Part D's frame: ends with the carrier; restore, follow, depth -2, step,
// registration.
V60_ENTRY(sub_06FA5B) { follower_code(0x06FA5B, PART_D_DEPTH, true); }

// ---- type E: two sprites, moves with the carrier only, depth +4

// Part E: state 0, anim_script 0x06FF43, palette 238 for both sprites,
// handler 0x06FAE6, depth +4.
V60_ENTRY(sub_06FA83) { double_part_start(0x06FA83, PART_E_START, PART_E_HANDLER, PART_E_DEPTH); }

// Part E's frame: ends with the carrier (two references); held while the
// carrier's state is below 2; else restore, follow, depth +4, step,
// registration.
V60_ENTRY(sub_06FAE6) { double_code(0x06FAE6, PART_E_DEPTH); }

// ---- type F: two sprites, moves with the carrier only, depth -3

// Part F: state 0, anim_script 0x06FF67, palette 238 for both sprites,
// handler 0x06FB78, depth -3.
V60_ENTRY(sub_06FB15) { double_part_start(0x06FB15, PART_F_START, PART_F_HANDLER, PART_F_DEPTH); }

// Part F's frame: as part E's with depth -3.
V60_ENTRY(sub_06FB78) { double_code(0x06FB78, PART_F_DEPTH); }

// ---- type G: follows without restore, no depth offset

// Part G with script 0x06FF8B and palette 186.
V60_ENTRY(sub_06FBA7) {
    entry_script(0x06FBA7, PART_G_START_1, PART_G_PALETTE_1);
    V60_JMP(0x06FBA9, sub_06FBC9);
}

// Part G with script 0x06FF93 and palette 189; falls into its initialiser.
V60_ENTRY(sub_06FBB9) {
    entry_script(0x06FBB9, PART_G_START_2, PART_G_PALETTE_2);
    shared_part_start(0x06FBC9, PART_G_HANDLER, PART_G_DEPTH);
}

// Part G's initialiser (script and palette id set): handler 0x06FBF6.
V60_ENTRY(sub_06FBC9) { shared_part_start(0x06FBC9, PART_G_HANDLER, PART_G_DEPTH); }

// Part G's frame: ends with the carrier; follow, step, registration.
V60_ENTRY(sub_06FBF6) { follower_code(0x06FBF6, PART_G_DEPTH, false); }

// ---- type H: follows without restore, depth +1

// Part H with script 0x06FF9B and palette 188.
V60_ENTRY(sub_06FC0E) {
    entry_script(0x06FC0E, PART_H_START_1, PART_H_PALETTE_1);
    V60_JMP(0x06FC10, sub_06FC47);
}

// Part H with script 0x06FFA9 and palette 191.
V60_ENTRY(sub_06FC20) {
    entry_script(0x06FC20, PART_H_START_2, PART_H_PALETTE_2);
    V60_JMP(0x06FC22, sub_06FC47);
}

// Part H with script 0x06FFC5, palette 52 and class 0xFF; falls into its
// initialiser.
V60_ENTRY(sub_06FC32) {
    entry_script(0x06FC32, PART_H_START_3, PART_H_PALETTE_3);
    V60_I(0x06FC34, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    shared_part_start(0x06FC47, PART_H_HANDLER, PART_H_DEPTH);
}

// Part H's initialiser (script and palette id set): handler 0x06FC7A, depth +1.
V60_ENTRY(sub_06FC47) { shared_part_start(0x06FC47, PART_H_HANDLER, PART_H_DEPTH); }

// Part H's frame: ends with the carrier; follow, depth +1, step, registration.
V60_ENTRY(sub_06FC7A) { follower_code(0x06FC7A, PART_H_DEPTH, false); }

// ---- type I: follows without restore, depth +2

// Part I with script 0x06FFB7 and palette 194.
V60_ENTRY(sub_06FC98) {
    entry_script(0x06FC98, PART_I_START_1, PART_I_PALETTE_1);
    V60_JMP(0x06FC9A, sub_06FCCC);
}

// Part I with script 0x06FFCD and palette 186.
V60_ENTRY(sub_06FCAA) {
    entry_script(0x06FCAA, PART_I_START_2, PART_I_PALETTE_2);
    V60_JMP(0x06FCAC, sub_06FCCC);
}

// Part I with script 0x06FFE9 and palette 189; falls into its initialiser.
V60_ENTRY(sub_06FCBC) {
    entry_script(0x06FCBC, PART_I_START_3, PART_I_PALETTE_3);
    shared_part_start(0x06FCCC, PART_I_HANDLER, PART_I_DEPTH);
}

// Part I's initialiser (script and palette id set): handler 0x06FD03, depth +2.
V60_ENTRY(sub_06FCCC) { shared_part_start(0x06FCCC, PART_I_HANDLER, PART_I_DEPTH); }

// Part I's frame: ends with the carrier; follow, depth +2, step, registration.
V60_ENTRY(sub_06FD03) { follower_code(0x06FD03, PART_I_DEPTH, false); }

// ---- type J: follows without restore, depth +4

// Part J with script 0x06FFDB and palette 186.
V60_ENTRY(sub_06FD25) {
    entry_script(0x06FD25, PART_J_START_1, PART_J_PALETTE_1);
    V60_JMP(0x06FD27, sub_06FD47);
}

// Part J with script 0x06FFF1 and palette 189; falls into its initialiser.
V60_ENTRY(sub_06FD37) {
    entry_script(0x06FD37, PART_J_START_2, PART_J_PALETTE_2);
    shared_part_start(0x06FD47, PART_J_HANDLER, PART_J_DEPTH);
}

// Part J's initialiser (script and palette id set): handler 0x06FD7E, depth +4.
V60_ENTRY(sub_06FD47) { shared_part_start(0x06FD47, PART_J_HANDLER, PART_J_DEPTH); }

// Part J's frame: ends with the carrier; follow, depth +4, step, registration.
V60_ENTRY(sub_06FD7E) { follower_code(0x06FD7E, PART_J_DEPTH, false); }
