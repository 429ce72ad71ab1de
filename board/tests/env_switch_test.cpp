// The diagnostic lines switched on by environment variables. Each switch is
// looked up once per process, at the first access that could print, so every
// case runs in a child process that sets its variable first.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "eeprom_driver.h"

using namespace board_test;

namespace {

// Runs body in a child with the variable set and standard error in a file;
// returns what the child printed there.
std::string stderr_of_child(const char *variable, const std::function<void()> &body) {
    const std::string path = ::testing::TempDir() + "/" + variable + "_" + std::to_string(getpid()) + ".txt";
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(variable, "1", 1);
        if (!std::freopen(path.c_str(), "w", stderr)) _exit(2);
        body();
        std::fflush(stderr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string text;
    if (FILE *f = std::fopen(path.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f)) text += buf;
        std::fclose(f);
    }
    std::remove(path.c_str());
    return text;
}

TEST(EnvSwitch, EepromCommandsAndWrites) {
    const std::string text = stderr_of_child("MOX_LOG_EEPROM", [] {
        std::memset(&mox_board, 0, sizeof mox_board);
        mox_init(program_image().data());
        mox_board.eeprom_fast_write = 1;
        mox_board.frame = 12;
        Chip chip;
        chip.write(0x21, 0xBEEF);
        chip.disable();
        chip.write(0x22, 0x1111);  // disabled: no write line
        chip.read(2, 1);
    });
    EXPECT_EQ(text,
              "eeprom command 21 0001 frame 12\n"
              "eeprom write 21 BEEF frame 12\n"
              "eeprom command 00 0003 frame 12\n"
              "eeprom command 22 0001 frame 12\n"
              "eeprom command 02 0000 frame 12\n");
}

TEST(EnvSwitch, SoundPortWritesFirstEightOfEachGroup) {
    const std::string text = stderr_of_child("DHM_AUDIO_DEBUG", [] {
        for (int i = 0; i < 10; i++) mox_z80_out(0xF1, uint8_t(i));
        mox_z80_out(0xE5, 0xAB);
    });
    std::string expected;
    for (int i = 0; i < 8; i++) {
        char line[32];
        std::snprintf(line, sizeof line, "sound: out F1 = %02X\n", i);
        expected += line;
    }
    expected += "sound: out E5 = AB\n";
    EXPECT_EQ(text, expected);
}

}  // namespace
