// Frames per second of 600-frame tundra_headless runs on the synthetic ROM
// set, with and without the picture and sound hashes: the product (as far as the
// translated program reaches) and the probe build with its small guest loop.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/headless/tests/probe_set.h"
#include "tools/program_run/program_run.h"

namespace {

void measure(const char *what, const std::string &program, const std::string &args) {
    program_run::print_frame_rate(what, program_run::run(program + " " + args, "/dev/null", "/dev/null"), 600);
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
