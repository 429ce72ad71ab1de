// The fighters build of tundra_headless with fighter module E: a stand-in of
// the game flow, which is still pending. In its first call it clears and
// numbers the slots and lays out player 1's fighter of module E in slot 0 on
// the flat floor, waiting in state 61 for its entry, with its player record
// (module B's harness.h gives the place and the poked bytes); every call it
// reads the players' inputs (the controls lanes and the double-tap
// detector), runs the executor and the sprite list builder, prints "frame
// state frame_index x height" of the fighter (the guest frame, x and height
// in hexadecimal) and counts frame_counter, as the game step would. It is no
// translation.
#include "game/fighters/fighter_e.h"
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;

namespace {

[[nodiscard]] bool lay_out(uint32_t pc) { return lay_out_fighter(pc, {e::FIGHTER_UPDATE, 1}); }

// The fighter's line of this frame, while it is in play.
void print_fighter() {
    if (print_fighter_line()) std::fflush(stdout);
}

}  // namespace

// Game flow stand-in: the fighter E harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_fighter); }
