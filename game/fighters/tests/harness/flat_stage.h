// What every fighters build of tundra_headless shares in its game-flow
// stand-in: the first frame's layout of the flat stage with player 1's
// fighter in slot 0 waiting in state 61 for its entry (the places of
// harness.h), the fighter's line of each frame and the frame itself (the
// players' inputs, the executor, the sprite list builder, the line, the
// frame counter). The one stand-in source of each build includes it.
#pragma once

#include <cstdio>

#include "game/fighters/fighter.h"
#include "game/fighters/tests/harness/harness.h"
#include "runtime/kit.h"

V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_13295B);
V60_EXTERN(sub_13328E);  // player inputs

namespace fighters_harness {

using namespace fighters;

// Each helper is one instruction at pc, which moves on past it.
inline void move16(uint32_t &pc, uint32_t address, uint16_t value) {
    V60_I(pc++, "MOV.H #value, address", mox_write16(address, value));
}
inline void move32(uint32_t &pc, uint32_t address, uint32_t value) {
    V60_I(pc++, "MOV.W #value, address", mox_write32(address, value));
}
inline void move8(uint32_t &pc, uint32_t address, uint8_t value) {
    V60_I(pc++, "MOV.B #value, address", mox_write8(address, value));
}

// The current, saved and previous x, depth and height of the object at f.
inline void place(uint32_t &pc, uint32_t f, uint16_t x, uint16_t depth, uint16_t height) {
    const uint32_t axes[3][3] = {{OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X},
                                 {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH},
                                 {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}};
    const uint16_t values[3] = {x, depth, height};
    for (unsigned a = 0; a < 3; a++)
        for (uint32_t offset : axes[a]) move16(pc, f + offset, values[a]);
}

// Player 1's fighter of one module: its handler, player 1's lives, and
// whether the energy setting is laid out too (as VITALITY).
struct fighter_layout {
    uint32_t handler;
    uint8_t lives;
    bool energy_setting = false;
};

// The slots cleared and numbered, stage 1's flat section with the camera on
// the fighter, player 1's record and its fighter standing on the floor.
[[nodiscard]] inline bool lay_out_fighter(uint32_t &pc, const fighter_layout &layout) {
    pc++;
    V60_HCALL(pc - 1, pc, sub_132550);
    move8(pc, GAME_FLAGS, 0);
    move8(pc, PLAYER_SLOT_COUNT, 2);
    move8(pc, STAGE_NUMBER, 1);
    move8(pc, SECTION_STATE, FLAT_SECTION);
    move16(pc, CAMERA_X, CAMERA_AT_X);
    move16(pc, CAMERA_Y, CAMERA_AT_Y);
    if (layout.energy_setting) move8(pc, SETTING_PLAYER_ENERGY, VITALITY);
    const uint32_t p = PLAYER_RECORDS, f = OBJECT_SLOTS;
    move32(pc, p + PLAYER_CONTROLS, CONTROLS_RECORD);
    move32(pc, p + PLAYER_CONTROL_WORD, PLAYER_ACTIVE);
    move32(pc, p + PLAYER_TEXT_AREA, TEXT_AREA);
    move8(pc, p + PLAYER_NUMBER, 1);
    move8(pc, p + PLAYER_LIVES, layout.lives);
    move8(pc, ACTIVE_PLAYER_COUNT, 1);
    move16(pc, f + OBJ_FLAGS, 0x8000);
    move32(pc, f + OBJ_HANDLER, layout.handler);
    move32(pc, f + OBJ_OWNER, p);
    move32(pc, f + OBJ_ANIM, ANIM_ENTRY);
    move8(pc, f + OBJ_FRAME_TIMER, 1);
    move8(pc, f + OBJ_STATE, STATE_ENTRY_WAIT);
    place(pc, f, X, DEPTH, HEIGHT);
    move16(pc, f + OBJ_GROUND, HEIGHT);
    move8(pc, f + OBJ_CONTACT, 1);
    move8(pc, f + OBJ_VITALITY, VITALITY);
    move8(pc, f + OBJ_CLASS, 0xFF);
    return true;
}

// The fighter's line of this frame, "frame state frame_index x height" (x
// and height in hexadecimal); none once it has left play (bit 15 of its
// flags clear). Whether it printed.
inline bool print_fighter_line() {
    if (!(mox_read16(OBJECT_SLOTS + OBJ_FLAGS) & 0x8000)) return false;
    std::printf("%llu %d %u %04X %04X\n", static_cast<unsigned long long>(program_frames()),
                int(int8_t(mox_read8(OBJECT_SLOTS + OBJ_STATE))), unsigned(mox_read8(OBJECT_SLOTS + OBJ_FRAME_INDEX)),
                unsigned(mox_read16(OBJECT_SLOTS + OBJ_X_INT)), unsigned(mox_read16(OBJECT_SLOTS + OBJ_HEIGHT_INT)));
    return true;
}

// The harness's frame, the body of the game flow's stand-in: the layout in
// the first (lay_out at 0x100B00), then the inputs, the executor, the
// sprite list builder, the lines (print) and the frame counter.
inline void flat_stage_frame(bool (*lay_out)(uint32_t), void (*print)()) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100A32);
    V60_GO(lay_out(0x100B00));
L100A32:
    V60_CALL(0x100A32, 0x100A33, sub_13328E);
    V60_CALL(0x100A33, 0x100A34, sub_132936);
    V60_CALL(0x100A34, 0x100A35, sub_13295B);
    print();
    V60_I(0x100A35, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A36);
}

}  // namespace fighters_harness
