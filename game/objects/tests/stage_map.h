// Fixture maps for the placement tests: cells of stage_map_ring laid out by
// the world x and depth they stand for (column ((x - 3744) >> 3) & 127, row
// ((depth - 4096) >> 3) & 63, ground 3584 + 8 v), and an object standing
// on the flat floor.
#pragma once

#include <cstdint>

#include "game/objects/objects.h"
#include "runtime/v60.h"

namespace stage_test {

using namespace objects;

constexpr uint8_t FLOOR_CELL = 64;  // ground 0x1000
constexpr uint16_t ground_of(uint8_t cell) { return uint16_t(MAP_GROUND_BASE + 8 * cell); }
constexpr uint32_t column_of(uint16_t x) { return ((x - MAP_X_ORIGIN) >> 3) & 127; }
constexpr uint32_t row_of(uint16_t depth) { return ((depth - MAP_DEPTH_ORIGIN) >> 3) & 63; }
constexpr uint32_t cell_at(uint16_t x, uint16_t depth) {
    return STAGE_MAP_RING + MAP_COLUMN_SIZE * column_of(x) + row_of(depth);
}

inline void fill_ring(uint8_t value) {
    for (uint32_t a = STAGE_MAP_RING; a < STAGE_MAP_RING_END; a++) mox_write8(a, value);
}
// Every row of the column holding x.
inline void set_column(uint16_t x, uint8_t value) {
    for (uint32_t row = 0; row < MAP_COLUMN_SIZE; row++)
        mox_write8(STAGE_MAP_RING + MAP_COLUMN_SIZE * column_of(x) + row, value);
}
// Every column's cell of the row holding depth.
inline void set_row(uint16_t depth, uint8_t value) {
    for (uint32_t column = 0; column < 128; column++)
        mox_write8(STAGE_MAP_RING + MAP_COLUMN_SIZE * column + row_of(depth), value);
}

// The object at x, depth and height (fractions 0x1111, 0x2222, 0x3333),
// with the same previous position, standing on ground 0x1000, footprint
// offsets +8 and -8.
inline void stand(uint32_t object, uint16_t x, uint16_t depth, uint16_t height = FLOOR) {
    mox_write16(object + OBJ_FLAGS, 0x8000);
    mox_write32(object + OBJ_X, uint32_t(x) << 16 | 0x1111);
    mox_write32(object + OBJ_DEPTH, uint32_t(depth) << 16 | 0x2222);
    mox_write32(object + OBJ_HEIGHT, uint32_t(height) << 16 | 0x3333);
    mox_write16(object + OBJ_PREV_X, x);
    mox_write16(object + OBJ_PREV_DEPTH, depth);
    mox_write16(object + OBJ_PREV_HEIGHT, height);
    mox_write16(object + OBJ_PROBE_RIGHT, 0xF808);
    mox_write16(object + OBJ_GROUND, FLOOR);
}

}  // namespace stage_test
