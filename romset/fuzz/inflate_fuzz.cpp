// Fuzz target of the DEFLATE decoder: the first three bytes give the output
// size (up to 1 MB), the rest is the stream. zlib's decoder must take exactly
// the streams ours takes, with the same output.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "romset/inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3) return 0;
    const size_t output_size = (data[0] | data[1] << 8 | data[2] << 16) & 0xFFFFF;
    const std::vector<uint8_t> stream(data + 3, data + size);
    std::vector<uint8_t> ours(output_size), theirs(output_size + 1);
    const int good = inflate_raw(stream.data(), stream.size(), ours.data(), ours.size());

    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) __builtin_trap();
    z.next_in = const_cast<uint8_t *>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = theirs.data();
    z.avail_out = uInt(theirs.size());
    const bool zlib_good = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == output_size;
    inflateEnd(&z);

    if (good != (zlib_good ? 1 : 0)) __builtin_trap();
    if (good && std::memcmp(ours.data(), theirs.data(), output_size) != 0) __builtin_trap();
    return 0;
}
