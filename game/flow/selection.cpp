// The character selection on a player's hud_objects entry: the title
// selection of the character select scene, which the carousel follows and
// the scene's effect timer ends, and the in-game selection of a player who
// joins or continues in play, which skips the characters other players use
// and ends by itself after 1200 frames. Up and down roll the portrait to the
// next character, a button confirms.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_0646A3);  // confirm
V60_EXTERN(sub_064693);  // the first free character
V60_EXTERN(sub_132851);  // the four selection palettes packed into +70
V60_EXTERN(sub_132E96);  // frame entry from the sprite id, screen-fixed at depth 765
V60_EXTERN(sub_1318D7);  // sound request

namespace {

constexpr uint32_t BUTTONS = 0xF0, DIRECTIONS = 3;
constexpr uint32_t AUTO_BUTTON = 0x10;
// The roll step with the roll flag above it, as one halfword.
constexpr uint32_t ROLL_UP = 0xFF01, ROLL_DOWN = 0xFFFF;
constexpr uint8_t CANDIDATE_BELOW = 0xE8, CANDIDATE_ABOVE = 24;  // part2_dy: -24, +24
constexpr uint32_t FLYING_AWAY = 4, CHOSEN = 5, LEAVING = 3;

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// r21 = the owner; r8 = its controls now, r9 = its edge bits OR the buttons
// kept at kept. Five instructions.
void read_controls(uint32_t pc, uint32_t kept) {
    V60_I(pc, "MOV.W 48[r20], r21", cpu.r[21] = mox_read32(field(OBJ_OWNER)));
    V60_I(pc + 1, "MOV.W 4[r21], r0", cpu.r[0] = mox_read32(cpu.r[21] + PR_CONTROLS));
    V60_I(pc + 2, "MOVZ.BW [r0], r8", cpu.r[8] = mox_read8(cpu.r[0]));
    V60_I(pc + 3, "MOVZ.BW 4[r0], r9", cpu.r[9] = mox_read8(cpu.r[0] + 4));
    V60_I(pc + 4, "OR.B kept[r20], r9", v60_or8_r(cpu.r[9], mox_read8(field(kept))));
}

// A frame of the running roll: the buttons of r9 kept at kept, +58
// counted; on its frames-th frame the candidate becomes the owner's
// character, the depth goes back to still_depth, the long +56 is cleared and
// the two palette slots are exchanged. True when the roll ended: twelve
// instructions then, else six (the branch skips the other six).
bool count_roll(uint32_t pc, uint32_t kept, uint32_t frames, uint32_t still_depth) {
    V60_I(pc, "MOV.W r9, r0", cpu.r[0] = cpu.r[9]);
    V60_I(pc + 1, "AND.B #0xF0, r0", v60_and8_r(cpu.r[0], BUTTONS));
    V60_I(pc + 2, "OR.B r0, kept[r20]", v60_or8_m(field(kept), cpu.r[0]));
    V60_I(pc + 3, "ADD.B #1, 58[r20]", v60_add8_m(field(SEL_ROLL_FRAMES), 1));
    V60_I(pc + 4, "CMP.B #frames, 58[r20]", v60_cmp8_m(field(SEL_ROLL_FRAMES), frames));
    V60_I(pc + 5, "BNE still rolling", {});
    if (v60_ne()) return false;
    V60_I(pc + 6, "MOV.B 60[r20], 18[r21]", v60_move8(cpu.r[21] + PR_CHARACTER, field(SEL_CANDIDATE)));
    V60_I(pc + 7, "MOV.H #still_depth, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), still_depth));
    V60_I(pc + 8, "MOV.W #0, 56[r20]", mox_write32(field(SEL_ROLL_STEP), 0));
    V60_I(pc + 9, "MOV.B 24[r20], r0", v60_set8(cpu.r[0], mox_read8(field(OBJ_PALETTE_SLOT))));
    V60_I(pc + 10, "MOV.B 144[r20], 24[r20]", v60_move8(field(OBJ_PALETTE_SLOT), field(OBJ_PART2_PALETTE_SLOT)));
    V60_I(pc + 11, "MOV.B r0, 144[r20]", mox_write8(field(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
    return true;
}

// The display step: the candidate as the second part, the owner's character
// as the first, each with its palette slot of +70; then the screen-fixed
// registration, whose return ends the handler.
void show_selection(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(field(SEL_CANDIDATE)));
    V60_I(pc + 1, "MOV.B 70[r20](r0), 144[r20]", v60_move8(field(OBJ_PART2_PALETTE_SLOT), field(SEL_PALETTE_SLOTS) + cpu.r[0]));
    V60_I(pc + 2, "MOV.H character_sprites[r0 x 2], 18[r20]", v60_move16(field(OBJ_PART2_SPRITE), CHARACTER_SPRITES + 2 * cpu.r[0]));
    V60_I(pc + 3, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(pc + 4, "MOV.B 70[r20](r0), 24[r20]", v60_move8(field(OBJ_PALETTE_SLOT), field(SEL_PALETTE_SLOTS) + cpu.r[0]));
    V60_I(pc + 5, "MOV.H character_sprites[r0 x 2], 16[r20]", v60_move16(field(OBJ_SPRITE_ID), CHARACTER_SPRITES + 2 * cpu.r[0]));
    V60_JMP(pc + 6, sub_132E96);
}

}  // namespace

// The title selection, one frame (handler, r20 = the selection object):
// input ignored while +59 counts down; up or down starts a 48-frame roll
// (sound 238) that the carousel follows through +129; a button, bit 7 of
// effect_timer or a character taken by another player (which rolls on in
// the last direction instead) end it; buttons pressed during a roll count
// after it. Changes r0-r3, r8, r9, r21 and what the registration changes.
V60_ENTRY(sub_063C2D) {
    read_controls(0x063C2D, SEL_TITLE_BUTTONS);
    V60_I(0x063C32, "CMP.B #0, 59[r20]", v60_cmp8_m(field(SEL_WAIT_FRAMES), 0));
    V60_B(0x063C33, BE, L063C36);
    V60_I(0x063C34, "SUB.B #1, 59[r20]", v60_sub8_m(field(SEL_WAIT_FRAMES), 1));
    V60_BR(0x063C35, L063C69);
L063C36:
    V60_I(0x063C36, "CMP.B #0, 57[r20]", v60_cmp8_m(field(SEL_ROLLING), 0));
    V60_B(0x063C37, BNE, L063C58);
    V60_I(0x063C38, "TEST.B effect_timer", v60_test8(mox_read8(EFFECT_TIMER)));
    V60_B(0x063C39, BP, L063C3B);
    V60_I(0x063C3A, "MOV.W #16, r9", cpu.r[9] = AUTO_BUTTON);
L063C3B:
    // A character another player took rolls away by itself.
    V60_I(0x063C3B, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x063C3C, "CMP.B #0, character_taken[r1]", v60_cmp8_m(CHARACTER_TAKEN + cpu.r[1], 0));
    V60_B(0x063C3D, BE, L063C40);
    V60_I(0x063C3E, "MOVZ.BW 128[r20], r8", cpu.r[8] = mox_read8(field(SEL_LAST_DIRECTION)));
    V60_I(0x063C3F, "MOV.W #0, r9", cpu.r[9] = 0);
L063C40:
    V60_I(0x063C40, "MOV.H special_stock_table[r1 x 2], 60[r21]", v60_move16(cpu.r[21] + PR_SPECIAL_STOCK, SPECIAL_STOCK_TABLE + 2 * cpu.r[1]));
    V60_I(0x063C41, "MOV.W r9, r0", cpu.r[0] = cpu.r[9]);
    V60_I(0x063C42, "AND.B #0xF0, r0", v60_and8_r(cpu.r[0], BUTTONS));
    V60_B(0x063C43, BNE, L063C70);
    V60_I(0x063C44, "AND.W #3, r8", v60_and32_r(cpu.r[8], DIRECTIONS));
    V60_B(0x063C45, BE, L063C69);
    // A roll starts.
    V60_I(0x063C46, "MOV.B r8, 128[r20]", mox_write8(field(SEL_LAST_DIRECTION), uint8_t(cpu.r[8])));
    V60_I(0x063C47, "MOV.B #238, r0", v60_set8(cpu.r[0], ROLL_SOUND));
    V60_CALL(0x063C48, 0x063C49, sub_1318D7);
    V60_I(0x063C49, "MOV.H #24, 72[r21]", mox_write16(cpu.r[21] + PR_OUTPUT_BLINK_TIMER, 24));
    V60_I(0x063C4A, "TEST1 #0, r8", v60_test1_r(cpu.r[8], 0));
    V60_B(0x063C4B, BE, L063C50);
    V60_I(0x063C4C, "MOV.W #0xFF01, r2", cpu.r[2] = ROLL_UP);
    V60_I(0x063C4D, "MOV.B #0xE8, 137[r20]", mox_write8(field(OBJ_PART2_DY), CANDIDATE_BELOW));
    V60_I(0x063C4E, "MOV.B #1, 129[r20]", mox_write8(field(CAROUSEL_OWNER_STEP), 1));
    V60_BR(0x063C4F, L063C53);
L063C50:
    V60_I(0x063C50, "MOV.W #0xFFFF, r2", cpu.r[2] = ROLL_DOWN);
    V60_I(0x063C51, "MOV.B #24, 137[r20]", mox_write8(field(OBJ_PART2_DY), CANDIDATE_ABOVE));
    V60_I(0x063C52, "MOV.B #0xFF, 129[r20]", mox_write8(field(CAROUSEL_OWNER_STEP), 0xFF));
L063C53:
    V60_I(0x063C53, "MOV.H r2, 56[r20]", mox_write16(field(SEL_ROLL_STEP), uint16_t(cpu.r[2])));
    V60_I(0x063C54, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x063C55, "ADD.B r2, r0", v60_add8_r(cpu.r[0], cpu.r[2]));
    V60_I(0x063C56, "AND.B #3, r0", v60_and8_r(cpu.r[0], DIRECTIONS));
    V60_I(0x063C57, "MOV.B r0, 60[r20]", mox_write8(field(SEL_CANDIDATE), uint8_t(cpu.r[0])));
L063C58:
    if (count_roll(0x063C58, SEL_TITLE_BUTTONS, TITLE_ROLL_FRAMES, TITLE_SELECTION_DEPTH))
        V60_I(0x063C64, "MOV.B #0, 129[r20]", mox_write8(field(CAROUSEL_OWNER_STEP), 0));
    // Every other frame the depth moves by the step.
    V60_I(0x063C65, "MOVZ.BW 58[r20], r0", cpu.r[0] = mox_read8(field(SEL_ROLL_FRAMES)));
    V60_I(0x063C66, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_B(0x063C67, BNE, L063C69);
    V60_I(0x063C68, "ADD.B 56[r20], 36[r20]", v60_add8_mm(field(OBJ_DEPTH_INT), field(SEL_ROLL_STEP)));
L063C69:
    show_selection(0x063C69);
    return;
L063C70:
    // The confirm: the carousel record in front is chosen, the others that
    // stand leave.
    V60_I(0x063C70, "MOVEA.W 112[r20], r3", cpu.r[3] = field(CAROUSEL_OWNER_RECORDS));
    V60_I(0x063C71, "MOV.W #4, r2", cpu.r[2] = 4);
L063C72:
    V60_I(0x063C72, "MOV.W [r3+], r1", cpu.r[1] = mox_read32(v60_post(3, 4)));
    V60_I(0x063C73, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x063C74, BE, L063C7F);
    V60_I(0x063C75, "MOVZ.BW 61[r1], r0", cpu.r[0] = mox_read8(cpu.r[1] + OBJ_STATE));
    V60_I(0x063C76, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x063C77, BE, L063C7F);
    V60_I(0x063C78, "CMP.B #4, r0", v60_cmp8(cpu.r[0], FLYING_AWAY));
    V60_B(0x063C79, BE, L063C7F);
    V60_I(0x063C7A, "CMP.B #0, 128[r1]", v60_cmp8_m(cpu.r[1] + CAROUSEL_RING, 0));
    V60_B(0x063C7B, BNE, L063C7E);
    V60_I(0x063C7C, "MOV.B #5, 61[r1]", mox_write8(cpu.r[1] + OBJ_STATE, CHOSEN));
    V60_BR(0x063C7D, L063C7F);
L063C7E:
    V60_I(0x063C7E, "MOV.B #3, 61[r1]", mox_write8(cpu.r[1] + OBJ_STATE, LEAVING));
L063C7F:
    V60_I(0x063C7F, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x063C80, BNE, L063C72);
    V60_I(0x063C81, "MOV.B #224, r0", v60_set8(cpu.r[0], CONFIRM_SOUND));
    V60_CALL(0x063C82, 0x063C83, sub_1318D7);
    V60_JMP(0x063C83, sub_0646A3);
}

// r1 = r1 AND 3; Z set when character_taken[r1] is 0.
V60_ENTRY(sub_063DAC) {
    V60_I(0x063DAC, "AND.W #3, r1", v60_and32_r(cpu.r[1], 3));
    V60_I(0x063DAD, "CMP.B #0, character_taken[r1]", v60_cmp8_m(CHARACTER_TAKEN + cpu.r[1], 0));
    V60_RET(0x063DAE);
}

// Makes the selection object r20 the in-game selection of the player record
// r21 (r19 = its text area) at the player's HUD column; continues in the
// palette packing, which takes the four selection palettes into +70.
// Changes r0 and what the packing changes (r1-r3, r10, r11).
V60_ENTRY(sub_064550) {
    V60_I(0x064550, "MOV.H #0x8600, [r20]", mox_write16(field(OBJ_FLAGS), 0x8600));
    V60_I(0x064551, "MOV.W #0x0645A0, 2[r20]", mox_write32(field(OBJ_HANDLER), GAME_SELECTION_HANDLER));
    V60_I(0x064552, "MOV.W r21, 48[r20]", mox_write32(field(OBJ_OWNER), cpu.r[21]));
    V60_I(0x064553, "MOV.B #4, 25[r20]", mox_write8(field(OBJ_DRAW_KIND), 4));
    V60_I(0x064554, "MOV.B #0xFF, 111[r20]", mox_write8(field(SEL_PACKED_MARK), 0xFF));
    V60_I(0x064555, "MOV.W r19, r0", cpu.r[0] = cpu.r[19]);
    V60_I(0x064556, "AND.H #0x7E, r0", v60_and16_r(cpu.r[0], 0x7E));
    V60_I(0x064557, "SHL.H #2, r0", v60_shl16_r(cpu.r[0], 2));
    V60_I(0x064558, "ADD.H #0x1013, r0", v60_add16_r(cpu.r[0], SELECTION_X_BASE));
    V60_I(0x064559, "MOV.H r0, 32[r20]", mox_write16(field(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x06455A, "MOV.H #0x1017, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), GAME_SELECTION_DEPTH));
    V60_I(0x06455B, "MOV.B #24, 137[r20]", mox_write8(field(OBJ_PART2_DY), CANDIDATE_ABOVE));
    V60_I(0x06455C, "MOV.W #0x066828, 52[r20]", mox_write32(field(OBJ_ANIM), GAME_SELECTION_ANIM));
    V60_I(0x06455D, "MOV.B #0, 108[r20]", mox_write8(field(SEL_GAME_BUTTONS), 0));
    V60_JMP(0x06455E, sub_132851);
}

// The in-game selection, one frame (handler, r20 = the selection object):
// while still, the character moves on to the first one free and its stock
// and cost come from the table, the stock no lower than the one kept;
// up or down starts a 24-frame roll to the next free character; a button,
// or the 1201st frame, confirms (after a running roll). Changes r0-r2,
// r8, r9, r21 and what the registration changes.
V60_ENTRY(sub_0645A0) {
    read_controls(0x0645A0, SEL_GAME_BUTTONS);
    V60_I(0x0645A5, "SUB.H #1, 76[r20]", v60_sub16_m(field(SEL_TIME_LIMIT), 1));
    V60_B(0x0645A6, BP, L0645A8);
    V60_I(0x0645A7, "MOV.W #16, r9", cpu.r[9] = AUTO_BUTTON);
L0645A8:
    V60_I(0x0645A8, "CMP.B #0, 57[r20]", v60_cmp8_m(field(SEL_ROLLING), 0));
    V60_B(0x0645A9, BNE, L0645C5);
    V60_I(0x0645AA, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x0645AB, "MOV.W #1, r2", cpu.r[2] = 1);
    V60_CALL(0x0645AC, 0x0645AD, sub_064693);
    V60_I(0x0645AD, "MOV.B r1, 18[r21]", mox_write8(cpu.r[21] + PR_CHARACTER, uint8_t(cpu.r[1])));
    V60_I(0x0645AE, "MOV.H special_stock_table[r1 x 2], 60[r21]", v60_move16(cpu.r[21] + PR_SPECIAL_STOCK, SPECIAL_STOCK_TABLE + 2 * cpu.r[1]));
    V60_I(0x0645AF, "CMP.B 65[r21], 60[r21]", v60_cmp8_mm(cpu.r[21] + PR_SPECIAL_STOCK, cpu.r[21] + PR_KEPT_STOCK));
    V60_B(0x0645B0, BNL, L0645B2);
    V60_I(0x0645B1, "MOV.B 65[r21], 60[r21]", v60_move8(cpu.r[21] + PR_SPECIAL_STOCK, cpu.r[21] + PR_KEPT_STOCK));
L0645B2:
    V60_I(0x0645B2, "MOV.W r9, r0", cpu.r[0] = cpu.r[9]);
    V60_I(0x0645B3, "AND.B #0xF0, r0", v60_and8_r(cpu.r[0], BUTTONS));
    V60_B(0x0645B4, BE, L0645B6);
    V60_JMP(0x0645B5, sub_0646A3);
L0645B6:
    V60_I(0x0645B6, "AND.W #3, r8", v60_and32_r(cpu.r[8], DIRECTIONS));
    V60_B(0x0645B7, BE, L0645D2);
    // A roll starts, without a sound.
    V60_I(0x0645B8, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PR_OUTPUT_BLINK_TIMER, 16));
    V60_I(0x0645B9, "TEST1 #0, r8", v60_test1_r(cpu.r[8], 0));
    V60_B(0x0645BA, BE, L0645BE);
    V60_I(0x0645BB, "MOV.W #0xFF01, r2", cpu.r[2] = ROLL_UP);
    V60_I(0x0645BC, "MOV.B #0xE8, 137[r20]", mox_write8(field(OBJ_PART2_DY), CANDIDATE_BELOW));
    V60_BR(0x0645BD, L0645C0);
L0645BE:
    V60_I(0x0645BE, "MOV.W #0xFFFF, r2", cpu.r[2] = ROLL_DOWN);
    V60_I(0x0645BF, "MOV.B #24, 137[r20]", mox_write8(field(OBJ_PART2_DY), CANDIDATE_ABOVE));
L0645C0:
    V60_I(0x0645C0, "MOV.H r2, 56[r20]", mox_write16(field(SEL_ROLL_STEP), uint16_t(cpu.r[2])));
    V60_I(0x0645C1, "MOVZ.BW 18[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x0645C2, "ADD.B r2, r1", v60_add8_r(cpu.r[1], cpu.r[2]));
    V60_CALL(0x0645C3, 0x0645C4, sub_064693);
    V60_I(0x0645C4, "MOV.B r1, 60[r20]", mox_write8(field(SEL_CANDIDATE), uint8_t(cpu.r[1])));
L0645C5:
    count_roll(0x0645C5, SEL_GAME_BUTTONS, GAME_ROLL_FRAMES, GAME_SELECTION_DEPTH);
    V60_I(0x0645D1, "ADD.B 56[r20], 36[r20]", v60_add8_mm(field(OBJ_DEPTH_INT), field(SEL_ROLL_STEP)));
L0645D2:
    show_selection(0x0645D2);
}

// r1 = the first character from r1 on, stepping by r2 (a byte, +1 or -1)
// modulo 4, that character_taken marks free. When all four are taken the
// search stops after four tries with r1 = the start AND 3. Changes r1.
V60_ENTRY(sub_064693) {
    V60_I(0x064693, "PUSH r3", v60_push(cpu.r[3]));
    V60_I(0x064694, "MOV.W #4, r3", cpu.r[3] = 4);
L064695:
    V60_I(0x064695, "AND.W #3, r1", v60_and32_r(cpu.r[1], 3));
    V60_I(0x064696, "CMP.B #0, character_taken[r1]", v60_cmp8_m(CHARACTER_TAKEN + cpu.r[1], 0));
    V60_B(0x064697, BE, L06469C);
    V60_I(0x064698, "ADD.B r2, r1", v60_add8_r(cpu.r[1], cpu.r[2]));
    V60_I(0x064699, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x06469A, BNE, L064695);
    V60_I(0x06469B, "AND.W #3, r1", v60_and32_r(cpu.r[1], 3));
L06469C:
    V60_I(0x06469C, "POP r3", cpu.r[3] = v60_pop());
    V60_RET(0x06469D);
}
