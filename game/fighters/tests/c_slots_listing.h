// The listing of module C's 131 branch slots (game/fighters/c_slots.txt).
#pragma once

#include <vector>

#include "game/fighters/tests/slots_listing.h"

namespace fighters_c_test {

using fighters_test::listed_slot;

inline std::vector<listed_slot> c_slots_listing() { return fighters_test::slots_listing("game/fighters/c_slots.txt"); }

}  // namespace fighters_c_test
