// Runs of the product tundra_headless on the synthetic set for the walks of
// the test screens: the set as a folder (and its program image as one file for
// the Python renderers), runs with an input script, their dumps, and the
// board frame in which the boot's first main-loop pass ends.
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

namespace test_mode_walk {

using program_run::lines;
using program_run::read_file;

inline std::string temp(const std::string &name) { return program_run::temp_path("test_mode_headless_" + name); }

inline program_run::result run(const std::string &args) {
    return program_run::run(std::string(HEADLESS_PROGRAM) + " " + args, temp("stdout"), temp("stderr"));
}

// The synthetic set as a folder, and its program image as one file for the renderers.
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

struct dump {
    std::string bytes;
    explicit dump(const std::string &path) : bytes(read_file(path)) {}
    unsigned u8(uint32_t offset) const { return offset < bytes.size() ? uint8_t(bytes[offset]) : 0xFFFF; }
    unsigned u16(uint32_t offset) const { return u8(offset) | u8(offset + 1) << 8; }
    uint32_t u32(uint32_t offset) const { return u16(offset) | uint32_t(u16(offset + 2)) << 16; }
};

struct dumps {
    std::string dir;
    dump work_ram, video_ram, palette, mixer, eeprom, shared_ram;
    explicit dumps(const std::string &d)
        : dir(d), work_ram(d + "/work_ram.bin"), video_ram(d + "/video_ram.bin"), palette(d + "/palette.bin"),
          mixer(d + "/mixer.bin"), eeprom(d + "/eeprom.bin"), shared_ram(d + "/shared_ram.bin") {}
};

inline std::string write_script(const std::string &name, const std::string &text) {
    const std::string path = temp(name);
    std::ofstream(path) << text;
    return path;
}

// The text layer of a video RAM dump against a renderer's 30 rows of 64
// cells, the first few differing cells named.
inline void expect_text_layer(const dump &video_ram, const std::string &rendered, uint64_t frame) {
    ASSERT_EQ(rendered.size(), 0xF00u);
    int shown = 0;
    for (uint32_t i = 0; i < 0xF00; i += 2) {
        const unsigned expected = uint8_t(rendered[i]) | uint8_t(rendered[i + 1]) << 8;
        const unsigned got = video_ram.u16(0x1F000 + i);
        if (got != expected && shown++ < 10)
            ADD_FAILURE() << "frame " << frame << ", row " << i / 128 << ", column " << i % 128 / 2 << ": cell "
                          << std::hex << got << ", rendered " << expected;
    }
}

// The settings checksum: R = 0xDEBDEB00; each of the 58 bytes from +10 into
// R's low byte, then eight shifts left with 0x10210000 XORed in after a 1
// goes out; eight more shifts; the upper half.
inline uint16_t settings_checksum(const dump &eeprom) {
    uint32_t r = 0xDEBDEB00;
    const auto shift = [&r] { r = (r & 0x80000000) ? (r << 1) ^ 0x10210000 : r << 1; };
    for (uint32_t n = 10; n < 68; n++) {
        r = (r & ~0xFFu) | eeprom.u8(n);
        for (int k = 0; k < 8; k++) shift();
    }
    for (int k = 0; k < 8; k++) shift();
    return uint16_t(r >> 16);
}

// The board frame whose vertical blank ends the main loop's first frame wait
// (boot_runs.h).
inline uint64_t first_game_frame() { return test_mode_boot::first_game_frame(rom()); }

// Runs a script once for its hash lines: the exit status, the last line on
// standard error and the last frame.
struct full_run {
    int status;
    std::string last_error;
    uint64_t last_frame;
};
inline full_run run_through(const std::string &script_path, const std::string &name) {
    const std::string hashes = temp(name + "_hashes");
    const auto r = run(rom() + " --frames " + std::to_string(test_mode_boot::WALK_FRAMES) + " --hashes " + hashes +
                       " --script " + script_path);
    const std::vector<std::string> err = lines(r.err);
    return {r.status, err.empty() ? "" : err.back(), uint64_t(lines(read_file(hashes)).size() - 1)};
}

// The dumps of a frame of a run that leaves test mode and goes on into the
// game's attract mode to the frame limit.
inline std::string dump_at(const std::string &script_path, uint64_t frame, const std::string &name) {
    const std::string dir = temp(name);
    mkdir(dir.c_str(), 0755);
    const auto r = run(rom() + " --frames " + std::to_string(test_mode_boot::WALK_FRAMES) + " --script " +
                       script_path + " --dump-frame " + std::to_string(frame) + " --dump-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return dir;
}

// The dumps of a frame of a run that stays in test mode, ended right after it.
inline std::string dump_in(const std::string &script_path, uint64_t frame, const std::string &name) {
    const std::string dir = temp(name);
    mkdir(dir.c_str(), 0755);
    const auto r = run(rom() + " --frames " + std::to_string(frame + 1) + " --script " + script_path +
                       " --dump-frame " + std::to_string(frame) + " --dump-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return dir;
}

}  // namespace test_mode_walk
