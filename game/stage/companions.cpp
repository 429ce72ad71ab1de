// The attached companions: a fighter's companion record that follows its
// owner every frame (standing at the owner's second sprite part, mirroring
// its states with animations of its own, drawing the owner's third part
// and listed right behind the owner), its four per-character starts, its
// defeat, the shake countdown it shares with the free companion, and
// fighter B's state-27 entry.
#include "game/display/addresses.h"
#include "game/flow/flow.h"
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace game;
using namespace stage;

V60_EXTERN(sub_071715);  // re-state of a let-go companion
V60_EXTERN(sub_0717A8);  // free companion's contact test
V60_EXTERN(sub_071852);  // attached companion's palette references
V60_EXTERN(sub_130C6E);  // height motion
V60_EXTERN(sub_130CE8);  // gravity
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_1336F1);  // palette slot of r0
V60_EXTERN(sub_133797);  // palette slot released
V60_EXTERN(sub_13379B);  // one reference of slot r0 less
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133AE5);  // animation step with ground following
V60_EXTERN(sub_134DB6);  // stage 9 depth start
V60_EXTERN(sub_1346E8);  // terrain step
V60_EXTERN(sub_11AF3A);
V60_EXTERN(sub_11AFF4);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t owner(uint32_t offset) { return cpu.r[18] + offset; }

// A character's start: the attached task, its two animation tables and
// sprite id base, the animation from frame 0 at once. Seven instructions
// from the entry.
void start(uint32_t pc, uint32_t attached, uint32_t state5, uint16_t base) {
    V60_I(pc, "MOV.W #0x11AD08, 2[r20]", mox_write32(own(OBJ_HANDLER), COMPANION_ATTACHED_TASK));
    V60_I(pc + 1, "MOV.W #attached, 152[r20]", mox_write32(own(COMPANION_ATTACHED_SCRIPTS), attached));
    V60_I(pc + 2, "MOV.W #state5, 312[r20]", mox_write32(own(COMPANION_STATE5_SCRIPTS), state5));
    V60_I(pc + 3, "MOV.H #base, 156[r20]", mox_write16(own(COMPANION_SPRITE_BASE), base));
    V60_I(pc + 4, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(pc + 5, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_RET(pc + 6);
}

// The animation of the companion's kind from the table in r1. Two
// instructions from pc.
void kind_script(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(own(OBJ_VARIANT)));
    V60_I(pc + 1, "MOV.W [r1](r0 x 4), 52[r20]", v60_move32(own(OBJ_ANIM), cpu.r[1] + 4 * cpu.r[0]));
}

// The hit frame: the frame named by the byte in front of the script starts
// a shake of 16. Four instructions from pc.
void hit_frame(uint32_t pc) {
    V60_I(pc, "MOV.W 52[r20], r0", cpu.r[0] = mox_read32(own(OBJ_ANIM)));
    V60_I(pc + 1, "CMP.B -1[r0], 60[r20]", v60_cmp8_mm(own(OBJ_FRAME_INDEX), cpu.r[0] - 1));
    V60_I(pc + 2, "BNE pc + 4", {});
    if (v60_e()) V60_I(pc + 3, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
}

// x and height at the owner's second sprite part (offsets sign-extended).
// Six instructions from pc.
void at_second_part(uint32_t pc) {
    V60_I(pc, "MOVS.BH 136[r18], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(owner(OBJ_PART2_DX)))));
    V60_I(pc + 1, "ADD.H 32[r18], r0", v60_add16_r(cpu.r[0], mox_read16(owner(OBJ_X_INT))));
    V60_I(pc + 2, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOVS.BH 137[r18], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(owner(OBJ_PART2_DY)))));
    V60_I(pc + 4, "ADD.H 40[r18], r0", v60_add16_r(cpu.r[0], mox_read16(owner(OBJ_HEIGHT_INT))));
    V60_I(pc + 5, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
}

// The owner's frame index and frame timer. Two instructions from pc.
void owners_frame(uint32_t pc) {
    V60_I(pc, "MOV.B 60[r18], 60[r20]", v60_move8(own(OBJ_FRAME_INDEX), owner(OBJ_FRAME_INDEX)));
    V60_I(pc + 1, "MOV.B 56[r18], 56[r20]", v60_move8(own(OBJ_FRAME_TIMER), owner(OBJ_FRAME_TIMER)));
}

// x and height at the owner's saved position. Two instructions from pc.
void at_owners_saved_position(uint32_t pc) {
    V60_I(pc, "MOV.H 42[r18], 32[r20]", v60_move16(own(OBJ_X_INT), owner(OBJ_SAVED_X)));
    V60_I(pc + 1, "MOV.H 46[r18], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), owner(OBJ_SAVED_HEIGHT)));
}

// The owner's frame index and its frame timer + 1. Three instructions from
// pc.
void frame_more(uint32_t pc) {
    owners_frame(pc);
    V60_I(pc + 2, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
}

// The end of a companion: both slots' flags 0, both palette slots released.
// Five instructions from pc, the end of the attached task, which the
// defeated companion's code branches to.
void companion_end(uint32_t pc) {
    V60_I(pc, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_I(pc + 1, "MOV.H #0, 160[r20]", mox_write16(own(ACTOR_TASK2_FLAGS), 0));
    V60_CALL(pc + 2, pc + 3, sub_133797);
    V60_I(pc + 3, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_JMP(pc + 4, sub_13379B);
}

// r8 and r9, the frame displacement of the animation step, plus the owner's
// second-part offsets (bytes). Two instructions from pc.
void with_second_part(uint32_t pc) {
    V60_I(pc, "ADD.B 136[r18], r8", v60_add8_r(cpu.r[8], mox_read8(owner(OBJ_PART2_DX))));
    V60_I(pc + 1, "ADD.B 137[r18], r9", v60_add8_r(cpu.r[9], mox_read8(owner(OBJ_PART2_DY))));
}

}  // namespace

// Fighter B's state-27 entry (r20 the fighter, r21 its player_record, r17 a
// table of four anim_script longs by character): state 27 with the
// character's animation from frame 0, class 0xFF, no request, no damage,
// the x and depth speeds with their targets 0. Changes r0.
V60_ENTRY(sub_11216B) {
    V60_I(0x11216B, "MOV.B #27, 61[r20]", mox_write8(own(OBJ_STATE), FIGHTER_STATE_27));
    V60_I(0x11216C, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x11216D, "MOV.W [r17](r0 x 4), 52[r20]", v60_move32(own(OBJ_ANIM), cpu.r[17] + 4 * cpu.r[0]));
    V60_I(0x11216E, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11216F, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x112170, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x112171, "MOV.B #0, 115[r20]", mox_write8(own(OBJ_DAMAGE), 0));
    V60_I(0x112172, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x112173, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x112174, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_RET(0x112175);
}

// Character 0's companion start: the attached task with tables 0x11B050 and
// 0x11B064, sprite base 2081.
V60_ENTRY(sub_11ACD8) { start(0x11ACD8, COMPANION_ATTACHED_SCRIPTS_0, COMPANION_STATE5_SCRIPTS_0, COMPANION_SPRITE_BASE_0); }

// The attached companion's frame (r20; r18 = its owner): back at its saved
// position, one depth step nearer; let go when the owner's control byte is
// 0, ended in a pit; otherwise at the owner's depth, ground and facing, by
// the owner's state: the mirrored free states (-2, -1), held (28 with the
// own control's low nibble 0), the owner's state-5 animation (state 3), the
// throw (30), or the plain follow whose frame is the owner's second-part
// sprite; it then takes over the owner's third sprite part and is listed
// right behind the owner.
V60_ENTRY(sub_11AD08) {
    V60_CALL(0x11AD08, 0x11AD09, sub_133A86);
    V60_I(0x11AD09, "MOV.W 48[r20], r18", cpu.r[18] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x11AD0A, "OR.H #0x0200, [r20]", v60_or16_m(own(OBJ_FLAGS), COMPANION_NEARER));
    V60_I(0x11AD0B, "AND.H #0xFFEF, [r20]", v60_and16_m(own(OBJ_FLAGS), uint16_t(~COMPANION_KEEP_BIT)));
    V60_I(0x11AD0C, "TEST.B 126[r18]", v60_test8(mox_read8(owner(OBJ_CONTROL))));
    V60_B(0x11AD0D, BE, L11AD8B);
    V60_I(0x11AD0E, "CMP.H #0x1280, 98[r20]", v60_cmp16(mox_read16(own(OBJ_GROUND)), COMPANION_PIT_GROUND));
    V60_B(0x11AD0F, BL, L11AD12);
    V60_I(0x11AD10, "CMP.H #0x1200, 40[r20]", v60_cmp16(mox_read16(own(OBJ_HEIGHT_INT)), COMPANION_PIT_HEIGHT));
    V60_B(0x11AD11, BNL, L11ADA8);
L11AD12:
    V60_CALL(0x11AD12, 0x11AD13, sub_071852);
    V60_I(0x11AD13, "MOV.H 36[r18], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), owner(OBJ_DEPTH_INT)));
    V60_I(0x11AD14, "MOV.H 98[r18], 98[r20]", v60_move16(own(OBJ_GROUND), owner(OBJ_GROUND)));
    V60_I(0x11AD15, "MOV.B 62[r18], 62[r20]", v60_move8(own(OBJ_ORIENT), owner(OBJ_ORIENT)));
    V60_I(0x11AD16, "MOVZ.BW 61[r18], r0", cpu.r[0] = mox_read8(owner(OBJ_STATE)));
    V60_I(0x11AD17, "CMP.B #0xFE, r0", v60_cmp8(cpu.r[0], OWNER_STATE_FREE_FALL));
    V60_B(0x11AD18, BE, L11AD6D);
    V60_I(0x11AD19, "CMP.B #0xFF, r0", v60_cmp8(cpu.r[0], OWNER_STATE_FREE));
    V60_B(0x11AD1A, BE, L11AD6D);
    V60_I(0x11AD1B, "CMP.B #28, r0", v60_cmp8(cpu.r[0], OWNER_STATE_SPECIAL));
    V60_B(0x11AD1C, BNE, L11AD20);
    V60_I(0x11AD1D, "MOVZ.BW 126[r20], r1", cpu.r[1] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x11AD1E, "AND.B #0x0F, r1", v60_and8_r(cpu.r[1], 0x0F));
    V60_B(0x11AD1F, BE, L11AD84);
L11AD20:
    V60_I(0x11AD20, "CMP.B #5, r0", v60_cmp8(cpu.r[0], OWNER_STATE_5));
    V60_B(0x11AD21, BNE, L11AD40);
    // The owner's state 5: its frame with a frame more, defeat at its end.
    V60_I(0x11AD22, "MOV.B #3, 61[r20]", mox_write8(own(OBJ_STATE), 3));
    V60_I(0x11AD23, "MOV.W 312[r20], r1", cpu.r[1] = mox_read32(own(COMPANION_STATE5_SCRIPTS)));
    kind_script(0x11AD24);
    frame_more(0x11AD26);
    V60_I(0x11AD29, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_B(0x11AD2A, BNE, L11AD2F);
    V60_I(0x11AD2B, "CMP.B #3, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 3));
    V60_B(0x11AD2C, BNE, L11AD2F);
    V60_I(0x11AD2D, "CMP.B #0, 125[r18]", v60_cmp8_m(owner(OBJ_RAND_BYTE), 0));
    V60_B(0x11AD2E, BLE, L11AD8B);
L11AD2F:
    hit_frame(0x11AD2F);
    // The follow step with the shake.
    at_second_part(0x11AD33);
    V60_CALL(0x11AD39, 0x11AD3A, sub_133AE5);
    with_second_part(0x11AD3A);
    V60_CALL(0x11AD3C, 0x11AD3D, sub_11AF3A);
    V60_I(0x11AD3D, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(0x11AD3E, "ADD.B r0, r8", v60_add8_r(cpu.r[8], cpu.r[0]));
    V60_BR(0x11AD3F, L11AD5C);
L11AD40:
    V60_I(0x11AD40, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x11AD41, "CMP.B #30, r0", v60_cmp8(cpu.r[0], OWNER_STATE_THROW));
    V60_B(0x11AD42, BNE, L11AD4C);
    V60_I(0x11AD43, "TEST.B 132[r18]", v60_test8(mox_read8(owner(OWNER_THROW_BYTE))));
    V60_B(0x11AD44, BE, L11AD4C);
    V60_I(0x11AD45, "MOV.W #0x11B078, r1", cpu.r[1] = COMPANION_THROW_SCRIPTS);
    kind_script(0x11AD46);
    frame_more(0x11AD48);
    V60_BR(0x11AD4B, L11AD2F);
L11AD4C:
    // The plain follow: the frame of the owner's second-part sprite, held.
    V60_I(0x11AD4C, "MOV.W 152[r20], r1", cpu.r[1] = mox_read32(own(COMPANION_ATTACHED_SCRIPTS)));
    kind_script(0x11AD4D);
    V60_I(0x11AD4F, "MOVZ.HW 18[r18], r0", cpu.r[0] = mox_read16(owner(OBJ_PART2_SPRITE)));
    V60_I(0x11AD50, "SUB.H 156[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(COMPANION_SPRITE_BASE))));
    V60_I(0x11AD51, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x11AD52, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    at_second_part(0x11AD53);
    V60_CALL(0x11AD59, 0x11AD5A, sub_133AE5);
    with_second_part(0x11AD5A);
L11AD5C:
    // The owner's third part, drawn by the companion where the owner would
    // have drawn it; listed right behind the owner, counted, shown.
    V60_I(0x11AD5C, "MOV.H 20[r18], 20[r20]", v60_move16(own(OBJ_PART3_SPRITE), owner(OBJ_PART3_SPRITE)));
    V60_I(0x11AD5D, "MOV.H #0, 20[r18]", mox_write16(owner(OBJ_PART3_SPRITE), 0));
    V60_I(0x11AD5E, "MOVZ.BW 138[r18], r0", cpu.r[0] = mox_read8(owner(OBJ_PART3_DX)));
    V60_I(0x11AD5F, "SUB.B r8, r0", v60_sub8_r(cpu.r[0], cpu.r[8]));
    V60_I(0x11AD60, "MOV.B r0, 138[r20]", mox_write8(own(OBJ_PART3_DX), uint8_t(cpu.r[0])));
    V60_I(0x11AD61, "MOVZ.BW 139[r18], r0", cpu.r[0] = mox_read8(owner(OBJ_PART3_DY)));
    V60_I(0x11AD62, "SUB.B r9, r0", v60_sub8_r(cpu.r[0], cpu.r[9]));
    V60_I(0x11AD63, "MOV.B r0, 139[r20]", mox_write8(own(OBJ_PART3_DY), uint8_t(cpu.r[0])));
    V60_I(0x11AD64, "MOV.B 145[r18], 145[r20]", v60_move8(own(OBJ_PART3_PALETTE_SLOT), owner(OBJ_PART3_PALETTE_SLOT)));
    V60_I(0x11AD65, "MOV.H 10[r18], 10[r20]", v60_move16(own(OBJ_DEPTH_LINK), owner(OBJ_DEPTH_LINK)));
    V60_I(0x11AD66, "MOV.H r20, 10[r18]", mox_write16(owner(OBJ_DEPTH_LINK), uint16_t(cpu.r[20])));
    V60_I(0x11AD67, "ADD.H #1, displayed_object_count", v60_add16_m(display::DISPLAYED_OBJECT_COUNT, 1));
    V60_I(0x11AD68, "OR.H #0x0400, [r20]", v60_or16_m(own(OBJ_FLAGS), COMPANION_SHOWN));
    V60_I(0x11AD69, "NOT1 #11, [r20]", v60_not1(own(OBJ_FLAGS), 11));
    V60_CALL(0x11AD6A, 0x11AD6B, sub_133065);
    V60_I(0x11AD6B, "NOT1 #11, [r20]", v60_not1(own(OBJ_FLAGS), 11));
    V60_RET(0x11AD6C);
L11AD6D:
    // The owner's free states: the free companion's animations, shown on
    // their own.
    V60_I(0x11AD6D, "CMP.B #0xFE, r0", v60_cmp8(cpu.r[0], OWNER_STATE_FREE_FALL));
    V60_B(0x11AD6E, BNE, L11AD72);
    V60_I(0x11AD6F, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x11AD70, "MOV.W #0x07209A, r1", cpu.r[1] = flow::COMPANION_STATE4_SCRIPTS);
    V60_BR(0x11AD71, L11AD74);
L11AD72:
    V60_I(0x11AD72, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
    V60_I(0x11AD73, "MOV.W #0x11B604, r1", cpu.r[1] = COMPANION_FREE_SCRIPTS);
L11AD74:
    kind_script(0x11AD74);
    owners_frame(0x11AD76);
    hit_frame(0x11AD78);
    at_owners_saved_position(0x11AD7C);
    V60_CALL(0x11AD7E, 0x11AD7F, sub_134DB6);
    V60_CALL(0x11AD7F, 0x11AD80, sub_1346E8);
    V60_CALL(0x11AD80, 0x11AD81, sub_133AE5);
    V60_CALL(0x11AD81, 0x11AD82, sub_11AF3A);
    V60_I(0x11AD82, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_JMP(0x11AD83, sub_133065);
L11AD84:
    // Held in the owner's special: the frame stands still.
    V60_I(0x11AD84, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    at_owners_saved_position(0x11AD85);
    V60_CALL(0x11AD87, 0x11AD88, sub_134DB6);
    V60_CALL(0x11AD88, 0x11AD89, sub_11AF3A);
    V60_I(0x11AD89, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_JMP(0x11AD8A, sub_133065);
L11AD8B:
    // Let go: a free companion again while the owner's +125 is above 0,
    // else defeated at once.
    V60_I(0x11AD8B, "MOV.H 64[r18], 64[r20]", v60_move16(own(OBJ_PREV_X), owner(OBJ_PREV_X)));
    V60_I(0x11AD8C, "MOV.H 66[r18], 66[r20]", v60_move16(own(OBJ_PREV_DEPTH), owner(OBJ_PREV_DEPTH)));
    V60_I(0x11AD8D, "MOV.H 68[r18], 68[r20]", v60_move16(own(OBJ_PREV_HEIGHT), owner(OBJ_PREV_HEIGHT)));
    V60_I(0x11AD8E, "CMP.B #0, 125[r18]", v60_cmp8_m(owner(OBJ_RAND_BYTE), 0));
    V60_B(0x11AD8F, BLE, L11AD94);
    V60_I(0x11AD90, "MOV.B 125[r18], 125[r20]", v60_move8(own(OBJ_RAND_BYTE), owner(OBJ_RAND_BYTE)));
    V60_I(0x11AD91, "MOV.W #0x071487, 2[r20]", mox_write32(own(OBJ_HANDLER), flow::COMPANION_HANDLER));
    V60_CALL(0x11AD92, 0x11AD93, sub_071715);
    V60_JMP(0x11AD93, sub_0717A8);
L11AD94:
    V60_I(0x11AD94, "MOV.W #0x11AFE8, 2[r20]", mox_write32(own(OBJ_HANDLER), COMPANION_DEFEATED));
    V60_I(0x11AD95, "AND.B #0x0F, 126[r18]", v60_and8_m(owner(OBJ_CONTROL), 0x0F));
    V60_I(0x11AD96, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x11AD97, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11AD98, "MOV.B #0, 57[r20]", mox_write8(own(COMPANION_GROUND_FRAMES), 0));
    V60_I(0x11AD99, "MOV.W #0x11B08C, r1", cpu.r[1] = COMPANION_DEFEAT_SCRIPTS);
    kind_script(0x11AD9A);
    V60_I(0x11AD9C, "MOV.H #0xFD00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), COMPANION_DEFEAT_JUMP));
    V60_I(0x11AD9D, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_CALL(0x11AD9E, 0x11AD9F, sub_133797);
    V60_I(0x11AD9F, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x11ADA0, 0x11ADA1, sub_13379B);
    V60_I(0x11ADA1, "MOV.H #212, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), flow::COMPANION_PALETTE));
    V60_CALL(0x11ADA2, 0x11ADA3, sub_1336E5);
    V60_I(0x11ADA3, "MOV.H #213, 140[r20]", mox_write16(own(OBJ_PART2_PALETTE_ID), COMPANION_DEFEAT_PART2_PALETTE));
    V60_I(0x11ADA4, "MOVZ.HW 140[r20], r0", cpu.r[0] = mox_read16(own(OBJ_PART2_PALETTE_ID)));
    V60_CALL(0x11ADA5, 0x11ADA6, sub_1336F1);
    V60_I(0x11ADA6, "MOV.B r0, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
    V60_JMP(0x11ADA7, sub_11AFF4);
L11ADA8:
    companion_end(0x11ADA8);
}

// Shake countdown of the object r20: r0 = 0 while shake_timer is 0;
// otherwise the timer counts down to n and r0 = n, or with bit 1 of n set
// 1 below 4 and 2 from 4. From 16: 2, 2, 13, 12, 2, 2, 9, 8, 2, 2, 5, 4, 1,
// 1, 1, 0. Changes r0.
V60_ENTRY(sub_11AF3A) {
    V60_I(0x11AF3A, "MOVZ.BW 117[r20], r0", cpu.r[0] = mox_read8(own(OBJ_SHAKE_TIMER)));
    V60_I(0x11AF3B, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x11AF3C, BNE, L11AF3E);
    V60_RET(0x11AF3D);
L11AF3E:
    V60_I(0x11AF3E, "SUB.B #1, r0", v60_sub8_r(cpu.r[0], 1));
    V60_I(0x11AF3F, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x11AF40, "TEST1 #1, r0", v60_test1_r(cpu.r[0], 1));
    V60_B(0x11AF41, BNE, L11AF43);
    V60_RET(0x11AF42);
L11AF43:
    V60_I(0x11AF43, "CMP.B #4, r0", v60_cmp8(cpu.r[0], 4));
    V60_B(0x11AF44, BNL, L11AF47);
    V60_I(0x11AF45, "MOV.W #1, r0", cpu.r[0] = 1);
    V60_RET(0x11AF46);
L11AF47:
    V60_I(0x11AF47, "MOV.W #2, r0", cpu.r[0] = 2);
    V60_RET(0x11AF48);
}

// The defeated companion's handler: ended when it was not shown last frame
// (off screen), else its fall, landing and blink.
V60_ENTRY(sub_11AFE8) {
    V60_CALL(0x11AFE8, 0x11AFE9, sub_133A86);
    V60_I(0x11AFE9, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), 10));
    V60_I(0x11AFEA, "BE 11ADA8", {});
    if (v60_e()) {
        companion_end(0x11ADA8);
        return;
    }
    V60_JMP(0x11AFEB, sub_11AFF4);
}

// The defeated companion's fall: gravity, height motion, terrain and the
// animation step; shown while in the air; on the ground shown on even
// frames only, and ended on its 30th frame there.
V60_ENTRY(sub_11AFF4) {
    V60_CALL(0x11AFF4, 0x11AFF5, sub_130CE8);
    V60_CALL(0x11AFF5, 0x11AFF6, sub_130C6E);
    V60_CALL(0x11AFF6, 0x11AFF7, sub_134DB6);
    V60_CALL(0x11AFF7, 0x11AFF8, sub_1346E8);
    V60_CALL(0x11AFF8, 0x11AFF9, sub_133AE5);
    V60_I(0x11AFF9, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x11AFFA, BNE, L11AFFC);
    V60_JMP(0x11AFFB, sub_133065);
L11AFFC:
    V60_I(0x11AFFC, "ADD.B #1, 57[r20]", v60_add8_m(own(COMPANION_GROUND_FRAMES), 1));
    V60_I(0x11AFFD, "CMP.B #30, 57[r20]", v60_cmp8_m(own(COMPANION_GROUND_FRAMES), COMPANION_GROUND_LIMIT));
    V60_I(0x11AFFE, "BNL 11ADA8", {});
    if (v60_nl()) {
        companion_end(0x11ADA8);
        return;
    }
    V60_I(0x11AFFF, "TEST1 #0, frame_counter", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x11B000, BNE, L11B002);
    V60_JMP(0x11B001, sub_133065);
L11B002:
    V60_RET(0x11B002);
}

// Character 1's companion start: tables 0x11B7B8 and 0x11B7CC, base 2305.
V60_ENTRY(sub_11B788) { start(0x11B788, COMPANION_ATTACHED_SCRIPTS_1, COMPANION_STATE5_SCRIPTS_1, COMPANION_SPRITE_BASE_1); }

// Character 2's companion start: tables 0x11BBF4 and 0x11BC08, base 2492.
V60_ENTRY(sub_11BBC4) { start(0x11BBC4, COMPANION_ATTACHED_SCRIPTS_2, COMPANION_STATE5_SCRIPTS_2, COMPANION_SPRITE_BASE_2); }

// Character 3's companion start: tables 0x11C030 and 0x11C044, base 2703.
V60_ENTRY(sub_11C000) { start(0x11C000, COMPANION_ATTACHED_SCRIPTS_3, COMPANION_STATE5_SCRIPTS_3, COMPANION_SPRITE_BASE_3); }

