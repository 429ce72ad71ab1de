// The listing of the enemy engine's 104 branch slots (game/enemies/slots.txt),
// read for the tests of the slots and of the product's table.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace enemies_test {

struct listed_slot {
    uint32_t slot;
    std::string table;  // "state" or "request"
    int index;
    uint32_t target;    // 0: none
    bool here;          // translated now
    std::string kind;   // "routine", "state", "own" or "-"
};

inline std::vector<listed_slot> slots_listing() {
    std::vector<listed_slot> rows;
    std::ifstream file(DHM_SOURCE_DIR "/game/enemies/slots.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string slot, target, code;
        listed_slot row{};
        s >> slot >> row.table >> row.index >> target >> code >> row.kind;
        row.slot = uint32_t(std::stoul(slot, nullptr, 16));
        row.target = target == "-" ? 0 : uint32_t(std::stoul(target, nullptr, 16));
        row.here = code == "here";
        rows.push_back(row);
    }
    return rows;
}

}  // namespace enemies_test
