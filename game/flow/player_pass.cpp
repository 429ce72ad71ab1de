// The player update pass and the per-player supervisor: every game frame,
// for each player slot, the control byte's requests (a selection to start,
// the fighter to create, the player to place anew), the counts of active and
// idle players and the blinking of the player's output bit.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_0639FD);  // the supervisor
V60_EXTERN(sub_063D8D);  // free carousel record
V60_EXTERN(sub_063DB5);  // carousel record set-up
V60_EXTERN(sub_064550);  // in-game selection start
V60_EXTERN(sub_064A3F);  // full player set-up
V60_EXTERN(sub_064A48);
V60_EXTERN(sub_064A4B);
V60_EXTERN(sub_06496C);
V60_EXTERN(sub_064CFF);  // default second task
V60_EXTERN(sub_0662A4);  // entry effect of a fighter made again
V60_EXTERN(sub_07129C);  // companion
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_13287B);  // re-anchor in a new scene
V60_EXTERN(sub_1336E5);  // palette slots
// From its uses here, this takes a palette id in r0 and hands back a palette slot number in r0;
// callers that want to keep the slot store it themselves.
V60_EXTERN(sub_1336F1);
V60_EXTERN(sub_133797);
V60_EXTERN(sub_13379B);
V60_EXTERN(sub_134210);  // lives icons
V60_EXTERN(sub_134254);  // vitality cells

namespace {

// Five longs are pushed, the control nibble first, so it lies deepest: the part-3 slot is at +0,
// its id at +4, the palette slot at +8, the palette id at +12 and the nibble at +16. Another push
// or a different push order would break this offset and those in exchange_palettes.
constexpr uint32_t KEPT_CONTROL = 16;  // the stack's kept control nibble, above four kept palette values

// The slot r20's 160 bytes cleared as 40 longs, its slot number kept.
// Seven instructions from pc; changes r0, r2 and r10.
void clear_slot(uint32_t pc) {
    // The slot number lies inside the cleared bytes, so it waits in r2 and is put back last. The
    // clear stops at +159, which leaves the second task, from +160 on, as it was; callers that
    // need that half write its fields themselves.
    V60_I(pc, "MOVZ.BW 26[r20], r2", cpu.r[2] = mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER));
    V60_I(pc + 1, "MOV.W r20, r10", cpu.r[10] = cpu.r[20]);
    V60_I(pc + 2, "MOV.W #40, r0", cpu.r[0] = OBJECT_SLOT_SIZE / 4);
clear:
    V60_I(pc + 3, "MOV.W #0, [r10+]", mox_write32(v60_post(10, 4), 0));
    V60_I(pc + 4, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(pc + 5, "BNE pc + 3", {});
    if (v60_ne()) goto clear;
    V60_I(pc + 6, "MOV.B r2, 26[r20]", mox_write8(cpu.r[20] + OBJ_SLOT_NUMBER, uint8_t(cpu.r[2])));
}

// Carousel record j (0-3) of the selection record r20: a free actor_pool
// record from sub_063D8D into the long at +112 + 4 j, set up by sub_063DB5
// with r9 = 4 - j; 0 stored when none is free (r19 = 0, the set-up skipped)
// or when the set-up declines it (flags bit 15 clear). Eleven instructions.
[[nodiscard]] bool carousel_record(uint32_t pc, unsigned j) {
    // For j = 1 the field is at +116 and r9 becomes 3; for j = 3 they are +124 and 1.
    const uint32_t field = CAROUSEL_OWNER_RECORDS + 4 * j;
    V60_HCALL(pc, pc + 1, sub_063D8D);
    V60_I(pc + 1, "MOV.W r19, field[r20]", mox_write32(cpu.r[20] + field, cpu.r[19]));
    V60_I(pc + 2, "TEST.W r19", v60_test32(cpu.r[19]));
    V60_I(pc + 3, "BE pc + 11", {});
    // This exit comes before the registers are exchanged, so r20 is still the selection record and
    // the field already holds the 0 from r19.
    if (v60_e()) return true;
    // The set-up works on the new record in r20 with its owner in r19. Until the second exchange
    // at the end, the owner's field must be reached through r19 and the new record's flags through
    // r20.
    V60_I(pc + 4, "XCH.W r19, r20", { const uint32_t t = cpu.r[19]; cpu.r[19] = cpu.r[20]; cpu.r[20] = t; });
    V60_I(pc + 5, "MOV.W #n, r9", cpu.r[9] = CAROUSEL_RECORDS - j);
    V60_HCALL(pc + 6, pc + 7, sub_063DB5);
    V60_I(pc + 7, "TEST1 #15, [r20]", v60_test1(cpu.r[20] + OBJ_FLAGS, 15));
    V60_I(pc + 8, "BNE pc + 10", {});
    if (!v60_ne()) V60_I(pc + 9, "MOV.W #0, field[r19]", mox_write32(cpu.r[19] + field, 0));
    V60_I(pc + 10, "XCH.W r19, r20", { const uint32_t t = cpu.r[19]; cpu.r[19] = cpu.r[20]; cpu.r[20] = t; });
    return true;
}

// The object r20's palette_id, part3_palette_id, palette_slot and
// part3_palette_slot exchanged with the four values kept on the stack (ids
// at +12 and +4, slots at +8 and +0). Twelve instructions; changes r0.
void exchange_palettes(uint32_t pc) {
    // Being a pure exchange, a second run with the stack at the same level undoes the first. The
    // offsets hold only while r31 points at the last of the five pushed longs. Ids move as 16 bits
    // and slots as 8, so the upper parts of the stack longs stay untouched.
    V60_I(pc, "MOVZ.HW 22[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PALETTE_ID));
    V60_I(pc + 1, "MOV.H 12[r31], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[31] + 12));
    V60_I(pc + 2, "MOV.H r0, 12[r31]", mox_write16(cpu.r[31] + 12, uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOVZ.HW 142[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PART3_PALETTE_ID));
    V60_I(pc + 4, "MOV.H 4[r31], 142[r20]", v60_move16(cpu.r[20] + OBJ_PART3_PALETTE_ID, cpu.r[31] + 4));
    V60_I(pc + 5, "MOV.H r0, 4[r31]", mox_write16(cpu.r[31] + 4, uint16_t(cpu.r[0])));
    V60_I(pc + 6, "MOVZ.BW 24[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PALETTE_SLOT));
    V60_I(pc + 7, "MOV.B 8[r31], 24[r20]", v60_move8(cpu.r[20] + OBJ_PALETTE_SLOT, cpu.r[31] + 8));
    V60_I(pc + 8, "MOV.B r0, 8[r31]", mox_write8(cpu.r[31] + 8, uint8_t(cpu.r[0])));
    V60_I(pc + 9, "MOVZ.BW 145[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT));
    V60_I(pc + 10, "MOV.B [r31], 145[r20]", v60_move8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT, cpu.r[31]));
    V60_I(pc + 11, "MOV.B r0, [r31]", mox_write8(cpu.r[31], uint8_t(cpu.r[0])));
}

}  // namespace

// The player update pass: the supervisor for the four players, the fourth run returning to the pass's caller; nothing on stage_word low bytes 0, 10, 15 and 33 up.
V60_ENTRY(sub_0639A4) {
    // The byte read is the low half of the 16-bit stage_word. A stage that is turned away leaves
    // before the two counters are zeroed, so they keep the values of the last pass that ran.
    V60_I(0x0639A4, "MOVZ.BW stage_word, r0", cpu.r[0] = mox_read8(STAGE_WORD));
    V60_I(0x0639A5, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x0639A6, BE, L0639BB);
    V60_I(0x0639A7, "CMP.B #15, r0", v60_cmp8(cpu.r[0], 15));
    V60_B(0x0639A8, BE, L0639BB);
    V60_I(0x0639A9, "CMP.B #10, r0", v60_cmp8(cpu.r[0], 10));
    V60_B(0x0639AA, BE, L0639BB);
    V60_I(0x0639AB, "CMP.B #33, r0", v60_cmp8(cpu.r[0], 33));
    V60_B(0x0639AC, BNL, L0639BB);
    V60_I(0x0639AD, "MOV.B #0, active_player_count", mox_write8(ACTIVE_PLAYER_COUNT, 0));
    V60_I(0x0639AE, "MOV.B #0, idle_player_count", mox_write8(IDLE_PLAYER_COUNT, 0));
    // Both pointers are loaded afresh before each run because the supervisor may come back with
    // r20 moved to the HUD entry. Records lie 256 bytes apart and objects 320, so the third player
    // has 0x20B600 and 0x200320.
    V60_I(0x0639AF, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
    V60_I(0x0639B0, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_CALL(0x0639B1, 0x0639B2, sub_0639FD);
    V60_I(0x0639B2, "MOV.W #0x20B500, r21", cpu.r[21] = PLAYER_RECORDS + PLAYER_RECORD_SIZE);
    V60_I(0x0639B3, "MOV.W #0x2001E0, r20", cpu.r[20] = PLAYER_OBJECTS + ACTOR_RECORD_SIZE);
    V60_CALL(0x0639B4, 0x0639B5, sub_0639FD);
    V60_I(0x0639B5, "MOV.W #0x20B600, r21", cpu.r[21] = PLAYER_RECORDS + 2 * PLAYER_RECORD_SIZE);
    V60_I(0x0639B6, "MOV.W #0x200320, r20", cpu.r[20] = PLAYER_OBJECTS + 2 * ACTOR_RECORD_SIZE);
    V60_CALL(0x0639B7, 0x0639B8, sub_0639FD);
    V60_I(0x0639B8, "MOV.W #0x20B700, r21", cpu.r[21] = PLAYER_RECORDS + 3 * PLAYER_RECORD_SIZE);
    V60_I(0x0639B9, "MOV.W #0x200460, r20", cpu.r[20] = PLAYER_OBJECTS + 3 * ACTOR_RECORD_SIZE);
    V60_JMP(0x0639BA, sub_0639FD);
L0639BB:
    V60_RET(0x0639BB);
}

// The supervisor of player r21 with its object r20: counts, selection start, fighter creation, re-placement and the output blink, by the control byte.
V60_ENTRY(sub_0639FD) {
    // The byte at +8 is reached through a pointer held in the player record. A player counts as
    // active when the control byte is not 0 and bits 2 and 3 are both clear: 0x40 counts, 0x44
    // does not. A pending creation, 0x80, counts before its fighter exists.
    V60_I(0x0639FD, "MOVZ.BW @8[r21], r0", cpu.r[0] = mox_read8(mox_read32(cpu.r[21] + PR_CONTROL_WORD)));
    V60_I(0x0639FE, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x0639FF, BE, L063A03);
    V60_I(0x063A00, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTROL_OUT_OF_PLAY));
    V60_B(0x063A01, BNE, L063A03);
    V60_I(0x063A02, "ADD.B #1, active_player_count", v60_add8_m(ACTIVE_PLAYER_COUNT, 1));
L063A03:
    // At most one request is served per pass, in the order creation (bit 7), selection start (bit
    // 5), re-placement (bit 0). Bits 5 and 0 are tested and cleared in one step, the branch going
    // by the old value. Bit 0 is left alone when bit 5 was set, so it waits for a later pass.
    V60_I(0x063A03, "TEST1 #7, @8[r21]", v60_test1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 7));
    V60_B(0x063A04, BNE, L063AA2);
    V60_I(0x063A05, "CLR1 #5, @8[r21]", v60_clr1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 5));
    V60_B(0x063A06, BNE, L063A24);
    V60_I(0x063A07, "CLR1 #0, @8[r21]", v60_clr1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 0));
    V60_B(0x063A08, BNE, L063AD2);
    // With bit 4 set a selection is running, and the player goes to the blink without being
    // counted as idle. With neither bit 4 nor bit 6 set there is nothing left to do, and the
    // output bit is not touched.
    V60_I(0x063A09, "TEST1 #4, @8[r21]", v60_test1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 4));
    V60_B(0x063A0A, BNE, L063A11);
    V60_I(0x063A0B, "TEST1 #6, @8[r21]", v60_test1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 6));
    V60_B(0x063A0C, BE, L063A19);
    // Idle means in play with a zero low nibble in the object's control byte. A player whose
    // request was served in this pass has already branched off and is missing from this count.
    V60_I(0x063A0D, "MOVZ.BW 126[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_CONTROL));
    V60_I(0x063A0E, "AND.B #15, r0", v60_and8_r(cpu.r[0], 0x0F));
    V60_B(0x063A0F, BNE, L063A11);
    V60_I(0x063A10, "ADD.B #1, idle_player_count", v60_add8_m(IDLE_PLAYER_COUNT, 1));
L063A11:
    V60_I(0x063A11, "CMP.B #0, dip_cabinet_flag", v60_cmp8_m(DIP_CABINET_FLAG, 0));
    V60_B(0x063A12, BE, L063A19);
    V60_I(0x063A13, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x063A14, BNE, L063A19);
    // r0 holds the number of the player's output bit for every set or clear below, including those
    // after the jump to the running timer, so it must not be reused in between.
    V60_I(0x063A15, "MOVZ.BW 37[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_OUTPUT_BIT));
    V60_I(0x063A16, "TEST.H 72[r21]", v60_test16(mox_read16(cpu.r[21] + PR_OUTPUT_BLINK_TIMER)));
    V60_B(0x063A17, BNE, L063A1A);
    V60_I(0x063A18, "CLR1 r0, player_output_bits", v60_clr1(PLAYER_OUTPUT_BITS, cpu.r[0]));
L063A19:
    V60_RET(0x063A19);
L063A1A:
    // A zero mask keeps the bit on while the timer runs. Otherwise the bit is on when the lowered
    // timer shares a set bit with the mask: with mask 16, a timer going to 95 (0x5F) gives on and
    // one going to 99 (0x63) gives off. At timer 0 the next pass clears it.
    V60_I(0x063A1A, "SUB.H #1, 72[r21]", v60_sub16_m(cpu.r[21] + PR_OUTPUT_BLINK_TIMER, 1));
    V60_I(0x063A1B, "MOVZ.HW 72[r21], r1", cpu.r[1] = mox_read16(cpu.r[21] + PR_OUTPUT_BLINK_TIMER));
    V60_I(0x063A1C, "TEST.B 74[r21]", v60_test8(mox_read8(cpu.r[21] + PR_OUTPUT_BLINK_MASK)));
    V60_B(0x063A1D, BE, L063A22);
    V60_I(0x063A1E, "AND.B 74[r21], r1", v60_and8_r(cpu.r[1], mox_read8(cpu.r[21] + PR_OUTPUT_BLINK_MASK)));
    V60_B(0x063A1F, BNE, L063A22);
    V60_I(0x063A20, "CLR1 r0, player_output_bits", v60_clr1(PLAYER_OUTPUT_BITS, cpu.r[0]));
    V60_RET(0x063A21);
L063A22:
    V60_I(0x063A22, "SET1 r0, player_output_bits", v60_set1(PLAYER_OUTPUT_BITS, cpu.r[0]));
    V60_RET(0x063A23);
    // Selection start: music back after a pause, bit 4 set, the HUD text
    // cleared and the player's hud_objects entry (r20) made the selection.
L063A24:
    // The pause bit is cleared as it is tested, so a second player who starts a selection in the
    // same pass finds it clear and does not request the music or restore the level again.
    V60_I(0x063A24, "CLR1 #7, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 7));
    V60_B(0x063A25, BE, L063A2A);
    V60_I(0x063A26, "MOVZ.BW music_current, r0", cpu.r[0] = mox_read8(MUSIC_CURRENT));
    V60_CALL(0x063A27, 0x063A28, sub_1318D7);
    V60_I(0x063A28, "MOV.B sound_level_saved, sound_level", v60_move8(SOUND_LEVEL, SOUND_LEVEL_SAVED));
    V60_I(0x063A29, "SET1 #0, sound_level_send", v60_set1(SOUND_LEVEL_SEND, 0));
L063A2A:
    // From the next pass on, bit 4 sends this player past the idle count to the output blink.
    V60_I(0x063A2A, "SET1 #4, @8[r21]", v60_set1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 4));
    V60_I(0x063A2B, "MOV.W 20[r21], r10", cpu.r[10] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    // The first text row is skipped, then four rows of 10 two-byte cells are cleared. Each row
    // advances r10 by 20 bytes, and the 108 added after it makes up the full row of 128.
    V60_I(0x063A2C, "ADD.W #128, r10", v60_add32_r(cpu.r[10], TEXT_ROW));
    V60_I(0x063A2D, "MOV.W #4, r1", cpu.r[1] = SELECTION_CLEARED_ROWS);
L063A2E:
    V60_I(0x063A2E, "MOV.W #10, r2", cpu.r[2] = SELECTION_CLEARED_CELLS);
L063A2F:
    V60_I(0x063A2F, "MOV.H #0, [r10+]", mox_write16(v60_post(10, 2), 0));
    V60_I(0x063A30, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x063A31, BNE, L063A2F);
    V60_I(0x063A32, "ADD.W #108, r10", v60_add32_r(cpu.r[10], TEXT_ROW - 2 * SELECTION_CLEARED_CELLS));
    V60_I(0x063A33, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x063A34, BNE, L063A2E);
    // From here r20 is the HUD entry, not the fighter: for the first player 0x2000A0 becomes
    // 0x204920. It is not moved back before the return.
    V60_I(0x063A35, "MOVEA.W 0x4880[r20], r20", v60_add32_r(cpu.r[20], HUD_OBJECT_OFFSET));
    // The slot number has to be looked at before clear_slot wipes it; 0 means no call is made.
    V60_I(0x063A36, "TEST.B 24[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_PALETTE_SLOT)));
    V60_B(0x063A37, BE, L063A39);
    V60_CALL(0x063A38, 0x063A39, sub_133797);
L063A39:
    // Stage 0 takes the title selection with its carousel; other stages take the selection inside
    // a running game.
    V60_I(0x063A39, "TEST.B stage_number", v60_test8(mox_read8(STAGE_NUMBER)));
    V60_B(0x063A3A, BE, L063A50);
    V60_I(0x063A3B, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT));
    V60_I(0x063A3C, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x063A3D, BE, L063A40);
    V60_CALL(0x063A3E, 0x063A3F, sub_13379B);
    V60_I(0x063A3F, "MOV.B #0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, 0));
L063A40:
    clear_slot(0x063A40);
    // The limit lies within the bytes just cleared, so it has to be written after clear_slot.
    V60_I(0x063A47, "MOV.H #1200, 76[r20]", mox_write16(cpu.r[20] + SEL_TIME_LIMIT, SELECTION_TIME_LIMIT));
    V60_I(0x063A48, "MOV.W 20[r21], r19", cpu.r[19] = mox_read32(cpu.r[21] + PR_TEXT_AREA));
    V60_CALL(0x063A49, 0x063A4A, sub_064550);
    // The second task starts at +160, beyond the reach of clear_slot, so its flags, handler,
    // owner, state and timer are each written out. They use the ordinary object offsets plus 160:
    // the owner at +48 becomes +208.
    V60_I(0x063A4A, "MOV.H #0x8400, 160[r20]", mox_write16(cpu.r[20] + ACTOR_TASK2_FLAGS, 0x8400));
    V60_I(0x063A4B, "MOV.W #0x064764, 162[r20]", mox_write32(cpu.r[20] + ACTOR_TASK2_HANDLER, SELECTION_NAME_HANDLER));
    V60_I(0x063A4C, "MOV.W r21, 208[r20]", mox_write32(cpu.r[20] + OBJECT_SLOT_SIZE + OBJ_OWNER, cpu.r[21]));
    V60_I(0x063A4D, "MOV.B #0xFF, 221[r20]", mox_write8(cpu.r[20] + OBJECT_SLOT_SIZE + OBJ_STATE, 0xFF));
    V60_I(0x063A4E, "MOV.H #0xFFFF, 216[r20]", mox_write16(cpu.r[20] + OBJECT_SLOT_SIZE + OBJ_FRAME_TIMER, 0xFFFF));
    V60_RET(0x063A4F);
L063A50:
    clear_slot(0x063A50);
    V60_I(0x063A57, "MOV.B #1, effect_index", mox_write8(EFFECT_INDEX, 1));
    V60_I(0x063A58, "MOV.B #10, effect_timer", mox_write8(EFFECT_TIMER, 10));
    V60_I(0x063A59, "MOV.B #64, 59[r20]", mox_write8(cpu.r[20] + SEL_WAIT_FRAMES, 64));
    V60_I(0x063A5A, "MOV.H #0x8600, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8600));
    V60_I(0x063A5B, "MOV.W #0x063C2D, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, TITLE_SELECTION_HANDLER));
    V60_I(0x063A5C, "MOV.W r21, 48[r20]", mox_write32(cpu.r[20] + OBJ_OWNER, cpu.r[21]));
    V60_I(0x063A5D, "MOV.B #4, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 4));
    // The screen x comes from the text address: bits 1 to 6 are the byte offset in a 128-byte row,
    // and times 4 that makes 8 units per cell. An offset of 0x14, cell 10, gives 0x50 and so x =
    // 0x1063.
    V60_I(0x063A5E, "MOVZ.HW 20[r21], r0", cpu.r[0] = mox_read16(cpu.r[21] + PR_TEXT_AREA));
    V60_I(0x063A5F, "AND.H #0x7E, r0", v60_and16_r(cpu.r[0], 0x7E));
    V60_I(0x063A60, "SHL.H #2, r0", v60_shl16_r(cpu.r[0], 2));
    V60_I(0x063A61, "ADD.H #0x1013, r0", v60_add16_r(cpu.r[0], 0x1013));
    V60_I(0x063A62, "MOV.H r0, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[0])));
    V60_I(0x063A63, "MOV.H #0x10CF, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, TITLE_SELECTION_DEPTH));
    V60_I(0x063A64, "MOV.B #24, 137[r20]", mox_write8(cpu.r[20] + OBJ_PART2_DY, 24));
    V60_I(0x063A65, "MOV.W #0x066838, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, TITLE_SELECTION_ANIM));
    V60_I(0x063A66, "MOV.B #0, 95[r20]", mox_write8(cpu.r[20] + SEL_TITLE_BUTTONS, 0));
    // Four 16-bit ids are turned into slots and packed into the long at +70. Each turn rotates the
    // earlier slots up by one byte and writes the new one at the bottom, so the last slot ends at
    // +70 and the first at +73. The loop needs r9 and r20 to survive the call.
    V60_I(0x063A67, "MOV.W #0x132873, r9", cpu.r[9] = SCENE_PALETTE_IDS);
L063A68:
    V60_I(0x063A68, "MOVZ.HW [r9+], r0", cpu.r[0] = mox_read16(v60_post(9, 2)));
    V60_CALL(0x063A69, 0x063A6A, sub_1336F1);
    V60_I(0x063A6A, "ROT.W #8, 70[r20]", v60_rot32_m(cpu.r[20] + SEL_PALETTE_SLOTS, 8));
    V60_I(0x063A6B, "MOV.B r0, 70[r20]", mox_write8(cpu.r[20] + SEL_PALETTE_SLOTS, uint8_t(cpu.r[0])));
    V60_I(0x063A6C, "CMP.W #0x13287B, r9", v60_cmp32(cpu.r[9], SCENE_PALETTE_IDS + 8));
    V60_B(0x063A6D, BNE, L063A68);
    V60_I(0x063A6E, "MOV.B #0, 129[r20]", mox_write8(cpu.r[20] + OBJ_OTHER_SLOT, 0));
    V60_I(0x063A6F, "MOV.B #1, 128[r20]", mox_write8(cpu.r[20] + OBJ_CONTACT_DEPTH, 1));
    // The four calls fill +112, +116, +120 and +124, with r9 running 4, 3, 2, 1. Each relies on
    // the one before having put the selection record back in r20.
    V60_GO(carousel_record(0x063A70, 0));
    V60_GO(carousel_record(0x063A7B, 1));
    V60_GO(carousel_record(0x063A86, 2));
    V60_GO(carousel_record(0x063A91, 3));
    V60_I(0x063A9C, "MOV.H #0x8000, 160[r20]", mox_write16(cpu.r[20] + ACTOR_TASK2_FLAGS, 0x8000));
    V60_I(0x063A9D, "MOV.W #0x064764, 162[r20]", mox_write32(cpu.r[20] + ACTOR_TASK2_HANDLER, SELECTION_NAME_HANDLER));
    V60_I(0x063A9E, "MOV.W r21, 208[r20]", mox_write32(cpu.r[20] + OBJECT_SLOT_SIZE + OBJ_OWNER, cpu.r[21]));
    V60_I(0x063A9F, "MOV.B #0xFF, 221[r20]", mox_write8(cpu.r[20] + OBJECT_SLOT_SIZE + OBJ_STATE, 0xFF));
    V60_I(0x063AA0, "MOV.B #0xFF, 216[r20]", mox_write8(cpu.r[20] + OBJECT_SLOT_SIZE + OBJ_FRAME_TIMER, 0xFF));
    V60_RET(0x063AA1);
    // Creation of the fighter, not on stage 0 nor while the game drives the
    // players: vitality, stock, then the full or the short set-up.
L063AA2:
    // Both early exits leave bit 7 of the control byte set, so the request waits and is tried
    // again on the next pass. The game over in sub_101050 sets game_flags bit 7, which holds
    // creation back from then on.
    V60_I(0x063AA2, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_B(0x063AA3, BNE, L063AD1);
    V60_I(0x063AA4, "TEST.B stage_number", v60_test8(mox_read8(STAGE_NUMBER)));
    V60_B(0x063AA5, BE, L063AD1);
    V60_I(0x063AA6, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x063AA7, BE, L063AAB);
    V60_I(0x063AA8, "MOV.B #96, 108[r20]", mox_write8(cpu.r[20] + OBJ_VITALITY, DEMO_VITALITY));
    // With the stock at 0, the comparison further down brings it up to the character's table
    // value.
    V60_I(0x063AA9, "MOV.B #0, 60[r21]", mox_write8(cpu.r[21] + PR_SPECIAL_STOCK, 0));
    V60_BR(0x063AAA, L063AB3);
L063AAB:
    // The energy setting gets 8 more when a start costs two credits and the player's continue
    // count is 0: a setting of 80 would give 88.
    V60_I(0x063AAB, "MOVZ.BW setting_player_energy, r0", cpu.r[0] = mox_read8(SETTING_PLAYER_ENERGY));
    V60_I(0x063AAC, "CMP.B #2, setting_credits_to_start", v60_cmp8_m(SETTING_CREDITS_TO_START, 2));
    V60_B(0x063AAD, BNE, L063AB1);
    V60_I(0x063AAE, "TEST.H 50[r21]", v60_test16(mox_read16(cpu.r[21] + PR_CONTINUES)));
    V60_B(0x063AAF, BNE, L063AB1);
    V60_I(0x063AB0, "ADD.B #8, r0", v60_add8_r(cpu.r[0], 8));
L063AB1:
    V60_I(0x063AB1, "MOV.B r0, 108[r20]", mox_write8(cpu.r[20] + OBJ_VITALITY, uint8_t(cpu.r[0])));
    V60_CALL(0x063AB2, 0x063AB3, sub_134254);
L063AB3:
    // The table holds two bytes per character and acts as a floor. The first byte is compared with
    // the stock, and if the stock is lower both bytes are copied, so +61 changes too. With a table
    // value of 3, a stock of 1 becomes 3 while a stock of 5 is kept along with its second byte.
    V60_I(0x063AB3, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x063AB4, "CMP.B 0x0667F8[r0 x 2], 60[r21]", v60_cmp8_mm(cpu.r[21] + PR_SPECIAL_STOCK, SPECIAL_STOCK_TABLE + 2 * cpu.r[0]));
    V60_B(0x063AB5, BNL, L063AB7);
    V60_I(0x063AB6, "MOV.H 0x0667F8[r0 x 2], 60[r21]", v60_move16(cpu.r[21] + PR_SPECIAL_STOCK, SPECIAL_STOCK_TABLE + 2 * cpu.r[0]));
L063AB7:
    V60_I(0x063AB7, "MOV.B #0, 115[r20]", mox_write8(cpu.r[20] + OBJ_DAMAGE, 0));
    // The request is used up here, once the stage and game checks have passed. SET1 then reports
    // the old bit 6: a fighter that was already in play goes straight to the choice between full
    // and short set-up.
    V60_I(0x063AB8, "CLR1 #7, @8[r21]", v60_clr1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 7));
    V60_I(0x063AB9, "SET1 #6, @8[r21]", v60_set1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 6));
    V60_B(0x063ABA, BNE, L063AC0);
    // frame_counter is raised later in the game step than this pass, so 0 means the first pass
    // since it was cleared. Then, or when the game drives the players, a new fighter gets the
    // plain full set-up, without the entry request or effect added below.
    V60_I(0x063ABB, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x063ABC, BE, L063ABF);
    V60_I(0x063ABD, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x063ABE, BE, L063AC0);
L063ABF:
    V60_JMP(0x063ABF, sub_064A3F);
L063AC0:
    // The short set-up needs object flag 5 set and flag 3 clear; other combinations take the full
    // one. Flag 3 is cleared only if flag 5 was set. Both tests must come before the set-ups,
    // since the short one overwrites the whole flags word.
    V60_I(0x063AC0, "CLR1 #5, [r20]", v60_clr1(cpu.r[20] + OBJ_FLAGS, 5));
    V60_B(0x063AC1, BE, L063AC4);
    V60_I(0x063AC2, "CLR1 #3, [r20]", v60_clr1(cpu.r[20] + OBJ_FLAGS, 3));
    V60_B(0x063AC3, BE, L063AC7);
L063AC4:
    V60_CALL(0x063AC4, 0x063AC5, sub_064A3F);
    // The entry request is written after the set-up has returned, so it is the value that stands
    // when the effect routine takes over.
    V60_I(0x063AC5, "MOV.B #34, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, ENTRY_REQUEST_FULL));
    V60_JMP(0x063AC6, sub_0662A4);
L063AC7:
    V60_CALL(0x063AC7, 0x063AC8, sub_06496C);
    // The palette id comes back in r7 and is stored before it is passed on in r0, because the next
    // call replaces r0 with the slot.
    V60_CALL(0x063AC8, 0x063AC9, sub_1336E5);
    V60_I(0x063AC9, "MOV.H r7, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, uint16_t(cpu.r[7])));
    V60_I(0x063ACA, "MOVZ.HW r7, r0", cpu.r[0] = cpu.r[7] & 0xFFFF);
    V60_CALL(0x063ACB, 0x063ACC, sub_1336F1);
    V60_I(0x063ACC, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_I(0x063ACD, "MOV.H #0x8400, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8400));
    V60_I(0x063ACE, "MOV.B #35, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, ENTRY_REQUEST_SHORT));
    V60_CALL(0x063ACF, 0x063AD0, sub_064CFF);
    // sub_064CFF sets up the default second task, so the handler must be written after it to take
    // effect.
    V60_I(0x063AD0, "MOV.W #0x064D1E, 162[r20]", mox_write32(cpu.r[20] + ACTOR_TASK2_HANDLER, PLAYER_TASK2));
L063AD1:
    V60_RET(0x063AD1);
    // Re-placement: a fighter not in play is re-anchored in the new scene; one
    // in play is set up again, through a control routine in the alternate
    // stage mode.
L063AD2:
    // The old bit 6 decides the route, and the bit is set either way, so a fighter that was out of
    // play counts as in play from the next pass.
    V60_I(0x063AD2, "SET1 #6, @8[r21]", v60_set1(mox_read32(cpu.r[21] + PR_CONTROL_WORD), 6));
    V60_B(0x063AD3, BNE, L063ADA);
    V60_I(0x063AD4, "MOV.B #120, 123[r20]", mox_write8(cpu.r[20] + OBJ_UNTOUCHABLE, REPLACED_UNTOUCHABLE));
    V60_CALL(0x063AD5, 0x063AD6, sub_13287B);
    // r19 carries the object across the companion call, and r20 is reloaded from it afterwards.
    V60_I(0x063AD6, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x063AD7, 0x063AD8, sub_07129C);
    V60_I(0x063AD8, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x063AD9);
L063ADA:
    V60_CALL(0x063ADA, 0x063ADB, sub_134254);
    V60_CALL(0x063ADB, 0x063ADC, sub_134210);
    // Speeds and accelerations from the old scene are zeroed from +70 to +87, so the fighter does
    // not drift into the new one. This is the fighter's layout; in a selection record the long at
    // +70 holds the packed palette slots.
    V60_I(0x063ADC, "MOV.W #0, 70[r20]", mox_write32(cpu.r[20] + OBJ_VEL_X, 0));
    V60_I(0x063ADD, "MOV.W #0, 74[r20]", mox_write32(cpu.r[20] + OBJ_ACCEL_X, 0));
    V60_I(0x063ADE, "MOV.W #0, 78[r20]", mox_write32(cpu.r[20] + OBJ_TARGET_VEL_DEPTH, 0));
    V60_I(0x063ADF, "MOV.W #0, 82[r20]", mox_write32(cpu.r[20] + OBJ_VEL_HEIGHT, 0));
    V60_I(0x063AE0, "MOV.H #0, 86[r20]", mox_write16(cpu.r[20] + OBJ_ACCEL_HEIGHT, 0));
    V60_I(0x063AE1, "MOV.B #0, 62[r20]", mox_write8(cpu.r[20] + OBJ_ORIENT, 0));
    // The long write covers +112 to +115, so the action request at +113 and the damage at +115 go
    // with the action.
    V60_I(0x063AE2, "MOV.W #0, 112[r20]", mox_write32(cpu.r[20] + OBJ_ACTION, 0));
    V60_I(0x063AE3, "MOV.W #0, 148[r20]", mox_write32(cpu.r[20] + OBJ_DAMAGE_LEVEL, 0));
    // Stage 16 empties the control byte, so the nibble test after it finds 0 and the plain set-up
    // through sub_064A48 follows, even in the alternate stage mode.
    V60_I(0x063AE4, "CMP.B #16, stage_number", v60_cmp8_m(STAGE_NUMBER, 16));
    V60_B(0x063AE5, BNE, L063AEE);
    V60_I(0x063AE6, "TEST1 #7, 126[r20]", v60_test1(cpu.r[20] + OBJ_CONTROL, 7));
    V60_B(0x063AE7, BE, L063AED);
    V60_I(0x063AE8, "MOVZ.BW 126[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_CONTROL));
    V60_I(0x063AE9, "AND.B #15, r0", v60_and8_r(cpu.r[0], 0x0F));
    V60_B(0x063AEA, BE, L063AED);
    V60_I(0x063AEB, "MOVZ.HW 142[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PART3_PALETTE_ID));
    V60_CALL(0x063AEC, 0x063AED, sub_1336F1);
L063AED:
    V60_I(0x063AED, "MOV.B #0, 126[r20]", mox_write8(cpu.r[20] + OBJ_CONTROL, 0));
L063AEE:
    V60_I(0x063AEE, "MOVZ.BW 126[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_CONTROL));
    V60_I(0x063AEF, "AND.B #15, r0", v60_and8_r(cpu.r[0], 0x0F));
    V60_B(0x063AF0, BE, L063AF8);
    // The id is loaded into r7 so that r0 keeps the control nibble. The alternate stage mode
    // pushes r0 as its first kept value and later uses it as a table index.
    V60_I(0x063AF1, "MOVZ.HW 140[r20], r7", cpu.r[7] = mox_read16(cpu.r[20] + OBJ_PART2_PALETTE_ID));
    V60_I(0x063AF2, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x063AF3, BNE, L063AF9);
    V60_I(0x063AF4, "MOVZ.HW 142[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PART3_PALETTE_ID));
    V60_CALL(0x063AF5, 0x063AF6, sub_1336F1);
    V60_I(0x063AF6, "MOV.B r0, 145[r20]", mox_write8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_JMP(0x063AF7, sub_064A4B);
L063AF8:
    V60_JMP(0x063AF8, sub_064A48);
    // The alternate stage mode: the present palettes kept on the stack with
    // newly counted slots; the set-up; the control routine run while the
    // object shows the kept palettes; the set-up's palettes back.
L063AF9:
    // The nibble has to be kept now because the control byte is zeroed before the routine is
    // chosen. The palette ids are read before the set-up, so the kept values are those the fighter
    // had on arrival.
    V60_I(0x063AF9, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x063AFA, "MOVZ.HW 22[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PALETTE_ID));
    V60_I(0x063AFB, "PUSH r0", v60_push(cpu.r[0]));
    V60_CALL(0x063AFC, 0x063AFD, sub_1336F1);
    V60_I(0x063AFD, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x063AFE, "MOVZ.HW 142[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_PART3_PALETTE_ID));
    V60_I(0x063AFF, "PUSH r0", v60_push(cpu.r[0]));
    V60_CALL(0x063B00, 0x063B01, sub_1336F1);
    V60_I(0x063B01, "PUSH r0", v60_push(cpu.r[0]));
    V60_CALL(0x063B02, 0x063B03, sub_064A48);
    // After this exchange the object has its earlier palettes and the stack holds those of the
    // set-up. The stack must be back at the level of the last push here, or the wrong longs would
    // be exchanged.
    exchange_palettes(0x063B03);
    V60_I(0x063B0F, "MOV.B #0, 126[r20]", mox_write8(cpu.r[20] + OBJ_CONTROL, 0));
    V60_I(0x063B10, "MOV.W 16[r31], r0", cpu.r[0] = mox_read32(cpu.r[31] + KEPT_CONTROL));
    V60_I(0x063B11, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    // The table holds one 4-byte address per nibble, so nibble 3 reads the entry at +12. Entry 0
    // is not reached from here, since a zero nibble has already left for sub_064A48.
    V60_CALL_AT(0x063B12, 0x063B13, mox_read32(CONTROL_ROUTINE_TABLE + 4 * cpu.r[0]));
    V60_I(0x063B13, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    // This puts the set-up's palettes back in the object. Whatever the control routine left in the
    // four palette fields moves to the stack and is dropped with it.
    exchange_palettes(0x063B14);
    // The five pushed longs are dropped together; the return address lies just above them, so the
    // count must match the pushes.
    V60_I(0x063B20, "ADD.W #20, r31", v60_add32_r(cpu.r[31], 5 * 4));
    V60_RET(0x063B21);
}
