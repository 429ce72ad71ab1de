// A board with a synthetic sound ROM (one of the assembled test programs at
// 0x0000) and the player's sound board attached, as the player sets it up.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "sound/player/moxsound.h"
#include "sound/player/moxsound_state.h"

namespace sb_test {

inline std::vector<uint8_t> &program_image() {
    static std::vector<uint8_t> image(0x200000, 0);
    return image;
}

inline std::vector<uint8_t> &sound_rom() {
    static std::vector<uint8_t> rom(0x400000, 0);
    return rom;
}

// Reads z80_programs/<name>.bin into the sound ROM at 0; false when missing.
inline bool load_program(const char *name) {
    std::vector<uint8_t> &rom = sound_rom();
    std::fill(rom.begin(), rom.end(), 0);
    const std::string path = std::string(DHM_BINARY_DIR) + "/z80_programs/" + name + ".bin";
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t n = std::fread(rom.data(), 1, 0xA000, f);
    std::fclose(f);
    return n > 0;
}

// One write-log line taken apart.
struct logged {
    unsigned long long time;
    std::string chip;
    unsigned where, value;
};

inline std::vector<logged> parse_log(const std::string &text) {
    std::vector<logged> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        char chip[16] = {};
        logged l{};
        if (std::sscanf(text.substr(at, end - at).c_str(), "%llu %15s %x %x", &l.time, chip, &l.where,
                        &l.value) == 4) {
            l.chip = chip;
            out.push_back(l);
        }
        at = end + 1;
    }
    return out;
}

class SoundBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing of an earlier test's board, hooks or model survives.
        std::memset(&mox_board, 0, sizeof mox_board);
        mox_board.sound_rom = sound_rom().data();
        mox_init(program_image().data());
        drav::g_model = {};
        drav_log_writes(nullptr);
        drav_attach();
    }

    void TearDown() override {
        drav_log_writes(nullptr);
        if (log_file) std::fclose(log_file);
    }

    // The sound CPU's reset line through main I/O register 14, bit 2.
    static void release() { mox_io_write(0x1C, 0x04); }
    static void hold() { mox_io_write(0x1C, 0x00); }

    // Moves the board clock to t in steps, as the main CPU does.
    static void run_to(uint64_t t, uint64_t step) {
        while (mox_board.clock < t) mox_advance_to(std::min(t, mox_board.clock + step));
    }

    void start_log() {
        log_file = std::tmpfile();
        ASSERT_NE(log_file, nullptr);
        drav_log_writes(log_file);
    }

    std::string log_text() {
        std::fflush(log_file);
        std::rewind(log_file);
        std::string text;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, log_file)) > 0) text.append(buffer, n);
        std::fseek(log_file, 0, SEEK_END);
        return text;
    }

    static uint16_t shared16(unsigned offset) {
        return uint16_t(mox_board.shared_ram[offset] | (mox_board.shared_ram[offset + 1] << 8));
    }

    FILE *log_file = nullptr;
};

}  // namespace sb_test
