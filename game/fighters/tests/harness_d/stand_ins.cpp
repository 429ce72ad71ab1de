// The fighters build of tundra_headless with fighter module D: a stand-in
// of the game flow, which is still pending. In its first call it clears and
// numbers the slots and lays out player 1's fighter of module D with its
// player record on the flat floor of stage 1, waiting in state 61 for its
// entry (the places of module B's harness, harness.h); every call it reads
// the players' inputs (the controls lanes and the double-tap detector),
// runs the executor and the sprite list builder, prints "frame state
// frame_index x height" of the fighter (the guest frame, x and height in
// hexadecimal) and counts frame_counter, as the game step would. It is no
// translation.
#include "game/fighters/fighter_d.h"
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;

namespace {

[[nodiscard]] bool lay_out(uint32_t pc) { return lay_out_fighter(pc, {d::FIGHTER_UPDATE, 3}); }

// The fighter's line of this frame; none once it has left play.
void print_fighter() { print_fighter_line(); }

}  // namespace

// Game flow stand-in: the module-D fighters harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_fighter); }
