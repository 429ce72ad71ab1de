// Shared set-up of the headless sound board tests: the board powered on with
// the synthetic sound ROM, the sound board attached as tundra_headless
// attaches it, and a recorder of every chip access stamped with the sound
// time at which the chips take it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "sound/headless/sound_chips.h"
#include "sound/headless/sound_cpu.h"
#include "sound/headless/sound_program.h"
#include "tools/sound_rom_synth/sound_rom_synth.h"

namespace sound_test {

// One access of the sound program to a chip: 'F' an FM port write (chip,
// port), 'P' a PCM register write, 'M' a PCM wave-window write.
struct chip_write {
    uint64_t time;
    char kind;
    int chip;
    int where;
    int value;
    bool operator==(const chip_write &) const = default;
};

inline std::vector<chip_write> &writes() {
    static std::vector<chip_write> w;
    return w;
}

inline std::vector<std::string> &log_lines() {
    static std::vector<std::string> l;
    return l;
}

struct saved_hooks {
    void (*fm_write)(int, int, uint8_t);
    void (*pcm_write)(int, uint8_t);
    void (*pcm_memory_write)(uint16_t, uint8_t);
};

inline saved_hooks &saved() {
    static saved_hooks s;
    return s;
}

inline void install_recorder() {
    saved() = {mox_board.hooks.hook_fm_write, mox_board.hooks.hook_pcm_write, mox_board.hooks.hook_pcm_memory_write};
    mox_board.hooks.hook_fm_write = [](int chip, int port, uint8_t value) {
        writes().push_back({mox_board.sound_now, 'F', chip, port, value});
        saved().fm_write(chip, port, value);
    };
    mox_board.hooks.hook_pcm_write = [](int reg, uint8_t value) {
        writes().push_back({mox_board.sound_now, 'P', 0, reg, value});
        saved().pcm_write(reg, value);
    };
    mox_board.hooks.hook_pcm_memory_write = [](uint16_t offset, uint8_t value) {
        writes().push_back({mox_board.sound_now, 'M', 0, offset, value});
        saved().pcm_memory_write(offset, value);
    };
}

inline const std::vector<uint8_t> &program_image() {
    static const std::vector<uint8_t> image(0x200000, 0);
    return image;
}

// The FM register writes among the recorded accesses, as (chip, bank
// register, value) with 0x100 added for part II.
struct fm_reg {
    int chip;
    int reg;
    int value;
    bool operator==(const fm_reg &) const = default;
};

inline std::vector<fm_reg> fm_registers(const std::vector<chip_write> &w) {
    std::vector<fm_reg> out;
    int address[2] = {0, 0};
    for (const chip_write &c : w) {
        if (c.kind != 'F') continue;
        if ((c.where & 1) == 0) address[c.chip] = c.value | (c.where & 2 ? 0x100 : 0);
        else out.push_back({c.chip, address[c.chip], c.value});
    }
    return out;
}

inline std::string describe(const std::vector<fm_reg> &regs) {
    std::string s;
    char item[32];
    for (const fm_reg &r : regs) {
        std::snprintf(item, sizeof item, "%d:%03X=%02X ", r.chip, r.reg, r.value);
        s += item;
    }
    return s;
}

class SoundBoardTest : public ::testing::Test {
  protected:
    synth_rom rom = synth_sound_rom();

    void SetUp() override {
        std::memset(&mox_board, 0, sizeof mox_board);
        mox_board.sound_rom = rom.image.data();
        mox_board.hooks.hook_log = [](const char *text) { log_lines().push_back(text); };
        log_lines().clear();
        sound_chips_attach();
        sound_cpu_attach();
        install_recorder();
        mox_init(program_image().data());
        writes().clear();
    }

  public:
    // Bit 2 of main I/O register 14 lets the sound CPU run.
    static void release() { mox_write8(0xC0001C, 0x04); }
    static void hold() { mox_write8(0xC0001C, 0x00); }

    // Releases the sound CPU and runs its reset entry alone.
    static void start_program() {
        release();
        on_time_passes(z80.clock + 1);
        writes().clear();
    }

    static uint8_t &ram(uint16_t z80_address) { return mox_board.shared_ram[z80_address & 0x1FFF]; }
};

}  // namespace sound_test
