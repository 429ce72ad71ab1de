// The fighters build of tundra_headless with fighter module E: a stand-in of
// the game flow routine, whose folder the build leaves out. In its first call
// it clears and numbers the slots and lays out player 1's fighter of module E
// in slot 0 on the flat floor, waiting in state 61 for its entry, with its
// player record (module B's harness.h gives the place and the poked bytes);
// every call it reads the players' inputs (the controls lanes and the
// double-tap detector), runs the executor and the sprite list builder, prints
// "frame state frame_index x height" of the fighter (the guest frame, x and
// height in hexadecimal) with a line of its details, and counts
// frame_counter, as the game step would. Its first call also lays out module
// B's harness's height map (harness.h: the floor, a pit from PIT_X on toward
// larger x), which counts once the script takes the stage out of the flat
// section. It is no translation.
#include "game/fighters/fighter_e.h"
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;

namespace {

// The height map: every column of the ring the floor (FLOOR_CELL) up to the
// pit's column, the pit (PIT_CELL) from it on.
void lay_out_pit(uint32_t &pc) {
    const uint32_t first = ((PIT_X - objects::MAP_X_ORIGIN) >> 3) & 127;
    for (uint32_t column = 0; column < 128; column++) {
        const uint8_t cell = column < first ? FLOOR_CELL : PIT_CELL;
        for (uint32_t row = 0; row < 64; row++)
            V60_I(pc, "MOV.B #cell, stage_map_ring[r0]",
                  mox_write8(objects::STAGE_MAP_RING + objects::MAP_COLUMN_SIZE * column + row, cell));
    }
    pc++;
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    if (!lay_out_fighter(pc, {e::FIGHTER_UPDATE, 1})) return false;
    lay_out_pit(pc);
    return true;
}

// The fighter's line of this frame, while it is in play, and its details:
// "e vitality untouchable vel_height contact sound_ring_write
// last_sound_code".
void print_fighter() {
    if (!print_fighter_line()) return;
    const uint32_t f = OBJECT_SLOTS, written = mox_read8(kernel::SOUND_RING_WRITE);
    std::printf("e %u %u %d %u %u %u\n", unsigned(mox_read8(f + OBJ_VITALITY)), unsigned(mox_read8(f + OBJ_UNTOUCHABLE)),
                int(int16_t(mox_read16(f + OBJ_VEL_HEIGHT))), unsigned(mox_read8(f + OBJ_CONTACT) & 1),
                unsigned(written), unsigned(mox_read8(kernel::SOUND_RING_CODES + ((written - 1) & 31))));
    std::fflush(stdout);
}

}  // namespace

// Game flow stand-in: the fighter E harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_fighter); }
