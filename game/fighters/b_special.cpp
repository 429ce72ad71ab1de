// Fighter module B's special state: the display tail of its handler, which
// the update's hold road (another player's screen-wide attack) enters too.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_132EE9);  // display at the fixed depth 762
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133AE5);  // animation step with ground follow

namespace fighters {

// The display tail (0x10636D): the animation step, then the display
// registration at the fixed depth 762 when screen_attack_phase bit 1 is set
// on an even frame (bit 0 of frame_counter clear, both tested on the long),
// by depth otherwise. The registration's return ends the frame.
void block_10636D() {
    V60_CALL(0x10636D, 0x106373, sub_133AE5);
    V60_I(0x106373, "TEST1 #1, 0x20AD4E", v60_test1(SCREEN_ATTACK_PHASE, 1));
    V60_B(0x10637A, BE, L10638A);
    V60_I(0x10637C, "TEST1 #0, 0x20AD00", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x106383, BNE, L10638A);
    V60_JMP(0x106385, sub_132EE9);
L10638A:
    V60_JMP(0x10638A, sub_133065);
}

}  // namespace fighters
