// Fixture of the tests of the input, switch and output tests, the settings
// editor and the bookkeeping screens: the test mode fixture with one
// dispatch per frame, and the text layer against render_screens.py's
// rendering of a screen's entry from the program image and the work RAM
// and shared RAM as the test laid them out.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/test_mode/tests/test_mode_fixture.h"
#include <stdlib.h>

#include <iterator>

#include "runtime/kit.h"
#include "tools/program_run/temp_folder.h"

V60_EXTERN(sub_138671);  // the test mode's dispatch

namespace test_mode_test {

inline constexpr uint8_t SERVICE = 1, TEST = 2;
inline constexpr uint32_t MENU_STATE = 0x138675;
inline constexpr uint32_t WORK_BYTE = 0x20B1D3;
inline constexpr uint32_t DIP_PORT = 4;  // mox_board.inputs index of the DIP switches

// A file in a folder of this process's own (the runtime's program_run()
// keeps the tools' helper of that name out of a guest test).
inline std::string scratch(const std::string &name) { return test_temp::own_folder("dhm_screens") + "/" + name; }

class ScreensTest : public TestModeTest {
  protected:
    void SetUp() override {
        TestModeTest::SetUp();
        dip(true, 0);
    }
    // DIP switch 1 on (bit 0 of the DIP port low) and the cabinet type.
    static void dip(bool on, uint8_t cabinet) {
        mox_board.inputs[DIP_PORT] = uint8_t(on ? 0xFE : 0xFF);
        poke8(CABINET_TYPE, cabinet);
    }
    // One dispatch with the switches as the vertical blank left them.
    guest_test::call_result frame(uint8_t pressed, uint8_t held = 0) {
        poke8(SYSTEM_SWITCHES, uint8_t(held | pressed));
        poke8(SWITCHES_PRESSED, pressed);
        return call(sub_138671);
    }
    // A state run as the dispatch finds it in test_state.
    guest_test::call_result start(uint32_t state, uint8_t pressed = 0) {
        poke32(STATE, state);
        return frame(pressed);
    }

    // The renderer's text layer for the entry state run once on a clear
    // layer, with the ports as (address, byte) pairs.
    static halves rendered(uint32_t state, const std::vector<std::pair<uint32_t, uint8_t>> &ports = {}) {
        static const std::string image = [] {
            const std::string path = scratch("screens_program.bin");
            const std::vector<uint8_t> &program = romset_synth::game_images().program;
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char *>(program.data()), std::streamsize(program.size()));
            return path;
        }();
        const std::string work = scratch("screens_work_ram.bin");
        const std::string shared = scratch("screens_shared_ram.bin");
        const std::string out = scratch("screens_text.bin");
        std::ofstream(work, std::ios::binary)
            .write(reinterpret_cast<const char *>(mox_board.work_ram), sizeof mox_board.work_ram);
        std::ofstream(shared, std::ios::binary)
            .write(reinterpret_cast<const char *>(mox_board.shared_ram), sizeof mox_board.shared_ram);
        char screen[16];
        std::snprintf(screen, sizeof screen, "%06X", unsigned(state));
        std::string command = std::string(PYTHON) + " " + RENDERER + " " + image + " " + out + " --screen " + screen +
                              " --work-ram " + work + " --shared-ram " + shared;
        if (mox_board.inputs[DIP_PORT] & 1) command += " --dip-off";
        for (const auto &[address, value] : ports) {
            char event[32];
            std::snprintf(event, sizeof event, " --port 0:%06X:%02X", unsigned(address), unsigned(value));
            command += event;
        }
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << command;
            return {};
        }
        std::ifstream in(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        halves cells;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) cells.push_back(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return cells;
    }
    // The text layer against a rendering, the first few differing cells named.
    static void expect_text_layer(const halves &expected) {
        ASSERT_EQ(expected.size(), 0xF00u / 2);
        int shown = 0;
        for (uint32_t i = 0; i < expected.size(); i++) {
            const uint16_t got = peek16(0x31F000 + 2 * i);
            if (got != expected[i] && shown++ < 10)
                ADD_FAILURE() << "row " << i / 64 << ", column " << i % 64 << ": cell " << std::hex << got
                              << ", rendered " << expected[i];
        }
    }
};

}  // namespace test_mode_test
