// The renderer against the naive reference model over random board states.
#include <gtest/gtest.h>

#include "video/tests/random_state.h"
#include "video/tests/reference.h"
#include "video/tests/video_fixture.h"
#include "video/video_state.h"

namespace video_test {
namespace {

// Compares the whole picture; reports the first differing pixel with the
// layer values the reference sees there.
::testing::AssertionResult same_picture(const reference::roms &roms, const uint16_t *sprite_frame) {
    std::vector<uint32_t> want;
    reference::picture(roms, sprite_frame, want);
    int32_t width = 0;
    const uint32_t *got = mox_video_frame(&width);
    if (width != reference::picture_width()) {
        return ::testing::AssertionFailure() << "width " << width << ", reference " << reference::picture_width();
    }
    for (int y = 0; y < 224; y++) {
        for (int x = 0; x < width; x++) {
            if (got[y * W + x] == want[y * W + x]) continue;
            char text[160];
            std::snprintf(text, sizeof text, "first difference at x %d y %d: renderer %06X, reference %06X; layers",
                          x, y, got[y * W + x], want[y * W + x]);
            auto failure = ::testing::AssertionFailure() << text;
            for (int slot : {0, 1, 2, 3, 4, 5, 7}) {
                std::snprintf(text, sizeof text, " %d:%04X%s", slot, reference::layer_pixel(roms, slot, x, y),
                              slot == 7 || reference::layer_drawn(slot) ? "" : "(hidden)");
                failure << text;
            }
            return failure;
        }
    }
    return ::testing::AssertionSuccess();
}

// The same picture drawn again with its hash taken while it is mixed: the
// hash of the picture as drawn.
::testing::AssertionResult hashed_while_mixing() {
    int32_t width = 0;
    const uint32_t *f = mox_video_frame(&width);
    uint64_t want = 0xcbf29ce484222325ull;
    for (int i = 0; i < 224 * width; i++) {
        const uint32_t p = f[i / width * W + i % width];
        for (int shift : {0, 8, 16}) want = (want ^ ((p >> shift) & 0xFF)) * 0x100000001b3ull;
    }
    mox_video_hash_pictures(true);
    mox_video_draw_frame();
    const uint64_t got = mox_video_frame_hash();
    mox_video_hash_pictures(false);
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "hashed while mixing " << got << ", picture " << want;
}

TEST(Reference, LayersAndClipWindowsMatchOverRandomStates) {
    const std::vector<uint8_t> sprites(64, 0);
    for (uint32_t seed = 1; seed <= 40; seed++) {
        std::mt19937 rng(seed);
        // Tile counts that are not powers of two make the modulo visible.
        const std::vector<uint8_t> tiles = random_tiles(rng, seed % 3 ? 24576 + seed : 32768);
        reset_board(tiles, sprites);
        random_video_state(rng);
        // Half the states switch the sprites off in the mixer entirely.
        mox_video_draw_frame();
        const reference::roms roms{tiles.data(), tiles.size(), sprites.data(), sprites.size()};
        ASSERT_TRUE(same_picture(roms, nullptr)) << "seed " << seed;
        EXPECT_TRUE(hashed_while_mixing()) << "seed " << seed;
    }
}

// Makes every draw entry in sprite RAM one source pixel per drawn column
// (its drawn width the width of its source), the common case.
void unzoom_sprite_widths() {
    for (uint32_t at = 0; at < sizeof mox_board.sprite_ram; at += 16) {
        const uint16_t a = uint16_t(mox_board.sprite_ram[at] | mox_board.sprite_ram[at + 1] << 8);
        if (a >> 14) continue;
        const uint16_t size = uint16_t(mox_board.sprite_ram[at + 2] | mox_board.sprite_ram[at + 3] << 8);
        const uint32_t width = (a & 0x200) ? (size & 0x3F) * 4 : ((size >> 1) & 0x3F) * 8;
        const uint16_t w = uint16_t(mox_board.sprite_ram[at + 6] | mox_board.sprite_ram[at + 7] << 8);
        set_sprite16(at + 6, uint16_t((w & 0xFC00) | (width & 0x3FF)));
    }
}

// Three sprite-list steps with random erase and draw over random lists, then
// a picture with sprites mixed in at random priorities and groupings.
void sprites_and_mixer_match(uint32_t first_seed, bool unzoomed) {
    std::vector<uint8_t> sprites((8u << 20) + 4096);
    std::vector<uint8_t> tiles;
    for (uint32_t seed = first_seed; seed < first_seed + 24; seed++) {
        std::mt19937 rng(seed);
        for (uint8_t &b : sprites) b = (rng() & 1) ? uint8_t(rng()) : 0;
        tiles = random_tiles(rng, 4096);
        reset_board(tiles, sprites);
        random_video_state(rng);
        for (uint16_t &m : mox_board.mixer) m = uint16_t(rng());
        const reference::roms roms{tiles.data(), tiles.size(), sprites.data(), sprites.size()};
        reference::sprite_frames frames;
        for (int step = 0; step < 3; step++) {
            random_sprite_list(rng);
            if (unzoomed) unzoom_sprite_widths();
            std::memcpy(mox_board.sprite_latched, mox_board.sprite_control, 8);
            const bool erase = rng() % 4 != 0, draw = rng() % 4 != 0;
            mox_video_sprites(erase, draw);
            reference::sprite_step(roms, frames, erase, draw);
        }
        ASSERT_EQ(video.sprite_shown, frames.shown) << "seed " << seed;
        for (int b = 0; b < 2; b++) {
            for (int i = 0; i < 224 * W; i++) {
                ASSERT_EQ(video.sprite_buffers[b][i], frames.buffers[b][i])
                    << "seed " << seed << " buffer " << b << " first difference at x " << i % W << " y " << i / W;
            }
        }
        mox_video_draw_frame();
        ASSERT_TRUE(same_picture(roms, frames.on_show())) << "seed " << seed;
        EXPECT_TRUE(hashed_while_mixing()) << "seed " << seed;
    }
}

TEST(Reference, SpritesAndMixerMatchOverRandomStates) { sprites_and_mixer_match(100, false); }

TEST(Reference, UnzoomedSpritesMatchOverRandomStates) { sprites_and_mixer_match(200, true); }

}  // namespace
}  // namespace video_test
