// The listing of module B's 129 branch slots (game/fighters/slots.txt), and
// of the other modules' in the same form, read for the tests of the slots
// and of the product's table.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fighters_test {

struct listed_slot {
    uint32_t slot;
    std::string table;  // "state" or "request"
    int index;
    uint32_t target;    // 0: none
    bool here;          // translated now
};

// The rows of a listing of the same form (path from the source tree).
inline std::vector<listed_slot> slots_listing(const char *listing) {
    std::vector<listed_slot> rows;
    std::ifstream file(std::string(DHM_SOURCE_DIR "/") + listing);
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

inline std::vector<listed_slot> slots_listing() { return slots_listing("game/fighters/slots.txt"); }

}  // namespace fighters_test
