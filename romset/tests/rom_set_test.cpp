// The ROM set loader on synthetic sets: loose folders, archives made by
// Python's zipfile and Info-ZIP's zip, damaged archives and files, the
// optional EEPROM file, failed calls, and the region assembly against an
// independent model of the interleaves.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "romset/rom_set.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace romset_synth;
using game_rom_set::files;
namespace fs = std::filesystem;

const std::string tests_folder = DHM_SOURCE_DIR "/romset/tests/";

std::string missing(const char *name) { return std::string("no ") + name + " (or not this version of it)"; }
std::string result(const std::string &path) {
    const char *message = game_rom_set_load(path.c_str());
    return message ? message : "loaded";
}

int run(const std::string &command) { return std::system(command.c_str()); }

rom_files make_set(rom_images images) {
    images.eeprom[0] = 0x12;
    images.eeprom[1] = 0x34;
    rom_files out;
    std::string error;
    EXPECT_TRUE(split_files(images, out, error)) << error;
    return out;
}

// The set the tests load, and a second one that differs in every region.
const rom_files &set_a() {
    static const rom_files set = make_set(pattern_images());
    return set;
}
const rom_files &set_b() {
    static const rom_files set = [] {
        rom_images images = pattern_images();
        const uint8_t code[] = {0x11, 0x22, 0x33, 0x44, 0x55};
        program_store(images, 0x0FFFF0, code, sizeof code);
        program_store(images, 0x1A0001, code, sizeof code);
        images.tiles[0x3FFFFF] ^= 0xFF;
        images.sprites[0x800007] ^= 0xFF;
        images.sound[0x2ABCDE] ^= 0xFF;
        images.eeprom[100] ^= 0xFF;
        return make_set(images);
    }();
    return set;
}

rom_files without(const rom_files &set, std::initializer_list<size_t> rows) {
    rom_files out;
    for (const rom_file_image &file : set)
        if (std::find(rows.begin(), rows.end(), file.row) == rows.end()) out.push_back(file);
    return out;
}

class temp_folder {
public:
    temp_folder() {
        char name[] = "/tmp/dhm_romset_XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~temp_folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string &name) const { return path + "/" + name; }
    std::string path;
};

void write_files(const std::string &folder, const rom_files &set) {
    std::string error;
    ASSERT_TRUE(write_folder(folder, set, error)) << error;
}

void write_bytes(const std::string &path, const std::vector<uint8_t> &data) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
}

// Writes the files of set into folder, then zips them under the given entry
// names (table names when empty) with make_zip.py and the options.
void python_zip(const std::string &zip, const temp_folder &work, const rom_files &set, const std::string &options,
                const std::vector<std::string> &names = {}) {
    write_files(work.path, set);
    std::string command = "python3 " + tests_folder + "make_zip.py " + zip + " " + options;
    for (size_t i = 0; i < set.size(); i++)
        command += " " + (names.empty() ? files[set[i].row].name : names[i]) + "=" + work / files[set[i].row].name;
    ASSERT_EQ(run(command), 0) << command;
}

// Writes the set's files into dir and zips them there with Info-ZIP's zip.
void info_zip(const temp_folder &dir, const rom_files &set, const std::string &zip, const std::string &options) {
    write_files(dir.path, set);
    ASSERT_EQ(run("cd " + dir.path + " && zip -q -X " + options + " " + zip + " dhm-*"), 0);
}

ptrdiff_t first_difference(const uint8_t *a, const std::vector<uint8_t> &b) {
    const auto at = std::mismatch(b.begin(), b.end(), a);
    return at.first == b.end() ? -1 : at.first - b.begin();
}

// The regions must be exactly what the set's files make.
void expect_regions(const rom_files &set) {
    const rom_images want = assemble_images(set);
    EXPECT_EQ(first_difference(game_program, want.program), -1) << "game_program";
    EXPECT_EQ(first_difference(game_tiles, want.tiles), -1) << "game_tiles";
    EXPECT_EQ(first_difference(game_sprites, want.sprites), -1) << "game_sprites";
    EXPECT_EQ(first_difference(game_sound, want.sound), -1) << "game_sound";
    if (want.eeprom.empty()) {
        EXPECT_EQ(game_eeprom_valid, 0);
        return;
    }
    EXPECT_EQ(game_eeprom_valid, 1);
    for (int k = 0; k < 64; k++) EXPECT_EQ(game_eeprom[k], want.eeprom[2 * k] << 8 | want.eeprom[2 * k + 1]) << k;
}

TEST(RomSetLoad, FolderOfLooseFiles) {
    temp_folder dir;
    write_files(dir.path, set_a());
    ASSERT_EQ(result(dir.path), "loaded");
    expect_regions(set_a());
    EXPECT_EQ(game_eeprom[0], 0x1234);
}

TEST(RomSetLoad, AssemblyAgreesWithAnIndependentModel) {
    temp_folder dir;
    write_files(dir.path, set_a());
    ASSERT_EQ(result(dir.path), "loaded");
    const std::string samples = dir / "samples.txt";
    ASSERT_EQ(run("python3 " + tests_folder + "interleave_model.py " + dir.path + " 6 3000 > " + samples), 0);
    std::ifstream in(samples);
    std::string region;
    size_t offset, value, checked = 0;
    while (in >> region >> offset >> value) {
        size_t got;
        if (region == "program") got = game_program[offset];
        else if (region == "tiles") got = game_tiles[offset];
        else if (region == "sprites") got = game_sprites[offset];
        else if (region == "sound") got = game_sound[offset];
        else got = game_eeprom[offset];
        ASSERT_EQ(got, value) << region << " offset 0x" << std::hex << offset;
        checked++;
    }
    EXPECT_GT(checked, 12000u);
}

TEST(RomSetLoad, ArchivesMadeByRealTools) {
    {
        SCOPED_TRACE("zipfile, deflated at level 9, other names");
        temp_folder dir;
        std::vector<std::string> names;
        for (size_t i = 0; i < set_a().size(); i++) names.push_back("part" + std::to_string(i) + ".bin");
        python_zip(dir / "set.zip", dir, set_a(), "--method deflated --level 9", names);
        ASSERT_EQ(result(dir / "set.zip"), "loaded");
        expect_regions(set_a());
    }
    {
        SCOPED_TRACE("zipfile, stored, as dhm.zip in a folder");
        temp_folder dir, work;
        python_zip(dir / "dhm.zip", work, set_b(), "--method stored");
        ASSERT_EQ(result(dir.path), "loaded");
        expect_regions(set_b());
    }
    {
        SCOPED_TRACE("Info-ZIP zip, default deflate");
        temp_folder dir;
        info_zip(dir, set_a(), "set.zip", "");
        ASSERT_EQ(result(dir / "set.zip"), "loaded");
        expect_regions(set_a());
        size_t set_size = 0;
        for (const rom_file_image &file : set_a()) set_size += file.data.size();
        EXPECT_EQ(game_rom_set::last_load_cost.extracted, set_size) << "every entry inflated once";
    }
    {
        SCOPED_TRACE("zipfile with zip64 local headers");
        temp_folder dir;
        python_zip(dir / "set.zip", dir, set_b(), "--zip64");
        ASSERT_EQ(result(dir / "set.zip"), "loaded");
        expect_regions(set_b());
    }
    {
        SCOPED_TRACE("Info-ZIP zip -fz: sizes only in zip64 fields");
        temp_folder dir;
        info_zip(dir, set_a(), "dhm.zip", "-fz");
        EXPECT_EQ(result(dir / "dhm.zip"), "zip64 archives are not supported");
        EXPECT_EQ(result(dir.path), "zip64 archives are not supported");
    }
}

// Archives holding dhm-01.rom (and some holding dhm-02.rom's data): the
// message names the first row left empty.
TEST(RomSetLoad, ZipEntriesAreMatchedAndCheckedOneByOne) {
    const rom_file_image &first = set_a()[0], &second = set_a()[1];
    const std::string no_first = missing("dhm-01.rom"), no_second = missing("dhm-02.rom");
    struct zip_case {
        const char *what;
        rom_files entries;
        const char *options;
        std::string expected;
    };
    const zip_case cases[] = {
        {"another name", {first}, "", no_second},
        {"rows are taken by CRC-32, not by name or place", {second}, "", no_first},
        {"a good copy, then a damaged one", {first, first}, "--flip 1:100", no_second},
        {"a damaged copy, then a good one", {first, first}, "--flip 0:100", no_second},
        {"only a damaged copy", {first}, "--flip 0:100", no_first},
        {"only a damaged stored copy", {first}, "--method stored --flip 0:77", no_first},
        {"bzip2", {first}, "--method bzip2", no_first},
        {"local header without its signature", {first}, "--poke local:0:0:4:0", no_first},
        {"local header beyond the end", {first}, "--poke cd:0:42:4:0xFFFFFFF0", no_first},
        {"data running past the end", {first}, "--poke cd:0:20:4:0x7FFFFFFF", no_first},
        {"stored entry with differing sizes", {first}, "--method stored --poke cd:0:20:4:0x1FFFF", no_first},
        {"no entries", {}, "", no_first},
        {"a comment of 65,535 bytes", {first}, "--comment 65535", no_second},
        {"end record 65,558 bytes before the end", {first}, "--comment 65535 --junk 1", no_second},
        {"end record 65,559 bytes before the end", {first}, "--comment 65535 --junk 2", "not a .zip"},
        {"directory entry without its signature", {first}, "--poke cd:0:0:4:0", "not a .zip"},
        {"more entries than the directory holds", {first}, "--poke eocd:0:10:2:2", "not a .zip"},
        {"directory beyond the end", {first}, "--poke eocd:0:16:4:0xFFFFFF00", "not a .zip"},
        {"a size kept in a zip64 field", {first}, "--poke cd:0:24:4:0xFFFFFFFF", "zip64 archives are not supported"},
    };
    for (const zip_case &c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder dir;
        python_zip(dir / "set.zip", dir, c.entries, c.options);
        EXPECT_EQ(result(dir / "set.zip"), c.expected);
    }
}

TEST(RomSetLoad, PathsThatHoldNoSet) {
    temp_folder dir;
    std::vector<uint8_t> end_record = {0x50, 0x4B, 0x05, 0x06};
    end_record.resize(22);
    write_bytes(dir / "22.zip", end_record);
    EXPECT_EQ(result(dir / "22.zip"), missing("dhm-01.rom"));
    end_record.resize(21);
    write_bytes(dir / "21.zip", end_record);
    EXPECT_EQ(result(dir / "21.zip"), "not a .zip");
    write_bytes(dir / "empty", {});
    EXPECT_EQ(result(dir / "empty"), "not a .zip");
    write_bytes(dir / "text", std::vector<uint8_t>(500, 'a'));
    EXPECT_EQ(result(dir / "text"), "not a .zip");
    EXPECT_EQ(result(dir / "nothing here"), "does not exist");
    EXPECT_EQ(result(dir / "text/dhm.zip"), "does not exist");
    EXPECT_EQ(result("/dev/null"), "not a regular file or a folder");
}

// Special files are never opened: a FIFO would wait for a writer for ever.
TEST(RomSetLoad, SpecialFilesAreNotOpened) {
    alarm(60);  // a load that blocks ends the test program
    temp_folder dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(result(dir / "fifo"), "not a regular file or a folder");

    // A FIFO in the place of "dhm.zip" is passed over, like an empty one;
    // one in the place of a loose file leaves its row empty.
    write_files(dir.path, set_a());
    ASSERT_EQ(mkfifo((dir / "dhm.zip").c_str(), 0600), 0);
    ASSERT_EQ(result(dir.path), "loaded");
    fs::remove(dir / "dhm.zip");
    write_bytes(dir / "dhm.zip", {});
    ASSERT_EQ(result(dir.path), "loaded");
    fs::remove(dir / "dhm-05.rom");
    ASSERT_EQ(mkfifo((dir / "dhm-05.rom").c_str(), 0600), 0);
    EXPECT_EQ(result(dir.path), missing("dhm-05.rom"));
    alarm(0);
}

// Files far larger than any set are refused having read a few bytes of them
// (sparse files: the holes cost neither disk nor time), and an archive is
// read through its directory, not whole.
TEST(RomSetLoad, LargeFilesAreNotReadWhole) {
    temp_folder dir;
    const uint64_t gib = uint64_t(1) << 30;
    auto sparse = [](const std::string &path, uint64_t size) { ASSERT_EQ(truncate(path.c_str(), off_t(size)), 0); };
    write_bytes(dir / "big", {});
    sparse(dir / "big", 6 * gib);
    EXPECT_EQ(result(dir / "big"), "not a .zip");
    EXPECT_LE(game_rom_set::last_load_cost.read, 22u + 65536 + 20);

    // A loose file of another size is not read at all.
    write_files(dir.path, set_a());
    ASSERT_EQ(result(dir.path), "loaded");
    const uint64_t set_size = game_rom_set::last_load_cost.read;
    sparse(dir / "dhm-12.rom", 4 * gib);
    EXPECT_EQ(result(dir.path), missing("dhm-12.rom"));
    EXPECT_EQ(game_rom_set::last_load_cost.read, set_size - files[11].size);

    // The set deflated at the end of a 3 GiB archive loads, reading little
    // more than the entries.
    temp_folder work;
    python_zip(dir / "far.zip", work, set_a(), "--prefix " + std::to_string(3 * gib));
    ASSERT_EQ(result(dir / "far.zip"), "loaded");
    expect_regions(set_a());
    EXPECT_LT(game_rom_set::last_load_cost.read, fs::file_size(dir / "far.zip") - 3 * gib + 65536 + 20);
}

// A directory whose many entries all claim one row costs a few times that
// row's size, not the sum of what the entries claim.
TEST(RomSetLoad, AmplifiedArchivesAreCutShort) {
    temp_folder dir;
    const game_rom_set::rom_file &row = files[0];
    const std::string amplified = "python3 " + tests_folder + "amplified_zip.py " + dir / "a.zip" +
                                  " --crc " + std::to_string(row.crc) + " --size " + std::to_string(row.size) +
                                  " --entries 3000";
    // One local entry behind every directory entry: inflated once.
    ASSERT_EQ(run(amplified + " --shared"), 0);
    EXPECT_EQ(result(dir / "a.zip"), missing(row.name));
    EXPECT_EQ(game_rom_set::last_load_cost.extracted, row.size);
    // A local entry each: tried until the row's allowance is spent.
    ASSERT_EQ(run(amplified), 0);
    EXPECT_EQ(result(dir / "a.zip"), missing(row.name));
    EXPECT_GE(game_rom_set::last_load_cost.extracted, 2u * row.size) << game_rom_set::last_load_cost.extracted;
    EXPECT_LE(game_rom_set::last_load_cost.extracted, 8u * row.size);
}

TEST(RomSetLoad, FolderWithZipAndLooseFiles) {
    temp_folder dir, work;
    python_zip(dir / "dhm.zip", work, without(set_a(), {5, 12}), "");
    write_files(dir.path, {set_a()[5], set_a()[12]});
    ASSERT_EQ(result(dir.path), "loaded");
    expect_regions(set_a());

    // A damaged directory stops the load: the loose files are not tried.
    write_files(dir.path, set_a());
    python_zip(dir / "dhm.zip", work, {set_a()[0]}, "--poke cd:0:0:4:0");
    EXPECT_EQ(result(dir.path), "not a .zip");
}

TEST(RomSetLoad, LooseFilesNeedNameSizeAndCrc) {
    temp_folder dir;
    write_files(dir.path, set_a());
    enum change { flip_byte, drop_byte, add_byte, remove_file };
    struct loose_case {
        size_t row;
        change how;
        const char *what;
    };
    for (const loose_case c : {loose_case{11, flip_byte, "one byte changed"}, loose_case{4, drop_byte, "one byte short"},
                               loose_case{16, add_byte, "one byte long"}, loose_case{0, remove_file, "missing"}}) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> data = set_a()[c.row].data;
        const std::string path = dir / files[c.row].name;
        if (c.how == flip_byte) data[data.size() / 3] ^= 0x01;
        if (c.how == drop_byte) data.pop_back();
        if (c.how == add_byte) data.push_back(0);
        if (c.how == remove_file) fs::remove(path);
        else write_bytes(path, data);
        EXPECT_EQ(result(dir.path), missing(files[c.row].name));
        write_files(dir.path, {set_a()[c.row]});
    }
    // The same file under another name is not found.
    fs::rename(dir / "dhm-19.rom", dir / "DHM-19.ROM");
    EXPECT_EQ(result(dir.path), missing("dhm-19.rom"));
}

TEST(RomSetLoad, EepromFileIsOptional) {
    temp_folder dir;
    write_files(dir.path, without(set_b(), {game_rom_set::eeprom_row}));
    ASSERT_EQ(result(dir.path), "loaded");
    expect_regions(without(set_b(), {game_rom_set::eeprom_row}));
}

TEST(RomSetLoad, FailedCallsLeaveTheRegions) {
    temp_folder a, b, broken;
    write_files(a.path, set_a());
    write_files(b.path, set_b());
    write_files(broken.path, without(set_a(), {6}));
    write_bytes(broken / "short.zip", std::vector<uint8_t>(21, 0));

    EXPECT_EQ(result(broken.path), missing("dhm-07.rom"));
    ASSERT_EQ(result(b.path), "loaded");
    expect_regions(set_b());

    EXPECT_EQ(result(broken.path), missing("dhm-07.rom"));
    EXPECT_EQ(game_eeprom_valid, 0);
    game_eeprom_valid = 1;
    expect_regions(set_b());

    EXPECT_EQ(result(broken / "short.zip"), "not a .zip");
    EXPECT_EQ(game_eeprom_valid, 1) << "a refused archive leaves the flag";
    expect_regions(set_b());

    ASSERT_EQ(result(a.path), "loaded");
    expect_regions(set_a());
}

// A composed path that does not fit in 1,024 bytes is not opened: cut, it
// would name another file ("<folder>/dhm" in place of "<folder>/dhm.zip").
TEST(RomSetLoad, OverlongPathsAreNotCut) {
    temp_folder dir;
    std::string folder = dir.path;
    while (folder.size() + 201 < 1019) folder += "/" + std::string(200, 'd');
    folder += "/" + std::string(1019 - folder.size() - 1, 'e');
    ASSERT_EQ(folder.size(), 1019u);
    ASSERT_TRUE(fs::create_directories(folder));
    temp_folder work;
    python_zip(folder + "/dhm", work, {set_a()[0]}, "");
    EXPECT_EQ(result(folder), missing("dhm-01.rom"));
    EXPECT_EQ(result(folder + "/dhm"), missing("dhm-02.rom")) << "the archive itself is good";
}

}  // namespace
