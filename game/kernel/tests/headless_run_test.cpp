// tundra_headless on the synthetic set, booting through program_run into the
// kernel: the product runs the attract cycle to its frame limit; the
// kernel's build, the program without the game flow and with a stand-in of
// the game flow routine that does nothing, runs its frames.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using program_run::lines;
using program_run::read_file;
using run_result = program_run::result;

std::string temp(const std::string &name) { return program_run::temp_path("kernel_headless_" + name); }

run_result run(const std::string &program, const std::string &args) {
    return program_run::run(program + " " + args, temp("stdout"), temp("stderr"));
}

// The synthetic set with the game's data, written once as a folder.
const std::string &rom_folder() {
    static const std::string folder = [] {
        const std::string dir = temp("rom");
        mkdir(dir.c_str(), 0755);
        romset_synth::rom_files files;
        std::string error;
        if (!romset_synth::split_files(romset_synth::game_images(), files, error) ||
            !romset_synth::write_folder(dir, files, error))
            ADD_FAILURE() << error;
        return dir;
    }();
    return folder;
}

std::string rom() { return "--rom " + rom_folder(); }

// The same set without its default EEPROM image: the chip starts blank.
const std::string &blank_eeprom_folder() {
    static const std::string folder = [] {
        const std::string dir = temp("rom_blank_eeprom");
        mkdir(dir.c_str(), 0755);
        romset_synth::rom_images images = romset_synth::game_images();
        images.eeprom.clear();
        romset_synth::rom_files files;
        std::string error;
        if (!romset_synth::split_files(images, files, error) || !romset_synth::write_folder(dir, files, error))
            ADD_FAILURE() << error;
        return dir;
    }();
    return folder;
}

// Bytes of a dump file, read as the guest's little-endian values.
struct dump {
    std::string bytes;
    explicit dump(const std::string &path) : bytes(read_file(path)) {}
    unsigned u8(uint32_t offset) const { return offset < bytes.size() ? uint8_t(bytes[offset]) : 0xFFFF; }
    unsigned u16(uint32_t offset) const { return u8(offset) | u8(offset + 1) << 8; }
};

std::string script(const std::string &name, const std::string &text) {
    const std::string path = temp(name);
    std::ofstream(path) << text;
    return path;
}

// A statistics line's value, e.g. "interrupts taken:  12".
std::string statistic(const std::string &out, const std::string &name) {
    for (const std::string &l : lines(out))
        if (l.rfind(name, 0) == 0) return l.substr(l.find_first_not_of(' ', name.size()));
    return "";
}

TEST(KernelHeadless, ProductRunsTheAttractCycleTheSameTwice) {
    // 6000 frames take the attract cycle through its text screen, both
    // attract scenes and both demos, the stage-20 demo's fighters hitting and
    // knocking down its wave's enemies: no routine still pending is reached.
    std::string hashes[2], out[2];
    for (int n = 0; n < 2; n++) {
        const std::string file = temp("product_hashes" + std::to_string(n));
        const run_result r = run(HEADLESS_PROGRAM, rom() + " --frames 6000 --hashes " + file);
        EXPECT_EQ(r.status, 0) << (lines(r.err).empty() ? "" : lines(r.err).back());
        const std::vector<std::string> err = lines(r.err);
        ASSERT_FALSE(err.empty());
        // The boot data's 16 writes to unmapped 0xE00000 are logged first.
        EXPECT_EQ(err[0].rfind("[mox] unmapped write E00000", 0), 0u) << err[0];
        for (const std::string &l : err) EXPECT_EQ(l.rfind("No translated code starts at ", 0), std::string::npos) << l;
        hashes[n] = read_file(file);
        out[n] = r.out;
    }
    EXPECT_EQ(lines(hashes[0]).size(), 6000u);
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(statistic(out[0], "frames:"), "5999");
    // No sprite list ran away: only the boot data's writes are unmapped.
    EXPECT_EQ(statistic(out[0], "unmapped writes:"), "16");
}

TEST(KernelHeadless, KernelBuildRunsItsFramesTheSameTwice) {
    std::string hashes[2], out[2];
    const std::string dumps = temp("dumps");
    mkdir(dumps.c_str(), 0755);
    for (int n = 0; n < 2; n++) {
        const std::string file = temp("kernel_hashes" + std::to_string(n));
        const run_result r =
            run(KERNEL_PROGRAM, rom() + " --frames 30 --hashes " + file + " --dump-frame 29 --dump-dir " + dumps);
        EXPECT_EQ(r.status, 0) << r.err;
        hashes[n] = read_file(file);
        out[n] = r.out;
    }
    EXPECT_EQ(lines(hashes[0]).size(), 30u);
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(statistic(out[0], "frames:"), "29");  // the run ends in frame 29's sprite step
    // From board frame 15 on (the boot, with the display set-up, takes
    // frames 0-14), every frame's two frame interrupts, timer 1 every 0.25 s
    // from the boot on, and timer 0 from its first expiry at the boot
    // table's count on.
    const int interrupts = std::stoi(statistic(out[0], "interrupts taken:"));
    EXPECT_GE(interrupts, 2 * 15 - 1);
    const std::string ram = read_file(dumps + "/work_ram.bin");
    ASSERT_EQ(ram.size(), 0x10000u);
    const auto byte = [&ram](uint32_t address) { return unsigned(uint8_t(ram[address - 0x200000])); };
    // The vertical-blank counter: one per blank since the boot, frames 15-29.
    EXPECT_EQ(byte(0x20AC20) | byte(0x20AC21) << 8, 15u);
    EXPECT_EQ(byte(0x20AC03), 1u);  // attract mode
    const std::string shared = read_file(dumps + "/shared_ram.bin");
    ASSERT_EQ(shared.size(), 0x2000u);
    EXPECT_EQ(uint8_t(shared[0x1F28]), 59u);  // the bookkeeping defaults of the set
}

TEST(KernelHeadless, GuestFramesFollowTheBoardFrames) {
    for (const int frame : {20, 35}) {
        SCOPED_TRACE(frame);
        const std::string s = script("poke" + std::to_string(frame), std::to_string(frame) + " poke 20A800 1\n");
        const run_result r = run(KERNEL_PROGRAM, rom() + " --frames 60 --script " + s);
        EXPECT_EQ(r.status, 3);
        const std::vector<std::string> err = lines(r.err);
        ASSERT_FALSE(err.empty());
        // The main loop's first frame wait ends at the blank of board frame
        // 16; the first blank taken, frame 15's, comes before the first
        // frame is ready.
        EXPECT_EQ(err.back(), "No translated code starts at 0A0000 (frame " + std::to_string(frame - 15) + ")");
    }
}

TEST(KernelHeadless, ACoinBuysACreditAndStartIsSeen) {
    // Coin 1 pressed for 4 frames from frame 20 (counted when it is let go),
    // start 1 held from frame 30; the dump is taken while start is down.
    const std::string s = script("coin", "20 press coin1\n30 press start1\n");
    const std::string dumps = temp("coin_dumps");
    mkdir(dumps.c_str(), 0755);
    const run_result r =
        run(KERNEL_PROGRAM, rom() + " --frames 40 --script " + s + " --dump-frame 32 --dump-dir " + dumps);
    ASSERT_EQ(r.status, 0) << r.err;
    const dump ram(dumps + "/work_ram.bin"), shared(dumps + "/shared_ram.bin");
    // The default settings: one coin block, 1 unit a coin, 1 unit a credit.
    EXPECT_EQ(ram.u8(0xAC81), 1u);      // coin block 0: one credit
    EXPECT_EQ(ram.u8(0xAC80), 0u);      // no units left over
    EXPECT_EQ(ram.u8(0xAC83), 1u);      // marked for the credit prompt
    EXPECT_EQ(ram.u8(0xAC40), 0x10u);   // system switches: start 1 down
    EXPECT_EQ(ram.u8(0xAC76), 0u);      // the coin sound went out
    // Bookkeeping: one credit bought, one coin 1 input, the credit kept.
    EXPECT_EQ(shared.u16(0x1F02), 1u);
    EXPECT_EQ(shared.u16(0x1F06), 1u);
    EXPECT_EQ(shared.u16(0x1F74), 0x0100u);
    EXPECT_EQ(shared.u16(0x1F7E), 1u);  // and its mirror
}

TEST(KernelHeadless, BlankEepromGetsTheDefaultSettingsBlock) {
    const std::string dumps = temp("eeprom_dumps");
    mkdir(dumps.c_str(), 0755);
    const run_result r = run(KERNEL_PROGRAM, "--rom " + blank_eeprom_folder() +
                                                 " --frames 20 --dump-frame 19 --dump-dir " + dumps);
    ASSERT_EQ(r.status, 0) << r.err;
    const dump eeprom(dumps + "/eeprom.bin");
    ASSERT_EQ(eeprom.bytes.size(), 128u);
    const std::vector<uint8_t> program = romset_synth::game_images().program;
    const auto defaults = [&program](uint32_t offset) { return unsigned(program[0x1302F0 + offset]); };
    EXPECT_EQ(eeprom.bytes.substr(0, 4), "MOXA");
    EXPECT_EQ(eeprom.u16(4), 0x0102u);              // the set's ROM identification
    EXPECT_EQ(eeprom.u16(10), 5u);                 // the defaults' save count, not counted up
    for (uint32_t i = 14; i < 68; i++) EXPECT_EQ(eeprom.u8(i), defaults(i)) << i;
    EXPECT_EQ(eeprom.bytes.substr(68, 60), eeprom.bytes.substr(8, 60));  // the backup
    EXPECT_NE(eeprom.u16(8), defaults(8) | defaults(9) << 8);            // a checksum was made
    // The guest's copy of the block is the same.
    const dump ram(dumps + "/work_ram.bin");
    for (uint32_t i = 0; i < 128; i++) EXPECT_EQ(ram.u8(0xB300 + i), eeprom.u8(i)) << i;
}

}  // namespace
