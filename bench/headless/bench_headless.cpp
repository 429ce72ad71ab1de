// Frames per second of 600-frame tundra_headless runs on the synthetic ROM
// set, with and without the picture and sound hashes: the product (as far as the
// translated program reaches) and the probe build with its small guest loop.
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/headless/tests/probe_set.h"

namespace {

void measure(const char *what, const std::string &program, const std::string &args) {
    const std::string command = program + " " + args + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int raw = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status == 0)
        std::printf("%-44s %8.1f frames/s  (%.2f s)\n", what, 600 / seconds, seconds);
    else
        std::printf("%-44s stopped with exit status %d after %.2f s\n", what, status, seconds);
}

}  // namespace

int main() {
    char folder[] = "/tmp/bench_headless_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    romset_synth::rom_files files;
    std::string error;
    if (!write_probe_set(folder, files, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string rom = std::string("--rom ") + folder + " --frames 600";
    measure("probe, state hashes", PROBE_PROGRAM, rom + " --hashes /dev/null");
    measure("probe, state and picture hashes", PROBE_PROGRAM, rom + " --hashes /dev/null --video-hashes /dev/null");
    measure("probe, state, picture and sound hashes", PROBE_PROGRAM,
            rom + " --hashes /dev/null --video-hashes /dev/null --sound-hashes /dev/null");
    measure("product, state hashes", HEADLESS_PROGRAM, rom + " --hashes /dev/null");
    measure("product, state and picture hashes", HEADLESS_PROGRAM, rom + " --hashes /dev/null --video-hashes /dev/null");
    measure("product, state, picture and sound hashes", HEADLESS_PROGRAM,
            rom + " --hashes /dev/null --video-hashes /dev/null --sound-hashes /dev/null");
    std::system((std::string("rm -rf ") + folder).c_str());
    return 0;
}
