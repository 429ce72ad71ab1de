// Milliseconds per picture for a typical card (every layer shown, the two
// zoomable tilemaps zoomed) and a stress card (416 wide, screen flip, per-line
// scroll, line select, per-line clip windows, blending, strong zoom-out), and
// per sprite-list step for about 200 sprites of 32-64 pixels and for 256
// sprites of 128 x 128, with the picture that shows them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "board/board.h"
#include "video/video.h"

namespace {

std::vector<uint8_t> tiles(4u << 20), sprites(16u << 20);

void set_vreg(unsigned offset, uint16_t value) {
    mox_board.video_ram[0x1FF00 + offset] = uint8_t(value);
    mox_board.video_ram[0x1FF01 + offset] = uint8_t(value >> 8);
}

// Video RAM, ROMs and palette filled with mostly opaque random content.
void base_card(uint32_t seed) {
    std::mt19937 rng(seed);
    for (uint8_t &b : tiles) b = uint8_t(rng() | 0x11);
    std::memset(&mox_board, 0, sizeof mox_board);
    mox_video_init(tiles.data(), tiles.size(), sprites.data(), sprites.size());
    for (uint8_t &b : mox_board.video_ram) b = uint8_t(rng());
    for (uint16_t &p : mox_board.palette) p = uint16_t(rng() & 0x7FFF);
    for (unsigned off = 0; off < 0x100; off += 2) set_vreg(off, 0);
    mox_board.io_control = 2;
    uint16_t *m = mox_board.mixer;
    std::memset(m, 0, 128);
    for (int i = 0; i < 6; i++) m[16 + i] = uint16_t((1 + i * 2) | (i << 4));
    m[22] = 0x70;
    for (int g = 0; g < 16; g++) m[g] = 0;  // sprites behind the background
    set_vreg(0x40, 0x0100), set_vreg(0x42, 0x0302);
    set_vreg(0x44, 0x0504), set_vreg(0x46, 0x0706);
    set_vreg(0x48, 0x0908), set_vreg(0x4A, 0x0B0A);
    set_vreg(0x4C, 0x0D0C), set_vreg(0x4E, 0x0F0E);
    set_vreg(0x5C, 0x0150);
}

void typical_card() {
    base_card(1);
    set_vreg(0x50, 0x180), set_vreg(0x54, 0x2C0);
    set_vreg(0x12, 37), set_vreg(0x22, 200), set_vreg(0x2E, 13);
    set_vreg(0x02, uint16_t(1 << 13 | 1 << 8));  // tilemap 2 cut by window 0
    set_vreg(0x06, 0x0100);
    set_vreg(0x60, 100), set_vreg(0x62, 20), set_vreg(0x64, 200), set_vreg(0x66, 120);
}

void stress_card() {
    base_card(2);
    set_vreg(0x00, 0xC200);
    set_vreg(0x50, 0x80), set_vreg(0x52, 0x90), set_vreg(0x54, 0x81), set_vreg(0x56, 0x7FF);
    set_vreg(0x04, uint16_t(40 << 10 | 0x0F | 0x20));
    set_vreg(0x02, uint16_t(0x7800 | 0x8000 | 0x0140));
    set_vreg(0x06, 0xFFFF);
    for (int k = 0; k < 5; k++) {
        set_vreg(0x60 + 8 * k, uint16_t(30 + 70 * k)), set_vreg(0x62 + 8 * k, uint16_t(10 * k));
        set_vreg(0x64 + 8 * k, uint16_t(80 + 70 * k)), set_vreg(0x66 + 8 * k, uint16_t(200 - 10 * k));
    }
    uint16_t *m = mox_board.mixer;
    m[39] = 0x0B00;
    for (int i = 0; i < 6; i++) m[24 + i] = 0x3FC0;
    m[31] = 0x8055;
    m[32] = 5, m[36] = 0x3E;
}

void set_sprite16(uint32_t byte, uint16_t value) {
    mox_board.sprite_ram[byte & 0x1FFFF] = uint8_t(value);
    mox_board.sprite_ram[(byte + 1) & 0x1FFFF] = uint8_t(value >> 8);
}

// A list of count sprites of size min..max pixels, 4 bits per pixel from
// ROM, spread over the picture; every fourth mirrored, every eighth zoomed.
void sprite_list(int count, int min_size, int max_size) {
    std::mt19937 rng(7);
    for (uint8_t &b : sprites) b = uint8_t(rng() & 0xEE);  // no end markers
    for (int e = 0; e < count; e++) {
        const uint32_t at = uint32_t(e) * 16;
        const uint16_t w = uint16_t(min_size + int(rng() % uint32_t(max_size - min_size + 1)));
        const uint16_t h = uint16_t(min_size + int(rng() % uint32_t(max_size - min_size + 1)));
        const uint16_t words = uint16_t((w + 7) / 8);
        const bool zoomed = e % 8 == 0;
        set_sprite16(at, uint16_t(0x0100 | (e % 4 == 0 ? 0x40 : 0)));
        set_sprite16(at + 2, uint16_t((zoomed ? h / 2 : h) << 8 | (zoomed ? words / 2 + 1 : words) << 1));
        set_sprite16(at + 4, h);
        set_sprite16(at + 6, w);
        set_sprite16(at + 8, uint16_t(rng() % 224));
        set_sprite16(at + 10, uint16_t(rng() % 416));
        set_sprite16(at + 12, uint16_t(rng()));
        set_sprite16(at + 14, uint16_t(rng() & 0x7FF0));
    }
    set_sprite16(uint32_t(count) * 16, 0xC000);
    mox_board.sprite_latched[6] = 1;
    mox_board.mixer[38] = 10;
    for (int g = 0; g < 8; g++) mox_board.mixer[g] = uint16_t(1 + 2 * g);
}

// With hash_mode 1 the picture's hash is taken after it is drawn, with 2 the
// mixer takes it as it draws (as tundra_headless does with picture hashes).
void run_sprites(benchmark::State &state, int count, int min_size, int max_size, int hash_mode = 0) {
    typical_card();
    set_vreg(0x00, 0x8000);
    sprite_list(count, min_size, max_size);
    mox_video_hash_pictures(hash_mode == 2);
    uint64_t hashes = 0;
    double frame_seconds = 0, step_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mox_video_sprites(true, true);
        const auto mid = std::chrono::steady_clock::now();
        mox_video_draw_frame();
        if (hash_mode) hashes += mox_video_frame_hash();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(mid - start).count());
        step_seconds += std::chrono::duration<double>(mid - start).count();
        frame_seconds += std::chrono::duration<double>(end - mid).count();
    }
    const double n = double(state.iterations());
    state.counters["picture_ms"] = benchmark::Counter(frame_seconds * 1000 / n);
    // The whole frame: the sprite step and the picture that shows it.
    state.counters["frame_ms"] = benchmark::Counter((step_seconds + frame_seconds) * 1000 / n);
    benchmark::DoNotOptimize(hashes);
    mox_video_hash_pictures(false);
}

// A sprite-list step over sprite RAM that is all zeros (no end entry): the
// walk passes over all 8192 entries.
void BM_SpriteStepEmptyList(benchmark::State &state) {
    typical_card();
    std::memset(mox_board.sprite_ram, 0, sizeof mox_board.sprite_ram);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mox_video_sprites(false, true);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SpriteStepEmptyList)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SpriteStep200Small(benchmark::State &state) { run_sprites(state, 200, 32, 64); }
void BM_SpriteStep256Large(benchmark::State &state) { run_sprites(state, 256, 128, 128); }
BENCHMARK(BM_SpriteStep200Small)->UseManualTime()->Unit(benchmark::kMillisecond);
// The same picture with its hash: taken after drawing, and while mixing.
void BM_SpriteStep200SmallHashAfter(benchmark::State &state) { run_sprites(state, 200, 32, 64, 1); }
void BM_SpriteStep200SmallHashMixed(benchmark::State &state) { run_sprites(state, 200, 32, 64, 2); }
BENCHMARK(BM_SpriteStep200SmallHashAfter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteStep200SmallHashMixed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteStep256Large)->UseManualTime()->Unit(benchmark::kMillisecond);

void run(benchmark::State &state, void (*card)()) {
    card();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mox_video_draw_frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(mox_video_frame(nullptr));
    }
}

void BM_TypicalCard(benchmark::State &state) { run(state, typical_card); }
void BM_StressCard(benchmark::State &state) { run(state, stress_card); }

BENCHMARK(BM_TypicalCard)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressCard)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
