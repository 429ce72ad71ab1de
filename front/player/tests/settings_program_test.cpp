// dhm_player's settings file when it cannot be loaded or saved, and at a
// fatal end of the translated program, run as a program on SDL's dummy
// drivers (the probe build on its synthetic set).
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "front/player/tests/player_run.h"

namespace {

using namespace player_run;
using run_result = player_run::result;

const std::string &rom_folder() {
    static const std::string dir = probe_folder("settings_rom");
    return dir;
}

// The preference folder of a run whose XDG_DATA_HOME is data.
std::string pref_folder(const std::string &data) { return data + "/DuskhelmSaga"; }

void write_text(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(PlayerProgram, UnloadableSettingsAreKeptBesideTheNewFile) {
    const std::string data = fresh_dir("unloadable_data"), pref = pref_folder(data);
    mkdir(pref.c_str(), 0700);
    const std::string file = pref + "/dhm.eeprom";
    struct row {
        std::string old, kept_as, reason;
    };
    const row rows[] = {{std::string(64, '\x5A'), ".bad", "64 bytes, not 128"},
                        {std::string(256, '\x6B'), ".bad.1", "256 bytes, not 128"},
                        {"", ".bad.2", "empty"}};
    for (const row &r : rows) {
        SCOPED_TRACE(r.kept_as);
        write_text(file, r.old);
        // With DHM_AUTOPLAY the probe sees coin 1 at frame 60 and adds 1 to word 0.
        const run_result result = run(PROBE_PROGRAM, "--smoke-test --rom '" + rom_folder() + "'", rom_folder(),
                                      data, "DHM_AUTOPLAY=1");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(read_file(file + r.kept_as), r.old);
        const std::string eeprom = read_file(file);
        ASSERT_EQ(eeprom.size(), 128u);
        EXPECT_EQ(word0(eeprom), DEFAULT_WORD0 + 1) << "the defaults and this run's change";
        EXPECT_NE(result.err.find(file + " could not be loaded (" + r.reason + "); it is kept as " + file +
                                  r.kept_as + "\n"),
                  std::string::npos)
            << result.err;
    }
    EXPECT_EQ(read_file(file + ".bad"), rows[0].old) << "an earlier one is never replaced";
}

// The line a save that fails with this reason gives.
std::string not_saved(const std::string &file, const std::string &reason) {
    return file + ": the settings were not saved: " + reason + "\n";
}

// Runs the probe with the coin pressed, so the EEPROM changes and is saved
// at exit; the file there holds word 0 = 0x4444.
run_result run_changing(const std::string &data, const std::string &prefix = "") {
    return run(PROBE_PROGRAM, "--smoke-test --rom '" + rom_folder() + "'", rom_folder(), data, "DHM_AUTOPLAY=1",
               prefix);
}

TEST(PlayerProgram, SaveIntoAReadOnlyFolderSaysSoAndKeepsTheOldFile) {
    const std::string data = fresh_dir("read_only_data"), pref = pref_folder(data), file = pref + "/dhm.eeprom";
    mkdir(pref.c_str(), 0755);
    const std::string old = std::string("\x44\x44") + std::string(126, '\0');
    write_text(file, old);
    chmod(file.c_str(), 0644);
    chmod(pref.c_str(), 0555);
    // Root writes into any folder: the run is made as nobody then.
    const std::string prefix = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const run_result r = run_changing(data, prefix);
    chmod(pref.c_str(), 0755);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(file), old);
    const std::string line = not_saved(file, "Permission denied");
    const size_t at = r.err.find(line);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << "said once";
    EXPECT_FALSE(exists(file + ".tmp"));
}

TEST(PlayerProgram, SaveOntoAFullDiskSaysSoAndKeepsTheOldFile) {
    // A tiny file system of its own, filled up; only root may mount it. The
    // same failure at the same call is injected with /dev/full in the EEPROM
    // file's own tests.
    const std::string data = fresh_dir("full_data"), pref = pref_folder(data), file = pref + "/dhm.eeprom";
    mkdir(pref.c_str(), 0755);
    if (geteuid() != 0 || mount("tmpfs", pref.c_str(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "no tiny file system to fill (needs root)";
    const std::string old = std::string("\x44\x44") + std::string(126, '\0');
    write_text(file, old);
    write_text(pref + "/filler", std::string(64 * 1024, 'f'));  // cut at the file system's size
    const run_result r = run_changing(data);
    const std::string kept = read_file(file);
    const bool tmp_left = exists(file + ".tmp");
    umount(pref.c_str());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kept, old);
    EXPECT_NE(r.err.find(not_saved(file, "No space left on device")), std::string::npos) << r.err;
    EXPECT_FALSE(tmp_left);
}

TEST(PlayerProgram, FatalEndOfTheProgramSavesTheSettingsFirst) {
    // Word 0 = 0xFA7A: the probe adds 1 at the coin and then jumps where no
    // code starts; the changed settings are saved before the program ends.
    const std::string data = fresh_dir("fatal_data"), pref = pref_folder(data), file = pref + "/dhm.eeprom";
    mkdir(pref.c_str(), 0755);
    write_text(file, std::string("\x7A\xFA") + std::string(126, '\0'));
    const run_result r = run_changing(data);
    ASSERT_EQ(r.status, 3) << r.err;
    const std::vector<std::string> lines = program_run::lines(r.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("No translated code starts at 0A0400 (frame ", 0), 0u) << r.err;
    const std::string eeprom = read_file(file);
    ASSERT_EQ(eeprom.size(), 128u);
    EXPECT_EQ(word0(eeprom), 0xFA7B) << "saved before the end";
}

}  // namespace
