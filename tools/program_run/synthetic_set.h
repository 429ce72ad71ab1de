// What the tests of the harness builds share: the synthetic set written once
// into a temporary folder of this test process, its program image read by
// guest address, and a memory dump of a run read by guest address. Link
// dhm_romset_synth beside dhm_program_run.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace program_run {

// The folder of the synthetic set, written at the first call; a set that
// cannot be written ends the test process with the reason.
inline const std::string &synthetic_set_folder() {
    static const std::string folder = [] {
        const std::string dir = temp_path("synthetic_set");
        mkdir(dir.c_str(), 0755);
        std::string error;
        if (!romset_synth::write_game_folder(dir, error)) {
            std::fprintf(stderr, "cannot write the synthetic set into %s: %s\n", dir.c_str(), error.c_str());
            std::exit(1);
        }
        return dir;
    }();
    return folder;
}

// The synthetic set's program image, read by guest address (little-endian).
inline const std::vector<uint8_t> &synthetic_program() {
    static const std::vector<uint8_t> image = romset_synth::game_images().program;
    return image;
}
inline unsigned rom8(uint32_t a) { return synthetic_program().at(a); }
inline unsigned rom16(uint32_t a) { return rom8(a) | rom8(a + 1) << 8; }
inline uint32_t rom32(uint32_t a) { return rom16(a) | uint32_t(rom16(a + 2)) << 16; }

// A memory dump of a run, read by guest address from its base.
struct memory_dump {
    std::string bytes;
    uint32_t base = 0x200000;
    unsigned u8(uint32_t a) const { return uint8_t(bytes.at(a - base)); }
    unsigned u16(uint32_t a) const { return u8(a) | u8(a + 1) << 8; }
    uint32_t u32(uint32_t a) const { return u16(a) | uint32_t(u16(a + 2)) << 16; }
    int s8(uint32_t a) const { return int8_t(u8(a)); }
    int s16(uint32_t a) const { return int16_t(u16(a)); }
};

// The dump file of a region at path (work_ram.bin at 0x200000,
// video_ram.bin at 0x300000, ...).
inline memory_dump read_dump(const std::string &path, uint32_t base = 0x200000) { return {read_file(path), base}; }

// A text written to a file of this process's temporary folder; its path.
inline std::string write_temp(const std::string &name, const std::string &text) {
    const std::string path = temp_path(name);
    if (FILE *f = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    return path;
}

}  // namespace program_run
