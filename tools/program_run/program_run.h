// Running our programs from tests and benchmarks: a shell command with its
// standard output and error caught in files, and small helpers to read them.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/program_run/temp_folder.h"

namespace program_run {

struct result {
    int status = -1;  // exit status, -1 when the program did not exit normally
    std::string out, err;
    double seconds = 0;
};

inline std::string read_file(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> v;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) v.push_back(l);
    return v;
}

// A path in a folder of this process's own under the system's temporary
// folder, so that test runs of several build trees at once never share files.
inline std::string temp_path(const std::string &name) { return test_temp::own_folder("dhm_test") + "/" + name; }

inline int exit_status(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// Runs `command` (a shell command line) with standard output and error
// written to out_path and err_path, and reads both back.
inline result run(const std::string &command, const std::string &out_path, const std::string &err_path) {
    const auto start = std::chrono::steady_clock::now();
    const int raw = std::system((command + " >'" + out_path + "' 2>'" + err_path + "'").c_str());
    result r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = exit_status(raw);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
}

// A benchmark line for a run of `frames` frames: frames per second, or the
// exit status when the run did not end by its frame limit.
inline void print_frame_rate(const char *what, const result &r, unsigned frames) {
    if (r.status == 0)
        std::printf("%-44s %8.1f frames/s  (%.2f s)\n", what, frames / r.seconds, r.seconds);
    else
        std::printf("%-44s stopped with exit status %d after %.2f s\n", what, r.status, r.seconds);
}

}  // namespace program_run
