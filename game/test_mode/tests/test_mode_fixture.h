// Fixture of the test mode's tests: the guest fixture over the synthetic
// set's program image (its menu table, texts and palette block), the text
// layer's cells by row and column, and guest memory through the bus (the
// display services' test helpers).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/tests/guest_fixture.h"
#include "tools/romset_synth/romset_synth.h"

namespace test_mode_test {

using namespace display_test;  // peek and poke through the bus, halfwords
using halves = std::vector<uint16_t>;

inline constexpr uint32_t cell(uint32_t row, uint32_t column) { return 0x31F000 + 128 * row + 2 * column; }
inline constexpr uint32_t marker(uint32_t item) { return 0x31F194 + 256 * item; }
inline constexpr uint32_t name(uint32_t item) { return marker(item) + 4; }

// The cells of text in one attribute byte.
inline halves text_cells(const std::string &text, uint8_t attribute) {
    halves out;
    for (char c : text) out.push_back(uint16_t(attribute << 8 | uint8_t(c)));
    return out;
}

// Test-mode globals.
inline constexpr uint32_t TEST_MODE_FLAG = 0x20B1D0;
inline constexpr uint32_t AUTO_ADVANCE = 0x20B1D1;
inline constexpr uint32_t CURSOR = 0x20B1D2;
inline constexpr uint32_t STATE = 0x20B1D4;
inline constexpr uint32_t BLINK_TARGET = 0x20B1D8;
inline constexpr uint32_t BLINK_TIMER = 0x20B1F3;
inline constexpr uint32_t SYSTEM_SWITCHES = 0x20AC40;
inline constexpr uint32_t SWITCHES_PRESSED = 0x20AC42;
inline constexpr uint32_t CABINET_TYPE = 0x20B30F;
inline constexpr uint32_t SAVE_COUNT = 0x20B30A;

class TestModeTest : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        guest_test::GuestTest::SetUp();
        static const std::vector<uint8_t> program = romset_synth::game_images().program;
        std::memcpy(guest_test::program_image(), program.data(), program.size());
    }
    // The writes of the last call, in order (reads left out).
    guest_test::bus_log writes() const {
        guest_test::bus_log out;
        for (const mox_bus_access &a : bus_accesses())
            if (a.kind == 'w') out.push_back(a);
        return out;
    }
};

}  // namespace test_mode_test
