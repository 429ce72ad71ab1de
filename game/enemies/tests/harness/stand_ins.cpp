// The enemies build of tundra_headless: a stand-in of the game flow routine,
// whose folder the build leaves out. In its first call it clears and numbers
// the slots and lays out stage 1's flat section with player 1's module-B
// fighter standing in slot 0 (the fighters harness's layout, then state 0 at
// PLAYER_X) and the enemies' spawn list (harness.h); every call it reads the
// players' inputs and runs the spawn walker, the executor and the sprite list
// builder, prints one line per active record of the fighter, actor_pool and
// the thrown objects' records, "frame slot state frame_index x depth height
// class vitality request handler" (the guest frame; x, depth, height, class
// and handler in hexadecimal), and counts frame_counter, as the game step
// would; at frame_counter JUMP_CUE_FRAME it sets the fighter's control byte
// (harness.h). It is no translation.
#include <cstdio>

#include "game/enemies/tests/harness/records.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_064C1E);  // the spawn walker

using namespace enemies;
using namespace enemies_harness;

namespace {

[[nodiscard]] bool lay_out(uint32_t pc) {
    return lay_out_stage(pc, 3, romset_synth::ENEMY_HARNESS_SPAWN_LIST);
}

}  // namespace

// Game flow stand-in: the enemies harness's frame.
V60_STAND_IN(sub_100A30) {
    V60_I(0x100A30, "TEST.H frame_counter", v60_test16(mox_read16(FRAME_COUNTER)));
    V60_B(0x100A31, BNE, L100A32);
    V60_GO(lay_out(0x100B00));
L100A32:
    // At JUMP_CUE_FRAME the fighter's control byte is set, so that the next
    // attack choice against it is the jump attack.
    V60_I(0x100A32, "CMP.H #JUMP_CUE_FRAME, frame_counter", v60_cmp16_m(FRAME_COUNTER, JUMP_CUE_FRAME));
    V60_B(0x100A33, BNE, L100A35);
    V60_I(0x100A34, "MOV.B #1, 126[fighter]", mox_write8(OBJECT_SLOTS + OBJ_CONTROL, 1));
L100A35:
    V60_CALL(0x100A35, 0x100A36, sub_13328E);
    V60_CALL(0x100A36, 0x100A37, sub_064C1E);
    V60_CALL(0x100A37, 0x100A38, sub_132936);
    V60_CALL(0x100A38, 0x100A39, sub_13295B);
    print_records();
    V60_I(0x100A39, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_RET(0x100A3A);
}
