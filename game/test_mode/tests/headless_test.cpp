// tundra_headless on the synthetic set, walked through test mode by an input
// script: the test switch pressed on the first vertical blank after the boot,
// the cursor walked round the menu with service, auto-advance toggled, one
// setting poked, and test mode left with the test switch. The text layer of
// the dumps is compared cell for cell with render_menu.py's rendering of the
// menu from the program image; the EEPROM dumps show the save at the exit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/test_mode/tests/headless_walk.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace headless_walk;
using program_run::lines;
using program_run::read_file;

struct dumps {
    dump work_ram, video_ram, palette, mixer, eeprom;
    explicit dumps(const std::string &dir)
        : work_ram(dir + "/work_ram.bin"), video_ram(dir + "/video_ram.bin"), palette(dir + "/palette.bin"),
          mixer(dir + "/mixer.bin"), eeprom(dir + "/eeprom.bin") {}
};

// The settings checksum: R = 0xDEBDEB00; each of the 58 bytes from +10 into
// R's low byte, then eight shifts left with 0x10210000 XORed in after a 1
// goes out; eight more shifts; the upper half.
uint16_t settings_checksum(const dump &eeprom) {
    uint32_t r = 0xDEBDEB00;
    const auto shift = [&r] { r = (r & 0x80000000) ? (r << 1) ^ 0x10210000 : r << 1; };
    for (uint32_t n = 10; n < 68; n++) {
        r = (r & ~0xFFu) | eeprom.u8(n);
        for (int k = 0; k < 8; k++) shift();
    }
    for (int k = 0; k < 8; k++) shift();
    return uint16_t(r >> 16);
}

// The walk: service held from just after the entry until after the draw;
// nine service presses (item 10 round to 8), test on the auto-advance item,
// two presses on to item 10, the setting poke, and test held from the exit on.
struct walk {
    uint64_t f = first_game_frame();
    std::map<uint64_t, std::string> edges;  // frame of the vertical blank that sees the press
    uint64_t exit_press = 0;
    std::string script(bool poke) {
        std::string s = "0 dip 1 on\n" + std::to_string(f) + " press test\n";
        s += std::to_string(f + 1) + " hold service\n" + std::to_string(f + 20) + " release service\n";
        uint64_t at = f + 30;
        const auto press = [&](const char *input) {
            s += std::to_string(at) + " press " + input + "\n";
            edges[at] = input;
            at += 8;
        };
        for (int n = 0; n < 9; n++) press("service");
        press("test");
        press("service");
        press("service");
        if (poke) s += std::to_string(at - 2) + " poke 20B315 0\n";  // setting_demo_sound
        exit_press = at + 4;
        s += std::to_string(exit_press) + " hold test\n";
        return s;
    }
};

// The dumps of a frame of the walk; the run ends there unless it is to go on
// into the game's attract mode to the frame limit.
std::string dump_at(const std::string &script_path, uint64_t frame, const std::string &name,
                    bool to_the_end = false) {
    const std::string dir = temp(name);
    mkdir(dir.c_str(), 0755);
    const auto r = run(rom() + " --frames " + std::to_string(to_the_end ? test_mode_boot::WALK_FRAMES : frame + 1) +
                       " --script " + script_path + " --dump-frame " + std::to_string(frame) + " --dump-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return dir;
}

// The text layer of a dump against the renderer's picture of the menu.
void expect_menu(const dumps &d, const walk &w, uint64_t frame) {
    std::string command = std::string(PYTHON) + " " + RENDERER + " " + program_image() + " " + temp("render.bin") +
                          " --frame " + std::to_string(frame) + " --service-at-draw --save-count " +
                          std::to_string(d.work_ram.u32(0xB30A));
    for (const auto &[at, input] : w.edges) command += " --edge " + std::to_string(at) + ":" + input;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string rendered = read_file(temp("render.bin"));
    ASSERT_EQ(rendered.size(), 0xF00u);
    int shown = 0;
    for (uint32_t i = 0; i < 0xF00; i += 2) {
        const unsigned expected = uint8_t(rendered[i]) | uint8_t(rendered[i + 1]) << 8;
        const unsigned got = d.video_ram.u16(0x1F000 + i);
        if (got != expected && shown++ < 10)
            ADD_FAILURE() << "frame " << frame << ", row " << i / 128 << ", column " << i % 128 / 2 << ": cell "
                          << std::hex << got << ", rendered " << expected;
    }
}

TEST(TestModeHeadless, TheMenuWalkedRoundTheToggleAndTheExitWithASave) {
    walk w;
    const std::string text = w.script(true), script = write_script("walk", text);
    // The run leaves test mode, boots again and runs the game's attract
    // mode: the test switch, held from the exit press on, does not enter
    // test mode again (which would run the menu to the frame limit).
    const full_run through = run_through(script, "walk");
    test_mode_boot::attract_runs_on(through);
    ASSERT_GT(through.last_frame, w.exit_press + 1);

    // In the menu: after two moves (item 1, the marker shown), after the
    // toggle (item 8, auto-advance on; the toggle's frame has no blink step,
    // so the marker is still shown) and on item 10 before the exit press
    // (the marker hidden).
    const uint64_t toggled = [&] {
        for (const auto &[at, input] : w.edges)
            if (input == "test") return at;
        return uint64_t(0);
    }();
    const uint64_t frames[3] = {w.f + 45, toggled + 3, w.exit_press - 1};
    const std::string dirs[3] = {dump_at(script, frames[0], "item1"), dump_at(script, frames[1], "toggled"),
                                 dump_at(script, frames[2], "before_exit")};
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(frames[n]);
        const dumps d(dirs[n]);
        EXPECT_EQ(d.work_ram.u8(0xB1D0), 0xFFu);
        expect_menu(d, w, frames[n]);
    }
    const dumps d1(dirs[0]), toggle(dirs[1]), before(dirs[2]);
    EXPECT_EQ(d1.work_ram.u8(0xB1D2), 1u);
    EXPECT_EQ(toggle.work_ram.u8(0xB1D2), 8u);
    EXPECT_EQ(toggle.work_ram.u8(0xB1D1), 1u);  // auto-advance on
    EXPECT_EQ(before.work_ram.u8(0xB1D2), 10u);

    // The palette: 0x0700 through the alternate view everywhere (blue 14: 0x3800
    // in the normal form of the dump) but for the test block and the 32 banks
    // of ramps behind it; every write also went to the entry 0x2000 away
    // while the mixer's register 39 had bits 0x0880 set.
    {
        const std::vector<uint8_t> &program = romset_synth::game_images().program;
        const auto rom16 = [&program](uint32_t a) { return unsigned(program[a] | program[a + 1] << 8); };
        std::vector<unsigned> expected(16384, 0x3800);
        const bool twin = d1.mixer.u16(2 * 39) & 0x0880;
        const auto set = [&](uint32_t entry, unsigned v) {
            expected[entry & 0x3FFF] = v;
            if (twin) expected[(entry ^ 0x2000) & 0x3FFF] = v;
        };
        const uint32_t offset = rom16(0x13B6FE), count = rom16(0x13B700);
        ASSERT_LE(offset + count, 0x8000u);  // the block lies in the normal view
        for (uint32_t k = 0; k < count; k += 2) set((offset + k) / 2, rom16(0x13B702 + k));
        const uint32_t banks = (((0x600000 | offset) + count) & ~0x8000u) + 2 - 0x600000;
        for (uint32_t i = 0; i < 32; i++) {
            const unsigned ramp[4] = {i, i << 5, i << 10, i + (i << 5) + (i << 10)};
            for (uint32_t e = 0; e < 4; e++) set(banks / 2 + 16 * i + e, ramp[e]);
        }
        int shown = 0;
        for (uint32_t n = 0; n < 16384; n++)
            if (d1.palette.u16(2 * n) != expected[n] && shown++ < 10)
                ADD_FAILURE() << "palette entry " << n << ": " << std::hex << d1.palette.u16(2 * n) << ", expected "
                              << expected[n];
        // Characters 1-4 solid in pens 1-4.
        for (uint32_t k = 1; k <= 4; k++)
            for (uint32_t b = 0; b < 32; b++) EXPECT_EQ(d1.video_ram.u8(0x1C000 + 32 * k + b), 0x11u * k);
    }

    // After the exit: the save counted once, a new checksum and backup, the
    // poked setting kept.
    const dumps after(dump_at(script, through.last_frame, "after_exit", true));
    EXPECT_EQ(after.eeprom.bytes.size(), 128u);
    EXPECT_EQ(after.eeprom.u32(10), before.eeprom.u32(10) + 1);
    EXPECT_EQ(after.eeprom.u16(8), settings_checksum(after.eeprom));
    EXPECT_NE(after.eeprom.u16(8), before.eeprom.u16(8));
    EXPECT_EQ(before.eeprom.u8(21), 1u);
    EXPECT_EQ(after.eeprom.u8(21), 0u);
    EXPECT_EQ(after.eeprom.bytes.substr(68), after.eeprom.bytes.substr(8, 60));
    for (uint32_t i = 0; i < 128; i++)
        if (i < 8 || (i >= 14 && i < 68 && i != 21)) {
            EXPECT_EQ(after.eeprom.u8(i), before.eeprom.u8(i)) << i;
        }

    // Without the poke the exit saves nothing.
    const std::string unchanged_text = w.script(false), unchanged = write_script("walk_unchanged", unchanged_text);
    const full_run plain = run_through(unchanged, "walk_unchanged");
    test_mode_boot::attract_runs_on(plain);
    const dumps left(dump_at(unchanged, plain.last_frame, "unchanged_exit", true));
    EXPECT_EQ(left.eeprom.bytes, before.eeprom.bytes);
}

}  // namespace
