// The boots of the synthetic set in the walks of tundra_headless through test
// mode: the board frame in which the power-on boot hands over to the game,
// for the test switch's press at its vertical blank, and where a run stops
// once the game has booted again after test mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/kernel/tests/stand_ins.h"
#include "tools/program_run/program_run.h"

namespace test_mode_boot {

// Frames enough for a walk to leave test mode and for the game's attract
// mode to run on into its demos (attract_runs_on).
inline constexpr unsigned WALK_FRAMES = 6800;

// The first call of the game flow in a run of a script from board frame `from`
// on, when it has not been called before: the board frame it comes in and the
// guest frames before it. Up to that call the program is the same without the
// game flow, which the kernel's build of tundra_headless shows: with the
// end-of-run byte set (at every frame from `from` on, as a boot's clear of the
// statistics area may wipe it) its stand-in of the game flow routine ends the
// run at its first call, before the frame's sprite step, so that the frame has
// no hash line.
struct game_flow_call {
    uint64_t board_frame, guest_frame;
};
inline game_flow_call first_game_flow_call(const std::string &rom_option, const std::string &script,
                                           uint64_t from, const std::string &name) {
    const auto temp = [&name](const std::string &what) {
        return program_run::temp_path("test_mode_flow_call_" + name + "_" + what);
    };
    {
        std::ofstream file(temp("script"));
        file << script;
        char poke[40];
        for (uint64_t f = from; f < WALK_FRAMES; f++) {
            std::snprintf(poke, sizeof poke, "%llu poke %06X 1\n", static_cast<unsigned long long>(f),
                          unsigned(kernel_stand_ins::END_RUN_BYTE));
            file << poke;
        }
    }
    const auto r = program_run::run(std::string(KERNEL_PROGRAM) + " " + rom_option + " --frames " +
                                        std::to_string(WALK_FRAMES) + " --hashes " + temp("hashes") + " --script " +
                                        temp("script"),
                                    temp("stdout"), temp("stderr"));
    EXPECT_EQ(r.status, 3) << r.err;
    const std::vector<std::string> err = program_run::lines(r.err);
    const std::string prefix = "No translated code starts at 0A0000 (frame ";
    if (err.empty() || err.back().rfind(prefix, 0) != 0) {
        ADD_FAILURE() << "no call of the game flow: " << r.err;
        return {0, 0};
    }
    return {program_run::lines(program_run::read_file(temp("hashes"))).size(),
            std::stoull(err.back().substr(prefix.size()))};
}

// The board frame whose vertical blank ends the main loop's first frame wait
// after the power-on with DIP switch 1 on: the test-switch check right after
// it sees a press made for that blank, and without one the game flow is
// called for the first time, after guest frame 1.
inline uint64_t first_game_frame(const std::string &rom_option) {
    static const uint64_t frame = [&rom_option] {
        const game_flow_call call = first_game_flow_call(rom_option, "0 dip 1 on\n", 0, "boot");
        EXPECT_EQ(call.guest_frame, 1u);
        return call.board_frame;
    }();
    return frame;
}

// A walk's run once the game has booted again after test mode: its attract
// cycle (text screen, attract scenes, demos with their fighters and enemies)
// reaches no routine still pending, so the run goes on to its frame limit.
// `run` is the walk's full run: its exit status, last line on standard error
// and last frame.
template <typename full_run> void attract_runs_on(const full_run &run) {
    EXPECT_EQ(run.status, 0) << run.last_error;
    EXPECT_EQ(run.last_error.rfind("No translated code starts at ", 0), std::string::npos) << run.last_error;
    EXPECT_EQ(run.last_frame, WALK_FRAMES - 1);
}

}  // namespace test_mode_boot
