// Animation: the steppers of anim_script and simple_anim_script, the ground
// following after them, the sprite frame and body box from the sprite id,
// and the restores of a saved or home position. All take the object in r20.
//
// While a stepper runs: r10 is the script and then its current frame, r0 the
// frame index, r1 the new low flags byte, r2 the sprite_frame_entry, r3 and
// r4 the body box's left and right offsets, r8 and r9 the x and height
// displacement as applied (sub_133B2B returns them; the simple stepper
// saves and restores the two), r11 and r12 the part tables 2 and 3 (0 =
// none).
#include <utility>

#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_133B2B);
V60_EXTERN(sub_133DEC);
V60_EXTERN(sub_133F29);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// MOV.H from, r0 then MOV.H r0 into each target (0 ends the list).
void copy_axis(uint32_t pc, uint32_t from, uint32_t a, uint32_t b, uint32_t c = 0) {
    V60_I(pc, "MOV.H from[r20], r0", v60_set16(cpu.r[0], mox_read16(field(from))));
    V60_I(pc + 1, "MOV.H r0, a[r20]", mox_write16(field(a), uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, b[r20]", mox_write16(field(b), uint16_t(cpu.r[0])));
    if (c != 0) V60_I(pc + 3, "MOV.H r0, c[r20]", mox_write16(field(c), uint16_t(cpu.r[0])));
}

// r2 (a sprite id) becomes its sprite_frame_entry, stored as the frame entry.
void frame_entry(uint32_t pc) {
    V60_I(pc, "SHL.W #4, r2", v60_shl32_r(cpu.r[2], 4));
    V60_I(pc + 1, "ADD.W #0x15EBAC, r2", v60_add32_r(cpu.r[2], SPRITE_FRAME_TABLE));
    V60_I(pc + 2, "MOV.W r2, 6[r20]", mox_write32(field(OBJ_FRAME_ENTRY), cpu.r[2]));
}

// r3, r4 = the entry's body box left and right (bytes 12 and 13, signed).
void load_sides(uint32_t pc) {
    V60_I(pc, "MOVS.BW 12[r2], r3", cpu.r[3] = v60_sx8(mox_read8(cpu.r[2] + 12)));
    V60_I(pc + 1, "MOVS.BW 13[r2], r4", cpu.r[4] = v60_sx8(mox_read8(cpu.r[2] + 13)));
}

// Left and right mirrored: -right, -left.
void mirror_sides(uint32_t pc) {
    V60_I(pc, "XCH.W r3, r4", std::swap(cpu.r[3], cpu.r[4]));
    V60_I(pc + 1, "NEG.W r3, r3", v60_neg32_r(cpu.r[3], cpu.r[3]));
    V60_I(pc + 2, "NEG.W r4, r4", v60_neg32_r(cpu.r[4], cpu.r[4]));
}

// The body box: left and right (r3, r4) added to the x halfword at x_at, the
// entry's top and bottom (bytes 14 and 15) to the height halfword at h_at.
void place_box(uint32_t pc, uint32_t x_at, uint32_t h_at) {
    V60_I(pc, "ADD.H x_at[r20], r3", v60_add16_r(cpu.r[3], mox_read16(field(x_at))));
    V60_I(pc + 1, "MOV.H r3, 88[r20]", mox_write16(field(OBJ_BOX_LEFT), uint16_t(cpu.r[3])));
    V60_I(pc + 2, "ADD.H x_at[r20], r4", v60_add16_r(cpu.r[4], mox_read16(field(x_at))));
    V60_I(pc + 3, "MOV.H r4, 90[r20]", mox_write16(field(OBJ_BOX_RIGHT), uint16_t(cpu.r[4])));
    V60_I(pc + 4, "MOVS.BH 14[r2], r3", v60_set16(cpu.r[3], v60_sx8(mox_read8(cpu.r[2] + 14))));
    V60_I(pc + 5, "ADD.H h_at[r20], r3", v60_add16_r(cpu.r[3], mox_read16(field(h_at))));
    V60_I(pc + 6, "MOV.H r3, 92[r20]", mox_write16(field(OBJ_BOX_TOP), uint16_t(cpu.r[3])));
    V60_I(pc + 7, "MOVS.BH 15[r2], r3", v60_set16(cpu.r[3], v60_sx8(mox_read8(cpu.r[2] + 15))));
    V60_I(pc + 8, "ADD.H h_at[r20], r3", v60_add16_r(cpu.r[3], mox_read16(field(h_at))));
    V60_I(pc + 9, "MOV.H r3, 94[r20]", mox_write16(field(OBJ_BOX_BOTTOM), uint16_t(cpu.r[3])));
}

// Snapshot of the integer position into the saved position.
void snapshot(uint32_t pc) {
    V60_I(pc, "MOV.H 40[r20], 46[r20]", v60_move16(field(OBJ_SAVED_HEIGHT), field(OBJ_HEIGHT_INT)));
    V60_I(pc + 1, "MOV.H 36[r20], 44[r20]", v60_move16(field(OBJ_SAVED_DEPTH), field(OBJ_DEPTH_INT)));
    V60_I(pc + 2, "MOV.H 32[r20], 42[r20]", v60_move16(field(OBJ_SAVED_X), field(OBJ_X_INT)));
}

// The frame timer of the script r10 (frame count at count_at, frames from
// frames_at): one frame less; at 0 the next frame (0 after the last) with its
// duration. Ends with r0 = the frame index and r10 at the frame.
[[nodiscard]] bool step_timer(uint32_t pc, uint32_t count_at, uint32_t frames_at) {
    V60_I(pc, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(field(OBJ_FRAME_INDEX)));
    V60_I(pc + 1, "SUB.B #1, 56[r20]", v60_sub8_m(field(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 2, "BNE same_frame", if (v60_ne()) goto same_frame);
    V60_I(pc + 3, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(pc + 4, "CMP.H count_at[r10], r0", v60_cmp16(cpu.r[0], mox_read16(cpu.r[10] + count_at)));
    V60_I(pc + 5, "BL next_frame", if (v60_l()) goto next_frame);
    V60_I(pc + 6, "MOV.W #0, r0", cpu.r[0] = 0);
next_frame:
    V60_I(pc + 7, "ADD.W #frames_at, r10", v60_add32_r(cpu.r[10], frames_at));
    V60_HCALL(pc + 8, pc + 9, sub_133F29);
    V60_I(pc + 9, "MOV.B [r10], 56[r20]", v60_move8(field(OBJ_FRAME_TIMER), cpu.r[10]));
    V60_I(pc + 10, "BR applied", return true);
same_frame:
    V60_I(pc + 11, "ADD.W #frames_at, r10", v60_add32_r(cpu.r[10], frames_at));
    V60_HCALL(pc + 12, pc + 13, sub_133F29);
    return true;
}

// The frame at r10: r1 = the low flags byte with bits 6-7 cleared OR the
// frame's flag byte, r8 = dx, r9 = dh, the sprite id and its frame entry (r2).
void frame_head(uint32_t pc) {
    V60_I(pc, "MOVZ.BW [r20], r1", cpu.r[1] = mox_read8(field(OBJ_FLAGS)));
    V60_I(pc + 1, "AND.B #0x3F, r1", v60_and8_r(cpu.r[1], 0x3F));
    V60_I(pc + 2, "OR.B 1[r10], r1", v60_or8_r(cpu.r[1], mox_read8(cpu.r[10] + 1)));
    V60_I(pc + 3, "MOVS.BW 2[r10], r8", cpu.r[8] = v60_sx8(mox_read8(cpu.r[10] + 2)));
    V60_I(pc + 4, "MOVS.BW 3[r10], r9", cpu.r[9] = v60_sx8(mox_read8(cpu.r[10] + 3)));
    V60_I(pc + 5, "MOVZ.HW 4[r10], r2", cpu.r[2] = mox_read16(cpu.r[10] + 4));
    V60_I(pc + 6, "MOV.H r2, 16[r20]", mox_write16(field(OBJ_SPRITE_ID), uint16_t(cpu.r[2])));
    frame_entry(pc + 7);
}

// Facing left (orient bit 3): bit 6 of r1 inverted, dx negated and, with
// sides, the body box's left and right mirrored.
void facing(uint32_t pc, bool sides) {
    V60_I(pc, "TEST1 #3, 62[r20]", v60_test1(field(OBJ_ORIENT), 3));
    V60_I(pc + 1, "BE facing_right", if (v60_e()) return);
    V60_I(pc + 2, "XOR.B #0x40, r1", v60_xor8_r(cpu.r[1], 0x40));
    V60_I(pc + 3, "NEG.W r8, r8", v60_neg32_r(cpu.r[8], cpu.r[8]));
    if (sides) mirror_sides(pc + 4);
}

// Mirrored vertically (orient bit 1): bit 7 of r1 inverted and dh negated;
// then the low flags byte = r1, x += dx and height += dh.
void apply_frame(uint32_t pc) {
    V60_I(pc, "TEST1 #1, 62[r20]", v60_test1(field(OBJ_ORIENT), 1));
    V60_I(pc + 1, "BE upright", if (v60_e()) goto upright);
    V60_I(pc + 2, "XOR.B #0x80, r1", v60_xor8_r(cpu.r[1], 0x80));
    V60_I(pc + 3, "NEG.W r9, r9", v60_neg32_r(cpu.r[9], cpu.r[9]));
upright:
    V60_I(pc + 4, "MOV.B r1, [r20]", mox_write8(field(OBJ_FLAGS), uint8_t(cpu.r[1])));
    V60_I(pc + 5, "ADD.H r8, 32[r20]", v60_add16_m(field(OBJ_X_INT), cpu.r[8]));
    V60_I(pc + 6, "ADD.H r9, 40[r20]", v60_add16_m(field(OBJ_HEIGHT_INT), cpu.r[9]));
}

// A part table (register table, 0 = none) at frame r0: the part's sprite id,
// y offset and x offset (negated when facing left); without a table the
// sprite id is 0 and the offsets stay.
void part(uint32_t pc, unsigned table, uint32_t sprite_at, uint32_t dx_at, uint32_t dy_at) {
    V60_I(pc, "TEST.W r_table", v60_test32(cpu.r[table]));
    V60_I(pc + 1, "BNE present", if (v60_ne()) goto present);
    V60_I(pc + 2, "MOV.H #0, sprite_at[r20]", mox_write16(field(sprite_at), 0));
    V60_I(pc + 3, "BR done", return);
present:
    V60_I(pc + 4, "MOV.W r0, r2", cpu.r[2] = cpu.r[0]);
    V60_I(pc + 5, "SHL.W #2, r2", v60_shl32_r(cpu.r[2], 2));
    V60_I(pc + 6, "ADD.W r_table, r2", v60_add32_r(cpu.r[2], cpu.r[table]));
    V60_I(pc + 7, "MOV.H [r2], sprite_at[r20]", v60_move16(field(sprite_at), cpu.r[2]));
    V60_I(pc + 8, "MOV.B 3[r2], dy_at[r20]", v60_move8(field(dy_at), cpu.r[2] + 3));
    V60_I(pc + 9, "MOV.B 2[r2], r3", v60_set8(cpu.r[3], mox_read8(cpu.r[2] + 2)));
    V60_I(pc + 10, "TEST1 #3, 62[r20]", v60_test1(field(OBJ_ORIENT), 3));
    V60_I(pc + 11, "BE store_dx", if (v60_e()) goto store_dx);
    V60_I(pc + 12, "NEG.B r3, r3", v60_neg8_r(cpu.r[3], cpu.r[3]));
store_dx:
    V60_I(pc + 13, "MOV.B r3, dx_at[r20]", mox_write8(field(dx_at), uint8_t(cpu.r[3])));
}

// On the ground (contact bit 0) the height += shake_offset; returns.
void ground_shake(uint32_t pc) {
    V60_I(pc, "TEST1 #0, 102[r20]", v60_test1(field(OBJ_CONTACT), 0));
    V60_I(pc + 1, "BE done", if (v60_e()) goto done);
    V60_I(pc + 2, "ADD.H shake_offset, 40[r20]", v60_add16_mm(field(OBJ_HEIGHT_INT), SHAKE_OFFSET));
done:
    V60_RET(pc + 3);
}

}  // namespace

// Sprite frame and body box from the sprite id at the current position;
// facing left toggles flags bit 6 and mirrors the box. Changes r2-r4.
V60_ENTRY(sub_133A26) {
    V60_I(0x133A26, "MOVZ.HW 16[r20], r2", cpu.r[2] = mox_read16(field(OBJ_SPRITE_ID)));
    frame_entry(0x133A27);
    load_sides(0x133A2A);
    V60_I(0x133A2C, "TEST1 #3, 62[r20]", v60_test1(field(OBJ_ORIENT), 3));
    V60_B(0x133A2D, BE, L133A32);
    V60_I(0x133A2E, "XOR.B #0x40, [r20]", v60_xor8_m(field(OBJ_FLAGS), 0x40));
    mirror_sides(0x133A2F);
L133A32:
    place_box(0x133A32, OBJ_X_INT, OBJ_HEIGHT_INT);
    V60_RET(0x133A3C);
}

// Back at the saved position: x, depth and height each into the integer
// position and the previous position; r0's low halfword ends as the saved height.
V60_ENTRY(sub_133A86) {
    copy_axis(0x133A86, OBJ_SAVED_X, OBJ_X_INT, OBJ_PREV_X);
    copy_axis(0x133A89, OBJ_SAVED_DEPTH, OBJ_DEPTH_INT, OBJ_PREV_DEPTH);
    copy_axis(0x133A8C, OBJ_SAVED_HEIGHT, OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT);
    V60_RET(0x133A8F);
}

// Back home: orient = saved orient; home x, depth and height each into the
// saved, integer and previous position; r0's low halfword ends as the home height.
V60_ENTRY(sub_133AAB) {
    V60_I(0x133AAB, "MOV.B 111[r20], 62[r20]", v60_move8(field(OBJ_ORIENT), field(OBJ_SAVED_ORIENT)));
    copy_axis(0x133AAC, OBJ_HOME_X, OBJ_SAVED_X, OBJ_X_INT, OBJ_PREV_X);
    copy_axis(0x133AB0, OBJ_HOME_DEPTH, OBJ_SAVED_DEPTH, OBJ_DEPTH_INT, OBJ_PREV_DEPTH);
    copy_axis(0x133AB4, OBJ_HOME_HEIGHT, OBJ_SAVED_HEIGHT, OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT);
    V60_RET(0x133AB8);
}

// sub_133B2B, then on the ground the height += shake_offset, or, on stage 9
// before section step 2 at saved height 0x1030, height -= bob_offset.
V60_ENTRY(sub_133AE5) {
    V60_CALL(0x133AE5, 0x133AE6, sub_133B2B);
    V60_I(0x133AE6, "TEST1 #0, 102[r20]", v60_test1(field(OBJ_CONTACT), 0));
    V60_B(0x133AE7, BE, L133AF2);
    V60_I(0x133AE8, "CMP.B #9, stage_number", v60_cmp8_m(STAGE_NUMBER, BOB_STAGE));
    V60_B(0x133AE9, BNE, L133AF1);
    V60_I(0x133AEA, "CMP.B #2, stage_section_step", v60_cmp8_m(STAGE_SECTION_STEP, 2));
    V60_B(0x133AEB, BNL, L133AF1);
    V60_I(0x133AEC, "CMP.H #0x1030, 46[r20]", v60_cmp16_m(field(OBJ_SAVED_HEIGHT), BOB_SAVED_HEIGHT));
    V60_B(0x133AED, BNE, L133AF1);
    V60_I(0x133AEE, "MOVS.BH bob_offset, r1", v60_set16(cpu.r[1], v60_sx8(mox_read8(BOB_OFFSET))));
    V60_I(0x133AEF, "SUB.H r1, 40[r20]", v60_sub16_m(field(OBJ_HEIGHT_INT), cpu.r[1]));
    V60_RET(0x133AF0);
L133AF1:
    V60_I(0x133AF1, "ADD.H shake_offset, 40[r20]", v60_add16_mm(field(OBJ_HEIGHT_INT), SHAKE_OFFSET));
L133AF2:
    V60_RET(0x133AF2);
}

// sub_133B2B, then on the ground the height += shake_offset.
V60_ENTRY(sub_133B17) {
    V60_CALL(0x133B17, 0x133B18, sub_133B2B);
    ground_shake(0x133B18);
}

// Steps the anim_script at +52 one game frame: snapshot into the saved
// position, frame timer, the frame's flags, displacement, sprite and body
// box (at the snapshot), then the part tables. Changes r0-r4 and r8-r12; r8
// and r9 end as the displacement applied.
V60_ENTRY(sub_133B2B) {
    snapshot(0x133B2B);
    V60_I(0x133B2E, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(field(OBJ_ANIM)));
    V60_I(0x133B2F, "MOVZ.HW [r10], r11", cpu.r[11] = mox_read16(cpu.r[10]));
    V60_I(0x133B30, "TEST.W r11", v60_test32(cpu.r[11]));
    V60_B(0x133B31, BE, L133B34);
    V60_I(0x133B32, "ADD.W r10, r11", v60_add32_r(cpu.r[11], cpu.r[10]));
    V60_I(0x133B33, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
L133B34:
    V60_I(0x133B34, "MOVZ.HW 2[r10], r12", cpu.r[12] = mox_read16(cpu.r[10] + 2));
    V60_I(0x133B35, "TEST.W r12", v60_test32(cpu.r[12]));
    V60_B(0x133B36, BE, L133B39);
    V60_I(0x133B37, "ADD.W r10, r12", v60_add32_r(cpu.r[12], cpu.r[10]));
    V60_I(0x133B38, "ADD.W #4, r12", v60_add32_r(cpu.r[12], 4));
L133B39:
    V60_GO(step_timer(0x133B39, 4, 6));
    frame_head(0x133B46);
    load_sides(0x133B50);
    facing(0x133B52, true);
    apply_frame(0x133B59);
    place_box(0x133B60, OBJ_SAVED_X, OBJ_SAVED_HEIGHT);
    part(0x133B6A, 11, OBJ_PART2_SPRITE, OBJ_PART2_DX, OBJ_PART2_DY);
    part(0x133B78, 12, OBJ_PART3_SPRITE, OBJ_PART3_DX, OBJ_PART3_DY);
    V60_RET(0x133B86);
}

// sub_133DEC, then on the ground the height += shake_offset; r8 and r9 kept.
V60_ENTRY(sub_133DDA) {
    V60_CALL(0x133DDA, 0x133DDB, sub_133DEC);
    ground_shake(0x133DDB);
}

// Steps the simple_anim_script at +52 one game frame: snapshot, frame timer,
// the frame's flags, displacement and sprite; no body box, and both part
// sprites 0 (one long). Changes r0-r2 and r10; unlike sub_133B2B it returns
// no displacement, and r8 and r9 (the callers' loop counts) are kept.
V60_ENTRY(sub_133DEC) {
    V60_I(0x133DEC, "PUSH r8", v60_push(cpu.r[8]));
    V60_I(0x133DED, "PUSH r9", v60_push(cpu.r[9]));
    snapshot(0x133DEE);
    V60_I(0x133DF1, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(field(OBJ_ANIM)));
    V60_GO(step_timer(0x133DF2, 0, 2));
    frame_head(0x133DFF);
    facing(0x133E09, false);
    apply_frame(0x133E0D);
    V60_I(0x133E14, "MOV.W #0, 18[r20]", mox_write32(field(OBJ_PART2_SPRITE), 0));
    V60_I(0x133E15, "POP r9", cpu.r[9] = v60_pop());
    V60_I(0x133E16, "POP r8", cpu.r[8] = v60_pop());
    V60_RET(0x133E17);
}

// The frame index = r0; r10 += 6 x r0 (r0 is kept).
V60_ENTRY(sub_133F29) {
    V60_I(0x133F29, "MOV.B r0, 60[r20]", mox_write8(field(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x133F2A, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(0x133F2B, "ADD.W r0, r10", v60_add32_r(cpu.r[10], cpu.r[0]));
    V60_I(0x133F2C, "ADD.W r0, r10", v60_add32_r(cpu.r[10], cpu.r[0]));
    V60_I(0x133F2D, "ADD.W r0, r10", v60_add32_r(cpu.r[10], cpu.r[0]));
    V60_I(0x133F2E, "SHL.W #-1, r0", v60_shl32_r(cpu.r[0], -1));
    V60_RET(0x133F2F);
}
