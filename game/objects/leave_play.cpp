// The leave-play object: a fighter that leaves play standing on the ground
// leaves one small_object_pool object (kind marker ORBE at +152) where it
// stood, bound to the fighter's record (its owner). While the owner is out
// it lies there and reports in the owner's flags bit 3 (its own bit 14)
// whether it is near a screen edge; when the owner is active again it jumps
// to it, lands with a shake, waits 30 frames on the ground, signals the
// owner through the owner's counter, bursts into four shards and ends.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_0664B1);
V60_EXTERN(sub_130C50);
V60_EXTERN(sub_130C6E);
V60_EXTERN(sub_130CE8);
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display registration relative to the camera
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133DDA);
V60_EXTERN(sub_134586);
V60_EXTERN(sub_1346E8);
V60_EXTERN(sub_134C51);  // a small_object_pool slot
V60_EXTERN(sub_134DB6);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t owner(uint32_t offset) { return cpu.r[19] + offset; }

// r0's low halfword into one position field, its previous and saved copies.
void store3(uint32_t pc, uint32_t position, uint32_t previous, uint32_t saved) {
    V60_I(pc, "MOV.H r0, position[r20]", mox_write16(own(position), uint16_t(cpu.r[0])));
    V60_I(pc + 1, "MOV.H r0, previous[r20]", mox_write16(own(previous), uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, saved[r20]", mox_write16(own(saved), uint16_t(cpu.r[0])));
}

}  // namespace

// The object a fighter r20 (player record r21) leaves: its counter 0 and
// flags bit 5 cleared, flags bit 10 set; unless it was set and the fighter
// stands on the ground, bit 10 is cleared again and nothing is made. With a
// free small_object_pool slot: flags 0x8410, handler 0x06634D, owner the
// fighter, ORBE at +152, the fighter's x, depth and height (with previous
// and saved copies), ground and previous ground = its height, probes 8 and
// -8, the character's script, frame timer 1 and counter 0, palette id 207
// with its slot. r20 = the fighter at the end. Changes r0-r3, r10, r11 and
// r19.
V60_ENTRY(sub_0662A4) {
    V60_I(0x0662A4, "MOV.B #0, 57[r20]", mox_write8(own(OBJ_COUNTER), 0));
    V60_I(0x0662A5, "CLR1 #5, [r20]", v60_clr1(own(OBJ_FLAGS), 5));
    V60_I(0x0662A6, "SET1 #10, [r20]", v60_set1(own(OBJ_FLAGS), 10));
    V60_B(0x0662A7, BE, L0662AA);
    V60_I(0x0662A8, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x0662A9, BNE, L0662AC);
L0662AA:
    V60_I(0x0662AA, "CLR1 #10, [r20]", v60_clr1(own(OBJ_FLAGS), 10));
    V60_RET(0x0662AB);
L0662AC:
    V60_I(0x0662AC, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x0662AD, 0x0662AE, sub_134C51);
    V60_B(0x0662AE, BNC, L0662C9);
    V60_I(0x0662AF, "MOV.H #0x8410, [r20]", mox_write16(own(OBJ_FLAGS), 0x8410));
    V60_I(0x0662B0, "MOV.W #0x06634D, 2[r20]", mox_write32(own(OBJ_HANDLER), LEAVE_PLAY_HANDLER));
    V60_I(0x0662B1, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x0662B2, "MOV.W #0x4F524245, 152[r20]", mox_write32(own(OBJ_HOME_X), ORBE_MARKER));
    V60_I(0x0662B3, "MOV.H 32[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_X_INT))));
    store3(0x0662B4, OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X);
    V60_I(0x0662B7, "MOV.H 36[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_DEPTH_INT))));
    store3(0x0662B8, OBJ_DEPTH_INT, OBJ_PREV_DEPTH, OBJ_SAVED_DEPTH);
    V60_I(0x0662BB, "MOV.H 40[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_HEIGHT_INT))));
    store3(0x0662BC, OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT, OBJ_SAVED_HEIGHT);
    V60_I(0x0662BF, "MOV.H r0, 98[r20]", mox_write16(own(OBJ_GROUND), uint16_t(cpu.r[0])));
    V60_I(0x0662C0, "MOV.H r0, 100[r20]", mox_write16(own(OBJ_PREV_GROUND), uint16_t(cpu.r[0])));
    V60_I(0x0662C1, "MOV.H #0xF808, 96[r20]", mox_write16(own(OBJ_PROBE_RIGHT), 0xF808));
    V60_I(0x0662C2, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x0662C3, "SHL.W #3, r0", v60_shl32_r(cpu.r[0], 3));
    V60_I(0x0662C4, "ADD.W #0x066AF4, r0", v60_add32_r(cpu.r[0], LEAVE_PLAY_SCRIPTS));
    V60_I(0x0662C5, "MOV.W r0, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[0]));
    V60_I(0x0662C6, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0662C7, "MOV.H #207, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 207));
    V60_CALL(0x0662C8, 0x0662C9, sub_1336E5);
L0662C9:
    V60_I(0x0662C9, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x0662CA);
}

// The leave-play object's frame (r19 = its owner). Owner out: off screen it
// ends, else it moves and reports the edge. Owner back, state 0: gone when
// near an edge; else state 1 at the owner's saved position, from above the
// screen (camera_y + 0x0FF0 - depth, or saved height - 64 when that is not
// higher) with no contact when the owner is entering (state 61). State 1:
// on the ground the first landing shakes 16; after 30 frames there owner
// counter 1, state 2 with the burst script and palette id 208, the shards.
// State 2: held during a screen-wide attack; at each frame's last timer
// tick it ends at frame 0, else owner counter 1 on frame 7 and 0 on others.
// The move: owner flags bit 5, gravity, height, the camera band while the
// owner is active, terrain, the script with the shake, display. The end:
// owner flags bits 3, 5 and 10 cleared, flags 0, palette slot released.
V60_ENTRY(sub_06634D) {
    V60_CALL(0x06634D, 0x06634E, sub_133A86);
    V60_I(0x06634E, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x06634F, "TEST.H [r19]", v60_test16(mox_read16(owner(OBJ_FLAGS))));
    V60_B(0x066350, BN, L066354);
    V60_I(0x066351, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), 10));
    V60_B(0x066352, BE, L0663A9);
    V60_BR(0x066353, L06638C);
L066354:
    V60_I(0x066354, "TEST.B 61[r20]", v60_test8(mox_read8(own(OBJ_STATE))));
    V60_B(0x066355, BNE, L06636A);
    V60_I(0x066356, "TEST1 #14, [r20]", v60_test1(own(OBJ_FLAGS), 14));
    V60_B(0x066357, BE, L06635A);
    V60_I(0x066358, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x066359, sub_133797);
L06635A:
    V60_I(0x06635A, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_I(0x06635B, "MOV.H 42[r19], 32[r20]", v60_move16(own(OBJ_X_INT), owner(OBJ_SAVED_X)));
    V60_I(0x06635C, "MOV.H 44[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), owner(OBJ_SAVED_DEPTH)));
    V60_I(0x06635D, "MOV.H 46[r19], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), owner(OBJ_SAVED_HEIGHT)));
    V60_I(0x06635E, "CMP.B #61, 61[r19]", v60_cmp8_m(owner(OBJ_STATE), ENTRY_STATE));
    V60_B(0x06635F, BNE, L06636A);
    V60_I(0x066360, "MOV.H camera_y, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x066361, "ADD.H #0x0FF0, r0", v60_add16_r(cpu.r[0], 0x0FF0));
    V60_I(0x066362, "SUB.H 36[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_DEPTH_INT))));
    V60_I(0x066363, "CMP.H 46[r19], r0", v60_cmp16(cpu.r[0], mox_read16(owner(OBJ_SAVED_HEIGHT))));
    V60_B(0x066364, BLT, L066367);
    V60_I(0x066365, "MOV.H 46[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_SAVED_HEIGHT))));
    V60_I(0x066366, "SUB.H #64, r0", v60_sub16_r(cpu.r[0], 64));
L066367:
    V60_I(0x066367, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x066368, "MOV.H r0, 68[r20]", mox_write16(own(OBJ_PREV_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x066369, "MOV.H #0, 102[r20]", mox_write16(own(OBJ_CONTACT), 0));
L06636A:
    V60_I(0x06636A, "CMP.B #1, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 1));
    V60_B(0x06636B, BGT, L06637F);
    V60_I(0x06636C, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x06636D, BNE, L066392);
    V60_I(0x06636E, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x06636F, BE, L06638C);
    V60_I(0x066370, "SET1 #0, 57[r20]", v60_set1(own(OBJ_COUNTER), 0));
    V60_B(0x066371, BNE, L066373);
    V60_I(0x066372, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
L066373:
    V60_I(0x066373, "ADD.B #1, 58[r20]", v60_add8_m(own(OBJ_COUNTDOWN), 1));
    V60_I(0x066374, "CMP.B #30, 58[r20]", v60_cmp8_m(own(OBJ_COUNTDOWN), 30));
    V60_B(0x066375, BL, L06638C);
    V60_I(0x066376, "MOV.B #1, 57[r19]", mox_write8(owner(OBJ_COUNTER), 1));
    V60_I(0x066377, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
    V60_I(0x066378, "MOV.W #0x066B14, 52[r20]", mox_write32(own(OBJ_ANIM), LEAVE_PLAY_BURST));
    V60_CALL(0x066379, 0x06637A, sub_133797);
    V60_I(0x06637A, "MOV.H #208, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 208));
    V60_CALL(0x06637B, 0x06637C, sub_1336E5);
    V60_CALL(0x06637C, 0x06637D, sub_0664B1);
    V60_I(0x06637D, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_BR(0x06637E, L06638C);
L06637F:
    V60_I(0x06637F, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x066380, BE, L066383);
    V60_I(0x066381, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x066382, L066392);
L066383:
    V60_I(0x066383, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x066384, BNE, L06638C);
    V60_I(0x066385, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x066386, BE, L0663A9);
    V60_I(0x066387, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
    V60_B(0x066388, BNE, L06638B);
    V60_I(0x066389, "MOV.B #1, 57[r19]", mox_write8(owner(OBJ_COUNTER), 1));
    V60_BR(0x06638A, L06638C);
L06638B:
    V60_I(0x06638B, "MOV.B #0, 57[r19]", mox_write8(owner(OBJ_COUNTER), 0));
L06638C:
    V60_I(0x06638C, "OR.H #0x0020, [r19]", v60_or16_m(owner(OBJ_FLAGS), 0x0020));
    V60_CALL(0x06638D, 0x06638E, sub_130CE8);
    V60_CALL(0x06638E, 0x06638F, sub_130C6E);
    V60_I(0x06638F, "TEST.H [r19]", v60_test16(mox_read16(owner(OBJ_FLAGS))));
    V60_B(0x066390, BP, L066392);
    V60_CALL(0x066391, 0x066392, sub_134586);
L066392:
    V60_CALL(0x066392, 0x066393, sub_134DB6);
    V60_CALL(0x066393, 0x066394, sub_1346E8);
    V60_CALL(0x066394, 0x066395, sub_133DDA);
    V60_CALL(0x066395, 0x066396, sub_133065);
    V60_I(0x066396, "TEST.H [r19]", v60_test16(mox_read16(owner(OBJ_FLAGS))));
    V60_B(0x066397, BP, L066399);
    V60_RET(0x066398);
L066399:
    V60_I(0x066399, "AND.H #0xFFF7, [r19]", v60_and16_m(owner(OBJ_FLAGS), 0xFFF7));
    V60_I(0x06639A, "AND.H #0xBFFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xBFFF));
    V60_I(0x06639B, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x06639C, BNE, L0663A1);
    V60_I(0x06639D, "MOV.H camera_y, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x06639E, "ADD.H #247, r0", v60_add16_r(cpu.r[0], 247));
    V60_I(0x06639F, "CMP.H r0, 36[r20]", v60_cmp16(mox_read16(own(OBJ_DEPTH_INT)), cpu.r[0]));
    V60_B(0x0663A0, BH, L0663A6);
L0663A1:
    V60_I(0x0663A1, "CMP.H #24, 14[r20]", v60_cmp16_m(own(OBJ_SCREEN_X), 24));
    V60_B(0x0663A2, BLT, L0663A6);
    V60_I(0x0663A3, "CMP.H #296, 14[r20]", v60_cmp16_m(own(OBJ_SCREEN_X), 296));
    V60_B(0x0663A4, BGT, L0663A6);
    V60_RET(0x0663A5);
L0663A6:
    V60_I(0x0663A6, "OR.H #0x0008, [r19]", v60_or16_m(owner(OBJ_FLAGS), 0x0008));
    V60_I(0x0663A7, "OR.H #0x4000, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x4000));
    V60_RET(0x0663A8);
L0663A9:
    V60_I(0x0663A9, "AND.H #0xFBD7, [r19]", v60_and16_m(owner(OBJ_FLAGS), 0xFBD7));
    V60_I(0x0663AA, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x0663AB, sub_133797);
}

// Sound 220 and up to four shards of the object r20 from shard_table (r7,
// r6 left), while small_object_pool has slots: flags 0x8400, handler
// 0x066544, the entry's sprite with its frame entry, the object's x and
// height plus the entry's offsets, its depth, the entry's x and height
// speeds, depth speed 128, zoomed drawing from 0x4000, palette id 207 with
// its slot. r20 = the object at the end. Changes r0-r3, r6, r7, r10, r11 and
// r19.
V60_ENTRY(sub_0664B1) {
    V60_I(0x0664B1, "MOV.W #220, r0", cpu.r[0] = 220);
    V60_CALL(0x0664B2, 0x0664B3, sub_1318D7);
    V60_I(0x0664B3, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_I(0x0664B4, "MOV.W #0x066B52, r7", cpu.r[7] = SHARD_TABLE);
    V60_I(0x0664B5, "MOV.W #4, r6", cpu.r[6] = SHARD_COUNT);
L0664B6:
    V60_CALL(0x0664B6, 0x0664B7, sub_134C51);
    V60_B(0x0664B7, BNC, L0664D0);
    V60_I(0x0664B8, "MOV.H #0x8400, [r20]", mox_write16(own(OBJ_FLAGS), 0x8400));
    V60_I(0x0664B9, "MOV.W #0x066544, 2[r20]", mox_write32(own(OBJ_HANDLER), SHARD_HANDLER));
    V60_I(0x0664BA, "MOV.H [r7], 16[r20]", v60_move16(own(OBJ_SPRITE_ID), cpu.r[7]));
    V60_I(0x0664BB, "MOVZ.HW [r7], r0", cpu.r[0] = mox_read16(cpu.r[7]));
    V60_I(0x0664BC, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x0664BD, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(0x0664BE, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
    V60_I(0x0664BF, "MOVS.BW 2[r7], r0", cpu.r[0] = v60_sx8(mox_read8(cpu.r[7] + 2)));
    V60_I(0x0664C0, "ADD.H 32[r19], r0", v60_add16_r(cpu.r[0], mox_read16(owner(OBJ_X_INT))));
    V60_I(0x0664C1, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x0664C2, "MOVS.BW 3[r7], r0", cpu.r[0] = v60_sx8(mox_read8(cpu.r[7] + 3)));
    V60_I(0x0664C3, "ADD.H 40[r19], r0", v60_add16_r(cpu.r[0], mox_read16(owner(OBJ_HEIGHT_INT))));
    V60_I(0x0664C4, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x0664C5, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), owner(OBJ_DEPTH_INT)));
    V60_I(0x0664C6, "MOV.H 4[r7], 70[r20]", v60_move16(own(OBJ_VEL_X), cpu.r[7] + 4));
    V60_I(0x0664C7, "MOV.H 6[r7], 82[r20]", v60_move16(own(OBJ_VEL_HEIGHT), cpu.r[7] + 6));
    V60_I(0x0664C8, "MOV.H #128, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), 128));
    V60_I(0x0664C9, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x0664CA, "MOV.H #0x4000, 28[r20]", mox_write16(own(OBJ_ZOOM), 0x4000));
    V60_I(0x0664CB, "MOV.H #207, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 207));
    V60_CALL(0x0664CC, 0x0664CD, sub_1336E5);
    V60_I(0x0664CD, "ADD.W #8, r7", v60_add32_r(cpu.r[7], 8));
    V60_I(0x0664CE, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_B(0x0664CF, BNE, L0664B6);
L0664D0:
    V60_I(0x0664D0, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x0664D1);
}

// A shard's frame: freed (flags 0, palette slot released) once off screen
// or zoomed to 0x8000; else zoom + 1024, gravity, motion, display.
V60_ENTRY(sub_066544) {
    V60_I(0x066544, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), 10));
    V60_B(0x066545, BE, L06654C);
    V60_I(0x066546, "CMP.H #0x8000, 28[r20]", v60_cmp16_m(own(OBJ_ZOOM), 0x8000));
    V60_B(0x066547, BNL, L06654C);
    V60_I(0x066548, "ADD.H #1024, 28[r20]", v60_add16_m(own(OBJ_ZOOM), 1024));
    V60_CALL(0x066549, 0x06654A, sub_130CE8);
    V60_CALL(0x06654A, 0x06654B, sub_130C50);
    V60_JMP(0x06654B, sub_133065);
L06654C:
    V60_I(0x06654C, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x06654D, sub_133797);
}
