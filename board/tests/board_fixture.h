// Shared set-up of the board tests: a synthetic program image, power-on, and
// a recorder of every hook call stamped with the board clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"

namespace board_test {

// Gives each board test a freshly powered-on board with a known ROM pattern. Hook calls and log
// messages land in function-local static lists that outlive a single test, so SetUp empties both.
// Tests that check hook order call install_recorder themselves.
inline std::vector<uint8_t> &program_image() {
    static std::vector<uint8_t> image = [] {
        std::vector<uint8_t> v(0x200000);
        // The page number is added because i * 7 alone repeats every 256 bytes; offset 0x100 holds
        // 0x01, not 0x00.
        for (size_t i = 0; i < v.size(); i++) v[i] = uint8_t(i * 7 + (i >> 8));
        return v;
    }();
    return image;
}

inline std::vector<std::string> &events() {
    static std::vector<std::string> e;
    return e;
}

inline void record(const std::string &what) {
    events().push_back(std::to_string(mox_board.clock) + " " + what);
}

inline void install_recorder() {
    mox_board.hooks.hook_irq_changed = [](bool line) { record(std::string("irq ") + (line ? "1" : "0")); };
    mox_board.hooks.hook_controls_update = [] { record("controls"); };
    mox_board.hooks.hook_frame_shown = [] { record("frame_shown"); };
    mox_board.hooks.hook_sprites_due = [](bool erase, bool draw) {
        record(std::string("sprites ") + (erase ? "1" : "0") + (draw ? "1" : "0"));
    };
    mox_board.hooks.hook_time_passes = [](uint64_t when) { record("time " + std::to_string(when)); };
}

inline std::vector<std::string> &log_lines() {
    static std::vector<std::string> l;
    return l;
}

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mox_init keeps hooks, sound ROM and the fast-write flag, so without this they would leak
        // from the previous test.
        std::memset(&mox_board, 0, sizeof mox_board);
        mox_board.hooks.hook_log = [](const char *text) { log_lines().push_back(text); };
        log_lines().clear();
        mox_init(program_image().data());
        events().clear();
    }
};

}  // namespace board_test
