// Frames per second of 600-frame runs of the kernel's harness build on the
// synthetic set: the boot (reset delay, system init, the settings written to
// the set's EEPROM image) and then the main loop's frame wait with the
// vertical-blank commit, switches, coins and sound send every frame.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

void measure(const char *what, const std::string &args) {
    const std::string command = std::string(KERNEL_PROGRAM) + " " + args;
    program_run::print_frame_rate(what, program_run::run(command, "/dev/null", "/dev/null"), 600);
}

}  // namespace

int main() {
    const std::string dir = "/tmp/bench_kernel_rom";
    mkdir(dir.c_str(), 0755);
    romset_synth::rom_files files;
    std::string error;
    if (!romset_synth::split_files(romset_synth::game_images(), files, error) ||
        !romset_synth::write_folder(dir, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    measure("kernel, 600 frames", "--rom " + dir + " --frames 600");
    measure("kernel, 600 frames with state hashes", "--rom " + dir + " --frames 600 --hashes /dev/null");
    return 0;
}
