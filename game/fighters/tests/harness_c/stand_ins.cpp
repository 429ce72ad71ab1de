// The module-C fighters build of tundra_headless: a stand-in of the game
// flow, which is still pending. In its first call it clears and numbers the
// slots and lays out player 1's fighter of module C (harness.h) with its
// player record on a flat stage; every call it reads the players' inputs
// (the controls lanes and the double-tap detector), runs the executor and
// the sprite list builder, prints "frame state frame_index x height" of the
// fighter (the guest frame, x and height in hexadecimal) and counts
// frame_counter, as the game step would. It is no translation.
#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/harness/flat_stage.h"

using namespace fighters;
using namespace fighters_harness;

namespace {

[[nodiscard]] bool lay_out(uint32_t pc) { return lay_out_fighter(pc, {c::FIGHTER_UPDATE, 1, true}); }

// The fighter's line of this frame, none once it has left play.
void print_fighter() { print_fighter_line(); }

}  // namespace

// Game flow stand-in: the module-C fighters harness's frame.
V60_STAND_IN(sub_100A30) { flat_stage_frame(lay_out, print_fighter); }
