// Shared set-up of the renderer tests: a cleared board, a small synthetic
// tile ROM and sprite ROM, and helpers that poke registers and memories.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "video/video.h"

namespace video_test {

inline constexpr int W = 416;

// Tile ROM of a given number of tiles; every pixel starts at pen 0.
struct tile_rom {
    std::vector<uint8_t> bytes;
    explicit tile_rom(size_t tiles) : bytes(tiles * 128) {}
    void set_pen(uint32_t tile, int column, int row, int pen) {
        static const int byte_of_column[16] = {0, 0, 2, 2, 1, 1, 3, 3, 4, 4, 6, 6, 5, 5, 7, 7};
        uint8_t &b = bytes[tile * 128 + row * 8 + byte_of_column[column]];
        if (column & 1) {
            b = uint8_t((b & 0xF0) | pen);
        } else {
            b = uint8_t((b & 0x0F) | pen << 4);
        }
    }
    // A tile whose pixel (c, r) has pen f(c, r).
    template <class F> void fill(uint32_t tile, F f) {
        for (int r = 0; r < 16; r++)
            for (int c = 0; c < 16; c++) set_pen(tile, c, r, f(c, r) & 15);
    }
};

inline void set_vreg(unsigned offset, uint16_t value) {
    mox_board.video_ram[0x1FF00 + offset] = uint8_t(value);
    mox_board.video_ram[0x1FF01 + offset] = uint8_t(value >> 8);
}
inline uint16_t vreg(unsigned offset) {
    return uint16_t(mox_board.video_ram[0x1FF00 + offset] | mox_board.video_ram[0x1FF01 + offset] << 8);
}
inline void set_vram16(uint32_t byte, uint16_t value) {
    mox_board.video_ram[byte & 0x1FFFF] = uint8_t(value);
    mox_board.video_ram[(byte + 1) & 0x1FFFF] = uint8_t(value >> 8);
}
// Cell (cx, cy) of page p.
inline void set_cell(unsigned page, unsigned cx, unsigned cy, uint16_t entry) {
    set_vram16(((page << 9) | (cy << 5) | cx) * 2, entry);
}
inline void set_sprite16(uint32_t byte, uint16_t value) {
    mox_board.sprite_ram[byte & 0x1FFFF] = uint8_t(value);
    mox_board.sprite_ram[(byte + 1) & 0x1FFFF] = uint8_t(value >> 8);
}

// Palette entry i in the normal form holds i itself, so the colour of an
// output pixel names the palette index the mixer chose.
inline void index_palette() {
    for (int i = 0; i < 16384; i++) mox_board.palette[i] = uint16_t(i);
}
inline uint32_t index_of(uint32_t pixel) {
    return ((pixel >> 19) & 31) | ((pixel >> 11) & 31) << 5 | ((pixel >> 3) & 31) << 10;
}

// A board with every memory zero, the picture on, the renderer installed
// over the given ROMs, every layer at mixer priority 0 and sprite groups at
// priority 0 (behind the background), an index-coded palette.
inline void reset_board(const std::vector<uint8_t> &tiles, const std::vector<uint8_t> &sprites) {
    std::memset(&mox_board, 0, sizeof mox_board);
    mox_video_init(tiles.data(), tiles.size(), sprites.data(), sprites.size());
    mox_board.io_control = 2;
    index_palette();
}

inline uint32_t frame_at(int x, int y) { return mox_video_frame(nullptr)[y * W + x]; }

}  // namespace video_test
