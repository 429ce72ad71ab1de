// The player's sound as it reaches a device whose clock is not the player's:
// SDL's disk audio driver plays into a file at a pace of its own (a buffer
// of 1024 frames, 21.33 ms of sound, then a fixed sleep), faster or slower
// than the performance counter that paces the frames. The frames' work runs
// as in the player, fed with a tone that never stops, so every silent
// stretch in the device's file is a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "front/player/frame.h"
#include "front/player/sdl_audio.h"
#include "front/player/tests/player_run.h"

namespace {

constexpr int SOUND_RATE = 55930;  // the sound board's rate
constexpr int RATE = 48000;
constexpr size_t GAP_FRAMES = RATE / 1000;  // a silent run of 1 ms or more is a gap

using player_run::temp;

std::vector<int16_t> samples(const std::string &path) {
    const std::string bytes = program_run::read_file(path);
    std::vector<int16_t> s(bytes.size() / 2);
    if (!s.empty()) std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

struct figures {
    size_t played = 0;          // stereo frames in the device's file
    size_t made = 0;            // stereo frames the player put out (its raw file)
    double lead_ms = 0;         // silence before the first sound
    size_t gaps = 0;            // silent runs of 1 ms or more after it
    double longest_ms = 0;      // the longest of them
    size_t same = 0;            // frames from the first sound on that are the player's stream unchanged
    size_t waiting = 0;         // frames still queued at the device at the end
    double level_ms = 0;        // the queue's smoothed level at the end
    double target_ms = 0, cap_ms = 0;
    double correction = 0;      // the rate correction at the end
    double device_rate = 0;     // frames a second the device took from its start to the last frame
    uint64_t dropped = 0;       // board frames whose output was dropped
    std::string last_line;      // the player's last audio line
};

figures measure(const std::vector<int16_t> &device, const std::vector<int16_t> &made) {
    figures f;
    f.played = device.size() / 2;
    f.made = made.size() / 2;
    size_t start = 0;
    while (start < f.played && device[2 * start] == 0 && device[2 * start + 1] == 0) start++;
    f.lead_ms = start * 1000.0 / RATE;
    size_t end = f.played;
    while (end > start && device[2 * (end - 1)] == 0 && device[2 * (end - 1) + 1] == 0) end--;
    size_t run = 0;
    for (size_t i = start; i <= end; i++) {
        if (i < end && device[2 * i] == 0 && device[2 * i + 1] == 0) {
            run++;
            continue;
        }
        if (run >= GAP_FRAMES) {
            f.gaps++;
            f.longest_ms = std::max(f.longest_ms, run * 1000.0 / RATE);
        }
        run = 0;
    }
    while (start + f.same < f.played && f.same < f.made &&
           std::memcmp(&device[2 * (start + f.same)], &made[2 * f.same], 4) == 0)
        f.same++;
    return f;
}

// Runs `frames` board frames of the player's per-frame work and pacing with
// a 440 Hz tone from the sound board, on the disk driver sleeping `delay` ms
// per buffer.
figures play(const char *delay, uint64_t frames) {
    const std::string device = temp("device.raw"), made = temp("made.raw");
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", device.c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", delay, 1);
    SDL_setenv("DHM_AUDIO_DEBUG", "1", 1);
    EXPECT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();

    std::memset(&mox_board, 0, sizeof mox_board);
    player_frame_state s{};
    s.log = std::tmpfile();
    s.sound_raw = std::fopen(made.c_str(), "wb");
    const char *const drivers[] = {nullptr};
    s.audio = player_audio_open(drivers, 1, &s.output_rate, s.log);
    EXPECT_NE(s.audio, 0u);
    EXPECT_EQ(s.output_rate, RATE);
    s.queue_sound = true;
    EXPECT_TRUE(player_frame_start(&s, SOUND_RATE));
    s.next_frame = SDL_GetPerformanceCounter();

    std::vector<int16_t> tone;
    uint64_t sample = 0, started_at = 0;
    for (uint64_t f = 0; f < frames; f++) {
        const uint64_t end = (f + 1) * SOUND_RATE / 60;
        tone.clear();
        for (; sample < end; sample++) {
            const double v = 8000 * std::cos(2 * M_PI * 440.0 * double(sample) / SOUND_RATE);
            tone.push_back(int16_t(v));
            tone.push_back(int16_t(-v));
        }
        mox_board.frame = f;
        player_end_frame(&s, tone.data(), tone.size() / 2);
        if (s.queue.started && !started_at) started_at = SDL_GetPerformanceCounter();
        player_pace(&s);
    }
    const uint32_t waiting = SDL_GetQueuedAudioSize(s.audio);
    const double playing_seconds =
        double(SDL_GetPerformanceCounter() - started_at) / double(SDL_GetPerformanceFrequency());
    SDL_CloseAudioDevice(s.audio);
    s.audio = 0;
    SDL_Quit();
    SDL_setenv("DHM_AUDIO_DEBUG", "", 1);
    unsetenv("DHM_AUDIO_DEBUG");
    player_frame_stop(&s);
    std::fclose(s.sound_raw);

    figures f = measure(samples(device), samples(made));
    f.dropped = s.queue.dropped;
    f.waiting = waiting / 4;
    f.level_ms = s.queue.level * 1000 / RATE;
    f.target_ms = s.queue.target * 1000 / RATE;
    f.cap_ms = s.queue.cap * 1000 / RATE;
    f.correction = s.queue.correction;
    f.device_rate = double(f.made - f.waiting) / playing_seconds;
    std::string log;
    std::rewind(s.log);
    for (int c; (c = std::fgetc(s.log)) != EOF;) log.push_back(char(c));
    std::fclose(s.log);
    const size_t last = log.rfind("\naudio: frame ");
    if (last != std::string::npos) f.last_line = log.substr(last + 1, log.find('\n', last + 1) - last - 1);
    return f;
}

TEST(PlayerAudioDevice, TheDeviceGetsEveryFrameWithoutAGap) {
    // 21 ms a buffer is the driver's own default and plays a fraction of a
    // percent fast (0.2% to 0.7%, as busy as the machine is); 22 ms plays 5%
    // slow. Both gave gaps before the cushion and the rate correction, and
    // 22 ms dropped frames once six were queued. How the correction holds
    // the queue for a device of a given drift is shown exactly, against a
    // simulated device, in the queue's own tests, and so is the count for a
    // device at the nominal rate. This driver sleeps whole milliseconds and
    // then spends its own time on each buffer, so it is never at the nominal
    // rate: the count made follows the rate it shows (a fraction of a
    // percent is more than a board frame's output in ten seconds), and is
    // held here to what the device took and still has, which is seen a
    // device buffer (1024 frames, more than a board frame) at a time.
    constexpr uint64_t FRAMES = 600;
    const size_t nominal = FRAMES * RATE / 60;
    for (const char *delay : {"21", "22"}) {
        SCOPED_TRACE(std::string("delay ") + delay);
        const figures f = play(delay, FRAMES);
        std::printf("disk driver, %s ms a buffer: %zu frames made (%zu at the nominal rate), %zu played after "
                    "%.1f ms of silence before the start, %zu still queued; the device took %.0f frames a second "
                    "(%+.2f%% of the nominal rate); %zu gaps of 1 ms or more (longest %.1f ms), %llu board frames "
                    "dropped; at the end a level of %.1f ms (target %.1f ms) and a rate %+.3f%%\n",
                    delay, f.made, nominal, f.played, f.lead_ms, f.waiting, f.device_rate,
                    (f.device_rate / RATE - 1) * 100, f.gaps, f.longest_ms,
                    static_cast<unsigned long long>(f.dropped), f.level_ms, f.target_ms, f.correction * 100);
        EXPECT_EQ(f.gaps, 0u);
        EXPECT_EQ(f.dropped, 0u);
        // Everything played after the start is the player's stream as made,
        // nothing lost, nothing put in between; and every frame made was
        // played or is still queued (give or take the buffer the device was
        // taking as it closed).
        EXPECT_EQ(f.same, f.played - size_t(f.lead_ms * RATE / 1000 + 0.5));
        EXPECT_NEAR(double(f.made), double(f.same + f.waiting), 1024);
        EXPECT_LT(f.lead_ms, 100.0) << "the device waits for the cushion only";
        EXPECT_LT(f.level_ms, f.cap_ms) << "the queue stays bounded";
        if (std::string(delay) == "22") {
            // Five percent is more than a pitch change nobody hears can hold:
            // the output follows the device further, below the nominal count.
            EXPECT_LT(f.made, nominal);
        }
    }
}

}  // namespace
