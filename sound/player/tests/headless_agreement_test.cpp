// The player's sound board and the headless chip glue agree: the player's
// chip write history (time, chip, port or register, value), replayed into
// the headless glue with its frame ends, gives the same per-frame sample
// hashes.
#include "sound/headless/sound_chips.h"
#include "sound/player/tests/sound_board_rig.h"

namespace {

using sb_test::logged;
using sb_test::SoundBoardTest;

constexpr uint64_t FRAME_CLOCKS = MOX_CLOCK_HZ / 60;
constexpr uint64_t SPRITE_STEP = 805;   // the frame end, into each frame

struct frame_end {
    uint64_t t, hash;
};

void replay_write(const logged &w) {
    mox_board.sound_now = w.time;
    sound_chips_timers_due(w.time);
    if (w.chip == "fm0" || w.chip == "fm1")
        mox_board.hooks.hook_fm_write(w.chip == "fm1", int(w.where), uint8_t(w.value));
    else if (w.chip == "pcm")
        mox_board.hooks.hook_pcm_write(int(w.where), uint8_t(w.value));
    else if (w.chip == "pcm_memory")
        mox_board.hooks.hook_pcm_memory_write(uint16_t(w.where), uint8_t(w.value));
    else
        ADD_FAILURE() << "chip " << w.chip;
}

TEST_F(SoundBoardTest, HeadlessGlueGivesTheSameFrameHashes) {
    ASSERT_TRUE(sb_test::load_program("sb_tones"));
    start_log();
    release();
    std::vector<frame_end> frames;
    for (uint64_t f = 0; f < 12; f++) {
        const uint64_t t = f * FRAME_CLOCKS + SPRITE_STEP;
        run_to(t, 8);
        drav_end_frame(t);
        frames.push_back({t, drav_frame_samples_hash()});
    }
    const std::vector<logged> writes = sb_test::parse_log(log_text());
    ASSERT_GT(writes.size(), 100u);

    // The same history into the headless glue, from a board at power-on.
    mox_init(sb_test::program_image().data());
    sound_chips_attach();
    size_t next = 0;
    for (const frame_end &f : frames) {
        // Writes of a frame come before its end; one at the end's time
        // belongs to the next frame (its slice began there).
        while (next < writes.size() && writes[next].time < f.t) replay_write(writes[next++]);
        mox_board.sound_now = f.t;
        sound_chips_timers_due(f.t);
        sound_chips_end_frame(f.t);
        EXPECT_EQ(sound_chips_frame_hash(), f.hash) << "frame ending at " << f.t;
    }
    EXPECT_EQ(next, writes.size());

    // The hashes cover sound of both kinds.
    for (int chip : {0, 1, 2}) {
        uint64_t pairs = 0;
        const int32_t *s = sound_chips_frame_samples(chip, &pairs);
        ASSERT_GT(pairs, 0u);
        EXPECT_TRUE(std::any_of(s, s + 2 * pairs, [](int32_t v) { return v != 0; })) << chip;
    }
}

}  // namespace
