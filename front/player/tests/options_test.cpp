#include "front/player/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <string>
#include <vector>

namespace {

// The arguments live on: the options point into them.
std::list<std::string> storage;

player_options parse(std::initializer_list<const char *> args) {
    std::vector<char *> argv = {storage.emplace_back("dhm_player").data()};
    for (const char *a : args) argv.push_back(storage.emplace_back(a).data());
    return player_parse_options(static_cast<int>(argv.size()), argv.data());
}

TEST(PlayerOptions, FrameLimitFollowsTheLastOption) {
    struct row {
        std::initializer_list<const char *> args;
        uint64_t frames;
        bool smoke;
    };
    const row rows[] = {
        {{}, 0, false},
        {{"--smoke-test"}, 120, true},
        {{"--frames", "500", "--smoke-test"}, 120, true},
        {{"--smoke-test", "--frames", "500"}, 500, true},
        {{"--frames"}, 0, false},                      // no value: no limit
        {{"--smoke-test", "--frames"}, 120, true},     // the scan ends, the limit stays
        {{"--frames", "abc"}, 0, false},               // not a number: no limit
        {{"--frames", "42x"}, 42, false},
        {{"--frames", "7", "--frames", "9"}, 9, false},
        {{"junk", "--frames", "3", "more"}, 3, false}, // unknown arguments are skipped
    };
    for (const row &r : rows) {
        player_options o = parse(r.args);
        EXPECT_EQ(o.smoke_frames, r.frames);
        EXPECT_EQ(o.smoke_test, r.smoke);
    }
}

TEST(PlayerOptions, RomPathIsTheLastGiven) {
    EXPECT_EQ(parse({}).rom, nullptr);
    EXPECT_STREQ(parse({"--rom", "/a"}).rom, "/a");
    EXPECT_STREQ(parse({"--rom", "/a", "--rom", "/b"}).rom, "/b");
    EXPECT_STREQ(parse({"--rom", "/a", "--rom"}).rom, "/a");
    // A value is taken as it stands, even when it looks like an option.
    player_options o = parse({"--rom", "--frames", "5"});
    EXPECT_STREQ(o.rom, "--frames");
    EXPECT_EQ(o.smoke_frames, 0u);
}

}  // namespace
