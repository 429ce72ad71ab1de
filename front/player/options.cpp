/*
 * Walks argv once and fills a plain struct; rom points into argv, not at a copy, so argv must
 * outlive the result.
 */
#include "front/player/options.h"

#include <cstdlib>
#include <cstring>

player_options player_parse_options(int argc, char **argv) {
    player_options options = {0, false, nullptr};
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--smoke-test") == 0) {
            // Order matters: "--frames 10 --smoke-test" gives 120 frames, "--smoke-test --frames
            // 10" gives 10.
            options.smoke_frames = 120;
            options.smoke_test = true;
        } else if (std::strcmp(arg, "--frames") == 0) {
            if (i + 1 >= argc) break;
            options.smoke_frames = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(arg, "--rom") == 0) {
            if (i + 1 >= argc) break;
            options.rom = argv[++i];
        }
    }
    return options;
}
