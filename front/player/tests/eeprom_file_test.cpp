/*
 * These tests write real files in a scratch folder of their own and follow 64 words through
 * loading, changing and saving. A load hands out the words only for a 128-byte file and otherwise
 * notes on the player_eeprom_file why not. A later save reads that note: it moves a refused file
 * aside before it puts a new one in place through a temporary ".tmp" file. The dirty flag drives
 * each save and is cleared only by success, so a failure is retried. One player_eeprom_file has to
 * be used for both calls, since it carries the note and the failures already reported.
 */
#include "front/player/eeprom_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fixture with an empty scratch folder, a log in a temporary file and a fresh player_eeprom_file
// for each test. file.path points into the string path, so path must not be changed while file is
// in use.
class PlayerEepromFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // An array and not a string literal, because mkdtemp writes the finished name over the
        // X's.
        char pattern[] = "/tmp/dhm_eeprom_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/dhm.eeprom";
        log = std::tmpfile();
        file = player_eeprom_file{};
        file.path = path.c_str();
        file.log = log;
    }
    void TearDown() override {
        std::fclose(log);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // Replaces the whole file at path. An empty vector still creates a file of 0 bytes; only the
    // fwrite is skipped, as data() may then be null.
    void write_bytes(const std::vector<uint8_t> &bytes) {
        FILE *f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Reads path unless another name is given. A file that cannot be opened gives the same empty
    // vector as a file of 0 bytes, so use exists() where the difference matters.
    std::vector<uint8_t> read_bytes(const std::string &name = "") {
        std::vector<uint8_t> bytes;
        FILE *f = std::fopen((name.empty() ? path : name).c_str(), "rb");
        if (!f) return bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        return bytes;
    }
    // What the file said on its log so far.
    std::string said() {
        // Reading to the end leaves the position there, so later messages are appended and the
        // next call returns the whole log again, old lines included.
        std::string text;
        std::rewind(log);
        for (int c; (c = std::fgetc(log)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }
    bool exists(const std::string &name) { return access(name.c_str(), F_OK) == 0; }

    std::string dir, path;
    FILE *log;
    player_eeprom_file file;
};

TEST(PlayerEepromPath, InThePreferenceFolder) {
    char path[1024];
    EXPECT_TRUE(player_eeprom_path("/home/u/.local/share/DuskhelmSaga/", path, sizeof path));
    EXPECT_STREQ(path, "/home/u/.local/share/DuskhelmSaga/dhm.eeprom");
    EXPECT_TRUE(player_eeprom_path(nullptr, path, sizeof path));
    EXPECT_STREQ(path, "dhm.eeprom");
    // 1020 characters of folder, 10 of file name and the terminator need 1031 bytes, more than the
    // 1024 given, so the call must refuse and not cut the name short.
    std::string long_folder(1020, 'p');
    EXPECT_FALSE(player_eeprom_path(long_folder.c_str(), path, sizeof path));
    EXPECT_STREQ(path, "");
}

TEST_F(PlayerEepromFile, OnlyAFileOfExactly128BytesIsTaken) {
    struct row {
        size_t size;
        player_eeprom_found found;
        const char *reason;
    };
    // All rows run on the same file object. The good row of 128 bytes follows bad ones, which
    // shows that each load resets the reason and keep_aside left by the load before.
    const row rows[] = {{0, player_eeprom_found::unloadable, "empty"},
                        {1, player_eeprom_found::unloadable, "1 bytes, not 128"},
                        {64, player_eeprom_found::unloadable, "64 bytes, not 128"},
                        {127, player_eeprom_found::unloadable, "127 bytes, not 128"},
                        {128, player_eeprom_found::loaded, ""},
                        {129, player_eeprom_found::unloadable, "129 bytes, not 128"},
                        {256, player_eeprom_found::unloadable, "256 bytes, not 128"}};
    for (const row &r : rows) {
        std::vector<uint8_t> bytes(r.size);
        // 7 is odd, so 128 consecutive values of i * 7 + 1 all differ in their low byte, and a
        // swapped or shifted byte cannot go unnoticed.
        for (size_t i = 0; i < r.size; i++) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        write_bytes(bytes);
        uint16_t words[64];
        // The filler shows whether a refused file touched the words at all: even a partial load
        // would change some of them.
        for (uint16_t &w : words) w = 0xFFFF;
        EXPECT_EQ(player_eeprom_load(&file, words), r.found) << r.size;
        EXPECT_STREQ(file.unloadable, r.reason);
        EXPECT_EQ(file.keep_aside, r.found == player_eeprom_found::unloadable);
        if (r.found == player_eeprom_found::loaded) {
            EXPECT_EQ(words[0], 0x0801);  // bytes 1, 8: low byte first
            // Byte 126 is 883 & 0xFF = 0x73 and byte 127 is 890 & 0xFF = 0x7A, so the last word is
            // 0x7A73.
            EXPECT_EQ(words[63], static_cast<uint16_t>(((127 * 7 + 1) & 0xFF) << 8 | ((126 * 7 + 1) & 0xFF)));
        } else {
            for (uint16_t w : words) ASSERT_EQ(w, 0xFFFF) << r.size;
        }
    }
    EXPECT_EQ(said(), "") << "loading says nothing";
}

TEST_F(PlayerEepromFile, NothingToLoadLeavesTheWords) {
    uint16_t words[64] = {0x1234};
    EXPECT_EQ(player_eeprom_load(&file, words), player_eeprom_found::missing);
    // A folder or a named pipe is never opened (a pipe would block the start).
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    // Neither is a settings file that went bad, so keep_aside stays false and a save would have
    // nothing to move away.
    for (const std::string &other : {dir, dir + "/pipe"}) {
        file.path = other.c_str();
        EXPECT_EQ(player_eeprom_load(&file, words), player_eeprom_found::not_a_file) << other;
        EXPECT_FALSE(file.keep_aside);
    }
    // The strings of the loop above are destroyed with it, so file.path has to point elsewhere
    // before the next load.
    file.path = "";
    EXPECT_EQ(player_eeprom_load(&file, words), player_eeprom_found::missing);
    EXPECT_EQ(words[0], 0x1234);
}

TEST_F(PlayerEepromFile, SaveWritesTheWordsAndClearsTheFlag) {
    uint16_t words[64];
    // Word 1 is 0x0155, which must reach the file as byte 2 = 0x55 and byte 3 = 0x01, the order
    // the load expects.
    for (int i = 0; i < 64; i++) words[i] = static_cast<uint16_t>(0x0100 * i + 0x55);
    uint8_t dirty = 0;
    player_eeprom_save(&file, words, &dirty);
    EXPECT_TRUE(read_bytes().empty()) << "nothing is written while clean";

    dirty = 1;
    player_eeprom_save(&file, words, &dirty);
    EXPECT_EQ(dirty, 0);
    std::vector<uint8_t> bytes = read_bytes();
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes[2], 0x55);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_FALSE(exists(path + ".tmp")) << "no temporary file is left";

    uint16_t back[64] = {};
    EXPECT_EQ(player_eeprom_load(&file, back), player_eeprom_found::loaded);
    EXPECT_EQ(0, std::memcmp(back, words, sizeof words));
    EXPECT_EQ(said(), "");
}

TEST_F(PlayerEepromFile, UnloadableFileIsKeptBesideTheNewOne) {
    // Each one is moved to the first free name; none is ever replaced.
    const uint16_t words[64] = {0x4321};
    // Each pass overwrites the good file left by the pass before with a bad one of another size
    // and fill, so every kept file can be told apart.
    const size_t sizes[] = {64, 256, 0};
    const char *kept[] = {".bad", ".bad.1", ".bad.2"};
    for (int n = 0; n < 3; n++) {
        const std::vector<uint8_t> old(sizes[n], uint8_t(0xA0 + n));
        write_bytes(old);
        uint16_t loaded[64] = {};
        ASSERT_EQ(player_eeprom_load(&file, loaded), player_eeprom_found::unloadable);
        uint8_t dirty = 0;
        // The load only marks the file; the move waits for the first save with the dirty flag set.
        // A run that changes nothing leaves the bad file where it was.
        player_eeprom_save(&file, words, &dirty);
        EXPECT_EQ(read_bytes(), old) << "nothing moves while there is nothing to save";
        dirty = 1;
        player_eeprom_save(&file, words, &dirty);
        EXPECT_EQ(dirty, 0);
        EXPECT_EQ(read_bytes().size(), 128u);
        EXPECT_EQ(read_bytes(path + kept[n]), old) << kept[n];
    }
    // The first kept file still has its 64 bytes after two more were put beside it.
    EXPECT_EQ(read_bytes(path + ".bad"), std::vector<uint8_t>(64, 0xA0));
    EXPECT_EQ(said(), path + " could not be loaded (64 bytes, not 128); it is kept as " + path + ".bad\n" +
                          path + " could not be loaded (256 bytes, not 128); it is kept as " + path + ".bad.1\n" +
                          path + " could not be loaded (empty); it is kept as " + path + ".bad.2\n");

    // Once kept, later saves just replace the new file.
    uint8_t dirty = 1;
    player_eeprom_save(&file, words, &dirty);
    EXPECT_FALSE(exists(path + ".bad.3"));

    // With every name taken the old file stays where it is, unsaved over.
    for (int n = 3; n < 100; n++) std::fclose(std::fopen((path + ".bad." + std::to_string(n)).c_str(), "wb"));
    // The names .bad and .bad.1 to .bad.99 now all exist, so this unloadable file has nowhere to
    // go.
    write_bytes(std::vector<uint8_t>(5, 0xEE));
    uint16_t loaded[64] = {};
    ASSERT_EQ(player_eeprom_load(&file, loaded), player_eeprom_found::unloadable);
    // The log already holds three lines from above; remembering them lets the last check see only
    // what the failed saves add, one line for three attempts.
    const std::string before = said();
    for (int attempt = 0; attempt < 3; attempt++) {
        dirty = 1;
        player_eeprom_save(&file, words, &dirty);
        EXPECT_EQ(dirty, 1);
    }
    EXPECT_EQ(read_bytes(), std::vector<uint8_t>(5, 0xEE));
    EXPECT_FALSE(exists(path + ".tmp"));
    EXPECT_EQ(said().substr(before.size()),
              path + ": the settings were not saved: the file there could not be loaded (5 bytes, not 128) and "
                     "cannot be kept (File exists)\n");
}

TEST_F(PlayerEepromFile, FailedSavesKeepTheOldFileAndAreSaidOncePerCause) {
    std::vector<uint8_t> old(128, 0xAB);
    write_bytes(old);
    uint16_t words[64] = {};
    ASSERT_EQ(player_eeprom_load(&file, words), player_eeprom_found::loaded);
    std::memset(words, 0, sizeof words);  // this run's changes
    uint8_t dirty = 1;

    // A full disk: /dev/full takes the open and fails the flush. Three
    // attempts, one line.
    const bool full = access("/dev/full", W_OK) == 0;
    for (int attempt = 0; full && attempt < 3; attempt++) {
        // The link is made anew in each attempt. symlink fails if the name exists, so this also
        // checks that a failed save removed its temporary file.
        ASSERT_EQ(symlink("/dev/full", (path + ".tmp").c_str()), 0);
        player_eeprom_save(&file, words, &dirty);
        EXPECT_EQ(dirty, 1) << "a failed save is tried again";
        EXPECT_EQ(read_bytes(), old);
    }
    // A folder where the temporary file must go: it cannot be created.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0700), 0);
    for (int attempt = 0; attempt < 2; attempt++) player_eeprom_save(&file, words, &dirty);
    EXPECT_EQ(dirty, 1);
    EXPECT_EQ(read_bytes(), old);
    // The blocking folder has to go, or the last save of this test would fail as well.
    rmdir((path + ".tmp").c_str());

    // A path that names a folder cannot be replaced: the same cause.
    std::string folder = dir + "/folder";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    player_eeprom_file other{};  // a file of its own: nothing said yet
    other.path = folder.c_str();
    other.log = log;
    player_eeprom_save(&other, words, &dirty);
    EXPECT_EQ(dirty, 1);
    EXPECT_FALSE(exists(folder + ".tmp"));

    // Five or two failed saves on path give one line per cause. The second object repeats a cause
    // already reported, yet gets its own line, because what was said is remembered per
    // player_eeprom_file.
    const std::string expected = (full ? path + ": the settings were not saved: No space left on device\n" : "") +
                                 path + ": the settings were not saved: Is a directory\n";
    EXPECT_EQ(said(), expected + folder + ": the settings were not saved: Is a directory\n");

    // Once the cause is gone the save goes through.
    player_eeprom_save(&file, words, &dirty);
    // The flag is still 1 from the failed saves, so this call writes without being asked again.
    // The words are all zero since the memset, hence 128 zero bytes.
    EXPECT_EQ(dirty, 0);
    EXPECT_EQ(read_bytes(), std::vector<uint8_t>(128, 0));
}

}  // namespace
