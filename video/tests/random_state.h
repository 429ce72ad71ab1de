// Random board states for comparing the renderer with the reference model.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "board/board.h"
#include "video/tests/video_fixture.h"

namespace video_test {

// Tile ROM with about half the pens transparent.
inline std::vector<uint8_t> random_tiles(std::mt19937 &rng, size_t tiles) {
    std::vector<uint8_t> t(tiles * 128);
    for (uint8_t &b : t) {
        const uint32_t v = rng();
        b = uint8_t(((v & 1) ? (v >> 8) & 0xF0 : 0) | ((v & 2) ? (v >> 16) & 0x0F : 0));
    }
    return t;
}

// A random picture set-up: video RAM with many zero bytes, registers with
// every bit random except that static clip windows keep left <= right,
// an arbitrary palette and mixer.
inline void random_video_state(std::mt19937 &rng) {
    for (uint8_t &b : mox_board.video_ram) b = (rng() & 3) ? uint8_t(rng()) : 0;
    for (unsigned off = 0; off < 0x100; off += 2) set_vreg(off, uint16_t(rng()));
    // Keep the layers' own controls sparse so that most pictures show them.
    set_vreg(0x02, uint16_t(rng() & rng() & 0xFFC0) | uint16_t(rng() & rng() & rng() & 0x3F));
    set_vreg(0x8E, uint16_t(rng() & rng() & rng() & 0x3F));
    set_vreg(0x00, uint16_t((rng() & 0xC7FF) | (rng() & rng() & 0x3000) | (rng() & 0x0800)));
    for (int k = 0; k < 5; k++) {
        uint16_t l = uint16_t(rng() % 420), r = uint16_t(rng() % 420);
        if (l > r) std::swap(l, r);
        if (rng() % 8 == 0) r = uint16_t(l + rng() % 4);
        set_vreg(0x60 + 8 * k, uint16_t((rng() & 0xFE00) | l));
        set_vreg(0x64 + 8 * k, uint16_t((rng() & 0xFE00) | (r & 0x1FF)));
    }
    // Zoom near one pixel per pixel with a few extremes.
    for (int n = 0; n < 2; n++) {
        for (int a = 0; a < 2; a++) {
            static const uint16_t zooms[] = {0x200, 0x200, 0x80, 0x40, 0x100, 0x300, 0x400, 0x7FF, 0xFFF, 0x1A5};
            const uint16_t z = (rng() & 1) ? zooms[rng() % 10] : uint16_t(rng());
            set_vreg(0x50 + 4 * n + 2 * a, z);
        }
    }
    // Line tables hold mostly sensible edge pairs, some switched off.
    const uint32_t table = uint32_t(vreg(0x04) >> 10) * 2048;
    for (int i = 0; i < 512; i++) {
        const uint32_t a = table + (i < 256 ? 2 * i : 512 + 2 * (i - 256));
        uint16_t lo = uint16_t(rng() % 420), hi = uint16_t(rng() % 420);
        if (rng() % 4) {
            if (lo > hi) std::swap(lo, hi);
        }
        if (rng() % 16 == 0) lo = 0xFFFF;
        if (rng() % 16 == 0) hi = 0xFFFF;
        if (a + 1024 < 0x1FF00) {
            set_vram16(a, lo);
            set_vram16(a + 1024, hi);
        }
    }
    for (uint16_t &p : mox_board.palette) p = uint16_t(rng() & 0x7FFF);
    for (uint16_t &m : mox_board.mixer) m = uint16_t(rng());
    for (int g = 0; g < 16; g++) mox_board.mixer[g] &= 0xFFF0;  // sprite groups behind the background
    mox_board.io_port7_output = uint8_t(rng());
    mox_board.io_control = (rng() % 16) ? 2 : 0;
}

}  // namespace video_test

namespace video_test {

// A random sprite list: mostly draw entries of moderate size with every
// attribute bit random, some clip and jump entries, an end entry somewhere;
// the rest of sprite RAM random (pen tables, sprite-RAM pixel data).
inline void random_sprite_list(std::mt19937 &rng) {
    for (size_t i = 0; i < sizeof mox_board.sprite_ram; i += 2) set_sprite16(uint32_t(i), uint16_t(rng()));
    const uint32_t length = 20 + rng() % 80;
    for (uint32_t e = 0; e < length; e++) {
        const uint32_t at = e * 16;
        const uint32_t kind = rng() % 20;
        if (kind < 15) {
            uint16_t a = uint16_t(rng() & 0x3FFF);
            if (rng() % 3) a &= uint16_t(~0x2000);  // most sprites without a pen table
            set_sprite16(at, a);
            const bool eight = a & 0x200;
            const uint16_t words = uint16_t(1 + rng() % 8);
            set_sprite16(at + 2, uint16_t((1 + rng() % 48) << 8 | (eight ? words : words << 1)));
            set_sprite16(at + 4, uint16_t((rng() & 0xF000) | (rng() % 8 ? 1 + rng() % 120 : rng() % 1024)));
            set_sprite16(at + 6, uint16_t((rng() & 0x4800) | (rng() % 8 ? 1 + rng() % 120 : rng() % 1024)));
            set_sprite16(at + 8, uint16_t(rng() % 300 - 40) & 0xFFF);
            set_sprite16(at + 10, uint16_t(rng() % 520 - 50) & 0xFFF);
        } else if (kind < 18) {
            set_sprite16(at, uint16_t(0x4000 | (rng() & 0x3000) | ((rng() % 240 - 10) & 0xFFF)));
            set_sprite16(at + 2, uint16_t(rng() % 260) & 0xFFF);
            set_sprite16(at + 4, uint16_t(rng() % 300 - 20) & 0xFFF);
            set_sprite16(at + 6, uint16_t(rng() % 460) & 0xFFF);
            for (int h = 4; h < 8; h++) set_sprite16(at + 2 * h, uint16_t(rng() % 420 - 10) & 0xFFF);
        } else if (kind < 19) {
            // Forward jumps only, so the walk reaches the end of the list.
            set_sprite16(at, uint16_t(0x8000 | (rng() & 0x2000) | (e + 1 + rng() % 3)));
            set_sprite16(at + 2, uint16_t(rng() % 200 - 100) & 0xFFF);
            set_sprite16(at + 4, uint16_t(rng() % 200 - 100) & 0xFFF);
        } else {
            set_sprite16(at, 0xC000);
        }
    }
    set_sprite16(length * 16, 0xC000);
    for (uint8_t &r : mox_board.sprite_control) r = uint8_t(rng());
}

}  // namespace video_test
