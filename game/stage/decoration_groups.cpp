// Fixed decoration groups: stage 9's row of eight, each showing the first
// frame of its script at an x of the table 0x070680 until bit 0 of
// spot_bits ends them all; and the six-piece group of stages 23 and 32,
// whose initialisers only the long table 0x070CE0 names: four centre pieces
// and two side pieces that stay animated except while a screen-wide attack
// runs.
#include "game/stage/stage.h"
#include "runtime/kit.h"

#include <utility>

using namespace stage;

V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_133065);  // display, camera-relative
V60_EXTERN(sub_133797);  // drop the palette slot
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133A26);  // frame entry and body box
V60_EXTERN(sub_133A86);  // position from the saved one
V60_EXTERN(sub_133DDA);  // simple animation step with the ground shake

V60_EXTERN(sub_070019);
V60_EXTERN(sub_070BC8);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A centre piece: handler 0x070A48, its script and position (x 4352), then
// the branch into the tail of sub_0709FD (the last falls into it): flags
// 0x8000, frame timer 1, palette id 372 and its slot, one step, body box;
// r8, the group spawner's count, stays.
void centre_piece(uint32_t pc, uint32_t anim, uint16_t depth, uint16_t height) {
    V60_I(pc, "MOV.W #0x070A48, 2[r20]", mox_write32(own(OBJ_HANDLER), CENTRE_PIECE_HANDLER));
    V60_I(pc + 1, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), anim));
    V60_I(pc + 2, "MOV.H #4352, 32[r20]", mox_write16(own(OBJ_X_INT), CENTRE_PIECE_X));
    V60_I(pc + 3, "MOV.H #depth, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), depth));
    V60_I(pc + 4, "MOV.H #height, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), height));
    if (pc != 0x0709FD) V60_I(pc + 5, "BR 070A24", {});
    V60_I(0x070A24, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x070A25, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x070A26, "MOV.H #372, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), CENTRE_PIECE_PALETTE));
    V60_CALL(0x070A27, 0x070A28, sub_1336E5);
    V60_CALL(0x070A28, 0x070A29, sub_133DDA);
    V60_JMP(0x070A29, sub_133A26);
}

// The pieces' handler: unless a screen-wide attack holds them, the saved
// position back and one step; then the display. Five instructions from pc.
void held_piece(uint32_t pc) {
    V60_I(pc, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_I(pc + 1, "BNE pc + 4", {});
    if (v60_e()) {
        V60_CALL(pc + 2, pc + 3, sub_133A86);
        V60_CALL(pc + 3, pc + 4, sub_133DDA);
    }
    V60_JMP(pc + 4, sub_133065);
}

// A side piece's common part (sub_070BC8): depth 4160, height 4336, flags
// 0x8000, handler 0x070C03, frame timer 1, palette id 371 and its slot, one
// step, body box.
void side_piece() {
    V60_I(0x070BC8, "MOV.H #4160, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), SIDE_PIECE_DEPTH));
    V60_I(0x070BC9, "MOV.H #4336, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), SIDE_PIECE_HEIGHT));
    V60_I(0x070BCA, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x070BCB, "MOV.W #0x070C03, 2[r20]", mox_write32(own(OBJ_HANDLER), SIDE_PIECE_HANDLER));
    V60_I(0x070BCC, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x070BCD, "MOV.H #371, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), SIDE_PIECE_PALETTE));
    V60_CALL(0x070BCE, 0x070BCF, sub_1336E5);
    V60_CALL(0x070BCF, 0x070BD0, sub_133DDA);
    V60_JMP(0x070BD0, sub_133A26);
}

}  // namespace

// The row of eight, r18 = 8 down to 1: a small-pool record each (none free:
// return), r19 and r20 exchanged around sub_070019.
V60_ENTRY(sub_070000) {
    V60_I(0x070000, "MOV.W #8, r18", cpu.r[18] = DECOR_ROW_COUNT);
L070001:
    V60_CALL(0x070001, 0x070002, sub_06980C);
    V60_B(0x070002, BC, L070004);
    V60_RET(0x070003);
L070004:
    V60_I(0x070004, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_CALL(0x070005, 0x070006, sub_070019);
    V60_I(0x070006, "XCH.W r19, r20", std::swap(cpu.r[19], cpu.r[20]));
    V60_I(0x070007, "SUB.W #1, r18", v60_sub32_r(cpu.r[18], 1));
    V60_B(0x070008, BNE, L070001);
    V60_RET(0x070009);
}

// Row decoration r20, r18 = n: script and x of entry n - 1 of 0x070680, at
// depth 4287, height 4144 (saved alike), ended by spot_bits bit 0; palette
// id 340 and its slot, one step with the ground shake, the body box. Keeps
// r18 and r19.
V60_ENTRY(sub_070019) {
    V60_I(0x070019, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x07001A, "MOV.W r18, r10", cpu.r[10] = cpu.r[18]);
    V60_I(0x07001B, "MUL.W #6, r10", v60_mul32_r(cpu.r[10], DECOR_ROW_ENTRY_SIZE));
    V60_I(0x07001C, "ADD.W #0x07067A, r10", v60_add32_r(cpu.r[10], DECOR_ROW_TABLE - DECOR_ROW_ENTRY_SIZE));
    V60_I(0x07001D, "MOV.W [r10], 52[r20]", v60_move32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x07001E, "MOV.H 4[r10], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[10] + 4)));
    V60_I(0x07001F, "MOV.W #0x07008B, 2[r20]", mox_write32(own(OBJ_HANDLER), DECOR_ROW_HANDLER));
    V60_I(0x070020, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x070021, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(0x070022, "MOV.H #4287, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), DECOR_ROW_DEPTH));
    V60_I(0x070023, "MOV.H #4287, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), DECOR_ROW_DEPTH));
    V60_I(0x070024, "MOV.H #4144, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), DECOR_ROW_HEIGHT));
    V60_I(0x070025, "MOV.H #4144, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), DECOR_ROW_HEIGHT));
    V60_I(0x070026, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x070027, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x070028, "MOV.B #0, 111[r20]", mox_write8(own(DECOR_ROW_SPOT_BIT), 0));
    V60_I(0x070029, "MOV.H #340, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), DECOR_ROW_PALETTE));
    V60_CALL(0x07002A, 0x07002B, sub_1336E5);
    V60_CALL(0x07002B, 0x07002C, sub_133DDA);
    V60_JMP(0x07002C, sub_133A26);
}

// Row decoration's handler: ends when bit +111 of spot_bits is set;
// otherwise displayed, never stepped or moved.
V60_ENTRY(sub_07008B) {
    V60_I(0x07008B, "MOVZ.BW 111[r20], r0", cpu.r[0] = mox_read8(own(DECOR_ROW_SPOT_BIT)));
    V60_I(0x07008C, "TEST1 r0, spot_bits", v60_test1(SPOT_BITS, cpu.r[0]));
    V60_B(0x07008D, BNE, L07008F);
    V60_JMP(0x07008E, sub_133065);
L07008F:
    V60_I(0x07008F, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x070090, sub_133797);
}

// Centre piece 0: script 0x070A60 at depth 4184, height 4248.
V60_ENTRY(sub_070982) { centre_piece(0x070982, 0x070A60, 4184, 4248); }
// Centre piece 1: script 0x070A92 at depth 4176, height 4232.
V60_ENTRY(sub_0709AB) { centre_piece(0x0709AB, 0x070A92, 4176, 4232); }
// Centre piece 2: script 0x070AE2 at depth 4168, height 4204.
V60_ENTRY(sub_0709D4) { centre_piece(0x0709D4, 0x070AE2, 4168, 4204); }
// Centre piece 3: script 0x070B44 at depth 4160, height 4204, then the
// centre pieces' tail at 0x070A24.
V60_ENTRY(sub_0709FD) { centre_piece(0x0709FD, 0x070B44, 4160, 4204); }

// Centre pieces' handler: held while a screen-wide attack runs; displayed.
V60_ENTRY(sub_070A48) { held_piece(0x070A48); }

// Left side piece: script 0x070C1C at x 4248, then sub_070BC8.
V60_ENTRY(sub_070BA6) {
    V60_I(0x070BA6, "MOV.W #0x070C1C, 52[r20]", mox_write32(own(OBJ_ANIM), 0x070C1C));
    V60_I(0x070BA7, "MOV.H #4248, 32[r20]", mox_write16(own(OBJ_X_INT), 4248));
    V60_JMP(0x070BA8, sub_070BC8);
}

// Right side piece: script 0x070C7E at x 4456, falling into sub_070BC8.
V60_ENTRY(sub_070BB8) {
    V60_I(0x070BB8, "MOV.W #0x070C7E, 52[r20]", mox_write32(own(OBJ_ANIM), 0x070C7E));
    V60_I(0x070BB9, "MOV.H #4456, 32[r20]", mox_write16(own(OBJ_X_INT), 4456));
    side_piece();
}

// Side pieces' common part: depth 4160, height 4336, handler 0x070C03,
// palette id 371 and its slot, one step, body box.
V60_ENTRY(sub_070BC8) { side_piece(); }

// Side pieces' handler: held while a screen-wide attack runs; displayed.
V60_ENTRY(sub_070C03) { held_piece(0x070C03); }
