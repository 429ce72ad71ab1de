// The synthetic ROM set: forced CRC-32s (checked with zlib), the split of the
// region images into the table's files, program stores into every copy, and
// the zip writer (checked with Info-ZIP's unzip).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "tools/romset_synth/romset_synth.h"
#include "tools/sound_rom_synth/sound_rom_synth.h"

using namespace romset_synth;
using game_rom_set::files;

namespace {

// Takes the checksum from zlib, so the expected values do not rest on the project's own crc32.
uint32_t zlib_crc(const std::vector<uint8_t> &data) {
    return uint32_t(crc32_z(0, data.data(), data.size()));
}

TEST(ForceCrc, ReachesAnyValueAtAnyPlace) {
    // The fixed seed gives the same bytes and random targets on each run, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    struct shape { size_t size, at; };
    // The four forced bytes start at "at", so at + 4 may not pass size. {4, 0} is nothing but
    // forced bytes, while {5, 1} and {1000, 996} put them at the very end.
    for (const shape s : {shape{4, 0}, shape{5, 1}, shape{1000, 0}, shape{1000, 996}, shape{1000, 513}, shape{70000, 1}}) {
        std::vector<uint8_t> data(s.size);
        for (uint8_t &b : data) b = uint8_t(rng());
        for (uint32_t target : {0u, 0xFFFFFFFFu, uint32_t(rng()), uint32_t(rng())}) {
            // The data is not refilled between targets, so later passes force a buffer that
            // already holds forced bytes.
            force_crc32(data.data(), data.size(), s.at, target);
            EXPECT_EQ(zlib_crc(data), target) << "size " << s.size << " at " << s.at;
            EXPECT_EQ(crc32(data.data(), data.size()), target);
        }
    }
}

// The images and their split are made once and shared by the tests of this fixture. A test that
// edits images works on a copy, so the tests do not depend on their order.
class Synth : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        images = new rom_images(pattern_images());
        split = new rom_files;
        std::string error;
        ASSERT_TRUE(split_files(*images, *split, error)) << error;
    }
    static void TearDownTestSuite() {
        delete images;
        delete split;
    }
    static rom_images *images;
    static rom_files *split;
};
rom_images *Synth::images;
rom_files *Synth::split;

TEST_F(Synth, FilesHaveTableSizesCrcsAndTheirOwnPattern) {
    ASSERT_EQ(split->size(), file_count);
    for (size_t row = 0; row < file_count; row++) {
        const rom_file_image &file = (*split)[row];
        ASSERT_EQ(file.row, row);
        ASSERT_EQ(file.data.size(), files[row].size);
        EXPECT_EQ(zlib_crc(file.data), files[row].crc) << files[row].name;
        size_t changed = 0;
        for (uint32_t k = 0; k < file.data.size(); k++) {
            // A byte may differ from the pattern only in the four places from crc_place: with a
            // place of 100, offsets 100 to 103. Fewer than four may differ, since a forced byte
            // can happen to equal its pattern byte.
            if (file.data[k] == pattern_byte(row, k)) continue;
            changed++;
            EXPECT_GE(k, images->crc_place[row]);
            EXPECT_LT(k, images->crc_place[row] + 4);
        }
        EXPECT_LE(changed, 4u) << files[row].name;
    }
}

TEST_F(Synth, AssembledImagesSplitBackToTheSameFiles) {
    rom_images again = assemble_images(*split);
    // The forced bytes must go to the same places as in the first split. With the other bytes
    // fixed, just one value of those four gives the wanted CRC-32, so the second split has to
    // reproduce the files exactly.
    again.crc_place = images->crc_place;
    rom_files twice;
    std::string error;
    ASSERT_TRUE(split_files(again, twice, error)) << error;
    for (size_t row = 0; row < file_count; row++) EXPECT_EQ(twice[row].data, (*split)[row].data) << files[row].name;
}

TEST_F(Synth, ProgramStoreReachesEveryCopyAndTheRightFile) {
    rom_images edited = *images;
    const uint8_t code[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    // 0x0FFFF0 is 0x080000 + 3 * 0x20000 + 0x1FFF0, so the store is made through the last of four
    // copies and lands at file offset 0x1FFF0.
    program_store(edited, 0x0FFFF0, code, 4);  // the reset address: end of dhm-02
    // Even addresses belong to dhm-03 and odd ones to dhm-04, two addresses per file byte:
    // 0x100001 is byte 0 of dhm-04, and 0x100002 is byte 1 of dhm-03.
    program_store(edited, 0x100001, code, 2);  // odd byte first: dhm-04, then dhm-03
    program_store(edited, 0x07FFFF, code, 1);  // last byte of dhm-01's last copy
    rom_files out;
    std::string error;
    ASSERT_TRUE(split_files(edited, out, error)) << error;
    EXPECT_EQ(out[1].data[0x1FFF0], 0xDE);
    EXPECT_EQ(out[1].data[0x1FFF3], 0xEF);
    EXPECT_EQ(out[3].data[0], 0xDE);
    EXPECT_EQ(out[2].data[1], 0xAD);
    EXPECT_EQ(out[0].data[0x1FFFF], 0xDE);
    // The second code byte must show up in each copy, at 0x09FFF1, 0x0BFFF1, 0x0DFFF1 and
    // 0x0FFFF1, although the store named only the last.
    for (uint32_t copy = 0; copy < 4; copy++) EXPECT_EQ(edited.program[0x080000 + copy * 0x20000 + 0x1FFF1], 0xAD);
    // This pair's second copy lies 0x80000 above the first, so 0x100001 repeats at 0x180001.
    EXPECT_EQ(edited.program[0x180001], 0xDE);
    EXPECT_EQ(edited.program[0x180002], 0xAD);
}

TEST_F(Synth, SplitRefusesInconsistentImages) {
    std::string error;
    rom_files out;
    rom_images copies = *images;
    // 0x30005 is 3 * 0x10000 + 5, which the error must report as byte 0x5 of copy 3.
    copies.sound[0x30005] ^= 1;  // one copy of dhm-05 differs
    EXPECT_FALSE(split_files(copies, out, error));
    EXPECT_NE(error.find("dhm-05.rom byte 0x5: copy 3"), std::string::npos) << error;

    rom_images place = *images;
    // Forced bytes from 125 would take offsets 125 to 128, which the split must refuse for row 18.
    place.crc_place[18] = 125;
    EXPECT_FALSE(split_files(place, out, error));
    EXPECT_NE(error.find("dhm-20.eep"), std::string::npos) << error;

    rom_images small = *images;
    small.tiles.resize(100);
    EXPECT_FALSE(split_files(small, out, error));

    rom_images no_eeprom = *images;
    // An empty EEPROM image is no error: its file is left out and the list is one shorter.
    no_eeprom.eeprom.clear();
    ASSERT_TRUE(split_files(no_eeprom, out, error)) << error;
    EXPECT_EQ(out.size(), file_count - 1);
}

TEST_F(Synth, WritesAZipThatUnzipAccepts) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/dhm_synth_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string zip = std::string(dir) + "/set.zip";
    std::string error;
    ASSERT_TRUE(write_zip(zip, {stored_entry((*split)[0]), stored_entry((*split)[18])}, error)) << error;
    // With -t, unzip reads each entry and compares its CRC-32 with the stored one, without
    // extracting to disk.
    EXPECT_EQ(std::system(("unzip -tqq " + zip).c_str()), 0);
    EXPECT_TRUE(write_folder(dir, {(*split)[4]}, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(std::string(dir) + "/dhm-05.rom"), 0x10000u);
    // write_folder does not make the folder itself, which is why the command calls mkdir first.
    EXPECT_FALSE(write_folder(std::string(dir) + "/missing", {(*split)[4]}, error));
    // The error_code form keeps a failed clean-up from throwing.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The command: the boot set as a folder and as a zip, each loaded by the
// loader into the regions the images describe; nothing already there is
// replaced.
TEST(SynthCommand, WritesTheBootSetThatTheLoaderTakes) {
    // A folder of its own: other runs of this test may go on beside it.
    std::string dir = ::testing::TempDir() + "/romset_synth_command_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string program = ROMSET_SYNTH_PROGRAM;
    auto run = [&](const std::string &args) {
        // Each run truncates the stderr file, so it holds the messages of the latest run only.
        return std::system((program + " " + args + " 2>" + dir + "/stderr").c_str());
    };
    ASSERT_EQ(run(dir + "/set"), 0);
    ASSERT_EQ(run("--zip " + dir + "/dhm.zip"), 0);

    // Builds the expected images by the same steps as the command, but without the split, so they
    // lack the forced CRC bytes.
    rom_images wanted = game_images();
    sound_store(wanted, synth_sound_rom().image);
    for (const std::string &path : {dir + "/set", dir + "/dhm.zip"}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(game_rom_set_load(path.c_str()), nullptr);
        // The bytes that force each file's CRC-32 are the only differences.
        size_t differences = 0;
        for (size_t i = 0; i < sizeof game_program; i++) differences += game_program[i] != wanted.program[i];
        // Four forced bytes per file, counted once per copy: four copies each of dhm-01 and
        // dhm-02, two each of dhm-03 and dhm-04, so at most 48 differences.
        EXPECT_LE(differences, 4u * (4 + 4 + 2 + 2)) << "the program, copies included";
        differences = 0;
        for (size_t i = 0; i < sizeof game_sound; i++) differences += game_sound[i] != wanted.sound[i];
        EXPECT_LE(differences, 4u * (16 + 3)) << "the sound program and its tables";
        // The count above would allow a difference anywhere, so this also requires that no forced
        // byte falls in the first 0x100 bytes.
        EXPECT_EQ(std::memcmp(game_sound, wanted.sound.data(), 0x100), 0) << "the sound program's start";
        EXPECT_EQ(game_eeprom_valid, 1);
    }

    // A second run replaces nothing and says so.
    const std::string first = std::to_string(std::filesystem::last_write_time(dir + "/dhm.zip").time_since_epoch().count());
    EXPECT_NE(run("--zip " + dir + "/dhm.zip"), 0);
    EXPECT_NE(run(dir + "/set"), 0);
    // An unchanged write time shows that the refused run did not rewrite the archive.
    EXPECT_EQ(std::to_string(std::filesystem::last_write_time(dir + "/dhm.zip").time_since_epoch().count()), first);
    std::ifstream err(dir + "/stderr");
    std::string line;
    std::getline(err, line);
    // The latest run was the folder one, and dhm-01.rom is the first name it checks. The line has
    // to be read before the usage run below overwrites the file.
    EXPECT_EQ(line, "romset_synth: " + dir + "/set/dhm-01.rom is already there; it is not replaced");
    EXPECT_NE(run(""), 0) << "usage";
    std::filesystem::remove_all(dir);
}

}  // namespace
