// Stage 3's lifting event: the event object that rises out of the ground in
// the middle of the screen, stretching, while its edge-line marker sets the
// V-shaped line along which the object engine's entrance handling captures
// the players; out of sight it holds them, comes back down, hovers while
// the camera moves on (reacting to a player's first button), and at the end
// position plays its last animation, releases them and flies off upward.
#include "game/objects/objects.h"
#include "game/scenes/event_scripts.h"
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace game;
using namespace stage;

V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_130C6E);  // height motion
V60_EXTERN(sub_133017);  // display registration without the clip
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133797);  // palette slot released
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133DEC);  // simple animation step
V60_EXTERN(sub_06BCDE);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The event object's end: flags 0, its palette slot released. Two
// instructions from pc; the marker's end branches here too.
void event_end(uint32_t pc) {
    V60_I(pc, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 1, sub_133797);
}

// A sound code into the queue. Two instructions from pc.
[[nodiscard]] bool sound(uint32_t pc, uint32_t code) {
    V60_I(pc, "MOV.W #code, r0", cpu.r[0] = code);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    return true;
}

// The end position: the 32-bit value at camera_x (its fraction half that of
// camera_y_fixed) is 0x1FFF. Two instructions from pc; true at the end.
bool at_end_position(uint32_t pc) {
    V60_I(pc, "CMP.W #0x1FFF, camera_x", v60_cmp32(mox_read32(CAMERA_X), LIFT_END_CAMERA));
    V60_I(pc + 1, "BE enter_leave", {});
    return v60_e();
}

// x = camera_x + 160, the middle of the screen. Three instructions from pc.
void to_screen_middle(uint32_t pc) {
    V60_I(pc, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(pc + 1, "ADD.H #160, r0", v60_add16_r(cpu.r[0], LIFT_SCREEN_MIDDLE));
    V60_I(pc + 2, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
}

// The scale bytes one step on: +28 grows, +29 shrinks. Two instructions from
// pc.
void stretch(uint32_t pc) {
    V60_I(pc, "ADD.B #1, 28[r20]", v60_add8_m(own(OBJ_ZOOM), 1));
    V60_I(pc + 1, "SUB.B #1, 29[r20]", v60_sub8_m(own(OBJ_ZOOM + 1), 1));
}

// The marker's screen position as the edge line's apex. Two instructions
// from pc.
void edge_line_apex(uint32_t pc) {
    V60_I(pc, "MOV.H 14[r20], edge_line_x", v60_move16(EDGE_LINE_X, own(OBJ_SCREEN_X)));
    V60_I(pc + 1, "MOV.H 12[r20], edge_line_base", v60_move16(objects::EDGE_LINE_BASE, own(OBJ_SCREEN_Y)));
}

// The event object's code from `entry`: the handler or a slot of its state
// table (its branch, then the state's code).
void lift_code(uint32_t entry) {
    switch (entry) {
    case 0x06B9E4: break;
    case 0x06BA01: V60_I(0x06BA01, "BR 06BA1C", {}); goto L06BA1C;
    case 0x06BA04: V60_I(0x06BA04, "BR 06BA27", {}); goto L06BA27;
    case 0x06BA07: V60_I(0x06BA07, "BR 06BA2D", {}); goto L06BA2D;
    case 0x06BA0A: V60_I(0x06BA0A, "BR 06BA32", {}); goto L06BA32;
    case 0x06BA0D: V60_I(0x06BA0D, "BR 06BA3C", {}); goto L06BA3C;
    case 0x06BA10: V60_I(0x06BA10, "BR 06BA48", {}); goto L06BA48;
    case 0x06BA13: V60_I(0x06BA13, "BR 06BA5E", {}); goto L06BA5E;
    case 0x06BA16: V60_I(0x06BA16, "BR 06BA6F", {}); goto L06BA6F;
    case 0x06BA19: V60_I(0x06BA19, "BR 06BC35", {}); goto L06BC35;
    default: return;
    }
    V60_I(0x06B9E4, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x06B9E5, BE, L06B9E7);
    V60_JMP(0x06B9E6, sub_133065);
L06B9E7:
    V60_I(0x06B9E7, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x06B9E8, BE, L06B9EA);
    V60_RET(0x06B9E9);
L06B9EA:
    V60_I(0x06B9EA, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    // State 9's slot would be the first instruction after the table: state
    // 0's code.
    if (cpu.r[0] == LIFT_STATES) {
        V60_I(0x06B9EB, "JMP 0x06BA01[r0 x 3]", {});
        goto L06BA1C;
    }
    V60_JMP_AT(0x06B9EB, v60_slot(0x06B9EB, LIFT_SLOTS, cpu.r[0], LIFT_STATES));

L06BA1C:
    // State 0: rising, the scale bytes stretched on three frames of four.
    V60_I(0x06BA1C, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_I(0x06BA1D, "CMP.B #32, 57[r20]", v60_cmp8_m(own(OBJ_COUNTER), LIFT_STRETCH_FROM));
    V60_B(0x06BA1E, BE, L06BA25);
    V60_I(0x06BA1F, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(OBJ_COUNTER)));
    V60_I(0x06BA20, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_B(0x06BA21, BE, L06BA88);
    stretch(0x06BA22);
    V60_BR(0x06BA24, L06BA88);
L06BA25:
    V60_I(0x06BA25, "MOV.H #0xF880, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LIFT_FAST_RISE));
    V60_I(0x06BA26, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
L06BA27:
    // State 1: faster, stretched every frame.
    V60_I(0x06BA27, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x06BA28, BE, L06BA2C);
    stretch(0x06BA29);
    V60_BR(0x06BA2B, L06BA88);
L06BA2C:
    V60_I(0x06BA2C, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
L06BA2D:
    // State 2: on up to the top, then out of sight, the captured held.
    V60_I(0x06BA2D, "CMP.H #0x0F40, 40[r20]", v60_cmp16(mox_read16(own(OBJ_HEIGHT_INT)), LIFT_TOP));
    V60_B(0x06BA2E, BGT, L06BA88);
    V60_I(0x06BA2F, "MOV.B #3, 61[r20]", mox_write8(own(OBJ_STATE), 3));
    V60_I(0x06BA30, "MOV.B #20, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), LIFT_OUT_FRAMES));
    V60_I(0x06BA31, "MOV.B #1, edge_line_mode", mox_write8(objects::EDGE_LINE_MODE, 1));
L06BA32:
    // State 3: out of sight, neither moved nor shown.
    V60_I(0x06BA32, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x06BA33, BE, L06BA35);
    V60_RET(0x06BA34);
L06BA35:
    V60_I(0x06BA35, "MOV.B #0, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 0));
    V60_I(0x06BA36, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06BA37, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06BA38, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), 4));
    V60_I(0x06BA39, "MOV.H #0x0F40, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), LIFT_TOP));
    V60_I(0x06BA3A, "MOV.H #1024, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LIFT_DESCENT));
    V60_I(0x06BA3B, "MOV.W #0x06BD48, 52[r20]", mox_write32(own(OBJ_ANIM), LIFT_HOVER_ANIM));
L06BA3C:
    // State 4: down, slowing, to the hover height; from there on the hover
    // at the middle of the screen, the stage event over.
    V60_I(0x06BA3C, "CMP.H #0x0F70, 40[r20]", v60_cmp16(mox_read16(own(OBJ_HEIGHT_INT)), LIFT_HOVER_HEIGHT));
    V60_B(0x06BA3D, BGE, L06BA40);
    V60_I(0x06BA3E, "SUB.H #32, 82[r20]", v60_sub16_m(own(OBJ_VEL_HEIGHT), LIFT_SINK));
    V60_BR(0x06BA3F, L06BA88);
L06BA40:
    V60_I(0x06BA40, "CLR1 #7, stage_event_flags", v60_clr1(scenes::STAGE_EVENT_FLAGS, 7));
    to_screen_middle(0x06BA41);
    V60_I(0x06BA44, "MOV.H 32[r20], 42[r20]", v60_move16(own(OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x06BA45, "MOV.H 36[r20], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x06BA46, "MOV.H 40[r20], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_I(0x06BA47, "MOV.H #32, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LIFT_SINK));
L06BA48:
    // State 5: the end position starts the leave; a first button pressed by
    // a player in play starts the reaction.
    if (at_end_position(0x06BA48)) goto L06BA67;
    V60_I(0x06BA4A, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x06BA4B, "MOV.W #0x20AC04, r1", cpu.r[1] = PLAYER_ACTIVE);
    V60_I(0x06BA4C, "MOV.W #0x20B400, r2", cpu.r[2] = PLAYER_RECORDS);
    V60_I(0x06BA4D, "MOV.W #4, r3", cpu.r[3] = LIFT_PLAYERS);
L06BA4E:
    V60_I(0x06BA4E, "MOVZ.BW [r1+], r4", cpu.r[4] = mox_read8(v60_post(1, 1)));
    V60_I(0x06BA4F, "TEST1 #6, r4", v60_test1_r(cpu.r[4], 6));
    V60_B(0x06BA50, BE, L06BA53);
    V60_I(0x06BA51, "MOV.W 4[r2], r5", cpu.r[5] = mox_read32(cpu.r[2] + PR_CONTROLS));
    V60_I(0x06BA52, "OR.B 16[r5], r0", v60_or8_r(cpu.r[0], mox_read8(cpu.r[5] + scenes::CONTROLS_PRESSED_LANE)));
L06BA53:
    V60_I(0x06BA53, "ADD.W #256, r2", v60_add32_r(cpu.r[2], PLAYER_RECORD_SIZE));
    V60_I(0x06BA54, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x06BA55, BNE, L06BA4E);
    V60_I(0x06BA56, "TEST1 #4, r0", v60_test1_r(cpu.r[0], 4));
    V60_B(0x06BA57, BE, L06BA81);
    V60_I(0x06BA58, "MOV.B #6, 61[r20]", mox_write8(own(OBJ_STATE), 6));
    V60_I(0x06BA59, "MOV.W #0x06BD50, 52[r20]", mox_write32(own(OBJ_ANIM), LIFT_REACT_ANIM));
    V60_I(0x06BA5A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_GO(sound(0x06BA5B, LIFT_REACT_SOUND));
    V60_BR(0x06BA5D, L06BA81);
L06BA5E:
    // State 6: the reaction runs to its end, back to the hover.
    if (at_end_position(0x06BA5E)) goto L06BA67;
    V60_I(0x06BA60, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_B(0x06BA61, BNE, L06BA81);
    V60_I(0x06BA62, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x06BA63, BNE, L06BA81);
    V60_I(0x06BA64, "MOV.B #5, 61[r20]", mox_write8(own(OBJ_STATE), 5));
    V60_I(0x06BA65, "MOV.W #0x06BD48, 52[r20]", mox_write32(own(OBJ_ANIM), LIFT_HOVER_ANIM));
    V60_BR(0x06BA66, L06BA81);
L06BA67:
    V60_I(0x06BA67, "MOV.B #7, 61[r20]", mox_write8(own(OBJ_STATE), 7));
    V60_I(0x06BA68, "MOV.W #0x06BD6A, 52[r20]", mox_write32(own(OBJ_ANIM), LIFT_LEAVE_ANIM));
    V60_I(0x06BA69, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06BA6A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06BA6B, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_GO(sound(0x06BA6C, LIFT_LEAVE_SOUND));
    V60_BR(0x06BA6E, L06BA81);
L06BA6F:
    // State 7: the leaving animation, a sound on its even frames; at its
    // end the flight, the captured released.
    V60_I(0x06BA6F, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x06BA70, BNE, L06BA81);
    V60_I(0x06BA71, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x06BA72, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x06BA73, BNE, L06BA7D);
    V60_I(0x06BA74, "MOV.B #8, 61[r20]", mox_write8(own(OBJ_STATE), 8));
    V60_I(0x06BA75, "MOV.W #0x06BD40, 52[r20]", mox_write32(own(OBJ_ANIM), LIFT_FLY_ANIM));
    V60_I(0x06BA76, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LIFT_FLY_OFF));
    V60_I(0x06BA77, "MOV.B #2, edge_line_mode", mox_write8(objects::EDGE_LINE_MODE, 2));
    V60_GO(sound(0x06BA78, LIFT_FLY_SOUND));
    V60_GO(sound(0x06BA7A, LIFT_FLY_SOUND2));
    V60_I(0x06BA7C, "BR 06BC35", {});
    goto L06BC35;
L06BA7D:
    V60_I(0x06BA7D, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_B(0x06BA7E, BNE, L06BA81);
    V60_GO(sound(0x06BA7F, LIFT_LEAVE_SOUND));
L06BA81:
    // Tail B: moved, at the middle of the screen, animated, shown.
    V60_CALL(0x06BA81, 0x06BA82, sub_133A86);
    V60_CALL(0x06BA82, 0x06BA83, sub_130C6E);
    to_screen_middle(0x06BA83);
    V60_CALL(0x06BA86, 0x06BA87, sub_133DEC);
    V60_JMP(0x06BA87, sub_133065);
L06BA88:
    // Tail A: moved, animated, shown without the clip.
    V60_CALL(0x06BA88, 0x06BA89, sub_133A86);
    V60_CALL(0x06BA89, 0x06BA8A, sub_130C6E);
    V60_CALL(0x06BA8A, 0x06BA8B, sub_133DEC);
    V60_JMP(0x06BA8B, sub_133017);
L06BC35:
    // State 8: up and away, accelerating; gone 64 above the screen's top.
    V60_I(0x06BC35, "CMP.H #-64, 12[r20]", v60_cmp16(mox_read16(own(OBJ_SCREEN_Y)), LIFT_GONE_Y));
    V60_B(0x06BC36, BGT, L06BC39);
    event_end(0x06BC37);
    return;
L06BC39:
    V60_CALL(0x06BC39, 0x06BC3A, sub_133A86);
    V60_I(0x06BC3A, "SUB.H #32, 82[r20]", v60_sub16_m(own(OBJ_VEL_HEIGHT), LIFT_SINK));
    V60_CALL(0x06BC3B, 0x06BC3C, sub_130C6E);
    V60_CALL(0x06BC3C, 0x06BC3D, sub_133DEC);
    V60_JMP(0x06BC3D, sub_133065);
}

}  // namespace

// The lifting event object's frame (r20): only shown during a screen-wide
// attack, nothing at all while an enemy is registered; otherwise its state
// through the table at 0x06BA01.
V60_ENTRY(sub_06B9E4) { lift_code(0x06B9E4); }

// State 0: rising.
V60_ENTRY(sub_06BA01) { lift_code(0x06BA01); }
// State 1: rising faster, stretching.
V60_ENTRY(sub_06BA04) { lift_code(0x06BA04); }
// State 2: climbing out of sight.
V60_ENTRY(sub_06BA07) { lift_code(0x06BA07); }
// State 3: out of sight.
V60_ENTRY(sub_06BA0A) { lift_code(0x06BA0A); }
// State 4: coming back down, then hovering.
V60_ENTRY(sub_06BA0D) { lift_code(0x06BA0D); }
// State 5: hovering.
V60_ENTRY(sub_06BA10) { lift_code(0x06BA10); }
// State 6: reacting to a button.
V60_ENTRY(sub_06BA13) { lift_code(0x06BA13); }
// State 7: the leaving animation.
V60_ENTRY(sub_06BA16) { lift_code(0x06BA16); }
// State 8: flying off.
V60_ENTRY(sub_06BA19) { lift_code(0x06BA19); }

// The edge-line marker's start (r20 the marker, r19 the event object):
// mirrored, scale 64/96, beside the event object, its animation and
// palette 265; shown at once, its screen position the edge line's apex.
V60_ENTRY(sub_06BC41) {
    V60_I(0x06BC41, "MOV.H #0x8040, [r20]", mox_write16(own(OBJ_FLAGS), MARKER_FLAGS));
    V60_I(0x06BC42, "MOV.W #0x06BCA9, 2[r20]", mox_write32(own(OBJ_HANDLER), MARKER_HANDLER));
    V60_I(0x06BC43, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x06BC44, "MOV.B #5, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), MARKER_DRAW_KIND));
    V60_I(0x06BC45, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06BC46, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06BC47, "MOV.B #64, 28[r20]", mox_write8(own(OBJ_ZOOM), MARKER_ZOOM));
    V60_I(0x06BC48, "MOV.B #96, 29[r20]", mox_write8(own(OBJ_ZOOM + 1), MARKER_ZOOM2));
    V60_CALL(0x06BC49, 0x06BC4A, sub_06BCDE);
    V60_I(0x06BC4A, "MOV.W #0x06BD38, 52[r20]", mox_write32(own(OBJ_ANIM), MARKER_ANIM));
    V60_I(0x06BC4B, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x06BC4C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x06BC4D, "MOV.H #265, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), scenes::STAGE3_EVENT_PALETTE));
    V60_CALL(0x06BC4E, 0x06BC4F, sub_1336E5);
    V60_CALL(0x06BC4F, 0x06BC50, sub_133065);
    edge_line_apex(0x06BC50);
    V60_RET(0x06BC52);
}

// The edge-line marker's frame (r20; r19 its event object): ended once the
// event object's state is above 2; otherwise beside it with the event
// object's scale bytes of the frame before, animated and shown, its screen
// position the edge line's apex.
V60_ENTRY(sub_06BCA9) {
    V60_I(0x06BCA9, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x06BCAA, "CMP.B #2, 61[r19]", v60_cmp8_m(cpu.r[19] + OBJ_STATE, 2));
    V60_I(0x06BCAB, "BGT 06BC37", {});
    if (v60_gt()) {
        event_end(0x06BC37);
        return;
    }
    V60_CALL(0x06BCAC, 0x06BCAD, sub_133A86);
    V60_CALL(0x06BCAD, 0x06BCAE, sub_06BCDE);
    V60_I(0x06BCAE, "MOV.H 28[r19], 28[r20]", v60_move16(own(OBJ_ZOOM), cpu.r[19] + OBJ_ZOOM));
    V60_CALL(0x06BCAF, 0x06BCB0, sub_133DEC);
    V60_CALL(0x06BCB0, 0x06BCB1, sub_133065);
    edge_line_apex(0x06BCB1);
    V60_RET(0x06BCB3);
}

// The marker beside its event object (r20 the marker, r19 the event
// object): at its depth and height, (155 x byte +29) >> 6 to its left,
// which is the edge line's horizontal extent, (176 x byte +28) >> 6 its
// vertical one. Changes r0 and r1.
V60_ENTRY(sub_06BCDE) {
    V60_I(0x06BCDE, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[19] + OBJ_DEPTH_INT));
    V60_I(0x06BCDF, "MOV.H 36[r19], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), cpu.r[19] + OBJ_DEPTH_INT));
    V60_I(0x06BCE0, "MOV.H 40[r19], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[19] + OBJ_HEIGHT_INT));
    V60_I(0x06BCE1, "MOV.H 40[r19], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), cpu.r[19] + OBJ_HEIGHT_INT));
    V60_I(0x06BCE2, "MOVZ.BW 29[r20], r0", cpu.r[0] = mox_read8(own(OBJ_ZOOM + 1)));
    V60_I(0x06BCE3, "MUL.W #155, r0", v60_mul32_r(cpu.r[0], MARKER_WIDTH_SCALE));
    V60_I(0x06BCE4, "SHA.W #-6, r0", v60_sha32_r(cpu.r[0], -6));
    V60_I(0x06BCE5, "MOVZ.HW 32[r19], r1", cpu.r[1] = mox_read16(cpu.r[19] + OBJ_X_INT));
    V60_I(0x06BCE6, "SUB.H r0, r1", v60_sub16_r(cpu.r[1], cpu.r[0]));
    V60_I(0x06BCE7, "MOV.H r1, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[1])));
    V60_I(0x06BCE8, "MOV.H r1, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[1])));
    V60_I(0x06BCE9, "MOV.H r0, edge_line_div", mox_write16(objects::EDGE_LINE_DIV, uint16_t(cpu.r[0])));
    V60_I(0x06BCEA, "MOVZ.BW 28[r20], r0", cpu.r[0] = mox_read8(own(OBJ_ZOOM)));
    V60_I(0x06BCEB, "MUL.W #176, r0", v60_mul32_r(cpu.r[0], MARKER_HEIGHT_SCALE));
    V60_I(0x06BCEC, "SHA.W #-6, r0", v60_sha32_r(cpu.r[0], -6));
    V60_I(0x06BCED, "MOV.H r0, edge_line_mul", mox_write16(objects::EDGE_LINE_MUL, uint16_t(cpu.r[0])));
    V60_RET(0x06BCEE);
}

