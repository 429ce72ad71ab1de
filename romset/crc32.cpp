// CRC-32 eight bytes at a step: table k gives the effect of a byte followed
// by k zero bytes, so the eight lookups of a step are independent of each
// other. Table 0 is the plain byte-at-a-time table.
#include "romset/crc32.h"

#include <cstring>

namespace {

uint32_t tables[8][256];  // not yet computed while tables[0][1] is 0

void compute_tables() {
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; n++)
        for (int k = 1; k < 8; k++) tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
}

}  // namespace

uint32_t game_crc32(const uint8_t *data, size_t size) {
    if (tables[0][1] == 0) compute_tables();
    uint32_t c = 0xFFFFFFFFu;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint32_t low, high;
        std::memcpy(&low, data + i, 4);   // little-endian host (the board asserts it)
        std::memcpy(&high, data + i + 4, 4);
        low ^= c;
        c = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
            tables[4][low >> 24] ^ tables[3][high & 0xFF] ^ tables[2][(high >> 8) & 0xFF] ^
            tables[1][(high >> 16) & 0xFF] ^ tables[0][high >> 24];
    }
    for (; i < size; i++) c = tables[0][(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}
