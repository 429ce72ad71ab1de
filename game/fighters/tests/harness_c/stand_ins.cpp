// The module-C fighters build of tundra_headless: a stand-in of the game flow
// routine, whose folder the build leaves out. In its first call it clears and
// numbers the slots and lays out player 1's fighter of module C (harness.h)
// with its player record on a flat stage, and player 2's fighter of module B
// in slot 2 in front of it, inactive until the script wakes it; every call it
// reads the players' inputs (the controls lanes and the double-tap detector),
// runs the executor and the sprite list builder, prints "frame state
// frame_index x height" of the fighter (the guest frame, x and height in
// hexadecimal), while player 2's fighter is active "target state frame_index
// x height request" of it, and counts frame_counter, as the game step would.
// It is no translation.
#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;

namespace {

// Player 2's fighter of module B, standing (state 0) ahead of the first,
// facing it, inactive.
void lay_out_target(uint32_t &pc) {
    const uint32_t p2 = PLAYER_RECORDS + PLAYER_RECORD_SIZE, t = TARGET_FIGHTER;
    move32(pc, p2 + PLAYER_CONTROLS, CONTROLS_RECORD + 1);
    move32(pc, p2 + PLAYER_CONTROL_WORD, PLAYER_ACTIVE + 1);
    move32(pc, p2 + PLAYER_TEXT_AREA, TEXT_AREA + 64);
    move8(pc, p2 + PLAYER_NUMBER, 2);
    move32(pc, t + OBJ_HANDLER, FIGHTER_UPDATE);
    move32(pc, t + OBJ_OWNER, p2);
    move32(pc, t + OBJ_ANIM, ANIM_STAND);
    move8(pc, t + OBJ_FRAME_TIMER, 1);
    move8(pc, t + OBJ_STATE, STATE_STAND);
    place(pc, t, uint16_t(X + TARGET_AHEAD), DEPTH, HEIGHT);
    move16(pc, t + OBJ_GROUND, HEIGHT);
    move8(pc, t + OBJ_CONTACT, 1);
    move8(pc, t + OBJ_VITALITY, VITALITY);
    move8(pc, t + OBJ_ORIENT, 8);
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    if (!lay_out_fighter(pc, {c::FIGHTER_UPDATE, 1, true})) return false;
    lay_out_target(pc);
    return true;
}

// The fighter's line of this frame, none once it has left play; then the
// target's while it is active.
void print_fighter() {
    if (!print_fighter_line()) return;
    const uint32_t t = TARGET_FIGHTER;
    if (mox_read16(t + OBJ_FLAGS) & 0x8000)
        std::printf("target %d %u %04X %04X %u\n", int(int8_t(mox_read8(t + OBJ_STATE))),
                    unsigned(mox_read8(t + OBJ_FRAME_INDEX)), unsigned(mox_read16(t + OBJ_X_INT)),
                    unsigned(mox_read16(t + OBJ_HEIGHT_INT)), unsigned(mox_read8(t + OBJ_ACTION_REQUEST)));
}

}  // namespace

// Game flow stand-in: the module-C fighters harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_fighter); }
