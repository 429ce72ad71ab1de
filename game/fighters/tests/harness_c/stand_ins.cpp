// The module-C fighters build of tundra_headless: a stand-in of the game
// flow, which is still pending. In its first call it clears and numbers the
// slots and lays out player 1's fighter of module C (harness.h) with its
// player record on a flat stage; every call it reads the players' inputs
// (the controls lanes and the double-tap detector), runs the executor and
// the sprite list builder, prints "frame state frame_index x height" of the
// fighter (the guest frame, x and height in hexadecimal) and counts
// frame_counter, as the game step would. It is no translation.
#include <cstdio>

#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/harness_c/harness.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters_c_harness;

V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_13328E);  // player inputs

namespace {

// Each helper is one instruction at pc, which moves on past it.
void move16(uint32_t &pc, uint32_t address, uint16_t value) {
    V60_I(pc++, "MOV.H #value, address", mox_write16(address, value));
}
void move32(uint32_t &pc, uint32_t address, uint32_t value) {
    V60_I(pc++, "MOV.W #value, address", mox_write32(address, value));
}
void move8(uint32_t &pc, uint32_t address, uint8_t value) {
    V60_I(pc++, "MOV.B #value, address", mox_write8(address, value));
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    pc++;
    V60_HCALL(pc - 1, pc, sub_132550);
    move8(pc, GAME_FLAGS, 0);
    move8(pc, PLAYER_SLOT_COUNT, 2);
    move8(pc, STAGE_NUMBER, 1);
    move8(pc, SECTION_STATE, FLAT_SECTION);
    move16(pc, CAMERA_X, CAMERA_AT_X);
    move16(pc, CAMERA_Y, CAMERA_AT_Y);
    move8(pc, SETTING_PLAYER_ENERGY, VITALITY);
    const uint32_t p = PLAYER_RECORDS, f = OBJECT_SLOTS;
    move32(pc, p + PLAYER_CONTROLS, CONTROLS_RECORD);
    move32(pc, p + PLAYER_CONTROL_WORD, PLAYER_ACTIVE);
    move32(pc, p + PLAYER_TEXT_AREA, TEXT_AREA);
    move8(pc, p + PLAYER_NUMBER, 1);
    move8(pc, p + PLAYER_LIVES, 1);
    move8(pc, ACTIVE_PLAYER_COUNT, 1);
    move16(pc, f + OBJ_FLAGS, 0x8000);
    move32(pc, f + OBJ_HANDLER, c::FIGHTER_UPDATE);
    move32(pc, f + OBJ_OWNER, p);
    move32(pc, f + OBJ_ANIM, ANIM_ENTRY);
    move8(pc, f + OBJ_FRAME_TIMER, 1);
    move8(pc, f + OBJ_STATE, STATE_ENTRY_WAIT);
    const uint32_t axes[3][3] = {{OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X},
                                 {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH},
                                 {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}};
    const uint16_t values[3] = {X, DEPTH, HEIGHT};
    for (unsigned a = 0; a < 3; a++)
        for (uint32_t offset : axes[a]) move16(pc, f + offset, values[a]);
    move16(pc, f + OBJ_GROUND, HEIGHT);
    move8(pc, f + OBJ_CONTACT, 1);
    move8(pc, f + OBJ_VITALITY, VITALITY);
    move8(pc, f + OBJ_CLASS, 0xFF);
    return true;
}

// The fighter's line of this frame, none once it has left play.
void print_fighter() {
    if (!(mox_read16(OBJECT_SLOTS + OBJ_FLAGS) & 0x8000)) return;
    std::printf("%llu %d %u %04X %04X\n", static_cast<unsigned long long>(program_frames()),
                int(int8_t(mox_read8(OBJECT_SLOTS + OBJ_STATE))), unsigned(mox_read8(OBJECT_SLOTS + OBJ_FRAME_INDEX)),
                unsigned(mox_read16(OBJECT_SLOTS + OBJ_X_INT)), unsigned(mox_read16(OBJECT_SLOTS + OBJ_HEIGHT_INT)));
}

}  // namespace

// Game flow stand-in: the module-C fighters harness's frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100A32);
    V60_GO(lay_out(0x100B00));
L100A32:
    V60_CALL(0x100A32, 0x100A33, sub_13328E);
    V60_CALL(0x100A33, 0x100A34, sub_132936);
    V60_CALL(0x100A34, 0x100A35, sub_13295B);
    print_fighter();
    V60_I(0x100A35, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A36);
}
