// The fighters build of tundra_headless: a stand-in of the game flow routine,
// whose folder the build leaves out. In its first call it clears and numbers
// the slots and lays out player 1's fighter of module B (harness.h) with its
// player record, and player 2's, inactive until the script wakes it; every
// call it reads the players' inputs (the controls lanes and the double-tap
// detector), runs the executor and the sprite list builder, prints "frame
// state frame_index x height" of the fighter (the guest frame, x and height
// in hexadecimal) and a line of its details, and counts frame_counter, as the
// game step would. Its first call also lays out a height map with a pit
// toward larger x, which counts once the script takes the stage out of the
// flat section, and player 1's lives 1 with one player in play, so falling
// out there ends in the last-fighter sequence. It is no translation.
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;
using objects::MAP_COLUMN_SIZE;
using objects::MAP_X_ORIGIN;
using objects::STAGE_MAP_RING;

namespace {

// The stage's height map, read only once the script takes the stage out of
// the flat section (SECTION_BYTE): the floor (cell 64, ground 0x1000) but
// for a pit from PIT_X on toward larger x (cell 255, ground 0x15F8).
void lay_out_map(uint32_t &pc) {
    const uint32_t pit_column = ((PIT_X - MAP_X_ORIGIN) >> 3) & 127;
    for (uint32_t column = 0; column < 128; column++)
        for (uint32_t row = 0; row < 64; row++) {
            const uint8_t cell = column >= pit_column ? PIT_CELL : FLOOR_CELL;
            V60_I(pc, "MOV.B #cell, stage_map_ring[r0]", mox_write8(STAGE_MAP_RING + MAP_COLUMN_SIZE * column + row, cell));
        }
    pc++;
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    if (!lay_out_fighter(pc, {FIGHTER_UPDATE, 1})) return false;
    // Player 2's fighter, standing (state 0) ahead of the first, inactive.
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
    lay_out_map(pc);
    return true;
}

// The fighter's line of this frame, "frame state frame_index x height", and
// its details, "detail vitality untouchable vel_height contact flags
// sound_ring_write last_sound_code state_param2"; while player 2's fighter is
// active, its line too, "target state frame_index x height request". Once the fighter
// has left play (bit 15 of its flags clear) it has no line.
void print_fighter() {
    if (!print_fighter_line()) return;
    const uint32_t f = OBJECT_SLOTS, written = mox_read8(kernel::SOUND_RING_WRITE);
    std::printf("detail %u %u %d %u %04X %u %u %u\n", unsigned(mox_read8(f + OBJ_VITALITY)),
                unsigned(mox_read8(f + OBJ_UNTOUCHABLE)), int(int16_t(mox_read16(f + OBJ_VEL_HEIGHT))),
                unsigned(mox_read8(f + OBJ_CONTACT) & 1), unsigned(mox_read16(f + OBJ_FLAGS)), unsigned(written),
                unsigned(mox_read8(kernel::SOUND_RING_CODES + ((written - 1) & 31))),
                unsigned(mox_read8(f + STATE_PARAM2)));
    const uint32_t t = TARGET_FIGHTER;
    if (mox_read16(t + OBJ_FLAGS) & 0x8000)
        std::printf("target %d %u %04X %04X %u\n", int(int8_t(mox_read8(t + OBJ_STATE))),
                    unsigned(mox_read8(t + OBJ_FRAME_INDEX)), unsigned(mox_read16(t + OBJ_X_INT)),
                    unsigned(mox_read16(t + OBJ_HEIGHT_INT)), unsigned(mox_read8(t + OBJ_ACTION_REQUEST)));
}

}  // namespace

// Game flow stand-in: the fighters harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_fighter); }
