/*
 * Checks how a ROM set is searched for: which folders come up and in what order, which paths are
 * built from each, and which paths reach the loader. A fake loader logs every path it gets in
 * `tried` and accepts just those listed in `accept`, so the order of attempts can be compared
 * exactly. These two vectors and `refused` are shared by the tests, so `accept` is set before each
 * use of find() and `tried` is cleared before its contents are compared. The fixture's tests use
 * real files in a temporary folder, because the refusal text depends on what exists on disk.
 */
#include "front/player/rom_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

TEST(PlayerRomSearch, CandidateFolders) {
    const char *f[3];
    ASSERT_EQ(player_rom_folders(nullptr, nullptr, f), 1);
    EXPECT_STREQ(f[0], ".");
    // An empty base path is left out just like a null one, unlike an empty DHM_ROM.
    ASSERT_EQ(player_rom_folders(nullptr, "", f), 1);
    ASSERT_EQ(player_rom_folders("", "/opt/dhm/", f), 3);  // an empty DHM_ROM still counts
    EXPECT_STREQ(f[0], "");
    EXPECT_STREQ(f[1], "/opt/dhm/");
    EXPECT_STREQ(f[2], ".");
    ASSERT_EQ(player_rom_folders("/data", nullptr, f), 2);
    EXPECT_STREQ(f[0], "/data");
}

TEST(PlayerRomSearch, PathsInAFolder) {
    struct row {
        const char *folder, *zip, *rom;
    };
    // A slash is added only where the folder does not end in one, so "" and "/" both lead to paths
    // at the root.
    const row rows[] = {
        {"/data/", "/data/dhm.zip", "/data/rom"},
        {"/data", "/data/dhm.zip", "/data/rom"},
        {".", "./dhm.zip", "./rom"},
        {"", "/dhm.zip", "/rom"},
        {"/", "/dhm.zip", "/rom"},
    };
    char zip[PLAYER_PATH_SIZE], rom[PLAYER_PATH_SIZE];
    for (const row &r : rows) {
        player_rom_paths(r.folder, zip, rom);
        EXPECT_STREQ(zip, r.zip) << r.folder;
        EXPECT_STREQ(rom, r.rom) << r.folder;
    }
}

TEST(PlayerRomSearch, PathThatDoesNotFitIsNotTried) {
    char zip[PLAYER_PATH_SIZE], rom[PLAYER_PATH_SIZE];
    // With the terminating zero, "/rom" fills the buffer exactly, while "/dhm.zip" is 4 bytes too
    // long and must give an empty string, not a cut path.
    std::string folder(PLAYER_PATH_SIZE - 5, 'x');  // room for "/rom" but not "/dhm.zip"
    player_rom_paths(folder.c_str(), zip, rom);
    EXPECT_STREQ(zip, "");
    EXPECT_EQ(std::string(rom), folder + "/rom");
}

std::vector<std::string> tried;
std::vector<std::string> accept;  // paths that hold a ROM set
// Follows the loader's contract: null means the set was loaded, any text is the reason for
// refusing it.
const char *fake_loader(const char *path) {
    tried.emplace_back(path);
    for (const std::string &a : accept)
        if (a == path) return nullptr;
    return "not here";
}

// The search with the fake loader; what it refused goes to `refused`.
char refused[2048];
bool find(const char *dhm_rom, const char *base_path) {
    return player_find_rom_set(dhm_rom, base_path, fake_loader, refused, sizeof refused);
}

TEST(PlayerRomSearch, TriesInOrderUntilOneLoads) {
    tried.clear();
    accept = {"/exe/rom"};
    EXPECT_TRUE(find("/data", "/exe/"));
    // DHM_ROM is also tried as a path itself, after the two paths inside it; the base path is not.
    // The search ends at "/exe/rom", before "." gets its turn.
    EXPECT_EQ(tried,
              (std::vector<std::string>{"/data/dhm.zip", "/data/rom", "/data", "/exe/dhm.zip", "/exe/rom"}));

    // DHM_ROM naming the archive itself.
    tried.clear();
    accept = {"/data/dhm.zip"};
    EXPECT_TRUE(find("/data/dhm.zip", nullptr));
    EXPECT_EQ(tried, (std::vector<std::string>{"/data/dhm.zip/dhm.zip", "/data/dhm.zip/rom", "/data/dhm.zip"}));

    // An empty DHM_ROM is a folder candidate only.
    tried.clear();
    accept = {};
    EXPECT_FALSE(find("", nullptr));
    EXPECT_EQ(tried, (std::vector<std::string>{"/dhm.zip", "/rom", "./dhm.zip", "./rom"}));

    tried.clear();
    accept = {};
    EXPECT_FALSE(find(nullptr, "/exe/"));
    EXPECT_EQ(tried, (std::vector<std::string>{"/exe/dhm.zip", "/exe/rom", "./dhm.zip", "./rom"}));

    // DHM_ROM comes first even when the executable's folder holds a set too.
    tried.clear();
    accept = {"/data/dhm.zip", "/exe/dhm.zip"};
    EXPECT_TRUE(find("/data/", "/exe/"));
    EXPECT_EQ(tried, (std::vector<std::string>{"/data/dhm.zip"}));
    EXPECT_STREQ(refused, "") << "none of these paths is there";
}

class PlayerRomRefusals : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dhm_search_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    void touch(const std::string &name) { std::fclose(std::fopen((dir + "/" + name).c_str(), "wb")); }
    std::string dir;
};

TEST_F(PlayerRomRefusals, OnlyWhatHoldsSomethingOfASetIsACandidate) {
    EXPECT_FALSE(player_rom_candidate((dir + "/missing").c_str()));
    EXPECT_FALSE(player_rom_candidate(dir.c_str())) << "an empty folder";
    mkdir((dir + "/rom").c_str(), 0755);
    touch("rom/readme.txt");
    EXPECT_FALSE(player_rom_candidate((dir + "/rom").c_str())) << "no file of the set";
    // The files made here are empty, so it is the name that makes the folder a candidate, not the
    // contents.
    touch("rom/dhm-13.rom");
    EXPECT_TRUE(player_rom_candidate((dir + "/rom").c_str()));
    mkdir((dir + "/zipped").c_str(), 0755);
    touch("zipped/dhm.zip");
    EXPECT_TRUE(player_rom_candidate((dir + "/zipped").c_str()));
    touch("anything.zip");
    EXPECT_TRUE(player_rom_candidate((dir + "/anything.zip").c_str())) << "a file may be an archive";
}

TEST_F(PlayerRomRefusals, EveryRefusedCandidateIsNamedOnce) {
    mkdir((dir + "/rom").c_str(), 0755);
    touch("rom/dhm-01.rom");
    touch("dhm.zip");
    tried.clear();
    accept = {};
    // DHM_ROM names the same folder as the executable's: each path once.
    EXPECT_FALSE(find(dir.c_str(), (dir + "/").c_str()));
    // The folder itself is tried too, as it holds dhm.zip.
    EXPECT_EQ(std::string(refused), dir + "/dhm.zip: not here\n" + dir + "/rom: not here\n" + dir + ": not here");
    // Three paths from DHM_ROM, two from the base path and two from "." make 7 loader calls:
    // repeats are still tried, and only the text drops them.
    EXPECT_EQ(tried.size(), 7u);

    // A refused candidate does not stop the search.
    accept = {"./rom"};
    EXPECT_TRUE(find(dir.c_str(), nullptr));

    // What does not fit is cut.
    char small[16];
    // 16 bytes hold 15 characters and the terminating zero, so the text ends inside the folder's
    // name, at "/tmp/dhm_search".
    EXPECT_FALSE(player_find_rom_set(dir.c_str(), nullptr, [](const char *) { return "no"; }, small, sizeof small));
    EXPECT_EQ(std::string(small), (dir + "/dhm.zip: no").substr(0, 15));
}

}  // namespace
