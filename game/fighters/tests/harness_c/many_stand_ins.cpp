// The module-C fighters build of tundra_headless for many frames: a stand-in
// of the game flow routine, whose folder the build leaves out. In its first
// call it clears and numbers the slots and lays out player 1's fighter of
// module C with its player record (three lives) on the flat floor of stage 1,
// waiting in state 61 for its entry (the places of module B's harness,
// harness.h), and module B's harness's height map with a pit toward larger x,
// which counts once the script takes the stage out of the flat section; every
// call it reads the players' inputs (the controls lanes and the double-tap
// detector), runs the executor and the sprite list builder, prints "frame
// state frame_index x height" of the fighter (the guest frame, x and height
// in hexadecimal) and a line of its details, and counts frame_counter, as the
// game step would. It is no translation.
#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;

namespace {

using objects::MAP_COLUMN_SIZE;
using objects::MAP_X_ORIGIN;
using objects::STAGE_MAP_RING;

// The stage's height map, read only once the script takes the stage out of
// the flat section (SECTION_BYTE): the floor but for a pit from PIT_X on.
void lay_out_map(uint32_t &pc) {
    const uint32_t pit_column = ((PIT_X - MAP_X_ORIGIN) >> 3) & 127;
    for (uint32_t column = 0; column < 128; column++)
        for (uint32_t row = 0; row < 64; row++) {
            const uint8_t cell = column >= pit_column ? PIT_CELL : FLOOR_CELL;
            V60_I(pc, "MOV.B #cell, stage_map_ring[r0]",
                  mox_write8(STAGE_MAP_RING + MAP_COLUMN_SIZE * column + row, cell));
        }
    pc++;
}

[[nodiscard]] bool lay_out(uint32_t pc) {
    if (!lay_out_fighter(pc, {c::FIGHTER_UPDATE, 3, true})) return false;
    lay_out_map(pc);
    return true;
}

// The fighter's line of this frame and its details, "detail vitality
// untouchable vel_height contact flags sound_ring_write last_sound_code
// state_aux state_counter height_fraction vel_x output_pulse"; none once it
// has left play.
void print_fighter() {
    if (!print_fighter_line()) return;
    const uint32_t f = OBJECT_SLOTS, written = mox_read8(kernel::SOUND_RING_WRITE);
    std::printf("detail %u %u %d %u %04X %u %u %u %u %04X %d %u\n", unsigned(mox_read8(f + OBJ_VITALITY)),
                unsigned(mox_read8(f + OBJ_UNTOUCHABLE)), int(int16_t(mox_read16(f + OBJ_VEL_HEIGHT))),
                unsigned(mox_read8(f + OBJ_CONTACT) & 1), unsigned(mox_read16(f + OBJ_FLAGS)), unsigned(written),
                unsigned(mox_read8(kernel::SOUND_RING_CODES + ((written - 1) & 31))),
                unsigned(mox_read8(f + STATE_PARAM2)), unsigned(mox_read8(f + STATE_COUNTER)),
                unsigned(mox_read16(f + OBJ_HEIGHT)), int(int16_t(mox_read16(f + OBJ_VEL_X))),
                unsigned(mox_read16(PLAYER_RECORDS + PLAYER_OUTPUT_TIMER)));
}

}  // namespace

// Game flow stand-in: the module-C many-frames harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_fighter); }
