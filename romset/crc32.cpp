// CRC-32 sixteen bytes at a step: table k gives the effect of a byte followed
// by k zero bytes, so the sixteen lookups of a step are independent of each
// other. Table 0 is the plain byte-at-a-time table.
#include "romset/crc32.h"

#include <cstring>

namespace {

constexpr int SLICES = 16;
uint32_t tables[SLICES][256];  // not yet computed while tables[0][1] is 0

void compute_tables() {
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; n++)
        for (int k = 1; k < SLICES; k++) tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
}

uint32_t byte_lookups(const uint32_t word, int first) {
    return tables[first + 3][word & 0xFF] ^ tables[first + 2][(word >> 8) & 0xFF] ^
           tables[first + 1][(word >> 16) & 0xFF] ^ tables[first][word >> 24];
}

}  // namespace

uint32_t game_crc32(const uint8_t *data, size_t size) {
    if (tables[0][1] == 0) compute_tables();
    uint32_t c = 0xFFFFFFFFu;
    size_t i = 0;
    for (; i + SLICES <= size; i += SLICES) {
        uint32_t w[4];
        std::memcpy(w, data + i, 16);  // little-endian host (the board asserts it)
        c = byte_lookups(w[0] ^ c, 12) ^ byte_lookups(w[1], 8) ^ byte_lookups(w[2], 4) ^ byte_lookups(w[3], 0);
    }
    for (; i < size; i++) c = tables[0][(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}
