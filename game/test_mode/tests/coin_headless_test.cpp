// tundra_headless on the synthetic set, walked by an input script through the
// coin settings: into test mode on the first vertical blank after the boot,
// the menu to its coin settings item, presets stepped, the chute mode on (a
// preset switched), the credits to start, a preset through the step map,
// the chute mode off, the detail screen with its four values stepped, back
// to the preset screen, the menu and the exit. The text layers and built
// glyphs of the dumps are compared with render_coin.py's model of the walk,
// the pictures' widths with the screens', the EEPROM after the exit with
// the rules chosen. On the detail screen a second time a units-a-credit
// setting of 0 is poked in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>

#include "game/test_mode/tests/headless_walk.h"

namespace {

using namespace headless_walk;
using program_run::lines;
using program_run::read_file;

// The walk's presses, 6 frames apart (a press holds for 4), and the frames
// worth a look, a few frames after a press: the preset screen with separate chutes, the detail screen,
// the preset screen after it, the detail screen with units a credit of 0
// poked in, and the press that leaves test mode.
struct walk {
    uint64_t f = first_game_frame();
    uint64_t at = f + 30;
    std::map<uint64_t, std::string> edges;
    std::string text = "0 dip 1 on\n" + std::to_string(f) + " press test\n";
    std::string pokes_option;
    uint64_t separate = 0, detail = 0, presets_again = 0, guarded = 0, exit_press = 0;

    void press(const char *input, int times = 1) {
        for (int n = 0; n < times; n++) {
            text += std::to_string(at) + " press " + input + "\n";
            edges[at] = input;
            at += 6;
        }
    }
    walk() {
        press("service", 7);  // item 6, the coin settings
        press("test");
        press("service", 3);  // item 2: two presets on
        press("test", 2);
        press("service", 3);  // item 0: the chute mode on
        press("test");
        press("service");  // item 1: 2 credits to start
        press("test");
        press("service");  // item 2: a preset through the step map
        press("test");
        separate = at - 6 + 3;
        press("service", 3);  // item 0: the chute mode off
        press("test");
        press("service", 3);  // item 3: the detail screen
        press("test");
        press("service");  // units a credit 2
        press("test");
        press("service");  // bonus 1 (free play), then 2
        press("test", 2);
        press("service");  // chute 1: 3 units a coin
        press("test");
        press("service");  // chute 2: 3 units a coin
        press("test");
        detail = at - 6 + 4;
        press("service");  // item 4: back to the preset screen, custom rules
        press("test");
        presets_again = at - 6 + 4;
        press("test");  // item 3: the detail screen again
        text += std::to_string(at) + " poke 20B311 0\n";
        pokes_option = " --poke " + std::to_string(at) + ":20B311:0";
        press("service", 4);  // chute 2: 4 units a coin, drawn with units a credit of 0
        press("test");
        guarded = at - 6 + 4;
        press("service");  // back to the preset screen
        press("test");
        press("service");  // item 4: back to the menu
        press("test");
        press("service", 4);  // item 10: exit
        exit_press = at;
        text += std::to_string(at) + " hold test\n";
    }
};

struct dumps {
    dump video_ram, eeprom;
    size_t picture_size;
    explicit dumps(const std::string &dir)
        : video_ram(dir + "/video_ram.bin"), eeprom(dir + "/eeprom.bin"),
          picture_size(read_file(dir + "/picture.bmp").size()) {}
};

// The dumps of one frame of the walk, with the picture of that frame; the
// run ends there unless it is to go on into the game's attract mode to the
// frame limit.
dumps dump_at(const std::string &script, uint64_t frame, const std::string &name, bool to_the_end = false) {
    const std::string dir = temp(name);
    mkdir(dir.c_str(), 0755);
    const auto r = run(rom() + " --frames " + std::to_string(to_the_end ? test_mode_boot::WALK_FRAMES : frame + 1) + " --script " + script +
                           " --dump-frame " + std::to_string(frame) + " --dump-dir " + dir + " --video-dump " +
                           std::to_string(frame) + " --video-file " + dir + "/picture.bmp",
                       name);
    EXPECT_EQ(r.status, 0) << r.err;
    return dumps(dir);
}

// The dump's text layer and built glyphs against the model's walk up to the frame.
void expect_model(const dumps &d, const walk &w, uint64_t frame, const std::string &settings, bool wide) {
    std::string command = std::string(PYTHON) + " " + COIN_MODEL + " walk " + program_image() + " " +
                          temp("text.bin") + " " + temp("patterns.bin") + " --frame " + std::to_string(frame) +
                          " --settings " + settings + w.pokes_option;
    for (const auto &[at, input] : w.edges) command += " --edge " + std::to_string(at) + ":" + input;
    const auto r = program_run::run(command, temp("model_out"), temp("model_err"));
    ASSERT_EQ(r.status, 0) << command << "\n" << r.err;
    EXPECT_EQ(r.out, wide ? "wide\n" : "narrow\n");
    const std::string text = read_file(temp("text.bin")), patterns = read_file(temp("patterns.bin"));
    ASSERT_EQ(text.size(), 0xF00u);
    int shown = 0;
    for (uint32_t i = 0; i < 0xF00; i += 2) {
        const unsigned expected = uint8_t(text[i]) | uint8_t(text[i + 1]) << 8;
        const unsigned got = d.video_ram.u16(0x1F000 + i);
        if (got != expected && shown++ < 10)
            ADD_FAILURE() << "frame " << frame << ", row " << i / 128 << ", column " << i % 128 / 2 << ": cell "
                          << std::hex << got << ", model " << expected;
    }
    ASSERT_EQ(patterns.size() % 33, 0u);
    for (size_t i = 0; i < patterns.size(); i += 33) {
        const unsigned c = uint8_t(patterns[i]);
        for (uint32_t b = 0; b < 32; b++)
            EXPECT_EQ(d.video_ram.u8(0x1C000 + 32 * c + b), uint8_t(patterns[i + 1 + b])) << "character " << c;
    }
}

// The setting bytes the model starts from: chutes, units a credit, chutes 1
// and 2, bonus, credits to start (EEPROM bytes 16-20 and 22).
std::string settings_of(const dump &eeprom) {
    std::string s;
    for (uint32_t at : {16u, 17u, 18u, 19u, 20u, 22u}) s += (s.empty() ? "" : ",") + std::to_string(eeprom.u8(at));
    return s;
}

constexpr size_t WIDE_PICTURE = 54 + 416 * 224 * 3, NARROW_PICTURE = 54 + 320 * 224 * 3;

TEST(CoinScreensHeadless, TheWalkThroughBothScreensAndTheSaveOfTheNewRules) {
    const walk w;
    const std::string script = write_script("walk", w.text);
    // The runs to the end and to the four frames, side by side. The walk
    // leaves test mode, boots again and runs the game's attract mode, units
    // a credit of 0 and all.
    rom();
    auto through_run = std::async(std::launch::async, [&] { return run_through(script, "walk"); });
    auto separate_run = std::async(std::launch::async, [&] { return dump_at(script, w.separate, "separate"); });
    auto detail_run = std::async(std::launch::async, [&] { return dump_at(script, w.detail, "detail"); });
    auto presets_run = std::async(std::launch::async, [&] { return dump_at(script, w.presets_again, "presets"); });
    auto guarded_run = std::async(std::launch::async, [&] { return dump_at(script, w.guarded, "guarded"); });
    const full_run through = through_run.get();
    const dumps separate = separate_run.get();
    test_mode_boot::attract_runs_on(through);
    ASSERT_GT(through.last_frame, w.exit_press + 1);

    const std::string settings = settings_of(separate.eeprom);
    ASSERT_EQ(settings, "0,1,1,1,0,1");  // the set's defaults: preset 1
    {
        SCOPED_TRACE("preset screen, separate chutes");
        expect_model(separate, w, w.separate, settings, false);
        EXPECT_EQ(separate.picture_size, NARROW_PICTURE);
    }
    {
        SCOPED_TRACE("detail screen");
        const dumps d = detail_run.get();
        expect_model(d, w, w.detail, settings, true);
        EXPECT_EQ(d.picture_size, WIDE_PICTURE);
        EXPECT_EQ(d.video_ram.u16(0x1F000 + 128 * 13 + 2 * 15), 0x0432u);  // 2 credits for a coin of 3 units and a bonus one
        EXPECT_EQ(d.video_ram.u16(0x1F000 + 128 * 13 + 2 * 19), 0x04FAu);  // 4 1/2 for two: chute 1's first fraction
    }
    {
        SCOPED_TRACE("preset screen after it");
        const dumps d = presets_run.get();
        expect_model(d, w, w.presets_again, settings, false);
        EXPECT_EQ(d.picture_size, NARROW_PICTURE);
        EXPECT_EQ(d.video_ram.u16(0x1F000 + 128 * 8 + 2 * 28), 0x0843u);  // custom rules
    }
    {
        // The guarded tables: chute 1's first coin 4 units (one of them the
        // bonus's) over 0, 9 from its second coin's 9 units on.
        SCOPED_TRACE("detail screen with units a credit of 0");
        const dumps d = guarded_run.get();
        expect_model(d, w, w.guarded, settings, true);
        EXPECT_EQ(d.video_ram.u16(0x1F000 + 128 * 13 + 2 * 14), 0x0434u);
        EXPECT_EQ(d.video_ram.u16(0x1F000 + 128 * 13 + 2 * 19), 0x0439u);
    }
    // After the exit: the rules of the walk saved (units a credit 0, bonus
    // 2, chutes of 3 and 4 units, 2 credits to start).
    const dumps after = dump_at(script, through.last_frame, "after", true);
    EXPECT_EQ(settings_of(after.eeprom), "0,0,3,4,2,2");
    EXPECT_EQ(after.eeprom.bytes.substr(68), after.eeprom.bytes.substr(8, 60));
}

}  // namespace
