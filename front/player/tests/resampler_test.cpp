#include "front/player/resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct mix_fixture {
    player_mix mix = {1.0, 0.0, nullptr, 0, 0};
    std::vector<int16_t> out;
    int32_t peak = 0;
    ~mix_fixture() { player_mix_free(&mix); }
    void add(const std::vector<int16_t> &interleaved) {
        ASSERT_TRUE(player_mix_append(&mix, interleaved.data(), interleaved.size() / 2));
    }
    void run(size_t frames) {
        out.assign(frames * 2, 0x7777);
        player_mix_resample(&mix, out.data(), frames, &peak);
    }
};

TEST(PlayerResampler, InterpolatesAndHoldsTheLastPair) {
    mix_fixture f;
    f.mix.step = 0.5;
    f.add({0, 100, 10, -100, 20, 50});
    f.run(6);
    // Positions 0, .5, 1, 1.5, 2, 2.5: between pairs, then the last pair.
    const std::vector<int16_t> want = {0, 100, 5, 0, 10, -100, 15, -25, 20, 50, 20, 50};
    EXPECT_EQ(f.out, want);
    EXPECT_EQ(f.peak, 100);
    // Position 3 passed all three pairs: they are dropped, nothing is left over.
    EXPECT_EQ(f.mix.count, 0u);
    EXPECT_DOUBLE_EQ(f.mix.position, 0.0);
}

TEST(PlayerResampler, ExcessPositionCarriesIntoTheNextFrame) {
    mix_fixture f;
    f.mix.step = 2.0;
    f.add({1, 1, 2, 2, 3, 3});
    f.run(3);  // positions 0, 2, 4: the last reads past the input
    EXPECT_EQ(f.out, (std::vector<int16_t>{1, 1, 3, 3, 3, 3}));
    EXPECT_EQ(f.mix.count, 0u);
    EXPECT_DOUBLE_EQ(f.mix.position, 3.0);
    f.add({10, 10, 20, 20, 30, 30, 40, 40, 50, 50});
    f.run(1);  // the excess skips the first three new pairs
    EXPECT_EQ(f.out, (std::vector<int16_t>{40, 40}));
    EXPECT_EQ(f.mix.count, 0u);
    EXPECT_DOUBLE_EQ(f.mix.position, 0.0);
}

TEST(PlayerResampler, SilenceWhileNothingIsPending) {
    mix_fixture f;
    f.mix.step = 55930.0 / 48000;
    for (int frame = 0; frame < 3; frame++) {
        f.run(800);
        for (int16_t s : f.out) ASSERT_EQ(s, 0);
    }
    // The position waited, so the first sound that comes is heard from its start.
    EXPECT_DOUBLE_EQ(f.mix.position, 0.0);
    f.add({500, -500, 600, -600});
    f.run(1);
    EXPECT_EQ(f.out, (std::vector<int16_t>{500, -500}));
}

TEST(PlayerResampler, LimitsAndTruncates) {
    // Pairs 32767/32768-ish cannot be stored as int16, so the values come from
    // interpolation halfway between two pairs.
    struct row {
        int16_t a, b;
        int16_t want;
        int32_t peak;
    };
    const row rows[] = {
        {32767, 32767, 32767, 32767},
        {-32768, -32768, -32768, 32768},
        {1, 2, 1, 1},      // 1.5 truncates toward zero
        {-1, -2, -1, 1},   // -1.5 too
        {-3, 3, 0, 0},
    };
    for (const row &r : rows) {
        mix_fixture f;
        f.mix.step = 0.5;
        f.add({r.a, r.a, r.b, r.b});
        f.mix.position = 0.5;
        f.run(1);
        EXPECT_EQ(f.out[0], r.want) << r.a << " " << r.b;
        EXPECT_EQ(f.peak, r.peak) << r.a << " " << r.b;
    }
    // 32767.5 and -32768.5 appear only between pairs of the widened stream.
    mix_fixture f;
    f.mix.step = 0.25;
    f.add({32767, -32768, 32767, -32768});
    f.mix.pairs[2] = 32768;   // what a 32-bit pending pair can hold
    f.mix.pairs[3] = -32769;
    f.mix.position = 0.5;
    f.run(1);
    EXPECT_EQ(f.out[0], 32767);
    EXPECT_EQ(f.out[1], -32768);
}

TEST(PlayerResampler, PendingStaysBoundedAt48000Hz) {
    mix_fixture f;
    f.mix.step = 55930.0 / 48000;
    std::vector<int16_t> frame(2 * 932);
    uint64_t most = 0;
    for (int n = 0; n < 600; n++) {
        size_t count = (n % 6 == 5) ? 933 : 932;  // 55930 / 60 = 932.17 a frame
        frame.resize(2 * count);
        for (size_t i = 0; i < count; i++) frame[2 * i] = frame[2 * i + 1] = static_cast<int16_t>(i);
        f.add(frame);
        f.run(800);
        if (f.mix.count > most) most = f.mix.count;
    }
    EXPECT_LT(most, 8u);
    EXPECT_LT(f.mix.capacity, 4096u);  // the array grew only a few times
}

TEST(PlayerResampler, AppendGrowsToTwiceTheNeed) {
    mix_fixture f;
    std::vector<int16_t> ten(20, 3);
    f.add(ten);
    EXPECT_EQ(f.mix.capacity, 20u);
    f.add(ten);
    EXPECT_EQ(f.mix.capacity, 20u);
    f.add(ten);
    EXPECT_EQ(f.mix.capacity, 60u);
    EXPECT_EQ(f.mix.count, 30u);
    EXPECT_TRUE(player_mix_append(&f.mix, nullptr, 0));
    EXPECT_EQ(f.mix.count, 30u);
}

}  // namespace
