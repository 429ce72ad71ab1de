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
// mode to reach its stop (attract_stop).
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

// Where the product stops when the game flow is first called after guest
// frame `frame`: attract mode starts with entry 1, the text screen, which
// takes its start's frame, 300 frames and 8 of its fade-out; the call after
// them finds the fade over and the next screen, the first attract scene,
// starts in the next frame wait; it takes its 1200 frames and the same ten
// of its end; the first demo's scene 11 (a translated start) runs to its
// end, then the alternate scene, 1278 frames more; the next demo (step 13,
// stage 20) plays its stage with its demo players' fighters until a demo
// player's hit on an approaching enemy posts request 15, whose slide (state
// 38) has no handler code yet: 1804 frames more.
inline constexpr uint32_t ATTRACT_DEMO_STOP = 0x073AA4;  // the handler of the enemies' state 38
inline std::string attract_stop(uint64_t frame) {
    char address[8];
    std::snprintf(address, sizeof address, "%06X", ATTRACT_DEMO_STOP);
    return "No translated code starts at " + std::string(address) + " (frame " +
           std::to_string(frame + 1 + 300 + 8 + 1 + 1 + 1200 + 8 + 1 + 1 + 1278 + 1804) + ")";
}

// Where the product stops in a run of a walk's script that leaves test mode
// with the press at `exit_press`: the game boots again, and its attract mode
// starts at the game flow's first call.
inline std::string stop_after_exit(const std::string &rom_option, const std::string &script, uint64_t exit_press,
                                   const std::string &name) {
    return attract_stop(first_game_flow_call(rom_option, script, exit_press, name).guest_frame);
}

}  // namespace test_mode_boot
