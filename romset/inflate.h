// Raw DEFLATE (RFC 1951, no zlib or gzip wrapper) from memory into memory.
#pragma once

#include <cstdint>

// Decodes the stream in input into output, whose length is both the room and
// the size expected. Returns 1 when the final block decoded and exactly
// output_length bytes were written, else 0 (output then holds a partial
// result). Never reads or writes outside the two buffers; takes no heap.
int inflate_raw(const uint8_t *input, uint64_t input_length, uint8_t *output, uint64_t output_length);
