// Runs of tundra_headless on the synthetic set for the flow's tests: sets
// with a settings block of their own, input scripts, dumps read by guest
// address, and the notes of the flow build's harness.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/flow.h"
#include "game/flow/tests/harness/harness.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace flow_headless {

using namespace flow;
using program_run::lines;
using program_run::read_file;

inline std::string temp(const std::string &name) { return program_run::temp_path("flow_headless_" + name); }

// The synthetic set with character 1's update routine the harness's fighter.
inline romset_synth::rom_images harness_images() {
    romset_synth::rom_images images = romset_synth::game_images();
    for (uint32_t k = 0; k < 4; k++) {
        const uint8_t byte = uint8_t(harness::HARNESS_FIGHTER >> (8 * k));
        romset_synth::program_store(images, PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE + k, &byte, 1);
    }
    return images;
}

inline const std::vector<uint8_t> &program() {
    static const std::vector<uint8_t> image = harness_images().program;
    return image;
}
inline unsigned rom8(uint32_t a) { return program()[a]; }

// The settings checksum as the game defines it, over the 58 bytes from p.
inline uint16_t settings_checksum(const uint8_t *p) {
    uint32_t r = 0xDEBDEB00;
    const auto step = [&r] { r = (r & 0x80000000) ? (r << 1) ^ 0x10210000 : r << 1; };
    for (int n = 0; n < 58; n++) {
        r = (r & ~0xFFu) | p[n];
        for (int k = 0; k < 8; k++) step();
    }
    for (int k = 0; k < 8; k++) step();
    return uint16_t(r >> 16);
}

// A folder with the harness's synthetic set; with settings, its EEPROM file holds a good settings
// block: the defaults with the given bytes changed (offset, value). With
// program bytes, those program addresses hold those bytes.
inline std::string rom_folder(const std::string &name, const std::map<uint32_t, uint8_t> &settings = {},
                              const std::map<uint32_t, uint8_t> &program_bytes = {}) {
    static std::map<std::string, std::string> made;
    if (made.count(name)) return made[name];
    const std::string dir = temp("rom_" + name);
    mkdir(dir.c_str(), 0755);
    romset_synth::rom_images images = harness_images();
    for (const auto &[address, value] : program_bytes) romset_synth::program_store(images, address, &value, 1);
    if (!settings.empty()) {
        uint8_t block[128] = {};
        for (uint32_t i = 0; i < 68; i++) block[i] = program()[0x1302F0 + i];
        for (const auto &[offset, value] : settings) block[offset] = value;
        const uint16_t sum = settings_checksum(block + 10);
        block[8] = uint8_t(sum);
        block[9] = uint8_t(sum >> 8);
        for (uint32_t i = 0; i < 60; i++) block[68 + i] = block[8 + i];
        images.eeprom.assign(128, 0);
        for (uint32_t k = 0; k < 64; k++) {  // the file's words are big-endian
            images.eeprom[2 * k] = block[2 * k + 1];
            images.eeprom[2 * k + 1] = block[2 * k];
        }
    }
    romset_synth::rom_files files;
    std::string error;
    if (!romset_synth::split_files(images, files, error) || !romset_synth::write_folder(dir, files, error))
        ADD_FAILURE() << error;
    return made[name] = dir;
}

inline std::string script(const std::string &name, const std::string &text) {
    const std::string path = temp(name + ".txt");
    std::ofstream(path) << text;
    return path;
}

// Guest memory of a dump, read by guest address.
struct dump {
    std::string bytes;
    uint32_t base;
    unsigned u8(uint32_t a) const { return a - base < bytes.size() ? uint8_t(bytes[a - base]) : 0xFFFF; }
    unsigned u16(uint32_t a) const { return u8(a) | u8(a + 1) << 8; }
    uint32_t u32(uint32_t a) const { return u16(a) | uint32_t(u16(a + 2)) << 16; }
    int s16(uint32_t a) const { return int16_t(u16(a)); }
};

struct run_output {
    int status;
    std::vector<std::string> err, hashes;
    dump work{"", 0x200000}, video{"", 0x300000}, sprites{"", 0x400000}, shared{"", 0x700000};
};

inline run_output run(const std::string &program, const std::string &name, const std::string &args, long dump_frame = -1) {
    const std::string dumps = temp(name + "_dumps"), hashes = temp(name + "_hashes");
    mkdir(dumps.c_str(), 0755);
    std::string command = program + " " + args + " --hashes " + hashes;
    if (dump_frame >= 0) command += " --dump-frame " + std::to_string(dump_frame) + " --dump-dir " + dumps;
    const program_run::result r = program_run::run(command, temp(name + "_stdout"), temp(name + "_stderr"));
    run_output out{r.status, lines(r.err), lines(read_file(hashes))};
    if (dump_frame >= 0) {
        out.work.bytes = read_file(dumps + "/work_ram.bin");
        out.video.bytes = read_file(dumps + "/video_ram.bin");
        out.sprites.bytes = read_file(dumps + "/sprite_ram.bin");
        out.shared.bytes = read_file(dumps + "/shared_ram.bin");
    }
    return out;
}

inline std::string last_line(const run_output &r) { return r.err.empty() ? "" : r.err.back(); }

// ---- the product

// ---- the flow build's notes

// The harness's notes: event, value, guest frame.
struct note {
    std::string event;
    uint32_t value;
    unsigned long frame, board_frame;
};
inline std::vector<note> notes(const run_output &r) {
    std::vector<note> found;
    for (const std::string &l : r.err) {
        if (l.rfind("[flow] ", 0) != 0) continue;
        const size_t at = l.rfind(" at frame ");
        const std::string head = l.substr(7, at - 7);
        const size_t space = head.rfind(' ');
        note n{head.substr(0, space), uint32_t(std::stoul(head.substr(space + 1), nullptr, 16)), 0, 0};
        std::istringstream(l.substr(at + 10)) >> n.frame >> n.board_frame;
        found.push_back(n);
    }
    return found;
}
inline std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", v);
    return text;
}
// The notes as "EVENT VALUE", the value in hexadecimal as noted.
inline std::vector<std::string> events(const std::vector<note> &ns) {
    std::vector<std::string> v;
    for (const note &n : ns) v.push_back(n.event + " " + hex(n.value));
    return v;
}

}  // namespace flow_headless
