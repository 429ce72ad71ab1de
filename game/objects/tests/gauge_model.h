// The vitality gauge's bar worked out on the host from its description, for
// the tests that read it back from the text layer.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/objects/objects.h"

namespace gauge_model {

// Columns 0-25 of the bar: (upper cell, lower cell).
using columns = std::vector<std::pair<unsigned, unsigned>>;

// The bar's length for a maximum and a vitality (a maximum of 0 leaves
// q at 0xC000).
inline unsigned length(uint16_t maximum, uint16_t vitality) {
    const uint16_t q = maximum == 0 ? 0xC000 : uint16_t(0xC000 / maximum);
    const uint16_t p = uint16_t(q * vitality);
    return (p >> 8) + ((p >> 7) & 1);
}

// The bar of a length; rom16 reads a halfword of the program ROM.
inline columns bar(unsigned length, const std::function<unsigned(uint32_t)> &rom16) {
    using namespace objects;
    const auto table = [&](uint32_t base, unsigned fill) {
        return std::pair<unsigned, unsigned>{rom16(base + 4 * fill + 2), rom16(base + 4 * fill)};
    };
    columns c = {{0x1F17, 0x1F18}};
    unsigned k = 22, r = length;
    bool partial = true;  // r is the fill of the column just drawn
    if (length <= 8) {
        c.push_back(table(GAUGE_FIRST_CELLS, length));
    } else {
        c.push_back({0x1F19, 0x1F1A});
        r = length - 8;
        while (r > 8) {
            c.push_back({0x1F2B, 0x1F2C});
            r -= 8;
            if (--k == 0) {
                c.push_back(table(GAUGE_LAST_CELLS, r));
                c.push_back({0x1F41, 0x1F42});
                return c;
            }
        }
        c.push_back(table(GAUGE_MIDDLE_CELLS, r));
        partial = --k != 0;
    }
    if (partial && (r == 7 || r == 8)) {
        c.push_back(r == 7 ? std::pair<unsigned, unsigned>{0x1F3D, 0x1F3E} : std::pair<unsigned, unsigned>{0x1F3B, 0x1F3C});
        --k;
    }
    for (; partial && k > 0; k--) c.push_back({0x1F3F, 0x1F40});
    c.push_back({0x1F57, 0x1F58});
    c.push_back({0x1F41, 0x1F42});
    return c;
}

}  // namespace gauge_model
