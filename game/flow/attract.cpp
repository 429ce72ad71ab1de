// The attract modes: the start and per-frame routines that mode_table pairs
// (a text screen, a stage scene, an alternate stage scene, and demo play
// through the game step), the demo start and its three set-ups.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_100BA5);  // coin marks, so the prompts redraw
V60_EXTERN(sub_101050);  // game step
V60_EXTERN(sub_1014AD);  // counters
V60_EXTERN(sub_101345);  // scene state clear
V60_EXTERN(sub_10180C);  // ROM text printer
V60_EXTERN(sub_101820);  // credit prompts
V60_EXTERN(sub_101B07);  // fade-in
V60_EXTERN(sub_101BCF);  // fade-out
V60_EXTERN(sub_101DC1);  // status objects
V60_EXTERN(sub_130900);  // palette animation step
V60_EXTERN(sub_1318B4);  // sound queue reset
V60_EXTERN(sub_132550);  // all object slots cleared
V60_EXTERN(sub_132936);  // object executor
V60_EXTERN(sub_13295B);  // sprite list builder
V60_EXTERN(sub_133121);  // display and input init
V60_EXTERN(sub_13358D);  // player record reset
V60_EXTERN(sub_136B14);  // stage start
V60_EXTERN(sub_136C5A);  // timed list step
V60_EXTERN(sub_136CC4);  // screen effect step
V60_EXTERN(sub_137F48);  // alternate stage start
V60_EXTERN(sub_138048);  // alternate screen effect step
V60_EXTERN(sub_13804B);  // alternate timed list step
V60_EXTERN(sub_100E51);
V60_EXTERN(sub_100EA9);
V60_EXTERN(sub_100ED3);

namespace {

// A start routine's opening: not in a game, the layers of layer_bits on with
// the whole video register shadow: three instructions.
void screen_start(uint32_t pc, uint8_t layer_bits) {
    V60_I(pc, "MOV.B #0, game_in_progress", mox_write8(GAME_IN_PROGRESS, 0));
    V60_I(pc + 1, "OR.B #layer_bits, 0x20B002", v60_or8_m(LAYER_CONTROL_SHADOW, layer_bits));
    V60_I(pc + 2, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
}

// A start routine's close: the coin marks, the credit prompts, the stage
// start when there is one, the fade-in, one object pass and its sprite list:
// five or six calls from pc.
[[nodiscard]] bool screen_shown(uint32_t pc, v60_code stage_start) {
    V60_HCALL(pc, pc + 1, sub_100BA5);
    V60_HCALL(pc + 1, pc + 2, sub_101820);
    if (stage_start) {
        pc++;
        V60_HCALL(pc + 1, pc + 2, stage_start);
    }
    V60_HCALL(pc + 2, pc + 3, sub_101B07);
    V60_HCALL(pc + 3, pc + 4, sub_132936);
    V60_HCALL(pc + 4, pc + 5, sub_13295B);
    return true;
}

// The end of a mode on exactly frame `frames` of frame_counter: bit 4 of
// game_flags, then the fade-out: four instructions, the last a RET.
void mode_end(uint32_t pc, uint16_t frames) {
    V60_I(pc, "CMP.H #frames, frame_counter", v60_cmp16_m(FRAME_COUNTER, frames));
    V60_I(pc + 1, "BNE pc + 4", {});
    if (v60_e()) {
        V60_I(pc + 2, "SET1 #4, game_flags", v60_set1(GAME_FLAGS, 4));
        V60_CALL(pc + 3, pc + 4, sub_101BCF);
    }
    V60_RET(pc + 4);
}

// A demo's frame: the game step, then its end on frame `frames`.
void demo_frame(uint32_t pc, uint16_t frames) {
    V60_CALL(pc, pc + 1, sub_101050);
    mode_end(pc + 1, frames);
}

// Demo player slot: control byte 0x80, character and lives: three
// instructions.
void demo_player(uint32_t pc, unsigned slot, uint8_t character, uint8_t lives) {
    const uint32_t record = PLAYER_RECORDS + PLAYER_RECORD_SIZE * slot;
    V60_I(pc, "MOV.B #0x80, player_active[slot]", mox_write8(PLAYER_ACTIVE + slot, 0x80));
    V60_I(pc + 1, "MOV.B #character, 18[record]", mox_write8(record + PR_CHARACTER, character));
    V60_I(pc + 2, "MOV.B #lives, 48[record]", mox_write8(record + PR_LIVES, lives));
}

}  // namespace

// Text screen start: two ROM texts, the prompts, the fade-in and one object pass.
V60_ENTRY(sub_100BBC) {
    screen_start(0x100BBC, 0x2F);
    V60_I(0x100BBF, "MOV.W #0x102466, r10", cpu.r[10] = TEXT_ATTRACT_TOP);
    V60_I(0x100BC0, "MOV.W #0x31F916, r11", cpu.r[11] = 0x31F916);
    V60_CALL(0x100BC1, 0x100BC2, sub_10180C);
    V60_I(0x100BC2, "MOV.W #0x10247C, r10", cpu.r[10] = TEXT_ATTRACT_BOTTOM);
    V60_I(0x100BC3, "MOV.W #0x31FA16, r11", cpu.r[11] = 0x31FA16);
    V60_CALL(0x100BC4, 0x100BC5, sub_10180C);
    V60_GO(screen_shown(0x100BC5, nullptr));
    V60_RET(0x100BCA);
}

// Text screen frame: prompts, objects, counters; ends on frame 300.
V60_ENTRY(sub_100C07) {
    V60_CALL(0x100C07, 0x100C08, sub_101820);
    V60_CALL(0x100C08, 0x100C09, sub_132936);
    V60_CALL(0x100C09, 0x100C0A, sub_13295B);
    V60_CALL(0x100C0A, 0x100C0B, sub_1014AD);
    mode_end(0x100C0B, 300);
}

// Stage scene start.
V60_ENTRY(sub_100C2E) {
    screen_start(0x100C2E, 0x2E);
    V60_I(0x100C31, "MOV.H #0x6DB0, 0x609C00", mox_write16(ATTRACT_PALETTE_ENTRY, 0x6DB0));
    V60_GO(screen_shown(0x100C32, sub_136B14));
    V60_RET(0x100C38);
}

// Stage scene frame: the timed list and the screen effects; a late text on
// frame 627, the end on frame 1200.
V60_ENTRY(sub_100C67) {
    V60_CALL(0x100C67, 0x100C68, sub_101820);
    V60_CALL(0x100C68, 0x100C69, sub_136C5A);
    V60_CALL(0x100C69, 0x100C6A, sub_136CC4);
    V60_CALL(0x100C6A, 0x100C6B, sub_132936);
    V60_CALL(0x100C6B, 0x100C6C, sub_13295B);
    V60_CALL(0x100C6C, 0x100C6D, sub_1014AD);
    V60_I(0x100C6D, "CMP.H #627, frame_counter", v60_cmp16_m(FRAME_COUNTER, 627));
    V60_B(0x100C6E, BNE, L100C72);
    V60_I(0x100C6F, "MOV.W #0x1024C6, r10", cpu.r[10] = TEXT_STAGE_LATE);
    V60_I(0x100C70, "MOV.W #0x31F9BC, r11", cpu.r[11] = 0x31F9BC);
    V60_CALL(0x100C71, 0x100C72, sub_10180C);
L100C72:
    mode_end(0x100C72, 1200);
}

// Alternate stage scene start: its palette animation off.
V60_ENTRY(sub_100CC4) {
    V60_I(0x100CC4, "MOV.B #0, game_in_progress", mox_write8(GAME_IN_PROGRESS, 0));
    V60_I(0x100CC5, "MOV.W #0, palette_animation", mox_write32(PALETTE_ANIMATION, 0));
    V60_I(0x100CC6, "OR.B #0x2C, 0x20B002", v60_or8_m(LAYER_CONTROL_SHADOW, 0x2C));
    V60_I(0x100CC7, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x100CC8, "MOV.H #0x379D, 0x609C00", mox_write16(ATTRACT_PALETTE_ENTRY, 0x379D));
    V60_GO(screen_shown(0x100CC9, sub_137F48));
    V60_RET(0x100CCF);
}

// Alternate stage scene frame: palette animation, its timed list and
// effects; ends on frame 1080.
V60_ENTRY(sub_100D04) {
    V60_CALL(0x100D04, 0x100D05, sub_130900);
    V60_CALL(0x100D05, 0x100D06, sub_101820);
    V60_CALL(0x100D06, 0x100D07, sub_13804B);
    V60_CALL(0x100D07, 0x100D08, sub_138048);
    V60_CALL(0x100D08, 0x100D09, sub_132936);
    V60_CALL(0x100D09, 0x100D0A, sub_13295B);
    V60_CALL(0x100D0A, 0x100D0B, sub_1014AD);
    mode_end(0x100D0B, 1080);
}

// Demo start: the next of the three set-ups, its step's stage and scene,
// input playback, and the scene's demo trigger list.
V60_ENTRY(sub_100D3D) {
    V60_CALL(0x100D3D, 0x100D3E, sub_133121);
    V60_CALL(0x100D3E, 0x100D3F, sub_132550);
    V60_CALL(0x100D3F, 0x100D40, sub_1318B4);
    V60_CALL(0x100D40, 0x100D41, sub_101345);
    V60_CALL(0x100D41, 0x100D42, sub_13358D);
    V60_I(0x100D42, "MOVZ.BW demo_number, r0", cpu.r[0] = mox_read8(DEMO_NUMBER));
    V60_I(0x100D43, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x100D44, "CMP.W #3, r0", v60_cmp32(cpu.r[0], 3));
    V60_B(0x100D45, BNE, L100D47);
    V60_I(0x100D46, "MOV.W #0, r0", cpu.r[0] = 0);
L100D47:
    V60_I(0x100D47, "MOV.B r0, demo_number", mox_write8(DEMO_NUMBER, uint8_t(cpu.r[0])));
    V60_CALL_AT(0x100D48, 0x100D49, v60_slot(0x100D48, DEMO_SETUP_TABLE, cpu.r[0], 3));
    V60_I(0x100D49, "MOV.B r0, sequence_step", mox_write8(SEQUENCE_STEP, uint8_t(cpu.r[0])));
    V60_I(0x100D4A, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x100D4B, "MOV.B 0x10266A[r0], stage_number", v60_move8(STAGE_NUMBER, STEP_STAGE_TABLE + cpu.r[0]));
    V60_I(0x100D4C, "MOV.B 0x10269A[r0], scene_index", v60_move8(SCENE_INDEX, STEP_SCENE_TABLE + cpu.r[0]));
    V60_I(0x100D4D, "MOV.H 0x10260A[r0 x 2], stage_word", v60_move16(STAGE_WORD, STEP_WORD_TABLE + 2 * cpu.r[0]));
    V60_I(0x100D4E, "MOV.B #1, demo_flags", mox_write8(DEMO_FLAGS, 1));
    V60_I(0x100D4F, "MOV.B #0, game_in_progress", mox_write8(GAME_IN_PROGRESS, 0));
    V60_I(0x100D50, "MOV.H #0, marker_param", mox_write16(MARKER_PARAM, 0));
    V60_I(0x100D51, "MOV.W #0, 0x20AC98", mox_write32(CHARACTER_TAKEN, 0));
    V60_I(0x100D52, "MOV.W #0, palette_animation", mox_write32(PALETTE_ANIMATION, 0));
    V60_CALL(0x100D53, 0x100D54, sub_100BA5);
    V60_CALL(0x100D54, 0x100D55, sub_101820);
    V60_CALL(0x100D55, 0x100D56, sub_101DC1);
    V60_CALL(0x100D56, 0x100D57, sub_101B07);
    V60_I(0x100D57, "MOVZ.BW scene_index, r0", cpu.r[0] = mox_read8(SCENE_INDEX));
    V60_I(0x100D58, "MOV.B #0, scene_index", mox_write8(SCENE_INDEX, 0));
    V60_I(0x100D59, "MOV.B #0, scene_counter", mox_write8(SCENE_COUNTER, 0));
    V60_CALL_AT(0x100D5A, 0x100D5B, SCENE_TABLE + 3 * cpu.r[0]);
    V60_I(0x100D5B, "MOV.W #30, r0", cpu.r[0] = 30);
    V60_I(0x100D5C, "CMP.B #0, alternate_stage_mode", v60_cmp8_m(ALTERNATE_STAGE_MODE, 0));
    V60_B(0x100D5D, BE, L100D5F);
    V60_I(0x100D5E, "MOV.W #10, r0", cpu.r[0] = 10);
L100D5F:
    V60_I(0x100D5F, "MOV.H r0, idle_countdown", mox_write16(IDLE_COUNTDOWN, uint16_t(cpu.r[0])));
    V60_I(0x100D60, "MOV.W trigger_list_pointer, r0", cpu.r[0] = mox_read32(TRIGGER_LIST_POINTER));
    V60_I(0x100D61, "MOV.W -4[r0], trigger_list_pointer", v60_move32(TRIGGER_LIST_POINTER, cpu.r[0] - 4));
    V60_RET(0x100D62);
}

// Demo frames, ending on frame 3600, 900 and 3600.
V60_ENTRY(sub_100E00) { demo_frame(0x100E00, 3600); }
V60_ENTRY(sub_100E18) { demo_frame(0x100E18, 900); }
V60_ENTRY(sub_100E30) { demo_frame(0x100E30, 3600); }

// Demo set-up slots by demo_number.
V60_ENTRY(sub_100E48) { V60_JMP(0x100E48, sub_100ED3); }
V60_ENTRY(sub_100E4B) { V60_JMP(0x100E4B, sub_100E51); }
V60_ENTRY(sub_100E4E) { V60_JMP(0x100E4E, sub_100EA9); }

// Demo of step 2: four players, characters 0-3, a life each.
V60_ENTRY(sub_100E51) {
    demo_player(0x100E51, 0, 0, 1);
    demo_player(0x100E54, 1, 1, 1);
    demo_player(0x100E57, 2, 2, 1);
    demo_player(0x100E5A, 3, 3, 1);
    V60_I(0x100E5D, "MOV.H #0x1090, 0x20AD56", mox_write16(DEMO_SPOT_BITS, 0x1090));
    V60_I(0x100E5E, "MOV.W #2, r0", cpu.r[0] = 2);
    V60_RET(0x100E5F);
}

// Demo of step 13: player 1 character 2 without a life, player 2 character
// 1 with two.
V60_ENTRY(sub_100EA9) {
    demo_player(0x100EA9, 0, 2, 0);
    demo_player(0x100EAC, 1, 1, 2);
    V60_I(0x100EAF, "MOV.W #13, r0", cpu.r[0] = 13);
    V60_RET(0x100EB0);
}

// Demo of step 12: players 1 and 2, characters 0 and 3, a life each.
V60_ENTRY(sub_100ED3) {
    demo_player(0x100ED3, 0, 0, 1);
    demo_player(0x100ED6, 1, 3, 1);
    V60_I(0x100ED9, "MOV.H #0x10C0, 0x20AD56", mox_write16(DEMO_SPOT_BITS, 0x10C0));
    V60_I(0x100EDA, "MOV.W #12, r0", cpu.r[0] = 12);
    V60_RET(0x100EDB);
}
