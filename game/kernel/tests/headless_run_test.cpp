// tundra_headless on the synthetic set, booting through program_run into the
// kernel: the product runs until the first routine still pending; the
// kernel's build with stand-ins for the other subsystems runs its frames.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/romset_synth/romset_synth.h"

namespace {

struct run_result {
    int status = -1;
    std::string out, err;
};

std::string read_file(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> v;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) v.push_back(l);
    return v;
}

std::string temp(const std::string &name) { return ::testing::TempDir() + "/kernel_headless_" + name; }

run_result run(const std::string &program, const std::string &args) {
    const std::string out = temp("stdout"), err = temp("stderr");
    const int raw = std::system((program + " " + args + " >" + out + " 2>" + err).c_str());
    run_result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    return r;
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

TEST(KernelHeadless, ProductRunsUntilTheFirstPendingRoutine) {
    std::string hashes[2];
    for (int n = 0; n < 2; n++) {
        const std::string file = temp("product_hashes" + std::to_string(n));
        const run_result r = run(HEADLESS_PROGRAM, rom() + " --frames 50 --hashes " + file);
        EXPECT_EQ(r.status, 3);
        const std::vector<std::string> err = lines(r.err);
        ASSERT_FALSE(err.empty());
        // The system init calls the settings load, still pending; the guest
        // has counted no frame yet.
        EXPECT_EQ(err.back(), "No translated code starts at 130070 (frame 0)");
        // The boot data's 16 writes to unmapped 0xE00000, logged.
        EXPECT_EQ(err.size(), 17u);
        EXPECT_EQ(err[0].rfind("[mox] unmapped write", 0), 0u) << err[0];
        hashes[n] = read_file(file);
    }
    // Board frames 0-3 went by during the reset delay and the system init.
    EXPECT_EQ(lines(hashes[0]).size(), 4u);
    EXPECT_EQ(hashes[0], hashes[1]);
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
    // From board frame 4 on (the boot takes frames 0-3), every frame's two
    // frame interrupts, timer 1 every 0.25 s from the boot on, and timer 0
    // from its first expiry at the boot table's count on.
    const int interrupts = std::stoi(statistic(out[0], "interrupts taken:"));
    EXPECT_GE(interrupts, 2 * 26);
    const std::string ram = read_file(dumps + "/work_ram.bin");
    ASSERT_EQ(ram.size(), 0x10000u);
    const auto byte = [&ram](uint32_t address) { return unsigned(uint8_t(ram[address - 0x200000])); };
    // The vertical-blank counter: one per blank since the boot, frames 4-29.
    EXPECT_EQ(byte(0x20AC20) | byte(0x20AC21) << 8, 26u);
    EXPECT_EQ(byte(0x20AC03), 1u);  // attract mode
    const std::string shared = read_file(dumps + "/shared_ram.bin");
    ASSERT_EQ(shared.size(), 0x2000u);
    EXPECT_EQ(uint8_t(shared[0x1F28]), 59u);  // the bookkeeping defaults of the set
}

TEST(KernelHeadless, GuestFramesFollowTheBoardFrames) {
    for (const int frame : {10, 25}) {
        SCOPED_TRACE(frame);
        const std::string s = script("poke" + std::to_string(frame), std::to_string(frame) + " poke 20A800 1\n");
        const run_result r = run(KERNEL_PROGRAM, rom() + " --frames 40 --script " + s);
        EXPECT_EQ(r.status, 3);
        const std::vector<std::string> err = lines(r.err);
        ASSERT_FALSE(err.empty());
        // The main loop's first frame wait ends at the blank of board frame 4.
        EXPECT_EQ(err.back(), "No translated code starts at 0A0000 (frame " + std::to_string(frame - 3) + ")");
    }
}

}  // namespace
