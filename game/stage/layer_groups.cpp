// The objects that move with stage 21's second-camera scroll: while
// second_camera_y lies above the section's limit they drift down a pixel
// and right 56/256 pixel a frame, and at the limit they settle. The still
// group (stages 10 and 11, drifting from stage 21 on), the timed drifters
// and the table drifters of stage 21, and the parent group of stage 10: a
// parent put at fixed places when the stage becomes 21 and 11, and two
// animated children following it one depth step nearer.
#include "game/stage/stage.h"
#include "runtime/kit.h"

#include <utility>

using namespace stage;

V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_130C50);  // the three velocities
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132F3E);  // display at depth 1, no clip
V60_EXTERN(sub_133065);  // display, camera-relative
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133797);  // drop the palette slot
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133DDA);  // simple animation step with the ground shake

V60_EXTERN(sub_069F20);
V60_EXTERN(sub_069F83);
V60_EXTERN(sub_069FAC);
V60_EXTERN(sub_069FBB);
V60_EXTERN(sub_06A017);
V60_EXTERN(sub_06A04A);
V60_EXTERN(sub_06A131);
V60_EXTERN(sub_06A14F);
V60_EXTERN(sub_06A2FC);
V60_EXTERN(sub_06AF45);
V60_EXTERN(sub_06AF67);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The flags of second_camera_y - the section's limit (signed halfwords),
// the limit's address loaded into r10 first. Two instructions from pc.
void compare_limit(uint32_t pc) {
    V60_I(pc, "MOV.W section_list_pointer, r10", cpu.r[10] = mox_read32(SECTION_LIST_POINTER));
    V60_I(pc + 1, "CMP.H [r10], second_camera_y", {
        const uint16_t limit = mox_read16(cpu.r[10]);
        v60_cmp16(mox_read16(SECOND_CAMERA_Y), limit);
    });
}

// A small-pool record into r20 (sub_06980C); none free: the routine
// returns. Four instructions from pc, the return at pc + 2.
[[nodiscard]] bool take_record(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_06980C);
    V60_I(pc + 1, "BC pc + 3", {});
    if (!v60_c()) V60_HRET(pc + 2);
    V60_I(pc + 3, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    return true;
}

// The common end: flags 0 and the palette slot dropped. Two instructions.
void end_object(uint32_t pc) {
    V60_I(pc, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 1, sub_133797);
}

// Shown until its screen x is `bound` or less, then the end, from pc: the
// still group at depth 1 (sub_132F3E), the parent as a plain sprite.
void shown_until_left(uint32_t pc, int16_t bound, bool depth_one) {
    V60_I(pc, "CMP.H #bound, 14[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_X)), uint16_t(bound)));
    V60_I(pc + 1, "BLE pc + 3", {});
    if (!v60_le()) {
        if (depth_one) V60_JMP(pc + 2, sub_132F3E);
        V60_JMP(pc + 2, sub_133065);
    }
    end_object(pc + 3);
}

// The group's fields (sub_069FBB): no contact, sprite 1221 and its frame
// entry, palette 365 and its slot.
void group_fields() {
    V60_I(0x069FBB, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x069FBC, "MOV.H #1221, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), DRIFTER_SPRITE));
    V60_I(0x069FBD, "MOV.W #frame_entry(1221), 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), frame_entry(DRIFTER_SPRITE)));
    V60_I(0x069FBE, "MOV.H #365, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), DRIFTER_PALETTE));
    V60_JMP(0x069FBF, sub_1336E5);
}

// A child's position: the parent's (sub_06AF67), one depth step nearer.
// Two instructions from pc.
[[nodiscard]] bool follow_parent(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_06AF67);
    V60_I(pc + 1, "SUB.H #1, 36[r20]", v60_sub16_m(own(OBJ_DEPTH_INT), 1));
    return true;
}

// The still group's frame: before stage 21 shown until it has
// left at -96; in stage 21 the drifting handler and its velocities.
void still_code() {
    V60_I(0x069FE7, "CMP.B #21, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), DRIFT_STAGE));
    V60_B(0x069FE8, BNE, L069FEE);
    V60_I(0x069FE9, "MOV.W #0x06A017, 2[r20]", mox_write32(own(OBJ_HANDLER), DRIFTING_HANDLER));
    V60_I(0x069FEA, "MOV.H #56, 70[r20]", mox_write16(own(OBJ_VEL_X), DRIFT_VEL_X));
    V60_I(0x069FEB, "MOV.H #256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), DRIFT_VEL_HEIGHT));
    V60_JMP(0x069FEC, sub_06A017);
    return;
L069FEE:
    shown_until_left(0x069FEE, FAR_LEFT_BOUND, true);
}

// A child's frames, from its first handler `entry` (0x06A197 or 0x06A1FF):
// the handler (+0), its stage-21 handler (+36) and its last one (+9).
void child_code(uint32_t entry, uint32_t handler) {
    const uint32_t last = entry + 9, scroll = entry + 36;
    if (handler == last) goto last_state;
    if (handler == scroll) goto scroll_state;
    // Before stage 21: the last state's test; in it the parent's place.
    V60_I(entry, "CMP.B #21, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), DRIFT_STAGE));
    V60_I(entry + 1, "BNE last", {});
    if (v60_ne()) goto last_state;
    V60_GO(follow_parent(entry + 2));
    V60_I(entry + 4, "MOV.W #scroll, 2[r20]", mox_write32(own(OBJ_HANDLER), scroll));
    V60_I(entry + 5, "BR scroll", {});
scroll_state:
    // In stage 11 the parent's place, one step and the last state; else,
    // unless an attack holds it or the scroll has reached the limit, the
    // parent's place and one step; then shown.
    V60_I(scroll, "CMP.B #11, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), PARENT_LAST_STAGE));
    V60_I(scroll + 1, "BNE scroll + 7", {});
    if (v60_e()) {
        V60_GO(follow_parent(scroll + 2));
        V60_I(scroll + 4, "MOV.W #last, 2[r20]", mox_write32(own(OBJ_HANDLER), last));
        V60_CALL(scroll + 5, scroll + 6, sub_133DDA);
        V60_I(scroll + 6, "BR last", {});
        goto last_state;
    }
    V60_I(scroll + 7, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_I(scroll + 8, "BNE scroll + 15", {});
    if (v60_e()) {
        compare_limit(scroll + 9);
        V60_I(scroll + 11, "BLE scroll + 15", {});
        if (v60_gt()) {
            V60_GO(follow_parent(scroll + 12));
            V60_CALL(scroll + 14, scroll + 15, sub_133DDA);
        }
    }
    V60_JMP(scroll + 15, sub_133065);
    return;
last_state:
    // Shown while the record it points at is active, whatever it holds.
    V60_I(last, "MOV.W 48[r20], r10", cpu.r[10] = mox_read32(own(OBJ_OWNER)));
    V60_I(last + 1, "TEST1 #15, [r10]", v60_test1(cpu.r[10], 15));
    V60_I(last + 2, "BE last + 4", {});
    if (v60_ne()) {
        V60_JMP(last + 3, sub_133065);
        return;
    }
    end_object(last + 4);
}

// A child r20 of parent r19: its owner, handler and script, the parent's
// place one depth step nearer, flags 0x8010, no contact, palette 366 and
// its slot, one step and the body box. From pc (0x06A131 or 0x06A14F).
void child_init(uint32_t pc, uint32_t handler, uint32_t anim) {
    V60_I(pc, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(pc + 1, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 2, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), anim));
    V60_GO(follow_parent(pc + 3));
    V60_I(pc + 5, "MOV.H #0x8010, [r20]", mox_write16(own(OBJ_FLAGS), LAYER_BOUND_FLAGS));
    V60_I(pc + 6, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(pc + 7, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 8, "MOV.H #366, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), PARENT_PALETTE));
    V60_CALL(pc + 9, pc + 10, sub_1336E5);
    V60_CALL(pc + 10, pc + 11, sub_133DDA);
    V60_JMP(pc + 11, sub_133A26);
}

// The parent's frames from `entry`: 0x06A0E2 before stage 21, 0x06A10E in
// stage 21, 0x06A0EB from stage 11 on.
void parent_code(uint32_t entry) {
    if (entry == 0x06A0EB) goto L06A0EB;
    if (entry == 0x06A10E) goto L06A10E;
    V60_I(0x06A0E2, "CMP.B #21, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), DRIFT_STAGE));
    V60_I(0x06A0E3, "BNE 06A0EB", {});
    if (v60_ne()) goto L06A0EB;
    V60_I(0x06A0E4, "MOV.W #0x06A26A, r10", cpu.r[10] = PARENT_PLACE_21);
    V60_CALL(0x06A0E5, 0x06A0E6, sub_06AF45);
    V60_I(0x06A0E6, "MOV.W #0x06A10E, 2[r20]", mox_write32(own(OBJ_HANDLER), PARENT_HANDLER_21));
    V60_I(0x06A0E7, "BR 06A10E", {});
L06A10E:
    V60_I(0x06A10E, "CMP.B #11, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), PARENT_LAST_STAGE));
    V60_B(0x06A10F, BE, L06A111);
    V60_JMP(0x06A110, sub_133065);
    return;
L06A111:
    V60_I(0x06A111, "MOV.W #0x06A270, r10", cpu.r[10] = PARENT_PLACE_11);
    V60_CALL(0x06A112, 0x06A113, sub_06AF45);
    V60_I(0x06A113, "MOV.W #0x06A0EB, 2[r20]", mox_write32(own(OBJ_HANDLER), PARENT_HANDLER_LAST));
    V60_I(0x06A114, "BR 06A0EB", {});
L06A0EB:
    shown_until_left(0x06A0EB, LEFT_BOUND, false);
}

}  // namespace

// The still group of stage 10: one object at the point record 0x06A05A.
V60_ENTRY(sub_069F0A) {
    V60_I(0x069F0A, "MOV.W #0x06A05A, r18", cpu.r[18] = STILL_ONE_POINT);
    V60_I(0x069F0B, "MOV.W #1, r8", cpu.r[8] = 1);
    V60_JMP(0x069F0C, sub_069F20);
}

// The still group of stage 11: two objects at the point records 0x06A05E.
V60_ENTRY(sub_069F16) {
    V60_I(0x069F16, "MOV.W #0x06A05E, r18", cpu.r[18] = STILL_TWO_POINTS);
    V60_I(0x069F17, "MOV.W #2, r8", cpu.r[8] = 2);
    V60_JMP(0x069F18, sub_069F20);
}

// The still group from r8 point records (x, height) at r18, the last made
// first, each at depth 0x1100 with its saved position alike; a full pool
// ends it. Changes r0-r3, r8, r10, r11, r19, r20.
V60_ENTRY(sub_069F20) {
L069F20:
    V60_GO(take_record(0x069F20));
    V60_I(0x069F24, "MOVEA.W -4[r18](r8 x 4), r10", cpu.r[10] = cpu.r[18] + 4 * cpu.r[8] - 4);
    V60_I(0x069F25, "MOV.H [r10], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[10]));
    V60_I(0x069F26, "MOV.H [r10], 42[r20]", v60_move16(own(OBJ_SAVED_X), cpu.r[10]));
    V60_I(0x069F27, "MOV.H #0x1100, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), STILL_DEPTH));
    V60_I(0x069F28, "MOV.H #0x1100, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), STILL_DEPTH));
    V60_I(0x069F29, "MOV.H 2[r10], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[10] + 2));
    V60_I(0x069F2A, "MOV.H 2[r10], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), cpu.r[10] + 2));
    V60_CALL(0x069F2B, 0x069F2C, sub_069FAC);
    V60_I(0x069F2C, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x069F2D, BNE, L069F20);
    V60_RET(0x069F2E);
}

// Stage 21's timed drifters: effect_index counted down (wrapping); at 0 it
// is 224 again and, with a record free, a drifter at 0x06A066. Changes
// r0-r3, r10, r11, r19, r20.
V60_ENTRY(sub_069F5F) {
    V60_I(0x069F5F, "SUB.B #1, effect_index", v60_sub8_m(EFFECT_INDEX, 1));
    V60_B(0x069F60, BE, L069F62);
    V60_RET(0x069F61);
L069F62:
    V60_I(0x069F62, "MOV.B #224, effect_index", mox_write8(EFFECT_INDEX, DRIFT_INTERVAL));
    V60_GO(take_record(0x069F63));
    V60_I(0x069F67, "MOV.W #0x06A066, r10", cpu.r[10] = TIMED_DRIFTER_PLACE);
    V60_CALL(0x069F68, 0x069F69, sub_06AF45);
    V60_CALL(0x069F69, 0x069F6A, sub_069F83);
    V60_RET(0x069F6A);
}

// A timed drifter r20: flags 0x8000, drifting from the start, sound 213,
// then the group's fields.
V60_ENTRY(sub_069F83) {
    V60_I(0x069F83, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x069F84, "MOV.W #0x06A017, 2[r20]", mox_write32(own(OBJ_HANDLER), DRIFTING_HANDLER));
    V60_I(0x069F85, "MOV.H #56, 70[r20]", mox_write16(own(OBJ_VEL_X), DRIFT_VEL_X));
    V60_I(0x069F86, "MOV.H #256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), DRIFT_VEL_HEIGHT));
    V60_I(0x069F87, "MOV.W #213, r0", cpu.r[0] = DRIFT_SOUND);
    V60_CALL(0x069F88, 0x069F89, sub_1318D7);
    V60_JMP(0x069F89, sub_069FBB);
}

// A still-group object r20: flags 0x8010, waiting for stage 21; then the
// group's fields.
V60_ENTRY(sub_069FAC) {
    V60_I(0x069FAC, "MOV.H #0x8010, [r20]", mox_write16(own(OBJ_FLAGS), LAYER_BOUND_FLAGS));
    V60_I(0x069FAD, "MOV.W #0x069FE7, 2[r20]", mox_write32(own(OBJ_HANDLER), STILL_HANDLER));
    group_fields();
}

// The group's fields: no contact, sprite 1221 and its frame entry, palette
// 365 and its slot.
V60_ENTRY(sub_069FBB) { group_fields(); }

// A still-group object's frame: drifting from stage 21 on; before it shown
// until it has left at screen x -96.
V60_ENTRY(sub_069FE7) { still_code(); }

// A drifter's frame: held shown during a screen-wide attack; settled (kept
// bit cleared) once the scroll has reached the limit; else ends at screen
// y 464 or more, or moves and is shown.
V60_ENTRY(sub_06A017) {
    V60_I(0x06A017, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x06A018, BNE, L06A023);
    compare_limit(0x06A019);
    V60_B(0x06A01B, BGT, L06A01F);
    V60_I(0x06A01C, "MOV.W #0x06A04A, 2[r20]", mox_write32(own(OBJ_HANDLER), SETTLED_HANDLER));
    V60_I(0x06A01D, "AND.H #0xFFEF, [r20]", v60_and16_m(own(OBJ_FLAGS), uint16_t(~LAYER_KEPT_BIT)));
    V60_JMP(0x06A01E, sub_06A04A);
    return;
L06A01F:
    V60_I(0x06A01F, "CMP.H #464, 12[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_Y)), uint16_t(DRIFT_BOTTOM)));
    V60_B(0x06A020, BGE, L06A024);
    V60_CALL(0x06A021, 0x06A022, sub_130C50);
    V60_I(0x06A022, "BR 06A023", {});
L06A023:
    V60_JMP(0x06A023, sub_132F3E);
    return;
L06A024:
    end_object(0x06A024);
}

// A settled drifter's frame: shown until it has left at screen x -96.
V60_ENTRY(sub_06A04A) { shown_until_left(0x06A04A, FAR_LEFT_BOUND, true); }

// Stage 10's parent group: the parent at 0x06A264 (flags 0x8010, no
// contact, sprite 1225, palette 366 and its slot), then its two children,
// r19 and r20 exchanged around each; a full pool ends it. Changes r0-r4,
// r8-r12, r19, r20.
V60_ENTRY(sub_06A06C) {
    V60_GO(take_record(0x06A06C));
    V60_I(0x06A070, "MOV.W #0x06A264, r10", cpu.r[10] = PARENT_START);
    V60_CALL(0x06A071, 0x06A072, sub_06AF45);
    V60_I(0x06A072, "MOV.H #0x8010, [r20]", mox_write16(own(OBJ_FLAGS), LAYER_BOUND_FLAGS));
    V60_I(0x06A073, "MOV.W #0x06A0E2, 2[r20]", mox_write32(own(OBJ_HANDLER), PARENT_HANDLER));
    V60_I(0x06A074, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x06A075, "MOV.H #1225, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), PARENT_SPRITE));
    V60_I(0x06A076, "MOV.W #frame_entry(1225), 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), frame_entry(PARENT_SPRITE)));
    V60_I(0x06A077, "MOV.H #366, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), PARENT_PALETTE));
    V60_CALL(0x06A078, 0x06A079, sub_1336E5);
    V60_CALL(0x06A079, 0x06A07A, sub_06980C);
    V60_B(0x06A07A, BC, L06A07C);
    V60_RET(0x06A07B);
L06A07C:
    V60_I(0x06A07C, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL(0x06A07D, 0x06A07E, sub_06A131);
    V60_I(0x06A07E, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL(0x06A07F, 0x06A080, sub_06980C);
    V60_B(0x06A080, BC, L06A082);
    V60_RET(0x06A081);
L06A082:
    V60_I(0x06A082, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL(0x06A083, 0x06A084, sub_06A14F);
    V60_I(0x06A084, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_RET(0x06A085);
}

// The parent's frame before stage 21: in stage 21 the place 0x06A26A and
// the next handler, run at once; else as its last handler.
V60_ENTRY(sub_06A0E2) { parent_code(0x06A0E2); }

// The parent's last frame: shown until it has left at screen x -64.
V60_ENTRY(sub_06A0EB) { parent_code(0x06A0EB); }

// The parent's frame in stage 21: in stage 11 the place 0x06A270 and its
// last handler, run at once; else shown.
V60_ENTRY(sub_06A10E) { parent_code(0x06A10E); }

// The first child: handler 0x06A197, script 0x06A276.
V60_ENTRY(sub_06A131) { child_init(0x06A131, CHILD1_HANDLER, CHILD1_SCRIPT); }

// The second child: handler 0x06A1FF, script 0x06A29C.
V60_ENTRY(sub_06A14F) { child_init(0x06A14F, CHILD2_HANDLER, CHILD2_SCRIPT); }

// The first child's frame before stage 21: in stage 21 the parent's place
// and its stage-21 handler, run at once; else as its last handler.
V60_ENTRY(sub_06A197) { child_code(CHILD1_HANDLER, CHILD1_HANDLER); }

// The first child's last frame: shown while its owner's record is active,
// else it ends.
V60_ENTRY(sub_06A1A0) { child_code(CHILD1_HANDLER, CHILD1_HANDLER_LAST); }

// The first child's frame in stage 21: in stage 11 the parent's place, one
// step and its last handler, run at once; else following and animated while
// the scroll runs and no attack holds it; shown.
V60_ENTRY(sub_06A1BB) { child_code(CHILD1_HANDLER, CHILD1_HANDLER_21); }

// The second child's frame before stage 21, as the first child's.
V60_ENTRY(sub_06A1FF) { child_code(CHILD2_HANDLER, CHILD2_HANDLER); }

// The second child's last frame, as the first child's.
V60_ENTRY(sub_06A208) { child_code(CHILD2_HANDLER, CHILD2_HANDLER_LAST); }

// The second child's frame in stage 21, as the first child's.
V60_ENTRY(sub_06A223) { child_code(CHILD2_HANDLER, CHILD2_HANDLER_21); }

// Stage 21's table drifters: four records of 0x06A356 (sprite id, x,
// depth, height), the last made first; a full pool ends it. Changes r0-r3,
// r8, r10, r11, r19, r20.
V60_ENTRY(sub_06A2C2) {
    V60_I(0x06A2C2, "MOV.W #4, r8", cpu.r[8] = TABLE_DRIFTER_COUNT);
L06A2C3:
    V60_GO(take_record(0x06A2C3));
    V60_I(0x06A2C7, "MOVEA.W 0x06A34E[r8 x 8], r10",
          cpu.r[10] = TABLE_DRIFTERS - TABLE_DRIFTER_SIZE + TABLE_DRIFTER_SIZE * cpu.r[8]);
    V60_I(0x06A2C8, "MOV.H [r10], 16[r20]", v60_move16(own(OBJ_SPRITE_ID), cpu.r[10]));
    V60_I(0x06A2C9, "MOV.H 2[r10], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[10] + 2));
    V60_I(0x06A2CA, "MOV.H 4[r10], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[10] + 4));
    V60_I(0x06A2CB, "MOV.H 6[r10], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[10] + 6));
    V60_CALL(0x06A2CC, 0x06A2CD, sub_06A2FC);
    V60_I(0x06A2CD, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x06A2CE, BNE, L06A2C3);
    V60_RET(0x06A2CF);
}

// A table drifter r20 (sprite and position set): flags 0x8000, its handler,
// palette 365, the sprite's frame entry, drifting velocities, the palette
// slot. Changes r0-r3, r10, r11.
V60_ENTRY(sub_06A2FC) {
    V60_I(0x06A2FC, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x06A2FD, "MOV.W #0x06A33A, 2[r20]", mox_write32(own(OBJ_HANDLER), TABLE_DRIFTER_HANDLER));
    V60_I(0x06A2FE, "MOV.H #365, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), DRIFTER_PALETTE));
    V60_I(0x06A2FF, "MOVZ.HW 16[r20], r0", cpu.r[0] = mox_read16(own(OBJ_SPRITE_ID)));
    V60_I(0x06A300, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x06A301, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(0x06A302, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
    V60_I(0x06A303, "MOV.H #56, 70[r20]", mox_write16(own(OBJ_VEL_X), DRIFT_VEL_X));
    V60_I(0x06A304, "MOV.H #256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), DRIFT_VEL_HEIGHT));
    V60_JMP(0x06A305, sub_1336E5);
}

// A table drifter's frame: moved while the scroll runs and no attack holds
// it; always shown; never ends by itself.
V60_ENTRY(sub_06A33A) {
    V60_I(0x06A33A, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x06A33B, BNE, L06A340);
    compare_limit(0x06A33C);
    V60_B(0x06A33E, BLE, L06A340);
    V60_CALL(0x06A33F, 0x06A340, sub_130C50);
L06A340:
    V60_JMP(0x06A340, sub_133065);
}

// Position from the record at r10 (x, depth, height), each into its saved
// field too.
V60_ENTRY(sub_06AF45) {
    V60_I(0x06AF45, "MOV.H [r10], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[10]));
    V60_I(0x06AF46, "MOV.H [r10], 42[r20]", v60_move16(own(OBJ_SAVED_X), cpu.r[10]));
    V60_I(0x06AF47, "MOV.H 2[r10], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[10] + 2));
    V60_I(0x06AF48, "MOV.H 2[r10], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), cpu.r[10] + 2));
    V60_I(0x06AF49, "MOV.H 4[r10], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[10] + 4));
    V60_I(0x06AF4A, "MOV.H 4[r10], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), cpu.r[10] + 4));
    V60_RET(0x06AF4B);
}

// The owner's position (integer halves) into the record's position and its
// saved fields; r10 = the owner.
V60_ENTRY(sub_06AF67) {
    V60_I(0x06AF67, "MOV.W 48[r20], r10", cpu.r[10] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x06AF68, "MOV.H 32[r10], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[10] + OBJ_X_INT));
    V60_I(0x06AF69, "MOV.H 32[r10], 42[r20]", v60_move16(own(OBJ_SAVED_X), cpu.r[10] + OBJ_X_INT));
    V60_I(0x06AF6A, "MOV.H 36[r10], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[10] + OBJ_DEPTH_INT));
    V60_I(0x06AF6B, "MOV.H 36[r10], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), cpu.r[10] + OBJ_DEPTH_INT));
    V60_I(0x06AF6C, "MOV.H 40[r10], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[10] + OBJ_HEIGHT_INT));
    V60_I(0x06AF6D, "MOV.H 40[r10], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), cpu.r[10] + OBJ_HEIGHT_INT));
    V60_RET(0x06AF6E);
}
