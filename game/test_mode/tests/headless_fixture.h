// The product tundra_headless on the synthetic set, for the test mode's
// end-to-end tests: the set as a folder (and its program image as one file
// for the renderers), input scripts, runs and the dumps they write.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "game/test_mode/tests/boot_runs.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace test_mode_headless {

using program_run::lines;
using program_run::read_file;

inline std::string temp(const std::string &name) { return program_run::temp_path("test_mode_headless_" + name); }

// One run of the product; runs of different names may go at the same time.
inline program_run::result run(const std::string &args, const std::string &name = "run") {
    return program_run::run(std::string(HEADLESS_PROGRAM) + " " + args, temp(name + ".stdout"),
                            temp(name + ".stderr"));
}

// The synthetic set as a folder, and its program image as one file for the
// renderers; the option that names the folder.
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
    dump work_ram, video_ram, palette, mixer, shared_ram, eeprom;
    explicit dumps(const std::string &dir)
        : work_ram(dir + "/work_ram.bin"), video_ram(dir + "/video_ram.bin"), palette(dir + "/palette.bin"),
          mixer(dir + "/mixer.bin"), shared_ram(dir + "/shared_ram.bin"), eeprom(dir + "/eeprom.bin") {}
};

inline std::string write_script(const std::string &name, const std::string &text) {
    const std::string path = temp(name);
    std::ofstream(path) << text;
    return path;
}

// The board frame whose vertical blank ends the main loop's first frame wait
// (boot_runs.h).
inline uint64_t first_game_frame() { return test_mode_boot::first_game_frame(rom()); }

}  // namespace test_mode_headless
