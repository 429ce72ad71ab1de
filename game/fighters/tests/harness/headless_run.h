// What the tests of the fighters builds of tundra_headless share: a run of
// a build on the synthetic set under an input script, with its exit status,
// output and hashes; the fighter's lines of its output ("frame state
// frame_index x height", x and height in hexadecimal); the entry into play
// by the script (request 35, then the entry signal). Link dhm_romset_synth
// beside dhm_program_run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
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

// The fighter's lines of an output that a "detail ..." line follows, as
// Items (each with a fighter_line f) with the details that
// parse_detail(text, item) reads from the detail line (true when the line
// is one); the other lines passed over.
template <typename Item, typename Parse>
std::vector<Item> detailed_lines(const std::string &out, Parse parse_detail) {
    std::vector<Item> found;
    fighter_line f{};
    bool have = false;
    for (const std::string &l : program_run::lines(out)) {
        char rest = 0;
        Item s{};
        if (std::sscanf(l.c_str(), "%llu %d %u %x %x%c", &f.frame, &f.state, &f.index, &f.x, &f.height, &rest) == 5) {
            have = true;
        } else if (have && parse_detail(l.c_str(), s)) {
            s.f = f;
            found.push_back(s);
            have = false;
        }
    }
    return found;
}

// A scenario's detailed lines, their frames counted from the anchor, the
// frame whose line first shows the entry state (request 35, poked at
// request_at): a poke at board frame b is taken in the fighter's frame
// at(b); an input the script gives at b is seen one frame later, in
// seen(b), since controls_record.held is the previous frame's.
template <typename Item> struct detailed_scenario {
    std::vector<Item> l;
    unsigned long long anchor = 0;
    unsigned request_at = 0;
    unsigned long long at(unsigned b) const { return anchor + b - request_at; }
    unsigned long long seen(unsigned b) const { return at(b) + 1; }
    // The line of a frame.
    const Item &of(unsigned long long frame) const {
        static const Item none{};
        for (const Item &s : l)
            if (s.f.frame == frame) return s;
        ADD_FAILURE() << "no line of frame " << frame;
        return none;
    }
};

// Two runs of one script: the same lines and hashes; the detailed lines of
// the first, anchored at its first line in entry_state.
template <typename Item, typename Parse>
detailed_scenario<Item> scenario_of(const run_output &first, const run_output &second, Parse parse_detail,
                                    int entry_state, unsigned request_at) {
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_FALSE(first.hashes.empty());
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    detailed_scenario<Item> s;
    s.request_at = request_at;
    s.l = detailed_lines<Item>(first.out, parse_detail);
    for (const Item &k : s.l)
        if (k.f.state == entry_state) {
            s.anchor = k.f.frame;
            break;
        }
    EXPECT_NE(s.anchor, 0u);
    return s;
}

// A falling or rising body from its height (16.16) and vel_height: each
// frame gravity first (+64, capped at 2048), then the move (vel_height x
// 256 into the 16.16 height); the frames it takes until it is at the ground
// or below it, the heights on the way into heights.
inline unsigned frames_to_ground(int64_t &height, int &vel, uint16_t ground, std::vector<unsigned> *heights = nullptr) {
    for (unsigned n = 1;; n++) {
        vel += 64;
        if (vel > 2048) vel = 2048;
        height += int64_t(vel) * 256;
        if (heights) heights->push_back(unsigned(height >> 16));
        if (height >= int64_t(ground) << 16) return n;
    }
}

}  // namespace fighters_headless
