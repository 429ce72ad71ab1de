// dhm_player over 600 frames on SDL's dummy video and audio drivers, paced to
// 60 frames per second: the share of a core it takes (processor time over
// wall time) on the kernel's harness build (the game's kernel; the picture
// stays off) and on the drawn build (every layer and 200 sprites in every
// frame), both on the synthetic ROM set; and, measured in this process, the
// shares of a core that the pacing itself, the presentation of a drawn
// picture and that of an unchanged one take at 60 frames per second.
#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "front/headless/tests/probe_set.h"
#include "front/player/frame.h"
#include "front/player/sdl_window.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

double children_cpu_seconds() {
    rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double process_cpu_seconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void run_program(const char *what, const char *program, const std::string &rom, const std::string &data) {
    const double cpu_before = children_cpu_seconds();
    const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + data +
                                " DHM_ROM=" + rom + " " + program + " --frames 600";
    const program_run::result r = program_run::run(command, "/dev/null", "/dev/null");
    const double cpu = children_cpu_seconds() - cpu_before;
    if (r.status != 0) {
        std::printf("%-40s stopped with exit status %d\n", what, r.status);
        return;
    }
    std::printf("%-40s %5.1f %% of a core  (%.2f s processor time in %.2f s)\n", what, 100 * cpu / r.seconds,
                cpu, r.seconds);
}

// Processor time of `frames` calls of one step against their share of
// 1/60 s each.
template <class Step>
double share_of_a_core(int frames, Step step) {
    const double before = process_cpu_seconds();
    for (int i = 0; i < frames; i++) step();
    return (process_cpu_seconds() - before) / (frames / 60.0);
}

}  // namespace

int main() {
    const std::string kernel_rom = "/tmp/bench_player_kernel_rom", drawn_rom = "/tmp/bench_player_drawn_rom";
    const std::string data = "/tmp/bench_player_data";
    mkdir(kernel_rom.c_str(), 0755);
    mkdir(drawn_rom.c_str(), 0755);
    mkdir(data.c_str(), 0755);
    romset_synth::rom_files files;
    std::string error;
    if (!write_game_set(kernel_rom, error) || !write_probe_set(drawn_rom, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    run_program("kernel harness, picture off", KERNEL_PLAYER, kernel_rom, data);
    run_program("drawn build, all layers and 200 sprites", DRAWN_PLAYER, drawn_rom, data);

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    player_frame_state pacing{};
    pacing.next_frame = SDL_GetPerformanceCounter();
    const double pace = share_of_a_core(120, [&] { player_pace(&pacing); });
    std::printf("%-40s %5.1f %% of a core\n", "pacing alone", 100 * pace);

    player_window window{};
    window.smooth = 1;
    if (player_window_open(&window)) {
        std::vector<uint32_t> picture(416 * 224);
        std::mt19937 rng(3);
        for (uint32_t &p : picture) p = rng() & 0xF8F8F8;
        // A pixel changes every frame, so that every picture is presented.
        size_t changed = 0;
        const double present = share_of_a_core(600, [&] {
            picture[changed++ * 997 % picture.size()] ^= 0x080808;
            player_present(&window, picture.data(), 416);
        });
        std::printf("%-40s %5.1f %% of a core\n", "presenting a drawn picture", 100 * present);
        const double again = share_of_a_core(600, [&] { player_present(&window, picture.data(), 416); });
        std::printf("%-40s %5.1f %% of a core\n", "the same picture again", 100 * again);
        player_window_close(&window);
    }
    SDL_Quit();
    std::system(("rm -rf " + kernel_rom + " " + drawn_rom + " " + data).c_str());
    return 0;
}
