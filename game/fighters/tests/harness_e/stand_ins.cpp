// The fighters build of tundra_headless with fighter module E: a stand-in of
// the game flow, which is still pending. In its first call it clears and
// numbers the slots and lays out player 1's fighter of module E in slot 0 on
// the flat floor, waiting in state 61 for its entry, with its player record
// (module B's harness.h gives the place and the poked bytes); every call it
// reads the players' inputs (the controls lanes and the double-tap
// detector), runs the executor and the sprite list builder, prints "frame
// state frame_index x height" of the fighter (the guest frame, x and height
// in hexadecimal) with a line of its details, and counts frame_counter, as
// the game step would. It is no translation.
#include "game/fighters/fighter_e.h"
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;

namespace {

[[nodiscard]] bool lay_out(uint32_t pc) { return lay_out_fighter(pc, {e::FIGHTER_UPDATE, 1}); }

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
