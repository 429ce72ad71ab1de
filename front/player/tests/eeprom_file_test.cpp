#include "front/player/eeprom_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class PlayerEepromFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dhm_eeprom_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/dhm.eeprom";
    }
    void TearDown() override {
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
        rmdir(dir.c_str());
    }
    void write_bytes(const std::vector<uint8_t> &bytes) {
        FILE *f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::vector<uint8_t> read_bytes() {
        std::vector<uint8_t> bytes;
        FILE *f = std::fopen(path.c_str(), "rb");
        if (!f) return bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        return bytes;
    }
    std::string dir, path;
};

TEST(PlayerEepromPath, InThePreferenceFolder) {
    char path[1024];
    EXPECT_TRUE(player_eeprom_path("/home/u/.local/share/DuskhelmSaga/", path, sizeof path));
    EXPECT_STREQ(path, "/home/u/.local/share/DuskhelmSaga/dhm.eeprom");
    EXPECT_TRUE(player_eeprom_path(nullptr, path, sizeof path));
    EXPECT_STREQ(path, "dhm.eeprom");
    std::string long_folder(1020, 'p');
    EXPECT_FALSE(player_eeprom_path(long_folder.c_str(), path, sizeof path));
    EXPECT_STREQ(path, "");
}

TEST_F(PlayerEepromFile, OnlyAFileOfExactly128BytesIsTaken) {
    struct row {
        size_t size;
        bool taken;
    };
    const row rows[] = {{0, false}, {1, false}, {127, false}, {128, true}, {129, false}, {4096, false}};
    for (const row &r : rows) {
        std::vector<uint8_t> bytes(r.size);
        for (size_t i = 0; i < r.size; i++) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        write_bytes(bytes);
        uint16_t words[64];
        for (uint16_t &w : words) w = 0xFFFF;
        EXPECT_EQ(player_eeprom_load(path.c_str(), words), r.taken) << r.size;
        if (r.taken) {
            EXPECT_EQ(words[0], 0x0801);  // bytes 1, 8: low byte first
            EXPECT_EQ(words[63], static_cast<uint16_t>(((127 * 7 + 1) & 0xFF) << 8 | ((126 * 7 + 1) & 0xFF)));
        } else {
            for (uint16_t w : words) ASSERT_EQ(w, 0xFFFF) << r.size;
        }
    }
}

TEST_F(PlayerEepromFile, MissingFileOrFolderLeavesTheWords) {
    uint16_t words[64] = {0x1234};
    EXPECT_FALSE(player_eeprom_load(path.c_str(), words));
    EXPECT_FALSE(player_eeprom_load(dir.c_str(), words));  // a folder, not a file
    EXPECT_FALSE(player_eeprom_load("", words));
    EXPECT_EQ(words[0], 0x1234);
}

TEST_F(PlayerEepromFile, SaveWritesTheWordsAndClearsTheFlag) {
    uint16_t words[64];
    for (int i = 0; i < 64; i++) words[i] = static_cast<uint16_t>(0x0100 * i + 0x55);
    uint8_t dirty = 0;
    player_eeprom_save(path.c_str(), words, &dirty);
    EXPECT_TRUE(read_bytes().empty()) << "nothing is written while clean";

    dirty = 1;
    player_eeprom_save(path.c_str(), words, &dirty);
    EXPECT_EQ(dirty, 0);
    std::vector<uint8_t> bytes = read_bytes();
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes[2], 0x55);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0) << "no temporary file is left";

    uint16_t back[64] = {};
    EXPECT_TRUE(player_eeprom_load(path.c_str(), back));
    EXPECT_EQ(0, std::memcmp(back, words, sizeof words));
}

TEST_F(PlayerEepromFile, FailedSaveKeepsTheOldFileAndTheFlag) {
    std::vector<uint8_t> old(128, 0xAB);
    write_bytes(old);
    // A folder where the temporary file must go: it cannot be created.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0700), 0);
    uint16_t words[64] = {};
    uint8_t dirty = 1;
    player_eeprom_save(path.c_str(), words, &dirty);
    EXPECT_EQ(dirty, 1) << "a failed save is tried again";
    EXPECT_EQ(read_bytes(), old);
    rmdir((path + ".tmp").c_str());

    // A path that names a folder cannot be replaced either.
    dirty = 1;
    player_eeprom_save(dir.c_str(), words, &dirty);
    EXPECT_EQ(dirty, 1);
    player_eeprom_save("", words, &dirty);
    EXPECT_EQ(dirty, 1);
}

TEST_F(PlayerEepromFile, FullDiskLeavesTheOldFile) {
    // /dev/full accepts the open and fails the flush, like a full disk.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    std::vector<uint8_t> old(128, 0xCD);
    write_bytes(old);
    ASSERT_EQ(symlink("/dev/full", (path + ".tmp").c_str()), 0);
    uint16_t words[64] = {};
    EXPECT_FALSE(player_eeprom_write(path.c_str(), words));
    EXPECT_EQ(read_bytes(), old);
}

}  // namespace
