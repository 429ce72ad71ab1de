// What the tests of the fighters builds of tundra_headless share: a run of
// a build on the synthetic set under an input script, with its exit status,
// output and hashes; the fighter's lines of its output ("frame state
// frame_index x height", x and height in hexadecimal); the entry into play
// by the script (request 35, then the entry signal). Link dhm_romset_synth
// beside dhm_program_run.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/tests/harness/harness.h"
#include "tools/program_run/synthetic_set.h"

namespace fighters_headless {

struct run_output {
    int status;
    std::string out, err, hashes;
};

// The build program run for frames board frames under the script text,
// its files named prefix + name + what they hold in this process's
// temporary folder; more is put behind the arguments.
inline run_output run_program(const std::string &program, const std::string &prefix, const std::string &name,
                              const std::string &text, unsigned frames, const std::string &more = "") {
    const std::string script = program_run::write_temp(prefix + name + "_script", text),
                      hashes = program_run::temp_path(prefix + name + "_hashes");
    const program_run::result r =
        program_run::run(program + " --rom " + program_run::synthetic_set_folder() + " --frames " +
                             std::to_string(frames) + " --script " + script + " --hashes " + hashes + more,
                         program_run::temp_path(prefix + name + "_stdout"),
                         program_run::temp_path(prefix + name + "_stderr"));
    return {r.status, r.out, r.err, program_run::read_file(hashes)};
}

struct fighter_line {
    unsigned long long frame;
    int state;
    unsigned index, x, height;
};

// The fighter's lines of an output, the other lines passed over.
inline std::vector<fighter_line> fighter_lines(const std::string &out) {
    std::vector<fighter_line> found;
    for (const std::string &l : program_run::lines(out)) {
        fighter_line f{};
        char rest = 0;
        if (std::sscanf(l.c_str(), "%llu %d %u %x %x%c", &f.frame, &f.state, &f.index, &f.x, &f.height, &rest) == 5)
            found.push_back(f);
    }
    return found;
}

// A run of a fighter's lines in one state: its first and last line.
struct state_run {
    int state;
    size_t first, last;
};
// The runs of lines in one state, in order.
inline std::vector<state_run> state_runs(const std::vector<fighter_line> &lines) {
    std::vector<state_run> runs;
    for (size_t j = 0; j < lines.size(); j++) {
        if (runs.empty() || runs.back().state != lines[j].state) runs.push_back({lines[j].state, j, j});
        runs.back().last = j;
    }
    return runs;
}

// The entry into play: request 35 poked at board frame request_at, the
// entry signal at signal_at.
inline std::string entry_script(unsigned request_at, unsigned signal_at) {
    char text[160];
    std::snprintf(text, sizeof text, "%u poke %06X %02X\n%u poke %06X 01\n", request_at,
                  unsigned(fighters_harness::REQUEST_BYTE), 35u, signal_at, unsigned(fighters_harness::SIGNAL_BYTE));
    return text;
}

}  // namespace fighters_headless
