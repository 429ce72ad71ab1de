// Runs of the product tundra_headless for the test mode's walks: the
// synthetic set as a folder (with its program image as one file, for the
// Python models of the screens), input scripts, runs to the end with their
// hash lines, and dump files read byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "game/test_mode/tests/boot_runs.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace headless_walk {

inline std::string temp(const std::string &name) { return program_run::temp_path("test_mode_headless_" + name); }

// One run of tundra_headless with the arguments, its output caught under `name`.
inline program_run::result run(const std::string &args, const std::string &name = "run") {
    return program_run::run(std::string(HEADLESS_PROGRAM) + " " + args, temp(name + "_stdout"), temp(name + "_stderr"));
}

// "--rom" and the synthetic set's folder, written once, with the program
// image in program_image().
inline const std::string &rom() {
    static const std::string option = [] {
        const std::string dir = temp("rom");
        mkdir(dir.c_str(), 0755);
        const romset_synth::rom_images images = romset_synth::game_images();
        romset_synth::rom_files files;
        std::string error;
        if (!romset_synth::split_files(images, files, error) || !romset_synth::write_folder(dir, files, error))
            ADD_FAILURE() << error;
        std::ofstream(temp("program.bin"), std::ios::binary)
            .write(reinterpret_cast<const char *>(images.program.data()), std::streamsize(images.program.size()));
        return "--rom " + dir;
    }();
    return option;
}
inline std::string program_image() {
    rom();
    return temp("program.bin");
}

// The board frame whose vertical blank ends the main loop's first frame wait
// (boot_runs.h).
inline uint64_t first_game_frame() { return test_mode_boot::first_game_frame(rom()); }

inline std::string write_script(const std::string &name, const std::string &text) {
    const std::string path = temp(name);
    std::ofstream(path) << text;
    return path;
}

// A dump file; bytes past its end read as 0xFFFF.
struct dump {
    std::string bytes;
    explicit dump(const std::string &path) : bytes(program_run::read_file(path)) {}
    unsigned u8(uint32_t offset) const { return offset < bytes.size() ? uint8_t(bytes[offset]) : 0xFFFF; }
    unsigned u16(uint32_t offset) const { return u8(offset) | u8(offset + 1) << 8; }
    uint32_t u32(uint32_t offset) const { return u16(offset) | uint32_t(u16(offset + 2)) << 16; }
};

// A run of a script to its end for its hash lines: the exit status, the
// last line on standard error and the last frame.
struct full_run {
    int status;
    std::string last_error;
    uint64_t last_frame;
};
inline full_run run_through(const std::string &script_path, const std::string &name) {
    const std::string hashes = temp(name + "_hashes");
    const auto r = run(rom() + " --frames " + std::to_string(test_mode_boot::WALK_FRAMES) + " --hashes " + hashes +
                           " --script " + script_path,
                       name);
    const std::vector<std::string> err = program_run::lines(r.err);
    return {r.status, err.empty() ? "" : err.back(), uint64_t(program_run::lines(program_run::read_file(hashes)).size() - 1)};
}

}  // namespace headless_walk
