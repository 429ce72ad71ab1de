// The companion: an actor_record that a fighter releases beside itself. In
// the normal stages it becomes its character's own companion at once; in the
// alternate stage mode it is the generic companion run here, which waits on
// the ground to be taken, throws objects, launches paired objects at a
// player in line with it, cycles and blinks its palettes and leaves when it
// goes off the display.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_064CE9);  // pool index and default second task
V60_EXTERN(sub_064F24);  // paired objects of a companion
V60_EXTERN(sub_091E36);  // parent-child copy
V60_EXTERN(sub_11AF3A);  // shake offset
V60_EXTERN(sub_130C50);  // motion
V60_EXTERN(sub_130CE8);  // gravity
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of the palette id
V60_EXTERN(sub_1336F1);  // palette slot of r0
V60_EXTERN(sub_133797);  // palette slot released
V60_EXTERN(sub_13379B);  // one reference of slot r0 less
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133AE5);  // animation step with ground following
V60_EXTERN(sub_134481);  // take hold of an idle player
V60_EXTERN(sub_134648);  // stand on walkable ground
V60_EXTERN(sub_1346E8);  // terrain step
V60_EXTERN(sub_134878);  // registry record and nearest distance
V60_EXTERN(sub_134C51);  // small_object_pool slot
V60_EXTERN(sub_134C7F);  // actor_pool record, highest first
V60_EXTERN(sub_134C91);  // actor_pool record, lowest first
V60_EXTERN(sub_134DB6);  // stage 9 depth start
V60_EXTERN(sub_0715A9);
V60_EXTERN(sub_071676);
V60_EXTERN(sub_0716F7);
V60_EXTERN(sub_071715);
V60_EXTERN(sub_071765);
V60_EXTERN(sub_0717A5);
V60_EXTERN(sub_0717A8);
V60_EXTERN(sub_0717C6);
V60_EXTERN(sub_071830);
V60_EXTERN(sub_07184F);
V60_EXTERN(sub_071852);
V60_EXTERN(sub_0718B3);
V60_EXTERN(sub_071457);

namespace {

constexpr uint16_t FLAG_ONE_MORE_BUCKET = 0x0200, FLAG_ON_DISPLAY = 0x0400, FLAG_RESTATED = 0x0030;
constexpr uint16_t FLAG_RESTATE_ANIMATION = 0x4000;
constexpr uint32_t STATE0_SETUP_X_RIGHT = 60, STATE0_SETUP_X_LEFT = 260;
constexpr uint32_t LOOK_X_RIGHT = 80, LOOK_X_LEFT = 240;

// The palette step: the third part's palette while the script lies below
// the state-4 scripts, else the second part's palette and the blink. Five
// instructions from pc.
[[nodiscard]] bool palette_step(uint32_t pc) {
    V60_I(pc, "CMP.W #0x07209A, 52[r20]", v60_cmp32(mox_read32(cpu.r[20] + OBJ_ANIM), COMPANION_STATE4_SCRIPTS));
    V60_I(pc + 1, "BNL pc + 4", {});
    if (v60_l()) {
        V60_HCALL(pc + 2, pc + 3, sub_071830);
        V60_I(pc + 3, "BR pc + 5", {});
    } else {
        V60_HCALL(pc + 4, pc + 5, sub_07184F);
    }
    return true;
}

// Script of the state from a table by variant, and the start fields that the
// state-0 and state-2 set-ups share: timer 1, class 0, frame 0, x and depth
// velocities and their targets 0. Eight instructions from pc.
void state_setup(uint32_t pc, uint8_t state, uint32_t scripts) {
    V60_I(pc, "MOV.B #state, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, state));
    V60_I(pc + 1, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_VARIANT));
    V60_I(pc + 2, "MOV.W scripts[r0], 52[r20]", v60_move32(cpu.r[20] + OBJ_ANIM, scripts + 4 * cpu.r[0]));
    V60_I(pc + 3, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(pc + 4, "MOV.B #0, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0));
    V60_I(pc + 5, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(pc + 6, "MOV.W #0, 70[r20]", mox_write32(cpu.r[20] + OBJ_VEL_X, 0));
    V60_I(pc + 7, "MOV.W #0, 76[r20]", mox_write32(cpu.r[20] + OBJ_VEL_DEPTH, 0));
}

// x integer against camera_x + offset (a halfword compare). Three
// instructions from pc.
void x_against_camera(uint32_t pc, uint32_t offset) {
    V60_I(pc, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(pc + 1, "ADD.W #offset, r0", v60_add32_r(cpu.r[0], offset));
    V60_I(pc + 2, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_X_INT), cpu.r[0]));
}

}  // namespace

// Creation, by the player supervisor with r19 = r20 = the fighter: with
// control bit 7 and a positive rand_byte, an actor_record (highest first)
// beside the fighter with its palettes and variant (control bits 4-6). In
// the normal stages it is owned by the fighter and starts as its
// character's companion (a jump to companion_start_table); in the
// alternate stage mode the fighter's control keeps bits 0-3 and the
// record is the generic companion, re-stated into state 4. Without a free
// record nothing changes (r20 is then past actor_pool).
V60_ENTRY(sub_07129C) {
    V60_I(0x07129C, "TEST.B 126[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_CONTROL)));
    V60_B(0x07129D, BN, L07129F);
    V60_RET(0x07129E);
L07129F:
    V60_I(0x07129F, "CMP.B #0, 125[r20]", v60_cmp8_m(cpu.r[20] + OBJ_RAND_BYTE, 0));
    V60_B(0x0712A0, BGT, L0712A3);
    V60_I(0x0712A1, "AND.B #0x0F, 126[r20]", v60_and8_m(cpu.r[20] + OBJ_CONTROL, 0x0F));
    V60_RET(0x0712A2);
L0712A3:
    V60_CALL(0x0712A3, 0x0712A4, sub_134C7F);
    V60_B(0x0712A4, BC, L0712A6);
    V60_RET(0x0712A5);
L0712A6:
    V60_CALL(0x0712A6, 0x0712A7, sub_071457);
    V60_I(0x0712A7, "MOV.H #212, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, COMPANION_PALETTE));
    V60_CALL(0x0712A8, 0x0712A9, sub_1336E5);
    V60_I(0x0712A9, "MOVZ.BW 126[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + OBJ_CONTROL));
    V60_I(0x0712AA, "SHL.W #-4, r0", v60_shl32_r(cpu.r[0], -4));
    V60_I(0x0712AB, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_I(0x0712AC, "MOV.B r0, 110[r20]", mox_write8(cpu.r[20] + OBJ_VARIANT, uint8_t(cpu.r[0])));
    V60_I(0x0712AD, "MOV.H 0x0718F0[r0], 140[r20]",
          v60_move16(cpu.r[20] + OBJ_PART2_PALETTE_ID, COMPANION_PALETTE_TABLE + 2 * cpu.r[0]));
    V60_I(0x0712AE, "MOV.H 0x0718F0[r0], 300[r20]",
          v60_move16(cpu.r[20] + COMPANION_OWN_PALETTE_ID, COMPANION_PALETTE_TABLE + 2 * cpu.r[0]));
    V60_I(0x0712AF, "MOVZ.HW 140[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PART2_PALETTE_ID));
    V60_CALL(0x0712B0, 0x0712B1, sub_1336F1);
    V60_I(0x0712B1, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_I(0x0712B2, "MOVZ.HW 142[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + OBJ_PART3_PALETTE_ID));
    V60_CALL(0x0712B3, 0x0712B4, sub_1336F1);
    V60_I(0x0712B4, "MOV.B r0, 145[r20]", mox_write8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_I(0x0712B5, "OR.H #0x0400, [r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, FLAG_ON_DISPLAY));
    V60_I(0x0712B6, "MOV.H 42[r19], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[19] + OBJ_SAVED_X));
    V60_I(0x0712B7, "MOV.H 42[r19], 32[r20]", v60_move16(cpu.r[20] + OBJ_X_INT, cpu.r[19] + OBJ_SAVED_X));
    V60_I(0x0712B8, "MOV.H 42[r19], 64[r20]", v60_move16(cpu.r[20] + OBJ_PREV_X, cpu.r[19] + OBJ_SAVED_X));
    V60_I(0x0712B9, "MOVZ.HW 44[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + OBJ_SAVED_DEPTH));
    V60_I(0x0712BA, "SUB.H #16, r0", v60_sub16_r(cpu.r[0], 16));
    V60_I(0x0712BB, "MOV.H r0, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, uint16_t(cpu.r[0])));
    V60_I(0x0712BC, "MOV.H r0, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, uint16_t(cpu.r[0])));
    V60_I(0x0712BD, "MOV.H r0, 66[r20]", mox_write16(cpu.r[20] + OBJ_PREV_DEPTH, uint16_t(cpu.r[0])));
    V60_I(0x0712BE, "MOV.B 125[r19], 125[r20]", v60_move8(cpu.r[20] + OBJ_RAND_BYTE, cpu.r[19] + OBJ_RAND_BYTE));
    V60_CALL(0x0712BF, 0x0712C0, sub_134648);
    V60_I(0x0712C0, "CMP.B #0, alternate_stage_mode", v60_cmp8_m(ALTERNATE_STAGE_MODE, 0));
    V60_B(0x0712C1, BNE, L0712C7);
    V60_I(0x0712C2, "MOV.W r19, 48[r20]", mox_write32(cpu.r[20] + OBJ_OWNER, cpu.r[19]));
    V60_I(0x0712C3, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0xFF));
    V60_I(0x0712C4, "MOV.W 48[r19], r0", cpu.r[0] = mox_read32(cpu.r[19] + OBJ_OWNER));
    V60_I(0x0712C5, "MOVZ.BW 18[r0], r0", cpu.r[0] = mox_read8(cpu.r[0] + PR_CHARACTER));
    V60_JMP_AT(0x0712C6, mox_read32(COMPANION_START_TABLE + 4 * cpu.r[0]));
L0712C7:
    V60_I(0x0712C7, "AND.B #0x0F, 126[r19]", v60_and8_m(cpu.r[19] + OBJ_CONTROL, 0x0F));
    V60_I(0x0712C8, "MOV.W #0x071487, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, COMPANION_HANDLER));
    V60_JMP(0x0712C9, sub_071715);
}

// First set-up of the new companion record r20: flags bit 9, class 0xFF,
// footprint probes +8 and -8, timer 1, on walkable ground, then its pool
// index and default second task.
V60_ENTRY(sub_071457) {
    V60_I(0x071457, "OR.H #0x0200, [r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, FLAG_ONE_MORE_BUCKET));
    V60_I(0x071458, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0xFF));
    V60_I(0x071459, "MOV.H #0xF808, 96[r20]", mox_write16(cpu.r[20] + OBJ_PROBE_RIGHT, 0xF808));
    V60_I(0x07145A, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_CALL(0x07145B, 0x07145C, sub_134648);
    V60_JMP(0x07145C, sub_064CE9);
}

namespace {

// Past the mark ahead of the companion: its x integer at camera_x + right
// or more facing right, at camera_x + left or less facing left. Eleven
// instructions from pc; true when the branch to the mark is taken.
bool at_mark(uint32_t pc, uint32_t right, uint32_t left) {
    V60_I(pc, "TEST1 #3, 62[r20]", v60_test1(cpu.r[20] + OBJ_ORIENT, 3));
    V60_I(pc + 1, "BNE pc + 7", {});
    if (v60_e()) {
        x_against_camera(pc + 2, right);
        V60_I(pc + 5, "BNL mark", {});
        if (v60_nl()) return true;
        V60_I(pc + 6, "BR pc + 11", {});
        return false;
    }
    x_against_camera(pc + 7, left);
    V60_I(pc + 10, "BNH mark", {});
    return v60_nh();
}

// sub_0718B3's palette id into the part's id field and a slot for it into
// its slot field. Four instructions from pc.
[[nodiscard]] bool chosen_palette(uint32_t pc, uint32_t id_field, uint32_t slot_field) {
    V60_HCALL(pc, pc + 1, sub_0718B3);
    V60_I(pc + 1, "MOV.H r0, id[r20]", mox_write16(cpu.r[20] + id_field, uint16_t(cpu.r[0])));
    V60_HCALL(pc + 2, pc + 3, sub_1336F1);
    V60_I(pc + 3, "MOV.B r0, slot[r20]", mox_write8(cpu.r[20] + slot_field, uint8_t(cpu.r[0])));
    return true;
}

// Entry addresses into the handler's code: the bodies its state slots
// branch to.
constexpr uint32_t STATE0_BODY = 0x0714B8, STATE1_BODY = 0x0714C3, STATE23_BODY = 0x0714DD,
                   STATE4_BODY = 0x0714EF, STATE5_BODY = 0x0714F0;

// The generic companion's frame and its state bodies.
void block_071487(uint32_t entry) {
    switch (entry) {
    case STATE0_BODY: goto L0714B8;
    case STATE1_BODY: goto L0714C3;
    case STATE23_BODY: goto L0714DD;
    case STATE4_BODY: goto L0714EF;
    case STATE5_BODY: goto L0714F0;
    default: break;
    }
    V60_I(0x071487, "CMP.B #0, screen_attack_owner", v60_cmp8_m(SCREEN_ATTACK_OWNER, 0));
    V60_B(0x071488, BE, L0714A3);
    // A screen-wide attack: nothing at all off display.
    V60_I(0x071489, "TEST1 #10, [r20]", v60_test1(cpu.r[20] + OBJ_FLAGS, 10));
    V60_B(0x07148A, BNE, L07148C);
    V60_RET(0x07148B);
L07148C:
    V60_GO(palette_step(0x07148C));
    V60_I(0x071491, "CMP.B #3, screen_attack_character", v60_cmp8_m(SCREEN_ATTACK_CHARACTER, 3));
    V60_B(0x071492, BE, L07149E);
    V60_I(0x071493, "CMP.B #0, screen_attack_phase", v60_cmp8_m(SCREEN_ATTACK_PHASE, 0));
    V60_B(0x071494, BE, L07149E);
    V60_I(0x071495, "TEST1 #5, [r20]", v60_test1(cpu.r[20] + OBJ_FLAGS, 5));
    V60_B(0x071496, BNE, L07149E);
    // Struck by the attack: a throw, and a frame held back.
    V60_CALL(0x071497, 0x071498, sub_133A86);
    V60_I(0x071498, "MOV.W #0, r9", cpu.r[9] = 0);
    V60_CALL(0x071499, 0x07149A, sub_071676);
    V60_CALL(0x07149A, 0x07149B, sub_0716F7);
    V60_I(0x07149B, "ADD.B #1, 56[r20]", v60_add8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_CALL(0x07149C, 0x07149D, sub_133AE5);
    V60_JMP(0x07149D, sub_133065);
L07149E:
    V60_CALL(0x07149E, 0x07149F, sub_133065);
    V60_I(0x07149F, "TEST1 #0, 102[r20]", v60_test1(cpu.r[20] + OBJ_CONTACT, 0));
    V60_B(0x0714A0, BE, L0714A2);
    V60_I(0x0714A1, "ADD.H shake_offset, 12[r20]", v60_add16_mm(cpu.r[20] + OBJ_SCREEN_Y, SHAKE_OFFSET));
L0714A2:
    V60_RET(0x0714A2);
L0714A3:
    V60_CALL(0x0714A3, 0x0714A4, sub_133A86);
    V60_I(0x0714A4, "CMP.B #0, 113[r20]", v60_cmp8_m(cpu.r[20] + OBJ_ACTION_REQUEST, 0));
    V60_B(0x0714A5, BE, L0714A9);
    // A request posted by another object: throw at once.
    V60_I(0x0714A6, "MOV.W #1, r9", cpu.r[9] = 1);
    V60_CALL(0x0714A7, 0x0714A8, sub_071676);
    V60_JMP(0x0714A8, sub_0717A5);
L0714A9:
    V60_I(0x0714A9, "TEST1 #10, [r20]", v60_test1(cpu.r[20] + OBJ_FLAGS, 10));
    V60_B(0x0714AA, BNE, L0714AE);
    V60_I(0x0714AB, "CMP.B #4, 61[r20]", v60_cmp8_m(cpu.r[20] + OBJ_STATE, 4));
    V60_B(0x0714AC, BNE, L0714AE);
    V60_I(0x0714AD, "MOV.B #5, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 5));
L0714AE:
    V60_I(0x0714AE, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_JMP_AT(0x0714AF, v60_slot(0x0714AF, COMPANION_STATE_TABLE, cpu.r[0], COMPANION_STATES));
L0714B0:
    state_setup(0x0714B0, 0, COMPANION_STATE0_SCRIPTS);
L0714B8:
    // State 0: the countdown runs out into a throw; a target straight ahead
    // throws too, a player in line launches paired objects.
    V60_I(0x0714B8, "SUB.H #1, 58[r20]", v60_sub16_m(cpu.r[20] + OBJ_COUNTDOWN, 1));
    V60_B(0x0714B9, BC, L0714C0);
    V60_CALL(0x0714BA, 0x0714BB, sub_0715A9);
    V60_B(0x0714BB, BE, L0714C0);
    V60_B(0x0714BC, BNC, L0714BF);
    V60_CALL(0x0714BD, 0x0714BE, sub_064F24);
    V60_B(0x0714BE, BC, L0714D5);
L0714BF:
    V60_JMP(0x0714BF, sub_0717C6);
L0714C0:
    // Throw step.
    V60_I(0x0714C0, "MOV.W #0, r9", cpu.r[9] = 0);
    V60_CALL(0x0714C1, 0x0714C2, sub_071676);
    V60_JMP(0x0714C2, sub_0717A5);
L0714C3:
    // State 1: in from the screen edge up to camera_x + 60 (facing right)
    // or + 260 (facing left), a step sound on frame 1.
    if (at_mark(0x0714C3, STATE0_SETUP_X_RIGHT, STATE0_SETUP_X_LEFT)) goto L0714B0;
    V60_I(0x0714CE, "CMP.B #1, 60[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_INDEX, 1));
    V60_B(0x0714CF, BNE, L0714D4);
    V60_I(0x0714D0, "CMP.B #1, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_B(0x0714D1, BNE, L0714D4);
    V60_I(0x0714D2, "MOV.W #171, r0", cpu.r[0] = COMPANION_STEP_SOUND);
    V60_CALL(0x0714D3, 0x0714D4, sub_1318D7);
L0714D4:
    V60_JMP(0x0714D4, sub_0717C6);
L0714D5:
    state_setup(0x0714D5, 2, COMPANION_STATE2_SCRIPTS);
L0714DD:
    // States 2 and 3: at the script's end bit 14 tells a re-state's
    // animation (then state 4) from an attack (the counter, then a throw
    // or state 0); the frame named in front of the script shakes.
    V60_I(0x0714DD, "CMP.B #0, 60[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_B(0x0714DE, BNE, L0714E8);
    V60_I(0x0714DF, "CMP.B #2, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 2));
    V60_B(0x0714E0, BNE, L0714EE);
    V60_I(0x0714E1, "CLR1 #14, [r20]", v60_clr1(cpu.r[20] + OBJ_FLAGS, 14));
    V60_B(0x0714E2, BNE, L0714E6);
    V60_I(0x0714E3, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_B(0x0714E4, BE, L0714C0);
    V60_BR(0x0714E5, L0714B0);
L0714E6:
    V60_CALL(0x0714E6, 0x0714E7, sub_071765);
    V60_JMP(0x0714E7, sub_0717A8);
L0714E8:
    V60_I(0x0714E8, "MOV.W 52[r20], r0", cpu.r[0] = mox_read32(cpu.r[20] + OBJ_ANIM));
    V60_I(0x0714E9, "CMP.B -1[r0], 60[r20]", v60_cmp8_mm(cpu.r[20] + OBJ_FRAME_INDEX, cpu.r[0] - 1));
    V60_B(0x0714EA, BNE, L0714EE);
    V60_I(0x0714EB, "CMP.B #1, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_B(0x0714EC, BNE, L0714EE);
    V60_I(0x0714ED, "MOV.B #16, 117[r20]", mox_write8(cpu.r[20] + OBJ_SHAKE_TIMER, 16));
L0714EE:
    V60_JMP(0x0714EE, sub_0717C6);
L0714EF:
    V60_JMP(0x0714EF, sub_0717A8);
L0714F0:
    // State 5: gone, with both slots and both palette slots.
    V60_I(0x0714F0, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_I(0x0714F1, "MOV.H #0, 160[r20]", mox_write16(cpu.r[20] + ACTOR_TASK2_FLAGS, 0));
    V60_CALL(0x0714F2, 0x0714F3, sub_133797);
    V60_I(0x0714F3, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT));
    V60_JMP(0x0714F4, sub_13379B);
}

}  // namespace

// The generic companion's handler, once per frame (r20 = the companion).
// During a screen-wide attack an off-display companion does nothing; one on
// display takes its palette step and is registered, shaking on the ground,
// or, when the attack reaches it, throws and holds its frame. Otherwise
// it throws at once on a posted request, else runs its state through
// companion_state_table (a state-4 companion off display leaves, state 5).
V60_ENTRY(sub_071487) { block_071487(0x071487); }

// Target look of the companion r20: Z set when it stands at camera_x + 80
// or more facing right (+ 240 or less facing left) or within 48 (x plus
// depth) of a player object; else carry set (Z clear) when an active player
// object's saved_depth + 8 - its depth is below 16, carry and Z clear when
// none. Changes r0, r1, r2, r15, r18.
V60_ENTRY(sub_0715A9) {
    if (at_mark(0x0715A9, LOOK_X_RIGHT, LOOK_X_LEFT)) goto L0715C6;
    V60_CALL(0x0715B4, 0x0715B5, sub_134878);
    V60_I(0x0715B5, "CMP.H #48, r2", v60_cmp16(cpu.r[2], COMPANION_NEAR));
    V60_B(0x0715B6, BNH, L0715C6);
    V60_I(0x0715B7, "MOV.W #0x2000A0, r15", cpu.r[15] = PLAYER_OBJECTS);
    V60_I(0x0715B8, "MOV.W #4, r1", cpu.r[1] = 4);
L0715B9:
    V60_I(0x0715B9, "TEST1 #15, [r15]", v60_test1(cpu.r[15] + OBJ_FLAGS, 15));
    V60_B(0x0715BA, BE, L0715C1);
    V60_I(0x0715BB, "MOVZ.HW 44[r15], r0", cpu.r[0] = mox_read16(cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x0715BC, "ADD.H #8, r0", v60_add16_r(cpu.r[0], 8));
    V60_I(0x0715BD, "SUB.H 36[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(cpu.r[20] + OBJ_DEPTH_INT)));
    V60_I(0x0715BE, "CMP.H #16, r0", v60_cmp16(cpu.r[0], 16));
    V60_B(0x0715BF, BNL, L0715C1);
    V60_RET(0x0715C0);
L0715C1:
    V60_I(0x0715C1, "ADD.W #320, r15", v60_add32_r(cpu.r[15], ACTOR_RECORD_SIZE));
    V60_I(0x0715C2, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x0715C3, BNE, L0715B9);
    V60_I(0x0715C4, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x0715C5);
L0715C6:
    V60_I(0x0715C6, "CMP.W r0, r0", v60_cmp32(cpu.r[0], cpu.r[0]));
    V60_RET(0x0715C7);
}

// Throw of the companion r20 with r9 = the thrown object's request: the
// variant drops by 5 from 5 up; an actor_record (lowest first) 27 in front
// of the companion at its height with its palette, depth, ground, owner and
// orient (r18 = the companion's owner, the record that numbers the child),
// request r9, its damage and variant = the companion's saved_orient, then
// the start routine 0x092EB0[saved_orient >> 4] with r19 = the companion.
// r20 = the companion again; none free, nothing more. Changes r0, r18, r19
// and what the palette slot and the start routine change.
V60_ENTRY(sub_071676) {
    V60_I(0x071676, "CMP.B #5, 110[r20]", v60_cmp8_m(cpu.r[20] + OBJ_VARIANT, 5));
    V60_B(0x071677, BL, L071679);
    V60_I(0x071678, "SUB.B #5, 110[r20]", v60_sub8_m(cpu.r[20] + OBJ_VARIANT, 5));
L071679:
    V60_I(0x071679, "PUSH r20", v60_push(cpu.r[20]));
    V60_CALL(0x07167A, 0x07167B, sub_134C91);
    V60_B(0x07167B, BC, L07167E);
    V60_I(0x07167C, "POP r20", cpu.r[20] = v60_pop());
    V60_RET(0x07167D);
L07167E:
    V60_I(0x07167E, "MOV.W [sp], r19", cpu.r[19] = mox_read32(cpu.r[31]));
    V60_CALL(0x07167F, 0x071680, sub_064CE9);
    V60_I(0x071680, "MOVZ.HW 32[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + OBJ_X_INT));
    V60_I(0x071681, "TEST1 #3, 62[r19]", v60_test1(cpu.r[19] + OBJ_ORIENT, 3));
    V60_B(0x071682, BNE, L071685);
    V60_I(0x071683, "SUB.W #27, r0", v60_sub32_r(cpu.r[0], COMPANION_THROW_DX));
    V60_BR(0x071684, L071686);
L071685:
    V60_I(0x071685, "ADD.W #27, r0", v60_add32_r(cpu.r[0], COMPANION_THROW_DX));
L071686:
    V60_I(0x071686, "MOV.H r0, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[0])));
    V60_I(0x071687, "MOV.H r0, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[0])));
    V60_I(0x071688, "MOV.H r0, 64[r20]", mox_write16(cpu.r[20] + OBJ_PREV_X, uint16_t(cpu.r[0])));
    V60_I(0x071689, "MOVZ.HW 40[r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + OBJ_HEIGHT_INT));
    V60_I(0x07168A, "MOV.H r0, 46[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_HEIGHT, uint16_t(cpu.r[0])));
    V60_I(0x07168B, "MOV.H r0, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, uint16_t(cpu.r[0])));
    V60_I(0x07168C, "MOV.H r0, 68[r20]", mox_write16(cpu.r[20] + OBJ_PREV_HEIGHT, uint16_t(cpu.r[0])));
    V60_I(0x07168D, "MOV.H 22[r19], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[19] + OBJ_PALETTE_ID));
    V60_I(0x07168E, "MOV.B 24[r19], 24[r20]", v60_move8(cpu.r[20] + OBJ_PALETTE_SLOT, cpu.r[19] + OBJ_PALETTE_SLOT));
    V60_I(0x07168F, "MOV.W 48[r19], r18", cpu.r[18] = mox_read32(cpu.r[19] + OBJ_OWNER));
    V60_CALL(0x071690, 0x071691, sub_091E36);
    V60_I(0x071691, "MOV.B r9, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, uint8_t(cpu.r[9])));
    V60_I(0x071692, "MOV.B 115[r19], 115[r20]", v60_move8(cpu.r[20] + OBJ_DAMAGE, cpu.r[19] + OBJ_DAMAGE));
    V60_I(0x071693, "MOVZ.BW 111[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + OBJ_SAVED_ORIENT));
    V60_I(0x071694, "MOV.B r0, 110[r20]", mox_write8(cpu.r[20] + OBJ_VARIANT, uint8_t(cpu.r[0])));
    V60_I(0x071695, "SHL.W #-4, r0", v60_shl32_r(cpu.r[0], -4));
    V60_CALL_AT(0x071696, 0x071697, mox_read32(THROWN_START_TABLE + 4 * cpu.r[0]));
    V60_I(0x071697, "POP r20", cpu.r[20] = v60_pop());
    V60_RET(0x071698);
}

// Palette shift of the companion r20: the second part's palette id and slot
// become the main ones, the third part's the second part's; then the
// re-state (sub_071715).
V60_ENTRY(sub_0716F7) {
    V60_I(0x0716F7, "MOV.H 140[r20], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[20] + OBJ_PART2_PALETTE_ID));
    V60_I(0x0716F8, "MOV.B 144[r20], 24[r20]", v60_move8(cpu.r[20] + OBJ_PALETTE_SLOT, cpu.r[20] + OBJ_PART2_PALETTE_SLOT));
    V60_I(0x0716F9, "MOV.H 142[r20], 140[r20]", v60_move16(cpu.r[20] + OBJ_PART2_PALETTE_ID, cpu.r[20] + OBJ_PART3_PALETTE_ID));
    V60_I(0x0716FA, "MOV.B 145[r20], 144[r20]", v60_move8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, cpu.r[20] + OBJ_PART3_PALETTE_SLOT));
    V60_JMP(0x0716FB, sub_071715);
}

// Re-state of the companion r20: no third-part palette, vel_x 0, no
// request, class 0xFF, flags bits 4 and 5. In state 2 or 3 the re-state's
// script of that state (0x0720AE, 0x0720C2 by variant) and flags bit 14;
// the routine then drops its own return address and goes on in the
// state-2/3 body, so that it returns to its caller's caller. In any other
// state, the state-4 set-up (sub_071765).
V60_ENTRY(sub_071715) {
    V60_I(0x071715, "MOV.H #0, 142[r20]", mox_write16(cpu.r[20] + OBJ_PART3_PALETTE_ID, 0));
    V60_I(0x071716, "MOV.B #0, 145[r20]", mox_write8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT, 0));
    V60_I(0x071717, "MOV.H #0, 70[r20]", mox_write16(cpu.r[20] + OBJ_VEL_X, 0));
    V60_I(0x071718, "MOV.B #0, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 0));
    V60_I(0x071719, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0xFF));
    V60_I(0x07171A, "OR.H #0x0030, [r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, FLAG_RESTATED));
    V60_I(0x07171B, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_VARIANT));
    V60_I(0x07171C, "CMP.B #3, 61[r20]", v60_cmp8_m(cpu.r[20] + OBJ_STATE, 3));
    V60_B(0x07171D, BNE, L071720);
    V60_I(0x07171E, "MOV.W 0x0720C2[r0], 52[r20]", v60_move32(cpu.r[20] + OBJ_ANIM, COMPANION_RESTATE3_SCRIPTS + 4 * cpu.r[0]));
    V60_BR(0x07171F, L071723);
L071720:
    V60_I(0x071720, "CMP.B #2, 61[r20]", v60_cmp8_m(cpu.r[20] + OBJ_STATE, 2));
    V60_B(0x071721, BNE, L071726);
    V60_I(0x071722, "MOV.W 0x0720AE[r0], 52[r20]", v60_move32(cpu.r[20] + OBJ_ANIM, COMPANION_RESTATE2_SCRIPTS + 4 * cpu.r[0]));
L071723:
    V60_I(0x071723, "OR.H #0x4000, [r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, FLAG_RESTATE_ANIMATION));
    V60_I(0x071724, "ADD.W #4, sp", v60_add32_r(cpu.r[31], 4));
    V60_I(0x071725, "BR 0714DD", block_071487(STATE23_BODY));
    return;
L071726:
    V60_JMP(0x071726, sub_071765);
}

// State-4 set-up of the companion r20: its state-4 script, timer 1, frame
// 0, x and depth velocities and targets 0. On stage 1 also the landing
// effect: a small_object_pool slot run by the resting effect's handler
// with counter 2, owner the companion, at its saved x and depth and its
// ground, in state 4, with the script 0x09B72C[3] and palette 407 (none
// free, no effect). Changes r0, r6 and what the palette slot takes.
V60_ENTRY(sub_071765) {
    V60_I(0x071765, "MOV.B #4, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 4));
    V60_I(0x071766, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_VARIANT));
    V60_I(0x071767, "MOV.W 0x07209A[r0], 52[r20]", v60_move32(cpu.r[20] + OBJ_ANIM, COMPANION_STATE4_SCRIPTS + 4 * cpu.r[0]));
    V60_I(0x071768, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x071769, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x07176A, "MOV.W #0, 70[r20]", mox_write32(cpu.r[20] + OBJ_VEL_X, 0));
    V60_I(0x07176B, "MOV.W #0, 76[r20]", mox_write32(cpu.r[20] + OBJ_VEL_DEPTH, 0));
    V60_I(0x07176C, "CMP.B #1, stage_number", v60_cmp8_m(STAGE_NUMBER, COMPANION_LANDING_STAGE));
    V60_B(0x07176D, BE, L07176F);
    V60_RET(0x07176E);
L07176F:
    V60_I(0x07176F, "PUSH r19", v60_push(cpu.r[19]));
    V60_I(0x071770, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x071771, 0x071772, sub_134C51);
    V60_B(0x071772, BNC, L071781);
    V60_I(0x071773, "MOV.B #2, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, 2));
    V60_I(0x071774, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x071775, "MOV.W #0x09A02D, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, RESTING_EFFECT_HANDLER));
    V60_I(0x071776, "MOV.W r19, 48[r20]", mox_write32(cpu.r[20] + OBJ_OWNER, cpu.r[19]));
    V60_I(0x071777, "MOV.H 42[r19], 42[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_X, cpu.r[19] + OBJ_SAVED_X));
    V60_I(0x071778, "MOV.H 44[r19], 44[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_DEPTH, cpu.r[19] + OBJ_SAVED_DEPTH));
    V60_I(0x071779, "MOV.H 98[r19], 46[r20]", v60_move16(cpu.r[20] + OBJ_SAVED_HEIGHT, cpu.r[19] + OBJ_GROUND));
    V60_I(0x07177A, "MOV.H 98[r19], 98[r20]", v60_move16(cpu.r[20] + OBJ_GROUND, cpu.r[19] + OBJ_GROUND));
    V60_I(0x07177B, "MOV.B #4, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 4));
    V60_I(0x07177C, "MOV.W #3, r6", cpu.r[6] = LANDING_EFFECT_INDEX);
    V60_I(0x07177D, "MOV.W 0x09B72C[r6], 52[r20]", v60_move32(cpu.r[20] + OBJ_ANIM, LANDING_EFFECT_SCRIPTS + 4 * cpu.r[6]));
    V60_I(0x07177E, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x07177F, "MOV.H #407, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, LANDING_EFFECT_PALETTE));
    V60_CALL(0x071780, 0x071781, sub_1336E5);
L071781:
    V60_I(0x071781, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x071782, "POP r19", cpu.r[19] = v60_pop());
    V60_RET(0x071783);
}

// The palette shift and re-state (sub_0716F7), then the state-4 body.
V60_ENTRY(sub_0717A5) {
    V60_CALL(0x0717A5, 0x0717A6, sub_0716F7);
    V60_JMP(0x0717A6, sub_0717A8);
}

// State-4 body of the companion r20: an idle player standing on it may take
// hold of it (r7 = variant x 16 into the player's control); taken, it
// starts as that player's character's companion (companion_start_table).
// Then the common step.
V60_ENTRY(sub_0717A8) {
    V60_I(0x0717A8, "MOVZ.BW 110[r20], r7", cpu.r[7] = mox_read8(cpu.r[20] + OBJ_VARIANT));
    V60_I(0x0717A9, "SHL.B #4, r7", v60_shl8_r(cpu.r[7], 4));
    V60_CALL(0x0717AA, 0x0717AB, sub_134481);
    V60_B(0x0717AB, BNC, L0717B0);
    V60_I(0x0717AC, "MOV.W 48[r20], r0", cpu.r[0] = mox_read32(cpu.r[20] + OBJ_OWNER));
    V60_I(0x0717AD, "MOV.W 48[r0], r0", cpu.r[0] = mox_read32(cpu.r[0] + OBJ_OWNER));
    V60_I(0x0717AE, "MOVZ.BW 18[r0], r0", cpu.r[0] = mox_read8(cpu.r[0] + PR_CHARACTER));
    V60_CALL_AT(0x0717AF, 0x0717B0, mox_read32(COMPANION_START_TABLE + 4 * cpu.r[0]));
L0717B0:
    V60_JMP(0x0717B0, sub_0717C6);
}

// Common step of the companion r20: the palette step, gravity, motion,
// the stage 9 depth start, the terrain step, the animation step with
// ground following, the shake offset (sub_11AF3A's r0) added to part2_dx
// (flags bit 14 clear) or to the x integer, and registration for display.
V60_ENTRY(sub_0717C6) {
    V60_GO(palette_step(0x0717C6));
    V60_CALL(0x0717CB, 0x0717CC, sub_130CE8);
    V60_CALL(0x0717CC, 0x0717CD, sub_130C50);
    V60_CALL(0x0717CD, 0x0717CE, sub_134DB6);
    V60_CALL(0x0717CE, 0x0717CF, sub_1346E8);
    V60_CALL(0x0717CF, 0x0717D0, sub_133AE5);
    V60_CALL(0x0717D0, 0x0717D1, sub_11AF3A);
    V60_I(0x0717D1, "TEST1 #14, [r20]", v60_test1(cpu.r[20] + OBJ_FLAGS, 14));
    V60_B(0x0717D2, BNE, L0717D5);
    V60_I(0x0717D3, "ADD.B r0, 136[r20]", v60_add8_m(cpu.r[20] + OBJ_PART2_DX, cpu.r[0]));
    V60_BR(0x0717D4, L0717D6);
L0717D5:
    V60_I(0x0717D5, "ADD.H r0, 32[r20]", v60_add16_m(cpu.r[20] + OBJ_X_INT, cpu.r[0]));
L0717D6:
    V60_JMP(0x0717D6, sub_133065);
}

// Third-part palette refresh of the companion r20: one reference of its
// slot less, then the palette id of sub_0718B3 and a slot for it.
V60_ENTRY(sub_071830) {
    V60_I(0x071830, "MOVZ.BW 145[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT));
    V60_CALL(0x071831, 0x071832, sub_13379B);
    V60_GO(chosen_palette(0x071832, OBJ_PART3_PALETTE_ID, OBJ_PART3_PALETTE_SLOT));
    V60_RET(0x071836);
}

// sub_071852 with r18 = r20.
V60_ENTRY(sub_07184F) {
    V60_I(0x07184F, "MOV.W r20, r18", cpu.r[18] = cpu.r[20]);
    V60_JMP(0x071850, sub_071852);
}

// Second-part palette and blink of the companion r20 (r18 = the object
// whose rand_byte decides): one reference of the second-part slot less.
// With rand_byte 2 or less the palette slot is released and, on frames
// whose frame_counter & 3 is 0, the palette id and second-part id are 0,
// on the others 212 and sub_0718B3's choice; then both slots anew.
// Otherwise only the second-part id = sub_0718B3's choice and its slot.
V60_ENTRY(sub_071852) {
    V60_I(0x071852, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT));
    V60_CALL(0x071853, 0x071854, sub_13379B);
    V60_I(0x071854, "CMP.B #2, 125[r18]", v60_cmp8_m(cpu.r[18] + OBJ_RAND_BYTE, 2));
    V60_B(0x071855, BH, L071864);
    V60_CALL(0x071856, 0x071857, sub_133797);
    V60_I(0x071857, "MOVZ.BW frame_counter, r0", cpu.r[0] = mox_read8(FRAME_COUNTER));
    V60_I(0x071858, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_B(0x071859, BNE, L07185D);
    V60_I(0x07185A, "MOV.H #0, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, 0));
    V60_I(0x07185B, "MOV.H #0, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, 0));
    V60_BR(0x07185C, L071860);
L07185D:
    V60_I(0x07185D, "MOV.H #212, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, COMPANION_PALETTE));
    V60_CALL(0x07185E, 0x07185F, sub_0718B3);
    V60_I(0x07185F, "MOV.H r0, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, uint16_t(cpu.r[0])));
L071860:
    V60_I(0x071860, "MOVZ.HW 140[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PART2_PALETTE_ID));
    V60_CALL(0x071861, 0x071862, sub_1336F1);
    V60_I(0x071862, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_JMP(0x071863, sub_1336E5);
L071864:
    V60_GO(chosen_palette(0x071864, OBJ_PART2_PALETTE_ID, OBJ_PART2_PALETTE_SLOT));
    V60_RET(0x071868);
}

// The companion r20's own second palette id in r0 (the second slot's
// +300); for variants 2 and 7 the entry of 0x0718FA that the frame counter
// picks, a new one every 4 frames.
V60_ENTRY(sub_0718B3) {
    V60_I(0x0718B3, "MOVZ.HW 300[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + COMPANION_OWN_PALETTE_ID));
    V60_I(0x0718B4, "CMP.B #2, 110[r20]", v60_cmp8_m(cpu.r[20] + OBJ_VARIANT, 2));
    V60_B(0x0718B5, BE, L0718B8);
    V60_I(0x0718B6, "CMP.B #7, 110[r20]", v60_cmp8_m(cpu.r[20] + OBJ_VARIANT, 7));
    V60_B(0x0718B7, BNE, L0718BC);
L0718B8:
    V60_I(0x0718B8, "MOVZ.BW frame_counter, r0", cpu.r[0] = mox_read8(FRAME_COUNTER));
    V60_I(0x0718B9, "SHL.W #-2, r0", v60_shl32_r(cpu.r[0], -2));
    V60_I(0x0718BA, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_I(0x0718BB, "MOVZ.HW 0x0718FA[r0], r0", cpu.r[0] = mox_read16(COMPANION_PALETTE_CYCLE + 2 * cpu.r[0]));
L0718BC:
    V60_RET(0x0718BC);
}

// companion_state_table, one BR per state. State 0: look for a target.
V60_ENTRY(sub_0718DB) { V60_I(0x0718DB, "BR 0714B8", block_071487(STATE0_BODY)); }
// State 1: come in from the screen edge.
V60_ENTRY(sub_0718DE) { V60_I(0x0718DE, "BR 0714C3", block_071487(STATE1_BODY)); }
// States 2 and 3: action animations.
V60_ENTRY(sub_0718E1) { V60_I(0x0718E1, "BR 0714DD", block_071487(STATE23_BODY)); }
V60_ENTRY(sub_0718E4) { V60_I(0x0718E4, "BR 0714DD", block_071487(STATE23_BODY)); }
// State 4: wait to be taken.
V60_ENTRY(sub_0718E7) { V60_I(0x0718E7, "BR 0714EF", block_071487(STATE4_BODY)); }
// State 5: leave.
V60_ENTRY(sub_0718EA) { V60_I(0x0718EA, "BR 0714F0", block_071487(STATE5_BODY)); }
