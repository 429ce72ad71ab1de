#include "front/player/rom_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PlayerRomSearch, CandidateFolders) {
    const char *f[3];
    ASSERT_EQ(player_rom_folders(nullptr, nullptr, f), 1);
    EXPECT_STREQ(f[0], ".");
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
    std::string folder(PLAYER_PATH_SIZE - 5, 'x');  // room for "/rom" but not "/dhm.zip"
    player_rom_paths(folder.c_str(), zip, rom);
    EXPECT_STREQ(zip, "");
    EXPECT_EQ(std::string(rom), folder + "/rom");
}

std::vector<std::string> tried;
std::vector<std::string> accept;  // paths that hold a ROM set
const char *fake_loader(const char *path) {
    tried.emplace_back(path);
    for (const std::string &a : accept)
        if (a == path) return nullptr;
    return "not here";
}

TEST(PlayerRomSearch, TriesInOrderUntilOneLoads) {
    tried.clear();
    accept = {"/exe/rom"};
    EXPECT_TRUE(player_find_rom_set("/data", "/exe/", fake_loader));
    EXPECT_EQ(tried,
              (std::vector<std::string>{"/data/dhm.zip", "/data/rom", "/data", "/exe/dhm.zip", "/exe/rom"}));

    // DHM_ROM naming the archive itself.
    tried.clear();
    accept = {"/data/dhm.zip"};
    EXPECT_TRUE(player_find_rom_set("/data/dhm.zip", nullptr, fake_loader));
    EXPECT_EQ(tried, (std::vector<std::string>{"/data/dhm.zip/dhm.zip", "/data/dhm.zip/rom", "/data/dhm.zip"}));

    // An empty DHM_ROM is a folder candidate only.
    tried.clear();
    accept = {};
    EXPECT_FALSE(player_find_rom_set("", nullptr, fake_loader));
    EXPECT_EQ(tried, (std::vector<std::string>{"/dhm.zip", "/rom", "./dhm.zip", "./rom"}));

    tried.clear();
    accept = {};
    EXPECT_FALSE(player_find_rom_set(nullptr, "/exe/", fake_loader));
    EXPECT_EQ(tried, (std::vector<std::string>{"/exe/dhm.zip", "/exe/rom", "./dhm.zip", "./rom"}));

    // DHM_ROM comes first even when the executable's folder holds a set too.
    tried.clear();
    accept = {"/data/dhm.zip", "/exe/dhm.zip"};
    EXPECT_TRUE(player_find_rom_set("/data/", "/exe/", fake_loader));
    EXPECT_EQ(tried, (std::vector<std::string>{"/data/dhm.zip"}));
}

}  // namespace
