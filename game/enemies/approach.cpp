// The approach section of the enemy state routine: the labels of the
// approach and the wait, the walk-to and the jump attack, state 2 and
// state 6, entered from state_block or from the branch slots through it.
// Code of this section that runs on past its last instruction into a label
// of the other section goes on with state_block(label).
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

namespace enemies {

void approach_block(uint32_t entry) {
    switch (entry) {
    default: v60_untranslated(entry);
    }
}

}  // namespace enemies
