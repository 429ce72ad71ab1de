// CRC-32 as zip archives use it (reflected polynomial 0xEDB88320, initial
// value all ones, the result complemented); 0 for no bytes.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t game_crc32(const uint8_t *data, size_t size);
