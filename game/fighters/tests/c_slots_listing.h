// The listing of module C's 131 branch slots (game/fighters/c_slots.txt),
// read for the tests of the slots and of the product's table.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/fighters/tests/slots_listing.h"

namespace fighters_c_test {

using fighters_test::listed_slot;

inline std::vector<listed_slot> c_slots_listing() {
    std::vector<listed_slot> rows;
    std::ifstream file(DHM_SOURCE_DIR "/game/fighters/c_slots.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string slot, target, code;
        listed_slot row{};
        s >> slot >> row.table >> row.index >> target >> code;
        row.slot = uint32_t(std::stoul(slot, nullptr, 16));
        row.target = target == "-" ? 0 : uint32_t(std::stoul(target, nullptr, 16));
        row.here = code == "here";
        rows.push_back(row);
    }
    return rows;
}

}  // namespace fighters_c_test
