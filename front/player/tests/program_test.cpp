// dhm_player run as a program on SDL's dummy drivers: start-up failures, the
// ROM search, the smoke test with its raw sound file, and the EEPROM file
// across runs. The runs on the synthetic ROM set use the probe build, whose
// guest program is a small test routine.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

const char NOT_FOUND[] =
    "The Duskhelm: The Wyrm Returns ROM set was not found.\n"
    "Put your Vexlo dhm.zip (World, Rev B, 19 files) beside the executable, or in a rom/ folder.\n";

// EEPROM word 0 of the synthetic set's default image.
constexpr uint16_t DEFAULT_WORD0 = 0x1234;

using program_run::read_file;
using run_result = program_run::result;

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

std::string temp(const std::string &name) { return program_run::temp_path("player_" + name); }

std::string fresh_dir(const std::string &name) {
    const std::string dir = temp(name);
    std::system(("rm -rf '" + dir + "'").c_str());
    mkdir(dir.c_str(), 0755);
    return dir;
}

// Runs a program in folder `cwd` without a display and without the player's
// variables from the caller's environment; `env` adds NAME=value words. The
// preference folder (and so the EEPROM file) lies under `data`.
run_result run(const std::string &program, const std::string &args, const std::string &cwd,
               const std::string &data, const std::string &env = "") {
    const std::string command = "cd '" + cwd +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u DHM_ROM -u DHM_AUTOPLAY -u DHM_SOUND_RAW"
                                " -u DHM_AUDIO_DEBUG XDG_DATA_HOME='" + data + "' " + env + " " + program + " " + args;
    return program_run::run(command, "/dev/null", temp("stderr"));
}

// The synthetic set with the probe's vector table and a known EEPROM image.
const romset_synth::rom_files &set_files() {
    static const romset_synth::rom_files files = [] {
        romset_synth::rom_images images = romset_synth::pattern_images();
        const uint8_t handler[4] = {0x00, 0x01, 0x0A, 0x00};  // vector 0 -> 0x0A0100
        romset_synth::program_store(images, 0x100100, handler, 4);
        images.eeprom.assign(128, 0);
        images.eeprom[0] = DEFAULT_WORD0 >> 8;  // the file's words are big-endian
        images.eeprom[1] = DEFAULT_WORD0 & 0xFF;
        romset_synth::rom_files split;
        std::string error;
        if (!romset_synth::split_files(images, split, error)) ADD_FAILURE() << error;
        return split;
    }();
    return files;
}

void write_folder(const std::string &dir) {
    mkdir(dir.c_str(), 0755);
    std::string error;
    if (!romset_synth::write_folder(dir, set_files(), error)) ADD_FAILURE() << error;
}

void write_zip(const std::string &path) {
    std::vector<romset_synth::zip_entry> entries;
    for (const romset_synth::rom_file_image &f : set_files()) entries.push_back(romset_synth::stored_entry(f));
    std::string error;
    if (!romset_synth::write_zip(path, entries, error)) ADD_FAILURE() << error;
}

const std::string &rom_folder() {
    static const std::string dir = [] {
        const std::string d = fresh_dir("rom");
        write_folder(d);
        return d;
    }();
    return dir;
}

// The output rate the player reported for its audio device.
int granted_rate(const std::string &err) {
    const size_t at = err.find(", 2 channels");
    if (at == std::string::npos) return 0;
    const size_t hz = err.rfind(" Hz", at);
    const size_t start = err.rfind(", ", hz);
    return std::atoi(err.substr(start + 2, hz - start - 2).c_str());
}

uint16_t word0(const std::string &eeprom) {
    return eeprom.size() < 2 ? 0 : uint16_t(uint8_t(eeprom[0]) | uint8_t(eeprom[1]) << 8);
}

TEST(PlayerProgram, StartUpFailures) {
    const std::string cwd = fresh_dir("empty"), data = fresh_dir("empty_data");
    for (const char *program : {PLAYER_PROGRAM, PROBE_PROGRAM}) {
        SCOPED_TRACE(program);
        const run_result r = run(program, "--smoke-test", cwd, data);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, NOT_FOUND);
    }
    // A --rom that names no set is one more candidate, not the only one.
    run_result r = run(PROBE_PROGRAM, "--smoke-test --rom /nonexistent", cwd, data);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, NOT_FOUND);

    // SDL itself does not start: its own error text is the second line.
    r = run(PROBE_PROGRAM, "--frames 1", cwd, data, "SDL_VIDEODRIVER=no_such_driver");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("SDL could not start.\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("no_such_driver"), std::string::npos) << r.err;
}

TEST(PlayerProgram, FindsTheRomSetInEveryCandidate) {
    const std::string data = fresh_dir("search_data");
    const std::string with_zip = fresh_dir("cwd_zip");
    write_zip(with_zip + "/dhm.zip");
    const std::string with_folder = fresh_dir("cwd_folder");
    write_folder(with_folder + "/rom");
    const std::string empty = fresh_dir("cwd_none");

    struct row {
        const char *what;
        std::string cwd, args, env;
    };
    const row rows[] = {
        {"dhm.zip in the working folder", with_zip, "", ""},
        {"rom/ in the working folder", with_folder, "", ""},
        {"--rom names a folder of loose files", empty, "--rom '" + rom_folder() + "'", ""},
        {"--rom names the zip archive", empty, "--rom '" + with_zip + "/dhm.zip'", ""},
        {"--rom overrides DHM_ROM", empty, "--rom '" + rom_folder() + "'", "DHM_ROM=/nonexistent"},
        {"DHM_ROM with its final slash", empty, "", "DHM_ROM='" + with_folder + "/'"},
        {"an unusable --rom falls through to .", with_folder, "--rom /nonexistent", ""},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.what);
        const run_result result = run(PROBE_PROGRAM, "--smoke-test --frames 2 " + r.args, r.cwd, data, r.env);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("ROM set was not found"), std::string::npos) << result.err;
    }
}

TEST(PlayerProgram, SmokeTestWritesTheRawSoundOfEveryFrame) {
    struct row {
        const char *args;
        size_t frames;
    };
    for (const row &r : {row{"--smoke-test", 120}, row{"--smoke-test --frames 30", 30}}) {
        SCOPED_TRACE(r.args);
        const std::string data = fresh_dir("smoke_data");
        const std::string raw = temp("sound.raw");
        std::remove(raw.c_str());
        const run_result result =
            run(PROBE_PROGRAM, std::string(r.args) + " --rom '" + rom_folder() + "'", rom_folder(), data,
                "DHM_SOUND_RAW='" + raw + "'");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("audio: disabled"), std::string::npos) << result.err;
        const int rate = granted_rate(result.err);
        ASSERT_GT(rate, 0) << result.err;
        EXPECT_EQ(read_file(raw).size(), r.frames * size_t(rate / 60) * 4);
        // Nothing changed the EEPROM: no file is written.
        EXPECT_FALSE(exists(data + "/DuskhelmSaga/dhm.eeprom"));
    }
}

TEST(PlayerProgram, ChangedEepromIsKeptAcrossRuns) {
    // With DHM_AUTOPLAY the probe sees coin 1 at frame 60 and adds 1 to word 0.
    const std::string data = fresh_dir("eeprom_data");
    const std::string file = data + "/DuskhelmSaga/dhm.eeprom";
    auto smoke = [&] {
        const run_result r = run(PROBE_PROGRAM, "--smoke-test --rom '" + rom_folder() + "'", rom_folder(), data,
                                 "DHM_AUTOPLAY=1");
        EXPECT_EQ(r.status, 0) << r.err;
        return read_file(file);
    };

    std::string eeprom = smoke();
    ASSERT_EQ(eeprom.size(), 128u);
    EXPECT_EQ(word0(eeprom), DEFAULT_WORD0 + 1) << "the ROM set's image, changed";
    EXPECT_EQ(uint8_t(eeprom[2]), 0) << "the rest of the image as it was";

    eeprom = smoke();
    ASSERT_EQ(eeprom.size(), 128u);
    EXPECT_EQ(word0(eeprom), DEFAULT_WORD0 + 2) << "the file was read at start";

    // A file of the wrong size is ignored and replaced whole.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(129, '\x77');
    eeprom = smoke();
    ASSERT_EQ(eeprom.size(), 128u);
    EXPECT_EQ(word0(eeprom), DEFAULT_WORD0 + 1);
    EXPECT_FALSE(exists(file + ".tmp"));
}

TEST(PlayerProgram, ProductRunsTheGeneratedTable) {
    // The product links the translated program's own table; it runs as far
    // as the translation has reached.
    const run_result r = run(PLAYER_PROGRAM, "--smoke-test --rom '" + rom_folder() + "'", rom_folder(),
                             fresh_dir("product_data"));
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.err;
    if (r.status == 3) {
        EXPECT_NE(r.err.find("No translated code starts at "), std::string::npos) << r.err;
    }
}

}  // namespace
