// tundra_headless run as a program: its command line, exit statuses, hash
// lines, dumps, picture and statistics. The runs use the probe build, whose
// guest program is a small test routine, on a synthetic ROM set.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "front/headless/tests/probe_set.h"
#include "front/headless/tests/work_folder.h"
#include "tools/program_run/program_run.h"

namespace {

using program_run::lines;
using program_run::read_file;
using run_result = program_run::result;

std::string temp(const std::string &name) { return headless_tests::work_path(name); }

// Runs a program with the arguments (already shell-quoted where needed).
run_result run(const std::string &program, const std::string &args) {
    return program_run::run(program + " " + args, temp("stdout"), temp("stderr"));
}

run_result probe(const std::string &args) { return run(PROBE_PROGRAM, args); }

std::string python(const std::string &args) {
    const std::string out = temp("python");
    std::system(("python3 " + std::string(HASH_CHECK) + " " + args + " >" + out).c_str());
    return read_file(out);
}

std::string write_script(const std::string &text) {
    static int n = 0;
    const std::string path = temp("script" + std::to_string(n++) + ".txt");
    std::ofstream(path) << text;
    return path;
}

// The synthetic set, written once: pattern files with the probe's vector table.
romset_synth::rom_files &set_files() {
    static romset_synth::rom_files files;
    return files;
}

const std::string &rom_folder() {
    static const std::string folder = [] {
        const std::string dir = temp("rom");
        mkdir(dir.c_str(), 0755);
        std::string error;
        if (!write_probe_set(dir, set_files(), error))
            ADD_FAILURE() << error;
        return dir;
    }();
    return folder;
}

std::string rom() { return "--rom " + rom_folder(); }

const char USAGE[] =
    "Usage: tundra_headless [--rom FILE_OR_FOLDER] [--frames N] [--script FILE] [--hashes FILE] "
    "[--video-hashes FILE] [--dump-frame N --dump-dir DIR]\n";

// Command lines and scripts refused before the run: one message each, exit
// status 1, nothing on standard output.
TEST(Headless, RefusedBeforeTheRun) {
    ASSERT_EQ(sizeof USAGE - 1, 145u);
    const std::string dir = temp("refused");
    mkdir(dir.c_str(), 0755);
    const std::string fifo = dir + "/fifo", big = dir + "/big.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(big).close();
    ASSERT_EQ(truncate(big.c_str(), (16 << 20) + 1), 0);
    const std::string end5 = write_script("5 end\n");
    const std::string usage = USAGE;
    const struct {
        std::string args, err;
    } cases[] = {
        {"--fast", usage},
        {"--rom", usage},
        {"--aim1 5", usage},
        {"--aim2 1 x", usage},
        {"--frames abc", usage},
        {"--frames 10x", usage},
        {"--frames", usage},
        {"--dump-frame 1y", usage},
        {"--video-dump ''", usage},
        // Numbers out of their range, never wrapped.
        {"--frames 18446744073709551616", usage},
        {"--frames 18446744073709551617", usage},
        {"--frames 99999999999999999999", usage},
        {"--frames -1", usage},
        {"--frames +5", usage},
        {"--video-dump -5 --video-file " + dir + "/p.bmp", usage},
        {"--dump-frame 18446744073709551616 --dump-dir " + dir, usage},
        {"--aim1 300 7", usage},
        {"--aim1 30 -7", usage},
        {"--aim2 256 0", usage},
        {"--aim2 -1 -1", usage},
        // Outputs that could never come.
        {"--dump-frame 3", "--dump-frame needs --dump-dir\n"},
        {"--dump-dir " + dir, "--dump-dir needs --dump-frame\n"},
        {"--video-dump 3", "--video-dump needs --video-file\n"},
        {"--video-file " + dir + "/p.bmp", "--video-file needs --video-dump\n"},
        {"--dump-frame 600 --dump-dir " + dir, "--dump-frame 600 is past the last frame (599)\n"},
        {"--frames 10 --video-dump 10 --video-file p.bmp", "--video-dump 10 is past the last frame (9)\n"},
        {"--script " + end5 + " --dump-frame 6 --dump-dir " + dir, "--dump-frame 6 is past the last frame (5)\n"},
        // Scripts that are no scripts.
        {"--script " + dir, dir + ": not a regular file\n"},
        {"--script " + fifo, fifo + ": not a regular file\n"},
        {"--script /dev/zero", "/dev/zero: not a regular file\n"},
        {"--script " + big, big + ": too big for a script (over 16 MB)\n"},
        {"--script " + dir + "/none.txt", dir + "/none.txt: cannot be read\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        const run_result r = probe(rom() + " " + c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // What is in range runs.
    const run_result r = probe(rom() + " --frames 2 --aim1 255 0 --aim2 0 255 --dump-frame 1 --dump-dir " + dir +
                               " --video-dump 1 --video-file " + dir + "/p.bmp");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Headless, StartUpFailures) {
    run_result r = probe("--rom /nonexistent/rom");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "/nonexistent/rom: does not exist\n");

    const std::string script = write_script("10 jump\n");
    r = probe(rom() + " --script " + script);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, script + ":1: unknown action 'jump'\n");

    // A hash file that cannot be created stops the run before it starts.
    for (const char *option : {"--hashes", "--video-hashes", "--sound-hashes"}) {
        r = probe(rom() + " " + option + " /nonexistent/dir/h.txt");
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err, "/nonexistent/dir/h.txt: cannot write\n") << option;
        EXPECT_EQ(r.out, "");
    }
}

TEST(Headless, HashLinesAndStatistics) {
    const std::string h = temp("h1.txt"), v = temp("v1.txt");
    const run_result r = probe(rom() + " --frames 5 --hashes " + h + " --video-hashes " + v);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto state = lines(read_file(h)), video = lines(read_file(v));
    ASSERT_EQ(state.size(), 5u);
    ASSERT_EQ(video.size(), 5u);
    for (int f = 0; f < 5; f++) {
        EXPECT_EQ(state[f].substr(0, 2), std::to_string(f) + " ");
        EXPECT_EQ(state[f].size(), 2u + 16);
        EXPECT_EQ(video[f].size(), 2u + 16);
    }
    const auto stats = lines(r.out);
    ASSERT_EQ(stats.size(), 7u) << r.out;
    EXPECT_EQ(stats[0], "frames:            4");
    EXPECT_EQ(stats[1], "interrupts taken:  5");
    EXPECT_EQ(stats[2], "sprite lists:      5");
    EXPECT_EQ(stats[3], "unmapped reads:    0");
    EXPECT_EQ(stats[4], "unmapped writes:   0");
    EXPECT_EQ(stats[5].substr(0, 19), "final PC:          ");
    EXPECT_EQ(stats[6], "final SP:          0020FF00");

    // The same run twice gives the same lines.
    const std::string h2 = temp("h2.txt");
    ASSERT_EQ(probe(rom() + " --frames 5 --hashes " + h2).status, 0);
    EXPECT_EQ(read_file(h2), read_file(h));
}

TEST(Headless, SoundHashLines) {
    // Sound code 0x81 (a music track of the synthetic sound ROM) from frame 3.
    const std::string music = write_script("3 poke 700000 81\n");
    const std::string quiet = temp("s_quiet.txt"), first = temp("s_music1.txt"), second = temp("s_music2.txt");
    ASSERT_EQ(probe(rom() + " --frames 12 --sound-hashes " + quiet).status, 0);
    ASSERT_EQ(probe(rom() + " --frames 12 --script " + music + " --sound-hashes " + first).status, 0);
    ASSERT_EQ(probe(rom() + " --frames 12 --script " + music + " --sound-hashes " + second).status, 0);
    const auto q = lines(read_file(quiet)), m = lines(read_file(first));
    ASSERT_EQ(q.size(), 12u);
    ASSERT_EQ(m.size(), 12u);
    EXPECT_EQ(read_file(first), read_file(second));
    for (int f = 0; f < 12; f++) {
        EXPECT_EQ(m[f].size(), std::to_string(f).size() + 34) << m[f];
        EXPECT_EQ(m[f].substr(0, std::to_string(f).size() + 1), std::to_string(f) + " ");
    }
    // The same frames until the code arrives; the music changes what follows.
    for (int f = 0; f < 3; f++) EXPECT_EQ(m[f], q[f]) << f;
    EXPECT_NE(m[11], q[11]);
}

TEST(Headless, ScriptEndAgainstTheCommandLine) {
    const std::string script = write_script("3 press coin1\n+6 end\n20 end\n");
    const std::string h = temp("h3.txt");
    run_result r = probe(rom() + " --script " + script + " --hashes " + h);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(read_file(h)).size(), 10u);
    EXPECT_EQ(lines(r.out)[0], "frames:            9");
    r = probe(rom() + " --script " + script + " --frames 3 --hashes " + h);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(lines(read_file(h)).size(), 3u);
}

TEST(Headless, DumpsAndPictureMatchTheirHashLines) {
    const std::string dir = temp("dumps");
    mkdir(dir.c_str(), 0755);
    const std::string h = temp("h4.txt"), v = temp("v4.txt"), pic = temp("pic.bmp");
    const std::string script = write_script("1 poke 200200 5A\n2 poke 0x20ff80 7\n");
    const run_result r = probe(rom() + " --frames 4 --script " + script + " --hashes " + h + " --video-hashes " + v +
                               " --dump-frame 2 --dump-dir " + dir + " --video-dump 2 --video-file " + pic);
    ASSERT_EQ(r.status, 0) << r.err;
    const struct {
        const char *name;
        size_t size;
    } dumps[] = {{"work_ram.bin", 65536}, {"video_ram.bin", 131072}, {"sprite_ram.bin", 131072},
                 {"palette.bin", 32768},  {"mixer.bin", 128},        {"shared_ram.bin", 8192},
                 {"eeprom.bin", 128}};
    for (const auto &d : dumps) EXPECT_EQ(read_file(dir + "/" + d.name).size(), d.size) << d.name;
    const std::string ram = read_file(dir + "/work_ram.bin");
    EXPECT_EQ(uint8_t(ram[0x200]), 0x5A);
    EXPECT_EQ(uint8_t(ram[0xFF80]), 7);  // in the unhashed top of work RAM
    // The set's default EEPROM image (big-endian words in its file), in host order.
    const std::vector<uint8_t> eeprom = romset_synth::assemble_images(set_files()).eeprom;
    const std::string dumped = read_file(dir + "/eeprom.bin");
    for (size_t i = 0; i < 128; i++) EXPECT_EQ(uint8_t(dumped[i]), eeprom[i ^ 1]) << i;

    EXPECT_EQ(lines(read_file(h))[2], "2 " + python("state " + dir).substr(0, 16));
    // The picture is 416 wide at power-on.
    EXPECT_EQ(read_file(pic).size(), 279606u);
    EXPECT_EQ(lines(read_file(v))[2], "2 " + python("bmp " + pic).substr(0, 16));

    // With bit 15 of the video control register clear the picture is 320 wide.
    const std::string narrow = write_script("0 poke 31FF01 00\n");
    const std::string pic320 = temp("pic320.bmp"), v320 = temp("v320.txt");
    ASSERT_EQ(probe(rom() + " --frames 3 --script " + narrow + " --video-hashes " + v320 +
                    " --video-dump 2 --video-file " + pic320).status, 0);
    EXPECT_EQ(read_file(pic320).size(), 215094u);
    EXPECT_EQ(lines(read_file(v320))[2], "2 " + python("bmp " + pic320).substr(0, 16));
}

// The program draws only the pictures that are hashed or written out and
// makes sound samples only when they are hashed; every file it writes is the
// same as in a run that asks for everything, byte for byte.
TEST(Headless, WorkNobodyAskedForIsLeftOutWithTheSameFiles) {
    const std::string files[] = {"work_ram.bin", "video_ram.bin", "sprite_ram.bin", "palette.bin",
                                 "mixer.bin",    "shared_ram.bin", "eeprom.bin"};
    const std::string all = temp("all"), some = temp("some");
    mkdir(all.c_str(), 0755);
    mkdir(some.c_str(), 0755);
    const std::string base = rom() + " --frames 12";
    const run_result full = run(DRAWN_PROGRAM, base + " --hashes " + all + "/h --video-hashes " + all +
                                                   "/v --sound-hashes " + all + "/s --dump-frame 9 --dump-dir " +
                                                   all + " --video-dump 7 --video-file " + all + "/p.bmp");
    ASSERT_EQ(full.status, 0) << full.err;
    const std::vector<std::string> pictures = lines(read_file(all + "/v"));
    ASSERT_EQ(pictures.size(), 12u);
    EXPECT_NE(pictures[10].substr(3), pictures[11].substr(3));  // the pictures move
    EXPECT_EQ(pictures[7], "7 " + python("bmp " + all + "/p.bmp").substr(0, 16));
    const std::string parts[] = {" --hashes " + some + "/h", " --video-hashes " + some + "/v",
                                 " --sound-hashes " + some + "/s",
                                 " --dump-frame 9 --dump-dir " + some + " --video-dump 7 --video-file " + some +
                                     "/p.bmp"};
    for (const std::string &part : parts) {
        SCOPED_TRACE(part);
        const run_result r = run(DRAWN_PROGRAM, base + part);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, full.out);
    }
    for (const std::string &name : {std::string("h"), std::string("v"), std::string("s"), std::string("p.bmp")}) {
        EXPECT_FALSE(read_file(all + "/" + name).empty()) << name;
        EXPECT_TRUE(read_file(some + "/" + name) == read_file(all + "/" + name)) << name;
    }
    for (const std::string &name : files) EXPECT_TRUE(read_file(some + "/" + name) == read_file(all + "/" + name)) << name;
}

TEST(Headless, UnwritableDumpsAreReportedAndTheRunGoesOn) {
    const run_result r = probe(rom() + " --frames 2 --dump-frame 1 --dump-dir /nonexistent/d"
                                       " --video-dump 1 --video-file /nonexistent/p.bmp");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.out).size(), 7u) << "the statistics";
    const auto err = lines(r.err);
    ASSERT_EQ(err.size(), 8u) << r.err;
    EXPECT_EQ(err[0], "/nonexistent/d/work_ram.bin: cannot write");
    EXPECT_EQ(err[6], "/nonexistent/d/eeprom.bin: cannot write");
    EXPECT_EQ(err[7], "/nonexistent/p.bmp: cannot write");
    // A path that does not fit is refused, never cut to another path.
    const std::string long_dir = "/" + std::string(1100, 'd');
    const run_result l = probe(rom() + " --frames 2 --dump-frame 1 --dump-dir " + long_dir);
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(lines(l.err).size(), 7u);
    EXPECT_EQ(lines(l.err)[0], long_dir + "/work_ram.bin: cannot write");
}

// Every output on a full disk (/dev/full, through links that name each one)
// is reported once with its path; the run goes on, the other files are
// written, and the exit status is 1. The hash files of 250 frames fill
// stdio's buffer, so their writes fail during the run; the two-frame run
// fails only when the files are closed.
TEST(Headless, OutputsOnAFullDisk) {
    const std::string dir = temp("full");
    mkdir(dir.c_str(), 0755);
    mkdir((dir + "/d").c_str(), 0755);
    for (const char *name : {"h", "v", "s", "pic.bmp", "d/eeprom.bin"}) {
        ASSERT_EQ(symlink("/dev/full", (dir + "/" + name).c_str()), 0);
    }
    const std::string outputs = " --hashes " + dir + "/h --video-hashes " + dir + "/v --sound-hashes " + dir +
                                "/s --dump-frame 1 --dump-dir " + dir + "/d --video-dump 1 --video-file " + dir +
                                "/pic.bmp";
    for (const char *frames : {"2", "250"}) {
        SCOPED_TRACE(frames);
        const run_result r = probe(rom() + " --frames " + std::string(frames) + outputs);
        EXPECT_EQ(r.status, 1);
        std::vector<std::string> err = lines(r.err);
        std::sort(err.begin(), err.end());
        const std::vector<std::string> expected = {dir + "/d/eeprom.bin: cannot write", dir + "/h: cannot write",
                                                   dir + "/pic.bmp: cannot write", dir + "/s: cannot write",
                                                   dir + "/v: cannot write"};
        EXPECT_EQ(err, expected) << r.err;
        EXPECT_EQ(lines(r.out).size(), 7u) << "the statistics";
        EXPECT_EQ(read_file(dir + "/d/work_ram.bin").size(), 65536u);
    }
    // The statistics too.
    const run_result r = program_run::run("{ " + std::string(PROBE_PROGRAM) + " " + rom() + " --frames 2 >/dev/full; }",
                                          temp("stdout"), temp("stderr"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "standard output: cannot write\n");
}

TEST(Headless, FatalEndKeepsTheLinesWritten) {
    const std::string script = write_script("3 poke 200100 1\n");
    const std::string h = temp("h5.txt");
    const run_result r = probe(rom() + " --frames 10 --script " + script + " --hashes " + h);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "No translated code starts at 123456 (frame 3)\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(read_file(h)).size(), 3u);
}

TEST(Headless, ProductRunsTheGeneratedTable) {
    // The product build links the translated program's own table.
    const run_result r = run(HEADLESS_PROGRAM, rom() + " --frames 1");
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.err;
}

}  // namespace
