// dhm_player run as a program on SDL's dummy drivers: start-up failures, the
// ROM search and a refused set, the smoke test with its raw sound file and
// the EEPROM file across runs. The runs on the synthetic ROM set use the
// probe build, whose guest program is a small test routine.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "front/player/audio_queue.h"
#include "front/player/tests/player_run.h"

namespace {

using namespace player_run;
using run_result = player_run::result;

const char NOT_FOUND[] =
    "The Duskhelm: The Wyrm Returns ROM set was not found.\n"
    "Put your Vexlo dhm.zip (World, Rev B, 19 files) beside the executable, or in a rom/ folder.\n";

const romset_synth::rom_files &set_files() {
    static const romset_synth::rom_files files = [] {
        romset_synth::rom_files split;
        std::string error;
        if (!romset_synth::split_files(probe_images(), split, error)) ADD_FAILURE() << error;
        return split;
    }();
    return files;
}

void write_files(const std::string &dir, const romset_synth::rom_files &files = set_files()) {
    mkdir(dir.c_str(), 0755);
    std::string error;
    if (!romset_synth::write_folder(dir, files, error)) ADD_FAILURE() << error;
}

void write_zip(const std::string &path, const romset_synth::rom_files &files = set_files()) {
    std::vector<romset_synth::zip_entry> entries;
    for (const romset_synth::rom_file_image &f : files) entries.push_back(romset_synth::stored_entry(f));
    std::string error;
    if (!romset_synth::write_zip(path, entries, error)) ADD_FAILURE() << error;
}

const std::string &rom_folder() {
    static const std::string dir = probe_folder("rom");
    return dir;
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
    write_files(with_folder + "/rom");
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
        // Every frame's samples are written, at the rate the correction
        // sets: the dummy driver mostly takes whatever it is given at once,
        // so the output tends to the fastest the correction allows, but a
        // device thread held back by a loaded machine lets the queue fill and
        // the correction go the other way.
        const size_t size = read_file(raw).size(), nominal = r.frames * size_t(rate / 60);
        EXPECT_EQ(size % 4, 0u);
        EXPECT_GE(size / 4 + r.frames, size_t(nominal * (1 - PLAYER_AUDIO_WIDE_LIMIT)));
        EXPECT_LE(size / 4, size_t(nominal * (1 + PLAYER_AUDIO_WIDE_LIMIT)) + r.frames);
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

TEST(PlayerProgram, RefusedSetSaysWhyAndWhere) {
    const std::string cwd = fresh_dir("refused_cwd"), data = fresh_dir("refused_data");
    // One byte of dhm-01.rom changed, in a folder named by --rom and in rom/
    // of the working folder.
    romset_synth::rom_files changed = set_files();
    changed[0].data[0x100] ^= 1;
    const std::string changed_dir = fresh_dir("refused_changed");
    write_files(changed_dir, changed);
    write_files(cwd + "/rom", changed);
    // A zip without dhm-12.rom, and a folder without dhm-07.rom.
    romset_synth::rom_files short_set = set_files();
    short_set.erase(short_set.begin() + 10);
    const std::string zip = temp("refused.zip");
    write_zip(zip, short_set);
    romset_synth::rom_files no_07 = set_files();
    no_07.erase(no_07.begin() + 6);
    const std::string no_07_dir = fresh_dir("refused_no_07");
    write_files(no_07_dir, no_07);

    struct row {
        std::string cwd, args, lines;
    };
    const std::string empty = fresh_dir("refused_empty");
    const row rows[] = {
        {empty, "--rom '" + changed_dir + "'", changed_dir + ": no dhm-01.rom (or not this version of it)\n"},
        {cwd, "", "./rom: no dhm-01.rom (or not this version of it)\n"},
        {empty, "--rom '" + zip + "'", zip + ": no dhm-12.rom (or not this version of it)\n"},
        {cwd, "--rom '" + no_07_dir + "'",
         no_07_dir + ": no dhm-07.rom (or not this version of it)\n./rom: no dhm-01.rom (or not this version of it)\n"},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.args);
        for (const char *program : {PROBE_PROGRAM, PLAYER_PROGRAM}) {
            const run_result result = run(program, "--smoke-test " + r.args, r.cwd, data);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "The Duskhelm: The Wyrm Returns ROM set could not be loaded.\n" + r.lines);
        }
    }
}

}  // namespace
