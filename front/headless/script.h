// The input script of tundra_headless: presses and releases the players'
// controls and the switches, sets DIP switches, rolls the position counters
// and pokes guest memory at given board frames, and can set the run length.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int MOX_SCRIPT_INPUTS = 36;

enum mox_script_action : uint32_t {
    MOX_SCRIPT_PRESS = 0,
    MOX_SCRIPT_HOLD = 1,
    MOX_SCRIPT_RELEASE = 2,
    MOX_SCRIPT_ROLL = 3,
    MOX_SCRIPT_DIP = 4,
    MOX_SCRIPT_POKE = 5,
};

struct mox_script_event {
    uint64_t frame;    // board frame at which it is due
    uint32_t line;     // line number, the second sort key
    uint32_t action;   // mox_script_action
    uint32_t input;    // controls index, player 0-2 (roll) or switch 0-3 (dip)
    int32_t dx, dy;    // deltas of a roll
    uint32_t frames;   // press length
    uint32_t address;  // guest address of a poke
    uint32_t value;    // poke byte, or 1 for dip on and 0 for off
};

struct mox_script {
    mox_script_event *events;
    size_t event_count;
    size_t event_capacity;
    size_t next_event;                          // first event not yet applied
    uint64_t end_frame;                         // run length from the earliest "end"; 0 = none
    uint64_t release_frame[MOX_SCRIPT_INPUTS];  // timed release per input; 0 = none
    int32_t roll_dx[3], roll_dy[3];             // per-frame counter moves of players 1-3
};

// Input names in the order the events index them, with the input byte and bit.
struct mox_script_control {
    const char *name;
    uint8_t port;  // 0 player 1, 1 player 2, 4 system, 8 player 3, 9 player 4, 10 starts 3-4
    uint8_t mask;
};
extern const mox_script_control controls[MOX_SCRIPT_INPUTS];

// Loads a script; on failure returns nullptr with one message in the buffer.
mox_script *mox_script_load(const char *path, char *message, size_t message_size);
uint64_t mox_script_frames(const mox_script *script);
void mox_script_free(mox_script *script);
void mox_script_apply(mox_script *script, uint64_t frame);
int compare_events(const void *a, const void *b);

// A whole unsigned decimal number, digits only, that fits in 64 bits; the
// command line reads its numbers the same way.
bool mox_parse_decimal(const char *text, uint64_t &value);
