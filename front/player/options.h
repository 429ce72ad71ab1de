// Command line of dhm_player.
#pragma once

#include <cstdint>

struct player_options {
    uint64_t smoke_frames;  // frame limit; 0 = run until the user stops
    bool smoke_test;        // --smoke-test seen: run on SDL's dummy drivers
    const char *rom;        // last --rom value, nullptr when none was given
};

// Scans the arguments from the first on; later options override earlier
// ones, unknown arguments are skipped, and a --frames or --rom given last
// without a value ends the scan. Sets no environment variable itself.
player_options player_parse_options(int argc, char **argv);
