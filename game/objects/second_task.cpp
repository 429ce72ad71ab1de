// The actor_record's second task: its second slot (record + 160) follows the
// first slot and draws the object's ground shadow, and in the player records
// it also blinks parts of the player's status display on request (bits 0-3
// of the long at record + 270, taken one at a time). Also the reset that
// wipes a record for a new player object, and the record's number within
// actor_pool. Offsets below are the second slot's own unless they are
// written against r20 - 160 (the first slot).
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_064CFF);
V60_EXTERN(sub_064E10);
V60_EXTERN(sub_064E2F);
V60_EXTERN(sub_064E51);
V60_EXTERN(sub_13309B);
V60_EXTERN(sub_1330B7);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t first(uint32_t offset) { return cpu.r[20] - SLOT2 + offset; }

// Second-slot offsets of the player records' blink fields.
constexpr uint32_t BAR_BLINK_TIME = ACTOR_BAR_BLINK_TIME - SLOT2;
constexpr uint32_t LIVES_BLINK_TIME = ACTOR_LIVES_BLINK_TIME - SLOT2;
constexpr uint32_t LABEL_BLINK_TIME = ACTOR_LABEL_BLINK_TIME - SLOT2;
constexpr uint32_t BAR_FLASH_TIME = ACTOR_BAR_FLASH_TIME - SLOT2;
constexpr uint32_t BLINK_REQUESTS = ACTOR_GAUGE_KIND - SLOT2;
constexpr uint8_t BLINK_FRAMES = 16;
constexpr uint32_t LABEL_CELLS = 520;        // from the text area: five cells "MAGIC"
constexpr uint32_t LIVES_ROW_ATTRIBUTE = 393;  // then five more two bytes apart
constexpr uint32_t BAR_ATTRIBUTE = 137;        // five cells, and the row below

// Takes request bit `bit`: a request restarts the blink time at time_at
// (only while it is 0 when restart is false). Then, while the time is
// running, one frame less, and true with the new value in r0.
bool blink(uint32_t pc, unsigned bit, uint32_t time_at, bool restart) {
    V60_I(pc, "CLR1 #bit, 110[r20]", v60_clr1(field(BLINK_REQUESTS), bit));
    V60_I(pc + 1, "BE no_request", if (v60_e()) goto running);
    if (!restart) {
        V60_I(pc + 2, "TEST.B time_at[r20]", v60_test8(mox_read8(field(time_at))));
        V60_I(pc + 3, "BNE running", if (v60_ne()) goto running);
    }
    V60_I(pc + 4, "MOV.B #16, time_at[r20]", mox_write8(field(time_at), BLINK_FRAMES));
running:
    V60_I(pc + 5, "TEST.B time_at[r20]", v60_test8(mox_read8(field(time_at))));
    V60_I(pc + 6, "BE idle", if (v60_e()) return false);
    V60_I(pc + 7, "SUB.B #1, time_at[r20]", v60_sub8_m(field(time_at), 1));
    V60_I(pc + 8, "MOVZ.BW time_at[r20], r0", cpu.r[0] = mox_read8(field(time_at)));
    return true;
}

// Five halfwords r0 (or 0 with clear) written as the label cells at r11,
// the characters of "MAGIC" in r0's low byte.
void label_cells(uint32_t pc, bool clear) {
    static constexpr uint8_t letters[5] = {0x4D, 0x41, 0x47, 0x49, 0x43};
    for (uint32_t k = 0; k < 5; k++) {
        if (clear) {
            V60_I(pc + k, "MOV.H #0, k[r11]", mox_write16(cpu.r[11] + 2 * k, 0));
        } else {
            V60_I(pc + 2 * k, "MOV.B #letter, r0", v60_set8(cpu.r[0], letters[k]));
            V60_I(pc + 2 * k + 1, "MOV.H r0, k[r11]", mox_write16(cpu.r[11] + 2 * k, uint16_t(cpu.r[0])));
        }
    }
}

// Shadow registration, the guest code at 0x132F96-0x132FD3 that the
// default second task runs in place: screen x = x - camera_x, screen y =
// depth - camera_y (no height), the screen window test at depth bucket 0,
// draw kind 2; with shadow_style set, draw kind 6 and, when the shadow is
// listed, a second insert at depth 3, from which it returns.
void shadow_132F96() {
    V60_I(0x132F96, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x132F97, "MOV.H 32[r20], r2", v60_set16(cpu.r[2], mox_read16(field(OBJ_X_INT))));
    V60_I(0x132F98, "MOV.H 36[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_DEPTH_INT))));
    V60_I(0x132F99, "SUB.H camera_x, r2", v60_sub16_r(cpu.r[2], mox_read16(CAMERA_X)));
    V60_I(0x132F9A, "MOV.H r2, 14[r20]", mox_write16(field(OBJ_SCREEN_X), uint16_t(cpu.r[2])));
    V60_I(0x132F9B, "SUB.H camera_y, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x132F9C, "MOV.H r0, 12[r20]", mox_write16(field(OBJ_SCREEN_Y), uint16_t(cpu.r[0])));
    V60_CALL(0x132F9D, 0x132F9E, sub_13309B);
    V60_I(0x132F9E, "MOV.B #2, 25[r20]", mox_write8(field(OBJ_DRAW_KIND), 2));
    V60_I(0x132F9F, "CMP.B #0, shadow_style", v60_cmp8_m(SHADOW_STYLE, 0));
    V60_B(0x132FA0, BE, L132FA7);
    V60_I(0x132FA1, "MOV.B #6, 25[r20]", mox_write8(field(OBJ_DRAW_KIND), 6));
    V60_I(0x132FA2, "MOVZ.HW 0[r20], r11", cpu.r[11] = mox_read16(field(OBJ_FLAGS)));
    V60_I(0x132FA3, "AND.W #0x400, r11", v60_and32_r(cpu.r[11], 0x400));
    V60_B(0x132FA4, BE, L132FA7);
    V60_I(0x132FA5, "MOV.W #3, r1", cpu.r[1] = 3);
    V60_JMP(0x132FA6, sub_1330B7);
L132FA7:
    V60_RET(0x132FA7);
}

}  // namespace

// Record reset for a new player object: all 320 bytes zeroed (40 rounds of
// two longs) but the slot numbers (+26, +186) and the vitality's low byte
// (+108); then the default second task installed (sub_064CFF) with the
// player second task 0x064D1E as its handler.
V60_ENTRY(sub_064A03) {
    V60_I(0x064A03, "PUSH r3", v60_push(cpu.r[3]));
    V60_I(0x064A04, "PUSH r2", v60_push(cpu.r[2]));
    V60_I(0x064A05, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x064A06, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x064A07, "MOVZ.BW 26[r20], r1", cpu.r[1] = mox_read8(field(OBJ_SLOT_NUMBER)));
    V60_I(0x064A08, "MOVZ.BW 186[r20], r2", cpu.r[2] = mox_read8(field(ACTOR_SLOT2_NUMBER)));
    V60_I(0x064A09, "MOVZ.BW 108[r20], r3", cpu.r[3] = mox_read8(field(OBJ_VITALITY)));
    V60_I(0x064A0A, "MOV.W #40, r0", cpu.r[0] = 40);
L064A0B:
    V60_I(0x064A0B, "MOV.W #0, [r20+]", mox_write32(v60_post(20, 4), 0));
    V60_I(0x064A0C, "MOV.W #0, [r20+]", mox_write32(v60_post(20, 4), 0));
    V60_I(0x064A0D, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x064A0E, BNE, L064A0B);
    V60_I(0x064A0F, "SUB.W #320, r20", v60_sub32_r(cpu.r[20], ACTOR_RECORD_SIZE));
    V60_I(0x064A10, "MOV.B r1, 26[r20]", mox_write8(field(OBJ_SLOT_NUMBER), uint8_t(cpu.r[1])));
    V60_I(0x064A11, "MOV.B r2, 186[r20]", mox_write8(field(ACTOR_SLOT2_NUMBER), uint8_t(cpu.r[2])));
    V60_I(0x064A12, "MOV.B r3, 108[r20]", mox_write8(field(OBJ_VITALITY), uint8_t(cpu.r[3])));
    V60_I(0x064A13, "POP r0", cpu.r[0] = v60_pop());
    V60_I(0x064A14, "POP r1", cpu.r[1] = v60_pop());
    V60_I(0x064A15, "POP r2", cpu.r[2] = v60_pop());
    V60_I(0x064A16, "POP r3", cpu.r[3] = v60_pop());
    V60_CALL(0x064A17, 0x064A18, sub_064CFF);
    V60_I(0x064A18, "MOV.W #0x064D1E, 162[r20]", mox_write32(field(ACTOR_TASK2_HANDLER), PLAYER_TASK2));
    V60_RET(0x064A19);
}

// The record's number within actor_pool: pool_index = ((slot_number - 8)
// >> 1) & 15 in byte arithmetic, then the default second task (sub_064CFF).
// Changes r0's low byte.
V60_ENTRY(sub_064CE9) {
    V60_I(0x064CE9, "MOV.B 26[r20], r0", v60_set8(cpu.r[0], mox_read8(field(OBJ_SLOT_NUMBER))));
    V60_I(0x064CEA, "SUB.B #8, r0", v60_sub8_r(cpu.r[0], 8));
    V60_I(0x064CEB, "AND.B #0x1E, r0", v60_and8_r(cpu.r[0], 0x1E));
    V60_I(0x064CEC, "SHL.B #-1, r0", v60_shl8_r(cpu.r[0], -1));
    V60_I(0x064CED, "AND.B #15, r0", v60_and8_r(cpu.r[0], 15));
    V60_I(0x064CEE, "MOV.B r0, 124[r20]", mox_write8(field(OBJ_POOL_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x064CEF, sub_064CFF);
}

// Installs the default second task of the record r20: second slot flags
// 0x8400 (active, listed), handler 0x064E51, draw kind 2; first slot zoom 16.
V60_ENTRY(sub_064CFF) {
    V60_I(0x064CFF, "MOV.H #0x8400, 160[r20]", mox_write16(field(ACTOR_TASK2_FLAGS), 0x8400));
    V60_I(0x064D00, "MOV.W #0x064E51, 162[r20]", mox_write32(field(ACTOR_TASK2_HANDLER), DEFAULT_TASK2));
    V60_I(0x064D01, "MOV.B #2, 185[r20]", mox_write8(field(SLOT2 + OBJ_DRAW_KIND), 2));
    V60_I(0x064D02, "MOV.H #16, 28[r20]", mox_write16(field(OBJ_ZOOM), 16));
    V60_RET(0x064D03);
}

// Second task of a player record (r20 = its second slot): outside attract
// play, with a control byte that is non-zero and has bits 2 and 3 clear,
// the status display's blinks on request (r18 = the text area, r11 = its
// label cells): the "MAGIC" label (cleared every frame in the alternate
// stage mode), the lives row, the vitality bar in colour 37 and, through
// sub_064E10, in colour 35; each blink runs 16 frames, a label request not
// restarting a running one. Then the shadow of sub_064E51. Changes r0-r2,
// r9, r11, r18.
V60_ENTRY(sub_064D1E) {
    V60_I(0x064D1E, "MOVZ.BW game_flags, r11", cpu.r[11] = mox_read8(GAME_FLAGS));
    V60_I(0x064D1F, "AND.W #1, r11", v60_and32_r(cpu.r[11], 1));
    V60_B(0x064D20, BNE, L064D6C);
    V60_I(0x064D21, "MOV.W -112[r20], r18", cpu.r[18] = mox_read32(first(OBJ_OWNER)));
    V60_I(0x064D22, "MOV.W 8[r18], r11", cpu.r[11] = mox_read32(cpu.r[18] + PLAYER_CONTROL_WORD));
    V60_I(0x064D23, "MOVZ.BW [r11], r11", cpu.r[11] = mox_read8(cpu.r[11]));
    V60_I(0x064D24, "TEST.W r11", v60_test32(cpu.r[11]));
    V60_B(0x064D25, BE, L064D6C);
    V60_I(0x064D26, "AND.W #0x0C, r11", v60_and32_r(cpu.r[11], 0x0C));
    V60_B(0x064D27, BNE, L064D6C);
    V60_I(0x064D28, "MOV.W 20[r18], r18", cpu.r[18] = mox_read32(cpu.r[18] + PLAYER_TEXT_AREA));
    V60_I(0x064D29, "MOV.W r18, r11", cpu.r[11] = cpu.r[18]);
    V60_I(0x064D2A, "ADD.W #520, r11", v60_add32_r(cpu.r[11], LABEL_CELLS));
    V60_I(0x064D2B, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x064D2C, BNE, L064D46);
    // The label.
    if (!blink(0x064D2D, 2, LABEL_BLINK_TIME, false)) goto L064D46;
    V60_I(0x064D36, "MOV.W #0x2000, r1", cpu.r[1] = 0x2000);
    V60_I(0x064D37, "TEST1 #2, r0", v60_test1_r(cpu.r[0], 2));
    V60_B(0x064D38, BNE, L064D3A);
    V60_I(0x064D39, "MOV.W #0x1C00, r1", cpu.r[1] = 0x1C00);
L064D3A:
    V60_I(0x064D3A, "MOV.W r1, r0", cpu.r[0] = cpu.r[1]);
    label_cells(0x064D3B, false);
    V60_BR(0x064D45, L064D4B);
L064D46:
    label_cells(0x064D46, true);
    // The lives row.
L064D4B:
    if (!blink(0x064D4B, 1, LIVES_BLINK_TIME, true)) goto L064D5F;
    V60_I(0x064D54, "MOV.W #33, r1", cpu.r[1] = 33);
    V60_I(0x064D55, "TEST1 #2, r0", v60_test1_r(cpu.r[0], 2));
    V60_B(0x064D56, BNE, L064D58);
    V60_I(0x064D57, "MOV.W #29, r1", cpu.r[1] = 29);
L064D58:
    V60_I(0x064D58, "MOV.B r1, 393[r18]", mox_write8(cpu.r[18] + LIVES_ROW_ATTRIBUTE, uint8_t(cpu.r[1])));
    V60_I(0x064D59, "SUB.B #1, r1", v60_sub8_r(cpu.r[1], 1));
    for (uint32_t k = 0; k < 5; k++)
        V60_I(0x064D5A + k, "MOV.B r1, n[r18]", mox_write8(cpu.r[18] + LIVES_ROW_ATTRIBUTE + 2 + 2 * k, uint8_t(cpu.r[1])));
    // The vitality bar, request bit 3.
L064D5F:
    if (!blink(0x064D5F, 3, BAR_FLASH_TIME, true)) goto L064D6A;
    V60_I(0x064D68, "MOV.W #37, r9", cpu.r[9] = 37);
    V60_CALL(0x064D69, 0x064D6A, sub_064E2F);
L064D6A:
    V60_CALL(0x064D6A, 0x064D6B, sub_064E10);
    V60_JMP(0x064D6B, sub_064E51);
L064D6C:
    V60_JMP(0x064D6C, sub_064E51);
}

// Request bit 0 of the player record's blinks: the vitality bar in colour
// 35 for 16 frames from a request (r18 = the text area). Changes r0, r9.
V60_ENTRY(sub_064E10) {
    if (!blink(0x064E10, 0, BAR_BLINK_TIME, true)) {
        V60_RET(0x064E19);
    }
    V60_I(0x064E1A, "MOV.W #35, r9", cpu.r[9] = 35);
    V60_JMP(0x064E1B, sub_064E2F);
}

// The vitality bar's attribute bytes in colour r9, or 31 when bit 1 of the
// countdown r0 is clear: text area r18 + 137, 139, 141, 143, 145 and the
// same cells a row lower.
V60_ENTRY(sub_064E2F) {
    V60_I(0x064E2F, "TEST1 #1, r0", v60_test1_r(cpu.r[0], 1));
    V60_B(0x064E30, BNE, L064E32);
    V60_I(0x064E31, "MOV.W #31, r9", cpu.r[9] = 31);
L064E32:
    for (uint32_t row = 0; row < 2; row++)
        for (uint32_t k = 0; k < 5; k++)
            V60_I(0x064E32 + 5 * row + k, "MOV.B r9, n[r18]",
                  mox_write8(cpu.r[18] + BAR_ATTRIBUTE + TEXT_ROW * row + 2 * k, uint8_t(cpu.r[9])));
    V60_RET(0x064E3C);
}

// Default second task (r20 = the second slot): gone (flags 0) once the
// first slot is inactive; nothing while the first slot shows no sprite;
// else flags = the first slot's & 0x84C0, its zoom and x, and the shadow's
// depth ((h - g) >> 2) + g + s - 0x1006 in 16 bits from the first slot's
// height h, ground g and saved depth s; then the shadow registration.
// Changes r0-r2, r11.
V60_ENTRY(sub_064E51) {
    V60_I(0x064E51, "TEST.H -160[r20]", v60_test16(mox_read16(first(OBJ_FLAGS))));
    V60_B(0x064E52, BN, L064E55);
    V60_I(0x064E53, "MOV.H #0, [r20]", mox_write16(field(OBJ_FLAGS), 0));
    V60_RET(0x064E54);
L064E55:
    V60_I(0x064E55, "TEST.H -144[r20]", v60_test16(mox_read16(first(OBJ_SPRITE_ID))));
    V60_B(0x064E56, BNE, L064E58);
    V60_RET(0x064E57);
L064E58:
    V60_I(0x064E58, "MOV.H -160[r20], r0", v60_set16(cpu.r[0], mox_read16(first(OBJ_FLAGS))));
    V60_I(0x064E59, "AND.H #0x84C0, r0", v60_and16_r(cpu.r[0], 0x84C0));
    V60_I(0x064E5A, "MOV.H r0, [r20]", mox_write16(field(OBJ_FLAGS), uint16_t(cpu.r[0])));
    V60_I(0x064E5B, "MOV.H -132[r20], 28[r20]", v60_move16(field(OBJ_ZOOM), first(OBJ_ZOOM)));
    V60_I(0x064E5C, "MOV.H -128[r20], 32[r20]", v60_move16(field(OBJ_X_INT), first(OBJ_X_INT)));
    V60_I(0x064E5D, "MOV.H -120[r20], r0", v60_set16(cpu.r[0], mox_read16(first(OBJ_HEIGHT_INT))));
    V60_I(0x064E5E, "SUB.H -62[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(first(OBJ_GROUND))));
    V60_I(0x064E5F, "SHA.H #-2, r0", v60_sha16_r(cpu.r[0], -2));
    V60_I(0x064E60, "ADD.H -62[r20], r0", v60_add16_r(cpu.r[0], mox_read16(first(OBJ_GROUND))));
    V60_I(0x064E61, "ADD.H -116[r20], r0", v60_add16_r(cpu.r[0], mox_read16(first(OBJ_SAVED_DEPTH))));
    V60_I(0x064E62, "SUB.H #0x1006, r0", v60_sub16_r(cpu.r[0], 0x1006));
    V60_I(0x064E63, "MOV.H r0, 36[r20]", mox_write16(field(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x064E64, "BR 132F96", shadow_132F96());
}
