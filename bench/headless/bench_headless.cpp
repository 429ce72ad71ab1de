// Frames per second of tundra_headless with no hashes, each of the three
// hash files alone and all three, on the kernel's harness build (the game's
// kernel, the picture off: black frames) and on the drawn build (every layer
// and 200 sprites in every frame), both on the synthetic ROM set; and the
// time the three hashes alone take per frame on the same number of bytes
// (the hash floor), with the run's frame time against it.
//
// A frame's time is taken from two runs of different lengths, so that the
// start-up (ROM set, sound board) drops out.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/board.h"
#include "front/headless/tests/probe_set.h"
#include "sound/headless/sound_chips.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

constexpr unsigned SHORT_RUN = 200, LONG_RUN = 1400;

// Seconds per frame of a program's runs with these options; negative when a
// run did not end by its frame limit.
double frame_seconds(const std::string &program, const std::string &rom, const std::string &options) {
    double seconds[2];
    const unsigned frames[2] = {SHORT_RUN, LONG_RUN};
    for (int i = 0; i < 2; i++) {
        const std::string command =
            program + " --rom " + rom + " --frames " + std::to_string(frames[i]) + " " + options;
        const program_run::result r = program_run::run(command, "/dev/null", "/dev/null");
        if (r.status != 0) return -1;
        seconds[i] = r.seconds;
    }
    return (seconds[1] - seconds[0]) / (LONG_RUN - SHORT_RUN);
}

// The three hashes of one frame on as many bytes as the program hashes: the
// machine state, a 416-pixel picture, one frame of samples of the three
// chips and the sound state.
// The picture's part folds blue, green and red of each of its pixels, as the
// picture hash does (not through the renderer, which knows a black picture's
// hash without working it out).
double hash_floor_seconds() {
    static std::vector<uint32_t> picture(224 * 416, 0x00F8F8F8);
    // One frame of stereo 32-bit samples: two FM chips at 55,930 Hz, the PCM
    // chip at 32,552 Hz.
    const std::vector<int32_t> samples(2 * (2 * 933 + 543), 7);
    const int rounds = 400;
    uint64_t sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; i++) {
        sink += mox_state_hash();
        asm volatile("" : : "r"(picture.data()) : "memory");  // hashed anew every round
        uint64_t h = FNV_OFFSET_BASIS;
        for (const uint32_t p : picture) {
            h = (h ^ (p & 0xFF)) * FNV_PRIME;
            h = (h ^ ((p >> 8) & 0xFF)) * FNV_PRIME;
            h = (h ^ ((p >> 16) & 0xFF)) * FNV_PRIME;
        }
        sink += h;
        sink += fnv1a(FNV_OFFSET_BASIS, samples.data(), samples.size() * sizeof(int32_t));
        sink += sound_board_state_hash();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    if (sink == 1) std::printf(" ");
    return s;
}

void print_row(const char *what, double seconds, double floor) {
    if (seconds <= 0) {
        std::printf("  %-24s did not run to its frame limit\n", what);
        return;
    }
    std::printf("  %-24s %8.0f frames/s  %7.3f ms a frame  %5.2f x the hash floor\n", what, 1 / seconds,
                seconds * 1000, seconds / floor);
}

}  // namespace

int main() {
    const std::string kernel_rom = "/tmp/bench_headless_kernel_rom", drawn_rom = "/tmp/bench_headless_drawn_rom";
    mkdir(kernel_rom.c_str(), 0755);
    mkdir(drawn_rom.c_str(), 0755);
    romset_synth::rom_files files;
    std::string error;
    if (!write_game_set(kernel_rom, error) || !write_probe_set(drawn_rom, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    const double floor = hash_floor_seconds();
    std::printf("hash floor (state, picture and sound hashes of one frame): %.3f ms\n", floor * 1000);

    struct config {
        const char *what, *options;
    };
    const config configs[] = {
        {"no hashes", ""},
        {"--hashes", "--hashes /dev/null"},
        {"--video-hashes", "--video-hashes /dev/null"},
        {"--sound-hashes", "--sound-hashes /dev/null"},
        {"all three", "--hashes /dev/null --video-hashes /dev/null --sound-hashes /dev/null"},
    };
    struct program {
        const char *what, *path;
        const std::string &rom;
        double all_goal;
    };
    const program programs[] = {{"kernel harness (black frames)", KERNEL_PROGRAM, kernel_rom, 1.25},
                                {"drawn build (all layers, 200 sprites)", DRAWN_PROGRAM, drawn_rom, 2.5}};
    for (const program &p : programs) {
        std::printf("%s\n", p.what);
        double all = 0;
        for (const config &c : configs) {
            const double s = frame_seconds(p.path, p.rom, c.options);
            print_row(c.what, s, floor);
            if (std::string(c.what) == "all three") all = s;
            if (p.all_goal == 2.5 && std::string(c.what) == "--hashes")
                std::printf("  %-24s goal: at least 1,500 frames/s with --hashes alone: %s\n", "",
                            s > 0 && 1 / s >= 1500 ? "met" : "not met");
        }
        std::printf("  %-24s goal: all three at or under %.2f x the hash floor: %s\n", "", p.all_goal,
                    all > 0 && all / floor <= p.all_goal ? "met" : "not met");
    }
    std::system(("rm -rf " + kernel_rom + " " + drawn_rom).c_str());
    return 0;
}
