// Running dhm_player as a program in the tests: a clean environment without
// a display, the synthetic ROM set of the probe build, and small file helpers.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace player_run {

using program_run::read_file;
using result = program_run::result;

// EEPROM word 0 of the probe set's default image.
inline constexpr uint16_t DEFAULT_WORD0 = 0x1234;

inline bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

// A folder of this test process's own under the temporary folder (other
// runs of the same tests may share it), removed at exit.
inline const std::string &own_temp() {
    // Never destroyed: the removal at exit runs after the statics are gone.
    static const std::string *dir = [] {
        const std::string *d = new std::string(::testing::TempDir() + "/player_tests_" + std::to_string(getpid()));
        std::system(("rm -rf '" + *d + "'").c_str());
        mkdir(d->c_str(), 0755);
        std::atexit([] { std::system(("rm -rf '" + own_temp() + "'").c_str()); });
        return d;
    }();
    return *dir;
}

inline std::string temp(const std::string &name) { return own_temp() + "/" + name; }

inline std::string fresh_dir(const std::string &name) {
    const std::string dir = temp(name);
    std::system(("rm -rf '" + dir + "'").c_str());
    mkdir(dir.c_str(), 0755);
    return dir;
}

// Runs a program in folder `cwd` without a display and without the player's
// variables from the caller's environment; `env` adds NAME=value words. The
// preference folder (and so the EEPROM file) lies under `data`. `prefix`
// goes before the program (another user, for instance).
inline result run(const std::string &program, const std::string &args, const std::string &cwd,
                  const std::string &data, const std::string &env = "", const std::string &prefix = "") {
    const std::string command = "cd '" + cwd +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u DHM_ROM -u DHM_AUTOPLAY -u DHM_SOUND_RAW"
                                " -u DHM_AUDIO_DEBUG -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER XDG_DATA_HOME='" +
                                data + "' " + env + " " + prefix + " " + program + " " + args;
    return program_run::run(command, "/dev/null", temp("stderr"));
}

// The probe's vector table and a known EEPROM image in a pattern set.
inline romset_synth::rom_images probe_images() {
    romset_synth::rom_images images = romset_synth::pattern_images();
    const uint8_t handler[4] = {0x00, 0x01, 0x0A, 0x00};  // vector 0 -> 0x0A0100
    romset_synth::program_store(images, 0x100100, handler, 4);
    images.eeprom.assign(128, 0);
    images.eeprom[0] = DEFAULT_WORD0 >> 8;  // the file's words are big-endian
    images.eeprom[1] = DEFAULT_WORD0 & 0xFF;
    return images;
}

inline void write_folder(const std::string &dir, const romset_synth::rom_images &images) {
    mkdir(dir.c_str(), 0755);
    romset_synth::rom_files files;
    std::string error;
    if (!romset_synth::split_files(images, files, error) || !romset_synth::write_folder(dir, files, error))
        ADD_FAILURE() << error;
}

// A folder of the probe set, written anew.
inline std::string probe_folder(const std::string &name) {
    const std::string dir = fresh_dir(name);
    write_folder(dir, probe_images());
    return dir;
}

inline uint16_t word0(const std::string &eeprom) {
    return eeprom.size() < 2 ? 0 : uint16_t(uint8_t(eeprom[0]) | uint8_t(eeprom[1]) << 8);
}

// The output rate the player reported for its audio device.
inline int granted_rate(const std::string &err) {
    const size_t at = err.find(", 2 channels");
    if (at == std::string::npos) return 0;
    const size_t hz = err.rfind(" Hz", at);
    const size_t start = err.rfind(", ", hz);
    return std::atoi(err.substr(start + 2, hz - start - 2).c_str());
}

}  // namespace player_run
