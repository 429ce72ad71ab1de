// Reads the test cards: 8-bit RGB PNGs without filtering, as make_cards.py
// writes them, and the hash list beside them.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace video_test {

// Loads a reference image and looks up its recorded hash under the same name. load_card walks the
// PNG chunks, joins the compressed data, inflates it in one go and packs each RGB triple into a
// word. Problems with the image are reported in error, which a caller has to find empty before
// using pixels.
struct card_image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major
    std::string error;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline std::string card_path(const std::string &name) { return std::string(DHM_SOURCE_DIR) + "/video/tests/cards/" + name; }

inline card_image load_card(const std::string &name) {
    card_image img;
    std::ifstream f(card_path(name + ".png"), std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // PNG integers are big-endian. The uint8_t casts keep a byte such as 0xFF from sign-extending
    // where char is signed.
    auto be32 = [&](size_t at) {
        return uint32_t(uint8_t(data[at])) << 24 | uint32_t(uint8_t(data[at + 1])) << 16 |
               uint32_t(uint8_t(data[at + 2])) << 8 | uint32_t(uint8_t(data[at + 3]));
    };
    if (data.size() < 8 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        img.error = "not a PNG: " + name;
        return img;
    }
    std::string idat;
    // A chunk is length, type, data and CRC, so it takes 12 + len bytes: a 13-byte IHDR at 8 puts
    // the next chunk at 33. The CRC is not checked.
    for (size_t at = 8; at + 8 <= data.size();) {
        const uint32_t len = be32(at);
        if (at + 12 + len > data.size()) break;
        const std::string kind = data.substr(at + 4, 4);
        if (kind == "IHDR") {
            img.width = int(be32(at + 8));
            img.height = int(be32(at + 12));
            if (data[at + 16] != 8 || data[at + 17] != 2) img.error = "not 8-bit RGB";
        } else if (kind == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            idat += data.substr(at + 8, len);
        }
        at += 12 + len;
    }
    // Each row starts with a filter byte: at width 320 it takes 961 bytes.
    std::vector<uint8_t> raw(size_t(img.height) * (1 + 3 * size_t(img.width)));
    uLongf raw_size = uLongf(raw.size());
    if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef *>(idat.data()), uLong(idat.size())) != Z_OK ||
        raw_size != raw.size()) {
        img.error = "bad image data";
        return img;
    }
    for (int y = 0; y < img.height; y++) {
        const uint8_t *row = &raw[size_t(y) * (1 + 3 * size_t(img.width))];
        if (row[0] != 0) img.error = "filtered row";
        for (int x = 0; x < img.width; x++) {
            const uint8_t *p = row + 1 + 3 * x;
            img.pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    return img;
}

inline uint64_t card_hash(const std::string &name) {
    std::ifstream f(card_path("hashes.txt"));
    std::string n, h;
    while (f >> n >> h) {
        if (n == name) return std::stoull(h, nullptr, 16);
    }
    // Also the result when the list cannot be opened.
    return 0;
}

}  // namespace video_test
