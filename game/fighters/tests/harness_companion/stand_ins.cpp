// The companion build of the fighters' tundra_headless: a stand-in of the
// game flow routine, whose folder the build leaves out. In its first call it
// lays out player 1's fighter of module B on the flat stage (harness.h) and,
// through the game flow's companion creation in the alternate stage mode, a
// free companion released by player 2's object right beside it (player 2's
// object is then put away and the normal stage mode restored); every call it
// reads the inputs, runs the executor and the sprite list builder, prints the
// fighter's line and the companion's, "companion handler state frame_index x
// height owner" (hexadecimal but the state and frame), and counts
// frame_counter. It is no translation.
#include "game/fighters/tests/harness/flat_stage.h"
#include "game/fighters/tests/harness_companion/harness.h"

using namespace fighters;
using namespace fighters_harness;
using namespace companion_harness_b;

V60_EXTERN(sub_07129C);  // companion creation

namespace {

[[nodiscard]] bool lay_out(uint32_t pc) {
    if (!lay_out_fighter(pc, {FIGHTER_UPDATE, 1})) return false;
    for (uint32_t a = objects::STAGE_MAP_RING; a < objects::STAGE_MAP_RING_END; a++)
        V60_I(pc, "MOV.B #64, stage_map_ring[r0]", mox_write8(a, FLOOR_CELL));
    pc++;
    move32(pc, RELEASER + OBJ_OWNER, PLAYER_RECORDS + PLAYER_RECORD_SIZE);
    move16(pc, RELEASER + OBJ_FLAGS, 0x8000);
    move8(pc, RELEASER + OBJ_CONTROL, uint8_t(0x80 | KIND << 4));
    move8(pc, RELEASER + OBJ_RAND_BYTE, LAUNCHES);
    move16(pc, RELEASER + OBJ_SAVED_X, uint16_t(X + COMPANION_AHEAD));
    move16(pc, RELEASER + OBJ_SAVED_DEPTH, uint16_t(DEPTH + 16));
    move8(pc, ALTERNATE_MODE_BYTE, 1);
    V60_I(pc, "MOV.W #releaser, r20", cpu.r[20] = RELEASER);
    pc++;
    V60_I(pc, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    pc++;
    V60_HCALL(pc, pc + 1, sub_07129C);
    pc++;
    move16(pc, RELEASER + OBJ_FLAGS, 0);
    move8(pc, ALTERNATE_MODE_BYTE, 0);
    return true;
}

void print_both() {
    print_fighter_line();
    const uint32_t c = COMPANION;
    if (mox_read16(c + OBJ_FLAGS) & 0x8000)
        std::printf("companion %06X %d %u %04X %04X %06X\n", unsigned(mox_read32(c + OBJ_HANDLER)),
                    int(int8_t(mox_read8(c + OBJ_STATE))), unsigned(mox_read8(c + OBJ_FRAME_INDEX)),
                    unsigned(mox_read16(c + OBJ_X_INT)), unsigned(mox_read16(c + OBJ_HEIGHT_INT)),
                    unsigned(mox_read32(c + OBJ_OWNER)));
}

}  // namespace

// Game flow stand-in: the harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_both); }
