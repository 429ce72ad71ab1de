// The camera and section controller of the stages: once a frame it follows
// the players right (up to the section's limit) and up and down inside the
// stage's bounds, or climbs in the zoom section, then runs the section's end
// condition through the branch table of section_state. The sections end a
// scene as the game's flow expects: sequence_step, the camera as the next
// scene's target, the ending state as its scene_index, game_flags bits 4
// and 7.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_065568);  // below
V60_EXTERN(sub_065AC0);
V60_EXTERN(sub_065AF3);
V60_EXTERN(sub_101BCF);
V60_EXTERN(sub_1346A8);

namespace {

// The controller's code from `entry`: the controller itself (0x0654E0), a
// slot of the branch table (its BR, then the handler) or state 8's code
// right after the table (0x0656C3). Players are the four player_objects
// records, 320 bytes apart, r20 walking them and r1 counting.
void section_code(uint32_t entry) {
    // The entries at the end of the file pass slot addresses here, so the jump out of the branch
    // table comes back into this function at the handler's label. Slots are three bytes apart:
    // state 2 is 0x0656AB + 2 * 3 = 0x0656B1. A new state needs a slot, a test in this chain and
    // an entry function.
    if (entry == 0x0656AB) {
        V60_I(0x0656AB, "BR 065573", {});
        goto L065573;
    }
    if (entry == 0x0656AE) {
        V60_I(0x0656AE, "BR 065574", {});
        goto L065574;
    }
    if (entry == 0x0656B1) {
        V60_I(0x0656B1, "BR 06559E", {});
        goto L06559E;
    }
    if (entry == 0x0656B4) {
        V60_I(0x0656B4, "BR 0655D4", {});
        goto L0655D4;
    }
    if (entry == 0x0656B7) {
        V60_I(0x0656B7, "BR 0655F0", {});
        goto L0655F0;
    }
    if (entry == 0x0656BA) {
        V60_I(0x0656BA, "BR 06560D", {});
        goto L06560D;
    }
    if (entry == 0x0656BD) {
        V60_I(0x0656BD, "BR 065613", {});
        goto L065613;
    }
    if (entry == 0x0656C0) {
        V60_I(0x0656C0, "BR 065619", {});
        goto L065619;
    }
    // State 8 has no BR of its own: 0x0656AB + 8 * 3 = 0x0656C3 is already the first instruction
    // of its handler.
    if (entry == 0x0656C3) goto L0656C3;
    V60_CALL(0x0654E0, 0x0654E1, sub_065AF3);
    // State 5 has its own camera code, since there the camera only rises. Every other state takes
    // the following camera at L065508.
    V60_I(0x0654E1, "CMP.B #5, section_state", v60_cmp8(mox_read8(SECTION_STATE), 5));
    V60_B(0x0654E2, BNE, L065508);
    // The zoom climb: the camera rises while the players' average depth is
    // high on the screen and none is held at the lower edge.
    V60_I(0x0654E3, "MOV.B #0, section_zoom_step", mox_write8(SECTION_ZOOM_STEP, 0));
    V60_I(0x0654E4, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x0654E5, BNE, L065556);
    // While the zoom is below the end value this path leaves through the marker code and never
    // reaches the branch table. State 5's handler therefore runs only after the zoom has arrived.
    V60_I(0x0654E6, "CMP.H #0x3000, section_zoom", v60_cmp16(mox_read16(SECTION_ZOOM), CLIMB_ZOOM_END));
    V60_B(0x0654E7, BGE, L065551);
    V60_I(0x0654E8, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x0654E9, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
    V60_I(0x0654EA, "MOV.W #0, r2", cpu.r[2] = 0);
    V60_I(0x0654EB, "MOV.W #0, r3", cpu.r[3] = 0);
L0654EC:
    // Bit 15 of the flags word marks a record in use; BP skips a record where it is clear. The
    // other player loops in this function use the same test.
    V60_I(0x0654EC, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x0654ED, BP, L0654F3);
    // One player in use with this bit set is enough to stop the climb for the frame, whatever the
    // average would be.
    V60_I(0x0654EE, "TEST1 #0, 104[r20]", v60_test1(cpu.r[20] + OBJ_EDGE_BITS, 0));
    V60_B(0x0654EF, BNE, L065507);
    V60_I(0x0654F0, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    // Both parts go into one 16-bit sum over up to four players, so the total has to stay below
    // 0x10000 for the average to be right.
    V60_I(0x0654F1, "ADD.H 44[r20], r3", v60_add16_r(cpu.r[3], mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH)));
    V60_I(0x0654F2, "ADD.H 98[r20], r3", v60_add16_r(cpu.r[3], mox_read16(cpu.r[20] + OBJ_GROUND)));
L0654F3:
    V60_I(0x0654F3, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x0654F4, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x0654F5, BNE, L0654EC);
    // Guards the division below: with no player in use r2 is 0, and the camera stays where it is.
    V60_I(0x0654F6, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x0654F7, BE, L065507);
    // Example: camera_y is 0x100 and two players sum to 0x11A0 and 0x11C0. The total 0x2360
    // divided by 2 is 0x11B0; less 0x10D0 and 0x100 this gives -0x20, so the camera climbs. Zero
    // or more means the players are too low on the screen and it holds.
    V60_I(0x0654F8, "MOVZ.HW r3, r0", cpu.r[0] = cpu.r[3] & 0xFFFF);
    V60_I(0x0654F9, "DIVU.H r2, r0", v60_divu16_r(cpu.r[0], cpu.r[2]));
    V60_I(0x0654FA, "SUB.H #0x10D0, r0", v60_sub16_r(cpu.r[0], CLIMB_LINE));
    V60_I(0x0654FB, "SUB.H camera_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_B(0x0654FC, BP, L065507);
    // The climb speed follows the zoom: the camera's fixed-point position loses 1.75 times
    // section_zoom, and the step byte is three times the zoom shifted right by 11. With a zoom of
    // 0x2000, r1 becomes 0x1800 + 0x2000 = 0x3800 and the step 0x6000 >> 11 = 12. Below the limit
    // of 0x3000 the step is at most 17, so it fits its byte.
    V60_I(0x0654FD, "MOVZ.HW section_zoom, r0", cpu.r[0] = mox_read16(SECTION_ZOOM));
    V60_I(0x0654FE, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x0654FF, "MULU.W #3, r1", v60_mulu32_r(cpu.r[1], 3));
    V60_I(0x065500, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x065501, "SHL.W #-2, r1", v60_shl32_r(cpu.r[1], -2));
    V60_I(0x065502, "ADD.W r0, r1", v60_add32_r(cpu.r[1], cpu.r[0]));
    V60_I(0x065503, "SUB.W r1, camera_y_fixed", v60_sub32_m(CAMERA_Y_FIXED, cpu.r[1]));
    V60_I(0x065504, "MOV.H camera_y, depth_origin", v60_move16(DEPTH_ORIGIN, CAMERA_Y));
    V60_I(0x065505, "SHL.W #-11, r2", v60_shl32_r(cpu.r[2], -11));
    V60_I(0x065506, "MOV.B r2, section_zoom_step", mox_write8(SECTION_ZOOM_STEP, uint8_t(cpu.r[2])));
L065507:
    // A jump and not a call: the return in sub_065568 ends the controller for this frame, so the
    // section's end condition is not run on this path.
    V60_JMP(0x065507, sub_065568);
    // The following camera: the players' deepest position (r3), their
    // count (r2), one lagging (r4) or pushing (r5).
L065508:
    V60_I(0x065508, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x065509, BNE, L065556);
    // Bit 7 means a section state is steering the camera or the scene has ended. The following
    // camera must then keep its hands off, but the state's handler still has to run, hence the
    // jump to the end condition.
    V60_I(0x06550A, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_B(0x06550B, BNE, L065551);
    V60_I(0x06550C, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x06550D, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
    V60_I(0x06550E, "MOV.W #0, r2", cpu.r[2] = 0);
    V60_I(0x06550F, "MOV.W #0, r3", cpu.r[3] = 0);
    V60_I(0x065510, "MOV.W #0, r4", cpu.r[4] = 0);
    V60_I(0x065511, "MOV.W #0, r5", cpu.r[5] = 0);
L065512:
    V60_I(0x065512, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x065513, BP, L065523);
    V60_I(0x065514, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    // The depth compared is the sum of the two fields, as in the climb. r3 starts at 0 and keeps
    // the largest unsigned sum, which becomes the vertical target below.
    V60_I(0x065515, "MOVZ.HW 44[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH));
    V60_I(0x065516, "ADD.H 98[r20], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[20] + OBJ_GROUND)));
    V60_I(0x065517, "CMP.H r3, r0", v60_cmp16(cpu.r[0], cpu.r[3]));
    V60_B(0x065518, BNH, L06551A);
    V60_I(0x065519, "MOV.W r0, r3", cpu.r[3] = cpu.r[0]);
L06551A:
    // Two lines split the screen for the scroll: a player left of camera_x + 80 sets r4, one right
    // of camera_x + 160 sets r5. With camera_x at 1000, x = 1079 lags, 1080 to 1160 does neither,
    // and 1161 pushes. One player can lag while another pushes.
    V60_I(0x06551A, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x06551B, "ADD.H #80, r0", v60_add16_r(cpu.r[0], 80));
    V60_I(0x06551C, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x06551D, BNL, L06551F);
    V60_I(0x06551E, "MOV.W #1, r4", cpu.r[4] = 1);
L06551F:
    V60_I(0x06551F, "ADD.H #80, r0", v60_add16_r(cpu.r[0], 80));
    V60_I(0x065520, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x065521, BNH, L065523);
    V60_I(0x065522, "MOV.W #1, r5", cpu.r[5] = 1);
L065523:
    V60_I(0x065523, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x065524, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x065525, BNE, L065512);
    // The watch stops only the horizontal scroll; the vertical one still runs if a player is in
    // use. A nonzero state also skips the scroll, so the section's limit is looked at in state 0
    // alone.
    V60_I(0x065526, "TEST.B section_watch_active", v60_test8(mox_read8(SECTION_WATCH_ACTIVE)));
    V60_B(0x065527, BNE, L06553B);
    V60_I(0x065528, "TEST.B section_state", v60_test8(mox_read8(SECTION_STATE)));
    V60_B(0x065529, BNE, L06553D);
    // Horizontal: one pixel a frame up to the section's limit.
    V60_I(0x06552A, "MOVZ.HW camera_x, r6", cpu.r[6] = mox_read16(CAMERA_X));
    V60_I(0x06552B, "MOV.W section_list_pointer, r19", cpu.r[19] = mox_read32(SECTION_LIST_POINTER));
    // A camera already at the limit goes straight to the step below, where the overrun switches
    // the state, even if nobody pushes.
    V60_I(0x06552C, "CMP.H [r19], r6", v60_cmp16(cpu.r[6], mox_read16(cpu.r[19] + SECTION_LIMIT_X)));
    V60_B(0x06552D, BNL, L065534);
    // Bit 2 forces the scroll: it goes on without a pushing player and in spite of a lagging one.
    V60_I(0x06552E, "TEST1 #2, stage_event_flags", v60_test1(STAGE_EVENT_FLAGS, 2));
    V60_B(0x06552F, BNE, L065534);
    // Without that bit a lagging player outranks a pushing one, so the scroll needs r4 clear and
    // r5 set. A frame that does not scroll goes through the marker code instead.
    V60_I(0x065530, "TEST.W r4", v60_test32(cpu.r[4]));
    V60_B(0x065531, BNE, L065539);
    V60_I(0x065532, "TEST.W r5", v60_test32(cpu.r[5]));
    V60_B(0x065533, BE, L065539);
L065534:
    // The limit itself is a valid position. With a limit of 0x300, a camera at 0x2FF moves to
    // 0x300 and the state stays 0. On the next frame 0x301 is too far, so the step is taken back
    // and the section's own state is loaded. The end condition further down reads that state in
    // the same frame if a player is in use.
    V60_I(0x065534, "ADD.H #1, r6", v60_add16_r(cpu.r[6], 1));
    V60_I(0x065535, "CMP.H [r19], r6", v60_cmp16(cpu.r[6], mox_read16(cpu.r[19] + SECTION_LIMIT_X)));
    V60_B(0x065536, BNH, L06553A);
    V60_I(0x065537, "SUB.H #1, r6", v60_sub16_r(cpu.r[6], 1));
    V60_I(0x065538, "MOV.B 2[r19], section_state", v60_move8(SECTION_STATE, cpu.r[19] + SECTION_STATE_FIELD));
L065539:
    V60_CALL(0x065539, 0x06553A, sub_065568);
L06553A:
    // Has to be stored before the vertical part: the bounds there depend on camera_x, and r6 then
    // serves as the lower bound.
    V60_I(0x06553A, "MOV.H r6, camera_x", mox_write16(CAMERA_X, uint16_t(cpu.r[6])));
L06553B:
    // With no player in use r3 is still 0 and would be no target, so the frame ends through the
    // marker code.
    V60_I(0x06553B, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x06553C, BE, L065507);
    // Vertical: at most one pixel towards the deepest player, inside the
    // stage's bounds at camera_x.
L06553D:
    // The distance to the follow line is taken as a signed 16-bit number and cut to -1, 0 or 1. If
    // r3 is camera_y + 0x10B0, the difference is 4 and the camera moves down one pixel; at exactly
    // camera_y + 0x10AC it rests.
    V60_I(0x06553D, "MOV.W r3, r0", cpu.r[0] = cpu.r[3]);
    V60_I(0x06553E, "SUB.H camera_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x06553F, "SUB.H #0x10AC, r0", v60_sub16_r(cpu.r[0], FOLLOW_LINE));
    V60_I(0x065540, "CMP.H #-1, r0", v60_cmp16(cpu.r[0], 0xFFFF));
    V60_B(0x065541, BGE, L065544);
    V60_I(0x065542, "MOV.H #-1, r0", v60_set16(cpu.r[0], 0xFFFF));
    V60_BR(0x065543, L065547);
L065544:
    V60_I(0x065544, "CMP.H #1, r0", v60_cmp16(cpu.r[0], 1));
    V60_B(0x065545, BLE, L065547);
    V60_I(0x065546, "MOV.H #1, r0", v60_set16(cpu.r[0], 1));
L065547:
    V60_I(0x065547, "ADD.H camera_y, r0", v60_add16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x065548, "MOV.W r0, r8", cpu.r[8] = cpu.r[0]);
    // The wanted camera_y waits in r8 during the call. Afterwards r6 is used as the smallest and
    // r7 as the largest camera_y allowed, so a camera outside the bounds is moved to the nearer
    // one at once, not pixel by pixel.
    V60_CALL(0x065549, 0x06554A, sub_1346A8);
    V60_I(0x06554A, "CMP.H r6, r8", v60_cmp16(cpu.r[8], cpu.r[6]));
    V60_B(0x06554B, BNL, L06554D);
    V60_I(0x06554C, "MOV.W r6, r8", cpu.r[8] = cpu.r[6]);
L06554D:
    V60_I(0x06554D, "CMP.H r7, r8", v60_cmp16(cpu.r[8], cpu.r[7]));
    V60_B(0x06554E, BL, L065550);
    V60_I(0x06554F, "MOV.W r7, r8", cpu.r[8] = cpu.r[7]);
L065550:
    V60_I(0x065550, "MOV.H r8, camera_y", mox_write16(CAMERA_Y, uint16_t(cpu.r[8])));
    // The section's end condition.
L065551:
    // State 6 is jumped to directly, so the call to sub_065AC0 is left out while the timed end
    // runs.
    V60_I(0x065551, "CMP.B #6, section_state", v60_cmp8(mox_read8(SECTION_STATE), 6));
    V60_B(0x065552, BE, L065613);
    V60_CALL(0x065553, 0x065554, sub_065AC0);
    V60_I(0x065554, "MOVZ.BW section_state, r0", cpu.r[0] = mox_read8(SECTION_STATE));
    // The state is the index into the slots, and the count passed is one above SECTION_STATES
    // because state 8, whose code follows the table, is reached by the same jump.
    V60_JMP_AT(0x065555, v60_slot(0x065555, SECTION_SLOTS, cpu.r[0], SECTION_STATES + 1));
L065556:
    V60_RET(0x065556);
    // ---- the section states' handlers
L065573:
    V60_RET(0x065573);
    // State 1, the stage exit: once the enemies are cleared and no event runs,
    // the next step at once when its scene is 3 or 4 or on steps 8 and 9; on
    // stages 9 and 11 the players first walk out; then the fade.
L065574:
    V60_I(0x065574, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x065575, BNE, L065660);
    // Only the sign matters here: bit 7 of the event flags holds the exit back, while the lower
    // bits do not.
    V60_I(0x065576, "TEST.B stage_event_flags", v60_test8(mox_read8(STAGE_EVENT_FLAGS)));
    V60_B(0x065577, BN, L065660);
    // The entry at section_list_pointer holds the limit as a word at offset 0, the state to load
    // at offset 2 and the next step at offset 3. The next step is used here only to look up its
    // scene; it is stored at L065659, without the fade if one of the four tests below matches.
    V60_I(0x065578, "MOV.W section_list_pointer, r19", cpu.r[19] = mox_read32(SECTION_LIST_POINTER));
    V60_I(0x065579, "MOVZ.BW 3[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + SECTION_NEXT_STEP));
    V60_I(0x06557A, "CMP.B #3, 0x10269A[r0]", v60_cmp8(mox_read8(STEP_SCENE_TABLE + cpu.r[0]), 3));
    V60_B(0x06557B, BE, L065659);
    V60_I(0x06557C, "CMP.B #4, 0x10269A[r0]", v60_cmp8(mox_read8(STEP_SCENE_TABLE + cpu.r[0]), 4));
    V60_B(0x06557D, BE, L065659);
    V60_I(0x06557E, "CMP.B #8, sequence_step", v60_cmp8(mox_read8(SEQUENCE_STEP), 8));
    V60_B(0x06557F, BE, L065659);
    V60_I(0x065580, "CMP.B #9, sequence_step", v60_cmp8(mox_read8(SEQUENCE_STEP), 9));
    V60_B(0x065581, BE, L065659);
    V60_I(0x065582, "CMP.B #9, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 9));
    V60_B(0x065583, BE, L065588);
    V60_I(0x065584, "CMP.B #11, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 11));
    V60_B(0x065585, BNE, L06564C);
    V60_I(0x065586, "MOV.W #0x1080, r3", cpu.r[3] = WALK_OUT_DEPTH_11);
    V60_BR(0x065587, L065589);
L065588:
    V60_I(0x065588, "MOV.W #0x10C0, r3", cpu.r[3] = WALK_OUT_DEPTH_9);
L065589:
    // From the next frame on bit 7 keeps the following camera still, so the walk-out is measured
    // against a fixed camera_x. The write repeats each frame until the players have arrived.
    V60_I(0x065589, "OR.B #0x80, game_flags", v60_or8_m(GAME_FLAGS, 0x80));
    V60_I(0x06558A, "MOV.B #6, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 6));
    V60_I(0x06558B, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x06558C, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
L06558D:
    V60_I(0x06558D, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x06558E, BP, L06559A);
    // A player in use passes only with a state byte of 0 or 1, a depth not beyond r3, and x from
    // camera_x + 136 to camera_x + 184, both included. The first one that fails ends the frame.
    // Records not in use are passed over, so with no player at all the fade starts at once.
    V60_I(0x06558F, "CMP.B #1, 61[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_STATE), 1));
    V60_B(0x065590, BH, L065660);
    V60_I(0x065591, "CMP.H r3, 44[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH), cpu.r[3]));
    V60_B(0x065592, BH, L065660);
    V60_I(0x065593, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x065594, "ADD.H #136, r0", v60_add16_r(cpu.r[0], 136));
    V60_I(0x065595, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x065596, BL, L065660);
    V60_I(0x065597, "ADD.H #48, r0", v60_add16_r(cpu.r[0], 48));
    V60_I(0x065598, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x065599, BH, L065660);
L06559A:
    V60_I(0x06559A, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x06559B, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x06559C, BNE, L06558D);
    V60_BR(0x06559D, L06564C);
    // State 2, the crossroads: a player at the door or past the right edge
    // takes that exit, unless this step's marker_param byte (r11) says it
    // was taken (bit 0 the right exit, bit 1 the door; both: both offered).
L06559E:
    V60_I(0x06559E, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x06559F, BNE, L065660);
    V60_CALL(0x0655A0, 0x0655A1, sub_065568);
    // Step 8 has its own marker byte, MARKER_PARAM; other steps share the one after it. State 4
    // makes the same choice on arrival, and the two must agree or the taken exit would be noted in
    // the wrong byte.
    V60_I(0x0655A1, "MOV.W #0x20ACA9, r11", cpu.r[11] = MARKER_PARAM + 1);
    V60_I(0x0655A2, "CMP.B #8, sequence_step", v60_cmp8(mox_read8(SEQUENCE_STEP), 8));
    V60_B(0x0655A3, BNE, L0655A5);
    V60_I(0x0655A4, "MOV.W #0x20ACA8, r11", cpu.r[11] = MARKER_PARAM);
L0655A5:
    V60_I(0x0655A5, "MOVZ.BW [r11], r3", cpu.r[3] = mox_read8(cpu.r[11]));
    V60_I(0x0655A6, "AND.W #3, r3", v60_and32_r(cpu.r[3], 3));
    V60_I(0x0655A7, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x0655A8, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
L0655A9:
    V60_I(0x0655A9, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x0655AA, BP, L0655D0);
    // With only the door taken (r3 = 2) the door test is skipped and just the right edge counts.
    // With only the right exit taken (r3 = 1) a player beyond camera_x + 192 is passed over.
    // Values 0 and 3 leave both open.
    V60_I(0x0655AB, "CMP.W #2, r3", v60_cmp32(cpu.r[3], 2));
    V60_B(0x0655AC, BE, L0655B6);
    V60_I(0x0655AD, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x0655AE, "ADD.H #128, r0", v60_add16_r(cpu.r[0], 128));
    // With camera_x at 1000, x up to 1128 chooses nothing, 1129 to 1192 is in front of the door,
    // and above 1192 only x past 1264 takes the right exit. The first player record to meet an
    // exit decides for the whole group.
    V60_I(0x0655AF, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x0655B0, BNH, L0655D0);
    V60_I(0x0655B1, "ADD.H #64, r0", v60_add16_r(cpu.r[0], 64));
    V60_I(0x0655B2, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x0655B3, BNH, L0655C1);
    V60_I(0x0655B4, "CMP.W #1, r3", v60_cmp32(cpu.r[3], 1));
    V60_B(0x0655B5, BE, L0655D0);
L0655B6:
    V60_I(0x0655B6, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x0655B7, "ADD.H #264, r0", v60_add16_r(cpu.r[0], 264));
    V60_I(0x0655B8, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x0655B9, BNH, L0655D0);
    V60_I(0x0655BA, "OR.B #0x80, game_flags", v60_or8_m(GAME_FLAGS, 0x80));
    V60_I(0x0655BB, "MOV.B #4, section_state", mox_write8(SECTION_STATE, 4));
    V60_I(0x0655BC, "MOV.B #2, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 2));
    // The target is fixed once, 224 pixels on. State 4 moves two pixels a frame and stops only on
    // an exact match, so this distance has to be even; here it takes 112 scrolling frames. The
    // handler is entered in the same frame.
    V60_I(0x0655BD, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x0655BE, "ADD.H #224, r0", v60_add16_r(cpu.r[0], 224));
    V60_I(0x0655BF, "MOV.H r0, camera_target_x", mox_write16(CAMERA_TARGET_X, uint16_t(cpu.r[0])));
    V60_BR(0x0655C0, L0655F0);
L0655C1:
    // The door also needs the depth to be above camera_y + 144 and at most camera_y + 160, a strip
    // of 16 pixels.
    V60_I(0x0655C1, "MOVZ.HW camera_y, r0", cpu.r[0] = mox_read16(CAMERA_Y));
    V60_I(0x0655C2, "ADD.H #144, r0", v60_add16_r(cpu.r[0], 144));
    V60_I(0x0655C3, "CMP.H r0, 44[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH), cpu.r[0]));
    V60_B(0x0655C4, BNH, L0655D0);
    V60_I(0x0655C5, "ADD.H #16, r0", v60_add16_r(cpu.r[0], 16));
    V60_I(0x0655C6, "CMP.H r0, 44[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH), cpu.r[0]));
    V60_B(0x0655C7, BH, L0655D0);
    // The door is noted as taken right away, while the right exit is noted only when state 4
    // reaches its target.
    V60_I(0x0655C8, "OR.B #2, [r11]", v60_or8_m(cpu.r[11], 2));
    V60_I(0x0655C9, "OR.B #0xA0, game_flags", v60_or8_m(GAME_FLAGS, 0xA0));
    V60_I(0x0655CA, "MOV.B #3, section_state", mox_write8(SECTION_STATE, 3));
    V60_I(0x0655CB, "MOV.B #1, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 1));
    // The target lies 64 pixels higher, which state 3 covers in 64 frames of one pixel, provided
    // the players keep their places.
    V60_I(0x0655CC, "MOVZ.HW camera_y, r0", cpu.r[0] = mox_read16(CAMERA_Y));
    V60_I(0x0655CD, "SUB.H #64, r0", v60_sub16_r(cpu.r[0], 64));
    V60_I(0x0655CE, "MOV.H r0, camera_target_y", mox_write16(CAMERA_TARGET_Y, uint16_t(cpu.r[0])));
    V60_BR(0x0655CF, L0655D4);
L0655D0:
    V60_I(0x0655D0, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x0655D1, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x0655D2, BNE, L0655A9);
    V60_BR(0x0655D3, L065660);
    // State 3, the door: once the players stand in front of it the camera
    // scrolls up to camera_target_y; there the game goes on at the section's
    // next step in free scrolling.
L0655D4:
    V60_I(0x0655D4, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x0655D5, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
L0655D6:
    V60_I(0x0655D6, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x0655D7, BP, L0655E0);
    // The places are tested again on every frame, also during the scroll: a player with a state
    // byte above 1, a depth beyond 0x10C0 or an x left of camera_x + 140 halts the camera until
    // that is over.
    V60_I(0x0655D8, "CMP.B #1, 61[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_STATE), 1));
    V60_B(0x0655D9, BH, L065660);
    V60_I(0x0655DA, "CMP.H #0x10C0, 44[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH), DOOR_DEPTH));
    V60_B(0x0655DB, BH, L065660);
    V60_I(0x0655DC, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x0655DD, "ADD.H #140, r0", v60_add16_r(cpu.r[0], 140));
    V60_I(0x0655DE, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x0655DF, BL, L065660);
L0655E0:
    V60_I(0x0655E0, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x0655E1, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x0655E2, BNE, L0655D6);
    V60_I(0x0655E3, "CMP.H camera_target_y, camera_y", v60_cmp16_mm(CAMERA_Y, CAMERA_TARGET_Y));
    V60_B(0x0655E4, BE, L0655E7);
    V60_I(0x0655E5, "SUB.H #1, camera_y", v60_sub16_m(CAMERA_Y, 1));
    V60_BR(0x0655E6, L065660);
L0655E7:
    // Here scene_index becomes 0, where the common end at L06565B hands over the ending state. Bit
    // 7 of game_flags, set at the crossroads, is left set, so the following camera does not resume
    // through this code.
    V60_I(0x0655E7, "MOV.B #0, section_state", mox_write8(SECTION_STATE, 0));
    V60_I(0x0655E8, "MOV.B #0, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 0));
    V60_I(0x0655E9, "MOV.H camera_x, camera_target_x", v60_move16(CAMERA_TARGET_X, CAMERA_X));
    V60_I(0x0655EA, "MOV.H camera_y, camera_target_y", v60_move16(CAMERA_TARGET_Y, CAMERA_Y));
    V60_I(0x0655EB, "MOV.B #0, scene_index", mox_write8(SCENE_INDEX, 0));
    V60_I(0x0655EC, "MOV.W section_list_pointer, r19", cpu.r[19] = mox_read32(SECTION_LIST_POINTER));
    V60_I(0x0655ED, "MOV.B 3[r19], sequence_step", v60_move8(SEQUENCE_STEP, cpu.r[19] + SECTION_NEXT_STEP));
    V60_I(0x0655EE, "OR.B #0x10, game_flags", v60_or8_m(GAME_FLAGS, 0x10));
    V60_BR(0x0655EF, L065660);
    // State 4, the right exit: once the players have caught up the camera
    // scrolls right to camera_target_x; there the section list moves on to
    // the exit's and free scrolling resumes.
L0655F0:
    V60_I(0x0655F0, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x0655F1, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
L0655F2:
    V60_I(0x0655F2, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x0655F3, BP, L0655FA);
    V60_I(0x0655F4, "CMP.B #1, 61[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_STATE), 1));
    V60_B(0x0655F5, BH, L065660);
    // The line is measured from the target and not from the moving camera, so it stays put during
    // the scroll. It lies 48 pixels inside the left edge of the final picture.
    V60_I(0x0655F6, "MOVZ.HW camera_target_x, r0", cpu.r[0] = mox_read16(CAMERA_TARGET_X));
    V60_I(0x0655F7, "ADD.H #48, r0", v60_add16_r(cpu.r[0], 48));
    V60_I(0x0655F8, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x0655F9, BL, L065660);
L0655FA:
    V60_I(0x0655FA, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x0655FB, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x0655FC, BNE, L0655F2);
    V60_I(0x0655FD, "CMP.H camera_target_x, camera_x", v60_cmp16_mm(CAMERA_X, CAMERA_TARGET_X));
    V60_B(0x0655FE, BE, L065601);
    V60_I(0x0655FF, "ADD.H #2, camera_x", v60_add16_m(CAMERA_X, 2));
    V60_BR(0x065600, L065660);
L065601:
    V60_I(0x065601, "MOV.W #0x20ACA9, r11", cpu.r[11] = MARKER_PARAM + 1);
    // The two section entries are four bytes apart, the size of one entry. The pointer has to
    // change before state 0 resumes; with the old entry the camera would already be at or past its
    // limit and load the crossroads state again.
    V60_I(0x065602, "MOV.W #0x066B72, r0", cpu.r[0] = SECTION_EXIT);
    V60_I(0x065603, "CMP.B #8, sequence_step", v60_cmp8(mox_read8(SEQUENCE_STEP), 8));
    V60_B(0x065604, BNE, L065607);
    V60_I(0x065605, "MOV.W #0x20ACA8, r11", cpu.r[11] = MARKER_PARAM);
    V60_I(0x065606, "MOV.W #0x066B76, r0", cpu.r[0] = SECTION_EXIT_STEP8);
L065607:
    V60_I(0x065607, "OR.B #1, [r11]", v60_or8_m(cpu.r[11], 1));
    V60_I(0x065608, "MOV.W r0, section_list_pointer", mox_write32(SECTION_LIST_POINTER, cpu.r[0]));
    V60_I(0x065609, "MOV.B #0, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 0));
    V60_I(0x06560A, "MOV.B #0, section_state", mox_write8(SECTION_STATE, 0));
    // Gives the camera back to the following code. sequence_step is not touched: the right exit
    // continues in the same step.
    V60_I(0x06560B, "AND.B #0x7F, game_flags", v60_and8_m(GAME_FLAGS, 0x7F));
    V60_BR(0x06560C, L065660);
    // State 5, the climb's end (section_zoom has reached 0x3000): the next
    // step once the enemies are cleared and no event runs.
L06560D:
    V60_I(0x06560D, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x06560E, BNE, L065660);
    V60_I(0x06560F, "TEST.B stage_event_flags", v60_test8(mox_read8(STAGE_EVENT_FLAGS)));
    V60_B(0x065610, BN, L065660);
    // The step is counted up here and not read from the section entry, which is why the jump goes
    // past L065659; going through it would overwrite the new value.
    V60_I(0x065611, "ADD.B #1, sequence_step", v60_add8_m(SEQUENCE_STEP, 1));
    V60_BR(0x065612, L06565B);
    // State 6, the timed end: 180 frames once the enemies are cleared, then
    // the fade.
L065613:
    V60_I(0x065613, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x065614, BNE, L065660);
    // The count pauses while enemies are about and does not start over. The 180th counted frame
    // reaches the fade code. Later frames count on and pass the test again, which the fade code
    // needs, as it has to be called until the fade is over.
    V60_I(0x065615, "ADD.H #1, 0x20AC96", v60_add16_m(SCENE_COUNTER, 1));
    V60_I(0x065616, "CMP.H #180, 0x20AC96", v60_cmp16(mox_read16(SCENE_COUNTER), TIMED_END_FRAMES));
    V60_B(0x065617, BL, L065660);
    V60_BR(0x065618, L06564C);
    // State 7, the camera to its target: the players walk into place first,
    // then the camera scrolls right and waits five frames there.
L065619:
    V60_I(0x065619, "OR.B #0x80, game_flags", v60_or8_m(GAME_FLAGS, 0x80));
    // Set back to 0 on every frame, so modes 4 and 5 below last only as long as a player is out of
    // place.
    V60_I(0x06561A, "MOV.B #0, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 0));
    V60_I(0x06561B, "TEST.B players_in_place", v60_test8(mox_read8(PLAYERS_IN_PLACE)));
    V60_B(0x06561C, BNE, L065634);
    V60_I(0x06561D, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x06561E, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
    V60_I(0x06561F, "MOV.W #0, r2", cpu.r[2] = 0);
L065620:
    V60_I(0x065620, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x065621, BP, L06562B);
    V60_I(0x065622, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_I(0x065623, "CMP.B #1, 61[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_STATE), 1));
    V60_B(0x065624, BH, L065632);
    V60_I(0x065625, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x065626, "ADD.H #272, r0", v60_add16_r(cpu.r[0], 272));
    V60_I(0x065627, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x065628, BL, L065632);
    V60_I(0x065629, "CMP.H #0x10F0, 44[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH), PLACE_DEPTH));
    V60_B(0x06562A, BL, L065632);
L06562B:
    V60_I(0x06562B, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x06562C, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x06562D, BNE, L065620);
    // An empty loop would look like success. With no player in use the flag stays 0 and the state
    // waits.
    V60_I(0x06562E, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x06562F, BE, L065660);
    // The scroll starts on the next frame. From then on this flag is tested and not the places, so
    // a player who moves away no longer stops the camera, unlike in states 3 and 4.
    V60_I(0x065630, "MOV.B #1, players_in_place", mox_write8(PLAYERS_IN_PLACE, 1));
    V60_BR(0x065631, L065660);
L065632:
    V60_I(0x065632, "MOV.B #4, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 4));
    V60_BR(0x065633, L065660);
L065634:
    // Two pixels a frame with an exact match, so camera_target_x must be ahead of the camera by an
    // even distance or the scroll would pass it.
    V60_I(0x065634, "CMP.H camera_target_x, camera_x", v60_cmp16_mm(CAMERA_X, CAMERA_TARGET_X));
    V60_B(0x065635, BE, L065645);
    V60_I(0x065636, "ADD.H #2, camera_x", v60_add16_m(CAMERA_X, 2));
    V60_I(0x065637, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x065638, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
    V60_I(0x065639, "MOVZ.HW camera_target_x, r0", cpu.r[0] = mox_read16(CAMERA_TARGET_X));
    V60_I(0x06563A, "ADD.H #48, r0", v60_add16_r(cpu.r[0], 48));
L06563B:
    V60_I(0x06563B, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x06563C, BP, L065641);
    // The camera has already moved for this frame. A player left of target + 48 only switches the
    // actors to mode 5 and does not hold the scroll back.
    V60_I(0x06563D, "CMP.H r0, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), cpu.r[0]));
    V60_B(0x06563E, BNL, L065641);
    V60_I(0x06563F, "MOV.B #5, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 5));
    V60_BR(0x065640, L065660);
L065641:
    V60_I(0x065641, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x065642, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x065643, BNE, L06563B);
    V60_BR(0x065644, L065660);
L065645:
    // Counted as a byte but cleared as a word, because state 6 uses the same address as a 16-bit
    // counter and needs it to start from 0. The first wait frame counts 1, and the fifth gives the
    // camera back.
    V60_I(0x065645, "ADD.B #1, scene_counter", v60_add8_m(SCENE_COUNTER, 1));
    V60_I(0x065646, "CMP.B #5, scene_counter", v60_cmp8(mox_read8(SCENE_COUNTER), TARGET_WAIT_FRAMES));
    V60_B(0x065647, BL, L065660);
    V60_I(0x065648, "MOV.H #0, 0x20AC96", mox_write16(SCENE_COUNTER, 0));
    V60_I(0x065649, "MOV.B #0, section_state", mox_write8(SECTION_STATE, 0));
    V60_I(0x06564A, "AND.B #0x7F, game_flags", v60_and8_m(GAME_FLAGS, 0x7F));
    V60_BR(0x06564B, L065660);
    // The section's end: bit 5 and the music's fade-out with the picture's,
    // then, once that fade is over, the picture off.
L06564C:
    // SET1 tests the old value of the bit as it sets it, so the requests below go out once. Later
    // frames find the bit set and wait at L065651. The jump to sub_101BCF ends the controller for
    // this frame.
    V60_I(0x06564C, "SET1 #5, game_flags", v60_set1(GAME_FLAGS, 5));
    V60_B(0x06564D, BNE, L065651);
    V60_I(0x06564E, "MOV.B #0x80, music_request", mox_write8(MUSIC_REQUEST, 0x80));
    V60_I(0x06564F, "MOV.B #1, music_fade_step", mox_write8(MUSIC_FADE_STEP, 1));
    V60_JMP(0x065650, sub_101BCF);
L065651:
    // A negative kind goes straight on to switching the picture off, and any other nonzero kind
    // keeps waiting. With kind 0 the code also waits while bit 3 of the frame requests is set.
    V60_I(0x065651, "TEST.B transition_kind", v60_test8(mox_read8(TRANSITION_KIND)));
    V60_B(0x065652, BN, L065656);
    V60_B(0x065653, BNE, L065660);
    V60_I(0x065654, "TEST1 #3, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 3));
    V60_B(0x065655, BNE, L065660);
L065656:
    V60_I(0x065656, "MOV.B 0xC0001C, r0", v60_set8(cpu.r[0], mox_read8(IO_CONTROL)));
    // The mask 0xFD clears bit 1 and keeps the others. The result goes to the shadow byte, not
    // back to the port it was read from.
    V60_I(0x065657, "AND.B #0xFD, r0", v60_and8_r(cpu.r[0], 0xFD));
    V60_I(0x065658, "MOV.B r0, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[0])));
    // The section's next step, then the scene's end: the camera as the next
    // scene's target, the ending state as its scene_index.
L065659:
    // Reached after the fade, or straight from state 1 when the next scene follows without one;
    // the picture is then left on.
    V60_I(0x065659, "MOV.W section_list_pointer, r19", cpu.r[19] = mox_read32(SECTION_LIST_POINTER));
    V60_I(0x06565A, "MOV.B 3[r19], sequence_step", v60_move8(SEQUENCE_STEP, cpu.r[19] + SECTION_NEXT_STEP));
L06565B:
    V60_I(0x06565B, "MOV.H camera_x, camera_target_x", v60_move16(CAMERA_TARGET_X, CAMERA_X));
    V60_I(0x06565C, "MOV.H camera_y, camera_target_y", v60_move16(CAMERA_TARGET_Y, CAMERA_Y));
    // The state has to be copied before it is cleared, as scene_index tells how the section ended:
    // 1 after the stage exit, 5 after the climb. With state 0 and bit 7 set, later frames skip the
    // camera and return from state 0's slot, so this end is not run twice.
    V60_I(0x06565D, "MOV.B section_state, scene_index", v60_move8(SCENE_INDEX, SECTION_STATE));
    V60_I(0x06565E, "MOV.B #0, section_state", mox_write8(SECTION_STATE, 0));
    V60_I(0x06565F, "OR.B #0x90, game_flags", v60_or8_m(GAME_FLAGS, 0x90));
L065660:
    V60_RET(0x065660);
    // State 8, the left exit (the code right after the branch table): the
    // fade once the enemies are cleared and the players stand left of 4040.
L0656C3:
    V60_I(0x0656C3, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x0656C4, BNE, L065660);
    V60_I(0x0656C5, "TEST.B stage_event_flags", v60_test8(mox_read8(STAGE_EVENT_FLAGS)));
    V60_B(0x0656C6, BN, L065660);
    V60_I(0x0656C7, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(0x0656C8, "MOV.W #4, r1", cpu.r[1] = PLAYER_RECORDS_SCANNED);
L0656C9:
    V60_I(0x0656C9, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x0656CA, BP, L0656CF);
    V60_I(0x0656CB, "CMP.B #1, 61[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_STATE), 1));
    V60_B(0x0656CC, BH, L065660);
    // The line is a fixed stage position, not one relative to the camera. A player in use at x =
    // 4039 passes and one at 4040 still holds the fade back, as does a state byte above 1.
    V60_I(0x0656CD, "CMP.H #0xFC8, 42[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SAVED_X), LEFT_EXIT_X));
    V60_B(0x0656CE, BNL, L065660);
L0656CF:
    V60_I(0x0656CF, "ADD.W #320, r20", v60_add32_r(cpu.r[20], PLAYER_RECORD_STEP));
    V60_I(0x0656D0, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x0656D1, BNE, L0656C9);
    V60_BR(0x0656D2, L06564C);

}

}  // namespace

// The camera and section controller, once a frame.
V60_ENTRY(sub_0654E0) { section_code(0x0654E0); }

// Marker arming: the marker's 64 frames are due again while no screen-wide
// attack, alternate mode or enemy is about; otherwise its time is over.
// Changes r0.
V60_ENTRY(sub_065568) {
    // An attack, the alternate mode or an enemy does more than block the arming: the branch to
    // L065573 also cuts a running timer short.
    V60_I(0x065568, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x065569, BNE, L065573);
    V60_I(0x06556A, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x06556B, BNE, L065573);
    V60_I(0x06556C, "MOVZ.BW enemy_count, r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    // Only the low four bits count here, while the section states test the whole byte. A value of
    // 0x10 would let the marker be armed but still hold back the stage exit.
    V60_I(0x06556D, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x06556E, BNE, L065573);
    // A timer already running is left as it is, so calling this on every frame does not stretch
    // the marker's time; it starts anew only from 0.
    V60_I(0x06556F, "TEST.B marker_timer", v60_test8(mox_read8(MARKER_TIMER)));
    V60_B(0x065570, BNE, L065572);
    V60_I(0x065571, "MOV.B #64, marker_timer", mox_write8(MARKER_TIMER, MARKER_FRAMES));
L065572:
    V60_RET(0x065572);
L065573:
    V60_I(0x065573, "MOV.B #0, marker_timer", mox_write8(MARKER_TIMER, 0));
    V60_RET(0x065574);

}

// Section state 0: free scrolling.
V60_ENTRY(sub_0656AB) { section_code(0x0656AB); }
// Section state 1: the stage exit.
V60_ENTRY(sub_0656AE) { section_code(0x0656AE); }
// Section state 2: the crossroads.
V60_ENTRY(sub_0656B1) { section_code(0x0656B1); }
// Section state 3: the door.
V60_ENTRY(sub_0656B4) { section_code(0x0656B4); }
// Section state 4: the right exit.
V60_ENTRY(sub_0656B7) { section_code(0x0656B7); }
// Section state 5: the climb's end.
V60_ENTRY(sub_0656BA) { section_code(0x0656BA); }
// Section state 6: the timed end.
V60_ENTRY(sub_0656BD) { section_code(0x0656BD); }
// Section state 7: the camera to its target.
V60_ENTRY(sub_0656C0) { section_code(0x0656C0); }
// Section state 8: the left exit.
V60_ENTRY(sub_0656C3) { section_code(0x0656C3); }
