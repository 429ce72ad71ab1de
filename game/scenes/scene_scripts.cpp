// The per-frame scripts of the non-stage scenes 8-11, their empty scripts,
// the button test and the effect object's extra run. A scene ends by setting
// game_flags bit 4, moving sequence_step on and installing its empty script;
// scenes 9-11 first start the fade-out (bit 5, the closing script) and end
// once it has run out, with the picture off and the text layer cleared.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_061F06);
V60_EXTERN(sub_0613F3);
V60_EXTERN(sub_06097B);
V60_EXTERN(sub_101BCF);
V60_EXTERN(sub_1305C0);
V60_EXTERN(sub_130900);
V60_EXTERN(sub_132928);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_10298F);  // below
V60_EXTERN(sub_102AFB);  // below

namespace {

// The closing wait from pc: over (on to `over`) when transition_kind is
// negative, or 0 with frame_request_bits bit 3 clear; a window wipe still
// running gets the effect object's extra run when `wipe_run` is set, then
// the script returns through its last RET at `ret`. Seven instructions.
[[nodiscard]] bool closing_wait(uint32_t pc, bool wipe_run, uint32_t ret) {
    V60_I(pc, "TEST.B transition_kind", v60_test8(mox_read8(TRANSITION_KIND)));
    V60_I(pc + 1, "BN pc + 7", {});
    if (v60_n()) return true;
    V60_I(pc + 2, "BE pc + 5", {});
    if (!v60_e()) {
        if (wipe_run) V60_HCALL(pc + 3, pc + 4, sub_102AFB);
        V60_I(pc + 4, "BR ret", {});
        V60_HRET(ret);
    }
    V60_I(pc + 5, "TEST1 #3, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 3));
    V60_I(pc + 6, "BNE ret", {});
    if (!v60_e()) V60_HRET(ret);
    return true;
}

// The first phase of scenes 9 and 10 from pc: small-pool objects, the
// sprite list, the timed sprite list; no end before frame `skip` (signed,
// back through the script's last RET at `ret`), the end at `seconds`, a
// button in between. True when the scene ends. Nine instructions.
[[nodiscard]] bool timed_sprite_phase(uint32_t pc, uint16_t skip, uint8_t seconds, uint32_t ret) {
    V60_HCALL(pc, pc + 1, sub_132928);
    V60_HCALL(pc + 1, pc + 2, sub_13295B);
    V60_HCALL(pc + 2, pc + 3, sub_0613F3);
    V60_I(pc + 3, "CMP.H #skip, frame_counter", v60_cmp16(mox_read16(FRAME_COUNTER), skip));
    V60_I(pc + 4, "BLT ret", {});
    if (v60_lt()) V60_HRET(ret);
    V60_I(pc + 5, "CMP.B #seconds, second_counter", v60_cmp8(mox_read8(GAME_SECONDS), seconds));
    V60_I(pc + 6, "BNL pc + 9", {});
    if (v60_nl()) return true;
    V60_HCALL(pc + 7, pc + 8, sub_10298F);
    V60_I(pc + 8, "BE ret", {});
    if (v60_e()) V60_HRET(ret);
    return true;
}

// Picture off at the next vertical blank: io_control's byte without bit 1
// into io_control_shadow. Three instructions; r0 changes.
void picture_off(uint32_t pc) {
    V60_I(pc, "MOV.B 0xC0001C, r0", v60_set8(cpu.r[0], mox_read8(IO_CONTROL)));
    V60_I(pc + 1, "AND.B #0xFD, r0", v60_and8_r(cpu.r[0], 0xFD));
    V60_I(pc + 2, "MOV.B r0, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[0])));
}

}  // namespace

// Scene 9, first phase: small-pool objects, the sprite list and the timed
// sprite list; from frame 128 a button, and at 9 seconds the time, starts the
// fade-out and the music's fade.
V60_ENTRY(sub_10277D) {
    V60_GO(timed_sprite_phase(0x10277D, SCENE9_SKIP_FRAMES, SCENE9_SECONDS, 0x10278B));
    V60_I(0x102786, "OR.B #0x20, game_flags", v60_or8_m(GAME_FLAGS, 0x20));
    V60_I(0x102787, "MOV.W #0x1027CC, scene_script", mox_write32(SCENE_SCRIPT, SCENE9_CLOSING));
    V60_I(0x102788, "MOV.B #0x80, music_request", mox_write8(MUSIC_REQUEST, 0x80));
    V60_I(0x102789, "MOV.B #1, music_fade_step", mox_write8(MUSIC_FADE_STEP, 1));
    V60_JMP(0x10278A, sub_101BCF);
}

// Scene 9, closing: the objects and the sprite list until the fade-out has
// run out; then the picture off, the text layer cleared, the next step,
// bits 4 and 7 and the empty script.
V60_ENTRY(sub_1027CC) {
    V60_CALL(0x1027CC, 0x1027CD, sub_132928);
    V60_CALL(0x1027CD, 0x1027CE, sub_13295B);
    V60_GO(closing_wait(0x1027CE, true, 0x10281B));
    picture_off(0x1027D5);
    V60_CALL(0x1027D8, 0x1027D9, sub_1305C0);
    V60_I(0x1027D9, "ADD.B #1, sequence_step", v60_add8_m(SEQUENCE_STEP, 1));
    V60_I(0x1027DA, "OR.B #0x90, game_flags", v60_or8_m(GAME_FLAGS, 0x90));
    V60_I(0x1027DB, "MOV.W #0x10281B, scene_script", mox_write32(SCENE_SCRIPT, SCENE9_ENDED));
    V60_RET(0x10281B);
}

// Scene 9 ended: nothing until the next scene starts.
V60_ENTRY(sub_10281B) { V60_RET(0x10281B); }

// Scene 8: the timed group list, small-pool objects and the sprite list; at
// frame 1440 the scene ends with the picture on.
V60_ENTRY(sub_102858) {
    V60_CALL(0x102858, 0x102859, sub_061F06);
    V60_CALL(0x102859, 0x10285A, sub_132928);
    V60_CALL(0x10285A, 0x10285B, sub_13295B);
    V60_I(0x10285B, "CMP.H #1440, frame_counter", v60_cmp16(mox_read16(FRAME_COUNTER), SCENE8_FRAMES));
    V60_B(0x10285C, BL, L102889);
    V60_I(0x10285D, "OR.B #0x10, game_flags", v60_or8_m(GAME_FLAGS, 0x10));
    V60_I(0x10285E, "ADD.B #1, sequence_step", v60_add8_m(SEQUENCE_STEP, 1));
    V60_I(0x10285F, "MOV.W #0x102889, scene_script", mox_write32(SCENE_SCRIPT, SCENE8_ENDED));
L102889:
    V60_RET(0x102889);
}

// Scene 8 ended: nothing until the next scene starts.
V60_ENTRY(sub_102889) { V60_RET(0x102889); }

// Scene 10, first phase: as scene 9's with 64 frames and 5 seconds, and the
// music left as it is.
V60_ENTRY(sub_102905) {
    V60_GO(timed_sprite_phase(0x102905, SCENE10_SKIP_FRAMES, SCENE10_SECONDS, 0x102911));
    V60_I(0x10290E, "OR.B #0x20, game_flags", v60_or8_m(GAME_FLAGS, 0x20));
    V60_I(0x10290F, "MOV.W #0x102947, scene_script", mox_write32(SCENE_SCRIPT, SCENE10_CLOSING));
    V60_JMP(0x102910, sub_101BCF);
}

// Scene 10, closing: the objects and the sprite list until the fade-out has
// run out; then the picture off, bit 4, the next step, the empty script and
// the text layer cleared.
V60_ENTRY(sub_102947) {
    V60_CALL(0x102947, 0x102948, sub_132928);
    V60_CALL(0x102948, 0x102949, sub_13295B);
    V60_GO(closing_wait(0x102949, true, 0x10298E));
    picture_off(0x102950);
    V60_I(0x102953, "OR.B #0x10, game_flags", v60_or8_m(GAME_FLAGS, 0x10));
    V60_I(0x102954, "ADD.B #1, sequence_step", v60_add8_m(SEQUENCE_STEP, 1));
    V60_I(0x102955, "MOV.W #0x10298E, scene_script", mox_write32(SCENE_SCRIPT, SCENE10_ENDED));
    V60_JMP(0x102956, sub_1305C0);
}

// Scene 10 ended: nothing until the next scene starts.
V60_ENTRY(sub_10298E) { V60_RET(0x10298E); }

// Buttons 1-3 newly pressed by any player whose player_active byte has bit 6
// or 7 set: r0 = their OR & 0x70, Z when none. Changes r0, r1, r2, r10, r11.
V60_ENTRY(sub_10298F) {
    V60_I(0x10298F, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x102990, "MOV.W #0x20AC04, r10", cpu.r[10] = PLAYER_ACTIVE);
    V60_I(0x102991, "MOV.W #0x20B400, r11", cpu.r[11] = PLAYER_RECORDS);
    V60_I(0x102992, "MOV.W #4, r1", cpu.r[1] = 4);
L102993:
    V60_I(0x102993, "MOVZ.BW [r10], r2", cpu.r[2] = mox_read8(cpu.r[10]));
    V60_I(0x102994, "AND.W #0xC0, r2", v60_and32_r(cpu.r[2], 0xC0));
    V60_B(0x102995, BE, L102997);
    V60_I(0x102996, "OR.B 16[4[r11]], r0", v60_or8_r(cpu.r[0], mox_read8(mox_read32(cpu.r[11] + PR_CONTROLS) + CONTROLS_PRESSED_LANE)));
L102997:
    V60_I(0x102997, "ADD.W #1, r10", v60_add32_r(cpu.r[10], 1));
    V60_I(0x102998, "ADD.W #256, r11", v60_add32_r(cpu.r[11], PLAYER_RECORD_SIZE));
    V60_I(0x102999, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x10299A, BNE, L102993);
    V60_I(0x10299B, "AND.W #0x70, r0", v60_and32_r(cpu.r[0], 0x70));
    V60_RET(0x10299C);
}

// Scene 11, first phase: the palette animation, the effect object's extra
// run, small-pool objects, the sprite list and the timed list; the time-out
// of scene11_end_times, else from scene11_skip_times a button, starts the
// fade-out. The row is stage_word's bits 0-2 less 1.
V60_ENTRY(sub_102A54) {
    V60_CALL(0x102A54, 0x102A55, sub_130900);
    V60_CALL(0x102A55, 0x102A56, sub_102AFB);
    V60_CALL(0x102A56, 0x102A57, sub_132928);
    V60_CALL(0x102A57, 0x102A58, sub_13295B);
    V60_CALL(0x102A58, 0x102A59, sub_06097B);
    V60_I(0x102A59, "MOV.B stage_word, r0", v60_set8(cpu.r[0], mox_read8(STAGE_WORD)));
    V60_I(0x102A5A, "AND.B #7, r0", v60_and8_r(cpu.r[0], 7));
    V60_I(0x102A5B, "SUB.B #1, r0", v60_sub8_r(cpu.r[0], 1));
    V60_I(0x102A5C, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x102A5D, "CMP.H 0x102B16[r0 x 2], frame_counter",
          v60_cmp16_mm(FRAME_COUNTER, SCENE11_END_TIMES + 2 * cpu.r[0]));
    V60_B(0x102A5E, BNL, L102A63);
    V60_I(0x102A5F, "CMP.H 0x102B08[r0 x 2], frame_counter",
          v60_cmp16_mm(FRAME_COUNTER, SCENE11_SKIP_TIMES + 2 * cpu.r[0]));
    V60_B(0x102A60, BL, L102A66);
    V60_CALL(0x102A61, 0x102A62, sub_10298F);
    V60_B(0x102A62, BE, L102A66);
L102A63:
    V60_I(0x102A63, "OR.B #0x20, game_flags", v60_or8_m(GAME_FLAGS, 0x20));
    V60_I(0x102A64, "MOV.W #0x102AB0, scene_script", mox_write32(SCENE_SCRIPT, SCENE11_CLOSING));
    V60_JMP(0x102A65, sub_101BCF);
L102A66:
    V60_RET(0x102A66);
}

// Scene 11, closing: the effect object's extra run, the objects and the
// sprite list until the fade-out has run out; then the picture off, bit 4,
// the next step, the empty script and the text layer cleared.
V60_ENTRY(sub_102AB0) {
    V60_CALL(0x102AB0, 0x102AB1, sub_102AFB);
    V60_CALL(0x102AB1, 0x102AB2, sub_132928);
    V60_CALL(0x102AB2, 0x102AB3, sub_13295B);
    V60_GO(closing_wait(0x102AB3, false, 0x102AFA));
    picture_off(0x102ABA);
    V60_I(0x102ABD, "OR.B #0x10, game_flags", v60_or8_m(GAME_FLAGS, 0x10));
    V60_I(0x102ABE, "ADD.B #1, sequence_step", v60_add8_m(SEQUENCE_STEP, 1));
    V60_I(0x102ABF, "MOV.W #0x102AFA, scene_script", mox_write32(SCENE_SCRIPT, SCENE11_ENDED));
    // The call stands right before the last RET, which is also the empty script.
    V60_CALL(0x102AF5, 0x102AFA, sub_1305C0);
    V60_RET(0x102AFA);
}

// Scene 11 ended: nothing until the next scene starts.
V60_ENTRY(sub_102AFA) { V60_RET(0x102AFA); }

// The effect object's extra run: r20 = effect_object; when it is active its
// handler runs once more and returns to this routine's caller.
V60_ENTRY(sub_102AFB) {
    V60_I(0x102AFB, "MOV.W #0x204E20, r20", cpu.r[20] = EFFECT_OBJECT);
    V60_I(0x102AFC, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x102AFD, BP, L102AFF);
    V60_JMP_AT(0x102AFE, mox_read32(cpu.r[20] + OBJ_HANDLER));
L102AFF:
    V60_RET(0x102AFF);
}
