// The diagnostic lines of the sound CPU run time. "DHM_AUDIO_DEBUG" is looked
// up once per process for one of them, so these tests have a binary of their
// own.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "sound/headless/tests/sound_fixture.h"

using namespace sound_test;

namespace {

std::vector<std::string> run_time_lines(const std::string &text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("sound: time_passes", 0) == 0 || line.rfind("sound: reset line", 0) == 0) out.push_back(line);
    return out;
}

TEST(SoundDiagnostics, LinesOfTheResetLineAndTheRunState) {
    setenv("DHM_AUDIO_DEBUG", "1", 1);
    synth_rom rom = synth_sound_rom();
    testing::internal::CaptureStderr();
    std::memset(&mox_board, 0, sizeof mox_board);
    mox_board.sound_rom = rom.image.data();
    sound_chips_attach();
    sound_cpu_attach();
    mox_init(program_image().data());
    on_time_passes(8);
    on_time_passes(16);
    mox_write8(0xC0001C, 0x04);
    on_time_passes(24);
    on_time_passes(z80.clock + 8);
    const std::vector<std::string> lines = run_time_lines(testing::internal::GetCapturedStderr());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "sound: reset line held=1");
    EXPECT_EQ(lines[1], "sound: time_passes held=1 running=0 clock=0 until=8");
    EXPECT_EQ(lines[2], "sound: reset line held=0");
    EXPECT_EQ(lines[3], "sound: time_passes held=0 running=0 clock=16 until=24");
    EXPECT_EQ(lines[4].rfind("sound: time_passes held=0 running=1 clock=", 0), 0u);
    unsetenv("DHM_AUDIO_DEBUG");
}

}  // namespace
